#pragma once
// Opening the diary for a command: shared by the commands that read entries.

#include "cli/command.h"
#include "platform/fs/file_system.h"
#include "store/core/entry_store.h"

namespace velmora::cli {

// Opens the diary for a command that only reads entries, as list and export
// do: checks the folder and, when the diary has a password, asks for it and
// hands it to the store. Returns kExitOk or the exit code of the refusal
// (the reason is on standard error).
int openDiaryForReading(Context& ctx, fs::FileSystem& fs, store::EntryStore& entries);

}  // namespace velmora::cli
