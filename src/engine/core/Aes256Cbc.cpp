/*
 * Encrypts and decrypts byte strings by expanding the key once and then walking the text in
 * 16-byte blocks. `chain` carries the previous cipher block, at first the iv, from one block to
 * the next. The block functions change a Block in place, and DecryptBlock undoes the steps of
 * EncryptBlock in reverse order.
 */
#include "engine/core/Aes256Cbc.h"

#include <array>
#include <cstdint>

namespace eng {

namespace {

// One round key is added before the first round and one in each round, so RoundKeys holds 15 * 16
// = 240 bytes.
constexpr int kRounds = 14;
constexpr size_t kBlock = 16;
using Block = std::array<uint8_t, kBlock>;
using RoundKeys = std::array<uint8_t, kBlock*(kRounds + 1)>;

constexpr uint8_t kSbox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16};

// The inverse substitution, computed once from the forward one.
const std::array<uint8_t, 256>& InverseSbox() {
  static const std::array<uint8_t, 256> inverse = [] {
    std::array<uint8_t, 256> t{};
    // The substitution is a permutation, so each slot is filled exactly once: kSbox[0] is 0x63,
    // hence t[0x63] is 0.
    for (int i = 0; i < 256; ++i) t[kSbox[i]] = static_cast<uint8_t>(i);
    return t;
  }();
  return inverse;
}

// Doubles a value in AES's field GF(2^8). When the top bit is shifted out, 0x1b is folded back in:
// 0x57 gives 0xae, 0x80 gives 0x1b.
uint8_t Xtime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

// Shift-and-add multiplication in the same field, where adding is XOR: for y = 3 the result is x ^
// Xtime(x).
uint8_t Multiply(uint8_t x, uint8_t y) {
  uint8_t product = 0;
  for (; y; y >>= 1, x = Xtime(x))
    if (y & 1) product ^= x;
  return product;
}

RoundKeys ExpandKey(std::string_view key) {
  RoundKeys w{};
  for (size_t i = 0; i < 32; ++i) w[i] = static_cast<uint8_t>(key[i]);
  uint8_t rcon = 1;
  // Each pass makes a 4-byte word from the word before it and the word 32 bytes back.
  for (size_t i = 32; i < w.size(); i += 4) {
    uint8_t t[4] = {w[i - 4], w[i - 3], w[i - 2], w[i - 1]};
    if (i % 32 == 0) {
      // The word is rotated by one byte while it is substituted; t[0] is saved because the next
      // line overwrites it before t[3] needs it.
      const uint8_t first = t[0];
      t[0] = static_cast<uint8_t>(kSbox[t[1]] ^ rcon);
      t[1] = kSbox[t[2]];
      t[2] = kSbox[t[3]];
      t[3] = kSbox[first];
      rcon = Xtime(rcon);
    } else if (i % 32 == 16) {
      // Only 256-bit keys have this extra substitution, halfway through each group of eight words.
      for (uint8_t& b : t) b = kSbox[b];
    }
    for (size_t j = 0; j < 4; ++j) w[i + j] = w[i + j - 32] ^ t[j];
  }
  return w;
}

// XOR undoes itself, so encryption and decryption share this step.
void AddRoundKey(Block& s, const RoundKeys& w, int round) {
  for (size_t i = 0; i < kBlock; ++i) s[i] ^= w[round * kBlock + i];
}

// The state is column-major: byte (row r, column c) is s[4c + r].
void ShiftRows(Block& s, bool inverse) {
  const Block copy = s;
  for (size_t r = 1; r < 4; ++r)
    for (size_t c = 0; c < 4; ++c) {
      // Row r moves r columns left, or right for the inverse; row 0 stays. Adding 4 keeps the
      // difference from going below zero: c = 0, r = 1 reads column 3.
      const size_t from = inverse ? (c + 4 - r) % 4 : (c + r) % 4;
      s[4 * c + r] = copy[4 * from + r];
    }
}

void MixColumns(Block& s, bool inverse) {
  // The first row of the matrix; the other rows are the same factors rotated, which the (r + k) %
  // 4 indexes below take care of.
  const uint8_t m[4] = {static_cast<uint8_t>(inverse ? 14 : 2), static_cast<uint8_t>(inverse ? 11 : 3),
                        static_cast<uint8_t>(inverse ? 13 : 1), static_cast<uint8_t>(inverse ? 9 : 1)};
  for (size_t c = 0; c < 4; ++c) {
    // Each new byte depends on all four old ones, so the column is copied before it is
    // overwritten.
    const uint8_t a[4] = {s[4 * c], s[4 * c + 1], s[4 * c + 2], s[4 * c + 3]};
    for (size_t r = 0; r < 4; ++r)
      s[4 * c + r] = Multiply(a[r], m[0]) ^ Multiply(a[(r + 1) % 4], m[1]) ^ Multiply(a[(r + 2) % 4], m[2]) ^
                     Multiply(a[(r + 3) % 4], m[3]);
  }
}

void EncryptBlock(Block& s, const RoundKeys& w) {
  AddRoundKey(s, w, 0);
  for (int round = 1; round <= kRounds; ++round) {
    for (uint8_t& b : s) b = kSbox[b];
    ShiftRows(s, false);
    // AES leaves the column mixing out of its last round; decryption must match this or the blocks
    // do not come back.
    if (round != kRounds) MixColumns(s, false);
    AddRoundKey(s, w, round);
  }
}

void DecryptBlock(Block& s, const RoundKeys& w) {
  const auto& inverseSbox = InverseSbox();
  AddRoundKey(s, w, kRounds);
  for (int round = kRounds - 1; round >= 0; --round) {
    ShiftRows(s, true);
    for (uint8_t& b : s) b = inverseSbox[b];
    AddRoundKey(s, w, round);
    // Round key 0 was added before any mixing, so there is nothing to undo after it.
    if (round != 0) MixColumns(s, true);
  }
}

Block BlockAt(std::string_view text, size_t pos) {
  Block b{};
  for (size_t i = 0; i < kBlock; ++i) b[i] = static_cast<uint8_t>(text[pos + i]);
  return b;
}

}  // namespace

std::string Aes256Cbc::Encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  const RoundKeys w = ExpandKey(key);
  std::string padded(plain);
  // Adds 1 to 16 bytes, each holding their number: 20 bytes of text get twelve bytes of 12, and 16
  // bytes get a whole block of 16s, so there is always padding for Decrypt to read.
  padded.append(kBlock - plain.size() % kBlock, static_cast<char>(kBlock - plain.size() % kBlock));
  Block chain = BlockAt(iv, 0);
  std::string out(padded.size(), '\0');
  for (size_t pos = 0; pos < padded.size(); pos += kBlock) {
    Block s = BlockAt(padded, pos);
    // Mixing in the previous cipher block makes equal blocks of text encrypt differently.
    for (size_t i = 0; i < kBlock; ++i) s[i] ^= chain[i];
    EncryptBlock(s, w);
    for (size_t i = 0; i < kBlock; ++i) out[pos + i] = static_cast<char>(s[i]);
    chain = s;
  }
  return out;
}

std::optional<std::string> Aes256Cbc::Decrypt(std::string_view cipher, std::string_view key,
                                              std::string_view iv) {
  // Encrypt gives at least one block, so empty text cannot be its output; out.back() below also
  // relies on this.
  if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
  const RoundKeys w = ExpandKey(key);
  Block chain = BlockAt(iv, 0);
  std::string out(cipher.size(), '\0');
  for (size_t pos = 0; pos < cipher.size(); pos += kBlock) {
    // The cipher block is kept beside the copy decrypted in place, because the next block is
    // chained to it.
    const Block c = BlockAt(cipher, pos);
    Block s = c;
    DecryptBlock(s, w);
    for (size_t i = 0; i < kBlock; ++i) out[pos + i] = static_cast<char>(s[i] ^ chain[i]);
    chain = c;
  }
  const auto pad = static_cast<uint8_t>(out.back());
  // This range check comes before the loop, whose start would otherwise fall before the beginning
  // of a 16-byte text.
  if (pad == 0 || pad > kBlock) return std::nullopt;
  for (size_t i = out.size() - pad; i < out.size(); ++i)
    if (static_cast<uint8_t>(out[i]) != pad) return std::nullopt;
  out.resize(out.size() - pad);
  return out;
}

}  // namespace eng
