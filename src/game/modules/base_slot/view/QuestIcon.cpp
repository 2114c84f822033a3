#include "modules/base_slot/view/QuestIcon.h"

#include "platform/movie/ClipLibrary.h"

namespace velmar {

QuestIcon::QuestIcon() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcQuestIcon")) {}

}  // namespace velmar
