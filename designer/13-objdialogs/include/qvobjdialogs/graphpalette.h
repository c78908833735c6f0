// The "2-Color Palette" panel of a graphic page, without its window: for
// a two-colour picture, the colour its drawing takes (fore) and the colour
// of its ground (back), each picked in the program's colour picker, which
// may answer a video, RGB or transparent key instead of a plain colour.
// A picture newly chosen (in the file dialog or from the resources) hands
// its own two colours over; a manual choice then keeps them on reloads.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"
#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CGraphPalette : public CGraphicPanel {
 public:
  static constexpr int kTemplate = 147;
  static constexpr const char* kForeName = "m_fore";
  static constexpr const char* kBackName = "m_back";

  explicit CGraphPalette(CObjectGraphicPage& page) : m_page(page) {}

  // ---- The values the dialog loads and stores ----
  COLORREF GetForeColour() const { return m_crFore; }
  COLORREF GetBackColour() const { return m_crBack; }
  WORD GetForeFlags() const { return m_wForeFlags; }
  WORD GetBackFlags() const { return m_wBackFlags; }
  void SetFore(COLORREF colour, WORD flags) { m_crFore = colour, m_wForeFlags = flags; }
  void SetBack(COLORREF colour, WORD flags) { m_crBack = colour, m_wBackFlags = flags; }
  BOOL IsTakingFromImage() const { return m_bTakeFromImage; }
  void SetTakeFromImage(BOOL take) { m_bTakeFromImage = take ? TRUE : FALSE; }
  // The two colours of a newly loaded two-colour picture: taken while the
  // panel waits for them.
  void SetColorsFromImage(COLORREF fore, COLORREF back);

  // ---- What the window shows ----
  BOOL AreButtonsEnabled() const { return m_bEnabled; }
  // The letters the buttons show instead of their colours (empty: the
  // colour): "V" video, "R" RGB, else "T"; the back colour "T" only for
  // the transparent key and "M" for any other.
  CString GetForeLetter() const;
  CString GetBackLetter() const;
  // Paints a button's swatch (nothing while the buttons are disabled).
  void PaintForeSwatch(HDC dc) const;
  void PaintBackSwatch(HDC dc) const;

  // ---- The panel protocol ----
  void Refresh() override;
  void Enable() override { UpdateEnabling(); }
  void Disable() override { DisableAll(); }
  std::vector<const char*> GetControlNames() const override { return {kForeName, kBackName}; }

  // The window exists: a dialog of an object type's defaults keeps the
  // panel disabled.
  void OnInitDialog();
  // The buttons are on exactly for a two-colour picture.
  void UpdateEnabling();
  void DisableAll() { m_bEnabled = FALSE; }
  void OnFore();
  void OnBack();
  // The colour kinds the picker offers.
  WORD OfferedKinds() const;

 private:
  void Pick(COLORREF& colour, WORD& flags);

  CObjectGraphicPage& m_page;
  COLORREF m_crFore = 0;
  COLORREF m_crBack = 0;
  WORD m_wForeFlags = 0;
  WORD m_wBackFlags = 0;
  BOOL m_bTakeFromImage = FALSE;
  BOOL m_bEnabled = FALSE;
  BOOL m_bDefaults = FALSE;
};

}  // namespace qv::objdialogs
