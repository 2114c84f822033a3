/*
 * Checks how a movie's URL becomes a file in the cache and how the package's offline seed gets
 * there, working on real folders. The path tests call the mapping directly; the folder tests first
 * lay out cache, storage and package, then call copyResourcesFromBundle and look at what is left
 * on disk. Its flag stands for a version change: true empties the old caches first, false keeps
 * what is there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "view/slots/SlotMovieCache.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {
// std::ofstream does not create missing folders, so the parents are made first. The temporary
// stream closes at the end of its statement, so the file is complete when put returns.
void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

struct CacheFolders : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folders. Tests
    // in one process share the path, so SetUp wipes it.
    fs::path root = fs::temp_directory_path() / ("velmar-cache-" + std::to_string(::getpid()));
    SlotMovieCache::Folders folders{root / "cache", root / "storage", root / "package"};
    void SetUp() override {
        fs::remove_all(root);
        // Only the cache is created. Storage and package appear when a test puts a file there, so
        // a package without a seed needs no setup.
        fs::create_directories(folders.cache);
    }
    void TearDown() override { fs::remove_all(root); }
};
}  // namespace

TEST(SlotMovieCachePathTest, LeadingVFolderBecomesSlots) {
    struct Case {
        const char* url;
        const char* local;
    } cases[] = {
        {"v1/slotfruit/assets.vsm", "slots/slotfruit/assets.vsm"},
        {"version7/slotfruit/sounds.vsm", "slots/slotfruit/sounds.vsm"},
        {"vassets.vsm", "vassets.vsm"},                      // begins with "v" but holds no "/"
        {"assets/slotfruit/bg.vsm", "assets/slotfruit/bg.vsm"},  // does not begin with "v"
        {"", ""},
    };
    // The first folder is replaced whole, whatever follows its "v":
    // "version7/slotfruit/sounds.vsm" and "v1/slotfruit/sounds.vsm" give the same local file.
    for (auto& c : cases) EXPECT_EQ(SlotMovieCache::localAssetUrl(c.url), c.local) << c.url;
}

TEST_F(CacheFolders, PathsThatWouldLeaveTheCacheAreRefused) {
    SlotMovieCache cache(folders);
    EXPECT_EQ(cache.fileFor("v1/slotfruit/assets.vsm"), folders.cache / "slots/slotfruit/assets.vsm");
    EXPECT_EQ(cache.fileFor("other/a.vsm"), folders.cache / "other/a.vsm");
    EXPECT_EQ(cache.resolvePath(""), folders.cache);
    for (const char* hostile : {"v1/../../etc/passwd", "../x.vsm", "/etc/passwd", "v1//x.vsm", "a/./b.vsm",
                                "\\x.vsm", "v1/sl ot/x.vsm"})
        EXPECT_FALSE(cache.fileFor(hostile)) << hostile;
}

TEST_F(CacheFolders, VersionChangeEmptiesTheCachesAndTheSeedIsCopied) {
    put(folders.cache / "slots/old/assets.vsm", "old");
    put(folders.cache / "cached_images/x.png", "png");
    put(folders.storage / "slots/y", "y");
    put(folders.package / "offline/slots/slotfruit/assets.vsm", "seed");
    SlotMovieCache cache(folders);

    cache.copyResourcesFromBundle(true);
    EXPECT_FALSE(fs::exists(folders.cache / "slots/old"));
    EXPECT_FALSE(fs::exists(folders.cache / "cached_images"));
    EXPECT_FALSE(fs::exists(folders.storage / "slots"));
    EXPECT_TRUE(fs::exists(folders.cache / "slots/slotfruit/assets.vsm"));
    EXPECT_FALSE(fs::exists(folders.cache / "slots.partial"));
}

TEST_F(CacheFolders, AnExistingCacheIsNeitherEmptiedNorSeededWithoutAVersionChange) {
    put(folders.cache / "slots/slotfruit/sounds.vsm", "kept");
    put(folders.cache / "cached_images/x.png", "png");
    put(folders.package / "offline/slots/slotfruit/assets.vsm", "seed");
    SlotMovieCache cache(folders);
    cache.copyResourcesFromBundle(false);
    // The package holds an assets.vsm that the cache lacks, yet it is not added: the existing
    // slots folder alone is enough to skip the seed.
    EXPECT_TRUE(fs::exists(folders.cache / "slots/slotfruit/sounds.vsm"));
    EXPECT_FALSE(fs::exists(folders.cache / "slots/slotfruit/assets.vsm"));
    EXPECT_TRUE(fs::exists(folders.cache / "cached_images/x.png"));
}

// A plain file named "slots" does not count as an existing cache, so the seed is copied even with
// the flag false.
TEST_F(CacheFolders, AFileWhereTheMovieFolderBelongsIsReplacedByTheSeed) {
    put(folders.cache / "slots", "a movie once written under the folder's name");
    put(folders.package / "offline/slots/slotfruit/assets.vsm", "seed");
    SlotMovieCache(folders).copyResourcesFromBundle(false);
    EXPECT_TRUE(fs::exists(folders.cache / "slots/slotfruit/assets.vsm"));
}

TEST_F(CacheFolders, NoOfflineFolderLeavesTheCacheEmpty) {
    SlotMovieCache cache(folders);
    cache.copyResourcesFromBundle(true);
    EXPECT_FALSE(fs::exists(folders.cache / "slots"));
}
