/*
 * Replaces a file through a temporary sibling. open() picks the permissions and creates the
 * temporary file, append() streams data into it, and commit() flushes, closes and renames it over
 * the target. Any failure, or destruction before a successful commit, goes through discard().
 * targetOfTemporaryName reverses the naming for both the random form and the fixed form.
 */
#include "platform/fs/atomic_file.h"

#include <algorithm>
#include <random>

namespace velmora::fs {
namespace {

constexpr char kTemporarySuffix[] = ".tmp";
// Twelve letters drawn from 62 give 62^12 possible names.
constexpr std::size_t kRandomLength = 12;
constexpr std::string_view kRandomLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string randomLetters() {
  // random_device draws from the kernel's generator, so names cannot be guessed.
  static std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kRandomLetters.size() - 1);
  std::string letters;
  for (std::size_t i = 0; i < kRandomLength; ++i) letters += kRandomLetters[pick(source)];
  return letters;
}

// Only a part that randomLetters could have made counts, so a target's own extension is never
// stripped.
bool isRandomPart(std::string_view part) {
  return part.size() == kRandomLength &&
         std::all_of(part.begin(), part.end(), [](char c) { return kRandomLetters.find(c) != std::string_view::npos; });
}

}  // namespace

std::string temporaryPathFor(const std::string& path) {
  const std::string name = "." + fileNameOf(path) + "." + randomLetters() + kTemporarySuffix;
  return joinPath(parentFolder(path), name);
}

std::optional<std::string> targetOfTemporaryName(std::string_view name) {
  const std::string_view suffix = kTemporarySuffix;
  // The name needs at least one character between the leading dot and ".tmp".
  if (name.size() <= 1 + suffix.size() || name.front() != '.' || !name.ends_with(suffix)) return std::nullopt;
  std::string_view target = name.substr(1, name.size() - 1 - suffix.size());
  const auto dot = target.rfind('.');
  // ".20030303.VME.<random>.tmp" loses its random part here. In ".20030303.VME.tmp" the part after
  // the last dot is "VME", which is not twelve letters, so it stays.
  if (dot != std::string_view::npos && isRandomPart(target.substr(dot + 1))) target = target.substr(0, dot);
  // For example, "..ABCDEFGHIJKL.tmp" leaves nothing once its random part is removed.
  if (target.empty()) return std::nullopt;
  return std::string(target);
}

Status unableToWrite(const std::string& path) { return Status::refused("Unable to write to " + path); }

AtomicFileWriter::AtomicFileWriter(FileSystem& fs, std::string targetPath, std::uint32_t newFilePermissions,
                                   Durability durability)
    : m_fs(fs), m_target(std::move(targetPath)), m_newFilePermissions(newFilePermissions), m_durability(durability) {}

// A writer that was never opened has an empty temporary name, so discard() only drops the file
// handle.
AtomicFileWriter::~AtomicFileWriter() {
  if (!m_committed) discard();
}

Status AtomicFileWriter::open() {
  std::uint32_t permissions = m_newFilePermissions;
  if (auto existing = m_fs.permissions(m_target)) {
    // The owner's write bit is the file's read-only mark; without it the user
    // asked for the file to stay as it is.
    if ((*existing & 0200) == 0) return unableToWrite(m_target);
    permissions = *existing;
  } else if (existing.status().code() != ErrorCode::NotFound) {
    return existing.status();
  }
  m_temporary = temporaryPathFor(m_target);
  auto file = m_fs.createFile(m_temporary, permissions);
  if (!file) {
    m_temporary.clear();  // the name may belong to something else: never remove it
    return file.status();
  }
  m_file = std::move(*file);
  return Status::ok();
}

Status AtomicFileWriter::append(std::string_view data) {
  if (!m_file) return Status::ioError(m_target + ": not open for writing");
  Status status = m_file->append(data);
  // After a failed append m_file is gone, so later calls to append() and commit() return the
  // not-open error.
  if (!status.isOk()) discard();
  return status;
}

Status AtomicFileWriter::commit() {
  if (!m_file) return Status::ioError(m_target + ": not open for writing");
  const bool flushNow = m_durability == Durability::Immediate;
  // Syncing before the rename puts the data on disk before the target's name points at it.
  Status status = flushNow ? m_file->sync() : Status::ok();
  if (status.isOk()) status = m_file->close();
  if (status.isOk()) {
    m_file.reset();
    status = m_fs.rename(m_temporary, m_target);
  }
  if (!status.isOk()) {
    discard();
    return status;
  }
  // This is set before the folder sync, so the destructor skips discard() even when that sync
  // fails.
  m_committed = true;
  return flushNow ? m_fs.syncFolder(parentFolder(m_target)) : Status::ok();
}

void AtomicFileWriter::discard() {
  m_file.reset();
  if (m_temporary.empty()) return;
  // The temporary file may be gone already (a failed rename); that is fine. One
  // that cannot be removed is only litter: the target was not touched.
  if (m_fs.exists(m_temporary)) m_fs.removeFile(m_temporary).ignoreError();
}

Status replaceFile(FileSystem& fs, const std::string& path, std::string_view data, std::uint32_t newFilePermissions,
                   Durability durability) {
  AtomicFileWriter writer(fs, path, newFilePermissions, durability);
  Status status = writer.open();
  if (status.isOk()) status = writer.append(data);
  // Each step runs only after the previous one succeeded. A failing append or commit has already
  // discarded the temporary file.
  if (status.isOk()) status = writer.commit();
  return status;
}

}  // namespace velmora::fs
