// The format bars tool: the format bar's buttons (Apply Color, Bold,
// Italics, Underline) and the Kelvo Graphics font bar's are its actions,
// and the two bars are its windows: the format bar's colour target, font
// face and size boxes follow the selection of the page on top and hand
// their choices to its view; the Kelvo Graphics font bar's boxes follow
// the selected control of a rich page.
#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/combobox.h>

#include <memory>
#include <vector>

#include "frametools.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/myswf.h"
#include "qvgdi/gdi.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvshell/shell.h"
#include "qvuiwx/icons.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/editbar.h"
#include "qvwinmodels/kelvofontbar.h"
#include "qvwinmodels/widgets.h"
#include "wxtext.h"

namespace qv::windows {

class CMainFrame::CFormatBarsTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return FormatActions(); }
  void Install() override {}
};

void CMainFrame::AddFormatBarsTool() { m_tools->Add(std::make_unique<CFormatBarsTool>(*this)); }

namespace {

// The format bar's choices go to the page view's format operation.
class CViewFormat : public IFormatTarget {
 public:
  explicit CViewFormat(CPageView* view) : m_view(view) {}
  void ApplyTextFormat(unsigned code, unsigned kind, std::intptr_t value, int flags) override {
    if (m_view) m_view->ApplyTextFormat(code, kind, value, flags);
  }

 private:
  CPageView* m_view;
};

}  // namespace

void CMainFrame::BuildFormatBars() {
  // The format bar: colour target, font name and size boxes, and its buttons.
  auto* format = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER | wxAUI_TB_HORZ_LAYOUT);
  format->SetToolBitmapSize(wxSize(16, 16));
  ShowToolPrompts(format);
  m_colorBox = new wxChoice(format, ToWxId(kIdColorBox), wxDefaultPosition, wxSize(150, -1));
  m_colorBox->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    CPageViewWindow* window = ActivePageView();
    CViewFormat target(window ? window->View() : nullptr);
    m_editBar.SelectColorTarget(m_colorBox->GetSelection(), &target, m_shell.App().IsWizardMode() != 0);
  });
  m_fontBox = new wxComboBox(format, ToWxId(kIdFontBox), wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                             wxCB_DROPDOWN | wxCB_SORT);
  // The installed faces are enumerated when the list opens (a new
  // enumeration each time), not while the frame starts.
  m_fontBox->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) {
    const wxString current = m_fontBox->GetValue();
    std::vector<CString> faces;
    for (const std::string& family : qv::gdi::ListFontFamilies()) faces.push_back(CString(Utf8ToAnsi(family)));
    m_editBar.SetFontFamilies(faces);
    m_fontBox->Clear();
    for (const auto& [face, font] : m_editBar.FontMap()) m_fontBox->Append(U(face));
    m_fontBox->ChangeValue(current);
  });
  m_fontBox->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    CPageViewWindow* window = ActivePageView();
    CViewFormat target(window ? window->View() : nullptr);
    // The page's views paint the objects' new face as they are told.
    m_editBar.ChooseFace(A(m_fontBox->GetValue()), &target, m_shell.App().IsWizardMode() != 0);
  });
  m_sizeBox = new wxComboBox(format, ToWxId(kIdSizeBox), wxEmptyString, wxDefaultPosition, wxSize(80, -1), 0, nullptr,
                             wxTE_PROCESS_ENTER);
  for (int size : kFontSizes) m_sizeBox->Append(wxString::Format("%d", size));
  // Keys only edit the box's text; the size is applied once, when it is
  // committed: Enter, the focus leaving the box, or an entry picked from
  // the list (which changes the text as well: both events end in one
  // change).
  auto commitSize = [this] {
    if (!m_sizeTyped || m_closing) return;
    m_sizeTyped = false;
    const FontSizeEdit edit = ParseFontSizeEdit(A(m_sizeBox->GetValue()));
    if (!edit.replaceText.IsEmpty()) m_sizeBox->ChangeValue(U(edit.replaceText));
    if (!edit.message.IsEmpty()) AppMessageBox(edit.message, MB_OK);
    if (edit.size <= 0) return;
    CPageViewWindow* window = ActivePageView();
    CViewFormat target(window ? window->View() : nullptr);
    m_editBar.ChooseSize(edit.size, &target, m_shell.App().IsWizardMode() != 0);
  };
  m_sizeBox->Bind(wxEVT_TEXT, [this, live = std::weak_ptr<bool>(m_boxesLive)](wxCommandEvent&) {
    if (!live.expired()) m_sizeTyped = true;
  });
  m_sizeBox->Bind(wxEVT_TEXT_ENTER, [commitSize](wxCommandEvent&) { commitSize(); });
  m_sizeBox->Bind(wxEVT_COMBOBOX, [this, commitSize](wxCommandEvent&) {
    m_sizeTyped = true;
    CallAfter(commitSize);
  });
  m_sizeBox->Bind(wxEVT_KILL_FOCUS, [commitSize, live = std::weak_ptr<bool>(m_boxesLive)](wxFocusEvent& event) {
    event.Skip();
    if (!live.expired()) commitSize();
  });
  m_toolBars["FormatBar"] = format;
  WatchToolBarMoves(format);
  LayOutFormatBar();
  // Docked at a side the bar takes buttons for its boxes, back at the top
  // or bottom the boxes again; the tool bar itself then turns (its own
  // idle handling, which runs after this one).
  format->Bind(wxEVT_IDLE, [this, format](wxIdleEvent& event) {
    event.Skip();
    const wxAuiPaneInfo& pane = m_aui.GetPane(format);
    if (!pane.IsOk()) return;
    const bool vertical =
        pane.IsDocked() && (pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT);
    if (!m_editBar.LayoutForDock(vertical)) return;
    LayOutFormatBar();
    if (!pane.IsDocked()) m_aui.Update();
  });
  m_editBar.EnableFontBoxes(false, false, {});
  RefreshFormatBar();
  BuildKelvoFontBar();
}

void CMainFrame::BuildKelvoFontBar() {
  // The Kelvo Graphics font bar: the page theme's font names, the sizes,
  // and the buttons of the rich pages' text formats.
  auto* bar = new wxAuiToolBar(this, ToWxId(kIdKelvoFontBar), wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER | wxAUI_TB_HORZ_LAYOUT);
  bar->SetName("KelvoFontBar");
  ShowToolPrompts(bar);
  m_kelvoFaceBox = new wxComboBox(bar, ToWxId(kIdKelvoFontName), wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                                  nullptr, wxCB_READONLY);
  m_kelvoFaceBox->SetName("m_kelvoFaceBox");
  m_kelvoFaceBox->SetToolTip("Change the font face.");
  m_kelvoFaceBox->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    CPageViewWindow* window = ActivePageView();
    m_kelvoFontBar.ChooseFace(m_kelvoFaceBox->GetSelection(),
                              window && window->View() ? window->View()->GetRichPage() : nullptr);
  });
  m_kelvoSizeBox = new wxComboBox(bar, ToWxId(kIdKelvoFontSize), wxEmptyString, wxDefaultPosition, wxSize(80, -1), 0,
                                  nullptr, wxTE_PROCESS_ENTER);
  m_kelvoSizeBox->SetName("m_kelvoSizeBox");
  m_kelvoSizeBox->SetToolTip("Change the font size.");
  for (const CString& size : CZKGFontBar::BoxSizes()) m_kelvoSizeBox->Append(U(size));
  // A size picked, or typed and committed (Enter, the focus leaving the
  // box): one change.
  auto commitSize = [this] {
    if (!m_kelvoSizeTyped || m_closing) return;
    m_kelvoSizeTyped = false;
    CPageViewWindow* window = ActivePageView();
    const CZKGFontBar::SizeChoice choice = m_kelvoFontBar.ChooseSize(
        A(m_kelvoSizeBox->GetValue()), window && window->View() ? window->View()->GetRichPage() : nullptr);
    if (!choice.replaceText.IsEmpty()) m_kelvoSizeBox->ChangeValue(U(choice.replaceText));
    if (!choice.message.IsEmpty()) AppMessageBox(choice.message, MB_OK);
  };
  m_kelvoSizeBox->Bind(wxEVT_TEXT, [this, live = std::weak_ptr<bool>(m_boxesLive)](wxCommandEvent&) {
    if (!live.expired()) m_kelvoSizeTyped = true;
  });
  m_kelvoSizeBox->Bind(wxEVT_TEXT_ENTER, [commitSize](wxCommandEvent&) { commitSize(); });
  m_kelvoSizeBox->Bind(wxEVT_COMBOBOX, [this, commitSize](wxCommandEvent&) {
    m_kelvoSizeTyped = true;
    CallAfter(commitSize);
  });
  m_kelvoSizeBox->Bind(wxEVT_KILL_FOCUS, [commitSize, live = std::weak_ptr<bool>(m_boxesLive)](wxFocusEvent& event) {
    event.Skip();
    if (!live.expired()) commitSize();
  });
  m_toolBars["KelvoFontBar"] = bar;
  WatchToolBarMoves(bar);
  const qvui::CommandRegistry& commands = m_actions;
  bar->AddControl(m_kelvoFaceBox);
  bar->AddControl(m_kelvoSizeBox);
  bar->AddSeparator();
  for (UINT id : kKelvoFontBarButtons)
    if (id == 0)
      bar->AddSeparator();
    else
      AddCommandTool(bar, *commands.Find(id), 16);
  bar->Realize();
  m_kelvoFontBar.EnableBoxes(false);
  RefreshKelvoFontBar();
}

void CMainFrame::RefreshKelvoFontBar() {
  if (!m_kelvoFaceBox) return;
  wxArrayString names;
  for (const CString& name : m_kelvoFontBar.FontNames()) names.Add(U(name));
  if (m_kelvoFaceBox->GetStrings() != names) m_kelvoFaceBox->Set(names);
  if (m_kelvoFaceBox->GetSelection() != m_kelvoFontBar.FaceSelection())
    m_kelvoFaceBox->SetSelection(
        m_kelvoFontBar.FaceSelection() < static_cast<int>(names.size()) ? m_kelvoFontBar.FaceSelection() : wxNOT_FOUND);
  if (m_kelvoSizeBox->GetValue() != U(m_kelvoFontBar.SizeText()))
    m_kelvoSizeBox->ChangeValue(U(m_kelvoFontBar.SizeText()));
  m_kelvoFaceBox->Enable(m_kelvoFontBar.BoxesEnabled());
  m_kelvoSizeBox->Enable(m_kelvoFontBar.BoxesEnabled());
}

void CMainFrame::SyncKelvoFontBar(bool force) {
  CPageViewWindow* window = ActivePageView();
  CRichPageSession* rich = window && window->View() ? window->View()->GetRichPage() : nullptr;
  // The boxes work on a rich page only.
  m_kelvoFontBar.EnableBoxes(rich != nullptr);
  CString key;
  if (rich) {
    key.Format("%p|%d|", static_cast<const void*>(rich), rich->SelectedCount());
    if (const mySWF* child = rich->SelectedChild()) key += child->FontInfo;
  }
  if (force || key != m_kelvoSynced) {
    m_kelvoSynced = key;
    if (rich && IsPaneShown("KelvoFontBar")) m_kelvoFontBar.UpdateFromSelection(rich);
  }
  RefreshKelvoFontBar();
}

void CMainFrame::LayOutFormatBar() {
  wxAuiToolBar* format = m_toolBars["FormatBar"];
  const bool hidden = m_editBar.CombosHidden();
  const int iconSize = m_largeIcons ? 32 : 16;
  format->Clear();
  format->SetToolBitmapSize(wxSize(iconSize, iconSize));
  auto place = [&](wxControl* box) {
    box->Show(!hidden);
    if (!hidden) {
      format->AddControl(box);
      return;
    }
    // No command answers the button: it stays disabled, as a tool bar
    // button without a handler does.
    wxAuiToolBarItem* button = format->AddTool(ToWxId(kIdBoxPlaceButton), wxEmptyString,
                                               qvuiwx::ToolIcon("format-boxes", iconSize), wxEmptyString);
    button->SetState(button->GetState() | wxAUI_BUTTON_STATE_DISABLED);
  };
  place(m_colorBox);
  const qvui::CommandRegistry& commands = m_actions;
  for (UINT id : kFormatBarButtons) {
    if (id == kFormatBarButtons[std::size(kFormatBarButtons) - 1]) format->AddSeparator();
    AddCommandTool(format, *commands.Find(id), iconSize);
    if (id == kFormatBarButtons[0]) {
      place(m_fontBox);
      place(m_sizeBox);
    }
  }
  format->Realize();
}

void CMainFrame::RefreshFormatBar() {
  if (!m_colorBox) return;
  m_colorBox->Clear();
  for (const ColorTargetEntry& entry : m_editBar.Targets()) m_colorBox->Append(U(entry.text));
  if (m_editBar.SelectedTarget() >= 0) m_colorBox->SetSelection(m_editBar.SelectedTarget());
  m_colorBox->Enable(m_editBar.ColorBoxEnabled());
  if (m_fontBox->GetValue() != U(m_editBar.FaceText())) m_fontBox->ChangeValue(U(m_editBar.FaceText()));
  m_fontBox->Enable(m_editBar.FontBoxEnabled());
  if (m_sizeBox->GetValue() != U(m_editBar.SizeText())) m_sizeBox->ChangeValue(U(m_editBar.SizeText()));
  m_sizeBox->Enable(m_editBar.SizeBoxEnabled());
}

void CMainFrame::SyncFormatBar(bool force) {
  SyncKelvoFontBar(force);
  CPageViewWindow* window = ActivePageView();
  CPageView* view = window ? window->View() : nullptr;
  // A rich page's boxes show its selected control's text format.
  if (CRichPageSession* rich = view ? view->GetRichPage() : nullptr) {
    const CString format = rich->SelectedTextFormat();
    if (!force && view == m_formatView && format == m_formatRich) return;
    m_formatView = view;
    m_formatSelection.clear();
    m_formatRich = format;
    m_editBar.ShowRichTextFormat(format);
    RefreshFormatBar();
    return;
  }
  m_formatRich.Empty();
  std::vector<CDrawObj*> selection;
  if (view) selection = view->GetSelectedObjects();
  if (!force && view == m_formatView && selection == m_formatSelection) return;
  m_formatView = view;
  m_formatSelection = selection;
  CViewFormat target(view);
  m_editBar.UpdateColorTargets(selection, &target, m_shell.App().IsWizardMode() != 0);
  m_editBar.UpdateFontFromSelection(selection, m_shell.App().GetScreenPixelsPerInchY());
  m_editBar.EnableFontBoxes(!selection.empty(), view != nullptr, selection);
  if (!selection.empty()) m_editBar.UpdateStyleFlags(selection.back());
  RefreshFormatBar();
}

}  // namespace qv::windows
