// The compile driver: whole compiles of projects with pages, subpages and
// objects for the generic family (with the output steps that are not built
// stood in), cancels and failed writes, the compile log's lines, counters
// and outcome, the display-list size check, and the small rules (output
// paths, page names, grouped digits, Run As arguments).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "compile_driver_support.h"
#include "qvdocument/prerendermemory.h"
#include "qvui/msgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/richpages.h"
#include "qvmodel/imagestates.h"
#include "qvobjects/panelimage.h"
#include "qvpropgrid/gridmanager.h"
#include "qvpropgrid/gridrows.h"

namespace {

// ---- whole compiles ----------------------------------------------------------

TEST_F(CompileDriverTest, PagesSubpagesAndTheFirstPageCompileForTheGenericFamily) {
  // NAV-DESK converts subpages first (navigation mode 1), then the first
  // page and the other pages.
  auto doc = Project("NAV-DESK", {"Main", "*Popup", "Lights", "*Keypad", "Audio"});
  // Audio is taken out of the compile but stays in the project. It still gets its own log line,
  // "Audio - [ not compiled ]", yet it is missing from the progress pages checked below and adds
  // neither a warning nor an error.
  doc->FindPageByName("Audio")->GetPageData()->m_bCompile = 0;
  CCompileLogWindow log;
  // The number sets how late the cancel comes. 1 << 30 is far more than this small project uses
  // up, so the compile reaches its end; the cancel tests pass small numbers instead.
  CancelAfter progress(1 << 30);
  CProjectCompiler compiler(*doc, &log, &progress);
  // The compile makes the conversion itself through this factory, so the factory has to be set
  // before RunCompile. The test never holds the object.
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1);
  const auto lines = Lines(log);
  const std::string path = dir.file("Lobby.qvp");
  const std::string base = dir.file("Lobby");
  std::vector<std::string> expected = {"---------- Compiling for NAV-DESK: [" + path + "] ----------",
                                       // The first page's line keeps the blank of the spinner frame that
                                       // its conversion showed.
                                       "Popup", "Keypad", "Main ", "Lights", "Audio - [ not compiled ]"};
  // The assert stops the test before the loop could index past the end of a log that is too short.
  // Only the first six lines are compared by position; the output and summary lines after them are
  // looked up by their text.
  ASSERT_GE(lines.size(), expected.size()) << Joined(lines);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "    [ output ]: " + base + ".qvz")) << Joined(lines);
  EXPECT_EQ(lines.back(), "0 warning(s), 0 error(s)");
  EXPECT_EQ(compiler.GetOutcome(), 1);
  EXPECT_EQ(compiler.GetWarningCount(), 0);
  EXPECT_EQ(compiler.GetErrorCount(), 0);
  // The conversion belongs to the run: once RunCompile has returned, the compiler no longer hands
  // one out, so nothing may keep using that pointer after a compile.
  EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);
  // Progress sees the plain page names in compile order: both subpages, then the first page, then
  // Lights. The spinner's blank after "Main" exists in the log only.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Popup", "Keypad", "Main", "Lights"}));
  // The stamp file beside the output holds the UTC time alone.
  std::ifstream hash(base + ".qvz.hash");
  std::string stamp((std::istreambuf_iterator<char>(hash)), {});
  // "YYYY-MM-DD" fills indexes 0 to 9, so the 'T' stands at 10, and "hh:mm:ss" ends at 18, which
  // makes 19 characters. The stream iterators do not skip white space, so a line end after the
  // time would make 20 and fail here.
  EXPECT_EQ(stamp.size(), 19u);
  EXPECT_EQ(stamp[10], 'T');
}

// While a compile runs the property grid loads nothing (a project-wide
// operation); once it ends, successful or cancelled, it loads again.
TEST_F(CompileDriverTest, TheGridLoadsNothingWhileACompileRunsAndLoadsAfterItHowEverItEnded) {
  CPropertyGridManager manager;
  qv::propgrid::CPropertyGridRows rows(manager);
  // The grid and the compile share this one state object. The compile raises batchOperation in it,
  // and the grid is expected to refuse loads while it is raised; with a state of its own the grid
  // would know nothing of the compile.
  rows.SetRichPageState(context.richPages.get());
  CProperty shown(0, "Shown", nullptr, 1);
  shown.AddChildProperty("Row", "Row", 2, 1)->SetValue("1");
  // At each page begun: the mark, and whether a load of the tree ran.
  class Watching : public CancelAfter {
   public:
    // The grid, the tree and the state are held by reference, so they must outlive the progress
    // object. All three are made before the loop that creates it.
    Watching(int n, qv::propgrid::CPropertyGridRows& grid, CProperty& tree, const FlashAppState& state)
        : CancelAfter(n), m_grid(grid), m_tree(tree), m_state(state) {}
    void PageBegun(const qv::ProgressState& s) override {
      CancelAfter::PageBegun(s);
      // Loading null first empties the grid. Without it, a root left from an earlier load would
      // read as "loaded" even if the load on the next line was refused.
      m_grid.LoadProperties(nullptr);
      m_grid.LoadProperties(&m_tree);
      // Each entry joins the two facts that must hold at the same moment: "1 refused" means the
      // mark is up and the grid has no root. The mark is read inside the callback because it is
      // down again by the time RunCompile returns.
      seen.push_back(std::to_string(m_state.batchOperation) + (m_grid.GetRootProperty() ? " loaded" : " refused"));
    }
    std::vector<std::string> seen;

   private:
    qv::propgrid::CPropertyGridRows& m_grid;
    CProperty& m_tree;
    const FlashAppState& m_state;
  };
  // The first run finishes and returns 1; the second is cancelled after 2 pumps and returns 0.
  // Both must lower the mark, so a cancel may not leave the compile by a path that skips this.
  for (const int pumps : {1 << 30, 2}) {
    SCOPED_TRACE(pumps);
    auto doc = Project("NAV-DESK", {"Main", "*Popup", "Lights"});
    CCompileLogWindow log;
    Watching progress(pumps, rows, shown, *context.richPages);
    CProjectCompiler compiler(*doc, &log, &progress);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), pumps > 2 ? 1 : 0);
    // An empty list would let the loop below pass without checking anything. It also shows that
    // the cancelled run got as far as beginning a page.
    ASSERT_FALSE(progress.seen.empty());
    for (const std::string& moment : progress.seen) EXPECT_EQ(moment, "1 refused");
    EXPECT_EQ(context.richPages->batchOperation, 0);
    rows.LoadProperties(nullptr);
    rows.LoadProperties(&shown);
    EXPECT_EQ(rows.GetRootProperty(), &shown);
    // The grid keeps a pointer to the tree it loaded. Emptying it gives the next run a clean
    // start, and after the last run it leaves no pointer to "shown", which is destroyed before
    // "rows".
    rows.LoadProperties(nullptr);
  }
}

// A cancel is an outcome of its own: RunCompile returns 0 as it does for a failure, but the
// outcome is 3 where success gives 1 and failure 2, and no error is counted. Callers that need to
// tell the two apart must ask GetOutcome.
TEST_F(CompileDriverTest, CancelAtSeveralPointsEndsCanceledAndNeverSuccessful) {
  // The values move the cancel from the very start (0) to later points of the run. Whichever step
  // notices it, the log has to end the same way.
  for (int pumps : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(pumps);
    auto doc = Project("QLT-5000", {"Main", "*Popup", "Lights", "Rooms"});
    // Two objects on each of the four pages give the compile more work, so that even the latest
    // cancel, at 5, still comes before the end.
    for (const char* page : {"Main", "Popup", "Lights", "Rooms"}) AddObjects(doc->FindPageByName(page), 20, 1, 2);
    CCompileLogWindow log;
    CancelAfter progress(pumps);
    CProjectCompiler compiler(*doc, &log, &progress);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines, "---------- Canceled ----------")) << Joined(lines);
    EXPECT_FALSE(Has(lines, "---------- Successful ----------")) << Joined(lines);
    EXPECT_EQ(compiler.GetOutcome(), 3);
    EXPECT_EQ(compiler.GetErrorCount(), 0);
    // The stamp file marks a finished output, so a cancelled compile must not leave one behind.
    EXPECT_FALSE(fs::exists(dir.file("Lobby.qvz.hash")));
  }
}

TEST_F(CompileDriverTest, ASecondReferenceToASubpageDuplicatesTheFocusRecordsOfItsButtons) {
  auto doc = Project("NAV-DESK", {"Main", "*Menu"});
  CPrjItem* menu = doc->FindPageByName("Menu");
  // The page takes over the new button once AddObject has accepted it, and the test does not
  // delete it. The returned pointer is used just to set the navigation while the page lives.
  auto button = [](CPrjItem* page, int left, const char* name) {
    auto* b = new CPanelPushButton(CRect(left, 0, left + 40, 20), TRUE);
    b->AssignNavigationName(name);
    EXPECT_NE(page->AddObject(b), 0);
    return b;
  };
  // The moves name their targets by navigation name: right from M1 goes to M2, and left from M2
  // goes back to M1. Both targets are inside the subpage, so a second reference needs its own
  // copies of them.
  button(menu, 0, "M1")->m_strNavTarget[qv::objects::kDirectionRight] = "M2";
  button(menu, 50, "M2")->m_strNavTarget[qv::objects::kDirectionLeft] = "M1";
  CPrjItem* main = doc->FindPageByName("Main");
  button(main, 0, "go")->m_nOptionF = 1;
  std::vector<CSubObject*> references;
  for (const char* name : {"R1", "R2"}) {
    CSubObject* reference = main->AddSubpageReference(menu, 0, references.empty() ? 100 : 200, nullptr);
    ASSERT_NE(reference, nullptr);
    reference->AssignNavigationName(name);
    references.push_back(reference);
  }
  // The counters are static because the conversion is made inside the compile and cannot be
  // reached from here. They keep their values between runs, so they are cleared before this one.
  CountsFocusRecords::records = 0;
  CountsFocusRecords::offsets.clear();
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<CountsFocusRecords>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  // The first reference uses the subpage's records as they are, with offset 0. The second needs an
  // offset other than 0, or its buttons could not be told from those of the first.
  EXPECT_EQ(references[0]->m_nNavigationOffset, 0);
  const int offset = references[1]->m_nNavigationOffset;
  ASSERT_NE(offset, 0);
  // Each of the two buttons' records (their moves and their presses) came
  // again for the second reference, with its offset.
  ASSERT_FALSE(CountsFocusRecords::offsets.empty()) << CountsFocusRecords::records;
  for (int o : CountsFocusRecords::offsets) EXPECT_EQ(o, offset);
  // The list of offset objects is needed during the compile alone. The document must have dropped
  // it at the end, or a later compile would start with objects of this one.
  EXPECT_EQ(doc->GetOffsetObjectList(), nullptr);
}

// Panel code 1 draws a page's front subpage reference last: the compile
// moves it to the end of the page's objects; other panels keep the order.
TEST_F(CompileDriverTest, OnPanelCode1TheFrontSubpageReferenceIsCompiledLast) {
  // TPS-100 is the panel with code 1, where the order changes. QLT-5000 runs through the same
  // steps to show that the move is not made for other panels.
  for (const char* panel : {"TPS-100", "QLT-5000"}) {
    SCOPED_TRACE(panel);
    auto doc = Project(panel, {"Main", "*Menu"});
    CPrjItem* main = doc->FindPageByName("Main");
    CSubObject* reference = main->AddSubpageReference(doc->FindPageByName("Menu"), 0, 100, nullptr);
    ASSERT_NE(reference, nullptr);
    reference->SetFront(TRUE);
    auto* button = new CPanelPushButton(CRect(0, 0, 40, 20), TRUE);
    ASSERT_NE(main->AddObject(button), 0);
    // The button was added after the reference, so it is the tail before the compile. Only with
    // this established does a reference at the tail afterwards prove that the compile moved it.
    ASSERT_EQ(main->GetDrawObjList()->GetTail(), button);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
    // The result is left unchecked on purpose of the test's scope: the order of the objects is
    // what counts here, and the log is printed if it is wrong.
    compiler.RunCompile(FALSE, FALSE);
    EXPECT_EQ(main->GetDrawObjList()->GetTail(),
              std::string(panel) == "TPS-100" ? static_cast<CObject*>(reference) : static_cast<CObject*>(button))
        << Joined(Lines(log));
    // The reference must be moved, not copied or dropped, so the page still holds exactly two
    // objects.
    EXPECT_EQ(main->GetObjectList()->GetCount(), 2);
  }
}

// Without the program around it, a compile whose output folder is gone
// stops with the reason.
TEST_F(CompileDriverTest, AMissingOutputFolderStopsTheCompileWithItsReason) {
  // The project path lies in a folder "gone" that does not exist in the test directory. The output
  // goes beside the project, so the compile has nowhere to write.
  auto doc = Project("QLT-5000", {"Main"}, "gone/Lobby.qvp");
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  EXPECT_TRUE(Has(Lines(log),
                  "    [ error ]: Could not create output files. The folder " + dir.file("gone") + " does not exist."))
      << Joined(Lines(log));
}

TEST_F(CompileDriverTest, AFailedWriteFailsTheCompileWithItsError) {
  // The desk panel (panel code 3) packs its output after the pages.
  auto doc = Project("QV-3500", {"Main", "Lights"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<FailingPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "    [ error ]: The package archive could not be written.")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
  EXPECT_FALSE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  // The failed packing step and the end of the run both know of the failure, but the closing line
  // may appear once only. Has alone would not notice a second one.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "---------- Failed ----------"), 1);
  // The failed write counts as one error, and the summary stays the last line of the log, after
  // the "Failed" line.
  EXPECT_EQ(lines.back(), "0 warning(s), 1 error(s)");
  EXPECT_EQ(compiler.GetOutcome(), 2);
  EXPECT_FALSE(fs::exists(dir.file("Lobby.qvz.hash")));
}

TEST_F(CompileDriverTest, ObjectsWhoseKindHasNoCompileFailTheirPageByName) {
  auto doc = Project("QLT-5000", {"Main", "Lights"});
  // The second argument is the object type, 17, which the error text below repeats; the last is
  // how many objects to add. Main stays empty, so the error can come from Lights alone.
  AddObjects(doc->FindPageByName("Lights"), 17, -1, 1);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  // rfind with position 0 tests whether the line starts with the text. The name of the object kind
  // between the two fragments is left open, and just the page and the type number are fixed.
  const auto error = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("    [ error ]: [Lights]:[Lights]:The compile step 'conversion of ", 0) == 0 &&
           l.find(" objects (type 17)' is not built yet; the project cannot be compiled.") != std::string::npos;
  });
  EXPECT_NE(error, lines.end()) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
  // The panel has key navigation: the slider's page had no default focus.
  EXPECT_EQ(lines.back(), "1 warning(s), 1 error(s)") << Joined(lines);
}

TEST_F(CompileDriverTest, TouchableObjectsAreNumberedDownToZeroInListOrder) {
  auto doc = Project("QLT-5000", {"Main"});
  CPrjItem* page = doc->FindPageByName("Main");
  AddObjects(page, 20, 1, 2);
  AddObjects(page, 2, 1, 1);
  AddObjects(page, 25, 1, 1);
  AddObjects(page, 17, 1, 1);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  // The page conversion keeps working with the project conversion it is given, so the project is
  // declared first and destroyed last.
  std::unique_ptr<CPanelProjectConversion> project = std::make_unique<CPanelProjectConversion>();
  CPanelPageConversion conv(project.get());
  // The numbering is called directly, without a whole compile, so nothing else can change the
  // objects or their order before the indexes are read.
  EXPECT_EQ(compiler.AssignTouchIndexes(&conv, page), 1);
  std::vector<int> indexes;
  CObList* list = page->GetDrawObjList();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    indexes.push_back(static_cast<CDrawObj*>(list->GetNext(pos))->m_nTouchIndex);
  // Five objects were added, and four of them are numbered. The count starts at 4 - 1 = 3: the two
  // of type 20 get 3 and 2, type 25 gets 1 and type 17 gets 0. The object of type 2 is passed over
  // and keeps 0, so an index of 0 alone does not tell whether an object is touchable.
  EXPECT_EQ(indexes, (std::vector<int>{3, 2, 0, 1, 0}));
}

TEST_F(CompileDriverTest, AGenericCompileWithoutStandInsEndsInItsPackage) {
  auto doc = Project("QV-3500", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  // No factory is set here, so the compiler makes its own conversion and the real packing step
  // runs. That is why the test can look for the finished archive on disk.
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1);
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_FALSE(Has(lines, "---------- Failed ----------"));
  EXPECT_EQ(compiler.GetErrorCount(), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("Lobby.qvz")));
}

TEST_F(CompileDriverTest, APlaceholderIsLeftOutWithAWarningAndTheCompileGoesOn) {
  auto doc = Project("QV-3500", {"Main"});
  // The placeholder is put straight into the page's object list, past AddObject, and the list
  // holds it from then on.
  doc->FindPageByName("Main")->GetObjectList()->AddTail(
      new CUnknown(CRect(10, 10, 60, 50), CUnknown::kClassId, "Sound", nullptr));
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1);
  const auto lines = Lines(log);
  // The desk panel lists its kinds, and the placeholder is none of them:
  // the page leaves it out with the warning of kinds the project does not
  // support.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("    [ warning ]: The project does not support Unknown object.", 0) == 0;
  })) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  // Leaving the object out costs one warning and no more: the result is still 1 and the log still
  // says "Successful".
  EXPECT_EQ(compiler.GetWarningCount(), 1);
  // Once the compile is over, what the objects report goes nowhere.
  doc->ReportCompileWarning("[Main]:late", 0);
  EXPECT_EQ(Lines(log).size(), lines.size());
}

// The demo project, saved for the GRN panel of the device database,
// compiles into its data file and S-record image; the image read back
// (every count, address and checksum checked) holds the data file's bytes.
TEST_F(CompileDriverTest, TheDemoCompilesForTheGrnPanelAndItsImageHoldsTheDataFile) {
  {
    // The demo lives in a block of its own, so it is gone before its file is opened again. What
    // follows then works from the saved file and not from the document in memory.
    auto demo = Project(qv::demo::kDemoPanelType, {}, "Demo.qvp");
    qv::demo::BuildDemoProject(*demo);
    ASSERT_TRUE(demo->OnSaveDocument(CString(dir.file("Demo.qvp").c_str())));
  }
  CPrjDoc* source = qv::document::OpenProjectFile(GetQuorvelApp(), CString(dir.file("Demo.qvp").c_str()));
  ASSERT_NE(source, nullptr);
  const CString target(dir.file("Grn.qvp").c_str());
  ASSERT_EQ(source->SaveAsPanel(source->GetPathName(), target, qv::demo::kDemoPanelType, "GRN-500"), 1);
  // Saving for another panel can leave the new project open. It is closed here so that the
  // OpenProjectFile call below reads the saved file instead of meeting a document already in the
  // list.
  if (CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), target)) copy->OnCloseDocument();
  source->OnCloseDocument();
  // The panel type is a setting shared by the whole program, and the earlier project had chosen a
  // different one. It is switched before the GRN project is opened and compiled.
  ASSERT_EQ(pnlSetCurrentPanelType("GRN-500"), PNL_OK);
  CPrjDoc* grn = qv::document::OpenProjectFile(GetQuorvelApp(), target);
  ASSERT_NE(grn, nullptr);
  CCompileLogWindow log;
  CProjectCompiler compiler(*grn, &log);
  // The factory asks the conversion to keep its binary data file. The test needs Grn.bin beside
  // Grn.hex, since it compares the image with it byte by byte.
  compiler.SetGrnConversionFactory([] {
    auto conv = std::make_unique<CGRNProjectConversion>();
    conv->SetKeepBinary(1);
    return conv;
  });
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "    [ output ]: " + dir.file("Grn.hex"))) << Joined(lines);
  std::ifstream binIn(dir.file("Grn.bin"), std::ios::binary);
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(binIn)), std::istreambuf_iterator<char>());
  // This also guards the fixed offsets below: with more than 200 bytes, the reads up to index 83
  // stay inside the data.
  ASSERT_GT(data.size(), 200u);
  // The data file: the file header, then the directory whose length field
  // holds the file's length.
  EXPECT_EQ(std::string(data.begin() + 4, data.begin() + 12), "NORVANE ");
  // The length is stored with its high byte first. Each byte is widened to 32 unsigned bits before
  // the shift, because a byte shifted by 24 as a plain int could run into the sign bit. A file of
  // 0x1234 bytes would hold 00 00 12 34 here.
  EXPECT_EQ(
      (std::uint32_t{data[80]} << 24) | (std::uint32_t{data[81]} << 16) | (std::uint32_t{data[82]} << 8) | data[83],
      data.size());
  std::ifstream hexIn(dir.file("Grn.hex"), std::ios::binary);
  std::stringstream hex;
  hex << hexIn.rdbuf();
  std::vector<std::uint8_t> image;
  std::string line;
  bool first = true;
  const std::string text = hex.str();
  // Each turn takes one line up to its CR LF and moves past both characters. The loop ends only
  // when the text is used up exactly, so a last line without its line end fails the assert.
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    line = text.substr(at, end - at);
    at = end + 2;
    if (first) {
      // The leading line is compared as a whole and adds nothing to the image. The record checks
      // below start with the second line.
      EXPECT_EQ(line, "S20CDEADBE000000CF00000009E8");
      first = false;
      continue;
    }
    // From here on each line must be an S3 record, the kind with a four-byte address. A line of
    // another kind, even at the end of the file, stops the test.
    ASSERT_EQ(line.substr(0, 2), "S3") << line;
    std::vector<unsigned> bytes;
    for (size_t i = 2; i + 1 < line.size(); i += 2) bytes.push_back(std::stoul(line.substr(i, 2), nullptr, 16));
    // The first byte counts what follows it: four address bytes, the data and the checksum. A
    // record with 16 data bytes therefore holds 4 + 16 + 1 = 21, or 0x15.
    ASSERT_EQ(bytes[0], bytes.size() - 1) << line;
    unsigned sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    // The checksum is the inverted low byte of the sum of all bytes before it, the count and the
    // address included. A sum of 0x12D, for example, leaves 0x2D and gives 0xD2.
    ASSERT_EQ((~sum) & 0xFFu, bytes.back()) << line;
    const std::uint32_t address = (bytes[1] << 24) | (bytes[2] << 16) | (bytes[3] << 8) | bytes[4];
    // The address must equal the number of data bytes read so far. This makes the records start at
    // 0 and follow each other without gaps or overlaps, so appending the data rebuilds the image.
    ASSERT_EQ(address, image.size()) << line;
    // The data starts at index 5, after the count and four address bytes, and stops before the
    // last byte, the checksum.
    for (size_t i = 5; i + 1 < bytes.size(); ++i) image.push_back(static_cast<std::uint8_t>(bytes[i]));
  }
  EXPECT_EQ(image, data);
  grn->OnCloseDocument();
}

// A GRN data file larger than the panel's memory fails the compile with
// the memory warnings.
TEST_F(CompileDriverTest, AGrnImageLargerThanThePanelsMemoryFailsTheCompile) {
  auto doc = Project("GRN-SMALL", {"Main", "Lights"}, "Big.qvp");
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  EXPECT_TRUE(
      Has(lines, "    [ warning ]: This project is too large for the memory that is shipped with this touchpanel."))
      << Joined(lines);
  // Only the start of the line is compared, because the size in the brackets depends on what the
  // conversion writes for these two pages.
  EXPECT_NE(Joined(lines).find("    [ warning ]: size of the project ("), std::string::npos) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
}

// The XML form (panel type 6): one application file packed with the info
// page into the project's archive.
TEST_F(CompileDriverTest, AGrnXmlProjectCompilesIntoItsArchive) {
  auto doc = Project("GRN-700", {"Main", "*Popup"}, "Screens.qvp");
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(dir.file("Screens.qvz"), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  // The names are sorted so that the order of the entries in the archive does not matter. '~'
  // comes after the letters, which puts the info page second.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"swf/Environment.xml", "~.LocalInfo.qvpage"}));
  std::vector<std::uint8_t> xml;
  ASSERT_TRUE(qv::zip::ReadEntry(dir.file("Screens.qvz"), "swf/Environment.xml", xml));
  const std::string text(xml.begin(), xml.end());
  // Popup takes slot 0 although Main stands first in the project: the subpage is numbered before
  // the first page. Main follows with slot 1 and carries the first-page marks.
  EXPECT_NE(text.find("<Page Pagename='Popup' SlotNumber='0' LayoutID='0' SubPage='Yes' >"), std::string::npos) << text;
  EXPECT_NE(text.find("<Page Pagename='Main' SlotNumber='1' LayoutID='0' FirstPage='Y' Returnable='Y' >"),
            std::string::npos)
      << text;
  // "</application>" is 14 characters long, so this checks that the document ends with its closing
  // tag and that nothing, not even a line end, follows it.
  EXPECT_EQ(text.substr(text.size() - 14), "</application>");
}

TEST_F(CompileDriverTest, FirstPageRulesStopTheCompile) {
  {
    auto doc = Project("QLT-5000", {"Main", "Lights"});
    doc->FindPageByName("Main")->GetPageData()->m_bCompile = 0;
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    // The whole log is compared, which shows when the rule is checked: there is no "Compiling for"
    // heading and no page line, so the compile stops before any page is begun.
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"    [ error ]: The first page must be compiled.",
                                                    "---------- Failed ----------", "", "0 warning(s), 1 error(s)"}));
  }
  {
    // A first page the project does not have: the log names it, and no
    // box is shown (the log is what the window and the command line show).
    std::vector<std::string> boxes;
    // The presenter is one setting for the whole program, and this one writes into a local vector.
    // The previous one is kept and put back right after the compile, before "boxes" goes out of
    // scope.
    const qv::ui::MessageBoxPresenter previous =
        qv::ui::SetMessageBoxPresenter([&boxes](const qv::ui::MessageBoxRequest& request) {
          boxes.push_back(request.text.GetString());
          return IDOK;
        });
    auto doc = Project("QLT-5000", {"Main"});
    doc->SetFirstPage("Nowhere");
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    qv::ui::SetMessageBoxPresenter(previous);
    EXPECT_EQ(Lines(log),
              (std::vector<std::string>{
                  "    [ error ]: There is no First Page named Nowhere in this project. Compilation cannot proceed.",
                  "---------- Failed ----------", "", "0 warning(s), 1 error(s)"}));
    EXPECT_EQ(boxes, std::vector<std::string>{});
  }
}

// Two kinds of name are refused: those with a character that is not allowed, and reserved ones.
// "Con.page" shows that letter case and the part after the dot do not help, and ".." is reported
// as reserved too.
TEST_F(CompileDriverTest, PageNamesThatAreNoPlainFileNamesFailTheirPage) {
  struct Case {
    const char* name;
    std::string error;
  } cases[] = {
      {"a/b",
       "    [ error ]: [a/b]: A page name cannot contain any of the following characters: / \\ | = ; : * ? \" < >"},
      {"x:y",
       "    [ error ]: [x:y]: A page name cannot contain any of the following characters: / \\ | = ; : * ? \" < >"},
      {"lpt2", "    [ error ]: lpt2 is reserved device name."},
      {"Con.page", "    [ error ]: Con.page is reserved device name."},
      {"..", "    [ error ]: .. is reserved device name."},
  };
  // A name that would leave the output folder fails on panel code 1 too.
  for (const char* panel : {"QLT-5000", "TPS-100"}) {
    for (const Case& c : cases) {
      // On TPS-100 this skips "lpt2" and "Con.page", whose expected error says "reserved". The
      // check of the first character keeps "..", whose text says the same but which must fail
      // there as well.
      if (std::string(panel) == "TPS-100" && c.error.find("reserved") != std::string::npos && c.name[0] != '.')
        continue;  // a device name is a warning there (below)
      SCOPED_TRACE(std::string(panel) + " " + c.name);
      auto doc = Project(panel, {"Main", c.name});
      CCompileLogWindow log;
      CProjectCompiler compiler(*doc, &log);
      compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
      EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
      const auto lines = Lines(log);
      EXPECT_TRUE(Has(lines, c.error)) << Joined(lines);
      // A bad name can show up as a failed page or as a failed compile, and either line is
      // accepted. The error text checked before it has to be there in both cases.
      EXPECT_TRUE(Has(lines, std::string(c.name) + " - [compile Fail]") || Has(lines, "---------- Failed ----------"))
          << Joined(lines);
      EXPECT_FALSE(Has(lines, "---------- Successful ----------")) << Joined(lines);
    }
  }
}

// The oldest panels (panel code 1) take a device name as a page name with
// a warning, and the page compiles.
TEST_F(CompileDriverTest, ADeviceNameIsAWarningOnTheOldestPanels) {
  // The package where the family says its compile writes it.
  class WritesItsOutput : public CPanelProjectConversion {
   protected:
    // The stream is a temporary, so the file is closed at the end of the statement and is complete
    // on disk before the 1 reports success.
    int PackageOutput() override {
      std::ofstream(qv::NativePath(CString(GetCompiledOutput().c_str()))) << "package";
      return 1;
    }
  };
  for (const char* name : {"lpt2", "Con.page", "(None)"}) {
    SCOPED_TRACE(name);
    auto doc = Project("TPS-100", {"Main", name});
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesItsOutput>(); });
    // The result is kept and compared last, so the log lines are checked first and a wrong warning
    // shows up before the bare 0 or 1.
    const int result = compiler.RunCompile(FALSE, FALSE);
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines, "    [ warning ]: " + std::string(name) + " is reserved device name.")) << Joined(lines);
    EXPECT_FALSE(Has(lines, "[ error ]")) << Joined(lines);
    EXPECT_EQ(result, 1) << Joined(lines);
  }
}

// The common page settings give the background colour as the panel shows
// it: an 18-bit panel keeps six bits of each channel.
TEST_F(CompileDriverTest, ThePageBackgroundColourIsAdjustedToThePanel) {
  for (const char* panel : {"HMDX-4X", "QV-3500"}) {
    SCOPED_TRACE(panel);
    auto doc = Project(panel, {"Main"});
    CPrjItem* page = doc->FindPageByName("Main");
    page->GetPageData()->m_crBack = RGB(0x13, 0x57, 0x9B);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    CPanelProjectConversion project;
    CPanelPageConversion conv(&project);
    ASSERT_EQ(compiler.SetCommonPageProperties(&conv, page), 1);
    // Six bits of each channel are kept by clearing the lowest two: 0x13 becomes 0x10, 0x57
    // becomes 0x54 and 0x9B becomes 0x98. None of the three is a multiple of 4, so a missing
    // adjustment would be seen in every channel.
    const COLORREF shown = pnlGetBitsPerPixel(nullptr) == 18 ? RGB(0x10, 0x54, 0x98) : RGB(0x13, 0x57, 0x9B);
    EXPECT_EQ(conv.GetBackgroundColor(), shown);
  }
}

// Panels that pre-render their objects' looks: the size line adds the
// image buffers the looks need (mode 2) or shows those alone (mode 3); the
// project-size line follows it.
TEST_F(CompileDriverTest, TheSizeLineCarriesThePreRenderedLooks) {
  for (const char* panel : {"PRE2-DESK", "PRE3-DESK"}) {
    SCOPED_TRACE(panel);
    auto doc = Project(panel, {"Main", "Lights"});
    auto* button = new CPanelPushButton(CRect(10, 10, 110, 50), TRUE);
    button->SetMainJoin(1);
    doc->FindPageByName("Main")->GetObjectList()->AddTail(button);
    // The same estimate that the size line relies on is taken from the document before the
    // compile. It must be above 0, since otherwise mode 2 would show the same size as a compile
    // without looks.
    const long buffers = static_cast<long>(qv::document::EstimatePreRenderMemory(*doc));
    ASSERT_GT(buffers, 0);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
    ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    // The two pages count for 1,000 bytes each under WritesPackage, which gives the 2000. Mode 3
    // leaves this part out and shows the buffers alone.
    const long size = pnlIsNeedPreRender("") == 3 ? buffers : 2000 + buffers;
    const auto lines = Lines(log);
    const auto at =
        std::find(lines.begin(), lines.end(),
                  "    [ size ]: " + std::string(CProjectCompiler::GroupDigits(size).GetString()) + " bytes");
    ASSERT_NE(at, lines.end()) << Joined(lines);
    // The iterator is checked before the next line reads at + 1, as the size line could be the
    // last one in the log.
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), "    [ project size ]: 0 Kb");
  }
}

TEST_F(CompileDriverTest, DisplayListOverThePanelsLimitFailsWithTheThreeWarnings) {
  // SMALL-DESK: the desk panel with a display list of 3000 bytes.
  {
    // Three pages fit.
    auto small = Project("SMALL-DESK", {"Page 0", "Page 1", "Page 2"}, "Small.qvp");
    CCompileLogWindow log;
    CProjectCompiler compiler(*small, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    // Three pages of 1,000 bytes reach the limit of 3000 exactly and still compile, so only a size
    // above the limit is too large.
    EXPECT_EQ(compiler.GetCompiledSize(), 3000);
    EXPECT_TRUE(Has(Lines(log), "    [ size ]: 3,000 bytes")) << Joined(Lines(log));
  }
  std::vector<std::string> pages;
  for (int i = 0; i < 40; ++i) pages.push_back("Page " + std::to_string(i));
  auto doc = Project("SMALL-DESK", pages);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  // Forty pages of 1,000 bytes make 40000, far over the limit. The size can still be read after
  // the failed compile, and the warnings below quote it.
  ASSERT_EQ(compiler.GetCompiledSize(), 40000) << Joined(lines);
  EXPECT_TRUE(
      Has(lines, "    [ warning ]: This project is too large for the memory that is shipped with this touchpanel."))
      << Joined(lines);
  EXPECT_TRUE(Has(lines,
                  "    [ warning ]:  If you have installed extra memory, your project may fit. Please compare "
                  "the compiled "));
  // The sentence runs on from the warning before it, which ends in "the compiled ". The number
  // stands here without commas, unlike the grouped one in the size line.
  EXPECT_TRUE(Has(lines, "    [ warning ]: size of the project (" + std::to_string(compiler.GetCompiledSize()) +
                             ") with the total memory in your touchpanel."));
  EXPECT_TRUE(Has(lines, "---------- Failed ----------"));
  EXPECT_FALSE(Has(lines, "---------- Successful ----------"));
  // The compile fails although no error is counted: the three warnings carry the reason. An error
  // count of 0 therefore does not mean success.
  EXPECT_EQ(lines.back(), "3 warning(s), 0 error(s)");
}

TEST_F(CompileDriverTest, TheCommandLineCompileWritesTheLogBesideTheProject) {
  auto doc = Project("QV-3500", {"Main", "Lights"});
  CCompileLogWindow log;
  EXPECT_EQ(qv::compile::CompileFromCommandLine(*doc, log, nullptr), 1);
  EXPECT_TRUE(Has(Lines(log), "---------- Successful ----------")) << Joined(Lines(log));
  const auto bytes = qvtest::ReadFileBytes(dir.file("Lobby.log"));
  std::string expected;
  // Each line, the last included, ends with CR LF in the file, while the log window keeps its
  // lines without line ends.
  for (const auto& l : Lines(log)) expected += l + "\r\n";
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
  // Without this check, an empty log and an empty file would count as equal.
  EXPECT_FALSE(expected.empty());
}

TEST_F(CompileDriverTest, TheLogFileIsWrittenAsUtf8) {
  CCompileLogWindow log;
  // The literal is split because a hex escape takes in all hex digits that follow it. The 'b' and
  // 'e' of the next letters would join \xDC and make one value too large for a character.
  log.AddLine(
      "Compiling page \xDC"
      "bersicht",
      TRUE);  // the code page's U with diaeresis
  log.AddLine("done", TRUE);
  ASSERT_TRUE(log.SaveLog(dir.file("Lobby.qvp").c_str()));
  const auto bytes = qvtest::ReadFileBytes(dir.file("Lobby.log"));
  // The byte DC is U+00DC, which UTF-8 spreads over two bytes: 110 00011 and 10 011100, or C3 9C.
  // The test bytes are split for the same reason as above.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "Compiling page \xC3\x9C"
            "bersicht\r\ndone\r\n");
}

// ---- the compile log --------------------------------------------------------------

TEST_F(CompileDriverTest, MessagesWarningsAndErrorsBecomeLogLines) {
  auto doc = Project("QLT-5000", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  // The text decides where a message goes: this one begins a line, " more" with its leading blank
  // is added to it, a lone "." turns the spinner, and "-done" begins a new line.
  compiler.Send(qv::kCompileMessage, 0, "[Font Data]");
  compiler.Send(qv::kCompileMessage, 0, " more");
  for (int i = 0; i < 9; ++i) compiler.Send(qv::kCompileMessage, 0, ".");
  compiler.Send(qv::kCompileMessage, 0, "-done");
  compiler.SetPendingContext("Main");
  // A warning with code 15 is counted twice, once among all warnings and once as an international
  // one. That is why the counts below are 2 and 1, not 1 and 1.
  compiler.Send(qv::kCompileWarning, 15, "odd character");
  // Text that already carries its mark is logged as it stands, without a second mark or the
  // indent, but it still raises the counter. The error pair below follows the same rule.
  compiler.Send(qv::kCompileWarning, 0, "kept [ WARNING ]: as is");
  compiler.Send(qv::kCompileError, 0, "broken");
  compiler.Send(qv::kCompileError, 0, "x [ ERROR ]: y");
  // The close message comes without text and adds no line to the log.
  compiler.Send(qv::kCompileClose, 0, nullptr);
  // The ticks show " |", " /" and " -" in turn; the next line wipes the
  // last frame.
  EXPECT_EQ(Lines(log),
            (std::vector<std::string>{"[Font Data] more  ", "-done", "    [ warning ]: odd character",
                                      "kept [ WARNING ]: as is", "    [ error ]: broken", "x [ ERROR ]: y"}));
  EXPECT_EQ(compiler.GetWarningCount(), 2);
  EXPECT_EQ(compiler.GetInternationalWarningCount(), 1);
  EXPECT_EQ(compiler.GetErrorCount(), 2);
  EXPECT_TRUE(compiler.GetPendingContext().IsEmpty());
}

TEST_F(CompileDriverTest, WithoutALogNothingIsCounted) {
  auto doc = Project("QLT-5000", {"Main"});
  // Counting goes with logging: without a log window, Send drops the message, and a caller cannot
  // read success or failure from the counters.
  CProjectCompiler compiler(*doc, nullptr);
  compiler.Send(qv::kCompileWarning, 0, "w");
  compiler.Send(qv::kCompileError, 0, "e");
  EXPECT_EQ(compiler.GetWarningCount(), 0);
  EXPECT_EQ(compiler.GetErrorCount(), 0);
}

// Whether the project names an image is asked of the conversion, which
// walks the project's objects once, when the answer is first wanted: a name
// given after the set-up counts, one taken away after the answer does not
// change it; pages that are not compiled do not count; a family without
// images answers no without a walk.
TEST_F(CompileDriverTest, WhetherTheProjectNamesAnImageIsWorkedOutWhenFirstAsked) {
  auto doc = Project("QV-3500", {"Main", "Off"});
  auto* shown = new CPanelImage(CRect(0, 0, 20, 20), TRUE);
  doc->FindPageByName("Main")->GetDrawObjList()->AddTail(shown);
  auto* hidden = new CPanelImage(CRect(0, 0, 20, 20), TRUE);
  hidden->GetImageState()->SetImageName("off.bmp");
  doc->FindPageByName("Off")->GetDrawObjList()->AddTail(hidden);
  doc->FindPageByName("Off")->GetPageData()->m_bCompile = 0;
  const CString output(dir.file("Lobby.qvz").c_str());
  CProjectCompiler compiler(*doc, nullptr);

  CPanelProjectConversion named;
  // The set-up comes before the name is given. The answer of 1 two lines below is possible only
  // because the set-up does not walk the objects itself.
  compiler.SetBasicProjectProperties(&named, output);
  shown->GetImageState()->SetImageName("logo.bmp");
  EXPECT_EQ(named.PrjHasImages(), 1);
  shown->GetImageState()->SetImageName(CString());
  // The name is gone, but the conversion keeps its first answer, so the answer cannot change
  // halfway through a compile.
  EXPECT_EQ(named.PrjHasImages(), 1);

  CPanelProjectConversion none;
  compiler.SetBasicProjectProperties(&none, output);
  // A new conversion asks afresh, so the kept answer belongs to the conversion and not to the
  // project. "off.bmp" is still set at this point, but its page is not compiled and does not
  // count.
  EXPECT_EQ(none.PrjHasImages(), 0);

  // A value set replaces the question.
  CPanelProjectConversion set;
  compiler.SetBasicProjectProperties(&set, output);
  // The project names an image again, so a walk would answer 1. The 0 below can therefore come
  // only from the value that was set.
  shown->GetImageState()->SetImageName("logo.bmp");
  set.SetPrjHasImages(0);
  EXPECT_EQ(set.PrjHasImages(), 0);

  auto grn = Project("GRN-500", {"Main"}, "Grn.qvp");
  auto* image = new CPanelImage(CRect(0, 0, 20, 20), TRUE);
  image->GetImageState()->SetImageName("logo.bmp");
  grn->FindPageByName("Main")->GetDrawObjList()->AddTail(image);
  CProjectCompiler grnCompiler(*grn, nullptr);
  CPanelProjectConversion family;
  grnCompiler.SetBasicProjectProperties(&family, CString(dir.file("Grn.qvz").c_str()));
  EXPECT_EQ(family.PrjHasImages(), 0);
}

TEST(CompileLogWindow, SpinnerFramesReplaceEachOtherAndLeaveWithANewLine) {
  CCompileLogWindow log;
  log.AddLine("Page", TRUE);
  // With the spinner shown, text added with FALSE replaces the frame before it instead of growing
  // the line, so " |" and then " /" leave "Page /" and not "Page | /".
  log.SetSpinnerShown(TRUE);
  log.AddLine(" |", FALSE);
  log.AddLine(" /", FALSE);
  EXPECT_EQ(log.GetLines().back(), "Page /");
  log.AddLine("next", TRUE);
  // The new line wipes the frame's mark but leaves the blank before it. Whole compiles show the
  // same effect in the first page's line.
  EXPECT_EQ(log.GetLines()[0], "Page ");
  EXPECT_EQ(log.GetLines()[1], "next");
  EXPECT_EQ(CCompileLogWindow::LogPathOf("/p/Lobby.qvp"), "/p/Lobby.log");
}

// The echo of a compile of thousands of lines to a pipe or a file: every
// finished line arrives, in order, but the stream is not written once for
// each; the first line is written at once, and Flush hands on the rest.
TEST(CompileLogWindow, AnEchoToAFileWritesManyLinesAtATimeAndFlushHandsOnTheRest) {
  struct Sink {
    std::string bytes;
    int writes = 0;
  } sink;
  // fopencookie is a GNU extension that makes a stream out of callbacks. Only the write callback
  // is set here, and the lambda must capture nothing to become a plain function pointer, so the
  // sink reaches it as the cookie.
  cookie_io_functions_t io{};
  io.write = [](void* cookie, const char* bytes, size_t size) -> ssize_t {
    auto* s = static_cast<Sink*>(cookie);
    s->bytes.append(bytes, size);
    ++s->writes;
    // Returning the full size tells the stream that everything was taken; a smaller number would
    // count as a write error.
    return static_cast<ssize_t>(size);
  };
  std::FILE* stream = fopencookie(&sink, "w", io);
  ASSERT_NE(stream, nullptr);
  std::string expected;
  {
    CCompileLogWindow log(stream);
    log.AddLine("first", TRUE);
    log.AddLine("second", TRUE);  // finishes "first"
    // "second" is not in the sink yet: the last line can still grow or change its spinner frame,
    // so a line is echoed only once the next one begins.
    EXPECT_EQ(sink.bytes, "first\n");
    EXPECT_EQ(sink.writes, 1);
    expected = "first\nsecond\n";
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) {
      const std::string line = "[ warning ]: line " + std::to_string(i);
      log.AddLine(line.c_str(), TRUE);
      expected += line + "\n";
    }
    const auto tenths =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start) / 100;
    // A write for each full buffer of the stream (8 KB at least), and one
    // for each tenth of a second the lines took: never one for each line.
    const int allowed = 2 + static_cast<int>(tenths.count()) + static_cast<int>(expected.size() / 4096);
    EXPECT_LE(sink.writes, allowed) << "one write per line";
    // Flush also hands on the line that no later one has finished, with its line end. The log must
    // remember this, as "last" may not bring that line out again.
    log.Flush();
    EXPECT_EQ(sink.bytes, expected);
    log.AddLine("last", TRUE);
  }
  // The log's end writes its last line.
  EXPECT_EQ(sink.bytes, expected + "last\n");
  // The log does not close the stream it was given; that is left to the caller. The close comes
  // after the log's block, since its end still writes to the stream.
  std::fclose(stream);
}

// ---- small rules ----------------------------------------------------------------------

TEST(CompileRules, GroupedDigits) {
  struct {
    long value;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {123123, "123,123"}, {1234567, "1,234,567"}, {-1000, "-1,000"}};
  // Groups of three are counted from the right, so 1234567 splits into 1, 234 and 567. A minus
  // sign is not a digit and gets no comma after it.
  for (const auto& c : cases) EXPECT_EQ(CProjectCompiler::GroupDigits(c.value), c.text) << c.value;
}

TEST(CompileRules, TextEncoders) {
  // A blank becomes "_20", its character code in hex after an underscore. The XML form below
  // replaces "&" and "'" but leaves "<" and ">" as they are, so it is no full escape for markup.
  EXPECT_EQ(CProjectCompiler::EncodeSpaces("My Lobby"), "My_20Lobby");
  EXPECT_EQ(CProjectCompiler::EncodeSpaces("Lobby"), "Lobby");
  EXPECT_EQ(CProjectCompiler::EscapeXmlText("A&B's <c>"), "A&amp;B&apos;s <c>");
}

TEST(CompileRules, ProjectHtmlNames) {
  // A name that is empty or just an extension takes the project's name. ".htm" is made into
  // ".html", while another extension such as ".page" is kept.
  EXPECT_EQ(CProjectCompiler::MakeProjectHtmlName("", "Lobby"), "Lobby.html");
  EXPECT_EQ(CProjectCompiler::MakeProjectHtmlName(".HTML", "Lobby"), "Lobby.html");
  EXPECT_EQ(CProjectCompiler::MakeProjectHtmlName("Start.htm", "Lobby"), "Start.html");
  EXPECT_EQ(CProjectCompiler::MakeProjectHtmlName("Start.page", "Lobby"), "Start.page");
}

TEST(CompileRules, ReservedPageNames) {
  // 0 means reserved and 1 means free to use. Letter case does not matter, and neither does an
  // extension, as "aux.txt" shows.
  for (const char* name :
       {"None", "(return)", "CON", "clock$", "COM1", "LPT2", "LPT9", "aux.txt", "(Page Flip to First Page)"})
    EXPECT_EQ(CProjectCompiler::CheckReservedName(name), 0) << name;
  // Only whole names are reserved. COM and LPT need exactly one digit after them, so "LPT" and
  // "COM10" are free, and so is "Console" although it begins with "Con".
  for (const char* name : {"COM10", "Console", "LPT", "Main", "CON_"})
    EXPECT_EQ(CProjectCompiler::CheckReservedName(name), 1) << name;
}

TEST(CompileRules, RunAsArguments) {
  // The id is written in hex without leading zeros: 31 becomes 0X1f and 3 becomes 0X3. The path is
  // quoted so that blanks in it do not split the argument.
  EXPECT_EQ(CProjectCompiler::MakeRunAsArguments("/p/a.qvx", "10.0.0.5", 31, 41794, FALSE),
            "\"/p/a.qvx\" -- host=10.0.0.5 ipid=0X1f port=41794 enableSSL=false");
  EXPECT_EQ(CProjectCompiler::MakeRunAsArguments("/p/a.qvx", "host", 3, 41796, TRUE),
            "\"/p/a.qvx\" -- host=host ipid=0X3 port=41796 enableSSL=true");
  // Without an id or without a host there is nothing to connect to, so everything from "--" on is
  // dropped and the quoted path is left alone.
  EXPECT_EQ(CProjectCompiler::MakeRunAsArguments("/p/a.qvx", "host", 0, 41794, FALSE), "\"/p/a.qvx\"");
  EXPECT_EQ(CProjectCompiler::MakeRunAsArguments("/p/a.qvx", "", 5, 41794, FALSE), "\"/p/a.qvx\"");
}

TEST_F(CompileDriverTest, OutputPathsByTarget) {
  struct Case {
    const char* panel;
    const char* file;
    const char* output;
  } cases[] = {
      {"QLT-5000", "Lobby.qvp", "Lobby.qvz"},
      {"VELKOR", "Lobby.qvp", "Lobby.qvx"},
      {"ZLT-1000C", "Lobby.qvp", "Lobby.hex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    auto doc = Project(c.panel, {"Main"}, c.file);
    CProjectCompiler compiler(*doc, nullptr);
    CPathName path(doc->GetProjectFilePath());
    // The path is changed in place: it goes in as the project's file and comes out as the output
    // beside it, with the extension of the target.
    EXPECT_EQ(compiler.BuildCompileOutputPath(path), 1);
    EXPECT_EQ(std::string(path.GetPath()), dir.file(c.output));
  }
}

TEST_F(CompileDriverTest, ProjectDefaultsOfTheControllerAreWarnedAbout) {
  auto doc = Project("VELKOR", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  CPrjData* data = doc->GetPrjData();
  struct {
    BYTE address0;
    BYTE id;
    int dhcp;
    const char* warning;
  } cases[] = {
      {0, 0, 0, "The IP Id and IP Address are empty, unable to use default IP information from the project."},
      {0, 3, 0, "The IP address is empty, unable to use default IP information from the project."},
      {10, 0, 0, "The IP Id is empty, unable to use default IP information from the project."},
      {10, 3, 0, nullptr},
      {0, 0, 1, nullptr},
  };
  for (const auto& c : cases) {
    // The log is emptied for each case, so that the whole log can be compared and the last two
    // cases can expect no line at all.
    log.ClearLog();
    data->m_address[0] = c.address0;
    data->m_nIPID = c.id;
    data->m_bDHCP = c.dhcp;
    // With no page and no buffers, the call checks the project's own defaults and just warns. If
    // both values are missing it gives one joint warning instead of two, and with DHCP on it gives
    // none.
    compiler.ResolveIPTableEntry(nullptr, nullptr, 0, nullptr);
    if (c.warning)
      EXPECT_EQ(Lines(log),
                (std::vector<std::string>{"    [ warning ]: [" + dir.file("Lobby.qvp") + "]:" + c.warning}));
    else
      EXPECT_TRUE(Lines(log).empty());
  }
}

TEST_F(CompileDriverTest, PageAddressesComeFromTheProjectWhenThePageHasNone) {
  auto doc = Project("VELKOR", {"Main"});
  CPrjData* data = doc->GetPrjData();
  data->m_address[0] = 192;
  data->m_address[1] = 168;
  data->m_address[2] = 1;
  data->m_address[3] = 7;
  data->m_nIPID = 0x21;
  CPrjItem* page = doc->FindPageByName("Main");
  CProjectCompiler compiler(*doc, nullptr);
  char address[32];
  BYTE id = 0;
  compiler.ResolveIPTableEntry(page, address, sizeof address, &id);
  EXPECT_STREQ(address, "192.168.1.7");
  EXPECT_EQ(id, 0x21);
  // A smaller buffer takes what fits, ended, and nothing past it.
  char small[9];
  std::memset(small, 'x', sizeof small);
  compiler.ResolveIPTableEntry(page, small, 8, &id);
  EXPECT_STREQ(small, "192.168");
  EXPECT_EQ(small[8], 'x');
  page->GetPageData()->m_bDHCP = 1;
  page->GetPageData()->m_nIPID = 5;
  compiler.ResolveIPTableEntry(page, address, sizeof address, &id);
  EXPECT_STREQ(address, "0.0.0.0");
  EXPECT_EQ(id, 5);
}

}  // namespace
