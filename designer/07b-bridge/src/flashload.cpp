// Loading one stored child into the container.
#include <filesystem>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvcore/filetext.h"
#include "qvcore/paths.h"

namespace {

// Control XML files are read whole; none is near this size.
constexpr std::uintmax_t kMaxControlXmlBytes = 16u << 20;

// The error code overload keeps a path that cannot be examined from throwing; it simply counts as
// no file.
bool IsFile(const CString& path) {
  std::error_code error;
  return !path.IsEmpty() && std::filesystem::is_regular_file(qv::NativePath(path), error);
}

}  // namespace

// Returns just the Properties element of a control's XML file, tags included. The name is tried as
// a path first and then as a control name in the system controls folder. A file that cannot be
// read, or lacks either tag, gives an empty string.
CString CFlashContainer::Read_SWF_XML_File(const CString& name) {
  if (!m_pPageHost || !m_pPageHost->HasDocument()) {
    AppMessageBox("Error! Project Doc is NULL. See 'CFlashContainer::Read_SWF_XML_File()'.", MB_OK);
    return CString();
  }
  CString path = name;
  if (!IsFile(path)) path = (GetApp() ? GetApp()->systemControlsFolder : CString()) + "/controls/" + name + ".xml";
  CString whole;
  if (!qv::ReadFileText(path, kMaxControlXmlBytes, whole)) return CString();
  // The opening tag is searched without its closing bracket, so that one with attributes is found
  // too.
  const int start = whole.Find("<Properties");
  if (start < 0) return CString();
  const int end = whole.Find("</Properties>", start);
  if (end < 0) return CString();
  // 13 is the length of "</Properties>", which keeps the closing tag in the result.
  return whole.Mid(start, end + 13 - start);
}

// Wraps the child's XML in a Child element, fills in movie and control name, and hands it to
// SetObjectXml. A subpage reference goes its own way with its own document. While SkipsNow holds,
// nothing is loaded and the result is still 1.
int CFlashContainer::Load_Base_SWF(const CString& swfName, CString xml, mySWF& record, int asNew) {
  if (SkipsNow()) return 1;
  if (!m_pPageHost || !m_pPageHost->HasDocument()) {
    LogMessage("ERROR! Project Doc is NULL in CFlashContainer::Load_Base_SWF()");
    return 0;
  }
  try {
    if (xml.IsEmpty()) xml = Read_SWF_XML_File(swfName);
    if (record.IsSubpageRef)
      return SetObjectXml("LoadSubpageRef", SubpageRefDocument(record.SwfId, xml), record.SwfId, record.Visible);
    // The next free id is only read here, not advanced.
    const int id = asNew ? m_nNextChildId : record.SwfId;
    CString text;
    text.Format("<Child uid='%d'>\n<TargetControl></TargetControl>\n<ControlName></ControlName>\n", id);
    text += xml + "</Child>";
    // The wrapper's empty tags stand before the child's own XML, so the first match is the
    // wrapper's. Text inserted ahead of the closing tag ends up inside the element.
    const int target = text.Find("</TargetControl>");
    if (target >= 0) {
      m_strLoadingChildId.Format("%d", id);
      m_strLoadingFileName = swfName;
      CString movie = swfName;
      if (swfName.Find(".swf") >= 0) {
        const CString folder =
            GetApp() ? (record.IsUserControl ? GetApp()->userControlsFolder : GetApp()->systemControlsFolder)
                     : CString();
        movie = folder + "/controls/" + swfName;
      }
      text = text.Left(target) + movie + text.Mid(target);
    }
    // Searched only now, because inserting the movie has shifted everything behind it.
    const int control = text.Find("</ControlName>");
    if (control >= 0 && record.PropertyRoot)
      text = text.Left(control) + record.PropertyRoot->GetName() + text.Mid(control);
    return SetObjectXml("addChildToCurrentPage", text, id, 1);
  } catch (const std::exception&) {
    return 0;
  }
}
