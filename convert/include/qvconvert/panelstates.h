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

namespace qv::detail {
// An owned text that follows the states' text rule: a null or empty text is
// kept as no text (null); copies are deep.
class StateText {
 public:
  StateText() = default;
  StateText(const StateText& o) { Set(o.Get()); }
  StateText& operator=(const StateText& o) {
    if (this != &o) Set(o.Get());
    return *this;
  }
  ~StateText() { Free(m_text); }
  void Set(const char* s);
  const char* Get() const { return m_text; }

 private:
  static void Free(char* s);
  char* m_text = nullptr;
};
}  // namespace qv::detail

// The states whose own settings are a few numbers. Each keeps the
// accessors of its settings; copies take every setting.
class CPanelBorderState : public CPanelControlState {};
class CPanelTextState : public CPanelControlState {};
class CPanelScriptState : public CPanelControlState {};

class CPanelLineState : public CPanelControlState {
 public:
  virtual void SetLineThickness(int v) { m_lineThickness = v; }
  virtual int GetLineThickness() const { return m_lineThickness; }

 private:
  int m_lineThickness = 0;
};

class CPanelClockState : public CPanelControlState {
 public:
  virtual void Set24HourFormat(int v) { m_24HourFormat = v; }
  virtual int Is24HourFormat() const { return m_24HourFormat; }
  virtual void SetFlashingColon(int v) { m_flashingColon = v; }
  virtual int IsFlashingColon() const { return m_flashingColon; }
  virtual void SetShowSeconds(int v) { m_showSeconds = v; }
  virtual int IsShowSeconds() const { return m_showSeconds; }
  virtual void SetHourOffset(int v) { m_hourOffset = v; }
  virtual int GetHourOffset() { return m_hourOffset; }
  virtual void SetMinuteOffset(int v) { m_minuteOffset = v; }
  virtual int GetMinuteOffset() { return m_minuteOffset; }

 private:
  int m_24HourFormat = 0;
  int m_flashingColon = 0;
  int m_showSeconds = 0;
  int m_hourOffset = 0;
  int m_minuteOffset = 0;
};

class CPanelTimeState : public CPanelControlState {
 public:
  virtual void SetDisplayHour(int v) { m_displayHour = v; }
  virtual int IsDisplayHour() const { return m_displayHour; }
  virtual void SetLeadingZero(int v) { m_leadingZero = v; }
  virtual int IsLeadingZero() const { return m_leadingZero; }
  virtual void SetBlinkingColon(int v) { m_blinkingColon = v; }
  virtual int IsBlinkingColon() const { return m_blinkingColon; }

 private:
  int m_displayHour = 0;
  int m_leadingZero = 0;
  int m_blinkingColon = 0;
};

class CPanelDigitalGaugeState : public CPanelControlState {
 public:
  virtual void SetDecimalDigit(int v) { m_decimalDigit = v; }
  virtual int GetDecimalDigit() const { return m_decimalDigit; }
  virtual void SetDigit(int v) { m_digit = v; }
  virtual int GetDigit() const { return m_digit; }
  virtual void SetSignedFlag(int v) { m_signed = v; }
  virtual int IsSigned() { return m_signed; }

 private:
  int m_decimalDigit = 0;
  int m_digit = 0;
  int m_signed = 0;
};

class CPanelHexGaugeState : public CPanelControlState {
 public:
  virtual void SetPrefix0x(int v) { m_prefix0x = v; }
  virtual int IsPrefix0x() const { return m_prefix0x; }
  virtual void SetSuffixH(int v) { m_suffixH = v; }
  virtual int IsSuffixH() const { return m_suffixH; }
  virtual void SetDigit(int v) { m_digit = v; }
  virtual int GetDigit() const { return m_digit; }

 private:
  int m_digit = 0;
  int m_prefix0x = 0;
  int m_suffixH = 0;
};

class CPanelPercentState : public CPanelControlState {
 public:
  virtual void SetDecimalDigit(int v) { m_decimalDigit = v; }
  virtual int GetDecimalDigit() const { return m_decimalDigit; }
  virtual void SetRange(int v) { m_range = v; }
  virtual int GetRange() const { return m_range; }
  virtual void SetDisplayPercentSymbol(int v) { m_symbol = v; }
  virtual int IsDisplayPercentSymbol() const { return m_symbol; }

 private:
  int m_decimalDigit = 0;
  int m_range = 0;
  int m_symbol = 0;
};

class CPanelSubPageRefState : public CPanelControlState {
 public:
  virtual void SetDigitalOffset(int v) { m_digitalOffset = v; }
  virtual int GetDigitalOffset() const { return m_digitalOffset; }
  virtual void SetAnalogOffset(int v) { m_analogOffset = v; }
  virtual int GetAnalogOffset() const { return m_analogOffset; }
  virtual void SetSerialOffset(int v) { m_serialOffset = v; }
  virtual int GetSerialOffset() const { return m_serialOffset; }
  virtual void SetSubPageRefMode(int v) { m_mode = v; }
  virtual int GetSubPageRefMode() const { return m_mode; }
  virtual void SetSourcePageName(const char* s) { m_sourcePageName.Set(s); }
  virtual const char* GetSourcePageName() const { return m_sourcePageName.Get(); }

 private:
  int m_digitalOffset = 0;
  int m_analogOffset = 0;
  int m_serialOffset = 0;
  int m_mode = 0;
  qv::detail::StateText m_sourcePageName;
};

// The image block shared by the states whose look is an image.
class CPanelImageBlockState : public CPanelControlState {
 public:
  virtual void SetImageName(const char* s) { m_imageName.Set(s); }
  virtual const char* GetImageName() const { return m_imageName.Get(); }
  virtual void SetDither(int v) { m_dither = v; }
  virtual int IsDither() const { return m_dither; }
  virtual void SetDitherStyle(unsigned long v) { m_ditherStyle = v; }
  virtual unsigned long GetDitherStyle() const { return m_ditherStyle; }
  // Set once: a resource, once given, stays.
  virtual void SetImageRes(CImageResource* r) {
    if (!m_imageRes && r) m_imageRes = r;
  }
  virtual CImageResource* GetImageRes() const { return m_imageRes; }
  virtual void SetTransparentColor(unsigned long c) { m_transparentColor = c; }
  virtual unsigned long GetTransparentColor() const { return m_transparentColor; }
  virtual void SetTransparentColorFlag(int v) { m_transparentColorFlag = v; }
  virtual int IsTransparentColorFlag() const { return m_transparentColorFlag; }
  virtual void SetImageCompressed(int v) { m_imageCompressed = v; }
  virtual int IsImageCompressed() const { return m_imageCompressed; }
  virtual void SetColorForeground(unsigned long c) { m_colorForeground = c; }
  virtual unsigned long GetColorForeground() const { return m_colorForeground; }
  virtual void SetColorBackground(unsigned long c) { m_colorBackground = c; }
  virtual unsigned long GetColorBackground() const { return m_colorBackground; }
  virtual int GetGraphicSerialJoin() { return m_graphicSerialJoin; }
  virtual void SetGraphicSerialJoin(int v) { m_graphicSerialJoin = v; }
  virtual int GetGraphicAnalogJoin() { return m_graphicAnalogJoin; }
  virtual void SetGraphicAnalogJoin(int v) { m_graphicAnalogJoin = v; }
  virtual const char* GetDynamicGraphicPath() { return m_dynamicGraphicPath.Get(); }
  virtual void SetDynamicGraphicPath(const char* s) { m_dynamicGraphicPath.Set(s); }
  virtual int GetRefreshRate() { return m_refreshRate; }
  virtual void SetRefreshRate(int v) { m_refreshRate = v; }
  virtual int IsMaintainRatio() const { return m_maintainRatio; }
  virtual void SetMaintainRatio(int v) { m_maintainRatio = v; }
  void SetImagePosition(const RECT& r) { m_imagePosition = r; }
  RECT& GetImagePosition() { return m_imagePosition; }

 private:
  qv::detail::StateText m_imageName;
  int m_dither = 0;
  unsigned long m_ditherStyle = 0;
  CImageResource* m_imageRes = nullptr;
  unsigned long m_transparentColor = 0;
  int m_transparentColorFlag = 0;
  int m_imageCompressed = 0;
  unsigned long m_colorForeground = 0;
  unsigned long m_colorBackground = 0;
  int m_graphicSerialJoin = 0;
  int m_graphicAnalogJoin = 0;
  qv::detail::StateText m_dynamicGraphicPath;
  int m_refreshRate = 0;
  int m_maintainRatio = 0;
  RECT m_imagePosition{0, 0, 0, 0};
};

class CPanelLegendState : public CPanelImageBlockState {};
class CPanelRGBVideoState : public CPanelImageBlockState {};

class CPanelVideoState : public CPanelImageBlockState {
 public:
  void SetURLSerialJoin(int v) { m_urlSerialJoin = v; }
  int GetURLSerialJoin() { return m_urlSerialJoin; }
  void SetURLPath(const char* s) { m_urlPath.Set(s); }
  const char* GetURLPath() { return m_urlPath.Get(); }

 private:
  int m_urlSerialJoin = 0;
  qv::detail::StateText m_urlPath;
};

class CPanelImageState : public CPanelControlState {
 public:
  virtual void SetResName(const char* s) { m_resName.Set(s); }
  virtual const char* GetResName() const { return m_resName.Get(); }
  virtual void SetDither(int v) { m_dither = v; }
  virtual int IsDither() const { return m_dither; }
  virtual void SetDitherStyle(unsigned long v) { m_ditherStyle = v; }
  virtual unsigned long GetDitherStyle() const { return m_ditherStyle; }
  virtual void SetColorForeground(unsigned long c) { m_colorForeground = c; }
  virtual unsigned long GetColorForeground() const { return m_colorForeground; }
  virtual void SetColorBackground(unsigned long c) { m_colorBackground = c; }
  virtual unsigned long GetColorBackground() const { return m_colorBackground; }
  // Set once: a resource, once given, stays.
  virtual void SetImageRes(CImageResource* r) {
    if (!m_imageRes && r) m_imageRes = r;
  }
  virtual CImageResource* GetImageRes() const { return m_imageRes; }
  virtual void SetImageCompressed(int v) { m_imageCompressed = v; }
  virtual int IsImageCompressed() const { return m_imageCompressed; }
  virtual void SetTransparentColorFlag(int v) { m_transparentColorFlag = v; }
  virtual int IsTransparentColorFlag() const { return m_transparentColorFlag; }
  virtual void SetTransparentColor(unsigned long c) { m_transparentColor = c; }
  virtual unsigned long GetTransparentColor() const { return m_transparentColor; }
  virtual int GetGraphicSerialJoin() { return m_graphicSerialJoin; }
  virtual void SetGraphicSerialJoin(int v) { m_graphicSerialJoin = v; }
  virtual int GetGraphicAnalogJoin() { return m_graphicAnalogJoin; }
  virtual void SetGraphicAnalogJoin(int v) { m_graphicAnalogJoin = v; }
  virtual const char* GetDynamicGraphicPath() { return m_dynamicGraphicPath.Get(); }
  virtual void SetDynamicGraphicPath(const char* s) { m_dynamicGraphicPath.Set(s); }
  virtual int GetRefreshRate() { return m_refreshRate; }
  virtual void SetRefreshRate(int v) { m_refreshRate = v; }
  virtual int IsMaintainRatio() const { return m_maintainRatio; }
  virtual void SetMaintainRatio(int v) { m_maintainRatio = v; }

 private:
  qv::detail::StateText m_resName;
  int m_dither = 0;
  unsigned long m_ditherStyle = 0;
  unsigned long m_colorForeground = 0;
  unsigned long m_colorBackground = 0;
  CImageResource* m_imageRes = nullptr;
  int m_imageCompressed = 0;
  int m_transparentColorFlag = 0;
  unsigned long m_transparentColor = 0;
  int m_graphicSerialJoin = 0;
  int m_graphicAnalogJoin = 0;
  qv::detail::StateText m_dynamicGraphicPath;
  int m_refreshRate = 0;
  int m_maintainRatio = 0;
};

// One image of a gauge or slider state: the indicator or the face.
struct CPanelGaugeImage {
  qv::detail::StateText name;
  CImageResource* res = nullptr;
  int dither = 0;
  unsigned long ditherStyle = 0;
  unsigned long transparentColor = 0;
  int transparentColorFlag = 0;
  unsigned long colorForeground = 0;
  unsigned short colorFlagForeground = 0;
  unsigned long colorBackground = 0;
  unsigned short colorFlagBackground = 0;
  int compressed = 0;
  RECT position{0, 0, 0, 0};
};

class CPanelAnalogGaugeState : public CPanelControlState {
 public:
  virtual void SetBarOrLine(int v) { m_barOrLine = v; }
  virtual int GetBarOrLine() const { return m_barOrLine; }
  virtual void SetBarFillDirection(int v) { m_barFillDirection = v; }
  virtual int GetBarFillDirection() const { return m_barFillDirection; }
  virtual void SetLineStyle(int v) { m_lineStyle = v; }
  virtual int GetLineStyle() const { return m_lineStyle; }
  virtual void SetLineThickness(int v) { m_lineThickness = v; }
  virtual int GetLineThickness() const { return m_lineThickness; }
  virtual void SetLineOrientation(int v) { m_lineOrientation = v; }
  virtual int GetLineOrientation() const { return m_lineOrientation; }
  virtual void SetGaugeColor(unsigned long c) { m_gaugeColor = c; }
  virtual unsigned long GetGaugeColor() const { return m_gaugeColor; }
  virtual void SetGaugeColorFlag(unsigned short v) { m_gaugeColorFlag = v; }
  virtual unsigned short GetGaugeColorFlag() const { return m_gaugeColorFlag; }
  virtual void SetIndicatorColor(unsigned long c) { m_indicatorColor = c; }
  virtual unsigned long GetIndicatorColor() const { return m_indicatorColor; }
  virtual void SetIndicatorColorFlag(unsigned short v) { m_indicatorColorFlag = v; }
  virtual unsigned short GetIndicatorColorFlag() const { return m_indicatorColorFlag; }

#define QV_GAUGE_IMAGE_ACCESSORS(Prefix, member)                                                     \
  virtual void Set##Prefix##ImageName(const char* s) { member.name.Set(s); }                         \
  virtual const char* Get##Prefix##ImageName() const { return member.name.Get(); }                    \
  virtual void Set##Prefix##ImageRes(CImageResource* r) {                                            \
    if (!member.res && r) member.res = r;                                                            \
  }                                                                                                  \
  virtual CImageResource* Get##Prefix##ImageRes() const { return member.res; }                       \
  virtual void Set##Prefix##ImageCompressed(int v) { member.compressed = v; }                        \
  virtual int Is##Prefix##ImageCompressed() const { return member.compressed; }                      \
  virtual void Set##Prefix##TransparentColorFlag(int v) { member.transparentColorFlag = v; }         \
  virtual int Is##Prefix##TransparentColorFlag() const { return member.transparentColorFlag; }       \
  virtual void Set##Prefix##TransparentColor(unsigned long c) { member.transparentColor = c; }       \
  virtual unsigned long Get##Prefix##TransparentColor() const { return member.transparentColor; }    \
  virtual void Set##Prefix##ColorForeground(unsigned long c) { member.colorForeground = c; }         \
  virtual unsigned long Get##Prefix##ColorForeground() const { return member.colorForeground; }      \
  virtual void Set##Prefix##ColorBackground(unsigned long c) { member.colorBackground = c; }         \
  virtual unsigned long Get##Prefix##ColorBackground() const { return member.colorBackground; }      \
  virtual void Set##Prefix##Dither(int v) { member.dither = v; }                                     \
  virtual int Is##Prefix##Dither() const { return member.dither; }                                   \
  virtual void Set##Prefix##DitherStyle(unsigned long v) { member.ditherStyle = v; }                 \
  virtual unsigned long Get##Prefix##DitherStyle() const { return member.ditherStyle; }              \
  void Set##Prefix##ImagePosition(const RECT& r) { member.position = r; }                            \
  RECT& Get##Prefix##ImagePosition() { return member.position; }
  QV_GAUGE_IMAGE_ACCESSORS(Indicator, m_indicator)
  QV_GAUGE_IMAGE_ACCESSORS(Face, m_face)
#undef QV_GAUGE_IMAGE_ACCESSORS

 private:
  int m_barOrLine = 0;
  int m_barFillDirection = 0;
  int m_lineStyle = 0;
  int m_lineThickness = 0;
  int m_lineOrientation = 0;
  unsigned long m_gaugeColor = 0;
  unsigned short m_gaugeColorFlag = 0;
  unsigned long m_indicatorColor = 0;
  unsigned short m_indicatorColorFlag = 0;
  CPanelGaugeImage m_indicator;
  CPanelGaugeImage m_face;
};

// The slider state has the gauge state's bar, line and images.
class CPanelSliderState : public CPanelAnalogGaugeState {};

class CPanelAnimationState : public CPanelControlState {
 public:
  CPanelAnimationState() = default;
  CPanelAnimationState(const CPanelAnimationState& other);
  CPanelAnimationState& operator=(const CPanelAnimationState& other);
  ~CPanelAnimationState() override;

  // Keeps a copy of each of the count names (nothing for none or 0).
  virtual void SetFileNameArray(char** names, unsigned long count);
  virtual char** GetFileNameArray() const { return m_fileNames; }
  virtual void SetDither(int v) { m_dither = v; }
  virtual int IsDither() const { return m_dither; }
  virtual void SetDitherStyle(unsigned long v) { m_ditherStyle = v; }
  virtual unsigned long GetDitherStyle() const { return m_ditherStyle; }
  virtual void SetImageCompressed(int v) { m_imageCompressed = v; }
  virtual int IsImageCompressed() const { return m_imageCompressed; }
  virtual void SetNumberOfBitmaps(unsigned long n) { m_numberOfBitmaps = n; }
  virtual unsigned long GetNumberOfBitmaps() const { return m_numberOfBitmaps; }
  // Borrows the caller's array (set once).
  virtual void SetBitmapResArray(CImageResource** res, unsigned long count) {
    if (!m_bitmapRes && res && count) m_bitmapRes = res;
  }
  virtual CImageResource** GetBitmapResArray() const { return m_bitmapRes; }

 private:
  void FreeNames();
  char** m_fileNames = nullptr;
  unsigned long m_fileNameCount = 0;
  int m_dither = 0;
  unsigned long m_ditherStyle = 0;
  int m_imageCompressed = 0;
  unsigned long m_numberOfBitmaps = 0;
  CImageResource** m_bitmapRes = nullptr;
};
