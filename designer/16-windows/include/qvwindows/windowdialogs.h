// The dialogs of the design program's shell: each a class generated from
// its XRC resource (with the controls as typed members) and a hand-written
// class that moves values between the controls and its model.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"

class CDrawObj;
struct SubpageListRow;
struct CPivraPkgInfo;
class CPrjDoc;
class CQuorvelShell;
class wxPanel;
class wxWindow;
namespace qv::themes {
class CThemeObjEditModel;
class CThemeObjEditMultiModel;
class CThemePageEditModel;
}  // namespace qv::themes

namespace qv::objdialogs {
class CObjectPropDialog;
}  // namespace qv::objdialogs
namespace qv::objects {
struct PropertyDialogRun;
}  // namespace qv::objects

namespace qv::windows {

class CAppPrefsModel;
class CObjectDefaultsModel;
class CSubpageRefNavigationModel;

// Loads the program's dialog resources (once).
void LoadDialogResources();
// The newest modal dialog on the screen (the dialog that asks for another
// one), else `fallback`.
wxWindow* NewestModalDialog(wxWindow* fallback);

// "&Application..." (32832): the preferences dialog on the shell's
// settings; on OK the settings are saved and afterOk runs (the frame
// re-reads the auto-save period). wxID_OK or wxID_CANCEL.
int RunPreferencesDialog(wxWindow* parent, CQuorvelShell& shell, const std::function<void()>& afterOk);
// "Edit object defaults" (32920).
int RunObjectDefaultsDialog(wxWindow* parent, CQuorvelShell& shell);
// The about box (mode 0) as a modal dialog.
int RunAboutDialog(wxWindow* parent, CQuorvelShell& shell);
// "About Device &Database..." (33130).
int RunDatabaseDialog(wxWindow* parent, CQuorvelShell& shell);
// "Subpage Reference Navigation": the model's values in the controls; on
// OK the flag and the name are read back into the model (the lists report
// each choice at once). wxID_OK or wxID_CANCEL.
int RunSubpageNavigationDialog(wxWindow* parent, CQuorvelShell& shell, CSubpageRefNavigationModel& model);
// The XML viewer: shows the text (an XML declaration line is put first).
int RunXmlViewer(wxWindow* parent, const CString& xml);

// The "Keyboard" page of the project properties sheet (include the
// internal keyboard, its serial join) for the project document (not owned;
// null for none), and a small dialog that hosts it alone.
wxPanel* MakeKeyboardPage(wxWindow* parent, CPrjDoc* document, BOOL include, int serialJoin);
wxDialog* MakeKeyboardPageHost(wxWindow* parent, CPrjDoc* document, BOOL include, int serialJoin);
// What the keyboard page made by MakeKeyboardPage holds now.
void ReadKeyboardPage(wxPanel* page, BOOL& include, int& serialJoin);

// What an object dialog asks of the program: the help topic opened. (The
// page views follow what the dialog changes in the project by themselves.)
struct ObjectDialogCalls {
  std::function<void(int)> help;
  // The program's settings and folders that the pages use (may be null).
  CQuorvelShell* shell = nullptr;
  // A style's dialog in theme mode: its pages are as high as the tallest
  // of them (they are fewer and smaller than an object's).
  bool themeMode = false;
  // The opener's preview of the style the dialog edits, drawn again after
  // every change the dialog takes (empty: none).
  std::function<void()> refreshOwner = {};
};
// An object's "... Properties" dialog: the kind's dialog over the object,
// opened at the run's remembered page and category, which it hands back;
// on OK the dialog's values are stored into the object. IDOK or IDCANCEL
// (the object's own snapshot restores it on Cancel).
int RunObjectPropertiesDialog(wxWindow* parent, qv::objects::PropertyDialogRun& run, CDrawObj& object,
                              ObjectDialogCalls calls);
// The window of an object dialog's model, made without being shown (the
// caller destroys it; the model outlives it).
wxDialog* MakeObjectPropertiesDialog(wxWindow* parent, qv::objdialogs::CObjectPropDialog& model,
                                     ObjectDialogCalls calls = {});
// The model an object's properties dialog window shows (null for a window
// of another kind).
qv::objdialogs::CObjectPropDialog* ObjectPropertiesModelOf(wxDialog& dialog);

// List Subpages: the rows of the page's subpage references, each ticked
// while visible; OK leaves the ticks in the rows (true), Cancel false.
bool RunSubpageListDialog(wxWindow* parent, std::vector<SubpageListRow>& rows);
wxDialog* MakeSubpageListDialog(wxWindow* parent, std::vector<SubpageListRow>& rows);

// Page Grid Size: the page's grid spacing; OK leaves the texts shown in
// the model (true), Cancel false.
class CPageGridSizeModel;
bool RunPageGridSizeDialog(wxWindow* parent, CPageGridSizeModel& model);
wxDialog* MakePageGridSizeDialog(wxWindow* parent, CPageGridSizeModel& model);

// Pivra Selection: the scripted-control package to place, from a copy of
// the package list; OK with a package copies it into `chosen` (true);
// Cancel, or OK on the notice of an empty list, false.
bool RunPivraSelectionDialog(wxWindow* parent, const std::vector<CPivraPkgInfo>& packages, CPivraPkgInfo& chosen);
wxDialog* MakePivraSelectionDialog(wxWindow* parent, const std::vector<CPivraPkgInfo>& packages);

// The shell's dialogs in named groups, each group's dialogs made without
// being shown (for the tests that open and close each one; a group is made
// on its own, as making every dialog at once takes long). The caller
// destroys what a group made.
struct DialogGroup {
  const char* name;
  std::function<std::vector<wxDialog*>(wxWindow* parent, CQuorvelShell& shell)> make;
};
const std::vector<DialogGroup>& EveryDialogGroup();
// The dialogs of the group of that name (none for an unknown name).
std::vector<wxDialog*> MakeDialogGroup(const char* name, wxWindow* parent, CQuorvelShell& shell);

// The theme style dialogs over their filled models: "Assign Theme Styles
// to Object", "Assign Theme Styles to Objects" and "Page Theme Style"; the
// Help button calls help with the dialogs' help context. wxID_OK (Apply:
// the model holds the choice) or wxID_CANCEL.
int RunThemeObjectDialog(wxWindow* parent, qv::themes::CThemeObjEditModel& model, std::function<void(int)> help);
int RunThemeObjectsDialog(wxWindow* parent, qv::themes::CThemeObjEditMultiModel& model, std::function<void(int)> help);
int RunThemePageDialog(wxWindow* parent, qv::themes::CThemePageEditModel& model, std::function<void(int)> help);
// The same dialogs made without being shown (the caller destroys them; the
// model outlives the dialog).
wxDialog* MakeThemeObjectDialog(wxWindow* parent, qv::themes::CThemeObjEditModel& model,
                                std::function<void(int)> help = {});
wxDialog* MakeThemeObjectsDialog(wxWindow* parent, qv::themes::CThemeObjEditMultiModel& model,
                                 std::function<void(int)> help = {});
wxDialog* MakeThemePageDialog(wxWindow* parent, qv::themes::CThemePageEditModel& model,
                              std::function<void(int)> help = {});

// The splash: the about dialog in splash mode, modeless.
class CSplash {
 public:
  CSplash(CQuorvelShell& shell);
  ~CSplash();
  void SetStatusText(const CString& text);
  void InitProgress(int lower, int upper, int step);
  int StepProgress();
  wxDialog* GetWindow() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The wait window: modeless, with an optional busy animation; never made
// in quiet mode (Create answers null).
class CHourGlass {
 public:
  static std::unique_ptr<CHourGlass> Create(wxWindow* parent, bool animate);
  ~CHourGlass();
  void SetText(const CString& text);
  wxDialog* GetWindow() const;

 private:
  CHourGlass() = default;
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The firmware warning: message (empty: built from the current panel
// type), the caller's INI section, the INI file its check box writes to.
int RunFirmwareWarning(wxWindow* parent, const CString& message, const CString& section, const CString& iniPath);

// The display-list warning: 0 (abort) or wxID_OK (proceed).
int RunDisplayListTooLarge(wxWindow* parent, const CString& panelType, long panelMemory, long displayListSize,
                           const CString& uploadFile, bool infoOnly);

}  // namespace qv::windows
