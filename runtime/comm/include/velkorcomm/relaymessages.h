// The types of the messages that a connection's own thread relays to the
// socket window's thread (CSocketList::AddMessageToQueue, run by
// ProcSocketThreadMessageQueue): each names the notification it replays.
// "In slot" types carry the slot and sub-slot after the other fields; the
// others replay with -1 for both.
#pragma once

namespace velkorcomm::relay {

enum Message : int {
  kBypassPacket = 0,                  // BypassPacketToCB
  kUpdateRequestEvent = 1,            // NotifyEngineUpdateRequestEvent
  kClearAllJoins = 2,                 // OnClearAllJoins()
  kClearAllJoinsInUpdate = 3,         // OnClearAllJoins(tag, update id)
  kClearAllJoinsEndOfUpdate = 4,      // OnClearAllJoinsEOU
  kEnableTrellan = 5,                 // OnEnableTrellan
  kEndOfUpdate = 6,                   // OnEndofUpdate
  kEnterCalibrateMode = 7,            // OnEnterCalibrateMode
  kEnterSetupMode = 8,                // OnEnterSetupMode
  kForcePageFlip = 9,                 // OnForcePageFlip
  kPassToCommand = 10,                // OnPassToCommand
  kReboot = 11,                       // OnReboot
  kSelectiveClearJoins = 12,          // OnSelectiveClearJoins (seven values)
  kSelectiveClearJoinsInUpdate = 13,  // OnSelectiveClearJoins (seven values and the update id)
  kSleepCommand = 14,                 // OnSleepCmd
  kTsid = 15,                         // OnTSID
  kAnalog = 16,                       // OnXAnalog
  kAnalogInSlot = 17,                 // OnXAnalog with slot and sub-slot
  kAnalogQuery = 18,                  // OnXAnalogQuery
  kAnalogUpdate = 19,                 // OnXAnalogUpdate
  kAnalogUpdateInSlot = 20,           // OnXAnalogUpdate with slot and sub-slot
  kDigital = 21,                      // OnXDigital
  kDigitalInSlot = 22,                // OnXDigital with slot and sub-slot
  kDigitalQuery = 23,                 // OnXDigitalQuery
  kDigitalUpdate = 24,                // OnXDigitalUpdate
  kDigitalUpdateInSlot = 25,          // OnXDigitalUpdate with slot and sub-slot
  kSerial = 26,                       // OnXSerial (26 and 27 replay alike)
  kSerialAlso = 27,
  kSerialQuery = 28,   // OnXSerialQuery
  kSerialUpdate = 29,  // OnXSerialUpdate (29 and 30 replay alike)
  kSerialUpdateAlso = 30,
  kConnectionWhoFired = 32,  // SetConnectionWhoFiredEvent
  kStartLightAndPoll = 33,   // StartLightAndPoll
  kStopLightAndPoll = 34,    // StopLightAndPoll
  kUpdateTime = 35,          // UpdateTime(0)
  kErrorMessage = 36,        // OnErrorMsg(text, 32-bit code)
};

}  // namespace velkorcomm::relay
