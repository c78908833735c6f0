// KEY=value records exchanged with the configuration tool.
//
// Entry grammar: KEY=value| (plain form), or KEY(n)=value| (counted form,
// n the value's length in characters) when the value holds the separator
// or the equals sign, so that a reader takes the value whole. Every entry,
// the last included, ends with the separator; records of several items are
// joined by "||"; ";" separates list numbers and nested entries.
//
// Selectors (what a Get request asks for), compared after upper-casing:
// empty: every ordinary key; NAME: that key alone (the builder stops after
// it); PREFIX*: every key with that beginning; ~A~B: every ordinary key
// but those; +A: every ordinary key and the listed keys that begin with
// "+" (such keys are never given unless asked for); KEY+: the key in its
// exact (detailed) form.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

namespace qv::automation {

inline constexpr const char* kEntrySeparator = "|";
inline constexpr const char* kEquals = "=";
inline constexpr const char* kItemSeparator = "||";
inline constexpr const char* kListSeparator = ";";

// One entry in the plain or the counted form.
CString FormatRecordEntry(const CString& key, const CString& value, const CString& separator = kEntrySeparator,
                          const CString& equals = kEquals);
// An entry of a fixed text value ("1", "0", a fixed word).
CString FormatTextEntry(const CString& key, const char* text);
// Appends the pieces between separators (an empty piece between two
// adjacent separators too; a non-empty rest at the end).
void SplitRecordText(const CString& text, const CString& separator, std::vector<CString>& list);
// The selectors of a Get request: "~" and "+" selectors gathered into one
// combined selector at the end.
void SplitSelectors(const CString& request, std::vector<CString>& list);
// 1 for a selector that asks for several keys ("~", "+" or "*").
int IsMultiKeySelector(const CString& selector);
// Whether a builder is to give the key for the selector; the key is copied
// into currentKey, exact set when the selector asks for the key's exact form.
int IsRecordKeyWanted(const CString& key, CString& currentKey, int multi, const CString& selector, int& exact);
// Splits a set request into parallel lists of keys and values: keys and
// values apart (values not empty), or one entry KEY=value (values empty).
void ParseRecord(const CString& text, const CString& values, std::vector<CString>& keys,
                 std::vector<CString>& valuesOut, const CString& separator = kEntrySeparator,
                 const CString& equals = kEquals);

}  // namespace qv::automation
