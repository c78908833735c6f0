/*
 * Keeps the run, stop and feedback settings of an animation's local logic and works out which
 * controls are enabled. LoadAnimationLogic copies the object's fields into the page, OnInitDialog
 * builds the join pickers and brings loaded values into range, the On... handlers apply the user's
 * changes, and StoreAnimationLogic copies the values back. Loading belongs before OnInitDialog,
 * which hands the loaded joins to the pickers. A non-zero press join, asked for through a
 * callback, replaces the joins of the forward, reverse and stop rules.
 */
#include "qvobjdialogs/animationlogic.h"

#include <cstdlib>
#include <iterator>

#include "qvcore/decimaltext.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/legend.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {}  // namespace

CAnimationLogic::CAnimationLogic(CObjectPropDialog& dialog, std::function<int()> pressJoin)
    : m_dialog(dialog), m_pressJoinOf(std::move(pressJoin)) {}

CAnimationLogic::~CAnimationLogic() = default;

// Number and text are set together here, while OnSpeedTyped keeps the text exactly as typed. The
// run count is handled the same way.
void CAnimationLogic::SetSpeed(int speed) {
  m_speed = speed;
  m_speedText = qv::DecimalText(speed);
}

void CAnimationLogic::SetRunCount(int count) {
  m_runCount = count;
  m_runCountText = qv::DecimalText(count);
}

// A control that Enable has not yet named counts as enabled.
bool CAnimationLogic::IsEnabled(const char* name) const {
  const auto found = m_enabled.find(name);
  return found == m_enabled.end() || found->second;
}

// The index goes straight into m_joins, so it has to be one of the three rules or kDrive. The
// drive join is not covered by the press join and is shown through the picker's text.
CString CAnimationLogic::GetJoinText(int which) const {
  const int join = m_joins[static_cast<size_t>(which)];
  // A join the press join stands for shows as its number.
  if (which != kDrive && m_pressJoin != 0) return qv::DecimalText(join);
  return CJoinPicker::JoinText(join);
}

void CAnimationLogic::OnInitDialog() {
  // The press join has to be in m_joins before the pickers are built, since Init receives its
  // starting join from there. An empty callback counts as no press join.
  m_pressJoin = m_pressJoinOf ? m_pressJoinOf() : 0;
  if (m_pressJoin != 0)
    for (int r = kForward; r <= kStop; ++r) m_joins[static_cast<size_t>(r)] = m_pressJoin;
  CDrawObj* object = m_dialog.GetObject();
  auto* document = object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
  for (size_t j = 0; j < m_pickers.size(); ++j) {
    // The pickers speak of placeholders, not of the animation itself.
    m_placeholders[j] = std::make_unique<CLegend>();
    m_pickers[j] = std::make_unique<CJoinPicker>();
    m_pickers[j]->Init(m_host ? m_host->PickerOwner() : nullptr, m_placeholders[j].get(),
                       m_host ? m_host->JoinBox(kJoinBoxes[j]) : nullptr, CJoinPicker::kDigital, m_joins[j], 0);
    m_pickers[j]->SetDocument(document);
  }
  if (m_pressJoin != 0)
    for (int r = kForward; r <= kStop; ++r) m_pickers[static_cast<size_t>(r)]->ShowJoinNumber(m_pressJoin);
  // A panel that runs its own logic always runs the animation's.
  m_panelLogic = GetPanel().LogicEnabled() != 0;
  // The check is forced on and its box disabled, so the user cannot switch the logic off on such a
  // panel.
  if (m_panelLogic) m_checks[kLogicEnabled] = 1;
  Enable(kChecks[kLogicEnabled], !m_panelLogic);
  // That panel starts and stops animations on feedback only.
  const bool feedbackOnly = GetPanel().GetPanelID() == kFeedbackOnlyPanelId;
  // m_conditions holds positions in this list, not in kConditionNames. On the feedback-only panel
  // the first two names are left out, so position 0 there means kConditionNames[2].
  m_conditionEntries.clear();
  for (size_t c = feedbackOnly ? 2 : 0; c < std::size(kConditionNames); ++c)
    m_conditionEntries.emplace_back(kConditionNames[c]);
  // Has to follow the filling of m_conditionEntries, because the list's length is the limit for
  // the conditions.
  ClampSelections();
  UpdateEnabling();
  // UpdateEnabling switches the drive join's check and label by the logic check alone; this call
  // then turns them off for an animation that runs all the time.
  OnRunAlwaysChanged(m_checks[kRunAlways]);
  Show();
}

// An out-of-range value falls back to the first entry, not to the nearest one: with four
// conditions, 5 becomes 0, not 3.
void CAnimationLogic::ClampSelections() {
  for (int& condition : m_conditions)
    if (condition < 0 || condition >= static_cast<int>(m_conditionEntries.size())) condition = 0;
  if (m_stopFrame < 0 || m_stopFrame > 1) m_stopFrame = 0;
}

// Recomputes the enabling from m_checks and m_panelLogic, so the checks must be up to date before
// the call.
void CAnimationLogic::UpdateEnabling() {
  const bool logic = m_checks[kLogicEnabled] != 0;
  const bool rules = Rules();
  for (const char* name : {kRunGroup, kChecks[kBounce], kChecks[kRunAlways], kSpeedLabel, kRateLabel, kSpeed})
    Enable(name, logic);
  EnableRules(rules);
  // With the panel's own logic the feedback is the panel's.
  for (const char* name : {kFeedbackGroup, kChecks[kTransmitFrame], kChecks[kDriveJoinOn], kDriveLabel})
    Enable(name, !m_panelLogic && logic);
  Enable(kJoinBoxes[kDrive], rules && m_checks[kDriveJoinOn]);
}

void CAnimationLogic::EnableRules(bool rules) {
  for (const char* name :
       {kStopGroup, kChecks[kStopAfterCount], kChecks[kStopOnJoin], kChecks[kGoToFrame], kChecks[kAlwaysComplete],
        kTimesLabel, kStopFrameLabel, kStartGroup, kChecks[kRunForward], kChecks[kRunReverse]})
    Enable(name, rules);
  // Boxes that belong to a check need both the rules and their own check, so they are set apart
  // from the loop above.
  Enable(kRunCount, rules && m_checks[kStopAfterCount]);
  Enable(kStopFrame, rules && m_checks[kGoToFrame]);
  for (int r = kForward; r <= kStop; ++r) UpdateJoinRule(static_cast<Rule>(r));
}

// Sets the condition and join box of one rule from the current checks. With the stop check on and
// a press join of 7, the condition can be chosen but the join box stays disabled.
void CAnimationLogic::UpdateJoinRule(Rule rule) {
  // Indexed by Rule, so the order has to stay forward, reverse, stop.
  static constexpr Check kRuleChecks[3] = {kRunForward, kRunReverse, kStopOnJoin};
  if (!m_checks[kLogicEnabled] || m_checks[kRunAlways]) {
    Enable(kJoinBoxes[rule], false);
    Enable(kConditions[rule], false);
    return;
  }
  const bool on = m_checks[kRuleChecks[rule]] != 0;
  Enable(kConditions[rule], on);
  // The press join stands for the rules' joins: they are not typed.
  Enable(kJoinBoxes[rule], on && m_pressJoin == 0);
}

void CAnimationLogic::OnRunAlwaysChanged(int runAlways) {
  // With the logic off, the disabled state left by UpdateEnabling must stand.
  if (!m_checks[kLogicEnabled]) return;
  const bool rules = runAlways == 0;
  EnableRules(rules);
  if (m_panelLogic) return;
  Enable(kChecks[kDriveJoinOn], rules);
  Enable(kDriveLabel, rules);
  Enable(kJoinBoxes[kDrive], rules && m_checks[kDriveJoinOn]);
}

// Asks for the press join again and passes it on. If it was 12 and is now 0, the three joins keep
// 12, but their boxes can be typed in again where the rule is on.
void CAnimationLogic::RefreshPressJoin() {
  m_pressJoin = m_pressJoinOf ? m_pressJoinOf() : 0;
  if (m_pressJoin != 0)
    for (int r = kForward; r <= kStop; ++r) {
      m_joins[static_cast<size_t>(r)] = m_pressJoin;
      // Pickers exist from OnInitDialog on; before that just the numbers are updated.
      if (auto& picker = m_pickers[static_cast<size_t>(r)]) picker->ShowJoinNumber(m_pressJoin);
    }
  for (int r = kForward; r <= kStop; ++r) UpdateJoinRule(static_cast<Rule>(r));
  Show();
}

void CAnimationLogic::OnCheck(Check check) {
  // The toggle comes first because the calls below read the new value from m_checks. Checks
  // handled by default, such as kBounce, affect no other control.
  m_checks[check] = m_checks[check] ? 0 : 1;
  switch (check) {
    case kLogicEnabled: UpdateEnabling(); break;
    case kRunAlways: OnRunAlwaysChanged(m_checks[kRunAlways]); break;
    case kRunForward: UpdateJoinRule(kForward); break;
    case kRunReverse: UpdateJoinRule(kReverse); break;
    case kStopOnJoin: UpdateJoinRule(kStop); break;
    case kStopAfterCount: Enable(kRunCount, Rules() && m_checks[kStopAfterCount]); break;
    case kGoToFrame: Enable(kStopFrame, Rules() && m_checks[kGoToFrame]); break;
    case kDriveJoinOn: Enable(kJoinBoxes[kDrive], Rules() && m_checks[kDriveJoinOn]); break;
    default: break;
  }
  Show();
}

void CAnimationLogic::OnCondition(Rule rule, int index) {
  // An index outside the list is ignored and the previous choice stays.
  if (index >= 0 && index < static_cast<int>(m_conditionEntries.size())) m_conditions[rule] = index;
}

void CAnimationLogic::OnStopFrame(int index) {
  if (index == 0 || index == 1) m_stopFrame = index;
}

void CAnimationLogic::OnSpeedTyped(const CString& text) {
  m_speedText = text;
  // Leading digits count: "12x" gives 12, and an empty text gives 0. No range is applied here.
  m_speed = std::atoi(text.GetString());
}

void CAnimationLogic::OnRunCountTyped(const CString& text) {
  m_runCountText = text;
  m_runCount = std::atoi(text.GetString());
}

// The picker decides what the edit means, and its answer becomes the join. Before OnInitDialog
// there is no picker and nothing changes.
void CAnimationLogic::OnJoinEdited(int which) {
  if (auto& picker = m_pickers[static_cast<size_t>(which)])
    m_joins[static_cast<size_t>(which)] = picker->OnEditChange();
}

void CAnimationLogic::OnJoinDropDown(int which) {
  if (auto& picker = m_pickers[static_cast<size_t>(which)])
    m_joins[static_cast<size_t>(which)] = picker->PickFromJoinMap();
  Show();
}

// ---- The animation's dialog -----------------------------------------------------------------------

std::unique_ptr<CAnimationLogic> NewAnimationLogicPage(CObjectPropDialog& dialog, CDrawObj& object,
                                                       std::function<int()> pressJoin) {
  const auto* animation = dynamic_cast<CAnimatedObject*>(&object);
  // A null result means the dialog gets no logic page: the object is no animation, has
  // m_bPageImage set, or sits on a panel without local logic.
  if (!animation || animation->m_bPageImage || !dialog.GetPanel().IsSupportLocalLogic()) return nullptr;
  return std::make_unique<CAnimationLogic>(dialog, std::move(pressJoin));
}

// Copies the fields as they are; an invalid condition or stop frame is corrected later by
// ClampSelections. A field added here needs its partner in StoreAnimationLogic, or edits to it are
// lost.
void LoadAnimationLogic(CAnimationLogic& page, const CDrawObj& object) {
  const auto* animation = dynamic_cast<const CAnimatedObject*>(&object);
  if (!animation) return;
  using L = CAnimationLogic;
  page.SetCheck(L::kLogicEnabled, animation->m_bRunLocal);
  page.SetJoin(L::kForward, animation->m_nFwdJoin);
  page.SetStopFrame(animation->m_nStopAtFrame);
  page.SetCheck(L::kRunAlways, animation->m_bRunAlways);
  page.SetRunCount(animation->m_nNumOfTimes);
  page.SetCondition(L::kForward, animation->m_nRunFwdType);
  page.SetCondition(L::kReverse, animation->m_nRunReverseType);
  page.SetSpeed(animation->m_nFrameSpeed);
  page.SetJoin(L::kStop, animation->m_nStopJoin);
  page.SetJoin(L::kReverse, animation->m_nReverseJoin);
  page.SetCondition(L::kStop, animation->m_nStopType);
  page.SetCheck(L::kRunForward, animation->m_bRunFwd);
  page.SetCheck(L::kRunReverse, animation->m_bRunReverse);
  page.SetCheck(L::kStopAfterCount, animation->m_bStopAfterNTimes);
  page.SetCheck(L::kStopOnJoin, animation->m_bStopWhenStopJoin);
  page.SetCheck(L::kGoToFrame, animation->m_bStopAtFirstFrame);
  page.SetCheck(L::kAlwaysComplete, animation->m_bStopAlwaysComplete);
  page.SetCheck(L::kBounce, animation->m_bBounce);
  page.SetCheck(L::kTransmitFrame, animation->m_bFbToCtrl);
  page.SetCheck(L::kDriveJoinOn, animation->m_bFbSetJoinHigh);
  page.SetJoin(L::kDrive, animation->m_nFeedbackJoin);
}

// Values behind disabled controls are written too, so a rule that is switched off keeps its join
// and condition. Where a press join is in force, it is what the three rule joins receive.
void StoreAnimationLogic(const CAnimationLogic& page, CDrawObj& object) {
  auto* animation = dynamic_cast<CAnimatedObject*>(&object);
  if (!animation) return;
  using L = CAnimationLogic;
  animation->m_bRunLocal = page.GetCheck(L::kLogicEnabled);
  animation->m_nFwdJoin = page.GetJoin(L::kForward);
  animation->m_nStopAtFrame = page.GetStopFrame();
  animation->m_bRunAlways = page.GetCheck(L::kRunAlways);
  animation->m_nNumOfTimes = page.GetRunCount();
  animation->m_nRunFwdType = page.GetCondition(L::kForward);
  animation->m_nRunReverseType = page.GetCondition(L::kReverse);
  animation->m_nFrameSpeed = page.GetSpeed();
  animation->m_nStopJoin = page.GetJoin(L::kStop);
  animation->m_nReverseJoin = page.GetJoin(L::kReverse);
  animation->m_nStopType = page.GetCondition(L::kStop);
  animation->m_bRunFwd = page.GetCheck(L::kRunForward);
  animation->m_bRunReverse = page.GetCheck(L::kRunReverse);
  animation->m_bStopAfterNTimes = page.GetCheck(L::kStopAfterCount);
  animation->m_bStopWhenStopJoin = page.GetCheck(L::kStopOnJoin);
  animation->m_bStopAtFirstFrame = page.GetCheck(L::kGoToFrame);
  animation->m_bStopAlwaysComplete = page.GetCheck(L::kAlwaysComplete);
  animation->m_bBounce = page.GetCheck(L::kBounce);
  animation->m_bFbToCtrl = page.GetCheck(L::kTransmitFrame);
  animation->m_bFbSetJoinHigh = page.GetCheck(L::kDriveJoinOn);
  animation->m_nFeedbackJoin = page.GetJoin(L::kDrive);
}

const qvpanelcaps::PanelRef& CAnimationLogic::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs
