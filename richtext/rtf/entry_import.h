#pragma once
// A file the user hands over becoming a diary entry. Entries are always RTF:
// HTML and plain text are read the way the editor reads them, and every
// document is stored as the editor writes it.

#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace velmora::rtf {

// The entry's RTF for the bytes of a file, by the engine's format choice:
// RTF is read and written again; HTML is read as its text; plain text keeps
// one paragraph a line, whether lines end in LF, CR LF or CR. HTML and plain
// text in UTF-8 (with or without a byte order mark) keep every character;
// other text is taken as code page 1252. An empty string when the file holds no text (a day
// with an empty entry has no file). InvalidInput, with a message, for RTF
// the reader fails on and for bytes that are no text (control characters
// other than tab, line and page ends, as in UTF-16 or binary files).
base::Result<std::string> entryRtfFromFile(std::string_view bytes);

}  // namespace velmora::rtf
