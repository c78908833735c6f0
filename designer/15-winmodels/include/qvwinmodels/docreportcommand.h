// File > Generate Project Document...: the documentation options dialog
// ("Project Documentation") without its window, and the command that
// writes the report of the open project beside it and shows it.
#pragma once

#include <string>
#include <vector>

#include "qvcore/cstring.h"

namespace qv::windows {

struct CommandContext;

// "Project Documentation": which pages and which kinds of information the
// report holds. The designer picks pages (at least one for OK) and the
// sections; "Display S&ubpages" is offered only with the digital objects.
// A project of rich graphics pages offers only the pages and the graphics.
class CPresentationModel {
 public:
  static constexpr int kHelpTopic = 1676;
  static constexpr int kFlashHelpTopic = 84;
  // The sections, in the order of the report settings.
  enum Section { kDigital = 0, kSubpages, kAnalog, kSerial, kAdditional, kThemeStyle, kGraphics, kSectionCount };

  // The pages offered (all pages but the reserved ones), the section
  // settings, the join-numbers choice and whether the project's pages
  // are rich graphics pages.
  CPresentationModel(std::vector<CString> pages, const int (&sections)[kSectionCount], bool joins, bool flashProject);

  const std::vector<CString>& GetPages() const { return m_pages; }
  bool IsPageSelected(int index) const { return m_selected[static_cast<size_t>(index)]; }
  void SetPageSelected(int index, bool on);
  void SelectAll();
  void UnselectAll();
  int GetSelectedCount() const;
  // The count label: the number of selected pages, "None" for none.
  CString GetCountText() const;
  bool IsOkEnabled() const { return GetSelectedCount() > 0; }

  bool GetSection(Section section) const { return m_sections[section]; }
  // Ticking the subpages also ticks the digital objects; clearing the
  // digital objects disables the subpages.
  void SetSection(Section section, bool on);
  bool IsSectionEnabled(Section section) const;
  bool GetJoins() const { return m_joins; }
  void SetJoins(bool on) { m_joins = on; }
  bool IsJoinsEnabled() const { return !m_flash; }
  int GetHelpTopic() const { return m_flash ? kFlashHelpTopic : kHelpTopic; }

  // OK: the sections as they go back into the settings (the subpages only
  // while their box is enabled) and the selected pages in list order.
  void Accept(int (&sections)[kSectionCount], std::vector<CString>& pages) const;

 private:
  std::vector<CString> m_pages;
  std::vector<bool> m_selected;
  bool m_sections[kSectionCount] = {};
  bool m_joins = false;
  bool m_flash = false;
};

// The pages a report offers: every page of the project in its order but
// the reserved "~DummyFlashPage" and "_QUORVEL_Sound_Manager_QUORVEL_"
// (and the project tree's folder entries, which are no pages).
std::vector<CString> DocumentationPages(CommandContext& c);

// File > Generate Project Document...: the report path beside the project
// (nothing for a path without an extension), the options dialog (none in
// quiet mode, where joins and six sections are on), the report, the
// notice where it was written and the report in the browser window. The
// group marks are off meanwhile; the options go back into the settings
// (the join-numbers choice serves this report only).
void GenerateProjectDocument(CommandContext& c);

// File > Generate Project Document from QVZ: with no project open, a
// compiled package chosen by the designer is imported as a temporary
// project (from a copy in the temporary folder) and reported without the
// options dialog; the report goes beside the package ("<title>.doc"),
// which is then shown, the temporary project is closed and nothing of it
// stays in the temporary folder, and the display and report settings are
// as they were before the command.
void GenerateDocumentFromPackage(CommandContext& c);

}  // namespace qv::windows
