// The Remote Editor's object tabs on the screen: a wxGrid that shows the
// tab's grid model (header row as column labels, the name column as row
// labels). Clicks, edits and the Copy/Paste menu go to the model, and the
// grid is filled again from it. Enter and Escape stay in the tab (they
// never close the manager); F12 compiles the project. The List tab adds
// its buttons, its two check boxes and its "# Items" box below the grid;
// "<Import>... " in an image cell opens the graphic file dialog; the Image
// and List tabs' "Image Lists..." opens the image list dialog for the row.
#include "hardbtnproptabswindow.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "qvapp/app.h"
#include "qvimageres/imageres.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvobjects/animatedobject.h"
#include "qvshell/shell.h"
#include "qvwindows/imagelistdialog.h"
#include "qvwindows/mainframe.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/hardbtnproptabs.h"
#include "qvwindows/surface.h"

#include "graphicpagewindow.h"
#include "keygridview.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::windows::hardkeys;

enum { kTabMenuCopy = 100, kTabMenuPaste = 101 };

// The small window beside an image cell's list that shows the picture of
// the entry under the mouse (over the tab's page, above its grid).
class CImagePreviewPopup : public wxWindow {
 public:
  explicit CImagePreviewPopup(wxWindow* parent)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1), wxBORDER_SIMPLE) {
    SetName("m_imagePreview");
    Hide();
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      if (m_picture.IsOk()) dc.DrawBitmap(m_picture, 2, 2);
    });
  }
  // The picture of the file: false (and nothing shown) when it cannot be
  // read.
  bool SetImage(const CString& path) {
    m_path.Empty();
    m_picture = wxBitmap();
    std::unique_ptr<CImageResource> image(path.IsEmpty() ? nullptr : GetImageClass(path.GetString()));
    if (!image || !image->LoadImageFile(path) || image->GetWidth() <= 0 || image->GetHeight() <= 0) return false;
    const int width = image->GetWidth(), height = image->GetHeight();
    m_picture = wxBitmap(DrawToImage(width, height, [&](HDC dc) {
      image->PaintDIB(dc, RECT{0, 0, width, height}, 0, 0, 0, 0, 0, FALSE);
    }));
    m_path = path;
    m_size = wxSize(width + 4, height + 4);
    SetSize(m_size);
    Refresh();
    return true;
  }
  const CString& Path() const { return m_path; }
  // Shown at the point with the picture's size.
  void ShowAt(const wxPoint& at) {
    const wxPoint place = GetParent()->ScreenToClient(at);
    SetSize(std::max(0, place.x), std::max(0, place.y), m_size.x, m_size.y);
    if (!IsShown()) Show();
    Raise();
  }

 private:
  wxSize m_size;
  wxBitmap m_picture;
  CString m_path;
};

class CHardBtnPropTabPage : public wxPanel {
 public:
  CHardBtnPropTabPage(wxWindow* parent, CHardBtnPropTab& tab, CQuorvelShell& shell, CPrjDoc& document)
      : wxPanel(parent, wxID_ANY), m_tab(tab), m_shell(shell), m_document(document) {
    SetName(wxString("m_tab") + TabCaption(tab.Kind()));
    m_grid = new wxGrid(this, wxID_ANY);
    m_grid->SetName("m_tabGrid");
    // Room for a few rows; the grid scrolls through the rest.
    m_grid->SetMinSize(wxSize(420, 190));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 3);
    SetSizer(sizer);
    const CKeyGrid& grid = tab.Grid();
    m_grid->CreateGrid(std::max(0, grid.RowCount() - 1), std::max(0, grid.ColumnCount() - 1));
    UseMarkedRowLabels(*m_grid);
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetDefaultCellOverflow(false);
    // Rows keep their height; column dividers still move.
    m_grid->DisableDragRowSize();
    m_grid->DisableDragColMove();
    // The Image tab keeps the grid's lines.
    m_grid->EnableGridLines(tab.Kind() == kTabImage);
    m_list = dynamic_cast<CHardBtnPropListTab*>(&tab);
    if (m_list) AddListControls(sizer);
    m_image = dynamic_cast<CHardBtnPropImageTab*>(&tab);
    if (m_image) AddImageListButton(sizer);
    if (m_list || tab.Kind() == kTabImage) tab.SetImportPicker([this] { return PickImportFile(); });
    Bind();
    ShowGrid();
    // The name column and the shown columns share the grid's width.
    m_grid->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      FitColumns();
    });
    FitColumns();
  }

  void ShowCells() { ShowGrid(); }

  void EndEdit() {
    if (m_imageList) EndImageList(false);
    if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
    m_grid->HideCellEditControl();
  }

 private:
  void ShowGrid() {
    ShowKeyGridCells(*m_grid, m_tab.Grid(), KeyGridLook{-1, true, true});
    RefreshListControls();
    RefreshImageListButton();
  }

  // ---- The Image tab's "Image Lists..." ----
  // (The Image tab's below its grid, the List tab's beside its buttons.)
  void AddImageListButton(wxBoxSizer* sizer) {
    m_imageLists = new wxButton(this, wxID_ANY, "Image Lists...");
    m_imageLists->SetName("m_imageLists");
    if (m_list)
      sizer->Add(m_imageLists, 0, wxLEFT, 12);
    else
      sizer->Add(m_imageLists, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM | wxTOP, 6);
    m_imageLists->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenImageLists(); });
  }
  int ImageListRow() const { return m_grid->GetGridCursorRow() + 1; }
  bool OffersImageList(int row) const {
    return m_list ? m_list->CanChooseImageList(row) : m_image && m_image->ImageListObject(row) != nullptr;
  }
  void RefreshImageListButton() {
    if (m_imageLists) m_imageLists->Enable(OffersImageList(ImageListRow()));
  }
  // The row's key (or list item): its list chosen in "Image Lists", taken
  // on OK.
  void OpenImageLists() {
    const int row = ImageListRow();
    if (!OffersImageList(row)) return;
    EndEdit();
    ImageListRequest request;
    request.document = &m_document;
    if (m_list) {
      m_list->ImageListKeySize(request.keyWidth, request.keyHeight);
      request.listName = m_list->ImageListFileName(row);
    } else {
      request.object = dynamic_cast<CAnimatedObject*>(m_image->ImageListObject(row));
      m_image->ImageListKeySize(row, request.keyWidth, request.keyHeight);
      request.listName = m_image->ImageListFileName(row);
    }
    request.imagesFolder = m_shell.GetBuiltInImagesFolder();
    CString name, path;
    if (RunImageListDialog(wxGetTopLevelParent(this), m_shell, request, name, path)) {
      if (m_list)
        m_list->SetRowImageList(row, name, path);
      else
        m_image->SetImageListChosen(row, name, path);
      ShowGrid();
    }
    m_grid->SetFocus();
  }

  // ---- The List tab's controls ----
  void AddListControls(wxBoxSizer* sizer) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_clear = new wxButton(this, wxID_ANY, "Clear");
    m_moveUp = new wxButton(this, wxID_ANY, "Move Up");
    m_moveDown = new wxButton(this, wxID_ANY, "Move Down");
    m_clear->SetName("m_listClear");
    m_moveUp->SetName("m_listMoveUp");
    m_moveDown->SetName("m_listMoveDown");
    buttons->Add(m_clear, 0, wxRIGHT, 6);
    buttons->Add(m_moveUp, 0, wxRIGHT, 6);
    buttons->Add(m_moveDown, 0);
    buttons->AddStretchSpacer();
    AddImageListButton(buttons);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    m_retain = new wxCheckBox(this, wxID_ANY, "Retain List Position");
    m_retain->SetName("m_listRetain");
    sizer->Add(m_retain, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    auto* count = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString entries;
    for (int i = 0; i <= m_list->MaxItems(); ++i) entries.Add(wxString::Format("%d", i));
    m_count =
        new wxComboBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(70, -1), entries, wxTE_PROCESS_ENTER);
    m_count->SetName("m_listItemCount");
    count->Add(m_count, 0, wxALIGN_CENTER_VERTICAL);
    count->Add(new wxStaticText(this, wxID_ANY, "# Items"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    m_sizeAtRunTime = new wxCheckBox(this, wxID_ANY, "Program Sets List Size at Run-time");
    m_sizeAtRunTime->SetName("m_listSizeAtRunTime");
    count->Add(m_sizeAtRunTime, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    sizer->Add(count, 0, wxALL, 6);
    m_clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ListCommand([this] { m_list->Clear(); }); });
    m_moveUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ListCommand([this] { m_list->MoveUp(); }); });
    m_moveDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ListCommand([this] { m_list->MoveDown(); }); });
    m_retain->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_list->SetRetainPosition(m_retain->GetValue()); });
    m_sizeAtRunTime->Bind(wxEVT_CHECKBOX,
                          [this](wxCommandEvent&) { m_list->SetSizeAtRunTime(m_sizeAtRunTime->GetValue()); });
    m_count->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ApplyItemCount(); });
    m_count->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ApplyItemCount(); });
    m_count->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      CallAfter([this] { ApplyItemCount(); });
    });
  }
  void ApplyItemCount() {
    if (!m_list || m_applyingCount) return;
    const CString text = A(m_count->GetValue());
    CString shown;
    shown.Format("%d", m_list->ItemCount());
    if (text == shown) return;
    m_applyingCount = true;
    EndEdit();
    m_list->SetItemCountText(text);
    m_applyingCount = false;
    ShowGrid();
  }
  template <typename Command>
  void ListCommand(Command command) {
    EndEdit();
    TakeKeyGridSelection(*m_grid, m_tab.Grid());
    command();
    ShowGrid();
    const int row = m_list->CurrentRow();
    if (row >= 1) {
      m_grid->SetGridCursor(row - 1, std::max(0, m_grid->GetGridCursorCol()));
      m_grid->MakeCellVisible(row - 1, 0);
      m_grid->SelectRow(row - 1);
    }
  }
  void RefreshListControls() {
    if (!m_list) return;
    const CHardBtnPropListTab::Buttons buttons = m_list->GetButtons();
    m_clear->Enable(buttons.clear);
    m_moveUp->Enable(buttons.moveUp);
    m_moveDown->Enable(buttons.moveDown);
    m_retain->SetValue(m_list->RetainPosition());
    m_sizeAtRunTime->SetValue(m_list->SizeAtRunTime());
    const bool hasList = m_list->ListObject() != nullptr;
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_retain, m_sizeAtRunTime, m_count})
      control->Enable(hasList);
    if (!m_count->HasFocus()) m_count->ChangeValue(wxString::Format("%d", m_list->ItemCount()));
  }

  // "<Import>... ": the graphic file dialog in the folder last used.
  CString PickImportFile() {
    using qv::objdialogs::CGraphFileDlg;
    const CString filter = CString("Bitmap Files (*.BMP)|*.bmp|PCX Files (*.PCX)|*.pcx|") +
                           "DIB Files (*.DIB)|*.dib|JPEG Files (*.JPG)|*.jpg|" + "PNG Files (*.PNG)|*.png|" +
                           "All Graphic Files (*.BMP;*.PCX;*.DIB;*.JPG;*.PNG)|*.bmp;*.pcx;*.dib;*.jpg;*.png||";
    CGraphFileDlg dialog(TRUE, CString(), CString(),
                         CGraphFileDlg::kHideReadOnly | CGraphFileDlg::kShowHelp | CGraphFileDlg::kPathMustExist |
                             CGraphFileDlg::kFileMustExist | CGraphFileDlg::kNoNetworkButton,
                         filter, "Import", CGraphFileDlg::kModeGraphicPage, nullptr);
    dialog.SetInitialFolder(m_shell.GetLastGraphicsDir());
    const int index = m_shell.GetGraphicsTypeIndex();
    dialog.SetFilterIndex(index > 0 ? index : 6);
    const std::optional<CString> picked =
        RunGraphicFileWindow(wxGetTopLevelParent(this), dialog, [this](int topic) { m_shell.OpenHelpTopic(topic); });
    if (!picked) return CString();
    if (!CGraphFileDlg::PathExists(*picked, FALSE)) return CString();
    m_shell.SetGraphicsTypeIndex(dialog.GetFilterIndex());
    m_shell.SetLastGraphicsDir(A(wxFileName(U(*picked)).GetPath()));
    return *picked;
  }

  // The columns share the grid's width, none narrower than its header.
  void FitColumns() {
    wxClientDC dc(m_grid);
    dc.SetFont(m_grid->GetLabelFont());
    std::vector<int> least;
    int shown = 1, fixed = 0;
    for (int c = 0; c < m_grid->GetNumberCols(); ++c) {
      const int header = m_grid->IsColShown(c) ? dc.GetTextExtent(m_grid->GetColLabelValue(c)).x + 12 : 0;
      least.push_back(header);
      shown += m_grid->IsColShown(c) ? 1 : 0;
    }
    const int width = std::max(60, (m_grid->GetClientSize().x - 2) / shown);
    // Columns whose header needs more than the share take it; the others
    // share what is left.
    int wide = 0;
    for (int header : least)
      if (header > width) {
        fixed += header;
        ++wide;
      }
    const int share = shown > wide ? std::max(60, (m_grid->GetClientSize().x - 2 - fixed) / (shown - wide)) : width;
    m_grid->SetRowLabelSize(share);
    for (int c = 0; c < m_grid->GetNumberCols(); ++c)
      if (m_grid->IsColShown(c)) m_grid->SetColSize(c, std::max(share, least[static_cast<size_t>(c)]));
  }

  void Command(int id) {
    TakeKeyGridSelection(*m_grid, m_tab.Grid());
    if (id == kTabMenuCopy)
      m_tab.Grid().EditCopy();
    else if (id == kTabMenuPaste && m_tab.Grid().EditPaste())
      m_tab.OnCellsPasted();
    ShowGrid();
  }

  void Compile() {
    if (m_shell.App().IsWizardMode()) return;
    // The manager's project is compiled as the frame's command does it.
    if (auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow())) {
      EndEdit();
      m_shell.SetActiveDocument(&m_document, TRUE, FALSE);
      frame->RunCommand(cmd::kCompileProject);
    }
  }

  void Bind() {
    // A click on a check cell toggles it; other cells are edited with
    // Enter, F2 or a double click.
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
      const int r = event.GetRow() + 1, c = event.GetCol() + 1;
      if (m_tab.Grid().IsCheckCell(r, c)) {
        m_grid->SetGridCursor(event.GetRow(), event.GetCol());
        m_tab.OnGridClick(r, c);
        ShowGrid();
        return;
      }
      m_tab.OnGridClick(r, c);
      event.Skip();
    });
    // The List tab: the item number selects its row, and the buttons
    // follow the current row.
    m_grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent& event) {
      if (!m_list || event.GetRow() < 0) return event.Skip();
      m_tab.OnGridClick(event.GetRow() + 1, 0);
      m_grid->SetGridCursor(event.GetRow(), 0);
      m_grid->SelectRow(event.GetRow());
      ShowGrid();
    });
    m_grid->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
      event.Skip();
      if (m_imageLists) m_imageLists->Enable(OffersImageList(event.GetRow() + 1));
      if (!m_list) return;
      m_list->OnGridSelChanged(event.GetRow() + 1);
      CallAfter([this] {
        TakeKeyGridSelection(*m_grid, m_tab.Grid());
        RefreshListControls();
      });
    });
    m_grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
      const int r = event.GetRow() + 1, c = event.GetCol() + 1;
      const CKeyGrid::EditStart start = m_tab.Grid().StartCellEdit(r, c);
      if (!start.started || start.editor == EditorKind::kNone) event.Veto();
      // An image cell's list shows the picture of the entry under the
      // mouse.
      if (start.started && start.editor == EditorKind::kList && m_tab.Grid().IsImageColumn(c)) {
        event.Veto();
        CallAfter([this, r, c] { OpenImageList(r, c); });
        return;
      }
      // A long text opens the multi-line pop-up over the cell at once.
      if (start.started && start.editor == EditorKind::kLongText) {
        event.Veto();
        CallAfter([this, r, c] {
          const CString text = EditLongTextCell(this, *m_grid, m_tab.Grid(), r, c);
          m_tab.Grid().EndCellEdit(r, c, text);
          ShowGrid();
          m_grid->SetFocus();
        });
      }
    });
    m_grid->Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& event) {
      m_tab.Grid().EndCellEdit(event.GetRow() + 1, event.GetCol() + 1, A(event.GetString()));
      // The grid shows what the model holds, not what was typed.
      event.Veto();
      CallAfter([this] { ShowGrid(); });
    });
    m_grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent& event) {
      if (!m_grid->IsInSelection(event.GetRow(), event.GetCol())) {
        m_grid->ClearSelection();
        m_grid->SetGridCursor(event.GetRow(), event.GetCol());
      }
      m_grid->MakeCellVisible(event.GetRow(), event.GetCol());
      wxMenu menu;
      menu.Append(kTabMenuCopy, "Copy");
      menu.Append(kTabMenuPaste, "Paste");
      menu.Bind(wxEVT_MENU, [this](wxCommandEvent& command) { Command(command.GetId()); });
      PopupMenu(&menu);
    });
    m_grid->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      if (event.ControlDown() && key == 'C') return Command(kTabMenuCopy);
      if (event.ControlDown() && key == 'V') return Command(kTabMenuPaste);
      // Delete on a list item's page flip: no flip.
      if (key == WXK_DELETE && m_list && m_grid->GetGridCursorCol() + 1 == CHardBtnPropListTab::kPageFlip &&
          m_list->ClearPageFlip(m_grid->GetGridCursorRow() + 1))
        return ShowGrid();
      event.Skip();
    });
    // Enter and Escape are the tab's and never reach the manager's OK or
    // Cancel: Enter opens the cell's editor (or toggles a check cell) and
    // ends an open edit keeping the text, Escape ends it without. F12
    // compiles.
    wxPanel::Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      if (key == WXK_F12) return Compile();
      const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
      if (!enter && key != WXK_ESCAPE) return event.Skip();
      // The image list: Escape leaves the cell (Enter is the list's own).
      if (m_imageList) {
        if (!enter) EndImageList(false);
        return;
      }
      // Enter in the "# Items" box applies it.
      if (m_count && wxWindow::FindFocus() == m_count) {
        if (enter) ApplyItemCount();
        return;
      }
      if (m_grid->IsCellEditControlEnabled()) {
        if (enter) m_grid->SaveEditControlValue();
        m_grid->HideCellEditControl();
        m_grid->DisableCellEditControl();
        m_grid->SetFocus();
        return;
      }
      const int r = m_grid->GetGridCursorRow() + 1, c = m_grid->GetGridCursorCol() + 1;
      if (!enter || r < 1 || c < 1) return;
      if (m_tab.Grid().IsCheckCell(r, c)) {
        m_tab.OnGridClick(r, c);
        return ShowGrid();
      }
      if (m_grid->CanEnableCellControl()) m_grid->EnableCellEditControl();
    });
  }

  CHardBtnPropTab& m_tab;
  CQuorvelShell& m_shell;
  CPrjDoc& m_document;
  // ---- An image cell's list with its preview ----
  void OpenImageList(int r, int c) {
    if (m_imageList) return;
    const GridCell* cell = m_tab.Grid().GetCellAt(r, c);
    if (!cell) return;
    m_imageRow = r;
    m_imageColumn = c;
    m_imageInitial = cell->text;
    wxArrayString entries;
    for (const CString& option : ImageColumnOptions(cell->options)) entries.Add(U(option));
    wxWindow* area = m_grid->GetGridWindow();
    m_grid->MakeCellVisible(r - 1, c - 1);
    const wxRect rect = m_grid->CellToRect(r - 1, c - 1);
    const wxPoint at = m_grid->CalcScrolledPosition(rect.GetPosition());
    m_imageList = new wxListBox(area, wxID_ANY, at, wxDefaultSize, entries, wxLB_SINGLE);
    m_imageList->SetName("m_imageList");
    const int wide = m_imageList->GetBestSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_imageList);
    const int height = std::max(rect.height * 3, std::min(250, area->GetClientSize().y - at.y));
    m_imageList->SetSize(wxSize(std::max(rect.width, wide), height));
    const int shown = m_imageList->FindString(U(m_imageInitial));
    m_imageList->SetSelection(shown == wxNOT_FOUND ? 0 : shown);
    m_preview = new CImagePreviewPopup(this);
    m_imageList->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
      event.Skip();
      PreviewEntry(event.GetPosition());
    });
    // A press picks the entry under the pointer; the release takes it.
    m_imageList->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      const int entry = m_imageList->HitTest(event.GetPosition());
      if (entry != wxNOT_FOUND) m_imageList->SetSelection(entry);
    });
    m_imageList->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
      if (m_imageList->HitTest(event.GetPosition()) != wxNOT_FOUND) CallAfter([this] { EndImageList(true); });
    });
    // A double click, and Enter (the list box tells it as one), take the
    // entry.
    m_imageList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EndImageList(true); });
    // The focus going to another control ends the list; the preview
    // showing takes it from nobody.
    m_imageList->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      CallAfter([this] {
        if (!m_imageList) return;
        wxWindow* focus = wxWindow::FindFocus();
        if (!focus || focus == m_preview) return m_imageList->SetFocus();
        if (focus != m_imageList) EndImageList(false);
      });
    });
    m_imageList->SetFocus();
    // The Enter that takes an entry never presses the manager's OK: it
    // waits while the list is open.
    if (wxWindow* ok = wxGetTopLevelParent(this)->FindWindow(wxID_OK)) {
      m_okWaits = ok->IsEnabled();
      ok->Disable();
    }
  }
  // The picture of the entry under the point (the list's own), beside the
  // list: 100 pixels left of it and 40 above the pointer.
  void PreviewEntry(const wxPoint& point) {
    if (!m_imageList || !m_preview) return;
    const int entry = m_imageList->HitTest(point);
    if (entry == wxNOT_FOUND) return HidePreview();
    const CString text = A(m_imageList->GetString(static_cast<unsigned>(entry)));
    if (text == m_previewed) return;
    m_previewed = text;
    const CString path = m_tab.PreviewImagePath(m_imageRow, text);
    if (path.IsEmpty() || !m_preview->SetImage(path)) {
      m_preview->Hide();
      return;
    }
    const wxPoint screen = m_imageList->ClientToScreen(point);
    m_preview->ShowAt(wxPoint(m_imageList->GetScreenPosition().x - 100, screen.y - 40));
    if (wxWindow::FindFocus() != m_imageList) m_imageList->SetFocus();
  }
  void HidePreview() {
    if (m_preview && m_preview->IsShown()) m_preview->Hide();
    m_previewed.Empty();
  }
  void EndImageList(bool take) {
    if (!m_imageList) return;
    wxListBox* list = m_imageList;
    m_imageList = nullptr;
    const CString text = take && list->GetSelection() != wxNOT_FOUND ? A(list->GetStringSelection()) : m_imageInitial;
    list->Hide();
    wxTheApp->ScheduleForDestruction(list);
    if (m_preview) {
      m_preview->Hide();
      m_preview->Destroy();
      m_preview = nullptr;
    }
    m_previewed.Empty();
    m_tab.Grid().EndCellEdit(m_imageRow, m_imageColumn, text);
    ShowGrid();
    m_grid->SetFocus();
    if (m_okWaits) {
      m_okWaits = false;
      CallAfter([this] {
        if (wxWindow* ok = wxGetTopLevelParent(this)->FindWindow(wxID_OK)) ok->Enable();
      });
    }
  }

 public:
  // Ends an open image list: true when one was open.
  bool EndList(bool take) {
    if (!m_imageList) return false;
    EndImageList(take);
    return true;
  }
  // The picture the preview shows now ("" when none is shown).
  CString PreviewShown() const { return m_preview && m_preview->IsShown() ? m_preview->Path() : CString(); }

 private:
  wxListBox* m_imageList = nullptr;
  bool m_okWaits = false;
  CImagePreviewPopup* m_preview = nullptr;
  int m_imageRow = 0, m_imageColumn = 0;
  CString m_imageInitial, m_previewed;

  wxGrid* m_grid = nullptr;
  CHardBtnPropListTab* m_list = nullptr;
  CHardBtnPropImageTab* m_image = nullptr;
  wxButton* m_imageLists = nullptr;
  wxButton *m_clear = nullptr, *m_moveUp = nullptr, *m_moveDown = nullptr;
  wxCheckBox *m_retain = nullptr, *m_sizeAtRunTime = nullptr;
  wxComboBox* m_count = nullptr;
  bool m_applyingCount = false;
};

}  // namespace

wxWindow* MakeHardBtnPropTabPage(wxWindow* parent, CHardBtnPropTab& tab, CQuorvelShell& shell, CPrjDoc& document) {
  return new CHardBtnPropTabPage(parent, tab, shell, document);
}

void ShowHardBtnPropTabCells(wxWindow* page) {
  if (auto* tabPage = dynamic_cast<CHardBtnPropTabPage*>(page)) tabPage->ShowCells();
}

void EndHardBtnPropTabEdit(wxWindow* page) {
  if (auto* tabPage = dynamic_cast<CHardBtnPropTabPage*>(page)) tabPage->EndEdit();
}

bool EndHardBtnPropTabList(wxWindow* page, bool take) {
  auto* tabPage = dynamic_cast<CHardBtnPropTabPage*>(page);
  return tabPage && tabPage->EndList(take);
}

wxString HardBtnPropTabPreview(wxWindow* page) {
  auto* tabPage = dynamic_cast<CHardBtnPropTabPage*>(page);
  return tabPage ? U(tabPage->PreviewShown()) : wxString();
}

}  // namespace qv::windows
