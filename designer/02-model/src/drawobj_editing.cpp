// Editing services of the drawing object: copying, deletion checks, the
// outside tool's id and the information text shown for an object.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "qvmodel/designerasks.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvmodel/designerasks.h"

// Copies objects and their properties, decides on deletion, keeps object ids registered with the
// document and builds the text that describes an object. Cloning carries over the position, main
// join, shown state and the face colour of the first state on each side; the wider set of options
// and names is copied by a separate call on an existing target. The description is collected as
// separate lines, each added only if the object's capability queries and stored values call for
// it, and then joined and measured at the end. List helpers for page names and integer arrays
// complete it.
CDrawObj* CDrawObj::Clone(CObjectPage* pageItem, BOOL, BOOL) {
  auto* copy = new CDrawObj(m_position);
  copy->SetMainJoin(GetMainJoin());
  copy->m_bShowsActive = m_bShowsActive;
  for (bool active : {true, false}) {
    CDrawObjPropState* from = active ? GetActivePropState(0) : GetInactivePropState(0);
    CDrawObjPropState* to = active ? copy->GetActivePropState(0) : copy->GetInactivePropState(0);
    if (!from || !to) continue;
    to->SetFaceColor(from->GetFaceColor());
    to->SetFaceColorFlag(from->GetFaceColorFlag());
  }
  if (pageItem && !pageItem->AddObject(copy)) {
    // The page refused it: the copy is still the caller's.
    return copy;
  }
  return copy;
}

void CDrawObj::CopyPropertiesTo(CDrawObj* target) {
  if (!target) return;
  // The target keeps a panel it already has; only an empty one is filled from this object.
  if (target->m_madeFor.IsEmpty()) target->m_madeFor = GetPanel();
  target->m_nOptionJ = m_nOptionJ;
  target->m_nOptionK = m_nOptionK;
  target->m_bScriptChild = m_bScriptChild;
  target->m_nOptionA = m_nOptionA;
  target->m_bLocked = m_bLocked;
  target->m_nOptionC = m_nOptionC;
  target->m_nOptionB = m_nOptionB;
  target->m_strThemeStyle = m_strThemeStyle;
  target->m_nSimulationMode = m_nSimulationMode;
  CObjectProject* document = target->GetDocument();
  // The target gets a fresh id rather than a copy of this object's, since an id stands for one
  // object in the document. That happens only in config tool mode, inside a project, with a
  // transient value of 0 and no id given yet.
  if (qv::model::host::ConfigToolMode(document) && document && target->GetTransientValue() == 0 &&
      target->m_nKelvoObjectId == 0)
    target->SetUniqueId(document->AllocateObjectId());
  target->m_bAliased = m_bAliased;
  target->m_nCornerRadius = m_nCornerRadius;
  target->m_nCopiedValue = m_nCopiedValue;
  target->m_nRuntime7 = m_nRuntime7;
  target->m_strDescription = m_strDescription;
  target->m_bPanelDescribedJoin = m_bPanelDescribedJoin;
  target->m_strExtraB = m_strExtraB;
  target->m_strObjectName = m_strObjectName;
  target->m_nAnchorFlags = m_nAnchorFlags;
}

// Protection is checked first, so it holds even on a deleted page. In config tool mode the refusal
// is silent; otherwise the designer is told.
BOOL CDrawObj::CanDelete(int, int flags) {
  if (IsProtected()) {
    if (!qv::model::host::ConfigToolMode(GetDocument()))
      qv::model::TellDesigner(*this, "object is protected and cannot be deleted.", MB_ICONWARNING);
    return FALSE;
  }
  // An object on a page that is itself deleted may go without the state check.
  if (m_pPageItem && m_pPageItem->IsDeleted()) return TRUE;
  return CanDeleteState(flags);
}

void CDrawObj::SetUniqueId(int id) {
  CObjectProject* document = GetDocument();
  // The old id must be released before the field is overwritten, or the document would keep an
  // entry under a number the object no longer has. Passing 0 only releases, because ids of 0 or
  // less are not registered.
  if (m_nKelvoObjectId > 0 && document) document->UnregisterKelvoObjectId(m_nKelvoObjectId);
  m_nKelvoObjectId = id;
  if (id > 0 && document) document->RegisterObjectId(id, this);
}

// ---- Information text ------------------------------------------------------------------------

namespace {
// Slot 0 shifts digital joins, slot 1 analog, state and scrolling-text joins, and slot 2 serial
// joins. A null array means no shift.
int Offset(const int* offsets, int which) { return offsets ? offsets[which] : 0; }

CString Cut(const CString& text, int length) { return text.GetLength() > length ? text.Left(length) + "..." : text; }
}  // namespace

// A join of 0 or less counts as unset and gives no line. Join 5 with an offset of 100 reads
// "Digital Join: 105".
void CDrawObj::AppendDigitalJoinInfo(CStringArray& lines, const CString& label, const int* offsets) {
  if (GetMainJoin() <= 0) return;
  CString line;
  line.Format("%s%d", label.GetString(), GetMainJoin() + Offset(offsets, 0));
  lines.Add(line);
}

void CDrawObj::GetJoinInfoText(CStringArray& lines, const CString& label, const CString&, const int* offsets) {
  if (GetMainJoin() <= 0) return;
  CString line;
  line.Format("%s%d", label.GetString(), GetMainJoin() + Offset(offsets, 1));
  lines.Add(line);
}

void CDrawObj::AppendModeJoinInfo(CStringArray& lines, BOOL active, const CString& label, const int* offsets) {
  const int join = active ? m_nActiveModeJoin : m_nInactiveModeJoin;
  if (join <= 0) return;
  CString line;
  line.Format("%s%d", label.GetString(), join + Offset(offsets, 1));
  lines.Add(line);
}

// With no device, width or offsets the text shows the joins as stored and nothing is measured.
CString CDrawObj::GetInfoText(CObjectPage*) { return BuildInfoText(nullptr, nullptr, nullptr); }

CString CDrawObj::BuildInfoText(CDC* dc, int* width, const int* offsets) {
  CStringArray lines;
  const bool highlightedLists = HasHighlightedLists();
  CDrawObjPropState* state;
  // Highlighted objects read their state from the theme lists, others from the ordinary ones.
  // Either may yield null, so the lines that need a state test it first.
  if (highlightedLists && IsHighlighted())
    state = m_bShowsActive ? GetActiveThemePropState(-1) : GetInactiveThemePropState(-1);
  else
    state = m_bShowsActive ? GetActivePropState(-1) : GetInactivePropState(-1);
  CString title = GetTypeName();
  title.MakeUpper();
  const CString detail = Cut(m_strDescription, 50);
  CString first;
  first.Format("%s%s%s", title.GetString(), detail.IsEmpty() ? "" : ": ", detail.GetString());
  lines.Add(first);
  if (HasDigitalJoin()) AppendDigitalJoinInfo(lines, "Digital Join: ", offsets);
  if (HasAnalogJoin()) GetJoinInfoText(lines, "Analog Join: ", "Second Analog Join: ", offsets);
  if (HasPageFlip()) AppendPageFlipInfo(lines, "Page Flip: ");
  if (GetPanel().LogicEnabled() && GetPanel().GetPanelCode() != 5) GetFeedbackTypeText(lines, "Logic: ");
  const BOOL hasActive = HasActiveState();
  // The highlighted wording comes first, so such an object gets its state line even when
  // HasActiveState says no.
  if (highlightedLists && IsHighlighted())
    lines.Add(m_bShowsActive ? "State: Hi/Active" : "State: Hi/Inactive");
  else if (hasActive)
    lines.Add(m_bShowsActive ? "State: Active" : "State: Inactive");
  if (HasStateJoin()) AppendModeJoinInfo(lines, m_bShowsActive, "State Join: ", offsets);
  if (HasModes() && state) {
    CString line;
    line.Format("Mode: %d", state->GetMode());
    lines.Add(line);
  }
  // The indirect-text flag is the one ApplyIndirectTextMarker sets for a text like "@12".
  if (state && HasSerialJoin() && SupportsText() && state->GetIndirectTextFlag()) {
    const int join = state->GetIndirectTextJoin();
    CString line;
    // Only a positive join is shifted, so an unset 0 still shows as 0 and not as the bare offset.
    line.Format("Serial Join: %d", join > 0 ? join + Offset(offsets, 2) : join);
    lines.Add(line);
  }
  if (state && HasScrollingTextJoin()) {
    const int join = state->GetScrollingTextJoin();
    CString line;
    line.Format("Scrolling Text Join: %d", join > 0 ? join + Offset(offsets, 1) : join);
    lines.Add(line);
  }
  if (state && state->GetThemeStyleName() != "None") lines.Add("Theme Style: " + state->GetThemeStyleName());
  if (!GetNavigationName().IsEmpty()) lines.Add("Navigation Name:" + GetNavigationName());
  if (!m_groupIds.IsEmpty()) {
    CString groups;
    for (INT_PTR i = 0; i < m_groupIds.GetSize(); ++i) {
      // Starts a new row after every 15 ids, so the sixteenth, at index 15, opens the second row.
      // The comma left after the last id is trimmed below.
      if (i > 0 && i % 15 == 0) groups += "\n";
      CString id;
      id.Format("%d,", m_groupIds.GetAt(i));
      groups += id;
    }
    groups.TrimRight(',');
    lines.Add("Group: " + groups);
  }
  CModelHost* host = qv::model::HostOf(*this);
  if (host && host->ShowsTemplateData() && !m_strExtraB.IsEmpty()) lines.Add("Template Data: " + m_strExtraB);
  GetJoinOffsetText(lines);
  CString text;
  int widest = 0;
  // Lines are joined with CRLF and none after the last. The width is that of the widest entry and
  // stays 0 without a device. Anything to be shown must be in the list before this loop.
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    if (dc) widest = std::max<int>(widest, dc->GetTextExtent(lines.GetAt(i)).cx);
    if (i > 0) text += "\r\n";
    text += lines.GetAt(i);
  }
  if (width) *width = widest;
  return text;
}

// ---- Page lists and navigation entry lists ---------------------------------------------------

void CDrawObj::ReplaceResourceInProperties(CObjectResource*, CObjectResource*) {}

// Appends the names of the project's pages, leaving out the object's own page, subpages, window
// layouts and the sound manager page. Returns the place of the given name in the list, or -1 if it
// was not added or there is no project.
int CDrawObj::FillPageComboBox(const CString& name, CStringArray& names) const {
  static const char kSoundManagerPage[] = "_QUORVEL_Sound_Manager_QUORVEL_";
  CObjectProject* document = GetDocument();
  int found = -1;
  const int count = document ? document->GetObjectPageCount() : 0;
  for (int i = 0; i < count; ++i) {
    CObjectPage* page = document->GetObjectPageAt(i);
    if (!page || page == m_pPageItem || page->IsSubpage() || page->IsWindowLayout()) continue;
    const CString pageName = page->GetPageName();
    if (pageName == kSoundManagerPage) continue;
    // Taken before the name is added, so it is the index the name is about to get. With two
    // entries already in the list, a match on the first added page gives 2. A later duplicate does
    // not change it.
    if (found < 0 && pageName == name) found = static_cast<int>(names.GetSize());
    names.Add(pageName);
  }
  return found;
}

// The result has exactly count entries: {7, 8} with count 4 gives {7, 8, 0, 0}, and with count 1
// gives {7}. An empty source gives an empty list whatever the count, and a negative count is taken
// as 0.
std::vector<int> CDrawObj::DuplicateIntArray(std::vector<int> old, int count, std::vector<int> source) {
  old.clear();
  if (source.empty()) return {};
  std::vector<int> copy(static_cast<std::size_t>(std::max(count, 0)), 0);
  for (std::size_t i = 0; i < copy.size() && i < source.size(); ++i) copy[i] = source[i];
  return copy;
}

// Here count is the new length including the added value, which goes into the last place. {1, 2}
// with count 3 and value 9 gives {1, 2, 9}; count 5 fills the gap with zeros, and count 2 gives
// {1, 9}, so a count that is too small drops old entries.
std::vector<int> CDrawObj::AppendToIntArray(std::vector<int> list, int count, int value) {
  if (count <= 0) return {};
  std::vector<int> grown(static_cast<std::size_t>(count), 0);
  for (std::size_t i = 0; i + 1 < grown.size() && i < list.size(); ++i) grown[i] = list[i];
  grown.back() = value;
  return grown;
}
