/*
 * Builds the offer list row by row, each row being a sprite around a library clip with one text
 * field. The popup's initInstance has to run first: it sets up the container that addItem and
 * addInfoItem append to, and without a container the rows are made but not shown.
 */
#include "view/slots/popups/FreeCoinsOffersPopup.h"

#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

FreeCoinsOfferItem::FreeCoinsOfferItem(const char* clip) : clip_(vp::ClipLibrary::instance().make(clip)) {
    if (!clip_) return;
    addChild(clip_);
    // The clip's children take no mouse events, so a press on the text counts as a press on the
    // clip.
    clip_->setMouseChildren(false);
    setUseHandCursor(true);
}

void FreeCoinsOfferItem::initInstance(const std::string& partnerName, bool first) {
    // A missing clip or field leaves the row without text instead of failing.
    if (auto tf = clip_ ? clip_->getChild<vp::TextField>("tfDescription") : nullptr)
        tf->setText("Free coins offer via " + partnerName + "\n" +
                    (first ? "Find ways to earn free coins!" : "Even more ways to get free coins!"));
}

void FreeCoinsOfferItem::initInfo() {
    if (auto tf = clip_ ? clip_->getChild<vp::TextField>("tfDescription") : nullptr)
        tf->setText("You will get your coins as soon as we receive\na confirmation from the advert systems.");
}

std::string FreeCoinsOfferItem::description() const {
    auto tf = clip_ ? clip_->getChild<vp::TextField>("tfDescription") : nullptr;
    return tf ? tf->text() : std::string();
}

void FreeCoinsOffersPopup::initInstance() { initContainer(651, 483, 100, BasicPopup::FREE_COINS_OFFER, 18, 72, 1, -3); }

std::shared_ptr<FreeCoinsOfferItem> FreeCoinsOffersPopup::addItem(const std::string& partnerName, bool first) {
    auto item = std::make_shared<FreeCoinsOfferItem>();
    item->initInstance(partnerName, first);
    if (container()) {
        container()->addItem(item);
        // Laid out again after each row, so rows may be added at different times.
        container()->update();
    }
    // Returned even when there is no container, so the caller can attach its listener either way.
    return item;
}

void FreeCoinsOffersPopup::addInfoItem() {
    auto item = std::make_shared<FreeCoinsOfferInfoItem>();
    item->initInstance();
    if (container()) {
        container()->addItem(item);
        container()->update();
    }
}

}  // namespace velmar
