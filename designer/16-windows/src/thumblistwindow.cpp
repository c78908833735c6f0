/*
 * Shows page template thumbnails in a modal dialog and reports which previews were picked and
 * whether to add or edit them. Choosing a folder in the tree or the folder box leads to
 * LoadFolder, which has the list model collect the paths and FillItems turn them into list items.
 * Item indices are the same in the list control, its image list and the list model, so the three
 * are refilled together. Two splitter windows move the pane borders by reporting distances, from
 * which ArrangeWorkArea lays everything out again. Nothing loads or is arranged until the
 * constructor sets m_ready, and the buttons, double clicks and closing all leave through End.
 */
#include "qvwindows/thumblistwindow.h"

#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/slider.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvmodel/pathname.h"
#include "qvprogress/progresswnd.h"
#include "qvui/msgbox.h"
#include "qvshell/shell.h"
#include "qvwindows/templatedialogs.h"
#include "qvwindows/windowdialogs.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/pagetemplates.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

// ---- The splitter ----------------------------------------------------------------------------

CSplitterControl::CSplitterControl(wxWindow* parent, wxWindowID id, const wxRect& placeHolder,
                                   std::function<void(CSplitterControl&, int)> moved)
    : wxWindow(parent, id, placeHolder.GetPosition(), placeHolder.GetSize(), wxBORDER_NONE), m_moved(std::move(moved)) {
  // The model needs its rectangle first: the orientation that picks the cursor below and the
  // position that Place uses are both read from it.
  m_model.Create(placeHolder.x, placeHolder.y, placeHolder.width, placeHolder.height);
  // wxAutoBufferedPaintDC requires this background style, and it has to be set before the first
  // paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCursor(wxCursor(m_model.GetOrientation() == CSplitterModel::kVertical ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS));
  Place();
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(0, 0, size.x, 0);
    dc.DrawLine(0, 0, 0, size.y);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
    dc.SetPen(wxPen(wxColour(200, 200, 200)));
    dc.SetBrush(wxBrush(wxColour(200, 220, 220)));
    dc.DrawRectangle(1, 1, std::max(0, size.x - 2), std::max(0, size.y - 2));
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
    m_model.Press();
    CaptureMouse();
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    if (!m_model.IsDragging()) return;
    // The position is taken in the parent's coordinates because this window moves during the drag,
    // so its own coordinates would shift under the mouse.
    const wxPoint at = GetParent()->ScreenToClient(ClientToScreen(event.GetPosition()));
    const int distance = m_model.MoveTo(m_model.GetOrientation() == CSplitterModel::kVertical ? at.x : at.y);
    Place();
    // The callback gets the distance of this step, not a position, and the owner adds it to the
    // border it keeps.
    if (m_moved) m_moved(*this, distance);
  });
  // Shared by the button's release and the loss of capture. The dragging test makes a second call
  // do nothing, and the capture test matters because ReleaseMouse must not be called once the
  // capture is gone.
  auto release = [this] {
    if (!m_model.IsDragging()) return;
    m_model.Release();
    if (HasCapture()) ReleaseMouse();
    GetParent()->Refresh();
  };
  Bind(wxEVT_LEFT_UP, [release](wxMouseEvent&) { release(); });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [release](wxMouseCaptureLostEvent&) { release(); });
}

// The limits are distances from where the bar stands, back and forward, so the owner sets them
// anew whenever it puts the bar elsewhere.
void CSplitterControl::SetRange(int below, int above, int root) { m_model.SetRange(below, above, root); }

// Moves the window to the model's rectangle. The model holds the true position, so this has to
// follow each change to it.
void CSplitterControl::Place() {
  SetSize(m_model.GetLeft(), m_model.GetTop(), m_model.GetWidth(), m_model.GetHeight());
}

// ---- The manager -------------------------------------------------------------------------------

namespace {

// Height of the row with the folder box and its button. The tree starts below it, and the
// horizontal splitter's upper limit is counted from it.
constexpr int kBoxHeight = 30;

// The dialog behind RunThumbListDialog. It ends with 0 for cancel, 1 for adding the selected pages
// and 2 for editing them, and the caller reads the outcome through Choice while the object still
// exists.
class CThumbListDlg : public CThumbListBase {
 public:
  CThumbListDlg(wxWindow* parent, CQuorvelShell& shell, CreatePreviews create)
      : CThumbListBase(parent), m_shell(shell), m_create(std::move(create)) {
    SetTitle(CThumbListModel::kTitle);
    m_model.Initialize(shell.GetProgramFolder());
    m_list.SetReporter(ShowReportBox);
    m_list.SetExtensionFilter("jpg");

    // The work area: the folder box with ">>", the folder tree over the
    // preview, the thumbnails right of them, and the two splitters.
    m_folderBox = new wxChoice(m_workArea, wxID_ANY);
    m_folderBox->SetName("m_folderBox");
    m_go = new wxButton(m_workArea, wxID_ANY, ">>", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_go->SetName("m_go");
    m_tree = MakeFolderTree(m_workArea, m_folders);
    m_tree->SetName("m_folderTree");
    // The tree's selection is what loads a folder. While the constructor is still filling the
    // tree, LoadFolder returns because m_ready is false.
    m_folders.onSelected = [this](const CString& path) { LoadFolder(path); };
    m_thumbs = new wxListCtrl(m_workArea, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_ICON | wxLC_AUTOARRANGE | wxBORDER_SUNKEN);
    m_thumbs->SetName("m_thumbnails");
    m_preview = new wxPanel(m_workArea, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    m_preview->SetName("m_preview");
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
    // Starting borders only; ArrangeWorkArea clamps them to the real size of the work area.
    m_splitX = 230;
    m_splitY = 300;
    m_vertical = new CSplitterControl(m_workArea, wxID_ANY, wxRect(m_splitX, kBoxHeight, 3, 100),
                                      [this](CSplitterControl&, int d) {
                                        // A drag step of 12 from 230 gives 242, and arranging then
                                        // clamps the sum and puts the bar and its neighbours in
                                        // place.
                                        m_splitX += d;
                                        ArrangeWorkArea();
                                      });
    m_vertical->SetName("m_verticalSplitter");
    m_horizontal =
        new CSplitterControl(m_workArea, wxID_ANY, wxRect(0, m_splitY, 100, 3), [this](CSplitterControl&, int d) {
          m_splitY += d;
          ArrangeWorkArea();
        });
    m_horizontal->SetName("m_horizontalSplitter");
    m_workArea->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      ArrangeWorkArea();
      event.Skip();
    });

    // The right-hand column.
    // The thumbnails follow the slider once it stops: at the release of a
    // drag, or at once for a key or a click beside the thumb.
    m_size->Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent&) { ChangeSize(); });
    m_size->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
      if (!wxGetMouseState().LeftIsDown()) ChangeSize();
    });
    m_searchSubfolders->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.searchSubfolders = m_searchSubfolders->GetValue();
      // Only switching the option on loads at once; switched off, the items shown stay until the
      // next load.
      if (m_model.searchSubfolders) LoadFolder(m_model.currentFolder);
    });
    m_includeSubpages->Bind(wxEVT_CHECKBOX,
                            [this](wxCommandEvent&) { m_model.includeSubpages = m_includeSubpages->GetValue(); });
    for (wxRadioButton* state : {m_defaultState, m_inactiveState, m_activeState})
      state->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChangeState(); });
    m_go->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // A folder selected in the tree wins over the one in the box, which counts only when the
      // tree gives no path.
      const CString selected = m_folders.GetSelected() ? m_folders.GetSelectedPath() : CString();
      ShowFolder(selected.IsEmpty() ? A(m_folderBox->GetStringSelection()) : selected, true);
    });
    m_folderBox->Bind(wxEVT_CHOICE,
                      [this](wxCommandEvent&) { ShowFolder(A(m_folderBox->GetStringSelection()), true); });
    // The update waits until the list has finished its own event, so a change over several items
    // is read from the settled selection.
    m_thumbs->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { CallAfter([this] { UpdateSelection(); }); });
    m_thumbs->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { CallAfter([this] { UpdateSelection(); }); });
    m_thumbs->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
      const bool shift = wxGetKeyState(WXK_SHIFT);
      // Called directly because the deferred update of the same click may not have run yet, and
      // the paths tested next come from the list model.
      UpdateSelection();
      if (m_list.GetSelectedPaths().empty()) return;
      End(shift ? 2 : 1);
    });
    m_addPages->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      if (CThumbListModel::CheckAdd(m_list.GetSelectedPaths())) End(1);
    });
    m_editPages->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      if (CThumbListModel::CheckEdit(m_list.GetSelectedPaths())) End(2);
    });
    m_createThumbnails->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CreateThumbnails(); });
    m_createThumbnails->SetToolTip(
        "Create page template thumbnails for Page Template Mgr from existing .qvt or .qvp files.");
    // The dialog can be made without a creating function. The button is disabled then, which keeps
    // CreateThumbnails from calling an empty m_create.
    m_createThumbnails->Enable(static_cast<bool>(m_create));
    // Cancel and the close box both go through End, so the folder history is saved on these ways
    // out too.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { End(0); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { End(0); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_shell.OpenHelpTopic(CThumbListModel::kHelpTopic); }, wxID_HELP);
    SetTips();

    // The list control owns an assigned image list and deletes it when another takes its place, so
    // nobody else may delete it.
    m_thumbs->AssignImageList(MakeImageList(), wxIMAGE_LIST_NORMAL);
    m_folders.Rebuild();
    m_tree->SyncFromModel(true);
    FillBox();
    SetSizerAndFit(GetSizer());
    SetMinSize(GetSize());
    InitDialogBase("ThumbList", m_tree);
    // Set last, when all panes, models and the dialog's size exist. Earlier resizes were ignored,
    // hence the first arrangement by hand.
    m_ready = true;
    ArrangeWorkArea();
  }
  // A resize or folder selection arriving during the teardown returns at once from ArrangeWorkArea
  // or LoadFolder.
  ~CThumbListDlg() override { m_ready = false; }

  // Meant for after the modal loop. The paths are filled in for a cancelled dialog as well, so the
  // caller has to look at the result first.
  IPrjTreeHost::PageTemplateChoice Choice() const {
    IPrjTreeHost::PageTemplateChoice choice;
    choice.result = m_result;
    choice.previews = m_list.GetSelectedPaths();
    choice.extension = m_model.templateExtension;
    choice.includeSubpages = m_model.includeSubpages;
    return choice;
  }

 private:
  // The work area's panes after a resize or a splitter's move.
  void ArrangeWorkArea() {
    if (!m_ready) return;
    const wxSize area = m_workArea->GetClientSize();
    // The minimum sizes keep the clamps below valid, as std::clamp needs its low bound not above
    // its high one: at 200 by 120 the ranges are 20 to 180 and 72 to 117.
    const int width = std::max(area.x, 200), height = std::max(area.y, 120);
    m_splitX = std::clamp(m_splitX, 20, width - 20);
    m_splitY = std::clamp(m_splitY, kBoxHeight + 42, height - 3);
    const wxSize go = m_go->GetBestSize();
    // Box and button share the width left of the border: with the border at 230 and a button 30
    // wide, the box gets 198, a gap of 2 stays, and the button starts at 200.
    m_folderBox->SetSize(0, 0, m_splitX - go.x - 2, kBoxHeight - 2);
    m_go->SetSize(m_splitX - go.x, 0, go.x, kBoxHeight - 2);
    m_tree->SetSize(0, kBoxHeight, m_splitX, m_splitY - kBoxHeight);
    // The bar's model is made anew at the clamped place, then its limits as distances: at 300 in a
    // height of 600 it may go 228 up and 297 down.
    m_horizontal->Model().Create(0, m_splitY, m_splitX, 3);
    m_horizontal->SetRange(m_splitY - (kBoxHeight + 42), height - 3 - m_splitY);
    m_horizontal->Place();
    // The offset of 5 is the bar's 3 pixels and a gap of 2. This is the space available; the
    // preview pane itself may be smaller.
    m_previewArea = wxRect(0, m_splitY + 5, m_splitX, height - m_splitY - 5);
    m_vertical->Model().Create(m_splitX, 0, 3, height);
    m_vertical->SetRange(m_splitX - 20, width - 20 - m_splitX);
    m_vertical->Place();
    m_thumbs->SetSize(m_splitX + 5, 0, width - m_splitX - 5, height);
    m_thumbs->Arrange(wxLIST_ALIGN_TOP);
    FitPreviewPane();
  }

  // Sizes the pane to the picture within m_previewArea, passing 0 by 0 when there is none. The
  // rectangle that comes back is relative to the area, so the area's origin is added.
  void FitPreviewPane() {
    const ThumbRect r =
        FitPreview(m_previewArea.width, m_previewArea.height, m_previewImage.IsOk() ? m_previewImage.GetWidth() : 0,
                   m_previewImage.IsOk() ? m_previewImage.GetHeight() : 0);
    m_preview->SetSize(m_previewArea.x + r.x, m_previewArea.y + r.y, r.width, r.height);
    m_preview->Refresh();
  }

  // Stretches the picture over the whole pane, relying on FitPreviewPane for the proportions. The
  // background is cleared before the early return because the system no longer erases it, and
  // scaling needs a positive size.
  void PaintPreview() {
    wxAutoBufferedPaintDC dc(m_preview);
    dc.SetBackground(wxBrush(m_preview->GetBackgroundColour()));
    dc.Clear();
    const wxSize size = m_preview->GetClientSize();
    if (!m_previewImage.IsOk() || size.x <= 0 || size.y <= 0) return;
    dc.DrawBitmap(wxBitmap(m_previewImage.Scale(size.x, size.y, wxIMAGE_QUALITY_BICUBIC)), 0, 0);
  }

  // Makes an empty list with cells of the current size. The caller must hand it to
  // AssignImageList, which takes ownership.
  wxImageList* MakeImageList() const {
    const int i = std::clamp(m_model.sizeIndex, 0, 2);
    return new wxImageList(CThumbListModel::kCellWidths[i], CThumbListModel::kCellHeights[i], false, 1);
  }

  // A thumbnail: the picture scaled into the cell on white.
  wxBitmap Thumbnail(const CString& path) const {
    // The same clamp as in MakeImageList, since the bitmap has to match the cell size of the image
    // list it is added to.
    const int i = std::clamp(m_model.sizeIndex, 0, 2);
    const int w = CThumbListModel::kCellWidths[i], h = CThumbListModel::kCellHeights[i];
    wxImage cell(w, h);
    cell.SetRGB(wxRect(0, 0, w, h), 255, 255, 255);
    wxImage picture;
    // A file that can't be read still yields a white cell. Skipping it would shift the image
    // numbers of the items after it.
    if (picture.LoadFile(U(CString(qv::NativePath(path).c_str())), wxBITMAP_TYPE_ANY) && picture.IsOk()) {
      const ThumbRect r = PlaceThumbnail(w, h, picture.GetWidth(), picture.GetHeight());
      if (r.width > 0 && r.height > 0) cell.Paste(picture.Scale(r.width, r.height, wxIMAGE_QUALITY_BICUBIC), r.x, r.y);
    }
    return wxBitmap(cell);
  }

  // The items from the model's paths, with their thumbnails.
  void FillItems() {
    // Items and images are both started afresh, so item i shows image i and stands for path i of
    // the list model. UpdateSelection depends on this numbering.
    wxBusyCursor wait;
    m_thumbs->Freeze();
    m_thumbs->DeleteAllItems();
    m_thumbs->AssignImageList(MakeImageList(), wxIMAGE_LIST_NORMAL);
    // Fetched after the assignment, because the previous image list is deleted by it.
    wxImageList* images = m_thumbs->GetImageList(wxIMAGE_LIST_NORMAL);
    // A cancelled load keeps the items made until then.
    CProgressWnd progress(m_shell.GetProjectContext().progressViews);
    progress.Create(nullptr, "Progress");
    progress.SetRange(0, static_cast<int>(m_list.GetAllPaths().size()), 1);
    progress.SetText("Loading thumbnails. Please wait.");
    progress.SetCancelMessage("Abort Load?");
    progress.Show();
    for (size_t i = 0; i < m_list.GetAllPaths().size(); ++i) {
      progress.StepIt();
      // Leaves the loop rather than the method, so that the frozen list is thawed and arranged
      // below.
      if (!progress.PeekAndPump()) break;
      images->Add(Thumbnail(m_list.GetAllPaths()[i]));
      m_thumbs->InsertItem(static_cast<long>(i), U(m_list.GetLabel(i)), static_cast<int>(i));
    }
    m_thumbs->Thaw();
    m_thumbs->Arrange(wxLIST_ALIGN_TOP);
  }

  void LoadFolder(const CString& path) {
    if (!m_ready || path.IsEmpty()) return;
    wxBusyCursor wait;
    // An empty answer ends the load with the items and the current folder as they were.
    const CString folder = m_model.ResolveFolder(path, m_model.searchSubfolders);
    if (folder.IsEmpty()) return;
    // The state has to be set before the load, which uses it on the list model.
    m_list.SetState(m_model.stateIndex);
    const bool found = m_list.LoadFolder(folder, m_model.searchSubfolders);
    // Keeps the path as chosen, not the resolved folder, so that a later change of state or option
    // resolves it again.
    m_model.currentFolder = path;
    if (found) {
      FillItems();
      m_model.AddFolder(path);
      FillBox();
    } else {
      // A folder without previews empties the list and isn't added to the history.
      m_thumbs->DeleteAllItems();
    }
  }

  // Goes to a folder by way of the tree, so that tree, box and thumbnails agree. With `load`
  // false, a folder that is already selected is not read again.
  void ShowFolder(const CString& path, bool load) {
    if (path.IsEmpty()) return;
    wxBusyCursor wait;
    m_model.currentFolder = path;
    // Remembered to tell afterwards whether the tree's selection moved.
    const TreeItem before = m_folders.GetSelected();
    m_folders.SelectPath(path, true);
    m_tree->SyncFromModel();
    if (const wxTreeItemId id = m_tree->ItemOf(m_folders.GetSelected()); id.IsOk()) m_tree->EnsureVisible(id);
    // A folder the tree had selected already is loaded again.
    if (load && m_folders.GetSelected() == before) LoadFolder(path);
  }

  // Refills the box from the history. Setting the selection in code sends no choice event, so this
  // loads nothing; a current folder outside the history leaves the box without a selection.
  void FillBox() {
    m_folderBox->Clear();
    for (const CString& folder : m_model.GetFolders()) m_folderBox->Append(U(folder));
    const int at = m_folderBox->FindString(U(m_model.currentFolder));
    if (at != wxNOT_FOUND) m_folderBox->SetSelection(at);
  }

  // Passes the control's selected indices to the list model, selects the further items it names,
  // and loads the picture of its lock path into the preview.
  void UpdateSelection() {
    if (m_selecting) return;
    std::vector<int> selected;
    for (long i = m_thumbs->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = m_thumbs->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
      selected.push_back(static_cast<int>(i));
    const std::vector<int> more = m_list.UpdateSelection(selected, m_model.includeSubpages);
    m_selecting = true;
    for (int index : more) m_thumbs->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_selecting = false;
    // Emptied first, so that no lock path or a failed load shows an empty pane instead of the
    // previous picture.
    m_previewImage = wxImage();
    if (!m_list.GetLockPath().IsEmpty())
      m_previewImage.LoadFile(U(CString(qv::NativePath(m_list.GetLockPath()).c_str())), wxBITMAP_TYPE_ANY);
    FitPreviewPane();
  }

  // Maps the buttons to 0 for default, 1 for inactive and 2 for active. The comparison with the
  // last state keeps a repeated event from reading the folder again.
  void ChangeState() {
    m_model.stateIndex = m_inactiveState->GetValue() ? 1 : m_activeState->GetValue() ? 2 : 0;
    if (m_model.stateIndex == m_lastState) return;
    m_lastState = m_model.stateIndex;
    LoadFolder(m_model.currentFolder);
  }

  // One move of the slider can reach this from both of its events; the second finds the model's
  // size equal already and returns.
  void ChangeSize() {
    if (m_size->GetValue() == m_model.sizeIndex) return;
    m_model.sizeIndex = m_size->GetValue();
    // Copied before FillItems deletes the items, and their selection with them. The paths don't
    // change here, so the indices still fit afterwards.
    const std::vector<int> selected = m_list.GetSelectedIndices();
    FillItems();
    for (int index : selected) m_thumbs->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_thumbs->SetFocus();
  }

  // "Create Thumbnails": the previews of the chosen files, asked about
  // once; a failed or stopped run may take its previews away again.
  void CreateThumbnails() {
    m_createThumbnails->Enable(false);
    wxFileDialog dialog(this, "Open", U(m_model.currentFolder), wxString(),
                        "Project Templates (*.qvt)|*.qvt|Project Files (*.qvp)|*.qvp",
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    const bool chosen = dialog.ShowModal() == wxID_OK;
    m_createThumbnails->Enable(true);
    if (!chosen) return;
    wxArrayString picked;
    dialog.GetPaths(picked);
    if (picked.empty()) return;
    // The last chosen first, then the others in order.
    std::vector<CString> files{A(picked.Last())};
    // Writing i + 1 leaves out the last file, which is in front already: a, b, c becomes c, a, b.
    for (size_t i = 0; i + 1 < picked.size(); ++i) files.push_back(A(picked[i]));
    // The last four characters with the dot, such as .qvt. Choice hands them to the caller with
    // the previews.
    m_model.templateExtension = files.front().Right(4);
    // Tested before the dialog is disabled, so this return has nothing to undo.
    if (!ProbeFolderWritable(CPathName(files.front()).GetDirectory(), ShowReportBox)) return;
    // The loop below is left only by break or at its end, so every path reaches the matching
    // Enable(true).
    Enable(false);
    bool asked = false;
    CProgressWnd overall(m_shell.GetProjectContext().progressViews);
    overall.Create(nullptr, "Overall Progress");
    overall.SetRange(0, static_cast<int>(files.size()), 1);
    overall.EnableCancel(false);
    overall.SetCancelMessage("Terminate template creation?");
    overall.Show();
    for (const CString& file : files) {
      CString text;
      text.Format("Loaded Template Project %s. Scanning, please wait.", CPathName(file).GetFileName().GetString());
      overall.SetText(text.GetString());
      CString previews = file;
      // The previews go into a folder beside the file: Site.qvt gives Site-Images.
      previews.Replace(file.Right(4), "-Images");
      std::error_code ec;
      // With an error code the call doesn't throw, and a folder that exists already is no error.
      std::filesystem::create_directories(qv::NativePath(previews), ec);
      m_list.SetState(m_model.stateIndex);
      const bool found = m_list.LoadFolder(previews, m_model.searchSubfolders);
      FillItems();
      // The question comes once for the whole run, worded by what was found for the first file; No
      // stops before anything is created.
      if (!asked) {
        asked = true;
        const char* question = found
                                   ? "Page Preview files will be overwitten.\nWould you like to proceed?"
                                   : "No Page Preview files have been found.\nWould you like to create them from this "
                                     "Template Data file?";
        if (AppMessageBox(question, MB_YESNO | MB_ICONINFORMATION) != IDYES) break;
      }
      wxBusyCursor wait;
      if (m_create(file, m_model.includeSubpages) != 0) {
        if (AppMessageBox("Permanently delete newly created thumbnail page previews?", MB_YESNO | MB_ICONINFORMATION) ==
            IDYES)
          std::filesystem::remove_all(qv::NativePath(previews), ec);
        // A nonzero result ends the run for the remaining files too, whether the previews were
        // deleted or kept.
        break;
      }
      m_model.AddFolder(previews);
      // Reached only after a successful run, so the folder shown at the end is that of the last
      // file completed.
      m_model.currentFolder = previews;
      overall.StepIt();
      if (!overall.PeekAndPump()) break;
    }
    overall.Hide();
    Enable(true);
    FillBox();
    // The folders made above are new on disk, so the tree is emptied and read again before
    // ShowFolder looks for one of them.
    m_folders.DeleteChildren(kNoTreeItem);
    m_folders.Rebuild();
    m_tree->SyncFromModel(true);
    ShowFolder(m_model.currentFolder, true);
  }

  // The way out for all endings. The history is saved even on cancel, and the result is stored
  // before the modal loop ends, since Choice reads it afterwards.
  void End(int result) {
    m_model.SaveHistory();
    m_result = result;
    EndModal(result == 0 ? wxID_CANCEL : wxID_OK);
  }

  void SetTips() {
    m_addPages->SetToolTip(
        "Add selected page(s) or subpage(s) to current Quorvel project. Doubleclicking on a page "
        "thumbnail will also add page to the current project.");
    m_editPages->SetToolTip(
        "Edit selected template pages in Quorvel. SHIFT+Doubleclick on a page thumbnail will also "
        "open the page for editing.");
    m_size->SetToolTip("Adjust image thumbnail size.");
    m_searchSubfolders->SetToolTip("Toggle this option to scan subfolders within the current directory.");
    m_includeSubpages->SetToolTip(
        "Toggle this option to include/exclude subpage references for selected page(s) when "
        "adding template pages to current project.");
    for (wxRadioButton* state : {m_defaultState, m_inactiveState, m_activeState})
      state->SetToolTip("Select which object state thumbnail preview to view - default, active, or inactive.");
    m_go->SetToolTip("Load directory from path history or rescan the current directory.");
    m_folderBox->SetToolTip("Choose from list of previously used Page Template paths.");
  }

  // Only referred to, so the shell must outlive the dialog.
  CQuorvelShell& m_shell;
  CreatePreviews m_create;
  // The models divide the work: this one keeps options, history and current folder, m_list the
  // preview paths and their selection, and m_folders the tree.
  CThumbListModel m_model;
  CThumbsListModel m_list;
  CDirTreeModel m_folders;
  // The controls belong to their parent windows, which destroy them, so nothing here deletes these
  // pointers.
  wxChoice* m_folderBox = nullptr;
  wxButton* m_go = nullptr;
  CWorkspaceTree* m_tree = nullptr;
  wxListCtrl* m_thumbs = nullptr;
  wxPanel* m_preview = nullptr;
  CSplitterControl* m_vertical = nullptr;
  CSplitterControl* m_horizontal = nullptr;
  wxRect m_previewArea;
  // Kept at full size and scaled for each paint, so repeated resizing doesn't blur it.
  wxImage m_previewImage;
  // The wanted borders of the panes in work area coordinates; ArrangeWorkArea clamps them on each
  // call.
  int m_splitX = 0, m_splitY = 0;
  int m_lastState = 0;
  int m_result = 0;
  bool m_ready = false;
  bool m_selecting = false;
};

}  // namespace

// The choice is copied out while the dialog is still alive on the stack.
IPrjTreeHost::PageTemplateChoice RunThumbListDialog(wxWindow* parent, CQuorvelShell& shell, CreatePreviews create) {
  LoadDialogResources();
  CThumbListDlg dialog(parent, shell, std::move(create));
  dialog.ShowModal();
  return dialog.Choice();
}

// The caller owns the dialog, which is not shown. Without a creating function its Create
// Thumbnails button is disabled.
wxDialog* MakeThumbListDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  return new CThumbListDlg(parent, shell, nullptr);
}

}  // namespace qv::windows
