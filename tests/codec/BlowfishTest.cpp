#include "codec/Blowfish.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> FromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(const unsigned char* bytes, std::size_t count)
{
    std::string text(2 * count + 1, '\0');
    CBlowfishCipher::BytesToHex(bytes, text.data(), int(count));
    text.resize(2 * count);
    return text;
}

CBlowfishCipher MakeCipher(const std::string& key, CBlowfishBlock chain = {})
{
    return CBlowfishCipher(reinterpret_cast<const unsigned char*>(key.data()), std::uint32_t(key.size()), chain);
}

std::string Encrypt(const CBlowfishCipher& cipher, const std::vector<unsigned char>& plain, int mode)
{
    std::vector<unsigned char> out(plain.size());
    cipher.EncryptTo(plain.data(), out.data(), std::uint32_t(plain.size()), mode);
    return ToHex(out.data(), out.size());
}

// Published test vectors (E. Young's Blowfish vectors, "set_key" ECB table and the
// CBC / CFB64 examples with key 0123456789ABCDEFF0E1D2C3B4A59687, IV FEDCBA9876543210).
struct EcbVector
{
    const char* name;
    const char* key;
    const char* plain;
    const char* cipher;
};

constexpr EcbVector kEcbVectors[] = {
    {"zero key", "0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"ones key", "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"single bit", "3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"repeated", "1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"descending key", "FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
};

const std::string kChainKeyHex = "0123456789ABCDEFF0E1D2C3B4A59687";
const CBlowfishBlock kChainIv{0xFEDCBA98u, 0x76543210u};
const std::string kChainPlain = std::string("7654321 Now is the time for ") + std::string(4, '\0');

std::string KeyFromHex(const std::string& hex)
{
    const auto bytes = FromHex(hex);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<unsigned char> Bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

}  // namespace

TEST(Blowfish, PublishedEcbVectors)
{
    for (const auto& v : kEcbVectors)
    {
        SCOPED_TRACE(v.name);
        const auto cipher = MakeCipher(KeyFromHex(v.key));
        EXPECT_EQ(Encrypt(cipher, FromHex(v.plain), CIPHER_ECB), v.cipher);

        auto block = FromHex(v.cipher);
        cipher.Decrypt(block.data(), 8, CIPHER_ECB);
        EXPECT_EQ(ToHex(block.data(), 8), v.plain);
    }
}

TEST(Blowfish, PublishedCbcAndCfbVectors)
{
    const auto cipher = MakeCipher(KeyFromHex(kChainKeyHex), kChainIv);
    EXPECT_EQ(Encrypt(cipher, Bytes(kChainPlain), CIPHER_CBC),
              "6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC");
    // The CFB64 vector covers 29 bytes; its first three whole blocks are these.
    EXPECT_EQ(Encrypt(cipher, Bytes(kChainPlain.substr(0, 24)), CIPHER_CFB),
              "E73214A2822139CAF26ECF6D2EB9E76E3DA3DE04D1517200");
}

TEST(Blowfish, EveryModeRoundTripsInPlaceAndIntoAnotherBuffer)
{
    const auto cipher = MakeCipher(KeyFromHex(kChainKeyHex), kChainIv);
    for (int mode : {CIPHER_ECB, CIPHER_CBC, CIPHER_CFB})
    {
        SCOPED_TRACE(mode);
        auto plain = Bytes(kChainPlain);
        std::vector<unsigned char> enciphered(plain.size());
        cipher.EncryptTo(plain.data(), enciphered.data(), 32, mode);

        auto inPlace = plain;
        cipher.Encrypt(inPlace.data(), 32, mode);
        EXPECT_EQ(inPlace, enciphered);

        cipher.Decrypt(inPlace.data(), 32, mode);
        EXPECT_EQ(inPlace, plain);

        std::vector<unsigned char> back(plain.size());
        cipher.DecryptTo(enciphered.data(), back.data(), 32, mode);
        EXPECT_EQ(back, plain);
    }
}

TEST(Blowfish, ChainRestartsAtEveryCall)
{
    auto cipher = MakeCipher("first fixed k");
    const auto plain = Bytes(kChainPlain);
    for (int mode : {CIPHER_CBC, CIPHER_CFB})
        EXPECT_EQ(Encrypt(cipher, plain, mode), Encrypt(cipher, plain, mode)) << mode;

    // With the zero chain, the first CFB block is the plain block XOR E(0).
    CBlowfishBlock zero;
    cipher.EncryptBlock(zero);
    std::vector<unsigned char> block(8, 0);
    cipher.Encrypt(block.data(), 8, CIPHER_CFB);
    std::vector<unsigned char> ecb(8, 0);
    cipher.Encrypt(ecb.data(), 8, CIPHER_ECB);
    EXPECT_EQ(block, ecb);
}

TEST(Blowfish, UnknownModesWorkAsEcb)
{
    const auto cipher = MakeCipher(KeyFromHex(kChainKeyHex), kChainIv);
    const auto plain = Bytes(kChainPlain);
    const std::string ecb = Encrypt(cipher, plain, CIPHER_ECB);
    EXPECT_EQ(Encrypt(cipher, plain, 3), ecb);
    EXPECT_EQ(Encrypt(cipher, plain, -1), ecb);
}

TEST(Blowfish, KeyLengthRules)
{
    const std::string key56(56, 'k');
    const auto plain = Bytes(kChainPlain);
    EXPECT_EQ(Encrypt(MakeCipher(key56 + "extra"), plain, CIPHER_ECB), Encrypt(MakeCipher(key56), plain, CIPHER_ECB));
    EXPECT_EQ(Encrypt(MakeCipher("abcdefg"), plain, CIPHER_ECB),
              Encrypt(MakeCipher("abcdefgabcdefg"), plain, CIPHER_ECB));

    try
    {
        MakeCipher("");
        FAIL() << "an empty key must throw";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Incorrect key length");
    }
}

TEST(Blowfish, BadBufferLengthThrowsBeforeTouchingAByte)
{
    const auto cipher = MakeCipher("key");
    for (std::uint32_t length : {0u, 7u, 12u})
    {
        SCOPED_TRACE(length);
        std::vector<unsigned char> buffer(16, 0x5A);
        std::vector<unsigned char> out(16, 0xA5);
        try
        {
            cipher.EncryptTo(buffer.data(), out.data(), length, CIPHER_CFB);
            FAIL() << "must throw";
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "Incorrect buffer length");
        }
        EXPECT_THROW(cipher.Decrypt(buffer.data(), length, CIPHER_CBC), std::exception);
        EXPECT_EQ(buffer, std::vector<unsigned char>(16, 0x5A));
        EXPECT_EQ(out, std::vector<unsigned char>(16, 0xA5));
    }
}

TEST(Blowfish, HexConversions)
{
    struct Case
    {
        const char* text;
        unsigned char byte;
    };
    const Case cases[] = {
        {"00", 0x00}, {"FF", 0xFF}, {"A5", 0xA5}, {"7", 7},  // terminator ends the pair
        {"a5", 0x00}, {"5a", 0x05},                          // lower case is no digit
        {"G1", 0x00}, {"", 0x00},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBlowfishCipher::HexToByte(c.text), c.byte) << c.text;

    char two[3];
    CBlowfishCipher::ByteToHex(0x0F, two);
    EXPECT_STREQ(two, "0F");

    char text[8] = "junk";
    CBlowfishCipher::BytesToHex(nullptr, text, 0);
    EXPECT_STREQ(text, "");

    // A short text gives zero for every missing pair and reads nothing past its end.
    unsigned char bytes[4] = {9, 9, 9, 9};
    CBlowfishCipher::HexToBytes("ABC", bytes, 4);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(bytes[1], 0x0C);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
}

TEST(Blowfish, HexTextRoundTrips)
{
    auto cipher = MakeCipher("second fixed k!");
    char hex[81];
    char back[41];

    cipher.EncryptToHex("", 40, hex);
    EXPECT_EQ(std::strlen(hex), 80u);
    const std::vector<unsigned char> zeros(40, 0);
    EXPECT_EQ(hex, Encrypt(cipher, zeros, CIPHER_CFB));

    for (const std::string& text : {std::string("user"), std::string(39, 'x'), std::string("Ünïcödé ok")})
    {
        cipher.EncryptToHex(text.c_str(), 40, hex);
        cipher.DecryptFromHex(hex, 40, back);
        EXPECT_EQ(std::string(back), text);
    }

    const std::string longText(45, 'y');
    cipher.EncryptToHex(longText.c_str(), 40, hex);
    cipher.DecryptFromHex(hex, 40, back);
    EXPECT_EQ(std::string(back), longText.substr(0, 40));

    // Lower-case hexadecimal does not decipher back.
    cipher.EncryptToHex("user", 40, hex);
    std::string lower(hex);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    cipher.DecryptFromHex(lower.c_str(), 40, back);
    EXPECT_NE(std::string(back), "user");

    EXPECT_THROW(cipher.EncryptToHex("x", 12, hex), std::exception);
}
