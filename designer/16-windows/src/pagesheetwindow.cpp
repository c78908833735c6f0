// "Page Properties" on the screen: a notebook with a tab per page the sheet
// holds for the page item (qvwinmodels/pagesheet.h), each an XRC panel over
// its page model.
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvobjects/animatedobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/shell.h"
#include "qvwindows/pagesheetwindow.h"
#include "qvwindows/pickers.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/pagesheet.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "hardkeyspanel.h"
#include "joincombo.h"
#include "jumpeffectpanel.h"
#include "pagesheetpage.h"
#include "resizepicture.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using Sheet = qv::document::PagePropertySheet;

// Reads the leading digits as atoi does and gives 0 where there are none. The join boxes rely on
// this: "None" reads as 0 and "12" as 12, so the wording of an entry needs no test of its own.
int Number(const wxString& text) { return std::atoi(A(text).GetString()); }
wxString Decimal(int value) { return wxString::Format("%d", value); }

// The colour picker of the page's background at the pointer, owned by the
// sheet, with the colour kinds the page may have. The program's own colour
// dialog replaces the toolkit's here.
std::optional<qv::pickers::ColourChoice> PickBackgroundColour(wxWindow* parent, COLORREF current, WORD kind,
                                                              WORD offered) {
  qv::pickers::ColourChoice start;
  start.colour = current;
  start.kind = kind;
  return ChooseColour(wxGetTopLevelParent(parent), start, offered, wxGetMousePosition());
}

// Hides or disables a group with its frame (the controls of a framed group
// are the frame's children).
void ShowGroup(wxWindow* member, bool show) {
  // One control stands for its whole group. When its parent is a static box, the box is shown or
  // hidden and its children go with it; a control outside a frame is switched alone.
  wxWindow* frame = wxDynamicCast(member->GetParent(), wxStaticBox) ? member->GetParent() : member;
  frame->Show(show);
}
// Disabling a frame also blocks the controls inside it, because a child window takes no input
// while its parent is disabled. The children's own enabled state is left as it was.
void EnableGroup(wxWindow* member, bool enable) {
  wxWindow* frame = wxDynamicCast(member->GetParent(), wxStaticBox) ? member->GetParent() : member;
  frame->Enable(enable);
}

// A join box: "None" then the joins from 1 to the highest (as far as a join
// box lists them); the number typed or chosen is the join (0 for none).
void FillJoinBox(wxComboBox* box, int highest, int join) {
  // Appends without clearing, so it is meant to run once per box. "None" takes index 0 and join n
  // index n; the "- 1" in the loop leaves room for "None" within the kListedAtMost entries. A
  // highest of 5 gives six entries.
  wxArrayString joins;
  joins.Add("None");
  for (int n = 1; n <= std::min(highest, static_cast<int>(CJoinComboAdapter::kListedAtMost) - 1); ++n)
    joins.Add(Decimal(n));
  box->Append(joins);
  // The join is written as text and not selected by index, so one beyond the listed range is still
  // shown. ChangeValue sends no text event, so filling a box does not look like typing.
  if (join > 0)
    box->ChangeValue(Decimal(join));
  else
    box->SetSelection(0);
}
// "None" and an empty box give 0, "17" gives 17, and a typed "-3" is raised to 0, so callers get
// no negative join.
int JoinOf(wxComboBox* box) { return std::max(0, Number(box->GetValue())); }

// A sheet's last place on the screen, kept in the INI file under its
// section: back there when it fits on the screen.
bool RestoreSheetPosition(wxWindow& sheet, const CString& ini, const char* section) {
  // No place kept yet (the first opening): none, so that the sheet opens
  // centred over the main window rather than in the screen's corner.
  const int left = qv::GetProfileNumber(ini, section, "Left", -1);
  // The test uses the sheet's present size, so the sheet must be fitted before this runs. A sheet
  // 600 wide kept at left 1400 ends at 2000; on a screen 1920 wide that is refused. A negative
  // coordinate counts as no place kept. On false the caller centres the sheet.
  const int top = qv::GetProfileNumber(ini, section, "Top", -1);
  const wxSize size = sheet.GetSize();
  if (left < 0 || top < 0 || left + size.x > wxSystemSettings::GetMetric(wxSYS_SCREEN_X) ||
      top + size.y > wxSystemSettings::GetMetric(wxSYS_SCREEN_Y))
    return false;
  if (auto* dialog = dynamic_cast<qvui::CWxDialogBase*>(&sheet))
    dialog->PlaceAt(wxPoint(left, top));
  else
    sheet.Move(left, top);
  return true;
}
// Writes the same two keys that RestoreSheetPosition reads, in screen coordinates. The size is not
// kept, as the sheets fit themselves to their contents when opened.
void SaveSheetPosition(wxWindow& sheet, const CString& ini, const char* section) {
  const wxPoint at = sheet.GetScreenPosition();
  qv::WriteProfileNumber(ini, section, "Left", at.x);
  qv::WriteProfileNumber(ini, section, "Top", at.y);
}

// ---- "Display" ------------------------------------------------------------------------------

class CDisplayPage : public CMainPageBase, public CSheetPage {
 public:
  // The controls are filled from the sheet and then bound to the model. Most handlers hand the
  // input to the model, and where the model answers with a value, that answer is what the control
  // shows.
  CDisplayPage(wxWindow* parent, Sheet& sheet, CPrjItem* item) : CMainPageBase(parent), m_model(sheet, item) {
    m_width->ChangeValue(Decimal(sheet.width));
    m_height->ChangeValue(Decimal(sheet.height));
    m_width->Enable(m_model.WidthEnabled());
    m_height->Enable(m_model.HeightEnabled());
    // Both grid boxes get the same treatment, with the flag telling the model which axis is meant.
    // The lambdas copy box and horizontal with init-captures because these are structured
    // bindings, which not every C++ standard lets a lambda capture by name.
    for (auto [box, horizontal] : {std::pair{m_gridH, true}, std::pair{m_gridV, false}}) {
      box->Clear();
      for (const CString& entry : m_model.GridEntries(horizontal)) box->Append(U(entry));
      box->SetValue(U(horizontal ? sheet.gridX : sheet.gridY));
      box->Enable(m_model.GridEnabled());
      box->Bind(wxEVT_COMBOBOX, [this, box = box, horizontal = horizontal](wxCommandEvent&) {
        box->ChangeValue(U(m_model.OnGridText(horizontal, A(box->GetStringSelection()))));
      });
      // Typed text goes to the model when the box is left, so a half-typed number is not judged.
      // Skip lets the control finish its own focus handling, which a native edit needs.
      box->Bind(wxEVT_KILL_FOCUS, [this, box = box, horizontal = horizontal](wxFocusEvent& event) {
        box->ChangeValue(U(m_model.OnGridText(horizontal, A(box->GetValue()))));
        event.Skip();
      });
    }
    m_displayGrid->SetValue(sheet.displayGrid != 0);
    m_snapToGrid->SetValue(sheet.snapToGrid != 0);
    m_snapToGrid->Enable(m_model.GridEnabled());
    m_displayGrid->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { m_model.OnDisplayGrid(e.IsChecked()); });
    m_snapToGrid->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { m_model.OnSnapToGrid(e.IsChecked()); });
    // The picture beside the modes plays the way to the mode chosen.
    m_picture = std::make_unique<CResizePicture>(m_resizePicture, sheet.resizeMode);
    m_resizePicture->Enable(m_model.ResizeEnabled());
    wxRadioButton* modes[] = {m_reposition, m_crop, m_scale};
    // The loop index is the value stored in resizeMode: 0 reposition, 1 crop, 2 scale. The order
    // of the array above must stay in step with it.
    for (int mode = 0; mode < 3; ++mode) {
      modes[mode]->SetValue(sheet.resizeMode == mode);
      modes[mode]->Enable(m_model.ResizeEnabled());
      modes[mode]->Bind(wxEVT_RADIOBUTTON, [this, mode](wxCommandEvent&) {
        m_model.OnResizeMode(mode);
        m_picture->ChooseMode(mode);
      });
    }
    // The model turns the text into the size to keep, and that number replaces whatever was typed.
    // Width and height share one handler, told apart by the captured flag.
    for (auto [box, width] : {std::pair{m_width, true}, std::pair{m_height, false}})
      box->Bind(wxEVT_KILL_FOCUS, [this, box = box, width = width](wxFocusEvent& event) {
        const CString text = A(box->GetValue());
        box->ChangeValue(Decimal(width ? m_model.OnWidthText(text) : m_model.OnHeightText(text)));
        event.Skip();
      });
    m_colour->Enable(m_model.ColourEnabled());
    ShowColour();
    m_colour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const Sheet& values = m_model.Sheet();
      // An empty result means that no colour was chosen: model and sample then stay as they are.
      // The kind is stored together with the colour, as ShowColour needs both.
      if (const auto chosen =
              PickBackgroundColour(this, values.background, values.background16, m_model.ColourKindsOffered())) {
        m_model.OnBackgroundColour(chosen->colour, chosen->kind);
        ShowColour();
      }
    });
  }
  wxWindow* Window() override { return this; }
  // A disabled edit is passed over, so a size the designer may not change keeps its value in the
  // sheet. The text is read directly, so what stands in an edit at OK counts even when the edit
  // was not left first.
  void Read() override {
    Sheet& sheet = m_model.Sheet();
    if (m_width->IsEnabled()) sheet.width = Number(m_width->GetValue());
    if (m_height->IsEnabled()) sheet.height = Number(m_height->GetValue());
  }
  // A popup window's size is its "Design" page's.
  void FollowPopup(int width, int height) {
    // Called by the sheet when this tab comes up while a "Design" page exists. The model learns
    // the size too, so that it and the two edits agree.
    m_model.FollowPopupSize(width, height);
    m_width->ChangeValue(Decimal(width));
    m_height->ChangeValue(Decimal(height));
  }

 private:
  // The colour, or the letter of its kind ("T" for a transparent
  // background) in black on cyan, as the colour buttons show them.
  void ShowColour() {
    // An empty letter means a plain colour, painted as it is. A COLORREF holds red in its lowest
    // byte, so 0x000000FF becomes wxColour(255, 0, 0). With a letter the stored colour is not
    // shown at all.
    const COLORREF c = m_model.Sheet().background;
    const CString letter = qv::pickers::ColourKindLetter(m_model.Sheet().background16);
    // The label is made at the first call and reused after that. wxST_NO_AUTORESIZE keeps its
    // width when the text changes; without it the label would shrink to the letter and the
    // centring would have no effect.
    if (!m_kindLetter) {
      m_kindLetter = new wxStaticText(m_colourSample, wxID_ANY, "", wxDefaultPosition, m_colourSample->GetSize(),
                                      wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
      m_kindLetter->SetFont(m_kindLetter->GetFont().Bold());
      m_kindLetter->SetForegroundColour(*wxBLACK);
    }
    m_kindLetter->SetLabel(U(letter));
    m_kindLetter->Show(!letter.IsEmpty());
    m_colourSample->SetBackgroundColour(letter.IsEmpty() ? wxColour(GetRValue(c), GetGValue(c), GetBValue(c))
                                                         : wxColour(0, 255, 255));
    // Setting the background colour does not repaint a window already on the screen, so the sample
    // is asked to redraw.
    m_colourSample->Refresh();
  }
  wxStaticText* m_kindLetter = nullptr;  // a child of the sample
  CPageDisplayModel m_model;
  // Members are destroyed before the base class takes down its child windows, so this goes before
  // the control it was made for.
  std::unique_ptr<CResizePicture> m_picture;
};

// ---- "Image" ----------------------------------------------------------------------------------

class CImagePage : public CPageImagePageBase, public CSheetPage {
 public:
  // Handlers here tell the model and then, where other controls may be affected, call ShowModel to
  // bring the page in line. Services() runs in the initialiser list, before the later members
  // exist; that works because it merely builds closures and touches no member.
  CImagePage(wxWindow* parent, Sheet& sheet, CPrjItem* item)
      : CPageImagePageBase(parent), m_item(item), m_model(sheet, item, Services()) {
    // wxAutoBufferedPaintDC in PaintPreview requires this style. The background is then not erased
    // separately, and PaintPreview has to clear the whole area itself.
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
    m_graphics->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.OnImageListChange(A(m_graphics->GetStringSelection()));
      ShowModel();
    });
    // OnBrowse can reach the file dialog through the browse service. The page is refreshed
    // whatever the outcome, which is harmless after a cancel because ShowModel just repeats the
    // model's state.
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.OnBrowse();
      ShowModel();
    });
    m_clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.OnClear();
      ShowModel();
    });
    m_additional->Show(m_model.AdditionalShown());
    m_additional->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.OnAdditional();
      ShowModel();
    });
    // 0 is tile and 1 is stretch, matching the test on sheet.stretch further down. ShowModel sets
    // neither button and the preview is drawn fitted in both modes, so no refresh follows.
    m_tile->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.OnGraphicMode(0); });
    m_stretch->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.OnGraphicMode(1); });
    m_enableDithering->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
      m_model.OnEnableDithering(e.IsChecked());
      ShowModel();
    });
    m_bits8->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.OnBitsPerPixel(8);
      ShowModel();
    });
    m_bits16->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.OnBitsPerPixel(16);
      ShowModel();
    });
    m_ditherType->Bind(wxEVT_CHOICE,
                       [this](wxCommandEvent&) { m_model.OnDitherTypeChange(m_ditherType->GetSelection()); });
    // The page record keeps no compress flag of its background: the box
    // stays hidden.
    m_compress->Hide();
    m_16Bits->Show(m_model.SixteenBitsShown());
    m_16Bits->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
      m_model.On16Bits(e.IsChecked());
      ShowModel();
    });
    // The dynamic graphic.
    FillJoinBox(m_serialJoinPath, pnlGetMaxSerialJoin(), sheet.dynamicPathJoin);
    FillJoinBox(m_analogErrorJoin, pnlGetMaxAnalogJoin(), sheet.dynamicErrorJoin);
    m_defaultPath->ChangeValue(U(sheet.dynamicDefaultPath));
    m_refreshRate->ChangeValue(Decimal(sheet.dynamicRefreshRate));
    // Runs at each keystroke. The refresh is put off until the text event is over, and ShowModel
    // changes the edit's enabled state but not its text, so the caret stays where the designer is
    // typing.
    m_defaultPath->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_model.OnDefaultPath(A(m_defaultPath->GetValue()));
      CallAfter([this] { ShowModel(); });
    });
    m_refreshRate->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnRefreshRate(A(m_refreshRate->GetValue())); });
    // A join the project refuses is told when its box is left; the box
    // then shows the join the page opened with.
    m_serialJoinPath->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      // The number on show is taken before the model is asked, so that the two can be compared.
      // When the model keeps the same join the box is not rewritten. A refused serial join also
      // refreshes the rest of the page; the analog error box below corrects just its own text.
      const int shown = JoinOf(m_serialJoinPath);
      const int kept = m_model.OnSerialJoinPathLeft();
      if (kept != shown) {
        ShowJoin(m_serialJoinPath, kept);
        ShowModel();
      }
    });
    m_analogErrorJoin->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      const int shown = JoinOf(m_analogErrorJoin);
      const int kept = m_model.OnAnalogErrorJoinLeft();
      if (kept != shown) ShowJoin(m_analogErrorJoin, kept);
    });
    // Null when the page is built without an item. The two Auto buttons then do nothing, and the
    // pickers are handed the null document.
    CPrjDoc* document = item ? item->GetDocument() : nullptr;
    // The search for a free join starts from the one in the box, and a negative answer is shown as
    // 0. SetValue sends a text event where ChangeValue would not; no other statement in this
    // handler tells the model about the new join.
    m_serialAuto->Bind(wxEVT_BUTTON, [this, document](wxCommandEvent&) {
      if (document)
        m_serialJoinPath->SetValue(Decimal(std::max(0, document->Joins().GetFreeSerialJoin(JoinOf(m_serialJoinPath)))));
    });
    m_analogAuto->Bind(wxEVT_BUTTON, [this, document](wxCommandEvent&) {
      if (document)
        m_analogErrorJoin->SetValue(
            Decimal(std::max(0, document->Joins().GetFreeAnalogJoin(JoinOf(m_analogErrorJoin)))));
    });
    // A press on a join box's drop-down part opens the join map.
    // A join typed or chosen in a box is the page's at once; a press on
    // the box's drop-down part opens the join map.
    m_joinBoxes.Add(
        m_serialJoinPath, "m_serialJoinPath",
        [this] {
          // The model takes the join at once, while the refresh waits until the box has finished
          // its own event, since ShowModel rebuilds several controls.
          m_model.OnSerialJoinPath(JoinOf(m_serialJoinPath));
          CallAfter([this] { ShowModel(); });
        },
        [this, document] {
          // The picker opens on the join the model holds, not on the text in the box. Its answer
          // goes to the model by the same call as a typed join.
          const int join = PickSheetJoin(document, m_joinBoxes.Find("m_serialJoinPath"),
                                         qv::objdialogs::CJoinPicker::kSerial, m_model.Values().dynamicPathJoin);
          m_model.OnSerialJoinPath(join);
          ShowModel();
        });
    // Unlike the serial box, a change here is not followed by ShowModel.
    m_joinBoxes.Add(
        m_analogErrorJoin, "m_analogErrorJoin", [this] { m_model.OnAnalogErrorJoin(JoinOf(m_analogErrorJoin)); },
        [this, document] {
          m_model.OnAnalogErrorJoin(PickSheetJoin(document, m_joinBoxes.Find("m_analogErrorJoin"),
                                                  qv::objdialogs::CJoinPicker::kAnalog,
                                                  m_model.Values().dynamicErrorJoin));
        });
    // Each of these two controls names the frame it sits in: hiding it takes the whole dynamic
    // graphic group, or the whole dither group, off the page.
    ShowGroup(m_serialJoinPath, m_model.DynamicShown());
    ShowGroup(m_enableDithering, m_model.DitherShown());
    m_tile->SetValue(sheet.stretch == 0);
    m_stretch->SetValue(sheet.stretch != 0);
    // Comes last because it overwrites control states from the model, and because it loads the
    // preview, which gives the model its first colour count.
    ShowModel();
  }
  wxWindow* Window() override { return this; }

 private:
  // What the model needs from the screen and the disk, passed in as functions so that the model
  // itself opens no window of the toolkit. The browse closure keeps this as the owner of the file
  // dialog, so the services must not outlive the page.
  ImagePageServices Services() {
    ImagePageServices services;
    services.browse = [this](const CString& filter, int index, const CString& folder) -> std::optional<CString> {
      // The filter ends in two bars, which the toolkit's wildcard format does not have, so the
      // last bar is cut twice: "Bitmaps|*.bmp||" becomes "Bitmaps|*.bmp|" and then
      // "Bitmaps|*.bmp". A filter without that ending would lose part of its last entry.
      wxFileDialog dialog(this, "Open", U(folder), wxString(), U(filter).BeforeLast('|').BeforeLast('|'),
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST);
      // The index handed in counts from 1 and the toolkit's from 0, so the first filter arrives as
      // 1 and is set as 0.
      dialog.SetFilterIndex(index - 1);
      if (dialog.ShowModal() != wxID_OK) return std::nullopt;
      return A(dialog.GetPath());
    };
    services.exists = [](const CString& path) { return wxFileName::FileExists(U(path)); };
    services.editAnimation = [](CAnimatedObject& animation) { return animation.ShowPropertiesDialog(nullptr) != 0; };
    return services;
  }
  // A join box shows its join without telling the model again.
  static void ShowJoin(wxComboBox* box, int join) { box->ChangeValue(join > 0 ? Decimal(join) : wxString("None")); }
  // The controls as the model has them.
  void ShowModel() {
    // The lists are rebuilt at every call, as a handler may have changed what the model offers,
    // and Clear drops the selection, which is therefore set again. Setting selections and check
    // marks from code raises no command event, so the handlers that call this are not entered
    // again.
    m_graphics->Clear();
    for (const CString& name : m_model.Graphics()) m_graphics->Append(U(name));
    m_graphics->SetSelection(m_model.GraphicSelection());
    const Sheet& sheet = m_model.Values();
    m_enableDithering->SetValue(sheet.dither != 0);
    m_enableDithering->Enable(m_model.EnableDitheringEnabled());
    m_16Bits->SetValue(m_model.SixteenBits());
    m_ditherType->Clear();
    for (const CString& type : m_model.DitherTypes()) m_ditherType->Append(U(type));
    m_ditherType->SetSelection(m_model.DitherSelection());
    m_ditherType->Enable(m_model.TypeListEnabled());
    m_ditherTypeLabel->Enable(m_model.TypeListEnabled());
    m_bits8->SetValue(m_model.BitsPerPixel() == 8);
    m_bits16->SetValue(m_model.BitsPerPixel() == 16);
    // The casts give the braced list a single element type. With radio buttons and a label side by
    // side, the compiler could not deduce one for the loop.
    for (wxWindow* w :
         {static_cast<wxWindow*>(m_bits8), static_cast<wxWindow*>(m_bits16), static_cast<wxWindow*>(m_bitsLabel)})
      w->Enable(m_model.BitsEnabled());
    m_defaultPath->Enable(m_model.DefaultPathEnabled());
    // Must run before the caption is asked for: it gives the model the colour count of the present
    // picture, and GroupCaption would otherwise answer from the previous one.
    LoadPreview();
    if (wxStaticBox* frame = wxDynamicCast(m_preview->GetParent(), wxStaticBox))
      frame->SetLabel(U(m_model.GroupCaption()));
    m_preview->Refresh();
  }
  void LoadPreview() {
    // The old picture goes first, so that each early return leaves an empty preview. The model is
    // told -1 when there is no picture, 0 for a picture without a palette, and else the number of
    // palette entries, such as 256.
    m_picture = wxImage();
    CPrjDoc* document = m_item ? m_item->GetDocument() : nullptr;
    if (!document || m_model.ImagePath().IsEmpty()) {
      m_model.SetColourCount(-1);
      return;
    }
    // The cast gives null both for an image that was not found and for an item of another class,
    // so one test covers these; a resource without data is treated the same way.
    auto* resource = dynamic_cast<CResourceItem*>(document->FindImageResource(m_model.ImagePath(), FALSE));
    if (!resource || resource->GetData().empty()) {
      m_model.SetColourCount(-1);
      return;
    }
    // Data that cannot be decoded would make the toolkit report an error, and this runs at every
    // refresh. The object silences the log until the function returns. The stream reads straight
    // from the resource's buffer, which must stay unchanged until the picture is loaded.
    wxLogNull quiet;
    wxMemoryInputStream in(resource->GetData().data(), resource->GetData().size());
    if (!m_picture.LoadFile(in)) {
      m_model.SetColourCount(-1);
      return;
    }
    m_model.SetColourCount(m_picture.HasPalette() ? m_picture.GetPalette().GetColoursCount() : 0);
  }
  void PaintPreview() {
    // The device context is made before any return: a paint handler that makes none leaves the
    // area invalid, and Windows would keep sending paint messages.
    wxAutoBufferedPaintDC dc(m_preview);
    dc.SetBackground(wxBrush(m_preview->GetBackgroundColour()));
    dc.Clear();
    if (!m_picture.IsOk()) return;
    // Fitted to the frame with the picture's proportions, centred.
    const wxSize area = m_preview->GetClientSize();
    const int w = m_picture.GetWidth(), h = m_picture.GetHeight();
    if (w <= 0 || h <= 0 || area.x <= 0 || area.y <= 0) return;
    // The smaller ratio makes both sides fit. A 400 by 200 picture in a 100 by 100 area has ratios
    // 0.25 and 0.5, so it is drawn 100 by 50 at (0, 25). A picture smaller than the area is
    // enlarged.
    const double scale = std::min(static_cast<double>(area.x) / w, static_cast<double>(area.y) / h);
    // Rounding down could give 0 for a very flat picture, which cannot be scaled or drawn: 1000 by
    // 2 at scale 0.1 has a height of 0.2, which is raised to 1.
    const int sw = std::max(1, static_cast<int>(w * scale)), sh = std::max(1, static_cast<int>(h * scale));
    dc.DrawBitmap(wxBitmap(m_picture.Scale(sw, sh, wxIMAGE_QUALITY_BILINEAR)), (area.x - sw) / 2, (area.y - sh) / 2);
  }

  // May be null; LoadPreview then shows no picture.
  CPrjItem* m_item;
  CPageImageModel m_model;
  wxImage m_picture;
  CJoinBoxes m_joinBoxes;
};

// ---- "Effect" ---------------------------------------------------------------------------------

class CEffectPage : public CPageEffectPageBase, public CSheetPage {
 public:
  CEffectPage(wxWindow* parent, Sheet& sheet, bool windowEffect)
      : CPageEffectPageBase(parent), m_sheet(sheet), m_model(sheet, windowEffect) {
    // The two halves of the page are alike and are set up in one loop: true is the activation
    // effect, false the inactivation one. The model supplies the names, the selection and the
    // speed range for each.
    for (bool activation : {true, false}) {
      wxChoice* list = activation ? m_activation : m_inactivation;
      for (const CString& name : m_model.Names(activation)) list->Append(U(name));
      list->SetSelection(m_model.Selection(activation));
      list->Bind(wxEVT_CHOICE, [this, list, activation](wxCommandEvent&) {
        m_model.OnEffectChange(activation, A(list->GetStringSelection()));
      });
      // A half without any effect to offer is hidden together with its frame.
      const bool listed = !m_model.Names(activation).empty();
      ShowGroup(list, listed);
      wxSlider* speed = activation ? m_activationSpeed : m_inactivationSpeed;
      wxStaticText* number = activation ? m_activationSpeedValue : m_inactivationSpeedValue;
      wxStaticText* caption = activation ? m_activationSpeedLabel : m_inactivationSpeedLabel;
      const int highest = m_model.SpeedMax(activation);
      // A highest speed of 0 means that there is no speed to set: slider, number and caption
      // disappear, and no range or handler is set up for them.
      for (wxWindow* w :
           {static_cast<wxWindow*>(speed), static_cast<wxWindow*>(number), static_cast<wxWindow*>(caption)})
        w->Show(highest > 0);
      if (highest > 0) {
        // A reference to the sheet's own field. The handler below captures it by reference and so
        // reaches the field itself after the loop has ended; the sheet must outlive this page.
        int& value = activation ? m_sheet.effectDuration : m_sheet.finalDuration;
        speed->SetRange(1, highest);
        // Clamping affects the display alone. A stored 0 is shown as 1, but the sheet keeps its 0
        // until the slider is moved.
        speed->SetValue(std::clamp(value, 1, highest));
        number->SetLabel(Decimal(speed->GetValue()));
        speed->Bind(wxEVT_SLIDER, [speed, number, &value](wxCommandEvent&) {
          value = speed->GetValue();
          number->SetLabel(Decimal(value));
        });
      }
    }
    ShowGroup(m_translucency, m_model.TranslucencyShown());
    if (m_model.TranslucencyShown()) {
      // Works as the speeds do: the slider shows a clamped value, and the sheet is written when
      // the slider moves.
      m_translucency->SetRange(0, m_model.TranslucencyMax());
      m_translucency->SetValue(std::clamp(sheet.translucency, 0, m_model.TranslucencyMax()));
      m_translucencyValue->SetLabel(Decimal(m_translucency->GetValue()));
      m_translucency->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
        m_sheet.translucency = m_translucency->GetValue();
        m_translucencyValue->SetLabel(Decimal(m_sheet.translucency));
      });
    }
  }
  wxWindow* Window() override { return this; }

 private:
  Sheet& m_sheet;
  CPageEffectModel m_model;
};

// ---- "Page Flip Effect" ---------------------------------------------------------------------

class CJumpEffectPage : public CJumpEffectPanel, public CSheetPage {
 public:
  CJumpEffectPage(wxWindow* parent, Sheet& sheet, CPrjDoc* document)
      : CJumpEffectPanel(parent), m_model(sheet, document, true) {
    // The panel is a base class and so is built before m_model. It therefore cannot receive the
    // model in its constructor and gets it here, once the model exists.
    Attach(m_model);
  }
  wxWindow* Window() override { return this; }
  // The model is asked to commit here and nowhere else in this page, so this part waits for OK.
  void Read() override { m_model.Commit(); }

 private:
  CPageJumpEffectModel m_model;
};

// ---- "Design" of a popup window ---------------------------------------------------------------

class CPopupPage : public CPagePopupWndBase, public CSheetPage {
 public:
  CPopupPage(wxWindow* parent, Sheet& sheet, CPrjItem* item)
      : CPagePopupWndBase(parent), m_sheet(sheet), m_model(sheet, item) {
    m_left->ChangeValue(Decimal(sheet.popupLeft));
    m_top->ChangeValue(Decimal(sheet.popupTop));
    m_width->ChangeValue(Decimal(sheet.popupWidth));
    m_height->ChangeValue(Decimal(sheet.popupHeight));
    // The first join type is on show at the start. One analog box serves the different types, so
    // the join filled in below is the one the model gives for the type shown.
    m_joinType->SetSelection(0);
    FillJoinBox(m_analogJoin, pnlGetMaxAnalogJoin(), m_model.ShownJoin());
    FillJoinBox(m_showHideJoin, pnlGetMaxDigitalJoin(), sheet.join);
    FillJoinBox(m_displayOutputJoin, pnlGetMaxDigitalJoin(), sheet.displayJoin);
    // The model must switch type before ShownJoin is asked, or the box would show the previous
    // type's join. ChangeValue keeps the switch from looking like a join typed by the designer.
    m_joinType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.OnJoinTypeChange(m_joinType->GetSelection());
      const int join = m_model.ShownJoin();
      if (join > 0)
        m_analogJoin->ChangeValue(Decimal(join));
      else
        m_analogJoin->SetSelection(0);
      UpdateEnable();
    });
    for (auto [box, width] : {std::pair{m_width, true}, std::pair{m_height, false}})
      box->Bind(wxEVT_KILL_FOCUS, [this, box = box, width = width](wxFocusEvent& event) {
        const int before = width ? m_sheet.popupWidth : m_sheet.popupHeight;
        const int kept = m_model.OnSizeText(width, A(box->GetValue()));
        box->ChangeValue(Decimal(kept));
        if (kept == before && Number(box->GetValue()) != Number(Decimal(before))) box->SetFocus();
        event.Skip();
      });
    // A join typed or chosen in a box is taken at once; a press on the
    // box's drop-down part opens the join map.
    CPrjDoc* document = item ? item->GetDocument() : nullptr;
    m_joinBoxes.Add(
        m_analogJoin, "m_analogJoin",
        [this] {
          // A join change is followed by UpdateEnable here and in the other boxes below, so that
          // the controls follow what the model now allows.
          m_model.OnAnalogJoin(JoinOf(m_analogJoin));
          UpdateEnable();
        },
        [this, document] {
          m_model.OnAnalogJoin(PickSheetJoin(document, m_joinBoxes.Find("m_analogJoin"),
                                             qv::objdialogs::CJoinPicker::kAnalog, m_model.ShownJoin()));
          UpdateEnable();
        });
    m_joinBoxes.Add(
        m_showHideJoin, "m_showHideJoin",
        [this] {
          m_model.OnShowHideJoin(JoinOf(m_showHideJoin));
          UpdateEnable();
        },
        [this, document] {
          m_model.OnShowHideJoin(PickSheetJoin(document, m_joinBoxes.Find("m_showHideJoin"),
                                               qv::objdialogs::CJoinPicker::kDigital, m_sheet.join));
          UpdateEnable();
        });
    m_joinBoxes.Add(
        m_displayOutputJoin, "m_displayOutputJoin",
        [this] {
          m_model.OnDisplayOutputJoin(JoinOf(m_displayOutputJoin));
          UpdateEnable();
        },
        [this, document] {
          m_model.OnDisplayOutputJoin(PickSheetJoin(document, m_joinBoxes.Find("m_displayOutputJoin"),
                                                    qv::objdialogs::CJoinPicker::kDigital, m_sheet.displayJoin));
          UpdateEnable();
        });
    m_showSystemBar->SetValue(sheet.showSystemBar != 0);
    m_showSystemBar->Show(m_model.ShowSystemBarShown());
    m_showSystemBar->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { m_model.OnShowSystemBar(e.IsChecked()); });
    UpdateEnable();
  }
  wxWindow* Window() override { return this; }
  // The commit: the four edits as whole numbers.
  void Read() override {
    // The flag is true for the left edge and false for the top. The two sizes go straight into the
    // sheet as numbers; the sheet's OnOK checks the size before it closes.
    m_model.OnPositionText(true, A(m_left->GetValue()));
    m_model.OnPositionText(false, A(m_top->GetValue()));
    m_sheet.popupWidth = Number(m_width->GetValue());
    m_sheet.popupHeight = Number(m_height->GetValue());
  }
  // Reads the live text rather than the sheet, so that the "Display" tab and the size check in
  // OnOK see a size not yet handed over by Read. Height does the same.
  int Width() const { return Number(m_width->GetValue()); }
  int Height() const { return Number(m_height->GetValue()); }

 private:
  void UpdateEnable() {
    // The position in this array is the number EditEnabled is asked about: 0 left, 1 top, 2 width,
    // 3 height. Reordering it would enable the wrong edits.
    wxTextCtrl* edits[] = {m_left, m_top, m_width, m_height};
    for (int type = 0; type < 4; ++type) edits[type]->Enable(m_model.EditEnabled(type));
    m_analogJoin->Enable(m_model.AnalogJoinEnabled());
    m_showHideJoin->Enable(m_model.ShowHideEnabled());
    // The display output join is switched with its whole frame, the two joins above it as single
    // boxes.
    EnableGroup(m_displayOutputJoin, m_model.DisplayOutputEnabled());
  }
  Sheet& m_sheet;
  CPagePopupModel m_model;
  CJoinBoxes m_joinBoxes;
};

// ---- "Compile", "Attribute", "Description" ----------------------------------------------------

class CCompilePage : public CPageCompilePageBase, public CSheetPage {
 public:
  CCompilePage(wxWindow* parent, Sheet& sheet, CPrjItem* item) : CPageCompilePageBase(parent), m_model(sheet, item) {
    m_compile->SetValue(sheet.compile != 0);
    m_compile->Enable(m_model.CompileEnabled());
    m_compile->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // The model decides; the box then shows its answer.
      const bool compiled = m_model.OnCompileThisPage();
      // The box has already flipped itself when the event arrives. The model's answer is set after
      // the event is done, which undoes the flip when the model says no.
      CallAfter([this, compiled] { m_compile->SetValue(compiled); });
    });
    m_returnable->SetValue(sheet.returnable != 0);
    m_returnable->Show(m_model.ReturnableShown());
    m_returnable->Enable(m_model.ReturnableEnabled());
    m_returnable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { m_model.OnReturnable(e.IsChecked()); });
  }
  wxWindow* Window() override { return this; }

 private:
  CPageCompileModel m_model;
};

class CAttributePage : public CPageDisplayPageBase, public CSheetPage {
 public:
  CAttributePage(wxWindow* parent, Sheet& sheet) : CPageDisplayPageBase(parent), m_sheet(sheet) {
    // 0 additive, 1 exclusive.
    m_additive->SetValue(sheet.displayMode == 0);
    // Any value other than 0 is shown as exclusive, and Read then writes it back as 1.
    m_exclusive->SetValue(sheet.displayMode != 0);
  }
  wxWindow* Window() override { return this; }
  void Read() override { m_sheet.displayMode = m_exclusive->GetValue() ? 1 : 0; }

 private:
  Sheet& m_sheet;
};

class CDescriptionPage : public CPageDescriptionBase, public CSheetPage {
 public:
  CDescriptionPage(wxWindow* parent, Sheet& sheet) : CPageDescriptionBase(parent), m_sheet(sheet) {
    m_description->ChangeValue(U(sheet.description));
  }
  wxWindow* Window() override { return this; }
  // The text goes to the sheet on OK and not while typing.
  void Read() override { m_sheet.description = A(m_description->GetValue()); }

 private:
  Sheet& m_sheet;
};

// ---- "Title" ----------------------------------------------------------------------------------------

class CTitlePage : public CTitlePageBase, public CSheetPage {
 public:
  CTitlePage(wxWindow* parent, Sheet& sheet) : CTitlePageBase(parent), m_sheet(sheet) {
    m_title->ChangeValue(U(sheet.title));
  }
  wxWindow* Window() override { return this; }
  void Read() override { m_sheet.title = A(m_title->GetValue()); }

 private:
  Sheet& m_sheet;
};

// ---- "Hard Keys" ------------------------------------------------------------------------------------

// The page's own keys; the model is made before the panel that shows it.
struct CPageHardKeysModel {
  CHardKeysPageModel model;
};

// Bases are built in the order listed, so the model base has to come before CHardKeysPanel, whose
// constructor takes the model. As an ordinary member it would not exist yet at that point.
class CPageHardKeysPage : private CPageHardKeysModel, public CHardKeysPanel, public CSheetPage {
 public:
  CPageHardKeysPage(wxWindow* parent, CQuorvelShell& shell, Sheet& sheet, CPrjItem* item)
      : CHardKeysPanel(parent, model), m_sheet(sheet) {
    // The keys go into the model in the sheet's order, and Read pairs them again by index, so
    // neither list may be reordered while the page is open. The field called value in the sheet is
    // useProject in the model.
    for (const Sheet::Key& key : sheet.keys) {
      CHardKeysPageModel::Key shown;
      shown.label = key.label;
      shown.pageFlip = key.pageFlip;
      shown.join = key.join;
      shown.templateData = key.templateData;
      shown.useProject = key.value;
      shown.scroll = key.scroll;
      model.keys.push_back(shown);
    }
    // The model is given its keys, this flag, the document and the page name before OnInitDialog,
    // and the panel is filled last, from the finished model.
    model.allKeys = sheet.useProjectKeys != 0;
    model.SetDocument(item ? item->GetDocument() : nullptr);
    model.SetPageLevel(item ? item->GetPageName() : CString());
    model.OnInitDialog();
    Fill(shell);
  }
  wxWindow* Window() override { return this; }
  void Read() override {
    // Bounded by both lists, so a difference in length cannot run past either one. Keys of the
    // sheet without a partner keep their values, and none are added.
    for (size_t i = 0; i < m_sheet.keys.size() && i < model.keys.size(); ++i) {
      const CHardKeysPageModel::Key& shown = model.keys[i];
      Sheet::Key& key = m_sheet.keys[i];
      key.label = shown.label;
      key.pageFlip = shown.pageFlip;
      key.join = shown.join;
      key.templateData = shown.templateData;
      key.value = shown.useProject;
      key.scroll = shown.scroll;
    }
    m_sheet.useProjectKeys = model.allKeys ? 1 : 0;
  }

 private:
  Sheet& m_sheet;
};

// ---- "Header / Footer" ------------------------------------------------------------------------

class CHeaderFooterPage : public CPageHdrFtrPageBase, public CSheetPage {
 public:
  // This page works on the item through its own model, not on the sheet, and has no Read: each
  // accepted edit is followed by Apply on the model.
  CHeaderFooterPage(wxWindow* parent, CPrjItem* item) : CPageHdrFtrPageBase(parent), m_model(item) {
    m_headerText->SetMaxLength(16);
    m_footerText->SetMaxLength(16);
    m_headerText->ChangeValue(U(m_model.header.text));
    m_footerText->ChangeValue(U(m_model.footer.text));
    for (wxComboBox* box : {m_headerJoin, m_footerJoin, m_nextJoin, m_prevJoin}) {
      const bool serial = box == m_headerJoin || box == m_footerJoin;
      wxArrayString joins;
      // Both worded entries read as 0. With two of them in front, join n stands at index n + 1,
      // which does no harm because the joins are read from the text and not from the index.
      joins.Add("None");
      joins.Add("NONE");
      const int highest = std::min(serial ? m_model.MaxSerialJoin() : m_model.MaxDigitalJoin(), 4000);
      for (int n = 1; n <= highest; ++n) joins.Add(Decimal(n));
      box->Append(joins);
      box->Bind(wxEVT_KILL_FOCUS, [this, box](wxFocusEvent& event) {
        TakeJoin(box, Number(box->GetValue()));
        event.Skip();
      });
      box->Bind(wxEVT_COMBOBOX, [this, box](wxCommandEvent&) { TakeJoin(box, Number(box->GetValue())); });
      // A press on the drop-down part opens the join map.
      const char* name = box == m_headerJoin   ? "m_headerJoin"
                         : box == m_footerJoin ? "m_footerJoin"
                         : box == m_nextJoin   ? "m_nextJoin"
                                               : "m_prevJoin";
      // The callback for typed joins is empty because the two handlers bound above already take
      // them, when the box is left or an entry is chosen.
      m_joinBoxes.Add(
          box, name, [] {},
          [this, box, name, serial, item] {
            using qv::objdialogs::CJoinPicker;
            const int picked = PickSheetJoin(item ? item->GetDocument() : nullptr, m_joinBoxes.Find(name),
                                             serial ? CJoinPicker::kSerial : CJoinPicker::kDigital, JoinRef(box));
            TakeJoin(box, picked);
          });
    }
    const std::pair<wxButton*, wxComboBox*> autos[] = {
        {m_headerAuto, m_headerJoin}, {m_footerAuto, m_footerJoin}, {m_nextAuto, m_nextJoin}, {m_prevAuto, m_prevJoin}};
    for (auto [button, box] : autos)
      button->Bind(wxEVT_BUTTON, [this, box = box](wxCommandEvent&) {
        const bool serial = box == m_headerJoin || box == m_footerJoin;
        // A reference into the model, so the assignment below stores the new join directly. It
        // does not pass through TakeJoin and its check, as the model itself proposed the join.
        int& join = JoinRef(box);
        join = serial ? m_model.NextFreeSerial(join) : m_model.NextFreeDigital(join);
        ShowJoins();
        m_model.Apply();
      });
    wxRadioButton* header[] = {m_headerLeft, m_headerCenter, m_headerRight};
    wxRadioButton* footer[] = {m_footerLeft, m_footerCenter, m_footerRight};
    for (int align = 0; align < 3; ++align) {
      // An alignment outside 0 to 2 is shown as left: with a stored 5 no index matches and the
      // second condition picks button 0. The model keeps the 5 until a button is pressed.
      header[align]->SetValue(m_model.header.align == align ||
                              (align == 0 && (m_model.header.align < 0 || m_model.header.align > 2)));
      footer[align]->SetValue(m_model.footer.align == align ||
                              (align == 0 && (m_model.footer.align < 0 || m_model.footer.align > 2)));
      header[align]->Bind(wxEVT_RADIOBUTTON, [this, align](wxCommandEvent&) {
        m_model.header.align = align;
        m_model.Apply();
      });
      footer[align]->Bind(wxEVT_RADIOBUTTON, [this, align](wxCommandEvent&) {
        m_model.footer.align = align;
        m_model.Apply();
      });
    }
    m_headerText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_model.header.text = A(m_headerText->GetValue());
      m_model.Apply();
    });
    m_footerText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_model.footer.text = A(m_footerText->GetValue());
      m_model.Apply();
    });
    m_nextIndicator->SetValue(m_model.nextFlag != 0);
    m_prevIndicator->SetValue(m_model.prevFlag != 0);
    m_nextIndicator->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
      // The flag is set before ShowJoins, which enables the join box and its Auto button according
      // to it.
      m_model.nextFlag = e.IsChecked() ? 1 : 0;
      ShowJoins();
      m_model.Apply();
    });
    m_prevIndicator->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
      m_model.prevFlag = e.IsChecked() ? 1 : 0;
      ShowJoins();
      m_model.Apply();
    });
    ShowJoins();
  }
  wxWindow* Window() override { return this; }

 private:
  // The one place that ties a box to its field in the model. A box that is not one of the first
  // three falls through to the previous-page join, so a fifth box would need a case of its own.
  int& JoinRef(wxComboBox* box) {
    return box == m_headerJoin   ? m_model.header.join
           : box == m_footerJoin ? m_model.footer.join
           : box == m_nextJoin   ? m_model.nextJoin
                                 : m_model.prevJoin;
  }
  void TakeJoin(wxComboBox* box, int join) {
    join = std::max(0, join);
    const bool serial = box == m_headerJoin || box == m_footerJoin;
    // 0 clears the join and needs no check. The header and footer are checked as serial joins, the
    // other two as digital ones. If the model holds 7 and a typed 12 is refused, ShowJoins writes
    // the 7 back and nothing is applied.
    if (join > 0 && !(serial ? m_model.CheckSerialJoin(join) : m_model.CheckDigitalJoin(join))) {
      ShowJoins();  // the previous join comes back
      return;
    }
    JoinRef(box) = join;
    ShowJoins();
    m_model.Apply();
  }
  // Brings all four boxes and the dependent controls in line with the model, without raising text
  // events. A header or footer text can be edited while its join is 0; a next or previous join can
  // be edited while its indicator is on.
  void ShowJoins() {
    for (wxComboBox* box : {m_headerJoin, m_footerJoin, m_nextJoin, m_prevJoin}) {
      const int join = JoinRef(box);
      if (join > 0)
        box->ChangeValue(Decimal(join));
      else
        box->SetSelection(0);
    }
    m_headerText->Enable(m_model.header.join == 0);
    m_footerText->Enable(m_model.footer.join == 0);
    m_nextJoin->Enable(m_model.nextFlag != 0);
    m_nextAuto->Enable(m_model.nextFlag != 0);
    m_prevJoin->Enable(m_model.prevFlag != 0);
    m_prevAuto->Enable(m_model.prevFlag != 0);
  }
  CPageHeaderFooterModel m_model;
  CJoinBoxes m_joinBoxes;
};

// ---- The sheet --------------------------------------------------------------------------------

class CPagePropSheet : public CPagePropSheetBase {
 public:
  CPagePropSheet(wxWindow* parent, CQuorvelShell& shell, Sheet& sheet, CPrjItem* item)
      : CPagePropSheetBase(parent), m_shell(shell), m_sheet(sheet), m_item(item) {
    // Has to be known before the pages are made, as the "Effect" page is chosen by it, and before
    // the caption and help topic are worked out. Without an item the kind keeps its default.
    if (item) m_kind = PageKindOf(*item);
    for (PageSheetPage page : PageSheetPages(sheet)) {
      CSheetPage* window = MakePage(page);
      if (!window) continue;  // a page this sheet does not show
      m_pages->AddPage(window->Window(), U(PageSheetPageCaption(page)));
      // Filled together with the notebook, so an index means the same page in both even when pages
      // were skipped. OnOK walks this list.
      m_tabs.push_back(window);
    }
    SetTitle(U(PageSheetCaption(m_kind, sheet.caption)));
    // Bound after the pages are in, so adding them does not call it. A size typed on the "Design"
    // page thus reaches the "Display" page as soon as that tab is opened, not just at OK.
    m_pages->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
      // A popup window's page size is its window's.
      if (m_display && m_popup && m_pages->GetPage(static_cast<size_t>(event.GetSelection())) == m_display)
        m_display->FollowPopup(m_popup->Width(), m_popup->Height());
      event.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          SaveWindowPosition();
          EndModal(wxID_CANCEL);
        },
        wxID_CANCEL);
    // A local copy, so that the help handler can capture the kind by value. A topic of -1 means
    // that there is no help to open.
    const PageKind kind = m_kind;
    Bind(
        wxEVT_BUTTON,
        [&shell, kind](wxCommandEvent&) {
          const int topic = PageSheetHelpTopic(
              kind, {pnlGetPagePropHelpID(), pnlGetPopupWinHelpID(), pnlGetSystemHelpID()}, pnlGetPanelCode());
          if (topic != -1) shell.OpenHelpTopic(topic, FALSE, FALSE);
        },
        wxID_HELP);
    // Fitted again now that the notebook has its pages. This must precede RestoreWindowPosition,
    // which tests the sheet's size against the screen.
    SetSizerAndFit(GetSizer());
    InitDialogBase("PagePropSheet", m_pages);
    if (!RestoreWindowPosition()) CentreOnParent();
    // A start index past the last tab falls back to 0, and a negative one is raised to 0 below:
    // with 5 tabs, both 7 and -1 open the first. A sheet without tabs selects nothing.
    const int start = sheet.startIndex < static_cast<int>(m_tabs.size()) ? sheet.startIndex : 0;
    if (!m_tabs.empty()) m_pages->SetSelection(static_cast<size_t>(std::max(0, start)));
  }

 private:
  // The new windows are children of the notebook, which destroys them. m_display and m_popup are
  // remembered here and stay null when the sheet has no such page, so their users test them first.
  CSheetPage* MakePage(PageSheetPage page) {
    CPrjDoc* document = m_item ? m_item->GetDocument() : nullptr;
    switch (page) {
      case PageSheetPage::kDisplay: return m_display = new CDisplayPage(m_pages, m_sheet, m_item);
      case PageSheetPage::kTitle: return new CTitlePage(m_pages, m_sheet);
      case PageSheetPage::kJoin: return MakePageJoinPage(m_pages, m_sheet, m_item);
      case PageSheetPage::kImage: return new CImagePage(m_pages, m_sheet, m_item);
      case PageSheetPage::kCompile: return new CCompilePage(m_pages, m_sheet, m_item);
      case PageSheetPage::kDisplayMode: return new CAttributePage(m_pages, m_sheet);
      case PageSheetPage::kDescription: return new CDescriptionPage(m_pages, m_sheet);
      case PageSheetPage::kPopup: return m_popup = new CPopupPage(m_pages, m_sheet, m_item);
      case PageSheetPage::kEffect: return new CEffectPage(m_pages, m_sheet, m_kind.popup && !m_kind.systemBar);
      case PageSheetPage::kHeaderFooter: return new CHeaderFooterPage(m_pages, m_item);
      case PageSheetPage::kJumpEffect: return new CJumpEffectPage(m_pages, m_sheet, document);
      case PageSheetPage::kHardKeys: return new CPageHardKeysPage(m_pages, m_shell, m_sheet, m_item);
    }
    // Reached for a value outside the cases above; the constructor then skips the page.
    return nullptr;
  }
  void OnOK() {
    // All pages hand over their values before the check, which uses the sheet's size when there is
    // no popup page. After a refusal the sheet already holds these values, and the next OK reads
    // the pages again.
    for (CSheetPage* tab : m_tabs) tab->Read();
    PageSizeCheck check;
    check.kind = m_kind;
    // A popup window is checked by the size typed on its "Design" page, other pages by the sheet's
    // own size.
    check.width = m_popup ? m_popup->Width() : m_sheet.width;
    check.height = m_popup ? m_popup->Height() : m_sheet.height;
    // Without a document the panel's size stays as PageSizeCheck sets it by default.
    if (CPrjDoc* document = m_item ? m_item->GetDocument() : nullptr) {
      check.panelWidth = document->GetPrjData()->m_nPageWidth;
      check.panelHeight = document->GetPrjData()->m_nPageHeight;
    }
    check.popupDivisor = pnlGetPopupWindowSize("");
    check.hasPopupPage = m_popup != nullptr;
    // A value here is the message that explains the refusal. The dialog stays open on its first
    // tab, and neither the active tab nor the window's place is stored.
    if (const std::optional<CString> refused = CheckPageSheetSize(check)) {
      AppMessageBox(*refused);
      m_pages->SetSelection(0);
      return;
    }
    m_sheet.activeIndex = m_pages->GetSelection();
    SaveWindowPosition();
    // The window's size is the page's size.
    if (m_popup) {
      // Done after the pages were read, so it replaces whatever the "Display" page put there.
      m_sheet.width = m_sheet.popupWidth;
      m_sheet.height = m_sheet.popupHeight;
    }
    EndModal(wxID_OK);
  }
  bool RestoreWindowPosition() {
    return RestoreSheetPosition(*this, m_shell.App().GetIniFilePath(), "PagePropsWindow");
  }
  void SaveWindowPosition() { SaveSheetPosition(*this, m_shell.App().GetIniFilePath(), "PagePropsWindow"); }

  CQuorvelShell& m_shell;
  Sheet& m_sheet;
  CPrjItem* m_item;
  PageKind m_kind;
  std::vector<CSheetPage*> m_tabs;  // the notebook owns the windows
  CDisplayPage* m_display = nullptr;
  CPopupPage* m_popup = nullptr;
};

// ---- "Insert Subpage Reference Object" ---------------------------------------------------

class CSubpageSourcePage : public CSubpageObjectSourceBase {
 public:
  CSubpageSourcePage(wxWindow* parent, const std::vector<CString>& names, bool enabled)
      : CSubpageObjectSourceBase(parent) {
    for (const CString& name : names) m_sourceList->Append(U(name));
    if (!names.empty()) m_sourceList->SetSelection(0);
    m_sourceList->Enable(enabled);
  }
  // Empty when nothing is selected, as with a project that offers no subpage.
  CString Chosen() const {
    return m_sourceList->GetSelection() >= 0 ? A(m_sourceList->GetStringSelection()) : CString();
  }
  wxListBox* List() { return m_sourceList; }
};

class CSubpageObjectSheet : public CSubpageObjectSheetBase {
 public:
  // The sheet's place is kept in the settings file ini.
  CSubpageObjectSheet(wxWindow* parent, const CString& ini, CPrjDoc* document, const CPrjItem* onPage,
                      std::function<void(int)> help)
      : CSubpageObjectSheetBase(parent), m_ini(ini) {
    // Without a document the list is empty and disabled.
    m_source = new CSubpageSourcePage(
        m_pages, document ? ReferenceableSubpages(*document, onPage) : std::vector<CString>{}, document != nullptr);
    m_pages->AddPage(m_source, "Source Page");
    SetTitle("Insert Subpage Reference Object");
    // A template names no subpage of a project.
    if (document && document->GetDocTypeName() == "Template") FindWindow(wxID_OK)->Enable(false);
    const int topic = SubpageSheetHelpTopic(pnlGetPanelCode());
    Bind(
        wxEVT_BUTTON,
        [help, topic](wxCommandEvent&) {
          // An empty std::function throws when called, so a caller that gives no help handler is
          // allowed for here.
          if (help) help(topic);
        },
        wxID_HELP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_OK); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_CANCEL); }, wxID_CANCEL);
    // A double click on a subpage is OK.
    m_source->List()->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
      // A double click must respect the disabled OK button; otherwise a template could be
      // confirmed this way.
      if (FindWindow(wxID_OK)->IsEnabled()) Close(wxID_OK);
    });
    SetSizerAndFit(GetSizer());
    InitDialogBase("SubpageObjectSheet", m_source->List());
    if (!RestoreSheetPosition(*this, m_ini, "SubPagePropsWindow")) CentreOnParent();
  }
  CString GetSubpageName() const { return m_chosen; }

 private:
  // Hides the Close of the window class, so calls inside this class end the sheet with an answer.
  // The place is saved for OK and Cancel alike, while the choice is taken for OK alone and stays
  // empty otherwise.
  void Close(int answer) {
    SaveSheetPosition(*this, m_ini, "SubPagePropsWindow");
    if (answer == wxID_OK) m_chosen = m_source->Chosen();
    EndModal(answer);
  }
  const CString m_ini;
  CSubpageSourcePage* m_source = nullptr;
  CString m_chosen;
};

}  // namespace

bool RunSubpageReferenceSheet(wxWindow* parent, CPrjDoc& document, const CPrjItem* onPage, CString& chosen,
                              std::function<void(int)> help) {
  // The resources have to be loaded before a dialog built from them is constructed. The same holds
  // for the two functions below.
  LoadDialogResources();
  CSubpageObjectSheet sheet(parent, document.GetProgram().GetIniFilePath(), &document, onPage, std::move(help));
  // On a cancel the caller's string is left untouched. After OK it can still be empty, when no
  // subpage was selected.
  if (sheet.ShowModal() != wxID_OK) return false;
  chosen = sheet.GetSubpageName();
  return true;
}

int RunPagePropertiesSheet(wxWindow* parent, CQuorvelShell& shell, Sheet& sheet) {
  LoadDialogResources();
  CPagePropSheet dialog(parent, shell, sheet, sheet.pageItem);
  // Some pages write to the sheet while the dialog is open, the effect sliders for one. After
  // IDCANCEL the sheet may therefore differ from what was passed in, and the caller should not
  // take its values over.
  return dialog.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
}

std::vector<wxDialog*> MakePageSheetDialogs(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // Static because the property sheet keeps a reference to it and lives on after this function
  // returns. Repeated calls share this one object, so dialogs of several calls would edit the same
  // values.
  static Sheet sheet;
  sheet.caption = "Page Properties";
  sheet.hasImage = sheet.hasCompile = sheet.hasDisplayMode = sheet.hasPopup = sheet.hasEffect = TRUE;
  sheet.hasHeaderFooter = sheet.hasJumpEffect = sheet.hasTitle = sheet.hasHardKeys = TRUE;
  sheet.gridX = sheet.gridY = "8";
  // Made without an item or document, so every page listed has to cope with null. The dialogs are
  // returned without being shown; they belong to the parent, or to the caller when the parent is
  // null.
  std::vector<wxDialog*> dialogs{new CPagePropSheet(parent, shell, sheet, nullptr),
                                 MakeNewPresetPageDialog(parent, shell),
                                 new CSubpageObjectSheet(parent, shell.App().GetIniFilePath(), nullptr, nullptr, {})};
  for (wxDialog* dialog : MakeClickAssignDialogs(parent)) dialogs.push_back(dialog);
  return dialogs;
}

}  // namespace qv::windows
