// The Pronto remote family: pages, buttons and frames, pictures against the
// remote's palette, RF codes, action lists, hard keys, the generated home
// page and the ".hex" file with every position filled in.
#include "qvconvert/pronto.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "qvconvert/bytestream.h"
#include "qvconvert/compilemessages.h"
#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "qvcore/nocase.h"

namespace fs = std::filesystem;

namespace {

// The RF symbol table: 64 rows of five durations, each row summing to 18.
constexpr const char* kRows[64] = {
    "44343", "44433", "44442", "52344", "52434", "52443", "52524", "53244", "53334", "53343", "53352", "53424", "53433",
    "53442", "53523", "53532", "54234", "54243", "54252", "54324", "54333", "54342", "54423", "54432", "54522", "55224",
    "55233", "55242", "55323", "55332", "55422", "62235", "62244", "62253", "62325", "62334", "62343", "62352", "62424",
    "62433", "62442", "62523", "62532", "62622", "63225", "63234", "63243", "63252", "63324", "63333", "63342", "63423",
    "63432", "63522", "64224", "64233", "64242", "64323", "64332", "64422", "65223", "65232", "65322", "66222"};

constexpr const char kMaker[] = "Norvane";
constexpr int kMaxRowBytes = 448;

// Big-endian record bytes.
struct Out {
  std::vector<BYTE> b;
  void u8(unsigned v) { b.push_back(static_cast<BYTE>(v)); }
  void u16(unsigned v) {
    BYTE t[2];
    BYTE* p = t;
    PutWordBE(static_cast<WORD>(v), p);
    b.insert(b.end(), t, t + 2);
  }
  void u32(DWORD v) {
    BYTE t[4];
    BYTE* p = t;
    PutDWordBE(v, p);
    b.insert(b.end(), t, t + 4);
  }
  void raw(const void* d, std::size_t n) {
    const BYTE* p = static_cast<const BYTE*>(d);
    if (n) b.insert(b.end(), p, p + n);
  }
};

void Put32(std::vector<BYTE>& v, std::size_t at, DWORD value) {
  BYTE* p = v.data() + at;
  PutDWordBE(value, p);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

}  // namespace

// ---------------------------------------------------------------------------
// The project

CProntoProjectConversion::CProntoProjectConversion() {
  const std::time_t now = std::time(nullptr);
  m_created = qv::LocalSystemTime(now);
}

CProntoProjectConversion::~CProntoProjectConversion() = default;

const std::vector<qv::image::Rgba>& CProntoProjectConversion::Palette() {
  static const std::vector<qv::image::Rgba> palette = [] {
    std::vector<qv::image::Rgba> p;
    for (int i = 0; i < 216; ++i)
      p.push_back(qv::image::Rgba{static_cast<std::uint8_t>((i % 6) * 0x33),
                                  static_cast<std::uint8_t>(((i / 6) % 6) * 0x33),
                                  static_cast<std::uint8_t>((i / 36) * 0x33), 255});
    const unsigned extra[24][3] = {{0xC0, 0xD0, 0xF0}, {0x90, 0xB0, 0xF0}, {0x70, 0x90, 0xD0}, {0x50, 0x70, 0xD0},
                                   {0x30, 0x60, 0xE0}, {0x40, 0x50, 0xE0}, {0x20, 0x40, 0xC0}, {0x20, 0x30, 0xB0},
                                   {0xA0, 0xA0, 0xD0}, {0x70, 0x70, 0xA0}, {0x50, 0x50, 0x90}, {0x30, 0x40, 0x90},
                                   {0x30, 0x30, 0x80}, {0x20, 0x20, 0x70}, {0x10, 0x10, 0x70}, {0x10, 0x10, 0x50},
                                   {0xD0, 0xB0, 0xD0}, {0xB0, 0x90, 0xB0}, {0x90, 0x80, 0x90}, {0xA0, 0x80, 0xA0},
                                   {0x90, 0x80, 0x90}, {0x90, 0x70, 0x90}, {0x80, 0x70, 0x80}, {0x80, 0x60, 0x80}};
    for (const auto& e : extra)
      p.push_back(qv::image::Rgba{static_cast<std::uint8_t>(e[0]), static_cast<std::uint8_t>(e[1]),
                                  static_cast<std::uint8_t>(e[2]), 255});
    const std::uint8_t greys[16] = {0xFF, 0xF0, 0xE0, 0xD0, 0xC0, 0xB0, 0xA0, 0x90,
                                    0x80, 0x70, 0x60, 0x50, 0x40, 0x30, 0x20, 0x10};
    for (std::uint8_t v : greys) p.push_back(qv::image::Rgba{v, v, v, 255});
    return p;
  }();
  return palette;
}

int CProntoProjectConversion::GetNearestIndex(COLORREF colour) {
  const int r = static_cast<int>(colour & 0xFF), g = static_cast<int>((colour >> 8) & 0xFF),
            b = static_cast<int>((colour >> 16) & 0xFF);
  const auto& p = Palette();
  int best = 0;
  long bestDistance = -1;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const long d = (p[i].r - r) * (p[i].r - r) + (p[i].g - g) * (p[i].g - g) + (p[i].b - b) * (p[i].b - b);
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void CProntoProjectConversion::SetHardKeysLableArray(const char* const* labels) {
  if (!labels) return;
  m_labels = std::make_unique<std::vector<std::string>>(4);
  for (int i = 0; i < 4; ++i)
    if (labels[i]) (*m_labels)[static_cast<std::size_t>(i)] = labels[i];
}

void CProntoProjectConversion::SetHardKeysJumpArray(const char* const* jumps) {
  if (!jumps) return;
  m_jumps = std::make_unique<std::vector<std::string>>(4);
  for (int i = 0; i < 4; ++i) {
    if (!jumps[i]) continue;
    std::string name = jumps[i];
    if (StartsWith(name, "home")) name[0] = 'H';
    (*m_jumps)[static_cast<std::size_t>(i)] = name;
  }
}

void CProntoProjectConversion::ReportError(const std::string& text) { ReportCompileError(text.c_str()); }

std::string CProntoProjectConversion::OutputPath() const {
  char* path = ReplaceExtension(nullptr, GetProjectName() ? GetProjectName() : "", ".hex");
  std::string out = path ? path : "";
  FreeString(path);
  return out;
}

int CProntoProjectConversion::AddText(const std::string& text) {
  if (text.size() > 255) {
    ReportError("The text \"" + text.substr(0, 20) +
                "...\" is longer than the 255 characters a text of this remote holds.");
    return -1;
  }
  for (std::size_t i = 0; i < m_texts.size(); ++i)
    if (m_texts[i].label == 0 && m_texts[i].text == text) return static_cast<int>(i);
  m_texts.push_back(Text{text, 0});
  return static_cast<int>(m_texts.size() - 1);
}

bool CProntoProjectConversion::CreateRFCodeOneWay(int command, WORD words[74]) const {
  if (command == 0 || !words) return false;
  const int device = m_rfId + (command - 1) / 64;
  const int symbol = (command - 1) % 64;
  if (device < 16 || device > 255 || symbol < 0) return false;
  int a[5], b[5];
  for (int j = 0; j < 5; ++j) {
    a[j] = kRows[device % 64][(device / 64 + j) % 5] - '0';
    b[j] = kRows[symbol][j] - '0';
  }
  int k = 0;
  for (WORD w : {0, 9, 30, 5}) words[k++] = w;
  for (int rep = 0; rep < 7; ++rep)
    for (int j = 0; j < 5; ++j) {
      words[k++] = static_cast<WORD>(b[j] * 230);
      words[k++] = static_cast<WORD>(a[j] * 230);
    }
  return true;
}

int CProntoProjectConversion::PrepareRF(int command) {
  // A command the remote cannot send (its device number is outside 16 to
  // 255, as with RF id 0) keeps the 74 words 0; the record is still
  // written and referenced.
  std::vector<WORD> words(74, 0);
  CreateRFCodeOneWay(command, words.data());
  for (std::size_t i = 0; i < m_rfCodes.size(); ++i)
    if (m_rfCodes[i] == words) return static_cast<int>(i);
  m_rfCodes.push_back(words);
  return static_cast<int>(m_rfCodes.size() - 1);
}

CImageResource* CProntoProjectConversion::GetDummyPicture() {
  if (!m_dummyPicture) {
    // The remote's own 2 x 2 white picture.
    m_dummyPicture.reset(GetImageClass(""));
    if (m_dummyPicture) m_dummyPicture->SetImage(qv::image::Image(2, 2, qv::image::Rgba{255, 255, 255, 255}));
  }
  return m_dummyPicture.get();
}

int CProntoProjectConversion::BeginConvertProject() {
  const std::string path = OutputPath();
  if (!IsOK2CreateProject(path.c_str(), 1)) return 0;
  SetFirstPage(1);
  m_progressDlg = std::make_unique<CCmplProgressDlg>(m_hwnd, GetProjectName(), GetTarget(), "Pronto Project",
                                                     GetPageCountTotal(), m_progressView);
  m_progressDlg->SetShowDlgFlag(GetCompileDialog());
  m_progressDlg->Open();
  m_texts = {Text{"HOME", 0}, Text{kMaker, 0}, Text{"UDB", 0}};
  CreateDefaultHomePage();
  return 1;
}

void CProntoProjectConversion::CreateDefaultHomePage() {
  const DWORD size = static_cast<DWORD>(pnlGetMaxPageSize());
  const int width = static_cast<int>(size & 0xFFFF), height = static_cast<int>(size >> 16);
  CProntoPageConversion page(this);
  page.SetName("home");
  page.SetSubPage(0);
  page.SetPageWidth(width);
  page.SetPageHeight(height);
  page.SetBackgroundColor(0xFFFFFF);
  SetFirstPage(0);
  page.BeginConvertPage();
  {
    CProntoButtonConversion button(&page, 1, 1);
    button.SetPosition(RECT{0, 0, width, height});
    // The home picture: a plain stand-in of the remote's 240 x 219 picture.
    std::unique_ptr<CImageResource> picture(GetImageClass(""));
    if (picture) {
      picture->SetImage(qv::image::Image(240, 219, qv::image::Rgba{255, 255, 255, 255}));
      button.GetInactiveState(0)->SetImageRes(picture.get());
      button.Export();
    }
  }
  page.Convert();
  page.EndConvertPage();
  SetFirstPage(1);
}

void CProntoProjectConversion::ExportHardKeysLable() {
  if (!m_labels) return;
  for (int i = 0; i < 4; ++i) {
    const std::string& label = (*m_labels)[static_cast<std::size_t>(i)];
    if (label.empty() || label == "No Lable") continue;
    if (label.size() > 255) {
      ReportError("The hard-key label \"" + label.substr(0, 20) +
                  "...\" is longer than the 255 characters a text of this remote holds.");
      continue;
    }
    m_texts.push_back(Text{label, i + 1});
  }
}

void CProntoProjectConversion::ExportHardKeysJump() {
  m_hardKeyLists.clear();
  for (int k = 1; k <= 9; ++k) {
    HardKeyList list;
    list.key = k;
    list.rfIndex = PrepareRF(k);
    if (k <= 4 && m_jumps) {
      const std::string& name = (*m_jumps)[static_cast<std::size_t>(k - 1)];
      if (!name.empty() && name != "No Jump" && name != "None") list.target = name;
    }
    m_hardKeyLists.push_back(list);
  }
}

long CProntoProjectConversion::PagePosition(const std::string& name) const {
  // Texts beginning with "home" in any letter case compare exactly, others
  // without regard to case.
  const bool exact = qv::StartsWithNoCase(name, "home");
  for (std::size_t k = 0; k < m_pages.size() && k < m_pagePositions.size(); ++k) {
    const std::string& other = m_pages[k].name;
    if (exact ? other == name : (qv::EqualNoCase(other, name))) return m_pagePositions[k];
  }
  return -1;
}

int CProntoProjectConversion::PostCmplCleanup() {
  int result = 0;
  if (m_progressDlg) {
    result = m_progressDlg->EndCmplPrj();
    m_progressDlg.reset();
  }
  m_exporting = 0;
  return result;
}

void CProntoProjectConversion::BuildFile() {
  auto actionSize = [](const ActionList& a) { return a.rf ? 20u : 11u; };
  auto hardKeySize = [](const HardKeyList& h) { return h.target.empty() ? 11u : 20u; };
  DWORD pictures = 0, texts = 0, actions = 0, hardKeys = 0, objects = 0;
  std::vector<DWORD> picturePos, textPos;
  for (const Picture& p : m_pictures) {
    picturePos.push_back(80 + pictures);
    pictures += static_cast<DWORD>(p.bytes.size());
  }
  const DWORD textStart = 80 + pictures;
  for (const Text& t : m_texts) {
    textPos.push_back(textStart + texts);
    texts += static_cast<DWORD>(t.text.size() + 1);
  }
  const DWORD rfStart = textStart + texts;
  const DWORD actionStart = rfStart + 160 * static_cast<DWORD>(m_rfCodes.size());
  std::vector<DWORD> actionPos, hardKeyPos;
  for (const ActionList& a : m_actions) {
    actionPos.push_back(actionStart + actions);
    actions += actionSize(a);
  }
  const DWORD hardKeyStart = actionStart + actions;
  for (const HardKeyList& h : m_hardKeyLists) {
    hardKeyPos.push_back(hardKeyStart + hardKeys);
    hardKeys += hardKeySize(h);
  }
  const DWORD objectStart = hardKeyStart + hardKeys;
  std::vector<DWORD> objectPos;
  for (const Object& o : m_objects) {
    objectPos.push_back(objectStart + objects);
    objects += static_cast<DWORD>(o.bytes.size());
  }
  const DWORD pageStart = objectStart + objects;
  m_pagePositions.clear();
  DWORD pagesSize = 0;
  for (const PageRecord& p : m_pages) {
    m_pagePositions.push_back(static_cast<long>(pageStart + pagesSize));
    pagesSize += 10 + 9 * static_cast<DWORD>(p.entries);
  }
  const DWORD total = pageStart + pagesSize + 172;
  const DWORD homeModule = total - 172, deviceModule = total - 86;
  const DWORD padded = (total + 3) & ~DWORD{3};
  auto pageOf = [&](const std::string& name) -> DWORD {
    const long at = PagePosition(name);
    if (at < 0) {
      ReportError("The page \"" + name + "\" that a jump names is not compiled.");
      return 0;
    }
    return static_cast<DWORD>(at);
  };

  Out out;
  out.u32(static_cast<DWORD>(GetVersion()));
  out.u32(0);
  out.u32(0x40A55A40u);
  out.raw("_CCF", 4);
  out.u32(0);
  out.u16(m_created.wYear);
  out.u8(m_created.wMonth);
  out.u8(m_created.wDay);
  out.u16(m_created.wHour);
  out.u8(m_created.wMinute);
  out.u8(m_created.wSecond);
  out.u32(0);
  out.raw("NORV", 4);
  out.u32(0x00061301u);
  out.u32(padded);
  out.u32(64);
  out.u32(homeModule);
  out.u32(deviceModule);
  out.u32(0);
  out.u32(0);
  // System record.
  for (unsigned v : {0u, 0u}) out.u32(v);
  out.u8(0);
  out.u8(0);
  out.u32(0);
  out.u8(0);
  out.u8(1);
  for (const Picture& p : m_pictures) out.raw(p.bytes.data(), p.bytes.size());
  std::vector<DWORD> labelPos(5, 0);
  for (std::size_t j = 0; j < m_texts.size(); ++j) {
    if (m_texts[j].label) labelPos[static_cast<std::size_t>(m_texts[j].label)] = textPos[j];
    out.u8(static_cast<unsigned>(m_texts[j].text.size()));
    out.raw(m_texts[j].text.data(), m_texts[j].text.size());
  }
  for (const std::vector<WORD>& code : m_rfCodes) {
    out.u16(160);
    out.u32(textPos.size() > 2 ? textPos[2] : 0);
    out.u16(0);
    out.u16(0);
    out.u16(0);
    for (WORD w : code) out.u16(w);
  }
  auto rfPos = [&](int index) { return rfStart + 160 * static_cast<DWORD>(index < 0 ? 0 : index); };
  for (std::size_t n = 0; n < m_actions.size(); ++n) {
    const ActionList& a = m_actions[n];
    const std::string target = n == 0 ? (GetFirstPageName() ? GetFirstPageName() : "") : a.target;
    out.u8(static_cast<unsigned>(a.count));
    out.u8(static_cast<unsigned>(a.count));
    if (a.rf) {
      out.u8(1);
      out.u32(0);
      out.u32(rfPos(a.rfIndex));
    }
    out.u8(3);
    out.u32(deviceModule);
    out.u32(pageOf(target));
  }
  for (const HardKeyList& h : m_hardKeyLists) {
    const unsigned count = h.target.empty() ? 1 : 2;
    out.u8(count);
    out.u8(count);
    out.u8(1);
    out.u32(0);
    out.u32(rfPos(h.rfIndex));
    if (!h.target.empty()) {
      out.u8(3);
      out.u32(deviceModule);
      out.u32(pageOf(h.target));
    }
  }
  for (const Object& o : m_objects) {
    std::vector<BYTE> bytes = o.bytes;
    if (o.actionList >= 0) Put32(bytes, 4, actionPos[static_cast<std::size_t>(o.actionList)]);
    auto picture = [&](int i) { return i >= 0 ? picturePos[static_cast<std::size_t>(i)] : 0; };
    if (o.button) {
      Put32(bytes, 18, picture(o.inactivePicture));
      Put32(bytes, 22, picture(o.activePicture));
      Put32(bytes, 26, picture(o.inactivePicture));
      Put32(bytes, 30, picture(o.activePicture));
    } else {
      Put32(bytes, 8, picture(o.inactivePicture));
    }
    out.raw(bytes.data(), bytes.size());
  }
  std::size_t entry = 0;
  for (std::size_t k = 0; k < m_pages.size(); ++k) {
    const PageRecord& p = m_pages[k];
    const bool linked = k >= 1 && k + 1 < m_pages.size();
    out.u32(linked ? static_cast<DWORD>(m_pagePositions[k + 1]) : 0);
    out.u32(textPos[static_cast<std::size_t>(p.nameText)]);
    out.u8(static_cast<unsigned>(p.entries));
    out.u8(static_cast<unsigned>(p.entries));
    for (int e = 0; e < p.entries && entry < m_entries.size(); ++e, ++entry) {
      const Entry& c = m_entries[entry];
      out.u16(static_cast<unsigned>(c.left));
      out.u16(static_cast<unsigned>(c.top));
      out.u32(objectPos[entry]);
      out.u8(c.button ? 1 : 0);
    }
  }
  for (int module : {1, 0}) {
    out.u32(0);
    out.u32(textPos[module == 1 ? 0 : 1]);
    for (int i = 0; i < 3; ++i) out.u32(0);
    for (int key : {2, 3, 9, 8, 7, 6, 5, 1, 4})
      out.u32(static_cast<std::size_t>(key - 1) < hardKeyPos.size() ? hardKeyPos[static_cast<std::size_t>(key - 1)]
                                                                    : 0);
    out.u32(0);
    for (int label : {2, 3, 1, 4}) out.u32(labelPos[static_cast<std::size_t>(label)]);
    const std::size_t first = module == 1 ? 0 : 1;
    out.u32(first < m_pagePositions.size() ? static_cast<DWORD>(m_pagePositions[first]) : 0);
    out.u8(0);
    out.u8(1);
    out.u32(0);
  }
  while (out.b.size() % 4) out.u8(0);
  m_file = std::move(out.b);
}

int CProntoProjectConversion::EndConvertProject() {
  if (GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  if (m_progressDlg && m_progressDlg->IsCanceled()) return PostCmplCleanup();
  ExportHardKeysLable();
  ExportHardKeysJump();
  BuildFile();
  if (GetErrorCount() != 0) {
    m_file.clear();
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  if (WriteWholeOutputFile(qv::NativePath(OutputPath().c_str()), m_file))
    SetTotalUncompressFileSize(static_cast<long>(m_file.size()));
  return PostCmplCleanup();
}

// ---------------------------------------------------------------------------
// Pages

CProntoPageConversion::CProntoPageConversion(CProntoProjectConversion* project) : CPanelPageConversion(project) {}

CProntoProjectConversion* CProntoPageConversion::GetProntoProject() const {
  return dynamic_cast<CProntoProjectConversion*>(GetProject());
}

void CProntoPageConversion::RenameHome(std::string& name) {
  if (StartsWith(name, "home")) name[0] = 'H';
  if (StartsWith(name, "HOME")) name[0] = 'h';
}

int CProntoPageConversion::BeginConvertPage() {
  CProntoProjectConversion* project = GetProntoProject();
  if (!project) return 0;
  if (project->GetPageNumber() >= 1) {
    std::string name = GetName() ? GetName() : "";
    RenameHome(name);
    SetName(name.c_str());
  }
  if (project->IsFirstPage()) {
    project->SetFirstPageName(GetName());
    project->SetFirstPage(0);
  }
  project->IncreasePageNumber();
  m_pageNumber = project->GetPageNumber();
  if (CCmplProgressDlg* dlg = project->GetProgressDlg()) dlg->BeginCmplPage(GetName(), GetControlCountTotal());
  WriteBackGroundColor();
  return 1;
}

void CProntoPageConversion::WriteBackGroundColor() {
  CProntoProjectConversion* project = GetProntoProject();
  if ((GetBackgroundColor() & 0xFFFFFF) == 0xFFFFFF && !GetImageRes()) return;
  CProntoProjectConversion::Entry entry;
  entry.page = m_pageNumber;
  project->Entries().push_back(entry);
  CProntoProjectConversion::Object frame;
  Out o;
  o.u16(static_cast<unsigned>(GetPageWidth()));
  o.u16(static_cast<unsigned>(GetPageHeight()));
  o.u32(0);
  o.u32(0);
  o.u32(0);
  o.u8(0);
  o.u8(0);
  const unsigned colour = static_cast<unsigned>(CProntoProjectConversion::GetNearestIndex(GetBackgroundColor()));
  for (int i = 0; i < 3; ++i) o.u8(colour);
  o.u8(0);
  o.u8(0);
  frame.bytes = o.b;
  if (GetImageRes())
    frame.inactivePicture =
        CProntoButtonConversion::PrepareImageData(GetImageRes(), RECT{0, 0, GetPageWidth(), GetPageHeight()}, this);
  if (frame.inactivePicture < -1) frame.inactivePicture = -1;
  project->Objects().push_back(frame);
  SetControlCountTotal(GetControlCountTotal() + 1);
}

void CProntoPageConversion::CreateDummyRf() {
  CProntoProjectConversion* project = GetProntoProject();
  CImageResource* picture = project->GetDummyPicture();
  if (!picture) return;
  const int height = static_cast<int>(static_cast<DWORD>(pnlGetMaxPageSize()) >> 16);
  CProntoButtonConversion button(this, 1, 1);
  button.SetPosition(RECT{0, height - 2, 2, height});
  button.SetJoin(999);
  button.SetPageJumpName("None");
  button.SetDummyObject(1);
  button.GetInactiveState(0)->SetImageRes(picture);
  button.GetActiveState(0)->SetImageRes(picture);
  button.Export();
}

void CProntoPageConversion::WritePageData() {
  CProntoProjectConversion* project = GetProntoProject();
  const std::string name = GetName() ? GetName() : "";
  const int text = project->AddText(name);
  if (text < 0) return;
  if (GetControlCountTotal() > 255) {
    project->ReportError("[" + name + "]: The page has " + std::to_string(GetControlCountTotal()) +
                         " controls; a page of this remote holds at most 255.");
    return;
  }
  CProntoProjectConversion::PageRecord page;
  page.number = m_pageNumber;
  page.entries = GetControlCountTotal();
  page.nameText = text;
  page.name = name;
  project->Pages().push_back(page);
}

int CProntoPageConversion::Convert() {
  CProntoProjectConversion* project = GetProntoProject();
  if (project && project->GetProgressDlg()) project->GetProgressDlg()->PeekMsgLoop();
  return Export();
}

int CProntoPageConversion::Export() {
  if (!m_hasAction) CreateDummyRf();
  WritePageData();
  return 1;
}

int CProntoPageConversion::EndConvertPage() {
  CProntoProjectConversion* project = GetProntoProject();
  CCmplProgressDlg* dlg = project ? project->GetProgressDlg() : nullptr;
  return dlg ? dlg->EndCmplPage() : 1;
}

void CProntoPageConversion::ProcessingBar() {
  CProntoProjectConversion* project = GetProntoProject();
  if (project && project->GetProgressDlg()) project->GetProgressDlg()->ProcessingPgBar();
}

// ---------------------------------------------------------------------------
// Buttons and frames

CProntoButtonConversion::CProntoButtonConversion(CPageConversion* page, int inactiveCount, int activeCount)
    : CControlConversion(page, inactiveCount, activeCount),
      m_inactive(static_cast<std::size_t>(inactiveCount > 0 ? inactiveCount : 0)),
      m_active(static_cast<std::size_t>(activeCount > 0 ? activeCount : 0)) {}

std::vector<BYTE> CProntoButtonConversion::WriteBitmap2Buffer(const qv::image::Image& indexed) {
  std::vector<BYTE> out;
  const int width = indexed.Width(), height = indexed.Height();
  const auto& indices = indexed.Indices();
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x)
      out.push_back(
          indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]);
  return out;
}

int CProntoButtonConversion::PrepareImageData(CImageResource* image, RECT r, CProntoPageConversion* page) {
  if (!image) return -1;
  CProntoProjectConversion* project = page->GetProntoProject();
  if (!image->HasImage()) image->Load();
  if (!image->HasImage()) return -1;
  const int width = static_cast<int>(r.right - r.left), height = static_cast<int>(r.bottom - r.top);
  if (width <= 0 || height <= 0) return -1;
  if (width > kMaxRowBytes) {
    project->ReportError("[" + std::string(page->GetName() ? page->GetName() : "") + "]: A picture " +
                         std::to_string(width) + " pixels wide does not fit: pictures of this remote are at most " +
                         std::to_string(kMaxRowBytes) + " pixels wide.");
    return -2;
  }
  const std::size_t size =
      (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 8 + 3) & ~std::size_t{3};
  if (size > 0xFFFF) {
    project->ReportError("[" + std::string(page->GetName() ? page->GetName() : "") + "]: A picture of " +
                         std::to_string(width) + " x " + std::to_string(height) +
                         " pixels does not fit a picture record of this remote (at most 65535 bytes).");
    return -2;
  }
  qv::image::Image copy = image->GetImage();
  if ((copy.Width() != width || copy.Height() != height) && !copy.Resample(width, height)) return -1;
  qv::image::ApplyPalette(copy, CProntoProjectConversion::Palette(), 8, qv::image::Dither::None);
  const std::vector<BYTE> pixels = WriteBitmap2Buffer(copy);
  Out rec;
  rec.u16(static_cast<unsigned>(size));
  rec.u16(static_cast<unsigned>(width));
  rec.u16(static_cast<unsigned>(height));
  rec.u8(7);
  rec.u8(1);
  rec.raw(pixels.data(), pixels.size());
  while (rec.b.size() < size) rec.u8(0);
  auto& pictures = project->Pictures();
  for (std::size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i].bytes == rec.b) return static_cast<int>(i);
  pictures.push_back(CProntoProjectConversion::Picture{rec.b});
  return static_cast<int>(pictures.size() - 1);
}

int CProntoButtonConversion::PrepareActions(int count, bool hasJump, bool homePage, bool hasJoin) {
  auto* page = dynamic_cast<CProntoPageConversion*>(GetPage());
  CProntoProjectConversion* project = page->GetProntoProject();
  CProntoProjectConversion::ActionList list;
  list.count = count;
  if (hasJoin) {
    list.rf = true;
    list.rfIndex = project->PrepareRF(GetJoin());
  }
  if (!homePage) {
    std::string target = GetPageJumpName() ? GetPageJumpName() : "None";
    if (hasJoin && !hasJump) target = page->GetName() ? page->GetName() : "";
    list.target = target;
  }
  project->Actions().push_back(list);
  return static_cast<int>(project->Actions().size() - 1);
}

int CProntoButtonConversion::PrepareControl(int check) {
  auto* page = dynamic_cast<CProntoPageConversion*>(GetPage());
  if (!page) return 0;
  CProntoProjectConversion* project = page->GetProntoProject();
  if (m_dummy)
    page->SetControlCountTotal(page->GetControlCountTotal() + 1);
  else if (check && !IsValidPosition(GetPosition(), 0, GetStyle()))
    return 0;
  RECT r = GetPosition();
  if (GetStyle() == 1 || GetStyle() == 2) {
    r.right += 8;
    r.bottom += 8;
  }
  const bool home = page->GetPageNumber() == 1;
  if (!m_jumpName.empty()) {
    std::string renamed = m_jumpName;
    CProntoPageConversion::RenameHome(renamed);
    m_jumpName = renamed;
  }
  const bool hasJump = (!m_jumpName.empty() && m_jumpName != "None") || home;
  const bool hasJoin = GetJoin() != 0;
  CProntoButtonState* inactive = GetInactiveState(0);
  CProntoButtonState* active = GetActiveState(0);
  const bool button = hasJoin || (hasJump && ((active && active->GetImageRes()) || home));
  CProntoProjectConversion::Entry entry;
  entry.left = static_cast<int>(GetPosition().left);
  entry.top = static_cast<int>(GetPosition().top);
  entry.button = button;
  entry.page = page->GetPageNumber();
  CProntoProjectConversion::Object object;
  object.button = button;
  Out o;
  o.u16(static_cast<unsigned>(r.right - r.left));
  o.u16(static_cast<unsigned>(r.bottom - r.top));
  object.bytes = o.b;
  object.bytes.resize(button ? 50 : 23, 0);
  if (button) page->SetAction(1);
  CImageResource* inactivePicture = inactive ? inactive->GetImageRes() : nullptr;
  CImageResource* activePicture = active ? active->GetImageRes() : nullptr;
  object.inactivePicture = PrepareImageData(inactivePicture, r, page);
  if (activePicture == inactivePicture || !button || home)
    object.activePicture = object.inactivePicture;
  else
    object.activePicture = PrepareImageData(activePicture, r, page);
  if (object.inactivePicture < -1 || object.activePicture < -1) return 0;
  if (hasJump || hasJoin || home) {
    const int count = hasJoin && project->GetRfId() != 0 ? 2 : 1;
    object.actionList = PrepareActions(count, hasJump, home, hasJoin);
  }
  project->Entries().push_back(entry);
  project->Objects().push_back(object);
  return 1;
}
