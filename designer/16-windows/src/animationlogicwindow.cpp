// The animation's "Logic" page on the screen. Its join boxes open the join
// map from their drop-down part; each time the designer turns to the page
// it reads the dialog's press join again.
#include "animationlogicwindow.h"

#include <wx/notebook.h>

#include "choicefill.h"
#include "joincombo.h"
#include "qvobjdialogs/animationlogic.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;
using L = CAnimationLogic;

// Puts the animation's Logic page on the screen: each control hands its change to the page object,
// which holds the values. The page answers through the view and host interfaces, where ShowValues
// writes its values and enabled states to the controls and the host part finds join boxes and
// returns the focus. Checks, conditions and join boxes are reached by index, and the same index is
// the page's number for them. The constructor registers the window before OnInitDialog, and the
// destructor takes it back, so the page must outlive its window.
class CAnimationLogicWindow : public CAnimationLogicBase,
                              public IEditorView,
                              public ISubpageLogicHost,
                              public IJoinPickerOwner {
 public:
  CAnimationLogicWindow(wxWindow* parent, L& page) : CAnimationLogicBase(parent), m_page(page) {
    m_page.SetView(this);
    m_page.SetHost(this);
    // Listed in the order of L::Check, because index c is cast to that type. A name left out would
    // leave a null pointer at the end for the loop below.
    m_checks = {m_logicEnabled, m_bounce,    m_runAlways,      m_runForward,    m_runReverse, m_stopAfterCount,
                m_stopOnJoin,   m_goToFrame, m_alwaysComplete, m_transmitFrame, m_driveJoinOn};
    for (int c = 0; c < L::kCheckCount; ++c) {
      const auto check = static_cast<L::Check>(c);
      m_checks[static_cast<size_t>(c)]->Bind(wxEVT_CHECKBOX, [this, check](wxCommandEvent&) { m_page.OnCheck(check); });
    }
    m_conditions = {m_forwardCondition, m_reverseCondition, m_stopCondition};
    // The rule is also the index into the three choices, so kForward to kStop must run from 0 to
    // 2.
    for (int r = L::kForward; r <= L::kStop; ++r) {
      const auto rule = static_cast<L::Rule>(r);
      m_conditions[static_cast<size_t>(r)]->Bind(
          wxEVT_CHOICE, [this, rule](wxCommandEvent& e) { m_page.OnCondition(rule, e.GetSelection()); });
    }
    wxComboBox* const joins[4] = {m_forwardJoin, m_reverseJoin, m_stopJoin, m_driveJoin};
    // The number j picks the box's name and goes to both page handlers: the first for typed text,
    // the second for the drop-down part.
    for (int j = 0; j < 4; ++j)
      m_boxes.Add(
          joins[j], L::kJoinBoxes[j], [this, j] { m_page.OnJoinEdited(j); }, [this, j] { m_page.OnJoinDropDown(j); });
    m_stopFrame->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnStopFrame(e.GetSelection()); });
    m_speed->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnSpeedTyped(A(m_speed->GetValue())); });
    m_runCount->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnRunCountTyped(A(m_runCount->GetValue())); });
    // The sheet turning to this page.
    if (auto* sheet = dynamic_cast<wxBookCtrlBase*>(parent))
      sheet->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this, sheet](wxBookCtrlEvent& event) {
        // Page events of a book nested inside the sheet travel up to it as well, so the source is
        // compared before the page number is used.
        if (event.GetEventObject() == sheet && sheet->GetPage(static_cast<size_t>(event.GetSelection())) == this)
          m_page.RefreshPressJoin();
        // Passed on so that the sheet and other handlers bound to it still see the page change.
        event.Skip();
      });
    // The join boxes must be registered by now, as JoinBox finds them by name once the page asks.
    m_page.OnInitDialog();
    ShowValues();
  }
  ~CAnimationLogicWindow() override {
    m_page.SetView(nullptr);
    m_page.SetHost(nullptr);
  }

  void ShowValues() override {
    for (int c = 0; c < L::kCheckCount; ++c)
      m_checks[static_cast<size_t>(c)]->SetValue(m_page.GetCheck(static_cast<L::Check>(c)) != 0);
    // All three rules share one list of entries, and each has its own selection.
    for (int r = L::kForward; r <= L::kStop; ++r)
      FillChoice(m_conditions[static_cast<size_t>(r)], m_page.GetConditionEntries(),
                 m_page.GetCondition(static_cast<L::Rule>(r)));
    m_stopFrame->SetSelection(m_page.GetStopFrame());
    const wxString speed = U(m_page.GetSpeedText());
    // Rewriting equal text would move the caret of someone typing. ChangeValue sends no
    // wxEVT_TEXT, so OnSpeedTyped is not called back from here.
    if (m_speed->GetValue() != speed) m_speed->ChangeValue(speed);
    const wxString count = U(m_page.GetRunCountText());
    if (m_runCount->GetValue() != count) m_runCount->ChangeValue(count);
    // Going by resource name also reaches labels and groups that have no member in use here; a
    // name without a window is passed over.
    for (const char* name :
         {L::kChecks[0],     L::kChecks[1],      L::kChecks[2],     L::kChecks[3],     L::kChecks[4],
          L::kChecks[5],     L::kChecks[6],      L::kChecks[7],     L::kChecks[8],     L::kChecks[9],
          L::kChecks[10],    L::kJoinBoxes[0],   L::kJoinBoxes[1],  L::kJoinBoxes[2],  L::kJoinBoxes[3],
          L::kConditions[0], L::kConditions[1],  L::kConditions[2], L::kSpeed,         L::kRunCount,
          L::kStopFrame,     L::kRunGroup,       L::kSpeedLabel,    L::kRateLabel,     L::kStopGroup,
          L::kTimesLabel,    L::kStopFrameLabel, L::kStartGroup,    L::kFeedbackGroup, L::kDriveLabel})
      if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name))) control->Enable(m_page.IsEnabled(name));
  }

  IJoinComboBox* JoinBox(const char* name) override { return m_boxes.Find(name); }
  IJoinPickerOwner* PickerOwner() override { return this; }
  // The message number is not used: the combo is turned back into its name, and wParam goes along
  // with it.
  void SendMessage(UINT, WPARAM wParam, IJoinComboBox* combo) override {
    ResetFocusToBox(m_page.GetDialog(), m_page, m_boxes.NameOf(combo), wParam);
  }

 private:
  L& m_page;
  std::array<wxCheckBox*, L::kCheckCount> m_checks{};
  std::array<wxChoice*, 3> m_conditions{};
  CJoinBoxes m_boxes;
};

}  // namespace

wxWindow* MakeAnimationLogicWindow(wxWindow* parent, CObjectPropPage& page) {
  // A page of another type gives null, which tells the caller that this window does not fit it.
  // The parent deletes the new window with its other children.
  if (auto* logic = dynamic_cast<L*>(&page)) return new CAnimationLogicWindow(parent, *logic);
  return nullptr;
}

}  // namespace qv::windows
