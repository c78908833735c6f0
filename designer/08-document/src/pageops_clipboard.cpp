// The page clipboard: copying pages out of a project and pasting them into
// the same or another project, with the images their objects use; the
// subpage references of the project tree on the clipboard; deleting and
// reordering references.
#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "pageops_internal.h"
#include "qvdocument/panelchange.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/configtoollink.h"
#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvcore/stringtable.h"
#include "qvdocument/pageops.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/kindsupport.h"
#include "qvmodel/drawview.h"
#include "qvobjects/subobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvui/clipboard.h"

using qv::document::detail::DocumentPages;
using qv::document::detail::PageObjects;

namespace {

constexpr BYTE kPageMagic[4] = {'Q', 'W', 'P', 'G'};
constexpr UINT kPageFormVersion = 1;

void PrepareArchive(CArchive& ar, CPrjDoc* document, int version) {
  ar.m_pDocument = document;
  ar.Context().fileVersion = version;
  ar.Context().taggedFormat = false;
}

// The undo history's record of a drag of subpage references in the
// project tree: the page's objects in their order before and after. It is
// applied only to the objects it was recorded over (in another order);
// the history undoes and redoes the steps after it first, so that is what
// the page holds when it runs.
class CActionReferenceOrder : public CPageOrderAction<std::vector<CDrawObj*>> {
 public:
  using CPageOrderAction::CPageOrderAction;
  BOOL RefersToObject(const CObject* object) const override {
    const std::vector<CDrawObj*>& objects = OrderBefore();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
  }

 private:
  BOOL ApplyOrder(const std::vector<CDrawObj*>& order) override {
    std::vector<CDrawObj*> now = PageObjects(m_page);
    std::vector<CDrawObj*> wanted = order;
    std::sort(now.begin(), now.end());
    std::sort(wanted.begin(), wanted.end());
    if (now != wanted) return FALSE;
    CObList* list = m_page.GetDrawObjList();
    list->RemoveAll();
    for (CDrawObj* object : order) list->AddTail(object);
    if (CConfigToolLink* tool = qv::document::DrivingToolOf(m_page.GetDocument()))
      for (CDrawObj* object : order)
        if (object->GetClassID() == 10) tool->NotifyObjectZOrderChanged(object);
    m_page.SetModified(TRUE);
    m_page.UpdateViews(ViewUpdate::kEverything, nullptr);
    return TRUE;
  }
};

// The project carries its page records exactly while they travel; it is
// put back as it was on every way out.
class CopyModeScope {
 public:
  explicit CopyModeScope(CPrjDoc& document) : m_document(document), m_previous(document.IsCarryingPageRecords()) {
    m_document.SetCarryingPageRecords(TRUE);
  }
  ~CopyModeScope() { m_document.SetCarryingPageRecords(m_previous); }
  CopyModeScope(const CopyModeScope&) = delete;
  CopyModeScope& operator=(const CopyModeScope&) = delete;

 private:
  CPrjDoc& m_document;
  BOOL m_previous;
};

// The block of the pages (see pageops.h); `before` runs before each page
// record is written.
std::vector<BYTE> WritePageBlock(CPrjDoc& document, const std::vector<CPrjItem*>& pages,
                                 const std::function<void(CPrjItem&)>& before = {}) {
  CMemFile file;
  {
    CopyModeScope mode(document);
    CArchive ar(&file, CArchive::store, 4096);
    const int version = qv::model::WrittenVersion(ar);
    PrepareArchive(ar, &document, version);
    const CPrjData& data = *document.GetPrjData();
    ar << document.GetPanelType() << data.m_nPageWidth << data.m_nPageHeight << version
       << static_cast<int>(pages.size());
    for (CPrjItem* page : pages) {
      if (before) before(*page);
      page->Serialize(ar);
    }
    ar.Close();
  }
  std::vector<BYTE> body = file.Detach();
  std::vector<BYTE> block(kPageMagic, kPageMagic + 4);
  qv::AppendLE32(block, kPageFormVersion);
  qv::AppendLE32(block, static_cast<UINT>(body.size()));
  block.insert(block.end(), body.begin(), body.end());
  return block;
}

// Unique image name in the target: "name-N.ext".
CString UniqueImageName(CPrjDoc& target, const CString& name) {
  const int dot = name.ReverseFind('.');
  const CString stem = dot < 0 ? name : name.Left(dot);
  const CString ext = dot < 0 ? CString() : name.Mid(dot);
  for (int n = 1;; ++n) {
    CString candidate;
    candidate.Format("%s-%d%s", stem.GetString(), n, ext.GetString());
    if (!target.FindImageResource(candidate, FALSE)) return candidate;
  }
}

// Gives `take` each image name a state of an object's counted lists shows
// (as the state keeps it, path and all; never an empty one), in list order.
template <typename Take>
void ForEachStateImage(const CDrawObj::CountedStateLists& lists, Take take) {
  for (CDrawObjPropStateList* list : lists) {
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      // A state list holds states only.
      auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
      if (!state) continue;
      if (const CString* kept = state->StoredImageName()) {
        if (!kept->IsEmpty()) take(*kept);
        continue;
      }
      const CString image = state->GetImageName();
      if (!image.IsEmpty()) take(image);
    }
  }
}

// The file name of a state's image: the name after the last separator (it
// ends the text, so it is terminated as a C text is, as the lists keep it).
const char* StateImageFile(const CString& image) {
  return image.GetString() + std::max(image.ReverseFind('\\'), image.ReverseFind('/')) + 1;
}

// The file names of the object's state images, each once.
CStringArray StateImageNames(CDrawObj* object) {
  CStringArray names;
  ForEachStateImage(object->GetCountedStateLists(), [&names](const CString& image) {
    const char* file = StateImageFile(image);
    bool seen = false;
    for (INT_PTR i = 0; i < names.GetSize() && !seen; ++i) seen = names[i].CompareNoCase(file) == 0;
    if (!seen) names.Add(file);
  });
  return names;
}

// Every state image of the object named `from` takes the name `to`.
void RenameStateImages(CDrawObj* object, const CString& from, const CString& to) {
  for (CDrawObjPropStateList* list : object->GetCountedStateLists()) {
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* state = dynamic_cast<CDrawObjPropState*>(list->GetNext(pos));
      if (!state) continue;
      const CString image = state->GetImageName();
      if (image.IsEmpty()) continue;
      const int slash = std::max(image.ReverseFind('\\'), image.ReverseFind('/'));
      const CString file = image.Mid(slash + 1);
      if (file.CompareNoCase(from) == 0) state->SetImageName(image.Left(slash + 1) + to);
    }
  }
}

}  // namespace

// ---- Copying pages ------------------------------------------------------------------------------

void CPrjDoc::CopyPages(const CObList& list, BOOL transfer) {
  // Transfer names and flag belong to the copy that set them: any other
  // copy leaves none, so that its paste never pairs its records with them.
  if (!transfer) {
    m_bKelvoTransfer = FALSE;
    m_transferNames.RemoveAll();
  }
  std::vector<CPrjItem*> pages;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(const_cast<CObList&>(list).GetNext(pos))) pages.push_back(page);
  if (pages.empty()) return;
  m_bCopyInProgress = TRUE;
  if (pages.size() == 1) {
    m_nMultiPageCopy = 0;
    m_nCopiedPageCount = 0;
  } else {
    m_nMultiPageCopy = 1;
    m_nCopiedPageCount = static_cast<int>(pages.size());
  }
  CQuorvelApp& app = GetProgram();
  app.m_nSourcePageWidth = m_prjData.m_nPageWidth;
  app.m_nSourcePageHeight = m_prjData.m_nPageHeight;
  try {
    // Several rich pages take long to write: the progress window shows
    // each one.
    if (pages.size() > 1 && IsKelvoGraphicsProject())
      CopyPagesWithProgress(list);
    else
      qv::ui::SetClipboardData(qv::document::kPageClipboardFormat, WritePageBlock(*this, pages));
  } catch (...) {
    m_bCopyInProgress = FALSE;
    throw;
  }
  app.SetCopySourceDoc(this);
  app.SetCopySourcePanelType(GetPanelType());
  app.m_strCopySourceProjectPath = GetProjectFilePath();
  if (CConfigToolLink* tool = app.GetDrivingTool()) tool->NotifyItemCopied();
  m_bCopyInProgress = FALSE;
}

int CPrjDoc::CopyPagesWithProgress(const CObList& list) {
  std::vector<CPrjItem*> pages;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(const_cast<CObList&>(list).GetNext(pos))) pages.push_back(page);
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  const bool ownWindow = !m_bProgressShown;
  if (ownWindow) {
    ShowProgress(2 * static_cast<int>(pages.size()) + 2, 0);
    SetProgressText("Copying in progress. Please wait...");
    SetProgressTitle("Copying pages");
  }
  struct ProgressEnd {
    CPrjDoc& document;
    bool own;
    ~ProgressEnd() {
      if (own) document.EndProgress();
    }
  } progressEnd{*this, ownWindow};
  CQuorvelApp& app = GetProgram();
  std::vector<BYTE> block = WritePageBlock(*this, pages, [&](CPrjItem& page) {
    StepProgress();
    SetProgressText(page.GetPageName());
    app.m_nSourcePageWidth = m_prjData.m_nPageWidth;
    app.m_nSourcePageHeight = m_prjData.m_nPageHeight;
  });
  StepProgress();
  qv::ui::SetClipboardData(qv::document::kPageClipboardFormat, block);
  return 1;
}

int CPrjDoc::CopyPageByName(const CString& name) {
  CPrjItem* page = FindPageByName(name);
  if (!page) return 0;
  // The page's folder path is what its name holds up to its last "]".
  const CString pageName = page->GetPageName();
  const int last = pageName.ReverseFind(']');
  page->SetFolderPath(last < 0 ? CString() : pageName.Left(last + 1));
  CObList list;
  list.AddTail(page);
  CopyPages(list);
  return 1;
}

int CPrjDoc::CopyPagesByName(const CStringArray& names, std::vector<BYTE>* block) {
  // The copied page count bounds the names looked at and the pages copied.
  const INT_PTR wanted = std::min<INT_PTR>(m_nCopiedPageCount, names.GetSize());
  std::vector<CPrjItem*> pages;
  for (CPrjItem* page : DocumentPages(*this)) {
    if (static_cast<INT_PTR>(pages.size()) >= wanted) break;
    for (INT_PTR i = 0; i < wanted; ++i)
      if (page->GetPageName().CompareNoCase(names[i]) == 0) {
        pages.push_back(page);
        break;
      }
  }
  CQuorvelApp& app = GetProgram();
  app.m_nSourcePageWidth = m_prjData.m_nPageWidth;
  app.m_nSourcePageHeight = m_prjData.m_nPageHeight;
  if (pages.empty()) {
    if (block) block->clear();
    return 1;
  }
  std::vector<BYTE> written = WritePageBlock(*this, pages);
  if (block) {
    *block = std::move(written);
    return 1;
  }
  qv::ui::SetClipboardData(qv::document::kPageClipboardFormat, written);
  app.SetCopySourceDoc(this);
  app.SetCopySourcePanelType(GetPanelType());
  app.m_strCopySourceProjectPath = GetProjectFilePath();
  return 1;
}

// ---- Pasting pages ---------------------------------------------------------------------------------

namespace {

// Brings the source project's image of the name into the target: an image
// of the same name and bytes is shared, one of the same name and other
// bytes comes in under a new name. The name the target knows the image by
// (empty when the source has no such image), and the source's own.
CString ImportImageNamed(CPrjDoc& target, CPrjDoc& source, const CString& name, CString& sourceName) {
  auto* from = dynamic_cast<CResourceItem*>(source.FindImageResource(name, FALSE));
  if (!from) return CString();
  sourceName = from->GetFileName();
  auto* here = dynamic_cast<CResourceItem*>(target.FindImageResource(from->GetFileName(), FALSE));
  if (here && here->GetData() == from->GetData()) return from->GetFileName();
  // Never overwrite the project's own image of that name.
  const CString newName = here ? UniqueImageName(target, from->GetFileName()) : from->GetFileName();
  if (!target.FindImageResource(newName, FALSE)) {
    auto item = std::make_unique<CResourceItem>(&target, CResourceItem::kImage, newName, FALSE);
    item->SetData(from->GetData());
    item->m_nTransparency = from->m_nTransparency;
    item->m_nFormat = from->m_nFormat;
    item->m_nColors = from->m_nColors;
    item->m_crFore = from->m_crFore;
    item->m_crBack = from->m_crBack;
    item->m_wForeFlag = from->m_wForeFlag;
    item->m_wBackFlag = from->m_wBackFlag;
    target.AddItem(std::move(item));
  }
  return newName;
}

}  // namespace

int CPrjDoc::ImportPageResources(CPrjItem* page, CPrjDoc* source) {
  if (!page || !source || source == this) return 1;
  int result = 1;
  for (CDrawObj* object : PageObjects(*page)) result &= ImportObjectImages(object, source);
  // The page's background picture comes along too; the page shows it by
  // the name it has here.
  CResContainer& back = page->GetPageData()->GetResContainer();
  if (const CString name = back.GetResourceName(); !name.IsEmpty()) {
    CString sourceName;
    const CString here = ImportImageNamed(*this, *source, name, sourceName);
    // (A background the source does not hold, a built-in picture, stays
    // as it is named.)
    if (!here.IsEmpty() && here != sourceName) {
      back.SetResourceItem(nullptr, FALSE);
      back.SetResourceName(here);
    }
  }
  return result;
}

int CPrjDoc::ImportObjectImages(CDrawObj* object, CPrjDoc* source) {
  if (!object || !source || source == this) return 1;
  int result = 1;
  const CStringArray names = StateImageNames(object);
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    const CString& name = names[i];
    if (name.IsEmpty()) continue;
    CString sourceName;
    const CString here = ImportImageNamed(*this, *source, name, sourceName);
    if (here.IsEmpty()) {
      result = 0;
      continue;
    }
    if (here != sourceName) RenameStateImages(object, sourceName, here);
  }
  return result;
}

namespace {

bool IsFreeSizePanel(const CString& type) { return type == "VELKOR" || type == "ZRV-4" || type == "ZRV-4DI"; }

}  // namespace

int CPrjDoc::FitPastedPageToPanel(CPrjItem* page, const CString& sourceType, int* logicEnabled, BOOL unique) {
  if (!page) return 0;
  char buffer[101] = {};
  // A system bar of a panel whose system bar comes from a template is
  // left as it is.
  if (page->IsSystemBar() && pnlGetSystemBarTemplateNameForPanel(sourceType, buffer, 100)) return 1;
  const CString target = GetPanelType();
  auto fail = [this](int line, int code) {
    CString text;
    text.Format("NVPANEL, Prjdoc, line %d, error %d", line, code);
    LogMessage(text);
    return 0;
  };
  const qvpanelcaps::PanelRef source(sourceType);
  if (!source.IsValid()) return fail(__LINE__, PNL_ERR_UNKNOWN_PANEL);
  const int sourceCode = source.GetPanelCode();
  const DWORD sourceMax = source.GetMaxPageSize();
  const CSize pageSize = page->GetPageSize();
  const CQuorvelApp& app = GetProgram();
  const CSize recorded(app.m_nSourcePageWidth, app.m_nSourcePageHeight);
  // A page of its own size (not the source project's) is not converted
  // between panels of one page size.
  if ((target == sourceType || pnlGetMaxPageSizeForPanel(target) == sourceMax) && !page->IsSubpage() &&
      pageSize.cx != recorded.cx && pageSize.cy != recorded.cy) {
    if (unique) page->SetPageName(MakeUniquePageName(page->GetPageName()));
    page->SetModified(FALSE);
    return 1;
  }
  const int targetSizeType = pnlGetPanelSizeTypeForPanel(target);
  const int sourceSizeType = pnlGetPanelSizeTypeForPanel(sourceType);
  CSize from(LOWORD(sourceMax), HIWORD(sourceMax));
  if (IsFreeSizePanel(sourceType) || targetSizeType == 1) {
    from = pageSize;
  } else if (page->IsSubpage() && (IsFreeSizePanel(sourceType) || sourceType == "ODN" || sourceType == "ODN-2-MSO" ||
                                   sourceType == "ODN-2_1GB" || targetSizeType == 1 || sourceSizeType == 1 ||
                                   qv::document::IsMultiResolutionPanel(target))) {
    from = recorded;
  }
  if (unique) page->SetPageName(MakeUniquePageName(page->GetPageName()));
  const CString filePath = page->GetProjectPath();
  page->SetProjectPath(GetProjectFilePath());
  const qvpanelcaps::PanelRef& panel = GetPanel();
  if (!panel.IsValid()) return fail(__LINE__, PNL_ERR_UNKNOWN_PANEL);
  const int targetCode = panel.GetPanelCode();
  if (logicEnabled) *logicEnabled = panel.LogicEnabled();
  const DWORD targetMax = panel.GetMaxPageSize();
  const CSize project(m_prjData.m_nPageWidth, m_prjData.m_nPageHeight);
  CSize size(LOWORD(targetMax), HIWORD(targetMax));
  if (IsFreeSizePanel(target) || targetSizeType == 1)
    size = project;
  else if (qv::document::IsMultiResolutionPanel(target) &&
           qv::document::IsPageSizeValidForPanel(target, project.cx, project.cy))
    size = project;
  if (panel.AllowChangePageSize()) {
    // A page smaller than the project's pages keeps its size.
    if (!page->IsSubpage() && (from.cx < project.cx || from.cy < project.cy))
      size = from;
    else
      size = project;
  }
  page->SetProjectPath(filePath);
  page->ConvertToPanel(size.cx, size.cy, targetCode, target, from.cx, from.cy, sourceCode, sourceType, 0, nullptr);
  page->SetProjectPath(GetProjectFilePath());
  page->SetModified(FALSE);
  return 1;
}

int CPrjDoc::ReportPastedPageReferences(CPrjItem* page, BOOL flipsCleared, BOOL brokenRefs, BOOL logOnly, BOOL clash) {
  if (!page || IsQuietMode()) return 0;
  const CString prefix = page->GetPageName() + " : ";
  std::vector<CString> texts;
  if (clash) {
    CString line;
    line.Format("Page '%s' was not moved to target because a page with this name already exists",
                page->GetPageName().GetString());
    LogMessage(line);
    return 1;
  }
  if (flipsCleared) {
    const int flips = page->CountPageFlipButtons();
    if (flips == 1)
      texts.push_back("Warning: there is one control on this page with an assigned page flip target.\n");
    else if (flips > 1)
      texts.push_back(CString(qv::StrFormat("Warning: there are %u controls on this page with assigned page flip "
                                            "targets. If this page flip does not exist in the target project, it "
                                            "will automatically be cleared from the object once it is pasted.",
                                            static_cast<unsigned>(flips))
                                  .c_str()));
  }
  if (brokenRefs) {
    const int refs = page->CountSubpageReferenceObjects();
    if (refs == 1)
      texts.push_back(
          "Warning: there is one subpage reference contained inside this page and the referenced "
          "subpage may not exist in the target project.");
    else if (refs > 1)
      texts.push_back(CString(qv::StrFormat("Warning: there are %u subpage references contained inside this page "
                                            "and the referenced subpages may not all exist in the target project.",
                                            static_cast<unsigned>(refs))
                                  .c_str()));
  }
  for (const CString& text : texts) {
    if (logOnly)
      LogMessage(prefix + text);
    else
      AppMessageBox(prefix + text, MB_ICONINFORMATION);
  }
  return texts.empty() ? 0 : 1;
}

BOOL CPrjDoc::MergeShownSubpage(CPrjItem& page, size_t index, bool merging, CPrjDoc* source, bool atCopyPlace) {
  // The record's transfer name: the entry of its index, when it names the
  // page read (a list of another copy pairs with nothing).
  CString name;
  if (index < static_cast<size_t>(m_transferNames.GetSize()) &&
      m_transferNames[static_cast<INT_PTR>(index)].CompareNoCase(page.GetPageName()) == 0)
    name = m_transferNames[static_cast<INT_PTR>(index)];
  if (name.IsEmpty()) return TRUE;
  CPrjItem* target = merging || page.IsSubpage() ? FindPageByName(name) : nullptr;
  if (!target) return TRUE;
  // Outside a transfer a shown subpage pasted where the copy came from is
  // the subpage that is there.
  if (!merging) return page.m_nControlCopyMark && atCopyPlace ? FALSE : TRUE;
  if (!page.IsSubpage() || !page.m_nControlCopyMark) return TRUE;
  int answer = IDYES;
  if (source && source != this) {
    CString question;
    question.Format(qv::document::kSubpageExistsQuestion, target->GetPageName().GetString());
    answer = AppMessageBox(question, MB_YESNO);
  }
  page.m_nControlCopyMark = 0;
  if (answer == IDYES) return FALSE;
  // A copy beside the subpage there: a name of its own, which the pasted
  // pages' controls then show.
  const CString fresh = MakeUniquePageName(page.GetPageName());
  m_subpageRenames.emplace_back(page.GetPageName(), fresh);
  page.SetPageName(fresh);
  return TRUE;
}

void CPrjDoc::RedirectSubpageReferencesToCopies(CPrjItem* page) {
  if (!page) return;
  for (CDrawObj* object : PageObjects(*page))
    if (auto* reference = dynamic_cast<CSubObject*>(object); reference && object->GetClassID() == 10)
      reference->SetSubpageName(MakeUniquePageName(reference->GetSubpageName()));
}

CString CPrjDoc::MakeUniqueNameForPage(CPrjItem* page, BOOL rename) {
  if (!page) return CString();
  const CString name = page->GetPageName();
  if (page->IsPageGroupIndicator()) return name;
  const CString candidate = MakeUniqueName(name, page);
  if (candidate != name && rename) SetPageNameAndReferences(page, candidate);
  return candidate;
}

CString CPrjDoc::PlacePastedPageInFolder(CPrjItem* page, const CPagePastePlace& place, BOOL apply) {
  if (!page) return CString();
  if (page->IsPopupWindow() || page->IsWindowLayout()) return CString();
  CString folder;
  if (!(place.atReference && place.referenceIsFolderOrTop)) {
    const int last = place.folderText.ReverseFind(']');
    folder = last < 0 ? CString() : place.folderText.Left(last + 1);
    folder.TrimLeft();
  }
  const CString name = page->GetPageName();
  const int last = name.ReverseFind(']');
  CString base = last < 0 ? name : name.Mid(last + 1);
  base.Trim();
  CString newName = name;
  CString newFolder;
  const CString own = page->GetFolderPath();
  if (!place.atReference && !folder.IsEmpty()) {
    newFolder.Format("%s %s", folder.GetString(), own.GetString());
    if (own.IsEmpty())
      newName.Format("%s %s", folder.GetString(), base.GetString());
    else
      newName.Format("%s %s %s", folder.GetString(), own.GetString(), base.GetString());
  } else {
    newFolder = last < 0 ? CString() : name.Left(last + 1);
    newFolder.TrimLeft();
  }
  newFolder.Trim();
  newName.Trim();
  if (const int join = newName.Find(" (join:"); join >= 0) newName = newName.Left(join);
  if (const int main = newName.Find(" <Main page>"); main > 0) newName = newName.Left(main);
  if (apply) {
    page->SetPageName(newName);
    page->SetFolderPath(newFolder);
  }
  return newName;
}

void CPrjDoc::RenameSubpageReferences(CPrjItem* page, const CString& oldName, const CString& newName,
                                      const CPagePastePlace& place) {
  if (!page || place.atReference || IsKelvoGraphicsProject() || oldName == newName) return;
  for (CPrjItem* other : DocumentPages(*this)) {
    if (other->IsSubpage()) continue;
    for (CDrawObj* object : PageObjects(*other))
      if (auto* reference = dynamic_cast<CSubObject*>(object);
          reference && object->GetClassID() == 10 && reference->GetSubpageName() == oldName)
        reference->SetSubpageName(newName);
  }
}

namespace {

// Whether the block holds the page records whole: the mark, the form's
// version and the length of what follows.
bool IsWholePageBlock(const std::vector<BYTE>& block) {
  return block.size() >= 12 && std::memcmp(block.data(), kPageMagic, 4) == 0 &&
         qv::LoadLE32(block.data() + 4) == kPageFormVersion && qv::LoadLE32(block.data() + 8) == block.size() - 12;
}

// Reads the block's pages into `read`, with the panel they were copied
// from: false when the records are damaged.
bool ReadClipboardPages(CPrjDoc& document, std::vector<BYTE>& block, CString& sourceType,
                        std::vector<std::unique_ptr<CPrjItem>>& read) {
  CMemFile file(block.data() + 12, block.size() - 12);
  CQuorvelApp& app = document.GetProgram();
  CopyModeScope mode(document);
  CArchive ar(&file, CArchive::load, 4096);
  try {
    int width = 0, height = 0, version = 0, count = 0;
    ar >> sourceType >> width >> height >> version >> count;
    if (count <= 0 || version <= 0 || count > 100000) return false;
    PrepareArchive(ar, &document, version);
    app.m_nSourcePageWidth = width;
    app.m_nSourcePageHeight = height;
    // The records are read as they were written, for the source's
    // panel; the fit then brings each page to this project's panel.
    const CPrjDoc::WorkingPanel panel(document, sourceType);
    for (int i = 0; i < count; ++i) {
      auto page = std::make_unique<CPrjItem>(&document);
      page->SetNewPage(TRUE);
      page->Serialize(ar);
      read.push_back(std::move(page));
    }
  } catch (const CException&) {
    return false;
  }
  return true;
}

// The paste ends the Kelvo Graphics transfer in both projects, however it
// ends.
struct PasteTransferEnd {
  CPrjDoc& target;
  CPrjDoc* source;
  ~PasteTransferEnd() {
    target.SetKelvoTransfer(FALSE);
    if (source) source->SetKelvoTransfer(FALSE);
  }
};

// Kinds the panel cannot have are not pasted; a single window layout may
// be a popup window of a panel without them.
bool IsRefusedByPanel(const qvpanelcaps::PanelRef& panel, CPrjItem& page, bool several) {
  const bool popupRefused =
      page.IsPopupWindow() && !panel.GetPopupWindows() && !page.IsSystemBar() && (several || !page.IsWindowLayout());
  char docking[51] = {};
  return popupRefused || (page.IsSystemBar() && !panel.HasSystemBar()) ||
         (page.IsDockingReleasePage() && !panel.GetDSWTemplateName(docking, 50)) ||
         (page.IsWindowLayout() && !panel.GetWinLayout()) ||
         (page.IsPageGroupIndicator() && !panel.GetPageGroupType()) || page.IsPageGroup();
}

void OffsetPastedPageJoin(CPrjDoc& document, CPrjItem& page) {
  if (page.GetPageJoin() != 0) page.SetPageJoin(page.GetPageJoin() + document.GetPasteDigitalJoinOffset());
}

// A page just added takes this project's images, data sources, subpage
// names, folder and a name of its own: TRUE when page flips to pages that
// are not here were cleared.
BOOL SettleAddedPage(CPrjDoc& document, CPrjItem* page, CPrjDoc* source, const CString& readName,
                     const CPagePastePlace* place) {
  document.ImportPageResources(page, source);
  // The page's objects show this project's images at once: each state
  // takes the resource its image name finds here (the read left them
  // without one).
  page->ReimportObjectResources(FALSE, FALSE);
  // What the panel cannot take leaves a rich page; its data-source
  // controls find this project's data sources.
  if (document.IsKelvoGraphicsProject() && page->IsFlashPage()) {
    document.GetKelvo().PastePageSupportsCopiedCtrls(*page, readName);
    document.GetKelvo().ResolvePastedPageTheme(*page);
  }
  // Its controls show the copies of subpages that came in beside one of
  // the same name.
  document.ApplySubpageRenames(page);
  const BOOL cleared = page->ClearDanglingPageFlips();
  if (place) {
    const CString oldName = page->GetPageName();
    document.PlacePastedPageInFolder(page, *place, TRUE);
    if (page->IsSubpage()) document.RenameSubpageReferences(page, oldName, page->GetPageName(), *place);
  }
  document.MakeUniqueNameForPage(page, TRUE);
  // A rich page from a project for another panel takes this panel's keys,
  // keeping the joins and the page flips it can keep.
  if (source && source != &document && document.IsKelvoGraphicsProject() && page->IsFlashPage())
    CPrjDoc::RemapPastedPageHardKeys(*source, document, readName, page);
  return cleared;
}

// The pasted page's kind, slot and objects for this project, and the
// configuration tool told of it.
void FitPastedPageToProject(CPrjDoc& document, CPrjItem* page, bool several, bool slots, int slot, bool configTool,
                            BOOL offsetJoins) {
  CQuorvelApp& app = document.GetProgram();
  if (page->GetPageData()->m_nKind == 6) {
    // One page alone comes in as an ordinary window layout; among
    // several pages the default layout stays the project's default.
    if (several)
      document.SetDefaultWindowLayout(page);
    else
      page->GetPageData()->m_nKind = 5;
  }
  if (slots && !page->IsSubpage()) page->GetPageData()->m_nSlot = slot;
  // For the configuration tool a page records its size, and every
  // object comes in under an id of its own.
  if (configTool && !page->IsSubpage()) {
    app.m_nSourcePageWidth = page->GetPageSize().cx;
    app.m_nSourcePageHeight = page->GetPageSize().cy;
  }
  for (CDrawObj* object : PageObjects(*page)) {
    if (configTool) object->SetUniqueId(document.AllocateObjectId());
    if (offsetJoins) object->OffsetJoinsForPaste();
    page->AddObjectToGroups(object);
  }
  if (CConfigToolLink* link = app.GetConfigToolLink(); link && !IsQuietMode()) link->NotifyPageAdded(page, 0, 1, 1);
}

// The pasted pages' Kelvo Graphics objects enter the project's index; ids
// and names that clash with this project's objects are given anew.
void IndexPastedKelvoObjects(CPrjDoc& document, const std::vector<CPrjItem*>& added) {
  if (!document.IsKelvoGraphicsProject()) return;
  for (CPrjItem* page : added) document.GetKelvo().ProcessPastedPageObjects(*page);
  document.GetKelvo().ApplyPasteReassignments();
  document.GetKelvo().ClearPasteConflicts();
}

// An open hard-key manager adds a row for each pasted page.
void AddPastedPagesToHardKeyManager(CPrjDoc& document, const std::vector<CPrjItem*>& added) {
  for (CPrjItem* page : added) {
    if (page->IsSubpage()) continue;
    HardKeyChange change;
    change.kind = 3;
    change.secondName = page->GetPageName();
    document.NotifyHardButtonMgr(change);
  }
}

// One page tells its warnings in a box; several pages put theirs in the
// message log, so that a paste of many pages is not a row of boxes, and
// the log comes into view.
void ReportPastedPages(CPrjDoc& document, const std::vector<CPrjItem*>& added, const std::vector<BOOL>& flipsCleared,
                       bool several) {
  BOOL logged = FALSE;
  for (size_t i = 0; i < added.size(); ++i)
    logged |= document.ReportPastedPageReferences(added[i], flipsCleared[i], added[i]->HasBrokenReference(),
                                                  several ? TRUE : FALSE, FALSE);
  if (several && logged && document.GetContext().windows.showMessageLog) document.GetContext().windows.showMessageLog();
}

// What the target panel cannot show: in the message log while pages come
// from a template, else in the conversion warning.
void ReportUnsupportedOfPaste(CPrjDoc& document) {
  CQuorvelApp& app = document.GetProgram();
  if (app.m_bPageImport && !app.IsWizardMode()) {
    const CStringArray& objects = document.GetUnsupportedObjects();
    const CStringArray& features = document.GetUnsupportedFeatures();
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) document.LogMessage("Warning! Object is invalid -" + objects[i]);
    for (INT_PTR i = 0; i < features.GetSize(); ++i) document.LogMessage("Warning! Feature is invalid -" + features[i]);
  } else {
    document.ShowUnsupportedReport();
  }
}

}  // namespace

int CPrjDoc::PastePages(CObList* subpages, BOOL offsetJoins, CObList* pastedPages) {
  return PastePages(subpages, offsetJoins, nullptr, pastedPages);
}

int CPrjDoc::PastePages(CObList* subpages, BOOL offsetJoins, const CPagePastePlace* place, CObList* pastedPages) {
  // Pages of a source this project cannot take are not pasted.
  if (CanPasteFromSource() != 1) return 0;
  if (m_bCopyInProgress) {
    AppMessageBox("Copying in progress...", MB_OK);
    return 0;
  }
  if (IsTemplate() && !m_bTemplateEditing) return 0;
  // Pages are not pasted into page groups.
  if (place && place->inPageGroup && GetPanel().GetPageGroupType()) return 0;
  std::optional<std::vector<BYTE>> block =
      qv::ui::GetClipboardData(qv::document::kPageClipboardFormat, qv::document::kPageClipboardMaxBytes);
  if (!block) return 0;
  auto damaged = [this] {
    Report(qv::document::kDamagedPageClipboardMessage, MB_ICONEXCLAMATION);
    return 0;
  };
  if (!IsWholePageBlock(*block)) return damaged();
  CQuorvelApp& app = GetProgram();
  CPrjDoc* source = app.GetCopySourceDoc();
  m_unsupportedObjects.RemoveAll();
  m_unsupportedFeatures.RemoveAll();
  std::vector<std::unique_ptr<CPrjItem>> read;
  CString sourceType;
  if (!ReadClipboardPages(*this, *block, sourceType, read)) return damaged();
  // The source project of the copy, when it is still open and of the
  // panel the block names, brings the images and missing subpages along.
  if (source && source->GetPanelType() != sourceType) source = nullptr;
  // A Kelvo Graphics paste from another project takes over the copy's
  // transfer names and flag (from a copy it cannot pair with, none).
  CPrjDoc* const copySource = app.GetCopySourceDoc();
  const bool kelvo = IsKelvoGraphicsProject() != FALSE;
  if (copySource != this) {
    if (kelvo && source) {
      SetTransferNames(source->GetTransferNames());
      m_bKelvoTransfer = source->IsKelvoTransfer();
    } else {
      m_transferNames.RemoveAll();
      m_bKelvoTransfer = FALSE;
    }
  }
  const PasteTransferEnd transferEnd{*this, copySource};
  // With the transfer flag the pasted pages merge with the pages of their
  // transfer names.
  const bool merging = kelvo && m_bKelvoTransfer;
  m_subpageRenames.clear();
  const bool several = read.size() > 1;
  const bool configTool = app.IsWizardMode();
  const bool slots = !configTool && GetPanel().IsPropSupport(pnl::kPropPageNumber, 0, 22) == 2;
  const bool bringSubpages =
      !several && source && source != this && GetPanel().IsPropSupport(pnl::kPropCopySubpagesWithPage, 0, 1) == 2;
  auto step = std::make_unique<CActionStep>();
  int pasted = 0;
  std::vector<CPrjItem*> added;
  std::vector<BOOL> flipsCleared;
  // Several pages show the document's progress window. Its Cancel takes
  // back every page pasted so far, with the images and subpages that came
  // along, so that the project is as it was before the paste.
  const bool withProgress = several && !m_bProgressShown;
  std::set<CObject*> itemsBefore;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) itemsBefore.insert(m_items.GetNext(pos));
  const int idCounterBefore = m_nPageIdCounter;
  const BOOL modifiedBefore = m_bModified;
  const INT_PTR subpagesBefore = subpages ? subpages->GetCount() : 0;
  const INT_PTR pastedBefore = pastedPages ? pastedPages->GetCount() : 0;
  auto cancelled = [&] {
    if (!withProgress || !IsProgressCancelled()) return false;
    step->Undo();
    step.reset();
    std::vector<CDocItem*> broughtAlong;
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
      if (auto* item = dynamic_cast<CDocItem*>(m_items.GetNext(pos)); item && !itemsBefore.count(item))
        broughtAlong.push_back(item);
    for (CDocItem* item : broughtAlong) RemoveItem(item);
    m_nPageIdCounter = idCounterBefore;
    m_bModified = modifiedBefore;
    while (subpages && subpages->GetCount() > subpagesBefore) subpages->RemoveTail();
    while (pastedPages && pastedPages->GetCount() > pastedBefore) pastedPages->RemoveTail();
    CheckSubpageReferences();
    EndProgress();
    return true;
  };
  if (withProgress) {
    ShowProgress(static_cast<int>(read.size()) + 2, 1);
    SetProgressTitle("Pasting pages");
    SetProgressText("Pasting in progress. Please wait...");
  }
  for (size_t index = 0; index < read.size(); ++index) {
    std::unique_ptr<CPrjItem>& owned = read[index];
    CPrjItem* page = owned.get();
    if (withProgress) {
      StepProgress();
      SetProgressText(page->GetPageName());
    }
    if (cancelled()) return 0;
    if (offsetJoins) OffsetPastedPageJoin(*this, *page);
    if (IsRefusedByPanel(GetPanel(), *page, several)) continue;
    if (kelvo && !MergeShownSubpage(*page, index, merging, source, !place || place->atReference)) continue;
    // The slot is taken before the page is there.
    const int slot = FindFreePageSlotNumber();
    FitPastedPageToPanel(page, sourceType, nullptr, FALSE);
    const CString readName = page->GetPageName();
    AddItem(std::move(owned));
    const BOOL cleared = SettleAddedPage(*this, page, source, readName, place);
    page->SetNewPage(FALSE);
    page->SetPageId(++m_nPageIdCounter);
    FitPastedPageToProject(*this, page, several, slots, slot, configTool, offsetJoins);
    step->AddAction(std::make_unique<CActionItem>(page, ACTION_PASTE_PAGE));
    added.push_back(page);
    if (page->IsSubpage() && subpages) subpages->AddTail(page);
    if (pastedPages) pastedPages->AddTail(page);
    ++pasted;
    if (cleared) page->SetModified(TRUE);
    flipsCleared.push_back(cleared);
    if (bringSubpages && !page->IsSubpage()) CopyMissingSubpagesFromSource(page, step.get());
  }
  // A Cancel pressed while the last page went in still counts.
  if (cancelled()) return 0;
  if (withProgress) {
    StepProgress();
    EndProgress();
  }
  CheckSubpageReferences();
  IndexPastedKelvoObjects(*this, added);
  AddPastedPagesToHardKeyManager(*this, added);
  if (CConfigToolLink* link = app.GetConfigToolLink(); link && !IsQuietMode() && !added.empty())
    link->NotifyPageAdded(nullptr, 0, 1, 1);
  ReportPastedPages(*this, added, flipsCleared, several);
  if (step->GetActionCount() > 0) {
    AddUndoAction(std::move(step));
    SetProjectModified(TRUE, TRUE);
  }
  ReportUnsupportedOfPaste(*this);
  return pasted;
}

// ---- Subpage references of the project tree -----------------------------------------------------

void CPrjItem::CopySubpageReferences(const CObList& references) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    const int version = qv::model::WrittenVersion(ar);
    PrepareArchive(ar, GetDocument(), version);
    std::vector<CSubObject*> list;
    for (POSITION pos = references.GetHeadPosition(); pos;)
      if (auto* reference = dynamic_cast<CSubObject*>(const_cast<CObList&>(references).GetNext(pos)))
        list.push_back(reference);
    ar << version << static_cast<int>(list.size());
    for (CSubObject* reference : list) reference->Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> body = file.Detach();
  std::vector<BYTE> block(kPageMagic, kPageMagic + 4);
  qv::AppendLE32(block, kPageFormVersion);
  qv::AppendLE32(block, static_cast<UINT>(body.size()));
  block.insert(block.end(), body.begin(), body.end());
  // The source page's name travels too (the paste onto it shifts).
  const std::string name(GetPageName().GetString());
  qv::AppendLE32(block, static_cast<UINT>(name.size()));
  block.insert(block.end(), name.begin(), name.end());
  qv::ui::SetClipboardData(qv::document::kSubpageRefClipboardFormat, block);
  if (CConfigToolLink* tool = qv::document::DrivingToolOf(GetDocument())) tool->NotifyItemCopied();
}

std::vector<CDrawObj*> CPrjItem::PasteFromClipboard(const CPoint* at) {
  std::vector<CDrawObj*> pasted;
  CPrjDoc* document = GetDocument();
  if (IsWindowLayout() || !document) return pasted;
  std::optional<std::vector<BYTE>> block =
      qv::ui::GetClipboardData(qv::document::kSubpageRefClipboardFormat, qv::document::kPageClipboardMaxBytes);
  if (!block) return pasted;
  auto damaged = [document] { document->Report(qv::document::kDamagedPageClipboardMessage, MB_ICONEXCLAMATION); };
  if (block->size() < 12 || std::memcmp(block->data(), kPageMagic, 4) != 0 ||
      qv::LoadLE32(block->data() + 4) != kPageFormVersion) {
    damaged();
    return pasted;
  }
  const size_t bodySize = qv::LoadLE32(block->data() + 8);
  if (bodySize > block->size() - 12 || block->size() - 12 - bodySize < 4) {
    damaged();
    return pasted;
  }
  const BYTE* tail = block->data() + 12 + bodySize;
  const size_t nameSize = qv::LoadLE32(tail);
  if (nameSize != block->size() - 12 - bodySize - 4) {
    damaged();
    return pasted;
  }
  const CString sourcePage(std::string(reinterpret_cast<const char*>(tail + 4), nameSize).c_str());
  CMemFile file(block->data() + 12, bodySize);
  std::vector<std::unique_ptr<CSubObject>> read;
  {
    CArchive ar(&file, CArchive::load, 4096);
    try {
      int version = 0, count = 0;
      ar >> version >> count;
      if (version <= 0 || count < 0 || count > 100000) {
        damaged();
        return pasted;
      }
      PrepareArchive(ar, document, version);
      for (int i = 0; i < count; ++i) {
        auto reference = std::make_unique<CSubObject>(0);
        reference->Serialize(ar);
        read.push_back(std::move(reference));
      }
    } catch (const CException&) {
      damaged();
      return pasted;
    }
  }
  // Dropped at a point, the references keep their places to each other.
  CPoint shift(0, 0);
  if (at && !read.empty()) {
    CPoint corner(INT_MAX, INT_MAX);
    for (const auto& reference : read) {
      CRect rect(reference->GetPosition());
      rect.NormalizeRect();
      corner.x = std::min(corner.x, static_cast<int>(rect.left));
      corner.y = std::min(corner.y, static_cast<int>(rect.top));
    }
    shift = CPoint(at->x - corner.x, at->y - corner.y);
  }
  CConfigToolLink* tool = qv::document::DrivingToolOf(GetDocument());
  auto step = std::make_unique<CActionStep>();
  for (auto& owned : read) {
    CSubObject* reference = owned.get();
    CPrjItem* subpage = document->FindPageByName(reference->GetSubpageName());
    reference->SetPageItem(this);
    if (at) reference->OffsetPosition(shift.x, shift.y);
    // A reference never shows the page that holds it (that would never end).
    if (subpage && subpage != this && subpage->IsSubpage()) {
      reference->SetSubpage(subpage);
      if (!AddObject(reference)) continue;
      owned.release();
      if (!at && GetPageName() == sourcePage) reference->OffsetPosition(8, 8);
    } else {
      CString text;
      text.Format(
          "You are attempting to paste a SubObject referencing a sub-page %s but there is no such sub-page "
          "in the project %s. Quorvel will therefore only create a container for this SubObject.",
          reference->GetSubpageName().GetString(), GetPageName().GetString());
      AppMessageBox(text, MB_ICONINFORMATION);
      reference->SetSubpage(nullptr);
      reference->SetPageItem(this);
      if (!AddObject(reference)) continue;
      owned.release();
    }
    reference->SetPageItem(this);
    if (IsObjectNameUsed(reference->GetNavigationName(), reference) && !reference->GetNavigationName().IsEmpty())
      qv::document::detail::SetNavigationName(reference, MakeUniqueObjectName(reference->GetSubpageName()));
    if (tool) tool->NotifyObjectJoinAdded(reference, 0, 0, 1);
    step->AddAction(std::make_unique<CActionObj>(reference, ACTION_PASTE_OBJECTS));
    pasted.push_back(reference);
  }
  if (step->GetActionCount() > 0) SetModified(TRUE);
  AddUndoAction(std::move(step));
  // The tool hears that the pasted references are all there.
  if (tool && !read.empty()) tool->NotifyObjectJoinAdded(nullptr, 0, 0, 1);
  return pasted;
}

void CPrjItem::DeleteObjects(const CObList& objects) {
  CConfigToolLink* tool = qv::document::DrivingToolOf(GetDocument());
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_DELETE_OBJECTS);
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* object = dynamic_cast<CDrawObj*>(const_cast<CObList&>(objects).GetNext(pos));
    if (!object || !FindObjectPosition(object) || !object->CanDelete(1, 0)) continue;
    if (tool) tool->NotifyObjectDeleted(object, 0);
    // The action takes the object off the page and keeps it.
    if (GetUndoHistory()) GetUndoHistory()->PurgeRedoDeletedObject(object, ACTION_DELETE_OBJECTS);
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_DELETE_OBJECTS));
  }
  const bool deleted = step->GetActionCount() > 0;
  if (deleted) SetModified(TRUE);
  AddUndoAction(std::move(step));
  if (tool && deleted) tool->NotifyObjectDeleted(nullptr, 0);
}

void CPrjItem::MoveSubpageReferencesAfter(CDrawObj* target, const CObList& references) {
  std::vector<CDrawObj*> moving;
  for (CDrawObj* object : PageObjects(*this))
    if (object->GetClassID() == 10 && object != target && references.Find(object)) moving.push_back(object);
  if (moving.empty()) return;
  const std::vector<CDrawObj*> before = PageObjects(*this);
  for (CDrawObj* object : moving) GetObjectList()->Remove(object);
  POSITION at = target && target->GetClassID() == 10 ? FindObjectPosition(target) : nullptr;
  CObList* list = GetDrawObjList();
  for (CDrawObj* object : moving) {
    if (at)
      list->InsertAfter(at, object);
    else
      list->AddTail(object);
  }
  // One step that puts the whole order back: the references' places
  // depend on each other, so a place per reference would not.
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_Z_ORDER);
  step->SetPageItem(this);
  step->AddAction(std::make_unique<CActionReferenceOrder>(*this, before, PageObjects(*this)));
  AddUndoAction(std::move(step));
  if (m_pView) UpdateViews(ViewUpdate::kEverything, nullptr);
  if (CConfigToolLink* tool = qv::document::DrivingToolOf(GetDocument()))
    for (CDrawObj* object : moving) tool->NotifyObjectZOrderChanged(object);
  SetModified(TRUE);
}

int CPrjItem::SetSubpageReferencesPickable(const CObList& references, BOOL pickable) {
  CConfigToolLink* tool = qv::document::DrivingToolOf(GetDocument());
  const bool several = tool && references.GetCount() > 1;
  if (several) tool->NotifyMultiplePropertiesChanging(0, 0);
  int changed = 0;
  for (POSITION pos = references.GetHeadPosition(); pos;) {
    auto* reference = dynamic_cast<CSubObject*>(const_cast<CObList&>(references).GetNext(pos));
    if (!reference || (reference->IsPickable() != FALSE) == (pickable != FALSE)) continue;
    if (tool) tool->NotifyPropertiesChanged(reference, 0, 0);
    reference->m_bPickable = pickable ? 1 : 0;
    if (m_pView) m_pView->DeselectDrawObj(reference);
    // Its tree item takes the image that tells it, the view draws it again.
    UpdateObjectViews(ViewUpdate::kObject, reference);
    if (tool) tool->NotifyPropertiesChanged(reference, 1, 0);
    ++changed;
  }
  if (changed) {
    if (m_pView) UpdateViews(ViewUpdate::kEverything, nullptr);
    SetModified(TRUE);
    if (CPrjDoc* document = GetDocument()) document->SetProjectModified(TRUE, TRUE);
  }
  if (several) tool->NotifyMultiplePropertiesChanging(1, 0);
  return changed;
}

int CPrjItem::ImportPastedObjectResources(CDrawObj* object) {
  CPrjDoc* document = GetDocument();
  if (!object || !document) return 1;
  const CStringArray names = StateImageNames(object);
  int result = 1;
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    if (!names[i].IsEmpty() && !document->FindImageResource(names[i], TRUE)) result = 0;
  return BindKindResourcesOf(object) & result;
}

int CPrjItem::BindKindResourcesOf(CDrawObj* object) {
  CPrjDoc* document = GetDocument();
  if (!object || !document) return 1;
  int result = 1;
  // The states take the project's resources of their image names again.
  switch (object->GetClassID()) {
    case 11:
    case 19:
    case 20:
    case 35: qv::objects::RefreshStateImagesForPanel(*object, 0); break;
    case 17:
    case 18:
      qv::objects::RefreshStateImagesForPanel(*object, 0);
      qv::objects::RefreshStateImagesForPanel(*object, 1);
      break;
    case 23:
    case 24:
      if (GetPanel().IsSupportVideoImage()) qv::objects::RefreshStateImagesForPanel(*object, 0);
      break;
    case 25:
    case 32:
    case 33:
      if (auto* animated = dynamic_cast<CAnimatedObject*>(object)) animated->LoadFrameResources();
      break;
    case 39:
      if (auto* list = dynamic_cast<CVerticalScrollList*>(object)) result &= list->ReloadImages(document) ? 1 : 0;
      break;
    default: break;
  }
  return result;
}

bool CPrjItem::BindsKindResources(int classId) {
  // The kinds of the switch of BindKindResourcesOf.
  switch (classId) {
    case 11:
    case 17:
    case 18:
    case 19:
    case 20:
    case 23:
    case 24:
    case 25:
    case 32:
    case 33:
    case 35:
    case 39: return true;
    default: return false;
  }
}

void CPrjDoc::NoteReadPage(CPrjItem& page) {
  ReadPagesNote::Page noted;
  noted.page = &page;
  noted.objects = page.GetObjectList();
  // The list is only read here: handing it out to be changed would end
  // what it knows of its reading.
  const CObList& objects = std::as_const(*page.GetObjectList()).GetList();
  noted.binders.reserve(static_cast<size_t>(objects.GetCount()));
  std::string key, last;
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
    if (!object) continue;
    if (CPrjItem::BindsKindResources(object->GetClassID())) noted.binders.push_back(object);
    // The names the binding looks up for the object first. Thousands of
    // states show a few hundred names: each name as the states show it is
    // keyed as the lookup keys it once, the first time it is seen (states
    // one after another mostly show one image: a name just seen is not
    // hashed again).
    ForEachStateImage(object->GetCountedStateLists(), [&](const CString& image) {
      if (image.view() == last) return;
      last = image.view();
      if (!m_readPages.shown.Insert(image.view())) return;
      qv::LowerCaseInto(qv::FileNamePart(image.view()), key);
      m_readPages.images.Insert(key);
    });
  }
  m_readPages.pages.push_back(std::move(noted));
}

bool CPrjDoc::ReadPagesNoteHolds() {
  // What the panel's features took out of or put into the project after
  // the read is not in the note.
  if (!m_readPages.complete || m_featureChanges.changed) return false;
  size_t index = 0;
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage(), ++index) {
    if (index >= m_readPages.pages.size()) return false;
    const ReadPagesNote::Page& noted = m_readPages.pages[index];
    if (noted.page != page || noted.objects != page->GetObjectList() || !noted.objects->IsAsRead()) return false;
  }
  return index == m_readPages.pages.size();
}

int CPrjItem::ReimportObjectResources(BOOL, BOOL) {
  // The tool's open binds the pages once it is done with them.
  if (const CConfigToolLink* link = qv::document::ToolLinkOf(GetDocument()); link && link->IsLoadingProject()) {
    m_bResourceImportPending = TRUE;
    return 1;
  }
  // The background shows this project's picture of its name (a page read
  // from the file, pasted or copied from elsewhere).
  BindBackgroundPicture();
  int result = 1;
  // The page's list holds its objects only; nothing here adds or removes one.
  CObList* list = GetDrawObjList();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    result &= ImportPastedObjectResources(static_cast<CDrawObj*>(list->GetNext(pos)));
  return result;
}

int CPrjItem::RunPendingResourceImport(BOOL redraw, BOOL report) {
  if (!m_bResourceImportPending) return 1;
  m_bResourceImportPending = FALSE;
  return ReimportObjectResources(redraw, report);
}
