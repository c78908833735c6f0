/*
 * Reads a theme's XML into flat lists of delimited strings and answers lookups on them. Loading
 * builds "category;uid$name;..." entries for categories, "category$control$part$title$id$d=id$"
 * entries for control parts and "uid$name;stateUid$stateName" entries for states. A caching step
 * then takes one control part's entry from the shared theme list, joins it with the style names in
 * this object's own categories and stores the result. The choice lookups search that cache, so
 * they return empty strings until caching has run. Two free functions at the end read single tag
 * values from the raw file text.
 */
#include "qvkelvo/themesinfo.h"

#include <fstream>
#include <sstream>

#include <tinyxml.h>

#include "kelvoxml.h"
#include "qvcore/paths.h"
#include "qvxml/xmlread.h"

ThemesInfo::ThemesInfo() : XmlDoc(std::make_unique<TiXmlDocument>()) {}

// Delegating to the default constructor gives the copy its own empty XmlDoc before the lists are
// assigned.
ThemesInfo::ThemesInfo(const ThemesInfo& other) : ThemesInfo() { *this = other; }

// StyleCache and XmlDoc are left out, so a fresh copy must run CacheControlStyles before its
// choice lookups can find anything. Document still refers to the same theme list as the source
// object.
ThemesInfo& ThemesInfo::operator=(const ThemesInfo& other) {
  if (this == &other) return *this;
  ThemeFile = other.ThemeFile;
  CategoryList = other.CategoryList;
  SpareList = other.SpareList;
  StyleStates = other.StyleStates;
  ControlStyles = other.ControlStyles;
  FontFamilies = other.FontFamilies;
  Document = other.Document;
  return *this;
}

// Defaulted here, where tinyxml.h is included, because destroying the owned document needs its
// complete type.
ThemesInfo::~ThemesInfo() = default;

namespace {

using qv::kelvo::Attr;
using qv::kelvo::Text;

using qv::kelvo::Fields;

}  // namespace

// Returns an empty string on success and a readable message on failure. The readers append to the
// lists and nothing here empties them, so a second load on the same object adds to the first one's
// entries.
CString ThemesInfo::LoadThemeXML(const CString& path) {
  XmlDoc->Clear();
  // Clearing the document removes its nodes but not its error state, which has to be reset
  // separately.
  XmlDoc->ClearError();
  std::string why;
  if (!qv::xml::Load(*XmlDoc, qv::NativePath(path), TIXML_DEFAULT_ENCODING, &why)) {
    CString error;
    error.Format("Theme file %s read error : %s. Examine xml at Row=%d , Col=%d.", path.GetString(),
                 qv::xml::ErrorText(*XmlDoc, why).c_str(), XmlDoc->ErrorRow(), XmlDoc->ErrorCol());
    return error;
  }
  ThemeFile = path;
  try {
    // Every top-level node in order; the walk goes down only through the
    // last node of a sibling chain.
    for (const TiXmlNode* node = XmlDoc->FirstChild(); node;
         node = node->NextSibling() ? node->NextSibling() : node->FirstChild()) {
      if (node->Type() != TiXmlNode::TINYXML_ELEMENT) continue;
      const CString tag = node->Value();
      if (tag == "Categorylist")
        ReadCategoryList(node);
      else if (tag == "ControlStyles")
        ReadControlStyles(node);
      else if (tag == "Styles")
        ReadStyles(node);
      else if (tag == "Fonts")
        ReadFonts(node);
    }
  } catch (...) {
    CString error;
    error.Format("Theme file %s read error", path.GetString());
    return error;
  }
  // The readers have copied what they need into strings, so the parsed tree can go.
  XmlDoc->Clear();
  return CString();
}

// Starts one entry per category, for example "Buttons;". ReadStyles looks for these heads, so the
// category list has to be read before the styles.
void ThemesInfo::ReadCategoryList(const TiXmlNode* node) {
  for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling())
    CategoryList.push_back(CString(c->Value()) + ";");
}

// Builds one entry per control part. Category "Std", control "Button", part "Frame" titled "Main"
// with style ids 3 and 7 gives "Std$Button$Frame$Main$3$7$d=3$".
void ThemesInfo::ReadControlStyles(const TiXmlNode* node) {
  CString control, part, firstId;
  bool hasDefault = false;
  for (const TiXmlElement* c = node->FirstChildElement("Control"); c; c = c->NextSiblingElement("Control")) {
    const CString category = Attr(c, "Category");
    if (!category.IsEmpty()) control = category + "$";
    const CString name = Attr(c, "name");
    if (!name.IsEmpty()) control += name + "$";
    for (const TiXmlElement* p = c->FirstChildElement(); p; p = p->NextSiblingElement()) {
      part = CString(p->Value()) + "$";
      const CString title = Attr(p, "title");
      if (!title.IsEmpty()) part += title + "$";
      for (const TiXmlElement* s = p->FirstChildElement(); s; s = s->NextSiblingElement()) {
        const CString tag = s->Value();
        const CString text = Text(s);
        if (text.IsEmpty()) continue;
        if (tag == "StyleID") {
          part += text + "$";
          if (firstId.IsEmpty()) firstId = text;
        } else if (tag == "DefaultID") {
          part += "d=" + text + "$";
          hasDefault = true;
        }
      }
      // Without an explicit DefaultID the first StyleID becomes the default. A part with neither
      // has no default and yields no entry.
      if (!hasDefault && !firstId.IsEmpty()) {
        part += "d=" + firstId + "$";
        hasDefault = true;
      }
      if (hasDefault) ControlStyles.push_back(control + part);
      part.Empty();
      firstId.Empty();
      hasDefault = false;
    }
  }
}

// Adds each style as "uid$name" to the categories it names and records its states. Within a style,
// Categories is expected before States, since the states are appended to the same string that the
// category entries take.
void ThemesInfo::ReadStyles(const TiXmlNode* node) {
  CString style, state;
  for (const TiXmlElement* s = node->FirstChildElement("Style"); s; s = s->NextSiblingElement("Style")) {
    const CString uid = Attr(s, "uid");
    if (!uid.IsEmpty()) style = uid + "$";
    const CString name = Attr(s, "Name");
    if (!name.IsEmpty()) style += name;
    for (const TiXmlElement* c = s->FirstChildElement(); c; c = c->NextSiblingElement()) {
      const CString tag = c->Value();
      if (tag == "Categories") {
        for (const TiXmlNode* k = c->FirstChild(); k; k = k->NextSibling()) {
          const CString category = k->Value();
          for (CString& entry : CategoryList) {
            const int semi = entry.Find(';');
            const CString head = semi >= 0 ? entry.Left(semi) : entry;
            // The head must equal the category name, and a style already listed there is not added
            // again.
            if (head == category && entry.Find(";" + style) < 0) {
              entry += style + ";";
              break;
            }
          }
        }
      } else if (tag == "States") {
        bool any = false;
        for (const TiXmlElement* st = c->FirstChildElement(); st; st = st->NextSiblingElement()) {
          if (CString(st->Value()).IsEmpty()) continue;
          const CString stateUid = Attr(st, "uid");
          if (!stateUid.IsEmpty()) state = stateUid + "$";
          const CString stateName = Attr(st, "Name");
          if (!stateName.IsEmpty()) state += stateName;
          // The style string grows in place: "12$Flat" with states "1$Up" and "2$Down" becomes
          // "12$Flat;1$Up;2$Down".
          style += ";" + state;
          any = true;
        }
        if (any) StyleStates.push_back(style);
      }
    }
  }
}

void ThemesInfo::ReadFonts(const TiXmlNode* node) {
  for (const TiXmlElement* l = node->FirstChildElement("Library"); l; l = l->NextSiblingElement("Library"))
    for (const TiXmlElement* f = l->FirstChildElement("FontClasses"); f; f = f->NextSiblingElement("FontClasses")) {
      const CString family = Attr(f, "FontFamily");
      if (!family.IsEmpty()) FontFamilies.push_back(family);
    }
}

// Returns the whole "uid$name" item, or an empty string for an unknown uid. The search starts at
// field 1 because field 0 is the category name.
CString ThemesInfo::FindControlStyle(const CString& uid) const {
  for (const CString& entry : CategoryList) {
    const std::vector<CString> items = Fields(entry, ';');
    for (std::size_t i = 1; i < items.size(); ++i) {
      const int dollar = items[i].Find('$');
      if (dollar >= 0 && items[i].Left(dollar) == uid) return items[i];
    }
  }
  return CString();
}

// The "$" in front of the name makes it a full match: "Flat" finds "12$Flat" but not
// "13$SemiFlat".
CString ThemesInfo::FindStyleByName(const CString& name) const {
  const CString tail = "$" + name;
  for (const CString& entry : CategoryList) {
    const std::vector<CString> items = Fields(entry, ';');
    for (std::size_t i = 1; i < items.size(); ++i)
      if (items[i].GetLength() >= tail.GetLength() && items[i].Right(tail.GetLength()) == tail) return items[i];
  }
  return CString();
}

// Expects the head in "uid$name" form and returns what follows it, such as "1$Up;2$Down". If
// several entries share the head, the last one wins.
CString ThemesInfo::GetStyleStates(const CString& styleHead) const {
  CString found;
  for (const CString& entry : StyleStates) {
    const int semi = entry.Find(';');
    if (semi >= 0 && entry.Left(semi) == styleHead) found = entry.Mid(semi + 1);
  }
  return found;
}

CString ThemesInfo::GetFontFamilies() const {
  CString all;
  for (const CString& family : FontFamilies) all += family + ";";
  return all;
}

// Entries come from the shared list at themeIndex, but style names come from this object's
// CategoryList, so this object should hold the data of that same theme. A bad index or an
// unmatched part adds nothing to the cache.
void ThemesInfo::CacheControlStyles(int themeIndex, const CString& controlName, const CString& part,
                                    const CString& title) {
  if (!Document || themeIndex < 0 || themeIndex >= static_cast<int>(Document->size())) return;
  for (const CString& entry : (*Document)[static_cast<std::size_t>(themeIndex)].ControlStyles) {
    const std::vector<CString> f = Fields(entry, '$');
    // Fields are positional: category, control, part, title, then the ids.
    if (f.size() < 4 || f[1] != controlName || f[2] != part || f[3] != title) continue;
    ThemeControlStyle cached;
    cached.ThemeIndex = themeIndex;
    cached.ControlName = controlName;
    cached.Category = f[0];
    cached.Part = part;
    cached.PartTitle = title;
    // The default is the "d=" field (ids may follow it in the entry).
    for (const CString& field : f)
      if (field.Find("d=") == 0) cached.DefaultStyleId = field.Mid(2);
    // Takes the ids up to the default field. StyleIds, StyleNames and Choices grow together, so
    // one index is valid in all three; the lookups depend on that.
    for (std::size_t i = 4; i < f.size() && f[i].Find("d=") != 0; ++i) {
      cached.StyleIds.push_back(f[i]);
      const CString style = FindControlStyle(f[i]);
      // "7$Flat" gives "Flat" and the choice "7-Flat". For an unknown id the style is empty,
      // ReverseFind returns -1, and the name is empty too.
      const CString name = style.Mid(style.ReverseFind('$') + 1);
      cached.StyleNames.push_back(name);
      cached.Choices.push_back(f[i] + "-" + name);
    }
    StyleCache.push_back(std::move(cached));
    return;
  }
}

namespace {

int IndexOf(const std::vector<CString>& list, const CString& text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

// Empty when the default id is not among the cached ids.
CString DefaultChoice(const ThemeControlStyle& entry) {
  const int i = IndexOf(entry.StyleIds, entry.DefaultStyleId);
  return i >= 0 && i < static_cast<int>(entry.Choices.size()) ? entry.Choices[static_cast<std::size_t>(i)] : CString();
}

}  // namespace

// The name is tried before the id within each matching entry. An empty styleId ends the lookup
// even if the name would match.
CString ThemesInfo::FindStyleChoice(const CString& controlName, const CString& title, const CString& styleName,
                                    const CString& styleId) const {
  if (styleId.IsEmpty()) return CString();
  for (const ThemeControlStyle& e : StyleCache) {
    if (e.ControlName != controlName || e.PartTitle != title) continue;
    int i = IndexOf(e.StyleNames, styleName);
    if (i < 0) i = IndexOf(e.StyleIds, styleId);
    if (i >= 0) return e.Choices[static_cast<std::size_t>(i)];
  }
  return CString();
}

CString ThemesInfo::GetDefaultStyleChoice(const CString& controlName, const CString& title) const {
  for (const ThemeControlStyle& e : StyleCache)
    if (e.ControlName == controlName && e.PartTitle == title) {
      const CString choice = DefaultChoice(e);
      if (!choice.IsEmpty()) return choice;
    }
  return CString();
}

// Also compares the part, which separates parts of one control that share a title.
CString ThemesInfo::GetPartDefaultStyleChoice(const CString& controlName, const CString& part,
                                              const CString& title) const {
  for (const ThemeControlStyle& e : StyleCache)
    if (e.ControlName == controlName && e.Part == part && e.PartTitle == title) {
      const CString choice = DefaultChoice(e);
      if (!choice.IsEmpty()) return choice;
    }
  return CString();
}

// Cuts at the first dash, so "7-Semi-Flat" gives id "7" here and name "Semi-Flat" in
// GetChoiceStyleName. The choice itself is not checked against the cached ones; a cached entry for
// the control and title is enough.
CString ThemesInfo::GetChoiceStyleId(const CString& controlName, const CString& title, const CString& choice) const {
  for (const ThemeControlStyle& e : StyleCache)
    if (e.ControlName == controlName && e.PartTitle == title && !e.Choices.empty()) {
      const int dash = choice.Find('-');
      return dash >= 0 ? choice.Left(dash) : CString();
    }
  return CString();
}

CString ThemesInfo::GetChoiceStyleName(const CString& controlName, const CString& title, const CString& choice) const {
  for (const ThemeControlStyle& e : StyleCache)
    if (e.ControlName == controlName && e.PartTitle == title && !e.Choices.empty()) {
      const int dash = choice.Find('-');
      return dash >= 0 ? choice.Mid(dash + 1) : CString();
    }
  return CString();
}

namespace {

// The text between the first opening and the first closing tag; false
// when the file cannot be read or either tag is missing.
bool TagText(const CString& path, const char* open, const char* close, CString& out) {
  std::ifstream in(qv::NativePath(path), std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  const std::size_t a = text.find(open);
  const std::size_t b = text.find(close);
  if (a == std::string::npos || b == std::string::npos) return false;
  const std::size_t from = a + std::string(open).size();
  // A closing tag found at or before the end of the opening one gives an empty value, which still
  // counts as found.
  out = b > from ? CString(text.substr(from, b - from)) : CString();
  return true;
}

}  // namespace

// An unreadable file or a missing tag gives 0, as does "false" in any letter case. Any other
// value, even an empty one, gives 1.
int IsThemeSwitchable(const CString& path) {
  CString value;
  if (!TagText(path, "<IsSwitchable>", "</IsSwitchable>", value)) return 0;
  return value.CompareNoCase("false") == 0 ? 0 : 1;
}

CString GetThemeGroup(const CString& path) {
  CString value;
  return TagText(path, "<ThemeGroup>", "</ThemeGroup>", value) ? value : CString();
}
