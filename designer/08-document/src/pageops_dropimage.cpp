// An image dragged from the resource tree onto a page.
#include <memory>

#include "qvapp/app.h"
#include "qvdocument/actions.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"

// Returns 1 when the image was placed on an object or on the page background, and 0 when the drop
// was refused.
int CPrjItem::DropImage(const CString& name, int x, int y) {
  CPrjDoc* document = GetDocument();
  if (name.IsEmpty() || !document) return 0;
  const CPoint point(x, y);
  // The topmost object at the point; subpage references take no drops.
  CDrawObj* hit = nullptr;
  // Later objects in the list are drawn over earlier ones, so the search runs from the tail and
  // stops at the first hit. PtInRect excludes the right and bottom edges: a rectangle from 10 to
  // 50 contains x = 49 but not x = 50.
  if (CObList* list = GetDrawObjList())
    for (POSITION pos = list->GetTailPosition(); pos && !hit;) {
      auto* object = dynamic_cast<CDrawObj*>(list->GetPrev(pos));
      if (object && object->GetClassID() != 10 && CRect(object->GetPosition()).PtInRect(point)) hit = object;
    }
  if (hit) {
    // An object that takes no graphics refuses the drop; the image does not fall through to the
    // page behind it.
    if (!hit->SupportsGraphics()) return 0;
    CDrawObjPropState* state = hit->GetInactivePropState(-1);
    CResContainer* container = state ? state->GetImageContainer() : nullptr;
    CObjectResource* resource = document->FindImageResource(name, TRUE);
    // Everything that can fail is tested before the undo step is built and the state is touched.
    if (!container || !resource) return 0;
    auto step = std::make_unique<CActionStep>();
    // The action is created before the state changes, so that it is made from the object as it was
    // before the drop.
    step->AddAction(std::make_unique<CActionObj>(hit, ACTION_EDIT_PROPERTIES));
    // As the property grid gives a state its picture.
    state->SelectImage(0);
    state->SetImageName(resource->GetFileName());
    container->BindOwned(hit, resource);
    container->SetResourceName(resource->GetFileName());
    hit->FitStateImage(state);
    hit->Invalidate();
    AddUndoAction(std::move(step));
    UpdateObjectViews(ViewUpdate::kObject, hit);
    document->SetProjectModified(TRUE, TRUE);
    return 1;
  }
  auto step = std::make_unique<CActionStep>();
  // The page's action is likewise made before the new name is set. The step is handed to the undo
  // list only after the conversion succeeds; on failure it is destroyed with this scope.
  step->AddAction(std::make_unique<CActionItem>(this, ACTION_PAGE_PROPERTIES));
  CResContainer& back = GetPageData()->GetResContainer();
  back.SetResourceName(document->GetProgram().ResolveBuiltInImageName(name, document->GetPanelType()));
  if (!ConvertBackgroundForPanel(document, CString(), CString())) {
    back.SetResourceName(CString());
    return 0;
  }
  AddUndoAction(std::move(step));
  UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  document->SetProjectModified(TRUE, TRUE);
  return 1;
}
