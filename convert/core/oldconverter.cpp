#include "qvconvert/oldconverter.h"

#include <cstring>
#include <map>
#include <string>

namespace oldcvt {

namespace {

struct Recorder {
  std::vector<std::string> calls;
  std::map<std::string, int> answers;
};

Recorder& Rec() {
  static Recorder r;
  return r;
}

std::string Text(const char* s) { return s ? std::string("\"") + s + "\"" : std::string("null"); }

// The arguments of a call, as text.
class Args {
 public:
  Args& I(long long v) { return Add(std::to_string(v)); }
  Args& U(unsigned long long v) { return Add(std::to_string(v)); }
  Args& S(const char* s) { return Add(Text(s)); }
  Args& P(const void* p) { return Add(p ? "ptr" : "null"); }
  Args& R(const RECT& r) {
    return Add("(" + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
               std::to_string(r.bottom) + ")");
  }
  Args& F(const LOGFONTA& f) {
    return Add("font(" + std::string(f.lfFaceName, strnlen(f.lfFaceName, LF_FACESIZE)) + " " +
               std::to_string(f.lfHeight) + ")");
  }
  Args& Add2(const POINT& p) { return Add("(" + std::to_string(p.x) + " " + std::to_string(p.y) + ")"); }
  const std::string& str() const { return m_text; }

 private:
  Args& Add(const std::string& s) {
    if (!m_text.empty()) m_text += ", ";
    m_text += s;
    return *this;
  }
  std::string m_text;
};

int Record(const char* name, const std::string& args) {
  Rec().calls.push_back(std::string(name) + "(" + args + ")");
  const auto it = Rec().answers.find(name);
  return it == Rec().answers.end() ? 1 : it->second;
}

}  // namespace

int BeginConvertProject(void* hwnd, int join, const char* projectName, const char* target, int compileLog,
                        CCmplProgressDlg* progress) {
  return Record("BeginConvertProject", std::string(hwnd ? "window" : "null") + ", " + std::to_string(join) + ", " +
                                           Text(projectName) + ", " + Text(target) + ", " +
                                           std::to_string(compileLog) + ", " + (progress ? "progress" : "null"));
}

void EndConvertProject() { Record("EndConvertProject", ""); }

int BeginConvertPage(int width, int height, int join, unsigned long backgroundColor, unsigned short colorFlag,
                     const char* pageName, CImageResource* image, const char* imageFileName, int compress,
                     int dither, unsigned long ditherStyle, int imageType) {
  return Record("BeginConvertPage", std::to_string(width) + ", " + std::to_string(height) + ", " +
                                        std::to_string(join) + ", " + std::to_string(backgroundColor) + ", " +
                                        std::to_string(colorFlag) + ", " + Text(pageName) + ", " +
                                        (image ? "image" : "null") + ", " + Text(imageFileName) + ", " +
                                        std::to_string(compress) + ", " + std::to_string(dither) + ", " +
                                        std::to_string(ditherStyle) + ", " + std::to_string(imageType));
}

void IniInterlockGroup(int count) { Record("IniInterlockGroup", std::to_string(count)); }
void IniSequenceGroup(int count) { Record("IniSequenceGroup", std::to_string(count)); }
void InitialHardKeys(int count) { Record("InitialHardKeys", std::to_string(count)); }

void SetInterlockGroup(const char* name, int index, int memberCount, const int* joins) {
  std::string list;
  for (int i = 0; joins && i < memberCount; ++i) list += (i ? " " : "") + std::to_string(joins[i]);
  Record("SetInterlockGroup",
         Text(name) + ", " + std::to_string(index) + ", " + std::to_string(memberCount) + ", [" + list + "]");
}

void SetSequenceGroup(int triggerJoin, int index, const char* members) {
  Record("SetSequenceGroup", std::to_string(triggerJoin) + ", " + std::to_string(index) + ", " + Text(members));
}

void SetHardKeys(int index, const char* pageFlip, int join) {
  Record("SetHardKeys", std::to_string(index) + ", " + Text(pageFlip) + ", " + std::to_string(join));
}

int ConvertText(RECT position, const char* text, unsigned long textColor, unsigned short textFlag, LOGFONTA font,
                int fringe, JUSTIFICATION justify) {
  return Record("ConvertText",
                Args().R(position).S(text).U(textColor).U(textFlag).F(font).I(fringe).I(justify).str());
}

int ConvertBorder(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                  unsigned short faceFlag, unsigned long fringeColor, unsigned short fringeFlag, int shape, int style,
                  int frame, const char* text, unsigned long textColor, unsigned short textFlag, LOGFONTA font,
                  int fringe, JUSTIFICATION justify, int indirectText, int indirectTextJoin, int join) {
  return Record("ConvertBorder", Args()
                                     .R(position)
                                     .U(frameColor)
                                     .U(frameFlag)
                                     .U(faceColor)
                                     .U(faceFlag)
                                     .U(fringeColor)
                                     .U(fringeFlag)
                                     .I(shape)
                                     .I(style)
                                     .I(frame)
                                     .S(text)
                                     .U(textColor)
                                     .U(textFlag)
                                     .F(font)
                                     .I(fringe)
                                     .I(justify)
                                     .I(indirectText)
                                     .I(indirectTextJoin)
                                     .I(join)
                                     .str());
}

int ConvertLegend(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                  unsigned short faceFlag, int frame, int shape, int style, const char* text, unsigned long textColor,
                  unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int join,
                  int feedbackType, int duration, const char* interlockName, int indirectText, int indirectTextJoin,
                  int logicOnly) {
  return Record("ConvertLegend", Args()
                                     .R(position)
                                     .U(frameColor)
                                     .U(frameFlag)
                                     .U(faceColor)
                                     .U(faceFlag)
                                     .I(frame)
                                     .I(shape)
                                     .I(style)
                                     .S(text)
                                     .U(textColor)
                                     .U(textFlag)
                                     .F(font)
                                     .I(fringe)
                                     .I(justify)
                                     .I(join)
                                     .I(feedbackType)
                                     .I(duration)
                                     .S(interlockName)
                                     .I(indirectText)
                                     .I(indirectTextJoin)
                                     .I(logicOnly)
                                     .str());
}

namespace {

Args& FrameAndFace(Args& a, RECT position, unsigned long frameColor, unsigned short frameFlag,
                   unsigned long faceColor, unsigned short faceFlag, int frame, int shape, int style) {
  return a.R(position).U(frameColor).U(frameFlag).U(faceColor).U(faceFlag).I(frame).I(shape).I(style);
}

Args& TextLook(Args& a, unsigned long textColor, unsigned short textFlag, const LOGFONTA& font, int fringe,
               JUSTIFICATION justify) {
  return a.U(textColor).U(textFlag).F(font).I(fringe).I(justify);
}

}  // namespace

int ConvertClock(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                 unsigned short faceFlag, int frame, int shape, int style, unsigned long textColor,
                 unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int hour24,
                 int flashingColon) {
  Args a;
  FrameAndFace(a, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style);
  TextLook(a, textColor, textFlag, font, fringe, justify).I(hour24).I(flashingColon);
  return Record("ConvertClock", a.str());
}

int ConvertTime(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                unsigned short faceFlag, int frame, int shape, int style, int displayHour, unsigned long textColor,
                unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int join) {
  Args a;
  FrameAndFace(a, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style).I(displayHour);
  TextLook(a, textColor, textFlag, font, fringe, justify).I(join);
  return Record("ConvertTime", a.str());
}

int ConvertDigitalGauge(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                        unsigned short faceFlag, int frame, int shape, int style, int digits, int decimals,
                        unsigned long textColor, unsigned short textFlag, LOGFONTA font, int fringe,
                        JUSTIFICATION justify, int join) {
  Args a;
  FrameAndFace(a, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style).I(digits).I(decimals);
  TextLook(a, textColor, textFlag, font, fringe, justify).I(join);
  return Record("ConvertDigitalGauge", a.str());
}

int ConvertHexGauge(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                    unsigned short faceFlag, int frame, int shape, int style, int digits, int prefix0x, int suffixH,
                    unsigned long textColor, unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify,
                    int join) {
  Args a;
  FrameAndFace(a, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style)
      .I(digits)
      .I(prefix0x)
      .I(suffixH);
  TextLook(a, textColor, textFlag, font, fringe, justify).I(join);
  return Record("ConvertHexGauge", a.str());
}

int ConvertPercent(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                   unsigned short faceFlag, int frame, int shape, int style, int decimals, int range, int percentSign,
                   unsigned long textColor, unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify,
                   int join) {
  Args a;
  FrameAndFace(a, position, frameColor, frameFlag, faceColor, faceFlag, frame, shape, style)
      .I(decimals)
      .I(range)
      .I(percentSign);
  TextLook(a, textColor, textFlag, font, fringe, justify).I(join);
  return Record("ConvertPercent", a.str());
}

namespace {

Args GaugeArgs(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long gaugeColor,
               unsigned short gaugeFlag, unsigned long indicatorColor, unsigned short indicatorFlag, int frame,
               int shape, int style, int barOrLine, int fillDirection, int lineStyle, int halfThickness,
               int orientation, int join) {
  Args a;
  a.R(position).U(frameColor).U(frameFlag).U(gaugeColor).U(gaugeFlag).U(indicatorColor).U(indicatorFlag);
  a.I(frame).I(shape).I(style).I(barOrLine).I(fillDirection).I(lineStyle).I(halfThickness).I(orientation).I(join);
  return a;
}

}  // namespace

int ConvertAnalogGauge(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long gaugeColor,
                       unsigned short gaugeFlag, unsigned long indicatorColor, unsigned short indicatorFlag, int frame,
                       int shape, int style, int barOrLine, int fillDirection, int lineStyle, int halfThickness,
                       int orientation, int join) {
  return Record("ConvertAnalogGauge", GaugeArgs(position, frameColor, frameFlag, gaugeColor, gaugeFlag,
                                                indicatorColor, indicatorFlag, frame, shape, style, barOrLine,
                                                fillDirection, lineStyle, halfThickness, orientation, join)
                                          .str());
}

int ConvertSlider(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long gaugeColor,
                  unsigned short gaugeFlag, unsigned long indicatorColor, unsigned short indicatorFlag, int frame,
                  int shape, int style, int barOrLine, int fillDirection, int lineStyle, int halfThickness,
                  int orientation, int join, int springReturned) {
  return Record("ConvertSlider", GaugeArgs(position, frameColor, frameFlag, gaugeColor, gaugeFlag, indicatorColor,
                                           indicatorFlag, frame, shape, style, barOrLine, fillDirection, lineStyle,
                                           halfThickness, orientation, join)
                                     .I(springReturned)
                                     .str());
}

int ConvertBitmapButton(const ButtonValues& v) {
  Args a;
  a.R(v.position).I(v.frame).I(v.shape).I(v.style);
  a.U(v.inFrameColor).U(v.inFrameFlag).U(v.inFaceColor).U(v.inFaceFlag).U(v.inTextColor).U(v.inTextFlag);
  a.U(v.actFrameColor).U(v.actFrameFlag).U(v.actFaceColor).U(v.actFaceFlag).U(v.actTextColor).U(v.actTextFlag);
  a.S(v.text).F(v.font).I(v.fringe).I(v.textJustify).I(v.join).S(v.pageJumpName);
  for (const ButtonValues::Picture* p : {&v.in, &v.act})
    a.R(p->position).I(p->dither).U(p->ditherStyle).P(p->image).S(p->name).U(p->transparentColor).I(p->transparent);
  a.I(v.imageJustify).I(v.imageCompressed);
  a.U(v.inBackColor).U(v.inForeColor).U(v.inBackFlag).U(v.inForeFlag);
  a.U(v.actBackColor).U(v.actForeColor).U(v.actBackFlag).U(v.actForeFlag);
  a.I(v.feedbackType).I(v.duration).S(v.interlockName).I(v.suppressKeyClick).I(v.indirectText);
  a.I(v.indirectTextJoin).I(v.logicOnly).I(v.digitalOffset);
  return Record("ConvertBitmapButton", a.str());
}

int ConvertBitmap(RECT position, int compressed, int dither, unsigned long ditherStyle, unsigned long backColor,
                  unsigned short backFlag, unsigned long foreColor, unsigned short foreFlag, CImageResource* image,
                  const char* name, int last) {
  return Record("ConvertBitmap", Args()
                                     .R(position)
                                     .I(compressed)
                                     .I(dither)
                                     .U(ditherStyle)
                                     .U(backColor)
                                     .U(backFlag)
                                     .U(foreColor)
                                     .U(foreFlag)
                                     .P(image)
                                     .S(name)
                                     .I(last)
                                     .str());
}

int ConvertAnimation(RECT position, int compressed, int dither, unsigned long ditherStyle, unsigned long count,
                     CImageResource** images, int join) {
  return Record("ConvertAnimation",
                Args().R(position).I(compressed).I(dither).U(ditherStyle).U(count).P(images).I(join).str());
}

int ConvertPolyLine(int width, unsigned long color, unsigned short flag, int count, const POINT* points) {
  Args a;
  a.I(width).U(color).U(flag).I(count);
  for (int i = 0; points && i < count; ++i) a.Add2(points[i]);
  return Record("ConvertPolyLine", a.str());
}

int ConvertSubPageReference(RECT position, int digitalOffset, int analogOffset, int mode, const char* pageName,
                            int join) {
  return Record("ConvertSubPageReference",
                Args().R(position).I(digitalOffset).I(analogOffset).I(mode).S(pageName).I(join).str());
}

int ConvertVideo(RECT position, unsigned long frameColor, unsigned short frameFlag, int frame, int xOffset,
                 int yOffset, int xScale, int yScale, int videoInput, int join) {
  return Record("ConvertVideo", Args()
                                    .R(position)
                                    .U(frameColor)
                                    .U(frameFlag)
                                    .I(frame)
                                    .I(xOffset)
                                    .I(yOffset)
                                    .I(xScale)
                                    .I(yScale)
                                    .I(videoInput)
                                    .I(join)
                                    .str());
}

int ConvertRGBVideo(RECT position, int xOffset, int yOffset, int xScale, int yScale, int resizeMode, int preset,
                    int join) {
  return Record("ConvertRGBVideo",
                Args().R(position).I(xOffset).I(yOffset).I(xScale).I(yScale).I(resizeMode).I(preset).I(join).str());
}

int CSoundControlConversion::Convert() {
  return Record("CSoundControlConversion::Convert",
                Args().I(m_join).I(m_size).P(m_data).S(m_name).str());
}

void SetSoundFeedBackInPanel(int join) { Record("SetSoundFeedBackInPanel", std::to_string(join)); }
void SetSoundMuteInPanel(int join) { Record("SetSoundMuteInPanel", std::to_string(join)); }
void SetClickMuteInPanel(int join) { Record("SetClickMuteInPanel", std::to_string(join)); }

const std::vector<std::string>& RecordedCalls() { return Rec().calls; }
void ClearRecordedCalls() { Rec().calls.clear(); }
void SetAnswer(const char* name, int result) { Rec().answers[name ? name : ""] = result; }

}  // namespace oldcvt
