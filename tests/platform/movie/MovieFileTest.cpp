/*
 * Checks the movie file format from both sides: what the writer produces parses back to the same
 * movie, and cut, altered or contradictory input is refused with an error. The small fixture movie
 * is the usual starting point. Its bytes are damaged directly, or its JSON manifest is edited and
 * packed again with the unchanged asset files, so that a case breaks the one rule it is about. The
 * refusal tests look for a fragment of the error text, so rewording a parser message means
 * changing them too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <spdlog/spdlog.h>

#include "MovieFixture.h"
#include "platform/movie/MovieFile.h"

using namespace vp::movie;

namespace {

// The manifest goes in as the first entry and the extras are moved in behind it. The text is not
// checked here, so that broken JSON can reach the parser.
std::vector<std::uint8_t> withManifest(const std::string& manifest, std::vector<ArchiveEntry> extra = {}) {
    std::vector<ArchiveEntry> entries{{kManifestEntry, std::vector<std::uint8_t>(manifest.begin(), manifest.end())}};
    for (auto& e : extra) entries.push_back(std::move(e));
    return writeArchive(entries);
}

// Rewrites the manifest of the small movie through `edit`.
std::vector<std::uint8_t> editedSmallMovie(const std::function<void(nlohmann::json&)>& edit) {
    MovieData m = vptest::smallMovie();
    // The edit works on what the real writer produces, so the fields a case leaves alone stay
    // valid.
    auto doc = nlohmann::json::parse(writeManifest(m));
    edit(doc);
    std::vector<ArchiveEntry> extra;
    // The asset files travel along unchanged; without them the manifest's own file references
    // would dangle.
    for (auto& [n, d] : m.files) extra.push_back({n, d});
    return withManifest(doc.dump(), extra);
}

}  // namespace

TEST(MovieFile, RoundTripKeepsFramesMarksNamesAndFiles) {
    MovieData m = vptest::smallMovie();
    auto bytes = writeMovie(m);
    auto r = parseMovie(bytes);
    ASSERT_TRUE(r) << r.error;
    const Symbol* box = r.movie->find("box");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->clip.frames.size(), 3u);
    EXPECT_TRUE(box->clip.frames[0].stop);
    EXPECT_FALSE(box->clip.frames[1].stop);
    EXPECT_EQ(box->clip.frames[2].events, std::vector<std::string>{"shown"});
    // Labels hold 1-based frame numbers while frames is a 0-based vector, so label 3 means
    // frames[2].
    EXPECT_EQ(box->clip.labels.at("end"), 3);
    // The name table leads to the placement's instance id, not to its position: tfLabel has id 4
    // and sits at index 3.
    EXPECT_EQ(box->clip.names.at("tfLabel"), 4u);
    const auto& f2 = box->clip.frames[1].children;
    ASSERT_EQ(f2.size(), 4u);
    EXPECT_EQ(f2[3].name, "tfLabel");
    EXPECT_DOUBLE_EQ(f2[3].y, 10.0);
    EXPECT_DOUBLE_EQ(f2[3].alpha, 0.5);
    EXPECT_EQ(f2[1].mask, 3u);
    // smallMovie() sets only mask = 3 on the picture; the flag on placement 3 itself is derived on
    // the way through the file.
    EXPECT_TRUE(f2[2].isMask);
    EXPECT_EQ(r.movie->find("beepClip")->clip.frames[1].sound, "beep");
    // The fixture leaves the bitmap's width unset; the 4 is the width of the PNG that tinyPng()
    // draws.
    EXPECT_EQ(r.movie->find("pic")->bitmap.width, 4);
    EXPECT_EQ(r.movie->find("square")->shape.items[0].fill.stops.size(), 2u);
    EXPECT_EQ(r.movie->find("label")->text.align, TextDef::Align::Center);
    EXPECT_EQ(*r.movie->file("sounds/beep.wav"), m.files["sounds/beep.wav"]);
    // A run of unchanged placements is written once.
    auto doc = nlohmann::json::parse(writeManifest(m));
    EXPECT_EQ(doc["symbols"]["box"]["children"].size(), 6u);  // 3 persistent runs + 3 moving text frames
}

TEST(MovieFile, EveryTruncationIsRefused) {
    auto bytes = writeMovie(vptest::smallMovie());
    // The step is 1 up to n = 31, then grows to about a sixteenth of n: 2 at 32, 100 at 1600. The
    // header and first entry are cut densely without parsing a long file at each length.
    for (std::size_t n = 0; n < bytes.size(); n += std::max<std::size_t>(1, n / 16)) {
        auto r = parseMovie(bytes.data(), n);
        EXPECT_FALSE(r) << "prefix of " << n << " bytes accepted";
        EXPECT_FALSE(r.error.empty());
    }
    // A complete file with one byte more is refused as well: the archive has to end exactly where
    // its last entry does.
    bytes.push_back(0);
    EXPECT_NE(parseMovie(bytes).error.find("trailing"), std::string::npos);
}

TEST(MovieFile, WrongMagicAndVersionAreNamed) {
    auto bytes = writeMovie(vptest::smallMovie());
    auto v2 = bytes;
    // Offset 8 holds the low byte of the version number, so one changed byte makes the file claim
    // version 2.
    v2[8] = 2;
    EXPECT_NE(parseMovie(v2).error.find("unsupported movie version 2"), std::string::npos);
    auto junk = bytes;
    junk[0] = 'X';
    EXPECT_NE(parseMovie(junk).error.find("bad magic"), std::string::npos);
}

TEST(MovieFile, BadReferencesAndShapesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* expect;
    };
    // The cases lean on the fixture's numbers: box has three frames, so a label at 4 and a span up
    // to 9 fall outside, and spans count from 1, so 0 does too. The child indexes follow the order
    // in which the writer emits the placements.
    const Case cases[] = {
        {"dangling child", [](auto& d) { d["symbols"]["root"]["children"][0]["symbol"] = "nothing"; }, "\"nothing\" is missing"},
        {"dangling sound", [](auto& d) { d["symbols"]["beepClip"]["marks"][0]["sound"] = "square"; }, "no sound"},
        {"dangling name", [](auto& d) { d["symbols"]["root"]["names"]["ghost_mc"] = 99; }, "refers to no child"},
        {"dangling bitmap file", [](auto& d) { d["symbols"]["pic"]["file"] = "bitmaps/none.png"; }, "is missing"},
        {"missing root", [](auto& d) { d["root"] = "gone"; }, "root symbol"},
        {"root not a clip", [](auto& d) { d["root"] = "square"; }, "not a clip"},
        {"self-containing clip", [](auto& d) { d["symbols"]["box"]["children"][0]["symbol"] = "box"; }, "contains itself"},
        {"mask missing on frame", [](auto& d) { d["symbols"]["box"]["children"][1]["mask"] = 42; }, "mask 42 missing"},
        {"label past the end", [](auto& d) { d["symbols"]["box"]["labels"]["end"] = 4; }, "past the timeline"},
        {"span from frame 0", [](auto& d) { d["symbols"]["box"]["children"][0]["from"] = 0u; }, "out of range"},
        {"span past the end", [](auto& d) { d["symbols"]["box"]["children"][0]["to"] = 9; }, "out of range"},
        {"frame count huge", [](auto& d) { d["symbols"]["box"]["frames"] = 1e9; }, "frames"},
        {"wrong type", [](auto& d) { d["symbols"]["label"]["size"] = "big"; }, "not a number"},
        {"bad colour", [](auto& d) { d["symbols"]["label"]["color"] = "red"; }, "#rrggbb"},
        {"sound placed as child", [](auto& d) { d["symbols"]["root"]["children"][1]["symbol"] = "beep"; }, "sound placed"},
        {"unknown type", [](auto& d) { d["symbols"]["pic"]["type"] = "script"; }, "unknown type"},
    };
    for (const auto& c : cases) {
        auto r = parseMovie(editedSmallMovie(c.edit), c.what);
        EXPECT_FALSE(r) << c.what;
        // Matching the reason matters as much as the refusal; otherwise a case could pass because
        // some other rule tripped first.
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(MovieFile, ExplosiveTreesDeepJsonAndBadArchivesAreRefused) {
    // Ten clips each holding the next one 40 times: 40^10 objects if instantiated.
    nlohmann::json symbols = nlohmann::json::object();
    // c10 ends the chain as an empty shape. The loop then builds c9 up to c0, each pointing to the
    // next number, so nothing dangles and no clip contains itself.
    symbols["c10"] = {{"type", "shape"}, {"items", nlohmann::json::array()}};
    for (int i = 9; i >= 0; --i) {
        nlohmann::json kids = nlohmann::json::array();
        // The manifest lists only 10 * 40 = 400 placements, so its size gives no hint of the
        // expansion; the limit has to be on the objects counted through the tree.
        for (int k = 1; k <= 40; ++k) kids.push_back({{"id", k}, {"symbol", "c" + std::to_string(i + 1)}, {"depth", k}});
        symbols["c" + std::to_string(i)] = {{"type", "clip"}, {"frames", 1}, {"children", kids}};
    }
    auto r = parseMovie(withManifest(nlohmann::json{{"root", "c0"}, {"symbols", symbols}}.dump()));
    EXPECT_NE(r.error.find("too many objects"), std::string::npos) << r.error;

    // The nesting is balanced, so depth alone is the ground for refusal. A recursive parser with
    // no limit could run out of stack on it.
    EXPECT_NE(parseMovie(withManifest(std::string(100000, '[') + std::string(100000, ']'))).error.find("too deep"),
              std::string::npos);
    EXPECT_NE(parseMovie(withManifest("{not json")).error.find("not JSON"), std::string::npos);
    EXPECT_NE(parseMovie(writeArchive({{"other.json", {}}})).error.find("not the manifest"), std::string::npos);
    EXPECT_NE(parseMovie(withManifest("{}", {{"../../etc/passwd", {1}}})).error.find("bad entry name"), std::string::npos);
    auto bytes = withManifest("{}");
    // Read low byte first this is 0x7FFFFFFF, over two billion entries, in a file that holds one.
    // The count has to be judged before anything is sized by it.
    bytes[12] = 0xFF, bytes[13] = 0xFF, bytes[14] = 0xFF, bytes[15] = 0x7F;  // entry count
    EXPECT_NE(parseMovie(bytes).error.find("too many entries"), std::string::npos);
}

// Random damage to valid files: every outcome is a clean accept or a clean refusal.
TEST(MovieFile, RandomlyDamagedFilesNeverCrash) {
    const auto good = writeMovie(vptest::smallMovie());
    // The log level is global to the process, so it is saved here and put back after the rounds.
    auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::off);
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 rng(12345);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        auto bytes = good;
        int edits = 1 + int(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
                case 0: bytes[at] = std::uint8_t(rng()); break;
                case 1: bytes[at] ^= std::uint8_t(1u << (rng() % 8)); break;
                // Removes 1 to 16 bytes from the chosen position, clamped to the end of the
                // buffer.
                case 2: bytes.erase(bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + 1 + rng() % 16))); break;
                // JSON punctuation shifts the bytes behind it and can change the manifest's
                // structure, which a flipped bit seldom does.
                case 3: bytes.insert(bytes.begin() + long(at), std::uint8_t("{}[]\",:0"[rng() % 8])); break;
            }
            // The next edit takes rng() modulo the size, so the buffer must not stay empty.
            if (bytes.empty()) bytes.push_back(0);
        }
        auto r = parseMovie(bytes, "damaged");
        if (r) ++accepted;
        else EXPECT_FALSE(r.error.empty());
    }
    spdlog::set_level(level);
    // Some damage may go unnoticed, for example a byte replaced by its own value, so the test asks
    // only that at least one round is refused.
    EXPECT_LT(accepted, 3000);
}
