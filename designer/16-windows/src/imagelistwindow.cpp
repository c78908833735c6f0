// "Image Lists" and its "Save As" on the screen over the model
// (qvwinmodels/imagelistdlg.h). The frame strip is the animation page's
// strip panel over the dialog's own strip model.
#include "qvwindows/imagelistdialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <memory>
#include <optional>

#include "graphicpagewindow.h"
#include "graphicpanelwindow.h"
#include "qvdocument/prjdoc.h"
#include "qvimageres/imageres.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvshell/shell.h"
#include "qvwindows/surface.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/imagelistdlg.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CGraphFileDlg;
using qv::windows::hardkeys::CAnimationFrameDlg;
using qv::windows::hardkeys::CAnimationImageDlg;

// ---- The frame strip ------------------------------------------------------------------------------

class CImageStripWindow : public CGraphAnimationBase {
 public:
  CImageStripWindow(wxWindow* parent, CAnimationImageDlg& model, std::function<void()> changed)
      : CGraphAnimationBase(parent), m_model(model), m_changed(std::move(changed)) {
    SetName("m_frameStrip");
    // Slot n is the panel m_thumb<n>. The array has kSlots places and four are filled here: with a
    // larger kSlots the rest stay null and the Bind below would go through a null pointer.
    m_thumbs = {m_thumb0, m_thumb1, m_thumb2, m_thumb3};
    for (int slot = 0; slot < CAnimationImageDlg::kSlots; ++slot) {
      wxPanel* thumb = m_thumbs[static_cast<size_t>(slot)];
      thumb->Bind(wxEVT_PAINT, [this, slot](wxPaintEvent&) { PaintThumb(slot); });
      thumb->Bind(wxEVT_LEFT_DOWN, [this, slot](wxMouseEvent& event) {
        // Capturing by reference is fine here because Act runs the lambda before it returns; the
        // event does not outlive the handler.
        Act([&] { m_model.OnThumbnailClick(slot, event.ControlDown()); });
      });
    }
    m_append->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Append(); });
    m_insert->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Insert(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); });
    m_frameList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Act([this] { m_model.OnSelchangeFrameList(m_frameList->GetSelection()); });
    });
    // The code passes to the model by a plain cast, so the numbers BindStripScroll hands out have
    // to agree with ScrollCode.
    BindStripScroll(*m_frameScroll, [this](int code, int position) {
      Act([&] { m_model.OnHScroll(static_cast<CAnimationImageDlg::ScrollCode>(code), position); });
    });
    // The battery's level list is not this strip's.
    m_levelLabel->Hide();
    m_levelList->Hide();
  }
  // Ctrl+A, Ctrl+I and Ctrl+R press the three buttons.
  void Append() {
    // The shortcut keys call this directly and pass by the button's greyed state, so the model is
    // asked again here.
    if (m_model.IsAppendEnabled()) Act([this] { m_model.AppendFrames(); });
  }
  void Insert() {
    if (m_model.IsInsertEnabled()) Act([this] { m_model.InsertFrames(); });
  }
  void Remove() {
    if (m_model.IsRemoveEnabled()) Act([this] { m_model.RemoveSelectedFrames(); });
  }
  void ShowValues() {
    m_append->Enable(m_model.IsAppendEnabled());
    m_insert->Enable(m_model.IsInsertEnabled());
    m_remove->Enable(m_model.IsRemoveEnabled());
    // The list is refilled only when the names differ, so a click that merely moves the selection
    // does not rebuild it. The selection is set afterwards because Clear drops it.
    if (m_names != m_model.GetFrameNames()) {
      m_names = m_model.GetFrameNames();
      m_frameList->Clear();
      for (const CString& name : m_names) m_frameList->Append(U(name));
    }
    const int current = m_model.GetCurrent();
    // A current frame outside the list, such as -1 or 5 among 5 names, shows as no selection.
    m_frameList->SetSelection(current >= 0 && current < static_cast<int>(m_names.size()) ? current : wxNOT_FOUND);
    // With a thumb of 1 in a range of 101 the bar's positions run from 0 to 100 (range less
    // thumb), however many frames there are.
    m_frameScroll->SetScrollbar(m_model.GetScrollPosition(), 1, 101, CAnimationImageDlg::kSlots);
    m_frameScroll->Enable(m_model.IsScrollEnabled());
    m_totalLabel->SetLabel(U(m_model.GetTotalText()));
    m_currentLabel->SetLabel(U(m_model.GetCurrentText()));
    for (wxPanel* thumb : m_thumbs) thumb->Refresh();
    Layout();
  }

 private:
  // Each change of the model made from the strip goes through here. The callback refreshes the
  // whole dialog, and that calls the strip's ShowValues in turn, so the handlers do not refresh
  // anything themselves.
  template <class F>
  void Act(F act) {
    act();
    if (m_changed) m_changed();
  }
  void PaintThumb(int slot) {
    wxPanel* thumb = m_thumbs[static_cast<size_t>(slot)];
    if (m_model.GetFirstVisible() < 0) {
      // The paint DC is made even with nothing to draw: on Windows a paint handler without one
      // leaves the area invalid, and paint events keep coming.
      wxPaintDC dc(thumb);  // an empty strip: nothing to draw
      return;
    }
    const std::vector<int>& marks = m_model.GetVisibleMarks();
    // Marks count the visible slots from 1, frames from 0. With first visible 4, slot 2 shows
    // frame 6 and is marked when the marks hold 3.
    PaintFrameThumb(*thumb, m_model.GetFrameImage(m_model.GetFirstVisible() + slot),
                    std::find(marks.begin(), marks.end(), slot + 1) != marks.end());
  }

  // Belongs to the dialog's model. The dialog's members are destroyed before its child windows, so
  // a destructor of the strip must not use it.
  CAnimationImageDlg& m_model;
  std::function<void()> m_changed;
  std::array<wxPanel*, CAnimationImageDlg::kSlots> m_thumbs{};
  std::vector<CString> m_names;
};

// ---- "Save As" ------------------------------------------------------------------------------------

class CImageListNameWindow : public CAnimationFrameExportDlgBase {
 public:
  CImageListNameWindow(wxWindow* parent, const CString& name) : CAnimationFrameExportDlgBase(parent) {
    m_listName->SetValue(U(name));
    SetSizerAndFit(GetSizer());
    InitDialogBase("ImageListSaveAs", m_listName);
    CentreOnParent();
  }
  CString Name() const { return A(m_listName->GetValue()); }
};

// ---- "Image Lists" --------------------------------------------------------------------------------

class CImageListWindow : public CAnimationFrameDlgBase {
 public:
  CImageListWindow(wxWindow* parent, CQuorvelShell* shell, const ImageListRequest& request)
      : CAnimationFrameDlgBase(parent), m_shell(shell), m_model(request.object) {
    m_model.SetDocument(request.document);
    m_model.SetKeySize(request.keyHeight, request.keyWidth);
    m_model.SetImageListName(request.listName);
    m_model.SetFolders(CPrjDoc::GetAoFilesFolder(), CPrjDoc::GetAoUserListsFolder(), request.imagesFolder);
    m_model.SetFileDialogRunner([this](CGraphFileDlg& dialog) {
      return RunGraphicFileWindow(this, dialog, [this](int topic) { Help(topic); });
    });
    // Cancel gives nullopt, which keeps it apart from a name left empty and confirmed with OK.
    m_model.SetNameAsker([this](const CString& name) -> std::optional<CString> {
      CImageListNameWindow ask(this, name);
      if (ask.ShowModal() != wxID_OK) return std::nullopt;
      return ask.Name();
    });
    if (m_shell) m_model.SetPngWarning([this](const CString& path) { m_shell->ShowPngWarning(path); });
    m_model.OnInitDialog();
    // The strip keeps a reference to this frame editor, so the model has to keep the same object
    // as long as the dialog lives. The holder panel owns the strip window and deletes it.
    m_strip = new CImageStripWindow(m_stripHolder, *m_model.GetFrameEditor(), [this] { ShowValues(); });
    auto* holder = new wxBoxSizer(wxVERTICAL);
    holder->Add(m_strip, 1, wxEXPAND);
    m_stripHolder->SetSizer(holder);
    for (const CString& choice : m_model.GetListChoices()) m_listChoice->Append(U(choice));
    m_listChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.OnSelchangeImageList(m_listChoice->GetSelection());
      ShowValues();
    });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.OnBrowse();
      ShowValues();
    });
    m_clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.OnClear();
      ShowValues();
    });
    // The event is not skipped, so the toolkit's own closing on OK does not happen. The model
    // decides: any result but IDOK and IDCANCEL leaves the dialog open, showing the values as OnOK
    // left them.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          const int end = m_model.OnOK();
          ShowValues();
          if (end == IDOK)
            EndModal(wxID_OK);
          else if (end == IDCANCEL)
            EndModal(wxID_CANCEL);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Help(CAnimationFrameDlg::kHelpTopic); }, wxID_HELP);
    // The hook sees a key before the focused control does, so the shortcuts work wherever the
    // focus is. The modifiers must be Ctrl alone: Ctrl+Shift+A goes on to the control, while
    // Ctrl+A stops here even when its button is disabled.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      if (key == WXK_F1) return Help(CAnimationFrameDlg::kHelpTopic);
      if (event.GetModifiers() == wxMOD_CONTROL && m_model.IsEditorShown()) {
        if (key == 'A') return m_strip->Append();
        if (key == 'I') return m_strip->Insert();
        if (key == 'R') return m_strip->Remove();
      }
      event.Skip();
    });
    // Comes before the fit, so that the size is measured with the lists filled and the strip shown
    // or hidden as the model has it.
    ShowValues();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ImageLists", m_listChoice);
    CentreOnParent();
  }

  const CAnimationFrameDlg& Model() const { return m_model; }

 private:
  void Help(int topic) {
    if (m_shell) m_shell->OpenHelpTopic(topic);
  }
  void ShowValues() {
    // Setting a selection from code sends no choice event, so this does not run the handler that
    // called it.
    m_listChoice->SetSelection(m_model.GetListSelection());
    m_listChoice->Enable(m_model.IsListChoiceEnabled());
    m_browse->Enable(m_model.IsBrowseEnabled());
    m_clear->Enable(m_model.IsClearEnabled());
    std::vector<CString> names = m_model.GetNewSelectionNames();
    if (names != m_shownNames) {
      m_shownNames = names;
      m_newSelections->Clear();
      for (const CString& name : names) m_newSelections->Append(U(name));
    }
    // A sizer leaves hidden windows out, so the holder is laid out again after the strip is shown
    // or hidden. The strip's values are set even while it is hidden.
    m_strip->Show(m_model.IsEditorShown());
    m_strip->ShowValues();
    m_stripHolder->Layout();
  }

  CQuorvelShell* m_shell;
  CAnimationFrameDlg m_model;
  CImageStripWindow* m_strip = nullptr;
  std::vector<CString> m_shownNames;
};

}  // namespace

// The name and path are written only after OK; on a cancel the caller's strings stay as they were.
bool RunImageListDialog(wxWindow* parent, CQuorvelShell& shell, const ImageListRequest& request, CString& listName,
                        CString& listPath) {
  LoadDialogResources();
  CImageListWindow dialog(parent, &shell, request);
  if (dialog.ShowModal() != wxID_OK) return false;
  listName = dialog.Model().GetImageListName();
  listPath = dialog.Model().GetImageListPath();
  return true;
}

// Both dialogs are returned unshown and made with new. Without a shell, help does nothing and no
// PNG warning is set.
std::vector<wxDialog*> MakeImageListDialogs(wxWindow* parent) {
  LoadDialogResources();
  ImageListRequest request;
  request.keyHeight = request.keyWidth = 16;
  return {new CImageListWindow(parent, nullptr, request), new CImageListNameWindow(parent, "List")};
}

}  // namespace qv::windows
