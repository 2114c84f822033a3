// The merge of a guest account into a social-network account.
#include <fstream>
#include <sstream>

#include "GameServer.h"

namespace velmar::devserver {

namespace {
using vp::Json;
namespace json = vp::json;

// Counted in bytes; a longer text is treated as if it were absent.
constexpr std::size_t kMaxText = 512;

// Returns a pointer into `obj`, valid only while that JSON lives unchanged. Null covers a missing
// key, another type and an overlong text, but an empty string is returned as found.
const std::string* text(const Json& obj, const char* key) {
    const Json* v = json::find(obj, key);
    return v && v->is_string() && v->get_ref<const std::string&>().size() <= kMaxText ? &v->get_ref<const std::string&>()
                                                                                     : nullptr;
}

// The real protocol proves neither account: this server takes the merge only into a
// social account its social-network stand-in knows, and only from the guest itself.
Outcome importAccount(Call& c) {
    // All checks come before the social account is looked up or created, so a refused merge leaves
    // no new record behind.
    Player& guest = *c.player;
    if (guest.mode != "native") return Outcome::refuse(kRefused, "only a guest can be merged");
    const std::string* puid = text(c.request, "puid");
    const std::string* nuid = text(c.request, "nuid");
    const std::string* pmode = text(c.request, "pmode");
    if (!puid || puid->empty() || !nuid || !pmode) return Outcome::refuse(kBadArguments, "puid, nuid and pmode are texts");
    if (*pmode != "facebook") return Outcome::refuse(kBadArguments, "unknown pmode");
    if (*nuid != guest.uid) return Outcome::refuse(kBadArguments, "nuid is not the caller");
    if (!c.server.config().socialUsers.count(*puid)) return Outcome::refuse(kRefused, "unknown social user");
    // Merging again into the same account is allowed and runs the comparison below once more.
    if (!guest.mergedInto.empty() && guest.mergedInto != *puid)
        return Outcome::refuse(kRefused, "the guest is merged into another account");

    std::string name, avatar;
    if (const Json* extra = json::find(c.request, "additionalData"); extra && extra->is_object()) {
        if (const std::string* n = text(*extra, "name")) name = *n;
        if (const std::string* a = text(*extra, "avatarPath")) avatar = *a;
    }
    Player& social = c.server.players().findOrCreate(*puid, "facebook", c.server.freshPlayer(c.nowMs));
    // One record wins as a whole and nothing is added up: a guest with 5000 replaces a social
    // account with 3000, while on a tie the social account stays as it is.
    if (guest.credits > social.credits) {  // the richer account's progress survives
        Player kept = guest;
        // The copy must keep the social account's identity. Its merge mark is cleared because a
        // repeated merge would otherwise copy the guest's mark, pointing the account at itself.
        kept.uid = social.uid;
        kept.mode = social.mode;
        kept.mergedInto.clear();
        social = std::move(kept);
    }
    // Set after the possible replacement, which would otherwise overwrite them with the guest's.
    // Empty or absent values change nothing.
    if (!name.empty()) social.name = name;
    if (!avatar.empty()) social.avatarPath = avatar;
    guest.mergedInto = *puid;
    return Outcome::ok(true);
}
}  // namespace

// A returned string is the error message; nullopt means success. Ids are added to what `out`
// already holds, and duplicates collapse in the set.
std::optional<std::string> loadSocialUsers(const std::filesystem::path& file, std::set<std::string>& out) {
    std::ifstream in(file);
    if (!in) return "cannot read " + file.string();
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto parsed = json::parse(buffer.str());
    if (!parsed || !parsed->is_object()) return file.string() + " is no JSON object";
    // A record without a usable id is skipped and doesn't fail the load.
    auto add = [&](const Json& record) {
        if (const std::string* id = text(record, "id"); id && !id->empty()) out.insert(*id);
    };
    // Both keys are optional, so an object with neither loads successfully and adds nobody.
    if (const Json* me = json::find(*parsed, "me")) add(*me);
    if (const Json* friends = json::find(*parsed, "friends"); friends && friends->is_array())
        for (const Json& f : *friends) add(f);
    return std::nullopt;
}

void addSocialMethods(GameServer& server) { server.addMethod("import", {true, importAccount}); }

}  // namespace velmar::devserver
