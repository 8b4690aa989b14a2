// The editor widget's cost of one keystroke in the middle of a 200-page
// document: the edit with its undo record, the reformat of the touched
// paragraph, and a repaint of the visible window (offscreen, into an image).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "richtext/widgets/wp_rich_text.h"
#include "spell/ui/spell_as_you_type.h"

using namespace velmora::richtext;

namespace {

// Spelling checked as you type, on the diary's main dictionary (built beside
// the programs) in a folder of its own, so the user dictionary it creates
// goes nowhere else.
struct Spelling {
  QTemporaryDir folder;
  std::unique_ptr<velmora::spellui::TSpellAsYouType> checker;
  Spelling(TWPRichText& editor, bool on) {
    if (!on) return;
    QFile::copy(VELMORA_MAIN_DICTIONARY, folder.path() + "/velmora.dct");
    checker = std::make_unique<velmora::spellui::TSpellAsYouType>(folder.path() + "/", editor);
    checker->setEnabled(true);
  }
};

void keystrokes(benchmark::State& state, bool repaint, bool spelling = false) {
  TWPRichText editor;
  editor.resize(800, 600);
  editor.show();
  Spelling checker(editor, spelling);
  std::string paragraph;
  while (paragraph.size() < 500) paragraph += "lorem ipsum dolor sit amet consectetur adipiscing elit ";
  std::string text;
  while (text.size() < 200 * 3500) text += paragraph + "\r";
  editor.InputString(QString::fromStdString(text));
  const int paragraphs = editor.Document().paragraphCount();
  editor.setCPParagraph(paragraphs / 2, 100);
  QApplication::processEvents();
  int typed = 0;
  for (auto _ : state) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&editor, &key);
    if (repaint) QApplication::processEvents();  // paints what the keystroke left to repaint
    if (++typed == 300) {                        // keep the paragraph from growing without end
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
void BM_EditorKeystrokeIn200PagesSpelling(benchmark::State& state) { keystrokes(state, true, true); }

// Opening an entry of about 1 MB of RTF and showing its first window, with
// spelling checked as you type (argument 1) or not (0).
void BM_EditorOpen1MBEntry(benchmark::State& state) {
  std::string rtf;
  {
    TWPRichText writer;
    std::string text;
    while (text.size() < 900000)
      text += "The quick brown fox jumps over the lazy dog and writes a diary entry. Teh end.\r";
    writer.InputString(QString::fromStdString(text));
    rtf = writer.saveToString();
  }
  TWPRichText editor;
  editor.resize(800, 600);
  editor.show();
  Spelling checker(editor, state.range(0) != 0);
  editor.loadFromString(rtf);  // fonts and caches warmed before timing
  QApplication::processEvents();
  for (auto _ : state) {
    editor.Clear();
    editor.loadFromString(rtf);
    editor.SetCPPosition(0);
    editor.Refresh();
    QApplication::processEvents();  // paints the first window, judging its words
  }
  state.SetLabel(std::to_string(rtf.size() / 1024) + " KB of RTF");
}

// For comparison: painting the whole visible window once.
void BM_EditorFullRepaint(benchmark::State& state) {
  TWPRichText editor;
  editor.resize(800, 600);
  std::string text;
  while (text.size() < 20000) text += "lorem ipsum dolor sit amet consectetur adipiscing elit ";
  editor.InputString(QString::fromStdString(text));
  QImage image(editor.viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) editor.viewport()->render(&image);
}
BENCHMARK(BM_EditorKeystrokeIn200Pages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKeystrokeWithoutRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKeystrokeIn200PagesSpelling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorOpen1MBEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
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
