// CDrawView: what the drawing model asks of the page view that shows a
// page. The page views of the editor implement it; the model's geometry,
// selection marks and editing commands reach the view only through it.
#pragma once

#include "qvcore/geometry.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvmodel/viewupdate.h"

class CDrawObj;
class CObjectSelection;

class CDrawView {
 public:
  virtual ~CDrawView() = default;

  // Page coordinates to window coordinates and back.
  virtual void DocToClient(CPoint& point) = 0;
  virtual void DocToClient(CRect& rect) = 0;
  virtual void ClientToDoc(CPoint& point) = 0;
  virtual void ClientToDoc(CRect& rect) = 0;
  // The nearest point of the page grid (page coordinates).
  virtual CPoint SnapToGrid(CPoint point) = 0;
  // Has the window redraw a page rectangle.
  virtual void InvalidatePageRect(const CRect& rect) = 0;
  // Has the window redraw an object's area.
  virtual void InvalidateObject(CDrawObj* object) = 0;
  // Updates the view for a change of its page or of an object on it.
  virtual void OnUpdate(ViewUpdate update, CObject* object) = 0;

  // Creates the 32 by 32 animation of a join highlight at a window point,
  // playing the clip resource given; FALSE when it could not be made.
  virtual BOOL CreateJoinHighlight(CPoint /*windowPoint*/, int /*clipResource*/) { return FALSE; }

  // The theme style the insertion tool gives the next new object ("None"
  // when there is none); setting it to "None" uses it up.
  virtual CString GetThemeStyleName() const { return "None"; }
  virtual void SetThemeStyle(const CString& /*style*/) {}

  // The view's selection, first selected at the head.
  virtual CObjectSelection& GetSelection() = 0;
  virtual int GetSelectionCount();
  // Takes the object out of the selection.
  virtual void Deselect(CDrawObj* object);
  // Takes the object out of the selection and redraws it, telling those
  // who follow the view's selection (the property grid, the trees).
  virtual void DeselectDrawObj(CDrawObj* object) { Deselect(object); }
};
