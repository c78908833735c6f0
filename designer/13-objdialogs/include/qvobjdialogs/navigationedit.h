// The "Navigation" category of the property dialogs of push buttons,
// navigation sliders and subpage references (template 768): one button,
// "Edit Properties...", that opens the object's navigation dialog over the
// navigation record this sub-dialog holds: whether the object takes part
// in pad navigation and its navigation name; for a button or slider the
// four directions' targets, target kinds, joins and join kinds, the
// select key's join, join kind and page, and the forward lists; for a
// subpage reference its list of exits. The frame loads the record from
// the object and stores it back.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/navforward.h"
#include "qvobjdialogs/subdialog.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;

namespace qv::objdialogs {

class CDlgNavigationEdit : public CSubDialog {
 public:
  static constexpr int kTemplate = 768;
  static constexpr const char* kEditName = "m_editProperties";
  static constexpr const char* kNameUsedText = "This name already exist in this page.";
  static constexpr const char* kColonText = "A Navigation name cannot contain ':' characters";

  CDlgNavigationEdit() : CSubDialog(kTemplate) {}

  void SetDocument(CPrjDoc* document) { m_document = document; }
  void SetPage(CPrjItem* page) { m_page = page; }
  void SetNavigationName(const CString& name) { m_name = name; }
  const CString& GetNavigationName() const { return m_name; }
  void SetSupportsNavigation(int on) { m_supports = on; }
  int IsSupportsNavigation() const { return m_supports; }
  void SetExitList(const std::vector<CString>& exits) { m_exits = exits; }
  const std::vector<CString>& GetExitList() const { return m_exits; }

  // A button's or slider's keys: 0 up, 1 right, 2 down, 3 left, 4 select
  // (the select key has a join, a join kind and a page only).
  void SetJoin(int key, int join) { m_joins[Key(key)] = join; }
  int GetJoin(int key) const { return m_joins[Key(key)]; }
  void SetJoinKind(int key, int kind) { m_joinKinds[Key(key)] = kind; }
  int GetJoinKind(int key) const { return m_joinKinds[Key(key)]; }
  void SetTarget(int direction, const CString& target) { m_targets[Direction(direction)] = target; }
  const CString& GetTarget(int direction) const { return m_targets[Direction(direction)]; }
  void SetTargetKind(int direction, int kind) { m_targetKinds[Direction(direction)] = kind; }
  int GetTargetKind(int direction) const { return m_targetKinds[Direction(direction)]; }
  void SetSelectPage(const CString& page) { m_selectPage = page; }
  const CString& GetSelectPage() const { return m_selectPage; }
  void SetForwardList(int direction, const std::vector<CString>& list) { m_forward[Direction(direction)] = list; }
  const std::vector<CString>& GetForwardList(int direction) const { return m_forward[Direction(direction)]; }

  // The navigation dialog's join changes while it is open: the five joins
  // (up, right, down, left, select) become the record's and the frame
  // applies them.
  void SetDirectionJoins(int up, int right, int down, int left, int select);

  // "Edit Properties...": the navigation dialog over the held values (for
  // a button or slider the "Navigation" dialog, for a subpage reference
  // the reference's navigation dialog); on
  // OK a name another object of the page has (letter case aside) is
  // refused with "This name already exist in this page." (a name with a
  // colon with "A Navigation name cannot contain ':' characters") and the
  // dialog opens again, as it does when the designer keeps a name other objects
  // navigate to from being emptied; otherwise the held values become the
  // dialog's and the frame applies them.
  void OnEditProperties();
  // The windows of the "Navigation" dialog and its forward lists, handed
  // by the property dialog's window (without them "Edit Properties..."
  // tells the designer there is no window).
  void SetNavigationWindows(NavigationDialogWindows windows) { m_navigationWindows = std::move(windows); }

  std::vector<const char*> GetControlNames() const override { return {kEditName}; }

 private:
  CPrjDoc* m_document = nullptr;
  CPrjItem* m_page = nullptr;
  NavigationDialogWindows m_navigationWindows;
  CString m_name;
  int m_supports = 1;
  std::vector<CString> m_exits;
  std::array<int, 5> m_joins{};
  std::array<int, 5> m_joinKinds{};
  std::array<CString, 4> m_targets;
  std::array<int, 4> m_targetKinds{};
  CString m_selectPage;
  std::array<std::vector<CString>, 4> m_forward;  // up, right, down, left

  static size_t Key(int key) { return static_cast<size_t>(key < 0 || key > 4 ? 0 : key); }
  static size_t Direction(int direction) { return static_cast<size_t>(direction < 0 || direction > 3 ? 0 : direction); }
  // The subpage reference's edit and the button's or slider's.
  void EditReference();
  void EditKeys();
  void TakeFromFrame();
  void ShareWithFrame();
  // The dialog's new name checked on the page; FALSE: the dialog opens
  // again.
  BOOL AcceptName(const CString& name, CDrawObj& object);
};

// A push button's or navigation slider's navigation record from the
// object and back: the select key sends the object's own join (its
// reserved flag the join kind); a button's select page is its page flip
// (`selectPage` null for a slider).
void LoadKeyNavigation(CDlgNavigationEdit& record, CDrawObj& object, const CString* selectPage);
void StoreKeyNavigation(const CDlgNavigationEdit& record, CDrawObj& object, CString* selectPage);

// The frames' navigation sub-dialog: made when the panel has pad
// navigation (mode 1 or 2) and the object is on a page of a document,
// else null.
std::unique_ptr<CDlgNavigationEdit> MakeNavigationEdit(CDrawObj& object);

}  // namespace qv::objdialogs
