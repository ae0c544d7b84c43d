/*
 * Makes and checks PBKDF2-HMAC-SHA256 hashes through OpenSSL in the text
 * "scheme$iterations$salt$hash", with hex salt and hash. HashSecret draws a fresh salt and
 * derives. VerifySecret parses the stored text, derives again with its salt, iteration count and
 * hash length, and compares. Derive counts every derivation.
 */
#include "server/PasswordHash.h"

#include "online/HexDigit.h"
#include "online/Md5Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <cstdlib>
#include <vector>

namespace velmo::server {

namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMaxIterations = 10000000;

// Two lower-case digits per byte, high half first: 0xA7 gives "a7".
std::string ToHex(const unsigned char* bytes, std::size_t count)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < count; ++i)
    {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0F];
    }
    return hex;
}

// Fails on odd length or on any character HexDigitValue rejects; on failure `bytes` may hold a
// partial result.
bool FromHex(const std::string& hex, std::vector<unsigned char>& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2)
    {
        const int high = velmo::online::HexDigitValue(hex[i]);
        const int low = velmo::online::HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

// Atomic, so callers on several threads count without a lock.
std::atomic<std::uint64_t> g_nDerivations{0};

bool Derive(const std::string& secret, const std::vector<unsigned char>& salt, int iterations,
            std::vector<unsigned char>& hash, std::size_t length)
{
    // The length is the caller's: VerifySecret passes the stored hash's length, so stored hashes
    // of 1 to 64 bytes verify.
    hash.assign(length, 0);
    ++g_nDerivations;
    return PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(), static_cast<int>(salt.size()),
                             iterations, EVP_sha256(), static_cast<int>(length), hash.data()) == 1;
}

}  // namespace

std::uint64_t SecretDerivations()
{
    return g_nDerivations.load();
}

std::string PasswordProof(const std::string& password)
{
    return Md5HexDigest(password, HEX_LOWER);
}

std::string RandomHex(int bytes)
{
    std::vector<unsigned char> random(static_cast<std::size_t>(bytes));
    if (RAND_bytes(random.data(), bytes) != 1)
        return "";
    return ToHex(random.data(), random.size());
}

std::string HashSecret(const std::string& secret, int iterations)
{
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1)
        return "";
    std::vector<unsigned char> hash;
    if (!Derive(secret, salt, iterations, hash, kHashBytes))
        return "";
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + ToHex(salt.data(), salt.size()) + "$" +
           ToHex(hash.data(), hash.size());
}

bool VerifySecret(const std::string& secret, const std::string& stored)
{
    // scheme $ iterations $ salt $ hash
    const std::size_t a = stored.find('$');
    // A missing '$' carries npos forward, so "a$b" leaves c as npos and is refused.
    const std::size_t b = a == std::string::npos ? a : stored.find('$', a + 1);
    const std::size_t c = b == std::string::npos ? b : stored.find('$', b + 1);
    if (c == std::string::npos || stored.substr(0, a) != kScheme)
        return false;
    const std::string iterationText = stored.substr(a + 1, b - a - 1);
    // At most 8 digits keeps atoi within int (99999999 at most); kMaxIterations then bounds the
    // cost.
    if (iterationText.empty() || iterationText.size() > 8 ||
        iterationText.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int iterations = std::atoi(iterationText.c_str());
    std::vector<unsigned char> salt, want, got;
    // Caps on iterations and hash length bound the work any stored text can demand of a
    // derivation.
    if (iterations < 1 || iterations > kMaxIterations || !FromHex(stored.substr(b + 1, c - b - 1), salt) ||
        !FromHex(stored.substr(c + 1), want) || want.empty() || want.size() > 64)
        return false;
    if (!Derive(secret, salt, iterations, got, want.size()))
        return false;
    // Compares in time that does not depend on where the bytes first differ.
    return CRYPTO_memcmp(got.data(), want.data(), want.size()) == 0;
}

}  // namespace velmo::server
