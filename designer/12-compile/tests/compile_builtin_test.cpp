// The keypad and remote families, the panel's built-in project compiled
// with the project, and the GRN panel's built-in pictures and fonts.
#include "compile_driver_support.h"

// ---- the keypad and remote families ---------------------------------------------

TEST_F(CompileDriverTest, KeypadAndRemoteFamiliesCompileAProjectOfTheirPageSize) {
  struct Case {
    const char* panel;
    const char* output;
    bool sRecords;
  } cases[] = {{"OPLU", "Keys.hex", true},
               {"ZDLX-2", "Keys.Browser.bin", false},
               {"ZLT-1000C", "Keys.hex", false},
               {"RMT-500", "Keys.hex", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    auto doc = Project(c.panel, {"Main", "Second"}, "Keys.qvp");
    const bool keypad = std::string(c.panel) == "OPLU" || std::string(c.panel) == "ZDLX-2";
    // The keypads compile a border of the page too.
    if (keypad) doc->FindPageByName("Main")->GetDrawObjList()->AddTail(new CBorder(CRect(0, 20, 90, 40), TRUE));
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const std::string path = dir.file(c.output);
    ASSERT_TRUE(fs::exists(path)) << Joined(Lines(log));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::string(c.panel) == "RMT-500") {
      ASSERT_GE(bytes.size(), 64u);
      EXPECT_EQ(bytes.substr(12, 4), "_CCF");
      EXPECT_EQ(bytes.size() % 4, 0u);
      EXPECT_NE(bytes.find(std::string("\x04Main")), std::string::npos);
      EXPECT_NE(bytes.find(std::string("\x06Second")), std::string::npos);
    } else if (std::string(c.panel) == "ZLT-1000C") {
      EXPECT_EQ(bytes.substr(0, 12), std::string("\x0BRC,ZLT-1000"));
      // Two pages, the main record, sixteen hard keys and the device record.
      EXPECT_NE(bytes.find(std::string("\x04Main")), std::string::npos);
      EXPECT_NE(bytes.find(std::string("\x06Second")), std::string::npos);
      EXPECT_NE(bytes.find(std::string("\x04MAIN")), std::string::npos);
    } else if (c.sRecords) {
      EXPECT_EQ(bytes.substr(0, 2), "S3");
      EXPECT_EQ(bytes.substr(bytes.size() - 16), "S70500000000FA\r\n");
      EXPECT_FALSE(fs::exists(dir.file("Keys.bin")));
    } else {
      ASSERT_GE(bytes.size(), 8u);
      EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\xFF'));
      EXPECT_EQ(bytes[4], 8);  // the panel information comes first
      // The page "Main" holds its background's and the border's records:
      // its drawing section starts at offset 8 of the page data.
      bool found = false;
      for (std::size_t at = 0; at + 10 <= bytes.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
        const std::size_t total = (byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
        if (total == 0xFFFFFFFFu || total == 0) break;
        const std::size_t n = byte(at + 9);
        if (byte(at + 4) == 1 && bytes.substr(at + 10, n) == "Main") {
          const std::size_t data = at + ((10 + n + 3) & ~std::size_t{3});
          EXPECT_EQ((byte(data) << 8) | byte(data + 1), 8u);
          EXPECT_GE(byte(data + 11), 2u);
          found = true;
        }
        at += total;
      }
      EXPECT_TRUE(found);
    }
    fs::remove(path);
  }
}

TEST_F(CompileDriverTest, HandheldRemoteProjectsWriteTheRemoteDataFile) {
  auto doc = Project("ZDL-500", {"Main"}, "Hand.qvp");
  CPrjData* data = doc->GetPrjData();
  data->m_pRemote = std::make_unique<CRemoteData>();
  data->m_pRemote->header[5] = 1;
  data->m_nFavouritesGroup = 19;
  {
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const std::string path = dir.file("Hand.Hex");
    ASSERT_TRUE(fs::exists(path)) << Joined(Lines(log));
    EXPECT_EQ(fs::file_size(path), 21u + 86u + 356352u);
    EXPECT_TRUE(Has(Lines(log), "    [ output ]: " + path)) << Joined(Lines(log));
    EXPECT_TRUE(Has(Lines(log), "    [size]: 356,459 bytes")) << Joined(Lines(log));
    fs::remove(path);
  }
  // A record the remote cannot hold fails without a file.
  data->m_pRemote->devices[0].pageCount = 9;
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  EXPECT_FALSE(fs::exists(dir.file("Hand.Hex")));
  EXPECT_TRUE(Has(Lines(log), "    [ error ]: Group 1 has 9 pages; a group of the remote holds at most 4."))
      << Joined(Lines(log));
}

// ---- built-in project ---------------------------------------------------------

namespace {

// A host that knows the device database's folder.
class DatabaseHost : public qv::compile::ICompileHost {
 public:
  explicit DatabaseHost(std::string folder) : m_folder(std::move(folder)) {}
  CString GetDatabaseFolder() const override { return CString(m_folder.c_str()); }

 private:
  std::string m_folder;
};

}  // namespace

class BuiltInProjectTest : public CompileDriverTest {
 protected:
  // The panel's built-in project: a template with the pages, in an archive
  // encrypted with the password, in the database's template folder.
  void MakeBuiltInArchive(const std::vector<std::string>& pages, const char* password) {
    fs::create_directories(dir.file("made"));
    {
      auto tpl = Project("BIP-DESK", pages, "made/Desk.qvt");
      ASSERT_TRUE(tpl->OnSaveDocument(tpl->GetPathName()));
    }
    std::ifstream in(dir.file("made/Desk.qvt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::create_directories(dir.file("db/Templates/Quorvel"));
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(dir.file("db/Templates/Quorvel/Desk.zip")));
    ASSERT_TRUE(w.AddEncryptedBytes("Desk.QVT", bytes.data(), bytes.size(), 0, password, 7));
    ASSERT_TRUE(w.AddEncryptedBytes("notes.txt", "built in", 8, 0, password, 8));
    ASSERT_TRUE(w.Close());
    fs::remove_all(dir.file("made"));
  }
  static std::vector<std::string> PackageEntries(const std::string& archive) {
    std::vector<qv::zip::Entry> entries;
    qv::zip::ListEntries(archive, entries);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(BuiltInProjectTest, TheBuiltInTemplateAndTheProjectCompileIntoOnePackage) {
  MakeBuiltInArchive({"Header", "Status"}, qv::compile::kDefaultBuiltInPassword);
  auto doc = Project("BIP-DESK", {"Main", "Lights"});
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  DatabaseHost host(dir.file("db"));
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_EQ(compiler.GetOutcome(), 1);
  EXPECT_EQ(compiler.GetErrorCount(), 0);
  EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);
  // The template's pages first, then every page of the project.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Header", "Status", "Main", "Lights"}));
  const auto entries = PackageEntries(dir.file("Lobby.qvz"));
  for (const char* page : {"Header.qvpage", "Status.qvpage", "Main.qvpage", "Lights.qvpage", "FirstPage.qvinfo"})
    EXPECT_EQ(std::count(entries.begin(), entries.end(), page), 1) << page << "\n" << Joined(entries);
  // Nothing decrypted from the archive stays on disk: the template, the
  // other extracted file and the temporary folder are gone. The password
  // appears nowhere in the log.
  EXPECT_FALSE(fs::exists(dir.file("db/Templates/Quorvel/BuiltInTemp/Desk.QVT")));
  EXPECT_FALSE(fs::exists(dir.file("db/Templates/Quorvel/BuiltInTemp/notes.txt")));
  EXPECT_FALSE(fs::exists(dir.file("db/Templates/Quorvel/BuiltInTemp")));
  EXPECT_EQ(Joined(lines).find(qv::compile::kDefaultBuiltInPassword), std::string::npos);
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(),
                                          CString(dir.file("db/Templates/Quorvel/BuiltInTemp/Desk.QVT").c_str())),
            nullptr);
}

TEST_F(BuiltInProjectTest, AMissingArchiveOrAWrongPasswordFailsTheCompile) {
  auto doc = Project("BIP-DESK", {"Main"});
  DatabaseHost host(dir.file("db"));
  {
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log, nullptr, &host);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines, std::string("    [ error ]: ") + qv::compile::kBuiltInProjectMissing)) << Joined(lines);
    EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
    EXPECT_EQ(compiler.GetOutcome(), 2);
  }
  // The archive's password is a setting: an archive sealed with another
  // one cannot be read until the setting names it.
  MakeBuiltInArchive({"Header"}, "111otherpass22");
  {
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log, nullptr, &host);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines,
                    "    [ error ]: The built-in project could not be extracted. The entry Desk.QVT cannot be "
                    "decrypted: the archive password does not match."))
        << Joined(lines);
    EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
    EXPECT_EQ(Joined(lines).find("111otherpass22"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("Lobby.qvz")));
  }
  ASSERT_TRUE(qv::WriteProfileText(GetQuorvelApp().GetIniFilePath(), qv::compile::kBuiltInPasswordSection,
                                   qv::compile::kBuiltInPasswordKey, "111otherpass22"));
  {
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log, nullptr, &host);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  }
}

TEST_F(BuiltInProjectTest, HoldingCtrlLeavesTheBuiltInProjectOut) {
  // No archive exists: with Ctrl the panel is treated as one without a
  // built-in project, so the project compiles on its own.
  auto doc = Project("BIP-DESK", {"Main", "Lights"});
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  DatabaseHost inner(dir.file("db"));
  qv::compile::CKeyedCompileHost host(&inner, qv::compile::CompileKeys{TRUE, FALSE});
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Main", "Lights"}));
  // The right Ctrl key is a Ctrl key too.
  qv::compile::CKeyedCompileHost right(&inner, qv::compile::CompileKeys{FALSE, TRUE});
  EXPECT_TRUE(right.IsControlKeyDown());
  EXPECT_TRUE(right.IsRightControlKeyDown());
  EXPECT_EQ(right.GetDatabaseFolder(), CString(dir.file("db").c_str()));
}

// ---- GRN built-in mode ----------------------------------------------------------------

namespace {

// A host with a built-in images folder.
class ImagesHost : public qv::compile::ICompileHost {
 public:
  explicit ImagesHost(std::string folder) : m_folder(std::move(folder)) {}
  CString GetBuiltInImagesFolder() const override { return CString(m_folder.c_str()); }

 private:
  std::string m_folder;
};

std::uint32_t Be32(const std::vector<std::uint8_t>& d, size_t at) {
  return (std::uint32_t{d.at(at)} << 24) | (std::uint32_t{d.at(at + 1)} << 16) | (std::uint32_t{d.at(at + 2)} << 8) |
         d.at(at + 3);
}
unsigned Be16(const std::vector<std::uint8_t>& d, size_t at) { return (unsigned{d.at(at)} << 8) | d.at(at + 1); }

// One entry of the data file's directory, with the record it points at.
struct DirEntry {
  std::uint32_t offset, size;
  unsigned kind = 0;
  std::uint32_t index = 0;
};
// The directory of a GRN data file that begins with its 56-byte file
// header; every entry of nonzero size points at a record whose header
// carries the entry's own number as its file index.
std::vector<DirEntry> Directory(const std::vector<std::uint8_t>& d) {
  std::vector<DirEntry> out;
  const size_t dir = 56;
  EXPECT_EQ(Be16(d, dir + 4), 12u) << "the directory record";
  EXPECT_EQ(Be32(d, dir + 24), d.size()) << "the file's length";
  const std::uint32_t n = Be32(d, dir + 28);
  for (std::uint32_t i = 0; i < n; ++i) {
    DirEntry e{Be32(d, dir + 32 + 8 * i), Be32(d, dir + 36 + 8 * i)};
    if (e.size && i > 0) {
      e.kind = Be16(d, dir + e.offset + 4);
      e.index = Be32(d, dir + e.offset + 16);
      EXPECT_EQ(Be32(d, dir + e.offset), e.size) << "entry " << i;
    }
    out.push_back(e);
  }
  return out;
}

}  // namespace

class GrnBuiltInTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    fs::create_directories(dir.file("images/Icons"));
    for (const char* name : {"Battery.bmp", "Signal.bmp"}) {
      const std::vector<BYTE> bmp = qv::demo::MakeDemoBitmap(16, 16, 3);
      std::ofstream(dir.file(std::string("images/Icons/") + name), std::ios::binary)
          .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    }
    previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.GetString());
      return IDOK;
    });
    SetQuietMode(0);
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(previous);
    CompileDriverTest::TearDown();
  }
  // Compiles the project of GRN-500 with the keys held; the data file.
  std::vector<std::uint8_t> CompileGrn(CPrjDoc& doc, qv::compile::CompileKeys keys, int expected = 1) {
    CCompileLogWindow log;
    CancelAfter progress(1 << 30);
    ImagesHost images(dir.file("images"));
    qv::compile::CKeyedCompileHost host(&images, keys);
    CProjectCompiler compiler(doc, &log, &progress, &host);
    compiler.SetGrnConversionFactory([] {
      auto conv = std::make_unique<CGRNProjectConversion>();
      conv->SetKeepBinary(1);
      return conv;
    });
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), expected) << Joined(Lines(log));
    EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);
    pages = progress.pages;
    lines = Lines(log);
    std::ifstream in(dir.file("Lobby.bin"), std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  qv::ui::MessageBoxPresenter previous;
  std::vector<std::string> boxes;
  std::vector<std::string> pages;
  std::vector<std::string> lines;
};

// Right Ctrl: the data file holds the panel's built-in pictures and fonts
// in the built-in directory (16 fixed or empty entries, the pictures by
// their number, the font by its id) and no page.
TEST_F(GrnBuiltInTest, RightCtrlCompilesTheBuiltInPicturesAndFontsInPlaceOfThePages) {
  auto doc = Project("GRN-500", {"Main", "Lights"});
  const auto data = CompileGrn(*doc, {FALSE, TRUE});
  EXPECT_TRUE(pages.empty()) << "no page is converted";
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  ASSERT_GT(data.size(), 200u);
  const auto entries = Directory(data);
  ASSERT_EQ(entries.size(), 19u);
  for (size_t i = 6; i < 16; ++i) EXPECT_EQ(entries[i].size, 0u) << "entry " << i;
  // The two pictures (image records, compressed) and the font.
  EXPECT_EQ(entries[16].kind, 5u);
  EXPECT_EQ(entries[16].index, 16u);
  EXPECT_EQ(entries[17].kind, 5u);
  EXPECT_EQ(entries[17].index, 17u);
  EXPECT_EQ(entries[18].kind, 3u);
  EXPECT_EQ(entries[18].index, 18u);
  // The special references of a built-in file.
  EXPECT_EQ(Be32(data, 56 + entries[1].offset + 20), 7u);
  EXPECT_EQ(Be32(data, 56 + entries[1].offset + 24), 0x8002u);
  // The pictures were taken into the project.
  EXPECT_NE(doc->FindImageResource("Battery.bmp", FALSE), nullptr);
}

// A picture that the project holds is taken from it; one that neither the
// project nor the folder has is named in a warning of the compile log (no
// box) and left out.
TEST_F(GrnBuiltInTest, APictureThatCannotBeHadIsReportedAndLeftOut) {
  fs::remove(dir.file("images/Icons/Signal.bmp"));
  auto doc = Project("GRN-500", {"Main"});
  auto item = std::make_unique<CResourceItem>(doc.get(), CResourceItem::kImage, CString("Battery.bmp"), FALSE);
  item->SetData(qv::demo::MakeDemoBitmap(8, 8, 1));
  doc->AddItem(std::move(item));
  fs::remove(dir.file("images/Icons/Battery.bmp"));
  const auto data = CompileGrn(*doc, {FALSE, TRUE});
  EXPECT_EQ(boxes, std::vector<std::string>{});
  // The compile's progress marks may follow it on its line.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind(
               "    [ warning ]: The built-in picture Signal.bmp (number 2) is neither in the project nor in the "
               "built-in images folder; it is left out.",
               0) == 0;
  })) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  const auto entries = Directory(data);
  ASSERT_EQ(entries.size(), 18u);
  EXPECT_EQ(entries[16].kind, 5u) << "the project's picture";
  EXPECT_EQ(entries[17].kind, 3u) << "the font behind it";
}

// Without right Ctrl (Ctrl alone too) the pages are compiled as ever and no
// built-in picture is written.
TEST_F(GrnBuiltInTest, WithoutRightCtrlThePagesAreCompiled) {
  auto doc = Project("GRN-500", {"Main", "Lights"});
  const auto data = CompileGrn(*doc, {TRUE, FALSE});
  EXPECT_EQ(pages, (std::vector<std::string>{"Main", "Lights"}));
  EXPECT_TRUE(boxes.empty());
  for (const DirEntry& e : Directory(data)) EXPECT_NE(e.kind, 5u);
}
