// The editor widget's cost of one keystroke in the middle of a 200-page
// document: the edit with its undo record, the reformat of the touched
// paragraph, and a repaint of the visible window (offscreen, into an image).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include "richtext/widgets/wp_rich_text.h"

using namespace velmora::richtext;

namespace {

void keystrokes(benchmark::State& state, bool repaint) {
  TWPRichText editor;
  editor.resize(800, 600);
  editor.show();
  std::string paragraph;
  while (paragraph.size() < 500) paragraph += "lorem ipsum dolor sit amet consectetur adipiscing elit ";
  std::string text;
  while (text.size() < 200 * 3500) text += paragraph + "\r";
  editor.InputString(text);
  const int paragraphs = editor.Document().paragraphCount();
  editor.SetCPParagraph(paragraphs / 2, 100);
  QApplication::processEvents();
  int typed = 0;
  for (auto _ : state) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&editor, &key);
    if (repaint) QApplication::processEvents();  // paints what the keystroke left to repaint
    if (++typed == 300) {  // keep the paragraph from growing without end
      state.PauseTiming();
      editor.SetSelection(editor.CPPosition() - typed, typed);
      editor.DeleteSelection();
      typed = 0;
      state.ResumeTiming();
    }
  }
  state.SetLabel(std::to_string(paragraphs) + " paragraphs");
}
void BM_EditorKeystrokeIn200Pages(benchmark::State& state) { keystrokes(state, true); }
void BM_EditorKeystrokeWithoutRepaint(benchmark::State& state) { keystrokes(state, false); }

// For comparison: painting the whole visible window once.
void BM_EditorFullRepaint(benchmark::State& state) {
  TWPRichText editor;
  editor.resize(800, 600);
  std::string text;
  while (text.size() < 20000) text += "lorem ipsum dolor sit amet consectetur adipiscing elit ";
  editor.InputString(text);
  QImage image(editor.viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) editor.viewport()->render(&image);
}
BENCHMARK(BM_EditorKeystrokeIn200Pages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKeystrokeWithoutRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
