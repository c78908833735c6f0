// The property sheet of the two list objects (the scrolling list, type 36,
// and the vertical list, type 39) as models that the windows drive: the
// text page with its item grid, the scrolling list's design page, the
// vertical list's design page, the item icon dialog, and the sheet that
// moves values between the pages and the object.
//
// The windows show these models' values, hand each control event to the
// handler of the same name and run the outside pickers (file, colour,
// font, advance) themselves: a handler takes the picker's result. Nothing
// here opens a window; the one question the icon dialog asks and the
// sheet's validation messages go through the model host's message box.
//
// Pages work on copies of the object's values. The sheet loads them before
// it opens and applies them back at once after most edits (`ApplyNow`),
// so the canvas follows the sheet; Cancel restores the object from the
// edit snapshot the opener takes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvpanelcaps/panelref.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"

class CDrawObj;
class CScrollList;
class CVerticalScrollList;

namespace qv::objects {

// What the sheet asks of the project document. A sheet without these (a
// theme sample, a default object) has no image names, no page-flip
// choices and no free joins.
struct ListSheetDocument {
  std::vector<CString> imageNames;  // the project's image file names
  struct Page {
    CString name;
    bool compile = true;
    bool subpage = false;
  };
  std::vector<Page> pages;  // in the document's order
  // The next free join from a suggestion (0 when none is left).
  std::function<int(int suggested)> freeDigitalJoin;
  std::function<int(int suggested)> freeAnalogJoin;
  std::function<int(int suggested)> freeSerialJoin;
  // The project's animation lists (absent: no such list at all).
  std::function<bool(const CString& name)> hasAnimationList;
  std::function<void(const CString& name)> removeAnimationList;
  // A question to the designer in the project's windows (the ID* answer).
  std::function<int(const CString& text, UINT style)> askDesigner;
  // The project's panel.
  qvpanelcaps::PanelRef panel;
};

// The panel of the sheet's document (none without one).
const qvpanelcaps::PanelRef& PanelOf(const ListSheetDocument* document);

// A join combo box and its picker: the join it shows ("None" for 0) and
// the typed text taken as a join of its kind (1 digital, 2 analog, 3
// serial): "KEY CLICK" is -1, a number inside the panel's range that
// number; anything else keeps the previous join.
class JoinPicker {
 public:
  JoinPicker() = default;
  JoinPicker(int kind, int join) : m_kind(kind), m_join(join) {}
  int GetJoin() const { return m_join; }
  void SetJoin(int join) { m_join = join; }
  CString GetText() const;
  // The typed text taken as a join of the panel's ranges.
  int OnEditChange(const CString& text, const qvpanelcaps::PanelRef& panel);
  // The next free join of the picker's kind (the join stays without one).
  int AssignNextFreeJoin(const ListSheetDocument* document);

 private:
  int m_kind = 2;
  int m_join = 0;
};

// The image settings the "Advance..." dialog edits.
struct ImageAdvance {
  int dither = 0;
  int ditherStyle = 0;  // 7: 16 bits per pixel
  int transparent = 0;
  COLORREF transparentColor = 0;
  int compressed = 0;
};

// An image combo box: its entries and the selected entry (-1: none).
struct ImageBox {
  std::vector<CString> entries;
  int selection = -1;
  CString text;
  bool sorted = false;
  // Selects the entry that begins with the path's file name and extension
  // (letter case ignored), adding the name when none does; an empty path
  // selects nothing.
  void SelectFileName(const CString& path);
  CString Selected() const {
    return selection >= 0 && selection < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(selection)]
                                                                          : CString();
  }
};

// The name and extension of a path, either separator.
CString FileNameOfPath(const CString& path);
// "Advance..." is offered unless the name is empty, names an animation list
// (only where `listsCount`) or a PNG picture on a panel that shows PNG
// pictures as they are.
bool AdvanceAllowed(const CString& name, bool listsCount, const qvpanelcaps::PanelRef& panel);

class CScrollListPropSheet;

// ---- The item icon dialog -----------------------------------------------------------------

class CVerticalScrollListItemIcon {
 public:
  static constexpr int kIcons = 4;
  // Values of one icon, in the order the text page keeps them.
  struct Icon {
    int transparentFlag = 0;
    COLORREF transparentColor = 0;
    int ditherFlag = 0;
    int ditherStyle = 0;
    int compressed = 0;
    int iconValue = 0;
    int analogJoin = 0;
  };
  enum : int {
    kSync = 1039,
    kHelp = 1869,
  };
  static constexpr int kIconBox[kIcons] = {1865, 1866, 1867, 1868};
  static constexpr int kBrowse[kIcons] = {1579, 1581, 1583, 1585};
  static constexpr int kClear[kIcons] = {1578, 1580, 1582, 1584};
  static constexpr int kAdvance[kIcons] = {1873, 1874, 1875, 1876};
  static constexpr int kJoinBox[kIcons] = {1870, 1877, 1872, 1871};

  const ListSheetDocument* Document = nullptr;
  CString IconNames[kIcons];
  std::vector<CString> ImageNames;
  int SyncIconStates = 1;
  Icon Icons[kIcons];
  CString LastChosenFile;

  // Fills the boxes and the join pickers and sets the buttons.
  void OnInitDialog();

  // Copies icon i's name and join to the others while synchronised.
  void SyncFromIcon(int icon);
  void UpdateAdvanceButton(int icon);
  // The file dialog's answer: the chosen path (empty: Cancel) and whether
  // it exists. Answers the icon's new name; an animation list that the
  // project holds already is replaced only after Yes to the question.
  CString ChooseIconFile(const CString& currentName, const CString& chosenPath, bool pathExists);
  void OnBrowse(int icon, const CString& chosenPath, bool pathExists);
  void OnClear(int icon);
  void OnChooseInBox(int icon, int entry);
  void OnToggleSync();
  void OnJoinEdit(int icon, const CString& text);
  void OnJoinMap(int icon, int chosenJoin);
  // The advance dialog's answer (null: Cancel).
  void OnAdvance(int icon, const ImageAdvance* result);
  // "Help" does nothing.
  void OnHelp() {}

  // What the controls show.
  ImageBox IconBox[kIcons];
  bool AdvanceEnabled[kIcons] = {false, false, false, false};
  CString JoinText[kIcons];

 private:
  JoinPicker m_pickers[kIcons];
  bool m_initialised = false;
};

// ---- The text page ------------------------------------------------------------------------

class CScrollListText {
 public:
  static constexpr int kRows = 51;
  static constexpr int kIconValues = 7;  // dither, dither style, transparency, colour, compression, value, join
  enum : int { kGrid = 1626, kMoveUp = 1578, kMoveDown = 1653, kItemsLabel = 1917, kItemsEdit = 1918 };
  static constexpr const char* kSoundManagerPage = "_QUORVEL_Sound_Manager_QUORVEL_";
  static constexpr const char* kEmptyTextError = "The Scroll list object does not allow empty text.";
  static constexpr const char* kEmptyLineError = "The Scroll list object does not allow empty text between lines.";
  static constexpr const char* kMissingJoinWarning =
      "There are one or more text items in the scrolling list object that do not have a join assigned. Unless joins "
      "are assigned to these text items, a error will be generated when this project is compiled.";

  explicit CScrollListText(CScrollListPropSheet* sheet = nullptr) : m_sheet(sheet) {}

  // Builds the grid (columns by kind and mode, page-flip choices, rows).
  void OnInitDialog();
  // Turns the grid into the item lists (only after OnInitDialog).
  void CollectGrid();
  // The sheet's OK check: the message and its code (0-3).
  CString ValidateItems(int& code);
  void ClearItemArrays(bool clearTemplateData, bool clearUniqueIds);
  void SetItemCount(int count) { ItemCount = count; }
  int GetItemCount() const { return ItemCount; }
  void SizeItemArrays(int count);

  CString GetItemText(int index) const;
  CString GetItemTemplateData(int index) const;
  CString GetIconName(int slot, int index) const;
  CString GetItemDigitalJoin(int index) const;
  CString GetItemSerialJoin(int index) const;
  CString GetItemPageFlip(int index) const;
  int GetSyncIconStates(int index) const;
  int GetIconValue(int slot, int value, int index) const;
  int GetNumberOfItemsToUse() const;
  void SetNumberOfItemsToUse(int number);
  int CountTextRows() const;

  // Grid events.
  void OnGridClick(int row, int column);
  void OnGridEndEdit(int row, int column);
  void OnMoveUp();
  void OnMoveDown();
  // Key presses the page follows (the arrow keys move the current cell).
  enum class Key { up, down, left, right };
  void OnKey(Key key);

  // The grid's cells (row 0 the header, column 0 the row numbers).
  CString& Cell(int row, int column);
  const CString& Cell(int row, int column) const;
  bool IsButtonCell(int row, int column) const;
  bool IsComboCell(int row, int column) const;
  int GetColumnCount() const { return ColumnCount; }
  // The columns' widths (kept in the application's settings).
  std::vector<int> ColumnWidths;
  bool LoadColumnWidths();
  void SaveColumnWidths();

  // The item lists.
  std::vector<CString> Texts, DigitalJoins, PageFlips, TemplateData, MoveScratch, UniqueIds, SerialJoins;
  std::array<std::vector<CString>, 4> IconNames;
  std::vector<int> SyncIconStates;
  std::array<std::array<std::vector<int>, kIconValues>, 4> IconValues;
  int IsVertical = 0;
  std::vector<CString> ImageNames;
  int ColumnCount = 6;
  int RowCount = kRows;
  LOGFONTA GridFont{};
  std::vector<CString> PageFlipChoices;
  int MaxDigitalJoin = 0;
  int ItemCount = 0;
  int Initialized = 0;
  CString HolderPageName;
  int CurrentRow = 0;
  int CurrentColumn = 0;
  int MaxSerialJoin = 0;
  CString NumberOfItemsToUse;

 private:
  void BuildPageFlipChoices();
  void FillGrid();
  int FindFreeJoin(int from, int maximum, int column) const;
  int PageFlipColumn() const { return IsVertical ? 7 : 4; }
  int TemplateColumn() const { return IsVertical ? 8 : 5; }
  bool HasTemplateColumn() const;
  void MoveRow(bool up);

  CScrollListPropSheet* m_sheet;
  std::vector<std::vector<CString>> m_cells;
};

// ---- The scrolling list's design page ------------------------------------------------------

class CScrollListDesign {
 public:
  enum : int {
    kTitle = 1619,
    kTitleFont = 1578,
    kLeft = 1620,
    kCenter = 1621,
    kTextFont = 1579,
    kIndicator = 128,
    kJoinBox = 1622,
    kAuto = 1623,
    kWrap = 1039,
    kScrollBarRight = 1624,
    kExtendIntoMenu = 1625
  };
  explicit CScrollListDesign(CScrollListPropSheet* sheet = nullptr) : m_sheet(sheet) {}

  void OnInitDialog();
  void OnTitleChange(const CString& text);
  // The indicator keeps one character.
  void OnIndicatorChange(const CString& text);
  void OnJustification(int control);
  void OnToggleScrollBarRight();
  void OnToggleExtendIntoMenu();
  // The font picker's answer (null: cancelled).
  void OnTitleFont(const LOGFONTA* chosen);
  void OnTextFont(const LOGFONTA* chosen);
  void OnAuto();
  void OnJoinEdit(const CString& text);
  void OnJoinMap(int chosenJoin);

  LOGFONTA TitleFont{};
  CString Title;
  int Justification = 0;
  LOGFONTA TextFont{};
  CString ActivationIndicator;
  int AnalogJoin = 0;
  int Wrap = 0;
  int ScrollBarRight = 0;
  int ExtendIntoMenu = 0;
  int HalfRate = 0;

 private:
  CScrollListPropSheet* m_sheet;
  JoinPicker m_picker{2, 0};
};

// ---- The vertical list's design page -------------------------------------------------------

class CVerticalScrollListDesign {
 public:
  enum : int {
    kListAnalogJoin = 1831,
    kTopListItemJoin = 1867,
    kStatic = 1890,
    kDynamic = 1891,
    kStaticCount = 1892,
    kDynamicJoin = 1869,
    kExternalItemJoin = 1868,
    kExternalHighlighted = 1875,
    kExternalTopHighlight = 1916,
    kTop = 1832,
    kLeft = 1833,
    kWidth = 1835,
    kHeight = 1836,
    kItemHeight = 1834,
    kVisibleItems = 1837,
    kRetainLastPos = 1829,
    kWrap = 1039,
    kState = 1839,
    kSyncStates = 1871,
    kFaceColor = 1838,
    kTextColor = 1840,
    kFrameColor = 1865,
    kFrameThickness = 1866,
    kFont = 1841,
    kRowImage = 1842,
    kRowBrowse = 1845,
    kRowClear = 1843,
    kRowAdvance = 1872,
    kTextLeft = 1844,
    kTextCenter = 1846,
    kTextRight = 1847,
    kIconLeft = 1848,
    kIconCenter = 1849,
    kIconRight = 1850,
    kDisplayScrollBar = 1851,
    kBarWidth = 1854,
    kBarSpin = 1853,
    kBarFace = 1852,
    kBarIndicator = 1855,
    kHideBarJoin = 1920,
    kBarImage = 1856,
    kBarBrowse = 1857,
    kBarClear = 1858,
    kBarAdvance = 1873,
    kIndicatorImage = 1859,
    kIndicatorBrowse = 1860,
    kIndicatorClear = 1861,
    kIndicatorAdvance = 1874,
    kUseLocal = 1889,
    kLocalJoin = 1870,
    kHardUp = 1862,
    kHardDown = 1863,
    kHardSelect = 1864,
    kFeedbackJoin = 1967
  };
  // The three images: the rows' background, the bar's background, the
  // bar's indicator.
  enum Image { kRow = 0, kBar = 1, kIndicator = 2 };
  // The colour buttons.
  enum Colour { kRowFace, kRowText, kRowFrame, kBarFaceColour, kBarIndicatorColour };
  // The join boxes in the order of their pickers.
  enum Join {
    kJoinList,
    kJoinTop,
    kJoinDynamic,
    kJoinExternalItem,
    kJoinExternalHighlighted,
    kJoinExternalTop,
    kJoinHideBar,
    kJoinLocal,
    kJoinFeedback,
    kJoinCount
  };

  explicit CVerticalScrollListDesign(CScrollListPropSheet* sheet = nullptr) : m_sheet(sheet) {}

  void OnInitDialog();
  // Typed joins and joins chosen in the join map (not applied at once).
  void OnJoinEdit(Join join, const CString& text);
  void OnJoinMap(Join join, int chosenJoin);
  int GetJoin(Join join) const { return m_pickers[join].GetJoin(); }
  void SetJoin(Join join, int value) { m_pickers[join].SetJoin(value); }
  // A colour picker's answer: the colour and (face colours) its flag.
  void OnColour(Colour button, COLORREF colour, WORD flag);
  // The font picker's answer (null: cancelled).
  void OnFont(const LOGFONTA* chosen);
  // The file dialog's answer (empty path: Cancel).
  void OnBrowse(Image image, const CString& chosenPath, bool pathExists);
  void OnChooseImage(Image image, int entry);
  void OnClear(Image image);
  // The advance dialog's answer (null: Cancel); applies either way.
  void OnAdvance(Image image, const ImageAdvance* result);
  void OnStateChosen(int key);
  void OnToggleDisplayScrollBar();
  void OnScrollBarWidthChange(const CString& text);
  void OnLogicalCount(bool isStatic);
  void OnToggleSyncStates();
  void OnFrameThickness(int index);
  void OnHardKey(int control, int index);
  void OnToggleUseLocal();
  // An edit or radio button that applies at once (position, size, item
  // height, alignments): the values the window collected.
  void OnApplyNow() { ApplyNow(); }

  // What the controls show.
  bool IsEnabled(int control) const;
  // The "S" markers of shared values.
  bool ShowsSharedMarkers() const { return SyncStates != 0; }
  std::vector<CString> HardKeyEntries;
  ImageBox Boxes[3];
  CString VisibleItems;

  // The page's values.
  CString Top, Left, Width, Height, ItemHeight;
  int Wrap = 0;
  int HardButtonUp = 0, HardButtonDown = 0, HardButtonSelect = 0;
  int ListIsLocal = 0;
  int SyncStates = 0;
  int RetainLastPos = 0;
  CString DisplayItemNum;
  int LogicNumberStatic = 0;
  CString Images[3];  // file names: row, bar background, bar indicator
  ImageAdvance Advance[3];
  int Reserved1 = 0, Reserved2 = 0;
  COLORREF BarFaceColor = 0, BarIndicatorColor = 0;
  WORD BarFaceColorFlag = 0, BarIndicatorColorFlag = 0;
  int DisplayScrollBar = 0;
  int ScrollBarWidth = 0;
  int State = 0;
  LOGFONTA Font{};
  COLORREF FaceColor = 0;
  WORD FaceColorFlag = 0;
  COLORREF TextColor = 0;
  int TextAlignment = 0;  // radio index: 0 left, 1 centre, 2 right
  int IconAlignment = 0;
  int FrameThickness = 0;
  COLORREF FrameColor = 0;
  CString LastChosenFile;

 private:
  void ApplyNow();
  void SetAdvanceButton(Image image);
  CScrollListPropSheet* m_sheet;
  JoinPicker m_pickers[kJoinCount] = {{2, 0}, {2, 0}, {2, 0}, {2, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}};
  bool m_initialised = false;
  bool m_advanceEnabled[3] = {false, false, false};
};

// ---- The sheet ------------------------------------------------------------------------------

class CScrollListPropSheet {
 public:
  // The sheet of the object (a scroll list or a vertical list; any other
  // object gets the text page alone).
  CScrollListPropSheet(const CString& caption, CDrawObj* object);
  ~CScrollListPropSheet();
  CScrollListPropSheet(const CScrollListPropSheet&) = delete;
  CScrollListPropSheet& operator=(const CScrollListPropSheet&) = delete;

  void SetDocument(const ListSheetDocument* document) { Document = document; }
  void SetDefaultsMode(int flag) { DefaultsMode = flag; }
  // Copies the image names into the pages.
  void OnInitDialog();
  void LoadFromObject();
  void ApplyToObject();
  // Collects the grid, applies and has the object redrawn.
  void ApplyNow();
  // OK: TRUE when the sheet closes (the validation passed or was confirmed).
  BOOL OnOK();

  CScrollList* GetScrollList() const { return ScrollList; }
  CVerticalScrollList* GetVerticalList() const { return VerticalList; }
  const ListSheetDocument* GetDocument() const { return Document; }
  // The panel of the sheet's object (see CDrawObj::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  int IsModified() const { return Modified; }
  void SetModified(int modified = 1) { Modified = modified; }
  int GetPageCount() const { return DesignPage || VerticalDesignPage ? 2 : 1; }
  const CString& GetCaption() const { return m_caption; }

  std::unique_ptr<CScrollListDesign> DesignPage;
  std::unique_ptr<CScrollListText> TextPage;
  std::unique_ptr<CVerticalScrollListDesign> VerticalDesignPage;
  const ListSheetDocument* Document = nullptr;
  std::vector<CString> ImageNames;
  CScrollList* ScrollList = nullptr;
  CVerticalScrollList* VerticalList = nullptr;
  int DefaultsMode = 0;
  int Modified = 0;
  int Deactivated = 0;
  int IsVertical = 0;

 private:
  void LoadVertical();
  void ApplyVertical();
  CString m_caption;
  CDrawObj* m_object = nullptr;
};

// The lists' property sheet and the item icon dialog are shown by the
// owner of the object's project (objectdialogs.h); without one the
// designer is told and the run answers Cancel.
// The document services the sheet of an object on a page gets come from
// the same owner (listSheetDocument; empty without one).

// The lists' properties commands: refuse a protected object, take the
// snapshot, run the sheet; OK applies, Cancel restores. 1 after OK.
int RunListPropertiesSheet(CDrawObj& object, const CString& caption, bool themeMode);

}  // namespace qv::objects
