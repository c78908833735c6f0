// The GRN project conversion: the compile steps, the data file with its
// directory and S-record image, and the companion files of package mode.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "qvconvert/compilemessages.h"
#include "qvcore/nocase.h"
#include "qvconvert/grn.h"
#include "qvconvert/textfonts.h"
#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvprogress/progress.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace {

// Record kinds of the data file.
constexpr int kKindFirstPage = 0;
constexpr int kKindFont = 3;
constexpr int kKindLogic = 7;
constexpr int kKindDirectory = 12;
constexpr int kKindInfo = 13;
constexpr int kKindPageFlip = 15;

// The order is that of the file indices the writers below put into their records: the directory is
// 0, the special references 1, the info page 2, the first page 3, the page flips 4 and the logic
// 5. Moving a name here means changing those numbers too.
const char* const kFixedNames[CGRNProjectConversion::kFixedFiles] = {"~.System.qvpage",    "~.SpecialRef.qvpage",
                                                                     "~.LocalInfo.qvpage", "~.FirstPage.List",
                                                                     "~.PageFlip.List",    "~.Logic.qvlogic"};

// Building a std::string from a null pointer is undefined, so null becomes the empty string here.
std::string Text(const char* s) { return s ? s : ""; }

// Only the answer 2 counts as support; any other answer is taken as no.
bool PropertyAnswers2(int id, int object) { return pnlIsPropSupport(id, 0, object, "") == 2; }

// The property's initial text when the panel answers 2 for it.
bool PropertyText(int id, int size, std::string& out) {
  // The extra zero byte keeps the text terminated even when the call fills all of the size bytes.
  // When the answer is not 2, out keeps its old value.
  std::vector<char> buffer(static_cast<size_t>(size) + 1, 0);
  if (pnlGetPropInitialValue(id, buffer.data(), size, 1, 0, "") != 2) return false;
  out = buffer.data();
  return true;
}

// An empty folder gives the bare name, so that a relative name does not turn into one below the
// root.
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Both kinds of slash end a folder. A path that ends in one gives an empty name.
std::string BaseName(const std::string& path) {
  const size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? path : path.substr(at + 1);
}

// ReplaceExtension hands back a string that has to be freed with FreeString. It is copied and
// freed here, so callers deal with a std::string only.
std::string WithExtension(const char* path, const char* extension) {
  char* replaced = CProjectConversion::ReplaceExtension(nullptr, path, extension);
  std::string out = Text(replaced);
  CProjectConversion::FreeString(replaced);
  return out;
}

// The caller owns the block until AppendTo puts it into a list. Callers fill data, then set size
// and the index words themselves; the directory and the exports go by size, not by the capacity.
CDataBlock* NewBlock(size_t capacity) {
  auto* b = new CDataBlock;
  b->Allocate(capacity);
  return b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

CGRNProjectConversion::CGRNProjectConversion() {
  // Initialize begins by freeing the lists, so the list heads need their null defaults before this
  // body runs.
  Initialize();
  // Set here and not in Initialize, so a later Initialize leaves it as it is.
  m_oneKeyPerVisibleItem = pnlIsPropSupport(pnl::kPropTopListItemJoin, 0, 39, "") == 2 ? 1 : 0;
}

// Files a broken-off compile left open are closed here. The pages hold a pointer to this project,
// so they go before its lists do.
CGRNProjectConversion::~CGRNProjectConversion() {
  if (m_xml) std::fclose(m_xml);
  if (m_dataFile) std::fclose(m_dataFile);
  m_grnHardKeyPage.reset();
  m_signalPage.reset();
  FreeLists();
}

// Also run by Initialize, so one object can start again with empty lists.
void CGRNProjectConversion::FreeLists() {
  for (CDataBlock** list :
       {&m_infoList, &m_dataList, &m_fileNameList, &m_pageFlipList, &m_fifthList, &m_pageFlipJoinSet,
        &m_subPageJoinList, &m_fontNameList, &m_fontList, &m_logicList, &m_pageSlotList})
    CDataBlock::DeleteList(*list);
  while (m_aoLists) {
    // The link is read before the delete, as the node is gone afterwards.
    CVerticalScrollingChildItemAoList* next = m_aoLists->m_next;
    delete m_aoLists;
    m_aoLists = next;
  }
  for (auto& a : m_listArrays) a.clear();
}

// Brings the counters, the settings and the file index offset back to their start values. It also
// clears the built-in flag, so SetBuiltInProjectFlag has to come after it. The hard keys and open
// files are not touched.
void CGRNProjectConversion::Initialize() {
  FreeLists();
  m_keepBinary = 0;
  m_firstPageIndex = 0;
  m_totalFontsFile = 0;
  m_totalListObjs = 0;
  m_remoteWakeOperation = 0;
  m_builtInProject = 0;
  m_builtInFontCount = 0;
  m_builtInFontBase = 0;
  m_fileIndexOffset = kFileIndexOffset;
  m_totalListItems = 0;
  m_screenLight = m_screenTimeout = m_keypadLight = m_keypadTimeout = 0;
  m_batteryWarningLevel = 0;
  m_overrideRFSetting = 0;
  m_rfPowerSetting = 0;
  m_overrideScrollSettings = 0;
  m_pageUpKey = m_pageDownKey = m_pageSelectKey = 0;
  m_supportBatterySaving = 0;
  m_batteryCriticalLevel = 0;
}

// The offset 16 leaves room behind the six fixed files: WritePanelInfo fills the gap of 16 - 6 =
// 10 entries with empty ones. A zero flag does not bring the offset back; Initialize does that.
void CGRNProjectConversion::SetBuiltInProjectFlag(int flag) {
  m_builtInProject = flag;
  if (flag) m_fileIndexOffset = 16;
}

// Sets how many keys there are and drops what was set before, so it has to run ahead of the two
// setters below, which ignore an index outside this range. Joins start at 1: key 0 gets join 1. A
// negative count gives no keys.
void CGRNProjectConversion::InitialHardKeys(int count) {
  m_grnHardKeys.assign(static_cast<size_t>(std::max(count, 0)), _PANELHARDKEYS{});
  for (size_t i = 0; i < m_grnHardKeys.size(); ++i) m_grnHardKeys[i].join = static_cast<int>(i) + 1;
}

void CGRNProjectConversion::SetHardKeys(int join, const char* pageFlip, int index, int pageFlipValue, int extraValue) {
  if (index < 0 || index >= static_cast<int>(m_grnHardKeys.size())) return;
  _PANELHARDKEYS& key = m_grnHardKeys[static_cast<size_t>(index)];
  key.join = join;
  // Null, the empty string and the text "(None)" all mean that the key flips no page; the
  // comparison is case-sensitive.
  key.hasPageFlip = pageFlip && *pageFlip && std::strcmp(pageFlip, "(None)") != 0;
  key.pageFlip = key.hasPageFlip ? pageFlip : "";
  key.pageFlipValue = pageFlipValue;
  key.projectSettings = extraValue;
}

// Sets projectSettings to 0, so a value given earlier through SetHardKeys is lost. The join and
// the page flip of the key stay. The third argument is not used.
void CGRNProjectConversion::SetBatteryHardKeys(int index, int value1, int, int value3, int value4) {
  if (index < 0 || index >= static_cast<int>(m_grnHardKeys.size())) return;
  _PANELHARDKEYS& key = m_grnHardKeys[static_cast<size_t>(index)];
  key.projectSettings = 0;
  key.batterySavingAction = 0;
  key.wakeUp = value1;
  key.batteryOptionB = value3;
  key.batteryOptionA = value4;
}

// Makes a page of the project's own, with join 0, owned by the caller. WriteSpecialRef looks some
// of these pages up by name, so the names given here and there have to be the same.
std::unique_ptr<CGRNPageConversion> CGRNProjectConversion::NewOwnPage(const char* name) {
  auto page = std::make_unique<CGRNPageConversion>(this);
  page->SetBackgroundColorFlag(2);
  page->SetName(name);
  page->SetJoin(0);
  return page;
}

// ---------------------------------------------------------------------------
// The compile steps

int CGRNProjectConversion::BeginConvertProject() {
  // The name has to be parsed and the output path set before the output folder is asked for below.
  if (!CheckFileAttr(GetProjectName())) return 0;
  ParseProjectName();
  SetOutputFilesPath();
  std::string output;
  // Panel type 6 gets an XML file that is opened now and filled while the pages are converted. For
  // the others the data file is opened only in WriteBinaryOutput, when the records are complete.
  if (GetPanelType() == 6) {
    const std::string swf = Join(Text(GetOutputFolder()), "swf");
    std::error_code ec;
    fs::create_directories(qv::NativePath(swf.c_str()), ec);
    m_xmlPath = Join(swf, "Environment.xml");
    m_xml = std::fopen(qv::NativePath(m_xmlPath.c_str()).c_str(), "w");
    if (m_xml) WriteXMLHeader();
    output = m_xmlPath;
  } else {
    output = WithExtension(GetProjectName(), ".bin");
  }
  CheckFileAttr(output.c_str());
  if (!IsOK2CreateProject(output.c_str(), 1)) return 0;
  SetFirstPage(1);
  m_progressDlg = std::make_unique<CCmplProgressDlg>(m_hwnd, GetProjectName(), GetTarget(), "MyProject",
                                                     GetPageCountTotal(), m_progressView);
  m_progressDlg->SetShowDlgFlag(GetCompileDialog());
  const int result = m_progressDlg->Open();
  FillAllFontsInSystem();
  // The fixed names have to enter the list before any page adds its own, since their places must
  // equal the fixed file indices of the records. The XML output has no such directory.
  if (GetPanelType() != 6)
    for (const char* name : kFixedNames) AddFileName2FileList(name);
  m_exporting = 1;
  return result;
}

int CGRNProjectConversion::Convert() { return 1; }

// May be called when no dialog exists, and then gives 0. The dialog's result has to be fetched
// before the dialog is destroyed.
int CGRNProjectConversion::PostCmplCleanup() {
  const int result = m_progressDlg ? m_progressDlg->EndCmplPrj() : 0;
  m_progressDlg.reset();
  m_exporting = 0;
  return result;
}

// Ends the compile in one of four ways: failed, canceled, XML with archive, or binary data file.
// Each of them passes through PostCmplCleanup, which drops the dialog and clears the exporting
// flag.
int CGRNProjectConversion::EndConvertProject() {
  // Closes and deletes the half-written XML file. The binary way needs nothing like it, as its
  // data file is not open yet at this point.
  auto dropXml = [this]() {
    if (!m_xml) return;
    std::fclose(m_xml);
    m_xml = nullptr;
    std::remove(qv::NativePath(m_xmlPath.c_str()).c_str());
  };
  // Errors are asked for before a cancel, so a compile with both counts as failed. The dialog has
  // to learn of the failure before PostCmplCleanup ends it.
  if (GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    TextFonts().Free();
    dropXml();
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  // CompileGrnFonts, which frees the text fonts in a normal binary compile, is not reached on this
  // way, so they are freed here.
  if (m_progressDlg && m_progressDlg->IsCanceled()) {
    TextFonts().Free();
    dropXml();
    return PostCmplCleanup();
  }
  std::string packageText;
  // Only the fact that the panel answers 2 matters; the text itself is not used.
  const int package = PropertyText(90370, 100, packageText) ? 1 : 0;

  if (GetPanelType() == 6) {
    // The Pages element is still open from the page conversion, so it has to be closed before the
    // lists and keys are written behind it.
    XmlWrite("</Pages>\n");
    WriteAoListXMLFormat();
    WriteHardkeysXMLFormat(static_cast<int>(m_grnHardKeys.size()), m_grnHardKeys);
    XmlWrite("</application>");
    long size = 0;
    if (m_xml) {
      // Both the length and the error state have to be read before fclose, after which the stream
      // may not be used.
      size = std::ftell(m_xml);
      const bool failed = std::ferror(m_xml) != 0;
      std::fclose(m_xml);
      m_xml = nullptr;
      if (failed) {
        ReportCompileError("Could not write the file \"Environment.xml\".");
        PostCmplCleanup();
        return 0;
      }
    }
    SetXMLFileSize(size);
    // CreateZipFile puts archiveFolder in front of the bare file name, so the file is stored as
    // swf/Environment.xml.
    if (CFileEntry* e = AddToFileList(m_xmlPath.c_str(), 0, 0, 0, 0, 0, GetTime32(), 0, 0))
      e->archiveFolder = CopyString(nullptr, "swf/");
    CreateInfoPage();
    CreateZipFile();
    long total = size;
    // For this setting an estimate replaces the real size. With 5 pages and 10 list items it is
    // 28000 + 3 * 350000 + 3 * 10 * 4000 = 1198000.
    if (GetPrerenderFlag() == 6) {
      const long pages = GetPageCountTotal();
      total = 28000 + (pages - 2) * 350000 + (pages - 2) * static_cast<long>(m_totalListItems) * 4000;
    }
    SetTotalUncompressFileSize(total);
    std::error_code ec;
    // fs::remove takes a directory only when it is empty, so the inner one goes first. If files
    // are left, the error lands in ec and the folder stays.
    fs::remove(qv::NativePath(Join(Text(GetOutputFolder()), "swf").c_str()), ec);
    fs::remove(qv::NativePath(Text(GetOutputFolder()).c_str()), ec);
    return PostCmplCleanup();
  }
  // Failures in there are reported as compile errors, and the return below goes by the error
  // count, not by the value this call gives back.
  WriteBinaryOutput(package);
  const int result = PostCmplCleanup();
  return GetErrorCount() == 0 ? result : 0;
}

// Names the file a compile leaves for the user, by the same two properties the compile asks. The
// archive comes before the S-record image: a package with an S-record image still answers .qvz.
std::string CGRNProjectConversion::GetCompiledOutput() const {
  std::string value;
  if (GetPanelType() == 6 || PropertyText(90370, 100, value)) return WithExtension(GetProjectName(), ".qvz");
  return WithExtension(GetProjectName(), PropertyText(90386, 100, value) ? ".hex" : ".bin");
}

// Works in three stages: the project's own pages are exported into the lists, then the data file
// is written from those lists, then the image and the archive are made from the data file. The
// directory comes first in the file and holds offsets and sizes, so each record must be complete
// before it is written.
int CGRNProjectConversion::WriteBinaryOutput(int package) {
  const int maxKeys = static_cast<int>(m_grnHardKeys.size());
  if (maxKeys != 0 && !m_builtInProject) {
    m_grnHardKeyPage = NewOwnPage("~.HardKey");
    // The hard key page takes part without list keys, so it gets an empty set marked as local.
    GrnListKeys none;
    none.listIsLocal = 1;
    CreateHardKeys(m_grnHardKeyPage.get(), m_grnHardKeys, none);
    m_grnHardKeyPage->Export();
  }
  if (m_totalListObjs != 0 && !m_builtInProject) {
    m_signalPage = NewOwnPage("~.Initial_Signals");
    ExportListAnalogData();
    m_signalPage->Export();
  }
  if (!m_builtInProject) {
    // The return join has to be in place before the page with all joins is exported.
    AddReturnJoin();
    std::unique_ptr<CGRNPageConversion> all = NewOwnPage("~.AllJoins");
    ExportAllJoinsListData(all.get());
    all->Export();
  }
  // The load logic file is left out only when both properties answer 2. Then displaylist.ini
  // carries the project and data names instead.
  const bool loadLogic =
      !(PropertyAnswers2(pnl::kPropDisplayListPanel, 1) && PropertyAnswers2(pnl::kPropListInterface, 1));
  if (PropertyAnswers2(pnl::kPropDisplayListPanel, 1)) CreateDisplayFile();

  std::string dataPath;
  // In package mode the data file lies in the output folder as one more file for the archive;
  // otherwise it is the result itself and lies beside the project.
  if (package) {
    dataPath = WithExtension(Join(Text(GetOutputFolder()), Text(GetProjectNameOnly())).c_str(), ".bin");
  } else {
    dataPath = WithExtension(GetProjectName(), ".bin");
  }
  const std::string native = qv::NativePath(dataPath.c_str());
  std::remove(native.c_str());
  // Opened for reading too, because the S-record step reads the image back through this same
  // handle.
  m_dataFile = std::fopen(native.c_str(), "w+b");
  if (!m_dataFile) {
    Fail2CreateFileMsg();
    ReportCompileError("Could not create the data file of the project.");
    return 0;
  }
  // This has to come before WritePanelInfo, which takes the size of the info record from
  // m_infoList.
  CresteInfoPage(package);

  std::vector<DWORD> sizes;
  // A built-in project got its fonts through AddBuiltInFonts, so its list of sizes stays empty.
  if (!m_builtInProject) sizes = CompileGrnFonts();
  const int fonts = static_cast<int>(sizes.size());
  // Only a warning: with fewer fonts than counted, the missing ones become empty directory entries
  // and the indices still hold.
  if (fonts != m_totalFontsFile) {
    char text[100];
    std::snprintf(text, sizeof text, "Compiled Fonts=[%i]:PreCompiled Fonts=[%i]", fonts, m_totalFontsFile);
    SendCompileMessage(qv::kCompileWarning, 10, text);
  }
  if (fonts > m_totalFontsFile && !m_builtInProject) {
    // The file indices of the named files were given behind the counted
    // fonts: more fonts would take their numbers.
    char text[200];
    std::snprintf(text, sizeof text,
                  "The project's texts use %i fonts, more than the %i counted before the compile; the data file "
                  "cannot be written.",
                  fonts, m_totalFontsFile);
    ReportCompileError(text);
    std::fclose(m_dataFile);
    m_dataFile = nullptr;
    std::remove(native.c_str());
    return 0;
  }

  // The order of these calls is the order of the directory entries. WritePanelInfo has already
  // added up the offsets, so a call moved or left out shifts all records behind it.
  WritePanelInfo(fonts, sizes);
  WriteSpecialRef();
  ExportList(m_infoList);
  ExportFirstPage();
  ExportPageFlipList();
  ExportLogicList();
  if (!m_builtInProject) {
    ExportFontList(fonts);
    ExportDataList();
  } else {
    ExportBuildInFiles();
  }
  std::fflush(m_dataFile);
  const long length = std::ftell(m_dataFile);
  // Place of the length word in the directory record: 20 bytes of record header and 4 bytes of the
  // first word make 24. With the 56-byte file header in front it is 80.
  const long lengthAt = PropertyAnswers2(pnl::kPropLegendList, 39) ? 80 : 24;
  // The length is known only now, so it is written over the zero WritePanelInfo left in its place.
  BYTE word[4];
  WriteLong2Buffer(length, word);
  std::fseek(m_dataFile, lengthAt, SEEK_SET);
  std::fwrite(word, 1, 4, m_dataFile);
  std::fflush(m_dataFile);
  // The error flag of a stream stays set until it is cleared, so this one test covers all writes
  // above. It has to come before the rewind below, which clears the flag.
  const bool failed = std::ferror(m_dataFile) != 0;
  SetTotalUncompressFileSize(length);
  if (failed) {
    std::fclose(m_dataFile);
    m_dataFile = nullptr;
    std::remove(native.c_str());
    ReportCompileError("Could not write the data file of the project.");
    return 0;
  }

  std::string srecordText;
  std::string extension = ".bin";
  if (PropertyText(90386, 100, srecordText)) {
    std::rewind(m_dataFile);
    // hex2avrS3 closes the data file itself, whether it succeeds or not, so only the other branch
    // closes it here.
    if (!hex2avrS3(dataPath.c_str())) {
      ReportCompileError("Could not write the S-record image of the project.");
      return 0;
    }
    // Tells the load logic file which of the two images the panel has to load.
    extension = ".hex";
  } else {
    std::fclose(m_dataFile);
    m_dataFile = nullptr;
  }
  if (package) {
    // The data file goes into the archive when it is still there (the
    // S-record step removes it unless it is kept).
    std::error_code exists;
    if (fs::is_regular_file(native, exists)) AddToFileList(dataPath.c_str(), 0, 0, 0, 0, 0, GetTime32(), 0, 0);
    if (loadLogic) CreateLoadLogic(extension.c_str());
    CreateZipFile();
  }
  std::error_code ec;
  fs::remove(qv::NativePath(Text(GetOutputFolder()).c_str()), ec);  // only when empty
  return 1;
}

// ---------------------------------------------------------------------------
// Names and records

int CGRNProjectConversion::WriteFileHeader2Buffer(const CProjectConversion* project, int bodyLength, int kind,
                                                  int fileIndex, int compressed, BYTE*& at) {
  // The header is 4 + 2 + 2 + 4 + 2 + 2 + 4 = 20 bytes, so the buffer needs that much room in
  // front of the body. The total counts the header and is written twice: a body of 32 gives 52.
  // Afterwards at points to where the body begins.
  const unsigned long total = static_cast<unsigned long>(bodyLength) + 20;
  project->WriteDWord(total, at);
  project->WriteShort(static_cast<short>(kind), at);
  project->WriteShort(static_cast<short>(compressed), at);
  project->WriteDWord(total, at);
  project->WriteShort(0, at);
  project->WriteShort(0, at);
  project->WriteDWord(static_cast<unsigned long>(fileIndex), at);
  return bodyLength + 20;
}

// Gives the count on success and 0 both for a failed write and for nothing to write. The exports
// do not look at it; WriteBinaryOutput asks the stream for errors at the end.
int CGRNProjectConversion::Write2File(const void* bytes, long count) {
  if (!m_dataFile || !bytes || count <= 0) return 0;
  const size_t written = std::fwrite(bytes, 1, static_cast<size_t>(count), m_dataFile);
  return written == static_cast<size_t>(count) ? static_cast<int>(count) : 0;
}

// Gives the place of the name in the list and adds it only when it is not there yet, so equal
// names share one place. The bytes have to match exactly, case included. Null gives -2 and an
// empty name 0, both without adding anything.
int CGRNProjectConversion::AddName2FileList(const char* name, CDataBlock** head) {
  if (!name) return -2;
  if (!*name) return 0;
  const size_t n = std::strlen(name);
  int position = 0;
  for (CDataBlock* b = *head; b; b = b->next, ++position)
    if (b->size == n && std::memcmp(b->data, name, n) == 0) return position;
  CDataBlock* block = CDataBlock::CopyOf(name, n);
  return block->AppendTo(head);
}

int CGRNProjectConversion::AddFontName2FileList(const char* fontFileName) {
  // Fonts follow directly behind the fixed files, so the place in the font list plus kFixedFiles
  // is the file index. CompileGrnFonts numbers its records by the same sum.
  return AddName2FileList(fontFileName, &m_fontNameList) + kFixedFiles;
}

// Unlike AddName2FileList this ignores case. Gives -1 for null, an empty list or an unknown name.
int CGRNProjectConversion::IsFileNameInFileList(const char* name) const {
  if (!name || !m_fileNameList) return -1;
  const size_t n = std::strlen(name);
  int position = 0;
  for (const CDataBlock* b = m_fileNameList; b; b = b->next, ++position) {
    if (b->size != n) continue;
    // The view is built with the stored length, so the block's bytes need no terminating zero.
    if (qv::EqualNoCase(std::string_view(reinterpret_cast<const char*>(b->data), n), name)) return position;
  }
  return -1;
}

// wordA holds the file index of a record. If two records carry the same index, the first in the
// list is found; directory and export both search this way and so agree on it.
CDataBlock* CGRNProjectConversion::FindDataList(int fileIndex, CDataBlock* head) {
  for (CDataBlock* b = head; b; b = b->next)
    if (static_cast<int>(b->wordA) == fileIndex) return b;
  return nullptr;
}

namespace {

// The highest first header word of a list; -1 for an empty list.
int HighestIndex(const CDataBlock* head) {
  // Starting at -1 makes highest + 1 come out as 0 for an empty list, which leaves the entry count
  // in WritePanelInfo unchanged.
  int highest = -1;
  for (const CDataBlock* b = head; b; b = b->next) highest = std::max(highest, static_cast<int>(b->wordA));
  return highest;
}

}  // namespace

// Writes record 0, the directory: 20 bytes of header, three words, then an offset and a size for
// each entry. Ten entries give a body of 12 + 80 = 92 and a record of 112 bytes. The sizes listed
// have to be exactly those the export calls write later.
void CGRNProjectConversion::WritePanelInfo(int fontCount, const std::vector<DWORD>& fontSizes) {
  // Every file index has its entry: the fonts counted before the compile
  // (those not compiled are empty), then the named files up to the highest
  // index a record carries (names without a record are empty), so that the
  // entry number always equals the file index.
  int entries = 0;
  std::vector<const CDataBlock*> builtInFiles;
  // WriteBinaryOutput has already refused more fonts than counted, so for a normal project this is
  // the counted number.
  const int fontSlots = std::max(fontCount, m_totalFontsFile);
  if (!m_builtInProject) {
    entries = kFixedFiles + fontSlots;
    entries = std::max(entries, HighestIndex(m_dataList) + 1);
  } else {
    // One entry per built-in file found behind the fixed and empty ones:
    // the count is that of the entries written, so that a file whose index
    // lies outside the directory's range, or that shares its index with
    // another, leaves no entry behind that the panel would read past.
    builtInFiles = BuiltInFiles();
    // With an offset of 16 and six fixed files there are 10 empty entries between those and the
    // built-in files.
    const int placeholders = std::max(m_fileIndexOffset - kFixedFiles, 0);
    entries = kFixedFiles + placeholders + static_cast<int>(builtInFiles.size());
    const int counted =
        m_fileIndexOffset + (m_dataList ? m_dataList->CountBlocks() : 0) + (m_fontList ? m_fontList->CountBlocks() : 0);
    if (counted != entries) {
      char text[100];
      std::snprintf(text, sizeof text, "PreSize=[%i]:Size=[%i]", 12 + 8 * counted + 20, 12 + 8 * entries + 20);
      SendCompileMessage(qv::kCompileWarning, 10, text);
    }
  }
  m_directoryEntryCount = entries;
  const int body = 12 + 8 * entries;
  std::vector<BYTE> buffer(static_cast<size_t>(body) + 20 + 10, 0);
  if (PropertyAnswers2(pnl::kPropLegendList, 39)) {
    // The text copied to byte 36 has 19 characters and its closing zero, so it fills the 56 bytes
    // exactly.
    BYTE header[56] = {0xFF, 0xFF, 0xFF, 0xFF, 'N', 'O', 'R', 'V', 'A', 'N', 'E', ' ', 0xFF, 0xFF, 0xFF, 0xFF, 56, 0,
                       0,    0,    1,    0,    0,   0,   1,   0,   0,   0,   28,  0,   0,    0,    3,    0,    0,  0};
    std::memcpy(header + 36, "FileHeaderVersion=2", 20);
    Write2File(header, 56);
  }
  BYTE* at = buffer.data();
  WriteFileHeader2Buffer(body, kKindDirectory, 0, 0, at);
  WriteDWord(1, at);
  WriteDWord(0, at);  // the file's length, written last
  WriteDWord(static_cast<unsigned long>(entries), at);
  // Offsets count from the start of the directory record, so the 56-byte file header is not part
  // of them. The first record behind the directory starts at the directory's own length.
  DWORD running = static_cast<DWORD>(body + 20);
  auto put = [&](DWORD offset, DWORD size) {
    WriteDWord(offset, at);
    WriteDWord(size, at);
  };
  // Entry 0 describes the directory itself, at offset 0.
  put(0, running);
  // Sizes of the records 1 to 5. The first page is 20 + 4 bytes, and a counted list is 24 bytes
  // plus its blocks, even when there are none. With a directory of 112 bytes the special
  // references start at 112 and the info page at 112 + 52 = 164.
  const DWORD sizes[5] = {52, m_infoList ? m_infoList->TotalSize() : 0, 24,
                          24 + ((m_pageFlipList && !m_builtInProject) ? m_pageFlipList->TotalSize() : 0),
                          24 + ((m_logicList && !m_builtInProject) ? m_logicList->TotalSize() : 0)};
  for (DWORD s : sizes) {
    put(running, s);
    running += s;
  }
  if (!m_builtInProject) {
    // A counted font that was not compiled gets size 0 and does not move the offset on, but it
    // keeps its entry, so the indices behind it stay right.
    for (int i = 0; i < fontSlots; ++i) {
      const DWORD s = i < static_cast<int>(fontSizes.size()) ? fontSizes[static_cast<size_t>(i)] : 0;
      put(running, s);
      running += s;
    }
    // An index without a record gets an empty entry, in step with ExportDataList, which writes
    // nothing for it.
    for (int index = kFixedFiles + fontSlots; index < entries; ++index) {
      const CDataBlock* b = FindDataList(index, m_dataList);
      const DWORD s = b ? b->size : 0;
      put(running, s);
      running += s;
    }
  } else {
    // The start is moved up by the number of files so that exactly the placeholders are written
    // here. The entries of the files themselves follow from WriteBuildInFiles.
    for (int i = kFixedFiles + static_cast<int>(builtInFiles.size()); i < entries; ++i) put(running, 0);
    WriteBuildInFiles(running, at);
  }
  const long built = static_cast<long>(at - buffer.data());
  // Checks that the bytes put in match the size the header states. A difference is only warned
  // about, and the bytes really built are written.
  if (built != body + 20) {
    char text[100];
    std::snprintf(text, sizeof text, "PreSize=[%i]:Size=[%li]", body + 20, built);
    SendCompileMessage(qv::kCompileWarning, 10, text);
  }
  Write2File(buffer.data(), built);
}

// Moves running and at on for the caller. The entries come in the order in which
// ExportBuildInFiles writes the data, as both take the list from BuiltInFiles.
void CGRNProjectConversion::WriteBuildInFiles(DWORD& running, BYTE*& at) {
  for (const CDataBlock* b : BuiltInFiles()) {
    WriteDWord(running, at);
    WriteDWord(b->size, at);
    running += b->size;
  }
}

std::vector<const CDataBlock*> CGRNProjectConversion::BuiltInFiles() const {
  // The built-in images carry their number less one, the fonts an index
  // behind the file index offset: both are looked for from index 0 to the
  // end of the directory's range, the image before the font of an index.
  std::vector<const CDataBlock*> files;
  const int last = m_fileIndexOffset + kFixedFiles + (m_dataList ? m_dataList->CountBlocks() : 0) +
                   (m_fontList ? m_fontList->CountBlocks() : 0);
  for (int index = 0; index <= last; ++index) {
    const CDataBlock* b = FindDataList(index, m_dataList);
    if (!b) b = FindDataList(index, m_fontList);
    if (b) files.push_back(b);
  }
  return files;
}

void CGRNProjectConversion::ExportBuildInFiles() {
  for (const CDataBlock* b : BuiltInFiles()) Write2File(b->data, static_cast<long>(b->size));
}

void CGRNProjectConversion::WriteSpecialRef() {
  BYTE buffer[52];
  BYTE* at = buffer;
  // The body is eight words, 32 bytes, which with the header gives the 52 bytes WritePanelInfo
  // lists for this record.
  WriteFileHeader2Buffer(32, kKindDirectory, 1, 0, at);
  const unsigned long f = static_cast<unsigned long>(m_totalFontsFile);
  // A named file's place in the name list does not count the fonts, which lie between the fixed
  // and the other files. With 3 fonts, place 6 becomes file index 9.
  auto indexOf = [&](const char* name) { return static_cast<unsigned long>(AddFileName2FileList(name)) + f; };
  if (!m_builtInProject) {
    WriteDWord(7, at);
    WriteDWord(2, at);
    WriteDWord(3, at);
    // Each of these words is the file index of a record, or 0 when the project has no such record.
    // The page flips and the logic have the fixed indices 4 and 5.
    WriteDWord(m_pageFlipList ? 4 : 0, at);
    WriteDWord(m_totalListObjs ? indexOf("~.Initial_Signals") : 0, at);
    WriteDWord(m_logicList ? 5 : 0, at);
    WriteDWord(!m_grnHardKeys.empty() ? indexOf("~.HardKey") : 0, at);
    WriteDWord(indexOf("~.AllJoins"), at);
  } else {
    WriteDWord(7, at);
    WriteDWord(0x8002, at);
    for (int i = 0; i < 6; ++i) WriteDWord(0, at);
  }
  Write2File(buffer, 52);
}

// Puts the info page into the data file as record 2; in package mode CreateInfoPage is called as
// well for the companion file.
void CGRNProjectConversion::CresteInfoPage(int package) {
  std::string text;
  const int length = GetInfoPageData(text, IsVideo(), IsRGB(), IsPNG());
  CDataBlock* block = NewBlock(static_cast<size_t>(length) + 20);
  BYTE* at = block->data;
  WriteFileHeader2Buffer(length, kKindInfo, 2, 0, at);
  // The length comes from GetInfoPageData and not from the text, so the copy takes the smaller of
  // the two and stays inside both.
  std::memcpy(at, text.data(), std::min(text.size(), static_cast<size_t>(length)));
  block->size = static_cast<DWORD>(length) + 20;
  block->wordA = 2;
  block->AppendTo(&m_infoList);
  if (package) CreateInfoPage();
}

// Writes the blocks as they are, headers included, in list order.
int CGRNProjectConversion::ExportList(const CDataBlock* head) {
  for (const CDataBlock* b = head; b; b = b->next)
    if (b->size) Write2File(b->data, static_cast<long>(b->size));
  return 1;
}

void CGRNProjectConversion::ExportFirstPage() {
  BYTE buffer[24];
  BYTE* at = buffer;
  // Four bytes of body give the 24 bytes the directory lists for record 3.
  WriteFileHeader2Buffer(4, kKindFirstPage, 3, 0, at);
  WriteDWord(static_cast<unsigned long>(m_firstPageIndex), at);
  Write2File(buffer, 24);
}

namespace {

// Writes header, block count and blocks as one record. Two blocks of 10 and 14 bytes give a body
// of 28 and a record of 48 bytes. Without use the record is still written, with count 0 and 24
// bytes, because the directory has an entry of that size for it.
void ExportCountedList(CGRNProjectConversion& project, CDataBlock* head, int kind, int fileIndex, bool use) {
  std::vector<BYTE> buffer(24 + (use && head ? head->TotalSize() : 0));
  BYTE* at = buffer.data();
  const int total = use && head ? static_cast<int>(head->TotalSize()) : 0;
  CGRNProjectConversion::WriteFileHeader2Buffer(&project, total + 4, kind, fileIndex, 0, at);
  project.WriteDWord(use && head ? static_cast<unsigned long>(head->CountBlocks()) : 0, at);
  if (use)
    for (const CDataBlock* b = head; b; b = b->next) {
      if (b->size) std::memcpy(at, b->data, b->size);
      at += b->size;
    }
  project.Write2File(buffer.data(), static_cast<long>(at - buffer.data()));
}

}  // namespace

int CGRNProjectConversion::ExportPageFlipList() {
  const bool use = m_pageFlipList && !m_builtInProject;
  // Sorting only changes the order of the blocks, so the size already written to the directory
  // still holds.
  if (use) m_pageFlipList->SortByData();
  ExportCountedList(*this, m_pageFlipList, kKindPageFlip, 4, use);
  return 1;
}

void CGRNProjectConversion::ExportLogicList() {
  // The condition has to be the one WritePanelInfo uses for the size of record 5.
  ExportCountedList(*this, m_logicList, kKindLogic, 5, m_logicList && !m_builtInProject);
}

// The font list is in the order of compiling, the directory in the order of the font names. So
// each position is looked up by wordB; one without a font writes nothing and has size 0 in the
// directory.
void CGRNProjectConversion::ExportFontList(int fontCount) {
  for (int i = 0; i < fontCount; ++i) {
    for (const CDataBlock* b = m_fontList; b; b = b->next)
      if (static_cast<int>(b->wordB) == i) {
        Write2File(b->data, static_cast<long>(b->size));
        break;
      }
  }
}

int CGRNProjectConversion::ExportDataList() {
  if (!m_dataList) return 0;
  const int highest = HighestIndex(m_dataList);
  // Goes by index and not by list order, so that the data lies where the directory says. The start
  // is the first index behind the counted fonts.
  for (int index = kFixedFiles + m_totalFontsFile; index <= highest; ++index)
    if (const CDataBlock* b = FindDataList(index, m_dataList)) Write2File(b->data, static_cast<long>(b->size));
  return 1;
}

// ---------------------------------------------------------------------------
// Fonts

std::vector<DWORD> CGRNProjectConversion::CompileGrnFonts() {
  // One size for each registered font name, by its position; a name no compiled font matches keeps
  // 0.
  std::vector<DWORD> sizes;
  const int names = m_fontNameList ? m_fontNameList->CountBlocks() : 0;
  sizes.assign(static_cast<size_t>(names), 0);
  for (CCompiledFont* f = TextFonts().Head(); f; f = f->next) {
    if (!f->compiledName) continue;
    const size_t n = std::strlen(f->compiledName);
    int position = -1, p = 0;
    for (const CDataBlock* b = m_fontNameList; b; b = b->next, ++p)
      if (b->size == n && std::memcmp(b->data, f->compiledName, n) == 0) position = p;
    // A font whose name was not registered has no file index, so it is left out.
    if (position < 0) continue;
    f->RasterizeFont(this, 0, 0, 1, nullptr, 0);
    // The body is the 12-byte font header, then the descriptors of all glyphs, then all bitmaps,
    // hence the two passes over the glyphs. Zeros fill it up to a multiple of four: 30 bytes
    // become 32.
    std::vector<BYTE> body(12);
    f->format = 1;
    f->FormatFontHeader(body.data());
    BYTE descriptor[16];
    for (const CCompiledGlyph* g = f->glyphs; g; g = g->next) {
      const int d = g->FormatDescriptor(descriptor, 0, this, 0);
      body.insert(body.end(), descriptor, descriptor + d);
    }
    for (const CCompiledGlyph* g = f->glyphs; g; g = g->next) {
      std::vector<BYTE> bitmap(static_cast<size_t>(g->PlainBytes()) + 16);
      const int b = g->CopyBitmap(bitmap.data(), static_cast<int>(bitmap.size()));
      if (b > 0) body.insert(body.end(), bitmap.begin(), bitmap.begin() + b);
    }
    while (body.size() % 4) body.push_back(0);
    // The glyphs are already copied into body, so their memory is given back before the next font
    // is drawn.
    f->FreeGlyphs();
    CDataBlock* block = NewBlock(body.size() + 20);
    BYTE* at = block->data;
    WriteFileHeader2Buffer(static_cast<int>(body.size()), kKindFont, position + kFixedFiles, 0, at);
    std::memcpy(at, body.data(), body.size());
    block->size = static_cast<DWORD>(body.size() + 20);
    // wordA is the file index, wordB the position by which ExportFontList searches.
    block->wordA = static_cast<DWORD>(position + kFixedFiles);
    block->wordB = static_cast<DWORD>(position);
    block->AppendTo(&m_fontList);
    sizes[static_cast<size_t>(position)] = block->size;
  }
  // The text fonts are gone after this, so the fonts can be compiled only once for each
  // conversion.
  TextFonts().Free();
  return sizes;
}

void CGRNProjectConversion::AddBuiltInImage(CImageResource* image, CGRNPageConversion* page, const char* fileName,
                                            int number) {
  // The built-in flag has to be set before images are added; without it the call does nothing.
  if (!m_builtInProject || !image) return;
  const RECT rect{0, 0, image->GetWidth(0), image->GetHeight(0)};
  // The index handed on is the number less one, so image 1 gets index 0.
  CGRNImageConversion::WriteImageData(rect, 1, 0, 0, 0, 0, image, fileName, page, "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr,
                                      0, 0, number - 1);
}

void CGRNProjectConversion::AddBuiltInFonts(const LOGFONTA* fonts, int count, int firstNumber) {
  m_builtInFontCount = count;
  m_builtInFontBase = firstNumber;
  // With a null table the count and base are still kept, but no font is built.
  for (int i = 0; fonts && i < count; ++i) {
    // A copy is handed to the font record, so the caller's table stays unchanged.
    LOGFONTA font = fonts[i];
    CCompiledFont record(&font, 1, 0, IsLsbFirst() ? 1 : 0, TextFonts());
    char name[LF_FACESIZE + 16];
    // The running number keeps fonts of the same face apart: the first entry with face Arial
    // becomes Arial_0.
    std::snprintf(name, sizeof name, "%s_%i", font.lfFaceName, i);
    record.compiledName = CopyString(record.compiledName, name);
    record.RasterizeFont(this, 0, 0, 1, nullptr, 0);
    std::vector<BYTE> body(12);
    record.FormatFontHeader(body.data());
    BYTE descriptor[16];
    for (const CCompiledGlyph* g = record.glyphs; g; g = g->next) {
      const int d = g->FormatDescriptor(descriptor, 0, this, 0);
      body.insert(body.end(), descriptor, descriptor + d);
    }
    for (const CCompiledGlyph* g = record.glyphs; g; g = g->next) {
      std::vector<BYTE> bitmap(static_cast<size_t>(g->PlainBytes()) + 16);
      const int b = g->CopyBitmap(bitmap.data(), static_cast<int>(bitmap.size()));
      if (b > 0) body.insert(body.end(), bitmap.begin(), bitmap.begin() + b);
    }
    while (body.size() % 4) body.push_back(0);
    record.FreeGlyphs();
    // With the offset 16 and a first number of 1, the fonts get the indices 16, 17 and so on.
    // BuiltInFiles looks an image up first, so a font that shares an index with an image is not
    // found.
    const int index = m_fileIndexOffset - 1 + firstNumber + i;
    CDataBlock* block = NewBlock(body.size() + 20);
    BYTE* at = block->data;
    WriteFileHeader2Buffer(static_cast<int>(body.size()), kKindFont, index, 0, at);
    std::memcpy(at, body.data(), body.size());
    block->size = static_cast<DWORD>(body.size() + 20);
    block->wordA = static_cast<DWORD>(index);
    block->wordB = static_cast<DWORD>(i);
    block->AppendTo(&m_fontList);
  }
}

// ---------------------------------------------------------------------------
// The S-record image

std::string CGRNProjectConversion::makeSrecord(unsigned long address, const BYTE* bytes, int n) {
  // The count byte covers 4 address bytes, the data and the checksum, thus n + 5, and has to fit
  // two hex digits. The checksum is the inverted low byte of the sum of count, address and data:
  // the single byte 01 at address 0 sums to 6 + 1 = 7 and gives S3060000000001F8.
  char piece[16];
  std::string out;
  // The mask keeps the address at eight digits where unsigned long has 64 bits.
  std::snprintf(piece, sizeof piece, "S3%02X%08lX", static_cast<unsigned>(n + 5), address & 0xFFFFFFFFul);
  out += piece;
  unsigned sum = static_cast<unsigned>(n + 5);
  for (int shift = 24; shift >= 0; shift -= 8) sum += (address >> shift) & 0xFF;
  for (int i = 0; i < n; ++i) {
    std::snprintf(piece, sizeof piece, "%02X", bytes[i]);
    out += piece;
    sum += bytes[i];
  }
  std::snprintf(piece, sizeof piece, "%02X\n", (~sum) & 0xFF);
  out += piece;
  return out;
}

// Reads the finished data file back, writes it as text records beside it and registers that image
// for the archive. The caller must have flushed the file. On each way out m_dataFile is closed and
// null.
int CGRNProjectConversion::hex2avrS3(const char* dataFilePath) {
  const std::string imagePath = WithExtension(dataFilePath, ".hex");
  const std::string imageNative = qv::NativePath(imagePath.c_str());
  auto closeData = [this]() {
    if (m_dataFile) std::fclose(m_dataFile);
    m_dataFile = nullptr;
  };
  if (!m_dataFile) return 0;
  std::fseek(m_dataFile, 0, SEEK_END);
  const long length = std::ftell(m_dataFile);
  std::rewind(m_dataFile);
  if (length <= 0) {
    closeData();
    return 0;
  }
  std::vector<BYTE> data(static_cast<size_t>(length) + 1, 0xFF);
  const size_t read = std::fread(data.data(), 1, static_cast<size_t>(length), m_dataFile);
  // Closed before the binary is deleted further down, since Windows does not delete a file that is
  // open this way.
  closeData();
  if (read != static_cast<size_t>(length)) return 0;
  // Text lines end with CR LF, as the panel's loader reads them.
  std::FILE* out = std::fopen(imageNative.c_str(), "wb");
  if (!out) return 0;
  // makeSrecord ends its text with a plain line feed, which is taken off here so that CR LF
  // replaces it.
  auto line = [out](const std::string& text) {
    std::string l = text;
    if (!l.empty() && l.back() == '\n') l.pop_back();
    l += "\r\n";
    std::fwrite(l.data(), 1, l.size(), out);
  };
  line(std::string(kSRecordHeader) + "\n");
  // Each record holds 32 bytes and the last one the rest: 70 bytes give records of 32, 32 and 6 at
  // the addresses 0, 32 and 64.
  for (long at = 0; at < length; at += 32) {
    const int n = static_cast<int>(std::min<long>(32, length - at));
    line(makeSrecord(static_cast<unsigned long>(at), data.data() + at, n));
  }
  const bool failed = std::ferror(out) != 0;
  std::fclose(out);
  if (failed) {
    std::remove(imageNative.c_str());
    return 0;
  }
  // The binary was only a step on the way to the image and goes unless it is to be kept.
  // WriteBinaryOutput therefore checks that it exists before adding it to the archive.
  if (!m_keepBinary) std::remove(qv::NativePath(dataFilePath).c_str());
  AddToFileList(imagePath.c_str(), 0, 0, 0, 0, 0, GetTime32(), 0, 0);
  return 1;
}

// ---------------------------------------------------------------------------
// Load logic, display list, archive

void CGRNProjectConversion::CreateLoadLogic(const char* extension) {
  const std::string path = Join(Text(GetOutputFolder()), "~.LoadLogic.ini");
  const std::string compiled = WithExtension(GetProjectNameOnly(), extension);
  std::string text = "[Header]\r\nVersion=1\r\n[Common]\r\n";
  // Each name becomes one line with a leading backslash, such as Load,"\Demo.bin".
  auto load = [&text](const std::string& name) { text += "Load,\"\\" + name + "\"\r\n"; };
  load(compiled);
  std::string extra;
  if (PropertyText(90385, 200, extra)) {
    size_t start = 0;
    // Splits at commas and drops empty pieces, so "a.qvx,,b.qvx" gives two lines. After a trailing
    // comma start equals the length, which substr still allows, and the empty rest ends the loop.
    while (start <= extra.size()) {
      const size_t comma = extra.find(',', start);
      const std::string piece = extra.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!piece.empty()) load(piece);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  std::ofstream out(qv::NativePath(path.c_str()), std::ios::binary);
  if (!out) return;
  out << text;
  out.close();
  // close flushes the text, so a failed write shows in the stream state only now. The file is
  // registered for the archive only when it was written fully.
  if (out) AddToFileList(path.c_str(), 0, 0, 0, 0, 0, GetTime32(), 0, 0);
}

void CGRNProjectConversion::CreateLoadLogicForXML() {
  // The swf folder has to exist already, because opening a stream does not create directories;
  // BeginConvertProject makes it.
  const std::string path = Join(Join(Text(GetOutputFolder()), "swf"), "~.LoadLogic.ini");
  std::ofstream out(qv::NativePath(path.c_str()), std::ios::binary);
  if (!out) return;
  out << "[Header]\r\nVersion=1\r\n[Common]\r\nLoad,\"\\swf\\Environment.xml\"\r\n";
  out.close();
  if (out) AddToFileList(path.c_str(), 0, 0, 0, 0, 0, GetTime32(), 0, 0);
}

void CGRNProjectConversion::CreateDisplayFile() {
  const std::string path = Join(Text(GetOutputFolder()), "displaylist.ini");
  // Without the list interface only the name of the .bin project is written. With it come the .qvx
  // project, the name CopyProCompileFilesFile gives its copy, and the data file.
  const bool list = PropertyAnswers2(pnl::kPropListInterface, 1);
  std::string text = "[Title]\r\n";
  if (list) {
    text += "ListUIEnabled=1\r\n";
    text += "ProjectName=" + WithExtension(GetProjectNameOnly(), ".qvx") + "\r\n";
  }
  text += "ListProjectName=" + WithExtension(GetProjectNameOnly(), ".bin") + "\r\n";
  if (list) text += "DataName=data_pjt.bin\r\n";
  std::ofstream out(qv::NativePath(path.c_str()), std::ios::binary);
  if (!out) return;
  out << text;
  out.close();
  if (out) AddToFileList(path.c_str(), 0, 0, 0, 0, 0, GetTime32(), 0, 0);
}

void CGRNProjectConversion::CreateZipFile() {
  const std::string archive = WithExtension(GetProjectName(), ".qvz");
  const std::string native = qv::NativePath(archive.c_str());
  std::remove(native.c_str());
  const std::string staging = Join(Text(GetOutputFolder()), "~staging");
  // This may add files to the file list, so it has to run before the list is walked below.
  InsertProCompiledPrj(staging.c_str());
  qv::zip::Writer zip;
  if (!zip.Open(native)) {
    ReportCompileError(("Could not create the file \"" + archive + "\".").c_str());
    return;
  }
  for (CFileEntry* e = GetFileList(); e; e = e->next) {
    if (!e->name) continue;
    std::string path = e->name;
    // An entry without a slash is a bare name and is taken to lie in the output folder.
    if (path.find('/') == std::string::npos) path = Join(Text(GetOutputFolder()), path);
    // Only the bare file name goes into the archive, behind archiveFolder if the entry has one.
    // Other folders of the path are dropped.
    const std::string inside = Text(e->archiveFolder) + BaseName(path);
    if (!zip.AddFile(inside, qv::NativePath(path.c_str()), GetTime())) {
      ReportCompileError(("Could not add the file \"" + BaseName(path) + "\" to \"" + archive + "\".").c_str());
      // The first file that fails ends the loop, but the archive is still closed and the staging
      // folder still removed.
      break;
    }
  }
  if (!zip.Close()) ReportCompileError(("Could not write the file \"" + archive + "\".").c_str());
  std::error_code ec;
  fs::remove_all(qv::NativePath(staging.c_str()), ec);
}

void CGRNProjectConversion::InsertProCompiledPrj(const char* folder) {
  std::string name;
  // The extra archive is optional: no name, no registry path or no such file ends this quietly
  // without a compile error.
  if (!PropertyText(90381, 260, name) || name.empty()) return;
  char* registry = GetRegPath("SOFTWARE\\Norvane Electronics Inc.\\Device Database\\Apps", "Pro Compiled Project");
  if (!registry) return;
  const std::string archive = Join(registry, name);
  // Join has made its own copy of the path, so the registry string can be freed here.
  FreeString(registry);
  std::error_code ec;
  if (!fs::is_regular_file(qv::NativePath(archive.c_str()), ec)) return;
  CopyProCompileFilesFile(archive.c_str(), folder);
}

void CGRNProjectConversion::CopyProCompileFilesFile(const char* archivePath, const char* folder) {
  const std::string native = qv::NativePath(archivePath);
  std::vector<qv::zip::Entry> entries;
  if (!qv::zip::ListEntries(native, entries)) return;
  std::error_code ec;
  fs::create_directories(qv::NativePath(folder), ec);
  const std::string output = Text(GetOutputFolder());
  // Entries are taken from last to first, which matters when several lead to the same file. Of
  // several .qvx entries the one nearest the archive's end is kept, if no such file was there
  // before; of other equal names the one nearest its start is copied last and stays.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // Entries are extracted inside the folder only; a name that leaves it
    // is skipped.
    const std::string target = qv::zip::ConfinedPath(qv::NativePath(folder), it->name);
    if (target.empty()) continue;
    std::string written;
    // One entry that cannot be extracted ends the whole copy; files already copied stay in the
    // list.
    if (!qv::zip::ExtractEntry(native, it->name, qv::NativePath(folder), &written)) return;
    const std::string base = BaseName(it->name);
    if (it->name.find(".qvx") != std::string::npos) {
      // The project takes the name of the current one, so that it fits the ProjectName line in
      // displaylist.ini.
      const std::string renamed = Join(output, WithExtension(GetProjectNameOnly(), ".qvx"));
      fs::copy_file(written, qv::NativePath(renamed.c_str()), fs::copy_options::skip_existing, ec);
      AddToFileList(renamed.c_str(), 0, 0, 0, 0, 0, GetTime32(), 0, 0);
      UpdateFileInfoPage(BaseName(renamed).c_str());
    } else if (base == "~.LocalInfo.qvpage") {
      // This page is not taken over from the archive; the project's own info page is made anew
      // instead.
      fs::remove(written, ec);
      UpdateLocalInfoPage(base.c_str());
    } else {
      const std::string moved = Join(output, base);
      fs::copy_file(written, qv::NativePath(moved.c_str()), fs::copy_options::overwrite_existing, ec);
      AddToFileList(moved.c_str(), 0, 0, 0, 0, 0, GetTime32(), 0, 0);
    }
  }
}

void CGRNProjectConversion::UpdateFileInfoPage(const char* name) {
  if (!name) return;
  const std::string path = Join(Text(GetOutputFolder()), "~.FileInfo.dat");
  // Append mode keeps the entries already there and creates the file when there is none. An entry
  // is a 4-byte length and the name without its closing zero, so Demo.qvx takes 12 bytes.
  std::FILE* f = std::fopen(qv::NativePath(path.c_str()).c_str(), "ab");
  if (!f) return;
  BYTE length[4];
  WriteLong2Buffer(static_cast<long>(std::strlen(name)), length);
  std::fwrite(length, 1, 4, f);
  std::fwrite(name, 1, std::strlen(name), f);
  std::fclose(f);
}

void CGRNProjectConversion::UpdateLocalInfoPage(const char*) {
  // The three flags are saved, set to 0 while the info page is written, and put back afterwards,
  // so the change does not reach other steps. The name passed in is not used.
  const int video = IsVideo(), rgb = IsRGB(), png = IsPNG();
  SetVideo(0);
  SetRGB(0);
  SetPGN(0);
  CreateInfoPage();
  SetVideo(video);
  SetRGB(rgb);
  SetPGN(png);
}
