/*
 * Keeps the settings of one project and moves them between a versioned archive, another record, a
 * settings file and the registry. Serialize first passes the plain fields and then the sub
 * records. The version at the head of the record decides which groups of fields are present, and
 * the counts read on the way size the arrays that later steps walk without a count of their own.
 * Much of the work depends on the panel type, so it has to be set before hard keys are rebuilt or
 * defaults are taken. The record owns its hard keys and remote data, while the document is a plain
 * back pointer handed on to the parts that need it.
 */
#include "qvdocument/prjdata.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qvapp/app.h"
#include "qvcore/byteorder.h"
#include "qvdocument/docutil.h"
#include "qvdocument/fileversions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"

// The versionable schema lets the archive accept objects stored under another schema number. Which
// fields are then read is decided by m_nVersion inside the record.
IMPLEMENT_SERIAL(CPrjData, CObject, VERSIONABLE_SCHEMA | 102)

using qv::document::Admits;
using qv::document::AdmitsOutsideGap;
using qv::document::InVersions;
using qv::model::ReadCount32;
namespace project = qv::document::since::project;

namespace {

// These tables are starting values. A project stored before the annotation fields existed keeps
// them, because reading then skips that group.
constexpr const char* kFontNames[7] = {
    "Times New Roman",      "Arial",  "Norvane Transport", "Norvane Transport Outline",
    "Times New Roman Bold", "Tahoma", "Trebuchet MS"};
constexpr int kFontSizes[7] = {6, 8, 10, 12, 14, 16, 18};
// Line and fill colours both start from this one table, and each can then be changed on its own.
constexpr DWORD kColors[9] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0xFFFFFF, 0x000000, 0xC4C4C4};
constexpr int kLineThickness[7] = {1, 3, 5, 10, 15, 20, 17};
// The longest annotation font name its 100-character field holds.
constexpr int kMaxFontName = 99;
// The longest label or name of the remote data.
constexpr int kRemoteLabel = 5;

// A text that is empty or too long is replaced by five blanks, not cut: "LIGHT" stays as it is,
// while "LIGHTS" becomes blank.
CString RemoteText(const CString& text) {
  return (text.IsEmpty() || text.GetLength() > kRemoteLabel) ? CString("     ") : text;
}

}  // namespace

// Every device starts with blank names and -1 for its learned values. Reading fills just as many
// names as the record holds, so the rest keep these values.
CRemoteData::CRemoteData() {
  for (Device& d : devices) {
    d.names.fill(CString("     "));
    d.learned.fill(-1);
  }
}

// What is set here is also what an older project ends up with for fields its version lacks, since
// reading leaves those members untouched. Changing a default therefore changes how such projects
// open.
CPrjData::CPrjData() {
  for (int i = 0; i < 7; ++i) {
    m_strFontName[i] = kFontNames[i];
    m_nFontSize[i] = kFontSizes[i];
    m_nLineThickness[i] = kLineThickness[i];
  }
  for (int i = 0; i < 9; ++i) m_colors[i] = m_fillColors[i] = kColors[i];
  for (DWORD& c : m_customColors) c = 0x00FFFFFF;
  m_strWebText[1] =
      "<HEAD>\r\n<TITLE>Norvane Lumeo 2</TITLE>\r\n</HEAD>\r\n\r\n<BODY TOPMARGIN=\"0\" LEFTMARGIN=\"0\" "
      "MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n<CENTER>\r\n";
  m_strWebText[2] = "</CENTER>\r\n";
  // Handheld panels: screen light 25, screen timeout 10, keypad light 25,
  // keypad timeout 10, battery warning 400 and critical 363; the page keys
  // are the panel's navigation buttons.
  m_handheld[1] = 25;
  m_handheld[2] = 10;
  m_handheld[3] = 25;
  m_handheld[4] = 10;
  m_handheld[6] = 400;
  m_handheld[7] = 363;
}

// With a document, its panel is the answer. Without one, a panel is kept here and built anew when
// its name no longer matches m_strPanelType, so repeated calls do not build it each time. A
// reference held across a change of type shows the new panel after the next call.
const qvpanelcaps::PanelRef& CPrjData::GetPanel() const {
  if (m_pOwner) return m_pOwner->GetPanel();
  if (m_panel.Name() != m_strPanelType) m_panel = qvpanelcaps::PanelRef(m_strPanelType);
  return m_panel;
}

// Entries 11 to 13 are the page keys, and they depend on the panel, so the constructor cannot fill
// them. SerializeFields takes the same values for records that lack them.
void CPrjData::ApplyPanelDefaults(const qvpanelcaps::PanelRef& panel) {
  m_handheld[11] = panel.GetPrevNavButton();
  m_handheld[12] = panel.GetNextNavButton();
  m_handheld[13] = panel.GetSelectNavButton();
  m_nRemoteWake = qv::document::DefaultRemoteOperation(panel, 1);
}

// Each key's object id is set to zero before the key goes; CopySettingsFrom does the same for the
// copies it drops.
CPrjData::~CPrjData() {
  for (auto& key : m_hardKeys) key->SetKelvoObjectId(0, 0);
}

// The document is not owned. Besides passing it on, setting it changes where GetPanel looks, from
// the stored panel type to the document's panel. Keys made later receive the pointer in
// ResetHardKeys.
void CPrjData::SetOwner(CPrjDoc* document) {
  m_pOwner = document;
  for (auto& key : m_hardKeys) key->m_pDocument = document;
  m_embedApps.SetDocument(document);
  m_widgets.SetDocument(document);
  m_pageGroups.SetDocument(document);
}

// ---- Hard keys -------------------------------------------------------------------

void CPrjData::ResetHardKeys() {
  // The number of keys comes from m_nHardKeyCount and their defaults from the panel, so both must
  // be set before this call. The existing keys are handed over for the rebuild, and the loop then
  // resets the fields named below.
  m_hardKeys = qv::document::RebuildHardKeys(m_hardKeys, m_nHardKeyCount);
  const BOOL initialJoins = GetPanel().GetVersionNumeric() >= 10110000;
  // Only the answer 2 turns the wake-up defaults on; any other answer leaves every key's m_nWakeUp
  // at 0.
  const BOOL wakeUp = GetPanel().IsPropSupport(pnl::kPropAdvancedBatterySaving, 0, 1) == 2;
  const int compiler = pnlGetCompilerTypeForPanel(m_strPanelType);
  for (size_t j = 0; j < m_hardKeys.size(); ++j) {
    HARDKEYS& key = *m_hardKeys[j];
    const int index = static_cast<int>(j);
    key.m_nIndex = index;
    key.m_pDocument = m_pOwner;
    key.m_nPageFlipEffect = 0;
    key.m_nKeyInt0 = key.m_nKeyInt2 = key.m_nKeyInt3 = key.m_nWakeUp = 0;
    if (wakeUp && pnlGetHardkeyWakeUpValue(index, m_strPanelType) == 3) key.m_nWakeUp = 1;
    key.m_nKeyInt5 = 1;
    // The join has three sources. Panels from version 10110000 on give their own initial join, or
    // an empty one if they have none. Earlier panels number the keys from one, so index 0 gets
    // "1", except for those of the Zkt compiler, whose keys start without a join.
    if (initialJoins) {
      char buffer[PNL_TEXT_SIZE] = {};
      key.m_strJoin =
          pnlGetHardkeyInitialJoin(buffer, index, m_strPanelType, sizeof buffer) ? CString(buffer) : CString();
    } else if (compiler != pnl::kCompilerZkt) {
      key.m_strJoin.Format("%d", index + 1);
    } else {
      key.m_strJoin.Empty();
    }
  }
}

void CPrjData::ApplyHardKeyWakeUp() { qv::document::ApplyHardKeyWakeUp(m_hardKeys, m_strPanelType); }

// The old groups are cleared before resizing, so none of their names or joins survive into the new
// ones. A count of zero or less leaves the list empty.
void CPrjData::AllocInterlockGroups() {
  m_interlocks.clear();
  if (m_nInterlockCount > 0) m_interlocks.resize(static_cast<size_t>(m_nInterlockCount));
}

void CPrjData::AllocSequenceGroups() {
  m_sequences.clear();
  if (m_nSequenceCount > 0) m_sequences.resize(static_cast<size_t>(m_nSequenceCount));
}

// ---- The record -------------------------------------------------------------------

void CPrjData::Serialize(CArchive& ar) {
  // A failure is noted with the name of this record and then thrown on, so the caller still sees
  // it. By that time some members may already hold values from the archive.
  try {
    SerializeFields(ar);
    SerializeSubRecords(ar);
  } catch (const CException& e) {
    qv::model::NoteRecordFailure(ar, qv::model::FailureMessage(ar, "Project Data", e));
    throw;
  }
  // The flag is not part of the archive. It comes from the settings file after each successful
  // pass, whether reading or writing.
  ReadAlwaysCompileFlag();
}

void CPrjData::SerializeFields(CArchive& ar) {
  using qv::model::Xfer;
  const bool storing = ar.IsStoring();
  // The bank counts are tested before the first field is written, so a bad count does not leave
  // half a record in the archive. With 20 devices and 50 macros the highest counts are 2 and 5.
  if (storing) {
    m_nVersion = qv::model::WrittenVersion(ar);
    if (m_nDeviceBanks < 0 || m_nDeviceBanks > CRemoteData::kDevices / 10 ||
        (m_nDeviceBanks != 0 && (m_nMacroBanks < 0 || m_nMacroBanks > CRemoteData::kMacros / 10)))
      throw CArchiveException(CArchiveException::genericException, ar.m_strFileName,
                              "the remote's bank counts exceed its banks");
  }
  // The version goes first because every test below depends on it. The order of the Xfer calls is
  // the stored layout for both directions: a field moved or inserted without a version test makes
  // existing projects read wrongly from that point on.
  Xfer(ar, m_nVersion);
  const unsigned v = static_cast<unsigned>(m_nVersion);
  // Row 2.
  Xfer(ar, m_bGridVisible, m_nPageWidth, m_nPageHeight, m_nGridX, m_nGridY, m_strPanelType, m_nReturnJoin,
       m_strJobNumber, m_bSnapToGrid);
  if (!storing) {
    // A panel type stored under a former name reads as the type it now is.
    char renamed[80] = {};
    // The name is replaced here, ahead of the hard keys, fonts and pad areas, because those ask
    // the panel tables about m_strPanelType while the rest of the record is being read.
    if (pnlGetRenamedPanelType(m_strPanelType, renamed, sizeof renamed)) m_strPanelType = renamed;
  }
  for (CString& text : m_strProjectText) Xfer(ar, text);
  Xfer(ar, m_crPageBack, m_wPageBack, m_crSubpageBack, m_wSubpageBack);
  if (Admits(v, project::kAddress)) {
    Xfer(ar, m_bVirtualFeedback, m_nIPID);
    for (BYTE& b : m_address) Xfer(ar, b);
  }
  if (Admits(v, project::kDigitalJoins)) Xfer(ar, m_nDigitalJoin2, m_nDigitalJoin3, m_nDigitalJoin4);
  if (Admits(v, project::kSubpageZOrder)) Xfer(ar, m_nSubpageZOrder);
  if (Admits(v, project::kInterlocks)) {
    for (auto& pad : m_padAreas)
      for (int& value : pad) Xfer(ar, value);
    if (storing) {
      // The number written is the size of the list itself, not m_nInterlockCount, so it agrees
      // with the names that follow.
      ar << static_cast<int>(m_interlocks.size());
    } else {
      // Each group takes its name and the count of its joins.
      m_nInterlockCount = ReadCount32(ar, 3, "of interlock groups");
      AllocInterlockGroups();
    }
    for (CInterlockGroup& group : m_interlocks) Xfer(ar, group.m_strName);
    Xfer(ar, m_strSavior);
  }
  if (Admits(v, project::kNativeFonts)) Xfer(ar, m_bNativeFonts);
  if (Admits(v, project::kSequences)) {
    if (storing) {
      ar << static_cast<int>(m_sequences.size());
    } else {
      // The 5 is the least a group can take: four bytes for its join number and one for the length
      // of an empty string. It lets a count too large for the remaining data be refused before
      // memory is set aside.
      m_nSequenceCount = ReadCount32(ar, 5, "of sequence groups");
      AllocSequenceGroups();
    }
    for (CSequenceGroup& group : m_sequences) Xfer(ar, group.m_nGroupJoin, group.m_strItems);
  }
  if (Admits(v, project::kSavedWith)) Xfer(ar, m_strSavedWith, m_bResizeApplyToPages, m_nResizeMode);
  if (Admits(v, project::kPreviewPage)) Xfer(ar, m_strPreviewPage);
  if (Admits(v, project::kTargetMode)) {
    Xfer(ar, m_strTargetMode, m_strStartPage);
    for (CString& text : m_strWebText) Xfer(ar, text);
    Xfer(ar, m_bShowToolTips, m_nRFID, m_bSimulationMode, m_nPort);
    for (BYTE& b : m_gatewayAddress) Xfer(ar, b);
    // Simulation does not go together with the "Browser" target, so a record that holds both reads
    // as the PC executable.
    if (!storing && m_bSimulationMode && m_strTargetMode == "Browser") m_strTargetMode = "Executable - PC";
  }
  if (Admits(v, project::kHostName)) Xfer(ar, m_strHostName, m_bDHCP);
  if (Admits(v, project::kHardKeys)) {
    if (storing) {
      ar << static_cast<int>(m_hardKeys.size());
    } else {
      // ResetHardKeys builds the keys with the panel's defaults, and the loop below then puts the
      // stored label, join and page flip over them. In the other order the stored joins would be
      // lost. The 3 is one byte for each of those three strings when empty.
      m_nHardKeyCount = ReadCount32(ar, 3, "of hard keys");
      ResetHardKeys();
    }
    for (auto& key : m_hardKeys) Xfer(ar, key->m_strLabel, key->m_strJoin, key->m_strPageFlip);
  }
  if (Admits(v, project::kTreeSortMode)) Xfer(ar, m_nTreeSortMode);
  if (Admits(v, project::kDisplayOutputJoin)) Xfer(ar, m_nDisplayOutputJoin);
  if (Admits(v, project::kDefaultDisplayOutput)) Xfer(ar, m_nDefaultDisplayOutput);
  if (Admits(v, project::kRemote)) {
    Xfer(ar, m_nRemoteRFID, m_nDeviceBanks, m_nMacroBanks);
    if (!storing) {
      // The counts are tested before the remote data is made because the loops in
      // SerializeRemotePart1 index fixed arrays with them: 2 banks are devices 0 to 19, and a
      // third would run past the end.
      if (m_nDeviceBanks != 0) {
        if (m_nDeviceBanks < 0 || m_nDeviceBanks > CRemoteData::kDevices / 10)
          throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName,
                                  "a remote device-bank count beyond the remote's 20 devices");
        if (m_nMacroBanks < 0 || m_nMacroBanks > CRemoteData::kMacros / 10)
          throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName,
                                  "a remote macro-bank count beyond the remote's 50 macros");
        m_pRemote = std::make_unique<CRemoteData>();
        // These header entries repeat the three values just read, so they must be changed together
        // with the members.
        m_pRemote->header[0] = m_nRemoteRFID;
        m_pRemote->header[4] = m_nDeviceBanks;
        m_pRemote->header[5] = m_nMacroBanks;
      } else {
        // A record without device banks drops any remote data an earlier read left behind.
        m_pRemote.reset();
      }
    }
    if (m_nDeviceBanks != 0) SerializeRemotePart1(ar);
  }
  if (Admits(v, project::kAnnotation)) {
    for (CString& name : m_strFontName) {
      if (storing) {
        ar << name;
        continue;
      }
      CString read;
      ar >> read;
      if (read.GetLength() > kMaxFontName)
        throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName,
                                "an annotation font name longer than its field");
      // An empty name in the archive leaves the default in place. A name of 99 characters is
      // accepted and one of 100 refused, since the field also needs room for its end mark.
      if (!read.IsEmpty()) name = read;
    }
    for (int& size : m_nFontSize) Xfer(ar, size);
    for (DWORD& c : m_colors) Xfer(ar, c);
    for (DWORD& c : m_fillColors) Xfer(ar, c);
    for (int& t : m_nLineThickness) Xfer(ar, t);
    Xfer(ar, m_nGatewayPort, m_strGatewayHostName, m_bGatewayDHCP);
  }
  if (Admits(v, project::kHeartbeat)) Xfer(ar, m_nHeartbeat, m_strNetworkMessage, m_nKeyboardSerialJoin, m_bKeyboard);
  if (Admits(v, project::kStatusJoins)) Xfer(ar, m_nConnectJoin, m_nAnnotationJoin, m_nErrorJoin, m_nCaptureJoin);
  // No count is stored for this or the later key fields: the loop relies on the keys made when the
  // hard keys were read. The fields stand apart from the labels because they arrived with later
  // versions.
  if (Admits(v, project::kHardKeyEffects))
    for (auto& key : m_hardKeys) Xfer(ar, key->m_nPageFlipEffect);
  if (Admits(v, project::k16BitGraphics)) Xfer(ar, m_b16BitGraphics);
  if (Admits(v, project::kSecondMainPage)) {
    Xfer(ar, m_bSecondMainPage, m_nFavouritesGroup);
    // The learned values come in a section of their own, so a record that has the remote but not
    // this group keeps -1 for them.
    if (m_nDeviceBanks != 0) SerializeRemotePart2(ar);
  }
  if (Admits(v, project::kCustomColours)) {
    // The project's own custom colours are written; reading hands them to
    // the user's colour picker.
    for (DWORD& c : m_customColors) Xfer(ar, c);
    Xfer(ar, m_strRefreshRate, m_strDisplayConfig);
    // The colours go to the user's registry settings as soon as they are read. The result is not
    // used, so a registry that cannot be written does not stop the project from opening.
    if (!storing) SaveCustomColors();
  }
  if (Admits(v, project::kResolution)) Xfer(ar, m_strResolution);
  if (Admits(v, project::kRow26)) Xfer(ar, m_nRow26);
  if (Admits(v, project::kHardKeyTemplates))
    for (auto& key : m_hardKeys) Xfer(ar, key->m_strTemplateData);
  if (Admits(v, project::kBuildBothFonts)) Xfer(ar, m_bBuildBothFonts, m_nTranslucency, m_strGuid);
  if (Admits(v, project::kOsdType)) Xfer(ar, m_nOSDType);
  if (Admits(v, project::kMousePointer)) Xfer(ar, m_nMousePointer, m_nRow30, m_strRow30);
  if (Admits(v, project::kKioskMode))
    Xfer(ar, m_bKioskMode, m_bRightClick, m_bRightClickSimulation, m_nRightClickDelay, m_strDefaultGateway,
         m_firstOutput[0], m_firstOutput[1]);
  if (Admits(v, project::kLanguagePack)) Xfer(ar, m_bAssumeLanguagePack, m_nAndroidDevice, m_nRow32[0], m_nRow32[1]);
  if (Admits(v, project::kDefaultTransition)) Xfer(ar, m_nDefaultTransition, m_nDefaultTransitionTime);
  // A record without the value takes the panel's default. When storing, a version that has no
  // place for it simply leaves it out.
  if (AdmitsOutsideGap(v, project::kRemoteWake))
    Xfer(ar, m_nRemoteWake);
  else if (!storing)
    m_nRemoteWake = qv::document::DefaultRemoteOperation(GetPanel(), 1);
  if (AdmitsOutsideGap(v, project::kProjectFonts)) {
    if (storing) {
      ar << static_cast<int>(m_fonts.size());
      // The fonts are stored as raw LOGFONTA bytes, so the size and layout of that structure are
      // part of the file format.
      for (const LOGFONTA& font : m_fonts) ar.Write(&font, sizeof font);
    } else {
      // The panel limits how many fonts a record may bring, and a negative limit counts as zero.
      const int limit = std::max(0, GetPanel().GetMaxAllowedNumFonts());
      const int count = ReadCount32(ar, sizeof(LOGFONTA), "of project fonts", limit);
      // The fonts are read into a list of their own and swapped in at the end, so a read that
      // breaks off leaves m_fonts as it was.
      std::vector<LOGFONTA> fonts(static_cast<size_t>(count));
      for (LOGFONTA& font : fonts) ar.EnsureRead(&font, sizeof font);
      m_fonts.swap(fonts);
    }
  }
  // This group exists in a bounded range of versions, with an end as well as a start, and outside
  // it the values are neither read nor written.
  if (InVersions(v, project::kHandheldFirst, project::kHandheldEnd)) {
    for (auto& key : m_hardKeys) Xfer(ar, key->m_nKeyInt2, key->m_nKeyInt3, key->m_nWakeUp, key->m_nKeyInt5);
    for (int& value : m_handheld) Xfer(ar, value);
  } else if (!storing) {
    // A record without them: the page keys are the navigation buttons of
    // the project's panel.
    m_handheld[11] = GetPanel().GetPrevNavButton();
    m_handheld[12] = GetPanel().GetNextNavButton();
    m_handheld[13] = GetPanel().GetSelectNavButton();
  }
}

void CPrjData::SerializeRemotePart1(CArchive& ar) {
  // A record that has bank counts but no remote data gets a blank one, so the number of items
  // written still matches the counts. The caller has checked those counts; they are not tested
  // again here.
  if (!m_pRemote) m_pRemote = std::make_unique<CRemoteData>();
  CRemoteData& remote = *m_pRemote;
  const int devices = 10 * m_nDeviceBanks;
  const int macros = 10 * m_nMacroBanks;
  if (ar.IsStoring()) {
    for (int i = 0; i < devices; ++i) {
      const CRemoteData::Device& d = remote.devices[static_cast<size_t>(i)];
      // The page count is held within what the name array allows: 40 names are at most 4 pages, so
      // a 7 is written as 4, followed by 40 names. The number written and the number of names thus
      // agree.
      const int names = std::clamp(d.pageCount, 0, CRemoteData::kNamesPerDevice / 10);
      ar << names << d.label;
      for (int n = 0; n < 10 * names; ++n) ar << d.names[static_cast<size_t>(n)];
    }
    for (int i = 0; i < macros; ++i) {
      const CRemoteData::Macro& m = remote.macros[static_cast<size_t>(i)];
      ar << m.values[0] << m.values[1] << m.label;
    }
    return;
  }
  for (int i = 0; i < devices; ++i) {
    CRemoteData::Device& d = remote.devices[static_cast<size_t>(i)];
    ar >> d.pageCount;
    // The count is refused before it is used, since ten names are read for each page: 3 pages fill
    // names 0 to 29, and the others stay blank.
    if (d.pageCount < 0 || d.pageCount > CRemoteData::kNamesPerDevice / 10)
      throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName,
                              "a remote device page count beyond the device's 40 names");
    CString label;
    ar >> label;
    // Labels and names are checked on reading, so an overlong one from the archive becomes blanks
    // instead of breaking the read. Writing passes them unchanged.
    d.label = RemoteText(label);
    for (int n = 0; n < 10 * d.pageCount; ++n) {
      CString name;
      ar >> name;
      d.names[static_cast<size_t>(n)] = RemoteText(name);
    }
  }
  for (int i = 0; i < macros; ++i) {
    CRemoteData::Macro& m = remote.macros[static_cast<size_t>(i)];
    CString label;
    ar >> m.values[0] >> m.values[1] >> label;
    m.label = RemoteText(label);
  }
}

// Each device has a fixed number of learned values, so none is stored with a count. The devices
// covered are those of the bank count that SerializeFields has read or checked before.
void CPrjData::SerializeRemotePart2(CArchive& ar) {
  if (!m_pRemote) m_pRemote = std::make_unique<CRemoteData>();
  const int devices = 10 * m_nDeviceBanks;
  for (int i = 0; i < devices; ++i) {
    auto& learned = m_pRemote->devices[static_cast<size_t>(i)].learned;
    for (int& value : learned) {
      if (ar.IsStoring())
        ar << value;
      else
        ar >> value;
    }
  }
}

void CPrjData::SerializeSubRecords(CArchive& ar) {
  const unsigned v = static_cast<unsigned>(m_nVersion);
  // 1: the join list of each interlock group.
  for (CInterlockGroup& group : m_interlocks) group.m_joins.Serialize(ar);
  if (Admits(v, project::kHardKeyLists)) {
    m_hardKeyLabels.Serialize(ar);
    m_hardKeyJumps.Serialize(ar);
  }
  if (Admits(v, project::kEmbeddedApps)) m_embedApps.Serialize(ar);
  if (Admits(v, project::kProtection)) m_protect.Serialize(ar);
  // Records older than this choice use native fonts. The assignment overrides whatever
  // SerializeFields read into the same member.
  if (ar.IsLoading() && !Admits(v, project::kNativeFontsChoice)) m_bNativeFonts = 1;
  if (Admits(v, project::kWidgets)) m_widgets.Serialize(ar);
  if (Admits(v, project::kVideoInputs)) m_videoInput.Serialize(ar);
  // Here the panel type decides along with the version. Writing and reading must get the same
  // answer from pnlHasPadArea, or everything after this list would be read from the wrong place.
  if (Admits(v, project::kPadAreaList) && pnlHasPadArea(m_strPanelType) > 2) m_padAreaList.Serialize(ar);
  if (Admits(v, project::kStringList)) m_stringList.Serialize(ar);
  if (Admits(v, project::kGatewayLists)) {
    m_gatewayAliases.Serialize(ar);
    m_gatewayAddresses.Serialize(ar);
    m_gatewayPorts.Serialize(ar);
  }
  if (Admits(v, project::kPageGroups)) m_pageGroups.Serialize(ar);
  if (Admits(v, project::kMultiOutputs)) m_multiOutputs.Serialize(ar);
  if (AdmitsOutsideGap(v, project::kAoLists)) m_aoLists.Serialize(ar);
}

// "True" in any case and "1" switch the flag on; a missing entry reads as "False" and gives 0.
// ReadProjectDefaults applies the same test to the same entry.
void CPrjData::ReadAlwaysCompileFlag() {
  const CString value =
      qv::GetProfileText(qv::document::SettingsFileOf(m_pOwner), "ProjectDefaults", "AlwaysCompileModeData", "False");
  m_bAlwaysCompile = (value.CompareNoCase("True") == 0 || value.CompareNoCase("1") == 0) ? 1 : 0;
}

// ---- Copying ----------------------------------------------------------------------------

CPrjData& CPrjData::CopyFrom(const CPrjData& o) {
  // Copying a record onto itself has to stop here, because the lists are emptied further down
  // before they are filled from the source. The owner stays this record's own, and so do members
  // not assigned below, such as the custom colours.
  if (&o == this) return *this;
  m_bGridVisible = o.m_bGridVisible;
  m_nPageWidth = o.m_nPageWidth, m_nPageHeight = o.m_nPageHeight;
  m_nGridX = o.m_nGridX, m_nGridY = o.m_nGridY;
  m_bSnapToGrid = o.m_bSnapToGrid;
  m_strPanelType = o.m_strPanelType;
  m_nVersion = o.m_nVersion;
  m_crPageBack = o.m_crPageBack, m_wPageBack = o.m_wPageBack;
  m_crSubpageBack = o.m_crSubpageBack, m_wSubpageBack = o.m_wSubpageBack;
  m_strJobNumber = o.m_strJobNumber;
  for (int i = 0; i < 6; ++i) m_strProjectText[i] = o.m_strProjectText[i];
  m_nReturnJoin = o.m_nReturnJoin;
  m_nKeyboardSerialJoin = o.m_nKeyboardSerialJoin, m_bKeyboard = o.m_bKeyboard;
  m_nConnectJoin = o.m_nConnectJoin, m_nAnnotationJoin = o.m_nAnnotationJoin;
  m_nErrorJoin = o.m_nErrorJoin, m_nCaptureJoin = o.m_nCaptureJoin;
  m_nIPID = o.m_nIPID;
  std::memcpy(m_address, o.m_address, sizeof m_address);
  m_strHostName = o.m_strHostName, m_bDHCP = o.m_bDHCP, m_nPort = o.m_nPort;
  std::memcpy(m_gatewayAddress, o.m_gatewayAddress, sizeof m_gatewayAddress);
  m_nGatewayPort = o.m_nGatewayPort, m_strGatewayHostName = o.m_strGatewayHostName;
  m_bGatewayDHCP = o.m_bGatewayDHCP;
  // The gateway lists keep their length, and only the entries both records have are copied: with 3
  // here and 5 in the source, the first 3 are taken. The same holds for the addresses and ports.
  for (INT_PTR i = 0; i < m_gatewayAliases.GetSize() && i < o.m_gatewayAliases.GetSize(); ++i)
    m_gatewayAliases[i] = o.m_gatewayAliases[i];
  for (INT_PTR i = 0; i < m_gatewayAddresses.GetSize() && i < o.m_gatewayAddresses.GetSize(); ++i)
    m_gatewayAddresses[i] = o.m_gatewayAddresses[i];
  for (INT_PTR i = 0; i < m_gatewayPorts.GetSize() && i < o.m_gatewayPorts.GetSize(); ++i)
    m_gatewayPorts[i] = o.m_gatewayPorts[i];
  m_strDefaultGateway = o.m_strDefaultGateway;
  m_strTargetMode = o.m_strTargetMode, m_bSimulationMode = o.m_bSimulationMode;
  m_strStartPage = o.m_strStartPage;
  for (int i = 0; i < 3; ++i) m_strWebText[i] = o.m_strWebText[i];
  m_bShowToolTips = o.m_bShowToolTips, m_bKioskMode = o.m_bKioskMode, m_bRightClick = o.m_bRightClick;
  m_bRightClickSimulation = o.m_bRightClickSimulation, m_nRightClickDelay = o.m_nRightClickDelay;
  m_nHeartbeat = o.m_nHeartbeat, m_strNetworkMessage = o.m_strNetworkMessage;
  m_nOSDType = o.m_nOSDType, m_nMousePointer = o.m_nMousePointer;
  m_bBuildBothFonts = o.m_bBuildBothFonts, m_bAssumeLanguagePack = o.m_bAssumeLanguagePack;
  m_nTranslucency = o.m_nTranslucency;
  m_strRefreshRate = o.m_strRefreshRate, m_strDisplayConfig = o.m_strDisplayConfig, m_strResolution = o.m_strResolution;
  m_nRemoteWake = o.m_nRemoteWake;
  m_strWebText[3] = o.m_strWebText[3];
  m_firstOutput[0] = o.m_firstOutput[0], m_firstOutput[1] = o.m_firstOutput[1];
  m_multiOutputs.CopyFrom(o.m_multiOutputs);
  m_nDisplayOutputJoin = o.m_nDisplayOutputJoin, m_nDefaultDisplayOutput = o.m_nDefaultDisplayOutput;
  m_nRFID = o.m_nRFID, m_nSubpageZOrder = o.m_nSubpageZOrder, m_bNativeFonts = o.m_bNativeFonts;
  for (int i = 0; i < 7; ++i) {
    m_strFontName[i] = o.m_strFontName[i];
    m_nFontSize[i] = o.m_nFontSize[i];
    m_nLineThickness[i] = o.m_nLineThickness[i];
  }
  std::memcpy(m_colors, o.m_colors, sizeof m_colors);
  std::memcpy(m_fillColors, o.m_fillColors, sizeof m_fillColors);
  std::memcpy(m_padAreas, o.m_padAreas, sizeof m_padAreas);
  // The pad areas are made anew one by one, so each record owns its own objects and deleting one
  // list does not touch the other.
  m_padAreaList.DeleteAll();
  for (int i = 0; i < o.m_padAreaList.GetCount(); ++i) {
    const CPadArea* from = o.m_padAreaList.GetAt(i);
    auto area = std::make_unique<CPadArea>();
    area->m_nPadType = from->m_nPadType;
    area->m_nCommMethod = from->m_nCommMethod;
    area->m_nSerialJoin = from->m_nSerialJoin;
    area->m_nDeviceId = from->m_nDeviceId;
    m_padAreaList.Add(std::move(area));
  }
  m_nTreeSortMode = o.m_nTreeSortMode, m_b16BitGraphics = o.m_b16BitGraphics;
  m_bResizeApplyToPages = o.m_bResizeApplyToPages, m_nResizeMode = o.m_nResizeMode;
  m_strSavedWith = o.m_strSavedWith, m_nAndroidDevice = o.m_nAndroidDevice, m_strGuid = o.m_strGuid;
  m_strPreviewPage = o.m_strPreviewPage;
  m_nInterlockCount = o.m_nInterlockCount;
  m_nSequenceCount = o.m_nSequenceCount;
  m_sequences = o.m_sequences;
  m_nRow26 = o.m_nRow26, m_nRow30 = o.m_nRow30, m_strRow30 = o.m_strRow30, m_nRow32[0] = o.m_nRow32[0];
  m_bAlwaysCompile = o.m_bAlwaysCompile;
  std::memcpy(m_handheld, o.m_handheld, sizeof m_handheld);
  m_fonts = o.m_fonts;
  m_protect.CopyFrom(o.m_protect);
  // Hard keys: the count, a rebuilt array and each key's settings.
  m_nHardKeyCount = o.m_nHardKeyCount;
  ResetHardKeys();
  for (size_t j = 0; j < m_hardKeys.size() && j < o.m_hardKeys.size(); ++j) {
    m_hardKeys[j]->CopySettings(*o.m_hardKeys[j]);
    // The document is set again after CopySettings, so that each key points to this record's
    // document whatever the source's key was tied to.
    m_hardKeys[j]->m_pDocument = m_pOwner;
  }
  // The label, jump and string lists become the other record's: a record
  // that holds them already (the copy a Save As reopens) would otherwise
  // carry every entry twice.
  m_hardKeyLabels.RemoveAll();
  m_hardKeyJumps.RemoveAll();
  m_stringList.RemoveAll();
  for (const CString& s : o.m_hardKeyLabels) m_hardKeyLabels.Add(s);
  for (const CString& s : o.m_hardKeyJumps) m_hardKeyJumps.Add(s);
  for (const CString& s : o.m_stringList) m_stringList.Add(s);
  return *this;
}

// Takes over another project's settings while this project keeps its identity. The values to keep
// are saved, CopyFrom runs in full, and then they are put back.
CPrjData& CPrjData::CopySettingsFrom(const CPrjData& o) {
  if (&o == this) return *this;
  const CString panelType = m_strPanelType, jobNumber = m_strJobNumber, guid = m_strGuid;
  const CString savedWith = m_strSavedWith, savior = m_strSavior;
  const int version = m_nVersion;
  CString texts[6];
  for (int i = 0; i < 6; ++i) texts[i] = m_strProjectText[i];
  // Panel types that differ only in upper and lower case count as the same panel, and then the
  // other project's hard keys are taken over.
  const bool samePanel = panelType.CompareNoCase(o.m_strPanelType) == 0;
  // Another panel's keys do not fit this one: this project's stay.
  const int keyCount = m_nHardKeyCount;
  HardKeyArray keys;
  CStringArray labels, jumps;
  if (!samePanel) {
    // The keys are swapped out, not copied, so the rebuild inside CopyFrom works on an empty array
    // and cannot alter them. The count was saved above because CopyFrom overwrites it.
    keys.swap(m_hardKeys);
    for (const CString& s : m_hardKeyLabels) labels.Add(s);
    for (const CString& s : m_hardKeyJumps) jumps.Add(s);
  }
  CopyFrom(o);
  // The panel type can go back only after CopyFrom, which rebuilt the keys under the other
  // project's type. With the same panel those keys are kept; with another, the block below
  // discards them.
  m_strPanelType = panelType, m_strJobNumber = jobNumber, m_strGuid = guid;
  m_strSavedWith = savedWith, m_strSavior = savior, m_nVersion = version;
  for (int i = 0; i < 6; ++i) m_strProjectText[i] = texts[i];
  if (!samePanel) {
    m_nHardKeyCount = keyCount;
    // After this swap the local array holds the copies made by CopyFrom and the member holds the
    // project's own keys again.
    m_hardKeys.swap(keys);
    for (auto& key : keys) key->SetKelvoObjectId(0, 0);  // the copies dropped here, as the destructor does
    m_hardKeyLabels.RemoveAll();
    m_hardKeyJumps.RemoveAll();
    for (const CString& s : labels) m_hardKeyLabels.Add(s);
    for (const CString& s : jumps) m_hardKeyJumps.Add(s);
  }
  return *this;
}

// ---- Project defaults and custom colours ------------------------------------------------

BOOL CPrjData::ReadProjectDefaults(const CString& iniPath) {
  char buffer[80];
  // The lambdas share one buffer, so each result is turned into a number before the next read
  // overwrites it. Only "True", in any case, counts as on here; a "1" gives 0, unlike the
  // always-compile entry below.
  auto flag = [&](const char* key, const char* def) {
    GetPrivateProfileString("ProjectDefaults", key, def, buffer, sizeof buffer, iniPath);
    return CString(buffer).CompareNoCase("True") == 0 ? 1 : 0;
  };
  auto number = [&](const char* key, const char* def) {
    GetPrivateProfileString("ProjectDefaults", key, def, buffer, sizeof buffer, iniPath);
    // Text that does not begin with a number gives 0; the default applies only when the entry is
    // missing. With no settings file at all, the page is 640 by 480 and the grid 32 by 32.
    return std::atoi(buffer);
  };
  m_bGridVisible = flag("Grid", "True");
  m_bSnapToGrid = flag("SnapToGrid", "False");
  m_nPageWidth = number("Width", "640");
  m_nPageHeight = number("Height", "480");
  m_nGridX = number("GridPixelsX", "32");
  m_nGridY = number("GridPixelsY", "32");
  char defaultPanel[80] = {};
  // The default panel is asked for first because it serves as the fallback when the file names no
  // target.
  pnlGetDefaultPanelType(defaultPanel, sizeof defaultPanel);
  GetPrivateProfileString("ProjectDefaults", "TargetName", defaultPanel, buffer, sizeof buffer, iniPath);
  m_strPanelType = buffer;
  GetPrivateProfileString("ProjectDefaults", "AlwaysCompileModeData", "False", buffer, sizeof buffer, iniPath);
  const CString always(buffer);
  m_bAlwaysCompile = (always.CompareNoCase("True") == 0 || always.CompareNoCase("1") == 0) ? 1 : 0;
  return TRUE;
}

BOOL CPrjData::WriteProjectDefaults(const CString& iniPath) const {
  CString text;
  BOOL ok = WritePrivateProfileString("ProjectDefaults", "Grid", m_bGridVisible ? "True" : "False", iniPath);
  // The results are joined with &=, so the remaining entries are still written after one has
  // failed, and the method reports success only if all of them went through. The target name and
  // the always-compile entry are not written here.
  ok &= WritePrivateProfileString("ProjectDefaults", "SnapToGrid", m_bSnapToGrid ? "True" : "False", iniPath);
  text.Format("%d", m_nPageWidth);
  ok &= WritePrivateProfileString("ProjectDefaults", "Width", text, iniPath);
  text.Format("%d", m_nPageHeight);
  ok &= WritePrivateProfileString("ProjectDefaults", "Height", text, iniPath);
  text.Format("%d", m_nGridX);
  ok &= WritePrivateProfileString("ProjectDefaults", "GridPixelsX", text, iniPath);
  text.Format("%d", m_nGridY);
  ok &= WritePrivateProfileString("ProjectDefaults", "GridPixelsY", text, iniPath);
  return ok ? TRUE : FALSE;
}

BOOL CPrjData::LoadCustomColors() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, qv::document::kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return FALSE;
  BYTE data[sizeof m_customColors] = {};
  DWORD type = 0;
  // The size goes in as the room available, 16 colours of 4 bytes or 64 in all, and comes back as
  // the size found.
  DWORD size = sizeof data;
  const LONG result = RegQueryValueEx(key, qv::document::kCustomColorsValue, nullptr, &type, data, &size);
  RegCloseKey(key);
  // The colours change only when the value is binary and exactly 64 bytes long. A longer one fails
  // in the query itself and a shorter one fails the size test, so a partly filled table is not
  // taken over.
  if (result != ERROR_SUCCESS || type != REG_BINARY || size != sizeof data) return FALSE;
  // The bytes are read lowest first whatever the machine: FF 00 00 00 gives 0x000000FF.
  // SaveCustomColors writes them in the same order.
  for (int i = 0; i < 16; ++i) m_customColors[i] = qv::LoadLE32(data + 4 * i);
  return TRUE;
}

BOOL CPrjData::SaveCustomColors() const {
  HKEY key = nullptr;
  // The key is created when it is missing, so the first save on an account works, whereas
  // LoadCustomColors returns FALSE in that case.
  if (RegCreateKeyEx(HKEY_CURRENT_USER, qv::document::kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                     KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return FALSE;
  BYTE data[sizeof m_customColors];
  for (int i = 0; i < 16; ++i) qv::StoreLE32(data + 4 * i, m_customColors[i]);
  const LONG result = RegSetValueEx(key, qv::document::kCustomColorsValue, 0, REG_BINARY, data, sizeof data);
  // The key is closed before the result is examined, so a failed write does not leave it open.
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? TRUE : FALSE;
}
