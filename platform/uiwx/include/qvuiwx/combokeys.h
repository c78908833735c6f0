// What the toolkit's combo boxes lack: while a box's list is dropped down
// the list holds the keyboard and every character typed is lost, where a
// designer expects it to go into the box's text.
#pragma once

#include <wx/combobox.h>

#include <functional>

namespace qvuiwx {

// While it lives, a character typed while the box's list is down (no Ctrl
// or Alt held) closes the list and is handed to `typed`; the list's own
// keys (arrows, Enter, Escape) keep their work. Where the toolkit cannot
// be asked the list keeps the keys (`IsServing` answers false).
class CDroppedListTyping {
 public:
  CDroppedListTyping(wxComboBox& box, std::function<void(wxUniChar)> typed);
  ~CDroppedListTyping();
  CDroppedListTyping(const CDroppedListTyping&) = delete;
  CDroppedListTyping& operator=(const CDroppedListTyping&) = delete;
  bool IsServing() const { return m_snooper != 0; }
  // Takes a key the toolkit reports while `grab` holds the keyboard;
  // true when it was a character for the box.
  bool TakeKey(void* grab, void* event);

 private:
  wxComboBox& m_box;
  std::function<void(wxUniChar)> m_typed;
  unsigned m_snooper = 0;
};

}  // namespace qvuiwx
