/*
 * Edits the dynamic-graphic value of one property row without touching any window. OnInitDialog
 * splits the row's parameter string into fields, sets up the two join pickers and fills the
 * resource list; the handlers then change the fields, and OnOK joins them into a parameter string
 * again, which GetChoice hands out. The graphic's name travels beside that string, not in it.
 * SetOpening belongs before OnInitDialog, because the name it sets decides the first selection.
 */
#include "qvwinmodels/dyngraphicdlg.h"

#include <algorithm>

#include "qvmodel/drawobj.h"
#include "qvobjects/legend.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvpropgrid/choicelists.h"

namespace qv::windows {

using qv::objdialogs::CJoinPicker;

namespace {

constexpr const char kImportEntry[] = "<Import...>";

// An empty name counts as a placeholder too, so a row without a graphic follows the swap made by
// SetPlaceholder.
bool IsPlaceholderName(const CString& name) {
  return name.IsEmpty() || name == CDynamicGraphicDlg::kDefaultEntry || name == CDynamicGraphicDlg::kNoneEntry;
}

}  // namespace

// The object whose row is edited is the grid's to keep; the dialog needs
// only the document and the property.
CDynamicGraphicDlg::CDynamicGraphicDlg(CPrjDoc* document, CDrawObj* /*owner*/, CProperty* property)
    : m_pDocument(document), m_pProperty(property) {}

CDynamicGraphicDlg::~CDynamicGraphicDlg() = default;

void CDynamicGraphicDlg::SetOpening(const qv::propgrid::DynamicGraphicOpening& opening) {
  SetParamString(opening.params);
  SetGraphicName(opening.graphicName);
  // Without setChecks both check flags keep their values; with it exactly one of the two ends up
  // set.
  if (opening.setChecks) {
    SetUseSerialJoin(opening.useSerialJoin);
    SetUseDefaultPath(!opening.useSerialJoin);
  }
}

// The single fields show edits at once, but params is put together in OnOK, so the choice is
// consistent only after that call.
qv::propgrid::DynamicGraphicChoice CDynamicGraphicDlg::GetChoice() const {
  qv::propgrid::DynamicGraphicChoice choice;
  choice.params = m_params;
  choice.graphicName = m_graphicName;
  choice.path = m_path;
  choice.serialJoin = m_serialJoin;
  choice.useSerialJoin = m_useSerialJoin;
  return choice;
}

void CDynamicGraphicDlg::OnInitDialog(qv::objdialogs::IJoinPickerOwner* owner, qv::objdialogs::IJoinComboBox* serialBox,
                                      qv::objdialogs::IJoinComboBox* errorBox) {
  // The row's parameter string (a row of another kind reads as nothing).
  if (m_pProperty) {
    // The parser writes the aspect flag as an int, so it goes through a local before it becomes a
    // bool.
    int keep = 0;
    m_pProperty->ParseDynamicGraphicValue(&m_reference, &m_serialJoin, &m_path, &m_errorJoin, &m_refreshRate, &keep);
    m_keepAspect = keep != 0;
    // The blank that stands in the string for no path is no path.
    if (m_path == " ") m_path.Empty();
  }
  // A picker is made once and needs its combo box; a second call keeps the first one. The legend
  // is held in a member because Init gets just its raw pointer.
  if (!m_serialPicker && serialBox) {
    m_serialObject = std::make_unique<CLegend>();
    m_serialPicker = std::make_unique<CJoinPicker>();
    m_serialPicker->Init(owner, m_serialObject.get(), serialBox, CJoinPicker::kSerial, m_serialJoin, 0);
    m_serialPicker->SetDocument(m_pDocument);
  }
  if (!m_errorPicker && errorBox) {
    m_errorObject = std::make_unique<CLegend>();
    m_errorPicker = std::make_unique<CJoinPicker>();
    m_errorPicker->Init(owner, m_errorObject.get(), errorBox, CJoinPicker::kAnalog, m_errorJoin, 0);
    m_errorPicker->SetDocument(m_pDocument);
  }
  FillResources();
  // As after a click on each check box, then the serial join decides.
  PlaceholderByPath();
  PlaceholderBySerial();
  PlaceholderBySerial();
  // A name missing from the list shows the first entry, while m_graphicName keeps its text until
  // an entry is chosen or OnOK runs.
  if (std::find(m_resources.begin(), m_resources.end(), m_graphicName) != m_resources.end())
    Select(m_graphicName);
  else
    m_selection = m_resources.empty() ? -1 : 0;
  m_dynamicEnabled = pnlGetCompilerType() != kXmlPageCompilerType;
}

// Rebuilds the list from the property and drops the selection, so callers must select again. Names
// that OnImportGraphic appended are lost unless the choice list has them by now; without a
// property the list stays empty.
void CDynamicGraphicDlg::FillResources() {
  m_resources.clear();
  m_selection = -1;
  std::vector<CString> choices;
  if (m_pProperty) qv::propgrid::BuildChoiceList(m_pProperty, m_pProperty->GetKind(), choices, 1, 1);
  for (const CString& choice : choices)
    if (choice != kImportEntry) m_resources.push_back(choice);
}

// The match is exact, and a name that is not listed leaves -1, no selection.
void CDynamicGraphicDlg::Select(const CString& name) {
  const auto at = std::find(m_resources.begin(), m_resources.end(), name);
  m_selection = at == m_resources.end() ? -1 : static_cast<int>(at - m_resources.begin());
}

CString CDynamicGraphicDlg::GetSelectedName() const {
  return m_selection >= 0 && m_selection < static_cast<int>(m_resources.size())
             ? m_resources[static_cast<size_t>(m_selection)]
             : CString();
}

// The list holds one placeholder at a time, and this swaps it for the other kind at the top. With
// [none, a.png] and dynamic true it becomes [default, a.png]; when the other placeholder is absent
// nothing changes. The selection is looked up again by name because erasing and inserting shift
// the positions.
void CDynamicGraphicDlg::SetPlaceholder(bool dynamic) {
  const CString wanted = dynamic ? kDefaultEntry : kNoneEntry;
  const CString other = dynamic ? kNoneEntry : kDefaultEntry;
  const auto at = std::find(m_resources.begin(), m_resources.end(), other);
  if (at == m_resources.end()) return;
  m_resources.erase(at);
  m_resources.insert(m_resources.begin(), wanted);
  if (IsPlaceholderName(m_graphicName))
    Select(wanted);
  else
    Select(m_graphicName);
}

void CDynamicGraphicDlg::OnDefaultPathClicked(bool checked) {
  m_useDefaultPath = checked;
  PlaceholderByPath();
}

void CDynamicGraphicDlg::OnSerialJoinClicked(bool checked) {
  m_useSerialJoin = checked;
  PlaceholderBySerial();
}

void CDynamicGraphicDlg::OnPathChanged(const CString& text) {
  m_path = text;
  PlaceholderByPath();
}

void CDynamicGraphicDlg::OnResourceChosen(int index) {
  // An index such as -1, a combo box with nothing chosen, is ignored and the name stays.
  if (index < 0 || index >= static_cast<int>(m_resources.size())) return;
  m_selection = index;
  m_graphicName = m_resources[static_cast<size_t>(index)];
}

void CDynamicGraphicDlg::OnSerialJoinEdit() {
  if (m_serialPicker) m_serialJoin = m_serialPicker->OnEditChange();
}

void CDynamicGraphicDlg::OnErrorJoinEdit() {
  if (m_errorPicker) m_errorJoin = m_errorPicker->OnEditChange();
}

// A join that is picked or assigned also has the placeholder decided anew.
void CDynamicGraphicDlg::OnSerialJoinPick() {
  if (!m_serialPicker) return;
  m_serialJoin = m_serialPicker->PickFromJoinMap();
  PlaceholderBySerial();
}

void CDynamicGraphicDlg::OnErrorJoinPick() {
  if (m_errorPicker) m_errorJoin = m_errorPicker->PickFromJoinMap();
}

void CDynamicGraphicDlg::OnSerialAuto() {
  if (!m_serialPicker) return;
  m_serialJoin = m_serialPicker->AssignNextFreeJoin();
  PlaceholderBySerial();
}

void CDynamicGraphicDlg::OnErrorAuto() {
  if (m_errorPicker) m_errorJoin = m_errorPicker->AssignNextFreeJoin();
}

// The importer's answer has three meanings: kNoneEntry changes nothing, an empty string refills
// the list and restores the name, and any other name becomes the graphic. The old name is saved
// first because the importer is a callback that may run other code.
void CDynamicGraphicDlg::OnImportGraphic() {
  const CString remembered = m_graphicName;
  const CString imported = m_importer ? m_importer() : CString();
  if (imported == kNoneEntry) return;
  if (imported.IsEmpty()) {
    // Nothing imported: the list as the project has it, the name as it was.
    FillResources();
    m_graphicName = remembered;
    Select(m_graphicName);
    return;
  }
  m_graphicName = imported;
  // Appended only when missing, so importing a file again makes no second entry.
  if (std::find(m_resources.begin(), m_resources.end(), imported) == m_resources.end()) m_resources.push_back(imported);
  Select(imported);
}

// Fields are brought to their stored form before the string is built: an unlisted name becomes
// kNoneEntry, an empty path a single blank (which OnInitDialog turns back into empty) and an empty
// refresh rate "0".
void CDynamicGraphicDlg::OnOK() {
  if (std::find(m_resources.begin(), m_resources.end(), m_graphicName) == m_resources.end()) m_graphicName = kNoneEntry;
  if (m_path.IsEmpty() || m_path == "(null)") m_path = " ";
  if (m_refreshRate.IsEmpty()) m_refreshRate = "0";
  m_params = CProperty::FormatDynamicGraphicValue(m_reference, m_serialJoin, m_path, m_errorJoin, m_refreshRate,
                                                  m_keepAspect ? 1 : 0);
}

}  // namespace qv::windows
