/*
 * Runs the slot movie loader against a loopback https server and scratch device folders, checking
 * which movies come from the cache, which are downloaded and what ends up on disk. A test prepares
 * the host and the cache, then open() loads its paths and pumps the loop until each is in or has
 * failed, gathering the callbacks into an Opening. Movies are told apart by their root id: the
 * standard hosted files carry their own file stem, others carry what the test wrote. The host's
 * request count runs on across the openings of one test and shows whether the network was used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "loopback/LoopbackServer.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"
#include "platform/movie/MovieFile.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"
#include "view/slots/SlotMovieLoader.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {

// Builds a movie of one clip with one frame. The root id is also the symbol's key, and it comes
// back through data().root, which tells a test where the delivered movie came from.
std::string movieBytes(const std::string& rootId) {
    vp::movie::MovieData m;
    m.root = rootId;
    vp::movie::Symbol root;
    root.id = rootId;
    root.kind = vp::movie::Symbol::Kind::Clip;
    root.clip.frames.resize(1);
    m.symbols[rootId] = root;
    auto bytes = vp::movie::writeMovie(m);
    return std::string(bytes.begin(), bytes.end());
}

// Binary mode keeps the movie bytes as they are on platforms where text mode translates line ends.
void put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}
// A file that cannot be read gives empty text, so a comparison with real movie bytes fails as a
// normal check.
std::string read(const fs::path& p) { return vp::files::readFile(p).value_or(""); }

const char* kAssets = "v1/slotfruit/assets.vsm";
const char* kSounds = "v1/slotfruit/sounds.vsm";
const char* kBg = "v1/slotfruit/bg.vsm";

struct SlotMovieLoaderTest : ::testing::Test {
    vp::ManualLoop loop;
    vt::ScratchFolder scratch{"slot-movies"};
    // Declared after scratch, so it is destroyed while the scratch folder still exists.
    std::optional<vt::ScopedDeviceFolders> device;
    loopback::Server host;
    SlotMovieCache::Folders folders;

    struct Opening {
        std::vector<SlotMovieKind> in;
        std::map<SlotMovieKind, std::string> roots;
        std::vector<int> progress;
        std::vector<SlotMovieKind> failed;
    };

    void SetUp() override {
        // The scoped folders come first, because the settings copied next and Folders::current()
        // below have to describe the scratch device.
        device.emplace(scratch.path());
        auto s = vp::Settings::current();
        // The loader is given https addresses, so the settings must name the loopback server's own
        // CA file before a loader is made.
        s.caFile = loopback::Server::caFile().string();
        vp::Settings::set(s);
        folders = SlotMovieCache::Folders::current();
        fs::create_directories(folders.cache);
        ASSERT_TRUE(host.start());
        host.serveFolder("", scratch / "host");
        // The root id is the file's stem, so "v1/slotfruit/sounds.vsm" is hosted as a movie whose
        // root is "sounds".
        for (auto* p : {kAssets, kSounds, kBg}) put(scratch / "host" / p, movieBytes(fs::path(p).stem().string()));
    }

    fs::path cached(const std::string& rel) const { return folders.cache / rel; }

    // Opens the slot with the three paths and waits until each is in or has failed.
    Opening open(const std::vector<std::string>& paths, double realSeconds = 5.0) {
        // The callbacks write into o by reference, so it is declared before the loader and
        // outlives it.
        Opening o;
        SlotMovieLoader loader(SlotMovieCache(folders), "https://" + host.host() + "/",
                               {[&](SlotMovieKind k, SlotMovieRoot r) {
                                    o.in.push_back(k);
                                    o.roots[k] = r->data().root;
                                },
                                [&](int p) { o.progress.push_back(p); },
                                [&](SlotMovieKind k, const std::string&) { o.failed.push_back(k); }});
        const SlotMovieKind kinds[] = {SlotMovieKind::Assets, SlotMovieKind::Sounds, SlotMovieKind::Background};
        // The kind follows from the position: a single path is loaded as Assets, a second one as
        // Sounds, a third as Background. More than three paths would run past the array.
        for (std::size_t i = 0; i < paths.size(); ++i) loader.load(kinds[i], paths[i]);
        // Failures count as well as deliveries, so a refused or missing movie ends the wait
        // without using up realSeconds.
        EXPECT_TRUE(vt::pumpUntil(loop, loader.httpClient(),
                                  [&] { return o.in.size() + o.failed.size() == paths.size(); }, realSeconds));
        return o;
    }
};

}  // namespace

TEST_F(SlotMovieLoaderTest, AllCachedLoadsWithoutTheHostAndShowsNoPercentage) {
    for (auto* p : {"slots/slotfruit/assets.vsm", "slots/slotfruit/sounds.vsm", "slots/slotfruit/bg.vsm"})
        put(cached(p), movieBytes("cached"));
    auto o = open({kAssets, kSounds, kBg});
    EXPECT_EQ(o.in.size(), 3u);
    // The host's own copy has the root "sounds", so "cached" shows that the file on disk was used.
    EXPECT_EQ(o.roots[SlotMovieKind::Sounds], "cached");
    EXPECT_TRUE(o.progress.empty());
    EXPECT_EQ(host.requestCount(), 0u);
}

TEST_F(SlotMovieLoaderTest, MissingMoviesAreDownloadedAndWrittenIntoTheCache) {
    put(cached("slots/slotfruit/assets.vsm"), movieBytes("cached"));
    put(cached("slots/slotfruit/bg.vsm"), movieBytes("cached"));
    auto o = open({kAssets, kSounds, kBg});
    ASSERT_EQ(o.in.size(), 3u);
    EXPECT_EQ(o.roots[SlotMovieKind::Sounds], "sounds");
    EXPECT_TRUE(o.progress.empty());  // only the assets download shows a percentage
    EXPECT_EQ(host.requestCount(), 1u);
    EXPECT_EQ(read(cached("slots/slotfruit/sounds.vsm")), movieBytes("sounds"));

    // The next opening needs no download.
    auto again = open({kAssets, kSounds, kBg});
    // Each opening makes a new loader, so the sounds movie can only have been kept on disk. The
    // count is still 1 from the first opening.
    EXPECT_EQ(again.in.size(), 3u);
    EXPECT_EQ(host.requestCount(), 1u);
}

TEST_F(SlotMovieLoaderTest, AssetsDownloadShowsItsPercentageAndZeroWithoutATotal) {
    auto o = open({kAssets});
    ASSERT_FALSE(o.progress.empty());
    EXPECT_EQ(o.progress.back(), 100);

    // Without this the second opening would find the assets in the cache and never ask the host.
    vp::files::removeAll(cached("slots"));
    // Serves the same folder without a content length. With no total there is nothing to divide
    // by, so the reported percentage stays 0.
    host.serveFolder("", scratch / "host", /*contentLength=*/false);
    auto unknown = open({kAssets});
    ASSERT_EQ(unknown.in.size(), 1u);
    for (int p : unknown.progress) EXPECT_EQ(p, 0);
}

TEST_F(SlotMovieLoaderTest, CachePathFollowsTheLeadingFolderRule) {
    put(scratch / "host/assets/fruit.vsm", movieBytes("plain"));
    put(scratch / "host/vassets.vsm", movieBytes("noslash"));
    put(scratch / "host/version2/slotfruit/bg.vsm", movieBytes("republished"));
    put(cached("slots/slotfruit/bg.vsm"), movieBytes("old"));
    // The first two paths keep their names in the cache. The third maps to
    // "slots/slotfruit/bg.vsm", which already exists, so only two of the three movies are
    // requested.
    auto o = open({"assets/fruit.vsm", "vassets.vsm", "version2/slotfruit/bg.vsm"});
    ASSERT_EQ(o.in.size(), 3u);
    EXPECT_EQ(read(cached("assets/fruit.vsm")), movieBytes("plain"));
    EXPECT_EQ(read(cached("vassets.vsm")), movieBytes("noslash"));
    EXPECT_EQ(o.roots[SlotMovieKind::Background], "old");  // found under its old file, not fetched again
    EXPECT_EQ(host.requestCount(), 2u);
}

TEST_F(SlotMovieLoaderTest, VersionChangeEmptiesTheCacheSoMoviesAreFetchedAgain) {
    put(cached("slots/slotfruit/assets.vsm"), movieBytes("old"));
    // The package has no offline folder here, so the emptied cache stays empty and the old movie
    // cannot come back.
    SlotMovieCache(folders).copyResourcesFromBundle(true);
    auto o = open({kAssets});
    ASSERT_EQ(o.in.size(), 1u);
    EXPECT_EQ(o.roots[SlotMovieKind::Assets], "assets");
    EXPECT_EQ(host.requestCount(), 1u);
}

TEST_F(SlotMovieLoaderTest, SeededCacheOpensWithoutADownload) {
    // The seed goes into the package, not the cache; it is copyResourcesFromBundle that makes it
    // available to the loader.
    for (auto* p : {"slotfruit/assets.vsm", "slotfruit/sounds.vsm", "slotfruit/bg.vsm"})
        put(folders.package / "offline/slots" / p, movieBytes("seed"));
    SlotMovieCache(folders).copyResourcesFromBundle(true);
    auto o = open({kAssets, kSounds, kBg});
    EXPECT_EQ(o.in.size(), 3u);
    EXPECT_EQ(o.roots[SlotMovieKind::Assets], "seed");
    EXPECT_EQ(host.requestCount(), 0u);
}

TEST_F(SlotMovieLoaderTest, HostilePathIsLoadedIntoMemoryButNeverWritten) {
    // curl removes the dot segments, so the host is asked for "/evil.vsm".
    put(scratch / "host/evil.vsm", movieBytes("evil"));
    const auto before = vp::files::exists(scratch / "evil.vsm");
    auto o = open({"v1/../../evil.vsm"});
    ASSERT_EQ(o.in.size(), 1u);
    EXPECT_EQ(o.roots[SlotMovieKind::Assets], "evil");
    EXPECT_FALSE(before);
    // With the first folder replaced, the path would be "slots/../../evil.vsm", which climbs to
    // the folder above the cache. That place, the scratch root and the cache itself are all
    // checked.
    EXPECT_FALSE(vp::files::exists(scratch / "evil.vsm"));
    EXPECT_FALSE(vp::files::exists(folders.cache.parent_path() / "evil.vsm"));
    EXPECT_FALSE(vp::files::exists(cached("evil.vsm")));
}

TEST_F(SlotMovieLoaderTest, CorruptCacheFileIsDeletedAndDownloadedAgain) {
    const std::string whole = movieBytes("cut");
    // Half of the bytes leave a file that exists but cannot be read as a movie, so finding the
    // file is not enough for a cache hit.
    put(cached("slots/slotfruit/assets.vsm"), whole.substr(0, whole.size() / 2));
    auto o = open({kAssets});
    ASSERT_EQ(o.in.size(), 1u);
    EXPECT_EQ(o.roots[SlotMovieKind::Assets], "assets");
    EXPECT_EQ(read(cached("slots/slotfruit/assets.vsm")), movieBytes("assets"));
}

TEST_F(SlotMovieLoaderTest, FailedCacheWriteStillCountsTheMovie) {
    // A name the host serves but whose temporary file the device cannot make (too long a name).
    const std::string longName = "v1/slotfruit/" + std::string(250, 'a') + ".vsm";
    // The name has 250 + 4 = 254 characters, just inside the usual limit of 255, so the host's
    // file can be created while a longer temporary name cannot.
    put(scratch / "host" / longName, movieBytes("long"));
    auto o = open({longName, kSounds});
    // The movie is delivered from memory although it could not be stored, and the second movie is
    // not held up by it.
    EXPECT_EQ(o.in.size(), 2u);
    EXPECT_EQ(host.requestCount(), 2u);
    EXPECT_FALSE(vp::files::exists(cached("slots/slotfruit/" + std::string(250, 'a') + ".vsm")));
}

TEST_F(SlotMovieLoaderTest, AFileWhereAFolderOfTheCacheBelongsGivesWay) {
    // Puts a plain file where the slot's folder has to be. It must be removed before assets.vsm
    // can be written below it.
    put(cached("slots/slotfruit"), "the movie of the path \"v1/slotfruit\"");
    auto o = open({kAssets});
    ASSERT_EQ(o.in.size(), 1u);
    EXPECT_EQ(read(cached("slots/slotfruit/assets.vsm")), movieBytes("assets")) << "written into its folder";
}

TEST_F(SlotMovieLoaderTest, AbandonedOpeningCompletesIntoNothing) {
    put(cached("slots/slotfruit/sounds.vsm"), movieBytes("cached"));
    std::vector<SlotMovieKind> in;
    vp::HttpClient other;  // pumps real time while the abandoned loads would have run
    {
        // The list is declared outside the scope, so it can still be inspected after the loader is
        // gone.
        SlotMovieLoader loader(SlotMovieCache(folders), "https://" + host.host() + "/",
                               {[&](SlotMovieKind k, SlotMovieRoot) { in.push_back(k); }, {}, {}});
        loader.load(SlotMovieKind::Assets, kAssets);
        // One movie needs a download and the other is cached, so both ways of completing are
        // abandoned. The list has to stay empty for the cached one too, which means load() does
        // not deliver before it returns.
        loader.load(SlotMovieKind::Sounds, kSounds);
    }
    // The condition is never true, so the full 0.3 seconds pass and give a late completion time to
    // show itself.
    vt::pumpUntil(loop, other, [] { return false; }, 0.3);
    EXPECT_TRUE(in.empty());
    EXPECT_FALSE(vp::files::exists(cached("slots/slotfruit/assets.vsm")));
}

TEST_F(SlotMovieLoaderTest, AFailedDownloadIsReported) {
    auto o = open({kAssets, "v1/slotfruit/missing.vsm"});
    EXPECT_EQ(o.in, std::vector<SlotMovieKind>{SlotMovieKind::Assets});
    // The second path is loaded as Sounds, so the failure is reported under that kind while the
    // assets still arrive.
    EXPECT_EQ(o.failed, std::vector<SlotMovieKind>{SlotMovieKind::Sounds});
    EXPECT_FALSE(vp::files::exists(cached("slots/slotfruit/missing.vsm")));
}

TEST_F(SlotMovieLoaderTest, PathsNamingAFolderOfTheCacheAreRefusedAndTheCachesStay) {
    const fs::path picture = cached("cached_images/0123456789abcdef0123456789abcdef.png");
    // After mapping, "" is the cache itself, "v1/" is the slots folder and "v7/slotfruit/" is one
    // slot's folder. Writing a movie to such a path would mean replacing a whole folder. The
    // picture and "slots.partial" paths lie outside the movies' own folder.
    for (const char* path : {"", "slots", "v1/", "cached_images", "cached_images/0123456789abcdef0123456789abcdef.png",
                             "slots.partial/x.vsm", "v1/slotfruit", "v7/slotfruit/"}) {
        // Both files are written again in each round, so damage done by one path is reported for
        // that path alone.
        put(cached("slots/slotfruit/sounds.vsm"), movieBytes("kept"));
        put(picture, "a picture");
        auto o = open({path});
        EXPECT_EQ(o.failed, std::vector<SlotMovieKind>{SlotMovieKind::Assets}) << '"' << path << '"';
        EXPECT_TRUE(o.in.empty()) << path;
        EXPECT_EQ(read(cached("slots/slotfruit/sounds.vsm")), movieBytes("kept")) << path;
        EXPECT_EQ(read(picture), "a picture") << path;
        EXPECT_TRUE(fs::is_directory(cached("slots"))) << path;
    }
    // The count covers all the openings of the loop: these paths are refused before a request is
    // sent.
    EXPECT_EQ(host.requestCount(), 0u);
}
