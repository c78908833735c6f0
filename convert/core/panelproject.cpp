/*
 * Runs the compile of one panel project in three calls: BeginConvertProject opens the progress
 * dialog and the output transaction, Convert exports the project-wide pages, and EndConvertProject
 * packages the result and commits or discards it. Type 3 projects are exported by the page and
 * logic objects held here, while other types write through the oldcvt functions, whose state lies
 * outside this object. Steps report failure mainly through the shared error count, which the
 * closing steps read to choose between commit and rollback. The setters at the end store values
 * that Convert reads, so they have to run before it.
 */
#include "qvconvert/panelproject.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "qvconvert/oldconverter.h"
#include "qvconvert/fileheader.h"
#include "qvconvert/msgscript.h"
#include "qvconvert/textfonts.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelpage.h"
#include "text.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"

namespace fs = std::filesystem;

namespace {

bool IsLargeFontScale() {
  const int level = pnlGetFontScaleLevel(nullptr);
  return level == 16 || level == 18;
}

// Turns a null pointer into an empty string first, so NativePath never receives null.
std::string Native(const char* text) { return qv::NativePath(text ? text : ""); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

CPanelProjectConversion::CPanelProjectConversion() {
  m_infoPage = NewInternalPage("~.Info");
  m_soundPage = NewInternalPage("~.Sound");
  m_prerender = pnlIsNeedPreRender("");
  m_time = std::time(nullptr);
  m_savedSystemTime = qv::LocalSystemTime(m_time);
  SetFlashFirmwareVersion("1.0");
}

// The old converter lets go of this object before anything is torn down. An output transaction
// still pending here was never committed, so it is rolled back; package work is rolled back as
// well.
CPanelProjectConversion::~CPanelProjectConversion() {
  oldcvt::ReleaseOutput(this);
  if (m_outputPending) RollbackOutput();
  RollbackPackageWork();
  ClearOutputPath();
  m_progressDlg.reset();
  CFileEntry::DeleteList(m_fileList);
  qv::detail::DeleteRecords(m_embedAppList);
  qv::detail::DeleteRecords(m_widgetList);
  qv::detail::DeleteRecords(m_scriptObjList);
  m_scriptObjLast = nullptr;
  qv::detail::DeleteRecords(m_flashObjList);
  CDataBlock::DeleteList(m_missingFontList);
  CDataBlock::DeleteList(m_systemFontList);
  CDataBlock::DeleteList(m_windowLayoutList);
  CDataBlock::DeleteList(m_popupList);
  CDataBlock::DeleteList(m_subpageFocusList);
  for (CPanelMsgScript*& list : m_navigation) CPanelMsgScript::DeleteList(list);
  TextFonts().Free();
}

std::unique_ptr<CPanelPageConversion> CPanelProjectConversion::NewInternalPage(const char* name) {
  auto page = std::make_unique<CPanelPageConversion>(this);
  page->SetBackgroundColorFlag(2);
  page->SetName(name);
  return page;
}

// Sets both forms of the time together, as the constructor does, so that m_savedSystemTime stays
// the local form of m_time.
void CPanelProjectConversion::SetCompileTime(std::time_t t) {
  m_time = t;
  m_savedSystemTime = qv::LocalSystemTime(t);
}

// Creates the logic on first use, so group setters may run before BeginConvertProject and still
// fill the same object that Convert later writes.
CPanelLogic* CPanelProjectConversion::GetOrCreateLogic() {
  if (!m_logic) m_logic = std::make_unique<CPanelLogic>(this);
  return m_logic.get();
}

int CPanelProjectConversion::IsColdfirePanel() const { return pnlGetCompilerType() == pnl::kCompilerColdFire ? 1 : 0; }

int CPanelProjectConversion::IsODN() const { return pnlGetCompilerType() == pnl::kCompilerOdn ? 1 : 0; }

// Gives the owner read and write permission when the owner write bit is missing; mode 0444, for
// example, becomes 0644. The result is 1 even if the file is absent or chmod fails, so callers
// learn nothing about success from it.
int CPanelProjectConversion::CheckFileAttr(const char* path) {
  const std::string native = Native(path);
  struct stat st {};
  if (!native.empty() && stat(native.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
    chmod(native.c_str(), st.st_mode | S_IRUSR | S_IWUSR);
  return 1;
}

int* CPanelProjectConversion::CopyIntList(int* old, const int* source, int count) {
  return CSubrefOffsetObject::CopyIntList(old, source, count);
}

// Raises the count as well as sending the message. A message sent on its own through
// SendCompileMessage does not touch m_errorCount here.
void CPanelProjectConversion::ReportCompileError(const char* text) {
  m_errorCount++;
  SendCompileMessage(qv::kCompileError, 10, text);
}

// ---------------------------------------------------------------------------
// The compile

int CPanelProjectConversion::BeginConvertProject() {
  // A save-as-only run needs neither dialog nor output transaction; EndConvertProject does its
  // work on the package instead.
  if (m_saveAsCompileOnly) return 1;
  CheckFileAttr(GetProjectName());
  SetFirstPage(1);
  if (!IsOK2CreateProject(GetProjectName(), 0)) return 0;

  // The old converter receives this dialog as a raw pointer below, so the dialog has to outlive
  // it. PostCmplCleanup therefore ends that converter before it resets m_progressDlg.
  m_progressDlg = std::make_unique<CCmplProgressDlg>(m_hwnd, GetProjectName(), GetTarget(), "MyProject",
                                                     GetPageCountTotal(), m_progressView);
  m_progressDlg->SetShowDlgFlag(GetCompileDialog());
  int result = m_progressDlg->Open();
  if (GetProjectType() == 1)
    result = oldcvt::BeginConvertProject(m_hwnd, GetJoin(), GetProjectName(), GetTarget(), IsCompileLog(),
                                         m_progressDlg.get());

  GetOrCreateLogic();

  // The project's own join wins and m_focusJoin is the fallback: joins 0 and 12 give 12. If both
  // are 0, no return page entry is added.
  const int returnJoin = GetJoin() ? GetJoin() : m_focusJoin;
  if (returnJoin) m_infoPage->AddPageTableEntry(returnJoin, "~.RETURN_PAGE.QVPAGE");

  FillAllFontsInSystem();
  BeginOutputTransaction();
  if (!SetOutputFilesPath()) {
    ReportCompileError("Could not compile this project because its output folder cannot be created.");
    SetProjectFailed();
    // The converter begun above is ended, so that the next compile does not
    // take this project's values for its own.
    if (GetProjectType() == 1) oldcvt::EndConvertProject();
    return 0;
  }
  // Every other project type writes its pages through the older-format
  // converter.
  if (GetProjectType() != 3) oldcvt::OpenOutput(this);
  DecideHoldingFiles();
  return result;
}

// Returns 1 whatever happens during the export; failures show up in the error count that
// EndConvertProject checks next. m_exporting stays set until PostCmplCleanup clears it.
int CPanelProjectConversion::Convert() {
  m_exporting = 1;
  if (GetProjectType() == 3) {
    if (IsCompileLog()) {
      SendCompileMessage(qv::kCompileMessage, 0, "---------- Exporting ----------");
      SendCompileMessage(qv::kCompileMessage, 0, "[Font Data]");
    }
    CompileTextFonts(GetProjectName());
    if (IsLargeFontScale()) CreateLoadLogic();
    if (IsCompileLog()) SendCompileMessage(qv::kCompileMessage, 0, "[Global Data]");
    // Fills the string pool and sound list of m_soundPage, so it has to come before that page is
    // exported.
    ExportSystemSounds();
    m_infoPage->Export();
    m_soundPage->Export();

    // The keyboard and focus navigation are added to the logic before WriteLogicFile; anything
    // added later would miss the file.
    CPanelLogic* logic = GetOrCreateLogic();
    if (m_keyboard) logic->AddInternalKeyboard(m_keyboardSerialJoin);
    if (pnlGetNavigation("")) logic->BuildFocusNavigation();
    logic->WriteLogicFile();

    CreateInfoPage();

    // The buffer only satisfies the calls' signatures. Just their return values matter, and the
    // text is not read.
    char buf[100] = {0};
    // One true condition is enough to create the page. The test is wider than what
    // ExportSignalData writes: effect type 3 alone creates the page, yet only types 4 and 5 add a
    // signal, so its data is then the three values 2, 0, 0.
    const bool initialise = m_padArea != 0 || pnlGetFirstResolution(buf, sizeof buf, "") || GetSubPageZOrder() != 0 ||
                            pnlGetEffectType("") != 0 || pnlGetPanelType("") == 1 ||
                            pnlGetFirstMousePointerName(buf, sizeof buf);
    if (initialise) {
      // The page must exist before ExportSignalData, which returns without doing anything when the
      // pointer is null.
      m_initialSignalsPage = NewInternalPage("~.Initial_Signals");
      m_initialSignalsPage->SetSignalListsFlag(0);
      ExportSignalData();
      m_initialSignalsPage->Export();
    }
    if (m_windowLayoutList) WriteWindowLayout2File();
    if (m_popupList) WritePopupWindows2File();
    if (!m_hardKeys.empty() && IsHardKeysPageNeeded()) {
      m_hardKeyPage = NewInternalPage("~.HardKey");
      ExportHardKeys();
      m_hardKeyPage->Export();
    }
  } else {
    if (GetSoundFeedBack()) oldcvt::SetSoundFeedBackInPanel(GetSoundFeedBack());
    if (GetSoundMute()) oldcvt::SetSoundMuteInPanel(GetSoundMute());
    if (GetClickMute()) oldcvt::SetClickMuteInPanel(GetClickMute());
  }
  return 1;
}

int CPanelProjectConversion::EndConvertProject() {
  // Errors are handled before any other case, including save-as. RollbackOutput runs here and
  // again inside PostCmplCleanup, so it has to tolerate a second call.
  if (GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    FreeTextFonts();
    RollbackOutput();
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  if (m_saveAsCompileOnly) {
    SetOutputFilesPath();
    // The package is changed in a working copy that replaces it only when
    // every step succeeded.
    BeginPackageWork();
    if (IsColdfirePanel()) CreateManitestPage();
    const char* oldName = GetOldProjectName();
    const char* name = GetProjectName();
    // The info page is rewritten unless both names are present and identical, so a missing name
    // counts as a rename.
    if (!oldName || !name || std::strcmp(oldName, name) != 0) CreateInfoPage();
    if (GetErrorCount() == 0)
      CommitPackageWork();
    else
      RollbackPackageWork();
    return GetErrorCount() == 0 ? 1 : 0;
  }
  // A cancelled compile skips packaging and goes straight to cleanup, where the result of
  // EndCmplPrj decides whether output is kept.
  if (m_progressDlg && m_progressDlg->IsCanceled()) return PostCmplCleanup();
  // The old converter's output has to be closed successfully before it can be packaged.
  if (GetProjectType() != 3 && !oldcvt::CloseOutput()) {
    SetProjectFailed();
    return PostCmplCleanup();
  }
  // A project of another type that wrote nothing has nothing to package and goes on to cleanup
  // without failing.
  if (GetProjectType() == 3 || oldcvt::WroteOutput()) {
    // Cancellation is tested again after packaging, so a cancel made during that step also fails
    // the project.
    if (!PackageOutput() || (m_progressDlg && m_progressDlg->IsCanceled())) {
      SetProjectFailed();
      return PostCmplCleanup();
    }
  }
  if (IsCompileLog()) {
    // Missing fonts are only listed in the log; they are not passed to ReportCompileError and so
    // do not fail the compile here.
    for (CDataBlock* b = m_missingFontList; b; b = b->next) {
      // The length is capped at the block size because the stored name need not end in a null
      // byte.
      const std::string name(reinterpret_cast<const char*>(b->data),
                             strnlen(reinterpret_cast<const char*>(b->data), b->size));
      const std::string line = "Missing Font:" + name + ".";
      SendCompileMessage(qv::kCompileMessage, 0, line.c_str());
    }
  }
  return PostCmplCleanup();
}

// The common end of a full compile, for success, failure and cancellation alike. Output is
// committed only if the dialog reports success and the error count is zero; without a dialog the
// result is 0 and the output is rolled back.
int CPanelProjectConversion::PostCmplCleanup() {
  if (GetProjectType() == 1) {
    if (m_progressDlg) m_progressDlg->SetFinalPhaseCount(3 * GetPageCountTotal());
    oldcvt::EndConvertProject();
  }
  oldcvt::ReleaseOutput(this);
  // Compiling the fonts can itself add errors, which is why the count is read again right after
  // it.
  if (GetErrorCount() == 0) CompileTextFonts(GetProjectName());
  // Failures that the progress has not seen (a failed write, say) fail the
  // compile too.
  if (GetErrorCount() != 0) SetProjectFailed();
  int result = m_progressDlg ? m_progressDlg->EndCmplPrj() : 0;
  if (result && GetErrorCount() == 0) {
    if (!CommitOutput()) {
      SetProjectFailed();
      result = 0;
    }
  } else {
    RollbackOutput();
  }
  m_progressDlg.reset();
  m_exporting = 0;
  // The count is checked once more so that an error raised during the commit also turns the result
  // into 0.
  return result && GetErrorCount() == 0 ? result : 0;
}

// ---------------------------------------------------------------------------
// Project-wide records

void CPanelProjectConversion::AppendSignal(std::vector<DWORD>& group, DWORD signal, DWORD value) const {
  group.push_back(signal);
  group.push_back(value);
}

// Collects signals in two groups and stores them as one block: the group count 2, then for each
// group its signal count and its pairs. With only the subpage Z order set, the values are 2, 1,
// 17971, 1, 0, which makes 20 bytes.
void CPanelProjectConversion::ExportSignalData() {
  if (!m_initialSignalsPage) return;
  std::vector<DWORD> first, second;
  if (GetSubPageZOrder() != 0) AppendSignal(first, 17971, 1);
  if (pnlGetPanelType("") == 1) AppendSignal(first, 18226, 1);

  if (m_padArea != 0) {
    // Exactly two areas are read from the separate two-element members, not from m_padTable. They
    // use the same signal numbers as the first two rows of kPadSignals.
    if (m_padAreaCount == 2) {
      AppendSignal(second, 17209, static_cast<DWORD>(m_padType[0]));
      AppendSignal(second, 17205, static_cast<DWORD>(GetCommTypeValue(m_comm[0], m_deviceId[0])));
      AppendSignal(second, 17206, static_cast<DWORD>(m_serialNum[0]));
      AppendSignal(second, 17215, static_cast<DWORD>(m_padType[1]));
      AppendSignal(second, 17211, static_cast<DWORD>(GetCommTypeValue(m_comm[1], m_deviceId[1])));
      AppendSignal(second, 17212, static_cast<DWORD>(m_serialNum[1]));
    } else if (!m_padTable.empty()) {
      static const DWORD kPadSignals[8][3] = {{17209, 17205, 17206}, {17215, 17211, 17212}, {17226, 17222, 17223},
                                              {17232, 17228, 17229}, {17238, 17234, 17235}, {17244, 17240, 17241},
                                              {17250, 17246, 17247}, {17256, 17252, 17253}};
      // The panel has signals for eight pad areas.
      const int count = std::min<int>(m_padAreaCount, 8);
      // The second condition stops at the end of the table, so a count larger than the stored
      // entries cannot read past it.
      for (int i = 0; i < count && static_cast<size_t>(i * 4 + 3) < m_padTable.size(); ++i) {
        const int* e = &m_padTable[static_cast<size_t>(i) * 4];
        AppendSignal(second, kPadSignals[i][0], static_cast<DWORD>(e[0]));
        AppendSignal(second, kPadSignals[i][1], static_cast<DWORD>(GetCommTypeValue(e[1], e[3])));
        AppendSignal(second, kPadSignals[i][2], static_cast<DWORD>(e[2]));
      }
    }
  }

  char buf[100] = {0};
  if (pnlGetFirstResolution(buf, sizeof buf, "")) {
    // With a window layout, the panel's own size is sent in place of the configured resolution.
    const bool layout = pnlGetWinLayout("") != 0;
    AppendSignal(second, 17907, static_cast<DWORD>(layout ? GetPanelSize().cx : m_resolutionX));
    AppendSignal(second, 17908, static_cast<DWORD>(layout ? GetPanelSize().cy : m_resolutionY));
    AppendSignal(second, 17909, static_cast<DWORD>(m_config));
    AppendSignal(second, 17910, static_cast<DWORD>(m_refreshRate));
    if (pnlGetFirstClipPosition(buf, sizeof buf)) {
      // The index is looked up by text, so 1920, 1080 and 60 become "1920x1080" and "60".
      const std::string res = std::to_string(m_resolutionX) + "x" + std::to_string(m_resolutionY);
      const std::string rate = std::to_string(m_refreshRate);
      const auto r = static_cast<DWORD>(pnlGetRefreshRateIndex(res.c_str(), rate.c_str(), ""));
      const auto a = [&](int o, int k) { return static_cast<DWORD>(m_additionalOutput[o][k]); };
      AppendSignal(second, 26035, r);
      AppendSignal(second, 26036, a(0, 0));
      AppendSignal(second, 26039, r);
      AppendSignal(second, 26040, a(0, 0));
      AppendSignal(second, 26043, 0);
      AppendSignal(second, 26044, a(0, 1));
      AppendSignal(second, 26037, a(1, 0));
      AppendSignal(second, 26045, a(1, 1));
      AppendSignal(second, 26041, a(1, 0));
      AppendSignal(second, 26038, a(2, 0));
      AppendSignal(second, 26042, a(2, 0));
      AppendSignal(second, 26046, a(2, 1));
    }
  }
  const int effect = pnlGetEffectType("");
  // Type 4 sends the translucency under 19000 and type 5 under 17106; other effects send nothing.
  if (effect == 4 || effect == 5)
    AppendSignal(second, effect == 4 ? 19000 : 17106, static_cast<DWORD>(GetTranslucent()));
  if (pnlGetFirstMousePointerName(buf, sizeof buf)) AppendSignal(second, 18241, static_cast<DWORD>(m_mousePointerType));

  std::vector<DWORD> values;
  values.push_back(2);
  values.push_back(static_cast<DWORD>(first.size() / 2));
  values.insert(values.end(), first.begin(), first.end());
  values.push_back(static_cast<DWORD>(second.size() / 2));
  values.insert(values.end(), second.begin(), second.end());
  std::vector<BYTE> bytes(values.size() * 4);
  for (size_t i = 0; i < values.size(); ++i) WriteULong2Buffer(values[i], bytes.data() + i * 4);
  AddDataBlock(&m_initialSignalsPage->GetSignalList(), bytes.data(), static_cast<DWORD>(bytes.size()), 0, 1, nullptr);
}

void CPanelProjectConversion::ExportSystemSounds() {
  if (GetSoundFeedBack()) WriteSystemSounds("~.SOUNDFEEDBACK.qvsnd", GetSoundFeedBack());
  if (GetSoundMute()) WriteSystemSounds("~.SOUNDMUTE.qvsnd", GetSoundMute());
  if (GetClickMute()) WriteSystemSounds("~.CLICKMUTE.qvsnd", GetClickMute());
}

// Adds two sound entries for one join, with kind 1 and then kind 0, both pointing at the same file
// name in the string pool. Each is 6 bytes: join in bytes 0 and 1, kind in 2, zero in 3, pool
// position in 4 and 5. Join and position must therefore fit in 16 bits.
void CPanelProjectConversion::WriteSystemSounds(const char* fileName, int join) {
  if (!fileName) return;
  const int pos = AddDataBlock(&m_soundPage->GetStringPool(), reinterpret_cast<const BYTE*>(fileName),
                               static_cast<DWORD>(std::strlen(fileName)), 1, 1, nullptr);
  for (BYTE kind : {BYTE{1}, BYTE{0}}) {
    auto* block = new CDataBlock;
    block->Allocate(6);
    WriteUShort2Buffer(static_cast<unsigned short>(join), block->data);
    block->data[2] = kind;
    block->data[3] = 0;
    WriteUShort2Buffer(static_cast<unsigned short>(pos), block->data + 4);
    block->size = 6;
    block->AppendTo(&m_soundPage->GetSoundList());
  }
}

// Called from Convert and again from PostCmplCleanup; an empty font list counts as success.
// Success is judged by comparing the error count before and after. The leading :: selects the free
// function, since plain name lookup would find this member.
int CPanelProjectConversion::CompileTextFonts(const char* projectName) {
  if (!TextFonts().Head()) return 1;
  const int errors = GetErrorCount();
  ::CompileTextFonts(projectName, this);
  return GetErrorCount() == errors ? 1 : 0;
}
void CPanelProjectConversion::FreeTextFonts() { TextFonts().Free(); }

// Goes through ReportCompileError, so reaching such a step fails the whole compile. Returning 0
// lets a caller pass the result straight on.
int CPanelProjectConversion::ReportNotBuilt(const char* step) {
  const std::string text =
      std::string("The compile step '") + step + "' is not built yet; the project cannot be compiled.";
  ReportCompileError(text.c_str());
  return 0;
}

// ---------------------------------------------------------------------------
// Settings and lists

void CPanelProjectConversion::IniInterlockGroup(int count) {
  if (GetProjectType() == 1)
    oldcvt::IniInterlockGroup(count);
  else
    GetOrCreateLogic()->IniInterlockGroup(count);
}

void CPanelProjectConversion::SetInterlockGroup(const char* name, int index, int memberCount, const int* joins) {
  if (GetProjectType() == 1)
    oldcvt::SetInterlockGroup(name, index, memberCount, joins);
  else
    GetOrCreateLogic()->SetInterlockGroup(name, index, memberCount, joins);
}

void CPanelProjectConversion::IniSequenceGroup(int count) {
  if (GetProjectType() == 1)
    oldcvt::IniSequenceGroup(count);
  else
    GetOrCreateLogic()->IniSequenceGroup(count);
}

void CPanelProjectConversion::SetSequenceGroup(int triggerJoin, int index, const char* members) {
  if (GetProjectType() == 1)
    oldcvt::SetSequenceGroup(triggerJoin, index, members);
  else
    GetOrCreateLogic()->SetSequenceGroup(triggerJoin, index, members);
}

namespace {
// The position in this list is the value kept in m_config and sent as signal 17907's neighbour
// 17909, so reordering it changes the output: "2x2" is sent as 4.
constexpr const char* kLayouts[] = {"1x1", "2x1", "3x1", "4x1", "2x2"};
}

// Matches only the first three characters, ignoring case, so "2X1 wide" selects 1. Null or unknown
// text leaves the earlier setting in place.
void CPanelProjectConversion::SetConfig(const char* text) {
  if (!text) return;
  for (int i = 0; i < 5; ++i) {
    if (qv::StartsWithNoCase(text, std::string_view(kLayouts[i]).substr(0, 3))) {
      m_config = i;
      return;
    }
  }
}

const char* CPanelProjectConversion::GetConfig() const {
  return m_config >= 1 && m_config <= 4 ? kLayouts[m_config] : kLayouts[0];
}

// atoi reads leading digits only: "60 Hz" gives 60, while null or text without a leading number
// gives 0.
void CPanelProjectConversion::SetRefreshRate(const char* text) { m_refreshRate = text ? std::atoi(text) : 0; }

// Must run before SetPadData, because it sizes the table and clears earlier entries. A count of 3
// gives 12 zeros, four per area; a negative count gives none.
void CPanelProjectConversion::IniPadArea(int count) {
  m_padAreaCount = count < 0 ? 0 : count;
  m_padTable.assign(static_cast<size_t>(m_padAreaCount) * 4, 0);
}

// Stores the arguments in the order d, a, c, b, which ExportSignalData expects. SetPadData(0, 2,
// 7, 3, 5) stores 5, 2, 3, 7 and is exported as 5, GetCommTypeValue(2, 7) = 7, and 3. An index
// outside the table is ignored.
void CPanelProjectConversion::SetPadData(int index, int a, int b, int c, int d) {
  if (index < 0 || static_cast<size_t>(index) * 4 + 3 >= m_padTable.size()) return;
  int* e = &m_padTable[static_cast<size_t>(index) * 4];
  e[0] = d;
  e[1] = a;
  e[2] = c;
  e[3] = b;
}

// Moves the caller's pointer past the 8 bytes written, so calls can be chained; the buffer must
// have that much room left.
int CPanelProjectConversion::WritePadData2Buf(int first, int second, BYTE*& at) const {
  WriteULong2Buffer(static_cast<unsigned long>(first), at);
  WriteULong2Buffer(static_cast<unsigned long>(second), at + 4);
  at += 8;
  return 8;
}

// The second argument counts only for type 2, where it is returned unchanged. Types 0 and 1 map to
// 2 and 1, and anything else to 0.
int CPanelProjectConversion::GetCommTypeValue(int type, int value) {
  switch (type) {
    case 0: return 2;
    case 1: return 1;
    case 2: return value;
    default: return 0;
  }
}

void CPanelProjectConversion::SetAdditionalOutput(int output, int first, int second) {
  if (output < 0 || output > 2) return;
  m_additionalOutput[output][0] = first;
  m_additionalOutput[output][1] = second;
}

// For an output outside 0 to 2 both references keep their old values, so callers should initialise
// them first.
void CPanelProjectConversion::GetAdditionalOutput(int output, int& first, int& second) const {
  if (output < 0 || output > 2) return;
  first = m_additionalOutput[output][0];
  second = m_additionalOutput[output][1];
}
