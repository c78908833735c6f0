/*
 * Holds the choices of the sheet's Join page: the digital join, its name, the subslot and the
 * remote wake operation. The constructor copies the sheet's values and asks the panel library
 * which controls apply. The handlers change the model's copies, and Commit writes them back. A
 * join from the list, from typed text or from the join map goes through TakeJoin, so one check
 * decides whether it is kept.
 */
#include "qvwinmodels/pagejoin.h"

#include <algorithm>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvmodel/designerasks.h"

#include "numbertext.h"

namespace qv::windows {

namespace {

constexpr const char* kNone = "NONE";
// The remote wake operations of pages.
constexpr int kRemoteKind = 22;

}  // namespace

CPageJoinModel::CPageJoinModel(qv::document::PagePropertySheet& sheet, CPrjDoc* document)
    : m_sheet(sheet), m_pDocument(document) {
  SetJoin(sheet.join);
  m_strName = sheet.joinName.Left(kMaxNameLength);
  m_nSubslot = std::clamp(sheet.slot, 0, kMaxSubslot);
  m_nRemoteWake = sheet.remoteWake;
  // A panel that keeps the page join to itself offers no join here.
  if (pnlIsPropSupport(pnl::kPropPageJoin, 0, -1) == 1) {
    m_bJoinEnabled = false;
  } else {
    m_entries.emplace_back(kNone);
    const int highest = pnlGetMaxDigitalJoin();
    // NONE takes row 0, so row 5 holds join 5. OnSelChangeJoin depends on this and passes the row
    // on as the join.
    for (int join = 1; join <= highest; ++join) m_entries.push_back(Decimal(join));
    SetJoin(GetJoinNumber());
    if (m_pDocument && GetJoinNumber() > 0 && m_pDocument->GetPrjProtect()->IsProtectedDigitalJoin(GetJoinNumber()))
      m_bJoinEnabled = false;
  }
  m_bSubslotShown = pnlIsPropSupport(pnl::kPropPageNumber, 0, -1) == 2;
  char name[101] = {};
  for (int index = 0; pnlGetRemoteOperationName(name, 100, index, kRemoteKind) == 1; ++index) {
    m_remoteNames.emplace_back(name);
    name[0] = 0;
  }
  if (!m_remoteNames.empty()) {
    m_nRemoteSelection = 0;
    char stored[101] = {};
    if (pnlGetRemoteOperationNameFromIndex(stored, 100, m_nRemoteWake, kRemoteKind) && stored[0]) {
      const CString wanted(stored);
      // The first entry that begins with the stored operation's name is selected; without a match
      // the first row stays selected.
      for (size_t i = 0; i < m_remoteNames.size(); ++i)
        if (m_remoteNames[i].Left(wanted.GetLength()) == wanted) {
          m_nRemoteSelection = static_cast<int>(i);
          break;
        }
    }
  }
}

// Zero and negative joins become NONE, which GetJoinNumber reads back as 0 because the text has no
// digits.
void CPageJoinModel::SetJoin(int join) { m_strJoin = join <= 0 ? CString(kNone) : Decimal(join); }

int CPageJoinModel::GetJoinNumber() const { return std::atoi(m_strJoin.GetString()); }

// A protected join is refused whatever the compiler type, and with a tool link the refusal comes
// without a message. The range and the return join are checked for compiler type 12 alone. Join 0
// means no join and passes.
bool CPageJoinModel::ValidateJoin(int join) const {
  if (!m_pDocument) return true;
  if (join > 0 && m_pDocument->GetPrjProtect()->IsProtectedDigitalJoin(join)) {
    if (qv::document::ToolLinkOf(m_pDocument)) return false;
    CString text;
    text.Format("Join %d %s", join, "is protected join");
    qv::model::TellDesigner(m_pDocument, text, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (pnlGetCompilerType() != 12) return true;
  if (join != 0 && (join < pnlGetMinDigitalJoin() || join > pnlGetMaxDigitalJoin())) return false;
  if (join != 0 && join == m_pDocument->GetPrjData()->m_nReturnJoin) {
    CString text;
    text.Format("Join %d %s", join, "is reserved return join");
    qv::model::TellDesigner(m_pDocument, text, MB_OK | MB_ICONWARNING);
    return false;
  }
  return true;
}

// A refused join falls back to the one held before, and the returned text tells the box what was
// kept.
CString CPageJoinModel::TakeJoin(int join) {
  const int previous = GetJoinNumber();
  if (join < 0) join = 0;
  if (!ValidateJoin(join)) join = previous;
  SetJoin(join);
  return m_strJoin;
}

CString CPageJoinModel::OnSelChangeJoin(int index) { return TakeJoin(index); }

CString CPageJoinModel::OnEditChangeJoin(const CString& text) { return TakeJoin(std::atoi(text.GetString())); }

CString CPageJoinModel::OnAuto() {
  if (m_pDocument) SetJoin(m_pDocument->Joins().GetFreeDigitalJoin(GetJoinNumber()));
  return m_strJoin;
}

CString CPageJoinModel::OnJoinMapPicked(int join) { return TakeJoin(join); }

CString CPageJoinModel::OnChangeName(const CString& text) {
  if (text.GetLength() <= kMaxNameLength) {
    m_strName = text;
    return text;
  }
  m_strName = text.Left(kMaxNameLength);
  AppMessageBox("Join name exceeded maximum length of 12 characters.", MB_OK);
  return m_strName;
}

void CPageJoinModel::OnChangeSubslot(const CString& text) {
  m_nSubslot = std::clamp(std::atoi(text.GetString()), 0, kMaxSubslot);
}

void CPageJoinModel::OnSelChangeRemoteWake(const CString& name) {
  m_nRemoteWake = pnlGetRemoteOperationIndex(name.GetString(), kRemoteKind);
  for (size_t i = 0; i < m_remoteNames.size(); ++i)
    if (m_remoteNames[i] == name) m_nRemoteSelection = static_cast<int>(i);
}

// The subslot and the remote wake are written only where the panel offers them, so elsewhere the
// sheet keeps its values.
void CPageJoinModel::Commit() {
  m_sheet.join = GetJoinNumber();
  m_sheet.joinName = m_strName;
  if (m_bSubslotShown) m_sheet.slot = m_nSubslot;
  if (!m_remoteNames.empty()) m_sheet.remoteWake = m_nRemoteWake;
}

}  // namespace qv::windows
