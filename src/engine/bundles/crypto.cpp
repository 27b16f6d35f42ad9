/*
 * Wraps libsodium's SHA-256 and Ed25519 calls and converts between raw bytes and hex text. Each
 * function that calls the library goes through EnsureSodium first, so callers need no setup step
 * of their own.
 */
#include "engine/bundles/crypto.h"

#include <sodium.h>

#include <cstdlib>

namespace corvane {
namespace {

void EnsureSodium() {
  // The static local runs sodium_init once, even when several threads arrive together. It returns
  // 1 if the library was already set up, hence >= 0.
  static const bool ready = sodium_init() >= 0;
  if (!ready) std::abort();  // without a working random source no key or signature can be trusted
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  EnsureSodium();
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), Bytes(bytes), bytes.size());
  return ToHex({reinterpret_cast<const char*>(digest.data()), digest.size()});
}

bool VerifySignature(std::string_view bytes, const Signature& signature, const PublicKey& key) {
  EnsureSodium();
  return crypto_sign_verify_detached(signature.data(), Bytes(bytes), bytes.size(), key.data()) == 0;
}

Signature Sign(std::string_view bytes, const SecretKey& key) {
  EnsureSodium();
  Signature signature{};
  // The length pointer may be null, since a detached Ed25519 signature has a fixed 64 bytes.
  crypto_sign_detached(signature.data(), nullptr, Bytes(bytes), bytes.size(), key.data());
  return signature;
}

void MakeKeyPair(PublicKey& publicKey, SecretKey& secretKey) {
  EnsureSodium();
  crypto_sign_keypair(publicKey.data(), secretKey.data());
}

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that 0xe9 shifts to 14 and picks 'e'; a negative char would index before the
  // table.
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

bool FromHex(std::string_view hex, std::string& bytes) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2) return false;
  // An odd length has returned by now with the output untouched, while a bad digit below leaves
  // the bytes decoded so far, so use the output only on true.
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

}  // namespace corvane
