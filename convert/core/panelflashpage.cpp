/*
 * Converts a page of a Flash panel project without writing a page file for it: what the page
 * brings is its hard keys and a property dump text. BeginConvertPage comes first and records the
 * first page, then Export adds the hard keys to the base page's lists. FlashPageTexts walks a
 * project's pages and collects the dumps. The progress calls go to the project's dialog and do
 * nothing when there is none.
 */
#include "qvconvert/panelflashpage.h"

#include "qvconvert/panelproject.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"

CPanelFlashPageConversion::CPanelFlashPageConversion(CPanelProjectConversion* project)
    : CPanelPageConversion(project) {}

CPanelFlashPageConversion::CPanelFlashPageConversion(const CPanelFlashPageConversion& other)
    : CPanelPageConversion(other), m_flashPageUid(other.m_flashPageUid) {
  SetFlashPropDump(other.GetFlashPropDump());
}

CPanelFlashPageConversion& CPanelFlashPageConversion::operator=(const CPanelFlashPageConversion& other) {
  if (this == &other) return *this;
  // The panel page's CopyPage does not call the CPageConversion one, so the generic fields are
  // copied here first; the virtual CopyPage then adds the panel and Flash fields.
  CPageConversion::CopyPage(other);
  CopyPage(other);
  return *this;
}

CPanelFlashPageConversion::~CPanelFlashPageConversion() = default;

void CPanelFlashPageConversion::Initialize() {
  CPanelPageConversion::Initialize();
  m_flashPageUid = 0;
  m_hasPropDump = false;
  m_propDump.clear();
}

void CPanelFlashPageConversion::CopyPage(const CPageConversion& base) {
  CPanelPageConversion::CopyPage(base);
  const auto* other = dynamic_cast<const CPanelFlashPageConversion*>(&base);
  // A page of another kind is accepted: its panel fields have been copied by now, and the Flash
  // fields stay as they are.
  if (!other) return;
  m_flashPageUid = other->m_flashPageUid;
  if (other->GetFlashPropDump()) SetFlashPropDump(other->GetFlashPropDump());
}

CPageConversion* CPanelFlashPageConversion::CreateCopy() { return new CPanelFlashPageConversion(*this); }

void CPanelFlashPageConversion::SetFlashPropDump(const char* text) {
  // Null and an empty string both count as no dump.
  m_hasPropDump = text && *text;
  m_propDump = m_hasPropDump ? text : "";
}

int CPanelFlashPageConversion::BeginConvertPage() {
  if (IsFirstPage()) {
    // Compiler type 5 keeps the first page's name in the project instead of a file, and passes
    // over a sub page. Other types need a project, and write FirstPage.qvinfo when an output
    // folder is set.
    if (pnlGetCompilerType() == 5) {
      if (!IsSubPage() && m_project) {
        m_project->SetFirstPage(0);
        m_project->SetFirstPageName(GetName());
      }
    } else if (!GetPanelProject()) {
      return 0;
    } else if (GetPanelProject()->GetOutputFolder() && *GetPanelProject()->GetOutputFolder() && !WriteFirstPageInfo()) {
      // The first-page file goes with the files of the output folder; a
      // family that keeps none there (the XML family's Flash variant packs
      // its own list) has no place for it.
      return 0;
    }
  }
  if (CCmplProgressDlg* dlg = Progress()) dlg->BeginCmplPage(GetName(), GetControlCountTotal());
  return 1;
}

int CPanelFlashPageConversion::Export() {
  ExportHardKeys();
  return 1;
}

void CPanelFlashPageConversion::SetCompileText(int line, const char* text) {
  CCmplProgressDlg* dlg = Progress();
  if (!dlg) return;
  switch (line) {
    case 1: dlg->SetHeaderOne(text); break;
    case 2: dlg->SetHeaderTwo(text); break;
    case 3: dlg->SetHeaderThree(text); break;
    case 4: dlg->SetHeaderFour(text); break;
    case 5:
    case 6: dlg->SetCtrlName(text); break;
    default: break;
  }
}

void CPanelFlashPageConversion::SetPrgBar(int which, int position) {
  CCmplProgressDlg* dlg = Progress();
  if (!dlg) return;
  if (which == 1)
    dlg->SetPrjPrgBar(position);
  else if (which == 2)
    dlg->SetPgPrgBar(position);
}

void CPanelFlashPageConversion::SetTotalPgCtrls(int count) {
  if (CCmplProgressDlg* dlg = Progress()) dlg->SetTotalPgCtrls(count);
}

void CPanelFlashPageConversion::BeginShrinkImages(const char* pageName, int count) {
  if (CCmplProgressDlg* dlg = Progress()) dlg->BeginCmplPage(pageName, count);
}

std::vector<std::string> FlashPageTexts(const CProjectConversion& project) {
  std::vector<std::string> texts;
  // Texts come in page order; pages without a dump are skipped, so an index here is not a page
  // index.
  for (CPageConversion* page = project.GetFirstPage(); page; page = page->GetNextPage()) {
    const auto* flash = dynamic_cast<const CPanelFlashPageConversion*>(page);
    if (flash && flash->GetFlashPropDump()) texts.emplace_back(flash->GetFlashPropDump());
  }
  return texts;
}
