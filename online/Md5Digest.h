#pragma once
// MD5 message digest (RFC 1321) as a plain context record: Init, Update any number of times,
// Final, then read the 16 bytes of m_byDigest.

#include <cstdint>
#include <string>
#include <string_view>

struct CMd5Digest
{
    std::uint32_t m_dwCount[2];   // message length in bits, low word first
    std::uint32_t m_dwState[4];   // chaining values A, B, C, D
    std::uint8_t m_byBuffer[64];  // input not yet compressed
    std::uint8_t m_byDigest[16];  // written by Final

    // Variant 0 gives the standard digest; any other number shifts the start values.
    static void Init(CMd5Digest* context, int nVariant);
    static void Update(CMd5Digest* context, const std::uint8_t* input, std::uint32_t length);
    // Leaves the digest in m_byDigest; the context is not cleared.
    static void Final(CMd5Digest* context);
    // One 64-byte block (sixteen little-endian words) compressed into the state.
    static void Transform(std::uint32_t state[4], const std::uint32_t block[16]);
};

enum EHexCase
{
    HEX_UPPER,
    HEX_LOWER
};

// The standard digest of the text as 32 hexadecimal digits.
std::string Md5HexDigest(std::string_view text, EHexCase hexCase);
