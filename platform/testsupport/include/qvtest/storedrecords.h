// Stored records: reviewed records kept in the tests' data folders as
// annotated hex text, and a reader that names the fields of stored bytes as
// a record layout lists them.
//
// The text holds one field a line: its bytes in hex, then
// "# (tag) name = value" ("(tag)" only for a field of the tagged encoding).
// The fields of a level (a state, a nested record) are indented two blanks
// below its heading "# ---- what"; a long value goes on over lines of bytes
// without a note. Lines of only a note before the first field or heading
// say what the record is and how it was made.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qvcore/exceptions.h"
#include "qvcore/types.h"

namespace qvtest {

// One field of a stored record.
struct StoredField {
  size_t offset = 0;
  size_t size = 0;
  int tag = -1;      // the tag of a field of the tagged encoding, else -1
  std::string path;  // the headings of its levels and its name, joined by "/"
  std::string name;
  std::string value;  // as the note shows it
  bool text = false;  // a string: its length prefix comes first
};

struct StoredRecord {
  std::vector<BYTE> bytes;
  std::vector<StoredField> fields;
  std::string header;  // the note lines above the fields, as they stand
  // The field of that path (null when none has it).
  const StoredField* Find(const std::string& path) const;
};

StoredRecord ParseStoredRecord(const std::string& text);
// The stored record of a file (an empty record when the file is missing).
StoredRecord ReadStoredRecord(const std::string& path);

// Where bytes depart from the layout a reader follows: a field that runs
// past the bytes, a tag other than the layout's, a string whose prefix is
// not one the archive writes.
class LayoutDeparture : public CException {
 public:
  explicit LayoutDeparture(std::string what) : CException(std::move(what)) {}
};

// Reads stored bytes field by field in the order a layout gives, naming
// each field, and writes their annotated text. A departure ends the
// reading (LayoutDeparture is thrown).
class LayoutReader {
 public:
  // Without `annotate` the reader keeps the fields only, not their text.
  explicit LayoutReader(const std::vector<BYTE>& bytes, bool annotate = true);

  // Values of the class library's archive, little-endian.
  int Int(const std::string& name);
  DWORD Colour(const std::string& name);  // 4 bytes, shown as 0xBBGGRR
  int Word(const std::string& name);      // 2 bytes, unsigned
  std::string String(const std::string& name);
  void Rect(const std::string& name);  // left, top, right, bottom
  void Size(const std::string& name);  // cx, cy
  void Font(const std::string& name);  // the 60 bytes of a font description
  void Raw(const std::string& name, size_t size);
  // A text list of the class library: its count, then the strings.
  int StringArray(const std::string& name);

  // Values of the compiled files, most significant byte first: a byte, a
  // 16-bit number (unsigned), a 32-bit number (signed), a colour (shown as
  // 0xBBGGRR), a text of a 16-bit count and its bytes, and four bytes shown
  // as a dotted address.
  int Byte(const std::string& name);
  int BigWord(const std::string& name);
  int BigInt(const std::string& name);
  DWORD BigColour(const std::string& name);
  std::string BigText(const std::string& name);
  void Address(const std::string& name);
  // Bytes of a text of a length given elsewhere, shown as a quoted text.
  void Chars(const std::string& name, size_t size);

  // Fields of the tagged encoding: the tag, then the value of its kind; a
  // tag other than the one given is a departure.
  int TaggedInt(int tag, const std::string& name);    // tags 6, 9 and 10
  DWORD TaggedColour(const std::string& name);        // tag 3
  int TaggedWord(const std::string& name);            // tag 1
  std::string TaggedString(const std::string& name);  // tag 11
  void TaggedFont(const std::string& name);           // tag 20
  int TaggedNested(const std::string& name);          // tag 24 and the nested count
  // A field of any tag, named by the reader (the surplus a later writer
  // added).
  void AnyTagged(const std::string& name);

  // A level: the fields read until End are indented below its heading and
  // their paths begin with it.
  void Begin(const std::string& heading);
  void End();
  class Level {
   public:
    Level(LayoutReader& reader, const std::string& heading) : m_reader(reader) { reader.Begin(heading); }
    ~Level() { m_reader.End(); }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

   private:
    LayoutReader& m_reader;
  };

  // The 32-bit value `ahead` bytes on, without reading it (0 past the end).
  int Peek(size_t ahead) const;
  size_t Offset() const { return m_at; }
  size_t Left() const { return m_bytes.size() - m_at; }
  std::string Annotated() const { return m_text; }
  // The fields read so far, with their paths (and, annotating, their
  // values).
  const std::vector<StoredField>& Fields() const { return m_fields; }

 private:
  const BYTE* Take(size_t size, const std::string& name);
  void Note(size_t from, int tag, const std::string& name, const std::string& value);
  int Tag(int expected, const std::string& name);
  std::string StringValue(const std::string& name);
  std::string Indent() const;

  std::vector<BYTE> m_bytes;
  size_t m_at = 0;
  std::vector<std::string> m_levels;
  std::string m_levelPath;  // the levels' headings, each followed by "/"
  std::string m_text;
  std::vector<StoredField> m_fields;
  bool m_annotate = true;
};

// One level of a tagged record read as its readers read it: its heading,
// its field count (tag 6), then the fields while the count announces them;
// End reads the fields the count announces beyond the layout's as surplus
// and closes the level.
class TaggedLevelLayout {
 public:
  TaggedLevelLayout(LayoutReader& reader, const std::string& heading);
  ~TaggedLevelLayout() = default;
  TaggedLevelLayout(const TaggedLevelLayout&) = delete;
  TaggedLevelLayout& operator=(const TaggedLevelLayout&) = delete;

  int Count() const { return m_stored; }
  // TRUE while the stored count announces another field (every field for
  // a count of 0 or less, written by builds before 2400).
  bool More() const { return m_stored <= 0 || m_read < m_stored; }
  // Counts the next field when the count announces one; the caller
  // reads it.
  bool Take();
  // Each reads the next field when the count announces one.
  bool Int(int tag, const std::string& name, int* value = nullptr);
  bool Colour(const std::string& name);
  bool Word(const std::string& name);
  bool String(const std::string& name);
  bool Font(const std::string& name);
  // Tag 24 and its count; the caller reads the nested record.
  bool Nested(const std::string& name);
  void End();

 private:
  LayoutReader& m_reader;
  int m_stored = 0;
  int m_read = 1;
  bool m_ended = false;
};

// Values as the notes show them: a number, a quoted text (bytes outside
// printable ASCII as \xNN), a colour as 0xBBGGRR.
std::string StoredText(const std::string& text);
std::string StoredColour(DWORD colour);

// A layout reading a whole record.
using RecordLayout = std::function<void(LayoutReader&)>;

// What a layout makes of bytes: their annotated text and, when they depart
// from it (or go on after its last field), where and how.
struct LayoutReading {
  std::string text;
  std::string departure;
};
LayoutReading ReadByLayout(const std::vector<BYTE>& bytes, const RecordLayout& layout);

// The fields of bytes as a layout reads them, and where they depart from
// it ("" when they do not).
struct LayoutFields {
  std::vector<StoredField> fields;
  std::string departure;
};
LayoutFields FieldsByLayout(const std::vector<BYTE>& bytes, const RecordLayout& layout);

// The fields in which two records differ, as the layout reads them: the
// lines of one ("- ") and of the other ("+ ") that differ ("" when the
// bytes are the same).
std::string RecordDifferences(const std::vector<BYTE>& expected, const std::vector<BYTE>& actual,
                              const RecordLayout& layout);

// The text of a stored record: its header notes, then the bytes as the
// layout reads them.
std::string StoredRecordText(const std::string& header, const std::vector<BYTE>& bytes, const RecordLayout& layout);

// Compares what a writer wrote with the stored record of a file. While
// QV_RENEW_RECORDS is set in the environment the file is written anew
// instead (the header and the bytes read by the layout; never when the
// bytes depart from it) and the message says where and which fields
// changed. Returns "" when the bytes are the stored ones (or were stored);
// otherwise what differs.
std::string CheckStoredRecord(const std::string& file, const std::string& header, const std::vector<BYTE>& written,
                              const RecordLayout& layout);
bool RenewingStoredRecords();

// One entry of a stored output (a compiled file, a part of one): bytes
// read by a layout, or, without a layout, a text.
struct StoredEntry {
  std::string name;
  std::vector<BYTE> bytes;
  RecordLayout layout;  // null: the bytes are a text
};

// Compares entries with the file of stored entries: the header notes, then
// each entry under its line "==== name": a record's bytes as its layout
// reads them, a text line by line behind "| " (a byte outside printable
// ASCII, a line's CR among them, as \xNN). Entries are compared one by
// one: "" when each holds the stored bytes, otherwise the entries missing,
// the entries added and, for each entry that differs, its lines that
// differ ("- " stored, "+ " written). While QV_RENEW_RECORDS is set the
// file is written anew instead (never when a record departs from its
// layout), and the message says which entries changed.
std::string CheckStoredEntries(const std::string& file, const std::string& header,
                               const std::vector<StoredEntry>& entries);

}  // namespace qvtest
