/*
 * Exercises movies as live display objects: finding clips by exported name, making fresh
 * instances, playing sounds from clip frames, loading from bytes, files and HTTPS, and making
 * clips by symbol name from a library. The movies are written to bytes and loaded again, so the
 * parser is part of the path. Frames advance when a test drives the manual loop, and loads report
 * through callbacks run from it, so a test has to pump before it reads a result. Sound is judged
 * by the engine's trace, which is shared and therefore cleared before each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>

#include "loopback/LoopbackServer.h"
#include "MovieFixture.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/movie/MovieLeaves.h"
#include "platform/movie/MovieLoader.h"

using namespace vp;
using Kind = SoundTraceEntry::Kind;

namespace {

// The small movie plus "outer_mc", a clip whose named child "inner" is the 4-frame beep clip.
std::vector<std::uint8_t> movieBytes() {
    auto m = vptest::smallMovie();
    auto outer = vptest::sym("outer", movie::Symbol::Kind::Clip);
    outer.clip.frames.resize(2);
    // The same instance id stands on both frames, so outer keeps one and the same child when it
    // moves between them.
    for (auto& f : outer.clip.frames) f.children = {vptest::place(1, "beepClip", "inner")};
    outer.clip.names = {{"inner", 1}};
    m.symbols["outer"] = outer;
    auto& root = m.symbols["root"].clip;
    // Ids 1 and 2 are taken by box_mc and beep_mc; the name table below has to carry the same 3.
    root.frames[0].children.push_back(vptest::place(3, "outer", "outer_mc"));
    root.names["outer_mc"] = 3;
    return movie::writeMovie(m);
}

MoviePtr load() {
    auto r = MovieLoader::fromBytes(movieBytes(), "test");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failure the caller goes on with whatever movie the result
    // holds.
    EXPECT_TRUE(r.ok()) << r.error;
    return r.movie;
}

// Reduces the trace, from entry `from` onwards, to its kinds, so that a test can compare a whole
// sequence at once.
std::vector<Kind> kinds(std::size_t from = 0) {
    std::vector<Kind> out;
    const auto& t = SoundEngine::instance()->trace();
    for (std::size_t i = from; i < t.size(); ++i) out.push_back(t[i].kind);
    return out;
}

struct MovieTest : ::testing::Test {
    ManualLoop loop;
    void SetUp() override { SoundEngine::instance()->clearTrace(); }
};

}  // namespace

TEST_F(MovieTest, NameTableFindsTheSameClipAfterAViewTookItAway) {
    auto movie = load();
    auto box = movie->namedClip("box_mc");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->totalFrames(), 3);
    // Leaves the clip playing on frame 2, so that the rewind by the later lookup is visible: frame
    // 1 and stopped.
    box->gotoAndPlay(2);
    auto view = std::make_shared<Sprite>();
    view->addChild(box);  // a view borrows the clip
    // Joining the view took the clip out of the root's children, so a search through the children
    // fails where the name table still finds it.
    EXPECT_EQ(movie->root()->getChildByName("box_mc"), nullptr);
    auto again = movie->namedClip("box_mc");
    EXPECT_EQ(again, box);
    EXPECT_EQ(again->currentFrame(), 1);
    EXPECT_FALSE(again->isPlaying());
    EXPECT_EQ(again->parent(), view.get());  // a lookup does not take it back

    // Nested tables; a lookup rewinds the clip asked for, not its children.
    auto outer = movie->namedClip("outer_mc");
    // The dotted path goes through two tables: outer_mc in the root's, then inner in that clip's
    // own.
    auto inner = movie->namedClip("outer_mc.inner");
    ASSERT_TRUE(outer && inner);
    // With inner on 3 and outer on 2, looking up outer brings back only outer to 1; inner stays on
    // 3.
    inner->gotoAndStop(3);
    outer->gotoAndPlay(2);
    EXPECT_EQ(movie->namedClip("outer_mc"), outer);
    EXPECT_EQ(outer->currentFrame(), 1);
    EXPECT_EQ(inner->currentFrame(), 3);
    // The nested table also keeps its clip after a view has taken it out of outer.
    view->addChild(inner);
    EXPECT_EQ(movie->namedClip("outer_mc.inner"), inner);
    EXPECT_EQ(movie->named("ghost_mc"), nullptr);
    EXPECT_EQ(movie->named("outer_mc.ghost"), nullptr);
}

TEST_F(MovieTest, SymbolsMakeFreshInstancesAndPreparationRewinds) {
    auto movie = load();
    auto a = movie->instantiateClip("box"), b = movie->instantiateClip("box");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Moving one instance to frame 3 leaves the other on 1: they share the symbol but neither
    // playhead nor children.
    a->gotoAndStop(3);
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_NE(a->getChildByName("tfLabel"), b->getChildByName("tfLabel"));
    EXPECT_TRUE(a->named("picture"));
    EXPECT_EQ(movie->instantiateClip("square"), nullptr);  // a shape is not a clip
    EXPECT_TRUE(movie->instantiate("square"));

    auto outer = movie->namedClip("outer_mc");
    auto inner = movie->namedClip("outer_mc.inner");
    outer->gotoAndPlay(2);
    inner->gotoAndPlay(3);
    // Preparing for Sounds rewinds outer, from 2 to 1, but leaves its child on 3. Preparing for
    // Assets, below, reaches the nested clip as well and stops it.
    movie->prepare(MovieRole::Sounds);
    EXPECT_EQ(outer->currentFrame(), 1);
    EXPECT_EQ(inner->currentFrame(), 3);
    movie->prepare(MovieRole::Assets);
    EXPECT_EQ(inner->currentFrame(), 1);
    EXPECT_FALSE(inner->isPlaying());
}

TEST_F(MovieTest, SoundClipFramesStartStopLoopAndFollowTheVolume) {
    auto movie = load();
    movie->prepare(MovieRole::Sounds);  // nothing else plays
    // This is another instance of the same looping sound clip. Left running, it would add its own
    // starts and stops to the trace that the test compares.
    movie->namedClip("outer_mc.inner")->stop();
    auto clip = std::dynamic_pointer_cast<SymbolClip>(movie->namedClip("beep_mc"));
    ASSERT_TRUE(clip);
    auto layer = std::make_shared<Sprite>();
    layer->addChild(clip);
    // A reference to the engine's own trace, so it shows later entries and the clearing below
    // without being fetched again.
    const auto& trace = SoundEngine::instance()->trace();

    clip->gotoAndStop(2);  // played once
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::Start});
    EXPECT_EQ(trace[0].sound, "beep");
    clip->gotoAndStop(1);  // a rewind ends it
    // Going to frame 1 by command ends the sound; arriving there by playing, as below, does not.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Start, Kind::Stop}));

    SoundEngine::instance()->clearTrace();
    clip->setVolume(0.5);
    clip->gotoAndPlay(2);  // looping: frames 2, 3, 4, 1, then 2 starts it again
    EXPECT_DOUBLE_EQ(trace.back().volume, 0.5);
    clip->setVolume(0.3);  // applies at once to the playing sound
    EXPECT_EQ(trace.back().kind, Kind::Volume);
    EXPECT_DOUBLE_EQ(trace.back().volume, 0.3);
    // Three frames from 2 pass 3 and 4 and wrap to 1.
    loop.frames(3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Start, Kind::Volume}));  // the wrap through 1 keeps it
    loop.frames(1);
    // The fourth frame enters 2 again: the sound still playing is stopped before the new one
    // starts, so the clip does not overlap itself. The new start uses the last volume set, 0.3.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Start, Kind::Volume, Kind::Stop, Kind::Start}));
    EXPECT_DOUBLE_EQ(trace.back().volume, 0.3);

    layer->removeChild(clip);  // removal from the sound layer stops it
    EXPECT_EQ(kinds().back(), Kind::Stop);
    EXPECT_FALSE(clip->soundPlaying());
}

TEST_F(MovieTest, LoadsCompleteLaterOnTheLoopAndBadInputsAreErrors) {
    MovieLoader loader;
    // An empty optional means the callback never ran, which is different from a run that reported
    // a failure.
    std::optional<MovieLoadResult> good, bad, missing, noHttp, cancelled;
    loader.loadBytes(movieBytes(), "good", [&](const MovieLoadResult& r) { good = r; });
    auto junk = movieBytes();
    junk.resize(junk.size() / 2);
    loader.loadBytes(junk, "half", [&](const MovieLoadResult& r) { bad = r; });
    loader.loadFile("/nonexistent/movie.vsm", [&](const MovieLoadResult& r) { missing = r; });
    // The loader was made without an HTTP client, so a URL load can only end in an error.
    loader.loadUrl("https://127.0.0.1:1/x.vsm", [&](const MovieLoadResult& r) { noHttp = r; });
    auto id = loader.loadBytes(movieBytes(), "cancelled", [&](const MovieLoadResult& r) { cancelled = r; });
    loader.cancel(id);
    EXPECT_FALSE(good.has_value());  // never inside the call
    // One pump completes the loads from bytes and the refused URL; the file load needs frames of
    // its own.
    loop.pump();
    ASSERT_TRUE(good && bad && noHttp);
    // A file is read off the loop's thread: it reports in the first frame after.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!missing && std::chrono::steady_clock::now() < until) loop.frames(1);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(good->ok());
    EXPECT_EQ(good->bytes, movieBytes());
    EXPECT_FALSE(bad->ok());
    // The name given with the bytes turns up in the error, which tells the reader which load
    // failed.
    EXPECT_NE(bad->error.find("half"), std::string::npos);
    EXPECT_FALSE(missing->ok());
    EXPECT_FALSE(noHttp->ok());
    EXPECT_FALSE(cancelled.has_value());

    // A loader that goes away never reports, nor does a cancelled file read; a
    // file read reports once and is then gone.
    vt::ScratchFolder folder("movie-load");
    const auto file = folder / "m.vsm";
    {
        std::ofstream out(file, std::ios::binary);
        auto b = movieBytes();
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    bool late = false;
    int read = 0;
    {
        // The loader is destroyed at the end of this block with both loads still pending. Their
        // callbacks would set `late` if they ran afterwards.
        MovieLoader gone;
        gone.loadBytes(movieBytes(), "gone", [&](const MovieLoadResult&) { late = true; });
        gone.loadFile(file, [&](const MovieLoadResult&) { late = true; });
    }
    auto cancelledRead = loader.loadFile(file, [&](const MovieLoadResult&) { late = true; });
    loader.cancel(cancelledRead);
    // Two reads of one loader complete in frames of their own.
    int frame = 0, firstAt = -1, secondAt = -1;
    // Adds 1 for a successful load and notes the frame it arrived in; a second report would push
    // the total past 2.
    auto readId = loader.loadFile(file, [&](const MovieLoadResult& r) { read += r.ok(), firstAt = frame; });
    auto secondId = loader.loadFile(file, [&](const MovieLoadResult& r) { read += r.ok(), secondAt = frame; });
    // Counted while both reads are pending, so the count has to be lower once they are finished.
    const std::size_t tasks = vp::Scheduler::instance().frameTaskCount();
    // Ends when neither load is active, or at the deadline set earlier, which the wait for the
    // first file has already used part of.
    while ((loader.active(readId) || loader.active(secondId)) && std::chrono::steady_clock::now() < until) {
        ++frame;
        loop.frames(1);
    }
    // Gives a cancelled or repeated report two more frames in which to show itself.
    loop.frames(2);
    EXPECT_EQ(read, 2);
    EXPECT_NE(firstAt, secondAt);
    EXPECT_FALSE(late);
    EXPECT_LT(vp::Scheduler::instance().frameTaskCount(), tasks);  // the read's frame task ended with it
}

// A file load hands over the pixels of every bitmap its root shows once built, so
// building the root decodes nothing on the loop; a bitmap that only a later frame
// shows is still decoded when that frame comes.
TEST_F(MovieTest, AFileLoadDecodesTheRootsPicturesOffTheLoop) {
    auto m = vptest::smallMovie();
    auto late = vptest::sym("late", movie::Symbol::Kind::Bitmap);
    late.bitmap.file = "bitmaps/late.png";
    m.files[late.bitmap.file] = vptest::tinyPng(8, 8);
    m.symbols["late"] = late;
    // Placed on frames[1], that is frame 2, so the first frame does not need it. Its 8 by 8 size
    // tells its pixels apart from those of the 4 by 3 picture.
    m.symbols["box"].clip.frames[1].children.push_back(vptest::place(5, "late", "lateShown"));
    vt::ScratchFolder folder("movie-pixels");
    const auto file = folder / "m.vsm";
    {
        auto b = movie::writeMovie(m);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the load opens it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    // The byte count is not tied to one movie, so the checks compare with the value from before
    // the load.
    const std::size_t before = movie::decodedBitmapBytes();
    MovieLoader loader;
    MoviePtr movie;
    loader.loadFile(file, [&](const MovieLoadResult& r) { movie = r.movie; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!movie && std::chrono::steady_clock::now() < until) loop.frames(1);
    ASSERT_TRUE(movie);
    // 4 by 3 pixels at 4 bytes each: 48.
    const std::size_t picBytes = 4 * 3 * 4;
    EXPECT_EQ(movie::decodedBitmapBytes() - before, picBytes);

    auto box = movie->namedClip("box_mc");
    ASSERT_TRUE(box);
    EXPECT_EQ(movie::decodedBitmapBytes() - before, picBytes) << "the root was built from the pixels handed over";
    auto picture = std::dynamic_pointer_cast<Bitmap>(box->getChildByName("picture"));
    ASSERT_TRUE(picture && picture->bitmapData());
    EXPECT_EQ(picture->bitmapData()->width(), 4);
    // Loads the same movie directly from bytes and compares pixels, so the picture decoded off the
    // loop has to equal the one decoded the ordinary way. The temporary movie lives until the
    // comparison is done.
    EXPECT_EQ(picture->bitmapData()->image()->pixels, MovieLoader::fromBytes(movie::writeMovie(m), "direct")
                                                          .movie->namedClip("box_mc")
                                                          ->getChild<Bitmap>("picture")
                                                          ->bitmapData()
                                                          ->image()
                                                          ->pixels);
    // Frame 2 shows the late bitmap for the first time and adds 8 * 8 * 4 = 256 bytes, 304 in all.
    box->gotoAndStop(2);
    EXPECT_EQ(movie::decodedBitmapBytes() - before, picBytes + 8 * 8 * 4);
    // The picture, the clip and the movie are let go in turn; after that the decoded pixels must
    // be gone too.
    picture.reset();
    box.reset();
    movie.reset();
    EXPECT_EQ(movie::decodedBitmapBytes(), before);
}

TEST_F(MovieTest, DownloadReportsProgressAndKeepsTheBytes) {
    loopback::Server server;
    ASSERT_TRUE(server.start());
    auto bytes = movieBytes();
    server.answer("/v1/slot/sounds.vsm", loopback::Reply::noLength(std::string(bytes.begin(), bytes.end())));
    // An error status has to end in a failed load, whatever body comes with it.
    server.answer("/v1/slot/broken.vsm", loopback::Reply::html(404, "<html>no</html>"));
    // The client is given the loopback server's own CA file, against which it can verify that
    // server's certificate.
    HttpClient http(HttpClient::Options{loopback::Server::caFile().string()});
    MovieLoader loader(&http);
    std::optional<MovieLoadResult> ok, missing;
    std::uint64_t lastLoaded = 0;
    loader.loadUrl(server.url("/v1/slot/sounds.vsm"), [&](const MovieLoadResult& r) { ok = r; },
                   [&](std::uint64_t loaded, std::uint64_t) { lastLoaded = loaded; });
    loader.loadUrl(server.url("/v1/slot/broken.vsm"), [&](const MovieLoadResult& r) { missing = r; });
    // Taken before the pumping, so that decoding done while the download completes is counted.
    const std::size_t decodedBefore = movie::decodedBitmapBytes();
    ASSERT_TRUE(vt::pumpUntil(loop, http, [&] { return ok && missing; }, 10));
    ASSERT_TRUE(ok->ok()) << ok->error;
    EXPECT_EQ(ok->bytes, bytes);
    EXPECT_EQ(lastLoaded, bytes.size());
    // Its root's pictures came decoded, as a file's do.
    const std::size_t handedOver = movie::decodedBitmapBytes() - decodedBefore;
    EXPECT_EQ(handedOver, 4u * 3u * 4u);
    EXPECT_TRUE(ok->movie->hasNamed("box_mc"));
    // Asking for a name goes through the root, and that adds no decoding to the 48 bytes handed
    // over.
    EXPECT_EQ(movie::decodedBitmapBytes() - decodedBefore, handedOver);
    EXPECT_FALSE(missing->ok());
}

TEST_F(MovieTest, LibraryMakesClassesByNameFirstMovieWins) {
    auto& lib = ClipLibrary::instance();
    // The library is one instance for the whole process, so the test clears it at both ends and
    // neither inherits movies nor leaves any behind.
    lib.clear();
    auto first = load(), second = load();
    lib.add(first);
    lib.add(second);
    auto a = lib.make("box"), b = lib.make("box");
    EXPECT_NE(a, b);
    EXPECT_EQ(a->totalFrames(), 3);
    EXPECT_TRUE(lib.sound("beep"));
    EXPECT_EQ(lib.sound("nothing"), nullptr);
    auto missing = lib.make("mcNothing");  // an empty clip, logged
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->numChildren(), 0);
    // A view class built on a drawn clip.
    struct BoxView : SymbolClip {
        // The symbol is looked up while the object is constructed, so the movie has to be in the
        // library before a BoxView is made.
        BoxView() : SymbolClip(ClipLibrary::instance().symbol("box")) {}
    };
    auto view = std::make_shared<BoxView>();
    EXPECT_TRUE(view->getChildByName("tfLabel"));
    lib.clear();
}
