// The kinds of theme styles: the theme type (style class number) of each
// object kind, the object a style of that kind is, and the record through
// which the theme file stores it.
//
// A style is a page object of its kind's own class, made by the object
// factory, and the theme file holds the tagged record of that class. For a
// kind whose class the object factory does not have the theme makes a
// CThemeKindObject instead: a rectangular object that answers the kind's
// type id and theme type and carries the kind's own state class (the
// button's states for a button, the clock's for a clock).
#pragma once

#include "qvpanelcaps/panelref.h"
#include "qvmodel/drawrect.h"

namespace qv::themes {

// Theme types of the page kinds.
inline constexpr int kThemePage = 25;
inline constexpr int kThemeSubpage = 26;
inline constexpr int kThemeWebPage = 27;
inline constexpr int kThemeWebSubpage = 28;

// TRUE for the categories of the page styles: "Page", "Subpage", "Web
// Page" and "Web Subpage" (exact).
inline bool IsPageStyleCategory(const CString& name) {
  return name == "Page" || name == "Subpage" || name == "Web Page" || name == "Web Subpage";
}

// The largest panel object id that stands for a theme kind.
inline constexpr int kLastObjectId = 39;

// The object type id a theme type stands for; -1 for the page kinds and
// numbers that are no theme type.
int ClassIdOfThemeType(int themeType);
// The theme type of an object type id; -1 when the kind has none.
int ThemeTypeOfClassId(int classId);
// The theme type an object answers (its own kind code), else the one of
// its type id.
int ThemeTypeOf(CDrawObj& object);
// A new style object of the theme type, not yet marked as a theme object:
// the page and subpage styles, an object of the kind's class when the
// object factory has one, else a kind object, made for the panel; null for
// numbers that are no style kind.
CDrawObj* NewStyleObject(int themeType, const qvpanelcaps::PanelRef& panel);
// TRUE for the kinds whose style record holds a part in the plain
// (untagged) form: the date, whose state follows its nested count of 0 in
// its current form. Such a record cannot be passed over or taken out by its
// field count; it is read where it stands.
bool HasPlainRecordPart(int themeType);
// TRUE for the theme types the theme makes styles of (the page kinds 25
// and 26 and the object kinds of the style table); 27, 28, 69, 71, 72 are
// listed as object types but have no style class.
bool IsStyleClassType(int themeType);

// The marks of a style, kept in members of the object base that its tagged
// record stores: the theme-object flag (the object belongs to a theme, not
// to a page; such an object offers no indirect, scrolling or cursor texts)
// is the object's default-effect flag, and the default-style flag (the
// style new styles of its kind copy) its first runtime value.
inline void SetThemeObject(CDrawObj& object, BOOL on) { object.SetDefaultEffect(on ? 1 : 0); }
inline BOOL IsThemeObject(const CDrawObj& object) { return object.GetDefaultEffect() ? TRUE : FALSE; }
inline void SetDefaultStyle(CDrawObj& object, BOOL on) { object.m_nRuntime1 = on ? 1 : 0; }
inline BOOL IsDefaultStyle(const CDrawObj& object) { return object.m_nRuntime1 ? TRUE : FALSE; }
// The replace-graphics flag of a style (objects and pages that take the
// style take its graphics too) is the object's graphics-copy flag: while
// styles are applied, the copy of a state whose style has it cleared
// leaves the image part alone.
inline void SetReplaceGraphics(CDrawObj& style, BOOL on) { style.m_nOptionFlagG = on ? 1 : 0; }
inline BOOL GetReplaceGraphics(const CDrawObj& style) { return style.GetGraphicsCopyFlag() ? TRUE : FALSE; }

}  // namespace qv::themes

// What the theme file needs of a style's class beyond the object base: the
// number of top-level fields of its whole tagged record, the base parts
// and the states it carries included, so that a reader without the class
// skips the record whole. A class whose record adds nothing to the base
// record need not give it (the base record's own count then stands).
class CThemeStyleRecord {
 public:
  virtual int GetStyleFieldCount(int version) = 0;

 protected:
  ~CThemeStyleRecord() = default;
};

namespace qv::themes {
// The style's field count for the theme file (see CThemeStyleRecord).
int StyleFieldCount(CDrawObj& style, int version);
}  // namespace qv::themes

class CThemeKindObject : public CDrawRect, public CThemeStyleRecord {
  DECLARE_DYNAMIC(CThemeKindObject)
 public:
  // An object of the kind of the theme type (its type id from the style
  // table), with its inactive and active states of key 0.
  explicit CThemeKindObject(int themeType, const CRect& rect = CRect(),
                            const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CThemeKindObject() override;

  int GetClassID() const override { return m_nClassId; }
  int GetObjectKindCode() const override { return m_nThemeType; }
  void CreateDefaultStates() override;
  // The tagged record while the archive's tagged switch is on (the only
  // form a style is stored in); otherwise the current field list.
  void Serialize(CArchive& ar) override;
  // The base record, then the kind's own level: its field count (3), the
  // current inactive and the current active state as nested records.
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetStyleFieldCount(int version) override;
  // The field count of the kind's own level (0 below version 2400).
  static int OwnFieldCount(int version);
  // The style's properties in theme mode: the dialog of its kind's class,
  // run on an object of that class that takes the style's values (the base
  // fields and both looks) and, when the dialog changed them, gives them
  // back. Nothing opens for a kind without a class.
  void ShowThemePropertiesDialog(int value) override;

 private:
  // A new state of the kind's state class for the list (0 inactive,
  // 1 active).
  CDrawObjPropState* NewState(int active);
  void SerializeOwnLevel(CArchive& ar);

  int m_nThemeType;
  int m_nClassId;
};
