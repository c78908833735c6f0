// The project's register of the fonts its objects' text uses: one per
// project document (CPrjDoc::GetFontData), rebuilt from the objects'
// property states whenever the resource tree registers an object, never
// stored in the project file.
//
// A font is named by its key, "face(points,style)" without spaces:
// Arial(12,Bold). The points are |MulDiv(lfHeight, 72, the screen's
// pixels per inch)|; the style is "BoldItalic" (italic, weight exactly
// 700), "Italic", "Bold" (weight exactly 700) or "Regular". The register
// counts the uses of every key and remembers the objects that registered
// a font.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "qvcore/cstring.h"
#include "qvgdi/gdi.h"

class CDrawObj;
class CDrawObjPropState;
class CPrjDoc;

// The record a font item of the resource tree holds.
class CFontData {
 public:
  virtual ~CFontData() = default;
  CString m_strFaceName;
  CString m_strPointSize;
  CString m_strStyleName;
  CString m_strPitchAndFamily;
  CString m_strCharSet;
  int m_nItalic = 0;
  int m_nUnderline = 0;
  int m_nStrikeOut = 0;
};

class CFontTreeCtrl {
 public:
  CFontTreeCtrl() = default;
  CFontTreeCtrl(const CFontTreeCtrl&) = delete;
  CFontTreeCtrl& operator=(const CFontTreeCtrl&) = delete;
  virtual ~CFontTreeCtrl() = default;

  // ---- Conversions (the register is not changed) -------------------------------------
  static CString FormatFontString(const LOGFONTA& font);
  static LOGFONTA ParseFontString(const CString& key);
  static CString StyleNameOf(const LOGFONTA& font);
  static int PointsOf(const LOGFONTA& font);
  // The current font's points and style word, as in its key.
  CString GetPointSize() const;
  CString GetStyleName() const { return StyleNameOf(m_currentFont); }
  // A record from a font (a new one when none is given; the caller owns
  // it), and the font from a record (all zero without one).
  static CFontData* MakeFontData(const LOGFONTA& font, CFontData* record = nullptr);
  static LOGFONTA MakeLogFont(const CFontData* record);

  const LOGFONTA& GetCurrentFont() const { return m_currentFont; }
  void SetCurrentFont(const LOGFONTA& font) { m_currentFont = font; }

  // ---- Uses --------------------------------------------------------------------------
  // Nothing in quiet mode.
  void AddFontUse(CDrawObj* object, const CString& key);
  void RemoveFontUse(CDrawObj* object, const CString& key);
  // The key's count (0 without a document or for a key not registered);
  // kept as the last count.
  int GetFontUseCount(const CPrjDoc* document, const CString& key);
  int GetLastUseCount() const { return m_nLastUseCount; }
  int GetRegistrations() const { return m_nRegistrations; }
  void ClearFontUse();
  // The keys registered with their counts.
  const std::map<CString, int>& GetFontUses() const { return m_uses; }
  bool IsObjectRegistered(const CDrawObj* object) const { return m_objects.count(const_cast<CDrawObj*>(object)) != 0; }

  // ---- Fonts of rich pages' themes ------------------------------------------------------
  // The font names the themes handed to a rich page's container name, kept
  // per page (not counted as uses; ClearFontUse keeps them). True when the
  // name is new for the page.
  bool AddPageFont(const void* page, const CString& face);
  // Every page's theme font names, each once, in sorted order.
  std::set<CString> GetPageFonts() const;

  // ---- The project's objects ------------------------------------------------------------
  // "Replace Font": the font chooser (given the font to start from; the
  // font chosen, nothing for Cancel) picks the new font; every state
  // of the registered objects that uses the current font takes it. The
  // font now in force: the chosen one when no use of the old font is
  // left, else the current one.
  LOGFONTA ChangeFont(CPrjDoc* document, const LOGFONTA& current,
                      const std::function<std::optional<LOGFONTA>(const LOGFONTA&)>& chooser);
  // Every state of the registered objects whose font has the old font's
  // key gets the new font; the counts move with them.
  void ReplaceFontInObjects(CPrjDoc* document, const LOGFONTA& oldFont, const LOGFONTA& newFont);
  // The pages (with a name) of the registered objects that use any of the
  // fonts: each becomes its document's active page and is opened.
  void OpenPagesUsingFonts(CPrjDoc* document, const std::vector<CString>& keys,
                           const std::function<void(CPrjDoc&)>& openActivePage);

 private:
  LOGFONTA m_currentFont{};
  int m_nLastUseCount = 0;
  std::set<CDrawObj*> m_objects;
  std::map<CString, int> m_uses;
  std::map<const void*, std::set<CString>> m_pageFonts;
  int m_nRegistrations = 0;
};

namespace qv::document {
// The property states of an object whose fonts the register counts: its
// inactive and active states and those of the second state group, each
// list to its state count.
void ForEachCountedState(CDrawObj& object, const std::function<void(CDrawObjPropState&)>& visit);
}  // namespace qv::document
