#include "qvconvert/panelcontrol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"

// ---------------------------------------------------------------------------
// Construction

CPanelControlConversion::CPanelControlConversion() : CControlConversion() { CPanelControlConversion::Initialize(); }

CPanelControlConversion::CPanelControlConversion(CPanelPageConversion* page, int inactiveStateCount,
                                                 int activeStateCount)
    : CControlConversion(page, inactiveStateCount, activeStateCount) {
  CPanelControlConversion::Initialize();
}

CPanelControlConversion::CPanelControlConversion(const CPanelControlConversion& other) : CControlConversion(other) {
  CPanelControlConversion::Initialize();
  CPanelControlConversion::CopyControl(other);
}

CPanelControlConversion& CPanelControlConversion::operator=(const CPanelControlConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

CPanelControlConversion::~CPanelControlConversion() { CProjectConversion::FreeString(m_interlockName); }

void CPanelControlConversion::Initialize() {
  m_feedbackType = m_duration = m_joinInhibit = 0;
  m_interlockName = nullptr;
  m_secondAnalogJoin = m_inactiveModeDelayTime = m_activeModeDelayTime = m_blinking = 0;
}

void CPanelControlConversion::CopyControl(const CPanelControlConversion& other) {
  m_interlockName = CProjectConversion::CopyString(m_interlockName, other.m_interlockName);
  m_feedbackType = other.m_feedbackType;
  m_duration = other.m_duration;
  m_joinInhibit = other.m_joinInhibit;
  m_secondAnalogJoin = other.m_secondAnalogJoin;
  m_inactiveModeDelayTime = other.m_inactiveModeDelayTime;
  m_activeModeDelayTime = other.m_activeModeDelayTime;
  m_blinking = other.m_blinking;
}

void CPanelControlConversion::SetInterlockName(const char* s) {
  m_interlockName = CProjectConversion::CopyString(m_interlockName, s);
}

void CPanelControlConversion::SetObjectName(const char* name) {
  CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  if (name && project && project->GetPanelType() == 6) {
    std::string packed;
    for (const char* p = name; *p; ++p)
      if (*p != ' ') packed += *p;
    CControlConversion::SetObjectName(packed.c_str());
    return;
  }
  CControlConversion::SetObjectName(name);
}

CPanelPageConversion* CPanelControlConversion::GetPanelPage() const {
  return dynamic_cast<CPanelPageConversion*>(m_page);
}

CPanelProjectConversion* CPanelControlConversion::GetPanelProject() const {
  return m_page ? dynamic_cast<CPanelProjectConversion*>(m_page->GetProject()) : nullptr;
}

// ---------------------------------------------------------------------------
// Shared encodings

unsigned short CPanelControlConversion::LongColor2Word(long colour) {
  const unsigned r = static_cast<unsigned>(colour) & 0xFF;
  const unsigned g = (static_cast<unsigned>(colour) >> 8) & 0xFF;
  const unsigned b = (static_cast<unsigned>(colour) >> 16) & 0xFF;
  const unsigned g5 = g >> 3;
  const unsigned g6 = g5 == 31 ? 63 : 2 * g5;
  return static_cast<unsigned short>(((r >> 3) << 11) | (g6 << 5) | (b >> 3));
}

unsigned long CPanelControlConversion::AddAlphaValue2Color(long colour, int alpha) {
  return ((static_cast<unsigned long>(colour) << 8) | (static_cast<unsigned long>(alpha) & 0xFF)) & 0xFFFFFFFFul;
}

unsigned short CPanelControlConversion::ShapeCode(int shape) {
  switch (shape) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 9;
    default: return 0;
  }
}

int CPanelControlConversion::AddTouchArea(RECT position, int pressJoin, unsigned short horizontalJoin,
                                          unsigned short verticalJoin, unsigned short fourthValue,
                                          unsigned short pageFlipValue, int suppressKeyClick, int springReturned,
                                          CPanelPageConversion* page, int horizontalSigned, int verticalSigned) {
  if (!page || !page->GetProject()) return -1;
  const CProjectConversion* project = page->GetProject();
  auto* block = new CDataBlock;
  BYTE* at = block->Allocate(32);
  project->WriteULong2Buffer(static_cast<unsigned long>(position.left), at);
  project->WriteULong2Buffer(static_cast<unsigned long>(position.top), at + 4);
  project->WriteULong2Buffer(static_cast<unsigned long>(position.right), at + 8);
  project->WriteULong2Buffer(static_cast<unsigned long>(position.bottom), at + 12);
  project->WriteUShort2Buffer(static_cast<unsigned short>(pressJoin & 0xFFFF), at + 16);
  project->WriteUShort2Buffer(horizontalJoin, at + 18);
  project->WriteUShort2Buffer(verticalJoin, at + 20);
  project->WriteUShort2Buffer(fourthValue, at + 22);
  project->WriteUShort2Buffer(pageFlipValue, at + 24);
  BYTE flags = 0;
  if (suppressKeyClick) flags |= 0x80;
  if (springReturned) flags |= 0x60;
  if (horizontalSigned) flags |= 0x08;
  if (verticalSigned) flags |= 0x04;
  at[26] = flags;
  at[27] = 0;
  block->size = 28;
  return block->AppendTo(&page->GetTouchList());
}

// ---------------------------------------------------------------------------
// The control record

void CPanelControlConversion::WriteHeader(unsigned long size, unsigned char* at, int mode, unsigned short styleIndex,
                                          unsigned short styleType, unsigned short, int translucent) {
  const CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  if (!project || !at) return;
  project->WriteULong2Buffer(size, at);
  project->WriteUShort2Buffer(static_cast<unsigned short>(mode), at + 4);
  project->WriteUShort2Buffer(static_cast<unsigned short>(styleType + (translucent ? 0x8000 : 0)), at + 6);
  project->WriteUShort2Buffer(styleIndex, at + 8);
  at[10] = IsAliased() ? 0 : 0x80;
  at[11] = 0;
}

int CPanelControlConversion::WriteControlState(CPanelControlState*, unsigned char**, unsigned short, int) {
  return 1;
}

void CPanelControlConversion::AddShadowObject(const RECT&, unsigned short) {}

void CPanelControlConversion::AddExtrudedObject(const RECT&, unsigned short, int) {}

int CPanelControlConversion::IsDisplayable(CPanelControlState* state) {
  if (!state) return 0;
  if (state->GetFaceColorFlag() != 2 || state->GetFrame() != 0 || state->GetText() || state->IsIndirectText() ||
      state->GetScrollTextJoin() != 0)
    return 1;
  if (GetStyle() == 3 || GetStyle() == 2) return 1;
  const char* type = GetControlType();
  if (type && std::strcmp(type, "Button") == 0) {
    if (const auto* button = dynamic_cast<const CPanelButtonState*>(state); button && button->GetImageName())
      return 1;
  }
  return 0;
}

int CPanelControlConversion::IsNoDrawObject() {
  for (int i = 0; i < GetInactiveStateCount(); ++i)
    if (IsDisplayable(GetInactiveState(i)) == 1) return 0;
  for (int i = 0; i < GetActiveStateCount(); ++i)
    if (IsDisplayable(GetActiveState(i)) == 1) return 0;
  for (int i = 0; i < GetHighlightedStateCount(); ++i)
    if (IsDisplayable(GetHighlightedState(i)) == 1) return 0;
  for (int i = 0; i < GetSelectedStateCount(); ++i)
    if (IsDisplayable(GetSelectedState(i)) == 1) return 0;
  return 1;
}

int CPanelControlConversion::PrepareControl(int* recordIndex, int writeJoin) {
  CPanelPageConversion* page = GetPanelPage();
  CProjectConversion* project = page ? page->GetProject() : nullptr;
  if (!project) return 0;
  const int join = GetJoin();
  const RECT position = GetPosition();
  if (!IsValidPosition(position, 0, GetStyle())) return 0;
  if (IsNoDrawObject()) return 0;

  const unsigned short shapeCode = ShapeCode(GetShape());
  const int radius = GetShape() == 3 ? GetRadiusValue() : 0;
  if (GetStyle() == 3) AddExtrudedObject(position, shapeCode, writeJoin);

  const char* type = GetControlType();
  const bool button = type && std::strcmp(type, "Button") == 0;

  // The states of the record in block order, with their active flag.
  // Highlighted, selected and active states end at the first state a
  // getter does not give; a missing inactive state is left out. The group
  // counts are those of the blocks written.
  using Entry = std::pair<CPanelControlState*, int>;
  std::vector<Entry> first, second;
  auto collect = [this](int count, CPanelControlState* (CPanelControlConversion::*get)(int), int stateType,
                        int active, std::vector<Entry>& into) {
    for (int i = 0; i < count; ++i) {
      CPanelControlState* s = (this->*get)(i);
      if (!s) {
        if (stateType >= 0) break;
        continue;
      }
      if (stateType >= 0) s->SetStateType(stateType);
      into.emplace_back(s, active);
    }
  };
  collect(GetInactiveStateCount(), &CPanelControlConversion::GetInactiveState, -1, 0, first);
  collect(GetHighlightedStateCount(), &CPanelControlConversion::GetHighlightedState, 1, 0, first);
  if (button) {
    collect(GetActiveStateCount(), &CPanelControlConversion::GetActiveState, 0, 1, second);
    collect(GetSelectedStateCount(), &CPanelControlConversion::GetSelectedState, 2, 0, second);
  } else {
    collect(GetSelectedStateCount(), &CPanelControlConversion::GetSelectedState, 2, 0, first);
    collect(GetActiveStateCount(), &CPanelControlConversion::GetActiveState, 0, 1, second);
  }

  size_t estimate = 36;
  for (const auto* group : {&first, &second})
    for (const Entry& e : *group) estimate += static_cast<size_t>(std::max(0, GetControlBufferSizeCount(e.first)));
  const size_t capacity = estimate + 50;
  auto* block = new CDataBlock;
  BYTE* buffer = block->Allocate(capacity);

  project->WriteULong2Buffer(static_cast<unsigned long>(estimate), buffer);
  project->WriteULong2Buffer(1, buffer + 4);
  project->WriteUShort2Buffer(static_cast<unsigned short>(radius), buffer + 8);
  project->WriteUShort2Buffer(static_cast<unsigned short>(position.left), buffer + 10);
  project->WriteUShort2Buffer(static_cast<unsigned short>(GetSelFocusJoin()), buffer + 12);
  project->WriteUShort2Buffer(static_cast<unsigned short>(position.top), buffer + 14);
  project->WriteUShort2Buffer(0, buffer + 16);
  project->WriteUShort2Buffer(static_cast<unsigned short>(position.right - position.left), buffer + 18);
  project->WriteUShort2Buffer(static_cast<unsigned short>(GetFocusJoin()), buffer + 20);
  project->WriteUShort2Buffer(static_cast<unsigned short>(position.bottom - position.top), buffer + 22);
  project->WriteUShort2Buffer(shapeCode, buffer + 24);
  project->WriteUShort2Buffer(static_cast<unsigned short>(writeJoin ? join : 0), buffer + 26);
  project->WriteUShort2Buffer(static_cast<unsigned short>(first.size()), buffer + 28);
  project->WriteUShort2Buffer(static_cast<unsigned short>(GetInactiveStateJoin()), buffer + 30);
  project->WriteUShort2Buffer(static_cast<unsigned short>(second.size()), buffer + 32);
  project->WriteUShort2Buffer(static_cast<unsigned short>(GetActiveStateJoin()), buffer + 34);

  if (GetStyle() == 2) AddShadowObject(position, shapeCode);

  int result = 1;
  unsigned char* at = buffer + 36;
  for (const auto* group : {&first, &second}) {
    for (const Entry& e : *group) {
      if (!WriteControlState(e.first, &at, shapeCode, e.second)) result = 0;
      if (at < buffer || static_cast<size_t>(at - buffer) > capacity) {
        // The object's size estimate was too small: its writer is at fault.
        std::fprintf(stderr, "qvconvert: %s wrote past its record buffer\n", type ? type : "a control");
        std::abort();
      }
    }
  }
  const auto size = static_cast<DWORD>(at - buffer);
  project->WriteULong2Buffer(size, buffer);
  block->size = size;
  const int pos = block->AppendTo(&page->GetDisplayList());
  if (recordIndex) *recordIndex = pos;
  return result;
}
