// The Fennik page conversion: one XML file per page in the current format,
// one page element of the application file in the 1.0.8 format.
#include "qvconvert/fennik.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvprogress/progress.h"

using namespace qv::fennik;

CFennikPageConversion::CFennikPageConversion(CFennikProjectConversion* project) : CPanelPageConversion(project) {}

CFennikPageConversion::~CFennikPageConversion() = default;

void CFennikPageConversion::ProcessingBar() { CPanelPageConversion::ProcessingBar(); }

std::string CFennikPageConversion::PageFileName() const { return std::string(GetName() ? GetName() : "") + ".xml"; }

std::string CFennikPageConversion::GetImageTileName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name + "_tile";
  return name.substr(0, dot) + "_tile" + name.substr(dot);
}

int CFennikPageConversion::Convert() {
  if (CCmplProgressDlg* dlg = GetProject() ? GetProject()->GetProgressDlg() : nullptr) dlg->PeekMsgLoop();
  return Export();
}

int CFennikPageConversion::BeginConvertPage() {
  CFennikProjectConversion* project = GetFennikProject();
  if (project->GetCurrentFormat() == 0) return BeginConvertPageOldFormat();
  const char* name = GetName() ? GetName() : "";
  // The page's file is a file of the archive.
  if (!IsPlainFileName(PageFileName())) {
    project->ReportBadFileName(name, name, PageFileName());
    return 0;
  }
  if (project->IsFirstPage()) {
    // Subpages begun before the first page share the one header.
    if (!project->IsFirstPageHeaderWritten()) project->WriteApplicationHeader();
    if (!IsSubPage()) {
      project->EndAppFile(Escape(name).c_str());
      project->SetFirstPage(0);
    }
  }
  m_file.Open();
  WritePageInfo();
  if (CCmplProgressDlg* dlg = project->GetProgressDlg()) dlg->BeginCmplPage(name, GetControlCountTotal());
  return 1;
}

void CFennikPageConversion::WritePageInfo() {
  XmlOut& out = m_file;
  out << "<?xml version='1.0' encoding='ISO-8859-1' ?>\n";
  out << "<File Type='Page' Version='" << GetFennikProject()->GetFileVersion() << "'"
      << ">\n";
  out << "<Control Type='" << (IsSubPage() ? "Subpage'" : "Page'") << " Name='" << Escape(GetName()) << "'";
  if (pnlIsPropSupport(pnl::kPropPageJumpEffect, 0, -1, "") == 2) {
    out << " Transition='" << static_cast<int>(GetIniTransitionEffect()) << "'";
    const double speed = GetTransitionSpeedIni();
    out << " TransitionDuration='" << (speed == -1.0 ? std::string("-1") : FormatDouble(speed / 100.0)) << "'";
  }
  out << ">\n";
  out << "<Position"
      << " Units='Pixels'"
      << " X='0'"
      << " Y='0'"
      << " />\n";
  out << "<Size"
      << " Units='Pixels'"
      << " Width='" << GetPageWidth() << "'"
      << " Height='" << GetPageHeight() << "'"
      << " />\n";
  out << "<VisualStyles>\n"
      << "<VisualStyle>\n"
      << "<Background>\n";
  CFennikControlConversion::WriteColor(GetBackgroundColor(), GetBackgourndColorFlag(), 0, out);
  out << "</Background>\n";
  if (GetImageFileName() && GetImageRes()) WriteBackgroundImage();
  out << "</VisualStyle>\n"
      << "</VisualStyles>\n";
  if (GetJoin() != 0) {
    out << "<Bindings>\n"
        << "<Binding Id='" << GetJoin() << "'"
        << " Property='PageFlip'/>\n"
        << "</Bindings>\n";
    out << "<Commands>\n"
        << "<Command Action='PageJoin' Id='" << GetJoin() << "'"
        << " Type='Digital'"
        << " />\n"
        << "</Commands>\n";
  }
  WriteHardButtons();
  // The page's control element stays open for the controls.
}

void CFennikPageConversion::WriteBackgroundImage() {
  CFennikProjectConversion* project = GetFennikProject();
  const char* imageName = GetImageFileName();
  const int serial = GetGraphicSerialJoin();
  const int analog = GetGraphicAnalogJoin();
  const char* path = GetDynamicGraphicPath();
  const std::string outName = CFennikControlConversion::GenerateImageFileName(imageName);
  const RECT rect{0, 0, GetPageWidth(), GetPageHeight()};
  CImageResource* res = GetImageRes();
  const int width = res->GetWidth(0);
  const int height = res->GetHeight(0);
  if (project->GetBuildInImageID(imageName) != 0) {
    CFennikControlConversion::WriteImage(rect, imageName, 0, this, 1, -1, path, serial, nullptr, GetRefreshRate(),
                                         width, height, m_fillMode);
  } else {
    if (!IsPlainFileName(outName)) {
      project->ReportBadFileName(GetName(), GetName(), outName);
      return;
    }
    CFennikControlConversion::CreateImageFile(res, outName, this, 0, IsDither(), GetDitherStyle(), 0, 0, rect, 0, 0);
    CFennikControlConversion::WriteImage(rect, outName.c_str(), 0, this, 0, -1, path, serial, nullptr, GetRefreshRate(),
                                         width, height, m_fillMode);
  }
  if (CFennikControlConversion::WriteDynamicGraphic(serial, path, analog, 0, this, m_fillMode)) m_file << "</Image>\n";
}

void CFennikPageConversion::WriteHardButtons() {
  XmlOut& out = m_file;
  for (int i = 0; i < GetMaxHardKeys(); ++i) {
    // The panel's key list counts from 0; the buttons are numbered from 1.
    char label[100] = {0};
    pnlGetHardkeyLabel(label, i, "", sizeof label);
    out << "<Control Type='Button' Name='" << Escape(label) << "'"
        << " HardButtonID='" << i + 1 << "'>";
    const int join = GetHardKeysJoin(i);
    const char* flip = GetHardKeysPageFlip(i);
    bool commands = false;
    if (join != 0) {
      out << "<Bindings>\n"
          << "<Binding Id='" << join << "'"
          << " Type='Digital'"
          << " Property='State'/>\n"
          << "</Bindings>\n";
      out << "<Commands>\n";
      commands = true;
      out << "<Command Action='TouchDown' Id='" << join << "'"
          << " Type='Digital'"
          << " Value='True' />\n";
      out << "<Command Action='TouchUp' Id='" << join << "'"
          << " Type='Digital'"
          << " Value='False' />\n";
    }
    if (flip) {
      if (!commands) out << "<Commands>\n";
      commands = true;
      out << "<Command Action='TouchDown' PageFlip='" << Escape(flip) << "'"
          << " Transition='0' TransitionDuration='-1' />\n";
    }
    if (commands) out << "</Commands>\n";
    out << "</Control>\n";
  }
}

void CFennikPageConversion::ScriptObjectDone() {
  // In the 1.0.8 format the page file is not open and takes nothing.
  m_file << "</ContentArea >\n"
         << "</Control>\n";
  SetScriptObjBegin(0);
  m_listX = 0;
  m_listY = 0;
}

void CFennikPageConversion::PrjCanceled() {
  if (!m_file.IsOpen()) return;
  // The part written so far stays on disk.
  m_file.Close();
  GetFennikProject()->WriteOutputFile(PageFileName(), m_file.Bytes());
}

int CFennikPageConversion::EndConvertPage() {
  CFennikProjectConversion* project = GetFennikProject();
  if (project->GetCurrentFormat() == 0) return EndConvertPageOldFormat();
  if (!m_file.IsOpen()) return 1;
  m_file << "</Control>\n"
         << "</File>\n";
  m_file.Close();
  const long size = m_file.Size();
  project->WriteOutputFile(PageFileName(), m_file.Bytes());
  project->AddTotalXMLFileSize(size);
  FennikFile entry;
  entry.name = PageFileName();
  entry.size = size;
  entry.type = IsSubPage() ? "Subpage" : "Page";
  entry.build = HundredthsStamp(project->Now());
  project->AddFile(entry);
  CCmplProgressDlg* dlg = project->GetProgressDlg();
  return dlg ? dlg->EndCmplPage() : 1;
}

// ---------------------------------------------------------------------------
// 1.0.8 format

int CFennikPageConversion::BeginConvertPageOldFormat() {
  CFennikProjectConversion* project = GetFennikProject();
  const char* name = GetName() ? GetName() : "";
  if (project->IsFirstPage()) {
    if (!project->IsFirstPageHeaderWritten()) project->WriteApplicationHeaderOldFormat();
    if (!IsSubPage()) {
      project->WriteRootPageOldFormat(name);
      project->SetFirstPage(0);
    }
  }
  WritePageInfoOldFormat();
  if (CCmplProgressDlg* dlg = project->GetProgressDlg()) dlg->BeginCmplPage(name, GetControlCountTotal());
  return 1;
}

void CFennikPageConversion::WritePageInfoOldFormat() {
  XmlOut& out = OldStream();
  out << "<Control Name='" << Escape(GetName()) << "'"
      << ">\n";
  out << "<Position>\n"
      << "<X Pixels='0'/>\n"
      << "<Y Pixels='0'/>\n"
      << "</Position>\n";
  out << "<Size>\n"
      << "<Width Pixels='" << GetPageWidth() << "'"
      << "/>\n"
      << "<Height Pixels='" << GetPageHeight() << "'"
      << "/>\n"
      << "</Size>\n";
  out << (IsSubPage() ? "<Type>Subpage</Type>\n" : "<Type>Page</Type>\n");
  out << "<VisualStyle>\n";
  CFennikControlConversion::WriteColorOldFormat("Color", GetBackgroundColor(), GetBackgourndColorFlag(), 0, out);
  if (GetImageFileName() && GetImageRes()) WriteBackgroundImageOldFormat();
  out << "</VisualStyle>\n";
  // The page's join: one command right after the visual style.
  if (GetJoin() != 0)
    CFennikControlConversion::WriteCommandsOldFormat(GetJoin(), "DigitalFeedback", nullptr, "State", nullptr, out);
}

void CFennikPageConversion::WriteBackgroundImageOldFormat() {
  CFennikProjectConversion* project = GetFennikProject();
  XmlOut& out = OldStream();
  const char* imageName = GetImageFileName();
  const int serial = GetGraphicSerialJoin();
  const int analog = GetGraphicAnalogJoin();
  const char* path = GetDynamicGraphicPath();
  const std::string outName = CFennikControlConversion::GenerateImageFileName(imageName);
  const RECT rect{0, 0, GetPageWidth(), GetPageHeight()};
  CImageResource* res = GetImageRes();
  const int width = res->GetWidth(0);
  const int height = res->GetHeight(0);
  if (GetImageType() == 2 && project->GetBuildInImageID(imageName) != 0) {
    CFennikControlConversion::WriteImageOldFormat(rect, outName.c_str(), 0, this, 1, -1, path, serial, nullptr,
                                                  GetRefreshRate(), width, height);
  } else {
    const std::string fileName = GetImageType() == 1 ? GetImageTileName(outName) : outName;
    if (!IsPlainFileName(fileName)) {
      project->ReportBadFileName(GetName(), GetName(), fileName);
      return;
    }
    CFennikControlConversion::CreateImageFile(res, fileName, this, 0, IsDither(), GetDitherStyle(),
                                              GetImageType() != 2 ? 1 : 0, 0, rect, 0, 0);
    CFennikControlConversion::WriteImageOldFormat(rect, fileName.c_str(), 0, this, 0, -1, path, serial, nullptr,
                                                  GetRefreshRate(), width, height);
  }
  bool open = false;
  auto begin = [&] {
    if (!open) CFennikControlConversion::WriteBeginCommands(out);
    open = true;
  };
  if (serial) {
    begin();
    CFennikControlConversion::WriteCommandsOldFormat(serial, "Serial", nullptr, "DynamicGraphic", nullptr, out);
  }
  if (analog) {
    begin();
    CFennikControlConversion::WriteCommandsOldFormat(analog, "AnalogFeedback", nullptr, "DynamicGraphicError", nullptr,
                                                     out);
  }
  if (path && *path && !serial) {
    begin();
    CFennikControlConversion::WriteCommandsOldFormat(0, "Serial", nullptr, "DynamicGraphic", path, out);
  }
  if (open) CFennikControlConversion::WriteEndCommands(out);
}

int CFennikPageConversion::EndConvertPageOldFormat() {
  CCmplProgressDlg* dlg = GetFennikProject()->GetProgressDlg();
  const int result = dlg ? dlg->EndCmplPage() : 1;
  OldStream() << "</Control>\n";
  return result;
}
