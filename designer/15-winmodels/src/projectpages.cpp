/*
 * Holds the state and rules behind the project settings pages: design, compile, fonts, web, pads,
 * hard keys, status, video, RF and protection. A page is filled by its OnInitDialog, which asks
 * the panel library what the current panel supports and turns the answers into entry lists,
 * selected rows and shown or enabled flags. Handlers then take a row or text, check it and update
 * the plain fields. Some results are finished later, by ApplyChanges, Result or CommitRanges. The
 * library works on a current panel and a current object, so the pnlSetCurrectObjID calls must stay
 * ahead of the property queries that follow them.
 */
#include "qvdocument/panelchange.h"
#include "qvwinmodels/projectpages.h"
#include "qvwinmodels/additionaloutput.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "qvapp/app.h"
#include "qvdocument/projectcontext.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/runas.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvobjects/legend.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvmodel/designerasks.h"
#include "itemtext.h"
#include "numbertext.h"

namespace qv::windows {

namespace {

// Reads the digits a text begins with, after leading blanks: "12abc" gives 12. Empty or
// non-numeric text gives 0, so callers can't tell it from a typed 0.
int LeadingNumber(const CString& text) { return std::atoi(text.GetString()); }

// Callers use this to leave out their message while a tool link exists; the refused value is still
// refused.
bool ConfigToolConnected(const CPrjDoc* document) { return qv::document::ToolLinkOf(document) != nullptr; }

bool Holds(const std::vector<CString>& items, const CString& text) {
  for (const CString& item : items)
    if (item == text) return true;
  return false;
}

// The row of the text among the items; -1.
int RowOf(const std::vector<CString>& items, const CString& text) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  // Callers store this -1 straight into selection fields, where a negative row means that nothing
  // is chosen.
  return -1;
}

// The refresh rates of a resolution as the panel library gives them
// (";" between them); none when it gives none.
std::vector<CString> RefreshRatesOf(const CString& resolution) {
  std::vector<CString> rates;
  char text[100] = {};
  if (!pnlGetRefreshRate(resolution, text, sizeof text)) return rates;
  const CString list(text);
  // Cuts the text at each semicolon until none is left; -1 ends the loop. For "60;75" the first
  // pass takes "60" and moves to position 3, the second finds no semicolon and takes the rest,
  // "75".
  for (int at = 0; at >= 0;) {
    const int semicolon = list.Find(';', at);
    rates.push_back(semicolon < 0 ? list.Mid(at) : list.Mid(at, semicolon - at));
    at = semicolon < 0 ? -1 : semicolon + 1;
  }
  return rates;
}

// The panel library's answer to a panel-type selection that failed goes
// to the error log with where it was asked.
void SelectPanel(CObjectProject* project, const CString& panel, const char* source, int line) {
  // An answer of 0 means the panel was selected; another value is reported with the source name
  // and line that the caller passed in.
  const int answer = pnlSetCurrentPanelType(panel);
  if (answer != 0) {
    CString text;
    text.Format("NVPANEL, %s, line %d, error %d", source, line, answer);
    qv::model::TellDesigner(project, text, MB_ICONERROR);
  }
}

}  // namespace

// Splits at the first small "x": "1024x768" gives "1024" and "768". Without an "x" the whole text
// becomes the width and the height is emptied. The text must not be the same string as width,
// because width is written before the height is cut from the text.
void SplitSizeText(const CString& text, CString& width, CString& height) {
  const int x = text.Find('x');
  if (x < 0) {
    width = text;
    height.Empty();
    return;
  }
  width = text.Left(x);
  height = text.Mid(x + 1);
}

// ---- "Design" ------------------------------------------------------------------------------

CProjectDesignPageModel::CProjectDesignPageModel() = default;
// The picker was given a bare pointer to the legend, so it is destroyed here first, whatever the
// order of the members.
CProjectDesignPageModel::~CProjectDesignPageModel() { m_returnPicker.reset(); }

// Lets the user choose the return join from the join map. The legend and picker are made on first
// use and kept, but Init runs on each call so that the picker starts from the present join.
void CProjectDesignPageModel::PickReturnJoin(qv::objdialogs::IJoinComboBox* box) {
  const int before = returnJoin;
  if (!m_mapLegend) m_mapLegend = std::make_unique<CLegend>();
  if (!m_returnPicker) m_returnPicker = std::make_unique<qv::objdialogs::CJoinPicker>();
  m_returnPicker->Init(nullptr, m_mapLegend.get(), box, qv::objdialogs::CJoinPicker::kDigital, returnJoin, 0);
  m_returnPicker->SetDocument(m_pDocument);
  // A negative answer from the picker becomes 0 before the protection check. A join that the check
  // refuses puts the earlier one back.
  const int join = std::max(0, m_returnPicker->PickFromJoinMap());
  returnJoin = CheckReturnJoin(join) ? join : before;
}

void CProjectDesignPageModel::SetDocument(CPrjDoc* document) {
  m_pDocument = document;
  // Both colours start as white and the options at their defaults, so a project's own colours have
  // to be set after this call or they are lost.
  pageBackColour = subpageBackColour = 0x00FFFFFF;
  pageColourOptions = 0;
  subpageColourOptions = 2;
}

CProjectDesignPageModel::ColourPick CProjectDesignPageModel::PageColourPick() const {
  return {pageBackColour, pageColourOptions, 0};
}

CProjectDesignPageModel::ColourPick CProjectDesignPageModel::SubpageColourPick() const {
  // Panels of code 2 get 0 as the last member and the others 2. TakeSubpageColour applies the same
  // distinction when the choice comes back.
  const bool code2 = pnlGetPanelCodeForPanel(panelModel) == 2;
  return {subpageBackColour, subpageColourOptions, static_cast<WORD>(code2 ? 0 : 2)};
}

void CProjectDesignPageModel::TakePageColour(COLORREF colour, WORD options) {
  pageBackColour = colour;
  pageColourOptions = options;
}

void CProjectDesignPageModel::TakeSubpageColour(COLORREF colour, WORD options) {
  subpageBackColour = colour;
  // On a code 2 panel the bit of value 2 is removed, whatever was chosen: options of 3 are kept as
  // 1. Other panels keep the options as given.
  subpageColourOptions = pnlGetPanelCodeForPanel(panelModel) == 2 ? static_cast<WORD>(options & ~2u) : options;
}

// The sizes are held as text for the edit boxes; empty text reads as 0.
int CProjectDesignPageModel::GetPageWidth() const { return LeadingNumber(pageWidth); }
int CProjectDesignPageModel::GetPageHeight() const { return LeadingNumber(pageHeight); }

// Decides how the page size is chosen and fills the matching lists. The cases are tried in order:
// named devices, separate width and height lists, a list of whole sizes, and else one fixed size.
// Resolutions, pointers and wake operations follow, each from its own library query.
void CProjectDesignPageModel::OnInitDialog() {
  const int code = pnlGetPanelCodeForPanel(panelTypeName);
  // The resolution list is kept just for panels of size type 3; the flag is cleared here before it
  // is tested further down.
  if (pnlGetPanelSizeTypeForPanel(panelTypeName) != 3) resolutionListMode = false;
  returnJoinEnabled = code != pnl::kCodeRemote && code != pnl::kCodeRichClock;
  maxDigitalJoin = pnlGetMaxDigitalJoin();
  // A return join inside the protected range locks the control, even on a panel that would allow
  // it.
  if (m_pDocument && m_pDocument->GetPrjProtect()->IsProtectedDigitalJoin(returnJoin)) returnJoinEnabled = false;
  widthItems.clear();
  heightItems.clear();
  sizeItems.clear();
  sizeSelection = -1;
  // Read before the branches below, since some of them overwrite pageWidth and pageHeight.
  const int w = GetPageWidth(), h = GetPageHeight();
  // SetupDeviceSizes changes nothing when it returns false, so the later cases start from the
  // cleared lists.
  if (SetupDeviceSizes(w, h)) {
    sizeMode = SizeMode::kDevice;
  } else if (panelModel == "ZRV-4" || panelModel == "ZRV-4DI" || panelModel == "VELKOR" || pnlGetPanelSizeType() == 1) {
    sizeMode = SizeMode::kList;
    // The page's present size goes in first and is therefore the entry taken below, even when the
    // library does not offer it.
    widthItems.push_back(Decimal(w));
    heightItems.push_back(Decimal(h));
    // Sizes come packed in one number, width in the low word and height in the high word:
    // 0x03000400 is 1024 by 768. A size of 0 ends the list.
    for (DWORD size = pnlGetMaxPageSize(); size != 0; size = pnlGetNextMaxPageSize()) {
      const CString width = Decimal(static_cast<int>(size & 0xFFFF)), height = Decimal(static_cast<int>(size >> 16));
      // Several sizes can share a width or a height, so a number already listed is skipped.
      if (!Holds(widthItems, width)) widthItems.push_back(width);
      if (!Holds(heightItems, height)) heightItems.push_back(height);
    }
    pageWidth = widthItems[0];
    pageHeight = heightItems[0];
  } else if (panelModel == "QLT-ZGN" || qv::document::IsMultiResolutionPanel(panelModel)) {
    sizeMode = SizeMode::kMultiResolution;
    for (DWORD size = pnlGetMaxPageSize(); size != 0; size = pnlGetNextMaxPageSize()) {
      CString entry;
      entry.Format("%u x %u", static_cast<unsigned>(size & 0xFFFF), static_cast<unsigned>(size >> 16));
      sizeItems.push_back(entry);
      // Marks the row that equals the present page size. With no match the selection stays at -1,
      // and ApplyChanges then leaves the page size alone.
      if (static_cast<int>(size & 0xFFFF) == w && static_cast<int>(size >> 16) == h)
        sizeSelection = static_cast<int>(sizeItems.size()) - 1;
    }
  } else {
    sizeMode = SizeMode::kFixed;
    // There is nothing to choose here, so the panel's largest page size replaces whatever the
    // project held.
    const DWORD size = pnlGetMaxPageSizeForPanel(panelTypeName);
    pageWidth = Decimal(static_cast<int>(size & 0xFFFF));
    pageHeight = Decimal(static_cast<int>(size >> 16));
  }
  // Panels with a resolution list choose their size among the resolutions.
  char name[100] = {};
  outputShown = resolutionListMode && pnlGetFirstResolution(name, 50) && name[0];
  if (outputShown) {
    outputConfigItems = {"1x1", "2x1", "3x1", "4x1", "2x2"};
    // An arrangement that is not among the five falls back to "1x1".
    if (!Holds(outputConfigItems, outputConfig)) outputConfig = outputConfigItems[0];
    refreshShown = true;
    FillResolutionList(w, h);
  }
  // Runs after FillResolutionList, which may have changed outputResolution; the output list then
  // selects by that newer value.
  if (pnlGetWinLayout()) FillOutputResolutions();
  FillMousePointers();
  // The property query below has no object argument and answers for the object set here, so each
  // ID must directly precede its own query. An answer of 1 disables the colour control.
  pnlSetCurrectObjID(22);
  pageColourEnabled = pnlIsPropSupport(pnl::kPropPageBackgroundColour, 0, -1) != 1;
  pnlSetCurrectObjID(21);
  subpageColourEnabled = pnlIsPropSupport(pnl::kPropSubpageBackgroundColour, 0, -1) != 1;
  gridEnabled = pnlGetCompilerType() != 13;
  FillRemoteWakeOperations();
}

// Empty text stands for no valid row, which lets callers test the text instead of the index.
CString CProjectDesignPageModel::SelectedSize() const {
  if (sizeSelection < 0 || sizeSelection >= static_cast<int>(sizeItems.size())) return CString();
  return sizeItems[static_cast<size_t>(sizeSelection)];
}

// The device library numbers the orientations 1 (portrait) and 2
// (landscape); the page keeps 0 and 1.
namespace {
int LibraryOrientation(int orientation) { return orientation == 0 ? 1 : 2; }
}  // namespace

// Fills the size list with the library's device names and returns false when it has none. The row
// is looked for first by the stored device index and then, if that gives nothing, by the page
// size.
bool CProjectDesignPageModel::SetupDeviceSizes(int w, int h) {
  char name[100] = {};
  if (!pnlGetFirstAndroidName(name, sizeof name) || !name[0]) return false;
  sizeItems.push_back(name);
  for (int i = 1; pnlGetNextAndroidName(name, sizeof name, i) && name[0]; ++i) sizeItems.push_back(name);
  const auto rowOf = [this](const CString& text) { return RowOf(sizeItems, text); };
  if (pnlGetAndroidNameFromIndex(name, sizeof name, deviceIndex)) sizeSelection = rowOf(name);
  // The answer also tells the kind of match: 0 is none, 1 sets orientation 0, 3 marks a custom
  // size, and another value sets orientation 1.
  const int answer = pnlGetAndroidNameFromPageSize(name, sizeof name, w, h);
  if (answer == 3)
    customDeviceSize = true;
  else if (answer != 0)
    orientation = answer == 1 ? 0 : 1;
  // The stored index led to no row, so the device found by size is taken. Its index is asked for
  // with the orientation just worked out, which is why this comes after the lines above.
  if (sizeSelection < 0 && answer != 0 && rowOf(name) >= 0) {
    sizeSelection = rowOf(name);
    deviceIndex = pnlGetAndroidIndexFromName(name, LibraryOrientation(orientation));
  }
  deviceMode = true;
  deviceWidth = Decimal(w);
  deviceHeight = Decimal(h);
  return true;
}

// Refreshes the shown width and height from the device index and orientation. When the library has
// no size for them, the old texts stay.
void CProjectDesignPageModel::UpdateDeviceSize() {
  char size[100] = {};
  if (pnlGetAndroidPageSize(size, sizeof size, deviceIndex, LibraryOrientation(orientation)))
    SplitSizeText(size, deviceWidth, deviceHeight);
}

void CProjectDesignPageModel::SetOrientation(int value) {
  orientation = value;
  UpdateDeviceSize();
}

// Lists the panel's resolutions and selects the project's one. An empty outputResolution means
// none was chosen yet, so the largest page size is looked up instead. The width and height are
// used for a custom resolution alone.
void CProjectDesignPageModel::FillResolutionList(int w, int h) {
  sizeItems.clear();
  char name[100] = {};
  for (BOOL more = pnlGetFirstResolution(name, sizeof name); more && name[0];
       more = pnlGetNextResolution(name, sizeof name))
    sizeItems.push_back(name);
  const auto rowOf = [this](const CString& text) { return RowOf(sizeItems, text); };
  CString wanted;
  if (outputResolution.IsEmpty()) {
    const DWORD size = pnlGetMaxPageSize();
    wanted.Format("%ux%u", static_cast<unsigned>(size & 0xFFFF), static_cast<unsigned>(size >> 16));
    // The lookup is by text, so it works when entries read like "1024x768". Named entries give -1
    // here and are resolved one by one below.
    sizeSelection = rowOf(wanted);
    // A list of named resolutions: the one of that size.
    for (size_t i = 0; sizeSelection < 0 && i < sizeItems.size(); ++i) {
      char real[100] = {};
      if (pnlGetRealPageSize(sizeItems[i], real, sizeof real) && wanted == real) sizeSelection = static_cast<int>(i);
    }
  } else if (outputResolution == kCustomSetting) {
    // A custom resolution is listed by its size, for example "800x600", and added if the panel's
    // list lacks it.
    wanted.Format("%dx%d", w, h);
    if (rowOf(wanted) < 0) sizeItems.push_back(wanted);
    sizeSelection = rowOf(wanted);
  } else {
    sizeSelection = rowOf(outputResolution);
  }
  // An unknown resolution falls to the first row. FillRefreshRates then reads that row, so the
  // selection must be settled before it runs.
  if (sizeSelection < 0 && !sizeItems.empty()) sizeSelection = 0;
  FillRefreshRates();
}

// Takes the selected size as the output resolution and loads its refresh rates. A custom setting
// skips this, because its marker text in outputResolution must not be replaced by the size entry.
void CProjectDesignPageModel::FillRefreshRates() {
  refreshRates.clear();
  if (outputResolution != kCustomSetting) {
    const CString entry = SelectedSize();
    if (!entry.IsEmpty()) outputResolution = entry;
    refreshRates = RefreshRatesOf(outputResolution);
  }
  SelectRefreshRate();
}

// Matches the refresh rate to the list. A rate that the resolution does not offer is replaced by
// the first one; with no rates at all, refreshRate is kept and the selection is -1.
void CProjectDesignPageModel::SelectRefreshRate() {
  // A custom setting has no library list, so its own rate becomes the one entry.
  if (outputResolution == kCustomSetting) refreshRates = {refreshRate};
  refreshSelection = RowOf(refreshRates, refreshRate);
  if (refreshSelection < 0 && !refreshRates.empty()) refreshSelection = 0;
  if (refreshSelection >= 0) refreshRate = refreshRates[static_cast<size_t>(refreshSelection)];
}

// Choosing the custom entry opens the extra fields and stores its marker text as the resolution.
// Choosing another entry hides them again.
void CProjectDesignPageModel::ShowCustomSettingControls() {
  const CString entry = SelectedSize();
  customShown = entry == kCustomSetting;
  outputResolution = entry;
}

void CProjectDesignPageModel::OnPageSizeSelChange(int row) {
  sizeSelection = row;
  if (deviceMode) {
    // The index depends on name and orientation together, so it is asked for again before the size
    // is refreshed from it.
    deviceIndex = pnlGetAndroidIndexFromName(SelectedSize(), LibraryOrientation(orientation));
    customDeviceSize = !pnlIsFixedAndroidSize(deviceIndex);
    UpdateDeviceSize();
  } else if (outputShown) {
    // This sets outputResolution first, because FillRefreshRates branches on whether it is the
    // custom marker.
    ShowCustomSettingControls();
    FillRefreshRates();
    // The output resolution box shows the resolution chosen here too.
    if (const int shown = RowOf(outputResolutionItems, outputResolution); shown >= 0) outputResolutionSelection = shown;
  }
}

// Accepts the typed resolution and rate if all three numbers are in range, adds the size to the
// list and marks the project as custom. On false the list, the selection and the resolution are
// unchanged.
bool CProjectDesignPageModel::OnConfirmCustomSetting() {
  const int x = LeadingNumber(customX), y = LeadingNumber(customY), rate = LeadingNumber(customRefreshRate);
  // The limits themselves are allowed: 320 by 240 at 23 passes, 319 by 240 does not.
  const bool xOk = x >= 320 && x <= 1920, yOk = y >= 240 && y <= 1200, rateOk = rate >= 23 && rate <= 85;
  // A rate in range is kept even if the width or height is then refused.
  if (rateOk) refreshRate = customRefreshRate;
  if (!xOk || !yOk || !rateOk) {
    if (!ConfigToolConnected(m_pDocument)) {
      CString text;
      // The texts are joined, so one message names each value that is out of range.
      if (!xOk) text += kResolutionWidthRange;
      if (!yOk) text += kResolutionHeightRange;
      if (!rateOk) text += kResolutionRateRange;
      qv::model::TellDesigner(m_pDocument, text, MB_ICONWARNING);
    }
    return false;
  }
  const CString entry = customX + "x" + customY;
  // A size that is already listed is selected again rather than added twice.
  if (RowOf(sizeItems, entry) < 0) sizeItems.push_back(entry);
  sizeSelection = RowOf(sizeItems, entry);
  FillRefreshRates();
  customShown = false;
  // The resolution holds the marker, not the size; the size itself is found through the selected
  // row.
  outputResolution = kCustomSetting;
  return true;
}

void CProjectDesignPageModel::FillOutputResolutions() {
  outputResolutionShown = true;
  outputResolutionItems.clear();
  char name[100] = {};
  for (BOOL more = pnlGetFirstResolution(name, sizeof name); more && name[0];
       more = pnlGetNextResolution(name, sizeof name))
    outputResolutionItems.push_back(name);
  // A project's custom resolution stays what it is, shown as its own entry,
  // where the panel's list does not name it: opening the sheet and pressing
  // OK does not turn it into the list's first resolution.
  if (outputResolution == kCustomSetting && RowOf(outputResolutionItems, outputResolution) < 0 &&
      !outputResolutionItems.empty())
    outputResolutionItems.push_back(kCustomSetting);
  // Looked up after the custom entry may have been added, so a custom project finds its own row.
  // An unknown resolution goes to row 0, and an empty list passes -1, which the handler stores and
  // then returns on.
  const int row = RowOf(outputResolutionItems, outputResolution);
  OnOutputResolutionSelChange(row >= 0 || outputResolutionItems.empty() ? row : 0);
}

// The selection is stored before the range check, so that -1 can clear it; the resolution and
// rates change for a valid row alone.
void CProjectDesignPageModel::OnOutputResolutionSelChange(int row) {
  outputResolutionSelection = row;
  if (row < 0 || row >= static_cast<int>(outputResolutionItems.size())) return;
  outputResolution = outputResolutionItems[static_cast<size_t>(row)];
  std::vector<CString> rates = RefreshRatesOf(outputResolution);
  // Without rates from the library the earlier list stays, along with the refresh rate chosen from
  // it.
  if (rates.empty()) return;
  refreshShown = true;
  refreshRates = std::move(rates);
  SelectRefreshRate();
}

void CProjectDesignPageModel::OnRefreshRateSelChange(int row) {
  // A combo box can report -1 when nothing is selected; the earlier rate is then kept.
  if (row < 0 || row >= static_cast<int>(refreshRates.size())) return;
  refreshSelection = row;
  refreshRate = refreshRates[static_cast<size_t>(row)];
}

void CProjectDesignPageModel::FillMousePointers() {
  mousePointers.clear();
  mousePointerSelection = -1;
  char name[PNL_TEXT_SIZE] = {};
  for (BOOL more = pnlGetFirstMousePointerName(name); more && name[0]; more = pnlGetNextMousePointerName(name))
    mousePointers.push_back(name);
  // With no pointers, or with a stored value the library can't name, the selection stays at -1.
  // The stored value itself is not changed.
  if (mousePointers.empty() || !pnlGetMousePointerName(mousePointer, name)) return;
  mousePointerSelection = RowOf(mousePointers, name);
}

void CProjectDesignPageModel::OnMousePointerSelChange(int row) {
  if (row < 0 || row >= static_cast<int>(mousePointers.size())) return;
  mousePointerSelection = row;
  // The project keeps the library's value for the pointer, not its row, since rows depend on the
  // panel's list.
  mousePointer = pnlGetMousePointerValue(mousePointers[static_cast<size_t>(row)]);
}

void CProjectDesignPageModel::FillRemoteWakeOperations() {
  remoteWakeOperations.clear();
  remoteWakeSelection = -1;
  char name[100] = {};
  // The library is asked by rising index until it stops answering 1; the names keep that order.
  for (int i = 0; pnlGetRemoteOperationName(name, sizeof name, i, 1) == 1; ++i) remoteWakeOperations.push_back(name);
  if (remoteWakeOperations.empty()) return;
  // Unlike the mouse pointers, an unknown value shows the first row here. remoteWake keeps its
  // value until a row is really chosen.
  remoteWakeSelection = 0;
  if (pnlGetRemoteOperationNameFromIndex(name, sizeof name, remoteWake, 1))
    remoteWakeSelection = std::max(0, RowOf(remoteWakeOperations, name));
}

void CProjectDesignPageModel::OnRemoteWakeSelChange(int row) {
  if (row < 0 || row >= static_cast<int>(remoteWakeOperations.size())) return;
  remoteWakeSelection = row;
  remoteWake = pnlGetRemoteOperationIndex(remoteWakeOperations[static_cast<size_t>(row)], 1);
}

void CProjectDesignPageModel::PrepareAdditionalOutputDialog(CPrjAdditionalOutputModel& dialog) {
  // The page size matters to the dialog just for a custom resolution, whose marker text says
  // nothing about its size.
  if (outputResolution == kCustomSetting) {
    dialog.projectCustomWidth = pageWidth;
    dialog.projectCustomHeight = pageHeight;
  }
  dialog.SetProjectResolution(outputResolution);
  dialog.SetProjectRefreshRate(refreshRate);
  dialog.LoadOutputs(&additionalOutputs);
  dialog.SetDocument(m_pDocument);
}

// Tells whether a join may be used, which is so when it lies outside the protected digital range
// or when there is no document. A refusal returns false with or without the message.
bool CProjectDesignPageModel::CheckReturnJoin(int join) const {
  if (!m_pDocument || !m_pDocument->GetPrjProtect()->IsProtectedDigitalJoin(join)) return true;
  if (!ConfigToolConnected(m_pDocument)) {
    CString text;
    text.Format(kProtectedJoin, join);
    qv::model::TellDesigner(m_pDocument, text, MB_ICONWARNING);
  }
  return false;
}

// On false the earlier join stays, and the caller has to put it back into the edit box. Text
// without a number counts as join 0.
bool CProjectDesignPageModel::OnReturnJoinEditChange(const CString& text) {
  const int join = LeadingNumber(text);
  if (!CheckReturnJoin(join)) return false;
  returnJoin = join;
  return true;
}

void CProjectDesignPageModel::OnAutoReturnJoin() {
  if (m_pDocument) returnJoin = m_pDocument->Joins().GetFreeDigitalJoin(returnJoin);
}

void CProjectDesignPageModel::ApplyChanges() {
  const CString keptWidth = pageWidth, keptHeight = pageHeight;
  if ((!pageWidth.IsEmpty() && pageWidth[0] == '-') || (!pageHeight.IsEmpty() && pageHeight[0] == '-')) {
    AppMessageBox(kNegativePageSize, MB_OK);
    pageWidth = keptWidth;
    pageHeight = keptHeight;
  }
  // Turns the chosen size into pageWidth and pageHeight. Where no row is selected, the list cases
  // leave both as they are.
  CString entry = SelectedSize();
  if (pnlGetPanelSizeTypeForPanel(panelModel) == 3) {
    // An entry without an "x" is a named resolution, so the library is asked for its real size
    // before the text is split.
    if (!entry.IsEmpty() && entry.Find('x') < 0) {
      char real[100] = {};
      if (pnlGetRealPageSize(entry, real, sizeof real)) entry = real;
    }
    if (!entry.IsEmpty()) SplitSizeText(entry, pageWidth, pageHeight);
  } else if (deviceMode) {
    char size[100] = {};
    // A custom device uses the typed width and height; a fixed one is asked for by index and
    // orientation.
    if (customDeviceSize)
      SplitSizeText(deviceWidth + "x" + deviceHeight, pageWidth, pageHeight);
    else if (pnlGetAndroidPageSize(size, sizeof size, deviceIndex, LibraryOrientation(orientation)))
      SplitSizeText(size, pageWidth, pageHeight);
  } else if (sizeMode == SizeMode::kMultiResolution && !entry.IsEmpty()) {
    // These entries read "1024 x 768", so the parts keep a blank at the join. LeadingNumber copes
    // with that: it skips leading blanks and stops at a trailing one.
    SplitSizeText(entry, pageWidth, pageHeight);
  }
  // Selects the page's panel model as the library's current panel, so that later queries answer
  // for it.
  SelectPanel(m_pDocument, panelModel, "ProjectDesignPage", 537);
}

// ---- "Page Resize" ------------------------------------------------------------------------------

int PageResizeStillFrame(int mode) { return mode == 0 ? 0 : mode == 1 ? 5 : 2; }

// Gives the frames to show when the mode changes, the first and last included. The still frames of
// modes 0, 2 and 1 are 0, 2 and 5, so 2 to 1 plays 2, 3, 4, 5, while 1 to 2 gives just frame 2.
// The same mode gives no frames.
std::vector<int> PageResizeFrames(int fromMode, int toMode) {
  if (fromMode == toMode) return {};
  const int from = PageResizeStillFrame(fromMode), to = PageResizeStillFrame(toMode);
  // Forward from reposition over scale to crop it plays; back it jumps.
  if (to < from) return {to};
  std::vector<int> frames;
  for (int frame = from; frame <= to; ++frame) frames.push_back(frame);
  return frames;
}

// Works out the rectangles of one frame. Frames 0 to 2 move the small object from reposition to
// scale, and frames 2 to 5 from scale to crop; frame 2 is exactly the scale rectangle, so the two
// parts meet without a jump.
PageResizePicture PageResizeFrame(int frame) {
  // Frame numbers outside the animation are drawn as its first or last frame.
  frame = std::clamp(frame, 0, PageResizePicture::kFrames - 1);
  PageResizePicture picture{};
  // The page, 48 by 28, with its object; the smaller page two thirds of it.
  picture.page = {2, 2, 50, 30};
  picture.object = {22, 10, 38, 22};
  picture.smallPage = {70, 2, 102, 21};
  // Multiplies before dividing, so the last step lands exactly on the end value. In frame 1 the
  // right edge is 29 + (24 - 29) * 1 / 2 = 27.
  const auto between = [](int a, int b, int step, int steps) { return a + (b - a) * step / steps; };
  // In the smaller page's coordinates: reposition keeps the size at the
  // scaled place, scale shrinks it there, crop keeps size and place.
  const RECT reposition{13, 5, 29, 17}, scale{13, 5, 24, 13}, crop{20, 8, 36, 20};
  RECT at;
  if (frame <= 2) {
    at = {between(reposition.left, scale.left, frame, 2), between(reposition.top, scale.top, frame, 2),
          between(reposition.right, scale.right, frame, 2), between(reposition.bottom, scale.bottom, frame, 2)};
  } else {
    const int step = frame - 2;
    at = {between(scale.left, crop.left, step, 3), between(scale.top, crop.top, step, 3),
          between(scale.right, crop.right, step, 3), between(scale.bottom, crop.bottom, step, 3)};
  }
  const LONG x = picture.smallPage.left, y = picture.smallPage.top;
  // Moves the object into the small page and cuts it at the right and bottom edges. In frame 5
  // crop gives 90, 10, 106, 22, which is cut to 90, 10, 102, 21.
  picture.smallObject = {x + at.left, y + at.top, std::min(x + at.right, picture.smallPage.right),
                         std::min(y + at.bottom, picture.smallPage.bottom)};
  return picture;
}

// ---- "Compile" --------------------------------------------------------------------------------

CString HtmlNameCharactersMessage() {
  return CString("A HTML page name can't contain any of the following characters:\n\n\t\t") + kHtmlNameCharacters;
}

void CProjectCompilePageModel::OnInitDialog() {
  pnlSetCurrectObjID(1);
  const int code = pnlGetPanelCode();
  const BOOL logic = pnlLogicEnabled();
  const int type = pnlGetPanelType(nullptr);
  m_nCompilerType = pnlGetCompilerType();
  const DWORD version = pnlGetVersionNumeric(nullptr);
  // Newer libraries are asked directly whether they support a z-order; for older ones it is worked
  // out from the panel code and the logic flag.
  zOrderShown = version > 10060001 ? pnlIsSupportZOrder() != FALSE : code == 3 && !logic;
  nativeFontsShown = (code == 3 || code == 4) && pnlGetMaxSerialJoin() != 0;
  simulationShown = (!logic && code == 3) || (code == 4 && type != 8);
  // Uses the object selected at the top and the present simulation mode.
  FillTargets();
  CString model = m_pDocument ? m_pDocument->GetPanelType() : CString();
  webDeployment = (code == 4 && model == "VELKOR") || (m_nCompilerType == 9 && type != 8);
  if (webDeployment) {
    // The names are shown without their extensions; the project's own
    // file title stands in for an empty project page name.
    initHtmlName = CPathName(initHtmlName).GetFileTitle();
    projectHtmlName = CPathName(projectHtmlName).GetFileTitle();
    // An empty name is tested after the extension is gone, so a name that was nothing but an
    // extension is replaced too.
    if (projectHtmlName.IsEmpty() && m_pDocument)
      projectHtmlName = CPathName(m_pDocument->GetProjectFilePath()).GetFileTitle();
  }
  tooltipsShown = webDeployment || code == 4;
  pnlSetCurrectObjID(1);
  // The control stays enabled unless the panel is one of two codes or the library answers 1 for
  // the property.
  outputEnabled = !(code == pnl::kCodeRemote || code == pnl::kCodeRichClock ||
                    pnlIsPropSupport(pnl::kPropOutputSettings, 0, -1, nullptr) == 1);
  osdShown = type == 2;
  languagePackShown = pnlHasLanguagePack(nullptr) != FALSE;
}

// Builds the list of output kinds. One panel has a fixed list here; the others supply theirs as
// one text with "|" after the names. Called again whenever the simulation mode changes.
void CProjectCompilePageModel::FillTargets() {
  targets.clear();
  targetShown = false;
  targetEnabled = true;
  const CString model = m_pDocument ? m_pDocument->GetPanelType() : CString();
  if (pnlGetPanelCode() == 4 && model == "VELKOR") {
    targetShown = true;
    // Simulation can't run with the browser target, so that entry is left out and a project set to
    // it moves to the PC executable.
    if (simulationMode) {
      if (target == "Browser") target = "Executable - PC";
    } else {
      targets.push_back("Browser");
    }
    for (const char* name : {"Executable - PC", "Executable - HPC", "Executable - PPC"}) targets.push_back(name);
    return;
  }
  // An answer other than 2 leaves the target list hidden and empty.
  if (pnlIsPropSupport(pnl::kPropOutputKind, 1, -1, nullptr) != 2) return;
  targetShown = true;
  char buffer[200] = {};
  if (!pnlGetPropString(90363, 1, buffer, sizeof buffer, -1, nullptr)) return;
  const CString text = buffer;
  // A text without "|" is a single kind: it is forced on the project and the control is disabled,
  // as there is nothing to choose.
  if (text.Find('|') < 0) {
    targets.push_back(text);
    target = text;
    targetEnabled = false;
    return;
  }
  // Each pass takes the text up to the next "|", so "A|B|" gives A and B. Text after the last bar
  // is not added.
  int start = 0;
  for (int bar = text.Find('|'); bar >= 0; bar = text.Find('|', start)) {
    targets.push_back(text.Mid(start, bar - start));
    start = bar + 1;
  }
}

// Depends on target and simulation mode, so it has to be asked again after either of them changes.
bool CProjectCompilePageModel::KioskShown() const {
  return m_nCompilerType == 9 && target == "Executable - PC" && !simulationMode;
}

namespace {
// Stops at the first forbidden character, so the user sees one message however many there are. An
// empty name passes.
bool CheckHtmlName(const CString& name) {
  for (const char* c = kHtmlNameCharacters; *c; ++c)
    if (name.Find(*c) >= 0) {
      AppMessageBox(HtmlNameCharactersMessage(), MB_OK);
      return false;
    }
  return true;
}
}  // namespace

bool CProjectCompilePageModel::SetInitHtmlName(const CString& name) {
  // A refused name leaves the old one in place, and the message has already been shown.
  if (!CheckHtmlName(name)) return false;
  initHtmlName = name;
  return true;
}

bool CProjectCompilePageModel::SetProjectHtmlName(const CString& name) {
  if (!CheckHtmlName(name)) return false;
  projectHtmlName = name;
  return true;
}

void CProjectCompilePageModel::OnSimulationMode(bool on) {
  // Set before FillTargets, which reads it to decide whether "Browser" is offered.
  simulationMode = on ? 1 : 0;
  FillTargets();
}

void CProjectCompilePageModel::OnTargetSelChange(const CString& chosen) { target = chosen; }

// Puts back the extension that OnInitDialog took off for display: "index" becomes "index.html". A
// name that already ends in ".html" is left alone, so a second call adds nothing.
void CProjectCompilePageModel::ApplyChanges() {
  for (CString* name : {&initHtmlName, &projectHtmlName})
    if (name->GetLength() < 5 || name->Right(5) != ".html") *name += ".html";
}

bool CProjectCompilePageModel::HtmlNamesClash() const {
  // The case is ignored, so "Index" and "index" clash. Both names must be in the same form, with
  // or without extension, for the comparison to hold.
  return !simulationMode && target == "Browser" && projectHtmlName.CompareNoCase(initHtmlName) == 0;
}

CString CProjectCompilePageModel::ObjectTag(int pageWidth, int pageHeight) {
  CString tag;
  tag.Format(
      "<OBJECT ID=\"Velkor\" CLASSID=\"CLSID:15A7CF10-CB3E-4265-8779-9FD22619E8ED\"\n\tCODEBASE=\"Velkor.cab\" "
      "WIDTH=\"%d\" HEIGHT=\"%d\">\n\n  ...code to handle load failure...\n\n</OBJECT>\n",
      pageWidth, pageHeight);
  return tag;
}

// Text that already ends in a line feed is returned unchanged; other text, empty text included,
// gets a carriage return and line feed.
CString CProjectCompilePageModel::WithLineEnd(const CString& text) {
  if (!text.IsEmpty() && text[text.GetLength() - 1] == '\n') return text;
  return text + "\r\n";
}

// ---- "Fonts" ------------------------------------------------------------------------------

namespace {
CString Face(const LOGFONTA& font) { return CString(std::string(qv::FaceNameOf(font)).c_str()); }
}  // namespace

// Converts the font height from pixels to points, rounded to the nearest. The height is negative
// when it gives the character height, hence the change of sign: -16 at 96 pixels per inch gives
// 12.
int CProjectFontsPageModel::GetPointSize(const LOGFONTA& font) const {
  // Without a project the screen is taken at the usual 96 pixels per inch.
  const CQuorvelApp* program = qv::document::ProgramOf(m_pDocument);
  const int points = MulDiv(font.lfHeight, 72, program ? program->GetScreenPixelsPerInchY() : 96);
  return points < 0 ? -points : points;
}

// Compares member by member instead of the raw bytes, because bytes after the end of the face name
// can differ between equal fonts. The face name is compared without regard to case.
bool CProjectFontsPageModel::SameFont(const LOGFONTA& a, const LOGFONTA& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision && a.lfQuality == b.lfQuality &&
         a.lfPitchAndFamily == b.lfPitchAndFamily && Face(a).CompareNoCase(Face(b)) == 0;
}

bool CProjectFontsPageModel::IsBuiltIn(const LOGFONTA& font) const {
  for (const LOGFONTA& other : builtIn)
    if (SameFont(font, other)) return true;
  return false;
}

// Builds the list text, such as "Arial (12,Bold,Underline)", with a star at the end for a built-in
// font. Add, CanRemove and Remove work on this text, so a change of the format changes which fonts
// count as equal and which can be removed.
CString CProjectFontsPageModel::Describe(const LOGFONTA& font) const {
  // Bold means a weight of exactly 700; other weights are shown as not bold.
  const bool bold = font.lfWeight == 700;
  const char* style = font.lfItalic ? (bold ? "BoldItalic" : "Italic") : bold ? "Bold" : "Regular";
  CString text;
  text.Format("%s (%d,%s", Face(font).GetString(), GetPointSize(font), style);
  if (font.lfStrikeOut) text += ",Strikeout";
  if (font.lfUnderline) text += ",Underline";
  static const std::pair<int, const char*> kCharsets[] = {{1, "Default"},   {2, "Symbol"},    {136, "Chinese Big5"},
                                                          {161, "Greek"},   {162, "Turkish"}, {163, "Vietnamese"},
                                                          {177, "Hebrew"},  {178, "Arabic"},  {186, "Baltic"},
                                                          {204, "Russian"}, {222, "Thai"},    {238, "Eastern Europe"}};
  // A character set that is not in the table adds nothing to the text.
  for (const auto& [charset, name] : kCharsets)
    if (font.lfCharSet == charset) text += CString(",") + name;
  text += ")";
  if (IsBuiltIn(font)) text += "*";
  return text;
}

// Collects the library's built-in fonts and then builds the list, built-in fonts first and the
// project's own after them. The selected fonts are described once builtIn is complete, because
// Describe sets the star by it.
void CProjectFontsPageModel::OnInitDialog() {
  maxFonts = pnlGetMaxAllowedNumFonts();
  builtIn.clear();
  list.clear();
  for (int i = 0; i < kBuiltInFonts; ++i) {
    LOGFONTA font{};
    const BOOL got =
        i == 0 ? pnlGetFirstBuiltInFontDetail(&font, nullptr) : pnlGetNextBuiltInFontDetail(&font, i, nullptr);
    // The list stops where the library has no further built-in font.
    if (!got) break;
    builtIn.push_back(font);
  }
  for (const LOGFONTA& font : builtIn) list.push_back(Describe(font));
  // A panel that allows fewer fonts shortens the project's selection from the end; a negative
  // limit counts as 0.
  if (static_cast<int>(selected.size()) > maxFonts) selected.resize(static_cast<size_t>(std::max(0, maxFonts)));
  if (kBuiltInFonts < maxFonts)
    for (const LOGFONTA& font : selected) list.push_back(Describe(font));
}

// Adds the font to the list and the selection together, so that both keep the same order. A font
// whose text is already listed is refused with a message, even if it differs in a member that the
// text does not show.
bool CProjectFontsPageModel::Add(const LOGFONTA& font) {
  if (!CanAdd()) return false;
  const CString text = Describe(font);
  for (const CString& entry : list)
    if (entry == text) {
      AppMessageBox(text + " is already selected", MB_ICONINFORMATION);
      return false;
    }
  list.push_back(text);
  selected.push_back(font);
  return true;
}

// Recognises a built-in font by the star that Describe puts after the closing bracket; no font
// data is compared.
bool CProjectFontsPageModel::CanRemove(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(list.size())) return false;
  const CString& text = list[static_cast<size_t>(entry)];
  return text.GetLength() < 2 || text.Right(2) != ")*";
}

bool CProjectFontsPageModel::Remove(int entry) {
  if (entry < 0 || entry >= static_cast<int>(list.size())) return false;
  // A copy, since the list entry itself is erased below. The font is found by its text, because
  // the list also holds the built-in fonts and its rows don't match those of selected.
  const CString text = list[static_cast<size_t>(entry)];
  for (size_t i = 0; i < selected.size(); ++i)
    if (Describe(selected[i]).CompareNoCase(text) == 0) {
      selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(i));
      list.erase(list.begin() + entry);
      return true;
    }
  return false;  // a built-in font
}

CString CProjectFontsPageModel::MaxText() const { return "Maximum Panel Fonts: " + Decimal(maxFonts); }

CString CProjectFontsPageModel::RemainingText() const {
  CString text;
  // The list includes the built-in fonts, so they use up the limit too: with a maximum of 20 and 7
  // entries, 13 remain.
  text.Format("Font Selections Remaining: %d", maxFonts - static_cast<int>(list.size()));
  return text;
}

// ---- "Web" and the additional gateways ----------------------------------------------------

CString IpText(const IpAddress& a) {
  CString text;
  text.Format("%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
  return text;
}

std::optional<IpAddress> ParseIp(const CString& text) {
  IpAddress address{};
  const std::string s = text.GetString();
  size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    // The fourth part runs to the end of the text, so a fifth part or trailing characters end up
    // in it and are refused by the length or digit test.
    const size_t end = part < 3 ? s.find('.', start) : s.size();
    // At most three digits also keeps the value at 999 or below, so the sum can't overflow before
    // it is compared with 255.
    if (end == std::string::npos || end == start || end - start > 3) return std::nullopt;
    int value = 0;
    for (size_t i = start; i < end; ++i) {
      if (s[i] < '0' || s[i] > '9') return std::nullopt;
      value = value * 10 + (s[i] - '0');
    }
    if (value > 255) return std::nullopt;
    address[static_cast<size_t>(part)] = static_cast<BYTE>(value);
    start = end + 1;
  }
  return address;
}

void CProjectWebPageModel::OnInitDialog() {
  // The property queries below answer for this object, so it is selected first.
  pnlSetCurrectObjID(1);
  m_nPanelCode = pnlGetPanelCode();
  const bool code4 = m_nPanelCode == pnl::kCodeRichWeb;
  // These defaults come from the panel code; the library answers below then correct them, 1 to
  // hide a control and 2 to show one.
  virtualFeedbackShown = applyShown = !code4;
  gatewayAddressShown = code4;
  portShown = code4;
  if (pnlIsPropSupport(pnl::kPropWebApplyToAllPages, 0, -1, nullptr) == 1) applyShown = false;
  if (pnlIsPropSupport(pnl::kPropWebVirtualFeedback, 0, -1, nullptr) == 1) virtualFeedbackShown = false;
  if (!code4 && pnlIsPropSupport(pnl::kPropWebGateway, 0, -1, nullptr) == 2) gatewayAddressShown = true;
  if (pnlIsPropSupport(pnl::kPropWebPort, 0, -1, nullptr) == 2) portShown = true;
  gatewayDhcpRule = m_nPanelCode != pnl::kCodeBrowser;
  additionalShown = pnlIsPropSupport(pnl::kPropWebAdditionalSettings, 0, -1, nullptr) != 1;
  gatewayEnabled = pnlIsPropSupport(pnl::kPropWebGateway, 0, -1, nullptr) != 1;
}

std::vector<CString> CProjectWebPageModel::IpIdEntries() {
  // Puts "None" ahead of the IP IDs, which moves them down by one row; OnIpIdSelected relies on
  // that.
  std::vector<CString> entries{"None"};
  const std::vector<CString> ids = qv::compile::CRunAsVelkor::IpIdEntries();
  entries.insert(entries.end(), ids.begin(), ids.end());
  return entries;
}

void CProjectWebPageModel::OnIpIdSelected(int entry) {
  if (entry < 0) return;
  // Row 0 is "None" and gives 0. The IDs start at 03 in row 1, so 2 is added: row 1 gives 3 and
  // row 252 gives 254, which is FE.
  ipId = entry == 0 ? 0 : entry + 2;
}

void CProjectWebPageModel::ApplyToPages() {
  if (!m_pDocument) return;
  for (int i = 0; i < m_pDocument->GetPageCount(); ++i) {
    CPrjItem* page = m_pDocument->GetNthPage(i);
    // The sound manager page is an internal page, and its settings are left as they are.
    if (!page || page->GetPageName() == "_QUORVEL_Sound_Manager_QUORVEL_") continue;
    page->GetPageData()->m_bUseProjectSettings = 1;
  }
}

void CProjectWebPageModel::OnOK() {
  // Just this panel code makes the pages follow the project settings on OK; for others the pages
  // are not touched.
  if (m_nPanelCode == pnl::kCodeRichWeb) ApplyToPages();
}

// Gathers one gateway from the parallel lists, where the same index belongs to the same gateway.
// The address and port lists may be shorter than the aliases; the missing values come back empty.
// An index out of range gives an empty gateway.
CGatewaysModel::Gateway CGatewaysModel::At(int index) const {
  Gateway gateway;
  if (index < 0 || index >= Count()) return gateway;
  const auto i = static_cast<size_t>(index);
  gateway.alias = aliases[i];
  gateway.address = i < addresses.size() ? addresses[i] : CString();
  gateway.port = i < ports.size() ? ports[i] : CString();
  gateway.isDefault = !defaultAlias.IsEmpty() && gateway.alias == defaultAlias;
  return gateway;
}

int CGatewaysModel::Find(const CString& alias) const {
  for (int i = 0; i < Count(); ++i)
    if (aliases[static_cast<size_t>(i)] == alias) return i;
  return -1;
}

// Checks alias, address and duplicates in that order and shows one message for the first that
// fails. Nothing is stored until all three pass, so the lists stay in step.
bool CGatewaysModel::Add(const CString& alias, const std::optional<IpAddress>& address, const CString& port,
                         bool isDefault) {
  if (alias.IsEmpty()) {
    AppMessageBox(kAliasEmpty, MB_OK);
    return false;
  }
  // A blank address (no address, or 0.0.0.0) is refused; parts of 0 are
  // fine (10.0.0.5 is an address).
  if (!address || *address == IpAddress{}) {
    AppMessageBox(kAddressEmpty, MB_OK);
    return false;
  }
  if (Find(alias) >= 0) {
    AppMessageBox(kAliasExists, MB_OK);
    return false;
  }
  aliases.push_back(alias);
  // A blank port is stored as the default controller port, written out as a number.
  ports.push_back(port.IsEmpty() ? Decimal(static_cast<int>(qv::kDefaultControllerPort)) : port);
  addresses.push_back(IpText(*address));
  if (isDefault) defaultAlias = alias;
  return true;
}

// Removes the row from each list that has it, so that the later rows still belong together. An
// unknown alias does nothing.
void CGatewaysModel::Remove(const CString& alias) {
  const int index = Find(alias);
  if (index < 0) return;
  const auto at = static_cast<std::ptrdiff_t>(index);
  aliases.erase(aliases.begin() + at);
  if (index < static_cast<int>(addresses.size())) addresses.erase(addresses.begin() + at);
  if (index < static_cast<int>(ports.size())) ports.erase(ports.begin() + at);
}

// Takes the gateway out of the lists and hands it over for editing. It has to leave them because
// Add refuses an alias that exists; a caller whose user cancels must add it again or it is gone.
std::optional<CGatewaysModel::Gateway> CGatewaysModel::Edit(const CString& alias) {
  const int index = Find(alias);
  if (index < 0) return std::nullopt;
  // Read before the removal, which erases the very row it comes from.
  Gateway gateway = At(index);
  Remove(alias);
  return gateway;
}

// ---- "Pad Area" -------------------------------------------------------------------------------

// The same "03" to "FE" as the IP IDs.
std::vector<CString> CPadAreaPageModel::DeviceIdEntries() { return qv::compile::CRunAsVelkor::IpIdEntries(); }

CString CPadAreaPageModel::TypeName() const {
  char name[50] = {};
  return pnlGetPadType(shown.padType, name, sizeof name) ? CString(name) : CString();
}

void CPadAreaPageModel::OnInitDialog() {
  areaEntries.clear();
  for (size_t i = 0; i < areas.size(); ++i) areaEntries.push_back("Pad Area " + Decimal(static_cast<int>(i) + 1));
  current = 0;
  // The page works on a copy of one area in shown; the copy goes back into areas when another area
  // is chosen, and Result adds the last one.
  if (!areas.empty()) shown = areas[0];
  types.clear();
  char name[50] = {};
  for (BOOL got = pnlGetFirstPadType(name, sizeof name); got; got = pnlGetNextPadType(name, sizeof name))
    types.push_back(name);
  OnAreaSelected(0);
}

// Switches the page to another area: the edited copy is stored, the new one loaded, and then the
// type, the methods and the enabled flags are worked out in that order, each from the one before.
// An index out of range changes nothing.
void CPadAreaPageModel::OnAreaSelected(int index) {
  if (index < 0 || index >= static_cast<int>(areas.size())) return;
  // Selecting the current area again must not reload it; it just refreshes the lists and rules.
  if (index != current) {
    areas[static_cast<size_t>(current)] = shown;
    shown = areas[static_cast<size_t>(index)];
    current = index;
  }
  const CString type = TypeName();
  typeSelection = types.empty() ? -1 : 0;
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] == type) typeSelection = static_cast<int>(i);
  FillComms();
  ApplyRules(false);
}

// Lists the communication methods of the selected pad type and selects the stored one. If the type
// does not offer it, the first row is shown and shown.commMethod keeps its value.
void CPadAreaPageModel::FillComms() {
  comms.clear();
  commSelection = -1;
  const CString type = typeSelection >= 0 ? types[static_cast<size_t>(typeSelection)] : CString();
  char name[50] = {};
  for (BOOL got = pnlGetFirstComm(name, type, sizeof name); got; got = pnlGetNextComm(name, type, sizeof name))
    if (name[0]) comms.push_back(name);
  commEnabled = !comms.empty();
  if (comms.empty()) return;
  char method[50] = {};
  const CString shownMethod =
      pnlGetCommType(shown.commMethod, type, method, sizeof method) ? CString(method) : CString();
  commSelection = 0;
  for (size_t i = 0; i < comms.size(); ++i)
    if (comms[i] == shownMethod) commSelection = static_cast<int>(i);
}

void CPadAreaPageModel::ApplyRules(bool typeChanged) {
  if (comms.empty()) {
    commEnabled = serialEnabled = deviceEnabled = false;
  } else {
    const CString type = types[static_cast<size_t>(typeSelection)];
    const CString method = comms[static_cast<size_t>(commSelection)];
    // An answer of 0 or 1 settles the serial control and lets the library decide on the device ID
    // as well; other answers go to the rules below.
    const int serial = pnlGetPadareaCommProp(method, type, 0);
    if (serial == 0 || serial == 1) {
      serialEnabled = serial == 1;
      deviceEnabled = pnlGetPadareaCommProp(method, type, 1) == 1;
    } else if (typeChanged) {
      if (!fixedArea) deviceEnabled = commEnabled;
    } else {
      char name[50] = {};
      const bool known = pnlGetCommType(shown.commMethod, type, name, sizeof name) != FALSE;
      serialEnabled = known && CString(name) != "Serial";
      if (known) deviceEnabled = CString(name) == "TCP/IP";
    }
  }
  // Device IDs run from 3 to 254, so row 0 is ID 3 and row 251 is ID 254. Another ID shows no row
  // for a fixed area and the first row otherwise.
  deviceSelection = shown.deviceId >= 3 && shown.deviceId <= 254 ? shown.deviceId - 3 : fixedArea ? -1 : 0;
}

void CPadAreaPageModel::OnTypeSelected(const CString& name) {
  shown.padType = pnlGetPadAnalogValue(name);
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] == name) typeSelection = static_cast<int>(i);
  FillComms();
  // FillComms has just selected a row for the new type, so the stored method is worked out again
  // for that type; the library's index takes the type as well as the name.
  if (commSelection >= 0) shown.commMethod = pnlGetCommIndex(comms[static_cast<size_t>(commSelection)], name);
  ApplyRules(true);
}

void CPadAreaPageModel::OnCommSelected(const CString& name) {
  if (typeSelection < 0) return;
  shown.commMethod = pnlGetCommIndex(name, types[static_cast<size_t>(typeSelection)]);
  for (size_t i = 0; i < comms.size(); ++i)
    if (comms[i] == name) commSelection = static_cast<int>(i);
  ApplyRules(false);
}

// Negative numbers and text without a number are stored as 0.
void CPadAreaPageModel::OnSerialJoinText(const CString& text) { shown.serialJoin = std::max(0, LeadingNumber(text)); }

// Returns the areas with the one being edited put in place. The edits to that area exist just in
// shown until then, so reading areas directly would miss them.
std::vector<CPadAreaPageModel::Area> CPadAreaPageModel::Result() const {
  std::vector<Area> result = areas;
  if (current >= 0 && current < static_cast<int>(result.size())) result[static_cast<size_t>(current)] = shown;
  return result;
}

std::vector<CString> CProjectPadPageModel::SerialJoinEntries() {
  std::vector<CString> entries{"None"};
  // Row 0 is "None", so the row number equals the join number.
  for (int join = 1; join <= pnlGetMaxSerialJoin(); ++join) entries.push_back(Decimal(join));
  return entries;
}

// ---- "Hard Keys" ---------------------------------------------------------------------------------

void CHardKeysPageModel::OnInitDialog() {
  // Fills the page flip targets and the key names, then settles the selected key and the keys that
  // follow the project. The targets have to be complete before OnKeySelected, which resets a flip
  // that is not among them.
  m_nVersion = pnlGetVersionNumeric(nullptr);
  m_nCompilerType = pnlGetCompilerType();
  const int code = pnlGetPanelCode();
  pageFlips = {"<Project-Level>", "(None)", "(Return)"};
  if (m_pDocument)
    for (int i = 0; i < m_pDocument->GetPageCount(); ++i) {
      const CPrjItem* page = m_pDocument->GetNthPage(i);
      if (!page || page->GetPageName() == "_QUORVEL_Sound_Manager_QUORVEL_") continue;
      // Pages that are not compiled and subpages can't be the target of a flip.
      if (!page->GetPageData()->m_bCompile || page->IsSubpage()) continue;
      // A page's own keys are not offered a flip to that same page.
      if (!m_bProjectLevel && page->GetPageName() == m_strPageName) continue;
      pageFlips.push_back(page->GetPageName());
    }
  if (code == pnl::kCodeRichClock) pageFlips.push_back("(Page Flip to First Page)");
  keyNames.clear();
  for (size_t i = 0; i < keys.size(); ++i) {
    CString name;
    // Older libraries have no key labels, so the names are numbered from 1; on a keypad the sixth
    // key is "Power". With newer ones a key without a label gets an empty name.
    if (m_nVersion < 10110000) {
      name.Format("Button %d", static_cast<int>(i) + 1);
      if (code == pnl::kCodeKeypad && i == 5) name = "Power";
    } else {
      char label[PNL_TEXT_SIZE] = {};
      if (pnlGetHardkeyLabel(label, static_cast<int>(i), nullptr)) name = label;
    }
    keyNames.push_back(name);
  }
  hasJoins = pnlIsSupportHardButtonJoin(nullptr) != FALSE;
  scrollShown = code == pnl::kCodeRichClock;
  current = 0;
  // There is no level above the project for its own keys to follow.
  if (m_bProjectLevel) allKeys = false;
  if (!keys.empty()) OnKeySelected(0);
  // A page's keys that follow the project show the project's settings:
  // every key when the whole page does, else each key that does.
  if (!m_bProjectLevel && allKeys) {
    CopyProjectSettings(static_cast<int>(keys.size()));
  } else if (!m_bProjectLevel) {
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i].useProject) CopyProjectSettings(static_cast<int>(i));
  }
}

// Gives the text for a key's join. An empty join shows the library's initial one or else the key's
// number, so key 0 shows "1"; compiler type 12 has no such default and shows "NONE". A stored "0"
// shows "NONE" as well.
CString CHardKeysPageModel::JoinShown(int key) const {
  if (key < 0 || key >= static_cast<int>(keys.size())) return "NONE";
  const CString& text = keys[static_cast<size_t>(key)].join;
  if (text.IsEmpty()) {
    char initial[PNL_TEXT_SIZE] = {};
    if (m_nVersion >= 10110000 && pnlGetHardkeyInitialJoin(initial, key, nullptr)) return initial;
    if (m_nCompilerType != 12) return Decimal(key + 1);
  }
  return text.IsEmpty() || text == "0" ? CString("NONE") : text;
}

// Makes the key current and brings its data into line with the lists: the label is replaced by the
// key name unless that is empty, and an unlisted page flip becomes "(None)". Selecting a key can
// therefore change its stored data.
void CHardKeysPageModel::OnKeySelected(int key) {
  if (key < 0 || key >= static_cast<int>(keys.size())) return;
  current = key;
  Key& k = keys[static_cast<size_t>(key)];
  if (static_cast<size_t>(key) < keyNames.size() && !keyNames[static_cast<size_t>(key)].IsEmpty())
    k.label = keyNames[static_cast<size_t>(key)];
  bool listed = false;
  for (const CString& flip : pageFlips) listed = listed || flip == k.pageFlip;
  if (!listed) k.pageFlip = "(None)";
}

void CHardKeysPageModel::OnPageFlipSelected(const CString& flip) {
  if (current < static_cast<int>(keys.size())) keys[static_cast<size_t>(current)].pageFlip = flip;
}

void CHardKeysPageModel::OnJoinText(const CString& text) {
  if (current >= static_cast<int>(keys.size())) return;
  const int join = LeadingNumber(text);
  // Zero, negative numbers and text without a number are stored as "NONE".
  keys[static_cast<size_t>(current)].join = join > 0 ? Decimal(join) : CString("NONE");
}

// Looks upwards from the project's free join for one that no key here holds. If the project offers
// 5 and keys hold 5 and 6, the key gets 7. When the search runs out, the key is set to "NONE".
void CHardKeysPageModel::OnAutoJoin() {
  if (!m_pDocument || current >= static_cast<int>(keys.size())) return;
  Key& key = keys[static_cast<size_t>(current)];
  const int max = pnlGetMaxDigitalJoin();
  for (int join = m_pDocument->Joins().GetFreeDigitalJoin(LeadingNumber(key.join)); join > 0 && join < max; ++join) {
    bool used = false;
    // The keys being edited are checked here in addition to the project's join search. The current
    // key is among them, so its present join is not given out again.
    for (const Key& other : keys) used = used || (!other.join.IsEmpty() && LeadingNumber(other.join) == join);
    if (!used) {
      key.join = Decimal(join);
      return;
    }
  }
  key.join = "NONE";
}

void CHardKeysPageModel::OnTemplateText(const CString& text) {
  if (current < static_cast<int>(keys.size())) keys[static_cast<size_t>(current)].templateData = text;
}

void CHardKeysPageModel::OnScroll(int value) {
  // Scroll values outside 0 to 3 are ignored and the earlier one stays.
  if (current >= 0 && current < static_cast<int>(keys.size()) && value >= 0 && value <= 3)
    keys[static_cast<size_t>(current)].scroll = value;
}

void CHardKeysPageModel::OnAllKeys(bool on) {
  allKeys = on;
  // The key count is one past the last key, which CopyProjectSettings takes to mean all keys.
  // Switching off leaves the copied settings in place.
  if (on) CopyProjectSettings(static_cast<int>(keys.size()));
}

void CHardKeysPageModel::OnThisKey(bool on) {
  if (current < 0 || current >= static_cast<int>(keys.size())) return;
  keys[static_cast<size_t>(current)].useProject = on ? 1 : 0;
  if (CopyRuleApplies()) CopyProjectSettings(current);
}

bool CHardKeysPageModel::KeyControlsEnabled() const { return m_bProjectLevel || (!allKeys && !CurrentUsesProject()); }

// Copies join, page flip and template data from the project's keys to one key, or to all of them
// if the index is not a valid key. Keys beyond the project's own number keep what they have.
void CHardKeysPageModel::CopyProjectSettings(int key) {
  if (!m_pDocument || keys.empty()) return;
  CPrjData& project = *m_pDocument->GetPrjData();
  // A project without hard keys gets a default set first, as many as this panel has, so this call
  // can change the project's data.
  if (project.m_hardKeys.empty()) {
    project.m_nHardKeyCount = static_cast<int>(keys.size());
    project.ResetHardKeys();
  }
  const bool one = key >= 0 && key < static_cast<int>(keys.size());
  for (size_t i = one ? static_cast<size_t>(key) : 0; i < keys.size() && i < project.m_hardKeys.size(); ++i) {
    const HARDKEYS& from = *project.m_hardKeys[i];
    keys[i].join = from.m_strJoin;
    keys[i].pageFlip = KeyPageFlip(from);
    keys[i].templateData = KeyTemplateData(from);
    if (one) break;
  }
}

// ---- "Status Report" ---------------------------------------------------------------------------

CHeartBeatPageModel::CHeartBeatPageModel() = default;

// The pickers go before the legends they edit.
CHeartBeatPageModel::~CHeartBeatPageModel() {
  for (auto& picker : m_pickers) picker.reset();
}

void CHeartBeatPageModel::OnInitDialog(qv::objdialogs::IJoinComboBox* combos[kGroups]) {
  for (int g = 0; g < kGroups; ++g) {
    // The old picker still points to the old legend, so it goes before the legend is replaced.
    // This also allows the page to be initialised more than once.
    m_pickers[g].reset();
    m_legends[g] = std::make_unique<CLegend>();
    m_pickers[g] = std::make_unique<qv::objdialogs::CJoinPicker>();
    m_pickers[g]->Init(nullptr, m_legends[g].get(), combos[g], qv::objdialogs::CJoinPicker::kAnalog, joins[g], 0);
    m_pickers[g]->SetDocument(m_pDocument);
  }
  const CString panel = m_pDocument ? m_pDocument->GetPanelType() : CString();
  annotationEnabled =
      !(panel == "HMDX-10" || panel == "HMDX-4X" || panel == "HMDX-8X" || panel == "HMDX-8L" || panel == "HMDX-4XG") &&
      pnlIsSupportAnnotation(nullptr) != FALSE;
  screenCaptureEnabled = pnlIsDirectUploadModel(panel) == FALSE;
}

void CHeartBeatPageModel::OnEditChange(Group group) {
  // Before OnInitDialog there is no picker, and the stored join is left alone.
  if (m_pickers[group]) joins[group] = m_pickers[group]->OnEditChange();
}

void CHeartBeatPageModel::PickFromJoinMap(Group group) {
  if (m_pickers[group]) joins[group] = m_pickers[group]->PickFromJoinMap();
}

// ---- "Video Input Source" ----------------------------------------------------------------------

void CVideoSourcePageModel::SetInputValues(int count, const int* given) {
  // The values are cleared to 0 first; given may be null, but otherwise must hold at least count
  // numbers. A negative count gives an empty list.
  values.assign(static_cast<size_t>(std::max(0, count)), 0);
  if (given) std::copy(given, given + values.size(), values.begin());
}

// Inputs are numbered from 1 and stored from 0. An input without a stored value gives 0.
int CVideoSourcePageModel::Value(int input) const {
  const auto i = static_cast<size_t>(input - 1);
  return i < values.size() ? values[i] : 0;
}

// Finds the row for an input's stored value. Odd inputs belong to the mother list and even ones to
// the daughter list. Row 0 is the answer for no match, so callers check for an empty list
// themselves.
int CVideoSourcePageModel::FindInputName(int input) const {
  char name[20] = {};
  const BOOL got = input % 2 ? pnlGetMotherInputName(Value(input), name, sizeof name)
                             : pnlGetDaughterInputName(Value(input), name, sizeof name);
  if (!got) return 0;
  const std::vector<CString>& names = Names(input);
  const CString text = name;
  // The library's name has to be the beginning of the entry, without regard to case: "rgb" would
  // find "RGB 1".
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].GetLength() >= text.GetLength() && names[i].Left(text.GetLength()).CompareNoCase(text) == 0)
      return static_cast<int>(i);
  return 0;
}

void CVideoSourcePageModel::OnInitDialog() {
  mother.clear();
  daughter.clear();
  char name[20] = {};
  for (BOOL got = pnlGetFirstMotherVideoInput(name, sizeof name); got;
       got = pnlGetNextMotherVideoInput(name, sizeof name))
    mother.push_back(name);
  for (BOOL got = pnlGetFirstDaughterVideoInput(name, sizeof name); got;
       got = pnlGetNextDaughterVideoInput(name, sizeof name))
    daughter.push_back(name);
  for (int input = 1; input <= kInputs; ++input)
    selection[input - 1] = Names(input).empty() ? -1 : FindInputName(input);
  // 0 means all pairs. It runs after the loop because it reads the mother selections set there.
  UpdateInputPairs(0);
}

// Keeps each daughter input in line with the mother input before it: inputs 1 and 2 are a pair,
// then 3 and 4. The argument is the number of one mother input, or 0 for all pairs.
void CVideoSourcePageModel::UpdateInputPairs(int only) {
  for (int m = 1; m < kInputs; m += 2) {
    if (only && m != only) continue;
    const size_t mi = static_cast<size_t>(m - 1);
    const bool none = selection[mi] < 0;
    if (none) {
      if (mi < values.size()) values[mi] = 0;
      selection[mi] = mother.empty() ? -1 : 0;
    }
    // The test for none comes first because the mother list may be empty, and then there is no
    // entry to compare.
    const bool isNone = none || (selection[mi] >= 0 && mother[static_cast<size_t>(selection[mi])] == "NONE");
    if (isNone) {
      const int position = std::max(0, selection[mi]);
      if (mi + 1 < values.size()) values[mi + 1] = position;
      // The daughter shows the mother's row, held within its own list: row 3 becomes row 1 if
      // there are just two entries. It is disabled while the mother is "NONE".
      selection[mi + 1] = daughter.empty() ? -1 : std::min(position, static_cast<int>(daughter.size()) - 1);
      enabled[mi + 1] = false;
    } else {
      enabled[mi + 1] = true;
    }
  }
}

void CVideoSourcePageModel::OnSelChangeInput(int input, int position) {
  if (input < 1 || input > kInputs) return;
  const std::vector<CString>& names = Names(input);
  if (position < 0 || position >= static_cast<int>(names.size())) return;
  selection[input - 1] = position;
  // Just a mother input affects its partner, so a change to a daughter input skips this.
  if (input % 2) UpdateInputPairs(input);
  const CString& name = names[static_cast<size_t>(position)];
  const int value = input % 2 ? pnlGetMotherInputValue(name) : pnlGetDaughterInputValue(name);
  const auto i = static_cast<size_t>(input - 1);
  if (i < values.size()) values[i] = value;
}

// ---- "Hard Keys" of handheld remotes -----------------------------------------------------------

void CHandheldKeysPageModel::OnInitDialog() {
  pages = {"(None)"};
  if (m_pDocument)
    for (int i = 0; i < m_pDocument->GetPageCount(); ++i) {
      const CPrjItem* page = m_pDocument->GetNthPage(i);
      if (!page || page->GetPageName() == "_QUORVEL_Sound_Manager_QUORVEL_") continue;
      if (!page->GetPageData()->m_bCompile || page->IsSubpage()) continue;
      pages.push_back(page->GetPageName());
    }
  for (int key = 0; key < kKeys; ++key) {
    // A jump to a page that is no longer listed is reset to "None". The page list must be complete
    // before this check.
    if (JumpSelection(key) <= 0) jumps[key] = "None";
    if (labels[key] == "No Lable") labels[key].Empty();
  }
}

// Starts at row 1, since row 0 is the "(None)" entry; 0 is the answer for a jump that names no
// listed page.
int CHandheldKeysPageModel::JumpSelection(int key) const {
  for (size_t i = 1; i < pages.size(); ++i)
    if (pages[i] == jumps[key]) return static_cast<int>(i);
  return 0;
}

void CHandheldKeysPageModel::OnJumpSelected(int key, int entry) {
  if (key < 0 || key >= kKeys || entry < 0 || entry >= static_cast<int>(pages.size())) return;
  // The list shows "(None)" while the stored text is "None", so row 0 is translated rather than
  // copied.
  jumps[key] = entry == 0 ? CString("None") : pages[static_cast<size_t>(entry)];
}

// ---- "Display Output" ------------------------------------------------------------------------

const std::vector<CString>& CDisplayOutputPageModel::Outputs() {
  static const std::vector<CString> outputs = {"None",      "RGB 1",   "RGB 2",   "HDTV 1",  "S-Video 1",
                                               "S-Video 2", "CVBS 1A", "CVBS 1B", "CVBS 1C", "CVBS 2A",
                                               "CVBS 2B",   "CVBS 2C", "YPBPR 1", "YPBPR 2"};
  return outputs;
}

CDisplayOutputPageModel::CDisplayOutputPageModel() = default;

// The picker goes before the object it edits.
CDisplayOutputPageModel::~CDisplayOutputPageModel() { m_picker.reset(); }

void CDisplayOutputPageModel::OnInitDialog(qv::objdialogs::IJoinComboBox* combo) {
  // Released before its legend is replaced, so that it is not left pointing to a destroyed one.
  m_picker.reset();
  m_legend = std::make_unique<CLegend>();
  m_picker = std::make_unique<qv::objdialogs::CJoinPicker>();
  m_picker->Init(nullptr, m_legend.get(), combo, qv::objdialogs::CJoinPicker::kAnalog, analogJoin, 0);
  m_picker->SetDocument(m_pDocument);
}

void CDisplayOutputPageModel::OnEditChange() {
  if (m_picker) analogJoin = m_picker->OnEditChange();
}

void CDisplayOutputPageModel::PickFromJoinMap() {
  if (m_picker) analogJoin = m_picker->PickFromJoinMap();
}

// ---- "RF" / "RF/IR" --------------------------------------------------------------------------

void CProjectRfPageModel::OnInitDialog(const CString& panelType) {
  modesShown = panelType == "ZLT-1000C";
  if (modesShown && (value & kIrBit)) {
    // The bit marks the value as an IR ID. It is removed first, because FillIr resets values of 2
    // and more and would lose the ID with the bit still set.
    value &= ~kIrBit;
    OnIr();
  } else {
    mode = 0;
    FillRf();
  }
}

// Lists the RF IDs in steps of 16 as two hexadecimal digits, up to "F0". With modes shown the list
// starts at "00", else at "10"; OnSelect allows for this difference.
void CProjectRfPageModel::FillRf() {
  entries.clear();
  for (int id = modesShown ? 0 : 16; id <= 240; id += 16) {
    CString entry;
    entry.Format("%02X", id);
    entries.push_back(entry);
  }
  Select();
}

void CProjectRfPageModel::FillIr() {
  entries = {"00", "10"};
  // IR has two IDs, stored as 0 and 1, so a value from the RF range starts again at 0.
  if (value >= 2) value = 0;
  Select();
}

// The entry that begins with the value in hexadecimal.
void CProjectRfPageModel::Select() {
  // One digit is enough for a match, which suits both scales: IR value 1 finds "10", and RF value
  // 48 is "30" and finds that entry. Value 0 finds "00" if it is listed and else selects nothing.
  CString hex;
  hex.Format("%X", value);
  selection = -1;
  for (size_t i = 0; i < entries.size() && selection < 0; ++i)
    if (entries[i].Left(hex.GetLength()) == hex) selection = static_cast<int>(i);
}

void CProjectRfPageModel::OnSelect(int entry) {
  if (entry < 0) return;
  selection = entry;
  // Without modes row 0 is "10", so row 2 gives 48. With modes an RF row is multiplied by 16,
  // while an IR row is the value itself.
  if (!modesShown)
    value = (entry + 1) * 16;
  else
    value = mode == 1 ? entry : entry * 16;
}

void CProjectRfPageModel::OnRf() {
  label = "RF ID:";
  mode = 0;
  FillRf();
  // Brings the value back to the RF scale: IR value 1 selects "10", and this turns it into 16.
  if (selection >= 0) OnSelect(selection);
}

void CProjectRfPageModel::OnIr() {
  label = "IR ID:";
  mode = 1;
  FillIr();
}

// ---- "Protection" ---------------------------------------------------------------------------

bool PasswordsMatch(const PasswordChange& change) {
  if (change.newPassword == change.confirmPassword) return true;
  AppMessageBox(kPasswordsDiffer, MB_OK);
  return false;
}

// Asks for the password, either to change it or just to check it. A cancelled dialog returns false
// without a message, as does a missing dialog interface; a wrong password shows one.
bool QueryPassword(CPrjProtect& record, bool change, IPasswordDialogs* dialogs) {
  if (!dialogs) return false;
  if (change) {
    const std::optional<PasswordChange> entered = dialogs->AskNewPassword(record.IsPasswordEmpty() != FALSE);
    if (!entered) return false;
    // The old password is checked unless the record has none yet, in which case the first one can
    // be set directly.
    if (!record.IsPasswordEmpty() && !record.CheckPassword(entered->oldPassword)) {
      AppMessageBox(kPasswordInvalid, MB_OK);
      return false;
    }
    if (!record.SetPassword(entered->newPassword)) {
      AppMessageBox(kPasswordNotSet, MB_OK);
      return false;
    }
    return true;
  }
  const std::optional<CString> entered = dialogs->AskPassword();
  if (!entered) return false;
  if (!record.CheckPassword(*entered)) {
    AppMessageBox(kPasswordInvalid, MB_OK);
    return false;
  }
  return true;
}

// With verify on, the flag changes after the right password alone; on false the record is as
// before. The same check applies to switching on and off.
bool SetProtectionActive(CPrjProtect& record, bool active, bool verify, IPasswordDialogs* dialogs) {
  if (verify && !QueryPassword(record, false, dialogs)) return false;
  record.m_bActive = active ? TRUE : FALSE;
  return true;
}

void CProjectProtectPageModel::OnInitDialog() {
  if (m_pDocument) {
    const CPrjProtect& record = *m_pDocument->GetPrjProtect();
    active = record.IsActive() ? 1 : 0;
    digitalMin = record.m_nDigitalFrom, digitalMax = record.m_nDigitalTo;
    analogMin = record.m_nAnalogFrom, analogMax = record.m_nAnalogTo;
    serialMin = record.m_nSerialFrom, serialMax = record.m_nSerialTo;
    // The ranges can be edited just while protection is off.
    rangesReadOnly = active != 0;
  }
  // A smallest join of 0 is taken to mean that the panel has no joins of that type, so its range
  // is disabled.
  digitalEnabled = pnlGetMinDigitalJoin() != 0;
  analogEnabled = pnlGetMinAnalogJoin() != 0;
  serialEnabled = pnlGetMinSerialJoin() != 0;
}

void CProjectProtectPageModel::OnProtectionActive() {
  if (!m_pDocument) return;
  CPrjProtect& record = *m_pDocument->GetPrjProtect();
  // Protection can't be switched on before a password exists. The field is set back to 0 because
  // the check box may already show the new state.
  if (!record.IsActive() && record.IsPasswordEmpty()) {
    AppMessageBox(kPasswordFirst, MB_OK);
    active = 0;
    return;
  }
  SetProtectionActive(record, !record.IsActive(), true, m_passwords);
  // Read back from the record instead of being assumed, so a cancelled or wrong password returns
  // the check box to its true state.
  active = record.IsActive() ? 1 : 0;
  rangesReadOnly = active != 0;
}

void CProjectProtectPageModel::OnSetPassword() {
  if (!m_pDocument) return;
  CPrjProtect& record = *m_pDocument->GetPrjProtect();
  QueryPassword(record, true, m_passwords);
  active = record.IsActive() ? 1 : 0;
  rangesReadOnly = active != 0;
}

// The ranges edited on the page reach the project's record here; until then the record keeps its
// old ones.
void CProjectProtectPageModel::CommitRanges() {
  if (!m_pDocument) return;
  CPrjProtect& record = *m_pDocument->GetPrjProtect();
  record.SetDigitalRange(digitalMin, digitalMax);
  record.SetAnalogRange(analogMin, analogMax);
  record.SetSerialRange(serialMin, serialMax);
}

}  // namespace qv::windows
