// The tagged field encoding of records that programs with more or fewer
// fields than the writer must still read: every value follows a 32-bit
// type tag, and a record opens with its own field count (tag 6).
#pragma once

#include "qvarchive/archive.h"

namespace qv {

// Type tags of the tagged encoding.
enum ArchiveTag : int {
  kTagByte = 0,          // 1 byte
  kTagWord = 1,          // 16-bit value
  kTagInt = 2,           // 32-bit integer
  kTagDword = 3,         // 32-bit unsigned
  kTagFloat = 4,         // 32-bit float
  kTagDouble = 5,        // 64-bit float
  kTagCount = 6,         // 32-bit integer: a record's field count
  kTagShort = 7,         // 16-bit signed
  kTagChar = 8,          // 1 character
  kTagVersion = 9,       // 32-bit integer: the file-version field
  kTagLong = 10,         // 32-bit integer: flags and numbers
  kTagString = 11,       // a string in the archive form
  kTagPoint = 12,        // two 32-bit integers
  kTagSize = 13,         // two 32-bit integers
  kTagRect = 14,         // four 32-bit integers
  kTagTime = 15,         // 64-bit seconds
  kTagTimeSpan = 16,     // 64-bit seconds
  kTagOleDate = 17,      // 32-bit status, double
  kTagOleDateSpan = 18,  // 32-bit status, double
  kTagVariant = 19,      // 16-bit variant type, then its value
  kTagLogFont = 20,      // 60 bytes
  kTagDataLength = 21,   // 32-bit length of the data field that follows
  kTagData = 22,         // raw bytes, as many as the preceding length
  kTagNested = 24,       // 32-bit count, then a nested record of that many fields
};

// Writers of single tagged fields.
void WriteTaggedCount(CArchive& ar, int count);
void WriteTaggedVersion(CArchive& ar, int version);
void WriteTaggedLong(CArchive& ar, LONG value);
void WriteTaggedDword(CArchive& ar, DWORD value);
void WriteTaggedWord(CArchive& ar, WORD value);
void WriteTaggedString(CArchive& ar, const CString& value);
void WriteTaggedLogFont(CArchive& ar, const BYTE (&logFont)[60]);
// The pair (21, length) (22, bytes).
void WriteTaggedData(CArchive& ar, const void* data, DWORD length);
// Tag 24 and the count; the caller then writes the nested record.
void WriteTaggedNested(CArchive& ar, int count);

// Readers of single tagged fields: the stored tag is read and ignored (the
// order of fields places the values), then the value of the kind expected.
int ReadTaggedInt(CArchive& ar);
DWORD ReadTaggedDword(CArchive& ar);
WORD ReadTaggedWord(CArchive& ar);
CString ReadTaggedString(CArchive& ar);
void ReadTaggedLogFont(CArchive& ar, BYTE (&logFont)[60]);
// The (21, length) (22, bytes) pair; the length is checked against the data.
std::vector<BYTE> ReadTaggedData(CArchive& ar);

}  // namespace qv

// Reads and discards count fields of a loading archive (nothing for a count
// of 0 or less). Nested records are skipped whole; a tag-22 field skips as
// many bytes as the nearest tag-21 field before it at the same level gave.
// An unknown tag consumes only its four bytes.
void SkipArchiveFields(CArchive& ar, int count);
// Reads count fields of a loading archive as SkipArchiveFields steps over
// them, and writes each to the storing archive `to` as read (a string
// keeps its characters and its width; its length prefix is written in the
// shortest form). Lets a reader take one record out of a stream whole and
// read it apart from the rest.
void CopyArchiveFields(CArchive& from, CArchive& to, int count);

// 1 when fieldsRead equals fieldsStored. Otherwise 0 when allowSkip is 0;
// with allowSkip set, skips the surplus stored fields (none when
// fieldsStored is not greater) and returns 1.
int SkipExtraArchiveFields(CArchive& ar, int fieldsRead, int fieldsStored, int allowSkip);
