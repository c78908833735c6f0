// "Hard Button Manager" on the screen: the XRC dialog (xrc/hardbuttonmgr.xrc)
// over its model. The grid is a wxGrid that shows the model's cells; every
// edit, click, key and menu command goes to the model, which writes the
// document's keys at once, and the grid is filled again from it.
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwindows/feedbackwarning.h"

#include <wx/arrstr.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/splitter.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/hardbuttonmgr.h"
#include "qvwinmodels/hardbuttonsetup.h"
#include "qvwinmodels/hardkeypicture.h"
#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/database.h"
#include "qvwindows/surface.h"
#include "qvshell/shell.h"
#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/projectdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "hardbtncustomwindow.h"
#include "hardkeyspanel.h"
#include "hardbtnproptabswindow.h"
#include "keygridview.h"
#include "wxtext.h"

namespace qv::windows {

void LoadDialogResources();

namespace {

using namespace qv::windows::hardkeys;

// The context menu's commands (the grid's command ids).
enum { kMenuCopy = 100, kMenuPaste = 101, kMenuApplyToAllPages = 103, kMenuDefaultSize = 105, kMenuCurrentSize = 106 };
// The page tree's context menu (Remote Editor).
enum {
  kTreeMarkFirst = 0,
  kTreeChangeNumber = 1,
  kTreeDontCompile = 2,
  kTreeCopy = 3,
  kTreePaste = 4,
  kTreeReturnable = 5
};

class CHardButtonMgrDlg;
std::map<const CPrjDoc*, CHardButtonMgrDlg*>& OpenManagers() {
  static std::map<const CPrjDoc*, CHardButtonMgrDlg*> open;
  return open;
}

// A join cell of the key grid: its text, and at its right end "A", "..."
// and the drop-down arrow while the cell can be edited.
class CJoinCellRenderer : public wxGridCellStringRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override {
    const int zone = JoinZoneWidth(&grid);
    if (attr.IsReadOnly() || rect.width <= 3 * zone || rect.height < zone / 2) {
      wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
      return;
    }
    wxRect text = rect;
    text.width -= 3 * zone;
    wxGridCellStringRenderer::Draw(grid, attr, dc, text, row, col, isSelected);
    wxRendererNative& native = wxRendererNative::Get();
    const wxRect arrow(rect.GetRight() + 1 - zone, rect.y, zone, rect.height);
    const wxRect ellipsis(arrow.x - zone, rect.y, zone, rect.height);
    const wxRect assign(ellipsis.x - zone, rect.y, zone, rect.height);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(assign.x, rect.y, 3 * zone, rect.height);
    native.DrawComboBoxDropButton(&grid, dc, arrow, 0);
    dc.SetFont(grid.GetDefaultCellFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    for (const auto& [place, label] : {std::pair{ellipsis, "..."}, std::pair{assign, "A"}}) {
      native.DrawPushButton(&grid, dc, place, 0);
      dc.DrawLabel(label, place, wxALIGN_CENTRE);
    }
  }
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override {
    wxSize size = wxGridCellStringRenderer::GetBestSize(grid, attr, dc, row, col);
    size.x += 3 * JoinZoneWidth(&grid);
    return size;
  }
  wxGridCellRenderer* Clone() const override { return new CJoinCellRenderer; }
};

class CHardButtonMgrDlg : public CHardButtonMgrDlgBase, public IHardKeyManager {
 public:
  CHardButtonMgrDlg(wxWindow* parent, CQuorvelShell& shell, CPrjDoc& document)
      : CHardButtonMgrDlgBase(parent), m_shell(shell), m_document(&document) {
    m_model = std::make_unique<CHardButtonMgrModel>(&document, pnlGetMaxHardKeysForPanel(document.GetPanelType()));
    // The battery-saving option columns; the first two and the "Custom
    // Settings" tab are for users the advanced setting lists.
    const char panelId = static_cast<char>(pnlGetPanelIDForPanel(document.GetPanelType()) & 0xFF);
    m_model->SetCustomSettings(pnlIsPropSupport(pnl::kPropAdvancedBatterySaving, 0, 1) == 2,
                               shell.HasCustomSetting("Advanced Battery Saving User", panelId) != 0);
    m_model->SetImagesFolder(shell.GetBuiltInImagesFolder());
    m_model->SetSettingsFile(m_shell.App().GetIniFilePath());
    // While the configuration tool drives the program it hears of every
    // key edit.
    if (CQuorvelApp& app = m_shell.App(); app.IsWizardMode()) m_model->SetToolLink(app.GetConfigToolLink());
    m_model->Initialise();
    SetTitle(U(m_model->Caption()));

    m_grid = new wxGrid(m_keyGridPage, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 3);
    m_keyGridPage->SetSizer(sizer);
    const CKeyGrid& grid = m_model->Grid();
    m_grid->CreateGrid(grid.RowCount() - 1, grid.ColumnCount() - 1);
    UseMarkedRowLabels(*m_grid);
    m_grid->SetRowLabelSize(90);
    {
      wxClientDC dc(m_grid);
      dc.SetFont(m_grid->GetLabelFont());
      m_labelPadding = std::max(4, m_grid->GetColLabelSize() - dc.GetCharHeight());
    }
    m_grid->SetDefaultCellOverflow(false);
    m_grid->DisableDragRowSize();
    if (m_model->HasJoinColumn() && !m_model->IsColumnHidden(kColJoin)) {
      auto* join = new wxGridCellAttr;
      join->SetRenderer(new CJoinCellRenderer);
      m_grid->SetColAttr(kColJoin - 1, join);
    }
    m_noPageKeys->Show(!m_model->HasPageKeys());
    FillTree();
    BindGrid();
    LoadKeyImage();
    m_pageTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
      if (m_filling || !m_model) return;
      const CString name = m_model->TreeItemPage(A(m_pageTree->GetItemText(event.GetItem())));
      // The custom page and the object tabs go before their models do.
      if (name != kProjectLevel) RemoveCustomPage();
      RemoveObjectPages();
      m_model->OnTreeClick(name);
      SyncCustomPage();
      SyncObjectPages();
      ShowGrid();
      FitKeyColumns();
    });
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
      event.Skip();
      if (m_model) m_model->SetCurrentTab(event.GetSelection());
    });
    m_useProject->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model->OnUseProjectCheck(m_useProject->GetValue());
      ShowGrid();
    });
    // Coming to the front while the tool drives the program: the project
    // is the active one again and the tool hears of the current key.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
      event.Skip();
      if (!event.GetActive() || !m_model || !m_document || !m_model->IsWizardMode()) return;
      CConfigToolLink* tool = m_shell.App().GetConfigToolLink();
      if (!tool || tool->IsNotificationPending()) return;
      m_shell.SetActiveDocument(m_document, TRUE, TRUE);
      if (!m_model->IsRemoteEditor()) m_model->NotifyToolKeySelected(1);
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(true); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(false); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(false); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          if (const int id = pnlGetHardButtonMgrPropHelpID()) m_shell.OpenHelpTopic(id);
        },
        wxID_HELP);
    SyncCustomPage();
    SyncObjectPages();
    BindPageCommands();
    ShowGrid();
    m_grid->AutoSizeColumns(false);
    if (m_model->HasJoinColumn() && !m_model->IsColumnHidden(kColJoin))
      m_grid->SetColSize(kColJoin - 1, std::max(m_grid->GetColSize(kColJoin - 1), MinJoinColumnWidth()));
    TakeColumnFloors();
    SetUpSplitters();
    // The page's check box is hidden on the project level, where the
    // window is fitted: its row keeps the check box's width all the same.
    if (wxSizer* row = m_useProject->GetContainingSizer())
      row->SetMinSize(wxSize(m_useProject->GetBestSize().x + 6, 0));
    m_tabsPane->InvalidateBestSize();
    SetSizerAndFit(GetSizer());
    WidenForSideBySidePanes();
    SetMinSize(GetSize());
    PlaceSashes();
    CentreOnParent();
    RestoreWindowSize();
    // Laid out, the grid's columns take its width, and again whenever the
    // grid is resized.
    FitKeyColumns();
    m_grid->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      m_grid->CallAfter([this] { FitKeyColumns(); });
    });
    document.SetHardButtonMgr(this);
    OpenManagers()[&document] = this;
    m_initialised = true;
  }

  ~CHardButtonMgrDlg() override { Forget(); }

  wxGrid* Grid() const { return m_grid; }
  wxTreeCtrl* Tree() const { return m_pageTree; }
  wxWindow* CurrentTabPage() const { return m_tabs->GetCurrentPage(); }
  wxWindow* KeyImage() const { return m_keyImage; }
  const hardkeys::CHardKeyPicture& KeyPicture() const { return m_keyPicture; }

  // ---- The document's side ----
  void FillKeyRow(const HardKeyChange& change) override {
    if (!m_model) return;
    const int tabs = m_model->TabsGeneration();
    // A page added is shown: the custom page goes before its model does.
    if (change.kind == 3) RemoveCustomPage();
    m_model->FillKeyRow(change);
    // Tabs made again for another page: their pages go (what they showed
    // is gone with their models).
    if (m_model->TabsGeneration() != tabs) {
      DropObjectPages();
      SyncObjectPages();
    }
    SyncCustomPage();
    FillTree();
    ShowGrid();
  }
  void CommitShownRows() override {
    if (m_model) m_model->CommitShownRows();
  }
  void CloseWithoutCommit() override {
    // The document is going: nothing of it is touched any more.
    RemoveCustomPage();
    RemoveObjectPages();
    Forget();
    m_model.reset();
    Hide();
    Destroy();
  }
  void Raise() override {
    Show();
    wxDialog::Raise();
  }
  void SelectKeyRow(int index, const CString& pageName) override {
    if (!m_model) return;
    ShowRowSet(pageName);
    if (m_tabs->GetPageCount() > 0) m_tabs->SetSelection(0);
    // The grid's rows are the keys' rows below the header row: key row
    // index + 1 is the grid's row index.
    if (index > 0 && index < m_grid->GetNumberRows()) {
      m_grid->ClearSelection();
      m_grid->SetGridCursor(index, 0);
      m_grid->SelectRow(index);
      TakeSelection();
    }
  }
  void Close(bool keep) override { Finish(keep); }
  bool IsInitialized() const override { return m_initialised && m_model; }
  void ReloadShownRows() override {
    if (m_model) m_model->LoadRows(false, false, true);
  }
  void ProjectKeysReplaced() override {
    if (!m_model) return;
    m_model->OnProjectKeysReplaced();
    ShowGrid();
  }
  void FillGrid(const CString& pageName, bool projectLevel) override {
    if (!m_model) return;
    const bool shown = projectLevel ? m_model->ShownPage() == kProjectLevel : m_model->ShownPage() == pageName;
    if (!shown) return;
    m_model->FillRows(pageName, projectLevel);
    ShowGrid();
  }
  void RefreshObjectTabs() override {
    if (!m_model) return;
    m_model->RefreshTabJoinMarks();
    for (wxWindow* page : m_objectPages) ShowHardBtnPropTabCells(page);
    m_tabsPane->Layout();
  }
  void RefreshJoinMarks() override {
    if (!m_model) return;
    m_model->MarkJoinCell(-1);
    for (wxWindow* page : m_objectPages) ShowHardBtnPropTabCells(page);
    ShowGrid();
  }
  bool GetSelection(CString& pageName, int& row) const override {
    if (!m_model) return false;
    pageName = m_model->ShownPage() == kProjectLevel ? CString() : m_model->ShownPage();
    row = m_model->CurrentRow();
    return true;
  }
  void ShowObjectTab(const CString& pageName, const CDrawObj& object) override {
    if (!m_model) return;
    ShowRowSet(pageName);
    const int tab = m_model->FindTabForObjectType(object.GetClassID());
    if (tab >= 0 && static_cast<size_t>(tab) < m_tabs->GetPageCount()) m_tabs->SetSelection(static_cast<size_t>(tab));
  }

 private:
  void Forget() {
    if (!m_document) return;
    OpenManagers().erase(m_document);
    if (m_document->GetHardButtonMgr() == this) m_document->SetHardButtonMgr(nullptr);
    m_document = nullptr;
  }

  // OK leaves the edits (one undo step); Cancel writes the copies back.
  void Finish(bool ok) {
    if (!m_model || !m_document) return;
    // While the tool drives the program, what it has heard of is kept by
    // OK and Cancel alike, and nothing else is.
    ok = m_model->ClosesAsOk(ok);
    SaveLayoutSettings();
    if (m_nameList) EndJoinNameList(false);
    if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
    m_grid->HideCellEditControl();
    // A custom edit still open is taken as its page goes; the object tabs'
    // open edits are kept, and the tabs write their rows with OK.
    RemoveCustomPage();
    for (wxWindow* page : m_objectPages) EndHardBtnPropTabEdit(page);
    if (ok) {
      if (std::unique_ptr<CActionStep> step = m_model->CommitForOk()) {
        m_document->AddUndoAction(std::move(step));
        m_document->SetProjectModified(TRUE, TRUE);
      }
    } else {
      m_model->RestoreForCancel();
    }
    RemoveObjectPages();
    Forget();
    m_model.reset();
    Hide();
    Destroy();
    // The tool driving the program hears that the manager closed.
    CQuorvelApp& app = m_shell.App();
    if (CConfigToolLink* tool = app.IsWizardMode() ? app.GetConfigToolLink() : nullptr)
      tool->NotifyProjectToolClosed(3);
  }

  // The object tabs follow the model's (Remote Editor): a page of each
  // after the key grid's tab.
  void SyncObjectPages() {
    if (!m_model || !m_model->IsRemoteEditor() || !m_objectPages.empty()) return;
    for (const std::unique_ptr<hardkeys::CHardBtnPropTab>& tab : m_model->ObjectTabs()) {
      wxWindow* page = MakeHardBtnPropTabPage(m_tabs, *tab, m_shell, *m_document);
      m_tabs->AddPage(page, hardkeys::TabCaption(tab->Kind()));
      m_objectPages.push_back(page);
      if (!m_collapsed) GrowToShow(page);
    }
    m_model->SetCurrentTab(m_tabs->GetSelection());
  }
  void RemoveObjectPages() {
    for (wxWindow* page : m_objectPages) EndHardBtnPropTabEdit(page);
    DropObjectPages();
  }
  void DropObjectPages() {
    for (wxWindow* page : m_objectPages) {
      const int index = m_tabs->FindPage(page);
      if (index != wxNOT_FOUND) m_tabs->DeletePage(static_cast<size_t>(index));
    }
    m_objectPages.clear();
    if (m_model) m_model->SetCurrentTab(0);
  }

  // ---- Layout: the splitters, the Remote Editor's collapse and the size
  // kept from one run to the next ----
  void SetUpSplitters() {
    m_treeSplitter->SetMinimumPaneSize(20);
    m_treeSplitter->SetSashGravity(0.0);
    m_pictureSplitter->SetMinimumPaneSize(100);
    m_pictureSplitter->SetSashGravity(0.0);
    // While the configuration tool drives the program, OK and Cancel both
    // keep what the tool holds: OK alone stands where Cancel was.
    if (m_shell.App().IsWizardMode())
      if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->Hide();
    if (!m_model->IsRemoteEditor()) return;
    // The Remote Editor: the tabs to the right of the picture; OK alone
    // (where Cancel was) and "<<" to collapse to the tree and the picture.
    m_pictureSplitter->Unsplit();
    m_picturePane->Show();
    m_tabsPane->Show();
    m_pictureSplitter->SplitVertically(m_picturePane, m_tabsPane);
    if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->Hide();
    m_collapse->Show();
    m_collapse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleCollapse(); });
  }
  // With the tabs beside the picture, the sashes in their places, the
  // window is widened until the tabs' pane has the width it needs.
  void WidenForSideBySidePanes() {
    if (!m_pictureSplitter->IsSplit() || m_pictureSplitter->GetSplitMode() != wxSPLIT_VERTICAL) return;
    PlaceSashes();
    const int need = PictureSashPosition() + m_pictureSplitter->GetSashSize() + m_tabsPane->GetBestSize().x;
    const int have = m_pictureSplitter->GetSize().x;
    if (need <= have) return;
    SetSize(GetSize() + wxSize(need - have, 0));
    Layout();
  }
  int PictureSashPosition() const { return std::max(m_picturePane->GetBestSize().x, 220); }
  // The sashes where the panes' own sizes put them.
  void PlaceSashes() {
    m_treeSplitter->SetSashPosition(m_treePane->GetBestSize().x);
    if (m_pictureSplitter->GetSplitMode() == wxSPLIT_VERTICAL)
      m_pictureSplitter->SetSashPosition(PictureSashPosition());
    else
      m_pictureSplitter->SetSashPosition(m_picturePane->GetBestSize().y);
  }
  bool IsCollapsed() const { return m_collapsed; }
  void ToggleCollapse() {
    if (!m_collapsed) {
      // The tree and the picture stay, and the buttons under them (OK and
      // Help keep their room beside ">>").
      if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
      m_grid->HideCellEditControl();
      for (wxWindow* page : m_objectPages) EndHardBtnPropTabEdit(page);
      m_expandedWidth = GetSize().x;
      int width = GetSize().x - m_tabsPane->GetSize().x - m_pictureSplitter->GetSashSize();
      if (wxSizer* buttons = m_collapse->GetContainingSizer())
        width = std::max(width, buttons->CalcMin().x + GetSize().x - GetClientSize().x + 20);
      m_pictureSplitter->Unsplit(m_tabsPane);
      m_collapse->SetLabel(">>");
      m_collapsed = true;
      SetMinSize(wxSize(std::min(width, GetMinSize().x), GetMinSize().y));
      SetSize(wxSize(width, GetSize().y));
    } else {
      // The key rows selected before stay selected after.
      m_model->RememberRowSelection(
          [this](int key) { return key <= m_grid->GetNumberRows() && m_grid->IsInSelection(key - 1, 0); });
      m_collapse->SetLabel("<<");
      m_collapsed = false;
      m_tabsPane->Show();
      m_pictureSplitter->SplitVertically(m_picturePane, m_tabsPane, m_picturePane->GetSize().x);
      SetSize(wxSize(std::max(m_expandedWidth, GetMinSize().x), GetSize().y));
      ShowGrid();
      m_model->RestoreRowSelection([this](int key, bool selected) {
        if (key > m_grid->GetNumberRows()) return;
        if (selected)
          m_grid->SelectRow(key - 1, true);
        else
          m_grid->DeselectRow(key - 1);
      });
    }
    Layout();
  }
  // The size kept while the grid's Size choice is "Set Current Size" (not
  // for the Remote Editor).
  void RestoreWindowSize() {
    int width = 0, height = 0;
    if (m_shell.GetHbmResizeFlag() != 1 || m_model->IsRemoteEditor() ||
        !CHardButtonMgrModel::ReadWindowSize(m_shell.App().GetIniFilePath(), width, height))
      return;
    SetSize(wxSize(std::max(width, GetMinSize().x), std::max(height, GetMinSize().y)));
    CentreOnParent();
  }
  void SaveLayoutSettings() {
    if (m_collapsed) return;
    const wxSize size = GetSize();
    CHardButtonMgrModel::SaveWindowSize(m_shell.App().GetIniFilePath(), size.x, size.y);
  }

  // ---- Page commands (Remote Editor) ----
  void BindPageCommands() {
    const bool remote = m_model->IsRemoteEditor();
    for (wxButton* button : {m_newPage, m_renamePage, m_deletePage}) button->Show(remote);
    if (!remote) return;
    m_newPage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NewPage(); });
    m_renamePage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RenamePage(); });
    m_deletePage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeletePage(); });
    m_pageTree->Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& event) {
      if (event.GetItem().IsOk()) m_pageTree->SelectItem(event.GetItem());
      wxMenu menu;
      const CString page = m_model->ShownPage();
      const CHardButtonMgrModel::TreeMenu pageMenu = m_model->GetTreeMenu(page, m_shell.App().IsWizardMode() != FALSE);
      if (m_model->IsTreeNumbered()) {
        // The numbered tree's menu: a page's commands, none for the
        // project level.
        if (!pageMenu.offered) return;
        if (pageMenu.markFirst) menu.AppendCheckItem(kTreeMarkFirst, "Mark Page as First")->Check(pageMenu.isFirst);
        if (pageMenu.changeNumber) menu.Append(kTreeChangeNumber, "Change Page Number");
        if (pageMenu.dontCompile) menu.AppendCheckItem(kTreeDontCompile, "Don't Compile")->Check(pageMenu.notCompiled);
        menu.Append(kTreeCopy, "Copy");
        menu.Append(kTreePaste, "Paste");
        menu.Enable(kTreePaste, m_model->CanPastePageHere());
        if (pageMenu.returnable)
          menu.AppendCheckItem(kTreeReturnable, "Set Page Returnable")->Check(pageMenu.isReturnable);
      } else {
        menu.Append(kTreeCopy, "&Copy");
        menu.Append(kTreePaste, "&Paste");
        menu.Enable(kTreeCopy, page != kProjectLevel);
      }
      menu.Bind(wxEVT_MENU, [this, page, pageMenu](wxCommandEvent& command) {
        switch (command.GetId()) {
          case kTreeCopy: return CopyPage();
          case kTreePaste: return PastePage();
          case kTreeMarkFirst: m_model->MarkTreePageFirst(page); break;
          case kTreeChangeNumber: ChangePageNumber(page); break;
          case kTreeDontCompile: m_model->SetTreePageCompiled(page, pageMenu.notCompiled); break;
          case kTreeReturnable: m_model->SetTreePageReturnable(page, !pageMenu.isReturnable); break;
          default: return;
        }
        FillTree();
        ShowGrid();
      });
      PopupMenu(&menu);
    });
    // Ctrl+C and Ctrl+V copy and paste the page; Delete deletes it and F2
    // renames it.
    m_pageTree->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      if (event.ControlDown() && key == 'C') return CopyPage();
      if (event.ControlDown() && key == 'V') return PastePage();
      if (key == WXK_DELETE && m_deletePage->IsEnabled()) return DeletePage();
      if (key == WXK_F2 && m_renamePage->IsEnabled()) return RenamePage();
      event.Skip();
    });
  }
  bool ExchangeBusy(CHardButtonMgrModel::PageCommand command) {
    const CQuorvelApp& app = m_shell.App();
    return m_model->RefusesWhileExchangeBusy(command, app.IsWizardMode() != FALSE,
                                             app.IsConfigToolNotificationPending() != FALSE);
  }
  void UpdatePageButtons() {
    if (!m_model || !m_model->IsRemoteEditor()) return;
    const CHardButtonMgrModel::PageButtons buttons = m_model->GetPageButtons();
    m_newPage->Enable(buttons.newPage);
    m_renamePage->Enable(buttons.rename);
    m_deletePage->Enable(buttons.remove);
  }
  // Runs a model command that may make the tabs again, and follows it.
  template <typename Command>
  void WithTabsMadeAgain(Command command) {
    RemoveObjectPages();
    command();
    SyncObjectPages();
    FillTree();
    ShowGrid();
  }
  void NewPage() {
    if (ExchangeBusy(CHardButtonMgrModel::PageCommand::kNew)) return;
    auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    if (!frame) return;
    RemoveObjectPages();
    m_model->CommitShownRows();
    // The frame's new-page command makes the page; the document tells the
    // manager of it, which shows it.
    std::set<std::string> before;
    ForEachPageName([&](const CString& name) { before.insert(name.str()); });
    m_shell.SetActiveDocument(m_document, TRUE, FALSE);
    frame->RunCommand(cmd::kNewPage);
    if (!m_model) return;
    CString made;
    ForEachPageName([&](const CString& name) {
      if (!before.count(name.str())) made = name;
    });
    if (!made.IsEmpty()) {
      DropObjectPages();
      m_model->OnNewPageMade(made, m_shell.App().IsWizardMode() != FALSE);
    }
    if (m_objectPages.empty()) SyncObjectPages();
    FillTree();
    ShowGrid();
    Raise();
    m_pageTree->SetFocus();
  }
  template <typename Visit>
  void ForEachPageName(Visit visit) {
    CPrjDocIterator pages(m_document);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) visit(page->GetPageName());
  }
  void RenamePage() {
    if (ExchangeBusy(CHardButtonMgrModel::PageCommand::kRename)) return;
    CPrjItem* page = m_document->FindPageByName(m_model->ShownPage());
    if (!page) return;
    m_renamePage->Disable();
    CRenamePageModel rename(m_document, page->GetPageName(), CRenamePageModel::kPage);
    // The document renames the page and tells the manager, whose view and
    // tabs follow the new name.
    const CString oldName = page->GetPageName();
    if (RunRenameDialog(this, rename) && m_document->RenamePageCommand(page, rename.GetFullName(), TRUE, FALSE))
      m_model->OnPageRenamedHere(page, oldName);
    FillTree();
    ShowGrid();
    Raise();
    m_pageTree->SetFocus();
  }
  void DeletePage() {
    if (ExchangeBusy(CHardButtonMgrModel::PageCommand::kDelete)) return;
    WithTabsMadeAgain([this] { m_model->DeleteShownPage(); });
    m_pageTree->SetFocus();
  }
  void CopyPage() { m_model->CopyShownPage(); }
  // "Change Page Number": one of the free numbers, chosen in the page
  // number dialog.
  void ChangePageNumber(const CString& page) {
    CPageSlotNumberModel numbers(m_document);
    if (RunPageSlotNumberDialog(this, numbers) && numbers.GetNumber() > 0)
      m_model->SetTreePageNumber(page, numbers.GetNumber());
  }
  void PastePage() {
    if (m_model->RefusesPasteWithoutPageNumber() || ExchangeBusy(CHardButtonMgrModel::PageCommand::kPaste)) {
      m_pageTree->SetFocus();
      return;
    }
    WithTabsMadeAgain([this] { m_model->PasteCopiedPages(); });
  }

  // The panel's picture from the device database's images, with an
  // outline over each key that the setup file beside it places.
  void LoadKeyImage() {
    char name[50] = {};
    pnlGetHardKeyImageFileName(name, sizeof name);
    const CString folder = DeviceImagesFolder(m_shell);
    // A name that would lead out of the folder is no picture.
    const CString setup = name[0] ? hardkeys::SetupFilePath(folder, name) : CString();
    if (!setup.IsEmpty()) {
      const CString path = qv::JoinPath(folder, name);
      m_keyPictureImage.reset(GetImageClass(path.GetString()));
      if (m_keyPictureImage && !m_keyPictureImage->LoadImageFile(path)) m_keyPictureImage.reset();
    }
    if (!m_keyPictureImage) return;
    m_keyPicture.TakePictureSize(m_keyPictureImage->GetWidth(), m_keyPictureImage->GetHeight());
    // The Remote Editor shows the page's layout in the picture's screen.
    m_keyPicture.SetUp(setup, m_model->KeyCount(), m_model->IsRemoteEditor());
    m_imagesFolder = folder;
    m_noKeyImage->Hide();
    m_keyImage->SetMinSize(wxSize(-1, 220));
    m_keyImage->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintKeyImage(); });
    m_keyImage->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      PlaceKeyImage();
      m_keyImage->Refresh();
      event.Skip();
    });
    m_keyImage->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { ClickKeyImage(event); });
  }
  RECT PlaceKeyImage() {
    const wxSize size = m_keyImage->GetClientSize();
    const RECT placed = hardkeys::CHardKeyPicture::FitPicture(0, 0, size.x, size.y, m_keyPicture.PictureWidth(),
                                                              m_keyPicture.PictureHeight());
    m_keyPicture.ScaleImageButtons(placed);
    return placed;
  }
  void PaintKeyImage() {
    wxPaintDC dc(m_keyImage);
    const wxSize size = m_keyImage->GetClientSize();
    if (size.x <= 0 || size.y <= 0 || !m_keyPictureImage) return;
    const RECT placed = PlaceKeyImage();
    const wxImage picture = DrawToImage(size.x, size.y, [&](HDC hdc) {
      m_keyPictureImage->PaintDIB(hdc, placed, 0, 0, 0, 0, 0, FALSE);
      if (m_pagePreview && m_keyPicture.HasPageScreen())
        m_pagePreview->PaintDIB(hdc, m_keyPicture.PlacedPageScreen(), 0, 0, 0, 0, 0, FALSE);
    });
    dc.DrawBitmap(wxBitmap(picture), 0, 0);
    const DWORD style = m_keyPicture.FrameStyle();
    dc.SetPen(wxPen(style == hardkeys::kWhiteFrame ? *wxWHITE : *wxBLACK, style == hardkeys::kThickBlackFrame ? 3 : 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (size_t i = 0; i < m_keyPicture.Buttons().size(); ++i) {
      if (!m_keyPicture.IsOutlineShown(i)) continue;
      const RECT& r = m_keyPicture.Buttons()[i].placed;
      if (r.right > r.left && r.bottom > r.top) dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
  }
  // A click on a key selects its row (Ctrl adds or takes it away); the
  // key grid's tab comes first.
  void ClickKeyImage(const wxMouseEvent& event) {
    if (m_keyPicture.Buttons().empty()) return;
    if (m_grid->IsCellEditControlEnabled()) m_grid->DisableCellEditControl();
    PlaceKeyImage();
    const bool ctrl = event.ControlDown();
    const POINT at{event.GetX(), event.GetY()};
    if (m_keyPicture.HitsKey(at) && m_tabs->GetSelection() != 0) m_tabs->SetSelection(0);
    m_syncingPicture = true;
    const bool hit = m_keyPicture.ClickPicture(at, ctrl, [this](int key, bool selected) {
      if (key < 1 || key > m_grid->GetNumberRows()) return;
      if (selected)
        m_grid->SelectRow(key - 1, true);
      else
        m_grid->DeselectRow(key - 1);
    });
    if (hit && m_keyPicture.CurrentKey() > 0) {
      m_grid->SetGridCursor(m_keyPicture.CurrentKey() - 1, std::max(0, m_grid->GetGridCursorCol()));
      m_grid->MakeCellVisible(m_keyPicture.CurrentKey() - 1, 0);
    }
    m_syncingPicture = false;
    m_keyImage->Refresh();
  }
  // The outlines follow the grid's selected key rows.
  void SyncKeyImage() {
    if (m_syncingPicture || m_keyPicture.Buttons().empty()) return;
    m_keyPicture.SyncFromGrid([this](int key) {
      if (key < 1 || key > m_grid->GetNumberRows()) return false;
      for (int c = 0; c < m_grid->GetNumberCols(); ++c)
        if (m_grid->IsInSelection(key - 1, c)) return true;
      return false;
    });
    m_keyImage->Refresh();
  }

  // The preview of the shown page's layout, in the picture's screen.
  void LoadPagePreview() {
    m_previewLoaded = true;
    m_previewPage = m_model->ShownPage();
    m_pagePreview.reset();
    m_strPreview.Empty();
    if (m_keyPictureImage && m_keyPicture.HasPageScreen()) {
      const CString path = m_model->PagePreviewPath(m_imagesFolder);
      if (!path.IsEmpty()) m_pagePreview.reset(GetImageClass(path.GetString()));
      if (m_pagePreview && !m_pagePreview->LoadImageFile(path)) m_pagePreview.reset();
      if (m_pagePreview) m_strPreview = path;
    }
    m_keyImage->Refresh();
  }

 public:
  const CString& PagePreview() const { return m_strPreview; }

 private:
  // The "Custom Settings" tab follows the model's page.
  void SyncCustomPage() {
    hardkeys::CHardBtnCustomModel* custom = m_model ? m_model->CustomSettings() : nullptr;
    if (custom && !m_customPage) {
      m_customPage = MakeHardBtnCustomPage(m_tabs, *custom, m_shell, *m_document);
      m_tabs->AddPage(m_customPage, "Custom Settings");
      GrowToShow(m_customPage);
    } else if (!custom) {
      RemoveCustomPage();
    }
  }
  // The window grows to show the whole page (it never shrinks here).
  void GrowToShow(wxWindow* page) {
    const wxSize need = m_tabs->CalcSizeFromPage(page->GetBestSize());
    m_tabs->SetMinSize(wxSize(std::max(need.x, m_tabs->GetMinSize().x), std::max(need.y, m_tabs->GetMinSize().y)));
    if (wxSizer* sizer = GetSizer()) {
      const wxSize fit = sizer->ComputeFittingWindowSize(this);
      SetMinSize(fit);
      SetSize(wxSize(std::max(fit.x, GetSize().x), std::max(fit.y, GetSize().y)));
    }
  }
  void RemoveCustomPage() {
    if (!m_customPage) return;
    const int index = m_tabs->FindPage(m_customPage);
    m_customPage = nullptr;
    if (index != wxNOT_FOUND) m_tabs->DeletePage(static_cast<size_t>(index));
  }

  // Selects the page's item in the tree (the project level for an empty
  // name), which shows its row set.
  void ShowRowSet(const CString& pageName) {
    const wxTreeItemId root = m_pageTree->GetRootItem();
    if (!root.IsOk()) return;
    wxTreeItemId target = root;
    if (!pageName.IsEmpty()) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId item = m_pageTree->GetFirstChild(root, cookie); item.IsOk();
           item = m_pageTree->GetNextChild(root, cookie))
        if (A(m_pageTree->GetItemText(item)) == pageName) target = item;
    }
    if (m_pageTree->GetSelection() != target) m_pageTree->SelectItem(target);
  }

  void FillTree() {
    m_filling = true;
    m_pageTree->DeleteAllItems();
    // The Remote Editor marks its pages: compiled or not, the first page.
    if (m_model->TreeItemImage(kProjectLevel) >= 0 && !m_pageTree->GetImageList()) {
      const int pictures[] = {CPrjTreeModel::kImagePageNoCompile, CPrjTreeModel::kImagePage,
                              CPrjTreeModel::kImageProject, CPrjTreeModel::kImageFirstPage};
      auto* images = new wxImageList(16, 16, true, 4);
      for (int picture : pictures) images->Add(TreeImage(picture));
      m_pageTree->AssignImageList(images);  // the tree owns it
    }
    const wxTreeItemId root = m_pageTree->AddRoot(kProjectLevel, m_model->TreeItemImage(kProjectLevel));
    m_pageTree->SetItemBold(root);
    wxTreeItemId shown = root;
    for (const CString& page : m_model->TreeOrder()) {
      const wxTreeItemId item =
          m_pageTree->AppendItem(root, U(m_model->TreeItemText(page)), m_model->TreeItemImage(page));
      if (page == m_model->ShownPage()) shown = item;
    }
    m_pageTree->Expand(root);
    m_pageTree->SelectItem(shown);
    m_filling = false;
  }

  // The grid shows the model: texts, checks, colours, hidden columns and
  // the choices of the page-flip cells.
  void ShowGrid() {
    if (!m_model) return;
    ShowKeyGridCells(*m_grid, m_model->Grid(), KeyGridLook{kColJoin, false, false});
    WrapKeyColumnLabels();
    m_useProject->Show(m_model->IsUseProjectCheckShown());
    m_useProject->SetValue(m_model->UseProject());
    m_pageCaption->SetLabel(U(m_model->PageCaption()));
    if (!m_previewLoaded || m_previewPage != m_model->ShownPage()) LoadPagePreview();
    UpdatePageButtons();
    Layout();
    // The panes keep their size: the caption (wrapped below the check box
    // where it has no room) is laid out inside its own.
    m_tabsPane->Layout();
  }

  // The join column's room for its text beside its three buttons.
  int MinJoinColumnWidth() const { return 3 * JoinZoneWidth(m_grid) + 70; }

  // The narrowest each key grid column may become when the columns share
  // the grid's width: its key names, the longest word of its label, the
  // join column's room for its text beside its three buttons; "Template
  // Data", which the width rule does not size, keeps the width its texts
  // asked for.
  void TakeColumnFloors() {
    const CKeyGrid& grid = m_model->Grid();
    wxClientDC dc(m_grid);
    dc.SetFont(m_grid->GetLabelFont());
    // A label goes on at most two lines (WrapKeyColumnLabels): its floor
    // is the longer line of its best break, or the whole label when it
    // has no blank.
    auto longerLine = [&dc](const wxString& text) {
      int widest = dc.GetTextExtent(text).GetWidth();
      for (size_t at = text.find(' '); at != wxString::npos; at = text.find(' ', at + 1))
        widest = std::min(widest, std::max(dc.GetTextExtent(text.Left(at)).GetWidth(),
                                           dc.GetTextExtent(text.Mid(at + 1)).GetWidth()));
      return widest + 12;
    };
    m_columnFloors.assign(static_cast<size_t>(grid.ColumnCount()), 0);
    for (int r = 1; r < grid.RowCount(); ++r)
      m_columnFloors[0] = std::max(m_columnFloors[0], dc.GetTextExtent(U(grid.GetCellText(r, 0))).GetWidth() + 16);
    for (int c = 1; c < grid.ColumnCount(); ++c)
      m_columnFloors[static_cast<size_t>(c)] = std::max(kMinColumnWidth, longerLine(U(grid.GetCellText(0, c))));
    if (m_model->HasJoinColumn()) m_columnFloors[kColJoin] = std::max(m_columnFloors[kColJoin], MinJoinColumnWidth());
    if (m_model->HasTemplateColumn()) m_columnFloors[kColTemplate] = m_grid->GetColSize(kColTemplate - 1);
  }

  // The key grid's columns share the grid's width by the model's rule
  // ("Button" is the row labels), none narrower than its floor.
  void FitKeyColumns() {
    if (!m_model || !m_grid) return;
    const int width = m_grid->GetClientSize().GetWidth();
    if (width <= 0) return;
    m_model->SetColumnWidths(width, m_columnFloors);
    const CKeyGrid& grid = m_model->Grid();
    m_grid->BeginBatch();
    m_grid->SetRowLabelSize(grid.GetColumnWidthAt(kColButton));
    for (int c = 1; c < grid.ColumnCount(); ++c)
      if (const int w = grid.GetColumnWidthAt(c); w > 0) m_grid->SetColSize(c - 1, w);
    m_grid->EndBatch();
    m_columnsFitted = true;
    WrapKeyColumnLabels();
  }

  // Once the columns share the grid's width, a column label wider than its
  // column goes on two lines, broken at a blank, and the label row is then
  // two lines high.
  void WrapKeyColumnLabels() {
    if (!m_model || !m_grid || !m_columnsFitted) return;
    wxClientDC dc(m_grid);
    dc.SetFont(m_grid->GetLabelFont());
    const CKeyGrid& grid = m_model->Grid();
    bool wrapped = false;
    for (int c = 1; c < grid.ColumnCount(); ++c) {
      const wxString text = U(grid.GetCellText(0, c));
      wxString shown = text;
      const int room = m_grid->GetColSize(c - 1) - 6;
      if (m_grid->IsColShown(c - 1) && dc.GetTextExtent(text).GetWidth() > room) {
        // The blank that leaves the longer line shortest.
        int best = -1, bestWidth = 0;
        for (size_t at = text.find(' '); at != wxString::npos; at = text.find(' ', at + 1)) {
          const int width =
              std::max(dc.GetTextExtent(text.Left(at)).GetWidth(), dc.GetTextExtent(text.Mid(at + 1)).GetWidth());
          if (best < 0 || width < bestWidth) {
            best = static_cast<int>(at);
            bestWidth = width;
          }
        }
        if (best >= 0) {
          shown = text.Left(static_cast<size_t>(best)) + "\n" + text.Mid(static_cast<size_t>(best) + 1);
          wrapped = true;
        }
      }
      if (m_grid->GetColLabelValue(c - 1) != shown) m_grid->SetColLabelValue(c - 1, shown);
    }
    const int lines = wrapped ? 2 : 1;
    const int height = lines * dc.GetCharHeight() + m_labelPadding;
    if (m_grid->GetColLabelSize() != height) m_grid->SetColLabelSize(height);
  }

  // The model's selection from the grid's (the cursor cell when nothing
  // else is selected).
  void TakeSelection() { TakeKeyGridSelection(*m_grid, m_model->Grid()); }

  // The keys the grid takes from the dialog: not while the page tree or a
  // button has them.
  bool GridHasFocus() const {
    const wxWindow* focus = wxWindow::FindFocus();
    return !focus || focus == m_grid || m_grid->IsDescendant(const_cast<wxWindow*>(focus));
  }

  void ToggleCheck(int r, int c) {
    CKeyGrid& grid = m_model->Grid();
    if (!grid.IsCheckCell(r, c)) return;
    m_model->OnGridCellClick(r, c);
    if (grid.ToggleCheck(r, c)) m_model->OnKeyCheckChanged(r, c, grid.GetCellCheck(r, c) ? 1 : 0);
    ShowGrid();
  }

  void Command(int id) {
    TakeSelection();
    if (id == kMenuCopy)
      m_model->CopyCells();
    else if (id == kMenuPaste)
      m_model->PasteCells();
    else if (id == kMenuDefaultSize || id == kMenuCurrentSize)
      m_shell.SetHbmResizeFlag(id == kMenuCurrentSize ? 1 : 0);
    else if (id == kMenuApplyToAllPages) {
      // The warning first, unless the designer asked not to see it again;
      // the settings are applied either way.
      if (m_shell.GetHardBtnWarning()) {
        bool dontShowAgain = false;
        RunLogicFeedbackWarning(this,
                                "The selected button(s) settings will only be applied to pages that are NOT using "
                                "project level settings.",
                                dontShowAgain);
        m_shell.SetHardBtnWarning(dontShowAgain ? 0 : 1);
      }
      m_model->ApplySelectedKeysToAllPages();
    }
    ShowGrid();
  }

  void BindGrid() {
    m_grid->Bind(wxEVT_GRID_RANGE_SELECTED, [this](wxGridRangeSelectEvent& event) {
      event.Skip();
      CallAfter([this] { SyncKeyImage(); });
    });
    // A click on a check cell toggles it; other cells are edited with
    // Enter, F2 or a double click as the grid does.
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
      const int r = event.GetRow() + 1, c = event.GetCol() + 1;
      m_model->OnGridCellClick(r, c);
      if (m_model->Grid().IsCheckCell(r, c)) {
        m_grid->SetGridCursor(event.GetRow(), event.GetCol());
        ToggleCheck(r, c);
        return;
      }
      if (c == kColJoin && ClickJoinCellZone(r)) return;
      event.Skip();
    });
    m_grid->GetGridWindow()->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
      event.Skip();
      OnGridButtonUp();
    });
    m_grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
      const int r = event.GetRow() + 1, c = event.GetCol() + 1;
      const CKeyGrid::EditStart start = m_model->Grid().StartCellEdit(r, c, 60);
      if (!start.started || start.editor == EditorKind::kNone) event.Veto();
      m_editInitial = m_model->Grid().GetCellText(r, c);
      // A long text (the template data) opens the multi-line pop-up over
      // the cell at once.
      if (start.started && start.editor == EditorKind::kLongText) {
        event.Veto();
        CallAfter([this, r, c] { EditLongText(r, c); });
      }
    });
    // The join column refuses letters and marks as it is typed: a refused
    // character ends the edit with the old text.
    m_grid->Bind(wxEVT_GRID_EDITOR_CREATED, [this](wxGridEditorCreatedEvent& event) {
      if (event.GetCol() + 1 != kColJoin) return;
      wxControl* control = event.GetControl();
      control->Bind(wxEVT_CHAR, [this](wxKeyEvent& key) {
        const int code = key.GetUnicodeKey();
        if (code > 0 && code < 128 && IsRefusedJoinCharacter(static_cast<char>(code))) {
          CallAfter([this] {
            if (m_grid->IsCellEditControlEnabled()) {
              wxGridCellEditor* editor = m_grid->GetCellEditor(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
              editor->Reset();
              editor->DecRef();
              m_grid->DisableCellEditControl();
            }
            ShowGrid();
          });
          return;
        }
        key.Skip();
      });
    });
    m_grid->Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& event) {
      const int r = event.GetRow() + 1, c = event.GetCol() + 1;
      CString text = A(event.GetString());
      if (c == kColJoin) {
        text = CheckEditedJoin(EndListJoinText(text, m_editInitial, CurrentJoinRules(1)), m_editInitial,
                               CurrentJoinRules(1));
      } else if (c == kColPageFlip) {
        CPrjDoc* document = m_model->GetDocument();
        text = EndListPageFlipText(text, m_editInitial, [document](const CString& name) {
          return document && document->FindPageByName(name);
        });
      }
      m_model->Grid().EndCellEdit(r, c, text);
      // The grid shows what the model holds, not what was typed.
      event.Veto();
      CallAfter([this] { ShowGrid(); });
    });
    m_grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent& event) {
      if (!m_grid->IsInSelection(event.GetRow(), event.GetCol())) {
        m_grid->ClearSelection();
        m_grid->SetGridCursor(event.GetRow(), event.GetCol());
      }
      TakeSelection();
      wxMenu menu;
      menu.Append(kMenuCopy, "Copy");
      menu.Append(kMenuPaste, "Paste");
      if (m_model->OffersApplyToAllPages())
        menu.Append(kMenuApplyToAllPages, "Apply Selected Button(s) Settings To All Pages");
      // The window's size at the next opening: the dialog's own, or the
      // size it has now.
      if (!m_model->IsRemoteEditor()) {
        auto* size = new wxMenu;
        size->AppendCheckItem(kMenuDefaultSize, "Set Default Size")->Check(m_shell.GetHbmResizeFlag() == 0);
        size->AppendCheckItem(kMenuCurrentSize, "Set Current Size")->Check(m_shell.GetHbmResizeFlag() == 1);
        menu.AppendSubMenu(size, "Size");
      }
      menu.Bind(wxEVT_MENU, [this](wxCommandEvent& command) { Command(command.GetId()); });
      PopupMenu(&menu);
    });
    // Keys: typing a character does not start editing (Enter and F2 do);
    // Ctrl+C, Ctrl+Insert copy, Ctrl+V and Shift+Insert paste, Ctrl+X cuts,
    // Delete clears; Enter toggles a check cell.
    m_grid->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      const bool ctrl = event.ControlDown();
      const int r = m_grid->GetGridCursorRow() + 1, c = m_grid->GetGridCursorCol() + 1;
      if ((ctrl && (key == 'C' || key == WXK_INSERT))) return Command(kMenuCopy);
      if ((ctrl && key == 'V') || (event.ShiftDown() && key == WXK_INSERT)) return Command(kMenuPaste);
      if (ctrl && key == 'X') {
        TakeSelection();
        m_model->Grid().EditCut();
        return ShowGrid();
      }
      if (key == WXK_DELETE) {
        TakeSelection();
        m_model->ClearCells();
        return ShowGrid();
      }
      if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && m_model->Grid().IsCheckCell(r, c)) return ToggleCheck(r, c);
      if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !m_grid->IsCellEditControlEnabled()) {
        m_grid->EnableCellEditControl();
        return;
      }
      if (ctrl && key == 'A') return;
      event.Skip();
    });
    m_grid->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
      const int code = event.GetUnicodeKey();
      if (code >= 32 && !event.ControlDown()) return;  // no edit from a typed character
      event.Skip();
    });
    // The dialog's Enter and Escape are the grid's while it has the focus.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      const bool ends = key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
      if (m_nameList && ends) return EndJoinNameList(key != WXK_ESCAPE);
      // An image cell's list in a tab takes Escape (Enter is its own).
      if (key == WXK_ESCAPE && EndHardBtnPropTabList(m_tabs->GetCurrentPage(), false)) return;
      if (key == WXK_ESCAPE && !m_grid->IsCellEditControlEnabled()) return Finish(false);
      // F1: the help of rich-page projects' keys; F12 compiles the project
      // (from the key grid, and anywhere in the Remote Editor).
      if (key == WXK_F1 && m_document && m_document->IsKelvoGraphicsProject()) return m_shell.OpenHelpTopic(82, TRUE);
      if (key == WXK_F12 && !m_shell.App().IsWizardMode() && (m_model->IsRemoteEditor() || GridHasFocus()))
        return Compile();
      // Alt+A on a join cell: the key takes the next free join; Alt+R: a
      // list of the panel's named joins.
      const int r = m_grid->GetGridCursorRow() + 1, c = m_grid->GetGridCursorCol() + 1;
      const bool alt = event.GetModifiers() == wxMOD_ALT;
      if (alt && (key == 'A' || key == 'a' || key == 'R' || key == 'r') && c == kColJoin &&
          !m_grid->IsCellEditControlEnabled() && GridHasFocus()) {
        m_model->Grid().SetFocusCellAt(r, c);
        if (key == 'R' || key == 'r') return PickJoinByName(r);
        if (m_model->Grid().StartJoinMode(false)) m_model->AssignFreeJoin(r);
        return ShowGrid();
      }
      event.Skip();
    });
  }

  // ---- The join cell's buttons, its join map and its list of named
  // joins; the long-text pop-up ----
  // A click on the join cell's "A", "..." or drop-down arrow: true when
  // it was one of them.
  bool ClickJoinCellZone(int r) {
    if (!m_model->CanEditCell(r, kColJoin) || m_grid->IsReadOnly(r - 1, kColJoin - 1)) return false;
    const wxRect cell = m_grid->CellToRect(r - 1, kColJoin - 1);
    const wxPoint at = m_grid->CalcUnscrolledPosition(m_grid->GetGridWindow()->ScreenToClient(wxGetMousePosition()));
    const JoinCellZone zone = HitJoinCellZone(cell.width, at.x - cell.x, JoinZoneWidth(m_grid));
    if (zone == JoinCellZone::kText) return false;
    if (m_grid->IsCellEditControlEnabled()) m_grid->DisableCellEditControl();
    m_grid->SetGridCursor(r - 1, kColJoin - 1);
    m_model->Grid().SetFocusCellAt(r, kColJoin);
    if (zone == JoinCellZone::kAssign) {
      if (m_model->Grid().StartJoinMode(false)) m_model->AssignFreeJoin(r);
      ShowGrid();
      return true;
    }
    // "..." and the arrow: the join map, once the button is up.
    if (zone == JoinCellZone::kEllipsis) m_model->Grid().SetEllipsisMode(true);
    m_mapRow = r;
    return true;
  }
  void OnGridButtonUp() {
    const int r = m_mapRow;
    m_mapRow = 0;
    if (r < 1) return;
    CallAfter([this, r] {
      if (!m_model) return;
      CJoinCellBox box(m_grid, KeyGridCellOnScreen(*m_grid, r, kColJoin));
      m_model->PickJoinFromMap(r, &box);
      ShowGrid();
      m_grid->SetFocus();
    });
  }
  // Alt+R: a list over the cell holds "(None)" and the panel's named
  // joins; only they can be chosen (Enter or a double click takes one,
  // Escape or a click elsewhere leaves the join as it was).
  void PickJoinByName(int r) {
    if (m_nameList || !m_model->CanEditCell(r, kColJoin) || !m_model->Grid().StartJoinMode(true)) return;
    const CKeyGrid::EditStart start = m_model->Grid().StartCellEdit(r, kColJoin);
    if (!start.started || start.editor != EditorKind::kList) {
      m_model->Grid().ClearJoinModes();
      return;
    }
    m_grid->SetGridCursor(r - 1, kColJoin - 1);
    m_grid->MakeCellVisible(r - 1, kColJoin - 1);
    m_nameRow = r;
    m_nameInitial = m_model->Grid().GetCellText(r, kColJoin);
    wxArrayString names;
    for (const CString& name : m_model->JoinNameChoices()) names.Add(U(name));
    const wxRect cell = m_grid->CellToRect(r - 1, kColJoin - 1);
    wxWindow* area = m_grid->GetGridWindow();
    const wxPoint at = m_grid->CalcScrolledPosition(cell.GetPosition());
    const int height = std::max(cell.height * 3, std::min(250, area->GetClientSize().y - at.y));
    m_nameList = new wxListBox(area, wxID_ANY, at, wxDefaultSize, names, wxLB_SINGLE);
    // As wide as its widest name (and the cell), without a scroll bar
    // across.
    const int wide = m_nameList->GetBestSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_nameList);
    m_nameList->SetSize(wxSize(std::max(cell.width, wide), height));
    const int shown = m_nameList->FindString(U(m_nameInitial == "None" ? CString("(None)") : m_nameInitial));
    m_nameList->SetSelection(shown == wxNOT_FOUND ? 0 : shown);
    m_nameList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EndJoinNameList(true); });
    m_nameList->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      CallAfter([this] { EndJoinNameList(false); });
    });
    m_nameList->SetFocus();
  }
  void EndJoinNameList(bool take) {
    if (!m_nameList || !m_model) return;
    wxListBox* list = m_nameList;
    m_nameList = nullptr;
    const CString chosen = take && list->GetSelection() != wxNOT_FOUND ? A(list->GetStringSelection()) : m_nameInitial;
    list->Hide();
    wxTheApp->ScheduleForDestruction(list);
    m_model->Grid().EndCellEdit(m_nameRow, kColJoin, EndListJoinText(chosen, m_nameInitial, CurrentJoinRules(1)));
    ShowGrid();
    m_grid->SetFocus();
  }
  void EditLongText(int r, int c) {
    if (!m_model) return;
    const CString text = EditLongTextCell(this, *m_grid, m_model->Grid(), r, c);
    if (!m_model) return;
    m_model->Grid().EndCellEdit(r, c, text);
    ShowGrid();
    m_grid->SetFocus();
  }
  void Compile() {
    auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    if (!frame || !m_model || !m_document) return;
    if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
    m_grid->HideCellEditControl();
    m_model->CommitShownRows();
    m_shell.SetActiveDocument(m_document, TRUE, FALSE);
    frame->RunCommand(cmd::kCompileProject);
  }

  bool m_initialised = false;  // set once the window is built
  CQuorvelShell& m_shell;
  CPrjDoc* m_document;
  std::unique_ptr<CHardButtonMgrModel> m_model;
  wxGrid* m_grid = nullptr;
  int m_labelPadding = 8;  // the label row's height beyond one line of text
  static constexpr int kMinColumnWidth = 40;
  std::vector<int> m_columnFloors;  // per model column, see TakeColumnFloors
  bool m_columnsFitted = false;
  wxWindow* m_customPage = nullptr;
  std::vector<wxWindow*> m_objectPages;
  std::unique_ptr<CImageResource> m_keyPictureImage;
  std::unique_ptr<CImageResource> m_pagePreview;
  CString m_imagesFolder, m_previewPage, m_strPreview;
  bool m_previewLoaded = false;
  hardkeys::CHardKeyPicture m_keyPicture;
  bool m_syncingPicture = false;
  bool m_filling = false;
  bool m_collapsed = false;
  int m_expandedWidth = 0;
  CString m_editInitial;
  // The list of named joins Alt+R opens over a join cell (a child of the
  // grid's window), its row and the cell's text before.
  wxListBox* m_nameList = nullptr;
  // The key whose join map opens when the button is up ("..." or the
  // arrow was pressed on its join cell).
  int m_mapRow = 0;
  int m_nameRow = 0;
  CString m_nameInitial;
};

}  // namespace

// "Page Number": the free page numbers in a list, the first chosen.
class CPageSlotNumberDlg : public CPageSlotNumberBase {
 public:
  CPageSlotNumberDlg(wxWindow* parent, hardkeys::CPageSlotNumberModel& model)
      : CPageSlotNumberBase(parent), m_model(model) {
    for (int number : model.Numbers()) m_number->Append(wxString::Format("%d", number));
    if (m_number->GetCount() > 0) m_number->SetSelection(0);
    m_number->Bind(wxEVT_CHOICE,
                   [this](wxCommandEvent&) { m_model.OnSelchangeNumber(A(m_number->GetStringSelection())); });
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
  }

 private:
  hardkeys::CPageSlotNumberModel& m_model;
};

bool RunPageSlotNumberDialog(wxWindow* parent, hardkeys::CPageSlotNumberModel& model) {
  LoadDialogResources();
  CPageSlotNumberDlg dialog(parent, model);
  return dialog.ShowModal() == wxID_OK;
}

wxDialog* MakePageSlotNumberDialog(wxWindow* parent) {
  LoadDialogResources();
  static hardkeys::CPageSlotNumberModel model(nullptr);
  return new CPageSlotNumberDlg(parent, model);
}

void OpenHardButtonManager(wxWindow* parent, CQuorvelShell& shell, CPrjDoc& document) {
  if (CHardButtonMgrDlg* open = OpenManagers().count(&document) ? OpenManagers()[&document] : nullptr) {
    open->Raise();
    return;
  }
  LoadDialogResources();
  auto* dialog = new CHardButtonMgrDlg(parent, shell, document);
  dialog->Show();
}

wxDialog* MakeHardButtonMgrDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // A project of a wall panel with hard keys, kept for the program's run
  // (the dialog edits it in place).
  static CPrjDoc* project = [] {
    auto* made = new CPrjDoc;
    const std::string path = (std::filesystem::temp_directory_path() / "hard-button-manager.qvp").string();
    made->NewProjectOfType(path.c_str(), "QLT-5000");
    made->CreatePageItem("Main", FALSE);
    made->SyncProjectHardKeys();
    made->SyncAllPageHardKeys();
    return made;
  }();
  if (wxDialog* open = FindHardButtonManager(*project)) return open;
  return new CHardButtonMgrDlg(parent, shell, *project);
}

wxDialog* FindHardButtonManager(const CPrjDoc& document) {
  auto it = OpenManagers().find(&document);
  return it == OpenManagers().end() ? nullptr : it->second;
}

wxGrid* HardButtonManagerGrid(wxDialog* manager) {
  auto* dialog = dynamic_cast<CHardButtonMgrDlg*>(manager);
  return dialog ? dialog->Grid() : nullptr;
}

wxTreeCtrl* HardButtonManagerTree(wxDialog* manager) {
  auto* dialog = dynamic_cast<CHardButtonMgrDlg*>(manager);
  return dialog ? dialog->Tree() : nullptr;
}

wxWindow* HardButtonManagerKeyImage(wxDialog* manager) {
  auto* dialog = dynamic_cast<CHardButtonMgrDlg*>(manager);
  return dialog && !dialog->KeyPicture().Buttons().empty() ? dialog->KeyImage() : nullptr;
}

wxString HardButtonManagerImagePreview(wxDialog* manager) {
  auto* dialog = dynamic_cast<CHardButtonMgrDlg*>(manager);
  return dialog ? HardBtnPropTabPreview(dialog->CurrentTabPage()) : wxString();
}

wxString HardButtonManagerPagePreview(wxDialog* manager) {
  auto* dialog = dynamic_cast<CHardButtonMgrDlg*>(manager);
  return dialog ? U(dialog->PagePreview()) : wxString();
}

wxRect HardButtonManagerPageScreen(wxDialog* manager) {
  auto* dialog = dynamic_cast<CHardButtonMgrDlg*>(manager);
  if (!dialog || !dialog->KeyPicture().HasPageScreen()) return wxRect();
  const RECT& r = dialog->KeyPicture().PlacedPageScreen();
  return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

std::vector<KeyOutline> HardButtonManagerKeyOutlines(wxDialog* manager) {
  auto* dialog = dynamic_cast<CHardButtonMgrDlg*>(manager);
  return dialog ? KeyOutlines(dialog->KeyPicture()) : std::vector<KeyOutline>();
}

}  // namespace qv::windows
