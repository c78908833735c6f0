// The multi-mode dialogs of the legend, the gauge and slider and the
// one-group display kinds, and the choice of a kind's multi-mode dialog.
#include <memory>
#include <utility>
#include <vector>

#include "dialogfields.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/gaugegraphicpage.h"
#include "qvobjdialogs/graphdraw.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/imagegraphicpage.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/kindpages.h"
#include "qvobjdialogs/multipropdlg.h"
#include "qvobjdialogs/navigationedit.h"
#include "qvobjdialogs/panelrules.h"
#include "qvobjdialogs/textpage.h"
#include "qvobjdialogs/videographicpage.h"
#include "qvobjdialogs/videosourcepage.h"
#include "qvobjects/gauge.h"
#include "qvobjects/video.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::objdialogs {

namespace {

// Class ids as GetClassID answers them. The slider, button and video values (17, 20, 23, 24) are
// the same numbers that the shared mode dialog tests through its own constants, so a change has to
// be made in both places.
enum MultiKind : int {
  kMultiBorder = 2,
  kMultiLegend = 11,
  kMultiDigitalGauge = 12,
  kMultiClock = 13,
  kMultiTime = 14,
  kMultiPercent = 16,
  kMultiSlider = 17,
  kMultiGauge = 18,
  kMultiImage = 19,
  kMultiButton = 20,
  kMultiVideo = 23,
  kMultiRgbVideo = 24,
  kMultiHexGauge = 27,
  kMultiScript = 35,
};

// The panel answers for object property 22 (signed touch of sliders).
constexpr int kPropSignedTouch = 22;

// The two digital gauge kinds share one name, and a class not listed falls to the script's, so a
// new display kind needs its own case here as well as in CreateMultiPropDialog.
const char* DisplayDialogName(int classId) {
  switch (classId) {
    case kMultiClock: return "CClockMultiPropDialog";
    case kMultiDigitalGauge:
    case kMultiHexGauge: return "CDGaugeMultiPropDialog";
    case kMultiImage: return "CImageMultiPropDialog";
    case kMultiPercent: return "CPercentMultiPropDialog";
    case kMultiTime: return "CTimeMultiPropDialog";
    case kMultiBorder: return "CBorderMultiPropDialog";
    default: return "CScriptMultiPropDialog";
  }
}

// Class 12 or 27 gives both ids, so GetObject accepts either digital gauge kind in the same
// dialog; any other kind accepts its own id alone.
std::vector<int> DisplayClassIds(int classId) {
  if (classId == kMultiDigitalGauge || classId == kMultiHexGauge) return {kMultiDigitalGauge, kMultiHexGauge};
  return {classId};
}

// Chooses between a two-sided and a one-sided dialog: 4 for a slider on a panel with navigation, 3
// for everything else, which makes the shared constructor hide the active group and the
// synchronise button. It takes the object because it runs in the initialiser list, before the base
// class is constructed.
int GaugeSelector(CDrawObj& object) {
  return object.GetClassID() == kMultiSlider && object.GetPanel().GetNavigation() != 0 ? 4 : 3;
}

}  // namespace

// ---- Legend -------------------------------------------------------------------------------------

CLegendMultiPropDialog::CLegendMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMultiPropDialog(object, caption, panelCode, 4, {kMultiLegend}) {
  if (object.SupportsGraphics()) GetSheet().AddPage(std::make_unique<CButtonGraphicPage>(*this));
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kDigital);
  MakeStylePositionAndTemplate(TRUE);
}

void CLegendMultiPropDialog::FillCategories() {
  for (const char* label :
       {"Description", "Digital Feedback Join", "Position and Size", "Style and Shape", "Template Data", "Object Name"})
    AddCategory(label);
}

void CLegendMultiPropDialog::OnInitDialog() {
  CKindMultiPropDialog::OnInitDialog();
  CDrawObj* object = GetObject();
  // Has to follow the base step, whose refresh enables the boxes. DisableModeBoxes also clears
  // both editable flags, which makes later calls of RefreshModeControls return early and so keeps
  // the boxes disabled.
  if (object && !object->HasModes()) DisableModeBoxes();
}

// ---- Gauge and slider ---------------------------------------------------------------------------

CGaugeMultiPropDialog::CGaugeMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMultiPropDialog(object, caption, panelCode, GaugeSelector(object), {kMultiSlider, kMultiGauge}) {
  AddGaugeGraphicPages(*this, object);
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kAnalog);
  Adopt(m_positionDialog, std::make_unique<CDlgPosition>());
  const bool slider = object.GetClassID() == kMultiSlider;
  if (slider && OffersSliderKeyClick(object, panelCode)) {
    Adopt(m_keyClickDialog, std::make_unique<CDlgKeyClick>());
    // The category needs key click on the panel and either 3 as the code passed in or 4 as the
    // panel's own code. Otherwise the sub-dialog exists unlisted, and its value is still loaded
    // and stored.
    m_keyClickListed = GetPanel().HasKeyClick() && (panelCode == 3 || GetPanel().GetPanelCode() == 4);
  }
  if (slider && OffersSliderSpringReturn(object)) Adopt(m_springReturnDialog, std::make_unique<CDlgSpringReturn>());
  if (slider) {
    // A slider has two joins: the analog one made above and this digital one, listed as "Digital
    // Press Join". It is marked secondary before Adopt takes it, and ShowPropertyCategory switches
    // between the two as the selected category changes.
    auto press = std::make_unique<CDlgJoin>();
    press->SetSecondary(1);
    SetJoinRange(Adopt<CJoinSubDialog>(m_secondJoinDialog, std::move(press)), CJoinPicker::kDigital);
    Adopt(m_signedTouchDialog, std::make_unique<CDlgSignedTouch>());
    // The navigation record and the slew rate come together, on panels
    // with pad navigation for a slider on a page of a document.
    if (std::unique_ptr<CDlgNavigationEdit> navigation = MakeNavigationEdit(object)) {
      Adopt(m_navigationDialog, std::unique_ptr<CSubDialog>(std::move(navigation)));
      Adopt(m_slewRateDialog, std::make_unique<CDlgSlewRate>());
    }
  }
  Adopt(m_templateData, std::make_unique<CDlgCommand>());
}

BOOL CGaugeMultiPropDialog::IsSliderKind() const {
  const CDrawObj* object = GetObject();
  return object && object->GetClassID() == kMultiSlider;
}

void CGaugeMultiPropDialog::FillCategories() {
  CDrawObj* object = GetObject();
  if (IsSliderKind()) {
    for (const char* label : {"Analog Touch/Feedback Join", "Description", "Digital Press Join"}) AddCategory(label);
    if (m_keyClickListed) AddCategory("Key Click");
    AddCategory("Position and Size");
    if (m_springReturnDialog) AddCategory("Spring Return");
    const int code = GetPanelCode();
    // The sub-dialog is made for every slider, but listed only for panel codes 3, 4 and 8 or when
    // property 22 gets a nonzero answer. With code 5 and an answer of 0 the category is missing,
    // though the value is still loaded and stored.
    if (code == 3 || code == 4 || code == 8 || (object && object->IsPropSupported(kPropSignedTouch, 0) != 0))
      AddCategory("Signed Touch");
    if (m_navigationDialog) AddCategory("Navigation");
    if (m_slewRateDialog) AddCategory("Slew Rate");
  } else {
    for (const char* label : {"Analog Feedback Join", "Description", "Position and Size"}) AddCategory(label);
  }
  AddCategory("Template Data");
  AddCategory("Object Name");
}

// Lets the base class show its choice, then settles the two join sub-dialogs by the text of the
// selected category. On "Digital Press Join" the analog one is hidden and the second shown; on
// another category the second is hidden and the first stays as the base left it. A selection of -1
// or past the list counts as another category.
void CGaugeMultiPropDialog::ShowPropertyCategory() {
  CKindMultiPropDialog::ShowPropertyCategory();
  if (!IsSliderKind() || !m_secondJoinDialog) return;
  const std::vector<CString>& labels = GetCategories();
  const int selection = GetPropertySelection();
  const bool press = selection >= 0 && selection < static_cast<int>(labels.size()) &&
                     labels[static_cast<size_t>(selection)] == "Digital Press Join";
  if (press && m_joinDialog) m_joinDialog->SetShown(FALSE);
  m_secondJoinDialog->SetShown(press ? TRUE : FALSE);
  if (GetHost()) GetHost()->ShowCategory();
}

void CGaugeMultiPropDialog::LoadFromObject() {
  CKindMultiPropDialog::LoadFromObject();
  auto* slider = dynamic_cast<CPanelSlider*>(GetObject());
  if (!slider) return;
  if (m_secondJoinDialog) m_secondJoinDialog->SetJoin(slider->m_digitalJoin.GetNumber());
  if (m_springReturnDialog) m_springReturnDialog->SetSpringReturn(DialogField(*slider, prop::SpringReturnOrKeyClick));
  if (m_keyClickDialog) m_keyClickDialog->SetSuppressKeyClick(DialogField(*slider, prop::FieldSliderKeyClick));
  if (m_signedTouchDialog) m_signedTouchDialog->SetSignedTouch(slider->IsSignedTouch());
  if (m_slewRateDialog) m_slewRateDialog->SetRate(DialogField(*slider, prop::SlewRate));
  if (auto* navigation = dynamic_cast<CDlgNavigationEdit*>(m_navigationDialog.get())) {
    LoadHighlightShown();
    LoadKeyNavigation(*navigation, *slider, nullptr);
  }
}

void CGaugeMultiPropDialog::StoreToObject() {
  if (auto* slider = dynamic_cast<CPanelSlider*>(GetObject())) {
    // The navigation record first: its select join is the slider's join,
    // which the frame then stores from its join category.
    if (auto* navigation = dynamic_cast<CDlgNavigationEdit*>(m_navigationDialog.get())) {
      StoreHighlightShown();
      StoreKeyNavigation(*navigation, *slider, nullptr);
    }
    // These fields go to the slider before the shared store, which ends with the synchronisation
    // call and so finds them in place.
    if (m_secondJoinDialog) slider->m_digitalJoin.SetNumber(m_secondJoinDialog->GetJoin());
    if (m_springReturnDialog)
      SetDialogField(*slider, prop::SpringReturnOrKeyClick, m_springReturnDialog->IsSpringReturn());
    if (m_keyClickDialog) SetDialogField(*slider, prop::FieldSliderKeyClick, m_keyClickDialog->IsSuppressKeyClick());
    if (m_signedTouchDialog) slider->SetSignedTouch(m_signedTouchDialog->IsSignedTouch());
    // Rates outside 1 to 100 tenths never pass the frame's OK.
    if (m_slewRateDialog) SetDialogField(*slider, prop::SlewRate, m_slewRateDialog->GetRate());
  }
  CKindMultiPropDialog::StoreToObject();
  // Comes after the shared store has written the pages, so the face colour set here is the one
  // that stays.
  StoreCharacterPanelFace();
}

// Sets the face colour on panels of compiler type 13 that answer it as not supported. Nothing
// happens while a mode waits for Add, as there is no record to take it. For a gauge a white
// indicator gives a black face and any other colour a white one.
void CGaugeMultiPropDialog::StoreCharacterPanelFace() {
  CDrawObj* object = GetObject();
  const CObjectAppearancePage* appearance = AppearancePageOf(GetSheet());
  CDrawObjPropState* state = object && !IsWaitingForAdd() ? EditedState(*object) : nullptr;
  // A non-null state implies a non-null object, so the state is tested before the object is
  // dereferenced for the panel's answer.
  if (!appearance || !state || GetPanel().GetCompilerType() != 13 ||
      ObjectPropertyAnswer(*object, pnl::kPropFaceColour, 5) != kPanelNotSupported)
    return;
  // A panel of compiler type 13 without a face colour: a gauge's face is
  // the opposite of its indicator; a slider with navigation keeps the face
  // as chosen (the text's rule is not its own).
  if (!IsSliderKind())
    state->SetFaceColor(appearance->GetColour(kIndicatorSlot) == RGB(255, 255, 255) ? RGB(0, 0, 0)
                                                                                    : RGB(255, 255, 255));
  else if (GetPanel().GetNavigation() != 0)
    state->SetFaceColor(appearance->GetColour(kFaceSlot));
}

// ---- The one-group display kinds ----------------------------------------------------------------

CDisplayMultiPropDialog::CDisplayMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMultiPropDialog(object, caption, panelCode, 3, DisplayClassIds(object.GetClassID())),
      m_classId(object.GetClassID()),
      m_className(DisplayDialogName(object.GetClassID())) {
  if (m_classId == kMultiImage) GetSheet().AddPage(std::make_unique<CImageGraphicPage>(*this, panelCode));
  MakeNameAndDescription();
  // Five kinds get an analog join; the border, the image and the scripted control get none, and
  // FillCategories then lists no join because m_joinDialog stays empty.
  switch (m_classId) {
    case kMultiClock:
    case kMultiDigitalGauge:
    case kMultiHexGauge:
    case kMultiPercent:
    case kMultiTime:
      MakeJoin(CJoinPicker::kAnalog);
      // The clock's join is a number only.
      if (m_classId == kMultiClock)
        if (auto* join = dynamic_cast<CDlgJoin*>(m_joinDialog.get())) join->SetNoModeChoice(1);
      break;
    default: break;
  }
  MakeStylePositionAndTemplate(m_classId != kMultiImage);
}

void CDisplayMultiPropDialog::FillCategories() {
  if (m_joinDialog) AddCategory("Analog Feedback Join");
  AddCategory("Description");
  AddCategory("Position and Size");
  if (m_styleDialog) AddCategory("Style and Shape");
  AddCategory("Template Data");
  AddCategory("Object Name");
}

// The scripted control never lists the frame's anchor and editor data.
BOOL CDisplayMultiPropDialog::ListsFrameExtras() const { return m_classId != kMultiScript; }

// The image's refresh leaves editing to the mode controls.
BOOL CDisplayMultiPropDialog::RefreshEnablesEditing() const { return m_classId != kMultiImage; }

namespace {

CGraphDraw* ImageDrawingPanel(CObjectPropSheet& sheet) {
  auto* page = dynamic_cast<CObjectGraphicPage*>(sheet.FindPage(SheetSlot::kGraphic));
  return page ? dynamic_cast<CGraphDraw*>(page->GetDrawingPanel()) : nullptr;
}

// The head of the inactive list is the record of mode 0, as the list keeps ascending keys; a
// missing or empty list gives null.
CDrawObjPropState* FirstRecord(CDrawObj& object) {
  CDrawObjPropStateList* list = object.GetInactiveStateList();
  return list && !list->IsEmpty() ? static_cast<CDrawObjPropState*>(list->GetHead()) : nullptr;
}

}  // namespace

void CDisplayMultiPropDialog::LoadFromObject() {
  // The image's stretch setting is read from the first record, not from the current mode's. The
  // shared load fills the page first, so the drawing panel is set from the first record
  // afterwards.
  CKindMultiPropDialog::LoadFromObject();
  CDrawObj* object = GetObject();
  CGraphDraw* draw = m_classId == kMultiImage ? ImageDrawingPanel(GetSheet()) : nullptr;
  if (const CDrawObjPropState* first = object && draw ? FirstRecord(*object) : nullptr)
    draw->SetStretch(first->GetGraphicsMode() == CGraphDraw::kStretched);
}

// Keeps the drawing panel's stretch setting in the first record. The shown record's graphics mode
// is noted before the shared store and put back after it. With mode 2 shown holding 0 and the
// panel giving 1, mode 2 ends with 0 and the first record with 1.
void CDisplayMultiPropDialog::StoreToObject() {
  CDrawObj* object = GetObject();
  CGraphDraw* draw = m_classId == kMultiImage ? ImageDrawingPanel(GetSheet()) : nullptr;
  CDrawObjPropState* shown = object && draw ? object->GetInactivePropState(-1) : nullptr;
  const int shownStretch = shown ? shown->GetGraphicsMode() : 0;
  CKindMultiPropDialog::StoreToObject();
  // The pointer shown is set only when both the object and the drawing panel were found, so
  // testing it covers the later uses of object and draw.
  CDrawObjPropState* first = shown ? FirstRecord(*object) : nullptr;
  if (!first || IsWaitingForAdd()) return;
  // The order matters when the shown record is the first one: both lines then write to it, and the
  // panel's value must be the last.
  shown->SetGraphicsMode(shownStretch);
  first->SetGraphicsMode(draw->GetStretch());
}

// ---- Video ----------------------------------------------------------------------------------------

CVideoMultiPropDialog::CVideoMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMultiPropDialog(object, caption, panelCode, 4, {kMultiVideo, kMultiRgbVideo}),
      m_compilerType(GetPanel().GetCompilerType()),
      m_videoSourceType(GetPanel().GetVideoSourceType()) {
  char text[PNL_TEXT_SIZE + 1] = {};
  // A nonzero source type is enough; the panel's first input is asked for only when the type is 0.
  // Without either the dialog gets no source page and no window joins.
  m_hasVideoSource = m_videoSourceType != 0 || GetPanel().GetFirstVideoInputSource(text, PNL_TEXT_SIZE) ? TRUE : FALSE;
  SetModelName(GetPanel().Name());
  if (m_hasVideoSource)
    GetSheet().InsertPageBefore(
        SheetSlot::kEffect,
        std::make_unique<CVideoSourcePage>(*this, GetModelName(), m_compilerType, m_videoSourceType, false));
  GetSheet().AddPage(std::make_unique<CVideoGraphicPage>(*this));
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kDigital);
  Adopt(m_positionDialog, std::make_unique<CDlgPosition>());
  // The four window joins are made together or not at all, which HasWindowJoins relies on. Slots 0
  // to 2 are plain analog joins, slot 3 takes numbers only.
  if (m_hasVideoSource && (m_videoSourceType > 0 || m_compilerType == 5))
    for (size_t slot = 0; slot < 4; ++slot) {
      auto join = std::make_unique<CDlgJoin>();
      if (slot == 3) join->SetNumbersOnly(1);
      SetJoinRange(Adopt<CJoinSubDialog>(m_joinDialogs3to7[slot], std::move(join)), CJoinPicker::kAnalog);
    }
}

// Two model names or source type 1 or 7 ask for the touch labels. FillCategories and
// ShowPropertyCategory both test this first, so touch labels win over the feedback labels of
// compiler type 5.
BOOL CVideoMultiPropDialog::UsesTouchLabels() const {
  const CString model = GetModelName();
  return model == "ZRV-4" || model == "ZRV-4DI" || m_videoSourceType == 1 || m_videoSourceType == 7;
}

// TRUE only when all four sub-dialogs exist, which lets load and store use the slots without a
// test for each.
BOOL CVideoMultiPropDialog::HasWindowJoins() const {
  for (size_t slot = 0; slot < 4; ++slot)
    if (!m_joinDialogs3to7[slot]) return FALSE;
  return TRUE;
}

void CVideoMultiPropDialog::FillCategories() {
  const char* const* labels = nullptr;
  if (UsesTouchLabels())
    labels = kTouchLabels;
  else if (m_compilerType == 5 || m_videoSourceType == 2)
    labels = kFeedbackLabels;
  if (labels)
    for (int slot = 0; slot < 4; ++slot) AddCategory(labels[slot]);
  AddCategory("Description");
  CDrawObj* object = GetObject();
  // Compiler type 5 lists this join only where the answer for the feedback join property is 2;
  // every other compiler type lists it without asking.
  if (m_compilerType != 5 || (object && object->IsPropSupported(pnl::kPropFeedbackJoin, 0) == 2))
    AddCategory("Digital Feedback Join");
  AddCategory("Position and Size");
  AddCategory("Object Name");
}

void CVideoMultiPropDialog::ShowPropertyCategory() {
  CKindMultiPropDialog::ShowPropertyCategory();
  if (!m_hasVideoSource) return;
  const char* const* labels = nullptr;
  if (UsesTouchLabels())
    labels = kTouchLabels;
  else if (m_compilerType == 5 || m_videoSourceType > 0)
    labels = kFeedbackLabels;
  if (!labels) return;
  const int selection = GetPropertySelection();
  const CString label = selection >= 0 && selection < static_cast<int>(GetCategories().size())
                            ? GetCategories()[static_cast<size_t>(selection)]
                            : CString();
  for (size_t slot = 0; slot < 4; ++slot)
    if (CJoinSubDialog* join = m_joinDialogs3to7[slot].get()) join->SetShown(label == labels[slot] ? TRUE : FALSE);
  if (GetHost()) GetHost()->ShowCategory();
}

void CVideoMultiPropDialog::LoadFromObject() {
  CKindMultiPropDialog::LoadFromObject();
  auto* video = dynamic_cast<CVideoWindowBase*>(GetObject());
  // Every source value, the input as the window holds it.
  auto* source = dynamic_cast<CVideoSourcePage*>(GetSheet().FindPage(SheetSlot::kVideoSource));
  if (video && source) {
    LoadVideoSourcePage(*source, *video, true);
    LoadVideoStream(*source, *video);
  }
  if (!video || !HasWindowJoins()) return;
  for (size_t slot = 0; slot < 4; ++slot)
    m_joinDialogs3to7[slot]->SetJoin(DialogField(*video, kVideoWindowJoins[slot]));
}

// The text page is usable on the active side only. The shared refresh updates that page's controls
// and could enable them again, so this step has to come after it.
void CVideoMultiPropDialog::RefreshSubDialogs() {
  CKindMultiPropDialog::RefreshSubDialogs();
  CDrawObj* video = GetObject();
  if (CObjectTextPage* text = TextPageOf(GetSheet()); text && video && !video->m_bShowsActive && !IsInitialising())
    text->DisableControls();
}

void CVideoMultiPropDialog::OnWidthChanged() { FollowPositionSize(*this, true); }
void CVideoMultiPropDialog::OnHeightChanged() { FollowPositionSize(*this, false); }

void CVideoMultiPropDialog::StoreToObject() {
  // Here the shared part is stored first. The source and the window joins follow, and the copying
  // between the two states comes last so that it takes the stored values.
  CKindMultiPropDialog::StoreToObject();
  auto* video = dynamic_cast<CVideoWindowBase*>(GetObject());
  if (!video) return;
  if (const auto* source = dynamic_cast<CVideoSourcePage*>(GetSheet().FindPage(SheetSlot::kVideoSource))) {
    StoreVideoSourcePage(*source, *video, true);
    StoreVideoStream(*source, *video);
  }
  if (HasWindowJoins()) {
    for (size_t slot = 0; slot < 4; ++slot)
      SetDialogField(*video, kVideoWindowJoins[slot], m_joinDialogs3to7[slot]->GetJoin());
  }
  // The properties the video object keeps alike in its two states (text,
  // scrolling text, font, text colour, face colour, indirect text), in
  // this order.
  for (int code : {29, 43, 24, 19, 15, 42}) video->CopyCurrentStateLook(code);
}

// ---- The choice ---------------------------------------------------------------------------------

std::unique_ptr<CObjectMultiPropDialog> CreateMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode) {
  // Classes without a multi-mode dialog give null, which the caller has to test. An id added here
  // must also be among the ids passed on by the dialog's constructor, or its GetObject answers
  // null.
  switch (object.GetClassID()) {
    case kMultiButton: return std::make_unique<CButtonMultiPropDialog>(object, caption, panelCode);
    case kMultiLegend: return std::make_unique<CLegendMultiPropDialog>(object, caption, panelCode);
    case kMultiSlider:
    case kMultiGauge: return std::make_unique<CGaugeMultiPropDialog>(object, caption, panelCode);
    case kMultiVideo:
    case kMultiRgbVideo: return std::make_unique<CVideoMultiPropDialog>(object, caption, panelCode);
    case kMultiBorder:
    case kMultiDigitalGauge:
    case kMultiClock:
    case kMultiTime:
    case kMultiPercent:
    case kMultiImage:
    case kMultiHexGauge:
    case kMultiScript: return std::make_unique<CDisplayMultiPropDialog>(object, caption, panelCode);
    default: return nullptr;
  }
}

}  // namespace qv::objdialogs
