// RTF reader and writer throughput on generated diary-like documents:
// formatted prose of 1, 5 and 25 MB, and a document holding a 1 MB picture.
//
//   bench_rtf                        run the benchmarks
//   bench_rtf --make-sample=FILE MB  write the formatted prose of MB megabytes as RTF and exit
//                                    (bench/rtf2text_vs_unrtf.sh uses it)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "platform/base/cp1252.h"
#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_writer.h"

namespace {

using namespace velmora;
using namespace velmora::richtext;

// Word pool for the generated runs. Some entries hold bytes above 0x7F, which cp1252ToCodePoints
// below turns into code points. "{braces}" and "a\\b" put RTF's group and control characters into
// the text itself.
constexpr const char* kWords[] = {"the",      "morning", "was",   "cold",     "and",   "bright",  "we",
                                  "walked",   "along",   "river", "caf\xe9",  "with",  "friends", "talked",
                                  "about",    "old",     "times", "na\xefve", "plans", "garden",  "rain",
                                  "{braces}", "letters", "wrote", "long",     "quiet", "evening", "m\xfcller",
                                  "tea",      "book",    "a\\b",  "summer",   "train", "station"};

// One linear congruential step modulo 2^32, since the unsigned multiply and add wrap. It returns
// the top 24 bits because the low bits of such a step repeat with short periods. From state 12345
// the first value is 342300.
uint32_t nextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Paragraphs of 40..120 words in runs of plain, bold, italic, coloured and
// larger text, with indents, alignment and spacing changing now and then.
std::string makeProse(size_t targetBytes) {
  TWPRTFText doc;
  doc.header().addFont("Times New Roman");
  doc.header().addFont("Courier New");
  uint32_t rng = 12345;
  TParagraph* par = doc.firstParagraph();
  std::string written;
  size_t approx = 0;
  while (approx < targetBytes) {
    // The number of draws varies here. When the first draw is divisible by 8, the alignment is 3
    // and the second draw is skipped; otherwise it is 2 with one chance in four and 0 the rest of
    // the time. Every later value depends on which branch was taken.
    par->alignment = static_cast<uint8_t>(nextRandom(rng) % 8 == 0 ? 3 : nextRandom(rng) % 4 == 0 ? 2 : 0);
    // The left indent is 0, 720 or 1440. The first-line indent adds 0 or 288 to it, and the space
    // after is 0 or 120.
    par->leftIndent = (nextRandom(rng) % 3) * 720;
    par->firstIndent = par->leftIndent + (nextRandom(rng) % 2) * 288;
    par->spaceAfter = (nextRandom(rng) % 2) * 120;
    // Each paragraph gets 40..119 words.
    const int words = 40 + nextRandom(rng) % 80;
    for (int w = 0; w < words;) {
      TAttr a;
      a.size = static_cast<uint8_t>(nextRandom(rng) % 6 == 0 ? 14 : 10);
      a.font = static_cast<uint8_t>(nextRandom(rng) % 3);
      // Kinds 0, 1 and 2 pick bold, italic and underline. Kind 3 keeps the plain style but sets a
      // text colour of 1..14, and 4..9 leave the run plain.
      const uint32_t kind = nextRandom(rng) % 10;
      a.style = kind == 0 ? kStyleBold : kind == 1 ? kStyleItalic : kind == 2 ? kStyleUnderline : 0;
      if (kind == 3) a.setTextColour(static_cast<uint8_t>(1 + nextRandom(rng) % 14));
      std::string run;
      // A run takes 1..8 words but stops at the paragraph's count, so the paragraph ends with
      // exactly `words` words. About one word in twelve is followed by a comma.
      for (int n = 1 + nextRandom(rng) % 8; n > 0 && w < words; --n, ++w) {
        run += kWords[nextRandom(rng) % std::size(kWords)];
        run += nextRandom(rng) % 12 == 0 ? ", " : " ";
      }
      doc.appendText(*par, base::cp1252ToCodePoints(run), &a, 60);
      // approx is an estimate of the RTF size, not a measurement of the writer's output, so the
      // result only comes near targetBytes. With targetBytes 0 the loop never runs and an empty
      // document is written.
      approx += run.size() + 22;  // the run header
    }
    approx += 40;
    // A new paragraph follows every filled one, the last included.
    par = doc.NewParagraph(par, 60);
  }
  rtf::TWPRTFWriter writer;
  rtf::StringSink sink;
  writer.write(sink, doc);
  return sink.bytes;
}

// Each size is generated once per process and kept in the map, whose nodes do not move, so the
// returned reference stays valid. The generation happens before the timed loop of the benchmark
// that first asks for it.
const std::string& prose(int megabytes) {
  static std::map<int, std::string> cache;
  auto it = cache.find(megabytes);
  if (it == cache.end()) it = cache.emplace(megabytes, makeProse(size_t(megabytes) << 20)).first;
  return it->second;
}

// A short entry with a 1 MB metafile (2 MB of hex in the RTF).
const std::string& pictureDocument() {
  static const std::string rtf = [] {
    TWPRTFText doc;
    TPicture pic{TPictureKind::Metafile, std::vector<uint8_t>((1 << 20) + 22), 2000, 1500};
    uint32_t rng = 7;
    // The first 22 of the 2^20 + 22 bytes stay zero and the rest take the low byte of nextRandom,
    // so the hex in the RTF is not one repeated value.
    for (size_t i = 22; i < pic.bytes.size(); ++i) pic.bytes[i] = static_cast<uint8_t>(nextRandom(rng));
    TWPObject& obj = doc.addObject(std::move(pic), 0);
    obj.width = 2880;
    obj.height = 2160;
    TAttr a;
    a.size = 10;
    doc.appendText(*doc.firstParagraph(), U"Photo: ", &a);
    // The object enters the text as one kObjectBySerial character whose attribute carries
    // kStyleObject and the object's serial in number.
    a.style = kStyleObject;
    a.number = static_cast<uint16_t>(obj.serial);
    doc.appendText(*doc.firstParagraph(), TString(1, kObjectBySerial), &a);
    rtf::TWPRTFWriter writer;
    rtf::StringSink sink;
    writer.write(sink, doc);
    return sink.bytes;
  }();
  return rtf;
}

// A fresh document and reader are made in every iteration, so each parse starts from an empty
// document. Throughput counts the input RTF bytes.
void readBench(benchmark::State& state, const std::string& rtf) {
  for (auto _ : state) {
    TWPRTFText doc;
    rtf::TWPRtfReader reader;
    if (reader.read(rtf, &doc, doc.firstParagraph()) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(doc.firstParagraph());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rtf.size()));
}

// The document is read once outside the timed loop, so only writing is measured. Throughput counts
// the bytes of the last output.
void writeBench(benchmark::State& state, const std::string& rtf) {
  TWPRTFText doc;
  rtf::TWPRtfReader reader;
  reader.read(rtf, &doc, doc.firstParagraph());
  size_t bytes = 0;
  for (auto _ : state) {
    rtf::TWPRTFWriter writer;
    rtf::StringSink sink;
    // Reserving the input size plus 4096 keeps most string growth out of the timing, on the
    // expectation that the output is close to the input in size.
    sink.bytes.reserve(rtf.size() + 4096);
    writer.write(sink, doc);
    bytes = sink.bytes.size();
    benchmark::DoNotOptimize(sink.bytes.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_ReadProse(benchmark::State& state) { readBench(state, prose(int(state.range(0)))); }
void BM_WriteProse(benchmark::State& state) { writeBench(state, prose(int(state.range(0)))); }
void BM_ReadPicture(benchmark::State& state) { readBench(state, pictureDocument()); }
void BM_WritePicture(benchmark::State& state) { writeBench(state, pictureDocument()); }

BENCHMARK(BM_ReadProse)->Arg(1)->Arg(5)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProse)->Arg(1)->Arg(5)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // For --make-sample=FILE MB, FILE starts after the 14 characters of the prefix. A non-numeric MB
  // makes atoi return 0 and so writes an empty document's RTF.
  if (argc == 3 && std::strncmp(argv[1], "--make-sample=", 14) == 0) {
    const std::string& rtf = prose(std::atoi(argv[2]));
    std::ofstream(argv[1] + 14, std::ios::binary).write(rtf.data(), std::streamsize(rtf.size()));
    std::printf("%zu bytes\n", rtf.size());
    return 0;
  }
  // Otherwise this is the normal benchmark run; Initialize removes the benchmark library's own
  // flags from argv.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
