/*
 * Connects the spelling engine to a rich-text editor. Once enabled, the editor asks isCorrect
 * about each word and calls menuFor on a marked word. Verdicts are cached by cp1252 spelling.
 * Adding a word, ignoring one or a dictionary change clears the cache and makes the editor recheck
 * every word. Ignored words are held only in this object, in upper case.
 */
#include "spell/ui/spell_as_you_type.h"

#include <QMenu>

#include "platform/base/cp1252.h"
#include "richtext/widgets/wp_rich_text.h"
#include "spell/core/diary_dictionaries.h"
#include "spell/core/spell_tables.h"

namespace velmora::spellui {

namespace {
constexpr size_t kMaxVerdicts = 50000;
}

// The returned id is later tested for being above zero to decide whether "Add to Dictionary" is
// offered.
TSpellAsYouType::TSpellAsYouType(const QString& programDir, richtext::TWPRichText& editor) : m_editor(editor) {
  m_userDictionary = spell::openDiaryDictionaries(m_engine, programDir.toStdString());
}

TSpellAsYouType::~TSpellAsYouType() {
  // The hooks capture this, so the editor must drop them before the object goes.
  if (m_enabled) {
    m_editor.setWordJudge({});
    m_editor.OnMarkedWordMenu = nullptr;
  }
  m_engine.CloseDictionaries();
}

void TSpellAsYouType::setEnabled(bool on) {
  m_enabled = on;
  if (!on) {
    m_editor.setWordJudge({});
    m_editor.OnMarkedWordMenu = nullptr;
    return;
  }
  m_editor.setWordJudge([this](const QString& word) { return isCorrect(word); });
  m_editor.OnMarkedWordMenu = [this](richtext::TWPRichText*, const QString& word, int start, int length,
                                     const QPoint& at) { menuFor(word, start, length)->exec(at); };
}

void TSpellAsYouType::forgetVerdicts() {
  m_verdicts.clear();
  if (m_enabled) m_editor.recheckAllWords();
}

void TSpellAsYouType::dictionariesChanged() { forgetVerdicts(); }

bool TSpellAsYouType::isCorrect(const QString& text) {
  const std::optional<std::string> spelling = spell::dictionarySpelling(richtext::toCodePoints(text));
  // A word the dictionaries cannot spell is never marked, which is why menuFor offers nothing for
  // it.
  if (!spelling) return true;
  const std::string& word = *spelling;
  const auto known = m_verdicts.find(word);
  if (known != m_verdicts.end()) return known->second;
  // The ignore set holds upper-case forms, so any case variant of an ignored word passes.
  const bool correct = m_ignored.count(spell::upperCased(word)) || m_engine.IsCorrect(word);
  // At the limit the whole cache is dropped, not one entry; later words are simply judged again.
  if (m_verdicts.size() >= kMaxVerdicts) m_verdicts.clear();  // a long session keeps no endless list
  m_verdicts.emplace(word, correct);
  return correct;
}

std::unique_ptr<QMenu> TSpellAsYouType::menuFor(const QString& text, int start, int length) {
  auto menu = std::make_unique<QMenu>();
  const std::optional<std::string> spelling = spell::dictionarySpelling(richtext::toCodePoints(text));
  if (!spelling) return menu;  // never marked: nothing to offer
  const std::string& word = *spelling;
  const std::vector<std::string>& suggestions = m_engine.Suggest(word);
  const bool canReplace = !m_editor.ReadOnly();
  for (size_t i = 0; i < suggestions.size() && i < kMenuSuggestions; ++i) {
    const QString replacement = QString::fromStdString(base::cp1252ToUtf8(suggestions[i]));
    QAction* action = menu->addAction(replacement);
    action->setEnabled(canReplace);
    connect(action, &QAction::triggered, this, [this, replacement, start, length] {
      // The start and length captured when the menu was built select the word again before the
      // replacement goes in.
      m_editor.setMarkedRange(start, length);
      m_editor.insertAtCursor(replacement);
    });
  }
  if (!menu->isEmpty()) menu->addSeparator();
  QAction* add = menu->addAction("Add to Dictionary");
  add->setEnabled(m_userDictionary > 0);
  connect(add, &QAction::triggered, this, [this, word] {
    m_engine.AddWord(word, m_userDictionary);
    // Without clearing and rechecking, the cached false verdict would keep the added word marked.
    forgetVerdicts();
  });
  connect(menu->addAction("Ignore All"), &QAction::triggered, this, [this, word] {
    m_ignored.insert(spell::upperCased(word));
    forgetVerdicts();
  });
  return menu;
}

}  // namespace velmora::spellui
