// The project archive: what it holds, read back with the zip reader, and
// that a failed write leaves no partial archive and spoils no earlier one.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvdocument/projectarchive.h"
#include "qvdocument/projectops.h"
#include "qvdocument/richpages.h"
#include "qvsettings/profile.h"
#include "qvtest/filesizelimit.h"
#include "qvzip/zip.h"

namespace archivetest {

namespace fs = std::filesystem;

// Fixture for the archive tests. Its helpers put files beside a saved project and read back what
// ArchiveProject wrote, so the checks compare real bytes and entry names and do not rest on the
// report alone.
class ProjectArchiveTest : public doctest::DocumentTest {
 protected:
  // Binary mode keeps every byte as stored. A file that cannot be opened gives an empty vector,
  // not an error.
  static std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  // The parent folders are made first because an ofstream does not create them. Earlier content is
  // replaced, and the temporary stream closes at the end of its statement, so the file is complete
  // when the next step looks at it.
  static void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // The entry names of the archive and the bytes of each.
  static std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Read(const std::string& path) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    qv::zip::Reader reader;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed open is
    // recorded here and the IsOpen check below ends the read with an empty list.
    EXPECT_TRUE(reader.Open(path)) << path;
    if (!reader.IsOpen()) return out;
    for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
      std::vector<std::uint8_t> bytes;
      EXPECT_TRUE(reader.ReadBytes(i, bytes, 1 << 20));
      out.emplace_back(reader.Entries()[i].name, bytes);
    }
    return out;
  }
  // The entry names of the archive.
  static std::vector<std::string> Names(const std::string& path) {
    std::vector<std::string> names;
    // Going through Read means each entry's bytes are read too, so a damaged entry fails the test
    // even where only names are compared.
    for (const auto& [name, bytes] : Read(path)) names.push_back(name);
    return names;
  }
  // Creates a project with one page and saves it, because ArchiveProject takes the project file
  // from disk. The caller owns the returned document and keeps it alive while archiving.
  std::unique_ptr<CPrjDoc> Saved(const std::string& name, const char* panel) {
    auto document = NewProject(name, panel);
    document->CreatePageItem("Main", FALSE);
    EXPECT_TRUE(document->OnSaveDocument(CString(File(name).c_str())));
    return document;
  }
};

}  // namespace archivetest

using archivetest::ProjectArchiveTest;

TEST_F(ProjectArchiveTest, AnArchiveHoldsTheSavedProjectAndOnRequestItsCompiledFile) {
  auto document = Saved("Lobby.qvp", "DOC-PAGES");
  Write(File("Lobby.qvz"), "compiled");
  const CString path(File("Lobby.qvp").c_str());
  // Lobby.qvz already lies beside the project, so the single entry checked below shows that FALSE
  // leaves it out and not that it was missing.
  qv::document::ArchiveReport report = qv::document::ArchiveProject(*document, path, FALSE);
  ASSERT_TRUE(report.written) << report.error.GetString();
  EXPECT_EQ(report.archivePath, CString(File("Lobby.qva").c_str()));
  auto entries = Read(File("Lobby.qva"));
  // Fatal, because the lines below index into the list.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "Lobby.qvp");
  EXPECT_EQ(entries[0].second, Bytes(File("Lobby.qvp")));
  ASSERT_EQ(report.lines.size(), 4u);
  EXPECT_EQ(report.lines[0], "---------- DONE ----------");
  EXPECT_EQ(report.lines[1], "    [ output ]: " + report.archivePath);
  // A Find result of 0 means the line starts with this text. The size after it depends on the
  // saved file and is left open.
  EXPECT_EQ(report.lines[2].Find("    [ project size ]: "), 0);
  EXPECT_EQ(report.lines[3].Find("    [ archive size ]: "), 0);
  // Again with the compiled file: the first archive is replaced.
  report = qv::document::ArchiveProject(*document, path, TRUE);
  ASSERT_TRUE(report.written);
  entries = Read(File("Lobby.qva"));
  ASSERT_EQ(entries.size(), 2u);
  // The order of entries is part of the check: the project file comes first and the compiled file
  // after it.
  EXPECT_EQ(entries[1].first, "Lobby.qvz");
  EXPECT_EQ(entries[1].second, (std::vector<std::uint8_t>{'c', 'o', 'm', 'p', 'i', 'l', 'e', 'd'}));
  // The .part file must be gone after a successful write as well, not only after a failed one.
  EXPECT_FALSE(std::filesystem::exists(File("Lobby.qva.part")));
}

TEST_F(ProjectArchiveTest, TheRuntimesOutputFolderTravelsWithoutItsHiddenFiles) {
  // One combination of target mode and simulation flag, with the extension of the folder it
  // selects. A null folder means that only the project file is archived.
  struct Case {
    const char* target;
    int simulation;
    const char* folder;  // the output folder that is archived, or none
  };
  // The flag changes the choice within one target: "Executable - PC" takes xexe with 0 and sim
  // with 1, while "Browser" takes xweb with 0 and nothing with 1.
  const Case cases[] = {{"Executable - PC", 0, "xexe"},  {"Executable - PC", 1, "sim"}, {"Executable - HPC", 0, "hexe"},
                        {"Executable - PPC", 1, "psim"}, {"Browser", 0, "xweb"},        {"Browser", 1, nullptr}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.simulation ? " simulated" : ""));
    // A fresh title for each case, Room1 to Room6, keeps the folders and archives of earlier cases
    // out of the later ones.
    const std::string title = "Room" + std::to_string(++n);
    auto document = Saved(title + ".qvp", "DOC-ARCHIVE-RT");
    document->GetPrjData()->m_strTargetMode = c.target;
    document->GetPrjData()->m_bSimulationMode = c.simulation;
    // All five folders exist in every case, so choosing the wrong one, or more than one, shows up
    // as wrong entry names.
    for (const char* out : {"xexe", "sim", "hexe", "psim", "xweb"}) {
      const std::string folder = File(title + "." + out);
      Write(folder + "/VAzar.qvx", out);
      Write(folder + "/pages/1.bin", "page");
      // Two kinds of hidden content: a file whose own name starts with a dot, and a plainly named
      // file inside a folder whose name does. Both must stay out.
      Write(folder + "/.cache", "hidden");
      Write(folder + "/.git/config", "hidden");
    }
    ASSERT_TRUE(qv::document::ArchiveProject(*document, CString(File(title + ".qvp").c_str()), TRUE).written);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Read(File(title + ".qva"))) names.push_back(name);
    std::vector<std::string> expected{title + ".qvp"};
    if (c.folder) {
      // For the first case the prefix is Room1.xexe, giving the entries Room1.xexe/VAzar.qvx and
      // Room1.xexe/pages/1.bin. The folder name is kept in the entry, relative to the project's
      // own folder. The lists are compared in order.
      const std::string prefix = title + "." + c.folder;
      expected.push_back(prefix + "/VAzar.qvx");
      expected.push_back(prefix + "/pages/1.bin");
    }
    EXPECT_EQ(names, expected);
  }
}

TEST_F(ProjectArchiveTest, AFailedArchiveLeavesNothingBehindAndTheEarlierArchiveStays) {
  auto document = Saved("Hall.qvp", "DOC-PAGES");
  const CString path(File("Hall.qvp").c_str());
  ASSERT_TRUE(qv::document::ArchiveProject(*document, path, FALSE).written);
  const std::vector<std::uint8_t> earlier = Bytes(File("Hall.qva"));
  // Lists the names directly inside the test folder, without going into subfolders. They are
  // sorted because a directory iterator promises no order, and two listings could otherwise differ
  // without any change on disk.
  const auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(File("")))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  // Taken once the first archive exists, so it includes Hall.qva. Comparing against it later
  // reveals a leftover under any name, not just the .part file.
  const std::vector<std::string> files = names();
  qv::document::ArchiveReport report;
  {
    // The new archive cannot be written whole.
    qvtest::ScopedFileSizeLimit limit(16);
    // The size limit lasts only for this block and is lifted before the checks. The report is
    // declared outside so that it outlives the block.
    report = qv::document::ArchiveProject(*document, path, FALSE);
  }
  EXPECT_FALSE(report.written);
  // The message joins the step that failed with the zip writer's reason, which names the entry.
  EXPECT_EQ(report.error, "The project could not be added to the archive: The entry Hall.qvp cannot be written.");
  // The earlier archive must match byte for byte, so a new one may take its place only after it
  // has been written whole.
  EXPECT_EQ(Bytes(File("Hall.qva")), earlier);
  EXPECT_EQ(names(), files);
  // Without the project file nothing is written.
  std::filesystem::remove(File("Hall.qvp"));
  // The document is still open in memory, but that is not enough: the archive is made from the
  // file on disk, which has just been removed.
  report = qv::document::ArchiveProject(*document, path, FALSE);
  EXPECT_FALSE(report.written);
  EXPECT_EQ(report.error, "The project file " + path + " was not found.");
  EXPECT_EQ(Bytes(File("Hall.qva")), earlier);
  EXPECT_FALSE(std::filesystem::exists(File("Hall.qva.part")));
}

TEST_F(ProjectArchiveTest, EachRackArchivesItsOwnCompiledOutput) {
  // A panel and the text that, appended to the project title, gives the one compiled entry
  // expected for it.
  struct Case {
    const char* panel;
    const char* compiled;  // the entry of the compiled output below the title
  };
  // For the first case the title is Site1, so the expected entry is Site1.pkxprj/app/start.xml.
  // The last panel has a single compiled file in place of a folder, giving Site4.qvz.
  const Case cases[] = {{"DOC-ARCHIVE-PELIX", ".pkxprj/app/start.xml"},
                        {"DOC-ARCHIVE-PELIXWEB", ".pkxprj/app/start.xml"},
                        {"DOC-ARCHIVE-NORVANE", ".Pelix/app/start.xml"},
                        {"DOC-PAGES", ".qvz"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    const std::string title = "Site" + std::to_string(++n);
    auto document = Saved(title + ".qvp", c.panel);
    // Every kind of compiled output lies beside the project; only the
    // panel's own is taken, and none without the request.
    for (const char* folder : {".pkxprj", ".Pelix", ".xexe"}) {
      // No case expects the .xexe folder; it is there to show that an output folder of another
      // kind is passed over.
      Write(File(title + folder + "/app/start.xml"), folder);
      Write(File(title + folder + "/.hidden"), "x");
    }
    Write(File(title + ".qvz"), "compiled");
    const CString path(File(title + ".qvp").c_str());
    // The same project is archived twice, first without and then with the compiled output. The
    // second archive replaces the first, so its list holds the project file once.
    ASSERT_TRUE(qv::document::ArchiveProject(*document, path, FALSE).written);
    EXPECT_EQ(Names(File(title + ".qva")), std::vector<std::string>{title + ".qvp"});
    ASSERT_TRUE(qv::document::ArchiveProject(*document, path, TRUE).written);
    EXPECT_EQ(Names(File(title + ".qva")), (std::vector<std::string>{title + ".qvp", title + c.compiled}));
  }
  // A runtime folder that is not there adds nothing.
  auto document = Saved("Bare.qvp", "DOC-ARCHIVE-PELIX");
  // The compiled output is asked for but does not exist. That is no failure: the archive is still
  // written and holds the project file alone.
  ASSERT_TRUE(qv::document::ArchiveProject(*document, CString(File("Bare.qvp").c_str()), TRUE).written);
  EXPECT_EQ(Names(File("Bare.qva")), std::vector<std::string>{"Bare.qvp"});
}

TEST_F(ProjectArchiveTest, TheProgressWindowShowsEachStageAndClosesOnEveryWayOut) {
  // The recorder is attached to the context before the document is made, so it is in place for
  // everything the archive shows.
  doctest::ProgressRecorder progress(context);
  auto document = Saved("Stage.qvp", "DOC-PAGES");
  const CString path(File("Stage.qvp").c_str());
  ASSERT_TRUE(qv::document::ArchiveProject(*document, path, FALSE).written);
  EXPECT_FALSE(document->IsProgressShown());
  const std::vector<std::string> stages{"Progress: Project is being archived. Please wait...",
                                        "Progress: Copying files.", "Progress: Compressing files. Please wait...",
                                        "Progress: Archive Finished. See log window for more details."};
  // Compared as a whole list, so an extra, missing or reordered stage text fails the test.
  EXPECT_EQ(progress.Texts(), stages);
  // A failure closes the window too.
  progress.lines.clear();
  {
    qvtest::ScopedFileSizeLimit limit(16);
    EXPECT_FALSE(qv::document::ArchiveProject(*document, path, FALSE).written);
  }
  EXPECT_FALSE(document->IsProgressShown());
  // The window itself must be gone after a failure, not merely reported as hidden.
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  const std::vector<std::string> seen = progress.Texts();
  // After a failure only the two ends are checked: the first stage was shown and the finished text
  // was not. How far the stages between them got is left open.
  EXPECT_NE(std::find(seen.begin(), seen.end(), stages.front()), seen.end());
  EXPECT_EQ(std::find(seen.begin(), seen.end(), stages.back()), seen.end());
}

TEST_F(ProjectArchiveTest, ASaveArchivesTheProjectWhenThePreferenceIsOn) {
  CQuorvelApp& app = GetQuorvelApp();
  // The ini path belongs to the application object and would carry over into later tests, so the
  // current one is kept to be put back.
  const CString previousIni = app.GetIniFilePath();
  const CString ini(File("quorvel.ini").c_str());
  app.SetIniFilePath(ini);
  // Restores the path in its destructor because a failed ASSERT returns from the test early and
  // would skip a plain statement at the end.
  struct Reset {
    CQuorvelApp& app;
    CString ini;
    ~Reset() { app.SetIniFilePath(ini); }
  } reset{app, previousIni};
  struct Case {
    const char* packagePrj;
    const char* includeQvz;
    std::vector<std::string> entries;  // none: no archive
  };
  const Case cases[] = {{"0", "1", {}}, {"1", "0", {"Keep.qvp"}}, {"1", "1", {"Keep.qvp", "Keep.qvz"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("PackagePrj=") + c.packagePrj + " IncludeQvz=" + c.includeQvz);
    // Removes the archive of the previous case, so that finding or not finding one below speaks
    // for this save alone. Removing a file that is not there is no error.
    std::filesystem::remove(File("Keep.qva"));
    // Both settings are in the ini file before the project is created and saved.
    ASSERT_TRUE(qv::WriteProfileText(ini, "Properties", "PackagePrj", c.packagePrj));
    ASSERT_TRUE(qv::WriteProfileText(ini, "Properties", "IncludeQvz", c.includeQvz));
    auto document = NewProject("Keep.qvp", "DOC-PAGES");
    document->CreatePageItem("Main", FALSE);
    Write(File("Keep.qvz"), "compiled");
    const CString path(File("Keep.qvp").c_str());
    ASSERT_TRUE(document->OnSaveDocument(path));
    if (c.entries.empty()) {
      EXPECT_FALSE(std::filesystem::exists(File("Keep.qva")));
    } else {
      // The archive holds the file as it was saved.
      auto entries = Read(File("Keep.qva"));
      ASSERT_FALSE(entries.empty());
      std::vector<std::string> names;
      for (const auto& entry : entries) names.push_back(entry.first);
      EXPECT_EQ(names, c.entries);
      EXPECT_EQ(entries[0].second, Bytes(File("Keep.qvp")));
      const std::vector<CString>& log = document->GetLog();
      // The save logs the same four lines that an archive report holds, at the end of the log.
      // Counted from the end, the heading is at size - 4 and the output path at size - 3, whatever
      // was logged before them.
      ASSERT_GE(log.size(), 4u);
      EXPECT_EQ(log[log.size() - 4], "---------- DONE ----------");
      EXPECT_EQ(log[log.size() - 3], "    [ output ]: " + CString(File("Keep.qva").c_str()));
    }
    // Closes the document before the next case creates a project under the same file name.
    document.reset();
  }
}

// A Kelvo Graphics project takes its user themes' packages and the
// package file beside each control's own file (once for all its controls)
// with it; system themes and controls without a package file stay out.
TEST_F(ProjectArchiveTest, AKelvoGraphicsProjectTakesItsUserThemesAndItsControlsPackages) {
  // Each package has its own text, so the byte checks at the end can tell which file was really
  // taken.
  Write(File("installed/Carbon.pelix_theme"), "user theme package");
  Write(File("installed/Steel.pelix_theme"), "system theme package");
  Write(File("controls/Button/Button.swf"), "movie");
  Write(File("controls/Button/Button.pkxc"), "button package");
  Write(File("controls/Slider/Slider.swf"), "movie");  // no package beside it
  context.themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon [User]/Carbon.xml"},
                                                     {"Steel.xml", "/themes/Steel [System]/Steel.xml"}};
  };
  const std::string carbon = File("installed/Carbon.pelix_theme");
  // Both packages exist on disk, but a path is returned for Carbon only; Steel gets an empty
  // string. The path is captured by value because the callback is stored in the context, outside
  // this function's locals.
  context.themes.userPackage = [carbon](const CString& name) {
    return name.CompareNoCase("Carbon.xml") == 0 ? CString(carbon.c_str()) : CString();
  };
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  ASSERT_TRUE(document->IsKelvoGraphicsProject());
  document->AddProjectTheme("Steel.xml");
  // Carbon.xml is there without having been added. Seeing both themes here proves that Steel is
  // later left out by choice and not because the project lacks it.
  ASSERT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Steel.xml"}));
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  ASSERT_TRUE(main && other);
  int id = 1;
  // Button is used on two pages and Slider on one, which covers both a package shared by controls
  // and a control without one.
  for (auto [page, movie] :
       {std::pair{main, "controls/Button/Button.swf"}, std::pair{main, "controls/Slider/Slider.swf"},
        std::pair{other, "controls/Button/Button.swf"}}) {
    mySWF& control = richtest::AddControl(*page, id++, "Control", CRect(0, 0, 40, 20), "Label");
    control.SwfPath = CString(File(movie).c_str());
  }
  document->SetFirstPage("Main");
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Lobby.qvp").c_str())))
      << (messages.empty() ? std::string() : messages.back());

  // The compiled file is not asked for, so the theme and control packages travel regardless of
  // that flag.
  const qv::document::ArchiveReport report =
      qv::document::ArchiveProject(*document, CString(File("Lobby.qvp").c_str()), FALSE);
  ASSERT_TRUE(report.written) << report.error.GetString();
  const auto entries = Read(File("Lobby.qva"));
  // Three controls and two themes come down to three entries: the project, Carbon's package, and
  // Button's package once for its two controls.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "Lobby.qvp");
  EXPECT_EQ(entries[1].first, "Carbon.pelix_theme");
  EXPECT_EQ(entries[1].second, Bytes(carbon));
  // Packages are stored under their bare file names, without the controls/Button folder they came
  // from.
  EXPECT_EQ(entries[2].first, "Button.pkxc");
  EXPECT_EQ(entries[2].second, Bytes(File("controls/Button/Button.pkxc")));
}

// With the compiled file asked for, a classic project's compiled file is
// made the project's own first: a compiled file older than the project is
// compiled again when the designer says Yes, and what is there then goes
// into the archive; a No leaves the older one to be archived.
TEST_F(ProjectArchiveTest, AnOlderCompiledFileIsCompiledAgainOnRequestBeforeItIsArchived) {
  auto document = Saved("Lobby.qvp", "DOC-PAGES");
  const std::string compiled = File("Lobby.qvz");
  // Written after the project was saved, so it would normally be the newer file. Its time is
  // therefore set to one hour before the project's.
  Write(compiled, "old");
  // The compiled file is older than the project.
  std::filesystem::last_write_time(compiled,
                                   std::filesystem::last_write_time(File("Lobby.qvp")) - std::chrono::hours(1));
  int compiles = 0;
  qv::document::UploadServices& services = context.upload;
  services.compiledFilePath = [&](CPrjDoc&) { return CString(compiled.c_str()); };
  // Stands in for the compiler: it counts its calls and rewrites the file with other text, so the
  // archived bytes show whether it ran before the file was packed.
  services.compile = [&](CPrjDoc&) {
    ++compiles;
    Write(compiled, "new");
    return 1;
  };
  struct Case {
    int answer;
    int compiles;
    const char* archived;
  };
  // No comes first because it leaves the old file and its time untouched, so the question arises
  // again for Yes. The other way round, the fresh file would no longer be older than the project.
  for (const Case& c : {Case{IDNO, 0, "old"}, Case{IDYES, 1, "new"}}) {
    SCOPED_TRACE(c.answer);
    compiles = 0;
    // Messages pile up across cases; clearing them makes the count of one below apply to this
    // case.
    messages.clear();
    answer = [&](const qv::ui::MessageBoxRequest&) { return c.answer; };
    const qv::document::ArchiveReport report =
        qv::document::ArchiveProject(*document, CString(File("Lobby.qvp").c_str()), TRUE);
    ASSERT_TRUE(report.written) << report.error.GetString();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Compiled file is older than project file. Re-compile ?");
    EXPECT_EQ(compiles, c.compiles);
    const auto entries = Read(File("Lobby.qva"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].first, "Lobby.qvz");
    EXPECT_EQ(std::string(entries[1].second.begin(), entries[1].second.end()), c.archived);
  }
  // The last answer refers to the loop's case, which no longer exists, so it must not stay
  // installed after the loop.
  answer = nullptr;
}
