// CPanelImage: the image object, as far as its property states use it
// (compress-on-upload flag, 16-bit graphic flag and dynamic-graphic
// values). The image object's own record and behaviour are the object
// class's.
#pragma once

#include "qvmodel/drawrect.h"

class CPanelImage : public CDrawRect {
  DECLARE_DYNAMIC(CPanelImage)
 public:
  CPanelImage() = default;
  explicit CPanelImage(const CRect& rect) : CDrawRect(rect) {}
  int GetClassID() const override { return 19; }

  BOOL IsCompressed() const { return m_bCompressed; }
  void SetCompressed(BOOL on) { m_bCompressed = on; }
  int Is16BitsGraphic() const { return m_b16Bit; }
  void Set16BitsGraphic(int on) { m_b16Bit = on; }

  int GetSerialPathJoin() const { return m_nSerialPathJoin; }
  void SetSerialPathJoin(int v) { m_nSerialPathJoin = v; }
  int GetErrorReportJoin() const { return m_nErrorReportJoin; }
  void SetErrorReportJoin(int v) { m_nErrorReportJoin = v; }
  CString GetDefaultPath() const { return m_strDefaultPath; }
  void SetDefaultPath(const CString& v) { m_strDefaultPath = v; }
  int GetRefreshRate() const { return m_nRefreshRate; }
  void SetRefreshRate(int v) { m_nRefreshRate = v; }
  int GetAspectRatioJoin() const { return m_nAspectRatioJoin; }
  void SetAspectRatioJoin(int v) { m_nAspectRatioJoin = v; }
  int GetDynamicGraphicValue() const { return m_nDynamicGraphicValue; }
  void SetDynamicGraphicValue(int v) { m_nDynamicGraphicValue = v; }

 private:
  BOOL m_bCompressed = FALSE;
  int m_b16Bit = 0;
  int m_nSerialPathJoin = 0;
  int m_nErrorReportJoin = 0;
  CString m_strDefaultPath;
  int m_nRefreshRate = 0;
  int m_nAspectRatioJoin = 0;
  int m_nDynamicGraphicValue = 0;
};
