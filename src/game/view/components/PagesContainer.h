#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Log.h"
#include "platform/display/Sprite.h"

namespace velmar {

class ScreenBase;

// The stack of full-screen pages at the bottom of the application's layers: one
// page at a time, the next requested page class coming in through a transition,
// requests played one after the other. A page comes in once it reports its data
// ready; with the flow "cross" the old page goes out as the new one comes in and
// leaves the container when the new one is in.
class PagesContainer : public vp::Sprite {
public:
    static constexpr const char* PAGE_CHANGED = "PagesContainer.PAGE_CHANGED";
    static constexpr const char* CROSS = "cross";
    static constexpr const char* OUT_IN = "out-in";
    static constexpr const char* IN_OUT = "in-out";  // named, never selected

    PagesContainer();
    ~PagesContainer() override;

    virtual void initInstance();
    virtual void destroy() {}
    void changePage(const std::string& pageClass);
    void onTransactionComplete();

    const std::shared_ptr<ScreenBase>& currentPage() const { return _currentPage; }
    const std::shared_ptr<ScreenBase>& nextPage() const { return _nextPage; }
    bool inProgress() const { return _inProgress; }
    std::size_t queuedCount() const { return _pages.size(); }
    const std::string& pagesFlow() const { return _pagesFlow; }

protected:
    // A new page of the class, or none for a class the game does not know.
    virtual std::shared_ptr<ScreenBase> createPage(const std::string& pageClass);

    std::string _pagesFlow = CROSS;

private:
    void startChange();
    void onNextPageReady();

    vp::Logger logger_{"PagesContainer"};
    std::deque<std::string> _pages;
    std::shared_ptr<ScreenBase> _currentPage, _nextPage;
    bool _inProgress = false;
    vp::ConnectionBag changeListeners_;
};

}  // namespace velmar
