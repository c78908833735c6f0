// The property states of the objects drawn from the common state values
// and the text display plus a few numbers of their own: border, script,
// text, line, date, time, percent, clock, digital gauge and hex gauge.
#pragma once

#include "qvmodel/drawrect.h"

// Border, script and text states: no fields of their own; the tagged
// level holds the text display.
#define QV_TEXT_ONLY_STATE(cls)                                   \
  class cls : public CDrawRectPropState {                         \
    DECLARE_SERIAL(cls)                                           \
   public:                                                        \
    cls() = default;                                              \
    cls(CDrawRect* owner, int active);                            \
    void Serialize(CArchive& ar) override;                        \
    void SerializeTaggedFormat(CArchive& ar) override;            \
    int GetTypeFieldCount(int version, BOOL withBase) override;   \
    void CopyFromObject(const CDrawObjPropState* other) override; \
  };

QV_TEXT_ONLY_STATE(CBorderPropState)
QV_TEXT_ONLY_STATE(CScriptPropState)
QV_TEXT_ONLY_STATE(CTextPropState)
#undef QV_TEXT_ONLY_STATE

// Line state: no fields and no text word; its tagged level is the header.
class CLinePropState : public CDrawRectPropState {
  DECLARE_SERIAL(CLinePropState)
 public:
  CLinePropState() = default;
  CLinePropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
};

// Date state: always the classic record (the common part and the format).
class CDatePropState : public CDrawRectPropState {
  DECLARE_SERIAL(CDatePropState)
 public:
  CDatePropState() = default;
  CDatePropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  int m_nDateFormat = 0;
};

class CTimePropState : public CDrawRectPropState {
  DECLARE_SERIAL(CTimePropState)
 public:
  CTimePropState() = default;
  CTimePropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;
  int m_nTimeFormat = 0;  // 0 HH:MM:SS, 1 MM:SS
};

class CPercentPropState : public CDrawRectPropState {
  DECLARE_SERIAL(CPercentPropState)
 public:
  CPercentPropState() = default;
  CPercentPropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;
  int m_nRange = 1;          // 0: 0 to 10, 1: 0 to 100
  int m_nDecimalDigits = 0;  // 0 to 3
  int m_bShowSymbol = 1;
};

class CClockPropState : public CDrawRectPropState {
  DECLARE_SERIAL(CClockPropState)
 public:
  CClockPropState() = default;
  CClockPropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;
  int m_b24Hour = 0;
  int m_bFlashingColon = 0;
  int m_bShowSeconds = 0;   // from 2306
  int m_nHourOffset = 0;    // from 3108
  int m_nMinuteOffset = 0;  // from 3108
};

class CDigitalGaugePropState : public CDrawRectPropState {
  DECLARE_SERIAL(CDigitalGaugePropState)
 public:
  CDigitalGaugePropState() = default;
  CDigitalGaugePropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;
  int m_nDigits = 2;
  int m_nDecimalPosition = 1;
  int m_nLegacySigned = 0;  // from 2408; moved into the signed-feedback flag on load
  int m_nDigitalValue = 0;  // from 3400
};

class CHexGaugePropState : public CDrawRectPropState {
  DECLARE_SERIAL(CHexGaugePropState)
 public:
  CHexGaugePropState() = default;
  CHexGaugePropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;
  int m_nHexDigits = 1;  // 0 to 3: one to four digits
  int m_bPrefix0x = 1;
  int m_bSuffixH = 0;
  int m_nValueA = 1;
  int m_nValueB = 0;
  int m_nValueC = 0;
};
