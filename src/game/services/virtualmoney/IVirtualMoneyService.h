#pragma once

namespace velmar {

// A free-coins offer wall.
class IVirtualMoneyService {
public:
    virtual ~IVirtualMoneyService() = default;
    virtual bool isSupported() = 0;
    virtual void showOffers() = 0;
};

}  // namespace velmar
