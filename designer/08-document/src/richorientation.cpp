// The layouts of rich pages on panels that turn: every page of a project
// set back to its primary layout on request, and the page sizes the pages'
// containers hold given back to their pages.
#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/docevents.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvprogress/progresswnd.h"
#include "pageops_internal.h"
#include "qvproperties/property.h"

using qv::document::detail::DocumentPages;

namespace {

// Sets a row of the record's tree found by its key; true when its value changed.
bool SetRow(mySWF& record, const char* key, const char* value) {
  CProperty* row = record.PropertyRoot ? record.PropertyRoot->FindPropertyByKey(key, 0) : nullptr;
  if (!row || row->GetValue() == value) return false;
  row->SetValue(value);
  return true;
}

}  // namespace

bool CPrjItem::ResetToPrimaryOrientation(CPrjDoc* document) {
  if (!IsFlashPage()) return false;
  CFlashContainer& container = GetFlashContainer();
  bool turned = false;
  if (m_bRotatedLayout) {
    // The page edits its primary layout first, so that the rows shown
    // below and what the container reports belong to that layout.
    m_bRotatedLayout = FALSE;
    container.SetRotation(0);
    container.RefreshMarkedProperties(container.GetPageRecord(), 0);
    for (const auto& child : container.Children()) container.RefreshMarkedProperties(*child, 0);
    turned = true;
  }
  bool changed = false;
  for (const auto& child : container.Children()) {
    if (child->Removed || !child->IsSubpageRef) continue;
    mySWF& reference = *child;
    if (reference.RotatedLeft != -1 || reference.RotatedTop != -1 || reference.RotatedWidth != 0 ||
        reference.RotatedHeight != 0 || reference.ScaleX != 1.0f || reference.ScaleY != 1.0f ||
        reference.RotatedScaleX != 1.0f || reference.RotatedScaleY != 1.0f)
      changed = true;
    reference.RotatedLeft = reference.RotatedTop = -1;
    reference.RotatedWidth = reference.RotatedHeight = 0;
    reference.ScaleX = reference.ScaleY = reference.RotatedScaleX = reference.RotatedScaleY = 1.0f;
    for (const auto& [key, value] : {std::pair{"Root.Properties.RotatedPositionAndSize.Top", "-1"},
                                     std::pair{"Root.Properties.RotatedPositionAndSize.Left", "-1"},
                                     std::pair{"Root.Properties.RotatedPositionAndSize.Width", "0"},
                                     std::pair{"Root.Properties.RotatedPositionAndSize.Height", "0"},
                                     std::pair{"Root.Properties.PositionAndSize.ScaleX", "1"},
                                     std::pair{"Root.Properties.PositionAndSize.ScaleY", "1"},
                                     std::pair{"Root.Properties.RotatedPositionAndSize.ScaleX", "1"},
                                     std::pair{"Root.Properties.RotatedPositionAndSize.ScaleY", "1"}})
      changed |= SetRow(reference, key, value);
  }
  if (changed) SetModified(TRUE);
  // A view showing the page starts again from its records.
  if ((turned || changed) && document) document->Notify(qv::document::CDocumentEvent::kRichPageRefitted, this);
  return turned || changed;
}

void CPrjItem::GetContainerPageSize(CSize& size) const {
  size = CSize(0, 0);
  if (!IsFlashPage()) return;
  const mySWF& record = GetFlashContainer().GetPageRecord();
  size = CSize(record.Width, record.Height);
}

bool CPrjItem::ApplyContainerPageSize() {
  CSize size;
  GetContainerPageSize(size);
  if (size.cx <= 0 || size.cy <= 0) return false;
  if (GetPageSize() == size) return false;
  SetPageSize(size.cx, size.cy);
  return true;
}

bool CPrjItem::HasSubpageRefList() const {
  if (!IsFlashPage()) return false;
  const auto& children = GetFlashContainer().Children();
  return std::any_of(children.begin(), children.end(),
                     [](const std::unique_ptr<mySWF>& child) { return !child->Removed && child->IsSubpageHost; });
}

void CPrjItem::ClearContainerSubpageList() {
  if (IsFlashPage()) GetFlashContainer().m_subpageList.clear();
}

int CPrjDoc::ResetAllPagesOrientation() {
  if (!IsKelvoGraphicsProject()) return -1;
  // Another long task holds the project's progress window.
  if (IsProgressShown() || IsControlUpdate()) {
    AppMessageBox("Application is busy. Please wait until previous task has finished and try again.", MB_OK);
    return -1;
  }
  if (AppMessageBox("All pages will be set back to primary orientation. Proceed?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return -1;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  const std::vector<CPrjItem*> pages = DocumentPages(*this);
  CloseCompileProgress();
  ShowProgress(static_cast<int>(pages.size()), 0);
  ResetProgress(static_cast<int>(pages.size()));
  SetProgressText("Reseting all pages to their primary orientation. Please wait...");
  int changed = 0;
  for (CPrjItem* page : pages) {
    if (page->GetPageName() != CPrjItem::kDummyFlashPage && !page->IsSoundManagerPage() &&
        page->ResetToPrimaryOrientation(this))
      ++changed;
    StepProgress();
  }
  EndProgress();
  GetKelvo().ShowObjectProperties(nullptr);
  return changed;
}

int CPrjDoc::ApplyContainerPageSizes() {
  if (!IsKelvoGraphicsProject()) return 0;
  int changed = 0;
  for (CPrjItem* page : DocumentPages(*this))
    if (page->ApplyContainerPageSize()) ++changed;
  return changed;
}

void CPrjKelvo::SyncControlSizeProperties(mySWF& record, int recordSize) {
  const PanelFacts facts = ReadPanelFacts();
  if (facts.compilerType != 16 || !facts.rotation) return;
  const mySWF& project = m_document.GetProjectSWF();
  const bool rotatedShown = record.PageItem && record.PageItem->GetRotatedLayout();
  // The primary size the record's turned size follows from (taken from
  // the primary layout even while the page shows the turned one, which
  // would otherwise become the primary size).
  int width = 0, height = 0;
  if (recordSize) {
    width = record.Width;
    height = record.Height;
  } else {
    ProjectPageSize(width, height);
  }
  // The room the app keeps: the project's, unless the panel gives another
  // one for the record's own size.
  int offset = m_panelState.rotationOffset;
  if (record.Width != 0 && record.Height != 0) {
    const int own = RotationOffset(record.Width, record.Height);
    if (own != offset) offset = own;
    if (m_panelState.rotationOffset == 0 && record.SwfId == -1) m_panelState.rotationOffset = own;
  }
  if (offset < 0) return;
  int projectWidth = 0, projectHeight = 0;
  ProjectPageSize(projectWidth, projectHeight);
  const CProperty* device = project.PropertyRoot ? project.PropertyRoot->FindPropertyByName("DeviceName", 1) : nullptr;
  // The project's turned size as its record holds it. A custom device, and
  // a project whose rotated size was given, keep what the project states;
  // another one's turned page loses the app's room (worked out afresh for
  // the project's own record).
  const bool custom = (device && device->GetValue() == "Custom") || project.IsRotatedSizeGiven();
  const bool isProject = record.SwfId == -1;
  int projectRotatedWidth = project.RotatedWidth, projectRotatedHeight = project.RotatedHeight;
  if (!custom && (isProject || projectRotatedWidth <= 0 || projectRotatedHeight <= 0)) {
    const int room = isProject ? offset : m_panelState.rotationOffset;
    projectRotatedWidth = projectHeight + room;
    projectRotatedHeight = projectWidth - room;
  }
  int& w = record.Width;
  int& h = record.Height;
  int& rw = record.RotatedWidth;
  int& rh = record.RotatedHeight;
  const auto keep = [](int& value, int taken) {
    if (value == 0) value = taken;
  };
  if (!record.IsSubpageRef) {
    if (!custom) {
      w = width, h = height;
      rw = height + offset, rh = width - offset;
    } else if (record.SwfId == 0) {
      rw = projectRotatedWidth, rh = projectRotatedHeight;
    }
    if (isProject) {
      w = projectWidth, h = projectHeight;
      rw = projectRotatedWidth, rh = projectRotatedHeight;
    }
  } else if (rotatedShown) {
    // The primary size follows from the turned one.
    if (rh == projectRotatedHeight && rw == projectRotatedWidth) {
      keep(w, rh + offset), keep(h, rw - offset);
    } else if (rw == projectRotatedWidth && rh < projectRotatedHeight) {
      keep(w, projectRotatedHeight + offset), keep(h, rh);
    } else if (rw < projectRotatedWidth && rh == projectRotatedHeight) {
      keep(h, projectRotatedWidth - offset), keep(w, rw);
    } else {
      keep(h, rh), keep(w, rw);
    }
  } else {
    // The turned size follows from the primary one (a value the designer
    // may have set is kept: only 0 is filled).
    if (h == projectHeight && w == projectWidth) {
      if (custom) {
        keep(rw, projectRotatedWidth), keep(rh, projectRotatedHeight);
      } else {
        keep(rw, h + offset), keep(rh, w - offset);
        if (rw == projectWidth) rw = h + offset;
        if (rh == projectHeight) rh = w - offset;
      }
    } else if (h == projectHeight && w < projectWidth) {
      if (custom) {
        keep(rw, w), rw = std::min(rw, projectWidth);
        keep(rh, projectRotatedHeight), rh = std::min(rh, projectRotatedHeight);
      } else {
        keep(rh, projectWidth - offset);
        keep(rw, w), rw = std::min(rw, projectRotatedWidth);
      }
    } else if (h < projectHeight && w == projectWidth) {
      if (custom) {
        keep(rw, projectRotatedWidth);
        if (rw > projectRotatedWidth) rw = projectWidth;
        keep(rh, h), rh = std::min(rh, projectRotatedHeight);
      } else {
        keep(rw, projectHeight + offset);
        keep(rh, h), rh = std::min(rh, projectRotatedHeight);
      }
    } else {
      keep(rh, h), keep(rw, w);
      rh = std::min(rh, projectRotatedHeight);
      rw = std::min(rw, projectRotatedWidth);
    }
  }
  if (!record.PropertyRoot) return;
  for (const auto& [key, value] :
       {std::pair{"Root.Properties.PositionAndSize.Width", w}, std::pair{"Root.Properties.PositionAndSize.Height", h},
        std::pair{"Root.Properties.RotatedPositionAndSize.Width", rw},
        std::pair{"Root.Properties.RotatedPositionAndSize.Height", rh}})
    if (CProperty* row = record.PropertyRoot->FindPropertyByKey(key, 0)) {
      CString text;
      text.Format("%d", value);
      row->SetValue(text);
    }
}
