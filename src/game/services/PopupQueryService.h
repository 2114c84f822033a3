#pragma once

#include <deque>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"

namespace velmar {

// A first-in-first-out queue in front of the popup manager: at most one of its
// popups is open at a time, and the next one shows as the open one dispatches
// "close". Popups shown directly through the manager neither wait for it nor hold it up.
class PopupQueryService {
public:
    void addPopup(const vp::DisplayObjectPtr& popupMC);

    std::size_t queuedCount() const { return _popupQuery.size(); }
    bool isPopupOpened() const { return _isPopupOpened; }

protected:
    bool checkNextChain();
    void popupCloseHandler();

private:
    std::deque<vp::DisplayObjectPtr> _popupQuery;
    bool _isPopupOpened = false;
    vp::ScopedConnection openClose_;
};

}  // namespace velmar
