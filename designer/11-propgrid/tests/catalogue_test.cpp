// The property id catalogue over the shipped device database: for every
// object kind, every row of the tree built from its definitions is read
// from the object, edited, applied (one undo step that changes the stored
// object, in the stored fields of the entry's field and no other: the
// object's records are read by their layouts, and the fields the edit
// changed are those tests/data/catalogue_fields.txt names for the entry's
// field), read back, undone and redone; the rows are those of the lists in
// tests/data. Plain catalogue entries get their edit from their display
// form; the entries with rules of their own are listed with the value
// written and the value read back.
#include "catalogue_support.h"

#include <cstring>
#include <string>

namespace {

TEST(CatalogueTable, EntriesAreInIdOrderAndComplete) {
  int last = 0;
  for (const CatalogueEntry* e = qv::propgrid::CatalogueBegin(); e != qv::propgrid::CatalogueEnd(); ++e) {
    EXPECT_GE(e->id, last) << "entries out of order at " << e->id;
    last = e->id;
    EXPECT_NE(e->field, nullptr);
    if (e->form == Form::Rule) {
      EXPECT_TRUE(e->read || e->apply) << e->id;
      EXPECT_TRUE(!e->get && !e->set && !e->getText && !e->setText) << e->id;
    } else if (e->form == Form::Text) {
      EXPECT_TRUE(e->getText && e->setText) << e->id;
    } else {
      // A number, or a text (a path, a name) by its own accessors.
      EXPECT_TRUE((e->get && e->set) || (e->form == Form::Text && e->getText && e->setText)) << e->id;
    }
  }
  // Classes pick their own entry of a shared id.
  ASSERT_NE(qv::propgrid::FindCatalogueEntry(12, 17), nullptr);
  EXPECT_STREQ(qv::propgrid::FindCatalogueEntry(12, 17)->field, "CPanelSlider::m_bSpringReturned");
  EXPECT_STREQ(qv::propgrid::FindCatalogueEntry(12, 20)->field, "CPushButton::m_bSuppressKeyClick");
  EXPECT_EQ(qv::propgrid::FindCatalogueEntry(12, 19), nullptr);
  EXPECT_EQ(qv::propgrid::FindCatalogueEntry(2802, 20), nullptr);
}

// The fields beyond the rows are in id order with their accessors, name a
// road other than the grid's and are never a row of the grid: the grid
// finds the rows' entries of the same ids, or none.
TEST(CatalogueTable, FieldsBeyondTheRowsAreNoRowsOfTheGrid) {
  int last = 0;
  for (const CatalogueEntry* e = qv::propgrid::FieldsBegin(); e != qv::propgrid::FieldsEnd(); ++e) {
    EXPECT_GE(e->id, last) << "fields out of order at " << e->id;
    last = e->id;
    // A number, a text (a path, a name) by its own accessors, an item's
    // text or a list of texts.
    EXPECT_TRUE((e->get && e->set) || (e->form == Form::Text && e->getText && e->setText) ||
                (e->form == Form::Text && e->scope == Scope::Item && e->itemText) ||
                (e->form == Form::TextList && e->textList))
        << e->id;
    EXPECT_EQ(e->scope == Scope::Item, e->itemText != nullptr) << e->id;
    EXPECT_FALSE(e->read || e->apply) << e->id;
    EXPECT_EQ(e->roads & qv::propgrid::kGridRoad, 0u) << e->id;
    EXPECT_NE(e->roads, 0u) << e->id;
    for (int classId = 0; classId < 64; ++classId) {
      EXPECT_NE(qv::propgrid::FindCatalogueEntry(e->id, classId), e) << e->id << " for class " << classId;
      EXPECT_NE(qv::propgrid::FindCatalogueRule(e->id, classId, false), e) << e->id;
    }
  }
  // The grid's row 2505 is an animation's "fixed source"; the tool's
  // road reaches its forward join by the same id.
  ASSERT_NE(qv::propgrid::FindCatalogueRule(2505, 25, true), nullptr);
  EXPECT_STREQ(qv::propgrid::FindCatalogueRule(2505, 25, true)->field, "CAnimatedObject::m_bRunAlways");
  for (const CatalogueEntry* e = qv::propgrid::FieldsBegin(); e != qv::propgrid::FieldsEnd(); ++e)
    if (e->id == 2505) {
      EXPECT_STREQ(e->field, "CAnimatedObject::m_nFwdJoin");
    }
}

// Every id of the catalogue is read by a rule (its own or its plain
// entry's) and applied by one, or is named as a row of one side with its
// reason.
TEST(CatalogueTable, EveryIdIsReadAndAppliedOrNamedOneSided) {
  std::map<int, std::pair<bool, bool>> sides;  // id: read, applied
  for (const CatalogueEntry* e = qv::propgrid::CatalogueBegin(); e != qv::propgrid::CatalogueEnd(); ++e) {
    const bool plain = e->form != Form::Rule;
    auto& [read, applied] = sides[e->id];
    read = read || plain || e->read;
    applied = applied || plain || e->apply;
  }
  for (const auto& [id, side] : sides) {
    if (const auto* oneSided = qv::propgrid::FindOneSidedRow(id)) {
      EXPECT_EQ(side.first, oneSided->readOnly)
          << id << " is named " << (oneSided->readOnly ? "read-only" : "applied-only");
      EXPECT_EQ(side.second, !oneSided->readOnly)
          << id << " is named " << (oneSided->readOnly ? "read-only" : "applied-only");
      EXPECT_NE(std::string(oneSided->reason), "") << id;
    } else {
      EXPECT_TRUE(side.first && side.second)
          << id << " is " << (side.first ? "read" : "applied") << " only, and not named as a row of one side";
    }
  }
  for (const auto* r = qv::propgrid::OneSidedRowsBegin(); r != qv::propgrid::OneSidedRowsEnd(); ++r)
    EXPECT_TRUE(sides.count(r->id)) << r->id << " is named but the catalogue has no entry for it";
}

// Every page setting of the catalogue is read and applied, by its rules or
// by its plain form.
TEST(CatalogueTable, EveryPageSettingIsReadAndApplied) {
  using qv::propgrid::PageCatalogueEntry;
  using qv::propgrid::PageForm;
  std::map<int, std::pair<bool, bool>> sides;
  for (const PageCatalogueEntry* e = qv::propgrid::PageCatalogueBegin(); e != qv::propgrid::PageCatalogueEnd(); ++e) {
    EXPECT_NE(e->field, nullptr) << e->n;
    EXPECT_NE(e->kinds, 0u) << e->n;
    const bool plain = e->form != PageForm::Rule;
    if (plain) {
      EXPECT_TRUE(e->form == PageForm::Text ? e->text != nullptr : e->value != nullptr) << e->n;
    }
    auto& [read, applied] = sides[e->n];
    read = read || plain || e->read;
    applied = applied || plain || e->apply;
  }
  for (const auto& [n, side] : sides)
    EXPECT_TRUE(side.first && side.second) << "setting " << n << " is " << (side.first ? "read" : "applied") << " only";
}

// The rule entries are found for the classes they take, ahead of the
// plain entry of the same id; the plain lookup never gives a rule entry.
TEST(CatalogueTable, RulesAndPlainEntriesOfOneId) {
  using namespace qv::propgrid;
  struct Case {
    int id, classId;
    bool read, apply, plain;
  };
  const Case cases[] = {
      {prop::PageFlip, 20, true, true, false},
      {prop::SizePreset, 23, false, true, true},
      {prop::ListTitle, 36, false, true, true},
      {prop::Frames, 25, true, false, false},
      {prop::VideoInput, 23, true, true, false},
      {prop::VideoInput, 20, false, false, false},
      {prop::IconFirst + 10, 39, true, true, false},
      {prop::IconFirst + 10, 36, false, false, false},
      {prop::FirstBarGraphicFirst + 4, 39, true, true, false},
      {prop::SpringReturnOrKeyClick, 17, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " class " + std::to_string(c.classId));
    const CatalogueEntry* read = FindCatalogueRule(c.id, c.classId, false);
    const CatalogueEntry* apply = FindCatalogueRule(c.id, c.classId, true);
    const CatalogueEntry* plain = FindCatalogueEntry(c.id, c.classId);
    EXPECT_EQ(read != nullptr, c.read);
    EXPECT_EQ(apply != nullptr, c.apply);
    EXPECT_EQ(plain != nullptr, c.plain);
    if (read) {
      EXPECT_NE(read->read, nullptr);
    }
    if (apply) {
      EXPECT_NE(apply->apply, nullptr);
    }
    if (plain) {
      EXPECT_NE(plain->form, Form::Rule);
    }
  }
}

TEST_F(EveryRowTest, EveryRowOfEveryKindIsReadAppliedAndReadBack) {
  CheckEveryRow(
      {1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 27, 30, 32, 33, 34, 36, 39},
      "catalogue_rows");
}

// A panel with dynamic graphics and video inputs shows the rows of both
// (the shipped panel types have no dynamic graphics): a database of its
// own with one panel type more.
TEST_F(EveryRowTest, DynamicGraphicAndVideoRowsOnAPanelThatHasThem) {
  UseMediaPanel();
  ASSERT_TRUE(pnlHasDynamicGraphic());
  CheckEveryRow({19, 20, 23, 24}, "catalogue_media_rows");
  // The rows are there now.
  page = document->CreatePageItem("Dynamic", FALSE);
  Show(Make(19));
  EXPECT_NE(Row(1901), nullptr);
  Show(Make(23));
  EXPECT_NE(Row(2001), nullptr);
  EXPECT_NE(Row(2063), nullptr);
}
}  // namespace

// The font's description: the record's numbers in their order and the face
// as the rest; read back it gives the record, and what is no description
// leaves the font as it was.
TEST(CatalogueFont, TheDescriptionHoldsTheWholeRecordAndRefusesWhatIsNone) {
  LOGFONTA font{};
  font.lfHeight = -13;
  font.lfWidth = 7;
  font.lfEscapement = 900;
  font.lfOrientation = -900;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfUnderline = 0;
  font.lfStrikeOut = 1;
  font.lfCharSet = 161;
  font.lfOutPrecision = 4;
  font.lfClipPrecision = 2;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 34;
  qv::SetFaceName(font, "Courier New");
  const CString text = qv::propgrid::FontDescription(font);
  EXPECT_STREQ(text.GetString(), "-13 7 900 -900 700 1 0 1 161 4 2 1 34 Courier New");
  LOGFONTA read{};
  ASSERT_TRUE(qv::propgrid::ParseFontDescription(text, read));
  EXPECT_EQ(std::memcmp(&read, &font, sizeof font), 0);

  // An empty face, and a face that fills the record to its last byte.
  LOGFONTA full = font;
  std::memset(full.lfFaceName, 'x', sizeof full.lfFaceName);
  const CString fullText = qv::propgrid::FontDescription(full);
  EXPECT_EQ(std::string(fullText.GetString()), "-13 7 900 -900 700 1 0 1 161 4 2 1 34 " + std::string(32, 'x'));
  LOGFONTA none = font;
  ASSERT_TRUE(qv::propgrid::ParseFontDescription("-13 7 900 -900 700 1 0 1 161 4 2 1 34 ", none));
  EXPECT_EQ(qv::FaceNameOf(none), "");

  // The same face keeps the bytes behind its end; another face is put in
  // whole, the rest of the field zero.
  LOGFONTA kept = font;
  kept.lfFaceName[20] = 'z';
  ASSERT_TRUE(qv::propgrid::ParseFontDescription("-20 0 0 0 400 0 0 0 0 3 2 1 34 Courier New", kept));
  EXPECT_EQ(kept.lfHeight, -20);
  EXPECT_EQ(kept.lfFaceName[20], 'z');
  ASSERT_TRUE(qv::propgrid::ParseFontDescription("-20 0 0 0 400 0 0 0 0 3 2 1 34 Arial", kept));
  EXPECT_EQ(qv::FaceNameOf(kept), "Arial");
  EXPECT_EQ(kept.lfFaceName[20], 0);

  const char* const kNone[] = {
      "",
      "Arial",
      "-13 7 900 -900 700 1 0 1 161 4 2 1 34",        // no space before the face
      "-13 7 900 -900 700 1 0 1 161 4 2 1 Arial",     // a number short
      "-13 7 900 -900 700 1 0 1 256 4 2 1 34 Arial",  // a byte out of its range
      "-13 7 900 -900 700 -1 0 1 161 4 2 1 34 Arial",
      "-13 7 900 -900 99999999999 1 0 1 161 4 2 1 34 Arial",
      "-13  7 900 -900 700 1 0 1 161 4 2 1 34 Arial",  // two spaces
      "+13 7 900 -900 700 1 0 1 161 4 2 1 34 Arial",
      "-13 7x 900 -900 700 1 0 1 161 4 2 1 34 Arial",
  };
  for (const char* bad : kNone) {
    LOGFONTA left = font;
    EXPECT_FALSE(qv::propgrid::ParseFontDescription(bad, left)) << bad;
    EXPECT_EQ(std::memcmp(&left, &font, sizeof font), 0) << bad;
  }
}
