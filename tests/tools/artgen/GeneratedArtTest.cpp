// Checks every generated movie against the table of what the code expects of the
// art (tests/data/art/expected.json).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/movie/MovieFile.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace vp::movie;

namespace {

// The parent is cut from the text of the path, so VELMAR_TEST_OUTPUT_DIR must not end in a slash:
// the "parent" would then be the same folder, and the paths from expected.json would not be found.
fs::path buildDir() { return fs::path(VELMAR_TEST_OUTPUT_DIR).parent_path(); }

// Reads the table afresh on each call and returns it by value. A missing or broken file makes
// json::parse throw, so a test fails at once and does not pass over an empty table.
json expected() {
    std::ifstream in(fs::path(VELMAR_TEST_DATA_DIR) / "art" / "expected.json");
    return json::parse(in);
}

std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Records failures with EXPECT, since ASSERT cannot be used in a function that returns a value;
// callers must test the pointer themselves. The check for empty bytes tells an unreadable file
// from one that does not parse.
MovieDataPtr load(const fs::path& p) {
    auto bytes = readFile(p);
    EXPECT_FALSE(bytes.empty()) << p;
    auto r = parseMovie(bytes, p.string());
    EXPECT_TRUE(r) << p << ": " << r.error;
    return r.movie;
}

const char* kindText(Symbol::Kind k) { return kindName(k); }

// The symbol placed under `name` by clip `owner`'s name table.
const Symbol* named(const MovieData& m, const Symbol& owner, const std::string& name) {
    auto it = owner.clip.names.find(name);
    if (it == owner.clip.names.end()) return nullptr;
    // The name table gives an instance number, not a symbol, so the frames are searched for the
    // first child placed with that number. A name whose instance is placed in no frame gives null,
    // as an unknown name does.
    for (const auto& f : owner.clip.frames)
        for (const auto& p : f.children)
            if (p.instance == it->second) return m.find(p.symbol);
    return nullptr;
}

// `theme`: the slot whose movie is checked; a child listing it in "notIn" is not expected there.
void check(const MovieData& m, const Symbol& s, const json& want, const std::string& where, const std::string& theme = "") {
    SCOPED_TRACE(where);
    // Each key of the table entry is optional: what the table does not mention is not checked.
    if (want.contains("kind")) {
        EXPECT_EQ(kindText(s.kind), want["kind"].get<std::string>());
    }
    // Other kinds have no frames to look into, so the check ends here. A table entry that asks for
    // children or a frame count of such a symbol is reported as a mismatch.
    if (s.kind != Symbol::Kind::Clip) {
        EXPECT_FALSE(want.contains("children") || want.contains("minFrames")) << "expected a clip";
        return;
    }
    int frames = int(s.clip.frames.size());
    if (want.contains("frames")) {
        EXPECT_EQ(frames, want["frames"].get<int>());
    }
    if (want.contains("minFrames")) {
        EXPECT_GE(frames, want["minFrames"].get<int>());
    }
    // Absent keys become empty lists, so their loops do nothing. They are held in named values
    // because items() refers to its object and does not keep a temporary alive.
    const json labels = want.value("labels", json::array()), stops = want.value("stops", json::array());
    const json events = want.value("events", json::object()), children = want.value("children", json::object());
    for (const auto& l : labels) EXPECT_TRUE(s.clip.labels.count(l.get<std::string>())) << "label " << l;
    for (const auto& f : stops) {
        int n = f.get<int>();
        // The table counts frames from 1 and the vector from 0, so stop 5 is frames[4]. The test
        // of n comes first, so a stop beyond the last frame fails without being read.
        EXPECT_TRUE(n <= frames && s.clip.frames[std::size_t(n - 1)].stop) << "stop at " << n;
    }
    for (const auto& [frame, name] : events.items()) {
        // JSON keys are text, hence the conversion. The frame may hold further events; the named
        // one just has to be among them.
        int n = std::stoi(frame);
        ASSERT_LE(n, frames);
        const auto& ev = s.clip.frames[std::size_t(n - 1)].events;
        EXPECT_NE(std::find(ev.begin(), ev.end(), name.get<std::string>()), ev.end()) << "event " << name << " at " << n;
    }
    // With "sound" at 2, frames[1] must name a sound and frames[0] must not, so a clip resting on
    // its first frame makes no noise.
    if (want.contains("sound")) {
        int n = want["sound"].get<int>();
        ASSERT_LE(n, frames);
        EXPECT_FALSE(s.clip.frames[std::size_t(n - 1)].sound.empty()) << "sound at " << n;
        EXPECT_TRUE(s.clip.frames[0].sound.empty()) << "frame 1 must be silent";
    }
    for (const auto& [name, sub] : children.items()) {
        const json notIn = sub.value("notIn", json::array());
        if (std::find(notIn.begin(), notIn.end(), theme) != notIn.end()) continue;
        const Symbol* c = named(m, s, name);
        EXPECT_NE(c, nullptr) << "missing child " << name;
        // The theme goes down with the recursion, so "notIn" works at any depth, and the trace
        // grows by a dot and the child's name at each level.
        if (c) check(m, *c, sub, where + "." + name, theme);
    }
}

}  // namespace

TEST(GeneratedArt, LibraryHoldsEveryClassAndSound) {
    // Copied out, because expected() returns a temporary and a reference into it would dangle.
    json exp = expected()["library"];
    auto movie = load(buildDir() / exp["file"].get<std::string>());
    ASSERT_TRUE(movie);
    for (const auto& [cls, want] : exp["classes"].items()) {
        const Symbol* s = movie->find(cls);
        ASSERT_NE(s, nullptr) << "library class " << cls;
        EXPECT_EQ(s->kind, Symbol::Kind::Clip) << cls;
        check(*movie, *s, want, cls);
    }
    for (const auto& snd : exp["sounds"]) {
        const Symbol* s = movie->find(snd.get<std::string>());
        ASSERT_NE(s, nullptr) << "library sound " << snd;
        EXPECT_EQ(s->kind, Symbol::Kind::Sound);
    }
    // "packageFiles" sits at the top of the table, beside "library", so the whole table is needed
    // here.
    const json all = expected();
    for (const auto& f : all["packageFiles"]) EXPECT_TRUE(fs::exists(buildDir() / f.get<std::string>())) << f;
}

TEST(GeneratedArt, EverySlotHasItsThreeMoviesWithEveryNameAndAnIcon) {
    json exp = expected()["slots"];
    for (const auto& slotJ : exp["themes"]) {
        std::string slot = slotJ.get<std::string>();
        SCOPED_TRACE(slot);
        for (const auto& [movieName, names] : exp["movies"].items()) {
            auto movie = load(buildDir() / exp["hostFolder"].get<std::string>() / slot / (movieName + ".vsm"));
            ASSERT_TRUE(movie);
            // Slot names are looked up in the name table of the movie's root clip, unlike library
            // classes, which the movie finds directly.
            const Symbol* root = movie->find(movie->root);
            // The names every slot's movie holds, then those of its own theme.
            const json own = exp.value("byTheme", json::object()).value(slot, json::object()).value(movieName, json::object());
            // A theme without extras has an empty second list. The cast gives both pointers the
            // same const type, which the braced list needs to be deduced.
            for (const json* list : {static_cast<const json*>(&names), &own})
                for (const auto& [name, want] : list->items()) {
                    const Symbol* s = named(*movie, *root, name);
                    EXPECT_NE(s, nullptr) << movieName << ": no " << name;
                    if (s) check(*movie, *s, want, movieName + ":" + name, slot);
                }
        }
        std::string icon = exp["icon"].get<std::string>();
        // Six is the length of "{slot}". The template must hold that marker, since replace()
        // throws when find() has found nothing.
        icon.replace(icon.find("{slot}"), 6, slot);
        EXPECT_GT(fs::file_size(buildDir() / icon), 1000u) << icon;
    }
    // Offline movies are required to load; their names and frames are not compared with the table.
    for (const auto& slot : exp["offline"])
        for (const char* m : {"assets", "sounds", "background"}) {
            fs::path p = buildDir() / exp["offlineFolder"].get<std::string>() / slot.get<std::string>() / (std::string(m) + ".vsm");
            EXPECT_TRUE(load(p)) << p;
        }
}

#include "platform/movie/ClipLibrary.h"
#include "platform/movie/MovieLoader.h"

// The same movies through the loader: every class makes a clip, every slot name
// resolves through the name table, every slot sound clip starts its sound at frame 2.
TEST(GeneratedArt, MoviesInstantiateAndSoundClipsSound) {
    vp::ManualLoop loop;
    json all = expected();
    auto& lib = vp::ClipLibrary::instance();
    // The library is one shared instance, so it is emptied before loading and again after use;
    // classes from another test could otherwise hide a gap here or leak out.
    lib.clear();
    ASSERT_EQ(lib.loadFile(buildDir() / all["library"]["file"].get<std::string>()), "");
    for (const auto& [cls, want] : all["library"]["classes"].items()) {
        auto clip = lib.make(cls);
        EXPECT_GT(clip->numChildren(), 0) << cls;
        const json kids = want.value("children", json::object());
        for (const auto& [child, sub] : kids.items()) EXPECT_TRUE(clip->named(child)) << cls << "." << child;
    }
    for (const auto& s : all["library"]["sounds"]) EXPECT_GT(lib.sound(s.get<std::string>())->seconds(), 0.05) << s;
    lib.clear();

    // One theme is enough for this pass through the loader, as the test above reads the movies of
    // each theme.
    std::string slot = all["slots"]["themes"][0].get<std::string>();
    fs::path folder = buildDir() / all["slots"]["hostFolder"].get<std::string>() / slot;
    auto assets = vp::MovieLoader::fromFile(folder / "assets.vsm");
    auto sounds = vp::MovieLoader::fromFile(folder / "sounds.vsm");
    ASSERT_TRUE(assets.ok() && sounds.ok());
    assets.movie->prepare(vp::MovieRole::Assets);
    sounds.movie->prepare(vp::MovieRole::Sounds);
    for (const auto& [name, want] : all["slots"]["movies"]["assets"].items()) EXPECT_TRUE(assets.movie->named(name)) << name;
    auto engine = vp::SoundEngine::instance();
    for (const auto& [name, want] : all["slots"]["movies"]["sounds"].items()) {
        // Cleared before the clip is fetched, so the single entry expected below must come from
        // this clip moving to frame 2. Going back to frame 1 afterwards leaves it on its silent
        // frame.
        engine->clearTrace();
        auto clip = sounds.movie->namedClip(name);
        ASSERT_TRUE(clip) << name;
        clip->gotoAndStop(2);
        ASSERT_EQ(engine->trace().size(), 1u) << name;
        EXPECT_EQ(engine->trace()[0].kind, vp::SoundTraceEntry::Kind::Start);
        clip->gotoAndStop(1);
    }
}
