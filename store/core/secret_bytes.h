#pragma once
// Key material lives in memory that libsodium locks (kept out of swap where
// the system allows), guards against overruns and wipes when released.
// Plain text of protected entries and typed passwords live in SecretText:
// locked as far as the system's limit on locked memory allows, and wiped
// whenever a buffer is released, also when it grows into a new one.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Whole pages, so unlocking one buffer never unlocks a neighbour's page.
// Locking is best effort (the limit on locked memory may be small); wiping
// on release is not.
void* allocateLockedPages(std::size_t bytes);
void releaseLockedPages(void* pages, std::size_t bytes);

template <typename T>
struct LockedAllocator {
  using value_type = T;
  LockedAllocator() = default;
  template <typename U>
  LockedAllocator(const LockedAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocateLockedPages(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { releaseLockedPages(p, n * sizeof(T)); }
  friend bool operator==(const LockedAllocator&, const LockedAllocator&) { return true; }
};

// Bytes that must not outlive their use: the plain text of a protected entry,
// a password. No small-string buffer inside the object, so every byte is in
// the locked pages and wiped with them.
class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::string_view text) : m_bytes(text.begin(), text.end()) {}
  // size zero bytes, to be filled through data().
  explicit SecretText(std::size_t size) : m_bytes(size) {}

  char* data() { return m_bytes.data(); }
  const char* data() const { return m_bytes.data(); }
  std::size_t size() const { return m_bytes.size(); }
  bool empty() const { return m_bytes.empty(); }
  void push_back(char c) { m_bytes.push_back(c); }
  void pop_back() { m_bytes.pop_back(); }
  char back() const { return m_bytes.back(); }
  void resize(std::size_t size) { m_bytes.resize(size); }

  std::string_view view() const { return {m_bytes.data(), m_bytes.size()}; }
  operator std::string_view() const { return view(); }
  friend bool operator==(const SecretText& a, std::string_view b) { return a.view() == b; }

 private:
  std::vector<char, LockedAllocator<char>> m_bytes;
};

}  // namespace velmora::store
