#include "qvconvert/panelstates.h"

#include <cstring>

#include "qvconvert/descriptions.h"
#include "qvconvert/projectconversion.h"
#include "qvpanelcaps/pnl.h"

namespace {

char* Copy(char* old, const char* text) { return CProjectConversion::CopyString(old, text); }

void Free(char*& text) {
  CProjectConversion::FreeString(text);
  text = nullptr;
}

// A private copy of the bytes (none for no data); the old buffer goes.
char* CopyBytes(char* old, const char* data, long size) {
  if (data && data == old) return old;
  return CProjectConversion::MemCopyString(old, data, size < 0 ? 0 : size);
}

// Takes the item and the items linked behind it into the chain, unless the
// item is already there (which would close the chain into a loop).
void AppendAoItem(CVerticalScrollingChildItemAoList*& head, CVerticalScrollingChildItemAoList* item) {
  if (!item) return;
  for (CVerticalScrollingChildItemAoList* i = head; i; i = i->m_next)
    if (i == item) return;
  if (!head) {
    head = item;
    return;
  }
  CVerticalScrollingChildItemAoList* last = head;
  while (last->m_next) last = last->m_next;
  last->m_next = item;
}

void DeleteAoChain(CVerticalScrollingChildItemAoList*& head) {
  while (head) {
    CVerticalScrollingChildItemAoList* next = head->m_next;
    delete head;
    head = next;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// CPanelControlState

CPanelControlState::CPanelControlState() = default;
CPanelControlState::CPanelControlState(const CPanelControlState& other) = default;
CPanelControlState& CPanelControlState::operator=(const CPanelControlState& other) = default;
CPanelControlState::~CPanelControlState() = default;

void CPanelControlState::SetScrollDelayTime(int v) {
  const auto u = static_cast<unsigned int>(v);
  m_scrollDelayTime = static_cast<int>(u & 0xFFFF);
  m_scrollDelayTimeJoin = static_cast<int>(u >> 16);
}

void CPanelControlState::SetHScrollMode(int v) {
  const auto u = static_cast<unsigned int>(v);
  m_hScrollMode = static_cast<int>(u & 0xFFFF);
  m_scrollDirectionJoin = static_cast<int>(u >> 16);
}

void CPanelControlState::SetScrollRate(int v) {
  const auto u = static_cast<unsigned int>(v);
  m_scrollRate = static_cast<int>(u & 0xFFFF);
  m_scrollRateJoin = static_cast<int>(u >> 16);
}

void CPanelControlState::SetHoriScrollOnce(int once) {
  if (pnlIsSupportHoriScrollingForPanel("") != 2) return;
  m_scrollDelayTime = once ? -m_scrollDelayTime : -1;
}

void CPanelControlState::CopyTextSettings(const CControlState& other) {
  if (this == &other) return;
  // Read through a copy of the other's base part, whose fields this class
  // may take.
  const CPanelControlState o = [&] {
    CPanelControlState copy;
    static_cast<CControlState&>(copy) = other;
    return copy;
  }();
  m_textColor = o.m_textColor;
  m_textColorFlag = o.m_textColorFlag;
  SetText(o.m_text.Get());
  m_font = o.m_font;
  m_fringe = o.m_fringe;
  m_textJustify = o.m_textJustify;
  m_scrollTextJoin = o.m_scrollTextJoin;
  m_indirectText = o.m_indirectText;
  m_indirectTextJoin = o.m_indirectTextJoin;
  m_translucent = o.m_translucent;
  m_translucentJoin = o.m_translucentJoin;
  m_textStyle = o.m_textStyle;
  m_fringeColor = o.m_fringeColor;
  m_scrollTextOffset = o.m_scrollTextOffset;
  m_wordWrapped = o.m_wordWrapped;
  m_scrollLimited = o.m_scrollLimited;
  m_textContrast = o.m_textContrast;
  m_scrollDelayTime = o.m_scrollDelayTime;
  m_scrollDelayTimeJoin = o.m_scrollDelayTimeJoin;
  m_scrollDirection = o.m_scrollDirection;
  m_scrollRate = o.m_scrollRate;
  m_scrollRateJoin = o.m_scrollRateJoin;
  m_hScrollMode = o.m_hScrollMode;
  m_scrollDirectionJoin = o.m_scrollDirectionJoin;
  m_textAlpha = o.m_textAlpha;
  m_textFringeAlpha = o.m_textFringeAlpha;
}

// ---------------------------------------------------------------------------
// CPanelSubPageRefState

CPanelSubPageRefState::CPanelSubPageRefState(const CPanelSubPageRefState& other) : CPanelControlState(other) {
  CopyOwn(other);
}

CPanelSubPageRefState& CPanelSubPageRefState::operator=(const CPanelSubPageRefState& other) {
  if (this == &other) return *this;
  CPanelControlState::operator=(other);
  CopyOwn(other);
  return *this;
}

CPanelSubPageRefState::~CPanelSubPageRefState() { Free(m_sourcePageName); }

void CPanelSubPageRefState::SetSourcePageName(const char* s) { m_sourcePageName = Copy(m_sourcePageName, s); }

void CPanelSubPageRefState::CopyOwn(const CPanelSubPageRefState& o) {
  m_digitalOffset = o.m_digitalOffset;
  m_analogOffset = o.m_analogOffset;
  m_serialOffset = o.m_serialOffset;
  m_subPageRefMode = o.m_subPageRefMode;
  m_sourcePageName = Copy(m_sourcePageName, o.m_sourcePageName);
  m_displayHide = o.m_displayHide;
  m_displayIdle = o.m_displayIdle;
  m_displayShow = o.m_displayShow;
  m_displayToggle = o.m_displayToggle;
  m_feedback = o.m_feedback;
  m_logicEnable = o.m_logicEnable;
  m_showJoin = o.m_showJoin;
  m_hideJoin = o.m_hideJoin;
  m_toggleJoin = o.m_toggleJoin;
  m_showState = o.m_showState;
  m_hideState = o.m_hideState;
  m_toggleState = o.m_toggleState;
  m_idleTimes = o.m_idleTimes;
  m_showJoinType = o.m_showJoinType;
  m_hideJoinType = o.m_hideJoinType;
  m_toggleJoinType = o.m_toggleJoinType;
}

// ---------------------------------------------------------------------------
// CPanelScrollListState

CPanelScrollListState::CPanelScrollListState() = default;

CPanelScrollListState::CPanelScrollListState(const CPanelScrollListState& other) : CPanelControlState(other) {
  CopyOwn(other);
}

CPanelScrollListState& CPanelScrollListState::operator=(const CPanelScrollListState& other) {
  if (this == &other) return *this;
  CPanelControlState::operator=(other);
  CopyOwn(other);
  return *this;
}

CPanelScrollListState::~CPanelScrollListState() {
  Free(m_title);
  FreeItems();
  Free(m_indicator);
}

void CPanelScrollListState::SetTitle(const char* s) { m_title = Copy(m_title, s); }
void CPanelScrollListState::SetIndicator(const char* s) { m_indicator = Copy(m_indicator, s); }

void CPanelScrollListState::FreeItems() {
  for (char*** list : {&m_texts, &m_joins, &m_pageFlips}) {
    if (!*list) continue;
    for (int i = 0; i < m_itemSlots; ++i) delete[] (*list)[i];
    delete[] *list;
    *list = nullptr;
  }
  m_itemSlots = 0;
}

void CPanelScrollListState::SetScrollList(int count, char** texts, char** joins, char** pageFlips) {
  if (!texts || !joins || !pageFlips || count < 0) return;
  FreeItems();
  m_totalListCount = count;
  auto copyList = [count](char** from) {
    auto** list = new char*[static_cast<size_t>(count) + 1]();
    for (int i = 0; i < count; ++i) {
      if (!from[i]) continue;
      const size_t n = std::strlen(from[i]);
      list[i] = new char[n + 1];
      std::memcpy(list[i], from[i], n + 1);
    }
    return list;
  };
  m_texts = copyList(texts);
  m_joins = copyList(joins);
  m_pageFlips = copyList(pageFlips);
  m_itemSlots = count;
}

char* CPanelScrollListState::Slot(char** list, int index) const {
  if (!list || index < 0 || index >= m_totalListCount || index >= m_itemSlots) return nullptr;
  return list[index];
}

int CPanelScrollListState::IsPageFlipExist() const {
  for (int i = 0; m_pageFlips && i < m_totalListCount && i < m_itemSlots; ++i) {
    const char* flip = m_pageFlips[i];
    if (flip && std::strcmp(flip, "(None)") != 0) return 1;
  }
  return 0;
}

void CPanelScrollListState::CopyOwn(const CPanelScrollListState& o) {
  m_title = Copy(m_title, o.m_title);
  m_sector = o.m_sector;
  m_analogJoin = o.m_analogJoin;
  m_wrapped = o.m_wrapped;
  m_scrollBar = o.m_scrollBar;
  m_scrollListExt = o.m_scrollListExt;
  m_halfRate = o.m_halfRate;
  m_indicatorWidth = o.m_indicatorWidth;
  m_titleHeight = o.m_titleHeight;
  m_totalListCount = o.m_totalListCount;
  m_indicatorOffsetAfter = o.m_indicatorOffsetAfter;
  m_indicator = Copy(m_indicator, o.m_indicator);
}

// ---------------------------------------------------------------------------
// CPanelPictureState

CPanelPictureState::CPanelPictureState(const CPanelPictureState& other) : CPanelControlState(other) {
  CopyOwn(other);
}

CPanelPictureState& CPanelPictureState::operator=(const CPanelPictureState& other) {
  if (this == &other) return *this;
  CPanelControlState::operator=(other);
  CopyOwn(other);
  return *this;
}

CPanelPictureState::~CPanelPictureState() {
  Free(m_imageName);
  Free(m_dynamicGraphicPath);
  Free(m_captureData);
}

void CPanelPictureState::SetImageName(const char* s) { m_imageName = Copy(m_imageName, s); }

void CPanelPictureState::SetImageRes(CImageResource* r) {
  if (!m_imageRes && r) m_imageRes = r;
}

void CPanelPictureState::SetDynamicGraphicPath(const char* s) {
  m_dynamicGraphicPath = Copy(m_dynamicGraphicPath, s);
}

void CPanelPictureState::SetCaptureData(const char* data, long size) {
  m_captureData = CopyBytes(m_captureData, data, size);
}

void CPanelPictureState::CopyOwn(const CPanelPictureState& o) {
  m_imageName = Copy(m_imageName, o.m_imageName);
  m_imageWidth = o.m_imageWidth;
  m_imageHeight = o.m_imageHeight;
  m_dither = o.m_dither;
  m_ditherStyle = o.m_ditherStyle;
  if (!m_imageRes && o.m_imageRes) m_imageRes = o.m_imageRes;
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
  m_dynamicGraphicPath = Copy(m_dynamicGraphicPath, o.m_dynamicGraphicPath);
  m_refreshRate = o.m_refreshRate;
  m_maintainRatio = o.m_maintainRatio;
  m_aspectJoin = o.m_aspectJoin;
}

// ---------------------------------------------------------------------------
// CPanelLegendState

CPanelLegendState::CPanelLegendState(const CPanelLegendState& other) : CPanelPictureState(other) { CopyOwn(other); }

CPanelLegendState& CPanelLegendState::operator=(const CPanelLegendState& other) {
  if (this == &other) return *this;
  CPanelPictureState::operator=(other);
  CopyOwn(other);
  return *this;
}

CPanelLegendState::~CPanelLegendState() {
  Free(m_iconImageName);
  DeleteAoChain(m_aoList);
}

void CPanelLegendState::SetIconImageRes(CImageResource* r) {
  if (!m_iconImageRes && r) m_iconImageRes = r;
}

void CPanelLegendState::SetIconImageName(const char* s) { m_iconImageName = Copy(m_iconImageName, s); }

void CPanelLegendState::AddAoList(CVerticalScrollingChildItemAoList* item) { AppendAoItem(m_aoList, item); }

void CPanelLegendState::CopyOwn(const CPanelLegendState& o) {
  m_iconImageName = Copy(m_iconImageName, o.m_iconImageName);
  m_iconImageWidth = o.m_iconImageWidth;
  m_iconImageHeight = o.m_iconImageHeight;
  m_iconDither = o.m_iconDither;
  m_iconDitherStyle = o.m_iconDitherStyle;
  if (!m_iconImageRes && o.m_iconImageRes) m_iconImageRes = o.m_iconImageRes;
  m_iconTransparentColor = o.m_iconTransparentColor;
  m_iconTransparentColorFlag = o.m_iconTransparentColorFlag;
  m_iconImageJustify = o.m_iconImageJustify;
  m_iconImageCompressed = o.m_iconImageCompressed;
  m_iconImagePosition = o.m_iconImagePosition;
  m_aoListAnalogJoin = o.m_aoListAnalogJoin;
}

// ---------------------------------------------------------------------------
// CPanelImageState

CPanelImageState::CPanelImageState(const CPanelImageState& other) : CPanelControlState(other) { CopyOwn(other); }

CPanelImageState& CPanelImageState::operator=(const CPanelImageState& other) {
  if (this == &other) return *this;
  CPanelControlState::operator=(other);
  CopyOwn(other);
  return *this;
}

CPanelImageState::~CPanelImageState() {
  Free(m_resName);
  Free(m_dynamicGraphicPath);
  Free(m_captureData);
  DeleteAoChain(m_aoList);
}

void CPanelImageState::SetResName(const char* s) { m_resName = Copy(m_resName, s); }

void CPanelImageState::SetImageRes(CImageResource* r) {
  if (!m_imageRes && r) m_imageRes = r;
}

void CPanelImageState::SetDynamicGraphicPath(const char* s) {
  m_dynamicGraphicPath = Copy(m_dynamicGraphicPath, s);
}

void CPanelImageState::SetCaptureData(const char* s) { m_captureData = Copy(m_captureData, s); }

void CPanelImageState::AddAoList(CVerticalScrollingChildItemAoList* item) { AppendAoItem(m_aoList, item); }

void CPanelImageState::CopyOwn(const CPanelImageState& o) {
  m_resName = Copy(m_resName, o.m_resName);
  m_dither = o.m_dither;
  m_ditherStyle = o.m_ditherStyle;
  if (!m_imageRes && o.m_imageRes) m_imageRes = o.m_imageRes;
  m_colorForeground = o.m_colorForeground;
  m_colorFlagForeground = o.m_colorFlagForeground;
  m_colorBackground = o.m_colorBackground;
  m_colorFlagBackground = o.m_colorFlagBackground;
  m_imageCompressed = o.m_imageCompressed;
  m_newBitsPerColor = o.m_newBitsPerColor;
  m_transparentColor = o.m_transparentColor;
  m_transparentColorFlag = o.m_transparentColorFlag;
  m_graphicSerialJoin = o.m_graphicSerialJoin;
  m_graphicAnalogJoin = o.m_graphicAnalogJoin;
  m_dynamicGraphicPath = Copy(m_dynamicGraphicPath, o.m_dynamicGraphicPath);
  m_refreshRate = o.m_refreshRate;
  m_maintainRatio = o.m_maintainRatio;
  m_aspectJoin = o.m_aspectJoin;
  m_graphicFillMode = o.m_graphicFillMode;
  m_aoListAnalogJoin = o.m_aoListAnalogJoin;
}

// ---------------------------------------------------------------------------
// CPanelVideoState

CPanelVideoState::CPanelVideoState(const CPanelVideoState& other) : CPanelPictureState(other) { CopyOwn(other); }

CPanelVideoState& CPanelVideoState::operator=(const CPanelVideoState& other) {
  if (this == &other) return *this;
  CPanelPictureState::operator=(other);
  CopyOwn(other);
  return *this;
}

CPanelVideoState::~CPanelVideoState() { Free(m_urlPath); }

void CPanelVideoState::SetURLPath(const char* s) { m_urlPath = Copy(m_urlPath, s); }

void CPanelVideoState::CopyOwn(const CPanelVideoState& o) {
  m_xOffset = o.m_xOffset;
  m_yOffset = o.m_yOffset;
  m_xScale = o.m_xScale;
  m_yScale = o.m_yScale;
  m_videoInput = o.m_videoInput;
  m_urlSerialJoin = o.m_urlSerialJoin;
  m_urlPath = Copy(m_urlPath, o.m_urlPath);
}

// ---------------------------------------------------------------------------
// CPanelGaugeBaseState

CPanelGaugeBaseState::CPanelGaugeBaseState(const CPanelGaugeBaseState& other) : CPanelControlState(other) {
  CopyOwn(other);
}

CPanelGaugeBaseState& CPanelGaugeBaseState::operator=(const CPanelGaugeBaseState& other) {
  if (this == &other) return *this;
  CPanelControlState::operator=(other);
  CopyOwn(other);
  return *this;
}

CPanelGaugeBaseState::~CPanelGaugeBaseState() {
  Free(m_face.name);
  Free(m_indicator.name);
}

void CPanelGaugeBaseState::SetIndicatorImageName(const char* s) { m_indicator.name = Copy(m_indicator.name, s); }

void CPanelGaugeBaseState::SetIndicatorImageRes(CImageResource* r) {
  if (!m_indicator.res && r) m_indicator.res = r;
}

void CPanelGaugeBaseState::SetFaceImageName(const char* s) { m_face.name = Copy(m_face.name, s); }

void CPanelGaugeBaseState::SetFaceImageRes(CImageResource* r) {
  if (!m_face.res && r) m_face.res = r;
}

void CPanelGaugeBaseState::CopyPicture(Picture& to, const Picture& from) {
  to.name = Copy(to.name, from.name);
  if (!to.res && from.res) to.res = from.res;
  to.dither = from.dither;
  to.ditherStyle = from.ditherStyle;
  to.transparentColor = from.transparentColor;
  to.transparentColorFlag = from.transparentColorFlag;
  to.colorForeground = from.colorForeground;
  to.colorFlagForeground = from.colorFlagForeground;
  to.colorBackground = from.colorBackground;
  to.colorFlagBackground = from.colorFlagBackground;
  to.compressed = from.compressed;
  to.position = from.position;
  to.justify = from.justify;
  to.xOffset = from.xOffset;
  to.yOffset = from.yOffset;
  to.type = from.type;
  to.lockWidth = from.lockWidth;
  to.lockHeight = from.lockHeight;
}

void CPanelGaugeBaseState::CopyOwn(const CPanelGaugeBaseState& o) {
  m_barOrLine = o.m_barOrLine;
  m_barFillDirection = o.m_barFillDirection;
  m_lineStyle = o.m_lineStyle;
  m_lineThickness = o.m_lineThickness;
  m_lineOrientation = o.m_lineOrientation;
  m_gaugeColor = o.m_gaugeColor;
  m_gaugeColorFlag = o.m_gaugeColorFlag;
  m_indicatorColor = o.m_indicatorColor;
  m_indicatorColorFlag = o.m_indicatorColorFlag;
  CopyPicture(m_indicator, o.m_indicator);
  CopyPicture(m_face, o.m_face);
  m_indicatorAlpha = o.m_indicatorAlpha;
  m_gaugeAlpha = o.m_gaugeAlpha;
  m_indicator16Bits = o.m_indicator16Bits;
  m_face16Bits = o.m_face16Bits;
  m_graphicFillMode = o.m_graphicFillMode;
}

// ---------------------------------------------------------------------------
// CPanelAnimationState

CPanelAnimationState::CPanelAnimationState(const CPanelAnimationState& other) : CPanelControlState(other) {
  CopyOwn(other);
}

CPanelAnimationState& CPanelAnimationState::operator=(const CPanelAnimationState& other) {
  if (this == &other) return *this;
  CPanelControlState::operator=(other);
  CopyOwn(other);
  return *this;
}

CPanelAnimationState::~CPanelAnimationState() { FreeNames(); }

void CPanelAnimationState::FreeNames() {
  for (unsigned long i = 0; m_fileNames && i < m_fileNameCount; ++i) delete[] m_fileNames[i];
  delete[] m_fileNames;
  m_fileNames = nullptr;
  m_fileNameCount = 0;
}

void CPanelAnimationState::SetFileNameArray(char** names, unsigned long count) {
  if (!names || count == 0 || names == m_fileNames) return;
  // The new list is made before the old one goes, so that names taken from
  // this state's own list stay readable.
  auto** list = new char*[count]();
  for (unsigned long i = 0; i < count; ++i) {
    if (!names[i]) continue;
    const size_t n = std::strlen(names[i]);
    list[i] = new char[n + 1];
    std::memcpy(list[i], names[i], n + 1);
  }
  FreeNames();
  m_fileNames = list;
  m_fileNameCount = count;
}

void CPanelAnimationState::SetBitmapResArray(CImageResource** resources, unsigned long count) {
  if (m_resources || !resources || count == 0) return;
  m_resources = resources;
  m_resourceCount = count;
}

void CPanelAnimationState::CopyOwn(const CPanelAnimationState& o) {
  // The source's list holds as many names as it was given, whatever its
  // frame count says.
  if (o.m_fileNames) SetFileNameArray(o.m_fileNames, o.m_fileNameCount);
  m_dither = o.m_dither;
  m_ditherStyle = o.m_ditherStyle;
  m_numberOfBitmaps = o.m_numberOfBitmaps;
  m_imageCompressed = o.m_imageCompressed;
  SetBitmapResArray(o.m_resources, o.m_resourceCount);
  m_runLocal = o.m_runLocal;
  m_fwdJoin = o.m_fwdJoin;
  m_stopAtFrame = o.m_stopAtFrame;
  m_runAlways = o.m_runAlways;
  m_numOfTimes = o.m_numOfTimes;
  m_runFwdType = o.m_runFwdType;
  m_runReverseType = o.m_runReverseType;
  m_frameSpeed = o.m_frameSpeed;
  m_stopJoin = o.m_stopJoin;
  m_reverseJoin = o.m_reverseJoin;
  m_stopType = o.m_stopType;
  m_feedbackJoin = o.m_feedbackJoin;
  m_runFwd = o.m_runFwd;
  m_runReverse = o.m_runReverse;
  m_stopAfterNTimes = o.m_stopAfterNTimes;
  m_stopWhenStopJoin = o.m_stopWhenStopJoin;
  m_stopAtFirstFrame = o.m_stopAtFirstFrame;
  m_stopAlwaysComplete = o.m_stopAlwaysComplete;
  m_bounce = o.m_bounce;
  m_fbToCtrl = o.m_fbToCtrl;
  m_fbSetJoinHigh = o.m_fbSetJoinHigh;
  m_fwdJoinType = o.m_fwdJoinType;
  m_stopJoinType = o.m_stopJoinType;
  m_reverseJoinType = o.m_reverseJoinType;
  m_feedbackJoinType = o.m_feedbackJoinType;
  m_graphicFillMode = o.m_graphicFillMode;
}
