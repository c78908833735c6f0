// "Animation List Analog Join": a panel of the graphic pages of animations,
// buttons, legends and images, where the panel type offers animation lists
// chosen by join. It holds the analog join through which the control
// system picks the frame of the state's animation list (".ao"); the
// dialog loads it from the object (an animation keeps it itself, the
// states of the other kinds as their image's extra value) and stores it
// back.
#pragma once

#include <memory>
#include <vector>

#include "qvobjdialogs/graphicpage.h"

class CDrawObj;

namespace qv::objdialogs {

class CJoinPicker;
class IJoinComboBox;
class IJoinPickerOwner;

class CAOListAnalogJoin : public CGraphicPanel {
 public:
  static constexpr int kProperty = 1634;
  static constexpr const char* kJoinBox = "m_listJoin";

  explicit CAOListAnalogJoin(CObjectGraphicPage& page);
  ~CAOListAnalogJoin() override;
  CObjectGraphicPage& GetPage() const { return m_page; }
  std::vector<const char*> GetControlNames() const override { return {kJoinBox}; }
  int GetJoin() const { return m_nJoin; }
  void SetJoin(int join) { m_nJoin = join; }
  // The picker bound to the window's join box.
  void OnInitDialog(IJoinPickerOwner* owner, IJoinComboBox* box);
  // The join shown again (the page's refresh).
  void Refresh() override;
  // Typing in the box: the join the picker reads (a refused one puts the
  // previous back), applied at once.
  void OnEditChange();
  // The box's drop-down part: the join map.
  void OnDropDown();

 private:
  CObjectGraphicPage& m_page;
  std::unique_ptr<CDrawObj> m_placeholder;
  std::unique_ptr<CJoinPicker> m_picker;
  int m_nJoin = 0;
};

}  // namespace qv::objdialogs
