/*
 * Stores the page carried by the event in the shared application model, which inject has to supply
 * before execute runs.
 */
#include "controller/ChangePageCommand.h"

#include "events/PageEvent.h"
#include "model/ApplicationModel.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void ChangePageCommand::inject(vp::Injector& in) { model_ = in.get<ApplicationModel>(); }

void ChangePageCommand::execute() { model_->currentPage = event<PageEvent>().pageVO; }

}  // namespace velmar
