/*
 * Shows one page at a time and runs page changes strictly in the order they were asked for.
 * changePage queues a name; startChange creates the page and adds it, its data-ready event starts
 * the transitions, and the end of the incoming transition removes the old page and takes up the
 * next name. The in-progress flag keeps a second change from starting meanwhile.
 */
#include "view/components/PagesContainer.h"

#include <functional>
#include <utility>

#include "events/PageEvent.h"
#include "view/components/pages/ScreenBase.h"
#include "view/components/pages/SlotFruitVelMar.h"

namespace velmar {

namespace {
// The page classes by name.
const std::pair<const char*, std::function<std::shared_ptr<ScreenBase>()>> kPageClasses[] = {
    {"SlotFruitVelMar", [] { return std::make_shared<SlotFruitVelMar>(); }},
};
}  // namespace

PagesContainer::PagesContainer() = default;
PagesContainer::~PagesContainer() = default;

void PagesContainer::initInstance() {
    _pagesFlow = CROSS;
    _inProgress = false;
    _pages.clear();
}

std::shared_ptr<ScreenBase> PagesContainer::createPage(const std::string& pageClass) {
    for (const auto& [name, make] : kPageClasses)
        if (pageClass == name) return make();
    return nullptr;
}

void PagesContainer::changePage(const std::string& pageClass) {
    _pages.push_back(pageClass);
    if (!_inProgress) startChange();
}

void PagesContainer::startChange() {
    // Unknown names are logged and skipped, so one bad request does not block those behind it; the
    // first page that can be made ends the loop.
    while (!_pages.empty()) {
        const std::string pageClass = std::move(_pages.front());
        _pages.pop_front();
        auto page = createPage(pageClass);
        if (!page) {
            logger_.warn("no page class {}", pageClass);
            continue;
        }
        // The flag, the next page and the listener are all set before addChild, because data ready
        // may be signalled during that call.
        _inProgress = true;
        _nextPage = page;
        changeListeners_ += page->addEventListener(PageEvent::DATA_READY, this, &PagesContainer::onNextPageReady);
        // Its mediator, made as it reaches the stage, signals data ready now or later.
        addChild(page);
        return;
    }
}

void PagesContainer::onNextPageReady() {
    // Drops the data-ready listener, so a repeated signal from the page cannot start its
    // transition twice.
    changeListeners_.clear();
    auto next = _nextPage;
    changeListeners_ += next->addEventListener(PageEvent::TRANSATION_IN_COMPLETE, this, &PagesContainer::onTransactionComplete);
    if (!_currentPage) {
        next->transationIn();
    } else if (_pagesFlow == OUT_IN) {
        // Here the new page waits for the old one to leave; in the other flow both move together,
        // and the change ends with the incoming page alone.
        changeListeners_ += _currentPage->addEventListener(PageEvent::TRANSATION_OUT_COMPLETE,
                                                           [next](vp::Event&) { next->transationIn(); });
        _currentPage->transationOut();
    } else {
        _currentPage->transationOut();
        next->transationIn();
    }
}

void PagesContainer::onTransactionComplete() {
    changeListeners_.clear();
    if (_currentPage && _currentPage->parent() == this) removeChild(_currentPage);
    _currentPage = std::move(_nextPage);
    _nextPage = nullptr;
    // Sent while the change still counts as in progress: a listener that calls changePage only
    // adds to the queue, and the check below starts that page.
    dispatchEvent(vp::Event(PAGE_CHANGED));
    _inProgress = false;
    if (!_pages.empty()) startChange();
}

}  // namespace velmar
