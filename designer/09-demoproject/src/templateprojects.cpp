/*
 * Makes the template project files on disk from a table that pairs each file name with a panel
 * type. For each row a new document is created for the panel type, stripped of the pages it came
 * with, given a fixed set of pages and saved. Failures are collected as paths, so one bad template
 * does not stop the rest.
 */
#include "qvdemoproject/templateprojects.h"

#include <filesystem>

#include "qvapp/app.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"

namespace qv::demo {

const std::vector<TemplateProject>& ShippedTemplates() {
  // Each row gets the same pages from BuildTemplateProject; only the file name and panel type
  // differ.
  static const std::vector<TemplateProject> templates = {{"SystemBar5000.qvt", "QLT-5000"}};
  return templates;
}

namespace {

void AddText(CPrjItem& page, const CRect& r, const char* text) {
  CQWNObjectFactory factory(page.GetPanel());
  CDrawObj* object = factory.NewObject(5, TRUE, r.left, r.top, r.right, r.bottom);
  if (!object) return;
  // Only the first inactive state gets the text; an object without states still joins the page,
  // just without text.
  if (CDrawObjPropStateList* list = object->GetInactiveStateList(); list && !list->IsEmpty())
    static_cast<CDrawObjPropState*>(list->GetHead())->SetText(text);
  page.GetObjectList()->AddTail(object);
}

}  // namespace

void BuildTemplateProject(CPrjDoc& document) {
  // The template holds exactly the pages below: what the panel's feature
  // pass gave the new project goes first.
  document.RemoveSystemBarPages();
  document.RemoveDockingReleasePages();
  document.RemoveAllPageGroups();
  const int width = document.GetPrjData()->m_nPageWidth;
  if (CPrjItem* bar = document.CreatePageItem("System Bar", TRUE)) {
    CPageData& data = *bar->GetPageData();
    data.m_bSystemBar = 1;
    data.m_popup[0] = 1;
    data.GetJoin().SetNumber(17922);
    // The bar takes the project's page width, read above, and is 23 high, so the text rectangle
    // from 2 to 21 fits its height.
    bar->SetPageSize(width, 23);
    data.m_crBack = RGB(64, 128, 128);
    data.m_nGridX = data.m_nGridY = 4;
    data.m_bGridVisible = 0;
    AddText(*bar, CRect(115, 2, 512, 21), "Place Buttons and Objects for SystemBar Here");
  }
  if (CPrjItem* release = document.CreatePageItem("Wallmount Docking Station Release", FALSE)) {
    release->GetPageData()->m_nKind = 4;
    // The name must match the one given to CreatePageItem, and the page must exist by then.
    document.SetFirstPage("Wallmount Docking Station Release", FALSE);
    AddText(*release, CRect(20, 20, 300, 60), "Release the panel from its docking station");
  }
  if (CPrjItem* indicator = document.CreatePageItem("PageGroupIndicator", TRUE)) {
    indicator->GetPageData()->m_nKind = 7;
    indicator->SetPageSize(120, 16);
    AddText(*indicator, CRect(0, 0, 120, 16), "o o o");
  }
}

std::vector<std::string> WriteShippedTemplates(const std::string& folder) {
  std::vector<std::string> failed;
  std::error_code ec;
  // With an error code the call reports failure without throwing; the code is not read, so the
  // returned paths alone tell the caller what failed.
  std::filesystem::create_directories(folder, ec);
  for (const TemplateProject& t : ShippedTemplates()) {
    const std::string path = (std::filesystem::path(folder) / t.fileName).string();
    CPrjDoc document;
    // A template is made as an internal operation: it imports nothing.
    CQuorvelApp& app = document.GetProgram();
    const BOOL internal = app.m_bInternalOperation;
    app.m_bInternalOperation = TRUE;
    bool ok = document.NewProjectOfType(qv::FromNativePath(path), t.panelType) != FALSE;
    // Put back before the result is looked at, so a failed creation cannot leave the flag set;
    // building and saving run with the earlier value.
    app.m_bInternalOperation = internal;
    if (ok) {
      BuildTemplateProject(document);
      ok = document.OnSaveDocument(qv::FromNativePath(path)) != FALSE;
    }
    // Either step failing lists the path once; an empty result means each save reported success.
    if (!ok) failed.push_back(path);
  }
  return failed;
}

}  // namespace qv::demo
