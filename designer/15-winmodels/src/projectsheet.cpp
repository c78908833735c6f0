/*
 * Builds, fills and reads back the project properties sheet for the current panel, then makes the
 * accepted result one undoable change. Panel queries are first gathered into a plain facts record,
 * and a separate function turns that record into the ordered page list, so page choice depends on
 * its input alone. EditProjectProperties drives the rest: it copies the project record into the
 * page models, hands the sheet to a caller-supplied runner, and copies values back only when the
 * runner returns true. The sheet remembers which pages were opened, and that flag decides for most
 * pages whether their values are written back. Filling and taking back mirror each other, so a new
 * project setting needs a line in both.
 */
#include "qvdocument/projectcontext.h"
#include "qvdocument/panelchange.h"
#include "qvwinmodels/projectsheet.h"

#include <algorithm>
#include <memory>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/projectpanel.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvsettings/profile.h"
#include "qvundo/actionhistory.h"
#include "itemtext.h"

namespace qv::windows {

// The caption does not identify a page: both pad area pages read "Pad Area" and both hard key
// pages "Hard Keys", so code that must tell them apart has to compare the enum. The panel code
// matters only for the RF page. A value without a case gives an empty string.
CString ProjectPageCaption(ProjectPage page, int panelCode) {
  switch (page) {
    case ProjectPage::kDesign: return "Design";
    case ProjectPage::kInformation: return "Information";
    case ProjectPage::kWeb: return "Web";
    case ProjectPage::kCompile: return "Compile";
    case ProjectPage::kPads: return "Pad Area";
    case ProjectPage::kPadAreas: return "Pad Area";
    case ProjectPage::kKeyboard: return "Keyboard";
    case ProjectPage::kPageResize: return "Page Resize";
    case ProjectPage::kHardKeysHandheld: return "Hard Keys";
    case ProjectPage::kHardKeysPanels: return "Hard Keys";
    case ProjectPage::kRf: return panelCode == pnl::kCodeRichClock ? "RF/IR" : "RF";
    case ProjectPage::kAnnotation: return "Annotation";
    case ProjectPage::kDisplayOutput: return "Display Output";
    case ProjectPage::kHeartBeat: return "Status Report";
    case ProjectPage::kVideoSources: return "Video Input Source";
    case ProjectPage::kTranslucency: return "Effect";
    case ProjectPage::kProtection: return "Protection";
    case ProjectPage::kPageJumpEffect: return "Page Flip Effect";
    case ProjectPage::kFonts: return "Fonts";
  }
  return CString();
}

// The tests run from the most specific to the general. One model gets the page by name, a compiler
// type 9 panel gets it unless its panel type is 8, and for the rest the property query decides,
// where only the answer 2 counts as yes.
bool HasProjectWebPage(const CString& model) {
  const int code = pnlGetPanelCode();
  if (code == pnl::kCodeRichWeb && model == "VELKOR") return true;
  if (code == pnl::kCodeRichWeb && pnlGetCompilerType() == 9 && pnlGetPanelType(nullptr) != 8) return true;
  return pnlIsPropSupport(pnl::kPropWebPage, 0, -1, nullptr) == 2;
}

// Many of these queries name no panel and so depend on which panel is current in the panel
// library. The caller must have the document's panel selected first, as EditProjectProperties does
// with its scope object. The result is plain data that ProjectSheetPages can use without asking
// the library again.
ProjectSheetFacts QueryProjectSheetFacts(const CPrjDoc& document) {
  ProjectSheetFacts facts;
  facts.model = document.GetPanelType();
  facts.panelCode = pnlGetPanelCode();
  facts.compilerType = pnlGetCompilerType();
  facts.maxHardKeys = pnlGetMaxHardKeys();
  facts.maxSerialJoin = pnlGetMaxSerialJoin();
  facts.padAreas = pnlHasPadArea(nullptr);
  facts.videoSources = pnlGetVideoSources();
  facts.effectType = pnlGetEffectType(nullptr);
  facts.version = pnlGetVersionNumeric(nullptr);
  // Property answers are compared with exact numbers and are not booleans. The jump effect needs a
  // 2, while only a 1 counts as a refusal of the heartbeat page, so an answer of 0 leaves both
  // facts false.
  facts.pageJumpEffect = pnlIsPropSupport(pnl::kPropPageJumpEffect, 0, 22, nullptr) == 2;
  facts.heartbeatRefused = pnlIsPropSupport(pnl::kPropHeartbeatPage, 0, -1, nullptr) == 1;
  facts.supportsAnnotation = pnlIsSupportAnnotation(nullptr) != FALSE;
  facts.directUploadModel = pnlIsDirectUploadModel(facts.model) != FALSE;
  facts.webPage = HasProjectWebPage(facts.model);
  // Here the answer 2 rules the page out, the reverse of the jump effect test above. The panel
  // must also report at least one built-in font, the same count Fill checks before it copies the
  // font selection.
  facts.fontsPage = pnlIsPropSupport(pnl::kPropRichControlProjects, 0, 1, facts.model) != 2 &&
                    pnlGetNumberBuiltInFontDetail(facts.model) != 0;
  facts.configToolConnected = document.GetProgram().GetConfigToolLink() != nullptr;
  return facts;
}

// The order of the pushes is the order of the pages, and a page's position in this vector is the
// index that Show takes and OnOK saves. Design, Information, Compile and Protection are present
// for every panel. Inserting a page shifts the index of those after it: Compile is at 2 without
// the web page and at 3 with it.
std::vector<ProjectPage> ProjectSheetPages(const ProjectSheetFacts& f) {
  using P = ProjectPage;
  std::vector<P> pages{P::kDesign, P::kInformation};
  if (f.webPage) pages.push_back(P::kWeb);
  pages.push_back(P::kCompile);
  // The count chooses between two different pages: exactly 2 gives the page with a fixed pair of
  // areas, 3 or more gives the page that works on a list, and 0 or 1 gives neither. The two are
  // therefore never in one sheet.
  if (f.padAreas == 2)
    pages.push_back(P::kPads);
  else if (f.padAreas > 2)
    pages.push_back(P::kPadAreas);
  if (f.panelCode == pnl::kCodeRich && f.maxSerialJoin > 0) pages.push_back(P::kKeyboard);
  if (f.compilerType != 12 && f.compilerType != 13) pages.push_back(P::kPageResize);
  if (f.panelCode == pnl::kCodeRemote) pages.push_back(P::kHardKeysHandheld);
  if (f.maxHardKeys != 0 && !f.configToolConnected && !f.hardKeyManagerOpen) pages.push_back(P::kHardKeysPanels);
  if (f.panelCode == pnl::kCodeRemote || f.panelCode == pnl::kCodeRichClock) pages.push_back(P::kRf);
  const CString& m = f.model;
  const bool odn = m == "ODN" || m == "ODN-2-MSO" || m == "ODN-2_1GB" || m == "ODN-2-MSO-2007";
  // These models get annotation and display output together, whatever their other facts say. For
  // the rest, a version below 10070000 lets a direct upload model other than HMDX-8X have the
  // annotation page even without annotation support. From 10070000 on, support alone decides. So a
  // direct upload model without support has the page at 10060000 and loses it at 10070000.
  if (odn) {
    pages.push_back(P::kAnnotation);
    pages.push_back(P::kDisplayOutput);
  } else if (f.version < 10070000 ? (f.directUploadModel && m != "HMDX-8X") || f.supportsAnnotation
                                  : f.supportsAnnotation) {
    pages.push_back(P::kAnnotation);
  }
  // The heartbeat page is added and taken away again when the panel
  // refuses its property: it never shows then.
  if (f.panelCode == pnl::kCodeRichWeb && m != "HMDX-10" && m != "VELKOR" && m != "HMDX-4X" && m != "HMDX-4XG" &&
      f.compilerType != 9 && !f.heartbeatRefused)
    pages.push_back(P::kHeartBeat);
  if (f.videoSources != 0) pages.push_back(P::kVideoSources);
  if (f.effectType == 4) pages.push_back(P::kTranslucency);
  pages.push_back(P::kProtection);
  if (f.pageJumpEffect) pages.push_back(P::kPageJumpEffect);
  if (f.fontsPage) pages.push_back(P::kFonts);
  return pages;
}

// ---- The sheet --------------------------------------------------------------------------------

CProjectPropSheetModel::CProjectPropSheetModel(CPrjDoc* document, std::vector<ProjectPage> pages)
    : m_pDocument(document), m_pages(std::move(pages)), m_shown(m_pages.size(), false) {
  // The sheet keeps the document as a plain pointer and does not own it. The shown flags are sized
  // from m_pages after the vector was moved in, so m_pages has to stay declared before m_shown in
  // the class, because members are initialised in declaration order.
  design.SetDocument(document);
  compile.SetDocument(document);
  web.SetDocument(document);
  hardKeys.SetDocument(document);
  heartBeat.SetDocument(document);
  displayOutput.SetDocument(document);
  handheldKeys.SetDocument(document);
  protect.SetDocument(document);
  fonts.SetDocument(document);
}

// Tells whether the page is on offer for this panel, which is weaker than WasShown: a page can be
// in the list and never have been opened.
bool CProjectPropSheetModel::Has(ProjectPage page) const {
  return std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end();
}

// An index outside the list is ignored and leaves the active page as it was. The active index is
// updated before the early return, so going back to an opened page is still recorded, while its
// setup runs only once and does not overwrite what the user has entered.
void CProjectPropSheetModel::Show(int index) {
  if (index < 0 || index >= static_cast<int>(m_pages.size())) return;
  m_nActive = index;
  if (m_shown[static_cast<size_t>(index)]) return;
  // The flag is set for pages without a case below as well, such as Information. TakeBack relies
  // on that: without the flag their edits would be dropped.
  m_shown[static_cast<size_t>(index)] = true;
  // A page's controls are set up when its window is first made.
  switch (m_pages[static_cast<size_t>(index)]) {
    case ProjectPage::kDesign: design.OnInitDialog(); break;
    case ProjectPage::kCompile: compile.OnInitDialog(); break;
    case ProjectPage::kProtection: protect.OnInitDialog(); break;
    case ProjectPage::kFonts: fonts.OnInitDialog(); break;
    case ProjectPage::kWeb: web.OnInitDialog(); break;
    case ProjectPage::kPadAreas: padAreas.OnInitDialog(); break;
    case ProjectPage::kPads: pads.OnInitDialog(); break;
    case ProjectPage::kHardKeysPanels: hardKeys.OnInitDialog(); break;
    case ProjectPage::kVideoSources: videoSources.OnInitDialog(); break;
    case ProjectPage::kHardKeysHandheld: handheldKeys.OnInitDialog(); break;
    case ProjectPage::kRf: rf.OnInitDialog(m_pDocument ? m_pDocument->GetPanelType() : CString()); break;
    default: break;
  }
}

// A page that is not in the list counts as not shown, so callers need not ask Has first.
bool CProjectPropSheetModel::WasShown(ProjectPage page) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i] == page) return m_shown[i];
  return false;
}

// Only opened pages are asked to apply their edits, since the controls of the others were never
// set up. A false result means the sheet was not accepted.
bool CProjectPropSheetModel::OnOK() {
  CString index;
  // What is saved is the position in this sheet's list and not the page itself, so 2 is the web
  // page on a panel that has one and the compile page on a panel without. It is written before the
  // checks below, so it is remembered even when OK is refused.
  index.Format("%d", m_nActive);
  WritePrivateProfileString("PropsheetActivePageIndex", "ProjectIndex", index,
                            qv::document::SettingsFileOf(m_pDocument));
  if (WasShown(ProjectPage::kDesign)) design.ApplyChanges();
  if (WasShown(ProjectPage::kCompile)) {
    compile.ApplyChanges();
    // The names are compared after ApplyChanges, so the test sees what was just entered. On a
    // clash the function leaves before the web page's OnOK and the protection ranges are reached,
    // and both wait for the next successful OK.
    if (compile.HtmlNamesClash()) {
      AppMessageBox(kHtmlNamesClash, MB_OK);
      return false;
    }
  }
  if (WasShown(ProjectPage::kWeb)) web.OnOK();
  if (WasShown(ProjectPage::kProtection)) protect.CommitRanges();
  return true;
}

// ---- The command ------------------------------------------------------------------------------

namespace {

// Formats without a sign, so a negative value appears as a large number: with 32-bit integers, -1
// becomes "4294967295".
CString Unsigned(int value) {
  CString text;
  text.Format("%u", static_cast<unsigned>(value));
  return text;
}

// The annotation presets travel through the sheet on the status panels
// that draw annotations.
bool CarriesAnnotation(const CString& panelType) {
  // Used both when filling and when taking back, so presets that were never copied into the sheet
  // are not written over the project's. The page can be listed while this is false, for example on
  // an ODN model with a compiler type other than 5. Its presets are then neither filled nor
  // stored.
  return pnlGetCompilerType() == 5 && panelType != "HMDX-10" && panelType != "HMDX-4X" && panelType != "HMDX-4XG" &&
         pnlIsSupportAnnotation(nullptr);
}

// The project's keys on the page: label, page flip, template data and,
// with press joins, the join the page starts from.
void FillHardKeys(CHardKeysPageModel& page, CPrjDoc& document) {
  const int max = pnlGetMaxHardKeys();
  CPrjData& d = *document.GetPrjData();
  // When the stored count differs from what the panel has, the document brings its keys in line
  // before they are read. Filling can therefore change the document, which is why the parameter is
  // not const.
  if (d.m_nHardKeyCount != max) document.SyncProjectHardKeys();
  char initial[PNL_TEXT_SIZE] = {};
  // The call for key 0 only probes whether the panel supplies initial joins, and its text is not
  // used. The version is tested first, so older versions are not asked at all.
  const bool initialJoins = pnlGetVersionNumeric(nullptr) >= 10110000 && pnlGetHardkeyInitialJoin(initial, 0, nullptr);
  const bool joins = pnlIsSupportHardButtonJoin(nullptr) != FALSE;
  const bool scroll = pnlGetPanelCode() == pnl::kCodeRichClock;
  // The page gets one entry for each key of the panel, with a negative maximum treated as none.
  // The loop also stops at the end of the project's keys, so any entries beyond them keep their
  // default values.
  page.keys.assign(static_cast<size_t>(std::max(0, max)), CHardKeysPageModel::Key{});
  for (int i = 0; i < max && i < static_cast<int>(d.m_hardKeys.size()); ++i) {
    const HARDKEYS& key = *d.m_hardKeys[static_cast<size_t>(i)];
    CHardKeysPageModel::Key& shown = page.keys[static_cast<size_t>(i)];
    if (!key.m_strLabel.IsEmpty()) shown.label = key.m_strLabel;
    if (const CString flip = KeyPageFlip(key); !flip.IsEmpty()) shown.pageFlip = flip;
    if (const CString data = KeyTemplateData(key); !data.IsEmpty()) shown.templateData = data;
    if (scroll) shown.scroll = key.m_nPageFlipEffect;
    if (!joins) continue;
    // A usable stored join wins. Otherwise the panel's initial join is shown if it supplies one,
    // and the stored text stays when the panel answers "NONE" or fails. Without initial joins the
    // key's one-based number is used: the key at index 2 with an unusable join shows "3".
    if (IsHardKeyJoinUsable(&document, key.m_strJoin)) {
      shown.join = key.m_strJoin;
    } else if (initialJoins) {
      char join[PNL_TEXT_SIZE] = {};
      const bool got = pnlGetHardkeyInitialJoin(join, i, nullptr) != FALSE;
      shown.join = got && CString(join) != "NONE" ? CString(join) : key.m_strJoin;
    } else {
      shown.join.Format("%d", i + 1);
    }
  }
}

// The page's keys back: the project's keys are rebuilt (what the page does
// not carry returns to its default), then take the page's texts; a page
// flip to no page becomes "(None)" and an unusable join the key's number.
void TakeHardKeys(const CHardKeysPageModel& page, CPrjDoc& document) {
  CPrjData& d = *document.GetPrjData();
  const int max = pnlGetMaxHardKeys();
  d.m_nHardKeyCount = max;
  // The reset comes before any text is taken, so an empty label or empty template data on the page
  // leaves the key at its default and not at its previous value. References to the project's keys
  // must be fetched after this point.
  d.ResetHardKeys();
  const bool joins = pnlIsSupportHardButtonJoin(nullptr) != FALSE;
  for (int i = 0; i < max && i < static_cast<int>(d.m_hardKeys.size()) && i < static_cast<int>(page.keys.size()); ++i) {
    HARDKEYS& key = *d.m_hardKeys[static_cast<size_t>(i)];
    const CHardKeysPageModel::Key& shown = page.keys[static_cast<size_t>(i)];
    if (!shown.label.IsEmpty()) key.m_strLabel = shown.label;
    const CString& flip = shown.pageFlip;
    // The first-page entry must match exactly, but "(Return)" may stand anywhere in the text. Any
    // other text has to name an existing page, so a flip to a page that has since been deleted
    // ends up as "(None)".
    if (flip == "(Page Flip to First Page)" || document.FindPageByName(flip) || flip.Find("(Return)") >= 0)
      SetKeyPageFlip(key, flip);
    else
      SetKeyPageFlip(key, "(None)");
    if (joins) {
      if (IsHardKeyJoinUsable(&document, shown.join))
        key.m_strJoin = shown.join;
      else
        key.m_strJoin.Format("%d", i + 1);
    }
    if (!shown.templateData.IsEmpty()) SetKeyTemplateData(key, shown.templateData);
    if (pnlGetPanelCode() == pnl::kCodeRichClock) key.m_nPageFlipEffect = shown.scroll;
  }
  // The page keys are synchronised before the manager is told, so that it reads both the project's
  // and the pages' keys in their final state.
  if (pnlGetHardKeysForPage(nullptr)) document.SyncAllPageHardKeys();
  // An open hard-key manager shows the keys made again (its rows held the
  // keys replaced), for the project or a page that uses them.
  if (IHardKeyManager* manager = document.GetHardButtonMgr()) manager->ProjectKeysReplaced();
}

// Expects a freshly built sheet and is meant to run once on it, before any page is shown, because
// the pages' OnInitDialog follows later. Most values are copied even for pages that are not
// listed. Has guards those whose filling needs the panel's keys, inputs or pad areas.
void Fill(CProjectPropSheetModel& sheet, CPrjDoc& document) {
  const CPrjData& d = *document.GetPrjData();
  CProjectDesignPageModel& design = sheet.design;
  design.pageWidth = Unsigned(d.m_nPageWidth);
  design.pageHeight = Unsigned(d.m_nPageHeight);
  design.gridH = Unsigned(d.m_nGridX);
  design.gridV = Unsigned(d.m_nGridY);
  design.showGrid = d.m_bGridVisible;
  design.snapToGrid = d.m_bSnapToGrid;
  design.panelTypeName = design.panelModel = d.m_strPanelType;
  design.returnJoin = d.m_nReturnJoin;
  design.pageBackColour = d.m_crPageBack;
  design.pageColourOptions = d.m_wPageBack;
  design.subpageBackColour = d.m_crSubpageBack;
  design.subpageColourOptions = d.m_wSubpageBack;
  design.deviceIndex = d.m_nAndroidDevice;
  design.refreshRate = d.m_strRefreshRate;
  design.outputConfig = d.m_strDisplayConfig;
  design.outputResolution = d.m_strResolution;
  design.mousePointer = d.m_nMousePointer;
  design.remoteWake = d.m_nRemoteWake;
  // The default address field and the web page's host name share m_strHostName. The flag is kept
  // in the model so that TakeBack writes the field only if it was filled here.
  design.showDefaultUrl = pnlIsPropSupport(pnl::kPropDefaultUrl, 0, 1, "") == 2 ? 1 : 0;
  if (design.showDefaultUrl) design.defaultUrl = d.m_strHostName;
  char clip[50] = {};
  // Only the success of this call matters, as the clip text itself is not used. The additional
  // outputs are copied into the model, so edits in the sheet do not reach the project until
  // TakeBack copies them back.
  if (pnlGetFirstClipPosition(clip, sizeof clip)) {
    design.additionalOutputShown = true;
    design.additionalOutputs.CopyFrom(document.PrepareAdditionalOutputs());
  }

  CProjectInfoValues& info = sheet.info;
  info.dealer = d.m_strProjectText[0];
  info.designer = d.m_strProjectText[1];
  info.projectName = d.m_strProjectText[2];
  info.version = d.m_strProjectText[3];
  info.comments = d.m_strProjectText[4];
  info.jobNumber = d.m_strJobNumber;

  CProjectCompilePageModel& c = sheet.compile;
  c.outputMode = document.m_bReleaseOutput ? 1 : 0;
  c.showCompileLog = document.m_bCompileLog;
  c.target = d.m_strTargetMode;
  c.initHtmlName = d.m_strStartPage;
  c.projectHtmlName = d.m_strWebText[3];
  c.entriesBefore = d.m_strWebText[1];
  c.entriesAfter = d.m_strWebText[2];
  c.showToolTips = d.m_bShowToolTips;
  c.simulationMode = d.m_bSimulationMode;
  c.zOrder = d.m_nSubpageZOrder;
  c.nativeFonts = d.m_bNativeFonts;
  c.kioskMode = d.m_bKioskMode;
  c.rightClickMenu = d.m_bRightClick;
  c.rightClickSimulation = d.m_bRightClickSimulation;
  c.clickDelay = d.m_nRightClickDelay;
  c.osdSelection = d.m_nOSDType;
  c.bothChineseFonts = d.m_bBuildBothFonts;
  c.languagePack = d.m_bAssumeLanguagePack;

  sheet.resize.applyToPages = d.m_bResizeApplyToPages;
  sheet.resize.resizeMode = d.m_nResizeMode;
  sheet.translucency.value = d.m_nTranslucency;
  sheet.pageFlip.effect = d.m_nDefaultTransition;
  sheet.pageFlip.duration = d.m_nDefaultTransitionTime;
  if (sheet.Has(ProjectPage::kHardKeysPanels)) FillHardKeys(sheet.hardKeys, document);
  if (sheet.Has(ProjectPage::kVideoSources)) {
    const std::vector<int>& inputs = d.m_videoInput.m_inputs;
    // The vector always has the panel's number of sources, whatever the project holds. With 4
    // sources, 2 stored inputs give those two followed by two zeros, and 6 stored inputs give the
    // first 4. A negative source count is treated as none.
    std::vector<int> given(static_cast<size_t>(std::max(0, pnlGetVideoSources())), 0);
    std::copy_n(inputs.begin(), std::min(inputs.size(), given.size()), given.begin());
    sheet.videoSources.SetInputValues(static_cast<int>(given.size()), given.data());
  }
  sheet.rf.value = d.m_nRFID;
  // Each array is checked by its own size, because a project may hold fewer entries than the
  // remote has keys. Entries that are missing leave the model's own initial text in place.
  for (int key = 0; key < CHandheldKeysPageModel::kKeys; ++key) {
    if (key < d.m_hardKeyLabels.GetSize()) sheet.handheldKeys.labels[key] = d.m_hardKeyLabels[key];
    if (key < d.m_hardKeyJumps.GetSize()) sheet.handheldKeys.jumps[key] = d.m_hardKeyJumps[key];
  }
  sheet.displayOutput.analogJoin = d.m_nDisplayOutputJoin;
  sheet.displayOutput.defaultOutput = d.m_nDefaultDisplayOutput;
  CHeartBeatPageModel& beat = sheet.heartBeat;
  beat.SetInterval(d.m_nHeartbeat);
  beat.joins[CHeartBeatPageModel::kConnection] = d.m_nConnectJoin;
  beat.joins[CHeartBeatPageModel::kAnnotation] = d.m_nAnnotationJoin;
  beat.joins[CHeartBeatPageModel::kOtherErrors] = d.m_nErrorJoin;
  beat.joins[CHeartBeatPageModel::kScreenCapture] = d.m_nCaptureJoin;
  if (CarriesAnnotation(d.m_strPanelType)) {
    CAnnotationPageModel& annotation = sheet.annotation;
    for (int i = 0; i < CAnnotationPageModel::kFontSlots; ++i) {
      annotation.SetFontName(i, d.m_strFontName[i]);
      annotation.SetFontSize(i, d.m_nFontSize[i]);
    }
    for (int i = 0; i < CAnnotationPageModel::kColourSlots; ++i) {
      annotation.SetColor(i, d.m_colors[i]);
      annotation.SetFillColor(i, d.m_fillColors[i]);
    }
    for (int i = 0; i < CAnnotationPageModel::kLineSlots; ++i) annotation.SetLineThickness(i, d.m_nLineThickness[i]);
  }
  if (sheet.Has(ProjectPage::kPads))
    for (int i = 0; i < 2; ++i) {
      // The four numbers are pad type, communication method, serial join and device id, in that
      // order. TakeBack writes them to the same positions.
      const int* pad = d.m_padAreas[i];
      sheet.pads.SetPadArea(i, {pad[0], pad[1], pad[2], pad[3]});
    }
  if (sheet.Has(ProjectPage::kPadAreas)) {
    // The list first holds one record per pad area of the panel.
    document.SetPadAreaCount(pnlHasPadArea(nullptr));
    const CPadAreaList& list = document.GetPrjData()->m_padAreaList;
    for (int i = 0; i < list.GetCount(); ++i) {
      const CPadArea* area = list.GetAt(i);
      // Areas are appended, not replaced, so filling the same sheet twice would list every area
      // twice.
      sheet.padAreas.areas.push_back({area->m_nPadType, area->m_nCommMethod, area->m_nSerialJoin, area->m_nDeviceId});
    }
  }
  CProjectWebPageModel& web = sheet.web;
  web.virtualFeedback = d.m_bVirtualFeedback;
  web.ipId = d.m_nIPID;
  std::copy(std::begin(d.m_address), std::end(d.m_address), web.address.begin());
  web.hostName = d.m_strHostName;
  web.dhcp = d.m_bDHCP;
  web.port = d.m_nPort;
  std::copy(std::begin(d.m_gatewayAddress), std::end(d.m_gatewayAddress), web.gatewayAddress.begin());
  web.gatewayHostName = d.m_strGatewayHostName;
  web.gatewayDhcp = d.m_bGatewayDHCP;
  web.gatewayPort = d.m_nGatewayPort;
  auto list = [](const CStringArray& from) {
    std::vector<CString> to;
    for (int i = 0; i < from.GetSize(); ++i) to.push_back(from[i]);
    return to;
  };
  web.aliases = list(d.m_gatewayAliases);
  web.addresses = list(d.m_gatewayAddresses);
  web.ports = list(d.m_gatewayPorts);
  web.defaultGateway = d.m_strDefaultGateway;
  if (pnlGetNumberBuiltInFontDetail(d.m_strPanelType) != 0) sheet.fonts.selected = d.m_fonts;
  sheet.keyboard.include = d.m_bKeyboard;
  sheet.keyboard.serialJoin = d.m_nKeyboardSerialJoin;
}

// The values of the pages that were shown go back; a page never shown
// kept what it was given, so it is left alone.
void TakeBack(const CProjectPropSheetModel& sheet, CPrjDoc& document) {
  CPrjData& d = *document.GetPrjData();
  if (sheet.WasShown(ProjectPage::kDesign)) {
    const CProjectDesignPageModel& design = sheet.design;
    d.m_nPageWidth = design.GetPageWidth();
    d.m_nPageHeight = design.GetPageHeight();
    d.m_nGridX = std::atoi(design.gridH.GetString());
    d.m_nGridY = std::atoi(design.gridV.GetString());
    d.m_bGridVisible = design.showGrid;
    d.m_bSnapToGrid = design.snapToGrid;
    d.m_nReturnJoin = design.returnJoin;
    d.m_crPageBack = design.pageBackColour;
    d.m_wPageBack = design.pageColourOptions;
    d.m_crSubpageBack = design.subpageBackColour;
    d.m_wSubpageBack = design.subpageColourOptions;
    if (design.additionalOutputShown) d.m_multiOutputs.CopyFrom(design.additionalOutputs);
    d.m_nAndroidDevice = design.deviceIndex;
    d.m_strRefreshRate = design.refreshRate;
    d.m_strDisplayConfig = design.outputConfig;
    d.m_strResolution = design.outputResolution;
    d.m_nMousePointer = design.mousePointer;
    d.m_nRemoteWake = design.remoteWake;
    // If the web page was shown too, its block further down writes the same field later and its
    // value stands.
    if (design.showDefaultUrl) d.m_strHostName = design.defaultUrl;
  }
  if (sheet.WasShown(ProjectPage::kInformation)) {
    const CProjectInfoValues& info = sheet.info;
    d.m_strProjectText[0] = info.dealer;
    d.m_strProjectText[1] = info.designer;
    d.m_strProjectText[2] = info.projectName;
    d.m_strProjectText[3] = info.version;
    d.m_strProjectText[4] = info.comments;
    d.m_strJobNumber = info.jobNumber;
  }
  if (sheet.WasShown(ProjectPage::kCompile)) {
    const CProjectCompilePageModel& c = sheet.compile;
    document.m_bReleaseOutput = c.outputMode ? 1 : 0;
    document.m_bCompileLog = c.showCompileLog;
    d.m_strTargetMode = c.target;
    d.m_strStartPage = c.initHtmlName;
    d.m_strWebText[3] = c.projectHtmlName;
    d.m_strWebText[1] = c.entriesBefore;
    d.m_strWebText[2] = c.entriesAfter;
    d.m_bShowToolTips = c.showToolTips;
    d.m_bSimulationMode = c.simulationMode;
    d.m_nSubpageZOrder = c.zOrder;
    d.m_bNativeFonts = c.nativeFonts;
    d.m_bKioskMode = c.kioskMode;
    d.m_bRightClick = c.rightClickMenu;
    d.m_bRightClickSimulation = c.rightClickSimulation;
    d.m_nRightClickDelay = c.clickDelay;
    d.m_nOSDType = c.osdSelection;
    d.m_bBuildBothFonts = c.bothChineseFonts;
    d.m_bAssumeLanguagePack = c.languagePack;
  }
  if (sheet.WasShown(ProjectPage::kPageResize)) {
    d.m_bResizeApplyToPages = sheet.resize.applyToPages;
    d.m_nResizeMode = sheet.resize.resizeMode;
  }
  if (sheet.WasShown(ProjectPage::kTranslucency)) d.m_nTranslucency = sheet.translucency.value;
  if (sheet.WasShown(ProjectPage::kPageJumpEffect)) {
    d.m_nDefaultTransition = sheet.pageFlip.effect;
    d.m_nDefaultTransitionTime = sheet.pageFlip.duration;
  }
  if (sheet.Has(ProjectPage::kHardKeysPanels)) TakeHardKeys(sheet.hardKeys, document);
  if (sheet.WasShown(ProjectPage::kVideoSources)) d.m_videoInput.m_inputs = sheet.videoSources.values;
  if (sheet.WasShown(ProjectPage::kRf)) d.m_nRFID = sheet.rf.GetIdValue();
  if (sheet.Has(ProjectPage::kHardKeysHandheld)) {
    // Always four of each; empty ones as the remote's stand-ins.
    d.m_hardKeyLabels.RemoveAll();
    d.m_hardKeyJumps.RemoveAll();
    for (int key = 0; key < CHandheldKeysPageModel::kKeys; ++key) {
      const CString& label = sheet.handheldKeys.labels[key];
      const CString& jump = sheet.handheldKeys.jumps[key];
      d.m_hardKeyLabels.Add(label.IsEmpty() ? CString("No Lable") : label);
      d.m_hardKeyJumps.Add(jump.IsEmpty() ? CString("No Jump") : jump);
    }
  }
  if (sheet.WasShown(ProjectPage::kDisplayOutput)) {
    d.m_nDisplayOutputJoin = sheet.displayOutput.analogJoin;
    d.m_nDefaultDisplayOutput = static_cast<BYTE>(sheet.displayOutput.defaultOutput);
  }
  if (sheet.WasShown(ProjectPage::kHeartBeat)) {
    const CHeartBeatPageModel& beat = sheet.heartBeat;
    d.m_nHeartbeat = beat.GetInterval();
    d.m_nConnectJoin = beat.joins[CHeartBeatPageModel::kConnection];
    d.m_nAnnotationJoin = beat.joins[CHeartBeatPageModel::kAnnotation];
    d.m_nErrorJoin = beat.joins[CHeartBeatPageModel::kOtherErrors];
    d.m_nCaptureJoin = beat.joins[CHeartBeatPageModel::kScreenCapture];
  }
  if (sheet.WasShown(ProjectPage::kAnnotation) && CarriesAnnotation(d.m_strPanelType)) {
    const CAnnotationPageModel& annotation = sheet.annotation;
    for (int i = 0; i < CAnnotationPageModel::kFontSlots; ++i) {
      d.m_strFontName[i] = annotation.fontNames[i];
      d.m_nFontSize[i] = annotation.fontSizes[i];
    }
    for (int i = 0; i < CAnnotationPageModel::kColourSlots; ++i) {
      d.m_colors[i] = annotation.colours[i];
      d.m_fillColors[i] = annotation.fillColours[i];
    }
    for (int i = 0; i < CAnnotationPageModel::kLineSlots; ++i) d.m_nLineThickness[i] = annotation.lineThickness[i];
  }
  if (sheet.WasShown(ProjectPage::kPads))
    for (int i = 0; i < 2; ++i) {
      const CProjectPadPageModel::Area area = sheet.pads.GetPadArea(i);
      int* pad = d.m_padAreas[i];
      pad[0] = area.padType;
      pad[1] = area.commMethod;
      pad[2] = area.serialJoin;
      pad[3] = area.deviceId;
    }
  if (sheet.WasShown(ProjectPage::kPadAreas)) {
    const std::vector<CPadAreaPageModel::Area> areas = sheet.padAreas.Result();
    // Bounded by both sizes, so a result longer than the project's list is cut off and a shorter
    // one leaves the remaining areas as they were. Records are changed in place and the list keeps
    // its length.
    for (size_t i = 0; i < areas.size() && static_cast<int>(i) < d.m_padAreaList.GetCount(); ++i) {
      CPadArea* area = d.m_padAreaList.GetAt(static_cast<int>(i));
      area->m_nPadType = areas[i].padType;
      area->m_nCommMethod = areas[i].commMethod;
      area->m_nSerialJoin = areas[i].serialJoin;
      area->m_nDeviceId = areas[i].deviceId;
    }
  }
  if (sheet.WasShown(ProjectPage::kWeb)) {
    const CProjectWebPageModel& web = sheet.web;
    d.m_bVirtualFeedback = web.virtualFeedback;
    // The record holds this id in one byte, so only 0 to 255 come through unchanged.
    d.m_nIPID = static_cast<BYTE>(web.ipId);
    std::copy(web.address.begin(), web.address.end(), std::begin(d.m_address));
    // A host name is kept only while the group reaches its peer by name.
    d.m_strHostName = web.dhcp ? web.hostName : CString();
    d.m_bDHCP = web.dhcp;
    d.m_nPort = web.port;
    std::copy(web.gatewayAddress.begin(), web.gatewayAddress.end(), std::begin(d.m_gatewayAddress));
    d.m_strGatewayHostName = web.gatewayDhcp ? web.gatewayHostName : CString();
    d.m_bGatewayDHCP = web.gatewayDhcp;
    d.m_nGatewayPort = web.gatewayPort;
    auto store = [](const std::vector<CString>& from, CStringArray& to) {
      to.RemoveAll();
      for (const CString& text : from) to.Add(text);
    };
    store(web.aliases, d.m_gatewayAliases);
    store(web.addresses, d.m_gatewayAddresses);
    store(web.ports, d.m_gatewayPorts);
    d.m_strDefaultGateway = web.defaultGateway;
  }
  // The fonts page stores its fonts in the project's table on OK.
  if (sheet.WasShown(ProjectPage::kFonts)) d.m_fonts = sheet.fonts.selected;
  // On this panel code there are three outcomes: a sheet without the page clears both values, a
  // listed page that was never opened leaves them alone, and an opened page supplies them.
  // Projects for other panel codes keep what they have.
  if (pnlGetPanelCodeForPanel(d.m_strPanelType) == pnl::kCodeRich) {
    // Without the keyboard page the panel has no keyboard join.
    if (!sheet.Has(ProjectPage::kKeyboard)) {
      d.m_bKeyboard = 0;
      d.m_nKeyboardSerialJoin = 0;
    } else if (sheet.WasShown(ProjectPage::kKeyboard)) {
      d.m_bKeyboard = sheet.keyboard.include;
      d.m_nKeyboardSerialJoin = sheet.keyboard.serialJoin;
    }
  }
}

}  // namespace

// Returns 1 when the sheet was accepted, even if no value differs, and 0 when it was cancelled or
// no runner was given.
int EditProjectProperties(CPrjDoc& document, const ProjectSheetRunner& run) {
  // The sheet's pages and values are those of the project's panel.
  CProjectPanelScope panel(&document);
  // The undo step is created while the record still holds the old settings, ahead of Fill and
  // TakeBack. The document receives it only after acceptance. On Cancel the unique_ptr destroys
  // it, and no undo entry appears.
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionDoc>(&document, ACTION_PROJECT_PROPERTIES));
  pnlSetCurrectObjID(1);
  CProjectPropSheetModel sheet(&document, ProjectSheetPages(QueryProjectSheetFacts(document)));
  Fill(sheet, document);
  // The protection page acts on the record at once (password and active
  // state); Cancel leaves that, as it leaves nothing else changed.
  if (!run || !run(sheet)) {
    pnlSetCurrentPanelType(document.GetPanelType());
    return 0;
  }
  // The old size must be read before TakeBack overwrites it, since the conversion below needs both
  // sizes.
  const int oldWidth = document.GetPrjData()->m_nPageWidth, oldHeight = document.GetPrjData()->m_nPageHeight;
  TakeBack(sheet, document);
  CPrjData& d = *document.GetPrjData();
  // Panels whose page size the designer chooses convert their pages to
  // the new size.
  char android[100] = {};
  const int sizeType = pnlGetPanelSizeTypeForPanel(d.m_strPanelType);
  // The checks stop at the first that holds, so the Android query runs only when the others fail,
  // and the name it returns is not used.
  const bool chosenSize = qv::document::IsMultiResolutionPanel(d.m_strPanelType) || sizeType == 1 || sizeType == 3 ||
                          pnlGetFirstAndroidName(android, sizeof android, nullptr);
  // Pages are converted only when a size actually changed. Going from 800 by 480 to 1024 by 600
  // passes 1024 and 600 as the target and 800 and 480 as the source. Panel code and type are the
  // same on both sides, because the sheet does not change the panel.
  if (chosenSize && (d.m_nPageWidth != oldWidth || d.m_nPageHeight != oldHeight)) {
    const int code = pnlGetPanelCodeForPanel(d.m_strPanelType);
    document.PanelChange().ConvertPagesToPanel(d.m_nPageWidth, d.m_nPageHeight, code, d.m_strPanelType, oldWidth,
                                               oldHeight, code, d.m_strPanelType, 0);
  }
  // Ownership of the step moves to the document here, after the pages were converted, so the
  // settings and the resizing belong to one edit. Views are notified last and so read the finished
  // state.
  document.AddUndoAction(std::move(step));
  document.MarkProjectModified();
  // What shows the project's settings reads them again.
  document.Notify(qv::document::CDocumentEvent::kObjectChanged, nullptr);
  return 1;
}

}  // namespace qv::windows
