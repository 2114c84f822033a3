#pragma once

#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

// One row of the free-coins offers: an offer wall's name and line, or the
// information row below them (the drawn clips "mcFreeCoinsOfferItem" and
// "mcFreeCoinsOfferInfoItem"). The whole row is one clickable target.
class FreeCoinsOfferItem : public vp::Sprite {
public:
    explicit FreeCoinsOfferItem(const char* clip = "mcFreeCoinsOfferItem");
    void initInstance(const std::string& partnerName, bool first);
    // The information row's text.
    void initInfo();
    std::string description() const;

private:
    vp::MovieClipPtr clip_;
};

// The information row below the walls.
class FreeCoinsOfferInfoItem : public FreeCoinsOfferItem {
public:
    FreeCoinsOfferInfoItem() : FreeCoinsOfferItem("mcFreeCoinsOfferInfoItem") { setUseHandCursor(false); }
    void initInstance() { initInfo(); }
};

// The free-coins offers: one row per offer wall that works in this build, then
// the information row. Its mediator fills it and opens the walls.
class FreeCoinsOffersPopup : public BasicPopup {
public:
    void initInstance();
    std::shared_ptr<FreeCoinsOfferItem> addItem(const std::string& partnerName, bool first);
    void addInfoItem();
};

}  // namespace velmar
