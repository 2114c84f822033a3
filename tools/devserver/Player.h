#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/io/Json.h"

namespace velmar::devserver {

// The player's progress on one slot machine.
struct SlotProgress {
    std::uint32_t stars = 0;
    double rating = 0;  // 0-100 toward the next star
    std::uint32_t maxLines = 0;
};

struct Quest {
    std::string type = "spins";
    std::int64_t startMs = 0;
    std::int64_t durationS = 86400;
    std::int32_t aim = 50;
    std::int32_t progress = 0;
    std::int32_t reward = 1000;
    bool isUpdated = false;
    bool isComplete = false;
};

// One player, known by uid and mode ("native" guests, "facebook" social players).
// The server's own ledger: every amount the answers carry comes from here.
struct Player {
    std::string uid;
    std::string mode;

    std::uint32_t credits = 0;
    std::uint32_t keys = 0;
    double rating = 0;
    std::uint32_t level = 1;
    std::uint32_t maxBetPerLine = 0;
    std::uint32_t defaultBetPerLine = 1;
    std::uint32_t moneyMachineSpeed = 0;  // coins per minute
    std::uint32_t moneyMachineBank = 0;
    std::int64_t lastBonusMs = 0;  // whole seconds, as the answers show it

    std::uint32_t giftsCount = 0;
    std::uint32_t giftRecievedAchievment = 0;
    std::uint32_t giftSendAchievment = 0;
    std::uint32_t likeAchievment = 0;
    std::uint32_t friendsAchievment = 0;
    bool needScratchCard = false;
    vp::Json notifications = vp::Json::array();

    std::uint32_t sessionsCount = 0;
    std::int64_t lastSessionMs = 0;
    std::uint32_t slotVisits = 0;  // "setActiveSession" count

    // Profile from "userStartup".
    std::string name;
    std::string avatarPath;
    double birthday = 0;
    std::int32_t minAge = 0;
    std::int32_t maxAge = 0;
    std::string sex;
    bool hasPageLike = false;

    // The social uid a guest account was merged into ("import"); empty otherwise.
    std::string mergedInto;

    Quest quest;
    std::map<std::uint32_t, SlotProgress> slots;

    // Gifts waiting in the inbox: {id, senderName, senderUid, amount, isResponseAvailable}.
    vp::Json gifts = vp::Json::array();
    std::uint32_t nextGiftId = 1;
    std::uint32_t giftsSent = 0;
    std::uint32_t giftsCollected = 0;
    // Cells picked on the current scratch card.
    vp::Json scratchPicks = vp::Json::array();
    // The shop's ledger: orders and web payments credited, offer-wall points earned
    // and credited, the pack last confirmed for buying.
    vp::Json shop = vp::Json::object();

    // Adds coins without wrapping past the 32-bit count the client holds.
    void credit(std::uint64_t amount);

    vp::Json toJson() const;
    static Player fromJson(const vp::Json& j);
};

}  // namespace velmar::devserver
