/*
 * Connects the two parsers. `loadXbaseTable` reads the table and looks for its memo file beside
 * it, with every read capped at kMaxTableFileBytes. `open` parses both files. `memoText` resolves
 * a memo field by asking the record for its block number and then the memo file for that block.
 */
#include "platform/xbase/xbase_table.h"

namespace velmora::xbase {

using base::ErrorCode;
using base::Result;
using base::Status;

namespace {

Result<std::string> readLimited(fs::FileSystem& files, const std::string& path) {
  return files.readFile(path, kMaxTableFileBytes);
}

// "VELMORA.DBF" -> "VELMORA" + extension.
std::string withExtension(const std::string& path, const char* extension) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // Only a dot after the last slash counts as an extension, so "dir.v2/VELMORA" becomes
  // "dir.v2/VELMORA.FPT".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + extension;
}

}  // namespace

Result<XbaseTable> XbaseTable::open(std::string dbf, std::optional<std::string> fpt) {
  Result<DbfTable> table = DbfTable::parse(std::move(dbf));
  // A bad table fails before the memo file is parsed.
  if (!table) return table.status();
  std::optional<FptMemoFile> memo;
  if (fpt) {
    Result<FptMemoFile> parsed = FptMemoFile::parse(std::move(*fpt));
    if (!parsed) return parsed.status();
    memo = std::move(*parsed);
  }
  return XbaseTable(std::move(*table), std::move(memo));
}

Result<std::string_view> XbaseTable::memoText(const DbfRecord& record, const FieldDescriptor& field) const {
  Result<std::uint32_t> block = record.memoBlock(field);
  if (!block) return block.status();
  // Block 0 is answered before the memo file is consulted, so records without memos read fine in a
  // table opened without one.
  if (*block == 0) return std::string_view();
  if (!m_memo) return Status::invalidInput("The table has memos but no memo file.");
  Result<Memo> memo = m_memo->read(*block);
  if (!memo) return memo.status();
  return memo->data;
}

Result<XbaseTable> loadXbaseTable(fs::FileSystem& files, const std::string& dbfPath) {
  Result<std::string> dbf = readLimited(files, dbfPath);
  if (!dbf) return dbf.status();
  std::optional<std::string> fpt;
  // The upper-case name is tried first, and only NotFound moves on to the next name. Any other
  // failure, such as a file too large or not a regular file, ends the load. If both names are
  // missing, `fpt` stays empty and `open` accepts the table.
  for (const char* extension : {".FPT", ".fpt"}) {
    Result<std::string> memo = readLimited(files, withExtension(dbfPath, extension));
    if (memo) {
      fpt = std::move(*memo);
      break;
    }
    if (memo.status().code() != ErrorCode::NotFound) return memo.status();
  }
  return XbaseTable::open(std::move(*dbf), std::move(fpt));
}

}  // namespace velmora::xbase
