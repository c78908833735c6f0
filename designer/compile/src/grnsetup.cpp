// The GRN family's values from the project document.

#include "grnsetup.h"

#include <set>
#include <string>
#include <tuple>

#include "qvconvert/grn.h"
#include "qvcore/nocase.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"

namespace qv::compile {

namespace {

// Calls f in document order for pages that have page data and are marked for compiling. Page
// groups are left out, but subpages are passed on, so callers must allow for them.
template <class F>
void ForEachCompiledPage(CPrjDoc& doc, F f) {
  CPrjDocIterator it(&doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (page->GetPageData() && page->GetPageData()->m_bCompile && !page->IsPageGroup()) f(page);
}

}  // namespace

// Counts distinct fonts over the inactive and active states of the objects on compiled pages. The
// set drops repeats, so a font used by ten objects counts once.
int CountGrnFonts(CPrjDoc& doc) {
  using Key = std::tuple<std::string, long, long, int, int, int>;
  std::set<Key> fonts;
  ForEachCompiledPage(doc, [&](CPrjItem* page) {
    CObList* objects = page->GetDrawObjList();
    for (POSITION pos = objects ? objects->GetHeadPosition() : nullptr; pos;) {
      auto* obj = static_cast<CDrawObj*>(objects->GetNext(pos));
      if (!obj) continue;
      for (CDrawObjPropStateList* list : {obj->GetInactiveStateList(), obj->GetActiveStateList()}) {
        for (POSITION s = list ? list->GetHeadPosition() : nullptr; s;) {
          auto* state = static_cast<CDrawObjPropState*>(list->GetNext(s));
          const LOGFONTA* font = state ? state->GetFont() : nullptr;
          if (!font) continue;
          // One character more than LF_FACESIZE, zero-filled, so a name that fills the whole field
          // still ends in a null.
          char face[LF_FACESIZE + 1] = {0};
          for (int i = 0; i < LF_FACESIZE && font->lfFaceName[i]; ++i) face[i] = font->lfFaceName[i];
          if (pnlGetBuiltInFontIndex(face, "") != 0) continue;
          // The face is lowered and the style flags become 0 or 1, so spelling in capitals or
          // different nonzero flag values do not make a second font.
          fonts.emplace(qv::LowerCase(face), font->lfHeight, font->lfWeight, font->lfItalic ? 1 : 0,
                        font->lfUnderline ? 1 : 0, font->lfStrikeOut ? 1 : 0);
        }
      }
    }
  });
  return static_cast<int>(fonts.size());
}

// Slots start at 1 and count ordinary pages whether or not they are compiled. Page A, subpage S
// and page B give 1, 0 and 2; an unknown name also gives 0.
int GrnPageSlot(CPrjDoc& doc, const CString& pageName) {
  int slot = 0;
  int found = 0;
  CPrjDocIterator it(&doc);
  for (CPrjItem* page = it.GetFirstPage(); page && !found; page = it.GetNextPage()) {
    if (page->IsPageGroup() || page->IsSubpage()) {
      // A group or subpage of this name ends the search at once, even if an ordinary page of the
      // same name follows.
      if (page->GetPageName() == pageName) return 0;
      continue;
    }
    ++slot;
    if (page->GetPageName() == pageName) found = slot;
  }
  return found;
}

void SetGrnProjectValues(CPrjDoc& doc, CGRNProjectConversion& project) {
  project.SetBuiltInProjectFlag(0);
  project.SetSupportBatterySaving(0);
  if (project.GetPanelType() == 6) {
    ForEachCompiledPage(doc, [&](CPrjItem* page) {
      project.AddPageSlotNum(page->GetPageName(), GrnPageSlot(doc, page->GetPageName()));
    });
  } else {
    // One entry per vertical scrolling list: its analog join, the slot of
    // its page, the initial value 1 and its top-item join.
    struct List {
      int join;
      int slot;
      int second;
    };
    std::vector<List> lists;
    ForEachCompiledPage(doc, [&](CPrjItem* page) {
      CObList* objects = page->GetDrawObjList();
      for (POSITION pos = objects ? objects->GetHeadPosition() : nullptr; pos;) {
        auto* obj = static_cast<CDrawObj*>(objects->GetNext(pos));
        // The cast gives null for other objects and for a null entry, so both are passed over. A
        // list on a subpage gets slot -1, not the 0 that GrnPageSlot would return.
        if (auto* list = dynamic_cast<CVerticalScrollList*>(obj))
          lists.push_back({list->m_nListAnalogJoin, page->IsSubpage() ? -1 : GrnPageSlot(doc, page->GetPageName()),
                           list->m_nTopListItemJoin});
      }
    });
    project.SetTotalListObjs(static_cast<int>(lists.size()));
    for (size_t i = 0; i < lists.size(); ++i)
      project.AddListAnalogJoin(lists[i].join, static_cast<int>(i), lists[i].slot, 1, lists[i].second);
  }
  project.SetRemoteWakeOperation(0);
}

}  // namespace qv::compile
