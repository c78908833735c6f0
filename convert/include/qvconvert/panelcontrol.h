// The control conversion of the generic panel family: the base of every
// object conversion of the family and the writer of the compiled control
// record (a 36-byte header and one state block per state) that goes into
// the page's display list.
#pragma once

#include "qvconvert/controlconversion.h"
#include "qvconvert/panelstates.h"

class CPanelPageConversion;
class CPanelProjectConversion;

class CPanelControlConversion : public CControlConversion {
 public:
  CPanelControlConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  CPanelControlConversion(const CPanelControlConversion& other);
  CPanelControlConversion& operator=(const CPanelControlConversion& other);
  ~CPanelControlConversion() override;

  void SetObjectName(const char* name) override;

  virtual int GetObjectSize() { return 0; }
  virtual CPanelControlState* GetInactiveState(int) { return nullptr; }
  virtual CPanelControlState* GetActiveState(int) { return nullptr; }
  virtual int IsDisplayable(CPanelControlState* state);
  virtual int IsNoDrawObject();
  virtual CPanelControlState* GetHighlightedState(int) { return nullptr; }
  virtual CPanelControlState* GetSelectedState(int) { return nullptr; }
  virtual int GetSelFocusJoin() { return 0; }
  virtual int GetFocusJoin() { return 0; }

  void SetFeedbackType(int v) { m_feedbackType = v; }
  int GetFeedbackType() const { return m_feedbackType; }
  void SetDuration(int v) { m_duration = v; }
  int GetDuration() const { return m_duration; }
  void SetJoinInhibit(int v) { m_joinInhibit = v; }
  int GetJoinInhibit() const { return m_joinInhibit; }
  void SetInterlockName(const char* s);
  const char* GetInterlockName() const { return m_interlockName; }
  void SetSecondAnalogJoin(int v) { m_secondAnalogJoin = v; }
  int GetSecondAnalogJoin() const { return m_secondAnalogJoin; }
  void SetInactiveModeDelayTime(int v) { m_inactiveModeDelayTime = v; }
  int GetInactiveModeDelyaTime() const { return m_inactiveModeDelayTime; }
  void SetActiveModeDelayTime(int v) { m_activeModeDelayTime = v; }
  int GetActiveModeDelyaTime() const { return m_activeModeDelayTime; }
  void SetBlinking(int v) { m_blinking = v; }
  int IsBlinking() const { return m_blinking; }

  // Writes the 12-byte state header at the address.
  void WriteHeader(unsigned long size, unsigned char* at, int mode, unsigned short styleIndex,
                   unsigned short styleType, unsigned short faceColorFlag, int translucent);
  int IsNewStyleSupported() const { return 1; }

  // Appends a 28-byte touch-area record to the page's touch list; its
  // position in the list.
  static int AddTouchArea(RECT position, int pressJoin, unsigned short horizontalJoin,
                          unsigned short verticalJoin, unsigned short fourthValue, unsigned short pageFlipValue,
                          int suppressKeyClick, int springReturned, CPanelPageConversion* page,
                          int horizontalSigned, int verticalSigned);
  // 16-bit 5-6-5 colour of a COLORREF.
  static unsigned short LongColor2Word(long colour);
  // 32-bit colour with alpha of the ColdFire panels.
  static unsigned long AddAlphaValue2Color(long colour, int alpha);
  // The shape code of a control shape.
  static unsigned short ShapeCode(int shape);

  CPanelPageConversion* GetPanelPage() const;
  CPanelProjectConversion* GetPanelProject() const;

 protected:
  CPanelControlConversion();
  void Initialize() override;
  // The base's copy of the common fields stays callable beside this one.
  using CControlConversion::CopyControl;
  virtual void CopyControl(const CPanelControlConversion& other);
  // Builds the control record and appends it to the page's display list.
  virtual int PrepareControl(int* recordIndex, int writeJoin);
  virtual int GetControlBufferSizeCount(CPanelControlState*) { return 24; }
  virtual int WriteControlState(CPanelControlState* state, unsigned char** at, unsigned short shapeCode,
                                int active);
  virtual int PrepareControlXMLFormat(char*) { return 1; }
  virtual int WriteControlStateXMLFormat(CPanelControlState*) { return 1; }
  // Shadow and extruded objects of the 3D styles, added to the display
  // list before the control record by the style writer.
  void AddShadowObject(const RECT& position, unsigned short shapeCode);
  void AddExtrudedObject(const RECT& position, unsigned short shapeCode, int writeJoin);

  int m_feedbackType = 0;
  int m_duration = 0;
  int m_joinInhibit = 0;
  char* m_interlockName = nullptr;
  int m_secondAnalogJoin = 0;
  int m_inactiveModeDelayTime = 0;
  int m_activeModeDelayTime = 0;
  int m_blinking = 0;
};
