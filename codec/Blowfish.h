#pragma once
// Blowfish block cipher (64-bit blocks, 16 rounds, keys of 1 to 56 bytes) in ECB, CBC and
// 64-bit CFB mode over whole blocks, with the hexadecimal text forms used for stored settings.
//
// Byte order: bytes b0..b7 of a buffer form the block left = b0b1b2b3, right = b4b5b6b7,
// each half big-endian.
//
// Errors are thrown as std::runtime_error carrying "Incorrect key length" (empty key) or
// "Incorrect buffer length" (a length of 0 or not a multiple of 8, or above the work areas).

#include <cstdint>

inline constexpr int CIPHER_ECB = 0;
inline constexpr int CIPHER_CBC = 1;
inline constexpr int CIPHER_CFB = 2;

struct CBlowfishBlock
{
    std::uint32_t m_dwLeft = 0;
    std::uint32_t m_dwRight = 0;

    CBlowfishBlock() = default;
    CBlowfishBlock(std::uint32_t left, std::uint32_t right) : m_dwLeft(left), m_dwRight(right) {}

    CBlowfishBlock& operator^=(const CBlowfishBlock& other)
    {
        m_dwLeft ^= other.m_dwLeft;
        m_dwRight ^= other.m_dwRight;
        return *this;
    }
    friend bool operator==(const CBlowfishBlock&, const CBlowfishBlock&) = default;
};

class CBlowfishCipher
{
public:
    // Size of the work areas of EncryptToHex and DecryptFromHex, in bytes.
    static constexpr unsigned kHexWorkSize = 5000;

    // Runs the key schedule; only the first 56 key bytes count.
    CBlowfishCipher(const unsigned char* key, std::uint32_t keyLength, const CBlowfishBlock& chain);

    void ResetChain() { m_blkChain = m_blkInitChain; }

    void EncryptBlock(CBlowfishBlock& block) const;
    void DecryptBlock(CBlowfishBlock& block) const;

    // Whole-block buffer operations; each starts its own chain from m_blkChain.
    // Any mode other than CIPHER_CBC and CIPHER_CFB works as CIPHER_ECB.
    void Encrypt(unsigned char* buffer, std::uint32_t length, int mode = CIPHER_ECB) const;
    void Decrypt(unsigned char* buffer, std::uint32_t length, int mode = CIPHER_ECB) const;
    void EncryptTo(const unsigned char* input, unsigned char* output, std::uint32_t length,
                   int mode = CIPHER_ECB) const;
    void DecryptTo(const unsigned char* input, unsigned char* output, std::uint32_t length,
                   int mode = CIPHER_ECB) const;

    // Two upper-case digits, high nibble first, and a terminating zero (3 chars).
    static void ByteToHex(unsigned char byte, char* text);
    // Reads up to two characters; a character other than 0-9 and A-F ends the pair.
    static unsigned char HexToByte(const char* text);
    // 2 * count digits and a terminating zero; count <= 0 gives empty text.
    static void BytesToHex(const unsigned char* bytes, char* text, int count);
    // count bytes from 2 * count characters; reads nothing past the text's terminator
    // (the missing pairs give 0).
    static void HexToBytes(const char* text, unsigned char* bytes, int count);

    // Hexadecimal text (2n digits + zero) of the CFB encipherment of the first n bytes of
    // text, zero-padded. n is a multiple of 8 from 8 to kHexWorkSize.
    void EncryptToHex(const char* text, std::uint16_t length, char* hex);
    // The n deciphered bytes of the hexadecimal text, followed by a zero (n + 1 bytes).
    void DecryptFromHex(const char* hex, std::uint16_t length, char* text);

private:
    std::uint32_t F(std::uint32_t x) const;
    void Transform(const unsigned char* input, unsigned char* output, std::uint32_t length, int mode,
                   bool encrypt) const;

    CBlowfishBlock m_blkInitChain;
    CBlowfishBlock m_blkChain;
    std::uint32_t m_dwP[18];
    std::uint32_t m_dwS[4][256];
};
