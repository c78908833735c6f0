// The dispatch of an object record to its form's step, and the failure it
// notes on the way out.
#include <string>
#include <vector>

#include "model_test_support.h"
#include "qvmodel/recorddispatch.h"

namespace {

using qv::model::ObjectRecordSteps;
using qv::model::SerializeInRecordForm;
using namespace modeltest;

class RecordDispatchTest : public ModelTest {};

// Each step appends its name to `ran`, so comparing against a one-element list fails for a missing
// step, a wrong one and an extra one alike. Storing goes through the overload without a type name,
// loading through the one with it; both must choose the same step.
TEST_F(RecordDispatchTest, EachFormRunsItsOwnStepOnly) {
  // With the tagged switch off, 2199 and 2200 lie on either side of the boundary: 2199 must run
  // the legacy step, 2200 the current one.
  const struct {
    Form form;
    const char* step;
  } cases[] = {
      {{6200, true}, "tagged"},   {{2199, true}, "tagged"},  // the tagged switch wins over any version
      {{2200, false}, "current"}, {{6200, false}, "current"}, {{2199, false}, "legacy"}, {{0, false}, "legacy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.form.fileVersion) + (c.form.tagged ? " tagged" : ""));
    std::vector<std::string> ran;
    const ObjectRecordSteps steps{.tagged = [&] { ran.push_back("tagged"); },
                                  .current = [&] { ran.push_back("current"); },
                                  .legacy = [&] { ran.push_back("legacy"); }};
    Store([&](CArchive& ar) { SerializeInRecordForm(ar, steps); }, c.form);
    EXPECT_EQ(ran, std::vector<std::string>{c.step});
    // The steps hold `ran` by reference; without clearing it, the load would be compared against
    // two entries.
    ran.clear();
    Load(
        {}, [&](CArchive& ar) { SerializeInRecordForm(ar, "Image", steps); }, c.form);
    EXPECT_EQ(ran, std::vector<std::string>{c.step});
    // A form without a step reads and writes nothing.
    EXPECT_TRUE(Store([&](CArchive& ar) { SerializeInRecordForm(ar, ObjectRecordSteps{}); }, c.form).empty());
  }
}

TEST_F(RecordDispatchTest, TheDefaultStatesComeAfterTheCurrentFieldListAndBeforeTheLegacyOne) {
  // Recording the names in sequence checks the place of the default step as well as its presence:
  // after the field list at 6200, before it at 2000, and absent from the tagged form.
  const struct {
    Form form;
    std::vector<std::string> ran;
  } cases[] = {
      {{6200, true}, {"tagged"}},
      {{6200, false}, {"current", "defaults"}},
      {{2000, false}, {"defaults", "legacy"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.form.fileVersion) + (c.form.tagged ? " tagged" : ""));
    std::vector<std::string> ran;
    const ObjectRecordSteps steps{.tagged = [&] { ran.push_back("tagged"); },
                                  .current = [&] { ran.push_back("current"); },
                                  .legacy = [&] { ran.push_back("legacy"); },
                                  .defaultStates = [&] { ran.push_back("defaults"); }};
    Load(
        {}, [&](CArchive& ar) { SerializeInRecordForm(ar, "Image", steps); }, c.form);
    EXPECT_EQ(ran, c.ran);
  }
  // A legacy record without a step of its own still gets the defaults.
  std::vector<std::string> ran;
  // The three record steps are left unset here, so the dispatch has to pass over an unset step and
  // still run the defaults.
  Load(
      {}, [&](CArchive& ar) { SerializeInRecordForm(ar, {.defaultStates = [&] { ran.push_back("defaults"); }}); },
      Form{2000, false});
  EXPECT_EQ(ran, std::vector<std::string>{"defaults"});
}

TEST_F(RecordDispatchTest, AFailureIsNotedWithTheTypeNameUnlessAnInnerRecordNotedOne) {
  // Two bytes cannot fill the four-byte int that `readInt` asks for, so whichever step runs fails
  // at its first read with endOfFile.
  const std::vector<BYTE> shortRecord = {1, 2};
  const auto readInt = [](CArchive& ar) {
    int value = 0;
    ar >> value;
  };
  for (const Form form : {Form{6200, true}, Form{6200, false}, Form{2000, false}}) {
    SCOPED_TRACE(std::to_string(form.fileVersion) + (form.tagged ? " tagged" : ""));
    ReadOutcome outcome = ReadWithOutcome(
        shortRecord,
        [&](CArchive& ar) {
          // The overload with a type name has to note the failure and still let the exception out;
          // the cause checked below would be lost if it swallowed it.
          SerializeInRecordForm(
              ar, "Animation",
              {.tagged = [&] { readInt(ar); }, .current = [&] { readInt(ar); }, .legacy = [&] { readInt(ar); }});
        },
        form);
    EXPECT_EQ(outcome.cause, CArchiveException::endOfFile);
    EXPECT_TRUE(outcome.noted);
    EXPECT_EQ(outcome.message,
              "An error occured while trying to load an object of type: Animation\n\n"
              "Archive error: reached the end of the data before the record was complete.");
    // The plain dispatch notes nothing itself.
    outcome = ReadWithOutcome(
        shortRecord,
        [&](CArchive& ar) {
          SerializeInRecordForm(
              ar, {.tagged = [&] { readInt(ar); }, .current = [&] { readInt(ar); }, .legacy = [&] { readInt(ar); }});
        },
        form);
    EXPECT_EQ(outcome.cause, CArchiveException::endOfFile);
    EXPECT_FALSE(outcome.noted);
    // An inner record's message stays.
    outcome = ReadWithOutcome(
        shortRecord,
        [&](CArchive& ar) {
          // Notes its own message before rethrowing, so the outer dispatch meets a failure that
          // already has a note. The exact comparison below also rules out an outer text added to
          // the inner one.
          const auto inner = [&] {
            try {
              readInt(ar);
            } catch (const CException&) {
              qv::model::NoteRecordFailure(ar, "The inner record");
              throw;
            }
          };
          SerializeInRecordForm(ar, "Animation", {.tagged = inner, .current = inner, .legacy = inner});
        },
        form);
    EXPECT_EQ(outcome.message, "The inner record");
  }
}

// The field-list form notes a broken current or legacy record under its
// type name (without the error's detail) and leaves the tagged form's
// failures and the storage's own to the record around it.
TEST_F(RecordDispatchTest, TheFieldListFormNotesOnlyABrokenFieldList) {
  const std::vector<BYTE> shortRecord = {1, 2};
  // A note is expected for the current and legacy forms with a short record. A storage failure
  // must pass unnoted in all three forms.
  const struct {
    Form form;
    bool storageFails;
    bool noted;
  } cases[] = {
      {{6200, false}, false, true}, {{2000, false}, false, true}, {{6200, true}, false, false},
      {{6200, false}, true, false}, {{2000, false}, true, false}, {{6200, true}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.form.fileVersion) + (c.form.tagged ? " tagged" : "") +
                 (c.storageFails ? " storage" : ""));
    bool storageError = false;
    // Throws before the read when the storage is to fail, so the short record cannot raise an
    // archive error first.
    const auto step = [&](CArchive& ar) {
      if (c.storageFails) throw CFileException(CFileException::hardIO, 5, "Large.qvp");
      int value = 0;
      ar >> value;
    };
    const ReadOutcome outcome = ReadWithOutcome(
        shortRecord,
        [&](CArchive& ar) {
          // Catches the storage error alone; an archive exception passes on to ReadWithOutcome.
          // The callback then ends normally after a storage failure, which is why the cause is
          // expected to be `none`.
          try {
            qv::model::SerializeFieldListsInRecordForm(
                ar, "Button", {.tagged = [&] { step(ar); }, .current = [&] { step(ar); }, .legacy = [&] { step(ar); }});
          } catch (const CFileException&) {
            storageError = true;
          }
        },
        c.form);
    EXPECT_EQ(storageError, c.storageFails);
    EXPECT_EQ(outcome.cause, c.storageFails ? CArchiveException::none : CArchiveException::endOfFile);
    EXPECT_EQ(outcome.noted, c.noted);
    EXPECT_EQ(outcome.message, c.noted ? "An error occured while trying to load an object of type: Button" : "");
  }
}

}  // namespace
