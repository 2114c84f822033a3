#pragma once

#include "platform/core/Scheduler.h"
#include "platform/movie/Movie.h"

namespace velmar {

// One cell of the scratch card ("mcScratchCardItem"): covered on frame 1 and on
// frame 2 under the pointer; a click asks for it with
// "SlotEvent.SCRATCH_CARD_ITEM_SELECTED" (payload its id). Revealed, it plays its
// scratch-off from frame 3 to the value on frame 12 and no longer reacts.
class ScratchCardItem : public vp::SymbolClip {
public:
    static constexpr const char* SOUND = "sndScratch";
    static constexpr int COVERED = 1;
    static constexpr int COVERED_OVER = 2;
    static constexpr int SCRATCH_FROM = 3;
    static constexpr int REVEALED = 12;
    static constexpr double SCRATCH_SECONDS = 0.7;

    ScratchCardItem();

    void initInstance(unsigned itemId);
    void setResult(unsigned value);

    unsigned itemId() const { return _itemId; }
    bool revealed() const { return revealed_; }

private:
    unsigned _itemId = 0;
    bool revealed_ = false;
    vp::ConnectionBag pointer_;
    vp::TaskScope tasks_;
};

}  // namespace velmar
