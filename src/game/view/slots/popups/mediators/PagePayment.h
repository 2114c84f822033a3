#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/OwnerToken.h"
#include "platform/io/Json.h"

namespace vp {
class Injector;
class PageBridge;
}  // namespace vp

namespace velmar {

class BuyCoinVO;
class ServerDataService;

// Paying for a pack through the page that hosts the web build: the page function
// "fbPay" with the pack's id and product id, the page's report of the payment to a
// handler registered under the build's callback name, and a completed payment sent
// to the game server as "acceptPayment" with the report's six fields. The page keeps
// one function under that name, so one registration stands at a time: that of the
// latest payment, whichever shop started it. It outlives the shop, so a payment
// completed after the shop has gone still reaches the server, whose answer brings
// the player's balance. The report is the page's word: only a status object with
// fields of the expected kinds and `status` "completed" goes on, and each payment
// id once.
class PagePayment {
public:
    static constexpr const char* COMPLETED = "completed";

    // The page bound in `injector`, else the page hosting this run.
    PagePayment(vp::Injector& injector, vp::Logger logger);

    // Whether there is a page to pay through.
    bool available() const;
    // "fbPay" for the pack; `onAccepting` runs as its completed payment goes to the
    // server, with the ticket of that "acceptPayment", while this object is there.
    void pay(const BuyCoinVO& pack, std::function<void(std::uint64_t)> onAccepting);
    // The page function "alert" with `text`.
    void alert(const std::string& text);

    // The status object of a page report (its first argument) when it is a
    // completed payment with fields of the expected kinds; none otherwise, with why.
    static std::optional<vp::Json> completedStatus(const vp::Json& args, std::string* why = nullptr);

private:
    std::shared_ptr<vp::PageBridge> page_;
    std::shared_ptr<ServerDataService> dataService_;
    vp::Logger logger_;
    vp::OwnerToken owner_;  // last
};

}  // namespace velmar
