// Kelvo Graphics projects (panel code 14): the project's environment text
// and support files for the conversion, the rich pages' XML texts with
// their objects, and the output folders of the Pelix racks.
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcompile/compiledriver.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/nvzip.h"
#include "qvconvert/panelflashpage.h"
#include "qvconvert/panelproject.h"
#include "qvcore/byteorder.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvobjects/soundobj.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/propertyxml.h"
#include "qvxml/xmlread.h"

namespace qv::compile {

namespace {

namespace fs = std::filesystem;

// These ids choose the properties CollectPropertiesById gathers, and ResourcePath and
// PackageResources use the same ids to pick the path field to read. A new kind needs its own
// branch in ResourcePath, where an id that is neither of the first two is read as a sound.
constexpr int kGraphicKind = 6;
constexpr int kSwfKind = 36;
constexpr int kSoundKind = 47;

std::string Native(const CString& path) { return qv::NativePath(path); }

// The error code overload turns an unreadable or malformed location into false instead of an
// exception. A folder is not a regular file, so it gives false as well.
bool IsExistingFile(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && fs::is_regular_file(Native(path), ec);
}

// The value of the first property so named (display name with mode 1),
// empty without one.
CString PropertyValueOf(const CProperty* root, const char* name, int mode = 1) {
  // A null root, a missing property and an empty value all give the same empty text. Callers that
  // pass the result to atoi therefore read a missing count as 0, and a caller that must tell
  // missing from empty has to look the property up itself.
  const CProperty* found = root ? root->FindPropertyByName(name, mode) : nullptr;
  return found ? found->GetValue() : CString();
}

CString Backslashed(CString path) {
  path.Replace('/', '\\');
  return path;
}

// A folder's files for the copy, below it to ten levels.
void AddFolderFilesToCopyList(CPanelProjectConversion* conv, const CString& folder, const CString& target, int depth) {
  // The start folder has depth 0 and folders down to depth 9 are read, so the recursion ends even
  // when a linked folder leads back to its parent. An empty folder text is how callers switch the
  // step off.
  if (!conv || folder.IsEmpty() || depth > 9) return;
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  // A folder that is missing or cannot be opened yields no entries, so an optional folder adds
  // nothing to the list and raises no message.
  for (const auto& entry : fs::directory_iterator(Native(folder), ec)) entries.push_back(entry);
  // The file system hands out entries in no fixed order; sorting by path keeps the copy list the
  // same from one compile to the next.
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  for (const auto& entry : entries) {
    const CString name(entry.path().filename().string().c_str());
    if (entry.is_directory(ec)) {
      // The source side is joined with a slash for the file system and the target side with a
      // backslash for the package. A folder "a" below "icons" is read from "icons/a" and lands in
      // "swf\icons\a".
      AddFolderFilesToCopyList(conv, folder + "/" + name, target + "\\" + name, depth + 1);
    } else {
      CFlashObjInfo info;
      info.SetName(name);
      info.SetRunFile(name);
      info.SetSrcPath(folder);
      info.SetTrgDir(target);
      conv->AddFlashObjInfoToList(&info);
    }
  }
}

// The name only labels the entry; the file and its source folder are split from the path. Nothing
// here checks that the file exists, so a caller that cares must test the path first.
void RegisterFile(CPanelProjectConversion* conv, const CString& name, const CString& path, const CString& target) {
  CFlashObjInfo info;
  info.SetName(name);
  info.SetRunFile(qv::FileNameOf(path));
  info.SetSrcPath(qv::FolderOf(path));
  info.SetTrgDir(target);
  conv->AddFlashObjInfoToList(&info);
}

// The folder of the Pelix runtime's installers, beside the system controls.
CString SupportFolder(const CString& system) { return qv::FolderOf(system) + "/PelixVelkor"; }

using CompileXmlContext = qv::propgrid::CDocumentXmlContext;

// The body character set name of a code page, as mail and web texts in
// it are labelled; empty for a code page without one.
CString BodyCharsetOfCodePage(int codePage) {
  switch (codePage) {
    case 1252: return "iso-8859-1";
    case 932: return "iso-2022-jp";
    case 936: return "gb2312";
    case 949: return "ks_c_5601-1987";
    case 950: return "big5";
    case 1361: return "Johab";
    default: return CString();
  }
}

// The project's theme item of a number ("Theme uid=\"n\"" below "Themes").
const CProperty* ThemeItem(const CProperty* themes, int number) {
  if (!themes) return nullptr;
  // The uid is part of the property's display name, quotes included, so the label must match
  // character for character: number 2 looks for Theme uid="2".
  CString label;
  label.Format("Theme uid=\"%d\"", number);
  return themes->FindPropertyByName(label, 1);
}

// The "Path" values of the project's theme items, each followed by ";".
CString ProjectThemePaths(const CProperty* root) {
  CString paths;
  if (!root) return paths;
  const CProperty* themes = root->FindPropertyByName("Themes", 1);
  // The numbers run from 0 to NumThemes - 1. Without a NumThemes value the count is 0 and the
  // result is empty; a number without an item is skipped and does not end the list.
  const int count = std::atoi(PropertyValueOf(root, "NumThemes"));
  for (int i = 0; i < count; ++i)
    if (const CProperty* item = ThemeItem(themes, i)) paths += PropertyValueOf(item, "Path") + ";";
  return paths;
}

// The number of the theme item whose "Path" is the text; -1 for none.
int ProjectThemeListIndex(const CProperty* root, const CString& path) {
  if (!root) return -1;
  const CProperty* themes = root->FindPropertyByName("Themes", 1);
  const int count = std::atoi(PropertyValueOf(root, "NumThemes"));
  for (int i = 0; i < count; ++i)
    if (const CProperty* item = ThemeItem(themes, i); item && PropertyValueOf(item, "Path") == path) return i;
  return -1;
}

// An installed theme by the file name of a path (without regard to case).
std::optional<qv::document::InstalledTheme> FindInstalledTheme(const CPrjDoc& document, const CString& path) {
  // Only the file name decides, so a theme is found even when the project holds a path from
  // another folder. The first part of an installed theme is that name, the second the path its
  // files are copied from.
  const CString name = qv::FileNameOf(path);
  if (name.IsEmpty()) return std::nullopt;
  for (const qv::document::InstalledTheme& theme : qv::document::InstalledThemes(document))
    if (theme.first.CompareNoCase(name) == 0) return theme;
  return std::nullopt;
}

// The path a file property names: its own, else its record's.
CString ResourcePath(const CProperty* property, int kind) {
  CString path = kind == kGraphicKind ? property->GetImagePath()
                 : kind == kSwfKind   ? property->GetSwfPath()
                                      : property->GetSoundPath();
  // The property's own path wins. Only when it is empty does the linked child count, and then only
  // if it is a mySWF record; anything else leaves the path empty and the caller passes the
  // property over.
  if (path.IsEmpty()) {
    if (const auto* record = dynamic_cast<const mySWF*>(property->GetLinkedChild()))
      path = kind == kGraphicKind ? record->ImagePath : kind == kSwfKind ? record->SwfPath : record->SoundPath;
  }
  return path;
}

// The length of a wave file in milliseconds; -1 when it is missing or no
// wave file (the length of other sounds is not known).
constexpr int kLongestSound = 11000;
// The length is the sample bytes divided by the bytes per second: 441000 bytes at 88200 per second
// make 441000 * 1000 / 88200 = 5000 milliseconds. At most the first 64 KB are read, which must
// hold the header up to the start of the samples.
int SoundFileLength(const CString& path) {
  if (path.IsEmpty()) return -1;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(Native(path), ec);
  if (ec) return -1;
  std::ifstream in(Native(path), std::ios::binary);
  // The samples are not needed: their length is what the header says, as
  // far as the file holds them.
  std::vector<BYTE> head(static_cast<size_t>(std::min<std::uintmax_t>(size, 64 * 1024)));
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  if (!in && static_cast<size_t>(in.gcount()) != head.size()) return -1;
  const WaveFormat format = ReadWaveHeader(head.data(), head.size());
  // The four bytes before the samples hold their declared length in a wave file, so an offset
  // below 4 leaves no room for it. The rate is tested here because it is the divisor below.
  if (!format.valid || format.avgBytesPerSec <= 0 || format.dataOffset < 4) return -1;
  const BYTE* tag = head.data() + format.dataOffset - 4;
  const std::uint64_t declared = qv::LoadLE32(tag);
  // The header's length can be larger than the file, for instance when the file was cut short. The
  // smaller of the two counts, so only the samples that are there add to the time.
  const std::uint64_t data = std::min<std::uint64_t>(declared, size - format.dataOffset);
  return static_cast<int>(
      std::min<std::uint64_t>(data * 1000 / static_cast<std::uint64_t>(format.avgBytesPerSec), 0x7FFFFFFF));
}

// Every file that a resource property of the kind names is registered for
// the copy, and its path in the text becomes the packaged name.
void PackageResources(CPanelProjectConversion* conv, const CProperty* root, int kind, bool includeHidden,
                      const CString& target, const char* packagedFormat, const CString& tempPrefix, CString& text) {
  // Gathers the properties first, then handles each one in two steps: its file goes on the copy
  // list, and the text is rewritten to the place the file will have in the package. The root must
  // not be null; callers get here only with a text that was made from it.
  CPropertyList list;
  root->CollectPropertiesById(kind, list, includeHidden ? 1 : 0, 0);
  for (const CProperty* property : list) {
    // A read-only property is passed over entirely: its file is not registered through it, and its
    // path is not rewritten on its account.
    if (property->IsReadOnly()) continue;
    const CString path = ResourcePath(property, kind);
    if (path.IsEmpty()) continue;
    RegisterFile(conv, path, path, target);
    CString packaged;
    packaged.Format(packagedFormat, qv::FileNameOf(path).GetString());
    // The text may hold the path with either kind of slash, so both spellings are replaced. With
    // the format "images\%s" the path "C:/art/a.png" and its form "C:\art\a.png" both become
    // "images\a.png". The replacement covers the whole text, so the first of several properties
    // sharing a path rewrites it for the others too.
    int replaced = text.Replace(path, packaged);
    const CString backslashed = Backslashed(path);
    if (backslashed != path) replaced += text.Replace(backslashed, packaged);
    // Tried only when the full path was not found: a file below the temp folder can stand in the
    // text without that folder. With the prefix "T/" the path "T/x/a.png" is then looked for as
    // "x/a.png". The prefix is compared without regard to case.
    if (replaced == 0 && !tempPrefix.IsEmpty() && path.Left(tempPrefix.GetLength()).CompareNoCase(tempPrefix) == 0)
      text.Replace(path.Mid(tempPrefix.GetLength()), packaged);
  }
}

bool IsKnownEntity(const std::string& candidate) {
  // The set is built once, on the first call, with the ampersand and the semicolon already added,
  // so a candidate must come in the form "&copy;". Case counts, since "&Auml;" and "&auml;" are
  // different characters.
  static const std::set<std::string> kKnown = [] {
    const char* names[] = {
        "euro",   "nbsp",   "quot",   "amp",    "lt",     "gt",     "iexcl",  "cent",   "pound",  "curren", "yen",
        "brvbar", "sect",   "uml",    "copy",   "ordf",   "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
        "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14",
        "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
        "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve",
        "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute",
        "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave",
        "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute",
        "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn"};
    std::set<std::string> set;
    for (const char* n : names) set.insert(std::string("&") + n + ";");
    return set;
  }();
  return kKnown.count(candidate) != 0;
}

// Elements below the top whose only child is a CDATA section get their
// plain ampersands back.
void RestoreCdataNodes(TiXmlNode* node) {
  // EscapeXmlAmpersands escapes the whole text before it is parsed, CDATA sections included. A
  // parser does not decode entities inside CDATA, so without this step the panel would get a
  // literal "&amp;" there. The tree is changed in place and walked to its full depth.
  for (TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
    if (TiXmlElement* element = child->ToElement()) {
      TiXmlNode* first = element->FirstChild();
      // The element must hold exactly one child and that child must be CDATA. Ordinary text needs
      // no such treatment, because the parser decodes its entities and the printer writes them
      // again.
      if (!element->ValueStr().empty() && first && first == element->LastChild() && first->ToText() &&
          first->ToText()->CDATA()) {
        std::string value = first->ValueStr();
        // The search goes on behind the ampersand just restored, so only one level is taken off:
        // "&amp;amp;" becomes "&amp;" and not "&".
        for (std::size_t at = value.find("&amp;"); at != std::string::npos; at = value.find("&amp;", at + 1))
          value.replace(at, 5, "&");
        first->SetValue(value);
      }
      RestoreCdataNodes(element);
    }
  }
}

// Each call uses a fresh printer and appends to the text, so printing the top nodes one after
// another builds up the whole document.
void PrintNode(const TiXmlNode* node, std::string& out) {
  TiXmlPrinter printer;
  printer.SetIndent("\t");
  node->Accept(&printer);
  out += printer.Str();
}

}  // namespace

// Folder 0 is the system's and 1 the user's. Any other number gives an empty text here, including
// the 2 with which the compiler asks for the temp folder, so code that builds a prefix from that
// folder has to allow for an empty one.
CString ICompileHost::GetControlsFolder(const CPrjDoc& project, int which) const {
  const FlashAppState& state = project.RichPageState();
  if (which == 0) return state.systemControlsFolder;
  if (which == 1) return state.userControlsFolder;
  return CString();
}

// ---------------------------------------------------------------------------
// The project

int CProjectCompiler::NeedsThemeJoin() {
  // Answers 1 as soon as one reason is found: the project is of another kind, it asks for the join
  // itself, a page uses a theme other than the project's, or a page holds a theme selector. Only a
  // project with none of these gets 0 and can be compiled with a single theme.
  if (!m_doc.IsKelvoGraphicsProject()) return 1;
  CString projectTheme;
  if (const CProperty* root = m_doc.GetProjectSWF().PropertyRoot) {
    // A missing property decides nothing, and neither does the value "0"; both leave the answer to
    // the pages below. Any other value settles it without looking at a page.
    if (const CProperty* join = root->FindPropertyByName("ProjectThemeJoin", 1); join && join->GetValue() != "0")
      return 1;
    projectTheme = PropertyValueOf(root, "ProjectTheme");
  }
  int result = 0;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page && !result; page = it.GetNextPage()) {
    if (!page->IsFlashPage()) continue;
    CFlashContainer& container = page->GetFlashContainer();
    if (const CProperty* tree = container.GetPagePropertyTree()) {
      // The two values are compared as texts. When the project has no ProjectTheme the text is
      // empty, so a page with any theme value of its own counts as different.
      if (const CProperty* theme = tree->FindPropertyByName("ThemeID", 1); theme && theme->GetValue() != projectTheme)
        result = 1;
    }
    // A selector on the page needs the join whatever theme the page itself has, so the objects are
    // looked at even when the page's theme matches.
    for (const auto& child : container.Children())
      if (child->PropertyRoot && child->PropertyRoot->GetName() == "Theme_Selector") result = 1;
  }
  return result;
}

// Walks through all pages before it fails, so that one message names every page with an unlisted
// theme. Returns 1 when nothing was found. On 0 the error and the fail message have already been
// sent, and the caller should just stop.
int CProjectCompiler::CheckPageThemes(const CProperty* projectRoot) {
  const CString paths = ProjectThemePaths(projectRoot);
  CString text = "Themes referenced in the following pages were not specified in the project themes list:\n";
  bool failed = false;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage()) continue;
    const CProperty* tree = page->GetFlashContainer().GetPagePropertyTree();
    const CProperty* theme = tree ? tree->FindPropertyByName("ThemeID", 1) : nullptr;
    // Pages without a ThemeID are not judged. For the others the theme's value is looked up in the
    // joined list of the project's theme paths.
    if (!theme || paths.Find(theme->GetValue()) >= 0) continue;
    CString line;
    line.Format(" ***%s: %s", tree->GetName().GetString(), theme->GetValue().GetString());
    text += line;
    failed = true;
  }
  if (!failed) return 1;
  SendMessage(qv::kCompileError, 0, text);
  SendMessage(qv::kCompileFail, 0, nullptr);
  return 0;
}

// Looks through the objects of the Kelvo Graphics pages for the highest firmware version one of
// them asks for; "1.0" stands when none asks for more. The result is returned and also kept in
// m_minFirmwareVersion, which PrepareFlashProjectInfo passes to the conversion.
CString CProjectCompiler::ComputeMinFirmwareVersion() {
  CString best = "1.0";
  int bestNumber = 1;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage()) continue;
    for (const auto& child : page->GetFlashContainer().Children()) {
      const CProperty* found =
          child->PropertyRoot ? child->PropertyRoot->FindPropertyByName("MinFirmwareVersion", 1) : nullptr;
      if (!found) continue;
      // Versions are ranked by the whole number at their start, while the winner's text is kept as
      // written: "3.2" ranks as 3 and is handed on as "3.2".
      const int number = std::atoi(found->GetValue());
      if (number > bestNumber) {
        bestNumber = number;
        best = found->GetValue();
      }
    }
  }
  m_minFirmwareVersion = best;
  return best;
}

// Writes the project's properties as one XML text, then edits that text step by step and registers
// the files it names. The steps find their places by searching for tags, so each relies on the
// form the earlier ones leave. m_themeJoin must be decided before the call. Returns 1 when the
// pages may be compiled, and 0 after an error and a fail message were sent.
int CProjectCompiler::PrepareFlashProjectInfo(CPanelProjectConversion* conv) {
  conv->SetFlashSupport(1);
  ComputeMinFirmwareVersion();
  conv->SetFlashFirmwareVersion(m_minFirmwareVersion.GetString());
  // ExportFlashPage adds to this list page by page, so it has to be emptied before the first page;
  // otherwise ids of an earlier compile would remain.
  m_kelvoKeys.clear();
  char rack[80] = {0};
  // If the panel has no rack name the text is made empty. It then equals none of the names
  // compared further down, and the general container without installers applies.
  if (pnlGetRackNameForPanel(rack, sizeof rack) != 0) rack[0] = 0;
  const int compilerType = pnlGetCompilerType();
  const CString system = m_host->GetControlsFolder(m_doc, 0);
  const CString temp = m_host->GetControlsFolder(m_doc, 2);
  auto warn = [&](const CString& text) { SendMessage(qv::kCompileWarning, 0, text); };
  // Sends the error and the fail message and returns 0, so a step can end the whole preparation
  // with "return fail(line)".
  auto fail = [&](const CString& text) {
    SendMessage(qv::kCompileError, 0, text);
    SendMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  };

  const CString standardLibrary = system + "/controls/BaseObjectsRSL.swf";
  bool standardLibraryMissing = false;

  CProperty* root = m_doc.GetProjectSWF().PropertyRoot;
  const CompileXmlContext context(m_doc, temp);
  // Without a property tree the text stays empty and all the editing is skipped, but the container
  // and installers are still checked below.
  CString text = root ? qv::propgrid::GetObjectPropertyXml(root, "root", false, context) : CString();
  if (!text.IsEmpty()) {
    // The first page by its place among the pages.
    const int firstStart = text.Find("<FirstToLoad>");
    const int firstEnd = firstStart >= 0 ? text.Find("</FirstToLoad>", firstStart) : -1;
    if (firstEnd >= 0 && !m_doc.GetFirstPageName().IsEmpty()) {
      const int index = m_doc.GetPageIndex(m_doc.GetFirstPageName());
      // An index of 0 or less leaves the number that was written with the properties.
      if (index > 0) {
        CString number;
        number.Format("%d", index);
        // 13 is the length of "<FirstToLoad>": the text up to and including the tag is kept, the
        // old value dropped, and the rest taken from the closing tag on.
        text = text.Left(firstStart + 13) + number + text.Mid(firstEnd);
      }
    }
    // The character set the panel reads the project's texts in: the body
    // character set of the program's code page.
    const int encodingStart = text.Find("<CharacterEncoding>");
    const int encodingEnd = encodingStart >= 0 ? text.Find("</CharacterEncoding>", encodingStart) : -1;
    // Code page 932 gives "iso-2022-jp", for example. A code page the table does not know gives an
    // empty name, and the project's own value then stays in the text.
    const CString charset = BodyCharsetOfCodePage(qv::GetAnsiCodePage());
    if (encodingEnd >= 0 && !charset.IsEmpty()) text = text.Left(encodingStart + 19) + charset + text.Mid(encodingEnd);
    // The control libraries.
    const int libraries = text.Find("<Libraries>");
    if (libraries >= 0) {
      // The count can be stored under either of two spellings. The second is read only when the
      // first property does not exist, not when it is merely empty.
      CString count = PropertyValueOf(root, "NumLibraries");
      if (!root->FindPropertyByName("NumLibraries", 1)) count = PropertyValueOf(root, "NumLibrarys");
      const int n = std::atoi(count);
      for (int uid = 0; uid < n; ++uid) {
        CString tag;
        tag.Format("<Library uid=\"%d\" Type=\"Library\">", uid);
        // The search is repeated for each library because the replacement made for the one before
        // can shift everything behind it. The start offset stays valid, since the edits all lie
        // after the "<Libraries>" tag.
        const int start = text.Find(tag, libraries);
        if (start < 0) continue;
        const int end = text.Find("</Library>", start);
        const int pathStart = text.Find("<Path>", start);
        // The path must lie inside this library's element. Without the test a library without a
        // path would pick up, and overwrite, the path of the next one.
        if (end < 0 || pathStart < 0 || pathStart > end) continue;
        const int pathEnd = text.Find("</Path>", pathStart);
        if (pathEnd < 0 || pathEnd > end) continue;
        CString path = text.Mid(pathStart + 6, pathEnd - pathStart - 6);
        const CString name = qv::FileNameOf(path);
        // An empty path or one of the three known file names means the shared library that comes
        // with the system controls, wherever the project says it is.
        if (path.IsEmpty() || name.CompareNoCase("BaseObjectsRSL.swf") == 0 ||
            name.CompareNoCase("BaseObjectsRSL10.swf") == 0 || name.CompareNoCase("BaseObjectsRSL4.swf") == 0) {
          path = standardLibrary;
        } else if (!IsExistingFile(path) && uid == 0) {
          // Only the first library falls back to the standard one. A later library whose file is
          // missing keeps its path and gets the second warning below.
          CString line;
          line.Format("Unknown Flash Library file specified, \"%s\". Using default.", path.GetString());
          warn(line);
          path = standardLibrary;
        }
        // Only noted here. A missing standard library does not stop the compile by itself, but it
        // joins the list of missing files if that list has to be shown.
        if (path == standardLibrary && !IsExistingFile(path)) standardLibraryMissing = true;
        CString inserted;
        if (IsExistingFile(path)) {
          RegisterFile(conv, qv::FileNameOf(path), path, "swf\\controls");
          inserted.Format("controls\\%s", qv::FileNameOf(path).GetString());
        } else {
          CString line;
          line.Format("Unknown Flash Library file specified, \"%s\".", path.GetString());
          warn(line);
        }
        // For a library whose file was not found the inserted text is still empty, so its element
        // stays with an empty path and no file is registered.
        text = text.Left(pathStart + 6) + inserted + text.Mid(pathEnd);
      }
    }
    // The themes: the project theme must be one of the project's.
    const int themesAt = text.Find("<Themes>");
    const int themeCount = std::atoi(PropertyValueOf(root, "NumThemes"));
    const CProperty* projectThemeProperty = root->FindPropertyByName("ProjectTheme", 1);
    const CString projectTheme = projectThemeProperty ? projectThemeProperty->GetValue() : CString();
    const CProperty* themeList = root->FindPropertyByName("Themes", 1);
    if (themesAt >= 0 && projectThemeProperty) {
      // The value "0" is accepted without being in the list. Any other value has to be found among
      // the project's theme paths, or the compile ends here.
      if (ProjectThemePaths(root).Find(projectTheme) < 0 && projectTheme != "0") {
        CString line;
        line.Format("Invalid Project Theme specified. \"%s\" is not present in the project themes list.",
                    projectTheme.GetString());
        return fail(line);
      }
      // A value that begins with a digit is also tested as a number, which must be below the
      // number of themes; 0 passes even when there are none. With two themes, 2 is refused here.
      if (!projectTheme.IsEmpty() && projectTheme[0] >= '0' && projectTheme[0] <= '9') {
        const int number = std::atoi(projectTheme);
        if (number != 0 && number >= themeCount) {
          CString line;
          line.Format("Invalid Project Theme specified. \"%s\" is not in Project list.", projectTheme.GetString());
          return fail(line);
        }
      }
      // CheckPageThemes has already sent its messages, so this returns directly and not through
      // fail, which would send them twice.
      if (!CheckPageThemes(root)) return 0;
      // The project theme's number: as the text was written, and as the
      // panel numbers the themes it keeps.
      CString from;
      // The element is searched for with the very number the XML context gives this theme, so the
      // text changes only where both agree. The new number is the theme's place in the project's
      // list under theme join, and 0 otherwise, because then a single theme is left.
      from.Format("<ProjectTheme>%d</ProjectTheme>", context.FindProjectThemeIndex(projectTheme));
      CString to;
      to.Format("<ProjectTheme>%d</ProjectTheme>", m_themeJoin ? ProjectThemeListIndex(root, projectTheme) : 0);
      text.Replace(from, to);
    }
    if (!m_themeJoin && themeCount > 1) {
      CString from;
      from.Format("<NumThemes>%d", themeCount);
      text.Replace(from, "<NumThemes>1");
    }
    // The theme elements: numbered in list order under theme join, else
    // only the project theme's stays, numbered 0.
    std::vector<CString> keptThemePaths;
    for (int j = 0; j < themeCount && themesAt >= 0; ++j) {
      const CProperty* item = ThemeItem(themeList, j);
      if (!item) continue;
      const CProperty* pathProperty = item->FindPropertyByName("Path", 1);
      if (!pathProperty) continue;
      const CString themePath = pathProperty->GetValue();
      const CString attributes = item->GetAttributes();
      const int quote = attributes.Find('"');
      // The uid is what stands between the first quote and the quote before " Type". From uid="3"
      // Type="Theme" that is 3, and the element is then looked for with exactly this number.
      const int typeAt = quote >= 0 ? attributes.Find("\" Type", quote + 1) : -1;
      if (typeAt > quote) {
        CString tag;
        tag.Format("<Theme uid=\"%s\" Type=\"Theme\">", attributes.Mid(quote + 1, typeAt - quote - 1).GetString());
        const int at = text.Find(tag);
        if (at >= 0) {
          if (!m_themeJoin && themePath != projectTheme) {
            const int close = text.Find("</Theme>", at);
            // The closing tag has 8 characters; the ninth is whatever follows it, such as a line
            // break. At the end of the text the length is capped, and when there is no closing tag
            // everything from the element on is removed.
            const int stop = close >= 0 ? std::min(close + 9, text.GetLength()) : text.GetLength();
            text.Delete(at, stop - at);
          } else {
            CString numbered;
            numbered.Format("<Theme uid=\"%d\" Type=\"Theme\">", m_themeJoin ? j : 0);
            text = text.Left(at) + numbered + text.Mid(at + tag.GetLength());
          }
        }
      }
      keptThemePaths.push_back(themePath);
    }
    if (themeCount > 1) {
      static const int kOneThemePanels[] = {197, 198, 199, 204, 225, 232, 233, 235};
      // This check only warns; the themes and the compile go on unchanged.
      const int typeNumber = pnlGetPanelType(m_doc.GetPanelType());
      if (std::find(std::begin(kOneThemePanels), std::end(kOneThemePanels), typeNumber) != std::end(kOneThemePanels))
        warn(
            "This project contains more than one theme. For optimal performance, a maximum of one theme is "
            "recommended for this device type.");
    }
    // The themes' files go into the package from the installed themes;
    // the elements name them there.
    for (int k = 0; k < themeCount && themesAt >= 0; ++k) {
      CString tag;
      tag.Format("<Theme uid=\"%d\" Type=\"Theme\">", m_themeJoin ? k : 0);
      const int at = text.Find(tag, themesAt);
      if (at < 0) continue;
      const int close = text.Find("</Theme>", at);
      const int pathStart = text.Find("<Path>", at);
      const int pathEnd = pathStart >= 0 ? text.Find("</Path>", pathStart) : -1;
      // The path's end must come before the end of the theme element, so that a theme without a
      // path does not rewrite the path of a later element.
      if (close < 0 || pathEnd < 0 || pathEnd > close) continue;
      CString path = Backslashed(text.Mid(pathStart + 6, pathEnd - pathStart - 6));
      std::optional<qv::document::InstalledTheme> theme = FindInstalledTheme(m_doc, path);
      if (!theme && k < static_cast<int>(keptThemePaths.size()))
        theme = FindInstalledTheme(m_doc, Backslashed(keptThemePaths[static_cast<size_t>(k)]));
      if (!theme) continue;
      // The theme's whole folder is copied, not just the file the project names. An installed file
      // "Dark/Dark.swf" brings the folder to "swf\themes\Dark", and the element then names
      // "themes\Dark\Dark.swf", which leaves out the "swf" level.
      const CString folder = qv::FolderOf(theme->second);
      const CString folderName = qv::FileNameOf(folder);
      AddFolderFilesToCopyList(conv, folder, "swf\\themes\\" + folderName, 0);
      CString packaged;
      packaged.Format("themes\\%s\\%s", folderName.GetString(), qv::FileNameOf(theme->second).GetString());
      text = text.Left(pathStart + 6) + packaged + text.Mid(pathEnd);
      m_doc.TrimThemeFonts(theme->second);
    }
    // Sounds are numbered in the order of their elements.
    int soundUid = 0;
    // Giving the opening tag its number also removes the plain "<Sound>" from the text, so each
    // search finds the next element and the loop comes to an end. An element without a closing tag
    // could not be changed and would be found forever, hence the break.
    for (int at = text.Find("<Sound>"); at > 0; at = text.Find("<Sound>")) {
      const int end = text.Find("</Sound>", at);
      if (end < 0) break;
      const CString piece = text.Mid(at, end - at);
      CString numbered = piece;
      CString tag;
      tag.Format("<Sound uid=\"%d\" Type=\"Sound\">", soundUid++);
      numbered.Replace("<Sound>", tag);
      text.Replace(piece, numbered);
    }
    // Images and sounds of the project.
    PackageResources(conv, root, kGraphicKind, true, compilerType == 16 ? "images" : "swf\\images", "images\\%s",
                     temp.IsEmpty() ? CString() : temp + "/", text);
    CPropertyList sounds;
    root->CollectPropertiesById(kSoundKind, sounds, 1, 0);
    if (!sounds.empty()) {
      if (const CProperty* limit = root->FindPropertyByName("NumSounds", 1)) {
        // The limit is not fixed in the code but comes from the schema of the NumSounds property.
        // Without that property or without a maximum there is no limit; beyond it the compile
        // fails.
        const CString maximum = limit->Schema().maxOccurs;
        if (!maximum.IsEmpty() && std::atoi(maximum) < static_cast<int>(sounds.size())) {
          CString line;
          line.Format("The number of sounds exceeds the maximum of %s. Reduce the number of sounds to %s",
                      maximum.GetString(), maximum.GetString());
          return fail(line);
        }
      }
      // The panel plays at most ten seconds of a sound (a little more is
      // let through).
      for (const CProperty* sound : sounds) {
        if (sound->IsReadOnly()) continue;
        // Too long means over 11000 milliseconds: 10500 passes, 12000 gets the first warning. A
        // length of 0 or -1 gets the second, unless the value is "<None>", which means no sound
        // was chosen. Both are warnings only, and the sound is still packaged below.
        const int length = SoundFileLength(ResourcePath(sound, kSoundKind));
        CString line;
        if (length > kLongestSound)
          line.Format(
              "The sound file %s is longer than 10 seconds, which is the maximum length allowed. Please "
              "choose another sound file.",
              sound->GetValue().GetString());
        else if (length < 1 && sound->GetValue() != "<None>")
          line.Format(
              "The sound file %s encountered an error and its length cannot be determined by Quorvel. Please "
              "choose another sound file.",
              sound->GetValue().GetString());
        if (!line.IsEmpty()) SendMessage(qv::kCompileWarning, 0, line);
      }
      PackageResources(conv, root, kSoundKind, true, "swf\\sounds", "sounds\\%s",
                       temp.IsEmpty() ? CString() : temp + "/", text);
    }
    // The panel type the project was made for: always named after the
    // version, the device's name added when the project gives one.
    {
      CString suffix;
      if (const CProperty* device = root->FindPropertyByName("DeviceName", 1)) {
        const CProperty* second = root->FindPropertyByName("DeviceName2", 1);
        // A device called "Custom" is replaced by the second device name if there is one. A root
        // named "P" with the devices "Custom" and "Q" gives "P-Q"; without a DeviceName property
        // the name is just "P".
        suffix.Format("-%s",
                      (device->GetValue() == "Custom" && second ? second->GetValue() : device->GetValue()).GetString());
      }
      CString panelType;
      panelType.Format("%s%s", root->GetName().GetString(), suffix.GetString());
      if (CProperty* type = root->FindPropertyByName("PanelType", 1)) {
        // The value is stored in the project's property tree as well as in the text, so later
        // readers of the tree see the new name. The old element is cut from the text first,
        // because a new one is always inserted and there must not be two.
        type->SetValue(panelType);
        const int start = text.Find("<PanelType>");
        const int end = start >= 0 ? text.Find("</PanelType>", start) : -1;
        if (end >= 0) text.Delete(start, end + 12 - start);
      }
      const CString element = "\n<PanelType>" + panelType + "</PanelType>";
      const int version = text.Find("</VersionNumber>");
      // 16 is the length of "</VersionNumber>", so the element lands right behind the version.
      // Without a version it goes to the very front of the text.
      text.Insert(version >= 0 ? version + 16 : 0, element);
    }
    // The pages' place splits the text in two.
    const int pages = text.Find("<Pages>");
    const int pagesEnd = pages >= 0 ? text.Find("</Pages>", pages) : -1;
    if (pages >= 0 && pagesEnd >= 0) {
      // After the deletion the offset marks the seam: what is before it becomes the first part,
      // what is after it the second. The pages' own texts are made separately in ExportFlashPage.
      text.Delete(pages, pagesEnd + 8 - pages);
      conv->SetFlashPropDumpPre(text.Left(pages));
      conv->SetFlashPropDumpPost(text.Mid(pages));
      const int lock = text.Find("<LockOrientation>");
      if (lock >= 0) {
        const int url = text.Find("</DefaultURL>", lock);
        const int lockEnd = text.Find("</LockOrientation>", lock);
        // The piece reaches behind the default URL when one follows the lock element, and
        // otherwise just behind the lock's own closing tag. With neither tag it is empty, and no
        // lock text is set.
        const int end = url >= 0 ? url + 14 : lockEnd >= 0 ? lockEnd + 18 : -1;
        CString piece = end >= 0 ? text.Mid(lock, std::min(end, text.GetLength()) - lock) : CString();
        // Only a piece that has a CDATA section is handed over, with the CDATA marks taken off and
        // the content left as it is.
        if (piece.Find("<![CDATA[") >= 0) {
          const int cdata = piece.Find("<![CDATA[");
          const bool closes = piece.Find("]]>", cdata) >= 0;
          piece.Replace("<![CDATA[", "");
          if (closes) piece.Replace("]]>", "");
          conv->SetFlashLockProp(piece);
        }
      }
    } else {
      // With an opening tag but no closing one, the text is cut at the opening tag and only the
      // first part is set.
      if (pages >= 0) text = text.Left(pages);
      conv->SetFlashPropDumpPre(text);
    }
  }
  // The container the panel loads.
  CString container = "container10.swf";
  // A "container.swf" in the system folder takes precedence over the choice by rack. Only without
  // it do the four named racks get container4, and all others keep container10.
  if (IsExistingFile(system + "/container.swf"))
    container = "container.swf";
  else if (!std::strcmp(rack, "HMDX-9") || !std::strcmp(rack, "HMDX-9L") || !std::strcmp(rack, "HMDX-4SM") ||
           !std::strcmp(rack, "HMDX-4SMD"))
    container = "container4.swf";
  // The Pelix runtime's own files (the container movie, the shared
  // library, the rack's installers) do not ship with the program: without
  // the container or an installer the compile cannot end well, so every
  // missing one is named at once, with where it is looked for, before the
  // pages are compiled. The app (compiler type 16) packs its own archive
  // and never copies the container, so it compiles without one.
  std::vector<CString> missing;
  bool fatal = false;
  if (compilerType != 16 && !IsExistingFile(system + "/" + container)) {
    missing.push_back(system + "/" + container);
    fatal = true;
  }
  // Adding the library does not set fatal. It appears in the message only when the container or an
  // installer is missing as well.
  if (standardLibraryMissing) missing.push_back(standardLibrary);
  const CString support = SupportFolder(system);
  std::vector<CString> installers;
  if (!std::strcmp(rack, "PELIXUI_VELKOR"))
    installers = {support + "/NorvaneVelkor installer.exe", support + "/NorvaneVelkor installer.air"};
  else if (!std::strcmp(rack, "PELIXUI_VELKOR-WEB"))
    installers = {support + "/PelixVelkor.html"};
  for (const CString& file : installers) {
    if (IsExistingFile(file)) continue;
    missing.push_back(file);
    fatal = true;
  }
  // A missing library alone is the warning above: the package goes without it.
  if (fatal) {
    CString line = "The Pelix runtime files this project needs are not installed on this machine:";
    // The first name follows a blank and the others a comma, so two files read: "a", "b".
    for (std::size_t i = 0; i < missing.size(); ++i) line += CString(i ? ", \"" : " \"") + missing[i] + "\"";
    return fail(line + ".");
  }
  conv->SetFlashContainerName(container);
  conv->SetFlashContainerSrcPath(system);
  conv->SetFlashObjSrcPatRSLPath(system);
  return 1;
}

// ---------------------------------------------------------------------------
// The pages

int CProjectCompiler::SetFlashPageImage(CPanelFlashPageConversion* conv, CPrjItem* page) {
  // A failure of the common properties ends the page with 0. The result of the background step is
  // not looked at, since a page may do without one.
  if (!SetCommonPageProperties(conv, page)) return 0;
  // A page without a background picture gets none of its settings.
  SetPageBackgroundImage(conv, page, BackgroundForm::kPanel);
  return 1;
}

// Takes one page through its conversion: create, set the properties, begin, number the touches,
// export the text, name the objects left out, convert. The order matters because Convert works on
// what the steps before it have set. A page without a name is noted in the output and returns 1,
// so it does not stop the other pages; 0 reports a failure.
int CProjectCompiler::CompileFlashPage(CPrjItem* page, CPanelProjectConversion* conv) {
  const CString name = page->GetPageName();
  if (name.IsEmpty()) {
    AddCompileOutputLine("No page name,not compiled", 0, CString(), TRUE);
    return 1;
  }
  const CPrjData* data = m_doc.GetPrjData();
  const CSize size = page->GetPageSize();
  // A subpage larger than the panel is only reported and still compiled. The sound manager's page
  // is exempt from the test.
  if (!page->IsSoundManagerPage() && page->IsSubpage() &&
      (size.cx > data->m_nPageWidth || size.cy > data->m_nPageHeight)) {
    CString line;
    line.Format("The Sub page %s size is bigger than panel size.", name.GetString());
    AddCompileOutputLine(line, 0, name, TRUE);
  }
  auto owned = std::make_unique<CPanelFlashPageConversion>(conv);
  CPanelFlashPageConversion* flash = owned.get();
  // From here on m_page owns the conversion and flash is just a second pointer to it, so flash
  // must not be used once m_page is reset or the page conversion is ended.
  m_page = std::move(owned);
  if (!SetFlashPageImage(flash, page)) {
    m_page.reset();
    return 0;
  }
  flash->SetFirstPage(name == m_doc.GetFirstPageName() ? 1 : 0);
  int result = flash->BeginConvertPage();
  // Only the result 1 leads on to the export. Any other result skips it and is returned to the
  // caller unchanged.
  if (result == 1) {
    if (!AssignTouchIndexes(flash, page)) return 0;
    if (!ExportFlashPage(page, flash)) return 0;
    ReportObjectsLeftOut(page);
    result = flash->Convert();
  }
  if (m_page) EndPageConversion();
  return result;
}

void CProjectCompiler::ReportObjectsLeftOut(CPrjItem* page) {
  // The page's text carries its Kelvo Graphics controls only; a drawing
  // object that came onto the page (pasted, or kept through a page copy or
  // a change of panel) is not in the output, and the designer is told which.
  const CString pageName = page->GetPageName();
  CObjectIterator objects(page->GetObjectList());
  for (CDrawObj* object = objects.First(); object; object = objects.Next()) {
    const CString type = object->GetTypeName();
    // An object without a name is listed under its type, so the message never has an empty place.
    const CString name = object->GetObjectName().IsEmpty() ? type : object->GetObjectName();
    CString line;
    line.Format("[%s]:[%s]:The %s object is not a Kelvo Graphics control and is left out of the compiled page.",
                pageName.GetString(), name.GetString(), type.GetString());
    m_pendingContext = pageName;
    SendMessage(qv::kCompileWarning, 0, line);
  }
}

// Puts the page's text together in order: the opening tag, the page's own properties up to its
// children, one element for each object, the rest of the properties, and the closing tag. On the
// way it registers the files the objects need and writes their definitions. Returns 0 when the
// project conversion is of another class, a theme is invalid, or a definition cannot be written.
int CProjectCompiler::ExportFlashPage(CPrjItem* page, CPanelFlashPageConversion* conv) {
  auto* project = dynamic_cast<CPanelProjectConversion*>(m_project.get());
  if (!project) return 0;
  CFlashContainer& container = page->GetFlashContainer();
  mySWF& record = container.GetPageRecord();
  CProperty* pageRoot = record.PropertyRoot;
  const int compilerType = pnlGetCompilerType();
  const bool app = compilerType == 16;
  const CString pageName = page->GetPageName();
  const CString system = m_host->GetControlsFolder(m_doc, 0);
  const CString user = m_host->GetControlsFolder(m_doc, 1);
  const CString temp = m_host->GetControlsFolder(m_doc, 2);
  const CompileXmlContext context(m_doc, temp);
  const CProperty* projectRoot = m_doc.GetProjectSWF().PropertyRoot;

  // The index is looked up under the name in the page's record, and under the page name only when
  // the record has none.
  conv->SetFlashPageUID(m_doc.GetPageIndex(record.Name.IsEmpty() ? pageName : record.Name));
  CString out;
  if (pageRoot)
    out.Format("<Page uid=\"%d\" Name=\"%s\">\n", conv->GetFlashPageUID(), pageRoot->GetDisplayName().GetString());
  else
    out.Format("<Page uid=\"%d\">\n", conv->GetFlashPageUID());
  CString own = pageRoot ? qv::propgrid::GetObjectPropertyXml(pageRoot, "root", false, context) : CString();
  CString tail;
  if (!own.IsEmpty()) {
    // The page's theme by its number in the project's theme list.
    const int idStart = own.Find("<ThemeID>");
    const int idEnd = own.Find("</ThemeID>");
    if (idStart >= 0 && idEnd > idStart) {
      const CString id = own.Mid(idStart + 9, idEnd - idStart - 9);
      // The number in the text is an index into the document's theme list, which need not have the
      // order of the project's theme items. It is therefore turned into a path first, and the loop
      // below finds the item with that path.
      const int index = std::atoi(id);
      const auto& themes = m_doc.GetProjectThemes();
      if (index < 0 || index >= static_cast<int>(themes.size())) {
        CString line;
        line.Format("Invalid Theme ID specified in Page %d %s.", conv->GetFlashPageUID(), pageName.GetString());
        SendMessage(qv::kCompileError, 0, line);
        SendMessage(qv::kCompileFail, 0, nullptr);
        return 0;
      }
      const CString theme = themes[static_cast<size_t>(index)];
      const int count = std::atoi(PropertyValueOf(projectRoot, "NumThemes"));
      const CProperty* list = projectRoot ? projectRoot->FindPropertyByName("Themes", 1) : nullptr;
      int matched = -1;
      for (int i = 0; i < count && list && matched < 0; ++i) {
        CString label;
        label.Format("Theme uid=\"%d\"", i);
        const CProperty* entry = list->FindPropertyByName(label, 1);
        if (entry && PropertyValueOf(entry, "Path") == theme) matched = i;
      }
      if (matched < 0 && count == 0 && !list) matched = index;  // a project without its theme items
      if (matched < 0) {
        CString line;
        line.Format("Invalid theme specified in Page%d %s. \"%s\" is not in Project list.", conv->GetFlashPageUID(),
                    pageName.GetString(), theme.GetString());
        SendMessage(qv::kCompileError, 0, line);
        SendMessage(qv::kCompileFail, 0, nullptr);
        return 0;
      }
      CString number;
      // Under theme join the page gets the item's number; otherwise 0, the number
      // PrepareFlashProjectInfo gives the one theme it keeps. If item 1 has the page's theme, the
      // result is 1 with the join and 0 without it.
      number.Format("<ThemeID>%d", m_themeJoin ? matched : 0);
      own.Replace("<ThemeID>" + id, number);
    }
    const bool appProject = projectRoot && projectRoot->GetName() == "Norvane App";
    const CString prefix = temp.IsEmpty() ? CString() : temp + "/";
    PackageResources(project, pageRoot, kGraphicKind, appProject, app ? "images" : "swf\\images", "images\\%s", prefix,
                     own);
    PackageResources(project, pageRoot, kSoundKind, false, "swf\\sounds", "sounds\\%s", prefix, own);
    PackageResources(project, pageRoot, kSwfKind, true, "swf\\swfs", "swfs\\%s", prefix, own);
    // The children written with the page's properties are dropped, as the loop below writes them
    // from the container's objects. What follows the closing tag, 11 characters long, is kept for
    // the end. If only the opening tag is there, everything after it is left out.
    const int children = own.Find("<Children>");
    const int childrenEnd = children >= 0 ? own.Find("</Children>", children) : -1;
    if (children >= 0 && childrenEnd >= 0) {
      out += own.Left(children);
      tail = own.Mid(childrenEnd + 11);
    } else if (children >= 0) {
      out += own.Left(children);
    } else {
      out += own;
    }
  }
  const auto& objects = container.Children();
  const int count = static_cast<int>(objects.size());
  if (count > 0) out += "<Children>\n";
  conv->SetTotalPgCtrls(count);
  for (const auto& object : objects) {
    CProperty* root = object->PropertyRoot;
    const CString rootName = root ? root->GetName() : CString();
    // An app project cannot take objects that are flash movies. Such an object gets a warning and
    // neither an element, nor a definition, nor a copied file.
    if (app && object->Name.Right(4).CompareNoCase(".swf") == 0) {
      CString line;
      line.Format(
          " NORVANE APP -  [%s, (TOP=%d,LEFT=%d)  %s] -  Control is not supported by this project type and "
          "will not be included at compile time. ",
          rootName.GetString(), object->Top, object->Left, pageName.GetString());
      SendMessage(qv::kCompileWarning, 0, line);
      continue;
    }
    CString dsp = PropertyValueOf(root, "IsDSP");
    dsp.MakeLower();
    const bool isDsp = dsp == "true";
    const CProperty* idProperty = nullptr;
    if (isDsp && projectRoot) {
      // A DSP control takes its id from the project, where the data source is joined; every other
      // control has its own ControlJoin property.
      idProperty = projectRoot->FindPropertyByName("ControlJoin", 1);
      for (const char* parameter : {"NumberParameter", "OnOffParameter", "MeterParameter", "PresetParameter"}) {
        if (const CProperty* p = root->FindPropertyByName(parameter, 1)) {
          if (p->GetValue() == "(None)") {
            CString line;
            line.Format(
                "Object \"%s\" on \"%s\" is disabled. The control has no Data Source or DSP file associated "
                "with it, or does not have a valid Parameter value.",
                rootName.GetString(), pageName.GetString());
            SendMessage(qv::kCompileWarning, 0, line);
          }
          // Only the first of the four parameters the control has is judged, so at most one
          // warning is sent for each object.
          break;
        }
      }
    } else if (root) {
      idProperty = root->FindPropertyByName("ControlJoin", 1);
    }
    conv->SetCompileText(5, rootName);
    if (idProperty) {
      const int id = std::atoi(idProperty->GetValue());
      // Ids other than 0 are collected with a name made of page record and object: id 5 on object
      // "Ok" of page "Main" is kept as 5 and "Main_Ok".
      if (id != 0) m_kelvoKeys.emplace_back(id, record.Name + "_" + object->Name);
      bool lacksId = id == 0 && !isDsp;
      // These two controls can work without an object id when their presses are joined directly.
      // One visible start join is enough to hold back the warning.
      if (lacksId && (rootName == "Simple Keypad" || rootName == "DPad")) {
        CPropertyList presses;
        root->CollectPropertiesByLabel("DigitalPressStartJoin", presses, 1);
        for (const CProperty* p : presses)
          if (p->IsVisible()) lacksId = false;
      }
      if (lacksId) {
        CString objectName = PropertyValueOf(root, "ObjectName");
        if (objectName.IsEmpty()) objectName = object->Name;
        CString line;
        line.Format("Object \"%s with name %s\" on Page \"%s\" has an unassigned Kelvo Object ID.",
                    PropertyValueOf(root, "ControlName").GetString(), objectName.GetString(), pageName.GetString());
        SendMessage(qv::kCompileWarning, 0, line);
      }
      // The join numbers are written into the property tree, so this has to come before the
      // definition and the object's XML text are made from the same tree.
      if (!isDsp) NumberJoinCommands(root);
      // The definition file's header before the first object's file.
      if (!m_dataFileWritten && !WriteDefinitionFileHeader(conv, &m_doc.GetProjectSWF())) return 0;
      if (!isDsp) {
        // An ordinary control gets its definition from its own object. A DSP control has none of
        // its own; the project's data sources are defined in its place in the branch below.
        if (!WriteControlDefinition(page, conv, *object)) return 0;
      } else if (projectRoot && projectRoot->FindPropertyByNameAndParent("DataSources", "Properties", 1)) {
        // The data sources the project assigns, each defined once.
        mySWF& projectRecord = m_doc.GetProjectSWF();
        const int sources = GetDataSourceCount(projectRecord);
        // Data sources are numbered from 1. Only those with a join above 0 enter the table, and
        // the same test is made again before a definition is written.
        for (int k = 1; k <= sources; ++k) {
          const CProperty* node = FindDataSource(projectRecord, k);
          const CProperty* join = node ? node->FindPropertyByName("ControlJoin", 1) : nullptr;
          if (join && std::atoi(join->GetValue()) > 0) AddDataSource(projectRecord, k);
        }
        const auto table = GetDataSourceTable();
        for (const auto& [friendly, source] : table) {
          if (friendly.IsEmpty()) continue;
          // The key joins the friendly name and the source's name. The list of written keys is a
          // member and not a local, so a source already defined for an earlier control or page is
          // not written a second time.
          const CString key = friendly + "-" + source.name;
          if (std::find(m_exportedDataSourceKeys.begin(), m_exportedDataSourceKeys.end(), key) !=
              m_exportedDataSourceKeys.end())
            continue;
          const CProperty* node = FindDataSource(projectRecord, source.uid);
          const CProperty* join = node ? node->FindPropertyByName("ControlJoin", 1) : nullptr;
          if (!join || std::atoi(join->GetValue()) <= 0) continue;
          if (!WriteControlDefinition(page, conv, projectRecord, source.uid)) return 0;
          m_exportedDataSourceKeys.push_back(key);
        }
      }
    }
    CString comment = object->Name;
    while (comment.Find("--") >= 0) comment.Replace("--", "-");
    CString element;
    // Subpage references and ordinary objects get different element names. The closing tag further
    // down makes the same choice, and the two have to stay in step.
    if (object->IsSubpageRef)
      element.Format("<Subpage uid=\"%d\"> <!-- Name [ %s ],Visible %d -->\n", object->SwfId, comment.GetString(),
                     object->Visible);
    else
      element.Format("<Child uid=\"%d\"> <!-- Name [ %s ] -->\n", object->SwfId, comment.GetString());
    CString objectXml = root ? qv::propgrid::GetObjectPropertyXml(root, "root", false, context) : CString();
    if (!objectXml.IsEmpty()) {
      PackageResources(project, root, kGraphicKind, false, app ? "images" : "swf\\images", "images\\%s", temp,
                       objectXml);
      PackageResources(project, root, kSoundKind, false, "swf\\sounds", "sounds\\%s", temp, objectXml);
      if (!app) PackageResources(project, root, kSwfKind, true, "swf\\swfs", "swfs\\%s", temp, objectXml);
      element += objectXml;
    }
    element += object->IsSubpageRef ? "\n</Subpage>\n" : "\n</Child>\n";
    if (!app) {
      // The shared library of the object's package, and its own control.
      CString folder = qv::FolderOf(object->SwfPath);
      CString library = folder + "/BaseObjectsRSL.swf";
      // The library beside the object's own control is preferred, because it belongs to that
      // control's package. The one in the system folder is used when there is none.
      if (!IsExistingFile(library)) library = system + "/controls/BaseObjectsRSL.swf";
      RegisterFile(project, object->Name, library, "swf\\controls");
      CString shared = PropertyValueOf(root, "IsRSL", 0);
      // Only "false", "no" and "0" mean that the control is not a shared library. A missing or
      // empty value counts as shared, and then no control file of its own is copied.
      const bool rsl = !(shared.CompareNoCase("false") == 0 || shared.CompareNoCase("no") == 0 || shared == "0");
      const CString target = PropertyValueOf(root, "TargetControl", 0);
      if (!rsl && !target.IsEmpty()) {
        CString file = folder.Find(target) >= 0 ? folder : folder + "/" + target;
        // The control is looked for with its object first, then among the user's controls, then in
        // the system folder. The last place is registered without a further test.
        if (!IsExistingFile(file)) file = user + "/controls/" + target;
        if (!IsExistingFile(file)) file = system + "/" + target;
        RegisterFile(project, object->Name, file, "swf\\controls");
        // The element is replaced together with its tags, so the same name elsewhere in the
        // object's text is left alone.
        element.Replace("<TargetControl>" + target + "</TargetControl>",
                        "<TargetControl>controls\\" + qv::FileNameOf(file) + "</TargetControl>");
      }
    }
    out += element;
    conv->ProcessingBar();
  }
  // The folder is passed as empty when there is no system folder, which makes the call do nothing.
  // Otherwise "/icons" at the root of the drive would be read.
  if (!app) AddFolderFilesToCopyList(project, system.IsEmpty() ? CString() : system + "/icons", "swf\\icons", 0);
  AddFolderFilesToCopyList(project, system.IsEmpty() ? CString() : system + "/images", app ? "images" : "swf\\images",
                           0);
  if (!app) {
    AddFolderFilesToCopyList(project, system.IsEmpty() ? CString() : system + "/sounds", "swf\\sounds", 0);
    AddFolderFilesToCopyList(project, system.IsEmpty() ? CString() : system + "/swfs", "swf\\swfs", 0);
  }
  if (count > 0) out += "</Children>\n";
  if (!tail.IsEmpty()) out += tail;
  out += "\n</Page>\n";
  bool readBack = true;
  // This comes after all the replacements, because they search for paths and names as they were
  // written, with their plain ampersands.
  out = EscapeXmlAmpersands(out, &readBack);
  if (!readBack) {
    CString line;
    line.Format("[%s]:The page's XML text could not be read back; it is compiled as it was written.",
                pageName.GetString());
    SendMessage(qv::kCompileWarning, 0, line);
  }
  const int feed = out.Find("RSSFeedURL");
  // 10 is the length of the name, so the second search starts behind the first mention. Between
  // the two mentions, as in an opening and a closing tag, the ampersands of the address are made
  // plain again.
  const int feedEnd = feed >= 0 ? out.Find("RSSFeedURL", feed + 10) : -1;
  if (feedEnd >= 0) {
    CString span = out.Mid(feed, feedEnd - feed);
    span.Replace("&amp;", "&");
    out = out.Left(feed) + span + out.Mid(feedEnd);
  }
  conv->SetFlashPropDump(out);
  return 1;
}

// Gives the join commands of one object their numbers, counted separately for each type from 1:
// digital, analog, digital become 1, 1, 2. The numbers go into the properties themselves. An
// object without a ControlJoin is left alone and gives 0.
int CProjectCompiler::NumberJoinCommands(CProperty* root) {
  if (!root || !root->FindPropertyByName("ControlJoin", 1)) return 0;
  CPropertyList list;
  root->CollectPropertiesByAttribute("Type=\"JoinCommand\"", list);
  int digital = 1, analog = 1, serial = 1;
  for (CProperty* property : list) {
    // A command is passed over only when it is both hidden and read-only; one of the two alone
    // still gets a number and uses up a place in the count.
    if (!property->IsVisible() && property->IsReadOnly()) continue;
    CString type = PropertyValueOf(property, "JoinType");
    CProperty* number = property->FindPropertyByName("JoinNumber", 1);
    if (!number) continue;
    type.MakeLower();
    int* counter = type == "digital" ? &digital : type == "analog" ? &analog : type == "serial" ? &serial : nullptr;
    if (!counter) continue;
    CString value;
    // The mask keeps the number within 16 bits, so 65535 is the highest and the count then goes on
    // from 0.
    value.Format("%d", (*counter)++ & 0xFFFF);
    number->SetValue(value);
  }
  return 1;
}

// Escapes the ampersands that do not begin an entity, then reads the text as XML and prints it
// again with tabs. "R&D" becomes "R&amp;D", while "&#65;" and "&copy;" stay. When the text cannot
// be read it comes back escaped but not reprinted, and readBack, which may be null, tells the
// caller so.
CString CProjectCompiler::EscapeXmlAmpersands(const CString& text, bool* readBack) {
  std::string s = text.GetString();
  for (std::size_t at = s.find('&'); at != std::string::npos; at = s.find('&', at + 1)) {
    const std::size_t semicolon = s.find(';', at);
    bool keep = false;
    if (semicolon != std::string::npos) {
      // The candidate reaches to the next semicolon, however far away. In "a & b; c" it is "& b;",
      // which is no entity, so the ampersand is escaped. The search then goes on behind it and
      // does not meet the new "&amp;" again.
      const std::string candidate = s.substr(at, semicolon - at + 1);
      keep = (candidate.size() > 1 && candidate[1] == '#') || candidate == "&amp;" || IsKnownEntity(candidate);
    }
    if (!keep) s.replace(at, 1, "&amp;");
  }
  TiXmlDocument doc;
  // A text the reader cannot take whole (or that is nested or sized past
  // the reader's bounds) stays as it is: printed back it would lose what
  // follows the place it stopped at.
  if (!qv::xml::Parse(doc, s, TIXML_DEFAULT_ENCODING, nullptr)) {
    if (readBack) *readBack = false;
    return CString(s.c_str());
  }
  if (readBack) *readBack = true;
  std::string out;
  for (TiXmlNode* top = doc.FirstChild(); top; top = top->NextSibling()) {
    if (top->ToElement()) RestoreCdataNodes(top);
    PrintNode(top, out);
  }
  return CString(out.c_str());
}

// ---------------------------------------------------------------------------
// The output of the Pelix racks

namespace {

// The folder itself stays. Errors are not reported and the result is 1 in every case, so it does
// not show whether everything could be deleted.
int DeleteFolderContents(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  return 1;
}

// The compiled file, its output folder ("<folder>/<title>.pkxprj", for a
// quiet backup "<folder>/<title>.bkg.pkxprj") made and emptied; empty when
// there is nothing to put in it.
CString MakeOutputFolder(CProjectConversion* conv, CProjectCompiler& compiler, CString* compiled) {
  *compiled = conv && conv->GetProjectName() ? conv->GetProjectName() : "";
  // This test comes before any folder is made or emptied, so a compile that left no file does not
  // destroy the output folder of an earlier one.
  if (!IsExistingFile(*compiled)) return CString();
  const CPathName path(*compiled);
  const CString folder =
      path.GetDirectory() + "/" + path.GetFileTitle() + (compiler.IsQuietBackupRunning() ? ".bkg.pkxprj" : ".pkxprj");
  std::error_code ec;
  fs::create_directories(Native(folder), ec);
  // The folder may exist already, which is fine, so the test is whether it is there now and not
  // whether it was just created.
  if (!fs::is_directory(Native(folder), ec)) {
    CString line;
    line.Format("Unable to create output folder: \"%s\".", folder.GetString());
    compiler.SendCompileError(line);
    return CString();
  }
  // Files of an earlier compile would otherwise stay beside the new ones.
  DeleteFolderContents(Native(folder));
  return folder;
}

// An existing file of the same name is replaced. A failure is reported as a compile error, but the
// callers carry on with the remaining steps.
void CopyInto(CProjectCompiler& compiler, const CString& source, const CString& folder) {
  const CString target = folder + "/" + qv::FileNameOf(source);
  std::error_code ec;
  fs::copy_file(Native(source), Native(target), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    CString line;
    line.Format("Failed to copy file \"%s\" to \"%s\".", source.GetString(), target.GetString());
    compiler.SendCompileError(line);
  }
}

}  // namespace

int CProjectCompiler::BuildPanelOutputFolder(CProjectConversion* conv) {
  CString compiled;
  const CString folder = MakeOutputFolder(conv, *this, &compiled);
  if (folder.IsEmpty()) return 0;
  const CString target = folder + "/" + CPathName(compiled).GetFileTitle() + ".pkxp";
  std::error_code ec;
  fs::rename(Native(compiled), Native(target), ec);
  if (ec) {
    // A rename cannot cross to another drive. In that case the file is copied and the original
    // deleted, and only the outcome of this second way decides about the message.
    ec.clear();
    fs::copy_file(Native(compiled), Native(target), fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::remove(Native(compiled), ec);
  }
  if (ec) {
    CString line;
    line.Format("Unable to move project to output folder: \"%s\".", target.GetString());
    SendCompileError(line);
  }
  const CString support = SupportFolder(m_host->GetControlsFolder(m_doc, 0));
  CopyInto(*this, support + "/NorvaneVelkor installer.exe", folder);
  CopyInto(*this, support + "/NorvaneVelkor installer.air", folder);
  // The hash file comes last, when everything else is in the folder. The method returns 1 even
  // after a reported copy error; 0 means only that there was no output folder.
  WriteHashFile(folder);
  return 1;
}

// Unpacks the compiled archive into the output folder, then lifts the contents of its "swf" folder
// up one level, so that they lie beside the page that is copied in at the end. Like the panel's
// version it reports single errors, carries on, and returns 0 only without an output folder.
int CProjectCompiler::BuildWebOutputFolder(CProjectConversion* conv) {
  CString compiled;
  const CString folder = MakeOutputFolder(conv, *this, &compiled);
  if (folder.IsEmpty()) return 0;
  CNvUnZip archive;
  if (archive.Open(compiled)) {
    int extracted = 0;
    const int count = archive.GetFileCount();
    for (int i = 0; i < count; ++i) {
      NvZipFileInfo info;
      if (!archive.GetFileInfo(i, &info)) continue;
      // Entry names in the archive use backslashes, so the prefix is compared in that form.
      // Everything outside the "swf" folder is left out of the web output.
      if (std::strncmp(info.name, "swf\\", 4) != 0) continue;
      if (archive.ExtractFile(i, folder, 0))
        ++extracted;
      else
        SendCompileError("Error gathering support files.");
    }
    archive.Close();
    std::error_code ec;
    // The archive has to be closed before it can be deleted. It is not kept, since the folder
    // takes its place.
    fs::remove(Native(compiled), ec);
    if (extracted > 0) {
      const fs::path swf = fs::path(Native(folder)) / "swf";
      for (const auto& entry : fs::directory_iterator(swf, ec)) {
        const fs::path to = fs::path(Native(folder)) / entry.path().filename();
        std::error_code moved;
        if (entry.is_directory(moved)) {
          // An existing folder is not merged or overwritten but reported as an error. An existing
          // file, on the other hand, is deleted and replaced.
          if (fs::exists(to, moved))
            moved = std::make_error_code(std::errc::file_exists);
          else
            fs::rename(entry.path(), to, moved);
        } else {
          fs::remove(to, moved);
          // The outcome of the deletion is dropped on purpose: whether the file could be put in
          // place is decided by the rename alone.
          moved.clear();
          fs::rename(entry.path(), to, moved);
        }
        if (moved) {
          CString line;
          line.Format(entry.is_directory() ? "Failed to move folder \"%s\" to \"%s\"."
                                           : "Failed to move file \"%s\" to \"%s\".",
                      entry.path().string().c_str(), to.string().c_str());
          SendCompileError(line);
        }
      }
      fs::remove_all(swf, ec);
    }
  } else {
    CString line;
    line.Format("Error opening output file \"%s\".", compiled.GetString());
    SendCompileError(line);
  }
  CopyInto(*this, SupportFolder(m_host->GetControlsFolder(m_doc, 0)) + "/PelixVelkor.html", folder);
  WriteHashFile(folder);
  return 1;
}

// Packs the output folder beside the project. For a project "Demo" and the extension "pkxprj", the
// folder "Demo.pkxprj" goes into "Demo_Project.zip", which is then copied to
// "Demo_Project.pkxprjz".
void CProjectCompiler::ZipProjectOutput(const CString& extension) {
  const CPathName path(m_doc.GetPathName().IsEmpty() ? m_doc.GetProjectFilePath() : m_doc.GetPathName());
  const CString folder = path.GetDirectory();
  const CString title = path.GetFileTitle();
  const CString archivePath = folder + "/" + title + "_Project.zip";
  const CString source = folder + "/" + title + "." + extension;
  const CString copyPath = folder + "/" + title + "_Project." + extension + "z";
  std::error_code ec;
  fs::remove(Native(archivePath), ec);
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(Native(source), ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Names that begin with a dot are left out. For such a folder the descent is switched off as
    // well, or its files would still be found.
    if (it->path().filename().string().rfind('.', 0) == 0) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(it->path());
  }
  // Without a file to hold (no output folder) there is no archive, and
  // none of an earlier compile is left to pass for this one's.
  if (files.empty()) {
    fs::remove(Native(copyPath), ec);
    return;
  }
  {
    CNvZip zip(Native(archivePath).c_str());
    // The archive must not delete the files it takes, because the output folder is still the
    // result of the compile.
    zip.SetDeleteAfterAdd(0);
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      // Entries are named relative to the output folder, so the archive does not carry the path of
      // this machine.
      std::string entry = fs::relative(file, Native(source), ec).string();
      std::string native = file.string();
      zip.AddFileAs(native.data(), entry.data());
    }
    // The archive is closed before it is copied; a copy taken earlier could lack what is only
    // written at the end.
    zip.Close();
  }
  fs::copy_file(Native(archivePath), Native(copyPath), fs::copy_options::overwrite_existing, ec);
}

// Makes an archive in the system's temp folder and returns its path. For the web rack it takes the
// finished output folder as it is; for other racks it gathers the needed files from the compiled
// archive and the system and temp folders. Both ways fill the same work folder first, so the
// packing is shared. File errors are not reported.
CString CProjectCompiler::MakeRunArchive(const CString& rack, const CString& compileOutput) {
  std::error_code ec;
  const bool web = rack == "PELIXUI_VELKOR-WEB";
  const CPathName project(m_doc.GetProjectFilePath());
  const CString title = web ? project.GetFileTitle() : CPathName(compileOutput).GetFileTitle();
  const fs::path archive = fs::temp_directory_path(ec) / (std::string(title.GetString()) + ".pkxp");
  fs::remove(archive, ec);
  // The work folder holds what the archive takes.
  const fs::path work = fs::path(Native(web ? project.GetDirectory() + "/" + title : compileOutput)).concat(".Tmp");
  // A work folder left by an interrupted run is deleted first, so that its files do not get into
  // the new archive.
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  if (web) {
    const fs::path output = Native(project.GetDirectory() + "/" + title + ".pkxprj");
    fs::copy(output, work, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  } else {
    for (const char* sub : {"controls", "images", "sounds", "themes"}) fs::create_directories(work / sub, ec);
    const CString system = m_host->GetControlsFolder(m_doc, 0);
    const CString temp = m_host->GetControlsFolder(m_doc, 2);
    fs::copy_file(Native(system + "/controls/BaseObjectsRSL_AIR.swf"), work / "controls" / "BaseObjectsRSL_AIR.swf",
                  fs::copy_options::overwrite_existing, ec);
    fs::copy_file(Native(system + "/KelvoGraphics.swf"), work / "KelvoGraphics.swf",
                  fs::copy_options::overwrite_existing, ec);
    CNvUnZip output;
    if (output.Open(compileOutput)) {
      for (int i = 0; i < output.GetFileCount(); ++i) {
        NvZipFileInfo info;
        if (!output.GetFileInfo(i, &info) || !info.name[0]) continue;
        const std::string name = info.name;
        // Sounds, images and the environment text are taken from the compiled archive as they are.
        // A theme entry is not extracted; it only tells which theme to look for in the temp
        // folder.
        if (name.find("sounds\\") != std::string::npos || name.find("images\\") != std::string::npos ||
            name == "Environment.xml") {
          output.ExtractFile(i, work.string().c_str(), 0);
        } else if (name.find("themes\\") != std::string::npos) {
          std::string theme = fs::path(name.substr(name.find("themes\\") + 7)).stem().string();
          // The system's version of a theme is tried first, and the first folder that exists ends
          // the search, so only one version goes in.
          for (const char* kind : {" [System]", " [User]"}) {
            const fs::path source = fs::path(Native(temp)) / (theme + kind);
            if (temp.IsEmpty() || !fs::is_directory(source, ec)) continue;
            fs::create_directories(work / (theme + kind), ec);
            for (const auto& entry : fs::directory_iterator(source, ec))
              if (entry.is_regular_file(ec))
                fs::copy_file(entry.path(), work / (theme + kind) / entry.path().filename(),
                              fs::copy_options::overwrite_existing, ec);
            break;
          }
        }
      }
      output.Close();
    }
  }
  {
    CNvZip zip(archive.string().c_str());
    zip.SetDeleteAfterAdd(0);
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(work, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      // The work folder has no "swf" level of its own; it is added to the entry names here.
      std::string entry = "swf/" + fs::relative(file, work, ec).string();
      std::string native = file.string();
      zip.AddFileAs(native.data(), entry.data());
    }
    zip.Close();
  }
  // The work folder can go only now, after the archive has been closed, because the files are
  // added from it.
  fs::remove_all(work, ec);
  return qv::FromNativePath(archive.string());
}

}  // namespace qv::compile
