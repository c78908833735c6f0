#include "qvconvert/oldconverter.h"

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

void SetSoundFeedBackInPanel(int join) { Record("SetSoundFeedBackInPanel", std::to_string(join)); }
void SetSoundMuteInPanel(int join) { Record("SetSoundMuteInPanel", std::to_string(join)); }
void SetClickMuteInPanel(int join) { Record("SetClickMuteInPanel", std::to_string(join)); }

const std::vector<std::string>& RecordedCalls() { return Rec().calls; }
void ClearRecordedCalls() { Rec().calls.clear(); }
void SetAnswer(const char* name, int result) { Rec().answers[name ? name : ""] = result; }

}  // namespace oldcvt
