// Which family compiles for each panel: the project and page conversions
// the panel's family registered, and the error for a panel no family
// compiles.
#include <typeindex>
#include <typeinfo>

#include "compile_driver_support.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/fennik.h"
#include "qvconvert/odn.h"
#include "qvconvert/pronto.h"
#include "qvconvert/velkorpage.h"
#include "qvconvert/zkt.h"
#include "qvconvert/zlt.h"

namespace {

using qv::convert::Family;

// The compile driver's fixture, in a suite of its own.
class CompileFamilyTest : public CompileDriverTest {};

struct PanelFamily {
  const char* panel;
  Family family;
  std::type_index project;
  std::type_index page;  // typeid(void): the family makes no pages
};

// One shipped panel of every family.
const PanelFamily kPanels[] = {
    {"VELKOR", Family::runtime, typeid(CVelkorProjectConversion), typeid(CVelkorPageConversion)},
    {"HMDX-10", Family::odn, typeid(COdnProjectConversion), typeid(COdnPageConversion)},
    {"RMT-500", Family::remote, typeid(CProntoProjectConversion), typeid(CProntoPageConversion)},
    {"ZLT-500C", Family::handheld, typeid(CZLTProjectConversion), typeid(CZLTPageConversion)},
    {"ZKT-10W", Family::zkt, typeid(CZKTProjectConversion), typeid(CZKTPageConversion)},
    {"ZDLX-2", Family::zdlx, typeid(CZDLXProjectConversion), typeid(CZDLXPageConversion)},
    {"FENNIK-PHONE", Family::fennik, typeid(CFennikProjectConversion), typeid(CFennikPageConversion)},
    {"GRN-500", Family::grn, typeid(CGRNProjectConversion), typeid(CGRNPageConversion)},
    {"Norvane App", Family::fennikFlash, typeid(CFennikFlashProjectConversion), typeid(void)},
    {"QLT-5000", Family::generic, typeid(CPanelProjectConversion), typeid(CPanelPageConversion)},
    {"TPS-500", Family::generic, typeid(CPanelProjectConversion), typeid(CPanelPageConversion)},
    {"QLT-4500", Family::generic, typeid(CPanelProjectConversion), typeid(CPanelPageConversion)},
    {"PELIX-UI", Family::odn, typeid(COdnProjectConversion), typeid(COdnPageConversion)},
};

TEST_F(CompileFamilyTest, EachPanelsFamilyMakesItsOwnProjectAndPageConversions) {
  for (const PanelFamily& want : kPanels) {
    SCOPED_TRACE(want.panel);
    ASSERT_EQ(pnlSetCurrentPanelType(want.panel), PNL_OK);
    const std::optional<Family> family =
        qv::convert::ChooseProjectFamily(pnlGetPanelCode(), pnlGetCompilerType(), pnlIsPcRuntime(want.panel) != FALSE);
    ASSERT_TRUE(family.has_value());
    EXPECT_EQ(*family, want.family);
    const qv::convert::FamilyConversions* makers = qv::convert::FindFamilyConversions(*family);
    ASSERT_NE(makers, nullptr);
    ASSERT_TRUE(makers->makeProject);
    std::unique_ptr<CProjectConversion> project = makers->makeProject();
    ASSERT_NE(project, nullptr);
    const CProjectConversion& madeProject = *project;
    EXPECT_EQ(std::type_index(typeid(madeProject)), want.project);
    if (want.page == typeid(void)) {
      EXPECT_FALSE(makers->makePage);
      continue;
    }
    ASSERT_TRUE(makers->makePage);
    std::unique_ptr<CPanelPageConversion> page = makers->makePage(*project);
    ASSERT_NE(page, nullptr);
    const CPanelPageConversion& madePage = *page;
    EXPECT_EQ(std::type_index(typeid(madePage)), want.page);
  }
}

// A family's page maker takes its own family's projects only.
TEST_F(CompileFamilyTest, AFamilysPageMakerRefusesAnotherFamilysProject) {
  const qv::convert::FamilyConversions* zkt = qv::convert::FindFamilyConversions(Family::zkt);
  ASSERT_NE(zkt, nullptr);
  CZDLXProjectConversion other;
  EXPECT_EQ(zkt->makePage(other), nullptr);
}

// The compiler types no family compiles: the compile stops with the error
// and writes nothing.
TEST_F(CompileFamilyTest, APanelOfNoFamilyFailsTheCompileWithItsError) {
  std::ifstream in(dir.file("db/devices.txt"));
  std::stringstream text;
  text << in.rdbuf() << "\n[panel ODD-DESK]\nlike = QV-3500\nid = 950\ncompiler = 40\n";
  fs::create_directories(dir.file("db2"));
  std::ofstream(dir.file("db2/devices.txt")) << text.str();
  ASSERT_EQ(pnlOpenNewDatabase(dir.file("db2").c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
  auto doc = Project("ODD-DESK", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const std::vector<std::string> lines = Lines(log);
  EXPECT_TRUE(Has(lines, "    [ error ]: No conversion family compiles panel type ODD-DESK (compiler type 40)."))
      << Joined(lines);
  EXPECT_FALSE(fs::exists(dir.file("Lobby.ODD-DESK"))) << Joined(lines);
  doc->OnCloseDocument();
}

}  // namespace
