// Writes the diary of the search benchmark: one entry of formatted RTF (as
// the editor writes it) for every day of ten years, enciphered with a
// password, and the same entries as plain RTF in a second folder for grep.
//
//   make_search_diary DIARY_FOLDER PLAIN_FOLDER [DAYS]   (default 3650 days)
//
// DIARY_FOLDER gets VM.INI (password "bench") and Entries/; PLAIN_FOLDER gets
// the plain RTF files under the same names. No entry holds the word "zebra".
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/search_diary_entry.h"
#include "platform/fs/real_file_system.h"
#include "store/core/entry_cipher.h"
#include "store/core/entry_files.h"
#include "store/core/password_scramble.h"

namespace {

using namespace velmora;

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_search_diary DIARY_FOLDER PLAIN_FOLDER [DAYS]\n");
    return 2;
  }
  const std::string diary = argv[1], entries = diary + "/Entries/", plain = std::string(argv[2]) + "/Entries/";
  const int days = argc > 3 ? std::atoi(argv[3]) : 3650;
  fs::RealFileSystem fs;
  const char* password = "bench";
  if (!fs.createFolders(plain).isOk() || !fs.createFolders(entries).isOk() ||
      !store::writeStoredPassword(fs, diary, password).isOk()) {
    std::fprintf(stderr, "make_search_diary: cannot create the folders\n");
    return 1;
  }
  store::Date day{std::chrono::year{2010}, std::chrono::January, std::chrono::day{1}};
  size_t bytes = 0;
  for (int i = 0; i < days; ++i, day = store::nextDay(day)) {
    const std::string rtf = bench::makeEntry(static_cast<uint32_t>(i));
    const std::string name = store::DateKey(day) + store::kEntryExtension;
    bytes += rtf.size();
    if (!writeFile(entries + name, store::encipherBytes(rtf, password)) || !writeFile(plain + name, rtf)) {
      std::fprintf(stderr, "make_search_diary: cannot write the entry for %s\n", store::DateKey(day).c_str());
      return 1;
    }
  }
  std::printf("%d entries, %zu bytes of RTF\n", days, bytes);
  return 0;
}
