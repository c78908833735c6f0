/*
 * Runs the two property pages of a subpage reference: one for join offsets, display mode and
 * visibility, the other for rules that show, hide or toggle the subpage on a join.
 * LoadSubpagePages copies the object's fields into the pages and StoreSubpagePages writes them
 * back, both driven by the same field tables. In between, handlers change members, work out which
 * controls are enabled and redraw. On the logic page the transmit flag depends on logic, rules and
 * the reference's join, so changes to these go through UpdateFeedback.
 */
#include "qvobjdialogs/subpagepages.h"

#include "dialogfields.h"

#include <cstdlib>

#include "qvapp/app.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/decimaltext.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/convertwarning.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvobjects/legend.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvmodel/designerasks.h"

namespace qv::objdialogs {

namespace {

// The offsets' properties follow one another in the page's order of
// kinds (analog, digital, serial).
constexpr int kOffsetProperty[3] = {pnl::kPropDigitalJoinOffset, pnl::kPropDigitalJoinOffset + 1,
                                    pnl::kPropDigitalJoinOffset + 2};
constexpr int kModeProperty = pnl::kPropSubpageMode;

}  // namespace

// ---- "Attributes" ---------------------------------------------------------------------------------

std::vector<const char*> CSubpageAttributePage::GetControlNames() const {
  return {kLists[0], kLists[1], kLists[2], kCombos[0], kCombos[1], kCombos[2], kAdditive, kExclusive, kVisible};
}

// A name without an entry gets one shared default box, so asking does not add to the map.
const CSubpageAttributePage::Box& CSubpageAttributePage::GetBox(const char* name) const {
  static const Box kHidden;
  const auto found = m_boxes.find(name);
  return found == m_boxes.end() ? kHidden : found->second;
}

CString CSubpageAttributePage::GetOffsetText(Offset kind) const { return qv::DecimalText(m_offsets[kind]); }

// Finds the entry by its text and gives -1 when the offset is not listed: with the digital entries
// 0, 4 and 8, an offset of 6 has no selection.
int CSubpageAttributePage::GetListSelection(Offset kind) const {
  const std::vector<CString>& entries = m_entries[kind];
  const CString text = GetOffsetText(kind);
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  return -1;
}

CPrjDoc* CSubpageAttributePage::Document() const {
  CDrawObj* object = m_dialog.GetObject();
  return object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
}

bool CSubpageAttributePage::IsProtected(Offset kind, int offset) const {
  const CPrjDoc* document = Document();
  // Without a project document there are no protected ranges, so each offset counts as free.
  if (!document) return false;
  const auto& protect = *document->GetPrjProtect();
  switch (kind) {
    case kDigital: return protect.IsProtectedDigitalJoin(offset) != FALSE;
    case kAnalog: return protect.IsProtectedAnalogJoin(offset) != FALSE;
    default: return protect.IsProtectedSerialJoin(offset) != FALSE;
  }
}

void CSubpageAttributePage::OnInitDialog() {
  CDrawObj* object = m_dialog.GetObject();
  auto* rect = dynamic_cast<CDrawRect*>(object);
  const bool listed = rect && rect->HasPanelPropertyList();
  // The class id is handed over before the property queries below. The object cannot be null here,
  // since listed needs a successful cast, and casting a null pointer gives null.
  if (listed) pnlSetCurrectObjID(object->GetClassID());
  for (int kind = 0; kind < 3; ++kind)
    m_removed[static_cast<size_t>(kind)] = listed && GetPanel().IsPropSupport(kOffsetProperty[kind], 0, -1) == 1;
  m_lists = GetPanel().GetPanelCode() == 1;
  const int most[3] = {GetPanel().GetMaxAnalogJoin(), GetPanel().GetMaxDigitalJoin(), GetPanel().GetMaxSerialJoin()};
  // Serial offsets are offered only when the panel is not code 1, the compiler type is not 12 and
  // the panel has serial joins at all.
  const bool serial = GetPanel().GetPanelCode() != 1 && GetPanel().GetCompilerType() != 12 && most[kSerial] != 0;
  for (int k = 0; k < 3; ++k) {
    const auto kind = static_cast<Offset>(k);
    const bool removed = m_removed[static_cast<size_t>(k)];
    const bool offered = kind != kSerial || serial;
    // Lists and combos exclude each other: m_lists decides which of the two a kind gets. A removed
    // property hides the combo and its label, but not the list.
    m_boxes[kLists[k]].shown = offered && m_lists && kind != kSerial;
    m_boxes[kCombos[k]].shown = offered && !m_lists && !removed;
    m_boxes[kLabels[k]].shown = offered && !(removed && !m_lists);
    std::vector<CString>& entries = m_entries[static_cast<size_t>(k)];
    // Cleared before the test below, so a kind that is not offered or was removed ends with no
    // entries, and OnOffsetChosen then ignores any index for it.
    entries.clear();
    if (!offered || removed) continue;
    // The digital list of panel code 1 holds multiples of 4 only.
    const int step = m_lists && kind == kDigital ? 4 : 1;
    // With a most of 10, the step of 4 gives 0, 4 and 8, while a step of 1 gives each value from 0
    // to 10. In the second case the index equals the offset, which OnOffsetChosen relies on.
    for (int value = 0; value <= most[k]; value += step) entries.push_back(qv::DecimalText(value));
  }
  // An object with a property list is asked through the panel's property query; otherwise panel
  // code and compiler type decide. A refused mode leaves both mode boxes shown but disabled.
  const bool modeRefused =
      listed ? GetPanel().IsPropSupport(kModeProperty, 0, -1) == 1
             : GetPanel().GetPanelCode() == 3 || GetPanel().GetPanelCode() == 4 || GetPanel().GetCompilerType() == 12;
  m_boxes[kAdditive] = {true, !modeRefused};
  m_boxes[kExclusive] = {true, !modeRefused};
  m_boxes[kVisible] = {true, true};
  m_boxes[kReferences] = {true, true};
  // An offset inside the protected range is not to be changed here.
  if (Document())
    for (int k = 0; k < 3; ++k)
      if (IsProtected(static_cast<Offset>(k), m_offsets[static_cast<size_t>(k)])) {
        m_boxes[kLists[k]].enabled = false;
        m_boxes[kCombos[k]].enabled = false;
      }
  Show();
}

// The common end of choosing and typing an offset. A protected one is refused and m_offsets stays
// as it was; a free one is stored, applied and shown.
bool CSubpageAttributePage::Take(Offset kind, int offset) {
  if (IsProtected(kind, offset)) {
    // With a tool link the refusal brings up no message, but the offset is still turned down.
    if (!qv::document::ToolLinkOf(DialogProject(Document()))) {
      CString text;
      text.Format(kProtectedText, offset, kProtectedWord);
      qv::model::TellDesigner(Document(), text, MB_ICONWARNING | MB_OK);
    }
    // The previous offset comes back.
    Show();
    return false;
  }
  m_offsets[kind] = offset;
  m_dialog.ApplyChanges(0);
  Show();
  return true;
}

void CSubpageAttributePage::OnOffsetChosen(Offset kind, int index) {
  const std::vector<CString>& entries = m_entries[kind];
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  // List entries may be spaced by 4, so their text has to be read: digital index 3 means offset
  // 12. Combo entries count up from 0 by 1, so there the index is the offset itself.
  Take(kind, m_lists ? std::atoi(entries[static_cast<size_t>(index)].GetString()) : index);
}

void CSubpageAttributePage::OnOffsetTyped(Offset kind, const CString& text) { Take(kind, std::atoi(text.GetString())); }

void CSubpageAttributePage::SelectMode(int mode) {
  // Choosing the current mode again must not count as a change, and modes other than 0 and 1 are
  // ignored.
  if (mode == m_mode || (mode != 0 && mode != 1)) return;
  m_mode = mode;
  m_dialog.ApplyChanges(0);
  Show();
}

void CSubpageAttributePage::OnVisible() {
  m_visible = m_visible ? 0 : 1;
  m_dialog.ApplyChanges(0);
  Show();
}

// ---- "Logic" --------------------------------------------------------------------------------------

CSubpageLogic::CSubpageLogic(CObjectPropDialog& dialog) : m_dialog(dialog) {}
CSubpageLogic::~CSubpageLogic() = default;

// Switching a rule on also switches transmit on. Code that restores saved values must therefore
// set the transmit state after the rules.
void CSubpageLogic::SetRule(Rule rule, int on) {
  m_rules[rule] = on;
  if (on) m_transmit = 1;
}

void CSubpageLogic::SetFeedbackJoin(int join) {
  m_referenceJoin = join;
  // Set before the enable rules run, as they may take it back: with logic off, a join of 5 sets
  // the flag here and ApplyEnableRules clears it again.
  if (join) m_transmit = 1;
  UpdateFeedback();
}

bool CSubpageLogic::IsEnabled(const char* name) const {
  const auto found = m_enabled.find(name);
  // Controls without an entry count as enabled; the map needs to hold only those the enable rules
  // have touched.
  return found == m_enabled.end() || found->second;
}

void CSubpageLogic::OnInitDialog() {
  CDrawObj* object = m_dialog.GetObject();
  m_referenceJoin = object ? object->GetMainJoin() : 0;
  auto* document = object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
  for (int r = 0; r < 3; ++r) {
    // The pickers speak of placeholders, not of the reference itself.
    m_placeholders[static_cast<size_t>(r)] = std::make_unique<CLegend>();
    auto& picker = m_pickers[static_cast<size_t>(r)];
    picker = std::make_unique<CJoinPicker>();
    // The picker receives a plain pointer to the placeholder, which the page owns in
    // m_placeholders. Without a host, both window arguments are null.
    picker->Init(m_host ? m_host->PickerOwner() : nullptr, m_placeholders[static_cast<size_t>(r)].get(),
                 m_host ? m_host->JoinBox(kJoinBoxes[r]) : nullptr, CJoinPicker::kDigital,
                 m_joins[static_cast<size_t>(r)], 0);
    picker->SetDocument(document);
  }
  // Needs m_referenceJoin from above, because a reference with a join of its own keeps feedback
  // available even when no rule is on.
  ApplyEnableRules();
  Show();
}

// Derives the enabled state from logic, rules and reference join. With logic on and just the hide
// rule set, the hide join, its condition and transmit are open, while the other joins stay closed.
// With logic off everything here closes, but the rules keep their values.
void CSubpageLogic::ApplyEnableRules() {
  m_enabled[kRulesGroup] = m_logic != 0;
  for (int r = 0; r < 3; ++r) {
    m_enabled[kRuleBoxes[r]] = m_logic != 0;
    const bool on = m_logic != 0 && m_rules[static_cast<size_t>(r)] != 0;
    m_enabled[kJoinBoxes[r]] = on;
    m_enabled[kConditions[r]] = on;
  }
  const bool feedback =
      m_logic != 0 && (m_referenceJoin != 0 || m_rules[kShow] != 0 || m_rules[kHide] != 0 || m_rules[kToggle] != 0);
  m_enabled[kTransmit] = feedback;
  m_enabled[kFeedbackGroup] = feedback;
  // A transmit flag without feedback has no meaning, so it is cleared and not merely disabled.
  if (!feedback) m_transmit = 0;
}

void CSubpageLogic::UpdateFeedback() {
  ApplyEnableRules();
  Show();
}

void CSubpageLogic::OnLogicEnabled() {
  m_logic = m_logic ? 0 : 1;
  // Switching logic off cleared the flag, while rules and joins were kept. Switching it on again
  // therefore has to set transmit anew if any of them still calls for feedback.
  if (m_logic && (m_referenceJoin != 0 || m_rules[kShow] || m_rules[kHide] || m_rules[kToggle])) m_transmit = 1;
  UpdateFeedback();
}

void CSubpageLogic::OnRule(Rule rule) {
  m_rules[rule] = m_rules[rule] ? 0 : 1;
  // Each rule that is switched on turns transmit on again, even if the user had unticked it. When
  // the last rule goes off and the reference has no join, UpdateFeedback clears it.
  if (m_rules[rule]) m_transmit = 1;
  UpdateFeedback();
}

void CSubpageLogic::OnTransmit() {
  m_transmit = m_transmit ? 0 : 1;
  // No enable rule depends on the transmit flag, so a redraw is enough.
  Show();
}

void CSubpageLogic::OnCondition(Rule rule, int index) {
  if (index == 0 || index == 1) m_conditions[rule] = index;
}

void CSubpageLogic::OnJoinEdited(Rule rule) {
  // The pickers are created in OnInitDialog; before that the pointer is empty and the edit is
  // ignored.
  if (auto& picker = m_pickers[rule]) m_joins[rule] = picker->OnEditChange();
}

void CSubpageLogic::OnJoinDropDown(Rule rule) {
  if (auto& picker = m_pickers[rule]) m_joins[rule] = picker->PickFromJoinMap();
  Show();
}

// ---- The reference's dialog -----------------------------------------------------------------------

namespace {

// Gives null when the sheet has no such page or it is of another type, so callers must test the
// result.
CSubpageAttributePage* AttributePageOf(const CObjectPropSheet& sheet) {
  return dynamic_cast<CSubpageAttributePage*>(sheet.FindPage(SheetSlot::kSubpageAttribute));
}
CSubpageLogic* LogicPageOf(const CObjectPropSheet& sheet) {
  return dynamic_cast<CSubpageLogic*>(sheet.FindPage(SheetSlot::kSubpageLogic));
}

}  // namespace

std::unique_ptr<CObjectPropPage> NewSubpageAttributePage(CObjectPropDialog& dialog, CDrawObj& object) {
  if (!dynamic_cast<CSubObject*>(&object)) return nullptr;
  return std::make_unique<CSubpageAttributePage>(dialog);
}

std::unique_ptr<CObjectPropPage> NewSubpageLogicPage(CObjectPropDialog& dialog, CDrawObj& object) {
  // Without local logic on the panel no logic page is made. Loading and storing then find none and
  // leave the object's logic fields alone.
  if (!dynamic_cast<CSubObject*>(&object) || !dialog.GetPanel().IsSupportLocalLogic()) return nullptr;
  return std::make_unique<CSubpageLogic>(dialog);
}

namespace {

// A rule's fields: whether its join acts, the join and the join state it
// acts on.
struct RuleFields {
  CSubpageLogic::Rule rule;
  int on, join, condition;
};
constexpr RuleFields kRuleFields[] = {
    {CSubpageLogic::kShow, prop::FieldSubpageShowOnJoin, prop::ToolSubpageShowJoin, prop::FieldSubpageShowState},
    {CSubpageLogic::kHide, prop::FieldSubpageHideOnJoin, prop::ToolSubpageHideJoin, prop::FieldSubpageHideState},
    {CSubpageLogic::kToggle, prop::FieldSubpageToggleOnJoin, prop::ToolSubpageToggleJoin,
     prop::FieldSubpageToggleState},
};
// Ties an offset kind to the object field that keeps it. Loading and storing walk the same table,
// so a kind is written back to the field it came from.
struct OffsetField {
  CSubpageAttributePage::Offset kind;
  int id;
};
constexpr OffsetField kOffsetFields[] = {
    {CSubpageAttributePage::kDigital, prop::ToolSubpageDigitalOffset},
    {CSubpageAttributePage::kAnalog, prop::ToolSubpageAnalogOffset},
    {CSubpageAttributePage::kSerial, prop::ToolSubpageSerialOffset},
};

}  // namespace

void LoadSubpagePages(CObjectPropDialog& dialog, CDrawObj& object) {
  auto* reference = dynamic_cast<CSubObject*>(&object);
  if (!reference) return;
  if (CSubpageAttributePage* attributes = AttributePageOf(dialog.GetSheet())) {
    for (const OffsetField& f : kOffsetFields) attributes->SetOffset(f.kind, DialogField(object, f.id));
    attributes->SetVisible(DialogField(object, prop::FieldSubpageVisible));
    // The rich panels show the subpage's own display mode.
    if (IsPanelCode348(dialog.GetPanel())) {
      // If the subpage is missing or not a project item, the page keeps the mode it already has.
      if (auto* subpage = dynamic_cast<CPrjItem*>(reference->GetSubpage()))
        attributes->SetMode(subpage->GetPageData()->m_nSubpageDisplayMode);
    } else {
      attributes->SetMode(DialogField(object, prop::FieldSubpageMode));
    }
    attributes->SetReferences(reference->GetSubpageName());
  }
  if (CSubpageLogic* logic = LogicPageOf(dialog.GetSheet())) {
    for (const RuleFields& f : kRuleFields) logic->SetRule(f.rule, DialogField(object, f.on));
    // Must follow the rules: SetRule turns transmit on for each active rule and would overwrite a
    // saved state of 0.
    logic->SetTransmitState(DialogField(object, prop::FieldSubpageFeedback));
    for (const RuleFields& f : kRuleFields) logic->SetRuleJoin(f.rule, DialogField(object, f.join));
    for (const RuleFields& f : kRuleFields) logic->SetCondition(f.rule, DialogField(object, f.condition));
    logic->SetLogicEnabled(DialogField(object, prop::FieldSubpageLogic));
  }
}

void StoreSubpagePages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (!dynamic_cast<CSubObject*>(&object)) return;
  if (const CSubpageAttributePage* attributes = AttributePageOf(dialog.GetSheet())) {
    for (const OffsetField& f : kOffsetFields) SetDialogField(object, f.id, attributes->GetOffset(f.kind));
    SetDialogField(object, prop::FieldSubpageVisible, attributes->GetVisible());
    // The mode goes into the reference's own field on every panel, including those where loading
    // takes it from the subpage.
    SetDialogField(object, prop::FieldSubpageMode, attributes->GetMode());
  }
  if (const CSubpageLogic* logic = LogicPageOf(dialog.GetSheet())) {
    for (const RuleFields& f : kRuleFields) {
      SetDialogField(object, f.on, logic->GetRule(f.rule));
      SetDialogField(object, f.join, logic->GetRuleJoin(f.rule));
      SetDialogField(object, f.condition, logic->GetCondition(f.rule));
    }
    SetDialogField(object, prop::FieldSubpageFeedback, logic->GetTransmitState());
    SetDialogField(object, prop::FieldSubpageLogic, logic->GetLogicEnabled());
  }
}

// Carries the join from the join sub-dialog over to the logic page, where it can open or close the
// feedback controls. Nothing happens unless both are present.
void FollowReferenceJoin(CObjectPropDialog& dialog) {
  CSubpageLogic* logic = LogicPageOf(dialog.GetSheet());
  const CJoinSubDialog* join = dialog.GetJoinDialog();
  if (logic && join) logic->SetFeedbackJoin(join->GetJoin());
}

const qvpanelcaps::PanelRef& CSubpageAttributePage::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs
