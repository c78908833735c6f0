#include "qvwindows/gridedit.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

#include "popupleave.h"
#include "qvpropgrid/celleditors.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

// The strip below the text that holds the buttons.
constexpr int kButtonStrip = 30;

class CGridEditDlg : public CGridEditBase {
 public:
  explicit CGridEditDlg(wxWindow* parent) : CGridEditBase(parent) {
    m_templateSize = GetSize();
    InitDialogBase("MultilineEdit", m_text);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      Layout();
    });
    // Enter takes the text; Ctrl+Enter is a new line in it.
    m_text->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
        event.Skip();
        return;
      }
      if (event.GetModifiers() == wxMOD_CONTROL)
        m_text->WriteText("\n");
      else if (event.GetModifiers() == wxMOD_NONE)
        Close(wxID_OK);
      else
        event.Skip();
    });
    // F1 brings no help.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
      if (event.GetKeyCode() != WXK_F1) event.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_OK); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_CANCEL); }, wxID_CANCEL);
    // A click beside the text and the buttons drops the text's selection.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      event.Skip();
      const long at = m_text->GetInsertionPoint();
      m_text->SetSelection(at, at);
    });
    // Going to another window takes the text, as OK does.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
      if (event.GetActive()) {
        m_wasActive = true;
        return;
      }
      if (m_wasActive && !m_closing && IsModal())
        CallAfter([this] {
          if (!m_closing && IsModal()) Close(wxID_OK);
        });
    });
  }

  // The text opens without the line breaks at its ends, all selected.
  void SetText(const wxString& text) {
    wxString shown = U(qv::propgrid::TrimLineBreaks(A(text)));
    shown.Replace("\r\n", "\n");
    m_opening = shown;
    m_text->ChangeValue(shown);
    m_text->SelectAll();
  }
  wxString GetText() const {
    wxString text = m_text->GetValue();
    text.Replace("\r\n", "\n");
    text.Replace("\n", "\r\n");
    return text;
  }

  // At the cell, at least the resource's size, inside the cell's work
  // area, 17 pixels down.
  void PlaceAt(const wxRect& cell) {
    int display = wxDisplay::GetFromPoint(cell.GetTopLeft());
    if (display == wxNOT_FOUND) display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const CRect place = qv::propgrid::PlaceMultilinePopup(
        CRect(cell.x, cell.y, cell.GetRight() + 1, cell.GetBottom() + 1), CSize(m_templateSize.x, m_templateSize.y),
        CRect(area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1));
    SetSize(place.left, place.top, place.Width(), place.Height());
    Layout();
  }

  bool Layout() override {
    const wxSize client = GetClientSize();
    auto* ok = FindWindow(wxID_OK);
    auto* cancel = FindWindow(wxID_CANCEL);
    auto* help = FindWindow(wxID_HELP);
    // The strip is as high as the buttons need, 30 pixels at least.
    int strip = kButtonStrip;
    if (ok && cancel) {
      const wxSize b = ok->GetBestSize();
      const wxSize c = cancel->GetBestSize();
      const int w = std::max(b.x, c.x), h = std::max(b.y, c.y);
      strip = std::max(strip, h + 6);
      ok->SetSize(client.x - 2 * w - 10, client.y - 3 - h, w, h);
      cancel->SetSize(client.x - w - 5, client.y - 3 - h, w, h);
      if (help) help->SetSize(2, client.y - 3 - h, w, h);
    }
    m_text->SetSize(0, 0, client.x, std::max(0, client.y - strip));
    RefreshRect(wxRect(0, std::max(0, client.y - strip), client.x, strip));
    return true;
  }

 private:
  void Close(int code) {
    if (m_closing) return;
    m_closing = true;
    // Cancel leaves the text as it opened.
    if (code == wxID_CANCEL) m_text->ChangeValue(m_opening);
    if (IsModal()) EndModal(code);
  }

  wxSize m_templateSize;
  wxString m_opening;
  bool m_closing = false;
  bool m_wasActive = false;
};

// ---- "Width and Height" ----

class CWidthHeightDlg : public CWidthHeightBase {
 public:
  // The box of the cell's row has the keys when the popup shows.
  CWidthHeightDlg(wxWindow* parent, bool focusWidth) : CWidthHeightBase(parent), m_focusWidth(focusWidth) {
    SetSizerAndFit(GetSizer());
    InitDialogBase("WidthHeight", focusWidth ? m_width : m_height);
    for (wxTextCtrl* box : {m_width, m_height})
      box->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        // Digits only (and the keys that edit or move).
        const int key = event.GetKeyCode();
        if (key >= 32 && key < 127 && !(key >= '0' && key <= '9')) return;
        event.Skip();
      });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_OK); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_CANCEL); }, wxID_CANCEL);
    // A click into another window dismisses the popup without a change.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
      if (event.GetActive()) {
        m_wasActive = true;
        return;
      }
      if (m_wasActive && !m_closing && IsModal())
        CallAfter([this] {
          if (!m_closing && IsModal()) Close(wxID_CANCEL);
        });
    });
  }

  void Set(const wxString& width, const wxString& height) {
    m_width->ChangeValue(width);
    m_height->ChangeValue(height);
    (m_focusWidth ? m_width : m_height)->SelectAll();
  }
  // The panel's page sizes: while the list is in use the numbers change
  // only by choosing one of its entries.
  void SetSizes(const qv::propgrid::PageSizeList& sizes) {
    m_sizes->Clear();
    for (const CString& entry : sizes.entries) m_sizes->Append(U(entry));
    m_sizes->SetSelection(sizes.selected);
    m_sizes->Show(sizes.shown);
    m_width->Enable(!sizes.inUse);
    m_height->Enable(!sizes.inUse);
    m_sizes->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      CString width, height;
      qv::propgrid::SplitPageSizeEntry(A(m_sizes->GetStringSelection()), width, height);
      m_width->ChangeValue(U(width));
      m_height->ChangeValue(U(height));
    });
    SetSizerAndFit(GetSizer());
  }
  wxString Width() const { return m_width->GetValue(); }
  wxString Height() const { return m_height->GetValue(); }

  void PlaceAt(const wxRect& cell) {
    int display = wxDisplay::GetFromPoint(cell.GetTopLeft());
    if (display == wxNOT_FOUND) display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxSize own = GetSize();
    const CRect place = qv::propgrid::PlaceWidthHeightPopup(
        CRect(cell.x, cell.y, cell.GetRight() + 1, cell.GetBottom() + 1), CSize(own.x, own.y),
        CRect(area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1));
    SetSize(place.left, place.top, place.Width(), place.Height());
  }

 private:
  void Close(int code) {
    if (m_closing) return;
    m_closing = true;
    if (IsModal()) EndModal(code);
  }
  bool m_focusWidth;
  bool m_closing = false;
  bool m_wasActive = false;
};

}  // namespace

bool RunWidthHeightPopup(wxWindow* owner, const wxRect& cellOnScreen, bool focusWidth, wxString& width,
                         wxString& height) {
  qv::propgrid::PageSizeList hidden;
  hidden.shown = false;
  return RunWidthHeightPopup(owner, cellOnScreen, focusWidth, width, height, hidden);
}

bool RunWidthHeightPopup(wxWindow* owner, const wxRect& cellOnScreen, bool focusWidth, wxString& width,
                         wxString& height, const qv::propgrid::PageSizeList& sizes) {
  CWidthHeightDlg dialog(owner, focusWidth);
  dialog.SetSizes(sizes);
  dialog.PlaceAt(cellOnScreen);
  dialog.Set(width, height);
  if (dialog.ShowModal() != wxID_OK) return false;
  width = dialog.Width();
  height = dialog.Height();
  return true;
}

wxDialog* MakeWidthHeightDialog(wxWindow* parent) { return new CWidthHeightDlg(parent, true); }

namespace {}  // namespace

std::optional<wxString> RunMultilineEditor(wxWindow* owner, const wxString& text, const wxRect& cellOnScreen) {
  CGridEditDlg dialog(owner);
  dialog.SetText(text);
  dialog.PlaceAt(cellOnScreen);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetText();
}

wxDialog* MakeMultilineEditorDialog(wxWindow* parent) { return new CGridEditDlg(parent); }

// ---- The drop list of style and state rows ----

namespace {

class CGridListDlg : public CGridListBase {
 public:
  CGridListDlg(wxWindow* parent, const wxString& rowName, int width, qv::propgrid::CGridListModel& model,
               std::function<void(int)> preview)
      : CGridListBase(parent), m_model(model), m_preview(std::move(preview)) {
    SetTitle(rowName);
    InitDialogBase("GridList", m_list);
    int column = 0;
    for (const auto& each : m_model.Columns(A(rowName), width))
      m_list->InsertColumn(column++, U(each.title), wxLIST_FORMAT_LEFT, each.width);
    long index = 0;
    for (const auto& entry : m_model.Entries()) {
      m_list->InsertItem(index, U(entry.name));
      if (m_model.ColumnCount() == 2) m_list->SetItem(index, 1, U(entry.id));
      ++index;
    }
    // The entry under the pointer is the selected one at once; a press on
    // an entry commits it (the list's own click is not run). The rows have
    // a window of their own inside the list.
    for (wxWindow* window : RowWindows()) {
      window->Bind(wxEVT_MOTION, [this, window](wxMouseEvent& event) {
        event.Skip();
        const long item = EntryAt(window->ClientToScreen(event.GetPosition()));
        if (item != wxNOT_FOUND && item != m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
          m_list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      });
      window->Bind(wxEVT_LEFT_DOWN, [this, window](wxMouseEvent& event) {
        const long item = EntryAt(window->ClientToScreen(event.GetPosition()));
        if (item == wxNOT_FOUND) {
          event.Skip();
          return;
        }
        Finish(static_cast<int>(item));
      });
    }
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
      const int shown = static_cast<int>(event.GetIndex());
      if (m_model.Select(shown) && m_preview) m_preview(shown);
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { Finish(static_cast<int>(event.GetIndex())); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        Finish(static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)));
      } else if (key == WXK_ESCAPE) {
        Finish(-1);
      } else {
        event.Skip();
      }
    });
    // Another window taking the activation cancels the list.
    LeaveWhenDeactivated(
        *this, [this] { return !m_closing; }, [this] { Finish(-1); });
  }

  // The list grown to show its header and the rows it was given room for
  // in its own line height; a list placed above its cell keeps its bottom.
  void FitRows(const wxRect& place, bool above) {
    wxRect line;
    if (m_list->GetItemCount() == 0 || !m_list->GetItemRect(0, line) || line.height <= 0) return;
    const int rows = std::min(static_cast<int>(m_model.Entries().size()) + 2, qv::propgrid::CGridListModel::kMostRows);
    const int wanted = line.y + rows * line.height + 4;
    if (wanted <= place.height) return;
    SetSize(wxRect(place.x, above ? place.GetBottom() + 1 - wanted : place.y, GetSize().x, wanted));
  }

 private:
  std::vector<wxWindow*> RowWindows() const {
    std::vector<wxWindow*> windows{m_list};
    for (wxWindow* child : m_list->GetChildren()) windows.push_back(child);
    return windows;
  }
  // The entry at a point of the screen (wxNOT_FOUND over none).
  long EntryAt(const wxPoint& screen) const {
    const wxPoint at = m_list->ScreenToClient(screen);
    for (long i = 0; i < m_list->GetItemCount(); ++i) {
      wxRect line;
      if (m_list->GetItemRect(i, line) && line.Contains(at)) return i;
    }
    return wxNOT_FOUND;
  }
  // Commits the entry shown at that place; -1 cancels.
  void Finish(int shown) {
    if (m_closing) return;
    m_closing = true;
    if (shown >= 0)
      m_model.Commit(shown);
    else
      m_model.Cancel();
    EndModal(shown >= 0 ? wxID_OK : wxID_CANCEL);
  }

  qv::propgrid::CGridListModel& m_model;
  std::function<void(int)> m_preview;
  bool m_closing = false;
};

}  // namespace

void RunGridList(wxWindow* owner, const wxRect& listOnScreen, bool aboveCell, const wxString& rowName,
                 qv::propgrid::CGridListModel& model, const std::function<void(int shown)>& preview) {
  // At least as wide as the resource makes it, and as high as its
  // header and its rows take in the list's own lines.
  const int width = std::max(listOnScreen.width, 160);
  CGridListDlg dialog(owner, rowName, width, model, preview);
  dialog.SetSize(wxRect(listOnScreen.GetPosition(), wxSize(width, listOnScreen.height)));
  dialog.FitRows(listOnScreen, aboveCell);
  dialog.ShowModal();
}

wxDialog* MakeGridListDialog(wxWindow* parent) {
  static qv::propgrid::CGridListModel model({"1-Red", "2-Green"}, "1-Red");
  return new CGridListDlg(parent, "Style", 160, model, nullptr);
}

}  // namespace qv::windows
