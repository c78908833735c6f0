// The configuration tool's copy of the project tree: the listing of every
// page item, widget and embedded application, and the KEY=value record of
// one of them, found by its path name.
#include <algorithm>
#include <optional>
#include <vector>

#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvobjects/projectapps.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/toolpagerecords.h"
#include "qvshell/toollink.h"
#include "qvshell/toolrecords.h"
#include "toolitems.h"

namespace qv::automation {

using namespace toolitems;

namespace {

CString Flag(int on) { return on ? "1" : "0"; }

// 1 when the panel lists a property for the item's property type.
CString HasGridRows(int type) { return Flag(pnlGetObjPropCount(type, "") > 0); }

// ICON of a widget or an embedded application, when the tree is there;
// true when the record ends here.
bool PutTreeIcon(CToolLink& link, RecordWriter& w, CObject& item) {
  if (!w.Wants("ICON")) return false;
  const std::optional<CTreeIcon> icon = CToolPageRecords(link).TreeIconOf(item);
  return icon && w.Put("ICON", DecimalText(icon->id));
}

}  // namespace

std::optional<CTreeIcon> CToolPageRecords::TreeIconOf(CObject& item) const {
  if (!m_link.m_window.treeIcon) return std::nullopt;
  return m_link.m_window.treeIcon(item);
}

int CToolPageRecords::CanSizePage(const CPrjItem& page) {
  const int kind = page.GetPageData()->m_nKind;
  if (page.IsSubpage() || kind == 4 || page.IsWindowLayout()) return 1;
  const CPrjDoc* document = page.GetDocument();
  return document && pnlAllowChangePageSizeForPanel(document->GetPanelType()) ? 1 : 0;
}

int CToolPageRecords::IsPageAllowedToCompile(CPrjItem& page) {
  if (!page.GetPageData()->m_bCompile) return 1;
  CPrjDoc* document = page.GetDocument();
  if (!document) return 1;
  if (page.IsSubpage()) return document->CountSubpageReferences(page.GetPageName()) == 0 ? 1 : 0;
  return document->CountPageFlipsTo(page.GetPageName()) == 0 ? 1 : 0;
}

CString CToolPageRecords::BuildSelectionRecord(CPrjItem& page, const CString& selector) {
  if (selector.CompareNoCase("ISPAGEALLOWEDTOCOMPILE") == 0)
    return FormatRecordEntry("ISPAGEALLOWEDTOCOMPILE", Flag(IsPageAllowedToCompile(page)));
  if (selector.CompareNoCase("SELOBJ") == 0) {
    CString ids;
    if (CDrawView* view = page.GetView()) {
      CObjectSelection& selection = view->GetSelection();
      for (POSITION at = selection.GetHeadPosition(); at;)
        if (auto* object = dynamic_cast<CDrawObj*>(selection.GetNext(at)))
          ids.AppendFormat("%d;", m_link.EnsureItemId(object));
    }
    return FormatRecordEntry("SELOBJ", ids);
  }
  if (selector.CompareNoCase("SELOBJJOIN") == 0) {
    std::vector<CDrawObj*> marked;
    if (CObList* list = page.GetDrawObjList())
      for (POSITION at = list->GetHeadPosition(); at;)
        if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(at)); object && object->HasJoinAnimateCtrl(0))
          marked.push_back(object);
    std::stable_sort(marked.begin(), marked.end(), [](const CDrawObj* a, const CDrawObj* b) {
      const CRect& ra = a->GetPosition();
      const CRect& rb = b->GetPosition();
      return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    CString ids;
    for (CDrawObj* object : marked) ids.AppendFormat("%d;", m_link.EnsureItemId(object));
    return FormatRecordEntry("SELOBJJOIN", ids);
  }
  return CString();
}

CString CToolPageRecords::BuildPageRecord(CPrjItem& page, const CString& selector, BOOL first, int index) {
  (void)first;
  CPageData& data = *page.GetPageData();
  CPrjDoc* document = page.GetDocument();
  RecordWriter w(selector);
  CString typeName, folder;
  int type = 0;
  if (page.IsSystemBar()) {
    typeName = "System Bar", type = 3, folder = "Popup Windows";
  } else if (data.m_nKind == 4) {
    typeName = "Docking Station", type = 4, folder = "Popup Windows";
  } else if (page.IsWindowLayout()) {
    typeName = "Window Layout", type = data.m_nKind, folder = "Window Layout";
  } else if (page.IsSubpage()) {
    typeName = "Subpage", type = 1;
  } else {
    typeName = "Page", type = 0;
  }
  if (folder.IsEmpty() && page.IsPopupWindow()) typeName = "Popup Window", type = 2, folder = "Popup Windows";
  if (index < 0) index = document ? document->GetPageItemIndex(&page) : 0;

  if (w.Put("NAME", page.GetPageName()) || w.Put("CREATIONINDEX", DecimalText(index)) || w.Put("TYPENAME", typeName) ||
      w.Put("TYPE", DecimalText(type)))
    return w.Text();
  if (!folder.IsEmpty() && w.Put("FOLDER", folder)) return w.Text();
  // The icon numbers are the project tree's, asked only when wanted; without
  // a tree neither key is written.
  if (w.Wants("ICON") || w.Wants("ICONMISSINGPGM")) {
    if (const std::optional<CTreeIcon> icon = TreeIconOf(page)) {
      if (w.Put("ICON", DecimalText(icon->id)) || w.Put("ICONMISSINGPGM", Flag(icon->flagged))) return w.Text();
    }
  }
  if (w.Put("CANOPEN", "1") || w.Put("OPENED", Flag(page.GetView() != nullptr)) ||
      w.Put("DESCR", data.m_strDescription) || w.Put("LOCALFEEDBACK", DecimalText(data.m_bVirtualFeedback)))
    return w.Text();
  const bool toggles = !(folder == "Popup Windows" && !page.IsPopupWindow());
  if (toggles || w.IsPattern()) {
    if (w.Put("SUPPORTS_COMPILE_TOGGLE", Flag(toggles)) || w.Put("COMPILE", Flag(data.m_bCompile))) return w.Text();
  }
  if (w.Put("WIDTH", DecimalText(data.m_nWidth)) || w.Put("HEIGHT", DecimalText(data.m_nHeight)) ||
      w.Put("CANSIZE", Flag(CanSizePage(page))) || w.Put("RESIZE_MODE", DecimalText(page.GetPageResizeMode())))
    return w.Text();
  if (document && pnlIsSupportHardButtonJoinForPanel(document->GetPanelType()) &&
      w.Put("HKUSINGPRJ", Flag(data.m_bUseProjectKeys)))
    return w.Text();
  const int gridType = page.IsSystemBar() ? 38 : page.IsPopupWindow() ? 37 : page.IsSubpage() ? 21 : 22;
  if (w.Put("PROPDLG", "1") || w.Put("PROPGRID", HasGridRows(gridType)) ||
      w.Put("SLOTNUM", DecimalText(data.m_nSlot)) || w.Put("PAGELAYOUT", DecimalText(data.m_nLayoutIndex)))
    return w.Text();
  PutProperties(m_link, w, &page);
  if (w.Wants("+PROPS") || selector.Find('.') >= 0) {
    // The page's property values, as far as the property grid has built
    // its tree (the grid is the program's window; without one there is
    // no tree and no value).
    if (const CProperty* tree = page.GetPropertyTree())
      w.Raw(m_link.GetPropertyTreeRecord(tree, w.Wants("+PROPS") ? CString() : selector));
  }
  w.Raw(BuildSelectionRecord(page, selector));
  return w.Text();
}

CString CToolPageRecords::BuildWidgetRecord(CWidget& widget, const CString& selector, BOOL first) {
  (void)first;
  RecordWriter w(selector);
  if (w.Put("NAME", m_link.GetItemPath(&widget)) || w.Put("TYPE", "-4") || w.Put("TYPENAME", "Widget") ||
      PutTreeIcon(m_link, w, widget) || w.Put("CANOPEN", "0") || w.Put("SUPPORTS_COMPILE_TOGGLE", "1") ||
      w.Put("COMPILE", Flag(widget.m_bCompile)) || w.Put("LEFT", DecimalText(widget.m_nLeft)) ||
      w.Put("TOP", DecimalText(widget.m_nTop)) || w.Put("CANMOVE", "1") ||
      w.Put("WIDTH", DecimalText(widget.m_nWidth)) || w.Put("HEIGHT", DecimalText(widget.m_nHeight)) ||
      w.Put("PROPDLG", "1") || w.Put("PROPGRID", HasGridRows(34)))
    return w.Text();
  PutProperties(m_link, w, &widget);
  return w.Text();
}

CString CToolPageRecords::BuildEmbeddedAppRecord(CEmbedApp& app, const CString& selector, BOOL first) {
  (void)first;
  RecordWriter w(selector);
  if (w.Put("NAME", m_link.GetItemPath(&app)) || w.Put("TYPE", "-5") || w.Put("TYPENAME", "Embedded Application") ||
      PutTreeIcon(m_link, w, app) || w.Put("CANOPEN", "0") || w.Put("SUPPORTS_COMPILE_TOGGLE", "0") ||
      w.Put("LEFT", DecimalText(app.m_nLeft)) || w.Put("TOP", DecimalText(app.m_nTop)) || w.Put("CANMOVE", "1") ||
      w.Put("WIDTH", DecimalText(app.m_nWidth)) || w.Put("HEIGHT", DecimalText(app.m_nHeight)) ||
      w.Put("CANSIZE", "1") || w.Put("PROPDLG", "1") || w.Put("PROPGRID", HasGridRows(30)))
    return w.Text();
  PutProperties(m_link, w, &app);
  return w.Text();
}

CString CToolPageRecords::GetPageInfo(const CString& path, const CString& request, CObject* item, int /*index*/) {
  if (!item) {
    int kind = -1;
    if (m_link.FindPageItem(path, &kind, &item).IsEmpty() || kind == -2) return FormatRecordEntry("FOUND", "0");
  }
  std::vector<CString> selectors;
  SplitSelectors(request, selectors);
  CString answer = FormatRecordEntry("FOUND", "1");
  BOOL first = TRUE;
  for (const CString& selector : selectors) {
    CString record;
    if (auto* page = dynamic_cast<CPrjItem*>(item))
      record = BuildPageRecord(*page, selector, first, -1);
    else if (auto* widget = dynamic_cast<CWidget*>(item))
      record = BuildWidgetRecord(*widget, selector, first);
    else if (auto* app = dynamic_cast<CEmbedApp*>(item))
      record = BuildEmbeddedAppRecord(*app, selector, first);
    if (record.IsEmpty()) return CString();
    answer += record;
    first = FALSE;
  }
  return answer;
}

CString CToolPageRecords::GetPageListEx(const CString& request) {
  if (!m_link.m_pDocument) return CString();
  CString listing;
  auto add = [&](CObject* item, int index) {
    if (!listing.IsEmpty()) listing += kItemSeparator;
    listing += GetPageInfo(CString(), request, item, index);
  };
  CPrjDocIterator pages(m_link.m_pDocument);
  int index = 0;
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage(), ++index)
    if (!page->IsSoundManagerPage() && !page->IsPageGroup()) add(page, index);
  CWidgetList* widgets = m_link.m_pDocument->GetWidgetList();
  for (int i = 0; widgets && i < widgets->GetCount(); ++i, ++index) add(widgets->GetAt(i), index);
  CEmbedAppList* apps = m_link.m_pDocument->GetEmbedAppList();
  for (int i = 0; apps && i < apps->GetCount(); ++i, ++index) add(apps->GetAt(i), index);
  return listing;
}

}  // namespace qv::automation
