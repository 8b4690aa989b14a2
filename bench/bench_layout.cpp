// Layout figures: full layout of large documents (should grow linearly with
// size) and the work of one keystroke in a long document (one paragraph).
#include <benchmark/benchmark.h>

#include <memory>

#include "richtext/core/edit_ops.h"
#include "richtext/core/layout.h"
#include "richtext/core/wprtf_text.h"

using namespace velmora::richtext;

namespace {

// Paragraphs of about 500 characters of words until `bytes` are reached.
std::unique_ptr<TWPRTFText> makeDocument(size_t bytes) {
  auto doc = std::make_unique<TWPRTFText>();
  const TString words = U"lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor ";
  TString paragraph;
  while (paragraph.size() < 500) paragraph += words;
  TParagraph* p = doc->firstParagraph();
  for (size_t done = 0; done < bytes; done += paragraph.size() + 2) {
    if (done > 0) p = doc->NewParagraph(p, 40);
    doc->appendText(*p, paragraph, nullptr, 200);
  }
  return doc;
}

void BM_FullLayout(benchmark::State& state) {
  auto doc = makeDocument(static_cast<size_t>(state.range(0)) << 20);
  FixedWidthMeasurer measurer(7, 16, 12);
  TextLayout layout(doc->header(), measurer);
  layout.setLayoutWidth(600);
  for (auto _ : state) {
    benchmark::DoNotOptimize(layout.formatDocument(doc->firstParagraph(), true));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (state.range(0) << 20));
  state.SetLabel(std::to_string(state.range(0)) + " MB");
}
BENCHMARK(BM_FullLayout)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// 200 pages of about 3500 characters: one character typed in the middle and
// the document formatted again (only that paragraph is marked).
void BM_KeystrokeIn200Pages(benchmark::State& state) {
  auto doc = makeDocument(200 * 3500);
  FixedWidthMeasurer measurer(7, 16, 12);
  TextLayout layout(doc->header(), measurer);
  layout.setLayoutWidth(600);
  layout.formatDocument(doc->firstParagraph(), true);
  TParagraph* middle = doc->paragraphAt(doc->paragraphCount() / 2);
  TextPos pos{middle, 100};
  for (auto _ : state) {
    pos = insertText(*doc, pos, U"x", doc->inputAttr());
    benchmark::DoNotOptimize(layout.formatDocument(doc->firstParagraph()));
    if (pos.offset > 400) {  // keep the paragraph from growing without end
      doc->deleteText(*middle, 100, pos.offset - 100);
      pos.offset = 100;
    }
  }
  state.SetLabel(std::to_string(doc->paragraphCount()) + " paragraphs");
}
BENCHMARK(BM_KeystrokeIn200Pages)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
