// LOGFONTA: the 60-byte font description that project files, compiled
// outputs and the device database exchange (five 32-bit integers, eight
// bytes, a 32-character face name).
#pragma once

#include "qvcore/types.h"

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;

static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is a 60-byte record");
