#include "qvwindows/propertybar.h"

#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/fontenum.h>
#include <wx/dcclient.h>
#include <wx/popupwin.h>
#include <wx/renderer.h>
#include <wx/combo.h>
#include <wx/odcombo.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/props.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/codec.h"
#include "qvpanelcaps/pnl.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/celleditors.h"
#include "qvpropgrid/devicesize.h"
#include "qvpropgrid/dyngraphic.h"
#include "qvpropgrid/gridmanager.h"
#include "qvpropgrid/gridmenu.h"
#include "qvpropgrid/joincells.h"
#include "qvobjdialogs/joineditonobj.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawobj.h"
#include "qvpropgrid/previewpopup.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvwindows/windowdialogs.h"
#include "qvwindows/choicelistpreview.h"
#include "picturepreview.h"
#include "qvwindows/gridedit.h"
#include "qvwindows/htmleditor.h"
#include "qvwindows/joineditwindow.h"
#include "qvwindows/joinmapwindow.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/pickers.h"
#include "qvwindows/surface.h"
#include "qvwinmodels/barlayout.h"
#include "qvuiwx/icons.h"

#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

using qv::propgrid::CPropertyGridRows;
using qv::propgrid::GridRow;

// The path of a file to write, chosen in a save dialog: a name typed
// without an extension gets the one given. The dialog asked about
// replacing the name as typed, so a file there already under the name
// with the extension is replaced only when the designer agrees; false
// when he does not.
bool PathToWrite(const wxString& chosen, const char* extension, CString& path) {
  path = qv::windows::A(chosen);
  if (chosen.AfterLast('/').Find('.') != wxNOT_FOUND) return true;
  path += extension;
  if (!wxFileExists(qv::windows::U(path))) return true;
  CString question;
  question.Format("%s already exists.\nDo you want to replace it?", path.GetString());
  return AppMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES;
}

constexpr const char* kCreateFailed =
    "Object Properties Grid did not initialized correctly. Call Norvane and report this is a BUG asap.";

// The program's window ids as wx ids, which stay below 32767 (as the
// frame's command ids do).
constexpr int WxId(int id) { return id - 30000; }

int IndexOf(const std::vector<CString>& list, const CString& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

// The faces the label editor offers: the page theme's fonts of a rich
// page's container, else those installed here.
CString LabelFontList(CPrjItem* page) {
  if (page && page->IsFlashPage())
    if (const CString themeFonts = page->GetFlashContainer().GetPageThemeFontNames(); !themeFonts.IsEmpty())
      return themeFonts;
  CString list;
  wxArrayString faces = wxFontEnumerator::GetFacenames();
  faces.Sort();
  for (const wxString& face : faces)
    if (!face.StartsWith("@")) list += A(face) + ";";
  return list.IsEmpty() ? CString(qv::kDefaultFaceName) : list;
}

// The gap the toolkit leaves between a cell's text box and its value
// button.
constexpr int kTextButtonGap = 2;

// A cell's text box ends before its value button. The toolkit gives the box
// what is left of the cell once the button and, in a colour cell, the
// swatch have their room; in a narrow cell that can come out as -1, which
// the toolkit reads as "the box's own width": the box then lay over the
// button and took every press meant for it. A box with no room beside the
// swatch goes over it (`swatch` pixels to the left), as a cell without one
// has it; nothing of the box shows when no room is left at all.
void KeepTextBesideButton(wxWindow* text, wxWindow* button, int swatch = 0) {
  if (!text || !button || text == button) return;
  wxRect box = text->GetRect();
  const int left = button->GetPosition().x - kTextButtonGap;
  if (box.width > 0 && box.GetRight() < left) {
    text->Show();
    return;
  }
  box.x -= std::max(0, swatch);
  box.width = left - box.x;
  // (The toolkit keeps a text box at least as wide as it must be, whatever
  // width it is given: one with no room is hidden.)
  text->Show(box.width > 0);
  text->SetSize(box.x, box.y, std::max(0, box.width), box.height, wxSIZE_ALLOW_MINUS_ONE);
}

// A text cell with one value button ("..."), its text box kept beside it.
class CButtonCellEditor : public wxPGTextCtrlAndButtonEditor {
 public:
  wxString GetName() const override { return "QuorvelButtonCell"; }
  wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                const wxSize& size) const override {
    wxPGWindowList windows = wxPGTextCtrlAndButtonEditor::CreateControls(grid, property, pos, size);
    // Where the cell's editor starts when no swatch is before it.
    const int plain = grid->GetSplitterPosition() + wxPG_XBEFOREWIDGET + wxPG_CONTROL_MARGIN + 1;
    KeepTextBesideButton(windows.m_primary, windows.m_secondary, pos.x - plain);
    return windows;
  }
};

const wxPGEditor* ButtonCellEditor() {
  static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new CButtonCellEditor());
  return editor;
}

// A label text row: typed as plain text in its cell, or edited as rich
// text in the HTML label editor from the cell's button. On a rich page
// the controls selected there decide what is edited: one, the row's own
// label with its control's style; several, a sample text with the first
// one's style. The edited label goes into the row as a typed value would
// (one undo step), without line breaks, and the one control's record
// keeps the face, size, colour and emphasis as its style text. A label
// edited to nothing changes nothing.
class CLabelTextProperty : public wxStringProperty {
 public:
  using wxStringProperty::wxStringProperty;
  const wxPGEditor* DoGetEditorClass() const override { return ButtonCellEditor(); }
  bool OnEvent(wxPropertyGrid* propertyGrid, wxWindow*, wxEvent& event) override {
    auto* grid = dynamic_cast<CObjPropGrid*>(propertyGrid);
    if (event.GetEventType() != wxEVT_BUTTON || !grid) return false;
    const int index = grid->RowOf(this);
    const GridRow* row = index >= 0 ? grid->Rows().GetRow(index) : nullptr;
    if (!row || !row->property) return false;
    CProperty* property = row->property;
    auto* record = dynamic_cast<mySWF*>(property->GetLinkedChild());
    CPrjItem* page = property->GetPageItem();
    int selected = 1;
    const mySWF* styled = record;
    if (page && page->IsFlashPage()) {
      const CFlashContainer& box = page->GetFlashContainer();
      selected = static_cast<int>(box.m_selection.size());
      if (selected >= 2) styled = box.FindChildById(box.m_selection.front());
    }
    const qv::propgrid::LabelEditStart start =
        qv::propgrid::StartLabelEdit(A(GetValueAsString()), selected, styled ? &styled->FontInfo : nullptr);
    if (!start.open) return false;
    if (page) page->ClearSelectedControlInfo();
    LabelEditInput input;
    input.text = start.text;
    if (start.styled) {
      input.face = start.style.face;
      input.size = start.style.size;
      input.color = start.style.color;
    }
    input.fontList = LabelFontList(page);
    input.objectCount = selected;
    input.document = page ? page->GetDocument() : nullptr;
    input.pageItem = page;
    auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    LabelEditOutput output;
    const bool ok = RunHtmlEditor(wxGetTopLevelParent(grid), frame ? &frame->GetShell() : nullptr, input, output);
    // The keys come back to the grid whatever the editor's end.
    grid->SetFocus();
    if (!ok) return false;
    const qv::propgrid::LabelEditResult result = qv::propgrid::FinishLabelEdit(
        output.text, selected, record != nullptr, {output.face, output.size, output.color}, output.bold != 0,
        output.italic != 0, output.underline != 0);
    if (result.value.IsEmpty()) return false;
    if (result.writeStyle) record->FontInfo = result.style;
    const CString text = result.value;
    grid->CallAfter([grid, index, text] { grid->EditRow(index, U(text)); });
    return false;
  }
};

// A colour or font row: its value button opens the row's picker (a colour
// may be typed as well; a font is only picked).
class CPickerRowProperty : public wxStringProperty {
 public:
  using wxStringProperty::wxStringProperty;
  const wxPGEditor* DoGetEditorClass() const override { return ButtonCellEditor(); }
  bool OnEvent(wxPropertyGrid* propertyGrid, wxWindow*, wxEvent& event) override {
    auto* grid = dynamic_cast<CObjPropGrid*>(propertyGrid);
    if (event.GetEventType() != wxEVT_BUTTON || !grid) return false;
    // The picker runs once the grid's own event has returned.
    if (const int index = grid->RowOf(this); index >= 0)
      grid->CallAfter([grid, index] { grid->PressValueButton(index); });
    return false;
  }
};

// A join row's editor: the number typed in the cell, and three value
// buttons at its right end, the first one rightmost: the panel's described
// joins, the join map and "A", the next free join. Each opens the in-place
// join editor over the cell.
class CJoinCellEditor : public wxPGTextCtrlEditor {
 public:
  wxString GetName() const override { return "QuorvelJoinCell"; }
  // The text keeps at least this much of the cell; a cell too narrow for
  // the buttons beside it is typed into only (the keys still open the
  // join editor).
  static constexpr int kLeastText = 30;
  wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                const wxSize& size) const override {
    // The buttons are as wide as the cell is high.
    if (size.x - 3 * size.y < kLeastText) return wxPGTextCtrlEditor::CreateControls(grid, property, pos, size);
    auto* buttons = new wxPGMultiButton(grid, size);
    // Added left to right: "A", the map, the list.
    buttons->Add("A");
    buttons->Add("...");
    buttons->Add(wxString::FromUTF8("\u25BE"));
    wxPGWindowList windows = wxPGTextCtrlEditor::CreateControls(grid, property, pos, buttons->GetPrimarySize());
    buttons->Finalize(grid, pos);
    windows.SetSecondary(buttons);
    return windows;
  }
  bool OnEvent(wxPropertyGrid* propertyGrid, wxPGProperty* property, wxWindow* control, wxEvent& event) const override {
    auto* grid = dynamic_cast<CObjPropGrid*>(propertyGrid);
    auto* buttons = dynamic_cast<wxPGMultiButton*>(propertyGrid->GetEditorControlSecondary());
    if (event.GetEventType() == wxEVT_BUTTON && grid && buttons) {
      for (unsigned i = 0; i < buttons->GetCount(); ++i) {
        if (event.GetId() != buttons->GetButtonId(i)) continue;
        // The value button counted from the right end.
        const int button = static_cast<int>(buttons->GetCount() - i);
        if (const int index = grid->RowOf(property); index >= 0)
          grid->CallAfter([grid, index, button] {
            grid->EditJoinCell(index, qv::propgrid::RequestOfButton(button), CObjPropGrid::kClickRaise);
          });
        return false;
      }
    }
    return wxPGTextCtrlEditor::OnEvent(propertyGrid, property, control, event);
  }
};

const wxPGEditor* JoinCellEditor() {
  static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new CJoinCellEditor());
  return editor;
}

class CJoinRowProperty : public wxStringProperty {
 public:
  using wxStringProperty::wxStringProperty;
  const wxPGEditor* DoGetEditorClass() const override { return JoinCellEditor(); }
};

// A counted item list's count: not typed; the cell's two value buttons,
// "+" rightmost, add an item or take the last one away. The grid draws the
// count left of them.
class CAddRemoveCellEditor : public wxPGEditor {
 public:
  wxString GetName() const override { return "QuorvelAddRemoveCell"; }
  wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                const wxSize& size) const override {
    auto* buttons = new wxPGMultiButton(grid, size);
    // Added left to right.
    buttons->Add("-");
    buttons->Add("+");
    // The count beside them, read only; a cell too narrow for it has the
    // buttons alone.
    wxWindow* text = nullptr;
    if (buttons->GetPrimarySize().x >= CJoinCellEditor::kLeastText) {
      text = grid->GenerateEditorTextCtrl(pos, buttons->GetPrimarySize(), property->GetValueAsString(), nullptr, 0);
      if (auto* box = dynamic_cast<wxTextCtrl*>(text)) box->SetEditable(false);
    }
    buttons->Finalize(grid, pos);
    if (!text) return wxPGWindowList(buttons);
    return wxPGWindowList(text, buttons);
  }
  void UpdateControl(wxPGProperty* property, wxWindow* control) const override {
    if (auto* box = dynamic_cast<wxTextCtrl*>(control)) box->ChangeValue(property->GetValueAsString());
  }
  bool GetValueFromControl(wxVariant&, wxPGProperty*, wxWindow*) const override { return false; }
  void SetValueToUnspecified(wxPGProperty*, wxWindow*) const override {}
  bool OnEvent(wxPropertyGrid* propertyGrid, wxPGProperty* property, wxWindow*, wxEvent& event) const override {
    auto* grid = dynamic_cast<CObjPropGrid*>(propertyGrid);
    auto* buttons = dynamic_cast<wxPGMultiButton*>(propertyGrid->GetEditorControlSecondary());
    if (!buttons) buttons = dynamic_cast<wxPGMultiButton*>(propertyGrid->GetEditorControl());
    if (event.GetEventType() != wxEVT_BUTTON || !grid || !buttons) return false;
    for (unsigned i = 0; i < buttons->GetCount(); ++i) {
      if (event.GetId() != buttons->GetButtonId(i)) continue;
      if (const int index = grid->RowOf(property); index >= 0)
        grid->CallAfter([grid, index, add = i + 1 == buttons->GetCount()] { grid->AddRemoveListItem(index, add); });
      break;
    }
    return false;
  }
};

class CAddRemoveRowProperty : public wxStringProperty {
 public:
  using wxStringProperty::wxStringProperty;
  const wxPGEditor* DoGetEditorClass() const override {
    static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new CAddRemoveCellEditor());
    return editor;
  }
};

// A solid swatch of a colour in a black frame, for a button.
wxBitmap ColourSwatch(COLORREF colour) {
  wxBitmap bitmap(24, 14);
  wxMemoryDC dc(bitmap);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)));
  dc.DrawRectangle(0, 0, 24, 14);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// "Property Grid Settings": the grid's colours, each picked from its
// button; the dialog's colours are the grid's once it ends with OK.
class CGridSettingsDlg : public CGridSettingsBase {
 public:
  CGridSettingsDlg(wxWindow* parent, const qv::propgrid::GridColours& colours)
      : CGridSettingsBase(parent), m_colours(colours) {
    using qv::propgrid::GridColours;
    const std::pair<wxButton*, COLORREF GridColours::*> slots[] = {
        {m_treeColor, &GridColours::tree},
        {m_textColor, &GridColours::text},
        {m_catBkgColor, &GridColours::categoryBackground},
        {m_catTextColor, &GridColours::categoryText},
        {m_selBkgColor, &GridColours::selectedBackground},
        {m_selTextColor, &GridColours::selectedText},
        {m_dsblTextColor, &GridColours::disabledText},
    };
    for (const auto& [button, colour] : slots) {
      button->SetBitmap(ColourSwatch(m_colours.*colour));
      button->Bind(wxEVT_BUTTON, [this, button = button, colour = colour](wxCommandEvent&) { Pick(button, colour); });
    }
    SetSizerAndFit(GetSizer());
    InitDialogBase("PropertyGridSettings", m_textColor);
  }
  const qv::propgrid::GridColours& Colours() const { return m_colours; }

 private:
  void Pick(wxButton* button, COLORREF qv::propgrid::GridColours::*colour) {
    qv::pickers::ColourChoice initial;
    initial.colour = m_colours.*colour;
    const wxPoint below = button->GetScreenPosition() + wxPoint(0, button->GetSize().y);
    const std::optional<qv::pickers::ColourChoice> chosen = ChooseColour(this, initial, 0, below);
    if (!chosen) return;
    m_colours.*colour = chosen->colour;
    button->SetBitmap(ColourSwatch(chosen->colour));
  }
  qv::propgrid::GridColours m_colours;
};

// Draws through the raster layer with the grid's text font selected.
wxImage DrawInGridFont(int width, int height, const std::function<void(HDC)>& draw) {
  return DrawToImage(width, height, [&](HDC hdc) {
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    qv::SetFaceName(lf, qv::kDefaultFaceName);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    draw(hdc);
    SelectObject(hdc, old);
    DeleteObject(font);
  });
}

}  // namespace

// The image preview: a popup without a caption over the pictures of the
// active project. It shows one picture, fitted into 150 x 100 pixels.
// The picture of the image entry under the pointer or of the row's image.
class CObjPropGrid::CPreview : public CPicturePreview {
 public:
  using CPicturePreview::CPicturePreview;
};

// The grid's own drawing of its cells: each cell is drawn by the row
// painter into a surface of the raster layer and blitted; the row icon's
// picture goes where the painter placed it. The editor of the selected
// row and the entries of its drop list stay the toolkit's.
class CObjPropGrid::CRenderer : public wxPGCellRenderer {
 public:
  explicit CRenderer(CObjPropGrid& grid) : m_grid(grid) {
    m_icons[qv::propgrid::kIconGroupOpen] = qvuiwx::OwnIcon("grid-group-open", 16);
    m_icons[qv::propgrid::kIconRow] = qvuiwx::OwnIcon("grid-row", 16);
    m_icons[qv::propgrid::kIconSyncOn] = qvuiwx::OwnIcon("grid-sync-on", 16);
    m_icons[qv::propgrid::kIconSyncOff] = qvuiwx::OwnIcon("grid-sync-off", 16);
    m_icons[qv::propgrid::kIconSynchronized] = qvuiwx::OwnIcon("grid-synchronized", 16);
    m_icons[qv::propgrid::kIconDoubleClick] = qvuiwx::OwnIcon("grid-quick-edit", 16);
    m_icons[qv::propgrid::kIconSyncable] = qvuiwx::OwnIcon("grid-syncable", 16);
  }
  bool Render(wxDC& dc, const wxRect& rect, const wxPropertyGrid* propertyGrid, wxPGProperty* property, int column,
              int item, int flags) const override {
    const int index = m_grid.RowOf(property);
    if (item != -1 || (flags & (ChoicePopup | Control)) || index < 0 || m_grid.m_rebuildPending || rect.width <= 0 ||
        rect.height <= 0)
      return Fallback().Render(dc, rect, propertyGrid, property, column, item, flags);
    const qv::propgrid::CPropertyGridRows& rows = m_grid.Rows();
    // With the debug switch on, a row of no known type is left empty and a
    // row whose drawing fails is told.
    const bool debug = m_grid.m_richPages.verboseContainerLog;
    if (const qv::propgrid::GridRow* row = rows.GetRow(index); row && !qv::propgrid::IsRowDrawn(*row, debug)) {
      dc.SetBrush(wxBrush(propertyGrid->GetCellBackgroundColour()));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(rect);
      return true;
    }
    if (!qv::propgrid::DrawRowCaught([&] { RenderRow(dc, rect, property, column, index); }) && debug)
      AppMessageBox(qv::propgrid::kDrawFailedMessage, MB_OK | MB_ICONERROR);
    return true;
  }

 private:
  void RenderRow(wxDC& dc, const wxRect& rect, wxPGProperty* property, int column, int index) const {
    const qv::propgrid::CPropertyGridRows& rows = m_grid.Rows();
    qv::propgrid::CGridRowPainter::RowState state;
    state.selected = m_grid.GetSelection() == property || index == m_grid.m_highlighted || m_grid.IsOneOfSeveral(index);
    state.dragging = m_grid.m_dragging;
    state.checkBoxes = m_grid.m_manager.IsCheckBoxMode();
    state.checked = static_cast<size_t>(index) < m_grid.m_ticked.size() && m_grid.m_ticked[static_cast<size_t>(index)];
    state.iconRaise = m_grid.m_stateImageDrawn;
    state.dropTarget = m_grid.m_dragging && index == m_grid.m_highlighted;
    const qv::propgrid::CGridRowPainter painter(m_grid.Colours(), qv::propgrid::TreeIconSize{});
    // The cell in the surface's coordinates; the name column starts at the
    // client area's left edge (scrolled with it).
    const int splitter = m_grid.GetSplitterPosition();
    const int nameRight = column == 0 ? std::min(rect.width, splitter - rect.x) : 0;
    const int buttonSize = std::max(1, m_grid.GetRowHeight() - 3);
    const int arrow = m_grid.ValueButtonArrowWidth();
    const bool listOnly = qv::propgrid::IsAnalogJoinListOnly(m_grid.m_manager.GetShownProject());
    qv::propgrid::IconPlace place;
    const wxImage picture = DrawInGridFont(rect.width, rect.height, [&](HDC hdc) {
      const CRect bounds(0, 0, rect.width, rect.height);
      if (column == 0) {
        place = painter.DrawNameCell(hdc, rows, index, bounds, nameRight, state);
        // A group row spanning the grid draws its value column too.
        if (rect.width > nameRight + 1)
          painter.DrawValueCell(hdc, rows, index, CRect(nameRight, 0, rect.width, rect.height), state, buttonSize,
                                arrow, listOnly);
      } else {
        painter.DrawValueCell(hdc, rows, index, bounds, state, buttonSize, arrow, listOnly);
      }
    });
    dc.DrawBitmap(wxBitmap(picture), rect.x, rect.y);
    if (place.stateImageDrawn) m_grid.m_stateImageDrawn = 1;
    if (column == 0 && place.shown) {
      // A root row shows the kind of what the grid shows.
      const wxBitmapBundle* iconPicture = nullptr;
      if (const qv::propgrid::GridRow* row = rows.GetRow(index); row && row->parent < 0) {
        const CString& name = m_grid.m_rootIcon;
        if (!name.IsEmpty()) {
          auto [kind, made] = m_kindIcons.try_emplace(name.GetString());
          if (made) kind->second = qvuiwx::OwnIcon(name.GetString(), 16);
          if (kind->second.IsOk()) iconPicture = &kind->second;
        }
      }
      if (const auto icon = m_icons.find(place.icon); !iconPicture && icon != m_icons.end())
        iconPicture = &icon->second;
      if (iconPicture && iconPicture->IsOk()) {
        const wxBitmap bitmap = Blended(iconPicture->GetBitmap(wxSize(16, 16)), place.blended);
        const int width = place.width > 0 ? place.width : bitmap.GetWidth();
        wxDCClipper clip(dc, wxRect(rect.x + place.at.x, rect.y + place.at.y, width, bitmap.GetHeight()));
        dc.DrawBitmap(bitmap, rect.x + place.at.x, rect.y + place.at.y, true);
      }
      // A row its states can share says left of its icon whether they do.
      if (const auto second = m_icons.find(place.secondIcon); second != m_icons.end() && second->second.IsOk()) {
        const wxBitmap bitmap = Blended(second->second.GetBitmap(wxSize(16, 16)), place.blended);
        const int left = std::max(0, place.secondAt.x);
        wxDCClipper clip(dc, wxRect(rect.x + left, rect.y + place.secondAt.y,
                                    place.secondAt.x + bitmap.GetWidth() - left, bitmap.GetHeight()));
        dc.DrawBitmap(bitmap, rect.x + place.secondAt.x, rect.y + place.secondAt.y, true);
      }
    }
  }
  // An icon half blended into what is under it (the drop target's).
  static wxBitmap Blended(const wxBitmap& bitmap, bool blended) {
    if (!blended || !bitmap.IsOk()) return bitmap;
    wxImage image = bitmap.ConvertToImage();
    if (!image.HasAlpha()) image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    for (int i = 0, n = image.GetWidth() * image.GetHeight(); alpha && i < n; ++i) alpha[i] = alpha[i] / 2;
    return wxBitmap(image);
  }
  static wxPGCellRenderer& Fallback() { return *wxPGGlobalVars->m_defaultRenderer; }
  CObjPropGrid& m_grid;
  std::map<int, wxBitmapBundle> m_icons;
  mutable std::map<std::string, wxBitmapBundle> m_kindIcons;  // the root rows' pictures, made when first drawn
};

namespace {
// A cell of the grid drawn by the grid's own renderer.
template <class Base>
class CDrawnRow : public Base {
 public:
  using Base::Base;
  wxPGCellRenderer* GetCellRenderer(int column) const override {
    if (const auto* grid = dynamic_cast<const CObjPropGrid*>(this->GetGrid()))
      if (wxPGCellRenderer* renderer = grid->CellRenderer()) return renderer;
    return Base::GetCellRenderer(column);
  }
};
}  // namespace

// ---- The grid -----------------------------------------------------------------------------------------------

CObjPropGrid::CObjPropGrid(wxWindow* parent, CQuorvelApp& program, const FlashAppState& richPages,
                           CPropertyGridManager& manager, std::function<void(const wxString&)> showHelp)
    : wxPropertyGrid(parent, WxId(kId), wxPoint(0, 0), wxSize(200, 200), wxPG_DEFAULT_STYLE | wxBORDER_SIMPLE),
      m_program(program),
      m_richPages(richPages),
      m_rows(manager),
      m_manager(manager),
      m_commands(m_rows, m_manager, m_clipboard),
      m_showHelp(std::move(showHelp)) {
  m_rows.SetRichPageState(&m_richPages);
  m_rows.SetProgram(&m_program);
  m_preview = std::make_unique<CPreview>(this, [this] { return m_program.GetActiveDocument(); });
  m_renderer = new CRenderer(*this);
  // The rows draw their own tree (lines, expand boxes, icons) in the name
  // column: the toolkit's margin and indentation are left out.
  m_marginWidth = 0;
  m_subgroup_extramargin = 0;
  MeasureItem();
  m_rows.SetView(this);
  m_manager.SetGrid(&m_rows);
  SetColours(qv::propgrid::GridColours::Load(m_program.GetIniFilePath()));
  Bind(wxEVT_PG_CHANGED, &CObjPropGrid::OnChanged, this);
  // The editor of a cell is watched for the focus leaving the grid.
  Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
    e.Skip();
    if (wxWindow* child = e.GetWindow(); child && child != this) {
      child->Unbind(wxEVT_KILL_FOCUS, &CObjPropGrid::OnEditorFocusLost, this);
      child->Bind(wxEVT_KILL_FOCUS, &CObjPropGrid::OnEditorFocusLost, this);
    }
  });
  Bind(wxEVT_PG_SELECTED, &CObjPropGrid::OnSelected, this);
  // A rich control's style or state row drops the grid's own list instead
  // of the toolkit's.
  Bind(wxEVT_COMBOBOX_DROPDOWN, &CObjPropGrid::OnListDropDown, this);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (m_dragging && e.GetKeyCode() == WXK_ESCAPE) {
      EndDrag();
      return;
    }
    // Keys of the rows themselves, while the grid (not a cell's editor)
    // has the keyboard: Ctrl+C and Ctrl+V copy and paste a value, the menu
    // key and Shift+F10 open the selected row's menu.
    if (wxWindow::FindFocus() == this && !m_dragging) {
      const int key = e.GetKeyCode();
      // Escape ends the apply mode.
      if (key == WXK_ESCAPE && e.GetModifiers() == wxMOD_NONE && m_manager.IsApplyMode()) {
        RunGridCommand(qv::propgrid::kGridCmdApplyModeOff);
        return;
      }
      // Space ticks the selected row in check-box mode.
      if (key == WXK_SPACE && e.GetModifiers() == wxMOD_NONE && m_manager.IsCheckBoxMode()) {
        ToggleRowCheck(m_rows.GetSelectedRow());
        return;
      }
      // Up and Down move the selection; the row reached then shows its
      // state on its page, as a press on its name does.
      if ((key == WXK_UP || key == WXK_DOWN) && e.GetModifiers() == wxMOD_NONE)
        CallAfter([this, generation = m_generation] {
          if (generation != m_generation || m_rebuildPending || m_dragging) return;
          if (const GridRow* row = m_rows.GetRow(RowOf(GetSelection())); row && row->property)
            PreviewStateOfRow(*row->property);
        });
      // Ctrl+Q sets (or clears) a rich control's quick-edit row.
      if (e.GetModifiers() == wxMOD_CONTROL && key == 'Q') {
        RunGridCommand(qv::propgrid::kGridCmdSetQuickEdit);
        return;
      }
      if (e.GetModifiers() == wxMOD_CONTROL && (key == 'C' || key == 'V')) {
        if (m_checkBinding) m_checkBinding();
        if (key == 'C')
          m_commands.Copy();
        else if (m_commands.PasteFromKeyboard())
          AfterCommand();
        return;
      }
      // Ctrl+E gives the keys to the rich page on top.
      if (e.GetModifiers() == wxMOD_CONTROL && key == 'E' && m_focusRichPage && m_focusRichPage()) return;
      // F3 and F4 are the page view's: join numbers and group marks.
      if ((key == WXK_F3 || key == WXK_F4) && e.GetModifiers() == wxMOD_NONE && m_pageKeys)
        if (CPrjItem* page = PageOfRows(); page && m_pageKeys(*page, key)) return;
      // Escape on a rich page's rows gives the keys back to the page, its
      // controls selected as they were.
      if (key == WXK_ESCAPE && e.GetModifiers() == wxMOD_NONE && m_pageKeys)
        if (CPrjItem* page = PageOfRows(); page && page->IsFlashPage() && m_pageKeys(*page, key)) return;
      // Delete on an animation's frame row deletes the frame.
      if (key == WXK_DELETE && e.GetModifiers() == wxMOD_NONE && !m_rebuildPending) {
        const GridRow* row = m_rows.GetRow(m_rows.GetSelectedRow());
        if (row && row->property && row->property->GetPropertyId() == 2309) {
          RunGridCommand(qv::propgrid::kGridCmdDeleteFrame);
          return;
        }
      }
      // Enter on a page's theme row held by the project theme opens no
      // list: the grid says why.
      if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && e.GetModifiers() == wxMOD_NONE &&
          RefuseThemeSwitchLater(m_rows.GetSelectedRow()))
        return;
      // Enter on a colour, font, slider or multi-line row opens what its
      // value button opens; on a group it closes or opens the group, on a
      // list's row it opens the list.
      if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && e.GetModifiers() == wxMOD_NONE &&
          (ActivatePickerRow(m_rows.GetSelectedRow()) || ActivateGroupOrListRow(m_rows.GetSelectedRow())))
        return;
      if ((key == WXK_MENU && e.GetModifiers() == wxMOD_NONE) || (key == WXK_F10 && e.GetModifiers() == wxMOD_SHIFT)) {
        if (wxPGProperty* selected = GetRowProperty(m_rows.GetSelectedRow())) {
          const wxRect cell = GetPropertyRect(selected, selected);
          if (OpenContextMenu(CalcScrolledPosition(wxPoint(GetSplitterPosition(), cell.y)))) return;
        }
      }
    }
    if (OnJoinKey(e)) return;
    // Alt+A on a state's mode list adds a mode.
    if (e.GetModifiers() == wxMOD_ALT && e.GetKeyCode() == 'A' && !m_dragging && !m_rebuildPending) {
      const GridRow* row = m_rows.GetRow(m_rows.GetSelectedRow());
      if (row && row->property && row->property->GetDisplayName() == "#Modes") {
        CallAfter([this, generation = m_generation] {
          if (generation == m_generation) RunGridCommand(qv::propgrid::kGridCmdAddMode);
        });
        return;
      }
    }
    e.Skip();
  });
  Bind(wxEVT_RIGHT_DOWN, &CObjPropGrid::OnRightDown, this);
  Bind(wxEVT_LEFT_DOWN, &CObjPropGrid::OnLeftDown, this);
  // The second press of a double click on an expand box or a drawn value
  // button acts as the first did.
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    const wxPropertyGridHitTestResult hit = HitTest(e.GetPosition());
    const int index = m_rebuildPending || m_dragging ? -1 : RowOf(hit.GetProperty());
    if (index >= 0 && hit.GetColumn() == 1 && RefuseThemeSwitchLater(index)) return;
    if (index >= 0 && (ToggleExpandBox(index, e.GetPosition()) ||
                       (!m_manager.IsCheckBoxMode() && PressDrawnButton(index, e.GetPosition()))))
      return;
    // A double click that may edit nothing goes no further; one on the
    // rows acts on the column its first press chose.
    if (!m_rebuildPending && !m_dragging && m_rows.GetCellEditKind(m_keyboardColumn, index) == 0) return;
    // A double click on a group's name opens or closes it (the toolkit's
    // own), but the grid's first row stays open.
    if (index >= 0 && m_rows.GetRowIndex(index) == 0 && m_keyboardColumn == 0) return;
    // A double click on a list's value opens the list, as Enter does.
    if (index >= 0 && m_keyboardColumn == 1 && OpenRowList(index)) return;
    e.Skip();
  });
  Bind(wxEVT_MOTION, &CObjPropGrid::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CObjPropGrid::OnLeftUp, this);
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    e.Skip();
    HidePreview();
    m_hovered = "<None>";
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    HidePreview();
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    if (m_dragging) EndDrag();
  });
  m_scrollTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnScrollTimer(); });
  Bind(wxEVT_PG_ITEM_COLLAPSED, [this](wxPropertyGridEvent& e) { OnExpansion(e, true); });
  Bind(wxEVT_PG_ITEM_EXPANDED, [this](wxPropertyGridEvent& e) { OnExpansion(e, false); });
  // The divider dragged gives the name column its new width.
  Bind(wxEVT_PG_COL_END_DRAG, [this](wxPropertyGridEvent& e) {
    e.Skip();
    if (e.GetColumn() != 0) return;
    m_splitChosen = true;
    CallAfter([this] { FitValueColumn(); });
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    CallAfter([this] { FitValueColumn(); });
  });
}

CObjPropGrid::~CObjPropGrid() {
  m_colours.Save(m_program.GetIniFilePath());
  m_rows.SetView(nullptr);
  if (m_manager.GetGrid() == &m_rows) m_manager.SetGrid(nullptr);
  m_renderer->DecRef();
}

wxPGCellRenderer* CObjPropGrid::CellRenderer() const { return m_renderer; }

CRect CObjPropGrid::RowBounds(int index) const {
  wxPGProperty* property = GetRowProperty(index);
  if (!property) return CRect();
  const wxRect row = GetPropertyRect(property, property);
  int x = 0, y = 0;
  CalcScrolledPosition(0, row.y, &x, &y);
  // The cells are drawn above the line that parts the rows.
  return CRect(x, y, GetClientSize().x, y + row.height - 1);
}

wxRect CObjPropGrid::ExpandBoxOnScreen(int index) const {
  const GridRow* row = m_rows.GetRow(index);
  wxPGProperty* property = GetRowProperty(index);
  if (!row || !property || property->GetChildCount() == 0 || !property->IsVisible()) return wxRect();
  const CRect box =
      qv::propgrid::CTreeExpandBox(qv::propgrid::TreeIconSize{}, nullptr, row->indent, RowBounds(index)).GetRect();
  return wxRect(ClientToScreen(wxPoint(box.left, box.top)), wxSize(box.Width(), box.Height()));
}

wxRect CObjPropGrid::SyncMarkOnScreen(int index) const {
  const GridRow* row = m_rows.GetRow(index);
  wxPGProperty* property = GetRowProperty(index);
  if (!row || !property || !property->IsVisible()) return wxRect();
  const CRect mark = qv::propgrid::SecondIconRect(*row, RowBounds(index), qv::propgrid::TreeIconSize{});
  if (mark.IsRectEmpty()) return wxRect();
  return wxRect(ClientToScreen(wxPoint(mark.left, mark.top)), wxSize(mark.Width(), mark.Height()));
}

int CObjPropGrid::ValueButtonArrowWidth() const {
  const int arrow = wxSystemSettings::GetMetric(wxSYS_VSCROLL_ARROW_Y, this);
  return arrow > 0 ? arrow : std::max(1, GetRowHeight() - 3);
}

bool CObjPropGrid::PressDrawnButton(int index, const wxPoint& at) {
  using namespace qv::propgrid;
  const GridRow* row = m_rows.GetRow(index);
  wxPGProperty* property = GetRowProperty(index);
  if (!row || !property || !row->visible || GetSelection() == property) return false;
  const CRect bounds = RowBounds(index);
  const CRect cell(bounds.left + GetSplitterPosition(), bounds.top, bounds.right, bounds.bottom);
  const std::vector<CellButton> buttons =
      CellButtonsOf(*row, cell, std::max(1, GetRowHeight() - 3), ValueButtonArrowWidth(),
                    IsAnalogJoinListOnly(m_manager.GetShownProject()));
  int pressed = -1;
  for (size_t i = 0; i < buttons.size() && pressed < 0; ++i)
    if (buttons[i].rect.PtInRect(CPoint(at.x, at.y))) pressed = static_cast<int>(i);
  if (pressed < 0) return false;
  const int control = row->control;
  if (control == kControlExpandButtons) {
    // The first one closes every group, the second opens them.
    if (pressed == 0)
      m_commands.CollapseAll();
    else
      m_commands.ExpandAll();
    ExpansionChanged();
    return true;
  }
  if (control == kControlAddRemove) {
    // The first button adds an item, the second takes the last away.
    CallAfter([this, index, add = pressed == 0] { AddRemoveListItem(index, add); });
    return true;
  }
  const bool list = control == kControlDropList || control == kControlSortedDropList ||
                    control == kControlThreeZoneList || control == kControlListControl;
  const bool push = control == kControlColour || control == kControlFont || control == kControlSerialTextJoin ||
                    control == kControlSlider || control == kControlMultiLineText || control == kControlWidthHeight ||
                    control == kControlDynamicGraphic;
  const bool join = control == kControlJoin && row->editable;
  if (!list && !push && !join) return false;
  // The row is selected first, as a press on its value does.
  m_filling = true;
  SelectProperty(property, true);
  m_filling = false;
  m_rows.SelectRow(index);
  PrepareEditor(index);
  CallAfter([this, index, pressed, list, join, generation = m_generation] {
    if (generation != m_generation) return;
    if (join)
      EditJoinCell(index, RequestOfButton(pressed + 1), kClickRaise);
    else if (list) {
      if (ShowListControl(index)) return;
      if (auto* combo = dynamic_cast<wxComboCtrl*>(GetEditorControl())) combo->Popup();
    } else
      PressValueButton(index);
  });
  return true;
}

CString CObjPropGrid::ChooseDynamicGraphic(const CString& text) {
  return qv::propgrid::ChooseDynamicGraphic(m_rows, text, m_dynamicGraphic);
}

void CObjPropGrid::AddRemoveListItem(int index, bool add) {
  if (m_rebuildPending || m_dragging) return;
  // The rows may have gone since they were shown.
  const unsigned loaded = m_generation;
  if (m_checkBinding) m_checkBinding();
  const GridRow* row = m_rows.GetRow(index);
  wxPGProperty* property = GetRowProperty(index);
  if (loaded != m_generation || !row || !property || row->control != qv::propgrid::kControlAddRemove) return;
  // The count row is the selected one while its list changes.
  if (GetSelection() != property) {
    m_filling = true;
    SelectProperty(property, false);
    m_filling = false;
  }
  m_rows.SelectRow(index);
  if (m_commands.AddRemoveListItem(add)) AfterCommand();
}

bool CObjPropGrid::ActivateGroupOrListRow(int index) {
  using namespace qv::propgrid;
  const GridRow* row = m_rows.GetRow(index);
  wxPGProperty* property = GetRowProperty(index);
  if (m_rebuildPending || m_dragging || !row || !row->property || !property) return false;
  // A group (not a choice whose rows follow it) closes or opens.
  const int kind = row->property->GetKind();
  if (property->GetChildCount() > 0 && kind != 44 && kind != 51) {
    SwitchGroup(index, property);
    return true;
  }
  return OpenRowList(index);
}

bool CObjPropGrid::OpenRowList(int index) {
  using namespace qv::propgrid;
  const GridRow* row = m_rows.GetRow(index);
  wxPGProperty* property = GetRowProperty(index);
  if (m_rebuildPending || m_dragging || !row || !property) return false;
  const int control = row->control;
  const bool list = control == kControlDropList || control == kControlSortedDropList ||
                    control == kControlThreeZoneList || control == kControlListControl;
  if (!list || !row->visible || !row->editable) return false;
  // The list opens once the key has been handled, as a press on its arrow
  // opens it.
  m_filling = true;
  SelectProperty(property, true);
  m_filling = false;
  m_rows.SelectRow(index);
  PrepareEditor(index);
  CallAfter([this, generation = m_generation] {
    if (generation != m_generation) return;
    auto* combo = dynamic_cast<wxComboCtrl*>(GetEditorControl());
    if (combo && !combo->IsPopupShown()) combo->Popup();
  });
  return true;
}

bool CObjPropGrid::ToggleExpandBox(int index, const wxPoint& at) {
  const wxRect box = ExpandBoxOnScreen(index);
  if (box.IsEmpty() || !box.Contains(ClientToScreen(at))) return false;
  SwitchGroup(index, GetRowProperty(index));
  return true;
}

void CObjPropGrid::SwitchGroup(int index, wxPGProperty* property) {
  const bool collapse = property->IsExpanded();
  if (collapse)
    Collapse(property);
  else
    Expand(property);
  // As the toolkit's own expansion does.
  m_rows.SetRowCollapsed(index, collapse);
  ExpansionChanged();
}

CPrjItem* CObjPropGrid::PageOfRows() {
  if (m_checkBinding) m_checkBinding();
  CProperty* root = m_rows.GetRootProperty();
  if (!root) return nullptr;
  // A rich control's rows belong to the page its container is on.
  return m_manager.GetCurrentPage() ? m_manager.GetCurrentPage() : root->GetPageItem();
}

namespace {
wxColour WxColour(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The swatch in front of the value in the selected row's editor, as the
// rows draw it.
wxBitmap Swatch(const GridRow& row) {
  return wxBitmap(
      DrawToImage(18, 14, [&](HDC dc) { qv::propgrid::CGridRowPainter::DrawSwatch(dc, CRect(0, 0, 18, 14), row); }));
}
}  // namespace

void CObjPropGrid::DecorateCell(int index) {
  wxPGProperty* cell = GetRowProperty(index);
  const GridRow* row = m_rows.GetRow(index);
  if (!cell || !row || !row->property || m_rebuildPending) return;
  // The tick of check-box mode, as the row's property holds it now.
  if (static_cast<size_t>(index) < m_ticked.size())
    m_ticked[static_cast<size_t>(index)] = row->property->IsEdited() != FALSE;
  if (row->group) return;
  if (row->control == qv::propgrid::kControlColour) cell->SetValueImage(wxBitmapBundle(Swatch(*row)));
  wxPGCell look;
  look.SetBgCol(GetCellBackgroundColour());
  look.SetFgCol(row->visible ? GetCellTextColour() : GetCellDisabledTextColour());
  if (row->visible)
    look.SetFgCol(WxColour(
        qv::propgrid::CPropertyGridRows::ValueTextColour(row->property->GetKind(), m_colours.text, m_colours.text)));
  cell->SetCell(1, look);
}

void CObjPropGrid::SetColours(const qv::propgrid::GridColours& colours) {
  m_colours = colours;
  SetMarginColour(WxColour(colours.tree));
  SetCellTextColour(WxColour(colours.text));
  SetCaptionBackgroundColour(WxColour(colours.categoryBackground));
  SetCaptionTextColour(WxColour(colours.categoryText));
  SetSelectionBackgroundColour(WxColour(colours.selectedBackground));
  SetSelectionTextColour(WxColour(colours.selectedText));
  SetCellDisabledTextColour(WxColour(colours.disabledText));
  Refresh();
}

wxPGProperty* CObjPropGrid::GetRowProperty(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_shown.size() ? m_shown[static_cast<size_t>(index)] : nullptr;
}

int CObjPropGrid::RowOf(const wxPGProperty* property) const {
  if (!property) return -1;
  for (size_t i = 0; i < m_shown.size(); ++i)
    if (m_shown[i] == property) return static_cast<int>(i);
  return -1;
}

void CObjPropGrid::RowsChanged() {
  ++m_generation;
  // The grid may not replace its cells inside its own change event: they
  // are replaced once it has returned, and no cell is read until then.
  if (m_changing > 0) {
    m_rebuildPending = true;
    return;
  }
  ShowRows();
}

void CObjPropGrid::ShowPendingRows() {
  if (m_rebuildPending && m_changing == 0) ShowRows();
}

void CObjPropGrid::ShowRows() {
  m_rebuildPending = false;
  m_filling = true;
  Freeze();
  Clear();
  const std::vector<GridRow>& rows = m_rows.Rows();
  m_shown.assign(rows.size(), nullptr);
  m_ticked.assign(rows.size(), 0);
  // The root's picture: the kind of selection the manager has just shown
  // (asked now, while what it shows is there).
  m_rootIcon = rows.empty() ? CString() : qv::propgrid::RootRowIconName(m_manager.GetSelectionKind());
  std::vector<wxPGProperty*> collapsed;
  for (size_t i = 0; i < rows.size(); ++i) {
    const GridRow& row = rows[i];
    wxPGProperty* parent = row.parent >= 0 ? m_shown[static_cast<size_t>(row.parent)] : nullptr;
    if (row.parent >= 0 && !parent) continue;
    // Labels repeat; the names the grid keeps apart are the row numbers.
    const wxString name = wxString::Format("row%zu", i);
    const wxString label = U(row.name);
    wxPGProperty* property = nullptr;
    if (row.group) {
      property = new CDrawnRow<wxPropertyCategory>(label, name);
    } else if (!row.choices.empty()) {
      wxPGChoices choices;
      const std::vector<CString>& offered = row.offered.empty() ? row.choices : row.offered;
      for (const CString& choice : offered) choices.Add(U(choice));
      const int at = IndexOf(offered, row.value);
      if (at >= 0)
        property = new CDrawnRow<wxEnumProperty>(label, name, choices, at);
      else
        property = new CDrawnRow<wxEditEnumProperty>(label, name, choices, U(row.value));
    } else if (row.control == qv::propgrid::kControlCheckBox && CPropertyGridRows::IsCheckValue(row.value)) {
      // A box in the cell; a press flips it.
      property = new CDrawnRow<wxBoolProperty>(label, name, CPropertyGridRows::IsCheckedValue(row.value));
      property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
    } else if (row.control == qv::propgrid::kControlLabelText) {
      property = new CDrawnRow<CLabelTextProperty>(label, name, U(row.value));
    } else if (row.control == qv::propgrid::kControlJoin && row.visible && row.editable) {
      property = new CDrawnRow<CJoinRowProperty>(label, name, U(row.value));
    } else if (row.control == qv::propgrid::kControlAddRemove && row.visible) {
      property = new CDrawnRow<CAddRemoveRowProperty>(label, name, U(row.value));
    } else if (row.visible &&
               (row.control == qv::propgrid::kControlColour || row.control == qv::propgrid::kControlFont ||
                row.control == qv::propgrid::kControlSlider || row.control == qv::propgrid::kControlMultiLineText ||
                row.control == qv::propgrid::kControlWidthHeight ||
                row.control == qv::propgrid::kControlSerialTextJoin ||
                row.control == qv::propgrid::kControlDynamicGraphic)) {
      property = new CDrawnRow<CPickerRowProperty>(label, name, U(row.value));
    } else {
      property = new CDrawnRow<wxStringProperty>(label, name, U(row.value));
    }
    property->SetHelpString(U(row.help));
    if (parent)
      AppendIn(parent, property);
    else
      Append(property);
    // A label row is typed into as plain text, or edited from its button
    // (a width or height row as well); a font, slider or multi-line row is
    // edited from its button only.
    const bool button =
        row.control == qv::propgrid::kControlLabelText ||
        (row.visible &&
         (row.control == qv::propgrid::kControlFont || row.control == qv::propgrid::kControlAddRemove ||
          row.control == qv::propgrid::kControlWidthHeight || row.control == qv::propgrid::kControlSerialTextJoin ||
          row.control == qv::propgrid::kControlDynamicGraphic || row.control == qv::propgrid::kControlSlider ||
          row.control == qv::propgrid::kControlMultiLineText));
    if (!row.group && !row.editable && !button) SetPropertyReadOnly(property, true);
    if (!row.visible) EnableProperty(property, false);
    if (row.group && row.collapsed) collapsed.push_back(property);
    m_shown[i] = property;
  }
  for (wxPGProperty* property : collapsed) Collapse(property);
  // The name column keeps the width the designer gave it.
  FitValueColumn();
  for (size_t i = 0; i < m_shown.size(); ++i) DecorateCell(static_cast<int>(i));
  Thaw();
  // The rows stand where they stood for the tree's kind: read again after
  // an edit, or shown for another object of the kind, the grid does not
  // jump back to its first row.
  if (!rows.empty()) {
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY > 0) Scroll(-1, m_rows.GetTopLine() * GetRowHeight() / unitY);
  }
  m_filling = false;
}

int CObjPropGrid::GetTopLine() const {
  int unitX = 0, unitY = 0;
  GetScrollPixelsPerUnit(&unitX, &unitY);
  const int height = GetRowHeight();
  return height > 0 ? GetViewStart().y * unitY / height : 0;
}

void CObjPropGrid::RowChanged(int index) {
  wxPGProperty* property = GetRowProperty(index);
  const GridRow* row = m_rows.GetRow(index);
  if (!property || !row || row->group || m_rebuildPending) return;
  m_filling = true;
  if (auto* check = dynamic_cast<wxBoolProperty*>(property))
    check->SetValue(wxVariant(CPropertyGridRows::IsCheckedValue(row->value)));
  else
    property->SetValueFromString(U(row->value));
  DecorateCell(index);
  RefreshProperty(property);
  m_filling = false;
}

void CObjPropGrid::ShowHelp(const CString& text) {
  if (m_showHelp) m_showHelp(U(text));
}

void CObjPropGrid::OpenRowEditor(int index) {
  wxPGProperty* shown = GetRowProperty(index);
  if (!shown || m_rebuildPending) return;
  // Selected as a press on the row selects it.
  m_filling = true;
  EnsureVisible(shown);
  SelectProperty(shown, false);
  m_filling = false;
  m_rows.SelectRow(index);
  PrepareEditor(index);
  SetFocus();
  CallAfter([this, index, generation = m_generation] {
    if (generation != m_generation) return;
    if (ActivatePickerRow(index) || ActivateGroupOrListRow(index)) return;
    const GridRow* row = m_rows.GetRow(index);
    wxPGProperty* property = GetRowProperty(index);
    if (!row || !property || !row->editable) return;
    m_filling = true;
    SelectProperty(property, true);
    m_filling = false;
  });
}

void CObjPropGrid::SelectRow(int index) {
  wxPGProperty* property = GetRowProperty(index);
  if (!property || m_rebuildPending) return;
  m_filling = true;
  EnsureVisible(property);
  SelectProperty(property, false);
  m_filling = false;
  RepaintAfterSeveral();
  // The editor made for a row selected here takes the keys as one the
  // designer selected does.
  PrepareEditor(index);
}

void CObjPropGrid::ExpansionChanged() {
  if (m_rebuildPending) return;
  m_filling = true;
  const std::vector<GridRow>& rows = m_rows.Rows();
  for (size_t i = 0; i < rows.size() && i < m_shown.size(); ++i) {
    wxPGProperty* property = m_shown[i];
    if (!property || !rows[i].group || property->GetChildCount() == 0) continue;
    if (rows[i].collapsed != !property->IsExpanded()) {
      if (rows[i].collapsed)
        Collapse(property);
      else
        Expand(property);
    }
  }
  m_filling = false;
  // The labels and values shown are others now.
  FitValueColumn();
}

void CObjPropGrid::OnSelected(wxPropertyGridEvent& event) {
  if (m_filling || m_rebuildPending) return;
  const int index = RowOf(event.GetProperty());
  PrepareEditor(index);
  if (index >= 0) {
    m_rows.SelectRow(index);
    m_rows.TellToolOfSelectedRow(index);
  }
  RepaintAfterSeveral();
}

void CObjPropGrid::RepaintAfterSeveral() {
  if (!m_drawnSeveral || m_rows.GetSelectedIndexes().size() > 1) return;
  m_drawnSeveral = false;
  Refresh();
}

void CObjPropGrid::PrepareEditor(int index) {
  // A drop list shows at most 12 entries at once and scrolls for more.
  if (auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(GetEditorControl())) {
    auto* entries = dynamic_cast<wxVListBoxComboPopup*>(list->GetPopupControl());
    const int height = entries && list->GetCount() > 0 ? entries->GetLineHeight(0) : DropListEntryHeight();
    list->SetPopupMaxHeight(kDropListEntries * std::max(1, height));
    // The open list shows the picture of the image entry under the pointer
    // (whether the cells preview theirs or not).
    AttachChoiceListPreview(*list, {[this](const CString& name) { return m_preview->Load(name); },
                                    [this](const wxPoint& at) { m_preview->Show(at); }, [this] { HidePreview(); },
                                    [this] { return IsPreviewShown(); }});
  }
  const GridRow* row = m_rows.GetRow(index);
  wxTextCtrl* text = GetEditorTextCtrl();
  if (!row || !text) return;
  // A font, a slider's, a multi-line, a rich control's width or height
  // and a serial text's join value is not typed: only its button edits it.
  if (row->control == qv::propgrid::kControlFont || row->control == qv::propgrid::kControlSlider ||
      row->control == qv::propgrid::kControlMultiLineText || row->control == qv::propgrid::kControlWidthHeight ||
      row->control == qv::propgrid::kControlSerialTextJoin || row->control == qv::propgrid::kControlAddRemove ||
      row->control == qv::propgrid::kControlDynamicGraphic)
    text->SetEditable(false);
  // A double click on the value opens what Enter opens.
  text->Unbind(wxEVT_LEFT_DCLICK, &CObjPropGrid::OnEditorDoubleClick, this);
  if (row->visible &&
      (row->control == qv::propgrid::kControlColour || row->control == qv::propgrid::kControlFont ||
       row->control == qv::propgrid::kControlSlider || row->control == qv::propgrid::kControlMultiLineText ||
       row->control == qv::propgrid::kControlDynamicGraphic))
    text->Bind(wxEVT_LEFT_DCLICK, &CObjPropGrid::OnEditorDoubleClick, this);
  // A text as long as its property allows.
  if (row->property) {
    const int limit = qv::propgrid::TextLimitOf(*row->property);
    text->SetMaxLength(limit > 0 ? static_cast<unsigned long>(limit) : 0);
  }
  // A number takes only the characters of its kind (a restricted text
  // only its own).
  if (row->control == qv::propgrid::kControlText) {
    text->Unbind(wxEVT_CHAR, &CObjPropGrid::OnEditorChar, this);
    text->Bind(wxEVT_CHAR, &CObjPropGrid::OnEditorChar, this);
    text->Unbind(wxEVT_TEXT, &CObjPropGrid::OnEditorText, this);
    text->Bind(wxEVT_TEXT, &CObjPropGrid::OnEditorText, this);
    // Ctrl+Enter in a text opens "Multiline Edit".
    text->Unbind(wxEVT_KEY_DOWN, &CObjPropGrid::OnEditorKeyDown, this);
    text->Bind(wxEVT_KEY_DOWN, &CObjPropGrid::OnEditorKeyDown, this);
  }
}

void CObjPropGrid::OnExpansion(wxPropertyGridEvent& event, bool collapsed) {
  if (m_filling || m_rebuildPending) return;
  const int index = RowOf(event.GetProperty());
  if (index < 0) return;
  m_rows.SetRowCollapsed(index, collapsed);
  // A collapse closes the groups below it too, and expanding the group
  // again lists only its children.
  CallAfter([this, generation = m_generation] {
    if (generation == m_generation) ExpansionChanged();
  });
}

void CObjPropGrid::OnEditorFocusLost(wxFocusEvent& event) {
  event.Skip();
  // The grid itself ends an edit left in its cell only when idle, after
  // whatever took the focus has acted: a click on another object would
  // have bound the grid to that object and the typed value would be lost.
  // The value is taken now, while the rows still show what was edited.
  for (wxWindow* to = event.GetWindow(); to; to = to->GetParent())
    if (to == this) return;
  if (m_multilineOpen) return;
  if (IsEditorsValueModified() && !m_filling && !m_rebuildPending) CommitChangesFromEditor();
}

void CObjPropGrid::OnChanged(wxPropertyGridEvent& event) {
  if (m_filling || m_rebuildPending) return;
  wxPGProperty* property = event.GetProperty();
  const int index = RowOf(property);
  if (index < 0) return;
  wxString text = property->GetValueAsString();
  // A check box takes the other value of the pair its row holds.
  if (dynamic_cast<wxBoolProperty*>(property)) {
    const CString held = m_rows.Rows()[static_cast<size_t>(index)].value;
    text = U(property->GetValue().GetBool() == CPropertyGridRows::IsCheckedValue(held)
                 ? held
                 : CPropertyGridRows::ToggledCheckValue(held));
  }
  // The value goes to the object or page of the row now: the user may
  // have left the cell by clicking another object, whose selection is
  // handled after this event and binds the grid to that object. What the
  // rows show may have gone since they were loaded (the object deleted,
  // the page read back by undo, the project closed): the grid is bound
  // again first, and an edit of rows that were let go of is dropped.
  // An entry that runs a chooser ("<Import Sound...>" and the like) runs
  // it once the list has gone; the row takes what was chosen, and keeps
  // its value when nothing was.
  if (qv::propgrid::IsSpecialChoiceEntry(A(text)) && !m_rows.Rows()[static_cast<size_t>(index)].choices.empty()) {
    CallAfter([this, index, entry = A(text), loaded = m_generation] {
      if (loaded != m_generation) return;
      RowChanged(index);
      // "<Dynamic...>" is the grid's own dynamic-graphic chooser: Cancel
      // chooses nothing.
      qv::propgrid::ChoiceChoosers choosers = m_choosers;
      if (!choosers.dynamicGraphic)
        choosers.dynamicGraphic = [this, entry] {
          const CString chosen = ChooseDynamicGraphic(entry);
          return chosen == entry ? CString("<None>") : chosen;
        };
      CommitPicked(loaded, [&](CPropertyGridRows::RowPlace* place) {
        return qv::propgrid::CommitChoiceEntry(m_rows, index, entry, choosers, place);
      });
    });
    return;
  }
  ++m_changing;
  const unsigned loaded = m_generation;
  if (m_checkBinding) m_checkBinding();
  qv::propgrid::CPropertyGridRows::RowPlace place;
  const bool bound = loaded == m_generation;
  if (bound) m_rows.ApplyRowValue(index, A(text), &place);
  --m_changing;
  // Reading the rows back replaces the cells, which waits until the
  // event has returned.
  const unsigned generation = m_generation;
  CallAfter([this, generation, bound, index, place] {
    ShowPendingRows();
    if (!bound) return;
    if (m_checkBinding) m_checkBinding();
    if (generation == m_generation) {
      if (place.index >= 0) m_rows.ReadRowsAgain(place);
      // A value that was not taken shows what the row holds again.
      if (generation == m_generation) RowChanged(index);
    }
    if (m_committed) m_committed();
  });
}

wxRect CObjPropGrid::ValueCellOnScreen(int index) const {
  wxPGProperty* property = GetRowProperty(index);
  if (!property) return wxRect();
  const wxRect row = GetPropertyRect(property, property);
  int x = 0, y = 0;
  CalcScrolledPosition(0, row.y, &x, &y);
  const int left = GetSplitterPosition();
  const wxRect cell(left, y, std::max(0, GetClientSize().x - left), row.height);
  return wxRect(ClientToScreen(cell.GetTopLeft()), cell.GetSize());
}

void CObjPropGrid::PressValueButton(int index) {
  // The rows may have gone since they were shown (the object deleted,
  // the project closed): the grid is bound again first.
  const unsigned loaded = m_generation;
  if (m_checkBinding) m_checkBinding();
  const GridRow* row = m_rows.GetRow(index);
  if (loaded != m_generation || !row) return;
  wxWindow* owner = wxGetTopLevelParent(this);
  if (row->control == qv::propgrid::kControlColour) {
    CPropertyGridRows::ColourPick pick;
    if (!m_rows.GetColourPick(index, pick)) return;
    const wxRect cell = ValueCellOnScreen(index);
    int display = wxDisplay::GetFromWindow(this);
    if (display == wxNOT_FOUND) display = 0;
    const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    const CPoint at = CPropertyGridRows::ColourPickerPlace(
        CRect(cell.x, cell.y, cell.GetRight() + 1, cell.GetBottom() + 1), GetRowHeight(), area.GetBottom() + 1);
    const std::optional<qv::pickers::ColourChoice> picked =
        ChooseColour(owner, {pick.colour, pick.kind, pick.extra}, pick.options, wxPoint(at.x, at.y));
    if (!picked) return;
    CommitPicked(loaded, [&](CPropertyGridRows::RowPlace* place) {
      return m_rows.CommitPickedColour(index, picked->colour, picked->kind, picked->extra, place);
    });
    SetFocus();
  } else if (row->control == qv::propgrid::kControlSlider) {
    ShowSlider(index);
  } else if (row->control == qv::propgrid::kControlMultiLineText) {
    ShowMultilineEditor(index, U(row->value), false);
  } else if (row->control == qv::propgrid::kControlWidthHeight) {
    EditPositionSize(index);
  } else if (row->control == qv::propgrid::kControlSerialTextJoin) {
    EditSerialTextJoin(index);
  } else if (row->control == qv::propgrid::kControlDynamicGraphic) {
    // The dynamic-graphic dialog over the row's object; its result goes to
    // the row and the object as one undo step.
    const std::optional<qv::propgrid::DynamicGraphicChoice> chosen = qv::propgrid::RunDynamicGraphicDialog(
        m_dynamicGraphic, *row->property, qv::propgrid::GridOpeningOf(*row->property));
    if (!chosen) return;
    CommitPicked(
        loaded, [&](CPropertyGridRows::RowPlace* place) { return m_rows.CommitDynamicGraphic(index, *chosen, place); });
  } else if (row->control == qv::propgrid::kControlFont) {
    LOGFONTA font{};
    if (!m_rows.GetFontPick(index, font)) return;
    // A panel that has fonts of its own offers only those and the
    // project's.
    CDrawObj* object = row->property->GetOwningObject();
    CPrjItem* page = row->property->GetPageItem();
    auto* document = dynamic_cast<CPrjDoc*>(object ? object->GetDocument() : page ? page->GetDocument() : nullptr);
    const std::optional<LOGFONTA> picked = ChoosePanelFont(owner, font, document);
    if (!picked) return;
    CommitPicked(loaded,
                 [&](CPropertyGridRows::RowPlace* place) { return m_rows.CommitPickedFont(index, *picked, place); });
  }
}

bool CObjPropGrid::OnJoinKey(const wxKeyEvent& event) {
  using qv::propgrid::JoinRequest;
  if (m_rebuildPending || m_dragging) return false;
  const int index = RowOf(GetSelection());
  const GridRow* row = m_rows.GetRow(index);
  if (!row || row->control != qv::propgrid::kControlJoin || !row->visible || !row->editable) return false;
  const int key = event.GetKeyCode();
  JoinRequest request;
  if (event.GetModifiers() == wxMOD_ALT && key == 'A')
    request = JoinRequest::kNextFreeJoin;
  else if (event.GetModifiers() == wxMOD_ALT && key == 'J')
    request = JoinRequest::kMap;
  else if (event.GetModifiers() == wxMOD_ALT && key == 'R')
    request = JoinRequest::kList;
  else if (event.GetModifiers() == wxMOD_NONE && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) &&
           wxWindow::FindFocus() == this)
    request = JoinRequest::kNumber;
  else
    return false;
  // The editor opens once the key has been handled.
  CallAfter([this, index, request, generation = m_generation] {
    if (generation == m_generation) EditJoinCell(index, request, kKeyRaise);
  });
  return true;
}

void CObjPropGrid::EditJoinCell(int index, qv::propgrid::JoinRequest request, int raise) {
  // The rows may have gone since they were shown: the grid is bound again
  // first.
  const unsigned loaded = m_generation;
  if (m_checkBinding) m_checkBinding();
  qv::propgrid::JoinBoxSettings settings;
  if (loaded != m_generation || !qv::propgrid::GetJoinBoxSettings(m_rows, index, request, settings)) return;
  // A rich control's row takes the next join no join row of the rich
  // project uses (nothing is shown).
  if (request == qv::propgrid::JoinRequest::kNextFreeJoin && m_rows.IsRichPageRow(index)) {
    const GridRow* row = m_rows.GetRow(index);
    CPrjItem* page = row && row->property ? row->property->GetPageItem() : nullptr;
    CPrjDoc* document = page ? page->GetDocument() : nullptr;
    if (document && document->IsKelvoGraphicsProject()) {
      const qv::propgrid::JoinBoxResult result{document->AssignFreePropertyJoin(*row->property), false, false};
      CommitPicked(loaded, [&](CPropertyGridRows::RowPlace* place) {
        return qv::propgrid::CommitJoinBox(m_rows, index, result, place);
      });
      return;
    }
  }
  wxRect cell = ValueCellOnScreen(index);
  if (cell.IsEmpty()) return;
  cell.y -= raise;
  cell.height += raise;
  qv::objdialogs::CJoinEditOnObj box(settings.document, settings.object, settings.freeText);
  box.SetJoinKind(settings.kind);
  box.SetJoin(settings.join);
  box.SetReservedMode(settings.listMode);
  box.SetMenuDisabled(settings.noDescriptions);
  box.SetRectanglePlacement(true);
  box.SetPlacementRect(CRect(cell.x, cell.y, cell.GetRight() + 1, cell.GetBottom() + 1));
  box.SetAutomaticAction(settings.action);
  const bool ok = RunJoinEditOnObj(wxGetTopLevelParent(this), box);
  SetFocus();
  if (!ok) return;
  const qv::propgrid::JoinBoxResult result{box.GetJoin(), box.IsReservedMode(), box.IsTyped()};
  CommitPicked(loaded, [&](CPropertyGridRows::RowPlace* place) {
    return qv::propgrid::CommitJoinBox(m_rows, index, result, place);
  });
}

void CObjPropGrid::OnEditorChar(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const GridRow* row = m_rows.GetRow(RowOf(GetSelection()));
  // Keys that end or move the edit, and shortcuts, go their way.
  if (!row || key < 32 || key == WXK_DELETE || key >= WXK_START || event.ControlDown() || event.AltDown()) {
    event.Skip();
    return;
  }
  const int ch = event.GetUnicodeKey() != WXK_NONE ? static_cast<int>(event.GetUnicodeKey()) : key;
  if (qv::propgrid::AcceptsTypedChar(row->property, m_rows.IsRichPageRow(RowOf(GetSelection())), ch)) event.Skip();
}

void CObjPropGrid::OnEditorText(wxCommandEvent& event) {
  event.Skip();
  const GridRow* row = m_rows.GetRow(RowOf(GetSelection()));
  auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
  if (!row || !row->property || !text) return;
  const wxString typed = text->GetValue();
  const CString kept = qv::propgrid::AfterTyping(*row->property, A(typed));
  if (U(kept) != typed) {
    text->ChangeValue(U(kept));
    text->SetInsertionPointEnd();
  }
}

void CObjPropGrid::EditSerialTextJoin(int index) {
  const GridRow* row = m_rows.GetRow(index);
  if (!row || !row->property || row->control != qv::propgrid::kControlSerialTextJoin) return;
  CDrawObj* object = row->property->GetOwningObject();
  CPrjItem* page = row->property->GetPageItem();
  auto* document = dynamic_cast<CPrjDoc*>(object ? object->GetDocument() : page ? page->GetDocument() : nullptr);
  const wxRect cell = ValueCellOnScreen(index);
  if (cell.IsEmpty()) return;
  // Any text is typed (the object's join number stands in the box first).
  using qv::objdialogs::CJoinEditOnObj;
  CJoinEditOnObj box(document, object, true);
  box.SetRectanglePlacement(true);
  box.SetPlacementRect(CRect(cell.x + 2, cell.y + 2, cell.GetRight() + 3, cell.GetBottom() + 5));
  box.SetJoin(object ? object->GetMainJoin() : 0);
  box.SetJoinKind(object && object->HasDigitalJoin() ? CJoinEditOnObj::kDigital : CJoinEditOnObj::kAnalog);
  box.SetMenuDisabled(true);
  const unsigned loaded = m_generation;
  const bool ok = RunJoinEditOnObj(wxGetTopLevelParent(this), box);
  SetFocus();
  // What was typed becomes the value (one undo step); a box confirmed
  // without typing leaves it as it was.
  if (!ok || !box.IsTyped() || loaded != m_generation) return;
  EditRow(index, U(box.GetTypedText()));
}

void CObjPropGrid::EditPositionSize(int index) {
  const GridRow* row = m_rows.GetRow(index);
  CProperty* property = row ? row->property : nullptr;
  auto* record = property ? dynamic_cast<mySWF*>(property->GetLinkedChild()) : nullptr;
  CPrjItem* page = property ? property->GetPageItem() : nullptr;
  if (!page && record) page = record->PageItem;
  auto* view = page ? dynamic_cast<CPageView*>(page->GetView()) : nullptr;
  CRichPageSession* rich = view ? view->GetRichPage() : nullptr;
  // The project's own size (its rows are offered on panels of many page
  // sizes): every page is scaled to it.
  if (record && page && page->GetDocument() && qv::propgrid::OpensDeviceList(*record, *page->GetDocument())) {
    EditDeviceSize(index);
    return;
  }
  if (record && record->SwfId == -1 && record->PropertyRoot && page && page->GetDocument() &&
      &page->GetDocument()->GetProjectSWF() == record) {
    const CProperty* widthRow = record->PropertyRoot->FindPropertyByNameAndParent("Width", "PositionAndSize", 1);
    const CProperty* heightRow = record->PropertyRoot->FindPropertyByNameAndParent("Height", "PositionAndSize", 1);
    wxString width = widthRow ? U(widthRow->GetValue()) : wxString();
    wxString height = heightRow ? U(heightRow->GetValue()) : wxString();
    CPropertyGridRows::RowPlace place;
    place.index = index;
    place.id = property->GetPropertyId();
    place.name = property->GetName();
    CPrjDoc* document = page->GetDocument();
    // The project's own size: on a panel that lists its sizes, one of them.
    const qv::propgrid::PageSizeList sizes = qv::propgrid::PageSizeListFor(document, true, false, A(width), A(height));
    const bool ok = RunWidthHeightPopup(wxGetTopLevelParent(this), ValueCellOnScreen(index),
                                        property->GetDisplayName() == "Width", width, height, sizes);
    SetFocus();
    if (!ok) return;
    const unsigned loaded = m_generation;
    document->GetKelvo().SetProjectPageSize(std::atoi(A(width).GetString()), std::atoi(A(height).GetString()));
    if (loaded == m_generation) m_rows.ReadRowsAgain(place);
    if (m_committed) m_committed();
    return;
  }
  // A control of a rich page shown in its view, or a subpage itself (a
  // page takes the project's size).
  const bool subpage =
      record && page && record->SwfId == 0 && page->IsSubpage() && record == &page->GetFlashContainer().GetPageRecord();
  if (!record || !rich || (record->SwfId <= 0 && !subpage) || !record->PropertyRoot) return;
  const char* group = page->GetFlashContainer().RotatedLayout() ? "RotatedPositionAndSize" : "PositionAndSize";
  const CProperty* widthRow = record->PropertyRoot->FindPropertyByNameAndParent("Width", group, 1);
  const CProperty* heightRow = record->PropertyRoot->FindPropertyByNameAndParent("Height", group, 1);
  wxString width = widthRow ? U(widthRow->GetValue()) : wxString();
  wxString height = heightRow ? U(heightRow->GetValue()) : wxString();
  // Where the row stands, to select it again once the rows are read back.
  CPropertyGridRows::RowPlace place;
  place.index = index;
  place.id = property->GetPropertyId();
  place.item = property->GetItemNumber();
  place.sub = property->GetSubItemNumber();
  place.name = property->GetName();
  const int id = record->SwfId;
  const bool ok = RunWidthHeightPopup(wxGetTopLevelParent(this), ValueCellOnScreen(index),
                                      property->GetDisplayName() == "Width", width, height);
  SetFocus();
  if (!ok) return;
  if (subpage) {
    // The page may have gone while the popup was open.
    if (m_checkBinding) m_checkBinding();
    const GridRow* shown = m_rows.GetRow(index);
    if (!shown || shown->property != property) return;
    const unsigned loaded = m_generation;
    if (!m_commands.Rich().SetSubpageSize(*page, A(width), A(height))) return;
    if (loaded == m_generation) m_rows.ReadRowsAgain(place);
    if (m_committed) m_committed();
    return;
  }
  // The control may have gone while the popup was open.
  mySWF* child = page->GetFlashContainer().FindChildById(id);
  if (child != record || child->Locked) return;
  const unsigned loaded = m_generation;
  if (!rich->ApplyChildSize(*child, A(width), A(height))) return;
  if (loaded == m_generation) m_rows.ReadRowsAgain(place);
  if (m_committed) m_committed();
}

bool CObjPropGrid::ActivatePickerRow(int index) {
  const GridRow* row = m_rows.GetRow(index);
  if (m_rebuildPending || !row || !row->visible ||
      (row->control != qv::propgrid::kControlColour && row->control != qv::propgrid::kControlFont &&
       row->control != qv::propgrid::kControlSlider && row->control != qv::propgrid::kControlMultiLineText &&
       row->control != qv::propgrid::kControlWidthHeight && row->control != qv::propgrid::kControlSerialTextJoin &&
       row->control != qv::propgrid::kControlDynamicGraphic))
    return false;
  // It opens once the key or click has been handled; the keys come back
  // to the grid after a picker (the slider keeps them while it is open).
  const bool slider = row->control == qv::propgrid::kControlSlider;
  CallAfter([this, index, slider, generation = m_generation] {
    if (generation != m_generation) return;
    PressValueButton(index);
    if (!slider) SetFocus();
  });
  return true;
}

void CObjPropGrid::OnEditorDoubleClick(wxMouseEvent& event) {
  if (!ActivatePickerRow(RowOf(GetSelection()))) event.Skip();
}

void CObjPropGrid::OnEditorKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int index = RowOf(GetSelection());
  const GridRow* row = m_rows.GetRow(index);
  auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
  // Only a text value (not a number) grows into more lines.
  if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.GetModifiers() != wxMOD_CONTROL || !row ||
      !row->property || row->property->GetKind() != 2 || !text || m_multilineOpen) {
    event.Skip();
    return;
  }
  const wxString typed = text->GetValue();
  // The popup runs once the key has been handled.
  CallAfter([this, index, typed, generation = m_generation] {
    if (generation == m_generation) ShowMultilineEditor(index, typed, true);
  });
}

void CObjPropGrid::ShowMultilineEditor(int index, const wxString& text, bool keepTypedOnCancel) {
  const unsigned loaded = m_generation;
  const wxRect cell = ValueCellOnScreen(index);
  if (!m_rows.GetRow(index) || cell.IsEmpty()) return;
  // The cell's editor does not end its edit while the popup has the keys:
  // the value goes in once, from the popup or as typed.
  m_multilineOpen = true;
  if (GetEditorControl()) EditorsValueWasNotModified();
  const std::optional<wxString> edited = RunMultilineEditor(wxGetTopLevelParent(this), text, cell);
  m_multilineOpen = false;
  SetFocus();
  if (m_checkBinding) m_checkBinding();
  const GridRow* row = m_rows.GetRow(index);
  if (loaded != m_generation || !row) return;
  wxString value;
  if (edited)
    value = *edited;
  else if (keepTypedOnCancel)
    value = U(qv::propgrid::TrimLineBreaks(A(text)));
  else
    return;
  if (A(value) == row->value) {
    RowChanged(index);
    return;
  }
  EditRow(index, value);
}

void CObjPropGrid::ShowSlider(int index) {
  const GridRow* row = m_rows.GetRow(index);
  wxPGProperty* cell = GetRowProperty(index);
  if (!row || !row->property || !cell || row->control != qv::propgrid::kControlSlider || !row->visible) return;
  CloseSlider(false);
  m_sliderEdit = std::make_unique<qv::propgrid::CSliderEdit>(*row->property, m_rows.IsRichPageRow(index));
  m_sliderRow = index;
  m_sliderGeneration = m_generation;
  const wxRect onScreen = ValueCellOnScreen(index);
  const wxPoint at = ScreenToClient(onScreen.GetTopLeft());
  CRect place = qv::propgrid::CSliderEdit::Place(CRect(at.x, at.y, at.x + onScreen.width, at.y + onScreen.height),
                                                 GetRowHeight(), GetClientSize().y);
  // A narrow value column still gives the thumb room: the slider grows
  // to the left, over the names.
  constexpr int kLeastWidth = 160;
  if (place.Width() < kLeastWidth) place.left = std::max(0, static_cast<int>(place.right) - kLeastWidth);
  m_slider = new wxSlider(this, wxID_ANY, m_sliderEdit->GetPosition(), m_sliderEdit->GetMinPosition(),
                          std::max(m_sliderEdit->GetMinPosition() + 1, m_sliderEdit->GetMaxPosition()),
                          wxPoint(place.left, place.top), wxSize(place.Width(), place.Height()),
                          wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxBORDER_SIMPLE, wxDefaultValidator, "PropertySlider");
  // Drawn over the rows below the cell: a ground of its own.
  m_slider->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
    if (!m_sliderEdit || !m_slider) return;
    m_sliderEdit->SetPosition(m_slider->GetValue());
    // The cell follows the thumb; the objects take the value when the
    // slider closes.
    if (wxPGProperty* shown = GetRowProperty(m_sliderRow); shown && m_sliderGeneration == m_generation) {
      m_filling = true;
      shown->SetValueFromString(U(m_sliderEdit->ValueText()));
      RefreshProperty(shown);
      m_filling = false;
    }
  });
  m_slider->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE || key == WXK_UP || key == WXK_DOWN) {
      CallAfter([this] { CloseSlider(true); });
      return;
    }
    e.Skip();
  });
  m_slider->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    // The grid takes the focus back once its button has been handled: the
    // slider keeps it then. A press elsewhere (in the grid too) closes it.
    if (e.GetWindow() == this && !wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY)) {
      CallAfter([this] {
        if (m_slider) m_slider->SetFocus();
      });
      return;
    }
    CallAfter([this] { CloseSlider(true); });
  });
  m_slider->SetFocus();
}

void CObjPropGrid::CloseSlider(bool commit) {
  if (!m_slider) return;
  wxSlider* slider = m_slider;
  m_slider = nullptr;
  std::unique_ptr<qv::propgrid::CSliderEdit> edit = std::move(m_sliderEdit);
  slider->Destroy();
  if (!commit || !edit || !edit->IsChanged()) {
    if (wxPGProperty* shown = GetRowProperty(m_sliderRow); shown && m_sliderGeneration == m_generation) {
      m_filling = true;
      shown->SetValueFromString(U(edit ? edit->OpeningText() : CString()));
      m_filling = false;
    }
    return;
  }
  const CString text = edit->ValueText();
  const int index = m_sliderRow;
  CommitPicked(m_sliderGeneration, [&](CPropertyGridRows::RowPlace* place) {
    return m_rows.CommitSliderValue(index, edit->GetValue(), text, place);
  });
}

void CObjPropGrid::CommitPicked(unsigned generation, const std::function<bool(CPropertyGridRows::RowPlace*)>& commit) {
  // The picker ran its own loop: what the rows showed may have gone.
  if (m_checkBinding) m_checkBinding();
  if (generation != m_generation) return;
  CPropertyGridRows::RowPlace place;
  commit(&place);
  if (place.index >= 0 && generation == m_generation) m_rows.ReadRowsAgain(place);
  if (m_committed) m_committed();
}

std::pair<int, int> CObjPropGrid::ColumnsNeeded() {
  int names = 0, values = 0;
  const qv::propgrid::CGridRowPainter painter(m_colours, qv::propgrid::TreeIconSize{});
  const bool checkBoxes = m_manager.IsCheckBoxMode();
  const int height = GetRowHeight();
  const int buttonSize = std::max(1, height - 3);
  const int arrow = ValueButtonArrowWidth();
  const bool listOnly = qv::propgrid::IsAnalogJoinListOnly(m_manager.GetShownProject());
  // Measured with the font the rows are drawn in.
  DrawInGridFont(1, 1, [&](HDC hdc) {
    for (size_t i = 0; i < m_shown.size(); ++i) {
      const qv::propgrid::GridRow* row = m_rows.GetRow(static_cast<int>(i));
      if (!row || !row->property || !m_shown[i] || !m_shown[i]->IsVisible()) continue;
      names = std::max(names, painter.NameColumnNeeded(hdc, *row, checkBoxes));
      if (!row->group || !row->value.IsEmpty())
        values = std::max(
            values, qv::propgrid::CGridRowPainter::ValueCellNeeded(hdc, *row, height, buttonSize, arrow, listOnly));
    }
  });
  return {names, values};
}

void CObjPropGrid::FitValueColumn() {
  const int width = GetClientSize().x;
  if (width <= 0) return;
  // A divider dragged since the last fit is the width the designer wants.
  if (m_splitChosen && m_fittedName >= 0 && GetSplitterPosition() != m_fittedName) m_nameWidth = GetSplitterPosition();
  int name = m_nameWidth;
  if (!m_splitChosen && !m_shown.empty()) {
    const auto [names, values] = ColumnsNeeded();
    name = std::max(names, std::min(m_nameWidth, width - values));
  }
  m_fittedName = FitNameColumn(width, name);
  if (m_fittedName != GetSplitterPosition()) SetSplitterPosition(m_fittedName);
  // (Run after every change of the grid's size and every drag of the
  // divider, both of which have the toolkit size the open editor again.)
  KeepEditorBesideButtons();
}

void CObjPropGrid::KeepEditorBesideButtons() { KeepTextBesideButton(GetEditorControl(), GetEditorControlSecondary()); }

void CObjPropGrid::EditRow(int index, const wxString& text) {
  wxPGProperty* property = GetRowProperty(index);
  const GridRow* row = m_rows.GetRow(index);
  if (!property || !row) return;
  if (dynamic_cast<wxEnumProperty*>(property) && !dynamic_cast<wxEditEnumProperty*>(property)) {
    const int at = IndexOf(row->offered.empty() ? row->choices : row->offered, A(text));
    if (at >= 0) ChangePropertyValue(property, wxVariant(static_cast<long>(at)));
  } else if (dynamic_cast<wxBoolProperty*>(property)) {
    ChangePropertyValue(property, wxVariant(CPropertyGridRows::IsCheckedValue(A(text))));
  } else {
    ChangePropertyValue(property, wxVariant(text));
  }
}

// ---- The right-button menu -------------------------------------------------------------------------------

std::vector<qv::propgrid::GridMenuEntry> CObjPropGrid::MenuEntries() const {
  qv::propgrid::GridMenuContext context = m_commands.MenuContext(m_program.GetImagePreview() != FALSE);
  context.actions = m_menuActions;
  return qv::propgrid::BuildGridMenu(context);
}

void CObjPropGrid::OnRightDown(wxMouseEvent& event) {
  if (!OpenContextMenu(event.GetPosition())) event.Skip();
}

bool CObjPropGrid::OpenContextMenu(const wxPoint& at) {
  if (m_rebuildPending) return false;
  SetFocus();
  // The grid's hit test takes a position in the window: it adds the
  // scrolled offset itself.
  wxPGProperty* property = HitTest(at).GetProperty();
  const int index = RowOf(property);
  if (index < 0) return false;
  // A value left in the cell being edited goes to its row first.
  if (IsEditorsValueModified()) CommitChangesFromEditor();
  if (m_rebuildPending) ShowPendingRows();
  property = GetRowProperty(index);
  if (!property) return false;
  // A press on one of several selected rows keeps them selected.
  if (!IsOneOfSeveral(index)) {
    if (GetSelection() != property) {
      m_filling = true;
      SelectProperty(property, false);
      m_filling = false;
    }
    m_rows.SelectRow(index);
    RepaintAfterSeveral();
  }
  HidePreview();
  const std::vector<qv::propgrid::GridMenuEntry> entries = MenuEntries();
  if (entries.empty()) return false;
  wxMenu menu;
  for (const qv::propgrid::GridMenuEntry& entry : entries) {
    if (entry.checked) {
      menu.AppendCheckItem(entry.id, U(entry.text));
      menu.Check(entry.id, true);
    } else {
      menu.Append(entry.id, U(entry.text));
    }
    menu.Enable(entry.id, entry.enabled);
  }
  const int chosen = GetPopupMenuSelectionFromUser(menu, at);
  if (chosen != wxID_NONE) RunGridCommand(chosen);
  return true;
}

bool CObjPropGrid::IsOneOfSeveral(int index) const {
  return m_rows.GetSelectedIndexes().size() > 1 && m_rows.IsRowSelected(index);
}

bool CObjPropGrid::SelectSeveral(int index, const wxMouseEvent& event) {
  const int modifiers = event.GetModifiers();
  if (modifiers != wxMOD_CONTROL && modifiers != wxMOD_SHIFT) {
    // The row pressed stays selected alone (the grid says so itself when
    // the press moves its selection).
    if (IsOneOfSeveral(index) && index == m_rows.GetSelectedRow()) {
      m_rows.SelectRow(index);
      RepaintAfterSeveral();
    }
    return false;
  }
  if (m_manager.IsCheckBoxMode()) return false;
  // A value left in the cell being edited goes to its row first.
  if (IsEditorsValueModified()) CommitChangesFromEditor();
  if (m_rebuildPending) ShowPendingRows();
  if (modifiers == wxMOD_SHIFT)
    m_rows.SelectRowsUpTo(index);
  else
    m_rows.ToggleRowSelected(index);
  if (wxPGProperty* first = GetRowProperty(m_rows.GetSelectedRow()); first && GetSelection() != first) {
    m_filling = true;
    SelectProperty(first, false);
    m_filling = false;
  }
  if (wxWindow::FindFocus() != this) SetFocus();
  m_drawnSeveral = m_rows.GetSelectedIndexes().size() > 1;
  Refresh();
  return true;
}

bool CObjPropGrid::RefuseThemeSwitchLater(int index) {
  const GridRow* row = m_rows.GetRow(index);
  if (!row || !row->property || !qv::propgrid::IsPageThemeHeld(*row->property)) return false;
  // Told once the press or key is done with (the box takes the pointer).
  CallAfter([this, index, generation = m_generation] {
    if (generation != m_generation) return;
    if (const GridRow* now = m_rows.GetRow(index)) RefuseThemeSwitch(now->property);
  });
  return true;
}

bool CObjPropGrid::RefuseThemeSwitch(const CProperty* property) {
  return m_commands.Rich().RefuseThemeSwitch(property);
}

// ---- Dragging rows --------------------------------------------------------------------------------------

int CObjPropGrid::RowAt(const wxPoint& at) const {
  if (at.y < 0 || at.y >= GetClientSize().y) return -1;
  return RowOf(HitTest(at).GetProperty());
}

void CObjPropGrid::OnLeftDown(wxMouseEvent& event) {
  HidePreview();
  m_dragRow = -1;
  if (m_rebuildPending || m_dragging) {
    event.Skip();
    return;
  }
  const wxPropertyGridHitTestResult hit = HitTest(event.GetPosition());
  const int index = RowOf(hit.GetProperty());
  // A press on a row of a rich page's tree: the page's placement-grid snap
  // goes off in its container (the page keeps its setting).
  if (const GridRow* row = m_rows.GetRow(index); row && row->property)
    if (CPrjItem* page = row->property->GetPageItem(); page && page->IsFlashPage())
      page->GetFlashContainer().SetPlacementGridSnap(0);
  // A press on the value of a page's theme row held by the project theme
  // selects the row and opens nothing: the grid says why.
  if (index >= 0 && hit.GetColumn() == 1 && RefuseThemeSwitchLater(index)) {
    event.Skip();
    return;
  }
  // A press that may edit nothing (no row under it, no cell of the
  // selected row to edit) is the list's own.
  if (m_rows.GetCellEditKind(m_keyboardColumn, index) == 0) {
    event.Skip();
    return;
  }
  // A press on a row's expand box opens or closes it; one on a value
  // button drawn in a cell acts at once.
  if (index >= 0 && ToggleExpandBox(index, event.GetPosition())) return;
  // A press on a row's synchronise mark switches it; the press goes on
  // (it selects the row). A double click leaves the mark alone.
  if (const wxRect mark = index >= 0 ? SyncMarkOnScreen(index) : wxRect();
      !mark.IsEmpty() && mark.Contains(ClientToScreen(event.GetPosition())) && m_commands.Rich().SwitchSyncMark(index))
    if (wxPGProperty* property = GetRowProperty(index)) RefreshProperty(property);
  // A press on a row's check box ticks it.
  if (index >= 0 && m_manager.IsCheckBoxMode() &&
      CheckBoxOnScreen(index).Contains(ClientToScreen(event.GetPosition()))) {
    ToggleRowCheck(index);
    return;
  }
  // The column pressed is the one the keys and a double click edit.
  if (index >= 0 && (hit.GetColumn() == 0 || hit.GetColumn() == 1)) m_keyboardColumn = hit.GetColumn();
  if (index >= 0 && !m_manager.IsCheckBoxMode() && PressDrawnButton(index, event.GetPosition())) return;
  if (index >= 0 && SelectSeveral(index, event)) return;
  event.Skip();
  // A plain press on the name of a rich control's row shows the controls
  // selected on its page in the state and mode of that row.
  if (index >= 0 && hit.GetColumn() == 0 && event.GetModifiers() == wxMOD_NONE && !event.RightIsDown() &&
      !event.MiddleIsDown())
    if (const GridRow* row = m_rows.GetRow(index); row && row->property) PreviewStateOfRow(*row->property);
  // A press on a row's name gives the grid the keys (a cell's editor takes
  // them once its value is pressed).
  if (index >= 0 && hit.GetColumn() == 0 && wxWindow::FindFocus() != this) SetFocus();
  // A row is dragged by its name.
  if (hit.GetColumn() == 0 && hit.GetSplitter() < 0 && m_commands.CanDragRow(index)) {
    m_dragRow = index;
    m_pressedAt = event.GetPosition();
  }
}

void CObjPropGrid::OnMotion(wxMouseEvent& event) {
  // The grid itself sees every move too (it only tracks the pointer).
  event.Skip();
  m_scrollTimer.Stop();
  // Escape held while the pointer moves ends a drag too (the pointer's
  // grab may keep its key from the grid).
  if (m_dragRow < 0 || !event.LeftIsDown() || (m_dragging && wxGetKeyState(WXK_ESCAPE))) {
    if (m_dragging) EndDrag();
    m_dragRow = -1;
    UpdatePreview(event.GetPosition());
    return;
  }
  HidePreview();
  const wxPoint at = event.GetPosition();
  if (!m_dragging) {
    const wxSize threshold(wxSystemSettings::GetMetric(wxSYS_DRAG_X, this),
                           wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this));
    if (std::abs(at.x - m_pressedAt.x) <= std::max(2, threshold.x) &&
        std::abs(at.y - m_pressedAt.y) <= std::max(2, threshold.y))
      return;
    m_dragging = true;
    if (!HasCapture()) CaptureMouse();
  }
  ShowDragPicture(at);
  m_dropRow = RowAt(at);
  const bool allowed = m_commands.CanDropRow(m_dragRow, m_dropRow);
  SetCursor(wxCursor(allowed ? wxCURSOR_HAND : wxCURSOR_NO_ENTRY));
  HighlightDropRow(allowed ? m_dropRow : -1);
  // Near the top or bottom edge the list scrolls.
  if (at.y < 30 || at.y > GetClientSize().y - 30) m_scrollTimer.StartOnce(20);
}

int CObjPropGrid::MeasuredRowHeight() {
  TEXTMETRICA metrics{};
  DrawInGridFont(1, 1, [&](HDC hdc) { GetTextMetricsA(hdc, &metrics); });
  return metrics.tmHeight + metrics.tmExternalLeading + 4;
}

void CObjPropGrid::MeasureItem() {
  const int height = MeasuredRowHeight();
  if (height <= 4 || height == m_lineHeight) return;
  m_lineHeight = height;
  m_buttonSpacingY = std::max(0, (m_lineHeight - m_iconWidth) / 2);
  InvalidateBestSize();
  RecalculateVirtualSize();
}

bool CObjPropGrid::SetFont(const wxFont& font) {
  const bool changed = wxPropertyGrid::SetFont(font);
  MeasureItem();
  return changed;
}

void CObjPropGrid::OnScrollTimer() {
  if (!m_dragging) return;
  const wxPoint at = ScreenToClient(wxGetMousePosition());
  const int line = GetRowHeight();
  const int step = at.y <= line ? -1 : at.y >= GetClientSize().y - line ? 1 : 0;
  if (step != 0) {
    const int before = GetViewStart().y;
    Scroll(-1, before + step);
    if (GetViewStart().y != before) m_scrollTimer.StartOnce(300);
  }
  m_dropRow = RowAt(at);
  HighlightDropRow(m_commands.CanDropRow(m_dragRow, m_dropRow) ? m_dropRow : -1);
}

void CObjPropGrid::HighlightDropRow(int index) {
  if (index == m_highlighted) return;
  if (wxPGProperty* old = GetRowProperty(m_highlighted)) {
    old->SetBackgroundColour(GetCellBackgroundColour(), 0);
    DecorateCell(m_highlighted);
    RefreshProperty(old);
  }
  m_highlighted = index;
  if (wxPGProperty* now = GetRowProperty(index)) {
    now->SetBackgroundColour(GetSelectionBackgroundColour(), 0);
    RefreshProperty(now);
  }
}

void CObjPropGrid::ShowDragPicture(const wxPoint& at) {
  const GridRow* row = m_rows.GetRow(m_dragRow);
  if (!row) return;
  if (!m_dragPicture) {
    // The dragged row's name column, one row high.
    const wxSize size(std::max(40, GetSplitterPosition()), std::max(16, GetRowHeight() - 1));
    const qv::propgrid::CGridRowPainter painter(m_colours, qv::propgrid::TreeIconSize{});
    const wxImage picture = DrawInGridFont(
        size.x, size.y, [&](HDC hdc) { painter.DrawDragPicture(hdc, *row, CRect(0, 0, size.x, size.y)); });
    wxBitmap bitmap(picture);
    {
      wxMemoryDC dc(bitmap);
      const wxBitmap icon = qvuiwx::OwnIcon(qv::propgrid::GetRowIcon(m_rows, m_dragRow) == qv::propgrid::kIconGroupOpen
                                                ? "grid-group-open"
                                                : "grid-row",
                                            16)
                                .GetBitmap(wxSize(16, 16));
      if (icon.IsOk()) dc.DrawBitmap(icon, 0, 0, true);
    }
    m_dragPicture = new wxPopupWindow(this, wxBORDER_NONE);
    m_dragPicture->SetSize(size);
    m_dragPicture->Bind(wxEVT_PAINT, [this, bitmap](wxPaintEvent&) {
      wxPaintDC dc(m_dragPicture);
      dc.DrawBitmap(bitmap, 0, 0);
    });
    // White is left out of the picture where the window system can shape
    // windows.
    m_dragPicture->SetShape(wxRegion(bitmap, *wxWHITE));
  }
  m_dragPicture->Move(ClientToScreen(at));
  if (!m_dragPicture->IsShown()) m_dragPicture->Show();
}

bool CObjPropGrid::IsDragPictureShown() const { return m_dragPicture && m_dragPicture->IsShown(); }

wxRect CObjPropGrid::DragPictureOnScreen() const {
  return IsDragPictureShown() ? m_dragPicture->GetScreenRect() : wxRect();
}

void CObjPropGrid::EndDrag() {
  if (m_dragPicture) {
    m_dragPicture->Destroy();
    m_dragPicture = nullptr;
  }
  m_scrollTimer.Stop();
  HighlightDropRow(-1);
  m_dragging = false;
  m_dragRow = -1;
  SetCursor(wxNullCursor);
  if (HasCapture()) ReleaseMouse();
}

void CObjPropGrid::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (!m_dragging) {
    m_dragRow = -1;
    return;
  }
  const int dragged = m_dragRow;
  const int target = RowAt(event.GetPosition());
  EndDrag();
  // The rows are read again once the grid's own mouse handling is done.
  if (target >= 0 && m_commands.CanDropRow(dragged, target))
    CallAfter([this, dragged, target, generation = m_generation] {
      if (generation != m_generation) return;
      if (m_checkBinding) m_checkBinding();
      if (generation == m_generation && m_commands.DropRow(dragged, target)) AfterCommand();
    });
}

void CObjPropGrid::AfterCommand() {
  ShowPendingRows();
  if (m_committed) m_committed();
}

class CObjPropGrid::CMenuHost : public qv::propgrid::CGridMenuHost {
 public:
  explicit CMenuHost(CObjPropGrid& grid) : m_grid(grid) {}
  void CheckBinding() override {
    if (m_grid.m_checkBinding) m_grid.m_checkBinding();
  }
  void AfterCommand() override { m_grid.AfterCommand(); }
  void ExpansionChanged() override { m_grid.ExpansionChanged(); }
  void AutoColumnSize() override { m_grid.AutoColumnSize(); }
  bool CanChoosePictures() const override { return static_cast<bool>(m_grid.m_chooseImages); }
  std::vector<CString> ChoosePictures() override { return m_grid.m_chooseImages(); }
  bool ReplaceImage(CResourceItem& image) override { return m_grid.m_replaceImage && m_grid.m_replaceImage(image); }
  void SetImagePreview(bool on) override {
    m_grid.m_program.SetImagePreview(on);
    if (!on) m_grid.HidePreview();
    // The value under the pointer is previewed at the next move.
    m_grid.m_hovered = "<None>";
  }
  void ApplyModeEnded() override {
    // Ended, the grid shows the page's selection again.
    if (m_grid.m_checkBinding)
      m_grid.CallAfter([grid = &m_grid] {
        if (grid->m_checkBinding) grid->m_checkBinding();
      });
  }
  void EditColourSettings() override { m_grid.EditColourSettings(); }
  CString AskFile(const char* title, const char* filter, const char* extension, bool open) override {
    wxFileDialog dialog(wxGetTopLevelParent(&m_grid), title, wxString(), wxString(), filter,
                        open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return CString();
    CString path = A(dialog.GetPath());
    // A file written takes the extension when none was typed.
    if (!open && !PathToWrite(dialog.GetPath(), extension, path)) return CString();
    return path;
  }
  void Tell(const CString& error) override { m_grid.m_manager.Tell(error, MB_OK | MB_ICONEXCLAMATION); }
  void ShowXml(const CString& xml) override { qv::windows::RunXmlViewer(wxGetTopLevelParent(&m_grid), xml); }
  void ExportDataSources(CPrjDoc& document, const std::vector<CProperty*>& selected, int kind) override {
    if (m_grid.m_exportDataSources) m_grid.m_exportDataSources(document, selected, kind);
  }

 private:
  CObjPropGrid& m_grid;
};

void CObjPropGrid::RunGridCommand(int id) {
  if (m_checkBinding) m_checkBinding();
  CMenuHost host(*this);
  qv::propgrid::GridMenuContext context = m_commands.MenuContext(m_program.GetImagePreview() != FALSE);
  context.commands = &m_commands;
  context.host = &host;
  context.actions = m_menuActions;
  qv::propgrid::RunGridMenuAction(id, context);
}

void CObjPropGrid::EditColourSettings() {
  CGridSettingsDlg dialog(wxGetTopLevelParent(this), m_colours);
  if (dialog.ShowModal() == wxID_CANCEL) return;
  SetColours(dialog.Colours());
  for (size_t i = 0; i < m_shown.size(); ++i) DecorateCell(static_cast<int>(i));
  Refresh();
}

// ---- Image preview ------------------------------------------------------------------------------------------

void CObjPropGrid::UpdatePreview(const wxPoint& at) {
  const wxPropertyGridHitTestResult hit = HitTest(at);
  const GridRow* row = m_rows.GetRow(RowOf(hit.GetProperty()));
  const int kind = row && row->property ? row->property->GetKind() : -1;
  if (hit.GetColumn() != 1 || (kind != 6 && kind != 14 && kind != 36)) {
    HidePreview();
    m_hovered = "<None>";
    return;
  }
  const CString value = row->property->GetValue();
  if (value.IsEmpty() || value == "<None>") {
    HidePreview();
    m_hovered = value;
    return;
  }
  if (value != m_hovered) {
    m_hovered = value;
    if (m_preview->Load(value)) {
      if (!m_program.GetImagePreview()) {
        HidePreview();
      } else {
        // At the grid's left edge, its top 45 pixels above the row's.
        const wxRect cell = ValueCellOnScreen(RowOf(hit.GetProperty()));
        m_preview->Show(wxPoint(ClientToScreen(wxPoint(0, 0)).x, cell.y - 45));
      }
    }
  }
  if (!wxRect(GetClientSize()).Contains(at)) HidePreview();
}

void CObjPropGrid::HidePreview() {
  if (m_preview) m_preview->Hide();
}

bool CObjPropGrid::IsPreviewShown() const { return m_preview && m_preview->IsShown(); }

wxRect CObjPropGrid::PreviewOnScreen() const { return m_preview ? m_preview->OnScreen() : wxRect(); }

// ---- Check boxes --------------------------------------------------------------------------------------------

wxRect CObjPropGrid::CheckBoxOnScreen(int index) const {
  wxPGProperty* property = GetRowProperty(index);
  if (!property || !m_manager.IsCheckBoxMode()) return wxRect();
  // The box stands after the row's icon, where the name began.
  const GridRow* row = m_rows.GetRow(index);
  const CRect box =
      qv::propgrid::CGridRowPainter(m_colours, qv::propgrid::TreeIconSize{}).RowCheckBox(*row, RowBounds(index));
  return wxRect(ClientToScreen(wxPoint(box.left, box.top)), wxSize(box.Width(), box.Height()));
}

void CObjPropGrid::ToggleRowCheck(int index) {
  const GridRow* row = m_rows.GetRow(index);
  if (!row || !row->property || !m_manager.IsCheckBoxMode()) return;
  m_commands.SetRowChecked(index, row->property->IsEdited() == FALSE);
  // A group's rows below it follow its box.
  for (size_t i = 0; i < m_shown.size(); ++i) DecorateCell(static_cast<int>(i));
  Refresh();
}

void CObjPropGrid::AutoColumnSize() {
  FitColumns();
  m_nameWidth = GetState()->GetColumnWidth(0) + 35;
  m_splitChosen = true;
  m_fittedName = -1;
  FitValueColumn();
  Refresh();
}

void CObjPropGrid::SaveColumnWidths(CBarLayoutStore& store) {
  // A split the grid fitted to its rows is fitted again next time.
  if (!m_splitChosen) return;
  const int name = GetSplitterPosition();
  store.WriteGridColumnWidths(name, std::max(0, GetClientSize().x - name));
}

void CObjPropGrid::LoadColumnWidths(const CBarLayoutStore& store) {
  m_nameWidth = store.ReadGridColumnWidths().width;
  m_splitChosen = store.HasGridColumnWidths();
  m_fittedName = -1;
  FitValueColumn();
}

wxDialog* MakeGridSettingsDialog(wxWindow* parent) { return new CGridSettingsDlg(parent, qv::propgrid::GridColours()); }

// ---- The bar ------------------------------------------------------------------------------------------------

CObjPropBar::CObjPropBar(wxWindow* frame, CQuorvelApp& program, const FlashAppState& richPages,
                         CPropertyGridManager& manager, CBarLayoutStore& store)
    : m_program(program), m_richPages(richPages), m_manager(manager), m_store(store) {
  const BarSize size = store.GetPropertyBarSize();
  Create(frame, WxId(kId), wxDefaultPosition, wxSize(size.width, size.height), wxTAB_TRAVERSAL | wxBORDER_NONE,
         "Property Grid");
  CreateChildren();
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    PlaceChildren();
    e.Skip();
  });
}

CObjPropBar::~CObjPropBar() = default;

void CObjPropBar::CreateChildren() {
  m_grid = new CObjPropGrid(this, m_program, m_richPages, m_manager, [this](const wxString& text) {
    if (m_help) m_help->ChangeValue(text);
  });
  if (!m_grid->GetHandle()) {
    AppMessageBox(kCreateFailed, MB_OK);
    return;
  }
  m_help = new wxTextCtrl(this, WxId(kHelpId), "Help Topics", wxPoint(0, 0), wxSize(200, 200),
                          wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL | wxBORDER_SUNKEN);
  if (!m_help->GetHandle()) {
    AppMessageBox(kCreateFailed, MB_OK);
    return;
  }
  LoadColumnWidths();
  PlaceChildren();
}

void CObjPropBar::PlaceChildren() {
  const wxSize client = GetClientSize();
  const PropertyBarPlaces places = PlacePropertyBarChildren(client.x, client.y);
  if (m_grid)
    m_grid->SetSize(places.grid.left, places.grid.top, places.grid.Width(), std::max(0, places.grid.Height()));
  if (m_help) m_help->SetSize(places.help.left, places.help.top, places.help.Width(), places.help.Height());
  if (m_grid) m_grid->FitValueColumn();
}

void CObjPropBar::SaveSettings() {
  if (m_grid) m_grid->SaveColumnWidths(m_store);
}

void CObjPropBar::LoadColumnWidths() {
  if (m_grid) m_grid->LoadColumnWidths(m_store);
}

namespace {

const wxAuiPaneInfo* PaneOf(const wxWindow* bar) {
  wxAuiManager* manager = wxAuiManager::GetManager(const_cast<wxWindow*>(bar));
  if (!manager) return nullptr;
  const wxAuiPaneInfo& info = manager->GetPane(const_cast<wxWindow*>(bar));
  return info.IsOk() ? &info : nullptr;
}

}  // namespace

bool CObjPropBar::IsHorzDocked() const {
  const wxAuiPaneInfo* pane = PaneOf(this);
  return pane && pane->IsDocked() &&
         (pane->dock_direction == wxAUI_DOCK_TOP || pane->dock_direction == wxAUI_DOCK_BOTTOM);
}

bool CObjPropBar::IsVertDocked() const {
  const wxAuiPaneInfo* pane = PaneOf(this);
  return pane && pane->IsDocked() &&
         (pane->dock_direction == wxAUI_DOCK_LEFT || pane->dock_direction == wxAUI_DOCK_RIGHT);
}

bool CObjPropBar::IsFloating() const { return !IsHorzDocked() && !IsVertDocked(); }

}  // namespace qv::windows
