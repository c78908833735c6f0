// The devices of a Kelvo Graphics project's data sources: the DSP files
// written as ".dsx" files, packed into the devices archive beside the
// project, the question when an archive is there already, and the
// compile's check of the data sources' Kelvo Object IDs.
#include "compile_driver_support.h"

#include "qvbridge/myswf.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"
#include "qvui/msgbox.h"

namespace device_export_test {

CProperty* AddValue(CProperty* parent, const char* name, const char* value, int kind = 1) {
  CProperty* p = parent->AddChildProperty(name, name, kind, 0);
  p->SetValue(value);
  return p;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr const char kUtf16[] = "<?xml version=\"1.0\" encoding=\"UTF-16\" ?>";

struct DspFile {
  const char* name;
  std::string script;
};

class DeviceExportTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    // A new Kelvo Graphics project takes the first installed theme.
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    SetQuietMode(0);
    m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      questions.push_back(r.text.GetString());
      return answer;
    });
    doc = Project("PELIX-UI", {"Main"});
    root = doc->GetProjectSWF().PropertyRoot;
    ASSERT_NE(root, nullptr);
    CProperty* properties = root->AddChildProperty("Properties", "Properties", 0, 0);
    sources = properties->AddChildProperty("DataSources", "DataSources", 0, 0);
    count = AddValue(sources, "DataSourceCount", "0");
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(m_previous);
    doc.reset();
    CompileDriverTest::TearDown();
  }

  // Data source n with its Kelvo Object ID and DSP files.
  CProperty* AddSource(int n, const char* id, const std::vector<DspFile>& files) {
    CString label;
    label.Format("DataSource uid=\"%d\"", n);
    CProperty* source = sources->AddChildProperty("DataSource", label, 0, 0);
    AddValue(source, "FriendlyName", "Tuner");
    AddValue(source, "HelpID", "42");
    AddValue(source, "DSPGUID", "DDDDDDDD-0000-1111-2222-333333333333");
    AddValue(source, "ControlJoin", id, 48);
    CProperty* dsp = source->AddChildProperty("DSPFiles", "DSPFiles", 0, 0);
    AddValue(dsp, "NumFiles", std::to_string(files.size()).c_str());
    for (std::size_t i = 0; i < files.size(); ++i) {
      CString fileLabel;
      fileLabel.Format("File uid=\"%d\"", static_cast<int>(i + 1));
      CProperty* file = dsp->AddChildProperty("File", fileLabel, 1, 0);
      file->SetValue(files[i].name);
      AddValue(file, "XMLScript", files[i].script.c_str());
    }
    count->SetValue(std::to_string(n).c_str());
    return source;
  }

  std::string Path(const std::string& name) const { return dir.file(name); }
  std::vector<std::string> Entries(const std::string& archive) const {
    std::vector<qv::zip::Entry> list;
    EXPECT_TRUE(qv::zip::ListEntries(archive, list)) << archive;
    std::vector<std::string> names;
    for (const auto& e : list) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Entry(const std::string& archive, const std::string& name) const {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(qv::zip::ReadEntry(archive, name, bytes)) << name;
    return std::string(bytes.begin(), bytes.end());
  }

  std::unique_ptr<CPrjDoc> doc;
  CProperty* root = nullptr;
  CProperty* sources = nullptr;
  CProperty* count = nullptr;
  std::vector<std::string> questions;
  int answer = IDYES;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

// Every data source's files go into the archive under their own names; a
// name without ".dsx" gets it; the markup before the UTF-16 declaration is
// what a file holds, written as the XML reader writes it; a script without
// the declaration (as an imported device file is kept) is written whole;
// an empty script and a file without a name write nothing of their own.
// The work folder is gone afterwards.
TEST_F(DeviceExportTest, TheDataSourcesFilesArePackedIntoTheDevicesArchive) {
  AddSource(1, "9",
            {{"Tuner.DSX", std::string("<Device Name=\"Tuner\"><Preset Id='1'/></Device>") + kUtf16 + "<ignored/>"},
             {"Amp", std::string("<Amp/>") + kUtf16},
             {"", std::string("<Nameless/>") + kUtf16},
             {"Empty", ""}});
  AddSource(2, "7", {{"Loose.dsx", "<NoDeclaration/>"}});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.ProcessDataSourceDevices(root, 0);
  const std::string archive = Path("Lobby.Devices");
  EXPECT_EQ(compiler.GetPackedDevicesArchive(), CString(archive.c_str()));
  EXPECT_EQ(Entries(archive), (std::vector<std::string>{"Amp.dsx", "Loose.dsx", "Tuner.DSX"}));
  EXPECT_EQ(Entry(archive, "Tuner.DSX"), "<Device Name=\"Tuner\">\n    <Preset Id=\"1\" />\n</Device>\n");
  EXPECT_EQ(Entry(archive, "Amp.dsx"), "<Amp />\n");
  EXPECT_EQ(Entry(archive, "Loose.dsx"), "<NoDeclaration />\n");
  EXPECT_FALSE(fs::exists(Path("Lobby.qvp.Devices")));
  EXPECT_TRUE(questions.empty());
  const auto lines = Lines(log);
  EXPECT_NE(Joined(lines).find("[Export Devices]"), std::string::npos) << Joined(lines);
  EXPECT_NE(Joined(lines).find(archive), std::string::npos) << Joined(lines);
}

// An archive already there: Yes replaces it, No writes the first free
// numbered name, Cancel keeps it and throws the new files away; in quiet
// mode nobody is asked and the box's default (Yes) replaces it.
TEST_F(DeviceExportTest, AnArchiveAlreadyThereIsReplacedKeptBesideOrLeftAsTheDesignerAnswers) {
  AddSource(1, "9", {{"Tuner", std::string("<Tuner/>") + kUtf16}});
  std::ofstream(Path("Lobby.Devices")) << "old";
  std::ofstream(Path("Lobby(1).Devices")) << "older";
  const std::string question = "The project file " + Path("Lobby.Devices") +
                               " already exists. Would you like to overwrite ?\nYES - will overwrite the existing "
                               "file.\nNO - will create new file with a different name.\nCANCEL - cancels the "
                               "operation.";
  const struct {
    int quiet;
    int answer;
    const char* packed;
  } cases[] = {
      {0, IDCANCEL, ""}, {0, IDNO, "Lobby(2).Devices"}, {0, IDYES, "Lobby.Devices"}, {1, IDCANCEL, "Lobby.Devices"}};
  for (const auto& c : cases) {
    questions.clear();
    answer = c.answer;
    SetQuietMode(c.quiet);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    compiler.ProcessDataSourceDevices(root, 0);
    SetQuietMode(0);
    EXPECT_EQ(questions, c.quiet ? std::vector<std::string>{} : std::vector<std::string>{question}) << c.answer;
    EXPECT_EQ(compiler.GetPackedDevicesArchive(), CString(*c.packed ? Path(c.packed).c_str() : "")) << c.answer;
    if (*c.packed) {
      EXPECT_EQ(Entry(Path(c.packed), "Tuner.dsx"), "<Tuner />\n") << c.answer;
    } else {
      EXPECT_EQ(ReadFile(Path("Lobby.Devices")), "old");
    }
    EXPECT_FALSE(fs::exists(Path("Lobby.qvp.Devices"))) << c.answer;
  }
  EXPECT_EQ(ReadFile(Path("Lobby(1).Devices")), "older");
}

// The grid's export: the "DataSources" list row exports every data source
// into one archive; data-source rows selected export theirs into one
// archive; other rows selected beside them add nothing, and rows with
// nothing to write pack no archive.
TEST_F(DeviceExportTest, TheRowsSelectedInTheGridExportTheirDataSourcesIntoOneArchive) {
  CProperty* tuner = AddSource(1, "9", {{"Tuner", std::string("<Tuner/>") + kUtf16}});
  CProperty* amp = AddSource(2, "7", {{"Amp", "<Amp/>"}});
  CProperty* spare = AddSource(3, "8", {});
  const struct {
    std::vector<CProperty*> rows;
    int kind;
    std::vector<std::string> entries;
  } cases[] = {
      {{sources}, -1, {"Amp.dsx", "Tuner.dsx"}},
      {{tuner, amp}, 2, {"Amp.dsx", "Tuner.dsx"}},
      {{amp, count}, 1, {"Amp.dsx"}},
      {{spare}, 0, {}},
      {{count}, 0, {}},
  };
  for (const auto& c : cases) {
    fs::remove(Path("Lobby.Devices"));
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.ExportDataSourceRows(c.rows, c.kind), !c.entries.empty()) << c.kind;
    const CString packed = compiler.GetPackedDevicesArchive();
    if (c.entries.empty()) {
      EXPECT_EQ(packed, CString()) << c.kind;
      EXPECT_FALSE(fs::exists(Path("Lobby.Devices"))) << c.kind;
      EXPECT_TRUE(Lines(log).empty()) << Joined(Lines(log));
    } else {
      EXPECT_EQ(packed, CString(Path("Lobby.Devices").c_str())) << c.kind;
      EXPECT_EQ(Entries(Path("Lobby.Devices")), c.entries) << c.kind;
      EXPECT_EQ(Entry(Path("Lobby.Devices"), "Amp.dsx"), "<Amp />\n");
      EXPECT_NE(Joined(Lines(log)).find("[Export Devices]"), std::string::npos) << Joined(Lines(log));
    }
    EXPECT_FALSE(fs::exists(Path("Lobby.qvp.Devices"))) << c.kind;
  }
  EXPECT_TRUE(questions.empty());
}

// A device file that cannot be written (a file stands where the work
// folder goes) is named in a warning and counts as not exported: no
// archive is packed and the file in the way stays.
TEST_F(DeviceExportTest, ADeviceFileThatCannotBeWrittenIsNamedAndNothingIsPacked) {
  CProperty* tuner = AddSource(1, "9", {{"Tuner", "<Tuner/>"}});
  std::ofstream(Path("Lobby.qvp.Devices")) << "in the way";
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_FALSE(compiler.ExportDataSourceRows({tuner}, 1));
  EXPECT_EQ(compiler.GetWarningCount(), 1);
  EXPECT_TRUE(Has(Lines(log), "    [ warning ]: The device file Tuner.dsx could not be written into " +
                                  Path("Lobby.qvp.Devices") + "."))
      << Joined(Lines(log));
  EXPECT_EQ(compiler.GetPackedDevicesArchive(), CString());
  EXPECT_FALSE(fs::exists(Path("Lobby.Devices")));
  EXPECT_EQ(ReadFile(Path("Lobby.qvp.Devices")), "in the way");
}

// A file name with a folder part is not written anywhere; the others are.
TEST_F(DeviceExportTest, AFileNameWithAFolderPartIsNotExported) {
  AddSource(1, "9", {{"../Escape", std::string("<Bad/>") + kUtf16}, {"Good", std::string("<Good/>") + kUtf16}});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.ProcessDataSourceDevices(root, 0);
  EXPECT_EQ(Entries(Path("Lobby.Devices")), std::vector<std::string>{"Good.dsx"});
  EXPECT_FALSE(fs::exists(Path("Escape.dsx")));
  EXPECT_NE(Joined(Lines(log))
                .find("The device file name \"../Escape\" of DataSource uid=\"1\" is not a plain file name; it was not "
                      "exported."),
            std::string::npos)
      << Joined(Lines(log));
}

// The compile only checks: a data source without a Kelvo Object ID is
// named in a warning and no device file or archive is written; a project
// without data sources writes nothing either.
TEST_F(DeviceExportTest, TheCompilesCheckWritesNoDevices) {
  AddSource(1, "9", {{"Tuner", std::string("<Tuner/>") + kUtf16}});
  AddSource(2, "0", {});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.ProcessDataSourceDevices(root, 1);
  const std::string text = Joined(Lines(log));
  EXPECT_NE(text.find("Data Source-2 in the project-level properties has an unassigned Kelvo Object ID. ZKGD for "
                      "Data Source-2 will not be generated."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Data Source-1 "), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(Path("Lobby.Devices")));
  EXPECT_FALSE(fs::exists(Path("Lobby.qvp.Devices")));

  sources->DeleteChild(count);
  CProjectCompiler again(*doc, &log);
  again.ProcessDataSourceDevices(root, 0);
  EXPECT_FALSE(fs::exists(Path("Lobby.Devices")));
  EXPECT_EQ(again.GetPackedDevicesArchive(), CString());
}

}  // namespace device_export_test
