/*
 * Checks which loads the download queue starts, in what order, and how its limit follows the
 * measured speed, using fake loads that touch no network. The queue calls loadFromInternet on a
 * load to start it, and the fake notes its address and the time. The test then sets the outcome
 * with finish and reports it with loadNext, in that order, since the queue reads the outcome from
 * the load. The limit begins at two and stays between two and five.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/display/image/ImageLoaderQueue.h"
#include "platform/core/Scheduler.h"

namespace velmar {
namespace {

// Stands in for a view. finish only changes what the getters answer; the queue learns of the end
// through loadNext.
struct FakeLoad : QueuedImageLoad {
    explicit FakeLoad(std::string u) : url(std::move(u)) {}
    const std::string& queueUrl() const override { return url; }
    void loadFromInternet() override {
        running = true;
        // Taken from the manual clock, so the elapsed time is exactly what the test advanced.
        start = vp::Scheduler::instance().now();
        order->push_back(url);
    }
    bool queueLoadWasDownload() const override { return true; }
    bool queueShowsPicture() const override { return shown; }
    std::optional<double> queueStartTime() const override { return start; }
    double queueTotalBytes() const override { return bytes; }
    bool queueDownloadRunning() const override { return running; }
    void finish(double totalBytes, bool ok = true) {
        running = false;
        shown = ok;
        bytes = totalBytes;
    }

    std::string url;
    // Must be set before the load is queued, because a start writes through it; make() does so.
    std::vector<std::string>* order = nullptr;
    bool running = false, shown = false;
    std::optional<double> start;
    double bytes = 0;
};

class ImageLoaderQueueTest : public ::testing::Test {
protected:
    // A new queue for each test, so a limit raised by one test does not reach the next.
    void SetUp() override { ImageLoaderQueue::initializeLoading(); }
    void TearDown() override { ImageLoaderQueue::shutdown(); }
    ImageLoaderQueue& q() { return *ImageLoaderQueue::instance(); }
    std::shared_ptr<FakeLoad> make(const std::string& url) {
        auto l = std::make_shared<FakeLoad>(url);
        l->order = &started;
        return l;
    }
    vp::ManualLoop loop;
    std::vector<std::string> started;
};

TEST_F(ImageLoaderQueueTest, TwoStartAndEachEndStartsOneMore) {
    ASSERT_TRUE(ImageLoaderQueue::QueueLoading);
    std::vector<std::shared_ptr<FakeLoad>> views;
    for (int i = 0; i < 10; ++i) {
        views.push_back(make("https://a/p" + std::to_string(i)));
        q().addImage(views.back());
    }
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(q().nowInQueue(), 2);
    EXPECT_EQ(q().waiting(), 8u);
    // A failed load (no picture) is not measured but frees its slot.
    views[0]->finish(0, false);
    q().loadNext(*views[0]);
    EXPECT_EQ(started.size(), 3u);
    EXPECT_EQ(q().maxInQueue(), 2);
}

TEST_F(ImageLoaderQueueTest, SlotLogosOvertakeWaitingPictures) {
    auto a = make("https://a/1"), b = make("https://a/2"), c = make("https://a/3"), logo = make("https://a/game_logo_7.png");
    for (auto& v : {a, b, c, logo}) q().addImage(v);
    a->finish(100);
    // The first two hold the slots and c was queued before the logo, so plain arrival order would
    // start c here.
    q().loadNext(*a);
    EXPECT_EQ(started.back(), "https://a/game_logo_7.png");
}

TEST_F(ImageLoaderQueueTest, LimitFollowsMeasuredSpeedWithinBounds) {
    std::vector<std::shared_ptr<FakeLoad>> views;
    for (int i = 0; i < 12; ++i) {
        views.push_back(make("https://a/" + std::to_string(i)));
        q().addImage(views.back());
    }
    auto end = [&](int i, double bytes) {
        views[i]->finish(bytes);
        q().loadNext(*views[i]);
    };
    // Loads 0 and 1 both started at time zero, so each is measured over two seconds.
    loop.advance(2.0);
    end(0, 30 * 1024);  // 15 KB/s
    EXPECT_EQ(q().maxInQueue(), 3);
    // 900 bytes are less than one KB even before dividing by the time, and the limit drops from 3
    // back to 2.
    end(1, 900);  // 0 KB: slow
    EXPECT_EQ(q().maxInQueue(), 2);
    // This load started after the clock's last move, so its elapsed time is zero and the queue has
    // to cope with that.
    end(2, 900);
    EXPECT_EQ(q().maxInQueue(), 2) << "never below the minimum";
    // Seven fast ends in a row, more than the climb from two to five needs, so the cap is really
    // reached.
    for (int i = 3; i < 10; ++i) end(i, 1024 * 1024);
    EXPECT_EQ(q().maxInQueue(), 5) << "never above the maximum";
    EXPECT_GE(q().nowInQueue(), 0);
}

TEST_F(ImageLoaderQueueTest, RemovalCountsOnlyRunningDownloads) {
    auto a = make("https://a/1"), b = make("https://a/2"), c = make("https://a/3");
    for (auto& v : {a, b, c}) q().addImage(v);
    q().remove(*c);  // still waiting: leaves the list, no count change
    EXPECT_EQ(q().waiting(), 0u);
    EXPECT_EQ(q().nowInQueue(), 2);
    a->finish(2048);
    q().loadNext(*a);
    // Nothing is waiting any more, so the freed slot stays empty and the count falls from 2 to 1.
    EXPECT_EQ(q().nowInQueue(), 1);
    q().remove(*a);  // already counted by loadNext
    EXPECT_EQ(q().nowInQueue(), 1);
    q().remove(*b);  // running: its slot goes
    EXPECT_EQ(q().nowInQueue(), 0);
    EXPECT_EQ(started.size(), 2u) << "no start step follows a removal";
}

}  // namespace
}  // namespace velmar
