#include "utils/SoundFactory.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/movie/Movie.h"
#include "utils/AssetGetter.h"

namespace velmar {

namespace {
struct State {
    std::weak_ptr<vp::DisplayObjectContainer> layer;
    std::shared_ptr<vp::DisplayObject> library;
    std::map<std::string, std::shared_ptr<vp::MovieClip>> used;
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
    if (auto* s = dynamic_cast<vp::SymbolClip*>(&clip)) s->setVolume(v);
}
void fadeStep(std::weak_ptr<vp::MovieClip> weak, double volume) {
    auto clip = weak.lock();
    if (!clip) return;
    volume -= SoundFactory::kFadeStep;
    if (volume <= 0) {
        clip->gotoAndStop(1);
        setVolume(*clip, 1);
        return;
    }
    setVolume(*clip, volume);
    vp::Scheduler::instance().callLater(SoundFactory::kFadeInterval, [weak, volume] { fadeStep(weak, volume); });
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
    auto& s = state();
    s.library = soundMovieRoot;
    if (s.hasTable)
        for (auto& [name, clip] : s.used)
            if (auto* parent = clip->parent(); parent && parent == soundLayer().get()) parent->removeChild(clip.get());
    s.used.clear();
    s.hasTable = true;
}

void SoundFactory::playSound(const std::string& name, bool loop, double volume) {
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
    if (volume != 1) setVolume(*clip, volume);
    if (loop) clip->gotoAndPlay(2);
    else clip->gotoAndStop(2);
}

void SoundFactory::stopSound(const std::string& name) {
    if (auto clip = usedClip(name)) clip->gotoAndStop(1);
}

void SoundFactory::stopSoundSlow(const std::string& name) {
    if (auto clip = usedClip(name)) fadeStep(clip, 1.0);
}

void SoundFactory::stopAllSounds() {
    for (auto& [name, clip] : state().used) clip->gotoAndStop(1);
}

}  // namespace velmar
