#pragma once
// The one way the program replaces a file it keeps (entries, VM.INI, user
// dictionaries, exports): the new bytes go to a temporary file in the same
// folder, are flushed to the disk, and the temporary file is renamed over the
// target, after which the folder is flushed too. A crash or a full disk at any
// moment leaves either the previous file or the new one, never a mix.
//
// The temporary file gets a fresh unpredictable name and is created only when
// nothing has that name, so a file or link planted beside the target is never
// written through. A new file is private (0600); a replaced one keeps its
// permissions, and one its owner may not write (read-only) is not replaced.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/file_system.h"

namespace velmora::fs {

// A new name for the temporary file used while replacing path: hidden, in the
// same folder (so the rename stays inside one file system and no listing of
// "*.VME" or similar patterns sees it), with a random part: ".<name>.<random>.tmp".
std::string temporaryPathFor(const std::string& path);

// The file name a temporary file name stands for ("20030303.VME" for
// ".20030303.VME.<random>.tmp" and for the fixed ".20030303.VME.tmp" of older
// versions); nullopt for any other name.
std::optional<std::string> targetOfTemporaryName(std::string_view name);

// "Unable to write to <path>": the refusal to replace a read-only file.
Status unableToWrite(const std::string& path);

// How soon a replaced file is flushed to the disk. Immediate: before commit()
// returns (every file the diary keeps). Batched: not by commit(); the caller
// flushes the whole batch once with FileSystem::syncAll(), so writing many
// files (an export) does not wait for the disk once per file. A program crash
// still leaves the previous file or the new one, never a part of it.
enum class Durability { Immediate, Batched };

// Streams the new contents of a file and puts them in place with commit().
// Until commit() succeeds the target is untouched; a writer destroyed without
// a successful commit removes its temporary file.
class AtomicFileWriter {
 public:
  // newFilePermissions: those of the target when it does not exist yet.
  AtomicFileWriter(FileSystem& fs, std::string targetPath, std::uint32_t newFilePermissions = kPrivateFilePermissions,
                   Durability durability = Durability::Immediate);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file. Must succeed before append(). Refused with
  // unableToWrite() when the target exists and is read-only.
  Status open();
  Status append(std::string_view data);
  // sync, close, rename over the target, sync the folder. On failure the
  // temporary file is removed and the target keeps its previous bytes (or
  // stays absent) unless the failure was the final folder sync, after which
  // the new file is in place but may not survive a power loss.
  Status commit();

 private:
  void discard();

  FileSystem& m_fs;
  std::string m_target;
  std::uint32_t m_newFilePermissions;
  Durability m_durability;
  std::string m_temporary;
  std::unique_ptr<WritableFile> m_file;
  bool m_committed = false;
};

// Replaces (or creates) path with data through AtomicFileWriter.
Status replaceFile(FileSystem& fs, const std::string& path, std::string_view data,
                   std::uint32_t newFilePermissions = kPrivateFilePermissions,
                   Durability durability = Durability::Immediate);

}  // namespace velmora::fs
