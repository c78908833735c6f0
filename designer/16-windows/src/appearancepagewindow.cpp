// The "Appearance" page of an object dialog on the screen: the colour
// buttons with their swatches, and the state-style and frame editors in
// their places. The windows show what the models hold and hand every
// click, choice and slider move to them; a colour button opens the
// program's colour picker under the pointer.
#include "appearancepagewindow.h"

#include <wx/statbox.h>
#include <wx/utils.h>

#include <memory>

#include "qvgdi/cdc.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvwindows/pickers.h"
#include "qvwindows/surface.h"
#include "xrcclasses.h"

#include "choicefill.h"
#include "stylepagewindows.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;

constexpr int kSwatchSize = 13;

// ---- The page -------------------------------------------------------------------------------------------

class CAppearancePageWindow : public CObjectAppearancePageBase, public IEditorView, public IAppearancePageHost {
 public:
  CAppearancePageWindow(wxWindow* parent, CObjectAppearancePage& page)
      : CObjectAppearancePageBase(parent), m_page(page) {
    m_page.SetView(this);
    m_page.SetHost(this);
    m_buttons = {m_face, m_frame, m_text, m_bkground, m_indicator};
    for (int slot = 0; slot < kColourSlots; ++slot)
      m_buttons[static_cast<size_t>(slot)]->Bind(wxEVT_BUTTON,
                                                 [this, slot](wxCommandEvent&) { m_page.OnColourButton(slot); });
    auto* stylePlace = new wxBoxSizer(wxVERTICAL);
    m_stateStylePlace->SetSizer(stylePlace);
    m_styleWindow =
        new CStateStyleWindow(m_stateStylePlace, m_page.GetStateStyleDlg(), m_page.GetDialog().GetPanelCode());
    stylePlace->Add(m_styleWindow, 1, wxEXPAND);
    auto* framePlace = new wxBoxSizer(wxVERTICAL);
    m_framePlace->SetSizer(framePlace);
    m_frameWindow = new CFrameWindow(m_framePlace, m_page.GetFrameDlg());
    framePlace->Add(m_frameWindow, 1, wxEXPAND);
    m_page.OnInitDialog();
    ShowValues();
  }
  ~CAppearancePageWindow() override {
    m_page.SetView(nullptr);
    m_page.SetHost(nullptr);
  }

  void ShowValues() override {
    if (wxStaticBox* group = StyleGroupOf(m_face)) group->Enable(m_page.IsColourGroupEnabled() != FALSE);
    for (int slot = 0; slot < kColourSlots; ++slot) {
      wxButton* button = m_buttons[static_cast<size_t>(slot)];
      const CObjectAppearancePage::Button& state = m_page.GetButton(slot);
      button->Show(state.shown != FALSE);
      button->Enable(state.enabled != FALSE);
      button->SetBitmap(SwatchBitmap(slot));
    }
    m_styleWindow->ShowValues();
    m_frameWindow->ShowValues();
    Layout();
  }

  std::optional<qv::pickers::ColourChoice> PickColour(int, const qv::pickers::ColourChoice& current,
                                                      WORD offered) override {
    return ChooseColour(wxGetTopLevelParent(this), current, offered, wxGetMousePosition());
  }

 private:
  wxBitmap SwatchBitmap(int slot) const {
    return qv::windows::SwatchBitmap([&](HDC hdc) { m_page.PaintSwatch(hdc, slot); });
  }

  CObjectAppearancePage& m_page;
  std::array<wxButton*, kColourSlots> m_buttons{};
  CStateStyleWindow* m_styleWindow = nullptr;
  CFrameWindow* m_frameWindow = nullptr;
};

}  // namespace

// The swatch is drawn twice, on white and on black, so that what it leaves
// untouched stays the button's own face.
wxBitmap SwatchBitmap(const std::function<void(HDC)>& paint) {
  const auto onGround = [&](COLORREF ground) {
    return DrawToImage(kSwatchSize, kSwatchSize, [&](HDC hdc) {
      CDC dc(hdc);
      dc.FillSolidRect(CRect(0, 0, kSwatchSize, kSwatchSize), ground);
      dc.Detach();
      paint(hdc);
    });
  };
  wxImage onWhite = onGround(RGB(255, 255, 255));
  const wxImage onBlack = onGround(RGB(0, 0, 0));
  onWhite.InitAlpha();
  for (int y = 0; y < kSwatchSize; ++y)
    for (int x = 0; x < kSwatchSize; ++x) {
      const bool untouched = onWhite.GetRed(x, y) != onBlack.GetRed(x, y) ||
                             onWhite.GetGreen(x, y) != onBlack.GetGreen(x, y) ||
                             onWhite.GetBlue(x, y) != onBlack.GetBlue(x, y);
      onWhite.SetAlpha(x, y, untouched ? 0 : 255);
    }
  return wxBitmap(onWhite);
}

wxWindow* MakeAppearancePageWindow(wxWindow* parent, CObjectPropPage& page) {
  auto* appearance = dynamic_cast<CObjectAppearancePage*>(&page);
  return appearance ? new CAppearancePageWindow(parent, *appearance) : nullptr;
}

}  // namespace qv::windows
