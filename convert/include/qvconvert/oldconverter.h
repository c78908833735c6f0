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

// The recorded calls, oldest first.
const std::vector<std::string>& RecordedCalls();
void ClearRecordedCalls();
// The result of the calls of that name from now on.
void SetAnswer(const char* name, int result);

}  // namespace oldcvt
