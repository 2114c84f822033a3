/*
 * Defines the event that reports changes of the model, told apart by its type string and carrying
 * one untyped payload. The template base supplies clone() and the class name for the log text, so
 * the class only adds its types and a constructor.
 */
#pragma once

#include <array>
#include <string>

#include "events/AppEvent.h"

namespace velmar {

// Changes of the application model, sent on the main context bus.
class ModelEvent : public AppEventT<ModelEvent> {
public:
    // AppEventT reads this member by name, so a class derived through it does not compile without
    // it.
    static constexpr const char* kClassName = "ModelEvent";

    // The class name in front keeps these strings apart from the types of other event classes sent
    // on the same bus.
    static constexpr const char* MODEL_IS_READY = "ModelEvent.MODEL_IS_READY";
    static constexpr const char* MODEL_UPDATED = "ModelEvent.MODEL_UPDATED";
    static constexpr const char* MODEL_FRIENDS_UPDATED = "ModelEvent.MODEL_FRIENDS_UPDATED";
    static constexpr const char* MODEL_CREDITS_CHANGED = "ModelEvent.MODEL_CREDITS_CHANGED";
    static constexpr const char* MODEL_KEYS_CHANGED = "ModelEvent.MODEL_KEYS_CHANGED";
    static constexpr const char* MODEL_RATING_CHANGED = "ModelEvent.MODEL_RATING_CHANGED";
    static constexpr const char* QUEST_INFO_LOADED = "ModelEvent.QUEST_INFO_LOADED";
    static constexpr const char* QUEST_INFO_UPDATED = "ModelEvent.QUEST_INFO_UPDATED";

    // Every type, in the order of the class.
    static constexpr std::array<const char*, 8> kTypes = {
        MODEL_IS_READY,
        MODEL_UPDATED,
        MODEL_FRIENDS_UPDATED,
        MODEL_CREDITS_CHANGED,
        MODEL_KEYS_CHANGED,
        MODEL_RATING_CHANGED,
        QUEST_INFO_LOADED,
        QUEST_INFO_UPDATED,
    };

    explicit ModelEvent(std::string type, EventData eventData = {}, bool bubbles = false, bool cancelable = false)
        : AppEventT(std::move(type), std::move(eventData), bubbles, cancelable) {}
};

}  // namespace velmar
