#include "qvconvert/oldconverter.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "qvconvert/fileheader.h"
#include "qvconvert/panelproject.h"
#include "qvimageres/imageres.h"
#include "qvcore/byteorder.h"

namespace oldcvt {

namespace {

constexpr std::size_t kMaxText = 65535;
// Interlock groups, sequence groups and hard keys a project can prepare.
constexpr int kMaxEntries = 65536;

enum RecordKind : WORD {
  kText = 1,
  kBorder,
  kLegend,
  kClock,
  kTime,
  kDigitalGauge,
  kHexGauge,
  kPercent,
  kAnalogGauge,
  kSlider,
  kBitmapButton,
  kBitmap,
  kAnimation,
  kPolyLine,
  kSubPageReference,
  kVideo,
  kRGBVideo,
  kSound,
  kPage = 0x100,
  kProject,
  kInterlock,
  kSequence,
  kHardKey,
};

// A record of the converter's files: its length and kind, then the values,
// most significant byte first.
class Record : public qv::ByteBuilder {
 public:
  explicit Record(WORD kind) {
    U32(0);
    U16(kind);
    U16(0);
  }
  // False when the text is too long for a record.
  bool Text(const char* s, std::size_t n) {
    if (n > kMaxText) return false;
    U32(static_cast<DWORD>(n));
    Bytes(s, n);
    Data().resize((Size() + 3) & ~std::size_t{3}, 0);
    return true;
  }
  bool Text(const char* s) { return Text(s, s ? std::strlen(s) : 0); }
  bool Text(const std::string& s) { return Text(s.data(), s.size()); }
  void Append(const std::vector<BYTE>& bytes) { Bytes(bytes.data(), bytes.size()); }
  // The record, its length put in front.
  std::vector<BYTE> Take() {
    Put32(0, static_cast<std::uint32_t>(Size()));
    return ByteBuilder::Take();
  }
};

// The last name component of a name from the project.
std::string LastComponent(const char* name) {
  if (!name) return {};
  const char* base = name;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
  return base;
}

struct Interlock {
  std::string name;
  int index = 0;
  std::vector<int> joins;
  bool set = false;
};
struct Sequence {
  int trigger = 0, index = 0;
  std::string members;
  bool set = false;
};
struct HardKey {
  int join = 0, index = 0;
  std::string pageFlip;
  bool set = false;
};

struct OpenPage {
  std::string name;
  std::vector<BYTE> header;
  std::vector<std::vector<BYTE>> records;
  int dataFiles = 0;
};

struct Session {
  CPanelProjectConversion* project = nullptr;
  bool begun = false;  // by BeginConvertProject
  std::string target;
  int join = 0;
  int soundFeedback = 0, soundMute = 0, clickMute = 0;
  std::vector<Interlock> interlocks;
  std::vector<Sequence> sequences;
  std::vector<HardKey> hardKeys;
  std::optional<OpenPage> page;
  std::vector<std::string> pageFiles;
  int files = 0;
};

struct Recorder {
  std::vector<std::string> calls;
  std::map<std::string, int> answers;
  Session session;
};

Recorder& Rec() {
  static Recorder r;
  return r;
}

Session& S() { return Rec().session; }

void Report(const std::string& text) {
  if (S().project) S().project->ReportCompileError(text.c_str());
}

// Writes one framed file of the converter and lists it; 0 (reported) when
// it cannot be written.
int WriteFile(WORD kind, const std::string& name, const std::vector<BYTE>& payload) {
  CPanelProjectConversion* project = S().project;
  if (!project) return 0;
  if (!IsPlainFileName(name.c_str())) {
    Report("The name \"" + name + "\" cannot be used as a file name; the page has not been compiled.");
    return 0;
  }
  const DWORD padded = static_cast<DWORD>((payload.size() + 3) & ~std::size_t{3});
  CPANELFileHeader writer(project);
  writer.SetCompiledFile(kind, name.c_str());
  writer.payloadLength = static_cast<DWORD>(payload.size());
  writer.totalLength = padded;
  if (!writer.Open(project->GetProjectName(), nullptr)) {
    Report("Could not create the file \"" + name + "\".");
    return 0;
  }
  writer.WriteRecordHeader();
  if (!payload.empty()) writer.Write(payload.data(), static_cast<DWORD>(payload.size()));
  const BYTE zeros[4] = {};
  writer.Write(zeros, padded - static_cast<DWORD>(payload.size()));
  const DWORD crc = writer.Close(1);
  if (writer.HasFailed()) {
    writer.Discard();
    Report("Could not write the file \"" + name + "\".");
    return 0;
  }
  project->AddToFileList(name.c_str(), 0, 0, 0, 0, crc, project->GetTime32(), 0, 0);
  S().files++;
  return 1;
}

std::string NextDataFileName(const char* extension) {
  OpenPage& page = *S().page;
  return page.name + "." + std::to_string(++page.dataFiles) + extension;
}

// The picture file of an image of the open page: its name, empty without
// an image or output; nothing when it failed (reported).
std::optional<std::string> WritePicture(CImageResource* image) {
  if (!image || !S().project || !S().page) return std::string();
  std::string why;
  if (!image->Load(&why)) {
    const char* name = image->GetName();
    Report("[" + S().page->name + "]:The picture \"" + LastComponent(name) + "\" cannot be compiled: " + why + ".");
    return std::nullopt;
  }
  const std::vector<BYTE>& data = image->GetData();
  if (data.size() > 0x7FFFFFF0u) {
    Report("[" + S().page->name + "]:The picture \"" + LastComponent(image->GetName()) + "\" is too large.");
    return std::nullopt;
  }
  std::vector<BYTE> payload;
  for (DWORD v : {static_cast<DWORD>(image->GetWidth()), static_cast<DWORD>(image->GetHeight()),
                  static_cast<DWORD>(image->GetFormat()), static_cast<DWORD>(data.size())}) {
    BYTE b[4];
    StoreULongBigEndian(b, v);
    payload.insert(payload.end(), b, b + 4);
  }
  payload.insert(payload.end(), data.begin(), data.end());
  const std::string name = NextDataFileName(".qvoimg");
  if (!WriteFile(5, name, payload)) return std::nullopt;
  return name;
}

int WriteOpenPage() {
  Session& s = S();
  if (!s.page) return 1;
  OpenPage page = std::move(*s.page);
  s.page.reset();
  if (!s.project) return 1;
  std::vector<BYTE> payload = page.header;
  BYTE count[4];
  StoreULongBigEndian(count, static_cast<DWORD>(page.records.size()));
  payload.insert(payload.end(), count, count + 4);
  for (const auto& r : page.records) payload.insert(payload.end(), r.begin(), r.end());
  const std::string name = page.name + ".qvopage";
  if (!WriteFile(1, name, payload)) return 0;
  s.pageFiles.push_back(name);
  return 1;
}

int WriteProjectFile() {
  Session& s = S();
  if (!s.project) return 1;
  std::vector<std::vector<BYTE>> records;
  Record p(kProject);
  p.Text(LastComponent(s.target.c_str()));
  for (int v : {s.join, s.soundFeedback, s.soundMute, s.clickMute}) p.U32(static_cast<DWORD>(v));
  p.U32(static_cast<DWORD>(s.pageFiles.size()));
  for (const std::string& name : s.pageFiles) p.Text(name);
  records.push_back(p.Take());
  for (const Interlock& g : s.interlocks) {
    if (!g.set) continue;
    Record r(kInterlock);
    r.Text(g.name);
    r.U32(static_cast<DWORD>(g.index));
    r.U32(static_cast<DWORD>(g.joins.size()));
    for (int j : g.joins) r.U32(static_cast<DWORD>(j));
    records.push_back(r.Take());
  }
  for (const Sequence& q : s.sequences) {
    if (!q.set) continue;
    Record r(kSequence);
    r.U32(static_cast<DWORD>(q.trigger));
    r.U32(static_cast<DWORD>(q.index));
    r.Text(q.members);
    records.push_back(r.Take());
  }
  for (const HardKey& k : s.hardKeys) {
    if (!k.set) continue;
    Record r(kHardKey);
    r.U32(static_cast<DWORD>(k.join));
    r.Text(k.pageFlip);
    r.U32(static_cast<DWORD>(k.index));
    records.push_back(r.Take());
  }
  std::vector<BYTE> payload(4);
  StoreULongBigEndian(payload.data(), static_cast<DWORD>(records.size()));
  for (const auto& r : records) payload.insert(payload.end(), r.begin(), r.end());
  return WriteFile(13, "~.Project.qvodata", payload);
}

void ResetSession() { S() = Session(); }

std::string Quoted(const char* s) { return s ? std::string("\"") + s + "\"" : std::string("null"); }

// One call: its line in the call log and its record, built value by value.
class Call {
 public:
  Call(const char* name, WORD kind) : m_name(name), m_record(kind) {}
  Call& I(long long v) {
    m_record.U32(static_cast<DWORD>(v));
    return Log(std::to_string(v));
  }
  Call& U(unsigned long long v) {
    m_record.U32(static_cast<DWORD>(v));
    return Log(std::to_string(v));
  }
  // A colour and its flag.
  Call& C(unsigned long colour, unsigned short flag) { return U(colour).U(flag); }
  Call& S(const char* s) {
    if (!m_record.Text(s)) m_tooLong = true;
    return Log(Quoted(s));
  }
  // A name from the project: its last component.
  Call& N(const char* s) {
    m_record.Text(LastComponent(s).substr(0, kMaxText));
    return Log(Quoted(s));
  }
  Call& R(const RECT& r) {
    for (long v : {r.left, r.top, r.right, r.bottom}) m_record.U32(static_cast<DWORD>(v));
    return Log("(" + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
               std::to_string(r.bottom) + ")");
  }
  Call& F(const LOGFONTA& f) {
    for (long v : {static_cast<long>(f.lfHeight), static_cast<long>(f.lfWidth), static_cast<long>(f.lfWeight),
                   static_cast<long>(f.lfItalic), static_cast<long>(f.lfUnderline), static_cast<long>(f.lfStrikeOut),
                   static_cast<long>(f.lfCharSet)})
      m_record.U32(static_cast<DWORD>(v));
    const std::size_t n = strnlen(f.lfFaceName, LF_FACESIZE);
    m_record.Text(f.lfFaceName, n);
    return Log("font(" + std::string(f.lfFaceName, n) + " " + std::to_string(f.lfHeight) + ")");
  }
  Call& Pt(const POINT& p) {
    m_record.U32(static_cast<DWORD>(p.x));
    m_record.U32(static_cast<DWORD>(p.y));
    return Log("(" + std::to_string(p.x) + " " + std::to_string(p.y) + ")");
  }
  // A picture: its file in the package; the log shows the word when given.
  Call& P(CImageResource* image, const char* word = "ptr") {
    const std::optional<std::string> name = WritePicture(image);
    if (!name) m_failed = true;
    m_record.Text(name ? *name : std::string());
    return Log(image ? word : "null");
  }
  // A text in the log only.
  Call& Word(const std::string& text) { return Log(text); }
  Record& record() { return m_record; }
  void Fail() { m_failed = true; }

  // Records the call; the record goes to the open page. The call's result.
  int Finish(bool toPage = true) {
    Rec().calls.push_back(std::string(m_name) + "(" + m_text + ")");
    int result = 1;
    if (m_tooLong) {
      const std::string page = oldcvt::S().page ? oldcvt::S().page->name : std::string();
      Report("[" + page + "]:A text of the object (" + m_name +
             ") is longer than 65535 bytes; the object has not been compiled.");
      result = 0;
    } else if (m_failed) {
      result = 0;
    } else if (toPage && oldcvt::S().page) {
      oldcvt::S().page->records.push_back(m_record.Take());
    }
    const auto it = Rec().answers.find(m_name);
    return it == Rec().answers.end() ? result : it->second;
  }

 private:
  Call& Log(const std::string& s) {
    if (!m_first) m_text += ", ";
    m_first = false;
    m_text += s;
    return *this;
  }
  const char* m_name;
  Record m_record;
  std::string m_text;
  bool m_first = true;
  bool m_tooLong = false;
  bool m_failed = false;
};

}  // namespace

int BeginConvertProject(void* hwnd, int join, const char* projectName, const char* target, int compileLog,
                        CCmplProgressDlg* progress) {
  ResetSession();
  S().begun = true;
  S().target = target ? target : "";
  S().join = join;
  Call c("BeginConvertProject", kProject);
  c.Word(hwnd ? "window" : "null").I(join).S(projectName).S(target).I(compileLog).Word(progress ? "progress" : "null");
  // A project needs its name: the package is named by it.
  if (!projectName || !*projectName) c.Fail();
  return c.Finish(false);
}

void EndConvertProject() {
  Call("EndConvertProject", kProject).Finish(false);
  // What CloseOutput did not write is dropped.
  S() = Session();
}

int BeginConvertPage(int width, int height, int join, unsigned long backgroundColor, unsigned short colorFlag,
                     const char* pageName, CImageResource* image, const char* imageFileName, int compress, int dither,
                     unsigned long ditherStyle, int imageType) {
  // The page before it is done.
  const bool previous = WriteOpenPage() != 0;
  const bool output = S().project != nullptr;
  const std::string name = pageName ? pageName : "";
  const bool plain = IsPlainFileName((name + ".qvopage").c_str()) && pageName;
  if (previous && output && !plain)
    Report("The page name \"" + name + "\" cannot be used as a file name; the page has not been compiled.");
  if (previous && output && plain) {
    S().page = OpenPage{};
    S().page->name = name;
  }
  Call c("BeginConvertPage", kPage);
  c.I(width).I(height).I(join).C(backgroundColor, colorFlag).S(pageName).P(image, "image").N(imageFileName);
  c.I(compress).I(dither).U(ditherStyle).I(imageType);
  if (!previous || (output && !plain)) c.Fail();
  const int result = c.Finish(false);
  if (S().page && result) S().page->header = c.record().Take();
  if (!result) S().page.reset();
  return result;
}

void IniInterlockGroup(int count) {
  Call("IniInterlockGroup", kInterlock).I(count).Finish(false);
  S().interlocks.assign(static_cast<std::size_t>(std::clamp(count, 0, kMaxEntries)), Interlock{});
}

void IniSequenceGroup(int count) {
  Call("IniSequenceGroup", kSequence).I(count).Finish(false);
  S().sequences.assign(static_cast<std::size_t>(std::clamp(count, 0, kMaxEntries)), Sequence{});
}

void InitialHardKeys(int count) {
  Call("InitialHardKeys", kHardKey).I(count).Finish(false);
  S().hardKeys.assign(static_cast<std::size_t>(std::clamp(count, 0, kMaxEntries)), HardKey{});
}

void SetInterlockGroup(const char* name, int index, int memberCount, const int* joins) {
  std::string list;
  std::vector<int> members;
  for (int i = 0; joins && i < memberCount && i < kMaxEntries; ++i) {
    list += (i ? " " : "") + std::to_string(joins[i]);
    members.push_back(joins[i]);
  }
  Call("SetInterlockGroup", kInterlock).S(name).I(index).I(memberCount).Word("[" + list + "]").Finish(false);
  if (index < 0 || static_cast<std::size_t>(index) >= S().interlocks.size()) return;
  Interlock& g = S().interlocks[static_cast<std::size_t>(index)];
  g.name = name ? std::string(name).substr(0, kMaxText) : std::string();
  g.index = index;
  g.joins = std::move(members);
  g.set = true;
}

void SetSequenceGroup(int triggerJoin, int index, const char* members) {
  Call("SetSequenceGroup", kSequence).I(triggerJoin).I(index).S(members).Finish(false);
  if (index < 0 || static_cast<std::size_t>(index) >= S().sequences.size()) return;
  Sequence& q = S().sequences[static_cast<std::size_t>(index)];
  q.trigger = triggerJoin;
  q.index = index;
  q.members = members ? std::string(members).substr(0, kMaxText) : std::string();
  q.set = true;
}

void SetHardKeys(int join, const char* pageFlip, int index) {
  Call("SetHardKeys", kHardKey).I(join).S(pageFlip).I(index).Finish(false);
  if (index < 0 || static_cast<std::size_t>(index) >= S().hardKeys.size()) return;
  HardKey& k = S().hardKeys[static_cast<std::size_t>(index)];
  k.join = join;
  k.index = index;
  k.pageFlip = pageFlip ? std::string(pageFlip).substr(0, kMaxText) : std::string();
  k.set = true;
}

void SetSoundFeedBackInPanel(int join) {
  Call("SetSoundFeedBackInPanel", kProject).I(join).Finish(false);
  S().soundFeedback = join;
}

void SetSoundMuteInPanel(int join) {
  Call("SetSoundMuteInPanel", kProject).I(join).Finish(false);
  S().soundMute = join;
}

void SetClickMuteInPanel(int join) {
  Call("SetClickMuteInPanel", kProject).I(join).Finish(false);
  S().clickMute = join;
}

namespace {

Call& TextLook(Call& c, unsigned long textColor, unsigned short textFlag, const LOGFONTA& font, int fringe,
               JUSTIFICATION justify) {
  return c.C(textColor, textFlag).F(font).I(fringe).I(justify);
}

Call& FrameAndFace(Call& c, RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                   unsigned short faceFlag, int frame, int shape, int style) {
  return c.R(position).C(frameColor, frameFlag).C(faceColor, faceFlag).I(frame).I(shape).I(style);
}

}  // namespace

int ConvertText(RECT position, const char* text, unsigned long textColor, unsigned short textFlag, LOGFONTA font,
                int fringe, JUSTIFICATION justify) {
  Call c("ConvertText", kText);
  c.R(position).S(text);
  return TextLook(c, textColor, textFlag, font, fringe, justify).Finish();
}

int ConvertBorder(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                  unsigned short faceFlag, unsigned long fringeColor, unsigned short fringeFlag, int shape, int style,
                  int frame, const char* text, unsigned long textColor, unsigned short textFlag, LOGFONTA font,
                  int fringe, JUSTIFICATION justify, int indirectText, int indirectTextJoin, int join) {
  Call c("ConvertBorder", kBorder);
  c.R(position).C(frameColor, frameFlag).C(faceColor, faceFlag).C(fringeColor, fringeFlag).I(shape).I(style).I(frame);
  c.S(text);
  TextLook(c, textColor, textFlag, font, fringe, justify).I(indirectText).I(indirectTextJoin).I(join);
  return c.Finish();
}

int ConvertLegend(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                  unsigned short faceFlag, int frame, int shape, int style, const char* text, unsigned long textColor,
                  unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int join, int feedbackType,
                  int duration, const char* interlockName, int indirectText, int indirectTextJoin, int logicOnly) {
  Call c("ConvertLegend", kLegend);
  FrameAndFace(c, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style).S(text);
  TextLook(c, textColor, textFlag, font, fringe, justify).I(join).I(feedbackType).I(duration).S(interlockName);
  c.I(indirectText).I(indirectTextJoin).I(logicOnly);
  return c.Finish();
}

int ConvertClock(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                 unsigned short faceFlag, int frame, int shape, int style, unsigned long textColor,
                 unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int hour24,
                 int flashingColon) {
  Call c("ConvertClock", kClock);
  FrameAndFace(c, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style);
  TextLook(c, textColor, textFlag, font, fringe, justify).I(hour24).I(flashingColon);
  return c.Finish();
}

int ConvertTime(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                unsigned short faceFlag, int frame, int shape, int style, int displayHour, unsigned long textColor,
                unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int join) {
  Call c("ConvertTime", kTime);
  FrameAndFace(c, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style).I(displayHour);
  TextLook(c, textColor, textFlag, font, fringe, justify).I(join);
  return c.Finish();
}

int ConvertDigitalGauge(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                        unsigned short faceFlag, int frame, int shape, int style, int digits, int decimals,
                        unsigned long textColor, unsigned short textFlag, LOGFONTA font, int fringe,
                        JUSTIFICATION justify, int join) {
  Call c("ConvertDigitalGauge", kDigitalGauge);
  FrameAndFace(c, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style).I(digits).I(decimals);
  TextLook(c, textColor, textFlag, font, fringe, justify).I(join);
  return c.Finish();
}

int ConvertHexGauge(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                    unsigned short faceFlag, int frame, int shape, int style, int digits, int prefix0x, int suffixH,
                    unsigned long textColor, unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify,
                    int join) {
  Call c("ConvertHexGauge", kHexGauge);
  FrameAndFace(c, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style)
      .I(digits)
      .I(prefix0x)
      .I(suffixH);
  TextLook(c, textColor, textFlag, font, fringe, justify).I(join);
  return c.Finish();
}

int ConvertPercent(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                   unsigned short faceFlag, int frame, int shape, int style, int decimals, int range, int percentSign,
                   unsigned long textColor, unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify,
                   int join) {
  Call c("ConvertPercent", kPercent);
  FrameAndFace(c, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style)
      .I(decimals)
      .I(range)
      .I(percentSign);
  TextLook(c, textColor, textFlag, font, fringe, justify).I(join);
  return c.Finish();
}

namespace {

Call& Gauge(Call& c, RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long gaugeColor,
            unsigned short gaugeFlag, unsigned long indicatorColor, unsigned short indicatorFlag, int frame, int shape,
            int style, int barOrLine, int fillDirection, int lineStyle, int halfThickness, int orientation, int join) {
  c.R(position).C(frameColor, frameFlag).C(gaugeColor, gaugeFlag).C(indicatorColor, indicatorFlag);
  return c.I(frame)
      .I(shape)
      .I(style)
      .I(barOrLine)
      .I(fillDirection)
      .I(lineStyle)
      .I(halfThickness)
      .I(orientation)
      .I(join);
}

}  // namespace

int ConvertAnalogGauge(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long gaugeColor,
                       unsigned short gaugeFlag, unsigned long indicatorColor, unsigned short indicatorFlag, int frame,
                       int shape, int style, int barOrLine, int fillDirection, int lineStyle, int halfThickness,
                       int orientation, int join) {
  Call c("ConvertAnalogGauge", kAnalogGauge);
  return Gauge(c, position, frameColor, frameFlag, gaugeColor, gaugeFlag, indicatorColor, indicatorFlag, frame, shape,
               style, barOrLine, fillDirection, lineStyle, halfThickness, orientation, join)
      .Finish();
}

int ConvertSlider(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long gaugeColor,
                  unsigned short gaugeFlag, unsigned long indicatorColor, unsigned short indicatorFlag, int frame,
                  int shape, int style, int barOrLine, int fillDirection, int lineStyle, int halfThickness,
                  int orientation, int join, int springReturned) {
  Call c("ConvertSlider", kSlider);
  return Gauge(c, position, frameColor, frameFlag, gaugeColor, gaugeFlag, indicatorColor, indicatorFlag, frame, shape,
               style, barOrLine, fillDirection, lineStyle, halfThickness, orientation, join)
      .I(springReturned)
      .Finish();
}

int ConvertBitmapButton(const ButtonValues& v) {
  Call a("ConvertBitmapButton", kBitmapButton);
  a.R(v.position).I(v.frame).I(v.shape).I(v.style);
  a.U(v.inFrameColor).U(v.inFrameFlag).U(v.inFaceColor).U(v.inFaceFlag).U(v.inTextColor).U(v.inTextFlag);
  a.U(v.actFrameColor).U(v.actFrameFlag).U(v.actFaceColor).U(v.actFaceFlag).U(v.actTextColor).U(v.actTextFlag);
  a.S(v.text).F(v.font).I(v.fringe).I(v.textJustify).I(v.join).S(v.pageJumpName);
  for (const ButtonValues::Picture* p : {&v.in, &v.act})
    a.R(p->position).I(p->dither).U(p->ditherStyle).P(p->image).N(p->name).U(p->transparentColor).I(p->transparent);
  a.I(v.imageJustify).I(v.imageCompressed);
  a.U(v.inBackColor).U(v.inForeColor).U(v.inBackFlag).U(v.inForeFlag);
  a.U(v.actBackColor).U(v.actForeColor).U(v.actBackFlag).U(v.actForeFlag);
  a.I(v.feedbackType).I(v.duration).S(v.interlockName).I(v.suppressKeyClick).I(v.indirectText);
  a.I(v.indirectTextJoin).I(v.logicOnly).I(v.digitalOffset);
  return a.Finish();
}

int ConvertBitmap(RECT position, int compressed, int dither, unsigned long ditherStyle, unsigned long backColor,
                  unsigned short backFlag, unsigned long foreColor, unsigned short foreFlag, CImageResource* image,
                  const char* name, int last) {
  Call c("ConvertBitmap", kBitmap);
  c.R(position).I(compressed).I(dither).U(ditherStyle).C(backColor, backFlag).C(foreColor, foreFlag);
  return c.P(image).N(name).I(last).Finish();
}

int ConvertAnimation(RECT position, int compressed, int dither, unsigned long ditherStyle, unsigned long count,
                     CImageResource** images, int join) {
  Call c("ConvertAnimation", kAnimation);
  c.R(position).I(compressed).I(dither).U(ditherStyle);
  // The log shows the count as given and the array; the record the count
  // of the pictures it holds and one picture per image.
  const unsigned long held = images ? std::min(count, static_cast<unsigned long>(kMaxEntries)) : 0;
  c.Word(std::to_string(count)).Word(images ? "ptr" : "null");
  c.record().U32(static_cast<DWORD>(held));
  for (unsigned long i = 0; i < held; ++i) {
    const std::optional<std::string> name = WritePicture(images[i]);
    if (!name) c.Fail();
    c.record().Text(name ? *name : std::string());
  }
  return c.I(join).Finish();
}

int ConvertPolyLine(int width, unsigned long color, unsigned short flag, int count, const POINT* points) {
  Call c("ConvertPolyLine", kPolyLine);
  // The log shows the count as given, the record the points it holds.
  c.I(width).C(color, flag).Word(std::to_string(count));
  c.record().U32(static_cast<DWORD>(points ? std::clamp(count, 0, kMaxEntries) : 0));
  for (int i = 0; points && i < count && i < kMaxEntries; ++i) c.Pt(points[i]);
  return c.Finish();
}

int ConvertSubPageReference(RECT position, int digitalOffset, int analogOffset, int mode, const char* pageName,
                            int join) {
  Call c("ConvertSubPageReference", kSubPageReference);
  return c.R(position).I(digitalOffset).I(analogOffset).I(mode).S(pageName).I(join).Finish();
}

int ConvertVideo(RECT position, unsigned long frameColor, unsigned short frameFlag, int frame, int xOffset, int yOffset,
                 int xScale, int yScale, int videoInput, int join) {
  Call c("ConvertVideo", kVideo);
  c.R(position).C(frameColor, frameFlag).I(frame).I(xOffset).I(yOffset).I(xScale).I(yScale).I(videoInput);
  return c.I(join).Finish();
}

int ConvertRGBVideo(RECT position, int xOffset, int yOffset, int xScale, int yScale, int resizeMode, int preset,
                    int join) {
  Call c("ConvertRGBVideo", kRGBVideo);
  return c.R(position).I(xOffset).I(yOffset).I(xScale).I(yScale).I(resizeMode).I(preset).I(join).Finish();
}

int CSoundControlConversion::Convert() {
  Call c("CSoundControlConversion::Convert", kSound);
  c.I(m_join);
  // The log shows the size and data as given; the record holds the join,
  // the name and the sound's file.
  c.Word(std::to_string(m_size)).Word(m_data ? "ptr" : "null");
  c.N(m_name);
  std::string file;
  if (m_size < 0 || (m_size > 0 && !m_data)) {
    Report("[" + (S().page ? S().page->name : std::string()) + "]:The sound \"" + LastComponent(m_name) +
           "\" has no data and has not been compiled.");
    c.Fail();
  } else if (m_size > 0 && S().project && S().page) {
    std::vector<BYTE> payload(4);
    StoreULongBigEndian(payload.data(), static_cast<DWORD>(m_size));
    payload.insert(payload.end(), m_data, m_data + m_size);
    file = NextDataFileName(".qvosnd");
    if (!WriteFile(6, file, payload)) c.Fail();
  }
  c.record().Text(file);
  return c.Finish();
}

// ---- output of a project conversion ----

void OpenOutput(CPanelProjectConversion* project) {
  if (!S().begun) ResetSession();
  S().project = project;
  S().page.reset();
  S().pageFiles.clear();
  S().files = 0;
  if (project) {
    if (!S().begun) {
      S().target = project->GetTarget() ? project->GetTarget() : "";
      S().join = project->GetJoin();
    }
  }
}

int CloseOutput() {
  if (!S().project) return 1;
  const int page = WriteOpenPage();
  const int projectFile = page ? WriteProjectFile() : 0;
  return page && projectFile ? 1 : 0;
}

bool WroteOutput() { return S().project && S().files > 0; }

void ReleaseOutput(CPanelProjectConversion* project) {
  if (!project || S().project != project) return;
  S() = Session();
}

// ---- test hooks ----

const std::vector<std::string>& RecordedCalls() { return Rec().calls; }
void ClearRecordedCalls() { Rec().calls.clear(); }
void SetAnswer(const char* name, int result) { Rec().answers[name ? name : ""] = result; }

}  // namespace oldcvt
