/*
 * Keeps each picture as a PNG file named by its key and writes new ones in the background.
 * addImage queues a picture, saveStep takes one and waits, write encodes it and starts the file
 * write, and finished goes back to saveStep. While current_ is set a save is waiting or running,
 * and no second one starts.
 */
#include "framework/display/image/LocalImageCacheMobile.h"

#include <random>

#include "framework/display/image/ImageLoaderQueue.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/media/Picture.h"

namespace velmar {

namespace {
const vp::Logger& logger() {
    static vp::Logger l("LocalImageCacheMobile");
    return l;
}
double uniform01() {
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}
}  // namespace

LocalImageCacheMobile::LocalImageCacheMobile(std::optional<std::filesystem::path> root, std::function<double()> random)
    : folder_(vp::files::resolve(root ? *root : vp::files::cacheDir(), FOLDER)),
      random_(random ? std::move(random) : std::function<double()>(uniform01)) {
    // Creating this cache also creates the download queue and turns queued loading on.
    ImageLoaderQueue::initializeLoading();
}

LocalImageCacheMobile::~LocalImageCacheMobile() = default;

std::filesystem::path LocalImageCacheMobile::fileFor(const std::string& key) const {
    return folder_ / (key + ".png");
}

std::optional<std::string> LocalImageCacheMobile::getLocalImageURL(const std::string& key) {
    auto file = fileFor(key);
    if (!vp::files::isRegularFile(file)) return std::nullopt;
    return file.string();
}

void LocalImageCacheMobile::addImage(const vp::ImagePtr& picture, const std::string&, const std::string& key) {
    if (!picture || key.empty()) return;
    auto file = fileFor(key);
    // A key that already has a file is not queued; forgetImage has to drop the file before a new
    // picture can be stored under it.
    if (vp::files::exists(file)) return;
    saveQueue_.push_back({std::move(file), picture});
    saveStep();
}

void LocalImageCacheMobile::forgetImage(const std::string& key) {
    std::string error;
    if (!vp::files::removeFile(fileFor(key), &error)) logger().error("cannot delete {}: {}", key, error);
}

void LocalImageCacheMobile::saveStep() {
    if (current_ || saveQueue_.empty()) return;
    current_ = std::move(saveQueue_.back());
    saveQueue_.pop_back();
    // A random value of 0.25 gives a delay of 1.25 s.
    tasks_.callLater(1.0 + random_(), [this] { write(); });
}

void LocalImageCacheMobile::write() {
    auto bytes = vp::picture::encodePng(*current_->picture);
    if (!bytes || bytes->empty()) {
        logger().error("cannot encode {}", current_->file.filename().string());
        // A picture that cannot be encoded is dropped, and the chain still moves on to the next
        // one.
        finished();
        return;
    }
    tasks_.adopt(vp::files::writeFileAsync(current_->file, std::move(*bytes),
                                           [this, owner = owner_.weak()](bool ok, const std::string& error) {
                                               // The token is the last member and so is destroyed
                                               // first; an expired one means that `this` must not
                                               // be touched.
                                               if (owner.expired()) return;
                                               if (!ok) logger().error("picture cache write failed: {}", error);
                                               finished();
                                           }));
}

void LocalImageCacheMobile::finished() {
    // Cleared first, because saveStep returns at once while current_ is set.
    current_.reset();
    saveStep();
}

}  // namespace velmar
