// The project data and the display-list reader.
#include "velkordata/prjxdata.h"

#include "velkordata/dgxsrv.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvcore/pendingfiles.h"
#include "qvcore/paths.h"
#include "qvcore/version.h"

namespace velkordata {
int Initialize() { return 1; }
int Destroy() { return 1; }
const char* VersionText() { return qv::kFileVersion; }
}  // namespace velkordata

PrjXDataEventProc g_pPrjXDataProc = nullptr;
void SetPrjXDataProc(PrjXDataEventProc proc) { g_pPrjXDataProc = proc; }

// ---- last error -----------------------------------------------------------

namespace {
CMasterThreadMap<unsigned>& LastErrorMap() {
  static CMasterThreadMap<unsigned> map;
  return map;
}
CMasterThreadMap<std::string>& LastMessageMap() {
  static CMasterThreadMap<std::string> map;
  return map;
}

// Largest display list the reader takes into memory.
constexpr std::size_t kMaxDisplayListSize = 1u << 30;
// Smallest records, for counts checked against what is left: the
// mandatory fields of each, the optional ones (a page's part C, a graphic
// block's dynamic-graphics fields) absent. A page: length 4, name 2,
// sub-page flag 1, colour 4, colour flag 2, image type 1, join 4, width 4,
// height 4, virtual feedback 1, IP id 2, port 4, address 4, effects 2 + 2,
// a graphic block without a name 6, object count 2.
constexpr std::size_t kMinPageRecord = 49;
constexpr std::size_t kMinImageRecord = 23;
constexpr std::size_t kMinSoundRecord = 16;
constexpr std::size_t kMinFontRecord = 12;
constexpr std::size_t kMinEmbedAppRecord = 5;
// Length 4, place and size 16, their joins 16, serial and menu joins 8, an empty path 2 and the
// translucency 1, as CWidgetXData::ReadData takes them.
constexpr std::size_t kMinWidgetRecord = 47;

// Each call reports one item out of total, and total is the count of the kind being read, so the
// scale starts afresh for pages, images and so on.
void Progress(PrjXDataProgressProc progress, unsigned long total, unsigned long colour, const char* text) {
  if (!progress) return;
  char buffer[32];
  qv::CopyToBuffer(buffer, sizeof buffer, text ? text : "");
  progress(1, total, colour, buffer);
}

// folder + name for a name that comes from a file: kept inside the folder.
std::optional<std::string> FileInFolder(const char* folder, const char* name) {
  // Gives a path, not a promise that the file exists: callers still have to open it. No value
  // comes back for a missing name, an unavailable cache folder or a name that the join refuses. A
  // null folder means the cache folder, an empty one the current directory.
  if (!name || !*name) return std::nullopt;
  std::string base;
  if (folder) {
    base = folder;
  } else {
    char cache[500];
    if (!CDataTool::GetActiveXCacheFolder(cache, sizeof cache)) return std::nullopt;
    base = cache;
  }
  if (base.empty()) base = ".";
  const auto joined = qv::ConfinedJoin(CString(base.c_str()), CString(name));
  if (!joined) return std::nullopt;
  // A package may still be writing its files into the folder.
  qv::AwaitFile(qv::NativePath(*joined));
  // Names come from projects made on systems that ignore case.
  if (auto real = qv::ResolveRealName(*joined)) return real;
  return qv::NativePath(*joined);
}

}  // namespace

CErrorInfo::~CErrorInfo() { SetLastErrorCode(0); }

void CErrorInfo::SetLastErrorCode(unsigned code) { LastErrorMap() = code; }
unsigned CErrorInfo::GetLastErrorCode() { return LastErrorMap(); }
void CErrorInfo::SetLastErrorMessage(const std::string& text) { LastMessageMap() = text; }
std::string CErrorInfo::GetLastErrorMessage() { return LastMessageMap(); }

// ---- project --------------------------------------------------------------

CPrjXData::CPrjXData() { ResetFontTable(); }

CPrjXData::~CPrjXData() { Cleanup(); }

// Returns the project to its empty state; each load starts with it. The pages must go before the
// arena, as they live in its memory and their destructors still need it. m_loadError, the project
// name and the path are not touched, so callers set their error after this call.
void CPrjXData::Cleanup() {
  m_pages.Clear([](CPageXData* p) { DestroyInArena(p); });
  {
    std::lock_guard<std::recursive_mutex> lock(m_resLock);
    m_graphics.Clear([](CResGraphicXData* r) { delete r; });
  }
  m_sounds.Clear([](CResSoundXData* r) { delete r; });
  m_firstPageName.clear();
  m_fonts.Clear([](CResFontXData* r) { delete r; });
  m_embedApps.Clear([](CEmbedAppXData* a) { delete a; });
  m_widgets.Clear([](CWidgetXData* w) { delete w; });
  m_gatewayHostName.clear();
  m_connectionWarning.clear();
  m_heartBeat = 5;
  m_zOrderLocked = false;
  m_gatewayDHCP = 0;
  m_pageCount = m_graphicCount = m_soundCount = m_embedAppCount = 0;
  ResetFontTable();
  {
    std::lock_guard<std::mutex> lock(m_fontPoolLock);
    // The pool's keys are views of the copies in the arena, so it is emptied before the arena lets
    // them go.
    m_fontPool.clear();
  }
  m_arena.Release();
  m_file.Close();
  m_ownBytes.reset();
  m_fileName.clear();
  // A plain clear() would keep the capacity; the swap gives the memory back.
  std::vector<char>().swap(m_pageBuffer);
}

// Equal fonts share one copy in the arena, which lives until Cleanup. Equal means equal in each
// byte of the structure, so two fonts that differ only behind the terminator of the face name are
// kept apart.
const LOGFONTA* CPrjXData::InternFont(const LOGFONTA& font) {
  std::lock_guard<std::mutex> lock(m_fontPoolLock);
  const std::string_view bytes(reinterpret_cast<const char*>(&font), sizeof font);
  if (auto it = m_fontPool.find(bytes); it != m_fontPool.end()) return it->second;
  const LOGFONTA* copy = m_arena.New<LOGFONTA>(font);
  // The key must view the arena's copy: a view of the parameter would dangle once the caller's
  // font is gone.
  m_fontPool.emplace(std::string_view(reinterpret_cast<const char*>(copy), sizeof *copy), copy);
  return copy;
}

void CPrjXData::ResetFontTable() {
  m_fontTable.clear();
  for (CFontFolderCache& f : m_fontFolders) {
    f.folder.clear();
    f.refresh = true;
  }
}

// Reads the start file for the display list's name, a string behind one DWORD, and passes it to
// LoadPrjData. A missing name needs no test here, since FileInFolder refuses it there.
int CPrjXData::ReadDataFromFile(const char* folder, PrjXDataProgressProc progress) {
  const auto path = FileInFolder(folder, "VAzar.qvx");
  std::FILE* f = path ? std::fopen(path->c_str(), "rb") : nullptr;
  if (!f) {
    // A display list opens through the start file beside it, which names
    // it. The reason is kept for the host; no error code is set.
    m_loadError = "The folder holds no start file \"VAzar.qvx\" (the compile writes it beside the display list).";
    return 0;
  }
  DWORD ignored;
  CDataTool::ReadFileDWord(ignored, f);
  std::unique_ptr<char[]> name(CDataTool::ReadFileString(f));
  std::fclose(f);
  SetProjectName(name.get());
  SetProjectPath(folder);
  return LoadPrjData(folder, name.get(), progress);
}

int CPrjXData::LoadPrjData(const char* folder, const char* fileName, PrjXDataProgressProc progress) {
  Cleanup();
  const auto path = FileInFolder(folder, fileName);
  if (!path || !m_file.Open(*path, kMaxDisplayListSize)) {
    Cleanup();
    m_loadError = "The project file " + std::string(fileName ? fileName : "") + " cannot be opened.";
    CErrorInfo::SetLastErrorCode(CErrorInfo::kCannotOpen);
    CErrorInfo::SetLastErrorMessage(m_loadError);
    return 0;
  }
  m_fileName = fileName;
  // The pages first shown are read while the disk brings the rest.
  m_file.ReadAhead();
  // The bytes are mapped only until this call is done, so nothing that the open keeps may point
  // into them; a page keeps its offset and length instead.
  const int result = LoadPrjDataFromBytes(m_file.Data(), m_file.Size(), progress);
  // The pages are read through the descriptor when they are built: a file
  // rewritten or cut short meanwhile gives an error, never a fault.
  m_file.Unmap();
  return result;
}

// Works on a copy, since pages are built from the bytes after this call has returned; the caller
// may free its own at once. Null data or a size of 0 leaves m_ownBytes empty and ends in the
// no-data error.
int CPrjXData::LoadPrjDataFromMemory(const void* data, std::size_t size, PrjXDataProgressProc progress) {
  Cleanup();
  if (data && size > 0) {
    m_ownBytes.reset(new (std::nothrow) char[size]);
    if (!m_ownBytes) {
      SetDamaged("not enough memory to read the display list");
      return 0;
    }
    std::memcpy(m_ownBytes.get(), data, size);
  }
  return LoadPrjDataFromBytes(m_ownBytes.get(), m_ownBytes ? size : 0, progress);
}

void CPrjXData::SetDamaged(const std::string& message) {
  m_loadError = message;
  CErrorInfo::SetLastErrorCode(CErrorInfo::kDamaged);
  CErrorInfo::SetLastErrorMessage(m_loadError);
}

int CPrjXData::LoadPrjDataFromBytes(const char* bytes, std::size_t size, PrjXDataProgressProc progress) {
  m_loadError.clear();
  CDataCursor c(bytes ? bytes : "", bytes ? size : 0);
  c.m_pProject = this;
  c.m_pArena = &m_arena;
  std::size_t recordSize = 0;
  try {
    c.String();  // the date stamp
    const DWORD byteCount = c.DWord();
    // The stated size is cut to what is there: 5000 stated with 3000 left gives 3000. The record
    // is then read as far as it goes, and a part that does not fit is reported as damage.
    recordSize = std::min<std::size_t>(byteCount, c.Remaining());
  } catch (const CDisplayListError&) {
    recordSize = 0;
  }
  if (recordSize == 0) {
    Cleanup();
    m_loadError = "The project file holds no data.";
    CErrorInfo::SetLastErrorCode(CErrorInfo::kNoData);
    CErrorInfo::SetLastErrorMessage(m_loadError);
    return 0;
  }
  // The open builds the project record and the page index; the pages'
  // contents come when they are built.
  m_arena.ReserveHint(recordSize);
  std::string error;
  try {
    CRecordScope record(c, c.Pos(), static_cast<DWORD>(recordSize), "project record");
    ReadDataFromBuffer(c, progress);
    record.Leave();
    PostReadDataFromBuffer();
  } catch (const CDisplayListError& e) {
    error = e.Message();
  } catch (const std::bad_alloc&) {
    error = "not enough memory to read the display list";
  }
  if (!error.empty()) {
    // The error text is in a local string, so the half-read project can be dropped first and the
    // message set afterwards.
    Cleanup();
    SetDamaged(error);
    return 0;
  }
  return 1;
}

// Builds an indexed page at its first use. The state is tested again under the lock, because
// another thread may have built the page while this one waited. A damaged page is no longer
// indexed, so it is not tried again and gives false from then on.
bool CPrjXData::BuildPage(CPageXData* page) {
  if (!page) return false;
  if (page->GetBuildState() == CPageXData::BuildState::kIndexed) {
    std::lock_guard<std::mutex> lock(m_pageLock);
    if (page->GetBuildState() == CPageXData::BuildState::kIndexed) ReadIndexedPage(page);
  }
  return page->GetBuildState() == CPageXData::BuildState::kBuilt;
}

// Stops at the first page that fails, so pages after it may still be only indexed.
int CPrjXData::BuildAllPages() {
  for (CPageXData* p : m_pages)
    if (!BuildPage(p)) return 0;
  return 1;
}

void CPrjXData::ReadIndexFacts(CPageXData* page) {
  // An indexed page has its facts from the open's walk of its record.
  if (!page || page->HasIndexFacts()) return;
  // The lock keeps ReadFacts from walking a page's objects while ReadIndexedPage is still adding
  // to them.
  std::lock_guard<std::mutex> lock(m_pageLock);
  if (!page->HasIndexFacts()) page->ReadFacts();
}

const char* CPrjXData::IndexedRecord(CPageXData* page, std::size_t& got, std::string& error) {
  const std::size_t offset = page->GetRecordOffset();
  const std::size_t length = page->GetRecordLength();
  got = 0;
  // The index checked that the record lies inside the copy.
  if (m_ownBytes) {
    got = length;
    return m_ownBytes.get() + offset;
  }
  // Offsets and lengths were taken at the open; in a changed file they could point at other bytes.
  if (!m_file.Unchanged()) {
    error = "The project file " + m_fileName + " changed since it was opened; open it again.";
    return nullptr;
  }
  try {
    // One buffer serves the pages in turn and only grows here; m_pageLock, held by BuildPage,
    // guards it. The next page overwrites it, so a built page must not keep pointers into it.
    if (m_pageBuffer.size() < length) m_pageBuffer.resize(length);
    // A short read gives a smaller got, and the cursor is made with got rather than the length, so
    // the loss shows as damage.
    got = m_file.ReadAt(offset, m_pageBuffer.data(), length);
    return m_pageBuffer.data();
  } catch (const std::bad_alloc&) {
    error = "not enough memory to read the display list";
  }
  return nullptr;
}

void CPrjXData::ReadIndexedPage(CPageXData* page) {
  const std::size_t offset = page->GetRecordOffset();
  std::size_t got = 0;
  // A record whose parts the open's walk found not to fit is not read.
  std::string error = page->GetIndexDamage() ? page->GetIndexDamage() : "";
  const char* bytes = error.empty() ? IndexedRecord(page, got, error) : nullptr;
  if (error.empty()) {
    CDataCursor c(bytes, got, offset);
    c.m_pProject = this;
    c.m_pArena = &m_arena;
    try {
      page->ReadData(c);
    } catch (const CDisplayListError& e) {
      error = e.Message();
    } catch (const std::bad_alloc&) {
      error = "not enough memory to read the display list";
    }
  }
  if (error.empty()) {
    // Stored last and with release order, because BuildPage tests the state without the lock, and
    // a thread that sees kBuilt goes straight to the contents.
    page->m_buildState.store(CPageXData::BuildState::kBuilt, std::memory_order_release);
    return;
  }
  // What was built before the error is dropped before the state changes, so a damaged page shows
  // no objects rather than some of them.
  page->ClearContents();
  SetDamaged(error);
  page->m_buildState.store(CPageXData::BuildState::kDamaged, std::memory_order_release);
}

// The reading order is the file's layout: header, pages, images, sounds, then the optional parts,
// each found only by what was read before it. Damage ends it with a throw, which
// LoadPrjDataFromBytes catches, so the return value of 1 carries no news.
int CPrjXData::ReadDataFromBuffer(CDataCursor& c, PrjXDataProgressProc progress) {
  m_version = c.DWord();
  m_soundFeedbackJoin = c.DWord();
  m_soundMuteJoin = c.DWord();
  m_clickMuteJoin = c.DWord();
  m_returnPageJoin = c.DWord();
  // The compile writes 1 here for a project compiled without the debug
  // flag and 0 for one compiled with it: debug mode (join numbers on the
  // objects, join details in their tool tips) is on only for the latter.
  m_debugMode = c.Byte() == 0 ? 1 : 0;
  m_showToolTips = c.Byte();
  m_portAddress = c.DWord();
  std::memcpy(m_gatewayIP, c.Take(4, "gateway address"), 4);
  m_firstPageName.assign(c.String());

  m_pageCount = c.Word();
  c.CheckCount(m_pageCount, kMinPageRecord, "page");
  for (WORD i = 0; i < m_pageCount; ++i) {
    CPageXData* page = m_arena.New<CPageXData>();
    // Added to the project before it is read, so Cleanup finds and destroys it if the read throws.
    // Images, sounds, embedded applications and widgets follow the same order.
    AddPage(page);
    page->SetParent(this);
    page->ReadIndex(c);
    Progress(progress, m_pageCount, 0x0000FF, "Loading");
  }

  m_graphicCount = c.Word();
  c.CheckCount(m_graphicCount, kMinImageRecord, "image");
  for (WORD i = 0; i < m_graphicCount; ++i) {
    // Has to start as null, since CreateResGraphicXData makes a resource only then. CPrjXDataPC
    // has its own version of that call, which makes its own class of resource.
    CResGraphicXData* res = nullptr;
    CreateResGraphicXData(res);
    AddGraphicRes(res);
    res->ReadData(c);
    Progress(progress, m_graphicCount, 0x00FF00, "Loading");
  }

  m_soundCount = c.Word();
  c.CheckCount(m_soundCount, kMinSoundRecord, "sound");
  for (WORD i = 0; i < m_soundCount; ++i) {
    auto* res = new CResSoundXData;
    AddSoundRes(res);
    res->ReadData(c);
    Progress(progress, m_soundCount, 0xFF0000, "Loading");
  }

  // Older display lists end here; what is missing keeps its default.
  if (c.HasRoom()) {
    const WORD n = c.Word();
    c.CheckCount(n, kMinFontRecord, "font");
    for (WORD i = 0; i < n; ++i) {
      // Unlike the other resources, a font joins the project only after its read and only if it
      // was installed; until then the unique_ptr owns it and frees it on a throw or when it is not
      // wanted.
      auto font = std::make_unique<CResFontXData>();
      int installed = 0;
      font->ReadData(c, installed);
      if (installed) AddFontRes(font.release());
    }
  }
  if (c.HasRoom()) {
    m_embedAppCount = c.Word();
    c.CheckCount(m_embedAppCount, kMinEmbedAppRecord, "embedded application");
    for (WORD i = 0; i < m_embedAppCount; ++i) {
      // Only peeks at the type, so ReadData below reads the record from its length on.
      CEmbedAppXData* app = CEmbedAppXData::CreateEmbedAppXData(c);
      if (!app) c.Fail("embedded application record has no room for its type");
      AddEmbedApp(app);
      app->ReadData(c);
      Progress(progress, m_embedAppCount, 0xFF0000, "Loading Display List");
    }
  }
  if (c.HasRoom()) {
    m_gatewayDHCP = c.Byte();
    m_gatewayHostName.assign(c.String());
  }
  if (c.HasRoom()) {
    m_heartBeat = c.Word();
    m_connectionWarning.assign(c.String());
  }
  if (c.HasRoom()) ReadWidgetDataFromBuffer(c, progress);
  if (c.HasRoom()) m_zOrderLocked = c.Byte() != 0;
  return 1;
}

void CPrjXData::ReadWidgetDataFromBuffer(CDataCursor& c, PrjXDataProgressProc progress) {
  const WORD n = c.Word();
  c.CheckCount(n, kMinWidgetRecord, "widget");
  for (WORD i = 0; i < n; ++i) {
    auto* w = new CWidgetXData;
    AddWidget(w);
    w->ReadData(c);
    Progress(progress, n, 0xFF0000, "Loading Display List");
  }
}

CResGraphicXData* CPrjXData::GetGraphicRes(CObjGraphicStateXData* state) {
  return state ? GetGraphicRes(state->GetGraphicName()) : nullptr;
}

void CPrjXData::CreateResGraphicXData(CResGraphicXData*& res) {
  if (!res) {
    res = new CResGraphicXData;
    res->SetPrjXData(this);
  }
}

void CPrjXData::AddGraphicRes(CResGraphicXData* r) {
  std::lock_guard<std::recursive_mutex> lock(m_resLock);
  m_graphics.Append(r);
}

CPageXData* CPrjXData::GetPage(const char* name) {
  if (!name) return nullptr;
  for (CPageXData* p : m_pages)
    if (p->GetPageName() && qv::EqualNoCase(p->GetPageName(), name)) return Built(p);
  return nullptr;
}

CResGraphicXData* CPrjXData::GetGraphicRes(const char* name) {
  if (!name) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(m_resLock);
  for (CResGraphicXData* r : m_graphics)
    if (r->GetGraphicName() && qv::EqualNoCase(r->GetGraphicName(), name)) return r;
  return nullptr;
}

CResSoundXData* CPrjXData::GetSoundRes(const char* name) {
  if (!name) return nullptr;
  for (CResSoundXData* r : m_sounds)
    if (r->GetSoundName() && qv::EqualNoCase(r->GetSoundName(), name)) return r;
  return nullptr;
}

// Lists the places where an object's page is shown. On entry count is the room in slots, on return
// the slots filled. A full page or a popup window gives one pair, itself and 0; another subpage
// gives one pair for each reference to it, the page and the referring object.
void CPrjXData::GetReferenceInfo(CObjXData* obj, std::uintptr_t* pairs, int& count) {
  const int capacity = count;
  count = 0;
  if (!obj || !pairs || capacity < 2) return;
  CPageXData* page = obj->GetPageXData();
  if (!page) return;
  if (!page->IsSubpage() || page->IsPopupWnd()) {
    pairs[0] = reinterpret_cast<std::uintptr_t>(page);
    pairs[1] = 0;
    count = 2;
    return;
  }
  // Walks of their own: the engine may be walking the pages or a page's
  // objects with their cursors while it asks.
  for (CPageXData* p : m_pages) {
    // References are page contents, so a page has to be built before it can be searched. BuildPage
    // takes m_pageLock, which is not recursive, so this must not run with that lock held.
    BuildPage(p);
    if (p->IsSubpage() || p->IsPopupWnd()) continue;
    for (CObjXData* o : p->Objects()) {
      // Class 10 is made as CSubpageXData in CreateObj, which is what makes the static_cast below
      // valid.
      if (o->GetClassId() != 10) continue;
      const char* ref = static_cast<CSubpageXData*>(o)->GetPageRefName();
      if (!ref || !page->GetPageName() || std::strcmp(ref, page->GetPageName()) != 0) continue;
      // A pair is written whole or not at all: with room for 5 slots, two pairs are written and
      // count ends as 4.
      if (count + 2 > capacity) return;
      pairs[count++] = reinterpret_cast<std::uintptr_t>(p);
      pairs[count++] = reinterpret_cast<std::uintptr_t>(o);
    }
  }
}

// Cuts the version text at commas and points after dropping spaces: "1, 2, 3, 4" gives 1, 2, 3 and
// 4. The numbers are written only when there are exactly four and all four pointers are set. The
// result is 1 in either case, so it does not tell whether they were.
int CPrjXData::GetFirmwareVersion(long* a, long* b, long* c, long* d) {
  std::string text = velkordata::VersionText();
  std::erase(text, ' ');
  long parts[4];
  int n = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of(",.", start);
    // A separator after the fourth part announces a fifth; leaving here keeps parts from being
    // overrun.
    if (n == 4) return 1;
    parts[n++] = std::atol(text.substr(start, end - start).c_str());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (n == 4 && a && b && c && d) {
    *a = parts[0];
    *b = parts[1];
    *c = parts[2];
    *d = parts[3];
  }
  return 1;
}

// The terminator needs a byte too, so a version of 7 characters wants a size of at least 8.
int CPrjXData::GetFirmwareVersion(char* text, int size) {
  if (!text || size <= 0) return 1;
  std::string v = velkordata::VersionText();
  std::erase(v, ' ');
  // A text that would not fit leaves the buffer as it is, like no text.
  if (!v.empty() && v.size() < static_cast<std::size_t>(size))
    qv::CopyToBuffer(text, static_cast<std::size_t>(size), v);
  return 1;
}

void CPrjXData::SetProjectName(const char* name) {
  if (name && *name) m_projectName = name;
}

void CPrjXData::SetProjectPath(const char* path) {
  if (path && *path) m_projectPath = path;
}

// ---- bitmap-font table ----------------------------------------------------

const std::vector<BYTE>* CPrjXData::GetFontData(const char* fontFileName) const {
  if (!fontFileName) return nullptr;
  for (const CBitmapFontSlot& s : m_fontTable)
    if (qv::EqualNoCase(s.name, fontFileName)) return s.loaded ? &s.data : nullptr;
  return nullptr;
}

// Returns the slot's data if the font is loaded already; otherwise reads and checks the file. The
// slot is added as the last step, so a failure on the way leaves the table as it was and a later
// call can try again.
const std::vector<BYTE>* CPrjXData::LoadFontFile(const std::string& name, const std::string& folder) {
  for (const CBitmapFontSlot& s : m_fontTable)
    if (qv::EqualNoCase(s.name, name)) return s.loaded ? &s.data : nullptr;
  // The table is full, or the file cannot be found: the load fails and no
  // slot is taken.
  if (m_fontTable.size() >= static_cast<std::size_t>(kMaxBitmapFonts)) return nullptr;
  const auto path = FileInFolder(folder.empty() ? "." : folder.c_str(), name.c_str());
  if (!path) return nullptr;
  std::FILE* f = std::fopen(path->c_str(), "rb");
  if (!f) return nullptr;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(f, &std::fclose);
  BYTE head[28];
  if (std::fread(head, 1, sizeof head, f) != sizeof head) return nullptr;
  const DWORD total = qv::LoadBE32(head);
  const DWORD header = qv::LoadBE32(head + 24);
  // Added in 64 bits: a header size of 0xFFFFFFF0 plus 28 would wrap to 12 in 32 bits and could
  // pass the test.
  if (static_cast<std::uint64_t>(header) + 28 > total) return nullptr;
  // With a total of 1000 and a header size of 72, 900 bytes of data follow, starting at byte 100
  // of the file.
  const std::uint64_t dataSize = total - header - 28;
  if (std::fseek(f, static_cast<long>(28 + header), SEEK_SET) != 0) return nullptr;
  // The file's real size is compared before the buffer is sized, so a false total is refused
  // without allocating for it.
  struct stat st;
  if (::fstat(::fileno(f), &st) != 0 ||
      static_cast<std::uint64_t>(st.st_size) < 28 + static_cast<std::uint64_t>(header) + dataSize)
    return nullptr;
  CBitmapFontSlot slot;
  slot.name = name;
  slot.data.resize(dataSize);
  if (dataSize && std::fread(slot.data.data(), 1, dataSize, f) != dataSize) return nullptr;
  slot.loaded = true;
  m_fontTable.push_back(std::move(slot));
  return &m_fontTable.back().data;
}

// ---- PC variant -----------------------------------------------------------

CPrjXDataPC::CPrjXDataPC() = default;

// The service goes first: its thread may still hold pictures of the
// project's resources.
CPrjXDataPC::~CPrjXDataPC() { StopDGService(); }

// Starts the service only if some built page has a graphic with a serial join or a definition path
// of at least 5 characters. Returns 1 if the service runs and 0 if no page built so far needs it;
// a second call finds it running.
int CPrjXDataPC::StartDGService() {
  if (m_pDGXSrv) return 1;
  bool any = false;
  auto dynamic = [](CObjGraphicStateXData* g) {
    const char* path = g ? g->GetDGDefFilePath() : nullptr;
    return g && (g->GetDGSerialJoin() || (path && std::strlen(path) >= 5));
  };
  // The pages built so far decide; a page built later joins a running
  // service (CDGXSrv::RegisterBuiltPage) or starts it then.
  for (CPageXData* p : PageIndex()) {
    if (any) break;
    if (p->GetBuildState() != CPageXData::BuildState::kBuilt) continue;
    if (dynamic(p->GetGraphicState())) any = true;
    for (CObjXData* o : p->Objects()) {
      for (CObjStateXData* st = o->GetFirstInactiveState(); st && !any; st = o->GetNextInactiveState())
        any = dynamic(st->GetGraphicState());
      for (CObjStateXData* st = o->GetFirstActiveState(); st && !any; st = o->GetNextActiveState())
        any = dynamic(st->GetGraphicState());
    }
  }
  if (!any) return 0;
  m_pDGXSrv = std::make_unique<CDGXSrv>(this);
  m_pDGXSrv->OnCreate();
  m_pDGXSrv->Init();
  return 1;
}

void CPrjXDataPC::StopDGService() {
  // The thread is ended before the object it belongs to is destroyed.
  if (m_pDGXSrv) m_pDGXSrv->DestroyDGDSrvThread();
  m_pDGXSrv.reset();
}

// While the service runs, the lookup by graphic goes through it; without it the base class finds
// the resource by name.
CResGraphicXData* CPrjXDataPC::GetGraphicRes(CObjGraphicStateXData* state) {
  return m_pDGXSrv ? m_pDGXSrv->GetGraphicRes(state) : CPrjXData::GetGraphicRes(state);
}

void CPrjXDataPC::OnAllConnectionCompleted() {
  // Recorded even when no service is running, while the service is told only if there is one.
  m_allConnectionsCompleted = 1;
  if (m_pDGXSrv) m_pDGXSrv->OnAllConnectionCompleted();
}

void CPrjXDataPC::OnSingleConnectionSucceeded() {
  if (m_pDGXSrv) m_pDGXSrv->OnSingleConnectionCompleted();
}

void CPrjXDataPC::OnShowPage(CPageXData* page, int shown) {
  if (m_pDGXSrv) m_pDGXSrv->OnShowPage(page, shown);
}

void CPrjXDataPC::SetDrawSpRef(CObjXData* ref) {
  if (m_pDGXSrv) m_pDGXSrv->SetDrawSpRef(ref);
}

// Makes the PC class in place of CResGraphicXData; as in the base class, a resource passed in is
// left alone.
void CPrjXDataPC::CreateResGraphicXData(CResGraphicXData*& res) {
  if (!res) {
    res = new CResGraphicXDataPC;
    res->SetPrjXData(this);
  }
}
