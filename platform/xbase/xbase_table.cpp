#include "platform/xbase/xbase_table.h"

#include <fstream>
#include <system_error>

namespace velmora::xbase {

using base::ErrorCode;
using base::Result;
using base::Status;

namespace {
constexpr std::uintmax_t kMaxTableFileBytes = 256u << 20;
}

Result<XbaseTable> XbaseTable::open(std::vector<std::uint8_t> dbf,
                                    std::optional<std::vector<std::uint8_t>> fpt) {
  Result<DbfTable> table = DbfTable::parse(std::move(dbf));
  if (!table) return table.status();
  std::optional<FptMemoFile> memo;
  if (fpt) {
    Result<FptMemoFile> parsed = FptMemoFile::parse(std::move(*fpt));
    if (!parsed) return parsed.status();
    memo = std::move(*parsed);
  }
  return XbaseTable(std::move(*table), std::move(memo));
}

Result<std::string> XbaseTable::memoText(const DbfRecord& record, const FieldDescriptor& field) const {
  Result<std::uint32_t> block = record.memoBlock(field);
  if (!block) return block.status();
  if (*block == 0) return std::string();
  if (!m_memo) return Status(ErrorCode::InvalidInput, "The table has memos but no memo file.");
  Result<Memo> memo = m_memo->read(*block);
  if (!memo) return memo.status();
  return std::move(memo->data);
}

Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return Status(ErrorCode::NotFound, "The file " + path.string() + " does not exist.");
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return Status(ErrorCode::IoError, "Cannot read " + path.string() + ": " + ec.message());
  if (size > maxBytes) return Status(ErrorCode::Refused, "The file " + path.string() + " is too large.");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
    return Status(ErrorCode::IoError, "Cannot read " + path.string() + ".");
  }
  return bytes;
}

Result<XbaseTable> loadXbaseTable(const std::filesystem::path& dbfPath) {
  Result<std::vector<std::uint8_t>> dbf = readFileBytes(dbfPath, kMaxTableFileBytes);
  if (!dbf) return dbf.status();
  std::optional<std::vector<std::uint8_t>> fpt;
  for (const char* extension : {".FPT", ".fpt"}) {
    Result<std::vector<std::uint8_t>> memo =
        readFileBytes(std::filesystem::path(dbfPath).replace_extension(extension), kMaxTableFileBytes);
    if (memo) {
      fpt = std::move(*memo);
      break;
    }
    if (memo.status().code() != ErrorCode::NotFound) return memo.status();
  }
  return XbaseTable::open(std::move(*dbf), std::move(fpt));
}

}  // namespace velmora::xbase
