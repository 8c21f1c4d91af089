// The ciphers and encodings that the game needs. Bytes travel in std::string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Digest { Sha1, Sha256 };

// PBKDF2 with HMAC.
std::string DeriveKey(std::string_view password, std::string_view salt, Digest digest, int iterations,
                      int length);

// AES-256-GCM under a fresh nonce. Unseal gives none unless the key, the label and every byte are as sealed.
std::string Seal(std::string_view key, std::string_view label, std::string_view plain);
std::optional<std::string> Unseal(std::string_view key, std::string_view label, std::string_view sealed);

// AES-128-CBC with PKCS#7 padding; it does not notice tampering. Decrypting gives none on bad padding.
std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain);
std::optional<std::string> DecryptCbc(std::string_view key, std::string_view iv, std::string_view encrypted);

std::string EncodeBase64(std::string_view bytes);
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace engine
