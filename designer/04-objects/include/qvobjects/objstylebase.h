// The control style page that the object dialogs' "Style and Shape", the
// theme dialogs' control style and the click-assign style dialogs share,
// without its window: aliased or anti-aliased, a control style ("2D",
// "3D", "Shadow", "Extruded", or the panel's own list) and a shape
// ("Rectangular", "Elliptical", "Obround", or "Radius" with a corner
// radius 0-5), offering only what the panel and the object allow and
// telling the derived page of every change (`OnStyleChanged`).
//
// The window shows the two lists and the radio buttons as the page holds
// them and hands each choice back; on rich panel families a press on the
// shape list opens the shape menu that `GetShapeMenu` describes.
#pragma once

#include <array>
#include <vector>

#include "qvpanelcaps/panelref.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvmodel/drawrect.h"

class CDrawObj;

namespace qv::objects {

// A drop-down list as a page fills it.
class CChoiceList : public CComboTarget {
 public:
  void AddEntry(const CString& text) override { m_entries.push_back(text); }
  void SelectEntry(int index) override { m_selection = index; }
  void EnableBox(BOOL enable) override { m_enabled = enable; }
  void ResetContent() {
    m_entries.clear();
    m_selection = -1;
  }
  const std::vector<CString>& GetEntries() const { return m_entries; }
  int GetSelection() const { return m_selection; }
  CString GetSelectedText() const {
    return m_selection >= 0 && m_selection < static_cast<int>(m_entries.size())
               ? m_entries[static_cast<size_t>(m_selection)]
               : CString();
  }
  BOOL IsEnabled() const { return m_enabled; }

 private:
  std::vector<CString> m_entries;
  int m_selection = -1;
  BOOL m_enabled = TRUE;
};

// The window of a style page.
class IStylePageView {
 public:
  virtual ~IStylePageView() = default;
  virtual void ShowStyleValues() = 0;
  virtual void FocusShapeList() {}
};

class CObjStyleBase {
 public:
  static constexpr UINT kAliasedId = 1120, kAntiAliasedId = 1121;
  static constexpr int kRectangular = 0, kElliptical = 1, kObround = 2, kRadius = 3;
  // Commands of the shape menu: 1-4 the shapes, 5-10 radius 0-5.
  static constexpr int kCmdRectangular = 1, kCmdElliptical = 2, kCmdObround = 3, kCmdRadius = 4, kCmdRadius0 = 5;

  CObjStyleBase() = default;
  CObjStyleBase(const CObjStyleBase&) = delete;
  CObjStyleBase& operator=(const CObjStyleBase&) = delete;
  virtual ~CObjStyleBase() = default;

  void SetStyleView(IStylePageView* view) { m_styleView = view; }

  // The page opens: the aliasing radios as the panel allows, the style
  // list from the panel's list for the object or the fixed names.
  virtual void OnInitStylePage();
  // Shows style and shape and enables the style list.
  virtual void UpdateControls();
  // Selects the shape's name ("Radius - 2" where the object has radius
  // values) in the shape list; a name the list lacks falls back to its
  // first entry and is reported as a change (an empty list changes
  // nothing).
  virtual void UpdateShape();
  virtual CDrawObj* GetDrawObj() const { return nullptr; }
  // The panel the page asks about: the object's (none without one; a page
  // of no object names its own).
  virtual const qvpanelcaps::PanelRef& GetPanel() const;
  virtual void OnStyleChanged() {}
  // 1120 aliased, 1121 anti-aliased (the one already chosen changes
  // nothing).
  virtual void SelectAliasing(UINT radioId);
  // Another entry of the style list chosen.
  virtual void OnStyleSelected(int index);

  // The shape menu a press on the shape list opens: shown only on rich
  // panel families (elsewhere the list's own choice is taken, see
  // OnShapeListChosen).
  struct ShapeMenu {
    BOOL shown = FALSE;
    BOOL rectangular = FALSE, elliptical = FALSE, obround = FALSE, radius = FALSE;
    int checkedRadius = -1;
    std::array<BOOL, 6> radiusEnabled{};
  };
  virtual ShapeMenu GetShapeMenu();
  // A command of the shape menu.
  void OnShapeCommand(int command);
  // Without a menu: the shape chosen in the list by its text.
  void OnShapeListChosen(const CString& text);
  // Without a rich panel family aliased is forced; anti-aliased resets the
  // style to the first entry and locks the list.
  void EnableStyleList();

  int GetStyle() const { return m_style; }
  void SetStyle(int style) { m_style = style; }
  int GetShape() const { return m_shape; }
  void SetShape(int shape) { m_shape = shape; }
  int GetAliased() const { return m_aliased; }
  void SetAliased(int aliased) { m_aliased = aliased; }
  int GetRadius() const { return m_radius; }
  void SetRadius(int radius) { m_radius = radius; }
  // Greys every radius of the menu but 2.
  void SetRadiusGreyed(BOOL greyed) { m_radiusGreyed = greyed; }
  BOOL AreAliasRadiosEnabled() const { return m_aliasRadiosEnabled; }

  CChoiceList& StyleList() { return m_styleList; }
  CChoiceList& ShapeList() { return m_shapeList; }
  const CChoiceList& StyleList() const { return m_styleList; }
  const CChoiceList& ShapeList() const { return m_shapeList; }

  // The shape's name: "Rectangular", "Elliptical", "Obround", "Radius", or
  // "Radius - 0" ... "Radius - 5" where the object has radius values.
  CString ShapeName() const;

 protected:
  void ShowStyleValues() {
    if (m_styleView) m_styleView->ShowStyleValues();
  }
  // A page that fills the style list with names of its own after the
  // page opened: the list is usable whatever the panel's list held.
  void SetStyleListUsable(int usable) { m_styleListUsable = usable; }

 private:
  BOOL IsAliasingSupported() const;
  BOOL IsShapeOffered(const char* name) const;

  IStylePageView* m_styleView = nullptr;
  int m_style = -1;
  int m_shape = -1;
  int m_aliased = 1;
  int m_radius = 0;
  BOOL m_radiusGreyed = FALSE;
  int m_styleListUsable = 1;
  BOOL m_aliasRadiosEnabled = TRUE;
  CChoiceList m_styleList;
  CChoiceList m_shapeList;
};

}  // namespace qv::objects
