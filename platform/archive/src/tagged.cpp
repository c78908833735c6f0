/*
 * Writes, reads, skips and copies archive fields that each start with an int tag followed by a
 * value whose size the tag determines. The readers expect the caller to know the order of the
 * fields, whereas the walk at the end works from the tags alone and so can pass over fields its
 * caller does not know. One walk serves both skipping and copying: FieldSink decides whether the
 * bytes are dropped or also written to a second archive. Field counts are counts of tags, with a
 * nested group counting as one in its parent.
 */
#include "qvarchive/tagged.h"

#include <string>
#include <vector>

namespace qv {

void WriteTaggedCount(CArchive& ar, int count) { ar << static_cast<int>(kTagCount) << count; }
void WriteTaggedVersion(CArchive& ar, int version) { ar << static_cast<int>(kTagVersion) << version; }
void WriteTaggedLong(CArchive& ar, LONG value) { ar << static_cast<int>(kTagLong) << value; }
void WriteTaggedDword(CArchive& ar, DWORD value) { ar << static_cast<int>(kTagDword) << value; }
void WriteTaggedWord(CArchive& ar, WORD value) { ar << static_cast<int>(kTagWord) << value; }
void WriteTaggedString(CArchive& ar, const CString& value) { ar << static_cast<int>(kTagString) << value; }

void WriteTaggedLogFont(CArchive& ar, const BYTE (&logFont)[60]) {
  ar << static_cast<int>(kTagLogFont);
  ar.Write(logFont, 60);
}

// Produces two tagged fields, the length and the data, so it adds 2 to a field count. The data tag
// is written even for length 0, and ReadTaggedData relies on that.
void WriteTaggedData(CArchive& ar, const void* data, DWORD length) {
  ar << static_cast<int>(kTagDataLength) << length;
  ar << static_cast<int>(kTagData);
  if (length > 0) ar.Write(data, length);
}

void WriteTaggedNested(CArchive& ar, int count) { ar << static_cast<int>(kTagNested) << count; }

// The tag is consumed but not compared, so calls must follow the order in which the fields were
// written.
int ReadTaggedInt(CArchive& ar) {
  int tag;
  int value;
  ar >> tag >> value;
  return value;
}

DWORD ReadTaggedDword(CArchive& ar) {
  int tag;
  DWORD value;
  ar >> tag >> value;
  return value;
}

WORD ReadTaggedWord(CArchive& ar) {
  int tag;
  WORD value;
  ar >> tag >> value;
  return value;
}

CString ReadTaggedString(CArchive& ar) {
  int tag;
  CString value;
  ar >> tag >> value;
  return value;
}

void ReadTaggedLogFont(CArchive& ar, BYTE (&logFont)[60]) {
  int tag;
  ar >> tag;
  ar.EnsureRead(logFont, 60);
}

std::vector<BYTE> ReadTaggedData(CArchive& ar) {
  int tag;
  int length;
  ar >> tag >> length;
  ar >> tag;
  // Tested only after both tags are consumed, so the archive stands at the next field even when
  // the data is empty.
  if (length <= 0) return {};
  // Checked before the vector is allocated, so a damaged length cannot ask for a huge block.
  ar.CheckAvailable(static_cast<ULONGLONG>(length), "data field longer than the record");
  std::vector<BYTE> data(static_cast<size_t>(length));
  ar.EnsureRead(data.data(), data.size());
  return data;
}

namespace {

// Where the walk over tagged fields puts what it steps over: nowhere (a
// skip), or into a storing archive (a copy).
class FieldSink {
 public:
  explicit FieldSink(CArchive* to) : m_to(to) {}
  // Steps over n raw bytes.
  void Bytes(CArchive& ar, ULONGLONG n) {
    if (!m_to) {
      ar.Skip(n);
      return;
    }
    // Checked for the whole run up front, so a length beyond the source fails before part of it
    // reaches the target. A run of 5000 bytes is then copied as 4096 and 904.
    ar.CheckAvailable(n);
    BYTE chunk[4096];
    while (n > 0) {
      const UINT part = static_cast<UINT>(n < sizeof chunk ? n : sizeof chunk);
      ar.EnsureRead(chunk, part);
      m_to->Write(chunk, part);
      n -= part;
    }
  }
  // Forwards the value and also returns it, for fields whose content steers the walk, such as
  // tags, lengths and counts.
  template <class T>
  T Value(CArchive& ar) {
    T v;
    ar >> v;
    if (m_to) *m_to << v;
    return v;
  }
  void String(CArchive& ar) {
    bool wide = false;
    const ULONGLONG length = CArchive::ReadStringLength(ar, wide);
    if (m_to) CArchive::WriteStringLength(*m_to, length, wide);
    const ULONGLONG bytes = wide ? length * 2 : length;
    // Doubling can overflow: a length of 2^63 gives 0 bytes, and 0 / 2 differs from the length.
    // Asking for the largest possible amount then makes the check fail instead of stepping over
    // too little.
    if (wide && bytes / 2 != length) ar.CheckAvailable(~0ull);
    Bytes(ar, bytes);
  }

 private:
  CArchive* m_to;
};

// Variant types of the archive's variant form and the size of their value.
void SkipVariant(CArchive& ar, FieldSink& sink) {
  const WORD vt = sink.Value<WORD>(ar);
  switch (vt) {
    case 0:  // empty
    case 1:  // null
      return;
    case 16:  // I1
    case 17:  // UI1
      sink.Bytes(ar, 1);
      return;
    case 2:   // I2
    case 11:  // BOOL
    case 18:  // UI2
      sink.Bytes(ar, 2);
      return;
    case 3:   // I4
    case 4:   // R4
    case 10:  // ERROR
    case 19:  // UI4
    case 22:  // INT
    case 23:  // UINT
      sink.Bytes(ar, 4);
      return;
    case 5:   // R8
    case 6:   // CY
    case 7:   // DATE
    case 20:  // I8
    case 21:  // UI8
      sink.Bytes(ar, 8);
      return;
    case 8: {  // BSTR: byte length, then the bytes
      const DWORD length = sink.Value<DWORD>(ar);
      sink.Bytes(ar, length);
      return;
    }
    default: {
      const std::string detail = "variant of type " + std::to_string(vt) + " cannot be skipped";
      throw CArchiveException(CArchiveException::badClass, ar.m_strFileName, detail.c_str());
    }
  }
}

void WalkArchiveFields(CArchive& ar, int count, FieldSink& sink) {
  struct Level {
    // Fields still to be read in this group, lowered before each field is handled. Two fields of
    // which the first nests three give levels of 1 and 3; once the 3 are done, the walk resumes
    // with the 1.
    long long remaining;
    // Length from the latest kTagDataLength, used by a following kTagData. Keeping it per level
    // stops a nested group from changing its parent's length.
    int rememberedLength;
  };
  // An explicit stack instead of recursion: nesting depth comes from the
  // data and must not be able to exhaust the call stack.
  std::vector<Level> levels;
  levels.push_back({count, 0});
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.remaining <= 0) {
      levels.pop_back();
      continue;
    }
    --level.remaining;
    const int tag = sink.Value<int>(ar);
    switch (tag) {
      case kTagByte:
      case kTagChar: sink.Bytes(ar, 1); break;
      case kTagWord:
      case kTagShort: sink.Bytes(ar, 2); break;
      case kTagInt:
      case kTagDword:
      case kTagCount:
      case kTagVersion:
      case kTagLong:
      case kTagFloat: sink.Bytes(ar, 4); break;
      case kTagDouble: sink.Bytes(ar, 8); break;
      case kTagString: sink.String(ar); break;
      case kTagPoint:
      case kTagSize: sink.Bytes(ar, 8); break;
      case kTagRect: sink.Bytes(ar, 16); break;
      case kTagTime:
      case kTagTimeSpan: sink.Bytes(ar, 8); break;
      case kTagOleDate:
      case kTagOleDateSpan: sink.Bytes(ar, 12); break;
      case kTagVariant: SkipVariant(ar, sink); break;
      case kTagLogFont: sink.Bytes(ar, 60); break;
      case kTagDataLength: level.rememberedLength = sink.Value<int>(ar); break;
      case kTagData:
        if (level.rememberedLength > 0) sink.Bytes(ar, static_cast<ULONGLONG>(level.rememberedLength));
        break;
      case kTagNested: {
        const int nested = sink.Value<int>(ar);
        // push_back may move the levels, which leaves the reference dangling. A nested count of
        // zero or less is popped on the next round.
        levels.push_back({nested, 0});  // 'level' is not used after this
        break;
      }
      default:
        // Unknown tag: only its four bytes are consumed.
        break;
    }
  }
}

}  // namespace
}  // namespace qv

void SkipArchiveFields(CArchive& ar, int count) {
  qv::FieldSink sink(nullptr);
  qv::WalkArchiveFields(ar, count, sink);
}

void CopyArchiveFields(CArchive& from, CArchive& to, int count) {
  qv::FieldSink sink(&to);
  qv::WalkArchiveFields(from, count, sink);
}

// Returns 1 when reading may go on and 0 when the counts differ and skipping is not allowed. With
// 5 fields read of 8 stored, 3 are skipped; with more read than stored, nothing is skipped.
int SkipExtraArchiveFields(CArchive& ar, int fieldsRead, int fieldsStored, int allowSkip) {
  if (fieldsRead == fieldsStored) return 1;
  if (!allowSkip) return 0;
  if (fieldsStored > fieldsRead) SkipArchiveFields(ar, fieldsStored - fieldsRead);
  return 1;
}
