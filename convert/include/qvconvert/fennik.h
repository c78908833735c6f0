// The Fennik family: panels that run a mobile application reading XML. A
// compile gives one archive (the application file, one XML file per page
// and subpage, the resource file and the images the controls name) and a
// manifest beside it. Panel type 6 reads the older 1.0.8 format, in which
// the application file carries the pages and the resources as well.
//
// Rules of the writers:
// - Every file is written as a text stream of the format's own literal
//   texts (XmlOut), so its bytes are exactly the format's: single-quoted
//   attributes, the spacing and line breaks the format has. Line feeds are
//   stored as CR LF, except in a resource file written in UTF-8. TinyXML
//   only reads (the Flash blocks are checked with it).
// - Every text that comes from the project (names, labels, paths, page
//   flips, texts) reaches a file in XML form: "&", "<", ">", the double
//   quote and the apostrophe as entities (Escape; the resource texts
//   through FormatText), so no name can break a file; and in the encoding
//   its file declares (XmlOut converts from the code page), so that every
//   XML reader reads it.
// - The file version of every file of the family comes from one place,
//   CFennikProjectConversion::GetFileVersion.
// - Names that become file names in the archive (page files, image files)
//   must be plain relative names; one that is not fails the compile with
//   a compile error naming the page and the object.
// - Resource identifiers are 1-based positions in the project's lists; an
//   equal entry is stored once.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/panelstates.h"
#include "qvcore/systemtime.h"

class CPanelZipFile;
class CFennikPageConversion;

namespace qv::fennik {

// One XML file of the family, written as a text stream: the writers append
// the format's literal texts, integers in decimal and fractions as a stream
// writes a double by default (Fraction). A stream that is not open takes
// nothing: the 1.0.8 format never opens the page files, so what a kind
// without a 1.0.8 form writes there is lost, as the format has it. In text
// mode (the default) every line feed is stored as CR LF.
//
// What is appended is in the program's code page (the project's texts);
// the stream stores it in the encoding its file declares: ISO-8859-1 (the
// family's declaration; a character beyond it is written as a character
// reference, which every text of these files may hold), UTF-8, or the code
// page itself for a stream whose bytes are converted as a whole afterwards.
class XmlOut {
 public:
  enum class Encoding { kLatin1, kUtf8, kCodePage };
  // Opens the stream empty.
  void Open(bool textMode = true, Encoding encoding = Encoding::kLatin1) {
    m_text.clear();
    m_textMode = textMode;
    m_encoding = encoding;
    m_open = true;
  }
  // Ends the stream; its bytes stay.
  void Close() { m_open = false; }
  bool IsOpen() const { return m_open; }
  XmlOut& operator<<(std::string_view text);
  XmlOut& operator<<(const char* text) { return *this << std::string_view(text ? text : ""); }
  XmlOut& operator<<(const std::string& text) { return *this << std::string_view(text); }
  template <class T,
            std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
  XmlOut& operator<<(T n) {
    return *this << std::string_view(std::to_string(n));
  }
  XmlOut& Fraction(double value);
  // The file's bytes, and their count (the stream's position).
  const std::string& Bytes() const { return m_text; }
  long Size() const { return static_cast<long>(m_text.size()); }

 private:
  std::string m_text;
  bool m_open = false;
  bool m_textMode = true;
  Encoding m_encoding = Encoding::kLatin1;
};

// A text in the program's code page in ISO-8859-1, each character beyond it
// as a character reference ("&#8364;").
std::string ToLatin1Xml(std::string_view ansi);

// The XML form of a text from the project: "&", "<", ">", the double quote
// and the apostrophe as entities, carriage returns dropped. Empty for null.
std::string Escape(const char* text);
// A fraction as a stream writes a double by default (at most six
// significant digits, no trailing zeros).
std::string FormatDouble(double value);
inline const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Build stamps: "%i%.2i%.2i%.2i%.2i%.2i" of year, month, day, hour, minute
// and second (current format) or hundredths of a second (page files and
// the 1.0.8 format).
std::string BuildStamp(const SYSTEMTIME& t);
std::string HundredthsStamp(const SYSTEMTIME& t);

// A plain relative file name: not empty, not "." or "..", no folder
// separators, no drive colon, no control characters.
bool IsPlainFileName(const std::string& name);

}  // namespace qv::fennik

// One file of the compile: it goes into the archive (images into the
// folder given), pages and the resource file are listed in the manifest.
struct FennikFile {
  std::string name;    // name inside the output folder
  std::string folder;  // folder inside the archive ("" at the root)
  long size = 0;
  std::string type;  // "Page", "Subpage", "Resource"; "" unlisted
  std::string build;
};

// A font of the resource list (a copy of the state's LOGFONTA).
struct FennikFont {
  LOGFONTA font{};
  bool Equals(const LOGFONTA& other) const;
};

// An image or video resource.
struct FennikResource {
  std::string data;  // path text
  bool hasData = false;
  std::string format;  // format text
  int width = 0;
  int height = 0;
  int native = 0;
};

class CFennikProjectConversion : public CPanelProjectConversion {
 public:
  CFennikProjectConversion();
  ~CFennikProjectConversion() override;

  int BeginConvertProject() override;
  int Convert() override { return 1; }
  int EndConvertProject() override;
  int GetBuildInImageID(const char* name) override;
  // The archive at the project name.
  std::string GetCompiledOutput() const override { return CProjectConversion::GetCompiledOutput(); }

  // The version every file of the compile carries in its File element.
  const char* GetFileVersion() const;
  int GetCurrentFormat() const { return m_currentFormat; }

  int WriteApplicationHeader();
  bool IsFirstPageHeaderWritten() const { return m_appHeaderWritten; }
  void EndAppFile(const char* rootPageName);
  int PostCmplCleanup();
  // The XML form of a text for any element of the family (Escape), in the
  // code page; under a set language a text with multi-byte characters
  // makes the resource file UTF-8.
  std::string FormatText(const char* text);
  void SetDisplayVersion(int v);
  int GetDisplayVersion() const { return m_displayVersion; }
  void SetUseUTF8() { m_useUtf8 = 1; }
  int IsUseUTF8() const { return m_useUtf8; }
  void AddTotalXMLFileSize(long n) { m_totalXmlFileSize += n; }
  long GetTotalXMLFileSize() const { return m_totalXmlFileSize; }
  void SetOpenURLDefaultPath(const char* s) { m_openUrlDefaultPath = s ? s : ""; }
  const char* GetOpenURLDefaultPath() const { return m_openUrlDefaultPath.c_str(); }

  // ---- resources ----
  // 1-based identifiers; an equal entry is reused.
  int AddText(const std::string& text);
  int AddFont(const LOGFONTA& font, bool* added = nullptr);
  // -1 when the built-in image has no file name.
  int AddImage(const FennikResource& image);
  int AddVideo(const FennikResource& video);
  const std::vector<std::string>& Texts() const { return m_texts; }
  const std::vector<FennikFont>& Fonts() const { return m_fonts; }
  const std::vector<FennikResource>& Images() const { return m_images; }
  const std::vector<FennikResource>& Videos() const { return m_videos; }

  // ---- files of the compile (newest last) ----
  void AddFile(const FennikFile& file);
  // An entry of exactly this name (case-sensitive).
  int IsFileAlreadyInFileList(const char* name) const;
  const std::vector<FennikFile>& Files() const { return m_files; }
  // The folder in which the files are written (ends with '/').
  const std::string& GetStagingFolder() const { return m_staging; }
  const std::string& GetArchivePath() const { return m_archive; }
  const char* GetAppFileName() const { return m_appFileName.c_str(); }
  long GetAppFileSize() const { return m_appFileSize; }
  long GetArchiveSize() const { return m_archiveSize; }
  // The manifest's path (beside the archive).
  std::string ManifestPath() const;
  // Writes a finished file of the compile; false (a compile error) when
  // it cannot be written.
  bool WriteOutputFile(const std::string& name, const std::string& bytes);
  // A name that would not be a plain file name in the archive: a compile
  // error naming page and object; the compile fails.
  void ReportBadFileName(const char* page, const char* object, const std::string& name);

  // The application file while it is written; in the 1.0.8 format the page
  // and control writers append to it.
  qv::fennik::XmlOut& AppFile() { return m_appFile; }
  int WriteApplicationHeaderOldFormat();
  void WriteRootPageOldFormat(const char* rootPageName);

  // The clock of the stamps (tests set a fixed one).
  void SetClock(std::function<SYSTEMTIME()> clock) { m_clock = std::move(clock); }
  SYSTEMTIME Now() const;

  // The default launch URL and its display version from the panel
  // (property 90145), as the compile driver hands them over.
  void SetDefaultLaunchUrl(const char* url);

 protected:
  int BeginConvertProjectOldFormat();
  int EndConvertProjectOldFormat();
  void WriteDataObject();
  void WriteDataObjectOldFormat();
  std::string CreateZozFile(bool oldFormat);
  void CreateManifestFile(const std::string& archiveBuild, const std::string& applicationBuild);
  void CreateManifestFileOldFormat(const std::string& archiveBuild, const std::string& applicationBuild);
  static int IsFontNameSupported(const char* name);
  static std::string GetRealFontName(const LOGFONTA& font);
  static std::string CompileFontName(const LOGFONTA& font);
  // The Setting and ZOrder elements both formats share.
  void WriteSettings();

 private:
  int StartCompile();
  void DeleteIntermediateFiles();

  int m_currentFormat = 1;
  std::string m_appFileName;
  long m_appFileSize = 0;
  long m_archiveSize = 0;
  long m_totalXmlFileSize = 0;
  int m_displayVersion = 0;
  int m_useUtf8 = 0;
  std::string m_openUrlDefaultPath;
  std::string m_staging;
  std::string m_archive;
  std::unique_ptr<CPanelZipFile> m_zip;
  qv::fennik::XmlOut m_appFile;
  bool m_appHeaderWritten = false;
  bool m_appWritten = false;
  bool m_failedWrite = false;
  std::vector<std::string> m_texts;
  std::vector<FennikFont> m_fonts;
  std::vector<FennikResource> m_images;
  std::vector<FennikResource> m_videos;
  std::vector<FennikFile> m_files;
  std::function<SYSTEMTIME()> m_clock;
};

class CFennikPageConversion : public CPanelPageConversion {
 public:
  explicit CFennikPageConversion(CFennikProjectConversion* project);
  ~CFennikPageConversion() override;
  CFennikPageConversion(const CFennikPageConversion&) = delete;
  CFennikPageConversion& operator=(const CFennikPageConversion&) = delete;

  int BeginConvertPage() override;
  int Convert() override;
  int Export() override { return 1; }
  // Writes only the controls of the family's own classes.
  bool TakesGenericControls() const override { return false; }
  int EndConvertPage() override;
  CPageConversion* CreateCopy() override { return nullptr; }
  void ScriptObjectDone() override;
  void PrjCanceled() override;
  void ProcessingBar() override;

  CFennikProjectConversion* GetFennikProject() const { return static_cast<CFennikProjectConversion*>(m_project); }
  // Where the current-format controls go: the page file (it takes nothing
  // while it is not open).
  qv::fennik::XmlOut& Stream() { return m_file; }
  // Where the 1.0.8 controls go: the application file.
  qv::fennik::XmlOut& OldStream() { return GetFennikProject()->AppFile(); }
  bool IsPageFileOpen() const { return m_file.IsOpen(); }

  static std::string GetImageTileName(const std::string& name);
  void SetListObjectXPos(int v) { m_listX = v; }
  int GetListObjectXPos() const { return m_listX; }
  void SetListObjectYPos(int v) { m_listY = v; }
  int GetListObjectYPos() const { return m_listY; }
  void SetGraphicFillMode(int v) { m_fillMode = v; }
  int GetGraphicFillMode() const { return m_fillMode; }
  // Whether the last image head left a TransparentColor tag open.
  void SetTransparentColorOpen(bool open) { m_transparentOpen = open; }
  bool IsTransparentColorOpen() const { return m_transparentOpen; }
  // The page's file name in the archive.
  std::string PageFileName() const;

 protected:
  void WritePageInfo();
  int BeginConvertPageOldFormat();
  void WritePageInfoOldFormat();
  int EndConvertPageOldFormat();
  void WriteBackgroundImage();
  void WriteBackgroundImageOldFormat();
  void WriteHardButtons();

 private:
  qv::fennik::XmlOut m_file;
  bool m_transparentOpen = false;
  int m_listX = 0;
  int m_listY = 0;
  int m_fillMode = -1;
};

// The family's PrepareControl and WriteControlState take other arguments
// than the generic record writers of the same names, which stay visible.
#define QV_FENNIK_BASE_FORMS(Base) \
 protected:                        \
  using Base::PrepareControl;      \
  using Base::WriteControlState;   \
                                   \
 public:

// The base of every control of the family.
class CFennikControlConversion : public CPanelControlConversion {
  QV_FENNIK_BASE_FORMS(CPanelControlConversion)
  CFennikControlConversion(CFennikPageConversion* page, int inactiveStateCount, int activeStateCount);
  CControlConversion* CreateCopy() override { return nullptr; }
  int Convert() override { return 0; }
  int Export() override { return 0; }
  const char* GetControlType() const override { return ""; }

  CFennikPageConversion* GetFennikPage() const { return static_cast<CFennikPageConversion*>(m_page); }
  CFennikProjectConversion* GetFennikProject() const { return GetFennikPage()->GetFennikProject(); }
  bool IsCurrentFormat() const { return GetFennikProject()->GetCurrentFormat() != 0; }
  // The kinds without a 1.0.8 form write into the page's own stream, which
  // a compile in the 1.0.8 format never opens, so that nothing of them
  // reaches its output: in that format the page counts such a control as
  // one it has no place for, and the compile says the object was left out.
  void CountWithoutPlaceInOldFormat() {
    if (!IsCurrentFormat()) GetFennikPage()->CountControlWithoutPlace();
  }
  qv::fennik::XmlOut& Out() { return GetFennikPage()->Stream(); }
  qv::fennik::XmlOut& OldOut() { return GetFennikPage()->OldStream(); }

  // ---- current format ----
  virtual int PrepareControl(int keyClick);
  virtual int WriteControl(int keyClick);
  virtual void WriteText(CPanelControlState* state, int writeText);
  virtual void WriteFace(CPanelControlState* state, int active);
  virtual void WriteFrame(CPanelControlState* state);
  virtual const char* GetControl() const { return "Button"; }
  // ---- 1.0.8 format ----
  virtual int PrepareControlOldFormat(int keyClick);
  virtual void WriteTextOldFormat(CPanelControlState* state, int withText);
  virtual void WriteFaceOldFormat(CPanelControlState* state);
  virtual void WriteFrameOldFormat(CPanelControlState* state);
  // One look of the control (both formats).
  virtual void WriteControlState(CPanelControlState* state, int active);

  void WritePositionAndSize();
  void WriteEndControl() { Out() << "</Control>\n"; }
  void WriteEndVirtualType() { Out() << "</VisualStyle>\n"; }
  void WriteGauge(CPanelControlState* state, unsigned long colour, int colourFlag);
  int WriteTextCommand(CPanelControlState* state);
  int WriteSliderControl(int keyClick, const char* name);
  void WriteSliderFormat(int fillDirection, int barOrLine, int lineOrientation, int lineStyle, int lineThickness,
                         const char* signedText, int touch, const char* springReturnText);
  int GetGaugeDirectionIndex(int fillDirection, int barOrLine, int lineOrientation, int lineStyle);
  const char* GetFormatType() const { return "'0'"; }

  // The colour element in its text form (Flag before A) and in its face
  // form (A before Flag).
  static void WriteColor(unsigned long colour, int colourFlag, int translucency, qv::fennik::XmlOut& out);
  static void WriteFaceColor(unsigned long colour, int colourFlag, int translucency, qv::fennik::XmlOut& out);
  static void WriteBeginCommands(qv::fennik::XmlOut& out) { out << "<Commands>\n"; }
  static void WriteEndCommands(qv::fennik::XmlOut& out) { out << "</Commands>\n"; }
  static void WriteCommands(int join, const char* type, const char* signedText, const char* name, const char* value,
                            qv::fennik::XmlOut& out);
  static void WriteEffect(int effect, int duration, qv::fennik::XmlOut& out);

  static const char* GetEffectStringType(int effect);
  static const char* GetEffectStringDirection(int effect);
  static const char* GetFaceStringType(int style);
  static const char* GetColorFlagString(int flag);
  static const char* GetColorAString(int flag);
  static const char* GetFrameStringType(int style);

  // ---- 1.0.8 writers ----
  void WritePositionAndSizeOldFormat();
  void WriteEndControlOldFormat() { OldOut() << "</Control>\n"; }
  void WriteEndVirtualTypeOldFormat() { OldOut() << "</VisualStyle>\n"; }
  static void WriteCommandsOldFormat(int id, const char* type, const char* signedText, const char* name,
                                     const char* value, qv::fennik::XmlOut& out);
  static void WriteEffectOldFormat(int effect, int duration, qv::fennik::XmlOut& out);
  static std::string GetColorAStringOldFormat(int flag);
  static void WriteColorOldFormat(const char* elementName, unsigned long colour, int flag, int transparency,
                                  qv::fennik::XmlOut& out);
  int WriteTextCommandOldFormat(CPanelControlState* state, int withText, int commandsOpen);
  // The text as the 1.0.8 format stores it: "&", "<", ">" and the double
  // quote as entities, line feeds dropped.
  static std::string FormatTextOldFormat(const char* text);

  // ---- images ----
  // The image's name in the archive: the last part of the path, "&" as
  // "~", blanks as "_20". Empty for null.
  static std::string GenerateImageFileName(const char* path);
  // Writes the image file once per compile; the transparent colour given,
  // or (unsigned long)-1 when the picture cannot be prepared or encoded.
  static unsigned long CreateImageFile(CImageResource* res, const std::string& fileName, CFennikPageConversion* page,
                                       int transparentFlag, int dither, unsigned long ditherStyle, int mode,
                                       unsigned long transparentColour, RECT rect, unsigned long background,
                                       unsigned long foreground);
  static int CreateImageObject(const char* name, int width, int height, int builtIn, CFennikPageConversion* page);
  // Writes the head of the Image element and leaves its last start tag
  // open: the Image tag, or with a transparent colour the TransparentColor
  // tag inside it.
  static void WriteImage(RECT rect, const char* name, unsigned long transparentColour, CFennikPageConversion* page,
                         int builtIn, int translucency, const char* path, int serialJoin, const char* ratioText,
                         int refreshRate, int width, int height, int fillMode);
  static int WriteDynamicGraphic(int serialJoin, const char* path, int errorJoin, int fillModeJoin,
                                 CFennikPageConversion* page, int fillMode);
  static void WriteImageOldFormat(RECT rect, const char* name, unsigned long transparentColour,
                                  CFennikPageConversion* page, int builtIn, int translucency, const char* path,
                                  int serialJoin, const char* ratioText, int refreshRate, int width, int height);
  // The archive name of an image, checked: empty (after a compile error
  // naming the page and this control) when it is no plain file name.
  std::string CheckedImageFileName(const char* path);

 protected:
  CFennikControlConversion() = default;
  void AdvanceProgress() {
    if (m_page) m_page->ProcessingBar();
  }
};

// ---- the control kinds ----

template <class State>
class CFennikStateArray {
 public:
  void Create(int inactive, int active) {
    m_inactive.resize(static_cast<std::size_t>(inactive > 0 ? inactive : 0));
    m_active.resize(static_cast<std::size_t>(active > 0 ? active : 0));
    for (auto& s : m_inactive) s = std::make_unique<State>();
    for (auto& s : m_active) s = std::make_unique<State>();
  }
  State* Inactive(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < m_inactive.size() ? m_inactive[static_cast<std::size_t>(i)].get()
                                                                     : nullptr;
  }
  State* Active(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < m_active.size() ? m_active[static_cast<std::size_t>(i)].get()
                                                                   : nullptr;
  }

 private:
  std::vector<std::unique_ptr<State>> m_inactive, m_active;
};

class CFennikButtonConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikButtonConversion(CFennikPageConversion* page, int inactiveCount, int activeCount);
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Button"; }
  int GetClassID() const override { return 20; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  CPanelControlState* GetActiveState(int i) override { return m_states.Active(i); }
  void WriteControlState(CPanelControlState* state, int kind) override;
  virtual void WriteControlStateOldFormat(CPanelControlState* state, int kind);
  int PrepareButton();
  void SetPageJumpName(const char* s) { m_pageJump = s ? s : ""; }
  const char* GetPageJumpName() const { return m_pageJump.empty() ? nullptr : m_pageJump.c_str(); }
  void SetSuppressKeyClick(int v) { m_suppressKeyClick = v; }
  int IsSuppressKeyClick() const { return m_suppressKeyClick; }
  void SetJumpEffectType(int v) { m_jumpEffect = v; }
  int GetJumpEffectType() const { return m_jumpEffect; }
  void SetJumpEffectDuration(int v) { m_jumpDuration = v; }
  int GetJumpEffectDuration() const { return m_jumpDuration; }

 private:
  CFennikStateArray<CPanelButtonState> m_states;
  std::string m_pageJump;
  int m_suppressKeyClick = 0;
  int m_jumpEffect = 0;
  int m_jumpDuration = 0;
};

class CFennikTextConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikTextConversion(CFennikPageConversion* page, int stateCount);
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Text"; }
  int GetClassID() const override { return 5; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void WriteControlState(CPanelControlState* state, int active) override;

 private:
  CFennikStateArray<CPanelTextState> m_states;
};

// The time, hex gauge and percent gauge export alike: one look per mode,
// the analog join bound to the mode.
class CFennikModeGaugeConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  using CFennikControlConversion::CFennikControlConversion;
  int Convert() override;
  int Export() override;
  const char* GetControl() const override { return "Gauge"; }
  virtual const char* GetFormatHead() const = 0;

 protected:
  void WriteFormatHead(CPanelControlState* state);
};

class CFennikTimeConversion : public CFennikModeGaugeConversion {
  QV_FENNIK_BASE_FORMS(CFennikModeGaugeConversion)
  CFennikTimeConversion(CFennikPageConversion* page, int stateCount);
  const char* GetControlType() const override { return "TimerGauge"; }
  int GetClassID() const override { return 14; }
  const char* GetFormatHead() const override { return "6"; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void WriteControlState(CPanelControlState* state, int active) override;

 private:
  CFennikStateArray<CPanelTimeState> m_states;
};

class CFennikDigitalGaugeConversion : public CFennikModeGaugeConversion {
  QV_FENNIK_BASE_FORMS(CFennikModeGaugeConversion)
  CFennikDigitalGaugeConversion(CFennikPageConversion* page, int stateCount);
  const char* GetControlType() const override { return "DigitalGauge"; }
  int GetClassID() const override { return 12; }
  const char* GetFormatHead() const override { return "3"; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void WriteControlState(CPanelControlState* state, int active) override;

 private:
  CFennikStateArray<CPanelDigitalGaugeState> m_states;
};

class CFennikHexGaugeConversion : public CFennikModeGaugeConversion {
  QV_FENNIK_BASE_FORMS(CFennikModeGaugeConversion)
  CFennikHexGaugeConversion(CFennikPageConversion* page, int stateCount);
  const char* GetControlType() const override { return "HexGauge"; }
  int GetClassID() const override { return 27; }
  const char* GetFormatHead() const override { return "5"; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void WriteControlState(CPanelControlState* state, int active) override;

 private:
  CFennikStateArray<CPanelHexGaugeState> m_states;
};

class CFennikPercentConversion : public CFennikModeGaugeConversion {
  QV_FENNIK_BASE_FORMS(CFennikModeGaugeConversion)
  CFennikPercentConversion(CFennikPageConversion* page, int stateCount);
  const char* GetControlType() const override { return "PercentGauge"; }
  int GetClassID() const override { return 16; }
  const char* GetFormatHead() const override { return "4"; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void WriteControlState(CPanelControlState* state, int active) override;

 private:
  CFennikStateArray<CPanelPercentState> m_states;
};

class CFennikVideoConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikVideoConversion(CFennikPageConversion* page, int inactiveCount, int activeCount);
  int Convert() override;
  int Export() override;
  int PrepareControl(int keyClick) override;
  const char* GetControlType() const override { return "Video"; }
  const char* GetControl() const override { return "Video"; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  CPanelControlState* GetActiveState(int i) override { return m_states.Active(i); }
  int WriteVideoState(CPanelControlState* state, int active);
  void SetSerialJoin(int v) { m_serialJoin = v; }
  int GetSerialJoin() const { return m_serialJoin; }
  void SetURLPath(const char* s) {
    m_hasUrl = s && *s;
    m_url = m_hasUrl ? s : "";
  }
  const char* GetURLPath() const { return m_hasUrl ? m_url.c_str() : nullptr; }
  void SetJoinLeft(int v) { m_joinLeft = v; }
  int GetJoinLeft() const { return m_joinLeft; }
  void SetJoinTop(int v) { m_joinTop = v; }
  int GetJoinTop() const { return m_joinTop; }
  void SetJoinWidth(int v) { m_joinWidth = v; }
  int GetJoinWidth() const { return m_joinWidth; }
  void SetJoinHeight(int v) { m_joinHeight = v; }
  int GetJoinHeight() const { return m_joinHeight; }

 private:
  CFennikStateArray<CPanelVideoState> m_states;
  int m_serialJoin = 0;
  std::string m_url;
  bool m_hasUrl = false;
  int m_joinLeft = 0, m_joinTop = 0, m_joinWidth = 0, m_joinHeight = 0;
};

// Slider and analog gauge: a backdrop control and one or two moving parts.
class CFennikGaugeBarConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  using CFennikControlConversion::CFennikControlConversion;
  const char* GetControl() const override { return "Slider"; }
  void WriteControlState(CPanelControlState* state, int kind) override;
  void WriteControlStateData(CPanelControlState* state, int kind, int pass);

 protected:
  int ExportBar(const char* backdropName, int keyClick);
  virtual bool IsSlider() const = 0;
  virtual int GetDigitalJoinOfBar() const { return 0; }
  virtual int IsSpringReturnedBar() const { return 0; }
  void WritePicture(CPanelGaugeBaseState* state, bool indicator);
};

class CFennikSliderConversion : public CFennikGaugeBarConversion {
  QV_FENNIK_BASE_FORMS(CFennikGaugeBarConversion)
  CFennikSliderConversion(CFennikPageConversion* page, int stateCount);
  int Convert() override;
  int Export() override { return ExportBar("SliderBackdrop", m_keyClick); }
  const char* GetControlType() const override { return "Slider"; }
  int GetClassID() const override { return 17; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void SetDigitalJoin(int v) { m_digitalJoin = v; }
  int GetDigitalJoin() const { return m_digitalJoin; }
  virtual void SetSpringReturned(int v) { m_spring = v; }
  virtual int IsSpringReturned() const { return m_spring; }
  virtual void SetSuppressKeyClick(int v) { m_keyClick = v; }
  virtual int IsSuppressKeyClick() const { return m_keyClick; }

 protected:
  bool IsSlider() const override { return true; }
  int GetDigitalJoinOfBar() const override { return m_digitalJoin; }
  int IsSpringReturnedBar() const override { return m_spring; }

 private:
  CFennikStateArray<CPanelSliderState> m_states;
  int m_digitalJoin = 0;
  int m_spring = 0;
  int m_keyClick = 0;
};

class CFennikAnalogGaugeConversion : public CFennikGaugeBarConversion {
  QV_FENNIK_BASE_FORMS(CFennikGaugeBarConversion)
  CFennikAnalogGaugeConversion(CFennikPageConversion* page, int stateCount);
  int Convert() override;
  int Export() override { return ExportBar("GaugeBackdrop", 0); }
  const char* GetControlType() const override { return "Analog Gauge"; }
  int GetClassID() const override { return 18; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }

 protected:
  bool IsSlider() const override { return false; }

 private:
  CFennikStateArray<CPanelAnalogGaugeState> m_states;
};

class CFennikImageConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikImageConversion(CFennikPageConversion* page, int stateCount);
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Image"; }
  int GetClassID() const override { return 19; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void WriteControlState(CPanelControlState* state, int kind) override;
  virtual void WriteControlStateOldFormat(CPanelControlState* state, int kind);

 private:
  CFennikStateArray<CPanelImageState> m_states;
};

class CFennikAnimationConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikAnimationConversion(CFennikPageConversion* page, int stateCount);
  int Convert() override;
  int Export() override;
  int PrepareControl(int keyClick) override;
  const char* GetControlType() const override { return "Animation"; }
  int GetClassID() const override { return 25; }
  CPanelControlState* GetActiveState(int i) override { return m_states.Active(i); }
  void WriteControlState(CPanelControlState* state, int kind) override;
  void SetLocalMode(int v) { m_localMode = v; }
  int IsLocalMode() const { return m_localMode; }
  void SetPlayOnce(int v) { m_playOnce = v; }
  int IsPlayOnce() const { return m_playOnce; }
  void SetFrameRate(unsigned long v) { m_frameRate = v; }
  unsigned long GetFrameRate() const { return m_frameRate; }

 private:
  CFennikStateArray<CPanelAnimationState> m_states;
  int m_localMode = 0;
  int m_playOnce = 0;
  unsigned long m_frameRate = 100;
};

class CFennikSubPageRefConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikSubPageRefConversion(CFennikPageConversion* page, int stateCount);
  int Convert() override { return Export(); }
  int Export() override;
  int PrepareControl(int keyClick) override;
  const char* GetControlType() const override { return "Subref"; }
  int GetClassID() const override { return 10; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void WriteControlState(CPanelControlState* state, int kind) override;
  void SetFinalTransitionEffect(unsigned short v) { m_hideEffect = v; }
  unsigned short GetFinalTransitionEffect() const { return m_hideEffect; }
  void SetIniTransitionEffect(unsigned short v) { m_showEffect = v; }
  unsigned short GetIniTransitionEffect() const { return m_showEffect; }
  void SetTransitionSpeedFinal(double v) { m_hideSpeed = v; }
  double GetTransitionSpeedFinal() const { return m_hideSpeed; }
  void SetTransitionSpeedIni(double v) { m_showSpeed = v; }
  double GetTransitionSpeedIni() const { return m_showSpeed; }

 private:
  CFennikStateArray<CPanelSubPageRefState> m_states;
  unsigned short m_hideEffect = 0, m_showEffect = 0;
  double m_hideSpeed = 0, m_showSpeed = 0;
};

class CFennikLineConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikLineConversion(CFennikPageConversion* page, int stateCount);
  int Convert() override;
  int Export() override;
  int PrepareControl(int keyClick) override;
  const char* GetControlType() const override { return "Line"; }
  const char* GetControl() const override { return "Line"; }
  int GetClassID() const override { return 4; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  virtual void SetNumPoints(int n) { m_numPoints = n; }
  virtual int GetNumPoints() const { return m_numPoints; }
  // Keeps the first points given.
  virtual void SetPoints(const POINT* points, int count);
  virtual const POINT* GetPoints() const { return m_points.empty() ? nullptr : m_points.data(); }

 private:
  CFennikStateArray<CPanelLineState> m_states;
  int m_numPoints = 0;
  std::vector<POINT> m_points;
};

class CFennikScriptConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikScriptConversion(CFennikPageConversion* page, int stateCount);
  int Convert() override;
  int Export() override;
  int PrepareControl(int keyClick) override;
  const char* GetControlType() const override { return "List"; }
  const char* GetControl() const override { return "ScrollableArea"; }
  int GetClassID() const override { return 35; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void SetBackgroundImageRes(CImageResource* r) {
    if (!m_background && r) m_background = r;
  }
  CImageResource* GetBackgroundImageRes() const { return m_background; }
  void SetOrientation(int v) { m_orientation = v; }
  int GetOrientation() const { return m_orientation; }
  void SetTotalItems(int v) { m_totalItems = v; }
  int GetTotalItems() const { return m_totalItems; }

 private:
  CFennikStateArray<CPanelScriptState> m_states;
  CImageResource* m_background = nullptr;  // not owned
  int m_orientation = 0;
  int m_totalItems = 0;
};

class CFennikBorderConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikBorderConversion(CFennikPageConversion* page, int stateCount);
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Border"; }
  int GetClassID() const override { return 2; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  void WriteControlState(CPanelControlState* state, int kind) override;

 private:
  CFennikStateArray<CPanelBorderState> m_states;
};

class CFennikLegendConversion : public CFennikControlConversion {
  QV_FENNIK_BASE_FORMS(CFennikControlConversion)
  CFennikLegendConversion(CFennikPageConversion* page, int inactiveCount, int activeCount);
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Legend"; }
  int GetClassID() const override { return 11; }
  CPanelControlState* GetInactiveState(int i) override { return m_states.Inactive(i); }
  CPanelControlState* GetActiveState(int i) override { return m_states.Active(i); }
  void WriteControlState(CPanelControlState* state, int kind) override;

 private:
  CFennikStateArray<CPanelLegendState> m_states;
};

// ---- the Flash variant ----

// The mobile application's theme packer, an outside program: it packs a
// user theme file into "<theme>.zip" in the folder given.
class IThemePacker {
 public:
  virtual ~IThemePacker() = default;
  // Packs the theme file into the target folder, run in the work folder
  // ("" for the current one); false, with the reason, when the packer is
  // not there, could not start or reported a failure.
  virtual bool Pack(const std::string& themeFile, const std::string& targetFolder, const std::string& workFolder,
                    std::string& failure) = 0;
};

// The packer "kivpack", looked for in the work folder and then on the
// PATH, started directly with its two arguments (no command interpreter)
// and waited for.
class CKivpackThemePacker : public IThemePacker {
 public:
  bool Pack(const std::string& themeFile, const std::string& targetFolder, const std::string& workFolder,
            std::string& failure) override;
  // The program that would run: "" when it is nowhere.
  static std::string Find(const std::string& workFolder);
};

// Compiles a project for the Flash variant of the family: an application
// file, "Environment.xml" gathered from the pages' Flash blocks, the images
// and sounds the rich controls name, their themes, the archive and the
// manifest.
class CFennikFlashProjectConversion : public CPanelProjectConversion {
 public:
  using CPanelProjectConversion::ExportFlashInfo;
  CFennikFlashProjectConversion();
  ~CFennikFlashProjectConversion() override;
  int BeginConvertProject() override;
  int Convert() override { return 1; }
  int EndConvertProject() override;
  // The archive, or nothing for a project without rich controls (such a
  // compile writes no file).
  std::string GetCompiledOutput() const override;
  void SetDisplayVersion(int v) {
    if (v > m_displayVersion) m_displayVersion = v;
  }
  int GetDisplayVersion() const { return m_displayVersion; }
  // The pages' Flash blocks, in page order (a page without one is
  // skipped).
  void AddFlashPage(const char* propDump) { m_pages.emplace_back(propDump ? propDump : ""); }
  void SetThemesPaths(const char* appThemes, const char* userThemes);
  void SetClock(std::function<SYSTEMTIME()> clock) { m_clock = std::move(clock); }
  // The packer of the user themes (not owned); null for "kivpack".
  void SetThemePacker(IThemePacker* packer) { m_themePacker = packer; }
  const std::string& GetStagingFolder() const { return m_staging; }

  void WriteProjectXMLFile();
  int ExportFlashInfo();
  int AddThemesZipFile(const char* themeSpec);
  int AddUserThemesZipFile(const char* runFile, const char* name);
  std::string CreateZozFile();
  void CreateManifestFile(const std::string& archiveBuild, const std::string& applicationBuild);
  void SendError(int deleteFiles);
  int PostCmplCleanup();

 private:
  SYSTEMTIME Now() const;
  int AddCopiedFile(const std::string& source, const std::string& folder, const std::string& name);
  void DeleteOutput();
  // The files the common frame wrote into the output folder for this
  // compile (the first page's information) join its own, at the root of
  // the archive.
  void TakeCommonFiles();
  // The files of this compile queued into the archive's working copy: all
  // of them into a new archive; into an earlier one what is new or changed,
  // after what the compile no longer makes is taken out. False when the
  // earlier archive could not be changed.
  bool QueueArchiveFiles(bool update);

  std::unique_ptr<CPanelZipFile> m_zip;
  std::string m_staging;
  std::string m_archive;
  std::string m_workArchive;  // the archive while it is built
  bool m_archiveCanceled = false;
  IThemePacker* m_themePacker = nullptr;
  int m_displayVersion = 4;
  long m_archiveSize = 0;
  long m_appFileSize = 0;
  std::string m_appThemesPath;
  std::string m_userThemesPath;
  std::vector<std::string> m_pages;
  std::vector<FennikFile> m_files;
  std::function<SYSTEMTIME()> m_clock;
};
