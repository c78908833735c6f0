#include <gtest/gtest.h>

#include "qvbridge/flashcontainer.h"
#include "page_fixture.h"
#include "recording_control.h"

namespace {

class XmlExchangeTest : public AttachedContainerTest {
 protected:
  XmlExchangeTest() {
    box.Children().push_back(MakeChild(1, false));
    box.Children().push_back(MakeChild(2, true));
    box.Children()[1]->Visible = 0;
  }
};

TEST_F(XmlExchangeTest, OnlyLoadSubpageRefCarriesTheFlagAndChildrenAreNamedInTheLog) {
  struct Case {
    const char* kind;
    int id, flag;
    const char* request;
    const char* logLine;
  } const cases[] = {
      {"UpdateChildXML", 1, 7,
       "<invoke name=\"Set_Object_XML\" "
       "returntype=\"xml\"><arguments><string>UpdateChildXML</string><string><a/></string>"
       "<number>1</number></arguments></invoke>",
       ">>>--> CONTAINER: UpdateChildXML on Page 'Main'"},
      {"LoadSubpageRef", 2, 0,
       "<invoke name=\"Set_Object_XML\" "
       "returntype=\"xml\"><arguments><string>LoadSubpageRef</string><string><a/></string>"
       "<number>2</number><number>0</number></arguments></invoke>",
       ">>>--> CONTAINER: LoadSubpageRef , VISIBLE '0' , ID '2' , NAME 'Popup' on Page 'Main'"},
      {"UpdatePageXML", 0, 1,
       "<invoke name=\"Set_Object_XML\" "
       "returntype=\"xml\"><arguments><string>UpdatePageXML</string><string><a/></string>"
       "<number>0</number></arguments></invoke>",
       nullptr},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(box.SetObjectXml(c.kind, "<a/>", c.id, c.flag), 1) << c.kind;
    EXPECT_EQ(Sent(), std::vector<std::string>{c.request}) << c.kind;
    EXPECT_EQ(log, c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{}) << c.kind;
  }
}

TEST_F(XmlExchangeTest, ADocumentThatDoesNotParseIsNotSent) {
  EXPECT_EQ(box.SetObjectXml("UpdateChildXML", "<Child uid='1'>\n<A>\n</Child>", 1, 1), 0);
  EXPECT_TRUE(control.sent.empty());
  EXPECT_EQ(log, std::vector<std::string>{
                     "Error reading end tag. Please examine Button.xml (id 1). Examine code at Row=3 , Col=1."});
  log.clear();
  EXPECT_EQ(box.SetObjectXml("SetDefaultPage", "<Page>", 0, 1), 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Please examine SetDefaultPage.xml (id 0)."), std::string::npos) << log[0];
}

TEST_F(XmlExchangeTest, NothingIsSentDuringABatchOperationAndAFailedCallAsksForTheDiagnosticData) {
  app.batchOperation = 1;
  EXPECT_EQ(box.SetObjectXml("UpdateChildXML", "<a/>", 1, 1), 1);
  EXPECT_TRUE(control.sent.empty());
  EXPECT_TRUE(log.empty());
  app.batchOperation = 0;
  control.replies = {"<string>Fail</string>"};
  EXPECT_EQ(box.SetObjectXml("UpdatePageXML", "<a/>", 0, 1), 0);
  Sent();
  struct FailOnce : RecordingControl {
    CString CallFunction(const CString& request) override {
      if (sent.empty()) {
        sent.push_back(request);
        throw FlashDispatchError("gone");
      }
      return RecordingControl::CallFunction(request);
    }
  } failing;
  failing.replies = {"<string>stack</string>"};
  box.AttachControl(&failing, &view);
  EXPECT_EQ(box.SetObjectXml("UpdatePageXML", "<a/>", 0, 1), 0);
  ASSERT_EQ(failing.sent.size(), 2u);
  EXPECT_EQ(failing.sent[1], "<invoke name=\"GetDiagnosticErrorData\" returntype=\"xml\"></invoke>");
  EXPECT_EQ(box.LastDiagnosticReply(), "<string>stack</string>");
  CFlashContainer detached(&app);
  EXPECT_EQ(detached.SetObjectXml("UpdatePageXML", "<a/>", 0, 1), 0);
}

TEST_F(XmlExchangeTest, ARefreshSendsThePageAndEveryChildOnlyOnceThePageIsLoaded) {
  box.GetPageRecord().CreateRootProperty(nullptr, "Main");
  CProperty* g = box.GetPagePropertyTree()->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
  g->AddChildProperty("Width", "Width", 1, 0);
  box.RefreshContainerXml(0);
  EXPECT_TRUE(control.sent.empty());
  box.m_bPageLoaded = 1;
  box.RefreshContainerXml(0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0],
            "<invoke name=\"Set_Object_XML\" returntype=\"xml\"><arguments><string>UpdatePageXML</string>"
            "<string><Page uid='0'>\n<Properties/>\n</Page>\n</string><number>0</number></arguments></invoke>");
  EXPECT_EQ(sent[1],
            "<invoke name=\"Set_Object_XML\" returntype=\"xml\"><arguments><string>UpdateChildXML</string>"
            "<string><Child uid='1'>\n<Properties/>\n</Child></string><number>1</number></arguments></invoke>");
  EXPECT_EQ(sent[2].rfind("<invoke name=\"Set_SubPage_Transform_Change\"", 0), 0u);  // a reference sends its place
  EXPECT_EQ(box.GetPageRecord().Width, 640);
  EXPECT_EQ(g->GetChildAt(0)->GetValue(), "640");
  EXPECT_EQ(box.Children()[0]->PropertyXml, "<Child uid='1'>\n<Properties/>\n</Child>");
  box.RefreshContainerXml(1);
  EXPECT_TRUE(control.sent.empty());
  box.RefreshContainerXml(2);
  EXPECT_EQ(Sent(),
            std::vector<std::string>{
                "<invoke name=\"QuorvelCheckAllPageObjsPos\" returntype=\"xml\"><arguments></arguments></invoke>"});
}

TEST(SourceIds, ValuesAreCutAtTheirFirstDollarAndEveryCopyIsMended) {
  const std::pair<const char*, const char*> cases[] = {
      {"<SourceID>12$abc</SourceID>", "<SourceID>12</SourceID>"},
      {"<SourceID>12</SourceID>", "<SourceID>12</SourceID>"},
      {"<a><SourceID>4$x$y</SourceID><b/><SourceID>4$x$y</SourceID></a>",
       "<a><SourceID>4</SourceID><b/><SourceID>4</SourceID></a>"},
      {"<SourceID>1$a</SourceID><SourceID>2$b</SourceID>", "<SourceID>1</SourceID><SourceID>2</SourceID>"},
      {"<SourceID>$</SourceID>", "<SourceID></SourceID>"},
      {"<SourceID>open", "<SourceID>open"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CFlashContainer::TrimSourceIds(in), out) << in;
}

TEST_F(XmlExchangeTest, ARememberedCommandIsAppliedToItsControlTypeOnly) {
  mySWF& button = *box.Children()[0];
  button.PropertyRoot->AddChildProperty("Command", "Command", 1, 0)->SetValue("Lights");
  CProperty* before = button.PropertyRoot->AddChildProperty("Other", "Other", 1, 0);
  button.AssignUniquePropId(button.PropertyRoot);
  // The control's own choice goes when the remembered one names another row.
  before->SetControlCommandValue("dblClk=Edit", 0);
  button.PropertyRoot->SetControlCommandValue("Root.Other", 0);
  app.controlCommands = {{"Slider", "Root.Command", "x"}, {"Button", "Root.Command", "dblClk=Edit"}};
  EXPECT_EQ(box.ApplyRememberedCommand(button), 1);
  EXPECT_EQ(button.PropertyRoot->GetControlCommandValue(), "Root.Command");
  const CProperty* command = button.PropertyRoot->FindPropertyByKey("Root.Command", 0);
  EXPECT_EQ(command->GetControlCommandValue(), "dblClk=Edit");
  EXPECT_EQ(before->GetControlCommandValue(), "");
  // The rows keep their values.
  EXPECT_EQ(command->GetValue(), "Lights");
  EXPECT_EQ(button.PropertyRoot->GetValue(), "");
  EXPECT_EQ(box.ApplyRememberedCommand(*box.Children()[1]), 0);
  app.controlCommands = {{"Button", "Root.Missing", "y"}};
  EXPECT_EQ(box.ApplyRememberedCommand(button), 0);
}

TEST_F(XmlExchangeTest, TheDebugOverlayRequestsAnswerByTheReply) {
  EXPECT_EQ(box.ShowInfoControls(), 1);
  control.replies = {"<string>Fail</string>"};
  EXPECT_EQ(box.HideInfoControls(), 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "<invoke name=\"ShowInfoControls\" returntype=\"xml\"><arguments></arguments></invoke>",
                        "<invoke name=\"HideInfoControls\" returntype=\"xml\"><arguments></arguments></invoke>"}));
  control.fail = RecordingControl::Fail::Other;
  EXPECT_EQ(box.ShowInfoControls(), 0);
  EXPECT_EQ(box.HideInfoControls(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"Could not display debug info", "Could not hide debug info"}));
}

}  // namespace
