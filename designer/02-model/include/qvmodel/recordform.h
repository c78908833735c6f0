// What every object and property-state record has in common: the version
// gates, the choice of the record form and the reading of tagged levels.
//
// The form of a record is chosen from the archive it is written to or read
// from (its context carries the document's version number and the tagged
// switch), never from process-wide state, so that a paste into another
// project reads with the form it was written in.
#pragma once

#include "qvarchive/archive.h"
#include "qvarchive/tagged.h"
#include "qvarchive/writtenversion.h"
#include "qvcore/cstring.h"

namespace qv::model {

// Documents whose version number is below this carry the legacy object
// field lists.
inline constexpr int kCurrentFormatVersion = 2200;

// Builds 5000 to 5004 wrote no field that the others admitted from 4301
// and 4303; their records lack those fields.
inline constexpr int kGapFirst = 5000;
inline constexpr int kGapLast = 5004;

// The document versions from which each record holds a field (the
// argument `from` of Admits and AdmitsOutsideGap), named for what they add.
namespace since {
// Drawing object, current field list.
inline constexpr int kObjectLock = 2306;            // option A, locked flag
inline constexpr int kObjectOptions = 2307;         // options B and C beside them
inline constexpr int kObjectThemeStyle = 2400;      // theme style, extra text B
inline constexpr int kObjectSimulationMode = 2502;  // simulation mode
inline constexpr int kObjectAliasing = 3100;        // option I, aliased flag, corner radius
inline constexpr int kObjectNames = 3700;           // object name, script child, touch index and their options
inline constexpr int kObjectHighlight = 3800;       // highlighted keys and flag
inline constexpr int kObjectEditType = 3802;        // index and edit type, options M, F, N, extra texts A, F
inline constexpr int kObjectGroups = 4000;          // the group sub-record
inline constexpr int kObjectOptionO = 4200;         // option O, extra text E
inline constexpr int kObjectAnchors = 4203;         // anchor flags
inline constexpr int kObjectOptionP = 4303;         // option P (not in builds 5000-5004)
// Drawing object, legacy field list.
inline constexpr int kLegacyObjectAnchors = 4202;  // anchor flags
// Property state (every state class).
inline constexpr int kStateThemeStyle = 2400;      // theme style
inline constexpr int kStateTranslucency = 2411;    // translucency
inline constexpr int kStateExtraColour = 2502;     // extra colour
inline constexpr int kStateSignedFeedback = 3100;  // signed feedback (older files: the legacy contrast)
inline constexpr int kStateOptions = 3401;         // state options 1 and 2
inline constexpr int kState16BitGraphic = 3402;    // 16-bit graphic flag
inline constexpr int kStateExtensions = 3802;      // four extension values and two extension texts
// Clock state.
inline constexpr int kClockSeconds = 2306;  // show-seconds flag
inline constexpr int kClockOffsets = 3108;  // hour and minute offsets
// Digital gauge state.
inline constexpr int kDigitalGaugeSign = 2408;   // the legacy signed flag
inline constexpr int kDigitalGaugeValue = 3400;  // digital value
// Dynamic graphics of image, legend and video states.
inline constexpr int kDynamicSerialJoin = 3400;  // serial join
inline constexpr int kDynamicErrorJoin = 3402;   // error join, default path, refresh rate
inline constexpr int kDynamicKeepAspect = 3704;  // keep-aspect-ratio flag
inline constexpr int kDynamicAspectJoin = 3802;  // aspect-ratio join
inline constexpr int kDynamicImageExtra = 4303;  // image extra (not in builds 5000-5004)
// Image, legend and video states.
inline constexpr int kImageExtra = 3400;         // image state: image extra
inline constexpr int kLegendStateFields = 4201;  // legend state: its own fields at all
inline constexpr int kVideoStateFields = 3803;   // video state: its own fields at all
// Gauge and slider states.
inline constexpr int kGaugeImages = 3101;          // the two image containers (sliders always)
inline constexpr int kSliderValueA = 3400;         // slider: value A
inline constexpr int kGaugeValues = 3401;          // values A and B (slider: value B)
inline constexpr int kGauge16BitIndicator = 3900;  // 16-bit indicator flag
inline constexpr int kGaugeImageExtra = 4303;      // image extras (not in builds 5000-5004)
// List states.
inline constexpr int kListValue = 4301;  // list value (not in builds 5000-5004)
}  // namespace since

// A field admitted from `from`: present when the record's version is at
// least that.
constexpr bool Admits(int version, int from) { return version >= from; }
// A field admitted from `from` (4301 or 4303) that builds 5000-5004 lack.
constexpr bool AdmitsOutsideGap(int version, int from) {
  return version >= from && (version < kGapFirst || version > kGapLast);
}

// The three forms of an object record.
enum class ObjectRecordForm { legacy, current, tagged };

// The form an object class uses with this archive: tagged while the
// archive's tagged switch is on; otherwise the current field list for
// documents from version 2200 on; otherwise the legacy field list.
ObjectRecordForm ChooseObjectRecordForm(const CArchive& ar);

// The version written into records stored into the archive (the program's
// build number unless whoever opened the archive set another), and the
// program's own build number.
using qv::ProgramBuildNumber;
using qv::WrittenVersion;

// The type names that reports use for the records of this model.
inline constexpr const char* kPropStateTypeName = "Object PropState Data";

// String-table texts of the failed-record reports.
inline constexpr UINT kLoadErrorTextId = 51441;  // "An error occured while trying to load an object of type: %s"
inline constexpr UINT kSaveErrorTextId = 51442;  // "An error occured while trying to save an object of type: %s"
// Object type names: this id plus the object's type id.
inline constexpr UINT kTypeNameBaseId = 51234;

// Notes a record that failed to load or save in the archive it was read
// from or written to, as the failure passes through the record on its way
// to the caller: the archive is marked failed and, unless it holds a
// message already, takes the given one (an empty text gives none), so that
// the message of the innermost record that has one is what the caller
// reports. Nothing is shown: whoever opened the archive reports the
// failure (the project document shows it once per load or save).
void NoteRecordFailure(CArchive& ar, const CString& message);
// What the records of an archive noted: whether one failed, and the
// message to report ("" when none gave one).
bool RecordFailed(const CArchive& ar);
const CString& RecordFailureMessage(const CArchive& ar);
// The formatted text 51441 or 51442 for a record of that type name.
CString RecordFailureText(const CArchive& ar, const char* typeName);

// Reads one tagged level field by field. The level begins with its field
// count (tag 6), which counts itself. Reading stops as soon as the fields
// read reach the stored count, wherever that falls, so a count that lies
// between the points at which the writer could stop never reads past the
// level. A stored count of 0 or less (written by builds before 2400) means
// that every known field follows.
class TaggedLevelReader {
 public:
  // Reads the count field.
  explicit TaggedLevelReader(CArchive& ar);

  int StoredCount() const { return m_stored; }
  int FieldsRead() const { return m_read; }
  // TRUE while the stored count announces another field.
  bool More() const { return m_stored <= 0 || m_read < m_stored; }

  // Each reads the next field into the target when the level holds one;
  // FALSE (target untouched) when the level has ended.
  bool Int(int& target);
  bool Dword(DWORD& target);
  bool Word(WORD& target);
  bool String(CString& target);
  bool LogFont(BYTE (&target)[60]);
  // A nested record (tag 24): returns its stored count after reading the
  // tag and count, or FALSE when the level has ended. The caller reads the
  // nested record itself.
  bool Nested(int& nestedCount);
  // Counts a field the caller read itself.
  void Count() { ++m_read; }

  // After the last known field: skips the fields a later program added.
  void SkipSurplus();

 private:
  CArchive& m_ar;
  int m_stored = 0;
  int m_read = 1;
};

// Writes one tagged level: the count field, then the fields while the
// count admits them, so that a level written for an older build number
// holds exactly the fields its count announces (every field for a count
// of 0).
class TaggedLevelWriter {
 public:
  // Writes the count field.
  TaggedLevelWriter(CArchive& ar, int count);

  bool More() const { return m_count <= 0 || m_written < m_count; }
  // Each writes the next field with its tag when the count admits it.
  bool Int(int value);                    // tag 6
  bool Version(int value);                // tag 9
  bool Long(int value);                   // tag 10
  bool Dword(DWORD value);                // tag 3
  bool Word(WORD value);                  // tag 1
  bool String(const CString& value);      // tag 11
  bool LogFont(const BYTE (&value)[60]);  // tag 20
  // Tag 24 and the nested count; the caller then writes the nested record.
  bool Nested(int nestedCount);

 private:
  bool Next();
  CArchive& m_ar;
  int m_count;
  int m_written = 1;
};

}  // namespace qv::model
