/*
 * Writes values as text entries of key, equals sign, value and separator, reads such entries back,
 * and decides which keys a request selects. A value that itself holds the separator or the equals
 * sign travels with its length in brackets after the key, which lets ParseRecord take it whole
 * instead of cutting it at the first separator. SplitSelectors breaks a request into selectors,
 * and IsRecordKeyWanted tests one key against one selector. The functions keep no state between
 * calls, and those that fill lists append without clearing them.
 */
#include "qvshell/toolrecords.h"

#include <algorithm>
#include <cstdlib>

namespace qv::automation {

namespace {

bool StartsWith(const CString& text, const CString& start) { return text.Left(start.GetLength()) == start; }
bool Has(const CString& text, const CString& part) { return text.Find(part) >= 0; }

// The decimal count between the brackets of a counted key; -1 when the
// text there is no count.
int CountOf(const CString& text) {
  // Nine digits at most keep the number within an int. Empty brackets are no count either, so such
  // a key is taken as it stands.
  if (text.IsEmpty() || text.GetLength() > 9) return -1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return -1;
  return std::atoi(text);
}

}  // namespace

CString FormatRecordEntry(const CString& key, const CString& value, const CString& separator, const CString& equals) {
  if (Has(value, separator) || Has(value, equals)) {
    // With "|" and "=", key K and value a=b give K(3)=a=b|.
    CString entry;
    entry.Format("%s(%d)", key.GetString(), value.GetLength());
    return entry + equals + value + separator;
  }
  return key + equals + value + separator;
}

CString FormatTextEntry(const CString& key, const char* text) { return FormatRecordEntry(key, text); }

void SplitRecordText(const CString& text, const CString& separator, std::vector<CString>& list) {
  if (separator.IsEmpty()) {
    if (!text.IsEmpty()) list.push_back(text);
    return;
  }
  // The pieces are read where they lie: a long text of many pieces from
  // the tool costs its length, not its length times its pieces.
  int from = 0;
  for (int at = text.Find(separator, from); at >= 0; at = text.Find(separator, from)) {
    list.push_back(text.Mid(from, at - from));
    from = at + separator.GetLength();
  }
  // A separator at the end adds no empty piece, while empty pieces in between are kept: "a||b|"
  // gives "a", "" and "b".
  if (from < text.GetLength()) list.push_back(text.Mid(from));
}

// Pieces that begin with "~" or "+" are joined into one selector, placed last, because they have
// to be judged together: "A|~B|~C" gives "A" and "~B~C".
void SplitSelectors(const CString& request, std::vector<CString>& list) {
  std::vector<CString> pieces;
  SplitRecordText(request, kEntrySeparator, pieces);
  if (pieces.empty()) pieces.push_back(CString());
  CString combined;
  bool plainMet = false;
  for (const CString& piece : pieces) {
    if (StartsWith(piece, "~") || StartsWith(piece, "+")) {
      combined += piece;
    } else {
      if (!piece.IsEmpty()) plainMet = true;
      list.push_back(piece);
    }
  }
  if (!combined.IsEmpty() && (list.empty() || plainMet)) list.push_back(combined);
}

int IsMultiKeySelector(const CString& selector) {
  if (selector.IsEmpty()) return 0;
  return StartsWith(selector, "~") || StartsWith(selector, "+") || Has(selector, "*") ? 1 : 0;
}

// The order of the tests matters, since the first that applies decides. Case is ignored, but
// currentKey gets the key as it was given, even when the answer is 0.
int IsRecordKeyWanted(const CString& keyIn, CString& currentKey, int multi, const CString& selectorIn, int& exact) {
  currentKey = keyIn;
  exact = 0;
  CString key = keyIn;
  key.MakeUpper();
  CString selector = selectorIn;
  selector.MakeUpper();
  if (selector.IsEmpty()) return StartsWith(key, "+") ? 0 : 1;
  if (selector == key) return 1;
  if (StartsWith(selector, "+") && !StartsWith(key, "+")) return 1;
  if (StartsWith(selector, key + "+")) {
    // For key NAME the selector "NAME+" sets exact, while "NAME+X" wants the key but leaves exact
    // 0.
    exact = selector == key + "+" ? 1 : 0;
    return 1;
  }
  if (selector.Right(1) == "*") return StartsWith(key, selector.Left(selector.GetLength() - 1)) ? 1 : 0;
  if (StartsWith(key, "+") && !Has(selector, "+")) return 0;
  if (StartsWith(selector, "~") || StartsWith(selector, "+")) {
    if (StartsWith(selector, "+") || Has(selector, "+")) return Has(selector, "+" + key) ? 1 : 0;
    if (StartsWith(key, "+")) return 0;
    // "~A~B" wants the keys it does not list.
    return Has(selector, "~" + key) ? 0 : 1;
  }
  return multi ? 1 : 0;
}

void ParseRecord(const CString& text, const CString& valuesIn, std::vector<CString>& keys, std::vector<CString>& values,
                 const CString& separator, const CString& equals) {
  if (!valuesIn.IsEmpty()) {
    std::vector<CString> names;
    SplitRecordText(text, separator, names);
    // The values are read where they lie, from the place after the last.
    const int length = valuesIn.GetLength();
    int from = 0;
    for (const CString& name : names) {
      // Names left over once the values run out are dropped, so keys and values stay paired.
      if (from >= length) break;
      const int open = name.Find('(');
      const int close = name.Find(')');
      const int count = open >= 0 && close > open ? CountOf(name.Mid(open + 1, close - open - 1)) : -1;
      if (count >= 0) {
        // A count larger than what is left takes only the rest. Names "A(3)|B" with values "x|y|z"
        // give A "x|y", then skip the separator and give B "z".
        const int taken = std::min(count, length - from);
        keys.push_back(name.Left(open));
        values.push_back(valuesIn.Mid(from, taken));
        from += taken;
        if (!separator.IsEmpty() && valuesIn.Mid(from, separator.GetLength()) == separator)
          from += separator.GetLength();
        continue;
      }
      keys.push_back(name);
      const int at = separator.IsEmpty() ? -1 : valuesIn.Find(separator, from);
      if (at < 0) {
        values.push_back(valuesIn.Mid(from));
        from = length;
      } else {
        values.push_back(valuesIn.Mid(from, at - from));
        from = at + separator.GetLength();
      }
    }
    return;
  }
  // Without separate values the text is read as a single entry; whatever follows its value is
  // ignored, and a text without the equals sign adds nothing.
  const int eq = text.Find(equals);
  if (eq < 0) return;
  const CString head = text.Left(eq);
  const CString after = text.Mid(eq + equals.GetLength());
  const int open = head.Find('(');
  const int close = head.Find(')');
  const int count = open >= 0 && close > open ? CountOf(head.Mid(open + 1, close - open - 1)) : -1;
  if (count >= 0) {
    keys.push_back(head.Left(open));
    values.push_back(after.Left(count));
    return;
  }
  keys.push_back(head);
  const int at = after.Find(separator);
  values.push_back(at < 0 ? after : after.Left(at));
}

}  // namespace qv::automation
