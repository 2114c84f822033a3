/*
 * Fills one carousel tile from a SlotVO. initItem keeps the slot, swaps in a new picture and ends
 * with checkAvailability, which hides both badges and then shows the stars or the lock. Because it
 * starts from that reset, checkAvailability can be called again alone when the level or keys
 * change.
 */
#include "view/slots/elements/SlotIcon.h"

#include "framework/display/image/ImageBase.h"
#include "model/vo/SlotVO.h"
#include "platform/display/TextField.h"
#include "utils/GameSettings.h"
#include "platform/movie/ClipLibrary.h"
#include "utils/Environment.h"

namespace velmar {

SlotIcon::SlotIcon() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcSlotIcon")) {}

SlotIcon::~SlotIcon() = default;

void SlotIcon::initItem(std::shared_ptr<SlotVO> slot, unsigned userLevel, unsigned userKeys) {
    _slotData = std::move(slot);
    if (!_slotData) return;
    if (picture_) removeChild(picture_);
    picture_ = std::make_shared<ImageBase>();
    picture_->setX(kPictureX);
    // Index 1 puts the picture above the clip's first child and behind the others.
    addChildAt(picture_, numChildren() > 0 ? 1 : 0);
    picture_->loadImage(std::string(Environment::PROTOCOL) + "//" + GameSettings::current().assetHost + "/" +
                        _slotData->slotIconURL.value_or(""));
    checkAvailability(userLevel, userKeys);
}

void SlotIcon::checkAvailability(unsigned userLevel, unsigned userKeys) {
    if (!_slotData) return;
    auto lock = getChild<vp::DisplayObjectContainer>("lockItem");
    auto stars = getChild<vp::MovieClip>("slot_stars");
    if (lock) lock->setVisible(false);
    if (stars) stars->setVisible(false);
    _isUnlocked = false;
    const bool named = !_slotData->slotName.value_or("").empty();
    setUseHandCursor(named);
    setMouseEnabled(named);
    setMouseChildren(false);
    // A slot without a name stays inert: no stars, no lock, no mouse input, and not unlocked.
    if (!named) return;
    if (userLevel >= _slotData->availableFromLevel && userKeys >= _slotData->availableWithKeys) {
        _isUnlocked = true;
        if (stars) {
            stars->setVisible(true);
            // Frames count from 1, so 0 stars is frame 1 and 3 stars frame 4. The cap keeps the
            // cast within int.
            stars->gotoAndStop(static_cast<int>(std::min<std::uint32_t>(_slotData->stars, 1000)) + 1);
        }
    } else if (lock) {
        lock->setVisible(true);
        if (auto tf = lock->getChild<vp::TextField>("tfLevel")) tf->setText(std::to_string(_slotData->availableFromLevel));
        if (auto tf = lock->getChild<vp::TextField>("tfKeys")) tf->setText(std::to_string(_slotData->availableWithKeys));
    }
}

}  // namespace velmar
