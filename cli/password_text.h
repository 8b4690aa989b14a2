#pragma once
// Passwords typed at the terminal or read from standard input, in the form
// the diary window gives them: Unicode composed (NFC), so "é" typed as one
// character or as "e" and a combining accent opens the same diary.

#include <string_view>

#include "store/core/secret_bytes.h"

namespace velmora::cli {

// typed (UTF-8) in NFC. Bytes that are not UTF-8 are kept as they are: a
// password must never be changed into another one that merely looks alike.
store::SecretText composedPassword(std::string_view typed);

}  // namespace velmora::cli
