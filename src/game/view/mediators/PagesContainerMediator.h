#pragma once

#include "platform/mvc/Mediator.h"

namespace velmar {

class PagesContainer;

// Passes the context's page requests to the page container and its page changes back.
class PagesContainerMediator : public vp::Mediator {
public:
    void onRegister() override;
    void onRemove() override;

private:
    PagesContainer& container() const;
};

}  // namespace velmar
