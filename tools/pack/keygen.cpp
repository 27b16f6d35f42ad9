// Makes the build's bundle signing key once, and writes the public half as a source file for the app.
//
//   corvane-keygen DIR    DIR/secret.key (hex, owner-only) and DIR/bundle_key.cpp
#include <sodium.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Writes two digits a byte, high half first: 0xAF becomes "af".
std::string Hex(const unsigned char* bytes, std::size_t n) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

// Leaves "out" untouched when the file cannot be opened.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// A file that already holds the text is not opened for writing, so its modification time stays and
// a build sees no change.
bool WriteIfChanged(const std::string& path, const std::string& text) {
  std::string old;
  if (ReadFile(path, old) && old == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// An existing secret key is kept and its public half derived again, so a second run restores
// missing public files without changing the key.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvane-keygen DIR\n");
    return 2;
  }
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (sodium_init() < 0) return 1;
  const std::string dir = argv[1];
  // The result is not checked because the folder may well exist; if it could not be made, writing
  // the key reports it.
  mkdir(dir.c_str(), 0700);
  const std::string secretPath = dir + "/secret.key";
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  std::string secretHex;
  // Longer content is accepted, as a trailing newline would be, and only the needed digits are
  // decoded. A shorter file goes to the other branch, where the "wx" mode refuses to replace it.
  if (ReadFile(secretPath, secretHex) && secretHex.size() >= 2 * sizeof secretKey) {
    if (sodium_hex2bin(secretKey, sizeof secretKey, secretHex.data(), 2 * sizeof secretKey, nullptr, nullptr,
                       nullptr) != 0) {
      std::fprintf(stderr, "error: %s is damaged; remove it to make a new key\n", secretPath.c_str());
      return 1;
    }
    // An Ed25519 secret key in libsodium's form contains the public key, so nothing else has to be
    // stored.
    crypto_sign_ed25519_sk_to_pk(publicKey, secretKey);
  } else {
    crypto_sign_keypair(publicKey, secretKey);
    const std::string hex = Hex(secretKey, sizeof secretKey);
    // Owner-only from the start: the secret is never readable by others, even for a moment.
    FILE* file = std::fopen(secretPath.c_str(), "wx");
    if (!file || chmod(secretPath.c_str(), 0600) != 0 || std::fputs(hex.c_str(), file) < 0 ||
        std::fclose(file) != 0) {
      std::fprintf(stderr, "error: cannot write %s\n", secretPath.c_str());
      return 1;
    }
  }
  sodium_memzero(secretKey, sizeof secretKey);

  std::ostringstream source;
  source << "// Made by corvane-keygen: the public key of this build tree's bundle signatures.\n"
         << "#include \"engine/bundles/crypto.h\"\n\nnamespace corvane {\n\n"
         << "const PublicKey& BuiltInBundleKey() {\n  static const PublicKey key{";
  // The cast makes the stream print numbers; an unsigned char would go out as a raw character.
  for (std::size_t i = 0; i < sizeof publicKey; ++i)
    source << (i ? ", " : "") << static_cast<int>(publicKey[i]);
  source << "};\n  return key;\n}\n\n}  // namespace corvane\n";
  if (!WriteIfChanged(dir + "/bundle_key.cpp", source.str()) ||
      !WriteIfChanged(dir + "/public.key", Hex(publicKey, sizeof publicKey))) {
    std::fprintf(stderr, "error: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
