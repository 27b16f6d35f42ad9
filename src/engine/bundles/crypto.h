#pragma once

#include <array>
#include <string>
#include <string_view>

namespace corvane {

using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;
using Signature = std::array<unsigned char, 64>;

/// SHA-256 of the bytes as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

/// Checks an Ed25519 signature of the bytes.
bool VerifySignature(std::string_view bytes, const Signature& signature, const PublicKey& key);

/// Signs the bytes with an Ed25519 secret key (for the build tools and tests).
Signature Sign(std::string_view bytes, const SecretKey& key);

/// Makes a fresh Ed25519 key pair.
void MakeKeyPair(PublicKey& publicKey, SecretKey& secretKey);

std::string ToHex(std::string_view bytes);
/// Hex digits to bytes; false when the text is not an even number of hex digits.
bool FromHex(std::string_view hex, std::string& bytes);

/// The key that vouches for the bundle manifests of this build, made once in the build tree.
const PublicKey& BuiltInBundleKey();

}  // namespace corvane
