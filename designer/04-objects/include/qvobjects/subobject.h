// CSubObject (type 10): the subpage reference. It shows and compiles
// another page of the project (a subpage or popup window) inside its page,
// adds three join offsets to the joins of the subpage's objects, and
// carries the subpage's show/hide/toggle logic, transitions and the
// navigation exits of panels with key navigation.
//
// The referenced page is not stored: the record keeps its name and path,
// by which the page binds the reference again after loading. A reference
// whose page no longer exists keeps no page: the compile reports it and
// it is drawn as a placeholder, never followed.
//
// Record (after the rectangle part): name, path, analog offset, digital
// offset, mode, visible; from 2400 serial offset, exit and entry speed;
// from 2502 entry and exit effect; from 2507 translucency; from 3301 ten
// logic values; from 3308 the logic-enabled flag; from 3814 the
// supports-navigation flag and the exit list.
#pragma once

#include "qvarchive/collections.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"

class CSubObject : public CDrawRect, public CSubpageReference, public CNavigationEntries {
  DECLARE_SERIAL(CSubObject)
 public:
  CSubObject();
  explicit CSubObject(int createStates);
  CSubObject(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CSubObject() override;

  int GetClassID() const override { return 10; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void CreateDefaultStates() override { CreateDefaultPropStates(); }
  int GetHandleCount() override { return 0; }
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  // The panel-type change: a new navigation panel gives the reference its
  // default navigation name; on a panel without subpage references a
  // placeholder takes its place (1: the caller owns the reference then).
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  // The reference's own join and its show, hide and toggle joins, against
  // the project's protected digital range.
  BOOL IsProtected() const override;
  // The subpage's objects at the reference's place with the reference's
  // offsets; the plain placeholder with the subpage's name when the
  // reference has no page.
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  CString ExportJoinList() override;
  int GetDigitalJoinOffset() const override { return m_nDigitalOffset; }
  int GetAnalogJoinOffset() const override { return m_nAnalogOffset; }
  int GetSerialJoinOffset() const override { return m_nSerialOffset; }
  void GetJoinOffsetText(CStringArray& lines) override;

  // Sets the referenced subpage and takes its name; null clears the page
  // only (the name stays, so that a later binding finds it again). A page
  // bound takes the reference's size to its own.
  void SetSubpage(CObjectPage* page) override;
  CObjectPage* GetSubpage() const override { return m_pSubpage; }
  const CString& GetSubpageName() const override { return m_strSubpageName; }
  void SetSubpageName(const CString& name) { m_strSubpageName = name; }
  const CString& GetSubpagePath() const { return m_strSubpagePath; }
  void SetSubpagePath(const CString& path) { m_strSubpagePath = path; }

  void CreateDefaultPropStates();
  BOOL IsVisible() const { return m_bVisible; }
  // The front flag: the page brings its topmost reference that has it to
  // the end of its drawing order before a compile. Kept while the program
  // runs (the reference's record has no place for it).
  BOOL IsFront() const { return m_bFront; }
  void SetFront(BOOL front) { m_bFront = front ? TRUE : FALSE; }
  // Fixed in place: the compile keeps the reference's rectangle instead of
  // sizing it to its subpage (the compile's own temporary references; not
  // stored).
  BOOL IsFixedInPlace() const { return m_bFixedInPlace; }
  void SetFixedInPlace(BOOL fixed) { m_bFixedInPlace = fixed ? TRUE : FALSE; }
  // The pickable flag (written directly): a reference that is not
  // pickable is passed over by the canvas's hit tests and never joins the
  // view's selection. Kept while the program runs (the record has no place
  // for it, so a reference read or pasted starts pickable).
  BOOL IsPickable() const override { return m_bPickable != 0; }
  // The number of exits that name a target (neither empty nor "(None)").
  int CountNavigationExits() const;
  static BOOL IsNavigationExitSet(const CString& entry) { return !entry.IsEmpty() && entry != "(None)"; }

  // The navigation name (the record has no field for it: a name lives as
  // long as the reference).
  CString GetNavigationName() const override { return m_strNavigationName; }
  void StoreNavigationName(const CString& name) override { m_strNavigationName = name; }
  void AssignNavigationName(const CString& name) { m_strNavigationName = name; }
  BOOL IsNavigationEnabled() const override { return m_bSupportsNavigation != 0; }
  // The exit list, which the page's navigation renames and clears follow.
  CStringArray& GetNavigationEntries() override { return m_exits; }
  // On a navigation panel, a reference with a subpage and a page takes the
  // subpage's name, or "<name>_2", "<name>_3" ... while another object of
  // its page has that name.
  void MakeDefaultNavigationName();
  // The "Subpage Reference Navigation" dialog: the flag, the name and the
  // exit list go to the dialog; after OK a name another object of the page
  // has, or one with ':', is refused with its message and the dialog opens
  // again with nothing applied; an emptied name or cleared navigation
  // support asks the page's navigation-name change first. The page's
  // targets that led to the old name lead to the new one. Answers 1 after
  // OK, 0 after Cancel (the reference restored).
  int ShowNavigationDialog(HWND parent);

  int m_nAnalogOffset = 0;
  int m_nDigitalOffset = 0;
  int m_nSerialOffset = 0;
  int m_nEntrySpeed = 0;
  int m_nExitSpeed = 0;
  int m_nMode = 0;
  int m_bVisible = 1;
  BOOL m_bFront = FALSE;
  BOOL m_bFixedInPlace = FALSE;
  int m_bPickable = 1;  // not stored
  int m_nExitEffect = 0;
  int m_nEntryEffect = 0;
  int m_nTranslucency = 0;
  int m_bShowOnJoin = 0;
  int m_bHideOnJoin = 0;
  int m_bToggleOnJoin = 0;
  int m_nShowJoin = 0;
  int m_nHideJoin = 0;
  int m_nToggleJoin = 0;
  int m_nShowState = 0;
  int m_nHideState = 0;
  int m_nToggleState = 0;
  int m_bFeedback = 0;
  int m_bLogicEnabled = 0;
  int m_bSupportsNavigation = 1;
  CStringArray m_exits;
  int m_nFocusJoin = 0;         // not stored
  int m_nNavigationOffset = 0;  // not stored
  int m_nLogicJoin = 0;         // not stored

 private:
  void SerializeFields(CArchive& ar, int version, bool legacy);

  CObjectPage* m_pSubpage = nullptr;  // not owned
  CString m_strSubpageName;
  CString m_strSubpagePath;
  CString m_strNavigationName;
};
