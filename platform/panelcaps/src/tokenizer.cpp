// Field tokenizer of the device database: trimming, field and record
// splitting, numbers, sizes and ranges.
#include "tokenizer.h"

#include "qvcore/textlines.h"

namespace qvpanelcaps {

namespace {

// The database's blanks: a '\r' left by a line end counts too.
constexpr std::string_view kDatabaseBlanks = " \t\r";

}  // namespace

std::string Trim(std::string_view s) { return std::string(qv::TrimBlanks(s, kDatabaseBlanks)); }
std::string_view TrimView(std::string_view s) { return qv::TrimBlanks(s, kDatabaseBlanks); }

std::vector<std::string> SplitFields(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t p = text.find(sep, start);
    if (p == std::string_view::npos) {
      out.push_back(Trim(text.substr(start)));
      break;
    }
    out.push_back(Trim(text.substr(start, p - start)));
    start = p + 1;
  }
  return out;
}

std::vector<std::string> SplitRecord(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  // Whole runs between the marks are copied at once; "\\|" stands for a '|'
  // of the field itself.
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '|') {
      cur.append(text.substr(start, i - start)).push_back('|');
      start = ++i + 1;
    } else if (text[i] == '|') {
      cur.append(text.substr(start, i - start));
      out.push_back(Trim(cur));
      cur.clear();
      start = i + 1;
    }
  }
  cur.append(text.substr(start));
  out.push_back(Trim(cur));
  return out;
}

bool ParseInt(std::string_view s, int* out) {
  std::string_view t = qv::TrimBlanks(s, kDatabaseBlanks);
  if (t.empty() || t.size() > 12) return false;
  bool neg = false;
  if (t[0] == '-' || t[0] == '+') {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  }
  const auto digits = qv::ParseDigits(t, base, 0xFFFFFFFF);
  if (!digits) return false;
  long long v = static_cast<long long>(*digits);
  if (neg) v = -v;
  // Hexadecimal values up to 0xFFFFFFFF wrap into the signed range.
  if (base == 16 && v > 0x7FFFFFFFLL) v -= 0x100000000LL;
  if (v < -0x80000000LL || v > 0x7FFFFFFFLL) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ParseSize(std::string_view s, int* w, int* h) {
  std::string t = Trim(s);
  size_t x = t.find_first_of("xX");
  if (x == std::string::npos) return false;
  int a = 0;
  int b = 0;
  if (!ParseInt(std::string_view(t).substr(0, x), &a) || !ParseInt(std::string_view(t).substr(x + 1), &b)) return false;
  if (a < 1 || a > 0xFFFF || b < 1 || b > 0xFFFF) return false;
  *w = a;
  *h = b;
  return true;
}

bool ParseRange(std::string_view s, int* lo, int* hi) {
  std::string t = Trim(s);
  size_t dash = t.find('-', 1);  // a leading '-' would be a sign; ranges are not negative
  int a = 0;
  int b = 0;
  if (dash == std::string::npos) {
    if (!ParseInt(t, &a)) return false;
    b = a;
  } else if (!ParseInt(std::string_view(t).substr(0, dash), &a) ||
             !ParseInt(std::string_view(t).substr(dash + 1), &b)) {
    return false;
  }
  if (a < 0 || b < a) return false;
  *lo = a;
  *hi = b;
  return true;
}

bool SplitNameValue(std::string_view s, std::string* name, std::string* value) {
  size_t p = s.rfind('=');
  if (p == std::string_view::npos) return false;
  *name = Trim(s.substr(0, p));
  *value = Trim(s.substr(p + 1));
  return !name->empty();
}

// "NAME=TEXT" split at the first '=' (the text may hold '=').
bool SplitNameText(std::string_view s, std::string* name, std::string* text) {
  size_t p = s.find('=');
  if (p == std::string_view::npos) return false;
  *name = Trim(s.substr(0, p));
  *text = Trim(s.substr(p + 1));
  return !name->empty();
}

bool IsIntText(std::string_view s) {
  int v;
  return ParseInt(s, &v);
}

bool IsFlagText(std::string_view s) {
  std::string t = Trim(s);
  return t == "0" || t == "1";
}
}  // namespace qvpanelcaps
