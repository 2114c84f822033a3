#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace vp {

// Pointer events. All bubble from the target through its ancestors to the stage.
class PointerEvent : public Event {
public:
    static constexpr const char* DOWN = "mouseDown";
    static constexpr const char* UP = "mouseUp";
    static constexpr const char* MOVE = "mouseMove";
    static constexpr const char* OVER = "mouseOver";
    static constexpr const char* OUT = "mouseOut";
    static constexpr const char* CLICK = "click";
    static constexpr const char* WHEEL = "mouseWheel";

    PointerEvent(std::string type, double stageX, double stageY, double localX, double localY, bool buttonDown,
                 int delta = 0)
        : Event(std::move(type), true, false), stageX(stageX), stageY(stageY), localX(localX), localY(localY),
          buttonDown(buttonDown), delta(delta) {}

    double stageX, stageY;
    double localX, localY;  // in the target's space
    bool buttonDown;
    int delta;  // wheel: one notch is 3, positive scrolls toward the start

    std::shared_ptr<Event> clone() const override { return std::make_shared<PointerEvent>(*this); }
    std::string toString() const override { return formatToString("PointerEvent"); }
};

// A swipe recognised from a pointer drag, sent to the object under its start.
// offsetX / offsetY are -1, 0 or +1 (+1: the finger moved right, resp. down).
class SwipeEvent : public Event {
public:
    static constexpr const char* SWIPE = "gestureSwipe";
    SwipeEvent(int offsetX, int offsetY, double stageX, double stageY)
        : Event(SWIPE, true, false), offsetX(offsetX), offsetY(offsetY), stageX(stageX), stageY(stageY) {}
    int offsetX, offsetY;
    double stageX, stageY;
    std::shared_ptr<Event> clone() const override { return std::make_shared<SwipeEvent>(*this); }
    std::string toString() const override { return formatToString("SwipeEvent"); }
};

// Key down and up, sent to the stage. preventDefault() stops the key's default
// action (for the back key: leaving the game).
class KeyEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    static constexpr int SPACE = 32;
    static constexpr int BACK = 16777238;  // Escape and the platform back key
    KeyEvent(std::string type, int keyCode, unsigned charCode = 0)
        : Event(std::move(type), false, true), keyCode(keyCode), charCode(charCode) {}
    int keyCode;
    unsigned charCode;
    std::shared_ptr<Event> clone() const override { return std::make_shared<KeyEvent>(*this); }
    std::string toString() const override { return formatToString("KeyEvent"); }
};

}  // namespace vp
