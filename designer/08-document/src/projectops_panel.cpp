// Panel-type change of a whole project: the page sizes on the new panel,
// the conversion of every page and subpage, what happens to subpages on
// panels without them and to the sound-manager page; and the rules that
// decide which panel types, page sizes and pasted pages a project takes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/panelchange.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/modelhost.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvmodel/convertwarning.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"

namespace qv::document {
namespace {

constexpr int kTypeSubpage = 10;

bool IsFreeSizeTarget(const CString& type) {
  return type == "ZRV-4" || type == "ZRV-4DI" || type == "VELKOR" || pnlGetPanelSizeTypeForPanel(type) == 1;
}

}  // namespace

// ---- Page sizes --------------------------------------------------------------------------------

int CPanelTypeChange::ComputePanelChangePageSizes(CSize& newSize, CString newType, CSize& oldSize, CString oldType) {
  CQuorvelApp& app = m_document.GetProgram();
  auto fail = [this](int line, int code, const char* what) {
    m_strPanelChangeError.Format("NVPANEL, Prjdoc, line %d, error %d: %s", line, code, what);
    m_document.LogMessage(m_strPanelChangeError);
    return 0;
  };
  // The new panel's code.
  const qvpanelcaps::PanelRef target(newType);
  if (!target.IsValid()) {
    CString what;
    what.Format("the panel database does not know the panel type %s.", newType.GetString());
    return fail(__LINE__, 0, what);
  }
  const int newCode = target.GetPanelCode();

  const DWORD oldMax = pnlGetMaxPageSizeForPanel(oldType);
  const int oldSizeType = pnlGetPanelSizeTypeForPanel(oldType);
  const int newSizeType = pnlGetPanelSizeTypeForPanel(newType);
  const CSize project(m_document.GetPrjData()->m_nPageWidth, m_document.GetPrjData()->m_nPageHeight);

  // The new-project size choice: for a custom-resolution project the
  // rich-graphics page size, else the chosen width and height.
  auto takeChoice = [&](bool withText) {
    newSize = CSize(app.m_nPendingWidth, app.m_nPendingHeight);
    if (withText) m_document.GetPrjData()->m_strResolution.Format("%dx%d", newSize.cx, newSize.cy);
  };

  if (IsFreeSizeTarget(newType)) {
    const bool hasSource = app.m_nSourcePageWidth != 0 && app.m_nSourcePageHeight != 0;
    newSize = hasSource ? CSize(app.m_nSourcePageWidth, app.m_nSourcePageHeight) : project;
    oldSize = newSize;
    if (app.m_bPendingCustomSize) takeChoice(true);
    return 1;
  }

  oldSize = CSize(LOWORD(oldMax), HIWORD(oldMax));
  if (IsPageSizeFree(oldType, newType) || IsMultiResolutionPanel(oldType) || oldSizeType == 1) oldSize = project;

  if (IsMultiResolutionPanel(newType)) {
    if (newSizeType == 1 || IsPageSizeValidForPanel(newType, project.cx, project.cy)) {
      newSize = project;
    } else {
      const DWORD max = pnlGetMaxPageSizeForPanel(newType);
      newSize = CSize(LOWORD(max), HIWORD(max));
    }
    return 1;
  }

  if (newCode == 2 || newType == "VELKOR" || pnlAllowChangePageSizeForPanel(newType)) {
    // The largest size of the project's panel (the new one: the project
    // takes its name before its pages convert).
    const DWORD max = m_document.GetPanel().GetMaxPageSize();
    newSize = CSize(LOWORD(max), HIWORD(max));
    return 1;
  }

  // A target of fixed size.
  if (oldMax == 0) {
    CString what;
    what.Format("the panel type %s has no page size.", oldType.GetString());
    return fail(__LINE__, 0, what);
  }
  const DWORD max = target.GetMaxPageSize();
  if (max == 0) {
    CString what;
    what.Format("the panel type %s has no page size.", newType.GetString());
    return fail(__LINE__, 0, what);
  }
  newSize = CSize(LOWORD(max), HIWORD(max));
  if (app.m_bPendingCustomSize) takeChoice(false);
  return 1;
}

// ---- The change ---------------------------------------------------------------------------------

int CPanelTypeChange::ChangePanelType(CString newType, CString oldType) {
  m_strPanelChangeError.Empty();
  m_document.ClearConversionWarning();
  CSize newSize, oldSize;
  if (!ComputePanelChangePageSizes(newSize, newType, oldSize, oldType)) return 0;
  if (newSize.cx <= 0 || newSize.cy <= 0) {
    // A page size of nothing would lose every object's place on the page.
    m_strPanelChangeError.Format("The panel type %s gives no page size: the project was not converted.",
                                 newType.GetString());
    m_document.LogMessage(m_strPanelChangeError);
    return 0;
  }

  // The code the project's panel has now (its pages convert from it) and
  // the new panel's.
  const int oldCode = m_document.GetPanel().GetPanelCode();
  const qvpanelcaps::PanelRef target(newType);
  if (!target.IsValid()) {
    CString text;
    text.Format("NVPANEL, Prjdoc, line %d, error %d: the panel type %s could not be made current.", __LINE__,
                PNL_ERR_UNKNOWN_PANEL, newType.GetString());
    m_document.LogMessage(text);
  }
  const int newCode = target.GetPanelCode();
  m_document.GetPrjData()->m_nPageWidth = newSize.cx;
  m_document.GetPrjData()->m_nPageHeight = newSize.cy;
  ConvertPagesToPanel(newSize.cx, newSize.cy, newCode, newType, oldSize.cx, oldSize.cy, oldCode, oldType, 0);
  m_document.SetProjectModified(TRUE, TRUE);
  return 1;
}

void CPanelTypeChange::ConvertPagesToPanel(int newWidth, int newHeight, int newCode, CString newType, int oldWidth,
                                           int oldHeight, int oldCode, CString oldType, int last) {
  m_document.ClearUnsupportedLists();
  char soundDef[96] = {};
  const qvpanelcaps::PanelRef target(newType);
  const bool hasSounds = target.GetFirstSoundDef(soundDef, 95) != 0;
  const bool soundOnly = target.IsSoundOnlyPanel() != 0;

  auto deletePage = [this](CPrjItem* page) {
    page->ReleaseObjects();
    m_document.ForgetUndoRecordsOf(page);
    m_document.RemoveItem(page);  // the returned owner deletes it
  };
  auto pages = [this](bool subpages) {
    std::vector<CPrjItem*> list;
    CPrjDocIterator it(&m_document);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
      if ((page->IsSubpage() != 0) == subpages) list.push_back(page);
    return list;
  };
  // Every page converts itself as part of a project-wide conversion; the
  // last value (always 0) stands for the undo step: a panel change records
  // no undo.
  (void)last;
  auto convert = [&](CPrjItem* page, int fromWidth, int fromHeight) {
    page->ConvertToPanel(newWidth, newHeight, newCode, newType, fromWidth, fromHeight, oldCode, oldType, 1, nullptr);
  };

  // The pages go one by one under the document's progress window; the
  // conversion cannot be stopped half way (a project half on each panel
  // would be kept by nothing), so its Cancel is disabled.
  const bool withProgress = !m_document.IsProgressShown();
  const int total = static_cast<int>(pages(true).size() + pages(false).size());
  int done = 0;
  auto progress = [&](const char* kind, CPrjItem* page) {
    if (!withProgress) return;
    m_document.StepProgress();
    CString text;
    text.Format("Converting %s '%s' (%d of %d).", kind, page->GetPageName().GetString(), ++done, total);
    m_document.SetProgressText(text);
    m_document.IsProgressCancelled();
  };
  if (withProgress) {
    m_document.ShowProgress(total + 2, 0);
    m_document.SetProgressTitle("Converting pages");
  }

  // Subpages first.
  std::vector<CPrjItem*> converted;
  for (CPrjItem* page : pages(true)) {
    progress("Subpage", page);
    if (page->IsFlashPage()) {
      convert(page, oldWidth, oldHeight);
      continue;
    }
    // A panel that lists no object kinds says nothing against subpages.
    if (target.GetFirstObjectID() != 0 && !target.IsObjectIDInList(kTypeSubpage)) {
      const CString question =
          "The " + m_document.GetPanelType() + " does not support Subpage. Do you want to convert the Subpage to Page?";
      if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        deletePage(page);
        continue;
      }
      CPageData& data = *page->GetPageData();
      data.m_bSubpage = 0;
      if (data.m_wBack == 2) data.m_crBack = 0xFFFFFF;
    }
    page->SetView(nullptr);
    converted.push_back(page);
    if (page->IsSystemBar())
      convert(page, newWidth, newHeight);
    else if (!page->IsWindowLayout())
      convert(page, oldWidth, oldHeight);
  }

  // Then the pages (a subpage turned into a page above is converted once).
  for (CPrjItem* page : pages(false)) {
    if (std::find(converted.begin(), converted.end(), page) != converted.end()) continue;
    progress("Page", page);
    if (page->IsFlashPage()) {
      convert(page, oldWidth, oldHeight);
      continue;
    }
    const bool soundManager = page->IsSoundManagerPage() != 0;
    if ((!soundOnly && soundManager && (newCode == 1 || newCode == 2 || newCode == 5)) ||
        (soundOnly && !soundManager)) {
      deletePage(page);
      continue;
    }
    if (soundManager) {
      if (!hasSounds) deletePage(page);
      continue;
    }
    page->SetView(nullptr);
    if (page->IsWindowLayout()) continue;
    convert(page, oldWidth, oldHeight);
  }

  if (soundOnly) m_document.DeleteUnusedResources();
  if (withProgress) m_document.EndProgress();
  m_document.ShowUnsupportedReport();
}

// ---- Panel compatibility -------------------------------------------------------------------------

BOOL IsMultiResolutionPanel(const CString& type) {
  static const char* const kNamed[] = {"HMDX-ZGN-CH", "HMDX-ZGN-XGK", "ODN", "QLT-ZGN", "ODN-2-MSO", "ODN-2_1GB"};
  for (const char* name : kNamed)
    if (type == name) return TRUE;
  const int sizeType = pnlGetPanelSizeTypeForPanel(type);
  return sizeType == 2 || sizeType == 3;
}

BOOL HasResolutionList(const CString& type) { return pnlGetPanelSizeTypeForPanel(type) == 3; }

namespace {

// "WxH" into a size; a text with nothing before its "x" is first made
// into that form by the panel. False when no "x" is there.
bool ParseResolution(CString text, CSize& size, const qvpanelcaps::PanelRef& panel) {
  if (text.Find('x') <= 0) {
    char real[PNL_TEXT_SIZE] = {};
    if (panel.GetRealPageSize(text, real, PNL_TEXT_SIZE)) text = real;
  }
  const int x = text.Find('x');
  if (x < 0) return false;
  size = CSize(std::atoi(text.Left(x).GetString()), std::atoi(text.Mid(x + 1).GetString()));
  return true;
}

}  // namespace

BOOL IsPageSizeValidForPanel(const CString& type, int width, int height) {
  for (DWORD size = pnlGetMaxPageSizeForPanel(type); size != 0; size = pnlGetNextMaxPageSizeForPanel(type))
    if (LOWORD(size) == width && HIWORD(size) == height) return TRUE;
  if (pnlGetPanelSizeTypeForPanel(type) != 3) return FALSE;
  char buffer[100] = {};
  const qvpanelcaps::PanelRef panel(type);
  for (BOOL more = panel.GetFirstResolution(buffer, 100); more; more = panel.GetNextResolution(buffer, 100)) {
    CSize size;
    if (ParseResolution(buffer, size, panel) && size.cx == width && size.cy == height) return TRUE;
  }
  return FALSE;
}

BOOL IsPageSizeFree(const CString& type, const CString& other) {
  if (type == "VELKOR") return TRUE;
  if (other == "ZRV-4" || other == "ZRV-4DI" || other == "VELKOR") return TRUE;
  if (pnlAllowChangePageSizeForPanel(type)) return TRUE;
  return pnlGetPanelSizeTypeForPanel(type) == 1;
}

CSize ParsePageSize(const CString& text, const qvpanelcaps::PanelRef& panel) {
  CSize size(1024, 768);
  if (text.IsEmpty()) return size;
  CString form = text;
  if (form.Find('x') < 0) {
    char real[PNL_TEXT_SIZE] = {};
    form = panel.GetRealPageSize(text, real, PNL_TEXT_SIZE) ? CString(real) : CString();
  }
  const int x = form.Find('x');
  if (x >= 0) size = CSize(std::atoi(form.Left(x).GetString()), std::atoi(form.Mid(x + 1).GetString()));
  return size;
}

}  // namespace qv::document

// ---- Conversion report -------------------------------------------------------------------------

void CPrjDoc::ShowUnsupportedReport() {
  if ((m_unsupportedObjects.GetSize() == 0 && m_unsupportedFeatures.GetSize() == 0) ||
      qv::model::host::ConfigToolMode(this))
    return;
  CString objects, features;
  for (int i = 0; i < m_unsupportedObjects.GetSize(); ++i) objects += m_unsupportedObjects[i] + "\n";
  for (int i = 0; i < m_unsupportedFeatures.GetSize(); ++i) features += m_unsupportedFeatures[i] + "\n";
  m_strConversionWarning =
      CString(CConversionWarningText::kIntroduction) + "\nObjects:\n" + objects + "Features:\n" + features;
  // The program's conversion warning dialog (a message box without windows).
  GetProgram().ShowConversionWarning(this, m_unsupportedObjects, m_unsupportedFeatures);
}

int CPrjDoc::CanPasteFromSource() const {
  CQuorvelApp& app = GetProgram();
  // The clipboard holds what the source project wrote at the copy, in the
  // panel type it had then.
  if (!app.GetCopySourceDoc() || app.m_bMemoryLimitReached) return 0;
  const CString sourceType = app.GetCopySourcePanelType();
  if (sourceType.IsEmpty() || m_strPanelType.IsEmpty()) return 0;
  const int code = pnlGetPanelCodeForPanel(m_strPanelType);
  const int sourceCode = pnlGetPanelCodeForPanel(sourceType);
  if ((code == 14 || sourceCode == 14) && code != sourceCode) return 0;
  const int compiler = pnlGetCompilerTypeForPanel(m_strPanelType);
  const int sourceCompiler = pnlGetCompilerTypeForPanel(sourceType);
  if ((compiler == 12 && sourceCompiler != 12) || (compiler == 13 && sourceCompiler != 13)) return 0;
  return pnlCanSaveAs2ThisPanel(m_strPanelType, sourceType) ? 1 : 0;
}

int CPrjDoc::IsEditAllowed(BOOL ctrlDown) const {
  char buffer[100] = {};
  if (!GetPanel().GetBuiltInProjectName(buffer, 100)) return 1;
  return ctrlDown ? 1 : 0;
}

BOOL IsGeneralCompilerType(int compilerType) { return compilerType != 12 && compilerType != 13; }
BOOL IsGeneralCompilerPanel(const CString& panelType) {
  return IsGeneralCompilerType(pnlGetCompilerTypeForPanel(panelType));
}

int CPrjDoc::SaveCopyForPanel(const CString& target, const CString& targetPath) {
  CQuorvelApp& app = GetProgram();
  app.m_nSourcePageWidth = m_prjData.m_nPageWidth;
  app.m_nSourcePageHeight = m_prjData.m_nPageHeight;
  const CString current = m_strPanelType;
  const int code = pnlGetPanelCodeForPanel(current);
  const int targetCode = pnlGetPanelCodeForPanel(target);
  const int compiler = pnlGetCompilerTypeForPanel(current);
  const int targetCompiler = pnlGetCompilerTypeForPanel(target);
  auto refuse = [this](const char* text) {
    if (!qv::model::host::ConfigToolMode(this)) AppMessageBox(text, MB_OK);
    return 0;
  };
  if ((code == 7) != (targetCode == 7)) return refuse("ZDL-500 only can save as ZDL-500.");
  if ((compiler == 12) != (targetCompiler == 12)) return refuse("OPLU only can save as OPLU.");
  if (targetCode == 2) return refuse("We do not support BROWSER project from this version.");
  if ((compiler == 13) != (targetCompiler == 13)) return refuse("ZDLX-2 only can save as ZDLX-2.");
  // The copy, its conversion and the compiled companion file are the Save
  // As of the project (which also refuses what the panel library refuses).
  return SaveAsPanel(CString(GetProjectFilePath()), targetPath, current, target);
}
