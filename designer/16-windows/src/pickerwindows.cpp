// The colour and font pickers' dialogs: each control shows what its model
// holds, and each change of a control goes to the model first.
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/fontenum.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvpickers/limitedfonts.h"
#include "qvwindows/pickers.h"
#include "qvwindows/windowdialogs.h"

#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

using qv::pickers::CColourPickerModel;
using qv::pickers::CFontPickerModel;
using qv::pickers::ColourChoice;

// A COLORREF holds red in its lowest byte, so the channels are taken out one by one.
wxColour ToWx(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A grid of colour swatches, the chosen one framed; a click chooses.
class CSwatchGrid {
 public:
  // The pitch of the grid in pixels, used for drawing and for hit testing alike.
  static constexpr int kCell = 26;
  // The grid keeps no colours: it asks `colours` at each paint and each click, so a changed list
  // shows after a refresh. A click only reports the index; the frame moves when the owner calls
  // SetSelected().
  CSwatchGrid(wxPanel* panel, int columns, std::function<std::vector<COLORREF>()> colours,
              std::function<void(int)> chosen)
      : m_panel(panel), m_columns(columns), m_colours(std::move(colours)), m_chosen(std::move(chosen)) {
    // wxAutoBufferedPaintDC requires this style; Paint() then has to clear the whole background
    // itself.
    m_panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_panel->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    m_panel->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      const int index = IndexAt(e.GetPosition());
      if (index >= 0) m_chosen(index);
    });
  }
  // The middle of a swatch in the panel's client coordinates.
  static wxPoint CentreOf(int index, int columns) {
    // Swatches run row by row, one pixel in from the edge. With 8 columns, index 10 is column 2,
    // row 1, and its centre is (2 * 26 + 13 + 1, 26 + 13 + 1) = (66, 40).
    return wxPoint((index % columns) * kCell + kCell / 2 + 1, (index / columns) * kCell + kCell / 2 + 1);
  }
  // An index of -1 frames no swatch.
  void SetSelected(int index) {
    m_selected = index;
    m_panel->Refresh();
  }

 private:
  // The reverse of CentreOf(): (66, 40) gives column 65 / 26 = 2 and row 39 / 26 = 1, so index 10.
  // Returns -1 when no swatch is there.
  int IndexAt(wxPoint at) const {
    const int column = (at.x - 1) / kCell, row = (at.y - 1) / kCell;
    const int index = row * m_columns + column;
    const int count = static_cast<int>(m_colours().size());
    // Division rounds towards zero, so x = 0 would count as column 0 without the test for 1.
    // Without the column test, a click right of the last column would choose the first swatch of
    // the next row.
    return at.x >= 1 && at.y >= 1 && column < m_columns && index < count ? index : -1;
  }
  void Paint() {
    wxAutoBufferedPaintDC dc(m_panel);
    dc.SetBackground(wxBrush(m_panel->GetBackgroundColour()));
    dc.Clear();
    const std::vector<COLORREF> colours = m_colours();
    for (size_t i = 0; i < colours.size(); ++i) {
      const wxPoint centre = CentreOf(static_cast<int>(i), m_columns);
      // The swatch is 22 pixels wide in its 26-pixel slot, which leaves two pixels on each side
      // for the frame.
      const wxRect cell(centre.x - kCell / 2 + 2, centre.y - kCell / 2 + 2, kCell - 4, kCell - 4);
      dc.SetPen(*wxBLACK_PEN);
      dc.SetBrush(wxBrush(ToWx(colours[i])));
      dc.DrawRectangle(cell);
      // The frame is drawn with an empty brush over the finished swatch, so the colour inside
      // stays visible.
      if (static_cast<int>(i) == m_selected) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawRectangle(wxRect(cell).Inflate(2));
      }
    }
  }
  wxPanel* m_panel;
  int m_columns;
  std::function<std::vector<COLORREF>()> m_colours;
  std::function<void(int)> m_chosen;
  int m_selected = -1;
};

// Every control writes to the model and then calls Refill(), which shows the model's state in all
// the others. The two grids have separate frames, and Refill() sets both, so at most one swatch is
// framed.
class CColourPickerDlg : public CColourPickerBase {
 public:
  // The grids' callbacks capture `this` but run only on a paint or a click, when the dialog is
  // built.
  CColourPickerDlg(wxWindow* parent, CColourPickerModel& model)
      : CColourPickerBase(parent),
        m_model(model),
        m_basic(
            m_basicColours, 8,
            [] {
              std::vector<COLORREF> colours;
              for (int i = 0; i < CColourPickerModel::kBasicColours; ++i)
                colours.push_back(CColourPickerModel::BasicColour(i));
              return colours;
            },
            [this](int index) {
              m_model.SetBasicColour(index);
              Refill(index, -1);
            }),
        m_customGrid(
            m_customColours, 8,
            [this] { return std::vector<COLORREF>(m_model.Custom().begin(), m_model.Custom().end()); },
            [this](int index) {
              m_model.SetCustomColour(index);
              Refill(-1, index);
            }) {
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
    const std::pair<wxButton*, WORD> kinds[] = {{m_transparent, qv::pickers::kTransparentColour},
                                                {m_opaque, qv::pickers::kOpaqueColour},
                                                {m_video, qv::pickers::kVideoColour},
                                                {m_rgbInput, qv::pickers::kRgbInputColour},
                                                {m_panelSpecial, qv::pickers::kPanelSpecialColour}};
    // A kind the caller did not offer has its button hidden. `kind = kind` copies the value, as a
    // structured binding cannot be captured by name in C++17.
    for (const auto& [button, kind] : kinds) {
      button->Show(m_model.IsKindOffered(kind));
      button->Bind(wxEVT_BUTTON, [this, kind = kind](wxCommandEvent&) {
        m_model.SetKind(kind);
        Refill(-1, -1);
      });
    }
    for (wxSpinCtrl* spin : {m_red, m_green, m_blue})
      spin->Bind(wxEVT_SPINCTRL, [this, spin](wxSpinEvent&) {
        // Refill() sets the three spin controls one after another; an event from a half-filled set
        // must not go back to the model.
        if (m_filling) return;
        // The component index is 0 for red, 1 for green and 2 for blue.
        m_model.SetComponent(spin == m_red ? 0 : spin == m_green ? 1 : 2, spin->GetValue());
        Refill(-1, -1);
      });
    m_hex->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { TakeTypedColour(); });
    m_addCustom->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const int slot = m_model.AddCustomColour();
      // Remembered apart from OK, because ChooseColour() stores the custom colours even when the
      // dialog is cancelled.
      m_customsChanged = true;
      Refill(-1, slot);
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); }, wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ColourPicker", m_basicColours);
    // Runs last, when the controls, handlers and grids it touches are all in place.
    Refill(-1, -1);
  }
  bool CustomsChanged() const { return m_customsChanged; }

 private:
  // The controls show the model's choice; the swatch clicked, if any, is
  // framed.
  void Refill(int basic, int custom) {
    // Guards the spin handlers until all three components show the same colour.
    m_filling = true;
    const COLORREF colour = m_model.Colour();
    m_red->SetValue(GetRValue(colour));
    m_green->SetValue(GetGValue(colour));
    m_blue->SetValue(GetBValue(colour));
    // ChangeValue sets the text without a text event.
    m_hex->ChangeValue(U(m_model.HexText()));
    m_description->SetLabel(U(m_model.Description()));
    m_error->SetLabel(wxString());
    m_filling = false;
    m_basic.SetSelected(basic);
    m_customGrid.SetSelected(custom);
    m_preview->Refresh();
  }
  // Takes the text of the hex box into the model. Returns false, with the dialog left open and the
  // message shown, when the model refuses it. Both Enter in the box and OK come through here.
  bool TakeTypedColour() {
    CString error;
    // Text that still matches the model is not set again, so OK on an untouched box leaves the
    // choice as it is.
    if (m_model.HexText() == A(m_hex->GetValue()).Trim()) return true;
    if (!m_model.SetColourText(A(m_hex->GetValue()), error)) {
      m_error->SetLabel(U(error));
      // The message may need several lines, so it is wrapped to the dialog's width and the dialog
      // then grows to fit it.
      m_error->Wrap(GetClientSize().x - 16);
      Layout();
      Fit();
      m_hex->SetFocus();
      return false;
    }
    Refill(-1, -1);
    return true;
  }
  void Ok() {
    // A colour typed without Enter is still taken here, and one the model refuses keeps the dialog
    // open.
    if (TakeTypedColour()) EndModal(wxID_OK);
  }
  // The colour, or the kind's letter on cyan for a colour of a kind.
  void PaintPreview() {
    wxAutoBufferedPaintDC dc(m_preview);
    const CString letter = qv::pickers::ColourKindLetter(m_model.Kind());
    // Tested before the letter, because this kind has its own background: blue hatching on white.
    // Its letter is drawn over it below.
    if (m_model.Kind() == qv::pickers::kTransparentColour) {
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetBrush(wxBrush(wxColour(0, 0, 255), wxBRUSHSTYLE_CROSSDIAG_HATCH));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(wxPoint(0, 0), m_preview->GetClientSize());
    } else if (letter.IsEmpty()) {
      dc.SetBackground(wxBrush(ToWx(m_model.Colour())));
      dc.Clear();
      // A plain colour has no letter, so the swatch is finished.
      return;
    } else {
      dc.SetBackground(wxBrush(wxColour(0, 255, 255)));
      dc.Clear();
    }
    wxFont font = GetFont().Bold();
    font.SetPointSize(14);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    const wxSize text = dc.GetTextExtent(U(letter));
    const wxSize size = m_preview->GetClientSize();
    // Centred by the measured text: a letter 12 wide in a preview 60 wide starts at (60 - 12) / 2
    // = 24.
    dc.DrawText(U(letter), (size.x - text.x) / 2, (size.y - text.y) / 2);
  }

  CColourPickerModel& m_model;
  CSwatchGrid m_basic;
  CSwatchGrid m_customGrid;
  bool m_filling = false;
  bool m_customsChanged = false;
};

wxFont ToWxFont(const LOGFONTA& font) {
  // The size is worked out for 96 dots per inch and held to at least 1 point, so a tiny or zero
  // height still gives a usable sample font.
  wxFontInfo info(std::max(1, qv::pickers::PointSizeOf(font, 96)));
  info.FaceName(U(CString(std::string(qv::FaceNameOf(font)).c_str())));
  // Weights below 700 appear as normal: 600 is not shown bold.
  info.Bold(font.lfWeight >= 700).Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0);
  info.Strikethrough(font.lfStrikeOut != 0);
  return wxFont(info);
}

// Works as the colour dialog does: a control's change goes to the model, then Refill() shows the
// model's state everywhere. The size box differs, since its text can be refused; TakeSize()
// handles that.
class CFontPickerDlg : public CFontPickerBase {
 public:
  // `typedFace`: the face box above the list takes a face the list does
  // not hold (the project font chooser).
  CFontPickerDlg(wxWindow* parent, CFontPickerModel& model, bool typedFace = false)
      : CFontPickerBase(parent), m_model(model), m_typedFace(typedFace) {
    for (const CString& face : model.Faces()) m_faces->Append(U(face));
    if (m_typedFace) {
      m_faceText->Show();
      m_faceText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // Text set by Refill() is not a face the designer typed.
        if (m_filling) return;
        m_model.SetTypedFace(A(m_faceText->GetValue()));
        Refill();
      });
    }
    // The sizes are only suggestions; the box also takes a typed size, which the model checks.
    for (int size : CFontPickerModel::OfferedSizes()) m_size->Append(wxString::Format("%d", size));
    for (const auto& charset : CFontPickerModel::Charsets()) m_charset->Append(charset.name);
    m_faces->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      // A list box event can come with nothing selected; the face then stays as it was.
      if (m_faces->GetSelection() != wxNOT_FOUND) m_model.SetFace(A(m_faces->GetStringSelection()));
      Refill();
    });
    m_size->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { TakeSize(); });
    m_size->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { TakeSize(); });
    // A size typed is taken when the designer moves on.
    m_size->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      // TakeSize() may put the focus back on the size box, so it waits until the current focus
      // change is complete.
      CallAfter([this] { TakeSize(); });
    });
    m_style->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // The choice's index is used as the Style value, so its entries must stand in the order of
      // that type.
      m_model.SetStyle(static_cast<CFontPickerModel::Style>(m_style->GetSelection()));
      Refill();
    });
    m_underline->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.SetUnderline(m_underline->GetValue());
      Refill();
    });
    m_strikeOut->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.SetStrikeOut(m_strikeOut->GetValue());
      Refill();
    });
    m_charset->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      const int at = m_charset->GetSelection();
      // The entries were appended in the order of Charsets(), so the index finds the same charset
      // again.
      if (at >= 0) m_model.SetCharset(CFontPickerModel::Charsets()[static_cast<size_t>(at)].code);
      Refill();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // The face box's text is the face chosen.
          if (m_typedFace) m_model.SetTypedFace(A(m_faceText->GetValue()));
          // A size still being edited is taken first; if the model refuses it, the dialog stays
          // open with the message.
          if (TakeSize()) EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("FontPicker", m_typedFace ? static_cast<wxWindow*>(m_faceText) : m_faces);
    Refill();
  }

 private:
  // Returns false only when the model refuses the text; the refused text stays in the box to be
  // corrected.
  bool TakeSize() {
    // While Refill() is writing, the box may not yet show the model's size.
    if (m_filling) return true;
    CString error;
    if (!m_model.SetPointSizeText(A(m_size->GetValue()), error)) {
      m_error->SetLabel(U(error));
      m_size->SetFocus();
      return false;
    }
    Refill();
    return true;
  }
  // Shows the model's state in every control and clears the last error. It must not be called
  // halfway through a change, as it overwrites an unread size.
  void Refill() {
    m_filling = true;
    // The search minds upper and lower case. A typed face that is not in the list leaves the old
    // selection standing.
    const int face = m_faces->FindString(U(m_model.Face()), true);
    if (face != wxNOT_FOUND && face != m_faces->GetSelection()) {
      m_faces->SetSelection(face);
      m_faces->EnsureVisible(face);
    }
    // Written only when it differs, so that typing in the box does not reset the text and caret at
    // each key.
    if (m_typedFace && A(m_faceText->GetValue()) != m_model.Face()) m_faceText->ChangeValue(U(m_model.Face()));
    m_size->ChangeValue(wxString::Format("%d", m_model.PointSize()));
    m_style->SetSelection(m_model.GetStyle());
    m_underline->SetValue(m_model.Underline());
    m_strikeOut->SetValue(m_model.StrikeOut());
    const auto& charsets = CFontPickerModel::Charsets();
    // A charset code that is not in the table leaves the choice as it was.
    for (size_t i = 0; i < charsets.size(); ++i)
      if (charsets[i].code == m_model.CharsetCode()) m_charset->SetSelection(static_cast<int>(i));
    m_sample->SetFont(ToWxFont(m_model.Font()));
    m_sample->Refresh();
    m_description->SetLabel(U(m_model.Description()));
    m_error->SetLabel(wxString());
    m_filling = false;
  }

  CFontPickerModel& m_model;
  bool m_typedFace;
  bool m_filling = false;
};

// The list can only pick among the model's lines, so there is no text to check and no filling
// guard.
class CDlgLimitedFontSelector : public CDlgLimitedFontSelectorBase {
 public:
  CDlgLimitedFontSelector(wxWindow* parent, qv::pickers::CLimitedFontSelectorModel& model)
      : CDlgLimitedFontSelectorBase(parent), m_model(model) {
    for (const CString& line : model.Lines()) m_fontList->Append(U(line));
    m_fontList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      if (m_fontList->GetSelection() == wxNOT_FOUND) return;
      m_model.SelectLine(m_fontList->GetSelection());
      Refill();
    });
    SetSizerAndFit(GetSizer());
    InitDialogBase("LimitedFontSelector", m_fontList);
    Refill();
  }

 private:
  void Refill() {
    // A negative line means the model has no selection, and the list is then left alone.
    if (m_model.GetSelectedLine() >= 0 && m_fontList->GetSelection() != m_model.GetSelectedLine())
      m_fontList->SetSelection(m_model.GetSelectedLine());
    m_selectedFont->SetLabel(U(m_model.SelectedFontLabel()));
    m_sample->SetFont(ToWxFont(m_model.GetSelectedLogFont()));
    m_sample->Refresh();
  }
  qv::pickers::CLimitedFontSelectorModel& m_model;
};

// Keeps a dialog placed at a screen point on the display that holds it.
void PlaceAt(wxDialog& dialog, wxPoint at) {
  // Without a given point the dialog keeps the place it already has.
  if (at == wxDefaultPosition) return;
  int display = wxDisplay::GetFromPoint(at);
  // A point on no display falls back to the first one.
  if (display == wxNOT_FOUND) display = 0;
  const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
  const wxSize size = dialog.GetSize();
  // The outer max wins, so a dialog wider than the area still shows its left edge. On an area from
  // 0 to 1919, a dialog 400 wide asked for at 1700 moves to min(1700, 1519) = 1519.
  at.x = std::max(area.GetLeft(), std::min(at.x, area.GetRight() - size.x));
  at.y = std::max(area.GetTop(), std::min(at.y, area.GetBottom() - size.y));
  dialog.Move(at);
}

}  // namespace

// Returns nothing on Cancel. The custom colours are loaded before and saved after the dialog, and
// only if one was added.
std::optional<ColourChoice> ChooseColour(wxWindow* parent, const ColourChoice& initial, WORD offered, wxPoint at) {
  LoadDialogResources();
  CPrjData settings;
  settings.LoadCustomColors();
  CColourPickerModel::CustomColours custom{};
  std::copy(std::begin(settings.m_customColors), std::end(settings.m_customColors), custom.begin());
  CColourPickerModel model(initial, offered, custom);
  CColourPickerDlg dialog(parent, model);
  PlaceAt(dialog, at);
  const bool chosen = dialog.ShowModal() == wxID_OK;
  // Stands before the test of `chosen`, so an added custom colour is kept after Cancel too.
  if (dialog.CustomsChanged()) {
    std::copy(model.Custom().begin(), model.Custom().end(), std::begin(settings.m_customColors));
    settings.SaveCustomColors();
  }
  if (!chosen) return std::nullopt;
  return model.Choice();
}

std::vector<CString> InstalledFaces() {
  std::vector<CString> faces;
  wxArrayString names = wxFontEnumerator::GetFacenames();
  names.Sort();
  for (const wxString& name : names)
    if (!name.StartsWith("@")) faces.push_back(A(name));
  return faces;
}

std::optional<LOGFONTA> ChooseFont(wxWindow* parent, const LOGFONTA& initial) {
  LoadDialogResources();
  CFontPickerModel model(initial, InstalledFaces());
  CFontPickerDlg dialog(parent, model);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return model.Font();
}

// Differs from ChooseFont() in the opening state of the model and in the face box, which accepts a
// face that is not installed.
std::optional<LOGFONTA> ChooseProjectFont(wxWindow* parent, const LOGFONTA& initial) {
  LoadDialogResources();
  CFontPickerModel model(initial, InstalledFaces());
  model.OpenOnFirstChoices();
  CFontPickerDlg dialog(parent, model, true);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return model.Font();
}

// Offers only the panel's built-in fonts and the project's fonts. An initial font that the model
// does not find ends in a message and an empty result, without the dialog opening.
std::optional<LOGFONTA> ChooseLimitedFont(wxWindow* parent, const LOGFONTA& initial,
                                          const std::vector<LOGFONTA>& projectFonts) {
  LoadDialogResources();
  std::vector<LOGFONTA> builtIn;
  const int count = pnlGetNumberBuiltInFontDetail("");
  for (int i = 0; i < count; ++i) {
    LOGFONTA font{};
    // The first font has its own call and the later ones are asked for by index, so the loop has
    // to run upwards from 0. An entry whose call fails is left out.
    if (i == 0 ? pnlGetFirstBuiltInFontDetail(&font) : pnlGetNextBuiltInFontDetail(&font, i)) builtIn.push_back(font);
  }
  qv::pickers::CLimitedFontSelectorModel model(initial, builtIn, projectFonts, pnlGetMaxAllowedNumFonts());
  if (!model.IsInitialFound()) {
    AppMessageBox(qv::pickers::CLimitedFontSelectorModel::kNotInListMessage, MB_OK);
    return std::nullopt;
  }
  CDlgLimitedFontSelector dialog(parent, model);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return model.GetSelectedLogFont();
}

// A panel that reports no built-in fonts gets the full font picker. Otherwise the limited list
// opens, with no project fonts when `document` is null.
std::optional<LOGFONTA> ChoosePanelFont(wxWindow* parent, const LOGFONTA& initial, const CPrjDoc* document) {
  if (pnlGetNumberBuiltInFontDetail("") == 0) return ChooseFont(parent, initial);
  return ChooseLimitedFont(parent, initial, document ? document->GetPrjData()->m_fonts : std::vector<LOGFONTA>());
}

// Makes the three dialogs without showing them; the caller has to destroy them.
std::vector<wxDialog*> MakePickerDialogs(wxWindow* parent) {
  LoadDialogResources();
  // The models live as long as the smoke test's dialogs.
  static CColourPickerModel colour({RGB(0, 128, 255), 0, 255}, 0x7E, {});
  // Declared before the two font models because both are built from it. Like them it is set up
  // once, on the first call.
  static LOGFONTA font = [] {
    LOGFONTA f{};
    f.lfHeight = -16;
    f.lfWeight = 400;
    qv::SetFaceName(f, qv::kDefaultFaceName);
    return f;
  }();
  static CFontPickerModel fonts(font, {qv::kDefaultFaceName, "Times New Roman"});
  static qv::pickers::CLimitedFontSelectorModel limited(font, {font}, {}, 8);
  return {new CColourPickerDlg(parent, colour), new CFontPickerDlg(parent, fonts),
          new CDlgLimitedFontSelector(parent, limited)};
}

}  // namespace qv::windows
