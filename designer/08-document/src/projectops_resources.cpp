// The project's resources: finding one by type and name, adding one from
// a file, giving its places to another, leaving the project and coming
// back (the undo of their deletion), listing their names, and the unused
// resources of a project: counting and purging them as one step (undo
// puts every purged resource back at its place). In a rich project an
// image is also in use while a picture row of a page or control names it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/soundobj.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/actions.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/modelhost.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/richpages.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvprogress/progresswnd.h"

namespace {

// Puts an item back at its index in the document's item list (0: the
// head).
void PutItemAt(CPrjDoc& document, std::unique_ptr<CDocItem> item, int index) {
  // A negative index, not just 0, also lands at the head, so an index that was never found still
  // yields a valid place.
  if (index <= 0) {
    document.InsertItemAfter(nullptr, std::move(item));
  } else {
    CPrjDocIterator it(&document);
    it.InsertItemAt(std::move(item), index);
  }
}

using qv::FileNameOf;

// The length test comes first, so a text shorter than the tail fails at once. Case is ignored:
// "Anim.AO" ends with ".ao", and so does ".ao" on its own.
bool EndsWithNoCase(const CString& text, const char* tail) {
  const CString end(tail);
  return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()).CompareNoCase(end) == 0;
}

// Every object of every page of the document.
template <typename F>
void ForEachPageObject(CPrjDoc& document, F&& f) {
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    if (!list) continue;
    // GetNext moves pos on before f runs, so the walk no longer depends on the node whose object f
    // is working on. Entries that are no CDrawObj are passed over.
    for (POSITION pos = list->GetHeadPosition(); pos;)
      if (CDrawObj* object = dynamic_cast<CDrawObj*>(list->GetNext(pos))) f(*page, *object);
  }
}

// Compares the whole stored string with the name, ignoring case, across the image names of each
// list in the project data. One hit is enough to keep a resource from being purged.
bool NamedByImageList(const CPrjData& data, const CString& name) {
  for (int i = 0; i < data.m_aoLists.GetCount(); ++i) {
    const CAOListObject* list = data.m_aoLists.GetAt(i);
    for (int n = 0; n < list->m_imageNames.GetSize(); ++n)
      if (list->m_imageNames[n].CompareNoCase(name) == 0) return true;
  }
  return false;
}

// How many pages have the resource as their background image.
int PageUses(CPrjDoc& document, const CResourceItem& resource) {
  int uses = 0;
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    // A page counts once, whether its background points at this very resource or merely carries
    // its file name. The empty-name test matters: without it a page with no background name would
    // match a resource whose file name is empty.
    const CResContainer& background = page->GetPageData()->GetResContainer();
    if (background.GetResourceItem() == &resource ||
        (!background.GetResourceName().IsEmpty() &&
         background.GetResourceName().CompareNoCase(resource.GetFileName()) == 0))
      ++uses;
  }
  return uses;
}

// A resource is unused only if it passes every test: no object references, no page background, no
// image list entry and, for an image, no picture row. The result is a separate list of non-owning
// pointers, so a caller can take items out of the project while walking it.
std::vector<CResourceItem*> UnusedResources(CPrjDoc& document) {
  std::vector<CResourceItem*> unused;
  CPrjDocIterator it(&document);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) {
    if (item->GetObjectRefCount() != 0 || PageUses(document, *item) != 0) continue;
    if (NamedByImageList(*document.GetPrjData(), item->GetFileName())) continue;
    // Picture rows name images only, so sounds and other types skip this search through the
    // property trees.
    if (item->GetType() == CResourceItem::kImage && !document.IsImageUnused(item->GetFileName())) continue;
    unused.push_back(item);
  }
  return unused;
}

}  // namespace

// Delete and replace actions are the two kinds handled here, so the history is asked once for
// each. Callers do this before they build a new action for the same item. A document with no undo
// history has nothing to purge.
void CPrjDoc::PurgeRedoResource(CResourceItem* item) {
  if (m_pUndoHistory) {
    m_pUndoHistory->PurgeRedoResource(item, ACTION_DELETE_RESOURCES);
    m_pUndoHistory->PurgeRedoResource(item, ACTION_REPLACE_RESOURCES);
  }
}

// Takes the item out of the list, makes its users let go, and hands ownership to the caller. A
// null result means the item was not removed: either RemoveItem gave nothing back, or something
// still held it and it was put back. A caller that ignores the result destroys the item.
std::unique_ptr<CDocItem> CPrjDoc::DeleteResource(CResourceItem* item) {
  CPrjDocIterator at(this);
  // The position has to be read while the item is still in the list; the path that puts it back
  // needs it.
  const int position = at.GetItemIndex(item);
  std::unique_ptr<CDocItem> owned = RemoveItem(item);
  if (!owned) return nullptr;
  // Every object's state and frame that used it lets go, and so does every
  // page whose background it was; the item keeps where, for the undo.
  std::vector<CPrjItem*> changed;
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    bool uses = false;
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
      auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
      if (!object) continue;
      // The two releases complement each other. The first covers the states, and the reference
      // count for this object then shows whether something beyond the states still holds the item.
      if (object->ReleaseStateImages(item) > 0) uses = true;
      // An animation's frames are no states: they let go of it here.
      if (item->GetObjectRefCount(object) != 0) {
        object->ReplaceResourceRefs(item, nullptr);
        uses = true;
      }
    }
    // The background is tested apart from the objects, because a page can use the item without any
    // object doing so. The page is recorded on the item so that the restore records can give the
    // background back.
    if (page->UsesAsBackground(item)) {
      uses = true;
      page->ReleaseBackgroundResource(item);
      item->AddBackgroundUser(page);
      page->SetModified(TRUE);
    }
    if (uses) changed.push_back(page);
  }
  // The counts are the final check after every page has been walked. If either is not zero, the
  // places already released are given back first, and then the item returns to its old index, or
  // to the head for an index of 0 or less.
  if (item->GetObjectRefCount() != 0 || item->GetPageRefCount() != 0) {
    // Still held where nothing lets go of it: it stays where it was.
    item->ApplyRestoreRecords();
    if (position <= 0)
      InsertItemAfter(nullptr, std::move(owned));
    else
      at.InsertItemAt(std::move(owned), position);
    return nullptr;
  }
  // Views are updated only after the item is out and its users have let go, so they no longer draw
  // it. Only pages that used it are refreshed.
  Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, item);
  for (CPrjItem* page : changed) page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  SetProjectModified(TRUE, TRUE);
  return owned;
}

// Refreshes every object page, not just the users, by counting the index up until GetObjectPageAt
// returns null. If the argument is no CResourceItem, the cast gives null and the notification
// names no particular resource.
void CPrjDoc::RefreshResourceUsers(CObjectResource* item) {
  auto* resource = dynamic_cast<CResourceItem*>(item);
  Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, resource);
  for (int index = 0; CObjectPage* page = GetObjectPageAt(index); ++index)
    page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

// Takes ownership of the item and returns the resource that now stands in the project. That can be
// a different object from the one passed in, in which case the passed one is destroyed on return,
// so callers must go on with the returned pointer. Null means the item was no resource.
CResourceItem* CPrjDoc::RestoreResource(std::unique_ptr<CDocItem> owned, int position) {
  auto* item = dynamic_cast<CResourceItem*>(owned.get());
  if (!item) return nullptr;
  CPrjDocIterator it(this);
  if (CResourceItem* like = it.FindLikeResource(item)) {
    // An equal resource came in meanwhile: it takes the places.
    like->TakeRestoreRecords(*item);
    like->ApplyRestoreRecords();
    Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, like);
    return like;
  }
  // The item must be in the list before its restore records are applied, so that pages and objects
  // only ever point at a resource the project holds.
  if (position <= 0) {
    InsertItemAfter(nullptr, std::move(owned));
  } else {
    CPrjDocIterator at(this);
    at.InsertItemAt(std::move(owned), position);
  }
  item->ApplyRestoreRecords();
  Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, item);
  SetProjectModified(TRUE, TRUE);
  return item;
}

// The type plays no part: a sound and an image may not share a name under this test. Case is
// ignored, so "Logo.png" blocks "LOGO.PNG".
BOOL CPrjDoc::CheckResourceNameFree(const CString& fileName) {
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
    if (item->GetFileName().CompareNoCase(fileName) == 0) return FALSE;
  return TRUE;
}

// ---- Picture rows of rich projects --------------------------------------------------------------

namespace {

// A row that shows a picture (an image's file name).
constexpr int kPictureRow = 6;

}  // namespace

// Works in two ways. Mode 0 only asks and returns 1 at the first row naming the picture. Any other
// mode clears the matching rows and returns 0 whether or not it found some, so the result means
// something only in mode 0.
int CPrjDoc::FindImageProperty(CProperty* root, const CString& name, int mode) {
  if (!root || name.IsEmpty()) return 0;
  CPropertyList rows;
  root->CollectPropertiesById(kPictureRow, rows, 1, 0);
  bool found = false;
  for (CProperty* row : rows) {
    if (row->GetValue().CompareNoCase(name) != 0) continue;
    if (mode == 0) return 1;
    found = true;
  }
  // Leaving here when no row matched keeps a page from being marked modified, or a control from
  // being sent again, for a picture it never showed.
  if (!found) return 0;
  // Only a tree of a page or control: the record and the live page follow.
  CLinkedContainerChild* owner = root->GetLinkedChild();
  auto* record = dynamic_cast<mySWF*>(owner);
  if (!owner && !root->GetPageItem()) return 0;
  // The first pass only read the rows, so the same comparison picks the same rows again for
  // clearing.
  for (CProperty* row : rows) {
    if (row->GetValue().CompareNoCase(name) != 0) continue;
    row->SetValue("<None>");
    row->SetSelectedIndex(-1);
  }
  // The record keeps its own copy of the picture's name and path besides the rows. Both are
  // emptied together so that the record does not go on naming the picture its rows have dropped.
  if (record && record->ImageFile.CompareNoCase(qv::FileNameOf(name)) == 0) {
    record->ImageFile.Empty();
    record->ImagePath.Empty();
  }
  if (record && record->PageItem) {
    record->PageItem->SetModified(TRUE);
    CFlashContainer& container = record->PageItem->GetFlashContainer();
    // The live control is updated only if it has a positive id and the container can send.
    // Otherwise the change stays in the rows and the record.
    if (record->SwfId > 0 && container.CanSend()) container.UpdateChildXml(*record);
  }
  return 0;
}

// Answers for picture rows alone. Outside a rich project, or for an empty name, it returns 1,
// which does not mean the image is free: callers also check object references, page backgrounds
// and image lists.
int CPrjDoc::IsImageUnused(const CString& name) {
  if (!IsKelvoGraphicsProject() || name.IsEmpty()) return 1;
  // The project's rows name it exactly; a page's or control's in any case.
  if (const CProperty* project = GetProjectSWF().PropertyRoot) {
    CPropertyList rows;
    project->CollectPropertiesById(kPictureRow, rows, 1, 0);
    for (const CProperty* row : rows)
      if (row->GetValue() == name) return 0;
  }
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage()) continue;
    // The page's own tree is searched first, then each control's. Controls marked Removed are
    // skipped, so a picture that only such a control names counts as unused.
    CFlashContainer& container = page->GetFlashContainer();
    if (FindImageProperty(container.GetPagePropertyTree(), name, 0)) return 0;
    for (const auto& child : container.Children())
      if (!child->Removed && FindImageProperty(child->PropertyRoot, name, 0)) return 0;
  }
  return 1;
}

// Walks the same trees as IsImageUnused, but clears instead of asking. The project's rows are set
// directly here because FindImageProperty changes nothing in a tree that has neither a linked
// child nor a page item.
void CPrjDoc::ClearImageReferences(const CString& name) {
  if (!IsKelvoGraphicsProject() || name.IsEmpty()) return;
  if (CProperty* project = GetProjectSWF().PropertyRoot) {
    CPropertyList rows;
    project->CollectPropertiesById(kPictureRow, rows, 1, 0);
    for (CProperty* row : rows)
      if (row->GetValue() == name) {
        row->SetValue("<None>");
        row->SetSelectedIndex(0);
      }
  }
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage()) continue;
    CFlashContainer& container = page->GetFlashContainer();
    FindImageProperty(container.GetPagePropertyTree(), name, 1);
    for (const auto& child : container.Children())
      if (!child->Removed) FindImageProperty(child->PropertyRoot, name, 1);
  }
}

// Collects all deletions in one undo step and returns how many succeeded. Resources still in use
// are deleted only after the user agrees.
int CPrjDoc::DeleteResources(const std::vector<CResourceItem*>& resources) {
  auto step = std::make_unique<CActionStep>();
  int deleted = 0;
  std::vector<CString> pictures;
  for (CResourceItem* item : resources) {
    // Null entries and items the project does not hold are skipped. This also covers an item
    // listed twice: after its first deletion the project no longer holds it.
    if (!item || !HoldsItem(item)) continue;
    const bool image = item->GetType() == CResourceItem::kImage;
    // Three kinds of use lead to the question: object references, page backgrounds and, for
    // images, picture rows. A resource with none of them goes without asking.
    if (item->GetObjectRefCount() != 0 || PageUses(*this, *item) != 0 ||
        (image && !IsImageUnused(item->GetFileName()))) {
      CString question;
      question.Format(
          "Resource %s is still being used by one or more objects in this project. Are you sure you "
          "want to delete it ?\n",
          item->GetFileName().GetString());
      // No stops here; what was deleted so far stays one undo step.
      if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) break;
    }
    PurgeRedoResource(item);
    // Building the action is what removes the item from the project. If the action ends up without
    // the item, or the project still holds it, the action is dropped and nothing is counted.
    auto action = std::make_unique<CActionResItem>(item, ACTION_DELETE_RESOURCES);
    if (!action->GetResourceItem() || HoldsItem(item)) continue;  // still held elsewhere
    step->AddAction(std::move(action));
    if (image) pictures.push_back(item->GetFileName());
    ++deleted;
  }
  // The rich controls' rows that showed a deleted picture show none.
  for (const CString& picture : pictures) ClearImageReferences(picture);
  // With nothing deleted the step is thrown away, so the user never meets an undo entry that does
  // nothing.
  if (deleted > 0) AddUndoAction(std::move(step));
  return deleted;
}

// Uses the same list that DeleteUnusedResources works through, so count and purge agree as long as
// the project does not change in between.
int CPrjDoc::CountUnusedResources() { return static_cast<int>(UnusedResources(*this).size()); }

// Returns -1 if the user declines the save or the save fails, 0 if nothing was removed, and
// otherwise the number removed. A caller must tell -1 from 0, since only -1 means the purge never
// ran.
int CPrjDoc::DeleteUnusedResources() {
  if (GetModifiedFlag() || IsModified()) {
    if (AppMessageBox("The project must be saved before you can perform this action. Save now and then delete the "
                      "unused resources ?",
                      MB_YESNO) != IDYES)
      return -1;
    if (!OnSaveDocument(GetProjectFilePath())) return -1;
  }
  auto step = std::make_unique<CActionStep>();
  int removed = 0;
  for (CResourceItem* item : UnusedResources(*this)) {
    // The action takes the item out of the project and keeps it.
    PurgeRedoResource(item);
    auto action = std::make_unique<CActionResItem>(item, ACTION_DELETE_RESOURCES);
    if (!action->GetResourceItem() || HoldsItem(item)) continue;
    step->AddAction(std::move(action));
    ++removed;
  }
  if (removed == 0) return 0;
  AddUndoAction(std::move(step));
  // On a sound-only panel outside the configuration tool mode the count is returned without a
  // message box. The undo step has already been added by then.
  if (GetPanel().IsSoundOnlyPanel() && !qv::model::host::ConfigToolMode(this)) return removed;
  CString text;
  if (removed == 1)
    text = "One resource was purged from this project.";
  else
    text.Format("%u resources were purged from this project.", static_cast<unsigned>(removed));
  AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
  return removed;
}

// Purges images only; unused sounds and other types stay. Answering No to the save question does
// not stop the purge, unlike in DeleteUnusedResources. During a conversion the question is not
// asked at all.
int CPrjDoc::PurgeUnusedImages() {
  const bool converting = IsKelvoConversionRunning();
  if (!converting && (GetModifiedFlag() || IsModified()) &&
      AppMessageBox("Save project before purging unused images?", MB_YESNO | MB_ICONQUESTION) == IDYES)
    OnSaveDocument(GetProjectFilePath());
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  // The images nothing names, as the project lists its resources.
  std::vector<CResourceItem*> resources, unused;
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) resources.push_back(item);
  // The progress window appears on any panel that is not sound-only, and on a sound-only one when
  // a tool drives the program.
  const bool progress = !GetPanel().IsSoundOnlyPanel() || GetProgram().GetDrivingTool() != nullptr;
  if (progress) {
    CloseCompileProgress();
    ShowProgress(static_cast<int>(resources.size()) + 2, 0);
    if (CProgressWnd* window = GetProgressWindow()) window->SetCancelMessage("No Cancel process! Stop now?");
    SetProgressText("Deleting images which are not used. Please wait...");
  }
  // Candidates are gathered completely before any is removed, so each is judged against the same
  // unchanged project. One progress step goes to each resource, whether or not it is an image.
  for (CResourceItem* item : resources) {
    if (progress) StepProgress();
    if (item->GetType() == CResourceItem::kImage && IsImageUnused(item->GetFileName()) &&
        item->GetObjectRefCount() == 0 && PageUses(*this, *item) == 0 &&
        !NamedByImageList(*GetPrjData(), item->GetFileName()))
      unused.push_back(item);
  }
  auto step = std::make_unique<CActionStep>();
  int removed = 0;
  for (CResourceItem* item : unused) {
    // The pointer DeleteResource returns is not kept, so the image is destroyed right here. A null
    // result means it is still held and is not counted.
    if (converting) {
      // A conversion keeps no undo: the image simply goes.
      if (DeleteResource(item)) ++removed;
      continue;
    }
    PurgeRedoResource(item);
    auto action = std::make_unique<CActionResItem>(item, ACTION_DELETE_RESOURCES);
    if (!action->GetResourceItem() || HoldsItem(item)) continue;
    step->AddAction(std::move(action));
    ++removed;
  }
  // During a conversion the step stays empty and is dropped. Otherwise it is added only if it
  // holds at least one action.
  if (!converting && step->GetActionCount() > 0) AddUndoAction(std::move(step));
  if (progress && GetProgressWindow()) {
    CString text;
    if (removed >= 2)
      text.Format("%u resources were purged from this project.", static_cast<unsigned>(removed));
    else
      text = removed == 1 ? "1 resource was purged from this project." : "No resources were purged from this project.";
    SetProgressText(text);
    if (removed < 2) StepProgress();
    HoldProgressFor(3000);
    EndProgress();
  }
  if (removed > 0) {
    Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr);
    SetProjectModified(TRUE, TRUE);
  }
  return removed;
}

// ---- Finding, adding and replacing ------------------------------------------------------------------

CResourceItem* CPrjDoc::FindResource(int type, const CString& name) {
  const CString fileName = FileNameOf(name);
  if (fileName.IsEmpty()) return nullptr;
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource())
    if (item->GetType() == type && item->GetFileName().CompareNoCase(fileName) == 0) return item;
  return nullptr;
}

// Copies the images alone and returns how many there were; a null target or the project itself
// gives 0. The target owns the copies, and the source project is left unchanged.
int CPrjDoc::CopyResourcesTo(CPrjDoc* target) {
  if (!target || target == this) return 0;
  // The list of the items is walked before the target grows.
  std::vector<CResourceItem*> images;
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource())
    if (item->GetType() == CResourceItem::kImage) images.push_back(item);
  for (CResourceItem* image : images) {
    auto copy = std::make_unique<CResourceItem>(target, CResourceItem::kImage, image->GetFileName(), FALSE);
    copy->CopyImageFrom(*image);
    target->AddItem(std::move(copy));
  }
  if (!images.empty()) target->SetProjectModified(TRUE, TRUE);
  return static_cast<int>(images.size());
}

// Whatever is playing is stopped before the name is looked at, so a call with an empty name simply
// silences the preview.
void CPrjDoc::PreviewSound(const CString& name) {
  const std::shared_ptr<CSoundPlayer>& player = GetContext().soundPlayer;
  if (player) player->Stop();
  if (name.IsEmpty()) return;
  const CResourceItem* sound = FindResource(CResourceItem::kSound, name);
  if (!sound) {
    Report("Sound file not found", MB_ICONWARNING);
    return;
  }
  // The project keeps the file's bytes: they play even where the file
  // it came from has gone.
  const std::vector<BYTE>& bytes = sound->GetData();
  const WaveFormat format = ReadWaveHeader(bytes.data(), bytes.size());
  // The checks run in order and the first failure supplies the message; Play is called only when
  // the header is valid and a player exists. A reason still empty at the end means the sound was
  // started.
  CString reason;
  if (!format.valid)
    reason.Format("The sound '%s' is not a WAVE sound and cannot be previewed.", sound->GetFileName().GetString());
  else if (!player)
    reason = "No sound output is available.";
  else if (!player->Play(format, bytes.data() + format.dataOffset, format.dataLength))
    reason = player->GetLastError().IsEmpty() ? CString("The sound could not be played.") : player->GetLastError();
  if (!reason.IsEmpty()) Report(reason, MB_ICONWARNING);
}

// Returns the resource to use, which for a lasting one may be an entry the project already has.
// Null stands for an empty path, an unreadable file, a sound of no accepted form or a picture that
// does not decode.
CResourceItem* CPrjDoc::AddResource(int type, const CString& path, BOOL temporary) {
  if (path.IsEmpty()) return nullptr;
  // A name the panel's built-in images know is taken from there.
  const CString resolved = GetProgram().ResolveBuiltInImageName(path, GetPanelType());
  // A name counts as built in exactly when resolving changed it; a path that comes back as it was
  // is an ordinary file.
  const BOOL builtIn = resolved != path;
  const CString fileName = FileNameOf(resolved);
  if (!temporary) {
    if (CResourceItem* known = FindResource(type, fileName)) {
      // Adding an ordinary file under a known name clears the built-in mark of the existing entry.
      // The opposite case leaves the entry as it is.
      if (!builtIn && known->IsBuiltIn()) known->SetBuiltIn(FALSE);
      return known;
    }
  }
  std::vector<BYTE> bytes;
  if (!CResourceItem::ReadResourceFile(resolved, type, bytes)) return nullptr;
  if (type == CResourceItem::kSound) {
    // A sound is a WAVE file, or an MP3 file (by its name).
    const BOOL wave = ReadWaveHeader(bytes.data(), bytes.size()).valid;
    // For MP3 only the name is checked: "tone.MP3" passes whatever its bytes hold. A valid WAVE
    // header passes under any name.
    if (!wave && !EndsWithNoCase(fileName, ".mp3")) return nullptr;
  }
  // The cleanup comes before the new item is added, because a new temporary item that no object
  // refers to yet would match the same test and be removed again.
  DeleteSurplusTemporaryResource();
  auto item = std::make_unique<CResourceItem>(this, type, fileName, temporary);
  item->SetData(std::move(bytes));
  item->SetBuiltIn(builtIn);
  item->SetSourcePath(resolved);
  // A picture must decode; sounds and Flash movies are kept as their bytes.
  if (type == CResourceItem::kImage && !item->GetImageResource()) return nullptr;
  return static_cast<CResourceItem*>(AddItem(std::move(item)));
}

// Each pass finds one surplus item, removes it and starts again from the front, so the walk never
// continues from an item that has just gone. It ends when a whole pass finds none.
void CPrjDoc::DeleteSurplusTemporaryResource() {
  for (CPrjDocIterator it(this);;) {
    CResourceItem* surplus = nullptr;
    for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
      if (item->GetCreationFlag() && item->GetObjectRefCount() == 0) surplus = item;
    if (!surplus) break;
    RemoveItem(surplus);
  }
}

// With removeOld the old resource leaves the project and the caller owns it through the result.
// Without it the old one stays in the list and the result is null. Null also comes back for
// refused input: a null item, or both being the same.
std::unique_ptr<CResourceItem> CPrjDoc::ReplaceResource(CResourceItem* newItem, CResourceItem*& oldItem,
                                                        BOOL removeOld) {
  if (!newItem || !oldItem || newItem == oldItem) return nullptr;
  CBusyScope busy(CBusyScope::kBusy);
  const FlashBatchOperation batch(RichPageState());
  // The caller's variable comes in by reference; the local copy keeps the old pointer steady for
  // all the steps below.
  CResourceItem* old = oldItem;
  // The new item takes the old one's place in the list.
  std::unique_ptr<CDocItem> moving = RemoveItem(newItem);
  // A new item that was not in the list is taken over from the raw pointer, so it must be
  // allocated with new and have no other owner.
  if (!moving) moving.reset(newItem);
  CPrjDocIterator it(this);
  // The index is read after the new item has left the list, since that can shift the old one. With
  // the new item at 2 and the old at 5, the old moves to 4, and 4 is the place the new one must
  // take.
  const int index = it.GetItemIndex(old);
  std::unique_ptr<CDocItem> taken;
  // Holding the old item here keeps it alive while the pages and objects below still compare their
  // references with it.
  if (removeOld) taken = RemoveItem(old);
  PutItemAt(*this, std::move(moving), index);
  // And everywhere the old one is used.
  CPrjDocIterator pages(this);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) page->ReplaceResource(old, newItem);
  ForEachPageObject(*this, [&](CPrjItem&, CDrawObj& object) {
    object.ReplaceResourceRefs(old, newItem);
    object.ReplaceResourceInProperties(old, newItem);
  });
  SetProjectModified(TRUE, TRUE);
  if (!taken) return nullptr;
  // A unique_ptr to the base does not convert to one of the derived class, so ownership is
  // released and wrapped again. The cast holds because the item came in as a CResourceItem.
  return std::unique_ptr<CResourceItem>(static_cast<CResourceItem*>(taken.release()));
}

// The array is emptied first, so earlier contents are lost. The resources' names come in list
// order, and on panels that answer 2 for the image list property the ".ao" names found in the
// objects' states follow.
void CPrjDoc::CollectResourceNames(CStringArray& names) {
  names.RemoveAll();
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) names.Add(item->GetFileName());
  if (GetPanel().IsPropSupport(pnl::kPropImageListJoin, 0, -1) != 2) return;
  ForEachPageObject(*this, [&](CPrjItem&, CDrawObj& object) {
    for (CDrawObjPropStateList* list : {object.GetInactiveStateList(), object.GetActiveStateList()}) {
      if (!list) continue;
      for (POSITION pos = list->GetHeadPosition(); pos;) {
        const auto* state = static_cast<const CDrawObjPropState*>(list->GetNext(pos));
        const CString name = state->GetImageName();
        // Names are added as they are met, without a check for repeats: two states showing the
        // same ".ao" file give two entries.
        if (EndsWithNoCase(name, ".ao")) names.Add(FileNameOf(name));
      }
    }
  });
}
