/*
 * Builds a catalogue slot from one slot-menu entry and lists its members for ValueObject.
 * ApplicationModel calls fromSlotMenu for each entry it keeps. Some answer keys differ from the
 * members they fill, while fields() uses the member names.
 */
#include "model/vo/SlotVO.h"

namespace velmar {

using namespace vp::json;

std::shared_ptr<SlotVO> SlotVO::fromSlotMenu(const vp::Json& e) {
    auto s = std::make_shared<SlotVO>();
    // The keys id, iconUrl, startLevel and startKeys fill slotId, slotIconURL, availableFromLevel
    // and availableWithKeys, so renaming a member must not change the key.
    s->slotId = uintField(e, "id");
    s->slotName = textField(e, "slotName");
    s->slotIconURL = textField(e, "iconUrl");
    s->availableFromLevel = uintField(e, "startLevel");
    s->availableWithKeys = uintField(e, "startKeys");
    s->assetsURL = textField(e, "assetsURL");
    s->bgURL = textField(e, "bgURL");
    s->soundsURL = textField(e, "soundsURL");
    // ApplicationModel::maxLinesCount() returns this value while the slot is open.
    s->maxLinesCount = uintField(e, "maxLinesCount");
    s->stars = uintField(e, "stars");
    s->rating = realField(e, "rating");
    s->fbFreeSpinsId = textField(e, "fbFreeSpinsId");
    s->fbBigWinId = textField(e, "fbBigWinId");
    return s;
}

std::vector<ValueObject::Field> SlotVO::fields() const {
    return {field("slotId", slotId),
            field("slotName", slotName),
            field("slotIconURL", slotIconURL),
            field("availableFromLevel", availableFromLevel),
            field("availableWithKeys", availableWithKeys),
            field("maxLinesCount", maxLinesCount),
            field("bgURL", bgURL),
            field("assetsURL", assetsURL),
            field("soundsURL", soundsURL),
            field("rating", rating),
            field("stars", stars),
            field("fbFreeSpinsId", fbFreeSpinsId),
            field("fbBigWinId", fbBigWinId)};
}

}  // namespace velmar
