// Bringing a rich project's records up to the installed control schemas on
// request: the project record alone, or every page of the project with its
// controls, under the progress window, then the version stamp and the
// question to save.
#include <cstdlib>
#include <optional>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/docevents.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"

bool CPrjKelvo::MigrateRecord(mySWF& record) {
  CPrjItem* page = record.PageItem;
  if (!page) return false;
  if (record.SwfId == -1 && RotationSupported() &&
      !(record.PropertyRoot && record.PropertyRoot->FindPropertyByKey("Root.Properties.LockOrientation", 0)))
    m_bNeedsSaveAs = true;
  // The library's entry of the record's kind gives the version it takes
  // (the page is not listed again: it is being updated).
  const IKelvoDocument::PageUpdateFlags flags = page->m_kelvoUpdate;
  page->m_kelvoUpdate.force = 1;
  page->m_kelvoUpdate.queued = 1;
  const bool opening = m_bOpening;
  m_bOpening = true;
  m_manager.CheckForUpdate(record);
  m_bOpening = opening;
  const bool done = ForceSchemaUpdate(*page, record);
  page->m_kelvoUpdate = flags;
  return done;
}

void CPrjKelvo::ListEveryPageForUpdate() {
  for (CPrjItem* page : PageItems()) {
    if (!page->IsFlashPage() || page == m_document.GetDummyFlashPage() ||
        page->GetPageName() == CPrjItem::kSoundManagerPage)
      continue;
    if (!IsPageListedForUpdate(page->GetPageName())) ListPageForUpdate(page->GetPageName(), page->IsSubpage() != 0);
  }
}

void CPrjKelvo::ClearPagesToUpdate() {
  m_pagesToUpdate.clear();
  m_pagesToUpdate2.clear();
  m_controlsToUpdate.clear();
}

int CPrjDoc::GetProjectVersionNumber() {
  const CProperty* root = GetProjectSWF().PropertyRoot;
  const CProperty* version = root ? root->FindPropertyByName("VersionNumber", 1) : nullptr;
  if (!version) return -1;
  CString digits = version->GetValue();
  digits.Remove('.');
  return std::atoi(digits.GetString());
}

void CPrjDoc::StampProjectVersion(BOOL show) {
  mySWF& project = GetProjectSWF();
  if (!project.PropertyRoot) return;
  // The installed package is the control library: the version its
  // manifest gives the project record, which is what an open compares the
  // record's stamp with.
  if (!project.Version.IsEmpty())
    if (CProperty* version = project.PropertyRoot->FindPropertyByName("VersionNumber", 1))
      version->SetValue(project.Version);
  if (show) GetKelvo().ShowObjectProperties(project.PropertyRoot);
}

int CPrjDoc::PromptSaveAsAfterUpdate() {
  if (!GetKelvo().NeedsSaveAs()) return 0;
  AppMessageBox("Success! All controls have been updated to the new version.\nPlease perform a Save As to New Project.",
                MB_ICONQUESTION | MB_OK);
  return 1;
}

int CPrjDoc::LogSelectedPageZOrder(const CString& pageName) {
  CPrjItem* page = FindPageByName(pageName);
  if (!page || !page->IsFlashPage()) return 0;
  int listed = 0;
  for (const auto& child : page->GetFlashContainer().Children()) {
    if (child->Removed || child->SwfId <= 0) continue;
    const CProperty* z =
        child->PropertyRoot ? child->PropertyRoot->FindPropertyByNameAndParent("Z", "PositionAndSize", 1) : nullptr;
    CString line;
    line.Format("Name: \" %s \"  ,  ID: %d  ,  Swf Z: %d , Prop Z: %s", child->Name.GetString(), child->SwfId,
                child->ZOrder, z ? z->GetValue().GetString() : "");
    LogMessage(line);
    ++listed;
  }
  LogMessage("... Complete ...");
  return listed;
}

int CPrjDoc::UpdateControls(int flag) {
  if (!IsKelvoGraphicsProject()) return 0;
  CPrjKelvo& kelvo = GetKelvo();
  if (flag == 1) {
    CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
    // The library as it is installed now.
    LoadManifestXmlFlash();
    mySWF& project = GetProjectSWF();
    const bool done = kelvo.MigrateRecord(project);
    if (done) {
      CString line;
      line.Format("~%s was brought up to version %s of the control library", project.Name.GetString(),
                  project.Version.GetString());
      kelvo.Manager().LogMessage(line, 0);
    }
    StampProjectVersion(TRUE);
    return done ? 1 : 0;
  }
  kelvo.ListEveryPageForUpdate();
  return UpdateControlsToNewVersion();
}

int CPrjDoc::UpdateControlsToNewVersion() {
  if (!IsKelvoGraphicsProject()) return 0;
  CPrjKelvo& kelvo = GetKelvo();
  const std::vector<CString> pages = kelvo.PagesToUpdate();
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  // The grid lets go of the trees before their rows are made again.
  kelvo.LoadPropertyGrid(nullptr);
  // The records are migrated as one project-wide operation; the pages'
  // views load them again once it is over.
  std::vector<CPrjItem*> refitted;
  std::optional<FlashBatchOperation> batch(std::in_place, RichPageState());
  LoadManifestXmlFlash();
  kelvo.MigrateRecord(GetProjectSWF());
  // The bar counts the pages, from 0 (a step per page fills it at the last
  // one); the inner bar, the controls of the page being updated. (The
  // window is looked up at each use: the work may close it.)
  OpenModalProgress(static_cast<int>(pages.size()), true)
      .SetCancelMessage("Would you like to stop the update process?");
  const auto window = [this]() -> CProgressWnd* { return m_bProgressShown ? m_progressWnd.get() : nullptr; };
  SetProgressText("Updating controls. Please wait...");
  if (window()) window()->ShowInnerBar(true);
  for (const CString& name : pages) {
    if (IsProgressCancelled()) break;
    CPrjItem* page = FindPageByName(name);
    if (!page || !page->IsFlashPage()) continue;
    StepProgress();
    CFlashContainer& container = page->GetFlashContainer();
    mySWF& record = container.GetPageRecord();
    record.PageItem = page;
    kelvo.MigrateRecord(record);
    std::vector<mySWF*> children;
    for (const auto& child : container.Children())
      if (!child->Removed) children.push_back(child.get());
    const int count = static_cast<int>(children.size());
    if (CProgressWnd* shown = window()) {
      // Emptied first: the bar never shows the last page's part of the
      // new range.
      shown->SetInnerPos(0);
      shown->SetInnerRange(0, count, 1);
    }
    for (int j = 0; j < count; ++j) {
      if (CProgressWnd* shown = window()) shown->InnerStepIt();
      mySWF& child = *children[static_cast<size_t>(j)];
      if (child.RotatedLeft == 0 && child.RotatedTop == 0 && child.RotatedWidth == 0 && child.RotatedHeight == 0)
        child.RotatedLeft = child.RotatedTop = -1;
      CString text;
      text.Format("Updating Page '%s'\nControl '%s' %d out of %d.\nPlease wait...", page->GetPageName().GetString(),
                  child.PropertyRoot ? child.PropertyRoot->GetName().GetString() : child.Name.GetString(), j + 1,
                  count);
      SetProgressText(text);
      kelvo.MigrateRecord(child);
    }
    page->SetModified(TRUE);
    // The page's view starts again from the migrated records; steps that
    // hold the records' old trees go with them.
    page->FreeUndoHistory();
    refitted.push_back(page);
  }
  for (CPrjItem* page : kelvo.PageItems()) page->m_kelvoUpdate = {};
  kelvo.ClearPagesToUpdate();
  EndProgress();
  batch.reset();
  for (CPrjItem* page : refitted) Notify(qv::document::CDocumentEvent::kRichPageRefitted, page);
  StampProjectVersion(FALSE);
  int result = 1;
  if (PromptSaveAsAfterUpdate()) {
    kelvo.SetNeedsSaveAs(false);
    result = kUpdateWantsSaveAs;
  } else if (AppMessageBox("Success! All controls have been updated to the new version.\nSave Project Now?",
                           MB_YESNO | MB_ICONQUESTION) == IDYES) {
    if (OnSaveDocument(GetProjectFilePath())) MarkUndoSavePoint();
  }
  return result;
}
