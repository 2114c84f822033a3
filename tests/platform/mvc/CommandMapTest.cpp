/*
 * Checks how events on a context bus become command runs: repeated mappings, filtering by event
 * class, one-shot mappings, and commands that detain themselves to wait for something. Commands
 * receive a shared Log through the injector and write to it, so the order of the lines shows the
 * order of the runs. For each run inject() comes before execute(), and the event can be read in
 * both. The bus and the log have to be mapped in the injector before the first event is
 * dispatched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/CommandMap.h"

using namespace vp;

namespace {

struct Log {
    std::vector<std::string> lines;
};

struct ValueEvent : Event {
    ValueEvent(std::string type, int v) : Event(std::move(type)), value(v) {}
    // Copies as a ValueEvent, so that a cloned event keeps its class and its value.
    std::shared_ptr<Event> clone() const override { return std::make_shared<ValueEvent>(*this); }
    int value;
};

struct Recording : Command {
    void inject(Injector& in) {
        log = in.get<Log>();
        // Read here and not in execute(), which shows that the event is already available during
        // injection.
        seenAtInjection = event().type();
    }
    void execute() override {
        auto* v = dynamic_cast<ValueEvent*>(&event());
        // A ValueEvent gives "go:1"; an event of another class gives its type alone, such as
        // "lock".
        log->lines.push_back(seenAtInjection + (v ? ":" + std::to_string(v->value) : ""));
    }
    std::shared_ptr<Log> log;
    std::string seenAtInjection;
};

// Waits on the bus for an answer, detained, then lets itself go.
struct Waiting : Command {
    void inject(Injector& in) {
        log = in.get<Log>();
        bus = in.get<ContextBus>();
    }
    void execute() override {
        // Without this the command would not outlive execute(), and its listener would go with it.
        detain();
        listeners() += bus->addEventListener("answer", [this](Event&) {
            // Writes to the log before release(), because the command may be gone once it has let
            // itself go.
            log->lines.push_back("answered");
            release();
        });
    }
    std::shared_ptr<Log> log;
    std::shared_ptr<ContextBus> bus;
};

// The loop is declared first, so it is destroyed last, after the bus, the injector and the log.
struct Fixture {
    ManualLoop loop;
    std::shared_ptr<ContextBus> bus = std::make_shared<ContextBus>();
    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Fixture() {
        injector->mapValue(bus);
        injector->mapValue(log);
    }
};

}  // namespace

TEST(CommandMap, FreshCommandPerEventRunInsideTheDispatch) {
    Fixture f;
    CommandMap map(*f.bus, f.injector);
    map.mapEvent<Recording, ValueEvent>("go");
    map.mapEvent<Recording, ValueEvent>("go");  // again: no second run
    f.bus->dispatchEvent(ValueEvent("go", 1));
    // Standing between "go:1" and "go:2", this line proves that the command ran inside
    // dispatchEvent() and was not put off.
    f.log->lines.push_back("after first");
    f.bus->dispatchEvent(ValueEvent("go", 2));
    f.bus->dispatchEvent(Event("go"));  // another class on the context bus: filtered out
    EXPECT_EQ(f.log->lines, (std::vector<std::string>{"go:1", "after first", "go:2"}));
}

TEST(CommandMap, OneShotRunsOnceAndOneClassServesSeveralTypes) {
    struct Case {
        bool oneShot;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{true, {"startupComplete", "lock", "unlock", "lock"}},
                          Case{false, {"startupComplete", "lock", "unlock", "startupComplete", "lock"}}}) {
        Fixture f;
        CommandMap map(*f.bus, f.injector);
        map.mapEvent<Recording>("startupComplete", c.oneShot);
        map.mapEvent<Recording>("lock");
        map.mapEvent<Recording>("unlock");
        for (const char* type : {"startupComplete", "lock", "unlock", "startupComplete", "lock"}) f.bus->dispatchEvent(type);
        EXPECT_EQ(f.log->lines, c.expected) << "oneShot=" << c.oneShot;
        // A one-shot mapping is removed by its run, while the other one is still there.
        EXPECT_EQ(map.hasEventCommand<Recording>("startupComplete"), !c.oneShot);
    }
}

TEST(CommandMap, ADetainedCommandLivesUntilItsAnswerOrTheDisposal) {
    Fixture f;
    // Held by pointer so that the test can destroy the map while a command is still waiting.
    auto map = std::make_unique<CommandMap>(*f.bus, f.injector);
    map->mapEvent<Waiting>("ask");
    f.bus->dispatchEvent("ask");
    EXPECT_EQ(map->detainedCount(), 1u);
    f.bus->dispatchEvent("answer");
    // The first answer released the command and its listener, so the second one adds no line.
    f.bus->dispatchEvent("answer");
    EXPECT_EQ(f.log->lines, (std::vector<std::string>{"answered"}));
    EXPECT_EQ(map->detainedCount(), 0u);
    f.loop.pump();

    f.bus->dispatchEvent("ask");
    map.reset();  // the context goes: the waiting command goes with it
    EXPECT_FALSE(f.bus->hasEventListener("answer"));
    EXPECT_FALSE(f.bus->hasEventListener("ask"));
    f.bus->dispatchEvent("answer");
    EXPECT_EQ(f.log->lines.size(), 1u);
}

namespace {
// Reads its event as a ValueEvent, as commands of the module bus do.
struct ReadsValue : Command {
    void inject(Injector& in) { log = in.get<Log>(); }
    void execute() override {
        // Detained before the event is read: when the event is of another class the run ends on
        // the next line, and the map still has to let the command go.
        detain();
        log->lines.push_back("value " + std::to_string(event<ValueEvent>().value));
    }
    std::shared_ptr<Log> log;
};
}  // namespace

TEST(CommandMap, AnEventOfAnotherClassIsIgnoredAndTheCommandLetGo) {
    Fixture f;
    CommandMap map(*f.bus, f.injector);
    map.mapEvent<ReadsValue>("credits");  // no class filter: any event of the type reaches it
    // Mapped second, so it also shows that the cut-short run before it does not keep later
    // commands from running.
    map.mapEvent<Recording>("credits");
    f.bus->dispatchEvent(Event("credits"));
    EXPECT_EQ(f.log->lines, (std::vector<std::string>{"credits"})) << "the wrong class ends that run only";
    EXPECT_EQ(map.detainedCount(), 0u);
    f.bus->dispatchEvent(ValueEvent("credits", 7));
    EXPECT_EQ(f.log->lines, (std::vector<std::string>{"credits", "value 7", "credits:7"}));
}
