// The line's "Appearance" page on the screen: the thickness list and the
// colour button with the colour's swatch; the button opens the program's
// colour picker under the pointer.
#include "linepagewindow.h"

#include <wx/utils.h>

#include "choicefill.h"
#include "qvobjdialogs/linepage.h"
#include "qvwindows/pickers.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;

class CLinePageWindow : public CLinePageBase, public IEditorView, public ILinePageHost {
 public:
  CLinePageWindow(wxWindow* parent, CLinePage& page) : CLinePageBase(parent), m_page(page) {
    m_page.SetView(this);
    m_page.SetHost(this);
    m_lineThickness->Bind(wxEVT_CHOICE,
                          [this](wxCommandEvent&) { m_page.OnSelchangeThickness(m_lineThickness->GetSelection()); });
    m_lineColour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.OnSelectColour(); });
    m_page.OnInitDialog();
    ShowValues();
  }
  ~CLinePageWindow() override {
    m_page.SetView(nullptr);
    m_page.SetHost(nullptr);
  }

  void ShowValues() override {
    FillChoice(m_lineThickness, CLinePage::ThicknessNames(), m_page.GetThickness() - 1);
    m_lineThickness->Enable(m_page.IsThicknessEnabled());
    m_lineColour->Enable(m_page.IsColourEnabled());
    // A 6 by 6 swatch in a black frame, for a plain colour only.
    wxImage swatch(8, 8);
    swatch.InitAlpha();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool frame = x == 0 || y == 0 || x == 7 || y == 7;
        const COLORREF colour = frame ? 0 : m_page.GetColour();
        swatch.SetRGB(x, y, GetRValue(colour), GetGValue(colour), GetBValue(colour));
        swatch.SetAlpha(x, y, m_page.ShowsSwatch() ? 255 : 0);
      }
    m_lineColour->SetBitmap(wxBitmap(swatch));
    Layout();
  }

  std::optional<qv::pickers::ColourChoice> PickColour(const qv::pickers::ColourChoice& current) override {
    return ChooseColour(wxGetTopLevelParent(this), current, 0, wxGetMousePosition());
  }

 private:
  CLinePage& m_page;
};

}  // namespace

wxWindow* MakeLinePageWindow(wxWindow* parent, CObjectPropPage& page) {
  auto* line = dynamic_cast<CLinePage*>(&page);
  return line ? new CLinePageWindow(parent, *line) : nullptr;
}

}  // namespace qv::windows
