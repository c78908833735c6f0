#include "qvprojectrecords/projectrecords.h"

#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"

using qv::model::ReadCount32;

void CPrjProtect::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 100 << m_strPassword << m_nDigitalFrom << m_nDigitalTo << m_nAnalogFrom << m_nAnalogTo << m_nSerialFrom
       << m_nSerialTo;
    return;
  }
  ar >> m_nVersion >> m_strPassword >> m_nDigitalFrom >> m_nDigitalTo >> m_nAnalogFrom >> m_nAnalogTo >>
      m_nSerialFrom >> m_nSerialTo;
  m_bActive = m_strPassword.IsEmpty() ? FALSE : TRUE;
}

void CPrjProtect::CopyFrom(const CPrjProtect& o) {
  m_bActive = o.m_bActive;
  m_nVersion = o.m_nVersion;
  m_strPassword = o.m_strPassword;
  m_nDigitalFrom = o.m_nDigitalFrom, m_nDigitalTo = o.m_nDigitalTo;
  m_nAnalogFrom = o.m_nAnalogFrom, m_nAnalogTo = o.m_nAnalogTo;
  m_nSerialFrom = o.m_nSerialFrom, m_nSerialTo = o.m_nSerialTo;
}

void CPadArea::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_nPadType << m_nCommMethod << m_nSerialJoin << m_nDeviceId;
  else
    ar >> m_nPadType >> m_nCommMethod >> m_nSerialJoin >> m_nDeviceId;
}

void CPadAreaList::Serialize(CArchive& ar) {
  SerializeRecords(ar, 16, "of pad areas");
}

void CAOListObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << qv::model::WrittenVersion() << m_nImageCount << m_nTotal << m_strName << m_strDisplayImageName;
    for (int value : m_nReserved) ar << value;
    m_imageNames.Serialize(ar);
    return;
  }
  ar >> m_nLoadedVersion >> m_nImageCount >> m_nTotal >> m_strName >> m_strDisplayImageName;
  for (int& value : m_nReserved) ar >> value;
  m_imageNames.Serialize(ar);
}

void CAOList::Serialize(CArchive& ar) {
  SerializeRecords(ar, 32, "of image lists");
}

void CPageGroupList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << qv::model::WrittenVersion() << GetCount();
    for (auto& group : m_records) {
      ar << group->m_strName << static_cast<int>(group->m_members.GetSize());
      group->m_members.Serialize(ar);
    }
    return;
  }
  int version = 0;
  ar >> version;
  const int count = ReadCount32(ar, 7, "of page groups");
  for (int i = 0; i < count; ++i) {
    auto group = std::make_unique<CPageGroup>();
    int members = 0;
    ar >> group->m_strName >> members;  // the member count is taken from the name list
    group->m_members.Serialize(ar);
    Add(std::move(group));
  }
}

void CPrjMultiOutputList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << qv::model::WrittenVersion() << GetCount();
    for (auto& output : m_records)
      ar << output->m_nResolutionIndex << output->m_nClipValue << output->m_nIndex << output->m_nCustom
         << output->m_strText;
    return;
  }
  int version = 0;
  ar >> version;
  const int count = ReadCount32(ar, 17, "of display outputs");
  for (int i = 0; i < count; ++i) {
    auto output = std::make_unique<CPrjMultiOutput>();
    ar >> output->m_nResolutionIndex >> output->m_nClipValue >> output->m_nIndex >> output->m_nCustom >>
        output->m_strText;
    Add(std::move(output));
  }
}
