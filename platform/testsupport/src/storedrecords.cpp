/*
 * Turns binary records into annotated text and back, and compares the bytes a program writes with
 * those a file stores. A layout function drives a LayoutReader over the bytes: its reads move one
 * shared position and note fields, as hex and value, under the headings open at the time. A read
 * that does not fit throws LayoutDeparture, which ReadByLayout and FieldsByLayout catch and hand
 * back beside what was read until then. On the way back ParseStoredRecord takes the bytes from the
 * hex alone, so the notes behind # have no say in whether a record matches. The two Check
 * functions join both directions, and compare with the file or, when the environment asks for
 * renewal, rewrite it.
 */
#include "qvtest/storedrecords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "qvtest/testsupport.h"

namespace qvtest {

namespace {

constexpr size_t kBytesPerLine = 16;

std::string HexLine(const BYTE* bytes, size_t size) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
    if (i) out += ' ';
    out += buf;
  }
  return out;
}

// Escapes the quote, the backslash and bytes outside 0x20 to 0x7E, so that a value stays on one
// line: a"b becomes "a\x22b". The opening quote is also what marks a field as text in Note and
// ParseStoredRecord.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // Unsigned, because a negative char would be widened and print as eight hex digits instead of
  // two.
  for (const unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out + "\"";
}

// Low byte first, put together from unsigned parts so that alignment and the sign bit do not
// matter: 2C 01 00 00 gives 300.
int32_t Int32(const BYTE* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// The lines of a text, without their ends.
std::vector<std::string> Lines(const std::string& text) {
  // A line end at the close of the text adds no empty line: "a\n" and "a" both give one line.
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The lines that differ between two texts, as "- old" and "+ new" in the
// order of the texts (a longest common run of lines is kept).
std::string ChangedLines(const std::string& before, const std::string& after) {
  const std::vector<std::string> a = Lines(before), b = Lines(after);
  // common[i][j] is the number of lines that a from i on and b from j on can keep in common. The
  // extra row and column of zeros stand for a text that is used up, which is why the table is
  // filled from the end.
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = a.size(); i-- > 0;)
    for (size_t j = b.size(); j-- > 0;)
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  std::string out;
  size_t i = 0, j = 0;
  // On a tie the new line goes first: "x" changed to "y" gives "+ y" and then "- x".
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i, ++j;
    } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
      out += "+ " + b[j++] + "\n";
    } else {
      out += "- " + a[i++] + "\n";
    }
  }
  return out;
}

// The level of each line of an annotated text: its headings joined by "/"
// ("" above the first).
std::vector<std::string> LinePlaces(const std::vector<std::string>& lines) {
  std::vector<std::string> places;
  std::vector<std::string> headings;
  for (const std::string& line : lines) {
    const size_t hash = line.find("# ---- ");
    // A heading has nothing but spaces before its mark; the same characters behind hex or inside a
    // value do not count.
    if (hash != std::string::npos && line.find_first_not_of(' ') == hash) {
      // Two spaces make a level, so half the column is the depth. Headings at this depth or deeper
      // end here: with page and text open, a heading at column 2 keeps page and replaces text.
      headings.resize(std::min(headings.size(), hash / 2));
      headings.push_back(line.substr(hash + 7));
    }
    std::string place;
    for (const std::string& h : headings) place += (place.empty() ? "" : "/") + h;
    places.push_back(place);
  }
  return places;
}

// ChangedLines for annotated texts: each run of changed lines is headed by
// the level it lies in ("  in page/object 3, class 5/text:").
std::string ChangedFields(const std::string& before, const std::string& after) {
  const std::vector<std::string> a = Lines(before), b = Lines(after);
  const std::vector<std::string> pa = LinePlaces(a), pb = LinePlaces(b);
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = a.size(); i-- > 0;)
    for (size_t j = b.size(); j-- > 0;)
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  // shown is the place printed last, and the mark "\x01" stands for none yet, so that the first
  // change of a run names its place.
  std::string out, shown = "\x01";
  auto emit = [&](const std::string& place, const std::string& mark, const std::string& line) {
    if (place != shown && !place.empty()) out += "  in " + place + ":\n";
    shown = place;
    const size_t first = line.find_first_not_of(' ');
    out += "  " + mark + (first == std::string::npos ? line : line.substr(first)) + "\n";
  };
  size_t i = 0, j = 0;
  // On a tie the old line goes first here, so a field changed from x to y reads "- x" and then "+
  // y", the other way round from ChangedLines.
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i, ++j;
      // An equal line ends the run; the next change names its place again even if it lies in the
      // same level.
      shown = "\x01";
    } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
      emit(pa[i], "- ", a[i]);
      ++i;
    } else {
      emit(pb[j], "+ ", b[j]);
      ++j;
    }
  }
  return out;
}

// An empty line becomes a bare "#" with no space behind it. As the lines start with #,
// ParseStoredRecord finds no bytes in them and keeps them as the header.
std::string HeaderNotes(const std::string& header) {
  std::string out;
  for (const std::string& line : Lines(header)) out += line.empty() ? "#\n" : "# " + line + "\n";
  return out;
}

// found tells a missing file from an empty one, as both give an empty text. Binary mode keeps the
// line ends as they are stored.
std::string ReadText(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string StoredText(const std::string& text) { return Quoted(text); }

// Six digits at least, more when the value needs them: 255 gives 0x0000FF.
std::string StoredColour(DWORD colour) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(colour));
  return buf;
}

// Compares the whole path, headings included, and gives the first match or null. The pointer goes
// into fields, so it holds only as long as that vector is left unchanged.
const StoredField* StoredRecord::Find(const std::string& path) const {
  for (const StoredField& f : fields)
    if (f.path == path) return &f;
  return nullptr;
}

// Splits a line at its first #: the hex before it gives the bytes, the note behind it the field.
// "06 00 00 00 03 00 00 00  # (6) field count = 3" becomes a field of 8 bytes with tag 6, the name
// "field count" and the value "3".
StoredRecord ParseStoredRecord(const std::string& text) {
  StoredRecord record;
  std::vector<std::string> headings;  // by depth
  bool inHeader = true;
  for (const std::string& line : Lines(text)) {
    const size_t hash = line.find('#');
    const std::string hex = line.substr(0, hash);
    const std::string note = hash == std::string::npos ? std::string() : line.substr(hash + 1);
    const size_t indent = line.find_first_not_of(' ');
    const size_t depth = indent == std::string::npos ? 0 : indent / 2;
    const std::vector<BYTE> bytes = Bytes(hex);
    if (bytes.empty()) {
      const std::string trimmed = Trimmed(note);
      if (trimmed.rfind("---- ", 0) == 0) {
        inHeader = false;
        // Cuts off the headings at this depth and deeper before the new one takes its place.
        headings.resize(depth);
        headings.push_back(trimmed.substr(5));
      } else if (inHeader && hash != std::string::npos) {
        // Header lines are kept as they stand, with their #, until the first heading or the first
        // bytes.
        record.header += line + "\n";
      }
      continue;
    }
    inHeader = false;
    // Note puts a note on the first line of a value only, so bytes without one belong to the field
    // before. At the very start of a record there is no such field, and they begin one without a
    // name.
    if (note.empty() && !record.fields.empty()) {
      record.fields.back().size += bytes.size();  // the rest of a long value
    } else {
      StoredField field;
      // The line's bytes are appended at the end of the loop, so the size here is still the offset
      // of its first byte.
      field.offset = record.bytes.size();
      field.size = bytes.size();
      std::string rest = Trimmed(note);
      if (!rest.empty() && rest[0] == '(') {
        field.tag = std::atoi(rest.c_str() + 1);
        const size_t close = rest.find(')');
        rest = close == std::string::npos ? std::string() : Trimmed(rest.substr(close + 1));
      }
      // The first " = " divides name and value, so a later one stays in the value. Without any,
      // the whole note is the name and the value is empty.
      const size_t equals = rest.find(" = ");
      field.name = rest.substr(0, equals);
      field.value = equals == std::string::npos ? std::string() : rest.substr(equals + 3);
      field.text = !field.value.empty() && field.value[0] == '"';
      // The text has no line for the end of a level; a field indented less shows it. With page and
      // text open, a field indented by two spaces drops text and gets the path page/name.
      headings.resize(std::min(headings.size(), depth));
      for (const std::string& h : headings) field.path += h + "/";
      field.path += field.name;
      record.fields.push_back(field);
    }
    record.bytes.insert(record.bytes.end(), bytes.begin(), bytes.end());
  }
  return record;
}

// A file that cannot be opened gives an empty record, not an error.
StoredRecord ReadStoredRecord(const std::string& path) {
  bool found = false;
  const std::string text = ReadText(path, found);
  return found ? ParseStoredRecord(text) : StoredRecord{};
}

// ---- Reading by a layout -------------------------------------------------------------

LayoutReader::LayoutReader(const std::vector<BYTE>& bytes, bool annotate) : m_bytes(bytes), m_annotate(annotate) {}

// Checks before it moves, so a take that does not fit leaves the position alone. Earlier takes of
// the same field stay taken: a string whose prefix says 10 with 4 bytes left fails with the
// position behind the prefix. The pointer goes into m_bytes and is no copy.
const BYTE* LayoutReader::Take(size_t size, const std::string& name) {
  if (size > Left())
    throw LayoutDeparture(name + ": " + std::to_string(size) + " bytes wanted, " + std::to_string(Left()) + " left");
  const BYTE* p = m_bytes.data() + m_at;
  m_at += size;
  return p;
}

// ParseStoredRecord and LinePlaces halve the indentation to get the depth back, so the two spaces
// a level must stay the same in all three.
std::string LayoutReader::Indent() const { return std::string(2 * m_levels.size(), ' '); }

// Call it after the takes of a field: the size is how far the position has moved since from. A
// negative tag means an untagged field and is left out of the text. Without annotation the field
// still gets its offset, path, tag and text mark, but no value.
void LayoutReader::Note(size_t from, int tag, const std::string& name, const std::string& value) {
  const size_t size = m_at - from;
  StoredField field;
  field.offset = from;
  field.size = size;
  field.tag = tag;
  field.path = m_levelPath + name;
  field.name = name;
  field.text = !value.empty() && value[0] == '"';
  if (m_annotate) field.value = value;
  m_fields.push_back(std::move(field));
  if (!m_annotate) return;
  const BYTE* p = m_bytes.data() + from;
  // Only the first line carries the note; the others are bare hex, which parsing adds to the
  // field. An untagged font of 60 bytes takes lines of 16, 16, 16 and 12.
  const size_t first = std::min(size, kBytesPerLine);
  m_text += Indent() + HexLine(p, first) + "  # ";
  if (tag >= 0) m_text += "(" + std::to_string(tag) + ") ";
  m_text += name + " = " + value + "\n";
  for (size_t at = first; at < size; at += kBytesPerLine)
    m_text += Indent() + HexLine(p + at, std::min(kBytesPerLine, size - at)) + "\n";
}

// The position is kept before the take because Note measures the field from it. The other untagged
// reads follow the same order and pass -1 as the tag.
int LayoutReader::Int(const std::string& name) {
  const size_t from = m_at;
  const int v = Int32(Take(4, name));
  Note(from, -1, name, std::to_string(v));
  return v;
}

DWORD LayoutReader::Colour(const std::string& name) {
  const size_t from = m_at;
  const DWORD v = static_cast<DWORD>(Int32(Take(4, name)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(v));
  Note(from, -1, name, buf);
  return v;
}

// Unsigned: FF FF gives 65535, not -1.
int LayoutReader::Word(const std::string& name) {
  const size_t from = m_at;
  const BYTE* p = Take(2, name);
  const int v = p[0] | p[1] << 8;
  Note(from, -1, name, std::to_string(v));
  return v;
}

// Notes nothing itself, so that String and TaggedString can note one field that spans the prefix,
// and the tag if there is one. The prefix 05 means 5 characters, FF 2C 01 means 300.
std::string LayoutReader::StringValue(const std::string& name) {
  // The class library's prefix: a byte; 0xFF and a 16-bit length; 0xFF,
  // 0xFFFF and a 32-bit length. This program writes 8-bit strings only.
  size_t length = *Take(1, name);
  if (length == 0xFF) {
    const BYTE* w = Take(2, name);
    length = static_cast<size_t>(w[0] | w[1] << 8);
    // 0xFFFE is the library's mark for wide characters and no length, so it must be caught before
    // it is used as one.
    if (length == 0xFFFE) throw LayoutDeparture(name + ": a string of 16-bit characters");
    if (length == 0xFFFF) length = static_cast<uint32_t>(Int32(Take(4, name)));
  }
  // Take holds the length against what is left before a string is made, so a huge length ends as a
  // departure and not as a huge allocation.
  const BYTE* chars = Take(length, name);
  return std::string(reinterpret_cast<const char*>(chars), length);
}

std::string LayoutReader::String(const std::string& name) {
  const size_t from = m_at;
  const std::string v = StringValue(name);
  Note(from, -1, name, Quoted(v));
  return v;
}

void LayoutReader::Rect(const std::string& name) {
  const size_t from = m_at;
  const BYTE* p = Take(16, name);
  Note(from, -1, name,
       std::to_string(Int32(p)) + "," + std::to_string(Int32(p + 4)) + "," + std::to_string(Int32(p + 8)) + "," +
           std::to_string(Int32(p + 12)));
}

void LayoutReader::Size(const std::string& name) {
  const size_t from = m_at;
  const BYTE* p = Take(8, name);
  Note(from, -1, name, std::to_string(Int32(p)) + "," + std::to_string(Int32(p + 4)));
}

namespace {
// A font description: height/width/escapement/orientation/weight, the
// eight bytes (italic, underline, strike-out, character set, output and
// clip precision, quality, pitch and family), the face.
std::string FontText(const BYTE* p) {
  // The caller must have taken 60 bytes: five 32-bit values at 0, eight single bytes at 20 and 32
  // bytes of face at 28.
  std::string s;
  for (int i = 0; i < 5; ++i) s += (i ? "/" : "") + std::to_string(Int32(p + 4 * i));
  for (int i = 0; i < 8; ++i) s += " " + std::to_string(p[20 + i]);
  // A face may fill its 32 bytes without a closing zero. What lies behind the first zero shows in
  // the hex only, not in the value.
  size_t face = 0;
  while (face < 32 && p[28 + face]) ++face;
  return s + " " + Quoted(std::string(reinterpret_cast<const char*>(p + 28), face));
}
}  // namespace

void LayoutReader::Font(const std::string& name) {
  const size_t from = m_at;
  const BYTE* p = Take(60, name);
  Note(from, -1, name, FontText(p));
}

// The value gives just the size, so a change inside these bytes shows in their hex lines.
void LayoutReader::Raw(const std::string& name, size_t size) {
  const size_t from = m_at;
  Take(size, name);
  Note(from, -1, name, std::to_string(size) + " bytes");
}

int LayoutReader::Byte(const std::string& name) {
  const size_t from = m_at;
  const int v = *Take(1, name);
  Note(from, -1, name, std::to_string(v));
  return v;
}

// High byte first: 01 2C gives 300, where Word would give 11265.
int LayoutReader::BigWord(const std::string& name) {
  const size_t from = m_at;
  const BYTE* p = Take(2, name);
  const int v = p[0] << 8 | p[1];
  Note(from, -1, name, std::to_string(v));
  return v;
}

namespace {
// The counterpart of Int32 with the high byte first; the parts are unsigned here too, so that a
// top byte of 0x80 or more is not shifted into a sign bit.
int32_t BigInt32(const BYTE* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                              static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]));
}
}  // namespace

int LayoutReader::BigInt(const std::string& name) {
  const size_t from = m_at;
  const int v = BigInt32(Take(4, name));
  Note(from, -1, name, std::to_string(v));
  return v;
}

DWORD LayoutReader::BigColour(const std::string& name) {
  const size_t from = m_at;
  const DWORD v = static_cast<DWORD>(BigInt32(Take(4, name)));
  Note(from, -1, name, StoredColour(v));
  return v;
}

// The length is two bytes, high byte first, with no longer form as in StringValue, so a text has
// at most 65535 bytes.
std::string LayoutReader::BigText(const std::string& name) {
  const size_t from = m_at;
  const BYTE* p = Take(2, name);
  const size_t length = static_cast<size_t>(p[0] << 8 | p[1]);
  const BYTE* chars = Take(length, name);
  const std::string v(reinterpret_cast<const char*>(chars), length);
  Note(from, -1, name, Quoted(v));
  return v;
}

void LayoutReader::Address(const std::string& name) {
  const size_t from = m_at;
  const BYTE* p = Take(4, name);
  Note(from, -1, name,
       std::to_string(p[0]) + "." + std::to_string(p[1]) + "." + std::to_string(p[2]) + "." + std::to_string(p[3]));
}

// The whole width is the value: zeros and other filling show as \x00 and the like, unlike the face
// of a font, which stops at the first zero.
void LayoutReader::Chars(const std::string& name, size_t size) {
  const size_t from = m_at;
  const BYTE* p = Take(size, name);
  Note(from, -1, name, Quoted(std::string(reinterpret_cast<const char*>(p), size)));
}

// The count and the strings become fields of their own: for the name "key" and two strings these
// are "key count", "key 1" and "key 2". A count of zero, or a negative 32-bit one, reads no
// strings.
int LayoutReader::StringArray(const std::string& name) {
  // The count is written as the class library writes a count: a 16-bit
  // value, or 0xFFFF and a 32-bit count.
  const size_t from = m_at;
  const BYTE* p = Take(2, name);
  int count = p[0] | p[1] << 8;
  if (count == 0xFFFF) count = Int32(Take(4, name));
  Note(from, -1, name + " count", std::to_string(count));
  for (int i = 0; i < count; ++i) String(name + " " + std::to_string(i + 1));
  return count;
}

// A negative expected value takes any tag. Nothing is noted here; the caller's field starts before
// the tag and so includes it. On a mismatch the tag is already taken, so the offset reported lies
// behind it.
int LayoutReader::Tag(int expected, const std::string& name) {
  const int tag = Int32(Take(4, name));
  if (expected >= 0 && tag != expected)
    throw LayoutDeparture(name + ": tag " + std::to_string(tag) + " where the layout has " + std::to_string(expected));
  return tag;
}

// Tag and value make one field: 4 and 4 bytes here, so its size is 8. The tagged reads that follow
// keep to this, with their tag fixed.
int LayoutReader::TaggedInt(int tag, const std::string& name) {
  const size_t from = m_at;
  Tag(tag, name);
  const int v = Int32(Take(4, name));
  Note(from, tag, name, std::to_string(v));
  return v;
}

DWORD LayoutReader::TaggedColour(const std::string& name) {
  const size_t from = m_at;
  Tag(3, name);
  const DWORD v = static_cast<DWORD>(Int32(Take(4, name)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(v));
  Note(from, 3, name, buf);
  return v;
}

int LayoutReader::TaggedWord(const std::string& name) {
  const size_t from = m_at;
  Tag(1, name);
  const BYTE* p = Take(2, name);
  const int v = p[0] | p[1] << 8;
  Note(from, 1, name, std::to_string(v));
  return v;
}

std::string LayoutReader::TaggedString(const std::string& name) {
  const size_t from = m_at;
  Tag(11, name);
  const std::string v = StringValue(name);
  Note(from, 11, name, Quoted(v));
  return v;
}

void LayoutReader::TaggedFont(const std::string& name) {
  const size_t from = m_at;
  Tag(20, name);
  const BYTE* p = Take(60, name);
  Note(from, 20, name, FontText(p));
}

// Reads the tag and the count only. It opens no level, and the nested fields are left for the
// layout to read.
int LayoutReader::TaggedNested(const std::string& name) {
  const size_t from = m_at;
  Tag(24, name);
  const int v = Int32(Take(4, name));
  Note(from, 24, name, "nested, " + std::to_string(v) + " fields");
  return v;
}

// Passes over a field the layout does not know, with the length taken from the stored tag.
// TaggedLevelLayout::End uses it for the fields left at the end of a level.
void LayoutReader::AnyTagged(const std::string& name) {
  const size_t from = m_at;
  const int tag = Tag(-1, name);
  std::string value;
  switch (tag) {
    case 0:
    case 8: value = std::to_string(*Take(1, name)); break;
    case 1:
    case 7: {
      const BYTE* p = Take(2, name);
      value = std::to_string(p[0] | p[1] << 8);
      break;
    }
    case 2:
    case 3:
    case 4:
    case 6:
    case 9:
    case 10:
    case 21: value = std::to_string(Int32(Take(4, name))); break;
    case 5:
    case 12:
    case 13:
      // Only the size goes into the value; the bytes themselves show in the hex.
      Take(8, name);
      value = "8 bytes";
      break;
    case 11: value = Quoted(StringValue(name)); break;
    case 14:
      Take(16, name);
      value = "16 bytes";
      break;
    case 20: value = FontText(Take(60, name)); break;
    // The tag alone tells how long a field is, so an unknown one leaves no place to go on reading
    // from.
    default: throw LayoutDeparture(name + ": tag " + std::to_string(tag) + ", which no record of this program writes");
  }
  Note(from, tag, name, value);
}

// Looks ahead without moving or noting, so a layout can choose a branch before it reads. With
// fewer than 4 bytes there the result is 0, the same as for a stored zero.
int LayoutReader::Peek(size_t ahead) const {
  if (ahead + 4 > Left()) return 0;
  return Int32(m_bytes.data() + m_at + ahead);
}

// The heading is written before its level is added, so it stands at the parent's indentation and
// its fields two spaces further in.
void LayoutReader::Begin(const std::string& heading) {
  if (m_annotate) m_text += Indent() + "# ---- " + heading + "\n";
  m_levels.push_back(heading);
  m_levelPath += heading + "/";
}

void LayoutReader::End() {
  if (m_levels.empty()) return;
  // Takes the heading and its slash off the path, "page/text/" becoming "page/". This comes before
  // pop_back because it needs the heading's length.
  m_levelPath.resize(m_levelPath.size() - m_levels.back().size() - 1);
  m_levels.pop_back();
}

// The level is opened first, so that the count lies inside it as its first field. The count does
// not include itself and is not added to m_read.
TaggedLevelLayout::TaggedLevelLayout(LayoutReader& reader, const std::string& heading) : m_reader(reader) {
  reader.Begin(heading);
  m_stored = reader.TaggedInt(6, "field count");
}

// Counts a field before it is read. When the level has no more, the reads below give false and
// leave the position alone, so a record with fewer fields than the layout names is no departure.
bool TaggedLevelLayout::Take() {
  if (!More()) return false;
  ++m_read;
  return true;
}

// A field that is not there leaves *value as it was, so the caller can set a default first. value
// may be null when only the reading matters.
bool TaggedLevelLayout::Int(int tag, const std::string& name, int* value) {
  if (!Take()) return false;
  const int v = m_reader.TaggedInt(tag, name);
  if (value) *value = v;
  return true;
}

bool TaggedLevelLayout::Colour(const std::string& name) {
  if (!Take()) return false;
  m_reader.TaggedColour(name);
  return true;
}

bool TaggedLevelLayout::Word(const std::string& name) {
  if (!Take()) return false;
  m_reader.TaggedWord(name);
  return true;
}

bool TaggedLevelLayout::String(const std::string& name) {
  if (!Take()) return false;
  m_reader.TaggedString(name);
  return true;
}

bool TaggedLevelLayout::Font(const std::string& name) {
  if (!Take()) return false;
  m_reader.TaggedFont(name);
  return true;
}

bool TaggedLevelLayout::Nested(const std::string& name) {
  if (!Take()) return false;
  m_reader.TaggedNested(name);
  return true;
}

void TaggedLevelLayout::End() {
  if (m_ended) return;
  // Set before the reading, so that a call after AnyTagged has thrown does not start on the rest
  // again.
  m_ended = true;
  // Reads what the record holds beyond the layout: with 5 fields stored and 3 read, these are
  // "surplus field 1" and "surplus field 2". The level can close only then, as they belong to it.
  for (int i = 1; m_stored > 0 && m_read < m_stored; ++i, ++m_read)
    m_reader.AnyTagged("surplus field " + std::to_string(i));
  m_reader.End();
}

// A departure is returned, not thrown: either a read did not fit or bytes are left after the last
// field. The text holds what was read up to there in both cases.
LayoutReading ReadByLayout(const std::vector<BYTE>& bytes, const RecordLayout& layout) {
  LayoutReader reader(bytes);
  LayoutReading reading;
  try {
    layout(reader);
    if (reader.Left() > 0)
      reading.departure = std::to_string(reader.Left()) + " bytes after the layout's last field, at offset " +
                          std::to_string(reader.Offset());
  } catch (const LayoutDeparture& d) {
    reading.departure = std::string(d.what()) + ", at offset " + std::to_string(reader.Offset());
  }
  reading.text = reader.Annotated();
  if (!reading.departure.empty() && reader.Left() > 0) {
    // The bytes from the departure on are added as plain hex, so that they still show when two
    // texts are compared. Twenty of them take a line of 16, with the mark, and one of 4.
    const size_t at = reader.Offset();
    for (size_t i = at; i < bytes.size(); i += kBytesPerLine)
      reading.text += HexLine(bytes.data() + i, std::min(kBytesPerLine, bytes.size() - i)) +
                      (i == at ? "  # (not in the layout)" : "") + "\n";
  }
  return reading;
}

// Reads without annotation, so the fields have no values and no text is built. Fields read before
// a departure are kept.
LayoutFields FieldsByLayout(const std::vector<BYTE>& bytes, const RecordLayout& layout) {
  LayoutReader reader(bytes, false);
  LayoutFields out;
  try {
    layout(reader);
    if (reader.Left() > 0) out.departure = std::to_string(reader.Left()) + " bytes after the layout's last field";
  } catch (const LayoutDeparture& d) {
    out.departure = d.what();
  }
  out.fields = reader.Fields();
  return out;
}

std::string StoredRecordText(const std::string& header, const std::vector<BYTE>& bytes, const RecordLayout& layout) {
  return HeaderNotes(header) + ReadByLayout(bytes, layout).text;
}

std::string RecordDifferences(const std::vector<BYTE>& expected, const std::vector<BYTE>& actual,
                              const RecordLayout& layout) {
  // Equal bytes are settled before any text is made. Otherwise both sides are read by the same
  // layout, so the lines differ because of the bytes and not because of names.
  if (expected == actual) return {};
  return ChangedLines(ReadByLayout(expected, layout).text, ReadByLayout(actual, layout).text);
}

bool RenewingStoredRecords() {
  const char* renew = std::getenv("QV_RENEW_RECORDS");
  // Unset, empty and "0" mean no; anything else means yes, even "no".
  return renew && *renew && std::strcmp(renew, "0") != 0;
}

// An empty result means success, in both modes; otherwise it is the message for the test to show.
std::string CheckStoredRecord(const std::string& file, const std::string& header, const std::vector<BYTE>& written,
                              const RecordLayout& layout) {
  const LayoutReading reading = ReadByLayout(written, layout);
  const std::string text = HeaderNotes(header) + reading.text;
  bool found = false;
  const std::string before = ReadText(file, found);
  if (RenewingStoredRecords()) {
    // A record that departs from its layout is not stored, and the file stays as it was.
    if (!reading.departure.empty())
      return file + " not renewed: the bytes written depart from the record's layout: " + reading.departure + "\n" +
             reading.text;
    // An unchanged text is not written again. Here the whole text counts, so a new header or field
    // name alone renews the file.
    if (found && before == text) return {};
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) return "cannot write " + file;
    std::cerr << "renewed " << file << (found ? ", changed:\n" + ChangedLines(before, text) : " (new)\n");
    return {};
  }
  if (!found) return "no stored record " + file + " (QV_RENEW_RECORDS=1 makes it; review it before committing it)";
  const StoredRecord stored = ParseStoredRecord(before);
  // Only bytes count here, so a changed header or field name does not fail the test.
  if (stored.bytes == written) return {};
  // The stored bytes are annotated afresh by the present layout and header, so that names changed
  // since they were stored do not appear among the differences.
  return "the bytes written differ from the stored record " + file + ":\n" +
         ChangedLines(HeaderNotes(header) + ReadByLayout(stored.bytes, layout).text, text) +
         (reading.departure.empty() ? "" : "and the bytes written depart from the layout: " + reading.departure + "\n");
}

namespace {

// Header lines start with #, text lines with "| " and annotated ones with spaces, hex or #, so
// none of them is taken for the start of an entry.
constexpr const char* kEntryMark = "==== ";

// A text entry's lines behind "| ", its bytes outside printable ASCII (but
// the line ends) as \xNN.
std::string TextEntry(const std::vector<BYTE>& bytes) {
  if (bytes.empty()) return {};
  std::string out = "| ";
  for (size_t i = 0; i < bytes.size(); ++i) {
    const BYTE c = bytes[i];
    if (c == '\n') {
      // The next line is opened only if bytes follow, so a final line end leaves no empty "| "
      // behind.
      out += i + 1 < bytes.size() ? "\n| " : "\n";
    } else if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (out.empty() || out.back() != '\n') out += "\n| \\ (no line end)\n";
  return out;
}

// The bytes of a text entry's lines.
std::vector<BYTE> TextBytes(const std::string& lines) {
  std::vector<BYTE> out;
  const std::vector<std::string> all = Lines(lines);
  for (size_t n = 0; n < all.size(); ++n) {
    const std::string& line = all[n];
    if (line == "| \\ (no line end)") {
      // Each line before gave a line end of its own; the mark takes the last one back.
      if (!out.empty() && out.back() == '\n') out.pop_back();
      continue;
    }
    // A bare "|" counts as an empty line, so the text survives an editor that strips spaces at
    // line ends. A line without the bar is taken whole.
    const std::string text = line.rfind("| ", 0) == 0 ? line.substr(2) : line == "|" ? std::string() : line;
    for (size_t i = 0; i < text.size(); ++i) {
      // Needs two more characters behind \x; a backslash without them stands for itself. \x41
      // gives one byte, 65, and the 3 added here with the loop's own step pass its four
      // characters.
      if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
        out.push_back(static_cast<BYTE>(std::strtoul(text.substr(i + 2, 2).c_str(), nullptr, 16)));
        i += 3;
      } else {
        out.push_back(static_cast<BYTE>(text[i]));
      }
    }
    out.push_back('\n');
  }
  return out;
}

struct EntryText {
  std::string name;
  std::string text;
};

// Lines before the first mark, the header, are dropped. The others get their line end back, so an
// entry's text can go to TextBytes or ParseStoredRecord as it was stored.
std::vector<EntryText> SplitEntries(const std::string& file) {
  std::vector<EntryText> out;
  for (const std::string& line : Lines(file)) {
    if (line.rfind(kEntryMark, 0) == 0) {
      out.push_back({line.substr(std::strlen(kEntryMark)), {}});
    } else if (!out.empty()) {
      out.back().text += line + "\n";
    }
  }
  return out;
}

}  // namespace

// Does for several named entries in one file what CheckStoredRecord does for one record, with the
// same two modes and an empty result for success. An entry without a layout is stored as text.
std::string CheckStoredEntries(const std::string& file, const std::string& header,
                               const std::vector<StoredEntry>& entries) {
  std::string text = HeaderNotes(header);
  std::string departures;
  for (const StoredEntry& e : entries) {
    text += kEntryMark + e.name + "\n";
    if (!e.layout) {
      text += TextEntry(e.bytes);
      continue;
    }
    const LayoutReading reading = ReadByLayout(e.bytes, e.layout);
    text += reading.text;
    if (!reading.departure.empty()) departures += e.name + ": " + reading.departure + "\n";
  }
  bool found = false;
  const std::string before = ReadText(file, found);
  const std::vector<EntryText> stored = SplitEntries(before);
  if (RenewingStoredRecords()) {
    // One departing entry holds back the whole file, since its entries are written together.
    if (!departures.empty()) return file + " not renewed: entries depart from their layouts:\n" + departures + text;
    if (found && before == text) return {};
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) return "cannot write " + file;
    std::cerr << "renewed " << file << (found ? ", changed:\n" + ChangedLines(before, text) : " (new)\n");
    return {};
  }
  if (!found) return "no stored entries " + file + " (QV_RENEW_RECORDS=1 makes them; review them before committing)";
  std::string out;
  // Goes through the stored names first, to find entries that are no longer written; the loop
  // after it finds the new ones and compares the rest.
  for (const EntryText& s : stored) {
    const bool written =
        std::any_of(entries.begin(), entries.end(), [&](const StoredEntry& e) { return e.name == s.name; });
    if (!written) out += "entry " + s.name + ": stored, not written\n";
  }
  for (const StoredEntry& e : entries) {
    // Entries are matched by name, so their order in the file does not matter here. Of two stored
    // under one name, the first is compared.
    const auto s = std::find_if(stored.begin(), stored.end(), [&](const EntryText& t) { return t.name == e.name; });
    if (s == stored.end()) {
      out += "entry " + e.name + ": written, not stored\n";
      continue;
    }
    if (!e.layout) {
      // The bytes decide and not the text, so another way to write the same byte, such as \x41 for
      // A, is no difference.
      if (TextBytes(s->text) != e.bytes) out += "entry " + e.name + ":\n" + ChangedFields(s->text, TextEntry(e.bytes));
      continue;
    }
    const std::vector<BYTE> storedBytes = ParseStoredRecord(s->text).bytes;
    if (storedBytes == e.bytes) continue;
    const LayoutReading now = ReadByLayout(e.bytes, e.layout);
    // Both sides are annotated by the present layout, so what shows comes from the bytes and not
    // from notes stored earlier.
    out += "entry " + e.name + ":\n" + ChangedFields(ReadByLayout(storedBytes, e.layout).text, now.text);
    if (!now.departure.empty()) out += "  and the bytes written depart from the layout: " + now.departure + "\n";
  }
  return out.empty() ? out : "the entries written differ from those stored in " + file + ":\n" + out;
}

}  // namespace qvtest
