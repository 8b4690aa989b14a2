/*
 * Setters for the three colours, each of which also switches that colour's use flag on, and for
 * the underline colour's use flag. Each one calls the change handler with reformat false, and only
 * when the value or the flag actually changed. Turning the underline colour's use on or off is
 * reported only while underline is tsTRUE.
 */
#include "richtext/core/character_attr.h"

namespace velmora::richtext {

void TCharacterAttr::setUnderlineColor(TRgb c) {
  const bool changed = !(m_underlineColor == c) || !m_useUnderlineColor;
  m_underlineColor = c;
  m_useUnderlineColor = true;
  if (changed && m_onChange) m_onChange(false);
}

void TCharacterAttr::setTextColor(TRgb c) {
  const bool changed = !(m_textColor == c) || !m_useTextColor;
  m_textColor = c;
  m_useTextColor = true;
  if (changed && m_onChange) m_onChange(false);
}

void TCharacterAttr::setBackgroundColor(TRgb c) {
  const bool changed = !(m_backgroundColor == c) || !m_useBackgroundColor;
  m_backgroundColor = c;
  m_useBackgroundColor = true;
  if (changed && m_onChange) m_onChange(false);
}

void TCharacterAttr::setUseUnderlineColor(bool v) {
  if (m_useUnderlineColor == v) return;
  m_useUnderlineColor = v;
  // The underline colour only shows while underlining is forced on.
  if (m_underline == TThreeState::tsTRUE && m_onChange) m_onChange(false);
}

}  // namespace velmora::richtext
