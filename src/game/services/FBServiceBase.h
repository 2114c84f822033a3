#pragma once

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/mvc/Buses.h"
#include "services/FBService.h"

namespace vp {
class Injector;
class Event;
}  // namespace vp

namespace velmar {

class SocialDataVO;

// The common base of the identity bindings: an actor of the application context
// that sends its events on the context bus.
class FBServiceBase : public FBService {
public:
    static constexpr const char* FB_APP_NAMESPACE = "velmarslots";
    static constexpr const char* FB_ACTION_EARN = "Earn";
    static constexpr const char* FB_ACTION_GET = "Get";
    static constexpr const char* FB_ACTION_WIN = "Win";
    static constexpr const char* FB_ACTION_INVITE = "Invite";
    // The social application id (decimal digits), a build setting: VELMAR_FB_APP_ID.
    static const std::string& FB_APP_ID();
    // The large picture of a social-network user: "https://" + the configured picture host + "/" + id +
    // "/picture?type=large".
    static std::string pictureAddress(const std::string& id);

    FBServiceBase();
    ~FBServiceBase() override;

    void inject(vp::Injector& injector);

    void mergeGuestWith(const std::string& platform) override;
    void relogin(const std::string& platform) override;

    // The profile this binding built last; none until it builds one.
    const std::shared_ptr<SocialDataVO>& userData() const { return _userData; }

protected:
    void dispatch(vp::Event& e);
    vp::ContextBus& eventDispatcher() const { return *bus_; }

    std::shared_ptr<SocialDataVO> _userData;
    std::shared_ptr<vp::ContextBus> bus_;
    vp::Logger logger_{"FBService"};
};

}  // namespace velmar
