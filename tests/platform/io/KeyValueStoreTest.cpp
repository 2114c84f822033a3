/*
 * Checks a store that keeps named JSON values in memory and writes them to one file per store on
 * flush. Opening a name that is already open returns the same object, so tests that want to read
 * from disk first let their pointer go out of scope. A file that does not hold a JSON object is
 * set aside and described by damage(), and the store starts empty but usable. Store names are
 * escaped into file names, so no name can lead out of the folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/Files.h"
#include "platform/io/KeyValueStore.h"
#include "support/ScratchFolder.h"

using namespace vp;
namespace fs = std::filesystem;

namespace {
// Keeps the test's stores in its scratch folder instead of the default one under the storage
// folder.
StoreOptions in(const vt::ScratchFolder& dir) { return {.folder = dir.path()}; }
}  // namespace

TEST(KeyValueStore, SetFlushAndReopen) {
    vt::ScratchFolder dir("store");
    {
        // The enclosing block drops this pointer before the reopen below, so that the values there
        // can come from the file and not from the live object.
        auto s = KeyValueStore::open("friendsGifts", in(dir));
        EXPECT_FALSE(s->holdsAnyData());
        EXPECT_FALSE(s->has("friends"));
        // The number needs more than 32 bits, so the round trip also checks that wide integers
        // survive.
        s->set("friends", Json::array({{{"uid", "7"}, {"gifts", {1700000000000LL}}}}));
        s->set("none", nullptr);
        EXPECT_TRUE(s->has("none")) << "a null value is present";
        EXPECT_EQ(KeyValueStore::open("friendsGifts", in(dir)), s) << "one object per open store";
        ASSERT_TRUE(s->flush());
    }
    auto again = KeyValueStore::open("friendsGifts", in(dir));
    ASSERT_TRUE(again->get("friends"));
    EXPECT_EQ((*again->get("friends"))[0]["gifts"][0], 1700000000000LL);
    again->clear();
    EXPECT_FALSE(again->holdsAnyData());
    // Flushing a cleared store removes its file instead of writing an empty object.
    ASSERT_TRUE(again->flush());
    EXPECT_FALSE(files::exists(again->file()));
}

TEST(KeyValueStore, NamesWithSlashesStayInTheFolder) {
    vt::ScratchFolder dir("store");
    for (const char* name : {"v1.0003/rated", "../../escape", "/abs", "..", "a%2Fb", "caf\xc3\xa9"}) {
        auto s = KeyValueStore::open(name, in(dir));
        EXPECT_EQ(s->file().parent_path(), dir.path()) << name;
        s->set("value", true);
        ASSERT_TRUE(s->flush()) << name;
    }
    // Dots and slashes are replaced by a percent sign and their hex code: "." becomes %2E and "/"
    // becomes %2F.
    EXPECT_EQ(KeyValueStore::fileNameFor("v1.0003/rated"), "v1%2E0003%2Frated.json");
    // The percent sign must be escaped as well, or both names would end up as "a%2Fb.json" and
    // share one file.
    EXPECT_NE(KeyValueStore::fileNameFor("a/b"), KeyValueStore::fileNameFor("a%2Fb"));
    int files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++files;
    // Six names give six files: no two collide, and no temporary file stays behind.
    EXPECT_EQ(files, 6);
}

TEST(KeyValueStore, CrashMidWriteKeepsTheOldValue) {
    vt::ScratchFolder dir("store");
    fs::path file;
    {
        auto s = KeyValueStore::open("currentVersion", in(dir));
        s->set("currentVersion", "v1.0002");
        ASSERT_TRUE(s->flush());
        file = s->file();
    }
    // What a crash during the next flush leaves: a temporary file cut short beside it.
    {
        std::FILE* f = std::fopen((file.string() + ".tmp-999-1").c_str(), "wb");
        std::fputs("{\"currentVersion\":\"v1.00", f);
        std::fclose(f);
    }
    auto s = KeyValueStore::open("currentVersion", in(dir));
    // The half-written neighbour is neither read nor taken for damage; the last complete flush
    // counts.
    EXPECT_EQ(*s->get("currentVersion"), "v1.0002");
    s->set("currentVersion", "v1.0003");
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(*files::readFile(file), R"({"currentVersion":"v1.0003"})");
}

TEST(KeyValueStore, DamagedFileIsKeptAsideAndNeverOverwritten) {
    vt::ScratchFolder dir("store");
    // Trailing text, a cut-off object, valid JSON that is not an object (an array and null), bytes
    // that are not UTF-8, and an empty file. Each has to count as damage, the empty one included.
    const char* contents[] = {"{\"a\":1}x", "{\"a\":", "[1,2]", "\xff\xfe garbage", "null", ""};
    int i = 0;
    for (const char* c : contents) {
        const std::string name = "corrupt" + std::to_string(i++);
        ASSERT_TRUE(files::writeFileAtomic(dir / KeyValueStore::fileNameFor(name), c));
        auto s = KeyValueStore::open(name, in(dir));
        EXPECT_FALSE(s->holdsAnyData()) << c;
        ASSERT_TRUE(s->damage()) << c;
        EXPECT_EQ(s->damage()->text, std::optional<std::string>(c));
        EXPECT_EQ(s->damage()->keptAs.parent_path(), dir.path());
        s->set("ok", 1);
        EXPECT_TRUE(s->flush());
        // Checked after the flush, because that write goes to the store's usual name and must
        // leave the set-aside copy alone.
        EXPECT_EQ(files::readFile(s->damage()->keptAs), std::optional<std::string>(c)) << "kept as it was";
        EXPECT_EQ(*files::readFile(s->file()), R"({"ok":1})");
    }

    // A store that cannot be read at all: a folder in its place, or a file without read permission.
    ASSERT_TRUE(files::createFolders(dir / KeyValueStore::fileNameFor("folder") / "x"));
    std::vector<std::string> unreadable{"folder"};
    if (::geteuid() != 0) {  // the superuser reads anything
        ASSERT_TRUE(files::writeFileAtomic(dir / KeyValueStore::fileNameFor("locked"), R"({"UID":"A"})"));
        ::chmod((dir / KeyValueStore::fileNameFor("locked")).c_str(), 0);
        unreadable.push_back("locked");
    }
    for (const auto& name : unreadable) {
        auto s = KeyValueStore::open(name, in(dir));
        ASSERT_TRUE(s->damage()) << name;
        // There is no text to report as the content could not be read, yet the entry is still
        // kept: on POSIX a rename needs rights on the folder, not on the file.
        EXPECT_FALSE(s->damage()->text) << name;
        EXPECT_TRUE(files::exists(s->damage()->keptAs)) << name;
        s->set("ok", 1);
        EXPECT_TRUE(s->flush()) << name;
    }
    EXPECT_FALSE(KeyValueStore::open("fresh", in(dir))->damage()) << "a missing file is no damage";
}

TEST(KeyValueStore, PrivateStoreFileIsOwnerOnly) {
    vt::ScratchFolder dir("store");
    auto s = KeyValueStore::open("GUEST", {.folder = dir.path(), .privateFile = true});
    s->set("UID", "abc");
    ASSERT_TRUE(s->flush());
    struct stat st {};
    ASSERT_EQ(::stat(s->file().c_str(), &st), 0);
    // Compares all nine permission bits, so the owner must have read and write and nobody else
    // anything.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(KeyValueStore, DefaultFolderIsInStorage) {
    vt::ScratchFolder dir("store");
    // Has to come before open, which is called without a folder and so falls back to the
    // configured storage folder.
    vt::ScopedDeviceFolders folders(dir.path());
    auto s = KeyValueStore::open("pauseDate");
    EXPECT_EQ(s->file(), dir / "storage/stores/pauseDate.json");
    s->set("startTime", 1);
    EXPECT_TRUE(s->flush());
}
