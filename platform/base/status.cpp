/*
 * Turns Status values into log text and implements the abort that Result uses when it is misused.
 */
#include "platform/base/status.h"

#include <cstdio>
#include <cstdlib>

namespace velmora::base {

const char* errorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::Ok: return "Ok";
    case ErrorCode::NotFound: return "NotFound";
    case ErrorCode::InvalidInput: return "InvalidInput";
    case ErrorCode::IoError: return "IoError";
    case ErrorCode::NoSpace: return "NoSpace";
    case ErrorCode::Refused: return "Refused";
    case ErrorCode::Cancelled: return "Cancelled";
  }
  // This line is reached only for a value outside the listed enumerators, such as one cast from an
  // integer.
  return "Unknown";
}

std::string Status::toString() const {
  if (isOk()) return "Ok";
  return std::string(errorCodeName(m_code)) + ": " + m_message;
}

namespace detail {

void failResultCheck(const char* what, const Status& status) {
  std::fprintf(stderr, "velmora: %s (%s)\n", what, status.toString().c_str());
  // The line is flushed before abort() so it reaches stderr, where the death tests match it.
  std::fflush(stderr);
  std::abort();
}

}  // namespace detail
}  // namespace velmora::base
