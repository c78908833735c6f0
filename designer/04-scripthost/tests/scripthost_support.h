// A project with two pages and a scripted control whose package folder
// holds the design script the test writes; the message log as lines.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../04-objects/tests/kindtest.h"
#include "qvapp/app.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvimage/image.h"
#include "qvobjects/script.h"
#include "qvpanelcaps/pnl.h"
#include "qvscripthost/designscripts.h"
#include "qvtest/testsupport.h"

namespace scripthosttest {

class ScriptHostTest : public kindtest::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseShippedPanel("VELKOR"));
    // The project's owner runs its controls' design scripts in the host,
    // for its program.
    context.scriptEngine = &engine;
    qv::scripthost::SetSettings({});
    // The message log of the project's owner (which it lends the controls
    // of no page too, through pageless).
    context.objectDialogs.scriptOutput = [this](const CString& line) { log.emplace_back(line.GetString()); };
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    document->SetPanelType("VELKOR");
    document->SetPathName((project.path() / "room.qvp").string().c_str(), FALSE);
    main = document->CreatePageItem("Main", FALSE);
    other = document->CreatePageItem("Other", FALSE);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(other, nullptr);
  }
  void TearDown() override {
    StopScriptEngine(nullptr);
    document.reset();
    KindTest::TearDown();
  }

  // A control of the package "Meters" placed on the page, its design
  // script "design.js" in the package folder. The script is named after
  // the placing, so the test decides when it first runs (a control placed
  // with its script hears of it at once: PlacedWithScript).
  CScript* Place(CPrjItem* page, const char* controlName, const qvtest::TempDir& folder,
                 const CRect& rect = CRect(10, 20, 110, 70)) {
    CScript* placed = MakeControl(page, controlName, folder, rect, false);
    placed->Package().m_strDesignFile = "design.js";
    return placed;
  }
  // A control placed as the page tool places it: on its page, with its
  // design script named, so the placing runs it.
  CScript* PlacedWithScript(CPrjItem* page, const char* controlName, const qvtest::TempDir& folder,
                            const CRect& rect = CRect(10, 20, 110, 70)) {
    return MakeControl(page, controlName, folder, rect, true);
  }
  CScript* MakeControl(CPrjItem* page, const char* controlName, const qvtest::TempDir& folder, const CRect& rect,
                       bool withScript) {
    CPivraPkgInfo info;
    info.m_strControlName = controlName;
    info.m_strPackageName = "Meters";
    info.m_strPackagePath = folder.path().string().c_str();
    if (withScript) info.m_strDesignFile = "design.js";
    auto* placed = new CScript(rect, TRUE, &info);
    if (withScript) placed->SetPageItem(page);
    page->GetObjectList()->AddTail(placed);
    placed->SetDefaultProperties();
    return placed;
  }
  static void Write(const qvtest::TempDir& folder, const char* name, const std::string& text) {
    std::ofstream(folder.file(name), std::ios::binary) << text;
  }
  // A control whose design script is the text, its engine started.
  CScript* Start(const std::string& script, int* result = nullptr) {
    Write(package, "design.js", script);
    CScript* placed = Place(main, "Meter", package);
    const int r = EnsureScriptEngine(placed, &program);
    if (result) *result = r;
    return placed;
  }
  // Evaluates each expression in the running engine's OnDocOpen (doc is
  // the document object, self the control's object); each result as its
  // text, or "throws <exception>".
  std::vector<std::string> Eval(const std::vector<std::string>& expressions, const std::string& prelude = "",
                                int expectedStart = 0) {
    std::string script = prelude +
                         "\nfunction Show(v) { if (v === null) return 'null'; if (v === undefined) return 'undefined';"
                         " return String(v); }\n"
                         "function OnDocOpen(doc) {\n";
    for (std::size_t i = 0; i < expressions.size(); ++i)
      script += "  try { DebugPrint('" + std::to_string(i) + ":' + Show(" + expressions[i] +
                ")); } catch (e) { DebugPrint('" + std::to_string(i) + ":throws ' + e); }\n";
    script += "}\n";
    log.clear();
    Write(package, "design.js", script);
    if (!shared) shared = Place(main, "Meter", package);
    StopScriptEngine(shared);
    EXPECT_EQ(EnsureScriptEngine(shared, &program), expectedStart);
    return Results(expressions.size());
  }
  // The table's lines ("N:result") of the log by N; "(no line)" where a
  // row printed nothing.
  std::vector<std::string> Results(std::size_t count) const {
    std::vector<std::string> results(count, "(no line)");
    for (const std::string& line : log) {
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos || colon == 0 || line.find_first_not_of("0123456789") != colon) continue;
      const std::size_t index = std::stoul(line.substr(0, colon));
      if (index < results.size()) results[index] = line.substr(colon + 1);
    }
    return results;
  }
  struct Row {
    std::string expression;
    std::string result;
  };
  // One table of a class: every expression against its result.
  void CheckTable(const std::vector<Row>& rows, int expectedStart = 0) {
    std::vector<std::string> expressions;
    for (const Row& r : rows) expressions.push_back(r.expression);
    const std::vector<std::string> results = Eval(expressions, "", expectedStart);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(results[i], rows[i].result) << rows[i].expression;
  }
  // An image file in the project folder, taken into the project.
  CObjectResource* AddImage(const char* name) {
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(qv::image::EncodePng(qv::image::Image(4, 4, {255, 0, 0, 255}), png));
    qvtest::WriteFileBytes(project.file(name), std::vector<BYTE>(png.begin(), png.end()));
    return document->FindImageResource(name, TRUE);
  }

  qvtest::TempDir project;
  qvtest::TempDir package;
  // The program the tests run the scripts for, and its engine: declared
  // before the project, which they outlive.
  CQuorvelApp program;
  qv::scripthost::CDesignScriptEngine engine{&program};
  // The project's owner: declared before the project, which it outlives.
  qv::document::ProjectContext context;
  // What holds the tests' controls of no page: it lends them the owner's
  // dialogs.
  qv::objects::LentObjectDialogs pageless{&context.objectDialogs};
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* main = nullptr;
  CPrjItem* other = nullptr;
  // The control the tables run on.
  CScript* shared = nullptr;
  std::vector<std::string> log;
};

}  // namespace scripthosttest
