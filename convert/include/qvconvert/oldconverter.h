// Calls into the older-format converter, which compiles every project type
// but the generic one. The converter is not part of this system: this layer
// records each call as a line ("Name(arg, arg, ...)") and answers with the
// result set for the call's name (1 unless set).
#pragma once

#include <string>
#include <vector>

#include "qvconvert/convtypes.h"

namespace oldcvt {

int BeginConvertProject(void* hwnd, int join, const char* projectName, const char* target, int compileLog,
                        CCmplProgressDlg* progress);
void EndConvertProject();
int BeginConvertPage(int width, int height, int join, unsigned long backgroundColor, unsigned short colorFlag,
                     const char* pageName, CImageResource* image, const char* imageFileName, int compress,
                     int dither, unsigned long ditherStyle, int imageType);
void IniInterlockGroup(int count);
void IniSequenceGroup(int count);
void InitialHardKeys(int count);
void SetInterlockGroup(const char* name, int index, int memberCount, const int* joins);
void SetSequenceGroup(int triggerJoin, int index, const char* members);
void SetHardKeys(int index, const char* pageFlip, int join);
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
                  unsigned short textFlag, LOGFONTA font, int fringe, JUSTIFICATION justify, int join,
                  int feedbackType, int duration, const char* interlockName, int indirectText, int indirectTextJoin,
                  int logicOnly);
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
int ConvertVideo(RECT position, unsigned long frameColor, unsigned short frameFlag, int frame, int xOffset,
                 int yOffset, int xScale, int yScale, int videoInput, int join);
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
  int m_reserved[2] = {0, 0};
};

// The recorded calls, oldest first.
const std::vector<std::string>& RecordedCalls();
void ClearRecordedCalls();
// The result of the calls of that name from now on.
void SetAnswer(const char* name, int result);

}  // namespace oldcvt
