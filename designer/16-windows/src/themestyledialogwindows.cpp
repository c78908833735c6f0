// The theme style pages' small dialogs: each moves values between its XRC
// controls and its model; the frame-style and state-style dialogs redraw
// the page's preview after every change.
#include "themestyledialogwindows.h"
#include "stylepagewindows.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/radiobut.h>
#include <wx/utils.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "qvthemes/theme.h"
#include "qvobjects/propdialogs.h"
#include "qvthemes/themelibpages.h"
#include "qvthemes/themepage.h"
#include "qvthemes/themeres.h"
#include "qvimageres/imageres.h"
#include "qvuiwx/icons.h"
#include "qvwinmodels/themestyledialogs.h"
#include "qvwindows/pickers.h"
#include "qvwindows/themelibrarywindows.h"
#include "qvwindows/windowdialogs.h"
#include "xrcclasses.h"

#include "choicefill.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CFrameBase;
using qv::objdialogs::CGraphAlignBase;
using qv::objdialogs::CStateStyleBase;
using qv::objdialogs::IEditorView;
using Page = qv::themes::CThemeStylePageModel;

// Cancel and the close box put the style back before the dialog ends.
void CancelPutsBack(wxDialog& dialog, std::function<void()> cancel) {
  // The cancel function is copied into the lambda, and the lambda into both handlers, so it
  // outlives this call. The dialog is held by reference, which holds because the handlers belong
  // to it. Neither handler skips its event, so the default handling does not end the dialog a
  // second time.
  const auto end = [&dialog, cancel] {
    cancel();
    dialog.EndModal(wxID_CANCEL);
  };
  dialog.Bind(
      wxEVT_BUTTON, [end](wxCommandEvent&) { end(); }, wxID_CANCEL);
  dialog.Bind(wxEVT_CLOSE_WINDOW, [end](wxCloseEvent&) { end(); });
}

// One step serves the arrow keys, the page keys and the tick marks, so the keyboard moves from
// tick to tick.
void SetSliderSteps(wxSlider* slider, int step) {
  slider->SetLineSize(step);
  slider->SetPageSize(step);
  slider->SetTickFreq(step);
}

// The file dialog of the theme graphics: the file types and the folder the
// graphic dialog's model gives, the type and folder chosen kept in the
// settings file ini. FALSE on Cancel.
bool BrowseThemeGraphic(wxWindow* parent, const CString& ini, CThemeResDlg& files) {
  // The toolkit's filter has no empty entries at its end.
  CString filter = files.GetBrowseFilter();
  while (filter.Right(1) == "|") filter = filter.Left(filter.GetLength() - 1);
  wxFileDialog dialog(parent, "Choose Graphic File", U(files.GetBrowseFolder()), wxString(), U(filter),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // The toolkit counts filters from 0 and the model from 1. A model index of 2 becomes 1 here, and
  // a chosen index of 1 goes back as 2 below.
  dialog.SetFilterIndex(files.GetBrowseFilterIndex(ini) - 1);
  if (dialog.ShowModal() != wxID_OK) return false;
  // Reached only after OK, so a cancelled file dialog leaves the remembered folder and type as
  // they were.
  files.Browsed(A(dialog.GetPath()), dialog.GetFilterIndex() + 1, ini);
  return true;
}

// ---- Text -------------------------------------------------------------------------------------------------

class CThemeTextDlg : public CThemeTextBase {
 public:
  // ChangeValue, unlike SetValue, sends no text event, so filling the box does not look like
  // typing.
  CThemeTextDlg(wxWindow* parent, const CString& text) : CThemeTextBase(parent) {
    m_text->ChangeValue(U(text));
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeText", m_text);
    CentreOnParent();
  }
  // Read from the control itself, so the caller must ask while the dialog object still exists.
  CString Text() const { return A(m_text->GetValue()); }
};

// ---- Frame style ------------------------------------------------------------------------------------------

class CThemeFrameStyleWindow : public CThemeFrameStyleBase, public IEditorView {
 public:
  // The view is handed over before Open because this constructor never calls ShowValues itself:
  // the choices are filled only when the model calls back through the view. A call made during
  // construction already reaches the ShowValues below, as this is the class being built.
  CThemeFrameStyleWindow(wxWindow* parent, CThemeFrameStyleDlg& model) : CThemeFrameStyleBase(parent), m_model(model) {
    m_model.SetView(this);
    SetSliderSteps(m_frameContrast, CFrameBase::kContrastRange.step);
    m_frameStyle->Bind(wxEVT_CHOICE,
                       [this](wxCommandEvent&) { m_model.OnSelchangeStyle(m_frameStyle->GetSelection()); });
    m_frameContrast->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
      // The model takes the value first and ShowContrast then reads it back, so the slider and the
      // label show what the model holds, even if that differs from where the thumb was dropped.
      m_model.OnContrastMoved(m_frameContrast->GetValue());
      ShowContrast();
    });
    CancelPutsBack(*this, [this] { m_model.Cancel(); });
    m_model.Open();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeFrameStyle", m_frameStyle);
    CentreOnParent();
  }
  // The model is created before the window and lives longer, so its pointer to the view has to be
  // cleared here or it would point to a destroyed window.
  ~CThemeFrameStyleWindow() override { m_model.SetView(nullptr); }

  // Called by the model through IEditorView. Both choices are refilled on each call, and the
  // labels are greyed together with the controls they describe.
  void ShowValues() override {
    FillChoice(m_frameThickness, CFrameBase::ThicknessNames(), m_model.GetThickness());
    FillChoice(m_frameStyle, CFrameBase::StyleNames(), m_model.GetStyle());
    ShowContrast();
    const CFrameBase::Controls& c = m_model.GetControls();
    m_frameStyleLabel->Enable(c.style != FALSE);
    m_frameStyle->Enable(c.style != FALSE);
    m_frameContrastLabel->Enable(c.contrast != FALSE);
    m_frameContrast->Enable(c.contrast != FALSE);
    m_frameContrastValue->Enable(c.contrast != FALSE);
  }

 private:
  void ShowContrast() {
    // Writing only a differing value leaves the thumb alone while it is being dragged. The doubled
    // percent sign prints one, so a contrast of 40 reads "(40%)".
    if (m_frameContrast->GetValue() != m_model.GetContrast()) m_frameContrast->SetValue(m_model.GetContrast());
    m_frameContrastValue->SetLabel(wxString::Format("(%d%%)", m_model.GetContrast()));
  }
  CThemeFrameStyleDlg& m_model;
};

// ---- State style ------------------------------------------------------------------------------------------

class CThemeStateStyleWindow : public CThemeStateStyleBase, public IEditorView {
 public:
  // The panel code selects which style names are offered. It is set in the initialiser list
  // because ShowValues reads it and may already run during Open.
  CThemeStateStyleWindow(wxWindow* parent, CThemeStateStyleDlg& model, int panelCode)
      : CThemeStateStyleBase(parent), m_model(model), m_panelCode(panelCode) {
    m_model.SetView(this);
    SetSliderSteps(m_styleContrast, CStateStyleBase::kContrastRange.step);
    SetSliderSteps(m_styleDepth, CStateStyleBase::kDepthRange.step);
    m_stateStyle->Bind(wxEVT_CHOICE,
                       [this](wxCommandEvent&) { m_model.OnSelchangeStyle(m_stateStyle->GetSelection()); });
    m_styleContrast->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
      m_model.OnContrastMoved(m_styleContrast->GetValue());
      // Both sliders are read back after either one moves, so a change the model makes to the
      // other value also shows.
      ShowSliders();
    });
    m_styleDepth->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
      m_model.OnDepthMoved(m_styleDepth->GetValue());
      ShowSliders();
    });
    CancelPutsBack(*this, [this] { m_model.Cancel(); });
    m_model.Open();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeStateStyle", m_stateStyle);
    CentreOnParent();
  }
  // Clears the model's view pointer before the window goes, since the model is still alive at this
  // point.
  ~CThemeStateStyleWindow() override { m_model.SetView(nullptr); }

  // The names depend on the panel, the enabled states on the model's present controls, so this has
  // to run again whenever a new style changes what can be set.
  void ShowValues() override {
    FillChoice(m_stateStyle, CStateStyleBase::StyleNames(m_panelCode), m_model.GetStyle());
    ShowSliders();
    const CStateStyleBase::Controls& c = m_model.GetControls();
    m_stateStyleLabel->Enable(c.style != FALSE);
    m_stateStyle->Enable(c.style != FALSE);
    // The casts give the list one element type; a braced list of different control pointers would
    // not compile in this loop. Label, slider and value text are switched as one group.
    for (wxWindow* window : {static_cast<wxWindow*>(m_styleContrastLabel), static_cast<wxWindow*>(m_styleContrast),
                             static_cast<wxWindow*>(m_styleContrastValue)})
      window->Enable(c.contrast != FALSE);
    for (wxWindow* window : {static_cast<wxWindow*>(m_styleDepthLabel), static_cast<wxWindow*>(m_styleDepth),
                             static_cast<wxWindow*>(m_styleDepthValue)})
      window->Enable(c.depth != FALSE);
  }

 private:
  // Each slider is written only when it differs from the model, while both texts are rewritten.
  // Contrast is shown as a percentage and depth as a plain number: 25 and 3 give "(25%)" and
  // "(3)".
  void ShowSliders() {
    if (m_styleContrast->GetValue() != m_model.GetContrast()) m_styleContrast->SetValue(m_model.GetContrast());
    if (m_styleDepth->GetValue() != m_model.GetDepth()) m_styleDepth->SetValue(m_model.GetDepth());
    m_styleContrastValue->SetLabel(wxString::Format("(%d%%)", m_model.GetContrast()));
    m_styleDepthValue->SetLabel(wxString::Format("(%d)", m_model.GetDepth()));
  }
  CThemeStateStyleDlg& m_model;
  int m_panelCode;
};

// ---- Graphic alignment ------------------------------------------------------------------------------------

class CThemeGraphAlignWindow : public CThemeGraphAlignBase {
 public:
  // This dialog has no preview and no putting back on Cancel. The choice stays in the model until
  // TransferDataFromWindow, which the toolkit calls for OK, passes it on with the model's OK. The
  // buttons must be stored before ShowValues, which reaches through the array.
  CThemeGraphAlignWindow(wxWindow* parent, CThemeGraphAlignDlg& model) : CThemeGraphAlignBase(parent), m_model(model) {
    m_model.Open();
    // The order of this array is the position number: entry 0 stands for position 0 and entry 8
    // for position 8. Reordering it would make a button choose another button's position.
    wxButton* buttons[] = {m_position0, m_position1, m_position2, m_position3, m_position4,
                           m_position5, m_position6, m_position7, m_position8};
    for (int i = 0; i < 9; ++i) {
      m_buttons[static_cast<size_t>(i)] = buttons[i];
      buttons[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) {
        // The model expects a control id here, not a bare index, so button 4 sends
        // kFirstPositionId + 4. The lambda copies i; a reference would dangle after the loop.
        m_model.OnPositionChosen(CGraphAlignBase::kFirstPositionId + i);
        ShowValues();
      });
    }
    // The offsets are shown, not changed.
    m_offsetX->Disable();
    m_offsetY->Disable();
    m_offsetX->ChangeValue(U(CGraphAlignBase::OffsetText(m_model.GetOffsetX())));
    m_offsetY->ChangeValue(U(CGraphAlignBase::OffsetText(m_model.GetOffsetY())));
    ShowValues();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeGraphAlign", CurrentButton());
    CentreOnParent();
  }
  // Runs before the dialog ends with OK, which is why RunThemeStyleDialog does not call the
  // model's OK for this dialog. Returning TRUE lets the dialog close.
  bool TransferDataFromWindow() override {
    m_model.OK();
    return true;
  }

 private:
  // A position outside 0 to 8 falls back to the button at index 4, so there is a button to focus
  // even when the model holds, say, -1.
  wxButton* CurrentButton() const {
    const int position = m_model.GetPosition();
    return position >= 0 && position < 9 ? m_buttons[static_cast<size_t>(position)] : m_buttons[4];
  }
  // The pressed button marked, the position named, the focus on it.
  void ShowValues() {
    // Rewriting the nine labels also removes the mark from the button chosen before.
    for (int i = 0; i < 9; ++i) m_buttons[static_cast<size_t>(i)]->SetLabel(U(m_model.GetButtonText(i)));
    m_positionName->SetLabel(U(m_model.GetPositionName()));
    CurrentButton()->SetFocus();
  }
  CThemeGraphAlignDlg& m_model;
  // Pointers to the dialog's own child buttons, which the toolkit destroys with the dialog. They
  // are null until the constructor's loop fills them.
  std::array<wxButton*, 9> m_buttons{};
};

// ---- Text alignment ---------------------------------------------------------------------------------------

class CThemeTextAlignWindow : public CThemeTextAlignBase {
 public:
  // Works like the graphic alignment dialog, but the index goes to the model unchanged, without an
  // id offset. Here the model has a preview and a Cancel, so changes made while the dialog is open
  // are put back by CancelPutsBack, and the caller confirms with the model's OK.
  CThemeTextAlignWindow(wxWindow* parent, CThemeTextAlignDlg& model) : CThemeTextAlignBase(parent), m_model(model) {
    m_model.Open();
    wxButton* buttons[] = {m_align0, m_align1, m_align2, m_align3, m_align4, m_align5, m_align6, m_align7, m_align8};
    for (int i = 0; i < 9; ++i) {
      m_buttons[static_cast<size_t>(i)] = buttons[i];
      buttons[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) {
        m_model.Choose(i);
        ShowValues();
      });
    }
    CancelPutsBack(*this, [this] { m_model.Cancel(); });
    ShowValues();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeTextAlign", CurrentButton());
    CentreOnParent();
  }

 private:
  // Guards the array: an alignment of 9 or -1 gives the button at index 4 instead of reading
  // outside it.
  wxButton* CurrentButton() const {
    const int alignment = m_model.GetAlignment();
    return alignment >= 0 && alignment < 9 ? m_buttons[static_cast<size_t>(alignment)] : m_buttons[4];
  }
  // Run once at opening and after each click. The focus moves to the button of the model's
  // alignment, which need not be the one clicked if the model holds another value.
  void ShowValues() {
    for (int i = 0; i < 9; ++i) m_buttons[static_cast<size_t>(i)]->SetLabel(U(m_model.GetButtonText(i)));
    m_alignLabel->SetLabel(U(m_model.GetLabel()));
    CurrentButton()->SetFocus();
  }
  CThemeTextAlignDlg& m_model;
  std::array<wxButton*, 9> m_buttons{};
};

// ---- Text style -------------------------------------------------------------------------------------------

class CThemeTextStyleWindow : public CThemeTextStyleBase, public qv::objdialogs::IEditorView {
  using CTextStyleBase = qv::objdialogs::CTextStyleBase;

 public:
  // The picker and the view are given before Open, so the model can use both from then on. The
  // click handlers only call the model; the controls change when it calls ShowValues through the
  // view. The direct call near the end gives the first fill whether or not Open made one.
  CThemeTextStyleWindow(wxWindow* parent, CThemeTextStyleDlg& model) : CThemeTextStyleBase(parent), m_model(model) {
    m_model.SetColourPicker([this](COLORREF current) -> std::optional<COLORREF> {
      // The picker opens at the mouse pointer. Only the colour of the choice is passed on; its
      // kind is dropped. An empty optional tells the model that the user cancelled, which no
      // colour value could do, since black is 0.
      const std::optional<qv::pickers::ColourChoice> chosen =
          ChooseColour(this, {current, 0, 0}, 0, wxGetMousePosition());
      if (!chosen) return std::nullopt;
      return chosen->colour;
    });
    m_model.SetView(this);
    m_model.Open();
    SetSliderSteps(m_textContrast, CTextStyleBase::kContrastRange.step);
    m_textStyle->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.ChooseEffect(m_textStyle->GetSelection()); });
    m_textFringed->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.OnFringedClicked(); });
    m_textFringeColour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.PickFringeColour(); });
    // The slider's limits come from the model, and the helper passes the moved value to the
    // lambda.
    BindValueSlider(m_textContrast, m_model.ContrastSlider(), [this](int value) { m_model.MoveContrast(value); });
    CancelPutsBack(*this, [this] { m_model.Cancel(); });
    ShowValues();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeTextStyle", m_textStyle);
    CentreOnParent();
  }
  // The model outlives the window, so it must stop calling this view once the window is gone.
  ~CThemeTextStyleWindow() override { m_model.SetView(nullptr); }

  // The effects, the fringe and the contrast as the text style page
  // offers them for the style's object and the panel.
  void ShowValues() override {
    // The list of effects is rebuilt with its selection, since both come from the model and may
    // change together.
    FillChoice(m_textStyle, m_model.GetEffects(), m_model.GetEffect());
    m_textFringed->SetValue(m_model.GetFringe() != 0);
    if (m_textContrast->GetValue() != m_model.GetContrast()) m_textContrast->SetValue(m_model.GetContrast());
    m_textContrastValue->SetLabel(U(m_model.GetContrastText()));
    // The swatch is drawn anew from the colour and the enabled state, so it has to follow a change
    // in either.
    m_textFringeColour->SetBitmap(
        FringeSwatch(m_model.GetFringeColour(), m_model.Control(CTextStyleBase::kFringeColour).enabled));
    ApplyControlStates(this, m_model.GetControlStates());
  }

 private:
  CThemeTextStyleDlg& m_model;
};

// ---- Control style ----------------------------------------------------------------------------------------

class CThemeObjStyleWindow : public CThemeObjStyleBase, public qv::objects::IStylePageView {
 public:
  // The view is registered before Open and removed in the destructor, so the model holds a view
  // pointer only while this window exists. Handlers call ShowStyleValues themselves, so the
  // controls agree with the model even if it sends no notice.
  CThemeObjStyleWindow(wxWindow* parent, CThemeObjStyleDlg& model) : CThemeObjStyleBase(parent), m_model(model) {
    m_model.SetStyleView(this);
    m_model.Open();
    // A choice the page refuses shows the page's values again.
    m_styleList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.ChooseStyle(m_styleList->GetSelection());
      ShowStyleValues();
    });
    // Each radio button sends a fixed value instead of reading its own state, and the refresh then
    // sets the pair from the model.
    m_aliased->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.SetAliased(TRUE);
      ShowStyleValues();
    });
    m_antiAliased->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.SetAliased(FALSE);
      ShowStyleValues();
    });
    CancelPutsBack(*this, [this] { m_model.Cancel(); });
    ShowStyleValues();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeObjStyle", m_styleList);
    CentreOnParent();
  }
  ~CThemeObjStyleWindow() override { m_model.SetStyleView(nullptr); }

  // The list locked while anti-aliased (its first style shown), the
  // radios greyed on panels without an aliasing choice.
  void ShowStyleValues() override {
    // The list is filled before its enabled state is set, so a locked list still shows the model's
    // style.
    FillChoice(m_styleList, CThemeObjStyleDlg::StyleNames(), m_model.GetStyle());
    m_styleList->Enable(m_model.StyleList().IsEnabled() != FALSE);
    // The two buttons get opposite values from one model field, so exactly one is set. Any value
    // other than 0 counts as aliased.
    m_aliased->SetValue(m_model.GetAliased() != 0);
    m_antiAliased->SetValue(m_model.GetAliased() == 0);
    m_aliased->Enable(m_model.AreAliasRadiosEnabled() != FALSE);
    m_antiAliased->Enable(m_model.AreAliasRadiosEnabled() != FALSE);
  }

 private:
  CThemeObjStyleDlg& m_model;
};

// ---- Graphic file -----------------------------------------------------------------------------------------

class CThemeResWindow : public CThemeResBase {
 public:
  // The list works by name, not by index: the selection is set and reported as text, so its order
  // does not matter to the model. A selected name that is not in the list leaves nothing selected,
  // because a freshly filled choice has no selection.
  CThemeResWindow(wxWindow* parent, const CString& ini, CThemeResDlg& model)
      : CThemeResBase(parent), m_ini(ini), m_model(model) {
    m_model.Open();
    for (const CString& name : m_model.GetNames()) m_resources->Append(U(name));
    m_resources->SetStringSelection(U(m_model.GetSelectedName()));
    m_resources->Enable(m_model.IsListEnabled() != FALSE);
    m_resources->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.Choose(A(m_resources->GetStringSelection()));
      ShowApply();
    });
    // A third answer beside OK and Cancel. RunThemeStyleDialog tells it apart and finishes the
    // model with kClear, so kClear must differ from both of the toolkit's ids.
    m_clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(CThemeResDlg::kClear); });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    ShowApply();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeRes", m_resources);
    CentreOnParent();
  }

 private:
  // The apply button is the one with the id wxID_OK. Its state is asked again after each choice
  // and once at opening.
  void ShowApply() { FindWindow(wxID_OK)->Enable(m_model.IsApplyEnabled() != FALSE); }
  // A file chosen here ends the dialog with OK at once, whatever the state of the apply button. A
  // cancelled file dialog returns to this one.
  void Browse() {
    if (BrowseThemeGraphic(this, m_ini, m_model)) EndModal(wxID_OK);
  }
  const CString m_ini;
  CThemeResDlg& m_model;
};

// ---- Page style properties --------------------------------------------------------------------------------

// The page properties' "Display" and "Image" pages over a page style: the
// background colour, and the background graphic from the theme's graphics
// or a file, its fit and its dithering. What a page style has no use for
// (size, grid, resizing, the dynamic graphic, compression) is not shown.
// The two pages' controls, open to the sheet.
class CThemeMainPage : public CMainPageBase {
 public:
  using CMainPageBase::CMainPageBase;
  using CMainPageBase::m_colour;
  using CMainPageBase::m_colourSample;
  using CMainPageBase::m_gridH;
  using CMainPageBase::m_reposition;
  using CMainPageBase::m_width;
};
// The using lines make inherited members public, because the sheet, not the page, binds their
// handlers and fills them.
class CThemeImagePage : public CPageImagePageBase {
 public:
  using CPageImagePageBase::CPageImagePageBase;
  using CPageImagePageBase::m_16Bits;
  using CPageImagePageBase::m_additional;
  using CPageImagePageBase::m_bits16;
  using CPageImagePageBase::m_bits8;
  using CPageImagePageBase::m_browse;
  using CPageImagePageBase::m_clear;
  using CPageImagePageBase::m_compress;
  using CPageImagePageBase::m_ditherType;
  using CPageImagePageBase::m_ditherTypeLabel;
  using CPageImagePageBase::m_enableDithering;
  using CPageImagePageBase::m_graphics;
  using CPageImagePageBase::m_graphicsLabel;
  using CPageImagePageBase::m_preview;
  using CPageImagePageBase::m_serialJoinPath;
  using CPageImagePageBase::m_stretch;
  using CPageImagePageBase::m_tile;
};

// The model holds the values and the controls only mirror them. A handler writes to the model and
// then calls ShowValues where other controls depend on the change; the fit and the dither method
// affect no other control, so theirs do not.
class CThemePagePropWindow : public CPagePropSheetBase {
 public:
  CThemePagePropWindow(wxWindow* parent, const CString& ini, Page& page, CThemePagePropSheet& model,
                       std::function<void(int)> help)
      : CPagePropSheetBase(parent), m_ini(ini), m_page(page), m_model(model) {
    // Copied now so that the help handler can keep the number alone, without a reference to the
    // page or the window.
    const int panelCode = page.GetPanelCode();
    m_model.Open();
    SetTitle(U(m_model.GetTitle()));
    // The notebook is the parent of both pages and destroys them; the members only point to them.
    m_main = new CThemeMainPage(m_pages);
    m_image = new CThemeImagePage(m_pages);
    m_pages->AddPage(m_main, "Display", true);
    m_pages->AddPage(m_image, "Image");
    for (wxWindow* member : {static_cast<wxWindow*>(m_main->m_width), static_cast<wxWindow*>(m_main->m_gridH),
                             static_cast<wxWindow*>(m_main->m_reposition)})
      HideGroup(member);
    HideGroup(m_image->m_serialJoinPath);
    for (wxWindow* unused :
         {static_cast<wxWindow*>(m_image->m_additional), static_cast<wxWindow*>(m_image->m_compress)})
      unused->Hide();
    m_image->m_graphicsLabel->SetLabel("Theme graphics:");
    // This style tells the toolkit not to erase the background first. The buffered paint DC in
    // PaintPicture requires it, and the handler then has to paint the whole area.
    m_image->m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_image->m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPicture(); });
    // The colour in a framed swatch; a colour left unpainted is crossed.
    m_main->m_colourSample->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_main->m_colourSample->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      // A paint DC must be made on each paint event; without one Windows keeps the area invalid
      // and sends the event again and again.
      wxPaintDC dc(m_main->m_colourSample);
      const CThemePagePropSheet::Values& values = m_model.GetValues();
      const COLORREF c = values.background;
      const wxSize size = m_main->m_colourSample->GetClientSize();
      dc.SetPen(*wxBLACK_PEN);
      dc.SetBrush(wxBrush(wxColour(GetRValue(c), GetGValue(c), GetBValue(c))));
      // The 0x02 bit replaces the colour with white, and the same bit draws the two diagonals
      // after the rectangle, which would otherwise cover them.
      if (values.options & 0x02) dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(0, 0, size.x, size.y);
      if (values.options & 0x02) {
        dc.DrawLine(0, 0, size.x, size.y);
        dc.DrawLine(0, size.y, size.x, 0);
      }
    });
    m_main->m_colour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const CThemePagePropSheet::Values& values = m_model.GetValues();
      // The picker starts from the present colour and kind, and both parts of the answer are kept,
      // unlike the fringe colour. Cancel returns before the model is touched.
      const std::optional<qv::pickers::ColourChoice> chosen = ChooseColour(
          this, {values.background, values.options, 0}, m_model.GetOfferedColourKinds(), wxGetMousePosition());
      if (!chosen) return;
      m_model.SetBackground(chosen->colour, chosen->kind);
      ShowValues();
    });
    m_image->m_graphics->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.ChooseGraphic(A(m_image->m_graphics->GetStringSelection()));
      ShowValues();
    });
    m_image->m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    m_image->m_clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.ClearGraphic();
      ShowValues();
    });
    m_image->m_tile->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.SetTile(0); });
    m_image->m_stretch->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.SetTile(1); });
    m_image->m_enableDithering->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
      m_model.SetDither(event.IsChecked() ? TRUE : FALSE);
      ShowValues();
    });
    m_image->m_ditherType->Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.ChooseDitherMethod(m_image->m_ditherType->GetSelection()); });
    // Needs the full refresh because the dither method is usable only while bits16 is 0.
    m_image->m_bits8->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.Set16Bit(0);
      ShowValues();
    });
    m_image->m_bits16->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.Set16Bit(1);
      ShowValues();
    });
    m_image->m_16Bits->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
      m_model.Set16Bit(event.IsChecked() ? 1 : 0);
      ShowValues();
    });
    m_image->m_16Bits->Hide();
    CancelPutsBack(*this, [this] { m_model.Cancel(); });
    // This handler replaces the toolkit's own OK handling, as it does not skip the event. The
    // model is confirmed before the dialog ends, so the caller has only the answer to look at.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_model.OK();
          EndModal(wxID_OK);
        },
        wxID_OK);
    // Captures copies of the function and the panel code, not the window. An empty function is
    // allowed and makes the button do nothing; MakeThemeStyleDialogs passes one.
    Bind(
        wxEVT_BUTTON,
        [help, panelCode](wxCommandEvent&) {
          if (help) help(CThemePagePropSheet::HelpTopic(panelCode));
        },
        wxID_HELP);
    ShowValues();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemePagePropSheet", m_pages);
    CentreOnParent();
  }

 private:
  // Hiding a static box hides the controls inside it, so naming one member removes its whole
  // group. A member whose parent is not a static box is hidden alone.
  static void HideGroup(wxWindow* member) {
    wxWindow* frame = wxDynamicCast(member->GetParent(), wxStaticBox) ? member->GetParent() : member;
    frame->Hide();
  }
  // A separate graphic model is made just to drive the file dialog and is dropped on return. Only
  // the chosen path goes on to the sheet's model, so the sheet's Cancel still covers the change.
  void Browse() {
    CThemeResDlg files(m_page, 182);
    if (!BrowseThemeGraphic(this, m_ini, files)) return;
    m_model.BrowseGraphic(files.GetPath());
    ShowValues();
  }
  void ShowValues() {
    const CThemePagePropSheet::Values& values = m_model.GetValues();
    m_main->m_colourSample->Refresh();
    m_image->m_graphics->Clear();
    // A graphic that is not among the theme's names, such as one from a file, is added so that it
    // can be selected. With names A and B and the graphic C, the list becomes A, B, C with C
    // selected. The added name goes into this local list, not into the model.
    std::vector<CString> names = m_model.GetGraphicNames();
    if (!values.graphic.IsEmpty() && std::find(names.begin(), names.end(), values.graphic) == names.end())
      names.push_back(values.graphic);
    for (const CString& name : names) m_image->m_graphics->Append(U(name));
    m_image->m_graphics->SetStringSelection(U(values.graphic));
    m_image->m_tile->SetValue(values.tile == 0);
    m_image->m_stretch->SetValue(values.tile != 0);
    m_image->m_enableDithering->SetValue(values.dither != FALSE);
    FillChoice(m_image->m_ditherType, m_model.GetDitherMethodNames(), m_model.GetDitherSelection());
    // The method matters only with dithering on and bits16 at 0; in the other cases the choice and
    // its label are greyed but keep their selection.
    m_image->m_ditherType->Enable(values.dither != FALSE && values.bits16 == 0);
    m_image->m_ditherTypeLabel->Enable(values.dither != FALSE && values.bits16 == 0);
    m_image->m_bits8->SetValue(values.bits16 == 0);
    m_image->m_bits16->SetValue(values.bits16 != 0);
    // The frame's title names the graphic. When the preview has no static box as its parent, the
    // title is left out.
    if (wxStaticBox* frame = wxDynamicCast(m_image->m_preview->GetParent(), wxStaticBox))
      frame->SetLabel(values.graphic.IsEmpty() ? wxString("Image") : "Image: " + U(values.graphic));
    // The picture must be loaded before the repaint, since painting uses only m_picture and never
    // loads anything.
    LoadPicture();
    m_image->m_preview->Refresh();
  }
  // The graphic shown: the file browsed for, else the theme's graphic of
  // that name.
  void LoadPicture() {
    // Cleared first, so each early return below leaves an invalid image, which PaintPicture shows
    // as an empty area instead of the previous graphic.
    m_picture = wxImage();
    const CThemePagePropSheet::Values& values = m_model.GetValues();
    if (values.graphic.IsEmpty()) return;
    // Keeps the toolkit's load errors from popping up as messages until this function returns; a
    // picture that fails to load just stays blank.
    wxLogNull quiet;
    // A browsed file that is gone or cannot be decoded does not end the search: control falls
    // through to the theme's graphic of the same name.
    if (!m_model.GetGraphicPath().IsEmpty() && wxFileExists(U(m_model.GetGraphicPath())) &&
        m_picture.LoadFile(U(m_model.GetGraphicPath())))
      return;
    CTheme* theme = m_page.GetTheme();
    const CThemeRes* graphic = theme ? theme->FindGraphic(values.graphic) : nullptr;
    if (!graphic || !graphic->HasImage()) return;
    const std::vector<BYTE>& data = graphic->GetImage()->GetData();
    // The stream reads straight from the graphic's bytes without copying them, so they must stay
    // unchanged until LoadFile returns. The image keeps its own decoded pixels.
    wxMemoryInputStream in(data.data(), data.size());
    m_picture.LoadFile(in);
  }
  // Fitted into the frame with its proportions, centred.
  void PaintPicture() {
    // Made before the early return, so an empty preview still counts as painted and is cleared to
    // the background colour.
    wxAutoBufferedPaintDC dc(m_image->m_preview);
    dc.SetBackground(wxBrush(m_image->m_preview->GetBackgroundColour()));
    dc.Clear();
    const wxSize area = m_image->m_preview->GetClientSize();
    if (!m_picture.IsOk() || m_picture.GetWidth() <= 0 || m_picture.GetHeight() <= 0 || area.x <= 0 || area.y <= 0)
      return;
    // The smaller ratio keeps the picture inside the area, and small pictures are enlarged. A 50 x
    // 25 picture in a 200 x 200 area gets min(4, 8) = 4, becomes 200 x 100 and is drawn at (0,
    // 50). The lower limit of 1 keeps a very thin picture from rounding to a size of 0.
    const double scale = std::min(static_cast<double>(area.x) / m_picture.GetWidth(),
                                  static_cast<double>(area.y) / m_picture.GetHeight());
    const wxSize fitted(std::max(1, static_cast<int>(m_picture.GetWidth() * scale)),
                        std::max(1, static_cast<int>(m_picture.GetHeight() * scale)));
    dc.DrawBitmap(wxBitmap(m_picture.Scale(fitted.x, fitted.y, wxIMAGE_QUALITY_BILINEAR)), (area.x - fitted.x) / 2,
                  (area.y - fitted.y) / 2);
  }

  const CString m_ini;
  Page& m_page;
  CThemePagePropSheet& m_model;
  wxImage m_picture;
  CThemeMainPage* m_main = nullptr;
  CThemeImagePage* m_image = nullptr;
};

}  // namespace

// Runs the small dialog that belongs to a command number and returns TRUE when its answer was
// taken, FALSE on Cancel or for a number not listed. In each case with a model, the model is
// declared before its window. The window is therefore destroyed first, and its destructor can
// still reach the model to clear the view.
bool RunThemeStyleDialog(wxWindow* parent, Page& page, const CString& ini, int command, std::function<void()> preview) {
  LoadDialogResources();
  switch (command) {
    // The one case without a model: the text goes from the page to the dialog and back only after
    // OK.
    case 144: {
      CThemeTextDlg dialog(parent, page.GetTextStart());
      if (dialog.ShowModal() != wxID_OK) return false;
      page.SetText(dialog.Text());
      return true;
    }
    case 167: {
      CThemeFrameStyleDlg model(page);
      model.onPreview = preview;
      CThemeFrameStyleWindow dialog(parent, model);
      if (dialog.ShowModal() != wxID_OK) return false;
      // The window's own OK button does not confirm this model, so it is done here; Cancel has
      // already been handled inside the dialog. The state, text alignment, control and text style
      // cases follow the same order.
      model.OK();
      return true;
    }
    case 150: {
      CThemeStateStyleDlg model(page);
      model.onPreview = preview;
      CThemeStateStyleWindow dialog(parent, model, page.GetPanelCode());
      if (dialog.ShowModal() != wxID_OK) return false;
      model.OK();
      return true;
    }
    case 126: {
      CThemeGraphAlignDlg model(page);
      CThemeGraphAlignWindow dialog(parent, model);
      // Nothing is confirmed here, because the window has already called the model's OK while
      // closing.
      return dialog.ShowModal() == wxID_OK;
    }
    case 145: {
      CThemeTextAlignDlg model(page);
      model.onPreview = preview;
      CThemeTextAlignWindow dialog(parent, model);
      if (dialog.ShowModal() != wxID_OK) return false;
      model.OK();
      return true;
    }
    case 128:
    // Both commands use one dialog, and the number given to the model is what sets them apart.
    case 182: {
      CThemeResDlg model(page, command);
      CThemeResWindow dialog(parent, ini, model);
      const int answer = dialog.ShowModal();
      // Three answers are possible: wxID_OK finishes with kApply and kClear with kClear, both
      // returning TRUE, while anything else leaves the model unfinished and returns FALSE.
      if (answer != wxID_OK && answer != CThemeResDlg::kClear) return false;
      model.Finish(answer == wxID_OK ? CThemeResDlg::kApply : CThemeResDlg::kClear);
      return true;
    }
    case 166: {
      CThemeObjStyleDlg model(page);
      model.onPreview = preview;
      CThemeObjStyleWindow dialog(parent, model);
      if (dialog.ShowModal() != wxID_OK) return false;
      model.OK();
      return true;
    }
    case 168: {
      CThemeTextStyleDlg model(page);
      model.onPreview = preview;
      CThemeTextStyleWindow dialog(parent, model);
      if (dialog.ShowModal() != wxID_OK) return false;
      model.OK();
      return true;
    }
    default: return false;
  }
}

namespace {

// The dialogs a style shows while its properties run: those of what holds
// it, each property dialog told the theme being edited and the opener's
// preview, which follows every change the dialog takes.
class EditedThemeDialogs : public qv::objects::IObjectDialogHolder {
 public:
  // Copies the running services and replaces only the property dialog, so the others work as
  // before. With no services the members keep their defaults. The new function calls the original
  // through the shown pointer, not through the copy, which would call itself for ever; the
  // original services must therefore outlive this holder.
  EditedThemeDialogs(const qv::objects::ObjectDialogServices* shown, CTheme* theme, std::function<void()> preview) {
    if (!shown) return;
    m_dialogs = *shown;
    if (shown->propertyDialog)
      m_dialogs.propertyDialog = [shown, theme, preview = std::move(preview)](qv::objects::PropertyDialogRun& run,
                                                                              CDrawObj& object) {
        // Both fields are set before the run is passed on, so the property dialog has them from
        // its start.
        run.editedTheme = theme;
        run.refreshOwner = preview;
        return shown->propertyDialog(run, object);
      };
  }
  virtual ~EditedThemeDialogs() = default;
  // Points into this object, so the result is valid only while the holder lives.
  const qv::objects::ObjectDialogServices* GetHeldObjectDialogs() const override { return &m_dialogs; }

 private:
  qv::objects::ObjectDialogServices m_dialogs;
};

}  // namespace

// Returns FALSE without a current style. For a page style the result tells OK from Cancel; for an
// object style it is TRUE once the dialog has been shown, whatever the answer was.
bool ShowThemeStyleProperties(wxWindow* parent, Page& page, const CString& ini, std::function<void()> preview,
                              std::function<void(int)> help) {
  CDrawObj* style = page.GetCurrentStyle();
  if (!style) return false;
  // The kind of style is found by its type at run time: a page style gets the sheet above,
  // anything else its own properties dialog.
  if (auto* pageStyle = dynamic_cast<CThemePage*>(style)) {
    LoadDialogResources();
    CThemePagePropSheet model(page, *pageStyle);
    model.onPreview = preview;
    CThemePagePropWindow dialog(parent, ini, page, model, std::move(help));
    return dialog.ShowModal() == wxID_OK;
  }
  // An object style opens its kind's own properties in theme mode ("Theme
  // Button Properties" and the like); Cancel there puts it back. Its
  // graphic pages take the theme's graphics and keep them in step: the
  // dialogs of the run that shows the style are lent with the theme told
  // to each property dialog they open.
  {
    // The inner block limits the loan. The loan is declared after the holder and so ends first,
    // while the holder it refers to still exists, and both are gone before the preview runs.
    // Without running services a null pointer is lent instead of an empty holder.
    const qv::objects::ObjectDialogServices* shown = qv::objects::FindObjectDialogs(*style);
    EditedThemeDialogs editing(shown, page.GetTheme(), preview);
    const qv::objects::HeldDialogsLoan lent(*style, shown ? &editing : nullptr);
    style->ShowThemePropertiesDialog(0);
  }
  // Runs after Cancel as well, so the preview also shows a style that has just been put back. An
  // empty function is skipped.
  if (preview) preview();
  return true;
}

// The caller receives a newly allocated list and has to see to its deletion or hand it to a
// control that does.
wxImageList* MakeThemeTreeImages() {
  const wxSize size(16, 16);
  auto* images = new wxImageList(size.x, size.y, true, kThemeImageCount);
  // The order here gives the image index: "theme-library" is 0 and "theme-style-none" is 5. A new
  // entry in the middle would shift the later ones.
  const std::pair<const char*, wxArtID> pictures[] = {
      {"theme-library", wxART_GO_HOME},         {"item-folder", wxART_FOLDER},
      {"item-folder-open", wxART_FOLDER_OPEN},  {"theme-style", wxART_NORMAL_FILE},
      {"theme-style-default", wxART_TICK_MARK}, {"theme-style-none", wxART_CROSS_MARK}};
  for (const auto& [name, fallback] : pictures) {
    // An icon of the program's own is used when it exists; otherwise the toolkit's stock art fills
    // the slot, so an absent drawing does not shift the indexes after it.
    const wxBitmapBundle drawing = qvuiwx::OwnIcon(name, size.x);
    images->Add(drawing.IsOk() ? drawing.GetBitmap(size) : wxArtProvider::GetBitmap(fallback, wxART_OTHER, size));
  }
  return images;
}

// Makes the nine dialogs without showing them and returns plain pointers to them. They are built
// over one shared empty theme and page instead of a theme being edited.
std::vector<wxDialog*> MakeThemeStyleDialogs(wxWindow* parent, const CString& ini) {
  LoadDialogResources();
  // The models live as long as the dialogs made here: the process.
  static CTheme theme;
  static Page page;
  // The page gets its theme before the dialog models are first built from it. The statics are
  // built on the first call only, so a later call makes new windows over the same models.
  page.SetTheme(&theme);
  static CThemeFrameStyleDlg frame(page);
  static CThemeStateStyleDlg state(page);
  static CThemeGraphAlignDlg align(page);
  static CThemeTextAlignDlg textAlign(page);
  static CThemeTextStyleDlg textStyle(page);
  static CThemeObjStyleDlg control(page);
  static CThemeResDlg graphic(page, 128);
  static CThemePage pageStyle;
  static CThemePagePropSheet sheet(page, pageStyle);
  return {new CThemePagePropWindow(parent, ini, page, sheet, {}),
          new CThemeTextDlg(parent, "Text"),
          new CThemeFrameStyleWindow(parent, frame),
          new CThemeStateStyleWindow(parent, state, 3),
          new CThemeGraphAlignWindow(parent, align),
          new CThemeTextAlignWindow(parent, textAlign),
          new CThemeTextStyleWindow(parent, textStyle),
          new CThemeObjStyleWindow(parent, control),
          new CThemeResWindow(parent, ini, graphic)};
}

}  // namespace qv::windows
