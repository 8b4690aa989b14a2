#pragma once
// The one way the program replaces a file it keeps (entries, VM.INI, user
// dictionaries, exports): the new bytes go to a temporary file in the same
// folder, are flushed to the disk, and the temporary file is renamed over the
// target, after which the folder is flushed too. A crash or a full disk at any
// moment leaves either the previous file or the new one, never a mix.

#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/file_system.h"

namespace velmora::fs {

// The temporary file used while replacing path: a hidden name in the same
// folder, so the rename stays inside one file system and no listing of
// "*.VME" or similar patterns ever sees it.
std::string temporaryPathFor(const std::string& path);

// Streams the new contents of a file and puts them in place with commit().
// Until commit() succeeds the target is untouched; a writer destroyed without
// a successful commit removes its temporary file.
class AtomicFileWriter {
 public:
  AtomicFileWriter(FileSystem& fs, std::string targetPath);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file. Must succeed before append().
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
  std::string m_temporary;
  std::unique_ptr<WritableFile> m_file;
  bool m_committed = false;
};

// Replaces (or creates) path with data through AtomicFileWriter.
Status replaceFile(FileSystem& fs, const std::string& path, std::string_view data);

}  // namespace velmora::fs
