// The "Project Properties" sheet without its windows: which pages the
// open project's panel gets and in what order, the values the pages carry
// between the project and the sheet, the commit steps that run on OK for
// the pages whose tab was shown, and the command that fills the pages from
// the project, runs the sheet and takes the values back as one undo step.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvwinmodels/projectannotation.h"
#include "qvwinmodels/projectpages.h"

class CPrjDoc;

namespace qv::windows {

// Every page the sheet can hold.
enum class ProjectPage {
  kDesign,
  kInformation,
  kWeb,
  kCompile,
  kPads,      // the two pad areas
  kPadAreas,  // more than two pad areas
  kKeyboard,
  kPageResize,
  kHardKeysHandheld,
  kHardKeysPanels,
  kRf,
  kAnnotation,
  kDisplayOutput,
  kHeartBeat,
  kVideoSources,
  kTranslucency,
  kProtection,
  kPageJumpEffect,
  kFonts,
};
// The caption of the page's tab ("RF" or "RF/IR" for the RF page by panel
// code).
CString ProjectPageCaption(ProjectPage page, int panelCode = 0);

// What the choice of pages depends on: the panel library's answers for the
// current panel and the program's state.
struct ProjectSheetFacts {
  CString model;  // the project's panel type name
  int panelCode = 0;
  int compilerType = 0;
  int maxHardKeys = 0;
  int maxSerialJoin = 0;
  int padAreas = 0;
  int videoSources = 0;
  int effectType = 0;
  DWORD version = 0;
  bool pageJumpEffect = false;    // property 20640 of pages supported
  bool heartbeatRefused = false;  // property 90600 answers 1
  bool supportsAnnotation = false;
  bool directUploadModel = false;
  bool webPage = false;    // the web-page flag of the command
  bool fontsPage = false;  // built-in fonts and no Kelvo Graphics font flag
  bool configToolConnected = false;
  bool hardKeyManagerOpen = false;
};
// The facts for the current panel of the library and the project.
ProjectSheetFacts QueryProjectSheetFacts(const CPrjDoc& document);
// The web-page flag: panel code 4 with "VELKOR", or panel code 4 with
// compiler type 9 on a panel type other than 8, or property 90650 supported.
bool HasProjectWebPage(const CString& model);
// The pages the sheet adds, in the order it adds them.
std::vector<ProjectPage> ProjectSheetPages(const ProjectSheetFacts& facts);

// The message of an HTML page-name clash on OK.
inline constexpr const char kHtmlNamesClash[] =
    "Project HTML file name and Initialization HTML file name can not be same. Please change one of the names.";

// The sheet: its pages, which of them were shown, and what OK runs.
class CProjectPropSheetModel {
 public:
  CProjectPropSheetModel(CPrjDoc* document, std::vector<ProjectPage> pages);

  CPrjDoc* Document() const { return m_pDocument; }
  const std::vector<ProjectPage>& Pages() const { return m_pages; }
  bool Has(ProjectPage page) const;
  // The tab at the index was shown (its window made): its commit step and
  // data exchange run on OK.
  void Show(int index);
  bool WasShown(ProjectPage page) const;
  int ActiveIndex() const { return m_nActive; }

  // OK: the commit steps of the shown pages in their order; false when the
  // sheet refuses to close (the HTML page names clash). Writes the active
  // page's index to the INI file first.
  bool OnOK();

  // The pages' values (filled by the command before the sheet runs).
  CProjectDesignPageModel design;
  CProjectInfoValues info;
  CProjectCompilePageModel compile;
  CProjectPageResizeValues resize;
  CKeyboardValues keyboard;
  CTranslucencyValues translucency;
  CProjectFontsPageModel fonts;
  CProjectWebPageModel web;
  CPadAreaPageModel padAreas;
  CProjectPadPageModel pads;
  CHardKeysPageModel hardKeys;
  CHeartBeatPageModel heartBeat;
  CAnnotationPageModel annotation;
  CVideoSourcePageModel videoSources;
  CProjectRfPageModel rf;
  CDisplayOutputPageModel displayOutput;
  CHandheldKeysPageModel handheldKeys;
  CProjectProtectPageModel protect;
  CPageFlipDefaultValues pageFlip;

 private:
  CPrjDoc* m_pDocument;
  std::vector<ProjectPage> m_pages;
  std::vector<bool> m_shown;
  int m_nActive = 0;
};

// What shows the sheet: true for OK.
using ProjectSheetRunner = std::function<bool(CProjectPropSheetModel&)>;

// Project > Project Properties...: fills the pages from the project, runs
// the sheet and, on OK, takes the shown pages' values back into the project
// as one undo step. 1 after OK, 0 after Cancel (the project unchanged and
// the panel library back on the project's panel type).
int EditProjectProperties(CPrjDoc& document, const ProjectSheetRunner& run);

}  // namespace qv::windows
