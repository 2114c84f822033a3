/*
 * Ties the star popup's destruction to the removal of its mediator.
 */
#include "view/slots/popups/mediators/NewStarPopupMediator.h"

#include "view/slots/popups/NewStarPopup.h"

namespace velmar {

void NewStarPopupMediator::onRemove() { view<NewStarPopup>().destroy(); }

}  // namespace velmar
