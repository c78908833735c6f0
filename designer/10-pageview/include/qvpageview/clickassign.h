// Click-assign: the designer chooses one value once (a join, a colour, a
// font, a shape ...) and then gives it to object after object by clicking
// them, each click one undo step. Joins advance by one after every
// assignment, so that a row of buttons is numbered by clicking them in
// turn. The mode and the chosen values live in the document's record
// (qvdocument/clickassign.h); the dialogs that ask for a value are the
// window's (IClickAssignChooser), so that tests choose without a display.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"

class CDrawObj;
class CPageView;
class CPrjDoc;

namespace qv::views {

// Command ids of the click-assign modes and their off command.
enum : UINT {
  kCmdCaDigitalJoin = 33137,
  kCmdCaAnalogJoin = 33138,
  kCmdCaSerialJoin = 33139,
  kCmdCaScrollTextJoin = 33140,
  kCmdCaStateJoin = 33141,
  kCmdCaKelvoObjectJoin = 33302,
  kCmdCaFaceColor = 32934,
  kCmdCaFrameColor = 32940,
  kCmdCaTextColor = 33105,
  kCmdCaBackColor = 33172,
  kCmdCaShape = 32942,
  kCmdCaStyle = 32943,
  kCmdCaFrameThickness = 32944,
  kCmdCaFrameStyle = 33195,
  kCmdCaPageFlip = 32945,
  kCmdCaFont = 32946,
  kCmdCaText = 32947,
  kCmdCaTextStyle = 33196,
  kCmdCaTransparentColor = 33167,
  kCmdCaJoinNumber = 33246,
  kCmdCaGraphic = 33256,
  kCmdCaOff = 32959,
};

// The mode a click-assign command starts (0: not one of them).
int ClickAssignModeForCommand(UINT id);
// The ids of the click-assign commands that start a mode.
std::vector<UINT> ClickAssignCommandIds();
// The join kind code of a join mode (40 digital, 41 analog, 42 serial,
// 43 scrolling text, 44 state), 0 for the other modes.
int ClickAssignJoinKind(int mode);

// The dialogs that choose a click-assign value. Each answers TRUE when the
// designer confirmed a value (the outputs are then set). The defaults
// choose nothing (a view without a window).
class IClickAssignChooser {
 public:
  virtual ~IClickAssignChooser() = default;
  // Join modes: the first join, "Always Use the Selected Join", and the
  // start choice (0 first unused, 1 first unused above the largest used,
  // 2 the selected join, 3 always the selected join).
  struct JoinChoice {
    int start = 1;
    BOOL sameJoin = FALSE;
    int startChoice = 2;
  };
  virtual BOOL ChooseJoin(CPrjDoc& /*document*/, int /*mode*/, JoinChoice& /*choice*/) { return FALSE; }
  // A colour; `allowed` holds the colour flags the picker may offer, the
  // flags chosen come back in `flags` (value 2 a transparent colour).
  virtual BOOL ChooseColor(int /*mode*/, WORD /*allowed*/, COLORREF& /*color*/, WORD& /*flags*/) { return FALSE; }
  // Shape and its corner value.
  virtual BOOL ChooseShape(int& /*shape*/, int& /*corner*/) { return FALSE; }
  // Object style (panels without state styles): the style is taken even
  // when the dialog is cancelled.
  virtual BOOL ChooseObjectStyle(int& /*style*/) { return FALSE; }
  // State style (rich panels): style, width, extra and two further values.
  virtual BOOL ChooseStateStyle(int& /*style*/, int& /*width*/, int& /*extra*/, int& /*a*/, int& /*b*/) {
    return FALSE;
  }
  // Frame thickness: taken even when cancelled.
  virtual BOOL ChooseFrameThickness(int& /*thickness*/) { return FALSE; }
  virtual BOOL ChooseFrameStyle(int& /*style*/, int& /*contrast*/) { return FALSE; }
  virtual BOOL ChoosePageFlip(CPrjDoc& /*document*/, CString& /*page*/) { return FALSE; }
  // The font, starting from the panel button's default font.
  virtual BOOL ChooseFont(LOGFONTA& /*font*/) { return FALSE; }
  virtual BOOL ChooseTextStyle(int& /*style*/, int& /*extra*/, int& /*a*/, int& /*b*/) { return FALSE; }
  // The graphic of mode 20: the dialog edits the graphic of the template
  // button's states and answers which states the graphic is for
  // (inactive, active, highlighted inactive, highlighted active).
  virtual BOOL ChooseGraphic(CPrjDoc& /*document*/, CDrawObj& /*templateButton*/, BOOL& /*inactive*/, BOOL& /*active*/,
                             BOOL& /*hiInactive*/, BOOL& /*hiActive*/) {
    return FALSE;
  }
  // The template data of mode 21.
  virtual BOOL ChooseTemplateData(CString& /*data*/) { return FALSE; }
  // Edits the object's text in place (mode 16); TRUE when it changed.
  virtual BOOL EditText(CDrawObj& /*object*/) { return FALSE; }
  // Edits the object's main join (mode 19); TRUE with the new join.
  virtual BOOL EditJoin(CDrawObj& /*object*/, int& /*join*/) { return FALSE; }
};

// Starts a mode: asks for its value and, when one was chosen, makes the
// mode the document's. Returns 1 when a join dialog was confirmed, else 0.
int StartClickAssign(CPrjDoc& document, int mode, IClickAssignChooser& chooser);

// Applies the document's current value to the clicked object as one undo
// step of the view's page (`client` is the click in client pixels, used by
// the transparent-colour and join-number modes). Answers the object's
// protection value when it is protected (nothing changes), else 0.
int ApplyClickAssign(CPageView& view, CDrawObj* object, const CPoint& client, IClickAssignChooser& chooser);

}  // namespace qv::views
