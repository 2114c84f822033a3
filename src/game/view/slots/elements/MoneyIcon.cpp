/*
 * Wraps the drawn coin clip and can rest it on frame 1.
 */
#include "view/slots/elements/MoneyIcon.h"

#include "platform/movie/ClipLibrary.h"

namespace velmar {

MoneyIcon::MoneyIcon() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcMoneyIcon")) {}

void MoneyIcon::initInstance() { gotoAndStop(1); }

}  // namespace velmar
