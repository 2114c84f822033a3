#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/movie/Movie.h"

namespace velmar {

class ScratchCardItem;

// The scratch card ("mcScratchCard"): nine covered cells, three by three, of
// which the player scratches three, one at a time. Each accepted pick is passed on
// as "SlotEvent.SCRATCH_CARD_ITEM_SELECTED" (payload the cell id); the server's
// answer reveals its cell. Picks are taken again 0.3 s after the first and second
// answers; 1 s after the third the card dispatches "close".
class ScratchCard : public vp::SymbolClip {
public:
    static constexpr std::array<double, 3> Y_COORDS = {23, 133, 243};
    static constexpr std::array<double, 3> X_COORDS = {290, 404, 518};
    static constexpr unsigned CELLS = 9;
    static constexpr unsigned PICKS = 3;
    static constexpr double NEXT_PICK_DELAY = 0.3;
    static constexpr double CLOSE_DELAY = 1.0;

    ScratchCard();
    ~ScratchCard() override;

    void initInstance();
    void scratchResult(unsigned value, unsigned itemId, bool hasAnotherCard);
    void destroy() {}

    bool hasAnotherCard() const { return _hasAnotherCard; }
    unsigned currentStep() const { return _currentStep; }
    bool clickEnabled() const { return _clickEnabled; }
    const std::vector<std::shared_ptr<ScratchCardItem>>& items() const { return _scratchItemsArray; }

private:
    void onItemSelected(vp::Event& e);

    std::vector<std::shared_ptr<ScratchCardItem>> _scratchItemsArray;
    unsigned _currentStep = 0;
    bool _clickEnabled = false;
    bool _hasAnotherCard = false;
    bool closing_ = false;
    vp::ConnectionBag cells_;
    vp::TaskScope tasks_;
};

}  // namespace velmar
