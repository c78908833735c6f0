// The definition-file path check of Kelvo Graphics projects and the
// project GUID.
#include <random>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/docutil.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvproperties/property.h"
#include "qvsettings/profile.h"

namespace qv::document {

// Works on its own copy, so the caller's text stays as it was. Each forbidden character becomes
// one underscore, which keeps the length unchanged: "Room_Main/1_Lamp?.ced" turns into
// "Room_Main_1_Lamp_.ced". Pass a bare file name only, because separators and the drive colon are
// replaced too.
CString CleanDefinitionFileName(CString name) {
  for (const char c : {'*', '?', '\\', '|', '/', ':', '"', '<', '>'}) name.Replace(c, '_');
  return name;
}

CString NewGuidText() {
  // Seeded once, on the first call; later calls continue the same sequence instead of building a
  // new engine.
  static std::mt19937_64 engine{std::random_device{}()};
  // Drawn as unsigned and narrowed afterwards, because the standard distribution is not defined
  // for character types.
  std::uniform_int_distribution<unsigned> byte(0, 255);
  unsigned char b[16];
  for (unsigned char& x : b) x = static_cast<unsigned char>(byte(engine));
  // A random (version 4) GUID.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  // Keeps the low six bits and sets the top two to 10, the variant mark: 0xFF becomes 0xBF, so the
  // 17th hex digit is 8, 9, A or B.
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  CString text;
  text.Format("%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2], b[3], b[4],
              b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace qv::document

namespace {

constexpr int kPathLimit = 260;
// Lower edge of the warning band, itself outside it: a path of 210 characters passes quietly, one
// of 211 is logged as close.
constexpr int kPathNearLimit = 210;

}  // namespace

// Works out the paths a compile would generate for each control, without touching the disk. Every
// finding goes to the log at once, while the two counters decide which single message box closes
// the check.
void CPrjDoc::CheckDefinitionFilePaths() {
  if (!IsKelvoGraphicsProject()) return;
  const CPathName project(GetPathName());
  const CString title = project.GetFileTitle();
  // With the directory "D:/Jobs" and the title "Room" this is "D:/Jobs/Room.zkge", and a control's
  // file is measured as "D:/Jobs/Room.zkge/Room_Main_Lamp.ced".
  const CString companion = project.GetDirectory() + "/" + title + ".zkge";
  const CString projectDefinition = qv::document::CleanDefinitionFileName(title + ".zkgd");
  // Shared by all calls of the lambda below, so a header is logged only before the first entry of
  // its sort.
  bool exceededHeader = false, closeHeader = false;
  int exceeded = 0, close = 0;
  // One path: its lines when it is above the limit or close to it.
  auto check = [&](const CString& path, const CString& object, const CString& page, const char* overText,
                   const char* nearText) {
    const int length = path.GetLength();
    if (length > kPathLimit) {
      if (!exceededHeader) LogMessage(overText);
      exceededHeader = true;
      ++exceeded;
    } else if (length > kPathNearLimit && length < kPathLimit) {
      if (!closeHeader) LogMessage(nearText);
      closeHeader = true;
      ++close;
    } else {
      return;
    }
    LogMessage("~CONTROL : " + object);
    LogMessage("~PAGE : " + page);
    LogMessage("~PATH : " + path);
    LogMessage("~.");
  };
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->IsPageGroup() || page->GetPageName() == CPrjItem::kDummyFlashPage) continue;
    for (const auto& child : page->GetFlashContainer().Children()) {
      if (!child || !child->PropertyRoot) continue;
      const CProperty* named = child->PropertyRoot->FindPropertyByName("ObjectName", 1);
      // The "ObjectName" property wins; the child's own name stands in when the property is
      // missing or empty.
      const CString object = named && !named->GetValue().IsEmpty() ? named->GetValue() : child->Name;
      const CString control =
          qv::document::CleanDefinitionFileName(title + "_" + page->GetPageName() + "_" + object + ".ced");
      check(companion + "/" + control, object, page->GetPageName(),
            "~The following control generating a CED file will exceed the windows path limitations. Compile will "
            "fail.",
            "~The following control generating CED file are close to exceeding the windows path limitations.");
      // This path does not depend on the control, but it is measured once per control so that the
      // log names each control concerned.
      check(companion + "/" + projectDefinition, object, page->GetPageName(),
            "~The following control generating ZKGD file will exceed the windows path limitations. Compile will "
            "fail.",
            "~The following control generating ZKGD file are close to exceeding the windows path limitations.");
    }
  }
  // "True" is the default handed to the lookup. Only the first character is judged, so "true", "T"
  // and "1" switch the CED wording on. The setting changes the message text alone; both paths have
  // been measured by now.
  const CString setting = qv::GetProfileText(GetProgram().GetIniFilePath(), "Properties", "GenerateCEDFiles", "True");
  const bool ced = !setting.IsEmpty() && (setting[0] == 'T' || setting[0] == 't' || setting[0] == '1');
  const CString kind = ced ? "CED/ZKGD" : "ZKGD";
  // While the configuration tool drives the program the log says it all.
  if (GetProgram().IsWizardMode()) return;
  CString text;
  // Exceeded paths take precedence: with 2 exceeded and 5 close only the stronger warning pops up,
  // and the close ones are found in the log.
  if (exceeded > 0) {
    text.Format(
        "WARNING! The controls listed in the output window that are generating %s files would exceed the "
        "windows path limitations.\nPlease move the %s and %s to a shorter path name or compile will fail.",
        kind.GetString(), project.GetFileName().GetString(), kind.GetString());
    Report(text, MB_ICONWARNING);
  } else if (close > 0) {
    text.Format(
        "WARNING! The controls listed in the output window that are generating %s files are close to "
        "exceeding the windows path limitations.",
        kind.GetString());
    Report(text, MB_ICONWARNING);
  }
}

void CPrjDoc::NewProjectGuid() { m_prjData.m_strGuid = qv::document::NewGuidText(); }
