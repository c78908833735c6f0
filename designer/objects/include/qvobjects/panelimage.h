// CPanelImage: the image object, as far as its property states use it
// (compress-on-upload flag, 16-bit graphic flag and dynamic-graphic
// values). The image object's own record and behaviour are the object
// class's.
#pragma once

#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"

class CPanelImage : public CDrawRect, public CImageObjectValues {
  DECLARE_DYNAMIC(CPanelImage)
 public:
  CPanelImage() = default;
  explicit CPanelImage(const CRect& rect) : CDrawRect(rect) {}
  int GetClassID() const override { return 19; }

  BOOL IsCompressed() const override { return m_bCompressed; }
  void SetCompressed(BOOL on) override { m_bCompressed = on; }
  int Is16BitsGraphic() const override { return m_b16Bit; }
  void Set16BitsGraphic(int on) override { m_b16Bit = on; }

  int GetSerialPathJoin() const override { return m_nSerialPathJoin; }
  void SetSerialPathJoin(int v) override { m_nSerialPathJoin = v; }
  int GetErrorReportJoin() const override { return m_nErrorReportJoin; }
  void SetErrorReportJoin(int v) override { m_nErrorReportJoin = v; }
  CString GetDefaultPath() const override { return m_strDefaultPath; }
  void SetDefaultPath(const CString& v) override { m_strDefaultPath = v; }
  int GetRefreshRate() const override { return m_nRefreshRate; }
  void SetRefreshRate(int v) override { m_nRefreshRate = v; }
  int GetAspectRatioJoin() const override { return m_nAspectRatioJoin; }
  void SetAspectRatioJoin(int v) override { m_nAspectRatioJoin = v; }
  int GetDynamicGraphicValue() const override { return m_nDynamicGraphicValue; }
  void SetDynamicGraphicValue(int v) override { m_nDynamicGraphicValue = v; }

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
