#include "qvobjdialogs/monodialogs.h"
#include "dialogfields.h"

#include <algorithm>

#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvobjdialogs/animationgraphicpage.h"
#include "qvobjdialogs/animationlogic.h"
#include "qvobjdialogs/typepages.h"
#include "qvobjdialogs/videosourcepage.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/gaugegraphicpage.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/imagegraphicpage.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/kindpages.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/multipropdlg.h"
#include "qvobjdialogs/panelrules.h"
#include "qvobjdialogs/linepage.h"
#include "qvobjdialogs/percentpage.h"
#include "qvobjdialogs/subpagepages.h"
#include "qvobjdialogs/textpage.h"
#include "qvobjdialogs/twostates.h"
#include "qvobjdialogs/videographicpage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjdialogs/navigationedit.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvpropgrid/catalogue.h"

namespace qv::objdialogs {

namespace {

enum ClassId : int {
  kBorder = 2,
  kLine = 4,
  kText = 5,
  kGaugeOld = 6,
  kSliderOld = 7,
  kSubpage = 10,
  kLegend = 11,
  kDigitalGauge = 12,
  kClock = 13,
  kTime = 14,
  kDate = 15,
  kPercent = 16,
  kSlider = 17,
  kGauge = 18,
  kImage = 19,
  kButton = 20,
  kVideo = 23,
  kRgbVideo = 24,
  kAnimation = 25,
  kSound = 26,
  kHexGauge = 27,
  kBattery = 32,
  kRf = 33,
  kScript = 35,
};

// Object properties the dialogs ask the panel about.
constexpr int kPropLineJoin = 5;
constexpr int kPropVideoPressJoin = 4;
constexpr int kPropVideoFeedbackJoin = 5;
constexpr int kPropVideoWindowJoins = 13;
constexpr int kPropVideoUrlSource = pnl::kPropStreamUrlSource;

constexpr const char* kTouchWindowLabels[4] = {"Analog Touch Join - Left", "Analog Touch Join - Top",
                                               "Analog Touch Join - Width", "Analog Touch Join - Height"};
constexpr const char* kFeedbackWindowLabels[4] = {"Analog Feedback Join - Left", "Analog Feedback Join - Top",
                                                  "Analog Feedback Join - Width", "Analog Feedback Join - Height"};

bool IsZrv4(const CString& model) { return model == "ZRV-4" || model == "ZRV-4DI"; }

}  // namespace

// ---- Choosing the dialog ------------------------------------------------------------------------

std::unique_ptr<CObjectMonoPropDialog> CreateMonoPropDialog(CDrawObj& object, const CString& caption, int panelCode) {
  switch (object.GetClassID()) {
    case kButton: return std::make_unique<CButtonPropDialog>(object, caption, panelCode);
    case kClock: return std::make_unique<CClockPropDialog>(object, caption, panelCode);
    case kDate: return std::make_unique<CADatePropDialog>(object, caption, panelCode);
    case kBorder: return std::make_unique<CBorderPropDialog>(object, caption, panelCode);
    case kDigitalGauge:
    case kHexGauge: return std::make_unique<CDGaugePropDialog>(object, caption, panelCode);
    case kGaugeOld:
    case kSliderOld:
    case kSlider:
    case kGauge: return std::make_unique<CGaugePropDialog>(object, caption, panelCode);
    case kLegend: return std::make_unique<CLegendPropDialog>(object, caption, panelCode);
    case kPercent: return std::make_unique<CPercentPropDialog>(object, caption, panelCode);
    case kTime: return std::make_unique<CTimePropDialog>(object, caption, panelCode);
    case kScript: return std::make_unique<CScriptPropDialog>(object, caption, panelCode);
    case kText: return std::make_unique<CTextPropDialog>(object, caption, panelCode);
    case kLine: return std::make_unique<CLinePropDialog>(object, caption, panelCode);
    case kSound: return std::make_unique<CSoundPropDialog>(object, caption, panelCode);
    case kImage: return std::make_unique<CImagePropDialog>(object, caption, panelCode);
    case kAnimation:
    case kBattery:
    case kRf: return std::make_unique<CAnimationPropDialog>(object, caption, panelCode);
    case kSubpage: return std::make_unique<CSubpagePropDialog>(object, caption, panelCode);
    case kVideo:
    case kRgbVideo: return std::make_unique<CVideoPropDialog>(object, caption, panelCode);
    default: return nullptr;
  }
}

std::unique_ptr<CObjectPropDialog> CreateObjectPropDialog(CDrawObj& object, const CString& caption, int panelCode,
                                                          bool multiState) {
  switch (object.GetClassID()) {
    case kDate:
    case kText:
    case kLine:
    case kSound:
    case kAnimation:
    case kBattery:
    case kRf:
    case kSubpage: multiState = false; break;
    default: break;
  }
  if (multiState)
    if (std::unique_ptr<CObjectMultiPropDialog> multi = CreateMultiPropDialog(object, caption, panelCode)) return multi;
  if (!multiState)
    if (std::unique_ptr<CObjectMonoPropDialog> mono = CreateMonoPropDialog(object, caption, panelCode)) return mono;
  return CObjectKindPropDialog::Create(object, caption, panelCode);
}

// ---- The shared part ----------------------------------------------------------------------------

CKindMonoPropDialog::CKindMonoPropDialog(CDrawObj& object, const CString& caption, int panelCode, int templateSelector,
                                         std::initializer_list<int> classIds)
    : CObjectMonoPropDialog(&object, caption, panelCode, templateSelector), m_classIds(classIds) {
  // The colours, frame and state style on the "Appearance" page.
  if (std::unique_ptr<CObjectAppearancePage> appearance = NewAppearancePage(*this, object.GetClassID()))
    GetSheet().AddPage(std::move(appearance));
  if (std::unique_ptr<CObjectTextPage> text = NewTextPage(*this, object.GetClassID()))
    GetSheet().AddPage(std::move(text));
  if (std::unique_ptr<CPercentPage> percent = NewPercentPage(*this, object.GetClassID()))
    GetSheet().AddPage(std::move(percent));
  if (std::unique_ptr<CLinePage> line = NewLinePage(*this, object.GetClassID())) GetSheet().AddPage(std::move(line));
  AddKindPages(*this, object);
}

void CKindMonoPropDialog::LoadFromObject() {
  CObjectMonoPropDialog::LoadFromObject();
  CDrawObj* object = GetObject();
  CObjectAppearancePage* appearance = AppearancePageOf(GetSheet());
  if (object && appearance) LoadAppearancePage(*appearance, *object);
  CObjectTextPage* text = TextPageOf(GetSheet());
  if (object && text) LoadTextPage(*text, *object);
  CPercentPage* percent = PercentPageOf(GetSheet());
  if (object && percent) LoadPercentPage(*percent, *object);
  CLinePage* line = LinePageOf(GetSheet());
  if (object && line) LoadLinePage(*line, *object);
  if (object)
    EachKindGraphicPage([object](CObjectGraphicPage& page) {
      if (auto* animation = dynamic_cast<CAnimationGraphicPage*>(&page))
        LoadAnimationPage(*animation, *object);
      else
        LoadGraphicPage(page, *object);
    });
  if (object) LoadKindPages(*this, *object);
}

void CKindMonoPropDialog::StoreToObject() {
  CObjectMonoPropDialog::StoreToObject();
  CDrawObj* object = GetObject();
  const CObjectAppearancePage* appearance = AppearancePageOf(GetSheet());
  if (object && appearance) StoreAppearancePage(*appearance, *object);
  const CObjectTextPage* text = TextPageOf(GetSheet());
  if (object && text) StoreTextPage(*text, *object);
  const CPercentPage* percent = PercentPageOf(GetSheet());
  if (object && percent) StorePercentPage(*percent, *object);
  const CLinePage* line = LinePageOf(GetSheet());
  if (object && line) StoreLinePage(*line, *object);
  if (object)
    EachKindGraphicPage([object](CObjectGraphicPage& page) {
      if (auto* animation = dynamic_cast<CAnimationGraphicPage*>(&page))
        StoreAnimationPage(*animation, *object, animation->IsClosing());
      else
        StoreGraphicPage(page, *object);
    });
  if (object) StoreKindPages(*this, *object);
}

void CKindMonoPropDialog::EachKindGraphicPage(const std::function<void(CObjectGraphicPage&)>& act) {
  for (int i = 0; i < GetSheet().GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CObjectGraphicPage*>(GetSheet().GetPage(i))) act(*page);
}

CDrawObj* CKindMonoPropDialog::GetObject() const {
  CDrawObj* object = CObjectMonoPropDialog::GetObject();
  if (!object || m_classIds.empty()) return object;
  return std::find(m_classIds.begin(), m_classIds.end(), object->GetClassID()) != m_classIds.end() ? object : nullptr;
}

void CKindMonoPropDialog::OnInitDialog() {
  CObjectMonoPropDialog::OnInitDialog();
  ResetCategories();
  FillCategories();
  RefreshSubDialogs();
}

void CKindMonoPropDialog::RefreshSubDialogs() {
  CObjectMonoPropDialog::RefreshSubDialogs();
  if (CObjectAppearancePage* appearance = AppearancePageOf(GetSheet()); appearance && !IsInitialising())
    appearance->UpdateControls();
  if (CObjectTextPage* text = TextPageOf(GetSheet()); text && !IsInitialising()) text->UpdateControls();
  if (CPercentPage* percent = PercentPageOf(GetSheet()); percent && !IsInitialising()) percent->ApplyRange();
  if (!IsInitialising()) EachKindGraphicPage([](CObjectGraphicPage& page) { page.UpdateControls(); });
  if (!IsInitialising()) RefreshKindPages(*this);
  for (const auto& join : m_joinDialogs3to7)
    if (join) join->Refresh();
  ShowPropertyCategory();
  UpdateSecondJoin();
  SetInitialFocus();
}

void CKindMonoPropDialog::AddIf(const char* label, const void* present) {
  if (present) AddCategory(label);
}

void CKindMonoPropDialog::AddFrameExtras() {
  AddIf("Anchor", GetAnchorDialog());
  AddIf("Editor Data", GetEditorDataDialog());
}

void CKindMonoPropDialog::MakeNameAndDescription() {
  Adopt(m_nameDialog, std::make_unique<CDlgDescription>());
  Adopt(m_descriptionDialog, std::make_unique<CDlgDescription>());
}

CDlgJoin* CKindMonoPropDialog::MakeJoin(int kind) {
  auto* join = static_cast<CDlgJoin*>(Adopt<CJoinSubDialog>(m_joinDialog, std::make_unique<CDlgJoin>()));
  SetJoinRange(join, kind);
  return join;
}

CDlgJoin* CKindMonoPropDialog::MakeExtraJoin(int slot, int kind) {
  auto* join = static_cast<CDlgJoin*>(
      Adopt<CJoinSubDialog>(m_joinDialogs3to7[static_cast<size_t>(slot)], std::make_unique<CDlgJoin>()));
  SetJoinRange(join, kind);
  return join;
}

void CKindMonoPropDialog::MakeStyle() { Adopt(m_styleDialog, std::make_unique<CDlgStyle>()); }
void CKindMonoPropDialog::MakePosition() { Adopt(m_positionDialog, std::make_unique<CDlgPosition>()); }
void CKindMonoPropDialog::MakeTemplateData() { Adopt(m_templateData, std::make_unique<CDlgCommand>()); }

// ---- Push button --------------------------------------------------------------------------------

CButtonPropDialog::CButtonPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMonoPropDialog(object, caption, panelCode, 2, {kButton}) {
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kDigital);
  MakeStyle();
  MakePosition();
  Adopt(m_pageFlipDialog, std::make_unique<CDlgPageFlip>());
  // The single-state dialog keeps the flip's duration as it is.
  m_pageFlipDialog->SetEffectsEnabled(0);
  if (OffersButtonKeyClick(object, panelCode)) Adopt(m_keyClickDialog, std::make_unique<CDlgKeyClick>());
  MakeTemplateData();
  // The pictures of the state on the "Graphic" page, after its text.
  GetSheet().InsertPageBefore(SheetSlot::kEffect, std::make_unique<CButtonGraphicPage>(*this));
}

void CButtonPropDialog::FillCategories() {
  for (const char* label :
       {"Description", "Digital Press Join", "Page Flip", "Position and Size", "Style and Shape", "Template Data"})
    AddCategory(label);
  const CDrawObj* object = GetObject();
  if (m_keyClickDialog && object && object->GetClassID() == kButton && GetPanel().HasKeyClick())
    AddCategory("Key Click");
  AddCategory("Object Name");
  // The frame's anchor and editor data have no label here.
}

void CButtonPropDialog::LoadFromObject() {
  CKindMonoPropDialog::LoadFromObject();
  auto* button = dynamic_cast<CPushButton*>(GetObject());
  if (!button) return;
  if (m_keyClickDialog) m_keyClickDialog->SetSuppressKeyClick(DialogField(*button, prop::FieldButtonKeyClick));
  CDlgPageFlip& flip = *m_pageFlipDialog;
  flip.SetPageName(DialogText(*button, prop::FieldButtonPageFlip));
  flip.SetLinkType(DialogField(*button, prop::FieldButtonLinkKind));
  flip.SetUrl(DialogText(*button, prop::FieldButtonLinkAddress));
  flip.SetEffect(DialogField(*button, prop::FieldButtonJumpEffect));
  flip.SetDuration(DialogField(*button, prop::FieldButtonJumpDuration));
  // The text, the frame width and the picture's alignment are kept alike
  // in both states: the inactive state's are shown.
  CDrawObjPropState* inactive = button->GetInactivePropState(-1);
  if (!button->m_bShowsActive || !inactive) return;
  if (CObjectTextPage* text = TextPageOf(GetSheet())) {
    text->SetText(DialogText(*button, prop::FieldStateText, inactive));
    if (LOGFONTA font{};
        qv::propgrid::ReadFontField(qv::propgrid::kDialogRoad, qv::propgrid::prop::Font, *button, inactive, font))
      text->SetLogFont(font);
    if (CTextAlignDlg* align = text->GetAlignDlg())
      align->SetAlignment(DialogField(*button, prop::TextSector, inactive));
    if (CTextStyleDlg* style = text->GetStyleDlg())
      style->SetFringe(DialogField(*button, prop::TextFringing, inactive));
  }
  if (CObjectAppearancePage* appearance = AppearancePageOf(GetSheet()))
    appearance->GetFrameDlg().SetThickness(DialogField(*button, prop::FieldFrameWidth, inactive));
  if (CObjectGraphicPage* graphic = GraphicPage())
    if (CGraphAlign* align = graphic->GetAlignPanel())
      align->SetPosition(DialogField(*button, prop::GraphicSector, inactive));
}

CObjectGraphicPage* CButtonPropDialog::GraphicPage() {
  return dynamic_cast<CObjectGraphicPage*>(GetSheet().FindPage(SheetSlot::kGraphic));
}

void CButtonPropDialog::StoreToObject() {
  CKindMonoPropDialog::StoreToObject();
  auto* button = dynamic_cast<CPushButton*>(GetObject());
  if (!button) return;
  StoreButtonStates(*this, *button, GraphicPage(), IsClosedWithOk());
  if (m_keyClickDialog) SetDialogField(*button, prop::FieldButtonKeyClick, m_keyClickDialog->IsSuppressKeyClick());
  const CDlgPageFlip& flip = *m_pageFlipDialog;
  SetDialogField(*button, prop::FieldButtonLinkKind, flip.GetLinkType());
  SetDialogText(*button, prop::FieldButtonPageFlip, flip.GetPageName());
  SetDialogText(*button, prop::FieldButtonLinkAddress, flip.GetUrl());
  SetDialogField(*button, prop::FieldButtonJumpEffect, flip.GetEffect());
}

void CButtonPropDialog::UpdateSecondJoin() {
  auto* join = dynamic_cast<CDlgJoin*>(m_joinDialog.get());
  auto* button = dynamic_cast<CPushButton*>(GetObject());
  if (!join || !button) return;
  // A toggle on a panel with its own logic has its second join 500 above
  // the press join.
  const BOOL shown = GetPanel().LogicEnabled() && button->GetFeedbackType() == 2;
  CString text = "NONE";
  if (join->GetJoin() > 0) text.Format("%u", static_cast<unsigned>(join->GetJoin() + 500));
  join->ShowSecondJoin(shown, shown ? text : CString());
}

// ---- Clock, date, border ------------------------------------------------------------------------

CClockPropDialog::CClockPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CClockPropDialog(object, caption, panelCode, {kClock}) {}

CClockPropDialog::CClockPropDialog(CDrawObj& object, const CString& caption, int panelCode,
                                   std::initializer_list<int> classIds)
    : CKindMonoPropDialog(object, caption, panelCode, 1, classIds) {
  MakeNameAndDescription();
  MakeStyle();
  MakePosition();
  MakeTemplateData();
}

void CClockPropDialog::FillCategories() {
  AddCategory("Description");
  AddCategory("Position and Size");
  if (GetPanelCode() != 8) AddCategory("Style and Shape");
  AddCategory("Template Data");
  AddCategory("Object Name");
  AddFrameExtras();
}

CADatePropDialog::CADatePropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CClockPropDialog(object, caption, panelCode, {}) {}

void CADatePropDialog::FillCategories() {
  AddCategory("Description");
  AddCategory("Position and Size");
  if (GetPanelCode() != 8) AddCategory("Style and Shape");
  AddCategory("Template Data");
  AddCategory("Object Name");
}

CBorderPropDialog::CBorderPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CClockPropDialog(object, caption, panelCode, {kBorder}) {}

void CBorderPropDialog::FillCategories() {
  for (const char* label : {"Description", "Position and Size", "Style and Shape", "Template Data", "Object Name"})
    AddCategory(label);
  AddFrameExtras();
}

// ---- Percent, timer, digital and hex gauge ------------------------------------------------------

CPercentPropDialog::CPercentPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CPercentPropDialog(object, caption, panelCode, {kPercent}) {}

CPercentPropDialog::CPercentPropDialog(CDrawObj& object, const CString& caption, int panelCode,
                                       std::initializer_list<int> classIds)
    : CKindMonoPropDialog(object, caption, panelCode, 1, classIds) {
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kAnalog);
  MakeStyle();
  MakePosition();
  MakeTemplateData();
}

void CPercentPropDialog::FillCategories() {
  for (const char* label :
       {"Analog Feedback Join", "Description", "Position and Size", "Style and Shape", "Template Data", "Object Name"})
    AddCategory(label);
  AddFrameExtras();
}

CTimePropDialog::CTimePropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CPercentPropDialog(object, caption, panelCode, {kTime}) {}

CDGaugePropDialog::CDGaugePropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CPercentPropDialog(object, caption, panelCode, {kDigitalGauge, kHexGauge}) {}

// ---- Gauge and slider ---------------------------------------------------------------------------

CGaugePropDialog::CGaugePropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMonoPropDialog(object, caption, panelCode, 1, {}), m_slider(object.GetClassID() == kSlider) {
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kAnalog);
  MakePosition();
  if (m_slider) Adopt(m_springReturnDialog, std::make_unique<CDlgSpringReturn>());
  MakeTemplateData();
  AddGaugeGraphicPages(*this, object);
}

void CGaugePropDialog::FillCategories() {
  AddCategory(m_slider ? "Analog Touch/Feedback Join" : "Analog Feedback Join");
  AddCategory("Description");
  AddCategory("Position and Size");
  AddIf("Spring Return", m_springReturnDialog.get());
  AddCategory("Template Data");
  AddCategory("Object Name");
  AddFrameExtras();
}

void CGaugePropDialog::LoadFromObject() {
  CKindMonoPropDialog::LoadFromObject();
  // An analog gauge's spring return is never touched.
  if (auto* slider = dynamic_cast<CPanelSlider*>(GetObject()); slider && m_springReturnDialog)
    m_springReturnDialog->SetSpringReturn(DialogField(*slider, prop::SpringReturnOrKeyClick));
}

void CGaugePropDialog::UpdateSecondJoin() {
  if (auto* gauge = dynamic_cast<CGaugePage*>(GetSheet().FindPage(SheetSlot::kGauge))) gauge->ShowSecondJoin();
}

void CGaugePropDialog::StoreToObject() {
  CKindMonoPropDialog::StoreToObject();
  if (auto* slider = dynamic_cast<CPanelSlider*>(GetObject()); slider && m_springReturnDialog)
    SetDialogField(*slider, prop::SpringReturnOrKeyClick, m_springReturnDialog->IsSpringReturn());
}

// ---- Legend -------------------------------------------------------------------------------------

CLegendPropDialog::CLegendPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMonoPropDialog(object, caption, panelCode, 2, {kLegend}) {
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kDigital);
  MakeStyle();
  MakePosition();
  MakeTemplateData();
  GetSheet().InsertPageBefore(SheetSlot::kEffect, std::make_unique<CButtonGraphicPage>(*this));
}

void CLegendPropDialog::FillCategories() {
  for (const char* label :
       {"Description", "Digital Feedback Join", "Position and Size", "Style and Shape", "Template Data", "Object Name"})
    AddCategory(label);
  AddFrameExtras();
}

void CLegendPropDialog::LoadFromObject() {
  CKindMonoPropDialog::LoadFromObject();
  CDrawObj* legend = GetObject();
  CDrawObjPropState* inactive = legend ? legend->GetInactivePropState(-1) : nullptr;
  CDrawObjPropState* active = legend ? legend->GetActivePropState(-1) : nullptr;
  if (!inactive || !active) return;
  // The frame and face are the inactive state's, the text and its colour
  // the active state's: both states keep them alike, so OK in either
  // state changes nothing the designer did not change.
  if (CObjectAppearancePage* appearance = AppearancePageOf(GetSheet())) {
    const auto colour = [&](int slot, int field, int flag, CDrawObjPropState* state) {
      appearance->SetColour(slot, static_cast<COLORREF>(DialogField(*legend, field, state)),
                            static_cast<WORD>(DialogField(*legend, flag, state)));
    };
    appearance->GetFrameDlg().SetThickness(DialogField(*legend, prop::FieldFrameWidth, inactive));
    colour(kFaceSlot, prop::FieldFaceColour, prop::FieldFaceColourFlags, inactive);
    colour(kFrameSlot, prop::FieldFrameColour, prop::FieldFrameColourFlag, inactive);
    colour(kTextSlot, prop::FieldTextColour, prop::FieldTextColourFlag, active);
  }
  if (CObjectTextPage* text = TextPageOf(GetSheet())) LoadTextPage(*text, *legend, *active);
}

void CLegendPropDialog::StoreToObject() {
  CDrawObj* legend = GetObject();
  const LegendCursorJoins before = legend ? CursorJoinsOf(*legend) : LegendCursorJoins{};
  CKindMonoPropDialog::StoreToObject();
  if (legend) StoreLegendStates(*this, *legend, before);
}

void CLegendPropDialog::RefreshSubDialogs() {
  CKindMonoPropDialog::RefreshSubDialogs();
  // The text is edited in the active state.
  CDrawObj* legend = GetObject();
  if (CObjectTextPage* text = TextPageOf(GetSheet()); text && legend && !legend->m_bShowsActive && !IsInitialising())
    text->DisableControls();
}

// ---- Scripted control ---------------------------------------------------------------------------

CScriptPropDialog::CScriptPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMonoPropDialog(object, caption, panelCode, 1, {kScript}) {
  MakeNameAndDescription();
  MakeStyle();
  MakePosition();
  MakeTemplateData();
}

void CScriptPropDialog::FillCategories() {
  for (const char* label : {"Description", "Position and Size", "Style and Shape", "Template Data", "Object Name"})
    AddCategory(label);
}

// ---- Text and image -----------------------------------------------------------------------------

CTextPropDialog::CTextPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CTextPropDialog(object, caption, panelCode, {kText}) {}

CTextPropDialog::CTextPropDialog(CDrawObj& object, const CString& caption, int panelCode,
                                 std::initializer_list<int> classIds)
    : CKindMonoPropDialog(object, caption, panelCode, 1, classIds) {
  MakeNameAndDescription();
  MakePosition();
  MakeTemplateData();
}

void CTextPropDialog::FillCategories() {
  for (const char* label : {"Description", "Position and Size", "Template Data", "Object Name"}) AddCategory(label);
  AddFrameExtras();
}

CImagePropDialog::CImagePropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CTextPropDialog(object, caption, panelCode, {kImage}) {
  GetSheet().AddPage(std::make_unique<CImageGraphicPage>(*this, panelCode));
}

// ---- Line ---------------------------------------------------------------------------------------

CLinePropDialog::CLinePropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMonoPropDialog(object, caption, panelCode, 1, {kLine}) {
  MakeNameAndDescription();
  Adopt<CDlgPosition>(m_positionDialog, std::make_unique<CDlgPositionLine>());
  if (ObjectPropertyAnswer(object, kPropLineJoin) == kPanelSupported) MakeJoin(CJoinPicker::kDigital);
}

void CLinePropDialog::FillCategories() {
  for (const char* label : {"Position and Size", "Description", "Object Name"}) AddCategory(label);
  AddIf("Digital Feedback Join", m_joinDialog.get());
  AddFrameExtras();
}

// ---- Sound --------------------------------------------------------------------------------------

CSoundPropDialog::CSoundPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMonoPropDialog(object, caption, panelCode, 5, {}) {
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kDigital);
  Adopt(m_soundDialog, std::make_unique<CDlgSound>());
}

void CSoundPropDialog::FillCategories() {
  for (const char* label : {"Description", "Digital Feedback Join", "Sound", "Object Name"}) AddCategory(label);
}

void CSoundPropDialog::LoadFromObject() {
  CKindMonoPropDialog::LoadFromObject();
  auto* sound = dynamic_cast<CSoundObj*>(GetObject());
  if (!sound) return;
  m_soundDialog->SetFormatTag(sound->GetFormatTag());
  m_soundDialog->SetSampleRate(sound->GetSampleRate());
  m_soundDialog->SetBitsPerSample(sound->GetBitsPerSample());
  m_soundDialog->SetChannels(sound->GetChannels());
  m_soundDialog->SetDataSize(sound->GetDataSize());
}

void CSoundPropDialog::RefreshSubDialogs() {
  CObjectPropDialog::RefreshSubDialogs();
  ShowPropertyCategory();
  SetInitialFocus();
}

// ---- Animation ----------------------------------------------------------------------------------

CAnimationPropDialog::CAnimationPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMonoPropDialog(object, caption, panelCode, 1, {}) {
  MakeJoin(CJoinPicker::kAnalog);
  // A page's background animation keeps its frames and its join only.
  GetSheet().AddPage(std::make_unique<CAnimationGraphicPage>(*this));
  const auto* animation = dynamic_cast<CAnimatedObject*>(&object);
  if (animation && animation->m_bPageImage) return;
  MakeNameAndDescription();
  MakePosition();
  MakeTemplateData();
  if (GetPanel().IsSupportLocalLogic()) MakeExtraJoin(kPressJoinSlot, CJoinPicker::kDigital);
  // The logic's joins follow the press join the dialog shows.
  if (std::unique_ptr<CAnimationLogic> logic = NewAnimationLogicPage(*this, object, [this] {
        const CJoinSubDialog* press = ExtraJoin(kPressJoinSlot);
        return press ? press->GetJoin() : 0;
      }))
    GetSheet().AddPage(std::move(logic));
}

CAnimationLogic* CAnimationPropDialog::GetLogicPage() {
  return dynamic_cast<CAnimationLogic*>(GetSheet().FindPage(SheetSlot::kAnimationLogic));
}

void CAnimationPropDialog::FillCategories() {
  CDrawObj* object = GetObject();
  if (object && object->HasAnalogJoin()) AddCategory("Analog Join");
  AddIf("Description", m_descriptionDialog.get());
  AddIf("Position and Size", m_positionDialog.get());
  AddIf("Digital Press Join", ExtraJoin(kPressJoinSlot));
  AddIf("Template Data", m_templateData.get());
  AddIf("Object Name", m_nameDialog.get());
  AddFrameExtras();
}

void CAnimationPropDialog::ShowPropertyCategory() {
  CKindMonoPropDialog::ShowPropertyCategory();
  CJoinSubDialog* press = ExtraJoin(kPressJoinSlot);
  if (!press) return;
  const int selection = GetPropertySelection();
  const bool pressShown = selection >= 0 && selection < static_cast<int>(GetCategories().size()) &&
                          GetCategories()[static_cast<size_t>(selection)] == "Digital Press Join";
  if (pressShown && m_joinDialog) m_joinDialog->SetShown(FALSE);
  press->SetShown(pressShown ? TRUE : FALSE);
  if (GetHost()) GetHost()->ShowCategory();
}

void CAnimationPropDialog::LoadFromObject() {
  CKindMonoPropDialog::LoadFromObject();
  auto* animation = dynamic_cast<CAnimatedObject*>(GetObject());
  if (CJoinSubDialog* press = ExtraJoin(kPressJoinSlot); press && animation)
    press->SetJoin(animation->m_nTouchDigitalJoin);
  if (CAnimationLogic* logic = GetLogicPage(); logic && animation) LoadAnimationLogic(*logic, *animation);
}

void CAnimationPropDialog::StoreToObject() {
  CKindMonoPropDialog::StoreToObject();
  // The press join is taken only when the dialog closes with OK; the
  // stores while it is open write the frame's values.
  auto* animation = dynamic_cast<CAnimatedObject*>(GetObject());
  if (const CAnimationLogic* logic = GetLogicPage(); logic && animation) StoreAnimationLogic(*logic, *animation);
  if (!IsClosedWithOk() || !animation) return;
  if (CJoinSubDialog* press = ExtraJoin(kPressJoinSlot)) animation->m_nTouchDigitalJoin = press->GetJoin();
}

// ---- Subpage reference --------------------------------------------------------------------------

CSubpagePropDialog::CSubpagePropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMonoPropDialog(object, caption, panelCode, 1, {kSubpage}) {
  MakeNameAndDescription();
  MakePosition();
  // The reference's size is the subpage's.
  m_positionDialog->SetSizeFixed(TRUE);
  CDlgJoin* join = MakeJoin(CJoinPicker::kDigital);
  join->SetModeRadiosHidden(1);
  MakeTemplateData();
  const int navigation = GetPanel().GetNavigation();
  auto* document = dynamic_cast<CPrjDoc*>(object.GetDocument());
  auto* page = dynamic_cast<CPrjItem*>(object.GetPageItem());
  if ((navigation == 1 || navigation == 2) && document && page) {
    auto edit = std::make_unique<CDlgNavigationEdit>();
    edit->SetDocument(document);
    edit->SetPage(page);
    m_navigationDialog = std::move(edit);
    m_navigationDialog->SetFrame(this);
  }
}

void CSubpagePropDialog::LoadFromObject() {
  CKindMonoPropDialog::LoadFromObject();
  auto* reference = dynamic_cast<CSubObject*>(GetObject());
  auto* navigation = dynamic_cast<CDlgNavigationEdit*>(m_navigationDialog.get());
  if (!reference || !navigation) return;
  navigation->SetSupportsNavigation(reference->m_bSupportsNavigation);
  navigation->SetNavigationName(reference->GetNavigationName());
  std::vector<CString> exits;
  for (INT_PTR i = 0; i < reference->m_exits.GetSize(); ++i) exits.push_back(reference->m_exits[i]);
  navigation->SetExitList(exits);
}

void CSubpagePropDialog::StoreToObject() {
  CKindMonoPropDialog::StoreToObject();
  auto* reference = dynamic_cast<CSubObject*>(GetObject());
  auto* navigation = dynamic_cast<CDlgNavigationEdit*>(m_navigationDialog.get());
  if (!reference || !navigation) return;
  reference->m_bSupportsNavigation = navigation->IsSupportsNavigation();
  reference->StoreNavigationName(navigation->GetNavigationName());
  reference->m_exits.RemoveAll();
  for (const CString& exit : navigation->GetExitList()) reference->m_exits.Add(exit);
}

void CSubpagePropDialog::FillCategories() {
  for (const char* label :
       {"Description", "Digital Feedback Join", "Position and Size", "Template Data", "Object Name"})
    AddCategory(label);
  AddIf("Navigation", m_navigationDialog.get());
  AddFrameExtras();
}

void CSubpagePropDialog::ApplyChanges(int updateViews) {
  CKindMonoPropDialog::ApplyChanges(updateViews);
  FollowReferenceJoin(*this);
}

void CSubpagePropDialog::OnLockChanged(int) {
  // Unlocking leaves the size as the subpage's.
  if (m_positionDialog) m_positionDialog->Refresh();
}

// ---- Video window -------------------------------------------------------------------------------

CVideoPropDialog::CVideoPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMonoPropDialog(
          object, caption, panelCode,
          panelCode == 3 || object.GetPanel().GetCompilerType() == 5 || object.GetPanel().GetVideoSourceType() > 0 ? 2
                                                                                                                   : 1,
          {kVideo, kRgbVideo}),
      m_compilerType(GetPanel().GetCompilerType()),
      m_videoSourceType(GetPanel().GetVideoSourceType()) {
  // The video dialogs know the panel by its type's name.
  SetModelName(GetPanel().Name());
  const CString model = GetModelName();
  const CObjectPage* page = object.GetPageItem();
  m_windowLayout = page && page->IsWindowLayout();
  m_urlSource = ObjectPropertyAnswer(object, kPropVideoUrlSource) == kPanelSupported;
  GetSheet().AddPage(std::make_unique<CVideoGraphicPage>(*this));
  if (GetPanel().VideoObjHasSourceSelect()) {
    if (panelCode != 3)
      m_sourcePage = true;
    else
      m_sourcePage = IsZrv4(model) || m_compilerType == 5 || m_compilerType == 11 || m_videoSourceType == 7 ||
                     object.GetClassID() == kVideo;
  }
  if (m_windowLayout || m_urlSource) m_sourcePage = true;

  if (IsZrv4(model) || m_videoSourceType == 1 || m_videoSourceType == 7 || m_windowLayout)
    m_windowLabels = WindowJoinLabels::kTouch;
  else if (m_compilerType == 5 || m_videoSourceType == 2)
    m_windowLabels = WindowJoinLabels::kFeedback;

  if (m_sourcePage)
    GetSheet().InsertPageBefore(
        SheetSlot::kEffect,
        std::make_unique<CVideoSourcePage>(*this, model, m_compilerType, m_videoSourceType, m_windowLayout));
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kDigital);
  MakePosition();
  // The video object keeps no page-flip target, so the dialog offers no
  // "Page Flip" even where the panel has one for video windows.
  if (m_sourcePage && (m_videoSourceType > 0 || m_compilerType == 5 || m_windowLayout ||
                       ObjectPropertyAnswer(object, kPropVideoWindowJoins) == kPanelSupported))
    for (int slot = 0; slot < 4; ++slot) MakeExtraJoin(slot, CJoinPicker::kAnalog)->SetNumbersOnly(1);
}

CVideoSourcePage* CVideoPropDialog::SourcePage() {
  return dynamic_cast<CVideoSourcePage*>(GetSheet().FindPage(SheetSlot::kVideoSource));
}

bool CVideoPropDialog::HasWindowJoins() const {
  for (int slot = 0; slot < 4; ++slot)
    if (!ExtraJoin(slot)) return false;
  return true;
}

void CVideoPropDialog::FillCategories() {
  const char* const* windowLabels = m_windowLabels == WindowJoinLabels::kTouch      ? kTouchWindowLabels
                                    : m_windowLabels == WindowJoinLabels::kFeedback ? kFeedbackWindowLabels
                                                                                    : nullptr;
  if (windowLabels)
    for (int slot = 0; slot < 4; ++slot) AddCategory(windowLabels[slot]);
  AddCategory("Description");
  CDrawObj* object = GetObject();
  const CObjectPage* page = object ? object->GetPageItem() : nullptr;
  if ((m_compilerType != 5 || (object && ObjectPropertyAnswer(*object, kPropVideoFeedbackJoin) == kPanelSupported)) &&
      page && !page->IsWindowLayout())
    AddCategory("Digital Feedback Join");
  AddCategory("Position and Size");
  AddCategory("Object Name");
  AddFrameExtras();
  if (object && ObjectPropertyAnswer(*object, kPropVideoPressJoin) == kPanelSupported)
    AddCategory("Digital Press Join");
}

void CVideoPropDialog::ShowPropertyCategory() {
  CKindMonoPropDialog::ShowPropertyCategory();
  if (!m_sourcePage) return;
  const char* const* labels = nullptr;
  if (m_windowLabels == WindowJoinLabels::kTouch)
    labels = kTouchWindowLabels;
  else if (m_compilerType == 5 || m_videoSourceType > 0 || m_urlSource)
    labels = kFeedbackWindowLabels;
  if (!labels) return;
  const int selection = GetPropertySelection();
  const CString label = selection >= 0 && selection < static_cast<int>(GetCategories().size())
                            ? GetCategories()[static_cast<size_t>(selection)]
                            : CString();
  for (int slot = 0; slot < 4; ++slot)
    if (CJoinSubDialog* join = ExtraJoin(slot)) join->SetShown(label == labels[slot] ? TRUE : FALSE);
  if (GetHost()) GetHost()->ShowCategory();
}

void CVideoPropDialog::LoadFromObject() {
  CKindMonoPropDialog::LoadFromObject();
  auto* video = dynamic_cast<CVideoWindowBase*>(GetObject());
  if (!video) return;
  if (CVideoSourcePage* source = SourcePage()) {
    LoadVideoSourcePage(*source, *video, source->TakesEverySourceValue());
    LoadVideoStream(*source, *video);
  }
  if (HasWindowJoins()) {
    for (int slot = 0; slot < 4; ++slot) ExtraJoin(slot)->SetJoin(DialogField(*video, kVideoWindowJoins[slot]));
  }
}

void CVideoPropDialog::OnWidthChanged() { FollowPositionSize(*this, true); }
void CVideoPropDialog::OnHeightChanged() { FollowPositionSize(*this, false); }

void CVideoPropDialog::StoreToObject() {
  CKindMonoPropDialog::StoreToObject();
  auto* video = dynamic_cast<CVideoWindowBase*>(GetObject());
  if (!video) return;
  if (const CVideoSourcePage* source = SourcePage()) {
    StoreVideoSourcePage(*source, *video, source->TakesEverySourceValue());
    StoreVideoStream(*source, *video);
  }
  if (HasWindowJoins()) {
    for (int slot = 0; slot < 4; ++slot) SetDialogField(*video, kVideoWindowJoins[slot], ExtraJoin(slot)->GetJoin());
  }
  StoreVideoStates(*this, *video, GetPanelCode() == 3 || m_compilerType == 5 || m_urlSource);
}

}  // namespace qv::objdialogs
