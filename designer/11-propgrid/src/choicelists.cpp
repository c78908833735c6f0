/*
 * Fills the list of texts a property row offers, with `source` picking the builder: pages,
 * resources, the row's own or the panel's texts, digital joins, object names, number ranges,
 * themes, styles or video sources. BuildChoiceList finds the row's page first, since the document
 * and the panel are reached through it; without a document it changes nothing. The builders append
 * to the caller's list, though some clear it first, and a few also write to the row itself: its
 * choice texts, codes or value. The first/next runs over the panel made here are capped, so they
 * end even if the panel keeps answering.
 */
#include "qvpropgrid/choicelists.h"

#include "choicelists_styles.h"

#include <cstdlib>

#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/richpages.h"
#include "qvmodel/drawobj.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/gridmanager.h"

namespace qv::propgrid {

namespace {

// Both lists: the caller's and the row's choice texts.
void AddBoth(CProperty* node, std::vector<CString>& list, const CString& text) {
  list.push_back(text);
  node->AddChoiceText(text);
}

// When `first` fails, neither list changes. After that `next` ends the run by returning false, or
// the cap does after 10000 further texts.
template <class First, class Next>
void AddPanelList(CProperty* node, std::vector<CString>& list, First first, Next next) {
  char buffer[PNL_TEXT_SIZE] = {};
  if (!first(buffer)) return;
  AddBoth(node, list, buffer);
  for (int guard = 0; guard < 10000; ++guard) {
    // Emptied first, so a call that succeeds without writing gives an empty text and not the
    // previous one again.
    buffer[0] = 0;
    if (!next(buffer)) break;
    AddBoth(node, list, buffer);
  }
}

// "(None)" comes first for each kind. Kind 3 offers compiled full pages, 4 compiled subpages, 5
// all pages that pass the name and window layout test, and 49 compiled subpages other than the
// row's own page.
void Pages(CProperty* node, int kind, std::vector<CString>& list, CPrjItem* own, CPrjDoc* document) {
  list.push_back("(None)");
  const int panelCode = document->GetPanel().GetPanelCode();
  if (kind != 49 && panelCode != 5 && panelCode != 7 && document->GetPanelType() != "ZLT-500C")
    list.push_back("(Return)");
  CPrjDocIterator it(document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CString name = page->GetPageName();
    if (name == CPrjItem::kSoundManagerPage || page->IsWindowLayout() || name == CPrjItem::kDummyFlashPage) continue;
    const bool compiled = page->GetPageData()->m_bCompile != 0;
    const bool subpage = page->IsSubpage() != 0;
    switch (kind) {
      case 3:
        // The row's own page is left out unless GetOwnPage() is 1.
        if (!subpage && compiled && (page != own || node->GetOwnPage() == 1)) list.push_back(name);
        // Building the list can change the row: a value naming a page that is no longer compiled
        // falls back to "(None)", as the list does not offer that page.
        if (!compiled && name == node->GetValue()) node->SetValue("(None)");
        break;
      case 4:
        if (subpage && compiled) list.push_back(name);
        break;
      case 5: list.push_back(name); break;
      case 49:
        if (subpage && compiled && page != own) list.push_back(name);
        break;
      default: break;
    }
  }
}

void Resources(CProperty* node, int kind, std::vector<CString>& list, CPrjDoc* document) {
  // Kinds 36 and 47 clear this entry again to put their own two in front; a kind without a case
  // keeps it as the sole addition.
  list.push_back(node->GetPropertyId() == 2309 ? "<Import...>" : "<None>");
  CPrjDocIterator it(document);
  auto each = [&](auto&& take) {
    for (CResourceItem* r = it.GetFirstResource(); r; r = it.GetNextResource()) take(r);
  };
  switch (kind) {
    case 6:
    case 14:
      each([&](CResourceItem* r) {
        if (r->GetType() != CResourceItem::kSound) list.push_back(r->GetFileName());
      });
      break;
    case 36:
      list.clear();
      list.push_back("<None>");
      list.push_back("<Import Swf...>");
      each([&](CResourceItem* r) { list.push_back(r->GetFileName()); });
      break;
    case 47:
      list.clear();
      list.push_back("<None>");
      list.push_back("<Import Sound...>");
      each([&](CResourceItem* r) {
        if (r->GetType() != CResourceItem::kSound) return;
        const CString file = r->GetFileName();
        // Only the part after the last backslash is offered: "media\click.wav" shows as
        // "click.wav", and a name without a backslash stays whole.
        const int slash = file.ReverseFind('\\');
        list.push_back(slash >= 0 ? file.Mid(slash + 1) : file);
      });
      break;
    default: break;
  }
}

// The tests run in order and the first match returns, so the row's own '|' text is split only when
// no panel list applies. The row's choice texts are cleared up front, which keeps a rebuild from
// doubling them.
void OwnChoices(const qvpanelcaps::PanelRef& panel, CProperty* node, std::vector<CString>& list, CDrawObj* owner) {
  node->ClearChoiceTexts();
  CString choices = node->GetChoiceList();
  const int id = node->GetPropertyId();
  const int effectType = panel.GetEffectType();
  char probe[PNL_TEXT_SIZE] = {};
  // The probe only asks whether the panel has any source. If it has none, the row falls through to
  // its own text; otherwise AddPanelList starts the run again from the first.
  if (node->GetName() == "Input Source" && panel.GetFirstVideoInputSource(probe, sizeof probe)) {
    AddPanelList(
        node, list, [&panel](char* b) { return panel.GetFirstVideoInputSource(b, PNL_TEXT_SIZE); },
        [&panel](char* b) { return panel.GetNextVideoInputSource(b, PNL_TEXT_SIZE); });
    return;
  }
  if (id == 31 || id == 20641) {
    AddPanelList(
        node, list, [&panel](char* b) { return panel.GetFirstPageFlipEffectName(b, PNL_TEXT_SIZE); },
        [&panel](char* b) { return panel.GetNextPageFlipEffectName(b, PNL_TEXT_SIZE); });
    AddBoth(node, list, id == 31 ? "Use Target Setting" : "Use Project Setting");
    return;
  }
  // With effect type 2 these rows skip the panel's names and use their own text.
  if ((id == 2205 || id == 2211) && effectType != 2) {
    const int set = id == 2205 ? 0 : 1;
    // Object effects are offered only for an owner of class 10 on a panel that has some for this
    // set; otherwise the page effects of the same set are taken.
    if (owner && owner->GetClassID() == 10 && panel.GetFirstObjectEffectName(probe, set, sizeof probe)) {
      AddPanelList(
          node, list, [set, &panel](char* b) { return panel.GetFirstObjectEffectName(b, set, PNL_TEXT_SIZE); },
          [set, &panel](char* b) { return panel.GetNextObjectEffectName(b, set, PNL_TEXT_SIZE); });
    } else {
      AddPanelList(
          node, list, [set, &panel](char* b) { return panel.GetFirstPageEffectName(b, set, PNL_TEXT_SIZE); },
          [set, &panel](char* b) { return panel.GetNextPageEffectName(b, set, PNL_TEXT_SIZE); });
    }
    return;
  }
  if (id == 412 || id == 413 || id == 414) {
    AddBoth(node, list, "None");
    const int keys = panel.GetMaxHardKeys();
    for (int i = 0; i < keys && i < 1000; ++i) {
      char label[PNL_TEXT_SIZE] = {};
      // A key whose label call fails is skipped, so a label's place in the list need not match its
      // key index.
      if (panel.GetHardkeyLabel(label, i, sizeof label)) AddBoth(node, list, label);
    }
    return;
  }
  if (node->GetName() == "Fill Mode") {
    AddPanelList(
        node, list, [&panel](char* b) { return panel.GetFirstImageFillModeName(b, -1, PNL_TEXT_SIZE); },
        [&panel](char* b) { return panel.GetNextImageFillModeName(b, -1, PNL_TEXT_SIZE); });
    return;
  }
  while (choices.Right(1) == "|") choices = choices.Left(choices.GetLength() - 1);
  // Both texts are tested because trailing bars are already cut: "Low|" still gives the one entry
  // "Low", while "Low" with no bar at all gives no list.
  if (choices.Find('|') < 0 && node->GetChoiceList().Find('|') < 0) return;
  int codes = 0;
  int start = 0;
  for (;;) {
    const int bar = choices.Find('|', start);
    CString entry = bar < 0 ? choices.Mid(start) : choices.Mid(start, bar - start);
    // An empty entry between two bars is kept, but an empty rest after the last bar is not.
    if (bar >= 0 || !entry.IsEmpty()) {
      const int open = entry.Find('(');
      const int close = entry.Find(')');
      // "Low(1)|High(2)" stores code 1 at index 0 and code 2 at index 1. The index counts coded
      // entries only. Once 20 codes are stored, later entries keep their brackets in the text, as
      // does an entry that begins with one.
      if (codes < 20 && open > 0 && close > 0 && close > open) {
        node->SetChoiceCode(std::atoi(entry.Mid(open + 1, close - open - 1).GetString()), codes++);
        // The entry is offered without its code: "Low(1)" shows "Low".
        entry = entry.Left(open);
        entry.TrimRight();
      }
      AddBoth(node, list, entry);
    }
    if (bar < 0) break;
    start = bar + 1;
  }
}

// Reads "first-last|offset" and lists the numbers renumbered to start at the offset: "1-5|10"
// gives 10 to 14, each being i + 10 - 1. Without a bar or a dash nothing is added.
void Range(const CProperty* node, std::vector<CString>& list) {
  const CString& text = node->GetChoiceList();
  const int bar = text.Find('|');
  const int dash = text.Find('-');
  if (bar < 0 || dash < 0) return;
  const int first = std::atoi(text.Left(dash).GetString());
  const int last = std::atoi(text.Mid(dash + 1, bar - dash - 1).GetString());
  const int offset = std::atoi(text.Mid(bar + 1).GetString());
  // A range longer than any list a grid can show is cut.
  for (long long i = first; i <= last && i - first < 10000; ++i)
    list.push_back(CPropertyGridManager::FormatNumber(static_cast<int>(i + offset - 1)));
}

}  // namespace

// Nothing is cleared here, so entries already in `list` stay in front unless the chosen builder
// clears them. `selectFirst` matters to source 11 alone.
void BuildChoiceList(CProperty* node, int kind, std::vector<CString>& list, int source, int selectFirst) {
  if (!node || source < 0 || source > 12) return;
  CDrawObj* owner = node->GetOwningObject();
  // A row owned by a drawing object takes that object's page; only a row without an owner uses its
  // own page item.
  CPrjItem* own = owner ? dynamic_cast<CPrjItem*>(owner->GetPageItem()) : node->GetPageItem();
  CPrjDoc* document = own ? own->GetDocument() : nullptr;
  if (!document) return;
  // The lists of the row's own project's panel.
  const qvpanelcaps::PanelRef& panel = document->GetPanel();
  switch (source) {
    case 0: Pages(node, kind, list, own, document); break;
    case 1: Resources(node, kind, list, document); break;
    case 2: OwnChoices(panel, node, list, owner); break;
    case 3: {
      char buffer[100] = {};
      if (!panel.GetFirstDigitalJoinDescription(buffer, sizeof buffer)) break;
      list.push_back(buffer);
      for (int guard = 0; guard < 100000 && panel.GetNextDigitalJoinDescription(buffer, sizeof buffer); ++guard)
        list.push_back(buffer);
      break;
    }
    case 4: {
      list.push_back("<None>");
      if (!owner) break;
      const CString mine = owner->GetNavigationName();
      CObList* objects = own->GetDrawObjList();
      // GetNext moves `pos` on before the tests, so each `continue` below goes on to the next
      // object.
      for (POSITION pos = objects ? objects->GetHeadPosition() : nullptr; pos;) {
        auto* object = dynamic_cast<CDrawObj*>(objects->GetNext(pos));
        if (!object) continue;
        const int classId = object->GetClassID();
        if (classId != 17 && classId != 20) continue;
        const CString name = object->GetNavigationName();
        // Compared by name, so another object that shares the owner's name is left out too.
        if (!name.IsEmpty() && name != mine) list.push_back(name);
      }
      break;
    }
    case 5:
    case 6: Range(node, list); break;
    case 7:
    case 8: {
      // The project's themes: the one theme the project has (else the first
      // installed) first, then the other installed themes; or every
      // installed theme as installed.
      const std::vector<qv::document::InstalledTheme> installed = qv::document::InstalledThemes(*document);
      // For source 7 with themes A, B, C installed and B as the project's single theme, the list
      // is B, A, C. With no project theme or several, A leads. Source 8 leaves this empty and
      // lists A, B, C.
      CString first;
      if (source == 7) {
        const std::vector<CString>& mine = document->GetProjectThemes();
        if (mine.size() == 1)
          first = mine.front();
        else if (!installed.empty())
          first = installed.front().first;
        if (first.IsEmpty()) break;
        list.push_back(first);
      }
      for (const qv::document::InstalledTheme& theme : installed)
        if (source == 8 || theme.first != first) list.push_back(theme.first);
      break;
    }
    // ControlStyleChoices clears the list before it looks at the row, so earlier entries do not
    // survive this source.
    case 9: ControlStyleChoices(node, list, own, document); break;
    case 10: StyleStateChoices(node, list, own, document); break;
    case 11: node->BuildVideoSourceList(panel, list, selectFirst); break;
    default: break;
  }
}

}  // namespace qv::propgrid
