/*
 * Checks AssetGetter, which finds clips by name under a root and draws them into bitmaps, and
 * SoundFactory, which plays such clips as sounds on a layer inside a host. A name leads to one
 * shared clip, so a test can look up the very clip that SoundFactory plays, but each lookup also
 * rewinds and stops it. The sound tests register a host and a library before they play anything.
 * The sound trace and the bitmap cache outlive a single test, so the fixture clears both first.
 */
#include <gtest/gtest.h>

#include "platform/core/Scheduler.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/media/Sound.h"
#include "platform/movie/Movie.h"
#include "platform/movie/MovieFixture.h"
#include "platform/movie/MovieLoader.h"
#include "utils/AssetGetter.h"
#include "utils/SoundFactory.h"

using namespace velmar;
using Kind = vp::SoundTraceEntry::Kind;

namespace {

// Writes the small movie to bytes and reads it back, so the tests work on clips as the loader
// builds them.
vp::MoviePtr loadSmallMovie() {
    auto r = vp::MovieLoader::fromBytes(vp::movie::writeMovie(vptest::smallMovie()), "test");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.movie;
}

struct AssetsAndSoundsTest : ::testing::Test {
    vp::ManualLoop loop;
    vp::MoviePtr movie = loadSmallMovie();
    // Initialised from the movie above, so it has to stay declared after it.
    std::shared_ptr<vp::DisplayObject> root = movie->root();
    void SetUp() override {
        vp::SoundEngine::instance()->clearTrace();
        AssetGetter::clearBitmapCache();
    }
    const std::vector<vp::SoundTraceEntry>& trace() { return vp::SoundEngine::instance()->trace(); }
};

}  // namespace

TEST_F(AssetsAndSoundsTest, NamedClipIsOneInstanceRewoundEachTime) {
    auto box = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(root, "box_mc"));
    ASSERT_TRUE(box);
    box->gotoAndPlay(2);
    auto view = std::make_shared<vp::Sprite>();
    view->addChild(box);  // a view borrows it
    auto again = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(root, "box_mc"));
    // The clip is a child of the view by now, and the lookup still returns that same clip, not a
    // copy.
    EXPECT_EQ(again, box);
    EXPECT_EQ(again->currentFrame(), 1);
    EXPECT_FALSE(again->isPlaying());
    EXPECT_EQ(AssetGetter::getSkinFromObject(root, "ghost_mc"), nullptr);
    EXPECT_EQ(AssetGetter::getSkinFromObject(nullptr, "box_mc"), nullptr);
}

TEST_F(AssetsAndSoundsTest, BitmapOfAClipIsDrawnOncePerNameUntilTheCacheIsCleared) {
    auto a = AssetGetter::getSkinAsBitmap(root, "box_mc");
    auto b = AssetGetter::getSkinAsBitmap(root, "box_mc");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Each call gives a new Bitmap, which can be placed on its own, while the pixels behind them
    // are shared.
    EXPECT_EQ(a->bitmapData(), b->bitmapData());
    EXPECT_TRUE(a->smoothing());
    EXPECT_TRUE(a->pixelSnapping());
    auto box = AssetGetter::getSkinFromObject(root, "box_mc");
    EXPECT_EQ(a->bitmapData()->width(), static_cast<int>(box->width()));
    EXPECT_EQ(a->bitmapData()->height(), static_cast<int>(box->height()));
    // The top byte of a 32-bit pixel is its alpha, so 0xff means fully opaque.
    EXPECT_EQ(a->bitmapData()->getPixel32(20, 10) >> 24, 0xffu);  // the drawn shape
    // The cache answers even without a root.
    EXPECT_EQ(AssetGetter::getSkinAsBitmap(nullptr, "box_mc")->bitmapData(), a->bitmapData());
    AssetGetter::clearBitmapCache();
    auto c = AssetGetter::getSkinAsBitmap(root, "box_mc");
    ASSERT_TRUE(c);
    // The bitmap in `a` still holds the old pixels, so their address cannot be reused and unequal
    // pointers do prove a new drawing.
    EXPECT_NE(c->bitmapData(), a->bitmapData());
    EXPECT_EQ(AssetGetter::getSkinAsBitmap(root, "ghost_mc"), nullptr);
}

TEST_F(AssetsAndSoundsTest, PlaySoundOnceLoopAndKeptVolume) {
    auto host = std::make_shared<vp::Sprite>();
    SoundFactory::registerContext(*host);
    SoundFactory::registerLibrary(root);
    SoundFactory::playSound("beep_mc", true, 0.5);
    auto clip = std::dynamic_pointer_cast<vp::SymbolClip>(AssetGetter::getSkinFromObject(root, "beep_mc"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->parent(), SoundFactory::soundLayer().get());
    EXPECT_EQ(SoundFactory::soundLayer()->parent(), host.get());
    clip->play();  // the lookup above stopped it; a looping sound plays on
    EXPECT_DOUBLE_EQ(clip->volume(), 0.5);
    // With the trace emptied here, the last entry checked below can only come from the next play.
    vp::SoundEngine::instance()->clearTrace();
    // No volume is passed, so the clip keeps the 0.5 of the earlier play, and the Start entry
    // shows the sound began at that volume.
    SoundFactory::playSound("beep_mc");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());  // once
    EXPECT_DOUBLE_EQ(clip->volume(), 0.5);
    ASSERT_FALSE(trace().empty());
    EXPECT_EQ(trace().back().kind, Kind::Start);
    EXPECT_DOUBLE_EQ(trace().back().volume, 0.5);

    SoundFactory::stopSound("beep_mc");
    EXPECT_EQ(clip->currentFrame(), 1);
    SoundFactory::stopSound("never_mc");      // never played: nothing
    SoundFactory::stopSoundSlow("never_mc");  // nothing
    SoundFactory::playSound("box_mc_missing");  // not in the library: nothing plays
    SoundFactory::stopAllSounds();
    EXPECT_EQ(clip->currentFrame(), 1);

    // A new library takes the old clips off the layer.
    SoundFactory::registerLibrary(root);
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(AssetsAndSoundsTest, SlowStopFadesInSteps) {
    auto host = std::make_shared<vp::Sprite>();
    SoundFactory::registerContext(*host);
    SoundFactory::registerLibrary(root);
    SoundFactory::playSound("beep_mc", true);
    auto clip = std::dynamic_pointer_cast<vp::SymbolClip>(AssetGetter::getSkinFromObject(root, "beep_mc"));
    // The lookup has just rewound and stopped the clip, so it is set playing again from frame 2 to
    // give the fade a sound to work on.
    clip->gotoAndPlay(2);
    SoundFactory::stopSoundSlow("beep_mc");
    // Read before any time passes: the first step, from 1.0 to 0.8, is taken inside stopSoundSlow.
    std::vector<double> volumes{clip->volume()};
    for (int i = 0; i < 4; ++i) {
        loop.advance(0.07);
        volumes.push_back(clip->volume());
    }
    EXPECT_NEAR(volumes[0], 0.8, 1e-12);
    EXPECT_NEAR(volumes[1], 0.6, 1e-12);
    EXPECT_NEAR(volumes[2], 0.4, 1e-12);
    EXPECT_NEAR(volumes[3], 0.2, 1e-12);
    // Taking 0.2 from 1.0 five times in floating point leaves a tiny positive rest instead of
    // zero. The sound therefore still counts as playing after the fifth step and ends only on the
    // sixth.
    EXPECT_GT(volumes[4], 0.0);
    EXPECT_LT(volumes[4], 1e-9);
    EXPECT_TRUE(clip->soundPlaying());
    loop.advance(0.07);  // the sixth step, 0.35 s after the call
    EXPECT_FALSE(clip->soundPlaying());
    EXPECT_EQ(clip->currentFrame(), 1);
    // Full volume is restored once the fade ends, otherwise a later play that names no volume
    // would be silent.
    EXPECT_DOUBLE_EQ(clip->volume(), 1.0);
}

TEST_F(AssetsAndSoundsTest, ASoundPlayedAgainMidFadeIsNotStoppedByTheOldFade) {
    auto host = std::make_shared<vp::Sprite>();
    SoundFactory::registerContext(*host);
    SoundFactory::registerLibrary(root);
    // Looked up once, before the loop, because a lookup between play and check would stop the
    // sound under test.
    auto clip = std::dynamic_pointer_cast<vp::SymbolClip>(AssetGetter::getSkinFromObject(root, "beep_mc"));
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list. The cases replay directly, after a stop,
    // and after stopping all sounds.
    for (auto replay : {+[] { SoundFactory::playSound("beep_mc", true); },
                        +[] {
                            SoundFactory::stopSound("beep_mc");
                            SoundFactory::playSound("beep_mc", true);
                        },
                        +[] {
                            SoundFactory::stopAllSounds();
                            SoundFactory::playSound("beep_mc", true);
                        }}) {
        SoundFactory::playSound("beep_mc", true);
        SoundFactory::stopSoundSlow("beep_mc");
        // Long enough for the steps at 0, 0.07 and 0.14 s, so the replay comes when the volume is
        // down to about 0.4.
        loop.advance(0.15);
        replay();
        EXPECT_DOUBLE_EQ(clip->volume(), 1.0) << "the new play starts at full volume";
        // Well past the 0.35 s at which the old fade would have stopped the clip, had it still
        // been running.
        loop.advance(1.0);
        EXPECT_TRUE(clip->soundPlaying());
        EXPECT_DOUBLE_EQ(clip->volume(), 1.0);
        SoundFactory::stopSound("beep_mc");
    }
}
