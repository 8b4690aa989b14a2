#pragma once
// Errors as values for core code. Only ui/ and app/ turn them into message boxes.
//
// Both types are [[nodiscard]]: a status that is dropped is a lost error. Where
// ignoring one is right (best-effort clean-up after an earlier failure), say so
// with ignoreError() and a comment why.

#include <optional>
#include <string>
#include <utility>

namespace velmora::base {

enum class ErrorCode {
  Ok,
  NotFound,      // the file, key or record does not exist
  InvalidInput,  // malformed bytes or arguments
  IoError,       // the operating system refused a read or a write
  NoSpace,       // the disk is full
  Refused,       // a rule of the program forbids the operation
  Cancelled,     // the user stopped it
};

// "NotFound", "IoError", ...: for logs and test output, never for the user.
const char* errorCodeName(ErrorCode code);

// Ok, or an error code with the message for the user. There is deliberately no
// conversion to bool: `if (!status)` reads as "no error" to half of its readers.
class [[nodiscard]] Status {
 public:
  Status() = default;
  // For passing on a code that came from elsewhere; literal errors read better
  // through the named constructors below.
  Status(ErrorCode code, std::string message) : m_code(code), m_message(std::move(message)) {}

  static Status ok() { return {}; }
  static Status notFound(std::string message) { return {ErrorCode::NotFound, std::move(message)}; }
  static Status invalidInput(std::string message) { return {ErrorCode::InvalidInput, std::move(message)}; }
  static Status ioError(std::string message) { return {ErrorCode::IoError, std::move(message)}; }
  static Status noSpace(std::string message) { return {ErrorCode::NoSpace, std::move(message)}; }
  static Status refused(std::string message) { return {ErrorCode::Refused, std::move(message)}; }
  static Status cancelled(std::string message) { return {ErrorCode::Cancelled, std::move(message)}; }

  [[nodiscard]] bool isOk() const { return m_code == ErrorCode::Ok; }
  [[nodiscard]] ErrorCode code() const { return m_code; }
  // The text shown to the user; for the design's fixed errors, the fixed text.
  [[nodiscard]] const std::string& message() const { return m_message; }
  // "IoError: the disk was removed", or "Ok".
  [[nodiscard]] std::string toString() const;

  // Drops the status on purpose; the caller's comment says why that is right.
  void ignoreError() const {}

 private:
  ErrorCode m_code = ErrorCode::Ok;
  std::string m_message;
};

namespace detail {
// Prints what went wrong and aborts: reading the value of a failed Result is a
// programming error, and carrying on would act on a value that is not there.
[[noreturn]] void failResultCheck(const char* what, const Status& status);
}  // namespace detail

// A value, or the error Status explaining why there is none. Converts to true
// when it holds a value, as std::optional does.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_value(std::move(value)) {}
  // The status must be an error: a Result is Ok only with a value.
  Result(Status status) : m_status(std::move(status)) {
    if (m_status.isOk()) detail::failResultCheck("a Result was made from an Ok status without a value", m_status);
  }

  [[nodiscard]] bool isOk() const { return m_value.has_value(); }
  explicit operator bool() const { return isOk(); }
  // Ok when there is a value, else the error.
  [[nodiscard]] const Status& status() const { return m_status; }

  // The value; aborts with the error's message when there is none.
  [[nodiscard]] T& value() {
    checkValue();
    return *m_value;
  }
  [[nodiscard]] const T& value() const {
    checkValue();
    return *m_value;
  }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  void checkValue() const {
    if (!m_value) detail::failResultCheck("the value of a failed Result was read", m_status);
  }

  std::optional<T> m_value;
  Status m_status;
};

}  // namespace velmora::base
