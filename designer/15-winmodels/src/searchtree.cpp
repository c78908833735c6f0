/*
 * Supplies the object type names offered for a search and holds the text to search for. The type
 * list comes from one of two places: a fixed table when there is no document, or a walk over the
 * panel library's object ids, turned into names by the id table, when there is one. Either way it
 * is sorted before it is returned. The search text is a small piece of state: each setter stores
 * its own string and marks its kind as current, and the getter returns the string of the kind
 * marked last.
 */
#include "qvwinmodels/searchtree.h"

#include <algorithm>

#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"

namespace qv::windows {

namespace {

// The type names by id; ids 28, 29, 31, 37 and 38 have none.
constexpr const char* kTypeNames[] = {"Invalid",
                                      "Button",
                                      "Border",
                                      "PolyLine",
                                      "Line",
                                      "Text",
                                      "Gauge",
                                      "Slider",
                                      "Image",
                                      "OleObject",
                                      "Subpage Reference",
                                      "Legend",
                                      "Digital Gauge",
                                      "Clock",
                                      "Timer",
                                      "Date",
                                      "Percent",
                                      "Slider",
                                      "Gauge",
                                      "Image",
                                      "Button",
                                      "TouchPanel Page",
                                      "TouchPanel SubPanel",
                                      "Video Window",
                                      "RGB Video Window",
                                      "Animated Object",
                                      "Sound",
                                      "Hex Gauge",
                                      "",
                                      "",
                                      "Embeded App",
                                      "",
                                      "Battery",
                                      "RF Indicator",
                                      "Widget Object",
                                      "Pivra Object",
                                      "Scroll List",
                                      "",
                                      "",
                                      "List"};

// Without a project: the program's whole list.
constexpr const char* kFixedTypes[] = {"Invalid",
                                       "Border",
                                       "PolyLine",
                                       "Line",
                                       "Text",
                                       "OleObject",
                                       "Subpage Reference",
                                       "Legend",
                                       "Digital Gauge",
                                       "Clock",
                                       "Timer",
                                       "Date",
                                       "Percent",
                                       "Slider",
                                       "Gauge",
                                       "Image",
                                       "Button",
                                       "TouchPanel Page",
                                       "TouchPanel SubPanel",
                                       "Video Window",
                                       "RGB Video Window",
                                       "Animated Object",
                                       "Sound",
                                       "Hex Gauge",
                                       "Edit Box",
                                       "Combo Box",
                                       "Embeded App",
                                       "Media Player",
                                       "Battery",
                                       "RF Indicator",
                                       "Pivra Object",
                                       "Web Dial",
                                       "Web Button",
                                       "Web Marquee",
                                       "Web Analog Gauge",
                                       "Web Digital Gauge",
                                       "Web Border",
                                       "Web Clock",
                                       "Web Percent",
                                       "Web Line",
                                       "Web Legend",
                                       "Web Image",
                                       "Web Timer",
                                       "Web Animation",
                                       "Web Subpage",
                                       "Web Text",
                                       "Web Slider",
                                       "Web Map",
                                       "Web Hex Gauge",
                                       "Web Anchor"};

}  // namespace

// Looks the name up by using the id as an index into kTypeNames, so the order of that table is
// part of its meaning: an entry inserted in the middle would shift the names of all later ids. An
// empty result means either an id outside the table or one whose entry is blank.
CString ObjectTypeName(int id) {
  // The table has 40 entries, so 39 gives "List" while 40 and -1 give an empty string. The cast
  // keeps the comparison signed.
  if (id < 0 || id >= static_cast<int>(std::size(kTypeNames))) return CString();
  return kTypeNames[id];
}

// Keeps the pointer as passed; null is allowed and means no project. A non-null document must
// still be alive when CanSearchObjectTypes is called, since that reads from it.
CSearchTreeModel::CSearchTreeModel(const CPrjDoc* document) : m_pDocument(document) {}

// Builds a new list on every call. The document is only tested for null here; its contents do not
// affect the names.
std::vector<CString> CSearchTreeModel::ObjectTypes() const {
  std::vector<CString> types;
  if (!m_pDocument) {
    types.assign(std::begin(kFixedTypes), std::end(kFixedTypes));
  } else {
    // The next call takes no id, so the position of the walk is kept outside this function. An id
    // of 0 ends it, and a 0 at the start leaves the list empty, without even "Invalid".
    int id = pnlGetFirstObjectID();
    if (id != 0) {
      // Id 0 is the end mark and never reaches the loop, so its name is added by hand. After
      // sorting it is not necessarily first: "Image" comes before "Invalid".
      types.push_back("Invalid");
      // Ids without a name are skipped. Names are not made unique: if the walk yields both 1 and
      // 20, "Button" appears twice.
      for (; id != 0; id = pnlGetNextObjectID())
        if (!ObjectTypeName(id).IsEmpty()) types.push_back(ObjectTypeName(id));
    }
  }
  // The list sorts what it gets, as the dialog's sorted box does.
  std::stable_sort(types.begin(), types.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return types;
}

// The null test must come first, as it guards the call on the document. Without a project the
// answer is false, although ObjectTypes still returns the fixed list.
bool CSearchTreeModel::CanSearchObjectTypes() const { return m_pDocument && !m_pDocument->IsKelvoGraphicsProject(); }

// Makes the name the current search. A type set earlier stays stored but is no longer returned.
void CSearchTreeModel::SetName(const CString& text) {
  m_strName = text;
  m_nKind = kName;
}

// Counterpart of SetName, and the last call wins: after SetName("Lamp") and SetType("Button") the
// search text is "Button". The text is not checked against ObjectTypes.
void CSearchTreeModel::SetType(const CString& text) {
  m_strType = text;
  m_nKind = kObjectType;
}

CString CSearchTreeModel::GetSearchText() const {
  if (m_nKind == kName) return m_strName;
  if (m_nKind == kObjectType) return m_strType;
  // Any other kind yields an empty string, which a caller cannot tell apart from a name or type
  // that was set to empty text.
  return CString();
}

}  // namespace qv::windows
