// The colouring of a text edit that shows HTML: quoted strings blue, tags
// green, re-coloured while the text is typed, without the edit control
// (the window hands its text, colours and formats through ITextColours).
//
// A scanner walks each line from state 0:
//   state 0 plain     '"' -> 1   '<' -> 2
//   state 1 string    '"' -> 0
//   state 2 tag       '"' -> 3   '>' -> 0
//   state 3 tag string '"' -> 2
// and every new line starts in state 0. The format a character gets:
//   state 0: normal (also the '"' or '<' that opens a string or tag);
//   state 1: string, the closing '"' normal;
//   state 2: tag, '"' tag (it opens state 3), '>' normal;
//   state 3: string, the closing '"' tag.
// A change re-colours only from its first changed character to the end of
// the line of its last one, and only characters whose colour differs.
#pragma once

#include <string>
#include <vector>

#include "qvcore/types.h"

namespace qv::compile {

// What the colouring needs of the edit control. Indexes are those of the
// text the control gives.
class ITextColours {
 public:
  virtual ~ITextColours() = default;
  virtual std::string GetColouredText() = 0;
  virtual COLORREF GetCharColour(int index) = 0;
  // Gives the character one of the three formats (CColouringEdit::kNormal,
  // kString, kTag).
  virtual void SetCharFormat(int index, int format) = 0;
  virtual void GetSelectionRange(int& from, int& to) = 0;
  virtual void SetSelectionRange(int from, int to) = 0;
  virtual void HideSelectionMarks(bool hide) = 0;
};

// One text format: the characters that open and close it and its colour.
struct TextFormat {
  char start;
  char end;
  COLORREF colour;
};

class CColouringEdit {
 public:
  static constexpr int kNormal = 0, kString = 1, kTag = 2;

  // `normalColour` is the colour of the control's own format.
  CColouringEdit(ITextColours& control, COLORREF normalColour);

  // The two formats: 0 quoted strings (blue), 1 tags (green).
  const std::vector<TextFormat>& GetFormats() const { return m_formats; }
  COLORREF ColourOf(int format) const;

  // The control's change notification: the first one colours the whole
  // text, later ones the span that changed (to the end of its line).
  void OnChange();
  // Re-colours from the index to the end of the line holding `to` (or of
  // the line holding `from`, when that ends later).
  void Recolour(int from, int to);

  // The scanner's next state after the character in the state.
  int NextState(int state, char c) const;

 private:
  ITextColours& m_control;
  std::vector<TextFormat> m_formats;
  COLORREF m_normal;
  std::string m_base;
  bool m_fullPass = true;
  bool m_busy = false;
};

}  // namespace qv::compile
