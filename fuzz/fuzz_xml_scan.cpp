// Fuzz target for the XML nesting pre-scan: whatever TinyXML builds from a
// text, the scan never finds less nesting than the tree TinyXML built (so
// a text the scan lets through never nests TinyXML deeper than the limit),
// and the bounded parse refuses or reads every text without harm.
//
// The first input byte chooses the encoding TinyXML is told (unknown,
// UTF-8, legacy); the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "qvxml/xmlread.h"

namespace {

int TreeDepth(const TiXmlNode* top) {
  int deepest = 0;
  std::vector<std::pair<const TiXmlNode*, int>> open;
  for (const TiXmlNode* n = top->FirstChild(); n; n = n->NextSibling()) open.emplace_back(n, 1);
  while (!open.empty()) {
    const auto [node, depth] = open.back();
    open.pop_back();
    if (!node->ToElement()) continue;
    if (depth > deepest) deepest = depth;
    for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling()) open.emplace_back(c, depth + 1);
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const TiXmlEncoding kEncodings[] = {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY};
  const TiXmlEncoding encoding = kEncodings[data[0] % 3];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int scanned = qv::xml::NestingDepth(text);
  qv::xml::Limits limits;
  limits.maxDepth = 64;
  TiXmlDocument bounded;
  std::string error;
  const bool read = qv::xml::Parse(bounded, text, encoding, &error, limits);
  if (read && TreeDepth(&bounded) > limits.maxDepth) std::abort();
  if (!read && error.empty()) std::abort();
  // TinyXML itself, on texts the scan finds shallow enough to be safe.
  if (scanned <= 1000) {
    TiXmlDocument document;
    std::string buffer = text;
    buffer.append(4, '\0');
    document.Parse(buffer.c_str(), nullptr, encoding);
    if (TreeDepth(&document) > scanned) std::abort();
  }
  return 0;
}
