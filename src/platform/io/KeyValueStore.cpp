/*
 * Keeps each named store as a JSON object in memory, backed by one file. open returns the live
 * store for a path or builds one and loads it; after that, reads and changes touch only data_
 * until flush puts them on disk. A file that load cannot use goes to keepAside, and the damage_ it
 * records decides whether flush may write. Only open takes a lock, so threads sharing a store must
 * order their own calls.
 */
#include "platform/io/KeyValueStore.h"

#include <chrono>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/io/Files.h"

namespace vp {

namespace fs = std::filesystem;

namespace {
const Logger& log() {
    static const Logger l("KeyValueStore");
    return l;
}
}  // namespace

fs::path KeyValueStore::defaultFolder() { return files::storageDir() / "stores"; }

std::string KeyValueStore::fileNameFor(std::string_view name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 0x80 up give a table index of 0 to 15 and not a negative one.
    // The percent sign is escaped too, which keeps different names apart: "v1.0003/rated" becomes
    // "v1%2E0003%2Frated.json".
    for (unsigned char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + ".json";
}

std::shared_ptr<KeyValueStore> KeyValueStore::open(std::string_view name, StoreOptions options) {
    static std::mutex mutex;
    // Weak references: the table does not keep a store alive. Once the last holder lets go,
    // changes not flushed are gone and the next open reads the file again.
    static std::map<fs::path, std::weak_ptr<KeyValueStore>> openStores;
    const fs::path folder = options.folder.empty() ? defaultFolder() : options.folder;
    const fs::path file = folder / fileNameFor(name);
    // Held through load, so two callers asking for the same file at once cannot end up with two
    // stores.
    std::lock_guard lock(mutex);
    // A store already open keeps the privateFile choice of its first open; the one passed now has
    // no effect.
    if (auto existing = openStores[file].lock()) return existing;
    auto store = std::make_shared<KeyValueStore>(std::string(name), file, options.privateFile);
    store->load();
    openStores[file] = store;
    return store;
}

KeyValueStore::KeyValueStore(std::string name, fs::path file, bool privateFile)
    : name_(std::move(name)), file_(std::move(file)), privateFile_(privateFile) {}

void KeyValueStore::load() {
    data_ = Json::object();
    damage_.reset();
    // A missing file is the normal first start: empty data and no damage.
    if (!files::exists(file_)) return;
    std::string error;
    // A folder at this path is not read, which leaves `error` empty and gives the reason "not a
    // file" below.
    auto text = files::isFolder(file_) ? std::nullopt : files::readFile(file_, &error);
    if (!text) {
        keepAside(error.empty() ? "not a file" : error, std::nullopt);
        return;
    }
    auto parsed = json::parse(*text, &error);
    if (!parsed || !parsed->is_object()) {
        keepAside(parsed ? "not an object" : error, std::move(text));
        return;
    }
    data_ = std::move(*parsed);
}

void KeyValueStore::keepAside(std::string error, std::optional<std::string> text) {
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    fs::path aside;
    std::error_code ec;
    // Tries the time stamp alone, then with "-1", "-2" and so on, until a name is free. Only a
    // taken name leads to another try; a failed rename ends the loop with `aside` empty.
    for (int n = 0; n < 100; ++n) {
        fs::path candidate = file_;
        candidate += ".damaged-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "");
        if (files::exists(candidate)) continue;
        fs::rename(file_, candidate, ec);
        if (!ec) aside = candidate;
        break;
    }
    if (aside.empty())
        log().error("store \"{}\" cannot be read ({}) nor moved aside ({}): opened empty and never written", name_,
                    error, ec ? ec.message() : "no free name");
    else
        log().error("store \"{}\" cannot be read ({}): kept as {}, opened empty", name_, error, aside.string());
    damage_ = Damage{std::move(error), std::move(aside), std::move(text)};
}

bool KeyValueStore::has(std::string_view key) const { return json::find(data_, key) != nullptr; }

// The pointer leads into data_, so removing the key or clearing the store ends its use.
const Json* KeyValueStore::get(std::string_view key) const { return json::find(data_, key); }

void KeyValueStore::set(std::string_view key, Json value) { data_[std::string(key)] = std::move(value); }

void KeyValueStore::remove(std::string_view key) {
    auto it = data_.find(key);
    if (it != data_.end()) data_.erase(it);
}

void KeyValueStore::clear() { data_ = Json::object(); }

bool KeyValueStore::flush() {
    std::string error;
    // An empty keptAs means the unreadable file still lies at file_, and writing or removing would
    // destroy the only copy. Once it has been moved aside, flushing works as usual.
    if (damage_ && damage_->keptAs.empty()) {
        log().error("store \"{}\" not written: its unreadable file is still in place", name_);
        return false;
    }
    if (data_.empty()) {
        if (files::removeAll(file_, &error)) return true;
    } else if (files::writeFileAtomic(file_, json::write(data_), &error, {.privateFile = privateFile_})) {
        return true;
    }
    log().error("store \"{}\" not written: {}", name_, error);
    return false;
}

}  // namespace vp
