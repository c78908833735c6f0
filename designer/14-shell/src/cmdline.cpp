/*
 * Turns program arguments into the fields of a command line object. ParseCommandLine skips the
 * program name, strips the leading mark from a switch or converts a path, and calls the virtual
 * ParseParam for each argument. The derived parser keeps an action mode between calls, so a mode
 * letter must come before the values and the exit letter that depend on it. It then hands every
 * parameter on to the base parser.
 */
#include "qvshell/cmdline.h"

#include <cstring>

#include "qvcore/paths.h"

void CCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL) {
  if (!param) return;
  if (isFlag) {
    const CString name(param);
    if (name.CompareNoCase("Embedding") == 0)
      m_bRunEmbedded = TRUE;
    else if (name.CompareNoCase("Automation") == 0)
      m_bRunAutomated = TRUE;
    return;
  }
  if (m_strFileName.IsEmpty()) {
    m_strFileName = param;
    m_nShellCommand = FileOpen;
  }
}

void CParseCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL isLast) {
  const char first = param && *param ? *param : '\0';
  if (isFlag && m_nActionMode == kNone) {
    switch (first) {
      case 'c':
      case 'C': m_nActionMode = kCompile; break;
      case 'o':
      case 'O': m_nActionMode = kOpen; break;
      case 's':
      case 'S': m_nActionMode = kSaveAs; break;
      case 'i':
      case 'I': m_nActionMode = kSetIpId; break;
      default: break;
    }
  } else if (isFlag && (first == 'e' || first == 'E')) {
    switch (m_nActionMode) {
      case kCompile: m_nActionMode = kCompileExit; break;
      case kSaveAs: m_nActionMode = kSaveAsExit; break;
      case kSetIpId: m_nActionMode = kSetIpIdExit; break;
      default: m_nActionMode = kOpenExit; break;
    }
  } else if (!isFlag && param) {
    switch (m_nActionMode) {
      case kCompile:
      case kCompileExit:
        m_strFileName = param;
        m_strProjectFile = param;
        break;
      case kSaveAs:
      case kSaveAsExit:
        // Values fill the fields in order of arrival: in "/s a b c", a is the project, b the new
        // path and c the panel type.
        if (m_strProjectFile.IsEmpty()) {
          m_strFileName = param;
          m_strProjectFile = param;
        } else if (m_strNewPath.IsEmpty()) {
          m_strNewPath = param;
        } else {
          m_strPanelType = param;
        }
        break;
      case kSetIpId:
      case kSetIpIdExit:
        if (m_strProjectFile.IsEmpty()) {
          m_strFileName = param;
          m_strProjectFile = param;
        } else {
          m_strIpId = param;
        }
        break;
      default: break;
    }
  }
  // The base takes a file name only while none is set, so a name stored above also keeps its shell
  // command from becoming FileOpen.
  CCommandLineInfo::ParseParam(param, isFlag, isLast);
}

namespace qv::shell {

bool IsCommandLineSwitch(const char* argument) {
  if (!argument || (argument[0] != '/' && argument[0] != '-') || argument[1] == '\0') return false;
  // A later slash or dot marks a path: "/c" is a switch, "/home/a.x" is a file.
  return std::strpbrk(argument + 1, "/.") == nullptr;
}

void ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (!argument) continue;
    const BOOL isLast = i == argc - 1;
    if (IsCommandLineSwitch(argument)) {
      info.ParseParam(argument + 1, TRUE, isLast);
    } else {
      const CString value = FromNativePath(argument);
      info.ParseParam(value, FALSE, isLast);
    }
  }
}

}  // namespace qv::shell
