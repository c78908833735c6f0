// The Fennik page conversion: one XML file per page in the current format,
// one page element of the application file in the 1.0.8 format.
#include <tinyxml.h>

#include "qvconvert/fennik.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"

using namespace qv::fennik;

CFennikPageConversion::CFennikPageConversion(CFennikProjectConversion* project) : CPanelPageConversion(project) {
  ResetScratch();
}

CFennikPageConversion::~CFennikPageConversion() = default;

void CFennikPageConversion::ResetScratch() {
  m_scratch = std::make_unique<TiXmlElement>("Scratch");
  m_cursor.Reset(m_scratch.get());
}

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
      project->EndAppFile(name);
      project->SetFirstPage(0);
    }
  }
  m_doc = std::make_unique<TiXmlDocument>();
  m_doc->InsertEndChild(TiXmlDeclaration("1.0", "ISO-8859-1", ""));
  TiXmlElement* file = m_doc->InsertEndChild(TiXmlElement("File"))->ToElement();
  SetAttr(file, "Type", "Page");
  SetAttr(file, "Version", project->GetFileVersion());
  m_cursor.Reset(file);
  m_open = true;
  WritePageInfo();
  if (CCmplProgressDlg* dlg = project->GetProgressDlg()) dlg->BeginCmplPage(name, GetControlCountTotal());
  return 1;
}

void CFennikPageConversion::WritePageInfo() {
  TiXmlElement* control = m_cursor.Open("Control");
  SetAttr(control, "Type", IsSubPage() ? "Subpage" : "Page");
  SetAttr(control, "Name", GetName() ? GetName() : "");
  if (pnlIsPropSupport(20640, 0, -1, "") == 2) {
    SetAttr(control, "Transition", static_cast<int>(GetIniTransitionEffect()));
    const double speed = GetTransitionSpeedIni();
    SetAttr(control, "TransitionDuration", speed == -1.0 ? std::string("-1") : FormatDouble(speed / 100.0));
  }
  // The controls of the page go into this element; Close never leaves it.
  m_cursor.Reset(control);
  TiXmlElement* position = m_cursor.Leaf("Position");
  SetAttr(position, "Units", "Pixels");
  SetAttr(position, "X", 0);
  SetAttr(position, "Y", 0);
  TiXmlElement* size = m_cursor.Leaf("Size");
  SetAttr(size, "Units", "Pixels");
  SetAttr(size, "Width", GetPageWidth());
  SetAttr(size, "Height", GetPageHeight());
  m_cursor.Open("VisualStyles");
  m_cursor.Open("VisualStyle");
  m_cursor.Open("Background");
  CFennikControlConversion::WriteColor(GetBackgroundColor(), GetBackgourndColorFlag(), 0, m_cursor);
  m_cursor.Close();
  if (GetImageFileName() && GetImageRes()) WriteBackgroundImage();
  m_cursor.Close();
  m_cursor.Close();
  if (GetJoin() != 0) {
    m_cursor.Open("Bindings");
    TiXmlElement* b = m_cursor.Leaf("Binding");
    SetAttr(b, "Id", GetJoin());
    SetAttr(b, "Property", "PageFlip");
    m_cursor.Close();
    m_cursor.Open("Commands");
    TiXmlElement* c = m_cursor.Leaf("Command");
    SetAttr(c, "Action", "PageJoin");
    SetAttr(c, "Id", GetJoin());
    SetAttr(c, "Type", "Digital");
    m_cursor.Close();
  }
  WriteHardButtons();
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
    CFennikControlConversion::WriteImage(rect, outName.c_str(), 0, this, 0, -1, path, serial, nullptr,
                                         GetRefreshRate(), width, height, m_fillMode);
  }
  if (CFennikControlConversion::WriteDynamicGraphic(serial, path, analog, 0, this, m_fillMode)) m_cursor.Close();
}

void CFennikPageConversion::WriteHardButtons() {
  for (int i = 0; i < GetMaxHardKeys(); ++i) {
    char label[100] = {0};
    pnlGetHardkeyLabel(label, i + 1, "", sizeof label);
    TiXmlElement* control = m_cursor.Open("Control");
    SetAttr(control, "Type", "Button");
    SetAttr(control, "Name", label);
    SetAttr(control, "HardButtonID", i + 1);
    const int join = GetHardKeysJoin(i);
    const char* flip = GetHardKeysPageFlip(i);
    bool commands = false;
    if (join != 0) {
      m_cursor.Open("Bindings");
      TiXmlElement* b = m_cursor.Leaf("Binding");
      SetAttr(b, "Id", join);
      SetAttr(b, "Type", "Digital");
      SetAttr(b, "Property", "State");
      m_cursor.Close();
      m_cursor.Open("Commands");
      commands = true;
      const char* values[2] = {"True", "False"};
      const char* actions[2] = {"TouchDown", "TouchUp"};
      for (int k = 0; k < 2; ++k) {
        TiXmlElement* c = m_cursor.Leaf("Command");
        SetAttr(c, "Action", actions[k]);
        SetAttr(c, "Id", join);
        SetAttr(c, "Type", "Digital");
        SetAttr(c, "Value", values[k]);
      }
    }
    if (flip) {
      if (!commands) m_cursor.Open("Commands");
      commands = true;
      TiXmlElement* c = m_cursor.Leaf("Command");
      SetAttr(c, "Action", "TouchDown");
      SetAttr(c, "PageFlip", flip);
      SetAttr(c, "Transition", 0);
      SetAttr(c, "TransitionDuration", -1);
    }
    if (commands) m_cursor.Close();
    m_cursor.Close();
  }
}

void CFennikPageConversion::ScriptObjectDone() {
  if (m_open) {
    m_cursor.Close();  // ContentArea
    m_cursor.Close();  // the list's Control
  }
  SetScriptObjBegin(0);
  m_listX = 0;
  m_listY = 0;
}

void CFennikPageConversion::PrjCanceled() {
  if (!m_open) return;
  // The part written so far stays on disk.
  GetFennikProject()->WriteOutputFile(PageFileName(), PrintDocument(*m_doc));
  m_doc.reset();
  m_open = false;
  ResetScratch();
}

int CFennikPageConversion::EndConvertPage() {
  CFennikProjectConversion* project = GetFennikProject();
  if (project->GetCurrentFormat() == 0) return EndConvertPageOldFormat();
  if (!m_open) return 1;
  const std::string bytes = PrintDocument(*m_doc);
  m_doc.reset();
  m_open = false;
  ResetScratch();
  const long size = static_cast<long>(bytes.size());
  project->WriteOutputFile(PageFileName(), bytes);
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
  XmlCursor& out = OldStream();
  SetAttr(out.Open("Control"), "Name", GetName() ? GetName() : "");
  out.Open("Position");
  SetAttr(out.Leaf("X"), "Pixels", 0);
  SetAttr(out.Leaf("Y"), "Pixels", 0);
  out.Close();
  out.Open("Size");
  SetAttr(out.Leaf("Width"), "Pixels", GetPageWidth());
  SetAttr(out.Leaf("Height"), "Pixels", GetPageHeight());
  out.Close();
  out.TextLeaf("Type", IsSubPage() ? "Subpage" : "Page");
  out.Open("VisualStyle");
  CFennikControlConversion::WriteColorOldFormat("Color", GetBackgroundColor(), GetBackgourndColorFlag(), 0, out);
  if (GetImageFileName() && GetImageRes()) WriteBackgroundImageOldFormat();
  out.Close();
  if (GetJoin() != 0)
    CFennikControlConversion::WriteCommandsOldFormat(GetJoin(), "DigitalFeedback", nullptr, "State", nullptr, out);
}

void CFennikPageConversion::WriteBackgroundImageOldFormat() {
  CFennikProjectConversion* project = GetFennikProject();
  XmlCursor& out = OldStream();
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
    if (!open) out.Open("Commands");
    open = true;
  };
  if (serial) {
    begin();
    CFennikControlConversion::WriteCommandsOldFormat(serial, "Serial", nullptr, "DynamicGraphic", nullptr, out);
  }
  if (analog) {
    begin();
    CFennikControlConversion::WriteCommandsOldFormat(analog, "AnalogFeedback", nullptr, "DynamicGraphicError",
                                                     nullptr, out);
  }
  if (path && *path && !serial) {
    begin();
    CFennikControlConversion::WriteCommandsOldFormat(0, "Serial", nullptr, "DynamicGraphic", path, out);
  }
  if (open) out.Close();
}

int CFennikPageConversion::EndConvertPageOldFormat() {
  CCmplProgressDlg* dlg = GetFennikProject()->GetProgressDlg();
  const int result = dlg ? dlg->EndCmplPage() : 1;
  OldStream().Close();
  return result;
}
