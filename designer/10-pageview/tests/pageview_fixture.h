// The page view test fixture: a project of one page on a panel of the
// shipped device database, message boxes recorded, settings and clipboard
// in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvthemes/themeapp.h"
#include "qvdocument/richpages.h"
#include "qvgdi/cdc.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/pushbutton.h"
#include "qvdocument/actions.h"
#include "qvundo/actionhistory.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvpageview/viewcommands.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "qvui/clipboard.h"
#include "qvui/msgbox.h"

using namespace qv::views;

constexpr const char* kPanel = "QLT-5000";

class PageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests' projects share the rich-page state and the rich clipboard
    // of their owner.
    context.richPages = std::make_shared<FlashAppState>();
    context.programThemes = std::make_shared<qv::themes::CProgramThemes>();
    context.richClipboard = std::make_shared<qv::document::CopiedRichControls>();
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/data/devices").c_str()), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType(kPanel), PNL_OK);
    qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
    qv::ui::SetClipboardFolder(dir.file("clipboard"));
    m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      messages.push_back(r.text.GetString());
      return qv::ui::SafeAnswer(r.style);
    });
    // What the projects report is told to the designer, as a frame tells it.
    context.report = [this](const CString& text, UINT) { messages.push_back(text.GetString()); };
    GetQuorvelApp().SetDocTemplate(&docTemplate);
    // The template and the project belong to the program the test hands.
    context.program = &GetQuorvelApp();
    docTemplate.UseProjectContext(&context);
    // The owner asks and tells in the program's message box, as the shell does.
    context.askDesigner = [](const CString& text, UINT style) { return AppMessageBox(text, style); };
    // As the frame does: a report is shown in its box, and noted here.
    context.report = [this](const CString& text, UINT icon) {
      reports.push_back(text.GetString());
      ShowReportBox(text, icon);
    };
    // The program's settings and windows serve the project's objects.
    context.modelHost = &GetQuorvelApp();
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    ASSERT_TRUE(document->NewProjectOfType(CString(dir.file("views.qvp").c_str()), kPanel));
    page = document->CreatePageItem("Editing", FALSE);
    ASSERT_NE(page, nullptr);
    page->SetPageSize(640, 480);
    page->GetPageData()->m_nGridX = page->GetPageData()->m_nGridY = 16;
    page->SetSnapToGrid(0);
    view = std::make_unique<CPageView>(document.get(), page);
    view->SetCurrentToolKind(kToolSelect);
    view->SetRevertToSelect(FALSE);
  }
  void TearDown() override {
    view.reset();
    document.reset();
    GetQuorvelApp().SetDocTemplate(nullptr);
    qv::ui::SetMessageBoxPresenter(m_previous);
    qv::ui::SetClipboardFolder("");
    qv::SetSettingsFolder(CString());
    qvpanelcaps::ResetLibrary();
  }

  // The view's project becomes one of the panel type (its pages stay as
  // they are): the view asks that panel from now on.
  void UsePanel(const char* panelType) {
    ASSERT_EQ(pnlSetCurrentPanelType(panelType), PNL_OK);
    document->SetPanelType(panelType);
  }
  CDrawObj* Add(int type, int l, int t, int r, int b) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(type, TRUE, l, t, r, b);
    EXPECT_NE(object, nullptr);
    object->SetPageItem(page);
    EXPECT_EQ(page->AddObject(object), 1);
    return object;
  }
  std::vector<BYTE> Bytes() { return qv::document::WritePageRecord(*page); }
  int Steps() { return page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0; }
  void Drag(CPoint from, CPoint to, UINT flags = 0) {
    view->OnLButtonDown(flags, from);
    const CPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    view->OnMouseMove(flags | kMkLButton, middle);
    view->OnMouseMove(flags | kMkLButton, to);
    view->OnLButtonUp(flags, to);
  }
  std::vector<CDrawObj*> Objects() { return view->GetPageObjects(); }

  qvtest::TempDir dir;
  std::vector<std::string> messages;
  // The texts that went to the project's reporter (shown by it too).
  std::vector<std::string> reports;
  // What the owner of the tests' projects lends them (the installed themes,
  // the frame's windows): the projects the cases make reach it.
  qv::document::ProjectContext context;
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  std::unique_ptr<CPageView> view;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

// The colour the view paints at a client point, into a client area of
// that size off the screen.
inline COLORREF PixelAt(CPageView& view, int width, int height, CPoint at) {
  qv::gdi::DibSurface bitmap(width, height);
  CDC surface(bitmap.dc());
  view.Paint(surface, CRect(0, 0, width, height));
  const COLORREF c = surface.GetPixel(at.x, at.y);
  surface.Detach();
  return c;
}

// A configuration tool that only listens, attached in wizard mode for the
// scope's life.
class ListeningTool : public CConfigToolLink {
 public:
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int flag) override { heard.push_back("function dialog " + std::to_string(flag)); }
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  BOOL HasToolWindow() const override { return toolWindow; }
  void NotifyCustomMenuClick(int index) override { heard.push_back("entry " + std::to_string(index)); }
  void NotifyObjectRightClick(CObject* item, int x, int y) override {
    const auto* object = dynamic_cast<const CDrawObj*>(item);
    rightClicks.push_back(std::string("right click on ") + (object ? object->GetObjectName().GetString() : "the page") +
                          " at " + std::to_string(x) + "," + std::to_string(y));
    if (onRightClick) onRightClick(item);
  }
  // Selections as the link keeps them: the object it shows, the page it
  // works on.
  void NotifyObjectSelected(CObject* item, BOOL several, int) override {
    const auto* object = dynamic_cast<const CDrawObj*>(item);
    selections.push_back(std::string("object ") + (object ? std::to_string(object->GetClassID()) : "?") +
                         (several ? " of several" : ""));
    current = item;
  }
  void NotifyNoObjectSelected(int) override {
    selections.push_back("nothing");
    current = nullptr;
  }
  void NotifyPageSelected(CObject* page, int, int) override {
    const auto* item = dynamic_cast<const CPrjItem*>(page);
    selections.push_back("page " + std::string(item ? item->GetPageName().GetString() : ""));
    current = nullptr;
    currentName = item ? item->GetPageName() : CString();
  }
  const CObject* GetCurrentObject() const override { return current; }
  CString GetCurrentItemName() const override { return currentName; }
  // Whether the tool's message window is there (its notices reach it).
  BOOL toolWindow = TRUE;
  std::vector<std::string> heard;
  std::vector<std::string> rightClicks;
  std::vector<std::string> selections;
  const CObject* current = nullptr;
  CString currentName;
  // What the tool does while it hears of a right click.
  std::function<void(CObject*)> onRightClick;
};

class AttachedListeningTool {
 public:
  AttachedListeningTool() : m_app(GetQuorvelApp()) {
    m_app.SetWizardMode(TRUE);
    m_before = m_app.SetConfigToolLink(std::unique_ptr<CConfigToolLink>(tool = new ListeningTool));
  }
  ~AttachedListeningTool() {
    m_app.SetConfigToolLink(std::move(m_before));
    m_app.SetWizardMode(FALSE);
  }
  AttachedListeningTool(const AttachedListeningTool&) = delete;
  AttachedListeningTool& operator=(const AttachedListeningTool&) = delete;
  ListeningTool* tool = nullptr;  // owned by the application while attached

 private:
  CQuorvelApp& m_app;
  std::unique_ptr<CConfigToolLink> m_before;
};
