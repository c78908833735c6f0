/*
 * Runs the text page of an object's property dialog: the text itself, its font and wrapping, and
 * up to five optional parts for alignment, indirect text, scrolling, style and the cursor join.
 * LoadTextPage fills the page from the object's edited state, the parts' handlers change their own
 * members and then mostly ask the dialog to apply, and StoreTextPage writes the members back.
 * ChooseParts drops the parts that the object or panel doesn't offer, and this must happen before
 * the parts are initialised. The parts reach each other through the page, so they test each other
 * for null. Scrolling, indirect text, alignment and wrapping restrict one another, which is why
 * many handlers end in the same few update calls.
 */
#include "qvobjdialogs/textpage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qvapp/app.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "dialogfields.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/panelrules.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvsettings/profile.h"
#include "qvmodel/designerasks.h"

namespace qv::objdialogs {

namespace {

// Class ids as GetClassID returns them. NewTextPage lists the same numbers in its switch, so the
// two places have to agree.
constexpr int kVideo = 23, kRgbVideo = 24, kClock = 13, kBorder = 2;
constexpr const char* kProtectedText = "Join %d is protected join";

// The panel's answer for a property of the object's kind (2 supported,
// 1 not, -1 not listed).
int PanelAnswer(const qvpanelcaps::PanelRef& panel, CDrawObj* object, int property, int value) {
  // The query below takes no object, so the class id is handed over beforehand. With a null object
  // no id is set here, and the question is asked without one.
  if (object) pnlSetCurrectObjID(object->GetClassID());
  return panel.IsPropSupport(property, value, -1);
}

bool IsVideo(const CDrawObj* object) {
  return object && (object->GetClassID() == kVideo || object->GetClassID() == kRgbVideo);
}

bool IsZkt(const qvpanelcaps::PanelRef& panel) { return panel.GetCompilerType() == pnl::kCompilerZkt; }

// The leading number of a text (atoi), never below 0.
int LeadingNumber(const CString& text) {
  const int value = std::atoi(text);
  // So "12ab" gives 12, while "-5", "ab" and an empty text all give 0.
  return value < 0 ? 0 : value;
}

}  // namespace

// ---- The editors' shared part -----------------------------------------------------------------------

CDrawObj* CTextPart::GetObject() const { return m_page.GetObject(); }

// Null when the page has no object or when the object's document is of another class. The join
// checks below take a null document to mean that nothing is protected.
CPrjDoc* CTextPart::GetDocument() const {
  CDrawObj* object = GetObject();
  return object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
}

void CTextPart::ApplyChanges() { m_page.GetDialog().ApplyChanges(0); }

// Digital, analog and serial joins are protected separately, so the same number can be free in one
// kind and protected in another. Any kind other than digital or analog is looked up as serial, and
// join -1 counts as unprotected.
BOOL CTextPart::IsProtectedJoin(int join, int kind) const {
  const CPrjDoc* document = GetDocument();
  if (!document || join == -1) return FALSE;
  const auto& protect = *document->GetPrjProtect();
  switch (kind) {
    case CJoinPicker::kDigital: return protect.IsProtectedDigitalJoin(join);
    case CJoinPicker::kAnalog: return protect.IsProtectedAnalogJoin(join);
    default: return protect.IsProtectedSerialJoin(join);
  }
}

// Refuses a protected join in either case; the tool link decides just whether the designer is
// told. With a link the refusal is silent, so a caller can't count on a message having appeared.
BOOL CTextPart::AcceptsJoin(int join, int kind) const {
  if (!IsProtectedJoin(join, kind)) return TRUE;
  if (!qv::document::ToolLinkOf(DialogProject(GetDocument()))) {
    CString text;
    text.Format(kProtectedText, join);
    qv::model::TellDesigner(GetDocument(), text, MB_ICONWARNING | MB_OK);
  }
  return FALSE;
}

// ---- Alignment ----------------------------------------------------------------------------------------

std::vector<const char*> CTextAlignDlg::GetControlNames() const {
  return std::vector<const char*>(std::begin(kButtonNames), std::end(kButtonNames));
}

void CTextAlignDlg::Refresh() {
  UpdateAlignButtons();
  Show();
}

// The nine buttons form three rows: indexes 0 to 2, 3 to 5 and 6 to 8. Both branches first show
// and enable all nine and then take some away, because an earlier call may have hidden buttons
// that are allowed again now.
void CTextAlignDlg::UpdateAlignButtons() {
  Enable(kLabel, true);
  const auto outerRows = {kButtonNames[0], kButtonNames[1], kButtonNames[2],
                          kButtonNames[6], kButtonNames[7], kButtonNames[8]};
  CObjectTextPage& page = GetPage();
  // ZKT panels are judged by the state of the other parts, not by the panel's placement answers,
  // so this branch returns before those are asked.
  if (IsZkt(GetPanel())) {
    const CTextScrollDlg* scroll = page.GetScrollDlg();
    const CTextIndirectDlg* indirect = page.GetIndirectDlg();
    // All three rows need vertical scrolling over more than one line, or indirect text switched
    // on. A single line "A" with indirect text off leaves the middle row; "A" and "B" on two lines
    // with direction 1 keep all nine buttons.
    const bool all =
        (scroll && scroll->GetDirection() == 1 && page.HasMultipleLines()) || (indirect && indirect->IsEnabled());
    for (const char* name : kButtonNames) {
      ShowControl(name, true);
      Enable(name, true);
    }
    if (!all) {
      Enable(outerRows, false);
      ShowControl(outerRows, false);
    }
    Show();
    return;
  }
  for (const char* name : kButtonNames) {
    ShowControl(name, true);
    Enable(name, true);
  }
  if (CDrawObj* object = GetObject()) {
    if (PanelAnswer(GetPanel(), object, pnl::kPropCentredTextPlacement, 0) == 2) {
      Enable(outerRows, false);
      ShowControl(outerRows, false);
    }
    // This placement is narrower than the centred one: besides the outer rows the centre button
    // goes too, which leaves indexes 3 and 5.
    if (PanelAnswer(GetPanel(), object, pnl::kPropHorizontalTextPlacement, 0) == 2) {
      Enable(outerRows, false);
      ShowControl(outerRows, false);
      Enable(kButtonNames[4], false);
      ShowControl(kButtonNames[4], false);
    }
  }
  Show();
}

// The click is taken over first and corrected afterwards. On a ZKT panel with horizontal scrolling
// by a join, choosing button 1 while indirect text is off ends at 4, and the corrected value is
// the one applied.
void CTextAlignDlg::OnAlignClicked(int index) {
  SelectAlignment(index);
  const CTextScrollDlg* scroll = GetPage().GetScrollDlg();
  if (IsZkt(GetPanel()) && scroll && scroll->GetDirection() == 0 && scroll->GetJoin() != 0) {
    ValidateAlignment(scroll->GetDirection());
    UpdateAlignButtons();
  }
  Show();
  ApplyChanges();
}

// Moves the alignment to the centre of the middle row when text scrolls horizontally (direction 0)
// and the indirect part is there but switched off. Values 3, 4 and 5 are in that row already and
// stay. The buttons are brought up to date in every case, so callers also use this after changes
// that leave the alignment alone.
void CTextAlignDlg::ValidateAlignment(int direction) {
  const CTextIndirectDlg* indirect = GetPage().GetIndirectDlg();
  if (direction == 0 && indirect && !indirect->IsEnabled() && m_alignment != 3 && m_alignment != 4 && m_alignment != 5)
    m_alignment = 4;
  UpdateAlignButtons();
}

// Disables without hiding. UpdateAlignButtons is the way back, since it enables the label and the
// buttons again.
void CTextAlignDlg::DisableControls() {
  Enable(kLabel, false);
  Enable({kButtonNames[0], kButtonNames[1], kButtonNames[2], kButtonNames[3], kButtonNames[4], kButtonNames[5],
          kButtonNames[6], kButtonNames[7], kButtonNames[8]},
         false);
  Show();
}

// ---- Indirect text ----------------------------------------------------------------------------------

CTextIndirectDlg::CTextIndirectDlg(CObjectTextPage& page) : CTextPart(page) {}
CTextIndirectDlg::~CTextIndirectDlg() = default;

std::vector<const char*> CTextIndirectDlg::GetControlNames() const {
  return {kEnable, kJoinList, kAuto, kJoinRadio, kReservedRadio};
}

// Takes both the panel and the project: panel code 3 alone isn't enough, the project data must
// have its keyboard flag set as well.
bool CTextIndirectDlg::KeyboardJoinsOffered() const {
  const CPrjDoc* document = GetDocument();
  return GetPanel().GetPanelCode() == 3 && document && document->GetPrjData()->m_bKeyboard;
}

void CTextIndirectDlg::OnInitDialog() {
  ITextPageHost* host = GetPage().GetHost();
  m_picker = std::make_unique<CJoinPicker>();
  m_picker->Init(host ? host->PickerOwner() : nullptr, GetObject(), host ? host->JoinBox(kJoinList) : nullptr,
                 CJoinPicker::kSerial, m_nJoin, 0);
  m_picker->SetDocument(GetDocument());
  ShowControl(kJoinList, true);
  // Hidden ahead of FillReservedJoins on purpose: that call shows the two controls again if the
  // panel describes serial joins, and it sets the flag that UpdateJoinMode reads. Another order
  // would hide a list that has entries.
  if (!KeyboardJoinsOffered()) ShowControl({kReservedList, kReservedRadio}, false);
  FillReservedJoins();
  UpdateJoinMode();
  Show();
}

// Builds the list from two sources, the keyboard joins and the panel's described serial joins.
// Entry 0 stays the "none" entry, which is why other code can treat selection 0 as no reserved
// join.
void CTextIndirectDlg::FillReservedJoins() {
  m_reservedEntries = {kNoReserved};
  char buffer[80] = {};
  if (KeyboardJoinsOffered()) {
    if (GetPanel().GetFirstKeyboardJoin(buffer, sizeof buffer, 2) == 1) m_reservedEntries.emplace_back(buffer);
    // An answer of 1 brings a usable name and -1 ends the walk. Any other answer skips that one
    // entry and goes on, so it mustn't be taken for the end.
    for (int answer; (answer = GetPanel().GetNextKeyboardJoin(buffer, sizeof buffer, 2)) != -1;)
      if (answer == 1) m_reservedEntries.emplace_back(buffer);
  }
  if (GetPanel().GetFirstSerialJoinDescription(buffer, sizeof buffer)) {
    m_reservedEntries.emplace_back(buffer);
    while (GetPanel().GetNextSerialJoinDescription(buffer, sizeof buffer)) m_reservedEntries.emplace_back(buffer);
    ShowControl({kJoinList, kReservedList, kReservedRadio}, true);
    m_bHasReservedNames = 1;
  }
  // The list is sorted below its first entry, as the box sorts it.
  std::sort(m_reservedEntries.begin() + 1, m_reservedEntries.end(),
            [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // The selection is an index, and sorting moves the entries, so the join is looked up after the
  // sort.
  SelectReserved(m_nReservedJoin);
}

// Selects the entry that begins with the join's name; the first entry
// when the panel names no such join.
void CTextIndirectDlg::SelectReserved(int join) {
  m_reservedSelection = 0;
  if (join == 0) return;
  char name[80] = {};
  // The keyboard names are tried first, then the panel's other join names. If neither knows the
  // join, selection 0 set above remains.
  if (!GetPanel().GetKeyboardJoinDescription(name, sizeof name, join, 2) &&
      !GetPanel().GetJoinDescription(name, sizeof name, join, 2))
    return;
  const CString wanted(name);
  // Entries may carry more text after the name, so only the beginning is compared. An empty name
  // would equal the empty beginning of the first entry, hence the extra test.
  for (size_t i = 0; i < m_reservedEntries.size(); ++i)
    if (m_reservedEntries[i].Left(wanted.GetLength()) == wanted && !wanted.IsEmpty()) {
      m_reservedSelection = static_cast<int>(i);
      return;
    }
}

// Shows one of the two lists at a time, chosen by m_bReserved. If the panel offers no reserved
// joins at all, there is nothing to switch between and the radio button goes as well.
void CTextIndirectDlg::UpdateJoinMode() {
  if (KeyboardJoinsOffered() || m_bHasReservedNames) {
    ShowControl(kJoinList, m_bReserved == 0);
    ShowControl(kReservedList, m_bReserved != 0);
  } else {
    ShowControl({kReservedList, kJoinRadio}, false);
  }
  // This can take the button away but can't give it back, because its present state is part of the
  // condition. EnableJoinControls therefore has to run first wherever the button may need enabling
  // again.
  Enable(kAuto, m_bReserved == 0 && Control(kAuto).enabled);
}

// Brings the picker and the controls in line with the members, for instance after a load. Indirect
// text that is on with a protected join locks the part, check box included.
void CTextIndirectDlg::Refresh() {
  if (m_picker) m_picker->SetJoin(m_nJoin);
  if (m_bEnable && IsProtectedJoin(m_nJoin, CJoinPicker::kSerial))
    DisableControls();
  else
    EnableJoinControls();
  UpdateJoinMode();
  Show();
}

void CTextIndirectDlg::EnableJoinControls() {
  Enable(kEnable, true);
  Enable(kJoinList, m_bEnable != 0);
  Enable(kAuto, m_bEnable != 0 && m_bReserved == 0);
  // While indirect text is on, the page's own text box is closed, and switching it off opens the
  // box again. The page still refuses to open it for an object without text entry.
  GetPage().SetTextEditEnabled(m_bEnable ? 0 : 1);
  Enable({kJoinLabel, kReservedList, kJoinRadio, kReservedRadio}, m_bEnable != 0);
}

void CTextIndirectDlg::DisableControls() {
  Enable({kEnable, kJoinLabel, kJoinList, kAuto}, false);
  Show();
}

void CTextIndirectDlg::OnEnable() {
  m_bEnable = m_bEnable ? 0 : 1;
  // A protected join is dropped when indirect text is switched off. If it were kept, the next
  // click would switch the text on with that join, and DisableControls would then lock the check
  // box itself.
  if (!m_bEnable && IsProtectedJoin(m_nJoin, CJoinPicker::kSerial)) {
    m_nJoin = 0;
    if (m_picker) m_picker->SetJoin(0);
  }
  if (m_bEnable && IsProtectedJoin(m_nJoin, CJoinPicker::kSerial))
    DisableControls();
  else
    EnableJoinControls();
  // The alignment rule depends on whether indirect text is on, so it is checked again here, before
  // the changes are applied.
  CObjectTextPage& page = GetPage();
  if (page.GetAlignDlg() && page.GetScrollDlg())
    page.GetAlignDlg()->ValidateAlignment(page.GetScrollDlg()->GetDirection());
  UpdateJoinMode();
  ApplyChanges();
  Show();
}

// Common end of typing, picking and automatic assignment. The join decides the check box: 0
// switches indirect text off, any other value on. Members are settled before ApplyChanges, which
// passes them on.
void CTextIndirectDlg::AfterJoinChosen(int join) {
  m_nJoin = join;
  m_bEnable = join != 0 ? 1 : 0;
  EnableJoinControls();
  UpdateJoinMode();
  ApplyChanges();
  Show();
}

void CTextIndirectDlg::OnPickJoin() {
  if (m_picker) AfterJoinChosen(m_picker->PickFromJoinMap());
}
void CTextIndirectDlg::OnEditChangeJoin() {
  if (m_picker) AfterJoinChosen(m_picker->OnEditChange());
}
void CTextIndirectDlg::OnAuto() {
  if (m_picker) AfterJoinChosen(m_picker->AssignNextFreeJoin());
}

// Each mode keeps its own number, m_nJoin or m_nReservedJoin, so going back and forth brings the
// earlier one back. If the mode switched to has 0, indirect text is turned off. A click on the
// mode already in force changes nothing and applies nothing.
void CTextIndirectDlg::SetJoinMode(int radioId) {
  bool changed = false;
  if (radioId == kJoinRadioId && m_bReserved) {
    m_bReserved = 0;
    if (m_picker) m_picker->SetJoin(m_nJoin);
    if (m_nJoin == 0) m_bEnable = 0;
    changed = true;
  } else if (radioId == kReservedRadioId && !m_bReserved) {
    m_bReserved = 1;
    if (m_nReservedJoin == 0) {
      m_reservedSelection = 0;
      m_bEnable = 0;
    } else {
      SelectReserved(m_nReservedJoin);
      // Selection 0 means that the list has no entry for the stored join, so the number is cleared
      // to match what the list shows.
      if (m_reservedSelection == 0) m_nReservedJoin = 0;
    }
    changed = true;
  }
  if (!changed) return;
  ApplyChanges();
  EnableJoinControls();
  UpdateJoinMode();
  Show();
}

void CTextIndirectDlg::OnSelchangeReservedJoin(const CString& text) {
  // The text is first read as a keyboard join's name; a result of 0 means it wasn't one, and the
  // panel's other join names are tried next. The "none" entry gives 0 without asking the panel.
  m_nReservedJoin = text == kNoReserved ? 0 : GetPanel().GetKeyboardJoinValue(text, 2);
  if (m_nReservedJoin == 0 && text != kNoReserved) m_nReservedJoin = GetPanel().GetJoinValue(text);
  // A text that isn't in the list leaves the selection at the "none" entry.
  m_reservedSelection = 0;
  for (size_t i = 0; i < m_reservedEntries.size(); ++i)
    if (m_reservedEntries[i] == text) m_reservedSelection = static_cast<int>(i);
  m_bEnable = m_nReservedJoin != 0 ? 1 : 0;
  ApplyChanges();
  Show();
}

BOOL CTextIndirectDlg::ValidateJoins() {
  if (!GetDocument() || m_nJoin == -1) return TRUE;
  return AcceptsJoin(m_nJoin, CJoinPicker::kSerial);
}

// ---- Scrolling text -----------------------------------------------------------------------------------

int CTextScrollDlg::Pack(int join, int number) {
  // The join goes into the upper 16 bits and the number into the lower 16: join 5 with number 20
  // gives 5 * 65536 + 20 = 327700. Both must lie between 0 and 65535, as higher bits are cut off.
  return static_cast<int>(((static_cast<unsigned>(join) & 0xFFFFu) << 16) | (static_cast<unsigned>(number) & 0xFFFFu));
}
// The cast to unsigned comes before the shift because a join from 32768 up makes the packed value
// negative. Shifted as a signed value it would drag the sign along; this way 40000 comes back as
// 40000.
int CTextScrollDlg::JoinOf(int packed) { return static_cast<int>((static_cast<unsigned>(packed) >> 16) & 0xFFFFu); }
int CTextScrollDlg::NumberOf(int packed) { return static_cast<int>(static_cast<unsigned>(packed) & 0xFFFFu); }

// Asks for the panel while the page is still being constructed, so the page must have its dialog
// reference before it creates this part. The level read here decides how the getters and setters
// below pack their values, and so has to be known before a load.
CTextScrollDlg::CTextScrollDlg(CObjectTextPage& page)
    : CTextPart(page), m_nHoriLevel(GetPanel().IsSupportHoriScrolling()) {
  // The template's hidden controls.
  ShowControl(
      {kHorizontal,  kVertical,    kRateGroup, kRateLabel, kRateJoin,  kRateAuto,       kSpeed,         kSpeedLabel,
       kDelayGroup,  kDelayLabel,  kDelayJoin, kDelayAuto, kDelay,     kDelayUnit,      kOnce,          kControlLabel,
       kControlJoin, kControlAuto, kTypeGroup, kField,     kCharacter, kDirectionLabel, kDirectionJoin, kDirectionAuto},
      false);
}
CTextScrollDlg::~CTextScrollDlg() = default;

// At level 2 one stored value carries both the join and the fixed speed; at other levels it is the
// join alone. GetDelay follows the same pattern.
int CTextScrollDlg::GetRate() const { return m_nHoriLevel == 2 ? Pack(m_nRateJoin, m_nSpeed) : m_nRateJoin; }
// Reverses GetRate: at level 2, 327700 gives join 5 and speed 20. At other levels the whole value
// is the join and m_nSpeed keeps what it had.
void CTextScrollDlg::SetRate(int value) {
  if (m_nHoriLevel == 2) {
    m_nRateJoin = JoinOf(value);
    m_nSpeed = NumberOf(value);
  } else {
    m_nRateJoin = value;
  }
}
int CTextScrollDlg::GetDelay() const { return m_nHoriLevel == 2 ? Pack(m_nDelayJoin, m_nDelay) : m_nDelayJoin; }
void CTextScrollDlg::SetDelay(int value) {
  if (m_nHoriLevel == 2) {
    m_nDelayJoin = JoinOf(value);
    m_nDelay = NumberOf(value);
  } else {
    m_nDelayJoin = value;
  }
}
// Differs from rate and delay at the lower levels: there the plain value is the type, not the
// join.
int CTextScrollDlg::GetType() const { return m_nHoriLevel == 2 ? Pack(m_nDirectionJoin, m_nType) : m_nType; }
void CTextScrollDlg::SetType(int value) {
  if (m_nHoriLevel == 2) {
    m_nDirectionJoin = JoinOf(value);
    m_nType = NumberOf(value);
  } else {
    m_nType = value;
  }
}

CString CTextScrollDlg::GetOffsetText() const {
  CString text;
  text.Format("%d", m_nOffset);
  return text;
}

std::vector<const char*> CTextScrollDlg::GetControlNames() const {
  return {kJoin, kJoinAuto, kOffset, kLimit, kRateJoin, kDelayJoin, kOnce};
}

void CTextScrollDlg::OnInitDialog() {
  CDrawObj* object = GetObject();
  // The object's own answer counts when there is one; the panel's general answer is the fallback.
  // InitLayout and the choice of pickers below both read this flag, so it is set first.
  m_bExtended = object ? object->SupportsDigitalScrollingText() : (GetPanel().IsSupportHoriScrolling() != 0);
  InitLayout();
  ITextPageHost* host = GetPage().GetHost();
  IJoinPickerOwner* owner = host ? host->PickerOwner() : nullptr;
  auto make = [&](std::unique_ptr<CJoinPicker>& picker, const char* list, int kind, int join) {
    picker = std::make_unique<CJoinPicker>();
    picker->Init(owner, object, host ? host->JoinBox(list) : nullptr, kind, join, 0);
    picker->SetDocument(GetDocument());
  };
  if (m_bExtended) {
    // The same m_nJoin goes into two pickers, this digital one and the analog one made further
    // down. The direction decides which of them is in use, and the user can change it while the
    // dialog is open.
    make(m_controlPicker, kControlJoin, CJoinPicker::kDigital, m_nJoin);
    make(m_ratePicker, kRateJoin, CJoinPicker::kAnalog, m_nRateJoin);
    make(m_delayPicker, kDelayJoin, CJoinPicker::kAnalog, m_nDelayJoin);
    UpdateLayout();
  }
  make(m_scrollPicker, kJoin, CJoinPicker::kAnalog, m_nJoin);
  if (m_nHoriLevel == 2) make(m_directionPicker, kDirectionJoin, CJoinPicker::kAnalog, m_nDirectionJoin);
  if (object) {
    // Both properties name something the panel lacks, so here the answer "supported" switches the
    // radio button off.
    if (PanelAnswer(GetPanel(), object, pnl::kPropNoVerticalScrolling, 0) == 2) Enable(kVertical, false);
    if (PanelAnswer(GetPanel(), object, pnl::kPropNoHorizontalScrolling, 0) == 2) Enable(kHorizontal, false);
  }
  Show();
}

// An object without horizontal scrolling is forced to direction 1, whatever was loaded. This comes
// before the layout is worked out, which depends on the direction.
void CTextScrollDlg::InitLayout() {
  CDrawObj* object = GetObject();
  if (object ? !object->SupportsDigitalScrollingText() : !m_bExtended) m_nDirection = 1;
  if (m_nHoriLevel == 2) {
    ShowControl({kDelay, kDelayUnit, kSpeed, kSpeedLabel, kDirectionLabel, kDirectionJoin, kDirectionAuto, kOnce},
                true);
    // A fixed value can be edited as long as no join supplies it: join 0 leaves the speed box
    // open, join 12 closes it.
    Enable(kSpeed, m_nRateJoin <= 0);
    Enable(kDelay, m_nDelayJoin <= 0);
    Enable({kField, kCharacter}, m_nDirectionJoin <= 0);
  }
}

// Shows the controls for the current direction and hides those of the other: direction 0 works
// with a digital control join plus rate and delay, direction 1 with an analog join, the limit and,
// at level 2, an offset. It does nothing for an object that scrolls vertically only, whose layout
// doesn't change.
void CTextScrollDlg::UpdateLayout() {
  if (!m_bExtended) return;
  ShowControl({kVertical, kHorizontal}, true);
  const bool level2 = m_nHoriLevel == 2;
  CObjectTextPage& page = GetPage();
  if (m_nDirection == 0) {
    ShowControl({kOffsetLabel, kOffset, kLimit, kJoinLabel, kJoin, kJoinAuto}, false);
    ShowControl({kDelayGroup, kRateGroup, kRateJoin, kDelayJoin, kRateAuto, kDelayAuto, kRateLabel, kDelayLabel,
                 kControlLabel, kControlJoin, kControlAuto},
                true);
    ShowControl({kField, kCharacter, kTypeGroup},
                PanelAnswer(GetPanel(), GetObject(), pnl::kPropThirdScrollValue, 0) == 2);
    if (level2)
      ShowControl({kDelay, kDelayUnit, kSpeed, kSpeedLabel, kDirectionLabel, kDirectionJoin, kDirectionAuto, kOnce},
                  true);
    else
      ShowControl(kOnce, false);
    // Text moving horizontally is one line, so wrapping is switched off and locked once a join is
    // set. SetWordWrap also makes the dialog apply changes, so a mere layout update can trigger a
    // transfer.
    if (m_nJoin != 0) page.SetWordWrap(0, 0);
  } else {
    if (level2) {
      ShowControl({kOffsetLabel, kOffset, kLimit}, true);
      ShowControl({kDelay, kDelayUnit, kDelayLabel, kSpeed, kSpeedLabel, kRateLabel, kDirectionLabel, kDirectionJoin,
                   kDirectionAuto, kOnce},
                  false);
    } else {
      ShowControl({kOffsetLabel, kOffset}, false);
      ShowControl(kLimit, true);
      ShowControl({kRateLabel, kDelayLabel}, false);
    }
    ShowControl({kDelayGroup, kTypeGroup, kField, kCharacter, kRateGroup, kRateJoin, kDelayJoin, kControlJoin,
                 kRateAuto, kDelayAuto, kControlAuto, kControlLabel},
                false);
    ShowControl({kJoinLabel, kJoin, kJoinAuto}, true);
    // Keeps the present wrap flag and just makes the box usable again, which undoes the lock of
    // the horizontal branch.
    page.SetWordWrap(page.GetWordWrap(), 1);
  }
  if (page.GetAlignDlg() && m_nDirection == 0 && m_nJoin != 0) page.GetAlignDlg()->ValidateAlignment(0);
}

// Hands the members to the pickers and then sets the controls. The scroll join goes just to the
// picker of the current direction. Protection of that join locks controls in the vertical-only
// layout, while the extended one goes through UpdateLayout.
void CTextScrollDlg::Refresh() {
  if (m_bExtended) {
    if (CJoinPicker* picker = ScrollPicker()) picker->SetJoin(m_nJoin);
    if (m_ratePicker) m_ratePicker->SetJoin(m_nRateJoin);
    if (m_delayPicker) m_delayPicker->SetJoin(m_nDelayJoin);
    UpdateLayout();
  } else {
    if (IsProtectedJoin(m_nJoin, CJoinPicker::kAnalog))
      DisableJoinControls();
    else
      EnableJoinControls();
    if (m_scrollPicker) m_scrollPicker->SetJoin(m_nJoin);
  }
  if (m_nHoriLevel == 2) {
    if (m_directionPicker) m_directionPicker->SetJoin(m_nDirectionJoin);
    Enable(kSpeed, m_nRateJoin <= 0);
    Enable(kDelay, m_nDelayJoin <= 0);
    Enable({kField, kCharacter}, m_nDirectionJoin <= 0);
  }
  Show();
}

void CTextScrollDlg::EnableJoinControls() {
  if (m_bExtended) return;
  Enable({kJoinLabel, kJoin, kJoinAuto}, true);
  // Offset and limit mean nothing without a scroll join, so they stay closed while it is 0.
  Enable({kOffsetLabel, kOffset, kLimit}, m_nJoin != 0);
}

void CTextScrollDlg::DisableJoinControls() {
  if (m_bExtended) return;
  Enable({kJoinLabel, kJoin, kJoinAuto, kOffsetLabel, kOffset, kLimit}, false);
  Show();
}

// m_nJoin is a digital join in the horizontal layout and an analog one otherwise. Every change of
// the scroll join goes through this choice, so the number is picked from the right kind.
CJoinPicker* CTextScrollDlg::ScrollPicker() const {
  return IsHorizontalLayout() ? m_controlPicker.get() : m_scrollPicker.get();
}

void CTextScrollDlg::AfterScrollJoin() {
  // The horizontal rules may rewrite the page's text and alignment, so they run ahead of
  // ApplyChanges.
  if (IsHorizontalLayout())
    ApplyHorizontalTextRules();
  else
    EnableJoinControls();
  ApplyChanges();
  Show();
}

void CTextScrollDlg::OnEditChangeJoin() {
  if (CJoinPicker* picker = ScrollPicker()) m_nJoin = picker->OnEditChange();
  AfterScrollJoin();
}
void CTextScrollDlg::OnPickJoin() {
  if (CJoinPicker* picker = ScrollPicker()) m_nJoin = picker->PickFromJoinMap();
  AfterScrollJoin();
}
void CTextScrollDlg::OnAutoJoin() {
  if (CJoinPicker* picker = ScrollPicker()) m_nJoin = picker->AssignNextFreeJoin();
  AfterScrollJoin();
}

// Names are compared by content, not by pointer, so a caller may pass its own copy. An unknown
// name gives null, and the handlers that call this then do nothing.
CJoinPicker* CTextScrollDlg::PickerOf(const char* list) const {
  if (std::strcmp(list, kRateJoin) == 0) return m_ratePicker.get();
  if (std::strcmp(list, kDelayJoin) == 0) return m_delayPicker.get();
  if (std::strcmp(list, kDirectionJoin) == 0) return m_directionPicker.get();
  return nullptr;
}

// Stores a rate, delay or direction join and closes the matching fixed setting once the join is
// above 0. Setting the join back to 0 opens it again.
void CTextScrollDlg::SetOther(const char* list, int join) {
  if (std::strcmp(list, kRateJoin) == 0) {
    m_nRateJoin = join;
    Enable(kSpeed, m_nRateJoin <= 0);
  } else if (std::strcmp(list, kDelayJoin) == 0) {
    m_nDelayJoin = join;
    Enable(kDelay, m_nDelayJoin <= 0);
  } else if (std::strcmp(list, kDirectionJoin) == 0) {
    m_nDirectionJoin = join;
    Enable({kField, kCharacter}, m_nDirectionJoin <= 0);
  }
  ApplyChanges();
  Show();
}

void CTextScrollDlg::OnEditChangeOther(const char* list) {
  if (CJoinPicker* picker = PickerOf(list)) SetOther(list, picker->OnEditChange());
}
void CTextScrollDlg::OnPickOther(const char* list) {
  if (CJoinPicker* picker = PickerOf(list)) SetOther(list, picker->PickFromJoinMap());
}
void CTextScrollDlg::OnAutoOther(const char* list) {
  if (CJoinPicker* picker = PickerOf(list)) SetOther(list, picker->AssignNextFreeJoin());
}

// On ZKT panels, text scrolled horizontally by a join has to be one unwrapped line. Without a
// join, or in the vertical direction, this only makes the wrap box usable again. Line breaks
// already replaced don't come back.
void CTextScrollDlg::ApplyHorizontalTextRules() {
  if (!IsZkt(GetPanel()) || !m_bExtended) return;
  CObjectTextPage& page = GetPage();
  if (m_nJoin == 0 || m_nDirection == 1) {
    page.SetWordWrap(page.GetWordWrap(), 1);
    return;
  }
  CString text = page.GetText();
  // AcceptText refuses a text with '\n' in this state, so each break becomes a blank: "A\r\nB"
  // turns into "A B".
  text.Replace("\r\n", " ");
  // The new text is in the page and in the edit box before SetWordWrap, because that call makes
  // the dialog apply.
  page.SetText(text);
  page.UpdateTextEdit();
  page.SetWordWrap(0, 0);
  if (page.GetAlignDlg()) page.GetAlignDlg()->ValidateAlignment(0);
}

BOOL CTextScrollDlg::OnChangeOffset(const CString& text) {
  // Filling the edit box while the dialog starts isn't input by the user, so it mustn't change the
  // member.
  if (GetPage().GetDialog().IsInitialising()) return TRUE;
  bool valid = text.IsEmpty() || text[0] != '-';
  // Digits only: "12" is taken and an empty text counts as 0, but "-3" and "1a" are refused with a
  // message, and m_nOffset keeps its old value.
  for (int i = 0; valid && i < text.GetLength(); ++i) valid = text[i] >= '0' && text[i] <= '9';
  if (valid) {
    m_nOffset = LeadingNumber(text);
    return TRUE;
  }
  CString message;
  message.Format(kOffsetMessage, 0);
  qv::model::TellDesigner(GetDocument(), message, MB_OK);
  Show();
  return FALSE;
}

// Milder than the offset: nothing is refused, "12x" is read as 12 and "x" as 0. The handler sets
// the member without calling ApplyChanges, as do those for delay, limit and scroll once.
void CTextScrollDlg::OnChangeSpeed(const CString& text) {
  if (!GetPage().GetDialog().IsInitialising()) m_nSpeed = LeadingNumber(text);
}
void CTextScrollDlg::OnChangeDelay(const CString& text) {
  if (!GetPage().GetDialog().IsInitialising()) m_nDelay = LeadingNumber(text);
}

void CTextScrollDlg::OnLimit() {
  m_bLimit = m_bLimit ? 0 : 1;
  Show();
}
void CTextScrollDlg::OnScrollOnce() {
  m_bScrollOnce = m_bScrollOnce ? 0 : 1;
  Show();
}

// Needs no call to the text rules, because the vertical branch of UpdateLayout already makes
// wrapping available again.
void CTextScrollDlg::OnVertical() {
  m_nDirection = 1;
  UpdateLayout();
  Refresh();
  ApplyChanges();
}

void CTextScrollDlg::OnHorizontal() {
  m_nDirection = 0;
  // Reads m_nDirection, so the direction is set first. With the old value 1 it would leave the
  // line breaks in the text.
  ApplyHorizontalTextRules();
  UpdateLayout();
  Refresh();
  ApplyChanges();
}

BOOL CTextScrollDlg::ValidateJoins() {
  if (!GetDocument()) return TRUE;
  // The checks stop at the first refused join, so the designer gets at most one message. The
  // scroll join is checked as digital here and as analog below, in line with ScrollPicker.
  if (IsHorizontalLayout())
    return AcceptsJoin(m_nJoin, CJoinPicker::kDigital) && AcceptsJoin(m_nRateJoin, CJoinPicker::kAnalog) &&
           AcceptsJoin(m_nDelayJoin, CJoinPicker::kAnalog);
  return AcceptsJoin(m_nJoin, CJoinPicker::kAnalog);
}

// ---- Text style ---------------------------------------------------------------------------------------

CDrawObj* CTextStyleDlg::GetDrawObj() const { return m_page.GetObject(); }
void CTextStyleDlg::OnStyleChanged() { m_page.GetDialog().ApplyChanges(0); }

bool CTextStyleDlg::IsHorizontalScrolling() const {
  const CTextScrollDlg* scroll = m_page.GetScrollDlg();
  return scroll && scroll->IsHorizontalLayout();
}

// Without a host nobody can be asked, and the result is empty rather than the current colour.
std::optional<COLORREF> CTextStyleDlg::AskFringeColour(COLORREF current) {
  ITextPageHost* host = m_page.GetHost();
  return host ? host->PickColour(current) : std::nullopt;
}

// ---- Cursor position join ---------------------------------------------------------------------------

CTextCursorJoin::CTextCursorJoin(CObjectTextPage& page) : CTextPart(page) {}
CTextCursorJoin::~CTextCursorJoin() = default;

void CTextCursorJoin::OnInitDialog() {
  ITextPageHost* host = GetPage().GetHost();
  m_picker = std::make_unique<CJoinPicker>();
  // The host supplies the owner and the list box; without a host the picker is set up with null
  // for both. The position is an analog join, and ValidateJoins checks it as such.
  m_picker->Init(host ? host->PickerOwner() : nullptr, GetObject(), host ? host->JoinBox(kJoinList) : nullptr,
                 CJoinPicker::kAnalog, m_join, 0);
  m_picker->SetDocument(GetDocument());
  m_picker->SetJoin(m_join);
  Show();
}

// Like the typing and automatic handlers, this does nothing until OnInitDialog has made the
// picker, so an early event can't overwrite the loaded join.
void CTextCursorJoin::OnPickJoin() {
  if (!m_picker) return;
  m_join = m_picker->PickFromJoinMap();
  ApplyChanges();
}
void CTextCursorJoin::OnEditChange() {
  if (!m_picker) return;
  m_join = m_picker->OnEditChange();
  ApplyChanges();
}
void CTextCursorJoin::OnAuto() {
  if (!m_picker) return;
  m_join = m_picker->AssignNextFreeJoin();
  ApplyChanges();
}

BOOL CTextCursorJoin::ValidateJoins() {
  // Join -1 and a missing document are accepted unasked, as there is nothing to check them
  // against.
  if (m_join == -1 || !GetDocument()) return TRUE;
  return AcceptsJoin(m_join, CJoinPicker::kAnalog);
}

// ---- The page -----------------------------------------------------------------------------------------

CObjectTextPage::CObjectTextPage(CObjectPropDialog& dialog)
    : m_dialog(dialog),
      m_align(std::make_unique<CTextAlignDlg>(*this)),
      m_indirect(std::make_unique<CTextIndirectDlg>(*this)),
      m_scroll(std::make_unique<CTextScrollDlg>(*this)),
      m_style(std::make_unique<CTextStyleDlg>(*this)),
      m_cursor(std::make_unique<CTextCursorJoin>(*this)) {}

CObjectTextPage::~CObjectTextPage() = default;

// Looks a control up without adding it. A name that hasn't been set yet gives one shared default
// entry, whereas the writing code uses operator[] and creates the entry.
const TextControl& CObjectTextPage::Control(const char* name) const {
  static const TextControl kDefault;
  const auto found = m_controls.find(name);
  return found == m_controls.end() ? kDefault : found->second;
}

// The names depend on which parts exist, so the answer can be shorter after ChooseParts than
// before.
std::vector<const char*> CObjectTextPage::GetControlNames() const {
  std::vector<const char*> names = {kText, kFont, kWrapWords, kPropertyList};
  const CPartControls* parts[] = {m_align.get(), m_indirect.get(), m_scroll.get(), m_style.get(), m_cursor.get()};
  for (const CPartControls* part : parts)
    if (part)
      for (const char* name : part->GetControlNames()) names.push_back(name);
  return names;
}

// Settings are kept per type of object, so objects of the same type share the remembered property.
// Without an object the key is empty.
CString CObjectTextPage::IniKey() const {
  const CDrawObj* object = GetObject();
  return object ? object->GetTypeName() : CString();
}

// Starts from all five parts and removes those not offered. It works once; a removed part isn't
// made again, so the page must have its object by the first call.
void CObjectTextPage::ChooseParts() {
  if (m_partsChosen) return;
  m_partsChosen = true;
  CDrawObj* object = GetObject();
  const bool video = IsVideo(object);
  auto videoOffers = [&](int property, int value) {
    // For video objects just a clear "not supported" (1) rules a part out. A property the panel
    // doesn't list (-1) still counts as offered.
    return video && PanelAnswer(GetPanel(), object, property, value) != 1;
  };
  // With this flag set, indirect text, scrolling and the cursor join are withheld even if the
  // object supports them. The panel's answer for video objects isn't affected by it.
  const bool theme = object && object->m_bDefaultEffect;
  const bool align = object && (object->SupportsTextAlignment() ||
                                (object->GetClassID() == kClock && GetPanel().GetPanelCode() == 8) ||
                                videoOffers(pnl::kPropTextAlignment + pnl::kActiveStateOffset, 2));
  const bool indirect = object && ((object->SupportsIndirectText() && !theme) ||
                                   videoOffers(pnl::kPropIndirectText + pnl::kActiveStateOffset, 0));
  const bool scroll = object && ((object->SupportsScrollingText() && !theme) ||
                                 videoOffers(pnl::kPropScrollingText + pnl::kActiveStateOffset, 0));
  const bool style =
      object && (object->SupportsTextStyle() || videoOffers(pnl::kPropTextStyle + pnl::kActiveStateOffset, 2));
  const bool cursor = object && object->HasCursorJoin() && !theme;
  if (!align) m_align.reset();
  if (!indirect) m_indirect.reset();
  if (!scroll) m_scroll.reset();
  if (!style) m_style.reset();
  if (!cursor) m_cursor.reset();
}

void CObjectTextPage::OnInitDialog() {
  // Comes first so that no part is initialised and then removed, and so that the parts find null
  // where a neighbour isn't offered.
  ChooseParts();
  CDrawObj* object = GetObject();
  if (m_align) m_align->UpdateAlignButtons();
  if (m_indirect) m_indirect->OnInitDialog();
  if (m_scroll) m_scroll->OnInitDialog();
  if (m_style) m_style->OnInitDialog();
  if (m_cursor) m_cursor->OnInitDialog();

  // Twelve characters hold the longest 32-bit number, "-2147483648" with 11, and the closing zero.
  char buffer[12] = {};
  GetPrivateProfileString(kIniSection, IniKey(), "0", buffer, sizeof buffer, m_dialog.GetSettingsFile());
  m_nSelProperty = std::atoi(buffer);
  // Follows the reading of the index, since this call also checks it against the entries that
  // exist now.
  FillPropertyList();
  if (object && GetPanel().GetPanelCode() == 11) m_controls[kFont].enabled = false;
  Show();
}

// Lists the parts present in sorted order, so the same index can mean another property when the
// set of parts differs. An index out of range falls back to 0, for example 4 with three entries,
// and an empty list gives -1.
void CObjectTextPage::FillPropertyList() {
  m_entries.clear();
  if (m_align) m_entries.emplace_back(kAlignment);
  if (m_indirect) m_entries.emplace_back(kIndirect);
  if (m_scroll) m_entries.emplace_back(kScrolling);
  if (m_style) m_entries.emplace_back(kStyle);
  if (m_cursor) m_entries.emplace_back(kCursorJoin);
  std::sort(m_entries.begin(), m_entries.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  if (m_entries.empty())
    m_nSelProperty = -1;
  else if (m_nSelProperty < 0 || m_nSelProperty >= static_cast<int>(m_entries.size()))
    m_nSelProperty = 0;
}

CString CObjectTextPage::GetShownProperty() const {
  // Covers the empty list, where the index is -1, as well as an index passed in by
  // OnSelchangePropertyList, which stores it unchecked.
  if (m_nSelProperty < 0 || m_nSelProperty >= static_cast<int>(m_entries.size())) return CString();
  return m_entries[static_cast<size_t>(m_nSelProperty)];
}

void CObjectTextPage::OnSelchangePropertyList(int index) {
  m_nSelProperty = index;
  const CDrawObj* object = GetObject();
  // The style part is refreshed on selection for two cases: a border on panel code 1, and a video
  // object.
  if (m_style && GetShownProperty() == kStyle && object &&
      ((GetPanel().GetPanelCode() == 1 && object->GetClassID() == kBorder) || IsVideo(object)))
    m_style->Refresh();
  Show();
}

void CObjectTextPage::UpdateControls() {
  // Runs before the parts because it opens the text box for any object with text. The indirect
  // part's Refresh then closes it again if indirect text is on; the other way round the box would
  // stay open.
  EnableControls();
  if (m_align) m_align->Refresh();
  if (m_indirect) m_indirect->Refresh();
  if (m_scroll) m_scroll->Refresh();
  if (m_style) m_style->Refresh();
  Show();
}

void CObjectTextPage::EnableControls() {
  m_controls[kFont].enabled = m_dialog.GetPanelCode() != 11;
  CDrawObj* object = GetObject();
  if (object && object->SupportsTextEntry() && object->HasText()) {
    m_controls[kText].enabled = true;
    bool wrap = m_dialog.GetPanelCode() != 1;
    // The active state has its own property, found by adding the offset. Only the answer 1 takes
    // wrapping away, so a panel that doesn't list the property (-1) keeps it.
    if (PanelAnswer(GetPanel(), object,
                    object->m_bShowsActive ? pnl::kPropTextWrap + pnl::kActiveStateOffset : pnl::kPropTextWrap, 0) == 1)
      wrap = false;
    m_controls[kWrapWords].enabled = wrap;
  } else {
    m_controls[kText].enabled = false;
    m_controls[kWrapWords].enabled = false;
  }
  // With one entry or none there is nothing to choose from.
  m_controls[kPropertyList].enabled = m_entries.size() > 1;
}

void CObjectTextPage::DisableControls() {
  for (const char* name : {kText, kFont, kWrapWords, kPropertyList}) m_controls[name].enabled = false;
  if (m_align) m_align->DisableControls();
  if (m_indirect) m_indirect->DisableControls();
  if (m_scroll) m_scroll->DisableJoinControls();
  if (m_style) m_style->DisableControls();
  Show();
}

// More than a setter: each call makes the dialog apply changes, even if the flag stays the same.
// Loading goes through SetWordWrapValue instead.
void CObjectTextPage::SetWordWrap(int flag, int enable) {
  m_bWrapWords = flag;
  m_controls[kWrapWords].enabled = enable != 0;
  m_dialog.ApplyChanges(0);
  Show();
}

// The object has the last word: without text entry the box stays closed even when a part asks to
// open it.
void CObjectTextPage::SetTextEditEnabled(int enabled) {
  CDrawObj* object = GetObject();
  m_controls[kText].enabled = object && object->SupportsTextEntry() && enabled;
}

// Counts the non-empty pieces between line feeds. "A\nB" and "A\n\nB" have two and give 1; "A\n"
// has one and gives 0. Panels other than ZKT get 1 without counting.
int CObjectTextPage::HasMultipleLines() const {
  if (!IsZkt(GetPanel())) return 1;
  int pieces = 0;
  for (int start = 0; start <= m_strText.GetLength();) {
    int end = m_strText.Find('\n', start);
    if (end < 0) end = m_strText.GetLength();
    if (end > start) ++pieces;
    start = end + 1;
  }
  return pieces > 1 ? 1 : 0;
}

// Judges the text already in m_strText. A ZKT panel refuses a line feed while a join scrolls the
// text horizontally. The alignment buttons are updated on the way, because the number of lines
// decides which rows they offer.
bool CObjectTextPage::AcceptText() const {
  if (!IsZkt(GetPanel()) || !m_scroll) return true;
  if (m_align) m_align->UpdateAlignButtons();
  return !(m_scroll->GetJoin() != 0 && m_scroll->GetDirection() != 1 && m_strText.Find('\n') >= 0);
}

BOOL CObjectTextPage::OnChangeText(const CString& text) {
  const CString old = m_strText;
  // Stored before the check, since AcceptText and the alignment buttons read the member and not
  // the argument. A refused text is replaced by the old one, and nothing is applied.
  m_strText = text;
  if (AcceptText()) {
    m_dialog.ApplyChanges(0);
    return TRUE;
  }
  m_strText = old;
  Show();
  return FALSE;
}

void CObjectTextPage::OnFont() {
  if (!m_host) return;
  // A panel that reports built-in fonts makes the host offer a limited choice. If the host returns
  // no font, the old one stays and nothing is applied.
  const bool limited = GetPanel().GetNumberBuiltInFontDetail() != 0;
  if (const std::optional<LOGFONTA> font = m_host->PickFont(m_logFont, limited)) {
    m_logFont = *font;
    m_dialog.ApplyChanges(0);
    Show();
  }
}

void CObjectTextPage::OnWrapWords() {
  m_bWrapWords = m_bWrapWords ? 0 : 1;
  m_dialog.ApplyChanges(0);
  Show();
}

// Stops at the first part that refuses, so one message at most appears. Parts that were removed
// count as valid.
BOOL CObjectTextPage::ValidateJoins() {
  if (m_indirect && !m_indirect->ValidateJoins()) return FALSE;
  if (m_scroll && !m_scroll->ValidateJoins()) return FALSE;
  if (m_cursor && !m_cursor->ValidateJoins()) return FALSE;
  return TRUE;
}

// Remembers the selected entry under the key that OnInitDialog reads, so the next object of this
// type opens on the same entry.
void CObjectTextPage::OnOK() {
  CString number;
  number.Format("%u", static_cast<unsigned>(m_nSelProperty));
  WritePrivateProfileString(kIniSection, IniKey(), number, m_dialog.GetSettingsFile());
}

// ---- The dialogs' transfer --------------------------------------------------------------------------

std::unique_ptr<CObjectTextPage> NewTextPage(CObjectPropDialog& dialog, int classId) {
  // A class listed here gets a page, but ChooseParts still decides on its parts and may leave
  // none. Other classes get null, which the caller has to expect.
  switch (classId) {
    case 2:   // border
    case 5:   // text
    case 11:  // legend
    case 12:  // digital gauge
    case 13:  // clock
    case 14:  // time
    case 15:  // date
    case 16:  // percent
    case 17:  // slider
    case 18:  // gauge
    case 20:  // button
    case 23:  // video
    case 24:  // RGB video
    case 27:  // hex gauge
    case 35:  // scripted control
      return std::make_unique<CObjectTextPage>(dialog);
    default: return nullptr;
  }
}

namespace {

// A reserved indirect join is one the panel names as a keyboard or a
// reserved serial join.
bool IsReservedIndirectJoin(const qvpanelcaps::PanelRef& panel, int join) {
  // Join 0 means no join, so the panel isn't asked about it.
  return join != 0 && (panel.IsKeyboardJoin(join, 2) || panel.IsReservedJoin(join, 3));
}

}  // namespace

void LoadTextPage(CObjectTextPage& page, CDrawObj& object) {
  // Without an edited state the page keeps the values it has.
  if (CDrawObjPropState* state = EditedState(object)) LoadTextPage(page, object, *state);
}

// Counterpart of StoreTextPage: a property added to one has to be added to the other, or an edit
// is lost or never shown. Parts that are gone are skipped in both.
void LoadTextPage(CObjectTextPage& page, CDrawObj& object, CDrawObjPropState& state) {
  const auto field = [&](int id) { return DialogField(object, id, &state); };
  page.SetText(DialogText(object, prop::FieldStateText, &state));
  // If the font can't be read, the page keeps its present one.
  if (LOGFONTA font{}; qv::propgrid::ReadFontField(qv::propgrid::kDialogRoad, prop::Font, object, &state, font))
    page.SetLogFont(font);
  page.SetWordWrapValue(field(prop::WordWrap));
  if (CTextAlignDlg* align = page.GetAlignDlg()) align->SetAlignment(field(prop::TextSector));
  if (CTextStyleDlg* style = page.GetStyleDlg()) {
    style->SetEffect(field(prop::TextStyle));
    style->SetFringe(field(prop::TextFringing));
    style->SetFringeColour(static_cast<COLORREF>(field(prop::FringeColour)));
    style->SetContrast(field(prop::TextContrast));
  }
  if (CTextScrollDlg* scroll = page.GetScrollDlg()) {
    scroll->SetJoin(field(prop::FieldScrollJoin));
    scroll->SetOffset(field(prop::TextOption));
    scroll->SetLimitEnabled(field(prop::ScrollLimit));
    // Rate, delay and type arrive as single values; at level 2 their setters split each into a
    // join and a fixed number.
    scroll->SetRate(field(prop::FieldScrollRate));
    scroll->SetDelay(field(prop::FieldScrollDelay));
    scroll->SetType(field(prop::ScrollMode));
    scroll->SetDirection(field(prop::FieldScrollVertical));
    scroll->SetScrollOnce(field(prop::ScrollOnce));
  }
  if (CTextIndirectDlg* indirect = page.GetIndirectDlg()) {
    const int join = field(prop::IndirectTextJoin);
    indirect->SetEnabled(field(prop::IndirectText));
    indirect->SetJoin(join);
    // The object stores one join and no mode, so the mode is worked out from the panel. A join 17
    // that the panel names as reserved gives reserved mode with 17 in both numbers; otherwise the
    // mode is off and the reserved join 0.
    const bool reserved = IsReservedIndirectJoin(page.GetPanel(), join);
    indirect->SetReserved(reserved ? 1 : 0);
    indirect->SetReservedJoin(reserved ? join : 0);
  }
  if (CTextCursorJoin* cursor = page.GetCursorJoinDlg()) cursor->SetJoin(field(prop::FieldCursorJoin));
}

// Writes the page's members into the edited state, and does nothing if there is none.
void StoreTextPage(const CObjectTextPage& page, CDrawObj& object) {
  CDrawObjPropState* state = EditedState(object);
  if (!state) return;
  const auto set = [&](int id, int value) { SetDialogField(object, id, value, state); };
  SetDialogText(object, prop::FieldStateText, page.GetText(), state);
  qv::propgrid::WriteFontField(qv::propgrid::kDialogRoad, prop::Font, object, state, page.GetLogFont());
  set(prop::WordWrap, page.GetWordWrap());
  if (const CTextAlignDlg* align = page.GetAlignDlg()) set(prop::TextSector, align->GetAlignment());
  if (const CTextStyleDlg* style = page.GetStyleDlg()) {
    set(prop::TextStyle, style->GetEffect());
    set(prop::TextFringing, style->GetFringe());
    set(prop::FringeColour, static_cast<int>(style->GetFringeColour()));
    set(prop::TextContrast, style->GetContrast());
  }
  if (const CTextScrollDlg* scroll = page.GetScrollDlg()) {
    set(prop::FieldScrollJoin, scroll->GetJoin());
    set(prop::TextOption, scroll->GetOffset());
    set(prop::ScrollLimit, scroll->IsLimitEnabled());
    set(prop::FieldScrollRate, scroll->GetRate());
    set(prop::FieldScrollDelay, scroll->GetDelay());
    set(prop::ScrollMode, scroll->GetType());
    set(prop::FieldScrollVertical, scroll->GetDirection());
    set(prop::ScrollOnce, scroll->IsScrollOnce());
  }
  // There is one place for the join, so the number of the mode in force is written. The other
  // mode's number isn't stored and lasts no longer than the page's own members.
  if (const CTextIndirectDlg* indirect = page.GetIndirectDlg()) {
    set(prop::IndirectText, indirect->IsEnabled());
    set(prop::IndirectTextJoin, indirect->IsReserved() ? indirect->GetReservedJoin() : indirect->GetJoin());
  }
  if (const CTextCursorJoin* cursor = page.GetCursorJoinDlg()) set(prop::FieldCursorJoin, cursor->GetJoin());
}

// Neither the page nor its parts keep a panel of their own. They all pass the question on to the
// dialog, so they work from the same one.
const qvpanelcaps::PanelRef& CObjectTextPage::GetPanel() const { return m_dialog.GetPanel(); }

const qvpanelcaps::PanelRef& CTextPart::GetPanel() const { return m_page.GetPanel(); }

const qvpanelcaps::PanelRef& CTextStyleDlg::GetPanel() const { return m_page.GetPanel(); }

}  // namespace qv::objdialogs
