/*
 * Builds the property dialog for one drawing object, choosing sub-dialogs and pages by the
 * object's class, the panel code and whether the dialog is multi-mode. The constructor creates the
 * parts, and a part that does not apply stays null. OnInitDialog lists the categories whose part
 * exists, LoadFromObject copies the object's fields into the parts, and StoreToObject copies them
 * back. RefreshSubDialogs then brings the windows in line with the data. Since later steps test
 * the pointers instead of the class again, the constructor is the place that decides what a kind
 * offers.
 */
#include "qvobjdialogs/kindpropdlg.h"

#include "dialogfields.h"

#include <optional>

#include "qvmodel/drawobj.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/kindpages.h"
#include "qvobjdialogs/panelrules.h"
#include "qvobjdialogs/textpage.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/soundobj.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

// These numbers are compared with what GetClassID returns, so they must not be renumbered.
enum ClassId : int {
  kBorder = 2,
  kLine = 4,
  kLegend = 11,
  kDigitalGauge = 12,
  kClock = 13,
  kDate = 15,
  kPercent = 16,
  kSlider = 17,
  kGauge = 18,
  kButton = 20,
  kVideo = 23,
  kRgbVideo = 24,
  kSound = 26,
};

// The join category of a kind and the kind of its join (null: no join
// sub-dialog yet).
struct JoinCategory {
  const char* label;
  int kind;
};
// Used twice: the constructor takes the kind to set the join range, and OnInitDialog takes the
// label for the category list. A class missing here gets neither a join sub-dialog nor its
// category.
std::optional<JoinCategory> JoinCategoryOf(int classId) {
  switch (classId) {
    case kButton: return JoinCategory{"Digital Press Join", CJoinPicker::kDigital};
    case kLegend: return JoinCategory{"Digital Feedback Join", CJoinPicker::kDigital};
    case kSlider: return JoinCategory{"Analog Touch/Feedback Join", CJoinPicker::kAnalog};
    case kGauge:
    case kDigitalGauge:
    case kPercent: return JoinCategory{"Analog Feedback Join", CJoinPicker::kAnalog};
    default: return std::nullopt;
  }
}

// The kinds whose dialog lists "Style and Shape" (clocks and dates not on
// panel code 8).
bool OffersStyle(int classId, int panelCode) {
  switch (classId) {
    case kButton:
    case kLegend:
    case kBorder:
    case kDigitalGauge:
    case kPercent: return true;
    case kClock:
    case kDate: return panelCode != 8;
    default: return false;
  }
}

// Tests the C++ type, not the class number, so a push button with a class number other than
// kButton passes as well.
bool IsButton(const CDrawObj& object) { return dynamic_cast<const CPushButton*>(&object) != nullptr; }
CPanelSlider* AsSlider(CDrawObj* object) { return dynamic_cast<CPanelSlider*>(object); }

}  // namespace

// Takes the class number as an argument because it is called for the base class's constructor,
// before m_classId is set.
int CObjectKindPropDialog::TemplateSelectorOf(int classId) {
  switch (classId) {
    case 1:
    case 8:
    case kButton:
    case kLegend: return 2;
    case kSound: return 5;
    default: return 1;
  }
}

std::unique_ptr<CObjectKindPropDialog> CObjectKindPropDialog::Create(CDrawObj& object, const CString& caption,
                                                                     int panelCode) {
  return std::unique_ptr<CObjectKindPropDialog>(new CObjectKindPropDialog(object, caption, panelCode));
}

CObjectKindPropDialog::CObjectKindPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CObjectMonoPropDialog(&object, caption, panelCode, TemplateSelectorOf(object.GetClassID())),
      m_classId(object.GetClassID()) {
  // Both are the same type of sub-dialog; one serves "Description" and the other "Object Name".
  Adopt(m_nameDialog, std::make_unique<CDlgDescription>());
  Adopt(m_descriptionDialog, std::make_unique<CDlgDescription>());
  // The range is set as soon as the sub-dialog exists, from the kind of join this class uses.
  if (const std::optional<JoinCategory> join = JoinCategoryOf(m_classId))
    SetJoinRange(Adopt<CJoinSubDialog>(m_joinDialog, std::make_unique<CDlgJoin>()), join->kind);
  if (OffersStyle(m_classId, panelCode)) Adopt(m_styleDialog, std::make_unique<CDlgStyle>());
  // The colours, frame and state style on the "Appearance" page.
  if (std::unique_ptr<CObjectAppearancePage> appearance = NewAppearancePage(*this, m_classId))
    GetSheet().AddPage(std::move(appearance));
  // The text, its font and the text's editors on the "Text" page.
  if (std::unique_ptr<CObjectTextPage> text = NewTextPage(*this, m_classId)) GetSheet().AddPage(std::move(text));
  // Buttons and legends have their pictures on the "Graphic" page.
  if (m_classId == kButton || m_classId == kLegend) GetSheet().AddPage(std::make_unique<CButtonGraphicPage>(*this));
  // The pages for particular kinds are added after the appearance, text and graphic pages.
  AddKindPages(*this, object);
  if (m_classId == kButton) {
    Adopt(m_pageFlipDialog, std::make_unique<CDlgPageFlip>());
    // The multi-mode dialog stores the flip's effect and duration.
    m_pageFlipDialog->SetEffectsEnabled(IsMultiMode() ? 1 : 0);
  }
  // A line gets its own form of position sub-dialog and a sound gets none here. The other classes
  // share the common one.
  if (m_classId == kLine)
    Adopt<CDlgPosition>(m_positionDialog, std::make_unique<CDlgPositionLine>());
  else if (m_classId != kSound)
    Adopt(m_positionDialog, std::make_unique<CDlgPosition>());
  if (m_classId != kLine && m_classId != kSound && m_classId != kVideo && m_classId != kRgbVideo)
    Adopt(m_templateData, std::make_unique<CDlgCommand>());
  if (m_classId == kSound) Adopt(m_soundDialog, std::make_unique<CDlgSound>());
  // The key click sub-dialog can exist without being listed. Loading and storing go by the
  // pointer, while the "Key Click" category goes by m_keyClickListed, so the two must be kept
  // apart.
  if (IsButton(object)) {
    if (OffersButtonKeyClick(object, panelCode)) Adopt(m_keyClickDialog, std::make_unique<CDlgKeyClick>());
    if (IsMultiMode() && OffersSimulationMode(GetPanel()))
      Adopt(m_simulationDialog, std::make_unique<CDlgSimulation>());
    m_keyClickListed = m_keyClickDialog && m_classId == kButton && GetPanel().HasKeyClick();
  }
  if (m_classId == kSlider) {
    if (IsMultiMode() && OffersSliderKeyClick(object, panelCode)) {
      Adopt(m_keyClickDialog, std::make_unique<CDlgKeyClick>());
      // Being listed needs a panel with key click and, in addition, code 3 for the dialog or code
      // 4 for the panel itself.
      m_keyClickListed = GetPanel().HasKeyClick() && (panelCode == 3 || GetPanel().GetPanelCode() == 4);
    }
    // Outside multi-mode every slider gets the spring return; in multi-mode
    // OffersSliderSpringReturn decides.
    if (!IsMultiMode() || OffersSliderSpringReturn(object))
      Adopt(m_springReturnDialog, std::make_unique<CDlgSpringReturn>());
    const int navigation = GetPanel().GetNavigation();
    // The slew rate needs navigation 1 or 2 and an object that already belongs to a document and a
    // page item.
    if (IsMultiMode() && (navigation == 1 || navigation == 2) && object.GetDocument() && object.GetPageItem())
      Adopt(m_slewRateDialog, std::make_unique<CDlgSlewRate>());
  }
}

void CObjectKindPropDialog::OnInitDialog() {
  CObjectMonoPropDialog::OnInitDialog();
  // Starts the list afresh, so the categories and their order are the ones added below.
  ResetCategories();
  // The pointer serves only as a sign that the part exists; a null one adds no category.
  auto add = [this](const char* label, const void* present) {
    if (present) AddCategory(label);
  };
  // A line has its position at the top of the list, the other kinds after the description, join
  // and key click.
  const bool line = m_classId == kLine;
  if (line) add("Position and Size", m_positionDialog.get());
  add("Description", m_descriptionDialog.get());
  if (const std::optional<JoinCategory> join = JoinCategoryOf(m_classId)) add(join->label, m_joinDialog.get());
  if (m_keyClickListed) add("Key Click", m_keyClickDialog.get());
  if (!line) add("Position and Size", m_positionDialog.get());
  add("Page Flip", m_pageFlipDialog.get());
  add("Sound", m_soundDialog.get());
  add("Spring Return", m_springReturnDialog.get());
  add("Slew Rate", m_slewRateDialog.get());
  add("Style and Shape", m_styleDialog.get());
  add("Template Data", m_templateData.get());
  add("Simulation Mode", m_simulationDialog.get());
  add("Object Name", m_nameDialog.get());
  // The single-state button dialog, the date's and the sound's offer no
  // label for the frame's anchor and editor data.
  const bool frameExtras = m_classId != kDate && m_classId != kSound && !(IsButton(*GetObject()) && !IsMultiMode());
  if (frameExtras) {
    add("Anchor", m_anchorDialog.get());
    add("Editor Data", m_editorDataDialog.get());
  }
  // Comes last because it shows a category, which needs the list to be complete.
  RefreshSubDialogs();
}

void CObjectKindPropDialog::LoadFromObject() {
  // The base class loads its share first. Each step after it is skipped when its page or
  // sub-dialog was not created for this kind.
  CObjectMonoPropDialog::LoadFromObject();
  CDrawObj* object = GetObject();
  // Visits every graphic page in the sheet, so it serves kinds with none, one or several.
  ForEachGraphicPage([object](CObjectGraphicPage& page) { LoadGraphicPage(page, *object); });
  if (auto* appearance = AppearancePage()) LoadAppearancePage(*appearance, *object);
  if (auto* text = TextPageOf(GetSheet())) LoadTextPage(*text, *object);
  LoadKindPages(*this, *object);
  if (auto* button = dynamic_cast<CPushButton*>(object)) {
    if (m_keyClickDialog) m_keyClickDialog->SetSuppressKeyClick(DialogField(*button, prop::FieldButtonKeyClick));
    if (CDlgPageFlip* flip = m_pageFlipDialog.get()) {
      flip->SetPageName(DialogText(*button, prop::FieldButtonPageFlip));
      flip->SetLinkType(DialogField(*button, prop::FieldButtonLinkKind));
      flip->SetUrl(DialogText(*button, prop::FieldButtonLinkAddress));
      flip->SetEffect(DialogField(*button, prop::FieldButtonJumpEffect));
      flip->SetDuration(DialogField(*button, prop::FieldButtonJumpDuration));
    }
  }
  if (CPanelSlider* slider = AsSlider(object)) {
    if (m_keyClickDialog) m_keyClickDialog->SetSuppressKeyClick(DialogField(*slider, prop::FieldSliderKeyClick));
    if (m_springReturnDialog) m_springReturnDialog->SetSpringReturn(DialogField(*slider, prop::SpringReturnOrKeyClick));
    if (m_slewRateDialog) m_slewRateDialog->SetRate(DialogField(*slider, prop::SlewRate));
  }
  // These values go one way in this class: StoreToObject below writes none of them back.
  if (auto* sound = dynamic_cast<CSoundObj*>(object); sound && m_soundDialog) {
    m_soundDialog->SetFormatTag(sound->GetFormatTag());
    m_soundDialog->SetSampleRate(sound->GetSampleRate());
    m_soundDialog->SetBitsPerSample(sound->GetBitsPerSample());
    m_soundDialog->SetChannels(sound->GetChannels());
    m_soundDialog->SetDataSize(sound->GetDataSize());
  }
}

// Mirrors LoadFromObject. A field added to one needs its line in the other, otherwise the edit is
// lost or a value that was never loaded overwrites the object.
void CObjectKindPropDialog::StoreToObject() {
  CObjectMonoPropDialog::StoreToObject();
  CDrawObj* object = GetObject();
  ForEachGraphicPage([object](CObjectGraphicPage& page) { StoreGraphicPage(page, *object); });
  if (const auto* appearance = AppearancePage()) StoreAppearancePage(*appearance, *object);
  if (const auto* text = TextPageOf(GetSheet())) StoreTextPage(*text, *object);
  StoreKindPages(*this, *object);
  if (auto* button = dynamic_cast<CPushButton*>(object)) {
    if (m_keyClickDialog) SetDialogField(*button, prop::FieldButtonKeyClick, m_keyClickDialog->IsSuppressKeyClick());
    if (const CDlgPageFlip* flip = m_pageFlipDialog.get()) {
      SetDialogField(*button, prop::FieldButtonLinkKind, flip->GetLinkType());
      SetDialogText(*button, prop::FieldButtonPageFlip, flip->GetPageName());
      SetDialogText(*button, prop::FieldButtonLinkAddress, flip->GetUrl());
      SetDialogField(*button, prop::FieldButtonJumpEffect, flip->GetEffect());
      // Outside multi-mode the object keeps the duration it had.
      if (IsMultiMode()) SetDialogField(*button, prop::FieldButtonJumpDuration, flip->GetDuration());
    }
  }
  if (CPanelSlider* slider = AsSlider(object)) {
    if (m_keyClickDialog) SetDialogField(*slider, prop::FieldSliderKeyClick, m_keyClickDialog->IsSuppressKeyClick());
    if (m_springReturnDialog)
      SetDialogField(*slider, prop::SpringReturnOrKeyClick, m_springReturnDialog->IsSpringReturn());
    // Rates outside 1 to 100 tenths never pass the frame's OK.
    if (m_slewRateDialog) SetDialogField(*slider, prop::SlewRate, m_slewRateDialog->GetRate());
  }
}

void CObjectKindPropDialog::UpdateSecondJoin() {
  auto* join = dynamic_cast<CDlgJoin*>(m_joinDialog.get());
  auto* button = dynamic_cast<CPushButton*>(GetObject());
  if (!join || !button || m_classId != kButton) return;
  // A toggle on a panel with its own logic has its second join 500 above
  // the press join.
  const BOOL shown = GetPanel().LogicEnabled() && button->GetFeedbackType() == 2;
  CString text = "NONE";
  // Press join 25 shows "525". Join 0 and the key-click join -1 have no second join and leave
  // "NONE".
  if (join->GetJoin() > 0) text.Format("%u", static_cast<unsigned>(join->GetJoin() + 500));
  join->ShowSecondJoin(shown, shown ? text : CString());
}

// Pages of other types in the sheet are passed over.
void CObjectKindPropDialog::ForEachGraphicPage(const std::function<void(CObjectGraphicPage&)>& act) {
  for (int i = 0; i < GetSheet().GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CObjectGraphicPage*>(GetSheet().GetPage(i))) act(*page);
}

CObjectAppearancePage* CObjectKindPropDialog::AppearancePage() { return AppearancePageOf(GetSheet()); }

void CObjectKindPropDialog::RefreshSubDialogs() {
  CObjectMonoPropDialog::RefreshSubDialogs();
  // The graphic pages show the state loaded (once their windows exist).
  if (!IsInitialising()) {
    ForEachGraphicPage([](CObjectGraphicPage& page) { page.UpdateControls(); });
    if (auto* appearance = AppearancePage()) appearance->UpdateControls();
    if (auto* text = TextPageOf(GetSheet())) text->UpdateControls();
    RefreshKindPages(*this);
  }
  // These three steps run during initialisation too. The second join is worked out here, so it
  // follows each refresh.
  ShowPropertyCategory();
  UpdateSecondJoin();
  SetInitialFocus();
}

}  // namespace qv::objdialogs
