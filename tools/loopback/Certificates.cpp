/*
 * Makes a throwaway certificate authority and a server certificate signed by it, and hands both
 * out as PEM text. generate() creates two keys, lets newCert build and sign each certificate, and
 * turns the results into strings. shared() keeps one such set for the whole process, and
 * sharedCaFile() writes that set's CA to a temporary file, so a client reading the file trusts
 * exactly the server using shared(). Any failed check() throws instead of returning a partial set.
 */
#include "loopback/Certificates.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace loopback {

namespace {
// The free function is a template argument, so the smart pointers stay as small as a raw pointer.
template <class T, void (*F)(T*)>
struct Free {
    void operator()(T* p) const { F(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Free<X509, X509_free>>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("certificate generation failed: ") + what);
}

Key newKey() {
    Key k(EVP_EC_gen("P-256"));
    check(k != nullptr, "key");
    return k;
}

// The context supplies the keys that values such as "hash" and "keyid" are computed from.
// X509_add_ext stores a copy, so the extension made here must still be freed.
void addExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Without an issuer the certificate signs itself and gets the CA extensions; with one it becomes a
// server certificate.
Cert newCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey) {
    Cert c(X509_new());
    check(c != nullptr, "certificate");
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(c.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), 30L * 24 * 3600);
    X509_set_pubkey(c.get(), key);
    X509_NAME* name = X509_get_subject_name(c.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Velmar Slots loopback"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : c.get();
    X509_set_issuer_name(c.get(), X509_get_subject_name(signer));
    // Computed from the public key, so the key must already be set. The CA's copy is what the
    // server certificate's authority key identifier refers to.
    addExt(c.get(), signer, NID_subject_key_identifier, "hash");
    if (issuer) {
        addExt(c.get(), signer, NID_authority_key_identifier, "keyid:always");
        addExt(c.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExt(c.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExt(c.get(), signer, NID_ext_key_usage, "serverAuth");
        addExt(c.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    } else {
        addExt(c.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        addExt(c.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers everything set above. The call returns the
    // signature's size, or 0 on failure.
    check(X509_sign(c.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return c;
}

template <class F>
std::string pem(F write) {
    BIO* bio = BIO_new(BIO_s_mem());
    check(bio && write(bio) == 1, "PEM");
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO, so they are copied before it is freed.
    std::string out(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return out;
}
}  // namespace

Certificates Certificates::generate() {
    Key caKey = newKey();
    Cert ca = newCert(caKey.get(), "Velmar Slots loopback CA", 1, nullptr, nullptr);
    Key key = newKey();
    // The CA uses serial 1; server certificates count on from 2 across calls.
    static long serial = 2;
    Cert cert = newCert(key.get(), "localhost", serial++, ca.get(), caKey.get());
    Certificates out;
    out.caPem = pem([&](BIO* b) { return PEM_write_bio_X509(b, ca.get()); });
    out.certPem = pem([&](BIO* b) { return PEM_write_bio_X509(b, cert.get()); });
    out.keyPem = pem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return out;
}

const Certificates& Certificates::shared() {
    static const Certificates c = generate();
    return c;
}

const std::filesystem::path& Certificates::sharedCaFile() {
    static const std::filesystem::path file = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmar-loopback-XXXXXX").string();
        // Replaces the X characters in place and creates the folder for this user only.
        check(::mkdtemp(tmpl.data()) != nullptr, "temporary folder");
        // The exit handler cannot capture, so it needs a static. Being constructed before the
        // handler is registered, the string is still alive when the handler runs.
        static std::string folder = tmpl;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        const std::filesystem::path f = std::filesystem::path(tmpl) / "ca.pem";
        std::ofstream(f, std::ios::binary) << shared().caPem;
        return f;
    }();
    return file;
}

}  // namespace loopback
