/*
 * Checks that a guest's id is made once, stored and found again, even when its store file is
 * damaged. An id is a GUID of 36 characters followed by the 13 digits of the wall clock in
 * milliseconds. Forgetting the run stands for a restart: the next request has to go to the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/stat.h>

#include "mobile/GUID.h"
#include "mobile/GuestUID.h"
#include "platform/core/Scheduler.h"
#include "platform/io/KeyValueStore.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {
struct GuestUIDTest : ::testing::Test {
    // The process id keeps test programs that run side by side out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("velmar-guest-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(folder);
        GuestUID::setStoreFolder(folder);
    }
    void TearDown() override {
        GuestUID::setStoreFolder({});
        fs::remove_all(folder);
    }
};
}  // namespace

TEST_F(GuestUIDTest, FirstStartMakesAndStoresTheIdSecondStartReadsItBack) {
    vp::ManualLoop loop(1'767'000'000'123LL);
    // The counter is shared by the whole process, so only its growth is compared.
    const auto countBefore = GUID::counter();
    const std::string id = GuestUID::uid();
    ASSERT_EQ(id.size(), 49u);
    EXPECT_TRUE(std::regex_match(id.substr(0, 36), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_EQ(id.substr(36), "1767000000123");
    EXPECT_EQ(GUID::counter(), countBefore + 1);
    EXPECT_EQ(GuestUID::uid(), id);  // held for the run

    const fs::path file = folder / vp::KeyValueStore::fileNameFor("GUEST");
    ASSERT_TRUE(fs::exists(file));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A new run: the id comes from the store and no GUID is made.
    GuestUID::forgetRun();
    // The clock moves on, so an id made anew would end in other digits.
    loop.advance(5);
    EXPECT_EQ(GuestUID::uid(), id);
    EXPECT_EQ(GUID::counter(), countBefore + 1);
}

TEST_F(GuestUIDTest, ADamagedStoreIsKeptAsideAndItsIdRecoveredWhenReadable) {
    vp::ManualLoop loop(1'767'000'000'123LL);
    // Its time part, 1766000000000, differs from the loop's clock, so a recovered id cannot be
    // mistaken for a new one.
    const std::string id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F91766000000000";
    const std::string whole = R"({"UID":")" + id + R"("})";
    struct Case {
        std::string text;
        bool recovered;
    } cases[] = {
        {whole + "x", true},                                   // one trailing byte
        {R"({ "UID" : ")" + id + R"(", "other": [1, )", true},  // cut after the value
        {whole.substr(0, 30), false},                          // cut inside the value
        {"[\"" + id + "\"]", false},                           // not an object
    };
    const fs::path file = folder / vp::KeyValueStore::fileNameFor("GUEST");
    for (const auto& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store is opened.
        std::ofstream(file, std::ios::binary) << c.text;
        // Setting the folder again also drops the id held from the previous case; otherwise the
        // damaged file would not be read.
        GuestUID::setStoreFolder(folder);

        const std::string uid = GuestUID::uid();
        // An unreadable id is replaced by a new one, which has the same length of 49.
        EXPECT_EQ(uid == id, c.recovered) << c.text;
        EXPECT_EQ(uid.size(), 49u) << c.text;
        // The damaged file lies beside the store as it was; the store holds the id in use.
        std::vector<fs::path> aside;
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) aside.push_back(e.path());
        // Exactly one copy is set aside, byte for byte as it was.
        ASSERT_EQ(aside.size(), 1u) << c.text;
        std::ifstream kept(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text);
        GuestUID::forgetRun();
        EXPECT_EQ(GuestUID::uid(), uid) << "stored for the next run: " << c.text;
    }
}
