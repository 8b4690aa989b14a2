#pragma once
// Unicode characters as code points: UTF-8 in and out, and the letter-case
// folding that searches use so that "ŁÓDŹ" finds "łódź".

#include <string>
#include <string_view>

namespace velmora::base {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Invalid or overlong sequences, surrogates and values past U+10FFFF each
// become U+FFFD, so every byte of the input is accounted for.
std::u32string utf8ToCodePoints(std::string_view utf8);

// Surrogates and values past U+10FFFF are written as U+FFFD.
std::string codePointsToUtf8(std::u32string_view codePoints);
void appendUtf8(std::string& out, char32_t codePoint);

// Unicode simple case folding: one character for one, so folded text keeps
// its length and offsets.
char32_t simpleCaseFold(char32_t c);

// True for a letter of any script or a mark that combines with one: the
// characters that make up a word.
bool isLetterOrMark(char32_t c);

}  // namespace velmora::base
