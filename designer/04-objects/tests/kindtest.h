// Shared set-up of the object-kind tests: the model's test panels and
// archives, a generic page conversion to compile into, and the record of
// a whole object as the composition of its parts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../../02-model/tests/model_test_support.h"
#include "qvconvert/compilemessages.h"
#include "qvtest/writtenbuild.h"
#include "qvconvert/controlconversion.h"
#include "qvconvert/grn.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/velkorpage.h"
#include "qvconvert/velkorproject.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/objectdialogs.h"
#include "qvtest/testsupport.h"

namespace kindtest {

// The model tests' panels (TEST-RICH current, the program's build number
// written, message boxes collected), whatever panels the test program's
// own data folder holds.
class KindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    const std::string devices = std::string(QV_SOURCE_ROOT) + "/designer/02-model/data/devices";
    ASSERT_EQ(pnlOpenNewDatabase(devices.c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
    Use("TEST-RICH");
    CQuorvelApp& app = GetQuorvelApp();
    qvtest::WriteAs(0);
    app.SetGraphicsCopyOption(FALSE);
    app.m_bStyleTransfer = FALSE;
    m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      messages.push_back(r.text.GetString());
      return IDOK;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(m_previous);
    qvtest::WriteAs(0);
    qvpanelcaps::ResetLibrary();
  }
  static void Use(const char* panel) { ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel; }
#ifdef QV_SHIPPED_DEVICES
  // The program's own panels (the shipped device database) in place of the
  // model tests', the panel of that type current.
  static void UseShippedPanel(const char* panel) {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SHIPPED_DEVICES), PNL_OK) << qvpanelcaps::LastLoadError().message;
    Use(panel);
  }
#endif
  std::vector<std::string> messages;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

// A project the tests own: what its objects ask and tell the designer
// goes to the message box the test collects.
class CBoxProject : public CObjectProject {
 public:
  int GetFileVersion() const override { return 6200; }
  CString GetPanelType() const override { return panelType; }
  CString panelType = "TEST-RICH";
  const CString& GetProjectFilePath() const override { return m_path; }
  void UnregisterKelvoObjectId(int) override {}
  int AskDesigner(const CString& text, UINT style) override { return Box(text, style); }
  void TellDesigner(const CString& text, UINT style) override { Box(text, style); }

 private:
  static int Box(const CString& text, UINT style) {
    qv::ui::MessageBoxRequest request;
    request.text = text;
    request.style = style;
    return qv::ui::ShowMessageBox(request);
  }
  CString m_path = "/tmp/project.qvp";
};

// A page of such a project; the objects put on it stay the caller's.
class CBoxPage : public CObjectPage {
 public:
  CObjectProject* GetProject() const override { return &m_project; }
  CSize GetPageSize() const override { return CSize(640, 480); }
  CString GetPageName() const override { return "Main"; }

 private:
  mutable CBoxProject m_project;
};

using modeltest::Form;
using modeltest::Load;
using modeltest::ReadWithOutcome;
using modeltest::Store;
using qvtest::Bytes;
using qvtest::Hex;

inline std::vector<BYTE> Cat(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

template <class T>
std::unique_ptr<T> Make(int typeId, const CRect& r = CRect(10, 20, 110, 60)) {
  CQWNObjectFactory factory;
  CDrawObj* object = factory.NewObject(typeId, TRUE, r.left, r.top, r.right, r.bottom);
  auto* typed = dynamic_cast<T*>(object);
  EXPECT_NE(typed, nullptr) << "type " << typeId;
  if (!typed) delete object;
  return std::unique_ptr<T>(typed);
}

// The states of a list in order.
inline std::vector<CDrawObjPropState*> States(CDrawObjPropStateList* list) {
  std::vector<CDrawObjPropState*> out;
  if (!list) return out;
  for (POSITION pos = list->GetHeadPosition(); pos;) out.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
  return out;
}

inline std::vector<int> Keys(CDrawObjPropStateList* list) {
  std::vector<int> keys;
  for (CDrawObjPropState* s : States(list)) keys.push_back(s->GetMode());
  return keys;
}

struct RecordingSink : qv::ICompileSink {
  void Send(const char* name, WPARAM, const char* text) override {
    lines.push_back(std::string(name) + ": " + (text ? text : ""));
  }
  std::vector<std::string> lines;
};

// A project and page conversion of the current panel's generic family.
struct Compile {
  Compile() {
    project = std::make_unique<CPanelProjectConversion>();
    project->SetProjectType(3);
    project->SetVersion(3800);
    project->SetCompileSink(&sink);
    project->SetCompileLog(1);
    project->SetTarget("Generic");
    page = std::make_unique<CPanelPageConversion>(project.get());
    page->SetName("Main");
    page->SetPageWidth(800);
    page->SetPageHeight(600);
  }
  int Controls() const { return page->GetControlCount(); }
  // The type id of the last control the page took.
  int LastClassId() const {
    const CControlConversion* last = nullptr;
    for (const CControlConversion* c = page->GetFirstControl(); c; c = c->GetNext()) last = c;
    return last ? last->GetClassID() : -1;
  }
  RecordingSink sink;
  std::unique_ptr<CPanelProjectConversion> project;
  std::unique_ptr<CPanelPageConversion> page;
};

// A project and page conversion of the current panel's GRN (S-record)
// family: the page "Main", 320 by 240.
struct GrnCompile {
  GrnCompile() {
    project.SetCompileSink(&sink);
    project.SetProjectType(3);
    project.SetPanelType(pnlGetPanelType(""));
    page.SetName("Main");
    page.SetPageWidth(320);
    page.SetPageHeight(240);
  }
  RecordingSink sink;
  CGRNProjectConversion project;
  CGRNPageConversion page{&project};
};

// A project and page conversion of the runtime-panel family.
struct RuntimeCompile {
  RuntimeCompile() {
    project = std::make_unique<CVelkorProjectConversion>();
    project->SetCompileSink(&sink);
    project->SetTarget("VELKOR");
    project->SetProjectName("Lobby.qvp");
    project->ParseProjectName();
    page = std::make_unique<CVelkorPageConversion>(project.get());
    page->SetName("Main");
    page->SetPageWidth(800);
    page->SetPageHeight(600);
  }
  int Records() const {
    int n = 0;
    for (const CDataBlock* b = page->GetControlBlocks(); b; b = b->next) ++n;
    return n;
  }
  RecordingSink sink;
  std::unique_ptr<CVelkorProjectConversion> project;
  std::unique_ptr<CVelkorPageConversion> page;
};

// A project that an owner holds, with the dialogs the test hands it, and
// a page of it for the objects that show them (the page does not own
// them).
class DialogOwnerProject : public CObjectProject, public qv::objects::IObjectDialogOwner {
 public:
  int GetFileVersion() const override { return 6202; }
  CString GetPanelType() const override { return CString("TEST-RICH"); }
  const CString& GetProjectFilePath() const override { return m_path; }
  void UnregisterKelvoObjectId(int) override {}
  const qv::objects::ObjectDialogServices& GetObjectDialogs() const override { return dialogs; }
  qv::objects::ObjectDialogServices dialogs;

 private:
  CString m_path{"/projects/Owned.qvp"};
};

class DialogOwnerPage : public CObjectPage {
 public:
  explicit DialogOwnerPage(CObjectProject* project) : m_project(project) {}
  CObjectProject* GetProject() const override { return m_project; }
  CSize GetPageSize() const override { return CSize(640, 480); }
  CString GetPageName() const override { return CString("Main"); }

 private:
  CObjectProject* m_project;
};

}  // namespace kindtest
