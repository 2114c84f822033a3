// Makes the game's art: the application library and logo into the package folder,
// each slot's three movies and lobby icon into the asset host's folder, and the
// package's offline seed. Usage: artgen --package DIR --assets DIR [--fuzz-seed DIR]
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "Art.h"
#include "Symbols.h"
#include "Synth.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Writes a sibling ".tmp" file and renames it over the target, so a reader finds the old file or
// the new one, not one being filled. Two writers of the same path would share the temporary name;
// all calls here come from main's own thread.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename, because buffered bytes may reach
        // the file only on closing and Windows can refuse to rename an open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

// The draw callback borrows the context for the call only and must not keep it. The pixels are
// encoded before the surface that owns them is destroyed.
std::vector<std::uint8_t> png(int w, int h, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    auto bytes = pngBytes(s);
    cairo_surface_destroy(s);
    return bytes;
}

struct SlotFiles {
    std::vector<std::uint8_t> assets, sounds, background, icon;
};

// Runs on a worker thread, several at a time, so each Movie is local and only finished bytes come
// back; the writing is left to main. Whatever the build functions share between themes must bear
// concurrent use. The scopes free one movie before the next is built.
SlotFiles makeSlot(const Theme& t) {
    SlotFiles f;
    {
        Movie m;
        buildSlotAssets(m, t);
        f.assets = m.finish();
    }
    {
        Movie m;
        buildSlotSounds(m, t);
        f.sounds = m.finish();
    }
    {
        Movie m;
        buildSlotBackground(m, t);
        f.background = m.finish();
    }
    f.icon = png(186, 200, [&](cairo_t* cr) { drawSlotIcon(cr, t, 186, 200); });
    return f;
}

// A small movie with every kind of symbol, as a starting point for the fuzzer.
std::vector<std::uint8_t> fuzzSeed() {
    Movie m;
    auto& c = m.clip("seed", 3);
    c.add(m.shape({rrect(0, 0, 20, 10, 3, vgrad(0, 10, 0xff0000, 0x00ff00))}), "box", 1, 2);
    c.add(m.text("hi", 30, 12, TextStyle{}), "tfHi");
    c.add(m.bitmap("pixel", 2, 2, [](cairo_t* cr) { cairo_paint(cr); }), "pic", 0, 0, 2, 3).mask = 1;
    c.label("end", 3).stop(3).event(3, "shown");
    m.sound("beep", std::vector<float>(64, 0.1f), kSampleRate);
    auto& s = m.clip("beepClip", 2);
    s.sound(2, "beep");
    // Clips are only definitions until something places them, so both go on the root under
    // instance names.
    m.root().add("seed", "seed_mc");
    m.root().add("beepClip", "beep_mc");
    return m.finish();
}

}  // namespace

// Returns 0 on success, 1 when making or writing the art throws, and 2 for bad usage.
int main(int argc, char** argv) {
    fs::path package, assets, seed;
    // Options are read in pairs and the loop ends when no value is left. With "--package out
    // --assets" the last word is not read, so assets stays empty and the usage text appears.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--package") package = argv[i + 1];
        else if (a == "--assets") assets = argv[i + 1];
        else if (a == "--fuzz-seed") seed = argv[i + 1];
        else {
            std::fprintf(stderr, "artgen: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (package.empty() || assets.empty()) {
        std::fprintf(stderr, "usage: artgen --package DIR --assets DIR [--fuzz-seed DIR]\n");
        return 2;
    }
    try {
        std::vector<std::future<SlotFiles>> jobs;
        // launch::async gives each theme its own thread, and std::cref is fine because the table
        // outlives the jobs. If something below throws, the futures' destructors wait for their
        // threads before the catch block runs.
        for (const auto& t : themes()) jobs.push_back(std::async(std::launch::async, makeSlot, std::cref(t)));
        {
            Movie lib;
            buildLibrary(lib);
            writeFile(package / "library.vsm", lib.finish());
        }
        writeFile(package / "logo.png", png(480, 240, [](cairo_t* cr) { drawLogo(cr, 480, 240); }));
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            const Theme& t = themes()[i];
            // get() waits for the job and rethrows its exception here, where the catch block
            // reports it. Taking the results in table order keeps jobs[i] matched to themes()[i],
            // whichever job ends first.
            SlotFiles f = jobs[i].get();
            fs::path host = assets / "v1" / t.slotName;
            writeFile(host / "assets.vsm", f.assets);
            writeFile(host / "sounds.vsm", f.sounds);
            writeFile(host / "background.vsm", f.background);
            writeFile(assets / "v1" / "icons" / ("game_logo_" + t.slotName + ".png"), f.icon);
            // Offline slots get the same three movies a second time inside the package, without
            // the icon.
            if (t.offline) {
                fs::path off = package / "offline" / "slots" / t.slotName;
                writeFile(off / "assets.vsm", f.assets);
                writeFile(off / "sounds.vsm", f.sounds);
                writeFile(off / "background.vsm", f.background);
            }
        }
        // Pictures count from 0 but file names from 1, so picture 0 becomes cast_1.png.
        for (int i = 0; i < castPictureCount(); ++i)
            writeFile(assets / "avatars" / ("cast_" + std::to_string(i + 1) + ".png"),
                      png(100, 100, [i](cairo_t* cr) { drawCastPicture(cr, i, 100); }));
        writeFile(assets / "avatars" / "social_user.png", png(100, 100, [](cairo_t* cr) { drawSocialUserPicture(cr, 100); }));
        writeFile(assets / "notices" / "velmar_news.png", png(600, 330, [](cairo_t* cr) { drawNewsPicture(cr, 600, 330); }));
        if (!seed.empty()) writeFile(seed / "seed.vsm", fuzzSeed());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    // Font caches go back, so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    // This follows cairo's reset because cairo's cached fonts can hold fontconfig objects. Both
    // calls need all drawing to be over, which holds here: the jobs ended with the try block.
    FcFini();
    return 0;
}
