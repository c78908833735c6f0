/*
 * Answers calls that another program makes over the bus: a table of records ties a number, a name
 * and a signature to a work function, and CAutomationObject exports that table and runs the record
 * a call selects. Small builder functions turn lambdas into records, the Add functions push them
 * in order, and the ones that take project paths are wrapped with a check. A call enters through
 * the handler given in Export, passes through Invoke, which prepares the link, the message boxes
 * and the trace, and leaves as a Reply. Messages and text records to the tool go out through Post
 * and SendData as bus signals. The position of a record in the table is its index on the bus, so
 * exported signatures and stored records must keep one order.
 */
#include "qvshell/automation.h"

#include <cstdio>
#include <utility>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/versioninfo.h"
#include "qvsettings/profile.h"
#include "qvshell/shell.h"
#include "qvui/clock.h"
#include "qvui/messages.h"
#include "qvshell/toolremote.h"
#include "qvshell/toolchilditems.h"
#include "qvshell/toolthemestyles.h"
#include "qvshell/toolpropertyids.h"
#include "qvshell/toolinforecords.h"
#include "qvshell/toolnetwork.h"
#include "qvshell/toolinterlocks.h"
#include "qvshell/toolpagerecords.h"

namespace qv::automation {

using qvdbus::Arg;
using qvdbus::Reply;
using qvdbus::Result;

namespace {

// The common builder under the other helpers. It fills in the number, the signature and the work;
// the traced and longError members keep the defaults declared with the type, and a caller that
// wants others changes the record it gets back, as Fire does with traced and WithLongError with
// longError.
AutomationMethod Entry(int dispid, const char* name, std::vector<Arg> args, Result result,
                       std::function<void(CAutomationObject&, const AutomationArgs&, Reply&)> work) {
  AutomationMethod method;
  method.dispid = dispid;
  method.signature = {name, std::move(args), result};
  method.work = std::move(work);
  return method;
}

// Long and Truth results share the number field, so this serves both; Invoke looks at the
// signature, not at the reply, to tell which of the two it has.
void SetLong(Reply& reply, int64_t value) { reply.result.number = value; }

// The two 16-bit outputs of a method.
void SetShortOuts(Reply& reply, int first, int second) {
  // The reply starts without outputs, so they have to be sized before they are written. The count
  // must match the two ShortOut entries in the signature of the method that calls this.
  reply.outs.resize(2);
  // The outputs are 16-bit on the bus, so the value is cut to its low 16 bits here: 1280 stays
  // 1280, while 40000 comes out as 40000 - 65536 = -25536.
  reply.outs[0].number = static_cast<int16_t>(first);
  reply.outs[1].number = static_cast<int16_t>(second);
}

// A method whose work is to answer a fixed number.
AutomationMethod Fixed(int dispid, const char* name, std::vector<Arg> args, int value) {
  // The value is captured by copy and lives as long as the record. The arguments are declared so
  // that the bus accepts the call, but the work does not read them: SetBaud answers 0 whatever
  // text it is given, ProgramLogic answers -7.
  return Entry(dispid, name, std::move(args), Result::Long,
               [value](CAutomationObject&, const AutomationArgs&, Reply& r) { SetLong(r, value); });
}

// A method that answers the empty text.
AutomationMethod Empty(int dispid, const char* name) {
  // The work leaves the reply as Invoke built it, and a new Reply holds an empty text. Invoke
  // still traces the call and writes a Return line with nothing after the equals sign.
  return Entry(dispid, name, {}, Result::Text, [](CAutomationObject&, const AutomationArgs&, Reply&) {});
}

// A setting of the application INI file.
AutomationMethod IniSetting(int dispid, const char* name, const char* section, const char* key, const char* fallback,
                            DWORD longest) {
  // The section, key and fallback are kept as bare pointers, not copied, and the record outlives
  // this call. They must therefore point at text that lasts as long as the table, which the string
  // literals passed in this file do.
  return Entry(dispid, name, {}, Result::Text,
               [section, key, fallback, longest](CAutomationObject& o, const AutomationArgs&, Reply& r) {
                 // One more than the longest text leaves room for the closing zero: a limit of 279
                 // makes a buffer of 280 characters, and a longer setting is cut to its first 279.
                 std::vector<char> buffer(longest + 1, '\0');
                 // The file path is asked for on each call, not when the table is built, so the
                 // setting is read from the INI file the app names at that moment.
                 const CString ini = o.Shell().App().GetIniFilePath();
                 // The fallback is what the caller gets when the section or the key is not in the
                 // file, so a missing entry is not told apart from an entry that holds the same
                 // text.
                 GetPrivateProfileString(section, key, fallback, buffer.data(), longest + 1, ini);
                 // The text is copied up to the first zero while the local buffer still exists;
                 // the buffer goes away when the work returns.
                 r.result.text = buffer.data();
               });
}

// A method that only opens and closes its trace.
AutomationMethod TraceOnly(int dispid, const char* name, std::vector<Arg> args) {
  // The result is Void, so Invoke writes the Start and End lines with no Return line between them,
  // and the reply goes back unfilled.
  return Entry(dispid, name, std::move(args), Result::Void, [](CAutomationObject&, const AutomationArgs&, Reply&) {});
}

// A method that answers the empty text, whatever its arguments.
AutomationMethod EmptyText(int dispid, const char* name, std::vector<Arg> args) {
  // Starts from the record that Empty makes without arguments and puts the wanted list in its
  // signature. The work can stay as it is because it does not look at the arguments.
  AutomationMethod method = Empty(dispid, name);
  method.signature.args = std::move(args);
  return method;
}

// Sets the number Invoke answers when the work throws. Invoke reads it for methods whose result is
// Long; a Truth method answers 0 after an exception whatever stands here. The record is taken and
// given back by value, so the call can be wrapped around another builder.
AutomationMethod WithLongError(AutomationMethod method, int64_t value) {
  method.longError = value;
  return method;
}

// Message numbers are unsigned, but the tool sends them as a signed Long, so a high one may arrive
// negative. Going through 32 unsigned bits restores it: -16384 becomes 0xFFFFC000.
UINT MessageArg(const AutomationArgs& args) { return static_cast<UINT>(static_cast<uint32_t>(args.at(0).number)); }

// Returns a reference into the argument list, good for the length of the call; a work that wants
// to change the text copies it first. A missing index throws from at(), which Invoke turns into
// the method's error answer when the method is traced.
const CString& TextArg(const AutomationArgs& args, size_t index) { return args.at(index).text; }
// Cuts the number to an int, so 4294967297 (2^32 + 1) would read as 1. Short and Truth arguments
// are read through it too, since they arrive in the same number field; callers turn a truth value
// into TRUE or FALSE themselves.
int LongArg(const AutomationArgs& args, size_t index) { return static_cast<int>(args.at(index).number); }

using LinkWork = std::function<int64_t(CToolLink& link, const AutomationArgs& args)>;
using LinkText = std::function<CString(CToolLink& link, const AutomationArgs& args)>;

// A method forwarded to the link, with a number (or truth value) as its
// result.
AutomationMethod Link(int dispid, const char* name, std::vector<Arg> args, LinkWork work,
                      Result result = Result::Long) {
  // The link is looked up when the call runs, not when the record is made. The records are built
  // once and kept, while the app's link can be replaced in between, so a stored link could be out
  // of date.
  return Entry(dispid, name, std::move(args), result,
               [work = std::move(work)](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                 // What the lambda returns, an int, a BOOL or a wider number, is converted to 64
                 // bits by LinkWork and answered unchanged. If the work throws, nothing has been
                 // stored yet and Invoke supplies the error number.
                 SetLong(r, work(o.Link(), a));
               });
}

// A method forwarded to the link, with a text as its result.
AutomationMethod LinkString(int dispid, const char* name, std::vector<Arg> args, LinkText work) {
  // The text counterpart of Link. The reply is written after the work has returned, so when the
  // work throws the text is still empty, and that empty text is what the tool receives.
  return Entry(dispid, name, std::move(args), Result::Text,
               [work = std::move(work)](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                 r.result.text = work(o.Link(), a);
               });
}

// Page names come as an array of texts (the first argument); the count
// (the second) says how many of them are read. 0, or -11 for no array of
// texts, -9 for a count the array does not hold (a read beyond its end).
int64_t PageNamesArg(const AutomationArgs& args, std::vector<CString>& wanted) {
  // The argument is declared as Variant, so the caller may have put a value of another kind in it;
  // its type has to be checked before its texts are read.
  const qvdbus::Value& names = args.at(0);
  // "as" is the bus's own signature for an array of strings. A single string or an array of
  // numbers has another signature and is refused with -11.
  if (names.type != "as") return -11;
  const int count = LongArg(args, 1);
  // With two names in the array a count of 3 or of -1 gives -9. A count of 2 out of five names is
  // accepted and takes the first two, and a count of 0 is accepted too and leaves an empty list
  // for the work.
  if (count < 0 || static_cast<size_t>(count) > names.texts.size()) return -9;
  // The names are copied, which leaves the argument list untouched. On either refusal above, the
  // caller's list has not been written to.
  wanted.assign(names.texts.begin(), names.texts.begin() + count);
  return 0;
}

// Arguments 2 and 3 are the two project files, and the relative path check for them has already
// run by the time this is reached, because that check wraps the work that calls this.
int64_t CopyPages(CAutomationObject& object, const AutomationArgs& args) {
  std::vector<CString> wanted;
  // A nonzero number from PageNamesArg is itself the answer to the tool, so the shell is not asked
  // to copy anything: a bad count comes back as -9.
  if (const int64_t refused = PageNamesArg(args, wanted)) return refused;
  return object.Shell().CopyPagesBetweenProjects(wanted, TextArg(args, 2), TextArg(args, 3), FALSE, FALSE);
}

// Shared by ApplySubpageReferences, which passes TRUE and no record, and ApplySubpageReferencesEx,
// which passes the caller's flag and a record to fill. Both signatures must keep the same first
// five arguments, since the indices here serve the two of them.
int64_t ApplySubpageReferences(CAutomationObject& object, const AutomationArgs& args, BOOL move, CString* record) {
  std::vector<CString> pages;
  // Leaves before the link is asked, so the record, when there is one, still holds what the caller
  // sent; the Ex method then gives that text back unchanged.
  if (const int64_t refused = PageNamesArg(args, pages)) return refused;
  return object.Link().ApplySubpageReferences(pages, LongArg(args, 2), TextArg(args, 4), move, record);
}

// The tool's working folder is not the program's, so a project path the
// tool gives must be a full path: a relative one names no folder the
// program can know. Such a call is refused (the method's failure, and a
// line in the output window that says why) before its work runs.
struct ProjectPathArgs {
  // Compared with the name in the signature, whole and with case, so it must be spelled as in the
  // record. A row whose name fits no method wraps nothing and gives no sign of it.
  const char* method;
  std::vector<size_t> paths;  // the indices of the arguments that name project files
  const char* textRefusal;    // the text result of a refused call
  int recordBack;             // the argument given back as the first out (-1: none)
};
// A method has its paths checked by having a row here; nothing in the record itself asks for it,
// so a new method that takes a project path needs a row as well. The indices count the arguments
// from 0. CopyPage refuses with the text "-7" because its ordinary answer is a number written as
// text, and the 6 of ApplySubpageReferencesEx is the record it must hand back.
const ProjectPathArgs kProjectPathArgs[] = {
    {"OpenProject", {0}, "", -1},           {"CreateProjectOfTypeWithName", {0}, "", -1},
    {"GetPanelTypeOfProject", {0}, "", -1}, {"SetUseProject", {0}, "", -1},
    {"CopyPage", {1, 2}, "-7", -1},         {"CopyPages", {2, 3}, "", -1},
    {"CopyTheme", {0, 1}, "", -1},          {"ApplySubpageReferences", {4}, "", -1},
    {"AddSubPageReference", {0}, "", -1},   {"CopyProjectProperties", {0, 1}, "", -1},
    {"CopyPageHardButtons", {0}, "", -1},   {"ApplySubpageReferencesEx", {4}, "", 6},
    {"OpenProjectEx", {0}, "", -1},
};

// Puts a wrapper in place of the record's work: the wrapper tests the listed paths and then either
// answers the refusal or runs the work it took over. It sits inside the work, so a refused call is
// traced like any other, with its Return line.
void RefuseRelativeProjectPaths(AutomationMethod& method, const ProjectPathArgs& rule) {
  // The old work is moved into the new function before the assignment replaces it. The rule, the
  // name and the result kind are copied in rather than referred to, because the record itself is
  // moved and copied afterwards and a reference to it would not last.
  method.work = [work = std::move(method.work), rule, name = std::string(method.signature.name),
                 result = method.signature.result](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
    // The paths are tested in the order of the row and the first relative one ends the call, so
    // with two relative paths the output window names the first.
    for (size_t index : rule.paths) {
      const CString& path = TextArg(a, index);
      // An empty text passes: it is not a relative path, and what it means is left to the method's
      // own work.
      if (path.IsEmpty() || qv::IsFullPath(path)) continue;
      // The line gives the method's name and the path as the tool sent it, so that the reader of
      // the output window can see which call was turned down.
      o.Shell().Output().AddLine(CString(("[ ERROR! ] " + name + " refused \"").c_str()) + path +
                                 "\": a project path from the configuration tool must be a full path (the design "
                                 "program does not know the tool's working folder).");
      // The refusal has to go in the field that the signature promises. A Text method gets the
      // row's text, CopyProjectProperties as a Truth method gets 0, and a Long method such as
      // OpenProject gets kRefused.
      if (result == Result::Text)
        r.result.text = rule.textRefusal;
      else
        r.result.number = result == Result::Truth ? 0 : CQuorvelShell::kRefused;
      // The signature of such a method has an output, so the refusal has to fill it as well. The
      // caller gets its own text back and does not lose the record it passed in.
      if (rule.recordBack >= 0) {
        r.outs.resize(1);
        r.outs[0].text = TextArg(a, static_cast<size_t>(rule.recordBack));
      }
      // The work has not run at this point, so a refused call changes nothing in a project.
      return;
    }
    // Reached when the listed paths are full or empty; the arguments go on unchanged.
    work(o, a, r);
  };
}

// Declared ahead because it is defined after the Add functions it calls, while the function below
// needs it here.
std::vector<AutomationMethod> MakeProgramMethods();

// Builds the plain table first and wraps the listed methods afterwards, so the Add functions do
// not have to know about the path rule. Wrapping changes a record in place and moves none, which
// keeps the indices as they were.
std::vector<AutomationMethod> MakeCheckedProgramMethods() {
  // The search below goes through the whole table for each row, which is done once for the
  // program. Names are compared in full, so the row for OpenProject does not touch OpenProjectEx;
  // that one has a row of its own.
  std::vector<AutomationMethod> methods = MakeProgramMethods();
  for (const ProjectPathArgs& rule : kProjectPathArgs)
    for (AutomationMethod& method : methods)
      if (method.signature.name == rule.method) RefuseRelativeProjectPaths(method, rule);
  return methods;
}

// Opening, making, compiling and uploading projects, the serial settings, walking
// the pages and objects, and the program's settings.
void AddProjectMethods(std::vector<AutomationMethod>& m) {
  // The numbers run in push order from 1, so the method with number n stands at index n - 1, and
  // the groups that follow carry the count on. Add a new record at the end with the next number:
  // one put in the middle would shift the index of those after it.
  AutomationMethod fire = Fixed(1, "Fire", {}, 0);
  // Invoke runs an untraced method before it makes a trace, so Fire writes no lines, does not mark
  // the link as busy, and cannot be reported as a collision with a call in progress.
  fire.traced = false;
  m.push_back(std::move(fire));
  // The 0 is the second value of the link's OpenProject; OpenProjectEx makes the same call and
  // lets the tool choose between 0 and 1.
  m.push_back(Link(2, "OpenProject", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.OpenProject(TextArg(a, 0), 0); }));
  m.push_back(LinkString(3, "OpenProjectWithDialog", {},
                         [](CToolLink& l, const AutomationArgs&) { return l.OpenProjectWithDialog(); }));
  // The tool gives a type and no file name, so the link gets an empty text in the place of the
  // name. With no path among its arguments this method needs no row in the path table.
  m.push_back(Link(4, "CreateProjectOfType", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.CreateProjectOfType(CString(), TextArg(a, 0));
  }));
  // Both creating methods end in the same link call. Here the file name comes first and the type
  // second, and the path table lists argument 0 for that reason.
  m.push_back(Link(5, "CreateProjectOfTypeWithName", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.CreateProjectOfType(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Link(6, "CompileProject", {}, [](CToolLink& l, const AutomationArgs&) { return l.CompileProject(); }));
  m.push_back(Link(7, "UploadProject", {}, [](CToolLink& l, const AutomationArgs&) { return l.UploadProject(); }));
  // The serial setters and SetSystem accept their text, keep nothing and answer 0. The serial
  // getters, such as GetBaud and GetComPort, correspondingly answer the empty text, so a value set
  // here cannot be read back.
  m.push_back(Fixed(8, "SetBaud", {Arg::Text}, 0));
  m.push_back(Fixed(9, "SetParity", {Arg::Text}, 0));
  m.push_back(Fixed(10, "SetDatabits", {Arg::Text}, 0));
  m.push_back(Fixed(11, "SetStopbits", {Arg::Text}, 0));
  m.push_back(Fixed(12, "SetComPort", {Arg::Text}, 0));
  m.push_back(Link(13, "SetFirstPage", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.SetFirstPage(TextArg(a, 0)); }));
  m.push_back(Fixed(14, "SetSystem", {Arg::Text}, 0));
  // The two page name methods share one link call, with TRUE for the first name and FALSE for the
  // next. Nothing is remembered in these lambdas, so the place in the walk is kept behind the
  // link, and callers ask for the first name before the next ones.
  m.push_back(
      LinkString(15, "GetFirstPageName", {}, [](CToolLink& l, const AutomationArgs&) { return l.EnumPageName(TRUE); }));
  m.push_back(
      LinkString(16, "GetNextPageName", {}, [](CToolLink& l, const AutomationArgs&) { return l.EnumPageName(FALSE); }));
  // Like the page walk, this pair holds no position of its own: two walks at once would go through
  // the same link.
  m.push_back(
      LinkString(17, "GetFirstObject", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetFirstObject(); }));
  m.push_back(
      LinkString(18, "GetNextObject", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetNextObject(); }));
  m.push_back(Empty(19, "GetLogicKey"));
  m.push_back(Empty(20, "GetSystemName"));
  m.push_back(LinkString(21, "GetPanelType", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetPanelType(); }));
  m.push_back(LinkString(22, "GetPanelTypeOfProject", {Arg::Text},
                         [](CToolLink& l, const AutomationArgs& a) { return l.GetPanelTypeOfProject(TextArg(a, 0)); }));
  m.push_back(IniSetting(23, "GetCompilerPath", "vexlc", "compiler", "C:\\", 279));
  m.push_back(IniSetting(24, "GetTemplateFolder", "Tactiro Templates", "FolderName", "", 279));
  m.push_back(IniSetting(25, "GetCompilerWarning", "vexlc", "warnlevel", "OK", 79));
  m.push_back(Empty(26, "GetDatabasePath"));
  m.push_back(Empty(27, "GetUserDatabasePath"));
  m.push_back(Empty(28, "GetBaud"));
  m.push_back(Empty(29, "GetComPort"));
  m.push_back(Empty(30, "GetParity"));
  m.push_back(Empty(31, "GetDatabits"));
  m.push_back(Empty(32, "GetStopbits"));
  // Read from the INI file at each call like the settings above, so a folder changed in the
  // program is seen by the tool's next question once it is written there.
  m.push_back(IniSetting(33, "GetProjectFolder", "Folders", "Projects", "", 279));
}

// Editing objects and pages, copying pages, the window, closing and saving the
// project, the logic trace, object queries and the wizard mode.
void AddEditingMethods(std::vector<AutomationMethod>& m) {
  m.push_back(LinkString(34, "GetObjectPageFlipName", {Arg::Long},
                         [](CToolLink& l, const AutomationArgs& a) { return l.GetObjectPageFlipName(LongArg(a, 0)); }));
  // TRUE is what separates this from SetUsePageNoOpen, which makes the same link call with FALSE;
  // a change to the link's SetUsePage affects both.
  m.push_back(Link(35, "SetUsePage", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.SetUsePage(TextArg(a, 0), TRUE); }));
  // The project path has a row in the path table, so a relative path is refused before the link
  // sees it.
  m.push_back(Link(36, "SetUseProject", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.SetUseProject(TextArg(a, 0)); }));
  m.push_back(Link(37, "EditPageName", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.EditPageName(TextArg(a, 0)); }));
  // The numbers are passed on in the order they arrive, the object first and the join after it;
  // swapping them would still compile, since both are plain ints.
  m.push_back(Link(38, "EditObjectJoin", {Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.EditObjectJoin(LongArg(a, 0), LongArg(a, 1));
  }));
  m.push_back(Link(39, "EditObjectCaption", {Arg::Long, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.EditObjectCaption(LongArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Link(40, "EditPageFlipName", {Arg::Long, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.EditPageFlipName(LongArg(a, 0), TextArg(a, 1));
  }));
  // Goes to the shell and not to the link, which is why it is built with Entry. Argument 0 is the
  // page, arguments 1 and 2 are the project paths that the path table checks.
  m.push_back(Entry(41, "CopyPage", {Arg::Text, Arg::Text, Arg::Text}, Result::Text,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      // The outcome is a number but the method's result is Text, so it is written
                      // out in digits: an outcome of 0 reaches the tool as "0". A refused path
                      // uses the same form, "-7".
                      r.result.text.Format("%d", o.Shell().CopyPage(TextArg(a, 0), TextArg(a, 1), TextArg(a, 2)));
                    }));
  // Two fixed answers that differ: ProgramObject reports 0 and ProgramLogic -7, whatever arguments
  // they get.
  m.push_back(Fixed(42, "ProgramObject", {Arg::Long, Arg::Text}, 0));
  m.push_back(Fixed(43, "ProgramLogic", {Arg::Text}, -7));
  m.push_back(Entry(44, "Hide", {}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().Hide()); }));
  // Show and ShowMaximized run the same link call and answer its number, so the tool gets the same
  // window behaviour from both names.
  m.push_back(Entry(45, "Show", {}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().Show()); }));
  m.push_back(Entry(46, "ShowMaximized", {}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().Show()); }));
  m.push_back(Entry(47, "Terminate", {}, Result::Long, [](CAutomationObject& o, const AutomationArgs&, Reply& r) {
    // The link's Terminate gives nothing back that is used here, so the 0 is set by hand
    // afterwards. Should Terminate throw, that line is skipped and Invoke answers the method's
    // error number.
    o.Link().Terminate();
    SetLong(r, 0);
  }));
  m.push_back(Link(48, "DeleteProject", {}, [](CToolLink& l, const AutomationArgs&) { return l.DeleteProject(); }));
  m.push_back(Link(49, "CloseProject", {}, [](CToolLink& l, const AutomationArgs&) { return l.CloseProject(); }));
  m.push_back(Link(50, "SaveProject", {}, [](CToolLink& l, const AutomationArgs&) { return l.SaveProject(); }));
  // The four NVXJT methods leave a Start and an End line in the trace and do no other work. Their
  // argument lists still matter, because the exported signature is built from them.
  m.push_back(TraceOnly(51, "NVXJTAddJoin", {Arg::Long}));
  m.push_back(TraceOnly(52, "NVXJTAssignCommand", {Arg::Long, Arg::Long, Arg::Text}));
  m.push_back(TraceOnly(53, "NVXJTAssignMouseButton", {Arg::Long, Arg::Long}));
  m.push_back(TraceOnly(54, "NVXJTDeleteAllLogic", {}));
  // The call passes the object's number and leaves the three other values at null and FALSE,
  // because a bus call has nothing to give for them.
  m.push_back(LinkString(55, "GetObjectText", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GetObjectText(LongArg(a, 0), nullptr, FALSE, nullptr);
  }));
  m.push_back(EmptyText(56, "GetReturnJoinNumber", {}));
  m.push_back(
      WithLongError(Link(57, "GetPageJoinNumber", {Arg::Text},
                         [](CToolLink& l, const AutomationArgs& a) { return l.GetPageJoinNumber(TextArg(a, 0)); }),
                    0));
  m.push_back(EmptyText(58, "GetJoinName", {Arg::Long}));
  // The version is read from a temporary CVersionInfo at each call, so the lambda needs neither
  // the link nor the shell.
  m.push_back(Entry(59, "GetAppVersion", {}, Result::Text, [](CAutomationObject&, const AutomationArgs&, Reply& r) {
    r.result.text = CVersionInfo().GetFileVersion();
  }));
  m.push_back(Link(60, "RemoveObject", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs& a) { return l.RemoveObject(LongArg(a, 0)); }));
  m.push_back(LinkString(61, "GetObjectSubPageRef", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GetObjectSubPageRef(LongArg(a, 0), nullptr);
  }));
  // The page names come as a Variant and the next argument says how many of them to read.
  // CopyPages checks the two against each other before the shell starts to copy.
  m.push_back(Entry(62, "CopyPages", {Arg::Variant, Arg::Long, Arg::Text, Arg::Text}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply& r) { SetLong(r, CopyPages(o, a)); }));
  m.push_back(Link(63, "SetPageJoinNumber", {Arg::Text, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetPageJoinNumber(TextArg(a, 0), LongArg(a, 1));
  }));
  m.push_back(
      Link(64, "EditObjectSerialJoin", {Arg::Long, Arg::Long, Arg::Truth}, [](CToolLink& l, const AutomationArgs& a) {
        // A truth value arrives as a number, so the comparison maps anything but 0 to TRUE. The
        // same is done wherever a Truth argument is handed on as a BOOL.
        return l.EditObjectSerialJoin(LongArg(a, 0), LongArg(a, 1), LongArg(a, 2) ? TRUE : FALSE);
      }));
  m.push_back(Link(65, "GetObjectSerialJoin", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs& a) { return l.GetObjectSerialJoin(LongArg(a, 0)); }));
  m.push_back(
      LinkString(66, "GetProjectOwner", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetProjectOwner(); }));
  m.push_back(Link(67, "SetProjectOwner", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.SetProjectOwner(TextArg(a, 0)); }));
  m.push_back(LinkString(68, "GetObjectDescription", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GetObjectDescription(LongArg(a, 0), nullptr);
  }));
  m.push_back(Link(69, "SetObjectDescription", {Arg::Long, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetObjectDescription(LongArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Entry(70, "SetWizardMode", {}, Result::Long, [](CAutomationObject& o, const AutomationArgs&, Reply& r) {
    // Read before the mode is set, because afterwards the shell would report the new mode and the
    // change from off to on could no longer be seen.
    const BOOL wasOn = o.Shell().App().IsWizardMode();
    SetLong(r, o.Shell().SetWizardMode());
    // The current item is dropped when the call answers 0 and the mode was off before. A tool that
    // sets the mode a second time gets its answer too, but keeps the item it was working on; so
    // does one whose call came back with another number.
    if (r.result.number == 0 && !wasOn) {
      // The item and its name are held separately in the link and are cleared together, so that no
      // name is left behind for an item that is gone.
      o.Link().ClearCurrentItem();
      o.Link().m_strCurrentItemName.Empty();
    }
  }));
  // Goes straight to the shell and, unlike SetWizardMode, leaves the link's current item alone.
  m.push_back(Entry(71, "ClearWizardMode", {}, Result::Long, [](CAutomationObject& o, const AutomationArgs&, Reply& r) {
    SetLong(r, o.Shell().ClearWizardMode());
  }));
  m.push_back(LinkString(72, "GetPageList", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetPageList(); }));
  m.push_back(Link(73, "RemovePage", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.RemovePage(TextArg(a, 0)); }));
  m.push_back(Link(74, "GetObjectJoin", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs& a) { return l.GetObjectJoin(LongArg(a, 0)); }));
  m.push_back(Link(75, "GetObjectType", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs& a) { return l.GetObjectType(LongArg(a, 0)); }));
}

// Join types, interlocks, object states and feedback, the savior, subpage
// references and page descriptions.
void AddJoinAndInterlockMethods(std::vector<AutomationMethod>& m) {
  m.push_back(Entry(76, "GetObjectJoinType", {Arg::Long}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      // Written to the shell's debug log directly, not through WriteTrace, so it
                      // turns up there even when a trace writer has been set. It is in addition to
                      // the Start line that Invoke's trace writes.
                      o.Shell().DebugLog("GetObjectJoinType", "Start", 0);
                      SetLong(r, o.Link().GetObjectJoinType(LongArg(a, 0), nullptr));
                    }));
  m.push_back(Link(77, "GetObjectTextFieldNumber", {Arg::Long, Arg::Truth}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GetObjectTextFieldNumber(LongArg(a, 0), LongArg(a, 1) ? TRUE : FALSE);
  }));
  // A CToolInterlocks is made over the link for this one call and dropped afterwards. A walk with
  // First and Next therefore cannot keep its place in the helper; whatever is remembered between
  // two calls is outside it.
  m.push_back(Link(78, "GetFirstInterlockJoin", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolInterlocks(l).GetFirstInterlockJoin(TextArg(a, 0));
  }));
  m.push_back(Link(79, "GetNextInterlockJoin", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolInterlocks(l).GetNextInterlockJoin(TextArg(a, 0));
  }));
  // The names are walked in the same way as the joins: each of the two calls has its own
  // short-lived helper and the link is what they have in common.
  m.push_back(LinkString(80, "GetFirstInterlockName", {}, [](CToolLink& l, const AutomationArgs&) {
    return CToolInterlocks(l).GetFirstInterlockName();
  }));
  m.push_back(LinkString(81, "GetNextInterlockName", {}, [](CToolLink& l, const AutomationArgs&) {
    return CToolInterlocks(l).GetNextInterlockName();
  }));
  m.push_back(Link(82, "ShowInterlockDialog", {Arg::Long, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.ShowInterlockDialog(LongArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(
      LinkString(83, "GetActiveProject", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetActiveProject(); }));
  // Declared as Truth, so the number the link returns goes back as a truth value, and an exception
  // answers 0, which the tool reads as "no".
  m.push_back(Link(
      84, "JoinExists", {Arg::Long, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return l.JoinExists(LongArg(a, 0), LongArg(a, 1)); }, Result::Truth));
  m.push_back(Link(85, "SetObjectState", {Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetObjectState(LongArg(a, 0), LongArg(a, 1), nullptr);
  }));
  m.push_back(WithLongError(
      Link(86, "GetObjectState", {Arg::Long},
           [](CToolLink& l, const AutomationArgs& a) { return l.GetObjectState(LongArg(a, 0), nullptr); }),
      0));
  // The signature takes an object and a flag, but the link's call has no parameters, so neither
  // value has an influence on the answer.
  m.push_back(Link(87, "SetButtonHasFunction", {Arg::Long, Arg::Truth},
                   [](CToolLink& l, const AutomationArgs&) { return l.SetButtonHasFunction(); }));
  m.push_back(Link(88, "SetObjectFeedback", {Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetObjectFeedback(LongArg(a, 0), LongArg(a, 1), nullptr);
  }));
  m.push_back(Link(89, "GetObjectFeedback", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs& a) { return l.GetObjectFeedback(LongArg(a, 0), nullptr); }));
  // Answers 0 without doing any work, so a tool may call it at any point without a change to the
  // project.
  m.push_back(Fixed(90, "BuildObjectRefList", {}, 0));
  m.push_back(Link(
      91, "IsReservedJoin", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return l.IsReservedJoin(LongArg(a, 0)); }, Result::Truth));
  m.push_back(Link(92, "SetSavior", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.SetSavior(TextArg(a, 0)); }));
  m.push_back(LinkString(93, "GetSavior", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetSavior(); }));
  m.push_back(
      LinkString(94, "GetActivePage", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetActivePage(); }));
  m.push_back(Link(95, "SetObjectSubPageRef", {Arg::Long, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetObjectSubPageRef(LongArg(a, 0), TextArg(a, 1), nullptr);
  }));
  // The tool selects an object: the view's selection kept, the grid following.
  m.push_back(Link(96, "SetObjectSelected", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    // The FALSE and the TRUE are fixed here, so a tool cannot choose another behaviour through
    // this method.
    return l.SetObjectSelected(LongArg(a, 0), FALSE, nullptr, TRUE);
  }));
  m.push_back(LinkString(97, "GetPageDescription", {Arg::Text},
                         [](CToolLink& l, const AutomationArgs& a) { return l.GetPageDescription(TextArg(a, 0)); }));
  m.push_back(Link(98, "SetPageDescription", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetPageDescription(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Link(
      99, "IsSubPage", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) { return l.IsSubPage(TextArg(a, 0)); },
      Result::Truth));
  // This too asks a new helper, so the last selection it reports must have been kept outside
  // CToolInterlocks objects made for earlier calls.
  m.push_back(LinkString(100, "GetLastSelectedInterlock", {}, [](CToolLink& l, const AutomationArgs&) {
    return CToolInterlocks(l).GetLastSelectedInterlock();
  }));
  m.push_back(Link(101, "GetJoinFeedback", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs& a) { return l.GetJoinFeedback(LongArg(a, 0)); }));
  // The group's name comes first and the join second, the reverse of the object methods, which
  // begin with a number.
  m.push_back(Link(
      102, "AddJoinToInterlock", {Arg::Text, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolInterlocks(l).AddJoinToInterlock(TextArg(a, 0), LongArg(a, 1));
      },
      Result::Truth));
  m.push_back(Link(
      103, "SetFeedbackDuration", {Arg::Long, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return l.SetFeedbackDuration(LongArg(a, 0), LongArg(a, 1)); },
      Result::Truth));
  m.push_back(Link(104, "GetFeedbackDuration", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs& a) { return l.GetFeedbackDuration(LongArg(a, 0)); }));
  m.push_back(LinkString(105, "GetInterlockGroup", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolInterlocks(l).GetInterlockGroup(LongArg(a, 0));
  }));
  m.push_back(Link(106, "SetJoinFeedback", {Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetJoinFeedback(LongArg(a, 0), LongArg(a, 1), nullptr);
  }));
  m.push_back(Link(107, "CloseUsePageName", {Arg::Truth}, [](CToolLink& l, const AutomationArgs& a) {
    // Tests the number as it arrived, without cutting it to an int first; for the values 0 and 1
    // that makes no difference to LongArg.
    return l.CloseUsePageName(a.at(0).number ? TRUE : FALSE);
  }));
  m.push_back(Link(108, "SetPressGroup", {Arg::Long, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetPressGroup(LongArg(a, 0), TextArg(a, 1));
  }));
  // A constant yes. It is written with Entry because Fixed makes methods with a Long result, and
  // this one is declared as Truth.
  m.push_back(Entry(109, "IsWebEnabled", {}, Result::Truth,
                    [](CAutomationObject&, const AutomationArgs&, Reply& r) { SetLong(r, 1); }));
  m.push_back(Link(110, "SetJoinHasAction", {Arg::Long, Arg::Truth}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetJoinHasAction(LongArg(a, 0), LongArg(a, 1) ? TRUE : FALSE);
  }));
}

// Themes and styles, object commands, interlock groups, the simulation mode,
// subpage visibility and subpage references applied.
void AddThemeAndModeMethods(std::vector<AutomationMethod>& m) {
  // Themes and styles are split over two places: SetTheme, GetTheme, SetStyle and GetStyle are
  // asked of the link itself, while methods such as GetThemeImage and SetStyleProperty use a
  // CToolThemeStyles helper.
  m.push_back(Link(111, "SetTheme", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.SetTheme(TextArg(a, 0)); }));
  m.push_back(LinkString(112, "GetTheme", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetTheme(); }));
  m.push_back(Link(113, "SetStyle", {Arg::Long, Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.SetStyle(LongArg(a, 0), TextArg(a, 1)); }));
  m.push_back(LinkString(114, "GetStyle", {Arg::Long},
                         [](CToolLink& l, const AutomationArgs& a) { return l.GetStyle(LongArg(a, 0)); }));
  m.push_back(LinkString(115, "GetThemes", {Arg::Text},
                         [](CToolLink& l, const AutomationArgs& a) { return l.GetThemes(TextArg(a, 0)); }));
  m.push_back(Link(
      116, "IsProjectDirty", {}, [](CToolLink& l, const AutomationArgs&) { return l.IsProjectDirty(); },
      Result::Truth));
  m.push_back(Link(117, "SetObjectCommand", {Arg::Long, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetObjectCommand(LongArg(a, 0), TextArg(a, 1), nullptr);
  }));
  m.push_back(LinkString(118, "GetObjectCommand", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GetObjectCommand(LongArg(a, 0), nullptr);
  }));
  // The joins come as one text and not as an array, so neither a count nor a check like the one in
  // PageNamesArg is needed here; the text goes to the link as it is.
  m.push_back(
      Link(119, "SetJoinsHasAction", {Arg::Text, Arg::Truth, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
        return l.SetJoinsHasAction(TextArg(a, 0), LongArg(a, 1) ? TRUE : FALSE, LongArg(a, 2));
      }));
  m.push_back(Entry(
      120, "SetWindowName", {Arg::Text}, Result::Void,
      [](CAutomationObject& o, const AutomationArgs& a, Reply&) { o.Link().m_strToolWindowName = a.at(0).text; }));
  // Takes no name and no confirmation from the caller, and answers the truth value of the helper.
  m.push_back(Link(
      121, "RemoveAllInterlockGroups", {},
      [](CToolLink& l, const AutomationArgs&) { return CToolInterlocks(l).RemoveAllInterlockGroups(); },
      Result::Truth));
  m.push_back(Link(
      122, "RenameInterlockGroup", {Arg::Text, Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolInterlocks(l).RenameInterlockGroup(TextArg(a, 0), TextArg(a, 1));
      },
      Result::Truth));
  m.push_back(Link(
      123, "AddInterlockGroup", {Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) { return CToolInterlocks(l).AddInterlockGroup(TextArg(a, 0)); },
      Result::Truth));
  m.push_back(Link(
      124, "DeleteInterlockGroup", {Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) { return CToolInterlocks(l).DeleteInterlockGroup(TextArg(a, 0)); },
      Result::Truth));
  m.push_back(Link(
      125, "IsSimulationMode", {}, [](CToolLink& l, const AutomationArgs&) { return l.IsSimulationMode(); },
      Result::Truth));
  // Answers the link's number as a Long, while the question IsSimulationMode answers a truth
  // value; the two results are not to be compared with each other.
  m.push_back(Link(126, "SetSimulationMode", {Arg::Truth}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetSimulationMode(LongArg(a, 0) ? TRUE : FALSE);
  }));
  m.push_back(
      LinkString(127, "GetTargetMode", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetTargetMode(); }));
  m.push_back(Link(
      128, "IsSubPageVisible", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return l.IsSubPageVisible(LongArg(a, 0), nullptr); }, Result::Truth));
  m.push_back(Link(129, "SetSubPageVisible", {Arg::Long, Arg::Truth}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetSubPageVisible(LongArg(a, 0), LongArg(a, 1) ? TRUE : FALSE, nullptr);
  }));
  // Works through the shell and needs no link. Both arguments are project paths and both are
  // tested in the path table's order before any copying.
  m.push_back(Entry(130, "CopyTheme", {Arg::Text, Arg::Text}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      SetLong(r, o.Shell().CopyTheme(TextArg(a, 0), TextArg(a, 1)));
                    }));
  m.push_back(LinkString(131, "GetFirstObjectEx", {},
                         [](CToolLink& l, const AutomationArgs&) { return l.GetFirstObjectEx(); }));
  m.push_back(
      LinkString(132, "GetNextObjectEx", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetNextObjectEx(); }));
  m.push_back(Entry(133, "ApplySubpageReferences", {Arg::Variant, Arg::Long, Arg::Long, Arg::Text, Arg::Text},
                    Result::Long, [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      // The references are applied with the move flag on and without a record. A
                      // tool that needs the flag off or wants the record back has to use
                      // ApplySubpageReferencesEx.
                      SetLong(r, ApplySubpageReferences(o, a, TRUE, nullptr));
                    }));
}

// The panel's network settings, page sizes, saving as another panel, soft keys,
// the compile log, custom menu items and group hard keys.
void AddPanelSettingMethods(std::vector<AutomationMethod>& m) {
  // The network and page size methods make a CToolNetwork over the link for the length of one
  // call, as the interlock methods do with their helper.
  m.push_back(Link(134, "SetIPInfo", {Arg::Long, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolNetwork(l).SetIPInfo(LongArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(LinkString(135, "GetIPInfo", {},
                         [](CToolLink& l, const AutomationArgs&) { return CToolNetwork(l).GetIPInfo(); }));
  m.push_back(Link(
      136, "SetPrjPagesSize", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return CToolNetwork(l).SetPrjPagesSize(LongArg(a, 0)); },
      Result::Truth));
  m.push_back(Link(137, "GetPrjPagesSize", {},
                   [](CToolLink& l, const AutomationArgs&) { return CToolNetwork(l).GetPrjPagesSize(); }));
  // Not the same as SaveProjectAs further down: this one goes through the network helper, the
  // other asks the link directly, and each passes its two texts on in the order received.
  m.push_back(Link(138, "SaveProjectAsType", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolNetwork(l).SaveProjectAsType(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Link(139, "SetGatewayIPAddress", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolNetwork(l).SetGatewayIPAddress(TextArg(a, 0));
  }));
  m.push_back(LinkString(140, "GetGatewayIPAddress", {},
                         [](CToolLink& l, const AutomationArgs&) { return CToolNetwork(l).GetGatewayIPAddress(); }));
  m.push_back(Link(141, "AddSubPageReference", {Arg::Text, Arg::Text, Arg::Text, Arg::Long, Arg::Long, Arg::Truth},
                   [](CToolLink& l, const AutomationArgs& a) {
                     // Argument 0 names a project and is checked by the path table. The two
                     // numbers and the flag follow the three texts, and the flag is turned into
                     // TRUE or FALSE.
                     return CToolNetwork(l).AddSubPageReference(TextArg(a, 0), TextArg(a, 1), TextArg(a, 2),
                                                                LongArg(a, 3), LongArg(a, 4),
                                                                LongArg(a, 5) ? TRUE : FALSE);
                   }));
  m.push_back(Entry(142, "GetSubPageRefPosition", {Arg::Text, Arg::Long, Arg::ShortOut, Arg::ShortOut}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      // Both start at 0, so when the helper leaves them alone the tool still
                      // receives defined outputs beside the answer.
                      int top = 0, left = 0;
                      SetLong(r, CToolNetwork(o.Link()).GetSubPageRefPosition(LongArg(a, 1), top, left));
                      // The tool receives the outputs by position: the first is the top and the
                      // second the left, and this order has to agree with the signature the caller
                      // was written against.
                      SetShortOuts(r, top, left);
                    }));
  m.push_back(LinkString(143, "GetProjectFirstPageName", {},
                         [](CToolLink& l, const AutomationArgs&) { return l.GetProjectFirstPageName(); }));
  // The page and softkey methods use a CToolRemote built for the call. The changing ones answer a
  // truth value, the reading ones a text, which is empty if the work throws.
  m.push_back(Link(
      144, "AddPageOrGroup", {Arg::Text, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return CToolRemote(l).AddPageOrGroup(TextArg(a, 0), LongArg(a, 1)); },
      Result::Truth));
  m.push_back(Link(
      145, "RemoveGroupOrPage", {Arg::Text, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolRemote(l).RemoveGroupOrPage(TextArg(a, 0), LongArg(a, 1));
      },
      Result::Truth));
  // The label to set comes last, after the page or group name and the two numbers; GetSoftkeyLabel
  // takes the same first three, so the same values read back what was set.
  m.push_back(Link(
      146, "SetSoftkeyLabel", {Arg::Text, Arg::Long, Arg::Long, Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolRemote(l).SetSoftkeyLabel(TextArg(a, 0), LongArg(a, 1), LongArg(a, 2), TextArg(a, 3));
      },
      Result::Truth));
  m.push_back(
      LinkString(147, "GetSoftkeyLabel", {Arg::Text, Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
        return CToolRemote(l).GetSoftkeyLabel(TextArg(a, 0), LongArg(a, 1), LongArg(a, 2));
      }));
  // Has the same argument layout as SetSoftkeyLabel. The two differ in the helper function they
  // reach, so a copied record must have that name changed as well as its own.
  m.push_back(Link(
      148, "SetSoftkeyPageflip", {Arg::Text, Arg::Long, Arg::Long, Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolRemote(l).SetSoftkeyPageflip(TextArg(a, 0), LongArg(a, 1), LongArg(a, 2), TextArg(a, 3));
      },
      Result::Truth));
  m.push_back(LinkString(149, "GetSoftkeyPageflip", {Arg::Text, Arg::Long, Arg::Long},
                         [](CToolLink& l, const AutomationArgs& a) {
                           return CToolRemote(l).GetSoftkeyPageflip(TextArg(a, 0), LongArg(a, 1), LongArg(a, 2));
                         }));
  m.push_back(Link(
      150, "SetRFID", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return CToolRemote(l).SetRFID(LongArg(a, 0)); }, Result::Truth));
  m.push_back(Link(151, "GetRFID", {}, [](CToolLink& l, const AutomationArgs&) { return CToolRemote(l).GetRFID(); }));
  // The one method in the path table with a Truth result: a relative path is answered with 0
  // there, not with the number a Long method would give.
  m.push_back(Link(
      152, "CopyProjectProperties", {Arg::Text, Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) { return l.CopyProjectProperties(TextArg(a, 0), TextArg(a, 1)); },
      Result::Truth));
  m.push_back(LinkString(153, "GetProjectCompiledFilename", {},
                         [](CToolLink& l, const AutomationArgs&) { return l.GetProjectCompiledFilename(); }));
  m.push_back(Entry(154, "GetCompileLogEntry", {Arg::Long, Arg::TextOut, Arg::TextOut, Arg::ShortOut}, Result::Truth,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      // A bus call brings no values in: the outputs start empty
                      // and at 0, and come back whatever the answer.
                      CString text, page;
                      int kind = 0;
                      // The number of the entry is passed as it came, and the three locals are
                      // filled by the link while its answer becomes the truth value.
                      SetLong(r, o.Link().GetCompileLogEntry(LongArg(a, 0), text, page, kind));
                      // Three outputs for the two TextOut and one ShortOut entries of the
                      // signature, in that order: the text, the page and the kind. The last one is
                      // cut to 16 bits like the other short outputs.
                      r.outs.resize(3);
                      r.outs[0].text = text;
                      r.outs[1].text = page;
                      r.outs[2].number = static_cast<int16_t>(kind);
                    }));
  // The answer is a number and not a truth value, while the two flags after the text are turned
  // into TRUE or FALSE separately.
  m.push_back(
      Link(155, "AddCustomMenuItem", {Arg::Text, Arg::Truth, Arg::Truth}, [](CToolLink& l, const AutomationArgs& a) {
        return l.AddCustomMenuItem(TextArg(a, 0), LongArg(a, 1) ? TRUE : FALSE, LongArg(a, 2) ? TRUE : FALSE);
      }));
  m.push_back(LinkString(156, "GetSelectedCustomMenuItem", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GetSelectedCustomMenuItem(LongArg(a, 0));
  }));
  m.push_back(Link(
      157, "SetCompileType", {Arg::Long, Arg::Truth},
      [](CToolLink& l, const AutomationArgs& a) {
        return l.SetCompileType(LongArg(a, 0), LongArg(a, 1) ? TRUE : FALSE);
      },
      Result::Truth));
  m.push_back(Link(
      158, "SetDeviceNumToUseForFav", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return CToolRemote(l).SetDeviceNumToUseForFav(LongArg(a, 0)); },
      Result::Truth));
  m.push_back(LinkString(159, "GetGroupHardKeys", {Arg::Text, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolRemote(l).GetGroupHardKeys(TextArg(a, 0), LongArg(a, 1));
  }));
  // The keys travel as one text in both directions, so a tool can read them with GetGroupHardKeys,
  // change the text and send it back with the same name and number.
  m.push_back(Link(
      160, "SetGroupHardKeys", {Arg::Text, Arg::Long, Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolRemote(l).SetGroupHardKeys(TextArg(a, 0), LongArg(a, 1), TextArg(a, 2));
      },
      Result::Truth));
}

// Panel modes, dynamic graphic joins, theme images, the compile set and the
// embedded server mode.
void AddPanelModeAndGraphicMethods(std::vector<AutomationMethod>& m) {
  m.push_back(Entry(
      161, "SetZDL500Mode", {Arg::Truth}, Result::Void,
      [](CAutomationObject& o, const AutomationArgs& a, Reply&) { o.Link().m_nZdl500Mode = a.at(0).number ? 1 : 0; }));
  m.push_back(Link(
      162, "SetMain2", {Arg::Truth},
      [](CToolLink& l, const AutomationArgs& a) { return CToolRemote(l).SetMain2(LongArg(a, 0) ? TRUE : FALSE); },
      Result::Truth));
  // The serial and the analog version run the same link function and differ in its last value,
  // FALSE here and TRUE for the analog one. A change to one of the two records usually belongs in
  // both.
  m.push_back(Link(163, "EditObjectDynamicGraphicSerialJoin", {Arg::Long, Arg::Long, Arg::Truth, Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) {
                     return l.EditDynamicGraphicJoin(LongArg(a, 0), LongArg(a, 1), LongArg(a, 2) ? TRUE : FALSE,
                                                     TextArg(a, 3), FALSE);
                   }));
  m.push_back(Link(164, "EditObjectDynamicGraphicAnalogJoin", {Arg::Long, Arg::Long, Arg::Truth, Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) {
                     return l.EditDynamicGraphicJoin(LongArg(a, 0), LongArg(a, 1), LongArg(a, 2) ? TRUE : FALSE,
                                                     TextArg(a, 3), TRUE);
                   }));
  m.push_back(LinkString(165, "GetReservedJoinName", {Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GetReservedJoinName(LongArg(a, 0), LongArg(a, 1));
  }));
  // Read with the same last flag as the editing methods: FALSE for the serial join, TRUE for the
  // analog join in the record that follows.
  m.push_back(Link(166, "GetObjectDynamicGraphicSerialJoin", {Arg::Long, Arg::Truth, Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) {
                     return l.GetDynamicGraphicJoin(LongArg(a, 0), LongArg(a, 1) ? TRUE : FALSE, TextArg(a, 2), FALSE);
                   }));
  m.push_back(Link(167, "GetObjectDynamicGraphicAnalogJoin", {Arg::Long, Arg::Truth, Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) {
                     return l.GetDynamicGraphicJoin(LongArg(a, 0), LongArg(a, 1) ? TRUE : FALSE, TextArg(a, 2), TRUE);
                   }));
  m.push_back(Link(
      168, "SetIR", {Arg::Truth},
      [](CToolLink& l, const AutomationArgs& a) { return CToolRemote(l).SetIR(LongArg(a, 0) ? TRUE : FALSE); },
      Result::Truth));
  m.push_back(Link(
      169, "IsObject2D", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        // The object is looked up through the link and handed to a static function, so no
        // CToolPropertyIds has to be made for this question.
        return CToolPropertyIds::IsObject2D(l.FindObject(LongArg(a, 0)), nullptr);
      },
      Result::Truth));
  m.push_back(Link(
      170, "GetThemeImage", {Arg::Text, Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolThemeStyles(l).GetThemeImage(TextArg(a, 0), TextArg(a, 1));
      },
      Result::Truth));
  m.push_back(LinkString(171, "GetThemeDescriptions", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolThemeStyles(l).GetThemeDescriptions(TextArg(a, 0));
  }));
  // Takes no arguments and answers 0 when the lookup throws.
  m.push_back(WithLongError(Link(172, "GetReturnPageJoinNumber", {},
                                 [](CToolLink& l, const AutomationArgs&) { return l.GetReturnPageJoinNumber(); }),
                            0));
  m.push_back(Link(
      173, "IsPageSetToCompile", {Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) { return l.IsPageSetToCompile(TextArg(a, 0)); }, Result::Truth));
  // The path belongs to the shell, so neither the link nor an open project is asked for it.
  m.push_back(
      Entry(174, "GetThemeLibPath", {}, Result::Text,
            [](CAutomationObject& o, const AutomationArgs&, Reply& r) { r.result.text = o.Shell().GetThemePath(); }));
  m.push_back(
      LinkString(175, "GetUsedProject", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetUsedProject(); }));
  // Both server mode methods return the number the link gives them; the work keeps no state here,
  // and whether the mode is on is known to the link.
  m.push_back(Entry(
      176, "SetEmbeddedServerMode", {}, Result::Long,
      [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().SetEmbeddedServerMode()); }));
  m.push_back(Entry(
      177, "ClearEmbeddedServerMode", {}, Result::Long,
      [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().ClearEmbeddedServerMode()); }));
  m.push_back(Link(
      178, "IsPageDirty", {Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) { return l.IsPageDirty(TextArg(a, 0)); }, Result::Truth));
  m.push_back(Entry(179, "GetPageSize", {Arg::Text, Arg::ShortOut, Arg::ShortOut}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      // The outputs come back whatever the answer; a bus call brings no
                      // values in, so they start at 0.
                      int width = 0, height = 0;
                      // The width and height are filled through references while the return value
                      // is answered separately, so a tool should look at the answer before it uses
                      // the two sizes.
                      SetLong(r, o.Link().GetPageSize(TextArg(a, 0), width, height));
                      // Width first, then height. A size above 32767 does not fit the 16-bit
                      // outputs and would come back negative.
                      SetShortOuts(r, width, height);
                    }));
}

// Property dialogs and signals, object property joins, resources, the page zoom,
// page options, awaited events and the hard button manager's window.
void AddPropertyAndEventMethods(std::vector<AutomationMethod>& m) {
  m.push_back(Link(180, "SaveProjectAs", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SaveProjectAs(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Link(181, "ShowPageProperties", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.ShowPageProperties(TextArg(a, 0)); }));
  m.push_back(Link(
      182, "SetActiveProject", {}, [](CToolLink& l, const AutomationArgs&) { return l.SetActiveProject(); },
      Result::Truth));
  m.push_back(Link(
      183, "CloseAllProjects", {}, [](CToolLink& l, const AutomationArgs&) { return l.CloseAllProjects(); },
      Result::Truth));
  m.push_back(Link(184, "ShowObjectProperties", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs& a) { return l.ShowObjectProperties(LongArg(a, 0)); }));
  // The truth argument is handed on as a BOOL, and the answer is the link's own. It stands apart
  // from RemovePage, which takes a name alone and answers a number.
  m.push_back(Link(
      185, "RemoveSubpage", {Arg::Text, Arg::Truth},
      [](CToolLink& l, const AutomationArgs& a) {
        return l.RemoveSubpage(TextArg(a, 0), LongArg(a, 1) ? TRUE : FALSE);
      },
      Result::Truth));
  m.push_back(Link(
      186, "SaveThemeAs", {Arg::Text, Arg::Text, Arg::Text, Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) {
        // The last value is asked from the link during the call, so the helper is told whether
        // prompts are off at this moment and not when the table was built.
        return CToolThemeStyles(l).SaveThemeAs(TextArg(a, 0), TextArg(a, 1), TextArg(a, 2), TextArg(a, 3),
                                               l.IsProgramWithoutPrompts());
      },
      Result::Truth));
  // The property questions take a property number rather than an object. A CToolPropertyIds is
  // made for each of them, and an exception turns into the error value of the declared result.
  m.push_back(Link(187, "GetPropertySignal", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolPropertyIds(l).GetPropertySignal(LongArg(a, 0));
  }));
  m.push_back(LinkString(188, "GetPropertyName", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolPropertyIds(l).GetPropertyName(LongArg(a, 0));
  }));
  m.push_back(Link(
      189, "GetPropertyHasInput", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return CToolPropertyIds(l).GetPropertyHasInput(LongArg(a, 0)); },
      Result::Truth));
  m.push_back(Link(
      190, "GetPropertyHasOutput", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return CToolPropertyIds(l).GetPropertyHasOutput(LongArg(a, 0)); },
      Result::Truth));
  // The three numbers come from the caller; the two null values stand for things a bus call does
  // not supply.
  m.push_back(LinkString(
      191, "GetObjectProperties", {Arg::Long, Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
        return CToolPropertyIds(l).GetObjectProperties(LongArg(a, 0), LongArg(a, 1), LongArg(a, 2), nullptr, nullptr);
      }));
  m.push_back(
      Link(192, "GetObjectPropertyJoin", {Arg::Long, Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
        return CToolPropertyIds(l).GetObjectPropertyJoin(LongArg(a, 0), LongArg(a, 1), LongArg(a, 2), nullptr);
      }));
  m.push_back(Link(
      193, "SetObjectPropertyJoin", {Arg::Long, Arg::Long, Arg::Long, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        // The last null means that no flag is passed or returned. SetObjectPropertyJoinEx makes
        // the same call with the address of a flag and so can report what became of it.
        return CToolPropertyIds(l).SetObjectPropertyJoin(LongArg(a, 0), LongArg(a, 1), LongArg(a, 2), LongArg(a, 3),
                                                         nullptr, nullptr);
      },
      Result::Truth));
  m.push_back(Link(
      194, "CopyAllObjects", {Arg::Text, Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) { return l.CopyAllObjects(TextArg(a, 0), TextArg(a, 1)); },
      Result::Truth));
  m.push_back(Link(
      195, "DeleteUnusedResources", {}, [](CToolLink& l, const AutomationArgs&) { return l.DeleteUnusedResources(); },
      Result::Truth));
  // TRUE or FALSE applies to the image resources as a whole; the tool cannot name a single one
  // through this method.
  m.push_back(Link(
      196, "SetAllImageResourcesCompressed", {Arg::Truth},
      [](CToolLink& l, const AutomationArgs& a) {
        return l.SetAllImageResourcesCompressed(LongArg(a, 0) ? TRUE : FALSE);
      },
      Result::Truth));
  m.push_back(LinkString(197, "GenerateDocumentation", {Arg::Truth}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GenerateDocumentation(LongArg(a, 0) ? TRUE : FALSE);
  }));
  m.push_back(Entry(198, "GetPageZoom", {}, Result::Float, [](CAutomationObject& o, const AutomationArgs&, Reply& r) {
    // A Float result goes in the real field, not in number. Invoke traces it from there, and
    // answers -9.0 if the work throws.
    r.result.real = o.Link().GetPageZoom();
  }));
  m.push_back(Entry(
      199, "SetPageZoom", {Arg::Float}, Result::Truth,
      [](CAutomationObject& o, const AutomationArgs& a, Reply& r) { SetLong(r, o.Link().SetPageZoom(a.at(0).real)); }));
  m.push_back(Entry(
      200, "GetSourceProjectForObjectsAdded", {}, Result::Text,
      [](CAutomationObject& o, const AutomationArgs&, Reply& r) { r.result.text = o.Link().m_strRecordedDocPath; }));
  m.push_back(
      Entry(201, "GetObjectSizeAndPosition", {Arg::Long, Arg::ShortOut, Arg::ShortOut, Arg::ShortOut, Arg::ShortOut},
            Result::Truth, [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
              // The outputs keep their values (0) when nothing is found.
              int values[4] = {0, 0, 0, 0};
              // The four elements are passed as separate references and filled by the link in the
              // order in which the outputs are sent back.
              SetLong(r, o.Link().GetObjectSizeAndPosition(LongArg(a, 0), values[0], values[1], values[2], values[3]));
              // Sized to four for the four ShortOut entries in the signature, whether or not the
              // object was found; the loop then narrows each value to 16 bits.
              r.outs.resize(4);
              for (size_t i = 0; i < 4; ++i) r.outs[i].number = static_cast<int16_t>(values[i]);
            }));
  // Shows the link's flag as it stands at the time of the call, so it says something about an
  // added object while the tool is handling that event.
  m.push_back(Entry(202, "GetObjectAddedWasFromUndoRedo", {}, Result::Truth,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().m_bUndoRedo); }));
  m.push_back(Link(203, "ShowProjectProperties", {},
                   [](CToolLink& l, const AutomationArgs&) { return l.ShowProjectProperties(); }));
  // Has no result of its own: the tool's call is the message, and the link does the rest.
  m.push_back(Entry(204, "NotifyEventProcessed", {}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs&, Reply&) { o.Link().NotifyEventProcessed(); }));
  m.push_back(Entry(205, "SetPageOption", {Arg::Long, Arg::Truth}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply&) {
                      // The option's number and its value go on as ints. The value is not turned
                      // into TRUE or FALSE on the way, so the link sees the number the bus
                      // delivered.
                      o.Link().SetPageOption(static_cast<int>(a.at(0).number), static_cast<int>(a.at(1).number));
                    }));
  m.push_back(Entry(206, "GetPageOption", {Arg::Long}, Result::Truth,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      SetLong(r, o.Link().GetPageOption(static_cast<int>(a.at(0).number)));
                    }));
  // Adding and removing both convert the number with MessageArg. They have to agree on that,
  // otherwise a message number that arrives negative could be added in one form and not be found
  // again in the other.
  m.push_back(
      Entry(207, "AddEventToWaitFor", {Arg::Long}, Result::Void,
            [](CAutomationObject& o, const AutomationArgs& a, Reply&) { o.Link().AddEventToWaitFor(MessageArg(a)); }));
  m.push_back(Entry(
      208, "RemoveEventToWaitFor", {Arg::Long}, Result::Void,
      [](CAutomationObject& o, const AutomationArgs& a, Reply&) { o.Link().RemoveEventToWaitFor(MessageArg(a)); }));
  m.push_back(Link(
      209, "SupportsHardButtonManager", {Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) { return l.SupportsHardButtonManager(TextArg(a, 0)); }, Result::Truth));
  m.push_back(Entry(210, "OpenHardButtonManager", {}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs&, Reply&) { o.Link().OpenHardButtonManager(); }));
  m.push_back(Entry(211, "CloseHardButtonManager", {}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs&, Reply&) { o.Link().CloseHardButtonManager(); }));
  m.push_back(Link(
      212, "IsPageOpen", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) { return l.IsPageOpen(TextArg(a, 0)); },
      Result::Truth));
  // A window handle is answered as a number, and an exception gives 0, so the tool does not take a
  // default error number for a window.
  m.push_back(WithLongError(
      Link(213, "GetPropertyGridHwnd", {}, [](CToolLink& l, const AutomationArgs&) { return l.GetPropertyGridHwnd(); }),
      0));
}

// Hard buttons and the child items of list objects.
void AddHardButtonAndChildItemMethods(std::vector<AutomationMethod>& m) {
  m.push_back(Entry(214, "GetHardButton", {Arg::Long, Arg::TextOut}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      // Done before the first return, because the signature promises one text
                      // output and the answer -1 must carry it too.
                      r.outs.resize(1);
                      // The cast gives null both when no object has this number and when the
                      // object is of another kind, so one test covers the two cases and the tool
                      // gets -1 for either.
                      auto* key = dynamic_cast<HARDKEYS*>(o.Link().FindObject(LongArg(a, 0)));
                      if (!key) {
                        SetLong(r, -1);
                        return;
                      }
                      // A hard key may have no page item; then the output stays empty and the
                      // index is still answered.
                      if (key->m_pPageItem) r.outs[0].text = key->m_pPageItem->GetPageName();
                      // The index can be told from the refusal above as long as it is not -1
                      // itself; the page name goes out beside it, not in place of it.
                      SetLong(r, key->m_nIndex);
                    }));
  m.push_back(Link(
      215, "IsHardButtonManagerOpen", {},
      [](CToolLink& l, const AutomationArgs&) { return l.IsHardButtonManagerOpen(); }, Result::Truth));
  // Has no result, so the tool cannot see from the reply whether the button was found.
  m.push_back(Entry(216, "SelectHardButton", {Arg::Long, Arg::Text, Arg::Truth}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply&) {
                      o.Link().SelectHardButton(LongArg(a, 0), TextArg(a, 1), a.at(2).number ? TRUE : FALSE);
                    }));
  m.push_back(Entry(217, "SetWizardEmbeddedMode", {Arg::Truth}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply&) {
                      // The mode is set in the shell directly. It has a method of its own and is
                      // separate from SetWizardMode, which also clears the link's current item.
                      o.Shell().SetWizardEmbeddedMode(a.at(0).number ? TRUE : FALSE);
                    }));
  m.push_back(Link(218, "GetPageHandle", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.GetPageHandle(TextArg(a, 0)); }));
  // Argument 0 names a project file and is checked by the path table; the second text is not
  // listed there and goes on as it came.
  m.push_back(Link(219, "CopyPageHardButtons", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.CopyPageHardButtons(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Link(
      220, "SupportsChildItems", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).SupportsChildItems(LongArg(a, 0), nullptr);
      },
      Result::Truth));
  // The child item methods make a CToolChildItems for each call. A count answers 0 after an
  // exception, so a tool that loops over the items simply does nothing.
  m.push_back(WithLongError(Link(221, "GetNumberOfChildItems", {Arg::Long},
                                 [](CToolLink& l, const AutomationArgs& a) {
                                   return CToolChildItems(l).GetNumberOfChildItems(LongArg(a, 0));
                                 }),
                            0));
  m.push_back(Link(
      222, "AddChildItem", {Arg::Long, Arg::Text},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).AddChildItem(LongArg(a, 0), TextArg(a, 1));
      },
      Result::Truth));
  // The position comes after the text, so the arguments are the object, the text and the index,
  // and not the object, the index and the text.
  m.push_back(Link(
      223, "InsertChildItem", {Arg::Long, Arg::Text, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).InsertChildItem(LongArg(a, 0), TextArg(a, 1), LongArg(a, 2));
      },
      Result::Truth));
  m.push_back(Link(
      224, "RemoveChildItem", {Arg::Long, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).RemoveChildItem(LongArg(a, 0), LongArg(a, 1));
      },
      Result::Truth));
  // The error numbers in this group are not alike: the join answers -1 after an exception, the
  // join type that follows answers 0. A caller has to test for the right one.
  m.push_back(WithLongError(Link(225, "GetChildItemJoin", {Arg::Long, Arg::Long},
                                 [](CToolLink& l, const AutomationArgs& a) {
                                   return CToolChildItems(l).GetChildItemJoin(LongArg(a, 0), LongArg(a, 1));
                                 }),
                            -1));
  m.push_back(WithLongError(Link(226, "GetChildItemJoinType", {Arg::Long, Arg::Long},
                                 [](CToolLink& l, const AutomationArgs& a) {
                                   return CToolChildItems(l).GetChildItemJoinType(LongArg(a, 0), LongArg(a, 1));
                                 }),
                            0));
  m.push_back(
      LinkString(227, "GetChildItemPageFlip", {Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).GetChildItemPageFlip(LongArg(a, 0), LongArg(a, 1));
      }));
  m.push_back(LinkString(228, "GetChildItemText", {Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolChildItems(l).GetChildItemText(LongArg(a, 0), LongArg(a, 1));
  }));
  // Answers -1 when the work throws, unlike GetNumberOfChildItems, whose error answer is 0.
  m.push_back(WithLongError(Link(229, "GetSelectedChildItemIndex", {Arg::Long},
                                 [](CToolLink& l, const AutomationArgs& a) {
                                   return CToolChildItems(l).GetSelectedChildItemIndex(LongArg(a, 0));
                                 }),
                            -1));
  m.push_back(
      LinkString(230, "GetChildItemTempData", {Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).GetChildItemTempData(LongArg(a, 0), LongArg(a, 1));
      }));
  m.push_back(Link(
      231, "SetChildItemJoin", {Arg::Long, Arg::Long, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).SetChildItemJoin(LongArg(a, 0), LongArg(a, 1), LongArg(a, 2));
      },
      Result::Truth));
  // In the setters that carry a text it stands between the two numbers, while SetChildItemJoin has
  // three numbers. Exchanging the object and the last number would compile and reach the wrong
  // item.
  m.push_back(Link(
      232, "SetChildItemPageFlip", {Arg::Long, Arg::Text, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).SetChildItemPageFlip(LongArg(a, 0), TextArg(a, 1), LongArg(a, 2));
      },
      Result::Truth));
  m.push_back(Link(
      233, "SetChildItemText", {Arg::Long, Arg::Text, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).SetChildItemText(LongArg(a, 0), TextArg(a, 1), LongArg(a, 2));
      },
      Result::Truth));
  m.push_back(Link(
      234, "SetChildItemTempData", {Arg::Long, Arg::Text, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).SetChildItemTempData(LongArg(a, 0), TextArg(a, 1), LongArg(a, 2));
      },
      Result::Truth));
  // The name is the one a tool calls on the bus, and the helper's function is spelled the same
  // way. Changing the spelling in the record would take the method away from its callers.
  m.push_back(LinkString(235, "GetPropertyDecription", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolPropertyIds(l).GetPropertyDecription(LongArg(a, 0));
  }));
  m.push_back(LinkString(236, "GetPropertyShortName", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolPropertyIds(l).GetPropertyShortName(LongArg(a, 0));
  }));
  // The bus name and the helper's name differ: GetObjectStates is answered by GetObjectStateList.
  m.push_back(LinkString(237, "GetObjectStates", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolPropertyIds(l).GetObjectStateList(LongArg(a, 0), nullptr, nullptr);
  }));
  // Like GetPagesDeleted and GetPagesRenamed in the next group, this hands out a text the link has
  // put together, with no argument to choose from.
  m.push_back(Entry(238, "GetPagesAdded", {}, Result::Text, [](CAutomationObject& o, const AutomationArgs&, Reply& r) {
    r.result.text = o.Link().GetPagesAdded();
  }));
  m.push_back(LinkString(239, "GetObjectModes", {Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolPropertyIds(l).GetObjectModes(LongArg(a, 0), LongArg(a, 1), nullptr, nullptr);
  }));
  // The five child object methods give fixed answers: empty texts for the lists, 0 for the join
  // and 0, meaning false, for setting one. Their arguments are accepted and not looked at.
  m.push_back(EmptyText(240, "GetChildObjectProperties", {Arg::Long, Arg::Long, Arg::Long, Arg::Long}));
  m.push_back(Fixed(241, "GetChildObjectPropertyJoin", {Arg::Long, Arg::Long, Arg::Long, Arg::Long}, 0));
  // Built with Entry because the result is Truth; Fixed would declare it as Long and so change the
  // exported signature.
  m.push_back(Entry(242, "SetChildObjectPropertyJoin", {Arg::Long, Arg::Long, Arg::Long, Arg::Long, Arg::Long},
                    Result::Truth, [](CAutomationObject&, const AutomationArgs&, Reply& r) { SetLong(r, 0); }));
  m.push_back(EmptyText(243, "GetChildObjectStates", {Arg::Long, Arg::Long}));
  m.push_back(EmptyText(244, "GetChildObjectModes", {Arg::Long, Arg::Long, Arg::Long}));
  m.push_back(WithLongError(Link(245, "GetHardButtonManagerHwnd", {},
                                 [](CToolLink& l, const AutomationArgs&) { return l.GetHardButtonManagerHwnd(); }),
                            0));
}

// Info records of pages, objects and the project, project tools, style
// properties and child item icons.
void AddRecordAndToolMethods(std::vector<AutomationMethod>& m) {
  // The FALSE makes the difference from SetUsePage, which sends TRUE to the same function.
  m.push_back(Link(246, "SetUsePageNoOpen", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.SetUsePage(TextArg(a, 0), FALSE); }));
  // Sends two empty texts where GetPageObjectsEx sends the two the tool supplies; both end in the
  // same link call.
  m.push_back(LinkString(247, "GetPageObjects", {},
                         [](CToolLink& l, const AutomationArgs&) { return l.GetPageObjects(CString(), CString()); }));
  m.push_back(
      Entry(248, "GetPagesDeleted", {}, Result::Text,
            [](CAutomationObject& o, const AutomationArgs&, Reply& r) { r.result.text = o.Link().GetPagesDeleted(); }));
  m.push_back(
      Entry(249, "GetPagesRenamed", {}, Result::Text,
            [](CAutomationObject& o, const AutomationArgs&, Reply& r) { r.result.text = o.Link().GetPagesRenamed(); }));
  m.push_back(LinkString(250, "GetPageListEx", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolPageRecords(l).GetPageListEx(TextArg(a, 0));
  }));
  m.push_back(LinkString(251, "GetPageInfo", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolPageRecords(l).GetPageInfo(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Link(252, "SetPageInfo", {Arg::Text, Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolPageRecords(l).SetPageInfo(TextArg(a, 0), TextArg(a, 1), TextArg(a, 2));
  }));
  // The text selects what is wanted and the number names the object. The matching setter,
  // SetObjectInfo, takes the same two and then the new text.
  m.push_back(LinkString(253, "GetObjectInfo", {Arg::Long, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GetObjectInfoRecords(LongArg(a, 0), TextArg(a, 1), nullptr, FALSE);
  }));
  m.push_back(Link(254, "SetObjectInfo", {Arg::Long, Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.SetObjectRecord(LongArg(a, 0), TextArg(a, 1), TextArg(a, 2));
  }));
  // The project, panel and app questions go through CToolInfoRecords, those about pages through
  // CToolPageRecords, and those about a single object to the link itself.
  m.push_back(LinkString(255, "GetProjectInfo", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolInfoRecords(l).GetProjectInfoRecords(TextArg(a, 0));
  }));
  m.push_back(Link(256, "SetProjectInfo", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolInfoRecords(l).SetProjectInfo(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(LinkString(257, "GetProjectObjects", {Arg::Text},
                         [](CToolLink& l, const AutomationArgs& a) { return l.GetProjectObjects(TextArg(a, 0)); }));
  m.push_back(LinkString(258, "GetPanelInfo", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolInfoRecords(l).GetPanelInfo(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Link(
      259, "GetPropertyIsSynchronizable", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolPropertyIds(l).GetPropertyIsSynchronizable(LongArg(a, 0));
      },
      Result::Truth));
  m.push_back(LinkString(260, "GetPageObjectsEx", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return l.GetPageObjects(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(LinkString(261, "GetAppInfo", {Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolInfoRecords(l).GetAppInfo(TextArg(a, 0));
  }));
  m.push_back(Link(262, "SetAppInfo", {Arg::Text, Arg::Text}, [](CToolLink& l, const AutomationArgs& a) {
    return CToolInfoRecords(l).SetAppInfo(TextArg(a, 0), TextArg(a, 1));
  }));
  m.push_back(Link(
      263, "SupportsProjectTool", {Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) { return l.SupportsProjectTool(LongArg(a, 0)); }, Result::Truth));
  m.push_back(Link(
      264, "IsProjectToolModeless", {Arg::Long},
      [](CToolLink&, const AutomationArgs& a) { return CToolLink::IsProjectToolModeless(LongArg(a, 0)); },
      Result::Truth));
  // Two truth values follow the tool's number and are converted one by one; their order is that of
  // the link's parameters.
  m.push_back(Link(
      265, "OpenCloseProjectTool", {Arg::Long, Arg::Truth, Arg::Truth},
      [](CToolLink& l, const AutomationArgs& a) {
        return l.OpenCloseProjectTool(LongArg(a, 0), LongArg(a, 1) ? TRUE : FALSE, LongArg(a, 2) ? TRUE : FALSE);
      },
      Result::Truth));
  m.push_back(Link(266, "GetProjectToolHwnd", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs& a) { return l.GetProjectToolHwnd(LongArg(a, 0)); }));
  m.push_back(Link(267, "ShowObjectPropertiesEx", {Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
    return l.ShowObjectPropertiesEx(LongArg(a, 0), nullptr);
  }));
  m.push_back(Entry(268, "ApplySubpageReferencesEx",
                    {Arg::Variant, Arg::Long, Arg::Long, Arg::Text, Arg::Text, Arg::Truth, Arg::Text, Arg::TextOut},
                    Result::Long, [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      // The record comes in and goes back out in its place.
                      CString record = TextArg(a, 6);
                      // The link works on the local copy through the pointer. When the page names
                      // are refused with -11 or -9 the copy has not been touched, and the tool
                      // gets its own record back.
                      SetLong(r, ApplySubpageReferences(o, a, LongArg(a, 5) ? TRUE : FALSE, &record));
                      // One output for the TextOut at the end of the signature. The path check
                      // fills the same output from argument 6 when it turns a call down, so the
                      // tool finds a record there in both cases.
                      r.outs.resize(1);
                      r.outs[0].text = record;
                    }));
  m.push_back(Entry(269, "SetObjectPropertyJoinEx", {Arg::Long, Arg::Long, Arg::Long, Arg::Long, Arg::Truth},
                    Result::Long, [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
                      // The flag arrives by value: the caller's own copy is never changed.
                      int indirect = LongArg(a, 4) ? 1 : 0;
                      const int stored = CToolPropertyIds(o.Link()).SetObjectPropertyJoin(
                          LongArg(a, 0), LongArg(a, 1), LongArg(a, 2), LongArg(a, 3), nullptr, &indirect);
                      // The answer joins two results. -7 means the join was not stored; otherwise
                      // it is the flag as the helper left it. A flag sent as TRUE and cleared by
                      // the helper gives 0, one left set gives 1.
                      SetLong(r, stored ? (indirect ? 1 : 0) : -7);
                    }));
  m.push_back(Entry(270, "CanSavePanelAs", {Arg::Text, Arg::Text}, Result::Truth,
                    [](CAutomationObject&, const AutomationArgs& a, Reply& r) {
                      // Asked without a message for the designer.
                      SetLong(r, CPrjDoc::CanConvertPanel(TextArg(a, 0), TextArg(a, 1), nullptr));
                    }));
  // Any nonzero flag becomes 1, so the link receives either 0, as from OpenProject, or 1.
  m.push_back(Link(271, "OpenProjectEx", {Arg::Text, Arg::Truth}, [](CToolLink& l, const AutomationArgs& a) {
    return l.OpenProject(TextArg(a, 0), LongArg(a, 1) ? 1 : 0);
  }));
  m.push_back(Entry(272, "SupportsPageOption", {Arg::Long}, Result::Truth,
                    [](CAutomationObject&, const AutomationArgs& a, Reply& r) {
                      // Asked of the link's class and not of the link in use, so the answer does
                      // not depend on the open project.
                      SetLong(r, CToolLink::SupportsPageOption(static_cast<int>(a.at(0).number)));
                    }));
  // The fifth argument is declared as Short and read with LongArg like the other whole numbers.
  // Reader and writer share the first six arguments, and the new value comes last.
  m.push_back(Link(273, "SetStyleProperty",
                   {Arg::Text, Arg::Text, Arg::Text, Arg::Text, Arg::Short, Arg::Text, Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) {
                     return CToolThemeStyles(l).SetStyleProperty(TextArg(a, 0), TextArg(a, 1), TextArg(a, 2),
                                                                 TextArg(a, 3), LongArg(a, 4), TextArg(a, 5),
                                                                 TextArg(a, 6), l.IsProgramWithoutPrompts());
                   }));
  m.push_back(LinkString(274, "GetStyleProperty", {Arg::Text, Arg::Text, Arg::Text, Arg::Text, Arg::Short, Arg::Text},
                         [](CToolLink& l, const AutomationArgs& a) {
                           return CToolThemeStyles(l).GetStyleProperty(TextArg(a, 0), TextArg(a, 1), TextArg(a, 2),
                                                                       TextArg(a, 3), LongArg(a, 4), TextArg(a, 5));
                         }));
  // Takes its values in the same order as SetChildItemJoin: the object first, then the other two
  // numbers.
  m.push_back(Link(
      275, "SetChildItemSerialJoin", {Arg::Long, Arg::Long, Arg::Long},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolChildItems(l).SetChildItemSerialJoin(LongArg(a, 0), LongArg(a, 1), LongArg(a, 2));
      },
      Result::Truth));
  m.push_back(Link(
      276, "IsEditablePanel", {Arg::Text},
      [](CToolLink&, const AutomationArgs& a) { return CToolLink::IsEditablePanel(TextArg(a, 0)); }, Result::Truth));
  // Setting takes a text as the second argument and a flag at the end, while GetChildItemIcon
  // takes three numbers. The indices of the one cannot be carried over to the other.
  m.push_back(Link(
      277, "SetChildItemIcon", {Arg::Long, Arg::Text, Arg::Long, Arg::Long, Arg::Truth},
      [](CToolLink& l, const AutomationArgs& a) {
        return CToolThemeStyles(l).SetChildItemIcon(LongArg(a, 0), TextArg(a, 1), LongArg(a, 2), LongArg(a, 3),
                                                    LongArg(a, 4) ? TRUE : FALSE);
      },
      Result::Truth));
  m.push_back(
      LinkString(278, "GetChildItemIcon", {Arg::Long, Arg::Long, Arg::Long}, [](CToolLink& l, const AutomationArgs& a) {
        return CToolThemeStyles(l).GetChildItemIcon(LongArg(a, 0), LongArg(a, 1), LongArg(a, 2));
      }));
}

// The groups are called in the order of their numbers, 1 to 278. That order becomes the index that
// Interfaces exports and Invoke receives, so exchanging two of these calls would move whole groups
// of methods.
std::vector<AutomationMethod> MakeProgramMethods() {
  std::vector<AutomationMethod> m;
  AddProjectMethods(m);
  AddEditingMethods(m);
  AddJoinAndInterlockMethods(m);
  AddThemeAndModeMethods(m);
  AddPanelSettingMethods(m);
  AddPanelModeAndGraphicMethods(m);
  AddPropertyAndEventMethods(m);
  AddHardButtonAndChildItemMethods(m);
  AddRecordAndToolMethods(m);
  return m;
}

// Used for the Return line of Long and Truth results.
CString NumberText(int64_t value) {
  CString text;
  // The cast fits the argument to the format on platforms where int64_t is a long and not a long
  // long.
  text.Format("%lld", static_cast<long long>(value));
  return text;
}

}  // namespace

// The table is built at the first call and then shared for the rest of the program; a local static
// is initialised once even when threads arrive together. CAutomationObject takes its methods by
// value, so an object made from this table works on its own copy.
const std::vector<AutomationMethod>& ProgramMethods() {
  static const std::vector<AutomationMethod> methods = MakeCheckedProgramMethods();
  return methods;
}

// ---- Call trace ------------------------------------------------------------------------------

CAutomationCallTrace::CAutomationCallTrace(CAutomationObject& object, const char* name)
    : m_object(object), m_name(name) {
  // Marks the link as busy for the lifetime of the trace. The destructor takes the mark away, so
  // it also goes when Invoke leaves early.
  CToolLink& link = object.Link();
  // A second call can come in while the first is still running, because the link's wait host runs
  // the bus during a wait. It is noted here and not refused: Invoke goes on and does its work all
  // the same.
  if (link.m_bCallInProgress) {
    // Remembered for the destructor. The busy flag belongs to the outer call, and the inner one
    // must not clear it when it ends.
    m_collision = TRUE;
    object.WriteTrace(m_name + ": COLLISION");
    return;
  }
  object.WriteTrace(m_name + ": Start");
  // Set after the test above; the other way round, a call would find its own mark and report
  // itself as a collision.
  link.m_bCallInProgress = 1;
  // The time is noted at the start and again at the end of a call, so the link can tell when the
  // tool was last active.
  link.m_dwTickMark = qvui::GetTickCount();
}

CAutomationCallTrace::~CAutomationCallTrace() {
  // Only the call that set the flag clears it. With an outer call A and a call B inside it, B ends
  // without touching the flag, and it is cleared when A ends.
  if (!m_collision) {
    CToolLink& link = m_object.Link();
    link.m_bCallInProgress = 0;
    link.m_dwTickMark = qvui::GetTickCount();
  }
  // Written for a collision too, so that such a call leaves the lines COLLISION, its Return line
  // if it has a result, and End.
  m_object.WriteTrace(m_name + ": End");
}

// Called from Invoke's catch block while the exception is being handled. It adds a line and
// changes nothing else; the busy flag still waits for the destructor.
void CAutomationCallTrace::Exception() { m_object.WriteTrace(m_name + ": Exception"); }

// ---- The object ------------------------------------------------------------------------------

CAutomationObject::CAutomationObject(CQuorvelShell& shell, std::vector<AutomationMethod> methods)
    : m_shell(shell), m_methods(std::move(methods)) {}

// Gives the link the work functions run on, and makes one when needed. On the first call, or after
// the app's link has changed, it also connects the link to this object; on later calls it returns
// the stored pointer at once.
CToolLink& CAutomationObject::Link() {
  // The stored pointer is compared with the app's present link before it is used. The app owns the
  // link and may have replaced it, and the old pointer would then lead to an object that is gone.
  if (m_link && m_shell.App().GetConfigToolLink() == m_link) return *m_link;
  CQuorvelApp& app = m_shell.App();
  // The app holds its link under a more general type. The cast gives null both for no link at all
  // and for a link of another class, and the two are treated alike below.
  m_link = dynamic_cast<CToolLink*>(app.GetConfigToolLink());
  if (!m_link) {
    // None yet, or another kind of link was installed: the automation
    // object needs the working one.
    app.SetConfigToolLink(std::make_unique<CToolLink>(m_shell));
    // The pointer is fetched back from the app, which has taken over the object. The static cast
    // is enough because the object just handed over is a CToolLink.
    m_link = static_cast<CToolLink*>(app.GetConfigToolLink());
  }
  // From here on the link reaches the tool through this object. The destructor undoes this, since
  // the link belongs to the app and can live longer.
  m_link->SetChannel(this);
  // A window host given before there was a link is passed on now; SetWindowHost deals with the
  // case where the link already exists.
  if (m_windowHost) m_link->SetWindowHost(*m_windowHost);
  // The wait for the tool's acknowledgement runs the bus (and, in the
  // program, the toolkit) meanwhile.
  CWaitHost host = m_link->WaitHost();
  // The wait host is a copy of the link's own with a new pump in it, so its other members stay as
  // they were. A blocking wait passes 100 to the bus and a plain look passes 0. Running the bus
  // here may deliver another call from the tool, and that is how Invoke can be entered again.
  host.pump = [](bool block) { qvdbus::BusService::Iterate(block ? 100 : 0); };
  m_link->SetWaitHost(std::move(host));
  return *m_link;
}

void CAutomationObject::SetWindowHost(const CToolWindowHost* host) {
  // The pointer is kept and not copied or owned, so the host has to exist until it is replaced by
  // another or by null, for as long as a new link may still be made.
  m_windowHost = host;
  // Brings a link that already exists up to date. Null just forgets the stored host, and the link
  // keeps the one it was given earlier.
  if (m_link && host) m_link->SetWindowHost(*host);
}

CAutomationObject::~CAutomationObject() {
  // Takes this object out of the link so that no message goes to a channel that no longer exists.
  // The comparison with the app's link comes first for the same reason as in Link().
  if (m_link && m_shell.App().GetConfigToolLink() == m_link) m_link->SetChannel(nullptr);
}

// Describes what the object offers on the bus. The order counts: the method table is interface 0
// and the message interface is 1, and both the handler in Export and the signal calls in Post and
// SendData rely on these numbers.
std::vector<qvdbus::Interface> CAutomationObject::Interfaces() const {
  qvdbus::Interface dispatch;
  dispatch.name = kInterfaceName;
  // Lets a tool write the method names in upper or lower case as it likes.
  dispatch.namesIgnoreCase = true;
  // Copied in the order of the table, so a method's place in the interface equals its index in
  // m_methods, which is what Invoke expects.
  for (const AutomationMethod& method : m_methods) dispatch.methods.push_back(method.signature);
  // The message names are announced as signals of this interface; Post sends them with the
  // interface number 0.
  for (const char* name : kToolMessageNames) dispatch.signalNames.push_back(name);
  dispatch.dataSignalNames.push_back(kCopyDataSignal);
  qvdbus::Interface messages;
  messages.name = kMessagesInterfaceName;
  // Must stay the first method here: the handler in Export takes method 0 for the message number
  // and any other for the copy-data record.
  messages.methods.push_back({"RegisterWindowMessage", {Arg::Text}, Result::Long});
  // The tool's copy-data record to the program (its data word and text).
  messages.methods.push_back({kCopyDataSignal, {Arg::Long, Arg::Text}, Result::Long});
  return {dispatch, messages};
}

// Made from the table directly, so the description can be had without the object being on the bus.
std::string CAutomationObject::IntrospectionXml() const { return qvdbus::IntrospectionXml(Interfaces()); }

// Gives a place in the table, as Invoke wants it, and not the method's number: in the program's
// table OpenProject has number 2 and stands at index 1.
int CAutomationObject::FindMethod(const std::string& name) const {
  qvdbus::Interface face;
  for (const AutomationMethod& method : m_methods) face.methods.push_back(method.signature);
  return qvdbus::FindMethod(face, name);
}

// Puts the object on the bus. A second call does nothing and answers true, and a failed one can be
// repeated, since no half-made service is kept.
bool CAutomationObject::Export(std::string& error) {
  if (IsExported()) return true;
  // The handler captures this object by pointer. The service is a member, so it is owned by the
  // object it calls into.
  m_service = std::make_unique<qvdbus::BusService>(
      kBusName, kObjectPath, Interfaces(), [this](size_t face, size_t method, const AutomationArgs& args) {
        // Calls on the message interface do not go through Invoke: they are not traced and do not
        // count as collisions. A copy-data record can therefore arrive in the middle of an
        // OpenProject without being reported as one.
        if (face == 1) {
          Reply reply;
          if (method == 0) {
            // The number the program posts a message of the tool's set
            // under; 0 for any other name (nothing is registered for it).
            reply.result.number = ToolMessageId(args.at(0).text);
          } else {
            // A record the tool sends while an open it asked for runs: -1
            // cancels the open. The link answers 1.
            reply.result.number = Link().OnToolCopyData(static_cast<int>(args.at(0).number));
          }
          return reply;
        }
        // Interface 0 is the method table, and the number the bus found for the method is used as
        // the index unchanged.
        return Invoke(method, args);
      });
  if (m_service->Export(error)) return true;
  // Without a service FindToolWindow answers an empty name, and Post and SendData do nothing, so
  // the rest of the program can go on without the bus.
  m_service.reset();
  return false;
}

void CAutomationObject::WriteTrace(const CString& line) {
  // A writer that has been set takes the place of the debug log; a line goes to one of the two,
  // not to both.
  if (m_traceWriter)
    m_traceWriter(line);
  else
    m_shell.DebugLog(line, "", 0);
}

// Runs one method from start to end. The order is fixed: the link first, because the trace marks
// it as busy; then the boxes, so that they cover the work; then the trace around the work itself.
// The reply is complete before the trace ends.
Reply CAutomationObject::Invoke(size_t index, const AutomationArgs& args) {
  // An index outside the table throws here, before the try block, and so leaves Invoke without a
  // trace line.
  const AutomationMethod& method = m_methods.at(index);
  // A tool's first call makes the link, as its creation request does.
  Link();
  // Nobody at the screen waits for the call: a box its work would show
  // becomes a line of the message log with the answer the tool gives for
  // the designer (the box's default, as in quiet mode), and the call
  // answers at once.
  const CUnattendedBoxes boxes(
      [this](const CString& text, UINT style, int answer) {
        // The box's text, its style and the answer chosen for it are put into one line of the
        // output window. The redirection ends with this call, when the local object is destroyed,
        // and boxes shown to the designer afterwards appear as usual.
        m_shell.Output().AddLine(CUnattendedBoxes::ReportLine(text, style, answer));
      },
      CUnattendedBoxes::Answers::kForTheTool);
  Reply reply;
  if (!method.traced) {
    // There is no try block around an untraced method, so an exception from its work would go on
    // to the caller of Invoke. Fire, which is built this way, just sets a number.
    method.work(*this, args, reply);
    return reply;
  }
  const CString name(method.signature.name.c_str());
  // Writes Start now and End on the way out. It is created after the box handler and so is
  // destroyed before it.
  CAutomationCallTrace trace(*this, name);
  try {
    method.work(*this, args, reply);
  } catch (...) {
    // The exception stops here and the tool gets an ordinary reply with an error value. The trace
    // then reads Start, Exception, Return with that value, and End.
    trace.Exception();
    switch (method.signature.result) {
      // Any number the work had already stored is replaced by the record's own error number, for
      // example -1 for GetChildItemJoin and 0 for GetPageJoinNumber.
      case Result::Long: reply.result.number = method.longError; break;
      case Result::Truth: reply.result.number = 0; break;
      case Result::Float: reply.result.real = -9.0; break;
      case Result::Text:
      // Text and Void results have no error value. The text stays as the work left it, which for
      // the methods built with LinkString is empty.
      case Result::Void: break;
    }
  }
  // Runs after an exception as well, so the trace shows the value the tool really receives. The
  // outputs of a method are not part of the line.
  switch (method.signature.result) {
    case Result::Void: break;
    case Result::Long:
    case Result::Truth: WriteTrace(name + ": Return=" + NumberText(reply.result.number)); break;
    case Result::Float: {
      CString text;
      // %g writes up to six significant digits, so a zoom of 1.5 appears as 1.5; the tool itself
      // gets the unrounded value.
      text.Format("%g", reply.result.real);
      WriteTrace(name + ": Return=" + text);
      break;
    }
    case Result::Text: WriteTrace(name + ": Return=" + reply.result.text); break;
  }
  return reply;
}

// Gives the bus name of whoever owns the tool's well-known name, for use as the address in Post
// and SendData. It is empty when the object has not been exported.
std::string CAutomationObject::FindToolWindow() {
  return m_service ? m_service->NameOwner(kToolBusName) : std::string();
}

void CAutomationObject::Post(const std::string& tool, UINT message, int wparam, int lparam) {
  const char* name = ToolMessageName(message);
  // A message that has no name in the tool's set is dropped without a sign, as is any message sent
  // while there is no service. The 0 is the interface that announces the signal names.
  if (m_service && name) m_service->EmitSignal(tool, 0, name, message, wparam, lparam);
}

void CAutomationObject::SendData(const std::string& tool, int dataWord, const CString& text) {
  // The length plus one takes the closing zero into the data, so "abc" is sent as four bytes and
  // the receiver can treat them as a C string. The data word is sent unsigned: -1 goes out as
  // 4294967295.
  if (m_service)
    m_service->EmitDataSignal(tool, 0, kCopyDataSignal, static_cast<uint32_t>(dataWord),
                              std::string(text.GetString(), text.GetLength() + 1));
}

}  // namespace qv::automation
