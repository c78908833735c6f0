// ThemesInfo: the description of one Kelvo Graphics theme as read from its
// XML file: its style categories, the states of its styles, the style
// choices of each control part and its font families. The project keeps
// one per theme it uses, in its theme array; a description caches the
// style choices of the control parts it was asked about.
//
// List forms (uid$Name is a style's uid, "$" and its name):
//   CategoryList   "Category;" then "uid$Name;" for each style filed under it
//   StyleStates    "uid$Name" then ";uid$Name" for each state of the style
//   ControlStyles  "Category$name$Part$title$" then "id$" per style id and
//                  one "d=id$" default (the first id when none is given)
//   FontFamilies   the families of the theme's font classes
// A second load appends to the lists.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/cstring.h"

class TiXmlDocument;
class TiXmlNode;

// The style choices of one control part, cached from a description.
struct ThemeControlStyle {
  int ThemeIndex = 0;
  CString ControlName, Category, Part, PartTitle, DefaultStyleId;
  std::vector<CString> Choices;     // "id-Name"
  std::vector<CString> StyleNames;  // "Name"
  std::vector<CString> StyleIds;    // "id"
};

class ThemesInfo {
 public:
  ThemesInfo();
  // Copies carry the file and the lists, never the parsed document or the
  // style cache.
  ThemesInfo(const ThemesInfo& other);
  ThemesInfo& operator=(const ThemesInfo& other);
  ~ThemesInfo();

  // Empty on success, else the error text.
  CString LoadThemeXML(const CString& path);
  CString FindControlStyle(const CString& uid) const;
  CString FindStyleByName(const CString& name) const;
  CString GetStyleStates(const CString& styleHead) const;
  CString GetFontFamilies() const;
  // Caches the choices of one part of a control from the description at
  // `themeIndex` of the owner's theme array (nothing when no entry fits).
  void CacheControlStyles(int themeIndex, const CString& controlName, const CString& part, const CString& title);
  CString FindStyleChoice(const CString& controlName, const CString& title, const CString& styleName,
                          const CString& styleId) const;
  CString GetDefaultStyleChoice(const CString& controlName, const CString& title) const;
  CString GetPartDefaultStyleChoice(const CString& controlName, const CString& part, const CString& title) const;
  CString GetChoiceStyleId(const CString& controlName, const CString& title, const CString& choice) const;
  CString GetChoiceStyleName(const CString& controlName, const CString& title, const CString& choice) const;

  CString ThemeFile;
  std::vector<CString> CategoryList, SpareList, StyleStates, ControlStyles, FontFamilies;
  // The theme array of the project that holds this description (set by
  // the owner).
  const std::vector<ThemesInfo>* Document = nullptr;
  std::vector<ThemeControlStyle> StyleCache;

 private:
  void ReadCategoryList(const TiXmlNode* node);
  void ReadControlStyles(const TiXmlNode* node);
  void ReadStyles(const TiXmlNode* node);
  void ReadFonts(const TiXmlNode* node);
  std::unique_ptr<TiXmlDocument> XmlDoc;
};

// Probes of a theme file by text search: 1 unless its "IsSwitchable" text
// is "false" in any case (0 without the tags or the file), and its
// "ThemeGroup" text (empty without).
int IsThemeSwitchable(const CString& path);
CString GetThemeGroup(const CString& path);
