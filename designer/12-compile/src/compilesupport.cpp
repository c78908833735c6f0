// The output path, the connection settings, the support operations of the
// compile set-up, the preparation of project content and Run As.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <memory>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/compiledriver.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/odn.h"
#include "qvconvert/velkorproject.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objectroles.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "familysetup.h"

// Holds the helpers around a compile: naming the output, passing connection settings, widgets and
// embedded apps to a conversion, preparing pages, and starting the runtime on the result.
// BuildCompileOutputPath rewrites a path that starts as the project's own, and RunAs builds on it,
// compiles when the output is missing or out of date, stops a running runtime and starts a new
// one. The save-as and backup runs each hand a conversion over to the compiler, keep a plain
// pointer to drive it, and reset m_project when done. The environment declared here is passed on
// to the programs that get started.
extern char** environ;

namespace qv::compile {

namespace {

CString AddressText(const BYTE address[4]) {
  CString text;
  text.Format("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
  return text;
}

// ResolveIPTableEntry picks one of these three by what the project lacks and puts the project path
// or page name in brackets before it.
constexpr const char kBothEmpty[] =
    "The IP Id and IP Address are empty, unable to use default IP information from the project.";
constexpr const char kAddressEmpty[] =
    "The IP address is empty, unable to use default IP information from the project.";
constexpr const char kIdEmpty[] = "The IP Id is empty, unable to use default IP information from the project.";

}  // namespace

// ---------------------------------------------------------------------------
// Output path

int CProjectCompiler::BuildCompileOutputPath(CPathName& path) {
  // Comes first because it may replace the project's output kind, which becomes part of the file
  // name for compiler type 13 below.
  ValidateOutputKind();
  const int compilerType = pnlGetCompilerType();
  const int panelCode = pnlGetPanelCode();
  const int typeNumber = pnlGetPanelType("");
  const CString folder = path.GetDirectory();
  const CString title = path.GetFileTitle();
  if (compilerType == 14) {
    char rack[40] = {0};
    if (pnlGetRackNameForPanel(rack, sizeof rack) != 0) rack[0] = 0;
    // The folder keeps its spaces and only the file name is encoded: "Demo Room" with rack "R"
    // gives "Demo Room.R/Demo_20Room.zip".
    path.SetPath(folder + "/" + title + "." + rack + "/" + EncodeSpaces(title) + ".zip");
    return 1;
  }
  char value[100] = {0};
  // A value from the device data overrides all the extension rules below, but only when the call
  // answers 2.
  if (pnlGetPropInitialValue(90370, value, sizeof value, 1, 3, "") == 2) {
    const CString v(value);
    // Without a slash the whole value is the extension. With one, the part before it is added to
    // the title as a folder and the rest is the extension: ".web/zip" turns "Demo" into
    // "Demo.web/Demo.zip". Either kind of slash will do.
    const int slash = v.FindOneOf("\\/");
    if (slash < 0) {
      path.SetExtension(v);
    } else {
      path.SetPath(folder + "/" + title + v.Left(slash) + "/" + EncodeSpaces(title) + "." + v.Mid(slash + 1));
    }
    return 1;
  }
  // The order of these tests matters: types 7 and 14 get "bin" even where the panel code or
  // compiler type below would give "hex".
  if (typeNumber == 7 || typeNumber == 14) {
    path.SetExtension("bin");
  } else if (panelCode == 1 || panelCode == 7 || panelCode == 5 || compilerType == 10 || compilerType == 12) {
    path.SetExtension("hex");
  } else if (compilerType == 13) {
    const CString p = path.GetPath();
    const int dot = p.ReverseFind('.');
    // Keeps the path up to and including its last dot, so "Demo.abc" with the kind "Browser"
    // becomes "Demo.Browser.bin".
    path.SetPath((dot >= 0 ? p.Left(dot + 1) : p) + m_doc.GetPrjData()->m_strTargetMode + ".bin");
  } else if ((panelCode == 4 && pnlIsPcRuntime(m_doc.GetPanelType())) || (compilerType == 9 && typeNumber != 8)) {
    path.SetExtension("qvx");
  } else {
    // Panel type 8 with compiler type 9 ends here as well, because its package is packed into a
    // single file.
    path.SetExtension("qvz");
  }
  return 1;
}

void CProjectCompiler::ValidateOutputKind() {
  // Changes the project's data and not just a local copy: an output kind the panel does not list
  // is replaced by the first one it does. With the list "Executable - PC|Executable - HPC" the
  // kind "Browser" becomes "Executable - PC". An empty kind is left empty.
  if (pnlIsPropSupport(pnl::kPropOutputKind, 1, 1, "") != 2) return;
  char list[200] = {0};
  if (!pnlGetPropString(90363, 1, list, sizeof list, -1, "")) return;
  CString& kind = m_doc.GetPrjData()->m_strTargetMode;
  if (kind.IsEmpty()) return;
  const CString text(list);
  if (text.Find(kind) >= 0) return;
  const int bar = text.Find('|');
  kind = bar >= 0 ? text.Left(bar) : text;
}

// "Demo Room" becomes "Demo_20Room". It is used for file names in the output path, not for
// folders.
CString CProjectCompiler::EncodeSpaces(const CString& text) {
  CString out(text);
  out.Replace(" ", "_20");
  return out;
}

CString CProjectCompiler::EscapeXmlText(const CString& text) {
  CString out(text);
  // The ampersand has to go first. In the other order the one in "&apos;" would be escaped again
  // and give "&amp;apos;".
  out.Replace("&", "&amp;");
  out.Replace("'", "&apos;");
  return out;
}

// ---------------------------------------------------------------------------
// Connection settings

void CProjectCompiler::SetConnectionSettings(CProjectConversion* conv, BOOL withGateway) {
  // The address is passed on even when DHCP is set or no address was entered; the conversion gets
  // the flag beside it. The gateway's four values are left untouched unless withGateway is set.
  const CPrjData* data = m_doc.GetPrjData();
  conv->SetIPAddress(AddressText(data->m_address));
  conv->SetHostName(data->m_strHostName);
  conv->SetDHCP(data->m_bDHCP);
  conv->SetPortAddress(data->m_nPort);
  if (withGateway) {
    conv->SetGatewayIPAddress(AddressText(data->m_gatewayAddress));
    conv->SetGatewayHostName(data->m_strGatewayHostName);
    conv->SetGatewayDHCP(data->m_bGatewayDHCP);
    conv->SetGatewayPortAddress(data->m_nGatewayPort);
  }
}

BOOL CProjectCompiler::IsIPAddressEmpty() const {
  const BYTE* a = m_doc.GetPrjData()->m_address;
  return a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 0;
}

// Finds the address and IP ID that count for a page, falling back on the project's, and warns when
// the project has nothing to lend. Without a page it only checks the project and writes to neither
// output. The result is 1 on every path, so it tells the caller nothing about a warning.
int CProjectCompiler::ResolveIPTableEntry(CPrjItem* page, char* addressBuffer, std::size_t addressSize, BYTE* ipId) {
  const CPrjData* data = m_doc.GetPrjData();
  if (!page) {
    // A caller that passes a buffer but no page gets no check, and the buffer stays as it was.
    if (addressBuffer) return 1;
    if (data->m_bDHCP) return 1;
    const char* warning = nullptr;
    if (IsIPAddressEmpty() && data->m_nIPID == 0)
      warning = kBothEmpty;
    else if (IsIPAddressEmpty())
      warning = kAddressEmpty;
    else if (data->m_nIPID == 0)
      warning = kIdEmpty;
    if (warning) {
      CString text;
      text.Format("[%s]:%s", static_cast<const char*>(m_doc.GetProjectFilePath()), warning);
      SendMessage(qv::kCompileWarning, 0, text);
    }
    return 1;
  }
  const CPageData* pd = page->GetPageData();
  const BOOL pageZero =
      pd->m_address[0] == 0 && pd->m_address[1] == 0 && pd->m_address[2] == 0 && pd->m_address[3] == 0;
  BOOL addressFromProject = FALSE;
  CString address;
  if (pageZero && !pd->m_bDHCP && !pd->m_bUseProjectSettings) {
    address = AddressText(data->m_address);
    addressFromProject = TRUE;
  } else if (pd->m_bUseProjectSettings && !data->m_bDHCP) {
    address = AddressText(data->m_address);
    addressFromProject = TRUE;
  } else {
    address = AddressText(pd->m_address);
  }
  BOOL idFromProject = FALSE;
  BYTE id = pd->m_nIPID;
  // An ID of 0 means not set. A page with ID 0 in a project with ID 5 gets 5 and is marked as
  // borrowed, which matters for the warnings below.
  if (pd->m_nIPID == 0 || pd->m_bUseProjectSettings) {
    id = data->m_nIPID;
    idFromProject = TRUE;
  }
  // Both results are written before any warning is sent, and either pointer may be null.
  if (addressBuffer) qv::CopyToBuffer(addressBuffer, addressSize, address.view());
  if (ipId) *ipId = id;
  // Only values borrowed from the project are checked. When just the address was borrowed, a
  // project without an ID causes no warning, as the page has its own.
  if (pnlGetPanelCode() == 2 && (addressFromProject || idFromProject)) {
    const char* warning = nullptr;
    if (addressFromProject && idFromProject) {
      if (IsIPAddressEmpty() && data->m_nIPID == 0)
        warning = kBothEmpty;
      else if (IsIPAddressEmpty())
        warning = kAddressEmpty;
      else if (data->m_nIPID == 0)
        warning = kIdEmpty;
    } else if (addressFromProject) {
      if (IsIPAddressEmpty()) warning = kAddressEmpty;
    } else if (data->m_nIPID == 0) {
      warning = kIdEmpty;
    }
    if (warning) {
      // Must be set before the warning goes out: ReportCompileWarning files its line under this
      // context and then empties it.
      m_pendingContext = page->GetPageName();
      CString text;
      text.Format("[%s]:%s", static_cast<const char*>(page->GetPageName()), warning);
      SendMessage(qv::kCompileWarning, 0, text);
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Support operations

void CProjectCompiler::AddWidgetsToConversion(CRuntimeProjectConversion* conv) {
  CWidgetList& widgets = m_doc.GetPrjData()->m_widgets;
  for (int i = 0; i < widgets.GetCount(); ++i) {
    const CWidget* w = widgets.GetAt(i);
    // Widgets not marked for compiling are left out, as are empty places in the list.
    if (!w || !w->m_bCompile) continue;
    // The conversion keeps the record in its list and frees it itself.
    auto obj = std::make_unique<CWidgetObj>();
    obj->SetDefaultPath(w->m_strDefaultPath);
    obj->SetHeight(w->m_nHeight);
    obj->SetJoinHeight(w->m_nJoinHeight);
    obj->SetJoinLeft(w->m_nJoinLeft);
    obj->SetJoinTop(w->m_nJoinTop);
    obj->SetJoinWidth(w->m_nJoinWidth);
    obj->SetLeft(w->m_nLeft);
    obj->SetSerialJoin(w->m_nSerialJoin);
    obj->SetTop(w->m_nTop);
    obj->SetTranslucent(w->m_nTranslucent);
    obj->SetWidth(w->m_nWidth);
    obj->SetPopupMenuJoin(w->m_nPopupMenuJoin);
    // Gives up ownership at the hand-over, or the record would be freed twice. Until then the
    // unique_ptr frees it if a setter throws.
    conv->SetWidgetApp(obj.release());
  }
}

void CProjectCompiler::AddEmbedAppsToConversion(CRuntimeProjectConversion* conv) {
  CEmbedAppList& apps = m_doc.GetPrjData()->m_embedApps;
  for (int i = 0; i < apps.GetCount(); ++i) {
    const CEmbedApp* a = apps.GetAt(i);
    // Unlike the widgets, embedded apps have no compile mark that is tested here, so each one in
    // the list goes in.
    if (!a) continue;
    auto obj = std::make_unique<CEmbedAppObj>();
    obj->SetAppType(a->m_nAppType);
    obj->SetLeft(a->m_nLeft);
    obj->SetTop(a->m_nTop);
    obj->SetWidth(a->m_nWidth);
    obj->SetHeight(a->m_nHeight);
    obj->SetJoinLeft(a->m_nJoinLeft);
    obj->SetJoinTop(a->m_nJoinTop);
    obj->SetJoinWidth(a->m_nJoinWidth);
    obj->SetJoinHeight(a->m_nJoinHeight);
    obj->SetOpenCloseAnalogJoin(a->m_nOpenCloseAnalogJoin);
    // The places in m_cameraJoins are fixed: each index belongs to the setter it is paired with
    // here. 1, 7, 8 and 9 are serial joins, 6 is digital and the others are analog. Code that
    // fills the array has to keep this order.
    obj->SetAnalogCameraTypeJoin(a->m_cameraJoins[0]);
    obj->SetSerialIPAddressJoin(a->m_cameraJoins[1]);
    obj->SetAnalogPortNumberJoin(a->m_cameraJoins[2]);
    obj->SetAnalogVideoCompressionJoin(a->m_cameraJoins[3]);
    obj->SetAnalogFPSJoin(a->m_cameraJoins[4]);
    obj->SetAnalogBrightnessJoin(a->m_cameraJoins[5]);
    obj->SetDigitalStretchToFitJoin(a->m_cameraJoins[6]);
    obj->SetSerialUsernameJoin(a->m_cameraJoins[7]);
    obj->SetSerialPasswordJoin(a->m_cameraJoins[8]);
    obj->SetSerialHTTPCommandJoin(a->m_cameraJoins[9]);
    obj->SetDefaultSerialIPAddress(a->m_strDefaultSerialIPAddress);
    obj->SetDefaultSerialUsername(a->m_strDefaultSerialUsername);
    obj->SetDefaultSerialPassword(a->m_strDefaultSerialPassword);
    obj->SetDefaultSerialHTTPCommand(a->m_strDefaultSerialHTTPCommand);
    obj->SetDefaultAnalogCameraType(a->m_nDefaultAnalogCameraType);
    obj->SetDefaultAnalogPortNumber(a->m_nDefaultAnalogPortNumber);
    obj->SetDefaultAnalogVideoCompression(a->m_nDefaultAnalogVideoCompression);
    obj->SetDefaultAnalogFPS(a->m_nDefaultAnalogFPS);
    obj->SetDefaultAnalogBrightness(a->m_nDefaultAnalogBrightness);
    obj->SetDefaultDigitalStretchToFit(a->m_bDefaultDigitalStretchToFit);
    obj->SetTranslucent(a->m_nTranslucent);
    obj->SetTransEffectInit(a->m_nTransEffectInit);
    obj->SetTransEffectFinal(a->m_nTransEffectFinal);
    obj->SetSerialJoin(a->m_nSerialJoin);
    obj->SetHideTitleBar(a->m_bHideTitleBar);
    obj->SetDisableMinButton(a->m_bDisableMinButton);
    obj->SetDisableMaxButton(a->m_bDisableMaxButton);
    obj->SetDisableCloseButton(a->m_bDisableCloseButton);
    obj->SetDisableResizeButton(a->m_bDisableResizeButton);
    obj->SetDigitalJoin(a->m_nDigitalJoin);
    obj->SetOpenCloseJoinType(a->m_nOpenCloseJoinType);
    obj->SetFileDialogDigitalJoin(a->m_nFileDialogDigitalJoin);
    obj->SetDefaultPath(a->m_strDefaultPath);
    obj->SetDisplayMode(a->m_nDisplayMode);
    obj->SetDiaplayModeJoin(a->m_nDisplayModeJoin);
    obj->SetAutoStart(a->m_bAutoStart);
    // The conversion keeps the record in its list and frees it itself.
    conv->SetEmbedApp(obj.release());
  }
}

int CProjectCompiler::CountObjectsOfType(int typeId) {
  int count = 0;
  // A type the project does not support gives 0 without a walk through the pages.
  if (!m_doc.IsObjectTypeSupported(typeId)) return 0;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->GetPageData()->m_bCompile) continue;
    count += page->CountObjectsOfType(typeId);
  }
  return count;
}

bool CProjectCompiler::ProjectHasObjectOfType(int typeId) {
  // Answers at the first match, so it can cost less than comparing CountObjectsOfType with 0.
  // Pages not marked for compiling do not count in either.
  if (!m_doc.IsObjectTypeSupported(typeId)) return false;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->GetPageData()->m_bCompile) continue;
    const CObList* list = page->GetDrawObjList();
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;)
      if (static_cast<const CDrawObj*>(list->GetNext(pos))->GetClassID() == typeId) return true;
  }
  return false;
}

BOOL CProjectCompiler::ProjectUsesImages() {
  CPrjDocIterator it(&m_doc);
  CStringArray names;  // stays empty until an object names an image
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->GetPageData()->m_bCompile || page->IsSoundManagerPage()) continue;
    // The page's own resource is looked at before its objects, which saves the walk through the
    // list when it names an image.
    if (!page->GetPageData()->GetResContainer().GetResourceName().IsEmpty()) return TRUE;
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* obj = static_cast<CDrawObj*>(list->GetNext(pos));
      if (!obj) continue;
      obj->GetImageNames(names);
      if (names.GetSize() > 0) return TRUE;
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// Preparation of project content

void CProjectCompiler::LinkPageGroupHardKeys() {
  // Sets the page flips of the hard keys for pages in page groups. Group type 2 links a next and a
  // previous key on each compiled member; other types link the next key alone, and only on pages
  // that hold the "PageGroupIndicator" subpage. Type 0 has nothing to link.
  const int groupType = pnlGetPageGroupType("");
  if (groupType == 0) return;
  int prevKey = 0;
  int nextKey = 0;
  if (pnlGetVersionNumeric("") >= 20010017) {
    prevKey = pnlGetPrevNavButton();
    nextKey = pnlGetNextNavButton();
    // A key number below 1 means there is no such key. Type 2 needs both keys, the other types
    // only the next one.
    if (nextKey < 1 || (groupType == 2 && prevKey < 1)) return;
  } else if (groupType == 2) {
    prevKey = 13;
    nextKey = 15;
  } else {
    nextKey = 28;
  }
  m_pageGroupWarnings.RemoveAll();
  BOOL changed = FALSE;
  auto warned = [&](const CString& name) {
    // Looks a page up in the warning list without regard to letter case, so that the previous key
    // does not list a page its next key has already listed.
    for (INT_PTR i = 0; i < m_pageGroupWarnings.GetSize(); ++i)
      if (m_pageGroupWarnings[i].CompareNoCase(name) == 0) return true;
    return false;
  };
  auto link = [&](CPrjItem* page, int keyNumber, CPrjItem* target, bool next, bool indicator) {
    CPageData* pd = page->GetPageData();
    // Key numbers count from 1 and the vector from 0: key 28 is element 27 and needs at least 28
    // entries. A target that was not found ends the link here too.
    if (!target || keyNumber < 1 || keyNumber > static_cast<int>(pd->m_hardKeys.size())) return;
    HARDKEYS* key = pd->m_hardKeys[static_cast<size_t>(keyNumber - 1)].get();
    if (!key) return;
    const CString targetName = target->GetPageName();
    // A flip that leads somewhere else is about to be overwritten, and the page is noted for a
    // warning. If the key flips to "Help" and the next member is "Page2", the page is listed; a
    // key with "(None)" or an empty flip is not.
    BOOL mismatch = key->m_strPageFlip.CompareNoCase("(None)") != 0 && !key->m_strPageFlip.IsEmpty() &&
                    key->m_strPageFlip.CompareNoCase(targetName) != 0;
    // On an indicator page the project's keys are about to be given up as well, which counts as a
    // change to warn about even if the flip already fits.
    if (next && indicator && pd->m_bUseProjectKeys) mismatch = TRUE;
    if (mismatch && (next || !warned(page->GetPageName()))) m_pageGroupWarnings.Add(page->GetPageName());
    // A key that is already right leaves changed alone, so a second run over the same project does
    // not mark it as modified. This has to stay behind the mismatch test, which needs the old
    // values.
    if (key->m_strPageFlip.CompareNoCase(targetName) == 0 && !key->m_nKeyInt0 && !pd->m_bUseProjectKeys) return;
    pd->m_bUseProjectKeys = 0;
    key->m_nKeyInt0 = 0;
    key->m_strPageFlip = targetName;
    changed = TRUE;
  };
  CPageGroupList& groups = m_doc.GetPrjData()->m_pageGroups;
  for (int g = 0; g < groups.GetCount(); ++g) {
    const CPageGroup* group = groups.GetAt(g);
    if (!group) continue;
    // Each member's keys flip to the members after and before it, around
    // the group.
    for (INT_PTR i = 0; i < group->m_members.GetSize(); ++i) {
      const CString& name = group->m_members[i];
      // A member name without a page is skipped. A single missing neighbour only drops its own
      // link, as link returns on a null target.
      CPrjItem* page = m_doc.FindPageByName(name);
      if (!page || !page->GetPageData()->m_bCompile) continue;
      CPrjItem* nextPage = m_doc.FindPageByName(group->GetPageAfter(name));
      CPrjItem* prevPage = m_doc.FindPageByName(group->GetPageBefore(name));
      if (groupType != 2) {
        BOOL indicator = FALSE;
        CObList* list = page->GetDrawObjList();
        for (POSITION pos = list->GetHeadPosition(); pos;) {
          auto* obj = static_cast<CDrawObj*>(list->GetNext(pos));
          const auto* reference = dynamic_cast<const CSubpageReference*>(obj);
          if (reference && reference->GetSubpageName() == "PageGroupIndicator") indicator = TRUE;
        }
        if (indicator) link(page, nextKey, nextPage, true, true);
      } else {
        link(page, nextKey, nextPage, true, false);
        link(page, prevKey, prevPage, false, false);
      }
    }
  }
  // A project that is already modified is left as it is.
  if (changed && !m_doc.IsModified()) m_doc.SetProjectModified(TRUE, TRUE);
}

int CProjectCompiler::ConvertPageNamesToEnglish() {
  // The page names are program text of a single-byte code page unless the
  // program runs with an East-Asian code page.
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  // Asking setlocale with a null name only reads the current locale. With single-byte text or
  // UTF-8 no page is looked at and the answer is 0.
  if (MB_CUR_MAX <= 1 || !locale || std::strstr(locale, "UTF-8")) return 0;
  int result = 0;
  BOOL asked = FALSE;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CString name = page->GetPageName();
    const size_t bytes = std::strlen(name);
    // With no target mbstowcs only counts characters. Two double-byte characters make 4 bytes but
    // 2 characters, and such a name is replaced; equal counts mean single-byte text. A name that
    // is not valid in the code page is skipped.
    const size_t chars = std::mbstowcs(nullptr, name, 0);
    if (chars == static_cast<size_t>(-1) || chars == bytes) continue;
    // The question comes once, at the first such name and before any page is renamed, so a refusal
    // returns 2 with all names unchanged. 0 means nothing to do and 1 that names were replaced.
    if (!asked) {
      asked = TRUE;
      if (AppMessageBox("The page name must be English. Do you want to convert the all the page name and all the "
                        "graphic file name to English?",
                        MB_YESNO) != IDYES)
        return 2;
    }
    CString generated;
    // The counter belongs to the compiler object, so a later run goes on numbering and does not
    // repeat a name this one gave out.
    generated.Format("%s %i", "~Norvane Default PageName", m_generatedNameCounter++);
    page->SetPageName(generated);
    result = 1;
  }
  return result;
}

// ---------------------------------------------------------------------------
// Run As

CString CProjectCompiler::MakeRunAsArguments(const CString& runPath, const CString& address, int ipId, int port,
                                             BOOL secure) {
  // The connection options appear only when port, ID and address are all set; RunAs tests the same
  // three. The ID is written in hexadecimal, so 26 gives "ipid=0X1a". The path is quoted because
  // this is one line of text, unlike the separate arguments RunAs passes.
  CString args;
  if (port != 0 && ipId != 0 && !address.IsEmpty())
    args.Format("\"%s\" -- host=%s ipid=0X%x port=%i enableSSL=%s", static_cast<const char*>(runPath),
                static_cast<const char*>(address), ipId, port, secure ? "true" : "false");
  else
    args.Format("\"%s\"", static_cast<const char*>(runPath));
  return args;
}

namespace {

// Starts the program with the arguments (no shell: each is one argument)
// and does not wait for it; 0 when it could not be started.
pid_t StartProgram(const CString& program, const std::vector<std::string>& args) {
  // All strings are in place before the first pointer is taken. Adding one later could move them
  // and leave argv pointing at freed memory.
  std::vector<std::string> all;
  all.push_back(NativePath(program));
  for (const auto& a : args) all.push_back(a);
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, all[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

// Waits until the process has ended, at most the time given.
void WaitForEnd(pid_t pid, std::chrono::milliseconds limit) {
  // StartProgram gives 0 when nothing was started, and waitpid would take 0 or -1 as a request for
  // other child processes.
  if (pid <= 0) return;
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // With WNOHANG waitpid gives 0 while the process still runs. Its own number or an error ends the
  // loop, and otherwise the time limit does.
  while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

// Starts the runtime on the project's output, compiling first when needed. 0 comes with the reason
// in message, before anything was compiled or started; 1 leaves message empty.
int RunAs(CProjectCompiler& compiler, CString& message) {
  const CString program = compiler.GetHost().RuntimeProgram();
  if (program.IsEmpty()) {
    message = "The runtime program Velkor is not installed: it was not found beside this program or on the PATH.";
    return 0;
  }
  // The design program's own options of the runtime: a setting the
  // runtime would refuse stops Run As before anything is compiled or
  // started, with its reason.
  std::vector<std::string> args;
  if (!compiler.GetHost().RuntimeOptions(args, message)) return 0;
  CPrjDoc& doc = compiler.GetDocument();
  CPathName output(doc.GetProjectFilePath());
  compiler.BuildCompileOutputPath(output);
  CString runPath = output.GetPath();
  char rack[50] = {0};
  if (pnlGetRackNameForPanel(rack, sizeof rack) != 0) rack[0] = 0;
  const CString folder = CPathName(doc.GetProjectFilePath()).GetDirectory();
  const CString title = CPathName(doc.GetProjectFilePath()).GetFileTitle();
  if (CString(rack) == "PELIXUI_VELKOR") runPath = folder + "/" + title + ".pkxprj/" + title + ".pkxp";
  // The runtime-panel family writes its display list into the package
  // folder beside the project: the runtime is started on that file.
  if ((pnlGetPanelCode() == 4 && pnlIsPcRuntime(doc.GetPanelType())) || pnlGetCompilerType() == 9) {
    // With the title "Demo" and the kind "Executable - PC" without simulation this is
    // "Demo.xexe/Demo.qvx" in the project's folder. It replaces the path set above, and panel type
    // 8 replaces it once more.
    runPath = folder + "/" + title + "." + compiler.GetRuntimeOutputSubfolder() + title + ".qvx";
    // A package that the family packed into the project's ".qvz".
    if (pnlGetPanelType("") == 8) {
      CPathName archive(doc.GetProjectFilePath());
      archive.SetExtension("qvz");
      runPath = archive.GetPath();
    }
  }
  if (CString(rack) == "PELIXUI_VELKOR-WEB") runPath = folder + "/" + title + ".pkxprj/PelixVelkor.html";
  // The path must be complete by now, since a missing file is one of the three reasons to compile.
  if (doc.IsModified() || !CPathName(runPath).Exists() || compiler.IsRecompileNeeded())
    compiler.RunCompile(FALSE, FALSE);
  // The web and app targets run from an archive of their output made for
  // the runtime.
  if (CString(rack) == "PELIXUI_VELKOR-WEB" || CString(rack) == "NORVANE_APP")
    runPath = compiler.MakeRunArchive(rack, output.GetPath());
  const CPrjData* data = doc.GetPrjData();
  const int port = static_cast<int>(data->m_nPort);
  const int ipId = data->m_nIPID;
  // The host comes from the gateway's host name, not from the project's own address, and the
  // enableSSL option below is read from m_bGatewayDHCP.
  const CString address = data->m_strGatewayHostName;
  // The options come first: the runtime takes the project as its last
  // plain argument.
  args.push_back(NativePath(runPath));
  if (port != 0 && ipId != 0 && !address.IsEmpty()) {
    char id[8];
    std::snprintf(id, sizeof id, "%x", ipId);
    // Sets the connection options apart from the runtime's own options and the project path before
    // them.
    args.push_back("--");
    args.push_back("host=" + address.str());
    args.push_back(std::string("ipid=0X") + id);
    args.push_back("port=" + std::to_string(port));
    args.push_back(std::string("enableSSL=") + (data->m_bGatewayDHCP ? "true" : "false"));
  }
  // The stop request goes first; the runtime that ran gets a second to end.
  const auto start = std::chrono::steady_clock::now();
  // Waits up to five seconds for the stop request itself to end, and for no time at all if it
  // could not be started.
  WaitForEnd(StartProgram(program, {"stopVelkor"}), std::chrono::milliseconds(5000));
  const auto waited = std::chrono::steady_clock::now() - start;
  // Fills the time since the request up to one second. If it ended after 200 ms, 800 ms are slept;
  // after 3 seconds nothing is added.
  if (waited < std::chrono::milliseconds(1000)) std::this_thread::sleep_for(std::chrono::milliseconds(1000) - waited);
  // The runtime runs on; it is reaped when it ends.
  if (const pid_t runtime = StartProgram(program, args); runtime > 0)
    std::thread([runtime] {
      // The thread outlives this call, so it holds its own copy of the process number and touches
      // nothing else of RunAs.
      int status = 0;
      waitpid(runtime, &status, 0);
    }).detach();
  message.Empty();
  return 1;
}

}  // namespace qv::compile

namespace qv::compile {

// Handles compiler types 5 and 11 and does nothing for the others. No page is converted here: the
// set-up is followed directly by the end step.
void CProjectCompiler::RunSaveAsCompile(const CString& archivePath, const CString& outputPath) {
  const int compilerType = pnlGetCompilerType();
  std::unique_ptr<CPanelProjectConversion> conv;
  if (compilerType == 5)
    conv = std::make_unique<COdnProjectConversion>();
  else if (compilerType == 11)
    conv = m_genericFactory ? m_genericFactory() : std::make_unique<CPanelProjectConversion>();
  else
    return;
  // The pointer is taken before the move, which leaves conv empty. It may be used only until
  // m_project is reset.
  CPanelProjectConversion* p = conv.get();
  SetCurrentProjectConversion(std::move(conv));
  // Set before the set-up starts, so that the conversion already knows its mode there.
  p->SetSaveAsCompileOnly(1);
  if (!BeginProjectConversion(p, outputPath)) {
    m_project.reset();
    return;
  }
  // The archive's name has to be known before the end step runs.
  p->SetOldProjectName(archivePath);
  p->EndConvertProject();
  m_project.reset();
}

void CProjectCompiler::RunQuietBackup() {
  // Projects of another kind get no backup, and nothing is touched.
  if (!m_doc.IsKelvoGraphicsProject()) return;
  auto conv = std::make_unique<COdnProjectConversion>();
  CPanelProjectConversion* p = conv.get();
  SetCurrentProjectConversion(std::move(conv));
  // Holds for the whole run and is cleared on the last line. There is no return between the two,
  // and a new one would have to clear it as well.
  m_quietBackup = TRUE;
  // The themes are kept as the last compile kept them (the project's
  // answer now, as this compiler has seen no compile of it).
  m_themeJoin = NeedsThemeJoin();
  // The conversion writes its package under the output name with the
  // package's extension, so it works under "<title>.bkg.qvz" (and its own
  // staging folder): the package and the folders of the last real compile
  // are never touched. The result is renamed to "<title>.bkg".
  const CString backup = ProjectFolder() + "/" + ProjectTitle() + ".bkg";
  const CString working = backup + ".qvz";
  // The set-up alone (no page goes in) and the end step; neither answer
  // decides anything here.
  BeginProjectConversion(p, working, FindFamilySetup(qv::convert::Family::odn)->hardKeys);
  p->EndConvertProject();
  std::error_code ec;
  const std::string written = NativePath(CString(p->GetCompiledOutput().c_str()));
  // The package is moved only if the end step really wrote one. The rename replaces an older
  // backup of the same name, and the conversion learns the new name only if it worked, so its name
  // still fits the file.
  if (std::filesystem::is_regular_file(written, ec)) {
    std::filesystem::rename(written, NativePath(backup), ec);
    if (!ec) p->SetProjectName(backup);
  }
  if (CheckDisplayListSize(m_doc.GetProjectFilePath())) {
    char rack[100] = {0};
    if (pnlGetRackNameForPanel(rack, sizeof rack) != 0) rack[0] = 0;
    const CString name(rack);
    if (name == "PELIXUI_VELKOR")
      BuildPanelOutputFolder(p);
    else if (name == "PELIXUI_VELKOR-WEB")
      BuildWebOutputFolder(p);
  }
  // Comes after the folder builders, which still need the conversion through p.
  m_project.reset();
  // The conversion's working folders, named for the backup alone, go.
  for (const char* folder : {".bkg.Odn", ".bkg.pnl"})
    std::filesystem::remove_all(NativePath(ProjectFolder() + "/" + ProjectTitle() + folder), ec);
  RestoreShrunkImages();
  m_quietBackup = FALSE;
}

int CProjectCompiler::RemoveCompanionFolder() { return RemoveCompanionFolderOf(m_doc.GetProjectFilePath()); }

// Removes "<title>.zkge" beside the project. A missing folder is no error, and the answer is 1
// whatever could be removed.
int RemoveCompanionFolderOf(const CString& projectPath) {
  const CPathName path(projectPath);
  const CString folder = path.GetDirectory() + "/" + path.GetFileTitle() + ".zkge";
  // Passing an error code keeps the file system calls that take it from throwing on a file that
  // cannot be removed.
  std::error_code ec;
  const std::string native = NativePath(folder);
  if (std::filesystem::is_directory(native, ec)) {
    // Only the files of the folder go, then the folder (when it is empty).
    for (const auto& entry : std::filesystem::directory_iterator(native, ec))
      if (entry.is_regular_file(ec) || entry.is_symlink(ec)) std::filesystem::remove(entry.path(), ec);
    // This call deletes a folder only when it is empty, so one that still holds a subfolder stays,
    // with that subfolder untouched.
    std::filesystem::remove(native, ec);
  }
  return 1;
}

}  // namespace qv::compile
