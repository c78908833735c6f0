// The XML cursor, attribute helpers, stamps and name rules of the Fennik
// family.
#include <tinyxml.h>

#include <cstdio>

#include "qvconvert/fennik.h"

namespace qv::fennik {

void XmlCursor::Reset(TiXmlElement* base) {
  m_stack.clear();
  if (base) m_stack.push_back(base);
}

TiXmlElement* XmlCursor::Open(const char* name) {
  TiXmlElement* e = Leaf(name);
  if (e) m_stack.push_back(e);
  return e;
}

TiXmlElement* XmlCursor::Leaf(const char* name) {
  if (m_stack.empty()) return nullptr;
  return m_stack.back()->InsertEndChild(TiXmlElement(name))->ToElement();
}

TiXmlElement* XmlCursor::TextLeaf(const char* name, const std::string& text) {
  TiXmlElement* e = Leaf(name);
  if (e && !text.empty()) e->InsertEndChild(TiXmlText(text.c_str()));
  return e;
}

void XmlCursor::Close() {
  if (m_stack.size() > 1) m_stack.pop_back();
}

void SetAttr(TiXmlElement* e, const char* name, const std::string& value) {
  if (e) e->SetAttribute(name, value.c_str());
}
void SetAttr(TiXmlElement* e, const char* name, const char* value) {
  if (e) e->SetAttribute(name, value ? value : "");
}
void SetAttr(TiXmlElement* e, const char* name, long long value) {
  if (e) e->SetAttribute(name, std::to_string(value).c_str());
}

std::string FormatDouble(double value) {
  char b[64];
  std::snprintf(b, sizeof b, "%g", value);
  return b;
}

void SetAttrDouble(TiXmlElement* e, const char* name, double value) { SetAttr(e, name, FormatDouble(value)); }

std::string PrintDocument(const TiXmlDocument& doc) {
  TiXmlPrinter printer;
  printer.SetIndent("");
  printer.SetLineBreak("\r\n");
  doc.Accept(&printer);
  return printer.Str();
}

std::string BuildStamp(const SYSTEMTIME& t) {
  char b[64];
  std::snprintf(b, sizeof b, "%i%.2i%.2i%.2i%.2i%.2i", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  return b;
}

std::string HundredthsStamp(const SYSTEMTIME& t) {
  char b[64];
  const int hundredths = t.wMilliseconds ? t.wMilliseconds / 10 : 0;
  std::snprintf(b, sizeof b, "%i%.2i%.2i%.2i%.2i%.2i", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, hundredths);
  return b;
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace qv::fennik
