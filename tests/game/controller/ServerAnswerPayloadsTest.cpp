/*
 * Checks the functions that turn a server answer into the payload the game's modules receive. They
 * are called directly with JSON values, with no server or event bus, so the tests pin down just
 * which keys are renamed, kept, dropped or given a default.
 */
#include <gtest/gtest.h>

#include "controller/ServerAnswerPayloads.h"

namespace velmar {
namespace {

using vp::Json;
namespace ap = answer_payloads;

TEST(ServerAnswerPayloads, SpinRenamesAndKeepsMissingKeysMissing) {
    // winLines [3,7] must come out as lines and lineCount 9 as linesCount. The old names go, and
    // so does extra, a key the payload does not know.
    Json data = {{"spinType", "basic"}, {"win", 40}, {"pics", Json::array()}, {"winLines", {3, 7}},
                 {"lineCount", 9}, {"stake", 5}, {"stars", 2}, {"hasNewLevel", false}, {"extra", 1}};
    Json out = ap::spinResult(data);
    EXPECT_EQ(out["lines"], Json({3, 7}));
    EXPECT_EQ(out["linesCount"], 9);
    EXPECT_EQ(out["stars"], 2);
    EXPECT_EQ(out["hasNewLevel"], false);
    EXPECT_FALSE(out.contains("winLines"));
    EXPECT_FALSE(out.contains("lineCount"));
    EXPECT_FALSE(out.contains("bonus")) << "a key missing from the data is missing, not null";
    EXPECT_FALSE(out.contains("extra"));
}

TEST(ServerAnswerPayloads, DoubleUpWinArrivesAsResult) {
    Json out = ap::doubleGameResult({{"win", 200}, {"bet", 100}, {"rating", 12.5}});
    EXPECT_EQ(out, Json({{"result", 200}, {"bet", 100}, {"rating", 12.5}}));
}

TEST(ServerAnswerPayloads, ScratchCardWithoutAnotherCardGivesFalse) {
    EXPECT_EQ(ap::scratchCardResult({{"moneyValue", 500}, {"itemId", 3}}),
              Json({{"moneyValue", 500}, {"itemId", 3}, {"hasAnotherCard", false}}));
    // A number is turned into a real boolean: 0 gives false, just as a missing key does.
    EXPECT_EQ(ap::scratchCardResult({{"hasAnotherCard", 0}})["hasAnotherCard"], false);
    EXPECT_EQ(ap::scratchCardResult({{"hasAnotherCard", true}})["hasAnotherCard"], true);
}

}  // namespace
}  // namespace velmar
