#pragma once
// Spelling checked as the user types: the editor underlines the words that
// neither of the diary's dictionaries knows (the words and the engine of the
// spell check dialog, so both stop on the same words), and a right click on
// one offers up to 7 suggestions, "Add to Dictionary" and "Ignore All".

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "spell/core/ruvez_spell.h"

class QMenu;

namespace velmora::richtext {
class TWPRichText;
}

namespace velmora::spellui {

class TSpellAsYouType : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMenuSuggestions = 7;

  // Opens the dictionaries of the program folder (ends in '/'); starts switched off.
  TSpellAsYouType(const QString& programDir, richtext::TWPRichText& editor);
  ~TSpellAsYouType() override;

  void setEnabled(bool on);
  bool isEnabled() const { return m_enabled; }
  // The user dictionary changed elsewhere (the spell check dialog added to it).
  void dictionariesChanged();
  // Correct for the dictionaries, or ignored for the rest of this run. A
  // word with characters outside the dictionaries' alphabet is never marked:
  // they cannot know it.
  bool isCorrect(const QString& word);
  // The menu for a marked word at start..start+length of the editor's text;
  // its actions act at once when triggered.
  std::unique_ptr<QMenu> menuFor(const QString& word, int start, int length);

 private:
  void forgetVerdicts();

  richtext::TWPRichText& m_editor;
  spell::TRuvezSpell m_engine;
  int16_t m_userDictionary = -1;
  bool m_enabled = false;
  std::unordered_map<std::string, bool> m_verdicts;  // typing meets the same words again and again
  std::unordered_set<std::string> m_ignored;         // upper-cased, as the dictionaries compare
};

}  // namespace velmora::spellui
