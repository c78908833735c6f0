// The records of the project, the program and a panel type that the
// configuration tool reads, and the project and program settings it
// changes through KEY=value fields.
#include <algorithm>
#include <cstdlib>

#include "qvdocument/toolsession.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/compiledriver.h"
#include "qvcore/stringtable.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvobjects/script.h"
#include "qvproperties/catalogueids.h"
#include "qvproperties/property.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvshell/shell.h"
#include "qvshell/toolinforecords.h"
#include "qvshell/toollink.h"
#include "qvshell/toolrecords.h"
#include "toolitems.h"
#include "qvshell/toolpropertyids.h"
#include "qvshell/toolnetwork.h"
#include "qvshell/toolpagerecords.h"

namespace qv::automation {

using namespace toolitems;

namespace {

// The icon the tool shows for a project (the program's project icon).
constexpr const char* kProjectIcon = "566";

// Any nonzero flag counts as on, so 2 and -1 both give "1".
CString OnOff(int on) { return on ? "1" : "0"; }

// A number at the start of a value (blanks, a sign, digits; 0 without).
int LeadingNumber(const CString& value) {
  const char* p = value.GetString();
  while (*p == ' ' || *p == '\t') ++p;
  // atoi stops at the first character that is no digit, so "12px" gives 12 and "-5 x" gives -5,
  // while "px" or an empty value gives 0. A caller can't tell a missing number from a real 0.
  return std::atoi(p);
}

// Turns one panel field into the text of a record entry. An empty variant becomes an empty value,
// so the key is still reported, and types without a case of their own are read as a whole number.
CString FieldValueText(const PNLVARIANT& value) {
  switch (value.vt) {
    case PNL_VT_EMPTY: return CString();
    // Any nonzero value is written as "1", so a true stored as -1 does not reach the tool as "-1".
    case PNL_VT_BOOL: return value.lVal ? "1" : "0";
    case PNL_VT_BSTR: return value.strVal;
    default: return DecimalText(static_cast<int>(value.lVal));
  }
}

std::vector<CString> SplitList(const CString& text) {
  std::vector<CString> pieces;
  SplitRecordText(text, kListSeparator, pieces);
  return pieces;
}

// Walks the pages in the iterator's order and stops at the first match; null when no page has the
// kind. Callers look for kind 6, the default window layout.
CPrjItem* FirstPageOfKind(CPrjDoc& document, int kind) {
  CPrjDocIterator pages(&document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (page->GetPageData()->m_nKind == kind) return page;
  return nullptr;
}

}  // namespace

// ---- The project record -----------------------------------------------------------------------

int CToolInfoRecords::SupportsResizeMode(const CPrjDoc& document) {
  // GetPanelInfoItem makes the same test for a panel type given by name. The two must exclude the
  // same compiler types, or a project and its panel would answer differently.
  const int type = pnlGetCompilerTypeForPanel(document.GetPanelType());
  return type != 12 && type != 13 ? 1 : 0;
}

// Builds one record per selector and joins them in the order asked. It is all or nothing: the
// answer holds every requested record or is empty.
CString CToolInfoRecords::GetProjectInfoRecords(const CString& request) {
  if (!m_link.m_pDocument) return CString();
  std::vector<CString> selectors;
  SplitSelectors(request, selectors);
  CString answer;
  for (const CString& selector : selectors) {
    const CString record = GetProjectInfoItem(*m_link.m_pDocument, selector);
    // One empty record discards those already gathered, so a request for three keys never comes
    // back with only two of them.
    if (record.IsEmpty()) return CString();
    answer += record;
  }
  return answer;
}

// Offers every known key to the writer, which takes those the selector wants. Plain settings come
// first, then the hard-key selection, the project's own properties, and last the query keys, which
// are compared with the selector itself.
CString CToolInfoRecords::GetProjectInfoItem(CPrjDoc& document, const CString& selector) {
  RecordWriter w(selector);
  const CPrjData& data = *document.GetPrjData();
  CPathName compiled(document.GetProjectFilePath());
  // The pnl calls that take no panel name work on the current panel type, so this project's type
  // has to be set before the values below are worked out.
  pnlSetCurrentPanelType(document.GetPanelType());
  // The path goes in as the project file's and comes back as that of the compiled output; nothing
  // is compiled here.
  qv::compile::CProjectCompiler(document, nullptr).BuildCompileOutputPath(compiled);
  CPrjItem* defaultLayout = FirstPageOfKind(document, 6);
  // The first Put that returns true ends the chain, and the values of the keys after it are not
  // computed. Keys that are costly to evaluate therefore do best near the end.
  if (w.Put("ICON", kProjectIcon) || w.Put("COMPILED_FILE_ONLY", compiled.GetPath()) ||
      w.Put("WIDTH", DecimalText(data.m_nPageWidth)) || w.Put("HEIGHT", DecimalText(data.m_nPageHeight)) ||
      w.Put("CANSIZE", OnOff(CToolNetwork(m_link).CanChangePrjPagesSize(document))) ||
      w.Put("1STPAGE_ALLOWED", OnOff(document.IsEditAllowed())) || w.Put("1STPAGE", document.GetFirstPageName()) ||
      w.Put("PREVIEWPAGE", data.m_strPreviewPage) ||
      w.Put("DEFWNDLAYOUT", defaultLayout ? defaultLayout->GetPageName() : CString()) ||
      w.Put("SUPPORTS_RESIZE_MODE", OnOff(SupportsResizeMode(document))) ||
      w.Put("RESIZE_MODE", DecimalText(data.m_nResizeMode)) ||
      w.Put("RESIZE_MODE_APPLY_TO_PAGES", OnOff(data.m_bResizeApplyToPages)) ||
      w.Put("PAGECHANGED", m_link.GetItemPath(m_link.m_pChangedItem)))
    return w.Text();
  // The open hard-key manager's page (the project's given as the project
  // file) and its selected key row, counted from 0; empty while it is
  // closed.
  CString shownKeys, selectedKey;
  CString keysPage;
  int keyRow = 0;
  if (IHardKeyManager* manager = document.GetHardButtonMgr(); manager && manager->GetSelection(keysPage, keyRow)) {
    shownKeys = keysPage.IsEmpty() ? document.GetProjectFilePath() : keysPage;
    // The manager's rows count from 1 and the tool's from 0: row 3 goes out as 2. Rows 1 and 0
    // both go out as 0, so the value is never negative.
    selectedKey = DecimalText(std::max(0, keyRow - 1));
  }
  if (w.Put("SELHARDBUTTONPAGE", shownKeys) || w.Put("SELHARDBUTTON", selectedKey)) return w.Text();
  if (w.Wants("PP")) {
    const int exact = w.Exact();
    // The property code is handed the link and works with the link's current document. That is
    // pointed at this project while the properties are read, and must be put back before
    // returning.
    CPrjDoc* previous = m_link.m_pDocument;
    m_link.m_pDocument = &document;
    std::vector<int> ids;
    const CString list = CToolPropertyIds(m_link).GetObjectProperties(0, -1, 0, &document, &ids);
    CToolPropertyIds(m_link).AppendPropertyRecords(&document, w.Text(), exact, list, ids, 0, CString());
    m_link.m_pDocument = previous;
    // The panel type goes back together with the document, so that later pnl calls without a panel
    // name again match the link's current project.
    if (previous) pnlSetCurrentPanelType(previous->GetPanelType());
  }
  // The query keys answer only when the selector names them.
  if (selector.CompareNoCase("PAGES_PROGRAMMING_REFRESHED") == 0) {
    // Reading leaves the list as it is. RefreshPagesProgramming empties it before it gathers the
    // next pages. Each name is followed by a separator, the last one too.
    CString names;
    for (const CString& name : m_link.m_pagesRefreshed) names += name + kListSeparator;
    w.Text() += FormatRecordEntry("PAGES_PROGRAMMING_REFRESHED", names);
  }
  // The key is 23 characters long and the list of class ids follows it directly in the selector.
  // The number here and in the Mid below must change with the key.
  if (selector.Left(23) == "PAGES_WITH_OBJECT_TYPES") {
    std::vector<int> types;
    for (const CString& piece : SplitList(selector.Mid(23)))
      if (!piece.IsEmpty()) types.push_back(std::atoi(piece));
    // Without a single class id no entry is written, which differs from an entry with an empty
    // list: that one means no page holds such an object.
    if (!types.empty()) {
      CString names;
      CPrjDocIterator pages(&document);
      for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
        CObList* list = page->GetDrawObjList();
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
          auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
          if (object && std::find(types.begin(), types.end(), object->GetClassID()) != types.end()) {
            names += page->GetPageName() + kListSeparator;
            // One match is enough, so a page is named once however many of its objects fit.
            break;
          }
        }
      }
      // The whole selector, class ids included, is the entry's key, so answers to two such queries
      // in one request can be told apart.
      w.Text() += FormatRecordEntry(selector, names);
    }
  }
  // The join number is the tail of the selector: ITEMS_USING_ANALOG_JOIN25 gives kind 2 and join
  // 25. The kinds 1, 2 and 4 are those ApplyJoinProgramming uses as well.
  int kind = 0, join = 0;
  for (auto [key, type] :
       {std::pair{"ITEMS_USING_DIGITAL_JOIN", 1}, {"ITEMS_USING_ANALOG_JOIN", 2}, {"ITEMS_USING_SERIAL_JOIN", 4}})
    if (selector.Left(static_cast<int>(strlen(key))) == key) {
      kind = type;
      join = std::atoi(selector.Mid(static_cast<int>(strlen(key))));
    }
  // A missing number reads as 0 and gets no entry, as does a negative one.
  if (kind && join > 0) {
    CObArray users;
    if (kind == 1)
      document.Joins().IsDigitalJoinUsed(join, 0, 0, &users);
    else if (kind == 2)
      document.Joins().IsAnalogJoinUsed(join, 0, 0, 0, &users);
    else
      document.Joins().IsSerialJoinUsed(join, &users);
    // The parts are gathered separately because PAGECOUNT stands before the page entries and
    // OBJECTS before the owners, yet both are known only after the loop.
    CString projectEntry, pageEntries, ids, owners;
    int pageCount = 0;
    // Each object or key found adds its id to the OBJECTS list and an entry that names its owner:
    // id 12 gives the key OBJECT12OWNER.
    auto owner = [&](int id, const CString& name) {
      ids += DecimalText(id) + kListSeparator;
      owners += FormatRecordEntry("OBJECT" + DecimalText(id) + "OWNER", name, kListSeparator);
    };
    // Users that have an item path are reported by that path, as the project or as a page. Those
    // without one are objects and hard keys, reported by item id.
    for (int i = 0; i < users.GetSize(); ++i) {
      CObject* user = users.GetAt(i);
      const CString name = m_link.GetItemPath(user);
      if (!name.IsEmpty()) {
        // Pages are numbered from 0 in the order found (PAGE0, PAGE1), and the counter ends as the
        // PAGECOUNT value.
        if (user == &document)
          projectEntry = FormatRecordEntry("PROJECT", name, kListSeparator);
        else
          pageEntries += FormatRecordEntry("PAGE" + DecimalText(pageCount++), name, kListSeparator);
        continue;
      }
      if (auto* object = dynamic_cast<CDrawObj*>(user)) {
        // The join may belong to a child item and not to the object around it. The first child
        // whose property 2703 holds the join is reported in its place; with no such child the
        // object itself is. Scripted controls are not searched this way.
        CObject* taken = object;
        if (HasChildItems(*object) && object->GetClassID() != kScriptedControlType)
          for (int c = 0; c < ChildItemCount(*object); ++c)
            if (CToolPropertyIds(m_link).GetObjectPropertyJoin(0, 2703, 0, ChildItemAt(*object, c)) == join) {
              taken = ChildItemAt(*object, c);
              break;
            }
        // The owner is the page of the outer object, also when the id is that of a child item.
        owner(m_link.EnsureItemId(taken), m_link.GetItemPath(dynamic_cast<CPrjItem*>(object->GetPageItem())));
      } else if (auto* key = dynamic_cast<HARDKEYS*>(user)) {
        // A key without a page item is one of the project's own keys, so the project file stands
        // as its owner.
        owner(m_link.EnsureItemId(key),
              key->m_pPageItem ? key->m_pPageItem->GetPageName() : document.GetProjectFilePath());
      }
    }
    // The inner entries are closed with the list separator, as the whole text becomes the value of
    // a single entry in the outer record.
    const CString nested = projectEntry + FormatRecordEntry("PAGECOUNT", DecimalText(pageCount), kListSeparator) +
                           pageEntries + FormatRecordEntry("OBJECTS", ids, kListSeparator) + owners;
    w.Text() += FormatRecordEntry(selector, nested);
  }
  return w.Text();
}

// What one SetProjectInfo call has done so far: the result, the keys that
// change nothing in the project, and what is to be done once every key has
// been applied.
struct CToolInfoRecords::ProjectInfoChange {
  explicit ProjectInfoChange(CPrjDoc& project) : document(project), data(*project.GetPrjData()) {}

  CPrjDoc& document;
  CPrjData& data;
  // Stays 0 while all goes well. The first other value stops the key loop, and the joins held back
  // are then not stored.
  int result = 0;
  // The last TOGGLE_RELATED_PROPS in the record counts for all its joins, even those named before
  // it, since joins are stored after the loop.
  int toggle = 1;
  // Counts the keys tried, including one that failed; FinishProjectInfo takes the failed one off
  // again.
  int processed = 0;
  int nonModifying = 0;
  // -1 means the record had no MODIFIED key; 0 and 1 are the state it asked for.
  int modified = -1;
  // PP keys and their values wait here until the other keys have been applied.
  std::vector<std::pair<CString, CString>> properties;
  // The pages whose look in the project tree changed (first page,
  // preview page, default window layout).
  std::vector<CPrjItem*> reshown;
  // Keys of the programmed joins ask for the pages' tree images to be
  // evaluated again; PAGE_PROGRAMMING_TO_REFRESH names the pages to visit.
  bool refresh = false;
  // Points into the values of the running SetProjectInfo call and must not outlive it. Null means
  // that a refresh visits all pages but the sound manager's.
  const CString* pagesToRefresh = nullptr;
};

// Applies the pairs in order, then lets FinishProjectInfo do what has to wait: store the joins,
// mark the project, send the notices and refresh the pages.
int CToolInfoRecords::SetProjectInfo(const CString& keysText, const CString& valuesText) {
  if (!m_link.m_pDocument) return answer::kRefused;
  CPrjDoc& document = *m_link.m_pDocument;
  std::vector<CString> keys, values;
  ParseRecord(keysText, valuesText, keys, values);
  // Keys and values are matched by position, so unequal counts are refused before anything is
  // changed.
  if (keys.size() != values.size()) return answer::kRefused;
  ProjectInfoChange change(document);
  for (size_t i = 0; i < keys.size() && change.result == 0; ++i) {
    ++change.processed;
    // The join keys are tried first; false means the key is not one of them, and nothing was
    // changed or counted for it.
    if (!ApplyJoinProgramming(change, keys[i], values[i])) ApplyProjectSetting(change, keys[i], values[i]);
  }
  return FinishProjectInfo(change);
}

// Records for joins of one kind whether the tool has programmed them. PROGRAMMED with joins 5 and
// 7 sets both to 1; NOT_PROGRAMMED with 7 then sets 7 to 0 and leaves 5 alone.
void CToolInfoRecords::ProgramJoins(ProjectInfoChange& change, int kind, const CString& value, int flag) {
  m_link.m_bJoinsProgrammedKnown = 1;
  change.refresh = true;
  // An empty value forgets all joins of the kind. The RESET key uses this, and an empty PROGRAMMED
  // or NOT_PROGRAMMED list has the same effect.
  if (value.IsEmpty()) {
    m_link.m_programmedJoins[kind].clear();
    return;
  }
  for (const CString& piece : SplitList(value))
    if (!piece.IsEmpty()) m_link.m_programmedJoins[kind][std::atoi(piece)] = flag;
}

// Returns true when the key was one of the join keys. Each of them is counted in nonModifying,
// because what the tool has programmed is kept in the link or the tool session and must not mark
// the project as changed.
bool CToolInfoRecords::ApplyJoinProgramming(ProjectInfoChange& change, const CString& k, const CString& v) {
  static const std::pair<const char*, int> kKinds[] = {{"DIGITAL", 1}, {"ANALOG", 2}, {"SERIAL", 4}};
  bool handled = false;
  for (auto [name, kind] : kKinds) {
    const CString prefix = CString(name) + "_JOINS_";
    if (k == prefix + "PROGRAMMED_RESET")
      ProgramJoins(change, kind, CString(), 0);
    else if (k == prefix + "PROGRAMMED")
      ProgramJoins(change, kind, v, 1);
    else if (k == prefix + "NOT_PROGRAMMED")
      ProgramJoins(change, kind, v, 0);
    else
      continue;
    handled = true;
    ++change.nonModifying;
  }
  if (handled) return true;
  if (k == "REFRESH_JOINS_PROGRAMMED") {
    m_link.m_bJoinsProgrammedKnown = 1;
    change.refresh = true;
  } else if (k == "PAGE_PROGRAMMING_TO_REFRESH") {
    // Only narrows a refresh that another key of the same record asks for; alone it visits no
    // page.
    change.pagesToRefresh = &v;
  } else if (k == "PAGES_OWNING_PROGRAMMED_STATUS_FOR_SUBREFS") {
    // The pages on which a subpage reference's programmed status is
    // judged (a reference shown on another of them is passed by).
    CStringArray owners;
    for (const CString& name : SplitList(v))
      if (!name.IsEmpty()) owners.Add(name);
    change.document.ToolSession().SetToolPageNames(owners);
    change.refresh = true;
  } else {
    return false;
  }
  ++change.nonModifying;
  return true;
}

void CToolInfoRecords::ApplyProjectSetting(ProjectInfoChange& change, const CString& k, const CString& v) {
  CPrjDoc& document = change.document;
  CPrjData& data = change.data;
  if (k == "WIDTH" || k == "HEIGHT") {
    // Both sizes depend on the same check, so a project whose page size is fixed refuses either
    // key and keeps its value.
    if (!CToolNetwork(m_link).CanChangePrjPagesSize(document))
      change.result = answer::kRefused;
    else
      (k == "WIDTH" ? data.m_nPageWidth : data.m_nPageHeight) = LeadingNumber(v);
  } else if (k == "1STPAGE" || k == "PREVIEWPAGE" || k == "DEFWNDLAYOUT") {
    ApplyPageRole(change, k, v);
  } else if (k == "RESIZE_MODE" || k == "RESIZE_MODE_NO_APPLY") {
    const int mode = LeadingNumber(v);
    // Modes 0 to 2 are accepted. Any other number is answered with an error before the mode or a
    // page is touched.
    if (mode < 0 || mode > 2) {
      change.result = answer::kNoSuchItem;
    } else {
      data.m_nResizeMode = mode;
      // RESIZE_MODE also sets the mode on every page and remembers that it did.
      // RESIZE_MODE_NO_APPLY stores the project's mode, clears the flag and leaves the pages as
      // they are.
      data.m_bResizeApplyToPages = k == "RESIZE_MODE" ? 1 : 0;
      if (data.m_bResizeApplyToPages) {
        CPrjDocIterator pages(&document);
        for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) page->SetPageResizeMode(mode);
      }
    }
  } else if (k == "TOGGLE_RELATED_PROPS") {
    change.toggle = v == "1" ? 1 : 0;
    ++change.nonModifying;
  } else if (k == "MODIFIED") {
    // Only noted here. It takes effect after the other settings have marked the project, so its
    // place in the record does not matter.
    change.modified = v == "1" ? 1 : 0;
  } else if (k.Left(2) == "PP") {
    // Held back so that a failing key later in the record keeps all joins from being stored.
    change.properties.emplace_back(k, v);
  } else {
    change.result = answer::kNoSuchItem;
  }
}

// Gives a page the role of first page, preview page or default window layout. The pages that lose
// and gain a role are collected in reshown, so that the project tree can be told once all keys are
// done.
void CToolInfoRecords::ApplyPageRole(ProjectInfoChange& change, const CString& k, const CString& v) {
  CPrjDoc& document = change.document;
  CPrjItem* page = document.FindPageByName(v);
  if (k == "1STPAGE") {
    // Only a page that is compiled can be the first page; the default window layout has the same
    // condition, the preview page has not.
    if (!page || !page->GetPageData()->m_bCompile) {
      change.result = answer::kRefused;
    } else {
      // The page losing the role has to be looked up before SetFirstPage, since the name would
      // lead to the new page afterwards.
      change.reshown.push_back(document.FindPageByName(document.GetFirstPageName()));
      document.SetFirstPage(page->GetPageName(), FALSE);
      change.reshown.push_back(page);
    }
  } else if (k == "PREVIEWPAGE") {
    // (A name of no page changes nothing: the project keeps no preview
    // page that is not there.)
    if (!page) {
      change.result = answer::kRefused;
    } else {
      const CString previous = change.data.m_strPreviewPage;
      // Naming the current preview page again takes the role away, so sending the same key twice
      // ends with no preview page.
      change.data.m_strPreviewPage = v == previous ? CString() : v;
      // This may add null, when there was no preview page, or the same page as the next line;
      // FinishProjectInfo skips both.
      change.reshown.push_back(document.FindPageByName(previous));
      change.reshown.push_back(page);
    }
  } else if (!page || !page->GetPageData()->m_bCompile) {
    change.result = answer::kRefused;
  } else if (page->GetPageData()->m_nKind == 5) {
    // DEFWNDLAYOUT: the layout page named becomes the default one.
    if (CPrjItem* current = FirstPageOfKind(document, 6)) {
      // The two pages trade kinds, so the number of default layouts stays the same. Both are
      // marked as modified because each page carries its own kind.
      current->GetPageData()->m_nKind = 5;
      page->GetPageData()->m_nKind = 6;
      current->SetModified(TRUE);
      page->SetModified(TRUE);
      change.reshown.push_back(current);
      change.reshown.push_back(page);
    }
  } else if (page->GetPageData()->m_nKind != 6) {
    // A page that is the default already passes both tests and counts as success; only a page of
    // another kind ends here.
    change.result = answer::kNoSuchItem;
  }
}

// Does the delayed work in a fixed order: joins, modified mark, tree notices, page refresh.
// Notices and refresh also run after a failure, because the settings applied before it remain.
int CToolInfoRecords::FinishProjectInfo(ProjectInfoChange& change) {
  CPrjDoc& document = change.document;
  // Taken before the joins are stored, as a failing join sets the same result but is not a key
  // that the loop failed on.
  const bool loopFailed = change.result != 0;
  int propertiesStored = 0;
  bool related = false;
  for (size_t i = 0; i < change.properties.size() && change.result == 0; ++i) {
    const CString& k = change.properties[i].first;
    // For "PP123JOIN" the search finds JOIN at 5, and the three characters from 2 on give "123".
    // "PPJOIN" has it at 2, which leaves no number and gives an error.
    const int joinAt = k.Find("JOIN", 2);
    const CString number = joinAt > 2 ? k.Mid(2, joinAt - 2) : CString();
    // Goes in as the wish to change related properties and is read again after the call, so each
    // join needs a fresh copy of toggle.
    int flag = change.toggle;
    change.result =
        !number.IsEmpty() && CToolPropertyIds(m_link).SetObjectPropertyJoin(
                                 0, std::atoi(number), LeadingNumber(change.properties[i].second), 0, &document, &flag)
            ? 0
            : answer::kNoSuchItem;
    if (change.result == 0) ++propertiesStored;
    if (flag && change.result == 0) related = true;
  }
  // The settings applied before a failure stay, and mark the project as
  // well, so that a save keeps them.
  const int settings = change.processed - (loopFailed ? 1 : 0) - change.nonModifying - (change.modified >= 0 ? 1 : 0) -
                       static_cast<int>(change.properties.size()) + propertiesStored;
  if (settings > 0) document.SetProjectModified(TRUE, FALSE);
  // Comes after the mark above so that the tool has the last word: WIDTH together with MODIFIED=0
  // leaves the project unmodified.
  if (change.modified >= 0) document.SetProjectModified(change.modified ? TRUE : FALSE, FALSE);
  const std::vector<CPrjItem*>& reshown = change.reshown;
  // Skips null entries and any page that stands earlier in the list, so a page that lost and
  // regained a role gets one notice.
  for (size_t i = 0; i < reshown.size(); ++i)
    if (reshown[i] && std::find(reshown.begin(), reshown.begin() + i, reshown[i]) == reshown.begin() + i)
      document.Notify(qv::document::CDocumentEvent::kPageRenamed, reshown[i], nullptr);
  if (change.refresh) RefreshPagesProgramming(document, change.pagesToRefresh);
  // 1 reports success in which a stored join left its flag set; a failure code goes before it.
  return related && change.result == 0 ? 1 : change.result;
}

// Has the tree judge the pages' pictures anew and notes in m_pagesRefreshed those that changed,
// which the tool reads through PAGES_PROGRAMMING_REFRESHED.
void CToolInfoRecords::RefreshPagesProgramming(CPrjDoc& document, const CString* names) {
  // Only where the project tree shows the pages.
  if (!m_link.m_window.treeIcon) return;
  IHardKeyManager* keys = document.GetHardButtonMgr();
  // The Remote Editor's object tabs mark the joins of their objects.
  if (keys && pnlIsPropSupport(pnl::kPropRemoteEditor, 0, 1, document.GetPanelType()) == 2) keys->RefreshObjectTabs();
  m_link.m_pagesRefreshed.clear();
  std::vector<CPrjItem*> pages;
  if (names) {
    // A name of no page ends the list; the project's own path is passed by.
    for (const CString& name : SplitList(*names)) {
      if (name.CompareNoCase(document.GetProjectFilePath()) == 0) continue;
      CPrjItem* page = document.FindPageByName(name);
      if (!page) break;
      pages.push_back(page);
    }
  } else {
    CPrjDocIterator all(&document);
    // Sound manager pages are left out only of this full walk; a page given by name is taken
    // whatever it is.
    for (CPrjItem* page = all.GetFirstPage(); page; page = all.GetNextPage())
      if (!page->IsSoundManagerPage()) pages.push_back(page);
  }
  // The pages were collected beforehand, so no page iterator is in use while the notices run.
  for (CPrjItem* page : pages) {
    // The icon has to be read before the notice, as the notice is what makes the tree evaluate it
    // again.
    const std::optional<CTreeIcon> before = CToolPageRecords(m_link).TreeIconOf(*page);
    // The tree evaluates the page's picture again (and its folder).
    document.Notify(qv::document::CDocumentEvent::kPageRenamed, page, nullptr);
    const std::optional<CTreeIcon> after = CToolPageRecords(m_link).TreeIconOf(*page);
    // -1 stands for no icon, so a page that gains or loses its icon counts as changed too.
    if ((before ? before->id : -1) != (after ? after->id : -1)) m_link.m_pagesRefreshed.push_back(page->GetPageName());
    // Only a page with a view has drawn objects to bring up to date.
    if (page->GetView())
      document.Notify(qv::document::CDocumentEvent::kObjectChanged, page, nullptr, ViewUpdate::kEverything);
  }
  // The visits may have closed it (a page's view updated); asked anew.
  if (IHardKeyManager* manager = document.GetHardButtonMgr()) manager->RefreshJoinMarks();
}

// ---- The application record ---------------------------------------------------------------------

CString CToolInfoRecords::GetAppInfo(const CString& request) {
  std::vector<CString> selectors;
  SplitSelectors(request, selectors);
  CString answer;
  for (const CString& selector : selectors) {
    const CString record = GetAppInfoItem(selector);
    // As with the project records, one empty record empties the whole answer.
    if (record.IsEmpty()) return CString();
    answer += record;
  }
  return answer;
}

CString CToolInfoRecords::GetAppInfoItem(const CString& selector) {
  RecordWriter w(selector);
  // The grid's selected row (none without the program's windows): its
  // name path, its property id (none for a scripted control's rows, whose
  // ids are the script's) and its sub-item.
  const CProperty* row = m_link.m_window.gridSelectedRow ? m_link.m_window.gridSelectedRow() : nullptr;
  // Null when there is no current item or when it is not a drawing object; the row's id is then
  // reported as usual.
  const auto* current = dynamic_cast<const CDrawObj*>(m_link.m_pCurrentItem);
  const bool scripted = current && current->GetClassID() == kScriptedControlType;
  // With no row selected the three PROPGRIDSEL values go out empty, which is different from a
  // sub-item of 0.
  if (w.Put("AUTO_SAVE_ALLOWED", OnOff(m_link.m_bAutoSaveAllowed)) || w.Put("ISBUSY", OnOff(::IsBusy())) ||
      w.Put("PROPGRIDSELNAME", row ? row->GetNamePath(".") : CString()) ||
      w.Put("PROPGRIDSELID", row && !scripted ? DecimalText(row->GetPropertyId()) : CString()) ||
      w.Put("PROPGRIDSELMODE", row ? DecimalText(row->GetSubItemNumber()) : CString()) ||
      w.Put("THEMEPATH", m_link.m_owner.GetThemePath()))
    return w.Text();
  return w.Text();
}

namespace {

// The row of the property id and sub-item anywhere below the node.
const CProperty* FindRowByIdAndSubItem(const CProperty& node, int id, int subItem) {
  // Goes depth first: a child is tested before its own children, and those before its next
  // sibling. The starting node itself is not tested.
  for (ChildPosition pos = node.GetFirstChildPosition(); pos;) {
    const CProperty* child = node.GetNextChild(pos);
    if (!child) continue;
    if (child->GetPropertyId() == id && child->GetSubItemNumber() == subItem) return child;
    if (const CProperty* found = FindRowByIdAndSubItem(*child, id, subItem)) return found;
  }
  return nullptr;
}

// The row the tool names in a tree: by its name path while no id is
// given, else by id and sub-item.
const CProperty* FindNamedRow(const CProperty& tree, const CString& path, int id, int subItem) {
  // An id of 1 or more wins over a path given with it.
  return id < 1 ? tree.FindByNamePath(path, ".") : FindRowByIdAndSubItem(tree, id, subItem);
}

}  // namespace

// Finds the row only in what the grid shows at the moment, and returns null otherwise, so a
// request about another object or page leaves the selection alone.
const CProperty* CToolInfoRecords::FindGridRowToSelect(const CString& path, int id, int subItem) {
  if (m_link.m_pCurrentItem) {
    // The current item's rows, while the grid shows it (a list's item:
    // the row of the item among its list's items, then the row in it).
    CDrawObj* list = ListOf(m_link.m_pCurrentItem);
    // The grid shows the list and not its single items, so for a list's item the list has to be
    // the object checked and searched.
    auto* object = list ? list : const_cast<CDrawObj*>(dynamic_cast<const CDrawObj*>(m_link.m_pCurrentItem));
    if (!object || !m_link.m_window.gridShowsObject || !m_link.m_window.gridShowsObject(*object)) return nullptr;
    auto* control = dynamic_cast<CScript*>(object);
    const CProperty* tree = control ? control->GetPropertyTree() : object->GetPropertyTree();
    if (!tree) return nullptr;
    if (!list) return FindNamedRow(*tree, path, id, subItem);
    // The item's position in its list is also the sub-item number of its row; -1 means it was not
    // found and leads to null below.
    int index = -1;
    for (int i = 0; i < ChildItemCount(*list) && index < 0; ++i)
      if (ChildItemAt(*list, i) == m_link.m_pCurrentItem) index = i;
    const CProperty* items = tree->FindPropertyByIdAndItem(qv::propgrid::prop::ListItems, 0, 1);
    const CProperty* item = items && index >= 0 ? items->FindChildBySubItem(index) : nullptr;
    // Inside a list's item the id alone decides, with sub-item 0; the path and the sub-item the
    // tool gave are not used.
    return item ? FindRowByIdAndSubItem(*item, id, 0) : nullptr;
  }
  // No current item: the current page's rows, while the grid shows them.
  CPrjItem* shown = m_link.m_window.gridShownPage ? m_link.m_window.gridShownPage() : nullptr;
  int kind = -1;
  CObject* item = nullptr;
  if (!shown || m_link.FindPageItem(m_link.m_strCurrentItemName, &kind, &item).IsEmpty() || item != shown)
    return nullptr;
  // Reached only when the current item's name leads to the very page the grid shows.
  const CProperty* tree = shown->GetPropertyTree();
  return tree ? FindNamedRow(*tree, path, id, subItem) : nullptr;
}

// Applies the pairs one by one. An unknown key ends the call at once: the pairs before it stay
// applied and no row is selected.
int CToolInfoRecords::SetAppInfo(const CString& keysText, const CString& valuesText) {
  std::vector<CString> keys, values;
  ParseRecord(keysText, valuesText, keys, values);
  if (keys.size() != values.size()) return answer::kRefused;
  // The row to select in the property grid, once every pair is applied.
  bool select = false;
  CString rowPath;
  int rowId = 0, rowSubItem = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const CString& k = keys[i];
    const CString& v = values[i];
    if (k == "AUTO_SAVE_ALLOWED") {
      m_link.m_bAutoSaveAllowed = v == "1" ? 1 : 0;
    } else if (k == "AUTO-JOIN") {
      // RequestAutoJoin sets this to 0, notifies the tool and returns what is here afterwards, so
      // the tool has to send it while that call is waiting.
      m_link.m_nAutoJoin = LeadingNumber(v);
    } else if (k == "PROPGRIDSELNAME") {
      rowPath = v;
      // Path, id and sub-item may come in any order and together name one row, so the search waits
      // for the last pair.
      select = true;
    } else if (k == "PROPGRIDSELID") {
      rowId = LeadingNumber(v);
      select = true;
    } else if (k == "PROPGRIDSELMODE") {
      rowSubItem = LeadingNumber(v);
      select = true;
    } else if (k == "THEMEPATH" || k == "THEMEPATH_TEMP") {
      // The temporary path is set but not written; only THEMEPATH goes on to WriteThemePath.
      m_link.m_owner.SetThemePath(v, k == "THEMEPATH_TEMP");
      if (k == "THEMEPATH") m_link.m_owner.WriteThemePath();
    } else if (k == "MULTI_PROP_UPDATE") {
      if (v == "1") {
        m_link.m_bMultiPropUpdate = 1;
      } else if (m_link.m_bMultiPropUpdate) {
        // The series of changes ended: the grid shows the values now held.
        m_link.m_bMultiPropUpdate = 0;
        // Runs only when a series was open, so a stray 0 does not reload the grid.
        if (m_link.m_window.reloadPropertyGrid) m_link.m_window.reloadPropertyGrid();
      }
    } else {
      return answer::kNoSuchItem;
    }
  }
  // Comes after the loop so that a reload by MULTI_PROP_UPDATE in the same record is over before
  // the row is looked up.
  if (select && m_link.m_window.selectGridRow)
    if (const CProperty* row = FindGridRowToSelect(rowPath, rowId, rowSubItem)) m_link.m_window.selectGridRow(*row);
  return 0;
}

// ---- Panel types ----------------------------------------------------------------------------------

CString CToolInfoRecords::GetPanelInfo(const CString& panelTypeIn, const CString& request) {
  // An empty name means the open project's panel type; without a project it stays empty and so
  // does the answer.
  const CString panelType =
      panelTypeIn.IsEmpty() && m_link.m_pDocument ? m_link.m_pDocument->GetPanelType() : panelTypeIn;
  if (panelType.IsEmpty()) return CString();
  std::vector<CString> selectors;
  SplitSelectors(request, selectors);
  CString answer;
  for (const CString& selector : selectors) {
    const CString record = GetPanelInfoItem(panelType, selector);
    if (record.IsEmpty()) return CString();
    answer += record;
  }
  return answer;
}

CString CToolInfoRecords::GetPanelInfoItem(const CString& panelType, const CString& selector) {
  RecordWriter w(selector);
  const int resize = pnlGetCompilerTypeForPanel(panelType);
  if (w.Put("`SUPPORTS_RESIZE_MODE", OnOff(resize != 12 && resize != 13))) return w.Text();
  const CString objectInfo = "`OBJECT_INFO";
  if (selector.Left(objectInfo.GetLength()) == objectInfo) {
    // The object's name follows the key directly in the selector, and the panel library turns it
    // into an id.
    const int id = pnlGetObjectID(selector.Mid(objectInfo.GetLength()));
    CString name;
    // Names are string resources placed by id: id 3 is string 51237. A negative id or a missing
    // string leaves NAME empty, while ID is still reported.
    if (id < 0 || !name.LoadString(51234 + id)) name.Empty();
    w.Text() += FormatRecordEntry(selector, FormatRecordEntry("ID", DecimalText(id)) + FormatRecordEntry("NAME", name));
    return w.Text();
  }
  // An empty or multi-key selector gets all fields of the panel type, without filtering them here.
  if (selector.IsEmpty() || IsMultiKeySelector(selector)) {
    std::vector<char> name(255, '\0');
    PNLVARIANT value;
    int needed = pnlGetPanelFirstField(name.data(), static_cast<int>(name.size()), &value, panelType);
    // A result above the buffer size means the name did not fit. The buffer grows by 255 until it
    // does: a need of 300 takes one more round, with 510.
    while (needed > static_cast<int>(name.size())) {
      name.assign(name.size() + 255, '\0');
      needed = pnlGetPanelFirstField(name.data(), static_cast<int>(name.size()), &value, panelType);
    }
    while (needed > 0) {
      // Makes sure the name ends within the buffer, even when it fills it to the last byte.
      name.back() = '\0';
      w.Text() += FormatRecordEntry(name.data(), FieldValueText(value));
      needed = pnlGetPanelNextField(name.data(), static_cast<int>(name.size()), &value);
      // Asks again with a larger buffer and counts on getting the same field, not the one after
      // it.
      while (needed > static_cast<int>(name.size())) {
        name.assign(name.size() + 255, '\0');
        needed = pnlGetPanelNextField(name.data(), static_cast<int>(name.size()), &value);
      }
    }
    return w.Text();
  }
  PNLVARIANT value;
  // An unknown field gives an empty record, which makes GetPanelInfo return nothing at all.
  if (!pnlGetPanelField(selector, &value, panelType)) return CString();
  return FormatRecordEntry(selector, FieldValueText(value));
}

// Looks through the keys of the pages first and then the project's own. The pnl limits are asked
// without a panel name and so hold for the current panel type.
int CToolInfoRecords::IsHardKeyNumberUsed(int number) const {
  if (!m_link.m_pDocument) return answer::kRefused;
  // The count is bounded by the array's size as well, and empty slots are passed over, so a stored
  // count larger than the array does no harm.
  auto carries = [number](const HardKeyArray& keys, int count) {
    for (int i = 0; i < count && i < static_cast<int>(keys.size()); ++i)
      if (keys[i] && keys[i]->m_nIndex == number) return true;
    return false;
  };
  // A limit of 0 means the panel has no keys per page, and the walk over the pages is left out.
  if (const int perPage = pnlGetHardKeysForPage()) {
    CPrjDocIterator pages(m_link.m_pDocument);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
      if (carries(page->GetPageData()->m_hardKeys, std::min(perPage, page->GetPageData()->m_nHardKeyCount))) return 1;
  }
  const CPrjData& data = *m_link.m_pDocument->GetPrjData();
  const int projectKeys = pnlGetMaxHardKeys();
  if (projectKeys == 0 || data.m_hardKeys.empty()) return answer::kRefused;
  // A number no key carries is answered with kRefused and not 0, the same as without a project, so
  // only 1 means used.
  return carries(data.m_hardKeys, std::min(projectKeys, data.m_nHardKeyCount)) ? 1 : answer::kRefused;
}

}  // namespace qv::automation
