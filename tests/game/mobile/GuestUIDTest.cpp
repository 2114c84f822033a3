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
    loop.advance(5);
    EXPECT_EQ(GuestUID::uid(), id);
    EXPECT_EQ(GUID::counter(), countBefore + 1);
}
