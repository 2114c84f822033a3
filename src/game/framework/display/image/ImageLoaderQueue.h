#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace velmar {

// What the download queue needs of a picture view.
class QueuedImageLoad {
public:
    virtual ~QueuedImageLoad() = default;
    virtual const std::string& queueUrl() const = 0;
    // Issues the view's network download.
    virtual void loadFromInternet() = 0;
    // The load that just ended was a network download (not a device-cache read or bytes).
    virtual bool queueLoadWasDownload() const = 0;
    virtual bool queueShowsPicture() const = 0;
    // Monotonic seconds at which the download was issued.
    virtual std::optional<double> queueStartTime() const = 0;
    virtual double queueTotalBytes() const = 0;
    // A download was issued and has not ended yet.
    virtual bool queueDownloadRunning() const = 0;
};

// The one download queue of picture views: slot logos first, 2 to 5 downloads in
// flight, the limit raised after each fast download and lowered after each slow one.
class ImageLoaderQueue {
public:
    static constexpr int MIN_DOWNLOADS = 2;
    static constexpr int MAX_DOWNLOADS = 5;

    // Whether views use the queue: true once the queue exists (not in a web build).
    static bool QueueLoading;

    // Creates the queue if there is none; `webBuild` leaves QueueLoading false.
    static void initializeLoading(bool webBuild = false);
    // The queue, or nullptr before initializeLoading. Tests reset it with shutdown().
    static ImageLoaderQueue* instance();
    static void shutdown();

    void addImage(const std::shared_ptr<QueuedImageLoad>& view);
    // The view's load ended (shown or failed).
    void loadNext(QueuedImageLoad& view);
    // The view is destroyed.
    void remove(QueuedImageLoad& view);

    int maxInQueue() const { return maxInQueue_; }
    int nowInQueue() const { return nowInQueue_; }
    std::size_t waiting() const { return queue_[0].size() + queue_[1].size(); }

private:
    void startStep();

    int maxInQueue_ = MIN_DOWNLOADS;
    int nowInQueue_ = 0;
    std::deque<std::weak_ptr<QueuedImageLoad>> queue_[2];
};

}  // namespace velmar
