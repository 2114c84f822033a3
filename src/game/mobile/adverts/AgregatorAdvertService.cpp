/*
 * Fills the provider list at injection and offers each event to the providers in order.
 */
#include "mobile/adverts/AgregatorAdvertService.h"

#include "mobile/adverts/ChartboosAdvertService.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void AgregatorAdvertService::inject(vp::Injector& injector) {
    auto chartboost = std::make_shared<ChartboosAdvertService>();
    chartboost->inject(injector);
    // The provider settles whether it is supported inside its own inject(), so this test must come
    // after it. Unsupported ones stay out of the list.
    if (chartboost->isSupported()) providers_.push_back(std::move(chartboost));
    else logger_.debug("no advert provider on this device");
}

bool AgregatorAdvertService::postEvent(const std::string& eventName) {
    if (off_) return false;
    for (auto& provider : providers_)
        if (provider->postEvent(eventName)) return true;
    return false;
}

}  // namespace velmar
