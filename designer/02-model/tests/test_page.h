// A page, a view and undo steps for the tests of the model's geometry and
// editing commands: they record what the model asks of them.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objecthost.h"
#include "qvui/msgbox.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/objectroles.h"

namespace modeltest {

// An object of any type id with the two state lists of the test objects.
class CTypedObject : public CDrawRect, public CLineObjectValues {
 public:
  // The states are made in the constructor body, when m_type and the default member values are
  // already set, so a class id asked for while they are built is the real one.
  CTypedObject(int type, const CRect& rect) : CDrawRect(rect), m_type(type) { MakeStates(); }
  int GetClassID() const override { return m_type; }
  int GetLineWidth() const override { return lineWidth; }
  BOOL IsProtected() const override { return isProtected; }
  int GetHandleCount() override { return handles; }
  BOOL ShowsSelectionOutline() const override { return outline; }
  CString GetNavigationName() const override { return navName; }
  // Counts the call and then lets the base class do the move, so a test can tell a move made
  // through this method from a rectangle set some other way.
  void MoveToRect(const CRect& rect) override {
    ++moveToRectCalls;
    CDrawRect::MoveToRect(rect);
  }

  int lineWidth = 3;
  BOOL isProtected = FALSE;
  int handles = 8;
  BOOL outline = TRUE;
  CString navName;
  int moveToRectCalls = 0;

 private:
  // Builds one inactive and one active state. Both lists are filled before they are handed over,
  // because std::move leaves the local pointers empty, and state 0 is selected last, when the
  // lists are in place.
  void MakeStates() {
    auto inactive = std::make_unique<CDrawObjPropStateList>(0);
    auto active = std::make_unique<CDrawObjPropStateList>(1);
    auto* a = new CDrawRectPropState(this, 0);
    a->SetMode(0);
    inactive->AddState(a);
    auto* b = new CDrawRectPropState(this, 1);
    b->SetMode(0);
    active->AddState(b);
    SetInactiveStateList(std::move(inactive));
    SetActiveStateList(std::move(active));
    SelectInactiveState(0);
    SelectActiveState(0);
  }
  int m_type;
};

class CTestEditStep : public CObjectEditStep {
 public:
  explicit CTestEditStep(int stepKind) : kind(stepKind) {}
  // The rectangle is copied at the moment of the call, so the action has to be added before the
  // object is changed. The same index in actions and positions belongs to the same call.
  void AddObjectAction(int type, CDrawObj* object) override {
    actions.emplace_back(type, object);
    positions.push_back(object->GetPosition());
  }
  // CTestPage::AddEditStep reads this count to decide whether the step is worth keeping.
  int GetActionCount() const override { return static_cast<int>(actions.size()); }
  void SetKind(int k) override { kind = k; }
  int kind;
  // The objects are only pointed to. They stay the property of their page, and the step neither
  // deletes them nor notices when they go.
  std::vector<std::pair<int, CDrawObj*>> actions;
  std::vector<CRect> positions;  // each object's rectangle before the change
};

class CTestView : public CDrawView {
 public:
  // Window coordinates are page coordinates shifted by the scroll offset.
  void DocToClient(CPoint& p) override { p.Offset(-scroll.x, -scroll.y); }
  void DocToClient(CRect& r) override { r.OffsetRect(-scroll.x, -scroll.y); }
  // The inverse of DocToClient: with scroll.x at 10, page x 50 becomes window x 40 and comes back
  // here as 50.
  void ClientToDoc(CPoint& p) override { p.Offset(scroll.x, scroll.y); }
  void ClientToDoc(CRect& r) override { r.OffsetRect(scroll.x, scroll.y); }
  // Rounds each axis to the nearest grid line, halves going up: with a grid of 10, 14 gives (14 +
  // 5) / 10 * 10 = 10 and 15 gives 20. A grid of 0 leaves that axis alone and also avoids a
  // division by zero.
  CPoint SnapToGrid(CPoint p) override {
    auto round = [](int v, int g) { return g > 0 ? (v + g / 2) / g * g : v; };
    return CPoint(round(p.x, gridX), round(p.y, gridY));
  }
  void InvalidatePageRect(const CRect& r) override { invalidated.push_back(r); }
  void InvalidateObject(CDrawObj* object) override { invalidatedObjects.push_back(object); }
  void OnUpdate(ViewUpdate update, CObject* object) override { updates.emplace_back(update, object); }
  CObjectSelection& GetSelection() override { return selection; }

  CPoint scroll;
  // Independent of the page's own gridX and gridY; a test that needs view and page to agree has to
  // set both.
  int gridX = 0;
  int gridY = 0;
  CObjectSelection selection;
  std::vector<CRect> invalidated;
  std::vector<CDrawObj*> invalidatedObjects;
  std::vector<std::pair<ViewUpdate, CObject*>> updates;
};

// A page that owns its objects (back to front).
class CTestPage : public CObjectPage {
 public:
  // Runs before the members are destroyed, so the list is still usable. Each object leaves the
  // list before it is deleted; one that a test deletes itself must be taken off the list first, or
  // it would be deleted twice.
  ~CTestPage() {
    while (!objects.IsEmpty()) delete objects.RemoveHead();
  }
  CObjectProject* GetProject() const override { return project; }
  CSize GetPageSize() const override { return size; }
  CString GetPageName() const override { return name; }
  CDrawView* GetView() const override { return view; }
  void GetGridSize(int& x, int& y) const override {
    x = gridX;
    y = gridY;
  }
  BOOL IsSnapToGrid() const override { return snap; }
  int GetZoomFactor() const override { return zoom; }
  void UpdateObjectViews(ViewUpdate update, CObject* object) override { updates.emplace_back(update, object); }
  void SetModified(BOOL m) override { modified = m; }
  int IsSubpage() const override { return subpage; }
  int IsPopupWindow() const override { return popup; }
  int IsWindowLayout() const override { return windowLayout; }
  // Hands out the page's own list and not a copy. Whatever is still in it at the end is deleted
  // with the page, however it was added.
  CObList* GetDrawObjList() override { return &objects; }
  // Group bounds are stored, as a page's groups keep theirs, until they
  // are recomputed.
  CRect GetGroupBounds(int groupId) const override;
  // Only forgets the stored rectangles; the next GetGroupBounds for a group does the computing.
  // Until this is called, moving a member does not change the bounds the page reports.
  void RecalcGroupBounds() override { storedBounds.clear(); }
  // Mutable because GetGroupBounds is const and still stores what it computes.
  mutable std::map<int, CRect> storedBounds;
  // Notes the request but leaves the object's group ids as they are, so GetGroupBounds goes on
  // counting it as a member.
  BOOL RemoveFromGroup(int groupId, CDrawObj* object, BOOL) override {
    removedFromGroups.emplace_back(groupId, object);
    return FALSE;
  }
  std::unique_ptr<CObjectEditStep> CreateEditStep(int kind) override { return std::make_unique<CTestEditStep>(kind); }
  void AddEditStep(std::unique_ptr<CObjectEditStep> step) override {
    // A null step or one without actions is dropped and freed on return. The downcast relies on
    // the step having come from CreateEditStep, which makes nothing but CTestEditStep; release()
    // then passes the ownership to the steps list.
    if (step && step->GetActionCount() > 0) steps.emplace_back(static_cast<CTestEditStep*>(step.release()));
  }

  // Puts the object on the page (the page owns it).
  template <class T>
  T* Add(T* object) {
    // The tail is the front of the drawing order, so each added object lies over those added
    // before it.
    objects.AddTail(object);
    object->SetPageItem(this);
    return object;
  }

  // Borrowed, like the view below: the page deletes neither, and both are null until a test sets
  // them.
  CObjectProject* project = nullptr;
  CSize size{320, 240};
  CString name = "Main";
  CDrawView* view = nullptr;
  int gridX = 0;
  int gridY = 0;
  BOOL snap = FALSE;
  int zoom = 1;
  int subpage = 0;
  int popup = 0;
  int windowLayout = 0;
  BOOL modified = FALSE;
  CObList objects;
  std::vector<std::pair<ViewUpdate, CObject*>> updates;
  std::vector<std::pair<int, CDrawObj*>> removedFromGroups;
  std::vector<std::unique_ptr<CTestEditStep>> steps;
};

// The bounds of a group: the union of its members' rectangles when last
// recomputed.
inline CRect CTestPage::GetGroupBounds(int groupId) const {
  // A stored rectangle wins even if members have moved, joined or left since it was computed.
  if (auto it = storedBounds.find(groupId); it != storedBounds.end()) return it->second;
  CRect bounds;
  bool any = false;
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* obj = static_cast<CDrawObj*>(objects.GetNext(pos));
    bool member = false;
    // An object can carry several group ids, so all are looked at and one match is enough.
    for (INT_PTR i = 0; i < obj->m_groupIds.GetSize(); ++i) member |= obj->m_groupIds.GetAt(i) == groupId;
    if (!member) continue;
    // The first member's rectangle is taken as it is, and later ones are united with it: (10, 10,
    // 20, 20) and (30, 5, 40, 15) give (10, 5, 40, 20). The flag marks the first member, since the
    // rectangle's own value could not tell it reliably.
    if (!any)
      bounds = obj->GetPosition();
    else
      bounds.UnionRect(&bounds, &obj->GetPosition());
    any = true;
  }
  // Stored for a group without members too, so an object that joins later shows up only after
  // RecalcGroupBounds.
  storedBounds[groupId] = bounds;
  return bounds;
}

}  // namespace modeltest

namespace modeltest {

// A project that records its compile output and report lists.
class CTestProject : public CObjectProject {
 public:
  int GetFileVersion() const override { return 6200; }
  CString GetPanelType() const override { return panelType; }
  const CString& GetProjectFilePath() const override { return path; }
  void UnregisterKelvoObjectId(int) override {}
  CString GetDocTypeName() const override { return docType; }
  // The program that owns the project (none unless the test hands one).
  CModelHost* GetModelHost() const override { return host; }
  CModelHost* host = nullptr;
  void ReportCompileWarning(const CString& text, int kind) override { warnings.emplace_back(text.GetString(), kind); }
  void ReportCompileError(const CString& text) override { errors.push_back(text.GetString()); }
  // Lists each text once, in the order of first report; a repeated one is ignored after an exact
  // comparison.
  void AddUnsupportedObject(const CString& text) override {
    for (INT_PTR i = 0; i < unsupportedObjects.GetSize(); ++i)
      if (unsupportedObjects.GetAt(i) == text) return;
    unsupportedObjects.Add(text);
  }
  void AddUnsupportedFeature(const CString& text) override {
    for (INT_PTR i = 0; i < unsupportedFeatures.GetSize(); ++i)
      if (unsupportedFeatures.GetAt(i) == text) return;
    unsupportedFeatures.Add(text);
  }
  void ClearUnsupportedLists() override {
    unsupportedObjects.RemoveAll();
    unsupportedFeatures.RemoveAll();
  }
  // Copy replaces what the caller's arrays held, so results of an earlier call do not pile up.
  void GetUnsupportedLists(CStringArray& objects, CStringArray& features) const override {
    objects.Copy(unsupportedObjects);
    features.Copy(unsupportedFeatures);
  }
  int GetCurrentGroup() const override { return currentGroup; }
  int GetPasteDigitalJoinOffset() const override { return pasteDigital; }
  int GetPasteAnalogJoinOffset() const override { return pasteAnalog; }
  int GetPasteSerialJoinOffset() const override { return pasteSerial; }
  // The first page with exactly this name wins, case included; null when there is none.
  CObjectPage* FindObjectPage(const CString& name) const override {
    for (CObjectPage* p : pages)
      if (p->GetPageName() == name) return p;
    return nullptr;
  }
  int GetObjectPageCount() const override { return static_cast<int>(pages.size()); }
  CObjectPage* GetObjectPageAt(int index) const override {
    // An index outside the list answers null. The sign is tested before the cast, which would turn
    // -1 into a huge index.
    return index >= 0 && index < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(index)] : nullptr;
  }
  // The tests' owner of the project asks and tells in the message box the
  // test collects.
  int AskDesigner(const CString& text, UINT style) override { return Box(text, style); }
  void TellDesigner(const CString& text, UINT style) override { Box(text, style); }
  // Both overrides above come through here; AskDesigner passes the box's answer on, while
  // TellDesigner drops it.
  static int Box(const CString& text, UINT style) {
    qv::ui::MessageBoxRequest request;
    request.text = text;
    request.style = style;
    return qv::ui::ShowMessageBox(request);
  }

  CString panelType = "TEST-RICH";
  CString path = "/tmp/project.qvp";
  CString docType = "Project";
  std::vector<std::pair<std::string, int>> warnings;
  std::vector<std::string> errors;
  CStringArray unsupportedObjects;
  CStringArray unsupportedFeatures;
  int currentGroup = 0;  // the group opened for editing
  int pasteDigital = 0;
  int pasteAnalog = 0;
  int pasteSerial = 0;
  // Borrowed pages: the test keeps them alive for as long as the project may look them up.
  std::vector<CObjectPage*> pages;
};

}  // namespace modeltest
