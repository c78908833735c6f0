// The GRN family's values from the project document.

#include "grnsetup.h"

#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "qvcompile/compiledriver.h"
#include "qvconvert/grn.h"
#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvcore/nocase.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"

namespace qv::compile {

namespace {

// Calls f for the pages the panel gets: those with page data whose m_bCompile is set. Page groups
// are passed over, but sub-pages are not, so a callback that wants main pages only must test for
// them itself. A callback may use GetPageData() without a null test.
template <class F>
void ForEachCompiledPage(CPrjDoc& doc, F f) {
  CPrjDocIterator it(&doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (page->GetPageData() && page->GetPageData()->m_bCompile && !page->IsPageGroup()) f(page);
}

}  // namespace

int CountGrnFonts(CPrjDoc& doc) {
  using Key = std::tuple<std::string, long, long, int, int, int>;
  // The set does the counting: two states that agree in all six parts of the key add one entry,
  // however many pages carry them.
  std::set<Key> fonts;
  ForEachCompiledPage(doc, [&](CPrjItem* page) {
    CObList* objects = page->GetDrawObjList();
    for (POSITION pos = objects ? objects->GetHeadPosition() : nullptr; pos;) {
      auto* obj = static_cast<CDrawObj*>(objects->GetNext(pos));
      if (!obj) continue;
      // Both lists of an object count, since a font used only in the active state is needed as
      // well; either list may be null and then adds nothing.
      for (CDrawObjPropStateList* list : {obj->GetInactiveStateList(), obj->GetActiveStateList()}) {
        for (POSITION s = list ? list->GetHeadPosition() : nullptr; s;) {
          auto* state = static_cast<CDrawObjPropState*>(list->GetNext(s));
          const LOGFONTA* font = state ? state->GetFont() : nullptr;
          if (!font) continue;
          char face[LF_FACESIZE + 1] = {0};
          // The copy stops at LF_FACESIZE characters and the zero-filled buffer is one longer, so
          // the face ends in a null even when lfFaceName fills its whole array.
          for (int i = 0; i < LF_FACESIZE && font->lfFaceName[i]; ++i) face[i] = font->lfFaceName[i];
          if (pnlGetBuiltInFontIndex(face, "") != 0) continue;
          // The face is lowered and the style bytes become 0 or 1, so "Arial" and "ARIAL" of one
          // height and weight count once, as do two different nonzero italic values.
          fonts.emplace(qv::LowerCase(face), font->lfHeight, font->lfWeight, font->lfItalic ? 1 : 0,
                        font->lfUnderline ? 1 : 0, font->lfStrikeOut ? 1 : 0);
        }
      }
    }
  });
  return static_cast<int>(fonts.size());
}

// Page groups give 0 like sub-pages, and so does a name that no page has. Pages that are not
// compiled still take a slot: with pages A, S (a sub-page) and B the results are 1, 0 and 2,
// whether or not A is compiled.
int GrnPageSlot(CPrjDoc& doc, const CString& pageName) {
  int slot = 0;
  int found = 0;
  CPrjDocIterator it(&doc);
  for (CPrjItem* page = it.GetFirstPage(); page && !found; page = it.GetNextPage()) {
    if (page->IsPageGroup() || page->IsSubpage()) {
      if (page->GetPageName() == pageName) return 0;
      continue;
    }
    ++slot;
    if (page->GetPageName() == pageName) found = slot;
  }
  return found;
}

// Returns FALSE only for clashing scroll keys, and by then the page or list entries and the
// connection settings have already been handed to the conversion.
BOOL CProjectCompiler::SetGrnProjectOptions(CGRNProjectConversion* conv, int panelType) {
  CGRNProjectConversion& project = *conv;
  CPrjData& data = *m_doc.GetPrjData();
  const BOOL battery = m_doc.IsBatterySavingSupported();
  project.SetBuiltInProjectFlag(0);
  project.SetSupportBatterySaving(battery ? 1 : 0);
  // Panel type 6 is given page names with their slots, other types the scrolling lists, so only
  // one of the two tables is filled in a compile.
  if (panelType == 6) {
    ForEachCompiledPage(m_doc, [&](CPrjItem* page) {
      if (page->IsSubpage() || page->IsSoundManagerPage()) return;
      project.AddPageSlotNum(page->GetPageName(), GrnPageSlot(m_doc, page->GetPageName()));
    });
  } else {
    // One entry per vertical scrolling list: its analog join (a list
    // without one takes a free analog join of the project, which it
    // keeps), the slot of its page, the initial value 1 and its top-item
    // join.
    struct List {
      int join;
      int slot;
      int second;
    };
    std::vector<List> lists;
    ForEachCompiledPage(m_doc, [&](CPrjItem* page) {
      CObList* objects = page->GetDrawObjList();
      for (POSITION pos = objects ? objects->GetHeadPosition() : nullptr; pos;) {
        auto* list = dynamic_cast<CVerticalScrollList*>(static_cast<CDrawObj*>(objects->GetNext(pos)));
        if (!list) continue;
        if (list->m_nListAnalogJoin == 0) list->m_nListAnalogJoin = m_doc.Joins().GetFreeAnalogJoin(0);
        // A list on a sub-page is given slot -1 here, not the 0 that GrnPageSlot returns for
        // sub-pages.
        lists.push_back({list->m_nListAnalogJoin, page->IsSubpage() ? -1 : GrnPageSlot(m_doc, page->GetPageName()),
                         list->m_nTopListItemJoin});
      }
    });
    project.SetTotalListObjs(static_cast<int>(lists.size()));
    for (size_t i = 0; i < lists.size(); ++i)
      project.AddListAnalogJoin(lists[i].join, static_cast<int>(i), lists[i].slot, 1, lists[i].second);
  }
  project.SetRemoteWakeOperation(data.m_nRemoteWake);
  SetConnectionSettings(&project, TRUE);
  if (!battery) return TRUE;
  // The handheld-panel settings, in their stored order.
  enum {
    // These enumerators are the indexes into m_handheld, so a new or moved one shifts the meaning
    // of the reads below it.
    kOverrideLight,
    kScreenLight,
    kScreenTimeout,
    kKeypadLight,
    kKeypadTimeout,
    kOverrideBattery,
    kWarningLevel,
    kCriticalLevel,
    kOverrideRF,
    kRFPower,
    kOverrideScroll,
    kPageUp,
    kPageDown,
    kPageSelect
  };
  const int* h = data.m_handheld;
  // The three list keys must differ in pairs, but only when the scroll override is 1. Page up 3,
  // page down 5 and select 3 stop the compile; the same values with the override off pass.
  if (h[kOverrideScroll] == 1 &&
      (h[kPageUp] == h[kPageDown] || h[kPageUp] == h[kPageSelect] || h[kPageDown] == h[kPageSelect])) {
    SendMessage(qv::kCompileError, 0, "The project has duplicate Hard Button List control setting");
    return FALSE;
  }
  project.SetOverrideLightAndTimeout(h[kOverrideLight]);
  project.SetOverrideBatterySetting(h[kOverrideBattery]);
  project.SetOverrideRFSetting(h[kOverrideRF]);
  project.SetOverrideScrollSettings(h[kOverrideScroll]);
  project.SetScreenLight(h[kScreenLight]);
  project.SetScreenTimeout(h[kScreenTimeout]);
  project.SetKeypadLight(h[kKeypadLight]);
  project.SetKeypadTimeout(h[kKeypadTimeout]);
  project.SetBatteryWarningLevel(h[kWarningLevel]);
  project.SetBatteryCriticalLevel(h[kCriticalLevel]);
  project.SetRFPowerSetting(h[kRFPower]);
  project.SetPageUpKey(h[kPageUp]);
  project.SetPageDownKey(h[kPageDown]);
  project.SetPageSelectKey(h[kPageSelect]);
  const int keys = pnlGetMaxHardKeys();
  // The loop ends at the smaller of the panel's key count and the stored array. A null entry is
  // skipped without moving the others, so j stays the key's own position.
  for (int j = 0; j < keys && j < static_cast<int>(data.m_hardKeys.size()); ++j)
    if (const HARDKEYS* key = data.m_hardKeys[static_cast<size_t>(j)].get())
      project.SetBatteryHardKeys(j, key->m_nKeyInt2, key->m_nKeyInt3, key->m_nWakeUp, key->m_nKeyInt5);
  return TRUE;
}

void CProjectCompiler::CompileBuiltInResources(CGRNProjectConversion* conv) {
  if (!conv) return;
  {
    CGRNPageConversion page(conv);
    // One DWORD holds both measures, height in the high word and width in the low: 0x00F00140
    // gives a height of 240 and a width of 320.
    const DWORD size = pnlGetMaxPageSize();
    page.SetPageHeight(static_cast<int>(size >> 16));
    page.SetPageWidth(static_cast<int>(size & 0xFFFF));
    const CString folder = m_host->GetBuiltInImagesFolder();
    const int last = pnlGetBuitInImagesMaxID();
    for (int id = 1; id <= last; ++id) {
      char fileName[200] = {0};
      if (!pnlGetImageFileNameFromID(fileName, sizeof fileName, id) || !fileName[0]) continue;
      // A picture already in the project wins; the built-in images folder is tried only when the
      // project has none and a folder is set.
      CObjectResource* resource = m_doc.FindImageResource(fileName, FALSE);
      if (!resource && !folder.IsEmpty()) {
        // The picture lies in the image's subfolder of the built-in images
        // folder; names from the database stay inside that folder.
        char subFolder[200] = {0};
        CString relative(fileName);
        if (pnlGetImageSubFolder(subFolder, sizeof subFolder, fileName, 0) && subFolder[0])
          relative = CString(subFolder) + "/" + relative;
        relative.Replace('\\', '/');
        // When ConfinedJoin yields no path, resource stays null and the picture ends in the
        // warning below like one that was not found.
        if (const std::optional<CString> path = qv::ConfinedJoin(folder, relative))
          resource = m_doc.LoadImageFileResource(*path);
      }
      CImageResource* image = resource ? resource->GetImageResource() : nullptr;
      // A resource can be known without its picture being loaded, so it is loaded here and
      // HasImage is asked again before it is used.
      if (image && !image->HasImage()) image->Load();
      if (image && image->HasImage()) {
        conv->AddBuiltInImage(image, &page, fileName, id);
      } else {
        // Left out, and the compile goes on: a warning of the compile log.
        CString text;
        text.Format(
            "The built-in picture %s (number %d) is neither in the project nor in the built-in images "
            "folder; it is left out.",
            fileName, id);
        SendMessage(qv::kCompileWarning, 0, text);
      }
    }
  }
  const int first = pnlGetBuiltInFontDetailMinID();
  const int lastFont = pnlGetBuiltInFontDetailMaxID();
  std::vector<LOGFONTA> fonts;
  for (int id = first; id <= lastFont; ++id) {
    LOGFONTA font{};
    if (pnlGetBuiltInFontFromIndex(id, &font)) fonts.push_back(font);
  }
  if (!fonts.empty()) conv->AddBuiltInFonts(fonts.data(), static_cast<int>(fonts.size()), first);
}

// The page must have page data, which is read without a test. Sub-pages get slot 0 and no
// battery-saving settings.
void CProjectCompiler::SetGrnPageValues(CGRNPageConversion* conv, CPrjItem* page) {
  const CPageData* pd = page->GetPageData();
  conv->SetSlotNumber(GrnPageSlot(m_doc, page->GetPageName()));
  conv->SetPageReturable(pd->m_bReturnable);
  conv->SetLayoutIndex(pd->m_nLayoutIndex);
  conv->SetInComingData(pd->m_nIncomingData);
  if (m_doc.IsBatterySavingSupported() && !page->IsSubpage()) {
    conv->SetSupportBatterySaving(1);
    SetPageBatterySavingHardKeys(conv, page);
  }
}

void CProjectCompiler::SetPageBatterySavingHardKeys(CGRNPageConversion* conv, CPrjItem* page) {
  if (!conv || !m_doc.IsBatterySavingSupported() || page->IsSubpage()) return;
  CPageData* pd = page->GetPageData();
  const HardKeyArray& projectKeys = m_doc.GetPrjData()->m_hardKeys;
  const int keys = pnlGetHardKeysForPage("");
  for (int i = 0; i < keys; ++i) {
    const auto index = static_cast<size_t>(i);
    HARDKEYS* key = nullptr;
    // With m_bUseProjectKeys the project's keys are used throughout, and a position the project
    // has no key for is left unset.
    if (pd->m_bUseProjectKeys) {
      key = index < projectKeys.size() ? projectKeys[index].get() : nullptr;
    } else if (index < pd->m_hardKeys.size()) {
      key = pd->m_hardKeys[index].get();
      // A negative m_nKeyInt0 is set to 0 in the document's own key, not in a copy.
      if (key && key->m_nKeyInt0 < 0) key->m_nKeyInt0 = 0;
      // A nonzero m_nKeyInt0 hands this one position back to the project's key. If the project has
      // two keys and the page's third key is so marked, no project key exists there and the page's
      // own is used.
      if (key && key->m_nKeyInt0 && index < projectKeys.size() && projectKeys[index]) key = projectKeys[index].get();
    }
    if (key) conv->SetBettarySavingHardkeys(i, key->m_nKeyInt2, key->m_nKeyInt3, key->m_nWakeUp, key->m_nKeyInt5);
  }
}

}  // namespace qv::compile
