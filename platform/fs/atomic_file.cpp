#include "platform/fs/atomic_file.h"

namespace velmora::fs {

std::string temporaryPathFor(const std::string& path) {
  std::string name(".");
  name.append(fileNameOf(path)).append(".tmp");
  return joinPath(parentFolder(path), name);
}

AtomicFileWriter::AtomicFileWriter(FileSystem& fs, std::string targetPath)
    : m_fs(fs), m_target(std::move(targetPath)), m_temporary(temporaryPathFor(m_target)) {}

AtomicFileWriter::~AtomicFileWriter() {
  if (!m_committed) discard();
}

Status AtomicFileWriter::open() {
  auto file = m_fs.createFile(m_temporary);
  if (!file) return file.status();
  m_file = std::move(*file);
  return Status::ok();
}

Status AtomicFileWriter::append(std::string_view data) {
  if (!m_file) return Status(ErrorCode::IoError, m_target + ": not open for writing");
  Status status = m_file->append(data);
  if (!status) discard();
  return status;
}

Status AtomicFileWriter::commit() {
  if (!m_file) return Status(ErrorCode::IoError, m_target + ": not open for writing");
  Status status = m_file->sync();
  if (status) status = m_file->close();
  if (status) {
    m_file.reset();
    status = m_fs.rename(m_temporary, m_target);
  }
  if (!status) {
    discard();
    return status;
  }
  m_committed = true;
  return m_fs.syncFolder(parentFolder(m_target));
}

void AtomicFileWriter::discard() {
  m_file.reset();
  // The temporary file may not exist (creating it failed); that is fine.
  if (m_fs.exists(m_temporary)) m_fs.removeFile(m_temporary);
}

Status replaceFile(FileSystem& fs, const std::string& path, std::string_view data) {
  AtomicFileWriter writer(fs, path);
  Status status = writer.open();
  if (status) status = writer.append(data);
  if (status) status = writer.commit();
  return status;
}

}  // namespace velmora::fs
