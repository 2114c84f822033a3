#pragma once

#include <string>

namespace velmar {

// Full-screen adverts shown at application moments reported by placement name.
class IAdvertService {
public:
    virtual ~IAdvertService() = default;
    virtual bool isSupported() = 0;
    // True when an advert was shown.
    virtual bool postEvent(const std::string& eventName) = 0;
    virtual void disableAdvert() = 0;
    virtual void enableAdvert() = 0;
};

}  // namespace velmar
