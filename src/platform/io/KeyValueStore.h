#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Json.h"

namespace vp {

struct StoreOptions {
    std::filesystem::path folder;  // empty: "stores" in the device's storage folder
    bool privateFile = false;      // file mode 0600 (the guest id)
};

// A named local store of JSON values, kept in memory and written to one file per
// store by `flush`. Names may hold any text ("v1.0003/rated"): the file name is an
// escaped form that never leaves the store folder. A store file that exists but
// cannot be read, or is not a JSON object, is never overwritten: it is renamed
// aside (see `damage`), the failure is logged as an error and the store opens empty.
class KeyValueStore {
public:
    // The one open store of that name in that folder (the same object while anyone holds it).
    static std::shared_ptr<KeyValueStore> open(std::string_view name, StoreOptions options = {});
    static std::filesystem::path defaultFolder();
    // The file name of a store: bytes outside [A-Za-z0-9_-] become %XX, then ".json".
    static std::string fileNameFor(std::string_view name);

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }

    bool has(std::string_view key) const;
    // The value, or nullptr when the key is absent.
    const Json* get(std::string_view key) const;
    void set(std::string_view key, Json value);
    void remove(std::string_view key);
    void clear();
    // The store holds at least one key.
    bool holdsAnyData() const { return !data_.empty(); }
    const Json& data() const { return data_; }

    // Writes the store now, atomically; a failure is logged and answers false. An
    // empty store removes its file. A store whose damaged file could not be moved
    // aside is never written.
    bool flush();

    // What stood in place of a readable store file when it was opened.
    struct Damage {
        std::string error;
        std::filesystem::path keptAs;    // where the file now lies; empty when it could not be moved
        std::optional<std::string> text; // its bytes, when they could be read
    };
    const std::optional<Damage>& damage() const { return damage_; }

    KeyValueStore(std::string name, std::filesystem::path file, bool privateFile);

private:
    void load();
    void keepAside(std::string error, std::optional<std::string> text);

    std::string name_;
    std::filesystem::path file_;
    bool privateFile_;
    Json data_ = Json::object();
    std::optional<Damage> damage_;
};

}  // namespace vp
