// Reading XML from outside (library files, packages, project records, the
// pages' exchange, property files) with TinyXML, bounded.
//
// TinyXML builds, walks and frees a document recursively, one stack frame
// per level of element nesting, and keeps every node in memory: a text
// nested some ten thousand levels deep overflows the stack, a large one
// exhausts memory. Every reader of outside XML goes through this header,
// which checks the text before TinyXML sees it:
// - its size in bytes (Limits::maxBytes);
// - the deepest element nesting (Limits::maxDepth), by a pre-scan of the
//   text that follows TinyXML's grammar closely enough never to count less
//   than TinyXML would nest: start tags, end tags, empty-element tags,
//   quoted attribute values (which may hold "<" and ">"), comments, CDATA
//   sections and the "<!...>"/"<?...>" forms. Where the two disagree (bad
//   markup) the scan counts more, never fewer, levels;
// - the number of elements (Limits::maxElements);
// - the number of attributes of one element (Limits::maxAttributes):
//   TinyXML looks each attribute it reads up among those the element has
//   already (a duplicate is an error), which takes time that grows with
//   the square of an element's attributes.
// A refused text builds nothing. Files are read only when they are regular
// files (a folder named like a file is refused, as is a device), within
// the size bound, with the line ends TinyXML's own file loading makes
// ("\r\n" and a lone "\r" become "\n").
//
// Messages are lower-case clauses for the caller to put after its own
// subject (a file name, a record): "nests deeper than 256 elements at line
// 12", "is larger than 16777216 bytes", "holds an element of more than
// 256 attributes (line 4)", "is no file", "is empty", or
// TinyXML's error with its place ("is no well-formed XML: Error reading end
// tag. (line 3, column 7)").
#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::xml {

struct Limits {
  std::size_t maxBytes = 16u << 20;
  int maxDepth = 256;
  std::size_t maxElements = 1u << 20;
  std::size_t maxAttributes = 256;
};

// The check alone: an empty text when the text keeps within the limits,
// else the message.
std::string CheckText(std::string_view text, const Limits& limits = Limits{});

// The deepest element nesting the pre-scan finds (no limit applied).
int NestingDepth(std::string_view text);

// Checks the text, then parses it into the document (which is cleared
// first). False with the message when the check refuses it (the document
// is then empty and in error TiXmlBase::TIXML_ERROR) or TinyXML finds an
// error.
bool Parse(TiXmlDocument& document, std::string_view text, TiXmlEncoding encoding, std::string* error,
           const Limits& limits = Limits{});

// The same for one element (TiXmlElement::Parse of a fragment): false with
// the message when the check refuses the text or nothing was read.
bool ParseElement(TiXmlElement& element, std::string_view text, TiXmlEncoding encoding, std::string* error,
                  const Limits& limits = Limits{});

// Reads a file (its native path) within limits.maxBytes: false with the
// message when it is not a regular file, cannot be read or is too large.
// The text keeps its bytes as they are.
bool ReadFileText(const std::string& nativePath, std::string& text, std::string* error,
                  const Limits& limits = Limits{});

// TiXmlDocument::LoadFile, bounded: reads the file, makes its line ends
// "\n", checks and parses it. The document's value becomes the path, as
// LoadFile makes it. False with the message and the document in error:
// TinyXML's own error where TinyXML would have had one (the file does not
// open, is empty or does not parse), TiXmlBase::TIXML_ERROR for what the
// bounds refused (so a reader that shows TinyXML's error text shows the
// message for those).
bool Load(TiXmlDocument& document, const std::string& nativePath, TiXmlEncoding encoding, std::string* error,
          const Limits& limits = Limits{});

// What a reader that shows TinyXML's error text shows after Parse or Load
// failed: TinyXML's own description, or the message of what the bounds
// refused (TiXmlBase::TIXML_ERROR).
std::string ErrorText(const TiXmlDocument& document, const std::string& message);

}  // namespace qv::xml
