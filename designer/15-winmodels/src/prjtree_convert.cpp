// The project tree's "Convert to Kelvo Graphics": a project of classic pages
// rebuilt as a new rich-page project, which is then saved and closed (or,
// when the conversion gave it up, deleted) with the source project; one
// that cannot be saved stays open.
#include <filesystem>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvprogress/progresswnd.h"
#include "qvshell/shell.h"
#include "qvwinmodels/prjtree.h"

namespace qv::windows {

namespace {

// The editor windows of the project's pages close before the project does.
void ClosePageViews(CPrjDoc& document) {
  const auto& windows = document.GetContext().windows;
  if (!windows.closePageView) return;
  std::vector<CPrjItem*> open;
  CPrjDocIterator pages(&document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (page->GetPageWindow() || page->GetView()) open.push_back(page);
  for (CPrjItem* page : open) windows.closePageView(page);
}

}  // namespace

bool CPrjTreeModel::CanConvertToKelvoGraphics(const CPrjDoc* document) {
  return document && !document->IsKelvoGraphicsProject() &&
         pnlIsPropSupport(pnl::kPropRemoteEditor, 0, 1, document->GetPanelType()) != 2;
}

int CPrjTreeModel::ConvertToKelvoGraphics() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!CanConvertToKelvoGraphics(document)) return 0;
  const CPrjDoc::KelvoConversion result = document->ConvertToKelvoGraphicsProject([this](int& outcome) -> CPrjDoc* {
    outcome = m_shell.OnNewProject();
    return outcome == CQuorvelShell::kOpened ? m_shell.GetActiveDocument() : nullptr;
  });
  CProgressWnd progress(m_shell.GetProjectContext().progressViews);
  progress.Create(nullptr, "Progress", true);
  progress.EnableCancel(false);
  progress.SetRange(0, 2, 1);
  progress.GoModal("Progress");
  progress.Clear();
  progress.SetText("Closing source project. Please be patient...");
  progress.Show();
  progress.StepIt();
  if (!result.keepSource) {
    ClosePageViews(*document);
    document->OnFileClose();
  }
  SyncProjects();
  if (CPrjDoc* made = result.project) {
    if (made->IsModified() && !result.discardResult) {
      if (!made->OnSaveDocument(made->GetProjectFilePath())) {
        // The save has said why; the new project stays open with what the
        // conversion made, for the designer to save elsewhere.
        progress.Hide();
        SyncProjects();
        return 0;
      }
      made->SetProjectModified(FALSE, TRUE);
    }
    progress.SetText("Closing target project. Please be patient...");
    progress.StepIt();
    const CString path = made->GetProjectFilePath();
    if (result.discardResult) made->SetProjectModified(FALSE, TRUE);
    ClosePageViews(*made);
    made->OnCloseDocument();
    SyncProjects();
    if (result.discardResult && !path.IsEmpty()) {
      std::error_code ignored;
      std::filesystem::remove(qv::NativePath(path), ignored);
    }
  } else {
    progress.StepIt();
  }
  progress.Hide();
  return result.project && !result.discardResult ? 1 : 0;
}

}  // namespace qv::windows
