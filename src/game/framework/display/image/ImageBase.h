#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/display/image/ImageLoaderQueue.h"
#include "framework/display/image/PictureMemoryCache.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/media/Image.h"

namespace vp {
class HttpClient;
}

namespace velmar {

// A view that loads one picture by URL into a fixed box: from the memory cache,
// then the device cache, then the network (through the download queue). It covers
// the box, crops what overflows, may centre the picture and fades it in; "complete"
// follows when the picture shows (at once, inside loadImage, for a memory hit).
class ImageBase : public vp::Sprite, public QueuedImageLoad {
public:
    static constexpr std::size_t MAX_PICTURE_BYTES = 8u << 20;
    static constexpr double FADE_IN_TIME = 0.5;

    explicit ImageBase(double imageWidth = 0, double imageHeight = 0, bool centerImage = false, bool fadeIn = true,
                       bool crop = true);
    ~ImageBase() override;

    void loadImage(const std::string& imageURL, bool smooth = true, bool cacheEnabled = true);
    void loadImageBytes(const std::string& bytes);
    void loadFromInternet() override;
    void destroy();
    void moveTo(int x, int y) { setPosition(x, y); }

    double imageWidth() const { return imageWidth_; }
    double imageHeight() const { return imageHeight_; }
    void setImageWidth(double w) { imageWidth_ = w; }
    void setImageHeight(double h) { imageHeight_ = h; }

    vp::ImagePtr bmd() const { return content_ && content_->bitmapData() ? content_->bitmapData()->image() : nullptr; }
    const vp::BitmapPtr& content() const { return content_; }
    const std::string& src() const { return src_; }
    double imageSize() const { return totalBytes_; }
    std::optional<double> startDownload() const { return startDownload_; }
    bool localCache() const { return localCache_; }

    static void initializeLoading() { ImageLoaderQueue::initializeLoading(); }
    static void clearCache() { imagesCache.clear(); }
    static PictureMemoryCache imagesCache;
    // The cache key of a URL: 32 lower-case hexadecimal digits of its MD5.
    static std::string cacheKey(const std::string& url);
    // Pictures from outside come only over https from the asset host, the game
    // host or the social network's picture host.
    static bool isAllowedUrl(const std::string& url);
    // The picture downloads' client (made on first use).
    static vp::HttpClient& http();
    static void resetHttp();

    // Picture operations of the fit: a copy whose `width` (or height) is `size`, by
    // halving or doubling steps, on opaque white; and the top-left part of a picture.
    static vp::ImagePtr resizeToWidth(const vp::Image& src, double size);
    static vp::ImagePtr resizeToHeight(const vp::Image& src, double size);
    static vp::ImagePtr cropTopLeft(const vp::Image& src, int w, int h);

    // QueuedImageLoad
    const std::string& queueUrl() const override { return src_; }
    bool queueLoadWasDownload() const override { return lastLoadWasDownload_; }
    bool queueShowsPicture() const override { return content_ != nullptr; }
    std::optional<double> queueStartTime() const override { return startDownload_; }
    double queueTotalBytes() const override { return totalBytes_; }
    bool queueDownloadRunning() const override { return downloadRunning_; }

private:
    enum class Source { None, Memory, File, Network, Bytes };
    void unload();
    void leaveQueue();
    void readStoredFile(const std::string& path);
    void onLoaded(Source source, unsigned serial, const std::string& bytes);
    void onError(Source source, unsigned serial, const std::string& text);
    void startNetworkLoad();
    void show(const vp::ImagePtr& picture);
    void ended();

    double imageWidth_, imageHeight_;
    bool centerImage_, fadeIn_, crop_;
    bool smooth_ = true;
    bool destroyed_ = false;

    // The load record.
    std::string src_;
    bool isCacheEnabled_ = false;
    std::string key_;
    std::optional<double> startDownload_;
    double totalBytes_ = 0;
    bool localCache_ = false;
    bool lastLoadWasDownload_ = false;
    bool downloadRunning_ = false;
    bool storedFileFailed_ = false;

    unsigned serial_ = 0;  // the current load; older completions are dropped
    std::uint64_t transfer_ = 0;
    vp::BitmapPtr content_;
    vp::TaskScope tasks_;
};

}  // namespace velmar
