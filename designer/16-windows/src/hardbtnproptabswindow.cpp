// The Remote Editor's object tabs on the screen: a wxGrid that shows the
// tab's grid model (header row as column labels, the name column as row
// labels). Clicks, edits and the Copy/Paste menu go to the model, and the
// grid is filled again from it. Enter and Escape stay in the tab (they
// never close the manager); F12 compiles the project.
#include "hardbtnproptabswindow.h"

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

#include "qvapp/app.h"
#include "qvshell/shell.h"
#include "qvwindows/mainframe.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/hardbtnproptabs.h"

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
    m_grid->EnableGridLines(false);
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
  void Refresh() { ShowKeyGridCells(*m_grid, m_tab.Grid(), KeyGridLook{-1, true, true}); }

  void FitColumns() {
    int shown = 1;
    for (int c = 0; c < m_grid->GetNumberCols(); ++c) shown += m_grid->IsColShown(c) ? 1 : 0;
    const int width = std::max(60, (m_grid->GetClientSize().x - 2) / shown);
    m_grid->SetRowLabelSize(width);
    for (int c = 0; c < m_grid->GetNumberCols(); ++c)
      if (m_grid->IsColShown(c)) m_grid->SetColSize(c, width);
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
    m_grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
      const CKeyGrid::EditStart start = m_tab.Grid().StartCellEdit(event.GetRow() + 1, event.GetCol() + 1);
      if (!start.started || start.editor == EditorKind::kNone) event.Veto();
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
};

}  // namespace

wxWindow* MakeHardBtnPropTabPage(wxWindow* parent, CHardBtnPropTab& tab, CQuorvelShell& shell, CPrjDoc& document) {
  return new CHardBtnPropTabPage(parent, tab, shell, document);
}

void EndHardBtnPropTabEdit(wxWindow* page) {
  if (auto* tabPage = dynamic_cast<CHardBtnPropTabPage*>(page)) tabPage->EndEdit();
}

}  // namespace qv::windows
