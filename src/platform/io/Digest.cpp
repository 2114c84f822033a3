/*
 * Computes MD5 and SHA-1 through OpenSSL's EVP interface and writes bytes as hexadecimal text.
 * Both digests go through one helper, which fills the caller's buffer and returns the digest's
 * length.
 */
#include "platform/io/Digest.h"

#include <openssl/evp.h>

#include <cassert>
#include <memory>

namespace vp::digest {

namespace {
// `out` must have room for the digest; both callers pass EVP_MAX_MD_SIZE bytes, enough for any EVP
// digest. The context is freed on every path.
unsigned digestInto(const EVP_MD* md, std::string_view bytes, unsigned char* out) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned len = 0;
    const bool ok = ctx && EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1 &&
                    EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) == 1 &&
                    EVP_DigestFinal_ex(ctx.get(), out, &len) == 1;
    assert(ok && "digest failed");
    return ok ? len : 0;
}
}  // namespace

std::string hex(const std::uint8_t* bytes, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // The high four bits come first, so the byte 0xA7 becomes "a7".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string md5Hex(std::string_view text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    const unsigned n = digestInto(EVP_md5(), text, out);
    return hex(out, n);
}

std::array<std::uint8_t, 20> sha1(std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    digestInto(EVP_sha1(), bytes, out);
    std::array<std::uint8_t, 20> r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = out[i];
    return r;
}

}  // namespace vp::digest
