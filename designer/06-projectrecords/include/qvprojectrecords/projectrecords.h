// Records of the project data that the project dialogs edit: the project
// protection record, the pad areas, the image lists, the page groups and
// the multiple outputs. Each list owns its records.
#pragma once

#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvmodel/recordlist.h"

// The protected join ranges of the project and its password. The password
// is kept in the scrambled form in which the project stores it.
class CPrjProtect : public CObject {
 public:
  // Version, password, then the digital, analog and serial ranges.
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CPrjProtect& other);
  // TRUE when protection is on and the join lies in the protected range of
  // its kind (bounds included).
  BOOL IsProtectedDigitalJoin(int join) const { return InRange(join, m_nDigitalFrom, m_nDigitalTo); }
  BOOL IsProtectedAnalogJoin(int join) const { return InRange(join, m_nAnalogFrom, m_nAnalogTo); }
  BOOL IsProtectedSerialJoin(int join) const { return InRange(join, m_nSerialFrom, m_nSerialTo); }

  int m_nVersion = 100;
  CString m_strPassword;
  int m_nDigitalFrom = 0, m_nDigitalTo = 0;
  int m_nAnalogFrom = 0, m_nAnalogTo = 0;
  int m_nSerialFrom = 0, m_nSerialTo = 0;
  BOOL m_bActive = FALSE;  // not stored: set on reading when a password is present

 private:
  BOOL InRange(int join, int from, int to) const { return m_bActive && join >= from && join <= to ? TRUE : FALSE; }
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

// A page group: its name and the names of its pages.
class CPageGroup : public CObject {
 public:
  CString m_strName;
  CStringArray m_members;
};

class CPageGroupList : public CRecordList<CPageGroup> {
 public:
  void Serialize(CArchive& ar);
};

// One additional display output.
class CPrjMultiOutput : public CObject {
 public:
  int m_nResolutionIndex = 0;
  int m_nClipValue = 0;
  int m_nIndex = 0;
  int m_nCustom = 0;
  CString m_strText;
};

class CPrjMultiOutputList : public CRecordList<CPrjMultiOutput> {
 public:
  void Serialize(CArchive& ar);
};
