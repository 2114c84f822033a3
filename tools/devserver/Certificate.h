#pragma once

#include <memory>
#include <optional>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace velmar::devserver {

// A fresh self-signed certificate for one loopback address, made at start-up.
// The private key stays in memory; only the certificate is written out, for the
// client to trust as its CA file.
struct Certificate {
    struct FreeX509 { void operator()(X509* x) const { X509_free(x); } };
    struct FreeKey { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
    std::unique_ptr<X509, FreeX509> cert;
    std::unique_ptr<EVP_PKEY, FreeKey> key;
    std::string pem;  // the certificate in PEM form

    // For `ip` (and the name "localhost"), valid from an hour ago for 30 days.
    static std::optional<Certificate> generate(const std::string& ip, std::string* error = nullptr);
};

}  // namespace velmar::devserver
