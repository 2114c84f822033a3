/*
 * Runs Store through simulated launches and checks what one instance leaves behind for the next.
 * Before each test the fixture sets a version and manufacturer and catches outgoing links in a
 * list; afterwards it removes the link handler and puts the settings back. Update detection, the
 * rating mark and the push flag are all checked across separate Store objects, so they have to
 * survive in device storage rather than in members. StoreStub gets the same questions and must
 * leave the link list empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/Store.h"
#include "mobile/StoreStub.h"
#include "platform/host/LinkOpener.h"
#include "platform/io/KeyValueStore.h"
#include "support/ScratchFolder.h"
#include "utils/GameSettings.h"

namespace velmar {
namespace {

// Each Store made here is one launch of the application on the same device.
class StoreTest : public ::testing::Test {
protected:
    // The version has to be set before a test builds its first Store. Returning true from the
    // handler reports the link as opened. The handler captures this, so TearDown must replace it
    // before the fixture is destroyed.
    void SetUp() override {
        launchVersion("1.0.3");
        vp::LinkOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        vp::LinkOpener::setHandler({});
        GameSettings::set(saved);
    }
    // Copies the current settings and changes two fields, leaving the others as they were. A call
    // without a manufacturer sets the Android one again, even after an earlier call chose another
    // platform.
    void launchVersion(const std::string& v, const std::string& manufacturer = "Velmar Android desktop") {
        GameSettings s = GameSettings::current();
        s.versionNumber = v;
        s.manufacturer = manufacturer;
        GameSettings::set(s);
    }
    // Reads the mark straight from storage, without going through Store. A missing or non-boolean
    // value counts as not rated; the type is checked first because get<bool> throws on another
    // type.
    static bool rated(const std::string& version) {
        auto mark = vp::KeyValueStore::open(version + "/rated");
        const vp::Json* v = mark->get("value");
        return v && v->is_boolean() && v->get<bool>();
    }

    // Initialised while the fixture is constructed, before SetUp changes the version, so it holds
    // the settings that TearDown has to restore.
    GameSettings saved = GameSettings::current();
    vt::ScratchFolder scratch{"store"};
    vt::ScopedDeviceFolders device{scratch.path()};
    std::vector<std::string> opened;
};

TEST_F(StoreTest, TheFirstLaunchOfEachVersionIsAnUpdate) {
    EXPECT_TRUE(Store().isUpdate()) << "first launch after installation";
    // The previous Store was a temporary that is already gone, so this answer can only come from
    // what it stored.
    EXPECT_FALSE(Store().isUpdate());
    launchVersion("1.1.0");
    EXPECT_TRUE(Store().isUpdate());
    EXPECT_FALSE(Store().isUpdate());
    launchVersion("1.0.3");
    EXPECT_TRUE(Store().isUpdate()) << "a downgrade counts";
    Store s;
    EXPECT_EQ(s.applicationVersion(), "1.0.3");
    EXPECT_EQ(s.version(), "1.0.3");
}

TEST_F(StoreTest, TheRatePromptComesEveryFourthQuestionOfARunUntilRated) {
    {
        Store run;
        std::vector<bool> answers;
        for (int i = 0; i < 8; ++i) answers.push_back(run.readyToRate());
        EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, false, false, false, true}));
    }
    {
        Store run;  // the next launch counts from 0 again
        EXPECT_FALSE(run.readyToRate());
        EXPECT_FALSE(run.readyToRate());
        EXPECT_FALSE(run.readyToRate());
        EXPECT_TRUE(run.readyToRate());
        run.redirectToApplicationRatePage();
        EXPECT_TRUE(rated("1.0.3"));
        // If the counter still ran, eight more questions would take it from 4 to 12 and give two
        // more prompts.
        for (int i = 0; i < 8; ++i) EXPECT_FALSE(run.readyToRate());
        EXPECT_EQ(run.rateCounter(), 4) << "the counter stops once rated";
    }
    {
        Store run;
        for (int i = 0; i < 8; ++i) EXPECT_FALSE(run.readyToRate()) << "rated holds for this version";
    }
    launchVersion("1.1.0");
    Store updated;
    // Constructing a Store under the new version leaves the old mark in place; it is gone after
    // the first readyToRate call below.
    EXPECT_TRUE(rated("1.0.3"));
    EXPECT_FALSE(updated.readyToRate());
    EXPECT_FALSE(rated("1.0.3")) << "the old version's mark goes when the new one's is first opened";
    EXPECT_FALSE(updated.readyToRate());
    EXPECT_FALSE(updated.readyToRate());
    EXPECT_TRUE(updated.readyToRate());
}

TEST_F(StoreTest, RateAndUpdateOpenTheSameStoreLinkAndOnlyRatingMarks) {
    Store s;
    // The update page goes first, so the missing mark can be checked before rating sets it.
    s.redirectToApplicationUpdatePage();
    EXPECT_FALSE(rated("1.0.3"));
    s.redirectToApplicationRatePage();
    EXPECT_TRUE(rated("1.0.3"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "market://details?id=" + s.bundleID() + "&reviewId=0");
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_FALSE(s.bundleID().empty());

    Store kindle("androidKindle");
    EXPECT_EQ(kindle.storeLink(), Store::kindleStoreBaseUri() + kindle.bundleID());
    EXPECT_NE(kindle.bundleID(), s.bundleID());
    launchVersion("1.0.3", "Velmar iOS desktop");
    Store phone("iPhone");
    EXPECT_FALSE(phone.isAndroid());
    EXPECT_TRUE(phone.isiOs());
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ(phone.storeLink().rfind(Store::appStoreBaseUri(), 0), 0u);
    EXPECT_EQ(Store("androidPlay").storeLink(), "") << "no store id for that key off an Android device";
}

TEST_F(StoreTest, PushRequestsAreRememberedAndTheStubAnswersNothing) {
    EXPECT_FALSE(Store().pushesRequested());
    Store().pushesRequestComplete();
    EXPECT_TRUE(Store().pushesRequested());

    StoreStub stub;
    EXPECT_FALSE(stub.isUpdate());
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(stub.readyToRate());
    stub.redirectToApplicationRatePage();
    stub.redirectToApplicationUpdatePage();
    // Nothing earlier in this test opens a link, so an empty list shows that neither redirect of
    // the stub reached the handler.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(stub.applicationVersion(), "");
    EXPECT_EQ(stub.bundleID(), "");
    EXPECT_TRUE(stub.pushesRequested());
}

TEST(LinkOpener, RefusesLinksThatCouldBeReadAsOptionsOrHoldControlCharacters) {
    EXPECT_TRUE(vp::LinkOpener::acceptable("market://details?id=com.velmar.slots&reviewId=0"));
    EXPECT_TRUE(vp::LinkOpener::acceptable("http://host.example/a?b=c d"));
    // Each string must fail both the check and the actual open call. The last one ends in DEL, a
    // control character that lies above the printable range, not below it.
    for (const char* bad : {"", "--help", "-x http://a", "no-scheme", "http://a\nb", "http://a\x7f"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(vp::LinkOpener::acceptable(bad));
        EXPECT_FALSE(vp::LinkOpener::open(bad));
    }
}

}  // namespace
}  // namespace velmar
