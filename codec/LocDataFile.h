#pragma once
// The downloaded personal location list "locdata.dat": one 2048-byte block enciphered with
// Blowfish in 64-bit CFB mode under the first fixed key and a zero chain block. The plain
// block holds a text of records "*|F0|F1|...|F8|**" followed by zero bytes.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t LOCDATA_SIZE = 2048;
// Fewer bytes than this in the file count as no file.
inline constexpr std::size_t LOCDATA_MIN_READ = 2040;
inline constexpr int LOCDATA_FIELDS = 9;
// A larger file is no location list and reads as absent.
inline constexpr std::size_t LOCDATA_MAX_FILE = 1u << 20;

using CLocDataRecord = std::array<std::string, LOCDATA_FIELDS>;

// The two fixed cipher keys, read from the settings (section "Cipher", values "Key1" and
// "Key2"), whose defaults are the built-in keys of 13 and 15 Latin-1 bytes.
std::string GetFirstFixedKey();
std::string GetSecondFixedKey();

// Deciphers a file image (at most its first LOCDATA_SIZE bytes count; fewer than
// LOCDATA_MIN_READ give an empty text) and returns the text before the first zero byte.
std::string DecipherLocData(const std::string& fileBytes, const std::string& key);

// Reads and deciphers the file; a missing, short or oversized file, or anything but a regular
// file (a FIFO is never waited on), gives an empty text.
std::string ReadLocDataText(const std::string& path);

// Enciphers the payload (cut to LOCDATA_SIZE - 1 bytes, zero-padded) into a file image.
std::string EncipherLocData(const std::string& payload, const std::string& key);

// Writes the enciphered payload atomically; false (with errno set) when the file could not
// be written completely.
bool WriteLocDataFile(const std::string& path, const std::string& payload);

// Splits the text into its complete records, in file order. A record whose body does not
// hold nine separated fields is skipped.
std::vector<CLocDataRecord> ParseLocDataRecords(const std::string& text);
