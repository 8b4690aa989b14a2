#include "store/core/diary_protection.h"

#include "store/core/key_file_store.h"
#include "store/core/password_scramble.h"

namespace velmora::store {

base::Result<StoredProtection> loadStoredProtection(fs::FileSystem& fs, const std::string& programDir) {
  auto keyFile = loadKeyFile(fs, programDir);
  if (!keyFile) return keyFile.status();
  if (*keyFile) return StoredProtection{Protection::Strong, {}, std::move(**keyFile)};
  auto password = loadStoredPassword(fs, programDir);
  if (!password) return password.status();
  if (password->empty()) return StoredProtection{};
  return StoredProtection{Protection::OldCipher, std::move(*password), {}};
}

base::Result<EntryScheme> unlockDiary(const StoredProtection& stored, std::string_view typed) {
  switch (stored.protection) {
    case Protection::None: return EntryScheme();
    case Protection::OldCipher:
      if (typed != stored.oldPassword) return base::Status(base::ErrorCode::Refused, kWrongPasswordMessage);
      return EntryScheme::oldCipher(stored.oldPassword);
    case Protection::Strong: break;
  }
  auto key = unlockKeyFile(stored.keyFile, typed);
  if (!key) return key.status();
  return EntryScheme::strong(std::move(*key));
}

base::Status changeStrongPassword(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                                  std::string_view newPassword, KeyLimits limits) {
  auto keyFile = loadKeyFile(fs, programDir);
  if (!keyFile) return keyFile.status();
  if (!*keyFile) return base::Status(base::ErrorCode::NotFound, "The diary has no key file.");
  auto rewrapped = rewrapKeyFile(**keyFile, oldPassword, newPassword, limits);
  if (!rewrapped) return rewrapped.status();
  return storeKeyFile(fs, programDir, *rewrapped);
}

}  // namespace velmora::store
