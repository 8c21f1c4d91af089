// Hides short texts under the product's pass phrase. It does not notice tampering, so files use SaveFile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct AES {
  // Gives Base64.
  static std::string EncryptAndEncode(std::string_view text);
  // None for what cannot have come from EncryptAndEncode.
  static std::optional<std::string> DecodeAndDecrypt(std::string_view encoded);
};
