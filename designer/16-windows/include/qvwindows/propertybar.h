// The property bar of the main frame: the object-property grid (a
// wxPropertyGrid showing the rows of qvpropgrid/gridrows.h) above a
// read-only help pane that shows the description of the selected row.
//
// The grid only draws what the rows say: every decision (value texts,
// which cells are edited, the commit of an edited value through the grid
// manager) is in CPropertyGridRows. An edited value is applied in the
// grid's change event; the rows are read back after it has returned, since
// the grid may not replace its cells inside it.
#pragma once

#include <algorithm>

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/popupwin.h>
#include <wx/slider.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

#include "qvpropgrid/celleditors.h"
#include "qvpropgrid/gridcommands.h"
#include "qvpropgrid/gridcolours.h"
#include "qvpropgrid/gridpaint.h"
#include "qvpropgrid/gridrows.h"
#include "qvpropgrid/joincells.h"
#include "qvpropgrid/previewlists.h"

class CDrawObj;
class CPrjDoc;
class CProperty;
class CPropertyGridManager;
class CQuorvelApp;
struct FlashAppState;
class CResourceItem;
class CPrjItem;

namespace qv::windows {

class CBarLayoutStore;

class CObjPropGrid : public wxPropertyGrid, public qv::propgrid::CPropertyGridRows::IView {
 public:
  static constexpr int kId = 61581;

  // The program keeps the grid's colours in its settings file and the
  // image-preview switch; the preview shows its active project's images.
  // The program's rich-page state says whether the debug switch is on.
  CObjPropGrid(wxWindow* parent, CQuorvelApp& program, const FlashAppState& richPages, CPropertyGridManager& manager,
               std::function<void(const wxString&)> showHelp);
  ~CObjPropGrid() override;

  qv::propgrid::CPropertyGridRows& Rows() { return m_rows; }
  // The wx property of a row (null when the row is not shown).
  wxPGProperty* GetRowProperty(int index) const;
  // The row a wx property shows; -1 for none.
  int RowOf(const wxPGProperty* property) const;
  // Edits a row's value as the user does in its cell (applied at once, the
  // rows read back when the frame handles its pending events).
  void EditRow(int index, const wxString& text);
  // The row selected and focused with its editor open, as Enter on it
  // opens it (a list, a picker, a group, or the value's text).
  void OpenRowEditor(int index);

  // A press on a row's value button: a colour row opens the colour
  // picker below its cell, a font row the font picker; the picked value
  // goes to the selected objects or the page as one undo step and the
  // keyboard focus comes back to the grid. A cancelled picker changes
  // nothing.
  void PressValueButton(int index);
  // The "+" (add) or "-" of a counted item list's count row: the list
  // grows by a copy of its first item or loses its last one, and the rows
  // are shown again with the row the object remembers selected (a scripted
  // control's count row; an object that keeps no row has none selected; a
  // rich control's count row stays selected).
  void AddRemoveListItem(int index, bool add);
  // A join row's in-place join editor, opened over its value cell: by a
  // value button (the described joins, the join map, "A" for the next free
  // join) or by the keyboard (Enter: the number; Alt+R, Alt+J, Alt+A as the
  // buttons). The join it gives back goes to the selected objects or the
  // page as one undo step; the keyboard focus comes back to the grid. The
  // editor's top lies `raise` pixels above the cell's.
  static constexpr int kClickRaise = 1, kKeyRaise = 3;
  void EditJoinCell(int index, qv::propgrid::JoinRequest request, int raise);
  // "Multiline Edit" over a row's value cell, opened with `text`: the text
  // it gives back on OK goes to the selected objects or the page as one
  // undo step. Ctrl+Enter in a text cell opens it with what was typed
  // (Cancel then keeps what was typed); a multi-line row's value button
  // opens it with the row's value.
  void ShowMultilineEditor(int index, const wxString& text, bool keepTypedOnCancel);
  // A rich control's width or height row: "Width and Height" over its
  // value cell; Ok sets both as one undo step of the page (a locked
  // control keeps its size).
  void EditPositionSize(int index);
  // An app project's width or height row: the device list dropped under
  // its value cell; the device confirmed there sizes both layouts of the
  // project (every page scaled) and names the project's device.
  void EditDeviceSize(int index);
  // A rich control's style or state row: the list of its entries (name and
  // id) dropped under its value cell, each entry under the pointer shown
  // at once in the row's value; a click or Enter commits the entry as one
  // undo step, Escape or a click elsewhere puts the value back. False when
  // the row opens the toolkit's drop list instead.
  bool ShowListControl(int index);
  // A rich control's row pressed on its name: the controls selected on its
  // page show the state and mode the row belongs to.
  void PreviewStateOfRow(CProperty& property);
  void OnListDropDown(wxCommandEvent& event);
  // A serial text's join row (a design script's dynamic text): the
  // in-place join editor over its cell takes any text; what is typed
  // becomes the value as one undo step.
  void EditSerialTextJoin(int index);
  // The slider of a slider row, open under its cell while the designer
  // slides (null otherwise).
  wxSlider* GetSlider() const { return m_slider; }
  // The value cell of a row on the screen (empty when it is not shown).
  wxRect ValueCellOnScreen(int index) const;

  // Told after every commit (the page views draw the objects again).
  void SetCommitListener(std::function<void()> listener) { m_committed = std::move(listener); }
  // Asked before an edited value is applied and before the rows are read
  // back after it: what the rows show may have gone since they were loaded
  // (the object deleted, the page read back by undo, the project closed),
  // and the grid is bound again first. An edit of rows that were let go of
  // is dropped, and rows let go of after the edit are not read back.
  void SetBindingCheck(std::function<void()> check) { m_checkBinding = std::move(check); }
  // Asked for the pictures of new frames and page images: the designer
  // picks image files, which the project takes in; the names of its
  // images that hold them.
  void SetImageChooser(std::function<std::vector<CString>()> choose) { m_chooseImages = std::move(choose); }
  // The choosers behind a choice list's "<Import...>"-like entries: the
  // row takes what they chose.
  void SetChoiceChoosers(qv::propgrid::ChoiceChoosers choosers) { m_choosers = std::move(choosers); }
  // The dynamic-graphic dialog the grid's rows open (their own button and
  // a list's "<Dynamic...>"); none: they open nothing.
  void UseDynamicGraphicDialog(qv::propgrid::DynamicGraphicDialog dialog) { m_dynamicGraphic = std::move(dialog); }
  const qv::propgrid::DynamicGraphicDialog& GetDynamicGraphicDialog() const { return m_dynamicGraphic; }
  // "<Dynamic...>" of a list: the grid's dynamic-graphic dialog for the
  // selected row (qvpropgrid/previewlists.h); `text` back on Cancel, or
  // when the grid has no dialog or no object's row is selected.
  CString ChooseDynamicGraphic(const CString& text);
  // The column a press or the keys last moved to (0 the name column, 1
  // the value column): a double click edits the value only when its first
  // press was on the value.
  int GetKeyboardColumn() const { return m_keyboardColumn; }
  // Asked by Replace Image for the picture that replaces a project image
  // (the designer picks its file); true once the image holds it.
  void SetImageReplacer(std::function<bool(CResourceItem&)> replace) { m_replaceImage = std::move(replace); }
  // Export Data Source(s) / Export All Data Sources on a rich project's
  // rows: the project, the rows to export and the grid's count of the
  // data sources selected.
  using DataSourceExporter = std::function<void(CPrjDoc&, const std::vector<CProperty*>&, int selectionKind)>;
  void SetDataSourceExporter(DataSourceExporter exporter) { m_exportDataSources = std::move(exporter); }
  // F3 and F4 pressed while the grid has the keys go to the view of the
  // page the rows belong to (join numbers, group marks shown or hidden),
  // and Escape on a rich page's rows gives that view the keys; true when a
  // view took the key.
  void SetPageKeyForwarder(std::function<bool(CPrjItem&, int key)> forward) { m_pageKeys = std::move(forward); }
  // Ctrl+E pressed while the grid has the keys gives them to the page view
  // on top when it shows a rich page; true when it did.
  void SetRichPageFocuser(std::function<bool()> focus) { m_focusRichPage = std::move(focus); }
  // The registry the right-button menu is built and run from, lent around
  // the menu's situation (the frame's one registry); empty: the menu's own.
  void SetMenuActions(qvui::ActionLender lender) { m_menuActions = std::move(lender); }
  // The name column gets the width the designer gave it (the saved one,
  // or the divider dragged), and the value column the rest of the client
  // width, never less than 51 pixels. Until the designer gives one, the
  // name column is as wide as the labels shown need, and narrower than
  // 200 pixels only as far as the values shown need the room.
  void FitValueColumn();
  // The open editor's text box ends before its value buttons (the toolkit
  // lays it over them when it sizes the editor again for a narrower cell).
  void KeepEditorBesideButtons();

  // The grid's colours: read from the program's INI file when the grid is
  // made, written back when it goes.
  const qv::propgrid::GridColours& Colours() const { return m_colours; }
  void SetColours(const qv::propgrid::GridColours& colours);

  // ---- Drawing ---------------------------------------------------------------------
  // The grid draws its rows itself (qvpropgrid/gridpaint.h): tree lines
  // and expand boxes, row icons, the name and value texts shortened with
  // "...", group rows' name field in the category colours, check boxes,
  // colour swatches and each value cell's buttons. A press on a row's
  // expand box opens or closes it.
  wxPGCellRenderer* CellRenderer() const;
  // The row's expand box on the screen (empty for a row without rows
  // below it, or one not shown).
  wxRect ExpandBoxOnScreen(int index) const;
  // The synchronise mark left of a row's icon (empty when it has none).
  wxRect SyncMarkOnScreen(int index) const;
  // The whole row in client coordinates (above the line below it), its
  // left edge where the name column begins.
  CRect RowBounds(int index) const;
  // A press on a value button drawn in the cell of a row that is not
  // selected: the row is selected and the button acts at once (the root's
  // "-" and "+" close and open every group, a join's buttons open its
  // join editor, a list's arrow drops its list, "..." opens the row's
  // picker, slider or popup). False when no button is there, or when the
  // button is left to the row's editor.
  bool PressDrawnButton(int index, const wxPoint& at);
  // The width of the first value button of a cell (the others are a row
  // height less 3 pixels wide).
  int ValueButtonArrowWidth() const;
  // A drop list shows this many entries at most (it scrolls for more);
  // an entry is about a row high.
  static constexpr int kDropListEntries = 12;
  int DropListEntryHeight() const { return std::max(1, GetRowHeight() - 1); }

  void SaveColumnWidths(CBarLayoutStore& store);
  void LoadColumnWidths(const CBarLayoutStore& store);

  // ---- The right-button menu and its commands ------------------------------------
  // A right-button press on a row selects it and opens the menu of the
  // row (qvpropgrid/gridmenu.h); the entry chosen runs at once. While
  // the grid has the keyboard, the menu key and Shift+F10 open the
  // selected row's menu, Ctrl+C copies its value and Ctrl+V pastes.
  qv::propgrid::CGridCommands& Commands() { return m_commands; }
  // The entries of the selected row's menu, as the menu shows them.
  std::vector<qv::propgrid::GridMenuEntry> MenuEntries() const;
  const qv::propgrid::PropertyClipboard& Clipboard() const { return m_clipboard; }
  // Opens the menu of the row under the point (client coordinates) as a
  // right-button press there does; false when no row is there.
  bool OpenContextMenu(const wxPoint& at);
  // Several rows are selected (Ctrl+click on a row adds it or takes it
  // away, Shift+click selects a range) and this is one of them; their
  // values are copied together.
  bool IsOneOfSeveral(int index) const;
  // Runs a command of the menu on the selected row: a property file is
  // chosen in a file dialog first; what failed is told in a message box.
  void RunGridCommand(int id);
  // Sizes the name column to its texts and adds 35 pixels.
  void AutoColumnSize();
  // Settings: the grid's colours picked in "Property Grid Settings"; OK
  // repaints the grid in them (the INI file takes them when the grid goes).
  void EditColourSettings();

  // ---- Image preview ----------------------------------------------------------------
  // While the program's image preview is on, resting the pointer on the
  // value of an image row shows its picture in a 150 x 100 popup at the
  // grid's left edge, 45 pixels above the row; a press, a move off the
  // value or out of the grid hides it.
  bool IsPreviewShown() const;
  wxRect PreviewOnScreen() const;

  // ---- Check boxes ------------------------------------------------------------------
  // In check-box mode each row shows a box before its name: a press on
  // it, or Space on the selected row, ticks or clears the row (a group
  // with every row below it).
  wxRect CheckBoxOnScreen(int index) const;
  // Whether a check box of check-box mode was drawn yet (the row icons
  // drawn since stand one pixel higher).
  bool HasDrawnStateImage() const { return m_stateImageDrawn != 0; }
  void ToggleRowCheck(int index);

  // ---- Dragging rows ----------------------------------------------------------------
  // A row that may be dragged (an animation's frame) is pressed on its
  // name and dragged with the left button onto a row of the same list;
  // the row under the pointer is highlighted while it takes the drop, and
  // the pointer says whether it does. Near the top or bottom edge the grid
  // scrolls a line at a time. Escape or a lost mouse cancels the drag.
  bool IsDraggingRow() const { return m_dragging; }
  // The project-theme lock: an editor about to open on a page's
  // theme row (a press on its value, Enter, a double click) while the page
  // uses the project theme is given up with the grid's message. True when
  // refused; ...Later tells once the press or key is done with.
  bool RefuseThemeSwitch(const CProperty* property);
  bool RefuseThemeSwitchLater(int index);
  int GetDropRow() const { return m_dropRow; }
  // While a row is dragged its picture (its icon and name) follows the
  // pointer, its top left corner at the pointer.
  bool IsDragPictureShown() const;
  wxRect DragPictureOnScreen() const;

  // A row is as high as the text font the rows are drawn in, its leading
  // and 4 pixels; a font set on the grid keeps that height.
  bool SetFont(const wxFont& font) override;
  static int MeasuredRowHeight();

  // ---- CPropertyGridRows::IView --------------------------------------------------
  void RowsChanged() override;
  void RowChanged(int index) override;
  void ShowHelp(const CString& text) override;
  void SelectRow(int index) override;
  void ExpansionChanged() override;
  // The line of the rows at the top of the grid (a row is one line).
  int GetTopLine() const override;

 private:
  // The value cell of a row as the grid draws it: a colour's swatch and
  // the text's colour by the property's type.
  void DecorateCell(int index);
  void MeasureItem();
  void ShowRows();
  // Commits a picked value (`commit` applies it and says where the row
  // stood) unless the rows were let go of while the picker was open, and
  // reads the rows back.
  void CommitPicked(unsigned generation, const std::function<bool(qv::propgrid::CPropertyGridRows::RowPlace*)>& commit);
  void ShowPendingRows();
  void OnEditorFocusLost(wxFocusEvent& event);
  // Enter (while the grid has the keys) and Alt+A, Alt+J, Alt+R on a
  // selected join row open its join editor; true when the key was taken.
  bool OnJoinKey(const wxKeyEvent& event);
  // Typing into a text or number cell: characters the value does not take
  // are dropped.
  void OnEditorChar(wxKeyEvent& event);
  void OnEditorText(wxCommandEvent& event);
  void OnEditorKeyDown(wxKeyEvent& event);
  void OnEditorDoubleClick(wxMouseEvent& event);
  // Enter or a double click on a colour, font, slider or multi-line row
  // opens what its value button opens; false for any other row.
  bool ActivatePickerRow(int index);
  // The key handling of a row's text editor (its character filter, its
  // multi-line popup), or a value only its button edits.
  void PrepareEditor(int index);
  // The slider under a slider row's cell: the cell follows its thumb, and
  // its value goes to the objects (one undo step) when it closes on
  // Enter, Escape, Up, Down or the focus leaving it.
  void ShowSlider(int index);
  void CloseSlider(bool commit);
  void OnChanged(wxPropertyGridEvent& event);
  void OnSelected(wxPropertyGridEvent& event);
  void OnExpansion(wxPropertyGridEvent& event, bool collapsed);

  void OnRightDown(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  // A press with Ctrl adds the row to the selected ones or takes it away,
  // one with Shift selects the rows from the selected one to it; one
  // without either on one of several selected rows leaves that row alone
  // selected. Whether the press was taken.
  bool SelectSeveral(int index, const wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  // The row under a point of the client area; -1 for none.
  int RowAt(const wxPoint& at) const;
  void HighlightDropRow(int index);
  void ShowDragPicture(const wxPoint& at);
  void EndDrag();
  void OnScrollTimer();
  // Reads the rows back after a command changed objects or the page.
  void AfterCommand();
  void UpdatePreview(const wxPoint& at);
  void HidePreview();
  // What the menu's handlers ask of the grid (qvpropgrid/gridmenu.h).
  class CMenuHost;

  CQuorvelApp& m_program;
  const FlashAppState& m_richPages;
  qv::propgrid::CPropertyGridRows m_rows;
  CPropertyGridManager& m_manager;
  qv::propgrid::PropertyClipboard m_clipboard;  // the program's property clipboard
  qv::propgrid::CGridCommands m_commands;
  int m_dragRow = -1;  // the row pressed for a drag; -1 for none
  int m_dropRow = -1;  // the row under the pointer while dragging
  int m_highlighted = -1;
  bool m_dragging = false;
  wxPoint m_pressedAt;
  wxTimer m_scrollTimer;                   // scrolls while the pointer rests near an edge
  wxPopupWindow* m_dragPicture = nullptr;  // a child window: destroyed with the grid
  std::function<void(const wxString&)> m_showHelp;
  std::function<void()> m_committed;
  std::function<void()> m_checkBinding;
  std::function<std::vector<CString>()> m_chooseImages;
  qv::propgrid::ChoiceChoosers m_choosers;
  qv::propgrid::DynamicGraphicDialog m_dynamicGraphic;
  int m_keyboardColumn = 0;
  // 1 once a check box of check-box mode was drawn: the icons of every row
  // drawn after it stand one pixel higher.
  int m_stateImageDrawn = 0;
  std::function<bool(CResourceItem&)> m_replaceImage;
  DataSourceExporter m_exportDataSources;
  std::function<bool(CPrjItem&, int)> m_pageKeys;
  std::function<bool()> m_focusRichPage;
  qvui::ActionLender m_menuActions;
  class CPreview;
  std::unique_ptr<CPreview> m_preview;  // the image preview's popup and picture
  class CRenderer;
  CRenderer* m_renderer = nullptr;  // shared with the grid's cells; released with the grid
  CString m_rootIcon;               // the root row's picture, by the kind shown
  std::vector<char> m_ticked;       // by row index: ticked in check-box mode
  // A press at a point of the client area on a row's expand box opens or
  // closes the row; false when the press is elsewhere.
  bool ToggleExpandBox(int index, const wxPoint& at);
  // Enter on a row the grid has the keys for: a group closes or opens, a
  // list's row opens its list; false for any other row.
  bool ActivateGroupOrListRow(int index);
  // Selects a list's row and opens its list; false for any other row.
  bool OpenRowList(int index);
  // Closes an open group row, opens a closed one.
  void SwitchGroup(int index, wxPGProperty* property);
  // The page the shown rows belong to (the page's own, or its objects');
  // null when none is shown.
  CPrjItem* PageOfRows();
  CString m_hovered = "<None>";        // the image value under the pointer
  std::vector<wxPGProperty*> m_shown;  // by row index
  unsigned m_generation = 0;           // counts the loads, so a deferred commit finds its rows
  qv::propgrid::GridColours m_colours;
  int m_nameWidth = 200;       // the name column the designer asked for
  int m_fittedName = -1;       // the name column's width the last fit gave
  bool m_splitChosen = false;  // the designer gave the name column its width
  // The name column and the value cell the rows shown need to draw their
  // labels and values whole.
  std::pair<int, int> ColumnsNeeded();
  bool m_filling = false;
  // Several rows are drawn selected: once they are not, the grid is
  // painted again (the toolkit repaints only the rows its selection left).
  bool m_drawnSeveral = false;
  void RepaintAfterSeveral();
  int m_changing = 0;             // inside the grid's change event
  bool m_rebuildPending = false;  // rows loaded in it, their cells not yet replaced
  bool m_multilineOpen = false;   // the cell's editor keeps its edit while "Multiline Edit" runs
  wxSlider* m_slider = nullptr;   // a child window: destroyed with the grid
  std::unique_ptr<qv::propgrid::CSliderEdit> m_sliderEdit;
  int m_sliderRow = -1;
  unsigned m_sliderGeneration = 0;
};

// "Property Grid Settings" over the default colours, for the test that
// opens every dialog.
wxDialog* MakeGridSettingsDialog(wxWindow* parent);

class CObjPropBar : public wxPanel {
 public:
  static constexpr int kId = 61580;
  static constexpr int kHelpId = 61584;

  // Creates the grid and the help pane; the size comes from the frame's
  // stored bar place, and the grid's column widths from the profile; the
  // grid works for the program (and reads its rich-page state).
  CObjPropBar(wxWindow* frame, CQuorvelApp& program, const FlashAppState& richPages, CPropertyGridManager& manager,
              CBarLayoutStore& store);
  ~CObjPropBar() override;

  CObjPropGrid* GetGrid() const { return m_grid; }
  wxTextCtrl* GetHelpPane() const { return m_help; }
  // The grid's column widths go to the profile.
  void SaveSettings();
  void LoadColumnWidths();
  // Where the docking manager holds the bar.
  bool IsHorzDocked() const;
  bool IsVertDocked() const;
  bool IsFloating() const;

 private:
  void CreateChildren();
  void PlaceChildren();

  CQuorvelApp& m_program;
  const FlashAppState& m_richPages;
  CPropertyGridManager& m_manager;
  CBarLayoutStore& m_store;
  CObjPropGrid* m_grid = nullptr;  // child windows: destroyed with the bar
  wxTextCtrl* m_help = nullptr;
};

}  // namespace qv::windows
