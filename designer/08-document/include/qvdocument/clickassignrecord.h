// CClickAssign: what the document keeps for its click-assign tool and the
// canvas picks of its page views. A click-assign mode gives one chosen
// value (a join, a colour, a font, a shape ...) to object after object as
// the designer clicks them; the mode and the chosen values live here, one
// record per document, so that every page view of the project shares them.
// The page views choose the values and apply them (they hold the dialogs
// and the undo steps); this record only keeps them.
//
// Modes: 0 off; 1 digital, 2 analog, 3 serial, 4 state and 5 scrolling
// text join; 6 face, 7 frame, 8 text and 9 control background colour;
// 10 shape, 11 style, 12 frame thickness, 13 frame style, 14 page flip
// name, 15 font, 16 text, 17 text style, 18 graphic transparent colour,
// 19 join number, 20 graphic, 21 template data, 22 Kelvo object join.
#pragma once

#include <memory>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"
#include "qvmodel/drawobj.h"

class CClickAssign {
 public:
  CClickAssign() = default;
  CClickAssign(const CClickAssign&) = delete;
  CClickAssign& operator=(const CClickAssign&) = delete;
  virtual ~CClickAssign() = default;

  int GetMode() const { return m_nMode; }
  void SetMode(int mode) { m_nMode = mode; }

  int m_nMode = 0;
  // The next join (modes 1-5, 22), the shape (10), the frame thickness
  // (12), the frame style (13) or the text style (17).
  int m_nValue = 0;
  COLORREF m_crColor = 0xFFFFFF;  // modes 6, 7 and 9
  COLORREF m_crTextColor = 0;     // modes 8 and 15
  // The colour picker's flags; value 2 marks a transparent face colour.
  WORD m_wColorFlags = 0;
  LOGFONTA m_font{};
  CString m_strPageFlip;
  int m_nStyle = 0;
  int m_nStyleWidth = 0;
  int m_nStyleExtra = 0;
  int m_nStyleA = 0;
  int m_nStyleB = 0;
  // "Always Use the Selected Join": joins do not advance.
  BOOL m_bSameJoin = FALSE;
  // The answer kept from the "Object Already Joined" question: 3 replace
  // all, 4 skip all, 0 none. Every new choice of a value clears it.
  int m_nJoinAnswer = 0;
  // The join dialog's start choice: 0 first unused join, 1 first unused
  // join above the largest used, 2 the selected join, 3 always the
  // selected join.
  int m_nJoinStart = 0;
  BOOL m_bGraphicInactive = FALSE;
  BOOL m_bGraphicActive = FALSE;
  BOOL m_bGraphicHiInactive = FALSE;
  BOOL m_bGraphicHiActive = FALSE;
  // The button that holds the chosen graphic (mode 20).
  std::unique_ptr<CDrawObj> m_pGraphicTemplate;
  CString m_strTemplateData;
};
