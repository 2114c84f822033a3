/*
 * Keeps points in an append-only file with one JSON record per line, for points earned, spent or
 * credited. No totals stay in memory: each operation goes through locked, which takes the file
 * lock, replays the lines into a Tally, hands that to the operation's callback and appends the
 * records it returns. Because the decision and the write happen under one lock, processes that
 * share the file through this code cannot spend or credit the same points twice from a stale
 * tally.
 */
#include "platform/ext/OfferWallLedger.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Json.h"

namespace vp {

namespace {

constexpr std::size_t kMaxFileBytes = 16u << 20;

const Logger& logger() {
    static Logger l("OfferWallLedger");
    return l;
}

struct Visit {
    std::string id;
    std::int64_t earned = 0;
    std::int64_t credited = 0;
};

struct Tally {
    std::vector<Visit> visits;  // in file order
    // Maps an id to its index in visits; an index stays valid when the vector grows, where a
    // pointer might not.
    std::map<std::string, std::size_t> byId;
    std::int64_t spent = 0;
    std::size_t skipped = 0;

    OfferWallLedger::Totals totals() const {
        OfferWallLedger::Totals t;
        for (const Visit& v : visits) {
            t.earned += v.earned;
            t.credited += v.credited;
        }
        t.spent = spent;
        return t;
    }
};

// Accepts whole numbers from 1 to kMaxPoints. A missing key, 2.5, 0 or a negative amount gives
// nothing, and add then tries the next kind of record.
std::optional<std::int64_t> amount(const Json& record, const char* key) {
    const Json* v = json::find(record, key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    const auto n = v->get<std::int64_t>();
    if (n <= 0 || n > OfferWallLedger::kMaxPoints) return std::nullopt;
    return n;
}

void add(Tally& t, const Json& r) {
    const auto id = r.is_object() ? json::textField(r, "id") : std::nullopt;
    if (!r.is_object()) {
        ++t.skipped;
    } else if (const auto n = amount(r, "earned"); n && id && !id->empty()) {
        if (t.byId.count(*id)) ++t.skipped;  // an id earns once
        else {
            t.byId[*id] = t.visits.size();
            t.visits.push_back({*id, *n, 0});
        }
    } else if (const auto n = amount(r, "spent")) {
        // The cap keeps the running sum bounded however many spent records the file holds.
        t.spent = std::min(t.spent + *n, OfferWallLedger::kMaxPoints * 1000);
    } else if (const auto n = amount(r, "credited"); n && id && t.byId.count(*id)) {
        Visit& v = t.visits[t.byId[*id]];
        // Credit cannot pass what the visit earned: 50 earned and two credits of 30 give 50, not
        // 60. A credit placed before its earned record finds no visit and is skipped.
        v.credited = std::min(v.earned, v.credited + *n);
    } else {
        ++t.skipped;
    }
}

std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Opens `file` (made, mode 0600, when missing), locks it, tallies what it holds,
// and appends the lines `change` gives, all under the lock.
bool locked(const std::filesystem::path& file, const std::function<std::vector<Json>(const Tally&)>& change,
            std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return fail(errnoText("cannot open"));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }  // also lets the lock go
    } closer{fd};
    // The lock belongs to this one open of the file, so `change` must not use a ledger on the same
    // file: the nested call would wait for ever.
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return fail(errnoText("cannot lock"));

    std::string text;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errnoText("cannot read"));
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
        if (text.size() > kMaxFileBytes) return fail("larger than a ledger may be");
    }
    Tally tally;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
        const std::string_view line(text.data() + from, nl - from);
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        const auto record = json::parse(line);
        if (record) add(tally, *record);
        else ++tally.skipped;
    }
    if (from < text.size()) ++tally.skipped;  // a line cut short
    if (tally.skipped) logger().warn("{}: {} line(s) are no ledger records and were skipped", file.string(), tally.skipped);

    const std::vector<Json> lines = change(tally);
    // An empty answer is still success, so true does not tell the caller that something was
    // written.
    if (lines.empty()) return true;
    // A cut line is closed first, so that it cannot spoil the record after it.
    std::string out = from < text.size() ? "\n" : "";
    for (const Json& l : lines) out += json::write(l) + "\n";
    for (std::size_t done = 0; done < out.size();) {
        const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(errnoText("cannot write"));
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string newId() {
    static std::mt19937_64 random{std::random_device{}()};
    char id[20];
    // One letter, 16 hex digits and the terminator take 18 of the 20 bytes. A repeated id would
    // lose its points, since add counts an id once.
    std::snprintf(id, sizeof id, "e%016llx", static_cast<unsigned long long>(random()));
    return id;
}

}  // namespace

std::optional<OfferWallLedger::Totals> OfferWallLedger::totals(std::string* error) const {
    Totals t;
    // Returns no lines, so nothing is appended, though a missing file is still created.
    if (!locked(file_, [&](const Tally& tally) { t = tally.totals(); return std::vector<Json>{}; }, error))
        return std::nullopt;
    return t;
}

bool OfferWallLedger::earn(std::int64_t points, std::string* error) const {
    // A record outside this range would be skipped by amount on the next read, so it is refused
    // before it is written.
    if (points <= 0 || points > kMaxPoints) {
        if (error) *error = "not a number of points: " + std::to_string(points);
        return false;
    }
    return locked(file_, [&](const Tally&) { return std::vector<Json>{{{"earned", points}, {"id", newId()}}}; }, error);
}

bool OfferWallLedger::spend(std::int64_t points, std::string* error) const {
    std::string refused;
    const bool written = locked(
        file_,
        [&](const Tally& tally) {
            // Checked under the lock against the balance just read. With 100 points, a request for
            // 120 writes nothing and sets refused, which turns the true from locked into false
            // below.
            if (points <= 0 || points > tally.totals().balance()) {
                refused = "cannot spend " + std::to_string(points) + " of " + std::to_string(tally.totals().balance()) + " points";
                return std::vector<Json>{};
            }
            return std::vector<Json>{{{"spent", points}}};
        },
        error);
    if (written && !refused.empty() && error) *error = refused;
    return written && refused.empty();
}

std::optional<std::int64_t> OfferWallLedger::credit(std::int64_t wanted, std::string* error) const {
    std::int64_t credited = 0;
    const bool written = locked(
        file_,
        [&](const Tally& tally) {
            std::vector<Json> lines;
            for (const Visit& v : tally.visits) {
                // Visits are credited in file order until wanted is met. With one visit of 50 (20
                // already credited) and one of 40, wanting 60 takes 30 and 30; wanting 100 takes
                // 30 and 40 and returns 70. Zero or less writes nothing and returns 0.
                const std::int64_t now = std::min(v.earned - v.credited, wanted - credited);
                if (now <= 0) continue;
                lines.push_back({{"credited", now}, {"id", v.id}});
                credited += now;
            }
            return lines;
        },
        error);
    if (!written) return std::nullopt;
    return credited;
}

}  // namespace vp
