#pragma once
// Errors as values for core code. Only ui/ and app/ turn them into message boxes.

#include <optional>
#include <string>
#include <utility>
#include <variant>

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

class Status {
 public:
  Status() = default;
  Status(ErrorCode code, std::string message) : m_code(code), m_message(std::move(message)) {}

  static Status ok() { return {}; }
  bool isOk() const { return m_code == ErrorCode::Ok; }
  explicit operator bool() const { return isOk(); }
  ErrorCode code() const { return m_code; }
  // The text shown to the user; for the design's fixed errors, the fixed text.
  const std::string& message() const { return m_message; }

 private:
  ErrorCode m_code = ErrorCode::Ok;
  std::string m_message;
};

// A value or the Status explaining why there is none.
template <typename T>
class Result {
 public:
  Result(T value) : m_value(std::move(value)) {}
  Result(Status status) : m_status(std::move(status)) {}

  bool isOk() const { return m_status.isOk(); }
  explicit operator bool() const { return isOk(); }
  const Status& status() const { return m_status; }
  T& value() { return *m_value; }
  const T& value() const { return *m_value; }
  T& operator*() { return *m_value; }
  const T& operator*() const { return *m_value; }
  T* operator->() { return &*m_value; }
  const T* operator->() const { return &*m_value; }

 private:
  std::optional<T> m_value;
  Status m_status;
};

}  // namespace velmora::base
