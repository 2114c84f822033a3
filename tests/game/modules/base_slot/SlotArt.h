#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/movie/Movie.h"
#include "platform/movie/MovieLoader.h"
#include "utils/AssetGetter.h"
#include "utils/SoundFactory.h"
#include "velmar/BuildSettings.h"

namespace velmar::test {

// The generated movies of one slot machine and the application's clip library,
// loaded for a view test; every sound mark is recorded with its time.
struct SlotArt {
    vp::MoviePtr assets, sounds;
    std::vector<std::pair<std::string, double>> played;

    // Returns false (with a failure) when the generated art is missing.
    bool load(const std::string& slot = "slotfruit") {
        namespace fs = std::filesystem;
        const fs::path package = build::kBuildPackageDir;
        const fs::path folder = package.parent_path() / "assets" / "v1" / slot;
        auto a = vp::MovieLoader::fromFile(folder / "assets.vsm");
        auto s = vp::MovieLoader::fromFile(folder / "sounds.vsm");
        if (!a.ok() || !s.ok()) {
            ADD_FAILURE() << "no generated art under " << folder;
            return false;
        }
        auto& lib = vp::ClipLibrary::instance();
        lib.clear();
        if (!lib.loadFile(package / "library.vsm").empty()) {
            ADD_FAILURE() << "no library.vsm";
            return false;
        }
        assets = a.movie;
        sounds = s.movie;
        assets->prepare(vp::MovieRole::Assets);
        sounds->prepare(vp::MovieRole::Sounds);
        AssetGetter::clearBitmapCache();
        SoundFactory::registerLibrary(sounds->root());
        vp::MovieClip::setSoundMarkHandler([this](vp::MovieClip& clip, const std::string& sound) {
            played.push_back({clip.name(), vp::Scheduler::instance().now()});
            playMark(clip, sound);
        });
        return true;
    }
    // What the movies do with a sound mark when nobody records it.
    static void playMark(vp::MovieClip& clip, const std::string& sound) {
        if (auto* symbolClip = dynamic_cast<vp::SymbolClip*>(&clip)) symbolClip->startSound(sound);
    }
    ~SlotArt() {
        vp::MovieClip::setSoundMarkHandler(&SlotArt::playMark);
        SoundFactory::stopAllSounds();
        SoundFactory::registerLibrary(nullptr);
        AssetGetter::clearBitmapCache();
        vp::ClipLibrary::instance().clear();
    }
    // The names of the sounds started so far, in order; clears the record.
    std::vector<std::string> takeSounds() {
        std::vector<std::string> names;
        for (auto& p : played) names.push_back(p.first);
        played.clear();
        return names;
    }
    std::vector<double> timesOf(const std::string& sound) const {
        std::vector<double> t;
        for (auto& [name, at] : played)
            if (name == sound) t.push_back(at);
        return t;
    }
    bool soundPlaying(const char* name) const {
        auto clip = std::dynamic_pointer_cast<vp::MovieClip>(sounds->root()->getChildByName(name));
        return clip && clip->currentFrame() != 1;
    }
};

}  // namespace velmar::test
