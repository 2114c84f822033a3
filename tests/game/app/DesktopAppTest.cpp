/*
 * Runs the desktop program's entry point inside the test process with made-up command lines, and
 * checks its exit code and what it prints. The helper gathers all three into one result, so a test
 * reads as arguments in, outcome out. The last test leaves the command line aside: it puts the
 * splash scene on a headless stage and compares the drawn frame with a stored picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopApp.h"
#include "SplashScene.h"
#include "platform/host/HeadlessHost.h"
#include "support/Golden.h"

using namespace velmar;

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// Builds a C-style argument vector: the program name first, then the arguments, then a null
// pointer that the passed count leaves out. For {"--help"} the vector has three entries and the
// count is 2.
Outcome run(std::vector<const char*> args) {
    std::vector<char*> argv{const_cast<char*>("velmar-slots")};
    for (auto* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = vp::runMain(int(argv.size()) - 1, argv.data(), makeDesktopApp());
    std::string out = testing::internal::GetCapturedStdout();
    return {code, out, testing::internal::GetCapturedStderr()};
}

}  // namespace

TEST(DesktopApp, HelpListsEveryOptionAndTheDemoValues) {
    const Outcome o = run({"--help"});
    EXPECT_EQ(o.code, 0);
    for (const char* w : {"usage: velmar-slots", "--headless", "--seconds N", "--screenshot FILE.png",
                          "--size WIDTHxHEIGHT", "--help", "--demo splash|slot[:NAME]", "slotfruit"})
        EXPECT_NE(o.out.find(w), std::string::npos) << w << "\n" << o.out;
    EXPECT_TRUE(o.err.empty()) << o.err;
}

TEST(DesktopApp, ABadDemoValueIsNamedAndNothingRuns) {
    // The empty value counts as given but wrong, so the message still has to quote it, as ''.
    for (const char* value : {"lobby", "slot:../etc", "slot:", "slot:Fruit", ""}) {
        const Outcome o = run({"--headless", "--seconds", "30", "--demo", value});
        EXPECT_EQ(o.code, 2) << value;
        EXPECT_NE(o.err.find("--demo"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(std::string("'") + value + "'"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("usage:"), std::string::npos) << o.err;
    }
}

TEST(DesktopApp, TheDemoSplashRuns) {
    const Outcome o = run({"--headless", "--seconds", "0.1", "--demo", "splash"});
    EXPECT_EQ(o.code, 0) << o.err;
}

TEST(DesktopApp, SplashScene) {
    vp::HeadlessHost host;
    host.stage().addChild(makeSplashScene(host.stage()));
    host.loop().frames(3);
    EXPECT_TRUE(vt::matchesGolden(host.render(), "splash"));
}
