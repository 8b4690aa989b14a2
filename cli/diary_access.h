#pragma once
// Opening the diary for a command: shared by the commands that read entries.

#include "cli/command.h"
#include "platform/fs/file_system.h"
#include "store/core/entry_store.h"

namespace velmora::cli {

// Checks the diary folder and, when the diary has a password, asks for it and
// hands it to the store. Returns kExitOk or the exit code of the refusal
// (the reason is on standard error).
int openDiary(Context& ctx, fs::FileSystem& fs, store::EntryStore& entries);

}  // namespace velmora::cli
