/*
 * Drives page changes through a real context on a hand-advanced clock and checks where pages stand
 * partway and at the end. A request enters either as a CHANGE_PAGE event on the context bus, which
 * also sets the model's current page, or straight through changePage on the container. The page
 * made for it is the next page until it signals ready and its transition ends; then it becomes the
 * current page. Requests that arrive meanwhile wait in a queue, so the tests read positions, child
 * counts and the queue between clock steps.
 */
#include <gtest/gtest.h>

#include "controller/startup/PrepareControllers.h"
#include "controller/startup/PrepareViews.h"
#include "events/PageEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/PageVO.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/display/Tweens.h"
#include "platform/mvc/Context.h"
#include "view/components/PagesContainer.h"
#include "view/components/pages/ScreenBase.h"
#include "view/components/pages/SlotFruitVelMar.h"

namespace velmar {
namespace {

// The main context's views and commands as the device build maps them.
class PagesContext : public vp::Context {
public:
    using vp::Context::Context;
    std::shared_ptr<ApplicationModel> model;
    void startup() override {
        // The model sends its events through the context's own bus. It is mapped before the views
        // and commands are set up and before the base startup runs, so a single instance serves
        // them and the test.
        model = std::make_shared<ApplicationModel>(std::static_pointer_cast<vp::EventDispatcher>(injector().get<vp::ContextBus>()));
        injector().mapValue<ApplicationModel>(model);
        PrepareViewsMobile(injector(), mediatorMap(), contextView());
        PrepareControllers(injector(), commandMap(), moduleCommandMap(), contextView());
        vp::Context::startup();
    }
};

// A page nobody starts: it is ready only when the test says so.
class HeldPage : public ScreenBase {
public:
    HeldPage() : ScreenBase("HeldPage") {}
};

// The container with the held page among its classes and a flow of the test's choice.
class TestPages : public PagesContainer {
public:
    void setFlow(const char* flow) { _pagesFlow = flow; }

protected:
    // Names other than HeldPage go to the real factory, so a held page and a real one can be
    // queued in the same container.
    std::shared_ptr<ScreenBase> createPage(const std::string& pageClass) override {
        if (pageClass == "HeldPage") return std::make_shared<HeldPage>();
        return PagesContainer::createPage(pageClass);
    }
};

// Members are built in this order and destroyed in reverse: the clock outlives the stage and
// context, and the listener goes before the context whose bus it listens on.
struct PagesContainerTest : ::testing::Test {
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<vp::Sprite> root = stage->add(std::make_shared<vp::Sprite>());
    std::shared_ptr<PagesContext> context = vp::makeContext<PagesContext>(root);
    int changed = 0;
    vp::ScopedConnection heard = context->bus().addEventListener(PageEvent::PAGE_CHANGED, [this](vp::Event&) { ++changed; });

    template <class C = PagesContainer>
    std::shared_ptr<C> addContainer() {
        return root->add(std::make_shared<C>());
    }
    // Takes the whole route over the bus, unlike the tests that call changePage directly. A null
    // page is allowed.
    void request(std::shared_ptr<PageVO> page) {
        PageEvent e(PageEvent::CHANGE_PAGE, std::move(page));
        context->bus().dispatchEvent(e);
    }
    static std::shared_ptr<PageVO> fruit() { return std::make_shared<PageVO>(std::string("SlotFruitVelMar")); }
};

TEST_F(PagesContainerTest, ARequestWithAPageBringsItInFromTheRightAndOneWithoutChangesNothing) {
    auto pages = addContainer();
    EXPECT_EQ(pages->pagesFlow(), PagesContainer::CROSS);
    request(nullptr);
    request(std::make_shared<PageVO>());  // a page without a class
    EXPECT_EQ(pages->numChildren(), 0);
    EXPECT_FALSE(pages->inProgress());

    auto vo = fruit();
    request(vo);
    EXPECT_EQ(context->model->currentPage, vo);
    ASSERT_EQ(pages->numChildren(), 1);
    auto page = pages->nextPage();
    ASSERT_TRUE(std::dynamic_pointer_cast<SlotFruitVelMar>(page)) << "its mediator signalled it ready at once";
    EXPECT_DOUBLE_EQ(page->x(), ScreenBase::TRANSITION_DISTANCE);
    EXPECT_DOUBLE_EQ(page->alpha(), 0);
    // The transition lasts longer than 0.25 s and ends by 0.55 s, so this stop falls in the
    // middle: the page has moved and faded partly, and PAGE_CHANGED has not been sent.
    loop.advance(0.25);
    EXPECT_GT(page->x(), 0);
    EXPECT_GT(page->alpha(), 0);
    EXPECT_EQ(changed, 0);
    loop.advance(0.3);
    EXPECT_EQ(pages->currentPage(), page);
    EXPECT_DOUBLE_EQ(page->x(), 0);
    EXPECT_DOUBLE_EQ(page->alpha(), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(pages->inProgress());
}

TEST_F(PagesContainerTest, ASecondRequestWaitsForTheFirstPageThenCrossesOverIt) {
    auto pages = addContainer();
    request(fruit());
    request(fruit());
    auto first = pages->nextPage();
    EXPECT_EQ(pages->numChildren(), 1);
    // The waiting request has no page on the display list yet; its page is made only when its turn
    // comes.
    EXPECT_EQ(pages->queuedCount(), 1u);
    loop.advance(0.5);
    ASSERT_EQ(pages->currentPage(), first);
    auto second = pages->nextPage();
    ASSERT_TRUE(second && second != first) << "the second starts as the first is in";
    EXPECT_EQ(pages->numChildren(), 2);

    loop.advance(0.25);  // both move at once: the old one out to the left, the new one in
    EXPECT_LT(first->x(), 0);
    EXPECT_GT(second->x(), 0);
    EXPECT_EQ(pages->numChildren(), 2);
    loop.advance(0.3);
    EXPECT_EQ(pages->currentPage(), second);
    ASSERT_EQ(pages->numChildren(), 1);
    EXPECT_EQ(pages->getChildAt(0), second);
    // The old page is taken off the container once the crossing ends, so finished pages do not
    // pile up.
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(changed, 2);
}

TEST_F(PagesContainerTest, APageThatIsNeverReadyHoldsEveryLaterRequest) {
    auto pages = addContainer<TestPages>();
    pages->changePage("HeldPage");
    pages->changePage("SlotFruitVelMar");
    // Ten virtual seconds show that no timeout gives up on a page that stays silent.
    loop.advance(10);
    auto held = pages->nextPage();
    ASSERT_TRUE(std::dynamic_pointer_cast<HeldPage>(held));
    EXPECT_FALSE(pages->currentPage());
    EXPECT_EQ(pages->queuedCount(), 1u);
    EXPECT_DOUBLE_EQ(held->x(), 0) << "added on top, not yet moving";

    // Ready half a second later; a page torn down meanwhile would never signal.
    held->dataReady(500);
    // At 0.45 s the 500 ms delay is still running; at 0.55 s it has passed and the transition has
    // begun. The clock then needs another 0.5 s to finish it.
    loop.advance(0.45);
    EXPECT_FALSE(vp::isTweening(*held));
    loop.advance(0.1);
    EXPECT_TRUE(vp::isTweening(*held));
    loop.advance(0.5);
    EXPECT_EQ(pages->currentPage(), held);
    ASSERT_TRUE(pages->nextPage()) << "the waiting request goes on";
    loop.advance(0.6);
    EXPECT_TRUE(std::dynamic_pointer_cast<SlotFruitVelMar>(pages->currentPage()));
    EXPECT_EQ(pages->numChildren(), 1);

    auto other = std::make_shared<HeldPage>();
    int ready = 0;
    vp::ScopedConnection c = other->addEventListener(PageEvent::DATA_READY, [&](vp::Event&) { ++ready; });
    other->dataReady(300);
    // Destroying the page must cancel the pending signal: the clock then runs to 1 s, well past
    // the 300 ms delay, and the count stays 0.
    other->destroy();
    loop.advance(1);
    EXPECT_EQ(ready, 0);
}

TEST_F(PagesContainerTest, OutInLetsTheOldPageLeaveBeforeTheNewOneComesIn) {
    auto pages = addContainer<TestPages>();
    pages->changePage("SlotFruitVelMar");
    loop.advance(0.6);
    auto first = pages->currentPage();
    // The first page has already come in under the default flow, so only the second change uses
    // OUT_IN.
    pages->setFlow(PagesContainer::OUT_IN);
    pages->changePage("SlotFruitVelMar");
    auto second = pages->nextPage();
    loop.advance(0.25);
    EXPECT_LT(first->x(), 0);
    EXPECT_FALSE(vp::isTweening(*second));
    // At 0.55 s the old page has faded out fully but is still a child; it is removed only when the
    // new page is in, by 1.05 s.
    loop.advance(0.3);
    EXPECT_DOUBLE_EQ(first->alpha(), 0);
    EXPECT_TRUE(vp::isTweening(*second));
    EXPECT_EQ(pages->numChildren(), 2);
    loop.advance(0.5);
    EXPECT_EQ(pages->currentPage(), second);
    EXPECT_EQ(pages->numChildren(), 1);
}

TEST_F(PagesContainerTest, AnUnknownPageClassIsSkipped) {
    auto pages = addContainer();
    pages->changePage("NoSuchPage");
    // A skipped class must not leave the container busy, or the valid request below would queue
    // behind it as it does behind a held page.
    EXPECT_FALSE(pages->inProgress());
    EXPECT_EQ(pages->numChildren(), 0);
    pages->changePage("SlotFruitVelMar");
    EXPECT_TRUE(pages->nextPage());
}

}  // namespace
}  // namespace velmar
