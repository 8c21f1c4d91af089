/*
 * Encrypts a text in CBC mode and then wraps it in Base64; decoding undoes the two steps in
 * reverse order. Both directions share one key and IV, so a text can be read back only under the
 * settings that wrote it.
 */
#include "data/save/text_cipher.h"

#include "data/product_settings.h"
#include "engine/host/crypto.h"

using namespace engine;

namespace {

constexpr int kIterations = 65536;
constexpr int kKeyBytes = 16;
// CBC needs an IV of exactly one AES block, which is 16 bytes.
static_assert(ProductSettings::kCipherIv.size() == 16);

const std::string& Key() {
  // Derived on first use and then kept, since repeating 65536 iterations for each text would be
  // slow.
  static const std::string key = DeriveKey(ProductSettings::kCipherPassPhrase, ProductSettings::kCipherSalt,
                                           Digest::Sha1, kIterations, kKeyBytes);
  return key;
}

}  // namespace

std::string AES::EncryptAndEncode(std::string_view text) {
  return EncodeBase64(EncryptCbc(Key(), ProductSettings::kCipherIv, text));
}

std::optional<std::string> AES::DecodeAndDecrypt(std::string_view encoded) {
  const std::optional<std::string> encrypted = DecodeBase64(encoded);
  // Either step can give none: text that is not Base64 stops before decryption.
  return encrypted ? DecryptCbc(Key(), ProductSettings::kCipherIv, *encrypted) : std::nullopt;
}
