#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace vp {

// Appends to a record kept for tests and logs to read (a stand-in's calls, the
// mixer's trace). Such a record lives as long as the game does, so past `kept`
// entries its oldest half goes: a long session holds it level, and what a test
// looks at, the newest entries, stays.
template <class T>
void appendBounded(std::vector<T>& record, std::type_identity_t<T> entry, std::size_t kept = 4096) {
    if (record.size() >= kept) record.erase(record.begin(), record.begin() + std::ptrdiff_t(kept / 2));
    record.push_back(std::move(entry));
}

}  // namespace vp
