// What an independent XML parser makes of a file the compile wrote: libxml2
// reads the bytes as it reads a file (the declaration or a byte-order mark
// names the encoding, UTF-8 without either) and refuses bytes that do not
// hold the encoding they are in, or markup that is not well formed.
#pragma once

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <string>

namespace xmlcheck {

// The parsed document of bytes (null when they do not parse) and the
// parser's first complaint.
class Parsed {
 public:
  explicit Parsed(const std::string& bytes) {
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
      m_error = "no parser";
      return;
    }
    m_doc = xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()), "compiled.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!m_doc || !context->wellFormed) {
      const xmlError* e = xmlCtxtGetLastError(context);
      m_error = e && e->message ? e->message : "not well formed";
      while (!m_error.empty() && (m_error.back() == '\n' || m_error.back() == ' ')) m_error.pop_back();
      if (m_error.empty()) m_error = "not well formed";
      if (m_doc) xmlFreeDoc(m_doc);
      m_doc = nullptr;
    }
    xmlFreeParserCtxt(context);
  }
  ~Parsed() {
    if (m_doc) xmlFreeDoc(m_doc);
  }
  Parsed(const Parsed&) = delete;
  Parsed& operator=(const Parsed&) = delete;

  bool Ok() const { return m_doc != nullptr; }
  // Empty when the bytes parse.
  const std::string& Error() const { return m_error; }
  // The string value (UTF-8) of an XPath expression, such as
  // "string(//Page/@Name)"; empty when the bytes do not parse.
  std::string Value(const std::string& xpath) const {
    if (!m_doc) return std::string();
    std::string value;
    xmlXPathContextPtr context = xmlXPathNewContext(m_doc);
    if (!context) return value;
    if (xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context)) {
      if (result->type == XPATH_STRING && result->stringval) value = reinterpret_cast<const char*>(result->stringval);
      xmlXPathFreeObject(result);
    }
    xmlXPathFreeContext(context);
    return value;
  }
  // The encoding the document declared ("" for none).
  std::string Encoding() const {
    return m_doc && m_doc->encoding ? reinterpret_cast<const char*>(m_doc->encoding) : std::string();
  }

 private:
  xmlDocPtr m_doc = nullptr;
  std::string m_error;
};

}  // namespace xmlcheck
