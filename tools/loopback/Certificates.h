#pragma once

#include <filesystem>
#include <string>

namespace loopback {

// A certificate authority and a server certificate it signed, for 127.0.0.1 and
// "localhost", made fresh with OpenSSL (EC P-256, valid from an hour ago for 30 days).
struct Certificates {
    std::string caPem;
    std::string certPem;
    std::string keyPem;

    static Certificates generate();
    // The CA once per process, written to a private temporary folder: the file a
    // client names as its extra trusted CA (VELMAR_CA_FILE).
    static const Certificates& shared();
    static const std::filesystem::path& sharedCaFile();
};

}  // namespace loopback
