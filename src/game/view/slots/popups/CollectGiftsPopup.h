#pragma once

#include <memory>
#include <vector>

#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

class PresentVO;

// The received gifts (title 3), one row each in the server's order, or the
// drawn "no gifts" row. A collected or removed gift leaves the list at once (the
// list is rebuilt from the top), then the request goes out from the popup.
class CollectGiftsPopup : public BasicPopup {
public:
    void initInstance() {}
    void initItems(std::vector<std::shared_ptr<PresentVO>> items);

    const std::vector<std::shared_ptr<PresentVO>>& presents() const { return _presentItems; }

private:
    void fill();
    void onRowRequest(vp::Event& e);

    std::vector<std::shared_ptr<PresentVO>> _presentItems;
    vp::ConnectionBag rows_;
};

}  // namespace velmar
