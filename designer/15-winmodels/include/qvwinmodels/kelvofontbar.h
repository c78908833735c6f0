// The Kelvo Graphics font bar ("Kelvo Graphics Fonts & Colors") without
// its window: a font-name box filled from the active rich page's theme
// fonts, a font-size box, and the buttons bold, italic, underline, larger
// and smaller size, text colour and the three alignments. What a choice
// or a button does is the page container's text format of the selected
// controls (CRichPageSession::ApplyTextFormat); the bar keeps six on/off
// flags (bold, italic, underline, left, centre, right) that follow the one
// selected control and decide what the next click sends.
#pragma once

#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CRichPageSession;

namespace qv::windows {

// The bar, its boxes and its buttons.
inline constexpr int kIdKelvoFontBar = 61896, kIdKelvoFontName = 61906, kIdKelvoFontSize = 61907;
namespace cmd {
inline constexpr UINT kKelvoTextColor = 61898, kKelvoBold = 61899, kKelvoItalic = 61900, kKelvoUnderline = 61901;
inline constexpr UINT kKelvoGrowFont = 61902, kKelvoShrinkFont = 61903;
inline constexpr UINT kKelvoAlignLeft = 61909, kKelvoAlignCenter = 61910, kKelvoAlignRight = 61911;
}  // namespace cmd
// The bar's buttons after its two boxes, in their order (0: a separator).
inline constexpr UINT kKelvoFontBarButtons[] = {
    cmd::kKelvoBold,        cmd::kKelvoItalic,     cmd::kKelvoUnderline, 0,
    cmd::kKelvoGrowFont,    cmd::kKelvoShrinkFont, cmd::kKelvoTextColor, cmd::kKelvoAlignLeft,
    cmd::kKelvoAlignCenter, cmd::kKelvoAlignRight};

class CZKGFontBar {
 public:
  // The six flags, in the order of their buttons.
  enum Flag : int { kBold, kItalic, kUnderline, kAlignLeft, kAlignCenter, kAlignRight, kFlagCount };

  CZKGFontBar();

  BOOL IsBold() const { return m_flags[kBold]; }
  void SetBold(BOOL on) { m_flags[kBold] = on ? 1 : 0; }
  BOOL IsItalic() const { return m_flags[kItalic]; }
  void SetItalic(BOOL on) { m_flags[kItalic] = on ? 1 : 0; }
  BOOL IsUnderline() const { return m_flags[kUnderline]; }
  void SetUnderline(BOOL on) { m_flags[kUnderline] = on ? 1 : 0; }
  BOOL IsAlignLeft() const { return m_flags[kAlignLeft]; }
  void SetAlignLeft(BOOL on) { m_flags[kAlignLeft] = on ? 1 : 0; }
  BOOL IsAlignCenter() const { return m_flags[kAlignCenter]; }
  void SetAlignCenter(BOOL on) { m_flags[kAlignCenter] = on ? 1 : 0; }
  BOOL IsAlignRight() const { return m_flags[kAlignRight]; }
  void SetAlignRight(BOOL on) { m_flags[kAlignRight] = on ? 1 : 0; }

  // ---- The buttons --------------------------------------------------------------------------
  // Whether the command is one of the six that toggle a flag.
  static bool IsToggle(UINT id);
  // The flag of a toggle (FALSE for any other command).
  BOOL IsFlagOn(UINT id) const;
  // A toggle clicked: its flag turns over first, then the page (when there
  // is one) gets the command with the flag (alignments ignore it). The
  // number of controls changed.
  int Toggle(UINT id, CRichPageSession* page);
  // Larger or smaller size: each selected control's size moves one step of
  // the size steps. The number of controls changed.
  int StepSize(UINT id, CRichPageSession* page);
  // The mark a toggle shows over the page's selection: none selected
  // unmarked (the italic flag is cleared then), one selected marked when its
  // text format holds the command's mark (the flag takes the same value),
  // several unmarked. Without a page, or without the selected control's
  // record, nothing changes: no answer.
  std::optional<bool> UpdateToggle(UINT id, CRichPageSession* page);
  // The text colour picked ("#rrggbb" of the colour): the selected
  // controls' labels take it. The number of controls changed.
  static int ApplyTextColor(COLORREF color, CRichPageSession* page);

  // ---- The boxes ---------------------------------------------------------------------------
  // The size box's list and the steps the larger and smaller buttons take.
  static const std::vector<CString>& BoxSizes();
  static const std::vector<CString>& SizeSteps();
  // The next larger (direction 0) or smaller (1) step after the number in
  // the text; the text itself at the ends. The result is also written back.
  static CString StepFontSize(CString& size, int direction);
  // The page theme's font names into the name box (its first selected);
  // an empty list leaves the box as it is: false.
  bool FillFontNames(const CString& fontList);
  // The boxes show the page's selection: names refilled, then none
  // selected: the first name and size 16; one: its face and size (a size
  // not in the list is typed into the box); several: both boxes blank.
  void UpdateFromSelection(CRichPageSession* page);
  // A name picked in the name box, a size picked or typed in the size box:
  // the page's selected controls take it. A typed size is checked first:
  // empty does nothing, "0" becomes 10 (the box shows it), anything else
  // that is no number gives the message to show and nothing is sent.
  int ChooseFace(int entry, CRichPageSession* page);
  struct SizeChoice {
    int changed = 0;
    CString replaceText;  // the text the box shows instead, when not empty
    CString message;      // a message box to show, when not empty
  };
  SizeChoice ChooseSize(const CString& text, CRichPageSession* page);

  const std::vector<CString>& FontNames() const { return m_names; }
  int FaceSelection() const { return m_faceSelection; }  // -1 blank
  int SizeSelection() const { return m_sizeSelection; }  // -1 blank or typed
  const CString& SizeText() const { return m_sizeText; }
  void EnableBoxes(bool enable) { m_boxesEnabled = enable; }
  bool BoxesEnabled() const { return m_boxesEnabled; }
  // The text colour button is enabled with the boxes' page kind.
  void EnableTextColor(bool enable) { m_colorEnabled = enable; }
  bool TextColorEnabled() const { return m_colorEnabled; }

 private:
  BOOL m_flags[kFlagCount] = {0, 0, 0, 0, 0, 0};
  std::vector<CString> m_names;
  int m_faceSelection = -1;
  int m_sizeSelection = -1;
  CString m_sizeText;
  CString m_currentSize;  // the size box's text when the bar was made
  bool m_boxesEnabled = false;
  bool m_colorEnabled = false;
};

}  // namespace qv::windows
