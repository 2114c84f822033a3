/*
 * Translates between the context bus and the page container: a request is unpacked into a page
 * class, and the container's change goes out as a new PageEvent.
 */
#include "view/mediators/PagesContainerMediator.h"

#include "events/PageEvent.h"
#include "model/vo/PageVO.h"
#include "view/components/PagesContainer.h"

namespace velmar {

PagesContainer& PagesContainerMediator::container() const { return view<PagesContainer>(); }

void PagesContainerMediator::onRegister() {
    listen(bus(), PageEvent::CHANGE_PAGE, [this](vp::Event& e) {
        // An event of another type, or one without a page or page class, is dropped and the
        // container is left alone.
        auto* change = dynamic_cast<PageEvent*>(&e);
        if (change && change->pageVO && change->pageVO->pageClass) container().changePage(*change->pageVO->pageClass);
    });
    listen(container(), PagesContainer::PAGE_CHANGED, [this](vp::Event&) { dispatch(PageEvent(PageEvent::PAGE_CHANGED)); });
    container().initInstance();
}

void PagesContainerMediator::onRemove() { container().destroy(); }

}  // namespace velmar
