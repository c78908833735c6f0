// The embedded applications and widgets of a project: each setter keeps a
// copy of the record it is given, in the order given.
#include "qvconvert/descriptions.h"
#include "qvconvert/panelproject.h"

void CPanelProjectConversion::SetEmbedApp(const CEmbedAppObj* record) {
  if (!record) return;
  auto* copy = new CEmbedAppObj;
  copy->SetAppType(record->GetAppType());
  copy->SetLeft(record->GetLeft());
  copy->SetTop(record->GetTop());
  copy->SetWidth(record->GetWidth());
  copy->SetHeight(record->GetHeight());
  copy->SetJoinLeft(record->GetJoinLeft());
  copy->SetJoinTop(record->GetJoinTop());
  copy->SetJoinWidth(record->GetJoinWidth());
  copy->SetJoinHeight(record->GetJoinHeight());
  copy->SetTranslucent(record->GetTranslucent());
  copy->SetTransEffectInit(record->GetTransEffectInit());
  copy->SetTransEffectFinal(record->GetTransEffectFinal());
  copy->SetSerialJoin(record->GetSerialJoin());
  copy->SetOpenCloseAnalogJoin(record->GetOpenCloseAnalogJoin());
  copy->SetDigitalJoin(record->GetDigitalJoin());
  copy->SetFileDialogDigitalJoin(record->GetFileDialogDigitalJoin());
  copy->SetAnalogCameraTypeJoin(record->GetAnalogCameraTypeJoin());
  copy->SetSerialIPAddressJoin(record->GetSerialIPAddressJoin());
  copy->SetAnalogPortNumberJoin(record->GetAnalogPortNumberJoin());
  copy->SetAnalogVideoCompressionJoin(record->GetAnalogVideoCompressionJoin());
  copy->SetAnalogFPSJoin(record->GetAnalogFPSJoin());
  copy->SetAnalogBrightnessJoin(record->GetAnalogBrightnessJoin());
  copy->SetDigitalStretchToFitJoin(record->GetDigitalStretchToFitJoin());
  copy->SetSerialUsernameJoin(record->GetSerialUsernameJoin());
  copy->SetSerialPasswordJoin(record->GetSerialPasswordJoin());
  copy->SetSerialHTTPCommandJoin(record->GetSerialHTTPCommandJoin());
  copy->SetHideTitleBar(record->IsHideTitleBar());
  copy->SetDisableMinButton(record->IsDisableMinButton());
  copy->SetDisableMaxButton(record->IsDisableMaxButton());
  copy->SetDisableCloseButton(record->IsDisableCloseButton());
  copy->SetDisableResizeButton(record->IsDisableResizeButton());
  copy->SetOpenCloseJoinType(record->GetOpenCloseJoinType());
  copy->SetDefaultPath(record->GetDefaultPath());
  copy->SetDisplayMode(record->GetDisplayMode());
  copy->SetDiaplayModeJoin(record->GetDiaplayModeJoin());
  copy->SetAutoStart(record->IsAutoStart());
  copy->SetDefaultAnalogCameraType(record->GetDefaultAnalogCameraType());
  copy->SetDefaultSerialIPAddress(record->GetDefaultSerialIPAddress());
  copy->SetDefaultAnalogPortNumber(record->GetDefaultAnalogPortNumber());
  copy->SetDefaultAnalogVideoCompression(record->GetDefaultAnalogVideoCompression());
  copy->SetDefaultAnalogFPS(record->GetDefaultAnalogFPS());
  copy->SetDefaultAnalogBrightness(record->GetDefaultAnalogBrightness());
  copy->SetDefaultDigitalStretchToFit(record->GetDefaultDigitalStretchToFit());
  copy->SetDefaultSerialUsername(record->GetDefaultSerialUsername());
  copy->SetDefaultSerialPassword(record->GetDefaultSerialPassword());
  copy->SetDefaultSerialHTTPCommand(record->GetDefaultSerialHTTPCommand());
  copy->AddMe2List(&m_embedAppList);
}

void CPanelProjectConversion::SetWidgetApp(const CWidgetObj* record) {
  if (!record) return;
  auto* copy = new CWidgetObj;
  copy->SetLeft(record->GetLeft());
  copy->SetTop(record->GetTop());
  copy->SetJoinLeft(record->GetJoinLeft());
  copy->SetJoinTop(record->GetJoinTop());
  copy->SetWidth(record->GetWidth());
  copy->SetHeight(record->GetHeight());
  copy->SetJoinWidth(record->GetJoinWidth());
  copy->SetJoinHeight(record->GetJoinHeight());
  copy->SetSerialJoin(record->GetSerialJoin());
  copy->SetTranslucent(record->GetTranslucent());
  copy->SetPopupMenuJoin(record->GetPopupMenuJoin());
  copy->SetDefaultPath(record->GetDefaultPath());
  copy->AddMe2List(&m_widgetList);
}
