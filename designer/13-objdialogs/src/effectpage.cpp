/*
 * Backs the dialog page for an object's translucency and its activation and inactivation effects,
 * including their speeds or durations. The setters take the stored numbers, OnInitDialog asks the
 * panel which controls to reveal and fills them from those numbers, and the handlers change the
 * members until StoreEffectPage reads them back through the getters. The values must be set before
 * OnInitDialog, since texts, selections and check boxes are derived from them there. The panel's
 * effect type steers the rules: type 5 packs an analog join with the level, and type 7 keeps
 * translucency and effects apart.
 */
#include "qvobjdialogs/effectpage.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qvcore/decimaltext.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/multipropdlg.h"
#include "qvobjdialogs/panelrules.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::objdialogs {

namespace {

// The two names of one effect value. The directions are opposite, so that the object leaves on the
// far side: value 3 is "Fly From Left" going in and "Fly To Right" going out.
struct TableEntry {
  const char* activation;
  const char* inactivation;
};
// By value.
constexpr std::array<TableEntry, 21> kEffectTable{{
    {"[None]", "[None]"},
    {"Dissolve", "Dissolve"},
    {"Emerge", "Emerge"},
    {"Fly From Left", "Fly To Right"},
    {"Fly From Top", "Fly To Bottom"},
    {"Fly From Right", "Fly To Left"},
    {"Fly From Bottom", "Fly To Top"},
    {"Fly From TopLeft", "Fly To BottomRight"},
    {"Fly From TopRight", "Fly To BottomLeft"},
    {"Fly From BottomLeft", "Fly To TopRight"},
    {"Fly From BottomRight", "Fly To TopLeft"},
    {"Roll From Left", "Roll To Right"},
    {"Roll From Top", "Roll To Bottom"},
    {"Roll From Right", "Roll To Left"},
    {"Roll From Bottom", "Roll To Top"},
    {"Roll From TopLeft", "Roll To BottomRight"},
    {"Roll From TopRight", "Roll To BottomLeft"},
    {"Roll From BottomLeft", "Roll To TopRight"},
    {"Roll From BottomRight", "Roll To TopLeft"},
    {"Collapse Inward", "Collapse Inward"},
    {"Expand Outward", "Expand Outward"},
}};

// The dialog's own six entries, which older libraries store as the index.
const std::vector<CString>& TemplateList() {
  // Positions here differ from the values in kEffectTable: "Fly From Left" is 2 in this list but 3
  // in the table. A value must therefore be read by the list it came from.
  static const std::vector<CString> list{"[None]",       "Dissolve",       "Fly From Left",
                                         "Fly From Top", "Fly From Right", "Fly From Bottom"};
  return list;
}

// Object properties the page asks about.
constexpr int kPropLevel = 2202;
constexpr int kPropOnOff = 2203;
constexpr int kPropInactivationSpeed = 2204;
constexpr int kPropInactivationList = 2205;
constexpr int kPropInactivationDuration = 2207;
constexpr int kPropActivationSpeed = 2210;
constexpr int kPropActivationList = 2211;
constexpr int kPropActivationDuration = 2214;

// Returns the raw answer, and the callers compare it themselves: most look for 2, the percentage
// level also accepts -1, and the on/off box appears for anything but 1.
int Ask(const qvpanelcaps::PanelRef& panel, int property) { return panel.IsPropSupport(property, 0, -1); }

CString Formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}
}  // namespace

// A value outside the table gives an empty name, which SelectName turns into no selection.
CString BuiltInEffectName(int value, bool activation) {
  if (value < 0 || value >= static_cast<int>(kEffectTable.size())) return CString();
  const TableEntry& entry = kEffectTable[static_cast<size_t>(value)];
  return activation ? entry.activation : entry.inactivation;
}

// Matches a name from either side, so "Fly To Right" gives 3 and "Fly From Right" gives 5. An
// unknown name gives -1.
int BuiltInEffectCode(const CString& name) {
  for (size_t value = 0; value < kEffectTable.size(); ++value)
    if (name == kEffectTable[value].activation || name == kEffectTable[value].inactivation)
      return static_cast<int>(value);
  return -1;
}

// For effect type 5 the low 16 bits hold the level and the high 16 bits the join: 458802 is 7 *
// 65536 + 50, so it unpacks to level 50 and join 7. For other types the whole value is the level.
PackedTranslucency UnpackTranslucency(int value, int effectType) {
  if (effectType != 5) return {value, 0};
  // Shifting an unsigned value keeps the sign bit from spreading into the join.
  const auto bits = static_cast<unsigned>(value);
  return {static_cast<int>(bits & 0xFFFFu), static_cast<int>(bits >> 16)};
}

// Reverses UnpackTranslucency. The masks keep an oversized level from spilling into the join's
// bits; for types other than 5 the join is dropped.
int PackTranslucency(const PackedTranslucency& value, int effectType) {
  if (effectType != 5) return value.level;
  const unsigned packed =
      ((static_cast<unsigned>(value.join) & 0xFFFFu) << 16) | (static_cast<unsigned>(value.level) & 0xFFFFu);
  return static_cast<int>(packed);
}

// ---- Values -------------------------------------------------------------------------------------

CObjectEffectPage::~CObjectEffectPage() = default;

std::vector<const char*> CObjectEffectPage::GetControlNames() const {
  return {kEnabled, kLevelSlider, kActivationList, kActivationSpeed, kInactivationSpeed, kInactivationList};
}

void CObjectEffectPage::SetEffectValue(int value) {
  // Read here as well as in OnInitDialog, because the page is loaded before its window exists and
  // the value cannot be unpacked without the type.
  m_effectType = GetPanel().GetEffectType();
  const PackedTranslucency unpacked = UnpackTranslucency(value, m_effectType);
  m_level = unpacked.level;
  m_analogJoin = unpacked.join;
}

int CObjectEffectPage::GetEffectValue() const { return PackTranslucency({m_level, m_analogJoin}, m_effectType); }

// When the panel answers 2 for the duration property, the stored number is a duration in
// hundredths: 25 becomes 0.25, and -1 stands for the default. Otherwise it is kept as a plain
// speed.
void CObjectEffectPage::SetActivationSpeed(int value) {
  if (Ask(GetPanel(), kPropActivationDuration) == 2) {
    m_activationDurationMode = true;
    m_activationDuration = value == -1 ? kDefaultDuration : value * 0.01;
  } else {
    m_activationSpeed = value;
  }
}

void CObjectEffectPage::SetInactivationSpeed(int value) {
  if (Ask(GetPanel(), kPropInactivationDuration) == 2) {
    m_inactivationDurationMode = true;
    m_inactivationDuration = value == -1 ? kDefaultDuration : value * 0.01;
  } else {
    m_inactivationSpeed = value;
  }
}

namespace {
// The number comes from the edited text; the stored duration only tells whether the default
// applies. Rounding matters because 0.29 * 100.0 falls just below 29 in floating point and a plain
// cast would give 28.
int HundredthsOf(double stored, const CString& text) {
  if (stored == CObjectEffectPage::kDefaultDuration) return -1;
  return static_cast<int>(std::lround(std::atof(text.GetString()) * 100.0));
}
}  // namespace

int CObjectEffectPage::GetActivationSpeed() const {
  if (!m_activationDurationMode) return m_activationSpeed;
  return HundredthsOf(m_activationDuration, m_activationDurationText);
}

int CObjectEffectPage::GetInactivationSpeed() const {
  if (!m_inactivationDurationMode) return m_inactivationSpeed;
  return HundredthsOf(m_inactivationDuration, m_inactivationDurationText);
}

// ---- What the window shows ------------------------------------------------------------------------

const CObjectEffectPage::Control& CObjectEffectPage::GetControl(const char* name) const {
  // Static, so that the reference returned for an unknown name stays valid after the call.
  static const Control kHidden;
  const auto found = m_controls.find(name);
  return found == m_controls.end() ? kHidden : found->second;
}

const CObjectEffectPage::Slider& CObjectEffectPage::GetSlider(const char* name) const {
  static const Slider kNone;
  const auto found = m_sliders.find(name);
  return found == m_sliders.end() ? kNone : found->second;
}

int CObjectEffectPage::GetSliderPosition(const char* name) const {
  // Copied into a std::string so that the comparisons below look at the characters and not at the
  // pointers.
  const std::string which = name;
  if (which == kLevelSlider) return m_level;
  if (which == kActivationSpeed) return m_activationSpeed;
  if (which == kInactivationSpeed) return m_inactivationSpeed;
  return 0;
}

CString CObjectEffectPage::GetText(const char* name) const {
  const std::string which = name;
  // The duration texts have members of their own because the getters parse them back into numbers;
  // the other texts are only shown.
  if (which == kActivationDuration) return m_activationDurationText;
  if (which == kInactivationDuration) return m_inactivationDurationText;
  const auto found = m_texts.find(name);
  return found == m_texts.end() ? CString() : found->second;
}

bool CObjectEffectPage::IsChecked(const char* name) const {
  const auto found = m_checks.find(name);
  return found != m_checks.end() && found->second;
}

// ---- Names --------------------------------------------------------------------------------------

CString CObjectEffectPage::GetEffectName(int value, bool inactivation) const {
  char buffer[PNL_TEXT_SIZE] = {};
  const int side = inactivation ? 0 : 1;
  if (m_objectEffectNames)
    return GetPanel().GetObjectEffectName(value, buffer, side, sizeof buffer) ? CString(buffer) : CString();
  if (GetPanel().GetVersionNumeric() >= kLibraryNamesVersion)
    return GetPanel().GetPageEffectName(value, buffer, side, sizeof buffer) ? CString(buffer) : CString();
  return BuiltInEffectName(value, !inactivation);
}

// Tests the sources in the same order as GetEffectName, so that a name is turned back into a
// number by the source that supplied it.
int CObjectEffectPage::GetEffectValueFromName(const CString& name) const {
  if (m_objectEffectNames) return GetPanel().GetObjectEffectValue(name.GetString());
  if (GetPanel().GetVersionNumeric() >= kLibraryNamesVersion) return GetPanel().GetPageEffectValue(name.GetString());
  return BuiltInEffectCode(name);
}

void CObjectEffectPage::SelectName(bool activation, const CString& name) {
  const std::vector<CString>& names = GetEntries(activation);
  int& selection = activation ? m_activationSel : m_inactivationSel;
  // An empty name, or one the list lacks, leaves nothing selected. The stored effect value is not
  // touched, so it survives if the designer picks nothing.
  selection = -1;
  if (name.IsEmpty()) return;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) {
      selection = static_cast<int>(i);
      return;
    }
}

// Replaces the side's list with the library's page effects and returns how many there are, which
// lets callers skip the controls for an empty list.
int CObjectEffectPage::FillPageNames(bool activation) {
  std::vector<CString>& names = activation ? m_activationNames : m_inactivationNames;
  names.clear();
  char buffer[PNL_TEXT_SIZE] = {};
  const int side = activation ? 1 : 0;
  for (BOOL more = GetPanel().GetFirstPageEffectName(buffer, side, sizeof buffer); more;
       more = GetPanel().GetNextPageEffectName(buffer, side, sizeof buffer))
    names.emplace_back(buffer);
  return static_cast<int>(names.size());
}

void CObjectEffectPage::FillFromLibrary(bool activation, bool objectNames) {
  std::vector<CString>& names = activation ? m_activationNames : m_inactivationNames;
  names.clear();
  const int side = activation ? 1 : 0;
  if (objectNames) {
    char buffer[PNL_TEXT_SIZE] = {};
    for (BOOL more = GetPanel().GetFirstObjectEffectName(buffer, side, sizeof buffer); more;
         more = GetPanel().GetNextObjectEffectName(buffer, side, sizeof buffer))
      names.emplace_back(buffer);
    if (!names.empty()) {
      // From here on GetEffectName and GetEffectValueFromName use the object effects. If the
      // library lists none, the page effects are tried below and this flag stays as it was.
      m_objectEffectNames = true;
      m_namesFromLibrary = true;
      return;
    }
  }
  if (FillPageNames(activation) > 0) m_namesFromLibrary = true;
}

// ---- The page's life ------------------------------------------------------------------------------

void CObjectEffectPage::SetupSlider(const char* name, Slider slider) { m_sliders[name] = slider; }

void CObjectEffectPage::OnInitDialog() {
  // Until this is set, Notify does not reach the dialog.
  m_notifyOwner = true;
  CDrawObj* object = m_dialog.GetObject();
  m_effectType = GetPanel().GetEffectType();
  const int classId = object ? object->GetClassID() : 0;
  CString panelType;
  if (object)
    if (auto* document = dynamic_cast<CPrjDoc*>(object->GetDocument())) panelType = document->GetPanelType();
  const DWORD version = GetPanel().GetVersionNumeric();

  // The template list: the dialog's six entries, the value its index.
  auto showTemplateList = [&] {
    m_activationNames = TemplateList();
    Reveal(kTransitionGroup);
    Reveal(kActivationGroup);
    Reveal(kActivationLabel);
    Reveal(kActivationList);
    // A stored effect beyond the six entries, such as 7, shows no selection instead of reading
    // past the list.
    m_activationSel = m_activationEffect >= 0 && m_activationEffect < static_cast<int>(m_activationNames.size())
                          ? m_activationEffect
                          : -1;
  };

  // Newer libraries are asked property by property which controls to show. Older ones get at most
  // the template list, and only for a subpage.
  if (version > kSubpageTemplateVersion) {
    if (classId == kSubpageClass && m_effectType == 2) {
      showTemplateList();
    } else {
      pnlSetCurrectObjID(classId);
      if (Ask(GetPanel(), kPropLevel) == 2) {
        SetupSlider(kLevelSlider, {0, GetPanel().GetTranslucent(), 10, 10});
        for (const char* name : {kLevelText, kLevelSlider, kPercent, kTranslucentGroup}) Reveal(name);
        m_texts[kLevelText] = qv::DecimalText(m_level);
      }
      // Two conditions must hold for a speed slider: the property answer, and a highest speed
      // other than 0, which becomes the end of its range.
      if (Ask(GetPanel(), kPropInactivationSpeed) == 2)
        if (const int most = GetPanel().GetEffectSpeed(0); most != 0) {
          Reveal(kInactivationSpeedLabel);
          SetupSlider(kInactivationSpeed, {1, most, 1, 1});
          Reveal(kInactivationSpeed);
          Reveal(kInactivationValue);
          m_texts[kInactivationValue] = qv::DecimalText(m_inactivationSpeed);
        }
      if (Ask(GetPanel(), kPropActivationSpeed) == 2)
        if (const int most = GetPanel().GetEffectSpeed(1); most != 0) {
          Reveal(kActivationSpeedLabel);
          SetupSlider(kActivationSpeed, {1, most, 1, 1});
          Reveal(kActivationSpeed);
          Reveal(kActivationValue);
          m_texts[kActivationValue] = qv::DecimalText(m_activationSpeed);
        }
      if (Ask(GetPanel(), kPropInactivationList) == 2) {
        for (const char* name : {kTransitionGroup, kInactivationLabel, kInactivationList, kInactivationGroup})
          Reveal(name);
        // The list is filled before the name is looked up, because filling may change the source
        // GetEffectName reads from.
        FillFromLibrary(false, classId == kSubpageClass);
        SelectName(false, GetEffectName(m_inactivationEffect, true));
      }
      if (Ask(GetPanel(), kPropActivationList) == 2) {
        for (const char* name : {kTransitionGroup, kActivationLabel, kActivationList, kActivationGroup}) Reveal(name);
        FillFromLibrary(true, classId == kSubpageClass);
        SelectName(true, GetEffectName(m_activationEffect, false));
        m_namesFromLibrary = true;
      }
    }
  } else if (classId == kSubpageClass && (panelType != "HMDX-8X" || m_effectType == 2)) {
    // With an older library the HMDX-8X panel gets this list only when its effect type is 2.
    showTemplateList();
  }

  // Translucency: a level where the panel has one, else the on/off box.
  if (GetPanel().GetPanelCode() == 4 || GetPanel().GetCompilerType() == 11 || m_effectType == 2 || m_effectType == 5) {
    const int answer = Ask(GetPanel(), kPropLevel);
    if (answer == 2 || answer == -1) {
      // If the block above already set up the slider with the panel's own maximum, the range given
      // here replaces it.
      for (const char* name : {kLevelSlider, kLevelText, kPercent, kTranslucentGroup}) Reveal(name);
      // The level is a percentage on these panels.
      SetupSlider(kLevelSlider, {0, 100, 10, 10});
      m_texts[kLevelText] = qv::DecimalText(m_level);
    } else {
      // Hides the group again in case the block above revealed it.
      Reveal(kTranslucentGroup, false);
    }
  } else if (Ask(GetPanel(), kPropOnOff) != 1) {
    Reveal(kEnabled);
    Reveal(kTranslucentGroup);
    // On these panels the level serves as a flag: any value other than 0 ticks the box.
    m_checks[kEnabled] = m_level != 0;
  }

  if (m_effectType == 5) {
    for (const char* name : {kJoinBox, kAuto, kJoinGroup}) Reveal(name);
    auto* document = object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
    // Without a project document no picker is made, and the three join handlers then return at
    // once.
    if (document) {
      m_picker = std::make_unique<CJoinPicker>();
      m_picker->Init(m_host ? m_host->PickerOwner() : nullptr, object, m_host ? m_host->JoinBox() : nullptr,
                     CJoinPicker::kAnalog, m_analogJoin, 0);
      m_picker->SetDocument(document);
      EnableLevelForJoin();
    }
  }
  // Must follow the reveals, since the rules act only on controls that are shown.
  ApplyExclusiveRules();
  // Comes after the speed sliders because both use the same value label, and in duration mode the
  // label text has to win.
  SetUpDurations();
  CShownEditor::Show();
}

void CObjectEffectPage::SetUpDurations() {
  // One row for each side lets a single loop treat both alike. The text is held by pointer because
  // the loop writes it; the other values are copies that it only reads.
  struct Side {
    bool activation;
    bool mode;
    const char* edit;
    const char* seconds;
    const char* value;
    const char* list;
    const char* box;
    double duration;
    CString* text;
    int effect;
  };
  const Side sides[] = {
      {true, m_activationDurationMode, kActivationDuration, kActivationSeconds, kActivationValue, kActivationList,
       kActivationDefault, m_activationDuration, &m_activationDurationText, m_activationEffect},
      {false, m_inactivationDurationMode, kInactivationDuration, kInactivationSeconds, kInactivationValue,
       kInactivationList, kInactivationDefault, m_inactivationDuration, &m_inactivationDurationText,
       m_inactivationEffect},
  };
  for (const Side& side : sides) {
    if (!side.mode) continue;
    Reveal(side.edit);
    Reveal(side.seconds);
    Reveal(side.value);
    m_texts[side.value] = " Duration:";
    // If the library has no effects for this side, the list and its group stay hidden while the
    // duration controls are still shown.
    if (FillPageNames(side.activation) > 0) {
      Reveal(kTransitionGroup);
      Reveal(side.list);
      Reveal(side.activation ? kActivationGroup : kInactivationGroup);
      Reveal(side.activation ? kActivationLabel : kInactivationLabel);
      const CString name = GetEffectName(side.effect, !side.activation);
      SelectName(side.activation, name);
      m_namesFromLibrary = true;
      // The library's word is compared without brackets, unlike the "[None]" of the built-in
      // lists. With no effect there is nothing to time, so box and edit are disabled.
      const bool none = name == "None";
      Enable(side.box, !none);
      Enable(side.edit, !none);
    }
    Reveal(side.box);
    // A duration of 0.5 is shown as "0.50" with the box clear, and the getter later parses that
    // text back into 50. The default ticks the box and closes the edit.
    if (side.duration != kDefaultDuration) {
      m_checks[side.box] = false;
      Enable(side.edit, true);
      *side.text = Formatted("%.2f", side.duration);
    } else {
      m_checks[side.box] = true;
      Enable(side.edit, false);
    }
  }
}

void CObjectEffectPage::RefreshSliders() {
  EnableTranslucency();
  m_texts[kLevelText] = qv::DecimalText(m_level);
  // In duration mode the label is a caption, so a speed number must not replace it.
  m_texts[kActivationValue] = m_activationDurationMode ? CString(" Duration:") : qv::DecimalText(m_activationSpeed);
  m_texts[kInactivationValue] =
      m_inactivationDurationMode ? CString(" Duration:") : qv::DecimalText(m_inactivationSpeed);
  CShownEditor::Show();
}

void CObjectEffectPage::EnableTranslucency() {
  // With effect type 5 the analog join decides about the level controls, through
  // EnableLevelForJoin, so they are left alone here.
  if (m_effectType == 5) return;
  for (const char* name : {kTranslucentGroup, kLevelSlider, kEnabled}) Enable(name, true);
  CShownEditor::Show();
}

void CObjectEffectPage::DisableTranslucency() {
  if (m_effectType == 5) return;
  for (const char* name : {kTranslucentGroup, kLevelSlider, kEnabled}) Enable(name, false);
  CShownEditor::Show();
}

// ---- Rules --------------------------------------------------------------------------------------

void CObjectEffectPage::ApplyExclusiveRules() {
  if (m_effectType != 7) return;
  // Translucency and transitions do not combine; a hidden control is left
  // as it is.
  auto set = [this](const char* name, bool enabled) {
    if (GetControl(name).shown) Enable(name, enabled);
  };
  const bool anyEffect = m_activationEffect != 0 || m_inactivationEffect != 0;
  set(kActivationSpeed, m_activationEffect != 0);
  set(kInactivationSpeed, m_inactivationEffect != 0);
  set(kLevelSlider, !anyEffect);
  set(kActivationList, m_level == 0);
  set(kInactivationList, m_level == 0);
}

// The level can be set by hand only while no join is assigned, which is join number 0.
void CObjectEffectPage::EnableLevelForJoin() {
  for (const char* name : {kLevelSlider, kLevelText, kPercent}) Enable(name, m_analogJoin == 0);
}

void CObjectEffectPage::Notify() {
  if (m_notifyOwner) m_dialog.ApplyChanges(0);
}

// ---- The designer's choices ------------------------------------------------------------------------

void CObjectEffectPage::OnSelchangeActivation(int index) {
  if (index < 0 || index >= static_cast<int>(m_activationNames.size())) return;
  m_activationSel = index;
  const CString text = m_activationNames[static_cast<size_t>(index)];
  // Positions in a library list need not equal effect values, so the name is converted. In the
  // template list the index is itself the value.
  if (m_namesFromLibrary) {
    m_activationEffect = GetEffectValueFromName(text);
    if (m_activationDurationMode) {
      Enable(kActivationDefault, text != "None");
      // The edit opens only when there is an effect to time and the default box is clear.
      Enable(kActivationDuration, text != "None" && !IsChecked(kActivationDefault));
    }
  } else {
    m_activationEffect = index;
  }
  ApplyExclusiveRules();
  Notify();
  CShownEditor::Show();
}

void CObjectEffectPage::OnSelchangeInactivation(int index) {
  if (index < 0 || index >= static_cast<int>(m_inactivationNames.size())) return;
  m_inactivationSel = index;
  const CString text = m_inactivationNames[static_cast<size_t>(index)];
  if (m_namesFromLibrary) {
    m_inactivationEffect = GetEffectValueFromName(text);
    if (m_inactivationDurationMode) {
      Enable(kInactivationDefault, text != "None");
      Enable(kInactivationDuration, text != "None" && !IsChecked(kInactivationDefault));
    }
  } else {
    m_inactivationEffect = index;
  }
  // Still needed on this side, because an inactivation effect also locks the level slider under
  // effect type 7.
  ApplyExclusiveRules();
  // The inactivation side changes nothing the page view shows; the value
  // is taken with the others when the dialog stores.
  CShownEditor::Show();
}

void CObjectEffectPage::OnEnabled() {
  // Works as a switch: 0 becomes 1 and anything else becomes 0, so an earlier level such as 40
  // does not come back.
  m_level = m_level ? 0 : 1;
  m_checks[kEnabled] = m_level != 0;
  m_dialog.ApplyChanges(0);
  CShownEditor::Show();
}

void CObjectEffectPage::OnSliderChanged(const char* slider, int position) {
  const std::string which = slider;
  const Slider& range = GetSlider(slider);
  // The position is held within the slider's range: 130 on a slider from 0 to 100 is taken as 100.
  if (position < range.minimum) position = range.minimum;
  if (position > range.maximum) position = range.maximum;
  if (which == kLevelSlider) {
    m_level = position;
    m_texts[kLevelText] = qv::DecimalText(position);
  } else if (which == kActivationSpeed) {
    m_activationSpeed = position;
    m_texts[kActivationValue] = qv::DecimalText(position);
  } else if (which == kInactivationSpeed) {
    m_inactivationSpeed = position;
    m_texts[kInactivationValue] = qv::DecimalText(position);
  } else {
    // An unknown slider changes nothing, so the rules and the dialog are not bothered.
    return;
  }
  // Run after every move because a level leaving or reaching 0 closes or opens the effect lists
  // under effect type 7.
  ApplyExclusiveRules();
  Notify();
  CShownEditor::Show();
}

void CObjectEffectPage::OnDefaultDuration(bool activation) {
  const char* box = activation ? kActivationDefault : kInactivationDefault;
  const char* edit = activation ? kActivationDuration : kInactivationDuration;
  double& duration = activation ? m_activationDuration : m_inactivationDuration;
  CString& text = activation ? m_activationDurationText : m_inactivationDurationText;
  // The handler flips the stored tick itself instead of reading it from the window, so it must be
  // called once for each click.
  const bool checked = !IsChecked(box);
  m_checks[box] = checked;
  if (checked) {
    Enable(edit, false);
    duration = kDefaultDuration;
    text.Empty();
  } else {
    Enable(edit, true);
    // Text and number are set together: the getter takes its result from the text, here 25, while
    // the number only has to differ from the default.
    text = "0.25";
    duration = 0.25;
  }
  CShownEditor::Show();
}

void CObjectEffectPage::OnDurationEdited(bool activation, const CString& text) {
  (activation ? m_activationDurationText : m_inactivationDurationText) = text;
  double& duration = activation ? m_activationDuration : m_inactivationDuration;
  // While the default box is ticked the number keeps its default marker, so the getter goes on
  // returning -1 whatever the text says.
  if (!IsChecked(activation ? kActivationDefault : kInactivationDefault)) duration = std::atof(text.GetString());
}

void CObjectEffectPage::OnJoinDropDown() {
  if (m_effectType != 5 || !m_picker) return;
  // The new join is taken before the level controls are updated, since they open or close
  // according to it.
  m_analogJoin = m_picker->PickFromJoinMap();
  EnableLevelForJoin();
  CShownEditor::Show();
}

void CObjectEffectPage::OnJoinEdited() {
  if (m_effectType != 5 || !m_picker) return;
  m_analogJoin = m_picker->OnEditChange();
  EnableLevelForJoin();
  CShownEditor::Show();
}

void CObjectEffectPage::OnJoinAuto() {
  if (m_effectType != 5 || !m_picker) return;
  m_analogJoin = m_picker->AssignNextFreeJoin();
  EnableLevelForJoin();
  CShownEditor::Show();
}

// ---- The kinds' dialogs ---------------------------------------------------------------------------

namespace {

// The panel's effect page for lines and subpage references: panel code 4
// (but not the HMDX-10 and HMDX-4 types for references), effect types 2
// and 3, or property 2200 supported; never where the panel refuses 2200.
bool OffersNarrowEffectPage(CDrawObj& object, bool excludeHmdx) {
  const int answer = ObjectPropertyAnswer(object, pnl::kPropEffects);
  if (answer == kPanelNotSupported) return false;
  const int effectType = object.GetPanel().GetEffectType();
  // Tested before the panel names, so an effect type of 2 or 3 or a supported answer offers the
  // page even on the excluded HMDX types.
  if (effectType == 2 || effectType == 3 || answer == kPanelSupported) return true;
  if (object.GetPanel().GetPanelCode() != 4) return false;
  if (!excludeHmdx) return true;
  const CString type = object.GetPanel().Name();
  return type.Left(7) != "HMDX-10" && type.Left(6) != "HMDX-4";
}

}  // namespace

// Chooses by object class whether the dialog gets an effect page, and returns null where it does
// not. The narrow rule serves classes 4 and 10; most other classes go by OffersEffectPage.
std::unique_ptr<CObjectEffectPage> NewEffectPage(CObjectPropDialog& dialog, CDrawObj& object) {
  // Editing several objects is recognised by the dialog's type. It is required for class 35 and
  // rules the page out for classes 19 and 23.
  const bool multiMode = dynamic_cast<CObjectMultiPropDialog*>(&dialog) != nullptr;
  bool offered = false;
  switch (object.GetClassID()) {
    case 26: break;  // sounds have no sheet
    case 35:
      offered = multiMode && OffersEffectPage(object, SpecialModelName(dialog.GetPanel()));
      break;  // scripted controls
    case 19: offered = !multiMode && OffersEffectPage(object, SpecialModelName(dialog.GetPanel())); break;  // images
    case 23:
    case 24: offered = !multiMode && dialog.GetPanel().GetEffectType() == 5 && object.GetClassID() == 23; break;
    case 4: offered = OffersNarrowEffectPage(object, false); break;
    case 10: offered = OffersNarrowEffectPage(object, true); break;
    case 25:
    case 32:
    case 33: {
      const auto* animation = dynamic_cast<const CAnimatedObject*>(&object);
      // An animated object marked as a page image gets no effect page, whatever the panel offers.
      offered =
          !(animation && animation->m_bPageImage) && OffersEffectPage(object, SpecialModelName(dialog.GetPanel()));
      break;
    }
    default: offered = OffersEffectPage(object, SpecialModelName(dialog.GetPanel())) != FALSE; break;
  }
  return offered ? std::make_unique<CObjectEffectPage>(dialog) : nullptr;
}

// A subpage reference keeps all five values in its own members. For other objects only the
// translucency is loaded, from the edited state, and the page's effects and speeds keep their
// initial values.
void LoadEffectPage(CObjectEffectPage& page, CDrawObj& object) {
  if (auto* reference = dynamic_cast<CSubObject*>(&object)) {
    page.SetEffectValue(reference->m_nTranslucency);
    page.SetActivationEffect(reference->m_nEntryEffect);
    page.SetInactivationEffect(reference->m_nExitEffect);
    page.SetActivationSpeed(reference->m_nEntrySpeed);
    page.SetInactivationSpeed(reference->m_nExitSpeed);
    return;
  }
  if (CDrawObjPropState* state = EditedState(object)) page.SetEffectValue(state->GetTranslucency());
}

void StoreEffectPage(const CObjectEffectPage& page, CDrawObj& object) {
  if (auto* reference = dynamic_cast<CSubObject*>(&object)) {
    reference->m_nTranslucency = page.GetEffectValue();
    reference->m_nEntryEffect = page.GetActivationEffect();
    reference->m_nExitEffect = page.GetInactivationEffect();
    reference->m_nEntrySpeed = page.GetActivationSpeed();
    reference->m_nExitSpeed = page.GetInactivationSpeed();
    return;
  }
  const int value = page.GetEffectValue();
  // For class 23 under effect type 5 the packed value goes into both the inactive and the active
  // state, so level and join stay the same when the object changes state. Other objects have only
  // the edited state written.
  if (page.GetPanel().GetEffectType() == 5 && object.GetClassID() == 23) {
    for (CDrawObjPropState* state : {object.GetInactivePropState(-1), object.GetActivePropState(-1)})
      if (state) state->SetTranslucency(value);
    return;
  }
  if (CDrawObjPropState* state = EditedState(object)) state->SetTranslucency(value);
}

const qvpanelcaps::PanelRef& CObjectEffectPage::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs
