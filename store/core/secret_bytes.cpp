/*
 * Gives key material a libsodium guarded buffer that is zeroed when made and freed through
 * sodium_free. Gives locked containers whole page-aligned blocks, which are locked when allocated
 * and wiped and unlocked before they are deleted.
 */
#include "store/core/secret_bytes.h"

#include <sodium.h>

#include <unistd.h>

#include <cstdlib>
#include <new>

namespace velmora::store {

bool sodiumReady() {
  // Initialised once per process; every later call reuses the first result.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

SecretBytes::SecretBytes(std::size_t size) : m_size(size) {
  if (!sodiumReady()) std::abort();
  m_data = static_cast<unsigned char*>(sodium_malloc(size));
  if (m_data == nullptr) std::abort();
  sodium_memzero(m_data, size);
}

SecretBytes::~SecretBytes() { sodium_free(m_data); }

namespace {

std::size_t pageSize() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

// Rounds up to a multiple of the page size: with 4096-byte pages, 1 byte gives 4096 and 4097 bytes
// give 8192.
std::size_t wholePages(std::size_t bytes) { return (bytes + pageSize() - 1) / pageSize() * pageSize(); }

}  // namespace

void* allocateLockedPages(std::size_t bytes) {
  if (!sodiumReady()) std::abort();
  const std::size_t size = wholePages(bytes);
  void* pages = ::operator new(size, std::align_val_t(pageSize()));
  (void)sodium_mlock(pages, size);
  return pages;
}

void releaseLockedPages(void* pages, std::size_t bytes) {
  const std::size_t size = wholePages(bytes);
  sodium_munlock(pages, size);  // wipes, then unlocks
  ::operator delete(pages, std::align_val_t(pageSize()));
}

}  // namespace velmora::store
