/*
 * Plays generated tones through the sound engine and judges the outcome by the engine's trace, a
 * list of start, volume and stop entries, so nobody has to listen. The engine is one shared
 * instance, which is why the fixture resets its volume and trace before each test. Tests stop the
 * sounds they start, as a leftover one would show up in the playing count of a later test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/Sound.h"
#include "platform/media/SoundWav.h"

using namespace vp;
using Kind = SoundTraceEntry::Kind;

namespace {

// Makes a quiet sine of about 175 Hz: 0.05 radians per sample at 22050 samples a second. The
// default 3 s is long enough that a sound does not end by itself while a test is looking at it.
SoundSamplePtr tone(const char* name, double seconds = 3.0) {
    std::vector<float> s(std::size_t(22050 * seconds));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * float(std::sin(double(i) * 0.05));
    return SoundSample::fromBytes(encodeWav(s, 22050), name);
}

struct SoundTest : ::testing::Test {
    std::shared_ptr<SoundEngine> engine = SoundEngine::instance();
    void SetUp() override {
        engine->setGlobalVolume(1);
        // Cleared after the volume is set, so an entry caused by that change cannot upset the
        // counts in a test.
        engine->clearTrace();
    }
    // Some tests mute the engine, and a failed ASSERT would leave it muted for whatever runs next.
    void TearDown() override { engine->setGlobalVolume(1); }
};

}  // namespace

TEST_F(SoundTest, MixerOpensOnTheDummyDriverAndSamplesHaveTheirLength) {
    EXPECT_TRUE(engine->audioOpen());
    auto s = tone("beep", 0.5);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->seconds(), 0.5, 0.01);
    EXPECT_EQ(SoundSample::fromBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "junk"), nullptr);
    EXPECT_EQ(SoundSample::fromBytes({}, "empty"), nullptr);
}

TEST_F(SoundTest, LoopedLibrarySoundReturnsAChannelThatStops) {
    Sound money(tone("sndMoney"));
    SoundChannel ch = money.play(100, 0.5);
    EXPECT_TRUE(ch.playing());
    EXPECT_DOUBLE_EQ(ch.volume(), 0.5);
    ch.stop();
    EXPECT_FALSE(ch.playing());
    ch.stop();  // a second stop does nothing
    // Exactly two entries prove that the second stop left no trace. It has to be an ASSERT because
    // the entries are indexed below.
    ASSERT_EQ(engine->trace().size(), 2u);
    EXPECT_EQ(engine->trace()[0].kind, Kind::Start);
    EXPECT_EQ(engine->trace()[0].sound, "sndMoney");
    EXPECT_EQ(engine->trace()[0].loops, 100);
    EXPECT_DOUBLE_EQ(engine->trace()[0].volume, 0.5);
    EXPECT_EQ(engine->trace()[1].kind, Kind::Stop);
}

// The trace lives as long as the game: a long session holds it level, and its
// newest entries stay.
TEST_F(SoundTest, TheTraceKeepsItsNewestEntriesThroughALongSession) {
    Sound money(tone("sndMoney", 0.05));
    // Each round adds a start and a stop, 12000 entries in all, well past the 4096 allowed below.
    for (int i = 0; i < 6000; ++i) money.play(0, 0.5).stop();
    Sound last(tone("sndLast", 0.05));
    SoundChannel ch = last.play(0, 0.5);
    EXPECT_LE(engine->trace().size(), 4096u);
    // A range instead of a fixed size leaves the engine free to drop old entries in bulk.
    EXPECT_GE(engine->trace().size(), 2048u);
    EXPECT_EQ(engine->trace().back().sound, "sndLast");
    // The entry before the newest is the stop of the last sndMoney round, so the order is intact
    // as well.
    EXPECT_EQ(engine->trace()[engine->trace().size() - 2].kind, Kind::Stop);
    ch.stop();
}

TEST_F(SoundTest, GlobalVolumeAppliesAtOnceToPlayingSoundsAndToNewOnes) {
    Sound a(tone("a")), b(tone("b"));
    SoundChannel ca = a.play(0, 0.5);
    engine->setGlobalVolume(0);
    // The trace records the volume actually heard, own times global: 0.5 * 0 = 0. The channel
    // keeps its own 0.5, which is why the value returns after the mute.
    ASSERT_EQ(engine->trace().back().kind, Kind::Volume);
    EXPECT_DOUBLE_EQ(engine->trace().back().volume, 0.0);
    SoundChannel cb = b.play();
    EXPECT_DOUBLE_EQ(engine->trace().back().volume, 0.0);  // muted from its start
    engine->setGlobalVolume(1);
    EXPECT_DOUBLE_EQ(ca.volume(), 0.5);  // own volume kept under the mute
    ca.stop();
    cb.stop();
    EXPECT_EQ(engine->playingCount(), 0u);
}

TEST_F(SoundTest, ClipVoiceRestartsOnEachStartAndTakesVolumeWhilePlaying) {
    auto s = tone("rotateSound_mc");
    SoundClipVoice clip;
    clip.setVolume(0.5);  // before the sound: used at its start
    clip.start(s);
    // A copy of the handle to the first voice, needed to see that the restart below really ended
    // it.
    auto first = clip.channel();
    EXPECT_DOUBLE_EQ(engine->trace().back().volume, 0.5);
    clip.setVolume(0.2);  // a fade step on the playing sound
    EXPECT_EQ(engine->trace().back().kind, Kind::Volume);
    EXPECT_DOUBLE_EQ(engine->trace().back().volume, 0.2);
    EXPECT_DOUBLE_EQ(first.volume(), 0.2);
    clip.start(s);  // re-entering the sound frame replaces the old voice
    EXPECT_FALSE(first.playing());
    EXPECT_TRUE(clip.playing());
    clip.stop();
    EXPECT_FALSE(clip.playing());
    std::vector<Kind> kinds;
    for (const auto& e : engine->trace()) kinds.push_back(e.kind);
    // Setting the volume before the first start leaves no entry. The second start accounts for the
    // middle Stop and Start, as the old voice is ended before the new one begins.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Start, Kind::Volume, Kind::Stop, Kind::Start, Kind::Stop}));
}
