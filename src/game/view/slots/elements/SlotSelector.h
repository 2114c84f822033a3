#pragma once

#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tween.h"
#include "platform/display/Sprite.h"
#include "platform/movie/Movie.h"

namespace vp {
class Event;
}

namespace velmar {

class SlotVO;
class SlotIcon;
class TwinButton;
class Mask;

// The lobby's slot carousel (drawn clip "mcLobbyCarousel"): a strip of tiles seen
// three at a time through a 720 x 240 window, scrolled by three tiles with the two
// arrows and by up to three with a horizontal swipe. A tap on a tile dispatches
// "SlotEvent.SLOT_GAME_SELECTED" (playable) or "SlotEvent.LOCKED_SLOT_GAME_SELECTED"
// (locked) on the carousel, with the tile's SlotVO; taps are ignored while a swipe
// scroll runs.
class SlotSelector : public vp::SymbolClip {
public:
    static constexpr unsigned ITEM_SPACING = 15;
    static constexpr unsigned SCROLL_INTERVAL = 245;
    static constexpr unsigned SCROLL_STEP = 3;
    static constexpr unsigned VISIBLE_ITEMS_COUNT = 3;
    static constexpr unsigned SWIPE_MAX_SCROLL_ITEMS = 3;
    static constexpr double STRIP_X = 103;
    static constexpr double WINDOW_WIDTH = 720;
    static constexpr double WINDOW_HEIGHT = 240;
    static constexpr double ARROW_SCROLL_TIME = 0.5;
    static constexpr double SWIPE_TIME_PER_ITEM = 0.3;

    SlotSelector();
    ~SlotSelector() override;

    // Builds strip, mask, arrows and swipe handling.
    void initInstance();
    // Rebuilds every tile; the scroll position and the strip's place stay.
    void init(const std::vector<std::shared_ptr<SlotVO>>& slotGames, unsigned userLevel, unsigned userKeys);
    void destroy() {}

    // The right edge of the right arrow's clip, in the carousel's own space.
    double rightArrowEdge() const;
    TwinButton* scrollLeftBtn() const { return _scrollLeftBtn.get(); }
    TwinButton* scrollRightBtn() const { return _scrollRightBtn.get(); }
    int currentScrollPosition() const { return _currentScrollPosition; }
    unsigned itemsCount() const { return _itemsCount; }
    bool swiping() const { return swipePresent_; }
    const std::shared_ptr<vp::Sprite>& itemContainer() const { return _itemContainer; }
    const std::vector<std::shared_ptr<SlotIcon>>& items() const { return items_; }

private:
    void scrollLeft();
    void scrollRight();
    void onSwipe(vp::Event& e);
    void onItemClick(const std::shared_ptr<SlotIcon>& icon);
    void updateArrows();
    int lastStart() const;

    std::shared_ptr<vp::Sprite> _itemContainer;
    std::shared_ptr<Mask> mask_;
    std::unique_ptr<TwinButton> _scrollLeftBtn;
    std::unique_ptr<TwinButton> _scrollRightBtn;
    std::shared_ptr<vp::DisplayObject> rightArrowClip_;
    int _currentScrollPosition = 0;
    unsigned _itemsCount = 0;
    vp::TweenHandle _swipeAnimation;
    bool swipePresent_ = false;
    std::vector<std::shared_ptr<SlotIcon>> items_;
    vp::ConnectionBag itemListeners_;
    vp::ScopedConnection swipe_;
    vp::TaskScope tweens_;
};

}  // namespace velmar
