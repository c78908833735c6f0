// The theme library's windows: the "Theme Library" and "Theme Manager"
// dialogs with their Style, Sample Layout and Description pages, and the
// theme and style name dialogs. Each moves values between its XRC
// controls and its model (qvthemes/themelibdialog.h, thememgrdialog.h,
// themelibpages.h, themenamedialogs.h).
#pragma once

#include <wx/dialog.h>
#include <wx/imaglist.h>

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvthemes/thememgrdialogs.h"

class wxWindow;

namespace qv::themes {
class CThemeLibDialogModel;
class CThemeMgrDialogModel;
class CThemeNameModel;
class CThemeStyleNameModel;
class CThemeRedefineStyleModel;
}  // namespace qv::themes

namespace qv::windows {

// "Theme Library" over the model (opened by the dialog); help opens a
// help topic; the style dialogs keep the folder of a graphic file browsed
// for in the settings file ini. wxID_OK or wxID_CANCEL, after the model's
// OK or Cancel ran.
int RunThemeLibraryDialog(wxWindow* parent, qv::themes::CThemeLibDialogModel& model, const CString& ini,
                          std::function<void(int)> help);
// "Theme Manager" over the model of the project's theme (opened by the
// dialog), ini as above. wxID_OK when the theme went to the project, else
// wxID_CANCEL.
int RunThemeManagerDialog(wxWindow* parent, qv::themes::CThemeMgrDialogModel& model, const CString& ini,
                          std::function<void(int)> help);
// "Enter New Theme Name": true once the model took a name.
bool RunThemeNameDialog(wxWindow* parent, qv::themes::CThemeNameModel& model);
// "Enter New Theme Style Name": true once the model took a name.
bool RunThemeStyleNameDialog(wxWindow* parent, qv::themes::CThemeStyleNameModel& model);
// "Redefine Theme Style": true for OK (the model holds the choices).
bool RunThemeRedefineStyleDialog(wxWindow* parent, qv::themes::CThemeRedefineStyleModel& model);
// Fills the dialogs the project theme managers ask through with their
// windows over the parent (the style name, redefinition and INI conversion
// dialogs); an empty parent empties them again.
void UseThemeStyleDialogs(wxWindow* parent, ThemeStyleDialogs& dialogs);
// The pictures of the theme style trees, by these indexes: the theme (the
// root), a kind closed and open, a style, its kind's default style and the
// "None" choice of the assignment tree. The caller owns the list.
enum ThemeTreeImage {
  kThemeImageRoot,
  kThemeImageKind,
  kThemeImageKindOpen,
  kThemeImageStyle,
  kThemeImageDefaultStyle,
  kThemeImageNone,
  kThemeImageCount
};
wxImageList* MakeThemeTreeImages();

// One of each, for the test that opens every dialog.
std::vector<wxDialog*> MakeThemeLibraryDialogs(wxWindow* parent, const CString& ini);

}  // namespace qv::windows
