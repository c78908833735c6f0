// The small sub-dialogs of the object property dialogs, each holding one
// or two values of the object under one category:
//  - "Template Data" and "Editor Data" (`CDlgCommand`): a free text, taken
//    when the box loses the focus (Enter there is a line break);
//  - "Key Click" (`CDlgKeyClick`) and "Spring Return" (`CDlgSpringReturn`):
//    one check box each, applied at every click;
//  - "Signed Touch" (`CDlgSignedTouch`): a check box, applied when the
//    frame stores; forced on for a slider whose join is a described join on
//    compiler type 5;
//  - "Simulation Mode" (`CDlgSimulation`): Interlock, Momentary or Toggle;
//  - "Slew Rate" (`CDlgSlewRate`): a ramp rate in seconds, held in tenths;
//  - "Sound" (`CDlgSound`): the format of a sound object's WAVE data, shown
//    only;
//  - "Anchor" (`CObjAnchor`): the page edges the object keeps its distance
//    to and whether its width and height stay fixed;
//  - "Object Name" and "Description" (`CDlgDescription`): free texts; in
//    name mode '|' never enters the text and a name another object of the
//    page has is warned about.
#pragma once

#include <array>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvobjdialogs/subdialog.h"

class CObjectPage;

namespace qv::objdialogs {

// Resource names of the sub-dialogs' controls.
namespace controls {
inline constexpr const char* kCommandText = "m_commandText";
inline constexpr const char* kSuppressKeyClick = "m_suppressKeyClick";
inline constexpr const char* kSpringReturn = "m_springReturn";
inline constexpr const char* kSignedTouch = "m_signedTouch";
inline constexpr const char* kSimulationMode = "m_simulationMode";
inline constexpr const char* kRampRate = "m_rampRate";
inline constexpr const char* kDescriptionText = "m_descriptionText";
inline constexpr const char* kAnchorBoxes[6] = {"m_anchorLeft",   "m_anchorTop",        "m_anchorRight",
                                                "m_anchorBottom", "m_anchorFixedWidth", "m_anchorFixedHeight"};
}  // namespace controls

// Template 529: the template data or the editor data of the object.
class CDlgCommand : public CSubDialog {
 public:
  static constexpr int kTemplate = 529;
  CDlgCommand() : CSubDialog(kTemplate) {}
  void SetText(const CString& text) { m_text = text; }
  const CString& GetText() const { return m_text; }
  // The box lost the focus holding `typed`: taken and applied (nothing
  // while the frame initialises).
  void OnKillFocusText(const CString& typed);
  std::vector<const char*> GetControlNames() const override { return {controls::kCommandText}; }

 private:
  CString m_text;
};

// One check box over one flag, applied at every click: the key-click and
// the spring-return sub-dialogs.
class CCheckSubDialog : public CSubDialog {
 public:
  CCheckSubDialog(int templateId, const char* control) : CSubDialog(templateId), m_control(control) {}
  BOOL IsChecked() const { return m_flag != 0; }
  // The check box was clicked: the flag inverts and is applied.
  void OnClicked();
  std::vector<const char*> GetControlNames() const override { return {m_control}; }

 protected:
  int m_flag = 0;

 private:
  const char* m_control;
};

// Template 418, check box "S&uppress key click sound".
class CDlgKeyClick : public CCheckSubDialog {
 public:
  static constexpr int kTemplate = 418;
  CDlgKeyClick() : CCheckSubDialog(kTemplate, controls::kSuppressKeyClick) {}
  void SetSuppressKeyClick(int flag) { m_flag = flag; }
  int IsSuppressKeyClick() const { return m_flag; }
};

// Template 445, check box "Enable &Spring Return".
class CDlgSpringReturn : public CCheckSubDialog {
 public:
  static constexpr int kTemplate = 445;
  CDlgSpringReturn() : CCheckSubDialog(kTemplate, controls::kSpringReturn) {}
  void SetSpringReturn(int flag) { m_flag = flag; }
  int IsSpringReturn() const { return m_flag; }
};

// Template 553, check box "Enable Signed Touch".
class CDlgSignedTouch : public CSubDialog {
 public:
  static constexpr int kTemplate = 553;
  CDlgSignedTouch() : CSubDialog(kTemplate) {}
  void SetSignedTouch(int flag) { m_value = flag; }
  int IsSignedTouch() const { return m_value; }
  BOOL IsCheckBoxEnabled() const { return m_enabled; }
  // The join's mode decides whether the designer may change the box.
  void EnableCheckBox(BOOL enable) {
    m_enabled = enable;
    ShowValues();
  }
  // A slider whose join is one of the panel's described joins on compiler
  // type 5 always has signed touch, and the box cannot change it.
  void OnInitDialog() override;
  // A click inverts the value (the frame stores it with the rest).
  void OnClicked();
  std::vector<const char*> GetControlNames() const override { return {controls::kSignedTouch}; }

 private:
  int m_value = 0;
  BOOL m_enabled = TRUE;
};

// Template 551, drop-down list "Interlock", "Momentary", "Toggle".
class CDlgSimulation : public CSubDialog {
 public:
  static constexpr int kTemplate = 551;
  CDlgSimulation() : CSubDialog(kTemplate) {}
  static const std::vector<CString>& GetModeNames();
  void SetMode(int mode) { m_mode = mode; }
  int GetMode() const { return m_mode; }
  // Another mode chosen: held and applied.
  void OnSelChange(int index);
  std::vector<const char*> GetControlNames() const override { return {controls::kSimulationMode}; }

 private:
  int m_mode = 0;
};

// Template 779: "Ramp Rate:" in seconds ("Range: 0.1-10.0 second").
class CDlgSlewRate : public CSubDialog {
 public:
  static constexpr int kTemplate = 779;
  static constexpr int kMaxLength = 3;
  CDlgSlewRate() : CSubDialog(kTemplate) {}
  // The rate in tenths of a second.
  void SetRate(int tenths) { m_seconds = tenths * 0.1; }
  // The text read as seconds, in tenths (truncated).
  int GetRate() const;
  const CString& GetText() const { return m_text; }
  BOOL IsReady() const { return m_ready; }
  // Shows the held rate as "%.1f" and begins taking edits.
  void OnInitDialog() override;
  // The box changed to `typed`: the text becomes the number it reads as,
  // with one decimal (the box keeps what was typed).
  void OnChangeRate(const CString& typed);

 private:
  CString m_text;
  BOOL m_ready = FALSE;
  double m_seconds = 80.0;
};

// Template 447: the WAVE format of a sound object, shown read-only.
class CDlgSound : public CSubDialog {
 public:
  static constexpr int kTemplate = 447;
  CDlgSound() : CSubDialog(kTemplate) {}
  void SetFormatTag(WORD tag) { m_formatTag = tag; }
  void SetSampleRate(int rate) { m_sampleRate = rate; }
  void SetBitsPerSample(int bits) { m_bitsPerSample = bits; }
  void SetChannels(int channels) { m_channels = channels; }
  void SetDataSize(int size) { m_dataSize = size; }
  // The four texts the refresh shows ("PCM", "44100 Hz", "16 bit, mono",
  // "1024 bytes"); all empty while the frame edits an object's defaults.
  struct Texts {
    CString format, sampleRate, bitsChannels, size;
  };
  const Texts& GetTexts() const { return m_texts; }
  void Refresh() override;
  void OnInitDialog() override {}

 private:
  WORD m_formatTag = 0;
  int m_sampleRate = 0;
  int m_bitsPerSample = 0;
  int m_channels = 0;
  int m_dataSize = 0;
  Texts m_texts;
};

// Template 853 "Anchoring": six check boxes over the anchor mask.
class CObjAnchor : public CSubDialog {
 public:
  static constexpr int kTemplate = 853;
  static constexpr std::array<int, 6> kBits = {1, 2, 4, 8, 16, 32};
  static const std::array<CString, 6>& GetTexts();  // "Left" ... "FixedHeight"
  CObjAnchor() : CSubDialog(kTemplate) {}
  void SetAnchor(int mask) { m_mask = mask; }
  int GetAnchor() const { return m_mask; }
  BOOL IsFlagSet(int index) const { return m_flags[static_cast<size_t>(index)] != 0; }
  // Sets the flag of every bit the mask holds (the others stay as they are).
  void Refresh() override;
  // A click on box `index` (0 "Left" ... 5 "FixedHeight"): its flag
  // inverts and the mask is summed again; applied when the frame stores.
  void OnClicked(int index);
  std::vector<const char*> GetControlNames() const override;

 private:
  void RecalcMask();
  int m_mask = 0;
  std::array<int, 6> m_flags{};
};

// Template 138: the object's name or its description.
class CDlgDescription : public CSubDialog {
 public:
  static constexpr int kTemplate = 138;
  CDlgDescription() : CSubDialog(kTemplate) {}
  void SetText(const CString& text) { m_text = text; }
  const CString& GetText() const { return m_text; }
  // Name mode: '|' is kept out and names used on the page are warned of.
  void SetNameMode(int on) { m_nameMode = on; }
  int IsNameMode() const { return m_nameMode; }
  void SetPageItem(CObjectPage* page) { m_pageItem = page; }
  // The box changed to `typed`: in name mode a '|' is taken out again;
  // TRUE when the box must show GetText() again with the caret at
  // GetCaret().
  BOOL OnChangeText(const CString& typed);
  int GetCaret() const { return m_caret; }
  // The box lost the focus: in name mode a name that another object of
  // the page has is warned of (and still taken); then the text is applied.
  void OnKillFocusText(const CString& typed);
  std::vector<const char*> GetControlNames() const override { return {controls::kDescriptionText}; }

  static constexpr const char* kNameUsedText =
      "WARNING!\nObject with this name already exists on this page.\nPlease use another name.";

 private:
  CObjectPage* m_pageItem = nullptr;
  CString m_text;
  int m_nameMode = 0;
  int m_caret = 0;
};

}  // namespace qv::objdialogs
