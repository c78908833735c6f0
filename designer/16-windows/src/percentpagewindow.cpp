// The percent display's "Design" page on the screen: the range and
// precision radios, checked only as the model says (a press is the
// model's choice), and the two check boxes.
#include "percentpagewindow.h"

#include "qvobjdialogs/percentpage.h"
#include "xrcclasses.h"

#include <array>

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;

// The page holds the state and this window is its view. Handlers only tell the page what was
// pressed, and ShowValues() copies the page's answer back. The page must outlive the window.
class CPercentPageWindow : public CPercentPageBase, public IEditorView {
 public:
  CPercentPageWindow(wxWindow* parent, CPercentPage& page) : CPercentPageBase(parent), m_page(page) {
    // Set before OnInitDialog(), so the page already has its view when it initialises.
    m_page.SetView(this);
    m_range10->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.OnRange(0); });
    m_range100->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.OnRange(1); });
    m_precisions = {m_precision0, m_precision1, m_precision2, m_precision3};
    for (int i = 0; i < 4; ++i)
      m_precisions[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON,
                                                 [this, i](wxCommandEvent&) { m_page.OnPrecision(i); });
    m_appendPercent->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnAppendPercent(); });
    m_signedFeedback->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnSignedFeedback(); });
    m_page.OnInitDialog();
    ShowValues();
  }
  // The page may live on, so it must not keep a pointer to a destroyed window.
  ~CPercentPageWindow() override { m_page.SetView(nullptr); }

  // SetValue on a radio button or check box sends no event, so showing the values does not reach
  // the page's handlers.
  void ShowValues() override {
    (m_page.GetRange() == 0 ? m_range10 : m_range100)->SetValue(true);
    for (int i = 0; i < 4; ++i) {
      wxRadioButton* radio = m_precisions[static_cast<size_t>(i)];
      radio->SetLabel(U(m_page.PrecisionCaption(i)));
      // A precision outside 0 to 3 matches no radio, and this loop then checks none.
      if (i == m_page.GetPrecision()) radio->SetValue(true);
    }
    m_appendPercent->SetValue(m_page.GetAppendPercent() != 0);
    m_signedFeedback->SetValue(m_page.GetSignedFeedback() != 0);
    // Each name is both the page's key for the control and its XRC id; a name without a window is
    // skipped.
    for (const char* name :
         {CPercentPage::kRange10, CPercentPage::kRange100, CPercentPage::kRangeGroup, CPercentPage::kPrecisionGroup,
          CPercentPage::kAppend, CPercentPage::kSigned, CPercentPage::kPrecision[0], CPercentPage::kPrecision[1],
          CPercentPage::kPrecision[2], CPercentPage::kPrecision[3]})
      if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name))) {
        control->Show(m_page.GetControl(name).shown);
        control->Enable(m_page.GetControl(name).enabled);
      }
    // New captions and hidden controls change the sizes the sizers have to work with.
    Layout();
  }

 private:
  CPercentPage& m_page;
  std::array<wxRadioButton*, 4> m_precisions{};
};

}  // namespace

// The cast decides by the page's real type; a caller must be ready for null.
wxWindow* MakePercentPageWindow(wxWindow* parent, CObjectPropPage& page) {
  auto* percent = dynamic_cast<CPercentPage*>(&page);
  return percent ? new CPercentPageWindow(parent, *percent) : nullptr;
}

}  // namespace qv::windows
