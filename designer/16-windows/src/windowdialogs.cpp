/*
 * Holds smaller dialogs of the program, its splash and its wait window, as classes over layouts
 * generated from XML resources. A Run function loads the resources, builds its dialog on the
 * stack, shows it modally and returns the result. Dialogs with a model fill their controls from it
 * in TransferDataToWindow and write back through event handlers, TransferDataFromWindow or both.
 * The splash and the wait window are shown without a modal loop and belong to small wrapper
 * objects whose destructors destroy them. EveryDialogGroup lists makers for these and many other
 * dialogs, so that a group can be built by its name.
 */
#include "qvwindows/windowdialogs.h"
#include "qvwindows/appdialogwindows.h"
#include "qvwindows/remotepropswindow.h"
#include "qvwindows/dyngraphicwindow.h"
#include "qvwinmodels/dyngraphicdlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/treectrl.h>
#include <wx/dcclient.h>
#include <wx/dirdlg.h>
#include <wx/filesys.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "qvapp/appmsgbox.h"
#include "qvwindows/additionaloutputwindow.h"
#include "qvwindows/clickassigndialogs.h"
#include "qvwindows/clickassignstyledialogs.h"
#include "qvwindows/assigngraphicdialog.h"
#include "qvwindows/groupeditordialog.h"
#include "qvwindows/imagelistdialog.h"
#include "qvwindows/docprogresswindow.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwindows/htmleditor.h"
#include "qvwindows/joinmanagerwindow.h"
#include "qvwindows/feedbackwarning.h"
#include "qvwindows/loadprojectwindow.h"
#include "qvwindows/joineditwindow.h"
#include "qvwindows/joinmapwindow.h"
#include "qvwindows/pagefilesaveaswindow.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/gridedit.h"
#include "qvwindows/pickers.h"
#include "qvwindows/resourcedialogs.h"
#include "qvwindows/searchtreedialog.h"
#include "qvwindows/soundmanagerwindow.h"
#include "qvwindows/thumblistwindow.h"
#include "qvwindows/templatedialogs.h"
#include "qvwindows/pagesheetwindow.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvgdi/gdi.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/versioninfo.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/multipropdlg.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvsettings/settings_folder.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"
#include "qvuiwx/wxhost.h"
#include "qvwindows/webview.h"
#include "qvwinmodels/pagegridsize.h"
#include "qvwinmodels/objdefaults.h"
#include "qvwinmodels/prefsmodel.h"
#include "qvwinmodels/subpagenav.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/surface.h"
#include "qvwindows/listsheetwindow.h"
#include "qvwindows/navigationwindows.h"
#include "qvwindows/themelibrarywindows.h"
#include "qvwindows/undodialogs.h"
#include "qvwinmodels/systemlocale.h"
#include "qvwinmodels/widgets.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"
#include "graphicpagewindow.h"
#include "qvcore/logfont.h"

// Declared outside the namespace, so that the call in LoadDialogResources refers to the global
// function.
void InitXmlResource();

#include "wxtext.h"

namespace qv::windows {

namespace {

// ---- System locale -------------------------------------------------------------------------------

class CSystemLocaleDlg : public CSystemLocaleBase {
 public:
  // The model starts from the id of the current system locale, and a choice in the list changes
  // only the model. The change itself is made by ChangeLocale of the preferences dialog, after
  // this dialog has ended with OK.
  CSystemLocaleDlg(wxWindow* parent, CQuorvelShell& shell)
      : CSystemLocaleBase(parent),
        m_model(std::make_unique<CSystemLocaleModel>(
            CSystemLocaleModel::LocaleIdOfName(shell.SystemLocale().GetSystemLocaleName()))) {
    SetTitle(CSystemLocaleModel::kCaption);
    m_prompt->SetLabel(CSystemLocaleModel::kPrompt);
    // Wrapped before the sizer is fitted, so that the dialog's height allows for the extra lines.
    m_prompt->Wrap(460);
    // Only row numbers pass between the list and the model, so the order in which the languages
    // are appended matters.
    for (const auto& language : qv::shell::SystemLocaleLanguages()) m_language->Append(language.language);
    m_language->Bind(wxEVT_CHOICE,
                     [this](wxCommandEvent&) { m_model->OnSelChangeLanguage(m_language->GetSelection()); });
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(CSystemLocaleModel::kHelpTopic); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("SystemLocale", m_language);
    CentreOnParent();
  }
  bool TransferDataToWindow() override {
    // SetSelection sends no choice event, so the model is not told of its own value again.
    m_language->SetSelection(m_model->GetSelectedRow());
    return true;
  }
  const CSystemLocaleModel& Model() const { return *m_model; }

 private:
  std::unique_ptr<CSystemLocaleModel> m_model;
};

// ---- Preferences -------------------------------------------------------------------------------

class CAppPrefsDlg : public CAppPrefsBase {
 public:
  // The auto-save box, the folders box and the period write to the model as they change; the other
  // settings are read in TransferDataFromWindow. RunPreferencesDialog calls the model's Apply only
  // after OK.
  CAppPrefsDlg(wxWindow* parent, CQuorvelShell& shell)
      : CAppPrefsBase(parent), m_shell(shell), m_model(std::make_unique<CAppPrefsModel>(shell)) {
    // The same limits as the clamps in SyncSpin and StepPeriod; the three have to change together.
    m_periodSpin->SetRange(1, 99);
    m_changeLocale->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChangeLocale(); });
    m_quickEditGlobal->Hide();
    m_removePagesDuringSaveAs->Hide();
    m_includeCompiled->Disable();
    // No start-up dialog of templates exists for this box to hide, and
    // nothing keeps its state: it is offered greyed rather than as a
    // choice that is silently lost.
    m_hideTemplateStartup->SetValue(false);
    m_hideTemplateStartup->Disable();
    m_period->SetMaxLength(CAppPrefsModel::kPeriodMaxChars);
    m_autoSave->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // Stored before EnablePeriod, which asks the model and not the check box.
      m_model->autoSave = m_autoSave->GetValue() ? 1 : 0;
      EnablePeriod();
    });
    m_alwaysShowFolders->Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model->SetAlwaysShowFolders(m_alwaysShowFolders->GetValue()); });
    m_period->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnPeriodChanged(); });
    // The arrows do not use the spin control's own value. They step the model's period and write
    // the text field, so that a stepped number takes the same path as a typed one.
    m_periodSpin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { StepPeriod(1); });
    m_periodSpin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { StepPeriod(-1); });
    m_browseGraphics->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(m_graphicsFolder); });
    m_browseProjects->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(m_projectsFolder); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_shell.OpenHelpTopic(2003); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("AppPrefs", m_revertToSelect);
  }
  CAppPrefsModel& Model() { return *m_model; }

  bool TransferDataToWindow() override {
    // While this is false OnPeriodChanged ignores text events, so a dialog that is only partly
    // filled cannot write a period into the model.
    m_initialised = false;
    const CAppPrefsModel& m = *m_model;
    m_restoreMainWindow->SetValue(m.restoreMainWindow);
    m_revertToSelect->SetValue(m.revertToSelect);
    m_suppressRemoval->SetValue(m.suppressRemoval);
    m_dragByFrame->SetValue(m.dragByFrame);
    m_pngWarning->SetValue(m.pngWarning);
    // ChangeValue sends no text event, unlike SetValue; the same holds for the period below.
    m_graphicsFolder->ChangeValue(U(m.graphicsFolder));
    m_projectsFolder->ChangeValue(U(m.projectsFolder));
    m_period->ChangeValue(U(m.GetPeriodText()));
    SyncSpin();
    m_autoSave->SetValue(m.autoSave);
    m_alwaysShowFolders->SetValue(m.alwaysShowFolders);
    m_hardButtonWarning->SetValue(m.hardButtonWarning);
    m_unlinkExtenders->SetValue(m.unlinkExtenders);
    m_generateCed->SetValue(m.generateCed);
    m_closeAfterSaveAs->SetValue(m.closeAfterSaveAs);
    m_archiveOnSave->SetValue(m.archiveOnSave);
    m_includeCompiled->SetValue(m.includeCompiled);
    m_generateHash->SetValue(m.generateHash);
    m_warnOffPage->SetValue(m.warnOffPage);
    m_objectToolTips->SetValue(m.objectToolTips);
    m_retainJoinNumbers->SetValue(m.retainJoinNumbers);
    m_showUploadDialog->SetValue(m.showUploadDialog);
    m_suppressDontCompile->SetValue(m.suppressDontCompile);
    m_quickEditEnable->SetValue(m.quickEditEnable);
    m_quickEditGlobal->SetValue(m.quickEditGlobal);
    EnablePeriod();
    m_initialised = true;
    return true;
  }

  // The period is not read here, because OnPeriodChanged has already given the model each accepted
  // text. The hidden quickEditGlobal box is not read either, so the model keeps the value it had.
  bool TransferDataFromWindow() override {
    CAppPrefsModel& m = *m_model;
    m.restoreMainWindow = m_restoreMainWindow->GetValue();
    m.revertToSelect = m_revertToSelect->GetValue();
    m.suppressRemoval = m_suppressRemoval->GetValue();
    m.dragByFrame = m_dragByFrame->GetValue();
    m.pngWarning = m_pngWarning->GetValue();
    m.graphicsFolder = A(m_graphicsFolder->GetValue());
    m.projectsFolder = A(m_projectsFolder->GetValue());
    m.autoSave = m_autoSave->GetValue();
    m.alwaysShowFolders = m_alwaysShowFolders->GetValue();
    m.hardButtonWarning = m_hardButtonWarning->GetValue();
    m.unlinkExtenders = m_unlinkExtenders->GetValue();
    m.generateCed = m_generateCed->GetValue();
    m.closeAfterSaveAs = m_closeAfterSaveAs->GetValue();
    m.archiveOnSave = m_archiveOnSave->GetValue();
    m.includeCompiled = m_includeCompiled->GetValue();
    m.generateHash = m_generateHash->GetValue();
    m.warnOffPage = m_warnOffPage->GetValue();
    m.objectToolTips = m_objectToolTips->GetValue();
    m.retainJoinNumbers = m_retainJoinNumbers->GetValue();
    m.showUploadDialog = m_showUploadDialog->GetValue();
    m.suppressDontCompile = m_suppressDontCompile->GetValue();
    m.quickEditEnable = m_quickEditEnable->GetValue();
    return true;
  }

 private:
  // The text field and its arrows are enabled together, so that the arrows cannot change a greyed
  // period.
  void EnablePeriod() {
    m_period->Enable(m_model->IsPeriodEnabled());
    m_periodSpin->Enable(m_model->IsPeriodEnabled());
  }
  // The spin control stands at the period: the toolkit greys its "-" at
  // the low end of the range and its "+" at the high end.
  void SyncSpin() { m_periodSpin->SetValue(std::clamp(std::atoi(m_model->GetPeriodText()), 1, 99)); }
  // Offers the typed text to the model. A returned string means that the text was refused and is
  // what the field must show again; no string means that it was accepted, and the spin control
  // then follows.
  void OnPeriodChanged() {
    if (!m_initialised) return;
    if (std::optional<CString> previous = m_model->SetPeriodText(A(m_period->GetValue()))) {
      const wxString back = U(*previous);
      // Deferred until the text event is over, because the message box runs an event loop of its
      // own and the field is rewritten afterwards. The old text is captured by value, since the
      // local is gone by then. ChangeValue sends no event, so putting the text back does not lead
      // here again.
      CallAfter([this, back] {
        AppMessageBox(CAppPrefsModel::kPeriodMessage, MB_OK);
        m_period->ChangeValue(back);
        m_period->SetFocus();
      });
      return;
    }
    SyncSpin();
  }
  void StepPeriod(int delta) {
    // Stepping stops at the ends: 99 plus 1 stays 99, and 1 minus 1 stays 1. Text that atoi cannot
    // read counts as 0, so a step in either direction then gives 1.
    const int value = std::clamp(std::atoi(m_model->GetPeriodText()) + delta, 1, 99);
    // SetValue is needed here for the text event it sends: through OnPeriodChanged that event
    // carries the new number into the model.
    m_period->SetValue(wxString::Format("%d", value));
  }
  // "Change system locale...": the language dialog, then the change when
  // another language was chosen.
  void ChangeLocale() {
    CSystemLocaleDlg dialog(this, m_shell);
    if (dialog.ShowModal() != wxID_OK) return;
    // The locale is changed at once and does not wait for the preferences to be confirmed, so
    // cancelling them later does not take it back. An empty message means that there is nothing to
    // tell the user.
    const CString message = ChangeSystemLocale(dialog.Model(), m_shell.GetProgramFolder(), m_shell.SystemLocale());
    if (!message.IsEmpty()) AppMessageBox(message, MB_OK | MB_ICONINFORMATION);
  }
  void Browse(wxTextCtrl* folder) {
    wxDirDialog dialog(this, "Select New Folder", folder->GetValue());
    // Changes only the text field; the model takes the folder in TransferDataFromWindow.
    if (dialog.ShowModal() == wxID_OK) folder->ChangeValue(dialog.GetPath());
  }

  CQuorvelShell& m_shell;
  std::unique_ptr<CAppPrefsModel> m_model;
  bool m_initialised = false;
};

// ---- Object defaults ----------------------------------------------------------------------------

class CObjectDefaultsDlg : public CObjectDefaultsBase {
 public:
  CObjectDefaultsDlg(wxWindow* parent, CQuorvelShell& shell)
      : CObjectDefaultsBase(parent),
        // The template objects lie on no page: they show the shell's
        // dialogs, which the model lends them.
        m_model(std::make_unique<CObjectDefaultsModel>(shell.GetFileVersionNumber(), shell.GetAppSettings(),
                                                       &shell.GetProjectContext().objectDialogs)) {
    // The kinds depend on the panel, so the model learns of the new panel before the second list
    // is filled again from it.
    m_touchPanels->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      m_model->SelectPanel(m_touchPanels->GetSelection());
      FillKinds();
    });
    m_availableObjects->Bind(wxEVT_LISTBOX,
                             [this](wxCommandEvent&) { m_model->SelectKind(m_availableObjects->GetSelection()); });
    m_availableObjects->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { SetDefaults(); });
    m_setDefaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetDefaults(); });
    // Close, Escape and the close box all restore the panel type of the
    // opening.
    SetEscapeId(wxID_CLOSE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(); }, wxID_CLOSE);
    // The event is not skipped, so the default close handling does not run after Finish.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(); });
    SetSizerAndFit(GetSizer());
    InitDialogBase("ObjectDefaults", m_touchPanels);
    // These messages appear while the dialog is being built, one box for each error; the dialog
    // can still be opened afterwards.
    for (const CString& error : m_model->GetErrors()) AppMessageBox(error, MB_OK | MB_ICONERROR);
  }
  bool TransferDataToWindow() override {
    m_touchPanels->Clear();
    for (const CString& panel : m_model->GetPanelTypes()) m_touchPanels->Append(U(panel));
    // A negative index stands for no selection, and the list is then left without one. FillKinds
    // treats the kinds in the same way.
    if (m_model->GetSelectedPanel() >= 0) m_touchPanels->SetSelection(m_model->GetSelectedPanel());
    FillKinds();
    return true;
  }

 private:
  void FillKinds() {
    m_availableObjects->Clear();
    for (const CString& name : m_model->GetKindNames()) m_availableObjects->Append(U(name));
    if (m_model->GetSelectedKind() >= 0) m_availableObjects->SetSelection(m_model->GetSelectedKind());
  }
  void SetDefaults() {
    // The model supplies the dialog's description and the object to edit, and this callback
    // returns whether the user confirmed. The window class thus handles the dialog, while the
    // model decides what becomes of the edited object.
    m_model->SetDefaults([](const DefaultsDialogSpec& spec, CDrawObj& object) {
      const bool confirmed = EditDefaultsInKindDialog(spec, object);
      // The defaults file has no section for the two list kinds: what their
      // sheet held is not kept, and the designer is told so.
      if (confirmed && spec.dialogClass == "CScrollListPropSheet") {
        CString text;
        text.Format("%s: the object defaults file keeps nothing for lists; new lists take the program's own settings.",
                    spec.title.GetString());
        AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
      }
      return confirmed;
    });
  }
  // The model is closed first, whichever way the window goes. EndModal is valid only for a dialog
  // that runs modally, so one that was merely shown is hidden instead.
  void Finish() {
    m_model->Close();
    if (IsModal())
      EndModal(wxID_CLOSE);
    else
      Hide();
  }
  std::unique_ptr<CObjectDefaultsModel> m_model;
};

// ---- About box and splash --------------------------------------------------------------------------

class CAboutDlg : public CAboutBase {
 public:
  // One class serves two windows. Mode 1 is the splash, which has the status line and the gauge
  // but no OK button; any other mode is the about box, which has the button and neither of the
  // two. The splash shows the product version, the about box the file version.
  CAboutDlg(wxWindow* parent, CQuorvelShell& shell, int mode) : CAboutBase(parent), m_mode(mode) {
    CVersionInfo version;
    CString text = "Version ";
    text += mode == 1 ? version.GetProductVersion() : version.GetFileVersion();
    m_version->SetLabel(U(text));
    const CString build = shell.GetBuildVersion();
    m_build->ChangeValue(build.IsEmpty() ? wxString() : U("Build:" + build));
    const CString controls = CQuorvelShell::ReadMachineRegistryString(
        "SOFTWARE\\Norvane Electronics Inc.\\Norvane Pelix UI Controls", "Version");
    // Without a registry entry the label keeps the text it has from the resource.
    if (!controls.IsEmpty()) m_controls->SetLabel(U(ControlsVersionLine(controls)).Trim());
    if (mode == 1) {
      // Hidden before the sizer is fitted, because a sizer reserves no room for hidden windows.
      // The about box hides its two controls here for the same reason.
      FindWindow(wxID_OK)->Hide();
    } else {
      m_status->Hide();
      m_progress->Hide();
    }
    m_picture->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPicture(); });
    auto click = [this](wxMouseEvent& event) {
      // A click removes the splash; the about box stays.
      if (m_mode == 1) Hide();
      event.Skip();
    };
    Bind(wxEVT_LEFT_DOWN, click);
    // Mouse events do not travel up from a child window to its parent, so the picture needs the
    // handler as well.
    m_picture->Bind(wxEVT_LEFT_DOWN, click);
    SetTitle("Quorvel");
    SetSizerAndFit(GetSizer());
    InitDialogBase(mode == 1 ? "Splash" : "About", FindWindow(wxID_OK));
    CentreOnParent();
  }
  wxStaticText* Status() { return m_status; }
  wxGauge* Progress() { return m_progress; }
  // How far one call of CSplash::StepProgress moves the gauge; CSplash::InitProgress sets it.
  int m_step = 1;

 private:
  void PaintPicture() {
    const wxSize size = m_picture->GetClientSize();
    // The picture and the notice lines are drawn by the raster layer.
    const wxImage image = DrawToImage(size.x, size.y, [&](HDC dc) {
      for (int y = 0; y < size.y; ++y) {
        // The blue part grows from 40 at the top to almost 160 at the bottom. With a height of
        // 300, row 0 gives 40, row 150 gives 100 and row 299 gives 159; green is half of that and
        // red stays at 10.
        const int shade = 40 + 120 * y / std::max(1, size.y);
        HBRUSH band = CreateSolidBrush(RGB(10, shade / 2, shade));
        const RECT row{0, y, size.x, y + 1};
        FillRect(dc, &row, band);
        DeleteObject(band);
      }
      // Draws one centred line. With a shadow the text is drawn twice, first in white at its place
      // and then in blue one pixel up and to the left, so that the white shows as an edge.
      auto line = [&](const char* text, int top, int height, bool shadow) {
        LOGFONTA lf{};
        lf.lfHeight = height;
        // Of the lines drawn below, only the name with its height of 48 is bold.
        lf.lfWeight = height > 20 ? 700 : 400;
        qv::SetFaceName(lf, qv::kDefaultFaceName);
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        RECT r{0, top, size.x, top + height + 6};
        if (shadow) {
          SetTextColor(dc, RGB(255, 255, 255));
          DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
          r.left -= 1;
          r.right -= 1;
          r.top -= 1;
          r.bottom -= 1;
        }
        SetTextColor(dc, shadow ? RGB(0, 0, 255) : RGB(255, 255, 255));
        DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The previous font is selected again before the new one is deleted, since a GDI object
        // must not be deleted while a device context still uses it.
        SelectObject(dc, old);
        DeleteObject(font);
      };
      line("Quorvel", size.y / 4, 48, false);
      line("Touch-panel design", size.y / 4 + 60, 18, false);
      line("Copyright (c) Norvane Electronics Inc. All rights reserved.", size.y - 70, 16, true);
      line("Trademarks and licences: see the help file.", size.y - 50, 16, true);
      line("Imaging: libpng, libjpeg, giflib.", size.y - 30, 16, true);
    });
    // wxWidgets requires a paint handler to create a wxPaintDC for the window. The finished image
    // is copied in one step, so the bands and the text are not seen being drawn.
    wxPaintDC paint(m_picture);
    paint.DrawBitmap(wxBitmap(image), 0, 0);
  }
  int m_mode;
};

// ---- Small dialogs ------------------------------------------------------------------------------------

class CHourGlassDlg : public CHourGlassBase {
 public:
  // With animation, a timer pulses the gauge every 120 milliseconds. Timer events need a running
  // event loop, so the bar stands still while a long task keeps the loop from turning. Without
  // animation the gauge is hidden and no timer runs.
  CHourGlassDlg(wxWindow* parent, bool animate) : CHourGlassBase(parent) {
    if (animate) {
      m_timer.SetOwner(this);
      Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_animation->Pulse(); });
      m_timer.Start(120);
    } else {
      m_animation->Hide();
    }
    SetSizerAndFit(GetSizer());
    InitDialogBase("Wait");
    CentreOnParent();
  }
  // Stops the timer before the window that receives its events is taken apart.
  ~CHourGlassDlg() override { m_timer.Stop(); }
  void SetText(const wxString& text) { m_text->SetLabel(text); }

 private:
  wxTimer m_timer;
};

class CFirmwareVersionDlg : public CFirmwareVersionBase {
 public:
  CFirmwareVersionDlg(wxWindow* parent, CString message, const CString& section, const CString& iniPath)
      : CFirmwareVersionBase(parent) {
    char panel[80] = {};
    pnlGetCurrentPanelType(panel, sizeof panel);
    // The caller's text has priority. Only an empty one is replaced, by a text made from the
    // current panel's code, compiler type and name.
    if (message.IsEmpty()) message = FirmwareWarningText(pnlGetPanelCode(), pnlGetCompilerType(), panel);
    m_message->SetLabel(U(message));
    m_message->Wrap(360);
    // Worked out once and captured by value with the file path, so that the handler writes to the
    // section of the panel this warning was about, even if the current panel changes while the
    // dialog is open.
    const CString target = FirmwareWarningSection(section, pnlGetPanelCode(), pnlGetCompilerType());
    // Written at each click and not when the dialog closes: ticking the box stores 1, and clearing
    // it again stores 0.
    m_dontShow->Bind(wxEVT_CHECKBOX, [this, target, iniPath](wxCommandEvent&) {
      WriteProfileText(iniPath, target, "HideDialog", m_dontShow->GetValue() ? "1" : "0");
    });
    SetSizerAndFit(GetSizer());
    InitDialogBase("FirmwareWarning", FindWindow(wxID_OK));
  }
};

class CDisplayListTooLargeDlg : public CDisplayListTooLargeBase {
 public:
  CDisplayListTooLargeDlg(wxWindow* parent, const CString& panelType, long memory, long size, const CString& file,
                          bool infoOnly)
      : CDisplayListTooLargeBase(parent) {
    m_panelType->SetLabel(U(panelType));
    m_panelMemory->SetLabel(wxString::Format("%ld", memory));
    m_displayListSize->SetLabel(wxString::Format("%ld", size));
    m_uploadFileName->SetLabel(U(ShortDisplayPath(file)));
    for (wxStaticText* hint : {m_hint1, m_hint2, m_hint3, m_hint4}) hint->Wrap(420);
    // There is nothing to decide in this case, so the abort button is relabelled as the only way
    // out and the other one is greyed. The relabelled button still ends the dialog with 0, not
    // with wxID_OK.
    if (infoOnly) {
      m_abort->SetLabel("OK");
      m_proceed->Disable();
    }
    m_abort->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(0); });
    m_proceed->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    // Makes Escape act as a click on the abort button, so that it also ends with 0.
    SetEscapeId(m_abort->GetId());
    SetSizerAndFit(GetSizer());
    InitDialogBase("DisplayListTooLarge", m_abort);
  }
};

// Shows two texts only; the class reads nothing back from the fields.
class CDatabasePrefDlg : public CDatabasePrefBase {
 public:
  CDatabasePrefDlg(wxWindow* parent, const CString& location, const CString& version) : CDatabasePrefBase(parent) {
    m_location->ChangeValue(U(location));
    m_version->ChangeValue(U(version));
    SetSizerAndFit(GetSizer());
    InitDialogBase("DeviceDatabase", FindWindow(wxID_OK));
  }
};

class CXmlViewerDlg : public CXmlViewerBase {
 public:
  CXmlViewerDlg(wxWindow* parent, const CString& xml) : CXmlViewerBase(parent) {
    // The declaration names no encoding, for which XML assumes UTF-8, so the text is converted
    // before it is joined on. The browser's file and the plain text field both use this one
    // string.
    const std::string text = "<?xml version=\"1.0\"?>\n" + AnsiToUtf8(xml.view());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxWindow* view = nullptr;
    const char* textOnly = std::getenv("QV_XML_VIEWER_TEXT");
    // A value in QV_XML_VIEWER_TEXT forces the plain text field; a variable that is set but empty
    // counts as unset. view stays null if the file cannot be opened or no browser window is made,
    // and the text field then takes over.
    if (!(textOnly && *textOnly) && WebViewAvailable()) {
      // The browser shows the document as the XML it is: it is loaded
      // from a file of its own in the per-user cache.
      m_file = NativePath(qv::GetCacheFolder() + "/xmlviewer.xml");
      if (std::FILE* f = std::fopen(m_file.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        // Closed before the browser is given the address, so that the buffered text has been
        // written out when the page is read.
        std::fclose(f);
        view = NewWebView(m_browserPlace, "file://" + m_file);
      }
    }
    if (!view) {
      auto* plain = new wxTextCtrl(m_browserPlace, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP);
      plain->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
      view = plain;
    }
    sizer->Add(view, 1, wxEXPAND);
    m_browserPlace->SetSizer(sizer);
    m_view = view;
    InitDialogBase("XmlViewer");
  }
  ~CXmlViewerDlg() override {
    // The path is empty when the browser was not tried. Otherwise the file is removed with the
    // dialog, even if the text field was shown in the end.
    if (!m_file.empty()) std::remove(m_file.c_str());
  }
  wxWindow* View() const { return m_view; }

 private:
  std::string m_file;
  wxWindow* m_view = nullptr;
};

// ---- Subpage reference navigation ---------------------------------------------------------------

class CSubpageRefNavigationDlg : public CSubpageRefNavigationBase {
 public:
  // The generated base class has a separate member for each list and label. Being constructed
  // first, it has already set those pointers, and the arrays copy them in target order so that
  // loops can reach them by index. Each array needs as many entries as kTargetCount, in the same
  // order.
  CSubpageRefNavigationDlg(wxWindow* parent, CQuorvelShell& shell, CSubpageRefNavigationModel& model)
      : CSubpageRefNavigationBase(parent),
        m_shell(shell),
        m_model(model),
        m_lists{m_target0, m_target1, m_target2,  m_target3,  m_target4,  m_target5,  m_target6,  m_target7,
                m_target8, m_target9, m_target10, m_target11, m_target12, m_target13, m_target14, m_target15},
        m_labels{m_targetLabel0,  m_targetLabel1,  m_targetLabel2,  m_targetLabel3, m_targetLabel4,  m_targetLabel5,
                 m_targetLabel6,  m_targetLabel7,  m_targetLabel8,  m_targetLabel9, m_targetLabel10, m_targetLabel11,
                 m_targetLabel12, m_targetLabel13, m_targetLabel14, m_targetLabel15} {
    // A chosen target goes to the model at once, while the flag and the name wait for
    // TransferDataFromWindow. The index is captured by value, because the loop variable is gone
    // when the event comes.
    for (int index = 0; index < CSubpageRefNavigationModel::kTargetCount; ++index)
      m_lists[index]->Bind(
          wxEVT_CHOICE, [this, index](wxCommandEvent&) { m_model.SelectEntry(index, m_lists[index]->GetSelection()); });
    m_more->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // Changes m_expanded, so the next line tests the new state. Focus goes to the first list
      // when the lower part has just opened, and to the check box when it has closed, so that it
      // is not left in a hidden list.
      ShowMore(!m_expanded);
      (m_expanded ? static_cast<wxWindow*>(m_lists[0]) : m_supportsNavigation)->SetFocus();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_shell.OpenHelpTopic(4160); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    // Collapses the dialog after the first fit and fits it again, which also brings the button's
    // label and m_expanded into step with what is shown.
    ShowMore(false);
    InitDialogBase("SubpageRefNavigation", m_supportsNavigation);
  }

  bool TransferDataToWindow() override {
    m_supportsNavigation->SetValue(m_model.GetSupportsNavigation() != FALSE);
    m_navigationName->ChangeValue(U(m_model.GetName()));
    for (int index = 0; index < CSubpageRefNavigationModel::kTargetCount; ++index) {
      m_labels[index]->SetLabel(U(m_model.GetLabel(index)));
      wxChoice* list = m_lists[index];
      // A repeated transfer would otherwise append the same entries again.
      list->Clear();
      for (const CString& entry : m_model.GetEntries(index)) list->Append(U(entry));
      list->SetSelection(m_model.GetSelection(index));
    }
    // The new label texts may need other widths than those the sizer last worked with.
    Layout();
    return true;
  }
  bool TransferDataFromWindow() override {
    m_model.SetSupportsNavigation(m_supportsNavigation->GetValue());
    m_model.SetName(A(m_navigationName->GetValue()));
    return true;
  }

 private:
  // Collapsed, only the top part (the flag, the name and the buttons)
  // shows; the target lists are hidden and disabled.
  void ShowMore(bool expand) {
    m_expanded = expand;
    m_targets->Show(expand);
    m_targets->Enable(expand);
    m_more->SetLabel(expand ? "More <<" : "More >>");
    // The minimum size is worked out again first. The one taken with the lists visible would
    // otherwise keep the collapsed dialog as tall as before.
    GetSizer()->SetSizeHints(this);
    Fit();
  }

  CQuorvelShell& m_shell;
  CSubpageRefNavigationModel& m_model;
  wxChoice* m_lists[CSubpageRefNavigationModel::kTargetCount];
  wxStaticText* m_labels[CSubpageRefNavigationModel::kTargetCount];
  bool m_expanded = true;
};

}  // namespace

// Has to run before one of these dialogs is constructed, because the generated base classes build
// their controls from the resources. Calls after the first return at once, so each function that
// makes a dialog can simply call it.
void LoadDialogResources() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  wxXmlResource::Get()->InitAllHandlers();
  InitXmlResource();
  // The resources live in memory files whose handler the file system keeps;
  // it goes when the program ends.
  std::atexit([] { wxFileSystem::CleanUpHandlers(); });
}

// Searches the top-level windows from the last one added backwards, so that of two nested dialogs
// the inner one is found: with the locale dialog open over the preferences, it is the locale
// dialog. Hidden and modeless dialogs are passed over. The fallback is returned as it was given,
// even when it is null.
wxWindow* NewestModalDialog(wxWindow* fallback) {
  for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
    if (auto* dialog = dynamic_cast<wxDialog*>(*it); dialog && dialog->IsModal() && dialog->IsShown()) return dialog;
  return fallback;
}

int RunPreferencesDialog(wxWindow* parent, CQuorvelShell& shell, const std::function<void()>& afterOk) {
  LoadDialogResources();
  CAppPrefsDlg dialog(parent, shell);
  const int result = dialog.ShowModal();
  if (result == wxID_OK) {
    // The order matters: the model is applied first, then the settings are saved, and only then
    // does the caller's function run, so that it finds the changes made. After Cancel the model
    // goes with the dialog. A shell without a settings object skips only the save.
    dialog.Model().Apply();
    if (CAppSettings* settings = shell.GetAppSettings()) settings->Save();
    if (afterOk) afterOk();
  }
  return result;
}

int RunObjectDefaultsDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // Lives until the function returns, so it spans both the building of the dialog and its modal
  // run.
  CBusyScope busy(CBusyScope::kBusy);
  CObjectDefaultsDlg dialog(parent, shell);
  return dialog.ShowModal();
}

int RunAboutDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  CBusyScope busy(CBusyScope::kBusy);
  // Mode 0 selects the about box; CSplash passes 1 to the same class.
  CAboutDlg dialog(parent, shell, 0);
  return dialog.ShowModal();
}

namespace {

// The device database the program uses: the folder the registry names,
// else the one the panel library opened; its version as the registry
// gives it, else the database's own.
CString DatabaseLocation(CQuorvelShell& shell) {
  const CString registered = shell.GetMakerDatabasePath();
  return registered.IsEmpty() ? CString(qvpanelcaps::ResolveDatabasePath().c_str()) : registered;
}
CString DatabaseVersion(CQuorvelShell& shell) {
  const CString registered = shell.GetDeviceDatabaseVersion();
  if (!registered.IsEmpty()) return registered;
  CString version;
  // A number of 0 counts as no version, and the result then stays empty instead of reading 0.
  if (const DWORD number = pnlGetVersionNumeric(""); number != 0)
    version.Format("%lu", static_cast<unsigned long>(number));
  return version;
}

}  // namespace

int RunDatabaseDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  CBusyScope busy(CBusyScope::kBusy);
  CDatabasePrefDlg dialog(parent, DatabaseLocation(shell), DatabaseVersion(shell));
  return dialog.ShowModal();
}

int RunSubpageNavigationDialog(wxWindow* parent, CQuorvelShell& shell, CSubpageRefNavigationModel& model) {
  LoadDialogResources();
  // The dialog works directly on the caller's model. Chosen targets reach it as they are made,
  // whatever the result of the dialog, so the returned value does not tell whether the model has
  // changed.
  CSubpageRefNavigationDlg dialog(parent, shell, model);
  return dialog.ShowModal();
}

int RunXmlViewer(wxWindow* parent, const CString& xml) {
  LoadDialogResources();
  CXmlViewerDlg dialog(parent, xml);
  return dialog.ShowModal();
}

int RunFirmwareWarning(wxWindow* parent, const CString& message, const CString& section, const CString& iniPath) {
  LoadDialogResources();
  CFirmwareVersionDlg dialog(parent, message, section, iniPath);
  return dialog.ShowModal();
}

// Returns wxID_OK when the user chooses to go on and 0 when the abort button is used. With
// infoOnly the button for going on is greyed.
int RunDisplayListTooLarge(wxWindow* parent, const CString& panelType, long panelMemory, long displayListSize,
                           const CString& uploadFile, bool infoOnly) {
  LoadDialogResources();
  CDisplayListTooLargeDlg dialog(parent, panelType, panelMemory, displayListSize, uploadFile, infoOnly);
  return dialog.ShowModal();
}

namespace {

// The model the smoke test's navigation dialog shows: a reference on no
// page, so that every list offers only "(None)".
CSubpageRefNavigationModel& EveryDialogNavigationModel() {
  // The dialog keeps only a reference, so the model is static and outlives the dialogs made over
  // it.
  static CSubpageRefNavigationModel model(nullptr, qv::objects::SubpageNavigationValues(), 1);
  return model;
}

// The object dialog the smoke test opens: a border on no page.
qv::objdialogs::CObjectPropDialog& EveryDialogObjectModel() {
  // The object is declared before the model that is made from it. Statics are destroyed in reverse
  // order, so the model goes first and does not outlast its object.
  static const std::unique_ptr<CDrawObj> border(CQWNObjectFactory().NewObject(2, TRUE, 10, 20, 110, 70));
  static const std::unique_ptr<qv::objdialogs::CObjectKindPropDialog> model =
      qv::objdialogs::CObjectKindPropDialog::Create(*border, "Border Properties", 3);
  return *model;
}

// The multi-mode object dialog the smoke test opens: a push button on no
// page.
qv::objdialogs::CObjectPropDialog& EveryDialogMultiModeModel() {
  static const std::unique_ptr<CDrawObj> button(CQWNObjectFactory().NewObject(20, TRUE, 10, 20, 110, 70));
  // Built inside a lambda so that making the model and loading it from the button happen together,
  // once, before the first caller gets it.
  static const std::unique_ptr<qv::objdialogs::CObjectPropDialog> model = [] {
    auto made = std::make_unique<qv::objdialogs::CButtonMultiPropDialog>(*button, "Button Properties", 3);
    made->LoadFromObject();
    return std::unique_ptr<qv::objdialogs::CObjectPropDialog>(std::move(made));
  }();
  return *model;
}

}  // namespace

namespace {

using Dialogs = std::vector<wxDialog*>;

// One dialog made by the call, as a group of its own.
template <typename Make>
DialogGroup One(const char* name, Make make) {
  // Gives a maker of one dialog the same form as those that return several. The maker is copied
  // into the closure, since it is called long after this function has returned.
  return {name, [make](wxWindow* parent, CQuorvelShell& shell) { return Dialogs{make(parent, shell)}; }};
}

}  // namespace

// The table is built once, on first use, and holds names and makers only; no dialog exists until a
// group's maker is called. MakeDialogGroup takes the first entry whose name matches, so a new
// entry needs a name of its own.
const std::vector<DialogGroup>& EveryDialogGroup() {
  static const std::vector<DialogGroup> groups = {
      One("Preferences", [](wxWindow* p, CQuorvelShell& s) { return new CAppPrefsDlg(p, s); }),
      One("ObjectDefaults", [](wxWindow* p, CQuorvelShell& s) { return new CObjectDefaultsDlg(p, s); }),
      One("About", [](wxWindow* p, CQuorvelShell& s) { return new CAboutDlg(p, s, 0); }),
      One("Splash", [](wxWindow* p, CQuorvelShell& s) { return new CAboutDlg(p, s, 1); }),
      One("Wait", [](wxWindow* p, CQuorvelShell&) { return new CHourGlassDlg(p, true); }),
      One("DocumentProgress", [](wxWindow* p, CQuorvelShell&) { return MakeDocProgressDialog(p); }),
      One("FirmwareVersion",
          [](wxWindow* p, CQuorvelShell& s) {
            // The empty message makes the dialog compose its own text for the current panel.
            return new CFirmwareVersionDlg(p, CString(), CString(), s.GetIniFilePath());
          }),
      One("DisplayListTooLarge",
          [](wxWindow* p, CQuorvelShell&) {
            // Sample figures in which the display list, at 5000000, is larger than the panel
            // memory, at 4194304.
            return new CDisplayListTooLargeDlg(p, "QLT-6000", 4194304, 5000000, "/tmp/project.qvz", false);
          }),
      One("DeviceDatabase",
          [](wxWindow* p, CQuorvelShell& s) {
            return new CDatabasePrefDlg(p, DatabaseLocation(s), DatabaseVersion(s));
          }),
      One("XmlViewer",
          [](wxWindow* p, CQuorvelShell&) { return new CXmlViewerDlg(p, "<Root><Properties Name=\"x\"/></Root>"); }),
      One("SubpageNavigation",
          [](wxWindow* p, CQuorvelShell& s) {
            return new CSubpageRefNavigationDlg(p, s, EveryDialogNavigationModel());
          }),
      {"Navigation", [](wxWindow* p, CQuorvelShell& s) { return MakeNavigationDialogs(p, s); }},
      {"ListSheet", [](wxWindow* p, CQuorvelShell&) { return MakeListSheetDialogs(p); }},
      {"ProjectApps", [](wxWindow* p, CQuorvelShell& s) { return MakeAppDialogs(p, s); }},
      {"RemoteProperties", [](wxWindow* p, CQuorvelShell& s) { return MakeRemotePropertiesDialogs(p, s); }},
      One("KeyboardPage", [](wxWindow* p, CQuorvelShell&) { return MakeKeyboardPageHost(p, nullptr, TRUE, 12); }),
      One("SystemLocale", [](wxWindow* p, CQuorvelShell& s) { return new CSystemLocaleDlg(p, s); }),
      One("ObjectProperties",
          [](wxWindow* p, CQuorvelShell&) { return MakeObjectPropertiesDialog(p, EveryDialogObjectModel()); }),
      One("MultiModeObjectProperties",
          [](wxWindow* p, CQuorvelShell&) { return MakeObjectPropertiesDialog(p, EveryDialogMultiModeModel()); }),
      {"Project", [](wxWindow* p, CQuorvelShell& s) { return MakeProjectDialogs(p, s); }},
      {"Undo", [](wxWindow* p, CQuorvelShell&) { return MakeUndoDialogs(p); }},
      One("PasteSpecial", [](wxWindow* p, CQuorvelShell& s) { return MakePasteSpecialDialog(p, s); }),
      One("AddDevice", [](wxWindow* p, CQuorvelShell& s) { return MakeAddDeviceDialog(p, s); }),
      One("ProjectDocumentation", [](wxWindow* p, CQuorvelShell& s) { return MakePresentationDialog(p, s); }),
      One("CompileAdvanced", [](wxWindow* p, CQuorvelShell&) { return MakeProjectCompileAdvancedDialog(p); }),
      One("AndroidList", [](wxWindow* p, CQuorvelShell&) { return MakeAndroidListDialog(p); }),
      One("JoinMap", [](wxWindow* p, CQuorvelShell&) { return MakeJoinMapDialog(p); }),
      One("PropertyGridSettings", [](wxWindow* p, CQuorvelShell&) { return MakeGridSettingsDialog(p); }),
      One("MultilineEdit", [](wxWindow* p, CQuorvelShell&) { return MakeMultilineEditorDialog(p); }),
      One("WidthHeight", [](wxWindow* p, CQuorvelShell&) { return MakeWidthHeightDialog(p); }),
      One("GridList", [](wxWindow* p, CQuorvelShell&) { return MakeGridListDialog(p); }),
      One("JoinEditOnObj", [](wxWindow* p, CQuorvelShell&) { return MakeJoinEditOnObjDialog(p); }),
      One("LogicFeedbackWarning", [](wxWindow* p, CQuorvelShell&) { return MakeLogicFeedbackWarningDialog(p); }),
      One("LoadProject", [](wxWindow* p, CQuorvelShell&) { return MakeLoadProjectDialog(p); }),
      One("JoinManager",
          [](wxWindow* p, CQuorvelShell& s) { return MakeJoinManagerSheet(p, s.App().GetIniFilePath()); }),
      One("SubpageList",
          [](wxWindow* p, CQuorvelShell&) {
            // Static, so that the rows still exist while the dialog is open, after this lambda has
            // returned.
            static std::vector<SubpageListRow> subpages = {{nullptr, TRUE, "(Visible) Keypad ( join: 12 )"},
                                                           {nullptr, FALSE, "(Hidden) Volume ( join: None )"}};
            return MakeSubpageListDialog(p, subpages);
          }),
      One("PageGridSize",
          [](wxWindow* p, CQuorvelShell&) {
            static CPageGridSizeModel grid;
            // Set at each call, because the static model would otherwise carry over a size changed
            // in an earlier dialog.
            grid.SetGridSize(32, 32);
            return MakePageGridSizeDialog(p, grid);
          }),
      One("PivraSelection", [](wxWindow* p, CQuorvelShell&) { return MakePivraSelectionDialog(p, {}); }),
      One("DynamicGraphic",
          [](wxWindow* p, CQuorvelShell&) {
            // Over no row: an empty list, every control usable.
            static CDynamicGraphicDlg graphics(nullptr, nullptr, nullptr);
            return MakeDynamicGraphicDialog(p, graphics);
          }),
      {"ProjectSheet", [](wxWindow* p, CQuorvelShell& s) { return MakeProjectSheetDialogs(p, s); }},
      {"PageSheet", [](wxWindow* p, CQuorvelShell& s) { return MakePageSheetDialogs(p, s); }},
      {"HtmlEditor", [](wxWindow* p, CQuorvelShell&) { return MakeHtmlEditorDialogs(p); }},
      {"Graphic", [](wxWindow* p, CQuorvelShell&) { return MakeGraphicDialogs(p); }},
      One("HardButtonManager", [](wxWindow* p, CQuorvelShell& s) { return MakeHardButtonMgrDialog(p, s); }),
      One("PageNumber", [](wxWindow* p, CQuorvelShell&) { return MakePageSlotNumberDialog(p); }),
      {"Pickers", [](wxWindow* p, CQuorvelShell&) { return MakePickerDialogs(p); }},
      {"ResourceTree", [](wxWindow* p, CQuorvelShell&) { return MakeResourceTreeDialogs(p); }},
      {"ThemeLibrary",
       [](wxWindow* p, CQuorvelShell& s) { return MakeThemeLibraryDialogs(p, s.App().GetIniFilePath()); }},
      One("AdditionalOutput", [](wxWindow* p, CQuorvelShell&) { return MakeAdditionalOutputDialog(p); }),
      {"ClickAssign", [](wxWindow* p, CQuorvelShell&) { return MakeClickAssignJoinDialogs(p); }},
      {"ClickAssignStyles", [](wxWindow* p, CQuorvelShell&) { return MakeClickAssignStyleDialogs(p); }},
      {"AssignGraphic", [](wxWindow* p, CQuorvelShell&) { return MakeAssignGraphicDialogs(p); }},
      {"GroupEditor", [](wxWindow* p, CQuorvelShell&) { return MakeGroupEditorDialogs(p); }},
      {"ImageLists", [](wxWindow* p, CQuorvelShell&) { return MakeImageListDialogs(p); }},
      {"PageTemplates", [](wxWindow* p, CQuorvelShell& s) { return MakeTemplateDialogs(p, s); }},
      One("WorkspaceSearch", [](wxWindow* p, CQuorvelShell&) { return MakeSearchTreeDialog(p); }),
      One("SoundManager", [](wxWindow* p, CQuorvelShell& s) { return MakeSoundManagerDialog(p, s); }),
      One("PageTemplateManager", [](wxWindow* p, CQuorvelShell& s) { return MakeThumbListDialog(p, s); }),
      {"ResourceExport", [](wxWindow* p, CQuorvelShell&) { return MakeResourceExportDialogs(p); }},
      One("PageFileSaveAs", [](wxWindow* p, CQuorvelShell&) { return MakePageFileSaveAsDialog(p); }),
  };
  return groups;
}

// Loads the resources first, as the makers themselves may not. Names are compared by their
// characters, case included, and an unknown name gives an empty vector.
std::vector<wxDialog*> MakeDialogGroup(const char* name, wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  for (const DialogGroup& group : EveryDialogGroup())
    if (std::string_view(group.name) == name) return group.make(parent, shell);
  return {};
}

// ---- Splash and wait window ---------------------------------------------------------------------------

struct CSplash::Impl {
  // A plain pointer, because wxWidgets deletes the window itself once Destroy has been called; a
  // smart pointer would delete it a second time.
  CAboutDlg* dialog = nullptr;
};

CSplash::CSplash(CQuorvelShell& shell) : m_impl(std::make_unique<Impl>()) {
  LoadDialogResources();
  m_impl->dialog = new CAboutDlg(nullptr, shell, 1);
  m_impl->dialog->Show();
  // Paints the splash at once. Without this it could stay blank while start-up work keeps the
  // event loop from running.
  m_impl->dialog->Update();
}

CSplash::~CSplash() {
  // Destroy is used instead of delete, because wxWidgets puts off deleting a top-level window
  // until its pending events are dealt with.
  if (m_impl->dialog) m_impl->dialog->Destroy();
}

void CSplash::SetStatusText(const CString& text) { m_impl->dialog->Status()->SetLabel(U(text)); }

void CSplash::InitProgress(int lower, int upper, int step) {
  // The gauge counts from 0, so only the distance matters: 10 to 60 gives a range of 50. An empty
  // or reversed range becomes 1, so that the gauge does not get a range of zero or less.
  m_impl->dialog->Progress()->SetRange(std::max(1, upper - lower));
  m_impl->dialog->Progress()->SetValue(0);
  m_impl->dialog->m_step = step;
}

// Returns the position before the step, and the gauge stops at its range. With a range of 50 and a
// step of 20, successive calls return 0, 20, 40 and then 50.
int CSplash::StepProgress() {
  wxGauge* gauge = m_impl->dialog->Progress();
  const int previous = gauge->GetValue();
  gauge->SetValue(std::min(gauge->GetRange(), previous + m_impl->dialog->m_step));
  return previous;
}

wxDialog* CSplash::GetWindow() const { return m_impl->dialog; }

struct CHourGlass::Impl {
  CHourGlassDlg* dialog = nullptr;
};

// Gives null in quiet mode, so callers must test the result before using it. Otherwise the window
// is shown without a modal loop: the caller carries on with its work and removes the window by
// destroying the returned object.
std::unique_ptr<CHourGlass> CHourGlass::Create(wxWindow* parent, bool animate) {
  if (IsQuietMode()) return nullptr;
  LoadDialogResources();
  std::unique_ptr<CHourGlass> glass(new CHourGlass());
  glass->m_impl = std::make_unique<Impl>();
  glass->m_impl->dialog = new CHourGlassDlg(parent, animate);
  glass->m_impl->dialog->Show();
  return glass;
}

CHourGlass::~CHourGlass() {
  // Create attaches m_impl only after it has constructed the object, and the dialog later still.
  // If a step in between throws, the destructor finds one of the two null.
  if (m_impl && m_impl->dialog) m_impl->dialog->Destroy();
}

void CHourGlass::SetText(const CString& text) { m_impl->dialog->SetText(U(text)); }

wxDialog* CHourGlass::GetWindow() const { return m_impl->dialog; }

}  // namespace qv::windows
