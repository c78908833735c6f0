// The models of the three small dialogs that ask for a name or a
// confirmation before a theme or a theme style is made or redefined:
//
//  - CThemeNameModel, "Enter New Theme Name": the name and the panel type
//    of a theme file to create, and the library folder it goes into (the
//    theme library dialog's New Theme and Save As New Theme).
//  - CThemeStyleNameModel, "Enter New Theme Style Name": the name of a new
//    style of the project theme (a style defined from an object or page).
//  - CThemeRedefineStyleModel, "Redefine Theme Style": the options of a
//    style redefined from an object or page.
//
// A refused name is reported in a message box (AppMessageBox) and the
// dialog stays open; the windows only move values between their controls
// and these models.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CObList;

namespace qv::themes {

// The dialog resources (their numbers), for help and placement.
inline constexpr int kThemeNameDialog = 1548;
inline constexpr int kThemeStyleNameDialog = 1565;
inline constexpr int kThemeRedefineStyleDialog = 541;

// The characters no theme or style name may hold, in the order the
// messages list them.
inline constexpr const char* kForbiddenNameCharacters = "/\\|:*?\"<>#";
// Whether the text holds one of them, and the message that refuses it
// ("A theme name", "A theme style name" ... can't contain ...).
BOOL HasForbiddenNameCharacter(const CString& text);
CString ForbiddenNameCharactersMessage(const char* what);

// The panel types a designer may make themes for: those the panel library
// shows in target lists whose target program version this program
// reaches, in the library's order.
std::vector<CString> TargetPanelTypes();

class CThemeNameModel {
 public:
  static constexpr int kMaxNameLength = 80;

  void SetThemeName(const CString& name) { m_strName = name; }
  const CString& GetThemeName() const { return m_strName; }
  void SetFolder(const CString& folder) { m_strFolder = folder; }
  const CString& GetFolder() const { return m_strFolder; }
  void SetPanelType(const CString& panelType) { m_strPanelType = panelType; }
  const CString& GetPanelType() const { return m_strPanelType; }
  // The theme library whose panel-type folders the dialog chooses between
  // (its opener's program's; none: a panel type names no folder).
  void SetLibraryFolder(const CString& library) { m_strLibrary = library; }

  // The dialog opens: the panel-type list is read (TargetPanelTypes); a
  // panel type that is not in it gives way to the first entry.
  void Open();
  const std::vector<CString>& GetPanelTypes() const { return m_panelTypes; }
  // Another panel type chosen: the folder becomes its library folder.
  void ChoosePanelType(const CString& panelType);
  // "In:  <folder>/<name>", the line under the name.
  CString GetLocationText() const;
  // OK with the text of the name box: TRUE when the name is taken (the
  // dialog closes); FALSE, after the message that says why (none for an
  // empty name), when it is refused; the name box then shows the stored
  // name again.
  BOOL Accept(const CString& text);

 private:
  CString m_strName;
  CString m_strFolder;
  CString m_strLibrary;
  CString m_strPanelType;
  std::vector<CString> m_panelTypes;
};

class CThemeStyleNameModel {
 public:
  // The project theme's styles (not owned) and the category of the new
  // style.
  CThemeStyleNameModel(const CObList* styles, const CString& category) : m_pStyles(styles), m_strCategory(category) {}
  const CString& GetCategory() const { return m_strCategory; }
  // OK with the text of the name box: TRUE when the name is taken; FALSE
  // after the message that says why. The name box then shows the last
  // accepted name (empty at first).
  BOOL Accept(const CString& text);
  const CString& GetStyleName() const { return m_strName; }

 private:
  const CObList* m_pStyles;
  CString m_strCategory;
  CString m_strName;
};

class CThemeRedefineStyleModel {
 public:
  CString styleName, category, projectPath, backupFileName;
  BOOL applyToAll = FALSE;
  BOOL replaceGraphics = TRUE;
  BOOL backup = FALSE;

  // "Redefine <category> Theme Style: <style>".
  CString GetTitle() const;
  // "Backup the project file (<backup file name>)".
  CString GetBackupText() const;
  // "&Replace Existing Graphics" can be changed only while the changes go
  // to every object of the kind.
  BOOL IsReplaceGraphicsEnabled() const { return applyToAll; }
};

}  // namespace qv::themes
