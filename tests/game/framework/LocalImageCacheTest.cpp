/*
 * Checks the device picture cache: entries are files named by key, saved one at a time after a
 * delay, and an existing entry is left alone. addImage takes up the first save at once and stacks
 * later ones; a save waits one second plus a jitter fraction, writes, and then the newest waiting
 * save is taken up. The manual clock and the injected jitter make the due times exact.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/ScratchFolder.h"
#include "framework/display/image/ImageLoaderQueue.h"
#include "framework/display/image/LocalImageCacheMobile.h"
#include "platform/core/Scheduler.h"
#include "platform/io/Digest.h"
#include "platform/media/Picture.h"

namespace velmar {
namespace {

namespace fs = std::filesystem;

vp::ImagePtr picture(std::uint32_t argb) { return std::make_shared<vp::Image>(4, 3, true, argb); }

class LocalImageCacheMobileTest : public ::testing::Test {
protected:
    // Creating the cache also creates the static loader queue, which would otherwise live on into
    // the next test.
    void TearDown() override { ImageLoaderQueue::shutdown(); }
    // Also true for a folder of that name, so it proves a write only for keys where the test made
    // no folder.
    bool written(const std::string& key) { return fs::exists(cache.fileFor(key)); }

    vp::ManualLoop loop;
    vt::ScratchFolder folder{"picture-cache"};
    double jitter = 0.5;
    // Declared last because its constructor needs the folder. The function reads jitter on each
    // call, so a test can change the delay between saves.
    LocalImageCacheMobile cache{folder.path(), [this] { return jitter; }};
};

TEST_F(LocalImageCacheMobileTest, FilesAreNamedByTheUrlDigestInTheirFolder) {
    const std::string url = "https://assets.example/game_logo_3.png";
    const std::string key = vp::digest::md5Hex(url);
    EXPECT_EQ(cache.fileFor(key), folder.path() / "cached_images" / (key + ".png"));
    EXPECT_TRUE(ImageLoaderQueue::QueueLoading) << "creating the binding creates the queue";
    EXPECT_FALSE(cache.getLocalImageURL(key));
    cache.addImage(picture(0xFF112233), url, key);
    // The save is due at 1 + 0.5 = 1.5 seconds.
    loop.advance(1.6);
    ASSERT_TRUE(cache.getLocalImageURL(key));
    auto back = vp::picture::decodeFile(*cache.getLocalImageURL(key));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.image->width, 4);
    EXPECT_EQ(back.image->at(1, 1), 0xFF112233u);
}

TEST_F(LocalImageCacheMobileTest, WritesOneAtATimeNewestFirstOneToTwoSecondsApart) {
    cache.addImage(picture(0xFF0000FF), "u1", "k1");  // starts the first save at once
    cache.addImage(picture(0xFF00FF00), "u2", "k2");
    cache.addImage(picture(0xFFFF0000), "u3", "k3");
    // k1 is already taken up and no longer counts as pending; k2 and k3 do.
    EXPECT_EQ(cache.pendingSaves(), 2u);
    loop.advance(1.49);
    EXPECT_FALSE(written("k1"));
    loop.advance(0.02);  // 1 s + 0.5 of a second
    EXPECT_TRUE(written("k1"));
    EXPECT_FALSE(written("k2"));
    EXPECT_FALSE(written("k3"));
    jitter = 0.99;  // drawn when the next save is taken up, after k3's write
    loop.advance(1.52);
    EXPECT_TRUE(written("k3")) << "the most recently asked-for save goes next";
    EXPECT_FALSE(written("k2"));
    // k2 was taken up at about 3.0 s with a jitter of 0.99, so it is due near 5.0 s. The clock now
    // stands at 4.55, where the old jitter of 0.5 would already have written it; the next step
    // goes to 5.05.
    loop.advance(1.52);
    EXPECT_FALSE(written("k2")) << "the delay is drawn per save";
    loop.advance(0.5);
    EXPECT_TRUE(written("k2"));
    EXPECT_FALSE(cache.saving());
}

TEST_F(LocalImageCacheMobileTest, AnExistingFileIsNotWrittenAgainAndAForgottenOneGoes) {
    cache.addImage(picture(0xFF0000FF), "u1", "k1");
    loop.advance(2.1);
    ASSERT_TRUE(written("k1"));
    auto stamp = fs::last_write_time(cache.fileFor("k1"));
    // Same key with another colour: the save is dropped at once, so nothing is pending and the
    // file time stays as it was.
    cache.addImage(picture(0xFF00FF00), "u1", "k1");
    EXPECT_EQ(cache.pendingSaves(), 0u);
    EXPECT_FALSE(cache.saving());
    EXPECT_EQ(fs::last_write_time(cache.fileFor("k1")), stamp);
    cache.forgetImage("k1");
    EXPECT_FALSE(cache.getLocalImageURL("k1"));

    // Only a regular file is a cache entry: a folder under an entry's name is neither read nor deleted.
    fs::create_directories(cache.fileFor("k2") / "inside");
    EXPECT_FALSE(cache.getLocalImageURL("k2"));
    cache.forgetImage("k2");
    EXPECT_TRUE(fs::exists(cache.fileFor("k2") / "inside"));
}

TEST_F(LocalImageCacheMobileTest, AFailedWriteMovesOnToTheNextSave) {
    // A folder where the file should be: the write fails, the queue goes on.
    fs::create_directories(cache.fileFor("bad"));
    cache.addImage(picture(0xFF0000FF), "u", "ok");
    cache.addImage(picture(0xFF0000FF), "u", "bad2");
    // Made while this save is still waiting behind "ok", so the trouble comes at the write itself.
    fs::create_directories(cache.fileFor("bad2"));
    // Long enough for both saves at 1.5 seconds each.
    loop.advance(5);
    EXPECT_TRUE(written("ok"));
    EXPECT_FALSE(cache.saving());
    EXPECT_EQ(cache.pendingSaves(), 0u);
}

}  // namespace
}  // namespace velmar
