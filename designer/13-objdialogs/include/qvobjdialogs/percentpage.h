// The "Design" page of the percent displays' property dialogs, without its
// window: the range (0-10 or 0-100), the decimals shown, the "%" sign and
// the signed feedback. The 0-10 range shows no decimals and no sign.
//
// The dialog fills the page from the edited state (LoadPercentPage) and
// reads it back (StorePercentPage); every change the designer makes asks
// the dialog to apply it at once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

namespace qv::objdialogs {

class CPercentPage : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  static constexpr const char* kRange10 = "m_range10";
  static constexpr const char* kRange100 = "m_range100";
  static constexpr const char* kRangeGroup = "m_rangeGroup";
  static constexpr const char* kPrecisionGroup = "m_precisionGroup";
  static constexpr const char* kPrecision[4] = {"m_precision0", "m_precision1", "m_precision2", "m_precision3"};
  static constexpr const char* kAppend = "m_appendPercent";
  static constexpr const char* kSigned = "m_signedFeedback";

  explicit CPercentPage(CObjectPropDialog& dialog) : m_dialog(dialog) {}

  CString GetTitle() const override { return "Design"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kPercent; }
  std::vector<const char*> GetControlNames() const override;

  int GetRange() const { return m_range; }
  void SetRange(int range) { m_range = range; }
  int GetPrecision() const { return m_precision; }
  void SetPrecision(int precision) { m_precision = precision; }
  int GetAppendPercent() const { return m_append; }
  void SetAppendPercent(int on) { m_append = on; }
  int GetSignedFeedback() const { return m_signed; }
  void SetSignedFeedback(int on) { m_signed = on; }

  // The caption of a precision radio for the range held ("9&9" … or
  // "&9" … for 0-10).
  CString PrecisionCaption(int index) const;
  struct Control {
    bool shown = true;
    bool enabled = true;
  };
  const Control& GetControl(const char* name) const;

  // The window exists: "&Signed Feedback" shown where the panel has it.
  void OnInitDialog();
  // Every control enabled, then the 0-10 range's rule.
  void ApplyRange();
  void DisableAll();

  // ---- The designer's choices (each applied at once; a choice already
  // made changes nothing) ----
  void OnRange(int range);
  void OnPrecision(int precision);
  void OnAppendPercent();
  void OnSignedFeedback();

 private:
  void Enable(const char* name, bool enabled) { m_controls[name].enabled = enabled; }
  void Apply();

  CObjectPropDialog& m_dialog;
  int m_range = 0;
  int m_precision = 0;
  int m_append = 0;
  int m_signed = 0;
  std::map<std::string, Control> m_controls;
};

// The page of a kind (percent displays only), and its transfer with the
// state the object shows.
std::unique_ptr<CPercentPage> NewPercentPage(CObjectPropDialog& dialog, int classId);
inline CPercentPage* PercentPageOf(const CObjectPropSheet& sheet) {
  return dynamic_cast<CPercentPage*>(sheet.FindPage(SheetSlot::kPercent));
}
void LoadPercentPage(CPercentPage& page, CDrawObj& object);
void StorePercentPage(const CPercentPage& page, CDrawObj& object);

}  // namespace qv::objdialogs
