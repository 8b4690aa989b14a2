// One input holds a table and its memo file: the first two bytes (little
// endian) give the table's length, the table follows, the rest is the memo
// file. Every record is read the way a conversion reads it, every field of
// every record is touched, so any read outside the bytes shows up under ASan.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/xbase/xbase_table.h"

using velmora::xbase::DbfRecord;
using velmora::xbase::FieldDescriptor;
using velmora::xbase::XbaseTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t dbfSize = std::size_t(data[0]) | std::size_t(data[1]) << 8;
  data += 2;
  size -= 2;
  if (dbfSize > size) dbfSize = size;
  const char* bytes = reinterpret_cast<const char*>(data);
  std::string dbf(bytes, dbfSize);
  std::string fpt(bytes + dbfSize, size - dbfSize);

  velmora::base::Result<XbaseTable> table = XbaseTable::open(std::move(dbf), std::move(fpt));
  if (!table) return 0;
  // The lookups a conversion makes.
  std::size_t touched = (table->table().findField("DATE") != nullptr) + (table->table().findField("entry") != nullptr);
  for (std::size_t i = 0; i < table->table().recordCount(); ++i) {
    const DbfRecord record = table->table().record(i);
    touched += record.isDeleted();
    for (const FieldDescriptor& field : table->table().fields()) {
      if (field.type == 'M') {
        velmora::base::Result<std::string_view> memo = table->memoText(record, field);
        // Its first and last bytes, so a view reaching outside the memo file shows up.
        if (memo && !memo->empty()) touched += memo->size() + std::uint8_t(memo->front()) + std::uint8_t(memo->back());
      } else {
        touched += record.characterText(field).size();
      }
    }
  }
  return touched == std::size_t(-1);  // keeps the reads from being optimised away
}
