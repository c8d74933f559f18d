#include "gateway/transport/tls_material.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <cstdio>

#include "testing/support/temporary_folder.h"

namespace {

using namespace ArdoVizedo;
namespace fs = std::filesystem;

using ArdoTesting::ReadFile;
using ArdoTesting::WriteFile;

unsigned Mode(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

// One made key and certificate, shared by the tests that only read them.
class TlsMaterialTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<ArdoTesting::TemporaryFolder>();
        made_ = LoadOrCreateTlsMaterial(folder_->Path() / "ardo");
    }
    static void TearDownTestSuite() { folder_.reset(); }
    static fs::path File() { return folder_->Path() / "ardo" / TlsMaterial::kFileName; }

    static inline std::unique_ptr<ArdoTesting::TemporaryFolder> folder_;
    static inline TlsMaterialResult made_;
};

TEST_F(TlsMaterialTest, MadeOnceInAnOwnerOnlyFileAndLoadedAfterwards) {
    ASSERT_TRUE(made_.material) << made_.error;
    EXPECT_TRUE(made_.created);
    EXPECT_EQ(Mode(File()), 0600u);
    EXPECT_EQ(Mode(File().parent_path()), 0700u);

    const std::string before = ReadFile(File());
    const TlsMaterialResult loaded = LoadOrCreateTlsMaterial(File().parent_path());
    ASSERT_TRUE(loaded.material) << loaded.error;
    EXPECT_FALSE(loaded.created);
    EXPECT_EQ(loaded.material->Fingerprint(), made_.material->Fingerprint());
    EXPECT_EQ(ReadFile(File()), before);
}

TEST_F(TlsMaterialTest, CertificateIsSelfSignedForLocalhostForAYear) {
    ASSERT_TRUE(made_.material) << made_.error;
    const std::string pem = ReadFile(File());
    EXPECT_EQ(pem.rfind("-----BEGIN PRIVATE KEY-----", 0), 0u) << "unencrypted PKCS#8 key first";
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(certificate, nullptr);

    EXPECT_EQ(X509_get_version(certificate), 2); // version 3
    char name[256];
    X509_NAME_oneline(X509_get_subject_name(certificate), name, sizeof name);
    EXPECT_STREQ(name, "/CN=localhost");
    EXPECT_EQ(X509_NAME_cmp(X509_get_subject_name(certificate), X509_get_issuer_name(certificate)), 0);
    int days = 0, seconds = 0;
    ASSERT_EQ(ASN1_TIME_diff(&days, &seconds, X509_get0_notBefore(certificate), X509_get0_notAfter(certificate)), 1);
    EXPECT_EQ(days, 365);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(X509_get_signature_nid(certificate), NID_sha256WithRSAEncryption);
    EVP_PKEY* key = X509_get0_pubkey(certificate);
    EXPECT_EQ(EVP_PKEY_get_base_id(key), EVP_PKEY_RSA);
    EXPECT_EQ(EVP_PKEY_get_bits(key), 2048);

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    X509_digest(certificate, EVP_sha256(), digest, &length);
    char first[3];
    std::snprintf(first, sizeof first, "%02X", digest[0]);
    EXPECT_EQ(made_.material->Fingerprint().substr(0, 3), std::string(first) + ":");
    X509_free(certificate);
}

TEST_F(TlsMaterialTest, AFileReadableByOthersIsMadeOwnerOnly) {
    ArdoTesting::TemporaryFolder profile;
    fs::copy_file(File(), profile.Path() / TlsMaterial::kFileName);
    ::chmod((profile.Path() / TlsMaterial::kFileName).c_str(), 0644);
    const TlsMaterialResult loaded = LoadOrCreateTlsMaterial(profile.Path());
    ASSERT_TRUE(loaded.material) << loaded.error;
    EXPECT_FALSE(loaded.note.empty());
    EXPECT_EQ(Mode(profile.Path() / TlsMaterial::kFileName), 0600u);
}

TEST_F(TlsMaterialTest, AnUnusableFileFailsAndIsLeftAsItIs) {
    const std::string good = ReadFile(File());
    const std::string key = good.substr(0, good.find("-----BEGIN CERTIFICATE-----"));
    const std::string certificate = good.substr(key.size());
    ArdoTesting::TemporaryFolder other;
    const TlsMaterialResult foreign = LoadOrCreateTlsMaterial(other.Path());
    ASSERT_TRUE(foreign.material);
    const std::string foreignText = ReadFile(other.Path() / TlsMaterial::kFileName);
    const std::string foreignKey = foreignText.substr(0, foreignText.find("-----BEGIN CERTIFICATE-----"));

    const std::pair<const char*, std::string> rows[] = {
        {"empty", ""},
        {"key only", key},
        {"certificate only", certificate},
        {"truncated", good.substr(0, good.size() / 2)},
        {"another key", foreignKey + certificate},
        {"too large", good + std::string(70000, '\n')},
    };
    for (const auto& [what, content] : rows) {
        ArdoTesting::TemporaryFolder profile;
        const fs::path path = profile.Path() / TlsMaterial::kFileName;
        WriteFile(path, content);
        ::chmod(path.c_str(), 0600);
        const TlsMaterialResult loaded = LoadOrCreateTlsMaterial(profile.Path());
        EXPECT_FALSE(loaded.material) << what;
        EXPECT_FALSE(loaded.error.empty()) << what;
        EXPECT_EQ(ReadFile(path), content) << what;
    }
    // Certificate before key reads the same.
    ArdoTesting::TemporaryFolder reordered;
    WriteFile(reordered.Path() / TlsMaterial::kFileName, certificate + key);
    ::chmod((reordered.Path() / TlsMaterial::kFileName).c_str(), 0600);
    const TlsMaterialResult loaded = LoadOrCreateTlsMaterial(reordered.Path());
    ASSERT_TRUE(loaded.material) << loaded.error;
    EXPECT_EQ(loaded.material->Fingerprint(), made_.material->Fingerprint());
}

TEST(TlsMaterial, FingerprintIsTheSha256OfTheDerInHexPairs) {
    EXPECT_EQ(CertificateFingerprint({'a', 'b', 'c'}), "BA:78:16:BF:8F:01:CF:EA:41:41:40:DE:5D:AE:22:23:"
                                                       "B0:03:61:A3:96:17:7A:9C:B4:10:FF:61:F2:00:15:AD");
}

TEST(TlsMaterial, AFolderThatCannotBeMadeFails) {
    ArdoTesting::TemporaryFolder profile;
    WriteFile(profile.Path() / "file", "not a folder");
    const TlsMaterialResult result = LoadOrCreateTlsMaterial(profile.Path() / "file" / "ardo");
    EXPECT_FALSE(result.material);
    EXPECT_FALSE(result.error.empty());
}

} // namespace
