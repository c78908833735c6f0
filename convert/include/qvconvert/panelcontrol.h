// The control conversion of the generic panel family: the base of every
// object conversion of the family and the writer of the compiled control
// record (a 36-byte header and one state block per state) that goes into
// the page's display list, with the entry writers every object shares:
// text, fringe and analog text entries, style entries, slider and gauge
// entries, picture entries, touch areas, script entries and the XML form.
//
// Records are sized before they are written: the record buffer holds the
// object's estimate of its states plus 50 bytes, and every entry writer
// writes through a bounded writer over that room, so an entry that does not
// fit fails the record instead of running past it. Values that a record keeps in 16 bits
// (joins, text line lengths, list positions) are checked before the record
// is made; one that does not fit fails the compile with a message that
// names the page and the object, and no record of the object is written.
#pragma once

#include <functional>
#include <initializer_list>
#include <typeinfo>
#include <utility>

#include "qvconvert/controlconversion.h"
#include "qvconvert/panelstates.h"
#include "qvcore/byteorder.h"

class CPanelPageConversion;
class CPanelProjectConversion;
struct _SUBREFFORWARDDATA;

// The answer of a dynamic_cast for the last object it was asked of, kept
// while the same object (the same address of the same dynamic type) is
// asked again: a control asks for its page and its project for many of the
// fields it writes.
template <class To>
class CastMemo {
 public:
  template <class From>
  To* operator()(From* from) const {
    if (!from) return nullptr;
    const std::type_info* type = &typeid(*from);
    if (static_cast<const void*>(from) != m_from || type != m_type) {
      m_to = dynamic_cast<To*>(from);
      m_from = from;
      m_type = type;
    }
    return m_to;
  }

 private:
  mutable const void* m_from = nullptr;
  mutable const std::type_info* m_type = nullptr;
  mutable To* m_to = nullptr;
};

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
  void WriteHeader(unsigned long size, unsigned char* at, int mode, unsigned short styleIndex, unsigned short styleType,
                   unsigned short faceColorFlag, int translucent);
  int IsNewStyleSupported() const { return 1; }

  // ---- text entries ----
  // The text of a state (fixed, or from a serial join) with its optional
  // fringe entries and horizontal scroll block. With noText the reference
  // is 0 and no text is listed (the font is still registered).
  void WriteText(CControlState* state, int active, qv::ByteWriter& out, int noText);
  // The text that shows the control's analog value.
  void WriteTextAnalogEntry(unsigned short formatPosition, unsigned short colourPosition, CControlState* state, int x,
                            int y, qv::ByteWriter& out);
  void WriteTextAnalogFringe(unsigned short formatPosition, unsigned short colourPosition, CControlState* state,
                             qv::ByteWriter& out);
  void WriteScrollingFringe(int textReference, int entryKind, int fontReference, unsigned char justifyCode,
                            qv::ByteWriter& out, short x, short y, int scrollTextJoin, int frameWidth,
                            long fringeColour, int coldFire, int fringeAlpha);
  void WriteFringe(int textReference, int entryKind, int fontReference, unsigned char justifyCode, qv::ByteWriter& out,
                   short x, short y);
  // The text as two bytes per character when the project's language makes
  // it double-byte (a new string the caller frees, its byte length in
  // *length); none for a single-byte text.
  char* FormatMultByteString(const char* text, int* length);
  static unsigned char TextJustifyCode(JUSTIFICATION justify);
  static int GetTextStyleValue(int textStyle);
  static const char* GetAlignmentText(int justify);
  static int FringeX_OffSet(int index);
  static int FringeY_OffSet(int index);

  // ---- style entries ----
  void AddStyle(RECT position, unsigned short shapeCode, int active, unsigned short* styleIndex,
                unsigned short* styleType, CControlState* state);
  void AddColdfireStyle(unsigned short shapeCode, int active, unsigned short* styleIndex, unsigned short* styleType,
                        CControlState* state);
  void AddFaceTransparentShadowObject(unsigned short shapeCode);
  int IsTransprentFaceColor(CPanelControlState* state);
  void WriteExtrudedState(CPanelControlState* state, qv::ByteWriter& out);
  static unsigned short AverageColor(unsigned short a, unsigned short b);
  static unsigned long AverageColorLong(long a, long b);

  // ---- slider and gauge entries ----
  // Writes the face picture and gauge entries at the writer, behind the
  // state header its caller has left room for.
  void WriteSliderAndGauge(qv::ByteWriter& out, CControlState* state, int listCount, int logicNumberStatic);

  // ---- touch areas and script entries ----
  // Appends a 28-byte touch-area record to the page's touch list; its
  // position in the list.
  static int AddTouchArea(RECT position, int pressJoin, unsigned short horizontalJoin, unsigned short verticalJoin,
                          unsigned short fourthValue, unsigned short pageFlipValue, int suppressKeyClick,
                          int springReturned, CPanelPageConversion* page, int horizontalSigned, int verticalSigned);
  // A touch pad of the kind (1 to 8) over the control.
  void AddPad(int padKind);
  // Ties the control's name to its record in the page's script list.
  int PrepareScript(int recordPosition, int touchIndex);

  // ---- colours and pictures ----
  // 16-bit 5-6-5 colour of a COLORREF.
  static unsigned short LongColor2Word(long colour);
  static unsigned short LongColor2LeadToolsWord(long colour);
  // 32-bit colour with alpha of the ColdFire panels.
  static unsigned long AddAlphaValue2Color(long colour, int alpha);
  unsigned long LongColor2PanelLong(long colour);
  unsigned long GetRGB_VideoColor(unsigned short colourFlag, unsigned long value);
  void WriteFaceImage(int pictureReference, JUSTIFICATION justify, RECT pictureRect, int xOffset, int yOffset,
                      int imageType, int lockHeight, int lockWidth, int lastValue, int entryKind, qv::ByteWriter& out);
  void WriteDynamicImage(int pictureReference, JUSTIFICATION justify, RECT pictureRect, int xOffset, int yOffset,
                         int imageType, int lockHeight, int lockWidth, int graphicSerialJoin, int graphicAnalogJoin,
                         int refreshRate, const char* path, int maintainRatio, int aspectJoin, qv::ByteWriter& out);
  static int IsDynamicGraphic(const char* path, int graphicSerialJoin);
  void GetXYOffset(short* x, short* y, RECT, RECT, JUSTIFICATION, int first, int second, int, int, int);
  // The shape code of a control shape.
  static unsigned short ShapeCode(int shape);

  // ---- video values and forward records ----
  static int GetBlackBarOutputValue(int blackBarValue, int blackBarRatio);
  static int GetVideoDefInput(int defaultInput, int sourceType);
  static _SUBREFFORWARDDATA* InitialSubrefForwardData(int count, _SUBREFFORWARDDATA* old);
  void CopySubrefForwardData(int count, const _SUBREFFORWARDDATA* source, _SUBREFFORWARDDATA* destination);

  CPanelPageConversion* GetPanelPage() const;
  CPanelProjectConversion* GetPanelProject() const;

  // A failure of this object that fails the compile:
  // "[page]:[type]:object name: text" as a compile error.
  void ReportObjectError(const char* text);
  // 1 when every join fits the 16 bits a record keeps of it; otherwise the
  // first that does not is reported as an error of this object and 0 is
  // returned.
  int CheckJoins(std::initializer_list<std::pair<const char*, int>> joins);
  // The control's position has passed the check of the object that made
  // it (a conversion built on the fly for another object).
  void SetPositionChecked() { m_positionPassed = true; }

 protected:
  CPanelControlConversion();
  void Initialize() override;
  // The base's copy of the common fields stays callable beside this one.
  using CControlConversion::CopyControl;
  virtual void CopyControl(const CPanelControlConversion& other);
  // Builds the control record and appends it to the page's display list.
  virtual int PrepareControl(int* recordIndex, int writeJoin);
  // Export of a control whose record PrepareControl makes: for a project
  // of the generic format the record and the script entry; for any other
  // the older converter's call (after the position check). The page's
  // progress follows either.
  int ExportControlRecord(int writeJoin, const std::function<int()>& older);
  // Checks the position as PrepareControl does, so that a control can do
  // so before it leaves anything on the page; PrepareControl then does
  // not check (nor report) it again.
  int CheckPositionFirst();
  // The most bytes a state's block takes; the record is given room for
  // the sum of its states.
  virtual int GetControlBufferSizeCount(CPanelControlState*) { return 24; }
  // Writes the state's block at the writer. A block beyond the room left
  // fails the writer, and the control is then not compiled.
  virtual int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active);
  virtual int PrepareControlXMLFormat(const char* joinAttribute);
  virtual int WriteControlStateXMLFormat(CPanelControlState*) { return 1; }
  // 1 when the values of the state fit its record; reports the first that
  // does not (its joins and its text).
  virtual int CheckStateLimits(CPanelControlState* state);
  // Shadow and extruded objects of the 3D styles, added to the display
  // list before the control record.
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

 private:
  // The font reference of a text entry.
  int FontReference(LOGFONTA font, bool& singleByte, int indirect, int indirectJoin, int antiAlias, bool checkInstalled,
                    const char* convertedText, const char* fixedText, bool analog);
  void WriteStyleColours(CControlState* state, int compiledStyle, bool coldFire, bool analog, qv::ByteWriter& out);

  bool m_positionPassed = false;
  CastMemo<CPanelPageConversion> m_panelPage;
};

// Gives the page a copy of the control; 1 when the page kept it, or
// counted it as one it has no place for (a family page,
// TakesGenericControls).
int HandControlToPage(CPanelControlConversion& control);
// The common Convert of the object conversions: shows the control type on
// the compile's progress and hands the control to the page.
int ConvertControl(CPanelControlConversion& control);
