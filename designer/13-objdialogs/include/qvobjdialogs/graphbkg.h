// The "Background" panel of a graphic page, without its window: whether
// the state's picture is drawn opaque or with a transparent colour, and
// which colour that is (picked in the program's colour picker, which may
// answer a video, RGB or transparent key instead of a plain colour). It
// warns of JPEG pictures, whose lossy colours may miss the transparent
// one, and refuses a transparent colour on a dithered JPEG.
#pragma once

#include <optional>

#include "qvcore/cstring.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"
#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CGraphBkg : public CGraphicPanel {
 public:
  static constexpr int kTemplate = 146;
  static constexpr int kOpaqueId = 513;
  static constexpr int kTransparentId = 514;
  static constexpr const char* kOpaqueName = "m_opaque";
  static constexpr const char* kTransparentName = "m_transparent";
  static constexpr const char* kBleedName = "m_bleed";
  static constexpr const char* kJpegDitheringText =
      "Dithering is enabled. A transparent color cannot be\nselected for a JPEG image when dithering is enabled.";
  static constexpr const char* kJpegLossyText =
      "Warning: JPEG is a lossy image format and may not\ncorrectly handle the specified transparent color's RGB "
      "value.";

  explicit CGraphBkg(CObjectGraphicPage& page) : m_page(page) {}

  // ---- The values the dialog loads and stores ----
  BOOL IsTransparent() const { return m_nBackground == 1; }
  void SetTransparent(BOOL on) { m_nBackground = on ? 1 : 0; }
  COLORREF GetTransparentColour() const { return m_crTransparent; }
  void SetTransparentColour(COLORREF colour) { m_crTransparent = colour; }
  WORD GetColourFlags() const { return m_wColorFlags; }
  void SetColourFlags(WORD flags) { m_wColorFlags = flags; }

  // ---- What the window shows ----
  struct Controls {
    BOOL opaque = FALSE;
    BOOL transparent = FALSE;
    BOOL bleed = FALSE;
  };
  const Controls& GetControls() const { return m_controls; }
  // The letter the colour button shows instead of the colour ("V" video,
  // "R" RGB, "T" any other key), empty for a plain colour.
  CString GetSwatchLetter() const;
  // Paints the swatch on the colour button (nothing while it is disabled).
  void PaintSwatch(HDC dc) const;

  // ---- The panel protocol ----
  void Refresh() override { UpdateEnabling(); }
  void Enable() override { UpdateEnabling(); }
  void Disable() override { DisableAll(); }
  std::vector<const char*> GetControlNames() const override { return {kOpaqueName, kTransparentName, kBleedName}; }

  // Disabled for PNG and JPEG pictures of a PNG-capable panel (JPEG on
  // any code but 4) and in dialogs of panel codes 5 and 8.
  void UpdateEnabling();
  void DisableAll() { m_controls = Controls{}; }
  // "&Opaque" (513) or "Tran&sparent" (514) clicked.
  void SetBackground(int radioId);
  // "&Bleed": the colour picker; the chosen colour as the picture holds it.
  void OnColorButton();
  // The colour kinds the picker offers: the transparent key on the ZRV
  // panels, the video key on a panel with video, else plain colours.
  WORD OfferedKinds() const;

 private:
  BOOL CheckJpegDithering() const;
  void WarnJpegTransparency() const;
  // The page prepares its picture again and the dialog applies it.
  void ReloadPage();

  CObjectGraphicPage& m_page;
  int m_nBackground = 0;
  COLORREF m_crTransparent = 0;
  WORD m_wColorFlags = 0;
  Controls m_controls;
};

}  // namespace qv::objdialogs
