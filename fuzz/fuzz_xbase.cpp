// One input holds a table and its memo file: the first two bytes (little
// endian) give the table's length, the table follows, the rest is the memo
// file. Every record is read the way a conversion reads it, every field of
// every record is touched, so any read outside the bytes shows up under ASan;
// then the same files go through the conversion itself, in memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fs/memory_file_system.h"
#include "platform/xbase/xbase_table.h"
#include "store/core/old_format_conversion.h"

namespace {

using namespace velmora;

std::size_t readEveryField(const xbase::XbaseTable& table) {
  // The lookups a conversion makes.
  std::size_t touched = (table.table().findField("DATE") != nullptr) + (table.table().findField("entry") != nullptr);
  for (std::size_t i = 0; i < table.table().recordCount(); ++i) {
    const xbase::DbfRecord record = table.table().record(i);
    touched += record.isDeleted();
    for (const xbase::FieldDescriptor& field : table.table().fields()) {
      if (field.type == 'M') {
        base::Result<std::string_view> memo = table.memoText(record, field);
        // Its first and last bytes, so a view reaching outside the memo file shows up.
        if (memo && !memo->empty()) touched += memo->size() + std::uint8_t(memo->front()) + std::uint8_t(memo->back());
      } else {
        touched += record.characterText(field).size();
      }
    }
  }
  return touched;
}

// Reads each entry's first and last byte and keeps nothing.
class DroppingSink : public store::EntrySink {
 public:
  bool enciphers() const override { return false; }
  base::Status writeEntry(const std::string& dateKey, std::string_view bytes) override {
    if (!bytes.empty()) m_touched += dateKey.size() + std::uint8_t(bytes.front()) + std::uint8_t(bytes.back());
    return base::Status::ok();
  }
  std::size_t m_touched = 0;
};

std::size_t convert(const std::string& dbf, const std::string& fpt) {
  fs::MemoryFileSystem files;
  files.putFile("/diary/VELMORA.DBF", dbf);
  files.putFile("/diary/VELMORA.FPT", fpt);
  store::ConversionCallbacks callbacks;
  callbacks.confirm = [](std::string_view) { return true; };
  callbacks.showProgress = [](std::string_view, std::string_view) {};
  callbacks.closeProgress = [] {};
  callbacks.formatDate = [](store::Date) { return std::string(); };
  callbacks.today = store::fixedToday(std::chrono::year{2026} / 12 / 12);
  DroppingSink sink;
  const store::ConversionResult result = store::PerformConversion(files, "/diary/", sink, callbacks);
  return sink.m_touched + store::skippedRecordsMessage(result).size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t dbfSize = std::size_t(data[0]) | std::size_t(data[1]) << 8;
  data += 2;
  size -= 2;
  if (dbfSize > size) dbfSize = size;
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::string dbf(bytes, dbfSize);
  const std::string fpt(bytes + dbfSize, size - dbfSize);

  std::size_t touched = 0;
  if (base::Result<xbase::XbaseTable> table = xbase::XbaseTable::open(dbf, fpt)) touched = readEveryField(*table);
  touched += convert(dbf, fpt);
  return touched == std::size_t(-1);  // keeps the reads from being optimised away
}
