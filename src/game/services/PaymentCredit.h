#pragma once

#include <cstdint>

#include "events/EventData.h"
#include "platform/io/Json.h"

namespace velmar {

// What "SlotEvent.ACCEPT_PAYMENT_FINISH" carries: {result: the coins credited,
// order: the purchase they pay for}. The order is the number the shop was given
// when it started the purchase (by the purchase service's `makePurchase`, or the
// ticket of the web build's "acceptPayment"); 0 marks coins that no shop asked for,
// a purchase of an earlier run credited at its re-check.
struct PaymentCredit {
    std::uint32_t coins = 0;
    std::uint64_t order = 0;

    static PaymentCredit of(const EventData& payload) {
        const vp::Json* data = payload.json();
        if (!data || !data->is_object()) return {};
        const vp::Json* order = vp::json::find(*data, "order");
        const bool whole = order && (order->is_number_unsigned() || (order->is_number_integer() && order->get<std::int64_t>() > 0));
        return {vp::json::uintField(*data, "result"), whole ? order->get<std::uint64_t>() : 0};
    }
    vp::Json payload() const { return vp::Json{{"result", coins}, {"order", order}}; }
    // Whether these coins pay for `started`, the order a shop is waiting on (0: none).
    bool pays(std::uint64_t started) const { return started != 0 && order == started; }
};

}  // namespace velmar
