// The slot carousel on the virtual clock: arrows, swipes and their interruption,
// rebuilds that keep the place, tiles locked and unlocked, and taps.
#include <gtest/gtest.h>

#include "framework/display/image/ImageBase.h"
#include "model/vo/SlotVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/core/Scheduler.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/Golden.h"
#include "support/Library.h"
#include "utils/Environment.h"
#include "utils/GameSettings.h"
#include "support/Pointer.h"
#include "view/slots/elements/SlotIcon.h"
#include "view/slots/elements/SlotSelector.h"

using namespace velmar;

namespace {

// The defaults describe a slot open to a new player: level 1, no keys, no stars. The name also
// goes into the icon's path, and an empty one gives the tile that SlotIconTest expects to take no
// clicks.
std::shared_ptr<SlotVO> slot(std::uint32_t id, std::uint32_t level = 1, std::uint32_t keys = 0, std::uint32_t stars = 0,
                             const char* name = "slotfruit") {
    auto s = std::make_shared<SlotVO>();
    s->slotId = id;
    s->slotName = std::string(name);
    s->slotIconURL = "v1/icons/game_logo_" + std::string(name) + ".png";
    s->availableFromLevel = level;
    s->availableWithKeys = keys;
    s->stars = stars;
    return s;
}

// Ids start at 1, so the tile at index i carries id i + 1: a tap on items()[3] is logged with the
// id 4.
std::vector<std::shared_ptr<SlotVO>> slots(int n) {
    std::vector<std::shared_ptr<SlotVO>> list;
    for (int i = 1; i <= n; ++i) list.push_back(slot(static_cast<std::uint32_t>(i)));
    return list;
}

struct Carousel : ::testing::Test {
    vt::GeneratedLibrary library;
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    vp::InputRouter input{*stage};
    std::shared_ptr<SlotSelector> carousel;
    std::vector<std::string> selected;
    vp::ConnectionBag bag;

    void SetUp() override {
        if (!library.loaded()) GTEST_SKIP() << "no generated art";
        carousel = std::make_shared<SlotSelector>();
        stage->addChild(carousel);
        carousel->initInstance();
        // One listener serves both event types and logs the type with the slot's id, so a test can
        // tell an open tile from a locked one. An event without a slot record is logged with id 0.
        for (const char* type : {SlotEvent::SLOT_GAME_SELECTED, SlotEvent::LOCKED_SLOT_GAME_SELECTED})
            bag += carousel->addEventListener(type, [this](vp::Event& e) {
                auto s = static_cast<SlotEvent&>(e).eventData.record<SlotVO>();
                selected.push_back(e.type() + ":" + std::to_string(s ? s->slotId : 0));
            });
    }
    void fill(int n, unsigned level = 1, unsigned keys = 0) { carousel->init(slots(n), level, keys); }
    double stripX() const { return carousel->itemContainer()->x(); }
    void right() { vt::tap(input, *carousel->scrollRightBtn()->base()); }
    void left() { vt::tap(input, *carousel->scrollLeftBtn()->base()); }
    // Arrows take a click only once enabled; the cross-fade ends within 0.2 s.
    void settle(double s = 1) { loop.advance(s); }
    bool leftOn() const { return carousel->scrollLeftBtn()->enabled(); }
    bool rightOn() const { return carousel->scrollRightBtn()->enabled(); }
};

}  // namespace

TEST_F(Carousel, ArrowsMoveThreeTilesAndStopAtTheLastFullWindow) {
    struct Case { int count; std::vector<int> rights; int leftFromEnd; };
    // With three tiles in view, 15 slots have their last full window at 12. With 14 it is at 11,
    // so the fourth click moves two tiles instead of three, and one click left from there gives 8.
    const Case cases[] = {{15, {3, 6, 9, 12}, 9}, {14, {3, 6, 9, 11}, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        TearDown();
        // SetUp is called by hand to get a new carousel for each case. A second init on the old
        // one would keep its scroll position, and the case would not start from 0.
        SetUp();
        fill(c.count);
        EXPECT_FALSE(leftOn());
        EXPECT_TRUE(rightOn());
        for (int expected : c.rights) {
            right();
            // The position is the target and changes with the tap. The strip arrives after
            // settle(): at position 3 its x is 103 - 735 = -632.
            EXPECT_EQ(carousel->currentScrollPosition(), expected);
            settle();
            EXPECT_DOUBLE_EQ(stripX(), 103 - 245.0 * expected);
        }
        EXPECT_FALSE(rightOn());
        EXPECT_TRUE(leftOn());
        left();
        EXPECT_EQ(carousel->currentScrollPosition(), c.leftFromEnd);
        settle();
        EXPECT_DOUBLE_EQ(stripX(), 103 - 245.0 * c.leftFromEnd);
    }
}

TEST_F(Carousel, ThreeTilesOrFewerNeitherScrollNorSwipe) {
    fill(3);
    settle();
    EXPECT_FALSE(rightOn());
    // All three tiles are already in view, so the swipe has no distance to cover and the strip
    // stays at its starting x.
    vt::swipe(input, *carousel->items()[1], -120);
    EXPECT_EQ(carousel->currentScrollPosition(), 0);
    EXPECT_FALSE(carousel->swiping());  // nothing to move: over at once
    EXPECT_DOUBLE_EQ(stripX(), 103);
}

TEST_F(Carousel, SwipesMoveUpToThreeTilesAtAPaceAndTakeOverFromTheStripsPlace) {
    fill(15);
    settle();
    // Toward the end: three tiles in 0.9 s, arrows off meanwhile.
    vt::swipe(input, *carousel->items()[1], -120);
    EXPECT_EQ(carousel->currentScrollPosition(), 3);
    EXPECT_TRUE(carousel->swiping());
    EXPECT_FALSE(leftOn());
    EXPECT_FALSE(rightOn());
    // A tile takes 0.3 s, so three are still moving at 0.85 s and have stopped by 0.95 s.
    loop.advance(0.85);
    EXPECT_TRUE(carousel->swiping());
    loop.advance(0.1);
    EXPECT_FALSE(carousel->swiping());
    EXPECT_DOUBLE_EQ(stripX(), 103 - 245.0 * 3);
    EXPECT_TRUE(leftOn());

    // A swipe into a running swipe counts from where the strip is: at x = -400,
    // int(503 / 245) = 2, then three more.
    vt::swipe(input, *carousel->items()[4], -120);
    ASSERT_TRUE(carousel->swiping());
    while (stripX() > -400) loop.frames(1);
    carousel->itemContainer()->setX(-400);
    vt::swipe(input, *carousel->items()[3], 120);  // toward the start, on a tile in the window
    // The running swipe had 6 as its target, and counting back from there would have given 3.
    // Reaching 0 shows that the strip's real place was used.
    EXPECT_EQ(carousel->currentScrollPosition(), 0);  // 2 - 3, at least 0
    loop.advance(0.55);
    EXPECT_TRUE(carousel->swiping());  // two tiles take 0.6 s
    loop.advance(0.1);
    EXPECT_FALSE(carousel->swiping());
    EXPECT_DOUBLE_EQ(stripX(), 103);
    EXPECT_FALSE(leftOn());
    EXPECT_TRUE(rightOn());
}

TEST_F(Carousel, ASwipeDuringAnArrowScrollCountsFromTheArrowsTarget) {
    fill(15);
    settle();
    right();  // target 3
    loop.advance(0.1);
    vt::swipe(input, *carousel->items()[1], -60);
    // An interrupted arrow scroll follows another rule than an interrupted swipe: the count starts
    // at its target, 3 + 3 = 6, although the strip has moved for just 0.1 s. The shorter drag of
    // 60 still moves three tiles.
    EXPECT_EQ(carousel->currentScrollPosition(), 6);
    loop.advance(2);
    EXPECT_DOUBLE_EQ(stripX(), 103 - 245.0 * 6);
}

TEST_F(Carousel, TapsAreIgnoredWhileASwipeRunsButNotDuringAnArrowScroll) {
    fill(15);
    settle();
    vt::swipe(input, *carousel->items()[1], -120);
    loop.advance(0.3);
    // The swipe is still running at 0.3 s, so the tap is dropped. The same tap one second later
    // selects slot 4.
    vt::tap(input, *carousel->items()[3]);
    EXPECT_TRUE(selected.empty());
    loop.advance(1);
    vt::tap(input, *carousel->items()[3]);
    EXPECT_EQ(selected, std::vector<std::string>{"SlotEvent.SLOT_GAME_SELECTED:4"});
    left();
    loop.advance(0.2);
    // The arrow scroll began 0.2 s ago, and a tap during it still selects a slot.
    vt::tap(input, *carousel->items()[1]);
    EXPECT_EQ(selected.back(), "SlotEvent.SLOT_GAME_SELECTED:2");
}

TEST_F(Carousel, ARebuildKeepsThePlaceAndReappliesTheLocks) {
    auto list = slots(15);
    // Index 7 is slot 8. The player starts at level 1, so it is the one locked tile in the list.
    list[7]->availableFromLevel = 3;
    carousel->init(list, 1, 0);
    settle();
    // Two clicks lead to position 6, where the window shows tiles 6 to 8 and the locked one can be
    // tapped.
    right();
    right();
    settle();
    EXPECT_FALSE(carousel->items()[7]->isUnlocked());
    // A locked tile still answers a tap, but with the event type for locked slots.
    vt::tap(input, *carousel->items()[7]);
    EXPECT_EQ(selected, std::vector<std::string>{"SlotEvent.LOCKED_SLOT_GAME_SELECTED:8"});

    carousel->init(list, 3, 0);  // the player reached level 3
    // The clock has not moved since init, so the strip must be put back in place at once and not
    // scrolled there. The count of 15 below shows that the old tiles were replaced.
    EXPECT_EQ(carousel->currentScrollPosition(), 6);
    EXPECT_DOUBLE_EQ(stripX(), 103 - 245.0 * 6);
    EXPECT_EQ(carousel->items().size(), 15u);
    EXPECT_TRUE(carousel->items()[7]->isUnlocked());
    vt::tap(input, *carousel->items()[7]);
    EXPECT_EQ(selected.back(), "SlotEvent.SLOT_GAME_SELECTED:8");
}

TEST(SlotIconTest, LockBadgeOrStarsByLevelAndKeys) {
    vt::GeneratedLibrary library;
    if (!library.loaded()) GTEST_SKIP() << "no generated art";
    vp::ManualLoop loop;
    struct Case { unsigned level, keys; std::uint32_t startLevel, startKeys, stars; const char* name; bool unlocked, lock, starsShown; int frame; };
    // Reaching the required level exactly is enough, as in the first row. In the second the level
    // is met, but 2 keys are fewer than 3, so the tile stays locked: both conditions must hold.
    // The stars' frame is the count plus one, so 3 stars show frame 4. Without a name a tile has
    // neither lock nor stars, whatever the player has.
    const Case cases[] = {
        {5, 0, 5, 0, 0, "slotfruit", true, false, true, 1},
        {5, 2, 3, 3, 0, "slotfruit", false, true, false, 0},
        {9, 9, 1, 0, 3, "slotfruit", true, false, true, 4},
        {9, 9, 1, 0, 99, "slotfruit", true, false, true, 6},  // the last frame the art has
        {9, 9, 1, 0, 0, "", false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.keys << " vs " << c.startLevel << "/" << c.startKeys);
        SlotIcon icon;
        icon.initItem(slot(1, c.startLevel, c.startKeys, c.stars, c.name), c.level, c.keys);
        auto lock = icon.getChild<vp::DisplayObjectContainer>("lockItem");
        auto stars = icon.getChild<vp::MovieClip>("slot_stars");
        ASSERT_TRUE(lock && stars);
        EXPECT_EQ(icon.isUnlocked(), c.unlocked);
        EXPECT_EQ(lock->visible(), c.lock);
        EXPECT_EQ(stars->visible(), c.starsShown);
        if (c.starsShown) {
            EXPECT_EQ(stars->currentFrame(), c.frame);
        }
        if (c.lock) {
            // The badge shows what the slot asks for, not what the player has: in the second case
            // level 3 and 3 keys, against the player's 5 and 2.
            EXPECT_EQ(lock->getChild<vp::TextField>("tfLevel")->text(), std::to_string(c.startLevel));
            EXPECT_EQ(lock->getChild<vp::TextField>("tfKeys")->text(), std::to_string(c.startKeys));
        }
        // The first character is zero just for the empty name, so a locked tile still takes the
        // mouse and can report its tap.
        EXPECT_EQ(icon.mouseEnabled(), *c.name != 0);
        EXPECT_EQ(icon.getChildIndex(icon.picture().get()), 1);  // above the tile's bottom layer
        EXPECT_DOUBLE_EQ(icon.picture()->x(), 22);
    }
}

TEST(SlotIconTest, TheIconShowsAtItsOwnSizeAndItsTransparentCornersShowTheTile) {
    vt::GeneratedLibrary library;
    if (!library.loaded()) GTEST_SKIP() << "no generated art";
    vp::ManualLoop loop;
    // An icon smaller than the tile's picture area, opaque red but for its transparent corners.
    auto picture = std::make_shared<vp::Image>(150, 120, true, 0xFFFF0000u);
    // Both top corners are cleared in one pass, as 149 - x mirrors each column: x = 2 also clears
    // column 147.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) picture->at(x, y) = picture->at(149 - x, y) = 0;
    auto data = slot(1);
    const std::string url = std::string(Environment::PROTOCOL) + "//" + GameSettings::current().assetHost + "/" + *data->slotIconURL;
    // The picture is stored before the icon asks for it, under a key made from the full address.
    // That address has to match the one the icon builds, or the icon would not find the picture in
    // the cache.
    ImageBase::imagesCache.put(ImageBase::cacheKey(url), picture);

    SlotIcon icon;
    icon.initItem(data, 1, 0);
    loop.advance(1);  // past the fade-in
    ASSERT_TRUE(icon.picture()->content());
    EXPECT_EQ(icon.picture()->bmd().get(), picture.get());  // shown over the cached picture itself, not a copy
    const vp::Image shown = vt::renderScene(icon, 230, 240);
    icon.picture()->setVisible(false);
    // Drawing the tile again without its picture gives the background to compare with. Equal
    // pixels at the corners mean that the tile shows through.
    const vp::Image bare = vt::renderScene(icon, 230, 240);
    // The picture starts at x 22, so these are its columns 2 and 147, both inside the cleared
    // corners. Had the icon been stretched noticeably wider, its right corner would have moved
    // away and the second pixel would be red.
    for (int x : {22 + 2, 22 + 147}) EXPECT_EQ(shown.at(x, 2), bare.at(x, 2)) << "corner at x " << x;
    EXPECT_EQ(shown.at(22 + 75, 60), 0xFFFF0000u);
    // The image cache is shared by the whole program, so the red picture is removed before another
    // test can ask for the same icon.
    ImageBase::clearCache();
}
