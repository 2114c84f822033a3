#pragma once

#include <filesystem>
#include <string>

namespace velmar {

// The device guest id: made once per installation, kept in the local store "GUEST"
// under "UID" (a file readable by the user alone) and read back on every later start.
// It is the guest's only credential: it never reaches an info-level log line.
class GuestUID {
public:
    // The guest id: 36 characters of a GUID followed by the 13 digits of its creation time.
    static std::string uid();
    // Forgets the id held for this run (tests: the next `uid` reads the store again).
    static void forgetRun();
    // The folder of the store; empty: the default store folder.
    static void setStoreFolder(std::filesystem::path folder);
};

}  // namespace velmar
