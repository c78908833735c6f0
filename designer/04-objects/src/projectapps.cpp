/*
 * Stores, edits and looks up a project's embedded application and widget records. Each list owns
 * its records, and after serializing it hands them the document pointer, which they need for the
 * panel type, the join protection and the dialogs. An edit builds a dialog model from the record,
 * passes it to the project's dialog service and applies it back only if the service reports
 * acceptance. The application list also follows the panel model: a change of panel drops the types
 * the new one does not support, cuts the others to the page and adds defaults for missing ones.
 */
#include "qvobjects/projectapps.h"

#include <cstdlib>
#include <cstring>

#include "qvmodel/convertwarning.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvobjects/appdialogs.h"
#include "qvobjects/objectdialogs.h"
#include "qvpanelcaps/pnl.h"

namespace {

// Width is in the low 16 bits and height in the high 16: 0x01E00280 gives 640 by 480, and 0 gives
// an empty size.
CSize SizeOf(DWORD packed) { return CSize(static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16)); }

}  // namespace

CString CEmbedApp::GetDisplayName() const {
  return GetEmbeddedAppName(m_nAppType, m_pDoc ? m_pDoc->GetPanelType() : CString());
}

void CEmbedApp::SetSampleDefaultPath() {
  // A path that is already set is kept; the samples only fill an empty one, and types without a
  // case stay empty.
  if (!m_strDefaultPath.IsEmpty()) return;
  if (m_pDoc && PanelModelHas(pnlHasNoSampleAppPath, m_pDoc->GetPanelType())) return;
  switch (m_nAppType) {
    case 0: m_strDefaultPath = "http://www.example.com/"; break;
    case 2: m_strDefaultPath = "G:\\Norvane.txt"; break;
    case 3: m_strDefaultPath = "G:\\Norvane.pdf"; break;
    case 16: m_strDefaultPath = "G:\\Norvane.ppt"; break;
    case 17: m_strDefaultPath = "G:\\Norvane.doc"; break;
    case 18: m_strDefaultPath = "G:\\Norvane.xls"; break;
    default: break;
  }
}

// Only the size is cut, not the position: 800 by 400 on a 640 by 480 page becomes 640 by 400, with
// left and top as they were.
void CEmbedApp::ClipToPage(CSize page) {
  if (m_nWidth > page.cx) m_nWidth = page.cx;
  if (m_nHeight > page.cy) m_nHeight = page.cy;
}

namespace {

// The project's join protection as the sheets ask it (1 digital, 2
// analog, 3 serial); a join of 0 is never protected.
JoinProtection ProtectionOf(const CObjectProject* document) {
  if (!document) return {};
  // The function holds the bare document pointer, so it must not outlive the document.
  return [document](int kind, int join) {
    if (join == 0) return false;
    // Kinds other than 1 and 2 are asked as serial.
    const int asked = kind == 1   ? CObjectProject::kDigitalJoin
                      : kind == 2 ? CObjectProject::kAnalogJoin
                                  : CObjectProject::kSerialJoin;
    return document->IsProtectedJoin(asked, join) != FALSE;
  };
}

}  // namespace

int CEmbedApp::EditProperties(CSize page) {
  // The size is cut to the page before the sheet opens and stays cut even
  // when the sheet is cancelled.
  const CString model = m_pDoc ? m_pDoc->GetPanelType() : CString();
  // One side that is not positive is enough to replace the whole page, so 640 by 0 also falls back
  // to the panel's largest page.
  if (page.cx <= 0 || page.cy <= 0) page = SizeOf(qvpanelcaps::PanelRef(model).GetMaxPageSize());
  ClipToPage(page);
  SetSampleDefaultPath();
  // Built after the cut and the sample path, so that the sheet starts from the adjusted record.
  CEmbedAppPropModel sheet(*this, model, ProtectionOf(m_pDoc));
  const qv::objects::ObjectDialogServices* dialogs = qv::objects::FindProjectDialogs(m_pDoc);
  // A missing dialog service returns 0, the same answer as a cancelled sheet.
  if (!dialogs || !dialogs->embedAppSheet) {
    qv::objects::ReportNoDialogWindow(sheet.GetCaption().GetString());
    return 0;
  }
  if (!dialogs->embedAppSheet(sheet)) return 0;
  sheet.ApplyTo(*this);
  // The sheet may have brought in a size larger than the page, so the limit is applied again.
  ClipToPage(page);
  return 1;
}

// The order of the fields is the file format. A new field needs the same place in both branches
// and a version test on the reading side, or older files are read out of step.
void CEmbedApp::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    m_nVersion = qv::model::WrittenVersion(ar);
    ar << m_nVersion << m_nAppType << m_nLeft << m_nTop << m_nWidth << m_nHeight << m_nJoinLeft << m_nJoinTop
       << m_nJoinWidth << m_nJoinHeight << m_nDigitalJoin << m_bTreeFlag << m_nTransEffectInit << m_nTransEffectFinal
       << m_nTranslucent << m_nSerialJoin << m_bHideTitleBar << m_bDisableMinButton << m_bDisableMaxButton
       << m_bDisableCloseButton << m_bDisableResizeButton << m_nOpenCloseAnalogJoin << m_nOpenCloseJoinType
       << m_nFileDialogDigitalJoin << m_strDefaultPath << m_nDisplayMode << m_nDisplayModeJoin;
    // The camera group exists only for type 23. Reading can make the same test because the type
    // comes near the start of the record.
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
  // Compared as unsigned, so a negative version counts as newer than the limits below.
  const unsigned v = static_cast<unsigned>(m_nVersion);
  // The tests follow the order of the stored fields, not of the versions, which is why 3500 stands
  // before 3301. A version 3305 record reads the groups for 3203, 3301 and 3302 and skips the
  // rest; skipped fields keep the values they had before the call.
  if (v >= 3203) {
    ar >> m_bTreeFlag >> m_nTransEffectInit >> m_nTransEffectFinal;
    // Any nonzero stored value is brought to 1.
    if (m_bTreeFlag != 0) m_bTreeFlag = 1;
  }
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

// The document pointer and the tree id are not copied, so the target keeps its own. A new stored
// field must be added here as well, or copies lose it.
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
  for (int i = 0; i < 10; ++i) m_cameraJoins[i] = o.m_cameraJoins[i];
  m_bAutoStart = o.m_bAutoStart;
}

// The minimum of 41 bytes is 4 for the version, 1 for the type and 36 for the nine ints. It counts
// only fields present in the oldest layout; raising it for newer fields would overstate the size
// of old records.
void CEmbedAppList::Serialize(CArchive& ar) {
  // A record holds at least its version, its type and nine ints.
  SerializeRecords(ar, 41, "of embedded applications");
  // The pointer is not part of the archive, so loaded records get it here.
  for (auto& record : m_records) record->SetDocument(m_pDoc);
}

CSize CEmbedAppList::GetPageSize(const CString& model) const {
  // An explicit page size wins over any panel, but only if both sides are positive. With no such
  // size, no model and no document the result is 0 by 0, which EditProperties replaces with its
  // own fallback.
  if (m_pageSize.cx > 0 && m_pageSize.cy > 0) return m_pageSize;
  // Without a panel type named: the project's.
  if (model.IsEmpty()) return SizeOf(m_pDoc ? m_pDoc->GetPanel().GetMaxPageSize() : 0);
  return SizeOf(pnlGetMaxPageSizeForPanel(model));
}

void CEmbedAppList::AddAllForPanel(const CString& model) {
  // Both -19 and -1 end the walk, and AddDefaultApp ignores them. Existing records are not looked
  // for, so a type already in the list would be added a second time.
  for (int type = pnlGetFirstEmbedAppForPanel(model); type != -19; type = pnlGetNextEmbedAppForPanel(model)) {
    AddDefaultApp(type, model);
    if (type == -1) break;
  }
}

void CEmbedAppList::AddDefaultApp(int type, const CString& model) {
  if (type == -1 || type == -19) return;
  auto record = std::make_unique<CEmbedApp>(m_pDoc);
  record->SetAppType(static_cast<BYTE>(type));
  int width = pnlGetEmbeddedAppWidthForPanel(model, type);
  int height = pnlGetEmbeddedAppHeightForPanel(model, type);
  if (type == 10 && PanelModelHas(pnlHasWideKeyboardApp, model) && !qvpanelcaps::PanelRef(model).IsNewFormat()) {
    width = 720;
    height = 250;
  }
  const CSize page = GetPageSize(CString());
  // The default size is limited to the page: the 720 by 250 keyboard on a 640 by 480 page becomes
  // 640 by 250.
  record->m_nWidth = width < page.cx ? width : page.cx;
  record->m_nHeight = height < page.cy ? height : page.cy;
  Add(std::move(record));
}

void CEmbedAppList::ChangePanel(const CString& model) {
  // Walks backwards so that an erase moves only records already visited. The test comes before the
  // decrement, so the unsigned index ends cleanly at 0, also for an empty list.
  for (size_t i = m_records.size(); i-- > 0;)
    if (!pnlIsValidEmbedAppForPanel(model, m_records[i]->m_nAppType))
      m_records.erase(m_records.begin() + static_cast<long>(i));
  // Erasing shifts positions, so the cursor goes back to the start.
  m_cursor = 0;
  const CSize page = GetPageSize(model);
  for (int type = pnlGetFirstEmbedAppForPanel(model); type != -19; type = pnlGetNextEmbedAppForPanel(model)) {
    if (type == -1) break;
    // A type that is already present keeps its settings and is only cut to the new page; a missing
    // one gets a default record.
    if (CEmbedApp* app = FindByType(type))
      app->ClipToPage(page);
    else
      AddDefaultApp(type, model);
  }
}

// The first match wins if a type occurs twice. The list keeps ownership, so the pointer is good
// only until that record is removed.
CEmbedApp* CEmbedAppList::FindByType(int type) const {
  for (const auto& r : m_records)
    if (r->m_nAppType == type) return r.get();
  return nullptr;
}

// A missing type gives an empty rectangle at the origin, the same as a record there with no size.
CRect CEmbedAppList::GetAppRect(int type) const {
  const CEmbedApp* app = FindByType(type);
  if (!app) return CRect(0, 0, 0, 0);
  return CRect(app->m_nLeft, app->m_nTop, app->m_nLeft + app->m_nWidth, app->m_nTop + app->m_nHeight);
}

// An unknown id and a cancelled sheet both answer 0.
int CEmbedAppList::EditById(int treeId) {
  for (auto& r : m_records)
    if (r->m_nTreeId == treeId) return r->EditProperties(GetPageSize());
  return 0;
}

// Matches by address, not by content, and destroys the record, so the caller's pointer must not be
// used afterwards.
void CEmbedAppList::RemoveRecord(const CEmbedApp* record) {
  for (size_t i = m_records.size(); i-- > 0;)
    if (m_records[i].get() == record) m_records.erase(m_records.begin() + static_cast<long>(i));
  m_cursor = 0;
}

void CEmbedAppList::CopyFrom(const CEmbedAppList& other) {
  // The target is emptied first, so other must be a different list; copying a list onto itself
  // would leave nothing to copy.
  DeleteAll();
  for (const auto& record : other.m_records) {
    auto copy = std::make_unique<CEmbedApp>();
    copy->CopyFrom(*record);
    Add(std::move(copy));
  }
}

void CWidget::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    m_nVersion = qv::model::WrittenVersion(ar);
    ar << m_nVersion << m_strName << m_nLeft << m_nTop << m_nWidth << m_nHeight << m_nJoinLeft << m_nJoinTop
       << m_nJoinWidth << m_nJoinHeight << m_nSerialJoin << m_nPopupMenuJoin << m_nTranslucent << m_strDefaultPath
       << m_bCompile << m_nSpare1 << m_nSpare2;
    return;
  }
  ar >> m_nVersion >> m_strName >> m_nLeft >> m_nTop >> m_nWidth >> m_nHeight >> m_nJoinLeft >> m_nJoinTop >>
      m_nJoinWidth >> m_nJoinHeight >> m_nSerialJoin >> m_nPopupMenuJoin >> m_nTranslucent >> m_strDefaultPath >>
      m_bCompile;
  // The two spare values came with version 3601; reading them from an older record would consume
  // bytes of whatever follows it.
  if (static_cast<unsigned>(m_nVersion) >= 3601) ar >> m_nSpare1 >> m_nSpare2;
}

// The minimum of 54 bytes is 4 for the version, one length byte for each of two empty texts and 48
// for twelve ints. The spares are left out because older records lack them.
void CWidgetList::Serialize(CArchive& ar) {
  // A record holds at least its version, two texts and twelve ints.
  SerializeRecords(ar, 54, "of widgets");
  for (auto& record : m_records) record->SetDocument(m_pDoc);
}

int CWidget::EditProperties() {
  const qv::objects::ObjectDialogServices* dialogs = qv::objects::FindProjectDialogs(m_pDoc);
  if (!dialogs || !dialogs->widgetDialog) {
    qv::objects::ReportNoDialogWindow("Widget Properties");
    return 0;
  }
  // The model works on the values until the dialog is accepted; on cancel ApplyTo is skipped.
  // Unlike an embedded application, a widget is not cut to the page.
  CWidgetPropModel dialog(*this, ProtectionOf(m_pDoc));
  if (!dialogs->widgetDialog(dialog)) return 0;
  dialog.ApplyTo(*this);
  return 1;
}

int CWidgetList::EditById(int treeId) {
  for (auto& r : m_records)
    if (r->m_nTreeId == treeId) return r->EditProperties();
  return 0;
}

void CWidgetList::RemoveWidget(const CWidget* record) {
  for (size_t i = m_records.size(); i-- > 0;)
    if (m_records[i].get() == record) m_records.erase(m_records.begin() + static_cast<long>(i));
  m_cursor = 0;
}

// The comparison is exact, including case, and the first of several widgets with the same name is
// returned. Renaming a widget therefore breaks the link from a placeholder that still shows the
// old name.
CWidget* CWidgetList::FindByName(const CString& name) const {
  for (const auto& r : m_records)
    if (r->m_strName == name) return r.get();
  return nullptr;
}
