#pragma once

#include <memory>
#include <string>

namespace vp {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace vp

namespace velmar {

// Plays the open slot's sounds: each is a named clip of the slot's sound movie
// whose frame 1 is silent and whose frame 2 starts the sound.
struct SoundFactory {
    static constexpr double kFadeStep = 0.2;
    static constexpr double kFadeInterval = 0.07;  // seconds

    // Adds the sound layer on top of the host's children.
    static void registerContext(vp::DisplayObjectContainer& host);
    // The sound movie's root becomes the library; the clips used so far leave the layer.
    static void registerLibrary(const std::shared_ptr<vp::DisplayObject>& soundMovieRoot);
    // Plays from frame 2, once or looping. A volume of 1 keeps the clip's volume.
    static void playSound(const std::string& name, bool loop = false, double volume = 1);
    static void stopSound(const std::string& name);
    // Lowers the volume by 0.2 every 0.07 s from 1, then stops the sound. A later
    // play or stop of the same sound (or of all) ends the fade first.
    static void stopSoundSlow(const std::string& name);
    static void stopAllSounds();

    // The layer, for the host and for tests.
    static std::shared_ptr<vp::DisplayObjectContainer> soundLayer();
};

}  // namespace velmar
