// The stacking order a page's container reports, and single values read
// out of XML files.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include <tinyxml.h>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvkelvo/flashobj.h"
#include "qvproperties/property.h"
#include "qvxml/xmlread.h"

namespace {

// Pairs string and number elements by a small state in counter: 1 waits for the id, 2 for the
// number, 3 hands both on. An array with "s12", 3, "s15", 1 calls pair with ("s12", "3") and
// ("s15", "1").
struct ZReader {
  int counter = 0;
  CString id, z;
  std::function<void(const CString&, const CString&)> pair;

  // The node, then its children in order, depth first.
  void Visit(const TiXmlNode* n) {
    if (const TiXmlElement* e = n->ToElement()) {
      const CString tag = e->Value();
      const char* text = e->GetText();
      if (tag == "array") ++counter;
      if (tag == "string" && counter == 1) {
        id = text ? text : "";
        counter = 2;
      } else if (tag == "number" && counter == 2) {
        z = text ? text : "";
        counter = 3;
      }
      if (counter == 3) {
        pair(id, z);
        // Back to 1 rather than 0, so the next pair in the same array is read without a new array
        // element.
        counter = 1;
      }
    }
    for (const TiXmlNode* c = n->FirstChild(); c; c = c->NextSibling()) Visit(c);
  }
};

}  // namespace

void CFlashObj::ApplyContainerZOrder(CFlashContainer& container, const CString& reply) {
  TiXmlDocument doc;
  std::string why;
  if (!qv::xml::Parse(doc, reply.str(), TIXML_DEFAULT_ENCODING, &why)) {
    CString line;
    line.Format("%s Please examin. Examine code at Row=%d , Col=%d.", qv::xml::ErrorText(doc, why).c_str(),
                doc.ErrorRow(), doc.ErrorCol());
    LogMessage(line, 0);
    // A reply that cannot be parsed leaves the order as it was.
    return;
  }
  CString log = "<--<<< CONTAINER: ";
  for (const TiXmlNode* top = doc.FirstChild(); top; top = top->NextSibling()) {
    if (!top->FirstChild()) continue;
    ZReader reader;
    reader.pair = [&](const CString& idText, const CString& zText) {
      log.AppendFormat("%s,%s | ", idText.GetString(), zText.GetString());
      // Drops the id's leading character before converting: "s12" becomes 12. Unknown ids are
      // logged and skipped.
      mySWF* child = container.FindChildById(std::atoi(idText.Mid(1).GetString()));
      if (!child) return;
      child->ZOrder = std::atoi(zText.GetString());
      if (!child->PropertyRoot) return;
      bool changed = false;
      // Both groups show the same Z. Writing only when the text differs keeps unchanged subpage
      // labels from being refreshed.
      for (const char* group : {"PositionAndSize", "RotatedPositionAndSize"})
        if (CProperty* p = child->PropertyRoot->FindPropertyByNameAndParent("Z", group, 1);
            p && p->GetValue() != zText) {
          p->SetValue(zText);
          changed = true;
        }
      if (changed && child->IsSubpageRef && m_pDocument) m_pDocument->RefreshSubpageRefLabel(*child);
    };
    reader.Visit(top);
  }
  LogMessage(log, 0);
  // Sorting waits until the whole reply is applied, as it compares the updated children.
  container.SortChildren(CFlashContainer::CompareChildZ);
}

void CFlashObj::RelinkChildProperties(CFlashContainer& container) {
  for (const auto& child : container.Children())
    if (child->PropertyRoot) child->PropertyRoot->SetLinkedObjectRecursive(child.get(), child->PageItem);
}

// Counts from the Z property values, not the records' ZOrder. Values 2 and 5 give 6; an empty
// container or only negative values give 1.
int CFlashObj::GetNextZOrder(const CFlashContainer& container) {
  int highest = 0;
  for (const auto& child : container.Children()) {
    if (!child->PropertyRoot) continue;
    if (const CProperty* z = child->PropertyRoot->FindPropertyByNameAndParent("Z", "PositionAndSize", 1))
      highest = std::max(highest, std::max(0, std::atoi(z->GetValue().GetString())));
  }
  return highest + 1;
}

namespace {

// Depth first, through the start node, its later siblings and what lies below them. The parent
// name must match the direct parent, not a more distant ancestor.
const TiXmlElement* FindUnder(const TiXmlNode* node, const CString& element, const CString& parent) {
  for (const TiXmlNode* n = node; n; n = n->NextSibling()) {
    const TiXmlElement* e = n->ToElement();
    if (e && CString(e->Value()) == element && n->Parent() && n->Parent()->ToElement() &&
        CString(n->Parent()->Value()) == parent)
      return e;
    if (n->FirstChild())
      if (const TiXmlElement* found = FindUnder(n->FirstChild(), element, parent)) return found;
  }
  return nullptr;
}

}  // namespace

// Callers must check the result before using m_strLookupResult: on 0 it still holds its earlier
// content, while an element found without text gives 1 and an empty string.
int CFlashObj::FindXmlFileValue(const CString& path, const CString& element, const CString& parent) {
  TiXmlDocument doc;
  if (!LoadSchemaFile(doc, path)) return 0;
  for (const TiXmlNode* top = doc.FirstChild(); top; top = top->NextSibling()) {
    if (!top->FirstChild()) continue;
    if (const TiXmlElement* found = FindUnder(top, element, parent)) {
      m_strLookupResult = found->GetText() ? found->GetText() : "";
      return 1;
    }
  }
  return 0;
}
