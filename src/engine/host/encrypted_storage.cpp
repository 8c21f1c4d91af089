#include "engine/host/encrypted_storage.h"

#include "engine/core/run_state.h"
#include "engine/host/crypto.h"
#include "engine/host/host.h"

namespace engine {
namespace {

// Opens every file and salts the key. A new layout needs a new one.
constexpr std::string_view kSignature = "sealed-1";
// Few, since the password ships inside the program: more would only slow the start.
constexpr int kIterations = 2048;

struct DerivedKeys {
  std::map<std::string, std::string> byPassword;
};

}  // namespace

EncryptedStorage::EncryptedStorage(std::string_view password) {
  std::string& key = RunState<DerivedKeys>().byPassword[std::string(password)];
  if (key.empty()) key = DeriveKey(password, kSignature, Digest::Sha256, kIterations, 32);
  key_ = key;
}

std::optional<std::string> EncryptedStorage::Load(const std::string& name) const {
  const std::optional<std::string> bytes = host().files().Read(name);
  if (!bytes) return std::nullopt;
  if (bytes->starts_with(kSignature)) {
    if (auto text = Unseal(key_, name, std::string_view(*bytes).substr(kSignature.size()))) return text;
  }
  throw DamagedEntry(name + " is damaged, or was not written by this game");
}

void EncryptedStorage::Save(const std::string& name, std::string_view text) const {
  const std::string bytes = Encrypt(name, text);
  if (bytes.size() > Files::kLongestFile) throw FileError(name + " is too long to be read back");
  host().files().Replace(name, bytes);
}

std::string EncryptedStorage::Encrypt(const std::string& name, std::string_view text) const {
  return std::string(kSignature) + Seal(key_, name, text);
}

}  // namespace engine
