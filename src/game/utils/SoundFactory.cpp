/*
 * Plays, stops and fades named sound clips taken from the registered library movie. One shared
 * state holds the library, the clips fetched so far and the fades in progress; a clip is looked up
 * on its first play and rewound for later ones. A fade is a chain of scheduler tasks under the
 * sound's name, and playing, stopping or changing the library cancels it first, so that a late
 * step cannot silence a sound that has just been restarted.
 */
#include "utils/SoundFactory.h"

#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/movie/Movie.h"
#include "utils/AssetGetter.h"

namespace velmar {

namespace {
struct State {
    // Weak, so this state does not keep the layer alive; once the layer is gone, new clips are
    // played without being added to one.
    std::weak_ptr<vp::DisplayObjectContainer> layer;
    std::shared_ptr<vp::DisplayObject> library;
    std::map<std::string, std::shared_ptr<vp::MovieClip>> used;
    // The running slow stop of each sound: any later play or stop of that sound ends it.
    std::map<std::string, vp::TaskHandle> fades;
    bool hasTable = false;
};
State& state() {
    static State s;
    return s;
}
const vp::Logger& log() {
    static const vp::Logger l("SoundFactory");
    return l;
}
std::shared_ptr<vp::MovieClip> usedClip(const std::string& name) {
    auto& used = state().used;
    auto it = used.find(name);
    return it == used.end() ? nullptr : it->second;
}
void setVolume(vp::MovieClip& clip, double v) {
    // Volume exists on symbol clips alone here; for another kind of clip the call does nothing.
    if (auto* s = dynamic_cast<vp::SymbolClip*>(&clip)) s->setVolume(v);
}
// Ends the slow stop of `name`, if one runs, leaving the clip at the volume the stop would have ended on.
void cancelFade(const std::string& name) {
    auto& fades = state().fades;
    auto it = fades.find(name);
    if (it == fades.end()) return;
    it->second.cancel();
    fades.erase(it);
    if (auto clip = usedClip(name)) setVolume(*clip, 1);
}
void cancelAllFades() {
    // The names are copied first because cancelFade erases from the map that would otherwise be
    // under iteration.
    std::vector<std::string> names;
    for (auto& [name, fade] : state().fades) names.push_back(name);
    for (auto& name : names) cancelFade(name);
}
// The first step runs at once: a fade from 1 sets 0.8 immediately, about 0.6 after 0.07 s, and so
// on until the volume is no longer above zero.
void fadeStep(const std::string& name, const std::weak_ptr<vp::MovieClip>& weak, double volume) {
    auto clip = weak.lock();
    auto& fades = state().fades;
    if (!clip) {
        fades.erase(name);
        return;
    }
    volume -= SoundFactory::kFadeStep;
    if (volume <= 0) {
        fades.erase(name);
        // The clip goes to its silent frame before the volume returns to 1, so the reset is not
        // heard. The next play at the default volume relies on that reset.
        clip->gotoAndStop(1);
        setVolume(*clip, 1);
        return;
    }
    setVolume(*clip, volume);
    // The new handle replaces the finished step's, so cancelFade finds the pending one. The task
    // holds the clip weakly and does not prolong its life.
    fades[name] = vp::Scheduler::instance().callLater(SoundFactory::kFadeInterval,
                                                      [name, weak, volume] { fadeStep(name, weak, volume); });
}
}  // namespace

void SoundFactory::registerContext(vp::DisplayObjectContainer& host) {
    auto layer = std::make_shared<vp::Sprite>();
    layer->setName("soundLayer");
    host.addChild(layer);
    state().layer = layer;
}

std::shared_ptr<vp::DisplayObjectContainer> SoundFactory::soundLayer() { return state().layer.lock(); }

void SoundFactory::registerLibrary(const std::shared_ptr<vp::DisplayObject>& soundMovieRoot) {
    // This has to come before the clip table is cleared, since cancelFade finds the clip there to
    // restore its volume.
    cancelAllFades();
    auto& s = state();
    s.library = soundMovieRoot;
    if (s.hasTable)
        for (auto& [name, clip] : s.used)
            if (auto* parent = clip->parent(); parent && parent == soundLayer().get()) parent->removeChild(clip.get());
    s.used.clear();
    s.hasTable = true;
}

void SoundFactory::playSound(const std::string& name, bool loop, double volume) {
    cancelFade(name);
    auto& s = state();
    auto clip = usedClip(name);
    if (!clip) {
        clip = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(s.library, name));
        if (!clip) {
            log().info("no sound \"{}\" in the sound library", name);
            return;
        }
        s.used[name] = clip;
        clip->gotoAndStop(1);
        if (auto layer = soundLayer()) layer->addChild(clip);
    } else {
        clip->gotoAndStop(1);
    }
    // A volume set here stays with the clip: after a play at 0.5, a default play is also at 0.5
    // unless a cancelled or finished fade has put it back to 1.
    if (volume != 1) setVolume(*clip, volume);
    if (loop) clip->gotoAndPlay(2);
    else clip->gotoAndStop(2);
}

void SoundFactory::stopSound(const std::string& name) {
    cancelFade(name);
    if (auto clip = usedClip(name)) clip->gotoAndStop(1);
}

void SoundFactory::stopSoundSlow(const std::string& name) {
    cancelFade(name);
    if (auto clip = usedClip(name)) fadeStep(name, clip, 1.0);
}

void SoundFactory::stopAllSounds() {
    cancelAllFades();
    for (auto& [name, clip] : state().used) clip->gotoAndStop(1);
}

}  // namespace velmar
