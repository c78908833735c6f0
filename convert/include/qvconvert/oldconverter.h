// The older-format converter: the object conversions of the generic family
// hand their work to it for every project type but 3, and for project type 1
// the project also opens (BeginConvertProject) and closes
// (EndConvertProject) it.
//
// A project conversion of another type binds its output to the converter
// (OpenOutput, after its output folder is set), finishes it (CloseOutput,
// before the package is written) and lets it go (ReleaseOutput). A page runs
// from its BeginConvertPage to the next BeginConvertPage or CloseOutput; the
// object calls in between are that page's records. Without a bound project or
// an open page a call is checked and recorded only.
//
// Output, written through CPANELFileHeader and listed in the project's file
// list (so that the package takes it). Every integer is 32 bits big-endian;
// a text is its byte count n (u32), its n bytes and zero bytes up to a
// multiple of 4 (a missing text is n = 0; a text longer than 65535 bytes
// fails its call); a rectangle is left, top, right, bottom; a colour pair is
// the colour and its flag, one value each; a font is height, width, weight,
// italic, underline, strike-out, character set and its face name as a text;
// a picture is the name of its picture file in the package as a text (empty
// for none); a picture or resource name taken from the project is kept as its
// last name component.
//
// Record: length (u32, the whole record), kind (u16), 0 (u16), then the
// call's arguments in the order of its declaration below (a button: the
// fields of ButtonValues in order, each picture as its rectangle, dither,
// dither style, picture, name, transparent colour and transparent flag; an
// animation: the count and one picture per image; a line: the point count
// and x, y per point; an interlock group: name, index, count and the joins).
// Kinds: 1 ConvertText, 2 ConvertBorder, 3 ConvertLegend, 4 ConvertClock,
// 5 ConvertTime, 6 ConvertDigitalGauge, 7 ConvertHexGauge, 8 ConvertPercent,
// 9 ConvertAnalogGauge, 10 ConvertSlider, 11 ConvertBitmapButton,
// 12 ConvertBitmap, 13 ConvertAnimation, 14 ConvertPolyLine,
// 15 ConvertSubPageReference, 16 ConvertVideo, 17 ConvertRGBVideo, 18 sound
// (join, file name, sound file); 0x100 page (BeginConvertPage's arguments,
// the background picture in place of the image resource); 0x101 project
// (target, join, sound feedback, sound mute and click mute joins, page count
// and the name of each page file); 0x102 interlock group; 0x103 sequence
// group (trigger join, index, members); 0x104 hard key (join, page flip,
// index).
//
// Files (record kind of the frame, sub-kind 0):
// - "PAGE.qvopage" (kind 1) per page: the page record, the object count (u32)
//   and one record per object.
// - "PAGE.N.qvoimg" (kind 5) per picture of the page, N counting from 1:
//   width, height, the format id of its bytes, byte count n and the picture
//   file's n bytes, zero padded.
// - "PAGE.N.qvosnd" (kind 6) per sound of the page: byte count n and the
//   sound's n bytes, zero padded.
// - "~.Project.qvodata" (kind 13): the record count (u32), the project record
//   and the interlock, sequence and hard-key records.
// A file that cannot be written fails its call (0) with "Could not write the
// file "NAME"." (or "Could not create ...") in the compile's messages.
#pragma once

#include <string>
#include <vector>

#include "qvconvert/convtypes.h"

class CPanelProjectConversion;

namespace oldcvt {

int BeginConvertProject(void* hwnd, int join, const char* projectName, const char* target, int compileLog,
                        CCmplProgressDlg* progress);
void EndConvertProject();
int BeginConvertPage(int width, int height, int join, unsigned long backgroundColor, unsigned short colorFlag,
                     const char* pageName, CImageResource* image, const char* imageFileName, int compress, int dither,
                     unsigned long ditherStyle, int imageType);
void IniInterlockGroup(int count);
void IniSequenceGroup(int count);
void InitialHardKeys(int count);
void SetInterlockGroup(const char* name, int index, int memberCount, const int* joins);
void SetSequenceGroup(int triggerJoin, int index, const char* members);
void SetHardKeys(int join, const char* pageFlip, int index);
void SetSoundFeedBackInPanel(int join);
void SetSoundMuteInPanel(int join);
void SetClickMuteInPanel(int join);

// ---- objects ----
// Colours pass as a colour and its 16-bit flag.
int ConvertText(RECT position, const char* text, unsigned long textColor, unsigned short textFlag, LOGFONTA font,
                int fringe, JUSTIFICATION justify);
int ConvertBorder(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                  unsigned short faceFlag, unsigned long fringeColor, unsigned short fringeFlag, int shape, int style,
                  int frame, const char* text, unsigned long textColor, unsigned short textFlag, LOGFONTA font,
                  int fringe, JUSTIFICATION justify, int indirectText, int indirectTextJoin, int join);
int ConvertLegend(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                  unsigned short faceFlag, int frame, int shape, int style, const char* text, unsigned long textColor,
                  unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int join, int feedbackType,
                  int duration, const char* interlockName, int indirectText, int indirectTextJoin, int logicOnly);
int ConvertClock(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                 unsigned short faceFlag, int frame, int shape, int style, unsigned long textColor,
                 unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int hour24,
                 int flashingColon);
int ConvertTime(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                unsigned short faceFlag, int frame, int shape, int style, int displayHour, unsigned long textColor,
                unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int join);
int ConvertDigitalGauge(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                        unsigned short faceFlag, int frame, int shape, int style, int digits, int decimals,
                        unsigned long textColor, unsigned short textFlag, LOGFONTA font, int fringe,
                        JUSTIFICATION justify, int join);
int ConvertHexGauge(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                    unsigned short faceFlag, int frame, int shape, int style, int digits, int prefix0x, int suffixH,
                    unsigned long textColor, unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify,
                    int join);
int ConvertPercent(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long faceColor,
                   unsigned short faceFlag, int frame, int shape, int style, int decimals, int range, int percentSign,
                   unsigned long textColor, unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify,
                   int join);
int ConvertAnalogGauge(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long gaugeColor,
                       unsigned short gaugeFlag, unsigned long indicatorColor, unsigned short indicatorFlag, int frame,
                       int shape, int style, int barOrLine, int fillDirection, int lineStyle, int halfThickness,
                       int orientation, int join);
int ConvertSlider(RECT position, unsigned long frameColor, unsigned short frameFlag, unsigned long gaugeColor,
                  unsigned short gaugeFlag, unsigned long indicatorColor, unsigned short indicatorFlag, int frame,
                  int shape, int style, int barOrLine, int fillDirection, int lineStyle, int halfThickness,
                  int orientation, int join, int springReturned);
// The values of a button in the order the converter takes them (the first
// inactive state "in", the first active state "act").
struct ButtonValues {
  RECT position{};
  int frame = 0, shape = 0, style = 0;
  unsigned long inFrameColor = 0, inFaceColor = 0, inTextColor = 0;
  unsigned short inFrameFlag = 0, inFaceFlag = 0, inTextFlag = 0;
  unsigned long actFrameColor = 0, actFaceColor = 0, actTextColor = 0;
  unsigned short actFrameFlag = 0, actFaceFlag = 0, actTextFlag = 0;
  const char* text = nullptr;
  LOGFONTA font{};
  int fringe = 0;
  JUSTIFICATION textJustify = JUSTIFY_TOP_LEFT;
  int join = 0;
  const char* pageJumpName = nullptr;
  struct Picture {
    RECT position{};
    int dither = 0;
    unsigned long ditherStyle = 0;
    CImageResource* image = nullptr;
    const char* name = nullptr;
    unsigned long transparentColor = 0;
    int transparent = 0;  // 2 when the transparent colour is on
  } in, act;
  JUSTIFICATION imageJustify = JUSTIFY_TOP_LEFT;
  int imageCompressed = 0;
  unsigned long inBackColor = 0, inForeColor = 0;
  unsigned short inBackFlag = 0, inForeFlag = 0;
  unsigned long actBackColor = 0, actForeColor = 0;
  unsigned short actBackFlag = 0, actForeFlag = 0;
  int feedbackType = 0, duration = 0;
  const char* interlockName = nullptr;
  int suppressKeyClick = 0, indirectText = 0, indirectTextJoin = 0, logicOnly = 0, digitalOffset = 0;
};
int ConvertBitmapButton(const ButtonValues& v);
int ConvertBitmap(RECT position, int compressed, int dither, unsigned long ditherStyle, unsigned long backColor,
                  unsigned short backFlag, unsigned long foreColor, unsigned short foreFlag, CImageResource* image,
                  const char* name, int last);
int ConvertAnimation(RECT position, int compressed, int dither, unsigned long ditherStyle, unsigned long count,
                     CImageResource** images, int join);
int ConvertPolyLine(int width, unsigned long color, unsigned short flag, int count, const POINT* points);
int ConvertSubPageReference(RECT position, int digitalOffset, int analogOffset, int mode, const char* pageName,
                            int join);
int ConvertVideo(RECT position, unsigned long frameColor, unsigned short frameFlag, int frame, int xOffset, int yOffset,
                 int xScale, int yScale, int videoInput, int join);
int ConvertRGBVideo(RECT position, int xOffset, int yOffset, int xScale, int yScale, int resizeMode, int preset,
                    int join);

// The converter's sound object: filled through its setters, converted once.
class CSoundControlConversion {
 public:
  CSoundControlConversion() = default;
  CSoundControlConversion(const CSoundControlConversion&) = default;
  CSoundControlConversion& operator=(const CSoundControlConversion&) = default;
  virtual ~CSoundControlConversion() = default;
  void SetJoinNum(int v) { m_join = v; }
  void SetDataSize(int v) { m_size = v; }
  void SetData(const BYTE* data) { m_data = data; }
  void SetFileName(const char* name) { m_name = name; }
  virtual int Convert();

 private:
  int m_join = 0;
  int m_size = 0;
  const BYTE* m_data = nullptr;
  const char* m_name = nullptr;
  [[maybe_unused]] int m_reserved[2] = {0, 0};
};

// ---- output of a project conversion ----
// Binds the converter's output to the project (its folders, file list and
// messages); a project not begun through BeginConvertProject starts anew.
void OpenOutput(CPanelProjectConversion* project);
// Writes the open page and the project file; 0 when a write failed.
int CloseOutput();
// True when the bound project's output holds at least one file.
bool WroteOutput();
// Drops what is not written and lets the project go (only when it is the
// bound one).
void ReleaseOutput(CPanelProjectConversion* project);

// ---- test hooks ----
// The recorded calls, oldest first.
const std::vector<std::string>& RecordedCalls();
void ClearRecordedCalls();
// The result of the calls of that name from now on.
void SetAnswer(const char* name, int result);

}  // namespace oldcvt
