/*
 * Moves a container through the numbered frames of a clip definition. Playback calls and the
 * scheduler's tick meet in two methods: setPlaying registers or cancels the tick, and enterFrame
 * swaps the children, then runs the frame's marks. Children are matched between frames by instance
 * id, so an object lasts for its whole span and keeps what code changed on it. Marks run outside
 * code that may jump to another frame; serial_ shows the interrupted enterFrame that this
 * happened.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <set>

#include "platform/core/Log.h"

namespace vp {

namespace {
const Logger& log() {
    static const Logger l("MovieClip");
    return l;
}

MovieClip::SoundMarkHandler& soundHandler() {
    static MovieClip::SoundMarkHandler h;
    return h;
}
}  // namespace

void MovieClip::setSoundMarkHandler(SoundMarkHandler h) { soundHandler() = std::move(h); }

MovieClip::MovieClip(ClipDefinitionPtr definition) : def_(std::move(definition)) {
    // Only the children and the stop mark of frame 1 take effect here; its events and sounds first
    // run when the timeline enters frame 1 again.
    buildChildren(1);
    const bool stopsAtOne = def_ && !def_->frames.empty() && def_->frames[0].stop;
    setPlaying(totalFrames() > 1 && !stopsAtOne);
}

MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const { return def_ ? def_->totalFrames() : 1; }

std::string MovieClip::currentLabel() const { return def_ ? def_->labelAt(current_) : std::string(); }

int MovieClip::clampFrame(int frame) const { return std::clamp(frame, 1, totalFrames()); }

void MovieClip::setPlaying(bool p) {
    playing_ = p;
    if (!p) {
        ticking_.cancelAll();
    } else if (ticking_.pendingCount() == 0 && Scheduler::hasInstance()) {
        // A repeated play() finds the tick pending and adds no second one, which would advance two
        // frames at once. Without a scheduler, playing_ is set but nothing ticks.
        ticking_.onFrame(FramePhase::Timelines, [this] { advance(); });
    }
}

void MovieClip::play() { setPlaying(totalFrames() > 1); }
void MovieClip::stop() { setPlaying(false); }

void MovieClip::advance() {
    if (!playing_) return;
    enterFrame(current_ >= totalFrames() ? 1 : current_ + 1);
}

void MovieClip::gotoAndStop(int frame) {
    setPlaying(false);
    enterFrame(clampFrame(frame));
}

void MovieClip::gotoAndPlay(int frame) {
    // Playing is set before the frame is entered so that a stop mark on the target frame has the
    // last word.
    setPlaying(totalFrames() > 1);
    enterFrame(clampFrame(frame));
}

void MovieClip::gotoAndStop(const std::string& label) {
    const int f = def_ ? def_->frameOfLabel(label) : 0;
    if (f == 0) {
        log().warn("'{}' ({}): no label '{}'", name(), def_ ? def_->className : "", label);
        return;
    }
    gotoAndStop(f);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    const int f = def_ ? def_->frameOfLabel(label) : 0;
    if (f == 0) {
        log().warn("'{}' ({}): no label '{}'", name(), def_ ? def_->className : "", label);
        return;
    }
    gotoAndPlay(f);
}

void MovieClip::nextFrame() { gotoAndStop(std::min(current_ + 1, totalFrames())); }
void MovieClip::prevFrame() { gotoAndStop(std::max(current_ - 1, 1)); }

int MovieClip::addFrameHook(int frame, std::function<void()> fn) {
    hooks_.push_back({nextHookId_, frame, std::move(fn)});
    return nextHookId_++;
}

void MovieClip::removeFrameHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }), hooks_.end());
}

void MovieClip::enterFrame(int frame, bool runMarks) {
    auto keep = weak_from_this().lock();  // a mark's listener may drop the last owner
    // If a listener below calls gotoAndStop, serial_ goes from, say, 7 to 8 while this call still
    // holds 7, so it returns instead of running marks of a frame already left.
    const unsigned serial = ++serial_;
    buildChildren(frame);
    current_ = frame;
    if (!runMarks || !def_ || def_->frames.empty()) return;
    const ClipFrame& f = def_->frames[static_cast<std::size_t>(frame - 1)];
    if (f.stop) setPlaying(false);
    for (const auto& type : f.events) {
        dispatchEvent(Event(type));
        if (serial_ != serial) return;
    }
    for (const auto& sound : f.sounds) {
        if (soundHandler()) soundHandler()(*this, sound);
        else log().debug("'{}': sound mark '{}' with no sound engine", name(), sound);
        if (serial_ != serial) return;
    }
    // Ids are collected first because a hook may add or remove hooks, which would invalidate
    // iterators. Each is looked up again before its call: a removed hook is skipped, an added one
    // waits for the next entry.
    std::vector<int> due;
    for (const auto& h : hooks_)
        if (h.frame == frame) due.push_back(h.id);
    for (int id : due) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;
        auto fn = it->fn;  // the hook may remove itself
        fn();
        if (serial_ != serial) return;
    }
}

void MovieClip::buildChildren(int frame) {
    if (!def_ || def_->frames.empty()) return;
    const auto& placements = def_->frames[static_cast<std::size_t>(frame - 1)].children;
    std::set<int> wanted;
    for (const auto& p : placements) wanted.insert(p.instanceId);

    // Instances whose span ended leave (unless code took them elsewhere).
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        auto obj = it->second.object;
        it = instances_.erase(it);
        if (obj->parent() == this) removeChild(obj);
    }

    // Follows the placement handled last, so that a new instance lands directly above it: with
    // that object at index 2, the new one goes in at 3. With nothing below, it goes to 0, under
    // children that code added.
    DisplayObject* below = nullptr;
    for (const auto& p : placements) {
        auto it = instances_.find(p.instanceId);
        if (it == instances_.end()) {
            if (!p.factory) continue;
            Instance inst;
            inst.object = p.factory();
            if (!inst.object) continue;
            auto& o = *inst.object;
            if (!p.name.empty()) o.setName(p.name);
            o.setMatrix(p.matrix);
            o.setAlpha(p.alpha);
            o.setColorTransform(p.colorTransform);
            o.setVisible(p.visible);
            inst.matrix = p.matrix;
            inst.matrixReadback = o.matrix();
            inst.alpha = p.alpha;
            inst.colorTransform = p.colorTransform;
            inst.visible = p.visible;
            auto obj = inst.object;
            instances_[p.instanceId] = std::move(inst);
            const int at = below && below->parent() == this ? getChildIndex(below) + 1 : 0;
            addChildAt(obj, std::min(at, numChildren()));
            below = obj.get();
            continue;
        }
        // The same instance over the span: authored changes apply to what code left alone.
        Instance& inst = it->second;
        auto& o = *inst.object;
        if (!(p.matrix == inst.matrix)) {
            // Equality with the readback means that code has not moved the object. The authored
            // matrix would be a weaker test, as the object may not give back exactly what was set.
            if (o.matrix() == inst.matrixReadback) {
                o.setMatrix(p.matrix);
                inst.matrixReadback = o.matrix();
            }
            inst.matrix = p.matrix;
        }
        if (p.alpha != inst.alpha) {
            // When the authored alpha goes from 1 to 0.5, an object still at 1 follows, but one
            // that code set to 0.3 stays there. The record becomes 0.5 either way, ready for the
            // next change.
            if (o.alpha() == inst.alpha) o.setAlpha(p.alpha);
            inst.alpha = p.alpha;
        }
        if (!(p.colorTransform == inst.colorTransform)) {
            if (o.colorTransform() == inst.colorTransform) o.setColorTransform(p.colorTransform);
            inst.colorTransform = p.colorTransform;
        }
        if (p.visible != inst.visible) {
            if (o.visible() == inst.visible) o.setVisible(p.visible);
            inst.visible = p.visible;
        }
        if (o.parent() == this) below = &o;
    }

    // Masks are linked in a second pass because a mask may be placed after the object it masks. An
    // id without an instance clears the mask.
    for (const auto& p : placements) {
        auto it = instances_.find(p.instanceId);
        if (it == instances_.end() || it->second.maskInstanceId == p.maskInstanceId) continue;
        it->second.maskInstanceId = p.maskInstanceId;
        auto m = instances_.find(p.maskInstanceId);
        it->second.object->setMask(m != instances_.end() ? m->second.object : nullptr);
    }
}

}  // namespace vp
