#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Json.h"

namespace velmar::devserver {

// How one answer goes wrong. Written as text for the command line and tests:
//   ok                       the normal answer
//   err:N[:text]             {"err":N,"response":text}; the method does not run
//   err-zero                 {"err":"abc","response":"x"} (reads as code 0 on the client)
//   html500                  HTTP 500 with an HTML page
//   not-json                 a body that is not JSON
//   null-body, false-body    the bare bodies "null" / "false"
//   empty:<v>                {"err":0,"response":v}, v one of null, false, 0, "" or absent
//   omit:<key,...>           the normal answer without those keys
//   post:<key>=<value>       the normal answer plus one field (value as JSON, else as text)
//   stall                    read the request, answer nothing until the server stops
//   slow:<ms>                the normal answer after a delay
//   drop                     the method runs, the connection closes midway through the answer
//   deep[:N]                 {"err":0,"response":[[[...]]]}, lists nested N deep (200000)
//   huge:<bytes>             {"err":0,"response":[{"id":1},{"id":2},...]} of about that many bytes
//   trickle[:ms]             the normal answer, one byte every ms milliseconds (1000)
//   late-card[:ms]           a scratch pick answered ms (3000) late and saying that
//                            another card follows (the player's card starts afresh):
//                            a card closed while its answer is out is followed by the
//                            next card, which is open when that answer arrives
//   row-contradicts          a bonus pick booked as usual, but its "stepArray" shows another
//                            prize at the pick than "result" (0 for a prize, 10 for none)
// Odd game answers: the method runs as normal, the answer says what it did not do.
//   fraction:<key>           that amount plus 0.5 (a list: its first entry)
//   overflow:<key>           that amount 1e300 (a list: its first entry)
//   lines-over-win           a spin whose line prizes add up to more than its win
//   star-reward:<what>=N     a star reward of N lines, coins or keys (what: lines, coins, keys)
//   unawarded-freespins      a spin that says it won free spins, without the symbols or a run
struct Fault {
    enum class Kind { Ok, Err, ErrZero, Html500, NotJson, NullBody, FalseBody, Empty, Omit, Post, Stall, Slow, Drop,
                      Deep, Huge, Trickle, LateCard, RowContradicts, Odd };
    enum class Odd { Fraction, Overflow, LinesOverWin, StarReward, UnawardedFreeSpins };
    Kind kind = Kind::Ok;
    std::uint32_t code = 0;
    Odd odd = Odd::Fraction;
    std::string text;                 // err: message; post, fraction, overflow, star-reward: key
    vp::Json value;                   // empty: the payload (discarded when absent); post, star-reward: the value
    bool absent = false;              // empty: no "response" at all
    std::vector<std::string> keys;    // omit
    std::uint32_t delayMs = 0;        // slow; trickle: between two bytes
    std::uint32_t size = 0;           // deep: levels; huge: bytes

    // True when the method's handler runs (state changes) before the fault shapes the answer.
    bool runsMethod() const;

    static std::optional<Fault> parse(std::string_view text, std::string* error = nullptr);
    // The body of a deep or huge answer.
    std::string body() const;
    // Makes a successful payload the odd answer.
    void shape(vp::Json& payload) const;
};

// Per-method switches, counters and the last request of each method.
class FaultTable {
public:
    // From the next request of `method` on, after `normalFirst` normal answers.
    void set(const std::string& method, Fault fault, std::uint32_t normalFirst = 0);
    // "METHOD=FAULT" or "METHOD@N=FAULT" (N normal answers first).
    bool setFromText(std::string_view assignment, std::string* error = nullptr);
    void clear(const std::string& method);
    void clearAll();

    // Counts the request and returns the fault that applies to it.
    Fault next(const std::string& method);

    std::uint32_t count(const std::string& method) const;
    // The last request of `method` as the server read it, with "key" removed; null when none.
    vp::Json lastRequest(const std::string& method) const;
    // The methods of the latest requests, in the order they came.
    const std::vector<std::string>& received() const { return received_; }
    void record(const std::string& method, vp::Json request);

private:
    struct Switch {
        Fault fault;
        std::uint32_t normalFirst = 0;
    };
    std::map<std::string, Switch> switches_;
    std::map<std::string, std::uint32_t> counts_;
    std::map<std::string, vp::Json> last_;
    std::vector<std::string> received_;
};

}  // namespace velmar::devserver
