/*
 * Stores, loads and copies the records of embedded applications and widgets. Each record starts
 * with its version, and loading uses it to decide which later fields are present, while storing
 * writes the full layout. The sequence of fields is the format, so the storing and loading halves
 * of a Serialize must change together, and a new field of an embedded application also belongs in
 * its CopyFrom. The lists leave the record loop to SerializeRecords and pass it a minimum record
 * size.
 */
#include "qvobjects/projectapps.h"

#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"


// Fields follow one another in the same order in both halves. A field that an older record lacks
// keeps the value it had before the call, so a load should start from a freshly made object.
void CEmbedApp::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The stamp tells a later load which fields follow. The layout written here is read back in
    // full only for versions from 3700 up.
    m_nVersion = qv::model::WrittenVersion();
    ar << m_nVersion << m_nAppType << m_nLeft << m_nTop << m_nWidth << m_nHeight << m_nJoinLeft << m_nJoinTop
       << m_nJoinWidth << m_nJoinHeight << m_nDigitalJoin << m_bTreeFlag << m_nTransEffectInit << m_nTransEffectFinal
       << m_nTranslucent << m_nSerialJoin << m_bHideTitleBar << m_bDisableMinButton << m_bDisableMaxButton
       << m_bDisableCloseButton << m_bDisableResizeButton << m_nOpenCloseAnalogJoin << m_nOpenCloseJoinType
       << m_nFileDialogDigitalJoin << m_strDefaultPath << m_nDisplayMode << m_nDisplayModeJoin;
    // The camera block depends on the application type, so the type must already have been
    // written, and on loading already read, before this test.
    if (m_nAppType == 23) {
      ar << m_nDefaultAnalogCameraType << m_strDefaultSerialIPAddress << m_nDefaultAnalogPortNumber
         << m_nDefaultAnalogVideoCompression << m_nDefaultAnalogFPS << m_nDefaultAnalogBrightness
         << m_strDefaultSerialUsername << m_strDefaultSerialPassword << m_strDefaultSerialHTTPCommand
         << m_bDefaultDigitalStretchToFit;
      for (int join : m_cameraJoins) ar << join;
    }
    ar << m_bAutoStart;
    return;
  }
  ar >> m_nVersion >> m_nAppType >> m_nLeft >> m_nTop >> m_nWidth >> m_nHeight >> m_nJoinLeft >> m_nJoinTop >>
      m_nJoinWidth >> m_nJoinHeight >> m_nDigitalJoin;
  // The comparison is unsigned, so a negative stored version counts as a very high one and selects
  // all the fields.
  const unsigned v = static_cast<unsigned>(m_nVersion);
  // The tests follow the order of the fields in the record, not the order of the versions. A 3405
  // record, for example, yields the tree flag group, skips the translucency, then yields
  // everything from the serial join to the display mode, but neither camera block nor auto start.
  if (v >= 3203) {
    ar >> m_bTreeFlag >> m_nTransEffectInit >> m_nTransEffectFinal;
    // Any nonzero stored flag becomes 1, so later comparisons with 1 hold.
    if (m_bTreeFlag != 0) m_bTreeFlag = 1;
  }
  // Tested ahead of 3301 because the writer puts this field before the serial join; moving it
  // would shift every read that follows.
  if (v >= 3500) ar >> m_nTranslucent;
  if (v >= 3301)
    ar >> m_nSerialJoin >> m_bHideTitleBar >> m_bDisableMinButton >> m_bDisableMaxButton >> m_bDisableCloseButton >>
        m_bDisableResizeButton;
  if (v >= 3302) ar >> m_nOpenCloseAnalogJoin;
  if (v >= 3306) ar >> m_nOpenCloseJoinType >> m_nFileDialogDigitalJoin >> m_strDefaultPath;
  if (v >= 3404) ar >> m_nDisplayMode >> m_nDisplayModeJoin;
  if (m_nAppType == 23 && v >= 3410) {
    ar >> m_nDefaultAnalogCameraType >> m_strDefaultSerialIPAddress >> m_nDefaultAnalogPortNumber >>
        m_nDefaultAnalogVideoCompression >> m_nDefaultAnalogFPS >> m_nDefaultAnalogBrightness >>
        m_strDefaultSerialUsername >> m_strDefaultSerialPassword >> m_strDefaultSerialHTTPCommand >>
        m_bDefaultDigitalStretchToFit;
    for (int& join : m_cameraJoins) ar >> join;
  }
  if (v >= 3700) ar >> m_bAutoStart;
}

// Copies the camera settings whatever the application type is, so they survive even where
// Serialize would not write them.
void CEmbedApp::CopyFrom(const CEmbedApp& o) {
  m_nVersion = o.m_nVersion;
  m_nAppType = o.m_nAppType;
  m_nLeft = o.m_nLeft, m_nTop = o.m_nTop, m_nWidth = o.m_nWidth, m_nHeight = o.m_nHeight;
  m_nJoinLeft = o.m_nJoinLeft, m_nJoinTop = o.m_nJoinTop, m_nJoinWidth = o.m_nJoinWidth;
  m_nJoinHeight = o.m_nJoinHeight;
  m_nDigitalJoin = o.m_nDigitalJoin;
  m_bTreeFlag = o.m_bTreeFlag, m_nTransEffectInit = o.m_nTransEffectInit, m_nTransEffectFinal = o.m_nTransEffectFinal;
  m_nTranslucent = o.m_nTranslucent;
  m_nSerialJoin = o.m_nSerialJoin, m_bHideTitleBar = o.m_bHideTitleBar;
  m_bDisableMinButton = o.m_bDisableMinButton, m_bDisableMaxButton = o.m_bDisableMaxButton;
  m_bDisableCloseButton = o.m_bDisableCloseButton, m_bDisableResizeButton = o.m_bDisableResizeButton;
  m_nOpenCloseAnalogJoin = o.m_nOpenCloseAnalogJoin;
  m_nOpenCloseJoinType = o.m_nOpenCloseJoinType, m_nFileDialogDigitalJoin = o.m_nFileDialogDigitalJoin;
  m_strDefaultPath = o.m_strDefaultPath;
  m_nDisplayMode = o.m_nDisplayMode, m_nDisplayModeJoin = o.m_nDisplayModeJoin;
  m_nDefaultAnalogCameraType = o.m_nDefaultAnalogCameraType;
  m_strDefaultSerialIPAddress = o.m_strDefaultSerialIPAddress;
  m_nDefaultAnalogPortNumber = o.m_nDefaultAnalogPortNumber;
  m_nDefaultAnalogVideoCompression = o.m_nDefaultAnalogVideoCompression;
  m_nDefaultAnalogFPS = o.m_nDefaultAnalogFPS, m_nDefaultAnalogBrightness = o.m_nDefaultAnalogBrightness;
  m_strDefaultSerialUsername = o.m_strDefaultSerialUsername;
  m_strDefaultSerialPassword = o.m_strDefaultSerialPassword;
  m_strDefaultSerialHTTPCommand = o.m_strDefaultSerialHTTPCommand;
  m_bDefaultDigitalStretchToFit = o.m_bDefaultDigitalStretchToFit;
  // The bound is fixed here, whereas the loops in Serialize take theirs from the array, so a
  // change of its size must be repeated in this line.
  for (int i = 0; i < 10; ++i) m_cameraJoins[i] = o.m_cameraJoins[i];
  m_bAutoStart = o.m_bAutoStart;
}

// The minimum counts just the head that is read for every version, without the version-dependent
// fields after it.
void CEmbedAppList::Serialize(CArchive& ar) {
  // A record holds at least its version, its type and nine ints.
  SerializeRecords(ar, 41, "of embedded applications");
}

// Makes a deep copy: each record is duplicated, so the two lists share nothing. The other list
// must not be this one, because the own records are deleted before the copying begins.
void CEmbedAppList::CopyFrom(const CEmbedAppList& other) {
  DeleteAll();
  for (const auto& record : other.m_records) {
    auto copy = std::make_unique<CEmbedApp>();
    copy->CopyFrom(*record);
    Add(std::move(copy));
  }
}

void CWidget::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    m_nVersion = qv::model::WrittenVersion();
    ar << m_nVersion << m_strName << m_nLeft << m_nTop << m_nWidth << m_nHeight << m_nJoinLeft << m_nJoinTop
       << m_nJoinWidth << m_nJoinHeight << m_nSerialJoin << m_nPopupMenuJoin << m_nTranslucent << m_strDefaultPath
       << m_bCompile << m_nSpare1 << m_nSpare2;
    return;
  }
  ar >> m_nVersion >> m_strName >> m_nLeft >> m_nTop >> m_nWidth >> m_nHeight >> m_nJoinLeft >> m_nJoinTop >>
      m_nJoinWidth >> m_nJoinHeight >> m_nSerialJoin >> m_nPopupMenuJoin >> m_nTranslucent >> m_strDefaultPath >>
      m_bCompile;
  // The two spare values end the record and are absent before 3601; they then keep their previous
  // values.
  if (static_cast<unsigned>(m_nVersion) >= 3601) ar >> m_nSpare1 >> m_nSpare2;
}

// Here too the minimum leaves out the fields that older versions lack, namely the two spare
// values.
void CWidgetList::Serialize(CArchive& ar) {
  // A record holds at least its version, two texts and twelve ints.
  SerializeRecords(ar, 54, "of widgets");
}
