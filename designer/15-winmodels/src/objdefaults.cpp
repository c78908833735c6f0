/*
 * Lets the designer set, panel by panel, the properties that new objects of a kind start with. The
 * model lists the panels the library offers, makes the chosen one the library's current panel and
 * lists that panel's object kinds. SetDefaults then takes the selected kind through the dialog
 * table, builds a template object of the class found there, lets the caller's editor change it and
 * hands it to the application settings. The library's current panel is shared state, so the
 * constructor notes it and Close puts it back. Kind names and kind ids are parallel lists that one
 * index addresses.
 */
#include "qvwinmodels/objdefaults.h"

#include <algorithm>

#include <map>

#include "qvmodel/drawobj.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/border.h"
#include "qvobjects/displays.h"
#include "qvobjects/gauge.h"
#include "qvobjects/legend.h"
#include "qvobjects/listsheet.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/appsettings.h"
#include "qvui/msgbox.h"

namespace qv::windows {

namespace {

// The panel family's own kinds of the names that an older kind shares:
// its slider, gauge, image and button.
bool IsPanelFamilyKind(int id) { return id >= 17 && id <= 20; }

}  // namespace

// Ids without a row, such as 28 or 31, give no name, and SelectPanel then leaves the kind out.
// Some names belong to two ids: 1 and 20 are both Button, 6 and 18 both Gauge. SelectPanel joins
// such pairs by comparing these strings, so changing the spelling of one alone would list the kind
// twice.
std::optional<CString> ObjectKindName(int id) {
  static const std::map<int, const char*> kNames = {{0, "Invalid"},
                                                    {1, "Button"},
                                                    {2, "Border"},
                                                    {3, "PolyLine"},
                                                    {4, "Line"},
                                                    {5, "Text"},
                                                    {6, "Gauge"},
                                                    {7, "Slider"},
                                                    {8, "Image"},
                                                    {9, "OleObject"},
                                                    {10, "Subpage Reference"},
                                                    {11, "Legend"},
                                                    {12, "Digital Gauge"},
                                                    {13, "Clock"},
                                                    {14, "Timer"},
                                                    {15, "Date"},
                                                    {16, "Percent"},
                                                    {17, "Slider"},
                                                    {18, "Gauge"},
                                                    {19, "Image"},
                                                    {20, "Button"},
                                                    {21, "TouchPanel Page"},
                                                    {22, "TouchPanel SubPanel"},
                                                    {23, "Video Window"},
                                                    {24, "RGB Video Window"},
                                                    {25, "Animated Object"},
                                                    {26, "Sound"},
                                                    {27, "Hex Gauge"},
                                                    {30, "Embeded App"},
                                                    {32, "Battery"},
                                                    {33, "RF Indicator"},
                                                    {34, "Widget Object"},
                                                    {35, "Pivra Object"},
                                                    {36, "Scroll List"},
                                                    {39, "List"}};
  const auto it = kNames.find(id);
  if (it == kNames.end()) return std::nullopt;
  return CString(it->second);
}

// The id fixes the title and the template class, and the panel code picks the dialog. For id 1,
// code 1 gives CButtonPropDialog with mode 1, and any other code gives CButtonMultiPropDialog with
// mode 3. An id without a row, such as 3 or 15, has no defaults dialog, and the caller gets an
// empty result.
std::optional<DefaultsDialogSpec> DefaultsDialogFor(int id, int panelCode, bool videoImageSupport) {
  // The last two members are the dialog classes for one state and for several. A kind that has one
  // dialog for both repeats its name, and the video rows leave both empty because their dialog is
  // chosen further down.
  struct Row {
    const char* title;
    const char* templ;
    const char* single;
    const char* multi;
  };
  // The second text of a row must match one of the comparisons in CreateTemplateObject to the
  // letter, or SetDefaults gets no object and returns false.
  static const std::map<int, Row> kRows = {
      {1, {"Default Button Properties", "CPushButton", "CButtonPropDialog", "CButtonMultiPropDialog"}},
      {20, {"Default Button Properties", "CPanelPushButton", "CButtonPropDialog", "CButtonMultiPropDialog"}},
      {2, {"Default Border Properties", "CBorder", "CBorderPropDialog", "CBorderMultiPropDialog"}},
      {4, {"Default Line Properties", "CLine", "CLinePropDialog", "CLinePropDialog"}},
      {5, {"Default Text Properties", "CText", "CTextPropDialog", "CTextPropDialog"}},
      {6, {"Default Gauge Properties", "CGauge", "CGaugePropDialog", "CGaugeMultiPropDialog"}},
      {7, {"Default Slider Properties", "CSlider", "CGaugePropDialog", "CGaugeMultiPropDialog"}},
      {17, {"Default Slider Properties", "CPanelSlider", "CGaugePropDialog", "CGaugeMultiPropDialog"}},
      {18, {"Default Gauge Properties", "CPanelGauge", "CGaugePropDialog", "CGaugeMultiPropDialog"}},
      {8, {"Default Image Properties", "CPanelImage", "CImagePropDialog", "CImagePropDialog"}},
      {19, {"Default Image Properties", "CPanelImage", "CImagePropDialog", "CImagePropDialog"}},
      {10, {"Subpage Properties", "CSubObject", "CSubpagePropDialog", "CSubpagePropDialog"}},
      {11, {"Default Legend Properties", "CLegend", "CLegendPropDialog", "CLegendMultiPropDialog"}},
      {12, {"Default Digital Gauge Properties", "CDigitalGauge", "CDGaugePropDialog", "CDGaugeMultiPropDialog"}},
      {27, {"Default Hex Gauge Properties", "CHexGauge", "CDGaugePropDialog", "CDGaugeMultiPropDialog"}},
      {13, {"Default Clock Properties", "CClock", "CClockPropDialog", "CClockMultiPropDialog"}},
      {14, {"Default Timer Properties", "CAnalogTime", "CTimePropDialog", "CTimeMultiPropDialog"}},
      {16, {"Default Percent Properties", "CPercent", "CPercentPropDialog", "CPercentMultiPropDialog"}},
      {23, {"Video Properties", "CVideo", "", ""}},
      {24, {"Video Properties", "CRGBVideo", "", ""}},
      {25, {"Default Animation Properties", "CAnimatedObject", "CAnimationPropDialog", "CAnimationPropDialog"}},
      {32, {"Default Animation Properties", "CAnimatedObject", "CAnimationPropDialog", "CAnimationPropDialog"}},
      {33, {"Default Animation Properties", "CAnimatedObject", "CAnimationPropDialog", "CAnimationPropDialog"}},
      {35, {"Default Animation Properties", "CAnimatedObject", "CAnimationPropDialog", "CAnimationPropDialog"}},
      {36, {"Scrolling List Properties", "CScrollList", "CScrollListPropSheet", "CScrollListPropSheet"}},
      {39, {"List Properties", "CVerticalScrollList", "CScrollListPropSheet", "CScrollListPropSheet"}},
  };
  const auto it = kRows.find(id);
  if (it == kRows.end()) return std::nullopt;
  DefaultsDialogSpec spec;
  spec.title = it->second.title;
  spec.templateClass = it->second.templ;
  // The two video kinds choose their dialog by the panel's image support instead of its code, and
  // pass the code itself on as the mode.
  if (id == 23 || id == 24) {
    spec.dialogClass = videoImageSupport ? "CVideoMultiPropDialog" : "CVideoPropDialog";
    spec.mode = panelCode;
  } else {
    spec.dialogClass = panelCode == 1 ? it->second.single : it->second.multi;
    spec.mode = panelCode == 1 ? 1 : 3;
  }
  return spec;
}

// The object starts with an empty rectangle and belongs to the caller. A class name that matches
// no line gives null, which SetDefaults treats as a failure, so a new row in the dialog table
// needs a line here too.
std::unique_ptr<CDrawObj> CreateTemplateObject(const CString& cls) {
  const CRect empty(0, 0, 0, 0);
  if (cls == "CPushButton") return std::make_unique<CPushButton>(empty, TRUE);
  if (cls == "CPanelPushButton") return std::make_unique<CPanelPushButton>(empty, TRUE);
  if (cls == "CBorder") return std::make_unique<CBorder>(empty, TRUE);
  if (cls == "CLine") return std::make_unique<CLine>(empty, TRUE);
  if (cls == "CText") return std::make_unique<CText>(empty, TRUE);
  // The gauge kind creates its states itself only with the flag; the
  // defaults store reads and writes its first inactive state.
  if (cls == "CGauge") return std::make_unique<CGauge>(empty, TRUE);
  if (cls == "CSlider") return std::make_unique<CSlider>(empty, TRUE);
  if (cls == "CPanelSlider") return std::make_unique<CPanelSlider>(empty, TRUE);
  if (cls == "CPanelGauge") return std::make_unique<CPanelGauge>(empty, TRUE, 0);
  if (cls == "CPanelImage") return std::make_unique<CPanelImage>(empty, TRUE);
  // The subpage reference is the one kind here that is made without a rectangle and a flag.
  if (cls == "CSubObject") return std::make_unique<CSubObject>();
  if (cls == "CLegend") return std::make_unique<CLegend>(empty, TRUE);
  if (cls == "CDigitalGauge") return std::make_unique<CDigitalGauge>(empty, TRUE);
  if (cls == "CHexGauge") return std::make_unique<CHexGauge>(empty, TRUE);
  if (cls == "CClock") return std::make_unique<CClock>(empty, TRUE);
  if (cls == "CAnalogTime") return std::make_unique<CAnalogTime>(empty, TRUE);
  if (cls == "CPercent") return std::make_unique<CPercent>(empty, TRUE);
  if (cls == "CVideo") return std::make_unique<CVideo>(empty, TRUE);
  if (cls == "CRGBVideo") return std::make_unique<CRGBVideo>(empty, TRUE);
  if (cls == "CAnimatedObject") return std::make_unique<CAnimatedObject>(empty, TRUE);
  if (cls == "CScrollList") return std::make_unique<CScrollList>(empty, TRUE);
  if (cls == "CVerticalScrollList") return std::make_unique<CVerticalScrollList>(empty, TRUE);
  return nullptr;
}

// Returns true only when the dialog was accepted. The object must know its panel before this runs,
// because the panel code for the dialog is read from it.
bool EditDefaultsInKindDialog(const DefaultsDialogSpec& spec, CDrawObj& object) {
  // The lists have their property sheet; every other kind the dialog that
  // DefaultsDialogFor names, in its multi-state form where the name says
  // so. Either runs as for a theme style's object, which lies on no page.
  if (spec.dialogClass == "CScrollListPropSheet")
    return qv::objects::RunListPropertiesSheet(object, spec.title, true) == 1;
  qv::objects::PropertyDialogRun run;
  run.title = spec.title;
  run.panelCode = object.GetPanel().GetPanelCode();
  // The class name carries the choice: CBorderMultiPropDialog runs with several states, while
  // CLinePropDialog runs with one on every panel, since its row names the same dialog twice.
  run.multiState = spec.dialogClass.Find("Multi") >= 0;
  run.themeMode = true;
  return qv::objects::RunPropertyDialog(run, object) == IDOK;
}

// Gathers the panels first and then opens on the library's current one. When the walk through the
// panels fails, the error is recorded and the constructor ends before an opening panel is noted,
// so Close has nothing to restore.
CObjectDefaultsModel::CObjectDefaultsModel(int programFileVersion, CAppSettings* settings,
                                           const qv::objects::ObjectDialogServices* dialogs)
    : m_settings(settings), m_dialogs(dialogs) {
  char name[80] = {};
  int rc = pnlGetFirstPanelType(name, sizeof name);
  if (rc != 0) {
    Error(102, rc);
    return;
  }
  while (name[0] != '\0') {
    // A panel whose target version is higher than the program file's is left out: with file
    // version 5, a panel that asks for 6 is not listed.
    if (pnlGetShowInTargetListForPanel(name) && programFileVersion >= pnlGetTargetAppVersion(name))
      m_panels.emplace_back(name);
    // Cleared before the next call, so that a call that writes no name ends the loop instead of
    // adding the same panel again.
    name[0] = '\0';
    rc = pnlGetNextPanelType(name, sizeof name);
    // Tested before the general check, because the normal end of the list also arrives as a return
    // code and is no error.
    if (rc == PNL_ERR_END_OF_LIST) break;
    if (rc != 0) {
      Error(120, rc);
      return;
    }
  }
  char current[80] = {};
  if (pnlGetCurrentPanelType(current, sizeof current) != 0) {
    if (!m_panels.empty()) m_selectedPanel = 0;
    return;
  }
  // Noted before SelectPanel changes the library's current panel, as Close goes back to this name.
  m_openingPanel = current;
  int row = -1;
  for (size_t i = 0; i < m_panels.size() && row < 0; ++i) {
    // Only as many characters as the current name has are compared, without regard to case. A
    // current panel ABC therefore matches the first entry that begins with ABC, be it ABC or
    // ABC-2.
    CString head = m_panels[i].Left(m_openingPanel.GetLength());
    if (head.CompareNoCase(m_openingPanel) == 0) row = static_cast<int>(i);
  }
  if (row < 0 && !m_panels.empty()) row = 0;
  if (row >= 0) SelectPanel(row);
}

// Errors are gathered in m_errors and not shown from here. The line argument is a fixed number
// that tells the failing calls apart in the text; it does not follow the lines of this source.
void CObjectDefaultsModel::Error(int line, int code) {
  CString text;
  text.Format("NVPANEL ObjectDefaultsDlg line %d: error %d", line, code);
  m_errors.push_back(text);
}

// An index out of range changes nothing. The kind lists are emptied before the library is asked,
// so after a failed switch no kind of the previous panel can be edited under the new panel's name.
void CObjectDefaultsModel::SelectPanel(int index) {
  if (index < 0 || index >= static_cast<int>(m_panels.size())) return;
  m_selectedPanel = index;
  m_kindNames.clear();
  m_kindIds.clear();
  m_selectedKind = -1;
  // The switch has to come before the object ids are read, since the calls that walk them name no
  // panel.
  if (const int rc = pnlSetCurrentPanelType(m_panels[static_cast<size_t>(index)]); rc != 0) {
    Error(213, rc);
    return;
  }
  // Each name is offered once: where the panel has two kinds of a name
  // (its own button, slider, gauge or image beside the older kind), the
  // panel family's kind, which its pages are drawn with, stands for both.
  auto offer = [this](int id) {
    const std::optional<CString> name = ObjectKindName(id);
    if (!name) return;
    const auto same = std::find(m_kindNames.begin(), m_kindNames.end(), *name);
    if (same != m_kindNames.end()) {
      // The row keeps its place and only its id changes. If 1 comes first and 20 later, the one
      // Button row ends with id 20; in the opposite order 20 stays, because 1 is not one of the
      // panel family's kinds.
      if (IsPanelFamilyKind(id)) m_kindIds[static_cast<size_t>(same - m_kindNames.begin())] = id;
      return;
    }
    m_kindNames.push_back(*name);
    m_kindIds.push_back(id);
  };
  for (int id = pnlGetFirstObjectID(); id != 0; id = pnlGetNextObjectID()) offer(id);
  // The list can also be empty because none of the panel's ids has a name. Asking for the first id
  // again tells that case from a panel that lists no ids at all.
  if (m_kindIds.empty() && pnlGetFirstObjectID() == 0) {
    // A panel whose database entry lists no object kinds takes objects of
    // every kind on its pages: every kind with a defaults dialog is
    // offered.
    const int code = pnlGetPanelCode();
    const BOOL video = pnlIsSupportVideoImage("");
    // 39 is the highest id in both tables. Ids without a dialog are passed over, and pairs such as
    // 1 and 20 are joined by offer as above.
    for (int id = 1; id <= 39; ++id)
      if (DefaultsDialogFor(id, code, video)) offer(id);
  }
  if (!m_kindIds.empty()) m_selectedKind = 0;
}

// Returns true only when the settings report a written result. No selected kind, no dialog for the
// kind, no editor, a cancelled edit or no settings each end in false with nothing stored.
bool CObjectDefaultsModel::SetDefaults(const Editor& editor) {
  if (m_selectedKind < 0 || m_selectedKind >= static_cast<int>(m_kindIds.size())) return false;
  const int id = m_kindIds[static_cast<size_t>(m_selectedKind)];
  const std::optional<DefaultsDialogSpec> spec = DefaultsDialogFor(id, pnlGetPanelCode(), pnlIsSupportVideoImage(""));
  if (!spec) return false;
  // The template lives for this call alone, so the settings have to take what they need from it
  // before WriteObjectDefaults returns.
  std::unique_ptr<CDrawObj> object = CreateTemplateObject(spec->templateClass);
  if (!object || !editor) return false;
  object->SetDialogHolder(this);
  // The defaults are the chosen panel's: the object and its dialog ask it.
  if (m_selectedPanel >= 0 && m_selectedPanel < static_cast<int>(m_panels.size()))
    object->SetMadeForPanel(qvpanelcaps::PanelRef(m_panels[static_cast<size_t>(m_selectedPanel)]));
  if (!editor(*spec, *object)) return false;
  return m_settings && m_settings->WriteObjectDefaults(object.get()) != 0;
}

// Has to run when the dialog ends, whether or not defaults were stored, because SelectPanel moves
// the library's current panel for its other users as well. An empty opening name means the library
// gave none, and then it is left as it is.
void CObjectDefaultsModel::Close() {
  if (m_openingPanel.IsEmpty()) return;
  if (const int rc = pnlSetCurrentPanelType(m_openingPanel); rc != 0) Error(315, rc);
}

}  // namespace qv::windows
