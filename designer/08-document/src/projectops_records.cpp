// Small project-wide records and services: the project's widgets, the
// font names its objects use, resources nothing refers to any more, the
// records kept for the configuration tool (join actions, custom menu
// items), pad areas across panel types, and colour and page queries.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvobjects/projectapps.h"
#include "qvpanelcaps/pnl.h"

namespace {

constexpr int kWidgetObject = 34;

// The widget a widget object shows: the name its first inactive state holds.
bool ShowsWidget(CDrawObj& object, const CString& name) {
  // The class is checked before the state's text is read; a missing or empty state list counts as
  // showing no widget, because GetHead needs an element.
  if (object.GetClassID() != kWidgetObject) return false;
  CDrawObjPropStateList* list = object.GetInactiveStateList();
  if (!list || list->IsEmpty()) return false;
  return static_cast<CDrawObjPropState*>(list->GetHead())->GetText() == name;
}

}  // namespace

// ---- Widgets ---------------------------------------------------------------------------------------

int CPrjDoc::WidgetNameExists(const CString& name) const {
  // This comparison is case-sensitive, unlike those for font and image names below.
  const CWidgetList& widgets = m_prjData.m_widgets;
  for (int i = 0; i < widgets.GetCount(); ++i)
    if (widgets.GetAt(i)->m_strName == name) return 1;
  return 0;
}

int CPrjDoc::HasWidgets() const { return m_prjData.m_widgets.GetCount() > 0 ? 1 : 0; }

// Proposes a free name and lets askName accept or change it. Without askName, or when it declines,
// nullptr is returned and the counter, the caller's name and the list stay unchanged.
CWidget* CPrjDoc::AddWidget(CString& name, const std::function<BOOL(CString&)>& askName) {
  const int counter = m_nWidgetCounter;
  CString candidate;
  for (int n = 0;; ++n) {
    // With the counter at 3 and Widget3 and Widget4 taken, the loop stops at Widget5; the counter
    // then becomes 4, not 6, and the next call skips taken names again.
    candidate.Format("Widget%d", counter + n);
    if (!WidgetNameExists(candidate)) break;
  }
  CString entered = candidate;
  if (!askName || !askName(entered)) return nullptr;
  m_nWidgetCounter = counter + 1;
  name = entered;
  auto widget = std::make_unique<CWidget>(this);
  widget->m_strName = entered;
  return m_prjData.m_widgets.Add(std::move(widget));
}

// One question covers the whole selection, and any answer but Yes deletes nothing. Null entries
// are skipped and not counted in the result.
int CPrjDoc::DeleteWidgets(const std::vector<CWidget*>& widgets) {
  if (widgets.empty()) return 0;
  const char* question = widgets.size() == 1 ? "Are you certain you want to delete this Widget?"
                                             : "Are you certain you want to delete these Widgets?";
  if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  int deleted = 0;
  for (CWidget* widget : widgets) {
    if (!widget) continue;
    // Widget objects are tied to their widget by this text, not by a pointer, so every page has to
    // be searched for it.
    const CString name = widget->m_strName;
    CPrjDocIterator it(this);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
      // Only the first widget object of a page that shows the widget goes.
      CObList& list = *page->GetDrawObjList();
      for (POSITION pos = list.GetHeadPosition(); pos;) {
        auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
        if (!ShowsWidget(*object, name)) continue;
        // The object leaves the page's list and the undo records before it is deleted; otherwise
        // either could still point at freed memory.
        page->GetObjectList()->Remove(object);
        ForgetUndoRecordsOf(object);
        delete object;
        break;
      }
    }
    m_prjData.m_widgets.RemoveWidget(widget);
    SetProjectModified(TRUE, TRUE);
    ++deleted;
  }
  return deleted;
}

void CPrjDoc::SetWidgetsTranslucent(const std::vector<CWidget*>& widgets, int flag) {
  for (CWidget* widget : widgets)
    if (widget) widget->m_nTranslucent = flag;
}

// ---- Font names ------------------------------------------------------------------------------------

int CPrjDoc::AddRemoveFontName(const CString& name, BOOL add) {
  if (name.IsEmpty()) return 0;
  for (int i = 0; i < m_fontNames.GetSize(); ++i) {
    // Case is ignored: with "Arial" in the list, adding "ARIAL" changes nothing and returns 0,
    // while removing "ARIAL" takes "Arial" out and returns 1.
    if (m_fontNames[i].CompareNoCase(name) != 0) continue;
    if (add) return 0;
    m_fontNames.RemoveAt(i);
    return 1;
  }
  if (!add) return 0;
  m_fontNames.Add(name);
  return 1;
}

// ---- Resources nothing refers to ----------------------------------------------------------------------

int CPrjDoc::IsImageInImageLists(const CString& name) const {
  for (int i = 0; i < m_prjData.m_aoLists.GetCount(); ++i) {
    const CAOListObject* list = m_prjData.m_aoLists.GetAt(i);
    for (int n = 0; n < list->m_imageNames.GetSize(); ++n)
      if (list->m_imageNames[n].CompareNoCase(name) == 0) return 1;
  }
  return 0;
}

// Works in two passes: the first collects the resources without a user, the second removes them,
// so the document's items do not change under the running iterator.
int CPrjDoc::DeleteUnreferencedResources() {
  std::vector<CResourceItem*> doomed;
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) {
    // An item without data is kept, as is one that an object still counts or an image list names.
    if (item->GetData().empty() || item->GetObjectRefCount() != 0 || IsImageInImageLists(item->GetFileName())) continue;
    bool pageUses = false;
    CPrjDocIterator pages(this);
    for (CPrjItem* page = pages.GetFirstPage(); page && !pageUses; page = pages.GetNextPage()) {
      const CResContainer& background = page->GetPageData()->GetResContainer();
      // A page background can hold the item itself or just its file name, so both are checked; an
      // empty name matches nothing.
      pageUses = background.GetResourceItem() == item ||
                 (!background.GetResourceName().IsEmpty() &&
                  background.GetResourceName().CompareNoCase(item->GetFileName()) == 0);
    }
    if (!pageUses) doomed.push_back(item);
  }
  for (CResourceItem* item : doomed) {
    ForgetUndoRecordsOf(item);
    // Undo records are dropped first, while the item still exists.
    RemoveItem(item);  // the returned owner deletes it
  }
  return static_cast<int>(doomed.size());
}

// ---- Pad areas -----------------------------------------------------------------------------------------

void CPrjDoc::SetPadAreaCount(int count) {
  CPadAreaList& list = m_prjData.m_padAreaList;
  if (count < 0) count = 0;
  if (list.GetCount() > count) {
    // Shrinking copies the leading areas, empties the list and adds the copies back, since
    // DeleteAll would take the originals with it. Going from 5 to 3 keeps areas 0 to 2; a growing
    // list keeps its areas and gains default ones at the end.
    std::vector<std::unique_ptr<CPadArea>> kept;
    for (int i = 0; i < count; ++i) {
      auto copy = std::make_unique<CPadArea>();
      const CPadArea* old = list.GetAt(i);
      copy->m_nPadType = old->m_nPadType;
      copy->m_nCommMethod = old->m_nCommMethod;
      copy->m_nSerialJoin = old->m_nSerialJoin;
      copy->m_nDeviceId = old->m_nDeviceId;
      kept.push_back(std::move(copy));
    }
    list.DeleteAll();
    for (auto& area : kept) list.Add(std::move(area));
  }
  while (list.GetCount() < count) list.Add(std::make_unique<CPadArea>());
}

// Moves pad areas between two stores: the fixed m_padAreas rows, used for panels with two areas,
// and the list, used for panels with more. m_strPanelType must already name the new panel when
// this is called.
void CPrjDoc::AdjustPadAreasForPanel(const CString& previousPanelType) {
  const int now = pnlHasPadArea(m_strPanelType);
  const int before = pnlHasPadArea(previousPanelType);
  CPadAreaList& list = m_prjData.m_padAreaList;
  const int count = list.GetCount();
  if (now == count) return;
  // The first two areas go into the fixed rows and the list is emptied, so areas from the third on
  // are dropped.
  if (now == 2 && count > 2) {
    for (int i = 0; i < 2; ++i) {
      const CPadArea* area = list.GetAt(i);
      int* fixed = m_prjData.m_padAreas[i];
      fixed[0] = area->m_nPadType;
      fixed[1] = area->m_nCommMethod;
      fixed[2] = area->m_nSerialJoin;
      fixed[3] = area->m_nDeviceId;
    }
    list.DeleteAll();
    return;
  }
  // The reverse move needs an empty list, so existing list entries are never overwritten. For a
  // panel with 4 areas, two come from the fixed rows and two are new defaults.
  if (before == 2 && now > 2 && count == 0) {
    for (int i = 0; i < 2; ++i) {
      auto area = std::make_unique<CPadArea>();
      const int* fixed = m_prjData.m_padAreas[i];
      area->m_nPadType = fixed[0];
      area->m_nCommMethod = fixed[1];
      area->m_nSerialJoin = fixed[2];
      area->m_nDeviceId = fixed[3];
      list.Add(std::move(area));
    }
    while (list.GetCount() < now) list.Add(std::make_unique<CPadArea>());
  }
}

// ---- Colour and page queries ----------------------------------------------------------------------------

COLORREF CPrjDoc::AdjustColorForPanel(COLORREF color) const {
  // 18 bits per pixel leave 6 for each channel, so the mask clears the low two bits of each: 0xFF
  // becomes 0xFC and 0x81 becomes 0x80.
  return GetPanel().GetBitsPerPixel() == 18 ? (color & 0xFCFCFCu) : color;
}

int CPrjDoc::IsFirstPageCompiled() const {
  // The iterator takes a non-const document, hence the cast; the loop only reads. The result is 0
  // both when the first page is not compiled and when no page that is not a subpage has that name.
  CPrjDocIterator it(const_cast<CPrjDoc*>(this));
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (!page->IsSubpage() && page->GetPageName() == m_strFirstPageName) return page->GetPageData()->m_bCompile ? 1 : 0;
  return 0;
}

// ---- Additional outputs ------------------------------------------------------------------------------

CPrjMultiOutputList& CPrjDoc::PrepareAdditionalOutputs() {
  // The list is brought to exactly three entries: of five the last two go, and one gains two
  // defaults. Entry 0 therefore exists when the old fields are copied into it below.
  CPrjMultiOutputList& list = m_prjData.m_multiOutputs;
  while (list.GetCount() > 3) list.RemoveAt(list.GetCount() - 1);
  while (list.GetCount() < 3) list.Add(std::make_unique<CPrjMultiOutput>());
  // Projects of 3900 to 4099 kept one additional output in two project fields.
  if (m_nFileVersion >= 3900 && m_nFileVersion < 4100) {
    // While the file version stays in this range, each call writes these two values over entry 0
    // again.
    list.GetAt(0)->m_nResolutionIndex = m_prjData.m_firstOutput[0];
    list.GetAt(0)->m_nClipValue = m_prjData.m_firstOutput[1];
  }
  return list;
}
