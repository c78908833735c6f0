// The join map without its window: which joins of one kind (digital,
// analog, serial or control) the open project uses, twenty at a time on a
// grid of 4 x 5 cells, and where a join is used.
//
// Behind the map stand four join-use lists, one per kind: one record per
// used join number, ascending, with the ways the project uses it (press,
// feedback, page, sound, state, scrolling text, hard key, touch) and a
// short use text the map shows as a tooltip. The builders walk the
// project each time they run; nothing is kept between maps.
//
// The map runs in object mode (a modal pick for a join field: a click on
// a cell chooses that join) or in child mode (on a join manager page: a
// right click on a used join offers the pages that use it). The window
// draws the cells this model lays out and hands it the mouse.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvmodel/drawobj.h"

class CPrjDoc;
class CPrjItem;
class CProperty;
class HARDKEYS;

namespace qv::windows {

// A join-use record: a join number with its use flags (CJoinNumber's
// flags 1 to 8: press, feedback, page, sound, state, scrolling text, hard
// key, touch), the use text and the repeat flag of the control map.
class CJoinUseRecord : public CJoinNumber {
 public:
  CJoinUseRecord(int join, const BOOL flags[8]);
  CString m_strUseText;
  BOOL m_bRepeat = FALSE;
};

// The labels of the eight uses, in flag order ("Press Join" ...).
const char* JoinUseLabel(int flag);

// The join-use menu: the section of the lookup that found the join as a
// submenu, then "&Open All Pages", separators and "&Cancel". Command
// numbers: 0 "&Cancel", 50 "&Open All Pages", 501 + i page i, 701 + i
// hard-key page i, 601 + i sound use i.
struct JoinUseMenu {
  struct Entry {
    enum Type { kItem, kSeparator, kSubmenu } type = kItem;
    CString text;
    int command = -1;
    std::vector<std::pair<int, CString>> items;  // a submenu's commands and texts
  };
  std::vector<Entry> entries;
};

// What the use menu's commands ask of the program: page views opened on
// a page (the view then shows the join marks), the sound manager.
class IJoinMapHost {
 public:
  virtual ~IJoinMapHost() = default;
  // Opens or brings to the front the editor of the page.
  virtual void OpenPageView(CPrjDoc& document, CPrjItem& page) = 0;
  // The sound manager of the project: start mode 1 feedback join, 2 click
  // mute, 3 mute, 4 the named sound.
  virtual void ShowSoundManager(CPrjDoc& document, int startMode, const CString& sound) = 0;
};

class CJoinMapDlg {
 public:
  // Kinds, in the order the builders are tried.
  enum Kind { kNoKind = -1, kDigital = 0, kAnalog = 1, kSerial = 2, kControl = 3 };
  // Use flags as CJoinNumber numbers them.
  enum Use { kPress = 1, kFeedback, kPage, kSound, kState, kScrollingText, kHardKey, kTouch };
  // Dialog resources: every object but the sound object, and the sound
  // object's (which has room for "Key Click").
  static constexpr int kResource = 423, kSoundResource = 471;
  static constexpr int kSoundObjectClass = 26;
  // Commands of the use menu.
  static constexpr int kCmdCancel = 0, kCmdOpenAllPages = 50, kCmdFirstPage = 501, kCmdFirstSound = 601,
                       kCmdFirstHardKeyPage = 701;

  // Object mode: the map of the object's kind (digital when the object's
  // main join is digital, else analog), resource 471 for a sound object.
  // A join field of the project or a page opens it with no object.
  explicit CJoinMapDlg(CDrawObj* object);
  // Child mode: no object, no kind until the caller sets one.
  CJoinMapDlg();
  ~CJoinMapDlg();
  CJoinMapDlg(const CJoinMapDlg&) = delete;
  CJoinMapDlg& operator=(const CJoinMapDlg&) = delete;

  // ---- Setters ---------------------------------------------------------------------------
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }
  CPrjDoc* GetDocument() const { return m_pDocument; }
  void SetDigitalMap(int flag) { m_bDigital = flag; }
  void SetAnalogMap(int flag) { m_bAnalog = flag; }
  void SetSerialMap(int flag) { m_bSerial = flag; }
  void SetControlMap(int flag) { m_bControl = flag; }
  int IsDigitalMap() const { return m_bDigital; }
  int IsAnalogMap() const { return m_bAnalog; }
  int IsSerialMap() const { return m_bSerial; }
  int IsControlMap() const { return m_bControl; }
  // One kind set, the others cleared.
  void SetKind(Kind kind);
  // The kind of the first flag set (digital, analog, serial, control).
  Kind GetKind() const;
  void SetCurrentJoin(int join) { m_nCurrentJoin = join; }
  int GetCurrentJoin() const { return m_nCurrentJoin; }
  void SetPosition(int x, int y) { m_position = CPoint(x, y); }
  CPoint GetPosition() const { return m_position; }
  // Also moves the first join there.
  void SetMinJoin(int join) {
    m_nMinJoin = join;
    m_nFirstJoin = join;
  }
  void SetMaxJoin(int join) { m_nMaxJoin = join; }
  int GetMinJoin() const { return m_nMinJoin; }
  int GetMaxJoin() const { return m_nMaxJoin; }
  void SetDropDownMode(int flag) { m_bDropDown = flag; }
  int IsDropDownMode() const { return m_bDropDown; }
  // The hard keys a Project or Page Properties sheet edits while the map
  // is open over it: their join texts stand for the stored ones.
  void SetEditedHardKeys(const std::vector<const HARDKEYS*>* keys) { m_pEditedHardKeys = keys; }
  CDrawObj* GetObject() const { return m_pObject; }
  bool IsObjectMode() const { return m_bObjectMode; }
  int GetResource() const { return m_nResource; }

  // ---- Join-use lists ----------------------------------------------------------------------
  CObList* GetDigitalJoinList() { return &m_digital; }
  CObList* GetAnalogJoinList() { return &m_analog; }
  CObList* GetSerialJoinList() { return &m_serial; }
  CObList* GetControlJoinList() { return &m_control; }
  // The list of the map's kind (the digital list when no kind is set).
  CObList* GetKindJoinList();
  // Each rebuilds its own list from the document (nothing without one).
  void BuildDigitalJoinList();
  void BuildAnalogJoinList();
  void BuildSerialJoinList();
  void BuildControlJoinList();
  // The builder of the map's kind.
  void BuildKindJoinList();

  // ---- Kelvo Graphics projects -------------------------------------------------------------
  // Their joins are properties of the trees of the project's own record,
  // its pages and their controls: by kind (8 digital, 7 analog, 9 serial,
  // 48 control); a text property (45) carries joins after a tag
  // ("<nwxd>", "<nwxa>", "<nwxs>") up to the next "?"; a sound entry is 47.
  static constexpr int kKelvoDigitalId = 8, kKelvoAnalogId = 7, kKelvoSerialId = 9, kKelvoControlId = 48,
                       kKelvoTextId = 45, kKelvoSoundId = 47;
  // The joins of the kind a rich page and its controls use (the page's own
  // digital joins under "Hardkeys" left out); each tagged join in a text
  // counts once.
  int CountKelvoPageJoins(CPrjItem* page, int id, const CString& tag) const;
  // The use text of a rich property's join: the label without its kind
  // word, joined to the text the record had.
  static CString ComposeKelvoJoinText(const CString& label, const CString& existing, int id);
  // The project's sound and stop-sound joins by their sound uid (the use
  // texts; empty where a uid has none), as the last digital or analog
  // build of a Kelvo Graphics project found them.
  const std::vector<CString>& GetKelvoSoundJoins() const { return m_kelvoSounds; }
  const std::vector<CString>& GetKelvoStopSoundJoins() const { return m_kelvoStopSounds; }
  // Sorted insert: the record that holds the join afterwards (a new one,
  // or the one the uses were merged into).
  CJoinUseRecord* AddJoinUse(CObList* list, int join, int press, int feedback, int page, int sound, int state,
                             int scrollingText, int hardKey, int touch);
  // Removes and deletes every record, last first.
  static void ClearJoinList(CObList* list);
  // The use texts of the join's records, appended; *count grows by one a
  // record (two for a repeated record in the control map). The caller
  // zeroes the count.
  CString GetJoinText(CObList* list, int join, int* count) const;
  CString GetDigitalJoinText(int join, int* count) { return GetJoinText(&m_digital, join, count); }
  CString GetAnalogJoinText(int join, int* count) { return GetJoinText(&m_analog, join, count); }
  CString GetSerialJoinText(int join, int* count) { return GetJoinText(&m_serial, join, count); }
  CString GetControlJoinText(int join, int* count) { return GetJoinText(&m_control, join, count); }
  CString GetKindJoinText(int join, int* count) { return GetJoinText(GetKindJoinList(), join, count); }

  // ---- Opening and paging --------------------------------------------------------------------
  // What the window does when it opens: builds the kind's list, sets the
  // first-release flag and the page of the current join, clamps it.
  void OnInitDialog();
  int GetFirstJoin() const { return m_nFirstJoin; }
  int GetLastJoin() const { return m_nLastJoin; }
  // Clamps the page into the min and max joins and works out the scroll
  // bar: its range (0 to max/20) and position.
  void UpdateScrollBar();
  int GetScrollRange() const { return m_nScrollRange; }
  int GetScrollPos() const { return m_nScrollPos; }
  enum ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition, kThumbTrack, kTop, kBottom };
  void OnVScroll(ScrollCode code, int position);
  // "Key Click" is shown for a sound object unless the panel plays sounds
  // only or is one of the handheld types without it.
  bool IsKeyClickShown() const;
  // The static "* Used as multiple join types" (or, in the control map,
  // "* Used as a multiple join") under the grid.
  bool IsMultipleNoteShown() const;
  CString GetMultipleNoteText() const;

  // ---- Cells -------------------------------------------------------------------------------
  // A cell as the window draws it: the join, its label ("%d" or "%d*"),
  // whether it is used (filled with the kind's colour, label in white),
  // whether it is the current join in object mode (framed), the cell's
  // fill rectangle, the label's place and the hit rectangle.
  struct Cell {
    int join = 0;
    CString label;
    bool used = false;
    bool framed = false;
    CRect frame;
    CRect fill;
    CPoint labelAt;
    CRect hit;
  };
  // The twenty cells of the page (left to right, then down); the hit map
  // becomes theirs.
  std::vector<Cell> LayOutCells();
  // The grid's lines: vertical at x = 10, 50, 90, 130, 170 from y = 10 to
  // 136; horizontal at y = 10, 35, 60, 85, 110, 135 from x = 10 to 170.
  static std::vector<std::pair<CPoint, CPoint>> GridLines();
  COLORREF GetKindColor() const;
  // The label of a join with its use text and count ("%d", "%d*").
  CString GetCellLabel(int count, int join, const CString& useText) const;
  // The join whose hit rectangle holds the point, if any.
  std::optional<int> JoinAt(CPoint point) const;
  // The button raised over the hovered cell: its rectangle (the cell's
  // hit rectangle moved one pixel in at the left and top), its label and
  // tooltip ("Not Used" for a free join).
  struct JoinButton {
    bool shown = false;
    int join = 0;
    CRect rect;
    CString label;
    CString tooltip;
    bool used = false;
  };
  // The mouse moved to the point: the hovered join and its button.
  JoinButton OnMouseMove(CPoint point);
  const JoinButton& GetJoinButton() const { return m_button; }

  // ---- Mouse -------------------------------------------------------------------------------
  // What a mouse event asks of the window.
  struct MouseResult {
    bool end = false;  // close the map with `result`
    int result = 0;
    bool redraw = false;    // the current cell changed
    bool showMenu = false;  // show the join-use menu (see BuildJoinUseMenu)
  };
  MouseResult OnLeftDown(CPoint point, bool inside);
  MouseResult OnLeftUp(CPoint point, bool inside);
  MouseResult OnMiddleDown(bool inside);
  MouseResult OnRightDown(CPoint point, bool inside);
  MouseResult OnRightUp(CPoint point);
  // The hovered join's button was clicked (object mode: end with it).
  MouseResult OnJoinButtonClicked();
  // A right press on the join button: its join becomes the current one.
  MouseResult OnJoinButtonRightDown();
  // The point's join becomes current with the clicked flag; false when the
  // point is on no cell.
  bool SelectCellAt(CPoint point, int flag);
  // "&NONE" ends with 0; "&Key Click", Enter and Escape with -1.
  static constexpr int kNoneResult = 0, kKeyClickResult = -1;

  // ---- Where a join is used ----------------------------------------------------------------
  // Each fills its list for the current join; TRUE when it is not empty.
  // FindPagesWithJoin empties all three lists and clears the join marks
  // first, and marks the objects it finds.
  BOOL FindPagesWithJoin();
  BOOL FindHardKeyPagesWithJoin();
  BOOL FindSoundUsesOfJoin();
  // The three lookups in order, stopping at the first that finds; TRUE
  // when a menu is to be shown.
  BOOL FindJoinUses();
  const CStringArray& GetPagesWithJoin() const { return m_pagesWithJoin; }
  const CStringArray& GetHardKeyPages() const { return m_hardKeyPages; }
  const CStringArray& GetSoundUses() const { return m_soundUses; }
  // Resets the document's open mode and chosen page, and gives the menu of
  // what the lookups found.
  JoinUseMenu BuildJoinUseMenu();
  // A command of the menu; 1 (the lists are emptied afterwards).
  int OnCommand(int command, IJoinMapHost* host);
  void OpenPageWithJoin(const CString& name, IJoinMapHost* host);
  void OpenAllPagesWithJoin(IJoinMapHost* host);

 private:
  void AddProjectHardKeys();
  void BuildKelvoDigitalJoinList();
  void BuildKelvoAnalogJoinList();
  void BuildKelvoSerialJoinList();
  void BuildKelvoControlJoinList();
  void AddKelvoProjectJoins(CObList* list, int id);
  void AddKelvoPageJoins(CObList* list, int id, const CString& tag);
  void AddKelvoControlJoins(const std::vector<CProperty*>& properties, CObList* list, const CString& tag);
  void AddKelvoJoin(CObList* list, const CProperty& property, const CString& label, int id);
  BOOL FindKelvoPagesWithJoin();
  // The file names of the rich project's sound whose play (else stop)
  // join is the current one.
  BOOL FindKelvoSoundUsesOfJoin();
  int ProjectHardKeyJoin(int index, bool& reserve);
  void ClearJoinMarks();
  static void AddName(CStringArray& names, const CString& name);
  void ReturnToActivePage(CPrjItem* previous, IJoinMapHost* host);
  void EmptyUseLists();
  bool IsSoundOnly() const;

  CObList m_digital, m_analog, m_serial, m_control;
  int m_bAnalog = 0, m_bDigital = 0, m_bSerial = 0, m_bControl = 0;
  CPrjDoc* m_pDocument = nullptr;
  CDrawObj* m_pObject = nullptr;
  bool m_bObjectMode = false;
  int m_nResource = kResource;
  int m_nCurrentJoin = 0;
  int m_nFirstJoin = 1;
  int m_nLastJoin = 20;
  int m_nMinJoin = 1;
  int m_nMaxJoin = 999;
  int m_bClicked = 0;
  int m_bFirstRelease = 0;
  int m_bDropDown = 0;
  CPoint m_position;
  std::map<int, CRect> m_hitMap;
  std::vector<int> m_hitOrder;
  int m_nHoveredJoin = 0;
  CRect m_hoveredCell;
  int m_bHover = 0;
  JoinButton m_button;
  int m_nScrollRange = 0;
  int m_nScrollPos = 0;
  const std::vector<const HARDKEYS*>* m_pEditedHardKeys = nullptr;
  CStringArray m_pagesWithJoin;
  CStringArray m_hardKeyPages;
  CStringArray m_soundUses;
  std::vector<CString> m_kelvoSounds, m_kelvoStopSounds;
};

}  // namespace qv::windows
