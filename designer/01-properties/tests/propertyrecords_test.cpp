// The archive record of property trees against stored records checked by
// hand (tests/data/records, one per form the reader takes): the current
// form (from 6110: the second auxiliary text last), the form of 5000 to
// 6109 (choice values, key, description and the later numbers), the form
// of 3700 to 4999 (the first fields only) and the form before 3700 (the
// version alone).
//
// Each stored record is made once by the program (QV_RENEW_RECORDS=1
// properties_test), its bytes read field by field by the layout of the
// record (propertylayout.cpp, written from the record format and not from
// the reader or writer), and the annotated text reviewed. Then:
// - the writer: the sample tree written in the form gives the stored bytes;
// - the layout: the stored bytes read by the layout give the stored notes;
// - the reader: the stored bytes read into an empty node leave nothing
//   over, the tree holds the values the notes show, and written again it
//   gives the stored bytes;
// - every field: each field changed in turn is read and written back
//   changed, so the reader takes every field where the writer puts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "propertyarchive.h"
#include "propertylayout.h"
#include "qvproperties/property.h"
#include "qvtest/storedrecords.h"

// Its own namespace: the test programs are built as one unit.
namespace propertyrecords {
namespace {

using qvtest::StoredColour;
using qvtest::StoredText;

using propertytest::Load;
using propertytest::Store;

// A tree of the node kinds the record tells apart: the root (kind 0) with
// a value row (kind 2) whose every text and number the program sets has a
// value of its own, a font row (kind 11), a choice (kind 44) with its
// choice values and one row below it, and a script file (kind 50) whose
// row below is not stored.
std::unique_ptr<CProperty> SampleTree() {
  auto root = std::make_unique<CProperty>(0, "Object", "Object label", 1);
  root->SetPropertyId(300);
  root->SetExpanded(1);
  CProperty* name = root->AddChildProperty("Name", "Name label", 2, 7);
  name->SetValue("Door");
  name->SetChoiceList("A|B");
  name->SetEditorText("edit");
  name->SetImagePath("face.png");
  name->SetCountPropertyName("Count");
  name->SetAttributes("attr");
  name->SetXmlTag("name");
  name->SetModeName("Normal");
  name->SetReadOnly(1);
  name->SetOption(5);
  name->SetStateNumber(2);
  name->SetRawId(41);
  name->SetSelectedIndex(3);
  name->SetItemNumber(4);
  name->SetPropertyId(3301);
  name->SetScriptFlags(0x11);
  name->SetColor(0x00FF8040);
  name->SetColorFlag(64);
  name->SetColorExtra(-3);
  name->SetKey("Object.Name");
  name->SetDescription("The name");
  name->SetItemUid(12);
  name->SetNextItemUid(13);
  name->SetUidFactor(14);
  CProperty* font = root->AddChildProperty("Font", "Font", 11, 1);
  LOGFONTA f = font->GetFont();
  f.lfHeight = -12;
  f.lfWeight = 700;
  f.lfItalic = 1;
  std::snprintf(f.lfFaceName, sizeof f.lfFaceName, "%s", "Arial");
  font->SetFont(f);
  CProperty* choice = root->AddChildProperty("Type", "Type", 44, 1);
  choice->AddChoiceValue("Normal");
  choice->AddChoiceValue("Pressed");
  choice->AddChildProperty("Text", "Text", 2, 1)->SetValue("Push");
  CProperty* script = root->AddChildProperty("Script", "Script", 50, 1);
  script->AddChildProperty("Lost", "Lost", 2, 1);
  return root;
}

struct Form {
  const char* file;
  int version;
  const char* what;
};

const std::vector<Form> kForms = {
    {"tree.6202", 6202, "the current form (6202)"},
    {"tree.6100", 6100, "the form of versions 5000 to 6109 (6100)"},
    {"tree.4000", 4000, "the form of versions 3700 to 4999 (4000)"},
    {"tree.3699", 3699, "the form before version 3700 (3699): the version alone"},
};

std::string RecordFile(const Form& form) { return std::string(QV_PROPERTY_RECORDS) + "/" + form.file + ".hex"; }

std::string Header(const Form& form) {
  return std::string("The sample property tree, ") + form.what +
         ": what its Serialize writes.\nMade by the program (QV_RENEW_RECORDS=1 properties_test), read field by "
         "field by the layout\nof its record and checked by hand against the record layout.";
}

const qvtest::RecordLayout kLayout = [](qvtest::LayoutReader& r) { recordlayout::PropertyNode(r, "root"); };

std::string TextOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A value the reader must take into the tree: the path of its field in
// the notes and the tree's value as the notes show it.
struct Value {
  const char* field;
  std::function<std::string(const CProperty&)> get;
  int from;  // the first version whose record holds it
};

std::string I(long long v) { return std::to_string(v); }
std::string T(const CString& s) { return StoredText(s.GetString()); }

const CProperty& Child(const CProperty& root, int i) { return *root.GetChildAt(i); }

const std::vector<Value> kValues = {
    {"root/name", [](const CProperty& p) { return T(p.GetName()); }, 3700},
    {"root/label", [](const CProperty& p) { return T(p.GetLabel()); }, 3700},
    {"root/property id", [](const CProperty& p) { return I(p.GetPropertyId()); }, 3700},
    {"root/child count", [](const CProperty& p) { return I(p.GetChildCount()); }, 3700},
    {"root/child 1/value text", [](const CProperty& p) { return T(Child(p, 0).GetValue()); }, 3700},
    {"root/child 1/choice list", [](const CProperty& p) { return T(Child(p, 0).GetChoiceList()); }, 3700},
    {"root/child 1/editor text", [](const CProperty& p) { return T(Child(p, 0).GetEditorText()); }, 3700},
    {"root/child 1/image path", [](const CProperty& p) { return T(Child(p, 0).GetImagePath()); }, 3700},
    {"root/child 1/count-property name", [](const CProperty& p) { return T(Child(p, 0).GetCountPropertyName()); },
     3700},
    {"root/child 1/attribute text", [](const CProperty& p) { return T(Child(p, 0).GetAttributes()); }, 3700},
    {"root/child 1/XML tag name", [](const CProperty& p) { return T(Child(p, 0).GetXmlTag()); }, 3700},
    {"root/child 1/mode name", [](const CProperty& p) { return T(Child(p, 0).GetModeName()); }, 3700},
    {"root/child 1/extra data", [](const CProperty& p) { return I(Child(p, 0).GetExtraData()); }, 3700},
    {"root/child 1/read-only flag", [](const CProperty& p) { return I(Child(p, 0).GetReadOnlyFlag()); }, 3700},
    {"root/child 1/auxiliary flag 1", [](const CProperty& p) { return I(Child(p, 0).GetOption()); }, 3700},
    {"root/child 1/state number", [](const CProperty& p) { return I(Child(p, 0).GetStateNumber()); }, 3700},
    {"root/child 1/raw id", [](const CProperty& p) { return I(Child(p, 0).GetRawId()); }, 3700},
    {"root/child 1/selected index", [](const CProperty& p) { return I(Child(p, 0).GetSelectedIndex()); }, 3700},
    {"root/child 1/item number", [](const CProperty& p) { return I(Child(p, 0).GetItemNumber()); }, 3700},
    {"root/child 1/property id", [](const CProperty& p) { return I(Child(p, 0).GetPropertyId()); }, 3700},
    {"root/child 1/colour", [](const CProperty& p) { return StoredColour(Child(p, 0).GetColor()); }, 3700},
    {"root/child 1/colour flag", [](const CProperty& p) { return I(Child(p, 0).GetColorFlag()); }, 3700},
    {"root/child 1/colour extra", [](const CProperty& p) { return I(Child(p, 0).GetColorExtra()); }, 3700},
    {"root/child 1/kind code", [](const CProperty& p) { return I(Child(p, 0).GetKind()); }, 3700},
    {"root/child 1/key", [](const CProperty& p) { return T(Child(p, 0).GetKey()); }, 5000},
    {"root/child 1/description", [](const CProperty& p) { return T(Child(p, 0).GetDescription()); }, 5000},
    {"root/child 1/item uid", [](const CProperty& p) { return I(Child(p, 0).GetItemUid()); }, 5000},
    {"root/child 1/auxiliary number 11", [](const CProperty& p) { return I(Child(p, 0).GetNextItemUid()); }, 5000},
    {"root/child 1/auxiliary number 12", [](const CProperty& p) { return I(Child(p, 0).GetUidFactor()); }, 5000},
    {"root/child 3/choice value count", [](const CProperty& p) { return I(Child(p, 2).GetChoiceValues().GetSize()); },
     5000},
    {"root/child 3/choice value 2", [](const CProperty& p) { return T(Child(p, 2).GetChoiceValues()[1]); }, 5000},
    {"root/child 3/child 1/value text", [](const CProperty& p) { return T(Child(Child(p, 2), 0).GetValue()); }, 3700},
    {"root/child 4/kind code", [](const CProperty& p) { return I(Child(p, 3).GetKind()); }, 3700},
};

TEST(PropertyStoredRecord, TheSampleTreeIsWrittenAsEachStoredRecord) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.file);
    auto tree = SampleTree();
    EXPECT_EQ(qvtest::CheckStoredRecord(RecordFile(form), Header(form), Store(*tree, form.version), kLayout), "");
  }
}

TEST(PropertyStoredRecord, TheLayoutReadsEachStoredRecordAsItsNotesSay) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.file);
    const std::string text = TextOf(RecordFile(form));
    const qvtest::StoredRecord stored = qvtest::ParseStoredRecord(text);
    ASSERT_FALSE(stored.bytes.empty());
    EXPECT_EQ(qvtest::ReadByLayout(stored.bytes, kLayout).departure, "");
    EXPECT_EQ(qvtest::StoredRecordText(Header(form), stored.bytes, kLayout), text);
  }
}

TEST(PropertyStoredRecord, EachStoredRecordReadsIntoTheValuesItHolds) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.file);
    const qvtest::StoredRecord stored = qvtest::ReadStoredRecord(RecordFile(form));
    ASSERT_FALSE(stored.bytes.empty());
    CProperty read(1, "Before", "Label", 9);
    EXPECT_EQ(Load(read, stored.bytes), 0u);
    for (const Value& value : kValues) {
      const qvtest::StoredField* field = stored.Find(value.field);
      if (form.version < value.from) {
        EXPECT_EQ(field, nullptr) << value.field;
        continue;
      }
      ASSERT_NE(field, nullptr) << value.field;
      EXPECT_EQ(value.get(read), field->value) << value.field;
    }
    if (form.version < 3700) {
      // Only the version: the node keeps what it held.
      EXPECT_EQ(read.GetName(), "Before");
      EXPECT_EQ(read.GetKind(), 1);
      continue;
    }
    const LOGFONTA& f = Child(read, 1).GetFont();
    EXPECT_EQ(f.lfHeight, -12);
    EXPECT_EQ(f.lfWeight, 700);
    EXPECT_EQ(f.lfItalic, 1);
    EXPECT_STREQ(f.lfFaceName, "Arial");
    EXPECT_EQ(Child(read, 3).GetChildCount(), 0);  // a script file's rows are not stored
    EXPECT_EQ(qvtest::RecordDifferences(stored.bytes, Store(read, form.version), kLayout), "");
  }
}

// Each field of each stored record changed in turn (its first value byte,
// or an empty text made "x"):
// the record read and written again holds the changed value. Left out are
// the version (the writer writes its own) and the counts (the children and
// choice values that follow are counted anew).
TEST(PropertyStoredRecord, EveryFieldOfEveryStoredRecordIsReadAndWrittenBack) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.file);
    const qvtest::StoredRecord stored = qvtest::ReadStoredRecord(RecordFile(form));
    for (const qvtest::StoredField& field : stored.fields) {
      if (field.name == "file version" || field.name.ends_with("count") || field.name == "kind code") continue;
      std::vector<BYTE> bytes = stored.bytes;
      size_t at = field.offset;
      if (field.text && bytes[at] == 0) {
        // An empty text becomes "x".
        bytes[at] = 1;
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at + 1), 'x');
      } else {
        bytes[at + (field.text ? 1 : 0)] ^= 1;
      }
      CProperty read(0, "", nullptr, 0);
      try {
        Load(read, bytes);
      } catch (const CException& e) {
        ADD_FAILURE() << field.path << ": " << e.GetErrorMessage().GetString();
        continue;
      }
      EXPECT_EQ(qvtest::RecordDifferences(bytes, Store(read, form.version), kLayout), "") << field.path;
    }
  }
}

}  // namespace
}  // namespace propertyrecords
