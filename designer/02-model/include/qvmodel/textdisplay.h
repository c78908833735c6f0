// CTextDisplay: the text look that every property state of a page object
// carries (text, colour, font, justification, fringe, text style and the
// settings of scrolling text), with its own archive record.
#pragma once

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/object.h"
#include "qvpanelcaps/panelref.h"

class CObjectProject;

class CTextDisplay : public CObject {
  DECLARE_SERIAL(CTextDisplay)
 public:
  // The defaults of the panel (the panel type current in the panel library
  // without one: qv::model::CurrentPanel).
  CTextDisplay();
  explicit CTextDisplay(const qvpanelcaps::PanelRef& panel);
  CTextDisplay(const CTextDisplay&) = default;
  CTextDisplay& operator=(const CTextDisplay&) = default;
  ~CTextDisplay() override = default;

  // The tagged record while the archive's tagged switch is on, else the
  // current record.
  void Serialize(CArchive& ar) override;
  void SerializeTagged(CArchive& ar);
  // Sets the version to the one written and answers the number of tagged
  // fields for it (the count field included).
  int GetTaggedFieldCount(int version);

  // Every field of the source but the version and the scroll-once flag.
  void Assign(const CTextDisplay& source);
  // The copy made when another state's settings are copied into this one:
  // the text only during a style transfer of the project's program; never
  // the second colour, the version, the scroll-text join and the scroll
  // direction.
  void CopySettings(const CTextDisplay& source, const CObjectProject* project);
  // TRUE when the text begins with a back quote.
  BOOL HasBackquoteMark() const;
  // Adapts the record to the target panel of a panel-type change (the
  // arguments of an object's panel check): with resize mode 2 and another
  // page size the font scales with the page; old scroll values of 255 are
  // cleared for scrolling panels; the text colour, the text style, the
  // face, the underline and the justification follow the target panel.
  // `project` is the project being converted (its version text decides
  // the scroll values; null: none). Always 1.
  virtual int ConvertForPanel(int newWidth, int newHeight, const CString& targetType, int oldWidth, int oldHeight,
                              const CString& sourceType, int mode, const CObjectProject* project);

  COLORREF m_crColor2;
  CString m_strText;
  COLORREF m_crTextColor;
  WORD m_wTextColorFlag = 0;
  LOGFONTA m_font;
  BOOL m_bFringe = FALSE;
  int m_nTextJustify = 4;
  int m_nVersion = 0;
  int m_nScrollTextJoin = 0;
  int m_nTextStyle = 0;
  COLORREF m_crFringeColor = 0;
  int m_nTextContrast = 25;
  int m_nScrollTextOffset = 0;
  int m_bScrollLimit = 1;
  int m_bWordWrapped = 0;
  int m_nScrollRate = 0;
  int m_nScrollDelayTime = 0;
  int m_nHScrollMode = 0;
  int m_bScrollVertical = 0;
  int m_bScrollOnce = 0;

 private:
  void SerializeCurrent(CArchive& ar);
};

namespace qv::model {
// The 60-byte record form of a LOGFONTA (little-endian integers).
void LogFontToBytes(const LOGFONTA& font, BYTE (&bytes)[60]);
void LogFontFromBytes(LOGFONTA& font, const BYTE (&bytes)[60]);
// Writes and reads the 60 raw bytes of a font.
void WriteLogFont(CArchive& ar, const LOGFONTA& font);
void ReadLogFont(CArchive& ar, LOGFONTA& font);
}  // namespace qv::model
