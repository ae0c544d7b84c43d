#include "online/Md5Digest.h"

#include <cstring>

namespace {

// RFC 1321, section 3.3: the initial chaining values.
constexpr std::uint32_t kInitState[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

// RFC 1321, section 3.4: T[i] = floor(2^32 * |sin(i)|), i = 1..64.
constexpr std::uint32_t kSine[64] = {
    0xD76AA478u, 0xE8C7B756u, 0x242070DBu, 0xC1BDCEEEu, 0xF57C0FAFu, 0x4787C62Au, 0xA8304613u, 0xFD469501u,
    0x698098D8u, 0x8B44F7AFu, 0xFFFF5BB1u, 0x895CD7BEu, 0x6B901122u, 0xFD987193u, 0xA679438Eu, 0x49B40821u,
    0xF61E2562u, 0xC040B340u, 0x265E5A51u, 0xE9B6C7AAu, 0xD62F105Du, 0x02441453u, 0xD8A1E681u, 0xE7D3FBC8u,
    0x21E1CDE6u, 0xC33707D6u, 0xF4D50D87u, 0x455A14EDu, 0xA9E3E905u, 0xFCEFA3F8u, 0x676F02D9u, 0x8D2A4C8Au,
    0xFFFA3942u, 0x8771F681u, 0x6D9D6122u, 0xFDE5380Cu, 0xA4BEEA44u, 0x4BDECFA9u, 0xF6BB4B60u, 0xBEBFBC70u,
    0x289B7EC6u, 0xEAA127FAu, 0xD4EF3085u, 0x04881D05u, 0xD9D4D039u, 0xE6DB99E5u, 0x1FA27CF8u, 0xC4AC5665u,
    0xF4292244u, 0x432AFF97u, 0xAB9423A7u, 0xFC93A039u, 0x655B59C3u, 0x8F0CCC92u, 0xFFEFF47Du, 0x85845DD1u,
    0x6FA87E4Fu, 0xFE2CE6E0u, 0xA3014314u, 0x4E0811A1u, 0xF7537E82u, 0xBD3AF235u, 0x2AD7D2BBu, 0xEB86D391u,
};

// Rotation amounts per round, four steps repeating.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Multiples by which a variant number moves the four start values.
constexpr std::uint32_t kVariantStep[4] = {0x9E3779B9u, 0x7F4A7C15u, 0x85EBCA6Bu, 0xC2B2AE35u};

std::uint32_t RotateLeft(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

void WordsFromBytes(const std::uint8_t* bytes, std::uint32_t* words, int count)
{
    for (int i = 0; i < count; ++i)
        words[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                   std::uint32_t(bytes[4 * i + 2]) << 16 | std::uint32_t(bytes[4 * i + 3]) << 24;
}

}  // namespace

void CMd5Digest::Init(CMd5Digest* context, int nVariant)
{
    context->m_dwCount[0] = context->m_dwCount[1] = 0;
    for (int i = 0; i < 4; ++i)
        context->m_dwState[i] = kInitState[i] + kVariantStep[i] * static_cast<std::uint32_t>(nVariant);
    std::memset(context->m_byBuffer, 0, sizeof context->m_byBuffer);
    std::memset(context->m_byDigest, 0, sizeof context->m_byDigest);
}

void CMd5Digest::Update(CMd5Digest* context, const std::uint8_t* input, std::uint32_t length)
{
    std::uint32_t index = (context->m_dwCount[0] >> 3) & 0x3F;
    const std::uint32_t bits = length << 3;
    context->m_dwCount[0] += bits;
    if (context->m_dwCount[0] < bits)
        ++context->m_dwCount[1];
    context->m_dwCount[1] += length >> 29;

    std::uint32_t words[16];
    for (std::uint32_t i = 0; i < length; ++i)
    {
        context->m_byBuffer[index++] = input[i];
        if (index == 64)
        {
            WordsFromBytes(context->m_byBuffer, words, 16);
            Transform(context->m_dwState, words);
            index = 0;
        }
    }
}

void CMd5Digest::Final(CMd5Digest* context)
{
    const std::uint32_t count[2] = {context->m_dwCount[0], context->m_dwCount[1]};
    const std::uint32_t index = (context->m_dwCount[0] >> 3) & 0x3F;
    std::uint8_t padding[64] = {0x80};
    Update(context, padding, index < 56 ? 56 - index : 120 - index);

    std::uint32_t words[16];
    WordsFromBytes(context->m_byBuffer, words, 14);
    words[14] = count[0];
    words[15] = count[1];
    Transform(context->m_dwState, words);

    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            context->m_byDigest[4 * i + b] = static_cast<std::uint8_t>(context->m_dwState[i] >> (8 * b));
}

void CMd5Digest::Transform(std::uint32_t state[4], const std::uint32_t block[16])
{
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int step = 0; step < 64; ++step)
    {
        const int round = step / 16;
        std::uint32_t f = 0;
        int word = 0;
        switch (round)
        {
        case 0:
            f = (b & c) | (~b & d);
            word = step;
            break;  // F
        case 1:
            f = (b & d) | (c & ~d);
            word = (5 * step + 1) % 16;
            break;  // G
        case 2:
            f = b ^ c ^ d;
            word = (3 * step + 5) % 16;
            break;  // H
        default:
            f = c ^ (b | ~d);
            word = (7 * step) % 16;
            break;  // I
        }
        const std::uint32_t rotated = RotateLeft(a + f + kSine[step] + block[word], kShift[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

std::string Md5HexDigest(std::string_view text, EHexCase hexCase)
{
    CMd5Digest context;
    CMd5Digest::Init(&context, 0);
    CMd5Digest::Update(&context, reinterpret_cast<const std::uint8_t*>(text.data()),
                       static_cast<std::uint32_t>(text.size()));
    CMd5Digest::Final(&context);
    const char* digits = hexCase == HEX_UPPER ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : context.m_byDigest)
    {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}
