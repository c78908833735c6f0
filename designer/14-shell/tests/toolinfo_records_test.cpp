// The records the configuration tool reads of the items of its project and
// the fields with which it changes them, called over a private session bus
// on a small project: a page with a push button, a legend, a vertical list
// with two items, a scroll list with three, a subpage reference, a slider
// and an animation, the subpage it shows, and the panel's hard keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "qvdocument/toolsession.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdbustest/testclient.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/convertwarning.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/liststates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvmodel/scrolllistitem.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/script.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvobjects/vscrolllist.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvshell/automation.h"
#include "qvshell/toollink.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themelibdialog.h"
#include "shell_test_support.h"
#include "qvshell/toolchilditems.h"
#include "qvshell/toolinforecords.h"
#include "qvshell/toolanswers.h"

namespace toolinfotest {

namespace fs = std::filesystem;
namespace answer = qv::automation::answer;
using qv::automation::CAutomationObject;
using qv::automation::CToolChildItems;
using qv::automation::CToolInfoRecords;
using qv::automation::CToolLink;
using qv::automation::kBusName;
using qv::automation::kInterfaceName;
using qv::automation::kObjectPath;
using qvdbus::testing::Answer;
using qvdbus::testing::TestClient;

constexpr const char* kPanel = "QLT-5000";

// The order of the objects on the page Main.
enum ObjectIndex { kButton, kLegend, kVerticalList, kScrollList, kReference, kSlider, kAnimation };

class ToolRecordTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    project = WriteFixture("rooms/rooms.qvp");
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    object = std::make_unique<CAutomationObject>(*shell);
    object->SetTraceWriter([](const CString&) {});
    std::string error;
    ASSERT_TRUE(object->Export(error)) << error;
    ASSERT_EQ(Number("OpenProject", S(project)), 0);
    ASSERT_EQ(Number("SetUseProject", S(project)), 0);
    document = object->Link().m_pDocument;
    ASSERT_NE(document, nullptr);
  }
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->CloseQuietly();
    object.reset();
    shell->App().SetConfigToolLink(nullptr);
    shell->App().SetWizardMode(FALSE);
    shell->SetDocTemplate(nullptr);
    shell.reset();
    SetQuietMode(0);
    ShellTest::TearDown();
  }

  CString WriteFixture(const std::string& name) {
    const CString path = Path(name);
    fs::create_directories(fs::path(File(name)).parent_path());
    CPrjDoc written;
    EXPECT_TRUE(written.NewProjectOfType(path, kPanel));
    CPrjItem* main = written.CreatePageItem("Main", FALSE);
    written.CreatePageItem("Keypad", TRUE);
    CQWNObjectFactory factory;
    int left = 10;
    for (int type : {20, 11, 39, 36, 10, 17, 25}) {
      auto* made = static_cast<CDrawObj*>(factory.NewObject(type, TRUE, left, 20, left + 80, 60));
      main->GetObjectList()->AddTail(made);
      left += 100;
    }
    written.SetFirstPage("Main", FALSE);
    EXPECT_TRUE(written.OnSaveDocument(path));
    return path;
  }

  Answer Call(const char* method, GVariant* parameters = nullptr) {
    return client.Call(kBusName, kObjectPath, kInterfaceName, method, parameters);
  }
  int64_t Number(const char* method, GVariant* parameters = nullptr) {
    const Answer reply = Call(method, parameters);
    EXPECT_EQ(reply.error, "") << method;
    return reply.items.size() == 1 ? reply.items[0].number : -1000;
  }
  std::string Text(const char* method, GVariant* parameters = nullptr) {
    const Answer reply = Call(method, parameters);
    EXPECT_EQ(reply.error, "") << method;
    return reply.items.size() == 1 ? std::string(reply.items[0].text) : std::string("(no answer)");
  }
  static GVariant* S(const CString& text) { return g_variant_new("(s)", text.GetString()); }

  CDrawObj* Object(int index) {
    CObList* list = document->FindPageByName("Main")->GetDrawObjList();
    POSITION pos = list->FindIndex(index);
    return pos ? dynamic_cast<CDrawObj*>(list->GetAt(pos)) : nullptr;
  }
  // The object's id as the tool learns it (given on first use).
  int IdOf(int index) { return CToolLink::EnsureItemId(Object(index)); }
  // The first item of the scrolling and the vertical list, each added by
  // the tool (null when the tool added none).
  struct FirstItems {
    int scroll, vertical;
    CScrollListChildItem* scrollItem;
    CVerticalScrollListChildItem* verticalItem;
  };
  FirstItems AddFirstItems() {
    FirstItems f{IdOf(kScrollList), IdOf(kVerticalList), nullptr, nullptr};
    EXPECT_EQ(Number("AddChildItem", g_variant_new("(is)", f.scroll, "first")), 1);
    EXPECT_EQ(Number("AddChildItem", g_variant_new("(is)", f.vertical, "first")), 1);
    f.scrollItem = dynamic_cast<CScrollList*>(Object(kScrollList))->FirstState()->GetItem(0);
    f.verticalItem = dynamic_cast<CVerticalScrollList*>(Object(kVerticalList))->GetListItem(0);
    return f;
  }
  std::string Info(int id, const char* request) { return Text("GetObjectInfo", g_variant_new("(is)", id, request)); }
  int64_t SetInfo(int id, const char* keys, const char* values) {
    return Number("SetObjectInfo", g_variant_new("(iss)", id, keys, values));
  }

  // The tool is there and hears the program's signals.
  void AttachTool() {
    ASSERT_TRUE(client.Own(qv::automation::kToolBusName));
    client.Listen(kBusName, kObjectPath, kInterfaceName);
  }
  // Lets signals already sent arrive; what was heard, as name(wparam,lparam)
  // or, for a data block, name[data]:bytes.
  std::vector<std::string> Heard() {
    EXPECT_EQ(Call("Fire").error, "");
    std::vector<std::string> names;
    for (const auto& signal : client.heard)
      names.push_back(signal.name == qv::automation::kCopyDataSignal
                          ? signal.name + "[" + std::to_string(signal.id) + "]:" + signal.bytes
                          : signal.name + "(" + std::to_string(signal.wparam) + "," + std::to_string(signal.lparam) +
                                ")");
    client.heard.clear();
    return names;
  }
  UINT MessageId(const char* name) {
    const Answer reply = client.Call(kBusName, kObjectPath, qv::automation::kMessagesInterfaceName,
                                     "RegisterWindowMessage", g_variant_new("(s)", name));
    return reply.items.empty() ? 0 : static_cast<UINT>(reply.items[0].number);
  }

  // The project of WriteAppProject (a panel with widgets and embedded
  // applications), opened and made the link's project (the link's project
  // stays unset when that fails).
  struct AppProject UseAppProject();

  CString project;
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CAutomationObject> object;
  CPrjDoc* document = nullptr;
  TestClient client;
};

struct RecordCase {
  int object;
  const char* request;
  const char* record;
};

TEST_F(ToolRecordTest, ARequestSelectsKeysByTheFirstRuleThatFitsAndAPlainKeyEndsTheRecord) {
  for (int i = 0; i <= kAnimation; ++i) IdOf(i);  // ids 1 to 7 in page order
  const std::string legend =
      "NUMBER=2|NAME=Legend|DISPLAY_NAME=Legend|OBJECT_NAME=|JOIN=0|JOINTYPE=1|OBJTYPE=11|ICON=|SUPPORTS_PAGEFLIP=0|"
      "TDATA=|"
      "DESCR=|LOCALFEEDBACK=1|LOCALFBDURATION=0|SUPPORTS_2D=0|SUPPORTS_VISIBLE=0|SUPPORTS_TEXT=1|TEXT=Legend|"
      "SUPPORTS_INDIRECTTEXT=1|INDIRECTTEXT=0|PROPDLG=1|PROPGRID=1|PROPGRIDMULTI=1|PARENT=|HASCHILD=0|SUPPORTSCHILDREN="
      "0|"
      "HARDBUTTON=-1|LEFT=110|TOP=20|WIDTH=80|HEIGHT=40|ZORDER=1|USES_DYNAMIC_PROPS=0|SUPPORTS_NAV=0|PP=|STATES=0;1|"
      "STATE=0|STATE0NAME=Inactive|STATE0MODES=0|STATE0MODE0TEXT=Legend|STATE0MODE0INDIRECTTEXT=0|STATE0MODE0PP=|"
      "STATE1NAME=Active|STATE1MODES=0|STATE1MODE0TEXT=Legend|STATE1MODE0INDIRECTTEXT=0|STATE1MODE0PP=|";
  std::string legendPattern = legend;
  for (auto [after, added] : {std::pair{"SUPPORTS_PAGEFLIP=0|", "PAGEFLIP=|"},
                              {"SUPPORTS_2D=0|", "2D=0|"},
                              {"SUPPORTS_VISIBLE=0|", "VISIBLE=0|"},
                              {"SUPPORTS_NAV=0|", "NAV_ENABLED=0|"}})
    legendPattern.insert(legendPattern.find(after) + strlen(after), added);
  const RecordCase cases[] = {
      // An empty request: every ordinary key in table order, value keys of
      // pairs only where supported, the join properties and the states.
      {kLegend, "", legend.c_str()},
      // "+" asks for every ordinary key and the extra keys named; being a
      // pattern, it writes the value keys of unsupported pairs too.
      {kLegend, "+PROPS", legendPattern.c_str()},
      {kLegend, "WIDTH", "WIDTH=80|"},
      {kLegend, "width", "WIDTH=80|"},
      {kLegend, "WIDTH|HEIGHT", "WIDTH=80|HEIGHT=40|"},
      // One selector that gives nothing empties the whole answer.
      {kLegend, "WIDTH|NOSUCHKEY", ""},
      {kLegend, "NOSUCHKEY", ""},
      {kLegend, "SUPPORTS_*",
       "SUPPORTS_PAGEFLIP=0|SUPPORTS_2D=0|SUPPORTS_VISIBLE=0|SUPPORTS_TEXT=1|SUPPORTS_INDIRECTTEXT=1|SUPPORTS_NAV=0|"},
      // A plain key of an unsupported value gives nothing; a pattern writes
      // the value whatever it is.
      {kSlider, "TEXT", ""},
      {kSlider, "SUPPORTS_TEXT|TEXT*", "SUPPORTS_TEXT=0|TEXT=|"},
      {kSlider, "SUPPORTS_2D|2D", "SUPPORTS_2D=1|2D=0|"},
      {kButton, "PAGEFLIP", "PAGEFLIP=None|"},
      {kLegend, "PAGEFLIP", ""},
      {kReference, "VISIBLE", "VISIBLE=1|"},
      {kButton, "VISIBLE", ""},
      // "~" takes keys away; the state keys go with "~STATE".
      {kLegend,
       "~STATE~PP~TEXT~NUMBER~NAME~DISPLAY_NAME~OBJECT_NAME~JOIN~JOINTYPE~OBJTYPE~ICON~TDATA~DESCR~LOCALFEEDBACK"
       "~LOCALFBDURATION~PROPDLG~PROPGRID~PROPGRIDMULTI~PARENT~HASCHILD~SUPPORTSCHILDREN~HARDBUTTON~LEFT~TOP~WIDTH"
       "~HEIGHT~ZORDER~USES_DYNAMIC_PROPS~INDIRECTTEXT~SUPPORTS_INDIRECTTEXT",
       "SUPPORTS_PAGEFLIP=0|PAGEFLIP=|SUPPORTS_2D=0|2D=0|SUPPORTS_VISIBLE=0|VISIBLE=0|SUPPORTS_TEXT=1|SUPPORTS_NAV=0|"
       "NAV_ENABLED=0|"},
      // State fields come only with "STATE"; a mode pattern matches no key.
      {kLegend, "STATE",
       "STATES=0;1|STATE=0|STATE0NAME=Inactive|STATE0MODES=0|STATE0MODE0TEXT=Legend|STATE0MODE0INDIRECTTEXT=0|"
       "STATE1NAME=Active|STATE1MODES=0|STATE1MODE0TEXT=Legend|STATE1MODE0INDIRECTTEXT=0|"},
      {kLegend, "STATE1MODE*", ""},
      {kAnimation, "STATE",
       "STATES=;1|STATE=0|STATE1NAME=Active|STATE1MODES=0|STATE1MODE0TEXT=|STATE1MODE0INDIRECTTEXT=0|"},
      {kAnimation, "ANIMFRAMES", "ANIMFRAMES=|"},
      {kReference, "SUBPAGEREF*", "SUBPAGEREF=|SUBPAGEREFVISIBLE=1|"},
      {kVerticalList, "LIST_STATICITEM_COUNT", "LIST_STATICITEM_COUNT=50|"},
      {kSlider, "HARDBUTTON", "HARDBUTTON=-1|"},
      {kButton, "NAV*", "NAV_ENABLED=1|"},
  };
  for (const RecordCase& c : cases) EXPECT_EQ(Info(IdOf(c.object), c.request), c.record) << c.request;
}

TEST_F(ToolRecordTest, AValueHoldingASeparatorIsWrittenWithItsLength) {
  const int id = IdOf(kButton);
  ASSERT_EQ(SetInfo(id, "TEXT(7)", "a=b|c=d"), 0);
  EXPECT_EQ(Info(id, "TEXT"), "TEXT(7)=a=b|c=d|");
  EXPECT_EQ(Info(id, "STATE0MODE0TEXT"), "");
  EXPECT_NE(Info(id, "STATE").find("STATE0MODE0TEXT(7)=a=b|c=d|"), std::string::npos);
}

TEST_F(ToolRecordTest, ItemsWithoutAnIdGetOneWhenTheyAreListedAndKeepIt) {
  const int scroll = IdOf(kScrollList);
  const int vertical = IdOf(kVerticalList);
  for (const char* text : {"One", "Two", "Three"})
    ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", scroll, text)), 1);
  ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", vertical, "")), 1);
  ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", vertical, "Two")), 1);
  // The children get the next ids of the project's counter, in order.
  EXPECT_EQ(Info(scroll, "CHILDREN"), "CHILDREN=3;4;5;|");
  EXPECT_EQ(Info(scroll, "CHILDREN"), "CHILDREN=3;4;5;|");
  EXPECT_EQ(Info(vertical, "CHILDREN"), "CHILDREN=6;7;|");
  EXPECT_EQ(
      Info(4, ""),
      "NAME=Scroll List "
      "Item|NUMBER=4|JOIN=0|JOINTYPE=1|OBJTYPE=36|SUPPORTS_PAGEFLIP=1|PAGEFLIP=|TDATA=|SUPPORTS_TEXT=1|"
      "TEXT=Two|PROPGRID=1|PARENT=1|CHILD=1|PP2703NAME=Select|PP2703DISPLAYNAME=Select|PP2703PATH=|PP2703CONTAINER=|"
      "PP2703DESCR=|PP2703INPUT=1|PP2703OUTPUT=1|PP2703SYNC=0|PP2703JOINTYPE=1|PP2703INTERNALJOIN=0|PP2703JOIN=0|"
      "PP2703BUTTON=1|PP2703BUILTIN=0|PP2703MASTER=|PP=2703|");
  EXPECT_EQ(Info(6, "INDIRECTTEXT|TEXT|PARENT|CHILD"), "INDIRECTTEXT=1|TEXT=|PARENT=2|CHILD=0|");
  EXPECT_EQ(Info(7, "NAME|INDIRECTTEXT|CHILD"), "NAME=List Item|INDIRECTTEXT=0|CHILD=1|");
  // The records of a list's children, each closed by an empty entry.
  EXPECT_EQ(object->Link().GetChildItemRecords(Object(kScrollList), "NUMBER"), "NUMBER=3||NUMBER=4||NUMBER=5||");
  EXPECT_EQ(object->Link().GetChildItemRecords(Object(kButton), "NUMBER"), "");
}

TEST_F(ToolRecordTest, TheObjectWalkListsShortRecordsThenThePageJoinThenEnds) {
  ASSERT_EQ(Number("SetUsePage", S("Main")), 0);
  Object(kLegend)->GetMainJoinRecord().SetNumber(12);
  document->FindPageByName("Main")->GetPageData()->GetJoin().SetNumber(30);
  std::vector<std::string> walk{Text("GetFirstObject")};
  for (int i = 0; i < 9; ++i) walk.push_back(Text("GetNextObject"));
  const std::vector<std::string> expected{"BUTTON|NUMBER=1|JOIN=0|", "LEGEND|NUMBER=2|JOIN=12|",
                                          "LIST|NUMBER=3|JOIN=0|", "SCROLL LIST|NUMBER=4|JOIN=0|",
                                          "SUBPAGE REFERENCE|NUMBER=5|JOIN=0|", "SLIDER|NUMBER=6|JOIN=0|",
                                          "ANIMATED OBJECT|NUMBER=7|JOIN=0|", "Page|JOIN=30",
                                          // The page follows the project's keys: no key records.
                                          "", ""};
  EXPECT_EQ(walk, expected);
  // A second walk finds the ids the first gave; an object removed on the
  // way is passed over.
  EXPECT_EQ(Text("GetFirstObject"), "BUTTON|NUMBER=1|JOIN=0|");
  ASSERT_EQ(Number("RemoveObject", g_variant_new("(i)", 2)), 0);
  EXPECT_EQ(Text("GetNextObject"), "LIST|NUMBER=3|JOIN=0|");
  // The project as the page walks the project's hard keys.
  ASSERT_EQ(Number("SetUsePage", S(project)), 0);
  const std::string first = Text("GetFirstObject");
  EXPECT_EQ(first.rfind("BUTTON|NUMBER=8|JOIN=", 0), 0u) << first;
}

// What a record says of an item's panel (its key navigation, joins on its
// hard keys) is the panel of that item's own project, also when the request
// before was about an item of another panel and the first selector of this
// one ends before the panel is asked.
TEST_F(ToolRecordTest, ARecordAsksThePanelOfItsOwnItemNotThatOfTheRecordBefore) {
  constexpr const char* kOtherPanel = "QLT-4500";
  ASSERT_NE(pnlGetNavigation(kPanel) != 0, pnlGetNavigation(kOtherPanel) != 0);
  ASSERT_NE(pnlIsSupportHardButtonJoin(kPanel) != 0, pnlIsSupportHardButtonJoin(kOtherPanel) != 0);
  CPrjDoc other;
  ASSERT_TRUE(other.NewProjectOfType(Path("other/other.qvp"), kOtherPanel));
  CPrjItem* otherPage = other.CreatePageItem("Main", FALSE);
  CQWNObjectFactory factory;
  auto* otherButton = static_cast<CDrawObj*>(factory.NewObject(20, TRUE, 10, 20, 90, 60));
  otherPage->AddObject(otherButton);
  ASSERT_EQ(dynamic_cast<CPrjDoc*>(otherButton->GetDocument()), &other);
  CPrjData* data = document->GetPrjData();
  data->m_nHardKeyCount = pnlGetMaxHardKeysForPanel(kPanel);
  data->ResetHardKeys();
  ASSERT_GE(data->m_hardKeys.size(), 3u);
  data->SetOwner(document);
  HARDKEYS& key = *data->m_hardKeys[2];
  key.m_strJoin.Empty();
  HARDKEYS otherKey;
  otherKey.m_pDocument = &other;
  otherKey.m_nIndex = 2;

  CToolLink& link = object->Link();
  const auto record = [&link](CObject* item, const char* request) {
    return std::string(link.GetObjectInfoRecords(0, request, item, FALSE).GetString());
  };
  struct PanelCase {
    CObject* asked;     // the item of the request before
    CObject* item;      // the item whose record is read
    const char* alone;  // the key that asks the panel
  };
  const PanelCase cases[] = {
      {Object(kButton), otherButton, "SUPPORTS_NAV"},
      {otherButton, Object(kButton), "SUPPORTS_NAV"},
      {&key, &otherKey, "JOIN"},
      {&otherKey, &key, "JOIN"},
  };
  for (const PanelCase& c : cases) {
    const std::string alone = record(c.item, c.alone);
    ASSERT_FALSE(alone.empty()) << c.alone;
    const std::string number = record(c.item, "NUMBER");
    // The request before settles its own panel's answer.
    record(c.asked, c.alone);
    EXPECT_EQ(record(c.item, (std::string("NUMBER|") + c.alone).c_str()), number + alone)
        << c.alone << " of " << (c.item == otherButton || c.item == &otherKey ? kOtherPanel : kPanel);
  }
  // Both projects' answers differ: each record saw its own panel.
  EXPECT_NE(record(otherButton, "SUPPORTS_NAV"), record(Object(kButton), "SUPPORTS_NAV"));
  EXPECT_NE(record(&otherKey, "JOIN"), record(&key, "JOIN"));
}

TEST_F(ToolRecordTest, HardKeysReportTheirJoinsPageFlipsAndTheProjectsKeysTheyFollow) {
  CPrjData* data = document->GetPrjData();
  data->m_nHardKeyCount = pnlGetMaxHardKeysForPanel(kPanel);
  data->ResetHardKeys();
  ASSERT_GE(data->m_hardKeys.size(), 4u);
  HARDKEYS& third = *data->m_hardKeys[3];
  data->SetOwner(document);
  third.m_strPageFlip = "Keypad";
  third.m_strJoin.Empty();
  const int id = CToolLink::EnsureItemId(&third);
  const bool joins = pnlIsSupportHardButtonJoin(kPanel) != 0;
  EXPECT_EQ(Info(id, "JOIN"), joins ? "JOIN=4|" : "JOIN=0|");
  third.m_strJoin = "None";
  EXPECT_EQ(Info(id, "JOIN"), "JOIN=0|");
  third.m_strJoin = "7";
  EXPECT_EQ(
      Info(id, "JOIN|HARDBUTTON|HARDBUTTONUSINGPRJ|PAGEFLIP|OBJTYPE"),
      std::string(joins ? "JOIN=7|" : "JOIN=0|") + "HARDBUTTON=3|HARDBUTTONUSINGPRJ=0|PAGEFLIP=Keypad|OBJTYPE=20|");
  EXPECT_EQ(Info(id, "NAME|OBJECT_NAME"), "NAME=Hard Button|OBJECT_NAME=Hard Button|");
  // The tool changes the key's page flip and tool data, nothing else.
  EXPECT_EQ(SetInfo(id, "PAGEFLIP|TDATA", "Main|go"), 0);
  EXPECT_EQ(third.m_strPageFlip, "Main");
  EXPECT_EQ(third.m_strTemplateData, "go");
  EXPECT_EQ(SetInfo(id, "TEXT=x", ""), answer::kNoSuchItem);
  // Key numbers the project's keys carry; others are not used.
  EXPECT_EQ(CToolInfoRecords(object->Link()).IsHardKeyNumberUsed(3), 1);
  EXPECT_EQ(CToolInfoRecords(object->Link()).IsHardKeyNumberUsed(static_cast<int>(data->m_hardKeys.size()) + 5),
            answer::kRefused);
}

// A hard key's and a list item's PAGEFLIP, TDATA and TEXT are each the
// item's own member: the record gives what the member holds, the tool's
// fields store into it, and the child items' methods read the same
// members. Each member holds a text of its own, so that a key wired to
// another member reads or writes the wrong one.
TEST_F(ToolRecordTest, AHardKeysAndAListItemsKeysAreEachTheirOwnMember) {
  CPrjData* data = document->GetPrjData();
  data->m_nHardKeyCount = pnlGetMaxHardKeysForPanel(kPanel);
  data->ResetHardKeys();
  data->SetOwner(document);
  ASSERT_GE(data->m_hardKeys.size(), 2u);
  HARDKEYS& key = *data->m_hardKeys[1];
  const auto [scroll, vertical, scrollItem, verticalItem] = AddFirstItems();
  ASSERT_NE(scrollItem, nullptr);
  ASSERT_NE(verticalItem, nullptr);
  struct Member {
    const char* key;
    CString* member;
  };
  struct Item {
    const char* what;
    CObject* item;
    int list;  // the list's id for the child items' methods (0: a hard key)
    std::vector<Member> members;
  };
  const Item items[] = {
      {"hard key", &key, 0, {{"PAGEFLIP", &key.m_strPageFlip}, {"TDATA", &key.m_strTemplateData}}},
      {"scroll list item",
       scrollItem,
       scroll,
       {{"PAGEFLIP", &scrollItem->m_strExtra1}, {"TDATA", &scrollItem->m_strExtra2}, {"TEXT", &scrollItem->m_strText}}},
      {"vertical list item",
       verticalItem,
       vertical,
       {{"PAGEFLIP", &verticalItem->m_strPageFlip},
        {"TDATA", &verticalItem->m_strItemTemplateData},
        {"TEXT", &verticalItem->m_strText}}},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.what);
    const int id = CToolLink::EnsureItemId(item.item);
    std::string keys, values, record, stored;
    for (const Member& m : item.members) {
      *m.member = CString("held ") + m.key;
      keys += std::string(keys.empty() ? "" : "|") + m.key;
      values += std::string(values.empty() ? "" : "|") + "new " + m.key;
      record += std::string(m.key) + "=held " + m.key + "|";
    }
    EXPECT_EQ(Info(id, keys.c_str()), record);
    if (item.list) {
      const auto child = [&](const char* method) { return Text(method, g_variant_new("(ii)", item.list, 0)); };
      EXPECT_EQ(child("GetChildItemPageFlip"), "held PAGEFLIP");
      EXPECT_EQ(child("GetChildItemTempData"), "held TDATA");
      EXPECT_EQ(child("GetChildItemText"), "held TEXT");
    }
    EXPECT_EQ(SetInfo(id, keys.c_str(), values.c_str()), 0);
    for (const Member& m : item.members)
      EXPECT_EQ(std::string(m.member->GetString()), std::string("new ") + m.key) << m.key << " stored elsewhere";
  }
  // A hard key keeps no text: the field ends the run, the key unchanged.
  EXPECT_EQ(SetInfo(CToolLink::EnsureItemId(&key), "TEXT", "x"), answer::kNoSuchItem);
  EXPECT_EQ(key.m_strPageFlip, "new PAGEFLIP");
}

TEST_F(ToolRecordTest, AListItemsJoinsAreReadAndWrittenAsTheItemsOwnMembersOnEveryRoad) {
  const auto [scroll, vertical, scrollItem, verticalItem] = AddFirstItems();
  ASSERT_NE(scrollItem, nullptr);
  ASSERT_NE(verticalItem, nullptr);
  struct Item {
    const char* what;
    CObject* item;
    int list;
    int* join;
    int* serialJoin;  // null: the item keeps none
    const char* record;
  };
  const Item items[] = {
      {"scroll list item", scrollItem, scroll, &scrollItem->m_nNumber, nullptr, "JOIN"},
      {"vertical list item", verticalItem, vertical, &verticalItem->m_nDigitalJoin, &verticalItem->m_nSerialJoin,
       "JOIN|SERIALJOIN"},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.what);
    const int id = CToolLink::EnsureItemId(item.item);
    *item.join = 11;
    if (item.serialJoin) *item.serialJoin = 12;
    // Reads: each road shows the member it names.
    EXPECT_EQ(Info(id, item.record), item.serialJoin ? "JOIN=11|SERIALJOIN=12|" : "JOIN=11|");
    EXPECT_EQ(Number("GetChildItemJoin", g_variant_new("(ii)", item.list, 0)), 11);
    EXPECT_EQ(Number("GetObjectJoin", g_variant_new("(i)", id)), 11);
    EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", id, 2703, 0)), 11);
    // A scrolling list's item answers its one join for the serial id too.
    EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", id, 2706, 0)), item.serialJoin ? 12 : 11);

    // Writes: each road reaches its member alone.
    struct Write {
      const char* method;
      GVariant* parameters;
      int value;
      bool serial;     // the serial join's road
      int64_t stored;  // the method's answer when it stored the join
    };
    const Write writes[] = {
        {"SetChildItemJoin", g_variant_new("(iii)", item.list, 31, 0), 31, false, 1},
        {"SetChildItemSerialJoin", g_variant_new("(iii)", item.list, 32, 0), 32, true, 1},
        {"EditObjectJoin", g_variant_new("(ii)", id, 41), 41, false, 0},
        {"SetObjectPropertyJoin", g_variant_new("(iiii)", id, 2703, 51, 0), 51, false, 1},
        {"SetObjectPropertyJoin", g_variant_new("(iiii)", id, 2706, 52, 0), 52, true, 1},
    };
    for (const Write& w : writes) {
      SCOPED_TRACE(std::string(w.method) + " " + std::to_string(w.value));
      const int join = *item.join;
      const int serialJoin = item.serialJoin ? *item.serialJoin : 0;
      const int64_t result = Number(w.method, w.parameters);
      if (w.serial && !item.serialJoin) {
        // The serial road of a scrolling list's item: refused by the child
        // item's method, the one join by the property id.
        if (std::string(w.method) == "SetChildItemSerialJoin") {
          EXPECT_EQ(result, 0);
          EXPECT_EQ(*item.join, join);
        } else {
          EXPECT_EQ(*item.join, w.value);
        }
        continue;
      }
      EXPECT_EQ(result, w.stored);
      EXPECT_EQ(w.serial ? *item.serialJoin : *item.join, w.value);
      if (w.serial) {
        EXPECT_EQ(*item.join, join) << "the digital join changed too";
      } else if (item.serialJoin) {
        EXPECT_EQ(*item.serialJoin, serialJoin) << "the serial join changed too";
      }
    }
  }
}

struct UpdateCase {
  int object;
  const char* keys;
  const char* values;
  int64_t result;
  const char* after;  // the object's record for `check` afterwards
  const char* check;
  bool modified;
};

TEST_F(ToolRecordTest, FieldsApplyInOrderUntilTheFirstFailure) {
  const UpdateCase cases[] = {
      {kButton, "TEXT=Hello", "", 0, "TEXT=Hello|", "TEXT", true},
      // One field only when the values are not apart.
      {kButton, "TEXT=Hello|DESCR=Foo", "", 0, "TEXT=Hello|DESCR=|", "TEXT|DESCR", true},
      {kButton, "NOEQUALS", "", 0, "TEXT=Button|", "TEXT", false},
      {kButton, "TEXT(3)|DESCR", "a|b|Foo", 0, "TEXT(3)=a|b|DESCR=Foo|", "TEXT|DESCR", true},
      // Fields before the failing one stay applied.
      {kButton, "DESCR|NOSUCHKEY|OBJECT_NAME", "d|v|n", answer::kNoSuchItem, "DESCR=d|OBJECT_NAME=|",
       "DESCR|OBJECT_NAME", true},
      {kButton, "STATE1MODE0INDIRECTTEXT=1", "", 0, "STATE1MODE0INDIRECTTEXT=1|", "STATE", true},
      {kButton, "STATE0MODE5TEXT=x", "", answer::kNoSuchItem, "TEXT=Button|", "TEXT", false},
      {kButton, "STATE0MODE0TITLE=x", "", answer::kNoSuchItem, "TEXT=Button|", "TEXT", false},
      // Left and top move the object; its size stays.
      {kLegend, "LEFT|TOP", "30|45", 0, "LEFT=30|TOP=45|WIDTH=80|HEIGHT=40|", "LEFT|TOP|WIDTH|HEIGHT", true},
      {kButton, "VISIBLE=0", "", answer::kNoSuchItem, "VISIBLE=0|", "VISIBLE*", false},
      {kReference, "VISIBLE=0", "", 0, "VISIBLE=0|", "VISIBLE", true},
      {kLegend, "NAV_ENABLED=0", "", answer::kRefused, "SUPPORTS_NAV=0|", "SUPPORTS_NAV", false},
      {kButton, "NAV_ENABLED=0", "", 0, "NAV_ENABLED=0|", "NAV*", true},
      {kButton, "LOCALFBDURATION= -12x", "", 0, "LOCALFBDURATION=-12|", "LOCALFBDURATION", true},
      {kButton, "PP4JOIN=21", "", 0, "JOIN=21|", "JOIN", true},
      {kButton, "PP4JOIN=", "", 0, "JOIN=0|", "JOIN", true},
      {kButton, "PP99999JOIN=5", "", answer::kNoSuchItem, "JOIN=0|", "JOIN", false},
      {kButton, "PP4=5", "", answer::kNoSuchItem, "JOIN=0|", "JOIN", false},
      // A join-property field that switches the state's indirect text too
      // answers 1; without the toggle it answers 0 and switches nothing.
      {kButton, "STATE0MODE0PP1702JOIN=9", "", 1, "STATE0MODE0INDIRECTTEXT=1|", "STATE", true},
      {kButton, "TOGGLE_RELATED_PROPS|STATE0MODE0PP1702JOIN", "0|9", 0, "STATE0MODE0INDIRECTTEXT=0|", "STATE", true},
      {kAnimation, "ANIMFRAMES_LIST=x.ao", "", 0, "ANIMFRAMES=|", "ANIMFRAMES", true},
      // Frames on an object that is no animation: nothing more is done.
      {kLegend, "ANIMFRAMES=a;b|DESCR=x", "", 0, "DESCR=|", "DESCR", false},
      {kVerticalList, "LIST_STATICITEM_COUNT=12", "", 0, "LIST_STATICITEM_COUNT=12|", "LIST_STATICITEM_COUNT", true},
      {kLegend, "LIST_STATICITEM_COUNT=12", "", answer::kNoSuchItem, "LIST_STATICITEM_COUNT=|", "~STATE~PP", false},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " / " + c.values);
    // Each case starts from the fixture as written.
    document->CloseQuietly();
    ASSERT_EQ(Number("OpenProject", S(project)), 0);
    ASSERT_EQ(Number("SetUseProject", S(project)), 0);
    document = object->Link().m_pDocument;
    const int id = IdOf(c.object);
    ASSERT_FALSE(document->IsModified());
    EXPECT_EQ(SetInfo(id, c.keys, c.values), c.result);
    const std::string record = Info(id, c.check);
    // "STATE" records are long: the state's field is looked for in them.
    if (std::string(c.check) == "STATE")
      EXPECT_NE(record.find(c.after), std::string::npos) << record;
    else if (std::string(c.check).find('~') != std::string::npos)
      EXPECT_EQ(record.find("LIST_STATICITEM_COUNT"), std::string::npos);
    else
      EXPECT_EQ(record, c.after);
    EXPECT_EQ(document->IsModified() ? true : false, c.modified);
    // A vertical list keeps its static count twice: both take it.
    if (auto* list = dynamic_cast<CVerticalScrollList*>(Object(c.object));
        list && c.result == 0 && std::string(c.keys).rfind("LIST_STATICITEM_COUNT", 0) == 0) {
      EXPECT_EQ(list->m_nDisplayItemNum, list->m_nTotalItems);
    }
  }
  EXPECT_EQ(SetInfo(999, "TEXT=x", ""), answer::kNoSuchItem);
}

TEST_F(ToolRecordTest, PropertyIdsNameTheirJoinsAndTheItemsOfferThem) {
  const int button = IdOf(kButton);
  const int vertical = IdOf(kVerticalList);
  const int scroll = IdOf(kScrollList);
  ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", vertical, "A")), 1);
  ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", scroll, "B")), 1);
  const int verticalItem =
      CToolLink::EnsureItemId(dynamic_cast<CVerticalScrollList*>(Object(kVerticalList))->GetListItem(0));
  const int scrollItem =
      CToolLink::EnsureItemId(dynamic_cast<CScrollList*>(Object(kScrollList))->FirstState()->GetItem(0));
  struct TextCase {
    const char* method;
    GVariant* arguments;
    const char* answer;
  };
  const TextCase texts[] = {
      {"GetPropertyName", g_variant_new("(i)", -1), "Press"},
      {"GetPropertyName", g_variant_new("(i)", -5), ""},
      {"GetPropertyName", g_variant_new("(i)", 2766), "Active Icon Join"},
      {"GetPropertyShortName", g_variant_new("(i)", -3), "Indirect Text"},
      {"GetPropertyDecription", g_variant_new("(i)", 2703), ""},
      {"GetObjectProperties", g_variant_new("(iii)", verticalItem, 3, 7), "2703;2706;2756"},
      {"GetObjectProperties", g_variant_new("(iii)", scrollItem, -1, 0), "2703"},
      {"GetObjectProperties", g_variant_new("(iii)", 999, -1, 0), ""},
      {"GetObjectStates", g_variant_new("(i)", IdOf(kLegend)), "0;1"},
      {"GetObjectStates", g_variant_new("(i)", IdOf(kSlider)), "0;2;3"},
      {"GetObjectStates", g_variant_new("(i)", IdOf(kAnimation)), ";1"},
      {"GetObjectStates", g_variant_new("(i)", IdOf(kReference)), ""},
      {"GetObjectModes", g_variant_new("(ii)", button, 0), "0"},
      {"GetObjectModes", g_variant_new("(ii)", button, 4), ""},
      {"GetObjectModes", g_variant_new("(ii)", IdOf(kLegend), 2), "0"},
  };
  for (const TextCase& c : texts) EXPECT_EQ(Text(c.method, c.arguments), c.answer) << c.method;
  struct NumberCase {
    const char* method;
    GVariant* arguments;
    int64_t answer;
  };
  const NumberCase numbers[] = {
      {"GetPropertySignal", g_variant_new("(i)", -2), 2},
      {"GetPropertySignal", g_variant_new("(i)", 2706), 4},
      {"GetPropertySignal", g_variant_new("(i)", 2786), 2},
      {"GetPropertySignal", g_variant_new("(i)", 0), 0},
      {"GetPropertyHasOutput", g_variant_new("(i)", 4), 1},
      {"GetPropertyHasOutput", g_variant_new("(i)", 2706), 0},
      {"GetPropertyIsSynchronizable", g_variant_new("(i)", -1), 0},
      // Joins: the object's own, a list item's select and icon joins.
      {"SetObjectPropertyJoin", g_variant_new("(iiii)", button, 6, 44, 0), 1},
      {"GetObjectPropertyJoin", g_variant_new("(iii)", button, 4, 0), 44},
      {"SetObjectPropertyJoin", g_variant_new("(iiii)", button, 99999, 44, 0), 0},
      {"SetObjectPropertyJoin", g_variant_new("(iiii)", verticalItem, 2766, 8, 0), 1},
      {"GetObjectPropertyJoin", g_variant_new("(iii)", verticalItem, 2766, 0), 8},
      {"GetObjectPropertyJoin", g_variant_new("(iii)", verticalItem, 2703, 0), 0},
      {"SetObjectPropertyJoin", g_variant_new("(iiii)", scrollItem, 2703, 17, 0), 1},
      {"GetObjectPropertyJoin", g_variant_new("(iii)", scrollItem, 1, 0), 17},
      {"GetObjectPropertyJoin", g_variant_new("(iii)", 999, 4, 0), 0},
      // The indirect text of the state goes off with join 0 (1: switched),
      // and a second identical call switches nothing.
      {"SetObjectPropertyJoinEx", g_variant_new("(iiiib)", button, 1702, 5, 0, TRUE), 1},
      {"GetObjectPropertyJoin", g_variant_new("(iii)", button, 1702, 0), 5},
      {"SetObjectPropertyJoinEx", g_variant_new("(iiiib)", button, 1702, 0, 0, TRUE), 1},
      {"SetObjectPropertyJoinEx", g_variant_new("(iiiib)", button, 1702, 0, 0, TRUE), 0},
      {"GetObjectPropertyJoin", g_variant_new("(iii)", button, 1702, 0), 0},
      {"SetObjectPropertyJoinEx", g_variant_new("(iiiib)", button, 1702, 5, 0, FALSE), 0},
      {"SetObjectPropertyJoinEx", g_variant_new("(iiiib)", 999, 4, 5, 0, TRUE), answer::kRefused},
      // A list item leaves the flag as it came.
      {"SetObjectPropertyJoinEx", g_variant_new("(iiiib)", scrollItem, 2703, 3, 0, TRUE), 1},
  };
  for (const NumberCase& c : numbers) EXPECT_EQ(Number(c.method, c.arguments), c.answer) << c.method;
}

// The dynamic-graphic values of a push button's first record of a list.
const qv::model::DynamicGraphicValues& ButtonGraphic(CDrawObjPropStateList* list) {
  return dynamic_cast<CButtonPropState*>(list->FindState(0))->m_dynamic;
}

TEST_F(ToolRecordTest, TheJoinsEachKindOfObjectKeepsBehindItsOwnPropertyIdsAreReadAndWritten) {
  // A video window beside the fixture's objects.
  CQWNObjectFactory factory;
  auto* video = static_cast<CDrawObj*>(factory.NewObject(23, TRUE, 10, 100, 200, 220));
  ASSERT_NE(dynamic_cast<CVideoWindowBase*>(video), nullptr);
  CPrjItem* main = document->FindPageByName("Main");
  video->SetPageItem(main);
  ASSERT_EQ(main->AddObject(video), 1);
  auto* image = static_cast<CDrawObj*>(factory.NewObject(19, TRUE, 300, 100, 400, 200));
  image->SetPageItem(main);
  ASSERT_EQ(main->AddObject(image), 1);
  using Field = std::function<int(CDrawObj*)>;
  auto imageJoin = [](int (CImageObjectValues::*read)() const) -> Field {
    return [read](CDrawObj* o) { return (dynamic_cast<CImageObjectValues*>(o)->*read)(); };
  };
  auto videoJoin = [](int CVideoWindowBase::*field) -> Field {
    return [field](CDrawObj* o) { return dynamic_cast<CVideoWindowBase*>(o)->*field; };
  };
  auto referenceJoin = [](int CSubObject::*field) -> Field {
    return [field](CDrawObj* o) { return dynamic_cast<CSubObject*>(o)->*field; };
  };
  auto animationJoin = [](int CAnimatedObject::*field) -> Field {
    return [field](CDrawObj* o) { return dynamic_cast<CAnimatedObject*>(o)->*field; };
  };
  const Field scrollBehaviour = [](CDrawObj* o) { return dynamic_cast<CScrollList*>(o)->FirstState()->m_nAnalogJoin; };
  const Field verticalBehaviour = [](CDrawObj* o) { return dynamic_cast<CVerticalScrollList*>(o)->m_nListAnalogJoin; };
  auto verticalJoin = [](int CVerticalScrollList::*field) -> Field {
    return [field](CDrawObj* o) { return dynamic_cast<CVerticalScrollList*>(o)->*field; };
  };
  const struct {
    CDrawObj* object;
    int id;
    Field field;  // none: the kind keeps no join for the id
  } cases[] = {
      {video, 13, videoJoin(&CVideoWindowBase::m_nLeftJoin)},
      {video, 14, videoJoin(&CVideoWindowBase::m_nHeightJoin)},
      {video, 15, videoJoin(&CVideoWindowBase::m_nTopJoin)},
      {video, 16, videoJoin(&CVideoWindowBase::m_nWidthJoin)},
      {video, 2001, videoJoin(&CVideoWindowBase::m_nInputJoin)},
      {video, 2002, videoJoin(&CVideoWindowBase::m_nBlackBarJoin)},
      {video, 2003, videoJoin(&CVideoWindowBase::m_nEffectJoin)},
      {video, 2004, videoJoin(&CVideoWindowBase::m_nDurationJoin)},
      {video, 2045, videoJoin(&CVideoWindowBase::m_nAspectJoin)},
      {video, 171, nullptr},
      {Object(kReference), 171, referenceJoin(&CSubObject::m_nDigitalOffset)},
      {Object(kReference), 172, referenceJoin(&CSubObject::m_nAnalogOffset)},
      {Object(kReference), 173, referenceJoin(&CSubObject::m_nSerialOffset)},
      {Object(kReference), 182, referenceJoin(&CSubObject::m_nShowJoin)},
      {Object(kReference), 186, referenceJoin(&CSubObject::m_nHideJoin)},
      {Object(kReference), 190, referenceJoin(&CSubObject::m_nToggleJoin)},
      {Object(kReference), 13, nullptr},
      {Object(kScrollList), 321, scrollBehaviour},
      {Object(kScrollList), 2606, scrollBehaviour},
      {Object(kVerticalList), 2606, verticalBehaviour},
      {Object(kVerticalList), 321, verticalBehaviour},
      {Object(kButton), 2606, nullptr},
      // The vertical list's seven further joins, one field each; no other
      // kind has them.
      {Object(kVerticalList), 325, verticalJoin(&CVerticalScrollList::m_nTopListItemJoin)},
      {Object(kVerticalList), 328, verticalJoin(&CVerticalScrollList::m_nDisplayItemNumJoin)},
      {Object(kVerticalList), 329, verticalJoin(&CVerticalScrollList::m_nExternalCtlItemJoin)},
      {Object(kVerticalList), 330, verticalJoin(&CVerticalScrollList::m_nExternalHighlightedJoin)},
      {Object(kVerticalList), 331, verticalJoin(&CVerticalScrollList::m_nExternalTopHighlightJoin)},
      {Object(kVerticalList), 415, verticalJoin(&CVerticalScrollList::m_nLocalDigitalJoin)},
      {Object(kVerticalList), 416, verticalJoin(&CVerticalScrollList::m_nHideBarJoin)},
      {Object(kScrollList), 325, nullptr},
      {Object(kButton), 416, nullptr},
      // The join an animation's Join page edits; another kind's main join.
      {Object(kAnimation), 5, animationJoin(&CAnimatedObject::m_nTouchDigitalJoin)},
      {Object(kButton), 5, [](CDrawObj* o) { return o->GetMainJoin(); }},
      {Object(kAnimation), 2505, animationJoin(&CAnimatedObject::m_nFwdJoin)},
      {Object(kAnimation), 2510, animationJoin(&CAnimatedObject::m_nReverseJoin)},
      {Object(kAnimation), 2516, animationJoin(&CAnimatedObject::m_nStopJoin)},
      {Object(kAnimation), 2524, animationJoin(&CAnimatedObject::m_nFeedbackJoin)},
      {Object(kAnimation), 1634, animationJoin(&CAnimatedObject::m_nAOListAnalogJoin)},
      {Object(kAnimation), 4634, nullptr},
      {Object(kSlider), 2505, nullptr},
      // A slider's press is its digital join; another kind's its main join.
      {Object(kSlider), 4, [](CDrawObj* o) { return dynamic_cast<CPanelSlider*>(o)->m_digitalJoin.GetNumber(); }},
      {Object(kAnimation), 4, [](CDrawObj* o) { return o->GetMainJoin(); }},
      {Object(kButton), 182, nullptr},
      // An image's dynamic-graphic joins, named by the ids of its first
      // two state groups.
      {image, 1901, imageJoin(&CImageObjectValues::GetSerialPathJoin)},
      {image, 4903, imageJoin(&CImageObjectValues::GetErrorReportJoin)},
      {image, 1906, imageJoin(&CImageObjectValues::GetAspectRatioJoin)},
      {image, 7901, nullptr},
      // A push button's in each state record of the group.
      {Object(kButton), 1901, [](CDrawObj* o) { return ButtonGraphic(o->GetInactiveStateList()).serialJoin; }},
      {Object(kButton), 4903, [](CDrawObj* o) { return ButtonGraphic(o->GetActiveStateList()).errorJoin; }},
      {Object(kButton), 1906, [](CDrawObj* o) { return ButtonGraphic(o->GetInactiveStateList()).aspectRatioJoin; }},
      // The text's scroll rate, delay and mode joins of a state (group 0 the
      // inactive, group 1 the active records).
      {Object(kButton), 1806, [](CDrawObj* o) { return o->GetInactiveStateList()->FindState(0)->GetScrollRateJoin(); }},
      {Object(kButton), 4808, [](CDrawObj* o) { return o->GetActiveStateList()->FindState(0)->GetScrollDelayJoin(); }},
      {Object(kButton), 1811, [](CDrawObj* o) { return o->GetInactiveStateList()->FindState(0)->GetScrollModeJoin(); }},
      {video, 1901, nullptr},
  };
  int join = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.object->GetClassID()) + " " + std::to_string(c.id));
    const int id = CToolLink::EnsureItemId(c.object);
    document->SetProjectModified(FALSE, FALSE);
    ++join;
    const int64_t stored = Number("SetObjectPropertyJoin", g_variant_new("(iiii)", id, c.id, join, 0));
    const int64_t read = Number("GetObjectPropertyJoin", g_variant_new("(iii)", id, c.id, 0));
    if (!c.field) {
      EXPECT_EQ(stored, 0);
      EXPECT_EQ(read, 0);
      EXPECT_FALSE(document->IsModified());
      continue;
    }
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(read, join);
    EXPECT_EQ(c.field(c.object), join);
    EXPECT_TRUE(document->IsModified());
  }
  // The join lines of the video name its new joins.
  const std::string lines = video->ExportJoinList().GetString();
  EXPECT_NE(lines.find("|JOIN=301~IO=INPUT~TYPE=ANALOG~DESC=VIDEO_LEFT"), std::string::npos) << lines;
  EXPECT_NE(lines.find("|JOIN=309~IO=INPUT~TYPE=DIGITAL~DESC=VIDEO_ASPECT"), std::string::npos) << lines;
}

// A join the tool sets as the object's own through ids 4, 5, 6, 7 and 8
// is listed with the object's joins again (the panel-described mark that
// keeps the main join out of the lists is cleared); id 94 sets the join and
// leaves the mark.
// The joins a page object or a page uses, by kind: what the document asks
// while the tool supplies the join actions.
TEST_F(ToolRecordTest, TheJoinsAnObjectOrAPageUsesAreCollectedByKind) {
  CToolLink& link = object->Link();
  const auto has = [](const CConfigToolLink::JoinSets& joins, int kind, int join) {
    const auto it = joins.find(kind);
    return it != joins.end() && it->second.count(join) != 0;
  };
  // A push button's own join, read through its property ids.
  const int button = IdOf(kButton);
  ASSERT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", button, 6, 44, 0)), 1);
  const CConfigToolLink::JoinSets buttonJoins = link.GetJoinsOf(Object(kButton));
  EXPECT_TRUE(has(buttonJoins, 1, 44));
  // A vertical list's items: each select join digital, each indirect-text
  // join serial, the zeros left out.
  const auto [scroll, vertical, scrollItem, verticalItem] = AddFirstItems();
  ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", vertical, "second")), 1);
  auto* list = dynamic_cast<CVerticalScrollList*>(Object(kVerticalList));
  ASSERT_NE(list, nullptr);
  list->GetListItem(0)->m_nDigitalJoin = 5;
  list->GetListItem(0)->m_nSerialJoin = 9;
  list->GetListItem(1)->m_nDigitalJoin = 0;
  list->GetListItem(1)->m_nSerialJoin = 0;
  const CConfigToolLink::JoinSets listJoins = link.GetJoinsOf(list);
  EXPECT_TRUE(has(listJoins, 1, 5));
  EXPECT_TRUE(has(listJoins, 4, 9));
  // A scrolling list's item its one join, as digital.
  scrollItem->m_nNumber = 17;
  EXPECT_TRUE(has(link.GetJoinsOf(Object(kScrollList)), 1, 17));
  // A page's own properties: its page join.
  CPrjItem* main = document->FindPageByName("Main");
  main->SetPageJoin(77);
  bool pageJoin = false;
  for (const auto& [kind, joins] : link.GetJoinsOf(main)) pageJoin = pageJoin || joins.count(77) != 0;
  EXPECT_TRUE(pageJoin);
  // Neither a page object nor a page: nothing.
  EXPECT_TRUE(link.GetJoinsOf(document).empty());
  EXPECT_TRUE(link.GetJoinsOf(nullptr).empty());
  // The program reads the objects' joins itself: the tool reports none.
  EXPECT_FALSE(link.ReportsJoins());
}

TEST_F(ToolRecordTest, TheToolsOwnJoinOfAnObjectIsListedWithItsJoins) {
  auto listed = [](CDrawObj* drawn) {
    CObList joins;
    drawn->GetDigitalJoins(&joins, 0);
    drawn->GetAnalogJoins(&joins, 0);
    std::vector<int> numbers;
    for (POSITION pos = joins.GetHeadPosition(); pos;) {
      auto* join = static_cast<CJoinNumber*>(joins.GetNext(pos));
      numbers.push_back(join->GetNumber());
      delete join;
    }
    return numbers;
  };
  const struct {
    int kind;
    int id;
    bool markCleared;
  } cases[] = {
      {kButton, 4, true}, {kButton, 5, true}, {kButton, 6, true},   {kButton, 7, true},
      {kButton, 8, true}, {kSlider, 4, true}, {kButton, 94, false},
  };
  int join = 600;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.id));
    CDrawObj* target = Object(c.kind);
    target->m_bPanelDescribedJoin = 1;
    ++join;
    ASSERT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", CToolLink::EnsureItemId(target), c.id, join, 0)),
              1);
    EXPECT_EQ(target->m_bPanelDescribedJoin, c.markCleared ? 0 : 1);
    if (c.markCleared) {
      const std::vector<int> numbers = listed(target);
      EXPECT_NE(std::find(numbers.begin(), numbers.end(), join), numbers.end());
    }
  }
}

TEST_F(ToolRecordTest, TheProjectRecordGivesItsFixedKeysInOrderAndAnswersItsQueries) {
  Object(kButton)->GetMainJoinRecord().SetNumber(40);
  document->FindPageByName("Main")->GetPageData()->GetJoin().SetNumber(12);
  const CPrjData& data = *document->GetPrjData();
  const std::string all = Text("GetProjectInfo", S(""));
  std::vector<std::string> keys;
  for (size_t at = 0; at < all.size();) {
    const size_t eq = all.find_first_of("=(", at);
    keys.push_back(all.substr(at, eq - at));
    // Counted values are skipped by their length.
    size_t end = all.find('|', eq);
    if (all[eq] == '(') {
      const size_t close = all.find(')', eq);
      end = close + 2 + std::stoul(all.substr(eq + 1, close - eq - 1));
    }
    at = end + 1;
  }
  const std::vector<std::string> fixed{
      "ICON",         "COMPILED_FILE_ONLY",   "WIDTH",        "HEIGHT",
      "CANSIZE",      "1STPAGE_ALLOWED",      "1STPAGE",      "PREVIEWPAGE",
      "DEFWNDLAYOUT", "SUPPORTS_RESIZE_MODE", "RESIZE_MODE",  "RESIZE_MODE_APPLY_TO_PAGES",
      "PAGECHANGED",  "SELHARDBUTTONPAGE",    "SELHARDBUTTON"};
  ASSERT_GT(keys.size(), fixed.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 15), fixed);
  EXPECT_EQ(keys.back(), "PP");  // the project's property list closes the record
  const std::string width = "WIDTH=" + std::to_string(data.m_nPageWidth) + "|";
  const RecordCase cases[] = {
      {0, "WIDTH", width.c_str()},
      {0, "ICON|1STPAGE", "ICON=566|1STPAGE=Main|"},
      {0, "WIDTH|NOSUCHKEY", ""},
      {0, "ITEMS_USING_SERIAL_JOIN0", ""},
      {0, "ITEMS_USING_DIGITAL_JOIN", ""},
      // A page using the join: the nested value holds "=" and is counted.
      {0, "ITEMS_USING_DIGITAL_JOIN12", "ITEMS_USING_DIGITAL_JOIN12(32)=PAGECOUNT=1;PAGE0=Main;OBJECTS=;|"},
      {0, "pages_programming_refreshed", "PAGES_PROGRAMMING_REFRESHED=|"},
      {0, "pages_with_object_types20", ""},
      {0, "PAGES_WITH_OBJECT_TYPES20;17", "PAGES_WITH_OBJECT_TYPES20;17=Main;|"},
      {0, "PAGES_WITH_OBJECT_TYPES33", "PAGES_WITH_OBJECT_TYPES33=|"},
      {0, "PAGES_WITH_OBJECT_TYPES", ""},
  };
  for (const RecordCase& c : cases) EXPECT_EQ(Text("GetProjectInfo", S(c.request)), c.record) << c.request;
  // An object using the join gets an id, and keeps it for the next query.
  const std::string objects = Text("GetProjectInfo", S("ITEMS_USING_DIGITAL_JOIN40"));
  const std::string id = std::to_string(Object(kButton)->m_nKelvoObjectId);
  const std::string nested =
      "PAGECOUNT=0;OBJECTS(" + std::to_string(id.size() + 1) + ")=" + id + ";;OBJECT" + id + "OWNER=Main;";
  EXPECT_EQ(objects, "ITEMS_USING_DIGITAL_JOIN40(" + std::to_string(nested.size()) + ")=" + nested + "|");
  EXPECT_EQ(Text("GetProjectInfo", S("ITEMS_USING_DIGITAL_JOIN40")), objects);
}

struct ProjectUpdateCase {
  const char* keys;
  const char* values;
  int64_t result;
  const char* record;  // the project's record for `check` afterwards
  const char* check;
  bool modified;
};

TEST_F(ToolRecordTest, ProjectSettingsApplyInOrderAndOnlySettingsMarkTheProjectModified) {
  const std::string width = "WIDTH=" + std::to_string(document->GetPrjData()->m_nPageWidth) + "|";
  const ProjectUpdateCase cases[] = {
      // The wall panel keeps its page size.
      {"WIDTH|HEIGHT", "800|480", answer::kRefused, width.c_str(), "WIDTH", false},
      {"RESIZE_MODE", "3", answer::kNoSuchItem, "RESIZE_MODE=2|", "RESIZE_MODE", false},
      {"RESIZE_MODE_NO_APPLY=1", "", 0, "RESIZE_MODE=1|RESIZE_MODE_APPLY_TO_PAGES=0|", "RESIZE_MODE*", true},
      // Earlier pairs stay applied.
      {"RESIZE_MODE|NOSUCHKEY", "0|x", answer::kNoSuchItem, "RESIZE_MODE=0|", "RESIZE_MODE", true},
      {"RESIZE_MODE|MODIFIED", "1|0", 0, "RESIZE_MODE=1|", "RESIZE_MODE", false},
      {"1STPAGE=keypad", "", 0, "1STPAGE=Keypad|", "1STPAGE", true},
      {"1STPAGE=Nowhere", "", answer::kRefused, "1STPAGE=Main|", "1STPAGE", false},
      {"DEFWNDLAYOUT=Main", "", answer::kNoSuchItem, "DEFWNDLAYOUT=|", "DEFWNDLAYOUT", false},
      {"PP99999JOIN=4", "", answer::kNoSuchItem, "ICON=566|", "ICON", false},
      // A preview page that is not there is not kept.
      {"PREVIEWPAGE=Nowhere", "", answer::kRefused, "PREVIEWPAGE=|", "PREVIEWPAGE", false},
  };
  for (const ProjectUpdateCase& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " / " + c.values);
    document->CloseQuietly();
    ASSERT_EQ(Number("OpenProject", S(project)), 0);
    ASSERT_EQ(Number("SetUseProject", S(project)), 0);
    document = object->Link().m_pDocument;
    EXPECT_EQ(Number("SetProjectInfo", g_variant_new("(ss)", c.keys, c.values)), c.result);
    EXPECT_EQ(Text("GetProjectInfo", S(c.check)), c.record);
    EXPECT_EQ(document->IsModified() ? true : false, c.modified);
  }
  // Programmed joins are no project setting; an empty list clears a kind.
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(
      Number("SetProjectInfo",
             g_variant_new("(ss)", "SERIAL_JOINS_PROGRAMMED|DIGITAL_JOINS_PROGRAMMED|DIGITAL_JOINS_NOT_PROGRAMMED",
                           "|5;7|9")),
      0);
  EXPECT_FALSE(document->IsModified());
  const auto& programmed = CToolInfoRecords(object->Link()).ProgrammedJoins();
  EXPECT_EQ(programmed.at(1), (std::map<int, int>{{5, 1}, {7, 1}, {9, 0}}));
  EXPECT_TRUE(programmed.at(4).empty());
  // Naming the preview page again switches the preview off.
  EXPECT_EQ(Number("SetProjectInfo", g_variant_new("(ss)", "PREVIEWPAGE=Main", "")), 0);
  EXPECT_EQ(Text("GetProjectInfo", S("PREVIEWPAGE")), "PREVIEWPAGE=Main|");
  EXPECT_EQ(Number("SetProjectInfo", g_variant_new("(ss)", "PREVIEWPAGE=Main", "")), 0);
  EXPECT_EQ(Text("GetProjectInfo", S("PREVIEWPAGE")), "PREVIEWPAGE=|");
}

// Hears which pages the document asks its views (the project tree) to
// show again.
class ReshownPages : public qv::document::CDocumentListener {
 public:
  explicit ReshownPages(CPrjDoc* document) { ListenTo(document); }
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kPageRenamed && event.page)
      names.push_back(event.page->GetPageName().GetString());
  }
  std::vector<std::string> names;
};

TEST_F(ToolRecordTest, ThePagesWhoseFirstOrPreviewMarkTheToolMovesAreShownAgainInTheProjectTree) {
  ReshownPages tree(document);
  const struct {
    const char* keys;
    const char* values;
    int64_t result;
    std::vector<std::string> reshown;  // the former page first
  } cases[] = {
      {"1STPAGE", "Keypad", 0, {"Main", "Keypad"}},
      {"PREVIEWPAGE", "Main", 0, {"Main"}},
      {"PREVIEWPAGE", "Keypad", 0, {"Main", "Keypad"}},
      // Naming it again switches the preview off.
      {"PREVIEWPAGE", "Keypad", 0, {"Keypad"}},
      {"1STPAGE|PREVIEWPAGE", "Main|Main", 0, {"Keypad", "Main"}},
      {"1STPAGE", "Nowhere", answer::kRefused, {}},
      {"PREVIEWPAGE", "Nowhere", answer::kRefused, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " / " + c.values);
    tree.names.clear();
    EXPECT_EQ(Number("SetProjectInfo", g_variant_new("(ss)", c.keys, c.values)), c.result);
    EXPECT_EQ(tree.names, c.reshown);
  }
  EXPECT_EQ(Text("GetProjectInfo", S("1STPAGE|PREVIEWPAGE")), "1STPAGE=Main|PREVIEWPAGE=Main|");
}

TEST_F(ToolRecordTest, TheApplicationRecordReadsAndSetsTheToolsSettings) {
  shell->SetThemePath("/themes/one");
  EXPECT_EQ(Text("GetAppInfo", S("")),
            "AUTO_SAVE_ALLOWED=1|ISBUSY=0|PROPGRIDSELNAME=|PROPGRIDSELID=|PROPGRIDSELMODE=|THEMEPATH=/themes/one|");
  {
    CBusyScope busy(CBusyScope::kBusy);
    EXPECT_EQ(Text("GetAppInfo", S("ISBUSY")), "ISBUSY=1|");
  }
  EXPECT_EQ(Text("GetAppInfo", S("ISBUSY|NOSUCHKEY")), "");
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "AUTO_SAVE_ALLOWED|AUTO-JOIN", "0|33")), 0);
  EXPECT_EQ(Text("GetAppInfo", S("AUTO_SAVE_ALLOWED")), "AUTO_SAVE_ALLOWED=0|");
  EXPECT_EQ(object->Link().m_nAutoJoin, 33);
  const CString stored = shell->GetStoredThemePath();
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "THEMEPATH_TEMP=/themes/two", "")), 0);
  EXPECT_EQ(Text("GetAppInfo", S("THEMEPATH")), "THEMEPATH=/themes/two|");
  EXPECT_EQ(shell->GetStoredThemePath(), stored);
  // The theme library follows for this run only.
  EXPECT_EQ(shell->ProgramThemes().GetThemePath(), "/themes/two");
  EXPECT_TRUE(shell->ProgramThemes().IsThemePathTemporary());
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "THEMEPATH=/themes/three", "")), 0);
  EXPECT_EQ(shell->ProgramThemes().GetThemePath(), "/themes/three");
  EXPECT_FALSE(shell->ProgramThemes().IsThemePathTemporary());
  EXPECT_EQ(shell->GetStoredThemePath(), "/themes/three");
  // A folder the theme library dialog moves to is the one reported.
  qv::themes::StoreThemePath(shell->ProgramThemes(), "/themes/four");
  EXPECT_EQ(Text("GetAppInfo", S("THEMEPATH")), "THEMEPATH=/themes/four|");
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "MULTI_PROP_UPDATE=1", "")), 0);
  EXPECT_EQ(object->Link().m_bMultiPropUpdate, 1);
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "MULTI_PROP_UPDATE=0", "")), 0);
  EXPECT_EQ(object->Link().m_bMultiPropUpdate, 0);
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "AUTO-JOIN|NOSUCHKEY|AUTO_SAVE_ALLOWED", "5|1|1")),
            answer::kNoSuchItem);
  EXPECT_EQ(object->Link().m_nAutoJoin, 5);
  EXPECT_EQ(Text("GetAppInfo", S("AUTO_SAVE_ALLOWED")), "AUTO_SAVE_ALLOWED=0|");
}

TEST_F(ToolRecordTest, APanelTypeListsItsFieldsAndAnswersOneFieldOrAnObjectTypesNumber) {
  const std::string all = Text("GetPanelInfo", g_variant_new("(ss)", "", ""));
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(Text("GetPanelInfo", g_variant_new("(ss)", kPanel, "")), all);
  // The resize-mode key comes first, then every field of the panel type; a
  // pattern does not filter the fields.
  const int compiler = pnlGetCompilerTypeForPanel(kPanel);
  const std::string resize =
      std::string("`SUPPORTS_RESIZE_MODE=") + (compiler != 12 && compiler != 13 ? "1" : "0") + "|";
  ASSERT_EQ(all.rfind(resize, 0), 0u);
  const std::string fields = all.substr(resize.size());
  const std::string firstField = fields.substr(0, fields.find_first_of("=("));
  EXPECT_EQ(Text("GetPanelInfo", g_variant_new("(ss)", kPanel, ("~" + firstField).c_str())), all);
  const std::string firstEntry = fields.substr(0, fields.find('|') + 1);
  if (fields[firstField.size()] == '=') {
    EXPECT_EQ(Text("GetPanelInfo", g_variant_new("(ss)", kPanel, firstField.c_str())), firstEntry);
  }
  EXPECT_EQ(Text("GetPanelInfo", g_variant_new("(ss)", kPanel, "NoSuchField")), "");
  EXPECT_EQ(Text("GetPanelInfo", g_variant_new("(ss)", kPanel, "`SUPPORTS_RESIZE_MODE")), resize);
  const std::string id = std::to_string(pnlGetObjectID("Button"));
  const std::string nested = "ID=" + id + "|NAME=Button|";
  EXPECT_EQ(Text("GetPanelInfo", g_variant_new("(ss)", kPanel, "`OBJECT_INFOButton")),
            "`OBJECT_INFOButton(" + std::to_string(nested.size()) + ")=" + nested + "|");
  document->CloseQuietly();
  EXPECT_EQ(Text("GetPanelInfo", g_variant_new("(ss)", "", "")), "");
}

TEST_F(ToolRecordTest, AVerticalListItemsIconsAreSetForOneStateOrAllOfThem) {
  const int list = IdOf(kVerticalList);
  ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", list, "A")), 1);
  document->SetProjectModified(FALSE, FALSE);
  // Beyond the list: nothing is set, nothing is marked.
  EXPECT_EQ(Number("SetChildItemIcon", g_variant_new("(isiib)", list, "Star.png", 3, 0, FALSE)), 0);
  EXPECT_FALSE(document->IsModified());
  // No object of the id: -11, which the tool receives as true.
  EXPECT_EQ(Number("SetChildItemIcon", g_variant_new("(isiib)", 999, "Star.png", 0, 0, FALSE)), 1);
  EXPECT_EQ(Number("SetChildItemIcon", g_variant_new("(isiib)", list, "Star.png", 0, 2, FALSE)), 1);
  EXPECT_TRUE(document->IsModified());
  const std::vector<std::string> one{Text("GetChildItemIcon", g_variant_new("(iii)", list, 0, 0)),
                                     Text("GetChildItemIcon", g_variant_new("(iii)", list, 0, 2))};
  EXPECT_EQ(one, (std::vector<std::string>{"", "Star.png"}));
  // All states, whatever state index comes with it.
  EXPECT_EQ(Number("SetChildItemIcon", g_variant_new("(isiib)", list, "Moon.png", 0, 9, TRUE)), 1);
  for (int state = 0; state < 4; ++state)
    EXPECT_EQ(Text("GetChildItemIcon", g_variant_new("(iii)", list, 0, state)), "Moon.png");
  EXPECT_EQ(Text("GetChildItemIcon", g_variant_new("(iii)", list, 0, 4)), "");
  EXPECT_EQ(Text("GetChildItemIcon", g_variant_new("(iii)", 999, 0, 0)), "");
}

TEST_F(ToolRecordTest, StylePropertiesNeedAPanelTypeAndAPropertyName) {
  auto set = [&](const char* panel, const char* property) {
    return Number("SetStyleProperty",
                  g_variant_new("(ssssnss)", panel, "", "", "", static_cast<int16_t>(-1), property, "ON"));
  };
  EXPECT_EQ(set(kPanel, ""), answer::kNoSuchItem);
  EXPECT_EQ(set("", "Dither"), answer::kNoSuchItem);
  EXPECT_EQ(Text("GetStyleProperty",
                 g_variant_new("(ssssns)", kPanel, "Classic", "Button", "Normal", static_cast<int16_t>(-1), "Dither")),
            "");
  EXPECT_EQ(Text("GetStyleProperty",
                 g_variant_new("(ssssns)", kPanel, "", "Button", "Normal", static_cast<int16_t>(0), "Dither")),
            "");
}

using Lines = std::vector<std::string>;

TEST_F(ToolRecordTest, ProgressOfTheToolsOwnWorkIsSentWhileItsOtherNoticesWait) {
  AttachTool();
  SetQuietMode(0);
  CToolLink& link = object->Link();
  CPrjItem* main = document->FindPageByName("Main");
  CPrjItem* keypad = document->FindPageByName("Keypad");
  const int mainIndex = document->GetPageItemIndex(main), keypadIndex = document->GetPageItemIndex(keypad);
  // A save the tool asked for, of four pages: the percent before each page
  // and the page's index; a fifth page sends nothing.
  link.m_strSavingPath = document->GetProjectFilePath();
  link.m_nPagesSaved = 0;
  link.m_nPagesToSave = 4;
  for (CPrjItem* page : {main, keypad, main, keypad, main}) link.NotifySavingPage(page);
  // Meanwhile the program is held back for everything else.
  link.NotifyBusyStateChanged(TRUE);
  link.NotifyShowEmbeddedPropGrid();
  auto packed = [](int high, int low) { return std::to_string((high << 16) | low); };
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_PROJECT_SAVING_PAGE(" + packed(0, mainIndex) + ",0)",
                            "WM_WIZARD_PROJECT_SAVING_PAGE(" + packed(25, keypadIndex) + ",0)",
                            "WM_WIZARD_PROJECT_SAVING_PAGE(" + packed(50, mainIndex) + ",0)",
                            "WM_WIZARD_PROJECT_SAVING_PAGE(" + packed(75, keypadIndex) + ",0)"}));
  link.m_strSavingPath.Empty();
  // An open the tool asked for: progress in 16 bits and the status texts
  // as blocks with their terminating zero; another document sends nothing.
  link.m_strOpeningPath = document->GetProjectFilePath();
  link.NotifyLoadingProgress(document, 0x12345);
  link.SendStatusText(document, "0123456789");
  CPrjDoc other;
  link.SendStatusText(&other, "elsewhere");
  link.m_strOpeningPath.Empty();
  link.SendStatusText(document, "after");
  EXPECT_EQ(Heard(),
            (Lines{"WM_WIZARD_PROJECT_LOADING_PROGRESS(9029,0)", std::string("WM_COPYDATA[0]:0123456789") + '\0'}));
  // A compile the tool asked for: each entry, then its record.
  link.m_strCompilingPath = document->GetProjectFilePath();
  document->ToolSession().AddCompilerMessage(3, {"Main", "a=b", 1});
  link.NotifyCompileEntry(document, 3, 2);
  // A progress tick is no entry the document keeps: only its number goes.
  link.NotifyCompileEntry(document, -1, 0);
  link.NotifyCompileEntry(document, 0, 0);
  link.m_strCompilingPath.Empty();
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_COMPILEENTRYADDED(" + packed(2, 3) + ",0)",
                            std::string("WM_COPYDATA[1]:TEXT(3)=a=b|PAGE=Main|TYPE=1|") + '\0',
                            "WM_WIZARD_COMPILEENTRYADDED(" + packed(0, 0xFFFF) + ",0)"}));
  // A compile the user started: its entries are not reported, its end is,
  // once swallowed when the id is to be skipped.
  link.NotifyCompileEntry(document, 3, 2);
  link.SuppressOnce(MessageId("WM_WIZARD_COMPILECOMPLETE"));
  link.NotifyCompileEntry(document, 0, 0);
  link.NotifyCompileEntry(document, 0, 0);
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_COMPILECOMPLETE(0,0)"}));
}

TEST_F(ToolRecordTest, ASaveTheToolAsksForReportsEachPageAsItIsWritten) {
  AttachTool();
  SetQuietMode(0);
  document->SetProjectModified(TRUE, FALSE);
  ASSERT_EQ(Number("SaveProject"), 0);
  auto savingLines = [&] {
    Lines saving;
    for (const std::string& line : Heard())
      if (line.rfind("WM_WIZARD_PROJECT_SAVING_PAGE", 0) == 0) saving.push_back(line);
    return saving;
  };
  // One notice per page item in document order: the percent saved before
  // it and its index.
  Lines expected;
  CPrjDocIterator pages(document);
  int count = 0;
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) ++count;
  for (int i = 0; i < count; ++i)
    expected.push_back("WM_WIZARD_PROJECT_SAVING_PAGE(" + std::to_string(((i * 100 / count) << 16) | i) + ",0)");
  EXPECT_EQ(savingLines(), expected);
  // A save of the designer's own reports no page.
  document->SetProjectModified(TRUE, FALSE);
  ASSERT_TRUE(document->OnSaveDocument(document->GetProjectFilePath()));
  EXPECT_EQ(savingLines(), Lines{});
}

TEST_F(ToolRecordTest, ANewObjectsJoinIsAskedOfTheToolOnlyWhenItWaitsForTheQuestion) {
  AttachTool();
  SetQuietMode(0);
  CToolLink& link = object->Link();
  EXPECT_EQ(link.RequestAutoJoin(1, 40), 0);
  EXPECT_EQ(Heard(), Lines{});
  const UINT ask = MessageId("WM_WIZARD_GET_AUTO_JOIN");
  ASSERT_EQ(Call("AddEventToWaitFor", g_variant_new("(i)", static_cast<gint32>(ask))).error, "");
  Answer answered, processed;
  client.onSignal = [&](const qvdbus::testing::HeardSignal& signal) {
    if (signal.name != "WM_WIZARD_GET_AUTO_JOIN") return;
    // The tool answers while it handles the question, then acknowledges it.
    client.Start(kBusName, kObjectPath, kInterfaceName, "SetAppInfo", g_variant_new("(ss)", "AUTO-JOIN=77", ""),
                 &answered);
    client.Start(kBusName, kObjectPath, kInterfaceName, "NotifyEventProcessed", nullptr, &processed);
  };
  // The document's join search asks the tool first in wizard mode.
  ASSERT_EQ(Number("SetWizardMode"), 0);
  SetQuietMode(0);
  EXPECT_EQ(document->Joins().GetFreeDigitalJoin(40), 77);
  ASSERT_TRUE(TestClient::PumpUntil([&] { return processed.done && answered.done; }));
  client.onSignal = nullptr;
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_GET_AUTO_JOIN(1,40)"}));
}

TEST_F(ToolRecordTest, OrderSearchAndListNoticesCarryTheIdsTheyName) {
  AttachTool();
  SetQuietMode(0);
  CToolLink& link = object->Link();
  const int vertical = IdOf(kVerticalList), scroll = IdOf(kScrollList);
  for (const char* text : {"A", "B"}) {
    ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", vertical, text)), 1);
    ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", scroll, text)), 1);
  }
  auto* list = dynamic_cast<CVerticalScrollList*>(Object(kVerticalList));
  auto* rows = dynamic_cast<CScrollList*>(Object(kScrollList))->FirstState();
  link.NotifySwapObjectJoins(list->GetListItem(0), list->GetListItem(1));
  link.NotifySwapObjectJoins(rows->GetItem(0), rows->GetItem(1));
  link.NotifyChildObjectOrderChanged(list->GetListItem(1), 0);
  const int first = list->GetListItem(0)->GetUniqueId(), second = list->GetListItem(1)->GetUniqueId();
  // The marked object nearest the top is the one found (left 40, top 20,
  // before left 10, top 50).
  Object(kButton)->MoveToRect(CRect(10, 50, 90, 90));
  Object(kLegend)->MoveToRect(CRect(40, 20, 120, 60));
  Object(kButton)->AddJoinAnimateCtrl(1, 1);
  Object(kLegend)->AddJoinAnimateCtrl(1, 1);
  CPrjItem* main = document->FindPageByName("Main");
  link.NotifyPageObjectsFound(main);
  link.NotifyPageObjectsFound(document->FindPageByName("Keypad"));  // nothing marked there
  link.NotifyShowEmbeddedPropGrid();
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_SWAP_OBJECT_JOINS(" + std::to_string(first) + "," + std::to_string(second) + ")",
                            "WM_WIZARD_SWAP_OBJECT_JOINS(0,0)",
                            "WM_WIZARD_CHILD_OBJECT_ORDER_CHANGED(" + std::to_string(second) + ",0)",
                            "WM_WIZARD_PAGE_OBJECTS_FOUND(" + std::to_string(document->GetPageItemIndex(main)) + "," +
                                std::to_string(IdOf(kLegend)) + ")",
                            "WM_WIZARD_SHOW_EMBEDDED_PROP_GRID(0,0)"}));
  // While the tool's own open runs, these notices are held back.
  link.m_strOpeningPath = document->GetProjectFilePath();
  link.NotifyChildObjectOrderChanged(list->GetListItem(1), 0);
  link.NotifyShowEmbeddedPropGrid();
  link.m_strOpeningPath.Empty();
  EXPECT_EQ(Heard(), Lines{});
}

TEST_F(ToolRecordTest, AModelReferenceIsPlacedOnTheListedPagesThatLackOneAndUpdatesThoseThatHaveOne) {
  const int model = IdOf(kReference);
  ASSERT_EQ(Number("SetObjectSubPageRef", g_variant_new("(is)", model, "Keypad")), 0);
  document->CreatePageItem("Lobby", FALSE);
  document->CreatePageItem("Layout", FALSE)->GetPageData()->m_nKind = 5;
  auto names = [](std::vector<const gchar*> list) {
    list.push_back(nullptr);
    return g_variant_new_strv(list.data(), -1);
  };
  auto apply = [&](GVariant* pages, int count, int id, BOOL move, const char* record, std::string* out) {
    const Answer reply =
        Call("ApplySubpageReferencesEx", g_variant_new("(viissbs)", pages, count, id, "", "", move, record));
    EXPECT_EQ(reply.error, "");
    if (reply.items.size() != 2) return int64_t(-1000);
    // The out-parameter comes before the result.
    *out = reply.items[0].text;
    return reply.items[1].number;
  };
  document->SetProjectModified(FALSE, FALSE);
  std::string record;
  // Refusals change nothing.
  EXPECT_EQ(apply(names({"Main", "Nowhere"}), 2, model, TRUE, "", &record), answer::kNoSuchPage);
  EXPECT_EQ(apply(names({"Main"}), 1, IdOf(kButton), TRUE, "", &record), answer::kNoSuchItem);
  EXPECT_EQ(apply(names({"Main"}), 1, model, TRUE, "NOFIELD", &record), answer::kNoSuchItem);
  EXPECT_EQ(apply(names({"Main"}), 2, model, TRUE, "", &record), answer::kFailed);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(apply(names({}), 0, model, TRUE, "", &record), 0);
  EXPECT_EQ(record, "NEWOBJECTS=|OLDOBJECTS=|");
  EXPECT_FALSE(document->IsModified());
  // Main holds the model; Lobby gets a reference at the model's place; a
  // window layout gets none.
  EXPECT_EQ(apply(names({"Main", "Lobby", "Layout"}), 3, model, FALSE, "TARGETSUBPAGEREF=Keypad", &record), 0);
  CObList* lobby = document->FindPageByName("Lobby")->GetDrawObjList();
  ASSERT_EQ(lobby->GetCount(), 1);
  auto* made = dynamic_cast<CSubObject*>(lobby->GetHead());
  ASSERT_NE(made, nullptr);
  const std::string id = std::to_string(made->m_nKelvoObjectId), modelId = std::to_string(model);
  EXPECT_EQ(record, "NEWOBJECTS=" + id + ";|OBJECT" + id + "OWNER=Lobby|OLDOBJECTS=" + modelId + ";|OBJECT" + modelId +
                        "OWNER=Main|");
  EXPECT_EQ(made->GetSubpageName(), "Keypad");
  EXPECT_EQ(made->GetPosition(), Object(kReference)->GetPosition());
  EXPECT_EQ(document->FindPageByName("Layout")->GetDrawObjList()->GetCount(), 0);
  EXPECT_TRUE(document->IsModified());
  // Without move an existing reference keeps its place; with move it takes
  // the model's.
  made->MoveToRect(CRect(300, 300, 380, 340));
  EXPECT_EQ(apply(names({"Lobby"}), 1, model, FALSE, "", &record), 0);
  EXPECT_EQ(made->GetPosition(), CRect(300, 300, 380, 340));
  EXPECT_EQ(record, "NEWOBJECTS=|OLDOBJECTS=" + id + ";|OBJECT" + id + "OWNER=Lobby|");
  EXPECT_EQ(Number("ApplySubpageReferences", g_variant_new("(viiss)", names({"Lobby"}), 1, model, "", "")), 0);
  EXPECT_EQ(made->GetPosition(), Object(kReference)->GetPosition());
}

TEST_F(ToolRecordTest, ProjectToolsAreOfferedByThePanelAndTheirOpeningAndClosingIsTold) {
  AttachTool();
  SetQuietMode(0);
  const int64_t hardKeys = pnlGetMaxHardKeysForPanel(kPanel) != 0 ? 1 : 0;
  pnlSetCurrentPanelType(kPanel);
  const int64_t themes = !pnlIsSoundOnlyPanel() && pnlGetPanelCode() != 7 ? 1 : 0;
  const std::pair<int, int64_t> tools[] = {{0, 1}, {1, 1}, {2, themes}, {3, hardKeys}, {4, 0}, {-1, 0}};
  for (auto [tool, supported] : tools)
    EXPECT_EQ(Number("SupportsProjectTool", g_variant_new("(i)", tool)), supported) << tool;
  // Tool windows the frame opens are not reached from here.
  EXPECT_EQ(Number("OpenCloseProjectTool", g_variant_new("(ibb)", 1, TRUE, TRUE)), 0);
  EXPECT_EQ(Number("OpenCloseProjectTool", g_variant_new("(ibb)", 0, FALSE, TRUE)), 1);
  object->Link().NotifyProjectToolOpened(0);
  object->Link().SuppressOnce(MessageId("WM_WIZARD_PROJECT_TOOL_CLOSED"));
  object->Link().NotifyProjectToolClosed(2);
  object->Link().NotifyProjectToolClosed(1);
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_PROJECT_TOOL_OPENED(0,0)", "WM_WIZARD_PROJECT_TOOL_CLOSED(1,0)"}));
}

TEST_F(ToolRecordTest, AnAnimationsFramesAreRebuiltFromImageFilesAndResourcesOrSetOneByOne) {
  const std::string file = File("art/frame.png");
  fs::create_directories(fs::path(file).parent_path());
  {
    qv::image::Image image(3, 2, qv::image::Rgba{200, 10, 10, 255});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodePng(image, bytes));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const int id = IdOf(kAnimation);
  const std::string twice = "ANIMFRAMES=" + file + ";frame.png";
  struct FrameCase {
    std::string field;
    int64_t result;
    const char* frames;
  };
  const FrameCase cases[] = {
      // More than twice the frames there are: the list is rebuilt; the file
      // becomes the project's image, which the second entry then names.
      {twice, 0, "ANIMFRAMES=frame.png;frame.png;|"},
      // Fewer: the first frame stays, the rest go.
      {"ANIMFRAMES=frame.png", 0, "ANIMFRAMES=frame.png;|"},
      {"ANIMFRAMES=nothere.png", answer::kNoSuchItem, "ANIMFRAMES=frame.png;|"},
      {"ANIMFRAMES=" + File("art/none.png"), answer::kNoSuchItem, "ANIMFRAMES=frame.png;|"},
  };
  for (const FrameCase& c : cases) {
    EXPECT_EQ(SetInfo(id, c.field.c_str(), ""), c.result) << c.field;
    EXPECT_EQ(Info(id, "ANIMFRAMES"), c.frames) << c.field;
  }
  EXPECT_TRUE(document->FindResource(CResourceItem::kImage, "frame.png") != nullptr);
}

// An open hard-key manager as the document sees it: the rows it is told
// to show again.
class RecordingKeyManager : public IHardKeyManager {
 public:
  void FillKeyRow(const HardKeyChange& change) override { masks.push_back(change.mask); }
  void CommitShownRows() override {}
  void CloseWithoutCommit() override {}
  void Raise() override {}
  void SelectKeyRow(int index, const CString& page) override { rows.emplace_back(index, page); }
  void ShowObjectTab(const CString& page, const CDrawObj& object) override { tabs.emplace_back(page, &object); }
  void Close(bool keep) override { closes.push_back(keep); }
  std::vector<bool> closes;
  std::vector<int> masks;
  std::vector<std::pair<int, CString>> rows;
  std::vector<std::pair<CString, const CDrawObj*>> tabs;
};

TEST_F(ToolRecordTest, AnOpenHardKeyManagerShowsAgainTheCellOfTheFieldTheToolChanged) {
  CPrjData* data = document->GetPrjData();
  data->m_nHardKeyCount = pnlGetMaxHardKeysForPanel(kPanel);
  data->ResetHardKeys();
  data->SetOwner(document);
  ASSERT_FALSE(data->m_hardKeys.empty());
  HARDKEYS& key = *data->m_hardKeys[0];
  const int id = CToolLink::EnsureItemId(&key);
  RecordingKeyManager manager;
  document->SetHardButtonMgr(&manager);
  object->Link().m_pCurrentItem = &key;
  EXPECT_EQ(Number("EditPageFlipName", g_variant_new("(is)", id, "Main")), 0);
  EXPECT_EQ(Number("EditObjectJoin", g_variant_new("(ii)", id, 9)), 0);
  EXPECT_EQ(SetInfo(id, "TDATA=x", ""), 0);
  EXPECT_EQ(SetInfo(id, "PAGEFLIP=Keypad", ""), 0);
  document->SetHardButtonMgr(nullptr);
  // 0x02 the page flip, 0x04 the join, 0x08 the tool data.
  EXPECT_EQ(manager.masks, (std::vector<int>{0x02, 0x04, 0x08, 0x02}));
}

TEST_F(ToolRecordTest, ThePropertyTreeIsListedByDottedPathsAndSetByThem) {
  // The tree the object property grid keeps for the object.
  auto root = std::make_unique<CProperty>(0, "Object", nullptr, 1);
  CProperty* look = root->AddChildProperty("Appearance", "", 0, 1);
  look->AddChildProperty("Text", "", 5, 1)->SetValue("Hi");
  look->AddChildProperty("Font", "", 5, 1)->SetValue("a=b");
  root->AddChildProperty("Width", "", 5, 1)->SetValue("80");
  Object(kLegend)->SetPropertyTree(std::move(root));
  const int id = IdOf(kLegend);
  const std::string all = Info(id, "+PROPS");
  const std::string props = "Object.Appearance.Text=Hi|Object.Appearance.Font(3)=a=b|Object.Width=80|";
  ASSERT_GE(all.size(), props.size());
  EXPECT_EQ(all.substr(all.size() - props.size()), props);
  EXPECT_EQ(Info(id, "Object.Appearance.Text"), "Object.Appearance.Text=Hi|");
  EXPECT_EQ(Info(id, "object.width"), "Object.Width=80|");
  EXPECT_EQ(Info(id, "Object.Nothing"), "");
  // An empty request gives no property-tree fields.
  EXPECT_EQ(Info(id, "").find("Object.Width"), std::string::npos);
  EXPECT_EQ(SetInfo(id, "Object.Appearance.Text|DESCR", "Hello|d"), 0);
  EXPECT_EQ(Info(id, "Object.Appearance.Text|DESCR"), "Object.Appearance.Text=Hello|DESCR=d|");
  EXPECT_EQ(SetInfo(id, "Object.Nothing=1", ""), answer::kNoSuchItem);
  // An object whose grid never built a tree takes no property paths.
  EXPECT_EQ(SetInfo(IdOf(kSlider), "Object.Width=3", ""), answer::kRefused);
}

TEST_F(ToolRecordTest, APagesObjectListEndsEachRecordAndFollowsAListWithItsItems) {
  for (int i = 0; i <= kAnimation; ++i) IdOf(i);  // ids 1 to 7 in page order
  for (const char* text : {"A", "B"})
    ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", IdOf(kScrollList), text)), 1);
  auto objects = [&](const char* path, const char* selectors) {
    return Text("GetPageObjectsEx", g_variant_new("(ss)", path, selectors));
  };
  // The scroll list's items (given ids 8 and 9 here) follow it as a block
  // that closes with "|||".
  EXPECT_EQ(objects("Main", "NUMBER"),
            "NUMBER=1||NUMBER=2||NUMBER=3||NUMBER=4||NUMBER=8||NUMBER=9|||NUMBER=5||NUMBER=6||NUMBER=7||");
  EXPECT_EQ(objects("Main", "NUMBER|JOIN").rfind("NUMBER=1|JOIN=0||NUMBER=2|JOIN=0||", 0), 0u);
  EXPECT_EQ(objects("Nowhere", ""), "");
  // The current page with no arguments.
  ASSERT_EQ(Number("SetUsePage", S("Main")), 0);
  EXPECT_EQ(Text("GetPageObjects"), objects("", ""));
  EXPECT_EQ(Text("GetPageObjects"), objects("Main", ""));
  // The project level lists the project's hard keys.
  const std::string keys = Text("GetProjectObjects", S("NUMBER|HARDBUTTON"));
  EXPECT_EQ(keys, objects(document->GetProjectFilePath().GetString(), "NUMBER|HARDBUTTON"));
  if (pnlGetMaxHardKeysForPanel(kPanel) > 0) {
    EXPECT_NE(keys.find("HARDBUTTON=0||"), std::string::npos) << keys;
  }
}

// ---- The walk with join lines --------------------------------------------------------------

TEST_F(ToolRecordTest, TheWalkWithJoinLinesGivesObjectsThenThePageThenItsHardKeysWithNewIds) {
  ASSERT_EQ(Number("SetUsePage", S("Main")), 0);
  CPrjItem* main = document->FindPageByName("Main");
  Object(kButton)->GetMainJoinRecord().SetNumber(5);
  Object(kSlider)->GetMainJoinRecord().SetNumber(7);
  main->GetPageData()->GetJoin().SetNumber(3);
  main->GetPageData()->m_nDynamicPathJoin = 40;
  // A sound object lists as an empty entry where it stands.
  main->GetObjectList()->AddTail(new CSoundObj());
  CPageData* keys = main->GetPageData();
  keys->m_nHardKeyCount = pnlGetHardKeysForPageForPanel(kPanel);
  keys->ResetHardKeys();
  keys->SetOwner(document, main);
  keys->m_bUseProjectKeys = 0;
  ASSERT_EQ(keys->m_hardKeys.size(), 6u);
  for (auto& key : keys->m_hardKeys) key->m_strJoin.Empty();
  keys->m_hardKeys[1]->m_strJoin = "51";

  auto state = [](const char* type, const char* line, CDrawObj* drawn) {
    return std::string("OBJECT=") + type + line + drawn->ExportJoinList().GetString();
  };
  std::vector<std::string> expected{
      state("Button", "|JOIN=5~IO=BOTH~TYPE=DIGITAL~DESC=STATE", Object(kButton)),
      state("Legend", "|JOIN=0", Object(kLegend)),
      state("List", "|JOIN=0", Object(kVerticalList)),
      state("Scroll List", "|JOIN=0", Object(kScrollList)),
      state("Subpage Reference", "|JOIN=0", Object(kReference)),
      state("Slider", "|JOIN=7~IO=INPUT~TYPE=ANALOG~DESC=STATE", Object(kSlider)),
      state("Animated Object", "|JOIN=0", Object(kAnimation)),
      "",
      "|JOIN=3~IO=BOTH~TYPE=DIGITAL~DESC=PAGE_Main|JOIN=40~IO=INPUT~TYPE=SERIAL~DESC=DYNAMIC_IAMGEE"};
  std::vector<std::string> walk{Text("GetFirstObjectEx")};
  for (size_t i = 1; i < expected.size() + 8; ++i) walk.push_back(Text("GetNextObjectEx"));
  // The keys: the first without a join text gives its number, the second its join.
  std::vector<int> keyIds;
  for (size_t k = 0; k < 6; ++k) {
    keyIds.push_back(keys->m_hardKeys[k]->GetKelvoObjectId());
    expected.push_back("BUTTON|NUMBER=" + std::to_string(keyIds.back()) +
                       "|JOIN=" + (k == 1 ? "51" : std::to_string(k + 1)));
  }
  expected.insert(expected.end(), {"", ""});
  EXPECT_EQ(walk, expected);
  EXPECT_EQ(object->Link().FindObject(keyIds[1]), keys->m_hardKeys[1].get());

  // A second walk gives every object a new id; the old one finds nothing.
  const int before = Object(kButton)->m_nKelvoObjectId;
  EXPECT_EQ(Text("GetFirstObjectEx"), expected[0]);
  EXPECT_NE(Object(kButton)->m_nKelvoObjectId, before);
  EXPECT_EQ(object->Link().FindObject(before), nullptr);
  // The plain walk keeps a position of its own.
  EXPECT_EQ(Text("GetFirstObject").rfind("BUTTON|", 0), 0u);
  EXPECT_EQ(Text("GetNextObjectEx"), expected[1]);
}

TEST_F(ToolRecordTest, ASubpageListsNoHardKeysAndAWalkWithoutPageOrProjectIsEmpty) {
  CPrjItem* keypad = document->FindPageByName("Keypad");
  keypad->GetObjectList()->AddTail(static_cast<CDrawObj*>(CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 10, 10)));
  ASSERT_EQ(Number("SetUsePage", S("Keypad")), 0);
  std::vector<std::string> walk{Text("GetFirstObjectEx")};
  for (int i = 0; i < 3; ++i) walk.push_back(Text("GetNextObjectEx"));
  EXPECT_EQ(walk[0].rfind("OBJECT=Button|JOIN=0", 0), 0u) << walk[0];
  EXPECT_EQ(walk[1], "|JOIN=0");
  EXPECT_EQ(walk[2], "");
  EXPECT_EQ(walk[3], "");
  ASSERT_EQ(Number("CloseProject"), 0);
  EXPECT_EQ(Text("GetFirstObjectEx"), "");
  EXPECT_EQ(Text("GetNextObjectEx"), "");
}

TEST_F(ToolRecordTest, TheProjectWalkGivesEachProjectKeyWithTheProjectsOwnJoinLines) {
  CPrjData* data = document->GetPrjData();
  data->m_nHardKeyCount = pnlGetHardKeysForPageForPanel(kPanel);
  data->ResetHardKeys();
  data->SetOwner(document);
  for (auto& key : data->m_hardKeys) key->m_strJoin.Empty();
  data->m_hardKeys[2]->m_strJoin = "70";
  data->m_nConnectJoin = 9;
  data->m_nReturnJoin = 4;
  data->m_nKeyboardSerialJoin = 0;
  ASSERT_EQ(Number("SetUsePage", S(project)), 0);
  // The panel's library names none of the project's property ids: the
  // words are empty.
  const std::string lines = "|JOIN=9~IO=~TYPE=~DESC=PRJ_CONNECT|JOIN=4~IO=~TYPE=~DESC=PRJ_RETURNJOIN";
  std::vector<std::string> walk{Text("GetFirstObjectEx")};
  for (int i = 0; i < 6; ++i) walk.push_back(Text("GetNextObjectEx"));
  std::vector<std::string> expected;
  for (int k = 0; k < 6; ++k)
    expected.push_back("|JOIN=" + std::string(k == 2 ? "70" : std::to_string(k + 1)) +
                       "~IO=BOTH~TYPE=DIGITAL~DESC=HARDKEY_" + std::to_string(k + 1) + lines);
  // After the keys the project-level lines keep coming.
  expected.push_back(lines);
  EXPECT_EQ(walk, expected);
  EXPECT_GT(data->m_hardKeys[5]->GetKelvoObjectId(), 0);
  EXPECT_EQ(Text("GetFirstObjectEx"), expected[0]);
}

// The tool's second project: a panel's with a widget, a camera viewer and
// another embedded application.
struct AppProject {
  CString path;
  CString camera, other;
};

AppProject WriteAppProject(const CString& path) {
  AppProject made{path, "", ""};
  CPrjDoc written;
  EXPECT_TRUE(written.NewProjectOfType(path, shelltest::kAppsPanel));
  written.CreatePageItem("Start", FALSE);
  written.SetFirstPage("Start", FALSE);
  auto widget = std::make_unique<CWidget>(&written);
  widget->m_strName = "Clock";
  widget->m_nJoinLeft = 12;
  widget->m_nPopupMenuJoin = 14;
  written.GetWidgetList()->Add(std::move(widget));
  written.GetEmbedAppList()->DeleteAll();
  for (int type : {23, 26}) {
    auto app = std::make_unique<CEmbedApp>(&written);
    app->SetAppType(static_cast<BYTE>(type));
    app->m_nDigitalJoin = 5;     // open/close: listed only where the panel lists its property
    app->m_cameraJoins[0] = 21;  // camera type: a camera viewer's line
    app->m_cameraJoins[4] = 22;  // frames per second
    written.GetEmbedAppList()->Add(std::move(app));
  }
  made.camera = GetEmbeddedAppName(23, shelltest::kAppsPanel);
  made.other = GetEmbeddedAppName(26, shelltest::kAppsPanel);
  EXPECT_TRUE(written.OnSaveDocument(path));
  return made;
}

AppProject ToolRecordTest::UseAppProject() {
  UseAppsPanel();
  fs::create_directories(fs::path(File("apps")));
  const AppProject apps = WriteAppProject(Path("apps/apps.qvp"));
  EXPECT_EQ(Number("OpenProject", S(apps.path)), 0);
  EXPECT_EQ(Number("SetUseProject", S(apps.path)), 0);
  return apps;
}

TEST_F(ToolRecordTest, EmbeddedApplicationsAndWidgetsAddTheirLinesAtTheProjectLevel) {
  const AppProject apps = UseAppProject();
  ASSERT_NE(object->Link().m_pDocument, nullptr);
  ASSERT_EQ(Number("SetUsePage", S(apps.path)), 0);
  const std::string camera = std::string(apps.camera.GetString());
  ASSERT_FALSE(camera.empty());
  // The camera viewer's lines in their fixed order (brightness, camera
  // type, frames per second, ...); the other application writes none, and
  // neither writes its open/close line, which the panel does not list for
  // it. The widget's lines follow.
  EXPECT_EQ(Text("GetFirstObjectEx"), "|JOIN=21~IO=~TYPE=~DESC=EMBEDDAPP_" + camera + "CAMERATYPE" +
                                          "|JOIN=22~IO=~TYPE=~DESC=EMBEDDAPP_" + camera + "FPS" +
                                          "|JOIN=14~IO=~TYPE=~DESC=WIDGET_MENU|JOIN=12~IO=~TYPE=~DESC=WIDGET_LEFT");
}

TEST_F(ToolRecordTest, TheJoinsOfTheProjectWidgetsAndEmbeddedApplicationsAreReadAndWrittenByPropertyId) {
  const AppProject apps = UseAppProject();
  ASSERT_NE(object->Link().m_pDocument, nullptr);
  CPrjDoc* runtime = object->Link().m_pDocument;
  CWidget* widget = runtime->GetWidgetList()->GetAt(0);
  CEmbedApp* viewer = runtime->GetEmbedAppList()->GetAt(0);
  struct Case {
    CString item;  // the item made the current page
    int property;
    int* field;
  };
  CPrjData* data = runtime->GetPrjData();
  CPageData* start = runtime->FindPageByName("Start")->GetPageData();
  const Case cases[] = {
      {apps.path, 90101, &data->m_nReturnJoin},
      {apps.path, 90601, &data->m_nConnectJoin},
      {apps.path, 90602, &data->m_nAnnotationJoin},
      {apps.path, 90603, &data->m_nErrorJoin},
      {apps.path, 90604, &data->m_nCaptureJoin},
      {apps.path, 90852, &data->m_nKeyboardSerialJoin},
      {"Widgets\\Clock", 15002, &widget->m_nJoinLeft},
      {"Widgets\\Clock", 15004, &widget->m_nJoinTop},
      {"Widgets\\Clock", 15010, &widget->m_nSerialJoin},
      {"Widgets\\Clock", 15012, &widget->m_nPopupMenuJoin},
      {"Embedded Applications\\" + apps.camera, 15202, &viewer->m_nJoinLeft},
      {"Embedded Applications\\" + apps.camera, 15208, &viewer->m_nJoinHeight},
      {"Embedded Applications\\" + apps.camera, 15210, &viewer->m_nDigitalJoin},
      {"Embedded Applications\\" + apps.camera, 15211, &viewer->m_nOpenCloseAnalogJoin},
      {"Embedded Applications\\" + apps.camera, 15212, &viewer->m_nSerialJoin},
      {"Embedded Applications\\" + apps.camera, 15214, &viewer->m_nFileDialogDigitalJoin},
      {"Embedded Applications\\" + apps.camera, 15216, &viewer->m_nDisplayModeJoin},
      {"Embedded Applications\\" + apps.camera, 15221, &viewer->m_cameraJoins[0]},
      {"Embedded Applications\\" + apps.camera, 15223, &viewer->m_cameraJoins[1]},
      {"Embedded Applications\\" + apps.camera, 15227, &viewer->m_cameraJoins[6]},
      {"Embedded Applications\\" + apps.camera, 15235, &viewer->m_cameraJoins[9]},
      {"Start", 20351, &start->m_nDynamicPathJoin},
      {"Start", 30353, &start->m_nDynamicErrorJoin},
  };
  int join = 100;
  for (const Case& c : cases) {
    ASSERT_EQ(Number("SetUsePage", S(c.item)), 0) << c.item.GetString();
    ++join;
    runtime->SetProjectModified(FALSE, FALSE);
    EXPECT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", -1, c.property, join, 0)), 1) << c.property;
    EXPECT_EQ(*c.field, join) << c.property;
    EXPECT_TRUE(runtime->IsModified()) << c.property;
    EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", -1, c.property, 0)), join) << c.property;
  }
  // An id the item's kind does not keep reads 0 and is not written.
  ASSERT_EQ(Number("SetUsePage", S("Widgets\\Clock")), 0);
  EXPECT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", -1, 15202, 9, 0)), 0);
  EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", -1, 90601, 0)), 0);
}

// ---- The project tree's records --------------------------------------------------------

TEST_F(ToolRecordTest, PageRecordsAnswerFoundAndTheKeysOfTheSelectors) {
  const std::string path(project.GetString());
  struct Case {
    const char* path;
    const char* request;
    std::string answer;
  };
  const Case cases[] = {
      {"Main", "NAME", "FOUND=1|NAME=Main|"},
      {"main", "NAME", "FOUND=1|NAME=Main|"},
      {path.c_str(), "NAME", "FOUND=0|"},
      {"Nowhere", "NAME", "FOUND=0|"},
      {"Main", "NAME|NOSUCHKEY", ""},
      // A page has no folder: asking for it alone empties the answer.
      {"Main", "TYPENAME|TYPE|FOLDER", ""},
      {"Main", "TYPENAME|TYPE", "FOUND=1|TYPENAME=Page|TYPE=0|"},
      {"Keypad", "TYPENAME|TYPE|CANSIZE", "FOUND=1|TYPENAME=Subpage|TYPE=1|CANSIZE=1|"},
      {"Main", "CANOPEN|OPENED|CANSIZE|RESIZE_MODE", "FOUND=1|CANOPEN=1|OPENED=0|CANSIZE=0|RESIZE_MODE=1|"},
      {"Main", "SUPPORTS_COMPILE_TOGGLE|COMPILE", "FOUND=1|SUPPORTS_COMPILE_TOGGLE=1|COMPILE=1|"},
      {"Main", "WIDTH|HEIGHT|HKUSINGPRJ|PROPDLG|PROPGRID|SLOTNUM|PAGELAYOUT",
       "FOUND=1|WIDTH=800|HEIGHT=600|HKUSINGPRJ=1|PROPDLG=1|PROPGRID=1|SLOTNUM=0|PAGELAYOUT=0|"},
      // The three selection keys only as the whole selector.
      {"Main", "SELOBJ", "FOUND=1|SELOBJ=|"},
      {"Main", "selobjjoin", "FOUND=1|SELOBJJOIN=|"},
      {"Keypad", "ISPAGEALLOWEDTOCOMPILE", "FOUND=1|ISPAGEALLOWEDTOCOMPILE=1|"},
      {"Main", "SELOBJ*", ""},
      {"Main",
       "~PP~DESCR~NAME~CREATIONINDEX~TYPENAME~TYPE~CANOPEN~OPENED~LOCALFEEDBACK~SUPPORTS_COMPILE_TOGGLE~COMPILE~WIDTH"
       "~HEIGHT~CANSIZE~RESIZE_MODE~HKUSINGPRJ~PROPDLG~PROPGRID~SLOTNUM",
       "FOUND=1|PAGELAYOUT=0|"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text("GetPageInfo", g_variant_new("(ss)", c.path, c.request)), c.answer) << c.path << " " << c.request;
}

TEST_F(ToolRecordTest, ASubpageMayBeLeftOutOfTheCompileOnlyWhileNothingShowsIt) {
  auto allowed = [&] { return Text("GetPageInfo", g_variant_new("(ss)", "Keypad", "ISPAGEALLOWEDTOCOMPILE")); };
  EXPECT_EQ(allowed(), "FOUND=1|ISPAGEALLOWEDTOCOMPILE=1|");
  ASSERT_EQ(Number("SetObjectSubPageRef", g_variant_new("(is)", IdOf(kReference), "Keypad")), 0);
  EXPECT_EQ(allowed(), "FOUND=1|ISPAGEALLOWEDTOCOMPILE=0|");
  ASSERT_EQ(Number("SetPageInfo", g_variant_new("(sss)", "Keypad", "COMPILE", "0")), 0);
  EXPECT_EQ(allowed(), "FOUND=1|ISPAGEALLOWEDTOCOMPILE=1|");
}

TEST_F(ToolRecordTest, MarkedObjectsAreListedTopToBottomThenLeftToRight) {
  const std::pair<int, CPoint> marked[] = {
      {kButton, {50, 30}}, {kLegend, {40, 10}}, {kSlider, {90, 20}}, {kAnimation, {10, 20}}};
  for (auto [index, at] : marked) {
    Object(index)->MoveToRect(CRect(at.x, at.y, at.x + 20, at.y + 20));
    Object(index)->AddJoinAnimateCtrl(0, 40);
  }
  const std::string expected = "FOUND=1|SELOBJJOIN=" + std::to_string(IdOf(kLegend)) + ";" +
                               std::to_string(IdOf(kAnimation)) + ";" + std::to_string(IdOf(kSlider)) + ";" +
                               std::to_string(IdOf(kButton)) + ";|";
  EXPECT_EQ(Text("GetPageInfo", g_variant_new("(ss)", "Main", "SELOBJJOIN")), expected);
}

TEST_F(ToolRecordTest, TheTreeListingJoinsTheRecordsOfPagesWidgetsAndApplications) {
  // The panel's system bar and page-group indicator come with every project.
  EXPECT_EQ(Text("GetPageListEx", S("NAME|TYPE")),
            "FOUND=1|NAME=System Bar|TYPE=3|||FOUND=1|NAME=PageGroupIndicator|TYPE=1|||FOUND=1|NAME=Main|TYPE=0|||"
            "FOUND=1|NAME=Keypad|TYPE=1|");
  const AppProject apps = UseAppProject();
  ASSERT_NE(object->Link().m_pDocument, nullptr);
  const std::string camera(apps.camera.GetString()), other(apps.other.GetString());
  EXPECT_EQ(Text("GetPageListEx", S("NAME|TYPENAME")),
            "FOUND=1|NAME=Start|TYPENAME=Page|||FOUND=1|NAME=Widgets\\Clock|TYPENAME=Widget|||FOUND=1|NAME=Embedded "
            "Applications\\" +
                camera + "|TYPENAME=Embedded Application|||FOUND=1|NAME=Embedded Applications\\" + other +
                "|TYPENAME=Embedded Application|");
  EXPECT_EQ(Text("GetPageInfo",
                 g_variant_new("(ss)", "Widgets\\Clock", "TYPE|CANOPEN|SUPPORTS_COMPILE_TOGGLE|COMPILE|CANMOVE")),
            "FOUND=1|TYPE=-4|CANOPEN=0|SUPPORTS_COMPILE_TOGGLE=1|COMPILE=1|CANMOVE=1|");
  EXPECT_EQ(Text("GetPageInfo", g_variant_new("(ss)", ("Embedded Applications\\" + camera).c_str(),
                                              "TYPE|SUPPORTS_COMPILE_TOGGLE|CANSIZE|COMPILE")),
            "");
  ASSERT_EQ(Number("CloseProject"), 0);
  EXPECT_EQ(Text("GetPageListEx", S("NAME")), "");
}

// The icons are the project tree's: without one neither key is there (a
// selector of them empties the answer); with one the tree is asked only
// for a record that wants them, and widgets and applications have no
// warning key.
TEST_F(ToolRecordTest, TheIconsOfTheItemsAreThoseTheProjectTreeShows) {
  auto info = [&](const std::string& path, const char* request) {
    return Text("GetPageInfo", g_variant_new("(ss)", path.c_str(), request));
  };
  EXPECT_EQ(info("Main", "ICON"), "");
  EXPECT_EQ(info("Main", "NAME|ICONMISSINGPGM"), "");

  std::vector<std::string> asked;
  qv::automation::CToolWindowHost host;
  host.treeIcon = [&](CObject& item) -> std::optional<qv::automation::CTreeIcon> {
    CString name;
    if (auto* page = dynamic_cast<CPrjItem*>(&item))
      name = page->GetPageName();
    else if (auto* widget = dynamic_cast<CWidget*>(&item))
      name = widget->m_strName;
    else
      name = "application";
    asked.push_back(name.GetString());
    if (name == "Keypad") return qv::automation::CTreeIcon{600, true};
    if (name == "Clock") return qv::automation::CTreeIcon{731, false};
    if (name == "application") return qv::automation::CTreeIcon{717, false};
    return qv::automation::CTreeIcon{562, false};
  };
  object->Link().SetWindowHost(host);
  struct Case {
    const char* path;
    const char* request;
    const char* answer;
  };
  const Case cases[] = {
      {"Main", "ICON", "FOUND=1|ICON=562|"},
      {"Main", "ICONMISSINGPGM", "FOUND=1|ICONMISSINGPGM=0|"},
      {"Keypad", "ICON|ICONMISSINGPGM", "FOUND=1|ICON=600|ICONMISSINGPGM=1|"},
      {"Keypad", "ICON*", "FOUND=1|ICON=600|ICONMISSINGPGM=1|"},
      // Their place among the keys: after the folder's, before CANOPEN.
      {"Keypad",
       "~PP~DESCR~NAME~CREATIONINDEX~TYPENAME~TYPE~OPENED~LOCALFEEDBACK~SUPPORTS_COMPILE_TOGGLE~COMPILE~WIDTH~HEIGHT"
       "~CANSIZE~RESIZE_MODE~HKUSINGPRJ~PROPDLG~PROPGRID~SLOTNUM~PAGELAYOUT",
       "FOUND=1|ICON=600|ICONMISSINGPGM=1|CANOPEN=1|"},
  };
  for (const Case& c : cases) EXPECT_EQ(info(c.path, c.request), c.answer) << c.path << " " << c.request;
  asked.clear();
  EXPECT_EQ(info("Main", "NAME|WIDTH"), "FOUND=1|NAME=Main|WIDTH=800|");
  EXPECT_TRUE(asked.empty()) << "the tree is asked only for its icons";

  const AppProject apps = UseAppProject();
  const std::string camera = "Embedded Applications\\" + std::string(apps.camera.GetString());
  EXPECT_EQ(info("Widgets\\Clock", "TYPENAME|ICON|CANOPEN"), "FOUND=1|TYPENAME=Widget|ICON=731|CANOPEN=0|");
  EXPECT_EQ(info("Widgets\\Clock", "ICONMISSINGPGM"), "");
  EXPECT_EQ(info(camera, "TYPENAME|ICON|CANOPEN"), "FOUND=1|TYPENAME=Embedded Application|ICON=717|CANOPEN=0|");
  EXPECT_EQ(Text("GetPageListEx", S("NAME|ICON")),
            "FOUND=1|NAME=Start|ICON=562|||FOUND=1|NAME=Widgets\\Clock|ICON=731|||FOUND=1|NAME=" + camera +
                "|ICON=717|||FOUND=1|NAME=Embedded Applications\\" + std::string(apps.other.GetString()) +
                "|ICON=717|");
}

TEST_F(ToolRecordTest, PageFieldsAreSetUntilTheFirstThatFails) {
  CPrjItem* main = document->FindPageByName("Main");
  CPrjItem* keypad = document->FindPageByName("Keypad");
  CPageData& data = *main->GetPageData();
  const int button = IdOf(kButton);
  const std::string objectKey = "OBJINFO" + std::to_string(button);
  struct Case {
    const char* path;
    std::string keys;
    const char* values;
    int64_t result;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"Main", "DESCR|COMPILE", "Lobby|1", 0, [&] { return data.m_strDescription == "Lobby" && data.m_bCompile == 1; }},
      {"Main", "DESCR(3)=a|b|", "", 0, [&] { return data.m_strDescription == "a|b"; }},
      // The first page stays in the compile.
      {"Main", "COMPILE=0", "", answer::kNoSuchItem, [&] { return data.m_bCompile == 1; }},
      {"Main", "RESIZE_MODE=3", "", answer::kNoSuchItem, [&] { return main->GetPageResizeMode() == 1; }},
      {"Main", "RESIZE_MODE=2", "", 0, [&] { return main->GetPageResizeMode() == 2; }},
      // The panel keeps its pages' size; a subpage may change it.
      {"Main", "WIDTH=640", "", answer::kRefused, [&] { return data.m_nWidth == 800; }},
      {"Keypad", "WIDTH|HEIGHT", "300|200", 0,
       [&] { return keypad->GetPageData()->m_nWidth == 300 && keypad->GetPageData()->m_nHeight == 200; }},
      {"Main", "descr=x", "", answer::kNoSuchItem, [&] { return data.m_strDescription == "a|b"; }},
      // Keys beyond the values get none and are not read.
      {"Main", "DESCR|SLOTNUM", "b", 0, [&] { return data.m_strDescription == "b" && data.m_nSlot == 0; }},
      // Fields before the failing one stay; those after it are not applied.
      {"Main", "SLOTNUM|NOSUCHKEY|PAGELAYOUT", "4|1|9", answer::kNoSuchItem,
       [&] { return data.m_nSlot == 4 && data.m_nLayoutIndex == 0; }},
      {"Main", "LOCALFEEDBACK|HKUSINGPRJ|PAGELAYOUT", "1|0|3", 0,
       [&] { return data.m_bVirtualFeedback == 1 && data.m_bUseProjectKeys == 0 && data.m_nLayoutIndex == 3; }},
      {"Main", "PP20001JOIN=25", "", 0, [&] { return data.GetJoin().GetNumber() == 25; }},
      {"Main", "PP20001NAME=26", "", answer::kNoSuchItem, [&] { return data.GetJoin().GetNumber() == 25; }},
      {"Main", "PP20351JOIN|TOGGLE_RELATED_PROPS", "33|1", 0, [&] { return data.m_nDynamicPathJoin == 33; }},
      {"Main", objectKey, "TEXT=Hi", 0, [&] { return Info(button, "TEXT") == "TEXT=Hi|"; }},
      {"Main", objectKey, "TEXT", answer::kRefused, [&] { return Info(button, "TEXT") == "TEXT=Hi|"; }},
      {"Main", "LEFT=4", "", answer::kNoSuchItem, [] { return true; }},
      {"Nowhere", "DESCR=x", "", answer::kRefused, [] { return true; }},
      {project.GetString(), "DESCR=x", "", answer::kRefused, [] { return true; }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", c.path, c.keys.c_str(), c.values)), c.result)
        << c.path << " " << c.keys;
    EXPECT_TRUE(c.done()) << c.path << " " << c.keys;
  }
}

TEST_F(ToolRecordTest, SelectingObjectsByThePageFieldsLeavesTheProjectUnmodified) {
  const int button = IdOf(kButton), slider = IdOf(kSlider);
  document->SetProjectModified(FALSE, FALSE);
  const std::string ids = std::to_string(button) + ";" + std::to_string(slider) + ";";
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", "Main", "SELOBJ|SELOBJPROPGRID|TOGGLE_RELATED_PROPS",
                                                (ids + "|1|1").c_str())),
            0);
  EXPECT_FALSE(document->IsModified());
  // The last one asked for is the item the tool works on.
  EXPECT_EQ(object->Link().m_pCurrentItem, Object(kSlider));
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", "Main", "DESCR", "x")), 0);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(ToolRecordTest, WidgetsAndApplicationsTakeTheirOwnFields) {
  const AppProject apps = UseAppProject();
  ASSERT_NE(object->Link().m_pDocument, nullptr);
  CPrjDoc* runtime = object->Link().m_pDocument;
  CWidget* widget = runtime->GetWidgetList()->GetAt(0);
  CEmbedApp* viewer = runtime->GetEmbedAppList()->GetAt(0);
  const CString app = "Embedded Applications\\" + apps.camera;
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", "Widgets\\Clock", "LEFT|TOP|COMPILE|PP15002JOIN", "5|6|0|44")),
            0);
  EXPECT_EQ(widget->m_nLeft, 5);
  EXPECT_EQ(widget->m_nTop, 6);
  EXPECT_EQ(widget->m_bCompile, 0);
  EXPECT_EQ(widget->m_nJoinLeft, 44);
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", "Widgets\\Clock", "WIDTH", "5")), answer::kNoSuchItem);
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", app.GetString(), "LEFT|TOP|WIDTH|HEIGHT", "1|2|300|200")), 0);
  EXPECT_EQ(CRect(viewer->m_nLeft, viewer->m_nTop, viewer->m_nWidth, viewer->m_nHeight), CRect(1, 2, 300, 200));
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", app.GetString(), "COMPILE", "1")), answer::kNoSuchItem);
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", app.GetString(), "DESCR", "x")), answer::kNoSuchItem);
}

// ---- An open the tool asked for ---------------------------------------------------------------

TEST_F(ToolRecordTest, AnOpenTheToolAskedForTellsItEachPageReadAndTheToolMayStopIt) {
  AttachTool();
  ASSERT_EQ(Number("CloseProject"), 0);
  Heard();
  ASSERT_EQ(Number("OpenProject", S(project)), 0);
  std::vector<std::string> texts;
  for (const std::string& heard : Heard())
    if (heard.rfind("WM_COPYDATA[0]:", 0) == 0) texts.push_back(heard);
  // The panel's system bar and page-group indicator are subpages of the
  // file too; the pages' resources are bound after all are read.
  EXPECT_EQ(texts, (Lines{std::string("WM_COPYDATA[0]:Loaded subpage (1): System Bar") + '\0',
                          std::string("WM_COPYDATA[0]:Loaded subpage (2): PageGroupIndicator") + '\0',
                          std::string("WM_COPYDATA[0]:Loaded page (3): Main") + '\0',
                          std::string("WM_COPYDATA[0]:Loaded subpage (4): Keypad") + '\0',
                          std::string("WM_COPYDATA[0]:Loading Resources for page System Bar") + '\0',
                          std::string("WM_COPYDATA[0]:Loading Resources for page PageGroupIndicator") + '\0',
                          std::string("WM_COPYDATA[0]:Loading Resources for page Main") + '\0',
                          std::string("WM_COPYDATA[0]:Loading Resources for page Keypad") + '\0'}));
  // An open the designer makes tells the tool nothing.
  ASSERT_EQ(Number("SetUseProject", S(project)), 0);
  ASSERT_EQ(Number("CloseProject"), 0);
  Heard();
  ASSERT_EQ(shell->OpenProjectFile(project), 0);
  for (const std::string& heard : Heard()) EXPECT_NE(heard.rfind("WM_COPYDATA", 0), 0u) << heard;
  ASSERT_EQ(Number("SetUseProject", S(project)), 0);
  ASSERT_EQ(Number("CloseProject"), 0);

  // The tool answers a page's text with its cancel (copy-data -1): the open
  // stops and the project is not open.
  class CancellingTool : public qv::automation::CToolChannel {
   public:
    explicit CancellingTool(CToolLink& link) : m_link(link) {}
    std::string FindToolWindow() override { return "tool"; }
    void Post(const std::string&, UINT, int, int) override {}
    void SendData(const std::string&, int dataWord, const CString& text) override {
      ++texts;
      if (dataWord == 0 && text.Find("Main") >= 0) m_link.OnToolCopyData(-1);
    }
    int texts = 0;

   private:
    CToolLink& m_link;
  } tool(object->Link());
  object->Link().SetChannel(&tool);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  EXPECT_EQ(object->Link().OpenProject(project, 0), 2);
  object->Link().SetChannel(object.get());
  EXPECT_EQ(tool.texts, 3);
  EXPECT_EQ(shell->FindOpenProject(project), nullptr);
  // The tool's copy-data method: -1 is its cancel, anything else not.
  for (auto [word, flag] : {std::pair{-1, 1}, {0, 0}}) {
    const Answer reply = client.Call(kBusName, kObjectPath, qv::automation::kMessagesInterfaceName, "WM_COPYDATA",
                                     g_variant_new("(is)", word, "x"));
    ASSERT_EQ(reply.items.size(), 1u);
    EXPECT_EQ(reply.items[0].number, 1);
    EXPECT_EQ(object->Link().m_bOpenResult, flag) << word;
  }
}

TEST_F(ToolRecordTest, WhileAnOpenTheToolAskedForBindsThePagesResourcesTheToolHearsHowFarItCameAndMayStopIt) {
  AttachTool();
  ASSERT_EQ(Number("CloseProject"), 0);
  Heard();
  ASSERT_EQ(Number("OpenProject", S(project)), 0);
  // After the pages are read: 0, then each page's text and the share of
  // the four pages done.
  Lines resources;
  bool binding = false;
  for (const std::string& heard : Heard()) {
    binding = binding || heard.rfind("WM_WIZARD_PROJECT_LOADING_PROGRESS", 0) == 0;
    if (binding) resources.push_back(heard);
  }
  auto text = [](const char* page) { return std::string("WM_COPYDATA[0]:Loading Resources for page ") + page + '\0'; };
  EXPECT_EQ(
      resources,
      (Lines{"WM_WIZARD_PROJECT_LOADING_PROGRESS(0,0)", text("System Bar"), "WM_WIZARD_PROJECT_LOADING_PROGRESS(25,0)",
             text("PageGroupIndicator"), "WM_WIZARD_PROJECT_LOADING_PROGRESS(50,0)", text("Main"),
             "WM_WIZARD_PROJECT_LOADING_PROGRESS(75,0)", text("Keypad"), "WM_WIZARD_PROJECT_LOADING_PROGRESS(100,0)"}));
  ASSERT_EQ(Number("SetUseProject", S(project)), 0);
  ASSERT_EQ(Number("CloseProject"), 0);
  // An open the designer makes reports no progress.
  ASSERT_EQ(shell->OpenProjectFile(project), 0);
  for (const std::string& heard : Heard()) EXPECT_NE(heard.rfind("WM_WIZARD_PROJECT_LOADING_PROGRESS", 0), 0u) << heard;
  ASSERT_EQ(Number("SetUseProject", S(project)), 0);
  ASSERT_EQ(Number("CloseProject"), 0);

  // The tool cancels when it hears of a page's resources (or of a share):
  // the open stops there, answers 2 and leaves no project open.
  class CancellingTool : public qv::automation::CToolChannel {
   public:
    CancellingTool(CToolLink& link, std::string cancelAt) : m_link(link), m_cancelAt(std::move(cancelAt)) {}
    std::string FindToolWindow() override { return "tool"; }
    void Post(const std::string&, UINT, int wparam, int) override { Hear("progress " + std::to_string(wparam)); }
    void SendData(const std::string&, int, const CString& text) override { Hear(text.GetString()); }
    Lines heard;

   private:
    void Hear(const std::string& what) {
      heard.push_back(what);
      if (what == m_cancelAt) m_link.OnToolCopyData(-1);
    }
    CToolLink& m_link;
    std::string m_cancelAt;
  };
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  struct Case {
    const char* cancelAt;
    Lines heardAfterTheLastPageRead;
  } cases[] = {
      {"Loading Resources for page Main",
       {"progress 0", "Loading Resources for page System Bar", "progress 25",
        "Loading Resources for page PageGroupIndicator", "progress 50", "Loading Resources for page Main"}},
      // (The next page's text goes out before the open looks again.)
      {"progress 25",
       {"progress 0", "Loading Resources for page System Bar", "progress 25",
        "Loading Resources for page PageGroupIndicator"}},
      {"progress 0", {"progress 0", "Loading Resources for page System Bar"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancelAt);
    CancellingTool tool(object->Link(), c.cancelAt);
    object->Link().SetChannel(&tool);
    EXPECT_EQ(object->Link().OpenProject(project, 0), 2);
    object->Link().SetChannel(object.get());
    const auto read = std::find(tool.heard.begin(), tool.heard.end(), "Loaded subpage (4): Keypad");
    ASSERT_NE(read, tool.heard.end());
    EXPECT_EQ(Lines(read + 1, tool.heard.end()), c.heardAfterTheLastPageRead);
    EXPECT_EQ(shell->FindOpenProject(project), nullptr);
    EXPECT_EQ(object->Link().m_strOpeningPath, "");
  }
  // Not cancelled, the same tool's open goes through.
  CancellingTool quiet(object->Link(), "");
  object->Link().SetChannel(&quiet);
  EXPECT_EQ(object->Link().OpenProject(project, 0), 0);
  object->Link().SetChannel(object.get());
  EXPECT_EQ(quiet.heard.back(), "progress 100");
  EXPECT_NE(shell->FindOpenProject(project), nullptr);
}

TEST_F(ToolRecordTest, TheDisplaysIdsOfThePagesViewTheGridsBarAndTheOpenProjectToolsAreAskedOfTheWindows) {
  auto asked = [&](const char* method, GVariant* arguments = nullptr) { return Number(method, arguments); };
  auto page = [](const char* name) { return g_variant_new("(s)", name); };
  auto tool = [](int number) { return g_variant_new("(i)", number); };
  // Without the program's windows every answer is 0.
  CPrjItem* main = document->FindPageByName("Main");
  {
    CPageView view(document, main);
    EXPECT_EQ(asked("GetPageHandle", page("Main")), 0);
    main->SetView(nullptr);
  }
  EXPECT_EQ(asked("GetPropertyGridHwnd"), 0);
  EXPECT_EQ(asked("GetHardButtonManagerHwnd"), 0);
  EXPECT_EQ(asked("GetProjectToolHwnd", tool(0)), 0);

  // The windows answer for what is open; a page is asked for only while
  // it has a view, a tool only when it has a window of its own.
  std::vector<std::string> windowsAsked;
  qv::automation::CToolWindowHost host;
  host.pageWindowId = [&](CPrjItem& shown) {
    windowsAsked.push_back("page " + std::string(shown.GetPageName().GetString()));
    return 0x2a00001L;
  };
  host.propertyBarWindowId = [&] {
    windowsAsked.push_back("bar");
    return 0x2a00002L;
  };
  host.projectToolWindowId = [&](CPrjDoc& of, int number) {
    EXPECT_EQ(&of, document);
    windowsAsked.push_back("tool " + std::to_string(number));
    return 0x2a00010L + number;
  };
  object->Link().SetWindowHost(host);
  EXPECT_EQ(asked("GetPageHandle", page("Main")), 0);
  {
    CPageView view(document, main);
    const struct {
      const char* method;
      GVariant* arguments;
      int64_t answer;
      std::vector<std::string> asked;
    } cases[] = {
        {"GetPageHandle", page("Main"), 0x2a00001, {"page Main"}},
        {"GetPageHandle", page("Keypad"), 0, {}},
        {"GetPageHandle", page("Nowhere"), 0, {}},
        {"GetPropertyGridHwnd", nullptr, 0x2a00002, {"bar"}},
        // No hard-key manager open.
        {"GetHardButtonManagerHwnd", nullptr, 0, {}},
        {"GetProjectToolHwnd", tool(3), 0, {}},
        {"GetProjectToolHwnd", tool(0), 0x2a00010, {"tool 0"}},
        // The sound and theme managers are modal.
        {"GetProjectToolHwnd", tool(1), 0, {}},
        {"GetProjectToolHwnd", tool(2), 0, {}},
        {"GetProjectToolHwnd", tool(-1), 0, {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.method);
      windowsAsked.clear();
      EXPECT_EQ(asked(c.method, c.arguments), c.answer);
      EXPECT_EQ(windowsAsked, c.asked);
    }
    main->SetView(nullptr);
  }
  // Without a project of the link's, no project tool.
  ASSERT_EQ(Number("CloseProject"), 0);
  windowsAsked.clear();
  EXPECT_EQ(asked("GetProjectToolHwnd", tool(0)), 0);
  EXPECT_TRUE(windowsAsked.empty());
  object->Link().SetWindowHost(qv::automation::CToolWindowHost());
}

// What the property grid was asked by the tool's selections (the open
// projects' kObjectShown, recorded).
struct GridRecorder : qv::document::CDocumentListener {
  explicit GridRecorder(CQuorvelApp& app) {
    for (CPrjDoc* project : app.GetProjectList()) ListenTo(project);
  }
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind != qv::document::CDocumentEvent::kObjectShown) return;
    if (event.object)
      shown.push_back(event.object);
    else
      ++cleared;
  }
  std::vector<CObject*> shown;
  int cleared = 0;
};

std::vector<CDrawObj*> SelectionOf(CPageView& view) { return view.GetSelectedObjects(); }

TEST_F(ToolRecordTest, TheToolSelectsObjectsInTheirPagesViewAndTheGridFollows) {
  CPrjItem* main = document->FindPageByName("Main");
  CPageView view(document, main);
  ASSERT_EQ(main->GetView(), &view);
  GridRecorder grid(GetQuorvelApp());
  CDrawObj* button = Object(kButton);
  CDrawObj* legend = Object(kLegend);
  CDrawObj* slider = Object(kSlider);
  const auto select = [&](int id) { return Number("SetObjectSelected", g_variant_new("(i)", id)); };

  // The selection is kept: each object joins it and becomes the last one.
  EXPECT_EQ(select(IdOf(kButton)), 0);
  EXPECT_EQ(select(IdOf(kLegend)), 0);
  EXPECT_EQ(SelectionOf(view), (std::vector<CDrawObj*>{button, legend}));
  EXPECT_EQ(select(IdOf(kButton)), 0);
  EXPECT_EQ(SelectionOf(view), (std::vector<CDrawObj*>{legend, button}));
  EXPECT_EQ(grid.shown, (std::vector<CObject*>{button, legend, button}));
  EXPECT_EQ(object->Link().m_pCurrentItem, button);
  EXPECT_EQ(object->Link().m_strCurrentItemName, CString("Main"));
  // A locked object is not selected, but the grid and the link take it.
  slider->m_bLocked = 1;
  EXPECT_EQ(select(IdOf(kSlider)), 0);
  EXPECT_EQ(SelectionOf(view), (std::vector<CDrawObj*>{legend, button}));
  EXPECT_EQ(object->Link().m_pCurrentItem, slider);

  // With clear, the view's earlier selection goes first.
  EXPECT_EQ(object->Link().SetObjectSelected(IdOf(kLegend), TRUE, nullptr, FALSE), 0);
  EXPECT_EQ(SelectionOf(view), (std::vector<CDrawObj*>{legend}));
  EXPECT_EQ(grid.shown.size(), 4u);  // update off: the grid was not asked

  // Id 0 clears the grid and leaves the view's selection; a negative id
  // shows the page; both name the page as the current item.
  object->Link().m_pCurrentPage = main;
  EXPECT_EQ(select(0), 0);
  EXPECT_EQ(grid.cleared, 1);
  EXPECT_EQ(SelectionOf(view), (std::vector<CDrawObj*>{legend}));
  EXPECT_EQ(object->Link().m_pCurrentItem, nullptr);
  EXPECT_EQ(select(-1), 0);
  EXPECT_EQ(grid.shown.back(), main);
  EXPECT_EQ(object->Link().m_strCurrentItemName, CString("Main"));
  EXPECT_EQ(object->Link().SetObjectSelected(0, TRUE, main, FALSE), 0);
  EXPECT_TRUE(SelectionOf(view).empty());

  // Nothing of that id; no current page for a page selection.
  EXPECT_EQ(select(987654), answer::kNoSuchItem);
  object->Link().m_pCurrentPage = nullptr;
  EXPECT_EQ(select(-1), answer::kRefused);
  main->SetView(nullptr);
}

TEST_F(ToolRecordTest, AHardKeyIsSelectedInTheOpenManagerWhoseReportOfItDoesNotReachTheTool) {
  CPrjData* data = document->GetPrjData();
  data->m_nHardKeyCount = pnlGetMaxHardKeysForPanel(kPanel);
  data->ResetHardKeys();
  data->SetOwner(document);
  ASSERT_GE(data->m_hardKeys.size(), 3u);
  HARDKEYS& key = *data->m_hardKeys[2];
  const int id = CToolLink::EnsureItemId(&key);
  // Closed manager: nothing happens.
  EXPECT_EQ(Number("SetObjectSelected", g_variant_new("(i)", id)), answer::kRefused);
  RecordingKeyManager manager;
  document->SetHardButtonMgr(&manager);
  GridRecorder grid(GetQuorvelApp());
  EXPECT_EQ(Number("SetObjectSelected", g_variant_new("(i)", id)), 0);
  EXPECT_EQ(grid.cleared, 1);
  // SelectHardButton names the page; the project's path means its own keys.
  EXPECT_EQ(Call("SelectHardButton", g_variant_new("(isb)", 4, "Main", FALSE)).error, "");
  EXPECT_EQ(Call("SelectHardButton", g_variant_new("(isb)", 1, project.GetString(), FALSE)).error, "");
  document->SetHardButtonMgr(nullptr);
  EXPECT_EQ(manager.rows, (std::vector<std::pair<int, CString>>{{key.m_nIndex, ""}, {4, "Main"}, {1, ""}}));

  // The manager's report of its new selection is swallowed once.
  AttachTool();
  object->Link().SelectHardButton(0, "", FALSE);  // no manager: nothing held back
  document->SetHardButtonMgr(&manager);
  object->Link().SelectHardButton(0, "", FALSE);
  document->SetHardButtonMgr(nullptr);
  object->Link().NotifyObjectSelected(Object(kButton), FALSE, 1);
  object->Link().NotifyObjectSelected(Object(kButton), FALSE, 1);
  const std::vector<std::string> heard = Heard();
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                          [](const std::string& n) { return n.rfind("WM_WIZARD_OBJECTSELECTED", 0) == 0; }),
            1);
}

TEST_F(ToolRecordTest, TheCurrentPagesZoomIsStoredAsItsCodeAndItsViewFollows) {
  CPrjItem* main = document->FindPageByName("Main");
  const auto zoom = [&](double value) { return Number("SetPageZoom", g_variant_new("(d)", value)); };
  object->Link().m_pCurrentPage = nullptr;
  EXPECT_EQ(zoom(2.0), 0);
  object->Link().m_pCurrentPage = main;
  CPageView view(document, main);
  const BOOL wasModified = document->GetModifiedFlag();
  struct Case {
    double zoom;
    int code;
  };
  for (const Case& c : {Case{0.25, -4}, Case{0.5, -2}, Case{2.7, 2}, Case{1.9, 1}, Case{4.0, 4}}) {
    EXPECT_EQ(zoom(c.zoom), 1) << c.zoom;
    EXPECT_EQ(main->GetZoomFactor(), c.code) << c.zoom;
    EXPECT_EQ(view.GetZoom(), c.code) << c.zoom;
  }
  EXPECT_EQ(object->Link().GetPageZoom(), 4.0);
  // What truncates to no integer is refused and leaves the zoom as it was.
  for (double refused : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e30, -3e9, 2147483648.0}) {
    EXPECT_EQ(zoom(refused), 0) << refused;
    EXPECT_EQ(main->GetZoomFactor(), 4) << refused;
    EXPECT_EQ(view.GetZoom(), 4) << refused;
  }
  EXPECT_EQ(zoom(-2147483648.5), 1);
  EXPECT_EQ(main->GetZoomFactor(), std::numeric_limits<int>::min());
  EXPECT_EQ(document->GetModifiedFlag(), wasModified);
  main->SetView(nullptr);
}

TEST_F(ToolRecordTest, ClosingTheCurrentPageDropsItsChangesAndHistoryAndClosesItsWindow) {
  CPrjItem* main = document->FindPageByName("Main");
  object->Link().m_pCurrentPage = nullptr;
  EXPECT_EQ(Number("CloseUsePageName", g_variant_new("(b)", FALSE)), answer::kRefused);
  object->Link().m_pCurrentPage = main;
  // The windows of the project's frame: the page's editor closes.
  std::vector<CPrjItem*> closed;
  qv::document::WindowServices& services = shell->GetProjectContext().windows;
  services.closePageView = [&](CPrjItem* page) {
    closed.push_back(page);
    page->SetView(nullptr);
  };
  for (const BOOL mark : {FALSE, TRUE}) {
    auto view = std::make_unique<CPageView>(document, main);
    main->SetModified(TRUE);
    main->AddUndoAction(std::make_unique<CActionStep>());
    document->SetProjectModified(FALSE, FALSE);
    EXPECT_EQ(Number("CloseUsePageName", g_variant_new("(b)", mark)), 0);
    EXPECT_FALSE(main->IsModified());
    EXPECT_EQ(main->GetUndoHistory(), nullptr);
    EXPECT_EQ(document->GetModifiedFlag() ? TRUE : FALSE, mark);
    EXPECT_EQ(object->Link().m_pCurrentPage, main);
  }
  services = {};
  EXPECT_EQ(closed, (std::vector<CPrjItem*>{main, main}));
}

TEST_F(ToolRecordTest, TheProjectPropertiesSheetRunsWithTheNoticesHeldBack) {
  EXPECT_EQ(Number("ShowProjectProperties"), answer::kRefused);  // no window to show it in
  struct Case {
    int answer;
    bool throws;
    int64_t result;
    bool modified;
  };
  for (const Case& c : {Case{1, false, 1, true}, Case{0, false, 0, false}, Case{1, true, answer::kRefused, false}}) {
    int heldWhileShown = -1;
    qv::automation::CToolWindowHost host;
    host.showProjectProperties = [&](CPrjDoc& shown) {
      EXPECT_EQ(&shown, document);
      heldWhileShown = object->Link().m_bHeldBack;
      if (c.throws) throw std::runtime_error("sheet failed");
      return c.answer;
    };
    object->Link().SetWindowHost(host);
    document->SetProjectModified(FALSE, FALSE);
    EXPECT_EQ(Number("ShowProjectProperties"), c.result);
    EXPECT_EQ(heldWhileShown, 1);
    EXPECT_EQ(object->Link().m_bHeldBack, 0);
    EXPECT_EQ(document->GetModifiedFlag() ? true : false, c.modified);
  }
}

TEST_F(ToolRecordTest, ThePageFieldsSelectTheirObjectsInTheViewAndShowTheLastInTheGridWhenAsked) {
  CPrjItem* main = document->FindPageByName("Main");
  CPageView view(document, main);
  GridRecorder grid(GetQuorvelApp());
  view.SelectDrawObj(Object(kLegend));
  const std::string ids = std::to_string(IdOf(kButton)) + ";" + std::to_string(IdOf(kSlider));
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", "Main", "SELOBJONLY|SELOBJPROPGRID", (ids + "|1").c_str())),
            0);
  EXPECT_EQ(SelectionOf(view), (std::vector<CDrawObj*>{Object(kButton), Object(kSlider)}));
  EXPECT_EQ(grid.shown, (std::vector<CObject*>{Object(kSlider)}));
  // SELOBJ adds to the selection; without SELOBJPROPGRID the grid is not asked.
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", "Main", "SELOBJ", std::to_string(IdOf(kLegend)).c_str())), 0);
  EXPECT_EQ(SelectionOf(view), (std::vector<CDrawObj*>{Object(kButton), Object(kSlider), Object(kLegend)}));
  EXPECT_EQ(grid.shown.size(), 1u);
  main->SetView(nullptr);
}

TEST_F(ToolRecordTest, AllObjectsOfAPageAreCopiedOntoAnotherOpeningAndClosingPagesThatHadNoView) {
  CPrjItem* main = document->FindPageByName("Main");
  CPrjItem* keypad = document->CreatePageItem("Lobby", FALSE);
  ASSERT_NE(keypad, nullptr);
  ASSERT_EQ(keypad->GetDrawObjList()->GetCount(), 0);
  // The windows of the project's frame: a page opened gets a view, closing
  // takes it.
  std::map<CPrjItem*, std::unique_ptr<CPageView>> views;
  std::vector<std::string> steps;
  qv::document::WindowServices& services = shell->GetProjectContext().windows;
  services.openPageView = [&](CPrjItem* page) {
    steps.push_back("open " + std::string(page->GetPageName()));
    views[page] = std::make_unique<CPageView>(document, page);
  };
  services.closePageView = [&](CPrjItem* page) {
    steps.push_back("close " + std::string(page->GetPageName()));
    page->SetView(nullptr);
    views.erase(page);
  };
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("CopyAllObjects", g_variant_new("(ss)", "Main", "Lobby")), 1);
  EXPECT_EQ(keypad->GetDrawObjList()->GetCount(), main->GetDrawObjList()->GetCount());
  EXPECT_EQ(steps, (std::vector<std::string>{"open Main", "open Lobby", "close Main", "close Lobby"}));
  EXPECT_TRUE(document->GetModifiedFlag());
  // A page open before stays open; an unknown page copies nothing.
  steps.clear();
  services.openPageView(keypad);
  steps.clear();
  EXPECT_EQ(Number("CopyAllObjects", g_variant_new("(ss)", "Main", "Lobby")), 1);
  // (all but the scrolling list: the page holds one already)
  EXPECT_EQ(keypad->GetDrawObjList()->GetCount(), 2 * main->GetDrawObjList()->GetCount() - 1);
  EXPECT_GT(keypad->GetDrawObjList()->GetCount(), main->GetDrawObjList()->GetCount());
  EXPECT_EQ(steps, (std::vector<std::string>{"open Main", "close Main"}));
  EXPECT_EQ(Number("CopyAllObjects", g_variant_new("(ss)", "Main", "Nowhere")), 0);
  keypad->SetView(nullptr);
  views.clear();
  services = {};
}

TEST_F(ToolRecordTest, TheToolOpensAndClosesTheProjectToolsAndHearsOnlyWhatItDidNotAskFor) {
  CToolLink& link = object->Link();
  const auto tool = [&](int number, bool open, bool accept) {
    return Number("OpenCloseProjectTool", g_variant_new("(ibb)", number, open, accept));
  };
  // Without the program's windows only the join manager is reached.
  EXPECT_EQ(tool(1, true, false), 0);
  EXPECT_EQ(tool(3, true, false), 0);
  std::vector<std::pair<UINT, bool>> commands;
  int managersOpened = 0;
  RecordingKeyManager manager;
  qv::automation::CToolWindowHost host;
  host.runCommand = [&](UINT command, bool now) { commands.emplace_back(command, now); };
  host.openHardKeyManager = [&](CPrjDoc& shown) {
    ++managersOpened;
    shown.SetHardButtonMgr(&manager);
    return TRUE;
  };
  link.SetWindowHost(host);
  AttachTool();
  // The modal managers: their menu commands wait for the queue; closing
  // them does nothing; another number is refused.
  EXPECT_EQ(tool(1, true, false), 1);
  EXPECT_EQ(tool(2, true, false), 1);
  EXPECT_EQ(tool(1, false, false), 1);
  EXPECT_EQ(tool(7, true, false), 0);
  EXPECT_EQ(commands, (std::vector<std::pair<UINT, bool>>{{33092, false}, {33170, false}}));
  // The hard-key manager opens once, and closes as its OK or its Cancel.
  EXPECT_EQ(tool(3, true, false), 1);
  EXPECT_EQ(tool(3, true, false), 1);
  EXPECT_EQ(managersOpened, 1);
  EXPECT_EQ(tool(3, false, true), 1);
  EXPECT_EQ(tool(3, false, false), 1);
  document->SetHardButtonMgr(nullptr);
  EXPECT_EQ(tool(3, false, true), 1);  // closed already: nothing to do
  EXPECT_EQ(manager.closes, (std::vector<bool>{true, false}));
  // The next notice of an opening and of a closing is swallowed (the
  // windows' own notices of what the tool asked for; the skip-once set
  // holds a message once); the ones after are heard.
  for (int i = 0; i < 3; ++i) {
    link.NotifyProjectToolOpened(1);
    link.NotifyProjectToolClosed(3);
  }
  const std::vector<std::string> heard = Heard();
  const auto count = [&](const std::string& name) {
    return std::count_if(heard.begin(), heard.end(), [&](const std::string& n) { return n.rfind(name, 0) == 0; });
  };
  EXPECT_EQ(count("WM_WIZARD_PROJECT_TOOL_OPENED(1,0)"), 2);
  EXPECT_EQ(count("WM_WIZARD_PROJECT_TOOL_CLOSED(3,0)"), 2);
  // Quiet, the command runs at once.
  SetQuietMode(1);
  EXPECT_EQ(tool(2, true, false), 1);
  SetQuietMode(0);
  EXPECT_EQ(commands.back(), (std::pair<UINT, bool>{33170, true}));
}

TEST_F(ToolRecordTest, AListsItemIsSelectedAsItsRowInTheGridTheListSelectedFirst) {
  CPrjItem* main = document->FindPageByName("Main");
  CPageView view(document, main);
  GridRecorder grid(GetQuorvelApp());
  for (const int kind : {kScrollList, kVerticalList}) {
    CDrawObj* list = Object(kind);
    for (const char* text : {"One", "Two"})
      Number("AddChildItem", g_variant_new("(is)", CToolLink::EnsureItemId(list), text));
    CObject* item = nullptr;
    if (auto* horizontal = dynamic_cast<CScrollList*>(list);
        horizontal && horizontal->FirstState() && horizontal->FirstState()->GetItemCount() > 1)
      item = horizontal->FirstState()->GetItem(1);
    if (auto* vertical = dynamic_cast<CVerticalScrollList*>(list); vertical && vertical->GetListItemCount() > 1)
      item = vertical->GetListItem(1);
    ASSERT_NE(item, nullptr) << kind;
    const int id = CToolLink::EnsureItemId(item);
    CDrawObj* shown = nullptr;
    std::vector<int> rows;
    bool rowThere = true;
    qv::automation::CToolWindowHost host;
    host.gridShowsObject = [&](CDrawObj& asked) { return &asked == shown ? TRUE : FALSE; };
    host.selectListItemRow = [&](int index) {
      rows.push_back(index);
      return rowThere ? TRUE : FALSE;
    };
    object->Link().SetWindowHost(host);
    view.SelectDrawObj(Object(kButton));
    grid.shown.clear();
    // The grid shows another object: the list alone is selected and shown
    // first, then the item's row.
    EXPECT_EQ(Number("SetObjectSelected", g_variant_new("(i)", id)), 0) << kind;
    EXPECT_EQ(SelectionOf(view), (std::vector<CDrawObj*>{list})) << kind;
    EXPECT_EQ(grid.shown, (std::vector<CObject*>{list})) << kind;
    EXPECT_EQ(rows, (std::vector<int>{1})) << kind;
    EXPECT_EQ(object->Link().m_pCurrentItem, item) << kind;
    EXPECT_EQ(object->Link().m_strCurrentItemName, CString("Main")) << kind;
    // The grid shows the list already: only the row; no such row: -11.
    shown = list;
    EXPECT_EQ(object->Link().SetObjectSelected(id, FALSE, nullptr, FALSE), 0) << kind;
    EXPECT_EQ(grid.shown.size(), 1u) << kind;
    rowThere = false;
    EXPECT_EQ(object->Link().SetObjectSelected(id, FALSE, nullptr, FALSE), answer::kNoSuchItem) << kind;
    EXPECT_EQ(rows, (std::vector<int>{1, 1, 1})) << kind;
  }
  object->Link().SetWindowHost(qv::automation::CToolWindowHost());
  main->SetView(nullptr);
}

TEST_F(ToolRecordTest, AListSelectedWhileTheGridShowsOneOfItsItemsIsReportedAsThatItem) {
  AttachTool();
  // The grid's rows of a list's items: the items row, the rows of items 0
  // and 1 with a row inside the second, a row of an item the list does not
  // have, and a row of something else.
  CProperty items;
  items.SetPropertyId(2700);
  auto row = [](CProperty& parent, int id, int item) {
    CProperty* made = parent.AddChild(std::make_unique<CProperty>());
    made->SetPropertyId(id);
    made->SetSubItemNumber(item);
    return made;
  };
  CProperty* first = row(items, 2701, 0);
  CProperty* second = row(items, 2701, 1);
  CProperty* inside = row(*second, 2702, 1);
  CProperty* beyond = row(items, 2701, 5000);
  CProperty other;
  other.SetPropertyId(1001);
  for (const int kind : {kScrollList, kVerticalList}) {
    CDrawObj* list = Object(kind);
    for (const char* text : {"One", "Two"})
      Number("AddChildItem", g_variant_new("(is)", CToolLink::EnsureItemId(list), text));
    ASSERT_GE(CToolChildItems(object->Link()).GetNumberOfChildItems(CToolLink::EnsureItemId(list)), 2) << kind;
    const CProperty* shown = nullptr;
    qv::automation::CToolWindowHost host;
    host.gridRowProperty = [&](const CDrawObj& asked) { return &asked == list ? shown : nullptr; };
    object->Link().SetWindowHost(host);
    struct Case {
      const char* what;
      const CProperty* row;
      int index;  // the item reported, -1 for the list itself
    };
    const Case cases[] = {
        {"no row", nullptr, -1},      {"the items row", &items, -1},     {"item 0", first, 0},
        {"inside item 1", inside, 1}, {"an item not there", beyond, -1}, {"another row", &other, -1},
    };
    Heard();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " of list " + std::to_string(kind));
      shown = c.row;
      CObject* expected = list;
      if (c.index >= 0) {
        if (auto* horizontal = dynamic_cast<CScrollList*>(list)) expected = horizontal->FirstState()->GetItem(c.index);
        if (auto* vertical = dynamic_cast<CVerticalScrollList*>(list)) expected = vertical->GetListItem(c.index);
      }
      const int id = CToolLink::EnsureItemId(expected);
      object->Link().NotifyObjectSelected(list, FALSE, 0);
      EXPECT_EQ(Heard(), (std::vector<std::string>{"WM_WIZARD_OBJECTSELECTED(" + std::to_string(id) + ",0)"}));
      EXPECT_EQ(object->Link().m_pCurrentItem, expected);
    }
  }
  object->Link().SetWindowHost(qv::automation::CToolWindowHost());
}

// The design script of a scripted control as the test hears it: each
// change as row:before->after, refused for the rows named.
class HeardScript : public CScriptEngineHooks {
 public:
  int Ensure(CScript*) override { return 0; }
  int Stop(CScript*) override { return 0; }
  void Forget(CScript*) override {}
  int FireOnCreate(CScript*) override { return 0; }
  int FireOnPropSelected(CScript*, CProperty*) override { return 0; }
  int FireOnPropChanged(CScript*, CProperty* before, CProperty* changed) override {
    heard.push_back(std::string(changed->GetName()) + ":" + (before ? before->GetValue().GetString() : "?") + "->" +
                    changed->GetValue().GetString());
    return refused.count(changed->GetName().GetString()) ? 0x20006 : 0;
  }
  std::vector<std::string> heard;
  std::set<std::string> refused;
};

// A scripted control placed on the page, whose design script is heard
// while the control's test runs: the script engine of the projects the
// shell opens (its project context).
struct HeardControl {
  HeardControl(CPrjItem* page, qv::document::ProjectContext& projects)
      : control(new CScript(CRect(10, 100, 90, 160), TRUE)), context(projects) {
    page->GetObjectList()->AddTail(control);
    context.scriptEngine = &script;
  }
  ~HeardControl() { context.scriptEngine = nullptr; }
  HeardControl(const HeardControl&) = delete;
  HeardControl& operator=(const HeardControl&) = delete;
  CScript* control;
  qv::document::ProjectContext& context;
  HeardScript script;
};

TEST_F(ToolRecordTest, AScriptedControlsRowSetByItsPathIsHeardByItsDesignScriptWhichMayRefuseIt) {
  HeardControl heard(document->FindPageByName("Main"), shell->GetProjectContext());
  CScript* control = heard.control;
  HeardScript& script = heard.script;
  CProperty* tree = control->GetPropertyTree();
  ASSERT_NE(tree, nullptr);
  tree->SetName("Dial");
  tree->AddChildProperty("Caption", "", 5, 1)->SetValue("Old");
  tree->AddChildProperty("Locked", "", 5, 1)->SetValue("no");
  CProperty* face = tree->AddChildProperty("Face", "", 14, 1);
  script.refused = {"Locked"};
  const int id = CToolLink::EnsureItemId(control);
  document->SetProjectModified(FALSE, FALSE);

  EXPECT_EQ(SetInfo(id, "Dial.Caption=New", ""), 0);
  EXPECT_EQ(script.heard, (std::vector<std::string>{"Caption:Old->New"}));
  EXPECT_EQ(Info(id, "Dial.Caption"), "Dial.Caption=New|");
  EXPECT_TRUE(document->IsModified());

  // A change the script refuses is put back and reported.
  script.heard.clear();
  EXPECT_EQ(SetInfo(id, "Dial.Locked", "yes"), answer::kRefused);
  EXPECT_EQ(script.heard, (std::vector<std::string>{"Locked:no->yes"}));
  EXPECT_EQ(Info(id, "Dial.Locked"), "Dial.Locked=no|");

  // A picture row takes GRAPHIC=name; it shows the tool's picture until
  // the designer chooses another one.
  struct PictureCase {
    const char* value;
    int64_t result;
    const char* shown;
    const char* toolValue;
  };
  const PictureCase pictures[] = {
      {"GRAPHIC=b.png", 0, "b.png", "b.png"},                    // nothing chosen yet: the row follows the tool
      {"GRAPHIC=c.png", 0, "c.png", "c.png"},                    // still the tool's picture
      {"PICTURE=d.png", answer::kNoSuchItem, "c.png", "c.png"},  // another key
      {"d.png", 0, "c.png", "c.png"},                            // no field: nothing changes
      {"", 0, "c.png", "c.png"},
  };
  for (const PictureCase& c : pictures) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SetInfo(id, "Dial.Face", c.value), c.result);
    EXPECT_EQ(face->GetValue(), c.shown);
    EXPECT_EQ(face->GetToolValue(), c.toolValue);
  }
  face->SetValue("mine.png");  // the designer's own choice
  EXPECT_EQ(SetInfo(id, "Dial.Face", "GRAPHIC=e.png"), 0);
  EXPECT_EQ(face->GetValue(), "mine.png");
  EXPECT_EQ(face->GetToolValue(), "e.png");
  // A row the control does not have.
  EXPECT_EQ(SetInfo(id, "Dial.Nothing=1", ""), answer::kNoSuchItem);
}

TEST_F(ToolRecordTest, ReplacingAnAnimationsFramesTakesTheFilesPicturesInPlaceOfTheProjectsOwn) {
  auto writePng = [&](const std::string& name, qv::image::Rgba colour) {
    const std::string file = File(name);
    fs::create_directories(fs::path(file).parent_path());
    qv::image::Image image(3, 2, colour);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(qv::image::EncodePng(image, bytes));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  };
  const std::string red = writePng("old/frame.png", qv::image::Rgba{200, 10, 10, 255});
  const std::string blue = writePng("new/frame.png", qv::image::Rgba{10, 10, 200, 255});
  const std::string other = writePng("old/other.png", qv::image::Rgba{10, 200, 10, 255});
  const int id = IdOf(kAnimation);
  ASSERT_EQ(SetInfo(id, ("ANIMFRAMES=" + red + ";" + other).c_str(), ""), 0);
  CResourceItem* before = document->FindResource(CResourceItem::kImage, "frame.png");
  ASSERT_NE(before, nullptr);
  const std::vector<BYTE> redBytes = before->GetData();
  ASSERT_EQ(Info(id, "ANIMFRAMES"), "ANIMFRAMES=frame.png;other.png;|");

  // Without replacing, the project keeps the picture it holds under the name.
  ASSERT_EQ(SetInfo(id, ("ANIMFRAMES=" + blue + ";other.png").c_str(), ""), 0);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "frame.png")->GetData(), redBytes);

  // Replacing: the file's picture takes the place of the project's, and
  // half the entries being files, the frames are rebuilt.
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(SetInfo(id, ("ANIMFRAMES_IMGREPLACE=" + blue + ";other.png").c_str(), ""), 0);
  CResourceItem* after = document->FindResource(CResourceItem::kImage, "frame.png");
  ASSERT_NE(after, nullptr);
  // In place: whatever held the picture (the undo history too) still
  // holds it.
  EXPECT_EQ(after, before);
  EXPECT_NE(after->GetData(), redBytes);
  EXPECT_EQ(Info(id, "ANIMFRAMES"), "ANIMFRAMES=frame.png;other.png;|");
  EXPECT_TRUE(document->IsModified());
  int images = 0;
  CPrjDocIterator it(document);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource())
    if (item->GetFileName().CompareNoCase("frame.png") == 0) ++images;
  EXPECT_EQ(images, 1);

  // The same picture again: nothing is replaced.
  const std::vector<BYTE> blueBytes = after->GetData();
  EXPECT_EQ(SetInfo(id, ("ANIMFRAMES_IMGREPLACE=" + blue + ";other.png").c_str(), ""), 0);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "frame.png"), after);
  EXPECT_EQ(after->GetData(), blueBytes);

  // Replacing with an empty list empties the frames.
  EXPECT_EQ(SetInfo(id, "ANIMFRAMES_IMGREPLACE=", ""), 0);
  EXPECT_EQ(Info(id, "ANIMFRAMES"), "ANIMFRAMES=|");
}

TEST_F(ToolRecordTest, TheToolReadsTheGridsSelectedRowSelectsOneByPathOrIdAndEndsASeriesOfChanges) {
  // The object property grid as the windows keep it: the row it has
  // selected, the object or page it shows, the rows the tool selects and
  // how often it reads its values again.
  const CProperty* selected = nullptr;
  CDrawObj* shown = nullptr;
  CPrjItem* shownPage = nullptr;
  std::vector<const CProperty*> chosen;
  int reloads = 0;
  qv::automation::CToolWindowHost host;
  host.gridSelectedRow = [&] { return selected; };
  host.gridShownPage = [&] { return shownPage; };
  host.gridShowsObject = [&](CDrawObj& asked) { return &asked == shown ? TRUE : FALSE; };
  host.selectGridRow = [&](const CProperty& row) { chosen.push_back(&row); };
  host.reloadPropertyGrid = [&] { ++reloads; };
  CToolLink& link = object->Link();
  link.SetWindowHost(host);

  // A legend's rows, a vertical list's rows of its two items, the page's.
  auto tree = std::make_unique<CProperty>(0, "Object", nullptr, 1);
  CProperty* look = tree->AddChildProperty("Appearance", "", 0, 1);
  CProperty* text = look->AddChildProperty("Text", "", 5, 1);
  text->SetPropertyId(60);
  CProperty* font = look->AddChildProperty("Font", "", 5, 1);
  font->SetPropertyId(61);
  font->SetSubItemNumber(2);
  CDrawObj* legend = Object(kLegend);
  legend->SetPropertyTree(std::move(tree));
  CDrawObj* list = Object(kVerticalList);
  for (const char* entry : {"One", "Two"})
    ASSERT_EQ(Number("AddChildItem", g_variant_new("(is)", CToolLink::EnsureItemId(list), entry)), 1);
  auto listTree = std::make_unique<CProperty>(0, "List", nullptr, 1);
  CProperty* items = listTree->AddChildProperty("Items", "", 0, 1);
  items->SetPropertyId(2700);
  items->SetItemNumber(0);
  const CProperty* itemRows[2] = {};
  for (int i = 0; i < 2; ++i) {
    CProperty* item = items->AddChildProperty(i ? "Item2" : "Item1", "", 0, 1);
    item->SetSubItemNumber(i);
    CProperty* join = item->AddChildProperty("Join", "", 5, 1);
    join->SetPropertyId(2710);
    itemRows[i] = join;
  }
  list->SetPropertyTree(std::move(listTree));
  CPrjItem* main = document->FindPageByName("Main");
  auto pageTree = std::make_unique<CProperty>(0, "Page", nullptr, 1);
  const CProperty* pageName = pageTree->AddChildProperty("Name", "", 5, 1);
  main->SetPropertyTree(std::move(pageTree));
  auto* control = new CScript(CRect(10, 100, 90, 160), TRUE);
  main->GetObjectList()->AddTail(control);

  const char* keys = "PROPGRIDSELNAME|PROPGRIDSELID|PROPGRIDSELMODE";
  EXPECT_EQ(Text("GetAppInfo", S(keys)), "PROPGRIDSELNAME=|PROPGRIDSELID=|PROPGRIDSELMODE=|");
  selected = font;
  link.m_pCurrentItem = legend;
  EXPECT_EQ(Text("GetAppInfo", S(keys)), "PROPGRIDSELNAME=Object.Appearance.Font|PROPGRIDSELID=61|PROPGRIDSELMODE=2|");
  // A scripted control's rows carry the script's own numbers: no id.
  link.m_pCurrentItem = control;
  EXPECT_EQ(Text("GetAppInfo", S(keys)), "PROPGRIDSELNAME=Object.Appearance.Font|PROPGRIDSELID=|PROPGRIDSELMODE=2|");

  struct SelectCase {
    const char* what;
    CObject* current;
    CDrawObj* gridShows;
    CPrjItem* gridPage;
    const char* keys;
    const char* values;
    const CProperty* row;  // null: none selected
  };
  const SelectCase cases[] = {
      {"by path, the id below 1", legend, legend, nullptr, "PROPGRIDSELNAME|PROPGRIDSELID", "Object.Appearance.Text|0",
       text},
      {"by id and sub-item", legend, legend, nullptr, "PROPGRIDSELID|PROPGRIDSELMODE", "61|2", font},
      {"an id of another sub-item", legend, legend, nullptr, "PROPGRIDSELID|PROPGRIDSELMODE", "61|0", nullptr},
      {"the grid shows another object", legend, Object(kButton), nullptr, "PROPGRIDSELID|PROPGRIDSELMODE", "61|2",
       nullptr},
      {"a list's item: the row in the item's rows", nullptr, list, nullptr, "PROPGRIDSELID", "2710", itemRows[1]},
      {"no current item: the page the grid shows", nullptr, nullptr, main, "PROPGRIDSELNAME", "Page.Name", pageName},
      {"the grid shows another page", nullptr, nullptr, document->FindPageByName("Keypad"), "PROPGRIDSELNAME",
       "Page.Name", nullptr},
  };
  CObject* secondItem = dynamic_cast<CVerticalScrollList*>(list)->GetListItem(1);
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.what);
    link.m_pCurrentItem = c.current ? c.current : (c.gridShows == list ? secondItem : nullptr);
    link.m_strCurrentItemName = "Main";
    shown = c.gridShows;
    shownPage = c.gridPage;
    chosen.clear();
    EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", c.keys, c.values)), 0);
    EXPECT_EQ(chosen, c.row ? std::vector<const CProperty*>{c.row} : std::vector<const CProperty*>{});
  }
  // A failing pair selects nothing.
  link.m_pCurrentItem = legend;
  shown = legend;
  chosen.clear();
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "PROPGRIDSELID|NOSUCHKEY", "60|1")), answer::kNoSuchItem);
  EXPECT_TRUE(chosen.empty());

  // The end of a series of changes has the grid read its values again,
  // once.
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "MULTI_PROP_UPDATE=1", "")), 0);
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "MULTI_PROP_UPDATE=0", "")), 0);
  EXPECT_EQ(Number("SetAppInfo", g_variant_new("(ss)", "MULTI_PROP_UPDATE=0", "")), 0);
  EXPECT_EQ(reloads, 1);
  link.m_pCurrentItem = nullptr;
  link.SetWindowHost(qv::automation::CToolWindowHost());
}

TEST_F(ToolRecordTest, RowsOfAnObjectTheGridNeverShowedAreBuiltForTheToolAndItsValuesReachTheObject) {
  // The grid as the windows keep it: it builds an object's rows on
  // request, and applies a row as the designer's edit would (a width
  // below 10 is refused and put back).
  std::vector<CDrawObj*> built;
  std::vector<std::string> applied;
  qv::automation::CToolWindowHost host;
  host.buildPropertyTree = [&](CDrawObj& asked) {
    built.push_back(&asked);
    auto root = std::make_unique<CProperty>(0, "Object", nullptr, 1);
    root->AddChildProperty("Description", "", 5, 1)->SetValue(asked.GetDescription());
    root->AddChildProperty("Width", "", 5, 1)->SetValue("80");
    asked.SetPropertyTree(std::move(root));
  };
  host.applyPropertyRow = [&](CDrawObj& owner, CProperty& row) {
    applied.push_back(std::string(row.GetName()) + "=" + row.GetValue().GetString());
    if (row.GetName() == "Description") owner.SetDescription(row.GetValue());
    if (row.GetName() == "Width" && atoi(row.GetValue()) < 10) row.SetValue("80");
  };
  CToolLink& link = object->Link();
  link.SetWindowHost(host);
  CDrawObj* slider = Object(kSlider);
  slider->SetDescription("Volume");
  ASSERT_EQ(slider->GetPropertyTree(), nullptr);
  const int id = IdOf(kSlider);

  EXPECT_EQ(Info(id, "Object.Description"), "Object.Description=Volume|");
  EXPECT_EQ(built, (std::vector<CDrawObj*>{slider}));
  EXPECT_EQ(Info(id, "Object.Width"), "Object.Width=80|");
  EXPECT_EQ(built.size(), 1u) << "built once";
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(SetInfo(id, "Object.Description=Lounge", ""), 0);
  EXPECT_EQ(slider->GetDescription(), "Lounge");
  EXPECT_TRUE(document->IsModified());
  // A value the object refuses.
  EXPECT_EQ(SetInfo(id, "Object.Width=3", ""), answer::kRefused);
  EXPECT_EQ(Info(id, "Object.Width"), "Object.Width=80|");
  EXPECT_EQ(applied, (std::vector<std::string>{"Description=Lounge", "Width=3"}));
  // Without the program's windows nothing builds the rows of another.
  link.SetWindowHost(qv::automation::CToolWindowHost());
  EXPECT_EQ(SetInfo(IdOf(kButton), "Object.Description=x", ""), answer::kRefused);
  EXPECT_EQ(Info(IdOf(kButton), "Object.Description"), "");
}

TEST_F(ToolRecordTest, AScriptedControlsCommandIsItsRowTwentyEightAndOtherItemsKeepNone) {
  HeardControl heard(document->FindPageByName("Main"), shell->GetProjectContext());
  CScript* control = heard.control;
  HeardScript& script = heard.script;
  CProperty* command = control->GetPropertyTree()->AddChildProperty("Command", "", 5, 1);
  command->SetPropertyId(28);
  command->SetValue("old");
  const int id = CToolLink::EnsureItemId(control);
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Text("GetObjectCommand", g_variant_new("(i)", id)), "old");
  EXPECT_EQ(Number("SetObjectCommand", g_variant_new("(is)", id, "POWER ON")), 0);
  EXPECT_EQ(command->GetValue(), "POWER ON");
  EXPECT_EQ(Text("GetObjectCommand", g_variant_new("(i)", id)), "POWER ON");
  EXPECT_EQ(script.heard, (std::vector<std::string>{"Command:old->POWER ON"}));
  EXPECT_TRUE(document->IsModified());
  // The design script refuses: the command stays.
  script.refused = {"Command"};
  EXPECT_EQ(Number("SetObjectCommand", g_variant_new("(is)", id, "OFF")), answer::kRefused);
  EXPECT_EQ(Text("GetObjectCommand", g_variant_new("(i)", id)), "POWER ON");
  // Items that keep no command text, and an id that names nothing.
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("SetObjectCommand", g_variant_new("(is)", IdOf(kButton), "X")), answer::kRefused);
  EXPECT_EQ(Text("GetObjectCommand", g_variant_new("(i)", IdOf(kButton))), "");
  EXPECT_EQ(Number("SetObjectCommand", g_variant_new("(is)", 99999, "X")), answer::kNoSuchItem);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ToolRecordTest, TheProjectRecordTellsThePageAndKeyTheOpenHardKeyManagerShows) {
  // The manager as the document sees it, with the page and row it shows.
  class ShowingKeyManager : public RecordingKeyManager {
   public:
    bool GetSelection(CString& pageName, int& row) const override {
      pageName = page;
      row = shownRow;
      return true;
    }
    CString page;
    int shownRow = 0;
  } manager;
  const char* request = "SELHARDBUTTONPAGE|SELHARDBUTTON";
  EXPECT_EQ(Text("GetProjectInfo", S(request)), "SELHARDBUTTONPAGE=|SELHARDBUTTON=|") << "the manager is closed";
  document->SetHardButtonMgr(&manager);
  struct Case {
    const char* page;
    int row;
    std::string record;
  };
  const Case cases[] = {
      {"", 3, "SELHARDBUTTONPAGE=" + std::string(document->GetProjectFilePath().GetString()) + "|SELHARDBUTTON=2|"},
      {"Main", 1, "SELHARDBUTTONPAGE=Main|SELHARDBUTTON=0|"},
      {"Main", 0, "SELHARDBUTTONPAGE=Main|SELHARDBUTTON=0|"},  // no row: never below 0
  };
  for (const Case& c : cases) {
    manager.page = c.page;
    manager.shownRow = c.row;
    EXPECT_EQ(Text("GetProjectInfo", S(request)), c.record) << c.page << " " << c.row;
  }
  EXPECT_EQ(Text("GetProjectInfo", S("SELHARDBUTTON")), "SELHARDBUTTON=0|");
  document->SetHardButtonMgr(nullptr);
}

// The image-list join of a state (the analog join that steps the state's
// ".ao" image list) lies in the state's image extra value: a push
// button's and an image's state, a gauge's face image; group 0 only, and
// no other kind keeps it behind the id.
TEST_F(ToolRecordTest, TheImageListJoinOfAStateIsReadAndWrittenInTheStateOfTheMode) {
  CQWNObjectFactory factory;
  CPrjItem* main = document->FindPageByName("Main");
  auto place = [&](int type, int left) {
    auto* made = static_cast<CDrawObj*>(factory.NewObject(type, TRUE, left, 100, left + 80, 200));
    made->SetPageItem(main);
    EXPECT_EQ(main->AddObject(made), 1);
    return made;
  };
  CDrawObj* gauge = place(18, 10);
  CDrawObj* image = place(19, 110);
  CDrawObjPropState* gaugeState = gauge->GetInactiveStateList()->FindState(0);
  ASSERT_NE(gaugeState, nullptr);
  // The object dialogs left the gauge's indicator image chosen.
  gaugeState->SelectImage(1);
  gaugeState->SetImageExtra(77);
  auto extra = [](CDrawObj* o, int picture) {
    CDrawObjPropState* state = o->GetInactiveStateList()->FindState(0);
    const int chosen = state->GetSelectedImage();
    state->SelectImage(picture);
    const int value = state->GetImageExtra();
    state->SelectImage(chosen);
    return value;
  };
  const struct {
    CDrawObj* object;
    int id;
    int mode;
    bool kept;
  } cases[] = {
      {Object(kButton), 1634, 0, true},
      {image, 1634, 0, true},
      {gauge, 1634, 0, true},
      // Group 0 only.
      {Object(kButton), 4634, 0, false},
      {image, 7634, 0, false},
      // A mode the button has no record of.
      {Object(kButton), 1634, 6, false},
      // Other kinds: a legend keeps an image extra value too, but not as
      // this id's join.
      {Object(kLegend), 1634, 0, false},
      {Object(kSlider), 1634, 0, false},
  };
  int join = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.object->GetClassID()) + " " + std::to_string(c.id) + " mode " +
                 std::to_string(c.mode));
    const int id = CToolLink::EnsureItemId(c.object);
    document->SetProjectModified(FALSE, FALSE);
    ++join;
    const int64_t stored = Number("SetObjectPropertyJoin", g_variant_new("(iiii)", id, c.id, join, c.mode));
    const int64_t read = Number("GetObjectPropertyJoin", g_variant_new("(iii)", id, c.id, c.mode));
    EXPECT_EQ(stored, c.kept ? 1 : 0);
    EXPECT_EQ(read, c.kept ? join : 0);
    EXPECT_EQ(document->IsModified(), c.kept);
    if (c.kept) {
      EXPECT_EQ(extra(c.object, 0), join);
    }
  }
  EXPECT_EQ(extra(gauge, 1), 77) << "the indicator's join stays";
  EXPECT_EQ(gaugeState->GetSelectedImage(), 1) << "the chosen image stays chosen";
  EXPECT_EQ(extra(Object(kLegend), 0), 0);
  // The record's join list names it.
  const int button = IdOf(kButton);
  EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", button, 1634, 0)), 501);
}

// The caption lines of character pages: the header's and the footer's
// joins, and the footer's packed value (its two indicator joins) by
// halves; both page forms of each id, any page kind.
TEST_F(ToolRecordTest, TheCaptionLineJoinsOfAPageAreItsHeaderAndFooterJoinsAndTheHalvesOfTheFootersPackedValue) {
  CPageData& main = *document->FindPageByName("Main")->GetPageData();
  CPageData& keypad = *document->FindPageByName("Keypad")->GetPageData();
  main.m_nIndicatorJoins = 0x00070009;
  keypad.m_nIndicatorJoins = 0x00070009;
  const struct {
    const char* page;
    int id;
    int join;
    std::function<bool()> stored;
    int read;  // what the id reads back
  } cases[] = {
      {"Main", 20615, 31, [&] { return main.m_nHeaderJoin == 31; }, 31},
      {"Main", 20625, 32, [&] { return main.m_nFooterJoin == 32; }, 32},
      // The upper half takes the join's low 16 bits, the lower half stays.
      {"Main", 20627, 0x12345, [&] { return main.m_nIndicatorJoins == 0x23450009; }, 0x2345},
      {"Main", 20629, 0x10006, [&] { return main.m_nIndicatorJoins == 0x23450006; }, 0x0006},
      {"Main", 20627, 0, [&] { return main.m_nIndicatorJoins == 0x00000006; }, 0},
      {"Keypad", 30615, 41, [&] { return keypad.m_nHeaderJoin == 41; }, 41},
      {"Keypad", 30625, 42, [&] { return keypad.m_nFooterJoin == 42; }, 42},
      {"Keypad", 30629, 0xFFFF, [&] { return keypad.m_nIndicatorJoins == 0x0007FFFF; }, 0xFFFF},
      {"Keypad", 30627, 3, [&] { return keypad.m_nIndicatorJoins == 0x0003FFFF; }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.id));
    ASSERT_EQ(Number("SetUsePage", S(c.page)), 0);
    document->SetProjectModified(FALSE, FALSE);
    EXPECT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", -1, c.id, c.join, 0)), 1);
    EXPECT_TRUE(c.stored());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", -1, c.id, 0)), c.read);
  }
  EXPECT_EQ(main.m_nHeaderJoin, 31) << "the subpage's writes stay on the subpage";
  // Through the page record's join keys as well.
  EXPECT_EQ(Number("SetPageInfo", g_variant_new("(sss)", "Main", "PP20615JOIN", "55")), 0);
  EXPECT_EQ(main.m_nHeaderJoin, 55);
}

// The panel's initial values of ids 20700-20702 are asked for the kind of
// page the tree shows (22 page, 21 subpage); read only.
TEST_F(ToolRecordTest, ThePanelsInitialValuesOfAPageAreReadForItsKindAndNeverWritten) {
  // The source tree's panels, the project's with initial values of its own.
  std::ifstream in(QV_SOURCE_ROOT "/data/devices/devices.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string devices = text.str();
  const std::string header = "[panel QLT-5000]\n";
  const size_t at = devices.find(header);
  ASSERT_NE(at, std::string::npos);
  devices.insert(at + header.size(), "propinit.20700@22 = 640\npropinit.20701@21 = 12\npropinit.20702 = 3\n");
  fs::create_directories(File("db"));
  std::ofstream(File("db/devices.txt")) << devices;
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase(File("db").c_str()), PNL_OK);

  const struct {
    const char* page;
    int id;
    int read;
  } cases[] = {
      {"Main", 20700, 640},  {"Keypad", 20700, 0},  // the entry is the page kind's
      {"Keypad", 20701, 12}, {"Main", 20701, 0},    //
      {"Main", 20702, 3},    {"Keypad", 20702, 3},  // an entry for every kind
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.id));
    ASSERT_EQ(Number("SetUsePage", S(c.page)), 0);
    EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", -1, c.id, 0)), c.read);
    document->SetProjectModified(FALSE, FALSE);
    EXPECT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", -1, c.id, 9, 0)), 0);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", -1, c.id, 0)), c.read);
  }
}

// The icon of a subpage reference in its record is the one the project
// tree shows it with; without a tree, and for every other kind, ICON is
// written empty.
TEST_F(ToolRecordTest, ASubpageReferencesIconIsTheOneTheProjectTreeShowsItWith) {
  const int reference = IdOf(kReference), button = IdOf(kButton);
  EXPECT_EQ(Info(reference, "ICON"), "ICON=|");
  std::vector<int> asked;
  qv::automation::CToolWindowHost host;
  host.treeIcon = [&](CObject& item) -> std::optional<qv::automation::CTreeIcon> {
    auto* drawn = dynamic_cast<CDrawObj*>(&item);
    asked.push_back(drawn ? drawn->GetClassID() : -1);
    return qv::automation::CTreeIcon{519, false};
  };
  object->Link().SetWindowHost(host);
  EXPECT_EQ(Info(reference, "ICON"), "ICON=519|");
  EXPECT_EQ(Info(reference, "OBJTYPE|ICON|TDATA"), "OBJTYPE=10|ICON=519|TDATA=|");
  EXPECT_EQ(Info(button, "ICON"), "ICON=|");
  EXPECT_EQ(asked, (std::vector<int>{10, 10})) << "only references ask the tree, once a record that wants ICON";
  asked.clear();
  EXPECT_EQ(Info(reference, "OBJTYPE"), "OBJTYPE=10|");
  EXPECT_TRUE(asked.empty());
  host.treeIcon = [](CObject&) -> std::optional<qv::automation::CTreeIcon> { return std::nullopt; };
  object->Link().SetWindowHost(host);
  EXPECT_EQ(Info(reference, "ICON"), "ICON=|");
}

// While an open the tool asked for runs, a quiet program tells the page
// loading the options the tool gave it; otherwise, and once the open has
// ended, it tells 0.
TEST_F(ToolRecordTest, TheOptionsOfTheToolsOpenAreToldWhileItRunsInAQuietProgram) {
  ASSERT_EQ(Number("CloseProject"), 0);
  class WatchingTool : public qv::automation::CToolChannel {
   public:
    explicit WatchingTool(CToolLink& link) : m_link(link) {}
    std::string FindToolWindow() override { return "tool"; }
    void Post(const std::string&, UINT, int, int) override {}
    void SendData(const std::string&, int, const CString&) override { seen.insert(m_link.GetOpenFlag()); }
    std::set<int> seen;

   private:
    CToolLink& m_link;
  };
  CToolLink& link = object->Link();
  const struct {
    int quiet, options;
    std::set<int> seen;
  } cases[] = {{1, 1, {1}}, {1, 0, {0}}, {0, 1, {0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("quiet " + std::to_string(c.quiet) + " options " + std::to_string(c.options));
    WatchingTool tool(link);
    link.SetChannel(&tool);
    SetQuietMode(c.quiet);
    EXPECT_EQ(link.OpenProject(project, c.options), 0);
    EXPECT_EQ(link.GetOpenFlag(), 0) << "the open has ended";
    link.SetChannel(object.get());
    SetQuietMode(0);
    EXPECT_EQ(tool.seen, c.seen);
    ASSERT_EQ(Number("SetUseProject", S(project)), 0);
    ASSERT_EQ(Number("CloseProject"), 0);
  }
}

// A state's analog join is its cursor join (the second state option) in
// the record of the id's group with the mode, for any kind with states;
// only that record changes, kept in step or not.
TEST_F(ToolRecordTest, TheAnalogJoinOfAStateIsItsCursorJoinInTheRecordOfTheGroupAndMode) {
  CDrawObj* button = Object(kButton);
  CDrawObj* legend = Object(kLegend);
  auto cursor = [](CDrawObjPropStateList* list) { return list->FindState(0)->GetSecondStateOption(); };
  const struct {
    CDrawObj* object;
    int id, mode;
    CDrawObjPropStateList* list;  // null: no record takes it
  } cases[] = {
      {button, 1448, 0, button->GetInactiveStateList()},
      {button, 4448, 0, button->GetActiveStateList()},
      {legend, 1448, 0, legend->GetInactiveStateList()},
      {legend, 4448, 0, legend->GetActiveStateList()},
      {button, 1448, 6, nullptr},
      {button, 1449, 0, nullptr},
      {button, 13448, 0, nullptr},
  };
  int join = 700;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.object->GetClassID()) + " " + std::to_string(c.id) + " mode " +
                 std::to_string(c.mode));
    const int id = CToolLink::EnsureItemId(c.object);
    ++join;
    document->SetProjectModified(FALSE, FALSE);
    const int otherBefore = cursor(c.list == c.object->GetInactiveStateList() ? c.object->GetActiveStateList()
                                                                              : c.object->GetInactiveStateList());
    EXPECT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", id, c.id, join, c.mode)), c.list ? 1 : 0);
    EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", id, c.id, c.mode)), c.list ? join : 0);
    EXPECT_EQ(document->IsModified(), c.list != nullptr);
    if (!c.list) continue;
    EXPECT_EQ(cursor(c.list), join);
    EXPECT_EQ(cursor(c.list == c.object->GetInactiveStateList() ? c.object->GetActiveStateList()
                                                                : c.object->GetInactiveStateList()),
              otherBefore)
        << "the other group's record stays";
  }
  // Kept in step, the states of the other groups still keep their own.
  button->m_bSyncStates = TRUE;
  const int active = cursor(button->GetActiveStateList());
  EXPECT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", IdOf(kButton), 1448, 9, 0)), 1);
  EXPECT_EQ(cursor(button->GetInactiveStateList()), 9);
  EXPECT_EQ(cursor(button->GetActiveStateList()), active);
}

// The project's sound joins (those of the sound manager) by their ids.
TEST_F(ToolRecordTest, TheProjectsSoundJoinsAreThoseOfTheSoundManager) {
  CPrjData& data = *document->GetPrjData();
  const struct {
    int id;
    int* field;
  } cases[] = {{100001, &data.m_nDigitalJoin2}, {100002, &data.m_nDigitalJoin3}, {100003, &data.m_nDigitalJoin4}};
  ASSERT_EQ(Number("SetUsePage", S(project)), 0);
  int join = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ++join;
    document->SetProjectModified(FALSE, FALSE);
    EXPECT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", -1, c.id, join, 0)), 1);
    EXPECT_EQ(*c.field, join);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Number("GetObjectPropertyJoin", g_variant_new("(iii)", -1, c.id, 0)), join);
  }
  EXPECT_EQ(Number("SetObjectPropertyJoin", g_variant_new("(iiii)", -1, 100004, 9, 0)), 0);
  // Through the project record's join keys as well.
  EXPECT_EQ(Number("SetProjectInfo", g_variant_new("(ss)", "TOGGLE_RELATED_PROPS|PP100003JOIN", "0|77")), 0);
  EXPECT_EQ(data.m_nDigitalJoin4, 77);
}

// Told which joins its program uses, the tool has the pages' tree
// pictures evaluated again: the pages it names (its own project's path
// passed by, a name of no page ending the list) or all pages; it learns
// which pictures changed. Nothing is visited without a tree or for keys
// that do not ask for it.
TEST_F(ToolRecordTest, ThePagesWhosePictureTheProgrammedJoinsChangeAreTold) {
  std::vector<std::string> asked;
  int keypadAsks = 0;
  qv::automation::CToolWindowHost host;
  host.treeIcon = [&](CObject& item) -> std::optional<qv::automation::CTreeIcon> {
    auto* page = dynamic_cast<CPrjItem*>(&item);
    const std::string name = page ? page->GetPageName().GetString() : "?";
    asked.push_back(name);
    // The subpage's picture changes each time the tree looks again.
    if (name == "Keypad") return qv::automation::CTreeIcon{++keypadAsks % 2 ? 570 : 600, false};
    return qv::automation::CTreeIcon{562, false};
  };
  const std::string path(project.GetString());
  const struct {
    std::string keys, values;
    std::vector<std::string> visited;  // each page asked before and after
    const char* refreshed;
  } cases[] = {
      {"REFRESH_JOINS_PROGRAMMED", "1", {"System Bar", "PageGroupIndicator", "Main", "Keypad"}, "Keypad;"},
      {"PAGE_PROGRAMMING_TO_REFRESH|DIGITAL_JOINS_PROGRAMMED", path + ";Main;Nowhere;Keypad|5", {"Main"}, ""},
      {"ANALOG_JOINS_PROGRAMMED_RESET|PAGE_PROGRAMMING_TO_REFRESH", "|keypad", {"Keypad"}, "Keypad;"},
      {"PAGES_OWNING_PROGRAMMED_STATUS_FOR_SUBREFS|PAGE_PROGRAMMING_TO_REFRESH", "Main|Main", {"Main"}, ""},
      // Keys that do not ask for it leave the list as it was.
      {"RESIZE_MODE_NO_APPLY", "1", {}, ""},
      {"PAGE_PROGRAMMING_TO_REFRESH", "Keypad", {}, ""},
  };
  object->Link().SetWindowHost(host);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    asked.clear();
    EXPECT_EQ(Number("SetProjectInfo", g_variant_new("(ss)", c.keys.c_str(), c.values.c_str())), 0);
    std::vector<std::string> twice;
    for (const std::string& name : c.visited) twice.insert(twice.end(), {name, name});
    EXPECT_EQ(asked, twice);
    if (!c.visited.empty()) {
      EXPECT_EQ(Text("GetProjectInfo", S("PAGES_PROGRAMMING_REFRESHED")),
                std::string("PAGES_PROGRAMMING_REFRESHED=") + c.refreshed + "|");
    }
  }
  // Without a project tree nothing is evaluated and the list stays.
  EXPECT_EQ(Number("SetProjectInfo",
                   g_variant_new("(ss)", "PAGE_PROGRAMMING_TO_REFRESH|REFRESH_JOINS_PROGRAMMED", "Keypad|1")),
            0);
  object->Link().SetWindowHost(qv::automation::CToolWindowHost());
  EXPECT_EQ(Number("SetProjectInfo", g_variant_new("(ss)", "REFRESH_JOINS_PROGRAMMED", "1")), 0);
  EXPECT_EQ(Text("GetProjectInfo", S("PAGES_PROGRAMMING_REFRESHED")), "PAGES_PROGRAMMING_REFRESHED=Keypad;|");
}

// An open hard-key manager that counts what the refresh asks of it.
class CountingKeyManager : public IHardKeyManager {
 public:
  void FillKeyRow(const HardKeyChange&) override {}
  void CommitShownRows() override {}
  void CloseWithoutCommit() override {}
  void Raise() override {}
  void SelectKeyRow(int, const CString&) override {}
  void ShowObjectTab(const CString&, const CDrawObj&) override {}
  void Close(bool) override {}
  void RefreshObjectTabs() override { ++tabs; }
  void RefreshJoinMarks() override { ++marks; }
  int tabs = 0, marks = 0;
};

// Once the tool has told which joins its program uses, an open hard-key
// manager marks its keys' joins anew (after the pages' pictures), and on
// a panel whose manager has object tabs those show their marks anew
// first; keys that ask for no refresh leave it alone. The pages named as
// owning the subpage references' programmed status become the project's.
TEST_F(ToolRecordTest, TheProgrammedJoinsRefreshTheOpenHardKeyManagerAndNameThePagesOwningSubpageStatus) {
  qv::automation::CToolWindowHost host;
  host.treeIcon = [](CObject&) -> std::optional<qv::automation::CTreeIcon> {
    return qv::automation::CTreeIcon{562, false};
  };
  object->Link().SetWindowHost(host);
  CountingKeyManager manager;
  document->SetHardButtonMgr(&manager);
  const struct {
    const char* keys;
    const char* values;
    const char* panel;
    int tabs, marks;
  } cases[] = {
      {"DIGITAL_JOINS_PROGRAMMED", "5;6", kPanel, 0, 1},
      {"REFRESH_JOINS_PROGRAMMED", "1", kPanel, 0, 1},
      {"SERIAL_JOINS_PROGRAMMED_RESET", "1", "ZDLX-4", 1, 1},
      {"RESIZE_MODE_NO_APPLY", "1", "ZDLX-4", 0, 0},
  };
  const CString panel = document->GetPanelType();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    manager.tabs = manager.marks = 0;
    document->SetPanelType(c.panel);
    EXPECT_EQ(Number("SetProjectInfo", g_variant_new("(ss)", c.keys, c.values)), 0);
    EXPECT_EQ(manager.tabs, c.tabs);
    EXPECT_EQ(manager.marks, c.marks);
  }
  document->SetPanelType(panel);
  EXPECT_EQ(
      Number("SetProjectInfo", g_variant_new("(ss)", "PAGES_OWNING_PROGRAMMED_STATUS_FOR_SUBREFS", "Main;;Keypad;")),
      0);
  const CStringArray& owners = document->ToolSession().GetToolPageNames();
  ASSERT_EQ(owners.GetSize(), 2);
  EXPECT_EQ(owners[0], "Main");
  EXPECT_EQ(owners[1], "Keypad");
  document->SetHardButtonMgr(nullptr);
  object->Link().SetWindowHost(qv::automation::CToolWindowHost());
}

}  // namespace toolinfotest
