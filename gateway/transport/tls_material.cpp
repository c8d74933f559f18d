/*
 * Loads a TLS key and self-signed certificate from one PEM file, or generates and stores them when
 * that file is absent, and applies them to OpenSSL server contexts. LoadOrCreateTlsMaterial picks
 * the path: Load checks, reads and parses the existing file, while Create writes the new file
 * before it hands the pair out. Both end by releasing their smart pointers into a TlsMaterial,
 * which then owns the two OpenSSL objects until its last shared holder goes. Failures travel as
 * text in the result, so the helpers that read errno or OpenSSL's error queue must run straight
 * after the call that failed.
 */
#include "gateway/transport/tls_material.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>
#include <utility>

namespace ArdoVizedo {

namespace {

// The AEAD suites of TLS 1.2 the desktop link has always offered; TLS 1.3
// suites are all AEAD and stay at OpenSSL's defaults.
constexpr const char* kCipherList = "ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES128-GCM-SHA256:"
                                    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-AES256-GCM-SHA384:"
                                    "DHE-RSA-AES128-GCM-SHA256:DHE-DSS-AES128-GCM-SHA256:kEDH+AESGCM:"
                                    "!aNULL:!eNULL:!EXPORT:!DES:!RC4:!3DES:!MD5:!PSK";
constexpr int kKeyBits = 2048;
constexpr long kValiditySeconds = 31536000; // 365 days
// Load checks this before it sizes its buffer, which also keeps the later cast of the size to int
// in range.
constexpr off_t kLargestFile = 64 * 1024;   // a 2048-bit key and its certificate take about 3 KiB

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertificatePtr = std::unique_ptr<X509, CertificateFree>;

// Closes a descriptor on every path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Gives the descriptor up and leaves -1 behind, so that the destructor does not close it a
    // second time.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// OpenSSL's queued errors as one text, oldest first; the queue is left empty.
std::string OpenSslErrors(const std::string& step) {
    // With step "a" and two queued errors the result is "a: e1; e2"; with an empty queue it is the
    // step alone. The text still equals the step only before the first error is added, which picks
    // the separator.
    std::string text = step;
    while (const unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += text == step ? ": " : "; ";
        text += buffer;
    }
    return text;
}

std::string SystemError(const std::string& step, const std::filesystem::path& path) {
    // Reads errno, so it must be called before any clean-up that could overwrite it.
    return step + " " + path.string() + ": " + std::generic_category().message(errno);
}

// Refuses every passphrase prompt: the file is never encrypted, and a
// prompt would block the server thread on the console.
int NoPassphrase(char*, int, int, void*) { return 0; }

TlsMaterialResult Failure(std::string error) {
    TlsMaterialResult result;
    result.error = std::move(error);
    return result;
}

KeyPtr MakeKey() {
    KeyPtr key(EVP_RSA_gen(kKeyBits)); // public exponent 65537
    return key;
}

// Version 3, subject and issuer CN=localhost, valid for a year from now,
// signed with its own key and SHA-256.
CertificatePtr MakeCertificate(EVP_PKEY* key) {
    CertificatePtr certificate(X509_new());
    if (!certificate) return nullptr;
    // Points into the certificate, which keeps ownership: it must not be freed here.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    const auto host = reinterpret_cast<const unsigned char*>("localhost");
    // The order matters: the subject is filled in before it is copied to the issuer, and signing
    // comes last because the signature covers every field set before it. Version numbers are
    // encoded from zero, so 2 means version 3. X509_sign returns the signature's length, hence the
    // test for more than 0 rather than for 1.
    const bool made = X509_set_version(certificate.get(), 2) == 1 && X509_set_pubkey(certificate.get(), key) == 1 &&
                      X509_NAME_add_entry_by_NID(name, NID_commonName, MBSTRING_ASC, host, -1, -1, 0) == 1 &&
                      X509_set_issuer_name(certificate.get(), name) == 1 &&
                      X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0) != nullptr &&
                      X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValiditySeconds) != nullptr &&
                      X509_sign(certificate.get(), key, EVP_sha256()) > 0;
    return made ? std::move(certificate) : nullptr;
}

// Writes `size` bytes to a new owner-only file beside `path`, then renames
// it into place, so a crash never leaves half a key behind.
std::string WriteOwnerOnly(const std::filesystem::path& path, const char* data, std::size_t size) {
    // Staying in the same folder keeps both names on one filesystem, which rename needs to replace
    // the target in one step.
    std::filesystem::path temporary = path;
    temporary += ".new";
    ::unlink(temporary.c_str()); // a leftover of an earlier, interrupted start
    // O_EXCL insists on a file made by this very call, and the mode is given at creation, so there
    // is no moment at which others could open the key.
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (file.get() < 0) return SystemError("cannot create", temporary);
    // A write may take only part of the data: if 1000 of 3000 bytes go, the next round starts at
    // data + 1000 with 2000 left.
    for (std::size_t written = 0; written < size;) {
        const ssize_t step = ::write(file.get(), data + written, size - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) {
            // Built before the unlink, which may change errno.
            std::string error = SystemError("cannot write", temporary);
            ::unlink(temporary.c_str());
            return error;
        }
        written += static_cast<std::size_t>(step);
    }
    // The bytes are flushed before the rename, so the final name never refers to contents still
    // unwritten. The close goes through release so that its result can be checked without the
    // destructor closing again. The first step to fail skips the rest and leaves its errno for the
    // message.
    if (::fsync(file.get()) != 0 || ::close(file.release()) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string error = SystemError("cannot store", path);
        ::unlink(temporary.c_str());
        return error;
    }
    return {};
}

TlsMaterialResult Create(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::error_code ec;
    // True only when a folder was made now, so a folder that already existed keeps its
    // permissions. The check below covers both calls, as they share ec.
    if (std::filesystem::create_directories(folder, ec)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    if (ec) return Failure("cannot create " + folder.string() + ": " + ec.message());

    KeyPtr key = MakeKey();
    if (!key) return Failure(OpenSslErrors("cannot generate the RSA key"));
    CertificatePtr certificate = MakeCertificate(key.get());
    if (!certificate) return Failure(OpenSslErrors("cannot make the certificate"));

    // The secure-heap buffer is wiped when freed.
    BioPtr pem(BIO_new(BIO_s_secmem()));
    // The null cipher is what leaves the key unencrypted, as Load expects to find it.
    if (!pem || PEM_write_bio_PrivateKey(pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
        PEM_write_bio_X509(pem.get(), certificate.get()) != 1) {
        return Failure(OpenSslErrors("cannot write the key and certificate"));
    }
    char* data = nullptr;
    // `data` points into the BIO's own buffer rather than to a copy, so `pem` must live until the
    // file is written.
    const long size = BIO_get_mem_data(pem.get(), &data);
    if (size <= 0) return Failure(OpenSslErrors("cannot write the key and certificate"));
    // Stored before it is handed out: an identity that could not be saved would be gone at the
    // next start, after desktops may have pinned it.
    if (std::string error = WriteOwnerOnly(path, data, static_cast<std::size_t>(size)); !error.empty()) {
        return Failure(std::move(error));
    }
    TlsMaterialResult result;
    result.material = std::make_shared<const TlsMaterial>(key.release(), certificate.release());
    result.created = true;
    return result;
}

// Reads the whole file (bounded), wiping the copy when done.
class SecretText {
public:
    // Wipes up to the current size. Load sizes the text once before reading and afterwards only
    // shrinks it to what was read, so no reallocation leaves a copy of the key behind.
    ~SecretText() { OPENSSL_cleanse(text_.data(), text_.size()); }
    std::string& text() { return text_; }

private:
    std::string text_;
};

TlsMaterialResult Load(const std::filesystem::path& path) {
    // Refuses a symbolic link as the last part of the path. The checks that follow use this
    // descriptor, not the path, so they apply to the very file that is read.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0) return Failure(SystemError("cannot open", path));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return Failure(SystemError("cannot read", path));
    // A file of exactly 65536 bytes still passes; one byte more is refused.
    if (!S_ISREG(status.st_mode) || status.st_size > kLargestFile) {
        return Failure(path.string() + " is not a key and certificate file");
    }
    TlsMaterialResult result;
    // Tests for any group or other permission: 0644 & 077 is 044, so the file is made 0600 and a
    // note is left, while 0600 and 0400 give 0 and stay as they are.
    if ((status.st_mode & 077) != 0) {
        if (::fchmod(file.get(), 0600) != 0) return Failure(SystemError("cannot make owner-only", path));
        result.note = "Made " + path.string() + " readable by its owner only";
    }
    SecretText content;
    content.text().resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < content.text().size()) {
        const ssize_t step = ::read(file.get(), content.text().data() + done, content.text().size() - done);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) break;
        done += static_cast<std::size_t>(step);
    }
    // Cuts off the zero bytes that resize put in for a file that ended sooner than fstat said.
    content.text().resize(done);

    // Each reader looks for its own PEM block, so the order in the file does not matter.
    BioPtr keyText(BIO_new_mem_buf(content.text().data(), static_cast<int>(content.text().size())));
    // A second BIO, because reading consumes the first. Both view the text without copying it, so
    // `content` must outlive them.
    BioPtr certificateText(BIO_new_mem_buf(content.text().data(), static_cast<int>(content.text().size())));
    if (!keyText || !certificateText) return Failure(OpenSslErrors("cannot read " + path.string()));
    KeyPtr key(PEM_read_bio_PrivateKey(keyText.get(), nullptr, NoPassphrase, nullptr));
    if (!key) return Failure(OpenSslErrors("no usable private key in " + path.string()));
    CertificatePtr certificate(PEM_read_bio_X509(certificateText.get(), nullptr, NoPassphrase, nullptr));
    if (!certificate) return Failure(OpenSslErrors("no usable certificate in " + path.string()));
    // Both blocks may parse and still belong to different pairs; this compares the certificate's
    // public key with the private one.
    if (X509_check_private_key(certificate.get(), key.get()) != 1) {
        return Failure(OpenSslErrors("the key and certificate in " + path.string() + " do not match"));
    }
    result.material = std::make_shared<const TlsMaterial>(key.release(), certificate.release());
    return result;
}

} // namespace

TlsMaterial::TlsMaterial(EVP_PKEY* key, X509* certificate) : key_(key), certificate_(certificate) {}

TlsMaterial::~TlsMaterial() {
    EVP_PKEY_free(key_);
    X509_free(certificate_);
}

std::string TlsMaterial::Fingerprint() const {
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself, which is why it is released with
    // OPENSSL_free below.
    const int length = i2d_X509(certificate_, &der);
    if (length <= 0) return {};
    const std::vector<std::uint8_t> bytes(der, der + length);
    OPENSSL_free(der);
    return CertificateFingerprint(bytes);
}

std::string TlsMaterial::ConfigureServerContext(SSL_CTX* context) const {
    // Drops errors that earlier calls left in this thread's queue, so that a failure below reports
    // only its own.
    ERR_clear_error();
    if (SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1) {
        return OpenSslErrors("cannot require TLS 1.2");
    }
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    if (SSL_CTX_set_cipher_list(context, kCipherList) != 1) return OpenSslErrors("Error setting cipher list");
    // The DHE suites in the list need Diffie-Hellman parameters; this lets OpenSSL choose them to
    // suit the key's strength.
    SSL_CTX_set_dh_auto(context, 1);
    // The context takes its own references, so this object still owns its pair and can configure
    // further contexts.
    if (SSL_CTX_use_certificate(context, certificate_) != 1 || SSL_CTX_use_PrivateKey(context, key_) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        return OpenSslErrors("cannot use the key and certificate");
    }
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr); // desktops present no certificate
    return {};
}

std::string CertificateFingerprint(const std::vector<std::uint8_t>& der) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(der.data(), der.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // Room for ':', two digits and the terminator. Bytes 0A and FF become "0A:FF"; the 32
        // bytes of a SHA-256 digest give 95 characters.
        char pair[4];
        std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : ":%02X", digest[i]);
        text += pair;
    }
    return text;
}

TlsMaterialResult LoadOrCreateTlsMaterial(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / TlsMaterial::kFileName;
    std::error_code ec;
    // Looks at the entry itself, not at a link's target: a dangling link counts as existing and
    // goes to Load, which refuses it, instead of being replaced by Create.
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    // Absence is the ordinary first start. Any other error, such as a folder that may not be
    // searched, must not pass for absence, or a new identity could be made while the old one is
    // still there.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        return Failure("cannot look for " + path.string() + ": " + ec.message());
    }
    return exists ? Load(path) : Create(folder, path);
}

} // namespace ArdoVizedo
