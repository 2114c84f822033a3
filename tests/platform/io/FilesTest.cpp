/*
 * Runs the file helpers against a real disk and the digest functions against known results. Paths
 * from outside pass through safeJoin, which yields an empty result on refusal; writes and copies
 * report success as a bool and can fill an error text. Asynchronous writes deliver their result
 * through the loop, so a test has to pump it before looking. The disk tests work under a
 * ScratchFolder, and the device folder test redirects the cache and storage folders there as well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/core/Scheduler.h"
#include "platform/io/Digest.h"
#include "platform/io/Files.h"
#include "support/ScratchFolder.h"

using namespace vp;
namespace fs = std::filesystem;

// A path is taken whole or refused whole; nothing is cleaned up or shortened on the way.
TEST(SafeJoin, RefusesHostilePathsAndKeepsGoodOnes) {
    const fs::path root = "/var/cache/velmar-slots";
    // Covers empty and absolute paths, backslashes, "." and ".." as pieces, empty pieces from
    // doubled or trailing slashes, and characters such as space, percent, colon, tilde and
    // non-ASCII bytes. "slots/%2e%2e/x" is refused because a later decoding step would turn it
    // into "slots/../x".
    const char* refused[] = {
        "", "/etc/passwd", "\\windows", "..", "../x", "slots/../../x", "slots/./a", ".",
        "slots//a", "slots/a/", "a\\b", "a b", "caf\xc3\xa9", "slots/%2e%2e/x", "a:b", "~/x",
    };
    for (const char* p : refused) EXPECT_FALSE(files::safeJoin(root, p)) << p;
    // The explicit length keeps the NUL byte in the view; from a plain C string the check would
    // see just "a".
    EXPECT_FALSE(files::safeJoin(root, std::string_view("a\0b", 3)));
    EXPECT_FALSE(files::safeJoin(root, std::string(1025, 'a')));
    // Far shorter than the string before it, yet refused: a single name of 256 bytes is one more
    // than common file systems accept.
    EXPECT_FALSE(files::safeJoin(root, std::string(256, 'a')));

    EXPECT_EQ(*files::safeJoin(root, "slots/slotfruit/assets.vsm"), root / "slots/slotfruit/assets.vsm");
    // Dots matter when they are the whole piece. "...x" and "a..b" are ordinary names and must
    // pass.
    EXPECT_EQ(*files::safeJoin(root, "...x/a..b"), root / "...x/a..b");
    EXPECT_EQ(*files::safeJoin(root, "cached_images/0cc175b9c0f1b6a831c399e269772661.png"),
              root / "cached_images/0cc175b9c0f1b6a831c399e269772661.png");
}

TEST(Files, AtomicWriteReplacesAndCreatesParents) {
    vt::ScratchFolder dir("files");
    const fs::path target = dir / "a/b/c.bin";
    // Length 3 keeps the embedded NUL, so a write or read that stopped at it would return one byte
    // instead of three.
    std::string bytes("x\0y", 3);
    ASSERT_TRUE(files::writeFileAtomic(target, bytes));
    EXPECT_EQ(*files::readFile(target), bytes);
    ASSERT_TRUE(files::writeFileAtomic(target, "newer"));
    EXPECT_EQ(*files::readFile(target), "newer");
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    // A temporary file left beside the target would raise the count to 2.
    for ([[maybe_unused]] auto& e : fs::directory_iterator(target.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);

    // A parent that is a file: failure with a text, old data kept elsewhere.
    std::string error;
    // The target is a regular file, so no folder can be made in its place, whatever rights the
    // test runs with.
    EXPECT_FALSE(files::writeFileAtomic(target / "under-a-file", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*files::readFile(target), "newer");
}

TEST(Files, AsyncWriteReportsLaterOnTheLoop) {
    ManualLoop loop;
    vt::ScratchFolder dir("files");
    int closed = 0, failed = 0;
    std::string failure;
    (void)files::writeFileAsync(dir / "slots/x/y.vsm", "movie", [&](bool ok, const std::string& e) {
        if (ok) ++closed;
        else ++failed, failure = e;
    });
    (void)files::writeFileAsync(dir / "slots/x/y.vsm/z", "bad", [&](bool ok, const std::string& e) {
        if (ok) ++closed;
        else ++failed, failure = e;
    });
    EXPECT_EQ(closed + failed, 0) << "never reported inside the call";
    loop.pump();
    EXPECT_EQ(closed, 1);
    // This is the second write: its parent y.vsm is the regular file that the first write made.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(*files::readFile(dir / "slots/x/y.vsm"), "movie");

    // A listener that went away hears nothing.
    auto handle = files::writeFileAsync(dir / "w", "1", [&](bool, const std::string&) { ++closed; });
    // Cancelled before the loop is pumped, so the pending report is dropped and `closed` keeps the
    // 1 from above.
    handle.cancel();
    loop.pump();
    EXPECT_EQ(closed, 1);
}

TEST(Files, FolderCopyDeleteAndPrivateMode) {
    vt::ScratchFolder dir("files");
    ASSERT_TRUE(files::writeFileAtomic(dir / "offline/slots/a/1.vsm", "one"));
    ASSERT_TRUE(files::writeFileAtomic(dir / "offline/slots/2.vsm", "two"));
    ASSERT_TRUE(files::writeFileAtomic(dir / "cache/slots/2.vsm", "old"));
    ASSERT_TRUE(files::writeFileAtomic(dir / "cache/slots/keep.vsm", "keep"));
    // The copy merges into the existing folder: a/1.vsm is added, 2.vsm changes from "old" to
    // "two", and keep.vsm, absent from the source, survives.
    ASSERT_TRUE(files::copyFolder(dir / "offline/slots", dir / "cache/slots"));
    EXPECT_EQ(*files::readFile(dir / "cache/slots/a/1.vsm"), "one");
    EXPECT_EQ(*files::readFile(dir / "cache/slots/2.vsm"), "two");
    EXPECT_EQ(*files::readFile(dir / "cache/slots/keep.vsm"), "keep");
    std::string error;
    EXPECT_FALSE(files::copyFolder(dir / "missing", dir / "cache/x", &error));
    EXPECT_FALSE(error.empty());

    EXPECT_TRUE(files::removeAll(dir / "cache/slots"));
    EXPECT_FALSE(files::exists(dir / "cache/slots"));
    EXPECT_TRUE(files::isFolder(dir / "cache"));
    EXPECT_TRUE(files::removeAll(dir / "cache/slots")) << "absent is fine";

    // A cache entry is deleted only when it is no folder.
    ASSERT_TRUE(files::writeFileAtomic(dir / "cache/slots/a/1.vsm", "one"));
    EXPECT_FALSE(files::isRegularFile(dir / "cache/slots/a"));
    // Removing a single file must never take a folder with it; the next line shows that the
    // content is still there.
    EXPECT_FALSE(files::removeFile(dir / "cache/slots/a"));
    EXPECT_TRUE(files::isRegularFile(dir / "cache/slots/a/1.vsm"));
    EXPECT_TRUE(files::removeFile(dir / "cache/slots/a/1.vsm"));
    EXPECT_FALSE(files::exists(dir / "cache/slots/a/1.vsm"));
    EXPECT_TRUE(files::removeFile(dir / "cache/slots/a/1.vsm")) << "absent is fine";

    ASSERT_TRUE(files::writeFileAtomic(dir / "private", "id", nullptr, {.privateFile = true}));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "private").c_str(), &st), 0);
    // 0077 selects the group and other permission bits, and none may be set. The owner's bits are
    // left open here.
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST(Files, DeviceFoldersFollowSettings) {
    vt::ScratchFolder dir("files");
    vt::ScopedDeviceFolders folders(dir.path());
    EXPECT_EQ(files::cacheDir(), dir / "cache");
    EXPECT_EQ(files::storageDir(), dir / "storage");
    // An empty relative path means the folder itself here, whereas safeJoin refuses one.
    EXPECT_EQ(files::resolve(files::cacheDir(), ""), dir / "cache");
    EXPECT_EQ(files::resolve(files::cacheDir(), "slots/a.vsm"), dir / "cache/slots/a.vsm");
}

TEST(Digest, KnownVectors) {
    EXPECT_EQ(digest::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(digest::md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(digest::md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(digest::md5Hex("caf\xc3\xa9"), "07117fe4a1ebd544965dc19573183da2");
    // The third text is 56 bytes long, which leaves no room for SHA-1's padding and length in its
    // 64-byte block and forces a second one. The million-byte input runs through many blocks, and
    // the last input needs its explicit length because it starts with a NUL.
    const std::pair<std::string, const char*> sha1[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {std::string("\x00\xff\x80", 3), "e4bc8a01806054986edd720593bc12f760eca5b9"}};
    for (const auto& [bytes, expected] : sha1) {
        auto s = digest::sha1(bytes);
        EXPECT_EQ(digest::hex(s.data(), s.size()), expected) << bytes.size() << " bytes";
    }
}
