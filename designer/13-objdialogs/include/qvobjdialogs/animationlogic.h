// The animation's "Logic" page, without its window: the rules by which the
// panel runs the animation itself (its speed and bounce, when it starts
// forward or in reverse and when it stops on a digital join, after how many
// runs it stops and at which frame, what it reports back). The page edits
// its own values; the animation's dialog fills them before the page shows
// and takes them back when it stores the object.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvobjdialogs/subpagepages.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

namespace qv::objdialogs {

class CAnimationLogic : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // The page's check boxes, each with its flag.
  enum Check {
    kLogicEnabled,
    kBounce,
    kRunAlways,
    kRunForward,
    kRunReverse,
    kStopAfterCount,
    kStopOnJoin,
    kGoToFrame,
    kAlwaysComplete,
    kTransmitFrame,
    kDriveJoinOn,
    kCheckCount
  };
  // The three join rules (each a check box, a join box and a condition
  // list) and the drive join (a join box of its own).
  enum Rule { kForward = 0, kReverse = 1, kStop = 2 };
  static constexpr int kDrive = 3;

  static constexpr const char* kChecks[kCheckCount] = {
      "m_logicEnabled", "m_bounce",    "m_runAlways",      "m_runForward",    "m_runReverse", "m_stopAfterCount",
      "m_stopOnJoin",   "m_goToFrame", "m_alwaysComplete", "m_transmitFrame", "m_driveJoinOn"};
  static constexpr const char* kJoinBoxes[4] = {"m_forwardJoin", "m_reverseJoin", "m_stopJoin", "m_driveJoin"};
  static constexpr const char* kConditions[3] = {"m_forwardCondition", "m_reverseCondition", "m_stopCondition"};
  static constexpr const char* kSpeed = "m_speed";
  static constexpr const char* kRunCount = "m_runCount";
  static constexpr const char* kStopFrame = "m_stopFrame";
  static constexpr const char* kRunGroup = "m_runGroup";
  static constexpr const char* kSpeedLabel = "m_speedLabel";
  static constexpr const char* kRateLabel = "m_rateLabel";
  static constexpr const char* kStopGroup = "m_stopGroup";
  static constexpr const char* kTimesLabel = "m_timesLabel";
  static constexpr const char* kStopFrameLabel = "m_stopFrameLabel";
  static constexpr const char* kStartGroup = "m_startGroup";
  static constexpr const char* kFeedbackGroup = "m_feedbackGroup";
  static constexpr const char* kDriveLabel = "m_driveLabel";
  static constexpr const char* kConditionNames[4] = {"is pressed", "is released", "fb goes high", "fb goes low"};
  static constexpr const char* kFrameNames[2] = {"first", "last"};
  // The panel whose animations start and stop on feedback only.
  static constexpr int kFeedbackOnlyPanelId = 147;

  // `pressJoin` answers the join the dialog's "Digital Press Join" shows.
  CAnimationLogic(CObjectPropDialog& dialog, std::function<int()> pressJoin);
  ~CAnimationLogic() override;
  CString GetTitle() const override { return "Logic"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kAnimationLogic; }
  void SetHost(ISubpageLogicHost* host) { m_host = host; }
  CObjectPropDialog& GetDialog() const { return m_dialog; }

  // ---- Values the dialog sets and reads ----
  int GetCheck(Check check) const { return m_checks[check]; }
  void SetCheck(Check check, int on) { m_checks[check] = on ? 1 : 0; }
  // The speed (frames a second) and the run count, with their texts.
  void SetSpeed(int speed);
  void SetRunCount(int count);
  int GetSpeed() const { return m_speed; }
  int GetRunCount() const { return m_runCount; }
  const CString& GetSpeedText() const { return m_speedText; }
  const CString& GetRunCountText() const { return m_runCountText; }
  // The joins of the three rules and the drive join (kDrive).
  int GetJoin(int which) const { return m_joins[static_cast<size_t>(which)]; }
  void SetJoin(int which, int join) { m_joins[static_cast<size_t>(which)] = join; }
  // A rule's condition: its index in the rule's list.
  int GetCondition(Rule rule) const { return m_conditions[rule]; }
  void SetCondition(Rule rule, int index) { m_conditions[rule] = index; }
  // 0 the first frame, 1 the last.
  int GetStopFrame() const { return m_stopFrame; }
  void SetStopFrame(int index) { m_stopFrame = index; }

  // ---- What the window shows ----
  bool IsEnabled(const char* name) const;
  // The entries of the three condition lists (the same for each).
  const std::vector<CString>& GetConditionEntries() const { return m_conditionEntries; }
  CString GetJoinText(int which) const;
  int GetPressJoin() const { return m_pressJoin; }

  void OnInitDialog();
  // Each activation of the page: the press join read again.
  void RefreshPressJoin();
  void OnCheck(Check check);
  void OnCondition(Rule rule, int index);
  void OnStopFrame(int index);
  void OnSpeedTyped(const CString& text);
  void OnRunCountTyped(const CString& text);
  void OnJoinEdited(int which);
  void OnJoinDropDown(int which);

 private:
  // The condition indices kept inside their lists.
  void ClampSelections();
  void UpdateEnabling();
  // The start and stop rules' controls, each with its own box.
  void EnableRules(bool rules);
  void UpdateJoinRule(Rule rule);
  void OnRunAlwaysChanged(int runAlways);
  bool Rules() const { return m_checks[kLogicEnabled] && !m_checks[kRunAlways]; }
  void Enable(const char* name, bool on) { m_enabled[name] = on; }

  CObjectPropDialog& m_dialog;
  std::function<int()> m_pressJoinOf;
  ISubpageLogicHost* m_host = nullptr;
  std::array<int, kCheckCount> m_checks{};
  CString m_speedText, m_runCountText;
  int m_speed = 0, m_runCount = 0;
  std::array<int, 4> m_joins{};
  std::array<int, 3> m_conditions{};
  int m_stopFrame = 0;
  int m_pressJoin = 0;
  bool m_panelLogic = false;
  std::vector<CString> m_conditionEntries;
  std::array<std::unique_ptr<CJoinPicker>, 4> m_pickers;
  std::array<std::unique_ptr<CDrawObj>, 4> m_placeholders;
  std::map<std::string, bool> m_enabled;
};

// The animation's logic page (null unless the panel runs animations by
// their own rules and the animation is no page image), and its transfers
// with the animation.
std::unique_ptr<CAnimationLogic> NewAnimationLogicPage(CObjectPropDialog& dialog, CDrawObj& object,
                                                       std::function<int()> pressJoin);
void LoadAnimationLogic(CAnimationLogic& page, const CDrawObj& object);
void StoreAnimationLogic(const CAnimationLogic& page, CDrawObj& object);

}  // namespace qv::objdialogs
