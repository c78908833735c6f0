// The video windows' "Design" page on the screen: the size and aspect
// radios checked only as the model says (a press is the model's choice),
// the pad list or the touch area switch.
#include "videopagewindows.h"

#include <array>

#include "choicefill.h"
#include "qvobjdialogs/videopages.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;
using SizePage = CVideoSizePage;

class CVideoSizePageWindow : public CVideoSizePageBase, public IEditorView {
 public:
  CVideoSizePageWindow(wxWindow* parent, SizePage& page) : CVideoSizePageBase(parent), m_page(page) {
    m_page.SetView(this);
    m_sizes = {m_sizeUser, m_sizeFull, m_sizeQuarter};
    m_aspects = {m_aspectNone, m_aspect43, m_aspect169};
    for (int i = 0; i < 3; ++i) {
      m_sizes[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
        m_page.SelectSizeMode(i);
        ShowValues();
      });
      m_aspects[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
        m_page.SelectAspect(i);
        ShowValues();
      });
    }
    m_padArea->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnPadSelected(e.GetSelection()); });
    m_touchEnabled->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnTouchEnabled(); });
    m_page.OnInitDialog();
    ShowValues();
  }
  ~CVideoSizePageWindow() override { m_page.SetView(nullptr); }

  void ShowValues() override {
    if (m_page.m_nSizeMode >= 0 && m_page.m_nSizeMode < 3) m_sizes[static_cast<size_t>(m_page.m_nSizeMode)]->SetValue(true);
    if (m_page.m_nAspect >= 0 && m_page.m_nAspect < 3) m_aspects[static_cast<size_t>(m_page.m_nAspect)]->SetValue(true);
    FillChoice(m_padArea, m_page.GetPadEntries(), m_page.m_nPad);
    m_touchEnabled->SetValue(m_page.m_nPad != 0);
    for (const char* name : {SizePage::kSizeGroup, SizePage::kSizes[0], SizePage::kSizes[1], SizePage::kSizes[2], SizePage::kPadGroup,
                             SizePage::kPadList, SizePage::kTouchEnabled, SizePage::kAspectGroup, SizePage::kAspects[0],
                             SizePage::kAspects[1], SizePage::kAspects[2]})
      if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name))) {
        control->Show(m_page.GetControl(name).shown);
        control->Enable(m_page.GetControl(name).enabled);
      }
    Layout();
  }

 private:
  SizePage& m_page;
  std::array<wxRadioButton*, 3> m_sizes{};
  std::array<wxRadioButton*, 3> m_aspects{};
};

}  // namespace

wxWindow* MakeVideoPageWindow(wxWindow* parent, CObjectPropPage& page) {
  auto* size = dynamic_cast<SizePage*>(&page);
  return size ? new CVideoSizePageWindow(parent, *size) : nullptr;
}

}  // namespace qv::windows
