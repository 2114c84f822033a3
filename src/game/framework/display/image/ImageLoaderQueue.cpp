/*
 * Shares a limited number of download slots among waiting picture views and adapts that number to
 * the measured speed. addImage queues a view and starts one if a slot is free; when a download
 * ends, loadNext frees its slot and starts the next. Views are held weakly, so waiting here does
 * not keep them alive.
 */
#include "framework/display/image/ImageLoaderQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scheduler.h"

namespace velmar {

bool ImageLoaderQueue::QueueLoading = false;

namespace {
std::unique_ptr<ImageLoaderQueue>& theQueue() {
    static std::unique_ptr<ImageLoaderQueue> q;
    return q;
}
}  // namespace

void ImageLoaderQueue::initializeLoading(bool webBuild) {
    if (!theQueue()) theQueue() = std::make_unique<ImageLoaderQueue>();
    QueueLoading = !webBuild;
}

ImageLoaderQueue* ImageLoaderQueue::instance() { return theQueue().get(); }

void ImageLoaderQueue::shutdown() {
    theQueue().reset();
    QueueLoading = false;
}

void ImageLoaderQueue::addImage(const std::shared_ptr<QueuedImageLoad>& view) {
    if (!view) return;
    bool logo = view->queueUrl().find("game_logo_") != std::string::npos;
    queue_[logo ? 0 : 1].push_back(view);
    startStep();
}

void ImageLoaderQueue::startStep() {
    while (nowInQueue_ < maxInQueue_) {
        auto& list = !queue_[0].empty() ? queue_[0] : queue_[1];
        if (list.empty()) return;
        auto view = list.front().lock();
        list.pop_front();
        if (!view) continue;  // gone without a remove(): skip it, it takes no slot
        // The slot is taken before the call, so a load that ends inside loadFromInternet has one
        // for loadNext to give back.
        ++nowInQueue_;
        view->loadFromInternet();
        return;
    }
}

void ImageLoaderQueue::loadNext(QueuedImageLoad& view) {
    // A load that was no download took no slot, so there is none to free.
    if (!view.queueLoadWasDownload()) return;
    auto start = view.queueStartTime();
    if (view.queueShowsPicture() && start) {
        double seconds = vp::Scheduler::instance().now() - *start;
        double kilobytes = std::floor(view.queueTotalBytes() / 1024.0);
        double speed = seconds > 0 ? kilobytes / seconds : (kilobytes > 0 ? INFINITY : 0);
        // 300 KB in 20 s is 15 KB/s and raises a limit of 2 to 3; 50 KB in 10 s is 5 KB/s and
        // lowers it again. A failed download shows no picture and leaves the limit alone.
        if (speed > 10) {
            if (maxInQueue_ != MAX_DOWNLOADS) ++maxInQueue_;
        } else if (maxInQueue_ != MIN_DOWNLOADS) {
            --maxInQueue_;
        }
    }
    nowInQueue_ = std::max(0, nowInQueue_ - 1);
    startStep();
}

void ImageLoaderQueue::remove(QueuedImageLoad& view) {
    // A view that is still waiting holds no slot; only a running download gives one back.
    if (view.queueDownloadRunning()) nowInQueue_ = std::max(0, nowInQueue_ - 1);
    for (auto& list : queue_) {
        std::erase_if(list, [&](const std::weak_ptr<QueuedImageLoad>& w) {
            auto p = w.lock();
            return !p || p.get() == &view;
        });
    }
}

}  // namespace velmar
