/*
 * Turns an icon name into pictures by building a path in the icon folder and letting wx render the
 * SVG found there. ToolIcon tries the desktop theme first for a fixed set of names and falls back
 * to OwnIcon, while ProgramIcon and UseProgramIcon build on OwnIcon alone. A missing folder or
 * file travels up as an empty bundle, which UseProgramIcon turns into false. Nothing is cached
 * here, so each OwnIcon call looks for the folder and the file again.
 */
#include "qvuiwx/icons.h"

#include <wx/artprov.h>
#include <wx/filename.h>

#include <filesystem>
#include <set>
#include <system_error>

#include "qvuiwx/toolkitcall.h"

namespace qvuiwx {

namespace fs = std::filesystem;

std::string IconFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) {
    // The path is worked out as text: a program at /opt/q/bin/app gives
    // /opt/q/share/quorvel/icons.
    const fs::path installed = (exe.parent_path() / ".." / "share" / "quorvel" / "icons").lexically_normal();
    // The error_code overload reports a missing folder as false instead of throwing, so the search
    // goes on to the source tree.
    if (fs::is_directory(installed, ec)) return installed.string();
  }
  const fs::path source(QVUIWX_SOURCE_ICON_DIR);
  if (fs::is_directory(source, ec)) return source.string();
  return std::string();
}

bool IsThemeIcon(const std::string& name) {
  // The freedesktop names of the standard actions; our drawings of them
  // carry the same names.
  static const std::set<std::string> kNames = {"document-new",     "document-open",   "document-save",
                                               "document-save-as", "document-print",  "document-print-preview",
                                               "document-close",   "edit-undo",       "edit-redo",
                                               "edit-cut",         "edit-copy",       "edit-paste",
                                               "edit-delete",      "edit-select-all", "application-exit",
                                               "help-contents",    "help-about",      "zoom-in",
                                               "zoom-out",         "zoom-original"};
  return kNames.count(name) != 0;
}

wxBitmapBundle OwnIcon(const std::string& name, int size) {
  const std::string folder = IconFolder();
  // Without the folder check an empty folder would make the path "/name.svg", at the root of the
  // file system.
  if (name.empty() || folder.empty()) return wxBitmapBundle();
  const wxString file = wxString::FromUTF8(folder + "/" + name + ".svg");
  if (!wxFileName::FileExists(file)) return wxBitmapBundle();
  return wxBitmapBundle::FromSVGFile(file, wxSize(size, size));
}

wxBitmapBundle ToolIcon(const std::string& name, int size) {
  if (IsThemeIcon(name)) {
    // The toolkit looks an id that is none of its own up in the desktop's
    // icon theme.
    const wxBitmapBundle themed =
        wxArtProvider::GetBitmapBundle(wxString::FromUTF8(name), wxART_TOOLBAR, wxSize(size, size));
    if (themed.IsOk()) return themed;
  }
  return OwnIcon(name, size);
}

wxIconBundle ProgramIcon(const std::string& name) {
  wxIconBundle icons;
  // The 16 is only the bundle's nominal size; the loop asks for each size separately, and the SVG
  // is rendered for it.
  const wxBitmapBundle drawing = OwnIcon(name, 16);
  if (!drawing.IsOk()) return icons;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    wxIcon icon;
    icon.CopyFromBitmap(drawing.GetBitmap(wxSize(size, size)));
    icons.AddIcon(icon);
  }
  return icons;
}

bool UseProgramIcon(wxTopLevelWindow& window, const std::string& name) {
  const wxIconBundle icons = ProgramIcon(name);
  // Leaves before anything is set, so the window keeps the icons it had.
  if (icons.IsEmpty()) return false;
  window.SetIcons(icons);
#ifdef __WXGTK__
  // The toolkit's default icon of the program's windows; looked up where
  // the toolkit already is (the program links it through wx, without its
  // development files).
  using SetDefaultIcon = void (*)(GdkPixbuf*);
  static const auto setDefault = ToolkitCall<SetDefaultIcon>("gtk_window_set_default_icon");
  const wxBitmap picture = OwnIcon(name, 48).GetBitmap(wxSize(48, 48));
  if (setDefault && picture.IsOk()) setDefault(picture.GetPixbuf());
#endif
  return true;
}

}  // namespace qvuiwx
