/*
 * Places another page inside this one as a reference, with join offsets and show, hide and toggle
 * settings. The records hold the referenced page's name and path but not the link itself;
 * SetSubpage or a copy supplies m_pSubpage, and without it CompileForPanel only reports an error.
 * Both record forms run through SerializeFields, which decides by version which fields are
 * present. CompileForPanel adjusts the size, checks page and join limits, and then hands the
 * values to a conversion.
 */
#include "qvobjects/subobject.h"

#include "qvconvert/panelmedia.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recordutil.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"

namespace objs = qv::objects;

IMPLEMENT_SERIAL(CSubObject, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {

CDrawObj* CreateSubObject(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new CSubObject(rect, createStates, panel);
}
// Registers the factory during static initialisation, so objects of this class can be created by
// number without callers naming the class.
qv::model::ObjectClassRegistrar g_subobject(10, &CreateSubObject);

// The constructors call this first, because CreateDefaultPropStates uses both lists without
// testing them for null.
void MakeLists(CDrawObj& object) {
  object.SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  object.SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

}  // namespace

CSubObject::CSubObject() { MakeLists(*this); }
CSubObject::CSubObject(int createStates) {
  MakeLists(*this);
  // Only the value 1 asks for states; other values leave both lists empty.
  if (createStates == 1) CreateDefaultPropStates();
}
CSubObject::CSubObject(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDrawRect(rect, panel) {
  MakeLists(*this);
  if (createStates) CreateDefaultPropStates();
}
CSubObject::~CSubObject() = default;

// Fills in only the missing current states, so it can run before or after a load without adding
// duplicates. The inactive state gets mode 0 and the active one mode 1.
void CSubObject::CreateDefaultPropStates() {
  if (!m_pCurrentInactiveState) {
    GetInactiveStateList()->AddState(new CDrawObjPropState(this, 0));
    m_pCurrentInactiveState = GetInactiveStateList()->FindState(0);
    if (m_pCurrentInactiveState) m_pCurrentInactiveState->SetMode(0);
  }
  if (!m_pCurrentActiveState) {
    auto* active = new CDrawObjPropState(this, 1);
    active->SetMode(1);
    GetActiveStateList()->AddState(active);
    m_pCurrentActiveState = active;
  }
  // The counts are taken from the lists on every call, even if nothing was added, so they match
  // what a load has put there.
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
}

void CSubObject::SetSubpage(CObjectPage* page) {
  m_pSubpage = page;
  // Clearing the link keeps the stored name, which the compile error uses to say what is missing.
  if (!page) return;
  m_strSubpageName = page->GetPageName();
  const CSize size = page->GetPageSize();
  // The reference takes the page's size with its top left corner fixed: at left 40, a page 320
  // wide puts right at 360. A page without a usable size leaves the rectangle alone.
  if (size.cx > 0 && size.cy > 0) {
    m_position.right = m_position.left + size.cx;
    m_position.bottom = m_position.top + size.cy;
  }
}

void CSubObject::MakeDefaultNavigationName() {
  CObjectPage* page = GetPageItem();
  // Without panel navigation, a linked subpage or a page of its own, the object keeps the
  // navigation name it has.
  if (GetPanel().GetNavigation() == 0 || !m_pSubpage || !page) return;
  const CString name = m_pSubpage->GetPageName();
  CString candidate = name;
  // The plain page name is tried first and then numbered from 2: "Menu", "Menu_2", "Menu_3", until
  // one is free on this page.
  for (int n = 2; page->IsObjectNameUsed(candidate, this); ++n) candidate.Format("%s_%i", name.GetString(), n);
  m_strNavigationName = candidate;
}

int CSubObject::CountNavigationExits() const {
  int n = 0;
  for (INT_PTR i = 0; i < m_exits.GetSize(); ++i)
    if (IsNavigationExitSet(m_exits[i])) ++n;
  return n;
}

void CSubObject::Serialize(CArchive& ar) {
  // The tagged switch selects the current form even for an older file version, so both conditions
  // have to be tested.
  if (ar.Context().fileVersion >= qv::model::kCurrentFormatVersion || ar.Context().taggedFormat) {
    SerializeCurrentFormat(ar);
    CreateDefaultPropStates();
    return;
  }
  CreateDefaultPropStates();
  try {
    CDrawRect::Serialize(ar);
    // Writing is gated by the version being written, reading by m_nFileVersion as it stands once
    // the base part has been handled.
    SerializeFields(ar, ar.IsStoring() ? qv::model::WrittenVersion(ar) : m_nFileVersion, true);
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

void CSubObject::SerializeCurrentFormat(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      // The counts are refreshed before the base part is written, since states may have been added
      // or removed since they were last taken.
      m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
      m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
    }
    CDrawRect::SerializeCurrentFormat(ar);
    SerializeFields(ar, ar.IsStoring() ? qv::model::WrittenVersion(ar) : m_nFileVersion, false);
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

// One routine serves both directions, so the order of the fields is the record format. When
// reading, a field newer than the record is skipped and keeps the value it had. A version 2502
// record, for example, supplies the effects but not the translucency.
void CSubObject::SerializeFields(CArchive& ar, int version, bool legacy) {
  using qv::model::Xfer;
  const bool storing = ar.IsStoring();
  Xfer(ar, m_strSubpageName, m_strSubpagePath, m_nAnalogOffset, m_nDigitalOffset, m_nMode, m_bVisible);
  // The older form ends after the serial offset and the two speeds; nothing further down belongs
  // to it.
  if (legacy) {
    if (storing || version >= 2400) Xfer(ar, m_nSerialOffset, m_nExitSpeed, m_nEntrySpeed);
    return;
  }
  // The writer writes the fields up to the logic flag whatever its version.
  if (storing || version >= 2400) Xfer(ar, m_nSerialOffset, m_nExitSpeed, m_nEntrySpeed);
  if (storing || version >= 2502) Xfer(ar, m_nEntryEffect, m_nExitEffect);
  if (storing || version >= 2507) Xfer(ar, m_nTranslucency);
  if (storing || version >= 3301)
    Xfer(ar, m_bShowOnJoin, m_bHideOnJoin, m_bToggleOnJoin, m_nShowJoin, m_nHideJoin, m_nToggleJoin, m_nShowState,
         m_nHideState, m_nToggleState, m_bFeedback);
  if (storing || version >= 3308) Xfer(ar, m_bLogicEnabled);
  // Unlike the tests above, this one binds the writer too: below 3814 neither side handles the
  // navigation flag or the exits.
  if (version < 3814) return;
  Xfer(ar, m_bSupportsNavigation);
  if (storing) {
    ar.WriteCount(static_cast<ULONGLONG>(m_exits.GetSize()));
    for (INT_PTR i = 0; i < m_exits.GetSize(); ++i) ar << m_exits[i];
    return;
  }
  const ULONGLONG count = ar.ReadCount();
  // Each exit takes at least its length byte.
  ar.CheckAvailable(count, "of navigation exits");
  // The old exits are dropped only after the count has passed its check, so an impossible count
  // leaves them untouched.
  m_exits.RemoveAll();
  for (ULONGLONG i = 0; i < count; ++i) {
    CString exit;
    ar >> exit;
    m_exits.Add(exit);
  }
}

CString CSubObject::ExportJoinList() {
  CString text;
  // An offset of zero adds nothing, so the text is empty when all three are zero. A digital offset
  // of 20 gives "|JOIN=20~IO=INPUT~TYPE=DIGITAL~DESC=SUBOBJ_OFFSET".
  if (m_nDigitalOffset) text.AppendFormat("|JOIN=%u~IO=INPUT~TYPE=DIGITAL~DESC=SUBOBJ_OFFSET", m_nDigitalOffset);
  if (m_nAnalogOffset) text.AppendFormat("|JOIN=%u~IO=INPUT~TYPE=ANALOG~DESC=SUBOBJ_OFFSET", m_nAnalogOffset);
  if (m_nSerialOffset) text.AppendFormat("|JOIN=%u~IO=INPUT~TYPE=SERIAL~DESC=SUBOBJ_OFFSET", m_nSerialOffset);
  return text;
}

void CSubObject::GetJoinOffsetText(CStringArray& lines) {
  CString line;
  // Here all three offsets are listed, zero or not, so three lines are added on each call.
  line.Format("%s%d", "Digital Join Offset: ", m_nDigitalOffset);
  lines.Add(line);
  line.Format("%s%d", "Analog Join Offset: ", m_nAnalogOffset);
  lines.Add(line);
  line.Format("%s%d", "Serial Join Offset: ", m_nSerialOffset);
  lines.Add(line);
}

CDrawObj* CSubObject::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  // The copy starts as an empty rectangle at this object's corner; CopyPropertiesTo gives it its
  // width and height. With a page given, it is first moved by 8 in both directions so that it does
  // not cover the source. The caller takes ownership of the result.
  auto copy = std::make_unique<CSubObject>(CRect(m_position.left, m_position.top, m_position.left, m_position.top),
                                           createStates);
  if (pageItem) copy->OffsetPosition(8, 8);
  CopyPropertiesTo(copy.get());
  return copy.release();
}

void CSubObject::CopyPropertiesTo(CDrawObj* targetObject) {
  auto* target = dynamic_cast<CSubObject*>(targetObject);
  // A target of another class is left entirely unchanged.
  if (!target) return;
  CDrawObj::CopyPropertiesTo(target);
  target->m_strSubpageName = m_strSubpageName;
  target->m_strSubpagePath = m_strSubpagePath;
  target->m_nAnalogOffset = m_nAnalogOffset;
  target->m_nDigitalOffset = m_nDigitalOffset;
  target->m_nSerialOffset = m_nSerialOffset;
  target->m_nMode = m_nMode;
  target->m_bVisible = m_bVisible;
  target->m_strExtraA = m_strExtraA;
  target->AssignNavigationName(m_strNavigationName);
  target->m_bSupportsNavigation = m_bSupportsNavigation;
  // This object's panel, not the target's, decides which groups are copied. With any other panel
  // code the target keeps its own effects, or its own join rules.
  const int code = GetPanel().GetPanelCode();
  if (code == 4) {
    target->m_nEntryEffect = m_nEntryEffect;
    target->m_nExitEffect = m_nExitEffect;
    target->m_nTranslucency = m_nTranslucency;
  }
  if (code == 3) {
    target->m_bLogicEnabled = m_bLogicEnabled;
    target->m_nHideJoin = m_nHideJoin;
    target->m_nShowJoin = m_nShowJoin;
    target->m_nToggleJoin = m_nToggleJoin;
    target->m_nShowState = m_nShowState;
    target->m_nHideState = m_nHideState;
    target->m_nToggleState = m_nToggleState;
    target->m_bFeedback = m_bFeedback;
    target->m_bShowOnJoin = m_bShowOnJoin;
    target->m_bHideOnJoin = m_bHideOnJoin;
    target->m_bToggleOnJoin = m_bToggleOnJoin;
  }
  // The copy is bound to the same page. (The referenced page keeps its own
  // size: a copy never resizes another page.)
  target->m_pSubpage = m_pSubpage;
  // Only the extent is taken over, measured from the target's own corner, so a copy that was moved
  // stays where it is.
  target->m_position.right = target->m_position.left + m_position.Width();
  target->m_position.bottom = target->m_position.top + m_position.Height();
  target->SetMainJoin(GetMainJoin());
  target->m_pageSize = m_pageSize;
  const int navigation = GetPanel().GetNavigation();
  // The exits go along only for navigation modes 1 and 2, whereas the navigation flag above is
  // copied for every panel.
  if (navigation == 1 || navigation == 2) target->m_exits.Copy(m_exits);
}

int CSubObject::CompileForPanel(CPanelPageConversion* page) {
  // The fitting comes before the checks because it may change the rectangle they compare against.
  objs::FitRectToPage(*this);
  // Without a page there is no project to report to; the checks still return as they would, only
  // silently.
  CPanelProjectConversion* project = page ? page->GetPanelProject() : nullptr;
  const CString pageName = page && page->GetName() ? CString(page->GetName()) : CString();
  // A reference whose page is gone is reported, never followed.
  if (!m_pSubpage || m_strSubpageName.IsEmpty()) {
    CString text;
    text.Format("[%s]:[Subpage]: Subpage reference can not find subpage source, '%s'.", pageName.GetString(),
                m_strSubpageName.GetString());
    if (project) project->ReportCompileError(text.GetString());
    // Reported problems return 0, the same value as success, so the caller learns of them only
    // through the message.
    return 0;
  }
  const CSize size = m_pSubpage->GetPageSize();
  // The referenced page may have been resized since it was linked, so the rectangle follows its
  // current size unless the object is fixed in place.
  if (!m_bFixedInPlace && (size.cx != m_position.Width() || size.cy != m_position.Height()))
    MoveToRect(CRect(m_position.left, m_position.top, m_position.left + size.cx, m_position.top + size.cy));
  // The subpage's own size is compared, not this object's rectangle, so an object fixed at a
  // smaller size is still refused when its page is too large.
  if (page && (size.cx > page->GetPageWidth() || size.cy > page->GetPageHeight())) {
    CString text;
    text.Format("[%s]:[Subpage ref]: Subpage size is bigger than page size and has not been compiled. '%s'.",
                pageName.GetString(), m_strSubpageName.GetString());
    if (project) project->SendCompileMessage("CompileWarning", 0, text.GetString());
    return 0;
  }
  // An offset equal to the panel's maximum still passes; one exceeding it in any of the three
  // kinds drops the whole reference with a warning.
  if (m_nAnalogOffset > GetPanel().GetMaxAnalogJoin() || m_nDigitalOffset > GetPanel().GetMaxDigitalJoin() ||
      m_nSerialOffset > GetPanel().GetMaxSerialJoin()) {
    CString text;
    text.Format("[%s]:[Subpage ref]: Subpage join offset is out of range and has not been compiled. '%s'.",
                pageName.GetString(), m_strSubpageName.GetString());
    if (project) project->SendCompileMessage("CompileWarning", 0, text.GetString());
    return 0;
  }
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::subpageRef;
  what.inactiveCount = 1;
  // This refers into the description, and fillStates captures it by reference, so the description
  // must outlive every run of that callback.
  auto& values = what.subpageRef;
  values.navigation = GetPanel().GetNavigation();
  values.supportsNavigation = m_bSupportsNavigation;
  values.focusJoin = m_nFocusJoin;
  values.navigationOffset = m_nNavigationOffset;
  for (INT_PTR i = 0; i < m_exits.GetSize(); ++i)
    if (IsNavigationExitSet(m_exits[i])) values.exits.push_back(static_cast<int>(i) + 1);
  values.entryEffect = static_cast<unsigned short>(m_nEntryEffect);
  values.exitEffect = static_cast<unsigned short>(m_nExitEffect);
  CString panelType;
  if (CObjectProject* doc = GetDocument()) panelType = doc->GetPanelType();
  values.reducedModel = PanelModelHas(pnlIsReducedModel, panelType) != FALSE;
  values.localLogic = GetPanel().IsSupportLocalLogic() != 0;
  values.logicJoin = m_nLogicJoin;
  what.fillCommon = [this](CControlConversion& made) { objs::FillControlConversion(*this, made); };
  what.fillStates = [this, &values](CControlConversion& made) {
    auto* conversion = dynamic_cast<CPanelControlConversion*>(&made);
    auto* state = conversion ? dynamic_cast<CPanelSubPageRefState*>(conversion->GetInactiveState(0)) : nullptr;
    // A conversion of another type, or one without a matching first state, receives none of the
    // values below.
    if (!state) return;
    state->SetDigitalOffset(m_nDigitalOffset);
    state->SetAnalogOffset(m_nAnalogOffset);
    state->SetSerialOffset(m_nSerialOffset);
    state->SetSubPageRefMode(m_nMode);
    state->SetSourcePageName(m_strSubpageName.GetString());
    state->SetTranslucent(m_nTranslucency);
    // The joins, states and display flags are sent only to panels with local logic; the offsets,
    // mode, page name and translucency above go to every panel.
    if (!values.localLogic) return;
    state->SetHideJoin(m_nHideJoin);
    state->SetShowJoin(m_nShowJoin);
    state->SetShowState(m_nShowState);
    state->SetToggleJoin(m_nToggleJoin);
    state->SetHideState(m_nHideState);
    state->SetToggleState(m_nToggleState);
    state->SetFeedback(m_bFeedback);
    state->SetDisplayShow(m_bShowOnJoin);
    state->SetDisplayHide(m_bHideOnJoin);
    state->SetDisplayToggle(m_bToggleOnJoin);
    state->SetLogicEnable(m_bLogicEnabled);
    // The panel runs the reference's rules with the feedback of the button
    // that drives each join.
    const CObjectProject* document = GetDocument();
    // The button numbers are looked up in the document, so they need one, besides a panel that has
    // logic enabled.
    if (!GetPanel().LogicEnabled() || !document) return;
    state->SetHideJoinType(document->FindButtonNumberForJoin(m_nHideJoin));
    state->SetShowJoinType(document->FindButtonNumberForJoin(m_nShowJoin));
    state->SetToggleJoinType(document->FindButtonNumberForJoin(m_nToggleJoin));
  };
  std::unique_ptr<CControlConversion> conversion =
      qv::convert::BuildConversion(objs::ChooseFamily(*this).family, page, what);
  // The caller can tell a conversion that could not be built from one that ran and failed, as each
  // has its own code; only a Convert result of 1 becomes 0.
  if (!conversion) return objs::kNotBuilt;
  const int converted = conversion->Convert();
  return converted == 1 ? 0 : objs::kConvertFailed;
}
