// The bounded XML reading: the pre-scan never finds less nesting than
// TinyXML builds, deep, large and crowded texts are refused before TinyXML
// sees them, files are read as TinyXML's own loading reads them, and what
// is no regular file is refused.
#include "qvxml/xmlread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "qvtest/testsupport.h"

namespace {

// The depth of the element tree TinyXML built (walked without recursion).
int TreeDepth(const TiXmlNode* top) {
  int deepest = 0;
  std::vector<std::pair<const TiXmlNode*, int>> open;
  for (const TiXmlNode* n = top->FirstChild(); n; n = n->NextSibling()) open.emplace_back(n, 1);
  while (!open.empty()) {
    const auto [node, depth] = open.back();
    open.pop_back();
    if (!node->ToElement()) continue;
    deepest = std::max(deepest, depth);
    for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling()) open.emplace_back(c, depth + 1);
  }
  return deepest;
}

int TinyXmlDepth(const std::string& text, TiXmlEncoding encoding) {
  TiXmlDocument document;
  std::string buffer = text;
  buffer.append(4, '\0');
  document.Parse(buffer.c_str(), nullptr, encoding);
  return TreeDepth(&document);
}

std::string Nested(int levels, const char* name = "a") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += std::string("<") + name + ">";
  for (int i = 0; i < levels; ++i) text += std::string("</") + name + ">";
  return text;
}

TEST(XmlNesting, CountsWhatTinyXmlNestsAndNeverLess) {
  struct Case {
    const char* what;
    std::string text;
    int depth;  // what TinyXML builds
  };
  const std::vector<Case> cases = {
      {"flat", "<a/>", 1},
      {"three levels", "<a><b><c/></b></a>", 3},
      {"siblings", "<r><a/><b><c/></b><d/></r>", 3},
      {"declaration and comment first", "<?xml version=\"1.0\"?><!-- <x><y> --><r><a/></r>", 2},
      {"a quoted value holding markup", "<r v=\"</r><x>\"><a><b/></a></r>", 3},
      {"a single-quoted value", "<r v='>' w = \"<\"><a/></r>", 2},
      {"end tags in a comment", "<r><a><!-- </a></r> --><b><c/></b></a></r>", 4},
      {"end tags in CDATA", "<r><a><![CDATA[</a></r>]]><b/></a></r>", 3},
      {"an unknown node", "<r><!DOCTYPE x><a><b/></a></r>", 3},
      {"a declaration inside an element", "<r><a><?xml version=\"</a></r></a>\"?><b><c/></b></a></r>", 4},
      {"end tag with blanks", "<r><a></a   ><b><c/></b></r>", 3},
      {"text between", "<r> one <a> two <b>three</b> </a> </r>", 3},
      {"an entity", "<r>&amp;&#x41;&#65;<a/></r>", 2},
  };
  for (const Case& c : cases) {
    for (TiXmlEncoding encoding : {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY}) {
      EXPECT_EQ(TinyXmlDepth(c.text, encoding), c.depth) << c.what << " (encoding " << encoding << ")";
      EXPECT_GE(qv::xml::NestingDepth(c.text), c.depth) << c.what << " (encoding " << encoding << ")";
    }
  }
}

// Broken UTF-8: in UTF-8 mode TinyXML steps over a lead byte's whole
// length, so a "<" or a quote right after it is not seen. Texts built to
// hide an end tag or a quote from a byte-wise count still count all the
// levels TinyXML builds.
TEST(XmlNesting, FollowsTheUtf8StepsOverBrokenSequences) {
  std::string hiddenQuote = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r v=\"\xF0\"\">";
  std::string hiddenEnd = "<?xml version=\"1.0\"?><r>\xF0</r><a><b/></a>";
  const std::string deep = Nested(40);
  hiddenQuote += "\"><x/></r>";
  for (const std::string& text : {hiddenQuote, hiddenEnd, std::string("<r>\xE0</r></r>") + deep + "</r>",
                                  std::string("\xEF\xBB\xBF<r a='\xF0'' b='</r>'>") + deep + "</r>"}) {
    for (TiXmlEncoding encoding : {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY}) {
      const int built = TinyXmlDepth(text, encoding);
      EXPECT_GE(qv::xml::NestingDepth(text), built) << text << " (encoding " << encoding << ")";
    }
  }
  // The text after a broken sequence inside an element nests as deep as
  // it is written.
  const std::string text = std::string("<r>\xF0</r>") + Nested(30) + "</r>";
  EXPECT_EQ(TinyXmlDepth(text, TIXML_ENCODING_UTF8), 31);
  EXPECT_GE(qv::xml::NestingDepth(text), 31);
}

TEST(XmlCheck, RefusesDeepLargeAndCrowdedTextsWithTheirMessage) {
  qv::xml::Limits small;
  small.maxBytes = 4096;
  small.maxDepth = 8;
  small.maxElements = 20;
  small.maxAttributes = 4;
  const std::string sixteenSiblings = "<r>" + std::string(16 * 4, ' ') + "</r>";
  std::string crowded = "<r>";
  for (int i = 0; i < 25; ++i) crowded += "\n<a/>";
  crowded += "</r>";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {Nested(8), ""},
      {Nested(9), "nests deeper than 8 elements at line 1"},
      {"<r>\n<a>\n<a>\n<a>\n<a>\n<a>\n<a>\n<a>\n<a>\n<a>", "nests deeper than 8 elements at line 9"},
      {std::string(4097, ' '), "is larger than 4096 bytes"},
      {crowded, "holds more than 20 elements (line 21)"},
      {sixteenSiblings, ""},
      {"<r a='1' b='2' c='3' d='4'><a a='1' b='2' c='3' d='4'/></r>", ""},
      {"<r>\n<a a='1' b='2' c='3' d='4' e='5'/></r>", "holds an element of more than 4 attributes (line 2)"},
      {"<r>\n\n<a a='1' b='2' c='3' d='4' e='5'></a></r>", "holds an element of more than 4 attributes (line 3)"},
      {"<r a=1 b=2 c=3 d=4 e=5/>", "holds an element of more than 4 attributes (line 1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(qv::xml::CheckText(c.text, small), c.message) << c.text.substr(0, 40);
}

// An element of very many attributes (TinyXML's reading of one grows with
// the square of their number) is refused by the check in a moment; a
// text as large as the bounds let through, of elements each at the
// attribute bound, is read in time that grows with its size alone.
TEST(XmlParse, RefusesAnElementOfTooManyAttributesAtOnce) {
  std::string crowded = "<?xml version=\"1.0\"?>\n<Control";
  for (int i = 0; i < 200000; ++i) crowded += " a" + std::to_string(i) + "=\"" + std::to_string(i % 10) + "\"";
  crowded += "/>";
  TiXmlDocument document;
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(qv::xml::Parse(document, crowded, TIXML_ENCODING_UNKNOWN, &error));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(error, "holds an element of more than 256 attributes (line 2)");

  std::string element = "<e";
  for (int i = 0; i < 256; ++i) element += " a" + std::to_string(i) + "='1'";
  element += "/>\n";
  std::string full = "<r>\n";
  while (full.size() + element.size() < (8u << 20)) full += element;
  full += "</r>";
  const auto read = std::chrono::steady_clock::now();
  EXPECT_TRUE(qv::xml::Parse(document, full, TIXML_ENCODING_UTF8, &error)) << error;
  EXPECT_LT(std::chrono::steady_clock::now() - read, std::chrono::seconds(30));
}

TEST(XmlParse, RefusesTooDeepTextsBeforeTinyXmlRecursesIntoThem) {
  // Deep enough to overflow the stack if TinyXML were given it.
  const std::string deep = Nested(100000);
  TiXmlDocument document;
  document.Parse("<old/>");
  std::string error;
  EXPECT_FALSE(qv::xml::Parse(document, deep, TIXML_ENCODING_UNKNOWN, &error));
  EXPECT_EQ(error, "nests deeper than 256 elements at line 1");
  EXPECT_TRUE(document.Error());
  EXPECT_EQ(document.FirstChild(), nullptr);

  TiXmlElement element("e");
  EXPECT_FALSE(qv::xml::ParseElement(element, deep, TIXML_ENCODING_UTF8, &error));
  EXPECT_EQ(error, "nests deeper than 256 elements at line 1");
  EXPECT_EQ(element.FirstChild(), nullptr);
}

TEST(XmlParse, ReadsWellFormedTextsAndNamesTinyXmlsError) {
  TiXmlDocument document;
  std::string error;
  ASSERT_TRUE(qv::xml::Parse(document, Nested(256), TIXML_ENCODING_UNKNOWN, &error)) << error;
  EXPECT_EQ(TreeDepth(&document), 256);
  ASSERT_TRUE(qv::xml::Parse(document, "<r a=\"1\">t</r>", TIXML_ENCODING_UNKNOWN, &error));
  EXPECT_STREQ(document.RootElement()->Attribute("a"), "1");

  EXPECT_FALSE(qv::xml::Parse(document, "<r>\n<a></b></r>", TIXML_ENCODING_UNKNOWN, &error));
  EXPECT_EQ(error, "is no well-formed XML: Error reading end tag. (line 2, column 4)");
  EXPECT_FALSE(qv::xml::Parse(document, "", TIXML_ENCODING_UNKNOWN, &error));
  EXPECT_EQ(error, "is empty");

  TiXmlElement element("e");
  EXPECT_TRUE(qv::xml::ParseElement(element, "<e k=\"v\"><c/></e>", TIXML_ENCODING_UTF8, &error));
  EXPECT_STREQ(element.Attribute("k"), "v");
  TiXmlElement broken("e");
  EXPECT_FALSE(qv::xml::ParseElement(broken, "<e><c></e>", TIXML_ENCODING_UTF8, &error));
  EXPECT_EQ(error, "is no well-formed XML element");
}

// A text ending inside a multi-byte character: TinyXML steps past its end
// by the lead byte's length; the parse reads zeros there, not whatever
// follows the text (the sanitizer build sees such a read).
TEST(XmlParse, ReadsATextEndingInsideACharacterWithinItsBuffer) {
  TiXmlDocument document;
  std::string error;
  EXPECT_FALSE(qv::xml::Parse(document, "<r>\xF0", TIXML_ENCODING_UTF8, &error));
  EXPECT_FALSE(qv::xml::Parse(document, "<r a=\"\xF0", TIXML_ENCODING_UTF8, &error));
}

TEST(XmlLoad, ReadsAFileAsTinyXmlsOwnLoadingDoes) {
  qvtest::TempDir dir;
  const std::string path = dir.file("d.xml");
  std::ofstream(path, std::ios::binary) << "<r>\r\n<a>one\rtwo</a>\r\n<b v=\"x\"/></r>";
  TiXmlDocument ours, theirs;
  std::string error;
  ASSERT_TRUE(qv::xml::Load(ours, path, TIXML_ENCODING_UNKNOWN, &error)) << error;
  ASSERT_TRUE(theirs.LoadFile(path.c_str(), TIXML_ENCODING_UNKNOWN));
  TiXmlPrinter a, b;
  ours.Accept(&a);
  theirs.Accept(&b);
  EXPECT_EQ(a.Str(), b.Str());
  EXPECT_STREQ(ours.Value(), path.c_str());
  EXPECT_EQ(ours.RootElement()->FirstChildElement("a")->GetText(), std::string("one two"));
}

TEST(XmlLoad, RefusesWhatIsNoFileOrTooLargeOrTooDeep) {
  qvtest::TempDir dir;
  std::filesystem::create_directory(dir.path() / "Folder.xml");
  std::ofstream(dir.file("big.xml"), std::ios::binary) << "<r>" << std::string(5000, ' ') << "</r>";
  std::ofstream(dir.file("deep.xml"), std::ios::binary) << Nested(300);
  std::ofstream(dir.file("empty.xml"), std::ios::binary) << "";
  qv::xml::Limits limits;
  limits.maxBytes = 4096;
  const struct {
    const char* name;
    std::string message;
  } cases[] = {
      {"Folder.xml", "is no file"},
      {"missing.xml", "cannot be opened (No such file or directory)"},
      {"big.xml", "is larger than 4096 bytes"},
      {"deep.xml", "nests deeper than 256 elements at line 1"},
      {"empty.xml", "is empty"},
  };
  for (const auto& c : cases) {
    TiXmlDocument document;
    std::string error;
    EXPECT_FALSE(qv::xml::Load(document, dir.file(c.name), TIXML_ENCODING_UNKNOWN, &error, limits)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
    EXPECT_TRUE(document.Error()) << c.name;
    EXPECT_EQ(document.FirstChild(), nullptr) << c.name;
  }
  std::string text, error;
  EXPECT_FALSE(qv::xml::ReadFileText("/dev/null", text, &error));
  EXPECT_EQ(error, "is no file");
}

}  // namespace
