// Embedded applications (windows of other programs or a camera view over
// the panel) and widgets of a project.
#pragma once

#include <algorithm>
#include <string>

#include "velkordata/datatool.h"

// Keeps the settings of embedded applications, camera views and widgets as plain values, filled
// from a display-list cursor and then read or changed through accessors. A static factory picks
// the class for an application type, and the virtual ReadData then lets that class parse its own
// record. ReadHead and ReadAutoStart are the shared parsing steps offered to derived classes.
// Objects carry their own list links, through which the project chains them. No accessor takes a
// lock, so callers sharing an object between threads must arrange that themselves.
class CEmbedAppXData {
 public:
  CEmbedAppXData() = default;
  // Virtual because objects are held and deleted through base pointers, while the camera class
  // adds strings that its own destructor must release.
  virtual ~CEmbedAppXData() = default;
  // A copy would also duplicate the list links, leaving two objects that claim the same
  // neighbours.
  CEmbedAppXData(const CEmbedAppXData&) = delete;
  CEmbedAppXData& operator=(const CEmbedAppXData&) = delete;

  // Picks the class by the record's application type without moving the
  // cursor; null for a record with no room for its type.
  static CEmbedAppXData* CreateEmbedAppXData(const CDataCursor& c);
  static CEmbedAppXData* CreateEmbedAppXData(int type);
  // Virtual so that a caller holding only the factory's base pointer still runs the reader that
  // fits the record.
  virtual void ReadData(CDataCursor& c);

  // There is one pair of links per object, so an object can be in a single list at a time.
  CEmbedAppXData* m_pNext = nullptr;
  CEmbedAppXData* m_pPrev = nullptr;

  BYTE GetAppType() const { return m_appType; }
  void SetAppType(BYTE v) { m_appType = v; }
  int GetLeft() const { return m_left; }
  void SetLeft(int v) { m_left = v; }
  int GetTop() const { return m_top; }
  void SetTop(int v) { m_top = v; }
  DWORD GetWidth() const { return m_width; }
  void SetWidth(DWORD v) { m_width = v; }
  DWORD GetHeight() const { return m_height; }
  void SetHeight(DWORD v) { m_height = v; }
  DWORD GetJoinLeft() const { return m_joinLeft; }
  void SetJoinLeft(DWORD v) { m_joinLeft = v; }
  DWORD GetJoinTop() const { return m_joinTop; }
  void SetJoinTop(DWORD v) { m_joinTop = v; }
  DWORD GetJoinWidth() const { return m_joinWidth; }
  void SetJoinWidth(DWORD v) { m_joinWidth = v; }
  DWORD GetJoinHeight() const { return m_joinHeight; }
  void SetJoinHeight(DWORD v) { m_joinHeight = v; }
  DWORD GetAnalogControlJoin() const { return m_analogControlJoin; }
  void SetAnalogControlJoin(DWORD v) { m_analogControlJoin = v; }
  int GetDigitalJoin() const { return m_digitalJoin; }
  void SetDigitalJoin(int v) { m_digitalJoin = v; }
  BYTE GetTranslucent() const { return m_translucent; }
  WORD GetTransitionEffectInit() const { return m_effectIn; }
  WORD GetTransitionEffectFinal() const { return m_effectOut; }
  int GetSerialJoin() const { return m_serialJoin; }
  void SetSerialJoin(int v) { m_serialJoin = v; }
  BYTE IsHideTitleBar() const { return m_hideTitleBar; }
  void SetHideTitleBar(BYTE v) { m_hideTitleBar = v; }
  BYTE IsDisableMinButton() const { return m_disableMin; }
  void SetDisableMinButton(BYTE v) { m_disableMin = v; }
  BYTE IsDisableMaxButton() const { return m_disableMax; }
  void SetDisableMaxButton(BYTE v) { m_disableMax = v; }
  BYTE IsDisableCloseButton() const { return m_disableClose; }
  void SetDisableCloseButton(BYTE v) { m_disableClose = v; }
  BYTE IsDisableResizeButton() const { return m_disableResize; }
  void SetDisableResizeButton(BYTE v) { m_disableResize = v; }
  BYTE GetOpenCloseJoinType() const { return m_openCloseJoinType; }
  void SetOpenCloseJoinType(BYTE v) { m_openCloseJoinType = v; }
  // An empty path is reported as null, so callers must test before using it as text. The pointer
  // refers to the member's own storage and is good only while that string is unchanged and the
  // object lives.
  const char* GetDefaultPath() const { return m_defaultPath.empty() ? nullptr : m_defaultPath.c_str(); }
  int GetFileDialogDigitalJoin() const { return m_fileDialogJoin; }
  void SetFileDialogDigitalJoin(int v) { m_fileDialogJoin = v; }
  BYTE GetDisplayMode() const { return m_displayMode; }
  DWORD GetDisplayModeJoin() const { return m_displayModeJoin; }
  BOOL IsAutoStart() const { return m_autoStart; }
  // Gives an empty text whatever the record holds; a null buffer or a size of 0 is left untouched
  // and the pointer is handed back as it came.
  char* GetAppName(char* buffer, std::size_t size) const {
    if (buffer && size) buffer[0] = 0;
    return buffer;
  }

 protected:
  // The fields up to and including the display-mode group; the record is
  // entered by the caller.
  void ReadHead(CDataCursor& c);
  // The byte is optional: when the record has no room left, the earlier value stays, which is 0
  // for a new object. Any nonzero byte is stored as 1, so 2 and 255 both read back as 1.
  void ReadAutoStart(CDataCursor& c) {
    if (c.HasRoom()) m_autoStart = c.Byte() != 0;
  }

 private:
  // These fields are private even to the camera class, which has to go through ReadHead,
  // ReadAutoStart or the setters.
  BYTE m_appType = 0;
  // Positions are signed but sizes are unsigned, so adding them directly computes in unsigned
  // arithmetic: left -10 plus width 4 gives a huge value, not -6. Convert the size first.
  int m_left = 0, m_top = 0;
  DWORD m_width = 0, m_height = 0;
  DWORD m_joinLeft = 0, m_joinTop = 0, m_joinWidth = 0, m_joinHeight = 0;
  DWORD m_analogControlJoin = 0;
  int m_digitalJoin = 0;
  BYTE m_translucent = 0;
  WORD m_effectIn = 0, m_effectOut = 0;
  int m_serialJoin = 0;
  BYTE m_hideTitleBar = 0, m_disableMin = 0, m_disableMax = 0, m_disableClose = 0, m_disableResize = 0;
  // Unlike the fields around it this one starts at 1, so an object that was never read reports
  // type 1.
  BYTE m_openCloseJoinType = 1;
  std::string m_defaultPath;
  int m_fileDialogJoin = 0;
  BYTE m_displayMode = 0;
  DWORD m_displayModeJoin = 0;
  BOOL m_autoStart = 0;
};

class CEmbedAppMjpegXData : public CEmbedAppXData {
 public:
  void ReadData(CDataCursor& c) override;

// Generates a value accessor pair and a join accessor pair by pasting names: Fps gives GetFps and
// SetFps over m_Fps, and GetJoinFps and SetJoinFps over m_joinFps. The members below must keep
// exactly these spellings, capital letter included, or the expansion does not compile.
#define QV_CAM_FIELD(T, Name, Join)                    \
  T Get##Name() const { return m_##Name; }             \
  void Set##Name(T v) { m_##Name = v; }                \
  DWORD GetJoin##Join() const { return m_join##Join; } \
  void SetJoin##Join(DWORD v) { m_join##Join = v; }
  QV_CAM_FIELD(int, CameraType, CameraType)
  QV_CAM_FIELD(int, Brightness, Brightness)
  QV_CAM_FIELD(int, Port, Port)
  QV_CAM_FIELD(int, Compression, Compression)
  QV_CAM_FIELD(int, Fps, Fps)
  QV_CAM_FIELD(int, Scale, Scale)
#undef QV_CAM_FIELD
  bool IsStretched() const { return m_stretched; }
  void SetStretch(bool v) { m_stretched = v; }
  DWORD GetJoinStretch() const { return m_joinStretch; }
  void SetJoinStretch(DWORD v) { m_joinStretch = v; }
  // The camera texts come back as an empty string when unset, not as null as GetDefaultPath does.
  const char* GetIpAddr() const { return m_ipAddr.c_str(); }
  void SetIpAddr(const char* v) { SetText(m_ipAddr, v, 31); }
  DWORD GetJoinIpAddr() const { return m_joinIpAddr; }
  void SetJoinIpAddr(DWORD v) { m_joinIpAddr = v; }
  const char* GetUsername() const { return m_username.c_str(); }
  void SetUsername(const char* v) { SetText(m_username, v, 31); }
  DWORD GetJoinUsername() const { return m_joinUsername; }
  void SetJoinUsername(DWORD v) { m_joinUsername = v; }
  const char* GetPassword() const { return m_password.c_str(); }
  void SetPassword(const char* v) { SetText(m_password, v, 31); }
  DWORD GetJoinPassword() const { return m_joinPassword; }
  void SetJoinPassword(DWORD v) { m_joinPassword = v; }
  const char* GetGenericCmd() const { return m_genericCmd.c_str(); }
  void SetGenericCmd(const char* v) { SetText(m_genericCmd, v, 259); }
  DWORD GetJoinGenericCmd() const { return m_joinGenericCmd; }
  void SetJoinGenericCmd(DWORD v) { m_joinGenericCmd = v; }
  DWORD GetBackgroundColor() const { return m_background; }
  void SetBackgroundColor(DWORD v) { m_background = v; }
  // The colour is packed with red in the lowest byte, then green, then blue: 0x336699 gives red
  // 0x99, green 0x66 and blue 0x33.
  BYTE GetBackgroundColorRed() const { return static_cast<BYTE>(m_background); }
  BYTE GetBackgroundColorGreen() const { return static_cast<BYTE>(m_background >> 8); }
  BYTE GetBackgroundColorBlue() const { return static_cast<BYTE>(m_background >> 16); }
  void SetBackgroundColorRed(BYTE v) { m_background = (m_background & ~0xFFu) | v; }
  // Clears only the green byte before putting in the new one, so the other channels survive:
  // 0x336699 with green 0x10 becomes 0x331099. The value is widened to DWORD before the shift.
  void SetBackgroundColorGreen(BYTE v) { m_background = (m_background & ~0xFF00u) | (DWORD(v) << 8); }
  void SetBackgroundColorBlue(BYTE v) { m_background = (m_background & ~0xFF0000u) | (DWORD(v) << 16); }
  DWORD GetJoinBackgroundColorRed() const { return m_joinRed; }
  DWORD GetJoinBackgroundColorGreen() const { return m_joinGreen; }
  DWORD GetJoinBackgroundColorBlue() const { return m_joinBlue; }
  void SetJoinBackgroundColorRed(DWORD v) { m_joinRed = v; }
  void SetJoinBackgroundColorGreen(DWORD v) { m_joinGreen = v; }
  void SetJoinBackgroundColorBlue(DWORD v) { m_joinBlue = v; }

 private:
  static void SetText(std::string& field, const char* v, std::size_t max) {
    // Null or empty input keeps the old text, so a field that has been set cannot be emptied
    // through its setter.
    if (!v || !*v) return;
    // Longer text is cut without notice: with a limit of 31, a 40-character user name keeps its
    // first 31 characters.
    field.assign(v, std::min(std::strlen(v), max));
  }
  // Compression, frame rate and scale start at nonzero values, which hold until the record or a
  // setter replaces them.
  int m_CameraType = 0, m_Brightness = 0, m_Port = 0, m_Compression = 60, m_Fps = 10, m_Scale = 1;
  DWORD m_joinCameraType = 0, m_joinBrightness = 0, m_joinPort = 0, m_joinCompression = 0;
  DWORD m_joinFps = 0, m_joinScale = 0;
  bool m_stretched = true;
  DWORD m_joinStretch = 0;
  std::string m_ipAddr, m_username, m_password, m_genericCmd;
  DWORD m_joinIpAddr = 0, m_joinUsername = 0, m_joinPassword = 0, m_joinGenericCmd = 0;
  DWORD m_background = 0, m_joinRed = 0, m_joinGreen = 0, m_joinBlue = 0;
};

class CWidgetXData {
 public:
  CWidgetXData() = default;
  virtual ~CWidgetXData() = default;
  // Not virtual, unlike the embedded application's reader: a call through a CWidgetXData pointer
  // runs this one even for a derived object.
  void ReadData(CDataCursor& c);

  CWidgetXData* m_pNext = nullptr;
  CWidgetXData* m_pPrev = nullptr;

  // The record's fields, for tests and later users.
  LONG m_left = 0, m_top = 0, m_width = 0, m_height = 0;
  DWORD m_joinLeft = 0, m_joinTop = 0, m_joinWidth = 0, m_joinHeight = 0;
  DWORD m_serialJoin = 0, m_popupMenuJoin = 0;
  // Read directly, so a missing path shows as an empty string here, not as null.
  std::string m_defaultPath;
  BYTE m_translucent = 0;
};
