/*
 * Defines the string-keyed events through which commands, models and views work together without
 * calling each other directly. A sender builds an event from a type constant and an optional
 * payload and dispatches it on a bus; listeners registered for that type read the payload through
 * eventData. For a bonus pick, BONUS_CARD_SELECT starts the request, BONUS_GAME_RESULT brings the
 * answer and BONUS_DEALT follows once the model has booked it. The class does not tie a payload
 * shape to a type, so sender and listener have to agree on it. The constants are listed a second
 * time in kTypes, whose length is written by hand.
 */
#pragma once

#include <array>
#include <string>

#include "events/AppEvent.h"

namespace velmar {

// The event shared by the main application and every slot-machine module.
class SlotEvent : public AppEventT<SlotEvent> {
public:
    // The same word prefixes the type strings below, so a member name that also exists in another
    // event class still yields a different string.
    static constexpr const char* kClassName = "SlotEvent";

    // The constants are plain character pointers, so == between two of them compares addresses,
    // not text. Compare through std::string, which is also what the constructor takes.
    static constexpr const char* GET_INITIAL_DATA = "SlotEvent.GET_INITIAL_DATA";
    static constexpr const char* SET_INITIAL_DATA = "SlotEvent.SET_INITIAL_DATA";
    static constexpr const char* UPDATE_CREDITS_INFO = "SlotEvent.UPDATE_CREDITS_INFO";
    // Carries a SpinRequestVO, whose stake is per line: linesCount 5 with stake 2 plays 10 in
    // total.
    static constexpr const char* SPIN = "SlotEvent.SPIN";
    static constexpr const char* SPIN_SWAP = "SlotEvent.SPIN_SWAP";
    // A different key from RESULT just below; a listener for one does not hear the other.
    static constexpr const char* SPIN_RESULT = "SlotEvent.SPIN_RESULT";
    static constexpr const char* RESULT = "SlotEvent.RESULT";
    static constexpr const char* LINES_CHANGED = "SlotEvent.LINES_CHANGED";
    static constexpr const char* SPIN_COMPLETED = "SlotEvent.SPIN_COMPLETED";
    static constexpr const char* DOUBLE_GAME_START = "SlotEvent.DOUBLE_GAME_START";
    static constexpr const char* DOUBLE_GAME_RESULT = "SlotEvent.DOUBLE_GAME_RESULT";
    static constexpr const char* DOUBLE_GAME_USER_RESULT = "SlotEvent.DOUBLE_GAME_USER_RESULT";
    static constexpr const char* DOUBLE_GAME_COLLECT = "SlotEvent.DOUBLE_GAME_COLLECT";
    // Sent by SlotModel::dealHand once the picked card and the other three are filled in. The
    // payload is the DoubleGameResultVO record itself, not JSON.
    static constexpr const char* HAND_DEALT = "SlotEvent.HAND_DEALT";
    // Starts a server call in spite of its name: StartDoubleGameCommand reads "step" from the JSON
    // payload and risks the pending win with it.
    static constexpr const char* HAND_RESULT = "SlotEvent.HAND_RESULT";
    // Easily confused with SpinResultEvent::SHOW_WIN_LINES, which is a separate type with its own
    // completion.
    static constexpr const char* SHOW_WIN_LINE = "SlotEvent.SHOW_WIN_LINE";
    static constexpr const char* SHOW_WIN_SYMBOLS = "SlotEvent.SHOW_WIN_SYMBOLS";
    static constexpr const char* WIN_COLLECTED = "SlotEvent.WIN_COLLECTED";
    static constexpr const char* DEALER_CARD_READY = "SlotEvent.DEALER_CARD_READY";
    // The raw answer, heard on the module bus by StartBonusGameCommand only while it waits for
    // one. Views that need the updated step and total should use BONUS_DEALT instead, because at
    // this point the model may not have booked the prize yet.
    static constexpr const char* BONUS_GAME_RESULT = "SlotEvent.BONUS_GAME_RESULT";
    static constexpr const char* SUPERBONUS_GAME_RESULT = "SlotEvent.SUPERBONUS_GAME_RESULT";
    // Passes on the same JSON as the answer, but on the context bus and after bonusTotalWin and
    // bonusCurrentStep have changed. After a prize of 0 a listener already sees step 1, while the
    // total still shows the finished round.
    static constexpr const char* BONUS_DEALT = "SlotEvent.BONUS_DEALT";
    // The pick has to be in bonusItemSelectedNumber before this is dispatched, since the command
    // reads stake, step and pick from the slot model and nothing from the event.
    static constexpr const char* BONUS_CARD_SELECT = "SlotEvent.BONUS_CARD_SELECT";
    static constexpr const char* BONUS_GAME_START = "SlotEvent.BONUS_GAME_START";
    static constexpr const char* BONUS_GAME_COLLECT = "SlotEvent.BONUS_GAME_COLLECT";
    static constexpr const char* BONUS_GAME_ANIMATION = "SlotEvent.BONUS_GAME_ANIMATION";
    static constexpr const char* SCATTER_ANIMATION = "SlotEvent.SCATTER_ANIMATION";
    static constexpr const char* SCATTER_ANIMATION_ENDED = "SlotEvent.SCATTER_ANIMATION_ENDED";
    static constexpr const char* SLOT_GAME_SELECTED = "SlotEvent.SLOT_GAME_SELECTED";
    static constexpr const char* SLOT_GAME_CLOSED = "SlotEvent.SLOT_GAME_CLOSED";
    static constexpr const char* LOCKED_SLOT_GAME_SELECTED = "SlotEvent.LOCKED_SLOT_GAME_SELECTED";
    static constexpr const char* MONEY_MACHINE_COLLECT = "SlotEvent.MONEY_MACHINE_COLLECT";
    static constexpr const char* MONEY_BONUS_COLLECTED = "SlotEvent.MONEY_BONUS_COLLECTED";
    static constexpr const char* LEADERBOARD_DATA_REQUEST = "SlotEvent.LEADERBOARD_DATA_REQUEST";
    static constexpr const char* LEADERBOARD_DATA_RESULT = "SlotEvent.LEADERBOARD_DATA_RESULT";
    // The spelling is part of the key. Code or data that names the type by a literal must match it
    // letter for letter, and a change here has to be made there too.
    static constexpr const char* ACHIEVMENT_DATA_REQUEST = "SlotEvent.ACHIEVMENT_DATA_REQUEST";
    static constexpr const char* ACHIEVMENT_DATA_RESULT = "SlotEvent.ACHIEVMENT_DATA_RESULT";
    static constexpr const char* EXCHANGE_DATA_REQUEST = "SlotEvent.EXCHANGE_DATA_REQUEST";
    static constexpr const char* EXCHANGE_DATA_RESULT = "SlotEvent.EXCHANGE_DATA_RESULT";
    static constexpr const char* PLATFORM_PURCHASES_RESULT = "SlotEvent.PLATFORM_PURCHASES_RESULT";
    static constexpr const char* EXCHANGE_SPECIAL_OFFER_RESULT = "SlotEvent.EXCHANGE_SPECIAL_OFFER_RESULT";
    static constexpr const char* SPECIAL_OFFER_DATA_RESULT = "SlotEvent.SPECIAL_OFFER_DATA_RESULT";
    static constexpr const char* NEED_SPECIAL_OFFER_CHECK = "SlotEvent.NEED_SPECIAL_OFFER_CHECK";
    static constexpr const char* EXCHANGE_ITEM_SELECTED = "SlotEvent.EXCHANGE_ITEM_SELECTED";
    static constexpr const char* EXCHANGE_BUY_REQUEST = "SlotEvent.EXCHANGE_BUY_REQUEST";
    static constexpr const char* EXCHANGE_BUY_RESULT = "SlotEvent.EXCHANGE_BUY_RESULT";
    static constexpr const char* EXCHANGE_FREE_MONEY = "SlotEvent.EXCHANGE_FREE_MONEY";
    static constexpr const char* CLOSE_BUYCOINS_DAILOG = "SlotEvent.CLOSE_BUYCOINS_DAILOG";
    static constexpr const char* SHOW_POPUPS_TO_USER = "SlotEvent.SHOW_POPUPS_TO_USER";
    static constexpr const char* QUEST_INFO_RESULT = "SlotEvent.QUEST_INFO_RESULT";
    static constexpr const char* PAYTABLE_SHOW = "SlotEvent.PAYTABLE_SHOW";
    static constexpr const char* PAYTABLE_HIDE = "SlotEvent.PAYTABLE_HIDE";
    static constexpr const char* SLOT_BALANCE_UPDATED = "SlotEvent.SLOT_BALANCE_UPDATED";
    // A third key beside ACHIEVMENT_DATA_REQUEST and ACHIEVMENT_DATA_RESULT; registering for one
    // of them does not cover the others.
    static constexpr const char* ACHIEVMENT_DATA_RECIEVED = "SlotEvent.ACHIEVMENT_DATA_RECIEVED";
    static constexpr const char* SLOT_EXP_UPDATED = "SlotEvent.SLOT_EXP_UPDATED";
    static constexpr const char* NEW_STAR_ACHIEVED = "SlotEvent.NEW_STAR_ACHIEVED";
    static constexpr const char* NEW_LEVEL_ACHIEVED = "SlotEvent.NEW_LEVEL_ACHIEVED";
    static constexpr const char* SCRATCH_CARD_ITEM_SELECTED = "SlotEvent.SCRATCH_CARD_ITEM_SELECTED";
    static constexpr const char* SCRATCH_CARD_RESULT = "SlotEvent.SCRATCH_CARD_RESULT";
    static constexpr const char* SCRATCH_GAME_FINISH = "SlotEvent.SCRATCH_GAME_FINISH";
    static constexpr const char* ACCEPT_PAYMENT_FINISH = "SlotEvent.ACCEPT_PAYMENT_FINISH";
    static constexpr const char* BIG_WIN = "SlotEvent.BIG_WIN";
    static constexpr const char* UPDATE_WINNING = "SlotEvent.UPDATE_WINNING";
    static constexpr const char* FREE_SPIN_FINISHED = "SlotEvent.FREE_SPIN_FINISHED";
    static constexpr const char* IPHONE_RECIEPT_VALIDATED = "SlotEvent.IPHONE_RECIEPT_VALIDATED";
    static constexpr const char* OFFER_DATA_RECIEVED = "SlotEvent.OFFER_DATA_RECIEVED";
    static constexpr const char* STARTUP_PARAMS_RECEIVED = "SlotEvent.STARTUP_PARAMS_RECEIVED";
    static constexpr const char* UPADATE_APPLICATION = "SlotEvent.UPADATE_APPLICATION";
    static constexpr const char* BONUS_COMPLETE_LOCAL_PUSH = "SlotEvent.BONUS_COMPLETE_LOCAL_PUSH";
    static constexpr const char* APPLICATON_RESUMED = "SlotEvent.APPLICATON_RESUMED";
    static constexpr const char* APPLICATON_PAUSED = "SlotEvent.APPLICATON_PAUSED";
    // A new type needs its constant, an entry at the same place in kTypes and a length raised from
    // 72 to 73. Forgetting the length stops the build, but raising it without adding the entry
    // compiles and leaves a null pointer at the end of the array.
    static constexpr const char* SLOT_GAME_ADVERT = "SlotEvent.SLOT_GAME_ADVERT";

    // Every type, in the order of the class.
    static constexpr std::array<const char*, 72> kTypes = {
        GET_INITIAL_DATA,
        SET_INITIAL_DATA,
        UPDATE_CREDITS_INFO,
        SPIN,
        SPIN_SWAP,
        SPIN_RESULT,
        RESULT,
        LINES_CHANGED,
        SPIN_COMPLETED,
        DOUBLE_GAME_START,
        DOUBLE_GAME_RESULT,
        DOUBLE_GAME_USER_RESULT,
        DOUBLE_GAME_COLLECT,
        HAND_DEALT,
        HAND_RESULT,
        SHOW_WIN_LINE,
        SHOW_WIN_SYMBOLS,
        WIN_COLLECTED,
        DEALER_CARD_READY,
        BONUS_GAME_RESULT,
        SUPERBONUS_GAME_RESULT,
        BONUS_DEALT,
        BONUS_CARD_SELECT,
        BONUS_GAME_START,
        BONUS_GAME_COLLECT,
        BONUS_GAME_ANIMATION,
        SCATTER_ANIMATION,
        SCATTER_ANIMATION_ENDED,
        SLOT_GAME_SELECTED,
        SLOT_GAME_CLOSED,
        LOCKED_SLOT_GAME_SELECTED,
        MONEY_MACHINE_COLLECT,
        MONEY_BONUS_COLLECTED,
        LEADERBOARD_DATA_REQUEST,
        LEADERBOARD_DATA_RESULT,
        ACHIEVMENT_DATA_REQUEST,
        ACHIEVMENT_DATA_RESULT,
        EXCHANGE_DATA_REQUEST,
        EXCHANGE_DATA_RESULT,
        PLATFORM_PURCHASES_RESULT,
        EXCHANGE_SPECIAL_OFFER_RESULT,
        SPECIAL_OFFER_DATA_RESULT,
        NEED_SPECIAL_OFFER_CHECK,
        EXCHANGE_ITEM_SELECTED,
        EXCHANGE_BUY_REQUEST,
        EXCHANGE_BUY_RESULT,
        EXCHANGE_FREE_MONEY,
        CLOSE_BUYCOINS_DAILOG,
        SHOW_POPUPS_TO_USER,
        QUEST_INFO_RESULT,
        PAYTABLE_SHOW,
        PAYTABLE_HIDE,
        SLOT_BALANCE_UPDATED,
        ACHIEVMENT_DATA_RECIEVED,
        SLOT_EXP_UPDATED,
        NEW_STAR_ACHIEVED,
        NEW_LEVEL_ACHIEVED,
        SCRATCH_CARD_ITEM_SELECTED,
        SCRATCH_CARD_RESULT,
        SCRATCH_GAME_FINISH,
        ACCEPT_PAYMENT_FINISH,
        BIG_WIN,
        UPDATE_WINNING,
        FREE_SPIN_FINISHED,
        IPHONE_RECIEPT_VALIDATED,
        OFFER_DATA_RECIEVED,
        STARTUP_PARAMS_RECEIVED,
        UPADATE_APPLICATION,
        BONUS_COMPLETE_LOCAL_PUSH,
        APPLICATON_RESUMED,
        APPLICATON_PAUSED,
        SLOT_GAME_ADVERT,
    };

    // Takes the type as free text and does not itself compare it with kTypes. The payload is empty
    // unless given, so a listener that expects JSON has to handle a null json(), as the bonus and
    // double-up commands do. Being explicit, it keeps a bare string from turning into an event
    // unnoticed.
    explicit SlotEvent(std::string type, EventData eventData = {}, bool bubbles = false, bool cancelable = false)
        : AppEventT(std::move(type), std::move(eventData), bubbles, cancelable) {}
};

}  // namespace velmar
