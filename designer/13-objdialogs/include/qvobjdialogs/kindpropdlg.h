// The property dialog of an object kind, with the categories whose
// sub-dialogs exist so far: "Object Name", "Description", "Position and
// Size", "Template Data", "Editor Data" and "Anchor" (where the panel
// offers them), the join of push buttons ("Digital Press Join"), legends
// ("Digital Feedback Join"), sliders ("Analog
// Touch/Feedback Join"), gauges, digital gauges and percent displays
// ("Analog Feedback Join"), "Style and Shape" of push buttons, legends,
// borders, digital gauges, percent displays, clocks and dates (these two
// not on panel code 8), "Page Flip" of push buttons, "Key Click" and "Simulation Mode" of push buttons, "Key
// Click", "Spring Return" and "Slew Rate" of sliders, and "Sound" of sound
// objects. Each kind lists the categories its own dialog lists, in that
// dialog's order and under the same conditions; the kinds' own pages and
// their further categories (other joins, navigation)
// come with those dialogs.
//
// On panel code 1 a kind follows its single-state dialog's rules, on every
// other panel code its multi-mode dialog's rules (the multi-mode dialogs
// list "Anchor" and "Editor Data" for push buttons, and give sliders key
// click and slew rate).
#pragma once

#include <functional>
#include <memory>

#include "qvobjdialogs/monopropdlg.h"

namespace qv::objdialogs {

class CObjectAppearancePage;
class CObjectGraphicPage;

class CObjectKindPropDialog : public CObjectMonoPropDialog {
 public:
  // The dialog of the object's kind under the caption; `panelCode` is the
  // code the caller passes (the panel's, or 1 or 3 for object defaults).
  static std::unique_ptr<CObjectKindPropDialog> Create(CDrawObj& object, const CString& caption, int panelCode);

  // The template selector of a kind: 2 for push buttons and legends (state
  // buttons shown), 5 for sound objects (no states), else 1.
  static int TemplateSelectorOf(int classId);
  const char* GetDialogClassName() const override { return "CObjectKindPropDialog"; }

  void OnInitDialog() override;
  void LoadFromObject() override;
  void StoreToObject() override;
  void RefreshSubDialogs() override;
  // A toggle button on a panel with its own logic shows its second join.
  void UpdateSecondJoin() override;

 private:
  CObjectKindPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  bool IsMultiMode() const { return GetPanelCode() != 1; }
  CObjectAppearancePage* AppearancePage();
  void ForEachGraphicPage(const std::function<void(CObjectGraphicPage&)>& act);

  int m_classId;
  BOOL m_keyClickListed = FALSE;
};

}  // namespace qv::objdialogs
