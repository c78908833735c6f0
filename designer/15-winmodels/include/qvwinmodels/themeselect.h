// The "Set Theme" dialog without its window: the installed themes listed
// with their theme groups, the row chosen at the start, the theme a choice
// (or Escape) records, and the preview picture of the theme under the
// selection.
//
// Without a caller's prompt the dialog asks for the default theme of a new
// project and lists only the themes that can be switched to; with one (a
// project naming a theme that is not installed) it lists every theme, the
// others after the switchable ones.
#pragma once

#include <utility>
#include <vector>

#include "qvcore/cstring.h"

class CThemeSelectModel {
 public:
  static constexpr const char* kTitle = "Set Theme";
  static constexpr const char* kDefaultPrompt = "Select a default project theme from the list of available themes";
  static constexpr const char* kDefaultTheme = "RX_Halden.xml";

  struct Row {
    CString name, group;
  };
  // The installed themes in their fixed order: file name and full path.
  using Installed = std::vector<std::pair<CString, CString>>;
  CThemeSelectModel(Installed installed, const CString& prompt);

  const CString& PromptText() const { return m_prompt; }
  bool DefaultMode() const { return m_bDefaultMode; }
  const std::vector<Row>& Rows() const { return m_rows; }
  // The row chosen at the start, when a default row was found.
  bool HasDefaultRow() const { return m_bDefaultFound; }
  int DefaultIndex() const { return m_nDefaultIndex; }

  // "Choose", a double click or Escape: the selected row (-1: none, the
  // default row then) names the theme; its place in the installed list
  // (unchanged when no theme has the name).
  void Choose(int selectedRow);
  CString m_strSelectedTheme;
  int m_nSelectedIndex = 0;

  // The theme file whose preview the selected row (-1: none) shows; empty
  // when the row names no installed theme.
  CString PreviewThemeOf(int selectedRow) const;
  // The default theme's file, shown once when the list first has the
  // focus (empty afterwards).
  CString TakeDefaultThemePath();
  // The preview picture of a theme file: the content of its first
  // PreviewImage element, beside the theme file; empty when the file
  // cannot be read or names none.
  static CString PreviewImagePath(const CString& themePath);

 private:
  CString RowTheme(int selectedRow) const;
  Installed m_installed;
  CString m_prompt;
  bool m_bDefaultMode = false;
  std::vector<Row> m_rows;
  int m_nDefaultIndex = 0;
  bool m_bDefaultFound = false;
  CString m_strDefaultThemePath;
};
