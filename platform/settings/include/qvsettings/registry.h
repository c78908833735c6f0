// The registry as a per-user store of keys and values.
//
// HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT each live in a
// text file of the settings folder ("registry-current-user.txt",
// "registry-local-machine.txt", "registry-classes-root.txt"): machine-wide
// keys become the user's own, so nothing needs administrator rights. Key
// paths use '\' between names ("SOFTWARE\\Norvane Electronics Inc.\\Quorvel
// Settings"); key and value names are compared without regard to ASCII
// case. Values are REG_SZ, REG_DWORD, REG_BINARY or raw bytes of any other
// type.
//
// Every change is written at once: the store file is replaced as a whole
// (a new file renamed over the old one) under a lock that other processes
// respect. The file is read again whenever another process has changed it.
// A damaged store file is read line by line: a line that cannot be
// understood is skipped (and the damaged file kept beside the store as
// ".bad" when the store is next written).
//
// The functions answer with the platform's error codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LPDWORD = DWORD*;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Opens an existing key below key (subKey may be null or empty: the key
// itself again). ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Opens a key, creating it and the keys above it when missing; disposition
// (may be null) tells which.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                    const void* security, PHKEY result, LPDWORD disposition);
LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED when it has some).
LONG RegDeleteKey(HKEY key, LPCSTR subKey);

// A null or empty name is the key's default value. With data null, only the
// type and the size (*dataSize) are returned. A buffer too small gives
// ERROR_MORE_DATA with the size needed. REG_SZ values come back with their
// terminating zero byte, counted in the size.
LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
// REG_SZ keeps the text up to its first zero byte; REG_DWORD takes exactly
// four bytes.
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValue(HKEY key, LPCSTR name);
// Subkeys and values in order of their names (ignoring case).
// *nameSize: the buffer size in characters on entry, the name's length
// without the zero byte on return.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                  LPDWORD classSize, void* lastWriteTime);
LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPDWORD type, LPBYTE data,
                  LPDWORD dataSize);

// The text of a REG_SZ value below root (a null or empty value name names
// the key's default value), up to its first zero byte; empty when the key
// or the value is missing or the value is not text. One call for the
// libraries that read a single machine setting.
std::optional<std::string> RegGetText(HKEY root, LPCSTR keyPath, LPCSTR valueName);

inline LONG RegOpenKeyExA(HKEY k, LPCSTR s, DWORD o, REGSAM a, PHKEY r) { return RegOpenKeyEx(k, s, o, a, r); }
inline LONG RegCreateKeyExA(HKEY k, LPCSTR s, DWORD r, LPSTR c, DWORD o, REGSAM a, const void* sec, PHKEY res,
                            LPDWORD d) {
  return RegCreateKeyEx(k, s, r, c, o, a, sec, res, d);
}
inline LONG RegQueryValueExA(HKEY k, LPCSTR n, LPDWORD r, LPDWORD t, LPBYTE d, LPDWORD s) {
  return RegQueryValueEx(k, n, r, t, d, s);
}
inline LONG RegSetValueExA(HKEY k, LPCSTR n, DWORD r, DWORD t, const BYTE* d, DWORD s) {
  return RegSetValueEx(k, n, r, t, d, s);
}

// The application's profile in the registry, as the class library's
// application object keeps it: values under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>.
// Until a registry key is set, reads give their defaults and writes fail.
class CWinAppProfile {
 public:
  explicit CWinAppProfile(const CString& profileName = CString()) : m_strProfileName(profileName) {}
  virtual ~CWinAppProfile() = default;

  void SetRegistryKey(LPCSTR company) { m_strRegistryKey = company ? company : ""; }
  void SetProfileName(LPCSTR name) { m_strProfileName = name ? name : ""; }
  CString GetRegistryKey() const { return m_strRegistryKey; }
  CString GetProfileName() const { return m_strProfileName; }

  // The default when the value is missing or of another type.
  UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) const;
  CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr) const;
  // FALSE (and data emptied) when the value is missing or not REG_BINARY.
  BOOL GetProfileBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>& data) const;
  BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
  // A null entry deletes the section with its values; a null value deletes
  // the entry.
  BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
  BOOL WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes);

 private:
  CString SectionPath(LPCSTR section) const;

  CString m_strRegistryKey;
  CString m_strProfileName;
};
