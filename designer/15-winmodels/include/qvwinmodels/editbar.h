// The format bar ("Colors and Fonts") without its window: which colour
// targets the colour box offers for a selection, what the font-name and
// font-size boxes show, when the boxes are enabled, the bold, italic and
// underline flags of the object last examined, and what a choice in a box
// asks of the active page view.
//
// The boxes only report choices; the page view's format operation does the
// formatting (IFormatTarget, with the operation's codes: 0 colour target,
// 2 font face, 3 font size). Nothing is reported in embedded wizard mode.
//
// The colour box is sorted: Targets() lists the entries as the box shows
// them (alphabetically), each with its colour index.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"

class CDrawObj;

namespace qv::windows {

// The boxes' private messages to the bar.
inline constexpr unsigned kMsgFontName = 1124, kMsgFontSize = 1125, kMsgColorTarget = 1126;
// The ids of the three boxes.
inline constexpr int kIdColorBox = 51408, kIdFontBox = 51409, kIdSizeBox = 51410;
// The command of the buttons that take the boxes' places while the bar is
// docked at a side.
inline constexpr int kIdBoxPlaceButton = 57636;

// The active page view's format operation.
class IFormatTarget {
 public:
  virtual ~IFormatTarget() = default;
  virtual void ApplyTextFormat(unsigned code, unsigned kind, std::intptr_t value, int flags) = 0;
};

struct ColorTargetEntry {
  int index = 0;  // the colour index (0-15), the entry's item data
  CString text;
  bool operator==(const ColorTargetEntry& other) const { return index == other.index && text == other.text; }
};

class CEditBarModel {
 public:
  // The bar as created: the first six targets, no face, size text empty,
  // every box disabled.
  CEditBarModel();

  // ---- Colour-target box -------------------------------------------------------------------
  // The entries offered for the selection, in colour-index order.
  static std::vector<ColorTargetEntry> OfferedColorTargets(const std::vector<CDrawObj*>& selection);
  // Refills the box for the selection (nothing for an empty one); with
  // entries the first is selected and reported.
  void UpdateColorTargets(const std::vector<CDrawObj*>& selection, IFormatTarget* view, bool wizardMode);
  // The user picked entry n of the box: reported as the current target.
  // 1 when reported, 0 in embedded wizard mode.
  int SelectColorTarget(int entry, IFormatTarget* view, bool wizardMode);
  const std::vector<ColorTargetEntry>& Targets() const { return m_targets; }
  int SelectedTarget() const { return m_selectedTarget; }
  bool ColorBoxEnabled() const { return m_colorEnabled; }
  int ColorValue() const { return m_colorValue; }

  // ---- Font boxes --------------------------------------------------------------------------
  // The installed font families (the font box's list and its face map).
  void SetFontFamilies(const std::vector<CString>& faces);
  const std::map<CString, LOGFONTA>& FontMap() const { return m_fonts; }
  // The font record the bar shows for the object (null: the object shows
  // no font here).
  static const LOGFONTA* ShownFont(CDrawObj* object);
  void UpdateFontFromSelection(const std::vector<CDrawObj*>& selection, int pixelsPerInch);
  // The page views' update handlers (hasView: there is an active view,
  // whose selection is given).
  void EnableFontBoxes(bool enable, bool hasView, const std::vector<CDrawObj*>& selection);
  // A face picked in the font box: its record (zero-filled, then the map's)
  // goes to the view as a font-face change. 0 always (the message result).
  int ChooseFace(const CString& face, IFormatTarget* view, bool wizardMode);
  // A size picked or typed in the size box (the caller has parsed a typed
  // text with ParseFontSizeEdit).
  int ChooseSize(int points, IFormatTarget* view, bool wizardMode);
  const CString& FaceText() const { return m_faceText; }
  const CString& SizeText() const { return m_sizeText; }
  bool FontBoxEnabled() const { return m_fontEnabled; }
  bool SizeBoxEnabled() const { return m_sizeEnabled; }
  // A rich page: the boxes show the text format of the selected control's
  // labels ("face|size|colour|" and its marks) and are enabled while there
  // is one (the face box not on panels of few fonts); the colour box is not.
  void ShowRichTextFormat(const CString& format);

  // ---- Layout ----------------------------------------------------------------------------------
  // Docked at a side the bar replaces its three boxes by buttons; docked
  // at the top or bottom, or floating, it shows the boxes at their places.
  // Whether the layout for the dock changed the state (the bar then lays
  // itself out again).
  bool LayoutForDock(bool vertical);
  bool CombosHidden() const { return m_combosHidden; }

  // ---- Style flags ---------------------------------------------------------------------------
  void UpdateStyleFlags(CDrawObj* object);
  bool IsBold() const { return m_bold; }
  bool IsItalic() const { return m_italic; }
  bool IsUnderline() const { return m_underline; }
  void SetBold(bool on) { m_bold = on; }
  void SetItalic(bool on) { m_italic = on; }
  void SetUnderline(bool on) { m_underline = on; }

 private:
  void SortTargets(std::vector<ColorTargetEntry> entries);

  std::vector<ColorTargetEntry> m_targets;
  int m_selectedTarget = -1;
  bool m_colorEnabled = false;
  int m_colorValue = 0;
  std::map<CString, LOGFONTA> m_fonts;
  CString m_faceText;
  CString m_sizeText;
  bool m_fontEnabled = false;
  bool m_sizeEnabled = false;
  bool m_bold = false, m_italic = false, m_underline = false;
  bool m_combosHidden = false;
};

}  // namespace qv::windows
