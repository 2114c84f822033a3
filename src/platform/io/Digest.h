#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vp::digest {

// MD5 of the bytes of `text` as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view text);
// SHA-1 of `bytes`.
std::array<std::uint8_t, 20> sha1(std::string_view bytes);
std::string hex(const std::uint8_t* bytes, std::size_t n);

}  // namespace vp::digest
