/*
 * Checks the SHA-256, HMAC-SHA-256 and PBKDF2 routines against fixed input and digest pairs,
 * comparing results as lowercase hex. It then checks the salted CodeHash. Make gives differently
 * salted text on each call, and Matches accepts only the exact code. ToString and Parse
 * round-trip, a default CodeHash is empty and matches nothing, and Parse rejects malformed text.
 */
#include "controller/code_hash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace kelvo;

namespace {

// Writes two lowercase hex digits per byte; buf holds the two digits plus the terminator, so 0x0a
// becomes "0a".
std::string Hex(const std::uint8_t* p, std::size_t n) {
  std::string s;
  char buf[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", p[i]);
    s += buf;
  }
  return s;
}
std::string Hex(const Sha256Digest& d) { return Hex(d.data(), d.size()); }

}  // namespace

TEST(CodeHash, Sha256PublishedVectors) {
  struct Case {
    std::string input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    // Streams only the input size on failure, which names the failing case without printing the
    // million-byte input.
    EXPECT_EQ(Hex(Sha256(c.input.data(), c.input.size())), c.digest) << c.input.size();
  }
}

TEST(CodeHash, HmacAndPbkdf2PublishedVectors) {
  // HMAC-SHA-256 test case 2 of RFC 4231.
  EXPECT_EQ(Hex(HmacSha256("Jefe", 4, "what do ya want for nothing?", 28)),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than the block is hashed first (RFC 4231 test case 6).
  std::string long_key(131, '\xaa');
  std::string data = "Test Using Larger Than Block-Size Key - Hash Key First";
  EXPECT_EQ(Hex(HmacSha256(long_key.data(), long_key.size(), data.data(), data.size())),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");

  struct Case {
    const char* password;
    const char* salt;
    std::uint32_t iterations;
    std::size_t length;
    const char* key;
  };
  const Case cases[] = {
      {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
      {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"password", "salt", 4096, 32,
       "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      // Two output blocks.
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
  };
  for (const Case& c : cases) {
    // The buffer fits the largest length among the cases; only the first c.length bytes are
    // compared.
    std::uint8_t out[64];
    Pbkdf2HmacSha256(c.password, std::strlen(c.password), c.salt, std::strlen(c.salt),
                     c.iterations, out, c.length);
    EXPECT_EQ(Hex(out, c.length), c.key) << c.iterations;
  }
}

TEST(CodeHash, SaltedHashMatchesOnlyItsCodeAndRoundTrips) {
  auto a = CodeHash::Make(4739);
  auto b = CodeHash::Make(4739);
  // 4738 is a neighbouring code, and 47390 shares the same leading digits.
  EXPECT_TRUE(a.Matches(4739));
  EXPECT_FALSE(a.Matches(4738));
  EXPECT_FALSE(a.Matches(47390));
  // Fresh salt each time: the same code never gives the same stored text.
  EXPECT_NE(a.ToString(), b.ToString());
  // The code itself is no field of the stored text (its hex fields may hold
  // the same digits by chance).
  const std::string stored = a.ToString();
  std::size_t from = 0;
  // Splits the text at each '$' and checks every field, including the one after the last '$',
  // which npos covers.
  while (true) {
    const std::size_t cut = stored.find('$', from);
    EXPECT_NE(stored.substr(from, cut == std::string::npos ? std::string::npos : cut - from), "4739");
    if (cut == std::string::npos) break;
    from = cut + 1;
  }

  auto back = CodeHash::Parse(a.ToString());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->Matches(4739));
  // Serialising the parsed hash again must reproduce the text exactly, so Parse keeps the salt and
  // every other field.
  EXPECT_EQ(back->ToString(), a.ToString());

  CodeHash none;
  EXPECT_TRUE(none.Empty());
  // An empty hash must reject even the code 0.
  EXPECT_FALSE(none.Matches(0));
}

TEST(CodeHash, ParseRefusesMalformedText) {
  std::string good = CodeHash::Make(1234).ToString();
  // The prefix "pbkdf2-sha256$" is 14 characters long, so searching from index 14 finds the '$'
  // after the iteration field. The three cases that use it keep the rest of a good text but give a
  // zero, oversized or non-numeric count. The other cases are empty text, a bare code, an unknown
  // scheme, a truncated text, a trailing '$' and a non-hex last digit.
  const std::string bad[] = {
      "",
      "4739",
      "md5$1$00$00",
      good.substr(0, good.size() - 1),
      "pbkdf2-sha256$0$" + good.substr(good.find('$', 14) + 1),
      "pbkdf2-sha256$99999999$" + good.substr(good.find('$', 14) + 1),
      "pbkdf2-sha256$12x$" + good.substr(good.find('$', 14) + 1),
      good + "$",
      std::string(good).replace(good.size() - 1, 1, "g"),
  };
  for (const std::string& text : bad) EXPECT_FALSE(CodeHash::Parse(text)) << text;
}
