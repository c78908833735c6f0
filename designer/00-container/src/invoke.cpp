/*
 * Writes and reads the invoke XML that carries a named call with string, number and array
 * arguments. FormatInvoke builds the text, and FormatEvent goes through it after putting the event
 * name in front. ParseInvoke accepts the same layout strictly, piece by piece, and hands array
 * bodies to ArrayItems; Int and Real later turn a parsed argument's text into a number.
 * ReplyString and ReplyArray build bare values without the invoke wrapper.
 */
#include "qvcontainer/invoke.h"

#include <cstdlib>

namespace qv::container {

namespace {

constexpr std::string_view kArgsOpen = "<arguments>";
constexpr std::string_view kArgsClose = "</arguments>";

// Takes an optional sign, digits and, with allowPoint, a single point: "-3.5" passes, "1.2.3"
// stops at its second point and "1e5" at the letter.
bool IsDecimal(std::string_view s, bool allowPoint) {
  if (s.empty()) return false;
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') continue;
    if (allowPoint && s[i] == '.' && !point) {
      point = true;
      continue;
    }
    return false;
  }
  return true;
}

// A colour number: "0x" and hexadecimal digits.
bool IsHexNumber(std::string_view s) {
  // The size test refuses a bare "0x", which has no digit after it.
  return s.size() > 2 && s.substr(0, 2) == "0x" &&
         s.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string_view::npos;
}

}  // namespace

// The point is allowed because strtoll stops there, so "12.7" gives 12. A missing argument or text
// that is not decimal gives 0; the argument's kind is not looked at.
long long Invoke::Int(std::size_t n) const {
  if (n >= args.size() || !IsDecimal(args[n].text, true)) return 0;
  return std::strtoll(args[n].text.c_str(), nullptr, 10);
}

double Invoke::Real(std::size_t n) const {
  if (n >= args.size() || !IsDecimal(args[n].text, true)) return 0;
  return std::strtod(args[n].text.c_str(), nullptr);
}

// With withArguments false the body stays empty, which ParseInvoke reports as hasArguments false;
// an empty args list with it true still writes the arguments element.
std::string FormatInvoke(std::string_view name, const std::vector<InvokeArg>& args, bool withArguments) {
  std::string out = "<invoke name=\"";
  out += name;
  out += "\" returntype=\"xml\">";
  if (withArguments) {
    out += kArgsOpen;
    for (const InvokeArg& a : args) {
      switch (a.kind) {
        case InvokeArg::Kind::String: out += "<string>" + a.text + "</string>"; break;
        case InvokeArg::Kind::Number: out += "<number>" + a.text + "</number>"; break;
        case InvokeArg::Kind::Array:
          out += "<array>";
          // Items are written as strings under ids counted from 0. ArrayItems ignores the ids on
          // reading and relies on the order.
          for (std::size_t i = 0; i < a.items.size(); ++i)
            out += "<property id=\"" + std::to_string(i) + "\"><string>" + a.items[i] + "</string></property>";
          out += "</array>";
          break;
      }
    }
    out += kArgsClose;
  }
  out += "</invoke>";
  return out;
}

// Returns nothing at the first departure from the layout; error may be null when the caller needs
// no reason.
std::optional<Invoke> ParseInvoke(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<Invoke> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.size() > kMaxInvokeLength) return fail("the call is too long");
  constexpr std::string_view kHead = "<invoke name=\"";
  constexpr std::string_view kType = "\" returntype=\"xml\">";
  constexpr std::string_view kTail = "</invoke>";
  if (text.substr(0, kHead.size()) != kHead) return fail("the call does not begin with an invoke element");
  std::size_t nameEnd = text.find(kType, kHead.size());
  if (nameEnd == std::string_view::npos) return fail("the invoke element has no return type");
  if (text.size() < kTail.size() || text.substr(text.size() - kTail.size()) != kTail)
    return fail("the call does not end with </invoke>");
  Invoke call;
  call.name = std::string(text.substr(kHead.size(), nameEnd - kHead.size()));
  if (call.name.empty() || call.name.find_first_of("<>\"") != std::string::npos)
    return fail("the call has no valid name");
  // The length cannot drop below zero: kType ends in a quote and a bracket, kTail in a letter and
  // a bracket, and kType has no opening bracket, so the two cannot overlap.
  std::string_view body = text.substr(nameEnd + kType.size(), text.size() - kTail.size() - nameEnd - kType.size());
  if (body.empty()) {
    call.hasArguments = false;
    return call;
  }
  // The size test must come first, as the last substr would otherwise start at a wrapped position.
  if (body.size() < kArgsOpen.size() + kArgsClose.size() || body.substr(0, kArgsOpen.size()) != kArgsOpen ||
      body.substr(body.size() - kArgsClose.size()) != kArgsClose)
    return fail("the call's arguments element is damaged");
  body = body.substr(kArgsOpen.size(), body.size() - kArgsOpen.size() - kArgsClose.size());
  std::size_t at = 0;
  // Arguments must follow one another directly; even a space between two of them is refused.
  while (at < body.size()) {
    if (call.args.size() == kMaxInvokeArguments) return fail("the call has too many arguments");
    if (body.substr(at, 7) == "<array>") {
      std::size_t end = body.find("</array>", at + 7);
      if (end == std::string_view::npos) return fail("an argument is not closed");
      // npos is the largest value, so the comparison is false when no further array opens.
      if (body.find("<array>", at + 7) < end) return fail("an array holds an array");
      call.args.push_back(InvokeArg::Array(ArrayItems(body.substr(at, end - at))));
      at = end + 8;
      continue;
    }
    bool number;
    if (body.substr(at, 8) == "<string>")
      number = false;
    else if (body.substr(at, 8) == "<number>")
      number = true;
    else
      return fail("an argument is neither a string, a number nor an array");
    std::string_view close = number ? "</number>" : "</string>";
    std::size_t end = body.find(close, at + 8);
    if (end == std::string_view::npos) return fail("an argument is not closed");
    InvokeArg arg{
        number ? InvokeArg::Kind::Number : InvokeArg::Kind::String, std::string(body.substr(at + 8, end - at - 8)), {}};
    if (number && !IsDecimal(arg.text, true) && !IsHexNumber(arg.text))
      return fail("a number argument is not a decimal number");
    call.args.push_back(std::move(arg));
    at = end + close.size();
  }
  return call;
}

// The event name becomes argument 0, so the caller's first argument arrives as argument 1.
std::string FormatEvent(std::string_view eventName, const std::vector<InvokeArg>& args) {
  std::vector<InvokeArg> all;
  all.reserve(args.size() + 1);
  all.push_back(InvokeArg::String(eventName));
  all.insert(all.end(), args.begin(), args.end());
  return FormatInvoke("ExternalInterface", all);
}

std::string ReplyString(std::string_view text) {
  std::string out = "<string>";
  out += text;
  out += "</string>";
  return out;
}

std::string ReplyArray(const std::vector<std::string>& items) {
  std::string out = "<array>";
  for (const std::string& s : items) out += ReplyString(s);
  out += "</array>";
  return out;
}

// Gives the text from the first open to the next close after it. A missing marker and nothing
// between the two both give an empty string.
std::string TextBetween(std::string_view text, std::string_view open, std::string_view close) {
  std::size_t a = text.find(open);
  if (a == std::string_view::npos) return {};
  a += open.size();
  std::size_t b = text.find(close, a);
  if (b == std::string_view::npos) return {};
  return std::string(text.substr(a, b - a));
}

// Works on a whole array element, on its inside or on a ReplyArray result. An unclosed string ends
// the search, and the items found before it are kept.
std::vector<std::string> ArrayItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t at = text.find("<array>");
  if (at == std::string_view::npos) at = 0;
  for (;;) {
    std::size_t a = text.find("<string>", at);
    if (a == std::string_view::npos) break;
    a += 8;
    std::size_t b = text.find("</string>", a);
    if (b == std::string_view::npos) break;
    items.emplace_back(text.substr(a, b - a));
    at = b + 9;
  }
  return items;
}

}  // namespace qv::container
