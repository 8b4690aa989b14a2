/*
 * Holds the display settings for one kind of special text, identified by its style bit, and
 * reports each real change to an optional handler. Bold, italic, superscript, subscript and hidden
 * report with reformat true, so metrics are redone. Underline, strike-out and the colour settings
 * report false, so a repaint is enough. A setter given the current value reports nothing.
 * Three-state properties start at tsIgnore, and no colour is in use until set.
 */
#pragma once
// TCharacterAttr: how one kind of special text (insertion points, automatic
// text, hyperlinks, protected text) is shown on top of its own attributes.

#include <cstdint>
#include <functional>

#include "richtext/core/text_header.h"

namespace velmora::richtext {

// tsIgnore is every property's starting value; setUseUnderlineColor treats only tsTRUE as
// underlining forced on.
enum class TThreeState : uint8_t { tsIgnore, tsTRUE, tsFALSE };

class TCharacterAttr {
 public:
  // Told after a change: true when metrics change (reformat), false when a
  // repaint is enough.
  using ChangeHandler = std::function<void(bool reformat)>;

  // styleBit defaults to 0 and is only stored and returned here.
  explicit TCharacterAttr(uint32_t styleBit = 0) : m_styleBit(styleBit) {}

  uint32_t styleBit() const { return m_styleBit; }
  void setOnChange(ChangeHandler h) { m_onChange = std::move(h); }

  TThreeState bold() const { return m_bold; }
  TThreeState italic() const { return m_italic; }
  TThreeState underline() const { return m_underline; }
  TThreeState strikeOut() const { return m_strikeOut; }
  TThreeState superScript() const { return m_superScript; }
  TThreeState subScript() const { return m_subScript; }
  bool hidden() const { return m_hidden; }
  TRgb underlineColor() const { return m_underlineColor; }
  TRgb textColor() const { return m_textColor; }
  TRgb backgroundColor() const { return m_backgroundColor; }
  bool useUnderlineColor() const { return m_useUnderlineColor; }
  bool useTextColor() const { return m_useTextColor; }
  bool useBackgroundColor() const { return m_useBackgroundColor; }

  void setBold(TThreeState v) { set(m_bold, v, true); }
  void setItalic(TThreeState v) { set(m_italic, v, true); }
  void setUnderline(TThreeState v) { set(m_underline, v, false); }
  void setStrikeOut(TThreeState v) { set(m_strikeOut, v, false); }
  void setSuperScript(TThreeState v) { set(m_superScript, v, true); }
  void setSubScript(TThreeState v) { set(m_subScript, v, true); }
  void setHidden(bool v) { set(m_hidden, v, true); }
  // Setting a colour also switches its use on.
  void setUnderlineColor(TRgb c);
  void setTextColor(TRgb c);
  void setBackgroundColor(TRgb c);
  void setUseUnderlineColor(bool v);
  void setUseTextColor(bool v) { set(m_useTextColor, v, false); }
  void setUseBackgroundColor(bool v) { set(m_useBackgroundColor, v, false); }

 private:
  template <typename T>
  void set(T& field, T value, bool reformat) {
    if (field == value) return;
    field = value;
    if (m_onChange) m_onChange(reformat);
  }

  uint32_t m_styleBit;
  ChangeHandler m_onChange;
  TThreeState m_bold = TThreeState::tsIgnore, m_italic = TThreeState::tsIgnore;
  TThreeState m_underline = TThreeState::tsIgnore, m_strikeOut = TThreeState::tsIgnore;
  TThreeState m_superScript = TThreeState::tsIgnore, m_subScript = TThreeState::tsIgnore;
  bool m_hidden = false;
  TRgb m_underlineColor, m_textColor, m_backgroundColor;
  bool m_useUnderlineColor = false, m_useTextColor = false, m_useBackgroundColor = false;
};

}  // namespace velmora::richtext
