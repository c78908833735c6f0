// Appearance states of the generic panel family.
#pragma once

#include "qvconvert/controlconversion.h"

class CPanelControlState : public CControlState {
 public:
  CPanelControlState() = default;
  CPanelControlState(const CPanelControlState&) = default;
  CPanelControlState& operator=(const CPanelControlState&) = default;
  ~CPanelControlState() override = default;
};

class CPanelButtonState : public CPanelControlState {
 public:
  CPanelButtonState() = default;
  CPanelButtonState(const CPanelButtonState& other);
  CPanelButtonState& operator=(CPanelButtonState other);
  ~CPanelButtonState() override;

  void SetImageName(const char* s);
  const char* GetImageName() const { return m_imageName; }
  void SetImageWidth(int v) { m_imageWidth = v; }
  int GetImageWidth() const { return m_imageWidth; }
  void SetImageHeight(int v) { m_imageHeight = v; }
  int GetImageHeight() const { return m_imageHeight; }
  void SetDither(int v) { m_dither = v; }
  int IsDither() const { return m_dither; }
  void SetDitherStyle(int v) { m_ditherStyle = v; }
  int GetDitherStyle() const { return m_ditherStyle; }
  void SetImageRes(CImageResource* r) { m_imageRes = r; }
  CImageResource* GetImageRes() const { return m_imageRes; }
  void SetTransparentColor(COLORREF c) { m_transparentColor = c; }
  COLORREF GetTransparentColor() const { return m_transparentColor; }
  void SetTransparentColorFlag(int v) { m_transparentColorFlag = v; }
  int IsTransparentColorFlag() const { return m_transparentColorFlag; }
  void SetColorForeground(COLORREF c) { m_colorForeground = c; }
  COLORREF GetColorForeground() const { return m_colorForeground; }
  void SetColorFlagForeground(unsigned short v) { m_colorFlagForeground = v; }
  unsigned short GetColorFlagForeground() const { return m_colorFlagForeground; }
  void SetColorBackground(COLORREF c) { m_colorBackground = c; }
  COLORREF GetColorBackground() const { return m_colorBackground; }
  void SetColorFlagBackground(unsigned short v) { m_colorFlagBackground = v; }
  unsigned short GetColorFlagBackground() const { return m_colorFlagBackground; }
  void SetImageJustify(JUSTIFICATION v) { m_imageJustify = v; }
  JUSTIFICATION GetImageJustify() const { return m_imageJustify; }
  void SetImageCompressed(int v) { m_imageCompressed = v; }
  int IsImageCompressed() const { return m_imageCompressed; }
  void SetImagePosition(const RECT& r) { m_imagePosition = r; }
  RECT& GetImagePosition() { return m_imagePosition; }
  void SetImageXOffset(int v) { m_imageXOffset = v; }
  int GetImageXOffset() const { return m_imageXOffset; }
  void SetImageYOffset(int v) { m_imageYOffset = v; }
  int GetImageYOffset() const { return m_imageYOffset; }
  void SetImageType(int v) { m_imageType = v; }
  int GetImageType() const { return m_imageType; }
  void SetImageLockWidth(int v) { m_imageLockWidth = v; }
  int GetImageLockWidth() const { return m_imageLockWidth; }
  void SetImageLockHeight(int v) { m_imageLockHeight = v; }
  int GetImageLockHeight() const { return m_imageLockHeight; }
  void SetGraphicSerialJoin(int v) { m_graphicSerialJoin = v; }
  int GetGraphicSerialJoin() const { return m_graphicSerialJoin; }
  void SetGraphicAnalogJoin(int v) { m_graphicAnalogJoin = v; }
  int GetGraphicAnalogJoin() const { return m_graphicAnalogJoin; }
  void SetDynamicGraphicPath(const char* s);
  const char* GetDynamicGraphicPath() const { return m_dynamicGraphicPath; }
  void SetRefreshRate(int v) { m_refreshRate = v; }
  int GetRefreshRate() const { return m_refreshRate; }
  // Keeps a copy of the given number of bytes.
  void SetCaptureData(const char* bytes, long size);
  const char* GetCaptureData() const { return m_captureData; }
  void SetCaptureDataSize(long v) { m_captureDataSize = v; }
  long GetCaptureDataSize() const { return m_captureDataSize; }
  void SetMaintainRatio(int v) { m_maintainRatio = v; }
  int IsMaintainRatio() const { return m_maintainRatio; }
  void SetAspectJoin(int v) { m_aspectJoin = v; }
  int GetAspectJoin() const { return m_aspectJoin; }
  void SetGraphicFillMode(int v) { m_graphicFillMode = v; }
  int GetGraphicFillMode() const { return m_graphicFillMode; }
  void SetIconImageJustify(JUSTIFICATION v) { m_iconImageJustify = v; }
  JUSTIFICATION GetIconImageJustify() const { return m_iconImageJustify; }
  void SetIconImagePosition(const RECT& r) { m_iconImagePosition = r; }
  RECT& GetIconImagePosition() { return m_iconImagePosition; }

 private:
  void CopyButtonFields(const CPanelButtonState& other);

  char* m_imageName = nullptr;
  int m_imageWidth = 0;
  int m_imageHeight = 0;
  int m_dither = 0;
  int m_ditherStyle = 0;
  CImageResource* m_imageRes = nullptr;
  COLORREF m_transparentColor = 0;
  int m_transparentColorFlag = 0;
  COLORREF m_colorForeground = 0;
  unsigned short m_colorFlagForeground = 0;
  COLORREF m_colorBackground = 0;
  unsigned short m_colorFlagBackground = 0;
  JUSTIFICATION m_imageJustify = JUSTIFY_TOP_LEFT;
  int m_imageCompressed = 0;
  RECT m_imagePosition{0, 0, 0, 0};
  int m_imageXOffset = 0;
  int m_imageYOffset = 0;
  int m_imageType = 0;
  int m_imageLockWidth = 0;
  int m_imageLockHeight = 0;
  int m_graphicSerialJoin = 0;
  int m_graphicAnalogJoin = 0;
  char* m_dynamicGraphicPath = nullptr;
  int m_refreshRate = 0;
  char* m_captureData = nullptr;
  long m_captureDataSize = 0;
  int m_maintainRatio = 0;
  int m_aspectJoin = 0;
  int m_graphicFillMode = 0;
  JUSTIFICATION m_iconImageJustify = JUSTIFY_TOP_LEFT;
  RECT m_iconImagePosition{0, 0, 0, 0};
};
