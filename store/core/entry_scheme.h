#pragma once
// How a diary's entry files are protected, and the one place that turns an
// entry file's bytes into its plain text and back:
//   - none: the file is the plain RTF;
//   - the old cipher: the RTF enciphered under the password (entry_cipher.h),
//     kept so that diaries protected that way stay readable;
//   - strong: the RTF sealed under the diary's data key (sealed_entry.h).
// Whatever the scheme, bytes that do not come out as an entry (another
// password, damage, another day's file) are an error and never text.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "store/core/date_key.h"
#include "store/core/diary_key.h"
#include "store/core/secret_bytes.h"

namespace velmora::store {

enum class Protection { None, OldCipher, Strong };

inline constexpr char kUnreadableEntryMessage[] = "This entry cannot be read with the current password.";

class EntryScheme {
 public:
  EntryScheme() = default;  // none
  static EntryScheme oldCipher(std::string password);
  static EntryScheme strong(DiaryKey key);

  Protection protection() const { return m_protection; }
  // The old cipher's password; empty for the other schemes.
  const std::string& password() const { return m_password; }
  const std::optional<DiaryKey>& key() const { return m_key; }

  // The plain bytes of the day's entry file. InvalidInput when they do not
  // come out as entry text (readsAsEntryText) or, when strong, fail the seal.
  base::Result<SecretText> open(Date day, std::string_view fileBytes) const;
  // The entry file's bytes for plain.
  std::string seal(Date day, std::string_view plain) const;
  // The same for the file named by dateKey (its name without ".VME"), which
  // a sealed entry is bound to.
  base::Result<SecretText> open(std::string_view dateKey, std::string_view fileBytes) const;
  std::string seal(std::string_view dateKey, std::string_view plain) const;

 private:
  Protection m_protection = Protection::None;
  std::string m_password;
  std::optional<DiaryKey> m_key;
};

}  // namespace velmora::store
