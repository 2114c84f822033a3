#include <gtest/gtest.h>

#include "framework/display/image/PictureMemoryCache.h"

namespace velmar {
namespace {

// A picture of `kb` KiB of pixels.
vp::ImagePtr picture(int kb) { return std::make_shared<vp::Image>(256, kb, true, 0); }

TEST(PictureMemoryCache, KeepsWithinItsByteBoundDroppingTheLeastRecentlyUsed) {
    PictureMemoryCache cache(10 << 10);
    cache.put("a", picture(4));
    cache.put("b", picture(4));
    EXPECT_EQ(cache.bytes(), 8u << 10);
    ASSERT_TRUE(cache.get("a"));  // "b" is now the least recently used
    cache.put("c", picture(4));
    EXPECT_TRUE(cache.count("a"));
    EXPECT_FALSE(cache.count("b"));
    EXPECT_TRUE(cache.count("c"));
    EXPECT_EQ(cache.bytes(), 8u << 10);

    cache.put("a", picture(1));  // replaced: its bytes are counted once
    EXPECT_EQ(cache.bytes(), 5u << 10);
    cache.put("huge", picture(11));
    EXPECT_FALSE(cache.count("huge")) << "larger than the whole bound";
    EXPECT_EQ(cache.size(), 2u);

    cache.setMaxBytes(2 << 10);
    EXPECT_TRUE(cache.count("a")) << "the most recent put of \"a\" keeps it";
    EXPECT_FALSE(cache.count("c"));
    cache.clear();
    EXPECT_TRUE(cache.empty());
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace velmar
