// Push buttons and sliders, and the focus navigation they share.
#include <cstring>
#include <string>

#include "qvconvert/msgscript.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "objectutil.h"

namespace {

// The bytes of a state's text entries at most.
int TextEstimate(const CControlState* s, bool coldFire) {
  // A state without text needs no bytes. Plain text takes 36; with the ColdFire and scrolling
  // extras it is 36 + 6 + 20 = 62.
  if (!qv::cvt::HasText(s)) return 0;
  const int scroll = qv::cvt::ScrollsHorizontally(s) ? 20 : 0;
  int n = 36 + (coldFire ? 6 : 0) + scroll;
  // A fringe with text style 0 needs further entries: the same ColdFire, scrolling text then adds
  // 192 + 32 + 20 = 244, for 306 in all.
  if (s->GetFringe() != 0 && s->GetTextStyle() == 0) n += 192 + (coldFire ? 32 : 0) + scroll;
  return n;
}

// Gives the caller an array to free with delete[], or null when there is nothing to copy. Callers
// use that null to keep pointer and length in step.
int* CopyInts(const int* list, int count) {
  if (!list || count <= 0) return nullptr;
  int* copy = new int[static_cast<size_t>(count)];
  std::memcpy(copy, list, sizeof(int) * static_cast<size_t>(count));
  return copy;
}

}  // namespace

// ---------------------------------------------------------------------------
// The navigation part

CPanelNavigationConversion::CPanelNavigationConversion() : CPanelControlConversion() {
  CPanelNavigationConversion::Initialize();
}

CPanelNavigationConversion::CPanelNavigationConversion(CPanelPageConversion* page, int inactiveStateCount,
                                                       int activeStateCount)
    : CPanelControlConversion(page, inactiveStateCount, activeStateCount) {
  CPanelNavigationConversion::Initialize();
}

// Takes over no navigation data from the source. The derived copy constructors do that through
// CopyControl and CopyNavigation, because building the states needs the derived
// MakeNavigationStates, which a call from this constructor could not reach.
CPanelNavigationConversion::CPanelNavigationConversion(const CPanelNavigationConversion& other)
    : CPanelControlConversion(other) {
  CPanelNavigationConversion::Initialize();
}

CPanelNavigationConversion::~CPanelNavigationConversion() {
  for (int d = 0; d < kDirections; ++d) {
    delete[] m_enter[d];
    m_enter[d] = nullptr;
    FreeForward(d);
  }
}

// Overwrites the pointers without freeing them, so it is only for a new object; on a used one the
// lists would leak.
void CPanelNavigationConversion::Initialize() {
  for (int d = 0; d < kDirections; ++d) {
    m_forward[d] = nullptr;
    m_forwardCount[d] = 0;
    m_target[d] = m_digital[d] = m_navType[d] = 0;
    m_enter[d] = nullptr;
    m_subrefJoin[d] = m_subrefId[d] = 0;
  }
  m_focusJoin = 0;
  m_pageFlipJoin = 0;
  m_enterCount = 0;
  // Navigation is on unless switched off; at 0 the exports still report the focus joins but make
  // no direction records.
  m_supportNavigation = 1;
}

// Each record's list is freed before the array that holds the records, since the records do not
// free it themselves. The count is left as it was, so a caller that goes on using the object must
// set it afterwards.
void CPanelNavigationConversion::FreeForward(int d) {
  for (int i = 0; m_forward[d] && i < m_forwardCount[d]; ++i) delete[] m_forward[d][i].list;
  delete[] m_forward[d];
  m_forward[d] = nullptr;
}

_SUBREFFORWARDDATA* CPanelNavigationConversion::InitialSubrefForward(int count, _SUBREFFORWARDDATA* old) {
  return InitialSubrefForwardData(count, old);
}

// Here d is an array index, not a setter's direction code, and it is not range-checked. A count of
// 0 or less leaves a null array with count 0.
void CPanelNavigationConversion::InitialForward(int d, int count) {
  FreeForward(d);
  m_forward[d] = count > 0 ? InitialSubrefForward(count, nullptr) : nullptr;
  m_forwardCount[d] = count > 0 ? count : 0;
}

namespace {

// The direction of a setter's direction code (0 left, 1 right, 2 up, 3
// down); -1 for any other.
int DirectionOfCode(int code) {
  // The arrays run clockwise from the top: up 0, right 1, down 2, left 3. The setter's codes have
  // another order, so code 2 (up) becomes index 0 and code 0 (left) becomes index 3.
  switch (code) {
    case 0: return 3;
    case 1: return 1;
    case 2: return 0;
    case 3: return 2;
    default: return -1;
  }
}

}  // namespace

void CPanelNavigationConversion::SetSubrefForwardData(int listLength, _SUBREFFORWARDDATA& record, int chainValue,
                                                      int valueA, int setMark, const int* list) {
  // The old list goes first, so the list passed in must not be the record's own.
  delete[] record.list;
  record.list = CopyInts(list, listLength);
  // The length follows the copy: with a null list it is 0 whatever was asked for, so a reader
  // never walks a missing list.
  record.listLength = record.list ? listLength : 0;
  record.setMark = setMark;
  record.valueA = valueA;
  record.chainValue = chainValue;
}

void CPanelNavigationConversion::SetSubrefForwardDataForDir(int index, int listLength, int direction, int chainValue,
                                                            int valueA, int setMark, const int* list) {
  const int d = DirectionOfCode(direction);
  // InitialForward must have made room for this direction before. An unknown code, a missing array
  // or an index past the count is passed over silently.
  if (d < 0 || !m_forward[d] || index < 0 || index >= m_forwardCount[d]) return;
  SetSubrefForwardData(listLength, m_forward[d][index], chainValue, valueA, setMark, list);
}

// Returns the first record of the direction's array, or null for an unknown code or an empty
// direction. The array still belongs to this object.
const _SUBREFFORWARDDATA* CPanelNavigationConversion::GetSubrefForwardData(int direction) const {
  const int d = DirectionOfCode(direction);
  return d < 0 ? nullptr : m_forward[d];
}

void CPanelNavigationConversion::SetEnterSubRefList(int count, const int* list, int direction) {
  // One count serves all four directions. CopyNavigation and NewDirectionRecord use it with each
  // direction's list, so the lists given for one control need the same length.
  m_enterCount = count;
  const int d = DirectionOfCode(direction);
  if (d < 0) return;
  delete[] m_enter[d];
  m_enter[d] = CopyInts(list, count);
}

// Negative counts become 0 here, so MakeNavigationStates can pass them to new[] unchecked. The
// arrays and the counts must change together, because the copy loops trust the counts.
void CPanelNavigationConversion::CreateNavigaionState(int highlightedCount, int selectedCount) {
  const int h = highlightedCount > 0 ? highlightedCount : 0;
  const int s = selectedCount > 0 ? selectedCount : 0;
  MakeNavigationStates(h, s);
  SetHighlightedStateCount(h);
  SetSelectedStateCount(s);
}

void CPanelNavigationConversion::CopyNavigation(const CPanelNavigationConversion& o) {
  // The counts tested are this object's own, not the source's, so they must be right before the
  // call. The arrays are rebuilt at that size and then filled; with both counts 0 neither step
  // runs.
  if (GetHighlightedStateCount() != 0 || GetSelectedStateCount() != 0) {
    CreateNavigaionState(GetHighlightedStateCount(), GetSelectedStateCount());
    CopyNavigationStates(o);
  }
  m_focusJoin = o.m_focusJoin;
  m_pageFlipJoin = o.m_pageFlipJoin;
  m_supportNavigation = o.m_supportNavigation;
  // Must be set before the loop, where CopyInts uses it as the length of every enter list.
  m_enterCount = o.m_enterCount;
  for (int d = 0; d < kDirections; ++d) {
    m_target[d] = o.m_target[d];
    m_digital[d] = o.m_digital[d];
    m_navType[d] = o.m_navType[d];
    delete[] m_enter[d];
    m_enter[d] = CopyInts(o.m_enter[d], m_enterCount);
    m_subrefJoin[d] = o.m_subrefJoin[d];
    m_subrefId[d] = o.m_subrefId[d];
    // Has to come before the next line: FreeForward walks the old records by the old count, and
    // with the source's count it would miss lists or run past the array.
    FreeForward(d);
    // A count without an array behind it is copied as 0, so no empty records are made for it.
    m_forwardCount[d] = o.m_forward[d] ? o.m_forwardCount[d] : 0;
    if (m_forwardCount[d]) {
      m_forward[d] = InitialSubrefForwardData(m_forwardCount[d], nullptr);
      // The new records need lists of their own, as both objects free theirs in the destructor.
      CopySubrefForwardData(m_forwardCount[d], o.m_forward[d], m_forward[d]);
    }
  }
}

// Left is the default branch, so a value that is not one of the other three directions also lands
// in the left list.
int CPanelNavigationConversion::ListOf(int direction) {
  switch (direction) {
    case kUp: return CPanelProjectConversion::kNavTop;
    case kRight: return CPanelProjectConversion::kNavRight;
    case kDown: return CPanelProjectConversion::kNavBottom;
    default: return CPanelProjectConversion::kNavLeft;
  }
}

// Fills in what button and slider records have in common; the slider then adds its ramp values.
// The caller owns the record until it puts it into a project list with AddMe2List.
CPanelMsgScript* CPanelNavigationConversion::NewDirectionRecord(int d) const {
  auto* r = new CPanelMsgScript;
  r->focusJoin = m_focusJoin;
  r->pulseJoin = m_digital[d];
  r->target = m_target[d];
  // The control's own join is the starting value. A two-axis slider replaces it with join + 1 for
  // the directions along its second axis.
  r->analogJoin = GetJoin();
  r->passThrough = m_navType[d];
  r->SetForwardTable(m_enter[d], m_enterCount);
  r->forwardConditionJoin = m_subrefJoin[d];
  r->forwardIndex = m_subrefId[d];
  if (m_forwardCount[d]) r->SetForwardRecords(m_forward[d], m_forwardCount[d]);
  return r;
}

// Leaves a block with the page's name and three joins in the project's subpage focus list. This is
// the subpage counterpart of SetExitFocusJoin, which the exports call for ordinary pages.
void CPanelNavigationConversion::AddSubpageFocus(int focusJoin, int selectedFocusJoin, int digitalJoin) {
  CPanelProjectConversion* project = GetPanelProject();
  if (!project || !m_page) return;
  const char* name = m_page->GetName() ? m_page->GetName() : "";
  const size_t n = std::strlen(name);
  auto* block = new CDataBlock;
  std::memcpy(block->Allocate(n + 1), name, n);
  // The block's size counts one byte more than the name, while wordA holds the characters alone:
  // "Main" gives 5 and 4.
  block->size = static_cast<DWORD>(n + 1);
  block->wordA = static_cast<DWORD>(n);
  block->wordB = static_cast<DWORD>(focusJoin);
  block->wordC = static_cast<DWORD>(selectedFocusJoin);
  block->wordD = static_cast<DWORD>(digitalJoin);
  block->AppendTo(&project->GetSubpageFocusList());
}

// ---------------------------------------------------------------------------
// The button

CPanelButtonConversion::CPanelButtonConversion() : CPanelNavigationConversion() {
  CPanelButtonConversion::Initialize();
}

CPanelButtonConversion::CPanelButtonConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount)
    : CPanelNavigationConversion(page, inactiveStateCount, activeStateCount) {
  // Must stand before the allocations, because it sets all four state pointers to null.
  CPanelButtonConversion::Initialize();
  m_inactive = new CPanelButtonState[static_cast<size_t>(GetInactiveStateCount())];
  m_active = new CPanelButtonState[static_cast<size_t>(GetActiveStateCount())];
}

CPanelButtonConversion::CPanelButtonConversion(const CPanelButtonConversion& other)
    : CPanelNavigationConversion(other) {
  // The arrays are made before CopyControl, which fills existing entries and allocates none for
  // the inactive and active states.
  CPanelButtonConversion::Initialize();
  m_inactive = new CPanelButtonState[static_cast<size_t>(GetInactiveStateCount())];
  m_active = new CPanelButtonState[static_cast<size_t>(GetActiveStateCount())];
  CPanelButtonConversion::CopyControl(other);
}

CPanelButtonConversion& CPanelButtonConversion::operator=(const CPanelButtonConversion& other) {
  if (this == &other) return *this;
  // Runs the base copies first, so that the counts CopyNavigation looks at are whatever those
  // copies left. The navigation part has no call of its own here; the button's CopyControl
  // includes it.
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

CPanelButtonConversion::~CPanelButtonConversion() {
  FreeStates();
  // The name was made by CopyString and goes back through the matching FreeString, not through
  // delete.
  CProjectConversion::FreeString(m_pageJumpName);
  m_pageJumpName = nullptr;
}

void CPanelButtonConversion::FreeStates() {
  delete[] m_inactive;
  delete[] m_active;
  delete[] m_highlighted;
  delete[] m_selected;
  m_inactive = m_active = m_highlighted = m_selected = nullptr;
}

void CPanelButtonConversion::Initialize() {
  // The null also matters to SetPageJumpName, which passes the old pointer to CopyString on its
  // first call.
  m_pageJumpName = nullptr;
  m_inactive = m_active = m_highlighted = m_selected = nullptr;
  m_suppressKeyClick = 0;
}

CControlConversion* CPanelButtonConversion::CreateCopy() {
  // Only the inactive and active arrays are sized here; highlighted and selected states are built
  // during the assignment by CopyNavigation. The caller owns the copy.
  auto* copy = new CPanelButtonConversion(GetPanelPage(), GetInactiveStateCount(), GetActiveStateCount());
  *copy = *this;
  return copy;
}

void CPanelButtonConversion::SetPageJumpName(const char* name) {
  m_pageJumpName = CProjectConversion::CopyString(m_pageJumpName, name);
}

// Old entries are dropped, not carried over. Sizes must be 0 or more, which CreateNavigaionState
// sees to.
void CPanelButtonConversion::MakeNavigationStates(int highlightedCount, int selectedCount) {
  delete[] m_highlighted;
  delete[] m_selected;
  m_highlighted = new CPanelButtonState[static_cast<size_t>(highlightedCount)];
  m_selected = new CPanelButtonState[static_cast<size_t>(selectedCount)];
}

void CPanelButtonConversion::CopyNavigationStates(const CPanelNavigationConversion& base) {
  // The cast holds because CopyNavigation is reached from the button's CopyControl, whose source
  // is a button. A call with another kind of control would break it.
  const auto& o = static_cast<const CPanelButtonConversion&>(base);
  for (int i = 0; o.m_highlighted && i < GetHighlightedStateCount() && i < o.GetHighlightedStateCount(); ++i)
    m_highlighted[i] = o.m_highlighted[i];
  for (int i = 0; o.m_selected && i < GetSelectedStateCount() && i < o.GetSelectedStateCount(); ++i)
    m_selected[i] = o.m_selected[i];
}

void CPanelButtonConversion::CopyControl(const CPanelButtonConversion& o) {
  SetPage(o.GetPage());
  for (int i = 0; m_inactive && o.m_inactive && i < GetInactiveStateCount() && i < o.GetInactiveStateCount(); ++i)
    m_inactive[i] = o.m_inactive[i];
  for (int i = 0; m_active && o.m_active && i < GetActiveStateCount() && i < o.GetActiveStateCount(); ++i)
    m_active[i] = o.m_active[i];
  m_pageJumpName = CProjectConversion::CopyString(m_pageJumpName, o.m_pageJumpName);
  m_suppressKeyClick = o.m_suppressKeyClick;
  // Stands after the button's own fields and calls back into MakeNavigationStates and
  // CopyNavigationStates of this class.
  CopyNavigation(o);
}

int CPanelButtonConversion::IsDisplayable(CPanelControlState* state) {
  // A button counts as displayable with a picture name alone, even where the base class finds
  // nothing to show.
  if (CPanelControlConversion::IsDisplayable(state) == 1) return 1;
  const auto* s = dynamic_cast<CPanelButtonState*>(state);
  return s && s->GetImageName() ? 1 : 0;
}

int CPanelButtonConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return 0;
  int result = 0;
  if (project->GetProjectType() == 3) {
    // A logic-only button gets no record and no touch area, but its logic is still added below.
    // The result then stays 0, which here does not mean an error.
    if (!IsLogicOnly()) result = PrepareButton();
    // Joins up to and including 999 get button logic; a button with join 1000 is drawn but adds
    // none.
    if (pnlLogicEnabled() && GetJoin() <= 999) project->GetOrCreateLogic()->AddButtonLogic(this);
  } else {
    if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 0;
    // Supplies default values when the button has no inactive or no active state, so the reads
    // below need no null checks. It must live until the converter call, since v keeps pointers
    // taken from it.
    CPanelButtonState empty;
    CPanelButtonState* in = GetInactiveStateCount() ? &m_inactive[0] : &empty;
    CPanelButtonState* act = GetActiveStateCount() ? &m_active[0] : &empty;
    oldcvt::ButtonValues v;
    v.position = GetPosition();
    v.frame = in->GetFrame();
    v.shape = GetShape();
    v.style = GetStyle();
    v.inFrameColor = in->GetFrameColor();
    v.inFrameFlag = in->GetFrameColorFlag();
    v.inFaceColor = in->GetFaceColor();
    v.inFaceFlag = in->GetFaceColorFlag();
    v.inTextColor = in->GetTextColor();
    v.inTextFlag = in->GetTextColorFlag();
    v.actFrameColor = act->GetFrameColor();
    v.actFrameFlag = act->GetFrameColorFlag();
    v.actFaceColor = act->GetFaceColor();
    v.actFaceFlag = act->GetFaceColorFlag();
    v.actTextColor = act->GetTextColor();
    v.actTextFlag = act->GetTextColorFlag();
    v.text = in->GetText();
    v.font = in->GetFont();
    v.fringe = in->GetFringe();
    v.textJustify = in->GetTextJustify();
    v.join = GetJoin();
    v.pageJumpName = m_pageJumpName;
    // Fills the picture fields of both states with the same code, so that a field added for one
    // cannot be forgotten for the other.
    for (auto [from, to] : {std::pair<CPanelButtonState*, oldcvt::ButtonValues::Picture*>{in, &v.in}, {act, &v.act}}) {
      to->position = from->GetImagePosition();
      to->dither = from->IsDither();
      to->ditherStyle = from->GetDitherStyle();
      to->image = from->GetImageRes();
      to->name = from->GetImageName();
      to->transparentColor = from->GetTransparentColor();
      to->transparent = from->IsTransparentColorFlag() ? 2 : 0;
    }
    // Justification and compression are read from the inactive state only, so an active state's
    // own settings for them have no effect on this path.
    v.imageJustify = in->GetImageJustify();
    v.imageCompressed = in->IsImageCompressed();
    v.inBackColor = in->GetColorBackground();
    v.inForeColor = in->GetColorForeground();
    v.inBackFlag = in->GetColorFlagBackground();
    v.inForeFlag = in->GetColorFlagForeground();
    v.actBackColor = act->GetColorBackground();
    v.actForeColor = act->GetColorForeground();
    v.actBackFlag = act->GetColorFlagBackground();
    v.actForeFlag = act->GetColorFlagForeground();
    v.feedbackType = GetFeedbackType();
    v.duration = GetDuration();
    v.interlockName = GetInterlockName();
    v.suppressKeyClick = m_suppressKeyClick;
    v.indirectText = in->IsIndirectText();
    v.indirectTextJoin = in->GetIndirectTextJoin();
    v.logicOnly = IsLogicOnly();
    v.digitalOffset = GetDigitalOffSet();
    result = oldcvt::ConvertBitmapButton(v);
  }
  page->ProcessingBar();
  return result;
}

int CPanelButtonConversion::PrepareButton() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  const int join = GetJoin();
  if (!CheckJoins({{"join", join}, {"focus join", m_focusJoin}})) return 0;
  // A button the page cannot show leaves nothing behind, not even its
  // touch area.
  if (!CheckPositionFirst()) return 0;

  // Stays 0 without a page jump, becomes -1 for "Return", and is otherwise the target name's index
  // in the page's string pool.
  int pageFlip = 0;
  if (m_pageJumpName && std::strcmp(m_pageJumpName, "None") != 0) {
    if (std::strcmp(m_pageJumpName, "Return") == 0) {
      pageFlip = -1;
    } else {
      // An empty pool first gets a filler entry, so a real page name never takes the pool's first
      // index. The tests below see only a pageFlip above 0 as a target; without the filler the
      // first jump could be taken for none.
      if (!page->GetStringPool()) {
        static const char kPlaceHolder[] = "PlaceHolder";
        AddDataBlock(&page->GetStringPool(), reinterpret_cast<const BYTE*>(kPlaceHolder), sizeof kPlaceHolder - 1, 1, 1,
                     project);
      }
      // The pool holds page file names: "Main" is stored as "Main.qvpage", 11 bytes, with no
      // terminating zero counted.
      const std::string target = std::string(m_pageJumpName) + ".qvpage";
      pageFlip = AddDataBlock(&page->GetStringPool(), reinterpret_cast<const BYTE*>(target.data()),
                              static_cast<DWORD>(target.size()), 1, 1, nullptr);
    }
  }
  // The value is carried in 16 bits, so the -1 of "Return" arrives as 0xFFFF.
  AddTouchArea(GetPosition(), join, 0, 0, 0, static_cast<unsigned short>(pageFlip), m_suppressKeyClick, 0, page, 0, 0);
  int recordIndex = 0;
  if (!PrepareControl(&recordIndex, 1)) return 0;
  // Ties the record to its touch area, so both must have been made before.
  const int result = PrepareScript(recordIndex, GetTouchIndex());

  if (pnlGetNavigation("")) {
    if (page->IsSubPage())
      AddSubpageFocus(m_focusJoin, 0, 0);
    else
      page->SetExitFocusJoin(m_focusJoin, 1);
    if (!m_supportNavigation) return result;
    for (int d = 0; d < kDirections; ++d) {
      // A direction with neither a target nor a digital join has nothing to do and gets no record.
      if (m_target[d] == 0 && m_digital[d] == 0) continue;
      NewDirectionRecord(d)->AddMe2List(
          &project->GetNavigationList(static_cast<CPanelProjectConversion::NavigationList>(ListOf(d))));
    }
    // The select record is for pressing the focused button: it is made when the button jumps,
    // returns or has a join.
    if (pageFlip > 0 || pageFlip == -1 || join != 0) {
      auto* direct = new CPanelMsgScript;
      direct->focusJoin = m_focusJoin;
      // The target is the page-flip join for a named page, -1 for "Return" and 0 for a button that
      // only sends its join. The pool index itself is not used here.
      direct->target = pageFlip > 0 ? m_pageFlipJoin : pageFlip == -1 ? -1 : 0;
      if (join != 0) direct->pulseJoin = join;
      direct->analogJoin = join;
      direct->AddMe2List(&project->GetNavigationList(CPanelProjectConversion::kNavSelect));
    }
  }
  return result;
}

// Must give at least what WriteControlState writes for the same state, so the two have to be
// changed together. Plain text with a fixed picture gives 12 + 36 + 12 = 60.
int CPanelButtonConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  const auto* s = dynamic_cast<CPanelButtonState*>(state);
  if (!s) return 12;
  const CPanelProjectConversion* project = GetPanelProject();
  const bool coldFire = project && project->IsColdfirePanel();
  int n = 12 + TextEstimate(s, coldFire);
  // Asks only for a name, while the writer also wants the picture itself. A named but missing
  // picture thus makes the estimate too large, never too small.
  if (s->GetImageName()) {
    auto* b = const_cast<CPanelButtonState*>(s);
    const char* path = b->GetDynamicGraphicPath();
    // A dynamic picture takes 28 bytes, and its path is counted only when no serial join supplies
    // it: the path "pic.png" gives 28 + 7 = 35.
    if (!IsDynamicGraphic(path, b->GetGraphicSerialJoin()))
      n += 12;
    else
      n += 28 + (path && b->GetGraphicSerialJoin() == 0 ? static_cast<int>(std::strlen(path)) : 0);
  }
  return n;
}

int CPanelButtonConversion::WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode,
                                              int active) {
  auto* s = dynamic_cast<CPanelButtonState*>(state);
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!s || !page || !project) return 1;
  // Remembered because the record's length is known only at the end; the header's 12 bytes are
  // reserved next and count towards it.
  const size_t begin = out.Offset();
  unsigned char* start = out.Room(12);
  const bool image = s->GetImageName() && s->GetImageRes();
  const RECT imageRect = s->GetImagePosition();
  if (image) {
    const int index = CPanelImageConversion::PrepareBitmap(
        imageRect, s->IsImageCompressed(), s->IsDither(), s->GetDitherStyle(), s->GetColorBackground(), 0,
        s->GetColorForeground(), 0, s->GetImageRes(), s->GetImageName(), 0, page, project, page->GetName(),
        GetControlType(), project->GetHwnd(), 0, s->GetTransparentColor(), s->IsTransparentColorFlag(), 0,
        s->GetTranslucent(), s->Is16BitsGraphic(), 0, 0, 0, nullptr, 0, 0);
    if (!IsDynamicGraphic(s->GetDynamicGraphicPath(), s->GetGraphicSerialJoin()))
      WriteFaceImage(index, s->GetImageJustify(), imageRect, s->GetImageXOffset(), s->GetImageYOffset(),
                     s->GetImageType(), s->GetImageLockHeight(), s->GetImageLockWidth(), 0, 3, out);
    else
      WriteDynamicImage(index, s->GetImageJustify(), imageRect, s->GetImageXOffset(), s->GetImageYOffset(),
                        s->GetImageType(), s->GetImageLockHeight(), s->GetImageLockWidth(), s->GetGraphicSerialJoin(),
                        s->GetGraphicAnalogJoin(), s->GetRefreshRate(), s->GetDynamicGraphicPath(),
                        s->IsMaintainRatio(), s->GetAspectJoin(), out);
  }
  if (qv::cvt::HasText(s)) WriteText(s, active, out, 0);
  unsigned short styleIndex = 0, styleType = 0;
  AddStyle(GetPosition(), shapeCode, active, &styleIndex, &styleType, s);
  const RECT& pos = GetPosition();
  // When an opaque picture covers the button exactly, the style type from AddStyle gives way to
  // 11. One pixel of difference on any edge keeps the style's own type.
  if (image && imageRect.left == pos.left && imageRect.top == pos.top && imageRect.right == pos.right &&
      imageRect.bottom == pos.bottom) {
    const bool png = IsGraphicPNG(s->GetImageName()) != 0;
    // A PNG counts as transparent whenever PNG support is on, whatever its colour flag says; with
    // support off it counts as opaque. Other formats go by the flag alone.
    const bool transparent = (pnlIsSupportPNGFormat() && png) || (s->IsTransparentColorFlag() && !png);
    if (!transparent) styleType = 11;
  }
  // State types 1 and 2 both set the top bit: mode 3 becomes 0x8003. The slider treats the two
  // types differently.
  const int mode = s->GetMode() + (s->GetStateType() == 1 || s->GetStateType() == 2 ? 0x8000 : 0);
  WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, mode, styleIndex, styleType,
              s->GetFaceColorFlag(), s->GetTranslucent());
  return 1;
}

// ---------------------------------------------------------------------------
// The slider

CPanelSliderConversion::CPanelSliderConversion() : CPanelNavigationConversion() {
  CPanelSliderConversion::Initialize();
}

CPanelSliderConversion::CPanelSliderConversion(CPanelPageConversion* page, int stateCount)
    : CPanelNavigationConversion(page, stateCount, 0) {
  CPanelSliderConversion::Initialize();
  m_states = new CPanelSliderState[static_cast<size_t>(GetInactiveStateCount())];
}

CPanelSliderConversion::CPanelSliderConversion(const CPanelSliderConversion& other)
    : CPanelNavigationConversion(other) {
  CPanelSliderConversion::Initialize();
  m_states = new CPanelSliderState[static_cast<size_t>(GetInactiveStateCount())];
  CPanelSliderConversion::CopyControl(other);
}

CPanelSliderConversion& CPanelSliderConversion::operator=(const CPanelSliderConversion& other) {
  // Assigning an object to itself must stop here, because CopyNavigation frees the lists it is
  // about to read.
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

// The jump lists and forward records are not handled here; the navigation class's destructor,
// which runs next, frees them.
CPanelSliderConversion::~CPanelSliderConversion() {
  delete[] m_states;
  delete[] m_highlighted;
  delete[] m_selected;
}

void CPanelSliderConversion::Initialize() {
  m_states = m_highlighted = m_selected = nullptr;
  m_digitalJoin = m_springReturned = m_suppressKeyClick = m_selFocusJoin = m_slewRate = 0;
}

CControlConversion* CPanelSliderConversion::CreateCopy() {
  auto* copy = new CPanelSliderConversion(GetPanelPage(), GetInactiveStateCount());
  *copy = *this;
  return copy;
}

// Called by CreateNavigaionState, which has already raised negative counts to 0; the slider only
// supplies arrays of its own state type.
void CPanelSliderConversion::MakeNavigationStates(int highlightedCount, int selectedCount) {
  delete[] m_highlighted;
  delete[] m_selected;
  m_highlighted = new CPanelSliderState[static_cast<size_t>(highlightedCount)];
  m_selected = new CPanelSliderState[static_cast<size_t>(selectedCount)];
}

void CPanelSliderConversion::CopyNavigationStates(const CPanelNavigationConversion& base) {
  const auto& o = static_cast<const CPanelSliderConversion&>(base);
  for (int i = 0; o.m_highlighted && i < GetHighlightedStateCount() && i < o.GetHighlightedStateCount(); ++i)
    m_highlighted[i] = o.m_highlighted[i];
  for (int i = 0; o.m_selected && i < GetSelectedStateCount() && i < o.GetSelectedStateCount(); ++i)
    m_selected[i] = o.m_selected[i];
}

void CPanelSliderConversion::CopyControl(const CPanelSliderConversion& o) {
  m_digitalJoin = o.m_digitalJoin;
  m_springReturned = o.m_springReturned;
  m_suppressKeyClick = o.m_suppressKeyClick;
  SetPage(o.GetPage());
  for (int i = 0; m_states && o.m_states && i < GetInactiveStateCount() && i < o.GetInactiveStateCount(); ++i)
    m_states[i] = o.m_states[i];
  m_selFocusJoin = o.m_selFocusJoin;
  m_slewRate = o.m_slewRate;
  // Comes last, after the base copies and the slider's fields, and builds the highlighted and
  // selected arrays.
  CopyNavigation(o);
}

int CPanelSliderConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return 0;
  int result;
  if (project->GetProjectType() == 3) {
    result = PrepareSlider();
  } else {
    if (!IsValidPosition(GetPosition(), 0, 0)) return 0;
    CPanelSliderState empty;
    // Only the first state is exported on this path; without one, the default values of the empty
    // state are used.
    CPanelSliderState* s = GetInactiveStateCount() ? &m_states[0] : &empty;
    result =
        oldcvt::ConvertSlider(GetPosition(), s->GetFrameColor(), s->GetFrameColorFlag(), s->GetGaugeColor(),
                              s->GetGaugeColorFlag(), s->GetIndicatorColor(), s->GetIndicatorColorFlag(), s->GetFrame(),
                              GetShape(), GetStyle(), s->GetBarOrLine(), s->GetBarFillDirection(), s->GetLineStyle(),
                              (s->GetLineThickness() + 1) / 2, s->GetLineOrientation(), GetJoin(), m_springReturned);
  }
  page->ProcessingBar();
  return result;
}

int CPanelSliderConversion::PrepareSlider() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  const RECT position = GetPosition();
  const int join = GetJoin();
  // One state with a line style is enough to make the slider use join + 1 as well, so that number
  // must pass the check too: join 100 also claims 101.
  bool secondJoin = false;
  for (int i = 0; i < GetInactiveStateCount(); ++i)
    if (m_states[i].GetLineStyle() != 0) secondJoin = true;
  if (!CheckJoins({{"join", join}, {"second axis join", secondJoin ? join + 1 : 0}, {"digital join", m_digitalJoin}}))
    return 0;
  // A slider the page cannot show leaves nothing behind.
  if (!CheckPositionFirst()) return 0;
  int recordIndex = 0;
  const int result = PrepareControl(&recordIndex, 0);
  // Uses the touch index as it stands before the slider's own area is added further down, unlike
  // the button, which adds its area first.
  PrepareScript(recordIndex, GetTouchIndex());

  const long width = position.right - position.left;
  const long height = position.bottom - position.top;
  // The loop sorts the slider by all its states: lines go by their own orientation, bars by the
  // shape of the control. A square bar slider counts as vertical.
  bool twoAxis = false, vertical = false, horizontal = false, allBars = true, reversed = false;
  for (int i = 0; i < GetInactiveStateCount(); ++i) {
    const CPanelSliderState& s = m_states[i];
    if (s.GetBarOrLine() != 0) {
      if (s.GetLineStyle() != 0) twoAxis = true;
      if (s.GetLineOrientation() != 0)
        horizontal = true;
      else
        vertical = true;
      allBars = false;
    } else if (height >= width) {
      vertical = true;
    } else {
      horizontal = true;
    }
    if (s.GetBarFillDirection() == 1) reversed = true;
  }
  const int signedTouch = IsSignedTouch();
  const auto u16 = [](int v) { return static_cast<unsigned short>(v); };
  // Two joins are needed when a state has two axes, and also when the states disagree about the
  // direction.
  if (twoAxis || (vertical && horizontal)) {
    // The longer side keeps the main join. With join 20, a slider 50 wide and 200 high gets 21 for
    // horizontal and 20 for vertical movement; a wide one gets them the other way round.
    const bool upright = height >= width;
    AddTouchArea(position, m_digitalJoin, u16(upright ? join + 1 : join), u16(upright ? join : join + 1), 0, 0,
                 m_suppressKeyClick, m_springReturned, page, signedTouch, signedTouch);
  } else if (vertical) {
    // A single-axis area passes 0 for the unused axis, both as its join and as its signed flag.
    AddTouchArea(position, m_digitalJoin, 0, u16(join), 0, 0, m_suppressKeyClick, m_springReturned, page, 0,
                 signedTouch);
  } else if (horizontal) {
    AddTouchArea(position, m_digitalJoin, u16(join), 0, 0, 0, m_suppressKeyClick, m_springReturned, page, signedTouch,
                 0);
  }

  if (!pnlGetNavigation("")) return result;
  // A reversed fill direction counts only if every state is a bar; one line state switches it off
  // for the whole slider.
  if (twoAxis || !allBars) reversed = false;
  if (page->IsSubPage()) {
    AddSubpageFocus(m_focusJoin, m_selFocusJoin, m_digitalJoin);
  } else {
    page->SetExitFocusJoin(m_focusJoin, 1);
    page->SetExitFocusJoin(m_selFocusJoin, 1);
  }
  if (!m_supportNavigation) return result;
  // The axis to which the touch area gives join + 1 on a two-axis slider.
  const bool secondAxisIsHorizontal = height >= width;
  for (int d = 0; d < kDirections; ++d) {
    const bool verticalDirection = d == kUp || d == kDown;
    const bool alongAxis = verticalDirection ? vertical : horizontal;
    // Unlike a button, a slider also gets a record for a direction without target or join if that
    // direction moves its value.
    if (m_target[d] == 0 && m_digital[d] == 0 && !alongAxis && !twoAxis) continue;
    CPanelMsgScript* r = NewDirectionRecord(d);
    // True for the directions along the second axis. On an upright slider that is left and right:
    // false != true, so they get join + 1, while up and down keep join.
    if (twoAxis && verticalDirection != secondAxisIsHorizontal) r->analogJoin = join + 1;
    r->conditionJoin = m_selFocusJoin;
    r->rampSteps = m_slewRate;
    // Up and right ramp with 0, down and left with 1; a reversed bar swaps the two.
    r->rampValue = (d == kUp || d == kRight) ? (reversed ? 1 : 0) : (reversed ? 0 : 1);
    r->kind = 1;
    // Set only where the direction really moves the value; a record made just for a target or a
    // digital join gets 0.
    r->rampFlag = alongAxis || twoAxis ? 1 : 0;
    r->AddMe2List(&project->GetNavigationList(static_cast<CPanelProjectConversion::NavigationList>(ListOf(d))));
  }
  // Pressing select on the focused slider works through its join, so without one there is no
  // record.
  if (join != 0) {
    auto* direct = new CPanelMsgScript;
    direct->focusJoin = m_focusJoin;
    direct->pulseJoin = join;
    direct->conditionJoin = m_selFocusJoin;
    direct->analogJoin = join;
    direct->rampSteps = m_slewRate;
    direct->kind = 1;
    direct->secondPulseJoin = m_digitalJoin;
    direct->AddMe2List(&project->GetNavigationList(CPanelProjectConversion::kNavSelect));
  }
  return result;
}

// The counterpart of WriteControlState below, as in the button. A line state with a second axis
// and no text gives 12 + 16 + 16 = 44.
int CPanelSliderConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  auto* s = dynamic_cast<CPanelSliderState*>(state);
  if (!s) return 12;
  const CPanelProjectConversion* project = GetPanelProject();
  const bool coldFire = project && project->IsColdfirePanel();
  int n = 12;
  if (s->GetBarOrLine() != 2) {
    n += 16;
    // The extra 32 bytes are for ColdFire panels only, and only with a fringe and text style 0,
    // the same pair of conditions that TextEstimate uses.
    if (s->GetFringe() != 0 && s->GetTextStyle() == 0 && coldFire) n += 32;
    if (s->GetLineStyle() != 0) n += 16;
  }
  n += TextEstimate(s, coldFire);
  if (s->GetFaceImageRes() && s->GetFaceImageName()) n += 12;
  return n;
}

int CPanelSliderConversion::WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode,
                                              int active) {
  auto* s = dynamic_cast<CPanelSliderState*>(state);
  if (!s) return 1;
  // A mismatch is only reported; the state is still written.
  if ((s->IsSignedFeedback() != 0) != (IsSignedTouch() != 0))
    SendErrorMassage(10, "Signed Touch and Signed Feedback do not match for Slider Object");
  const size_t begin = out.Offset();
  unsigned char* start = out.Room(12);
  WriteSliderAndGauge(out, s, 0, 0);
  if (qv::cvt::HasText(s)) WriteText(s, active, out, 0);
  unsigned short styleIndex = 0, styleType = 0;
  AddStyle(GetPosition(), shapeCode, active, &styleIndex, &styleType, s);
  // Here state type 2 sets the two top bits and not just one as in the button: mode 1 becomes
  // 0x8001 for type 1 and 0xC001 for type 2.
  const int mode = s->GetMode() + (s->GetStateType() == 1 ? 0x8000 : s->GetStateType() == 2 ? 0xC000 : 0);
  // The length runs from the reserved header to the last byte written, so this call must stay
  // after the gauge and text entries.
  WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, mode, styleIndex, styleType, 0,
              s->GetTranslucent());
  return 1;
}
