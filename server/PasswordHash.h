#pragma once
// Salted slow password hashes (PBKDF2-HMAC-SHA256, random 16-byte salt) in one text:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
//
// What the server hashes is what the program can prove: the location-list request sends the
// lower-case MD5 hex of the password, so PasswordProof(password) is the secret stored.

#include <cstdint>
#include <string>

namespace velmo::server {

inline constexpr int kDefaultHashIterations = 120000;

// Lower-case hexadecimal MD5 digest of the password.
std::string PasswordProof(const std::string& password);

// A new hash of the secret; "" when no random salt could be had.
std::string HashSecret(const std::string& secret, int iterations = kDefaultHashIterations);

// True when the stored hash is one of this secret (compared in constant time).
bool VerifySecret(const std::string& secret, const std::string& stored);

// How many slow derivations this process has made (HashSecret and VerifySecret each make one).
std::uint64_t SecretDerivations();

// n random bytes as lower-case hex; "" on failure.
std::string RandomHex(int bytes);

}  // namespace velmo::server
