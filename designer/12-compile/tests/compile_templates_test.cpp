// The compile driver and the page templates of a panel: template pages the
// project lacks, and the built-in references of the GRN templates.
#include "compile_driver_support.h"

namespace {

// A host that knows the templates folder.
class TemplateHost : public qv::compile::ICompileHost {
 public:
  explicit TemplateHost(std::string folder) : m_folder(std::move(folder)) {}
  CString GetTemplatesFolder() const override { return CString(m_folder.c_str()); }

 private:
  std::string m_folder;
};

TEST_F(CompileDriverTest, PanelsWithAPageTemplateCompileTheTemplatePagesTheProjectLacks) {
  fs::create_directories(dir.file("templates"));
  {
    auto tpl = Project("TPL-DESK", {"Header", "Footer", "Other"}, "templates/Desk.qvt");
    ASSERT_TRUE(tpl->OnSaveDocument(tpl->GetPathName()));
  }
  auto doc = Project("TPL-DESK", {"Main", "footer", "Extra"});
  doc->FindPageByName("Extra")->GetPageData()->m_bCompile = 0;
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  TemplateHost host(dir.file("templates"));
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  // Only the template's Header (the project has a footer page of its own)
  // is compiled, without a page line; the walk notes the excluded page.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Header"}));
  const auto lines = Lines(log);
  EXPECT_FALSE(Has(lines, "Header")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "Extra - [ not compiled ]")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);

  // A template that is not there leaves the ordinary page loop.
  TemplateHost nowhere(dir.file("none"));
  CCompileLogWindow log2;
  CancelAfter progress2(1 << 30);
  CProjectCompiler plain(*doc, &log2, &progress2, &nowhere);
  plain.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(plain.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log2));
  EXPECT_EQ(progress2.pages, (std::vector<std::string>{"Main", "footer"}));
}

// The GRN family compiles the project's own pages in the template route,
// each with the device database's built-in subpage references: at the
// database's place (not sized to their subpage), bound to the page they
// name (the project's own before the template's), and never left on the
// project's pages, also when the compile fails on the way.
class GrnTemplateTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    fs::create_directories(dir.file("templates"));
    auto tpl = Project("GRN-TPL", {"Home", "*Status", "*Lights", "*Clock"}, "templates/Grn.qvt");
    ASSERT_TRUE(tpl->OnSaveDocument(tpl->GetPathName()));
  }
  // Each page's objects (kind and rectangle) as text.
  static std::vector<std::string> PageObjects(CPrjDoc& doc) {
    std::vector<std::string> out;
    CPrjDocIterator it(&doc);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
      std::string line = std::string(page->GetPageName().GetString()) + ":";
      CObList* list = page->GetDrawObjList();
      for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* obj = static_cast<CDrawObj*>(list->GetNext(pos));
        const CRect& r = obj->GetPosition();
        line += " " + std::to_string(obj->GetClassID()) + "@" + std::to_string(r.left) + "," + std::to_string(r.top) +
                "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
      }
      out.push_back(line);
    }
    return out;
  }
  static std::function<std::unique_ptr<CGRNProjectConversion>()> KeepBinary() {
    return [] {
      auto conv = std::make_unique<CGRNProjectConversion>();
      conv->SetKeepBinary(1);
      return conv;
    };
  }
  static size_t Count(const std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& what) {
    size_t n = 0;
    for (auto at = data.begin(); (at = std::search(at, data.end(), what.begin(), what.end())) != data.end(); ++at) ++n;
    return n;
  }
  // The 20-byte subpage record's first 18 bytes: offsets, the rectangle
  // (right and bottom inclusive) and the join.
  static std::vector<std::uint8_t> Record(int left, int top, int right, int bottom, int join) {
    std::vector<std::uint8_t> out;
    for (int v : {0, left, 0, top, 0, right - 1, 0, bottom - 1, join}) {
      out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    return out;
  }
};

TEST_F(GrnTemplateTest, TheProjectsPagesCompileWithTheBuiltInReferences) {
  auto doc = Project("GRN-TPL", {"Main", "Lights", "*Lights2", "Extra"}, "Grn.qvp");
  doc->FindPageByName("Extra")->GetPageData()->m_bCompile = 0;
  const auto before = PageObjects(*doc);
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  TemplateHost host(dir.file("templates"));
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  compiler.SetGrnConversionFactory(KeepBinary());
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  // The subpage first, the template pages the project lacks (not its own
  // "Lights"), then the first page once and the other pages; the excluded
  // page is noted.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Lights2", "Status", "Clock", "Main", "Lights"}));
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "Main")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "Lights") || Has(lines, "Lights ")) << Joined(lines);
  EXPECT_EQ(Joined(lines).find("Status"), std::string::npos) << Joined(lines);
  EXPECT_TRUE(Has(lines, "Extra - [ not compiled ]")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  // Both project pages hold the two references at the database's places
  // with their joins; the entry of another kind adds none.
  const auto data = qvtest::ReadFileBytes(dir.file("Grn.bin"));
  EXPECT_EQ(Count(data, Record(20, 10, 120, 60, 7)), 2u);
  EXPECT_EQ(Count(data, Record(0, 0, 50, 50, 9)), 2u);
  EXPECT_EQ(Count(data, Record(0, 0, 10, 10, 0)), 0u);
  // No reference stays on a page.
  EXPECT_EQ(PageObjects(*doc), before);
}

TEST_F(GrnTemplateTest, AReferenceToNoPageFailsTheCompileAndLeavesNoReferenceBehind) {
  auto doc = Project("GRN-TPL-GONE", {"Main", "Lights"}, "Grn.qvp");
  AddObjects(doc->FindPageByName("Main"), 3, 0, 2);
  const auto before = PageObjects(*doc);
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  TemplateHost host(dir.file("templates"));
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  compiler.SetGrnConversionFactory(KeepBinary());
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  EXPECT_NE(Joined(lines).find("[Main]:[Subpage]: Subpage reference can not find subpage source, 'Gone'."),
            std::string::npos)
      << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
  // The walk stopped at the failed first page.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Status", "Main"}));
  EXPECT_EQ(PageObjects(*doc), before);
  EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);
}

}  // namespace
