// Scripted-control packages: manifests, the package list, unpacking and
// its stamp file.
#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <fstream>

#include "qvapp/appmsgbox.h"
#include "qvcontrollib/pivrapkgmgr.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace {

// The root is lower case here, "Manifest" and "MANIFEST" in other tests, since names match in any
// case. The gaps are deliberate: a control without a name comes first, two design scripts compete,
// and one panel lacks a name while another lacks a version.
constexpr const char* kManifest = R"(<?xml version="1.0"?>
<manifest>
  <Control/>
  <Control Name="Meter" DisplayName="Level Meter" Version="2.1" Category="Audio" Author="Us" Deprecated="0">
    <Description>Shows a level.</Description>
    <Icon>art/meter.bmp</Icon>
    <DesignScript><Filename>first.js</Filename><Dependency>a.js</Dependency></DesignScript>
    <DesignScript><Filename>design.js</Filename><OnCreate>create</OnCreate><OnPropSelected>selected</OnPropSelected>
      <OnPropChanged>changed</OnPropChanged><Dependency>b.js</Dependency></DesignScript>
    <RuntimeScript><Filename>run.js</Filename><OnCreate>start</OnCreate><Dependency>c.js</Dependency></RuntimeScript>
    <Availability><Panel Name="QLT-5000" Version="3"/><Panel Version="9"/><Panel Name="VELKOR"/></Availability>
  </Control>
</manifest>)";

// Creates the parent folders too, so a test's first call also brings the installed folder into
// being. A failed ASSERT leaves this helper but not the calling test, which runs on to its own
// checks. The members carry a fixed time, so they do not vary from run to run.
void MakeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& members) {
  fs::create_directories(path.parent_path());
  qv::zip::Writer writer;
  ASSERT_TRUE(writer.Open(path.string()));
  for (const auto& [name, bytes] : members) ASSERT_TRUE(writer.AddBytes(name, bytes.data(), bytes.size(), 1767225600));
  ASSERT_TRUE(writer.Close());
}

class PivraPackages : public ::testing::Test {
 protected:
  void SetUp() override {
    SetQuietMode(0);
    // Answers in place of a user and keeps the text, so a test can show that no box came up by
    // finding the list empty.
    qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.GetString());
      return IDOK;
    });
    installed = dir.path() / "installed";
    mgr.SetInstalledFolder(installed.string().c_str());
  }
  // The presenter holds a pointer to this fixture, so it has to go before the fixture does.
  void TearDown() override { qv::ui::SetMessageBoxPresenter({}); }
  // Declared before the manager, and so destroyed after it.
  qvtest::TempDir dir;
  fs::path installed;
  CPivraPkgMgr mgr;
  std::vector<std::string> boxes;
};

TEST_F(PivraPackages, TheManifestDescribesTheFirstNamedControl) {
  MakeZip(installed / "Meter.zip", {{"Manifest.xml", kManifest}, {"art/meter.bmp", "BMpicture"}});
  ASSERT_EQ(mgr.Load(), 1);
  const CPivraPkgInfo& p = mgr.GetPackages()[0];
  EXPECT_EQ(p.m_strPackageName, "Meter.zip");
  EXPECT_EQ(p.m_strFilePath, CString((installed / "Meter.zip").string().c_str()));
  EXPECT_EQ(p.m_strControlName, "Meter");
  EXPECT_EQ(p.m_strDisplayName, "Level Meter");
  EXPECT_EQ(p.m_strVersion, "2.1");
  EXPECT_EQ(p.m_strCategory, "Audio");
  EXPECT_EQ(p.m_strAuthor, "Us");
  EXPECT_EQ(p.m_bDeprecated, 0);
  EXPECT_EQ(p.m_strDescription, "Shows a level.");
  // The last design script's names, the dependencies of both.
  EXPECT_EQ(p.m_strDesignFile, "design.js");
  EXPECT_EQ(p.m_strDesignOnCreate, "create");
  EXPECT_EQ(p.m_strDesignOnPropSelected, "selected");
  EXPECT_EQ(p.m_strDesignOnPropChanged, "changed");
  // The dependencies add up in document order, a.js from the first script and then b.js, although
  // the first script's file name is replaced.
  ASSERT_EQ(p.m_designDependencies.GetSize(), 2);
  EXPECT_EQ(p.m_designDependencies[1], "b.js");
  EXPECT_EQ(p.m_strRuntimeFile, "run.js");
  EXPECT_EQ(p.m_strRuntimeOnCreate, "start");
  ASSERT_EQ(p.m_runtimeDependencies.GetSize(), 1);
  ASSERT_EQ(p.m_panelNames.GetSize(), 2);  // the panel without a name is passed over
  EXPECT_EQ(p.m_panelNames[1], "VELKOR");
  EXPECT_EQ(p.m_panelVersions[0], "3");
  // Names and versions run in parallel: QLT-5000 with "3", VELKOR with an empty string. The
  // nameless panel's "9" is dropped along with it; otherwise it would stand at VELKOR's index.
  EXPECT_EQ(p.m_panelVersions[1], "");
  EXPECT_EQ(p.m_bPictureIsIcon, 0);
  EXPECT_EQ(std::string(p.m_picture.begin(), p.m_picture.end()), "BMpicture");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PivraPackages, ManifestFailuresAreReportedAndLeaveThePackageOut) {
  struct Case {
    const char* manifest;
    const char* note;  // "" for none
  } cases[] = {
      {"<Manifest><Control Name=\"A\"",
       "the manifest: Failed to load file (its manifest is no well-formed XML: Error parsing Element. (line 1, "
       "column 20))"},
      {"<Other><Control Name=\"A\"/></Other>", "the manifest: Not a recognized Manifest file"},
      {"<Manifest><Control Name=\"A\" Deprecated=\"maybe\"/></Manifest>",
       "the manifest: PivraPkgMgr - Internal COM Error: Type mismatch."},
      {"<Manifest><Control DisplayName=\"A\"/></Manifest>", ""},
  };
  // The last case differs from the others: a manifest without a named control yields no record,
  // but does not count as damaged.
  for (const Case& c : cases) {
    const size_t before = mgr.DamagedManifests().size();
    CPivraPkgInfo record;
    EXPECT_EQ(mgr.ReadManifest(c.manifest, record), 0) << c.manifest;
    // The size is compared first because the notes pile up over the loop. Reading the last one
    // regardless would give the fourth case the third's note.
    const std::string note = mgr.DamagedManifests().size() > before ? mgr.DamagedManifests().back().GetString() : "";
    EXPECT_EQ(note, c.note) << c.manifest;
  }
  EXPECT_TRUE(boxes.empty());
  CPivraPkgInfo record;
  // Without a DisplayName the control's Name takes its place, and the flag is accepted as a word
  // in capitals as well as the digit used above.
  ASSERT_EQ(mgr.ReadManifest("<MANIFEST><control Name=\"B\" Deprecated=\"TRUE\"/></MANIFEST>", record), 1);
  EXPECT_EQ(record.m_strDisplayName, "B");
  EXPECT_EQ(record.m_bDeprecated, 1);

  // Two of these four drop out, one for its root element and one for having no manifest at all.
  // The two that share a manifest both stay, so a control name need not be unique in the list.
  MakeZip(installed / "Bad.zip", {{"Manifest.xml", "<Other/>"}});
  MakeZip(installed / "None.zip", {{"readme.txt", "x"}});
  MakeZip(installed / "Meter.zip", {{"Manifest.xml", kManifest}});
  MakeZip(installed / "Meter2.zip", {{"Manifest.xml", kManifest}});
  EXPECT_EQ(mgr.Load(), 2);
  // Two packages of one control are told apart by file name.
  CPivraPkgInfo wanted;
  wanted.m_strPackageName = "Meter2.zip";
  wanted.m_strControlName = "Meter";
  ASSERT_NE(mgr.FindPackage(wanted), nullptr);
  // The lookup fills in the record it is given: the path was empty before the call.
  EXPECT_EQ(wanted.m_strFilePath, CString((installed / "Meter2.zip").string().c_str()));
  // An empty version did not hinder the match above, but one that differs from the listed "2.1"
  // does.
  wanted.m_strVersion = "9";
  EXPECT_EQ(mgr.FindPackageRecord(wanted), 0);
}

// A package whose manifest nests far deeper than any manifest does (a few
// kilobytes zipped) once overflowed the stack at every start; now it is
// left out, the others listed, and one line in the log says why.
TEST_F(PivraPackages, ADeeplyNestedManifestIsSkippedWithALineAndNoBox) {
  std::string deep = "<Manifest><Control Name=\"Deep\">";
  for (int i = 0; i < 40000; ++i) deep += "<Availability>";
  MakeZip(installed / "Deep.zip", {{"Manifest.xml", deep}});
  MakeZip(installed / "Meter.zip", {{"Manifest.xml", kManifest}});
  MakeZip(installed / "Other.zip", {{"Manifest.xml", "<Other/>"}});
  EXPECT_LT(fs::file_size(installed / "Deep.zip"), 4096u);
  ASSERT_EQ(mgr.Load(), 1);
  EXPECT_EQ(mgr.GetPackages()[0].m_strControlName, "Meter");
  EXPECT_TRUE(boxes.empty());
  // Both skipped packages share one problem line, which gives their number, then each path with
  // its reason, parted by semicolons.
  const std::vector<CString> problems = mgr.TakeProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], CString(("WARNING! 2 scripted-control packages cannot be read and were skipped: " +
                                  (installed / "Deep.zip").string() +
                                  ": Failed to load file (its manifest nests deeper than 256 elements at line 1); " +
                                  (installed / "Other.zip").string() + ": Not a recognized Manifest file.")
                                     .c_str()));
}

TEST_F(PivraPackages, APackageUnpacksIntoItsFolderOnceWhileItIsUnchanged) {
  const fs::path zip = installed / "Meter.zip";
  MakeZip(zip, {{"Manifest.xml", kManifest}, {"design.js", "// design"}, {"lib/b.js", "// b"}});
  ASSERT_EQ(mgr.Load(), 1);
  // A copy, because unpacking writes the folder into the record.
  CPivraPkgInfo record = mgr.GetPackages()[0];
  CString folder;
  ASSERT_EQ(mgr.DecompressPackage(record, folder), 1);
  const fs::path expected = installed / "qvpdpm_Meter";
  EXPECT_EQ(folder, CString(expected.string().c_str()));
  EXPECT_EQ(record.m_strPackagePath, folder);
  EXPECT_TRUE(fs::is_regular_file(expected / "lib" / "b.js"));
  std::ifstream stamp(expected / "qvpdpm.info");
  std::string info((std::istreambuf_iterator<char>(stamp)), std::istreambuf_iterator<char>());
  EXPECT_NE(info.find("Name=Meter.zip"), std::string::npos) << info;
  EXPECT_NE(info.find("Size=" + std::to_string(fs::file_size(zip))), std::string::npos) << info;
  EXPECT_NE(info.find("DisplayName=Level Meter"), std::string::npos) << info;
  EXPECT_NE(info.find("Version=2.1"), std::string::npos) << info;

  // A fresh list: the stamp says the folder is current.
  fs::remove(expected / "design.js");
  // A new manager knows nothing of the first one's work, so what it decides must come from the
  // stamp on disk.
  CPivraPkgMgr again(installed.string().c_str());
  again.Load();
  CPivraPkgInfo second = again.GetPackages()[0];
  ASSERT_EQ(again.DecompressPackage(second, folder), 1);
  // The deleted file is the probe: unpacking again would have brought it back. It also shows that
  // a matching stamp is enough, and the folder's contents are not compared with the package.
  EXPECT_FALSE(fs::exists(expected / "design.js"));
  // Replaced by a newer file, it unpacks again.
  MakeZip(zip, {{"Manifest.xml", kManifest}, {"design.js", "// design, newer"}});
  // Both packages may be written within the same second, so the file's time is moved well ahead by
  // hand to make the change certain to show.
  utimbuf later{1800000000, 1800000000};
  ::utime(zip.string().c_str(), &later);
  CPivraPkgMgr third(installed.string().c_str());
  third.Load();
  CPivraPkgInfo record3 = third.GetPackages()[0];
  ASSERT_EQ(third.DecompressPackage(record3, folder), 1);
  EXPECT_TRUE(fs::is_regular_file(expected / "design.js"));
  // The new package has no lib member, so the old folder's contents must be gone and not merely
  // written over.
  EXPECT_FALSE(fs::exists(expected / "lib"));
}

TEST_F(PivraPackages, AnUntrustedPackageIsNotUnpackedAndTheFolderStays) {
  const fs::path zip = installed / "Evil.zip";
  // From installed/qvpdpm_Evil two steps up lead to the test's own folder, which is where
  // escape.js is looked for below.
  MakeZip(zip, {{"Manifest.xml", "<Manifest><Control Name=\"Evil\"/></Manifest>"}, {"../../escape.js", "x"}});
  // The folder holds no stamp, so it cannot pass for current and unpacking is really attempted.
  fs::create_directories(installed / "qvpdpm_Evil");
  std::ofstream(installed / "qvpdpm_Evil" / "kept.js") << "kept";
  // Listing needs just the manifest; the other member's name comes into play when the package is
  // unpacked.
  ASSERT_EQ(mgr.Load(), 1);
  // The failure is reported, never shown by the library: to a host that
  // tells it, else among the manager's problems (once).
  struct Teller : CPivraPkgHost {
    // Returning true means the host has dealt with the failure, which keeps it out of the
    // manager's problems.
    bool ReportFailure(const CString& text) override {
      told.push_back(text.GetString());
      return true;
    }
    std::vector<std::string> told;
  } teller;
  // The casts give both entries one type, without which the braced list has none to deduce.
  for (CPivraPkgHost* host : {static_cast<CPivraPkgHost*>(nullptr), static_cast<CPivraPkgHost*>(&teller)}) {
    SCOPED_TRACE(host ? "a host" : "no host");
    mgr.SetHost(host);
    // Two attempts tell the two routes apart: a host hears of both failures, while the problem
    // list holds the repeated text once.
    for (int attempt = 0; attempt < 2; ++attempt) {
      CPivraPkgInfo record = mgr.GetPackages()[0];
      CString folder;
      EXPECT_EQ(mgr.DecompressPackage(record, folder), 0);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{});
    std::vector<std::string> problems;
    // Taking the problems also empties the list; otherwise the first pass's entry would turn up
    // again in the pass with a host.
    for (const CString& p : mgr.TakeProblems()) problems.push_back(p.GetString());
    if (host) {
      EXPECT_EQ(problems, std::vector<std::string>{});
      EXPECT_EQ(teller.told, (std::vector<std::string>{"ERROR! Unable to decompress control.",
                                                       "ERROR! Unable to decompress control."}));
    } else {
      EXPECT_EQ(problems, std::vector<std::string>{"ERROR! Unable to decompress control."});
    }
    EXPECT_TRUE(fs::exists(installed / "qvpdpm_Evil" / "kept.js"));
    EXPECT_FALSE(fs::exists(dir.path() / "escape.js"));
  }
  // The manager belongs to the fixture and outlives the local host, so it must let go of the
  // pointer here.
  mgr.SetHost(nullptr);
}

TEST_F(PivraPackages, CancellingTheProgressStopsTheUnpacking) {
  MakeZip(installed / "Meter.zip", {{"Manifest.xml", kManifest}, {"design.js", "x"}});
  struct Host : CPivraPkgHost {
    void BeginProgress(int entries, const CString& text) override {
      count = entries;
      shown = text;
    }
    // Refuses at the first step, which asks the manager to stop.
    bool StepProgress() override { return false; }
    int count = 0;
    CString shown;
  } host;
  mgr.SetHost(&host);
  mgr.Load();
  CPivraPkgInfo record = mgr.GetPackages()[0];
  CString folder;
  EXPECT_EQ(mgr.DecompressPackage(record, folder), 0);
  // One for each member of the zip: the manifest and the script.
  EXPECT_EQ(host.count, 2);
  EXPECT_EQ(host.shown, "Please wait while the \"Meter\" control is decompressed...");
  // The stamp must be missing after a stop, or a half-filled folder would count as current the
  // next time.
  EXPECT_FALSE(fs::exists(installed / "qvpdpm_Meter" / "qvpdpm.info"));
  // Without an installed folder, or a file where the folder would be,
  // nothing unpacks.
  std::ofstream(installed / "qvpdpm_Other") << "file";
  // The copy still points at the existing Meter.zip, so the failure comes from the file in the
  // folder's place and not from a missing package.
  CPivraPkgInfo other = record;
  other.m_strPackageName = "Other.zip";
  other.m_strPackagePath.Empty();
  // The cancelling host has to go first, since it would make the next two calls fail by itself.
  mgr.SetHost(nullptr);
  EXPECT_EQ(mgr.DecompressPackage(other, folder), 0);
  mgr.SetInstalledFolder("");
  EXPECT_EQ(mgr.DecompressPackage(record, folder), 0);
}

// The package the program ships, as the build wrote it.
TEST_F(PivraPackages, TheShippedLevelMeterIsListedWithItsPictureAndUnpacksItsScripts) {
  // The copy below does not create folders, and MakeZip is not used here to do it.
  fs::create_directories(installed);
  fs::copy_file(fs::path(QV_PIVRA_DIR) / "LevelMeter.zip", installed / "LevelMeter.zip");
  ASSERT_EQ(mgr.Load(), 1);
  CPivraPkgInfo record = mgr.GetPackages()[0];
  EXPECT_EQ(record.m_strControlName, "LevelMeter");
  EXPECT_EQ(record.m_strDisplayName, "Level Meter");
  EXPECT_EQ(record.m_strVersion, "1.0");
  EXPECT_EQ(record.m_strDescription, "A bar that shows a level from 0 to 100, with its caption below.");
  EXPECT_EQ(record.m_strDesignFile, "LevelMeterDesign.js");
  EXPECT_EQ(record.m_strRuntimeFile, "LevelMeter.js");
  ASSERT_EQ(record.m_panelNames.GetSize(), 1);
  EXPECT_EQ(record.m_panelNames[0], "VELKOR");
  // A 64 x 64 bitmap drawn by the build.
  EXPECT_EQ(record.m_bPictureIsIcon, 0);
  // A bitmap's two headers take 14 + 40 = 54 bytes, so anything longer has pixel data. The
  // assertion also guards the reads at 18 and 19 below.
  ASSERT_GT(record.m_picture.size(), 54u);
  EXPECT_EQ(std::string(record.m_picture.begin(), record.m_picture.begin() + 2), "BM");
  // The width is stored low byte first from offset 18: 0x40 | 0x00 << 8 gives 64.
  EXPECT_EQ(record.m_picture[18] | record.m_picture[19] << 8, 64);
  CString folder;
  ASSERT_EQ(mgr.DecompressPackage(record, folder), 1);
  for (const char* file : {"Manifest.xml", "LevelMeterDesign.js", "LevelMeter.js", "LevelMeter.bmp", "qvpdpm.info"})
    EXPECT_TRUE(fs::is_regular_file(installed / "qvpdpm_LevelMeter" / file)) << file;
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PivraPackages, SelectingNeedsAFileName) {
  CPivraPkgInfo record;
  // A record without a file name leaves nothing selected, even though the pointer itself is valid.
  mgr.SelectPackage(&record);
  EXPECT_EQ(mgr.GetSelectedPackage(), nullptr);
  record.m_strPackageName = "Meter.zip";
  mgr.SelectPackage(&record);
  ASSERT_NE(mgr.GetSelectedPackage(), nullptr);
  EXPECT_EQ(mgr.GetSelectedPackage()->m_strPackageName, "Meter.zip");
  // Null is the way to clear a selection.
  mgr.SelectPackage(nullptr);
  EXPECT_EQ(mgr.GetSelectedPackage(), nullptr);
}

}  // namespace
