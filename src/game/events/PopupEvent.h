/*
 * Defines the event by which popups and the code serving them talk to each other: the type string
 * names the request or answer, and one untyped payload carries its details. Cloning and the log
 * text come from the template base. Nothing in the event ties an answer to a particular request,
 * so listeners have only the type and the payload to go by.
 */
#pragma once

#include <array>
#include <string>

#include "events/AppEvent.h"

namespace velmar {

// Requests and answers of gifts, friend lists, login, rate and update prompts and offers.
class PopupEvent : public AppEventT<PopupEvent> {
public:
    static constexpr const char* kClassName = "PopupEvent";

    // Five subjects have a request and a response type: gift list, sending, receiving, user list
    // and login. With the six single types below, that makes the 16 entries of kTypes.
    static constexpr const char* GIFTS_LIST_REQUEST = "PopupEvent.GIFTS_LIST_REQUEST";
    static constexpr const char* GIFTS_LIST_RESPONSE = "PopupEvent.GIFTS_LIST_RESPONSE";
    static constexpr const char* SEND_GIFT_REQUEST = "PopupEvent.SEND_GIFT_REQUEST";
    static constexpr const char* SEND_GIFT_RESPONSE = "PopupEvent.SEND_GIFT_RESPONSE";
    static constexpr const char* RECIEVE_GIFT_REQUEST = "PopupEvent.RECIEVE_GIFT_REQUEST";
    static constexpr const char* RECIEVE_GIFT_RESPONSE = "PopupEvent.RECIEVE_GIFT_RESPONSE";
    static constexpr const char* USERS_LIST_REQUEST = "PopupEvent.USERS_LIST_REQUEST";
    static constexpr const char* USERS_LIST_RESPONSE = "PopupEvent.USERS_LIST_RESPONSE";
    // This type has no response counterpart, and neither do the demo, rate, update and offer
    // types.
    static constexpr const char* REMOVE_PRESENT_REQUEST = "PopupEvent.REMOVE_PRESENT_REQUEST";
    static constexpr const char* LOGIN_REQUEST = "PopupEvent.LOGIN_REQUEST";
    static constexpr const char* LOGIN_RESPONSE = "PopupEvent.LOGIN_RESPONSE";
    static constexpr const char* DEMO_REQUEST = "PopupEvent.DEMO_REQUEST";
    static constexpr const char* RATE_APP_REQUEST = "PopupEvent.RATE_APP_REQUEST";
    static constexpr const char* UPDATE_APP_CONTENT = "PopupEvent.UPDATE_APP_CONTENT";
    static constexpr const char* OFFER_CANCEL_REQUEST = "PopupEvent.OFFER_CANCEL_REQUEST";
    static constexpr const char* OFFER_ACCEPT_REQUEST = "PopupEvent.OFFER_ACCEPT_REQUEST";

    // Every type, in the order of the class.
    static constexpr std::array<const char*, 16> kTypes = {
        GIFTS_LIST_REQUEST,
        GIFTS_LIST_RESPONSE,
        SEND_GIFT_REQUEST,
        SEND_GIFT_RESPONSE,
        RECIEVE_GIFT_REQUEST,
        RECIEVE_GIFT_RESPONSE,
        USERS_LIST_REQUEST,
        USERS_LIST_RESPONSE,
        REMOVE_PRESENT_REQUEST,
        LOGIN_REQUEST,
        LOGIN_RESPONSE,
        DEMO_REQUEST,
        RATE_APP_REQUEST,
        UPDATE_APP_CONTENT,
        OFFER_CANCEL_REQUEST,
        OFFER_ACCEPT_REQUEST,
    };

    // The payload defaults to none, so a listener has to test it before reading a value.
    explicit PopupEvent(std::string type, EventData eventData = {}, bool bubbles = false, bool cancelable = false)
        : AppEventT(std::move(type), std::move(eventData), bubbles, cancelable) {}
};

}  // namespace velmar
