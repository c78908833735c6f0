// The "Appearance" page of a line's property dialog, without its window:
// the thickness (1 to 16 pixels) and the colour, each applied to the line
// at once. The panel may fix either.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qvcore/types.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpickers/colourpicker.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

namespace qv::objdialogs {

// The program's colour picker as the page asks for it.
class ILinePageHost {
 public:
  virtual ~ILinePageHost() = default;
  virtual std::optional<qv::pickers::ColourChoice> PickColour(const qv::pickers::ColourChoice& current) = 0;
};

class CLinePage : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  static constexpr const char* kThickness = "m_lineThickness";
  static constexpr const char* kThicknessGroup = "m_lineThicknessGroup";
  static constexpr const char* kColour = "m_lineColour";
  static constexpr const char* kColourGroup = "m_lineColourGroup";
  static constexpr int kMostPixels = 16;

  explicit CLinePage(CObjectPropDialog& dialog) : m_dialog(dialog) {}

  CString GetTitle() const override { return "Appearance"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kLine; }
  std::vector<const char*> GetControlNames() const override { return {kThickness, kColour}; }
  void SetHost(ILinePageHost* host) { m_host = host; }

  int GetThickness() const { return m_thickness; }
  void SetThickness(int pixels) { m_thickness = pixels < 1 ? 1 : (pixels > kMostPixels ? kMostPixels : pixels); }
  COLORREF GetColour() const { return m_colour; }
  WORD GetColourKind() const { return m_kind; }
  void SetColour(COLORREF colour, WORD kind) {
    m_colour = colour;
    m_kind = kind;
  }
  // The thickness list's entries ("1" to "16").
  static std::vector<CString> ThicknessNames();
  // Whether the list and the colour button take input (the panel may fix
  // them), and whether the button shows the colour's swatch.
  bool IsThicknessEnabled() const { return m_thicknessEnabled; }
  bool IsColourEnabled() const { return m_colourEnabled; }
  bool ShowsSwatch() const { return m_colourEnabled && m_kind == 0; }

  void OnInitDialog();
  // A list entry chosen: the thickness is its index + 1; the line's area
  // changes, so every view is drawn again.
  void OnSelchangeThickness(int index);
  // "&Select...": the picker's colour, or nothing when it was cancelled.
  void OnSelectColour();

 private:
  CObjectPropDialog& m_dialog;
  ILinePageHost* m_host = nullptr;
  int m_thickness = 1;
  COLORREF m_colour = 0;
  WORD m_kind = 0;
  bool m_thicknessEnabled = true;
  bool m_colourEnabled = true;
};

std::unique_ptr<CLinePage> NewLinePage(CObjectPropDialog& dialog, int classId);
inline CLinePage* LinePageOf(const CObjectPropSheet& sheet) {
  return dynamic_cast<CLinePage*>(sheet.FindPage(SheetSlot::kLine));
}
// The line's thickness and the colour of the state it shows, and back.
void LoadLinePage(CLinePage& page, CDrawObj& object);
void StoreLinePage(const CLinePage& page, CDrawObj& object);

}  // namespace qv::objdialogs
