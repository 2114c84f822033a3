/*
 * Makes a P-256 key and a certificate signed with that same key, then keeps the certificate as PEM
 * text too. The fields and extensions are filled in first and the signature comes last, because it
 * covers them all. A failed step returns nullopt with OpenSSL's message, and the unique_ptrs free
 * what was made so far.
 */
#include "Certificate.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace velmar::devserver {

namespace {
// ERR_get_error takes the oldest entry off this thread's queue, so the text names the earliest
// error still waiting there.
std::string sslError(const char* what) {
    char buf[256];
    ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
    return std::string(what) + ": " + buf;
}

// The certificate is passed as both issuer and subject because it signs itself. The "hash" key
// identifier is computed from its public key, which must therefore be set first. X509_add_ext
// stores a copy, so ext is freed either way.
bool addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}
}  // namespace

std::optional<Certificate> Certificate::generate(const std::string& ip, std::string* error) {
    auto fail = [&](const char* what) -> std::optional<Certificate> {
        if (error) *error = sslError(what);
        return std::nullopt;
    };
    Certificate c;
    c.key.reset(EVP_EC_gen("P-256"));
    if (!c.key) return fail("key generation");
    c.cert.reset(X509_new());
    if (!c.cert) return fail("certificate");
    X509* x = c.cert.get();

    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) return fail("serial");
    // Clearing the top bit keeps the serial positive, as DER integers are signed: 0x9f becomes
    // 0x1f.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x));
    BN_free(bn);
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    if (!serialSet || X509_set_version(x, 2) != 1) return fail("serial");

    // Starting an hour back tolerates a client clock that runs slow.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 30L * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Velmar stand-in"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(ip.c_str()), -1, -1, 0);
    // The issuer is copied from the subject, so both name entries must be in place by now.
    if (X509_set_issuer_name(x, name) != 1 || X509_set_pubkey(x, c.key.get()) != 1) return fail("names");

    // TLS clients match the address against this list rather than the CN, so ip must be a numeric
    // address.
    const std::string san = "IP:" + ip + ",DNS:localhost";
    // CA:TRUE and keyCertSign let a client take the certificate as its own trust root;
    // digitalSignature and serverAuth let the server present it.
    if (!addExtension(x, NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(x, NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !addExtension(x, NID_ext_key_usage, "serverAuth") || !addExtension(x, NID_subject_key_identifier, "hash") ||
        !addExtension(x, NID_subject_alt_name, san.c_str()))
        return fail("extensions");
    if (X509_sign(x, c.key.get(), EVP_sha256()) == 0) return fail("signing");

    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio || PEM_write_bio_X509(bio, x) != 1) {
        BIO_free(bio);
        return fail("PEM");
    }
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // data points into the BIO's buffer and has no terminator, so it is copied by length before
    // BIO_free.
    c.pem.assign(data, static_cast<std::size_t>(len));
    BIO_free(bio);
    return c;
}

}  // namespace velmar::devserver
