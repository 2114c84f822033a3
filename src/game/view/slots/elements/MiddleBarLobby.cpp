/*
 * Builds the whole bar in its constructor. Three drawn buttons are wrapped so that a click on one
 * becomes an event dispatched on the bar itself, and the money machine and friends strip are
 * created in code and added over the clip's own art. Neither child's initInstance is called here.
 */
#include "view/slots/elements/MiddleBarLobby.h"

#include <string_view>

#include "events/PopupEvent.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/elements/FriendsBlock.h"
#include "view/slots/elements/MoneyMachine.h"

namespace velmar {

MiddleBarLobby::MiddleBarLobby() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcMiddleBlockLobby")) {
    _achievementsBtn = wrap("achievementsBtn", SlotEvent::kClassName, SlotEvent::ACHIEVMENT_DATA_REQUEST);
    _recieveGiftBtn = wrap("collectGiftsBtn", PopupEvent::kClassName, PopupEvent::GIFTS_LIST_REQUEST);
    _sendGiftBtn = wrap("sendGiftsBtn", PopupEvent::kClassName, PopupEvent::USERS_LIST_REQUEST);
    _moneyMachine = std::make_shared<MoneyMachine>();
    _moneyMachine->setPosition(379, 72.5);
    addChild(_moneyMachine);
    _friendBar = std::make_shared<FriendsBlock>();
    _friendBar->setPosition(12, 182);
    addChild(_friendBar);
}

MiddleBarLobby::~MiddleBarLobby() = default;

std::unique_ptr<TwinButton> MiddleBarLobby::wrap(const char* child, const char* eventClass, const char* type) {
    auto button = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>(child), true);
    // Compares the names by content once, so the click handler carries just a flag; a class name
    // other than SlotEvent's gives a PopupEvent. The handler keeps `type` as a bare pointer, so it
    // must outlive the button, as a string constant does.
    const bool slotEvent = std::string_view(eventClass) == SlotEvent::kClassName;
    button->addEventListener("click", [this, slotEvent, type](vp::Event&) {
        if (slotEvent) dispatchEvent(SlotEvent(type));
        else dispatchEvent(PopupEvent(type));
    });
    return button;
}

void MiddleBarLobby::giftCountUpdate(unsigned count) {
    auto counter = getChild<vp::DisplayObjectContainer>("mcGiftCounter");
    if (!counter) return;
    counter->setVisible(count != 0);
    if (auto tf = counter->getChild<vp::TextField>("tfCount")) tf->setText(std::to_string(count));
}

}  // namespace velmar
