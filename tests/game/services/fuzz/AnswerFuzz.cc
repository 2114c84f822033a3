// Fuzz entry for the answer road: the first byte picks a game-server method, the rest
// is the answer body. The body goes through the client's envelope steps and, when it
// is a success, through the method's route into the model's records and the slot
// payloads; nothing may crash, whatever the server sends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "controller/AnswerRouting.h"
#include "events/ServerEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "services/ServerMethod.h"

namespace {

using namespace velmar;

// The client with its transfers never pumped: each answer is handed in directly.
struct OfflineClient : ServerDataService {
    using ServerDataService::ServerDataService;
    void answer(const std::string& method, const std::string& body) {
        sendRequest({{"req", method}});
        try {
            handleAnswer(body);
        } catch (const std::exception&) {
            // A route may refuse an answer of the wrong shape; the frame loop logs it.
        }
        reset();
        http().cancelAll();
    }
    std::string endpoint() const override { return "https://127.0.0.1:9/none"; }
};

struct Road {
    vp::ManualLoop loop;
    std::shared_ptr<vp::EventDispatcher> bus = std::make_shared<vp::EventDispatcher>();
    std::shared_ptr<vp::EventDispatcher> moduleBus = std::make_shared<vp::EventDispatcher>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    OfflineClient client{bus, model};
    double offerDelay = 0;
    vp::ScopedConnection routed;

    Road() {
        model->currentUser->uid = "fuzz";
        routed = bus->addEventListener(ServerEvent::RESPONSE, [this](vp::Event& e) {
            auto& answer = static_cast<ServerEvent&>(e);
            const auto data = answer.serverData.sharedJson();
            const ServerMethodInfo* method = ServerMethod::find(answer.serverMethod);
            if (!data || vp::json::isEmptyData(data.get()) || !method || !method->route) return;
            AnswerRouting to(answer, *model, client, *moduleBus, injector, offerDelay);
            method->route(to, *data);
        });
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vp::Log::setLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Road road;
    if (size == 0) return 0;
    const auto methods = ServerMethod::all();
    const std::string method(methods[data[0] % methods.size()].name);
    road.client.answer(method, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
