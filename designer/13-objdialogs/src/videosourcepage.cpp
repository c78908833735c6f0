/*
 * Drives the video source page: which input a window shows, its transition effect, direction and
 * duration, the joins that can replace those values, the black bar settings and a stream URL.
 * Lists and rules come from the panel library when it describes them and from built-in tables
 * otherwise; IsLibraryMode makes that choice for effects. Loading splits a stored effect value
 * into effect and direction, the handlers change the parts, and OnOK joins them again before the
 * page is stored. Handlers alter the control map through Show and Enable, and CShownEditor::Show
 * then presents the result.
 */
#include "qvobjdialogs/videosourcepage.h"

#include "dialogfields.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "qvapp/appmsgbox.h"
#include "qvcore/decimaltext.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/imagestates.h"
#include "qvobjdialogs/panelrules.h"
#include "qvobjects/legend.h"
#include "qvobjects/video.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::objdialogs {

namespace {

using Page = CVideoSourcePage;

// Library versions from which the library describes inputs and effects,
// names its directions, and gives a direction's value itself.
constexpr int kLibraryInputsVersion = 10089999;
constexpr int kDirectionIdVersion = 10100018;
constexpr int kPushedIdVersion = 10100019;
// Tested with "less than", so this is the first version that takes the grid index itself as the
// direction. The other thresholds are compared so that the new behaviour starts one version above
// the constant.
constexpr int kGridDirectionVersion = 10100020;
constexpr int kBlackBarVersion = 10100003;

// In hex these are 0x8010 and 0x8040: the top bit of 16 plus 16 or 64. That leaves the low four
// bits free for a direction code from 1 to 9, which is simply added.
constexpr int kStretch = 32784;
constexpr int kFly = 32832;

// The property asked whether the analog join box takes joins, and whether
// the window shows a stream URL.
constexpr int kPropJoinBox = pnl::kPropVideoJoinBox;
constexpr int kPropUrl = pnl::kPropStreamUrlSource;

struct Kind {
  const char* name;
  int kind;
};
constexpr Kind kKinds[] = {{"Cut", 10},  {"Dissolve", 11},      {"Reveal", 12}, {"Pan", 13},
                           {"Zoom", 14}, {"Stretch", kStretch}, {"Fly", kFly}};

// Direction codes of the grid buttons: on video source type 7, and on the
// other types (0 for the centre: the direction stays).
constexpr int kType7Directions[9] = {2, 1, 8, 3, 9, 7, 4, 5, 6};
constexpr int kOtherDirections[9] = {36, 33, 34, 32, 0, 30, 37, 31, 35};

CString Text(const char* text) { return CString(text); }

CString JoinOrNone(int join) { return join ? qv::DecimalText(join) : CString("None"); }

bool Is(const CString& name, const char* other) { return name.CompareNoCase(other) == 0; }

// Which effects show a direction button (built-in scheme).
bool BuiltInShows(int index, const CString& name) {
  const bool reveal = Is(name, "Reveal"), pan = Is(name, "Pan"), stretch = Is(name, "Stretch"), fly = Is(name, "Fly");
  switch (index) {
    case 5:  // E
    case 7:  // S
      return reveal || stretch || fly;
    case 3:  // W
    case 1:  // N
      return reveal || pan || stretch || fly;
    case 0: return pan || stretch || fly;  // NW
    case 4: return stretch;                // C
    default: return stretch || fly;        // SE, NE, SW
  }
}

// The direction codes a button is drawn pushed for (built-in scheme).
bool BuiltInPushed(int index, int direction) {
  // A direction matches through either code table: 33 and 1 both push button 1. The two sets do
  // not overlap (30 to 37 against 1 to 9), so one code never pushes two buttons. The centre has no
  // code in this table and is handled below.
  constexpr int kOther[9] = {36, 33, 34, 32, -1, 30, 37, 31, 35};
  if (index == Page::kCentre) return direction == 9;
  return direction == kOther[index] || direction == kType7Directions[index];
}

// The graphics engines' inputs: four DVI/RGB and four S-Video inputs, the
// composite inputs A and B (and C on the model with digital inputs) of
// each of four video inputs, and on that model four component inputs.
struct EngineTable {
  // The entries point into the strings held in texts, so the two have to stay together. Moving the
  // table keeps those pointers good, while a copy would still point into the table it was copied
  // from.
  std::vector<std::string> texts;
  std::vector<std::pair<const char*, int>> entries;
};
EngineTable MakeEngineTable(bool digitalInputs) {
  EngineTable table;
  std::vector<int> values;
  auto add = [&](std::string text, int value) {
    table.texts.push_back(std::move(text));
    values.push_back(value);
  };
  for (int i = 1; i <= 4; ++i) add("DVI/RGB " + std::to_string(i), i);
  for (int i = 1; i <= 4; ++i) add("S-Video Input " + std::to_string(i) + " (Y&C)", 4 + i);
  for (int n = 1; n <= 4; ++n) {
    const std::string input = "Video Input " + std::to_string(n);
    // Inputs A and B take 9 to 16 in pairs: video input 3 gives 13 and 14. The C inputs follow at
    // 17 to 20 and the component inputs at 21 to 24, so the list order is not the value order on
    // the model with digital inputs.
    add(input + " A composite", 7 + 2 * n);
    add(input + " B composite", 8 + 2 * n);
    if (digitalInputs) add(input + " C composite", 16 + n);
  }
  if (digitalInputs)
    for (int n = 1; n <= 4; ++n) add("Component Video " + std::to_string(n) + " (YPbPr)", 20 + n);
  // The pointers are taken only after the last text is in. Taken earlier, they could dangle when
  // the vector grows and moves its strings.
  for (size_t i = 0; i < values.size(); ++i) table.entries.emplace_back(table.texts[i].c_str(), values[i]);
  return table;
}
const std::vector<std::pair<const char*, int>>& EngineInputs(bool digitalInputs) {
  static const EngineTable kAnalog = MakeEngineTable(false);
  static const EngineTable kDigital = MakeEngineTable(true);
  return (digitalInputs ? kDigital : kAnalog).entries;
}

const std::vector<std::pair<const char*, int>> kTableC = {
    {"RGB 1", 1},   {"RGB 2", 2},   {"HDTV 1", 3},   {"S-Video 1", 4}, {"S-Video 2", 5}, {"CVBS 1A", 6}, {"CVBS 1B", 7},
    {"CVBS 1C", 8}, {"CVBS 2A", 9}, {"CVBS 2B", 10}, {"CVBS 2C", 11},  {"YPBPR 1", 12},  {"YPBPR 2", 13}};

// Values start at 3 because table E puts RGB 1 and RGB 2, with values 1 and 2, in front of this
// same list. The auto detect entries continue it at 9 and 10.
const std::vector<std::pair<const char*, int>> kTableD = {{"S-Video 1", 3}, {"S-Video 2", 4}, {"CVBS 1", 5},
                                                          {"CVBS 2", 6},    {"YPBPR 1", 7},   {"YPBPR 2", 8}};
const std::vector<std::pair<const char*, int>> kAutoDetect = {{"Auto Detect 1", 9}, {"Auto Detect 2", 10}};

constexpr const char* kInputNumbers[6] = {"Composite 1", "Composite 2",     "Composite 3",
                                          "Composite 4", "S-video 1 and 3", "S-video 2 and 4"};

}  // namespace

CVideoSourcePage::CVideoSourcePage(CObjectPropDialog& dialog, const CString& modelName, int compilerType,
                                   int sourceType, bool windowLayout)
    : m_dialog(dialog),
      m_modelName(modelName),
      m_compilerType(compilerType),
      m_sourceType(sourceType),
      m_windowLayout(windowLayout) {
  // This is the test of TakesEverySourceValue with the window layout added. A page can therefore
  // have the full form because of its layout alone, and ShowTransition still returns at once for
  // it.
  m_fullForm =
      m_modelName == "ZRV-4" || m_modelName == "ZRV-4DI" || m_compilerType == 5 || m_sourceType > 0 || m_windowLayout;
}

CVideoSourcePage::~CVideoSourcePage() = default;

std::vector<const char*> CVideoSourcePage::GetControlNames() const {
  std::vector<const char*> names = {kJoinType, kJoin, kInput, kInputNumber, kEffect, kDuration};
  for (int index : {0, 1, 2, 3, 5, 6, 7, 8, kCentre}) names.push_back(kDirections[index]);
  return names;
}

const CVideoSourcePage::Control& CVideoSourcePage::GetControl(const char* name) const {
  static const Control kPlain;
  const auto found = m_controls.find(name);
  return found == m_controls.end() ? kPlain : found->second;
}

int CVideoSourcePage::GetJoinTypeIndex() const {
  for (size_t i = 0; i < m_joinTypes.size(); ++i)
    if (m_joinTypes[i] == m_joinType) return static_cast<int>(i);
  return -1;
}

// Gives a reference to the join slot of the chosen type, so callers can read and assign through
// it. Slots 0 to 3 hold the input, effect, duration and black bar joins, in the order of
// kJoinTypes; a type that matches none falls back to slot 0.
int& CVideoSourcePage::CurrentJoin() {
  for (int type = 0; type < 4; ++type)
    if (m_joinType == kJoinTypes[type]) return m_typeJoins[static_cast<size_t>(type)];
  return m_typeJoins[0];
}

CString CVideoSourcePage::GetJoinText() const {
  for (int type = 0; type < 4; ++type)
    if (m_joinType == kJoinTypes[type]) return JoinOrNone(m_typeJoins[static_cast<size_t>(type)]);
  return JoinOrNone(0);
}

CString CVideoSourcePage::GetAspectJoinText() const { return JoinOrNone(m_aspectJoin); }

// Both halves are needed: a library new enough to describe effects, and at least one effect listed
// for this panel. If either fails, the built-in effect names and value formats apply.
bool CVideoSourcePage::IsLibraryMode() const { return m_libraryVersion > kLibraryInputsVersion && m_libraryEffects; }

bool CVideoSourcePage::ShowsActiveState() const {
  const CDrawObj* object = m_dialog.GetObject();
  return object && object->m_bShowsActive != 0;
}

bool CVideoSourcePage::TakesEverySourceValue() const {
  return m_modelName == "ZRV-4" || m_modelName == "ZRV-4DI" || m_compilerType == 5 || m_sourceType > 0;
}

// ---- Transition values ----------------------------------------------------------------------------

void CVideoSourcePage::SetTransitionEffect(int value) {
  // A version of 0 counts as not asked yet. Loading can reach this before OnInitDialog, and
  // IsLibraryMode below depends on both values fetched here.
  if (m_libraryVersion == 0) {
    m_libraryVersion = static_cast<int>(GetPanel().GetVersionNumeric());
    char name[PNL_TEXT_SIZE] = {};
    m_libraryEffects = GetPanel().GetFirstVideoEffectName(name, PNL_TEXT_SIZE) != 0;
  }
  if (IsLibraryMode()) {
    m_direction =
        m_libraryVersion <= kDirectionIdVersion ? GetPanel().GetEffectDir(value) : GetPanel().GetEffectDirID(value);
    // Newer libraries keep the whole value as the effect and name the direction by its id. Up to
    // kDirectionIdVersion the value is a sum, so taking the direction off leaves the bare effect
    // for the name lookup.
    if (m_libraryVersion > kDirectionIdVersion) {
      m_effect = value;
      m_directionId = m_direction = GetPanel().GetEffectDirID(value);
    } else {
      m_effect = value - m_direction;
    }
    char name[PNL_TEXT_SIZE] = {};
    if (GetPanel().GetVideoEffectName(m_effect, name, PNL_TEXT_SIZE)) m_effectName = name;
    return;
  }
  if (m_sourceType == 7 && value > 32767) {
    // The mask keeps the kind and drops the direction in the low four bits. Stretch with direction
    // 3 is 32787: masking gives 32784, and (32787 & 0x7FFF) - 16 = 19 - 16 = 3. For Fly with
    // direction 7, 32839 gives 71 - 64 = 7.
    m_effectKind = value & 0x80F0;
    if (m_effectKind == kStretch)
      m_direction = (value & 0x7FFF) - 16;
    else if (m_effectKind == kFly)
      m_direction = (value & 0x7FFF) - 64;
  } else {
    // Other values are decimal pairs of kind and direction: 1233 splits into kind 12, Reveal, and
    // direction 33.
    m_direction = value % 100;
    m_effectKind = value / 100;
  }
  m_effect = value;
  for (const Kind& kind : kKinds)
    if (kind.kind == m_effectKind) m_effectName = kind.name;
  // Reveal and Pan each remember their own direction, so that switching between them in
  // OnEffectChosen brings it back. The one that was not loaded starts at 33, the code of button 1.
  if (m_effectKind == 12) {
    m_panMemory = 33;
    m_revealMemory = m_direction;
  } else if (m_effectKind == 13) {
    m_panMemory = m_direction;
    m_revealMemory = 33;
  }
}

// Outside library mode the arguments are left as they are, so callers have to fill in their own
// default range first. In library mode the range belongs to m_effectName, which must already be
// set.
void CVideoSourcePage::EffectRange(int& lowest, int& highest) const {
  if (IsLibraryMode()) {
    lowest = GetPanel().GetMinDuration(m_effectName.GetString());
    highest = GetPanel().GetMaxDuration(m_effectName.GetString());
  }
}

void CVideoSourcePage::SetTransitionDuration(int duration) {
  int lowest = 0, highest = 100;
  EffectRange(lowest, highest);
  // A duration outside the range becomes 0 instead of the nearest limit: with the default range,
  // 120 is stored as 0.
  m_duration = duration < lowest || duration > highest ? 0 : duration;
  m_durationText = qv::DecimalText(m_duration);
}

// ---- Opening --------------------------------------------------------------------------------------

void CVideoSourcePage::HideTransition() {
  for (const char* name :
       {kEffectLabel, kEffect, kDirectionLabel, kDirectionFrame, kDurationLabel, kDuration, kDurationUnit, kSeparator})
    Show(name, false);
  for (const char* name : kDirections) Show(name, false);
}

void CVideoSourcePage::FillTableInputs(const std::vector<Entry>& table, size_t defaultEntry) {
  m_tableEntries.clear();
  m_inputs.clear();
  for (const Entry& entry : table) {
    m_tableEntries.emplace_back(entry.text, entry.value);
    m_inputs.emplace_back(entry.text);
  }
  // When the stored input is not in the table, the default entry is only selected for display;
  // m_input keeps its value until the user picks another. An empty table gives -1.
  m_inputIndex = table.empty() ? -1 : static_cast<int>(defaultEntry);
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].value == m_input) {
      m_inputIndex = static_cast<int>(i);
      break;
    }
}

void CVideoSourcePage::FillProjectInputs() {
  m_tableEntries.clear();
  m_inputs.clear();
  CDrawObj* object = m_dialog.GetObject();
  auto* document = object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
  const std::vector<int> ids = document ? document->GetPrjData()->m_videoInput.m_inputs : std::vector<int>();
  auto nameOf = [this](int id, bool daughter) {
    char name[PNL_TEXT_SIZE] = {};
    const BOOL found = daughter ? GetPanel().GetDaughterInputName(id, name, PNL_TEXT_SIZE)
                                : GetPanel().GetMotherInputName(id, name, PNL_TEXT_SIZE);
    return found ? CString(name) : CString();
  };
  // At most eight positions are read. They alternate between mother and daughter inputs, starting
  // with mother, so an odd index here is an even position number. Positions without a name, or
  // named NONE, are left out, and the others keep their own number in the text.
  for (size_t p = 0; p < ids.size() && p < 8; ++p) {
    const CString name = nameOf(ids[p], p % 2 == 1);
    if (name.IsEmpty() || name == "NONE") continue;
    const CString text = name + " " + qv::DecimalText(static_cast<int>(p) + 1);
    bool listed = false;
    for (const CString& input : m_inputs) listed = listed || input == text;
    if (listed) continue;
    m_inputs.push_back(text);
    // The input id goes into the upper 16 bits and the position, counted from 1, into the lower
    // ones. Id 5 in the third position is 5 * 65536 + 3 = 327683.
    m_tableEntries.emplace_back(text, (ids[p] << 16) | static_cast<int>(p + 1));
  }
  // This placeholder gets no table entry, so TableValueOf answers -1 for it.
  if (m_inputs.empty()) m_inputs.emplace_back("NONE");
  // Unpacks the stored input and builds the same text as above, since the selection is matched by
  // text and not by value. Without a match the first entry is selected.
  const int inputId = (m_input >> 16) & 0xFFFF, number = m_input & 0xFFFF;
  CString wanted = nameOf(inputId, number % 2 == 0);
  if (inputId != 0) wanted += " " + qv::DecimalText(number);
  m_inputIndex = 0;
  for (size_t i = 0; i < m_inputs.size(); ++i)
    if (m_inputs[i] == wanted) m_inputIndex = static_cast<int>(i);
}

void CVideoSourcePage::FillInputs() {
  if (m_libraryVersion > kLibraryInputsVersion) {
    std::vector<CString> names;
    char name[PNL_TEXT_SIZE] = {};
    for (BOOL more = GetPanel().GetFirstVideoInputSource(name, PNL_TEXT_SIZE); more;
         more = GetPanel().GetNextVideoInputSource(name, PNL_TEXT_SIZE))
      names.emplace_back(name);
    // An empty answer from the library falls through to the tables below, which also set m_table
    // so that TableValueOf knows the list in use.
    if (!names.empty()) {
      m_libraryInputs = true;
      m_table = Table::kNone;
      m_tableEntries.clear();
      m_inputs = names;
      auto indexOf = [&](const CString& text) {
        for (size_t i = 0; i < m_inputs.size(); ++i)
          if (m_inputs[i] == text) return static_cast<int>(i);
        return -1;
      };
      char chosen[100] = {};
      // The selection is tried in three steps: the stored input, then the library's default, then
      // the first entry. The last step keeps the index valid, as names is not empty here.
      m_inputIndex = GetPanel().GetVideoInputSource(m_input, chosen, PNL_TEXT_SIZE) ? indexOf(chosen) : -1;
      if (m_inputIndex < 0 && GetPanel().GetDefaultVideoInputSource(chosen, 100)) m_inputIndex = indexOf(chosen);
      if (m_inputIndex < 0) m_inputIndex = 0;
      if (!m_libraryEffects) HideTransition();
      return;
    }
  }
  auto entries = [](const std::vector<std::pair<const char*, int>>& table) {
    std::vector<Entry> list;
    for (const auto& [text, value] : table) list.push_back({text, value});
    return list;
  };
  if (m_modelName == "ZRV-4") {
    m_table = Table::kA;
    FillTableInputs(entries(EngineInputs(false)), 0);
  } else if (m_modelName == "ZRV-4DI") {
    m_table = Table::kB;
    FillTableInputs(entries(EngineInputs(true)), 0);
  } else if (m_modelName == "ODN" || m_sourceType == 2) {
    m_table = Table::kC;
    FillTableInputs(entries(kTableC), 0);
    HideTransition();
  } else if (m_sourceType == 7) {
    // Packed inputs of the project's video input list (ahead of the home
    // version, which every panel without its flag answers with 0).
    m_table = Table::kF;
    FillProjectInputs();
  } else if (m_homeVersion == 0 || m_sourceType == 3 || m_sourceType == 6) {
    m_table = Table::kD;
    std::vector<Entry> list = entries(kTableD);
    if (m_sourceType == 6)
      for (const Entry& entry : entries(kAutoDetect)) list.push_back(entry);
    // Entry 2, CVBS 1, is selected when the stored value is not listed. This branch is tested
    // before table E, so source types 4 and 5 get that table only when the home version is not 0.
    FillTableInputs(list, 2);
    HideTransition();
  } else if (m_homeVersion == 1 || m_sourceType == 4 || m_sourceType == 5) {
    m_table = Table::kE;
    std::vector<Entry> list = {{"RGB 1", 1}, {"RGB 2", 2}};
    for (const Entry& entry : entries(kTableD)) list.push_back(entry);
    if (m_sourceType == 5)
      for (const Entry& entry : entries(kAutoDetect)) list.push_back(entry);
    FillTableInputs(list, 0);
    HideTransition();
  }
}

int CVideoSourcePage::TableValueOf(const CString& text) const {
  for (const auto& [name, value] : m_tableEntries)
    if (name == text) return value;
  // The two HDTV names are accepted for tables D and E although neither lists them. Their values
  // are those of the auto detect entries.
  if (m_table == Table::kD || m_table == Table::kE) {
    if (text == "HDTV 1") return 9;
    if (text == "HDTV 2") return 10;
  }
  return -1;
}

void CVideoSourcePage::FillEffects() {
  m_effects.clear();
  // OnEffectChosen takes an index into this list, and the name found there decides what happens
  // next. The list must therefore come from the same scheme that IsLibraryMode selects later.
  if (IsLibraryMode()) {
    char name[PNL_TEXT_SIZE] = {};
    for (BOOL more = GetPanel().GetFirstVideoEffectName(name, PNL_TEXT_SIZE); more;
         more = GetPanel().GetNextVideoEffectName(name, PNL_TEXT_SIZE))
      m_effects.emplace_back(name);
  } else if (m_sourceType == 7) {
    for (const char* name : {"Cut", "Stretch", "Fly"}) m_effects.emplace_back(name);
  } else {
    for (const char* name : {"Cut", "Dissolve", "Reveal", "Pan", "Zoom"}) m_effects.emplace_back(name);
  }
}

void CVideoSourcePage::OnInitDialog() {
  m_controls.clear();
  // While this is set, Apply does nothing, so filling the page does not send changes to the
  // dialog.
  m_initialising = true;
  if (!m_fullForm) {
    // The small form: the input number alone.
    for (const char* name :
         {kJoinsGroup,   kJoinTypeLabel,  kJoinType,       kJoinLabel,   kJoin,           kDefaultsGroup,
          kInputLabel,   kInput,          kEffectLabel,    kEffect,      kDurationLabel,  kDuration,
          kDurationUnit, kDirectionLabel, kDirectionFrame, kAspectGroup, kMaintainAspect, kAspectJoinLabel,
          kAspectJoin,   kBlackBarGroup,  kRatioLabel,     kRatio,       kSeparator})
      Show(name, false);
    for (const char* name : kDirections) Show(name, false);
    for (const char* name : kBlackBarModes) Show(name, false);
  } else {
    Show(kInputNumberLabel, false);
    Show(kInputNumber, false);
  }
  for (const char* name : {kUrlLabel, kUrl, kSerialLabel, kSerialJoin, kAutoSerial}) Show(name, false);
  // 1. The input numbers.
  m_inputNumbers.clear();
  for (const char* name : kInputNumbers) m_inputNumbers.emplace_back(name);
  // Panel code 3 offers just the first two numbers. A stored input beyond them then selects
  // nothing, because the index is checked against this shortened list.
  if (GetPanel().GetPanelCode() == 3) m_inputNumbers.resize(2);
  // 2. The join types.
  m_joinTypes = {Text(kJoinTypes[0])};
  // The effect and duration joins need source type 7 or 8, or a type below 2 without compiler type
  // 5. Source type 3, for example, keeps the input join alone, and with one type left RefreshState
  // disables the type list.
  if ((m_compilerType != 5 && m_sourceType < 2) || m_sourceType == 7 || m_sourceType == 8) {
    m_joinTypes.emplace_back(kJoinTypes[1]);
    m_joinTypes.emplace_back(kJoinTypes[2]);
  }
  if (m_sourceType == 7 || m_sourceType == 8) m_joinTypes.emplace_back(kJoinTypes[3]);
  m_joinType = kJoinTypes[0];
  // 3. What the library describes.
  m_homeVersion = GetPanel().IsHomeVersion();
  if (m_libraryVersion == 0) m_libraryVersion = static_cast<int>(GetPanel().GetVersionNumeric());
  char name[PNL_TEXT_SIZE] = {};
  m_libraryEffects = GetPanel().GetFirstVideoEffectName(name, PNL_TEXT_SIZE) != 0;
  m_librarySerialJoins = GetPanel().HasVideoSourceSerialJoin() != 0;
  // 4., 5. The inputs.
  FillInputs();
  // 6.
  m_inputNumberIndex = m_input >= 0 && m_input < static_cast<int>(m_inputNumbers.size()) ? m_input : -1;
  // 7. The effects.
  FillEffects();
  if (m_sourceType == 8) {
    Show(kDirectionLabel, false);
    Show(kDirectionFrame, false);
  }
  // A text already set by SetTransitionDuration is kept; otherwise the number is shown, so the
  // edit does not open empty.
  if (m_durationText.IsEmpty()) m_durationText = qv::DecimalText(m_duration);
  ApplyDefaultRule();
  // 8. The analog join box.
  if (GetPanel().IsPropSupport(kPropJoinBox, 0, -1) == 1 || m_joinTypes.size() <= 1) Enable(kJoin, false);
  m_initialising = false;
  // 9. The stream URL.
  if (GetPanel().IsPropSupport(kPropUrl, 0, -1) == 2) {
    for (const char* control : {kUrlLabel, kSerialLabel, kUrl, kSerialJoin, kAutoSerial}) Show(control, true);
    // The picker is made once and then kept, so running OnInitDialog again does not replace it.
    // The legend is a member as well because Init is handed its address and the picker outlives
    // this method.
    if (!m_serialPicker) {
      CDrawObj* object = m_dialog.GetObject();
      m_placeholder = std::make_unique<CLegend>();
      m_serialPicker = std::make_unique<CJoinPicker>();
      m_serialPicker->Init(m_host ? m_host->PickerOwner() : nullptr, m_placeholder.get(),
                           m_host ? m_host->JoinBox(kSerialJoin) : nullptr, CJoinPicker::kSerial, m_serialJoin, 0);
      m_serialPicker->SetDocument(object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr);
    }
    ApplyUrlRules();
    m_urlShown = true;
    // When the library reports no serial joins for sources, the URL controls stand alone and the
    // rest of the page is hidden. Otherwise both stay visible and ApplyUrlRules decides by the
    // chosen input.
    if (!m_librarySerialJoins) {
      for (const char* control : {kInputNumberLabel, kJoinTypeLabel, kDurationUnit,   kDefaultsGroup,
                                  kInputLabel,       kEffectLabel,   kDirectionLabel, kDirectionFrame,
                                  kJoinType,         kJoin,          kInput,          kInputNumber,
                                  kEffect,           kDuration,      kAspectJoin,     kAspectJoinLabel,
                                  kMaintainAspect,   kAspectGroup,   kDurationLabel,  kJoinLabel,
                                  kBlackBarGroup,    kRatioLabel,    kRatio,          kJoinsGroup,
                                  kSeparator})
        Show(control, false);
      for (const char* control : kDirections) Show(control, false);
      for (const char* control : kBlackBarModes) Show(control, false);
    }
  }
  CShownEditor::Show();
}

// ---- Enabling -------------------------------------------------------------------------------------

void CVideoSourcePage::ApplyDefaultRule() {
  const bool active = ShowsActiveState();
  // A default value can be edited only while its join is 0, since a join supplies the value
  // instead. It is also closed while the object shows its active state.
  Enable(kInput, m_typeJoins[0] == 0 && !active);
  Enable(kEffect, m_typeJoins[1] == 0 && !active);
  Enable(kDuration, m_typeJoins[2] == 0 && !active);
  const bool blackBar = m_typeJoins[3] == 0 && GetPanel().GetVideoSourceBlackBar() != 0;
  for (const char* name : {kBlackBarGroup, kRatioLabel, kRatio}) Enable(name, blackBar);
  for (const char* name : kBlackBarModes) Enable(name, blackBar);
}

void CVideoSourcePage::ApplyUrlRules() {
  Enable(kUrl, m_serialJoin == 0);
  // With library serial joins, the answer for the current input replaces the rule set just above.
  // Picking another input can change it, so OnInputChosen calls this method again.
  if (m_librarySerialJoins) {
    const bool serial = GetPanel().GetVideoSourceSerialJoin(m_input) != 0;
    Enable(kUrl, serial);
    Enable(kSerialJoin, serial);
  }
}

void CVideoSourcePage::RefreshState() {
  // Rebuilds the enabled states in layers: broad switches first, then the narrower rules that take
  // some controls away again. While the object shows its active state, the method disables the
  // controls, runs the default rule and stops early.
  if (m_librarySerialJoins) ApplyUrlRules();
  const std::vector<const char*> labels = {kInputNumberLabel, kJoinTypeLabel, kDurationUnit,   kDefaultsGroup,
                                           kInputLabel,       kEffectLabel,   kDirectionLabel, kDirectionFrame};
  if (ShowsActiveState()) {
    for (const char* name : labels) Enable(name, false);
    for (const char* name :
         {kJoinType, kJoin, kInput, kInputNumber, kEffect, kDuration, kAspectJoin, kAspectJoinLabel, kMaintainAspect,
          kAspectGroup, kDurationLabel, kJoinLabel, kBlackBarGroup, kRatioLabel, kRatio})
      Enable(name, false);
    for (const char* name : kDirections) Enable(name, false);
    for (const char* name : kBlackBarModes) Enable(name, false);
    if (m_urlShown)
      for (const char* name : {kUrlLabel, kUrl, kSerialLabel, kSerialJoin, kAutoSerial}) Enable(name, false);
    ApplyDefaultRule();
    CShownEditor::Show();
    return;
  }
  for (const char* name : labels) Enable(name, true);
  Enable(kJoin, GetPanel().IsPropSupport(kPropJoinBox, 0, -1) == 2);
  Enable(kJoinType, m_joinTypes.size() > 1);
  for (const char* name : {kInput, kInputNumber, kEffect, kDuration, kAspectJoin, kAspectJoinLabel, kMaintainAspect,
                           kAspectGroup, kDurationLabel, kJoinLabel})
    Enable(name, true);
  // The centre button is left out here. Without the library's black bar support it follows
  // blackBarOn further down.
  for (int index = 0; index < 9; ++index)
    if (index != kCentre) Enable(kDirections[index], true);
  const bool blackBarOn = m_libraryVersion > kBlackBarVersion && m_libraryInputs
                              ? GetPanel().GetVideoSourceBlackBar() != 0
                              : m_sourceType == 7 || m_sourceType == 8;
  // From here the library decides which black bar and aspect controls apply, if it is new enough
  // and supplied the input list. Otherwise the source type decides: types 7 and 8 have the black
  // bar.
  if (m_libraryVersion > kBlackBarVersion && m_libraryInputs) {
    for (const char* name : {kBlackBarGroup, kRatioLabel, kRatio}) Enable(name, blackBarOn);
    for (const char* name : kBlackBarModes) Enable(name, blackBarOn);
    Show(kAspectJoin, GetPanel().GetVideoSourceAspectRatioJoin() != 0);
    Show(kAspectJoinLabel, GetPanel().GetVideoSourceAspectRatioJoin() != 0);
    Show(kMaintainAspect, GetPanel().GetVideoSourceAspectRatio() != 0);
    Show(kAspectGroup, GetPanel().GetVideoSourceAspectRatio() != 0);
  } else {
    for (const char* name : {kBlackBarGroup, kRatioLabel, kRatio}) Enable(name, blackBarOn);
    for (const char* name : kBlackBarModes) Enable(name, blackBarOn);
    Enable(kDirections[kCentre], blackBarOn);
  }
  const bool aspectJoinShown =
      ((m_sourceType == 5 || m_sourceType == 6) && m_compilerType != 5) || m_sourceType == 7 || m_sourceType == 8;
  // The library's answer on the aspect join stands only when the source type allows that join too.
  // Source type 5 with compiler type 5 hides it, whatever the library said above.
  if (!(m_libraryVersion > kBlackBarVersion && m_libraryInputs) || !aspectJoinShown) {
    Show(kAspectJoin, aspectJoinShown);
    Show(kAspectJoinLabel, aspectJoinShown);
  }
  if (m_urlShown)
    for (const char* name : {kUrlLabel, kUrl, kSerialLabel, kSerialJoin, kAutoSerial}) Enable(name, true);
  if (m_urlShown) ApplyUrlRules();
  // These two come after the broad enabling because they narrow it. ShowTransition has to be last:
  // the default rule looks only at the join and the active state, and would open the duration
  // again for an effect such as Cut.
  ApplyDefaultRule();
  ShowTransition();
  CShownEditor::Show();
}

void CVideoSourcePage::ShowTransition() {
  if (!TakesEverySourceValue()) return;
  const CString& name = m_effectName;
  bool builtIn = true;
  if (IsLibraryMode()) {
    for (int index = 0; index < 9; ++index)
      Show(kDirections[index], GetPanel().GetTransitonDir(index, name.GetString()) != 0);
    Enable(kDuration, GetPanel().GetMaxDuration(name.GetString()) != 0 && m_typeJoins[2] == 0 && !ShowsActiveState());
    // Up to kPushedIdVersion, builtIn stays true and the block below replaces the visibility and
    // duration answers just taken from the library. Above it, the library's answers stand and the
    // pushed button is the one whose index equals the direction id.
    if (m_libraryVersion > kPushedIdVersion) {
      for (int index = 0; index < 9; ++index) m_pushed[static_cast<size_t>(index)] = index == m_directionId;
      builtIn = false;
    }
  }
  if (builtIn) {
    for (int index = 0; index < 9; ++index) {
      Show(kDirections[index], BuiltInShows(index, name));
      m_pushed[static_cast<size_t>(index)] = BuiltInPushed(index, m_direction);
    }
    // Cut and Zoom do not let the user edit a duration; in the built-in scheme OnEffectChosen sets
    // 5 for Zoom.
    Enable(kDuration, !Is(name, "Cut") && !Is(name, "Zoom") && m_typeJoins[2] == 0 && !ShowsActiveState());
  }
  Enable(kMaintainAspect, m_aspectJoin == 0);
}

void CVideoSourcePage::Apply() {
  if (!m_initialising) m_dialog.ApplyChanges(0);
}

// ---- Changes --------------------------------------------------------------------------------------

void CVideoSourcePage::OnJoinTypeChosen(int index) {
  if (index < 0 || index >= static_cast<int>(m_joinTypes.size())) return;
  // The type changes before the box is filled, because GetJoinText reads the slot of m_joinType.
  // The joins of the other types stay in their slots and come back when chosen again.
  m_joinType = m_joinTypes[static_cast<size_t>(index)];
  if (m_host)
    if (IJoinComboBox* box = m_host->JoinBox(kJoin)) box->SetEditText(GetJoinText());
  ApplyDefaultRule();
  ShowTransition();
  CShownEditor::Show();
  Apply();
}

void CVideoSourcePage::OnJoinEdited() {
  IJoinComboBox* box = m_host ? m_host->JoinBox(kJoin) : nullptr;
  if (!box) return;
  // Text that is not a number reads as 0 and negative numbers are raised to 0, so typing "abc"
  // ends as join 0 and the box shows None. The box is rewritten only if it does not say that
  // already.
  CurrentJoin() = std::atoi(box->GetEditText().GetString());
  if (CurrentJoin() < 0) CurrentJoin() = 0;
  if (CurrentJoin() == 0 && box->GetEditText() != "None") box->SetEditText("None");
  ApplyDefaultRule();
  CShownEditor::Show();
  Apply();
}

int CVideoSourcePage::PickOnJoinMap(const char* boxName, int kind, int join) {
  IJoinComboBox* box = m_host ? m_host->JoinBox(boxName) : nullptr;
  CJoinPicker picker;
  CLegend placeholder;
  CDrawObj* object = m_dialog.GetObject();
  picker.Init(m_host ? m_host->PickerOwner() : nullptr, &placeholder, box, kind, join, 0);
  picker.SetDocument(object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr);
  // Negative results become 0, which means no join and is shown as None. The caller stores the
  // returned value; this method only updates the box and gives it the focus.
  const int chosen = std::max(0, picker.PickFromJoinMap());
  if (box) {
    box->SetEditText(JoinOrNone(chosen));
    box->SetFocus();
  }
  return chosen;
}

void CVideoSourcePage::OnJoinDropDown() {
  CurrentJoin() = PickOnJoinMap(kJoin, CJoinPicker::kAnalog, CurrentJoin());
  ApplyDefaultRule();
  CShownEditor::Show();
  Apply();
}

void CVideoSourcePage::OnAspectJoinEdited() {
  IJoinComboBox* box = m_host ? m_host->JoinBox(kAspectJoin) : nullptr;
  if (!box) return;
  m_aspectJoin = std::max(0, std::atoi(box->GetEditText().GetString()));
  if (m_aspectJoin == 0 && box->GetEditText() != "None") box->SetEditText("None");
  Enable(kMaintainAspect, m_aspectJoin == 0);
  CShownEditor::Show();
  Apply();
}

void CVideoSourcePage::OnAspectJoinDropDown() {
  m_aspectJoin = PickOnJoinMap(kAspectJoin, CJoinPicker::kDigital, m_aspectJoin);
  Enable(kMaintainAspect, m_aspectJoin == 0);
  CShownEditor::Show();
  Apply();
}

void CVideoSourcePage::OnInputChosen(int index) {
  if (index < 0 || index >= static_cast<int>(m_inputs.size())) return;
  m_inputIndex = index;
  const CString& text = m_inputs[static_cast<size_t>(index)];
  // The library is asked for the id first, and -1 sends the lookup to the built-in table. For
  // table F the result is the packed id and position.
  m_input = GetPanel().GetVideoInputSourceID(text.GetString());
  if (m_input == -1) m_input = TableValueOf(text);
  // With library serial joins, the URL controls depend on the input, so their rules are refreshed
  // and the change is applied at once. Otherwise m_input just waits until the page is stored.
  if (m_librarySerialJoins) {
    ApplyUrlRules();
    CShownEditor::Show();
    Apply();
  }
}

void CVideoSourcePage::OnInputNumberChosen(int index) {
  if (index < 0 || index >= static_cast<int>(m_inputNumbers.size())) return;
  m_inputNumberIndex = index;
  // The input is the list index, counted from 0. LoadVideoSourcePage and StoreVideoSourcePage
  // shift it by one when the page does not take every source value.
  m_input = index;
}

void CVideoSourcePage::OnEffectChosen(int index) {
  if (index < 0 || index >= static_cast<int>(m_effects.size())) return;
  m_effectName = m_effects[static_cast<size_t>(index)];
  if (IsLibraryMode()) {
    Enable(kDuration, GetPanel().GetMaxDuration(m_effectName.GetString()) != 0);
    m_effect = GetPanel().GetVideoEffectValue(m_effectName.GetString());
  } else if (Is(m_effectName, "Zoom")) {
    // Text and number are set together, because OnOK reads the duration from the text again.
    m_durationText = "5";
    m_duration = 5;
  } else if (Is(m_effectName, "Reveal")) {
    // A memory of 0 means no direction has been kept for this effect yet, so it starts at 33.
    if (m_revealMemory == 0) m_revealMemory = 33;
    m_direction = m_revealMemory;
  } else if (Is(m_effectName, "Pan")) {
    if (m_panMemory == 0) m_panMemory = 33;
    m_direction = m_panMemory;
  }
  ShowTransition();
  CShownEditor::Show();
}

void CVideoSourcePage::OnDirection(int index) {
  if (index < 0 || index >= 9) return;
  if (IsLibraryMode()) {
    m_directionId = index;
    // Before kGridDirectionVersion the library translates the button into a direction value for
    // the effect; from that version on the button index is used as it is.
    m_direction =
        m_libraryVersion < kGridDirectionVersion ? GetPanel().GetTransitonDir(index, m_effectName.GetString()) : index;
  } else {
    const int code = (m_sourceType == 7 ? kType7Directions : kOtherDirections)[index];
    // The centre has code 0 in kOtherDirections, and pressing it leaves the direction alone. For
    // source type 7 it has the code 9.
    if (code != 0) m_direction = code;
  }
  if (Is(m_effectName, "Reveal")) m_revealMemory = m_direction;
  if (Is(m_effectName, "Pan")) m_panMemory = m_direction;
  ShowTransition();
  CShownEditor::Show();
}

void CVideoSourcePage::OnDurationDone() {
  // The built-in range for typed values is 1 to 30, narrower than the 0 to 100 used when loading
  // and in OnOK. In library mode EffectRange replaces both limits.
  int lowest = 1, highest = 30;
  EffectRange(lowest, highest);
  const int typed = std::atoi(m_durationText.GetString());
  if (typed < lowest || typed > highest) {
    CString message;
    message.Format(kRangeMessage, lowest, highest);
    AppMessageBox(message, MB_OK);
    // After a refused value the text goes back to the last accepted duration, and the focus
    // returns to the edit. Typing 45 over 10 in the built-in scheme shows the message and then 10
    // again.
    m_durationText = qv::DecimalText(m_duration);
    CShownEditor::Show();
    if (m_host) m_host->FocusDuration();
    return;
  }
  m_duration = typed;
}

void CVideoSourcePage::OnMaintainAspect() {
  m_maintainAspect = m_maintainAspect ? 0 : 1;
  CShownEditor::Show();
}

void CVideoSourcePage::OnBlackBarMode(int mode) {
  if (mode < 0 || mode > 3) return;
  m_blackBarMode = mode;
  CShownEditor::Show();
  Apply();
}

void CVideoSourcePage::OnRatioChosen(int index) {
  if (index >= 0 && index < static_cast<int>(std::size(kRatios))) m_blackBarRatio = index;
}

void CVideoSourcePage::OnUrlTyped(const CString& text) {
  m_url = text;
  Enable(kUrl, m_serialJoin == 0);
  CShownEditor::Show();
}

void CVideoSourcePage::TakeSerialJoin(int (CJoinPicker::*step)()) {
  if (!m_serialPicker) return;
  // The three serial join handlers differ only in the picker method they pass, and its result
  // becomes the join. A URL can be typed only while that join is 0.
  m_serialJoin = ((*m_serialPicker).*step)();
  Enable(kUrl, m_serialJoin == 0);
  CShownEditor::Show();
}

void CVideoSourcePage::OnSerialJoinEdited() { TakeSerialJoin(&CJoinPicker::OnEditChange); }
void CVideoSourcePage::OnSerialJoinDropDown() { TakeSerialJoin(&CJoinPicker::PickFromJoinMap); }
void CVideoSourcePage::OnAutoSerial() { TakeSerialJoin(&CJoinPicker::AssignNextFreeJoin); }

void CVideoSourcePage::OnOK() {
  // The duration as the edit holds it, when it is one the page takes.
  int lowest = 0, highest = 100;
  EffectRange(lowest, highest);
  const int typed = std::atoi(m_durationText.GetString());
  // An empty or out-of-range text leaves the last accepted duration in place, without a message.
  if (!m_durationText.IsEmpty() && typed >= lowest && typed <= highest) m_duration = typed;
  if (IsLibraryMode()) {
    if (m_libraryVersion > kDirectionIdVersion) {
      // Newer libraries give the complete value for an effect and direction. An answer of 0 is
      // taken as no such value, and the code below adds the direction to the effect's base value
      // instead.
      const int value = GetPanel().GetTransitonDirValue(m_directionId, m_effectName.GetString());
      if (value != 0) {
        m_effect = value;
        return;
      }
    }
    m_effect = GetPanel().GetVideoEffectValue(m_effectName.GetString());
    if (const int direction = GetPanel().GetTransitonDir(m_directionId, m_effectName.GetString()))
      m_effect += direction;
    return;
  }
  if (!TakesEverySourceValue()) return;
  // The kind is looked up from the name because OnEffectChosen changes only the name in the
  // built-in scheme.
  for (const Kind& kind : kKinds)
    if (Is(m_effectName, kind.name)) m_effectKind = kind.kind;
  // Reverses the split made in SetTransitionEffect: Pan with direction 30 gives 13 * 100 + 30 =
  // 1330, and Stretch with direction 3 gives 32784 + 3 = 32787.
  if (m_effectKind >= 10 && m_effectKind <= 14)
    m_effect = m_effectKind * 100 + m_direction;
  else if (m_effectKind == kStretch || m_effectKind == kFly)
    m_effect = m_effectKind + m_direction;
}

// ---- The video window's dialog --------------------------------------------------------------------

namespace {

// The fields of the window's joins, in the page's join slots.
constexpr int kTypeJoinFields[] = {prop::VideoInputJoin, prop::VideoEffectJoin, prop::VideoDurationJoin,
                                   prop::BlackBarJoin};

}  // namespace

// The window's fields go through the property catalogue; the page shows
// the input one lower when it does not take every source value.
void LoadVideoSourcePage(CVideoSourcePage& page, CDrawObj& object, bool allValues) {
  if (!dynamic_cast<const CVideoWindowBase*>(&object)) return;
  const int input = DialogField(object, prop::FieldVideoInput);
  if (!allValues) {
    // A stored input of 1 becomes index 0 of the input numbers. The other fields are not loaded in
    // this case, and StoreVideoSourcePage leaves them alone as well.
    page.SetInputValue(input - 1);
    return;
  }
  page.SetInputValue(input);
  // The effect has to come before the duration, as the library's duration range is looked up by
  // the effect name set here.
  page.SetTransitionEffect(DialogField(object, prop::FieldVideoEffect));
  page.SetTransitionDuration(DialogField(object, prop::VideoEffectDuration));
  // The slot order must match the slots that CurrentJoin and ApplyDefaultRule use: input, effect,
  // duration, black bar.
  for (int slot = 0; slot < 4; ++slot) page.SetTypeJoin(slot, DialogField(object, kTypeJoinFields[slot]));
  page.m_maintainAspect = DialogField(object, prop::RuntimeRatio);
  page.m_blackBarMode = DialogField(object, prop::BlackBarValue);
  page.m_blackBarRatio = DialogField(object, prop::BlackBarRatio);
  page.m_aspectJoin = DialogField(object, prop::VideoAspectJoin);
}

void StoreVideoSourcePage(const CVideoSourcePage& page, CDrawObj& object, bool allValues) {
  if (!dynamic_cast<const CVideoWindowBase*>(&object)) return;
  if (!allValues) {
    SetDialogField(object, prop::FieldVideoInput, page.GetInputValue() + 1);
    return;
  }
  SetDialogField(object, prop::FieldVideoInput, page.GetInputValue());
  SetDialogField(object, prop::FieldVideoEffect, page.GetEffectValue());
  SetDialogField(object, prop::VideoEffectDuration, page.GetDuration());
  for (int slot = 0; slot < 4; ++slot) SetDialogField(object, kTypeJoinFields[slot], page.GetTypeJoin(slot));
  SetDialogField(object, prop::RuntimeRatio, page.m_maintainAspect);
  SetDialogField(object, prop::BlackBarValue, page.m_blackBarMode);
  SetDialogField(object, prop::BlackBarRatio, page.m_blackBarRatio);
  SetDialogField(object, prop::VideoAspectJoin, page.m_aspectJoin);
}

namespace {

CVideoPropState* StreamState(CDrawObj& object) {
  // The stream's join and path live in state 0 of the inactive list, not in the object's own
  // fields. Null comes back when the panel does not support the property, the list is missing or
  // that state is not a CVideoPropState; loading and storing then do nothing.
  if (ObjectPropertyAnswer(object, kPropUrl) != kPanelSupported) return nullptr;
  CDrawObjPropStateList* inactive = object.GetInactiveStateList();
  return inactive ? dynamic_cast<CVideoPropState*>(inactive->FindState(0)) : nullptr;
}

}  // namespace

void LoadVideoStream(CVideoSourcePage& page, CDrawObj& object) {
  if (CVideoPropState* stream = StreamState(object)) {
    page.m_serialJoin = DialogField(object, prop::FieldVideoStreamJoin, stream);
    page.m_url = DialogText(object, prop::FieldVideoStreamPath, stream);
  }
}

void StoreVideoStream(const CVideoSourcePage& page, CDrawObj& object) {
  if (CVideoPropState* stream = StreamState(object)) {
    SetDialogField(object, prop::FieldVideoStreamJoin, page.m_serialJoin, stream);
    SetDialogText(object, prop::FieldVideoStreamPath, page.m_url, stream);
  }
}

const qvpanelcaps::PanelRef& CVideoSourcePage::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs
