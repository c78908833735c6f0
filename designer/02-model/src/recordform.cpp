/*
 * Decides the form of an object record, keeps the failure state in the archive's context, and
 * reads or writes tagged levels, which are a count followed by fields. Reader and writer keep
 * their own tally of fields against that count and refuse a field once it is used up. Callers
 * chain the calls with &&, so the first refusal ends the level. Fields carry no names here, so
 * both sides must call in the same order.
 */
#include "qvmodel/recordform.h"

#include "qvcore/stringtable.h"

namespace qv::model {

ObjectRecordForm ChooseObjectRecordForm(const CArchive& ar) {
  // The tagged flag outranks the version: a tagged archive is never tested against
  // kCurrentFormatVersion.
  if (ar.Context().taggedFormat) return ObjectRecordForm::tagged;
  if (ar.Context().fileVersion >= kCurrentFormatVersion) return ObjectRecordForm::current;
  return ObjectRecordForm::legacy;
}

void NoteRecordFailure(CArchive& ar, const CString& message) {
  ar.Context().recordFailed = true;
  // The first message that isn't empty stays. As an exception climbs through nested records, the
  // innermost text wins, and an empty message sets the flag but leaves room for an outer record's
  // text.
  if (ar.Context().recordFailure.IsEmpty()) ar.Context().recordFailure = message;
}

bool RecordFailed(const CArchive& ar) { return ar.Context().recordFailed; }

const CString& RecordFailureMessage(const CArchive& ar) { return ar.Context().recordFailure; }

CString RecordFailureText(const CArchive& ar, const char* typeName) {
  // The loaded string serves as a format with typeName as its one argument, so its placeholder
  // must suit a const char*.
  CString format = LoadStringOrEmpty(ar.IsLoading() ? kLoadErrorTextId : kSaveErrorTextId);
  CString text;
  text.Format(format.GetString(), typeName);
  return text;
}

// Consumes the level's count from the archive, so construct the reader exactly where the level
// starts.
TaggedLevelReader::TaggedLevelReader(CArchive& ar) : m_ar(ar) { m_stored = ReadTaggedInt(ar); }

bool TaggedLevelReader::Int(int& target) {
  // On refusal the target is left untouched, so a field absent from a shorter record keeps the
  // value it had before.
  if (!More()) return false;
  target = ReadTaggedInt(m_ar);
  ++m_read;
  return true;
}

bool TaggedLevelReader::Dword(DWORD& target) {
  if (!More()) return false;
  target = ReadTaggedDword(m_ar);
  ++m_read;
  return true;
}

bool TaggedLevelReader::Word(WORD& target) {
  if (!More()) return false;
  target = ReadTaggedWord(m_ar);
  ++m_read;
  return true;
}

bool TaggedLevelReader::String(CString& target) {
  if (!More()) return false;
  target = ReadTaggedString(m_ar);
  ++m_read;
  return true;
}

// The array reference makes the compiler reject a buffer that isn't 60 bytes long.
bool TaggedLevelReader::LogFont(BYTE (&target)[60]) {
  if (!More()) return false;
  ReadTaggedLogFont(m_ar, target);
  ++m_read;
  return true;
}

// Takes one field of this level and hands its value to the caller as the count of the level inside
// it.
bool TaggedLevelReader::Nested(int& nestedCount) {
  if (!More()) return false;
  nestedCount = ReadTaggedInt(m_ar);
  ++m_read;
  return true;
}

void TaggedLevelReader::SkipSurplus() {
  // Passes over fields stored beyond those read, so the archive stands at the end of the level for
  // whatever is read next.
  if (m_stored > m_read) SkipExtraArchiveFields(m_ar, m_read, m_stored, 1);
}

TaggedLevelWriter::TaggedLevelWriter(CArchive& ar, int count) : m_ar(ar), m_count(count) {
  WriteTaggedCount(ar, count);
}

// Counts the field before it is written; each write method calls this first and writes nothing
// when it refuses.
bool TaggedLevelWriter::Next() {
  if (!More()) return false;
  ++m_written;
  return true;
}

bool TaggedLevelWriter::Int(int value) {
  if (!Next()) return false;
  WriteTaggedCount(m_ar, value);
  return true;
}

// Values written with Version or Long are read back with TaggedLevelReader::Int, as CResContainer
// does.
bool TaggedLevelWriter::Version(int value) {
  if (!Next()) return false;
  WriteTaggedVersion(m_ar, value);
  return true;
}

bool TaggedLevelWriter::Long(int value) {
  if (!Next()) return false;
  WriteTaggedLong(m_ar, value);
  return true;
}

bool TaggedLevelWriter::Dword(DWORD value) {
  if (!Next()) return false;
  WriteTaggedDword(m_ar, value);
  return true;
}

bool TaggedLevelWriter::Word(WORD value) {
  if (!Next()) return false;
  WriteTaggedWord(m_ar, value);
  return true;
}

bool TaggedLevelWriter::String(const CString& value) {
  if (!Next()) return false;
  WriteTaggedString(m_ar, value);
  return true;
}

bool TaggedLevelWriter::LogFont(const BYTE (&value)[60]) {
  if (!Next()) return false;
  WriteTaggedLogFont(m_ar, value);
  return true;
}

bool TaggedLevelWriter::Nested(int nestedCount) {
  if (!Next()) return false;
  WriteTaggedNested(m_ar, nestedCount);
  return true;
}

}  // namespace qv::model
