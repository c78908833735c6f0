/*
 * Copies, resizes and rebuilds arrays of hard keys while keeping the Kelvo object ids registered
 * with the document in step with the keys that hold them. CopySettings leaves the id out and
 * SetKelvoObjectId does the registering, so copying settings does not register an id twice.
 * ResizeHardKeys carries the settings across a rebuild that the caller supplies, and
 * RebuildHardKeys carries the ids.
 */
#include "qvdocument/hardkeys.h"

#include "qvapp/app.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

IMPLEMENT_DYNAMIC(HARDKEYS, CObject)

HARDKEYS::~HARDKEYS() {
  if (CConfigToolLink* link = qv::document::ToolLinkOf(m_pDocument)) link->OnObjectDeleted(this);
  if (m_nKelvoObjectId > 0 && m_nKelvoFlag && m_pDocument) m_pDocument->UnregisterKelvoObjectId(m_nKelvoObjectId);
}

HARDKEYS& HARDKEYS::CopySettings(const HARDKEYS& o) {
  if (&o == this) return *this;
  m_nIndex = o.m_nIndex;
  m_pDocument = o.m_pDocument;
  m_pPageItem = o.m_pPageItem;
  m_strLabel = o.m_strLabel;
  m_strPageFlip = o.m_strPageFlip;
  m_strJoin = o.m_strJoin;
  m_nPageFlipEffect = o.m_nPageFlipEffect;
  m_strTemplateData = o.m_strTemplateData;
  m_nKeyInt0 = o.m_nKeyInt0;
  m_nKeyInt2 = o.m_nKeyInt2;
  m_nKeyInt3 = o.m_nKeyInt3;
  m_nWakeUp = o.m_nWakeUp;
  m_nKeyInt5 = o.m_nKeyInt5;
  return *this;
}

void HARDKEYS::SetKelvoObjectId(int id, int flag) {
  // The old id is unregistered only if the new flag is set as well. A call with (0, 0) therefore
  // just forgets the id, which RebuildHardKeys relies on once another key has registered it.
  if (m_nKelvoObjectId > 0 && m_nKelvoFlag && flag && m_pDocument)
    m_pDocument->UnregisterKelvoObjectId(m_nKelvoObjectId);
  m_nKelvoObjectId = id;
  m_nKelvoFlag = flag;
  if (id > 0 && flag && m_pDocument) m_pDocument->RegisterKelvoObjectId(this, id);
}

int IsHardKeyJoinUsable(const CPrjDoc* document, const CString& joinText) {
  if (!joinText.IsEmpty()) return 1;
  if (document && pnlGetCompilerTypeForPanel(document->GetPanelType()) == 12) return 1;
  return 0;
}

namespace qv::document {

void ApplyHardKeyWakeUp(HardKeyArray& keys, const CString& panelType) {
  const qvpanelcaps::PanelRef panel(panelType);
  if (keys.empty() || panel.IsPropSupport(pnl::kPropAdvancedBatterySaving, 0, 1) != 2) return;
  for (auto& key : keys) {
    // The panel is asked by m_nIndex, so the indexes must be set beforehand. Other answers leave
    // m_nWakeUp as it is.
    const int value = panel.GetHardkeyWakeUpValue(key->m_nIndex);
    if (value == 1 || value == 3) key->m_nWakeUp = 1;
  }
}

HardKeyArray RebuildHardKeys(HardKeyArray& old, int count) {
  // Keep the old keys aside, their Kelvo Graphics ids moved onto the copies.
  HardKeyArray saved;
  saved.reserve(old.size());
  for (auto& key : old) {
    auto copy = std::make_unique<HARDKEYS>();
    copy->CopySettings(*key);
    copy->SetKelvoObjectId(key->GetKelvoObjectId(), 1);
    key->SetKelvoObjectId(0, 0);
    saved.push_back(std::move(copy));
  }
  old.clear();
  HardKeyArray keys;
  keys.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int j = 0; j < count; ++j) keys.push_back(std::make_unique<HARDKEYS>());
  for (size_t j = 0; j < saved.size() && j < keys.size(); ++j) {
    const int id = saved[j]->GetKelvoObjectId();
    if (id <= 0) continue;
    // The document comes first, since SetKelvoObjectId registers nothing without one.
    keys[j]->m_pDocument = saved[j]->m_pDocument;
    keys[j]->SetKelvoObjectId(id, 1);
    // Otherwise the copy's destructor would unregister the id its successor now holds. Copies
    // beyond the new count keep theirs, and so unregister it.
    saved[j]->SetKelvoObjectId(0, 0);
  }
  return keys;
}

void ResizeHardKeys(HardKeyArray& keys, const std::function<void()>& rebuild) {
  HardKeyArray old;
  for (auto& key : keys) {
    auto copy = std::make_unique<HARDKEYS>();
    copy->CopySettings(*key);
    old.push_back(std::move(copy));
  }
  rebuild();
  for (size_t j = 0; j < keys.size() && j < old.size(); ++j) {
    // CopySettings overwrites the document and page that the rebuild gave the key, so both are put
    // back afterwards.
    CPrjDoc* document = keys[j]->m_pDocument;
    CPrjItem* page = keys[j]->m_pPageItem;
    keys[j]->CopySettings(*old[j]);
    keys[j]->m_nIndex = static_cast<int>(j);
    keys[j]->m_pDocument = document;
    keys[j]->m_pPageItem = page;
  }
}

}  // namespace qv::document
