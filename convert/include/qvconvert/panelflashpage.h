// The page conversion of a rich-control (Kelvo Graphics) page: it writes no
// page file of its own. It carries the page's XML text and its uid, which
// the family writers place in the project's environment file, turns its
// hard keys into records, and gives the design program a handle on the
// compile progress dialog (header lines, progress bars, control totals,
// the image-shrinking pass) while such a project compiles.
#pragma once

#include <string>
#include <vector>

#include "qvconvert/panelpage.h"

class CPanelFlashPageConversion : public CPanelPageConversion {
 public:
  explicit CPanelFlashPageConversion(CPanelProjectConversion* project);
  CPanelFlashPageConversion(const CPanelFlashPageConversion& other);
  CPanelFlashPageConversion& operator=(const CPanelFlashPageConversion& other);
  ~CPanelFlashPageConversion() override;

  // The first page: on a panel of compiler type 5 a page (not a subpage)
  // names itself the project's first page; on any other panel the
  // first-page information file is written. 0 when that file cannot be
  // made.
  int BeginConvertPage() override;
  // The hard keys as records; 1.
  int Export() override;
  CPageConversion* CreateCopy() override;

  void SetFlashPageUID(int uid) { m_flashPageUid = uid; }
  int GetFlashPageUID() const { return m_flashPageUid; }
  // An empty text stores nothing.
  void SetFlashPropDump(const char* text);
  // The page's XML text; null when none was set.
  const char* GetFlashPropDump() const { return m_hasPropDump ? m_propDump.c_str() : nullptr; }

  // The progress dialog of the project: line 1-4 the header lines, 5 and 6
  // the control name; bar 1 the project's, 2 the page's. Without a project
  // or a dialog these do nothing.
  void SetCompileText(int line, const char* text);
  void SetPrgBar(int which, int position);
  void SetTotalPgCtrls(int count);
  void BeginShrinkImages(const char* pageName, int count);

 protected:
  void Initialize() override;
  void CopyPage(const CPageConversion& other) override;

 private:
  int m_flashPageUid = 0;
  bool m_hasPropDump = false;
  std::string m_propDump;
};

// The XML texts of the project's rich-control pages, in page-list order
// (the pages without a text left out).
std::vector<std::string> FlashPageTexts(const CProjectConversion& project);
