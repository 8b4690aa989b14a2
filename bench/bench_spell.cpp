// Spelling: words checked per second and milliseconds per suggestion, side by
// side with hunspell (hunspell-en-us) and aspell (aspell-en) on the same words,
// and the top-1 / top-5 accuracy of each on 1000 misspellings from codespell's
// list. hunspell and aspell are loaded at run time when installed, so this
// benchmark builds without them; our dictionary is velmora.dct beside it (or
// $VELMORA_DICT).
//
//   bench_spell [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/program_dir.h"
#include "spell/core/ruvez_spell.h"

namespace {

// Both texts are filled up to kTextWords words, and kMisspellings is how many pairs are picked
// from the codespell list.
constexpr size_t kTextWords = 1'000'000;
constexpr size_t kMisspellings = 1000;
constexpr const char* kCodespellList = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt";

// A spelling checker as the benchmark sees it: ASCII words in, suggestions out.
class Checker {
 public:
  // The shared interface lets every benchmark and the accuracy report run the same code against
  // any of the three checkers.
  virtual ~Checker() = default;
  virtual bool check(const std::string& word) = 0;
  virtual std::vector<std::string> suggest(const std::string& word) = 0;
};

class VelmoraChecker : public Checker {
 public:
  // ok() reports whether the main dictionary opened, and checker() hands this object out only
  // then.
  explicit VelmoraChecker(const std::string& path) { m_ok = m_spell.OpenMainDictionary(path); }
  bool ok() const { return m_ok; }
  bool check(const std::string& word) override { return m_spell.IsCorrect(word); }
  std::vector<std::string> suggest(const std::string& word) override { return m_spell.Suggest(word); }

 private:
  velmora::spell::TRuvezSpell m_spell;
  bool m_ok = false;
};

// hunspell's C interface, loaded from libhunspell.
class HunspellChecker : public Checker {
 public:
  // Each symbol is looked up in the loaded library. The speller is created only when every symbol
  // was found and the en_US dictionary file exists, so a null m_handle, and therefore ok() false,
  // covers every failure on the way.
  HunspellChecker() {
    m_lib = dlopen("libhunspell-1.7.so.0", RTLD_NOW);
    if (!m_lib) return;
    auto create = reinterpret_cast<void* (*)(const char*, const char*)>(dlsym(m_lib, "Hunspell_create"));
    m_spell = reinterpret_cast<int (*)(void*, const char*)>(dlsym(m_lib, "Hunspell_spell"));
    m_suggest = reinterpret_cast<int (*)(void*, char***, const char*)>(dlsym(m_lib, "Hunspell_suggest"));
    m_free = reinterpret_cast<void (*)(void*, char***, int)>(dlsym(m_lib, "Hunspell_free_list"));
    if (create && m_spell && m_suggest && m_free && std::filesystem::exists("/usr/share/hunspell/en_US.dic")) {
      m_handle = create("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
    }
  }
  bool ok() const { return m_handle != nullptr; }
  // This is reached only through checker(), which returns the object just when ok() holds, so the
  // function pointers are set by then.
  bool check(const std::string& word) override { return m_spell(m_handle, word.c_str()) != 0; }
  std::vector<std::string> suggest(const std::string& word) override {
    char** list = nullptr;
    const int n = m_suggest(m_handle, &list, word.c_str());
    // A negative count is treated as none. The strings are copied into the vector before the list
    // goes back to hunspell together with its count.
    std::vector<std::string> out(list, list + std::max(n, 0));
    m_free(m_handle, &list, n);
    return out;
  }

 private:
  void* m_lib = nullptr;
  void* m_handle = nullptr;
  int (*m_spell)(void*, const char*) = nullptr;
  int (*m_suggest)(void*, char***, const char*) = nullptr;
  void (*m_free)(void*, char***, int) = nullptr;
};

// aspell's C interface, loaded from libaspell; en_US in its normal suggestion mode.
class AspellChecker : public Checker {
 public:
  AspellChecker() {
    m_lib = dlopen("libaspell.so.15", RTLD_NOW);
    if (!m_lib) return;
    auto newConfig = reinterpret_cast<void* (*)()>(sym("new_aspell_config"));
    auto replace = reinterpret_cast<int (*)(void*, const char*, const char*)>(sym("aspell_config_replace"));
    auto newSpeller = reinterpret_cast<void* (*)(void*)>(sym("new_aspell_speller"));
    auto errorNumber = reinterpret_cast<unsigned (*)(const void*)>(sym("aspell_error_number"));
    auto toSpeller = reinterpret_cast<void* (*)(void*)>(sym("to_aspell_speller"));
    m_check = reinterpret_cast<int (*)(void*, const char*, int)>(sym("aspell_speller_check"));
    m_suggest = reinterpret_cast<const void* (*)(void*, const char*, int)>(sym("aspell_speller_suggest"));
    m_elements = reinterpret_cast<void* (*)(const void*)>(sym("aspell_word_list_elements"));
    m_next = reinterpret_cast<const char* (*)(void*)>(sym("aspell_string_enumeration_next"));
    m_deleteEnum = reinterpret_cast<void (*)(void*)>(sym("delete_aspell_string_enumeration"));
    if (!newConfig || !replace || !newSpeller || !errorNumber || !toSpeller || !m_check || !m_suggest || !m_elements ||
        !m_next || !m_deleteEnum) {
      return;
    }
    // The speller is configured for en_US, normal suggestion mode and UTF-8 words.
    // new_aspell_speller returns a result that may hold an error, and only an error number of 0
    // turns it into a speller.
    void* config = newConfig();
    replace(config, "lang", "en_US");
    replace(config, "sug-mode", "normal");
    replace(config, "encoding", "utf-8");
    void* possible = newSpeller(config);
    if (errorNumber(possible) == 0) m_speller = toSpeller(possible);
  }
  bool ok() const { return m_speller != nullptr; }
  bool check(const std::string& word) override {
    // Only a result of 1 counts as correct; any other value is reported as a misspelling.
    return m_check(m_speller, word.c_str(), static_cast<int>(word.size())) == 1;
  }
  std::vector<std::string> suggest(const std::string& word) override {
    std::vector<std::string> out;
    const void* list = m_suggest(m_speller, word.c_str(), static_cast<int>(word.size()));
    // Each string is copied while the enumeration is walked, and afterwards only the enumeration
    // is deleted.
    void* it = m_elements(list);
    while (const char* s = m_next(it)) out.emplace_back(s);
    m_deleteEnum(it);
    return out;
  }

 private:
  void* sym(const char* name) { return dlsym(m_lib, name); }
  void* m_lib = nullptr;
  void* m_speller = nullptr;
  int (*m_check)(void*, const char*, int) = nullptr;
  const void* (*m_suggest)(void*, const char*, int) = nullptr;
  void* (*m_elements)(const void*) = nullptr;
  const char* (*m_next)(void*) = nullptr;
  void (*m_deleteEnum)(void*) = nullptr;
};

struct Misspelling {
  std::string typo, correction;
};

// Loaded once by data() and shared by every benchmark and by the accuracy report.
struct Data {
  std::vector<std::string> proseText;   // real text, repeated to a million words
  std::vector<std::string> randomText;  // a million words drawn evenly from the word list
  std::vector<Misspelling> misspellings;
};

// True for a non-empty word made only of letters and apostrophes. The unsigned char cast keeps
// bytes above 0x7F from reaching isalpha as negative values, and in the default C locale those
// bytes are not letters.
bool isAsciiWord(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(),
                                   [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\''; });
}

std::vector<std::string> tokens(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  // The appended space flushes the last word. An apostrophe joins a word only after a letter, and
  // trailing ones are stripped, so "it's 'quoted' text" gives it's, quoted and text.
  for (char c : text + ' ') {
    if (std::isalpha(static_cast<unsigned char>(c)) || (c == '\'' && !word.empty())) {
      word += c;
    } else if (!word.empty()) {
      while (!word.empty() && word.back() == '\'') word.pop_back();
      if (!word.empty()) out.push_back(word);
      word.clear();
    }
  }
  return out;
}

std::vector<std::string> proseText() {
  std::vector<std::string> base;
  // directory_iterator throws when the folder is missing. The files are read in the directory's
  // own order, which is not sorted.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses")) {
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    for (auto& w : tokens(ss.str())) base.push_back(std::move(w));
  }
  std::vector<std::string> text;
  while (!base.empty() && text.size() < kTextWords) text.push_back(base[text.size() % base.size()]);
  return text;
}

std::vector<std::string> randomText() {
  std::vector<std::string> list;
  std::ifstream in("/usr/share/dict/american-english");
  for (std::string line; std::getline(in, line);) {
    if (isAsciiWord(line)) list.push_back(line);
  }
  std::vector<std::string> text;
  // A fixed seed makes the drawn words the same on every run.
  std::mt19937 rng(1);
  while (!list.empty() && text.size() < kTextWords) text.push_back(list[rng() % list.size()]);
  return text;
}

// Lines "typo->correction" with one correction that our dictionary holds and a
// typo it does not, taken evenly across the alphabetical list.
std::vector<Misspelling> misspellings(VelmoraChecker& ours) {
  std::vector<Misspelling> all;
  std::ifstream in(kCodespellList);
  for (std::string line; std::getline(in, line);) {
    const auto arrow = line.find("->");
    if (arrow == std::string::npos) continue;
    Misspelling m{line.substr(0, arrow), line.substr(arrow + 2)};
    // Corrections containing a comma list several choices and are skipped, as are pairs holding
    // anything other than ASCII letters and apostrophes.
    if (m.correction.find(',') != std::string::npos || !isAsciiWord(m.typo) || !isAsciiWord(m.correction)) continue;
    // Only pairs whose correction our dictionary accepts and whose typo it rejects are kept, so
    // the list depends on the dictionary in use.
    if (ours.check(m.correction) && !ours.check(m.typo)) all.push_back(m);
  }
  std::vector<Misspelling> picked;
  // The index i * size / kMisspellings spreads the picks over the whole list. With 25000 pairs it
  // takes 0, 25, 50 and so on; with 500 pairs each one is taken twice.
  for (size_t i = 0; i < kMisspellings && !all.empty(); ++i) picked.push_back(all[i * all.size() / kMisspellings]);
  return picked;
}

std::string dictionaryPath() {
  // VELMORA_DICT, when set, wins over the file beside the program.
  if (const char* env = std::getenv("VELMORA_DICT")) return env;
  return velmora::base::programDir() + "velmora.dct";
}

Data& data() {
  // Built on the first call. It opens its own VelmoraChecker, separate from the one in checker(),
  // to filter the misspellings.
  static Data d = [] {
    Data out;
    VelmoraChecker ours(dictionaryPath());
    out.proseText = proseText();
    out.randomText = randomText();
    out.misspellings = misspellings(ours);
    return out;
  }();
  return d;
}

// The three checkers are built on the first call and then kept. 0 is ours, 1 is hunspell and any
// other value is aspell; null means that checker could not be loaded.
Checker* checker(int which) {
  static VelmoraChecker ours(dictionaryPath());
  static HunspellChecker hunspell;
  static AspellChecker aspell;
  switch (which) {
    case 0: return ours.ok() ? &ours : nullptr;
    case 1: return hunspell.ok() ? &hunspell : nullptr;
    default: return aspell.ok() ? &aspell : nullptr;
  }
}

void BM_Check(benchmark::State& state, int which, bool prose) {
  Checker* c = checker(static_cast<int>(which));
  if (!c) return state.SkipWithError("checker not installed");
  const auto& text = prose ? data().proseText : data().randomText;
  size_t correct = 0;
  // correct sums over all iterations, so dividing it by iterations times text size gives the share
  // of words judged correct.
  for (auto _ : state) {
    for (const auto& w : text) correct += c->check(w);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["correct_share"] =
      static_cast<double>(correct) / static_cast<double>(state.iterations() * text.size());
}

// Each iteration asks for suggestions for every typo. The counter value list.size() is multiplied
// by the iterations, divided by the time and then inverted. For example, 1000 typos, 3 iterations
// and 6 s give 500 per second, shown as 2 ms per suggestion.
void BM_Suggest(benchmark::State& state, int which) {
  Checker* c = checker(which);
  if (!c) return state.SkipWithError("checker not installed");
  const auto& list = data().misspellings;
  for (auto _ : state) {
    for (const auto& m : list) benchmark::DoNotOptimize(c->suggest(m.typo));
  }
  // CPU seconds per suggestion, shown with its unit (us, ms).
  state.counters["per_suggest"] = benchmark::Counter(
      static_cast<double>(list.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void printAccuracy() {
  const auto& list = data().misspellings;
  std::printf("Suggestion accuracy on %zu codespell misspellings (case-insensitive):\n", list.size());
  const char* names[] = {"velmora", "hunspell", "aspell"};
  for (int which = 0; which < 3; ++which) {
    Checker* c = checker(which);
    if (!c) {
      std::printf("  %-9s not installed\n", names[which]);
      continue;
    }
    size_t top1 = 0, top5 = 0;
    for (const auto& m : list) {
      const auto s = c->suggest(m.typo);
      // end stops at five suggestions, or earlier when the list is shorter.
      const auto end = s.begin() + static_cast<long>(std::min<size_t>(5, s.size()));
      const auto hit =
          std::find_if(s.begin(), end, [&](const std::string& x) { return lower(x) == lower(m.correction); });
      // Top-1 needs the first suggestion to match, and top-5 any of the first five, both ignoring
      // ASCII case. For example, 830 top-1 hits out of 1000 print as 83.0 %.
      top1 += !s.empty() && lower(s.front()) == lower(m.correction);
      top5 += hit != end;
    }
    std::printf("  %-9s top-1 %5.1f %%   top-5 %5.1f %%\n", names[which], 100.0 * top1 / list.size(),
                100.0 * top5 / list.size());
  }
  std::fflush(stdout);
}

}  // namespace

// BENCHMARK_CAPTURE passes the checker number and the choice of prose or random words.
BENCHMARK_CAPTURE(BM_Check, velmora_prose, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, hunspell_prose, 1, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, aspell_prose, 2, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, velmora_random, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, hunspell_random, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, aspell_random, 2, false)->Unit(benchmark::kMillisecond);
// The suggestion benchmarks run a fixed number of iterations instead of the library's automatic
// count.
BENCHMARK_CAPTURE(BM_Suggest, velmora, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Suggest, hunspell, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Suggest, aspell, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Any arguments left after Initialize has removed its own are an error.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Calling data() here loads the texts and misspellings before any timing, and the accuracy
  // report then runs before the benchmarks.
  std::printf("Dictionary: %s; text of %zu words (prose) and %zu (random list words); %zu misspellings\n",
              dictionaryPath().c_str(), data().proseText.size(), data().randomText.size(), data().misspellings.size());
  printAccuracy();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
