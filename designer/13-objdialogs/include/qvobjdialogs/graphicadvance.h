// The "Advance" dialog without its window: how one picture of a list is
// prepared for the panel (dithering on or off, its method and bits per
// pixel, an opaque or transparent background with its bleed colour, and
// compression). The lists' design pages and item icon dialog give it the
// picture's five settings and file name and take the settings back on OK.
//
// The window shows the values and the enabled state below and hands each
// control event to the handler of the same name; the bleed colour button
// runs the colour picker itself and gives its answer to OnBleedColor.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvobjects/listsheet.h"

namespace qv::objdialogs {

class CDlgGraphicAdvance {
 public:
  static constexpr int kSixteenBitMethod = 7;

  void SetDithering(int on) { m_dithering = on; }
  int GetDithering() const { return m_dithering; }
  void SetMethod(int method) { m_method = method; }
  int GetMethod() const { return m_method; }
  void SetBackground(int background) { m_background = background; }
  int GetBackground() const { return m_background; }
  void SetBleedColor(COLORREF colour) { m_bleed = colour; }
  COLORREF GetBleedColor() const { return m_bleed; }
  void SetCompress(int compress) { m_compress = compress; }
  int GetCompress() const { return m_compress; }
  void SetFileName(const CString& name) { m_fileName = name; }

  // The five settings a list keeps for a picture, in and out.
  void SetSettings(const qv::objects::ImageAdvance& settings);
  qv::objects::ImageAdvance GetSettings() const;

  void OnInitDialog();
  void OnEnableDithering();
  void OnEightBits();
  void OnSixteenBits();
  // The list's selected entry.
  void OnMethodChange(int index);
  void OnOpaque();
  // Refused, with the message box, for a JPEG picture while dithering is on.
  void OnTransparent();
  void OnBleedColor(COLORREF chosen) { m_bleed = chosen; }
  void OnCompress() { m_compress = m_compress ? 0 : 1; }

  // What the controls show.
  const std::vector<CString>& GetMethodList() const { return m_methods; }
  int GetListSelection() const { return m_method == kSixteenBitMethod ? 0 : m_method; }
  bool Is16Bit() const { return m_sixteen != 0; }
  bool AreDitheringControlsEnabled() const { return m_dithering != 0; }
  bool IsBleedEnabled() const { return m_background == 1; }

 private:
  void FillMethods();
  void RefreshDithering();

  int m_background = 0;
  COLORREF m_bleed = 0;
  int m_shownMethod = 0;
  int m_last8BitMethod = 0;
  int m_dithering = 0;
  int m_method = 0;
  int m_sixteen = 0;
  int m_compress = 0;
  CString m_fileName;
  std::vector<CString> m_methods;
};

}  // namespace qv::objdialogs
