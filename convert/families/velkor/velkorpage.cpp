// The page record of the runtime display list.
#include "qvconvert/velkorpage.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bytes.h"
#include "qvconvert/velkorcontrols.h"
#include "qvconvert/velkorproject.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"

using qv::velkor::ByteWriter;
using qv::velkor::RecordLimitError;

// Fills out from the right: each pass takes the number after the last dot and cuts it off, and
// what is left goes into out[0]. "10.5" gives 10, 0, 0, 5: the 5 goes to out[3], no dot is left
// for out[2] and out[1], and the 10 ends in out[0]. Null or empty text gives four 0x30 bytes, not
// zeros.
void ParseDottedAddress(const char* text, unsigned char out[4]) {
  if (!text || !*text) {
    std::memset(out, 0x30, 4);
    return;
  }
  std::string s(text, strnlen(text, 99));
  for (int i = 3; i > 0; --i) {
    const std::size_t dot = s.rfind('.');
    if (dot == std::string::npos) {
      out[i] = 0;
      continue;
    }
    // The mask keeps the low byte, so 300 is stored as 44. Text that holds no number counts as 0.
    out[i] = static_cast<unsigned char>(std::atoi(s.c_str() + dot + 1) & 0xFF);
    s.resize(dot);
  }
  out[0] = static_cast<unsigned char>(std::atoi(s.c_str()) & 0xFF);
}

CVelkorPageConversion::CVelkorPageConversion(CVelkorProjectConversion* project) : CRuntimePageConversion(project) {
  CVelkorPageConversion::Initialize();
}

CVelkorPageConversion::CVelkorPageConversion(const CVelkorPageConversion& other) : CRuntimePageConversion(other) {
  m_defaultNavObjName = other.m_defaultNavObjName;
}

CVelkorPageConversion& CVelkorPageConversion::operator=(const CVelkorPageConversion& other) {
  if (this == &other) return *this;
  CPageConversion::CopyPage(other);
  CopyPage(other);
  return *this;
}

CVelkorPageConversion::~CVelkorPageConversion() = default;

void CVelkorPageConversion::Initialize() {
  CPanelPageConversion::Initialize();
  m_defaultNavObjName = 0;
}

// A page of another family can be the source: the cast then gives null and m_defaultNavObjName
// keeps its present value.
void CVelkorPageConversion::CopyPage(const CPageConversion& other) {
  CPanelPageConversion::CopyPage(other);
  if (const auto* v = dynamic_cast<const CVelkorPageConversion*>(&other)) m_defaultNavObjName = v->m_defaultNavObjName;
}

CPageConversion* CVelkorPageConversion::CreateCopy() { return new CVelkorPageConversion(*this); }

CRuntimeProjectConversion* CVelkorPageConversion::GetRuntimeProject() const {
  return dynamic_cast<CRuntimeProjectConversion*>(m_project);
}

// The first page that is not a subpage gives the project its first page name, and clearing the
// flag keeps later pages from replacing it. The sound page is recognised by its name alone, so the
// name must be set before this call.
int CRuntimePageConversion::BeginConvertPage() {
  CPanelProjectConversion* project = GetPanelProject();
  if (!project) return 1;
  if (project->IsFirstPage() && !IsSubPage()) {
    project->SetFirstPageName(GetName());
    project->SetFirstPage(0);
  }
  if (GetName() && std::strcmp(GetName(), kSoundManagerPageName) == 0) project->SetSoundPage(1);
  if (CCmplProgressDlg* dlg = project->GetProgressDlg()) dlg->BeginCmplPage(GetName(), GetControlCountTotal());
  return 1;
}

// Returns 0 only when this is the sound page, the project has no key click yet and AddKeyClickData
// could not add one. Convert then leaves the page out of the display list.
int CRuntimePageConversion::TakeKeyClickOnSoundPage() {
  CPanelProjectConversion* project = GetPanelProject();
  if (project)
    if (CCmplProgressDlg* dlg = project->GetProgressDlg()) dlg->PeekMsgLoop();
  if (GetName() && std::strcmp(GetName(), kSoundManagerPageName) == 0 && project && !project->HasKeyClick())
    return AddKeyClickData();
  return 1;
}

void CRuntimePageConversion::WritePageHead(ByteWriter& w) {
  w.U8(IsSubPage() ? 1u : 0u);
  w.U32(static_cast<std::uint32_t>(GetBackgroundColor()));
  w.U16(GetBackgourndColorFlag());
  w.U8(static_cast<unsigned>(GetImageType()) & 0xFF);
  w.S32(GetJoin());
  w.S32(GetPageWidth());
  w.S32(GetPageHeight());
  w.U8(static_cast<unsigned>(IsVirtualFeedback()));
  w.U16(GetCID());
  const CPanelProjectConversion* project = GetPanelProject();
  w.U32(static_cast<std::uint32_t>(project ? project->GetPortAddress() : 0));
  unsigned char address[4];
  ParseDottedAddress(GetIPAddress(), address);
  w.Raw(address, 4);
  w.U16(GetIniTransitionEffect());
  w.U16(GetFinalTransitionEffect());
}

void CRuntimePageConversion::WritePageDisplay(ByteWriter& w) {
  const CPanelProjectConversion* project = GetPanelProject();
  // The host name is passed only under DHCP. The field is written in both cases, so the fields
  // after it keep their order.
  w.Text(project && project->ISDHCP() ? project->GetHostName() : nullptr, "The host name");
  w.U8(static_cast<unsigned>(GetSubPageDisplyMode()));
  w.U8(static_cast<unsigned>(GetPopupFlag()));
  w.S32(GetPopupLeft());
  w.S32(GetPopupTop());
  w.S32(GetPopupJoinLeft());
  w.S32(GetPopupJoinTop());
  w.S32(GetPopupJoinWidth());
  w.S32(GetPopupJoinHeight());
  w.U8(static_cast<unsigned>(GetPopupPressLocation()));
  w.U8(static_cast<unsigned>(GetTranslucent()));
}

int CVelkorPageConversion::Convert() {
  if (TakeKeyClickOnSoundPage() == 0) return 1;
  return Export();
}

// Builds the page record in memory: length, name, head, background graphic, the control records,
// then the display fields. The project gets the block only when the record is complete; a field
// over its limit throws, and the page is reported instead of being added.
int CVelkorPageConversion::Export() {
  CRuntimeProjectConversion* project = GetRuntimeProject();
  if (!project) return 1;
  const bool hasImage = GetImageFileName() && GetImageRes();
  char* imageName = nullptr;
  const RECT full{0, 0, GetPageWidth(), GetPageHeight()};
  // The name is generated once and used twice, in the page record and for the image data below, so
  // that the record refers to the image that is stored. The depth, dither and rectangle arguments
  // must stay in step with those calls.
  if (hasImage)
    imageName = project->GenerateIamgeName(GetImageFileName(), 24, 0, IsDither(), GetDitherStyle(), full, 0, 0, 0,
                                           GetImageType() != 2);
  try {
    ByteWriter w(1024);
    // Part A.
    w.Reserve32();
    w.Text(GetName(), "The page name");
    WritePageHead(w);
    if (hasImage)
      PrepareBackground(w, imageName, full);
    else
      CVelkorControlConversion::PrepareGraphic(w, 0, nullptr, 0, 0, 0, 0, GetDitherStyle(), full, IsDither(), this, 0,
                                               GetGraphicSerialJoin(), GetGraphicAnalogJoin(), GetDynamicGraphicPath(),
                                               GetRefreshRate(), 0, 0);
    // Field 17 counts the records that follow, which is what the reader
    // reads: controls that were left out are not counted.
    int records = 0;
    // The first walk over the blocks only counts and sums them, because the count stands before
    // the records and the sum lets the buffer grow once.
    std::size_t bytes = 0;
    for (const CDataBlock* b = GetControlBlocks(); b; b = b->next) {
      ++records;
      bytes += b->size;
    }
    w.Count(records, "objects on the page");
    // Part B.
    w.Bytes().reserve(w.Size() + bytes + 64);
    for (const CDataBlock* b = GetControlBlocks(); b; b = b->next) w.Raw(b->data, b->size);
    // Part C.
    WritePageDisplay(w);
    // The record is two bytes longer in navigation mode 2 only. The length is closed after this
    // field so that it covers it.
    if (project->GetNavigationMode() == 2) w.U16(static_cast<unsigned>(m_defaultNavObjName));
    w.CloseLength(0);
    project->GetPageList().Append(w.TakeBlock());
  } catch (const RecordLimitError& e) {
    const std::string text = std::string(e.what()) + "; the page has not been compiled.";
    project->ReportRecordError(GetName() ? GetName() : "", "", text.c_str());
  }
  if (hasImage)
    CVelkorControlConversion::PrepareImageData(GetImageRes(), imageName, this, 0, IsDither(), GetDitherStyle(),
                                               GetImageType() != 2, IsCompress(), 0, full, 0, 0);
  CProjectConversion::FreeString(imageName);
  return 1;
}

void CVelkorPageConversion::PrepareBackground(ByteWriter& w, const char* imageName, RECT full) {
  CVelkorControlConversion::PrepareGraphic(w, 1, imageName, 0, 0, 0, 0, GetDitherStyle(), full, IsDither(), this, 24,
                                           GetGraphicSerialJoin(), GetGraphicAnalogJoin(), GetDynamicGraphicPath(),
                                           GetRefreshRate(), 0, 0);
}

// Returns 1 when the key click was handed to a sound control of this page, and 0 when there is
// none to add: no runtime project, a reduced model target, no file name configured, or a file that
// is missing or empty.
int CVelkorPageConversion::AddKeyClickData() {
  CRuntimeProjectConversion* project = GetRuntimeProject();
  if (!project) return 0;
  char keyClick[100] = {0};
  bool asked = false;
  bool none = false;
  // From this version on the configured name is asked for, and an empty answer means no key click
  // at all. Before it the default file name is used without asking.
  if (pnlGetVersionNumeric("") >= 1005013) {
    asked = true;
    if (!pnlGetKeyclickFileName(keyClick, 50, "") || !*keyClick) none = true;
  }
  if (qv::velkor::IsReducedModelTarget(project->GetTarget()) || none) return 0;
  const std::string fileName = asked ? keyClick : "DefaultKeyClick.wav";
  const std::string path = qv::ProgramFolder() + "/" + fileName;
  std::ifstream in(qv::NativePath(path.c_str()), std::ios::binary);
  std::vector<char> bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A missing file and an empty one are treated alike, with a warning and not an error, so the
  // compile goes on without the key click.
  if (bytes.empty()) {
    const std::string warning = "[Missing Sound file]:" + path;
    project->SendCompileMessage(qv::kCompileWarning, 10, warning.c_str());
    return 0;
  }
  CVelkorSoundControlConversion sound(this, 1);
  sound.SetFileName(fileName.c_str());
  sound.SetDataSize(static_cast<int>(bytes.size()));
  sound.SetData(bytes.data());
  sound.SetJoin(-1);
  sound.Convert();
  return 1;
}
