// The control schema reader: a fixed subset of XSD, plus attributes of our
// own on xs:element, into property nodes below a parent. Everything the
// reader does not know adds no node, but its children are still read.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "kelvoxml.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvkelvo/flashobj.h"
#include "qvproperties/property.h"
#include "qvxml/xmlread.h"

namespace {

using qv::kelvo::Attr;

// Tells an attribute that is present but empty from one that is absent; Attr with an empty check
// treats both the same.
bool HasAttr(const TiXmlElement* e, const char* name) { return e && e->Attribute(name); }

// Cuts silently at width characters and turns a null pointer into an empty string, so missing
// attributes and elements without text can be passed straight in.
CString Fit(const char* text, int width) {
  CString s(text ? text : "");
  return s.GetLength() > width ? s.Left(width) : s;
}

// The comparison is exact: "True", "1" and a missing attribute all count as false.
bool IsTrue(const TiXmlElement* e, const char* name) { return Attr(e, name) == "true"; }

// Text and comments are child nodes in TinyXML as well, so a true result does not promise a child
// element.
bool HasChildren(const TiXmlNode* n) { return n && n->FirstChild(); }

CString Tag(const TiXmlElement* e) { return CString(e->Value()); }

// The node type is checked first because the parent of a top element is the document, whose Value
// is not a tag name.
bool ParentIsChoice(const TiXmlElement* e) {
  const TiXmlNode* parent = e->Parent();
  return parent && parent->Type() == TiXmlNode::TINYXML_ELEMENT && CString(parent->Value()) == "xs:choice";
}

// Removes bars at both ends and leaves those between entries: "Red|Blue|" becomes "Red|Blue".
CString StripBars(CString list) {
  list.Trim('|');
  return list;
}

// The entries of a "|"-separated list (empty entries are none).
std::vector<CString> ListEntries(const CString& list) {
  std::vector<CString> entries;
  for (const CString& field : qv::kelvo::Fields(list, '|'))
    if (!field.IsEmpty()) entries.push_back(field);
  return entries;
}

}  // namespace

// Translates a schema type or control name into the number used as a property's kind. Case is
// ignored. An unknown name gives 0, the same number as Group, so callers cannot tell the two apart
// from the result.
int GetPropertyTypeFromSchemaType(const CString& name) {
  static const struct {
    const char* name;
    int type;
  } table[] = {
      {"subpageRefList", 49},
      {"htmlEditor", 45},
      {"xs:string", 2},
      {"str", 2},
      {"xs:int", 1},
      {"int", 1},
      {"xs:unsignedint", 34},
      {"xs:boolean", 16},
      {"xs:bool", 16},
      {"xs:float", 33},
      {"float", 33},
      {"xs:graphic", 6},
      {"graphic", 6},
      {"Image", 6},
      {"xs:swforgraphic", 35},
      {"swforgraphic", 35},
      {"xs:swf", 36},
      {"swf", 36},
      {"analog", 7},
      {"addremove", 37},
      {"digital", 8},
      {"kelvoobjectid", 48},
      {"serial", 9},
      {"parameters", 10},
      {"Group", 0},
      {"xs:group", 0},
      {"swatch", 39},
      {"slider", 17},
      {"ProjectThemeCombo", 40},
      {"SysThemeCombo", 41},
      {"pageFlip", 3},
      {"subpageFlip", 4},
      {"StylesCombo", 38},
      {"StateSelection", 42},
      {"videoSourceCombo", 43},
      {"xs:choice", 44},
      {"soundFileCombo", 47},
      {"DSPParameterCombo", 51},
  };
  for (const auto& row : table)
    if (name.CompareNoCase(row.name) == 0) return row.type;
  return 0;
}

// Loads a document and returns 1, or logs the reason with its row and column and returns 0.
int CFlashObj::LoadSchemaFile(TiXmlDocument& doc, const CString& path) {
  // The reader keeps the first error it met until told to forget it.
  doc.Clear();
  doc.ClearError();
  // The definition index holds pointers to elements of the type library. Once that document is
  // cleared they point at nothing, so the index must be built again before the next lookup.
  if (&doc == m_propertyDef.get()) m_bDefinitionsIndexed = false;
  std::string why;
  if (qv::xml::Load(doc, qv::NativePath(path), TIXML_DEFAULT_ENCODING, &why)) return 1;
  // The parser's own error text, or what the bounds refused.
  const CString error = qv::xml::ErrorText(doc, why).c_str();
  CString line;
  line.Format("File Not Found : %s %s. Examine code at Row=%d , Col=%d.", path.GetString(), error.GetString(),
              doc.ErrorRow(), doc.ErrorCol());
  LogMessage(line, 0);
  return 0;
}

int CFlashObj::ValidateXmlText(const CString& xml, const CString& name, int id) {
  // The one check the page containers make of what they are sent.
  CString line;
  if (CFlashContainer::CheckXmlText(name, id, xml, line)) return 1;
  LogMessage(line, 0);
  return 0;
}

// Reads the children of every top element into nodes below parent, and returns 0 if a bound
// stopped the reading. Nodes created before that point are not removed here. The counters, the
// stack of open types and the refusal text start fresh, so an earlier refusal does not block this
// run.
int CFlashObj::ReadSchemaRoot(TiXmlNode* first, CProperty* parent) {
  m_nSchemaProperties = 0;
  m_schemaTypes.clear();
  m_strSchemaRefusal.Empty();
  m_definitions.clear();
  m_bDefinitionsIndexed = false;
  // The refusal text doubles as the stop flag: once it is set, no further top node is begun.
  for (TiXmlNode* node = first; node && m_strSchemaRefusal.IsEmpty(); node = node->NextSibling()) {
    if (node->Type() != TiXmlNode::TINYXML_ELEMENT || !HasChildren(node)) continue;
    ReadSchemaElements(node->ToElement(), parent);
  }
  // The index is dropped at the end too, so that no element pointers are kept between two
  // readings.
  m_definitions.clear();
  m_bDefinitionsIndexed = false;
  return m_strSchemaRefusal.IsEmpty() ? 1 : 0;
}

// Stops the reading by filling the refusal text, which CreateProperty and FindTypeDefinition check
// before they do anything. The text passed in must not be empty, or the reading would go on.
void CFlashObj::RefuseSchema(const CString& why) {
  if (!m_strSchemaRefusal.IsEmpty()) return;  // the first bound passed is the one told
  m_strSchemaRefusal = why;
  const char* file = m_schema ? m_schema->Value() : "";
  CString line;
  line.Format("ERROR! The schema %s cannot be read: %s.", file && *file ? file : "of the control", why.GetString());
  LogMessage(line, 0);
}

// Copies the attributes of one element into item, cut to fixed widths. The order of the lines sets
// the precedence where two attributes feed the same field. Titles are not derived here;
// DefaultSchemaTitle does that afterwards.
void CFlashObj::ReadSchemaAttributes(const TiXmlElement* e, SchemaItem& item) {
  item.Clear();
  item.name = Fit(e->Attribute("name"), 49);
  item.schemaName = Fit(e->Attribute("name"), 149);
  item.title = Fit(e->Attribute("title"), 149);
  item.type = Fit(e->Attribute("type"), 149);
  // "base" wins over "type", and further down "value" wins over "fixed", even when the winning
  // attribute is empty.
  if (HasAttr(e, "base")) item.type = Fit(e->Attribute("base"), 149);
  item.value = Fit(e->Attribute("fixed"), 99);
  item.control = Fit(e->Attribute("control"), 149);
  if (HasAttr(e, "value")) item.value = Fit(e->Attribute("value"), 99);
  item.text = Fit(e->GetText(), 1999);
  item.synch = IsTrue(e, "synch");
  if (IsTrue(e, "hidden")) item.hidden = 1;
  // The later attribute decides. rotatedHidden works in reverse, as it speaks of the other layout:
  // hidden="true" with rotatedHidden="true" gives hidden 0. If rotatableProjectHidden is present
  // as well, it overrides both.
  if (HasAttr(e, "rotatedHidden")) item.hidden = IsTrue(e, "rotatedHidden") ? 0 : 1;
  if (HasAttr(e, "rotatableProjectHidden")) item.hidden = IsTrue(e, "rotatableProjectHidden") ? 1 : 0;
  item.readOnly = IsTrue(e, "readOnly");
  item.canProgram = IsTrue(e, "canProgram");
  item.canStyle = IsTrue(e, "canStyle");
  item.doNotCompile = IsTrue(e, "doNotCompile");
  item.startingValue = std::atoi(Attr(e, "startingValue").GetString());
  item.includeSelf = IsTrue(e, "includeSelf");
  // Without a control of its own an element is shown by its type: type="xs:int" gives the control
  // "xs:int" and so the kind 1.
  if (item.control.IsEmpty()) item.control = item.type;
}

// Fills gaps and leaves given values alone. The name "Line_Color" without title or type gives
// "Line Color" for both. The control was settled earlier by ReadSchemaAttributes and does not pick
// up a type derived here.
void CFlashObj::DefaultSchemaTitle(SchemaItem& item) {
  if (item.title.IsEmpty() && !item.name.IsEmpty()) {
    item.title = item.name;
    item.title.Replace('_', ' ');
  }
  if (item.type.IsEmpty() && !item.title.IsEmpty()) item.type = item.title;
}

// Looks for an xs:choice directly below the element or inside its xs:complexType, and returns 1
// when there is one. On the way it stores documentation in item, and on success it overwrites
// item.type with "xs:choice".
int CFlashObj::FindSchemaChoice(const TiXmlElement* element, SchemaItem& item) {
  for (const TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
    const CString tag = Tag(c);
    if (tag.CompareNoCase("xs:documentation") == 0) {
      item.documentation = Fit(c->GetText(), 1999);
    } else if (tag.CompareNoCase("xs:annotation") == 0) {
      // The result is ignored on purpose of the walk: an annotation is entered for its
      // documentation, and the search continues with the next child.
      if (HasChildren(c)) FindSchemaChoice(c, item);
    } else if (tag.CompareNoCase("xs:complexType") == 0) {
      if (HasChildren(c) && FindSchemaChoice(c, item)) return 1;
    } else if (tag.CompareNoCase("xs:choice") == 0) {
      item.type = "xs:choice";
      return 1;
    }
  }
  return 0;
}

// Sorts an element of the control's own schema and fills item along the way. Apart from an
// include, item then holds the element's attributes, which the caller relies on.
CFlashObj::NodeKind CFlashObj::ClassifySchemaNode(const TiXmlElement* e, SchemaItem& item) {
  const CString tag = Tag(e);
  if (tag == "xs:include") {
    if (!HasAttr(e, "schemaLocation")) return NodeKind::Skip;
    item.name = Fit(e->Attribute("schemaLocation"), 49);
    return NodeKind::Include;
  }
  ReadSchemaAttributes(e, item);
  if (tag == "xs:annotation") return NodeKind::Skip;
  if (tag == "xs:documentation") return NodeKind::Documentation;
  if (tag != "xs:element") return NodeKind::Skip;
  // The choice test comes before the type tests because it replaces item.type; an element with a
  // choice inside counts as one whatever type it names.
  if (FindSchemaChoice(e, item)) return NodeKind::ChoiceElement;
  // The element named "root" adds no node, but ReadSchemaElements still reads its children into
  // the same parent.
  if (item.name == "root") return NodeKind::Skip;
  if (item.type == "Group") return NodeKind::GroupElement;
  // "xs:int" is a built-in type, while "swatch" is looked up in the type library. An empty type is
  // a reference too; CreateReference then takes the title as the type to look for.
  if (item.type.Find("xs:") != 0) return NodeKind::Reference;
  return NodeKind::TypedElement;
}

// Sorts an element of a type definition or a choice. Unlike ClassifySchemaNode it expects item to
// be filled by ReadSchemaAttributes beforehand, as the control and type fields decide several
// cases.
CFlashObj::NodeKind CFlashObj::ClassifyDefinitionNode(const TiXmlElement* e, SchemaItem& item) {
  const CString tag = Tag(e);
  // Must stand before the general xs:complexType test, which would otherwise take swatches as
  // Complex.
  if (tag == "xs:complexType" && item.control == "swatch") return NodeKind::SwatchDefinition;
  if (tag == "xs:annotation") return NodeKind::Skip;
  if (tag == "xs:documentation") return NodeKind::Documentation;
  if (tag == "xs:pattern" || tag == "xs:charset") return NodeKind::PatternFacet;
  if (tag == "xs:minLength" || tag == "xs:minInclusive") return NodeKind::MinimumFacet;
  if (tag == "xs:maxLength" || tag == "xs:maxInclusive") return NodeKind::MaximumFacet;
  if (tag == "xs:increment") return NodeKind::IncrementFacet;
  if (tag == "xs:enumeration") return NodeKind::EnumerationFacet;
  if (tag == "xs:choice") return NodeKind::Choice;
  if (tag == "xs:simpleType") return NodeKind::Typed;
  if (tag == "xs:complexType") return NodeKind::Complex;
  if (tag != "xs:element") return NodeKind::Skip;
  // An element that contains a choice is handled like a bare xs:choice, so both forms of
  // definition are read the same way.
  if (FindSchemaChoice(e, item)) return NodeKind::Choice;
  if (item.type == "Group") return NodeKind::Group;
  if (item.type.Find("xs:") != 0) return NodeKind::Reference;
  return NodeKind::Typed;
}

// Creates the nodes for schema elements and keeps the bound on their number. A null result means
// that the reading was refused or that the parent gave no node, so each caller has to test it.
CProperty* CFlashObj::CreateProperty(CProperty* parent, const SchemaItem& item, int type) {
  if (!m_strSchemaRefusal.IsEmpty()) return nullptr;
  // Counted before the node is made: exactly kMaxSchemaProperties nodes are allowed, and the next
  // one stops the reading. Types that refer to other types multiply quickly, so a short schema can
  // reach this.
  if (++m_nSchemaProperties > kMaxSchemaProperties) {
    CString why;
    why.Format("it expands to more than %d properties", kMaxSchemaProperties);
    RefuseSchema(why);
    return nullptr;
  }
  CProperty* p = parent->AddChildProperty(item.title, item.name, type, 0);
  if (!p) return nullptr;
  p->Schema().schemaName = item.schemaName;
  if (m_pCurrentRoot) p->SetRoot(m_pCurrentRoot);
  p->SetPageItem(m_pCurrentPageItem);
  p->SetLinkedChild(m_pCurrentRecord);
  return p;
}

// Walks the control's own schema and turns each child into a node, recursing for nested elements.
// Each level has its own item, so the recursion does not disturb the values of the element being
// worked on.
void CFlashObj::ReadSchemaElements(const TiXmlElement* element, CProperty* parent) {
  SchemaItem item;
  for (const TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
    item.Clear();
    const NodeKind kind = ClassifySchemaNode(c, item);
    // The program's own rows join the tree's top level.
    if (parent == m_pCurrentRoot && kind != NodeKind::Skip && kind != NodeKind::Documentation) {
      AddBuiltInProperties(parent, 0);
      if (item.name == "Properties") AddBuiltInProperties(parent, 1);
    }
    switch (kind) {
      case NodeKind::Skip:
        // The children of a wrapper go to the same parent, so elements inside an xs:sequence
        // become direct children of the enclosing property.
        if (HasChildren(c)) ReadSchemaElements(c, parent);
        break;
      case NodeKind::Documentation: parent->SetDescription(Fit(c->GetText(), 1999)); break;
      case NodeKind::GroupElement: {
        if (item.name.IsEmpty()) break;
        int type = GetPropertyTypeFromSchemaType(item.type);
        // "Group" itself translates to 0, so a group that names a control takes its kind from that
        // control instead.
        if (type == 0 && !item.control.IsEmpty()) type = GetPropertyTypeFromSchemaType(item.control);
        CProperty* p = CreateProperty(parent, item, type);
        if (!p) break;
        ApplySettings(p, c, item, Context::OuterGroup);
        if (HasChildren(c)) ReadSchemaElements(c, p);
        break;
      }
      case NodeKind::TypedElement: {
        const int type = GetPropertyTypeFromSchemaType(item.control);
        DefaultSchemaTitle(item);
        CProperty* p = CreateProperty(parent, item, type);
        if (!p) break;
        ApplySettings(p, c, item, Context::OuterTyped);
        // The element's text is the list here: "Low|High" becomes the choice list and also two
        // separate choice texts.
        if (type == 10 || type == 50) {
          p->SetChoiceList(item.text);
          p->ClearChoiceTexts();
          for (const CString& entry : ListEntries(item.text)) p->AddChoiceText(entry);
        } else if (type == 17) {
          // A slider holds a bare number, so "50%" becomes "50". This has to follow ApplySettings,
          // which writes the value from the schema.
          CString value = p->GetValue();
          value.Remove('%');
          p->SetValue(value);
        }
        if (HasChildren(c)) ReadSchemaElements(c, p);
        break;
      }
      case NodeKind::Reference: {
        CProperty* p = CreateReference(c, parent, item);
        if (p && HasChildren(c)) ReadSchemaElements(c, p);
        break;
      }
      case NodeKind::ChoiceElement: {
        if (item.name.IsEmpty()) break;
        CProperty* p = CreateProperty(parent, item, GetPropertyTypeFromSchemaType(item.type));
        if (!p) break;
        ApplySettings(p, c, item, Context::OuterGroup);
        const TiXmlElement* first = c->FirstChildElement();
        // FindSchemaChoice has already taken the documentation out of the annotation, so the
        // reading starts at the element after it.
        if (first && Tag(first) == "xs:annotation") first = first->NextSiblingElement();
        if (first) ReadSchemaChoice(first, p, item);
        break;
      }
      default: break;
    }
  }
}

void CFlashObj::LogMissingDefinition(const SchemaItem& reference) {
  // FindTypeDefinition also returns null once the reading is refused, and a warning about a
  // missing type would then be misleading.
  if (!m_strSchemaRefusal.IsEmpty()) return;  // not missing: the reading stopped
  CString line;
  line.Format("Warning! There is a reference of type \"%s\" in %s control but it's not found in PropertyDef.xsd",
              reference.type.GetString(), reference.control.GetString());
  LogMessage(line, 0);
}

// A reference: the title rule, then its definition from the type library
// under `parent` with the referencing element's settings over it; a
// warning and no node when the library has none.
CProperty* CFlashObj::CreateReference(const TiXmlElement* element, CProperty* parent, SchemaItem& item) {
  // Must come first: for an element without a type it supplies the name that the lookup uses.
  DefaultSchemaTitle(item);
  CProperty* p = FindTypeDefinition(parent, item);
  if (!p) {
    LogMissingDefinition(item);
    return nullptr;
  }
  ApplySettings(p, element, item, Context::ReferenceOverride);
  return p;
}

// Finds the definition of reference.type and expands it below parent. m_schemaTypes holds the
// types being expanded at this moment, outermost first, and is the basis for both bounds on
// nesting.
CProperty* CFlashObj::FindTypeDefinition(CProperty* parent, const SchemaItem& reference) {
  if (!m_strSchemaRefusal.IsEmpty()) return nullptr;
  // The index is built at the first lookup, so a schema without references does not walk the type
  // library.
  if (!m_bDefinitionsIndexed) IndexDefinitions();
  const auto found = m_definitions.find(reference.type.GetString());
  if (found == m_definitions.end()) return nullptr;
  // A type met again inside its own expansion would expand without end.
  for (const CString& open : m_schemaTypes)
    if (open == reference.type) {
      RefuseSchema("the type \"" + reference.type + "\" refers to itself");
      return nullptr;
    }
  if (static_cast<int>(m_schemaTypes.size()) >= kMaxSchemaTypeDepth) {
    CString why;
    why.Format("its types nest deeper than %d levels (at the type \"%s\")", kMaxSchemaTypeDepth,
               reference.type.GetString());
    RefuseSchema(why);
    return nullptr;
  }
  m_schemaTypes.push_back(reference.type);
  CProperty* p = CreateFromTypeDefinition(found->second, parent, reference);
  // Popped even when the expansion was refused, so the stack matches the calls still running.
  m_schemaTypes.pop_back();
  return p;
}

// Maps definition names to their elements with a walk that uses its own stack, so a deeply nested
// library does not deepen the call stack. Nested definitions are entered as well as top ones.
void CFlashObj::IndexDefinitions() {
  // The first definition of each name in document order, below the type
  // library's top nodes (one walk, so that each reference is found at
  // once).
  m_definitions.clear();
  m_bDefinitionsIndexed = true;
  std::vector<const TiXmlElement*> open;
  // Both the nodes and their children go onto the stack in reverse, because the last one pushed is
  // taken first. Children d1 and d2 are pushed as d2, d1, so d1 and everything below it come
  // before d2.
  for (const TiXmlNode* node = m_propertyDef->LastChild(); node; node = node->PreviousSibling()) {
    if (!HasChildren(node)) continue;
    std::vector<const TiXmlElement*> children;
    for (const TiXmlElement* d = node->FirstChildElement(); d; d = d->NextSiblingElement()) children.push_back(d);
    open.insert(open.end(), children.rbegin(), children.rend());
  }
  SchemaItem item;
  while (!open.empty()) {
    const TiXmlElement* d = open.back();
    open.pop_back();
    // The same three steps as in CreateFromTypeDefinition: attributes, title rule, classification.
    // If they differed, a definition indexed here could be sorted as another kind when it is
    // expanded.
    ReadSchemaAttributes(d, item);
    DefaultSchemaTitle(item);
    const NodeKind kind = ClassifyDefinitionNode(d, item);
    const bool definition = kind == NodeKind::SwatchDefinition || kind == NodeKind::Choice ||
                            kind == NodeKind::Complex || kind == NodeKind::Typed;
    // emplace does not replace an existing entry, which is what makes the first definition of a
    // name win.
    if (definition) m_definitions.emplace(item.name.GetString(), d);
    if (!HasChildren(d)) continue;
    std::vector<const TiXmlElement*> children;
    for (const TiXmlElement* c = d->FirstChildElement(); c; c = c->NextSiblingElement()) children.push_back(c);
    open.insert(open.end(), children.rbegin(), children.rend());
  }
}

// Builds one node from a library definition, and through it the nodes nested inside. Settings come
// from the definition first; the caller then lays those of the referencing element over them.
CProperty* CFlashObj::CreateFromTypeDefinition(const TiXmlElement* d, CProperty* parent, const SchemaItem& reference) {
  SchemaItem item;
  ReadSchemaAttributes(d, item);
  DefaultSchemaTitle(item);
  const NodeKind kind = ClassifyDefinitionNode(d, item);
  // The node is named as the referencing element, so keys follow the
  // control's own schema.
  SchemaItem named = item;
  named.title = reference.title;
  named.name = reference.name;
  named.schemaName = reference.schemaName;
  switch (kind) {
    case NodeKind::SwatchDefinition: return CreateProperty(parent, named, GetPropertyTypeFromSchemaType(item.control));
    case NodeKind::Choice: {
      // A choice is the exception to the naming above: it keeps the definition's schema name,
      // while title and name still come from the reference.
      named.schemaName = item.schemaName;
      CProperty* p = CreateProperty(parent, named, GetPropertyTypeFromSchemaType(item.type));
      if (!p) return nullptr;
      ApplySettings(p, d, item, Context::DefinitionChoice);
      if (HasChildren(d)) ReadSchemaChoice(d, p, item);
      // The fields of the modes must exist before they can be shown or hidden, so this follows the
      // reading of the choice.
      ApplyChoiceVisibility(p);
      return p;
    }
    case NodeKind::Complex: {
      CProperty* p = CreateProperty(parent, named, GetPropertyTypeFromSchemaType(item.control));
      if (!p) return nullptr;
      ApplySettings(p, d, item, Context::DefinitionComplex, &reference);
      if (HasChildren(d)) ReadTypeDefinitionContent(d, p, reference);
      return p;
    }
    case NodeKind::Typed: {
      CProperty* p = CreateProperty(parent, named, GetPropertyTypeFromSchemaType(item.control));
      if (!p) return nullptr;
      ApplySettings(p, d, item, Context::DefinitionTyped, &reference);
      // Numeric kinds start with a number instead of empty text: "0" for kind 1 and "0.0" for kind
      // 33.
      if (p->GetValue().IsEmpty()) {
        if (p->GetKind() == 1) p->SetValue("0");
        if (p->GetKind() == 33) p->SetValue("0.0");
      }
      if (HasChildren(d)) ReadTypeDefinitionContent(d, p, reference);
      // The range comes from the facets inside the definition, so the list can be built after the
      // content has been read. Minimum 0, maximum 100 and increment 5 give "0,100,5".
      if (p->GetKind() == 17) {
        CString list;
        const auto& s = p->Schema();
        list.Format("%d,%d,%d", s.rangeMin, s.rangeMax, s.rangeIncrement);
        p->SetChoiceList(list);
      }
      return p;
    }
    default: return nullptr;
  }
}

// Applies the content of a definition to p: facets change p itself, while groups, typed elements
// and references become children of it.
void CFlashObj::ReadTypeDefinitionContent(const TiXmlElement* element, CProperty* p, const SchemaItem& reference) {
  SchemaItem item;
  for (const TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
    ReadSchemaAttributes(c, item);
    DefaultSchemaTitle(item);
    auto& s = p->Schema();
    switch (ClassifyDefinitionNode(c, item)) {
      case NodeKind::Documentation: p->SetDescription(Fit(c->GetText(), 1999)); break;
      case NodeKind::PatternFacet:
        // One field records the kind of restriction, so with several facets it holds the tag of
        // the last one read, while pattern and range values are kept side by side.
        s.restrictionKind = Tag(c);
        s.pattern = item.value;
        break;
      case NodeKind::MinimumFacet:
        s.restrictionKind = Tag(c);
        // Limits are whole numbers here; atoi turns "2.5" into 2 and an empty value into 0.
        s.rangeMin = std::atoi(item.value.GetString());
        break;
      case NodeKind::MaximumFacet:
        s.restrictionKind = Tag(c);
        s.rangeMax = std::atoi(item.value.GetString());
        break;
      case NodeKind::IncrementFacet:
        s.restrictionKind = Tag(c);
        s.rangeIncrement = std::atoi(item.value.GetString());
        break;
      // Each value is added with a bar behind it, so "Left" and "Right" build up "Left|Right|".
      // ListEntries ignores the empty entry after the last bar.
      case NodeKind::EnumerationFacet: p->SetChoiceList(p->GetChoiceList() + item.value + "|"); break;
      case NodeKind::Choice:
        ReadSchemaChoice(c, p, reference);
        if (!p->GetChoiceList().IsEmpty()) {
          // Modes that brought fields of their own make p a choice with children (44); modes
          // without fields leave a plain list (10).
          p->SetKind(p->GetChildCount() > 0 ? 44 : 10);
          p->SetChoiceList(StripBars(p->GetChoiceList()));
        }
        break;
      case NodeKind::Group: {
        CProperty* g = CreateProperty(p, item, GetPropertyTypeFromSchemaType(item.control));
        if (!g) break;
        ApplySettings(g, c, item, Context::InnerGroup);
        ApplyChoiceVisibility(g);
        // The group's own item becomes the reference for what lies inside, so its title is the one
        // passed on to a choice nested in it.
        if (HasChildren(c)) ReadTypeDefinitionContent(c, g, item);
        break;
      }
      case NodeKind::Typed: {
        CProperty* t = CreateProperty(p, item, GetPropertyTypeFromSchemaType(item.control));
        if (t) ApplySettings(t, c, item, Context::InnerTyped);
        break;
      }
      // Goes back through FindTypeDefinition, so types nested in definitions fall under the same
      // checks for depth and self-reference.
      case NodeKind::Reference: CreateReference(c, p, item); break;
      default:  // Skip, Complex, Swatch definition
        // An xs:restriction is such a wrapper: the facets below it reach the same p as if they
        // stood directly in the definition.
        if (HasChildren(c)) ReadTypeDefinitionContent(c, p, reference);
        break;
    }
  }
}

// Reads the alternatives of a choice into q. An element directly below xs:choice is a mode and
// adds its title to the choice list; an element deeper down is a field and gets the title of its
// enclosing mode, which ties it to that mode.
void CFlashObj::ReadSchemaChoice(const TiXmlElement* element, CProperty* q, const SchemaItem& enclosing) {
  CString running;
  SchemaItem item;
  // Names and titles are recorded together: modes "solid" and "dots" with titles "Solid" and
  // "Dots" add two mode names and the text "Solid|Dots|".
  auto registerMode = [&](const SchemaItem& mode) {
    q->Schema().modeNames.push_back(mode.name);
    running += mode.title + "|";
    q->SetChoiceList(running);
  };
  for (const TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
    ReadSchemaAttributes(c, item);
    const bool inChoice = ParentIsChoice(c);
    switch (ClassifyDefinitionNode(c, item)) {
      case NodeKind::Choice:
        ReadSchemaChoice(c, q, item);
        running = StripBars(q->GetChoiceList());
        break;
      case NodeKind::Typed: {
        if (HasChildren(c)) {
          const SchemaItem own = item;
          // The fields of a mode are read first, with the mode as their enclosing item. A typed
          // mode gets no node itself: "Solid" with a Color field inside gives an entry in the list
          // and a Color node whose mode name is "Solid".
          ReadSchemaChoice(c, q, own);
          item = own;
        }
        if (inChoice) {
          registerMode(item);
        } else if (CProperty* t = CreateProperty(q, item, GetPropertyTypeFromSchemaType(item.control))) {
          ApplySettings(t, c, item, Context::ChoiceTyped);
          t->SetModeName(enclosing.title);
        }
        break;
      }
      case NodeKind::Reference: {
        // The title rule has to run before the mode is registered, since the list shows the title
        // and the field's mode name is compared with the same text.
        DefaultSchemaTitle(item);
        if (inChoice) registerMode(item);
        const SchemaItem own = item;
        CProperty* r = FindTypeDefinition(q, own);
        if (!r) {
          LogMissingDefinition(own);
          break;
        }
        ApplySettings(r, c, own, Context::ReferenceOverride);
        r->Schema().schemaName = own.schemaName;
        // As a mode, the expanded node belongs to its own title; as a field, it belongs to the
        // mode around it.
        r->SetModeName(inChoice ? own.title : enclosing.title);
        break;
      }
      case NodeKind::Group: {
        if (inChoice) registerMode(item);
        CProperty* g = CreateProperty(q, item, GetPropertyTypeFromSchemaType(item.control));
        if (!g) break;
        ApplySettings(g, c, item, Context::ChoiceGroup);
        g->SetModeName(inChoice ? item.title : enclosing.title);
        ApplyChoiceVisibility(g);
        // The content of a group inside a choice follows the rules of the control's own schema,
        // not those of a definition.
        if (HasChildren(c)) ReadSchemaElements(c, g);
        break;
      }
      default:
        if (HasChildren(c)) {
          const SchemaItem own = enclosing;
          // Wrappers such as xs:complexType or xs:sequence pass the enclosing mode through
          // unchanged, so fields below them still belong to it.
          ReadSchemaChoice(c, q, own);
        }
        break;
    }
  }
}

// Writes an element's settings onto its node. The context tells where the element stood, and that
// decides which settings apply. A referenced node passes through twice, first with its definition
// and then with ReferenceOverride, so the second call has the last word.
void CFlashObj::ApplySettings(CProperty* p, const TiXmlElement* e, const SchemaItem& item, Context context,
                              const SchemaItem* reference) {
  using C = Context;
  auto& s = p->Schema();
  auto in = [context](std::initializer_list<C> list) {
    for (C c : list)
      if (c == context) return true;
    return false;
  };
  // Complex and typed definitions take the schema name of the reference, while a choice keeps the
  // one from its definition.
  if (in({C::DefinitionComplex, C::DefinitionTyped}) && reference) s.schemaName = reference->schemaName;
  if (context == C::DefinitionChoice) s.schemaName = item.schemaName;
  if (in({C::OuterGroup, C::OuterTyped, C::DefinitionTyped, C::InnerGroup, C::InnerTyped, C::ChoiceGroup,
          C::ChoiceTyped}) &&
      item.startingValue > 0)
    s.uid = item.startingValue;
  if (context == C::DefinitionComplex && reference && reference->startingValue > 0) s.uid = reference->startingValue;
  const CString& documentation =
      context == C::DefinitionComplex && reference ? reference->documentation : item.documentation;
  // Empty documentation does not erase a description that an earlier call has set.
  if (!documentation.IsEmpty()) p->SetDescription(documentation);
  p->SetLinkedChild(m_pCurrentRecord);
  p->SetVisible(item.hidden ? 0 : 1);
  // Written even when the attribute is absent. After a reference, the referencing element alone
  // decides: a definition with readOnly="true" becomes writable if the reference does not repeat
  // it. The same holds for visibility and the flags below.
  p->SetReadOnly(item.readOnly);
  if (in({C::OuterTyped, C::ReferenceOverride, C::DefinitionTyped, C::InnerGroup, C::InnerTyped, C::ChoiceGroup,
          C::ChoiceTyped})) {
    s.canProgram = item.canProgram;
    s.canStyle = item.canStyle;
    s.compile = item.doNotCompile ? 0 : 1;
  }
  if (context != C::ChoiceGroup) s.synchronizable = item.synch;
  s.includeSelf = item.includeSelf;
  if (in({C::DefinitionComplex, C::InnerGroup, C::ChoiceGroup})) s.fromDefinition = 1;
  if (in({C::DefinitionTyped, C::ChoiceTyped})) s.definitionLeaf = 1;
  if (context == C::OuterTyped) p->SetValue(item.value);
  const CString dblClk = Attr(e, "dblClk");
  if (!dblClk.IsEmpty()) {
    // The command is set on the property and the resulting record is also given to the document,
    // if there is one.
    const CProperty::ControlCommand record = p->SetControlCommandValue("dblClk=" + dblClk, 1);
    if (m_pDocument) m_pDocument->RecordControlCommand(record.rootName, record.key, record.value);
  }
  if (HasAttr(e, "increment") && !Attr(e, "increment").IsEmpty()) s.increment = std::atoi(Attr(e, "increment"));
  if (!Attr(e, "fontStyle").IsEmpty()) s.fontStyle = Attr(e, "fontStyle");
  // rotatedHidden="true" has become hidden 0 in ReadSchemaAttributes, so the row shows now and
  // gets mark 1; "false" gives hidden 1 and mark 2.
  if (!Attr(e, "rotatedHidden").IsEmpty()) {
    s.rotationMark = 1;
    p->SetVisible(item.hidden ? 0 : 1);
    // The row belongs to one layout: the primary one when it shows now (1),
    // the rotated one when it is hidden (2); the mark is saved with the tree.
    // A row hidden on every panel that turns belongs to neither.
    if (Attr(e, "rotatableProjectHidden").IsEmpty()) p->SetMarked(item.hidden ? 2 : 1);
  } else if (!Attr(e, "rotatableProjectHidden").IsEmpty()) {
    s.rotationMark = 1;
    // With rotatableProjectHidden alone the visibility is noted for projects that rotate, and no
    // layout mark is set: "true" gives 0 and "false" gives 1.
    s.rotatableProjectVisibility = item.hidden ? 0 : 1;
  }
  if (in({C::OuterTyped, C::DefinitionTyped, C::InnerTyped, C::ChoiceTyped}) && !Attr(e, "groupDependency").IsEmpty())
    s.groupDependency = 1;
  if (in({C::OuterGroup, C::OuterTyped, C::DefinitionComplex, C::DefinitionTyped, C::InnerGroup, C::InnerTyped,
          C::ChoiceGroup, C::ChoiceTyped}))
    ApplyListTemplate(p, p->GetParent(), e);
  if (context == C::ReferenceOverride && !Attr(e, "dependency").IsEmpty()) {
    // A reference does not go through ApplyListTemplate, so its link to the count property is made
    // here, under both names that AddThemeToProject looks at.
    s.partnerName = Attr(e, "dependency");
    p->SetCountPropertyName(s.partnerName);
  }
  // Comes last because the attribute text contains the uid, which is set further up.
  ApplyAttributeText(p, e, context);
}

// Marks an element with maxOccurs as the template of a repeated item and ties it to the property
// that holds the number of items. Elements without maxOccurs are left alone.
void CFlashObj::ApplyListTemplate(CProperty* p, CProperty* parent, const TiXmlElement* e) {
  const CString maxOccurs = Attr(e, "maxOccurs");
  if (maxOccurs.IsEmpty()) return;
  auto& s = p->Schema();
  // The key is recorded for every template, including those without a dependency.
  m_listTemplateKeys.push_back(p->GetKey());
  s.maxOccurs = maxOccurs;
  const CString minOccurs = Attr(e, "minOccurs");
  s.minOccurs = minOccurs.IsEmpty() ? CString("0") : minOccurs;
  const CString dependency = Attr(e, "dependency");
  if (dependency.IsEmpty()) return;
  p->SetCountPropertyName(dependency);
  s.partnerName = dependency;
  // The lookup happens while the tree is being built, so the count property must stand before its
  // list in the schema. If it comes later, the list still knows the name of its count, but the
  // count does not learn its partner or limits.
  CProperty* count = parent ? parent->FindPropertyByName(dependency, 1) : nullptr;
  if (!count) return;
  count->Schema().partnerName = p->GetDisplayName();
  // Limits the count property already has are kept; the list's own limits just fill the gaps. A
  // missing minOccurs stays empty here, while the template itself takes "0".
  if (count->Schema().minOccurs.IsEmpty()) count->Schema().minOccurs = minOccurs;
  if (count->Schema().maxOccurs.IsEmpty()) count->Schema().maxOccurs = maxOccurs;
}

// Composes the text of attributes kept with a node. Which attributes go in depends on the context,
// and contexts not named here leave the text alone.
void CFlashObj::ApplyAttributeText(CProperty* p, const TiXmlElement* e, Context context) {
  using C = Context;
  const CString propertyType = Attr(e, "propertyType");
  const int uid = p->Schema().uid;
  CString text;
  if (context == C::OuterGroup || context == C::OuterTyped || context == C::InnerGroup || context == C::ChoiceTyped) {
    if (!Attr(e, "maxOccurs").IsEmpty()) {
      if (!propertyType.IsEmpty())
        text.Format("uid=\"%d\" Type=\"%s\"", uid, propertyType.GetString());
      else if (!m_bFirstBuild || p->Schema().itemNumber >= 0)
        text.Format("uid=\"%d\"", uid);
      // Set even if the text is still empty, which happens on a first build for a template without
      // a number or propertyType. With uid 3 and the type "a" the text is uid="3" Type="a".
      p->SetAttributes(text);
    } else if (!propertyType.IsEmpty()) {
      text.Format("Type=\"%s\"", propertyType.GetString());
      p->SetAttributes(text);
    }
  } else if (context == C::ReferenceOverride) {
    // Starts from the text the definition left, so the reference adds to it. The blank after the
    // last pair is trimmed before the text is stored.
    text = p->GetAttributes();
    if (!propertyType.IsEmpty()) text.AppendFormat("Type=\"%s\" ", propertyType.GetString());
    const CString category = Attr(e, "categoryName");
    if (!category.IsEmpty()) text.AppendFormat("categoryName=\"%s\" ", category.GetString());
    text.TrimRight(' ');
    if (!text.IsEmpty()) p->SetAttributes(text);
  } else if (context == C::DefinitionComplex && p->GetKind() == 51 && HasAttr(e, "dspParameterType")) {
    if (HasAttr(e, "dspReadOnly"))
      text.Format("dspParameterType=\"%s\" dspReadOnly=\"%s\"", Attr(e, "dspParameterType").GetString(),
                  Attr(e, "dspReadOnly").GetString());
    else
      text.Format("dspParameterType=\"%s\"", Attr(e, "dspParameterType").GetString());
    p->SetAttributes(text);
  }
}

// Writes all attributes of an element as name="value" pairs in document order, separated by
// blanks. A null element gives an empty text.
CString CFlashObj::GetElementAttributeText(const TiXmlElement* element, CString* uidText) {
  CString text;
  if (!element) return text;
  for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
    text.AppendFormat("%s=\"%s\" ", a->Name(), a->Value());
    // The caller's text is changed only if the element has a uid, so a default set beforehand
    // survives.
    if (uidText && std::strcmp(a->Name(), "uid") == 0) *uidText = a->Value();
  }
  text.TrimRight(' ');
  return text;
}

// Shows or hides the fields of a choice according to its present value. With fewer than two modes
// there is nothing to switch between: "Solid|" counts as one entry, and its fields stay as they
// are. The result is 0 in every case.
int CFlashObj::ApplyChoiceVisibility(CProperty* p) {
  if (p && p->GetParent() && p->GetKind() == 44 && ListEntries(p->GetChoiceList()).size() > 1)
    p->ApplyModeVisibility(p->GetValue());
  return 0;
}
