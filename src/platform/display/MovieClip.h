#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/display/ClipDefinition.h"
#include "platform/display/Sprite.h"

namespace vp {

// A container with a timeline of numbered frames (from 1) built from a
// ClipDefinition. A new clip shows frame 1 and plays unless frame 1 carries a
// stop mark or the clip has a single frame. A playing clip advances one frame
// per displayed frame (the scheduler's Timelines phase), on or off the stage,
// and wraps from the last frame to the first.
//
// Entering a frame first makes that frame's children reachable, then runs its
// marks: stop, events (dispatched on the clip), sounds (the sound-mark
// handler), then hooks added by code. A mark that changes the frame ends the
// rest of the old frame's marks.
class MovieClip : public Sprite {
public:
    explicit MovieClip(ClipDefinitionPtr definition = nullptr);
    ~MovieClip() override;

    const ClipDefinitionPtr& definition() const { return def_; }
    int currentFrame() const { return current_; }
    int totalFrames() const;
    // The label of the current frame or the nearest one before it; "" when none.
    std::string currentLabel() const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    // Frame numbers clamp to 1..totalFrames (0 means 1). A missing label is
    // logged and changes nothing.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    // One frame forward or back (not past the ends), then stopped.
    void nextFrame();
    void prevFrame();

    // Runs `fn` whenever the timeline enters `frame`, after the authored marks.
    // Returns an id for removeFrameHook. Hooks die with the clip.
    int addFrameHook(int frame, std::function<void()> fn);
    void removeFrameHook(int id);

    // Receives every authored "sound" mark: (clip, sound name). The sound engine
    // installs one; without it the marks are only logged at debug level.
    using SoundMarkHandler = std::function<void(MovieClip&, const std::string&)>;
    static void setSoundMarkHandler(SoundMarkHandler h);

private:
    struct Instance {
        DisplayObjectPtr object;
        Matrix matrix;          // the last authored values applied
        Matrix matrixReadback;  // object->matrix() right after applying them
        double alpha = 1;
        ColorTransform colorTransform;
        bool visible = true;
        int maskInstanceId = 0;
    };

    int clampFrame(int frame) const;
    void enterFrame(int frame, bool runMarks = true);
    void buildChildren(int frame);
    void setPlaying(bool p);
    void advance();

    ClipDefinitionPtr def_;
    int current_ = 1;
    bool playing_ = false;
    unsigned serial_ = 0;  // counts frame entries, to notice a change made by a mark
    std::map<int, Instance> instances_;
    struct Hook {
        int id;
        int frame;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    TaskScope ticking_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace vp
