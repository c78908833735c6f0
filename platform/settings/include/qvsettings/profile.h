// INI files read and written key by key ("private profile" files).
//
// Rules the program relies on:
// - sections and keys are compared without regard to ASCII case; the first
//   match counts;
// - a missing file, section or key gives the default, whose trailing blanks
//   are removed;
// - a value loses its surrounding blanks and one pair of surrounding quotes
//   (' or ");
// - text is copied into the caller's buffer cut to its size minus one and
//   always terminated; the count copied is returned;
// - with a null section (or key) the section names (or the keys of the
//   section) come back as a list of texts, each ending in a zero byte, with
//   one more zero byte after the last; a list cut short ends in two zero
//   bytes and returns the buffer size minus two;
// - integers are read as an optional sign and decimal digits up to the first
//   other character; an empty value gives the default;
// - writing creates the file (CR LF line ends for a new file), replaces the
//   key's line in place and keeps every other line, comment and the order; a
//   null key deletes the whole section, a null value deletes the key;
// - bytes are kept as they are (text in the ANSI code page);
// - a file name without a folder lives in the settings folder
//   (qvsettings/settings_folder.h); paths may use '\' or '/'.
// Every read goes to the file; nothing is cached.
#pragma once

#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// The lines "key=value" of a section, as a list (see above).
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName);
DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName);
// FALSE when the file cannot be written (errno tells why).
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// Replaces the lines of a section with the given list of lines ("key=value"
// or bare lines, each ending in a zero byte, the list in another); creates
// the section when it is missing.
BOOL WritePrivateProfileSection(LPCSTR section, LPCSTR lines, LPCSTR fileName);

inline DWORD GetPrivateProfileStringA(LPCSTR s, LPCSTR k, LPCSTR d, LPSTR b, DWORD n, LPCSTR f) {
  return GetPrivateProfileString(s, k, d, b, n, f);
}
inline UINT GetPrivateProfileIntA(LPCSTR s, LPCSTR k, INT d, LPCSTR f) { return GetPrivateProfileInt(s, k, d, f); }
inline BOOL WritePrivateProfileStringA(LPCSTR s, LPCSTR k, LPCSTR v, LPCSTR f) {
  return WritePrivateProfileString(s, k, v, f);
}

namespace qv {

// The same reads and writes as texts, without a buffer limit.
CString GetProfileText(const CString& fileName, const CString& section, const CString& key,
                       const CString& defaultValue = CString());
int GetProfileNumber(const CString& fileName, const CString& section, const CString& key, int defaultValue);
bool WriteProfileText(const CString& fileName, const CString& section, const CString& key, const CString& value);
bool WriteProfileNumber(const CString& fileName, const CString& section, const CString& key, int value);

// A whole section as WritePrivateProfileSection takes it: its name and its
// lines ("key=value" or bare).
struct ProfileSection {
  std::string name;
  std::vector<std::string> lines;
};
// Writes the sections in turn, each as WritePrivateProfileSection would,
// with the file read and replaced once: the same bytes as the calls one
// after another. `durable` syncs the file to the disk before it replaces
// the old one, as every settings write does; a file the program generates
// among others that are not synced (a compile's output) passes false and
// does not wait for the disk. False when the file cannot be written (errno
// tells why) or a section has no name.
bool WriteProfileSections(const CString& fileName, const std::vector<ProfileSection>& sections, bool durable = true);

}  // namespace qv
