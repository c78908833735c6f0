// An embedded application's property sheet and the "Widget Properties"
// dialog on the screen, over their models (qvobjects/appdialogs.h).
#include "qvwindows/appdialogwindows.h"

#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/valtext.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "joincombo.h"
#include "qvdocument/prjdoc.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjects/appdialogs.h"
#include "qvobjects/legend.h"
#include "qvobjects/projectapps.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CJoinPicker;

// The join boxes of a record's dialog: each has a picker of its kind over
// a blank legend of the dialog's own (the boxes belong to no page
// object); a typed join, a join picked on the join map (a press on the
// box's drop-down part) and the box's "Auto" each hand the join to
// `stored`.
class CRecordJoinBoxes {
 public:
  // The cast gives null for a null document or one of another type, and the pickers are then given
  // a null document.
  explicit CRecordJoinBoxes(CObjectProject* document) : m_document(dynamic_cast<CPrjDoc*>(document)) {}

  // Registers one combo with a picker of its own; call it once for each combo. Nothing here writes
  // to a model, so `stored` has to do that. `automatic` may be null for a box that has no such
  // button.
  void Add(wxComboBox* combo, wxButton* automatic, int kind, int join, std::function<void(int)> stored) {
    // The number of pickers so far makes the name unique: "0" for the first box, "1" for the
    // second. It works because each call adds one picker at its end.
    const std::string name = std::to_string(m_pickers.size());
    auto picker = std::make_unique<CJoinPicker>();
    // The handlers keep this plain pointer. It stays good when the unique_ptr moves into
    // m_pickers, since the picker itself does not move.
    CJoinPicker* raw = picker.get();
    m_boxes.Add(
        combo, Keep(name), [raw, stored] { stored(raw->OnEditChange()); },
        [raw, stored] {
          // A negative result counts as no pick: with 12 in the box and -1 returned, 12 is stored
          // again.
          const int before = raw->GetJoin();
          const int picked = raw->PickFromJoinMap();
          stored(picked < 0 ? before : picked);
        });
    // Comes after m_boxes.Add, because Find must already know the box under this name. The pickers
    // share one legend, but each has its own kind and starting join.
    raw->Init(nullptr, &m_legend, m_boxes.Find(Keep(name)), kind, join, 0);
    raw->SetDocument(m_document);
    if (automatic) automatic->Bind(wxEVT_BUTTON, [raw, stored](wxCommandEvent&) { stored(raw->AssignNextFreeJoin()); });
    // Lets Show find the picker when the caller knows only the combo.
    m_byCombo[combo] = raw;
    m_pickers.push_back(std::move(picker));
  }
  // The box shows `join` ("None" for 0).
  void Show(wxComboBox* combo, int join) {
    // A combo that was not added is passed over.
    const auto found = m_byCombo.find(combo);
    if (found != m_byCombo.end()) found->second->SetJoin(join);
  }

 private:
  // The boxes keep their names as C strings: the names live here.
  const char* Keep(const std::string& name) { return m_names.emplace(name, name).first->second.c_str(); }

  CPrjDoc* m_document;
  CLegend m_legend;
  std::map<std::string, std::string> m_names;
  // Declared after m_names and so destroyed before it, while the names it points to still exist.
  CJoinBoxes m_boxes;
  // Destroyed before m_boxes and m_legend, both of which the pickers were given pointers into.
  std::vector<std::unique_ptr<CJoinPicker>> m_pickers;
  std::map<wxComboBox*, CJoinPicker*> m_byCombo;
};

// The group box of a page captioned `caption` (null when there is none).
wxStaticBox* GroupBox(wxWindow* page, const wxString& caption) {
  // Searches depth first, each child before its own children, and the first match wins. The
  // caption must match exactly, so two boxes with one caption on a page could not be told apart.
  for (wxWindow* child : page->GetChildren()) {
    if (auto* box = dynamic_cast<wxStaticBox*>(child); box && box->GetLabel() == caption) return box;
    if (wxStaticBox* inner = GroupBox(child, caption)) return inner;
  }
  return nullptr;
}

// Text that is not a whole number gives 0: "42" gives 42, while "" and "4x" give 0.
int DecimalOf(const wxString& text) {
  long value = 0;
  return text.ToLong(&value) ? static_cast<int>(value) : 0;
}

wxString Decimal(int value) { return wxString::Format("%d", value); }

// A minus sign is not a digit, so negative numbers cannot be typed either.
void DigitsOnly(wxTextCtrl* edit) { edit->SetValidator(wxTextValidator(wxFILTER_DIGITS)); }

// ---- the embedded application's sheet ------------------------------------------------------

class CEmbedAppPropDlg : public CEmbedAppPropDlgBase {
  using Model = CEmbedAppPropModel;

 public:
  // Works in a fixed order: tie the controls to the model's ids, load the values, bind the
  // handlers, then let ShowModel apply the rules. The fit comes after that, so that hidden
  // controls take no room. The shell and the model are kept by reference and must outlive the
  // sheet.
  CEmbedAppPropDlg(wxWindow* parent, CQuorvelShell& shell, Model& model)
      : CEmbedAppPropDlgBase(parent), m_model(model), m_joins(model.GetDocument()) {
    SetTitle(U(model.GetCaption()));
    // The camera page only for the camera viewer.
    if (model.GetPageCount() < 2) m_pages->DeletePage(1);
    // ShowModel walks this map and asks the model whether each id is shown and enabled. A new
    // control that is to follow those rules needs an entry here.
    m_controls = {{Model::kLeft, m_left},
                  {Model::kTop, m_top},
                  {Model::kWidth, m_width},
                  {Model::kHeight, m_height},
                  {Model::kFeedbackList, m_feedbackList},
                  {Model::kFeedbackLabel, m_feedbackLabel},
                  {Model::kJoinBox, m_joinBox},
                  {Model::kJoinLabel, m_joinLabel},
                  {Model::kJoinAuto, m_joinAuto},
                  {Model::kOpenDigitalRadio, m_openDigital},
                  {Model::kOpenDigitalBox, m_openDigitalBox},
                  {Model::kOpenDigitalAuto, m_openDigitalAuto},
                  {Model::kOpenAnalogRadio, m_openAnalog},
                  {Model::kOpenAnalogBox, m_openAnalogBox},
                  {Model::kOpenAnalogAuto, m_openAnalogAuto},
                  {Model::kFull, m_full},
                  {Model::kMinimal, m_minimal},
                  {Model::kDisplayLabel, m_displayLabel},
                  {Model::kDisplayBox, m_displayBox},
                  {Model::kDisplayAuto, m_displayAuto},
                  {Model::kFileLabel, m_fileLabel},
                  {Model::kFileBox, m_fileBox},
                  {Model::kFileAuto, m_fileAuto},
                  {Model::kPathLabel, m_pathLabel},
                  {Model::kPathEdit, m_pathEdit},
                  {Model::kDialogLabel, m_dialogLabel},
                  {Model::kDialogBox, m_dialogBox},
                  {Model::kDialogAuto, m_dialogAuto},
                  {Model::kHideTitle, m_hideTitle},
                  {Model::kDisableMin, m_disableMin},
                  {Model::kDisableMax, m_disableMax},
                  {Model::kDisableClose, m_disableClose},
                  {Model::kDisableSizing, m_disableSizing},
                  {Model::kAutoStart, m_autoStart}};
    // These groups are found by their captions, so each text must equal the one in the resources,
    // colon included where there is one.
    const std::pair<int, const char*> groups[] = {{Model::kOpenCloseGroup, "Open/Close State"},
                                                  {Model::kDisplayGroup, "Display Mode:"},
                                                  {Model::kFileGroup, "File:"},
                                                  {Model::kDialogGroup, "File Dialog:"},
                                                  {Model::kWindowGroup, "Reposition and Resize"}};
    // A caption that is not found adds no entry, so ShowModel does not meet a null pointer.
    for (const auto& [id, caption] : groups)
      if (wxStaticBox* box = GroupBox(m_designPage, caption)) m_controls[id] = box;
    for (wxTextCtrl* edit : {m_left, m_top, m_width, m_height}) DigitsOnly(edit);
    // The four position edits are only loaded here; they have no handler, and OnOk reads them
    // back.
    m_left->ChangeValue(Decimal(model.m_left));
    m_top->ChangeValue(Decimal(model.m_top));
    m_width->ChangeValue(Decimal(model.m_width));
    m_height->ChangeValue(Decimal(model.m_height));
    m_pathEdit->ChangeValue(U(model.m_defaultPath));
    for (const CString& entry : model.GetFeedbackEntries()) m_feedbackList->Append(U(entry));
    // Selecting by code sends no event, so SelectFeedbackEntry is not called; the join box is
    // right only if the model starts at the first entry too.
    if (m_feedbackList->GetCount() > 0) m_feedbackList->SetSelection(0);
    BindDesignPage();
    // Without a second page its controls were deleted together with it, so they must not be
    // touched.
    if (model.GetPageCount() > 1) BindCameraPage();
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    // The topic depends on the application's type; it is looked up once and kept in the handler by
    // value.
    const int help = pnlGetEmbeddedAppHelpID(model.GetAppType());
    Bind(
        wxEVT_BUTTON, [&shell, help](wxCommandEvent&) { shell.OpenHelpTopic(help); }, wxID_HELP);
    ShowModel();
    SetSizerAndFit(GetSizer());
    InitDialogBase("EmbedAppProperties", m_left);
    CentreOnParent();
  }

 private:
  // Most handlers store a value and then call ShowModel, because one value can change what other
  // controls show or allow. The display mode join, the default path and the plain options are only
  // stored.
  void BindDesignPage() {
    Model& m = m_model;
    // One box serves the whole feedback list: SetFeedbackJoin takes no entry number, so the entry
    // must be selected in the model beforehand.
    m_joins.Add(m_joinBox, m_joinAuto, CJoinPicker::kAnalog, m.GetFeedbackJoin(), [this](int join) {
      m_model.SetFeedbackJoin(join);
      ShowModel();
    });
    // The open/close and file dialog joins: the protection rule again.
    const std::tuple<wxComboBox*, wxButton*, int, int Model::*> guarded[] = {
        {m_openDigitalBox, m_openDigitalAuto, CJoinPicker::kDigital, &Model::m_digitalJoin},
        {m_openAnalogBox, m_openAnalogAuto, CJoinPicker::kAnalog, &Model::m_openCloseAnalog},
        {m_dialogBox, m_dialogAuto, CJoinPicker::kDigital, &Model::m_fileDialogJoin}};
    // The pointer to member lets one loop serve three joins: for m_dialogBox a join of 25 goes
    // into m_fileDialogJoin. It is captured as `value = value` because a structured binding cannot
    // be captured plainly before C++20.
    for (const auto& [box, automatic, kind, value] : guarded)
      m_joins.Add(box, automatic, kind, m.*value, [this, value = value](int join) {
        m_model.*value = join;
        // The rule takes no argument and works from the model, so the join must be stored first;
        // ShowModel then brings the outcome to the screen.
        m_model.ApplyJoinRule();
        ShowModel();
      });
    // This join is stored through a setter rather than straight into a member, so it stands
    // outside the loop, but the rule still follows it.
    m_joins.Add(m_fileBox, m_fileAuto, CJoinPicker::kSerial, m.m_fileJoin, [this](int join) {
      m_model.SetFileJoin(join);
      m_model.ApplyJoinRule();
      ShowModel();
    });
    m_joins.Add(m_displayBox, m_displayAuto, CJoinPicker::kDigital, m.m_displayModeJoin,
                [this](int join) { m_model.m_displayModeJoin = join; });
    m_feedbackList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // The entry is selected first, since GetFeedbackJoin answers for the selected one. Without
      // the call to Show the box would keep the join of the entry before.
      m_model.SelectFeedbackEntry(m_feedbackList->GetSelection());
      m_joins.Show(m_joinBox, m_model.GetFeedbackJoin());
      ShowModel();
    });
    // The numbers are the model's own: for open/close 1 is digital and 0 analog, for the display 0
    // is full and 1 minimal.
    const std::pair<wxRadioButton*, std::function<void()>> radios[] = {
        {m_openDigital, [this] { m_model.SetOpenCloseType(1); }},
        {m_openAnalog, [this] { m_model.SetOpenCloseType(0); }},
        {m_full, [this] { m_model.SetDisplayMode(0); }},
        {m_minimal, [this] { m_model.SetDisplayMode(1); }}};
    // The action is copied into the handler, because the array ends with this function while the
    // handler stays bound.
    for (const auto& [radio, chosen] : radios)
      radio->Bind(wxEVT_RADIOBUTTON, [this, chosen = chosen](wxCommandEvent&) {
        chosen();
        ShowModel();
      });
    // Shown again at once, so that whatever the setter changes in the other window options appears
    // on the screen.
    m_hideTitle->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.SetHideTitleBar(m_hideTitle->GetValue());
      ShowModel();
    });
    const std::pair<wxCheckBox*, int Model::*> options[] = {{m_disableMin, &Model::m_disableMin},
                                                            {m_disableMax, &Model::m_disableMax},
                                                            {m_disableClose, &Model::m_disableClose},
                                                            {m_disableSizing, &Model::m_disableSizing},
                                                            {m_autoStart, &Model::m_autoStart}};
    // The model keeps these options as int, so the box's state is stored as 1 or 0.
    for (const auto& [box, value] : options)
      box->Bind(wxEVT_CHECKBOX,
                [this, box = box, value = value](wxCommandEvent&) { m_model.*value = box->GetValue() ? 1 : 0; });
    // Stored with each keystroke. ShowModel does not write this edit's text, so the caret is left
    // alone.
    m_pathEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.m_defaultPath = A(m_pathEdit->GetValue()); });
  }

  // The camera page: per group its join box, "Auto" and default control,
  // which is enabled only while the group's join is 0.
  void BindCameraPage() {
    // Row g must be the model's group g, because the same number goes to m_cameraJoins,
    // CameraJoinKind and IsCameraDefaultEnabled. The port is row 2: a join of 40 typed there goes
    // to m_cameraJoins[2], and ShowModel then asks about group 2.
    m_cameraGroups = {{m_cameraTypeBox, m_cameraTypeAuto, m_cameraTypeLabel, m_cameraType},
                      {m_cameraAddressBox, m_cameraAddressAuto, m_cameraAddressLabel, m_cameraAddress},
                      {m_cameraPortBox, m_cameraPortAuto, m_cameraPortLabel, m_cameraPort},
                      {m_cameraCompressionBox, m_cameraCompressionAuto, m_cameraCompressionLabel, m_cameraCompression},
                      {m_cameraFpsBox, m_cameraFpsAuto, m_cameraFpsLabel, m_cameraFps},
                      {m_cameraBrightnessBox, m_cameraBrightnessAuto, m_cameraBrightnessLabel, m_cameraBrightness},
                      {m_cameraStretchBox, m_cameraStretchAuto, m_cameraStretchLabel, m_cameraStretch},
                      {m_cameraUserBox, m_cameraUserAuto, m_cameraUserLabel, m_cameraUser},
                      {m_cameraPasswordBox, m_cameraPasswordAuto, m_cameraPasswordLabel, m_cameraPassword},
                      {m_cameraCommandBox, m_cameraCommandAuto, m_cameraCommandLabel, m_cameraCommand}};
    // The count comes from the model, so the table above needs at least that many rows.
    for (int g = 0; g < Model::kCameraGroups; ++g) {
      const CameraGroup& group = m_cameraGroups[static_cast<size_t>(g)];
      m_joins.Add(group.box, group.automatic, Model::CameraJoinKind(g), m_model.m_cameraJoins[g], [this, g](int join) {
        m_model.m_cameraJoins[g] = join;
        ShowModel();
      });
    }
    // The user name and password groups stay hidden; their values pass
    // through unchanged.
    for (wxWindow* hidden :
         std::initializer_list<wxWindow*>{m_cameraUserCaption, m_cameraUserBox, m_cameraUserAuto, m_cameraUserLabel,
                                          m_cameraUser, m_cameraPasswordCaption, m_cameraPasswordBox,
                                          m_cameraPasswordAuto, m_cameraPasswordLabel, m_cameraPassword})
      hidden->Hide();
    // Address, user name, password and command are free text and get no filter.
    for (wxTextCtrl* edit : {m_cameraType, m_cameraPort, m_cameraCompression, m_cameraFps, m_cameraBrightness})
      DigitsOnly(edit);
    // Shown in decimal and turned back by DecimalOf in OnOk, where an emptied edit becomes 0.
    m_cameraType->ChangeValue(Decimal(m_model.m_cameraType));
    m_cameraPort->ChangeValue(Decimal(m_model.m_cameraPort));
    m_cameraCompression->ChangeValue(Decimal(m_model.m_cameraCompression));
    m_cameraFps->ChangeValue(Decimal(m_model.m_cameraFps));
    m_cameraBrightness->ChangeValue(Decimal(m_model.m_cameraBrightness));
    m_cameraAddress->ChangeValue(U(m_model.m_cameraAddress));
    m_cameraUser->ChangeValue(U(m_model.m_cameraUser));
    m_cameraPassword->ChangeValue(U(m_model.m_cameraPassword));
    m_cameraCommand->ChangeValue(U(m_model.m_cameraCommand));
    m_cameraStretch->SetValue(m_model.m_cameraStretch != 0);
  }

  // The controls as the model's rules have them.
  void ShowModel() {
    // Goes through the whole table each time, so a handler need not know which controls its change
    // affects.
    for (const auto& [id, control] : m_controls) {
      control->Show(m_model.IsShown(id));
      control->Enable(m_model.IsEnabled(id));
    }
    const std::pair<wxCheckBox*, int> checks[] = {
        {m_hideTitle, Model::kHideTitle},         {m_disableMin, Model::kDisableMin},
        {m_disableMax, Model::kDisableMax},       {m_disableClose, Model::kDisableClose},
        {m_disableSizing, Model::kDisableSizing}, {m_autoStart, Model::kAutoStart}};
    // SetValue on a check box or radio button sends no event, so the handlers can call ShowModel
    // without being called again from it.
    for (const auto& [box, id] : checks) box->SetValue(m_model.IsChecked(id));
    m_full->SetValue(m_model.IsChecked(Model::kFull));
    m_minimal->SetValue(m_model.IsChecked(Model::kMinimal));
    // The model gives these labels anew each time; a longer text may need more room, which the
    // layout at the end provides.
    m_full->SetLabel(U(m_model.GetLabel(Model::kFull)));
    m_minimal->SetLabel(U(m_model.GetLabel(Model::kMinimal)));
    m_pathLabel->SetLabel(U(m_model.GetLabel(Model::kPathLabel)));
    // The open/close radios: as the rules check them, else the stored type.
    if (m_model.IsChecked(Model::kOpenDigitalRadio) || m_model.m_openCloseType != 0)
      m_openDigital->SetValue(true);
    else
      m_openAnalog->SetValue(true);
    // Counts the rows really filled, so on a sheet without the camera page the loop does nothing.
    for (int g = 0; g < static_cast<int>(m_cameraGroups.size()); ++g) {
      const CameraGroup& group = m_cameraGroups[static_cast<size_t>(g)];
      group.label->Enable(m_model.IsCameraDefaultEnabled(g));
      group.value->Enable(m_model.IsCameraDefaultEnabled(g));
    }
    // Controls may have appeared, gone or changed their text, so the rest has to move to fit.
    if (GetSizer()) Layout();
  }

  // Joins, radios and check boxes of the design page are already in the model from their handlers.
  // Left to take are the positions and the camera defaults, with the path taken once more.
  // EndModal comes last, so the caller finds the model complete.
  void OnOk() {
    // The model gets the plain text, so what an empty or too large number means is decided there.
    m_model.SetPositionText(Model::kLeft, A(m_left->GetValue()));
    m_model.SetPositionText(Model::kTop, A(m_top->GetValue()));
    m_model.SetPositionText(Model::kWidth, A(m_width->GetValue()));
    m_model.SetPositionText(Model::kHeight, A(m_height->GetValue()));
    m_model.m_defaultPath = A(m_pathEdit->GetValue());
    // Empty when the camera page was deleted: its edits no longer exist, and the model's camera
    // values stay as they are.
    if (!m_cameraGroups.empty()) {
      m_model.m_cameraType = DecimalOf(m_cameraType->GetValue());
      m_model.m_cameraPort = DecimalOf(m_cameraPort->GetValue());
      m_model.m_cameraCompression = DecimalOf(m_cameraCompression->GetValue());
      m_model.m_cameraFps = DecimalOf(m_cameraFps->GetValue());
      m_model.m_cameraBrightness = DecimalOf(m_cameraBrightness->GetValue());
      m_model.m_cameraAddress = A(m_cameraAddress->GetValue());
      m_model.m_cameraUser = A(m_cameraUser->GetValue());
      m_model.m_cameraPassword = A(m_cameraPassword->GetValue());
      m_model.m_cameraCommand = A(m_cameraCommand->GetValue());
      m_model.m_cameraStretch = m_cameraStretch->GetValue() ? 1 : 0;
    }
    EndModal(wxID_OK);
  }

  // `value` is a plain window because the default is an edit in some groups and a check box in
  // another; only enabling goes through it, while OnOk reads the typed members.
  struct CameraGroup {
    wxComboBox* box;
    wxButton* automatic;
    wxStaticText* label;
    wxWindow* value;
  };

  Model& m_model;
  CRecordJoinBoxes m_joins;
  // The windows belong to the dialog, which deletes them; the map only points to them.
  std::map<int, wxWindow*> m_controls;
  // Stays empty unless the sheet has its camera page, and both ShowModel and OnOk go by that.
  std::vector<CameraGroup> m_cameraGroups;
};

// ---- "Widget Properties" --------------------------------------------------------------------

class CWidgetPropDlg : public CWidgetPropDlgBase {
  using Model = CWidgetPropModel;

 public:
  // Loads the values, binds the handlers and lets ShowModel set what is enabled before the dialog
  // is fitted. Joins, path and translucency reach the model as they change, the four positions
  // only on OK.
  CWidgetPropDlg(wxWindow* parent, CQuorvelShell& shell, Model& model)
      : CWidgetPropDlgBase(parent), m_model(model), m_joins(model.GetDocument()) {
    for (wxTextCtrl* edit : {m_left, m_top, m_width, m_height}) DigitsOnly(edit);
    m_left->ChangeValue(Decimal(model.m_left));
    m_top->ChangeValue(Decimal(model.m_top));
    m_width->ChangeValue(Decimal(model.m_width));
    m_height->ChangeValue(Decimal(model.m_height));
    m_pathEdit->ChangeValue(U(model.m_defaultPath));
    // The order gives the number that SelectJoinType receives: 0 for Left, 1 for Top. Left is
    // selected here without telling the model, so the model must start there as well.
    m_joinType->Append("Left");
    m_joinType->Append("Top");
    m_joinType->SetSelection(0);
    // This box serves both join types and has no "Auto" button, so null is passed and Add binds
    // none.
    m_joins.Add(m_joinBox, nullptr, CJoinPicker::kAnalog, model.GetSelectedJoin(), [this](int join) {
      m_model.SetSelectedJoin(join);
      ShowModel();
    });
    // What is enabled is asked anew after a path join; the popup join below is only stored.
    m_joins.Add(m_pathBox, m_pathAuto, CJoinPicker::kSerial, model.m_pathJoin, [this](int join) {
      m_model.SetPathJoin(join);
      ShowModel();
    });
    m_joins.Add(m_popupBox, m_popupAuto, CJoinPicker::kDigital, model.m_popupJoin,
                [this](int join) { m_model.SetPopupJoin(join); });
    m_joinType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // The type is selected first, since GetSelectedJoin answers for the selected one. Going from
      // Left to Top would otherwise leave Left's join in the box.
      m_model.SelectJoinType(m_joinType->GetSelection());
      m_joins.Show(m_joinBox, m_model.GetSelectedJoin());
      ShowModel();
    });
    // Keys and clicks beside the thumb move by 10, but dragging can stop between, so the model
    // must take values that are not multiples of 10.
    m_translucency->SetPageSize(10);
    m_translucency->SetLineSize(10);
    m_translucency->SetValue(model.m_translucent);
    m_translucency->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
      m_model.SetTranslucency(m_translucency->GetValue());
      // Asked after the value is stored, so the text tells what the model made of it.
      m_translucencyText->SetLabel(U(m_model.GetTranslucencyText()));
    });
    // Setting the slider by code sends no event, so its first text is set here.
    m_translucencyText->SetLabel(U(model.GetTranslucencyText()));
    m_pathEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.SetDefaultPath(A(m_pathEdit->GetValue())); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // The positions have no handler of their own, so they must be taken before EndModal lets
          // the caller go on.
          m_model.SetPositionText(Model::kLeft, A(m_left->GetValue()));
          m_model.SetPositionText(Model::kTop, A(m_top->GetValue()));
          m_model.SetPositionText(Model::kWidth, A(m_width->GetValue()));
          m_model.SetPositionText(Model::kHeight, A(m_height->GetValue()));
          EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(kHelpTopic); }, wxID_HELP);
    ShowModel();
    SetSizerAndFit(GetSizer());
    InitDialogBase("WidgetProperties", m_left);
    CentreOnParent();
  }

 private:
  static constexpr int kHelpTopic = 2036;

  // Only enables and disables: it writes no text and hides nothing, so it can run while a join is
  // being typed.
  void ShowModel() {
    const std::pair<int, wxWindow*> controls[] = {{Model::kLeft, m_left},
                                                  {Model::kTop, m_top},
                                                  {Model::kWidth, m_width},
                                                  {Model::kHeight, m_height},
                                                  {Model::kJoinLabel, m_joinLabel},
                                                  {Model::kJoinBox, m_joinBox},
                                                  {Model::kPathJoin, m_pathBox},
                                                  {Model::kPathAuto, m_pathAuto},
                                                  {Model::kDefaultPath, m_pathEdit},
                                                  {Model::kDefaultPathLabel, m_pathLabel}};
    for (const auto& [id, control] : controls) control->Enable(m_model.IsEnabled(id));
  }

  Model& m_model;
  CRecordJoinBoxes m_joins;
};

}  // namespace

// Most edits reach the model before OK is pressed, so the caller must go by the returned id, not
// by whether the model has changed.
int RunEmbedAppPropWindow(wxWindow* parent, CQuorvelShell& shell, CEmbedAppPropModel& model) {
  LoadDialogResources();
  CEmbedAppPropDlg dialog(parent, shell, model);
  return dialog.ShowModal();
}

int RunWidgetPropWindow(wxWindow* parent, CQuorvelShell& shell, CWidgetPropModel& model) {
  LoadDialogResources();
  CWidgetPropDlg dialog(parent, shell, model);
  return dialog.ShowModal();
}

// Hands the project's objects a way to open both dialogs. The callbacks keep the parent pointer
// and a reference to the shell, so both must live as long as the callbacks can be called; calling
// this again replaces them.
void UseAppDialogWindows(wxWindow* parent, CQuorvelShell& shell) {
  qv::objects::ObjectDialogServices& dialogs = shell.GetProjectContext().objectDialogs;
  dialogs.embedAppSheet = [parent, &shell](CEmbedAppPropModel& model) {
    // The parent is looked up when the sheet opens, so that it stands over a modal dialog open at
    // that time. An ending other than OK gives FALSE.
    return RunEmbedAppPropWindow(NewestModalDialog(parent), shell, model) == wxID_OK ? TRUE : FALSE;
  };
  dialogs.widgetDialog = [parent, &shell](CWidgetPropModel& model) {
    return RunWidgetPropWindow(NewestModalDialog(parent), shell, model) == wxID_OK ? TRUE : FALSE;
  };
}

// The records and models are static because the dialogs refer to them after this function returns.
// A second call gives new dialogs over the same models, so earlier changes are still there.
std::vector<wxDialog*> MakeAppDialogs(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // Records of no project: a camera viewer (both pages) and a widget.
  static CEmbedApp camera;
  // Set before the sheet's model is first made from the record, and before the sheet asks for its
  // page count.
  camera.SetAppType(23);
  // Made after its record and so destroyed before it; the widget and its model below keep the same
  // order.
  static CEmbedAppPropModel sheet(camera, CString());
  static CWidget widget;
  static CWidgetPropModel dialog(widget);
  return {new CEmbedAppPropDlg(parent, shell, sheet), new CWidgetPropDlg(parent, shell, dialog)};
}

}  // namespace qv::windows
