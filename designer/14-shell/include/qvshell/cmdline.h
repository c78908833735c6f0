// The design program's command line.
//
//   quorvel [PROJECT]                 open the project
//   quorvel /c PROJECT [/e]           open and compile (then exit)
//   quorvel /o PROJECT [/e]           open (bring to the front)
//   quorvel /s OLD NEW [PANEL] [/e]   open and save as NEW (for another
//                                     panel type) (then exit)
//   quorvel /i PROJECT [VALUES...] ID [/e]
//                                     open, set the controller's IP id and
//                                     save (then exit)
// Switches begin with '/' or '-'; only the first letter of a switch
// counts, so "/c" and "-Compile" are the same. The class library's own
// switches (/Embedding, /Automation) keep their meaning as well.
//
// Arguments arrive as the system gives them (UTF-8): values are taken into
// the program's text once, through the one codec.
//
// Two rules keep a path from acting as a switch on Linux:
// - an argument is a switch only when it begins with '/' or '-' and the
//   rest is one word (no further '/' and no '.'), so "/home/me/a.qvp" is a
//   path and "/c" a switch;
// - only switches choose the action or the exit: a value whose first
//   letter is c, o, s, i or e (a relative path such as "client.qvp", a
//   new name "export.qvp", a panel type "EV-12") is always a value.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

// The class library's command-line record, as far as the program uses it.
class CCommandLineInfo {
 public:
  enum { FileNew = 0, FileOpen = 1, FileNothing = 2 };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // Called once per argument in order; for a switch the leading '/' or '-'
  // is already removed and isFlag is set. Records the first value as the
  // file to open; recognises "Embedding" and "Automation" (any case).
  virtual void ParseParam(const char* param, BOOL isFlag, BOOL isLast);

  CString m_strFileName;
  int m_nShellCommand = FileNew;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
};

// The design program's record: an action mode and up to four texts.
class CParseCommandLineInfo : public CCommandLineInfo {
 public:
  // Action modes.
  static constexpr int kNone = -1;
  static constexpr int kCompile = 0;
  static constexpr int kOpen = 1;
  static constexpr int kCompileExit = 2;
  static constexpr int kOpenExit = 3;
  static constexpr int kSaveAs = 4;
  static constexpr int kSaveAsExit = 5;
  static constexpr int kSetIpId = 6;
  static constexpr int kSetIpIdExit = 7;

  CParseCommandLineInfo() { m_strFileName.Empty(); }

  void ParseParam(const char* param, BOOL isFlag, BOOL isLast) override;

  // Whether the mode closes the program after its action.
  static bool ModeExits(int mode) {
    return mode == kCompileExit || mode == kOpenExit || mode == kSaveAsExit || mode == kSetIpIdExit;
  }

  int m_nActionMode = kNone;
  CString m_strProjectFile;  // the project to act on
  CString m_strNewPath;      // save as: the new project path
  CString m_strPanelType;    // save as: the new panel type (empty: keep)
  CString m_strIpId;         // set IP id: the value
};

namespace qv::shell {

// Whether an argument is a switch (see above).
bool IsCommandLineSwitch(const char* argument);
// Hands every argument (argv[1..argc-1]) to the record's ParseParam, with
// the switch character removed from switches and values taken into
// program text.
void ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv);

}  // namespace qv::shell
