// The page operations tests' fixture: a project of the test panels with the
// page clipboard in the test folder, and its small helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "qvdemoproject/demoproject.h"
#include "document_test_support.h"
#include "qvdocument/pageops.h"
#include "qvdocument/pageprops.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/subobject.h"
#include "qvproperties/property.h"
#include "qvmodel/propstate.h"
#include "qvui/clipboard.h"

using namespace doctest;

namespace pageops_testing {

// Besides what the base fixture prepares, each test gets a page clipboard of its own under the
// test folder. The base SetUp runs first because File() belongs to it, and TearDown undoes the
// steps before handing back to the base.
class PageOpsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    qv::ui::SetClipboardFolder(File("clipboard"));
  }
  void TearDown() override {
    qv::ui::SetClipboardFolder("");
    // The application is given the copy source as a bare pointer. A test's local projects are
    // already destroyed when TearDown runs, so the pointer is cleared before another test can
    // paste.
    GetQuorvelApp().SetCopySourceDoc(nullptr);
    DocumentTest::TearDown();
  }

  std::unique_ptr<CPrjDoc> Project(const std::string& name, const char* panel = "DOC-PAGES") {
    auto document = NewProject(name, panel);
    Use(panel);
    document->RebuildValidObjectTypes();
    return document;
  }

  // The page holds the button once AddObject has returned 1; the returned pointer is for looking
  // at and changing it. A test that takes the button off with RemoveObject has to delete it.
  static CPanelPushButton* Button(CPrjItem* page, int l, int t, int r, int b, const char* flip = "") {
    CQWNObjectFactory factory;
    auto* button = dynamic_cast<CPanelPushButton*>(factory.NewObject(20, TRUE, l, t, r, b));
    EXPECT_NE(button, nullptr);
    button->m_strPageFlip = flip;
    EXPECT_EQ(page->AddObject(button), 1);
    button->SetPageItem(page);
    return button;
  }

  static std::vector<CString> Names(CPrjDoc& document) {
    std::vector<CString> names;
    CPrjDocIterator it(&document);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) names.push_back(page->GetPageName());
    return names;
  }

  // Gives the references in drawing order and skips other objects. GetNext moves pos on, which is
  // why the loop has no step of its own.
  static std::vector<CSubObject*> References(CPrjItem* page) {
    std::vector<CSubObject*> out;
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
      if (auto* reference = dynamic_cast<CSubObject*>(list->GetNext(pos))) out.push_back(reference);
    return out;
  }
};

}  // namespace pageops_testing

using pageops_testing::PageOpsTest;
