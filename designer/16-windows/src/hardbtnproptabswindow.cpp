// The Remote Editor's object tabs on the screen: a wxGrid that shows the
// tab's grid model (header row as column labels, the name column as row
// labels). Clicks, edits and the Copy/Paste menu go to the model, and the
// grid is filled again from it. Enter and Escape stay in the tab (they
// never close the manager); F12 compiles the project. The List tab adds
// its buttons, its two check boxes and its "# Items" box below the grid;
// "<Import>... " in an image cell opens the graphic file dialog.
#include "hardbtnproptabswindow.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

#include "qvapp/app.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvshell/shell.h"
#include "qvwindows/mainframe.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/hardbtnproptabs.h"

#include "graphicpagewindow.h"
#include "keygridview.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::windows::hardkeys;

enum { kTabMenuCopy = 100, kTabMenuPaste = 101 };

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
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetDefaultCellOverflow(false);
    // Rows keep their height; column dividers still move.
    m_grid->DisableDragRowSize();
    m_grid->DisableDragColMove();
    // The Image tab keeps the grid's lines.
    m_grid->EnableGridLines(tab.Kind() == kTabImage);
    m_list = dynamic_cast<CHardBtnPropListTab*>(&tab);
    if (m_list) AddListControls(sizer);
    if (m_list || tab.Kind() == kTabImage) tab.SetImportPicker([this] { return PickImportFile(); });
    Bind();
    Refresh();
    // The name column and the shown columns share the grid's width.
    m_grid->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      FitColumns();
    });
    FitColumns();
  }

  void EndEdit() {
    if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
    m_grid->HideCellEditControl();
  }

 private:
  void Refresh() {
    ShowKeyGridCells(*m_grid, m_tab.Grid(), KeyGridLook{-1, true, true});
    RefreshListControls();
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
    sizer->Add(buttons, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    m_retain = new wxCheckBox(this, wxID_ANY, "Retain List Position");
    m_retain->SetName("m_listRetain");
    sizer->Add(m_retain, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    auto* count = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString entries;
    for (int i = 0; i <= m_list->MaxItems(); ++i) entries.Add(wxString::Format("%d", i));
    m_count = new wxComboBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(70, -1), entries, wxTE_PROCESS_ENTER);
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
    Refresh();
  }
  template <typename Command>
  void ListCommand(Command command) {
    EndEdit();
    TakeKeyGridSelection(*m_grid, m_tab.Grid());
    command();
    Refresh();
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
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_retain, m_sizeAtRunTime, m_count}) control->Enable(hasList);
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
    if (id == kTabMenuCopy) m_tab.Grid().EditCopy();
    else if (id == kTabMenuPaste && m_tab.Grid().EditPaste()) m_tab.OnCellsPasted();
    Refresh();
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
        Refresh();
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
      Refresh();
    });
    m_grid->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
      event.Skip();
      if (!m_list) return;
      m_list->SetCurrentRow(event.GetRow() + 1);
      CallAfter([this] {
        TakeKeyGridSelection(*m_grid, m_tab.Grid());
        RefreshListControls();
      });
    });
    m_grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
      const int r = event.GetRow() + 1, c = event.GetCol() + 1;
      const CKeyGrid::EditStart start = m_tab.Grid().StartCellEdit(r, c);
      if (!start.started || start.editor == EditorKind::kNone) event.Veto();
      // A long text opens the multi-line pop-up over the cell at once.
      if (start.started && start.editor == EditorKind::kLongText) {
        event.Veto();
        CallAfter([this, r, c] {
          const CString text = EditLongTextCell(this, *m_grid, m_tab.Grid(), r, c);
          m_tab.Grid().EndCellEdit(r, c, text);
          Refresh();
          m_grid->SetFocus();
        });
      }
    });
    m_grid->Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& event) {
      m_tab.Grid().EndCellEdit(event.GetRow() + 1, event.GetCol() + 1, A(event.GetString()));
      // The grid shows what the model holds, not what was typed.
      event.Veto();
      CallAfter([this] { Refresh(); });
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
        return Refresh();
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
        return Refresh();
      }
      if (m_grid->CanEnableCellControl()) m_grid->EnableCellEditControl();
    });
  }

  CHardBtnPropTab& m_tab;
  CQuorvelShell& m_shell;
  CPrjDoc& m_document;
  wxGrid* m_grid = nullptr;
  CHardBtnPropListTab* m_list = nullptr;
  wxButton *m_clear = nullptr, *m_moveUp = nullptr, *m_moveDown = nullptr;
  wxCheckBox *m_retain = nullptr, *m_sizeAtRunTime = nullptr;
  wxComboBox* m_count = nullptr;
  bool m_applyingCount = false;
};

}  // namespace

wxWindow* MakeHardBtnPropTabPage(wxWindow* parent, CHardBtnPropTab& tab, CQuorvelShell& shell, CPrjDoc& document) {
  return new CHardBtnPropTabPage(parent, tab, shell, document);
}

void EndHardBtnPropTabEdit(wxWindow* page) {
  if (auto* tabPage = dynamic_cast<CHardBtnPropTabPage*>(page)) tabPage->EndEdit();
}

}  // namespace qv::windows
