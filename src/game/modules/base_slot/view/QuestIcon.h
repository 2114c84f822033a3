#pragma once

#include "platform/movie/Movie.h"

namespace velmar {

// The badge of the player's current quest (drawn clip "mcQuestIcon"). Created
// hidden by its owners; it asks them for fresh quest data with "needUpdate".
class QuestIcon : public vp::SymbolClip {
public:
    static constexpr const char* EVENT_NEED_UPDATE = "needUpdate";
    QuestIcon();
};

}  // namespace velmar
