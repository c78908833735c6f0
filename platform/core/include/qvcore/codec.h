// The one text codec between the program's ANSI code page and the Unicode
// forms used at the Linux boundaries (file names, GUI, text drawing,
// JavaScript). The code page is a process setting; no process-wide locale
// is involved.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "qvcore/cstring.h"

namespace qv {

// Code pages the program accepts: 1252 (the default) and the double-byte
// pages 932, 936, 949, 950 and 1361. Returns false for any other.
bool SetAnsiCodePage(int codePage);
int GetAnsiCodePage();
bool IsSupportedCodePage(int codePage);

// True when byte b starts a two-byte character in the given code page. No
// byte below 0x81 does in any of them, which text walks meet on nearly
// every byte: that answer needs no look at the code page.
bool IsLeadByteFrom81(unsigned char b, int codePage);
inline bool IsLeadByte(unsigned char b, int codePage) { return b >= 0x81 && IsLeadByteFrom81(b, codePage); }
inline bool IsLeadByte(unsigned char b) { return IsLeadByte(b, GetAnsiCodePage()); }

// The length in bytes (1 or 2) of the character that starts at text[at]:
// 2 for a lead byte that has a byte after it, else 1. Walking a text by
// these lengths visits every character once and never stops on a trail
// byte.
inline std::size_t CharLength(std::string_view text, std::size_t at, int codePage) {
  return at + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[at]), codePage) ? 2 : 1;
}

// True when every byte is below 0x80: a text that reads the same in every
// code page and in UTF-8.
bool IsAscii(std::string_view text);

// Conversions in the current code page. Bytes that have no Unicode form
// become U+FFFD; characters that have no code-page form become '?'.
std::string AnsiToUtf8(std::string_view ansi);
std::string AnsiToUtf8(std::string_view ansi, int codePage);
CString Utf8ToAnsi(std::string_view utf8);
CString Utf8ToAnsi(std::string_view utf8, int codePage);
std::u16string AnsiToUtf16(std::string_view ansi);
std::u16string AnsiToUtf16(std::string_view ansi, int codePage);
CString Utf16ToAnsi(std::u16string_view utf16);
CString Utf16ToAnsi(std::u16string_view utf16, int codePage);

// UTF-8 <-> UTF-16 (unpaired surrogates become U+FFFD).
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace qv
