#pragma once
// The characters of a document: Unicode code points, one per place in a line,
// so a character is never split across lines, selections or the caret.

#include <string>
#include <string_view>

namespace velmora::richtext {

using TChar = char32_t;
using TString = std::u32string;
using TStringView = std::u32string_view;

}  // namespace velmora::richtext
