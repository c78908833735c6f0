// The text form of the calls between the design program and a page's
// graphics container, in both directions.
//
// A call is one line:
//   <invoke name="NAME" returntype="xml"><arguments>ARGS</arguments></invoke>
// where ARGS are, in order, texts between <string> and </string> and
// numbers between <number> and </number>. Texts (whole XML documents too)
// stand between the string tags as they are, without escaping, so a text
// ends at the first "</string>" after its start. A call may leave out the
// arguments element; it then has no arguments.
//
// Replies are "Success", "Fail", a returned text "<string>...</string>" or
// a list "<array><string>...</string>...</array>".
//
// Everything here is bounded: a call longer than kMaxInvokeLength or with
// more than kMaxInvokeArguments arguments is refused by the reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::container {

inline constexpr std::size_t kMaxInvokeLength = 8u << 20;
inline constexpr std::size_t kMaxInvokeArguments = 64;

// An argument: a text, a number (its digits as written) or a list of texts
// ("<array>" with one "<property id=...><string>" per item).
struct InvokeArg {
  enum class Kind { String, Number, Array };
  Kind kind = Kind::String;
  std::string text;                // a string's text, a number's digits
  std::vector<std::string> items;  // an array's texts

  static InvokeArg String(std::string_view s) { return {Kind::String, std::string(s), {}}; }
  static InvokeArg Number(long long n) { return {Kind::Number, std::to_string(n), {}}; }
  static InvokeArg Real(std::string_view digits) { return {Kind::Number, std::string(digits), {}}; }
  static InvokeArg Array(std::vector<std::string> items) { return {Kind::Array, {}, std::move(items)}; }
  bool operator==(const InvokeArg&) const = default;
};

struct Invoke {
  std::string name;
  std::vector<InvokeArg> args;
  bool hasArguments = true;  // false: the call had no arguments element

  // The n-th argument's text (empty when there is none).
  std::string Text(std::size_t n) const { return n < args.size() ? args[n].text : std::string(); }
  // The n-th argument read as a decimal integer (0 when missing or not a number).
  long long Int(std::size_t n) const;
  // The n-th argument read as a decimal real (0 when missing or not a number).
  double Real(std::size_t n) const;
};

// Writes a call. Without `withArguments` the arguments element is left out
// (then `args` must be empty).
std::string FormatInvoke(std::string_view name, const std::vector<InvokeArg>& args, bool withArguments = true);

// Reads a call; nullopt with the reason in `error` when it is not one.
std::optional<Invoke> ParseInvoke(std::string_view text, std::string* error = nullptr);

// An event of the container: a call named "ExternalInterface" whose first
// string argument is the event's name.
std::string FormatEvent(std::string_view eventName, const std::vector<InvokeArg>& args);

// Replies.
inline const char kReplySuccess[] = "<string>Success</string>";
inline const char kReplyFail[] = "<string>Fail</string>";
std::string ReplyString(std::string_view text);
std::string ReplyArray(const std::vector<std::string>& items);

// The text between the first `open` and the following `close` of `text`;
// empty when either is missing.
std::string TextBetween(std::string_view text, std::string_view open, std::string_view close);
// Every text between `open` and the following `close`, from the first
// "<array>" on (the whole text when there is none), in order.
std::vector<std::string> ArrayItems(std::string_view text);

}  // namespace qv::container
