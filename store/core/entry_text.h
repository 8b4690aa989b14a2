#pragma once
// Whether the bytes of an entry are text the editor can show. The entry
// cipher has no checksum: bytes deciphered with the wrong password (or
// enciphered bytes read without one) come out as noise of the right length.
// Such noise must never be shown as text, since a save would then write it
// over the entry for good.

#include <string_view>

namespace velmora::store {

// True when plain (an entry's bytes after deciphering) begins like RTF (blanks,
// then "{\rtf") or like plain text, and for an empty entry. Plain text, judged
// on its first 4 KiB: no control byte other than tab, line feed, form feed and
// carriage return, and either valid UTF-8 or no more than half of its bytes
// above 127. A hundred bytes of noise pass by chance less than once in a
// million; every entry the diary writes is RTF, which begins with its mark.
bool readsAsEntryText(std::string_view plain);

}  // namespace velmora::store
