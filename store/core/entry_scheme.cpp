/*
 * Chooses between plain, old-cipher and sealed handling of an entry file's bytes according to the
 * scheme's protection, with the Date overloads first turning the day into its key. Opening a file
 * that is not sealed copies its bytes into a SecretText, deciphers them there when needed, and
 * refuses anything that does not read as entry text.
 */
#include "store/core/entry_scheme.h"

#include "store/core/entry_cipher.h"
#include "store/core/entry_text.h"
#include "store/core/sealed_entry.h"

namespace velmora::store {

EntryScheme EntryScheme::oldCipher(std::string password) {
  EntryScheme scheme;
  // An empty password therefore yields protection none, and seal then writes the plain bytes.
  if (password.empty()) return scheme;  // the old cipher under no password is no protection
  scheme.m_protection = Protection::OldCipher;
  scheme.m_password = std::move(password);
  return scheme;
}

EntryScheme EntryScheme::strong(DiaryKey key) {
  EntryScheme scheme;
  scheme.m_protection = Protection::Strong;
  scheme.m_key = std::move(key);
  return scheme;
}

base::Result<SecretText> EntryScheme::open(Date day, std::string_view fileBytes) const {
  return open(DateKey(day), fileBytes);
}

std::string EntryScheme::seal(Date day, std::string_view plain) const { return seal(DateKey(day), plain); }

base::Result<SecretText> EntryScheme::open(std::string_view dateKey, std::string_view fileBytes) const {
  if (m_protection == Protection::Strong) {
    // Sealed under the key, or nothing: a plain or old-cipher file here was not written by this diary.
    if (!isSealedEntry(fileBytes)) return base::Status::invalidInput(kUnreadableEntryMessage);
    return openSealedEntry(*m_key, dateKey, fileBytes);
  }
  SecretText plain(fileBytes);
  // Deciphered inside the SecretText, so the plain bytes get no other copy.
  if (m_protection == Protection::OldCipher) decipherInPlace(plain.data(), plain.size(), m_password);
  if (!readsAsEntryText(plain)) return base::Status::invalidInput(kUnreadableEntryMessage);
  return plain;
}

std::string EntryScheme::seal(std::string_view dateKey, std::string_view plain) const {
  switch (m_protection) {
    case Protection::Strong: return sealEntry(*m_key, dateKey, plain);
    case Protection::OldCipher: return encipherBytes(plain, m_password);
    case Protection::None: break;
  }
  // Protection none: the file's bytes are the plain text itself.
  return std::string(plain);
}

}  // namespace velmora::store
