/*
 * Checks what the log lets through: control characters come out as visible escapes, and secret
 * values are replaced in URLs and in JSON bodies at whatever depth they sit. Values registered at
 * run time are hidden by content, whatever the field is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

using namespace vp;

TEST(Log, OutsideTextsCannotForgeLinesAndSecretsGoAtAnyDepth) {
    struct Case {
        // A std::string can hold a zero byte, but only with its length given: "cut", the zero and
        // "here" make 8.
        std::string text, want;
    } cases[] = {
        {"plain text", "plain text"},
        {"line\r\nINFO forged line", "line\\r\\nINFO forged line"},
        {std::string("cut\0here", 8), "cut\\x00here"},
        {"tab\there\x1b[31m\x7f", "tab\\there\\x1b[31m\\x7f"},
        {"Zo\xc3\xab", "Zo\xc3\xab"},  // UTF-8 is not a control byte
    };
    for (const auto& c : cases) EXPECT_EQ(Log::escaped(c.text), c.want) << c.want;
    EXPECT_EQ(Log::redactUrl("https://h/p\r\nx?access_token=T&a=1"), "https://h/p\\r\\nx?access_token=<redacted>&a=1");

    const auto body = Log::redactBody(
        R"(data={"key":"K","list":[{"deep":[{"signature":"S","signedData":"D"}]}],"access_token":"T","note":"a\nb"})");
    // Searched with their quotes, so a single letter inside another word does not match.
    for (const char* secret : {"\"K\"", "\"S\"", "\"D\"", "\"T\""}) EXPECT_EQ(body.find(secret), std::string::npos) << body;
    EXPECT_NE(body.find(R"("note":"a\nb")"), std::string::npos) << body;  // JSON keeps a line break escaped
    // A body nested too deep to read is withheld whole.
    EXPECT_EQ(Log::redactBody(std::string(100000, '[') + std::string(100000, ']')).find('['), std::string::npos);
}

TEST(Log, ARedactedValueGoesWhateverFieldHoldsIt) {
    Log::addRedactedValue("CRED-49");
    Log::addRedactedValue("");  // nothing to hide: every empty text stays
    const auto body = Log::redactBody(R"(data={"uids":["f1","CRED-49"],"who":{"id":"CRED-49"},"note":"CRED-49 and more","e":""})");
    // Only a whole value matches, so the longer note stays. The fields come back sorted by name.
    EXPECT_EQ(body, R"(data={"e":"","note":"CRED-49 and more","uids":["f1","<redacted>"],"who":{"id":"<redacted>"}})");
    EXPECT_EQ(Log::redacted(nlohmann::json("CRED-49")), nlohmann::json(Log::kRedacted));
    EXPECT_EQ(Log::redactUrl("https://h/p?u=CRED-49&v=CRED-4"), "https://h/p?u=<redacted>&v=CRED-4");
}
