// The resource tree's edits of a project's resources: compressing the
// pictures where they are shown (one undo step), the 16-bit conversion
// setting and replacing a font throughout the project.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/actions.h"
#include "qvdocument/fontregister.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"

namespace {

template <typename F>
void VisitEditedObjects(CPrjDoc& document, F&& f) {
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
      if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos))) f(*page, *object);
  }
}

// The compress flags a compress command changed: each changed state's
// (its object and its place among the object's counted states) flag as it
// was, and the flag the command set. An object no page holds any more is
// passed by.
class CActionCompress : public CActionBase {
 public:
  struct Use {
    const CDrawObj* object;
    int state;
    BOOL before;
  };
  CActionCompress(CPrjDoc& document, std::vector<Use> uses, BOOL compress)
      : m_document(document), m_uses(std::move(uses)), m_bCompress(compress) {
    m_nType = ACTION_EDIT_PROPERTIES;
    Init();
  }
  BOOL Undo() override { return Apply(true); }
  BOOL Redo() override { return Apply(false); }
  void Init() override {}

 private:
  BOOL Apply(bool undo) {
    std::vector<CPrjItem*> pages;
    VisitEditedObjects(m_document, [&](CPrjItem& page, CDrawObj& object) {
      int index = 0;
      bool changed = false;
      qv::document::ForEachCountedState(object, [&](CDrawObjPropState& state) {
        for (const Use& use : m_uses)
          if (use.object == &object && use.state == index) {
            state.SetCompressed(undo ? use.before : m_bCompress);
            changed = true;
          }
        ++index;
      });
      if (changed && std::find(pages.begin(), pages.end(), &page) == pages.end()) pages.push_back(&page);
    });
    for (CPrjItem* page : pages) page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
    m_document.SetProjectModified(TRUE, TRUE);
    return TRUE;
  }
  CPrjDoc& m_document;
  std::vector<Use> m_uses;
  BOOL m_bCompress;
};

}  // namespace

int CPrjDoc::CompressImages(const std::vector<CResourceItem*>& images, BOOL compress) {
  CBusyScope busy(CBusyScope::kBusy);
  int changed = 0;
  std::vector<CPrjItem*> pages;
  std::vector<CActionCompress::Use> uses;
  for (CResourceItem* image : images) {
    if (!image) continue;
    VisitEditedObjects(*this, [&](CPrjItem& page, CDrawObj& object) {
      bool differs = false;
      qv::document::ForEachCountedState(object, [&](CDrawObjPropState& state) {
        const CResContainer* container = state.GetImageContainer();
        if (container && container->GetResourceItem() == image &&
            (state.IsCompressed() != FALSE) != (compress != FALSE))
          differs = true;
      });
      if (!differs) return;
      int index = 0;
      qv::document::ForEachCountedState(object, [&](CDrawObjPropState& state) {
        const CResContainer* container = state.GetImageContainer();
        if (container && container->GetResourceItem() == image) {
          uses.push_back({&object, index, state.IsCompressed() != FALSE ? TRUE : FALSE});
          state.SetCompressed(compress);
        }
        ++index;
      });
      ++changed;
      if (std::find(pages.begin(), pages.end(), &page) == pages.end()) pages.push_back(&page);
    });
  }
  for (CPrjItem* page : pages) page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  if (changed) {
    // One step of the project takes every flag back.
    auto step = std::make_unique<CActionStep>();
    step->SetType(ACTION_EDIT_PROPERTIES);
    step->AddAction(std::make_unique<CActionCompress>(*this, std::move(uses), compress));
    AddUndoAction(std::move(step));
    SetProjectModified(TRUE, TRUE);
  }
  return changed;
}

BOOL CPrjDoc::Is16BitConversionOn() const { return GetPrjData()->m_b16BitGraphics != 0 ? TRUE : FALSE; }

BOOL CPrjDoc::Toggle16BitConversion() {
  const int value = GetPrjData()->m_b16BitGraphics ? 0 : 1;
  if (AppMessageBox(value ? "Are you sure you want to convert all the graphics to 16 Bits?"
                          : "Are you sure you want to convert all the graphics to 32 bits?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return FALSE;
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_PROJECT_PROPERTIES);
  step->AddAction(std::make_unique<CActionDoc>(this));
  GetPrjData()->m_b16BitGraphics = value;
  // The pages and the objects that take the depth follow; each changed one
  // is kept as it was for the undo.
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    bool changed = false;
    if (page->GetPageData()->m_b16Bit != value) {
      step->AddAction(std::make_unique<CActionItem>(page, ACTION_PAGE_PROPERTIES));
      page->GetPageData()->m_b16Bit = value;
      changed = true;
    }
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
      auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
      if (!object || !object->SupportsGraphics()) continue;
      bool differs = false;
      for (CDrawObjPropStateList* states : {object->GetInactiveStateList(), object->GetActiveStateList()})
        for (POSITION at = states ? states->GetHeadPosition() : nullptr; at;)
          if ((static_cast<CDrawObjPropState*>(states->GetNext(at))->Is16BitsGraphic() != 0) != (value != 0))
            differs = true;
      if (!differs) continue;
      step->AddAction(std::make_unique<CActionObj>(object, ACTION_EDIT_PROPERTIES));
      object->SetAll16BitsGraphic(value);
      changed = true;
    }
    if (changed) {
      page->SetModified(TRUE);
      page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
    }
  }
  AddUndoAction(std::move(step));
  SetProjectModified(TRUE, TRUE);
  GetBroadcaster().Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr);
  return TRUE;
}

int CPrjDoc::ReplaceFont(const CString& key, const std::function<std::optional<LOGFONTA>(const LOGFONTA&)>& chooser) {
  // The font in use: the first state's of that key (the key alone gives
  // the size in points, the states hold it as the panel shows it).
  std::optional<LOGFONTA> current;
  VisitEditedObjects(*this, [&](CPrjItem&, CDrawObj& object) {
    qv::document::ForEachCountedState(object, [&](CDrawObjPropState& state) {
      const LOGFONTA* font = state.GetFont();
      if (!current && font && CFontTreeCtrl::FormatFontString(*font).CompareNoCase(key) == 0) current = *font;
    });
  });
  const LOGFONTA start = current ? *current : CFontTreeCtrl::ParseFontString(key);
  std::optional<LOGFONTA> chosen = chooser ? chooser(start) : std::nullopt;
  if (!chosen) return 0;
  if (CString(chosen->lfFaceName).IsEmpty()) {
    AppMessageBox("Font name could not be empty", MB_OK);
    return 0;
  }
  LOGFONTA selection = *chosen;
  selection.lfWeight = selection.lfWeight == 700 ? 700 : 400;
  if (CFontTreeCtrl::FormatFontString(selection).CompareNoCase(key) == 0) return 0;
  // Every state of the key takes the exact font the first one had, so that
  // the step's undo and redo find them all again.
  VisitEditedObjects(*this, [&](CPrjItem&, CDrawObj& object) {
    qv::document::ForEachCountedState(object, [&](CDrawObjPropState& state) {
      const LOGFONTA* font = state.GetFont();
      if (font && CFontTreeCtrl::FormatFontString(*font).CompareNoCase(key) == 0) state.SetFont(&start);
    });
  });
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_REPLACE_FONT);
  step->AddAction(std::make_unique<CActionFont>(this, start, selection));
  if (!qv::document::ReplaceFontInProject(*this, start, selection)) return 0;
  AddUndoAction(std::move(step));
  return 1;
}

// ---- Unused resources, replacing a resource, where a resource is used -----------------------------

int CPrjDoc::DeleteUnusedResourcesCommand() {
  int removed = 0;
  if (IsKelvoGraphicsProject())
    removed = PurgeUnusedImages();
  else
    removed = DeleteUnusedResources();
  // The property grid's lists and the resource tree show what is left.
  GetBroadcaster().Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr);
  return removed;
}

void CPrjDoc::ReplaceResourceInStep(CActionStep& step, CResourceItem* resource,
                                    std::unique_ptr<CResourceItem> replacement) {
  if (!resource || !replacement) return;
  CPrjDocIterator it(this);
  const int position = it.GetItemIndex(resource);
  PurgeRedoResource(resource);
  auto action = std::make_unique<CActionResItem>(resource, ACTION_REPLACE_RESOURCES);
  if (action->IsReplacedInPlace()) {
    resource->SetData(replacement->GetData());
    resource->SetSourcePath(replacement->GetSourcePath());
    step.AddAction(std::move(action));
    RefreshResourceUsers(resource);
    SetProjectModified(TRUE, TRUE);
    return;
  }
  CResourceItem* placed = replacement.get();
  if (position <= 0) {
    InsertItemAfter(nullptr, std::move(replacement));
  } else {
    CPrjDocIterator at(this);
    at.InsertItemAt(std::move(replacement), position);
  }
  // The places the old resource let go of (states, frames, page
  // backgrounds) take the new one and its name; the old one keeps its
  // record of them for the undo.
  resource->ReplayRestoreRecordsOn(*placed);
  action->SetReplacement(placed);
  step.AddAction(std::move(action));
  RefreshResourceUsers(placed);
  SetProjectModified(TRUE, TRUE);
}

int CPrjDoc::ReplaceResourceWithUndo(CResourceItem* resource, std::unique_ptr<CResourceItem> replacement) {
  if (!resource || !replacement) return 0;
  // Two resources of one name would be one in the compiled panel.
  CPrjDocIterator it(this);
  for (CResourceItem* other = it.GetFirstResource(); other; other = it.GetNextResource())
    if (other != resource && other->GetType() == resource->GetType() &&
        other->GetFileName().CompareNoCase(replacement->GetFileName()) == 0) {
      Report(
          "The selected resource name already exists in the project.  Either remove the existing resource "
          "or rename the replacement graphic resource.",
          MB_ICONWARNING);
      return 0;
    }
  if (IsKelvoGraphicsProject()) m_bReplaceFlag = TRUE;
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_REPLACE_RESOURCES);
  ReplaceResourceInStep(*step, resource, std::move(replacement));
  AddUndoAction(std::move(step));
  return 1;
}

int CPrjDoc::IsResourceUsedOnFlashPage(CResourceItem* resource, CPrjItem* page) {
  if (!resource || !page || !page->IsFlashPage()) return 0;
  const CString name = resource->GetFileName();
  CFlashContainer& container = page->GetFlashContainer();
  if (FindImageProperty(container.GetPagePropertyTree(), name, 0)) return 1;
  for (const auto& child : container.Children())
    if (!child->Removed && FindImageProperty(child->PropertyRoot, name, 0)) return 1;
  return 0;
}

void CPrjDoc::ShowResourceUsage(const std::vector<CResourceItem*>& resources) {
  for (CResourceItem* resource : resources) SelectPagesUsingResource(resource);
}
