/*
 * Keeps the observer list and delivers its notices. A state change reaches only the observers
 * still attached when their turn comes. The gone notice empties the list before calling anyone, so
 * each observer hears it once.
 */
#include "richtext/widgets/editor_binding.h"

#include <algorithm>

namespace velmora::richtext {

EditorBinding::~EditorBinding() { notifyEditorGone(); }

void EditorBinding::notifyEditorGone() {
  // Observers may detach while being told, so work on a copy.
  const auto observers = m_observers;
  m_observers.clear();
  for (Observer* o : observers) o->editorGone();
}

void EditorBinding::attach(Observer* observer) {
  if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) m_observers.push_back(observer);
}

void EditorBinding::detach(Observer* observer) { std::erase(m_observers, observer); }

void EditorBinding::notifyStateChanged() {
  const auto observers = m_observers;
  for (Observer* o : observers) {
    if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end()) o->editorStateChanged();
  }
}

}  // namespace velmora::richtext
