// The registered window messages of the runtime. Each number is taken from
// the process's table of named messages when the library loads, so every
// module of the process gets the same number for the same name.
#pragma once

#include "qvcore/types.h"
#include "qvui/messages.h"

namespace velkorcomm {

inline const UINT WM_XSOCKETNOTIFY = qvui::RegisterWindowMessage("WM_XSOCKETNOTIFY");
inline const UINT WM_SOCKETLISTENNOTIFY = qvui::RegisterWindowMessage("WM_SOCKETLISTENNOTIFY");
inline const UINT WM_WINDOWSOCKETMSG = qvui::RegisterWindowMessage("WindowSocketMsg");
inline const UINT WM_RECONNECTWNDSOCKETMSG = qvui::RegisterWindowMessage("ReconnectWndSocketMsg");
inline const UINT WM_RESENDSOCKETMESSAGE = qvui::RegisterWindowMessage("ResendSocketMessage");
inline const UINT WM_INTERCONNHEARTBEATMSG = qvui::RegisterWindowMessage("InterConnHeartBeatMsg");
inline const UINT WM_EXTERCONNHEARTBEATMSG = qvui::RegisterWindowMessage("ExterConnHeartBeatMsg");
inline const UINT WM_REMOVESOCKETMSG = qvui::RegisterWindowMessage("RemoveSocketMsg");
inline const UINT WM_AUTODISCOVERYMSG = qvui::RegisterWindowMessage("AutoDiscoveryMsg");
inline const UINT WM_XCONNECTHARDWARE = qvui::RegisterWindowMessage("WM_XCONNECTHARDWARE");
inline const UINT WM_XCONNECTHARDWAREDHCP = qvui::RegisterWindowMessage("WM_XCONNECTHARDWAREDHCP");
inline const UINT WM_XRECONNECT = qvui::RegisterWindowMessage("WM_XRECONNECT");
inline const UINT WM_XRECONNECT_REQUEST = qvui::RegisterWindowMessage("WM_XRECONNECT_REQUEST");
inline const UINT WM_XDISCONNECT_REQUEST = qvui::RegisterWindowMessage("WM_XDISCONNECT_REQUEST");
inline const UINT WM_XCONTROL_SYSTEM_RQL = qvui::RegisterWindowMessage("WM_XCONTROL_SYSTEM_RQL");
inline const UINT WM_XRECONNECT_ALT_REQUEST = qvui::RegisterWindowMessage("WM_XRECONNECT_ALT_REQUEST");
inline const UINT WM_PROCESSTHREADMSG = qvui::RegisterWindowMessage("WM_PROCESSTHREADMSG");
inline const UINT WM_XDOCUMENTCOMPLETE = qvui::RegisterWindowMessage("WM_XDOCUMENTCOMPLETE");
inline const UINT WM_XDOWNLOADCOMPLETE = qvui::RegisterWindowMessage("WM_XDOWNLOADCOMPLETE");
inline const UINT WM_XHTTPFLIP = qvui::RegisterWindowMessage("WM_XHTTPFLIP");

}  // namespace velkorcomm
