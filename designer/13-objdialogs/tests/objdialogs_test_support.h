// What the object dialogs' tests share: settings and message boxes kept in
// the test, the rules' device database or the shipped one, projects of one
// page, and a host that records what the dialog asks of its window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recordform.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"

namespace objdialogstest {

// The object's record as it is saved.
inline std::vector<BYTE> RecordOf(CDrawObj& object) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = qv::model::kCurrentFormatVersion;
    object.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// A list of texts as strings (for comparing with a table).
inline std::vector<std::string> Texts(const std::vector<CString>& list) {
  std::vector<std::string> texts;
  for (const CString& entry : list) texts.push_back(entry.GetString());
  return texts;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
    m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      messages.push_back(r.text.GetString());
      return qv::ui::SafeAnswer(r.style);
    });
    GetQuorvelApp().SetDocTemplate(&docTemplate);
  }
  void TearDown() override {
    GetQuorvelApp().SetDocTemplate(nullptr);
    qv::ui::SetMessageBoxPresenter(m_previous);
    qv::SetSettingsFolder(CString());
    qvpanelcaps::ResetLibrary();
  }
  void Use(const char* panel) { ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel; }
  static std::unique_ptr<CDrawObj> NewObject(int classId) {
    CQWNObjectFactory factory;
    return std::unique_ptr<CDrawObj>(factory.NewObject(classId, TRUE, 10, 20, 110, 70));
  }

  qvtest::TempDir dir;
  // The texts of the boxes shown, and of the reports of the project.
  std::vector<std::string> messages;
  std::vector<std::string> reports;
  CQPCDocTemplate docTemplate;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

// The panels of the rules' own database.
class RuleDatabaseTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data"), PNL_OK);
  }
};

// A project on a panel of the shipped database with one page of 640 x 480.
// Counts the times a page told its views that anything on it may have
// changed (an object change that reaches past the object).
class WholePageChanges : public qv::document::CDocumentListener {
 public:
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kObjectChanged && event.page && !event.object &&
        event.update == ViewUpdate::kEverything)
      ++count;
  }
  int count = 0;
};

class ProjectTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
  }
  void TearDown() override {
    document.reset();
    DialogTest::TearDown();
  }
  // The page changes counted from the last object added on.
  WholePageChanges pageChanges;
  CPrjItem* MakeProject(const char* panel) {
    document = std::make_unique<CPrjDoc>();
    // The program's settings and switches serve the project's objects.
    context.program = &GetQuorvelApp();
    context.modelHost = &GetQuorvelApp();
    // What the project tells the designer goes to its reporter, not a box.
    context.report = [this](const CString& text, UINT) { reports.push_back(text.GetString()); };
    document->UseProjectContext(&context);
    if (!document->NewProjectOfType(CString(dir.file("objects.qvp").c_str()), panel)) return nullptr;
    page = document->CreatePageItem("Objects", FALSE);
    if (page) page->SetPageSize(640, 480);
    return page;
  }
  CDrawObj* Add(int classId, int left = 40, int top = 60, int right = 140, int bottom = 110) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(classId, TRUE, left, top, right, bottom);
    if (!object) return nullptr;
    object->SetPageItem(page);
    if (page->AddObject(object) != 1) {
      delete object;
      return nullptr;
    }
    pageChanges.ListenTo(document.get());
    pageChanges.count = 0;
    return object;
  }

  // The project's owner: the dialogs of its objects are the ones the test
  // hands it.
  qv::document::ProjectContext context;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
};

// The window side as a test sees it.
class RecordingHost : public qv::objdialogs::IObjectPropDialogHost {
 public:
  void RedrawObject(CDrawObj&) override { ++redraws; }
  void RefreshOwner() override { ++ownerRefreshes; }
  void OpenHelpTopic(int topic) override { topics.push_back(topic); }
  void ShowCategory() override { ++categoryShows; }
  void ClearOkDefault() override { ++okDefaultCleared; }
  void EndWithCancel() override { ++cancels; }
  CPoint GetWindowPosition() const override { return position; }

  int redraws = 0, ownerRefreshes = 0, categoryShows = 0, okDefaultCleared = 0, cancels = 0;
  std::vector<int> topics;
  CPoint position{120, 80};
};

// The configuration tool linked, as far as the dialogs ask it: while it
// drives the program no message box interrupts it.
class QuietTool : public CConfigToolLink {
 public:
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
};

// ---- A page's fields in their places ---------------------------------------------------------------

// A number kept somewhere: an object's member, or what a page shows.
struct Access {
  std::function<int()> get;
  std::function<void(int)> set;
};
template <typename T>
Access Of(T& value) {
  return {[&value] { return static_cast<int>(value); }, [&value](int v) { value = static_cast<T>(v); }};
}

// A field of the object and where the page shows it; a flag takes 0 or 1
// only.
struct PageField {
  std::string name;
  Access object;
  Access page;
  bool flag = false;
};

// Each field is given its own number in the object; loading the page must
// show each number in that field's place. The page is then given other
// numbers of its own, and storing must put each into its field's member.
// Flags take 0 and 1 by turns, so that neighbours differ.
inline void ExpectEachFieldInItsPlace(const std::vector<PageField>& fields, const std::function<void()>& load,
                                      const std::function<void()>& store) {
  const auto number = [](size_t i, const PageField& f, bool stored) {
    if (f.flag) return static_cast<int>((i + (stored ? 1 : 0)) % 2);
    return static_cast<int>((stored ? 40 : 10) + i);
  };
  for (size_t i = 0; i < fields.size(); ++i) fields[i].object.set(number(i, fields[i], false));
  load();
  for (size_t i = 0; i < fields.size(); ++i)
    EXPECT_EQ(fields[i].page.get(), number(i, fields[i], false)) << fields[i].name << " as the page shows it";
  for (size_t i = 0; i < fields.size(); ++i) fields[i].page.set(number(i, fields[i], true));
  store();
  for (size_t i = 0; i < fields.size(); ++i)
    EXPECT_EQ(fields[i].object.get(), number(i, fields[i], true)) << fields[i].name << " as the page stored it";
}

}  // namespace objdialogstest
