/*
 * Loads one picture into a view and fits it to the view's size. A URL is looked for in the memory
 * cache, then among the stored files, then on the network; a memory hit is shown at once, while
 * the other ways end in onLoaded() or onError(). Each new load raises serial_, and a result that
 * carries an older number is dropped. Where a loader queue is in use, network loads go through it,
 * and ended() tells it when a load is over. The memory cache and the HTTP client are shared by all
 * views.
 */
#include "framework/display/image/ImageBase.h"

#include <cairo.h>

#include <cmath>

#include "framework/display/image/LocalImageCache.h"
#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "platform/display/Tweens.h"
#include "platform/io/Digest.h"
#include "platform/io/Files.h"
#include "utils/GameSettings.h"
#include "platform/media/Picture.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "utils/Environment.h"

namespace velmar {

PictureMemoryCache ImageBase::imagesCache;

namespace {

const vp::Logger& logger() {
    static vp::Logger l("ImageBase");
    return l;
}

// Stays null until http() is first called. Code that only cancels tests it, so that no client is
// made just for that.
std::unique_ptr<vp::HttpClient>& httpSlot() {
    static std::unique_ptr<vp::HttpClient> client;
    return client;
}

// Draws `src` scaled by `scale` onto a new opaque white picture of the scaled size
// cut to whole pixels.
vp::ImagePtr render(const vp::Image& src, double scale, bool smooth) {
    // The cast drops fractions: 75 pixels at scale 0.5 become 37.
    int w = static_cast<int>(src.width * scale), h = static_cast<int>(src.height * scale);
    auto out = std::make_shared<vp::Image>(std::max(w, 0), std::max(h, 0), false, 0xFFFFFFFFu);
    if (out->empty() || src.empty()) return out;
    // Both surfaces work directly on the pictures' own pixels, so the pictures must outlive them.
    // Cairo expects colours premultiplied by alpha in this format.
    cairo_surface_t* dst = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out->pixels.data()),
                                                               CAIRO_FORMAT_ARGB32, out->width, out->height,
                                                               out->strideBytes());
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(src.pixels.data())), CAIRO_FORMAT_ARGB32,
        src.width, src.height, src.strideBytes());
    cairo_t* cr = cairo_create(dst);
    // The scale has to be set before the source, because Cairo fixes the source's placement with
    // the transform in force at that moment.
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // Makes sure pending drawing has reached the pixels before the picture is handed out.
    cairo_surface_flush(dst);
    cairo_surface_destroy(dst);
    return out;
}

// Resizes in steps of two until less than one such step is left, then goes to the exact size,
// which keeps more detail than one large jump. From 800 to 150: 800, 400, 200, then a last scale
// of 0.75. From 40 to 150: 40, 80, then 1.875. The other side follows in proportion.
vp::ImagePtr resizeStepwise(const vp::Image& src, double size, bool byWidth) {
    auto side = [byWidth](const vp::Image& i) { return static_cast<double>(byWidth ? i.width : i.height); };
    // The first pass at scale 1 puts transparent parts on white and leaves the source untouched.
    vp::ImagePtr copy = render(src, 1.0, true);
    if (side(*copy) > size) {
        while (side(*copy) / 2 > size) copy = render(*copy, 0.5, true);
    } else {
        while (side(*copy) * 2 < size) copy = render(*copy, 2.0, true);
    }
    double s = side(*copy);
    return s > 0 ? render(*copy, size / s, true) : copy;
}

}  // namespace

ImageBase::ImageBase(double imageWidth, double imageHeight, bool centerImage, bool fadeIn, bool crop)
    : imageWidth_(imageWidth), imageHeight_(imageHeight), centerImage_(centerImage), fadeIn_(fadeIn), crop_(crop) {
    setMouseChildren(false);
    if (imageWidth_ != 0 || imageHeight_ != 0) {
        // An invisible box gives the view its size before the picture arrives.
        auto box = std::make_shared<vp::Shape>();
        box->graphics().beginFill(0x000000, 0);
        box->graphics().drawRect(0, 0, imageWidth_, imageHeight_);
        box->graphics().endFill();
        addChild(box);
    }
}

ImageBase::~ImageBase() {
    // A view dropped without destroy() gives its place in the queue back all the same.
    if (!destroyed_) leaveQueue();
    if (transfer_ && httpSlot()) httpSlot()->cancel(transfer_);
}

void ImageBase::leaveQueue() {
    if (ImageLoaderQueue::QueueLoading && ImageLoaderQueue::instance()) ImageLoaderQueue::instance()->remove(*this);
}

// One key serves both the memory cache and the stored files, so a picture is found in either by
// its URL.
std::string ImageBase::cacheKey(const std::string& url) { return vp::digest::md5Hex(url); }

namespace {
// Where pictures may come from, and where their redirects may lead.
std::vector<std::string> pictureHosts() {
    const auto& s = GameSettings::current();
    std::vector<std::string> hosts{s.socialGraphHost};
    if (!s.assetHost.empty()) hosts.push_back(s.assetHost);
    if (!s.gameHost.empty()) hosts.push_back(s.gameHost);
    return hosts;
}
}  // namespace

bool ImageBase::isAllowedUrl(const std::string& url) { return vp::httpsHostAllowed(url, pictureHosts()); }

vp::HttpClient& ImageBase::http() {
    if (!httpSlot()) httpSlot() = std::make_unique<vp::HttpClient>();
    return *httpSlot();
}

// Drops the shared client; the next http() call makes a new one.
void ImageBase::resetHttp() { httpSlot().reset(); }

vp::ImagePtr ImageBase::resizeToWidth(const vp::Image& src, double size) { return resizeStepwise(src, size, true); }
vp::ImagePtr ImageBase::resizeToHeight(const vp::Image& src, double size) { return resizeStepwise(src, size, false); }

vp::ImagePtr ImageBase::cropTopLeft(const vp::Image& src, int w, int h) {
    auto out = std::make_shared<vp::Image>(std::max(w, 0), std::max(h, 0), false, 0xFFFFFFFFu);
    // The bounds stop at the smaller picture, so what the source does not cover stays white.
    for (int y = 0; y < std::min(h, src.height); ++y)
        for (int x = 0; x < std::min(w, src.width); ++x) {
            // Over opaque white: out = src + white * (1 - alpha).
            std::uint32_t p = src.at(x, y);
            // Colours are premultiplied, so adding the missing alpha is the whole blend: alpha 128
            // and red 64 give 64 + 127 = 191.
            std::uint32_t a = p >> 24, inv = 255 - a;
            auto ch = [&](int shift) { return std::min<std::uint32_t>(255, ((p >> shift) & 0xFF) + inv); };
            out->at(x, y) = 0xFF000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    return out;
}

// Makes whatever is still running void. The raised number rejects late results, and tasks_ holds
// the deferred reads as well as the fade-in that show() hands to it.
void ImageBase::unload() {
    ++serial_;
    tasks_.cancelAll();
    if (transfer_ && httpSlot()) httpSlot()->cancel(transfer_);
    transfer_ = 0;
    downloadRunning_ = false;
}

void ImageBase::loadImage(const std::string& imageURL, bool smooth, bool cacheEnabled) {
    // An empty URL is ignored and leaves the present picture and load as they are.
    if (destroyed_ || imageURL.empty()) return;
    smooth_ = smooth;
    if (content_) {
        removeChild(content_);
        content_.reset();
    }
    // Must come before src_ and key_ change, or a late result of the old URL could be stored under
    // the new key.
    unload();
    src_ = imageURL;
    isCacheEnabled_ = cacheEnabled;
    localCache_ = false;
    lastLoadWasDownload_ = false;
    // Gives each new URL its own single retry after a bad stored file.
    storedFileFailed_ = false;
    startDownload_.reset();
    totalBytes_ = 0;

    std::optional<std::string> stored;
    if (cacheEnabled) {
        key_ = cacheKey(imageURL);
        // On a hit "complete" is dispatched before loadImage() returns, so a listener has to be
        // added before the call.
        if (auto hit = imagesCache.get(key_)) {
            show(hit);
            return;
        }
        stored = LocalImageCache::getLocalImageURL(key_);
    }
    if (stored) readStoredFile(*stored);
    else startNetworkLoad();
}

void ImageBase::startNetworkLoad() {
    if (ImageLoaderQueue::QueueLoading && ImageLoaderQueue::instance()) {
        // sharedFromThis() requires that the view is itself owned by a shared pointer.
        ImageLoaderQueue::instance()->addImage(std::static_pointer_cast<ImageBase>(sharedFromThis()));
    } else {
        loadFromInternet();
    }
}

void ImageBase::readStoredFile(const std::string& path) {
    localCache_ = true;
    // Copied now, because serial_ may have moved on by the time the task runs.
    unsigned serial = serial_;
    // A device read completes later, like every load but a memory hit.
    tasks_.callLater(0, [this, path, serial] {
        std::string error;
        auto bytes = vp::files::readFile(path, &error);
        if (!bytes) onError(Source::File, serial, error);
        else onLoaded(Source::File, serial, *bytes);
    });
}

void ImageBase::loadFromInternet() {
    if (destroyed_) return;
    unsigned serial = serial_;
    localCache_ = false;
    lastLoadWasDownload_ = true;
    downloadRunning_ = true;
    startDownload_ = vp::Scheduler::instance().now();
    if (!isAllowedUrl(src_)) {
        // Reported from a later task, so a refused address fails after the call returns, as a
        // failed transfer does.
        tasks_.callLater(0, [this, serial] { onError(Source::Network, serial, "picture address refused: " + src_); });
        return;
    }
    auto request = vp::HttpRequest::download(src_);
    request.maxBytes = MAX_PICTURE_BYTES;
    // Redirects are held to the same hosts as the first address.
    request.redirectHosts = pictureHosts();
    // A running transfer must not keep the view alive; the callbacks find the pointer empty once
    // it is gone.
    std::weak_ptr<vp::DisplayObject> weak = sharedFromThis();
    transfer_ = http().start(
        std::move(request),
        [weak, serial](const vp::HttpResult& r) {
            auto self = std::static_pointer_cast<ImageBase>(weak.lock());
            if (!self) return;
            self->transfer_ = 0;
            if (r.ok) self->onLoaded(Source::Network, serial, r.body);
            else self->onError(Source::Network, serial, r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
        },
        [weak, serial](std::uint64_t, std::uint64_t total) {
            auto self = std::static_pointer_cast<ImageBase>(weak.lock());
            // Progress of a load that has since been replaced must not change the present one's
            // total.
            if (!self || self->serial_ != serial) return;
            self->totalBytes_ = static_cast<double>(total);
            self->dispatchEvent("progress");
        });
}

void ImageBase::loadImageBytes(const std::string& bytes) {
    if (destroyed_ || bytes.empty()) return;
    if (content_) {
        removeChild(content_);
        content_.reset();
    }
    unload();
    // Bytes come without a URL, so there is no key to store them under.
    isCacheEnabled_ = false;
    localCache_ = false;
    lastLoadWasDownload_ = false;
    unsigned serial = serial_;
    tasks_.callLater(0, [this, bytes, serial] { onLoaded(Source::Bytes, serial, bytes); });
}

void ImageBase::onLoaded(Source source, unsigned serial, const std::string& bytes) {
    if (serial != serial_ || destroyed_) return;
    downloadRunning_ = false;
    // When no total was reported during the transfer, the size of the body stands in.
    if (source == Source::Network && totalBytes_ == 0) totalBytes_ = static_cast<double>(bytes.size());
    auto decoded = vp::picture::decode(bytes);
    if (!decoded) {
        onError(source, serial, decoded.error);
        return;
    }
    vp::ImagePtr picture = decoded.image;
    // Only decoded pictures get this far, so broken data is never cached. A stored file fills the
    // memory cache but is not written back to the device.
    if (isCacheEnabled_ && source != Source::Bytes) {
        imagesCache.put(key_, picture);
        if (source == Source::Network) LocalImageCache::addImage(picture, src_, key_);
    }
    show(picture);
    ended();
}

// A failed stored file leads to a network load instead of an end. Other failures, and a failure of
// that second attempt, finish the load without dispatching an event.
void ImageBase::onError(Source source, unsigned serial, const std::string& text) {
    if (serial != serial_ || destroyed_) return;
    downloadRunning_ = false;
    logger().debug("ImageBase.load_errorHandler > {}", text);
    if (source == Source::File && !storedFileFailed_) {
        // A stored file that cannot be read or decoded is dropped and fetched again, once.
        storedFileFailed_ = true;
        LocalImageCache::forgetImage(key_);
        localCache_ = false;
        startNetworkLoad();
        return;
    }
    ended();
}

// Reached after success and after final failure alike, so the queue hears about failed loads too.
void ImageBase::ended() {
    if (ImageLoaderQueue::QueueLoading && ImageLoaderQueue::instance()) ImageLoaderQueue::instance()->loadNext(*this);
}

void ImageBase::show(const vp::ImagePtr& picture) {
    vp::ImagePtr shown = picture;
    // With either side 0 the picture keeps its own size.
    if (imageWidth_ != 0 && imageHeight_ != 0) {
        // Fits the side with the smaller ratio, so the picture covers the view. A 200x100 picture
        // in a 50x50 view has ratios 4 and 2, is resized by height to 100x50, and is then cropped
        // to its left 50 columns.
        double rw = picture->width / imageWidth_, rh = picture->height / imageHeight_;
        shown = rw < rh ? resizeToWidth(*picture, imageWidth_) : resizeToHeight(*picture, imageHeight_);
        if (crop_ && (shown->width > imageWidth_ || shown->height > imageHeight_))
            shown = cropTopLeft(*shown, static_cast<int>(imageWidth_), static_cast<int>(imageHeight_));
    }
    content_ = std::make_shared<vp::Bitmap>(std::make_shared<vp::BitmapData>(shown));
    content_->setSmoothing(smooth_);
    if (centerImage_) {
        // Without cropping, the 100 pixel wide picture in the 50 pixel view gets x = -25 and
        // sticks out equally on both sides. Truncating keeps it on whole pixels.
        content_->setX(std::trunc((imageWidth_ - shown->width) * 0.5));
        content_->setY(std::trunc((imageHeight_ - shown->height) * 0.5));
    }
    addChild(content_);
    if (fadeIn_) {
        content_->setAlpha(0);
        // Owned by tasks_, so that a new load or destroy() also ends the fade.
        tasks_.adopt(vp::tween(content_, FADE_IN_TIME, {{vp::Prop::Alpha, 1.0}}).task());
    }
    // Sent last, when the picture is already a child, though a fade-in may still be at alpha 0.
    dispatchEvent("complete");
}

// Ends the view for good: later loads are ignored, and a second call does nothing.
void ImageBase::destroy() {
    if (destroyed_) return;
    leaveQueue();
    unload();
    if (content_) {
        removeChild(content_);
        content_.reset();
    }
    destroyed_ = true;
}

}  // namespace velmar
