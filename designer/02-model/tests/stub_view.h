// A design view that shows nothing: page and window coordinates are the
// same, nothing snaps, repaints and updates go nowhere. Tests derive from it
// for views that only need to exist (a page's view of another kind, say) or
// that record what reaches them.
#pragma once

#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"

class CStubView : public CDrawView {
 public:
  void DocToClient(CPoint&) override {}
  void DocToClient(CRect&) override {}
  void ClientToDoc(CPoint&) override {}
  void ClientToDoc(CRect&) override {}
  CPoint SnapToGrid(CPoint p) override { return p; }
  void InvalidatePageRect(const CRect&) override {}
  void InvalidateObject(CDrawObj*) override {}
  void OnUpdate(ViewUpdate, CObject*) override {}
  CObjectSelection& GetSelection() override { return selection; }

  CObjectSelection selection;
};
