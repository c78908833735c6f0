#include "qvconvert/panelstates.h"

#include "qvconvert/projectconversion.h"

CPanelButtonState::CPanelButtonState(const CPanelButtonState& other) : CPanelControlState(other) {
  CopyButtonFields(other);
}

CPanelButtonState& CPanelButtonState::operator=(CPanelButtonState other) {
  CPanelControlState::operator=(other);
  CopyButtonFields(other);
  return *this;
}

CPanelButtonState::~CPanelButtonState() {
  CProjectConversion::FreeString(m_imageName);
  CProjectConversion::FreeString(m_dynamicGraphicPath);
  CProjectConversion::FreeString(m_captureData);
}

void CPanelButtonState::CopyButtonFields(const CPanelButtonState& o) {
  m_imageName = CProjectConversion::CopyString(m_imageName, o.m_imageName);
  m_imageWidth = o.m_imageWidth;
  m_imageHeight = o.m_imageHeight;
  m_dither = o.m_dither;
  m_ditherStyle = o.m_ditherStyle;
  m_imageRes = o.m_imageRes;
  m_transparentColor = o.m_transparentColor;
  m_transparentColorFlag = o.m_transparentColorFlag;
  m_colorForeground = o.m_colorForeground;
  m_colorFlagForeground = o.m_colorFlagForeground;
  m_colorBackground = o.m_colorBackground;
  m_colorFlagBackground = o.m_colorFlagBackground;
  m_imageJustify = o.m_imageJustify;
  m_imageCompressed = o.m_imageCompressed;
  m_imagePosition = o.m_imagePosition;
  m_imageXOffset = o.m_imageXOffset;
  m_imageYOffset = o.m_imageYOffset;
  m_imageType = o.m_imageType;
  m_imageLockWidth = o.m_imageLockWidth;
  m_imageLockHeight = o.m_imageLockHeight;
  m_graphicSerialJoin = o.m_graphicSerialJoin;
  m_graphicAnalogJoin = o.m_graphicAnalogJoin;
  m_dynamicGraphicPath = CProjectConversion::CopyString(m_dynamicGraphicPath, o.m_dynamicGraphicPath);
  m_refreshRate = o.m_refreshRate;
  m_captureData = CProjectConversion::MemCopyString(m_captureData, o.m_captureData, o.m_captureDataSize);
  m_captureDataSize = m_captureData ? o.m_captureDataSize : 0;
  m_maintainRatio = o.m_maintainRatio;
  m_aspectJoin = o.m_aspectJoin;
  m_graphicFillMode = o.m_graphicFillMode;
  m_iconImageJustify = o.m_iconImageJustify;
  m_iconImagePosition = o.m_iconImagePosition;
}

void CPanelButtonState::SetImageName(const char* s) {
  m_imageName = CProjectConversion::CopyString(m_imageName, s);
}

void CPanelButtonState::SetDynamicGraphicPath(const char* s) {
  m_dynamicGraphicPath = CProjectConversion::CopyString(m_dynamicGraphicPath, s);
}

void CPanelButtonState::SetCaptureData(const char* bytes, long size) {
  m_captureData = CProjectConversion::MemCopyString(m_captureData, bytes, size);
  m_captureDataSize = m_captureData ? size : 0;
}

namespace qv::detail {
void StateText::Set(const char* s) { m_text = CProjectConversion::CopyString(m_text, s); }
void StateText::Free(char* s) { CProjectConversion::FreeString(s); }
}  // namespace qv::detail

CPanelAnimationState::CPanelAnimationState(const CPanelAnimationState& other) : CPanelControlState(other) {
  *this = other;
}

CPanelAnimationState& CPanelAnimationState::operator=(const CPanelAnimationState& other) {
  if (this == &other) return *this;
  CPanelControlState::operator=(other);
  SetFileNameArray(other.m_fileNames, other.m_fileNameCount);
  m_dither = other.m_dither;
  m_ditherStyle = other.m_ditherStyle;
  m_imageCompressed = other.m_imageCompressed;
  m_numberOfBitmaps = other.m_numberOfBitmaps;
  SetBitmapResArray(other.m_bitmapRes, other.m_numberOfBitmaps);
  return *this;
}

CPanelAnimationState::~CPanelAnimationState() { FreeNames(); }

void CPanelAnimationState::FreeNames() {
  for (unsigned long i = 0; m_fileNames && i < m_fileNameCount; ++i) CProjectConversion::FreeString(m_fileNames[i]);
  delete[] m_fileNames;
  m_fileNames = nullptr;
  m_fileNameCount = 0;
}

void CPanelAnimationState::SetFileNameArray(char** names, unsigned long count) {
  if (!names || count == 0) return;
  char** copy = new char*[count];
  for (unsigned long i = 0; i < count; ++i) copy[i] = CProjectConversion::CopyString(nullptr, names[i]);
  FreeNames();
  m_fileNames = copy;
  m_fileNameCount = count;
}
