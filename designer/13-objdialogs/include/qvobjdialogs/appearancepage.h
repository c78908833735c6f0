// The "Appearance" page of the object property dialogs, without its
// window: the colours of the state the dialog edits (face, frame, text,
// background, indicator), each with its colour kind, and the frame and
// state-style child dialogs.
//
// The page never writes the object: the dialog fills the colour slots and
// the child dialogs from the edited state (LoadAppearancePage), and after
// every confirmed colour the page asks its dialog to apply (ApplyChanges
// with 0), which stores the page into the state (StoreAppearancePage) and
// redraws the object. Which colour kinds the picker may offer follows the
// panel (video and RGB inputs, the compiler-type-12 kind, transparency)
// and the object; a swatch shows the kind's letter instead of its colour.
//
// The base page serves dates, clocks, times and digital gauges; the
// derived pages differ only in their colours' rules (border, button,
// gauge, legend, percent, scripted control, text, video window).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpickers/colourpicker.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

namespace qv::objdialogs {

// The colour buttons, in the order the page paints them.
enum ColourSlot : int { kFaceSlot = 0, kFrameSlot, kTextSlot, kBackgroundSlot, kIndicatorSlot, kColourSlots };

// The program's colour picker as the page asks for it: the colour, kind
// and extra value chosen, or nothing when the designer cancelled.
class IAppearancePageHost {
 public:
  virtual ~IAppearancePageHost() = default;
  virtual std::optional<qv::pickers::ColourChoice> PickColour(int slot, const qv::pickers::ColourChoice& current,
                                                              WORD offered) = 0;
};

class CObjectAppearancePage : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // What a colour button shows on top of itself.
  struct Swatch {
    BOOL drawn = FALSE;  // nothing when false
    CString letter;      // the kind's letter; empty: the colour itself
    COLORREF colour = 0;
  };
  struct Button {
    BOOL enabled = FALSE;
    BOOL shown = TRUE;
  };

  explicit CObjectAppearancePage(CObjectPropDialog& dialog);
  ~CObjectAppearancePage() override;

  CString GetTitle() const override { return "Appearance"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kAppearance; }
  // The five colour buttons, then the state-style and frame controls.
  std::vector<const char*> GetControlNames() const override;
  // The resource names of the colour buttons (by slot).
  static const char* ButtonName(int slot);

  CObjectPropDialog& GetDialog() const { return m_dialog; }
  void SetHost(IAppearancePageHost* host) { m_host = host; }

  // The window exists: the child dialogs show their values.
  void OnInitDialog();
  // After the dialog filled the page.
  virtual void UpdateControls();
  virtual void EnableSupportedControls();
  virtual void DisableAllControls();

  // ---- Colour slots ----
  COLORREF GetColour(int slot) const { return m_colours[static_cast<size_t>(slot)]; }
  WORD GetKind(int slot) const { return m_kinds[static_cast<size_t>(slot)]; }
  void SetColour(int slot, COLORREF colour, WORD kind);
  COLORREF GetFaceColor() const { return GetColour(kFaceSlot); }
  WORD GetFaceColorKind() const { return GetKind(kFaceSlot); }
  int GetOpacity(int slot) const;

  // ---- Buttons ----
  const Button& GetButton(int slot) const { return m_buttons[static_cast<size_t>(slot)]; }
  BOOL IsColourGroupEnabled() const { return m_groupEnabled; }
  // The kinds the picker may offer for the slot's button.
  virtual WORD OfferedKinds(int slot) const;
  // A colour button clicked: the picker, then (on a choice) apply.
  void OnColourButton(int slot);
  // A face colour was chosen (before the dialog applies it).
  virtual void OnFaceColourChosen() {}
  // The frame child dialog's thickness changed: the Frame colour button
  // is on exactly with a thickness.
  virtual void OnFrameThicknessChanged();
  // What the slot's button shows on top of itself.
  Swatch GetSwatch(int slot) const;
  // Paints a swatch into a button's face (top-left corner at 0, 0).
  void PaintSwatch(HDC dc, int slot) const;
  // The letter of a kind for a button (the indicator ignores 0x20).
  static CString LetterOf(WORD kind, BOOL indicator);

  CFrameDlg& GetFrameDlg() { return m_frameDlg; }
  const CFrameDlg& GetFrameDlg() const { return m_frameDlg; }
  CStateStyleDlg& GetStateStyleDlg() { return m_stateStyleDlg; }
  const CStateStyleDlg& GetStateStyleDlg() const { return m_stateStyleDlg; }

 protected:
  Button& ButtonOf(int slot) { return m_buttons[static_cast<size_t>(slot)]; }
  void Repaint() { Show(); }
  // The edited object, the panel's video and RGB inputs and the "X" kind
  // of compiler type 12 (not on display type 15).
  CDrawObj* Object() const;
  BOOL HasVideo() const;
  BOOL HasRgb() const;
  BOOL HasPanelSpecialKind() const;
  BOOL IsZrv() const;
  WORD BaseOfferedKinds(int slot) const;

 private:
  CObjectPropDialog& m_dialog;
  IAppearancePageHost* m_host = nullptr;
  CStateStyleDlg m_stateStyleDlg{*this};
  CFrameDlg m_frameDlg{*this};
  std::array<COLORREF, kColourSlots> m_colours{};
  std::array<WORD, kColourSlots> m_kinds{};
  // Handed to the picker with face, frame, text and indicator.
  std::array<int, 4> m_opacity{255, 255, 255, 255};
  std::array<Button, kColourSlots> m_buttons{};
  BOOL m_groupEnabled = FALSE;
};

class CBorderAppearancePage : public CObjectAppearancePage {
 public:
  using CObjectAppearancePage::CObjectAppearancePage;
  WORD OfferedKinds(int slot) const override;
};

class CButtonAppearancePage : public CObjectAppearancePage {
 public:
  using CObjectAppearancePage::CObjectAppearancePage;
  WORD OfferedKinds(int slot) const override;
  // On a button the Frame colour also goes off for an active state with
  // text style 2 or 3 (not on panel codes 3 and 4).
  void OnFrameThicknessChanged() override;
  void OnFaceColourChosen() override;
};

class CGaugeAppearancePage : public CObjectAppearancePage {
 public:
  using CObjectAppearancePage::CObjectAppearancePage;
  void UpdateControls() override;
};

class CLegendAppearancePage : public CObjectAppearancePage {
 public:
  using CObjectAppearancePage::CObjectAppearancePage;
  void UpdateControls() override;
};

class CPercentAppearancePage : public CObjectAppearancePage {
 public:
  using CObjectAppearancePage::CObjectAppearancePage;
};

class CScriptAppearancePage : public CObjectAppearancePage {
 public:
  using CObjectAppearancePage::CObjectAppearancePage;
  WORD OfferedKinds(int slot) const override;
};

class CTextAppearancePage : public CObjectAppearancePage {
 public:
  using CObjectAppearancePage::CObjectAppearancePage;
  void UpdateControls() override;
};

class CVideoAppearancePage : public CObjectAppearancePage {
 public:
  using CObjectAppearancePage::CObjectAppearancePage;
  void UpdateControls() override;
  WORD OfferedKinds(int slot) const override;
};

// The page of an object kind (null for a kind without one).
std::unique_ptr<CObjectAppearancePage> NewAppearancePage(CObjectPropDialog& dialog, int classId);
// The sheet's appearance page, or null.
inline CObjectAppearancePage* AppearancePageOf(const CObjectPropSheet& sheet) {
  return dynamic_cast<CObjectAppearancePage*>(sheet.FindPage(SheetSlot::kAppearance));
}

// The dialog's transfers between the edited state and the page: the
// colours with their kinds (the background on panel codes 5 and 8 only),
// the frame and the state style.
void LoadAppearancePage(CObjectAppearancePage& page, CDrawObj& object);
void StoreAppearancePage(const CObjectAppearancePage& page, CDrawObj& object);

}  // namespace qv::objdialogs
