#pragma once
// An xBase table together with its FoxPro-style memo file: what the old diary
// format is read through.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"
#include "platform/xbase/dbf_table.h"
#include "platform/xbase/fpt_memo_file.h"

namespace velmora::xbase {

class XbaseTable {
 public:
  // Parses the table and, when given, its memo file. A table with memo fields
  // but no memo file is accepted; reading one of its memos is then an error.
  static base::Result<XbaseTable> open(std::string dbf, std::optional<std::string> fpt);

  const DbfTable& table() const { return m_table; }
  // The stored bytes of a memo field of `record`, unchanged, as a view into the
  // memo file that stays valid while this table lives; empty when the record
  // has no memo (block 0). InvalidInput when the pointer or the block is
  // malformed or there is no memo file.
  base::Result<std::string_view> memoText(const DbfRecord& record, const FieldDescriptor& field) const;

 private:
  XbaseTable(DbfTable table, std::optional<FptMemoFile> memo) : m_table(std::move(table)), m_memo(std::move(memo)) {}
  DbfTable m_table;
  std::optional<FptMemoFile> m_memo;
};

// Files above this size are refused unread: no diary comes near it.
inline constexpr std::uint64_t kMaxTableFileBytes = 256u << 20;

// Reads the table at `dbfPath` and its memo file beside it (the same name with
// ".FPT", or ".fpt"). NotFound when the table is missing; InvalidInput,
// unread, when a file is larger than kMaxTableFileBytes or is no regular file
// (a pipe, a device, a folder); a missing memo file is left to
// `XbaseTable::open`. The files are only read.
base::Result<XbaseTable> loadXbaseTable(fs::FileSystem& files, const std::string& dbfPath);

}  // namespace velmora::xbase
