/*
 * Names the handshake that paces the presentation of a result. A step goes out under its own type,
 * whoever shows it does the work, and the matching completion type reports the end. Thirteen such
 * pairs are followed by four types without a partner, which gives the 30 entries of kTypes. The
 * order of the constants does not decide the order in which steps run; that is up to the sender.
 */
#pragma once

#include <array>
#include <string>

#include "events/AppEvent.h"

namespace velmar {

// The steps of presenting one spin or double-up result: each announced by the
// sequencer and answered by its "_COMPLETE" type, all on the module bus.
class SpinResultEvent : public AppEventT<SpinResultEvent> {
public:
    static constexpr const char* kClassName = "SpinResultEvent";

    static constexpr const char* STOP_ROLLS = "SpinResultEvent.STOP_ROLLS";
    // Belongs to STOP_ROLLS by name only. Nothing in the class links a step to its completion, so
    // a handler must itself send the one for the step it was given.
    static constexpr const char* STOP_ROLLS_COMPLETE = "SpinResultEvent.STOP_ROLLS_COMPLETE";
    static constexpr const char* SHOW_WIN_LINES = "SpinResultEvent.SHOW_WIN_LINES";
    static constexpr const char* SHOW_WIN_LINES_COMPLETE = "SpinResultEvent.SHOW_WIN_LINES_COMPLETE";
    static constexpr const char* SHOW_NEW_STAR_POPUP = "SpinResultEvent.SHOW_NEW_STAR_POPUP";
    static constexpr const char* SHOW_NEW_STAR_POPUP_COMPLETE = "SpinResultEvent.SHOW_NEW_STAR_POPUP_COMPLETE";
    static constexpr const char* SHOW_NEW_LEVEL_POPUP = "SpinResultEvent.SHOW_NEW_LEVEL_POPUP";
    static constexpr const char* SHOW_NEW_LEVEL_POPUP_COMPLETE = "SpinResultEvent.SHOW_NEW_LEVEL_POPUP_COMPLETE";
    static constexpr const char* SHOW_ACHIEVEMENT_POPUP = "SpinResultEvent.SHOW_ACHIEVEMENT_POPUP";
    static constexpr const char* SHOW_ACHIEVEMENT_POPUP_COMPLETE = "SpinResultEvent.SHOW_ACHIEVEMENT_POPUP_COMPLETE";
    static constexpr const char* SHOW_FIVE_IN_A_ROW_POPUP = "SpinResultEvent.SHOW_FIVE_IN_A_ROW_POPUP";
    static constexpr const char* SHOW_FIVE_IN_A_ROW_POPUP_COMPLETE = "SpinResultEvent.SHOW_FIVE_IN_A_ROW_POPUP_COMPLETE";
    // Mega win and big win are separate steps with separate completions, so finishing one popup
    // does not answer the other.
    static constexpr const char* SHOW_MEGA_WIN_POPUP = "SpinResultEvent.SHOW_MEGA_WIN_POPUP";
    static constexpr const char* SHOW_MEGA_WIN_POPUP_COMPLETE = "SpinResultEvent.SHOW_MEGA_WIN_POPUP_COMPLETE";
    static constexpr const char* SHOW_BIG_WIN_POPUP = "SpinResultEvent.SHOW_BIG_WIN_POPUP";
    static constexpr const char* SHOW_BIG_WIN_POPUP_COMPLETE = "SpinResultEvent.SHOW_BIG_WIN_POPUP_COMPLETE";
    static constexpr const char* SHOW_BONUS_GAME = "SpinResultEvent.SHOW_BONUS_GAME";
    static constexpr const char* SHOW_BONUS_GAME_COMPLETE = "SpinResultEvent.SHOW_BONUS_GAME_COMPLETE";
    // Distinct from SHOW_BONUS_GAME: the game and its result are two steps, each closed by its own
    // completion. The free-spin types are split in the same way.
    static constexpr const char* SHOW_BONUS_RESULT = "SpinResultEvent.SHOW_BONUS_RESULT";
    static constexpr const char* SHOW_BONUS_RESULT_COMPLETE = "SpinResultEvent.SHOW_BONUS_RESULT_COMPLETE";
    static constexpr const char* SHOW_FREESPINS = "SpinResultEvent.SHOW_FREESPINS";
    static constexpr const char* SHOW_FREESPINS_COMPLETE = "SpinResultEvent.SHOW_FREESPINS_COMPLETE";
    static constexpr const char* SHOW_FREESPINS_RESULT = "SpinResultEvent.SHOW_FREESPINS_RESULT";
    static constexpr const char* SHOW_FREESPINS_RESULT_COMPLETE = "SpinResultEvent.SHOW_FREESPINS_RESULT_COMPLETE";
    static constexpr const char* SHOW_DOUBLE_GAME_RESULT = "SpinResultEvent.SHOW_DOUBLE_GAME_RESULT";
    static constexpr const char* SHOW_DOUBLE_GAME_RESULT_COMPLETE = "SpinResultEvent.SHOW_DOUBLE_GAME_RESULT_COMPLETE";
    // From here on the types have no completion constant, so a sender has no paired answer to wait
    // for.
    static constexpr const char* ALLOW_USER_INPUT = "SpinResultEvent.ALLOW_USER_INPUT";
    static constexpr const char* DEAL_DOUBLE_GAME = "SpinResultEvent.DEAL_DOUBLE_GAME";
    static constexpr const char* REQUEST_MONEY_COLLECT = "SpinResultEvent.REQUEST_MONEY_COLLECT";
    // Adding a type after this one also means adding it to kTypes and raising the length there; a
    // length that is too large compiles and leaves null entries at the end.
    static constexpr const char* REQUEST_DOUBLE_GAME = "SpinResultEvent.REQUEST_DOUBLE_GAME";

    // Every type, in the order of the class.
    static constexpr std::array<const char*, 30> kTypes = {
        STOP_ROLLS,
        STOP_ROLLS_COMPLETE,
        SHOW_WIN_LINES,
        SHOW_WIN_LINES_COMPLETE,
        SHOW_NEW_STAR_POPUP,
        SHOW_NEW_STAR_POPUP_COMPLETE,
        SHOW_NEW_LEVEL_POPUP,
        SHOW_NEW_LEVEL_POPUP_COMPLETE,
        SHOW_ACHIEVEMENT_POPUP,
        SHOW_ACHIEVEMENT_POPUP_COMPLETE,
        SHOW_FIVE_IN_A_ROW_POPUP,
        SHOW_FIVE_IN_A_ROW_POPUP_COMPLETE,
        SHOW_MEGA_WIN_POPUP,
        SHOW_MEGA_WIN_POPUP_COMPLETE,
        SHOW_BIG_WIN_POPUP,
        SHOW_BIG_WIN_POPUP_COMPLETE,
        SHOW_BONUS_GAME,
        SHOW_BONUS_GAME_COMPLETE,
        SHOW_BONUS_RESULT,
        SHOW_BONUS_RESULT_COMPLETE,
        SHOW_FREESPINS,
        SHOW_FREESPINS_COMPLETE,
        SHOW_FREESPINS_RESULT,
        SHOW_FREESPINS_RESULT_COMPLETE,
        SHOW_DOUBLE_GAME_RESULT,
        SHOW_DOUBLE_GAME_RESULT_COMPLETE,
        ALLOW_USER_INPUT,
        DEAL_DOUBLE_GAME,
        REQUEST_MONEY_COLLECT,
        REQUEST_DOUBLE_GAME,
    };

    // The payload defaults to empty, which suits a completion that only reports that its step is
    // over. The type text is not compared with kTypes here.
    explicit SpinResultEvent(std::string type, EventData eventData = {}, bool bubbles = false, bool cancelable = false)
        : AppEventT(std::move(type), std::move(eventData), bubbles, cancelable) {}
};

}  // namespace velmar
