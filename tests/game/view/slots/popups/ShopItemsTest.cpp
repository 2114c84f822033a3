// The shop's rows, panel and tiles as they fill their drawn clips.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/vo/BuyCoinVO.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"
#include "velmar/BuildSettings.h"
#include "view/slots/popups/BuyCoinsPopup.h"
#include "view/slots/popups/elements/BuyCoinsItem.h"
#include "view/slots/popups/elements/BuyCoinsItemBig.h"
#include "view/slots/popups/elements/ShortBuyCoinsItem.h"
#include "view/slots/popups/mediators/ShortBuyCoinsPopupMediatorMobile.h"

namespace velmar {
namespace {

namespace fs = std::filesystem;

// Fixture for the shop's parts on their own: no server, store or stage, only the clip library they
// are drawn from and packs made by hand.
struct ShopItemsTest : ::testing::Test {
    vp::ManualLoop loop;
    void SetUp() override {
        const fs::path library = fs::path(build::kBuildPackageDir) / "library.vsm";
        if (!fs::exists(library)) GTEST_SKIP() << "no generated art";
        // loadFile returns an error text, and an empty one means success. The views below take
        // their clips from this shared library, so a failed load ends the test.
        ASSERT_EQ(vp::ClipLibrary::instance().loadFile(library), "");
    }
    // The library is shared by the whole process, so it is emptied after each test.
    void TearDown() override { vp::ClipLibrary::instance().clear(); }
    static std::string text(vp::DisplayObjectContainer& clip, const char* field) {
        auto tf = clip.getChild<vp::TextField>(field);
        return tf ? tf->text() : "<none>";
    }
    // The price carries no currency sign, and the coins before and after the bonus differ, so a
    // test can tell which of the two a field shows.
    static std::shared_ptr<BuyCoinVO> pack(std::uint32_t id, bool top = false, std::int32_t t = 0) {
        auto p = std::make_shared<BuyCoinVO>();
        p->id = id;
        p->isTopItem = top;
        p->timeToNextOffer = t;
        p->gameMoney = 12000;
        p->totalValue = 14400;
        p->realMoney = std::string("4.99");
        return p;
    }
};

TEST_F(ShopItemsTest, AWaitingTopPackSaysWhenTheNextComes) {
    // The unit is chosen first and the number is then rounded up within it. 90 s is 1.5 minutes
    // and reads as 2, while 3599 s is still below an hour and reads as 60 minutes, not 1 hour. A
    // time below zero gives "soon".
    const std::pair<std::int32_t, const char*> cases[] = {
        {59, "in 59 seconds"}, {60, "in 1 minutes"},  {90, "in 2 minutes"}, {3599, "in 60 minutes"},
        {3600, "in 1 hours"},  {86400, "in 1 days"}, {-1, "soon"},
    };
    for (const auto& [t, when] : cases) {
        BuyCoinsItemBig panel;
        panel.init(pack(1, true, t));
        EXPECT_FALSE(panel.buyable()) << t;
        EXPECT_EQ(text(*panel.clip(), "tfNoOfferMsg"), std::string("Next offer comes ") + when + "...");
    }
    BuyCoinsItemBig none;
    // A null pack is allowed and means that the server has no top pack to offer.
    none.init(nullptr);
    EXPECT_EQ(text(*none.clip(), "tfNoOfferMsg"), "Next offer comes soon...");
}

TEST_F(ShopItemsTest, RowsShowTheirLabelAndPrice) {
    EXPECT_EQ(BuyCoinsItem::validateType("best_deal"), "best_deal");
    // A label outside the known set falls back to "none", so an unexpected word from the server
    // cannot select a missing frame.
    EXPECT_EQ(BuyCoinsItem::validateType("hot"), "none");
    auto p = pack(3);
    p->specialType = std::string("mega_sale");
    p->currencySymbol = std::string();
    BuyCoinsItem row;
    row.init(p);
    EXPECT_EQ(row.clip()->getChild<vp::MovieClip>("bg")->currentLabel(), "normal");
    EXPECT_EQ(text(*row.clip(), "tfPrice"), "4.99") << "no symbol: the price alone";
    EXPECT_EQ(text(*row.clip(), "tfCoins"), "12,000");

    // Seven packs and no top pack: the "soon" panel and the first five as rows.
    BuyCoinsPopup shop;
    shop.initInstance();
    std::vector<std::shared_ptr<BuyCoinVO>> packs;
    for (std::uint32_t i = 1; i <= 7; ++i) packs.push_back(pack(i));
    packs.push_back(pack(8, true));
    packs.push_back(pack(9, true));  // a second top pack shows nowhere
    // Packs 1 to 7 compete for five rows and keep their order, so the last row is pack 5. The
    // first pack marked as top, 8, goes to the panel and takes no row.
    shop.initItems(packs);
    ASSERT_EQ(shop.rows().size(), 5u);
    EXPECT_EQ(shop.rows()[4]->itemId(), 5u);
    EXPECT_EQ(shop.topPanel()->itemId(), 8u);
}

// With no pack marked as top, the panel is still made but offers nothing, and none of the surplus
// packs 6 and 7 moves up into it.
TEST_F(ShopItemsTest, SevenPacksWithoutATopPackSayTheNextOfferComesSoon) {
    BuyCoinsPopup shop;
    shop.initInstance();
    std::vector<std::shared_ptr<BuyCoinVO>> packs;
    for (std::uint32_t i = 1; i <= 7; ++i) packs.push_back(pack(i));
    shop.initItems(packs);
    ASSERT_EQ(shop.rows().size(), 5u);
    EXPECT_EQ(shop.rows()[0]->itemId(), 1u);
    EXPECT_EQ(shop.rows()[4]->itemId(), 5u);
    EXPECT_FALSE(shop.topPanel()->buyable());
    EXPECT_EQ(text(*shop.topPanel()->clip(), "tfNoOfferMsg"), "Next offer comes soon...");
}

TEST_F(ShopItemsTest, ShortTilesArePricedFromTheProductIdWhenItHasOne) {
    // The price is taken from the part after the known prefix and gets a dollar sign. When that
    // part is empty or the prefix is different, the pack's own 4.99 stays as it was.
    const std::pair<const char*, std::string> cases[] = {
        {"velmar.play.price.coins.pack.9.99", "$9.99"},
        {"velmar.play.price.coins.pack.", "4.99"},  // the prefix with nothing after it
        {"other.store.9.99", "4.99"},
    };
    for (const auto& [shopId, shown] : cases) {
        auto p = pack(1);
        p->shopId = std::string(shopId);
        // The price has to be set on the pack before init, because the tile fills its texts from
        // the pack at that point.
        ShortBuyCoinsPopupMediatorMobile::priceFromShopId(*p);
        ShortBuyCoinsItem tile;
        tile.init(p);
        EXPECT_EQ(text(*tile.clip(), "tfPrice"), shown) << shopId;
        EXPECT_EQ(text(*tile.clip(), "tfBonus"), "SPECIAL");
        // The tile shows the total with the bonus, 14,400, where a shop row's tfCoins shows the
        // plain 12,000.
        EXPECT_EQ(text(*tile.clip(), "tfCoins"), "14,400");
    }
}

}  // namespace
}  // namespace velmar
