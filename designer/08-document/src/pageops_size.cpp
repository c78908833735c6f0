// Page size and defaults, moving stray objects back onto the page, the
// conversion of a page to another size or panel type, and rescaling every
// page of the project to a new page size.
#include <algorithm>
#include <optional>

#include "pageops_internal.h"
#include "qvobjects/script.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcolorconv/colorconv.h"
#include "qvdocument/pageops.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectops.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/soundobj.h"
#include "qvpanelcaps/pnl.h"

using qv::document::detail::DocumentPages;
using qv::document::detail::PageObjects;

void CPrjItem::ApplyProjectPageDefaults() {
  CPrjDoc* document = GetDocument();
  if (!document) return;
  CPrjData& project = *document->GetPrjData();
  CPageData& data = *GetPageData();
  data.m_nGridX = project.m_nGridX;
  data.m_nGridY = project.m_nGridY;
  data.m_bGridVisible = project.m_bGridVisible;
  data.m_bSnapToGrid = project.m_bSnapToGrid;
  const CString panel = document->GetPanelType();
  const int compiler = pnlGetCompilerTypeForPanel(panel);
  COLORREF& back = IsSubpage() ? project.m_crSubpageBack : project.m_crPageBack;
  WORD& backFlag = IsSubpage() ? project.m_wSubpageBack : project.m_wPageBack;
  if (compiler == 12) {
    const int display = GetPanel().GetDisplayType();
    if (display == 13) back = 0x004000;
    if (display == 14 || display == 15) back = 0;
  } else if (compiler == 13) {
    back = 0xFFFFFF;
    backFlag = 0;
    data.m_nGridX = 8;
    data.m_nGridY = 18;
    data.m_bSnapToGrid = 1;
  }
  data.m_crBack = back;
  data.m_wBack = backFlag;
  SetPageSize(project.m_nPageWidth, project.m_nPageHeight);
}

void CPrjItem::SnapBackInsidePage() {
  const CSize size = GetPageSize();
  auto step = std::make_unique<CActionStep>();
  for (CDrawObj* object : PageObjects(*this)) {
    if (object->IsLocked()) continue;
    CRect r = object->m_position;
    int dx = 0, dy = 0;
    if (r.left < 0)
      dx = -r.left;
    else if (r.right > size.cx)
      dx = -std::min(r.right - size.cx, r.left);
    if (r.top < 0)
      dy = -r.top;
    else if (r.bottom > size.cy)
      dy = -std::min(r.bottom - size.cy, r.top);
    if (dx == 0 && dy == 0) continue;
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_SNAP_BACK));
    r.OffsetRect(dx, dy);
    object->MoveToRect(r);
  }
  if (step->GetActionCount() > 0) SetModified(TRUE);
  AddUndoAction(std::move(step));
}

// ---- Conversion to another size or panel type --------------------------------------------

int CPrjItem::ConvertObjectToPanel(CDrawObj* object, int targetWidth, int targetHeight, int targetCode,
                                   const CString& targetType, int sourceWidth, int sourceHeight, int sourceCode,
                                   const CString& sourceType) {
  if (!object || !FindObjectPosition(object)) return 0;
  if (targetCode == 2 || sourceCode == 2) return 1;
  CPrjDoc* document = GetDocument();
  const int type = object->GetClassID();
  auto drop = [&](const CString& report) {
    if (document) document->AddUnsupportedObject(report);
    RemoveObject(object);
    delete object;
    return 0;
  };

  if (type != 26 && !IsObjectTypeSupported(type)) return drop(object->GetTypeName());
  if ((type == 23 || type == 24) && !IsWindowLayout() && GetPanel().GetWinLayout()) return drop(object->GetTypeName());
  if (type == 23) {
    const int maximum = GetPanel().GetObjMaxNumber(23, GetTreeImageIndex(), 0);
    if (maximum != -1 && maximum < CountObjectsOfType(23)) return drop("Extra Video object");
  }
  if (type == 26) {
    // A sound the target cannot play goes (its name is reported).
    auto* sound = dynamic_cast<CSoundObj*>(object);
    if (sound && !targetType.IsEmpty()) {
      const BOOL playable = IsSoundSupported(qvpanelcaps::PanelRef(targetType), *sound,
                                             document && document->IsKelvoGraphicsProject(), nullptr);
      if (!playable) return drop(sound->GetSoundName());
    }
    return 1;
  }
  const int compilerTarget = pnlGetCompilerTypeForPanel(targetType);
  const int compilerSource = pnlGetCompilerTypeForPanel(sourceType);
  if (type == 35 && ((compilerTarget == 14) != (compilerSource == 14))) {
    if (document) document->AddUnsupportedObject(compilerSource == 14 ? CString("List Object") : object->GetTypeName());
    return 0;
  }
  int mode = m_nResizeMode;
  if (document && document->GetPrjData()->m_bResizeApplyToPages) mode = document->GetPrjData()->m_nResizeMode;
  // The object converts itself; a size of 0 is never divided by. An object
  // that gave its place to another (a placeholder, or a kind the panel
  // holds instead) is no longer on the page and is ours to dispose of.
  (void)object->CheckPanelSupport(targetWidth, targetHeight, targetCode, targetType, sourceWidth, sourceHeight,
                                  sourceCode, sourceType, mode);
  if (!FindObjectPosition(object)) {
    if (document) document->ForgetUndoRecordsOf(object);
    delete object;
    return 0;
  }
  return 1;
}

int CPrjItem::ConvertToPanel(int targetWidth, int targetHeight, int targetCode, const CString& targetType,
                             int sourceWidth, int sourceHeight, int sourceCode, const CString& sourceType,
                             int projectWide, CActionStep* step) {
  CPrjDoc* document = GetDocument();
  // The page converts as a page of the target: its project's questions are
  // the target's meanwhile.
  std::optional<CPrjDoc::WorkingPanel> working;
  if (document && !targetType.IsEmpty()) working.emplace(*document, targetType);
  if (IsFlashPage() && document && document->IsKelvoGraphicsProject() && GetPageName() != kDummyFlashPage) {
    // A rich page is fitted by its page-resize options (a page always
    // takes the panel's size, a subpage when it scales itself), its
    // controls with it.
    if (sourceWidth > 0 && sourceHeight > 0 && targetWidth > 0 && targetHeight > 0 &&
        (sourceWidth != targetWidth || sourceHeight != targetHeight))
      document->GetKelvo().FitPageToPanelSize(*this, sourceWidth, sourceHeight, targetWidth, targetHeight);
    if (!targetType.IsEmpty()) {
      CPageData& data = *GetPageData();
      clrConvertColor(targetType, &data.m_crBack, &data.m_wBack);
      if (targetCode == 2) data.m_wBack = 0;
    }
    // The pictures of the page's record, then of its controls, are the
    // project's images for the target panel.
    CFlashContainer& container = GetFlashContainer();
    ReimportKelvoImages(document, sourceType, targetType, &container.GetPageRecord());
    for (const auto& child : container.Children())
      if (child && !child->Removed) ReimportKelvoImages(document, sourceType, targetType, child.get());
    if (!projectWide) SetModified(TRUE);
    return 1;
  }
  const BOOL mayChange = GetPanel().AllowChangePageSize();
  const bool typesDiffer = !(targetType == sourceType);
  int W = targetWidth, H = targetHeight;
  int rescale = 0;
  const CSize current = GetPageSize();
  if (targetCode == 11 && (current.cx != targetWidth || current.cy != targetHeight))
    SetPageSize(targetWidth, targetHeight);
  int mode = m_nResizeMode;
  if (document && document->GetPrjData()->m_bResizeApplyToPages) mode = document->GetPrjData()->m_nResizeMode;
  if (targetCode == 2) {
    W = current.cx;
    H = current.cy;
  } else if (IsSubpage() && (typesDiffer || projectWide || (targetCode == 4 && sourceCode == 4))) {
    const CSize page = GetPageSize();
    if (mode == 2) {
      CPageData& data = *GetPageData();
      if (IsPopupWindow() && !IsSystemBar() && !IsDockingReleasePage()) {
        if (sourceWidth > 0)
          data.m_popup[1] = static_cast<int>(static_cast<long long>(W) * data.m_popup[1] / sourceWidth);
        if (sourceHeight > 0)
          data.m_popup[2] = static_cast<int>(static_cast<long long>(H) * data.m_popup[2] / sourceHeight);
      }
      // A source of no size gives nothing to scale by: the subpage keeps its size.
      const double width = sourceWidth > 0 ? static_cast<double>(W) / sourceWidth * page.cx : page.cx;
      const double height = sourceHeight > 0 ? static_cast<double>(H) / sourceHeight * page.cy : page.cy;
      W = targetWidth < width ? targetWidth : static_cast<int>(width);
      H = targetHeight < height ? targetHeight : static_cast<int>(height);
    } else {
      W = page.cx;
      H = page.cy;
    }
    const int divisor = document ? pnlGetPopupWindowSize(document->GetPanelType()) : 0;
    if (IsPopupWindow() && !IsSystemBar() && !IsDockingReleasePage() && divisor > 1 && document) {
      const CPrjData& project = *document->GetPrjData();
      if (static_cast<long long>(W) * H >
          static_cast<long long>(project.m_nPageWidth) * project.m_nPageHeight / divisor) {
        W = project.m_nPageWidth / divisor;
        H = project.m_nPageHeight / divisor;
      }
    }
    rescale = 1;
  }
  if (mayChange) {
    const CSize page = GetPageSize();
    rescale = 0;
    if (page.cx > W || typesDiffer) rescale = 1;
    if (page.cy > H || typesDiffer) rescale = 1;
    if (IsSubpage() && !typesDiffer) rescale = 0;
    if (IsWindowLayout()) rescale = 1;
  }
  if (!mayChange || rescale) {
    // The items of a scripted control go with it: converted with the
    // sizes it was converted with, or taken off the page when it goes.
    auto dropItem = [&](CDrawObj* item) {
      if (!FindObjectPosition(item)) return;
      RemoveObject(item);
      if (document) document->ForgetUndoRecordsOf(item);
      delete item;
    };
    for (CDrawObj* object : PageObjects(*this)) {
      if (!FindObjectPosition(object) || object->m_bScriptChild) continue;
      std::vector<CDrawObj*> items;
      auto* script = object->GetClassID() == 35 ? dynamic_cast<CScript*>(object) : nullptr;
      if (script)
        for (INT_PTR i = 0; i < script->GetChildNames().GetSize(); ++i)
          if (CDrawObj* item = FindScriptItem(script->GetChildNames()[i]);
              item && std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
      int fromW = sourceWidth, fromH = sourceHeight, toW = targetWidth, toH = targetHeight;
      if (!rescale) {
        const CSize page = GetPageSize();
        // A page resized from its own properties already has its new size:
        // its objects follow from the size it had (else Scale and
        // Reposition would never move them).
        const bool resizedAlready = !projectWide && page.cx == W && page.cy == H;
        fromW = targetType.IsEmpty() || resizedAlready ? sourceWidth : page.cx;
        fromH = targetType.IsEmpty() || resizedAlready ? sourceHeight : page.cy;
        toW = W;
        toH = H;
      }
      auto convert = [&](CDrawObj* converted) {
        CRect before = converted->m_position;
        auto action = step ? std::make_unique<CActionObj>(converted, ACTION_RESIZE_OBJECT) : nullptr;
        if (ConvertObjectToPanel(converted, toW, toH, targetCode, targetType, fromW, fromH, sourceCode, sourceType) &&
            action && !before.EqualRect(&converted->m_position))
          step->AddAction(std::move(action));
      };
      convert(object);
      if (!script) continue;
      if (!FindObjectPosition(object)) {
        for (CDrawObj* item : items) dropItem(item);
        continue;
      }
      for (CDrawObj* item : items)
        if (FindObjectPosition(item)) convert(item);
      // The control's item list: the items the page still holds.
      CStringArray kept;
      script->RebuildChildList(kept);
    }
  }
  if (!document || !document->IsKelvoGraphicsProject()) AdjustDefaultFocus(targetType, sourceType);
  if (mayChange) {
    const CSize page = GetPageSize();
    int newW = page.cx, newH = page.cy;
    if (page.cx > W || (IsSubpage() && typesDiffer)) newW = W;
    if (page.cy > H || (IsSubpage() && typesDiffer)) newH = H;
    SetPageSize(newW, newH);
  } else {
    SetPageSize(W, H);
  }
  if (IsWindowLayout()) SetPageSize(W, H);
  if (!targetType.IsEmpty()) {
    CPageData& data = *GetPageData();
    clrConvertColor(targetType, &data.m_crBack, &data.m_wBack);
    if (targetCode == 2) data.m_wBack = 0;
  }
  // A panel with page titles makes subpages pages, unless it shows
  // subpages through subpage references (object type 10): the references
  // on its pages go on naming subpages.
  if (GetPanel().HasPageTitle() && !IsObjectTypeSupported(10)) GetPageData()->m_bSubpage = 0;
  if (!projectWide) SetModified(TRUE);
  RefreshScriptObjects();
  return 1;
}

CDrawObj* CPrjItem::FindScriptItem(const CString& name) const {
  for (CDrawObj* object : PageObjects(*const_cast<CPrjItem*>(this)))
    if (object->m_bScriptChild && object->GetObjectName() == name) return object;
  return nullptr;
}

void CPrjItem::RefreshScriptObjects() {
  std::vector<CDrawObj*> controls;
  for (CDrawObj* object : PageObjects(*this))
    if (object->GetClassID() == 35) controls.push_back(object);
  // Each control publishes its place and size again.
  for (CDrawObj* control : controls) {
    const CRect rect = control->m_position;
    control->MoveToRect(rect);
  }
}

// ---- Rescaling every page -------------------------------------------------------------------------

int CPrjDoc::RescaleAllPages(int newWidth, int newHeight, int oldWidth, int oldHeight) {
  if (newWidth == oldWidth && newHeight == oldHeight) return 0;
  // Sizes of none would give nothing to scale by (and pages of no size).
  if (newWidth <= 0 || newHeight <= 0 || oldWidth <= 0 || oldHeight <= 0) return 0;
  bool open = false;
  // A rich page shown in its view is open too (its view loads it again
  // once it is fitted).
  const qv::document::WindowServices& windows = GetContext().windows;
  for (CPrjItem* page : DocumentPages(*this)) {
    if (page->GetSnapshotCount() > 0) open = true;
    if (page->IsFlashPage() && page->GetPageName() != CPrjItem::kDummyFlashPage && windows.hasPageView &&
        windows.hasPageView(page))
      open = true;
  }
  if (open && AppMessageBox("This will require to save and close all open pages.\nEvery page in this project will be "
                            "scaled and saved.\nProceed ?",
                            MB_ICONQUESTION | MB_YESNO) != IDYES)
    return 1;
  if (open) CloseAllPages(FALSE);
  // A rich page is fitted from the size its container's page record holds.
  ApplyContainerPageSizes();
  m_bForceScaling = FALSE;
  const CString panel = GetPanelType();
  const int code = pnlGetPanelCodeForPanel(panel);
  for (int pass = 0; pass < 2; ++pass) {
    for (CPrjItem* page : DocumentPages(*this)) {
      if ((pass == 0) != (page->IsSubpage() != 0) || page->GetPageName() == CPrjItem::kDummyFlashPage) continue;
      if (page->IsSoundManagerPage()) continue;
      const CSize size = page->GetPageSize();
      if (pass == 0 && (size.cx > newWidth || size.cy > newHeight)) {
        CString line;
        line.Format("WARNING! \"%s\" subpage is larger then current panel resolution. Scaling will be applied.",
                    page->GetPageName().GetString());
        LogMessage(line);
        m_bForceScaling = TRUE;
      }
      if (page->IsFlashPage()) {
        // A rich page follows its page-resize options.
        GetKelvo().FitPageToPanelSize(*page, oldWidth, oldHeight, newWidth, newHeight);
        page->SetModified(TRUE);
        continue;
      }
      // Every object is scaled with its page and kept inside it.
      const int saved = page->GetPageResizeMode();
      page->SetPageResizeMode(2);
      const int savedProject = m_prjData.m_nResizeMode;
      const int savedApply = m_prjData.m_bResizeApplyToPages;
      m_prjData.m_nResizeMode = 2;
      m_prjData.m_bResizeApplyToPages = 1;
      const int w = page->IsSubpage()
                        ? std::max(1, static_cast<int>(static_cast<long long>(size.cx) * newWidth / oldWidth))
                        : newWidth;
      const int h = page->IsSubpage()
                        ? std::max(1, static_cast<int>(static_cast<long long>(size.cy) * newHeight / oldHeight))
                        : newHeight;
      for (CDrawObj* object : PageObjects(*page)) {
        (void)object->CheckPanelSupport(newWidth, newHeight, code, panel, oldWidth, oldHeight, code, panel, 2);
        // What still sticks out after scaling is moved back onto the page.
        CRect r = object->m_position;
        r.NormalizeRect();
        if (r.Width() > w) r.right = r.left + w;
        if (r.Height() > h) r.bottom = r.top + h;
        if (r.right > w) r.OffsetRect(w - r.right, 0);
        if (r.bottom > h) r.OffsetRect(0, h - r.bottom);
        if (r.left < 0) r.OffsetRect(-r.left, 0);
        if (r.top < 0) r.OffsetRect(0, -r.top);
        if (!r.EqualRect(&object->m_position)) object->MoveToRect(r);
      }
      page->SetPageSize(w, h);
      page->SetPageResizeMode(saved);
      m_prjData.m_nResizeMode = savedProject;
      m_prjData.m_bResizeApplyToPages = savedApply;
      page->SetModified(TRUE);
    }
  }
  m_prjData.m_nPageWidth = newWidth;
  m_prjData.m_nPageHeight = newHeight;
  SetProjectModified(TRUE, TRUE);
  if (AppMessageBox("Success! All pages have been updated to the new size.\nSave project now?",
                    MB_ICONQUESTION | MB_YESNO) == IDYES) {
    const CString path = GetProjectFilePath();
    if (OnSaveDocument(path)) MarkUndoSavePoint();
  }
  return 2;
}
