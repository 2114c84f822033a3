/*
 * Looks up named children of a display tree and turns them into bitmaps backed by a process-wide
 * cache. getSkinAsBitmap() goes through getSkinFromObject() only on a cache miss, then wraps the
 * stored pixels in a new bitmap at each call.
 */
#include "utils/AssetGetter.h"

#include <cmath>
#include <map>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/movie/Movie.h"

namespace velmar {

namespace {
// The key is the name alone, so a name already drawn returns the same pixels whatever root is
// passed, until the cache is cleared.
std::map<std::string, vp::BitmapDataPtr>& cache() {
    static std::map<std::string, vp::BitmapDataPtr> c;
    return c;
}
}  // namespace

std::shared_ptr<vp::DisplayObject> AssetGetter::getSkinFromObject(const std::shared_ptr<vp::DisplayObject>& root,
                                                                  const std::string& name) {
    if (!root) return nullptr;
    // A movie's clip finds its named children through the table fixed when it was
    // built, so a clip that a view took away is still found.
    if (auto* movieClip = dynamic_cast<vp::SymbolClip*>(root.get())) return movieClip->named(name);
    auto* container = root->asContainer();
    if (!container) return nullptr;
    auto child = container->getChildByName(name);
    // Rewinding makes a later drawing show frame 1 rather than wherever the clip had stopped.
    // Children that are not movie clips are returned as they are.
    if (auto* clip = dynamic_cast<vp::MovieClip*>(child.get())) clip->gotoAndStop(1);
    return child;
}

std::shared_ptr<vp::Bitmap> AssetGetter::getSkinAsBitmap(const std::shared_ptr<vp::DisplayObject>& root,
                                                         const std::string& name) {
    auto& c = cache();
    auto it = c.find(name);
    if (it == c.end()) {
        auto child = getSkinFromObject(root, name);
        // A miss is not cached, so the same name can succeed later with another root.
        if (!child) return nullptr;
        // Fractions are cut off, so a width of 10.9 gives 10 pixels; negative sizes are raised to
        // 0 below.
        const int w = static_cast<int>(std::trunc(child->width()));
        const int h = static_cast<int>(std::trunc(child->height()));
        auto data = std::make_shared<vp::BitmapData>(std::max(w, 0), std::max(h, 0), true, 0x00000000u);
        data->draw(*child);
        it = c.emplace(name, std::move(data)).first;
    }
    return std::make_shared<vp::Bitmap>(it->second, true, true);
}

void AssetGetter::clearBitmapCache() { cache() = {}; }

}  // namespace velmar
