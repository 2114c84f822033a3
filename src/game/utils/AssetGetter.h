#pragma once

#include <memory>
#include <string>

namespace vp {
class DisplayObject;
class Bitmap;
}  // namespace vp

namespace velmar {

// Named clips of a loaded movie, and cached pictures of them.
struct AssetGetter {
    // The named clip itself (one shared instance per name), rewound to frame 1 and
    // stopped; none when the root is missing or has no such name.
    static std::shared_ptr<vp::DisplayObject> getSkinFromObject(const std::shared_ptr<vp::DisplayObject>& root,
                                                                 const std::string& name);
    // A new smoothed bitmap of the named clip's first frame. The pixels are drawn
    // once per name and shared until clearBitmapCache().
    static std::shared_ptr<vp::Bitmap> getSkinAsBitmap(const std::shared_ptr<vp::DisplayObject>& root,
                                                        const std::string& name);
    static void clearBitmapCache();
};

}  // namespace velmar
