/*
 * Shows the designer's project and page dialogs over models that hold the state and the decisions.
 * A dialog's handlers pass the user's input to its model and then fill the controls again from it,
 * so a refused OK leaves the dialog open showing what the model now holds. The modal Run functions
 * load the dialog resources first, build the dialog on the stack and translate its result for the
 * caller, whose model or values must outlive the call. The compile progress window is modeless
 * instead: its model calls it back for redrawing and for handling events while the compile runs.
 * MakeProjectDialogs builds the dialogs without showing them.
 */
#include "qvwindows/projectdialogwindows.h"

#include <memory>

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/time.h>
#include <wx/evtloop.h>
#include <wx/valtext.h>

#include <algorithm>
#include <filesystem>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/runas.h"
#include "qvcore/codec.h"
#include "qvuiwx/drawnow.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/compileprogress.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/projectdialogs.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// The folder the folder chooser opens in: the one typed in the box, else
// the nearest folder above it that exists (a folder not made yet), else
// the home folder. The chooser shows its list of recent places for a
// folder that is not there, and the typed path would be lost.
wxString StartFolder(const wxString& typed) {
  // The error_code overloads keep a bad path from throwing; a folder that cannot be examined
  // counts as not there. With only /home/ann existing, a typed "/home/ann/new/sub" climbs to
  // "/home/ann/new" and then stops at "/home/ann".
  std::error_code ec;
  std::filesystem::path path(typed.Strip(wxString::both).utf8_string());
  // A relative path is resolved against the working directory first. Otherwise "new" would climb
  // straight to an empty path and give the home folder instead of the folder it lies in.
  if (!path.empty() && path.is_relative()) path = std::filesystem::absolute(path, ec);
  while (!path.empty() && !std::filesystem::is_directory(path, ec)) {
    // The parent of a root is the root itself, so without this break a root that is not there
    // would keep the loop running forever.
    if (path == path.parent_path()) break;
    path = path.parent_path();
  }
  if (path.empty() || !std::filesystem::is_directory(path, ec)) return wxGetHomeDir();
  return wxString::FromUTF8(path.string());
}

// The panel type and device panel of the new-project and Save As dialogs
// (both generated classes name these controls alike). The shell's folders
// and help serve the device list, which starts at the device its program
// chose last.
template <typename Base, typename Model>
class CPanelChoiceDialog : public Base {
 public:
  // The handlers follow one order: tell the model, then let ShowPanelChoice show what came of it.
  // The controls are reached through this-> because Base is a template parameter, and plain names
  // would not be looked up in it.
  CPanelChoiceDialog(wxWindow* parent, CQuorvelShell& shell, Model& model)
      : Base(parent), m_model(model), m_shell(shell) {
    this->m_panelType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.SelectPanelType(this->m_panelType->GetSelection());
      ShowPanelChoice();
    });
    this->m_devices->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.SelectDevice(this->m_devices->GetSelection());
      ShowPanelChoice();
    });
    this->m_portrait->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.SetPortrait(true);
      ShowPanelChoice();
    });
    this->m_landscape->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.SetPortrait(false);
      ShowPanelChoice();
    });
    // Edition 0 is m_pro and 1 is m_free, the same numbers ShowPanelChoice reads back. The button
    // already shows the choice, so nothing is redrawn.
    this->m_pro->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.SetEdition(0); });
    this->m_free->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.SetEdition(1); });
    this->m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      wxDirDialog dialog(this, "Select New Folder", StartFolder(this->m_folder->GetValue()));
      // The chosen folder goes only into the box. The derived dialogs hand the box's text to the
      // model when the user confirms.
      if (dialog.ShowModal() == wxID_OK) this->m_folder->ChangeValue(dialog.GetPath());
    });
    // Letters typed while the panel-type list has the keyboard pick the
    // first type that begins with them (any case); a pause of a second,
    // the keyboard coming back to the list or a letter that fits no type
    // starts the search again.
    this->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      const int key = event.GetUnicodeKey();
      // The hook sees keys before the focused control does. Keys meant for other controls, control
      // keys, the space and keys with a modifier, Shift included, are skipped so that they keep
      // their usual effect; a letter taken here is not skipped, so the list does not search for it
      // a second time.
      if (wxWindow::FindFocus() != this->m_panelType || key == WXK_NONE || key < ' ' || event.HasAnyModifiers() ||
          key == ' ') {
        event.Skip();
        return;
      }
      const wxLongLong now = wxGetLocalTimeMillis();
      // Times are in milliseconds. "s" and then "m" 400 ms later look for "sm"; 1200 ms later the
      // "m" is looked for alone.
      if (now - m_typedAt > 1000) m_typed.clear();
      m_typedAt = now;
      m_typed += wxUniChar(key);
      int found = FirstPanelTypeStartingWith(m_typed);
      // Letters no type begins with start a new search from the last one.
      if (found < 0) {
        // With the types "Alpha" and "Beta", typing "a" and then "b" finds nothing for "ab", so
        // "b" alone is tried and picks "Beta". A letter that fits nothing either way leaves the
        // selection as it is.
        m_typed = wxUniChar(key);
        found = FirstPanelTypeStartingWith(m_typed);
      }
      // SetSelection sends no choice event, so the model is told here by hand. A type that is
      // already selected needs neither step.
      if (found >= 0 && found != this->m_panelType->GetSelection()) {
        this->m_panelType->SetSelection(found);
        m_model.SelectPanelType(found);
        // The list keeps its entries (refilled, it would lose the keys
        // still to come).
        ShowPanelChoice(false);
      }
    });
    this->m_panelType->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      // (The list refilled after a pick takes the keyboard back itself.)
      if (event.GetWindow() && event.GetWindow() != this->m_panelType) m_typed.clear();
      event.Skip();
    });
    // A custom device's sizes come from the device list.
    this->m_selectResolutions->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // Without a choice the model stays as it was; the controls are filled again in either case.
      if (std::optional<AndroidListChoice> choice =
              RunAndroidList(this, &m_shell, m_shell.App().m_strDeviceName, m_model.IsPortrait()))
        m_model.ApplyResolution(choice->fields, choice->portrait);
      ShowPanelChoice();
    });
  }
  // The first panel type whose name begins with the text (any case), -1
  // when none does.
  int FirstPanelTypeStartingWith(const wxString& text) const {
    // Both sides are put in upper case, and the first match in list order wins. The index returned
    // is also the one SelectPanelType takes, so the list must keep the order of the model's types.
    const wxString wanted = text.Upper();
    for (unsigned i = 0; i < this->m_panelType->GetCount(); ++i)
      if (this->m_panelType->GetString(i).Upper().StartsWith(wanted)) return static_cast<int>(i);
    return -1;
  }

 protected:
  // The device chosen in the device list, where the dialog names it.
  virtual void ShowChosenDevice(const CString& /*label*/) {}
  // The one way from the model to the shared controls. It leaves the folder and file name boxes
  // alone, so text typed there outlives a change of panel type or device. The derived class adds
  // its own part through ShowChosenDevice.
  void ShowPanelChoice(bool refillTypes = true) {
    const CPanelChoiceModel& model = m_model;
    if (refillTypes) {
      this->m_panelType->Clear();
      for (const CString& type : model.GetPanelTypes()) this->m_panelType->Append(U(type));
    }
    // A negative selection means the model has none: a refilled list then stays unselected, and a
    // list that was not refilled keeps the entry it had.
    if (model.GetPanelSelection() >= 0) this->m_panelType->SetSelection(model.GetPanelSelection());
    this->m_description->ChangeValue(U(model.GetDescription()));
    const bool devices = model.IsDeviceListShown();
    ShowDeviceRows(devices);
    this->m_devices->Clear();
    for (const DeviceEntry& entry : model.GetDevices()) this->m_devices->Append(U(entry.name));
    // The index is checked against the list just filled, since selecting an entry that does not
    // exist is an error in wxWidgets.
    if (devices && model.GetDeviceSelection() >= 0 &&
        static_cast<size_t>(model.GetDeviceSelection()) < model.GetDevices().size())
      this->m_devices->SetSelection(model.GetDeviceSelection());
    this->m_portrait->SetValue(model.IsPortrait());
    this->m_landscape->SetValue(!model.IsPortrait());
    this->m_pro->SetValue(model.GetEdition() == 0);
    this->m_free->SetValue(model.GetEdition() == 1);
    this->m_sizeLabel->SetLabel(U(model.GetSizeLabel()));
    // This button is kept out of ShowDeviceRows because it needs a custom device as well as
    // visible device rows.
    this->m_selectResolutions->Show(devices && model.IsCustomDevice());
    ShowChosenDevice(model.GetDeviceLabel());
    if (wxWindow* ok = this->FindWindow(wxID_OK)) ok->Enable(model.IsAcceptEnabled());
    this->Layout();
    // Rows that came in widen or lengthen the dialog as far as they need.
    const wxSize best = this->GetBestSize(), now = this->GetSize();
    if (best.x > now.x || best.y > now.y) this->SetSize(std::max(best.x, now.x), std::max(best.y, now.y));
  }
  // The rows of a panel's devices, orientation and edition.
  void ShowDeviceRows(bool shown) {
    // The constructors of the derived dialogs call this too, before they fit the window, because
    // hidden controls take no room in the sizer.
    for (wxWindow* w : std::initializer_list<wxWindow*>{this->m_devicesLabel, this->m_devices, this->m_orientationLabel,
                                                        this->m_portrait, this->m_landscape, this->m_sizeLabel,
                                                        this->m_versionLabel, this->m_pro, this->m_free})
      w->Show(shown);
  }
  // Model and shell are borrowed; both must outlive the dialog, whose handlers use them.
  Model& m_model;
  CQuorvelShell& m_shell;
  // The letters typed into the panel-type list, and when the last came.
  wxString m_typed;
  // Zero makes the first key count as coming after a long pause.
  wxLongLong m_typedAt = 0;
};

// ---- New project ---------------------------------------------------------------------------------------

class CNewProjectDlg : public CPanelChoiceDialog<CNewProjectBase, CNewProjectModel> {
 public:
  // The controls get their values later, when wxWidgets calls TransferDataToWindow as the dialog
  // is first shown. Here only the visible rows are settled, because the fit depends on them.
  CNewProjectDlg(wxWindow* parent, CQuorvelShell& shell, CNewProjectModel& model)
      : CPanelChoiceDialog(parent, shell, model) {
    SetTitle(CNewProjectModel::kTitle);
    // Both labels stay hidden until ShowChosenDevice gets a name to show.
    m_deviceNameLabel->Hide();
    m_deviceLabel->Hide();
    // The handler does not skip the event, so the standard OK handling, which would close the
    // dialog by itself, does not run and Create decides.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Create(); }, wxID_OK);
    // Fitted to the rows shown at the start: no empty band below them.
    ShowDeviceRows(m_model.IsDeviceListShown());
    SetSizerAndFit(GetSizer());
    InitDialogBase("NewProject", m_fileName);
  }
  bool TransferDataToWindow() override {
    m_folder->ChangeValue(U(m_model.GetFolder()));
    ShowPanelChoice();
    return true;
  }

 protected:
  // An empty label changes nothing: before the first device the labels stay hidden, and after it
  // the last name stays.
  void ShowChosenDevice(const CString& label) override {
    if (label.IsEmpty()) return;
    m_deviceNameLabel->Show();
    m_deviceLabel->Show();
    m_deviceLabel->SetLabel(U(label));
  }

 private:
  // Folder and name go to the model together at the end. When it refuses them the dialog stays
  // open with both boxes as typed, since ShowPanelChoice does not write to them.
  void Create() {
    if (m_model.Accept(A(m_folder->GetValue()), A(m_fileName->GetValue())))
      EndModal(wxID_OK);
    else
      ShowPanelChoice();
  }
};

// ---- Save As -----------------------------------------------------------------------------------------

class CPrjSaveAsDlg : public CPanelChoiceDialog<CPrjSaveAsBase, CPrjSaveAsModel> {
 public:
  CPrjSaveAsDlg(wxWindow* parent, CQuorvelShell& shell, CPrjSaveAsModel& model)
      : CPanelChoiceDialog(parent, shell, model) {
    m_fileType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // The typed name must reach the model before the type does, because the box is filled again
      // from the model afterwards and would lose what was typed.
      m_model.SetFileName(A(m_fileName->GetValue()));
      m_model.SetFileType(m_fileType->GetSelection());
      m_fileName->ChangeValue(U(m_model.GetFileName()));
    });
    m_unlink->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.SetUnlink(m_unlink->GetValue()); });
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(CPrjSaveAsModel::kHelpTopic); }, wxID_HELP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    // Fitted to the rows shown at the start: no empty band below them.
    ShowDeviceRows(m_model.IsDeviceListShown());
    SetSizerAndFit(GetSizer());
    InitDialogBase("SaveProjectAs", m_fileName);
  }
  // Also run after a refused save, so it fills every box from the model and not only the panel
  // part.
  bool TransferDataToWindow() override {
    m_folder->ChangeValue(U(m_model.GetFolder()));
    m_fileName->ChangeValue(U(m_model.GetFileName()));
    m_unlink->SetValue(m_model.GetUnlink());
    m_unlink->Enable(m_model.IsUnlinkEnabled());
    ShowPanelChoice();
    return true;
  }

 private:
  // Accept takes no arguments and judges what the model holds, so both texts are stored first.
  // After a refusal the boxes show the model's folder and name again.
  void Save() {
    m_model.SetFolder(A(m_folder->GetValue()));
    m_model.SetFileName(A(m_fileName->GetValue()));
    if (m_model.Accept())
      EndModal(wxID_OK);
    else
      TransferDataToWindow();
  }
};

// ---- Page names ---------------------------------------------------------------------------------------

class CNewPageNameDlg : public CNewPageNameBase {
 public:
  // The prefix is copied because Ok needs it only when the user confirms; the model is kept by
  // reference and carries the result back to the caller.
  CNewPageNameDlg(wxWindow* parent, CQuorvelShell& shell, CNewPageNameModel& model, const CString& prefix)
      : CNewPageNameBase(parent), m_model(model), m_prefix(prefix) {
    SetTitle(U(model.GetTitle()));
    m_nameLabel->SetLabel(U(model.GetNameLabel()));
    m_inProject->ChangeValue(U(model.GetInProjectText()));
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (m_filling) return;
      m_model.SetName(A(m_name->GetValue()));
      FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
    });
    m_width->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SizeChanged(); });
    m_height->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SizeChanged(); });
    // The layout row appears only when the model offers layouts, and only then is there a first
    // entry to select. This comes before the fit, so a hidden row leaves no gap.
    const bool layouts = !model.GetLayouts().empty();
    m_layoutLabel->Show(layouts);
    m_layout->Show(layouts);
    for (const CString& layout : model.GetLayouts()) m_layout->Append(U(layout));
    if (layouts) m_layout->SetSelection(0);
    m_layout->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.SetLayout(m_layout->GetSelection()); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this, &shell](wxCommandEvent&) { shell.OpenHelpTopic(m_model.GetHelpTopic()); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("NewPageName", m_name);
  }
  // m_filling keeps the text handlers from writing to the model halfway through. SizeChanged sends
  // both sizes at once, so with the width filled and the height not yet, it would store an old
  // height.
  bool TransferDataToWindow() override {
    m_filling = true;
    m_name->ChangeValue(U(m_model.GetName()));
    m_name->SelectAll();
    m_width->ChangeValue(U(m_model.GetWidthText()));
    m_height->ChangeValue(U(m_model.GetHeightText()));
    m_width->Enable(m_model.AreSizeBoxesEnabled());
    m_height->Enable(m_model.AreSizeBoxesEnabled());
    m_filling = false;
    FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
    return true;
  }

 private:
  // The sizes go over as text, both together, so a half-typed or empty box is passed on as it
  // stands instead of being turned into a number here.
  void SizeChanged() {
    if (!m_filling) m_model.SetSizeTexts(A(m_width->GetValue()), A(m_height->GetValue()));
  }
  // Accept reports the box to correct: 1 is the width, 2 the height, anything else the name. The
  // boxes are filled from the model before the focus is set, so the user continues in the box
  // concerned with the model's values in view.
  void Ok() {
    int focus = 0;
    if (m_model.Accept(m_prefix, &focus)) {
      EndModal(wxID_OK);
      return;
    }
    TransferDataToWindow();
    (focus == 1 ? m_width : focus == 2 ? m_height : m_name)->SetFocus();
  }
  CNewPageNameModel& m_model;
  CString m_prefix;
  bool m_filling = false;
};

// Renames a page through its model, which may shorten the name while it is typed. The new name
// stays in the model for the caller to read after OK.
class CRenamePageDlg : public CRenamePageBase {
 public:
  CRenamePageDlg(wxWindow* parent, CRenamePageModel& model) : CRenamePageBase(parent), m_model(model) {
    SetTitle(U(model.GetTitle()));
    m_currentName->SetLabel(U(model.GetCurrentName()));
    m_newName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (m_filling) return;
      m_model.SetNewName(A(m_newName->GetValue()));
      // The box is written only when the model kept something else than was typed; rewriting it on
      // every key would move the insertion point away from where the user is editing.
      if (A(m_newName->GetValue()) != m_model.GetNewName()) {
        // The name cut to its length: typing goes on at its end.
        m_filling = true;
        m_newName->ChangeValue(U(m_model.GetNewName()));
        m_newName->SetInsertionPointEnd();
        m_filling = false;
      }
      FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
    });
    // A refused name leaves the dialog open with the model's name selected, so typing replaces it.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          if (m_model.Accept())
            EndModal(wxID_OK);
          else
            TransferDataToWindow();
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("RenamePage", m_newName);
  }
  bool TransferDataToWindow() override {
    m_filling = true;
    m_newName->ChangeValue(U(m_model.GetNewName()));
    m_newName->SelectAll();
    m_filling = false;
    FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
    return true;
  }

 private:
  CRenamePageModel& m_model;
  bool m_filling = false;
};

// ---- Small confirmations -------------------------------------------------------------------------------

class CMarkPageAsFirstDlg : public CMarkPageAsFirstBase {
 public:
  explicit CMarkPageAsFirstDlg(wxWindow* parent) : CMarkPageAsFirstBase(parent) {
    SetTitle(MarkPageAsFirstTexts::kTitle);
    m_text->SetLabel(MarkPageAsFirstTexts::kText);
    // Wrap breaks the text the label has at that moment, so it must follow SetLabel, and the fit
    // must follow Wrap to measure the broken lines.
    m_text->Wrap(380);
    FindWindow(wxID_OK)->SetLabel(MarkPageAsFirstTexts::kOk);
    FindWindow(wxID_CANCEL)->SetLabel(MarkPageAsFirstTexts::kCancel);
    SetSizerAndFit(GetSizer());
    InitDialogBase("MarkPageAsFirst", FindWindow(wxID_OK));
  }
};

// Asks what to do about references to a subpage: the pages are listed, a radio button sets the
// option in the model, and OK closes with the code the model's OnOK returns.
class CSubpageRefManagerDlg : public CSubpageRefManagerBase {
 public:
  CSubpageRefManagerDlg(wxWindow* parent, CSubpageRefManagerModel& model)
      : CSubpageRefManagerBase(parent), m_model(model) {
    SetTitle(U(model.GetCaption()));
    m_text->SetLabel(CSubpageRefManagerModel::kText);
    m_text->Wrap(640);
    // The order here ties each button to its option number 0, 1 or 2, which indexes kOptions and
    // is what SetOption receives. Reordering one without the other would make a button set another
    // option than its label says.
    wxRadioButton* options[3] = {m_open, m_delete, m_keep};
    for (int i = 0; i < 3; ++i) {
      options[i]->SetLabel(CSubpageRefManagerModel::kOptions[i]);
      options[i]->SetValue(i == model.GetOption());
      options[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { m_model.SetOption(i); });
    }
    for (const CString& name : model.TakePageNames()) m_pages->Append(U(name));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(m_model.OnOK()); }, wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("SubpageRefManager", FindWindow(wxID_OK));
  }

 private:
  CSubpageRefManagerModel& m_model;
};

class CPngWarningDlg : public CPngWarningBase {
 public:
  CPngWarningDlg(wxWindow* parent, const CString& path) : CPngWarningBase(parent) {
    SetTitle(PngWarningTexts::kTitle);
    m_warning->SetLabel(PngWarningTexts::kWarning);
    m_warning->Wrap(600);
    m_pathLabel->SetLabel(PngWarningTexts::kPath);
    m_path->SetLabel(path.IsEmpty() ? wxString(PngWarningTexts::kNoFile) : U(path));
    // The tooltip repeats the path, so it can be read in full where the label has too little room.
    m_path->SetToolTip(U(path));
    m_more->SetLabel(PngWarningTexts::kMore);
    m_more->Wrap(600);
    m_dontShow->SetLabel(PngWarningTexts::kDontShow);
    SetSizerAndFit(GetSizer());
    InitDialogBase("PngWarning", FindWindow(wxID_OK));
    CentreOnParent();
  }
  // Read after ShowModal has returned: the dialog object, and with it the check box, still exists
  // then.
  bool DontShow() const { return m_dontShow->GetValue(); }
};

class CConfirmFileReplaceDlg : public CConfirmFileReplaceBase {
 public:
  CConfirmFileReplaceDlg(wxWindow* parent, CConfirmFileReplaceModel& model)
      : CConfirmFileReplaceBase(parent), m_model(model) {
    SetTitle(CConfirmFileReplaceModel::kTitle);
    m_text->ChangeValue(U(model.GetText()));
    // The mark goes straight into the model, so the caller finds it there whichever button closed
    // the dialog.
    m_applyToAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.m_applyToAll = m_applyToAll->GetValue(); });
    // wxDialog closes by itself for OK and Cancel but not for Yes and No, so both need a handler.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_YES); }, wxID_YES);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_NO); }, wxID_NO);
    // Escape counts as No, so leaving the dialog that way does not confirm the replacement.
    SetEscapeId(wxID_NO);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ConfirmFileReplace", FindWindow(wxID_YES));
  }

 private:
  CConfirmFileReplaceModel& m_model;
};

// ---- Run As ----------------------------------------------------------------------------------------------

class CRunAsVelkorDlg : public CRunAsVelkorBase {
 public:
  // The chosen ID entry and the SSL box reach the settings at once; the address and port are taken
  // over only on OK.
  CRunAsVelkorDlg(wxWindow* parent, CQuorvelShell& shell, qv::compile::CRunAsVelkor& settings)
      : CRunAsVelkorBase(parent), m_settings(settings) {
    for (const CString& entry : qv::compile::CRunAsVelkor::IpIdEntries()) m_ipId->Append(U(entry));
    m_ipId->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_settings.OnIpIdSelected(m_ipId->GetSelection()); });
    m_enableSsl->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // The port is read back after the settings have handled the click, so the box shows the port
      // that goes with the new state.
      m_settings.OnSecureClicked(m_enableSsl->GetValue() ? 1 : 0);
      m_port->ChangeValue(wxString::Format("%d", m_settings.m_nPort));
    });
    m_port->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // Address and port are stored before OnOK so that it works with the values in the boxes.
          // The validator lets only digits be typed into the port, and an empty box gives 0.
          m_settings.m_strAddress = A(m_address->GetValue());
          m_settings.m_nPort = wxAtoi(m_port->GetValue());
          m_settings.OnOK();
          EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(6123); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("RunAs", m_address);
  }
  bool TransferDataToWindow() override {
    m_ipId->SetSelection(m_settings.InitialIpIdSelection());
    m_enableSsl->SetValue(m_settings.m_bSecure != 0);
    m_port->ChangeValue(wxString::Format("%d", m_settings.m_nPort));
    m_address->Clear();
    for (const CString& entry : m_settings.AddressEntries()) m_address->Append(U(entry));
    // A negative index means the current address is not among the entries; it is then put into the
    // box as text instead of being selected.
    const int selected = m_settings.InitialAddressSelection();
    if (selected >= 0)
      m_address->SetSelection(selected);
    else
      m_address->ChangeValue(U(m_settings.m_strAddress));
    return true;
  }

 private:
  qv::compile::CRunAsVelkor& m_settings;
};

// ---- Project defaults -----------------------------------------------------------------

class CPrjPrefsDlg : public CPrjPrefsBase {
 public:
  // No OK handler is bound: the standard one of wxDialog calls TransferDataFromWindow and then
  // closes. Cancel does not call it, so the caller's values stay as they were.
  CPrjPrefsDlg(wxWindow* parent, CQuorvelShell::ProjectDefaultsValues& values)
      : CPrjPrefsBase(parent), m_values(values) {
    SetSizerAndFit(GetSizer());
    InitDialogBase("ProjectDefaults", m_width);
  }
  bool TransferDataToWindow() override {
    m_width->SetValue(m_values.width);
    m_height->SetValue(m_values.height);
    m_gridX->SetValue(m_values.gridX);
    m_gridY->SetValue(m_values.gridY);
    m_gridShown->SetValue(m_values.gridShown != 0);
    m_snapToGrid->SetValue(m_values.snapToGrid != 0);
    return true;
  }
  bool TransferDataFromWindow() override {
    m_values.width = m_width->GetValue();
    m_values.height = m_height->GetValue();
    m_values.gridX = m_gridX->GetValue();
    m_values.gridY = m_gridY->GetValue();
    // The flags are kept as numbers, so the check boxes are written back as 1 or 0, matching the
    // test against 0 when they are filled.
    m_values.gridShown = m_gridShown->GetValue() ? 1 : 0;
    m_values.snapToGrid = m_snapToGrid->GetValue() ? 1 : 0;
    return true;
  }

 private:
  CQuorvelShell::ProjectDefaultsValues& m_values;
};

// ---- Compile progress ---------------------------------------------------------------------------------

class CCompileProgressDlg : public CCompileProgressBase {
 public:
  CCompileProgressDlg(wxWindow* parent, CCompileProgressModel& model) : CCompileProgressBase(parent), m_model(model) {
    SetTitle(CCompileProgressModel::kTitle);
    // Cancel only leaves a request with the model; the window stays up until its owner takes it
    // down.
    m_cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.RequestCancel(); });
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
      // Deferred with CallAfter so that the focus moves once the activation has been dealt with,
      // which may set a focus of its own.
      if (event.GetActive()) CallAfter([this] { FocusCancel(); });
      event.Skip();
    });
    SetSizerAndFit(GetSizer());
    InitDialogBase("CompileProgress", m_cancel);
    CentreOnParent();
    Refresh();
  }
  // The texts and bars are filled before the window appears, so it never shows empty. SetFocus
  // then brings the keyboard from the frame to this window, without which FocusCancel would leave
  // it where it was.
  void ShowWindow() {
    RefreshFromModel();
    wxDialog::Show(true);
    Raise();
    SetFocus();
    FocusCancel();
  }
  // The window keeps the keyboard focus (the frame behind it takes no
  // input meanwhile) on Cancel while Cancel works, also when Cancel comes
  // back after a part that could not be cancelled: a window without the
  // focus draws its buttons as if they could not be pressed.
  void FocusCancel() {
    // The focus is taken only from nowhere, from this window or from something inside it; another
    // window of the program that has it keeps it.
    if (!m_cancel->IsEnabled() || wxWindow::FindFocus() == m_cancel) return;
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || focus == this || IsDescendant(focus)) m_cancel->SetFocus();
  }
  void RefreshFromModel() {
    // A text is set only when it changes: a label set again and again is
    // laid out anew each time, and the screen shows it blank in between.
    bool changed = false;
    auto label = [&changed](wxWindow* window, const wxString& text) {
      if (window->GetLabel() == text) return;
      window->SetLabel(text);
      changed = true;
    };
    label(m_text, wxString::FromUTF8(m_model.GetText()));
    label(m_detail, wxString::FromUTF8(m_model.GetDetail()));
    // With |= the gauge is brought up to date even when a label has already changed; a
    // short-circuiting || would skip the call.
    changed |= qvuiwx::ShowGauge(*m_bar, m_model.GetRange(), m_model.GetPosition());
    changed |= qvuiwx::ShowGauge(*m_pageBar, 100, m_model.GetPageBar());
    label(m_cancel, m_model.GetCancelText());
    if (m_cancel->IsEnabled() != m_model.IsCancelEnabled()) {
      m_cancel->Enable(m_model.IsCancelEnabled());
      changed = true;
    }
    // Must follow the enabling above, because a Cancel button that is still disabled is passed
    // over.
    FocusCancel();
    // The compile goes on as soon as this returns, and the screen is to
    // show the values it has reached: what changed is drawn now (and only
    // then, the compile telling the same values many times over).
    if (changed) qvuiwx::DrawNow(*this);
  }

 private:
  CCompileProgressModel& m_model;
};

}  // namespace

// Hands the dialog's own result code back, so the caller compares it with wxID_OK.
int RunNewProjectDialog(wxWindow* parent, CNewProjectModel& model, CQuorvelShell& shell) {
  LoadDialogResources();
  CNewProjectDlg dialog(parent, shell, model);
  return dialog.ShowModal();
}

// OK alone is not enough: the model must also say that it accepted the save.
bool RunSaveAsDialog(wxWindow* parent, CQuorvelShell& shell, CPrjSaveAsModel& model) {
  LoadDialogResources();
  CPrjSaveAsDlg dialog(parent, shell, model);
  return dialog.ShowModal() == wxID_OK && model.IsAccepted();
}

bool RunNewPageNameDialog(wxWindow* parent, CQuorvelShell& shell, CNewPageNameModel& model, const CString& prefix) {
  LoadDialogResources();
  CNewPageNameDlg dialog(parent, shell, model, prefix);
  return dialog.ShowModal() == wxID_OK;
}

bool RunRenameDialog(wxWindow* parent, CRenamePageModel& model) {
  LoadDialogResources();
  CRenamePageDlg dialog(parent, model);
  return dialog.ShowModal() == wxID_OK;
}

int RunMarkPageAsFirstDialog(wxWindow* parent) {
  LoadDialogResources();
  CMarkPageAsFirstDlg dialog(parent);
  return dialog.ShowModal();
}

int RunSubpageRefManagerDialog(wxWindow* parent, CSubpageRefManagerModel& model) {
  LoadDialogResources();
  CSubpageRefManagerDlg dialog(parent, model);
  const int result = dialog.ShowModal();
  // wxID_CANCEL and IDCANCEL are different numbers, and the caller expects the latter. Any other
  // result is the code OnOK gave and passes unchanged.
  return result == wxID_CANCEL ? IDCANCEL : result;
}

// The answer is the check box alone; how the dialog was closed makes no difference.
bool RunPngWarningDialog(wxWindow* parent, const CString& path) {
  LoadDialogResources();
  CPngWarningDlg dialog(parent, path);
  dialog.ShowModal();
  return dialog.DontShow();
}

int RunConfirmFileReplaceDialog(wxWindow* parent, CConfirmFileReplaceModel& model) {
  LoadDialogResources();
  CConfirmFileReplaceDlg dialog(parent, model);
  // Yes becomes IDOK and anything else, Escape included, becomes 0.
  return dialog.ShowModal() == wxID_YES ? IDOK : 0;
}

bool RunRunAsDialog(wxWindow* parent, CQuorvelShell& shell, qv::compile::CRunAsVelkor& settings) {
  LoadDialogResources();
  CRunAsVelkorDlg dialog(parent, shell, settings);
  return dialog.ShowModal() == wxID_OK;
}

bool RunProjectDefaultsDialog(wxWindow* parent, CQuorvelShell::ProjectDefaultsValues& values) {
  LoadDialogResources();
  CPrjPrefsDlg dialog(parent, values);
  return dialog.ShowModal() == wxID_OK;
}

// The dialog is a plain pointer because wxWidgets windows are ended with Destroy, not delete.
// Parent and model are borrowed and must outlive the window, since its destructor uses both.
struct CCompileProgressWindow::Impl {
  CCompileProgressDlg* dialog = nullptr;
  wxWindow* parent = nullptr;
  CCompileProgressModel* model = nullptr;
};

CCompileProgressWindow::CCompileProgressWindow(wxWindow* parent, CCompileProgressModel& model,
                                               std::function<void()> onRefresh)
    : m_impl(std::make_unique<Impl>()) {
  LoadDialogResources();
  m_impl->parent = parent;
  m_impl->model = &model;
  m_impl->dialog = new CCompileProgressDlg(parent, model);
  CCompileProgressDlg* dialog = m_impl->dialog;
  // The callback holds the bare dialog pointer, which stays valid because the destructor removes
  // the callback before it destroys the dialog. onRefresh may be empty.
  model.SetRefresh([dialog, onRefresh] {
    dialog->RefreshFromModel();
    if (onRefresh) onRefresh();
  });
  // While the compile runs the frame takes no input; the progress window's
  // Cancel and the frame's painting are handled here.
  model.SetEventPump([] {
    // The compile occupies this thread, so a click on Cancel is handled only when the model pumps
    // events here. The argument true makes a nested call return quietly instead of being reported
    // as an error.
    if (wxTheApp) wxTheApp->Yield(true);
  });
  if (parent) parent->Disable();
  dialog->ShowWindow();
  // The dialog is a child of the window just disabled, so it is enabled explicitly to keep Cancel
  // working.
  dialog->Enable();
}

// The order matters: the callbacks go first, so the model can no longer reach the dialog, and the
// parent is enabled before the dialog goes, so that the activation can return to it.
CCompileProgressWindow::~CCompileProgressWindow() {
  m_impl->model->SetRefresh({});
  m_impl->model->SetEventPump({});
  if (m_impl->parent) m_impl->parent->Enable();
  m_impl->dialog->Destroy();
}

wxDialog* CCompileProgressWindow::GetWindow() const { return m_impl->dialog; }

std::vector<wxDialog*> MakeProjectDialogs(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // The models live as long as the dialogs made here: the process. The two
  // that choose a project for the shell's program are made for each call
  // and kept by their dialog (a later call may come from another shell).
  const auto keeping = [](wxDialog* dialog, std::shared_ptr<CPanelChoiceModel> model) {
    // The handler does nothing but hold the model: its captured pointer lives as long as the
    // dialog's event bindings, so the model outlasts the handlers that refer to it.
    dialog->Bind(wxEVT_DESTROY, [kept = std::move(model)](wxWindowDestroyEvent& event) { event.Skip(); });
    return dialog;
  };
  auto newProject = std::make_shared<CNewProjectModel>(shell.App());
  auto saveAs = std::make_shared<CPrjSaveAsModel>(shell.App());
  // The static models are built in the first call only, and the dialogs of later calls refer to
  // the same ones.
  static CNewPageNameModel pageName(nullptr, FALSE, "Page1", FALSE, FALSE);
  static CRenamePageModel rename(nullptr, "Page1", CRenamePageModel::kPage);
  static CConfirmFileReplaceModel replace("logo.png", "image");
  static CSubpageRefManagerModel references;
  references.SetSubpageName("Room Controls");
  references.AddPageName("Rooms");
  references.AddPageName("Lights");
  static qv::compile::CRunAsVelkor runAs;
  static CQuorvelShell::ProjectDefaultsValues defaults{800, 600, 8, 8, 1, 1};
  static CCompileProgressModel progress(10);
  // The pointer is copied into keeping, not moved, so the dialog gets a valid model reference
  // whatever order the arguments are evaluated in.
  return {keeping(new CNewProjectDlg(parent, shell, *newProject), newProject),
          keeping(new CPrjSaveAsDlg(parent, shell, *saveAs), saveAs),
          new CNewPageNameDlg(parent, shell, pageName, CString()),
          new CRenamePageDlg(parent, rename),
          new CMarkPageAsFirstDlg(parent),
          new CConfirmFileReplaceDlg(parent, replace),
          new CRunAsVelkorDlg(parent, shell, runAs),
          new CPrjPrefsDlg(parent, defaults),
          new CCompileProgressDlg(parent, progress),
          new CSubpageRefManagerDlg(parent, references),
          new CPngWarningDlg(parent, "/home/designer/pictures/sunset.png")};
}

}  // namespace qv::windows
