// The "Dithering" panel of a graphic page, without its window: dithering
// of the state's picture on or off, the method for 8 bits per pixel or the
// single 16-bit method, and whether dithering applies to the picture at
// all. The panel only records the choice; the page prepares the picture
// with it (CImageResource::ResConvertBitmap).
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CGraphDither : public CGraphicPanel {
 public:
  static constexpr int kTemplate = 152;
  static constexpr int kBits8Id = 1142;
  static constexpr int kBits16Id = 1143;
  static constexpr int kSixteenBitMethod = 7;
  static constexpr const char* kEnableName = "m_ditherEnable";
  static constexpr const char* kBits8Name = "m_bits8";
  static constexpr const char* kBits16Name = "m_bits16";
  static constexpr const char* kTypeName = "m_ditherType";
  static constexpr const char* kJpegTransparentText =
      "A transparent color is selected.  Dithering cannot be enabled\nfor a JPEG image when a transparent color is "
      "selected.";
  // The 8-bit methods in the list's order, and the 16-bit one.
  static const std::vector<CString>& EightBitMethods();
  static constexpr const char* kSixteenBitMethodName = "Norvane";

  explicit CGraphDither(CObjectGraphicPage& page) : m_page(page) {}

  BOOL IsEnabled() const { return m_bEnabled; }
  void SetEnabled(BOOL on) { m_bEnabled = on; }
  int GetMethod() const { return m_nMethod; }
  void SetMethod(int method) { m_nMethod = method; }

  // ---- What the window shows ----
  const std::vector<CString>& GetMethodList() const { return m_methods; }
  int GetListSelection() const { return m_nMethod == kSixteenBitMethod ? 0 : m_nMethod; }
  BOOL Is16Bit() const { return m_b16Bit; }
  BOOL IsApplicable() const { return m_bApplicable; }
  struct Controls {
    BOOL enableBox = FALSE;
    BOOL radios = FALSE;
    BOOL list = FALSE;
  };
  const Controls& GetControls() const { return m_controls; }

  // ---- The panel protocol ----
  void Refresh() override;
  void Enable() override { UpdateEnabling(); }
  void Disable() override { DisableAll(); }
  std::vector<const char*> GetControlNames() const override {
    return {kEnableName, kBits8Name, kBits16Name, kTypeName};
  }

  // The page loaded its picture: on panel codes 3, 4 and 8 dithering does
  // not apply to a PNG picture of a PNG-capable panel, to a palette
  // picture or to a two-colour one.
  void UpdateApplicability();
  void UpdateEnabling();
  void DisableAll();
  // "&Enable" clicked; the radios; a method chosen from the list.
  void OnEnable();
  void SetBitsPerPixel(int radioId);
  void OnSelchangeMethod(int selection);

 private:
  void FillMethodList();
  // The page prepares its picture again and the dialog applies it.
  void ReloadPage();
  BOOL PanelCode348() const;

  CObjectGraphicPage& m_page;
  BOOL m_bEnabled = FALSE;
  int m_nMethod = 0;
  int m_nShownMethod = 0;
  int m_nSavedMethod8 = 0;
  BOOL m_b16Bit = FALSE;
  BOOL m_bApplicable = TRUE;
  std::vector<CString> m_methods;
  Controls m_controls;
};

}  // namespace qv::objdialogs
