// Animation objects: pictures shown one after another, one control record
// with a frame entry per picture.
#include "qvconvert/oldconverter.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "recordwriter.h"

using qv::cvt::RecordBytes;

// Without a page and a count there is no state array, so GetState returns null for every index.
CPanelAnimationConversion::CPanelAnimationConversion() : CPanelControlConversion() {
  CPanelAnimationConversion::Initialize();
}

CPanelAnimationConversion::CPanelAnimationConversion(CPanelPageConversion* page, int stateCount)
    : CPanelControlConversion(page, 0, stateCount) {
  // Has to run before the allocation below, because it sets m_states to null; in the other order
  // the new array would be lost.
  CPanelAnimationConversion::Initialize();
  m_states = new CPanelAnimationState[static_cast<size_t>(GetActiveStateCount())];
}

CPanelAnimationConversion::CPanelAnimationConversion(const CPanelAnimationConversion& other)
    : CPanelControlConversion(other) {
  // The new object must get an array of its own before CopyControl runs, since CopyControl copies
  // entries only into an array that already exists.
  CPanelAnimationConversion::Initialize();
  m_states = new CPanelAnimationState[static_cast<size_t>(GetActiveStateCount())];
  CPanelAnimationConversion::CopyControl(other);
}

CPanelAnimationConversion& CPanelAnimationConversion::operator=(const CPanelAnimationConversion& other) {
  if (this == &other) return *this;
  // Each level copies its own fields, the base levels first. The unqualified call at the end is
  // this class's version.
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

CPanelAnimationConversion::~CPanelAnimationConversion() { delete[] m_states; }

void CPanelAnimationConversion::Initialize() {
  m_states = nullptr;
  m_touchDigitalJoin = 0;
}

void CPanelAnimationConversion::CopyControl(const CPanelAnimationConversion& o) {
  SetPage(o.GetPage());
  // Copies only as many entries as both sides have: with 3 states here and 5 in the source,
  // entries 0 to 2 are taken. The array is not resized.
  for (int i = 0; m_states && o.m_states && i < GetActiveStateCount() && i < o.GetActiveStateCount(); ++i)
    m_states[i] = o.m_states[i];
  m_touchDigitalJoin = o.m_touchDigitalJoin;
}

// The copy is built with the same page and state count, so its array is ready when the assignment
// fills it. The caller owns the result.
CControlConversion* CPanelAnimationConversion::CreateCopy() {
  auto* copy = new CPanelAnimationConversion(GetPanelPage(), GetActiveStateCount());
  *copy = *this;
  return copy;
}

CPanelControlState* CPanelAnimationConversion::GetActiveState(int index) { return GetState(index); }

CPanelAnimationState* CPanelAnimationConversion::GetState(int index) {
  return m_states && index >= 0 && index < GetActiveStateCount() ? &m_states[index] : nullptr;
}

int CPanelAnimationConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  // The whole picture list sits in state 0; the export reads no other state.
  CPanelAnimationState* s = GetState(0);
  if (!page || !project) return 0;
  if (!s || s->GetNumberOfBitmaps() == 0) {
    SendErrorMassage(0, "No bitmaps. Did not compile.");
    return 0;
  }
  if (!IsValidPosition(GetPosition(), 0, 0)) return 0;
  int result = 0;
  // Project type 3 gets a display-list record and a script here; the other types go to the older
  // converter with the plain values.
  if (project->GetProjectType() == 3) {
    int recordIndex = 0;
    result = PrepareAnimation(&recordIndex);
    PrepareScript(recordIndex, GetTouchIndex());
  } else {
    result = oldcvt::ConvertAnimation(GetPosition(), s->IsImageCompressed(), s->IsDither(), s->GetDitherStyle(),
                                      s->GetNumberOfBitmaps(), s->GetBitmapResArray(), GetJoin());
  }
  page->ProcessingBar();
  return result;
}

int CPanelAnimationConversion::PrepareAnimation(int* recordIndex) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  CPanelAnimationState* s = GetState(0);
  if (!page || !project || !s) return 0;
  const RECT position = GetPosition();
  const unsigned long count = s->GetNumberOfBitmaps();
  // The count goes into a 16-bit field, where 65536 would come out as 0. The test stands before
  // any logic, touch area or record is made.
  if (count > 0xFFFF) {
    ReportObjectError("The animation has more pictures than its record can hold; it has not been compiled.");
    return 0;
  }
  if (!CheckJoins({{"join", GetJoin()}, {"touch digital join", m_touchDigitalJoin}})) return 0;
  int join = GetJoin();
  if (s->IsRunLocal()) {
    CPanelLogic* logic = project->GetOrCreateLogic();
    // A locally run animation without a join gets a free signal from the logic. SetJoin stores it,
    // so that the record written below and later calls of GetJoin use the number the logic drives.
    if (join == 0) {
      join = logic->NextAnimationSignal();
      SetJoin(join);
    }
    logic->AddAnimationLogic(s, join, m_touchDigitalJoin);
  }
  if (m_touchDigitalJoin != 0) AddTouchArea(position, m_touchDigitalJoin, 0, 0, 0, 0, 0, 0, page, 0, 0);

  // The fixed part is two 32-bit and fourteen 16-bit fields, 36 bytes; a frame is a 12-byte header
  // and a 12-byte picture entry. Three pictures give 36 + 72 = 108. A field added to either part
  // must be added here too.
  const size_t size = 36 + 24 * static_cast<size_t>(count);
  auto* block = new CDataBlock;
  unsigned char* buffer = block->Allocate(size + 10);
  qv::ByteWriter w = RecordBytes(project, buffer, size);
  w.U32(static_cast<unsigned long>(size));
  w.U32(1);
  w.U16(0);
  w.U16(static_cast<unsigned long>(position.left));
  w.U16(0);
  w.U16(static_cast<unsigned long>(position.top));
  w.U16(0);
  // Stores width and height, not the right and bottom edges: left 10 and right 110 give 100.
  w.U16(static_cast<unsigned long>(position.right - position.left));
  w.U16(0);
  w.U16(static_cast<unsigned long>(position.bottom - position.top));
  w.U16(0);
  w.U16(0);
  w.U16(count);
  w.U16(static_cast<unsigned long>(join));
  w.U16(0);
  w.U16(0);
  // The state's lists hold as many entries as they were given; a frame
  // beyond them has no picture.
  CImageResource** pictures = s->GetBitmapResArray();
  int result = 1;
  for (unsigned long i = 0; i < count; ++i) {
    CImageResource* picture = pictures && i < s->GetBitmapResCount() ? pictures[i] : nullptr;
    const char* name = s->GetFileName(i);
    // A failed frame lowers the result but does not end the loop, so the record still holds as
    // many entries as the count field says.
    if (!WriteAnimationState(s, position, w, 0, picture, name, static_cast<int>(i))) result = 0;
  }
  // The block is in no list yet, so it has to be deleted here; after AppendTo it must not be.
  if (!w.Ok()) {
    delete block;
    ReportObjectError("The animation's record is larger than its size allows; it has not been compiled.");
    return 0;
  }
  // Set to the record's real length, without the 10 spare bytes allocated above.
  block->size = static_cast<DWORD>(size);
  const int index = block->AppendTo(&page->GetDisplayList());
  if (recordIndex) *recordIndex = index;
  return result;
}

int CPanelAnimationConversion::WriteAnimationState(CPanelAnimationState* state, RECT rect, qv::ByteWriter& out,
                                                   unsigned short shapeCode, CImageResource* image, const char* name,
                                                   int frame) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!state || !page || !project) return 1;
  // Leaves a gap for the header, which can only be filled at the end, once AddStyle has given the
  // style index.
  unsigned char* start = out.Room(12);
  const int index = CPanelImageConversion::PrepareBitmap(
      rect, state->IsImageCompressed(), state->IsDither(), state->GetDitherStyle(), 0, 0, 0xFFFFFFFFul, 0, image, name,
      0, page, project, page->GetName(), GetControlType(), project->GetHwnd(), 0, 0, 0, 0, state->GetTranslucent(),
      state->Is16BitsGraphic(), 0, 0, 0, nullptr, 0, 0);
  out.U16(3);
  out.U16(static_cast<unsigned long>(index));
  out.U8(0);
  out.U8(TextJustifyCode(JUSTIFY_CENTER));
  out.I16(0);
  out.I16(0);
  out.U16(0);
  unsigned short styleIndex = 0, styleType = 0;
  AddStyle(rect, shapeCode, 1, &styleIndex, &styleType, state);
  // The 24 bytes are the 12 reserved above and the 12 of the picture entry, matching the size sum
  // in PrepareAnimation. Type 11 is passed in place of the styleType that AddStyle returned.
  WriteHeader(24, start, frame, styleIndex, 11, state->GetFaceColorFlag(), state->GetTranslucent());
  return 1;
}
