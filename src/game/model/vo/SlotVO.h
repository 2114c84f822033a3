/*
 * Describes one slot machine: its unlock conditions, asset locations, line count and rating.
 */
#pragma once

#include <limits>
#include <memory>

#include "model/vo/ValueObject.h"
#include "platform/io/Json.h"

namespace velmar {

// One slot machine of the catalogue.
class SlotVO : public ValueObject {
public:
    std::uint32_t slotId = 0;
    Text slotName;
    Text slotIconURL;
    std::uint32_t availableFromLevel = 0;
    std::uint32_t availableWithKeys = 0;
    std::uint32_t maxLinesCount = 0;
    Text bgURL;
    Text assetsURL;
    Text soundsURL;
    // NaN stands for a rating not yet read. It is unequal even to itself, so test it with
    // std::isnan, not with ==.
    double rating = std::numeric_limits<double>::quiet_NaN();
    std::uint32_t stars = 0;
    Text fbFreeSpinsId;
    Text fbBigWinId;

    // One entry of a "slotMenu" answer.
    static std::shared_ptr<SlotVO> fromSlotMenu(const vp::Json& entry);

    const char* className() const override { return "SlotVO"; }
    std::vector<Field> fields() const override;
};

}  // namespace velmar
