/*
 * Keeps two copies of the key file, one as a file in the Entries folder and one as hex in VM.INI.
 * Each copy is read and judged by checkKeyFile. Loading returns the good file if there is one, or
 * else the good VM.INI copy, and rewrites the other copy when it is missing or differs. Storing
 * writes the file first and VM.INI second, and removing clears VM.INI first, so a failure part way
 * leaves at least one good copy to load.
 */
#include "store/core/key_file_store.h"

#include "platform/base/program_dir.h"
#include "platform/fs/atomic_file.h"
#include "platform/ini/profile_file.h"
#include "store/core/diary_key.h"
#include "store/core/entry_files.h"
#include "store/core/hex_text.h"
#include "store/core/password_scramble.h"

namespace velmora::store {
namespace {

ini::ProfileFile preferences(fs::FileSystem& fs, const std::string& programDir) {
  return ini::ProfileFile(fs, base::withTrailingSlash(programDir) + kPreferencesFileName);
}

// One copy as read: absent, or its bytes and whether they are a good key file.
struct Copy {
  std::optional<std::string> bytes;
  // Stays false for an absent copy and for bytes checkKeyFile rejects.
  bool good = false;
};

Copy judged(std::optional<std::string> bytes) {
  Copy copy{std::move(bytes)};
  copy.good = copy.bytes && checkKeyFile(*copy.bytes).isOk();
  return copy;
}

base::Result<Copy> readFileCopy(fs::FileSystem& fs, const std::string& programDir) {
  auto bytes = fs.readFile(keyFilePath(programDir), 4096);
  if (!bytes) {
    // NotFound means this copy is absent; other errors except InvalidInput are passed on.
    if (bytes.status().code() == base::ErrorCode::NotFound) return Copy{};
    if (bytes.status().code() != base::ErrorCode::InvalidInput) return bytes.status();
    return Copy{std::string()};  // far too large, or no regular file: a damaged copy
  }
  return judged(std::move(*bytes));
}

Copy readPreferencesCopy(fs::FileSystem& fs, const std::string& programDir) {
  const std::string hex = preferences(fs, programDir).readString(kSecuritySection, kKeyCopyKey, "");
  // An empty value reads as absent, which is what removeKeyFile leaves behind.
  if (hex.empty()) return Copy{};
  // Text that is not hex becomes a present copy of empty bytes, so it is repaired rather than
  // taken as no protection.
  return judged(fromHex(hex).value_or(std::string()));
}

base::Status writePreferencesCopy(fs::FileSystem& fs, const std::string& programDir, const std::string& bytes) {
  return preferences(fs, programDir).writeString(kSecuritySection, kKeyCopyKey, toHex(bytes));
}

base::Status writeFileCopy(fs::FileSystem& fs, const std::string& programDir, const std::string& bytes) {
  const std::string folder = fs::joinPath(programDir, kEntryFolderName);
  // The Entries folder may not exist yet in a fresh program folder.
  if (base::Status made = fs.createFolders(folder); !made.isOk()) return made;
  return fs::replaceFile(fs, keyFilePath(programDir), bytes);
}

}  // namespace

std::string keyFilePath(const std::string& programDir) {
  return fs::joinPath(fs::joinPath(programDir, kEntryFolderName), kKeyFileName);
}

base::Result<std::optional<std::string>> loadKeyFile(fs::FileSystem& fs, const std::string& programDir) {
  auto file = readFileCopy(fs, programDir);
  if (!file) return file.status();
  const Copy copy = readPreferencesCopy(fs, programDir);
  // No copy at all is success with an empty optional: the diary has no strong protection.
  if (!file->bytes && !copy.bytes) return std::optional<std::string>();
  if (file->good) {
    // An absent copy or one with other bytes is overwritten from the good file.
    if (copy.bytes != file->bytes) {
      if (base::Status repaired = writePreferencesCopy(fs, programDir, *file->bytes); !repaired.isOk()) return repaired;
    }
    return file->bytes;
  }
  // Neither copy is good: the error is returned before anything is written.
  if (!copy.good) return base::Status::invalidInput(kDamagedKeyFileMessage);
  if (base::Status repaired = writeFileCopy(fs, programDir, *copy.bytes); !repaired.isOk()) return repaired;
  return copy.bytes;
}

base::Status storeKeyFile(fs::FileSystem& fs, const std::string& programDir, const std::string& bytes) {
  // If the VM.INI write then fails, the new file is good and the next load copies it into VM.INI.
  if (base::Status written = writeFileCopy(fs, programDir, bytes); !written.isOk()) return written;
  return writePreferencesCopy(fs, programDir, bytes);
}

base::Status removeKeyFile(fs::FileSystem& fs, const std::string& programDir) {
  // With nothing stored, VM.INI is not rewritten at all.
  if (!readPreferencesCopy(fs, programDir).bytes && !fs.exists(keyFilePath(programDir))) return base::Status::ok();
  // If removing the file fails after this, the file is still a good copy and the next load writes
  // it back into VM.INI.
  if (base::Status cleared = writePreferencesCopy(fs, programDir, ""); !cleared.isOk()) return cleared;
  base::Status removed = fs.removeFile(keyFilePath(programDir));
  return removed.code() == base::ErrorCode::NotFound ? base::Status::ok() : removed;
}

}  // namespace velmora::store
