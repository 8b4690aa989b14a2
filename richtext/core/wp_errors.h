#pragma once
// The engine's fixed error texts. Model operations that cannot continue throw
// EWPError with one of these texts; readers and the I/O layer catch it at their
// entry points and turn it into a result code and message.

#include <stdexcept>
#include <string>

namespace velmora::richtext {

inline constexpr const char* kErrNewParagraphMemory = "Out of Memory in\tNewParagraph";
inline constexpr const char* kErrLineTooLong = "Line longer then\t10000 character!";
inline constexpr const char* kErrNoLastLine = "l=nil in Get_LastLine";
inline constexpr const char* kErrWrongArguments = "Wrong Arguments";
inline constexpr const char* kErrWrongArgumentsRtf = "Wrong Arguments in\tTWPRTFReader";

class EWPError : public std::runtime_error {
 public:
  explicit EWPError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace velmora::richtext
