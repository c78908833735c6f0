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

void WriteTaggedData(CArchive& ar, const void* data, DWORD length) {
  ar << static_cast<int>(kTagDataLength) << length;
  ar << static_cast<int>(kTagData);
  if (length > 0) ar.Write(data, length);
}

void WriteTaggedNested(CArchive& ar, int count) { ar << static_cast<int>(kTagNested) << count; }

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
  if (length <= 0) return {};
  ar.CheckAvailable(static_cast<ULONGLONG>(length), "data field longer than the record");
  std::vector<BYTE> data(static_cast<size_t>(length));
  ar.EnsureRead(data.data(), data.size());
  return data;
}

namespace {

// Variant types of the archive's variant form and the size of their value.
void SkipVariant(CArchive& ar) {
  WORD vt;
  ar >> vt;
  switch (vt) {
    case 0:   // empty
    case 1:   // null
      return;
    case 16:  // I1
    case 17:  // UI1
      ar.Skip(1);
      return;
    case 2:   // I2
    case 11:  // BOOL
    case 18:  // UI2
      ar.Skip(2);
      return;
    case 3:   // I4
    case 4:   // R4
    case 10:  // ERROR
    case 19:  // UI4
    case 22:  // INT
    case 23:  // UINT
      ar.Skip(4);
      return;
    case 5:   // R8
    case 6:   // CY
    case 7:   // DATE
    case 20:  // I8
    case 21:  // UI8
      ar.Skip(8);
      return;
    case 8: {  // BSTR: byte length, then the bytes
      DWORD length;
      ar >> length;
      ar.Skip(length);
      return;
    }
    default: {
      const std::string detail = "variant of type " + std::to_string(vt) + " cannot be skipped";
      throw CArchiveException(CArchiveException::badClass, ar.m_strFileName, detail.c_str());
    }
  }
}

}  // namespace
}  // namespace qv

void SkipArchiveFields(CArchive& ar, int count) {
  using namespace qv;
  struct Level {
    long long remaining;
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
    int tag;
    ar >> tag;
    switch (tag) {
      case kTagByte:
      case kTagChar: ar.Skip(1); break;
      case kTagWord:
      case kTagShort: ar.Skip(2); break;
      case kTagInt:
      case kTagDword:
      case kTagCount:
      case kTagVersion:
      case kTagLong:
      case kTagFloat: ar.Skip(4); break;
      case kTagDouble: ar.Skip(8); break;
      case kTagString: {
        CString discarded;
        ar >> discarded;
        break;
      }
      case kTagPoint:
      case kTagSize: ar.Skip(8); break;
      case kTagRect: ar.Skip(16); break;
      case kTagTime:
      case kTagTimeSpan: ar.Skip(8); break;
      case kTagOleDate:
      case kTagOleDateSpan: ar.Skip(12); break;
      case kTagVariant: SkipVariant(ar); break;
      case kTagLogFont: ar.Skip(60); break;
      case kTagDataLength: {
        int length;
        ar >> length;
        level.rememberedLength = length;
        break;
      }
      case kTagData:
        if (level.rememberedLength > 0) ar.Skip(static_cast<ULONGLONG>(level.rememberedLength));
        break;
      case kTagNested: {
        int nested;
        ar >> nested;
        levels.push_back({nested, 0});  // 'level' is not used after this
        break;
      }
      default:
        // Unknown tag: only its four bytes are consumed.
        break;
    }
  }
}

int SkipExtraArchiveFields(CArchive& ar, int fieldsRead, int fieldsStored, int allowSkip) {
  if (fieldsRead == fieldsStored) return 1;
  if (!allowSkip) return 0;
  if (fieldsStored > fieldsRead) SkipArchiveFields(ar, fieldsStored - fieldsRead);
  return 1;
}
