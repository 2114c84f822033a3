#pragma once

#include <memory>

#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

class DemoLoginPopupContent;

// The guest prompt (title 7): a social login merges the guest into a social
// account; the close button leaves the player a guest.
class DemoLoginPopup : public BasicPopup {
public:
    DemoLoginPopup();
    ~DemoLoginPopup() override;

    void initInstance();
    const std::shared_ptr<DemoLoginPopupContent>& content() const { return content_; }

private:
    std::shared_ptr<DemoLoginPopupContent> content_;
    vp::ScopedConnection contentClose_;
};

}  // namespace velmar
