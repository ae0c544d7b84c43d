// MD5 against the test suite of RFC 1321 (appendix A.5) and the block boundaries of its padding.

#include "online/Md5Digest.h"
#include "online/UserDataStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Digest(const std::vector<std::string>& pieces, int variant = 0)
{
    CMd5Digest context;
    CMd5Digest::Init(&context, variant);
    for (const std::string& piece : pieces)
        CMd5Digest::Update(&context, reinterpret_cast<const std::uint8_t*>(piece.data()),
                           static_cast<std::uint32_t>(piece.size()));
    CMd5Digest::Final(&context);
    std::string hex;
    char pair[3];
    for (std::uint8_t byte : context.m_byDigest)
    {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

struct Vector
{
    const char* name;
    std::string message;
    const char* digest;
};

// RFC 1321, A.5 "Test suite".
const Vector kRfc1321[] = {
    {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"alphanumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"eight times digits", "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Digest, Rfc1321TestSuite)
{
    for (const Vector& v : kRfc1321)
        EXPECT_EQ(Digest({v.message}), v.digest) << v.name;
}

// Digests of 55, 56, 63, 64 and 65 bytes of 'a' (one or two padding blocks; a full block
// compressed during Update), checked against the same messages fed in odd pieces.
TEST(Md5Digest, PaddingBoundariesAndPieces)
{
    struct Row
    {
        std::size_t length;
        const char* digest;  // computed by the coreutils md5sum tool
    };
    const Row rows[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"}, {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (const Row& row : rows)
    {
        const std::string message(row.length, 'a');
        EXPECT_EQ(Digest({message}), row.digest) << row.length << " bytes";
        std::vector<std::string> pieces;
        for (std::size_t at = 0, size = 0; at < message.size(); at += size, size = size % 7 + 1)
            pieces.push_back(message.substr(at, size));  // pieces of 0, 1, 2, ... 7 bytes
        EXPECT_EQ(Digest(pieces), row.digest) << row.length << " bytes in pieces";
    }
}

TEST(Md5Digest, VariantZeroIsStandardOtherVariantsDiffer)
{
    EXPECT_EQ(Digest({"abc"}, 0), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(Digest({"abc"}, 1), Digest({"abc"}, 0));
    EXPECT_NE(Digest({"abc"}, 2), Digest({"abc"}, 1));
}

TEST(Md5Digest, Md5HexIsUpperCaseDigestByteZeroFirst)
{
    CUserDataStore store;
    EXPECT_EQ(store.Md5Hex("abc"), CString("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(store.Md5Hex(""), CString("D41D8CD98F00B204E9800998ECF8427E"));
}

}  // namespace
