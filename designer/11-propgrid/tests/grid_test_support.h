// The grid manager's test fixture: the shipped device database, a project
// with a page, a fake grid and fake message boxes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/gridmanager.h"
#include "qvpropgrid/gridrows.h"
#include "qvtest/testsupport.h"
#include "qvundo/actionhistory.h"

namespace qv::propgrid::testing {

// A folder for the running test alone, in a folder of this program's run
// of its own (removed as the program ends): the cases run side by side in
// processes of their own, and other builds' runs of the same cases may run
// beside them on the machine, so a folder shared by name would be written
// by one while another reads it.
inline std::string TestTempFolder(const std::string& name) {
  static const qvtest::TempDir run;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string folder = run.file(name);
  if (info) folder += std::string("_") + info->test_suite_name() + "_" + info->name();
  return folder;
}

class FakeGrid : public IPropertyGrid {
 public:
  void LoadProperties(CProperty* tree) override { loads.push_back(tree); }
  BOOL IsLoaded() const override { return loaded; }
  void SetLoaded(BOOL on) override { loaded = on; }
  void RedrawRow(CProperty* row) override { redrawn.push_back(row); }
  void ShowPropertyHelp(CProperty*) override {}
  void RestoreSelectedRow(int, int) override {}
  std::vector<CProperty*> loads, redrawn;
  BOOL loaded = FALSE;
};

class FakeMessages : public IPropertyMessages {
 public:
  void Show(const CString& text, UINT) override { texts.push_back(text.GetString()); }
  int Ask(const CString& text, UINT) override {
    asked.push_back(text.GetString());
    return answer;
  }
  std::vector<std::string> texts, asked;
  int answer = 1;  // IDOK
};

class GridManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/data/devices").c_str()), PNL_OK)
        << qvpanelcaps::LastLoadError().message;
    ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
    document = std::make_unique<CPrjDoc>();
    // The project's owner: a test gives it a script engine of its own.
    // Its program's rich-page state is the one the tests' grid reads too.
    projectContext.richPages = std::make_shared<FlashAppState>();
    projectContext.program = &GetQuorvelApp();
    document->UseProjectContext(&projectContext);
    document->SetPanelType("QV-3500");
    page = document->CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    manager = std::make_unique<CPropertyGridManager>();
    manager->SetGrid(&grid);
    manager->SetMessages(&messages);
  }
  void TearDown() override {
    manager.reset();
    objects.clear();
    document.reset();
    qvpanelcaps::ResetLibrary();
  }

  CDrawObj* Make(int kind) {
    CQWNObjectFactory factory;
    CDrawObj* made = factory.NewObject(kind, TRUE, 10, 20, 110, 70);
    if (!made) return nullptr;
    objects.emplace_back(made);
    made->SetPageItem(page);
    return made;
  }

  // An object put on the page (the page owns it), as the objects the user
  // selects are.
  CDrawObj* Place(int kind) {
    CQWNObjectFactory factory;
    CDrawObj* made = factory.NewObject(kind, TRUE, 10, 20, 110, 70);
    if (made && !page->AddObject(made)) {
      delete made;
      return nullptr;
    }
    return made;
  }

  // Binds the grid to one object and reads its values.
  CProperty* Show(CDrawObj* object) {
    manager->SetSelectedObjects({object});
    manager->ShowObjectProperties(object, document.get(), 0, nullptr, 0);
    return manager->GetCurrentTree();
  }

  CProperty* Row(int id) const { return manager->GetCurrentTree()->FindPropertyByIdAndItem(id, 0, 1); }

  // The steps of the page's history, undone ones included.
  int UndoSteps() const {
    return page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() + page->GetUndoHistory()->GetRedoCount() : 0;
  }

  FakeGrid grid;
  FakeMessages messages;
  qv::document::ProjectContext projectContext;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  std::unique_ptr<CPropertyGridManager> manager;
  std::vector<std::unique_ptr<CDrawObj>> objects;
};

// Root
//   A          (group, row 1)
//     a1       (row 2)
//     B        (group, row 3)
//       b1, b2 (rows 4, 5)
//     a3       (row 6)
//   C          (group, row 7)
//     c1       (row 8)
inline void MakeLinesTree(CProperty& root) {
  int id = 10;
  auto add = [&id](CProperty* parent, const char* name, int kind) {
    CProperty* made = parent->AddChildProperty(name, nullptr, kind, 1);
    made->SetPropertyId(id++);
    return made;
  };
  CProperty* a = add(&root, "A", 0);
  add(a, "a1", 2);
  CProperty* b = add(a, "B", 0);
  add(b, "b1", 2);
  add(b, "b2", 2);
  add(a, "a3", 2);
  CProperty* c = add(&root, "C", 0);
  add(c, "c1", 2);
}

// A view of the grid's rows that shows nothing (the commands' tests read
// the rows themselves).
class SilentRowsView : public CPropertyGridRows::IView {
 public:
  void RowsChanged() override {}
  void RowChanged(int) override {}
  void ShowHelp(const CString&) override {}
  void SelectRow(int) override {}
  void ExpansionChanged() override {}
};

// The manager's fixture with the grid's rows in place of the fake grid,
// told to a view of the test's own.
template <class View>
class GridRowsFixture : public GridManagerTest {
 protected:
  void SetUp() override {
    GridManagerTest::SetUp();
    rows = std::make_unique<CPropertyGridRows>(*manager);
    rows->SetView(&view);
    rows->SetRichPageState(projectContext.richPages.get());
    // The grid is a window of the program the test's projects belong to.
    rows->SetProgram(projectContext.program);
    manager->SetGrid(rows.get());
  }
  void TearDown() override {
    rows.reset();
    GridManagerTest::TearDown();
  }
  View view;
  std::unique_ptr<CPropertyGridRows> rows;
};

}  // namespace qv::propgrid::testing
