// Copying and pasting the controls of a rich page: the selection's records
// are copied into the program's list of copied controls, and a paste puts
// copies of them on a page of this or another open project (what the panel
// cannot show left out and named in the message log), with new ids, unique
// object names, the page's paste offset and the pages their subpage
// references show, as one undo step.
#include <algorithm>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/projectpanel.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvkelvo/flashobj.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richkelvo.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"

namespace {

constexpr const char kSoundManagerPage[] = "_QUORVEL_Sound_Manager_QUORVEL_";
constexpr int kDeviceProperty = 51;

CProperty* Named(const mySWF& record, const char* name) {
  return record.PropertyRoot ? record.PropertyRoot->FindPropertyByName(name, 1) : nullptr;
}

// The control's own name, as the panel's limits name it.
CString ControlKind(const mySWF& record) {
  if (const CProperty* name = Named(record, "ControlName"); name && !name->GetValue().IsEmpty())
    return name->GetValue();
  if (record.Name == "Embedded_Video") return "EmbeddedVideo";
  if (record.Name == "Enhanced_Embedded_Video") return "EnhancedEmbeddedVideo";
  return record.Name;
}

// An embedded video of either kind: its source rows name the panel's inputs.
bool IsEmbeddedVideo(const mySWF& record) {
  const CProperty* category = Named(record, "CategoryName");
  if (!category || category->GetValue() != "EmbeddedApps") return false;
  const CString kind = ControlKind(record);
  return kind == "EmbeddedVideo" || kind == "EnhancedEmbeddedVideo";
}

// One of the four place rows of a control's tree, written as a number.
void WritePlaceRow(mySWF& record, const char* group, const char* row, int value) {
  if (!record.PropertyRoot) return;
  CProperty* place = record.PropertyRoot->FindPropertyByName(group, 1);
  CProperty* cell = place ? place->FindPropertyByName(row, 1) : nullptr;
  if (!cell) return;
  CString text;
  text.Format("%d", value);
  cell->SetValue(text);
}

// A pasted subpage reference shows the page the paste brought, or the page
// of its name in the project.
void ShowPastedPage(mySWF& record, const std::vector<std::pair<CString, CString>>& renamed, CPrjDoc& document) {
  CString shown = record.Name;
  for (const auto& [old, fresh] : renamed)
    if (old == shown) shown = fresh;
  record.Name = shown;
  if (CProperty* page = record.ShownPageRow()) page->SetValue(shown);
  if (CProperty* index = Named(record, "PageID")) {
    CString text;
    text.Format("%d", document.GetPageIndex(shown));
    index->SetValue(text);
  }
}

// A pasted control moved by the page's paste offset.
void OffsetPasted(mySWF& record, int dx, int dy) {
  if (record.Left != -1 || record.Top != -1) {
    record.Left += dx;
    record.Top += dy;
  }
  if (dx != 0 && dy != 0) {
    WritePlaceRow(record, "PositionAndSize", "Top", record.Top);
    WritePlaceRow(record, "PositionAndSize", "Left", record.Left);
    WritePlaceRow(record, "RotatedPositionAndSize", "Top", record.RotatedTop);
    WritePlaceRow(record, "RotatedPositionAndSize", "Left", record.RotatedLeft);
  }
}

}  // namespace

bool CRichPageSession::HasCopySelection() const { return !Container().m_selection.empty(); }

bool CRichPageSession::CanPasteControls() const {
  return m_pDocument && !m_pDocument->RichClipboard().controls.empty();
}

int CRichPageSession::CopySelectedControls(bool clear, bool cut) {
  CFlashContainer& container = Container();
  // The container's selection text names the controls ("C<id>") and the
  // subpage references ("S<id>"), each ended by ";".
  CString text = container.GetAllSelectedChildObjects();
  if (text.IsEmpty()) {
    for (int id : container.m_selection) {
      const mySWF* child = container.FindChildById(id);
      CString one;
      one.Format(child && child->IsSubpageRef ? "S%d;" : "C%d;", id);
      text += one;
    }
  }
  std::vector<int> ids;
  CString digits;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == 'C' || c == 'S') continue;
    if (c == ';') {
      ids.push_back(std::atoi(digits.GetString()));
      digits.Empty();
    } else {
      digits += c;
    }
  }
  CString line;
  line.Format("Selected Count = %d", static_cast<int>(ids.size()));
  container.LogMessage(line);
  if (ids.empty()) return 0;
  const std::vector<int> taken = CopyControlsOfPage(m_page, ids, clear, IsRotatedLayout());
  if (cut && !taken.empty()) {
    // The cut controls leave the page as one undo step (a paste brings
    // copies back).
    container.m_selection = taken;
    RecordSelectionStep(ACTION_DELETE_OBJECTS);
    for (int id : taken) container.RemoveChild(id, 1);
    container.m_selection.clear();
    SetModified();
  }
  Changed();
  return static_cast<int>(taken.size());
}

std::vector<int> CRichPageSession::CopyControlsOfPage(CPrjItem& page, const std::vector<int>& ids, bool clear,
                                                      bool rotated) {
  CFlashContainer& container = page.GetFlashContainer();
  CPrjDoc* document = page.GetDocument();
  // The copies go to the clipboard of the page's program: a page of no
  // project has none.
  if (!document) {
    container.LogMessage("CopyPaste refused: the page belongs to no project");
    return {};
  }
  qv::document::CopiedRichControls& copied = document->RichClipboard();
  document->GetProgram().SetCopySourceDoc(document);
  document->GetProgram().SetCopySourcePanelType(document->GetPanelType());
  if (clear) copied.Clear();
  copied.subpageNames.clear();
  copied.page = &page;
  copied.pageLifetime = page.GetLifetime();
  copied.pageName = page.GetPageName();
  copied.pageSize = page.GetPageSize();
  copied.rotated = rotated;
  copied.panelType = document ? document->GetPanelType() : CString();
  std::vector<int> taken;
  CString listing;
  for (int id : ids) {
    const mySWF* child = container.FindChildById(id);
    if (!child || child->Removed) continue;
    // A copy of the record as it is now: what the page does with its own
    // afterwards leaves the copy as it was.
    auto kept = std::make_unique<mySWF>(*child);
    kept->PageItem = nullptr;
    kept->CloneProperties(child->PropertyRoot);
    if (kept->PropertyRoot) kept->PropertyRoot->SetLinkedObjectRecursive(kept.get(), nullptr);
    copied.controls.push_back(std::move(kept));
    // The pages the control shows come along with it.
    const CString shown = child->ShownPageName();
    if (!shown.IsEmpty() && document)
      if (CPrjItem* shownPage = document->FindPageByName(shown)) {
        shownPage->m_nControlCopyMark = 1;
        if (std::find(copied.subpageNames.begin(), copied.subpageNames.end(), shown) == copied.subpageNames.end())
          copied.subpageNames.push_back(shown);
      }
    taken.push_back(id);
    CString entry;
    entry.Format(child->IsSubpageRef ? "S%d,%d | " : "C%d,%d | ", id, static_cast<int>(taken.size()) - 1);
    listing += entry;
  }
  CString line;
  line.Format("CopyPaste Count = %d", static_cast<int>(copied.controls.size()));
  container.LogMessage(line);
  container.LogMessage(listing);
  if (FlashAppState* app = container.GetApp()) app->copiedChildrenCount = static_cast<int>(copied.controls.size());
  // The first paste after a copy lands on the copied places.
  if (document)
    for (CPrjItem* each : document->GetKelvo().PageItems())
      if (each->GetPageName() != kSoundManagerPage) each->m_nControlPasteOffsetX = each->m_nControlPasteOffsetY = 0;
  return taken;
}

int CRichPageSession::FilterCopiedControlsForPage() {
  // The panel questions are the page's project's, whichever is active.
  CProjectPanelScope scope(m_pDocument);
  if (!m_pDocument) return 0;
  qv::document::CopiedRichControls& copied = m_pDocument->RichClipboard();
  CFlashContainer& container = Container();
  const CString panel = PanelType();
  int removed = 0;
  for (auto it = copied.controls.begin(); it != copied.controls.end();) {
    const mySWF& record = **it;
    bool supported = true;
    // A control without a category is taken as it is.
    if (const CProperty* category = Named(record, "CategoryName")) {
      const CString kind = ControlKind(record);
      if (category->GetValue() == "EmbeddedApps") {
        const int type = kind == "EmbeddedVideo" ? 23 : kind == "EnhancedEmbeddedVideo" ? 40 : -1;
        if (!record.ControlXmlPath.IsEmpty()) {
          supported = container.CheckEmbeddedAppSupport(record.ControlXmlPath) &&
                      container.CheckEmbeddedVideoSupport(record.ControlXmlPath, 0, CString());
        }
        if (supported && type > 0) supported = container.CheckControlCount(kind, type, 0, 0, CString()) != 0;
      }
      if (supported)
        supported = container.CheckPanelAllowsControl(kind, CString(), 0) &&
                    container.CheckControlCount(kind, -1, 0, 0, CString());
    }
    if (supported) {
      ++it;
      continue;
    }
    CString line;
    line.Format("Warning!  Could not copy %s from %s because it is not supported by the %s", record.Name.GetString(),
                (copied.pageName.IsEmpty() ? PageName() : copied.pageName).GetString(), panel.GetString());
    container.LogMessage(line);
    if (m_pDocument) m_pDocument->LogMessage(line);
    it = copied.controls.erase(it);
    ++removed;
  }
  return removed;
}

std::vector<std::pair<CString, CString>> CRichPageSession::PasteShownPages(
    CPrjDoc& source, const qv::document::CopiedRichControls& copied, bool sameProject) {
  std::vector<std::pair<CString, CString>> renamed;
  if (!sameProject && !copied.subpageNames.empty()) {
    CObList pages;
    for (const CString& name : copied.subpageNames)
      if (CPrjItem* page = source.FindPageByName(name)) pages.AddTail(page);
    if (!pages.IsEmpty()) {
      source.SetMultiPageCopy(pages.GetCount() > 1 ? 1 : 0);
      source.CopyPages(pages);
      CObList pasted;
      m_pDocument->PastePages(nullptr, FALSE, &pasted);
      POSITION from = pages.GetHeadPosition(), to = pasted.GetHeadPosition();
      while (from && to) {
        auto* old = static_cast<CPrjItem*>(pages.GetNext(from));
        auto* fresh = static_cast<CPrjItem*>(pasted.GetNext(to));
        renamed.emplace_back(old->GetPageName(), fresh->GetPageName());
      }
      source.SetMultiPageCopy(0);
    }
  }
  for (const CString& name : copied.subpageNames)
    if (CPrjItem* page = source.FindPageByName(name)) page->m_nControlCopyMark = 0;
  return renamed;
}

void CRichPageSession::OfferPastedControls(const std::vector<mySWF*>& pasted) {
  // One undo step takes the whole paste back.
  auto step = std::make_unique<CActionStep>();
  for (const mySWF* record : pasted)
    step->AddAction(std::make_unique<CActionSwfObj>(m_page, *record, ACTION_PASTE_OBJECTS));
  step->SetType(ACTION_PASTE_OBJECTS);
  step->SetPageItem(&m_page);
  m_page.AddUndoAction(std::move(step));

  // The container takes them one at a time, then selects them.
  Container().m_selection.clear();
  ClearContainerSelection();
  m_pendingPaste.clear();
  m_pastedIds.clear();
  for (const mySWF* record : pasted) {
    m_pendingPaste.push_back(record->SwfId);
    m_pastedIds.push_back(record->SwfId);
  }
  AddNextPastedControl(0);
}

int CRichPageSession::PasteControls() {
  if (!m_pDocument) return 0;
  qv::document::CopiedRichControls& copied = m_pDocument->RichClipboard();
  CPrjDoc* source = m_pDocument->GetProgram().GetCopySourceDoc();
  if (copied.controls.empty()) return 0;
  if (!source) {
    AppMessageBox("Source project was closed - Must reopen and recopy control to paste", MB_OK);
    return 0;
  }
  FilterCopiedControlsForPage();
  CFlashContainer& container = Container();
  const bool samePage = copied.FromPage(&m_page);
  const bool sameProject = source == m_pDocument;
  if (samePage) {
    m_page.m_nControlPasteOffsetX += 8;
    m_page.m_nControlPasteOffsetY += 8;
  }
  // What the page can hold: a subpage holds no subpage references and
  // never shows itself.
  std::vector<const mySWF*> records;
  for (const auto& record : copied.controls) {
    if (IsSubpage() &&
        (record->IsSubpageRef || (!record->ShownPageName().IsEmpty() && record->ShownPageName() == PageName())))
      continue;
    records.push_back(record.get());
  }
  if (records.empty()) return 0;

  // The pages the controls show come first into a project that lacks them.
  const std::vector<std::pair<CString, CString>> renamed = PasteShownPages(*source, copied, sameProject);

  // Controls follow the project's page size: a project of another panel
  // size scales them, a page or subpage of the same project does not.
  const CPrjData* sourceData = source->GetPrjData();
  const CPrjData* targetData = m_pDocument->GetPrjData();
  const CSize sourceSize = sourceData ? CSize(sourceData->m_nPageWidth, sourceData->m_nPageHeight) : CSize();
  const CSize targetSize = targetData ? CSize(targetData->m_nPageWidth, targetData->m_nPageHeight) : CSize();
  CFlashContainer::PageResizeFacts resize;
  resize.scaleControls = m_pDocument->GetKelvo().GetResizeOption(m_page, 2);
  resize.rotationSupported = m_pDocument->GetKelvo().RotationSupported();
  resize.keepSmallFonts = m_pDocument->GetKelvo().IsCopySourcePageSize(targetSize);
  // The rotated page size of a project's page size.
  const auto rotatedOf = [this](CSize size) {
    const int offset = m_pDocument->GetKelvo().RotationOffset(size.cx, size.cy);
    return CSize(size.cy + offset, size.cx - offset);
  };
  const CSize sourceRotated = rotatedOf(sourceSize), targetRotated = rotatedOf(targetSize);
  resize.pageRecord = [this](const CString& name, bool& found) -> const mySWF* {
    CPrjItem* shown = m_pDocument->FindPageByName(name);
    found = shown != nullptr;
    return shown && shown->IsFlashPage() ? &shown->GetFlashContainer().GetPageRecord() : nullptr;
  };
  int nextId = container.m_nNextChildId;
  for (const auto& child : container.Children()) nextId = std::max(nextId, child->SwfId + 1);
  std::vector<mySWF*> pasted;
  CPrjKelvo& kelvo = m_pDocument->GetKelvo();
  for (const mySWF* from : records) {
    auto record = std::make_unique<mySWF>(*from);
    record->PageItem = &m_page;
    record->CloneProperties(from->PropertyRoot);
    // A video's source becomes one this project's panel has (the copy's:
    // the copied control in its own project stays as it is).
    if (record->PropertyRoot && IsEmbeddedVideo(*record)) record->PropertyRoot->SelectVideoSource(PanelType());
    // A control bound to a data source: its instance is registered with
    // the project; from another project it is matched with this project's
    // data sources, or its device file comes with it, and one whose device
    // file is refused stays behind.
    int boundInstance = 0;
    if (record->PropertyRoot && (record->IsDsp || (Named(*record, "IsDSP") &&
                                                   Named(*record, "IsDSP")->GetValue().CompareNoCase("true") == 0))) {
      kelvo.RegisterDataSourceControl(record->PropertyRoot->FindPropertyById(kDeviceProperty));
      if (!sameProject) {
        kelvo.SetDspPending(false);
        const int resolved = kelvo.ResolvePastedDspControl(*record);
        if (resolved != -1) {
          if (resolved != 1 && !kelvo.LoadPastedDspControl(*record, m_page)) continue;
          // A pair an earlier paste mapped gives the instance here.
          boundInstance = kelvo.MappedInstance();
        }
      }
    }
    record->SwfId = nextId++;
    record->Removed = 0;
    record->TreeItem = nullptr;
    record->ContainerLink = nullptr;
    // A new object: it gets its own key when it enters the project's index.
    record->Guid.Empty();
    record->KelvoObjectId = -1;
    if (CProperty* name = Named(*record, "ObjectName")) {
      auto taken = [this](const CString& n) { return m_kelvo->IsObjectNameTaken(n); };
      if (Named(*record, "ControlJoin")) {
        // A control with a join keeps its name unless another control has it.
        if (!name->GetValue().IsEmpty() && taken(name->GetValue())) name->SetValue(CString());
      } else if (!name->GetValue().IsEmpty()) {
        name->SetValue(MakeUniqueName(name->GetValue(), taken));
      }
    }
    // From a project of another page size the control follows as the
    // page's resize options say: place, size and labels.
    const bool sized = sourceSize.cx > 0 && sourceSize.cy > 0 && targetSize.cx > 0 && targetSize.cy > 0;
    if (sized && sourceSize != targetSize) {
      container.ScaleChildForPageResize(*record, sourceSize.cx, sourceSize.cy, targetSize.cx, targetSize.cy, resize);
      container.WriteChildGeometryToProperties(*record, 0);
    }
    if (sized && resize.rotationSupported) {
      // Onto a page shown in the other layout the control takes the place
      // the designer saw into that layout; its rotated place then follows
      // the rotated page sizes, unless the one layout's page is as big as
      // the other's.
      const bool turned = copied.rotated != ShowsRotatedLayout();
      if (turned) CFlashContainer::SwapChildLayout(*record);
      const bool keep = turned && (ShowsRotatedLayout() ? targetRotated == sourceSize : sourceRotated == targetSize);
      if (!keep && sourceRotated != targetRotated)
        container.ScaleRotatedPosition(*record, sourceRotated.cx, sourceRotated.cy, targetRotated.cx, targetRotated.cy,
                                       resize);
      if (turned) container.WriteChildGeometryToProperties(*record, 0);
      if (turned || (!keep && sourceRotated != targetRotated)) container.WriteChildGeometryToProperties(*record, 1);
    }
    if (record->IsSubpageRef) ShowPastedPage(*record, renamed, *m_pDocument);
    OffsetPasted(*record, m_page.m_nControlPasteOffsetX, m_page.m_nControlPasteOffsetY);
    if (record->PropertyRoot) {
      record->PropertyRoot->SetPageItem(&m_page);
      record->PropertyRoot->SetLinkedObjectRecursive(record.get(), &m_page);
      record->AssignUniquePropId(record->PropertyRoot);
      // Its Kelvo Object ID and name enter the project's index.
      m_pDocument->GetKelvo().RegisterPastedKelvoObject(*record, *from, m_page);
    }
    container.SetNewChildZ(*record);
    pasted.push_back(record.get());
    container.Children().push_back(std::move(record));
    // From another project it takes the instance it was mapped to here.
    if (boundInstance > 0) m_page.AssignDataSource(m_pDocument, *pasted.back(), boundInstance, FALSE);
  }
  kelvo.FinishDataSourceImport();
  container.m_nNextChildId = nextId;
  // Ids and names that clash with this project's objects are given anew.
  m_pDocument->GetKelvo().ApplyPasteReassignments();
  m_pDocument->GetKelvo().ClearPasteConflicts();
  OfferPastedControls(pasted);
  // The next paste here lands a step further on.
  if (!samePage && sourceSize == targetSize) {
    m_page.m_nControlPasteOffsetX += 8;
    m_page.m_nControlPasteOffsetY += 8;
  }
  SetModified();
  Changed();
  return static_cast<int>(pasted.size());
}

void CRichPageSession::AddNextPastedControl(int) {
  CFlashContainer& container = Container();
  while (!m_pendingPaste.empty()) {
    const int id = m_pendingPaste.front();
    m_pendingPaste.erase(m_pendingPaste.begin());
    mySWF* record = container.FindChildById(id);
    if (!record || (IsSubpage() && record->IsSubpageRef)) continue;
    if (!LoadChild(*record)) std::erase(m_pastedIds, id);
  }
  // The pasted controls become the selection.
  std::vector<int> loaded;
  for (int id : m_pastedIds)
    if (container.FindChildById(id)) loaded.push_back(id);
  if (loaded.size() == 1) {
    container.SelectChildObjects(loaded.front());
  } else if (loaded.size() > 1) {
    CString list;
    for (int id : loaded) {
      const mySWF* record = container.FindChildById(id);
      CString one;
      one.Format(record && record->IsSubpageRef ? "S%d" : "C%d", id);
      if (!list.IsEmpty()) list += ",";
      list += one;
    }
    container.SelectMultipleIds(list);
  }
  container.m_selection = loaded;
  container.m_nLastSelectedId = loaded.empty() ? -1 : loaded.back();
}

int CRichPageSession::SendSubpage(CPrjItem& subpage, NestedLists nested, bool again) {
  CFlashContainer& container = Container();
  const CString name = subpage.GetPageName();
  if (!again && container.IsSubpageLoaded(name)) return 1;
  // A loaded page's container is handed the subpage's theme first when it
  // does not have it.
  if (container.m_bPageLoaded && !container.IsThemeLoadedInContainer(subpage.GetThemeIndex()))
    container.AddProjectThemeByIndex(subpage.GetThemeIndex());
  const int pageId = m_pDocument ? m_pDocument->GetPageIndex(name) : 0;
  const CSize size = subpage.GetPageSize();
  // The subpage's own page and the controls on it (references on a
  // subpage are none). A subpage list among them has its own subpage in
  // the container before the subpage that holds it.
  CString children;
  for (const auto& child : subpage.GetFlashContainer().Children()) {
    if (child->Removed || child->IsSubpageRef || !child->PropertyRoot) continue;
    if (nested != NestedLists::Ignore && child->IsSubpageHost && m_pDocument)
      if (CPrjItem* inner = m_pDocument->FindPageByName(HostedSubpage(*child))) {
        const int innerId = m_pDocument->GetPageIndex(inner->GetPageName());
        if (nested == NestedLists::Load) LoadSubpageForList(*inner, innerId, *child);
        // A nested list's control is not a child of this page: its entry
        // would never find it here, so it is not queued.
        else if (!container.IsSubpageLoaded(inner->GetPageName()))
          LoadSubpageForList(*inner, innerId, *child);
        else if (std::find(m_reloadingLists.begin(), m_reloadingLists.end(), inner->GetPageName()) ==
                 m_reloadingLists.end())
          ReloadSubpageForList(*inner, innerId, *child, 0);
        container.m_bSubrefListLoaded = 1;
      }
    CString entry;
    entry.Format("<Child uid='%d'>\n<TargetControl>%s</TargetControl>\n<ControlName></ControlName>\n%s</Child>\n",
                 child->SwfId, Escaped(child->Name).GetString(), ChildDocument(*child).GetString());
    children += entry;
  }
  CString document;
  document.Format(
      "<Norvane>\n<Properties>\n<Pages>\n<Page uid='%d'>\n<Properties><ObjectName>%s</ObjectName><PositionAndSize>"
      "<Width>%d</Width><Height>%d</Height></PositionAndSize>\n<Children>\n%s</Children>\n</Properties></Page>\n"
      "</Pages>\n</Properties>\n</Norvane>",
      pageId, Escaped(name).GetString(), size.cx, size.cy, children.GetString());
  // Listed as sent; the container's "SubpageLoaded" confirms it.
  container.m_subpageList.push_back({name, pageId, 0});
  if (container.SetObjectXml("LoadSubpage", document, pageId, 1)) return 1;
  container.ForgetSubpage(name);
  return 0;
}

mySWF* CRichPageSession::AddSubpageRef(CPrjItem& subpage, const CPoint& pagePoint) {
  if (IsSubpage() || &subpage == &m_page || !subpage.IsSubpage() || !m_pDocument) return nullptr;
  CFlashContainer& container = Container();
  const CSize page = m_page.GetPageSize(), size = subpage.GetPageSize();
  // The subpage fits on the page.
  int x = pagePoint.x, y = pagePoint.y;
  if (page.cx < x + size.cx) x -= x + size.cx - page.cx;
  if (page.cy < y + size.cy) y -= y + size.cy - page.cy;
  x = std::max(x, 0);
  y = std::max(y, 0);
  int id = container.m_nNextChildId;
  for (const auto& child : container.Children()) id = std::max(id, child->SwfId + 1);
  const FlashAppState* app = container.GetApp();
  std::unique_ptr<mySWF> record =
      m_page.MakeSubpageRefRecord(subpage, id, x, y, app ? app->systemControlsFolder : CString());
  record->AssignUniquePropId(record->PropertyRoot);
  mySWF& added = *record;
  container.Children().push_back(std::move(record));
  // The container has the subpage before its first reference: a subpage
  // not sent yet goes now, and the reference waits for the container to
  // confirm it; a subpage there already gets the reference at once.
  const bool shown = container.IsSubpageLoaded(added.Name) != 0;
  container.m_bSubpageSendPhase = 1;
  if (!shown) QueueSubpageRef(added);
  if (!(shown ? LoadChild(added) : SendSubpage(subpage, NestedLists::Load))) {
    std::erase_if(container.m_pendingSubpageRefs, [&](const auto& entry) { return entry.refId == id; });
    auto& children = container.Children();
    children.erase(std::remove_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &added; }),
                   children.end());
    return nullptr;
  }
  container.m_nNextChildId = id + 1;
  container.SetNewChildZ(added);
  RecordChildAdded(added);
  container.m_selection.assign(1, id);
  container.m_nLastSelectedId = id;
  // A queued reference is selected when the container has loaded it.
  if (shown) container.SelectChildObjects(id);
  SetModified();
  Changed();
  return &added;
}

void CRichPageSession::ClearContainerSelection() { Container().ClearContainerSelection(); }
