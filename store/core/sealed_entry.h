#pragma once
// An entry file under the strong protection:
//   magic "z[qse" | version 1 | algorithm 1 (XChaCha20-Poly1305 IETF) |
//   key id 16 | nonce 24 | ciphertext of exactly the entry's bytes | tag 16
// The associated data is the header (every byte before the ciphertext) and
// the day's date key, so a file changed in any bit, cut short, sealed under
// another key or copied onto another day is refused. A fresh random nonce is
// drawn for every save.
//
// No byte of the magic can begin an entry of the old cipher: "{\rtf" with a
// key byte 0..254 added never gives 'z', '[', 'q', 's' or 'e' at its place
// (each would need the key byte 255). Nor does it begin RTF.

#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "store/core/diary_key.h"
#include "store/core/secret_bytes.h"

namespace velmora::store {

inline constexpr char kSealedEntryMagic[] = "z[qse";
inline constexpr std::size_t kSealedHeaderSize = 5 + 1 + 1 + kKeyIdSize + 24;
inline constexpr std::size_t kSealedOverhead = kSealedHeaderSize + 16;

inline constexpr char kDamagedEntryMessage[] =
    "This entry is damaged or was changed outside Velmora! It is not shown and is kept as it is.";
inline constexpr char kOtherKeyEntryMessage[] = "This entry was protected with another key than the diary's.";

// True when bytes begin with the sealed entry's magic.
bool isSealedEntry(std::string_view bytes);

// The entry file of plain for the day of dateKey ("yyyymmdd").
std::string sealEntry(const DiaryKey& key, std::string_view dateKey, std::string_view plain);

// The plain bytes of a sealed entry file. InvalidInput with
// kDamagedEntryMessage when anything fails to match (not sealed, cut short,
// changed, another day), or with kOtherKeyEntryMessage for another key.
base::Result<SecretText> openSealedEntry(const DiaryKey& key, std::string_view dateKey, std::string_view bytes);

}  // namespace velmora::store
