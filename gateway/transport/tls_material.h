#pragma once
// The gateway's TLS identity: one RSA key and a self-signed certificate,
// created once in a folder of the caller's and loaded from there at every
// later start, so a desktop that pinned the certificate keeps trusting it.
// The file holds the private key, so it is kept owner-only.
//
// Thread safety: a loaded TlsMaterial is immutable; share it freely.
// The websocket endpoint's C++17 source includes this header: keep it C++17.

#include <openssl/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ArdoVizedo {

class TlsMaterial {
public:
    // The file in the caller's folder: the key (unencrypted PKCS#8 PEM), then the certificate (PEM).
    static constexpr const char* kFileName = "vizedo-tls.pem";

    TlsMaterial(EVP_PKEY* key, X509* certificate); // takes both
    ~TlsMaterial();
    TlsMaterial(const TlsMaterial&) = delete;
    TlsMaterial& operator=(const TlsMaterial&) = delete;

    // See CertificateFingerprint.
    std::string Fingerprint() const;

    // Sets up a server context: TLS 1.2 or newer, AEAD cipher suites only, no
    // compression or renegotiation, this key and certificate. Empty on
    // success, else what failed.
    std::string ConfigureServerContext(SSL_CTX* context) const;

private:
    EVP_PKEY* key_;
    X509* certificate_;
};

// What a desktop pins: SHA-256 of a certificate's DER form, as upper-case
// hex pairs joined by ':'.
std::string CertificateFingerprint(const std::vector<std::uint8_t>& der);

struct TlsMaterialResult {
    std::shared_ptr<const TlsMaterial> material; // empty on failure
    bool created = false;                        // made now rather than loaded
    std::string note;                            // a repaired permission, for the log
    std::string error;                           // why there is no material
};

// Loads the key and certificate from `folder`, or makes them when the file
// does not exist (creating the folder too). A file that exists but cannot be
// read, parsed or matched is an error and is left as it is: replacing it
// would silently break every desktop that pinned the old certificate.
TlsMaterialResult LoadOrCreateTlsMaterial(const std::filesystem::path& folder);

} // namespace ArdoVizedo
