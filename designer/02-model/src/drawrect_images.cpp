// The images of a rectangular object's states: loading them from the
// project, keeping them bound to the project's resources, placing them
// inside the object, copying image settings between states, and the
// animation lists an image name ending in ".ao" stands for.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvgdi/cdc.h"
#include "qvgdi/gdi.h"
#include "qvimageres/imageres.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/imagefiles.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/pathname.h"
#include "qvmodel/rescontainer.h"
#include "qvpanelcaps/pnl.h"

namespace {

constexpr int kPushButtonType = 20;
// The panel's answer for an object whose images may name animation lists.
constexpr int kPropAnimationListImages = 1634;

// Copies the pointers into a vector in list order, so an index in the result is also the position
// in the list. A negative limit takes all states, 0 takes none, and a null list gives an empty
// result. The states stay owned elsewhere.
std::vector<CDrawObjPropState*> StatesOf(CDrawObjPropStateList* list, int limit = -1) {
  std::vector<CDrawObjPropState*> out;
  if (!list) return out;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    if (limit >= 0 && static_cast<int>(out.size()) >= limit) break;
    out.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
  }
  return out;
}

bool EndsWithNoCase(const CString& text, std::string_view suffix) {
  const std::string_view all = text.view();
  // The length is tested first because the subtraction is unsigned and would wrap for a text
  // shorter than the suffix. For "fan.ao" the comparison starts at 6 - 3 = 3.
  return all.size() >= suffix.size() && qv::CompareNoCase(all.substr(all.size() - suffix.size()), suffix) == 0;
}

// The two transparency looks a target panel cannot show.
void ResetTransparency(CDrawObjPropState* state, CObjectProject* document) {
  // Each of the two settings is dropped only from the value 2, and each one dropped is reported,
  // so one state can add the feature twice. The document must not be null.
  if (state->GetFaceColorFlag() == 2) {
    state->SetFaceColorFlag(0);
    document->AddUnsupportedFeature("Transparent Color");
  }
  if (state->GetStateOption() == 2) {
    state->SetStateOption(0);
    document->AddUnsupportedFeature("Transparent Color");
  }
}

bool IsPanelCode1WithActive(CDrawObj& object) {
  // The inactive and active looks are then a pair: sizes, offsets and image names are kept the
  // same or borrowed between the two selected states.
  return object.GetPanel().GetPanelCode() == 1 && object.HasActiveState();
}

}  // namespace

// ---- Loading -------------------------------------------------------------------------------

int CDrawRect::LoadStateImages(CObjectProject* document, int option, BOOL flag, int imageIndex,
                               const CString& sourceType, const CString& targetType) {
  if (IsPanelCode1WithActive(*this)) {
    // Panel code 1 shows one image for both looks: the state without an
    // image takes the other's.
    CDrawObjPropState* inactive = GetInactivePropState(-1);
    CDrawObjPropState* active = GetActivePropState(-1);
    // Key -1 takes the selected states, so in this case the other states of the lists are not
    // loaded. Both must exist.
    if (!inactive || !active) return 1;
    if (inactive->GetImageName().IsEmpty())
      inactive->SetImageName(active->GetImageName());
    else if (active->GetImageName().IsEmpty())
      active->SetImageName(inactive->GetImageName());
    // The pair is loaded at image 0 whatever index the caller passed.
    LoadStateImage(document, option, flag, inactive, inactive->GetMode(), 0, sourceType, targetType);
    LoadStateImage(document, option, flag, active, active->GetMode(), 0, sourceType, targetType);
    for (CDrawObjPropState* state : {inactive, active})
      if (CResContainer* container = state->GetImageContainer()) container->SetOwner(this);
    return 1;
  }
  // Loading a state's image leaves the lists as they are: they are walked
  // in place.
  auto load = [&](CDrawObjPropStateList* list, int index) {
    if (!list) return;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
      LoadStateImage(document, option, flag, state, state ? state->GetMode() : 0, index, sourceType, targetType);
    }
  };
  // Only the inactive list follows the caller's image index; the active list is loaded at image 0.
  load(GetInactiveStateList(), imageIndex);
  if (HasActiveState()) load(GetActiveStateList(), 0);
  const int navigation = GetPanel().GetNavigation();
  if ((navigation == 1 || navigation == 2) && HasHighlightedLists()) {
    // The highlighted lists are loaded together or not at all: if one of them is empty, the other
    // is left alone too.
    if (GetHighlightedInactiveStateList()->IsEmpty() || GetHighlightedActiveStateList()->IsEmpty()) return 1;
    for (CDrawObjPropStateList* list : {GetHighlightedInactiveStateList(), GetHighlightedActiveStateList()})
      load(list, imageIndex);
  }
  return 1;
}

int CDrawRect::LoadStateImage(CObjectProject* document, int option, BOOL /*flag*/, CDrawObjPropState* state,
                              int /*key*/, int imageIndex, const CString& sourceType, const CString& targetType) {
  if (!state) return 1;
  // The container belongs to the selected image, so the image is selected before the container is
  // fetched. The selection stays at imageIndex after the return. Every path answers 1, so the
  // result does not tell whether an image was bound.
  state->SelectImage(imageIndex);
  CResContainer* container = state->GetImageContainer();
  if (!container) return 1;
  // The container's name is the state's image name: an object whose panel
  // shows no image keeps it (a later panel may show it) and only lets go of
  // the resource.
  if (!SupportsGraphics()) {
    container->SetResourceItem(nullptr, FALSE);
    return 1;
  }
  // The object's own document goes before the one passed in, which serves an object that has none.
  CObjectProject* doc = GetDocument() ? GetDocument() : document;
  if (!doc) return 1;

  // The state's own name is read in place; a name made here (of an
  // animation list, a built-in image's file) is held in `made`.
  CString made;
  // name may point straight at the state's own string. A call to SetImageName can change that
  // string, so after one the code either points name at made or returns.
  const CString* stored = state->StoredImageName();
  if (!stored) made = state->GetImageName();
  const CString* name = stored ? stored : &made;
  if (name->IsEmpty()) {
    // A state without an image lets go of its resource, but its transparency settings still have
    // to suit the target panel.
    container->SetResourceItem(nullptr, FALSE);
    if (targetType.IsEmpty()) return 1;
    if (pnlDropsTransparentColor(targetType) || pnlGetPanelCodeForPanel(targetType) == 5) ResetTransparency(state, doc);
    return 1;
  }

  CString fileName = qv::FileNameOf(*name);
  // The name is replaced only if the panel answers 2 for the property and the document knows a
  // list by that file name. Otherwise the ".ao" name is kept and looked up like an image file.
  if (EndsWithNoCase(fileName, ".ao") && IsPropSupported(kPropAnimationListImages, 0) == 2) {
    const CString listName = doc->FindAnimationListByFileName(fileName);
    if (!listName.IsEmpty()) {
      state->SetImageName(listName);
      made = listName;
      name = &made;
      fileName = qv::FileNameOf(made);
    }
  }

  // These steps belong to a change of panel type. RefreshStateImages passes two empty types and so
  // skips them.
  if (!sourceType.IsEmpty() && !targetType.IsEmpty() && sourceType != targetType) {
    if (pnlHasDynamicGraphicForPanel(sourceType) && !pnlHasDynamicGraphicForPanel(targetType) &&
        fileName == "~Norvane Dynamic Graphic.jpg") {
      // The target cannot show this graphic: the resource and the name are both dropped and the
      // loss is reported. The return is needed because name may point at the string just cleared.
      container->SetResourceItem(nullptr, FALSE);
      state->SetImageName(CString());
      doc->AddUnsupportedFeature("Dynamic Graphic");
      return 1;
    }
    // Transparency is dropped in two cases: for a file that is not PNG on a target that supports
    // PNG but drops the transparent colour, and for any file on a target of panel code 5.
    if ((pnlIsSupportPNGFormatForPanel(targetType) && !IsPngFileName(fileName) &&
         pnlDropsTransparentColor(targetType)) ||
        pnlGetPanelCodeForPanel(targetType) == 5)
      ResetTransparency(state, doc);
    // Dithering is dropped only on the way into compiler type 11 from another type, and only
    // reported if the state used it.
    if (pnlGetCompilerTypeForPanel(targetType) == 11 && pnlGetCompilerTypeForPanel(sourceType) != 11 &&
        state->IsDither()) {
      state->SetDither(FALSE);
      state->SetDitherStyle(0);
      doc->AddUnsupportedFeature("Graphic Dither");
    }
  }

  // A built-in image named by its display name: the panel's file of that
  // display name at the size the object notes.
  if (fileName.Find("] ") >= 0) {
    int width = 0, height = 0;
    if (GetImageSizeFromInfo(&width, &height)) {
      char buffer[100] = {};
      if (pnlGetImageFileNameFromDisplayNameWithMatchSize(buffer, 100, fileName, width, height, targetType) &&
          buffer[0]) {
        // The folder part is kept and only the file part replaced: "Pics\[x] Lamp" with an answer
        // of "lamp.png" becomes "Pics\lamp.png". With no separator both searches give -1 and the
        // answer stands alone. The state's own image name is not changed.
        const int slash = std::max(name->ReverseFind('\\'), name->ReverseFind('/'));
        made = slash < 0 ? CString(buffer) : name->Left(slash + 1) + buffer;
        name = &made;
      }
    }
  }

  // An object of a project that is not open, showing a built-in image of
  // the target panel, loads it into its document in built-in-image mode
  // (the document's own: another open project loads as before); the mode
  // ends with this load. The document knows the projects open with it.
  struct BuiltInImageMode {
    // Null until the mode is switched on below, so the destructor does nothing for a load that did
    // not need it. As a local object it ends the mode on every later return.
    CObjectProject* document = nullptr;
    ~BuiltInImageMode() {
      if (document) document->SetBuiltInImageMode(FALSE);
    }
  } mode;
  if (!sourceType.IsEmpty() && !targetType.IsEmpty() && !doc->FindOpenProject(m_strProjectFilePath) &&
      pnlGetImageID(fileName, targetType) != 0) {
    doc->SetBuiltInImageMode(TRUE);
    mode.document = doc;
  }

  // The application's image of that file for the project; a file it
  // cannot give is loaded from the project's folders, and a built-in image
  // of the target panel from the panel's built-in images.
  CObjectResource* item = qv::model::host::ProjectImage(doc, m_strProjectFilePath, *name);
  if (item) {
    // With option set, an image the application supplies is neither bound nor given new
    // transparency settings.
    if (option) return 1;
    CImageResource* image = item->GetImageResource();
    if (!image) return 1;
    // The container's transparency is written to the image before binding. The image belongs to
    // the item, so states bound to the same item share these settings and the last load decides
    // them.
    image->SetTransparency(container->m_bTransparent);
    image->SetTransparencyColor(container->GetTransparencyColor());
    container->BindOwned(this, item);
    return 1;
  }
  item = doc->FindImageResource(*name, TRUE);
  if (option) {
    if (item && item->GetImageResource()) {
      // The container is emptied first, so the item is set anew even if it was already the one
      // held. In this mode BindOwned is not called.
      container->SetResourceItem(nullptr, FALSE);
      container->SetResourceItem(item, FALSE);
    }
    return 1;
  }
  // The panel's built-in images are the last resort, tried only when the project's folders gave no
  // item.
  if (!item && pnlGetImageID(*name, targetType) != 0) {
    const CString builtIn = qv::model::host::BuiltInImagePath(doc, *name, targetType);
    if (!builtIn.IsEmpty()) item = doc->LoadImageFileResource(builtIn);
    doc->SetBuiltInImageMode(FALSE);
  }
  // An item that holds no image is not bound, and the container then keeps what it had.
  if (item && item->GetImageResource()) container->BindOwned(this, item);
  return 1;
}

CObjectResource* CDrawRect::LoadImageResource(CObjectProject* document, const CString& name, BOOL keep) {
  // Answers a pointer to an item held elsewhere and binds nothing. keep matters only for the
  // application's image; one found through the document has to hold an image in either case.
  if (name.IsEmpty() || !document) return nullptr;
  if (CObjectResource* item = qv::model::host::ProjectImage(document, m_strProjectFilePath, name)) {
    // Without the keep flag only an item that holds an image is answered.
    if (!keep && !item->GetImageResource()) return nullptr;
    return item;
  }
  CObjectResource* item = document->FindImageResource(name, TRUE);
  return item && item->GetImageResource() ? item : nullptr;
}

// ---- Keeping the states bound to the project's resources ------------------------------------

void CDrawRect::RefreshStateImages(CObjectResource* item, int imageIndex) {
  // Works in three steps: let go of the item wherever a state holds it, note those places with the
  // item, then load all images again by name. Places are noted before the load, while it is still
  // known which states were bound.
  if (!SupportsGraphics()) return;
  auto release = [&](CDrawObjPropStateList* list, int limit, bool select, std::vector<int>& positions) {
    int index = 0;
    for (CDrawObjPropState* state : StatesOf(list, limit)) {
      // Only the inactive lists are switched to imageIndex. The active lists are examined at
      // whichever image each state has selected.
      if (select) state->SelectImage(imageIndex);
      CResContainer* container = state->GetImageContainer();
      if (container && container->GetResourceItem() == item) {
        // Positions are noted, not keys. The index advances for unmatched states as well, so three
        // states with the first and third bound give {0, 2}.
        positions.push_back(index);
        container->SetResourceItem(nullptr, FALSE);
      }
      ++index;
    }
  };
  {
    std::vector<int> inactive, active;
    // The stored count limits the walk, so it should agree with the list; a negative count would
    // mean no limit.
    release(GetInactiveStateList(), m_nInactiveStateCount, true, inactive);
    if (HasActiveState()) release(GetActiveStateList(), m_nActiveStateCount, false, active);
    if (item) item->AddObjectUser(this, inactive, active, imageIndex, FALSE);
  }
  if (GetHighlightedInactiveStateList()) {
    std::vector<int> inactive, active;
    // The highlighted lists have the same limits as the plain ones, taken from the same two
    // counts.
    release(GetHighlightedInactiveStateList(), m_nInactiveStateCount, true, inactive);
    if (GetHighlightedActiveStateList() && HasActiveState())
      release(GetHighlightedActiveStateList(), m_nActiveStateCount, false, active);
    if (item) item->AddObjectUser(this, inactive, active, imageIndex, TRUE);
  }
  // The empty panel types keep this an ordinary reload: image names and dithering are not
  // converted.
  LoadStateImages(GetDocument(), 0, FALSE, imageIndex, CString(), CString());
  Invalidate();
}

void CDrawRect::ReplaceResourceRefs(CObjectResource* oldItem, CObjectResource* newItem) {
  // Moves each use of the old item to the new one, or just releases it when newItem is null.
  // Unlike RefreshStateImages it loads nothing and leaves the selected images alone.
  if (!oldItem || !SupportsGraphics()) return;
  // The places of one list bound to the old item, by their position.
  auto replace = [&](CDrawObjPropStateList* list, int limit, std::vector<int>& positions) {
    int index = 0;
    for (CDrawObjPropState* state : StatesOf(list, limit)) {
      CResContainer* container = state->GetImageContainer();
      if (container && container->GetResourceItem() == oldItem) {
        // The position is noted before the container changes, since afterwards nothing shows that
        // it held the old item.
        positions.push_back(index);
        if (newItem)
          container->BindOwned(this, newItem);
        else
          container->SetResourceItem(nullptr, FALSE);
      }
      ++index;
    }
  };
  bool changed = false;
  for (const bool highlighted : {false, true}) {
    CDrawObjPropStateList* inactiveList = highlighted ? GetHighlightedInactiveStateList() : GetInactiveStateList();
    CDrawObjPropStateList* activeList = highlighted ? GetHighlightedActiveStateList() : GetActiveStateList();
    if (!inactiveList) continue;
    std::vector<int> inactive, active;
    replace(inactiveList, m_nInactiveStateCount, inactive);
    if (activeList && HasActiveState()) replace(activeList, m_nActiveStateCount, active);
    // A pair of lists without a match adds no user entry and causes no redraw.
    if (inactive.empty() && active.empty()) continue;
    changed = true;
    // The old item keeps the places it lost, for the undo that brings it
    // back.
    if (!newItem) oldItem->AddObjectUser(this, inactive, active, 0, highlighted ? TRUE : FALSE);
  }
  if (changed) Invalidate();
}

void CDrawRect::RefreshStateImagesAndNotify(CObjectResource* item, CObjectResourceManager* manager, int imageIndex) {
  // This object's states are brought up to date first, then the manager refreshes the item's
  // users.
  RefreshStateImages(item, imageIndex);
  if (manager) manager->RefreshResourceUsers(item);
}

BOOL CDrawRect::CanDelete(int key, int flags) {
  // More than a question: when the base class agrees, the containers of all inactive and active
  // states give up their item references before TRUE is answered. Call it only when the deletion
  // is to follow.
  if (!CDrawObj::CanDelete(key, flags)) return FALSE;
  if (SupportsGraphics()) {
    std::vector<CDrawObjPropState*> states = StatesOf(GetInactiveStateList());
    if (HasActiveState())
      for (CDrawObjPropState* state : StatesOf(GetActiveStateList())) states.push_back(state);
    for (CDrawObjPropState* state : states)
      if (CResContainer* container = state->GetImageContainer()) container->ReleaseItemRefs();
  }
  return TRUE;
}

int CDrawRect::SetCurrentTransparentColor(COLORREF color) {
  // Key -1 picks the selected state of the look being shown. The views are updated even when there
  // is no such state.
  CDrawObjPropState* state = GetShowsActive() ? GetActivePropState(-1) : GetInactivePropState(-1);
  if (state) {
    state->SelectImage(0);
    state->SetTransparent(TRUE);
    state->SetTransparentColor(color);
  }
  if (CObjectPage* page = GetPageItem()) page->UpdateObjectViews(ViewUpdate::kObject, this);
  return 1;
}

int CDrawRect::SetImageCompression(CObjectResource* item, BOOL flag) {
  return CDrawObj::SetImageCompression(item, flag);
}

int CDrawObj::SetImageCompression(CObjectResource* item, BOOL flag) {
  if (!SupportsGraphics()) return 0;
  for (CDrawObjPropState* state : StatesOf(GetInactiveStateList(), m_nInactiveStateCount)) {
    CResContainer* container = state->GetImageContainer();
    // A state that already has the flag is skipped, so setting the same value again does not mark
    // the project as modified.
    if (!container || container->GetResourceItem() != item || state->IsCompressed() == flag) continue;
    state->SetCompressed(flag);
    if (CObjectProject* document = GetDocument()) document->MarkProjectModified();
  }
  if (!HasActiveState()) return 0;
  for (CDrawObjPropState* state : StatesOf(GetActiveStateList(), m_nActiveStateCount)) {
    CResContainer* container = state->GetImageContainer();
    if (container && container->GetResourceItem() == item) state->SetCompressed(flag);
  }
  // The answer is the stored number of active states, not the number changed. An object without
  // graphics or without an active look answers 0.
  return m_nActiveStateCount;
}

void CDrawObj::RefreshStateImages(CObjectResource*, int) {}

// Releases the item from both image slots of each state in the plain and highlighted lists, and
// answers how many containers held it. The places are handed to the item in the form
// RestoreResourceUses takes back.
int CDrawObj::ReleaseStateImages(CObjectResource* item) {
  if (!item) return 0;
  int released = 0;
  for (BOOL highlighted : {FALSE, TRUE}) {
    CDrawObjPropStateList* inactiveList = highlighted ? GetHighlightedInactiveStateList() : GetInactiveStateList();
    CDrawObjPropStateList* activeList = highlighted ? GetHighlightedActiveStateList() : GetActiveStateList();
    if (highlighted && !HasHighlightedLists()) continue;
    for (int image = 0; image < 2; ++image) {
      // Entry 0 collects inactive positions and entry 1 active ones, anew for each image slot,
      // because AddObjectUser takes one image index per call.
      std::vector<int> places[2];
      CDrawObjPropStateList* lists[2] = {inactiveList, activeList};
      for (int kind = 0; kind < 2; ++kind) {
        int index = 0;
        for (CDrawObjPropState* state : StatesOf(lists[kind], 0x7FFFFFFF)) {
          // Looking at a container requires selecting its image, so the state's own choice is
          // saved here and put back after the test. Without that, a release would change which
          // image the state shows.
          const int selected = state->GetSelectedImage();
          state->SelectImage(image);
          CResContainer* container = state->GetImageContainer();
          if (container && container->GetResourceItem() == item) {
            container->SetResourceItem(nullptr, FALSE);
            // If the item sits in the first and third inactive states, this slot yields places {0,
            // 2}, whatever the modes of those states are.
            places[kind].push_back(index);
            ++released;
          }
          state->SelectImage(selected);
          ++index;
        }
      }
      item->AddObjectUser(this, places[0], places[1], image, highlighted);
    }
  }
  if (released) Invalidate();
  return released;
}

void CDrawObj::RestoreResourceUses(CObjectResource* item, const std::vector<int>& inactive,
                                   const std::vector<int>& active, int imageIndex, BOOL highlighted) {
  if (!item) return;
  // A highlighted use falls back to the plain lists when the object has no highlighted ones.
  const BOOL second = highlighted && HasHighlightedLists();
  auto bind = [&](CDrawObjPropStateList* list, const std::vector<int>& places) {
    for (int place : places) {
      // Places are positions in the list, so they fit only while the order of states is as it was
      // when they were noted. A place that gives no state is skipped.
      CDrawObjPropState* state = list ? list->GetStateAt(place) : nullptr;
      if (!state) continue;
      const int selected = state->GetSelectedImage();
      state->SelectImage(imageIndex);
      if (CResContainer* container = state->GetImageContainer()) {
        // A replacement in the resource's place brings its own file name.
        if (qv::FileNameOf(container->GetResourceName()).CompareNoCase(item->GetFileName()) != 0)
          container->SetResourceName(item->GetFileName());
        container->BindOwned(this, item);
      }
      // The image the state had selected is put back, as in ReleaseStateImages, so binding a
      // second image does not switch the state to it.
      state->SelectImage(selected);
    }
  };
  bind(second ? GetHighlightedInactiveStateList() : GetInactiveStateList(), inactive);
  bind(second ? GetHighlightedActiveStateList() : GetActiveStateList(), active);
  Invalidate();
}
void CDrawObj::RefreshStateImagesAndNotify(CObjectResource*, CObjectResourceManager*, int) {}

void CDrawObj::BindStateImages(CObjectResource* resource, const int* inactiveKeys, int inactiveCount,
                               const int* activeKeys, int activeCount, int imageIndex, BOOL flag) {
  const int image = imageIndex;
  // A null resource counts as an empty name, so a container that had a name gets it cleared.
  const CString name = resource ? resource->GetFileName() : CString();
  auto bind = [&](CDrawObjPropState* state, bool select) {
    if (!state) return;
    // Only inactive states are switched to the requested image, and they stay on it. Active states
    // are bound at the image they have selected.
    if (select) state->SelectImage(image);
    if (CResContainer* container = state->GetImageContainer()) {
      // The name is the state's image name: a path to the same file keeps
      // its folder part.
      if (qv::FileNameOf(container->GetResourceName()).CompareNoCase(name) != 0) container->SetResourceName(name);
      container->BindOwned(this, resource);
    }
  };
  const bool highlighted = flag && HasHighlightedLists();
  // A null key array ends the loop at once, whatever the count says. The arrays hold keys for
  // FindState, not list positions as in RestoreResourceUses, so key 0 reaches the head.
  for (int i = 0; inactiveKeys && i < inactiveCount; ++i)
    bind(highlighted ? GetHighlightedInactiveStateList()->FindState(inactiveKeys[i])
                     : (GetInactiveStateList() ? GetInactiveStateList()->FindState(inactiveKeys[i]) : nullptr),
         true);
  for (int i = 0; activeKeys && i < activeCount; ++i)
    bind(highlighted ? GetHighlightedActiveStateList()->FindState(activeKeys[i])
                     : (GetActiveStateList() ? GetActiveStateList()->FindState(activeKeys[i]) : nullptr),
         false);
}

BOOL CDrawRect::ConvertStateImageDepth(CDrawObjPropState* state, int oldBitsPerPixel, int newBitsPerPixel) {
  if (!state || oldBitsPerPixel == newBitsPerPixel) return FALSE;
  CResContainer* container = state->GetImageContainer();
  CObjectResource* item = container ? container->GetResourceItem() : nullptr;
  CImageResource* image = item ? item->GetImageResource() : nullptr;
  // Only a transparent state with a bound image has a colour to convert. TRUE is answered solely
  // when the colour changed.
  if (!image || !state->IsTransparent()) return FALSE;
  const COLORREF colour = CImageResource::ColorAtDepth(state->GetTransparentColor(), newBitsPerPixel);
  if (colour == state->GetTransparentColor()) return FALSE;
  // State and image must carry the same transparent colour, so both are set together.
  state->SetTransparentColor(colour);
  image->SetTransparencyColor(colour);
  return TRUE;
}

void CDrawRect::ConvertStateImageDepths(const CString& sourceType, const CString& targetType) {
  if (sourceType == targetType) return;
  const int oldBits = pnlGetBitsPerPixelForPanel(sourceType);
  const int newBits = pnlGetBitsPerPixelForPanel(targetType);
  // Panel types that differ but share a colour depth need no conversion. Otherwise the plain lists
  // are walked, each state at its selected image.
  if (oldBits == newBits) return;
  for (CDrawObjPropStateList* list : {GetInactiveStateList(), GetActiveStateList()}) {
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
      CResContainer* container = state->GetImageContainer();
      if (container && container->GetResourceItem() && state->IsTransparent())
        ConvertStateImageDepth(state, oldBits, newBits);
    }
  }
}

int CDrawObj::RefreshTransparentColor(CDrawObjPropState* state, int, int) {
  CResContainer* container = state ? state->GetImageContainer() : nullptr;
  CObjectResource* item = container ? container->GetResourceItem() : nullptr;
  CImageResource* image = item ? item->GetImageResource() : nullptr;
  if (!image || !image->HasImage()) return 0;
  // The colour moves to the closest one the image has, since a colour that does not occur in it
  // would make no pixel transparent. The answer 1 says the image was there, not that the colour
  // changed.
  state->SetTransparentColor(image->GetClosestColor(state->GetTransparentColor()));
  return 1;
}

void CDrawObj::LoadImageResources(std::vector<std::unique_ptr<CImageResource>>& images, CThemeImageSource* theme) {
  if (!SupportsGraphics()) return;
  // An object without graphics returns before this and leaves the caller's vector as it was. Past
  // this point the vector ends up with one image or none, and the caller owns it.
  images.clear();
  CDrawObjPropState* state = nullptr;
  // The key 0 state of the shown look is used, not the selected one. The highlighted lists count
  // only if the object is highlighted and has them.
  if (IsHighlighted() && HasHighlightedLists())
    state = m_bShowsActive ? GetActiveThemePropState(0) : GetInactiveThemePropState(0);
  else
    state = m_bShowsActive ? GetActivePropState(0) : GetInactivePropState(0);
  if (!state || state->GetImageName().IsEmpty() || !theme) return;
  if (std::unique_ptr<CImageResource> image =
          theme->FindGraphicImage(state->GetImageName(), state->GetGraphicsMode(), state->GetDitherStyle(),
                                  state->GetForeColor(), state->GetBackColor()))
    images.push_back(std::move(image));
}

// ---- Layout inside the object ---------------------------------------------------------------

void CDrawRect::FitStateImage(CDrawObjPropState* state) {
  if (!state || state->GetImageName().IsEmpty()) return;
  // The frame takes room only from an image placed inside it. An object 100 wide with a thickness
  // of 4 leaves 100 - 8 = 92.
  const int frame = state->IsInsideFrame() ? state->GetFrameThickness() : 0;
  const int innerWidth = m_position.Width() - 2 * frame;
  const int innerHeight = m_position.Height() - 2 * frame;
  int width = 0, height = 0;
  switch (state->GetGraphicsMode()) {
    case 0: {
      const CSize natural = GetImageNaturalSize(state);
      width = natural.cx;
      height = natural.cy;
      CResContainer* container = state->GetImageContainer();
      // If no size is known, and the container has a name but no item, the size is taken from the
      // document's image of that file name. The item is only measured here, not bound.
      if ((width == 0 || height == 0) && container && !container->GetResourceName().IsEmpty() &&
          !container->GetResourceItem()) {
        CObjectProject* document = GetDocument();
        CObjectResource* item =
            document ? document->FindImageResource(qv::FileNameOf(container->GetResourceName()), FALSE) : nullptr;
        if (CImageResource* image = item ? item->GetImageResource() : nullptr) {
          width = image->GetWidth();
          height = image->GetHeight();
        }
      }
      // Leaves 8 on each side, the same 8 that ComputeImageRect uses as its offset in mode 0. An
      // inner width of 92 caps the image at 76. Size mode 1 keeps the natural size.
      if (state->GetImageSizeMode() != 1) {
        if (width > innerWidth - 16) width = innerWidth - 16;
        if (height > innerHeight - 16) height = innerHeight - 16;
      }
      break;
    }
    // Mode 1 takes the size already stored in the state, so fitting does not alter it.
    case 1:
      width = state->GetImageWidth();
      height = state->GetImageHeight();
      break;
    // These modes fill the inner area and ignore the image's proportions.
    case 2:
    case 3:
    case 4:
      width = innerWidth;
      height = innerHeight;
      break;
    default: break;
  }
  std::vector<CDrawObjPropState*> targets{state};
  // For the pair of panel code 1 both selected states get the size, so the two looks stay alike.
  // The entries may be null, hence the test in the loop.
  if (IsPanelCode1WithActive(*this)) targets = {GetInactivePropState(-1), GetActivePropState(-1)};
  for (CDrawObjPropState* target : targets) {
    if (!target) continue;
    target->SetImageWidth(width);
    target->SetImageHeight(height);
  }
  // Must come after the sizes are stored, because it reads width and height back from the state.
  ComputeImageRect(state);
}

CRect CDrawRect::ComputeImageRect(CDrawObjPropState* state) {
  // Places the image from the size, sector and mode stored in the state, writes the rectangle back
  // to the state and answers it. The size has to be set first, as FitStateImage does.
  if (!state) return CRect();
  CRect base = m_position;
  const int thickness = state->GetFrameThickness();
  if (state->IsInsideFrame() && thickness != 0) {
    const int style = state->GetFrameStyle();
    const bool pushButtonFace =
        GetClassID() == kPushButtonType && state->GetFaceColorFlag() == 2 && style >= 0 && style <= 2;
    // A push button with this face flag and one of these frame styles gives up one more unit on
    // each side: a thickness of 2 insets by 3.
    const int inset = pushButtonFace ? thickness + 1 : thickness;
    base.DeflateRect(inset, inset);
  }
  const int w = state->GetImageWidth();
  const int h = state->GetImageHeight();
  const int sector = state->GetGraphicSector();
  const int mode = state->GetGraphicsMode();
  CRect rect;
  if (mode != 2) {
    // Sectors 0 to 8 number a grid of three by three, row by row: the remainder is the column and
    // the quotient the row. Sector 5 gives column 2 and row 1, the middle of the right edge.
    const int hs = sector % 3;
    const int vs = sector / 3;
    int offsetX = 0, offsetY = 0;
    if (mode == 1) {
      offsetX = state->GetImageOffsetX();
      offsetY = state->GetImageOffsetY();
    } else if (mode == 0) {
      // The offset points inward from the edge the image is held by, so it is negative on the
      // right and 0 in the middle.
      offsetX = hs == 0 ? 8 : hs == 2 ? -8 : 0;
      offsetY = vs == 0 ? 8 : vs == 2 ? -8 : 0;
    }
    auto place = [](int start, int extent, int size, int part, int offset) {
      // With start 10, extent 100 and size 40, part 0 with offset 8 gives 18, part 1 with offset 0
      // gives 10 + 30 = 40, and part 2 with offset -8 gives 10 + 60 - 8 = 62.
      if (part == 0) return start + offset;
      if (part == 1) return start + ((extent - size) >> 1) + offset;
      return start + (extent - size) + offset;
    };
    const int x = place(base.left, base.Width(), w, hs, offsetX);
    const int y = place(base.top, base.Height(), h, vs, offsetY);
    rect.SetRect(x, y, x + w, y + h);
    // An image larger than the area or pushed over its edge is cut to the area. If nothing
    // overlaps, the result is an empty rectangle.
    CRect clipped;
    if (!clipped.IntersectRect(rect, base))
      rect.SetRectEmpty();
    else
      rect = clipped;
  } else {
    // Mode 2 starts at the top left corner of the area, ignoring the sector and without clipping.
    rect.SetRect(base.left, base.top, base.left + w, base.top + h);
  }
  // In mode 1 the offsets are input, used above to place the image. Storing them again would
  // replace them with values taken from the clipped rectangle.
  if (mode != 1) StoreImageOffsets(state, rect, sector);
  state->SetImagePosition(rect);
  return rect;
}

void CDrawRect::StoreImageOffsets(CDrawObjPropState* state, const CRect& imageRect, int sector) {
  if (!state) return;
  int offsetX = 0, offsetY = 0;
  // Mode 2 has no sector to measure from, so both offsets are stored as 0.
  if (state->GetGraphicsMode() != 2) {
    CRect base = m_position;
    if (state->IsInsideFrame()) base.DeflateRect(state->GetFrameThickness(), state->GetFrameThickness());
    const int hs = sector % 3;
    const int vs = sector / 3;
    // Each offset is measured from the edge the sector holds on to. An image ending at 92 in an
    // area ending at 100 gives -8 for the right column; the middle column gives 0.
    offsetX = hs == 0 ? imageRect.left - base.left : hs == 2 ? imageRect.right - base.right : 0;
    offsetY = vs == 0 ? imageRect.top - base.top : vs == 2 ? imageRect.bottom - base.bottom : 0;
  }
  std::vector<CDrawObjPropState*> targets{state};
  if (IsPanelCode1WithActive(*this)) targets = {GetInactivePropState(-1), GetActivePropState(-1)};
  for (CDrawObjPropState* target : targets) {
    if (!target) continue;
    target->SetImageOffsetX(offsetX);
    target->SetImageOffsetY(offsetY);
  }
}

CSize CDrawRect::GetImageNaturalSize(CDrawObjPropState* state) {
  CSize size;
  // An image of the object's own goes before the source size noted in the state. With neither, the
  // size stays as CSize() made it.
  if (CImageResource* own = GetOwnImage()) {
    size = CSize(own->GetWidth(), own->GetHeight());
  } else if (state) {
    size = CSize(state->GetSourceImageWidth(), state->GetSourceImageHeight());
  }
  if (state && IsPanelCode1WithActive(*this)) {
    // The state does not say which look it belongs to, so that is found by looking for it in the
    // active list.
    const bool activeState = GetActiveStateList() && GetActiveStateList()->Find(state) != nullptr;
    CDrawObjPropState* other = activeState ? GetInactivePropState(-1) : GetActivePropState(-1);
    // One look can lend its image to both. If UsesActiveStateImage is FALSE, as it is in this
    // class, the active state takes the inactive one's size; if it is TRUE, the inactive state
    // takes the active one's.
    const bool takeOther = activeState ? !UsesActiveStateImage() : UsesActiveStateImage() != FALSE;
    if (takeOther && other && !other->GetImageName().IsEmpty())
      size = CSize(other->GetSourceImageWidth(), other->GetSourceImageHeight());
  }
  return size;
}

CImageResource* CDrawRect::GetOwnImage() { return nullptr; }

void CDrawRect::AdjustImageOffsetForFrame(CDrawObjPropState* state, int& x, int& y) {
  // The stored offsets count from the inside of the frame; this turns them into offsets from the
  // object's edge. x and y are changed in place and left alone for an image that is not inside the
  // frame.
  if (!state || state->GetImageName().IsEmpty() || !state->IsInsideFrame()) return;
  const int t = state->GetFrameThickness();
  if (state->GetGraphicsMode() == 2) {
    // Mode 2 replaces the values instead of adding to them, since its image starts right behind
    // the frame.
    x = y = t;
    return;
  }
  const int sector = state->GetGraphicSector();
  const int hs = sector % 3;
  const int vs = sector / 3;
  // With a thickness of 3, an x of 8 in the left column becomes 11 and an x of -8 in the right
  // column becomes -11. The middle column needs no change.
  x += hs == 0 ? t : hs == 2 ? -t : 0;
  y += vs == 0 ? t : vs == 2 ? -t : 0;
}

// ---- Copying image settings -----------------------------------------------------------------

void CDrawRect::CopyImageLayout(CDrawObjPropState* target, CDrawObjPropState* source) {
  // Copies how an image is shown but not which one: the image name, size mode, inside-frame
  // setting and 16-bit setting of the target stay. CopyImageSettings copies those as well, so a
  // new image property has to be considered in both.
  if (!target || !source) return;
  target->SetGraphicSector(source->GetGraphicSector());
  target->SetImageOffsetX(source->GetImageOffsetX());
  target->SetImageOffsetY(source->GetImageOffsetY());
  target->SetGraphicsMode(source->GetGraphicsMode());
  target->SetImageWidth(source->GetImageWidth());
  target->SetImageHeight(source->GetImageHeight());
  target->SetTransparent(source->IsTransparent());
  target->SetTransparentColor(source->GetTransparentColor());
  target->SetDither(source->IsDither());
  target->SetDitherStyle(source->GetDitherStyle());
  target->SetCompressed(source->IsCompressed());
  target->SetBackColor(source->GetBackColor());
  target->SetForeColor(source->GetForeColor());
  target->SetBackColorFlag(source->GetBackColorFlag());
  target->SetForeColorFlag(source->GetForeColorFlag());
}

void CDrawRect::CopyImageSettings(CDrawObjPropState* target, CDrawObjPropState* source) {
  if (!target || !source) return;
  // This copies the name as a setting; finding and binding the resource for it is the work of
  // LoadStateImage.
  target->SetImageName(source->GetImageName());
  target->SetGraphicSector(source->GetGraphicSector());
  target->SetImageOffsetX(source->GetImageOffsetX());
  target->SetImageOffsetY(source->GetImageOffsetY());
  target->SetGraphicsMode(source->GetGraphicsMode());
  target->SetImageWidth(source->GetImageWidth());
  target->SetImageHeight(source->GetImageHeight());
  target->SetTransparentColor(source->GetTransparentColor());
  target->SetTransparent(source->IsTransparent());
  target->SetBackColor(source->GetBackColor());
  target->SetForeColor(source->GetForeColor());
  target->SetBackColorFlag(source->GetBackColorFlag());
  target->SetForeColorFlag(source->GetForeColorFlag());
  target->SetImageSizeMode(source->GetImageSizeMode());
  target->SetInsideFrame(source->IsInsideFrame());
  target->SetDither(source->IsDither());
  target->SetDitherStyle(source->GetDitherStyle());
  target->Set16BitsGraphic(source->Is16BitsGraphic());
  target->SetCompressed(source->IsCompressed());
}

void CDrawRect::GetClosestImageColor(CDrawObjPropState* state, COLORREF& color) {
  // The colour is left as the caller gave it unless the panel code is 3 and a transparent state
  // has a loaded image.
  if (!state || GetPanel().GetPanelCode() != 3 || !state->IsTransparent() || state->GetImageName().IsEmpty()) return;
  CObjectResource* item = state->GetResourceItem();
  CImageResource* image = item ? item->GetImageResource() : nullptr;
  if (image && image->HasImage()) color = image->GetClosestColor(color);
}

CImageResource* CDrawRect::GetStateImageResourceName(CDrawObjPropState* state, CString& name, int& a, int& b) {
  CImageResource* image = GetStateImageForCompile(state, name, a, b);
  if (!image) return nullptr;
  state->SelectImage(0);
  // The size and rectangle are worked out again before the caller reads them from the state. A
  // null state cannot get here, as it gives no image above.
  FitStateImage(state);
  return image;
}

CImageResource* CDrawRect::GetStateImageForCompile(CDrawObjPropState* state, CString& name, int& a, int& b) {
  // The outputs are cleared first, so a failed call leaves no old values behind. The name can be
  // filled while the answer is null, when the item exists but holds no image.
  name.Empty();
  a = b = 0;
  CResContainer* container = state ? state->GetImageContainer() : nullptr;
  CObjectResource* item = container ? container->GetResourceItem() : nullptr;
  if (!item) return nullptr;
  name = item->GetFileName();
  return item->GetImageResource();
}

// ---- Animation lists ------------------------------------------------------------------------

std::unique_ptr<CAnimationItemList> CDrawRect::GetStateAnimationList(CDrawObjPropState* state) {
  CResContainer* container = state ? state->GetImageContainer() : nullptr;
  // Null means that the state's image is not an animation list; the caller owns the list
  // otherwise.
  if (!container || !EndsWithNoCase(container->GetResourceName(), ".ao")) return nullptr;
  return BuildAnimationList(container->GetResourceName(), 0);
}

std::unique_ptr<CAnimationItemList> CDrawRect::BuildAnimationList(const CString& name, int join) {
  if (!EndsWithNoCase(name, ".ao")) return nullptr;
  CObjectProject* document = GetDocument();
  if (!document || !document->HasAnimationLists()) return nullptr;
  const CString title = CPathName(name).GetFileTitle();
  CStringArray entries;
  if (!document->GetAnimationListImages(title, entries)) return nullptr;
  // The list is made for the full number of entries, including those skipped below.
  auto list = std::make_unique<CAnimationItemList>(static_cast<int>(entries.GetSize()), join);
  int highest = 0;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    if (entries[i].IsEmpty()) continue;
    CObjectResource* item = document->FindImageResource(entries[i], TRUE);
    CImageResource* image = item ? item->GetImageResource() : nullptr;
    if (!image || !image->HasImage()) continue;
    // Skipped entries do not shift the later ones: with entries "a", "" and "c", all others
    // loaded, the items carry 0 and 2.
    list->m_items.push_back({static_cast<int>(i), static_cast<int>(i), entries[i], image});
    highest = static_cast<int>(i);
  }
  list->m_strName = title;
  // The index only grows, so the last item kept has the highest one. It is 0 both for a single
  // item at 0 and for no items, and an empty list is still answered, not null.
  list->m_nHighest = highest;
  return list;
}

BOOL CDrawRect::ExportAnimationList(CDrawObjPropState* state, CPanelPageConversion* page, const CRect& rect) {
  const std::unique_ptr<CAnimationItemList> list = GetStateAnimationList(state);
  if (!list) return FALSE;
  CObjectProject* project = GetDocument();
  CAnimationListExporter* exporter = project ? project->GetAnimationListExporter() : nullptr;
  const std::unique_ptr<CAnimationListConversion> conversion =
      exporter ? exporter->MakeAnimationListConversion(page, GetPanel()) : nullptr;
  // The list, the exporter and the conversion must all exist before anything is filled in, so
  // FALSE means that nothing was exported.
  if (!conversion) return FALSE;
  FillControlConversion(*conversion);
  conversion->SetStateSettings(0, 0, 0, 2, 0);
  conversion->SetAnimationList(*list, state->GetImageExtra());
  conversion->SetImageLayout(state->GetGraphicSector(), state->IsCompressed(), state->GetImageWidth(),
                             state->GetImageHeight(), state->GetGraphicsMode());
  // Called for what it stores, not for its answer: outside mode 1 it renews the offsets read just
  // below. The position handed to the conversion is the caller's rectangle.
  ComputeImageRect(state);
  conversion->SetImagePosition(rect);
  int x = state->GetImageOffsetX();
  int y = state->GetImageOffsetY();
  // x and y are copies, so the frame is added for the conversion while the state keeps its offsets
  // from inside the frame.
  AdjustImageOffsetForFrame(state, x, y);
  conversion->SetImageOffsets(x, y);
  conversion->SetStateColors(state->GetBackColor(), state->GetForeColor(), 0);
  conversion->SetStateSettings(1, 0, 0, 2, 0);
  // Runs last, after all layout, colours and settings have been handed over.
  conversion->Convert();
  return TRUE;
}

// ---- A look drawn into pixels ------------------------------------------------------------------

namespace {

// A 24-bit bottom-up memory surface, white, that objects draw into with
// the page's origin moved to `origin`.
class RenderSurface {
 public:
  RenderSurface(int width, int height, const CPoint& origin) : m_surface(width, height) {
    // The fill comes before the origin moves; afterwards the coordinates 0, 0 would no longer mean
    // the surface's corner and part of it could stay unpainted.
    PatBlt(m_surface.dc(), 0, 0, width, height, WHITENESS);
    // Page coordinates are kept for drawing. With origin (120, 40) the page point (125, 42) lands
    // on pixel (5, 2).
    SetViewportOrgEx(m_surface.dc(), -origin.x, -origin.y, nullptr);
  }

  bool IsValid() const { return m_surface.ok(); }
  HDC dc() const { return m_surface.dc(); }
  // The pixel at (x, y) counted from the top, as blue, green, red.
  const BYTE* At(int x, int y) const { return m_surface.Row(y) + x * 3; }

 private:
  qv::gdi::DibSurface m_surface;
};

// The object's rectangle with the room of a raised or sunken style.
CRect RenderRect(const CRect& position, int style) {
  CRect rect = position;
  rect.NormalizeRect();
  // The extra 8 goes to the right and bottom only, so the top left corner, which serves as the
  // drawing origin, does not move.
  if (style == 1 || style == 2) {
    rect.right += 8;
    rect.bottom += 8;
  }
  return rect;
}

// The object's shows-active flag set for the life of the scope.
class ShownLook {
 public:
  // The old value is saved in the initializer list, before the body overwrites the flag.
  ShownLook(int& flag, BOOL active) : m_flag(flag), m_saved(flag) { m_flag = active ? 1 : 0; }
  // Being a destructor, this also puts the flag back when drawing throws.
  ~ShownLook() { m_flag = m_saved; }
  ShownLook(const ShownLook&) = delete;
  ShownLook& operator=(const ShownLook&) = delete;

 private:
  // A reference to the object's own flag, so the object has to outlive the scope.
  int& m_flag;
  int m_saved;
};

}  // namespace

CImageResource* CDrawRect::RenderStateToImage(BOOL active, CImageResource* resource) {
  CObjectPage* page = GetPageItem();
  if (!page || !page->GetView() || !resource) return nullptr;
  const CRect rect = RenderRect(m_position, m_nStyle);
  if (rect.Width() <= 0 || rect.Height() <= 0) return nullptr;
  RenderSurface surface(rect.Width(), rect.Height(), rect.TopLeft());
  if (!surface.IsValid()) return nullptr;
  {
    // The inner scope ends before the pixels are read, so the object's flag is changed only while
    // it draws.
    ShownLook look(m_bShowsActive, active);
    CDC dc(surface.dc());
    // Four zeros make an empty clip, which Draw takes as no clipping.
    Draw(&dc, 0, 0, 0, 0);
  }
  qv::image::Image image(rect.Width(), rect.Height());
  for (int y = 0; y < rect.Height(); ++y)
    for (int x = 0; x < rect.Width(); ++x) {
      const BYTE* p = surface.At(x, y);
      // The surface stores blue, green, red, so the bytes are taken in reverse order; 255 makes
      // each pixel opaque.
      image.SetPixel(x, y, qv::image::Rgba{p[2], p[1], p[0], 255});
    }
  // The caller's resource gets the pixels and is answered again as the sign of success. On the
  // null returns above it is left unchanged.
  resource->SetImage(std::move(image));
  return resource;
}

std::vector<BYTE> CDrawRect::RenderStateToBuffer(BOOL active, int* size) {
  // Set to 0 at the start, so each early return reports an empty buffer.
  if (size) *size = 0;
  CObjectPage* page = GetPageItem();
  CObList* objects = page ? page->GetDrawObjList() : nullptr;
  if (!page || !page->GetView() || !objects) return {};
  const CSize pageSize = page->GetPageSize();
  // Cut to the page, because the surface below covers just the page and reading outside it would
  // leave its memory.
  const CRect rect = RenderRect(m_position, m_nStyle) & CRect(0, 0, pageSize.cx, pageSize.cy);
  if (rect.IsRectEmpty()) return {};
  RenderSurface surface(pageSize.cx, pageSize.cy, CPoint(0, 0));
  if (!surface.IsValid()) return {};
  {
    ShownLook look(m_bShowsActive, active);
    CDC dc(surface.dc());
    // All objects of the page are drawn in list order, so neighbours and overlaps show in the
    // result, unlike in RenderStateToImage. Only this object's look is switched; the others draw
    // the look they have.
    for (POSITION pos = objects->GetHeadPosition(); pos;)
      if (auto* object = dynamic_cast<CDrawObj*>(objects->GetNext(pos))) object->Draw(&dc, 0, 0, 0, 0);
  }
  // Rows are rounded up to a multiple of 4 bytes: a width of 5 needs 15, and (15 + 3) & ~3 gives
  // 16. The padding stays 0 from the vector's construction.
  const int stride = (rect.Width() * 3 + 3) & ~3;
  std::vector<BYTE> buffer(static_cast<std::size_t>(stride) * rect.Height(), 0);
  for (int row = 0; row < rect.Height(); ++row) {
    // Bottom-up: the buffer's first row is the rectangle's last.
    const int y = rect.bottom - 1 - row;
    BYTE* out = buffer.data() + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < rect.Width(); ++x) {
      const BYTE* p = surface.At(rect.left + x, y);
      // The bytes keep the surface's order of blue, green, red.
      out[x * 3] = p[0];
      out[x * 3 + 1] = p[1];
      out[x * 3 + 2] = p[2];
    }
  }
  if (size) *size = static_cast<int>(buffer.size());
  return buffer;
}
