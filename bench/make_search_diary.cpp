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

#include "platform/fs/real_file_system.h"
#include "richtext/rtf/rtf_writer.h"
#include "store/core/entry_cipher.h"
#include "store/core/entry_files.h"
#include "store/core/password_scramble.h"

namespace {

using namespace velmora;
using namespace velmora::richtext;

constexpr const char* kWords[] = {
    "the", "morning", "was", "cold", "and", "bright", "we", "walked", "along", "river", "caf\xe9", "with",
    "friends", "talked", "about", "old", "times", "na\xefve", "plans", "garden", "rain", "letters", "wrote",
    "long", "quiet", "evening", "m\xfcller", "tea", "book", "summer", "train", "station", "market", "bread"};

uint32_t nextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// About 3.6 KB of RTF: paragraphs of plain, bold, italic, underlined,
// coloured and larger runs, with changing indents and alignment.
std::string makeEntry(uint32_t seed) {
  TWPRTFText doc;
  doc.header().addFont("Times New Roman");
  doc.header().addFont("Courier New");
  uint32_t rng = seed * 2654435761u + 1;
  TParagraph* par = doc.firstParagraph();
  const int paragraphs = 3 + static_cast<int>(nextRandom(rng) % 4);
  for (int p = 0; p < paragraphs; ++p) {
    par->alignment = static_cast<uint8_t>(nextRandom(rng) % 6 == 0 ? 3 : 0);
    par->leftIndent = static_cast<int32_t>(nextRandom(rng) % 3) * 720;
    par->spaceAfter = static_cast<int32_t>(nextRandom(rng) % 2) * 120;
    const int words = 35 + static_cast<int>(nextRandom(rng) % 40);
    for (int w = 0; w < words;) {
      TAttr a;
      a.size = static_cast<uint8_t>(nextRandom(rng) % 6 == 0 ? 14 : 10);
      a.font = static_cast<uint8_t>(nextRandom(rng) % 3);
      const uint32_t kind = nextRandom(rng) % 10;
      a.style = kind == 0 ? kStyleBold : kind == 1 ? kStyleItalic : kind == 2 ? kStyleUnderline : 0;
      if (kind == 3) a.setTextColour(static_cast<uint8_t>(1 + nextRandom(rng) % 14));
      std::string run;
      for (int n = 1 + static_cast<int>(nextRandom(rng) % 8); n > 0 && w < words; --n, ++w) {
        run += kWords[nextRandom(rng) % std::size(kWords)];
        run += nextRandom(rng) % 12 == 0 ? ", " : " ";
      }
      doc.appendText(*par, run.data(), run.size(), &a, 60);
    }
    if (p + 1 < paragraphs) par = doc.NewParagraph(par, 60);
  }
  rtf::TWPRTFWriter writer;
  rtf::StringSink sink;
  writer.write(sink, doc);
  return sink.bytes;
}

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
    const std::string rtf = makeEntry(static_cast<uint32_t>(i));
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
