// The project's lists of embedded applications and widgets, as the project
// data stores them: each list owns its records and writes them as one list
// record (file version, count, records).
#pragma once

#include <memory>
#include <vector>

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvmodel/recordlist.h"

// An embedded application placed on the panel.
class CEmbedApp : public CObject {
 public:
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEmbedApp& other);

  int m_nVersion = 0;
  BYTE m_nAppType = 0;
  int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
  int m_nJoinLeft = 0, m_nJoinTop = 0, m_nJoinWidth = 0, m_nJoinHeight = 0;
  int m_nDigitalJoin = 0;
  int m_bTreeFlag = 0, m_nTransEffectInit = 0, m_nTransEffectFinal = 0;
  int m_nTranslucent = 0;
  int m_nSerialJoin = 0, m_bHideTitleBar = 0, m_bDisableMinButton = 0, m_bDisableMaxButton = 0,
      m_bDisableCloseButton = 0, m_bDisableResizeButton = 0;
  int m_nOpenCloseAnalogJoin = 0;
  int m_nOpenCloseJoinType = 0, m_nFileDialogDigitalJoin = 0;
  CString m_strDefaultPath;
  int m_nDisplayMode = 0, m_nDisplayModeJoin = 0;
  // Camera block (application type 23).
  int m_nDefaultAnalogCameraType = 0;
  CString m_strDefaultSerialIPAddress;
  int m_nDefaultAnalogPortNumber = 0, m_nDefaultAnalogVideoCompression = 0, m_nDefaultAnalogFPS = 0,
      m_nDefaultAnalogBrightness = 0;
  CString m_strDefaultSerialUsername, m_strDefaultSerialPassword, m_strDefaultSerialHTTPCommand;
  int m_bDefaultDigitalStretchToFit = 0;
  int m_cameraJoins[10] = {};
  int m_bAutoStart = 0;
};

class CEmbedAppList : public CRecordList<CEmbedApp> {
 public:
  void Serialize(CArchive& ar);
  void CopyFrom(const CEmbedAppList& other);
};

// A widget placed on the panel.
class CWidget : public CObject {
 public:
  void Serialize(CArchive& ar) override;

  int m_nVersion = 0;
  CString m_strName;
  int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
  int m_nJoinLeft = 0, m_nJoinTop = 0, m_nJoinWidth = 0, m_nJoinHeight = 0;
  int m_nSerialJoin = 0, m_nPopupMenuJoin = 0, m_nTranslucent = 0;
  CString m_strDefaultPath;
  int m_bCompile = 0;
  int m_nSpare1 = 0, m_nSpare2 = 0;
};

class CWidgetList : public CRecordList<CWidget> {
 public:
  void Serialize(CArchive& ar);
};
