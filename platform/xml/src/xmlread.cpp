// The bounded XML reading: the nesting pre-scan and the reads around
// TinyXML.
//
// The pre-scan walks the text the way TinyXML's parser walks it, without
// building anything and without recursion: the same node kinds told apart
// by the same leading characters ("<?xml" in any case, "<!--",
// "<![CDATA[", "<!", "<" and a letter or "_" for an element, any other "<"
// an unknown node running to the next ">"), attributes as name, "=" and a
// quoted or bare value, text running to the next "<". In UTF-8 mode
// TinyXML steps over text and quoted values one character at a time by the
// length its lead byte gives (so a "<" or a quote inside a broken sequence
// is not seen); the scan steps the same way. A document read with an
// unknown encoding is read byte by byte until a declaration at the top
// names its encoding; the scan then follows both readings and keeps the
// deeper one. Wherever TinyXML would stop with an error the scan goes on,
// which can only find more nesting, never less.
#include "qvxml/xmlread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "qvcore/nocase.h"

namespace qv::xml {

namespace {

constexpr std::size_t kStop = static_cast<std::size_t>(-1);

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsAsciiAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// TinyXML takes every byte from 127 up as a letter.
bool IsNameStart(unsigned char c) { return c >= 127 || IsAsciiAlpha(c) || c == '_'; }
bool IsNameChar(unsigned char c) {
  return c >= 127 || IsAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':';
}

struct Outcome {
  int deepest = 0;
  std::size_t elements = 0;
  std::size_t deepAt = kStop;     // where the depth limit was passed
  std::size_t manyAt = kStop;     // where the element limit was passed
  std::size_t crowdedAt = kStop;  // the element that passed the attribute limit
};

class Scanner {
 public:
  Scanner(std::string_view text, const Limits& limits) : m_text(text), m_limits(limits) {}

  // The document from its start, as TiXmlDocument::Parse reads it.
  Outcome Document(TiXmlEncoding encoding) {
    bool utf8 = encoding == TIXML_ENCODING_UTF8;
    bool unknown = encoding == TIXML_ENCODING_UNKNOWN;
    if (unknown && At(0) == 0xEF && At(1) == 0xBB && At(2) == 0xBF) {
      utf8 = true;
      unknown = false;
    }
    Outcome outcome;
    TopLevel(0, utf8, unknown, outcome);
    return outcome;
  }

 private:
  unsigned char At(std::size_t i) const { return i < m_text.size() ? static_cast<unsigned char>(m_text[i]) : 0; }

  bool StartsWith(std::size_t i, const char* tag, bool noCase) const {
    for (std::size_t k = 0; tag[k]; ++k) {
      const unsigned char c = At(i + k);
      if (c == 0) return false;
      const char t = tag[k];
      if (noCase ? qv::AsciiLower(static_cast<char>(c)) != qv::AsciiLower(t) : static_cast<char>(c) != t) return false;
    }
    return true;
  }

  std::size_t SkipSpace(std::size_t i, bool utf8) const {
    while (At(i)) {
      if (utf8 && At(i) == 0xEF &&
          ((At(i + 1) == 0xBB && At(i + 2) == 0xBF) ||
           (At(i + 1) == 0xBF && (At(i + 2) == 0xBE || At(i + 2) == 0xBF)))) {
        i += 3;
        continue;
      }
      if (!IsSpace(At(i))) break;
      ++i;
    }
    return i;
  }

  // One character of text or of a quoted value.
  std::size_t Step(std::size_t i, bool utf8) const {
    if (!utf8) return i + 1;
    const int length = TiXmlBase::utf8ByteTable[At(i)];
    return i + static_cast<std::size_t>(length > 0 ? length : 1);
  }

  // Text up to the end mark (its first byte checked at each character's
  // start): the position after the mark, or kStop at the end of the text.
  std::size_t TextUntil(std::size_t i, char mark, bool utf8) const {
    while (At(i) && At(i) != static_cast<unsigned char>(mark)) i = IsSpace(At(i)) ? i + 1 : Step(i, utf8);
    if (!At(i)) return kStop;
    return At(i + 1) ? i + 1 : kStop;
  }

  // Byte by byte up to the end mark: the position after it, or kStop.
  std::size_t BytesUntil(std::size_t i, const char* mark) const {
    while (At(i) && !StartsWith(i, mark, false)) ++i;
    if (!At(i)) return kStop;
    return i + std::strlen(mark);
  }

  // An attribute from its name: the position after its value, or kStop.
  std::size_t Attribute(std::size_t i, bool utf8) const {
    i = SkipSpace(i, utf8);
    if (!IsNameStart(At(i))) return kStop;
    while (IsNameChar(At(i))) ++i;
    i = SkipSpace(i, utf8);
    if (At(i) != '=') return kStop;
    i = SkipSpace(i + 1, utf8);
    const unsigned char quote = At(i);
    if (quote == '"' || quote == '\'') return TextUntil(i + 1, static_cast<char>(quote), utf8);
    while (At(i) && !IsSpace(At(i)) && At(i) != '/' && At(i) != '>') {
      if (At(i) == '"' || At(i) == '\'') return kStop;
      ++i;
    }
    return i;
  }

  // "<?xml ...": the position after it, or kStop.
  std::size_t Declaration(std::size_t i, bool utf8) const {
    i += 5;
    while (At(i)) {
      if (At(i) == '>') return i + 1;
      i = SkipSpace(i, utf8);
      if (StartsWith(i, "version", true) || StartsWith(i, "encoding", true) || StartsWith(i, "standalone", true)) {
        i = Attribute(i, utf8);
        if (i == kStop) return kStop;
      } else {
        while (At(i) && At(i) != '>' && !IsSpace(At(i))) ++i;
      }
    }
    return kStop;
  }

  // A node that is no element, starting at its "<": the position after
  // it, or kStop. `declaration` tells that it was a declaration.
  std::size_t OtherNode(std::size_t i, bool utf8, bool* declaration) const {
    if (declaration) *declaration = false;
    if (StartsWith(i, "<?xml", true)) {
      if (declaration) *declaration = true;
      return Declaration(i, utf8);
    }
    if (StartsWith(i, "<!--", false)) {
      const std::size_t end = BytesUntil(i + 4, "-->");
      return end == kStop || !At(end) ? kStop : end;
    }
    if (StartsWith(i, "<![CDATA[", false)) {
      const std::size_t end = BytesUntil(i + 9, "]]>");
      return end == kStop || !At(end) ? kStop : end;
    }
    // An unknown node: everything up to the next ">".
    std::size_t k = i + 1;
    while (At(k) && At(k) != '>') ++k;
    return At(k) ? k + 1 : kStop;
  }

  bool IsElementStart(std::size_t i) const { return At(i) == '<' && IsNameStart(At(i + 1)); }

  // The top level of the document from i.
  void TopLevel(std::size_t i, bool utf8, bool unknown, Outcome& outcome) {
    i = SkipSpace(i, utf8);
    while (i != kStop && At(i)) {
      i = SkipSpace(i, utf8);
      if (At(i) != '<') return;
      if (IsElementStart(i) && !StartsWith(i, "<?xml", true) && !StartsWith(i, "<!", false)) {
        i = Element(i, utf8, outcome);
      } else {
        bool declaration = false;
        i = OtherNode(i, utf8, &declaration);
        if (declaration && unknown && i != kStop) {
          // The declaration names the encoding of the rest: follow the
          // rest read both ways.
          Outcome asUtf8 = outcome, asBytes = outcome;
          TopLevel(i, true, false, asUtf8);
          TopLevel(i, false, false, asBytes);
          outcome = Merge(asUtf8, asBytes);
          return;
        }
      }
      if (i == kStop || Failed(outcome)) return;
      i = SkipSpace(i, utf8);
    }
  }

  static Outcome Merge(const Outcome& a, const Outcome& b) {
    Outcome m;
    m.deepest = std::max(a.deepest, b.deepest);
    m.elements = std::max(a.elements, b.elements);
    m.deepAt = std::min(a.deepAt, b.deepAt);
    m.manyAt = std::min(a.manyAt, b.manyAt);
    m.crowdedAt = std::min(a.crowdedAt, b.crowdedAt);
    return m;
  }

  static bool Failed(const Outcome& outcome) {
    return outcome.deepAt != kStop || outcome.manyAt != kStop || outcome.crowdedAt != kStop;
  }

  // An element and everything inside it, from the "<" of its start tag:
  // the position after its end, or kStop. One loop with a depth counter:
  // no recursion.
  std::size_t Element(std::size_t i, bool utf8, Outcome& outcome) {
    int depth = 0;
    bool inStartTag = true;
    for (;;) {
      if (inStartTag) {
        ++outcome.elements;
        if (outcome.elements > m_limits.maxElements) {
          outcome.manyAt = i;
          return kStop;
        }
        // The element stands one level below those open around it (TinyXML
        // keeps it even when its start tag turns out broken).
        outcome.deepest = std::max(outcome.deepest, depth + 1);
        if (depth + 1 > m_limits.maxDepth) {
          outcome.deepAt = i;
          return kStop;
        }
        std::size_t p = SkipSpace(i + 1, utf8);
        if (!IsNameStart(At(p))) return kStop;
        while (IsNameChar(At(p))) ++p;
        bool closed = false;
        std::size_t attributes = 0;
        for (;;) {
          p = SkipSpace(p, utf8);
          if (!At(p)) return kStop;
          if (At(p) == '/') {
            if (At(p + 1) != '>') return kStop;
            p += 2;
            closed = true;
            break;
          }
          if (At(p) == '>') {
            ++p;
            break;
          }
          if (++attributes > m_limits.maxAttributes) {
            outcome.crowdedAt = i;
            return kStop;
          }
          p = Attribute(p, utf8);
          if (p == kStop || !At(p)) return kStop;
        }
        if (closed) {
          if (depth == 0) return p;
        } else {
          ++depth;
        }
        i = p;
        inStartTag = false;
      }
      // The content of the innermost open element, from i.
      std::size_t p = SkipSpace(i, utf8);
      bool next = false;
      while (At(p)) {
        if (At(p) != '<') {
          // Text up to the next "<", which must be followed by more.
          while (At(p) && At(p) != '<') p = IsSpace(At(p)) ? p + 1 : Step(p, utf8);
          if (!At(p) || !At(p + 1)) return kStop;
        } else if (StartsWith(p, "</", false)) {
          // The end tag of the open element.
          p += 2;
          while (IsNameChar(At(p))) ++p;
          p = SkipSpace(p, utf8);
          if (At(p) != '>') return kStop;
          ++p;
          if (--depth == 0) return p;
        } else if (IsElementStart(p) && !StartsWith(p, "<?xml", true) && !StartsWith(p, "<!", false)) {
          i = p;
          inStartTag = true;
          next = true;
          break;
        } else {
          p = OtherNode(p, utf8, nullptr);
          if (p == kStop) return kStop;
        }
        p = SkipSpace(p, utf8);
      }
      if (!next) return kStop;
    }
  }

  std::string_view m_text;
  const Limits& m_limits;
};

int LineOf(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string CheckWith(std::string_view text, TiXmlEncoding encoding, const Limits& limits) {
  if (text.size() > limits.maxBytes) return "is larger than " + std::to_string(limits.maxBytes) + " bytes";
  Scanner scanner(text, limits);
  const Outcome outcome = scanner.Document(encoding);
  if (outcome.deepAt != kStop)
    return "nests deeper than " + std::to_string(limits.maxDepth) + " elements at line " +
           std::to_string(LineOf(text, outcome.deepAt));
  if (outcome.manyAt != kStop)
    return "holds more than " + std::to_string(limits.maxElements) + " elements (line " +
           std::to_string(LineOf(text, outcome.manyAt)) + ")";
  if (outcome.crowdedAt != kStop)
    return "holds an element of more than " + std::to_string(limits.maxAttributes) + " attributes (line " +
           std::to_string(LineOf(text, outcome.crowdedAt)) + ")";
  return std::string();
}

void Refuse(TiXmlDocument& document, const std::string& why, std::string* error) {
  document.Clear();
  document.ClearError();
  document.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
  if (error) *error = why;
}

// TinyXML steps over a multi-byte character by its lead byte's length
// even at the end of the text: the buffer it reads is followed by zeros
// enough to cover the longest step.
std::string Padded(std::string_view text) {
  std::string buffer(text);
  buffer.append(4, '\0');
  return buffer;
}

}  // namespace

std::string CheckText(std::string_view text, const Limits& limits) {
  // Whatever encoding the parser will be told: an unknown one covers the
  // byte reading and both readings after a declaration, UTF-8 the rest.
  std::string why = CheckWith(text, TIXML_ENCODING_UNKNOWN, limits);
  return why.empty() ? CheckWith(text, TIXML_ENCODING_UTF8, limits) : why;
}

int NestingDepth(std::string_view text) {
  Limits unlimited;
  unlimited.maxBytes = static_cast<std::size_t>(-1);
  unlimited.maxDepth = 1 << 30;
  unlimited.maxElements = static_cast<std::size_t>(-1);
  unlimited.maxAttributes = static_cast<std::size_t>(-1);
  Scanner scanner(text, unlimited);
  Outcome a = scanner.Document(TIXML_ENCODING_UNKNOWN);
  Outcome b = scanner.Document(TIXML_ENCODING_UTF8);
  return std::max(a.deepest, b.deepest);
}

bool Parse(TiXmlDocument& document, std::string_view text, TiXmlEncoding encoding, std::string* error,
           const Limits& limits) {
  const std::string why = CheckWith(text, encoding, limits);
  if (!why.empty()) {
    Refuse(document, why, error);
    return false;
  }
  document.Clear();
  document.ClearError();
  const std::string buffer = Padded(text);
  document.Parse(buffer.c_str(), nullptr, encoding);
  if (!document.Error()) return true;
  if (error) {
    if (document.ErrorId() == TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY)
      *error = "is empty";
    else
      *error = std::string("is no well-formed XML: ") + document.ErrorDesc() + " (line " +
               std::to_string(document.ErrorRow()) + ", column " + std::to_string(document.ErrorCol()) + ")";
  }
  return false;
}

bool ParseElement(TiXmlElement& element, std::string_view text, TiXmlEncoding encoding, std::string* error,
                  const Limits& limits) {
  const std::string why = CheckWith(text, encoding, limits);
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  const std::string buffer = Padded(text);
  if (element.Parse(buffer.c_str(), nullptr, encoding)) return true;
  if (error) *error = "is no well-formed XML element";
  return false;
}

bool ReadFileText(const std::string& nativePath, std::string& text, std::string* error, const Limits& limits) {
  text.clear();
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = std::string("cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = "is no file";
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limits.maxBytes) {
    if (error) *error = "is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return false;
  }
  // Read to the end, but never past the bound (the file may grow).
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::string("cannot be read (") + std::strerror(errno) + ")";
      text.clear();
      return false;
    }
    if (got == 0) break;
    if (text.size() + static_cast<std::size_t>(got) > limits.maxBytes) {
      if (error) *error = "is larger than " + std::to_string(limits.maxBytes) + " bytes";
      text.clear();
      return false;
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

bool Load(TiXmlDocument& document, const std::string& nativePath, TiXmlEncoding encoding, std::string* error,
          const Limits& limits) {
  document.SetValue(nativePath);
  std::string raw;
  std::string why;
  if (!ReadFileText(nativePath, raw, &why, limits)) {
    document.Clear();
    document.ClearError();
    // A file that does not open is TinyXML's own error; one refused is
    // marked as any refusal of the check.
    const bool opened = why.rfind("cannot be opened", 0) != 0;
    document.SetError(opened ? TiXmlBase::TIXML_ERROR : TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr,
                      TIXML_ENCODING_UNKNOWN);
    if (error) *error = why;
    return false;
  }
  // As TinyXML's own file loading: the text ends at a zero byte, "\r\n"
  // and a lone "\r" become "\n".
  std::string text;
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size() && raw[i] != '\0'; ++i) {
    if (raw[i] == '\r') {
      text += '\n';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else {
      text += raw[i];
    }
  }
  if (text.empty()) {
    document.Clear();
    document.ClearError();
    document.SetError(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    if (error) *error = "is empty";
    return false;
  }
  const bool read = Parse(document, text, encoding, error, limits);
  document.SetValue(nativePath);
  return read;
}

std::string ErrorText(const TiXmlDocument& document, const std::string& message) {
  return document.ErrorId() == TiXmlBase::TIXML_ERROR ? message : std::string(document.ErrorDesc());
}

}  // namespace qv::xml
