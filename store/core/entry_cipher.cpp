/*
 * Runs the old cipher over entries and over whole files. Each byte call seeds a generator from
 * passwordSeed(password) and lets transformBytes encipher or decipher in place, so a call depends
 * only on the bytes and the password. TPGCrypt does the same for a pair of files: the caller sets
 * the input and output paths, then Encrypt or Decrypt seeds the shared randSeed() state,
 * transforms the input block by block into an AtomicFileWriter, and commits. RunGuard reseeds that
 * shared state from the clock when a run ends.
 */
#include "store/core/entry_cipher.h"

#include <algorithm>

#include "platform/fs/atomic_file.h"
#include "store/core/generator_state.h"
#include "store/core/key_stream.h"

namespace velmora::store {
namespace {

constexpr std::size_t kBlockSize = 4096;

void transformInPlace(char* bytes, std::size_t size, std::string_view password, CipherDirection direction) {
  // A fresh seed on every call, so separate calls never share generator state.
  std::uint32_t state = passwordSeed(password);
  transformBytes(state, reinterpret_cast<unsigned char*>(bytes), size, direction);
}

std::string transformed(std::string_view bytes, std::string_view password, CipherDirection direction) {
  // Works on a copy, so the caller's bytes are left untouched.
  std::string out(bytes);
  transformInPlace(out.data(), out.size(), password, direction);
  return out;
}

// Ends a file run however it ends: the key leaves the generator and the
// cursor comes back.
class RunGuard {
 public:
  explicit RunGuard(const CipherCallbacks& callbacks) : m_callbacks(callbacks) {
    if (m_callbacks.setBusy) m_callbacks.setBusy(true);
  }
  // Reseeds from the clock and clears the busy state on every return from run, error returns
  // included, so the password's seed does not stay in the shared generator.
  ~RunGuard() {
    reseedFromClock();
    if (m_callbacks.setBusy) m_callbacks.setBusy(false);
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  const CipherCallbacks& m_callbacks;
};

}  // namespace

std::string encipherBytes(std::string_view plain, std::string_view password) {
  return transformed(plain, password, CipherDirection::Encipher);
}

std::string decipherBytes(std::string_view enciphered, std::string_view password) {
  return transformed(enciphered, password, CipherDirection::Decipher);
}

void decipherInPlace(char* bytes, std::size_t size, std::string_view password) {
  transformInPlace(bytes, size, password, CipherDirection::Decipher);
}

TPGCrypt::TPGCrypt(fs::FileSystem& fs, CipherCallbacks callbacks) : m_fs(fs), m_callbacks(std::move(callbacks)) {}

void TPGCrypt::setInputFile(const std::string& path) {
  // Cleared first, so a missing file leaves no input set, and a later run then does nothing.
  m_inputFile.clear();
  if (path.empty()) return;
  if (!m_fs.exists(path)) {
    showMessage(kInputMissingMessage);
    return;
  }
  m_inputFile = path;
}

void TPGCrypt::setOutputFile(const std::string& path) {
  // The output may not be the input file while that file exists; in that case the output is
  // cleared.
  if (!path.empty() && path == m_inputFile && m_fs.exists(path)) {
    showMessage(kSameFilesMessage);
    m_outputFile.clear();
    return;
  }
  m_outputFile = path;
}

std::uint32_t TPGCrypt::PasswordSeed() const { return passwordSeed(m_password); }

base::Status TPGCrypt::Encrypt() { return run(true); }

base::Status TPGCrypt::Decrypt() { return run(false); }

base::Status TPGCrypt::run(bool encipher) {
  // With either path unset, nothing happens and the result is ok.
  if (m_inputFile.empty() || m_outputFile.empty()) return base::Status::ok();
  const RunGuard guard(m_callbacks);
  // Overwrites the shared generator state with the password's seed; RunGuard reseeds it once the
  // run ends.
  std::uint32_t& state = randSeed();
  state = PasswordSeed();
  auto input = m_fs.readFile(m_inputFile);
  if (!input) return input.status();
  fs::AtomicFileWriter output(m_fs, m_outputFile);
  if (base::Status opened = output.open(); !opened.isOk()) return opened;
  const auto direction = encipher ? CipherDirection::Encipher : CipherDirection::Decipher;
  auto* bytes = reinterpret_cast<unsigned char*>(input->data());
  std::size_t position = 0;
  std::size_t blockSize = 0;
  // Full blocks, then the rest; a length that is a multiple of the block
  // size (the empty file too) ends with an empty block.
  do {
    // For example, 5000 bytes make blocks of 4096 and 904; 8192 bytes make 4096, 4096 and one
    // empty block; an empty file makes a single empty block.
    blockSize = std::min(kBlockSize, input->size() - position);
    transformBytes(state, bytes + position, blockSize, direction);
    if (base::Status written = output.append(std::string_view(input->data() + position, blockSize)); !written.isOk()) {
      return written;
    }
    position += blockSize;
  } while (blockSize == kBlockSize);
  return output.commit();
}

void TPGCrypt::showMessage(const std::string& text) const {
  if (m_callbacks.showMessage) m_callbacks.showMessage(text);
}

}  // namespace velmora::store
