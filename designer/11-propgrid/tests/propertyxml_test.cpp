// Property XML: the writer's exact text in both forms, the round trip
// through TinyXML, and the refusals of malformed input.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "qvpropgrid/propertyxml.h"

using namespace qv::propgrid;

namespace {

// Answers the questions the writer and the reader ask about the project: pages, themes and
// folders. Tests change open to see the export refuse to write without a document.
class FakeContext : public IPropertyXmlContext {
 public:
  bool HasOpenDocument() const override { return open; }
  // Page numbers start at 1 and 0 means no such page: "Setup", second in pages, gives 2.
  int GetPageIndex(const CString& name) const override {
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i] == name) return static_cast<int>(i) + 1;
    return 0;
  }
  // The inverse of GetPageIndex: 2 gives "Setup" again, and a number outside 1 to the page count
  // gives an empty name. The range check must come first, since 0 would wrap round when cast to
  // size_t and lowered by one.
  CString GetPageName(int index) const override {
    return index >= 1 && index <= static_cast<int>(pages.size()) ? pages[static_cast<size_t>(index) - 1] : CString();
  }
  // Counts from 0, unlike the page numbers, and agrees with GetProjectThemes, where "Blue.qvt"
  // stands at 1; -1 means not found.
  int FindProjectThemeIndex(const CString& file) const override { return file == "Blue.qvt" ? 1 : -1; }
  std::vector<CString> GetProjectThemes() const override { return {"Red.qvt", "Blue.qvt"}; }
  CString GetControlsTempFolder() const override { return "C:\\Tmp"; }
  // Joined between the temp folder and "\\images\\": an image "D:\\art\\sky.png" is written as
  // "C:\\Tmp\\Pelix\\Demo\\images\\sky.png", keeping only its file name.
  CString GetWorkingSubFolder() const override { return "\\Pelix\\Demo"; }
  bool FileExists(const CString&) const override { return true; }
  CString GetLinkedChildPath(const CLinkedContainerChild*, int) const override { return CString(); }
  bool open = true;
  std::vector<CString> pages{"Main", "Setup"};
};

// A rich control's tree: texts, a page, a colour, an image, a choice with
// modes and a short-form choice.
std::unique_ptr<CProperty> ControlTree() {
  // The tests reach these rows by position, so their order must stay: below the root General 0,
  // Look 1, Size 2; below General Title 0, Caption 1, Target 2, Fill 3, Back Image 4, Count 5.
  auto root = std::make_unique<CProperty>(0, "Control", "Control", 1);
  CProperty* general = root->AddChildProperty("General", "General", 0, 1);
  general->AddChildProperty("Title", "Title", 2, 1)->SetValue("Tom & <Jerry>");
  CProperty* fixed = general->AddChildProperty("Caption", "Caption", 2, 1);
  // "]]>" would end a CDATA section early, so the writer has to split this value over two
  // sections.
  fixed->SetValue("a]]>b");
  CProperty* target = general->AddChildProperty("Target", "Target", 3, 1);
  target->SetValue("Setup");
  CProperty* colour = general->AddChildProperty("Fill", "Fill", 39, 1);
  // Windows keeps red in the lowest byte of a colour, so 0x000000FF is pure red and appears in the
  // XML as 0xff0000.
  colour->SetColor(0x000000FF);
  general->AddChildProperty("Back Image", "BackImage", 6, 1)->SetValue("D:\\art\\sky.png");
  general->AddChildProperty("Count", "Count", 1, 1)->SetValue("7");
  CProperty* state = root->AddChildProperty("Look", "Look", 44, 1);
  state->AddChoiceValue("Normal");
  state->AddChoiceValue("Pressed");
  // The selected choice names the element written below Look: index 1 is Pressed, and the Colour
  // row goes inside it.
  state->SetSelectedIndex(1);
  state->AddChildProperty("Colour", "Colour", 2, 1)->SetValue("blue");
  CProperty* size = root->AddChildProperty("Size", "Size", 44, 1);
  size->AddChoiceValue("Small");
  size->AddChoiceValue("Large");
  // Index 5 lies past the two choices, so the value must decide: "2", counted from 1, is Large at
  // index 1.
  size->SetSelectedIndex(5);
  size->SetValue("2");
  return root;
}

TEST(PropertyXml, ContainerFormIsLaidOutExactly) {
  FakeContext context;
  auto tree = ControlTree();
  const CString xml = GetObjectPropertyXml(tree.get(), "root", true, context);
  EXPECT_EQ(std::string(xml.GetString()),
            "<root>\n"
            "   <General>\n"
            "      <Title><![CDATA[Tom & <Jerry>]]></Title>\n"
            "      <Caption><![CDATA[a]]]]><![CDATA[>b]]></Caption>\n"
            "      <Target>2</Target>\n"
            "      <Fill>0xff0000</Fill>\n"
            "      <BackImage>C:\\Tmp\\Pelix\\Demo\\images\\sky.png</BackImage>\n"
            "      <Count>7</Count>\n"
            "   </General>\n"
            "   <Look>\n"
            "      <Pressed>\n"
            "         <Colour><![CDATA[blue]]></Colour>\n"
            "      </Pressed>\n"
            "   </Look>\n"
            "   <Size><Large>2</Large>\n"
            "   </Size>\n"
            "</root>");
  // Writing is not read-only: it replaces Size's index 5 with 1, and below it the image row takes
  // the path that was written.
  EXPECT_EQ(tree->GetChildAt(2)->GetSelectedIndex(), 1);  // stored back
  EXPECT_EQ(tree->GetFirstChild()->GetChildAt(4)->GetImagePath(), "C:\\Tmp\\Pelix\\Demo\\images\\sky.png");
}

TEST(PropertyXml, ExportFormIsRelativeAndLeavesOutUnsavedRows) {
  FakeContext context;
  auto tree = ControlTree();
  // Row 5 is Count, which is therefore missing from the expected text.
  tree->GetFirstChild()->GetChildAt(5)->SetSavedXml(0);
  // A fixed Title is written with escaped characters instead of a CDATA section; Caption, not
  // fixed, keeps its sections.
  tree->GetFirstChild()->GetFirstChild()->SetFixed(1);
  // This entry is no page of the project and is written as -1 instead of a page number.
  tree->GetFirstChild()->GetChildAt(2)->SetValue("(return)");
  // The branch is named from the root, yet only General and its rows are written. The expected
  // text ends its first line with "\r\n" and the later ones with "\n", so the comparison is byte
  // for byte.
  const CString xml = GetObjectPropertyExportXml(tree.get(), "General", true, context);
  EXPECT_EQ(std::string(xml.GetString()),
            "<General>\r\n"
            "   <Title>Tom &amp; &lt;Jerry&gt;</Title>\n"
            "   <Caption><![CDATA[a]]]]><![CDATA[>b]]></Caption>\n"
            "   <Target>-1</Target>\n"
            "   <Fill>0xff0000</Fill>\n"
            "   <BackImage>images\\sky.png</BackImage>\n"
            "</General>");
  context.open = false;
  EXPECT_EQ(GetObjectPropertyExportXml(tree.get(), "General", true, context), "");
  context.open = true;
  EXPECT_EQ(GetObjectPropertyXml(tree.get(), "Nowhere", true, context), "");
}

TEST(PropertyXml, RoundTripsThroughTinyXml) {
  FakeContext context;
  auto source = ControlTree();
  const CString first = GetObjectPropertyXml(source.get(), "root", true, context);
  auto target = ControlTree();
  // Empty the target's values, then read the XML into it.
  CPropertyList rows;
  target->GetFirstChild()->GetFirstChild()->SetValue("");
  target->GetFirstChild()->GetChildAt(1)->SetValue("");
  // A page other than "Setup" is set, so the number 2 in the XML has to be turned back into the
  // name to pass the last comparison.
  target->GetFirstChild()->GetChildAt(2)->SetValue("Main");
  target->GetFirstChild()->GetChildAt(3)->SetColor(0);
  target->GetFirstChild()->GetChildAt(5)->SetValue("0");
  target->GetChildAt(1)->GetFirstChild()->SetValue("");
  // Index and value are both cleared, so Large can only come back from the XML's element name and
  // text.
  target->GetChildAt(2)->SetSelectedIndex(0);
  target->GetChildAt(2)->SetValue("");
  const XmlReadResult result = ReadPropertyXml(target.get(), first.GetString(), "control.xml", context);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.stored, 8);
  EXPECT_EQ(target->GetFirstChild()->GetFirstChild()->GetValue(), "Tom & <Jerry>");
  EXPECT_EQ(target->GetFirstChild()->GetChildAt(1)->GetValue(), "a]]>b");
  // Writing the filled tree again compares every written row at once, including those without a
  // check of their own.
  EXPECT_EQ(GetObjectPropertyXml(target.get(), "root", true, context), first);
  // Unwrapped text reads the same way.
  const CString unwrapped = GetObjectPropertyXml(source.get(), "root", false, context);
  auto third = ControlTree();
  // Only Title is emptied, so the comparison shows that its "&" and "<" survive without CDATA; the
  // other rows held their values already.
  third->GetFirstChild()->GetFirstChild()->SetValue("");
  EXPECT_EQ(ReadPropertyXml(third.get(), unwrapped.GetString(), "control.xml", context).error, "");
  EXPECT_EQ(GetObjectPropertyXml(third.get(), "root", true, context), first);
}

// A group named with attributes after its name (a control's modes are
// "Mode uid=..."): the start tag carries them, the end tag only the name, so
// the text is XML that TinyXML reads whole.
TEST(PropertyXml, AGroupNamedWithAttributesEndsWithItsNameAlone) {
  FakeContext context;
  auto root = std::make_unique<CProperty>(0, "Control", "Control", 1);
  CProperty* modes = root->AddChildProperty("Modes", "Modes", 0, 1);
  CProperty* mode = modes->AddChildProperty("Mode uid=\"2\"", "Mode uid=\"2\"", 0, 1);
  mode->AddChildProperty("Label", "Label", 1, 1)->SetValue("On");
  const CString xml = GetObjectPropertyXml(root.get(), "root", true, context);
  EXPECT_EQ(std::string(xml.GetString()),
            "<root>\n"
            "   <Modes>\n"
            "      <Mode uid=\"2\">\n"
            "         <Label>On</Label>\n"
            "      </Mode>\n"
            "   </Modes>\n"
            "</root>");
  // TinyXML is the judge here: an end tag repeating the uid would not be well-formed XML.
  TiXmlDocument document;
  document.Parse(xml.GetString());
  EXPECT_FALSE(document.Error()) << document.ErrorDesc();
  const TiXmlElement* read = document.RootElement()->FirstChildElement("Modes")->FirstChildElement("Mode");
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->Attribute("uid"), "2");
  EXPECT_STREQ(read->FirstChildElement("Label")->GetText(), "On");
}

// An item named with its number that also keeps it in its attributes (as
// an item read from a control's description does) names the number once:
// TinyXML refuses an element that names an attribute twice.
TEST(PropertyXml, AnItemWhoseAttributesHoldItsNumberNamesItOnce) {
  FakeContext context;
  auto root = std::make_unique<CProperty>(0, "Control", "Control", 1);
  CProperty* items = root->AddChildProperty("Items", "Items", 0, 1);
  CProperty* item = items->AddChildProperty("Item-1", "Item uid=\"1\"", 0, 1);
  // The display name and the attributes both give uid 1; the text may hold it once, while Type
  // must still be kept.
  item->SetAttributes("uid=\"1\" Type=\"x\"");
  item->AddChildProperty("Label", "Label", 1, 1)->SetValue("On");
  // The item is written in two ways, as a row met below the root and as the branch asked for
  // itself, since either start tag could repeat the number.
  struct Case {
    CProperty* node;
    const char* branch;
    const char* xml;
  } cases[] = {
      {root.get(), "root",
       "<root>\n   <Items>\n      <Item uid=\"1\" Type=\"x\">\n         <Label>On</Label>\n      </Item>\n   "
       "</Items>\n</root>"},
      {item, "Item uid=\"1\"", "<Item uid=\"1\" Type=\"x\">\n   <Label>On</Label>\n</Item>"},
  };
  for (const Case& c : cases) {
    const CString xml = GetObjectPropertyXml(c.node, c.branch, true, context);
    EXPECT_EQ(std::string(xml.GetString()), c.xml);
    TiXmlDocument document;
    document.Parse(xml.GetString());
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
  }
}

TEST(PropertyXml, MalformedTextIsRefusedWithFileAndLineAndChangesNothing) {
  FakeContext context;
  auto tree = ControlTree();
  // Taken after a write has settled Size's index and the image path, so later writes of an
  // unchanged tree give this same text.
  const CString before = GetObjectPropertyXml(tree.get(), "root", true, context);
  const struct {
    std::string text;
    const char* start;
  } cases[] = {
      {"<General>\n<Title>x</General>", "bad.xml: line 2: "},
      {"<General><Title>x</Title>", "bad.xml: line 1: "},
      {"<General>\n\n<Title a=\"1>y</Title>\n</General>", "bad.xml: line 3: "},
  };
  for (const auto& c : cases) {
    const XmlReadResult result = ReadPropertyXml(tree.get(), c.text, "bad.xml", context);
    // Only the file name and line are compared; the wording after them is left open.
    EXPECT_EQ(result.error.Left(static_cast<int>(std::strlen(c.start))), c.start) << c.text;
    EXPECT_EQ(result.stored, 0);
  }
  std::string deep;
  // A hundred levels stay below the limit of 256, so this text is parsed and accepted without
  // changing a row.
  for (int i = 0; i < 100; ++i) deep += "<General>";
  for (int i = 0; i < 100; ++i) deep += "</General>";
  const XmlReadResult nested = ReadPropertyXml(tree.get(), deep, "deep.xml", context);
  EXPECT_EQ(nested.error, "");  // unknown levels below the first are passed over
  EXPECT_EQ(GetObjectPropertyXml(tree.get(), "root", true, context), before);
  // Nested far deeper than the parser's stack holds: refused before it is
  // parsed, the tree unchanged.
  std::string abyss;
  // None of these tags is closed, yet the error names the depth, which shows that the depth is
  // checked before the parser could complain of a missing end tag.
  for (int i = 0; i < 100000; ++i) abyss += "<General>";
  const XmlReadResult refused = ReadPropertyXml(tree.get(), abyss, "abyss.xml", context);
  EXPECT_EQ(refused.error, "abyss.xml: the XML nests deeper than 256 elements at line 1");
  EXPECT_EQ(refused.stored, 0);
  EXPECT_EQ(GetObjectPropertyXml(tree.get(), "root", true, context), before);
  EXPECT_EQ(ReadPropertyXml(tree.get(), std::string("<a>\0</a>", 8), "zero.xml", context).error,
            "zero.xml: line 0: the text holds a zero byte");
}

TEST(PropertyXml, Helpers) {
  CProperty node(2, "N", nullptr, 1);
  node.SetAttributes("uid=\"12\" type=\"text\"");
  EXPECT_EQ(GetAttributeValue(&node, "type"), "text");
  // An attribute that is not there gives an empty string, the same as one with an empty value
  // would look to a caller.
  EXPECT_EQ(GetAttributeValue(&node, "size"), "");
  // Empty text counts as all digits, so a caller that needs a number must test for emptiness
  // itself.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_TRUE(IsAllDigits("0123"));
  EXPECT_FALSE(IsAllDigits("12a"));
}

}  // namespace
