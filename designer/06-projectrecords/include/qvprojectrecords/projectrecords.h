// Records of the project data that the project dialogs edit: the project
// protection record, the pad areas, the image lists, the page groups and
// the multiple outputs. Each list owns its records.
#pragma once

#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvmodel/recordlist.h"

// The protected join ranges of the project and its password. The record
// never holds the password itself: it keeps a salted, slow hash of it
// ("pbkdf2-sha256$ROUNDS$SALT$HASH", in the archive string where the
// project file keeps the password), against which an entered password is
// checked.
class CPrjProtect : public CObject {
 public:
  // Version, password, then the digital, analog and serial ranges.
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CPrjProtect& other);
  // TRUE when protection is on and the join (never 0) lies in the
  // protected range of its kind (bounds included).
  BOOL IsProtectedDigitalJoin(int join) const { return InRange(join, m_nDigitalFrom, m_nDigitalTo); }
  BOOL IsProtectedAnalogJoin(int join) const { return InRange(join, m_nAnalogFrom, m_nAnalogTo); }
  BOOL IsProtectedSerialJoin(int join) const { return InRange(join, m_nSerialFrom, m_nSerialTo); }
  // Stores a range in order (a above b swaps them); an open end becomes 1
  // below and -1 above: 0 to 50 locks 1 to 50, 7 to 0 locks 0 to 7 as 1 to 7.
  void SetDigitalRange(int a, int b) { Normalise(a, b, m_nDigitalFrom, m_nDigitalTo); }
  void SetAnalogRange(int a, int b) { Normalise(a, b, m_nAnalogFrom, m_nAnalogTo); }
  void SetSerialRange(int a, int b) { Normalise(a, b, m_nSerialFrom, m_nSerialTo); }
  BOOL IsActive() const { return m_bActive; }
  BOOL IsPasswordEmpty() const { return m_strPassword.IsEmpty() ? TRUE : FALSE; }
  // Sets the password (an empty one removes it and ends protection); the
  // record keeps its salted hash with a fresh salt. FALSE when no salt or
  // hash could be made: the record is left as it was.
  BOOL SetPassword(const CString& plain);
  // Whether the text is the password (with no password set, only an empty
  // text is).
  BOOL CheckPassword(const CString& plain) const;
  // The stored form of a password with the salt given (for tests: the
  // record makes its own salt); empty when the hash cannot be made (no
  // rounds, or the hash function fails).
  static CString HashPassword(const CString& plain, const std::vector<BYTE>& salt, int rounds);

  int m_nVersion = 100;
  CString m_strPassword;  // the stored form, empty for none
  int m_nDigitalFrom = 0, m_nDigitalTo = 0;
  int m_nAnalogFrom = 0, m_nAnalogTo = 0;
  int m_nSerialFrom = 0, m_nSerialTo = 0;
  BOOL m_bActive = FALSE;  // not stored: set on reading when a password is present

 private:
  BOOL InRange(int join, int from, int to) const {
    return m_bActive && join != 0 && join >= from && join <= to ? TRUE : FALSE;
  }
  static void Normalise(int a, int b, int& from, int& to);
};

class CPadArea : public CObject {
 public:
  void Serialize(CArchive& ar) override;
  int m_nPadType = 0;
  int m_nCommMethod = 0;
  int m_nSerialJoin = 0;
  int m_nDeviceId = 0;
};

class CPadAreaList : public CRecordList<CPadArea> {
 public:
  void Serialize(CArchive& ar);
};

// One image list: a definition file's name, its image slots and the image
// that stands for the whole list.
class CAOListObject : public CObject {
 public:
  void Serialize(CArchive& ar) override;
  int m_nLoadedVersion = 0;
  int m_nImageCount = 0;
  int m_nTotal = 0;
  CString m_strName;
  CString m_strDisplayImageName;
  int m_nReserved[4] = {};
  CStringArray m_imageNames;
  // While the project is open (not stored): the project's image resource
  // of each slot and of the display image (not owned; null for none). The
  // display image's resource marks the list as loaded.
  std::vector<CObject*> m_imageResources;
  CObject* m_pDisplayResource = nullptr;
};

class CAOList : public CRecordList<CAOListObject> {
 public:
  void Serialize(CArchive& ar);
};

// A page group: its name and the names of its pages. The list is stored
// as the file version, the group count, then per group its name, its
// member count (read and not used) and the member names; a failure is
// noted as "PageGroup Data" and passed on.
class CPageGroup : public CObject {
 public:
  // Whether a member has the page's name (letter case aside).
  BOOL Contains(const CString& page) const;
  // The member after the named page, cyclically: the first member when the
  // page is the last member or no member at all; empty for an empty group.
  CString GetPageAfter(const CString& page) const;
  // The same backwards: the last member before the first one or before a
  // page that is no member.
  CString GetPageBefore(const CString& page) const;

  CString m_strName;
  CStringArray m_members;

 private:
  INT_PTR Find(const CString& page) const;
};

class CPageGroupList : public CRecordList<CPageGroup> {
 public:
  void Serialize(CArchive& ar);
};

// One additional display output: the panel library's index of its
// resolution and refresh rate (the typed index for a custom size), the
// value of its clip position, the typed index (-1 for none), whether it has
// a custom size, and the text its resolution list shows (a resolution name,
// or width "x" height for a custom size).
class CPrjMultiOutput : public CObject {
 public:
  // The five fields in order; no version word of its own. A failure is
  // noted as "PrjMultiOutput Data" and passed on.
  void Serialize(CArchive& ar) override;
  int m_nResolutionIndex = 0;
  int m_nClipValue = 0;
  int m_nIndex = -1;
  int m_nCustom = 0;
  CString m_strText;
};

// The additional outputs of the project: the file version, the count, then
// each record. Loading appends to what the list holds; a failure is noted
// as "Output Data" (unless a record noted its own) and passed on, the
// records read before it staying in the list.
class CPrjMultiOutputList : public CRecordList<CPrjMultiOutput> {
 public:
  void Serialize(CArchive& ar);
  // Makes this list hold copies of the other's records.
  void CopyFrom(const CPrjMultiOutputList& other);
};

// The type names of the failure reports of these records.
inline constexpr const char* kPageGroupTypeName = "PageGroup Data";
inline constexpr const char* kMultiOutputTypeName = "PrjMultiOutput Data";
inline constexpr const char* kMultiOutputListTypeName = "Output Data";
