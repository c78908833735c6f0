// The project's lists of embedded applications and widgets, as the project
// data stores them: each list owns its records and writes them as one list
// record (file version, count, records).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvcore/geometry.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/recordlist.h"

class CEmbedAppPropModel;
class CWidgetPropModel;

// An embedded application of the panel: one record per application type
// the panel offers, with the window's default geometry, its joins and, for
// the camera viewer (type 23), the camera settings. The camera password is
// kept as the project file stores it; it is never shown or logged.
class CEmbedApp : public CObject {
 public:
  explicit CEmbedApp(CObjectProject* document = nullptr) : m_pDoc(document) {}
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEmbedApp& other);

  // The type's display name for the project's panel type.
  CString GetDisplayName() const;
  // A sample path for the types that open a file (nothing when one is set
  // or when the project's panel type gives "nosampleapppath").
  void SetSampleDefaultPath();
  void SetAppType(BYTE type) { m_nAppType = type; }
  // Cuts the size down to the page size.
  void ClipToPage(CSize page);
  // Runs the property sheet of the project's owner; 1 on OK (the record
  // holds the edited values), 0 on cancel or without a sheet. The
  // size is cut to the page (0 x 0: the panel's largest page) first.
  int EditProperties(CSize page = CSize());
  CObjectProject* GetDocument() const { return m_pDoc; }
  void SetDocument(CObjectProject* document) { m_pDoc = document; }

  int m_nVersion = 0;
  BYTE m_nAppType = 0;
  int m_nLeft = 0, m_nTop = 0, m_nWidth = 320, m_nHeight = 240;
  int m_nJoinLeft = 0, m_nJoinTop = 0, m_nJoinWidth = 0, m_nJoinHeight = 0;
  int m_nDigitalJoin = 0;
  int m_bTreeFlag = 0, m_nTransEffectInit = 0, m_nTransEffectFinal = 0;
  int m_nTranslucent = 0;
  int m_nSerialJoin = 0, m_bHideTitleBar = 0, m_bDisableMinButton = 0, m_bDisableMaxButton = 0,
      m_bDisableCloseButton = 0, m_bDisableResizeButton = 0;
  int m_nOpenCloseAnalogJoin = 0;
  int m_nOpenCloseJoinType = 1, m_nFileDialogDigitalJoin = 0;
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
  int m_nTreeId = 0;

 private:
  CObjectProject* m_pDoc = nullptr;  // not owned
};

// The page size that clips embedded-application windows: the project's
// page size when the list knows it, else the panel's largest page.
class CEmbedAppList : public CRecordList<CEmbedApp> {
 public:
  void Serialize(CArchive& ar);
  void CopyFrom(const CEmbedAppList& other);

  // The page size of the project (0 x 0: the panel library's largest).
  void SetPageSize(CSize size) { m_pageSize = size; }
  CSize GetPageSize(const CString& model = CString()) const;
  // A record of each type the panel model offers.
  void AddAllForPanel(const CString& model);
  // A record of the type with the model's natural size cut to the page
  // (nothing for the types -1 and -19).
  void AddDefaultApp(int type, const CString& model);
  // Drops the types the new model does not offer, shrinks oversized
  // windows and adds the new types.
  void ChangePanel(const CString& model);
  CEmbedApp* FindByType(int type) const;
  CRect GetAppRect(int type) const;
  int EditById(int treeId);
  void RemoveRecord(const CEmbedApp* record);

 private:
  CSize m_pageSize;
};

// An embedded application's property sheet and a widget's dialog are shown
// by the owner of the record's project (objectdialogs.h: embedAppSheet,
// widgetDialog); without one the designer is told and nothing changes.

// A widget of the project: a window the panel loads from a path and shows
// at a position; pages show it through widget placeholders.
class CWidget : public CObject {
 public:
  explicit CWidget(CObjectProject* document = nullptr) : m_pDoc(document) {}
  void Serialize(CArchive& ar) override;
  // Runs the widget dialog of the project's owner; 1 on OK.
  int EditProperties();
  CObjectProject* GetDocument() const { return m_pDoc; }
  void SetDocument(CObjectProject* document) { m_pDoc = document; }

  int m_nVersion = 0;
  CString m_strName;
  int m_nLeft = 0, m_nTop = 0, m_nWidth = 100, m_nHeight = 100;
  int m_nJoinLeft = 0, m_nJoinTop = 0, m_nJoinWidth = 0, m_nJoinHeight = 0;
  int m_nSerialJoin = 0, m_nPopupMenuJoin = 0, m_nTranslucent = 0;
  CString m_strDefaultPath;
  int m_bCompile = 1;
  int m_nSpare1 = 0, m_nSpare2 = 0;
  int m_nTreeId = 0;

 private:
  CObjectProject* m_pDoc = nullptr;  // not owned
};

class CWidgetList : public CRecordList<CWidget> {
 public:
  void Serialize(CArchive& ar);
  int EditById(int treeId);
  // Removes every entry of the record and deletes it.
  void RemoveWidget(const CWidget* record);
  // The widget whose name equals the text (letter case counts).
  CWidget* FindByName(const CString& name) const;
};
