#pragma once
// Where writers put their bytes. write() returns how many bytes were taken;
// fewer than given is a failed write (a full disk, a closed pipe).

#include <cstddef>
#include <ostream>
#include <string>

namespace velmora::rtf {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual size_t write(const char* data, size_t size) = 0;
};

class StringSink : public ByteSink {
 public:
  size_t write(const char* data, size_t size) override {
    bytes.append(data, size);
    return size;
  }
  std::string bytes;
};

class StreamSink : public ByteSink {
 public:
  explicit StreamSink(std::ostream& os) : m_os(os) {}
  size_t write(const char* data, size_t size) override {
    m_os.write(data, static_cast<std::streamsize>(size));
    return m_os ? size : 0;
  }

 private:
  std::ostream& m_os;
};

}  // namespace velmora::rtf
