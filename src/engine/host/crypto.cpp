/*
 * Wraps OpenSSL's EVP calls for key derivation, two AES modes and Base64. One Cipher serves one
 * message: construct it, for GCM authenticate the label and, when decrypting, set the expected
 * tag, then call Run; after encrypting, the tag can be read. Wrong key lengths and library
 * failures throw, while input that does not decrypt or decode gives none.
 */
#include "engine/host/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Writable(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
int Size(std::string_view text) { return static_cast<int>(text.size()); }

void Check(bool succeeded) {
  if (!succeeded) throw std::runtime_error("the cipher library failed");
}

class Cipher {
 public:
  // The values go straight to EVP_CipherInit_ex, which takes 0 for decryption and 1 for
  // encryption.
  enum Direction { kDecrypt, kEncrypt };

  Cipher(const EVP_CIPHER* kind, std::string_view key, std::string_view iv, Direction direction) {
    // The library gets bare pointers and reads as many bytes as the cipher needs, so a short key
    // would be read past its end.
    if (Size(key) != EVP_CIPHER_get_key_length(kind) || Size(iv) != EVP_CIPHER_get_iv_length(kind)) {
      throw std::invalid_argument("a key or an IV has the wrong length");
    }
    Check(context_ &&
          EVP_CipherInit_ex(context_.get(), kind, nullptr, Bytes(key), Bytes(iv), direction) == 1);
  }

  // A null output marks the input as data that is authenticated but not encrypted. It has to come
  // before the text.
  void Authenticate(std::string_view label) {
    int count = 0;
    Check(EVP_CipherUpdate(context_.get(), nullptr, &count, Bytes(label), Size(label)) == 1);
  }
  void Tag(int getOrSet, std::string& tag) {
    Check(EVP_CIPHER_CTX_ctrl(context_.get(), getOrSet, Size(tag), tag.data()) == 1);
  }
  // CBC padding can add a block: 16 bytes of text give a body of 16 and a tail of 16. The final
  // call checks the tag or the padding, and when it fails the bytes already decrypted are dropped.
  std::optional<std::string> Run(std::string_view input) {
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0;
    int tail = 0;
    Check(EVP_CipherUpdate(context_.get(), Writable(output), &body, Bytes(input), Size(input)) == 1);
    if (EVP_CipherFinal_ex(context_.get(), Writable(output) + body, &tail) != 1) return std::nullopt;
    output.resize(body + tail);
    return output;
  }

 private:
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context_{EVP_CIPHER_CTX_new(),
                                                                           &EVP_CIPHER_CTX_free};
};

}  // namespace

std::string DeriveKey(std::string_view password, std::string_view salt, Digest digest, int iterations,
                      int length) {
  std::string key(length, '\0');
  Check(PKCS5_PBKDF2_HMAC(password.data(), Size(password), Bytes(salt), Size(salt), iterations,
                          digest == Digest::Sha1 ? EVP_sha1() : EVP_sha256(), length, Writable(key)) == 1);
  return key;
}

std::string Seal(std::string_view key, std::string_view label, std::string_view plain) {
  std::string nonce(kNonceSize, '\0');
  Check(RAND_bytes(Writable(nonce), Size(nonce)) == 1);
  Cipher cipher(EVP_aes_256_gcm(), key, nonce, Cipher::kEncrypt);
  cipher.Authenticate(label);
  const std::string encrypted = cipher.Run(plain).value();
  std::string tag(kTagSize, '\0');
  cipher.Tag(EVP_CTRL_GCM_GET_TAG, tag);
  // GCM adds no padding, so 100 bytes of text become 12 + 16 + 100 = 128. Unseal cuts at the same
  // places.
  return nonce + tag + encrypted;
}

std::optional<std::string> Unseal(std::string_view key, std::string_view label, std::string_view sealed) {
  // Exactly 28 bytes is still valid: a sealed empty text.
  if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  Cipher cipher(EVP_aes_256_gcm(), key, sealed.substr(0, kNonceSize), Cipher::kDecrypt);
  cipher.Authenticate(label);
  std::string tag(sealed.substr(kNonceSize, kTagSize));
  cipher.Tag(EVP_CTRL_GCM_SET_TAG, tag);
  return cipher.Run(sealed.substr(kNonceSize + kTagSize));
}

std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) {
  return Cipher(EVP_aes_128_cbc(), key, iv, Cipher::kEncrypt).Run(plain).value();
}

std::optional<std::string> DecryptCbc(std::string_view key, std::string_view iv, std::string_view encrypted) {
  return Cipher(EVP_aes_128_cbc(), key, iv, Cipher::kDecrypt).Run(encrypted);
}

std::string EncodeBase64(std::string_view bytes) {
  // The library also writes a closing zero byte, hence the extra one: 4 bytes need 8 characters
  // and room for 9.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Writable(text), Bytes(bytes), Size(bytes)));
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  // The decoder counts padding as zero bytes: "TQ==" gives 3, less 2 leaves 1. Malformed text
  // gives -1, which is below even a padding of 0.
  const int padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  const int count = EVP_DecodeBlock(Writable(bytes), Bytes(text), Size(text));
  if (count < padding) return std::nullopt;
  bytes.resize(count - padding);
  return bytes;
}

}  // namespace engine
