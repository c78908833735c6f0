// The bus service: its description made from the method table, and calls,
// arguments, limits, errors and signals over a private session bus.
#include "qvdbus/busservice.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "qvdbustest/testclient.h"

namespace {

using qvdbus::Arg;
using qvdbus::BusService;
using qvdbus::Interface;
using qvdbus::Reply;
using qvdbus::Result;
using qvdbus::testing::Answer;
using qvdbus::testing::TestClient;

// Bus name and interface name happen to be spelled alike but are separate things: a later test
// exports kFace under a different bus name.
constexpr const char* kName = "com.example.Probe";
constexpr const char* kPath = "/com/example/Probe";
constexpr const char* kFace = "com.example.Probe";

// The position in the table is the method index a handler receives: Echo is 0, Fail 1 and Any 2.
// The handlers below test for these numbers, so a new method belongs at the end. On the wire Echo
// takes "(sinbd)" and answers its two out parameters followed by the result.
Interface ProbeInterface() {
  Interface face;
  face.name = kFace;
  face.methods = {
      {"Echo", {Arg::Text, Arg::Long, Arg::Short, Arg::Truth, Arg::Float, Arg::ShortOut, Arg::TextOut}, Result::Text},
      {"Fail", {}, Result::Long},
      {"Any", {Arg::Variant}, Result::Long}};
  face.signalNames = {"Changed"};
  face.dataSignalNames = {"Block"};
  return face;
}

// Pins the whole text, spacing included. ShortOut is the second argument in the table yet is named
// o1, so in and out arguments are counted separately. The result comes after the out arguments,
// and a Void method has none. The two signal lists differ in payload: "uii" for plain signals and
// "uay" for data signals, the two shapes that TestClient decodes.
TEST(BusDescription, ListsMethodsInTableOrderWithTheirArgumentsAndSignals) {
  Interface face;
  face.name = "a.B";
  face.methods = {{"First", {Arg::Text, Arg::ShortOut}, Result::Long}, {"Second", {}, Result::Void}};
  face.signalNames = {"Moved"};
  face.dataSignalNames = {"Block"};
  EXPECT_EQ(qvdbus::IntrospectionXml({face}),
            "<node>\n"
            "  <interface name=\"a.B\">\n"
            "    <method name=\"First\">\n"
            "      <arg name=\"a1\" type=\"s\" direction=\"in\"/>\n"
            "      <arg name=\"o1\" type=\"n\" direction=\"out\"/>\n"
            "      <arg name=\"result\" type=\"i\" direction=\"out\"/>\n"
            "    </method>\n"
            "    <method name=\"Second\">\n"
            "    </method>\n"
            "    <signal name=\"Moved\">\n"
            "      <arg name=\"id\" type=\"u\"/>\n"
            "      <arg name=\"wparam\" type=\"i\"/>\n"
            "      <arg name=\"lparam\" type=\"i\"/>\n"
            "    </signal>\n"
            "    <signal name=\"Block\">\n"
            "      <arg name=\"data\" type=\"u\"/>\n"
            "      <arg name=\"bytes\" type=\"ay\"/>\n"
            "    </signal>\n"
            "  </interface>\n"
            "</node>\n");
}

// The result is the index in the table, or -1. The whole name has to match: "Echoes" begins with
// "Echo" and is still not found.
TEST(BusDescription, FindsMethodsByNameWithoutRegardToCase) {
  const Interface face = ProbeInterface();
  EXPECT_EQ(qvdbus::FindMethod(face, "echo"), 0);
  EXPECT_EQ(qvdbus::FindMethod(face, "FAIL"), 1);
  EXPECT_EQ(qvdbus::FindMethod(face, "Echoes"), -1);
}

// Service and client live on one thread, so the service can answer only while the client pumps the
// main context. Each test gets a fresh fixture, which is why calls starts at 0 and a test may
// compare it with 0.
class BusServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service = std::make_unique<BusService>(kName, kPath, std::vector<Interface>{ProbeInterface()},
                                           [this](size_t, size_t method, const std::vector<qvdbus::Value>& args) {
                                             // Counted before the handler can throw, so an
                                             // unchanged count proves that the service turned the
                                             // call away itself.
                                             ++calls;
                                             seen = args;
                                             Reply reply;
                                             if (method == 1) throw std::runtime_error("the probe failed");
                                             if (method == 2) {
                                               // Any sends the number it was given straight back,
                                               // which lets a test check the unwrapping of a
                                               // variant from the answer alone.
                                               reply.result.number = args.at(0).number;
                                               return reply;
                                             }
                                             reply.result.text = args.at(0).text + "!";
                                             // One entry for each out parameter, in table order:
                                             // ShortOut, then TextOut. The method's result travels
                                             // separately in reply.result.
                                             reply.outs.resize(2);
                                             reply.outs[0].number = 7;
                                             reply.outs[1].text = "\xFC";  // u with diaeresis, Windows-1252
                                             return reply;
                                           });
    std::string error;
    // A fatal failure in SetUp keeps the test body from running against a service that is not on
    // the bus.
    ASSERT_TRUE(service->Export(error)) << error;
    ASSERT_TRUE(client.Connected());
  }

  std::unique_ptr<BusService> service;
  TestClient client;
  int calls = 0;
  std::vector<qvdbus::Value> seen;
};

// Text changes encoding in both directions. "Café" leaves the client with the UTF-8 bytes C3 A9,
// reaches the handler as the single byte E9, and comes back as UTF-8 with "!" added. The handler's
// FC likewise arrives as C3 BC.
TEST_F(BusServiceTest, HandsArgumentsToTheHandlerAsProgramTextAndAnswersOutParametersAndResult) {
  const Answer answer = client.Call(kName, kPath, kFace, "Echo",
                                    g_variant_new("(sinbd)", "Caf\xC3\xA9", -5, static_cast<gint16>(-3), TRUE, 2.5));
  ASSERT_EQ(answer.error, "");
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].text, "Caf\xE9");
  EXPECT_EQ(seen[1].number, -5);
  EXPECT_EQ(seen[2].number, -3);
  EXPECT_EQ(seen[3].number, 1);
  EXPECT_EQ(seen[4].real, 2.5);
  // Two out parameters and then the result, so the echoed text is the last item.
  ASSERT_EQ(answer.items.size(), 3u);
  EXPECT_EQ(answer.items[0].number, 7);
  EXPECT_EQ(answer.items[1].text, "\xC3\xBC");
  EXPECT_EQ(answer.items[2].text, "Caf\xC3\xA9!");
}

TEST_F(BusServiceTest, RefusesTextLongerThanTheLimitBeforeTheHandlerSeesIt) {
  // One character more than the limit allows, so the refusal is tested right at its edge.
  const std::string longText(qvdbus::kMaxText + 1, 'x');
  const Answer answer = client.Call(kName, kPath, kFace, "Echo",
                                    g_variant_new("(sinbd)", longText.c_str(), 0, static_cast<gint16>(0), FALSE, 0.0));
  EXPECT_EQ(answer.error, "org.freedesktop.DBus.Error.LimitsExceeded: a text argument is too long");
  EXPECT_EQ(calls, 0);
}

// The exception's text becomes the message of a D-Bus error, so the caller gets an answer at once
// instead of waiting for a timeout. The error name in front is added by the service side.
TEST_F(BusServiceTest, AnswersTheCallerWithAnErrorWhenTheHandlerThrows) {
  const Answer answer = client.Call(kName, kPath, kFace, "Fail");
  EXPECT_EQ(answer.error, "org.freedesktop.DBus.Error.Failed: the probe failed");
}

TEST_F(BusServiceTest, TakesNumbersOutOfVariantsAndRefusesOtherKindsOfValue) {
  Answer answer = client.Call(kName, kPath, kFace, "Any", g_variant_new("(v)", g_variant_new_int32(41)));
  ASSERT_EQ(answer.error, "");
  EXPECT_EQ(answer.items.at(0).number, 41);
  // The type is the signature of the value inside the variant, not "v".
  EXPECT_EQ(seen.at(0).type, "i");
  // A tuple is neither a number nor an array, so the call ends in an error even though its outer
  // signature "(v)" is right.
  answer = client.Call(kName, kPath, kFace, "Any", g_variant_new("(v)", g_variant_new("(ii)", 1, 2)));
  EXPECT_EQ(answer.error,
            "org.freedesktop.DBus.Error.InvalidArgs: a variant argument holds a value of an unsupported type");
}

TEST_F(BusServiceTest, HandsArraysInVariantsOverByTheirTypeWithTheElementsOfTextArrays) {
  const gchar* names[] = {"Main", "Caf\xC3\xA9", nullptr};
  // The length -1 tells GLib to count up to the closing nullptr.
  Answer answer = client.Call(kName, kPath, kFace, "Any", g_variant_new("(v)", g_variant_new_strv(names, -1)));
  ASSERT_EQ(answer.error, "");
  EXPECT_EQ(seen.at(0).type, "as");
  // The elements are converted like any text argument, so C3 A9 becomes E9 here too.
  EXPECT_EQ(seen.at(0).texts, (std::vector<CString>{"Main", "Caf\xE9"}));
  // Another array: its type only.
  answer = client.Call(kName, kPath, kFace, "Any", g_variant_new("(v)", g_variant_new_parsed("[['a'], ['b']]")));
  ASSERT_EQ(answer.error, "");
  EXPECT_EQ(seen.at(0).type, "aas");
  EXPECT_TRUE(seen.at(0).texts.empty());
  // An array beyond the bound is refused before the handler sees it.
  std::vector<const gchar*> many(qvdbus::kMaxArrayElements + 1, "x");
  // Earlier calls in this test did reach the handler, so the count is compared with its present
  // value and not with 0.
  const int before = calls;
  // This vector has no closing null pointer, so its size has to be passed.
  answer = client.Call(kName, kPath, kFace, "Any",
                       g_variant_new("(v)", g_variant_new_strv(many.data(), static_cast<gssize>(many.size()))));
  EXPECT_EQ(answer.error, "org.freedesktop.DBus.Error.LimitsExceeded: an array argument is too large");
  EXPECT_EQ(calls, before);
}

// FindMethod would accept "fail", but the probe interface leaves namesIgnoreCase unset, and then
// the bus side takes only the table's spelling.
TEST_F(BusServiceTest, MatchesMethodNamesOnTheBusExactly) {
  const Answer answer = client.Call(kName, kPath, kFace, "fail");
  EXPECT_NE(answer.error.find("org.freedesktop.DBus.Error.UnknownMethod"), std::string::npos) << answer.error;
  EXPECT_EQ(calls, 0);
}

// An interface that ignores case: a call spelled in any case reaches the
// method of the table, with its arguments and its answer; the description
// keeps the table's spelling, a name of no method is still unknown, and an
// interface beside it keeps matching exactly.
TEST(BusServiceNames, AnInterfaceThatIgnoresCaseTakesCallsSpelledInAnyCase) {
  Interface folded = ProbeInterface();
  folded.name = "com.example.Folded";
  folded.namesIgnoreCase = true;
  std::vector<std::pair<size_t, size_t>> called;
  // Both interfaces sit on the same object path with the same methods. The handler tells them
  // apart by the first index: 0 is the folded one, 1 the exact one.
  BusService service("com.example.Folding", kPath, {folded, ProbeInterface()},
                     [&](size_t face, size_t method, const std::vector<qvdbus::Value>& args) {
                       called.emplace_back(face, method);
                       Reply reply;
                       reply.result.number = args.empty() ? 0 : args.at(0).number;
                       return reply;
                     });
  std::string error;
  ASSERT_TRUE(service.Export(error)) << error;
  TestClient client;
  ASSERT_TRUE(client.Connected());
  for (const char* name : {"Any", "any", "ANY", "aNy"}) {
    const Answer answer = client.Call("com.example.Folding", kPath, "com.example.Folded", name,
                                      g_variant_new("(v)", g_variant_new_int32(12)));
    ASSERT_EQ(answer.error, "") << name;
    EXPECT_EQ(answer.items.at(0).number, 12) << name;
  }
  // Four spellings, four identical entries: interface 0, method 2.
  EXPECT_EQ(called, (std::vector<std::pair<size_t, size_t>>(4, {0, 2})));
  // Its arguments are still checked against the table's signature.
  Answer answer = client.Call("com.example.Folding", kPath, "com.example.Folded", "any", g_variant_new("(i)", 12));
  EXPECT_NE(answer.error.find("org.freedesktop.DBus.Error.InvalidArgs"), std::string::npos) << answer.error;
  // "Anything" starts with "Any", so this shows that ignoring case does not turn into matching by
  // prefix.
  answer = client.Call("com.example.Folding", kPath, "com.example.Folded", "Anything");
  EXPECT_NE(answer.error.find("org.freedesktop.DBus.Error.UnknownMethod"), std::string::npos) << answer.error;
  // The same spelling that worked above fails on the neighbouring interface, so the setting stays
  // with its own interface.
  answer = client.Call("com.example.Folding", kPath, kFace, "any", g_variant_new("(v)", g_variant_new_int32(1)));
  EXPECT_NE(answer.error.find("org.freedesktop.DBus.Error.UnknownMethod"), std::string::npos) << answer.error;
  // Still the four calls from the loop: none of the three refused ones reached the handler.
  EXPECT_EQ(called.size(), 4u);
  answer = client.Call("com.example.Folding", kPath, "org.freedesktop.DBus.Introspectable", "Introspect");
  ASSERT_EQ(answer.error, "");
  const std::string& xml = answer.items.at(0).text;
  EXPECT_NE(xml.find("<method name=\"Any\">"), std::string::npos) << xml;
  // The quotes limit the search to a complete attribute value, so "any" inside a longer word would
  // not count.
  EXPECT_EQ(xml.find("\"any\""), std::string::npos) << xml;
}

// The fixture's service already holds kName, so the second Export has to fail with a message and
// leave the first service exported.
TEST_F(BusServiceTest, ASecondServiceCannotTakeTheNameAway) {
  BusService second(kName, kPath, {ProbeInterface()},
                    [](size_t, size_t, const std::vector<qvdbus::Value>&) { return Reply{}; });
  std::string error;
  EXPECT_FALSE(second.Export(error));
  EXPECT_EQ(error, "the bus name com.example.Probe is owned by another program");
  EXPECT_TRUE(service->IsExported());
  // Nor can it take a name another peer holds.
  ASSERT_TRUE(client.Own("com.example.Taken"));
  BusService third("com.example.Taken", kPath, {ProbeInterface()},
                   [](size_t, size_t, const std::vector<qvdbus::Value>&) { return Reply{}; });
  EXPECT_FALSE(third.Export(error));
  EXPECT_EQ(error, "the bus name com.example.Taken is owned by another program");
}

TEST_F(BusServiceTest, SendsSignalsToTheOwnerOfANameLookedUpAnewEachTime) {
  EXPECT_EQ(service->NameOwner("com.example.Listener"), "");
  ASSERT_TRUE(client.Own("com.example.Listener"));
  // Subscribed before anything is emitted, because a signal that arrives without a subscription is
  // not recorded.
  client.Listen(kName, kPath, kFace);
  const std::string owner = service->NameOwner("com.example.Listener");
  ASSERT_FALSE(owner.empty());
  // Unique connection names begin with a colon, so the lookup has turned the well-known name into
  // the connection behind it.
  EXPECT_EQ(owner[0], ':');
  // The 0 picks the first interface of the service. The values test the width and sign of the
  // fields: 65536 does not fit in 16 bits, and -1 has to stay negative.
  ASSERT_TRUE(service->EmitSignal(owner, 0, "Changed", 0xC001, -1, 65536));
  ASSERT_TRUE(TestClient::PumpUntil([&] { return !client.heard.empty(); }));
  EXPECT_EQ(client.heard[0].name, "Changed");
  EXPECT_EQ(client.heard[0].id, 0xC001u);
  EXPECT_EQ(client.heard[0].wparam, -1);
  EXPECT_EQ(client.heard[0].lparam, 65536);
  client.Release("com.example.Listener");
  // Empty again after the release, so the owner found earlier was not remembered. A string that is
  // no valid bus name gives the same empty answer.
  EXPECT_EQ(service->NameOwner("com.example.Listener"), "");
  EXPECT_EQ(service->NameOwner("not a name"), "");
}

TEST_F(BusServiceTest, SendsBlocksOfBytesWithTheirDataWordWholeZerosIncluded) {
  ASSERT_TRUE(client.Own("com.example.Listener"));
  client.Listen(kName, kPath, kFace);
  const std::string owner = service->NameOwner("com.example.Listener");
  // The length is given because construction from a plain literal would stop at the zero after
  // three bytes. The block has five: a, =, b, 0 and E9.
  const std::string block("a=b\0\xE9", 5);
  ASSERT_TRUE(service->EmitDataSignal(owner, 0, "Block", 1, block));
  ASSERT_TRUE(service->EmitDataSignal(owner, 0, "Block", 0, std::string()));
  // Waits for both signals, so the checks below can rely on the order in which they were sent.
  ASSERT_TRUE(TestClient::PumpUntil([&] { return client.heard.size() == 2; }));
  EXPECT_EQ(client.heard[0].name, "Block");
  EXPECT_EQ(client.heard[0].id, 1u);
  // Unlike text, the bytes are not converted: E9 arrives as E9.
  EXPECT_EQ(client.heard[0].bytes, block);
  EXPECT_EQ(client.heard[1].bytes, "");
  // The service has one interface, so index 7 is out of range and the send reports false.
  EXPECT_FALSE(service->EmitDataSignal(owner, 7, "Block", 0, block));
}

}  // namespace
