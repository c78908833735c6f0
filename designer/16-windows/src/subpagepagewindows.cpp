// The subpage reference's "Attributes" and "Logic" pages on the screen.
// The offset boxes hold the numbers the model offers (a long range is
// listed in part, as the join boxes are); a refused offset shows the
// previous one again. The logic page's join boxes open the join map from
// their drop-down part.
#include "subpagepagewindows.h"

#include "choicefill.h"
#include "joincombo.h"
#include "qvobjdialogs/subpagepages.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;
using Attributes = CSubpageAttributePage;

// Each of the three offsets has two controls, a plain list and a combo box one can type in.
// UsesLists() decides which of them is filled and read, and the model's boxes decide which is
// shown. The loop index k doubles as the Offset value, so m_lists, m_combos, kLists, kCombos and
// kLabels must all keep the order analog, digital, serial.
class CSubpageAttributeWindow : public CSubpageAttributePageBase, public IEditorView {
 public:
  CSubpageAttributeWindow(wxWindow* parent, Attributes& page) : CSubpageAttributePageBase(parent), m_page(page) {
    // The view and the control arrays are set before OnInitDialog, so a ShowValues called from
    // inside it would find no null controls.
    m_page.SetView(this);
    m_lists = {m_analogOffsetList, m_digitalOffsetList, m_serialOffsetList};
    m_combos = {m_analogOffset, m_digitalOffset, m_serialOffset};
    for (int k = 0; k < 3; ++k) {
      const auto kind = static_cast<Attributes::Offset>(k);
      m_adapters[static_cast<size_t>(k)] =
          std::make_unique<CJoinComboAdapter>(m_combos[static_cast<size_t>(k)], wxID_ANY);
      m_lists[static_cast<size_t>(k)]->Bind(
          wxEVT_CHOICE, [this, kind](wxCommandEvent& e) { m_page.OnOffsetChosen(kind, e.GetSelection()); });
      m_combos[static_cast<size_t>(k)]->Bind(
          wxEVT_COMBOBOX, [this, kind](wxCommandEvent& e) { m_page.OnOffsetChosen(kind, e.GetSelection()); });
      // A text equal to the model's own is no edit and is dropped here; only a real difference
      // reaches OnOffsetTyped.
      m_combos[static_cast<size_t>(k)]->Bind(wxEVT_TEXT, [this, kind, k](wxCommandEvent&) {
        const wxString text = m_combos[static_cast<size_t>(k)]->GetValue();
        if (text != U(m_page.GetOffsetText(kind))) m_page.OnOffsetTyped(kind, A(text));
      });
    }
    m_additive->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.SelectMode(0); });
    m_exclusive->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.SelectMode(1); });
    m_visible->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnVisible(); });
    m_page.OnInitDialog();
    // The entries are asked for after OnInitDialog, and only the kind of control in use gets them:
    // a list with its selection, a combo box through its adapter.
    for (int k = 0; k < 3; ++k) {
      const auto kind = static_cast<Attributes::Offset>(k);
      if (m_page.UsesLists())
        FillChoice(m_lists[static_cast<size_t>(k)], m_page.GetEntries(kind), m_page.GetListSelection(kind));
      else
        m_adapters[static_cast<size_t>(k)]->AddStrings(m_page.GetEntries(kind));
    }
    ShowValues();
  }
  // The page is held by reference and not owned, so it is told to forget this window before the
  // window goes.
  ~CSubpageAttributeWindow() override { m_page.SetView(nullptr); }

  void ShowValues() override {
    for (int k = 0; k < 3; ++k) {
      const auto kind = static_cast<Attributes::Offset>(k);
      // Both controls of an offset are set, also the one not in use, because the model keeps a
      // separate box for each name.
      for (wxWindow* control : {static_cast<wxWindow*>(m_lists[static_cast<size_t>(k)]),
                                static_cast<wxWindow*>(m_combos[static_cast<size_t>(k)])}) {
        const Attributes::Box& box =
            m_page.GetBox(control == m_lists[static_cast<size_t>(k)] ? Attributes::kLists[k] : Attributes::kCombos[k]);
        control->Show(box.shown);
        control->Enable(box.enabled);
      }
      if (wxWindow* label = FindWindow(wxXmlResource::GetXRCID(Attributes::kLabels[k])))
        label->Show(m_page.GetBox(Attributes::kLabels[k]).shown);
      if (m_page.UsesLists()) {
        m_lists[static_cast<size_t>(k)]->SetSelection(m_page.GetListSelection(kind));
      } else {
        const wxString text = U(m_page.GetOffsetText(kind));
        // ChangeValue sends no text event, so showing a value does not come back as an edit. A
        // combo box that already has the text is left alone, which keeps the caret where the
        // designer is typing.
        if (m_combos[static_cast<size_t>(k)]->GetValue() != text) m_combos[static_cast<size_t>(k)]->ChangeValue(text);
      }
    }
    (m_page.GetMode() == 0 ? m_additive : m_exclusive)->SetValue(true);
    m_additive->Enable(m_page.GetBox(Attributes::kAdditive).enabled);
    m_exclusive->Enable(m_page.GetBox(Attributes::kExclusive).enabled);
    m_visible->SetValue(m_page.GetVisible() != 0);
    const wxString references = U(m_page.GetReferences());
    if (m_references->GetValue() != references) m_references->ChangeValue(references);
    // Controls may have been shown or hidden above, and the sizer closes or opens their room only
    // on a new layout.
    Layout();
  }

 private:
  Attributes& m_page;
  std::array<wxChoice*, 3> m_lists{};
  std::array<wxComboBox*, 3> m_combos{};
  std::array<std::unique_ptr<CJoinComboAdapter>, 3> m_adapters;
};

// Besides being the view, this window is the page's host: it finds join boxes by name for the
// model and stands as the owner the join picker reports back to.
class CSubpageLogicWindow : public CSubpageLogicBase,
                            public IEditorView,
                            public ISubpageLogicHost,
                            public IJoinPickerOwner {
 public:
  CSubpageLogicWindow(wxWindow* parent, CSubpageLogic& page) : CSubpageLogicBase(parent), m_page(page) {
    m_page.SetView(this);
    m_page.SetHost(this);
    m_rules = {m_showRule, m_hideRule, m_toggleRule};
    m_conditions = {m_showCondition, m_hideCondition, m_toggleCondition};
    wxComboBox* const joins[3] = {m_showJoin, m_hideJoin, m_toggleJoin};
    for (int r = 0; r < 3; ++r) {
      const auto rule = static_cast<CSubpageLogic::Rule>(r);
      // Each join box is registered under its resource name with two callbacks, one for an edit
      // and one for its drop-down part. JoinBox and SendMessage rely on that name later.
      m_boxes.Add(
          joins[r], CSubpageLogic::kJoinBoxes[r], [this, rule] { m_page.OnJoinEdited(rule); },
          [this, rule] { m_page.OnJoinDropDown(rule); });
      m_rules[static_cast<size_t>(r)]->Bind(wxEVT_CHECKBOX, [this, rule](wxCommandEvent&) { m_page.OnRule(rule); });
      m_conditions[static_cast<size_t>(r)]->Bind(
          wxEVT_CHOICE, [this, rule](wxCommandEvent& e) { m_page.OnCondition(rule, e.GetSelection()); });
    }
    m_logicEnabled->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnLogicEnabled(); });
    m_transmitState->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnTransmit(); });
    m_page.OnInitDialog();
    ShowValues();
  }
  // Both links to this window are cut, since the page holds it as view and as host separately.
  ~CSubpageLogicWindow() override {
    m_page.SetView(nullptr);
    m_page.SetHost(nullptr);
  }

  void ShowValues() override {
    m_logicEnabled->SetValue(m_page.GetLogicEnabled() != 0);
    m_transmitState->SetValue(m_page.GetTransmitState() != 0);
    for (int r = 0; r < 3; ++r) {
      const auto rule = static_cast<CSubpageLogic::Rule>(r);
      m_rules[static_cast<size_t>(r)]->SetValue(m_page.GetRule(rule) != 0);
      m_conditions[static_cast<size_t>(r)]->SetSelection(m_page.GetCondition(rule));
    }
    // The enabled state is asked for by name, so a control that depends on others follows them on
    // every refresh. The join boxes get only this state here; their texts are not written by this
    // method.
    for (const char* name :
         {CSubpageLogic::kRulesGroup, CSubpageLogic::kFeedbackGroup, CSubpageLogic::kTransmit,
          CSubpageLogic::kRuleBoxes[0], CSubpageLogic::kRuleBoxes[1], CSubpageLogic::kRuleBoxes[2],
          CSubpageLogic::kJoinBoxes[0], CSubpageLogic::kJoinBoxes[1], CSubpageLogic::kJoinBoxes[2],
          CSubpageLogic::kConditions[0], CSubpageLogic::kConditions[1], CSubpageLogic::kConditions[2]})
      if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name))) control->Enable(m_page.IsEnabled(name));
  }

  IJoinComboBox* JoinBox(const char* name) override { return m_boxes.Find(name); }
  IJoinPickerOwner* PickerOwner() override { return this; }
  // The message number is ignored: whatever arrives is taken as the request to give a join box the
  // focus back, and the combo is turned into its registered name for that.
  void SendMessage(UINT, WPARAM wParam, IJoinComboBox* combo) override {
    ResetFocusToBox(m_page.GetDialog(), m_page, m_boxes.NameOf(combo), wParam);
  }

 private:
  CSubpageLogic& m_page;
  std::array<wxCheckBox*, 3> m_rules{};
  std::array<wxChoice*, 3> m_conditions{};
  CJoinBoxes m_boxes;
};

}  // namespace

// The run-time type of the page picks the window. The window keeps a reference to the page, so the
// page must outlive it; the parent window deletes it.
wxWindow* MakeSubpagePageWindow(wxWindow* parent, CObjectPropPage& page) {
  if (auto* attributes = dynamic_cast<Attributes*>(&page)) return new CSubpageAttributeWindow(parent, *attributes);
  if (auto* logic = dynamic_cast<CSubpageLogic*>(&page)) return new CSubpageLogicWindow(parent, *logic);
  return nullptr;
}

}  // namespace qv::windows
