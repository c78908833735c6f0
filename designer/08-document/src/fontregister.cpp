/*
 * Turns fonts into text keys of the form face(points,style) and back, and counts the uses of each
 * font under its key. AddFontUse and RemoveFontUse keep those counts together with the set of
 * objects that use fonts. Replacing a font and opening the pages that use it both walk that set
 * and compare keys without regard to case, so an object that was not registered is not reached. In
 * quiet mode registering, removing and replacing do nothing. The fonts of rich pages are kept
 * apart by page and do not enter the counts.
 */
#include "qvdocument/fontregister.h"

#include <cstdlib>
#include <cstring>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/decimaltext.h"
#include "qvcore/logfont.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/propstate.h"

namespace {

// The screen's, as the program knows it (it is one for every project).
int PixelsPerInchY() {
  // PointsOf divides by this value, and MulDiv answers -1 for a zero divisor, so a screen that
  // reports nothing usable counts as 96.
  const int ppi = GetQuorvelApp().GetScreenPixelsPerInchY();
  return ppi > 0 ? ppi : 96;
}

CString FaceOf(const LOGFONTA& font) {
  // A face that fills all 32 characters may have no closing zero, so the length is capped at the
  // size of the field.
  return CString(font.lfFaceName, static_cast<int>(strnlen(font.lfFaceName, 32)));
}

void SetFace(LOGFONTA& font, const CString& face) { qv::SetFaceName(font, face.GetString()); }

// Every property state of the object, inactive ones first.
template <typename Visit>
void ForEachState(CDrawObj& object, Visit visit) {
  // Unlike ForEachCountedState, this walk leaves out the highlighted lists and is not limited by
  // the object's state counts.
  for (CDrawObjPropStateList* list : {object.GetInactiveStateList(), object.GetActiveStateList()}) {
    if (!list) continue;
    for (CDrawObjPropState* state = list->GetFirstState(); state; state = list->GetNextState()) visit(*state);
  }
}

}  // namespace

// ---- Conversions ----------------------------------------------------------------------------

CString CFontTreeCtrl::StyleNameOf(const LOGFONTA& font) {
  // Only a weight of exactly 700 is bold; 600 or 800 gives Regular, or Italic with the italic
  // flag.
  const bool bold = font.lfWeight == 700;
  if (font.lfItalic) return bold ? "BoldItalic" : "Italic";
  return bold ? "Bold" : "Regular";
}

// lfHeight may be negative (character height) or positive (cell height); both give positive
// points. At 96 pixels per inch, -16 * 72 / 96 is -12, hence 12 points.
int CFontTreeCtrl::PointsOf(const LOGFONTA& font) { return std::abs(MulDiv(font.lfHeight, 72, PixelsPerInchY())); }

CString CFontTreeCtrl::FormatFontString(const LOGFONTA& font) {
  // Underline, strikeout, character set and pitch are not in the key, so fonts that differ only in
  // these share one count. Bold 12 point Arial gives Arial(12,Bold).
  CString key;
  key.Format("%s(%d,%s)", FaceOf(font).GetString(), PointsOf(font), StyleNameOf(font).GetString());
  return key;
}

LOGFONTA CFontTreeCtrl::ParseFontString(const CString& key) {
  LOGFONTA font{};
  // Text without a bracket is taken as the face alone, with 0 points and regular style. In
  // Arial(12) the points text is "12)", and atoi stops at the bracket.
  const int open = key.Find('(');
  CString face = open >= 0 ? key.Left(open) : key;
  face.TrimRight();
  CString points, style;
  if (open >= 0) {
    const CString rest = key.Mid(open + 1);
    const int comma = rest.Find(',');
    points = comma >= 0 ? rest.Left(comma) : rest;
    points.TrimRight();
    if (comma >= 0) {
      style = rest.Mid(comma + 1);
      // A further comma ends the style, so anything after it is ignored and there is no bracket
      // left to strip.
      const int next = style.Find(',');
      if (next >= 0) style = style.Left(next);
      style.TrimLeft();
      if (style.GetLength() > 0 && style[style.GetLength() - 1] == ')') style = style.Left(style.GetLength() - 1);
    }
  }
  SetFace(font, face);
  // A negative height asks for a character height. The rounding survives the way back: 10 points
  // at 96 pixels per inch become -13, and 13 * 72 / 96 = 9.75 rounds to 10 again.
  font.lfHeight = -MulDiv(std::atoi(points.GetString()), PixelsPerInchY(), 72);
  // The key carries neither character set nor pitch, so both get fixed values and a font loses its
  // own on the way through a key.
  font.lfCharSet = 1;
  font.lfPitchAndFamily = 0x22;
  const bool bold = style.CompareNoCase("Bold") == 0 || style.CompareNoCase("BoldItalic") == 0;
  font.lfWeight = bold ? 700 : 400;
  font.lfItalic = style.CompareNoCase("BoldItalic") == 0 || style.CompareNoCase("Italic") == 0 ? 1 : 0;
  return font;
}

CString CFontTreeCtrl::GetPointSize() const { return qv::DecimalText(PointsOf(m_currentFont)); }

CFontData* CFontTreeCtrl::MakeFontData(const LOGFONTA& font, CFontData* record) {
  // A record passed in is refilled in place; without one the caller receives a new record and has
  // to release it. The weight survives only inside the style name.
  CFontData* data = record ? record : new CFontData;
  data->m_strFaceName = FaceOf(font);
  data->m_strPointSize = qv::DecimalText(PointsOf(font));
  data->m_strStyleName = StyleNameOf(font);
  data->m_strPitchAndFamily = qv::DecimalText(font.lfPitchAndFamily);
  data->m_strCharSet = qv::DecimalText(font.lfCharSet);
  data->m_nItalic = font.lfItalic;
  data->m_nUnderline = font.lfUnderline;
  data->m_nStrikeOut = font.lfStrikeOut;
  return data;
}

LOGFONTA CFontTreeCtrl::MakeLogFont(const CFontData* record) {
  LOGFONTA font{};
  if (!record) return font;
  font.lfHeight = -MulDiv(std::atoi(record->m_strPointSize.GetString()), PixelsPerInchY(), 72);
  SetFace(font, record->m_strFaceName);
  font.lfItalic = static_cast<BYTE>(record->m_nItalic);
  font.lfUnderline = static_cast<BYTE>(record->m_nUnderline);
  font.lfStrikeOut = static_cast<BYTE>(record->m_nStrikeOut);
  // The style name has to agree with the italic flag: BoldItalic with the flag at 0 gives 400, as
  // does Bold with the flag set.
  const bool bold = record->m_nItalic ? record->m_strStyleName.CompareNoCase("BoldItalic") == 0
                                      : record->m_strStyleName.CompareNoCase("Bold") == 0;
  font.lfWeight = bold ? 700 : 400;
  font.lfPitchAndFamily = static_cast<BYTE>(std::atoi(record->m_strPitchAndFamily.GetString()));
  font.lfCharSet = static_cast<BYTE>(std::atoi(record->m_strCharSet.GetString()));
  return font;
}

// ---- Uses -----------------------------------------------------------------------------------

void CFontTreeCtrl::AddFontUse(CDrawObj* object, const CString& key) {
  if (IsQuietMode()) return;
  // A use without an object is still counted, but no replacement can reach it.
  if (object) m_objects.insert(object);
  ++m_uses[key];
  ++m_nRegistrations;
}

void CFontTreeCtrl::RemoveFontUse(CDrawObj* object, const CString& key) {
  if (IsQuietMode()) return;
  if (!m_objects.empty()) m_objects.erase(object);
  if (m_uses.empty()) return;
  auto found = m_uses.find(key);
  if (found == m_uses.end()) return;
  // A key leaves the map with its last use, so a key that is present has a count of at least 1.
  if (found->second <= 1)
    m_uses.erase(found);
  else
    --found->second;
}

int CFontTreeCtrl::GetFontUseCount(const CPrjDoc* document, const CString& key) {
  if (!document) return 0;
  // Looked up with find, because the index operator would add an unknown font with a count of 0.
  auto found = m_uses.find(key);
  m_nLastUseCount = found == m_uses.end() ? 0 : found->second;
  return m_nLastUseCount;
}

void CFontTreeCtrl::ClearFontUse() {
  m_objects.clear();
  m_uses.clear();
}

// ---- The project's objects ------------------------------------------------------------------

LOGFONTA CFontTreeCtrl::ChangeFont(CPrjDoc* document, const LOGFONTA& current,
                                   const std::function<std::optional<LOGFONTA>(const LOGFONTA&)>& chooser) {
  const CString oldKey = FormatFontString(current);
  std::optional<LOGFONTA> chosen = chooser ? chooser(current) : std::nullopt;
  if (!chosen) {
    m_currentFont = current;
    return current;
  }
  LOGFONTA selection = *chosen;
  if (FaceOf(selection).IsEmpty()) {
    AppMessageBox("Font name could not be empty", MB_OK);
    m_currentFont = selection;
    return current;
  }
  // The weight is brought to the two values that the style name can express, so 600 is stored as
  // 400 and matches its key.
  selection.lfWeight = selection.lfWeight == 700 ? 700 : 400;
  const CString newKey = FormatFontString(selection);
  if (newKey.CompareNoCase(oldKey) != 0) ReplaceFontInObjects(document, current, selection);
  // The new font is handed back only when nothing is counted under the old key any more. In quiet
  // mode nothing is replaced, so a font in use stays current.
  return GetFontUseCount(document, oldKey) == 0 ? selection : current;
}

void CFontTreeCtrl::ReplaceFontInObjects(CPrjDoc* document, const LOGFONTA& oldFont, const LOGFONTA& newFont) {
  if (IsQuietMode()) return;
  const CString oldKey = FormatFontString(oldFont), newKey = FormatFontString(newFont);
  for (CDrawObj* object : m_objects) {
    if (!object) continue;
    bool changed = false;
    ForEachState(*object, [&](CDrawObjPropState& state) {
      const LOGFONTA* font = state.GetFont();
      // The keys are compared, not the fields: a state whose font differs only in underline is
      // matched too and takes the new font whole.
      if (!font || FormatFontString(*font).CompareNoCase(oldKey) != 0) return;
      state.SetFont(&newFont);
      // The counts move with the state (the objects stay registered).
      if (auto found = m_uses.find(oldKey); found != m_uses.end() && --found->second <= 0) m_uses.erase(found);
      ++m_uses[newKey];
      changed = true;
    });
    // Redrawing and refreshing the properties happen once per object, after its states are done.
    // An object may have no host.
    if (changed) {
      object->Invalidate();
      if (CModelHost* host = qv::model::HostOf(*object)) host->RefreshObjectProperties(object);
    }
  }
  if (document) document->SetProjectModified(TRUE, TRUE);
}

void CFontTreeCtrl::OpenPagesUsingFonts(CPrjDoc* document, const std::vector<CString>& keys,
                                        const std::function<void(CPrjDoc&)>& openActivePage) {
  if (!document || keys.empty()) return;
  std::set<CPrjItem*> pages;
  for (const CString& key : keys)
    for (CDrawObj* object : m_objects) {
      auto* page = object ? dynamic_cast<CPrjItem*>(object->GetPageItem()) : nullptr;
      // A page already taken is skipped before its object's states are walked; one matching state
      // is enough to take a page.
      if (!page || page->GetPageName().IsEmpty() || pages.count(page)) continue;
      bool uses = false;
      ForEachState(*object, [&](CDrawObjPropState& state) {
        const LOGFONTA* font = state.GetFont();
        if (font && FormatFontString(*font).CompareNoCase(key) == 0) uses = true;
      });
      if (uses) pages.insert(page);
    }
  // The objects are kept by address: the pages open in the project's order.
  for (CPrjItem* page : PagesInProjectOrder(document, pages)) {
    // The callback receives only the document, so the page must be made active first. The last
    // page opened stays active.
    document->SetActivePageItem(page);
    if (openActivePage) openActivePage(*document);
  }
}

namespace qv::document {

void ForEachCountedState(CDrawObj& object, const std::function<void(CDrawObjPropState&)>& visit) {
  struct List {
    CDrawObjPropStateList* states;
    int count;
  };
  // The highlighted lists have no counts of their own and use those of the plain lists. With a
  // count of 3, a list of five states yields its first three.
  const List lists[] = {{object.GetInactiveStateList(), object.m_nInactiveStateCount},
                        {object.GetActiveStateList(), object.m_nActiveStateCount},
                        {object.GetHighlightedInactiveStateList(), object.m_nInactiveStateCount},
                        {object.GetHighlightedActiveStateList(), object.m_nActiveStateCount}};
  for (const List& list : lists) {
    int taken = 0;
    for (POSITION at = list.states ? list.states->GetHeadPosition() : nullptr; at && taken < list.count; ++taken)
      if (auto* state = static_cast<CDrawObjPropState*>(list.states->GetNext(at))) visit(*state);
  }
}

}  // namespace qv::document

// ---- Fonts of rich pages' themes ------------------------------------------------------------

bool CFontTreeCtrl::AddPageFont(const void* page, const CString& face) {
  if (face.IsEmpty()) return false;
  // True only when the face is new for this page; the same face on another page is new again. The
  // page address serves purely as a key.
  return m_pageFonts[page].insert(face).second;
}

std::set<CString> CFontTreeCtrl::GetPageFonts() const {
  std::set<CString> faces;
  for (const auto& [page, names] : m_pageFonts) faces.insert(names.begin(), names.end());
  return faces;
}
