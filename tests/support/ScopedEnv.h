#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vt {

// Environment variables set for a test and put back as they were when it ends;
// `restored` runs after that, for settings read from them to be read again.
class ScopedEnv {
public:
    explicit ScopedEnv(std::function<void()> restored = {}) : restored_(std::move(restored)) {}
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
        if (restored_) restored_();
    }

    void set(const char* name, const char* value) {
        const char* before = std::getenv(name);
        saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        ::setenv(name, value, 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::function<void()> restored_;
};

}  // namespace vt
