// "Project Properties" on the screen: a notebook with a tab per page the
// sheet model holds (qvwinmodels/projectsheet.h), each page an XRC panel
// over its page model; the two password dialogs of the protection page.
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/valtext.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

#include "qvapp/app.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/pathname.h"
#include "qvgdi/gdi.h"
#include "qvpanelcaps/pnl.h"
#include "qvwindows/pickers.h"
#include "qvwindows/additionaloutputwindow.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/surface.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/additionaloutput.h"
#include "qvwinmodels/projectsheet.h"
#include "resizepicture.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "hardkeyspanel.h"
#include "joincombo.h"
#include "jumpeffectpanel.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

// Runs the modal project properties sheet and hands what the user enters to the page models. The
// sheet makes a tab for the pages its model names, but a page fills its controls only when its tab
// is first shown, and on OK only the pages filled that way are read back before the model decides
// whether the sheet may close. Between those two moments many handlers write straight into the
// model and then redraw the controls from it, so a value the model refused or changed shows at
// once. Page objects hold references to their models, so the models must outlive the sheet. The
// password dialogs reach the protection model through an interface that is set for the sheet's
// lifetime.
int Number(wxTextCtrl* box) { return std::atoi(A(box->GetValue()).GetString()); }

// Shows the text in the choice, added at the end when the choice lacks it.
void SelectText(wxChoice* choice, const CString& text) {
  // FindString gives wxNOT_FOUND for a text that is not listed. A stored value outside the
  // standard entries is then appended rather than lost, while an empty text stays unlisted and
  // leaves the choice with no selection.
  int index = choice->FindString(U(text));
  if (index == wxNOT_FOUND && !text.IsEmpty()) index = choice->Append(U(text));
  choice->SetSelection(index);
}

// A page of the sheet: its controls are filled when its tab is first
// shown, and read back on OK.
class CSheetPage {
 public:
  virtual ~CSheetPage() = default;
  // The window that goes into the notebook. Most pages are that window themselves and return this;
  // the keyboard page only wraps a panel made elsewhere, which is why the sheet asks for it
  // instead of casting.
  virtual wxWindow* Window() = 0;
  // Meant to run once per page. Implementations append list entries and bind handlers without
  // clearing first, so a second run would double the entries and the handler calls; ShowTab keeps
  // a flag for this.
  virtual void Load() = 0;
  // Called on OK for loaded pages only, because an unloaded page's controls do not yet show the
  // model and would overwrite it. Some pages also call it from their own handlers before the model
  // acts on the typed values. It is empty where handlers have stored each change already.
  virtual void Read() = 0;
};

// ---- "Design" ------------------------------------------------------------------------------

class CDesignPage : public CProjectDesignPageBase, public CSheetPage {
 public:
  // One less than the list limit, because the entry "NONE" takes the first place. With a limit of
  // 100, for example, the box would hold "NONE" and the joins 1 to 99.
  static constexpr int kListedJoins = static_cast<int>(CJoinComboAdapter::kListedAtMost) - 1;
  CDesignPage(wxWindow* parent, CProjectDesignPageModel& model) : CProjectDesignPageBase(parent), m_model(model) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    using Mode = CProjectDesignPageModel::SizeMode;
    m_panelType->Append(U(m_model.panelTypeName));
    m_panelType->SetSelection(0);
    // One list of sizes (multi-resolution and device panels, and panels
    // whose sizes are their output resolutions), or two boxes.
    const bool sizeList =
        m_model.sizeMode == Mode::kMultiResolution || m_model.sizeMode == Mode::kDevice || m_model.outputShown;
    const bool boxes = !sizeList;
    // The list and the pair of boxes exclude each other: Load shows one kind and hides the other
    // for the life of the page. Read later looks at whether the list is shown to know which kind
    // holds the size.
    m_pageWidth->Show(boxes);
    m_pageHeight->Show(boxes);
    m_sizeX->Show(boxes);
    m_sizeList->Show(sizeList);
    if (boxes) {
      for (const CString& item : m_model.widthItems) m_pageWidth->Append(U(item));
      for (const CString& item : m_model.heightItems) m_pageHeight->Append(U(item));
      // ChangeValue sets the text without sending a text event, unlike SetValue. The pages use it
      // to draw from the model, so that drawing is not taken for typing by the handlers.
      m_pageWidth->ChangeValue(U(m_model.pageWidth));
      m_pageHeight->ChangeValue(U(m_model.pageHeight));
      // The boxes show the size in other modes too, but can be changed only in list mode.
      m_pageWidth->Enable(m_model.sizeMode == Mode::kList);
      m_pageHeight->Enable(m_model.sizeMode == Mode::kList);
    } else {
      ShowSizeList();
    }
    m_sizeList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // Read comes first because ShowDevice below rewrites the device size boxes from the model.
      // Without it, digits typed there since the last read would be replaced by the old ones.
      Read();
      m_model.OnPageSizeSelChange(m_sizeList->GetSelection());
      ShowDevice();
      ShowOutput();
    });
    LoadDeviceAndOutput();
    // The grid spacings are compared as text, so a stored spacing that the choice lacks becomes an
    // extra last entry and is still selected. Read can then take it back unchanged.
    SelectText(m_gridH, m_model.gridH);
    SelectText(m_gridV, m_model.gridV);
    m_gridH->Enable(m_model.gridEnabled);
    m_gridV->Enable(m_model.gridEnabled);
    m_snapToGrid->Enable(m_model.gridEnabled);
    m_showGrid->SetValue(m_model.showGrid != 0);
    m_snapToGrid->SetValue(m_model.snapToGrid != 0);
    // Item k of the return-join box is join k. The box lists the first
    // kListedJoins, as every join box does (a longer list is slow to build
    // in the toolkit and cannot be scrolled through); every join up to the
    // panel's maximum can be typed.
    wxArrayString joins;
    joins.Add("NONE");
    for (int join = 1; join <= std::min(m_model.maxDigitalJoin, kListedJoins); ++join)
      joins.Add(wxString::Format("%d", join));
    m_returnJoin->Append(joins);
    ShowReturnJoin();
    m_returnJoin->Enable(m_model.returnJoinEnabled);
    m_autoReturnJoin->Enable(m_model.returnJoinEnabled);
    // The box's drop-down opens the join map in place of its list. (Made
    // before the box's own handlers: the ones bound later come first, and
    // the join box's do not pass the typed text on.)
    m_joinBoxes.Add(
        m_returnJoin, "m_returnJoin", [] {},
        [this] {
          // The map is opened elsewhere; here the join box is looked up under the same name it was
          // added with, so the two names must stay equal. The number is redrawn from the model
          // whether or not a join was picked.
          m_model.PickReturnJoin(m_joinBoxes.Find("m_returnJoin"));
          ShowReturnJoin();
        });
    // Text events come from typing and from picking an entry alike. "NONE" counts as no join only
    // when it is a selected entry; other text goes to the model for checking. A refused text is
    // put back through CallAfter, once the control has finished with the event it is still
    // handling.
    m_returnJoin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (m_returnJoin->GetSelection() != wxNOT_FOUND && m_returnJoin->GetValue() == "NONE") {
        m_model.returnJoin = 0;
        return;
      }
      if (!m_model.OnReturnJoinEditChange(A(m_returnJoin->GetValue()))) CallAfter([this] { ShowReturnJoin(); });
    });
    m_returnJoin->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      // The selection index is the join number, since "NONE" stands at 0: picking the sixth entry
      // gives index 5 and join 5. A join that CheckReturnJoin refuses is not stored, and the
      // redraw afterwards brings back the join the model still has.
      const int join = m_returnJoin->GetSelection();
      if (join >= 0 && m_model.CheckReturnJoin(join)) m_model.returnJoin = join;
      CallAfter([this] { ShowReturnJoin(); });
    });
    m_autoReturnJoin->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.OnAutoReturnJoin();
      ShowReturnJoin();
    });
    // The background colours of new pages and subpages, picked in the
    // program's colour picker at the pointer.
    m_pageColour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // No choice from the picker leaves the model as it was. ShowColours then merely paints the
      // same samples again.
      if (const auto chosen = PickColour(m_model.PageColourPick()))
        m_model.TakePageColour(chosen->colour, chosen->kind);
      ShowColours();
    });
    m_subpageColour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      if (const auto chosen = PickColour(m_model.SubpageColourPick()))
        m_model.TakeSubpageColour(chosen->colour, chosen->kind);
      ShowColours();
    });
    ShowColours();
    m_pageColour->Enable(m_model.pageColourEnabled);
    m_subpageColour->Enable(m_model.subpageColourEnabled);
    m_additionalOutput->Show(m_model.additionalOutputShown);
    m_additionalOutput->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // The additional output dialog is prepared from the model, so the controls are read into it
      // first. Otherwise the dialog would start from the values of the last read.
      Read();
      CPrjAdditionalOutputModel dialog;
      m_model.PrepareAdditionalOutputDialog(dialog);
      if (RunAdditionalOutputDialog(this, dialog)) dialog.StoreOutputs();
    });
    Layout();
  }
  void Read() override {
    m_model.showGrid = m_showGrid->GetValue() ? 1 : 0;
    m_model.snapToGrid = m_snapToGrid->GetValue() ? 1 : 0;
    // GetStringSelection is empty when nothing is selected, which matches SelectText: it makes no
    // entry for an empty spacing and leaves the choice unselected.
    m_model.gridH = A(m_gridH->GetStringSelection());
    m_model.gridV = A(m_gridV->GetStringSelection());
    // A panel with a size list gives the index of its entry, others give the two texts. IsShown
    // reports the list's own flag as Load set it, not whether it can be seen, so the answer holds
    // when another tab is in front as OK is pressed.
    if (m_model.sizeMode == CProjectDesignPageModel::SizeMode::kMultiResolution) {
      m_model.sizeSelection = m_sizeList->GetSelection();
    } else if (m_sizeList->IsShown()) {
      m_model.sizeSelection = m_sizeList->GetSelection();
    } else {
      m_model.pageWidth = A(m_pageWidth->GetValue());
      m_model.pageHeight = A(m_pageHeight->GetValue());
    }
    m_model.deviceWidth = A(m_deviceWidth->GetValue());
    m_model.deviceHeight = A(m_deviceHeight->GetValue());
    m_model.customX = A(m_customX->GetValue());
    m_model.customY = A(m_customY->GetValue());
    m_model.customRefreshRate = A(m_customRate->GetValue());
    // The box is filled even where it is hidden, but its text is taken back only where the panel
    // offers a default URL.
    if (m_model.showDefaultUrl) m_model.defaultUrl = A(m_defaultUrl->GetValue());
  }
  // After the commit step: the size it settled on.
  void ShowSize() {
    m_pageWidth->ChangeValue(U(m_model.pageWidth));
    m_pageHeight->ChangeValue(U(m_model.pageHeight));
  }

 private:
  void ShowSizeList() {
    // The list can be rebuilt after a custom setting is confirmed, so old entries are cleared
    // first. Clearing also drops the selection, which is why it is set last.
    m_sizeList->Clear();
    for (const CString& item : m_model.sizeItems) m_sizeList->Append(U(item));
    m_sizeList->SetSelection(m_model.sizeSelection);
  }
  // The device sizes, the output settings, the mouse pointer, the remote
  // wake operation and the default URL path, where the panel has them.
  void LoadDeviceAndOutput() {
    // The validator lets only digits be typed and the length bounds the number: four digits allow
    // at most 9999, two at most 99 and five at most 99999. What the panel accepts within that is
    // left to the model.
    const auto digits = [](wxTextCtrl* edit, unsigned long length) {
      edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
      edit->SetMaxLength(length);
    };
    digits(m_customX, 4);
    digits(m_customY, 4);
    digits(m_customRate, 2);
    digits(m_deviceWidth, 5);
    digits(m_deviceHeight, 5);
    m_customX->ChangeValue(U(m_model.customX));
    m_customY->ChangeValue(U(m_model.customY));
    m_customRate->ChangeValue(U(m_model.customRefreshRate));
    m_portrait->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      // The orientation goes to the model first and ShowDevice then draws both buttons and the two
      // sizes from it, so the controls agree with whatever the model made of the change.
      m_model.SetOrientation(0);
      ShowDevice();
    });
    m_landscape->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.SetOrientation(1);
      ShowDevice();
    });
    for (const CString& item : m_model.outputConfigItems) m_outputConfig->Append(U(item));
    SelectText(m_outputConfig, m_model.outputConfig);
    for (const CString& item : m_model.outputResolutionItems) m_outputResolution->Append(U(item));
    m_outputResolution->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // A resolution can change the refresh rates and the custom fields on offer, so the whole
      // output group is drawn again from the model instead of the one list.
      m_model.OnOutputResolutionSelChange(m_outputResolution->GetSelection());
      ShowOutput();
    });
    m_refreshRate->Bind(wxEVT_CHOICE,
                        [this](wxCommandEvent&) { m_model.OnRefreshRateSelChange(m_refreshRate->GetSelection()); });
    m_confirm->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // The custom width, height and rate have no handlers of their own, so Read brings them into
      // the model before it checks them. When the model refuses, nothing is redrawn and the typed
      // numbers stay in the boxes. When it accepts, the size list and the output group are rebuilt
      // from the model.
      Read();
      if (m_model.OnConfirmCustomSetting()) {
        ShowSizeList();
        ShowOutput();
      }
    });
    // An empty list means the panel has no such setting, and the label is hidden together with its
    // choice. The remote wake operation below follows the same rule.
    const bool pointers = !m_model.mousePointers.empty();
    m_mousePointerLabel->Show(pointers);
    m_mousePointer->Show(pointers);
    for (const CString& item : m_model.mousePointers) m_mousePointer->Append(U(item));
    m_mousePointer->SetSelection(m_model.mousePointerSelection);
    m_mousePointer->Bind(wxEVT_CHOICE,
                         [this](wxCommandEvent&) { m_model.OnMousePointerSelChange(m_mousePointer->GetSelection()); });
    const bool wake = !m_model.remoteWakeOperations.empty();
    m_remoteWakeLabel->Show(wake);
    m_remoteWake->Show(wake);
    for (const CString& item : m_model.remoteWakeOperations) m_remoteWake->Append(U(item));
    m_remoteWake->SetSelection(m_model.remoteWakeSelection);
    m_remoteWake->Bind(wxEVT_CHOICE,
                       [this](wxCommandEvent&) { m_model.OnRemoteWakeSelChange(m_remoteWake->GetSelection()); });
    m_defaultUrlLabel->Show(m_model.showDefaultUrl != 0);
    m_defaultUrl->Show(m_model.showDefaultUrl != 0);
    m_defaultUrl->ChangeValue(U(m_model.defaultUrl));
    ShowDevice();
    ShowOutput();
  }
  void ShowDevice() {
    m_devicePanel->Show(m_model.deviceMode);
    // With the whole device panel hidden, its controls need no update. They get their values the
    // next time the model turns device mode on and this runs again.
    if (!m_model.deviceMode) return;
    const bool custom = m_model.customDeviceSize;
    // A custom size is typed as width and height, so the orientation buttons go away and the boxes
    // open. For a listed size it is the other way round: the boxes only show the numbers and the
    // orientation can be chosen.
    m_orientationPanel->Show(!custom);
    m_portrait->SetValue(m_model.orientation == 0);
    m_landscape->SetValue(m_model.orientation == 1);
    m_deviceWidth->Enable(custom);
    m_deviceHeight->Enable(custom);
    m_deviceWidth->ChangeValue(U(m_model.deviceWidth));
    m_deviceHeight->ChangeValue(U(m_model.deviceHeight));
    Layout();
  }
  void ShowOutput() {
    // The panel holds settings that appear separately, so it stays as long as either the
    // configuration or the resolution is shown. The label and choice of the other one are then
    // hidden singly below.
    m_outputPanel->Show(m_model.outputShown || m_model.outputResolutionShown);
    m_outputConfigLabel->Show(m_model.outputShown);
    m_outputConfig->Show(m_model.outputShown);
    m_outputResolutionLabel->Show(m_model.outputResolutionShown);
    m_outputResolution->Show(m_model.outputResolutionShown);
    m_outputResolution->SetSelection(m_model.outputResolutionSelection);
    m_refreshLabel->Show(m_model.refreshShown);
    m_hz->Show(m_model.refreshShown);
    // The rate is either picked or typed. With refreshShown set, customShown false shows the list
    // and customShown true shows the box in its place; with refreshShown false both are hidden,
    // along with the label and the Hz text.
    m_refreshRate->Show(m_model.refreshShown && !m_model.customShown);
    m_customRate->Show(m_model.refreshShown && m_model.customShown);
    m_customPanel->Show(m_model.customShown);
    // The rates are refilled on each call, because the handlers that lead here may have changed
    // them in the model. The selection has to follow the filling, since Clear drops it.
    m_refreshRate->Clear();
    for (const CString& rate : m_model.refreshRates) m_refreshRate->Append(U(rate));
    m_refreshRate->SetSelection(m_model.refreshSelection);
    Layout();
    if (GetParent()) GetParent()->Layout();
  }
  void ShowReturnJoin() {
    // Zero or less means no join and selects "NONE", the first entry. Other joins are written as
    // text, as a join above the listed ones has no entry to select: it would fail as an index but
    // can still be shown as a number.
    if (m_model.returnJoin <= 0)
      m_returnJoin->SetSelection(0);
    else
      m_returnJoin->ChangeValue(wxString::Format("%d", m_model.returnJoin));
  }
  // Turns the model's description of a pick into the picker's start value and opens the picker at
  // the mouse pointer. The result is empty when nothing was chosen, which the callers test before
  // they touch the model.
  std::optional<qv::pickers::ColourChoice> PickColour(const CProjectDesignPageModel::ColourPick& pick) {
    qv::pickers::ColourChoice start;
    start.colour = pick.colour;
    start.kind = pick.options;
    return ChooseColour(this, start, pick.offered, wxGetMousePosition());
  }
  void ShowColours() {
    const auto show = [](wxWindow* sample, COLORREF c) {
      // A COLORREF keeps red in its lowest byte, so 0x000000FF is pure red and gives 255, 0, 0
      // here. Passing the number on whole would risk swapping red and blue. Refresh is needed for
      // the new background to be painted.
      sample->SetBackgroundColour(wxColour(GetRValue(c), GetGValue(c), GetBValue(c)));
      sample->Refresh();
    };
    show(m_pageColourSample, m_model.pageBackColour);
    show(m_subpageColourSample, m_model.subpageBackColour);
  }
  CProjectDesignPageModel& m_model;
  // Kept as a member because the handlers look the return join box up in it long after Load has
  // ended.
  CJoinBoxes m_joinBoxes;
};

// ---- "Information" ----------------------------------------------------------------------------

class CInfoPage : public CProjectInfoPageBase, public CSheetPage {
 public:
  CInfoPage(wxWindow* parent, CProjectInfoValues& values) : CProjectInfoPageBase(parent), m_values(values) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    // Both directions walk the same table, so a field added to Fields is loaded and read back
    // together. The pointers lead straight into the values, and Read writes through them.
    for (auto [box, text] : Fields()) box->ChangeValue(U(*text));
  }
  void Read() override {
    for (auto [box, text] : Fields()) *text = A(box->GetValue());
  }

 private:
  // Pairs each box with the value it edits. The table is made anew on each call, yet its pointers
  // refer to the page's controls and to m_values, so both must still exist when it is used.
  std::vector<std::pair<wxTextCtrl*, CString*>> Fields() {
    return {{m_projectName, &m_values.projectName}, {m_dealer, &m_values.dealer},   {m_jobNumber, &m_values.jobNumber},
            {m_designer, &m_values.designer},       {m_version, &m_values.version}, {m_comments, &m_values.comments}};
  }
  CProjectInfoValues& m_values;
};

// ---- "Compile" --------------------------------------------------------------------------------

class CCompilePage : public CProjectCompilePageBase, public CSheetPage {
 public:
  CCompilePage(wxWindow* parent, CProjectCompilePageModel& model) : CProjectCompilePageBase(parent), m_model(model) {
    // "Advanced...": the entries before and after the runtime control;
    // OK takes them back, Cancel changes nothing.
    m_advanced->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const CPrjDoc* doc = m_model.GetDocument();
      // Without a document there is no page size to ask for, and 640 by 480 stands in for it.
      const int width = doc ? doc->GetPrjData()->m_nPageWidth : 640;
      const int height = doc ? doc->GetPrjData()->m_nPageHeight : 480;
      RunProjectCompileAdvanced(this, m_model.entriesBefore, m_model.entriesAfter, width, height);
    });
  }
  wxWindow* Window() override { return this; }
  void Load() override {
    (m_model.outputMode ? m_release : m_debug)->SetValue(true);
    // The output mode buttons show the stored mode even when they are disabled, and Read takes the
    // same mode back from them.
    m_debug->Enable(m_model.outputEnabled);
    m_release->Enable(m_model.outputEnabled);
    m_showCompileLog->SetValue(m_model.showCompileLog != 0);
    m_zOrderPanel->Show(m_model.zOrderShown);
    (m_model.zOrder ? m_zOrderReferences : m_zOrderLast)->SetValue(true);
    m_nativeFonts->Show(m_model.nativeFontsShown);
    m_nativeFonts->SetValue(m_model.nativeFonts != 0);
    m_languagePack->Show(m_model.languagePackShown);
    m_languagePack->SetValue(m_model.languagePack != 0);
    m_chineseFonts->SetValue(m_model.bothChineseFonts != 0);
    m_osdLabel->Show(m_model.osdShown);
    m_osd->Show(m_model.osdShown);
    m_osd->SetSelection(m_model.osdSelection ? 1 : 0);
    m_simulationMode->Show(m_model.simulationShown);
    // The line divides off the settings for simulation and web deployment, so it is needed as soon
    // as either of them is shown.
    m_separator->Show(m_model.simulationShown || m_model.webDeployment);
    m_simulationMode->SetValue(m_model.simulationMode != 0);
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{m_initHtmlLabel, m_initHtmlName, m_initHtmlExtension, m_projectHtmlLabel,
                                          m_projectHtmlName, m_projectHtmlExtension, m_htmlNote, m_advanced})
      window->Show(m_model.webDeployment);
    m_showToolTips->Show(m_model.tooltipsShown);
    m_showToolTips->SetValue(m_model.showToolTips != 0);
    m_initHtmlName->ChangeValue(U(m_model.initHtmlName));
    m_projectHtmlName->ChangeValue(U(m_model.projectHtmlName));
    m_kioskMode->SetValue(m_model.kioskMode != 0);
    m_rightClickMenu->SetValue(m_model.rightClickMenu != 0);
    m_rightClickSimulation->SetValue(m_model.rightClickSimulation != 0);
    m_clickDelay->SetValue(m_model.clickDelay);
    // The targets are filled before the handlers below are bound. FillTargets also brings the HTML
    // and kiosk controls into their first state, so they need no call of their own here.
    FillTargets();
    m_target->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // The target decides which HTML, advanced and kiosk controls apply, so it is stored at once
      // rather than on OK. The controls are then set from the model's new answers.
      m_model.OnTargetSelChange(A(m_target->GetStringSelection()));
      UpdateHtmlControls();
    });
    m_simulationMode->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.OnSimulationMode(m_simulationMode->GetValue());
      // Simulation mode can change the target list, the selected target and whether the target may
      // be changed at all. The choice is therefore rebuilt rather than just selected again.
      FillTargets();
    });
    m_kioskMode->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // Stored before the update because UpdateKioskControls looks at the model and not at the
      // box. In the other order the controls would follow the previous tick.
      m_model.kioskMode = m_kioskMode->GetValue() ? 1 : 0;
      UpdateKioskControls();
    });
    m_rightClickSimulation->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.rightClickSimulation = m_rightClickSimulation->GetValue() ? 1 : 0;
      UpdateKioskControls();
    });
    // A refused name puts the stored one back and keeps the focus there.
    auto checkName = [this](wxTextCtrl* box, bool init) {
      const CString typed = A(box->GetValue());
      // The setter both checks and stores, so an accepted name needs no further step. One function
      // serves both boxes, with init telling which name is meant.
      if (init ? m_model.SetInitHtmlName(typed) : m_model.SetProjectHtmlName(typed)) return;
      const CString kept = init ? m_model.initHtmlName : m_model.projectHtmlName;
      // The text goes back only after the current text event is done, as the box is still in the
      // middle of its change. ChangeValue sends no new event, so the restored name does not run
      // through this check again. The name is copied into the deferred call because the local
      // variable is gone by then.
      box->CallAfter([box, kept] {
        box->ChangeValue(U(kept));
        box->SetFocus();
      });
    };
    m_initHtmlName->Bind(wxEVT_TEXT, [this, checkName](wxCommandEvent&) { checkName(m_initHtmlName, true); });
    m_projectHtmlName->Bind(wxEVT_TEXT, [this, checkName](wxCommandEvent&) { checkName(m_projectHtmlName, false); });
    Layout();
  }
  // Takes only what has no handler. The target, simulation mode, kiosk mode, right-click
  // simulation and the two HTML names are in the model already, stored as they were changed, and
  // the advanced entries come from their own dialog.
  void Read() override {
    m_model.outputMode = m_release->GetValue() ? 1 : 0;
    m_model.showCompileLog = m_showCompileLog->GetValue() ? 1 : 0;
    m_model.zOrder = m_zOrderReferences->GetValue() ? 1 : 0;
    m_model.nativeFonts = m_nativeFonts->GetValue() ? 1 : 0;
    m_model.languagePack = m_languagePack->GetValue() ? 1 : 0;
    m_model.bothChineseFonts = m_chineseFonts->GetValue() ? 1 : 0;
    m_model.osdSelection = m_osd->GetSelection() == 1 ? 1 : 0;
    m_model.showToolTips = m_showToolTips->GetValue() ? 1 : 0;
    m_model.rightClickMenu = m_rightClickMenu->GetValue() ? 1 : 0;
    m_model.clickDelay = m_clickDelay->GetValue();
  }

 private:
  void FillTargets() {
    // Runs again whenever simulation mode changes, so the old entries go first. The target is
    // selected by its text, since its position may differ in the new list.
    m_target->Clear();
    for (const CString& target : m_model.targets) m_target->Append(U(target));
    m_target->SetStringSelection(U(m_model.target));
    m_target->Show(m_model.targetShown);
    m_targetLabel->Show(m_model.targetShown);
    m_target->Enable(m_model.targetEnabled);
    UpdateHtmlControls();
  }
  void UpdateHtmlControls() {
    const bool html = m_model.HtmlEnabled();
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{m_initHtmlLabel, m_initHtmlName, m_initHtmlExtension, m_projectHtmlLabel,
                                          m_projectHtmlName, m_projectHtmlExtension, m_htmlNote})
      window->Enable(html);
    // The advanced button has a rule of its own in the model, so it is left out of the list above
    // although it is shown and hidden together with those controls.
    m_advanced->Enable(m_model.AdvancedEnabled());
    m_kioskPanel->Show(m_model.KioskShown());
    UpdateKioskControls();
    Layout();
  }
  void UpdateKioskControls() {
    const bool kiosk = m_model.kioskMode != 0;
    m_rightClickMenu->Enable(kiosk);
    m_rightClickSimulation->Enable(kiosk);
    // The click delay matters only for a simulated right click in kiosk mode, so both must be on.
    // With kiosk mode off and the simulation still ticked, the delay is disabled but keeps its
    // number.
    const bool delay = kiosk && m_model.rightClickSimulation != 0;
    m_clickDelay->Enable(delay);
    m_clickDelayLabel->Enable(delay);
  }
  CProjectCompilePageModel& m_model;
};

// ---- "Page Resize" ------------------------------------------------------------------------------

class CPageResizePage : public CProjectPageResizeBase, public CSheetPage {
 public:
  CPageResizePage(wxWindow* parent, CProjectPageResizeValues& values)
      : CProjectPageResizeBase(parent), m_values(values) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    m_applyToPages->SetValue(m_values.applyToPages != 0);
    wxRadioButton* modes[] = {m_reposition, m_crop, m_scale};
    // The stored mode is the index of its button: 0 reposition, 1 crop, 2 scale. A value outside 0
    // to 2, such as -1 or 7, would reach past the array, so it selects scale instead.
    modes[m_values.resizeMode >= 0 && m_values.resizeMode <= 2 ? m_values.resizeMode : 2]->SetValue(true);
    // The modes mean something only when resizing is applied to the pages. Disabling the group
    // leaves its button set, so the mode survives the box being unticked and ticked again.
    m_resizeGroup->Enable(m_values.applyToPages != 0);
    m_applyToPages->Bind(wxEVT_CHECKBOX,
                         [this](wxCommandEvent&) { m_resizeGroup->Enable(m_applyToPages->GetValue()); });
    // The picture shows the mode's still frame and plays the way to the
    // next mode chosen.
    if (!m_picture) {
      m_picture = std::make_unique<CResizePicture>(m_resizePicture, m_values.resizeMode);
      for (int mode = 0; mode < 3; ++mode)
        modes[mode]->Bind(wxEVT_RADIOBUTTON, [this, mode](wxCommandEvent&) { m_picture->ChooseMode(mode); });
    }
  }
  void Read() override {
    m_values.applyToPages = m_applyToPages->GetValue() ? 1 : 0;
    // The reverse of the index used in Load. The buttons are asked in order and scale is what
    // remains, so the result is 0, 1 or 2 in each case, even with no button set.
    m_values.resizeMode = m_reposition->GetValue() ? 0 : m_crop->GetValue() ? 1 : 2;
  }

 private:
  CProjectPageResizeValues& m_values;
  std::unique_ptr<CResizePicture> m_picture;
};

// ---- "Effect" ---------------------------------------------------------------------------------

class CEffectPage : public CPrjEffectPageBase, public CSheetPage {
 public:
  CEffectPage(wxWindow* parent, CTranslucencyValues& values) : CPrjEffectPageBase(parent), m_values(values) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    // The range is set before the value, because a slider keeps its value within the range it has
    // at that moment. Set the other way round, a stored value could be cut to the slider's earlier
    // limits.
    m_slider->SetRange(CTranslucencyValues::kMin, CTranslucencyValues::kMax);
    m_slider->SetPageSize(CTranslucencyValues::kStep);
    m_slider->SetLineSize(CTranslucencyValues::kStep);
    m_slider->SetValue(m_values.value);
    ShowValue();
    m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
      // The value is stored before the label is drawn, as ShowValue prints the model's number and
      // not the slider's position.
      m_values.value = m_slider->GetValue();
      ShowValue();
    });
  }
  void Read() override { m_values.value = m_slider->GetValue(); }

 private:
  void ShowValue() { m_value->SetLabel(wxString::Format("%d", m_values.value)); }
  CTranslucencyValues& m_values;
};

// ---- "Page Flip Effect" -------------------------------------------------------------------
// The project's default page flip: the page flip effect page without "Use
// Project Setting".

class CPageFlipPage : public CJumpEffectPanel, public CSheetPage {
 public:
  CPageFlipPage(wxWindow* parent, CPageFlipDefaultValues& values, CPrjDoc* document)
      : CJumpEffectPanel(parent), m_model(values.effect, values.duration, document, false) {}
  wxWindow* Window() override { return this; }
  // The panel is a base class and is built before the member m_model exists, so the model is
  // attached here and not passed to the panel's constructor. Changes gather in m_model until Read
  // commits them.
  void Load() override { Attach(m_model); }
  void Read() override { m_model.Commit(); }

 private:
  CPageJumpEffectModel m_model;
};

// ---- "Fonts" ------------------------------------------------------------------------------

class CFontsPage : public CProjectFontsPageBase, public CSheetPage {
 public:
  // The chooser's start is 10 points on the program's screen.
  CFontsPage(wxWindow* parent, const CQuorvelApp& program, CProjectFontsPageModel& model)
      : CProjectFontsPageBase(parent), m_program(program), m_model(model) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    ShowList();
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // The list is rebuilt only if the model did remove the entry; a refused removal leaves the
      // list and its selection alone.
      if (m_model.Remove(m_list->GetSelection())) ShowList();
    });
    m_list->Bind(wxEVT_LISTBOX,
                 [this](wxCommandEvent&) { m_remove->Enable(m_model.CanRemove(m_list->GetSelection())); });
  }
  // Nothing is left to read, since adding and removing fonts change the model at once.
  void Read() override {}

 private:
  void OnAdd() {
    // The program's font picker as the project font chooser: the other
    // fields of the font as a 10-point regular font has them.
    LOGFONTA start{};
    // A negative height asks for the character height without the leading, and a point is 1/72
    // inch. At 96 pixels per inch, 10 points make 960/72 = 13.33, which MulDiv rounds to 13,
    // giving -13; at 120 pixels per inch 16.67 becomes -17.
    start.lfHeight = -MulDiv(10, m_program.GetScreenPixelsPerInchY(), 72);
    start.lfWeight = 400;
    qv::SetFaceName(start, qv::kDefaultFaceName);
    const std::optional<LOGFONTA> chosen = ChooseProjectFont(this, start);
    if (!chosen) return;
    const LOGFONTA& font = *chosen;
    // The model may turn the font down, and the list is then left as it is.
    if (m_model.Add(font)) ShowList();
  }
  void ShowList() {
    m_list->Clear();
    for (const CString& entry : m_model.list) m_list->Append(U(entry));
    m_remove->Enable(!m_model.list.empty());
    // One answer from the model drives both controls, so the note about the reached limit appears
    // exactly when Add is disabled. The two count texts come from the model as well and change
    // with each rebuild.
    m_add->Enable(m_model.CanAdd());
    m_limitReached->Show(!m_model.CanAdd());
    m_maxAllowed->SetLabel(U(m_model.MaxText()));
    m_remaining->SetLabel(U(m_model.RemainingText()));
    Layout();
  }
  const CQuorvelApp& m_program;
  CProjectFontsPageModel& m_model;
};

// ---- "Web" and the additional gateways ----------------------------------------------------

class CGatewaysDlg : public CProjectWebAdditionPageBase {
 public:
  // Works directly on the model it is given, with no undo of its own. The web page therefore
  // passes a copy and takes it over only when the dialog ends with OK.
  CGatewaysDlg(wxWindow* parent, CQuorvelShell& shell, CGatewaysModel& model)
      : CProjectWebAdditionPageBase(parent), m_model(model) {
    ShowList();
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const CString alias = A(m_alias->GetValue());
      // The address text goes in as the result of ParseIp, so the model judges a text that is no
      // address together with the alias and port. When it refuses, the handler ends here and the
      // entry fields keep what was typed.
      if (!m_model.Add(alias, ParseIp(A(m_newAddress->GetValue())), A(m_newPort->GetValue()), m_newDefault->GetValue()))
        return;
      m_alias->Clear();
      m_newAddress->Clear();
      m_newPort->Clear();
      m_newDefault->SetValue(false);
      // The alias was copied before its box was cleared, so it can still be used to find the new
      // gateway and select it in the rebuilt list.
      ShowList(m_model.Find(alias));
    });
    m_list->Bind(wxEVT_LISTBOX,
                 [this](wxCommandEvent&) { ShowGateway(m_model.Find(A(m_list->GetStringSelection()))); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.Remove(A(m_list->GetStringSelection()));
      ShowList();
    });
    m_edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const std::optional<CGatewaysModel::Gateway> gateway = m_model.Edit(A(m_list->GetStringSelection()));
      if (!gateway) return;
      // Editing moves a gateway's values into the entry fields. This handler writes nothing back
      // itself: the changed values reach the model when Add is pressed.
      m_alias->ChangeValue(U(gateway->alias));
      m_newAddress->ChangeValue(U(gateway->address));
      m_newPort->ChangeValue(U(gateway->port));
      m_newDefault->SetValue(gateway->isDefault);
      ShowList();
    });
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(4170, FALSE, FALSE); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("AdditionalGateways", m_alias);
    CentreOnParent();
  }

 private:
  void ShowList(int select = 0) {
    m_list->Clear();
    for (const CString& alias : m_model.aliases) m_list->Append(U(alias));
    // std::clamp needs its lower bound to be no greater than the upper one, and an empty list
    // would give 0 and -1, so the count is tested first. With three gateways, 7 selects the last,
    // index 2, and a negative index the first.
    if (m_model.Count() > 0) m_list->SetSelection(std::clamp(select, 0, m_model.Count() - 1));
    ShowGateway(m_list->GetSelection());
  }
  void ShowGateway(int index) {
    const CGatewaysModel::Gateway gateway = m_model.At(index);
    const std::optional<IpAddress> address = ParseIp(gateway.address);
    wxTextCtrl* parts[] = {m_part1, m_part2, m_part3, m_part4};
    for (size_t i = 0; i < 4; ++i) parts[i]->ChangeValue(address ? wxString::Format("%d", (*address)[i]) : wxString());
    m_port->ChangeValue(U(gateway.port));
    m_default->SetValue(gateway.isDefault);
  }
  CGatewaysModel& m_model;
};

class CWebPage : public CProjectWebPageBase, public CSheetPage {
 public:
  CWebPage(wxWindow* parent, CQuorvelShell& shell, CProjectWebPageModel& model)
      : CProjectWebPageBase(parent), m_shell(shell), m_model(model) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    m_portPanel->Show(m_model.portShown);
    m_virtualFeedback->Show(m_model.virtualFeedbackShown);
    m_applyToPages->Show(m_model.applyShown);
    m_additional->Show(m_model.additionalShown);
    m_gatewayPanel->Enable(m_model.gatewayEnabled);
    for (const CString& entry : CProjectWebPageModel::IpIdEntries()) m_ipId->Append(U(entry));
    m_ipId->SetSelection(m_model.IpIdEntry());
    m_virtualFeedback->SetValue(m_model.virtualFeedback != 0);
    m_address->ChangeValue(U(IpText(m_model.address)));
    if (m_model.gatewayAddressShown) m_gatewayAddress->ChangeValue(U(IpText(m_model.gatewayAddress)));
    m_dhcp->SetValue(m_model.dhcp != 0);
    m_gatewayDhcp->SetValue(m_model.gatewayDhcp != 0);
    m_hostName->ChangeValue(U(m_model.hostName));
    m_gatewayHostName->ChangeValue(U(m_model.gatewayHostName));
    // The cast gives the formatting the unsigned int that %u stands for, as a DWORD is another
    // type even where it has the same size.
    m_port->ChangeValue(wxString::Format("%u", static_cast<unsigned>(m_model.port)));
    m_gatewayPort->ChangeValue(wxString::Format("%u", static_cast<unsigned>(m_model.gatewayPort)));
    // The rule for the panel's own address is applied at the start in each case, the one for the
    // gateway only when the model asks for it. Ticking either box later applies that side's rule.
    DhcpRule(false);
    if (m_model.gatewayDhcpRule) DhcpRule(true);
    m_ipId->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnIpIdSelected(m_ipId->GetSelection()); });
    m_dhcp->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { DhcpRule(false); });
    m_gatewayDhcp->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { DhcpRule(true); });
    m_clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Clear(false); });
    m_gatewayClear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Clear(true); });
    m_applyToPages->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.ApplyToPages(); });
    m_additional->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // The dialog edits a copy, so Cancel drops its changes by returning before the copy is taken
      // back. The aliases, addresses, ports and default alias belong together and must be copied
      // both ways as a set; leaving one out would mix old and new gateways.
      CGatewaysModel gateways;
      gateways.aliases = m_model.aliases;
      gateways.addresses = m_model.addresses;
      gateways.ports = m_model.ports;
      gateways.defaultAlias = m_model.defaultGateway;
      CGatewaysDlg dialog(this, m_shell, gateways);
      if (dialog.ShowModal() != wxID_OK) return;
      m_model.aliases = gateways.aliases;
      m_model.addresses = gateways.addresses;
      m_model.ports = gateways.ports;
      m_model.defaultGateway = gateways.defaultAlias;
    });
    Layout();
  }
  void Read() override {
    m_model.virtualFeedback = m_virtualFeedback->GetValue() ? 1 : 0;
    m_model.dhcp = m_dhcp->GetValue() ? 1 : 0;
    m_model.gatewayDhcp = m_gatewayDhcp->GetValue() ? 1 : 0;
    m_model.hostName = A(m_hostName->GetValue());
    m_model.gatewayHostName = A(m_gatewayHostName->GetValue());
    // An address that is no address keeps the one stored.
    if (const std::optional<IpAddress> address = ParseIp(A(m_address->GetValue()))) m_model.address = *address;
    if (const std::optional<IpAddress> address = ParseIp(A(m_gatewayAddress->GetValue())))
      m_model.gatewayAddress = *address;
    // Base 10 is given outright so that leading zeros do not mean octal: "0080" is 80. Text that
    // does not begin with a number gives 0.
    m_model.port = static_cast<DWORD>(std::strtoul(A(m_port->GetValue()).GetString(), nullptr, 10));
    m_model.gatewayPort = static_cast<DWORD>(std::strtoul(A(m_gatewayPort->GetValue()).GetString(), nullptr, 10));
  }

 private:
  // DHCP reaches the peer by its host name, else by its address.
  void DhcpRule(bool gateway) {
    const bool dhcp = (gateway ? m_gatewayDhcp : m_dhcp)->GetValue();
    (gateway ? m_gatewayHostNameLabel : m_hostNameLabel)->Enable(dhcp);
    (gateway ? m_gatewayHostName : m_hostName)->Enable(dhcp);
    (gateway ? m_gatewayAddressLabel : m_addressLabel)->Enable(!dhcp);
    (gateway ? m_gatewayAddress : m_address)->Enable(!dhcp);
  }
  void Clear(bool gateway) {
    // Clears the field that DhcpRule has enabled, the host name with DHCP and the address without
    // it. The disabled one keeps its text for when the box is switched back.
    if ((gateway ? m_gatewayDhcp : m_dhcp)->GetValue())
      (gateway ? m_gatewayHostName : m_hostName)->Clear();
    else
      (gateway ? m_gatewayAddress : m_address)->Clear();
  }
  CQuorvelShell& m_shell;
  CProjectWebPageModel& m_model;
};

// ---- "Pad Area" -------------------------------------------------------------------------------

class CPadAreaPage : public CPadAreaDlgBase, public CSheetPage {
 public:
  CPadAreaPage(wxWindow* parent, CPadAreaPageModel& model) : CPadAreaDlgBase(parent), m_model(model) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    for (const CString& entry : m_model.areaEntries) m_area->Append(U(entry));
    m_area->SetSelection(0);
    for (const CString& entry : m_model.types) m_type->Append(U(entry));
    for (const CString& entry : CPadAreaPageModel::DeviceIdEntries()) m_deviceId->Append(U(entry));
    // The first drawing happens before the handlers are bound, and ChangeValue in ShowArea sends
    // no text event either, so filling the page does not write to the model.
    ShowArea();
    m_area->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // The model keeps one area as the current one, and the other controls always describe that
      // area. Selecting another area therefore means switching the model and drawing everything
      // again.
      m_model.OnAreaSelected(m_area->GetSelection());
      ShowArea();
    });
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.OnTypeSelected(A(m_type->GetStringSelection()));
      ShowArea();
    });
    m_comm->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.OnCommSelected(A(m_comm->GetStringSelection()));
      ShowArea();
    });
    m_deviceId->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnDeviceSelected(m_deviceId->GetSelection()); });
    m_serialJoin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnSerialJoinText(A(m_serialJoin->GetValue())); });
  }
  void Read() override {}

 private:
  void ShowArea() {
    m_type->SetSelection(m_model.typeSelection);
    // The communication entries may differ from area to area and from type to type, so they are
    // refilled each time, and the selection is set after the filling because Clear removes it.
    m_comm->Clear();
    for (const CString& entry : m_model.comms) m_comm->Append(U(entry));
    m_comm->SetSelection(m_model.commSelection);
    m_comm->Enable(m_model.commEnabled);
    m_serialJoin->Enable(m_model.serialEnabled);
    m_deviceId->Enable(m_model.deviceEnabled);
    m_deviceId->SetSelection(m_model.deviceSelection);
    const int join = m_model.shown.serialJoin;
    // A join of 0 or less means that none is set and shows as "None"; join 12 shows as "12".
    m_serialJoin->ChangeValue(join > 0 ? wxString::Format("%d", join) : wxString("None"));
  }
  CPadAreaPageModel& m_model;
};

// ---- "Pad Area" (two pad areas) -------------------------------------------------------------

// The panel's two pad areas, a group each: "&Type:", "&Communication via:",
// "&Serial Join:" and "&Device ID" for the first, "T&ype:",
// "C&ommunication via:", "Se&rial Join:" and "De&vice ID" for the second.
class CProjectPadPage : public wxPanel, public CSheetPage {
 public:
  // Builds its controls in code, unlike the pages based on a resource panel. The access keys in
  // the labels differ between the two groups, since both are on screen together and a shared key
  // would be ambiguous.
  CProjectPadPage(wxWindow* parent, CProjectPadPageModel& model) : wxPanel(parent), m_model(model) {
    static const char* const kLabels[2][4] = {{"&Type:", "&Communication via:", "&Serial Join:", "&Device ID"},
                                              {"T&ype:", "C&ommunication via:", "Se&rial Join:", "De&vice ID"}};
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 2; ++i) {
      auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString::Format("Pad Area %d", i + 1));
      // Two columns, label and control, with gaps of 6 between rows and 8 between columns. The
      // four pairs added below make four rows, and only the control column grows with the window.
      auto* grid = new wxFlexGridSizer(2, 6, 8);
      grid->AddGrowableCol(1);
      Group& g = m_groups[i];
      // The controls are children of the static box itself, not of the page, as wxWidgets advises
      // for controls laid out inside such a box.
      wxWindow* parentOfControls = box->GetStaticBox();
      g.type = new wxChoice(parentOfControls, wxID_ANY);
      g.comm = new wxChoice(parentOfControls, wxID_ANY);
      g.serialJoin = new wxComboBox(parentOfControls, wxID_ANY);
      g.deviceId = new wxChoice(parentOfControls, wxID_ANY);
      wxWindow* controls[4] = {g.type, g.comm, g.serialJoin, g.deviceId};
      static const char* const kNames[4] = {"m_type", "m_comm", "m_serialJoin", "m_deviceId"};
      for (int k = 0; k < 4; ++k) {
        // Both groups use the same base names, so the group number is added to tell them apart:
        // the third control of the second group becomes "m_serialJoin2".
        controls[k]->SetName(wxString::Format("%s%d", kNames[k], i + 1));
        grid->Add(new wxStaticText(parentOfControls, wxID_ANY, kLabels[i][k]), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(controls[k], 1, wxEXPAND);
      }
      box->Add(grid, 1, wxEXPAND | wxALL, 6);
      row->Add(box, 1, wxEXPAND | wxALL, 8);
    }
    SetSizer(row);
  }
  wxWindow* Window() override { return this; }
  void Load() override {
    // Each group works on its own entry in pads. The handlers capture i by value, because the loop
    // variable is gone when they run; a reference to it would be invalid.
    for (int i = 0; i < 2; ++i) {
      Group& g = m_groups[i];
      CPadAreaPageModel& pad = m_model.pads[i];
      for (const CString& entry : pad.types) g.type->Append(U(entry));
      for (const CString& entry : CPadAreaPageModel::DeviceIdEntries()) g.deviceId->Append(U(entry));
      for (const CString& entry : CProjectPadPageModel::SerialJoinEntries()) g.serialJoin->Append(U(entry));
      ShowArea(i);
      g.type->Bind(wxEVT_CHOICE, [this, i](wxCommandEvent&) {
        m_model.pads[i].OnTypeSelected(A(m_groups[i].type->GetStringSelection()));
        ShowArea(i);
      });
      g.comm->Bind(wxEVT_CHOICE, [this, i](wxCommandEvent&) {
        m_model.pads[i].OnCommSelected(A(m_groups[i].comm->GetStringSelection()));
        ShowArea(i);
      });
      g.deviceId->Bind(wxEVT_CHOICE, [this, i](wxCommandEvent&) {
        m_model.pads[i].OnDeviceSelected(m_groups[i].deviceId->GetSelection());
      });
      g.serialJoin->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) {
        m_model.pads[i].OnSerialJoinText(A(m_groups[i].serialJoin->GetValue()));
      });
      // Picking an entry and typing a join are separate events of a combo box. Both pass the box's
      // text to the same model call, so a picked join is treated just like a typed one.
      g.serialJoin->Bind(wxEVT_COMBOBOX, [this, i](wxCommandEvent&) {
        m_model.pads[i].OnSerialJoinText(A(m_groups[i].serialJoin->GetValue()));
      });
    }
  }
  void Read() override {}

 private:
  // The pointers only give access to the controls. The static boxes are their parents and delete
  // them, so a group frees nothing.
  struct Group {
    wxChoice* type = nullptr;
    wxChoice* comm = nullptr;
    wxComboBox* serialJoin = nullptr;
    wxChoice* deviceId = nullptr;
  };
  void ShowArea(int i) {
    Group& g = m_groups[i];
    const CPadAreaPageModel& pad = m_model.pads[i];
    // Draws one group only, so a change in the first pad area does not disturb the second.
    g.type->SetSelection(pad.typeSelection);
    g.comm->Clear();
    for (const CString& entry : pad.comms) g.comm->Append(U(entry));
    g.comm->SetSelection(pad.commSelection);
    g.comm->Enable(pad.commEnabled);
    g.serialJoin->Enable(pad.serialEnabled);
    g.deviceId->Enable(pad.deviceEnabled);
    g.deviceId->SetSelection(pad.deviceSelection);
    const int join = pad.shown.serialJoin;
    g.serialJoin->ChangeValue(join > 0 ? wxString::Format("%d", join) : wxString("None"));
  }
  CProjectPadPageModel& m_model;
  Group m_groups[2];
};

// ---- "Hard Keys" ---------------------------------------------------------------------------------

class CHardKeysPage : public CHardKeysPanel, public CSheetPage {
 public:
  CHardKeysPage(wxWindow* parent, CQuorvelShell& shell, CHardKeysPageModel& model)
      : CHardKeysPanel(parent, model), m_shell(shell) {}
  wxWindow* Window() override { return this; }
  // Filling needs the shell, which is kept from the constructor until the tab is first shown.
  void Load() override { Fill(m_shell); }
  void Read() override {}

 private:
  CQuorvelShell& m_shell;
};

// ---- "Status Report" ---------------------------------------------------------------------------

class CHeartBeatPage : public CHeartBeatBase, public CSheetPage {
  using Model = CHeartBeatPageModel;

 public:
  // The base class has created the four combo boxes before the adapters are built around them. The
  // adapters stand in the order connection, annotation, other errors, screen capture, and the
  // arrays in Load rely on the same order.
  CHeartBeatPage(wxWindow* parent, Model& model)
      : CHeartBeatBase(parent),
        m_model(model),
        m_adapters{CJoinComboAdapter(m_connection, Model::kComboIds[Model::kConnection]),
                   CJoinComboAdapter(m_annotation, Model::kComboIds[Model::kAnnotation]),
                   CJoinComboAdapter(m_otherErrors, Model::kComboIds[Model::kOtherErrors]),
                   CJoinComboAdapter(m_screenCapture, Model::kComboIds[Model::kScreenCapture])} {}
  wxWindow* Window() override { return this; }
  void Load() override {
    qv::objdialogs::IJoinComboBox* combos[Model::kGroups] = {&m_adapters[0], &m_adapters[1], &m_adapters[2],
                                                             &m_adapters[3]};
    // The model fills the boxes through the adapters before the text handlers below exist, so this
    // first filling does not come back as an edit.
    m_model.OnInitDialog(combos);
    m_annotationGroup->Enable(m_model.annotationEnabled);
    m_screenCaptureGroup->Enable(m_model.screenCaptureEnabled);
    wxComboBox* boxes[Model::kGroups] = {m_connection, m_annotation, m_otherErrors, m_screenCapture};
    for (int g = 0; g < Model::kGroups; ++g) {
      // The position in boxes is taken as the group itself, so the array must follow the order of
      // the model's groups. Swapping two boxes would send their edits to the wrong join.
      const auto group = static_cast<Model::Group>(g);
      boxes[g]->Bind(wxEVT_TEXT, [this, group](wxCommandEvent&) { m_model.OnEditChange(group); });
      // A press into the box picks from the join map.
      boxes[g]->Bind(wxEVT_LEFT_DOWN, [this, group](wxMouseEvent&) { m_model.PickFromJoinMap(group); });
    }
  }
  void Read() override {}

 private:
  Model& m_model;
  CJoinComboAdapter m_adapters[Model::kGroups];
};

// ---- "Annotation" ------------------------------------------------------------------------------

class CAnnotationPage : public CAnnotationBase, public CSheetPage {
  using Model = CAnnotationPageModel;

 public:
  CAnnotationPage(wxWindow* parent, Model& model) : CAnnotationBase(parent), m_model(model) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    // The model is initialised first, because the fonts, sizes, selections and colours drawn below
    // come from what it holds afterwards.
    m_model.OnInitDialog();
    const std::pair<wxChoice*, Model::Group> slots[] = {{m_fontNameSlot, Model::kFontName},
                                                        {m_fontSizeSlot, Model::kFontSize},
                                                        {m_colourSlot, Model::kColour},
                                                        {m_fillSlot, Model::kFillColour},
                                                        {m_lineSlot, Model::kLine}};
    for (const auto& [list, group] : slots) {
      for (const CString& name : Model::SlotNames(group)) list->Append(U(name));
      list->SetSelection(0);
      // The structured bindings are copied into captures of their own, since a lambda in C++17
      // cannot capture them directly.
      list->Bind(wxEVT_CHOICE, [this, list = list, group = group](wxCommandEvent&) {
        // The slot choice only selects which slot is edited. The values of that slot are shown by
        // other controls, so they are all drawn again from the model.
        m_model.OnSlotChange(group, list->GetSelection());
        ShowValues();
      });
    }
    for (const CString& name : m_model.fontList) m_fontList->Append(U(name));
    for (const CString& size : m_model.sizeList) m_sizeList->Append(U(size));
    m_fontList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnFontListChange(m_fontList->GetSelection()); });
    m_sizeList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnSizeListChange(m_sizeList->GetSelection()); });
    m_thicknessSpin->SetRange(1, 100);
    m_thickness->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_model.OnThicknessEdit(A(m_thickness->GetValue()));
      // The arrows follow the text the model kept, not the box. Text without a number counts as 0
      // and is raised to 1, and "250" is lowered to 100, so the arrows stay within the range set
      // above.
      m_thicknessSpin->SetValue(std::clamp(std::atoi(m_model.thicknessText.GetString()), 1, 100));
    });
    // SetValue is used on purpose here: it sends a text event, and the handler above carries the
    // new number into the model. With ChangeValue the box would change while the model kept the
    // old thickness.
    m_thicknessSpin->Bind(wxEVT_SPIN,
                          [this](wxSpinEvent&) { m_thickness->SetValue(std::to_string(m_thicknessSpin->GetValue())); });
    // The colours are picked in the program's picker, from black.
    m_colourButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.TakeColour(Pick());
      ShowValues();
    });
    m_fillButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.TakeFillColour(Pick());
      ShowValues();
    });
    ShowValues();
  }
  void Read() override {}

 private:
  // Returns the colour alone, or nothing when no colour was picked. That empty result is passed on
  // to the model, which receives it in TakeColour or TakeFillColour.
  std::optional<COLORREF> Pick() {
    qv::pickers::ColourChoice black;
    black.colour = 0;
    const std::optional<qv::pickers::ColourChoice> picked = ChooseColour(this, black, 0, wxGetMousePosition());
    if (!picked) return std::nullopt;
    return picked->colour;
  }
  // The controls from the model: the lists' entries for the slots shown,
  // the thickness and the two swatches.
  void ShowValues() {
    // The font list can be empty, and there is then no entry to select.
    if (!m_model.fontList.empty()) m_fontList->SetSelection(m_model.fontSelection);
    m_sizeList->SetSelection(m_model.sizeSelection);
    m_thickness->ChangeValue(U(m_model.thicknessText));
    m_thicknessSpin->SetValue(std::clamp(std::atoi(m_model.thicknessText.GetString()), 1, 100));
    // Red is the lowest byte of a COLORREF, green the next and blue the third: 0x00112233 gives
    // red 0x33, green 0x22 and blue 0x11.
    auto colour = [](COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    m_colourSwatch->SetBackgroundColour(colour(m_model.currentColour));
    m_fillSwatch->SetBackgroundColour(colour(m_model.currentFillColour));
    m_colourSwatch->Refresh();
    m_fillSwatch->Refresh();
  }
  Model& m_model;
};

// ---- "Video Input Source" ----------------------------------------------------------------------

class CVideoSourcePage : public CVideoSourceInputDlgBase, public CSheetPage {
 public:
  // The eight controls are put in an array in the order of their numbers, so that the loops can
  // reach input n at index n - 1.
  CVideoSourcePage(wxWindow* parent, CVideoSourcePageModel& model)
      : CVideoSourceInputDlgBase(parent), m_model(model), m_inputs{m_input1, m_input2, m_input3, m_input4,
                                                                   m_input5, m_input6, m_input7, m_input8} {}
  wxWindow* Window() override { return this; }
  void Load() override {
    // The model counts inputs from 1 and the array from 0: input 8 is m_inputs[7]. The handler
    // keeps the model's number, not the index.
    for (int input = 1; input <= CVideoSourcePageModel::kInputs; ++input) {
      wxChoice* choice = m_inputs[static_cast<size_t>(input - 1)];
      for (const CString& name : m_model.Names(input)) choice->Append(U(name));
      choice->Bind(wxEVT_CHOICE, [this, input, choice](wxCommandEvent&) {
        m_model.OnSelChangeInput(input, choice->GetSelection());
        ShowInputs();
      });
    }
    ShowInputs();
  }
  void Read() override {}

 private:
  void ShowInputs() {
    // All inputs are drawn after a change to one, because the model may alter the selection of
    // others or enable and disable them.
    for (size_t i = 0; i < m_inputs.size(); ++i) {
      m_inputs[i]->SetSelection(m_model.selection[i]);
      m_inputs[i]->Enable(m_model.enabled[i]);
    }
  }
  CVideoSourcePageModel& m_model;
  std::array<wxChoice*, CVideoSourcePageModel::kInputs> m_inputs;
};

// ---- "Hard Keys" of handheld remotes -----------------------------------------------------------

class CHandheldKeysPage : public CProjectHardKeysPageForProntoBase, public CSheetPage {
 public:
  CHandheldKeysPage(wxWindow* parent, CHandheldKeysPageModel& model)
      : CProjectHardKeysPageForProntoBase(parent),
        m_model(model),
        m_labels{m_label1, m_label2, m_label3, m_label4},
        m_jumps{m_jump1, m_jump2, m_jump3, m_jump4} {}
  wxWindow* Window() override { return this; }
  void Load() override {
    for (int key = 0; key < CHandheldKeysPageModel::kKeys; ++key) {
      wxChoice* jump = m_jumps[static_cast<size_t>(key)];
      for (const CString& page : m_model.pages) jump->Append(U(page));
      jump->SetSelection(m_model.JumpSelection(key));
      // The list's tool tip tells its choice, which may be cut off.
      jump->SetToolTip(jump->GetStringSelection());
      jump->Bind(wxEVT_CHOICE, [this, key, jump](wxCommandEvent&) {
        m_model.OnJumpSelected(key, jump->GetSelection());
        jump->SetToolTip(jump->GetStringSelection());
      });
      // The labels have no handler and are read back on OK, whereas the page jumps above are
      // stored as soon as they are chosen.
      m_labels[static_cast<size_t>(key)]->ChangeValue(U(m_model.labels[key]));
    }
  }
  void Read() override {
    for (int key = 0; key < CHandheldKeysPageModel::kKeys; ++key)
      m_model.labels[key] = A(m_labels[static_cast<size_t>(key)]->GetValue());
  }

 private:
  CHandheldKeysPageModel& m_model;
  std::array<wxTextCtrl*, CHandheldKeysPageModel::kKeys> m_labels;
  std::array<wxChoice*, CHandheldKeysPageModel::kKeys> m_jumps;
};

// ---- "Display Output" ------------------------------------------------------------------------

class CDisplayOutputPage : public CProjectDisplayOutputPageBase, public CSheetPage {
 public:
  CDisplayOutputPage(wxWindow* parent, CDisplayOutputPageModel& model)
      : CProjectDisplayOutputPageBase(parent),
        m_model(model),
        m_adapter(m_analogJoin, CDisplayOutputPageModel::kJoinCombo) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    // The model works on the join box through the adapter, a member that lives as long as the
    // page. The box is set up here before its text handler is bound, so this does not count as an
    // edit.
    m_model.OnInitDialog(&m_adapter);
    for (const CString& output : CDisplayOutputPageModel::Outputs()) m_defaultOutput->Append(U(output));
    m_defaultOutput->SetSelection(m_model.defaultOutput);
    m_defaultOutput->Enable(m_model.OutputEnabled());
    m_analogJoin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_model.OnEditChange();
      // Whether a default output can be chosen depends on the analog join, so the model is asked
      // again after each edit.
      m_defaultOutput->Enable(m_model.OutputEnabled());
    });
    // A press into the box picks from the join map.
    m_analogJoin->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
      // The enabled state is asked for here as well, so it is right after the pick without relying
      // on the box to send a text event.
      m_model.PickFromJoinMap();
      m_defaultOutput->Enable(m_model.OutputEnabled());
    });
    m_defaultOutput->Bind(wxEVT_CHOICE,
                          [this](wxCommandEvent&) { m_model.defaultOutput = m_defaultOutput->GetSelection(); });
  }
  void Read() override {}

 private:
  CDisplayOutputPageModel& m_model;
  CJoinComboAdapter m_adapter;
};

// ---- "RF" / "RF/IR" --------------------------------------------------------------------------

class CRfPage : public CProjectRfPageBase, public CSheetPage {
 public:
  CRfPage(wxWindow* parent, CProjectRfPageModel& model) : CProjectRfPageBase(parent), m_model(model) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    m_rf->Show(m_model.modesShown);
    m_ir->Show(m_model.modesShown);
    // Drawn before the handlers are bound. The handlers draw again through the same method, which
    // is possible because setting a radio button or a selection from code sends no event.
    ShowModel();
    m_id->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnSelect(m_id->GetSelection()); });
    m_rf->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.OnRf();
      ShowModel();
    });
    m_ir->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.OnIr();
      ShowModel();
    });
    Layout();
  }
  void Read() override {}

 private:
  void ShowModel() {
    (m_model.mode == 1 ? m_ir : m_rf)->SetValue(true);
    m_idLabel->SetLabel(U(m_model.label));
    // The two modes have their own label and identifiers, so a change of mode refills the list and
    // then sets the selection the model holds for it. Mode 1 is IR; other values count as RF.
    m_id->Clear();
    for (const CString& entry : m_model.entries) m_id->Append(U(entry));
    m_id->SetSelection(m_model.selection);
  }
  CProjectRfPageModel& m_model;
};

// ---- "Keyboard" -----------------------------------------------------------------------------

class CKeyboardSheetPage : public CSheetPage {
 public:
  // The panel receives its values as it is made, so its controls are complete before the tab is
  // shown and Load has nothing to do.
  CKeyboardSheetPage(wxWindow* parent, CPrjDoc* document, CKeyboardValues& values)
      : m_values(values), m_page(MakeKeyboardPage(parent, document, values.include, values.serialJoin)) {}
  wxWindow* Window() override { return m_page; }
  void Load() override {}
  void Read() override {
    // The panel is read through a BOOL, while the model stores 0 or 1 as its own type, so the
    // value passes through a local variable. The serial join is written into the model directly.
    BOOL include = FALSE;
    ReadKeyboardPage(m_page, include, m_values.serialJoin);
    m_values.include = include ? 1 : 0;
  }

 private:
  CKeyboardValues& m_values;
  // Not owned here: the panel is a child of the notebook, which deletes it. This object merely
  // remembers it for reading.
  wxPanel* m_page;
};

// ---- "Protection" ---------------------------------------------------------------------------

class CProtectPage : public CProjectProtectPageBase, public CSheetPage {
 public:
  CProtectPage(wxWindow* parent, CProjectProtectPageModel& model) : CProjectProtectPageBase(parent), m_model(model) {}
  wxWindow* Window() override { return this; }
  void Load() override {
    for (auto [box, value] : Fields()) box->ChangeValue(wxString::Format("%d", *value));
    // Each signal type can be unavailable on its own, and its two limits are then disabled as a
    // pair. This is separate from the read-only state that ShowState applies to all the limits.
    m_digitalMin->Enable(m_model.digitalEnabled);
    m_digitalMax->Enable(m_model.digitalEnabled);
    m_analogMin->Enable(m_model.analogEnabled);
    m_analogMax->Enable(m_model.analogEnabled);
    m_serialMin->Enable(m_model.serialEnabled);
    m_serialMax->Enable(m_model.serialEnabled);
    ShowState();
    m_protectionActive->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // The typed limits are read first, so that the model decides about protection with the
      // numbers on the screen. ShowState then sets the tick from the model, which takes back a
      // tick the model did not accept.
      Read();
      m_model.OnProtectionActive();
      ShowState();
    });
    m_setPassword->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // The model asks for the password through the dialogs the sheet has given it, and the state
      // is drawn again whatever came of it.
      m_model.OnSetPassword();
      ShowState();
    });
  }
  void Read() override {
    // A box without a leading number gives 0, as atoi does for an empty text, and "12a" gives 12.
    for (auto [box, value] : Fields()) *value = Number(box);
  }

 private:
  void ShowState() {
    m_protectionActive->SetValue(m_model.active != 0);
    m_protectionActive->SetLabel(U(m_model.CheckText()));
    for (auto [box, value] : Fields()) box->SetEditable(!m_model.rangesReadOnly);
    Layout();
  }
  std::vector<std::pair<wxTextCtrl*, int*>> Fields() {
    return {{m_digitalMin, &m_model.digitalMin}, {m_digitalMax, &m_model.digitalMax},
            {m_analogMin, &m_model.analogMin},   {m_analogMax, &m_model.analogMax},
            {m_serialMin, &m_model.serialMin},   {m_serialMax, &m_model.serialMax}};
  }
  CProjectProtectPageModel& m_model;
};

// ---- The password dialogs ---------------------------------------------------------------------

class CPasswordDlg : public CPrjProtectPWDlgBase {
 public:
  // The length is limited to the same 128 characters as in the dialog that sets the password, so
  // each password that can be set there can be entered here too. The two limits must be changed
  // together.
  explicit CPasswordDlg(wxWindow* parent) : CPrjProtectPWDlgBase(parent) {
    m_password->SetMaxLength(128);
    SetSizerAndFit(GetSizer());
    InitDialogBase("Password", m_password);
    CentreOnParent();
  }
  // The entered text goes with the dialog.
  ~CPasswordDlg() override { m_password->Clear(); }
  CString Entered() const { return A(m_password->GetValue()); }
};

class CSetPasswordDlg : public CPrjProtectPWChangeDlgBase {
 public:
  CSetPasswordDlg(wxWindow* parent, bool noOld) : CPrjProtectPWChangeDlgBase(parent) {
    for (wxTextCtrl* box : {m_oldPassword, m_newPassword, m_confirmPassword}) box->SetMaxLength(128);
    // Where there is no old password its box stays visible but disabled, and the focus below
    // starts in the box for the new one.
    m_oldPassword->Enable(!noOld);
    m_oldPasswordLabel->Enable(!noOld);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // This replaces the usual handling of OK: the dialog closes only when PasswordsMatch
          // accepts the three texts, and otherwise stays open with what was typed. The event is
          // not skipped, so nothing else closes it.
          if (PasswordsMatch(Entered())) EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("SetPassword", noOld ? m_newPassword : m_oldPassword);
    CentreOnParent();
  }
  ~CSetPasswordDlg() override {
    for (wxTextCtrl* box : {m_oldPassword, m_newPassword, m_confirmPassword}) box->Clear();
  }
  // The braces fill PasswordChange by position, so the order old, new, confirmation must match its
  // members.
  PasswordChange Entered() const {
    return {A(m_oldPassword->GetValue()), A(m_newPassword->GetValue()), A(m_confirmPassword->GetValue())};
  }
};

class CPasswordDialogs : public IPasswordDialogs {
 public:
  explicit CPasswordDialogs(wxWindow* parent) : m_parent(parent) {}
  // Cancel gives no value at all, which differs from OK on an empty box, where the result is an
  // empty text. The text is copied out before the dialog is destroyed and its box cleared.
  std::optional<CString> AskPassword() override {
    CPasswordDlg dialog(m_parent);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.Entered();
  }
  std::optional<PasswordChange> AskNewPassword(bool noOld) override {
    CSetPasswordDlg dialog(m_parent, noOld);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.Entered();
  }

 private:
  wxWindow* m_parent;
};

// ---- The sheet --------------------------------------------------------------------------------

class CProjectPropSheet : public CProjectPropSheetBase {
 public:
  // Builds the page windows at once but loads only the first; the others wait for their tab. The
  // password dialogs are made with this sheet as their parent, so they open over it.
  CProjectPropSheet(wxWindow* parent, CQuorvelShell& shell, CProjectPropSheetModel& model)
      : CProjectPropSheetBase(parent), m_shell(shell), m_model(model), m_passwords(this) {
    // The model is given a pointer to a member of this sheet, although the model lives longer. The
    // destructor has to take the pointer back, or the model would keep the address of an object
    // that is gone.
    model.protect.UsePasswordDialogs(&m_passwords);
    const std::vector<ProjectPage>& pages = model.Pages();
    const int code = pnlGetPanelCode();
    for (size_t i = 0; i < pages.size(); ++i) {
      CSheetPage* page = MakePage(pages[i], model.Document());
      if (!page) continue;  // a page this program does not show
      m_pages->AddPage(page->Window(), U(ProjectPageCaption(pages[i], code)));
      // Tabs and model pages are numbered apart, because pages without a window are passed over.
      // If the second of three pages is not shown, tab 1 stands for page 2, and ShowTab uses the
      // stored number to tell the model which page is meant.
      m_tabs.push_back({static_cast<int>(i), page, false});
    }
    m_pages->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
      ShowTab(event.GetSelection());
      // Skipping lets the notebook's other handlers see the page change too.
      event.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [&shell, code](wxCommandEvent&) {
          int topic = pnlGetProjectPropHelpID();
          // Zero means the panel names no topic of its own, and the panel code picks one: code 3
          // gives 1649, code 10 gives 4002 and a code not listed gives 1647. A topic of -1
          // survives this step and opens no help.
          if (topic == 0)
            topic = code == 1                               ? 1643
                    : code == 3                             ? 1649
                    : code == 4                             ? 2005
                    : code == 9 || code == 10 || code == 13 ? 4002
                                                            : 1647;
          if (topic != -1) shell.OpenHelpTopic(topic, FALSE, FALSE);
        },
        wxID_HELP);
    // Wide enough for the tabs of the usual pages side by side.
    m_pages->SetMinSize(wxSize(860, -1));
    // The sheet opens on its first page.
    ShowTab(0);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ProjectPropSheet", m_pages);
    // Several projects may be open: the title names the one it edits.
    if (const CPrjDoc* document = model.Document())
      SetTitle(GetTitle() + " - " + U(CPathName(document->GetProjectFilePath()).GetFileName()));
    CentreOnParent();
  }
  ~CProjectPropSheet() override { m_model.protect.UsePasswordDialogs(nullptr); }

 private:
  struct Tab {
    // An index into model.Pages(), which can be higher than the position of the tab.
    int page;            // in the model's pages
    CSheetPage* window;  // the notebook owns the page's window
    bool loaded;
  };
  // The page's window as a child of the notebook (null for a page this
  // program does not show).
  CSheetPage* MakePage(ProjectPage page, CPrjDoc* document) {
    // The windows are created with new and no matching delete, because the notebook is their
    // parent and deletes them. Pages take only the part of the model they edit, so they must not
    // outlive the sheet's model.
    switch (page) {
      case ProjectPage::kDesign: return new CDesignPage(m_pages, m_model.design);
      case ProjectPage::kInformation: return new CInfoPage(m_pages, m_model.info);
      case ProjectPage::kCompile: return new CCompilePage(m_pages, m_model.compile);
      case ProjectPage::kPageResize: return new CPageResizePage(m_pages, m_model.resize);
      case ProjectPage::kKeyboard:
        // The keyboard page's window is made apart; the sheet keeps what
        // reads it.
        m_keyboard = std::make_unique<CKeyboardSheetPage>(m_pages, document, m_model.keyboard);
        return m_keyboard.get();
      case ProjectPage::kProtection: return new CProtectPage(m_pages, m_model.protect);
      case ProjectPage::kTranslucency: return new CEffectPage(m_pages, m_model.translucency);
      case ProjectPage::kFonts: return new CFontsPage(m_pages, m_shell.App(), m_model.fonts);
      case ProjectPage::kWeb: return new CWebPage(m_pages, m_shell, m_model.web);
      case ProjectPage::kPadAreas: return new CPadAreaPage(m_pages, m_model.padAreas);
      case ProjectPage::kPads: return new CProjectPadPage(m_pages, m_model.pads);
      case ProjectPage::kHardKeysPanels: return new CHardKeysPage(m_pages, m_shell, m_model.hardKeys);
      case ProjectPage::kHeartBeat: return new CHeartBeatPage(m_pages, m_model.heartBeat);
      case ProjectPage::kAnnotation: return new CAnnotationPage(m_pages, m_model.annotation);
      case ProjectPage::kVideoSources: return new CVideoSourcePage(m_pages, m_model.videoSources);
      case ProjectPage::kRf: return new CRfPage(m_pages, m_model.rf);
      case ProjectPage::kHardKeysHandheld: return new CHandheldKeysPage(m_pages, m_model.handheldKeys);
      case ProjectPage::kDisplayOutput: return new CDisplayOutputPage(m_pages, m_model.displayOutput);
      case ProjectPage::kPageJumpEffect: return new CPageFlipPage(m_pages, m_model.pageFlip, document);
      default: return nullptr;
    }
  }
  void ShowTab(int index) {
    // Guards against an event without a page, whose selection is -1, and against a sheet without
    // tabs, for which the constructor's call with 0 must do nothing.
    if (index < 0 || index >= static_cast<int>(m_tabs.size())) return;
    Tab& tab = m_tabs[static_cast<size_t>(index)];
    // The model is told on each visit, not only the first, while the controls are filled just
    // once.
    m_model.Show(tab.page);
    if (tab.loaded) return;
    // The flag is set before Load runs, so that a page change set off during loading cannot start
    // a second one.
    tab.loaded = true;
    tab.window->Load();
  }
  void OnOK() {
    // All loaded pages are read before the model is asked, so it judges the sheet as a whole.
    // Pages that were never opened keep the values their models had when the sheet was made.
    for (Tab& tab : m_tabs)
      if (tab.loaded) tab.window->Read();
    // EndModal is reached only with the model's consent. After a refusal the values read stay in
    // the model, and the next OK reads the controls again.
    if (!m_model.OnOK()) return;  // the sheet stays open
    EndModal(wxID_OK);
  }

  CQuorvelShell& m_shell;
  CProjectPropSheetModel& m_model;
  // Made before the constructor's body hands its address to the protection model.
  CPasswordDialogs m_passwords;
  // The keyboard page is no window, so the notebook cannot delete it; it is owned here. It stays
  // null if the model has no keyboard page, and the tab list holds only a plain pointer to it.
  std::unique_ptr<CKeyboardSheetPage> m_keyboard;
  std::vector<Tab> m_tabs;
};

}  // namespace

// The resources are loaded first, because the sheet's panels are built from them. Handlers change
// the model while the sheet is open, so after a false result it may hold edits that were not
// confirmed; the return value is what tells a caller whether they were.
bool RunProjectPropertiesSheet(wxWindow* parent, CQuorvelShell& shell, CProjectPropSheetModel& model) {
  LoadDialogResources();
  CProjectPropSheet sheet(parent, shell, model);
  return sheet.ShowModal() == wxID_OK;
}

// Makes the dialogs without running them and returns plain pointers made with new. The sheet's
// model has no document here, so its title stays as it is and the page size for the advanced
// compile settings falls back to 640 by 480.
std::vector<wxDialog*> MakeProjectSheetDialogs(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  static CProjectPropSheetModel model(
      nullptr, {ProjectPage::kDesign, ProjectPage::kInformation, ProjectPage::kWeb, ProjectPage::kCompile,
                ProjectPage::kPadAreas, ProjectPage::kKeyboard, ProjectPage::kPageResize,
                ProjectPage::kHardKeysHandheld, ProjectPage::kHardKeysPanels, ProjectPage::kRf,
                ProjectPage::kDisplayOutput, ProjectPage::kHeartBeat, ProjectPage::kAnnotation,
                ProjectPage::kVideoSources, ProjectPage::kTranslucency, ProjectPage::kProtection, ProjectPage::kFonts});
  // Like the sheet's model above, this is static because the dialog keeps a reference to it after
  // the function has returned; a local would be gone by then. Dialogs from repeated calls
  // therefore share the same two models.
  static CGatewaysModel gateways;
  return {new CProjectPropSheet(parent, shell, model), new CPasswordDlg(parent), new CSetPasswordDlg(parent, true),
          new CGatewaysDlg(parent, shell, gateways)};
}

}  // namespace qv::windows
