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
#include "recordwriter.h"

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

CPanelPageConversion* CPanelControlConversion::GetPanelPage() const { return m_panelPage(m_page); }

CPanelProjectConversion* CPanelControlConversion::GetPanelProject() const {
  return m_page ? dynamic_cast<CPanelProjectConversion*>(m_page->GetProject()) : nullptr;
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

int CPanelControlConversion::WriteControlState(CPanelControlState*, qv::ByteWriter&, unsigned short, int) { return 1; }

int CPanelControlConversion::IsDisplayable(CPanelControlState* state) {
  if (!state) return 0;
  if (state->GetFaceColorFlag() != 2 || state->GetFrame() != 0 || state->GetText() || state->IsIndirectText() ||
      state->GetScrollTextJoin() != 0)
    return 1;
  if (GetStyle() == 3 || GetStyle() == 2) return 1;
  const char* type = GetControlType();
  if (type && std::strcmp(type, "Button") == 0) {
    if (const auto* button = dynamic_cast<const CPanelButtonState*>(state); button && button->GetImageName()) return 1;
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
  const bool checked = m_positionPassed;
  m_positionPassed = false;
  if (!checked && !IsValidPosition(position, 0, GetStyle())) return 0;
  if (IsNoDrawObject()) return 0;

  const char* type = GetControlType();
  const bool button = type && std::strcmp(type, "Button") == 0;

  // The states of the record in block order, with their active flag and
  // the state type they are marked with (-1: left as it is). Highlighted,
  // selected and active states end at the first state a getter does not
  // give; a missing inactive state is left out. The group counts are those
  // of the blocks written.
  struct Entry {
    CPanelControlState* state;
    int active;
    int stateType;
  };
  std::vector<Entry> first, second;
  auto collect = [this](int count, CPanelControlState* (CPanelControlConversion::*get)(int), int stateType, int active,
                        std::vector<Entry>& into) {
    for (int i = 0; i < count; ++i) {
      CPanelControlState* s = (this->*get)(i);
      if (!s) {
        if (stateType >= 0) break;
        continue;
      }
      into.push_back(Entry{s, active, stateType});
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

  // Everything the record keeps in 16 bits is checked before anything of
  // the control is written.
  if (!CheckJoins({{"join", join},
                   {"inactive state join", GetInactiveStateJoin()},
                   {"active state join", GetActiveStateJoin()},
                   {"focus join", GetFocusJoin()},
                   {"selected focus join", GetSelFocusJoin()}}))
    return 0;
  if (first.size() > 0xFFFF || second.size() > 0xFFFF) {
    ReportObjectError("The control has more states than its record can hold; it has not been compiled.");
    return 0;
  }
  for (const auto* group : {&first, &second})
    for (const Entry& e : *group)
      if (!CheckStateLimits(e.state)) return 0;

  const unsigned short shapeCode = ShapeCode(GetShape());
  const int radius = GetShape() == 3 ? GetRadiusValue() : 0;
  if (GetStyle() == 3) AddExtrudedObject(position, shapeCode, writeJoin);

  size_t estimate = 36;
  for (const auto* group : {&first, &second})
    for (const Entry& e : *group) estimate += static_cast<size_t>(std::max(0, GetControlBufferSizeCount(e.state)));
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
  qv::ByteWriter out = qv::cvt::RecordBytes(project, buffer, capacity);
  out.Room(36);
  for (const auto* group : {&first, &second}) {
    for (const Entry& e : *group) {
      if (e.stateType >= 0) e.state->SetStateType(e.stateType);
      if (!WriteControlState(e.state, out, shapeCode, e.active)) result = 0;
    }
  }
  if (!out.Ok()) {
    // The object's size estimate was too small: nothing of the record is
    // kept, and the compile fails rather than carry a cut record.
    delete block;
    ReportObjectError("The control's record is larger than its size allows; it has not been compiled.");
    return 0;
  }
  const auto size = static_cast<DWORD>(out.Offset());
  project->WriteULong2Buffer(size, buffer);
  block->size = size;
  const int pos = block->AppendTo(&page->GetDisplayList());
  if (recordIndex) *recordIndex = pos;
  return result;
}

int CPanelControlConversion::ExportControlRecord(int writeJoin, const std::function<int()>& older) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return 0;
  int result = 0;
  if (project->GetProjectType() == 3) {
    int recordIndex = 0;
    result = PrepareControl(&recordIndex, writeJoin);
    PrepareScript(recordIndex, GetTouchIndex());
  } else {
    if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 0;
    result = older();
  }
  page->ProcessingBar();
  return result;
}

int CPanelControlConversion::CheckPositionFirst() {
  m_positionPassed = IsValidPosition(GetPosition(), 0, GetStyle()) != 0;
  return m_positionPassed ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Limits of the records

void CPanelControlConversion::ReportObjectError(const char* text) {
  CPanelProjectConversion* project = GetPanelProject();
  if (!project) return;
  const char* page = m_page ? m_page->GetName() : nullptr;
  const char* type = GetControlType();
  const char* name = GetObjectName();
  std::string line = "[";
  line += page ? page : "";
  line += "]:[";
  line += type ? type : "";
  line += "]:";
  if (name) {
    line += "\"";
    line += name;
    line += "\": ";
  }
  line += text ? text : "";
  project->ReportCompileError(line.c_str());
}

int CPanelControlConversion::CheckJoins(std::initializer_list<std::pair<const char*, int>> joins) {
  for (const auto& [what, join] : joins) {
    if (join >= 0 && join <= 0xFFFF) continue;
    const std::string text = std::string("The ") + what + " " + std::to_string(join) +
                             " is beyond the joins a compiled record holds (0 to 65535); the control has not "
                             "been compiled.";
    ReportObjectError(text.c_str());
    return 0;
  }
  return 1;
}

int CPanelControlConversion::CheckStateLimits(CPanelControlState* state) {
  if (!state) return 1;
  if (!CheckJoins({{"indirect text join", state->IsIndirectText() ? state->GetIndirectTextJoin() : 0},
                   {"scroll text join", state->GetScrollTextJoin()},
                   {"state translucency join", state->GetTranslucentJoin()}}))
    return 0;
  const char* text = state->IsIndirectText() ? nullptr : state->GetText();
  if (!text) return 1;
  // Each line of a compiled text carries its length in 16 bits; a
  // double-byte text takes two bytes a character.
  int length = 0;
  char* converted = FormatMultByteString(text, &length);
  const char* bytes = converted ? converted : text;
  const size_t total = converted ? static_cast<size_t>(length) : std::strlen(text);
  size_t line = 0;
  size_t longest = 0;
  for (size_t i = 0; i < total; ++i) {
    if (bytes[i] == '\n') {
      line = 0;
    } else if (bytes[i] != '\r') {
      longest = std::max(longest, ++line);
    }
  }
  CProjectConversion::FreeString(converted);
  if (longest > 0xFFFF) {
    ReportObjectError(
        "A line of the control's text is longer than a compiled text line can be (65535 bytes); the "
        "control has not been compiled.");
    return 0;
  }
  return 1;
}

int HandControlToPage(CPanelControlConversion& control) {
  CPanelPageConversion* page = control.GetPanelPage();
  if (!page) return 0;
  // A family page that writes only its own classes' controls: the control
  // has no place in the output; the page counts it, so that the compile
  // can say the object was left out.
  if (!page->TakesGenericControls()) {
    page->CountControlWithoutPlace();
    return 1;
  }
  return page->AddControl(&control) ? 1 : 0;
}

int ConvertControl(CPanelControlConversion& control) {
  control.SetControlType(control.GetControlType());
  return HandControlToPage(control);
}
