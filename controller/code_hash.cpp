/*
 * Computes SHA-256, HMAC-SHA-256 and PBKDF2 in plain code and uses them to keep access codes as
 * salted, slow hashes. CodeHash::Make draws a 16-byte salt from the kernel, or from the clock when
 * that fails, and runs the code's decimal text through Pbkdf2HmacSha256. That function runs
 * HmacSha256Key for every round, which in turn feeds Sha256State. Parse reads the stored
 * '$'-separated text back and refuses any iteration count outside 1..kMaxIterations. Matches
 * derives the code again with the stored salt and count and compares the result with
 * ConstantTimeEqual, and ToString writes the form Parse reads.
 */
#include "controller/code_hash.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace kelvo {
namespace {

// Added one per round in Compress, indexed by the round number 0..63.
constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
    0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
    0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
    0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
    0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
    0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
    0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
    0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
    0xc67178f2};

constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Streaming SHA-256: Update buffers input into 64-byte blocks and compresses each one as it fills,
// and Finish pads the input and returns the digest. Copying a state mid-stream copies the whole
// hash so far, which HmacSha256Key relies on.
class Sha256State {
 public:
  void Update(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    length_ += n;
    while (n > 0) {
      std::size_t take = std::min<std::size_t>(n, 64 - fill_);
      std::memcpy(block_ + fill_, p, take);
      fill_ += take;
      p += take;
      n -= take;
      if (fill_ == 64) {
        Compress();
        fill_ = 0;
      }
    }
  }

  Sha256Digest Finish() {
    // Taken before padding, because the Updates below add to length_ as well.
    const std::uint64_t bits = length_ * 8;
    const std::uint8_t pad = 0x80;
    Update(&pad, 1);
    // The zeros leave 8 bytes of the block for the length. With 60 bytes of data, the 0x80 makes
    // 61 and the zeros fill the block to 64, which is compressed; filling then goes on to 56 in a
    // fresh block.
    const std::uint8_t zero = 0;
    while (fill_ != 56) Update(&zero, 1);
    std::uint8_t len[8];
    for (int i = 0; i < 8; ++i) len[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Update(len, 8);
    Sha256Digest out;
    for (int i = 0; i < 8; ++i) {
      for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<std::uint8_t>(h_[i] >> (24 - 8 * b));
    }
    return out;
  }

 private:
  void Compress() {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
      w[i] = std::uint32_t{block_[i * 4]} << 24 | std::uint32_t{block_[i * 4 + 1]} << 16 |
             std::uint32_t{block_[i * 4 + 2]} << 8 | block_[i * 4 + 3];
    }
    for (int i = 16; i < 64; ++i) {
      std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6],
                  h = h_[7];
    for (int i = 0; i < 64; ++i) {
      std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                         kRoundConstants[i] + w[i];
      std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      h = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    h_[0] += a;
    h_[1] += b;
    h_[2] += c;
    h_[3] += d;
    h_[4] += e;
    h_[5] += f;
    h_[6] += g;
    h_[7] += h;
  }

  // The SHA-256 starting state; Compress adds each block's result into it, and Finish writes it
  // out.
  std::uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::uint8_t block_[64] = {};
  std::size_t fill_ = 0;
  std::uint64_t length_ = 0;
};

// HMAC with the two padded key states prepared once, for PBKDF2's many rounds.
class HmacSha256Key {
 public:
  // A key longer than a block is hashed to 32 bytes first; every key is then padded with zeros to
  // 64 bytes.
  HmacSha256Key(const void* key, std::size_t n) {
    std::uint8_t k[64] = {};
    if (n > 64) {
      Sha256Digest d = Sha256(key, n);
      std::memcpy(k, d.data(), d.size());
    } else if (n > 0) {
      std::memcpy(k, key, n);
    }
    std::uint8_t ipad[64], opad[64];
    for (int i = 0; i < 64; ++i) {
      ipad[i] = k[i] ^ 0x36;
      opad[i] = k[i] ^ 0x5c;
    }
    // Each state has taken exactly one block, so every Mac starts already past the padded key.
    inner_.Update(ipad, 64);
    outer_.Update(opad, 64);
  }

  Sha256Digest Mac(const void* data, std::size_t n) const {
    // Works on copies, so the prepared states stay ready for the next call and Mac can be const.
    Sha256State inner = inner_;
    inner.Update(data, n);
    Sha256Digest d = inner.Finish();
    Sha256State outer = outer_;
    outer.Update(d.data(), d.size());
    return outer.Finish();
  }

 private:
  Sha256State inner_, outer_;
};

// Lowercase, high nibble first: a byte 0xA5 gives "a5".
std::string Hex(const std::uint8_t* p, std::size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    s += kDigits[p[i] >> 4];
    s += kDigits[p[i] & 15];
  }
  return s;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Needs exactly two digits per byte, in either case: for n 16, only a 32-character hex string
// passes.
bool Unhex(std::string_view s, std::uint8_t* out, std::size_t n) {
  if (s.size() != n * 2) return false;
  for (std::size_t i = 0; i < n; ++i) {
    int hi = HexValue(s[i * 2]), lo = HexValue(s[i * 2 + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return true;
}

std::string CodeText(std::uint32_t code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%u", code);
  return buf;
}

constexpr std::string_view kScheme = "pbkdf2-sha256";
// A stored count above this is refused: the settings file is outside input and a
// huge count would freeze the console at every log-on.
constexpr std::uint32_t kMaxIterations = 1000000;

}  // namespace

Sha256Digest Sha256(const void* data, std::size_t n) {
  Sha256State s;
  s.Update(data, n);
  return s.Finish();
}

Sha256Digest HmacSha256(const void* key, std::size_t key_n, const void* data, std::size_t n) {
  return HmacSha256Key(key, key_n).Mac(data, n);
}

void Pbkdf2HmacSha256(const void* password, std::size_t password_n, const void* salt,
                      std::size_t salt_n, std::uint32_t iterations, std::uint8_t* out,
                      std::size_t out_n) {
  const HmacSha256Key prf(password, password_n);
  std::string first(static_cast<const char*>(salt), salt_n);
  first.resize(salt_n + 4);
  // Blocks count from 1 and are written big-endian into the last four bytes of first. Each block
  // gives up to 32 bytes, so an out_n of 40 takes all of block 1 and 8 bytes of block 2.
  for (std::uint32_t block = 1; out_n > 0; ++block) {
    for (int b = 0; b < 4; ++b) first[salt_n + b] = static_cast<char>(block >> (24 - 8 * b));
    Sha256Digest u = prf.Mac(first.data(), first.size());
    Sha256Digest t = u;
    // Each round MACs the previous output and XORs it into t; with a count of 1, the first MAC
    // stands alone.
    for (std::uint32_t i = 1; i < iterations; ++i) {
      u = prf.Mac(u.data(), u.size());
      for (std::size_t k = 0; k < t.size(); ++k) t[k] ^= u[k];
    }
    std::size_t take = std::min(out_n, t.size());
    std::memcpy(out, t.data(), take);
    out += take;
    out_n -= take;
  }
}

bool ConstantTimeEqual(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  volatile std::uint8_t diff = 0;
  // Every byte is ORed in, whatever the earlier ones gave; volatile keeps each store in place.
  for (std::size_t i = 0; i < n; ++i) diff = diff | (a[i] ^ b[i]);
  return diff == 0;
}

bool FillRandom(std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    // getrandom may return fewer bytes than asked, so the loop goes on from where it stopped; a
    // call cut short by a signal is repeated.
    ssize_t got = getrandom(out, n, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

CodeHash CodeHash::Make(std::uint32_t code) {
  CodeHash h;
  if (!FillRandom(h.salt_.data(), h.salt_.size())) {
    // No kernel randomness: a salt from the clock and this object's address still
    // differs between codes and runs, which is all a salt has to do.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const void* self = &h;
    std::uint8_t seed[sizeof now + sizeof self];
    std::memcpy(seed, &now, sizeof now);
    std::memcpy(seed + sizeof now, &self, sizeof self);
    Sha256Digest d = Sha256(seed, sizeof seed);
    std::memcpy(h.salt_.data(), d.data(), h.salt_.size());
  }
  h.iterations_ = kIterations;
  std::string text = CodeText(code);
  Pbkdf2HmacSha256(text.data(), text.size(), h.salt_.data(), h.salt_.size(), h.iterations_,
                   h.hash_.data(), h.hash_.size());
  return h;
}

std::optional<CodeHash> CodeHash::Parse(std::string_view text) {
  std::string_view parts[4];
  // Cuts at the first three '$'. The fourth part keeps the rest, so any further '$' lands in the
  // hash text and fails Unhex.
  for (int i = 0; i < 3; ++i) {
    std::size_t at = text.find('$');
    if (at == std::string_view::npos) return std::nullopt;
    parts[i] = text.substr(0, at);
    text.remove_prefix(at + 1);
  }
  parts[3] = text;
  // Seven digits at most, so the count cannot overflow 32 bits before the range check; leading
  // zeros pass, with "0010000" reading as 10000.
  if (parts[0] != kScheme || parts[1].empty() || parts[1].size() > 7) return std::nullopt;
  std::uint32_t iterations = 0;
  for (char c : parts[1]) {
    if (c < '0' || c > '9') return std::nullopt;
    iterations = iterations * 10 + static_cast<std::uint32_t>(c - '0');
  }
  // A count of zero is refused, since it would read as an empty CodeHash.
  if (iterations == 0 || iterations > kMaxIterations) return std::nullopt;
  CodeHash h;
  h.iterations_ = iterations;
  if (!Unhex(parts[2], h.salt_.data(), h.salt_.size()) ||
      !Unhex(parts[3], h.hash_.data(), h.hash_.size())) {
    return std::nullopt;
  }
  return h;
}

bool CodeHash::Matches(std::uint32_t code) const {
  // An empty hash matches nothing and skips the derivation.
  if (Empty()) return false;
  std::string text = CodeText(code);
  Sha256Digest got;
  Pbkdf2HmacSha256(text.data(), text.size(), salt_.data(), salt_.size(), iterations_, got.data(),
                   got.size());
  return ConstantTimeEqual(got.data(), hash_.data(), got.size());
}

std::string CodeHash::ToString() const {
  if (Empty()) return {};
  // E.g. "pbkdf2-sha256$10000$", then 32 hex digits of salt, '$' and 64 hex digits of hash.
  return std::string(kScheme) + '$' + std::to_string(iterations_) + '$' +
         Hex(salt_.data(), salt_.size()) + '$' + Hex(hash_.data(), hash_.size());
}

}  // namespace kelvo
