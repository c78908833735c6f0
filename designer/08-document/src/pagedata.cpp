/*
 * Holds a page's settings and moves them between pages and in and out of the project's binary
 * record. Copying is layered: a common copy takes the plain settings, and the copy constructor and
 * the fuller copy build on it, while hard keys are rebuilt and then copied key by key. One routine
 * both reads and writes the record, so its order of fields is the file format itself. The version
 * at the head of the record decides which fields are present, and values read early steer how
 * later ones are read. Hard keys carry pointers to their page and document, which are set again
 * whenever the keys are rebuilt, copied or given a new owner.
 */
#include "qvdocument/pagedata.h"

#include "qvdocument/docutil.h"
#include "qvdocument/fileversions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/pnl.h"

// The layout of the record goes by m_nVersion, which Serialize transfers first, and not by this
// schema number.
IMPLEMENT_SERIAL(CPageData, CObject, VERSIONABLE_SCHEMA | 102)

using qv::document::Admits;
using qv::document::AdmitsOutsideGap;
using qv::document::InVersions;
using qv::model::ReadCount32;
namespace page = qv::document::since::page;

namespace {

// A WORD is unsigned, so widening never gives a negative value: a flag of -1 is stored as 0xFFFF
// and comes back as 65535.
int WidenWord(WORD w) { return static_cast<int>(w); }

}  // namespace

CPageData::CPageData(const qvpanelcaps::PanelRef& panel) : m_pResContainer(std::make_unique<CResContainer>(panel)) {
  // The panel's default stands until CopyCommon or a record that holds this row overwrites it.
  m_nRow30[0] = qv::document::DefaultRemoteOperation(panel, 22);
}

// Delegating to the panel constructor creates m_pResContainer, which CopyCommon dereferences. A
// source without a page item gives an empty panel reference.
CPageData::CPageData(const CPageData& other)
    : CPageData(other.m_pPageItem ? other.m_pPageItem->GetPanel() : qvpanelcaps::PanelRef()) {
  CopyCommon(other);
  m_pPageItem = other.m_pPageItem;
}

CPageData::~CPageData() {
  m_objects.RemoveAll();
  m_secondList.RemoveAll();
}

// Shared by the copy constructor and CopySettings, so a plain setting added to the class must be
// added here to reach both. The joins, the hard keys and the page's objects are not copied here.
void CPageData::CopyCommon(const CPageData& o) {
  m_nVersion = o.m_nVersion;
  m_strName = o.m_strName;
  m_strDescription = o.m_strDescription;
  m_strTitle = o.m_strTitle;
  m_nWidth = o.m_nWidth, m_nHeight = o.m_nHeight, m_nGridX = o.m_nGridX, m_nGridY = o.m_nGridY;
  m_bGridVisible = o.m_bGridVisible, m_bSubpage = o.m_bSubpage, m_nFlag3 = o.m_nFlag3;
  m_nScaling = o.m_nScaling, m_bSnapToGrid = o.m_bSnapToGrid;
  m_crBack = o.m_crBack, m_wBack = o.m_wBack, m_strThemeStyle = o.m_strThemeStyle;
  m_nTranslucency = o.m_nTranslucency, m_b16Bit = o.m_b16Bit;
  m_nDynamicPathJoin = o.m_nDynamicPathJoin, m_strDynamicDefaultPath = o.m_strDynamicDefaultPath;
  m_nDynamicErrorJoin = o.m_nDynamicErrorJoin;
  m_nKind = o.m_nKind, m_bShowSystemBar = o.m_bShowSystemBar, m_bSystemBar = o.m_bSystemBar;
  m_bPageGroup = o.m_bPageGroup, m_strPageGroupName = o.m_strPageGroupName;
  for (int i = 0; i < 3; ++i) m_strPageGroup[i] = o.m_strPageGroup[i];
  for (int i = 0; i < 8; ++i) m_popup[i] = o.m_popup[i];
  m_nSubpageDisplayMode = o.m_nSubpageDisplayMode;
  m_nLayoutIndex = o.m_nLayoutIndex, m_strRow31 = o.m_strRow31;
  m_nInitialEffect = o.m_nInitialEffect, m_nFinalEffect = o.m_nFinalEffect;
  m_nInitialTime = o.m_nInitialTime, m_nFinalTime = o.m_nFinalTime;
  m_bCompile = o.m_bCompile, m_nFocusNumber = o.m_nFocusNumber;
  m_bVirtualFeedback = o.m_bVirtualFeedback, m_nIPID = o.m_nIPID;
  for (int i = 0; i < 4; ++i) m_address[i] = o.m_address[i];
  m_nRow2 = o.m_nRow2;
  m_bUseProjectSettings = o.m_bUseProjectSettings, m_nPort = o.m_nPort;
  m_strHostName = o.m_strHostName, m_bDHCP = o.m_bDHCP;
  m_bHeaderData = o.m_bHeaderData, m_nHeaderJoin = o.m_nHeaderJoin, m_nHeaderAlign = o.m_nHeaderAlign;
  m_strHeader = o.m_strHeader, m_nIndicatorFlags = o.m_nIndicatorFlags;
  m_bFooterData = o.m_bFooterData, m_nFooterJoin = o.m_nFooterJoin, m_nFooterAlign = o.m_nFooterAlign;
  m_strFooter = o.m_strFooter, m_nIndicatorJoins = o.m_nIndicatorJoins;
  m_nSlot = o.m_nSlot, m_bReturnable = o.m_bReturnable, m_nIncomingData = o.m_nIncomingData;
  m_nRow3 = o.m_nRow3, m_nRow6 = o.m_nRow6, m_nRow12 = o.m_nRow12;
  m_nRow19[0] = o.m_nRow19[0], m_nRow19[1] = o.m_nRow19[1];
  m_nRow27 = o.m_nRow27, m_nRow29 = o.m_nRow29;
  m_nRow24[0] = o.m_nRow24[0], m_nRow24[1] = o.m_nRow24[1];
  m_nBlockSwitch = o.m_nBlockSwitch, m_nRow24A = o.m_nRow24A, m_nRow24Default = o.m_nRow24Default;
  m_strRow24[0] = o.m_strRow24[0], m_strRow24[1] = o.m_strRow24[1];
  m_nRow30[0] = o.m_nRow30[0], m_nRow30[1] = o.m_nRow30[1];
  m_bUseProjectKeys = o.m_bUseProjectKeys;
  m_bIncludeObjects = o.m_bIncludeObjects;
  // The container's contents are copied, not the pointer: each page data owns its container
  // through a unique_ptr.
  m_pResContainer->CopyFrom(*o.m_pResContainer);
}

// Adds the joins and the hard keys to the common settings, but the page item and the hard key
// count stay this page's own. With 10 keys here and 6 in the source, the first 6 are copied and
// the last 4 stay as ResetHardKeys left them.
CPageData& CPageData::CopySettings(const CPageData& o) {
  if (&o == this) return *this;
  CopyCommon(o);
  m_join = o.m_join;
  m_nDisplayJoin = o.m_nDisplayJoin;
  ResetHardKeys();
  CPrjDoc* document = m_pPageItem ? m_pPageItem->GetDocument() : nullptr;
  for (size_t j = 0; j < m_hardKeys.size() && j < o.m_hardKeys.size(); ++j) {
    m_hardKeys[j]->CopySettings(*o.m_hardKeys[j]);
    // Set after the copy, so that the key ends up belonging to this page and document whatever the
    // copy did to these pointers.
    m_hardKeys[j]->m_pPageItem = m_pPageItem;
    m_hardKeys[j]->m_pDocument = document;
  }
  return *this;
}

// ---- Owners and hard keys ----------------------------------------------------------

void CPageData::SetOwner(CPrjDoc* document, CPrjItem* pageItem) {
  if (document && pageItem == m_pPageItem) return;
  m_pPageItem = pageItem;
  // Without a document of its own the call falls back on the page item's, and with neither the
  // keys get a null document.
  CPrjDoc* owner = document ? document : (pageItem ? pageItem->GetDocument() : nullptr);
  for (auto& key : m_hardKeys) {
    key->SetKelvoObjectId(0, 1);
    key->m_pDocument = owner;
    key->m_pPageItem = pageItem;
  }
  m_objects.SetPageItem(pageItem);
}

// Brings the key list to m_nHardKeyCount, so callers set the count first. Each key's index is its
// place in the list, counted from 0. Without a page item the keys' owner pointers are left as they
// are.
void CPageData::ResetHardKeys() {
  m_hardKeys = qv::document::RebuildHardKeys(m_hardKeys, m_nHardKeyCount);
  CPrjDoc* document = m_pPageItem ? m_pPageItem->GetDocument() : nullptr;
  for (size_t j = 0; j < m_hardKeys.size(); ++j) {
    m_hardKeys[j]->m_nIndex = static_cast<int>(j);
    if (m_pPageItem) {
      m_hardKeys[j]->m_pDocument = document;
      m_hardKeys[j]->m_pPageItem = m_pPageItem;
    }
  }
}

// Unlike CopySettings, this takes over the source's key count before rebuilding, so the list is
// sized for the source's keys.
int CPageData::CopyHardKeys(const CPageData& o) {
  m_bUseProjectKeys = o.m_bUseProjectKeys;
  m_nHardKeyCount = o.m_nHardKeyCount;
  ResetHardKeys();
  CPrjDoc* document = m_pPageItem ? m_pPageItem->GetDocument() : nullptr;
  for (size_t j = 0; j < m_hardKeys.size() && j < o.m_hardKeys.size(); ++j) {
    m_hardKeys[j]->CopySettings(*o.m_hardKeys[j]);
    m_hardKeys[j]->m_pDocument = document;
    m_hardKeys[j]->m_pPageItem = m_pPageItem;
  }
  return 1;
}

void CPageData::ApplyHardKeyWakeUp() {
  CPrjDoc* document = m_pPageItem ? m_pPageItem->GetDocument() : nullptr;
  qv::document::ApplyHardKeyWakeUp(m_hardKeys, document ? document->GetPanelType() : CString());
}

// ---- The record ----------------------------------------------------------------------

const qvpanelcaps::PanelRef& CPageData::PanelOf(CArchive& ar) const {
  // The page's own panel comes first. A page not yet attached to an item uses the panel of the
  // archive's project, and failing that an empty static one, so the returned reference stays valid
  // in each case.
  if (m_pPageItem) return m_pPageItem->GetPanel();
  static const qvpanelcaps::PanelRef kNone;
  const CObjectProject* project = qv::model::ArchiveProject(ar);
  return project ? project->GetPanel() : kNone;
}

void CPageData::Serialize(CArchive& ar) {
  using qv::model::Xfer;
  const bool storing = ar.IsStoring();
  // Null when the archive belongs to no CPrjDoc; the corrections below that depend on the kind of
  // project are then skipped.
  CPrjDoc* document = DYNAMIC_DOWNCAST(CPrjDoc, ar.m_pDocument);
  // Storing replaces the version the page was read with by the one being written, so that the
  // tests below match the number at the head of the record.
  if (storing) m_nVersion = qv::model::WrittenVersion(ar);
  Xfer(ar, m_nVersion);
  const unsigned v = static_cast<unsigned>(m_nVersion);
  // Row 1: the join and the five page flags are 16-bit values.
  WORD join = static_cast<WORD>(m_join.GetNumber());
  // These are copies in the width of the file. Loading fills the copies, and the block below has
  // to carry them back into the int members.
  WORD flags[5] = {static_cast<WORD>(m_bGridVisible), static_cast<WORD>(m_bSubpage), static_cast<WORD>(m_nFlag3),
                   static_cast<WORD>(m_nScaling), static_cast<WORD>(m_bSnapToGrid)};
  // Xfer serves both directions. Reordering, adding or dropping a value without a version test
  // shifts everything after it in existing files.
  Xfer(ar, m_strName, m_crBack, m_wBack, join, m_strTitle, m_nWidth, m_nHeight, m_nGridX, m_nGridY);
  for (WORD& f : flags) Xfer(ar, f);
  if (!storing) {
    m_join.SetNumber(join);
    m_bGridVisible = WidenWord(flags[0]);
    m_bSubpage = WidenWord(flags[1]);
    m_nFlag3 = WidenWord(flags[2]);
    m_nScaling = WidenWord(flags[3]);
    m_bSnapToGrid = WidenWord(flags[4]);
    // Older records hold the plain name; it is turned into the current one on loading, so that the
    // rest of the program meets one name only.
    if (!Admits(v, page::kSoundManagerName) && m_strName == "Sound Manager")
      m_strName = "_QUORVEL_Sound_Manager_QUORVEL_";
  }
  if (Admits(v, page::kAddress)) {
    Xfer(ar, m_bVirtualFeedback, m_nIPID);
    for (BYTE& b : m_address) Xfer(ar, b);
    Xfer(ar, m_nRow2, m_strRow2);
    m_pResContainer->Serialize(ar);
  }
  if (Admits(v, page::kRow3)) Xfer(ar, m_nRow3);
  if (Admits(v, page::kDescription)) Xfer(ar, m_strDescription);
  if (Admits(v, page::kCompileFlag)) Xfer(ar, m_bCompile);
  if (Admits(v, page::kRow6)) Xfer(ar, m_nRow6);
  if (Admits(v, page::kThemeStyle)) Xfer(ar, m_strThemeStyle);
  if (Admits(v, page::kUseProjectSettings)) Xfer(ar, m_bUseProjectSettings);
  if (Admits(v, page::kEffects)) Xfer(ar, m_nInitialEffect, m_nFinalEffect, m_nPort);
  if (Admits(v, page::kHostName)) Xfer(ar, m_strHostName, m_bDHCP);
  if (Admits(v, page::kSubpageDisplayMode)) Xfer(ar, m_nSubpageDisplayMode);
  // A version can hold this field without its value being used: the bytes are still read, to keep
  // the archive in step, and then the value is set to 0. The page kind below is treated the same
  // way.
  if (!storing && !Admits(v, page::kSubpageDisplayModeRead)) m_nSubpageDisplayMode = 0;
  if (Admits(v, page::kRow12)) Xfer(ar, m_nRow12);
  if (Admits(v, page::kPopup))
    for (int& value : m_popup) Xfer(ar, value);
  if (Admits(v, page::kTranslucency)) Xfer(ar, m_nTranslucency);
  if (Admits(v, page::kSystemBar)) Xfer(ar, m_bSystemBar);
  if (Admits(v, page::kEffectTimes)) Xfer(ar, m_nInitialTime, m_nFinalTime);
  if (Admits(v, page::kDisplayJoin)) {
    Xfer(ar, m_nRow17, m_nDisplayJoin);
    if (!storing && document && document->IsKelvoGraphicsProject()) m_nRow17 = 0;
  }
  if (Admits(v, page::kKind)) Xfer(ar, m_nKind, m_bShowSystemBar);
  if (!storing && !Admits(v, page::kKindRead)) m_nKind = 0;
  if (Admits(v, page::kRow19)) Xfer(ar, m_nRow19[0], m_nRow19[1]);
  if (Admits(v, page::k16Bit)) Xfer(ar, m_b16Bit, m_nDynamicErrorJoin, m_strDynamicDefaultPath, m_nDynamicPathJoin);
  if (Admits(v, page::kHardKeys)) {
    if (storing) {
      // The list's real size is written and not m_nHardKeyCount, since the loop below writes one
      // entry for each key in the list.
      ar << static_cast<int>(m_hardKeys.size());
    } else {
      // Each key holds at least three texts and its page-flip effect.
      m_nHardKeyCount = ReadCount32(ar, 7, "of page hard keys");
      // The keys must exist before the loop below reads into them. The later key rows carry no
      // count and run over this same list.
      ResetHardKeys();
    }
    for (auto& key : m_hardKeys) Xfer(ar, key->m_strLabel, key->m_strJoin, key->m_strPageFlip, key->m_nPageFlipEffect);
    Xfer(ar, m_bUseProjectKeys);
  }
  if (Admits(v, page::kPageGroup)) {
    Xfer(ar, m_bPageGroup);
    for (CString& text : m_strPageGroup) Xfer(ar, text);
  }
  if (Admits(v, page::kHardKeyTemplates))
    for (auto& key : m_hardKeys) Xfer(ar, key->m_strTemplateData);
  if (Admits(v, page::kRow24)) {
    // The third int is the header-block switch from 3917 on; the fourth
    // lies in the page-group place or in its default place.
    int a = Admits(v, page::kBlockSwitch) ? m_nBlockSwitch : m_nRow24A;
    // When storing, the version alone picks the source of the fourth int; when loading, the panel
    // has a say too.
    int b = Admits(v, page::kPageGroupPlaceWritten) ? m_nPageGroupPlace : m_nRow24Default;
    Xfer(ar, m_nRow24[0], m_nRow24[1], a, b, m_strRow24[0], m_strRow24[1]);
    if (!storing) {
      if (Admits(v, page::kBlockSwitch))
        m_nBlockSwitch = a;
      else
        m_nRow24A = a;
      // On a panel without page groups the int goes to the default place, and m_nPageGroupPlace
      // keeps the value it had.
      if (Admits(v, page::kPageGroupPlaceRead) && PanelOf(ar).GetPageGroupType() != 0)
        m_nPageGroupPlace = b;
      else
        m_nRow24Default = b;
    }
  }
  if (Admits(v, page::kHardKeyFlag))
    for (auto& key : m_hardKeys) {
      Xfer(ar, key->m_nKeyInt0);
      // Any value but 0 or 1 counts as 0: a 5 in the file becomes 0.
      if (key->m_nKeyInt0 != 0 && key->m_nKeyInt0 != 1) key->m_nKeyInt0 = 0;
    }
  // The header and footer block is in the record only when the switch is not 0. The switch itself
  // comes from the row read above, so that row has to stay ahead of this one.
  if (Admits(v, page::kBlockSwitch) && m_nBlockSwitch != 0)
    Xfer(ar, m_bHeaderData, m_strHeader, m_nHeaderJoin, m_nHeaderAlign, m_nIndicatorFlags, m_bFooterData, m_strFooter,
         m_nFooterJoin, m_nFooterAlign, m_nIndicatorJoins);
  if (Admits(v, page::kRow27)) Xfer(ar, m_nRow27);
  // This row and the next three use a different version test for loading than for storing, because
  // some versions to be read lie in a gap where the plain test does not fit.
  if (storing ? Admits(v, page::kSlot) : AdmitsOutsideGap(v, page::kSlot)) Xfer(ar, m_nSlot, m_bReturnable);
  if (storing ? Admits(v, page::kRow29) : AdmitsOutsideGap(v, page::kRow29)) Xfer(ar, m_nRow29);
  if (storing ? Admits(v, page::kRow30) : AdmitsOutsideGap(v, page::kRow30)) Xfer(ar, m_nRow30[0], m_nRow30[1]);
  if (storing ? Admits(v, page::kLayoutIndex) : AdmitsOutsideGap(v, page::kLayoutIndex))
    Xfer(ar, m_nLayoutIndex, m_strRow31);
  // Records in this range get their layout index by looking up the second text of row 24 in the
  // panel, so that text must already have been read.
  if (!storing && InVersions(v, page::kSlot, page::kLayoutIndex))
    m_nLayoutIndex = PanelOf(ar).GetPagelayoutIndex(m_strRow24[1]);
  if (InVersions(v, page::kHandheldFirst, page::kHandheldEnd)) {
    for (auto& key : m_hardKeys) Xfer(ar, key->m_nKeyInt2, key->m_nKeyInt3, key->m_nWakeUp, key->m_nKeyInt5);
    Xfer(ar, m_nIncomingData);
  }
  // Uses the name and the project-keys flag read above, so it has to follow both. Only a flag of
  // exactly 1 is cleared, and the dummy flash page keeps its own.
  if (!storing && InVersions(v, page::kFlashKeysFirst, page::kFlashKeysEnd) && document &&
      document->IsKelvoGraphicsProject() && m_strName != CPrjItem::kDummyFlashPage && m_bUseProjectKeys == 1)
    m_bUseProjectKeys = 0;
  // The record has no mark telling whether objects follow, so the reader must have
  // m_bIncludeObjects set as the writer had it.
  if (m_bIncludeObjects) m_objects.Serialize(ar);
}
