/*
 * Checks the text form of calls in both directions: what FormatInvoke writes is compared with
 * literal text, and ParseInvoke must read that same text back to the name and arguments it came
 * from. Damaged and oversized calls must yield no result and leave an exact reason in the string
 * passed by pointer, so rewording a reason breaks these tests. The rest reads arguments by index
 * and takes texts out of replies. The tests share no state, so their order does not matter.
 */
#include "qvcontainer/invoke.h"

#include <gtest/gtest.h>

namespace qv::container {
namespace {

struct FormatCase {
  const char* name;
  std::vector<InvokeArg> args;
  // Tells an empty arguments element from an absent one. StartPaste and
  // GetQuorvelFlashSystemVersion both have empty args, so this flag alone separates their texts,
  // and parsing must recover it.
  bool withArguments;
  const char* text;
};

TEST(InvokeText, CallsAreWrittenInTheOneLineFormWithTextsUnescaped) {
  // Each text is both the expected output and the parser's input, so a row has to hold both ways.
  // The Set_Object_XML row carries tags, line breaks and a bare ampersand inside a string
  // argument, which a strict XML parser would reject or read as child elements.
  const FormatCase cases[] = {
      {"Ping",
       {InvokeArg::String("ZoomControlState"), InvokeArg::Number(101)},
       true,
       "<invoke name=\"Ping\" returntype=\"xml\"><arguments><string>ZoomControlState</string><number>101</number>"
       "</arguments></invoke>"},
      {"StartPaste", {}, true, "<invoke name=\"StartPaste\" returntype=\"xml\"><arguments></arguments></invoke>"},
      {"GetQuorvelFlashSystemVersion",
       {},
       false,
       "<invoke name=\"GetQuorvelFlashSystemVersion\" returntype=\"xml\"></invoke>"},
      {"Set_Object_XML",
       {InvokeArg::String("UpdateChildXML"), InvokeArg::String("<Child uid='3'>\n<A>&</A>\n</Child>"),
        InvokeArg::Number(3)},
       true,
       "<invoke name=\"Set_Object_XML\" returntype=\"xml\"><arguments><string>UpdateChildXML</string><string><Child "
       "uid='3'>\n"
       "<A>&</A>\n</Child></string><number>3</number></arguments></invoke>"},
      {"ExternalInterface",
       {InvokeArg::String("Child_Objects_Selected"), InvokeArg::Array({"C4", "S2"})},
       true,
       "<invoke name=\"ExternalInterface\" returntype=\"xml\"><arguments><string>Child_Objects_Selected</string><array>"
       "<property id=\"0\"><string>C4</string></property><property id=\"1\"><string>S2</string></property></array>"
       "</arguments></invoke>"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatInvoke(c.name, c.args, c.withArguments), c.text) << c.name;
    std::string why;
    std::optional<Invoke> back = ParseInvoke(c.text, &why);
    // Ends the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(back) << c.name << ": " << why;
    EXPECT_EQ(back->name, c.name);
    EXPECT_EQ(back->args, c.args) << c.name;
    EXPECT_EQ(back->hasArguments, c.withArguments);
  }
}

TEST(InvokeText, DamagedCallsAreRefusedWithTheirReason) {
  // The second row lacks the return type and the closing tag, yet expects the return type to be
  // named, so the order of the checks is tested too. The number rows fail a reader that stops at
  // the first bad character and keeps 1, 0 or 0x12.
  const std::pair<std::string, const char*> cases[] = {
      {"<call name=\"Ping\"/>", "the call does not begin with an invoke element"},
      {"<invoke name=\"Ping\">", "the invoke element has no return type"},
      {"<invoke name=\"Ping\" returntype=\"xml\"><arguments></arguments>", "the call does not end with </invoke>"},
      {"<invoke name=\"\" returntype=\"xml\"></invoke>", "the call has no valid name"},
      {"<invoke name=\"Ping\" returntype=\"xml\"><arguments><string>x</arguments></invoke>",
       "an argument is not closed"},
      {"<invoke name=\"Ping\" returntype=\"xml\"><arguments><bool>x</bool></arguments></invoke>",
       "an argument is neither a string, a number nor an array"},
      {"<invoke name=\"Ping\" returntype=\"xml\"><arguments><number>1x</number></arguments></invoke>",
       "a number argument is not a decimal number"},
      {"<invoke name=\"Ping\" returntype=\"xml\"><arguments><number>0x</number></arguments></invoke>",
       "a number argument is not a decimal number"},
      {"<invoke name=\"Ping\" returntype=\"xml\"><arguments><number>0x12G4</number></arguments></invoke>",
       "a number argument is not a decimal number"},
      {"<invoke name=\"Ping\" returntype=\"xml\"><args></args></invoke>", "the call's arguments element is damaged"},
  };
  for (const auto& [text, reason] : cases) {
    std::string why;
    EXPECT_FALSE(ParseInvoke(text, &why)) << text;
    EXPECT_EQ(why, reason) << text;
  }
}

TEST(InvokeText, ACallPastItsBoundsIsRefused) {
  std::string many = "<invoke name=\"X\" returntype=\"xml\"><arguments>";
  // Counting from 0 through the limit writes one argument more than the limit.
  for (std::size_t i = 0; i <= kMaxInvokeArguments; ++i) many += "<number>1</number>";
  many += "</arguments></invoke>";
  std::string why;
  EXPECT_FALSE(ParseInvoke(many, &why));
  EXPECT_EQ(why, "the call has too many arguments");
  // Blanks do not begin with an invoke element either, so the expected reason shows that length is
  // judged before content.
  EXPECT_FALSE(ParseInvoke(std::string(kMaxInvokeLength + 1, ' '), &why));
  EXPECT_EQ(why, "the call is too long");
}

TEST(InvokeText, NumbersReadAsIntegersAndRealsAndMissingOnesAsZero) {
  std::optional<Invoke> call = ParseInvoke(
      "<invoke name=\"SubPage_Resized\" returntype=\"xml\"><arguments><number>-7</number><number>0.5</number>"
      "<string>abc</string></arguments></invoke>");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->Int(0), -7);
  EXPECT_DOUBLE_EQ(call->Real(1), 0.5);
  // Index 2 holds the string abc and index 9 lies past the three arguments. Both read as 0, so a
  // caller cannot tell them from a real zero by the value alone.
  EXPECT_EQ(call->Int(2), 0);
  EXPECT_EQ(call->Int(9), 0);
  EXPECT_EQ(call->Text(9), "");
}

TEST(InvokeText, RepliesAreReadAsTheFirstStringOrTheArrayItems) {
  EXPECT_EQ(TextBetween("<string>Quorvel 1</string><string>x</string>", "<string>", "</string>"), "Quorvel 1");
  EXPECT_EQ(TextBetween("Success", "<string>", "</string>"), "");
  // An opening tag without its closing one gives an empty text, not the remainder.
  EXPECT_EQ(TextBetween("<string>open", "<string>", "</string>"), "");
  EXPECT_EQ(ArrayItems(ReplyArray({"C4", "S2"})), (std::vector<std::string>{"C4", "S2"}));
  // The string ahead of the array is not an item; only those inside it count.
  EXPECT_EQ(ArrayItems("<string>before</string><array><string>C1</string></array>"), std::vector<std::string>{"C1"});
  EXPECT_EQ(ArrayItems("<array></array>"), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv::container
