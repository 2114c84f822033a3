/*
 * Checks the splash popups that play a movie timeline: their title, score and sound, their fit to
 * the stage, and how they leave. All of them run forward to frame 47, which takes about one and a
 * half seconds. A win splash then holds, plays back to frame 1 and sends "close" by itself, while
 * the free spin and bonus game splashes rest on frame 47 until the delay given to showPopup runs
 * out. The waits in the tests are cut closely around these moments, so a change of frame rate,
 * hold or timeline length moves them all.
 */
#include <memory>
#include <string>

#include "PopupTestSupport.h"
#include "view/slots/popups/BigWinPopup.h"
#include "view/slots/popups/BonusGamePopup.h"
#include "view/slots/popups/FreeSpinPopup.h"

namespace velmar::test {
namespace {

class AnnouncementPopupsTest : public PopupStageTest {
protected:
    // Reads the label of the title clip's current frame, so the result names the artwork chosen
    // and not a displayed text.
    static std::string title(const TimelinePopup& p) { return p.part<vp::MovieClip>("title_mc")->currentLabel(); }
};

TEST_F(AnnouncementPopupsTest, EachWinTypeShowsItsTitleScoreAndSound) {
    struct Case {
        const char* type;
        const char* title;
        const char* sound;
    };
    // An empty type falls back to big_win. A mega win has its own title but shares the big_win
    // sound, while five of a kind changes both.
    const Case cases[] = {
        {"", "big_win", "big_win"},
        {"5_of_a_kind", "5_of_a_kind", "five_in_a_row"},
        {"mega_win", "mega_win", "big_win"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Two of the cases expect the same sound, so a trace left from an earlier pass would
        // satisfy the check too soon.
        vp::SoundEngine::instance()->clearTrace();
        auto popup = std::make_shared<BigWinPopup>(1500, c.type);
        EXPECT_EQ(popup->type(), c.title);
        EXPECT_EQ(title(*popup), c.title);
        EXPECT_EQ(popup->part<vp::TextField>("score_mc.tfScore")->text(), "1500");
        EXPECT_EQ(popup->skin()->currentFrame(), 1);
        EXPECT_FALSE(vt::soundStarted(c.sound)) << "the sound waits for the stage";
        PopupManager::showPopup(popup);
        EXPECT_TRUE(vt::soundStarted(c.sound));
        EXPECT_TRUE(popup->skin()->isPlaying());
        PopupManager::closeAllPopups();
    }
    // The score is written as plain digits, without thousands separators, and the type may be left
    // out.
    EXPECT_EQ(BigWinPopup(1234567).part<vp::TextField>("score_mc.tfScore")->text(), "1234567");
}

TEST_F(AnnouncementPopupsTest, TimelinePopupsStandAtTheStageCentreAndOnlyShrink) {
    struct Case {
        int w, h;
        double scale;
    };
    // The expected values follow min(1, w / 1024, h / 768). For 1280x720 the height decides, 720 /
    // 768 = 0.9375; for 600x1024 the width does, 600 / 1024 = 0.5859375; 2048x1536 would give 2
    // and is held at 1.
    const Case cases[] = {{1024, 768, 1}, {2048, 1536, 1}, {800, 600, 0.78125}, {1280, 720, 0.9375}, {600, 1024, 0.5859375}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        stage->setStageSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(TimelinePopup::countScale(c.w, c.h), c.scale);
        std::shared_ptr<TimelinePopup> popups[] = {std::make_shared<BigWinPopup>(10), std::make_shared<FreeSpinPopup>()};
        for (auto& p : popups) {
            PopupManager::showPopup(p);
            EXPECT_DOUBLE_EQ(p->scaleX(), c.scale);
            EXPECT_DOUBLE_EQ(p->scaleY(), c.scale);
            EXPECT_DOUBLE_EQ(p->x(), c.w / 2.0);
            EXPECT_DOUBLE_EQ(p->y(), c.h / 2.0);
        }
        PopupManager::closeAllPopups();
    }
    // The loop leaves the stage at 600x1024, so this popup opens at 0.5859375 and the resize below
    // has to enlarge it, not just shrink it.
    auto top = std::make_shared<BigWinPopup>(10);
    PopupManager::showPopup(top);
    stage->setStageSize(800, 600);  // the manager fits the top popup again and sends it "resize"
    EXPECT_DOUBLE_EQ(top->scaleX(), 0.78125);
    EXPECT_DOUBLE_EQ(top->x(), 400);
    EXPECT_DOUBLE_EQ(top->y(), 300);
}

TEST_F(AnnouncementPopupsTest, AWinSplashOpensHoldsPlaysBackAndClosesByItself) {
    auto popup = std::make_shared<BigWinPopup>(1500, "mega_win");
    int shown = 0, closes = 0;
    (void)popup->addEventListener("shown", [&](vp::Event&) { ++shown; });
    (void)popup->addEventListener("close", [&](vp::Event&) { ++closes; });
    PopupManager::showPopup(popup);

    // At 30 frames a second 1.4 s is 42 frames, which from frame 2 ends short of 47.
    loop.advance(1.4);
    EXPECT_EQ(shown, 0);
    EXPECT_LT(popup->skin()->currentFrame(), 47);
    loop.advance(0.2);  // 45 frames from frame 2
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(popup->skin()->currentFrame(), 47);
    EXPECT_FALSE(popup->skin()->isPlaying());
    // Looked up while the splash rests on frame 47 and kept, because the same clip is checked
    // again after the playback.
    auto stars = popup->part<vp::MovieClip>("stars");
    ASSERT_TRUE(stars);

    loop.advance(1.8);  // t = 3.4: the 2 s hold from 1.5 s
    EXPECT_EQ(popup->skin()->currentFrame(), 47);
    // Now at 3.7 s, past the end of the hold at 3.5 s, so the timeline must already be running
    // backwards.
    loop.advance(0.3);
    EXPECT_LT(popup->skin()->currentFrame(), 47);
    EXPECT_EQ(closes, 0);
    loop.advance(1.2);  // t = 4.9
    EXPECT_EQ(closes, 0) << "still playing back";
    loop.advance(0.3);  // 46 frames back to frame 1
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popup->skin()->currentFrame(), 1);
    EXPECT_EQ(stars->currentFrame(), 1);
    // "close" only starts the removal; the popup and the locker need this extra time to leave the
    // layer.
    loop.advance(0.4);
    EXPECT_FALSE(inLayer(popup));
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    EXPECT_FALSE(PopupManager::locker());
    // A long idle stretch shows that the finished splash neither starts over nor repeats an event.
    loop.advance(5);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(AnnouncementPopupsTest, TitleSplashesStopAtTheirLastFrameAndLeaveOnlyByTheAutoClose) {
    std::shared_ptr<FlashInfoPopup> splashes[] = {std::make_shared<FreeSpinPopup>(), std::make_shared<BonusGamePopup>()};
    EXPECT_EQ(title(*splashes[0]), "free_spins");
    EXPECT_EQ(title(*splashes[1]), "bonus_game");
    for (auto& s : splashes) {
        int closes = 0, shown = 0;
        (void)s->addEventListener("close", [&](vp::Event&) { ++closes; });
        (void)s->addEventListener("shown", [&](vp::Event&) { ++shown; });
        // The third argument is the auto-close delay in seconds. The checks stand on both sides of
        // it, at 2.4 s and at 2.9 s.
        PopupManager::showPopup(s, true, 2.5);
        loop.advance(1.6);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(s->skin()->currentFrame(), 47);
        EXPECT_FALSE(s->skin()->isPlaying());
        loop.advance(0.8);
        EXPECT_TRUE(inLayer(s));
        loop.advance(0.5);  // 2.5 s, then the fade
        EXPECT_FALSE(inLayer(s));
        // The auto-close removes the popup without a "close" event, so code waiting for that event
        // would not hear of it.
        EXPECT_EQ(closes, 0);
    }
}

TEST_F(AnnouncementPopupsTest, GoldenPicturesOfTheSplashes) {
    struct Case {
        const char* golden;
        std::shared_ptr<TimelinePopup> popup;
    };
    const Case cases[] = {
        {"popup_big_win", std::make_shared<BigWinPopup>(12500)},
        {"popup_mega_win", std::make_shared<BigWinPopup>(250000, "mega_win")},
        {"popup_five_of_a_kind", std::make_shared<BigWinPopup>(4800, "5_of_a_kind")},
        {"popup_free_spins", std::make_shared<FreeSpinPopup>()},
        {"popup_bonus_game", std::make_shared<BonusGamePopup>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        PopupManager::showPopup(c.popup);
        // By 1.6 s each timeline rests on frame 47, and a win splash stays there until 3.5 s, so
        // the picture does not depend on an exact frame.
        loop.advance(1.6);
        expectGolden(c.golden);
        PopupManager::closeAllPopups();
        // Gives the closed splash time to leave before the next one is shown and photographed.
        loop.advance(0.5);
    }
}

}  // namespace
}  // namespace velmar::test
