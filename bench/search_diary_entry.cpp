/*
 * Builds one diary entry of formatted RTF from a seed. A linear congruential generator picks 3..6
 * paragraphs with their alignment, indent and spacing, then runs of 1..8 words with size, font,
 * style and colour. The RTF writer then turns the document into a string. Only the seed feeds the
 * generator, so a given seed yields the same entry.
 */
#include "bench/search_diary_entry.h"

#include <iterator>

#include "platform/base/cp1252.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::bench {
namespace {

using namespace velmora::richtext;

constexpr const char* kWords[] = {"the",     "morning", "was",   "cold",     "and",     "bright",    "we",
                                  "walked",  "along",   "river", "caf\xe9",  "with",    "friends",   "talked",
                                  "about",   "old",     "times", "na\xefve", "plans",   "garden",    "rain",
                                  "letters", "wrote",   "long",  "quiet",    "evening", "m\xfcller", "tea",
                                  "book",    "summer",  "train", "station",  "market",  "bread"};

uint32_t nextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

}  // namespace

std::string makeEntry(uint32_t seed) {
  TWPRTFText doc;
  doc.header().addFont("Times New Roman");
  doc.header().addFont("Courier New");
  // Multiplying the seed spreads neighbouring seeds apart, and with the +1 seed 0 starts at state
  // 1.
  uint32_t rng = seed * 2654435761u + 1;
  TParagraph* par = doc.firstParagraph();
  const int paragraphs = 3 + static_cast<int>(nextRandom(rng) % 4);
  for (int p = 0; p < paragraphs; ++p) {
    par->alignment = static_cast<uint8_t>(nextRandom(rng) % 6 == 0 ? 3 : 0);
    par->leftIndent = static_cast<int32_t>(nextRandom(rng) % 3) * 720;
    par->spaceAfter = static_cast<int32_t>(nextRandom(rng) % 2) * 120;
    // Each paragraph gets 35..74 words, and each run is cut off at that count.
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
      doc.appendText(*par, base::cp1252ToCodePoints(run), &a, 60);
    }
    // A new paragraph is opened only between paragraphs, so the entry ends on a filled one.
    if (p + 1 < paragraphs) par = doc.NewParagraph(par, 60);
  }
  rtf::TWPRTFWriter writer;
  rtf::StringSink sink;
  writer.write(sink, doc);
  return sink.bytes;
}

}  // namespace velmora::bench
