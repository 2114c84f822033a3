/*
 * Slides a strip of slot tiles behind a fixed window. initInstance builds the strip, mask, arrows
 * and swipe listener once; init refills the tiles and calls it first if needed.
 * _currentScrollPosition is the index of the leftmost tile in the window: a scroll sets it first,
 * then tweens the strip to match. A swipe also raises swipePresent_, which holds back tile taps
 * until its tween ends and the arrows are set again.
 */
#include "view/slots/elements/SlotSelector.h"

#include <algorithm>
#include <cmath>

#include "framework/display/Mask.h"
#include "model/vo/SlotVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Tweens.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/elements/SlotIcon.h"

namespace velmar {

SlotSelector::SlotSelector() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcLobbyCarousel")) {
    rightArrowClip_ = getChildByName("btnArrowRight");
}

SlotSelector::~SlotSelector() = default;

void SlotSelector::initInstance() {
    if (_itemContainer) return;
    _itemContainer = std::make_shared<vp::Sprite>();
    _itemContainer->setX(STRIP_X);
    addChild(_itemContainer);
    mask_ = std::make_shared<Mask>(static_cast<unsigned>(WINDOW_WIDTH), static_cast<unsigned>(WINDOW_HEIGHT));
    // The mask is a child of the carousel, not of the strip, so the window stays put while the
    // strip moves.
    mask_->setPosition(STRIP_X, 0);
    addChild(mask_);
    _itemContainer->setMask(mask_);

    _scrollLeftBtn = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>("btnArrowLeft"), false);
    _scrollLeftBtn->addEventListener("click", [this](vp::Event&) { scrollLeft(); });
    _scrollRightBtn = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>("btnArrowRight"), true);
    _scrollRightBtn->addEventListener("click", [this](vp::Event&) { scrollRight(); });
    // Touch input is in gesture mode by default; the strip takes the horizontal swipes.
    swipe_ = _itemContainer->addEventListener(vp::SwipeEvent::SWIPE, this, &SlotSelector::onSwipe);
}

double SlotSelector::rightArrowEdge() const {
    // Without an arrow clip the window's right edge, 103 + 720 = 823, is used.
    return rightArrowClip_ ? rightArrowClip_->x() + rightArrowClip_->width() : STRIP_X + WINDOW_WIDTH;
}

void SlotSelector::init(const std::vector<std::shared_ptr<SlotVO>>& slotGames, unsigned userLevel, unsigned userKeys) {
    if (!_itemContainer) initInstance();
    itemListeners_.clear();
    _itemContainer->removeChildren();
    items_.clear();
    _itemsCount = static_cast<unsigned>(slotGames.size());
    for (std::size_t i = 0; i < slotGames.size(); ++i) {
        auto icon = std::make_shared<SlotIcon>();
        icon->initItem(slotGames[i], userLevel, userKeys);
        // This pitch has to equal SCROLL_INTERVAL, as 230 + 15 = 245 does; otherwise the scroll
        // stops would drift away from the tile edges.
        icon->setX((icon->width() + ITEM_SPACING) * static_cast<double>(i));
        // A strong pointer would let the tile's own listener keep the tile alive.
        std::weak_ptr<SlotIcon> weak = icon;
        itemListeners_ += icon->addEventListener(vp::PointerEvent::CLICK, [this, weak](vp::Event&) {
            if (auto tile = weak.lock()) onItemClick(tile);
        });
        _itemContainer->addChild(icon);
        items_.push_back(std::move(icon));
    }
    if (_itemsCount < VISIBLE_ITEMS_COUNT + 1 && _scrollRightBtn) _scrollRightBtn->setEnabled(false);
}

// Both counts are unsigned, so they are cast before subtracting: 2 tiles give -1 rather than a
// huge number. Callers that use the result as a position clamp it to 0.
int SlotSelector::lastStart() const { return static_cast<int>(_itemsCount) - static_cast<int>(VISIBLE_ITEMS_COUNT); }

void SlotSelector::updateArrows() {
    if (_scrollLeftBtn) _scrollLeftBtn->setEnabled(_currentScrollPosition > 0);
    if (_scrollRightBtn) _scrollRightBtn->setEnabled(_currentScrollPosition < lastStart());
}

void SlotSelector::scrollLeft() {
    _currentScrollPosition = std::max(_currentScrollPosition - static_cast<int>(SCROLL_STEP), 0);
    updateArrows();
    tweens_.adopt(vp::tween(_itemContainer, ARROW_SCROLL_TIME, {{vp::Prop::X, STRIP_X - SCROLL_INTERVAL * _currentScrollPosition}}).task());
}

void SlotSelector::scrollRight() {
    // With 8 tiles lastStart is 5, so the stops are 0, 3 and 5, and the last one puts the strip at
    // 103 - 245 * 5 = -1122. The position must not go below 0, because SCROLL_INTERVAL is unsigned
    // and the product would wrap.
    _currentScrollPosition = std::max(std::min(_currentScrollPosition + static_cast<int>(SCROLL_STEP), lastStart()), 0);
    updateArrows();
    tweens_.adopt(vp::tween(_itemContainer, ARROW_SCROLL_TIME, {{vp::Prop::X, STRIP_X - SCROLL_INTERVAL * _currentScrollPosition}}).task());
}

void SlotSelector::onSwipe(vp::Event& e) {
    const int offsetX = static_cast<vp::SwipeEvent&>(e).offsetX;
    // Only horizontal swipes count: 1 moves back toward the first tile, -1 toward the last.
    if (offsetX != 1 && offsetX != -1) return;
    if (swipePresent_) {
        if (_swipeAnimation.running()) {
            vp::killTweensOf(*_itemContainer);
            const double x = std::trunc(_itemContainer->x());
            // A swipe that interrupts another starts from where the strip is, not from the old
            // goal. At x = -300.6 this is (103 + 300) / 245 = 1.6, so position 1.
            _currentScrollPosition = static_cast<int>(std::trunc((STRIP_X - x) / SCROLL_INTERVAL));
        }
        swipePresent_ = false;
    }
    const int from = _currentScrollPosition;
    const int step = static_cast<int>(SWIPE_MAX_SCROLL_ITEMS);
    if (offsetX == 1) _currentScrollPosition = std::max(_currentScrollPosition - step, 0);
    else _currentScrollPosition = std::max(std::min(_currentScrollPosition + step, lastStart()), 0);
    // Both arrows stay off during the slide, so an arrow scroll cannot start a rival tween on the
    // strip; the callback below sets them for the new position.
    if (_scrollLeftBtn) _scrollLeftBtn->setEnabled(false);
    if (_scrollRightBtn) _scrollRightBtn->setEnabled(false);
    // The time follows the tiles really moved: 0.9 s for three, 0.3 s when only one is left before
    // the end.
    const double seconds = SWIPE_TIME_PER_ITEM * std::abs(_currentScrollPosition - from);
    swipePresent_ = true;
    _swipeAnimation = vp::tween(_itemContainer, seconds, {{vp::Prop::X, STRIP_X - SCROLL_INTERVAL * _currentScrollPosition}},
                                vp::Ease::QuadOut, [this] {
                                    swipePresent_ = false;
                                    updateArrows();
                                });
    tweens_.adopt(_swipeAnimation.task());
}

void SlotSelector::onItemClick(const std::shared_ptr<SlotIcon>& icon) {
    if (swipePresent_) return;
    // Uses the lock state from the tile's last checkAvailability; it is not worked out again on
    // the tap.
    const char* type = icon->isUnlocked() ? SlotEvent::SLOT_GAME_SELECTED : SlotEvent::LOCKED_SLOT_GAME_SELECTED;
    dispatchEvent(SlotEvent(type, EventData(icon->slotData())));
}

}  // namespace velmar
