/*
 * Keeps an object property dialog in step with its object, project and panel: whether the theme
 * button is shown and enabled, and what the style and shape lists offer. Initialisation runs the
 * base class first, then sets up the button. A theme choice reloads the dialog from the object and
 * then refreshes the sub-dialogs. The button's state lives in two flags, and the host is asked to
 * show its frame controls after they are updated.
 */
#include "qvobjdialogs/monopropdlg.h"

#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objecthost.h"
#include "qvobjdialogs/panelrules.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr const char* kAllShapes[] = {"Rectangular", "Elliptical", "Obround", "Radius"};
constexpr const char* kSquareShapes[] = {"Rectangular", "Radius"};

// N is deduced from the array, so the four-name and two-name tables share this loop without a
// separate count.
template <size_t N>
void AddShapes(CChoiceList& list, const char* const (&shapes)[N]) {
  for (const char* shape : shapes) list.AddEntry(shape);
}

}  // namespace

// Returns FALSE when there is no object or project, which callers invert, so the button is then
// enabled.
BOOL CObjectMonoPropDialog::ProjectWithoutTheme() const {
  CDrawObj* object = GetObject();
  const CObjectProject* project = object ? object->GetDocument() : nullptr;
  return project && !project->HasProjectTheme() ? TRUE : FALSE;
}

void CObjectMonoPropDialog::OnInitDialog() {
  CObjectPropDialog::OnInitDialog();
  SetUpThemeButton();
}

void CObjectMonoPropDialog::SetUpThemeButton() {
  CDrawObj* object = GetObject();
  // Only the dialogs with state controls (selectors 1 and 2) have the
  // button; the sound's has none.
  const int selector = GetTemplateSelector();
  const bool hasButton = selector == 1 || selector == 2;
  // A missing object does not hide the button: selector 1 with no object gives TRUE, while
  // selector 1 with a default effect gives FALSE.
  m_themeShown = !hasButton || (object && object->GetDefaultEffect()) ? FALSE : TRUE;
  if (m_themeShown) m_themeEnabled = ProjectWithoutTheme() ? FALSE : TRUE;
  if (GetHost()) GetHost()->ShowFrameControls();
}

void CObjectMonoPropDialog::OnThemeButton() {
  CDrawObj* object = GetObject();
  if (!object || !GetHost()) return;
  // A zero result leaves the dialog as it was.
  if (!GetHost()->RunThemeStyleChooser(*object)) return;
  LoadFromObject();
  RefreshSubDialogs();
}

void CObjectMonoPropDialog::RefreshSubDialogs() {
  CObjectPropDialog::RefreshSubDialogs();
  m_themeEnabled = ProjectWithoutTheme() ? FALSE : TRUE;
  if (GetHost()) GetHost()->ShowFrameControls();
}

void CObjectMonoPropDialog::RefreshStyleLists() {
  CDlgStyle* style = GetStyleDialog();
  if (!style) return;
  CChoiceList& styles = style->StyleList();
  CChoiceList& shapes = style->ShapeList();
  CDrawObj* object = GetObject();
  auto* rect = dynamic_cast<CDrawRect*>(object);
  bool appendShapes = true;
  if (rect && rect->HasPanelPropertyList()) {
    const CString shapeText = rect->GetShapeChoices();
    if (shapeText.IsEmpty()) {
      shapes.EnableBox(FALSE);
    } else {
      shapes.EnableBox(TRUE);
      shapes.ResetContent();
      CDrawRect::FillComboFromList(shapeText, shapes);
    }
    const CString styleText = rect->GetStyleChoices();
    if (styleText.IsEmpty()) {
      styles.EnableBox(FALSE);
      // An empty style list also suppresses the standard shapes, leaving just what the panel
      // supplied.
      appendShapes = false;
    } else {
      styles.EnableBox(TRUE);
      styles.ResetContent();
      CDrawRect::FillComboFromList(styleText, styles);
    }
  } else {
    styles.EnableBox(TRUE);
    styles.ResetContent();
    shapes.EnableBox(TRUE);
    shapes.ResetContent();
    // Order matters: the style number is passed to SelectEntry below, and style 3 gets the shorter
    // shape table.
    for (const char* name : {"2D", "3D", "Shadow", "Extruded"}) styles.AddEntry(name);
  }
  if (appendShapes) {
    // With a panel list these follow the panel's own shape entries.
    switch (style->GetStyle()) {
      case 0:
      case 2: AddShapes(shapes, kAllShapes); break;
      case 1:
        shapes.EnableBox(FALSE);
        AddShapes(shapes, kAllShapes);
        break;
      case 3: AddShapes(shapes, kSquareShapes); break;
      default: break;
    }
  }
  // Must come last, because it overrides the boxes enabled above.
  if (GetPanel().GetCompilerType() == pnl::kCompilerZkt) {
    styles.SelectEntry(0);
    shapes.SelectEntry(0);
    styles.EnableBox(FALSE);
    shapes.EnableBox(FALSE);
  } else {
    styles.SelectEntry(style->GetStyle());
  }
}

void CObjectMonoPropDialog::RefreshShapeList() {
  CDlgStyle* style = GetStyleDialog();
  // Styles above 3 leave the list and the shape untouched.
  if (!style || style->GetStyle() > 3) return;
  CChoiceList& shapes = style->ShapeList();
  shapes.ResetContent();
  switch (style->GetStyle()) {
    case 1:
      shapes.EnableBox(FALSE);
      shapes.AddEntry("Rectangular");
      style->SetShape(CDlgStyle::kRectangular);
      break;
    case 3:
      shapes.EnableBox(TRUE);
      AddShapes(shapes, kSquareShapes);
      // The short list lacks Elliptical and Obround, so any shape but rectangular becomes radius.
      if (style->GetShape() != CDlgStyle::kRectangular) style->SetShape(CDlgStyle::kRadius);
      break;
    default:
      shapes.EnableBox(TRUE);
      AddShapes(shapes, kAllShapes);
      break;
  }
  style->Refresh();
}

// Appends to the list without clearing it; the order of the calls sets the order of the entries.
void CObjectMonoPropDialog::CollectControls(std::vector<NavControlRef>& list) {
  for (const char* name : {kOkName, kCancelName, kHelpName, kInactiveStateName, kActiveStateName})
    list.push_back({nullptr, name});
  GetSheet().ListNavigationControls(list);
  list.push_back({nullptr, kCategoryName});
  CollectSubDialogControls(list);
}

}  // namespace qv::objdialogs
