#pragma once
// Key material lives in memory that libsodium locks (kept out of swap where
// the system allows), guards against overruns and wipes when released.

#include <cstddef>
#include <memory>
#include <string>

namespace velmora::store {

// Initialises libsodium once; false when it cannot run (no random source).
bool sodiumReady();

class SecretBytes {
 public:
  // size bytes of locked memory, zero-filled. Aborts when none can be had:
  // a key must never fall back to ordinary memory silently.
  explicit SecretBytes(std::size_t size);
  ~SecretBytes();
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;

  unsigned char* data() { return m_data; }
  const unsigned char* data() const { return m_data; }
  std::size_t size() const { return m_size; }

 private:
  unsigned char* m_data;
  std::size_t m_size;
};

// Overwrites the text's bytes with zeros (plain text or a password that is no
// longer needed), in a way the compiler cannot drop, and empties it.
void wipe(std::string& text);

}  // namespace velmora::store
