#pragma once
// An xBase table together with its FoxPro-style memo file: what the old diary
// format is read through.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/dbf_table.h"
#include "platform/xbase/fpt_memo_file.h"

namespace velmora::xbase {

class XbaseTable {
 public:
  // Parses the table and, when given, its memo file. A table with memo fields
  // but no memo file is accepted; reading one of its memos is then an error.
  static base::Result<XbaseTable> open(std::vector<std::uint8_t> dbf,
                                       std::optional<std::vector<std::uint8_t>> fpt);

  const DbfTable& table() const { return m_table; }
  // The stored bytes of a memo field of `record`, unchanged; empty when the
  // record has no memo (block 0). InvalidInput when the pointer or the block
  // is malformed or there is no memo file.
  base::Result<std::string> memoText(const DbfRecord& record, const FieldDescriptor& field) const;

 private:
  XbaseTable(DbfTable table, std::optional<FptMemoFile> memo)
      : m_table(std::move(table)), m_memo(std::move(memo)) {}
  DbfTable m_table;
  std::optional<FptMemoFile> m_memo;
};

// Reads the table at `dbfPath` and its memo file beside it (the same name with
// ".FPT", or ".fpt"). NotFound when the table is missing; a missing memo file
// is left to `XbaseTable::open`. Files above 256 MiB are refused rather than
// read, as no diary comes near that size.
base::Result<XbaseTable> loadXbaseTable(const std::filesystem::path& dbfPath);

// The whole content of a file; NotFound when it does not exist, IoError when
// it cannot be read, Refused beyond `maxBytes`.
base::Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path,
                                                      std::uintmax_t maxBytes);

}  // namespace velmora::xbase
