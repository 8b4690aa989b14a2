#pragma once
// Where the strong protection's key file is kept: "Entries/DIARY.KEY" in the
// program folder, and a copy (as hex) in VM.INI, section "Security", key
// "Key". Either copy repairs the other. A diary has the strong protection
// exactly when one of the two exists.

#include <optional>
#include <string>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"

namespace velmora::store {

inline constexpr char kKeyFileName[] = "DIARY.KEY";
inline constexpr char kKeyCopyKey[] = "Key";

// programDir + "Entries/DIARY.KEY".
std::string keyFilePath(const std::string& programDir);

// The diary's key file; nullopt when neither copy exists (no strong
// protection). A missing or damaged copy is rewritten from the good one; when
// both are good and differ, the file wins, being written first. InvalidInput
// with kDamagedKeyFileMessage when no copy is good; file errors as they come.
base::Result<std::optional<std::string>> loadKeyFile(fs::FileSystem& fs, const std::string& programDir);

// Writes both copies, the file first; each replaced atomically.
base::Status storeKeyFile(fs::FileSystem& fs, const std::string& programDir, const std::string& bytes);

// Removes both copies: the VM.INI copy first, then the file.
base::Status removeKeyFile(fs::FileSystem& fs, const std::string& programDir);

}  // namespace velmora::store
