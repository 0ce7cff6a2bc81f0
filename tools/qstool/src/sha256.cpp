/*
 * Hashes bytes with SHA-256 through OpenSSL's one-shot EVP_Digest and returns lowercase hex, two
 * characters per byte; it throws ToolError if the digest fails.
 */
#include <openssl/evp.h>

#include "pp/qstool/qstool.h"

namespace pp::qstool {

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw ToolError("cannot compute a SHA-256 digest");
  }
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace pp::qstool
