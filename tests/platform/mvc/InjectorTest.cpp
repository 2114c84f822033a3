/*
 * Checks the dependency injector: lazy singletons, child injectors that share or shadow their
 * parent's mappings, errors for unmapped and self-referring types, and injection into fields. The
 * constructors of Model, MobileService and DataService append their names to a vector, so a test
 * can read from it what was built and in which order. The fixture owns that vector and publishes
 * it through a global for the length of one test. Left and Right need each other and can only be
 * joined through inject(), after both objects exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mvc/Injector.h"

using namespace vp;

namespace {

// The logging constructors dereference this without a check, so those types may only be built
// between SetUp and TearDown.
std::vector<std::string>* g_made = nullptr;

struct Service {
    virtual ~Service() = default;
};
struct MobileService : Service {
    MobileService() { g_made->push_back("MobileService"); }
};
struct Model {
    Model() { g_made->push_back("Model"); }
};
// Dependencies through the constructor: they exist before its body runs.
struct DataService {
    // The initializer list runs before the body, so "Model" is logged ahead of "DataService".
    explicit DataService(Injector& in) : model(in.get<Model>()) { g_made->push_back("DataService"); }
    std::shared_ptr<Model> model;
};
// Dependencies through inject(): the object exists first, so cycles resolve.
struct Left;
struct Right {
    void inject(Injector& in) { left = in.get<Left>(); }
    std::shared_ptr<Left> left;
};
struct Left {
    void inject(Injector& in) { right = in.get<Right>(); }
    std::shared_ptr<Right> right;
};
struct SelfLoop {
    // Asks for its own type while still being constructed. No finished instance can be handed
    // back, so the injector has to throw instead of recursing without end.
    explicit SelfLoop(Injector& in) { in.get<SelfLoop>(); }
};
struct Sequencer {
    // The injector has no source for the int, so the test builds this object itself and passes it
    // to injectInto().
    explicit Sequencer(int n) : n(n) {}
    void inject(Injector& in) { model = in.get<Model>(); }
    int n;
    std::shared_ptr<Model> model;
};

class InjectorTest : public ::testing::Test {
protected:
    void SetUp() override { g_made = &made; }
    void TearDown() override { g_made = nullptr; }
    std::vector<std::string> made;
};

}  // namespace

TEST_F(InjectorTest, SingletonsAreLazyDependenciesFirstAndSharedByChildren) {
    auto root = Injector::create();
    root->mapSingleton<Model>();
    root->mapSingleton<DataService>();
    root->mapSingletonOf<Service, MobileService>();
    root->mapSingleton<MobileService>();  // a row of its own: another instance
    EXPECT_TRUE(made.empty());

    auto child = root->createChild();
    auto data = child->get<DataService>();
    EXPECT_EQ(made, (std::vector<std::string>{"Model", "DataService"}));
    // The child has no mapping of its own, so the instance first requested through it is the one
    // the root hands out.
    EXPECT_EQ(data, root->get<DataService>());
    EXPECT_EQ(data->model, root->get<Model>());

    auto asInterface = root->get<Service>();
    EXPECT_EQ(asInterface, root->get<Service>());
    EXPECT_EQ(asInterface, child->get<Service>());
    // The cast gives both sides the same pointer type for the comparison.
    EXPECT_NE(static_cast<Service*>(root->get<MobileService>().get()), asInterface.get());
    // Four entries: Model, DataService, and MobileService twice, once for the Service mapping and
    // once for its own.
    EXPECT_EQ(made.size(), 4u);
}

TEST_F(InjectorTest, ChildMappingsAreInvisibleToTheParentAndShadowIt) {
    auto root = Injector::create();
    auto rootModel = std::make_shared<Model>();
    root->mapValue(rootModel);
    auto child = root->createChild();
    child->mapSingleton<Model>();
    EXPECT_NE(child->get<Model>(), rootModel);
    EXPECT_EQ(root->get<Model>(), rootModel);
    child->mapSingleton<MobileService>();
    EXPECT_FALSE(root->hasMapping<MobileService>());
    EXPECT_TRUE(child->hasMapping<MobileService>());
    // No test code maps Injector: an injector answers for that type with itself, here the child
    // and not its parent.
    EXPECT_EQ(child->get<Injector>(), child);
}

TEST_F(InjectorTest, MissingBindingIsAClearErrorAtThePointOfUse) {
    auto root = Injector::create();
    root->mapSingleton<DataService>();  // needs Model, which nobody maps
    try {
        root->get<DataService>();
        FAIL();
    } catch (const std::logic_error& e) {
        // A substring search, so the message may carry the type name in a decorated form.
        EXPECT_NE(std::string(e.what()).find("Model"), std::string::npos) << e.what();
    }
    root->mapSingleton<Model>();
    EXPECT_NE(root->get<DataService>(), nullptr);  // a failed creation left nothing half-made behind

    root->mapSingleton<SelfLoop>();
    EXPECT_THROW(root->get<SelfLoop>(), std::logic_error);
}

TEST_F(InjectorTest, InjectedFieldsResolveCyclesAndObjectsMadeElsewhere) {
    auto root = Injector::create();
    root->mapSingleton<Left>();
    root->mapSingleton<Right>();
    auto left = root->get<Left>();
    EXPECT_EQ(left->right->left, left);
    // Each object holds the other by shared_ptr; without this reset the pair would keep itself
    // alive after the injector is gone.
    left->right->left.reset();  // let the pair go

    root->mapSingleton<Model>();
    Sequencer seq(3);
    root->injectInto(seq);
    EXPECT_EQ(seq.model, root->get<Model>());
    auto a = root->instantiate<DataService>();
    // DataService is not mapped here, yet instantiate() builds it, and gives a new object on each
    // call.
    EXPECT_NE(a, root->instantiate<DataService>());
}
