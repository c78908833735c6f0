// The property file: lines written, values read back, the stored files of
// its forms written and read, and the refusals of malformed files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "qvproperties/property.h"

namespace {

std::unique_ptr<CProperty> ColoursTree(int state = 0) {
  auto root = std::make_unique<CProperty>(0, "Object", nullptr, 1);
  CProperty* colours = root->AddChildProperty("Colors", "Colors", 0, 1);
  colours->SetPropertyId(300 + CProperty::GetModeIdOffset(state));
  colours->SetStateNumber(state);
  CProperty* name = colours->AddChildProperty("Name", "Name", 2, 1);
  name->SetPropertyId(301 + CProperty::GetModeIdOffset(state));
  CProperty* back = colours->AddChildProperty("Back", "Back", 12, 1);
  back->SetPropertyId(105 + CProperty::GetModeIdOffset(state));
  back->SetValue("RGB(0,0,255)");
  back->SetColor(16711680);
  CProperty* hidden = root->AddChildProperty("Hidden", "Hidden", 0, 1);
  hidden->SetVisible(0);
  hidden->AddChildProperty("Under", "Under", 1, 1)->SetPropertyId(400);
  root->AddChildProperty("Locked", "Locked", 1, 1)->SetReadOnly(1);
  return root;
}

TEST(PropertyFile, WritesContainersAndValueRowsUnindented) {
  auto tree = ColoursTree();
  std::string out;
  tree->WritePropertyFile(out, 0, 0);
  EXPECT_EQ(out,
            "COLORS|300\n"
            "Name|301| |12632256|0|0\n"
            "Back|105|RGB(0,0,255)|16711680|0|0\n");
  tree->GetFirstChild()->SetEdited(1);
  tree->GetFirstChild()->GetChildAt(1)->SetEdited(1);
  out.clear();
  tree->WritePropertyFile(out, 0, 1);
  EXPECT_EQ(out, "COLORS|300\nBack|105|RGB(0,0,255)|16711680|0|0\n");
}

TEST(PropertyFile, ReadsBackByteForByte) {
  auto source = ColoursTree();
  source->GetFirstChild()->GetFirstChild()->SetValue("Main|Door");  // a bar in a value survives
  source->GetFirstChild()->GetChildAt(1)->SetColorFlag(64);
  source->GetFirstChild()->GetChildAt(1)->SetColorExtra(-3);
  std::string written;
  source->WritePropertyFile(written, 0, 0);
  auto target = ColoursTree();
  target->GetFirstChild()->GetChildAt(1)->SetColor(0);
  const auto result = target->ReadPropertyFile(written, "a.prp");
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.stored, 2);
  std::string again;
  target->WritePropertyFile(again, 0, 0);
  EXPECT_EQ(again, written);
}

TEST(PropertyFile, ABlankValueLeavesTheRowAsItWas) {
  auto tree = ColoursTree();
  tree->GetFirstChild()->GetFirstChild()->SetValue("kept");
  const auto result = tree->ReadPropertyFile("Name|301| |5|2|1\r\n", "a.prp");
  EXPECT_EQ(result.error, "");
  const CProperty* name = tree->GetFirstChild()->GetFirstChild();
  EXPECT_EQ(name->GetValue(), "kept");
  EXPECT_EQ(name->GetColor(), 5u);
  EXPECT_EQ(name->GetColorFlag(), 2);
}

TEST(PropertyFile, AStateTreeLooksUpIdsWithItsOffset) {
  auto tree = ColoursTree(3);
  CProperty* colours = tree->GetFirstChild();
  const auto result = colours->ReadPropertyFile("Back|105|RGB(1,2,3)|197121|0|0\n", "s.prp");
  EXPECT_EQ(result.stored, 1);
  EXPECT_EQ(colours->GetChildAt(1)->GetValue(), "RGB(1,2,3)");
}

// An object's looks side by side: an inactive and an active colour group
// (the active ids carry the state's offset of 3000).
std::unique_ptr<CProperty> TwoStatesTree() {
  auto root = std::make_unique<CProperty>(0, "Object", nullptr, 1);
  for (const int state : {1, 2}) {
    const int offset = CProperty::GetModeIdOffset(state);
    CProperty* colours = root->AddChildProperty(state == 1 ? "Inactive" : "Active", "Colors", 0, 1);
    colours->SetPropertyId(300 + offset);
    colours->SetStateNumber(state);
    CProperty* name = colours->AddChildProperty("Name", "Name", 2, 1);
    name->SetPropertyId(301 + offset);
    name->SetStateNumber(state);
    name->SetValue(state == 1 ? "off" : "on");
    CProperty* back = colours->AddChildProperty("Back", "Back", 12, 1);
    back->SetPropertyId(105 + offset);
    back->SetStateNumber(state);
    back->SetColor(state == 1 ? 1 : 2);
  }
  return root;
}

// A state group's file holds the ids without the state's offset: it reads
// back onto the same state byte for byte, and onto another state's group
// into that state's rows only. The whole tree keeps every id as it is.
TEST(PropertyFile, AStatesGroupRoundTripsAndReadsOntoAnotherState) {
  auto source = TwoStatesTree();
  CProperty* active = source->GetChildAt(1);
  std::string written;
  active->WritePropertyFile(written, 0, 0);
  EXPECT_EQ(written, "Name|301|on|12632256|0|0\nBack|105| |2|0|0\n");

  auto same = TwoStatesTree();
  same->GetChildAt(1)->GetFirstChild()->SetValue("changed");
  same->GetChildAt(1)->GetChildAt(1)->SetColor(9);
  EXPECT_EQ(same->GetChildAt(1)->ReadPropertyFile(written, "a.prp").stored, 2);
  std::string again;
  same->GetChildAt(1)->WritePropertyFile(again, 0, 0);
  EXPECT_EQ(again, written);
  EXPECT_EQ(same->GetFirstChild()->GetFirstChild()->GetValue(), "off");

  auto other = TwoStatesTree();
  other->GetChildAt(1)->GetFirstChild()->SetValue("kept");
  EXPECT_EQ(other->GetFirstChild()->ReadPropertyFile(written, "a.prp").stored, 2);
  EXPECT_EQ(other->GetFirstChild()->GetFirstChild()->GetValue(), "on");
  EXPECT_EQ(other->GetFirstChild()->GetChildAt(1)->GetColor(), 2u);
  EXPECT_EQ(other->GetChildAt(1)->GetFirstChild()->GetValue(), "kept");

  std::string whole;
  source->WritePropertyFile(whole, 0, 0);
  EXPECT_EQ(whole,
            "INACTIVE|300\nName|301|off|12632256|0|0\nBack|105| |1|0|0\n"
            "ACTIVE|3300\nName|3301|on|12632256|0|0\nBack|3105| |2|0|0\n");
  auto fresh = TwoStatesTree();
  fresh->GetFirstChild()->GetFirstChild()->SetValue("x");
  fresh->GetChildAt(1)->GetFirstChild()->SetValue("y");
  EXPECT_EQ(fresh->ReadPropertyFile(whole, "w.prp").stored, 4);
  std::string wholeAgain;
  fresh->WritePropertyFile(wholeAgain, 0, 0);
  EXPECT_EQ(wholeAgain, whole);
}

// A damaged file is refused whole: the rows named before the damaged line
// keep what they held.
TEST(PropertyFile, AMalformedLineRefusesTheWholeFileWithFileAndLine) {
  const struct {
    const char* text;
    int stored;
    const char* error;
  } cases[] = {
      {"Name|301|a|1|0|0\n\nBack|105|b|1|0|0\n", 0, "p.prp: line 2: the line names no property"},
      {"Name|301|a|1|0|0\nBack|105|b|x|0|0\n", 0, "p.prp: line 2: the colour fields are no numbers"},
      {"Name|301|a|1|0\n", 0, "p.prp: line 1: the line holds fewer than six fields"},
      {"Name|x|a|1|0|0\n", 0, "p.prp: line 1: the line holds no property id"},
      {"Name|301|a|red|0|0\n", 0, "p.prp: line 1: the colour fields are no numbers"},
      {"Unknown|999|a|1|0|0\nCOLORS|300\nName|301|a|1|0|0\n", 1, ""},
      {"Name|301|a|99999999999|0|0\n", 0, "p.prp: line 1: the colour fields are no numbers"},
  };
  for (const auto& c : cases) {
    auto tree = ColoursTree();
    const auto result = tree->ReadPropertyFile(c.text, "p.prp");
    EXPECT_EQ(result.stored, c.stored) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
    const CProperty* name = tree->GetFirstChild()->GetFirstChild();
    EXPECT_EQ(name->GetValue(), *c.error ? "" : "a") << c.text;
    EXPECT_EQ(name->GetColor(), *c.error ? 12632256u : 1u) << c.text;
  }
  auto tree = ColoursTree();
  const std::string longLine = "Name|301|" + std::string(CProperty::kMaxPropertyLineBytes, 'x') + "|1|0|0\n";
  EXPECT_EQ(tree->ReadPropertyFile(longLine, "p.prp").error, "p.prp: line 1: the line is too long");
}

}  // namespace

namespace {

// ---- Stored property files -----------------------------------------------------------

// The property files of tests/data/records, written by hand in the file's
// form (one row a line: "NAME|id" for a group, "name|id|value|colour|flag|
// extra" for a value row, an empty value as " "): the whole tree of an
// object's two colour groups (whole.prp), the active group alone, with the
// ids without its state's offset (state.prp), and that group's file with
// the line ends of a Windows editor (state-crlf.prp, read only: the program
// writes "\n").
std::string StoredFile(const char* name) {
  std::ifstream in(std::string(QV_PROPERTY_RECORDS) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The two groups with values of their own in every field the file holds:
// a bar in a value, flags and extras besides the colours.
std::unique_ptr<CProperty> StoredFileTree() {
  auto tree = TwoStatesTree();
  tree->GetFirstChild()->GetFirstChild()->SetValue("Main|Door");
  CProperty* back = tree->GetFirstChild()->GetChildAt(1);
  back->SetColorFlag(64);
  back->SetColorExtra(-3);
  CProperty* activeBack = tree->GetChildAt(1)->GetChildAt(1);
  activeBack->SetColorFlag(1);
  activeBack->SetColorExtra(7);
  return tree;
}

// A tree of the same rows holding other values everywhere.
std::unique_ptr<CProperty> BlankFileTree() {
  auto tree = TwoStatesTree();
  for (int group = 0; group < 2; ++group)
    for (int row = 0; row < 2; ++row) {
      CProperty* p = tree->GetChildAt(group)->GetChildAt(row);
      p->SetValue("x");
      p->SetColor(0);
    }
  return tree;
}

struct RowValues {
  const char* value;
  COLORREF colour;
  WORD flag;
  int extra;
};

void ExpectRow(const CProperty& row, const RowValues& expected) {
  EXPECT_EQ(row.GetValue(), expected.value) << row.GetName().GetString();
  EXPECT_EQ(row.GetColor(), expected.colour) << row.GetName().GetString();
  EXPECT_EQ(row.GetColorFlag(), expected.flag) << row.GetName().GetString();
  EXPECT_EQ(row.GetColorExtra(), expected.extra) << row.GetName().GetString();
}

TEST(PropertyStoredFile, TheTreeAndTheStateGroupAreWrittenAsTheStoredFiles) {
  auto tree = StoredFileTree();
  std::string whole;
  tree->WritePropertyFile(whole, 0, 0);
  EXPECT_EQ(whole, StoredFile("whole.prp"));
  std::string state;
  tree->GetChildAt(1)->WritePropertyFile(state, 0, 0);
  EXPECT_EQ(state, StoredFile("state.prp"));
}

TEST(PropertyStoredFile, EachStoredFileReadsIntoTheValuesItHolds) {
  auto tree = BlankFileTree();
  const auto whole = tree->ReadPropertyFile(StoredFile("whole.prp"), "whole.prp");
  EXPECT_EQ(whole.error, "");
  EXPECT_EQ(whole.stored, 4);
  ExpectRow(*tree->GetFirstChild()->GetFirstChild(), {"Main|Door", 12632256, 0, 0});
  ExpectRow(*tree->GetFirstChild()->GetChildAt(1), {"x", 1, 64, -3});  // " " leaves the value
  ExpectRow(*tree->GetChildAt(1)->GetFirstChild(), {"on", 12632256, 0, 0});
  ExpectRow(*tree->GetChildAt(1)->GetChildAt(1), {"x", 2, 1, 7});

  for (const char* file : {"state.prp", "state-crlf.prp"}) {
    SCOPED_TRACE(file);
    auto read = BlankFileTree();
    const auto result = read->GetChildAt(1)->ReadPropertyFile(StoredFile(file), file);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.stored, 2);
    ExpectRow(*read->GetChildAt(1)->GetFirstChild(), {"on", 12632256, 0, 0});
    ExpectRow(*read->GetChildAt(1)->GetChildAt(1), {"x", 2, 1, 7});
    // The inactive group keeps its values.
    ExpectRow(*read->GetFirstChild()->GetFirstChild(), {"x", 0, 0, 0});
  }
}

}  // namespace
