#pragma once
// The entry cipher: a byte-wise additive stream cipher keyed by the password
// (key_stream.h). Same length in and out, no header, no checksum: a wrong
// password gives garbage of the right length, never an error.
//
// Two forms give identical bytes. The in-memory form is what loading, saving,
// search and printing use, so the plain text of a protected entry never
// touches the disk. TPGCrypt is the file form, for callers that mean to write
// plain text to a file (export) or re-encipher files (password change).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/fs/file_system.h"

namespace velmora::store {

// The in-memory form. Neither reads nor changes the process-wide generator.
std::string encipherBytes(std::string_view plain, std::string_view password);
std::string decipherBytes(std::string_view enciphered, std::string_view password);
// The same on bytes where they lie, so the plain text goes nowhere else.
void decipherInPlace(char* bytes, std::size_t size, std::string_view password);

// How the cipher reaches the user: the window plugs in a message box and the
// busy cursor; tests record the calls. Either may be empty.
struct CipherCallbacks {
  std::function<void(const std::string&)> showMessage;  // a plain message box
  std::function<void(bool busy)> setBusy;               // hourglass cursor on / back to normal
};

inline constexpr char kInputMissingMessage[] = "Input file does not exist.";
inline constexpr char kSameFilesMessage[] = "InputFile and OutputFile must be different files.";

// The file form. Set InputFile, then OutputFile, then Password before every
// run (the output check compares with the input already set).
class TPGCrypt {
 public:
  explicit TPGCrypt(fs::FileSystem& fs, CipherCallbacks callbacks = {});

  // An empty path is stored as empty. A path naming no existing file shows
  // "Input file does not exist." and stores empty, so the next run does nothing.
  void setInputFile(const std::string& path);
  const std::string& InputFile() const { return m_inputFile; }
  // A path exactly equal to InputFile, for an existing file, shows
  // "InputFile and OutputFile must be different files." and stores empty.
  // Otherwise the path is stored; the file need not exist.
  void setOutputFile(const std::string& path);
  const std::string& OutputFile() const { return m_outputFile; }
  void setPassword(const std::string& password) { m_password = password; }
  const std::string& Password() const { return m_password; }

  // The key of Password.
  std::uint32_t PasswordSeed() const;

  // Enciphers / deciphers InputFile into OutputFile, in blocks of 4096 bytes,
  // drawing the key stream from the process-wide generator, which is
  // re-seeded from the clock afterwards whatever happened. Ok without doing
  // anything when either path is empty. File errors are returned. The output
  // is replaced atomically: after a failure it holds its previous bytes (or
  // does not exist), never a partial result.
  base::Status Encrypt();
  base::Status Decrypt();

 private:
  base::Status run(bool encipher);
  void showMessage(const std::string& text) const;

  fs::FileSystem& m_fs;
  CipherCallbacks m_callbacks;
  std::string m_inputFile;
  std::string m_outputFile;
  std::string m_password;
};

}  // namespace velmora::store
