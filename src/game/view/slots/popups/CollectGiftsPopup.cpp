#include "view/slots/popups/CollectGiftsPopup.h"

#include <algorithm>

#include "events/PopupEvent.h"
#include "model/vo/PresentVO.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/elements/CollectGiftsItem.h"

namespace velmar {

void CollectGiftsPopup::initItems(std::vector<std::shared_ptr<PresentVO>> items) {
    initContainer(651, 483, 100, COLLECT_GIFTS);
    _presentItems = std::move(items);
    fill();
}

void CollectGiftsPopup::fill() {
    if (!container()) return;
    rows_.clear();
    container()->clear();
    for (const auto& gift : _presentItems) {
        auto row = std::make_shared<CollectGiftsItem>();
        row->initInstance(gift);
        rows_.add(row->addEventListener(PopupEvent::RECIEVE_GIFT_REQUEST, this, &CollectGiftsPopup::onRowRequest));
        rows_.add(row->addEventListener(PopupEvent::REMOVE_PRESENT_REQUEST, this, &CollectGiftsPopup::onRowRequest));
        container()->addItem(row);
    }
    if (_presentItems.empty()) container()->addItem(vp::ClipLibrary::instance().make("mcNoGiftsItem"));
    container()->update();
}

void CollectGiftsPopup::onRowRequest(vp::Event& e) {
    const auto& request = static_cast<PopupEvent&>(e);
    const vp::Json* data = request.eventData.json();
    if (!data) return;
    const std::uint32_t id = vp::json::uintField(*data, "id");
    // Every row of that gift goes: the server may list one gift twice.
    const auto taken = std::erase_if(_presentItems, [&](const auto& p) { return p->presentId == id; });
    if (taken == 0) return;  // a second press on a row already taken out
    PopupEvent relay(request.type(), request.eventData);
    fill();  // the row that sent the request goes with the list
    dispatchEvent(relay);
}

}  // namespace velmar
