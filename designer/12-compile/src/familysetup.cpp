/*
 * Prepares a project conversion for the panel family being compiled and supplies the step that
 * fills in its pages. CurrentFamily picks the family from the panel and the document, and
 * FindFamilySetup returns that family's fixed record of functions: factory, project set-up, page
 * set-up and hard keys, where any but the project set-up may be null. Every project set-up casts
 * the conversion to the class it needs, fails on a mismatch, copies project data in and calls
 * BeginProjectConversion. Some values go in before that call and some after it, so the order
 * within each function matters. The compiler object carries the shared state, including the
 * generic flag and the result of a conversion finished early.
 */
#include "familysetup.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "qvcompile/compiledriver.h"
#include "qvconvert/fennik.h"
#include "qvconvert/grn.h"
#include "qvconvert/odn.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/pronto.h"
#include "qvconvert/velkorpage.h"
#include "qvconvert/velkorproject.h"
#include "qvconvert/zkt.h"
#include "qvconvert/zlt.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/rescontainer.h"
#include "qvpanelcaps/pnl.h"
#include "grnsetup.h"

namespace qv::compile {

using qv::convert::Family;

// Each family's set-up; a friend of the compiler for its factories and the
// state the set-up leaves for the rest of the compile.
class FamilySetups {
 public:
  // An unset factory gives a null pointer instead of a call through an empty function, so the
  // caller has to test what it receives.
  static std::unique_ptr<CProjectConversion> MakeRuntime(CProjectCompiler& c) {
    return c.m_runtimeFactory ? c.m_runtimeFactory() : nullptr;
  }
  static std::unique_ptr<CProjectConversion> MakeGrn(CProjectCompiler& c) {
    return c.m_grnFactory ? c.m_grnFactory() : nullptr;
  }
  static std::unique_ptr<CProjectConversion> MakeGeneric(CProjectCompiler& c) {
    return c.m_genericFactory ? c.m_genericFactory() : nullptr;
  }

  // Turns BeginProjectConversion's nonzero-for-success result into a state. It can't yield
  // finished, which GrnProject alone returns.
  static ProjectSetUp Begun(int begun) { return begun ? ProjectSetUp::begun : ProjectSetUp::failed; }

  // The panel's type number and code for the Fennik families' projects,
  // which write no debugging output.
  template <class Project>
  static void GiveXmlPanel(Project& p) {
    // A template because it serves both CFennikProjectConversion and
    // CFennikFlashProjectConversion, asking of them only these three setters.
    p.SetPanelType(pnlGetPanelType(""));
    p.SetPanelCode(pnlGetPanelCode());
    p.SetDebugFlag(0);
  }

  // The runtime families' heartbeat, status joins and widgets.
  static void GiveRuntimeJoins(CProjectCompiler& c, CRuntimeProjectConversion& p, const CPrjData& data) {
    // Shared by the Velkor and ODN project classes through their common base. Both callers run it
    // before BeginProjectConversion.
    p.SetHeartBeatTime(data.m_nHeartbeat);
    p.SetConnectionJoin(data.m_nConnectJoin);
    p.SetAnnotationJoin(data.m_nAnnotationJoin);
    // The project's error join is what the conversion knows as its "other" join.
    p.SetOtherJoin(data.m_nErrorJoin);
    p.SetScreenCaptureJoin(data.m_nCaptureJoin);
    if (pnlIsSupportWidget()) c.AddWidgetsToConversion(&p);
  }

  // Page texts, connection settings, joins and widgets are set before the conversion begins;
  // gateways, kiosk mode and right-click behaviour are set only once it has begun successfully.
  static ProjectSetUp RuntimeProject(CProjectCompiler& c, CProjectConversion& conversion, const CString& outputPath) {
    auto* p = dynamic_cast<CVelkorProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    CPrjData* data = c.m_doc.GetPrjData();
    p->SetCompileTarget(data->m_strTargetMode);
    p->SetMainHtmFileName(data->m_strStartPage);
    // Entry 3 of the web texts goes into the project page's file name together with the project
    // title, while entries 1 and 2 are text placed around the control.
    p->SetProjectHtmFileName(CProjectCompiler::MakeProjectHtmlName(data->m_strWebText[3], c.ProjectTitle()));
    p->SetShowToolTipsFlag(data->m_bShowToolTips);
    p->SetPrjHtmlBeforeXCtrlText(data->m_strWebText[1]);
    p->SetPrjHtmlAfterXCtrlText(data->m_strWebText[2]);
    p->SetSimulateMode(data->m_bSimulationMode);
    p->SetDebugFlag(0);
    c.SetConnectionSettings(p, TRUE);
    GiveRuntimeJoins(c, *p, *data);
    if (!c.BeginProjectConversion(p, outputPath)) return ProjectSetUp::failed;
    // The alias list alone decides how many gateways there are. Addresses and ports are matched to
    // it by index, and a shorter list is filled up with empty strings. With 3 aliases, 2 addresses
    // and 1 port, gateway 1 gets an address but an empty port, and gateway 2 gets only its alias.
    const int n = static_cast<int>(data->m_gatewayAliases.GetSize());
    if (n > 0) {
      // The total is announced before the entries are filled by index, and not at all when there
      // are no aliases.
      p->SetTotalAdditionGateway(n);
      for (int i = 0; i < n; ++i) {
        const CString address = i < data->m_gatewayAddresses.GetSize() ? data->m_gatewayAddresses[i] : CString();
        const CString port = i < data->m_gatewayPorts.GetSize() ? data->m_gatewayPorts[i] : CString();
        p->SetAddittonGateway(i, data->m_gatewayAliases[i], address, port);
      }
    }
    // An empty name makes no call, so the conversion keeps whatever default it already has.
    if (!data->m_strDefaultGateway.IsEmpty()) p->SetDefaultGatway(data->m_strDefaultGateway);
    p->SetKioskMode(data->m_bKioskMode);
    p->SetRightClick(data->m_bRightClick);
    p->SetRightClickSimulation(data->m_bRightClickSimulation);
    p->SetRightClickSimPeriod(data->m_nRightClickDelay);
    return ProjectSetUp::begun;
  }

  // The hard keys of the ODN and GRN families' projects: each key's join
  // and the page it flips to, when that page is compiled ("(Return)" on
  // panels other than code 5, the first page for "(Page Flip to First
  // Page)").
  template <class Project>
  static void GiveProjectHardKeys(CProjectCompiler& c, CPanelProjectConversion& conversion) {
    // The parameter is the base class so that this function fits both BeginProjectConversion's
    // callback and the family record; the cast recovers the class whose three-argument SetHardKeys
    // is needed.
    auto* p = dynamic_cast<Project*>(&conversion);
    const int maxKeys = pnlGetMaxHardKeys();
    if (!p || maxKeys <= 0) return;
    const HardKeyArray& keys = c.m_doc.GetPrjData()->m_hardKeys;
    // Sized by the panel's maximum, not by the project's list. With a maximum of 10 and 6 stored
    // keys, the loop visits 0 to 5, and keys 6 to 9 stay as this call left them.
    p->InitialHardKeys(maxKeys);
    const int panelCode = pnlGetPanelCode();
    for (int k = 0; k < maxKeys && k < static_cast<int>(keys.size()); ++k) {
      const HARDKEYS* key = keys[static_cast<size_t>(k)].get();
      // A missing key is skipped without closing the gap, so later keys keep their own index k.
      if (!key) continue;
      const int join = c.GetHardKeyJoin(key, k);
      // name holds the text and pass points into it, so name must not change between setting pass
      // and the SetHardKeys call. A null pass means that the key flips to no page.
      CString name;
      const char* pass = nullptr;
      // On panel code 5 this text fails here and reaches the last test, where it is treated like
      // an ordinary page name.
      if (key->m_strPageFlip == "(Return)" && panelCode != 5) {
        name = key->m_strPageFlip;
        pass = name;
      } else if (key->m_strPageFlip == "(Page Flip to First Page)") {
        // The first page is taken without asking IsPageToCompile, and pass is set even if its name
        // is empty; GiveHandheldHardKeys turns an empty name into null.
        name = c.m_doc.GetFirstPageName();
        pass = name;
      } else if (!key->m_strPageFlip.IsEmpty() && c.IsPageToCompile(key->m_strPageFlip)) {
        name = key->m_strPageFlip;
        pass = name;
      }
      // Called even when pass is null: a key whose target page isn't compiled still keeps its
      // join.
      p->SetHardKeys(join, pass, k);
    }
  }

  // The hard keys of the handheld family's projects: as the ODN and GRN
  // families' ("(Return)" on every panel), with each key's page-flip effect.
  static void GiveHandheldHardKeys(CProjectCompiler& c, CPanelProjectConversion& conversion) {
    const int maxKeys = pnlGetMaxHardKeys();
    // The cast is only a test of the class here; the calls below go through the base reference.
    if (!dynamic_cast<CZLTProjectConversion*>(&conversion) || maxKeys <= 0) return;
    const HardKeyArray& keys = c.m_doc.GetPrjData()->m_hardKeys;
    conversion.InitialHardKeys(maxKeys);
    for (int k = 0; k < maxKeys && k < static_cast<int>(keys.size()); ++k) {
      const HARDKEYS* key = keys[static_cast<size_t>(k)].get();
      if (!key) continue;
      CString name;
      if (key->m_strPageFlip == "(Return)")
        name = key->m_strPageFlip;
      else if (key->m_strPageFlip == "(Page Flip to First Page)")
        name = c.m_doc.GetFirstPageName();
      else if (!key->m_strPageFlip.IsEmpty() && c.IsPageToCompile(key->m_strPageFlip))
        name = key->m_strPageFlip;
      // The cast gives both arms the type const char*, so that an empty name arrives as a real
      // null pointer. The flip effect is passed along even when there is no page.
      conversion.SetHardKeys(c.GetHardKeyJoin(key, k), name.IsEmpty() ? nullptr : static_cast<const char*>(name), k,
                             key->m_nPageFlipEffect, 0);
    }
  }

  // All values go in before the conversion begins, and the hard keys are left to the function
  // handed to BeginProjectConversion.
  static ProjectSetUp OdnProject(CProjectCompiler& c, CProjectConversion& conversion, const CString& outputPath) {
    auto* p = dynamic_cast<COdnProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    CPrjData* data = c.m_doc.GetPrjData();
    p->SetShowToolTipsFlag(data->m_bShowToolTips);
    p->SetSimulateMode(data->m_bSimulationMode);
    p->SetDebugFlag(0);
    c.SetConnectionSettings(p, TRUE);
    p->SetVideoSourceJoin(static_cast<unsigned long>(data->m_nDisplayOutputJoin));
    p->SetDefaultOutput(data->m_nDefaultDisplayOutput);
    // The bounds here and in the next three loops are fixed, so the project data must hold at
    // least 6 font names, font sizes and line thicknesses, and 8 colours and fill colours.
    for (int i = 0; i < 6; ++i) {
      p->SetFontName(i, data->m_strFontName[i]);
      p->SetFontSize(i, data->m_nFontSize[i]);
    }
    for (int i = 0; i < 8; ++i) p->SetColor(i, data->m_colors[i]);
    for (int i = 0; i < 8; ++i) p->SetFillColor(i, data->m_fillColors[i]);
    for (int i = 0; i < 6; ++i) p->SetLineThinkness(i, data->m_nLineThickness[i]);
    GiveRuntimeJoins(c, *p, *data);
    c.AddEmbedAppsToConversion(p);
    return Begun(c.BeginProjectConversion(p, outputPath, &GiveProjectHardKeys<COdnProjectConversion>));
  }

  static ProjectSetUp RemoteProject(CProjectCompiler& c, CProjectConversion& conversion, const CString& outputPath) {
    auto* p = dynamic_cast<CProntoProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    CPrjData* data = c.m_doc.GetPrjData();
    // The four hard-key labels and jump pages of the project.
    std::vector<CString> labels(4), jumps(4);
    // These tables point into the strings of labels and jumps, which therefore must not be resized
    // or reassigned once the pointers are taken. Entries that are missing or empty become null: a
    // project with just the label "TV" gives one pointer followed by three nulls.
    const char* labelTexts[4] = {};
    const char* jumpTexts[4] = {};
    for (int i = 0; i < 4; ++i) {
      if (i < data->m_hardKeyLabels.GetSize()) labels[static_cast<size_t>(i)] = data->m_hardKeyLabels[i];
      if (i < data->m_hardKeyJumps.GetSize()) jumps[static_cast<size_t>(i)] = data->m_hardKeyJumps[i];
      // Taken after the string is filled, since assigning to it may move its buffer.
      labelTexts[i] = labels[static_cast<size_t>(i)].IsEmpty() ? nullptr : labels[static_cast<size_t>(i)].GetString();
      jumpTexts[i] = jumps[static_cast<size_t>(i)].IsEmpty() ? nullptr : jumps[static_cast<size_t>(i)].GetString();
    }
    // The strings behind both tables are locals of this function, so they last through
    // BeginProjectConversion but no longer than the return.
    p->SetHardKeysLableArray(labelTexts);
    p->SetHardKeysJumpArray(jumpTexts);
    p->SetRfId(data->m_nRFID);
    return Begun(c.BeginProjectConversion(p, outputPath));
  }

  static ProjectSetUp HandheldProject(CProjectCompiler& c, CProjectConversion& conversion, const CString& outputPath) {
    auto* p = dynamic_cast<CZLTProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    // The remote id: bit 15 set selects infrared codes.
    const int remoteId = c.m_doc.GetPrjData()->m_nRFID;
    // An id of 0x8012 gives mode 0 and id 0x12, while 0x0012 gives mode 1 and the same id. Only
    // bit 15 is cleared, and higher bits would pass through. RemoteProject hands over the same
    // field unsplit.
    p->SetRFMode((remoteId & 0x8000) ? 0 : 1);
    p->SetRfId(remoteId & ~0x8000);
    return Begun(c.BeginProjectConversion(p, outputPath, &GiveHandheldHardKeys));
  }

  static ProjectSetUp ZktProject(CProjectCompiler& c, CProjectConversion& conversion, const CString& outputPath) {
    auto* p = dynamic_cast<CZKTProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    p->SetPanelCode(pnlGetPanelCode());
    // Both totals are counted across the project by object type number and must be known before
    // the conversion begins.
    p->SetTotalScrollList(c.CountObjectsOfType(36));
    p->SetTotalAO(c.CountObjectsOfType(25));
    p->SetBuiltInPrj(c.m_builtIn ? 1 : 0);
    p->SetExportHardKeys(1);
    // The key is read at this moment, so Ctrl has to be held down while the set-up runs.
    p->SetKeepDataFile(c.m_host->IsControlKeyDown() ? 1 : 0);
    return Begun(c.BeginProjectConversion(p, outputPath));
  }

  static ProjectSetUp ZdlxProject(CProjectCompiler& c, CProjectConversion& conversion, const CString& outputPath) {
    auto* p = dynamic_cast<CZDLXProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    p->SetPanelCode(pnlGetPanelCode());
    p->SetExportHardKeys(1);
    return Begun(c.BeginProjectConversion(p, outputPath));
  }

  static ProjectSetUp FennikProject(CProjectCompiler& c, CProjectConversion& conversion, const CString& outputPath) {
    auto* p = dynamic_cast<CFennikProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    CPrjData* data = c.m_doc.GetPrjData();
    GiveXmlPanel(*p);
    c.SetConnectionSettings(p, TRUE);
    if (!c.BeginProjectConversion(p, outputPath)) return ProjectSetUp::failed;
    // The controller's host name is the application's default launch URL
    // on panels that take one; the panel's value is the display version
    // the URL needs.
    char launchVersion[100] = {0};
    // The panel is asked only when a host name exists, and only a result of exactly 2 is accepted.
    // URL and version are then set together or not at all. atoi reads leading digits, so "3.5"
    // gives 3 and text without a leading number gives 0.
    if (!data->m_strHostName.IsEmpty() &&
        pnlGetPropInitialValue(90145, launchVersion, sizeof launchVersion, 1, 0, "") == 2) {
      p->SetOpenURLDefaultPath(data->m_strHostName);
      p->SetDisplayVersion(std::atoi(launchVersion));
    }
    return ProjectSetUp::begun;
  }

  // Has three outcomes: failed, begun for a normal compile that goes on to its pages, and finished
  // when the built-in resources were compiled instead.
  static ProjectSetUp GrnProject(CProjectCompiler& c, CProjectConversion& conversion, const CString& outputPath) {
    auto* p = dynamic_cast<CGRNProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    p->SetPanelType(pnlGetPanelType(""));
    p->SetPanelCode(pnlGetPanelCode());
    p->SetTotalFontsFile(CountGrnFonts(c.m_doc));
    if (!c.BeginProjectConversion(p, outputPath, &GiveProjectHardKeys<CGRNProjectConversion>))
      return ProjectSetUp::failed;
    // Right Ctrl: the panel's built-in images and fonts are compiled in
    // place of the project's pages, and the conversion ends here.
    if (c.m_host->IsRightControlKeyDown()) {
      p->SetBuiltInProjectFlag(1);
      c.CompileBuiltInResources(p);
      // The return value can only say that the conversion is over, so its actual result is left in
      // m_finishedResult. The resources have to be compiled before this call, and
      // SetGrnProjectOptions is never reached on this path.
      c.m_finishedResult = c.FinishConversion(1);
      return ProjectSetUp::finished;
    }
    // These options need a conversion that has begun, so a failure here is reported after
    // BeginProjectConversion has already succeeded.
    return c.SetGrnProjectOptions(p, pnlGetPanelType("")) ? ProjectSetUp::begun : ProjectSetUp::failed;
  }

  static ProjectSetUp FennikFlashProject(CProjectCompiler& c, CProjectConversion& conversion,
                                         const CString& outputPath) {
    auto* p = dynamic_cast<CFennikFlashProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    GiveXmlPanel(*p);
    return Begun(c.BeginProjectConversion(p, outputPath));
  }

  // Accepts any CPanelProjectConversion, where the other set-ups insist on their family's own
  // class.
  static ProjectSetUp GenericProject(CProjectCompiler& c, CProjectConversion& conversion, const CString& outputPath) {
    auto* p = dynamic_cast<CPanelProjectConversion*>(&conversion);
    if (!p) return ProjectSetUp::failed;
    if (!c.BeginProjectConversion(p, outputPath)) return ProjectSetUp::failed;
    // Set only after a successful start, so a failed one leaves the flag as it was.
    c.m_generic = TRUE;
    return ProjectSetUp::begun;
  }

  static BOOL RuntimePage(CProjectCompiler& c, CPanelPageConversion& conversion, CPrjItem* page) {
    const BOOL ok = c.SetRuntimePageProperties(&conversion, page);
    // The unchecked cast relies on FindFamilySetup pairing this function with the runtime family,
    // whose page conversions must be of this class. The same rule holds for the casts in GrnPage,
    // ZdlxPage and FennikPage.
    if (ok) static_cast<CVelkorPageConversion&>(conversion).SetDefaultNavObjName(0);
    return ok;
  }
  // Used for ODN pages, which take the runtime page properties but not the navigation object name.
  static BOOL RuntimeStylePage(CProjectCompiler& c, CPanelPageConversion& conversion, CPrjItem* page) {
    return c.SetRuntimePageProperties(&conversion, page);
  }
  static BOOL CommonPage(CProjectCompiler& c, CPanelPageConversion& conversion, CPrjItem* page) {
    return c.SetCommonPageProperties(&conversion, page);
  }
  static BOOL PanelPage(CProjectCompiler& c, CPanelPageConversion& conversion, CPrjItem* page) {
    return c.SetPanelPageProperties(&conversion, page);
  }
  static BOOL GrnPage(CProjectCompiler& c, CPanelPageConversion& conversion, CPrjItem* page) {
    const BOOL ok = c.SetPanelPageProperties(&conversion, page);
    // The GRN values are added only on top of page properties that were set successfully.
    if (ok) c.SetGrnPageValues(&static_cast<CGRNPageConversion&>(conversion), page);
    return ok;
  }
  // Header and footer values are handed over whatever ok says; the result reports only on the
  // general page properties.
  static BOOL ZdlxPage(CProjectCompiler& c, CPanelPageConversion& conversion, CPrjItem* page) {
    const BOOL ok = c.SetPanelPageProperties(&conversion, page);
    auto& zdlx = static_cast<CZDLXPageConversion&>(conversion);
    const CPageData* pd = page->GetPageData();
    zdlx.SetHeaderData(pd->m_bHeaderData);
    zdlx.SetHeaderText(pd->m_strHeader);
    zdlx.SetHeaderJoin(pd->m_nHeaderJoin);
    zdlx.SetHeaderAlign(pd->m_nHeaderAlign);
    zdlx.SetFooterData(pd->m_bFooterData);
    zdlx.SetFooterText(pd->m_strFooter);
    zdlx.SetFooterJoin(pd->m_nFooterJoin);
    zdlx.SetFooterAlign(pd->m_nFooterAlign);
    // Each arrow setting holds the left arrow's value in its upper and the
    // right arrow's in its lower 16 bits.
    zdlx.SetFooterLeftArrowFlag(static_cast<int>(pd->m_nIndicatorFlags >> 16));
    zdlx.SetFooterRightArrowFlag(static_cast<int>(pd->m_nIndicatorFlags & 0xFFFF));
    // A packed value of 0x0005000C gives the left arrow join 5 and the right arrow join 12.
    zdlx.SetFooterLeftArrowJoin(static_cast<int>(pd->m_nIndicatorJoins >> 16));
    zdlx.SetFooterRightArrowJoin(static_cast<int>(pd->m_nIndicatorJoins & 0xFFFF));
    return ok;
  }
  static BOOL FennikPage(CProjectCompiler& c, CPanelPageConversion& conversion, CPrjItem* page) {
    // Graphics mode 2 becomes fill mode -1 and any other value becomes 3. If the properties fail,
    // no fill mode is set.
    const BOOL ok = c.SetPanelPageProperties(&conversion, page);
    // A stretched picture takes the panel's own fill; any other is tiled.
    if (ok)
      static_cast<CFennikPageConversion&>(conversion)
          .SetGraphicFillMode(page->GetPageData()->GetResContainer().m_nGraphicsMode == 2 ? -1 : 3);
    return ok;
  }

  // The panel code and compiler type come from the panel library without reference to the
  // document, and only the PC runtime test uses the document's panel type. The two must therefore
  // describe the same panel. The result is empty when no family fits.
  static std::optional<Family> Current(const CProjectCompiler& c) {
    return qv::convert::ChooseProjectFamily(pnlGetPanelCode(), pnlGetCompilerType(),
                                            pnlIsPcRuntime(c.m_doc.GetPanelType()) != FALSE);
  }
};

// The records are static, so the returned pointer stays valid for the rest of the program and must
// not be deleted. A null factory or page function means that the family has none, and callers have
// to test for it.
const FamilySetup* FindFamilySetup(Family family) {
  using S = FamilySetups;
  static const FamilySetup runtime{S::MakeRuntime, S::RuntimeProject, S::RuntimePage};
  // The last entry is the same hard-key function that OdnProject gives to BeginProjectConversion.
  // The handheld and GRN records follow the same pairing, so a change to one place needs the other
  // changed too.
  static const FamilySetup odn{nullptr, S::OdnProject, S::RuntimeStylePage,
                               &S::GiveProjectHardKeys<COdnProjectConversion>};
  static const FamilySetup remote{nullptr, S::RemoteProject, S::CommonPage};
  static const FamilySetup handheld{nullptr, S::HandheldProject, S::PanelPage, &S::GiveHandheldHardKeys};
  static const FamilySetup zkt{nullptr, S::ZktProject, S::PanelPage};
  static const FamilySetup zdlx{nullptr, S::ZdlxProject, S::ZdlxPage};
  static const FamilySetup fennik{nullptr, S::FennikProject, S::FennikPage};
  static const FamilySetup grn{S::MakeGrn, S::GrnProject, S::GrnPage, &S::GiveProjectHardKeys<CGRNProjectConversion>};
  // The one family with no page function: its set-up ends with the project.
  static const FamilySetup fennikFlash{nullptr, S::FennikFlashProject, nullptr};
  static const FamilySetup generic{S::MakeGeneric, S::GenericProject, S::PanelPage};
  switch (family) {
    case Family::runtime: return &runtime;
    case Family::odn: return &odn;
    case Family::remote: return &remote;
    case Family::handheld: return &handheld;
    case Family::zkt: return &zkt;
    case Family::zdlx: return &zdlx;
    case Family::fennik: return &fennik;
    case Family::grn: return &grn;
    case Family::fennikFlash: return &fennikFlash;
    case Family::generic: return &generic;
  }
  // Reached only for a value that matches none of the cases above.
  return nullptr;
}

// Goes through FamilySetups because the compiler's document is read there under that class's
// friendship.
std::optional<Family> CurrentFamily(const CProjectCompiler& compiler) { return FamilySetups::Current(compiler); }

}  // namespace qv::compile
