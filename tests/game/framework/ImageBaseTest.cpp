/*
 * Loads pictures through real image views against a local HTTPS server and checks how they pass
 * through the download queue, the memory cache and the device cache. The HTTP client, both caches,
 * the queue and the settings are reached through static state, so each test starts by resetting or
 * replacing them and clears up afterwards. A memory hit completes inside loadImage, whereas a
 * device read or a download completes only once the test pumps the loop. Device writes come later
 * still, on a timer that the tests reach by advancing the manual clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DevServer.h"
#include "framework/display/image/Avatar.h"
#include "framework/display/image/ImageBase.h"
#include "framework/display/image/ImageLoaderQueue.h"
#include "framework/display/image/LocalImageCache.h"
#include "framework/display/image/LocalImageCacheMobile.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"
#include "utils/GameSettings.h"
#include "platform/media/Picture.h"
#include "platform/net/HttpClient.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"

namespace velmar {
namespace {

namespace fs = std::filesystem;

// gtest's fatal assertions need a void function, and a failed one returns only from this helper,
// so the calling test carries on.
void writePicture(const fs::path& file, int w, int h, std::uint32_t argb) {
    vp::Image img(w, h, false, argb);
    auto png = vp::picture::encodePng(img);
    ASSERT_TRUE(png);
    ASSERT_TRUE(vp::files::writeFileAtomic(file, *png));
}

class ImageBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One portrait and one landscape picture, so that the box tests scale by width in one case
        // and by height in the other.
        writePicture(assets.path() / "pics" / "a.png", 100, 150, 0xFF2050A0);
        writePicture(assets.path() / "pics" / "wide.png", 200, 100, 0xFF20A050);
        // The server hands this out under a picture's name, so the failure comes at decoding and
        // not at the request.
        ASSERT_TRUE(vp::files::writeFileAtomic(assets.path() / "pics" / "junk.png", "<html>not a picture</html>"));
        devserver::DevServerOptions o;
        o.assetRoot = assets.path();
        server = std::make_unique<devserver::DevServer>(o);
        // start() gives back something that tests false on success, hence the inverted assertion.
        ASSERT_FALSE(server->start());
        // The current settings are copied, changed in one field and set back, so the other fields
        // keep their values.
        auto s = vp::Settings::current();
        s.caFile = devserver::DevServer::caFile().string();
        vp::Settings::set(s);
        auto game = GameSettings::current();
        game.assetHost = server->hostPort();
        GameSettings::set(game);
        // Reset after the settings are in place, so that nothing the HTTP client set up before the
        // change is carried into this test.
        ImageBase::resetHttp();
        ImageBase::clearCache();
        // With a jitter of zero a save is written one second after it is taken up, which is why
        // the tests advance by 1.1.
        cache = std::make_shared<LocalImageCacheMobile>(device.path(), [] { return 0.0; });
        facade->cache = cache;
        // Views find the device cache through this static pointer; the facade passes the work on
        // to the cache made for this test.
        LocalImageCache::instance = facade;
    }
    void TearDown() override {
        LocalImageCache::instance.reset();
        ImageBase::resetHttp();
        ImageBase::clearCache();
        ImageLoaderQueue::shutdown();
        GameSettings::reload();
    }
    std::string url(const std::string& name) { return "https://" + server->hostPort() + "/pics/" + name; }
    // Gives false when the condition is not met, so callers wrap it in ASSERT_TRUE to stop before
    // they read a picture that did not arrive.
    bool pump(const std::function<bool()>& done) { return vt::pumpUntil(loop, ImageBase::http(), done); }
    // All views made here add to the same counter, so a test with several views waits for a total
    // and not for a particular view. The listener captures the fixture, which therefore has to
    // outlive the events.
    std::shared_ptr<ImageBase> view(double w = 0, double h = 0, bool centre = false, bool crop = true) {
        auto v = std::make_shared<ImageBase>(w, h, centre, false, crop);
        (void)v->addEventListener("complete", [this](vp::Event&) { ++completes; });
        return v;
    }

    // Declared first and so destroyed last: the server, the caches and the folders go while the
    // loop still exists.
    vp::ManualLoop loop;
    vt::ScratchFolder assets{"picture-host"};
    vt::ScratchFolder device{"picture-device"};
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<LocalImageCacheMobile> cache;
    std::shared_ptr<LocalImageCache> facade = std::make_shared<LocalImageCache>();
    int completes = 0;
};

TEST_F(ImageBaseTest, DownloadFillsBothCachesAndASecondViewShowsAtOnce) {
    auto first = view();
    first->loadImage(url("a.png"));
    EXPECT_EQ(completes, 0) << "a download completes later";
    // The slot is taken inside loadImage itself, before any pumping.
    EXPECT_EQ(ImageLoaderQueue::instance()->nowInQueue(), 1);
    ASSERT_TRUE(pump([&] { return completes == 1; }));
    ASSERT_TRUE(first->bmd());
    EXPECT_EQ(first->bmd()->width, 100);
    EXPECT_FALSE(first->localCache());
    EXPECT_EQ(ImageLoaderQueue::instance()->nowInQueue(), 0);
    EXPECT_EQ(ImageBase::imagesCache.count(ImageBase::cacheKey(url("a.png"))), 1u);

    auto second = view();
    second->loadImage(url("a.png"));
    EXPECT_EQ(completes, 2) << "a memory hit completes inside loadImage";
    EXPECT_EQ(second->bmd(), first->bmd()) << "without a box the cached pixels themselves show";

    // The memory cache is filled on completion, but the device copy waits for its one-second
    // timer.
    loop.advance(1.1);
    auto stored = cache->getLocalImageURL(ImageBase::cacheKey(url("a.png")));
    ASSERT_TRUE(stored) << "the download is written to the device cache";
}

TEST_F(ImageBaseTest, AStoredFileIsReadWithoutTheNetwork) {
    const std::string address = url("a.png");
    // The stored picture is 30 wide and the server's is 100, so the width checked at the end tells
    // which source was used.
    writePicture(cache->fileFor(ImageBase::cacheKey(address)), 30, 20, 0xFFFF0000);
    server->stop();
    auto v = view();
    v->loadImage(address);
    EXPECT_TRUE(v->localCache());
    EXPECT_EQ(ImageLoaderQueue::instance()->nowInQueue(), 0) << "a device read takes no download slot";
    EXPECT_EQ(completes, 0);
    // Even without the network, complete is not sent from inside loadImage; a single pump of the
    // loop delivers it.
    loop.pump();
    ASSERT_EQ(completes, 1);
    EXPECT_EQ(v->bmd()->width, 30);
}

TEST_F(ImageBaseTest, AStoredFileThatFailsToDecodeIsDeletedAndFetchedAgain) {
    auto key = ImageBase::cacheKey(url("a.png"));
    ASSERT_TRUE(vp::files::writeFileAtomic(cache->fileFor(key), "\x89PNG truncated"));
    // The extra listener looks at localCache() at the moment complete is sent, so the flag must
    // already be cleared by then and not just afterwards.
    auto v = view();
    (void)v->addEventListener("complete", [&](vp::Event&) { EXPECT_FALSE(v->localCache()); });
    v->loadImage(url("a.png"));
    EXPECT_TRUE(v->localCache()) << "read from the device first";
    ASSERT_TRUE(pump([&] { return completes == 1; }));
    EXPECT_EQ(v->bmd()->width, 100) << "downloaded in its place";
    // The device cache does not overwrite an existing file, so a good file here also shows that
    // the broken one was deleted first.
    loop.advance(1.1);
    auto again = vp::picture::decodeFile(cache->fileFor(key));
    EXPECT_TRUE(again) << "the cache holds a good file again";
}

TEST_F(ImageBaseTest, FailuresLeaveTheViewEmptyAndFreeTheirSlot) {
    // Four ways to fail: a body that is no picture, a foreign host, plain http and an empty
    // address.
    auto junk = view(), refused = view(), plain = view(), empty = view();
    junk->loadImage(url("junk.png"));
    refused->loadImage("https://elsewhere.example/pic.png");
    plain->loadImage("http://" + server->hostPort() + "/pics/a.png");
    empty->loadImage("");
    // None of these views sends complete, so the wait is for the queue to run dry, both its
    // running and its waiting loads.
    ASSERT_TRUE(pump([&] { return ImageLoaderQueue::instance()->nowInQueue() == 0 &&
                                  ImageLoaderQueue::instance()->waiting() == 0; }));
    // Leaves time for a late complete event to show up before the count is checked.
    loop.advance(0.1);
    EXPECT_EQ(completes, 0);
    for (auto* v : {junk.get(), refused.get(), plain.get(), empty.get()}) EXPECT_FALSE(v->bmd());
    EXPECT_TRUE(ImageBase::imagesCache.empty());
    EXPECT_EQ(cache->pendingSaves(), 0u);
    EXPECT_FALSE(cache->saving());
}

TEST_F(ImageBaseTest, PicturesCoverTheirBox) {
    // To cover 85 x 85, a 100 x 150 picture is scaled by 0.85 to 85 x 127.5 and the surplus height
    // is cropped.
    auto covered = view(85, 85);
    covered->loadImage(url("a.png"));
    // Centred and not cropped: 200 x 100 is scaled by 0.5 to 100 x 50, and the 50 surplus pixels
    // hang over evenly, so x is (50 - 100) / 2 = -25.
    auto wide = view(50, 50, true, false);
    wide->loadImage(url("wide.png"));
    ASSERT_TRUE(pump([&] { return completes == 2; }));
    EXPECT_EQ(covered->bmd()->width, 85);
    EXPECT_EQ(covered->bmd()->height, 85);
    EXPECT_EQ(wide->bmd()->width, 100);
    EXPECT_EQ(wide->bmd()->height, 50);
    EXPECT_EQ(wide->content()->x(), -25);
    EXPECT_EQ(wide->content()->y(), 0);
    EXPECT_EQ(ImageBase::imagesCache.peek(ImageBase::cacheKey(url("a.png")))->height, 150) << "cached at its own size";

    vp::Image tall(100, 150, false, 0xFF000000);
    auto resized = ImageBase::resizeToWidth(tall, 85);
    EXPECT_EQ(resized->width, 85);
    // 150 x 0.85 is 127.5, and the fraction is dropped.
    EXPECT_EQ(resized->height, 127);
    auto big = ImageBase::resizeToWidth(vp::Image(1000, 600, false, 0xFF000000), 85);
    EXPECT_EQ(big->width, 85);
    // 600 x 85 / 1000 is exactly 51.
    EXPECT_EQ(big->height, 51);
    vp::Image clear(4, 4, true, 0);
    EXPECT_EQ(ImageBase::cropTopLeft(clear, 2, 2)->at(1, 1), 0xFFFFFFFFu) << "transparent parts come out white";
}

TEST_F(ImageBaseTest, AnAvatarLeavingTheStageLeavesTheQueue) {
    auto stage = std::make_shared<vp::Stage>();
    // These two fill both download slots, so the avatar's load has to wait.
    auto a = view(), b = view();
    a->loadImage(url("a.png"));
    b->loadImage(url("wide.png"));
    auto avatar = std::make_shared<Avatar>(75, 75);
    stage->addChild(avatar);
    avatar->loadImage(url("a.png?x=1"));
    EXPECT_EQ(ImageLoaderQueue::instance()->waiting(), 1u);
    stage->removeChild(avatar);
    EXPECT_EQ(ImageLoaderQueue::instance()->waiting(), 0u);
    EXPECT_FALSE(avatar->ava());
    // Only the waiting entry went; the two running downloads keep their slots.
    EXPECT_EQ(ImageLoaderQueue::instance()->nowInQueue(), 2);
    // The avatar was not made by view(), so the count of two stands for a and b alone.
    ASSERT_TRUE(pump([&] { return completes == 2; }));
    EXPECT_EQ(ImageLoaderQueue::instance()->nowInQueue(), 0);
}

TEST_F(ImageBaseTest, AViewDroppedWithoutDestroyGivesItsDownloadPlaceBack) {
    {
        // The views live only in this block and destroy is not called on them, so releasing the
        // last pointer has to free both slots at once, without a pump.
        auto a = view(), b = view();
        a->loadImage(url("a.png"));
        b->loadImage(url("wide.png"));
        EXPECT_EQ(ImageLoaderQueue::instance()->nowInQueue(), 2);
    }
    EXPECT_EQ(ImageLoaderQueue::instance()->nowInQueue(), 0);
    // Had the slots leaked, the limit of two would be used up and this load would wait for good.
    auto c = view();
    c->loadImage(url("a.png"));
    ASSERT_TRUE(pump([&] { return completes == 1; })) << "downloads go on";
}

}  // namespace
}  // namespace velmar
