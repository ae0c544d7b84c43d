#include "codec/Blowfish.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

#include "codec/BlowfishTables.inc"

constexpr std::uint32_t kMaxKeyBytes = 56;

[[noreturn]] void ThrowBufferLength()
{
    throw std::runtime_error("Incorrect buffer length");
}

void CheckLength(std::uint32_t length)
{
    if (length == 0 || length % 8 != 0)
        ThrowBufferLength();
}

CBlowfishBlock LoadBlock(const unsigned char* b)
{
    const auto word = [](const unsigned char* p) {
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
               std::uint32_t(p[3]);
    };
    return {word(b), word(b + 4)};
}

void StoreBlock(const CBlowfishBlock& block, unsigned char* b)
{
    const auto put = [](std::uint32_t w, unsigned char* p) {
        p[0] = static_cast<unsigned char>(w >> 24);
        p[1] = static_cast<unsigned char>(w >> 16);
        p[2] = static_cast<unsigned char>(w >> 8);
        p[3] = static_cast<unsigned char>(w);
    };
    put(block.m_dwLeft, b);
    put(block.m_dwRight, b + 4);
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

CBlowfishCipher::CBlowfishCipher(const unsigned char* key, std::uint32_t keyLength, const CBlowfishBlock& chain)
    : m_blkInitChain(chain), m_blkChain(chain)
{
    if (keyLength == 0)
        throw std::runtime_error("Incorrect key length");
    keyLength = std::min(keyLength, kMaxKeyBytes);

    std::memcpy(m_dwP, kInitialP, sizeof m_dwP);
    std::memcpy(m_dwS[0], kInitialS1, sizeof m_dwS[0]);
    std::memcpy(m_dwS[1], kInitialS2, sizeof m_dwS[1]);
    std::memcpy(m_dwS[2], kInitialS3, sizeof m_dwS[2]);
    std::memcpy(m_dwS[3], kInitialS4, sizeof m_dwS[3]);

    // XOR the key, taken cyclically, into the P-array, most significant byte first.
    std::uint32_t k = 0;
    for (std::uint32_t& p : m_dwP)
    {
        std::uint32_t data = 0;
        for (int i = 0; i < 4; ++i)
        {
            data = (data << 8) | key[k];
            k = (k + 1) % keyLength;
        }
        p ^= data;
    }

    // Replace P, then the S-boxes, by successive encipherments of the zero block.
    CBlowfishBlock block;
    for (int i = 0; i < 18; i += 2)
    {
        EncryptBlock(block);
        m_dwP[i] = block.m_dwLeft;
        m_dwP[i + 1] = block.m_dwRight;
    }
    for (auto& box : m_dwS)
    {
        for (int i = 0; i < 256; i += 2)
        {
            EncryptBlock(block);
            box[i] = block.m_dwLeft;
            box[i + 1] = block.m_dwRight;
        }
    }
}

std::uint32_t CBlowfishCipher::F(std::uint32_t x) const
{
    const std::uint32_t a = m_dwS[0][x >> 24];
    const std::uint32_t b = m_dwS[1][(x >> 16) & 0xFF];
    const std::uint32_t c = m_dwS[2][(x >> 8) & 0xFF];
    const std::uint32_t d = m_dwS[3][x & 0xFF];
    return ((a + b) ^ c) + d;
}

void CBlowfishCipher::EncryptBlock(CBlowfishBlock& block) const
{
    std::uint32_t left = block.m_dwLeft;
    std::uint32_t right = block.m_dwRight;
    for (int i = 0; i < 16; ++i)
    {
        left ^= m_dwP[i];
        right ^= F(left);
        std::swap(left, right);
    }
    std::swap(left, right);
    right ^= m_dwP[16];
    left ^= m_dwP[17];
    block = {left, right};
}

void CBlowfishCipher::DecryptBlock(CBlowfishBlock& block) const
{
    std::uint32_t left = block.m_dwLeft;
    std::uint32_t right = block.m_dwRight;
    for (int i = 17; i > 1; --i)
    {
        left ^= m_dwP[i];
        right ^= F(left);
        std::swap(left, right);
    }
    std::swap(left, right);
    right ^= m_dwP[1];
    left ^= m_dwP[0];
    block = {left, right};
}

void CBlowfishCipher::Transform(const unsigned char* input, unsigned char* output, std::uint32_t length, int mode,
                                bool encrypt) const
{
    CheckLength(length);
    CBlowfishBlock chain = m_blkChain;
    for (std::uint32_t offset = 0; offset < length; offset += 8)
    {
        const CBlowfishBlock in = LoadBlock(input + offset);
        CBlowfishBlock out = in;
        switch (mode)
        {
        case CIPHER_CBC:
            if (encrypt)
            {
                out ^= chain;
                EncryptBlock(out);
                chain = out;
            }
            else
            {
                DecryptBlock(out);
                out ^= chain;
                chain = in;
            }
            break;
        case CIPHER_CFB:
            // Both directions run the block encipherment on the feedback register.
            EncryptBlock(chain);
            out ^= chain;
            chain = encrypt ? out : in;
            break;
        default:
            if (encrypt)
                EncryptBlock(out);
            else
                DecryptBlock(out);
            break;
        }
        StoreBlock(out, output + offset);
    }
}

void CBlowfishCipher::Encrypt(unsigned char* buffer, std::uint32_t length, int mode) const
{
    Transform(buffer, buffer, length, mode, true);
}

void CBlowfishCipher::Decrypt(unsigned char* buffer, std::uint32_t length, int mode) const
{
    Transform(buffer, buffer, length, mode, false);
}

void CBlowfishCipher::EncryptTo(const unsigned char* input, unsigned char* output, std::uint32_t length, int mode) const
{
    Transform(input, output, length, mode, true);
}

void CBlowfishCipher::DecryptTo(const unsigned char* input, unsigned char* output, std::uint32_t length, int mode) const
{
    Transform(input, output, length, mode, false);
}

void CBlowfishCipher::ByteToHex(unsigned char byte, char* text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text[0] = kDigits[byte >> 4];
    text[1] = kDigits[byte & 0x0F];
    text[2] = '\0';
}

unsigned char CBlowfishCipher::HexToByte(const char* text)
{
    unsigned value = 0;
    for (int i = 0; i < 2; ++i)
    {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + unsigned(digit);
    }
    return static_cast<unsigned char>(value);
}

void CBlowfishCipher::BytesToHex(const unsigned char* bytes, char* text, int count)
{
    text[0] = '\0';
    for (int i = 0; i < count; ++i)
        ByteToHex(bytes[i], text + 2 * i);
}

void CBlowfishCipher::HexToBytes(const char* text, unsigned char* bytes, int count)
{
    bool ended = false;
    for (int i = 0; i < count; ++i)
    {
        if (ended)
        {
            bytes[i] = 0;
            continue;
        }
        const char pair[2] = {text[2 * i], text[2 * i] ? text[2 * i + 1] : '\0'};
        bytes[i] = HexToByte(pair);
        ended = pair[0] == '\0' || pair[1] == '\0';
    }
}

void CBlowfishCipher::EncryptToHex(const char* text, std::uint16_t length, char* hex)
{
    CheckLength(length);
    if (length > kHexWorkSize)
        ThrowBufferLength();
    unsigned char plain[kHexWorkSize] = {};
    unsigned char cipher[kHexWorkSize] = {};
    ResetChain();
    std::memcpy(plain, text, std::min<std::size_t>(std::strlen(text), length));
    EncryptTo(plain, cipher, length, CIPHER_CFB);
    BytesToHex(cipher, hex, length);
}

void CBlowfishCipher::DecryptFromHex(const char* hex, std::uint16_t length, char* text)
{
    if (length > kHexWorkSize)
        ThrowBufferLength();
    unsigned char cipher[kHexWorkSize] = {};
    HexToBytes(hex, cipher, length);
    std::memset(text, 0, std::size_t(length) + 1);
    ResetChain();
    // DecryptTo refuses a bad length, after the output was cleared.
    DecryptTo(cipher, reinterpret_cast<unsigned char*>(text), length, CIPHER_CFB);
}
