// The display kinds' "Design" pages on the screen. Each control shows,
// takes input and is checked as the page's model says; a radio button or
// box pressed is the model's choice, which may refuse it (the window then
// shows the model's marks again).
#include "typepagewindows.h"

#include <functional>

#include "choicefill.h"
#include "qvobjdialogs/typepages.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;

// Shows a page's controls as the model says: shown, enabled, the marks of
// radios and boxes, captions the model gives.
void ShowControls(wxWindow& panel, const CKindDesignPage& page) {
  // The model lists the names it has a say over; controls outside that list keep what the resource
  // gave them.
  for (const std::string& name : page.ControlNames()) {
    wxWindow* control = panel.FindWindow(wxXmlResource::GetXRCID(name.c_str()));
    // A name with no window on this panel is passed over, so the model may list more names than
    // the panel holds.
    if (!control) continue;
    const CKindDesignPage::Control& look = page.GetControl(name.c_str());
    control->Show(look.shown);
    control->Enable(look.enabled);
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
      // Only the marked radio is set, and wx then clears the others of its group. When the model
      // marks none of a group, the radios stay as they are.
      if (look.checked && !radio->GetValue()) radio->SetValue(true);
    } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
      box->SetValue(look.checked);
    }
    // An empty caption means the model has none to give, so the text from the resource stays. The
    // comparison spares a redraw when nothing changed.
    if (!look.caption.IsEmpty() && control->GetLabel() != U(look.caption)) control->SetLabel(U(look.caption));
  }
}

// A page window over its model: told to show it, it shows it.
template <class Base, class Model>
class CDesignPageWindow : public Base, public IEditorView {
 public:
  // The view is registered before the derived constructor runs, but the page is not filled here:
  // ShowOwn() is virtual and would not yet reach the derived class. Derived constructors therefore
  // end with Start().
  CDesignPageWindow(wxWindow* parent, Model& page) : Base(parent), m_page(page) { m_page.SetView(this); }
  // The model is held by reference and must outlive the window. Clearing the view keeps it from
  // calling a window that is gone.
  ~CDesignPageWindow() override { m_page.SetView(nullptr); }
  void ShowValues() override {
    ShowControls(*this, m_page);
    ShowOwn();
    // Controls may have been hidden, shown or given a longer caption, so the sizers are run again
    // last. The "this->" is needed because Layout() comes from a base that depends on a template
    // parameter.
    this->Layout();
  }

 protected:
  // The page's window is made: the model's initialisation, then its values.
  void Start() {
    // Called last in each derived constructor, once handlers are bound and fixed lists filled, so
    // values that the model shows from here find the controls ready. OnInitDialog() comes first
    // because UpdateControls() works on what it sets up.
    m_page.OnInitDialog();
    m_page.UpdateControls();
  }
  // Hook for values that the general pass over shown, enabled, marks and captions does not cover,
  // such as combo text and list entries. It runs after that pass and before Layout().
  virtual void ShowOwn() {}
  void OnRadio(wxRadioButton* radio, std::function<void()> chosen) {
    // wx has already moved the mark when this event arrives. If B is pressed and the model stays
    // with A, ShowValues() sets A again, which clears B. The callback is captured by value because
    // it is used long after OnRadio() has returned.
    radio->Bind(wxEVT_RADIOBUTTON, [this, chosen](wxCommandEvent&) {
      chosen();
      ShowValues();
    });
  }
  void OnBox(wxCheckBox* box, std::function<void()> clicked) {
    // The box has already flipped itself here; the callback passes no state, and ShowValues() then
    // sets the box to the model's mark whatever the click did.
    box->Bind(wxEVT_CHECKBOX, [this, clicked](wxCommandEvent&) {
      clicked();
      ShowValues();
    });
  }
  Model& m_page;
};

// Gauge page: besides the radios and the sign box it has an editable thickness combo, whose text
// the general pass does not handle, hence ShowOwn().
class CGaugePageWindow : public CDesignPageWindow<CGaugePageBase, CGaugePage> {
 public:
  CGaugePageWindow(wxWindow* parent, CGaugePage& page) : CDesignPageWindow(parent, page) {
    // The entries are fixed, so they are added once, before Start() shows the model's text in the
    // combo.
    for (const CString& entry : CGaugePage::ThicknessEntries()) m_thickness->Append(U(entry));
    OnRadio(m_indicatorNone, [this] { m_page.SelectIndicatorType(CGaugePage::kNone); });
    OnRadio(m_indicatorBar, [this] { m_page.SelectIndicatorType(CGaugePage::kBar); });
    OnRadio(m_indicatorLine, [this] { m_page.SelectIndicatorType(CGaugePage::kLine); });
    OnRadio(m_oneDimension, [this] { m_page.SelectOneDimension(); });
    OnRadio(m_twoDimensions, [this] { m_page.SelectTwoDimensions(); });
    OnRadio(m_directionFirst, [this] { m_page.SelectDirection(CGaugePage::kFirstDirection); });
    OnRadio(m_directionSecond, [this] { m_page.SelectDirection(CGaugePage::kSecondDirection); });
    OnBox(m_gaugeSigned, [this] { m_page.OnSignedFeedback(); });
    // A pick from the list goes to the model as an index, while typed text goes as a string
    // through the handler below.
    m_thickness->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { m_page.OnSelchangeThickness(e.GetSelection()); });
    m_thickness->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      // Text equal to the model's own is no edit: if the model holds "3" and the box reads "3",
      // nothing is passed on. Only a difference counts as typing.
      if (m_thickness->GetValue() != U(m_page.GetThicknessText()))
        m_page.OnEditchangeThickness(A(m_thickness->GetValue()));
    });
    Start();
  }

 private:
  void ShowOwn() override {
    const wxString text = U(m_page.GetThicknessText());
    // ChangeValue() sends no wxEVT_TEXT, so showing a value does not come back as an edit.
    // Skipping equal text also leaves the caret where the user is typing.
    if (m_thickness->GetValue() != text) m_thickness->ChangeValue(text);
  }
};

class CDigitalGaugePageWindow : public CDesignPageWindow<CDigitalGaugePageBase, CDigitalGaugePage> {
 public:
  CDigitalGaugePageWindow(wxWindow* parent, CDigitalGaugePage& page) : CDesignPageWindow(parent, page) {
    // The array order carries the meaning: the place in the array is the value handed to the
    // model.
    wxRadioButton* const decimals[5] = {m_decimal0, m_decimal1, m_decimal2, m_decimal3, m_decimal4};
    wxRadioButton* const digits[5] = {m_digits1, m_digits2, m_digits3, m_digits4, m_digits5};
    for (int i = 0; i < 5; ++i) {
      OnRadio(decimals[i], [this, i] { m_page.SelectDecimalPos(i); });
      // Decimal places count from 0 but digits from 1, so the third radio of each row (i = 2)
      // selects 2 decimals and 3 digits.
      OnRadio(digits[i], [this, i] { m_page.SelectDigits(i + 1); });
    }
    OnBox(m_digitalSigned, [this] { m_page.OnSignedFeedback(); });
    Start();
  }
};

class CHexGaugePageWindow : public CDesignPageWindow<CHexGaugePageBase, CHexGaugePage> {
 public:
  CHexGaugePageWindow(wxWindow* parent, CHexGaugePage& page) : CDesignPageWindow(parent, page) {
    wxRadioButton* const digits[4] = {m_hexDigits1, m_hexDigits2, m_hexDigits3, m_hexDigits4};
    // Here the model takes the zero-based index, not the digit count: the radio for 4 digits
    // passes 3. This differs from the decimal gauge's digits above.
    for (int i = 0; i < 4; ++i) OnRadio(digits[i], [this, i] { m_page.SelectHexDigits(i); });
    OnBox(m_hexPrefix, [this] { m_page.OnPrefix(); });
    OnBox(m_hexSuffix, [this] { m_page.OnSuffix(); });
    Start();
  }
};

class CClockPageWindow : public CDesignPageWindow<CClockPageBase, CClockPage> {
 public:
  CClockPageWindow(wxWindow* parent, CClockPage& page) : CDesignPageWindow(parent, page) {
    OnRadio(m_hour12, [this] { m_page.SelectHourFormat(CClockPage::kHour12); });
    OnRadio(m_hour24, [this] { m_page.SelectHourFormat(CClockPage::kHour24); });
    OnRadio(m_offsetForward, [this] { m_page.SelectDirection(CClockPage::kForward); });
    OnRadio(m_offsetBackward, [this] { m_page.SelectDirection(CClockPage::kBackward); });
    OnBox(m_clockSeconds, [this] { m_page.OnSeconds(); });
    OnBox(m_blinkingColon, [this] { m_page.OnBlinkingColon(); });
    OnBox(m_clockSigned, [this] { m_page.OnSignedFeedback(); });
    // Both offsets are reported as list positions, which fit because ShowOwn() fills the lists
    // from the model's own entries.
    m_hourOffset->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnSelchangeHourOffset(e.GetSelection()); });
    m_minuteOffset->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnSelchangeMinuteOffset(e.GetSelection()); });
    Start();
  }

 private:
  void ShowOwn() override {
    // The entries are asked for again on each showing along with the selection, so list and index
    // always come from the same state of the model.
    FillChoice(m_hourOffset, m_page.GetHourEntries(), m_page.GetHourSelection());
    FillChoice(m_minuteOffset, m_page.GetMinuteEntries(), m_page.GetMinuteSelection());
  }
};

class CAnalogTimePageWindow : public CDesignPageWindow<CAnalogTimePageBase, CAnalogTimePage> {
 public:
  CAnalogTimePageWindow(wxWindow* parent, CAnalogTimePage& page) : CDesignPageWindow(parent, page) {
    OnRadio(m_timeHms, [this] { m_page.SelectFormat(CAnalogTimePage::kHms); });
    OnRadio(m_timeMs, [this] { m_page.SelectFormat(CAnalogTimePage::kMs); });
    OnBox(m_timeSigned, [this] { m_page.OnSignedFeedback(); });
    Start();
  }
};

class CADatePageWindow : public CDesignPageWindow<CADatePageBase, CADatePage> {
 public:
  CADatePageWindow(wxWindow* parent, CADatePage& page) : CDesignPageWindow(parent, page) {
    wxRadioButton* const formats[] = {m_dateFormat0, m_dateFormat1, m_dateFormat2,
                                      m_dateFormat3, m_dateFormat4, m_dateFormat5};
    // The bound 6 must match the array's length, and the order must match the model's format
    // numbers 0 to 5.
    for (int i = 0; i < 6; ++i) OnRadio(formats[i], [this, i] { m_page.SelectFormat(i); });
    Start();
  }
};

}  // namespace

// The page's dynamic type picks the window. The window belongs to its wx parent, while the page
// stays with the caller and must live longer, since the window's destructor still calls it.
wxWindow* MakeTypePageWindow(wxWindow* parent, CObjectPropPage& page) {
  if (auto* gauge = dynamic_cast<CGaugePage*>(&page)) return new CGaugePageWindow(parent, *gauge);
  if (auto* digital = dynamic_cast<CDigitalGaugePage*>(&page)) return new CDigitalGaugePageWindow(parent, *digital);
  if (auto* hex = dynamic_cast<CHexGaugePage*>(&page)) return new CHexGaugePageWindow(parent, *hex);
  if (auto* clock = dynamic_cast<CClockPage*>(&page)) return new CClockPageWindow(parent, *clock);
  if (auto* time = dynamic_cast<CAnalogTimePage*>(&page)) return new CAnalogTimePageWindow(parent, *time);
  if (auto* date = dynamic_cast<CADatePage*>(&page)) return new CADatePageWindow(parent, *date);
  return nullptr;
}

}  // namespace qv::windows
