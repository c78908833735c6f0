// Fuzz target for the control schema reader: a type library and a
// control's schema read into a record's property tree, then the tree's
// keys made and walked. Whatever the texts hold, the reading stays within
// its bounds (no type expanded inside itself, no more properties than the
// reader allows) and ends.
//
// The input is the type library, a zero byte, then the control's schema
// (without a zero byte all of it is the schema, read with the shipped-like
// library below).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "qvbridge/myswf.h"
#include "qvkelvo/flashobj.h"
#include "qvproperties/property.h"
#include "qvxml/xmlread.h"

namespace {

const char kLibrary[] = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="Percent" control="slider"><xs:restriction base="xs:int">
    <xs:minInclusive value="0"/><xs:maxInclusive value="100"/></xs:restriction></xs:simpleType>
  <xs:complexType name="Edge" control="Group"><xs:choice>
    <xs:element name="Thin" title="Thin" type="xs:string"/><xs:element name="Thick" type="Percent"/></xs:choice>
  </xs:complexType>
  <xs:complexType name="Border" control="Group"><xs:element name="Width" type="xs:int"/>
    <xs:element name="Side" type="Edge"/></xs:complexType>
</xs:schema>)";

int CountRows(const CProperty* node) {
  int rows = 0;
  for (int i = 0; i < node->GetChildCount(); ++i) rows += 1 + CountRows(node->GetChildAt(i));
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string library = zero == std::string::npos ? std::string(kLibrary) : input.substr(0, zero);
  const std::string schema = zero == std::string::npos ? input : input.substr(zero + 1);
  CFlashObj flash(nullptr);
  mySWF record;
  record.CreateRootProperty(nullptr, "Fuzz");
  flash.m_pCurrentRecord = &record;
  flash.m_pCurrentRoot = record.PropertyRoot;
  if (!qv::xml::Parse(flash.PropertyDefDoc(), library, TIXML_DEFAULT_ENCODING, nullptr)) return 0;
  if (!qv::xml::Parse(flash.SchemaDoc(), schema, TIXML_DEFAULT_ENCODING, nullptr)) return 0;
  flash.ReadSchemaRoot(flash.SchemaDoc().FirstChild(), record.PropertyRoot);
  // The reader's own bound on what a schema makes (and the program's rows
  // it adds at the top).
  if (CountRows(record.PropertyRoot) > CFlashObj::kMaxSchemaProperties + 1000) std::abort();
  record.AssignUniquePropId(record.PropertyRoot);
  return 0;
}
