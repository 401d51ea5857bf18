// Salted, slow hashes of the users' access codes, so that no code is kept in
// clear in memory or in the settings file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 and HMAC-SHA-256 of a byte string.
Sha256Digest Sha256(const void* data, std::size_t n);
Sha256Digest HmacSha256(const void* key, std::size_t key_n, const void* data, std::size_t n);

// PBKDF2 with HMAC-SHA-256; writes out_n bytes of derived key.
void Pbkdf2HmacSha256(const void* password, std::size_t password_n, const void* salt,
                      std::size_t salt_n, std::uint32_t iterations, std::uint8_t* out,
                      std::size_t out_n);

// Compares two byte strings of equal length without an early exit.
bool ConstantTimeEqual(const std::uint8_t* a, const std::uint8_t* b, std::size_t n);

// Fills with bytes from the kernel's random source; false when it fails.
bool FillRandom(std::uint8_t* out, std::size_t n);

// A hashed access code: salt, iteration count and PBKDF2 output. An empty
// CodeHash matches no code.
class CodeHash {
 public:
  static constexpr std::uint32_t kIterations = 10000;

  // Hashes the code with a fresh random salt.
  static CodeHash Make(std::uint32_t code);
  // Parses the stored form "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
  static std::optional<CodeHash> Parse(std::string_view text);

  bool Empty() const { return iterations_ == 0; }
  // Whether the code hashes to this one; always does the full work.
  bool Matches(std::uint32_t code) const;
  std::string ToString() const;

 private:
  std::uint32_t iterations_ = 0;
  std::array<std::uint8_t, 16> salt_{};
  Sha256Digest hash_{};
};

}  // namespace kelvo
