/*
 * Reports adverts as unsupported and every event as not shown, so callers can use IAdvertService
 * without a special case.
 */
#pragma once

#include "mobile/adverts/IAdvertService.h"

namespace velmar {

// Shows nothing.
class AdvertServiceStub : public IAdvertService {
public:
    bool isSupported() override { return false; }
    bool postEvent(const std::string&) override { return false; }
    void disableAdvert() override {}
    void enableAdvert() override {}
};

}  // namespace velmar
