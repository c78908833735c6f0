#include "qvconvert/panelstates.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qvconvert/descriptions.h"
#include "qvconvert/projectconversion.h"
#include "qvpanelcaps/pnl.h"

// ---------------------------------------------------------------------------
// CPanelAoChain

CPanelAoChain::~CPanelAoChain() {
  while (m_head) {
    CVerticalScrollingChildItemAoList* next = m_head->m_next;
    delete m_head;
    m_head = next;
  }
}

void CPanelAoChain::Append(CVerticalScrollingChildItemAoList* item) {
  if (!item) return;
  for (CVerticalScrollingChildItemAoList* i = m_head; i; i = i->m_next)
    if (i == item) return;
  if (!m_head) {
    m_head = item;
    return;
  }
  CVerticalScrollingChildItemAoList* last = m_head;
  while (last->m_next) last = last->m_next;
  last->m_next = item;
}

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

void CPanelSubPageRefState::SetSourcePageName(const char* s) { m_sourcePageName.Set(s); }

// ---------------------------------------------------------------------------
// CPanelScrollListState

void CPanelScrollListState::SetTitle(const char* s) { m_title.Set(s); }
void CPanelScrollListState::SetIndicator(const char* s) { m_indicator.Set(s); }

void CPanelScrollListState::SetScrollList(int count, char** texts, char** joins, char** pageFlips) {
  if (!texts || !joins || !pageFlips || count < 0) return;
  const auto text = [](const char* t) { return t ? std::optional<std::string>(t) : std::nullopt; };
  std::vector<Item> items(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)] = {text(texts[i]), text(joins[i]), text(pageFlips[i])};
  *m_items = std::move(items);
  m_totalListCount = count;
}

const char* CPanelScrollListState::Slot(std::optional<std::string> Item::*field, int index) const {
  if (index < 0 || index >= m_totalListCount || static_cast<size_t>(index) >= m_items->size()) return nullptr;
  const std::optional<std::string>& t = (*m_items)[static_cast<size_t>(index)].*field;
  return t ? t->c_str() : nullptr;
}

int CPanelScrollListState::IsPageFlipExist() const {
  for (int i = 0; i < m_totalListCount; ++i) {
    const char* flip = GetPageFlipAt(i);
    if (flip && std::strcmp(flip, "(None)") != 0) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// CPanelPictureState

void CPanelPictureState::SetImageName(const char* s) { m_imageName.Set(s); }

void CPanelPictureState::SetImageRes(CImageResource* r) { m_imageRes.Offer(r); }

void CPanelPictureState::SetDynamicGraphicPath(const char* s) { m_dynamicGraphicPath.Set(s); }

void CPanelPictureState::SetCaptureData(const char* data, long size) {
  if (!data) {
    m_captureData->bytes.reset();
    return;
  }
  if (m_captureData->bytes && data == m_captureData->bytes->data()) return;
  m_captureData->bytes.emplace(data, static_cast<size_t>(size < 0 ? 0 : size));
}

// ---------------------------------------------------------------------------
// CPanelLegendState

void CPanelLegendState::SetIconImageRes(CImageResource* r) { m_iconImageRes.Offer(r); }

void CPanelLegendState::SetIconImageName(const char* s) { m_iconImageName.Set(s); }

void CPanelLegendState::AddAoList(CVerticalScrollingChildItemAoList* item) { m_aoList->Append(item); }

// ---------------------------------------------------------------------------
// CPanelImageState

void CPanelImageState::SetResName(const char* s) { m_resName.Set(s); }

void CPanelImageState::SetImageRes(CImageResource* r) { m_imageRes.Offer(r); }

void CPanelImageState::SetDynamicGraphicPath(const char* s) { m_dynamicGraphicPath.Set(s); }

void CPanelImageState::SetCaptureData(const char* s) { m_captureData->Set(s); }

void CPanelImageState::AddAoList(CVerticalScrollingChildItemAoList* item) { m_aoList->Append(item); }

// ---------------------------------------------------------------------------
// CPanelVideoState

void CPanelVideoState::SetURLPath(const char* s) { m_urlPath.Set(s); }

// ---------------------------------------------------------------------------
// CPanelGaugeBaseState

void CPanelGaugeBaseState::SetIndicatorImageName(const char* s) { m_indicator.name.Set(s); }

void CPanelGaugeBaseState::SetIndicatorImageRes(CImageResource* r) { m_indicator.res.Offer(r); }

void CPanelGaugeBaseState::SetFaceImageName(const char* s) { m_face.name.Set(s); }

void CPanelGaugeBaseState::SetFaceImageRes(CImageResource* r) { m_face.res.Offer(r); }

// ---------------------------------------------------------------------------
// CPanelAnimationState

void CPanelAnimationState::SetFileNameArray(const char* const* names, unsigned long count) {
  if (!names || count == 0) return;
  // The new list is made before the old one goes, so that names taken from
  // this state's own list stay readable.
  std::vector<std::optional<std::string>> list(count);
  for (unsigned long i = 0; i < count; ++i)
    if (names[i]) list[i] = names[i];
  m_fileNames = std::move(list);
}
