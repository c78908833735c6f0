// Embedded applications and widgets.
#include "velkordata/embedxdata.h"

// Reads only the length and the type byte, to choose the class; the object's ReadData then starts
// again at the length. The length counts its own 4 bytes, so 4 or less leaves no type byte and
// gives null, which the project's reader turns into a failed load.
CEmbedAppXData* CEmbedAppXData::CreateEmbedAppXData(const CDataCursor& at) {
  CDataCursor c = at;  // a peek: the caller's cursor stays
  if (c.Remaining() < 4) return nullptr;
  const DWORD length = c.DWord();
  if (length <= 4 || c.Remaining() < 1) return nullptr;
  return CreateEmbedAppXData(c.Byte());
}

// Types other than 23 share the plain class, so a type without a class of its own is still read by
// the common head. The caller owns the new object.
CEmbedAppXData* CEmbedAppXData::CreateEmbedAppXData(int type) {
  if (type == 23) return new CEmbedAppMjpegXData;
  return new CEmbedAppXData;
}

void CEmbedAppXData::ReadHead(CDataCursor& c) {
  m_appType = c.Byte();
  m_left = c.Long();
  m_top = c.Long();
  m_width = c.DWord();
  m_height = c.DWord();
  m_joinLeft = c.DWord();
  m_joinTop = c.DWord();
  m_joinWidth = c.DWord();
  m_joinHeight = c.DWord();
  m_digitalJoin = c.Long();
  m_translucent = c.Byte();
  m_effectIn = c.Word();
  m_effectOut = c.Word();
  // From here on the groups are optional and told apart by position alone: one can be present only
  // if those before it are, so their order must not change.
  if (c.HasRoom()) m_serialJoin = c.Long();
  if (c.HasRoom()) {
    m_hideTitleBar = c.Byte();
    m_disableMin = c.Byte();
    m_disableMax = c.Byte();
    m_disableClose = c.Byte();
  }
  if (c.HasRoom()) m_disableResize = c.Byte();
  if (c.HasRoom()) m_analogControlJoin = c.DWord();
  if (c.HasRoom()) {
    m_openCloseJoinType = c.Byte();
    m_fileDialogJoin = c.Long();
    m_defaultPath.assign(c.String());
  }
  if (c.HasRoom()) {
    m_displayMode = c.Byte();
    m_displayModeJoin = c.DWord();
  }
}

void CEmbedAppXData::ReadData(CDataCursor& c) {
  CRecordScope r(c, "embedded application record");
  ReadHead(c);
  ReadAutoStart(c);
  r.Leave();
}

void CEmbedAppMjpegXData::ReadData(CDataCursor& c) {
  CRecordScope r(c, "embedded application record");
  ReadHead(c);
  // The camera group. The runtime family writes none: a record whose only
  // byte left is the auto-start flag has no camera group.
  if (c.Remaining() > 1) {
    m_CameraType = c.Long();
    m_joinCameraType = c.DWord();
    // The setter takes a C string, while the cursor's text is a view without a promised
    // terminator, so a std::string is made for the call.
    SetIpAddr(std::string(c.String()).c_str());
    m_joinIpAddr = c.DWord();
    m_Port = c.Long();
    if (m_Port == 0) m_Port = 80;
    m_joinPort = c.DWord();
    m_Compression = c.Byte();
    m_joinCompression = c.DWord();
    m_Fps = c.Byte();
    m_joinFps = c.DWord();
    m_Brightness = c.Byte();
    m_joinBrightness = c.DWord();
    m_stretched = c.Byte() != 0;
    m_joinStretch = c.DWord();
    SetGenericCmd(std::string(c.String()).c_str());
    m_joinGenericCmd = c.DWord();
    // The record has no bytes for these; they are set here so that a record with a camera group
    // leaves them defined.
    m_Scale = 0;
    m_joinScale = 0;
    m_background = 0;
    m_joinRed = m_joinGreen = m_joinBlue = 0;
  }
  ReadAutoStart(c);
  r.Leave();
}

void CWidgetXData::ReadData(CDataCursor& c) {
  CRecordScope r(c, "widget record");
  m_left = c.Long();
  m_top = c.Long();
  m_width = c.Long();
  m_height = c.Long();
  m_joinLeft = c.DWord();
  m_joinTop = c.DWord();
  m_joinWidth = c.DWord();
  m_joinHeight = c.DWord();
  m_serialJoin = c.DWord();
  m_popupMenuJoin = c.DWord();
  m_defaultPath.assign(c.String());
  m_translucent = c.Byte();
  r.Leave();
}
