// The property sheet of a scrolling list on the screen over its model
// (qvobjects/listsheet.h): the "Text" page's item grid and the "Design"
// page, every change applied to the list at once; OK checks the items.
#include "qvwindows/listsheetwindow.h"

#include <wx/grid.h>
#include <wx/notebook.h>

#include <memory>

#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/listsheet.h"
#include "qvui/msgbox.h"
#include "qvwindows/pickers.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objects::CScrollListDesign;
using qv::objects::CScrollListPropSheet;
using qv::objects::CScrollListText;

// The grid shows the model's cells without its header row and row-number
// column (those are the grid's labels).
class CScrollListTextPanel : public CScrollListTextBase {
 public:
  CScrollListTextPanel(wxWindow* parent, CScrollListText& page) : CScrollListTextBase(parent), m_page(page) {
    m_grid = new wxGrid(m_gridArea, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_grid, 1, wxEXPAND);
    m_gridArea->SetSizer(sizer);
    m_grid->SetName("m_itemGrid");
    const bool vertical = m_page.IsVertical != 0;
    m_itemsLabel->Show(vertical);
    m_itemsToUse->Show(vertical);
    m_grid->CreateGrid(m_page.RowCount - 1, m_page.GetColumnCount() - 1);
    m_grid->SetRowLabelSize(36);
    for (int c = 1; c < m_page.GetColumnCount(); ++c) m_grid->SetColLabelValue(c - 1, U(m_page.Cell(0, c)));
    for (int r = 1; r < m_page.RowCount; ++r) m_grid->SetRowLabelValue(r - 1, U(m_page.Cell(r, 0)));
    SetCellTypes();
    ShowCells();
    bool sized = false;
    for (size_t c = 1; c < m_page.ColumnWidths.size(); ++c)
      if (m_page.ColumnWidths[c] > 0) {
        m_grid->SetColSize(static_cast<int>(c) - 1, m_page.ColumnWidths[c]);
        sized = true;
      }
    if (!sized) m_grid->AutoSizeColumns(false);
    if (m_grid->GetColSize(0) < 160) m_grid->SetColSize(0, 160);

    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
      const int row = event.GetRow() + 1, column = event.GetCol() + 1;
      m_page.OnGridClick(row, column);
      if (m_page.IsButtonCell(row, column)) ShowRow(row);
      event.Skip();
    });
    m_grid->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
      m_page.CurrentRow = event.GetRow() + 1;
      m_page.CurrentColumn = event.GetCol() + 1;
      event.Skip();
    });
    m_grid->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
      const int row = event.GetRow() + 1, column = event.GetCol() + 1;
      m_page.Cell(row, column) = A(m_grid->GetCellValue(event.GetRow(), event.GetCol()));
      KeepColumnWidths();
      m_page.OnGridEndEdit(row, column);
    });
    m_grid->Bind(wxEVT_GRID_COL_SIZE, [this](wxGridSizeEvent& event) {
      KeepColumnWidths();
      event.Skip();
    });
    m_moveUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(true); });
    m_moveDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(false); });
    m_itemsToUse->Bind(wxEVT_TEXT,
                       [this](wxCommandEvent&) { m_page.NumberOfItemsToUse = A(m_itemsToUse->GetValue()); });
    m_itemsToUse->ChangeValue(U(m_page.NumberOfItemsToUse));
  }
  // The controls go while the handlers they may still call exist.
  ~CScrollListTextPanel() override { DestroyChildren(); }
  wxGrid* Grid() const { return m_grid; }

 private:
  void SetCellTypes() {
    for (int r = 1; r < m_page.RowCount; ++r)
      for (int c = 1; c < m_page.GetColumnCount(); ++c) {
        if (m_page.IsButtonCell(r, c)) {
          m_grid->SetReadOnly(r - 1, c - 1);
          m_grid->SetCellAlignment(r - 1, c - 1, wxALIGN_CENTRE, wxALIGN_CENTRE);
          m_grid->SetCellBackgroundColour(r - 1, c - 1, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        } else if (m_page.IsComboCell(r, c) && c == PageFlipColumn()) {
          wxArrayString choices;
          for (const CString& choice : m_page.PageFlipChoices) choices.Add(U(choice));
          m_grid->SetCellEditor(r - 1, c - 1, new wxGridCellChoiceEditor(choices, true));
        }
      }
  }
  int PageFlipColumn() const { return m_page.IsVertical ? 7 : 4; }
  void ShowRow(int row) {
    for (int c = 1; c < m_page.GetColumnCount(); ++c) m_grid->SetCellValue(row - 1, c - 1, U(m_page.Cell(row, c)));
  }
  void ShowCells() {
    for (int r = 1; r < m_page.RowCount; ++r) ShowRow(r);
  }
  void KeepColumnWidths() {
    m_page.ColumnWidths.resize(static_cast<size_t>(m_page.GetColumnCount()), 0);
    m_page.ColumnWidths[0] = m_grid->GetRowLabelSize();
    for (int c = 1; c < m_page.GetColumnCount(); ++c)
      m_page.ColumnWidths[static_cast<size_t>(c)] = m_grid->GetColSize(c - 1);
  }
  void Move(bool up) {
    if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
    up ? m_page.OnMoveUp() : m_page.OnMoveDown();
    ShowCells();
    if (m_page.CurrentRow >= 1) m_grid->SetGridCursor(m_page.CurrentRow - 1, std::max(0, m_page.CurrentColumn - 1));
  }

  CScrollListText& m_page;
  wxGrid* m_grid = nullptr;
};

CString JoinText(int join) {
  if (join == 0) return "None";
  CString text;
  text.Format("%d", join);
  return text;
}

class CScrollListDesignPanel : public CScrollListDesignBase {
 public:
  CScrollListDesignPanel(wxWindow* parent, CScrollListDesign& page) : CScrollListDesignBase(parent), m_page(page) {
    m_title->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnTitleChange(A(m_title->GetValue())); });
    m_indicator->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_page.OnIndicatorChange(A(m_indicator->GetValue()));
      if (U(m_page.ActivationIndicator) != m_indicator->GetValue()) m_indicator->ChangeValue(U(m_page.ActivationIndicator));
    });
    m_left->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.OnJustification(CScrollListDesign::kLeft); });
    m_center->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.OnJustification(CScrollListDesign::kCenter); });
    m_scrollBarRight->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_page.OnToggleScrollBarRight();
      m_scrollBarRight->SetValue(m_page.ScrollBarRight != 0);
    });
    m_extendIntoMenu->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_page.OnToggleExtendIntoMenu();
      m_extendIntoMenu->SetValue(m_page.ExtendIntoMenu != 0);
    });
    m_wrap->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.Wrap = m_wrap->GetValue() ? 1 : 0; });
    m_titleFont->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const std::optional<LOGFONTA> chosen = ChooseFont(this, m_page.TitleFont);
      m_page.OnTitleFont(chosen ? &*chosen : nullptr);
    });
    m_textFont->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const std::optional<LOGFONTA> chosen = ChooseFont(this, m_page.TextFont);
      m_page.OnTextFont(chosen ? &*chosen : nullptr);
    });
    m_autoJoin->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_page.OnAuto();
      m_analogJoin->ChangeValue(U(JoinText(m_page.AnalogJoin)));
    });
    m_analogJoin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnJoinEdit(A(m_analogJoin->GetValue())); });
    m_analogJoin->Append("None");
    m_title->ChangeValue(U(m_page.Title));
    m_indicator->ChangeValue(U(m_page.ActivationIndicator));
    (m_page.Justification == 1 ? m_center : m_left)->SetValue(true);
    m_wrap->SetValue(m_page.Wrap != 0);
    m_scrollBarRight->SetValue(m_page.ScrollBarRight != 0);
    m_extendIntoMenu->SetValue(m_page.ExtendIntoMenu != 0);
    m_analogJoin->ChangeValue(U(JoinText(m_page.AnalogJoin)));
  }
  // The controls go while the handlers they may still call exist (the
  // toolkit reports a radio group's change as its buttons go).
  ~CScrollListDesignPanel() override { DestroyChildren(); }

 private:
  CScrollListDesign& m_page;
};

class CScrollListSheetDlg : public CScrollListSheetBase {
 public:
  CScrollListSheetDlg(wxWindow* parent, CScrollListPropSheet& sheet) : CScrollListSheetBase(parent), m_sheet(sheet) {
    SetTitle(U(sheet.GetCaption()));
    m_sheet.OnInitDialog();
    m_text = new CScrollListTextPanel(m_listPages, *m_sheet.TextPage);
    m_listPages->AddPage(m_text, "Text");
    if (m_sheet.DesignPage) m_listPages->AddPage(new CScrollListDesignPanel(m_listPages, *m_sheet.DesignPage), "Design");
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      if (m_text->Grid()->IsCellEditControlEnabled()) m_text->Grid()->SaveEditControlValue();
      if (m_sheet.OnOK()) EndModal(wxID_OK);
    }, wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ScrollListSheet", m_text->Grid());
  }

 private:
  CScrollListPropSheet& m_sheet;
  CScrollListTextPanel* m_text = nullptr;
};


// What the sheet asks of the list's project: its pages in order and its
// free joins.
qv::objects::ListSheetDocument ListDocumentOf(CDrawObj& object) {
  qv::objects::ListSheetDocument services;
  auto* document = dynamic_cast<CPrjDoc*>(object.GetDocument());
  if (!document) return services;
  CPrjDocIterator pages(document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    services.pages.push_back({page->GetPageName(), page->GetPageData()->m_bCompile != 0, page->IsSubpage() != 0});
  services.freeDigitalJoin = [document](int suggested) { return document->GetFreeDigitalJoin(suggested); };
  services.freeAnalogJoin = [document](int suggested) { return document->GetFreeAnalogJoin(suggested); };
  services.freeSerialJoin = [document](int suggested) { return document->GetFreeSerialJoin(suggested); };
  return services;
}

}  // namespace

int RunScrollListSheetWindow(wxWindow* parent, CScrollListPropSheet& sheet) {
  LoadDialogResources();
  CScrollListSheetDlg dialog(parent, sheet);
  return dialog.ShowModal();
}

void UseListSheetWindows(wxWindow* parent) {
  qv::objects::SetListSheetDocumentProvider(&ListDocumentOf);
  qv::objects::SetListSheetPresenter([parent](CScrollListPropSheet& sheet) {
    if (sheet.GetVerticalList()) {
      // The vertical list's design page and item icon dialog have no
      // window yet: the designer is told, and the list stays as it is.
      AppMessageBox(kVerticalListSheetNotBuilt, MB_OK | MB_ICONINFORMATION);
      return IDCANCEL;
    }
    return RunScrollListSheetWindow(NewestModalDialog(parent), sheet) == wxID_OK ? IDOK : IDCANCEL;
  });
}

std::vector<wxDialog*> MakeListSheetDialogs(wxWindow* parent) {
  LoadDialogResources();
  // A sheet of no object: the text page alone.
  static CScrollListPropSheet sheet("Scrolling List Properties", nullptr);
  return {new CScrollListSheetDlg(parent, sheet)};
}

}  // namespace qv::windows
