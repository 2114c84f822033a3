#pragma once

#include "platform/movie/Movie.h"

namespace velmar {

// The coin of the top panel (drawn clip "mcMoneyIcon") that spins while the
// credits count up.
class MoneyIcon : public vp::SymbolClip {
public:
    MoneyIcon();
    // Stops at frame 1, the still coin.
    void initInstance();
};

}  // namespace velmar
