// The bases of the conversion of one page object (a control) and of one
// appearance state of a control, with the position rules that decide
// whether a control is compiled.
#pragma once

#include "qvconvert/convtypes.h"

// A forward declaration is enough, because this header uses the page through pointers and a friend
// declaration.
class CPageConversion;

// Base of a page's controls. Most settings are plain stored values with a setter and a getter that
// check nothing, so a caller must pass values that make sense. A derived class supplies
// CreateCopy, Convert and Export, and can override the virtual accessors to refuse or adjust a
// value.
class CControlConversion {
 public:
  // The inactive and active state counts are fixed here. The class has getters but no public
  // setters for them, so a control needs the right counts when it is made.
  CControlConversion(CPageConversion* page, int inactiveStateCount, int activeStateCount);
  // A control can be built from another but not assigned over one, as the deleted operator shows.
  // This keeps an existing control's place in its page's list from being overwritten by an
  // assignment.
  CControlConversion(const CControlConversion& other);
  CControlConversion& operator=(const CControlConversion&) = delete;
  // Virtual because the family factories hand controls out as std::unique_ptr to this base, and
  // deleting a derived control through it would otherwise be undefined.
  virtual ~CControlConversion();

  // Pure virtual, so code that holds just a base pointer still gets a copy of the control's real
  // class. The result is a raw pointer, so the caller has to settle who deletes it.
  virtual CControlConversion* CreateCopy() = 0;
  virtual int Convert() = 0;
  virtual int Export() = 0;
  // The base answer is a constant 0 and no stored flag changes it. A control that takes touches
  // has to override this.
  virtual int IsTouchable() { return 0; }
  // The join numbers are separate fields. Setting this one leaves the joins of the inactive,
  // active, highlighted and selected states as they are.
  virtual void SetJoin(int v) { m_join = v; }
  virtual int GetJoin() const { return m_join; }
  virtual void SetInactiveStateJoin(int v) { m_inactiveStateJoin = v; }
  virtual int GetInactiveStateJoin() const { return m_inactiveStateJoin; }
  virtual void SetActiveStateJoin(int v) { m_activeStateJoin = v; }
  virtual int GetActiveStateJoin() const { return m_activeStateJoin; }
  virtual void SetPosition(const RECT& r) { m_position = r; }
  // Returns a reference to the stored rectangle, not a copy. A caller can change the position
  // through it, and such a change does not pass through an overridden SetPosition.
  virtual RECT& GetPosition() { return m_position; }
  virtual void SetShape(int v) { m_shape = v; }
  virtual int GetShape() const { return m_shape; }
  virtual void SetStyle(int v) { m_style = v; }
  virtual int GetStyle() const { return m_style; }
  // Null unless a derived class names its type, so callers must allow for null. What
  // SetControlType receives does not come back here.
  virtual const char* GetControlType() const { return nullptr; }
  // Shows the type text in the compile's progress; nothing is stored.
  virtual void SetControlType(const char* type);
  virtual int GetClassID() const { return 0; }
  // The position rule for rectangles: 1 when the control is compiled.
  virtual int IsValidPosition(RECT position, int allowOffPage, int marginLevel);
  virtual void SetDescription(const char* s);
  // The pointer leads into the control's own text member. It must not be used after the control is
  // destroyed or its text replaced. The same goes for the script name and the object name.
  virtual const char* GetDescription() const { return m_description.Get(); }
  virtual const char* GetScriptName() const { return m_scriptName.Get(); }
  virtual void SetScriptName(const char* s);
  virtual const char* GetObjectName() const { return m_objectName.Get(); }
  virtual void SetObjectName(const char* s);
  virtual void SetScriptChildFlag(int v) { m_scriptChildFlag = v; }
  virtual int GetScriptChildFlag() const { return m_scriptChildFlag; }
  virtual void SetTouchIndex(int v) { m_touchIndex = v; }
  virtual int GetTouchIndex() const { return m_touchIndex; }
  virtual void SetHighlightedStateJoin(int v) { m_highlightedStateJoin = v; }
  virtual int GetHighlightedStateJoin() const { return m_highlightedStateJoin; }
  virtual void SetSelectedStateJoin(int v) { m_selectedStateJoin = v; }
  virtual int GetSelectedStateJoin() const { return m_selectedStateJoin; }
  // Unlike the inactive and active counts, the highlighted and selected counts start at 0 and can
  // be changed after the control is made.
  virtual void SetHighlightedStateCount(int v) { m_highlightedStateCount = v; }
  virtual int GetHighlightedStateCount() const { return m_highlightedStateCount; }
  virtual void SetSelectedStateCount(int v) { m_selectedStateCount = v; }
  virtual int GetSelectedStateCount() const { return m_selectedStateCount; }

  // The accessors from here on are not virtual. A derived class that declares one of the same name
  // hides it, and calls through a base pointer still reach this version.
  CPageConversion* GetPage() const { return m_page; }
  // Changes the back pointer alone. It does not take the control out of one page's list or put it
  // into another.
  void SetPage(CPageConversion* page) { m_page = page; }
  int GetInactiveStateCount() const { return m_inactiveStateCount; }
  int GetActiveStateCount() const { return m_activeStateCount; }
  void SetLogicOnly(int v) { m_logicOnly = v; }
  int IsLogicOnly() const { return m_logicOnly; }
  void SetDigitalOffSet(int v) { m_digitalOffset = v; }
  int GetDigitalOffSet() const { return m_digitalOffset; }
  void SetSimFeedbackType(int v) { m_simFeedbackType = v; }
  int GetSimFeedbackType() const { return m_simFeedbackType; }
  void SetSignedTouchFlag(int v) { m_signedTouch = v; }
  int IsSignedTouch() const { return m_signedTouch; }
  void SetAliasedFlag(int v) { m_aliased = v; }
  int IsAliased() const { return m_aliased; }
  void SetRadiusValue(int v) { m_radius = v; }
  int GetRadiusValue() const { return m_radius; }
  void SetAnchorType(int v) { m_anchorType = v; }
  int GetAnchorType() const { return m_anchorType; }
  void SetObjectIndex(int v) { m_objectIndex = v; }
  int GetObjectIndex() const { return m_objectIndex; }
  void SetObjectEditType(int v) { m_objectEditType = v; }
  int GetObjectEditType() const { return m_objectEditType; }
  // The position rule for a line from points[0] to points[1].
  int IsValidLine(const POINT* points, int lineWidth, int allowOffPage);
  // Reports one problem of this control ("[page]:[type]:text") as a
  // compile warning with the code, when the compile log is on.
  void SendErrorMassage(int code, const char* text);

  // The next control of the page's list.
  CControlConversion* GetNext() const { return m_next; }

 protected:
  // Protected, so it serves derived classes. With the initializers below, a control made without a
  // page has a null m_page and zero state counts unless the constructor sets them.
  CControlConversion();
  // During this class's constructor a virtual call reaches this version and not an override,
  // because the derived part does not exist yet. A derived class therefore has to set up its own
  // fields from its own constructor.
  virtual void Initialize();
  virtual void CopyControl(const CControlConversion& other);

 private:
  // The page is the one other class that may link controls. m_next is private and has no setter,
  // so derived classes can read it through GetNext but not change it.
  friend class CPageConversion;
  // The link is stored in the control itself, so a control can be in one page's list at a time.
  CControlConversion* m_next = nullptr;

 protected:
  // These initial values apply in each constructor that does not set the member itself. That
  // includes a hand-written copy constructor, where a forgotten member silently takes its default
  // and not the source's value.
  int m_join = 0;
  int m_inactiveStateJoin = 0;
  int m_activeStateJoin = 0;
  RECT m_position{0, 0, 0, 0};
  int m_shape = 0;
  int m_style = 0;
  // A plain pointer back to the page. Destroying the control does not destroy the page through it.
  CPageConversion* m_page = nullptr;
  int m_inactiveStateCount = 0;
  int m_activeStateCount = 0;
  int m_logicOnly = 0;
  int m_digitalOffset = 0;
  qv::OwnedText m_description;
  int m_simFeedbackType = 0;
  int m_signedTouch = 0;
  int m_aliased = 0;
  int m_radius = 0;
  qv::OwnedText m_scriptName;
  qv::OwnedText m_objectName;
  int m_scriptChildFlag = 0;
  // Starts at -1 and not 0 like the other numbers, so an index that was never set can be told from
  // index 0.
  int m_touchIndex = -1;
  int m_highlightedStateJoin = 0;
  int m_selectedStateJoin = 0;
  int m_highlightedStateCount = 0;
  int m_selectedStateCount = 0;
  int m_anchorType = 0;
  int m_objectIndex = 0;
  int m_objectEditType = 0;
};

// The look of one state: text, font, colours, frame, scrolling and transparency. The setters here
// do not adjust each other's fields, so related values must be set one by one. Derived states can
// override the virtual ones.
class CControlState {
 public:
  CControlState();
  CControlState(const CControlState& other);
  // States can be assigned, unlike controls: a state has no list link or page pointer of its own
  // that an assignment could disturb.
  CControlState& operator=(const CControlState& other);
  // Virtual, so a derived state can be deleted through a pointer to this class.
  virtual ~CControlState();

  virtual void SetStyle(int v) { m_style = v; }
  virtual int GetStyle() const { return m_style; }
  virtual void SetFrame(int v) { m_frame = v; }
  virtual int GetFrame() const { return m_frame; }
  virtual void SetText(const char* s);
  // Points into the state's own text, so it must not be kept after the text is replaced or the
  // state is destroyed.
  virtual const char* GetText() const { return m_text.Get(); }
  virtual void SetFaceColor(unsigned long v) { m_faceColor = v; }
  virtual unsigned long GetFaceColor() const { return m_faceColor; }
  virtual void SetLiterColor(unsigned long v) { m_literColor = v; }
  virtual unsigned long GetLiterColor() const { return m_literColor; }
  virtual void SetDarkerColor(unsigned long v) { m_darkerColor = v; }
  virtual unsigned long GetDarkerColor() const { return m_darkerColor; }
  // The flag is stored apart from the colour. SetFaceColor does not touch it, so a caller that
  // needs both must set both. The text and frame colours work the same way.
  virtual void SetFaceColorFlag(unsigned short v) { m_faceColorFlag = v; }
  virtual unsigned short GetFaceColorFlag() const { return m_faceColorFlag; }
  virtual void SetTextColor(unsigned long v) { m_textColor = v; }
  virtual unsigned long GetTextColor() const { return m_textColor; }
  virtual void SetTextColorFlag(unsigned short v) { m_textColorFlag = v; }
  virtual unsigned short GetTextColorFlag() const { return m_textColorFlag; }
  virtual void SetFrameColor(unsigned long v) { m_frameColor = v; }
  virtual unsigned long GetFrameColor() const { return m_frameColor; }
  virtual void SetFrameColorFlag(unsigned short v) { m_frameColorFlag = v; }
  virtual unsigned short GetFrameColorFlag() const { return m_frameColorFlag; }
  virtual void SetFont(const LOGFONTA& f) { m_font = f; }
  // Returns a copy of the whole font structure. Changing a field of the result has no effect on
  // the state until it is passed back to SetFont.
  virtual LOGFONTA GetFont() const { return m_font; }
  virtual void SetTextJustify(JUSTIFICATION v) { m_textJustify = v; }
  virtual JUSTIFICATION GetTextJustify() const { return m_textJustify; }
  virtual void SetTextOffset(POINT p) { m_textOffset = p; }
  virtual POINT GetTextOffset() const { return m_textOffset; }
  // Stored as 0 on the panels that draw no fringe.
  virtual void SetFringe(int v);
  // Gives the value as stored, which can be 0 even after a non-zero SetFringe, so a caller should
  // read it back and not rely on what it passed in.
  virtual int GetFringe() const { return m_fringe; }
  virtual void SetIndirectText(int v) { m_indirectText = v; }
  virtual int IsIndirectText() const { return m_indirectText; }
  // Storing a join does not switch indirect text on. That is the separate flag set by
  // SetIndirectText.
  virtual void SetIndirectTextJoin(int v) { m_indirectTextJoin = v; }
  virtual int GetIndirectTextJoin() const { return m_indirectTextJoin; }
  virtual void SetScrollTextJoin(int v) { m_scrollTextJoin = v; }
  virtual int GetScrollTextJoin() const { return m_scrollTextJoin; }
  virtual void SetLiterDelta(int v) { m_literDelta = v; }
  virtual int GetLiterDelta() const { return m_literDelta; }
  virtual void SetDarkerDelta(int v) { m_darkerDelta = v; }
  virtual int GetDarkerDelta() const { return m_darkerDelta; }
  virtual void SetLiterLoop(int v) { m_literLoop = v; }
  virtual int GetLiterLoop() const { return m_literLoop; }
  virtual void SetDarkerLoop(int v) { m_darkerLoop = v; }
  virtual int GetDarkerLoop() const { return m_darkerLoop; }
  // Stored as the panel's effect allows.
  virtual void SetTranslucent(int v);
  virtual int GetTranslucent() const { return m_translucent; }
  virtual void SetMode(int v) { m_mode = v; }
  virtual int GetMode() const { return m_mode; }
  // Stored as 0 on the panels that have no text styles.
  virtual void SetTextStyle(int v);
  virtual int GetTextStyle() const { return m_textStyle; }
  virtual void SetFringeColor(unsigned long v) { m_fringeColor = v; }
  virtual unsigned long GetFringeColor() const { return m_fringeColor; }
  virtual void SetTextContrast(int v) { m_textContrast = v; }
  virtual int GetTextContrast() const { return m_textContrast; }
  virtual void SetFrameStyle(int v) { m_frameStyle = v; }
  virtual int GetFrameStyle() const { return m_frameStyle; }
  virtual void SetFrameContrast(int v) { m_frameContrast = v; }
  virtual int GetFrameContrast() const { return m_frameContrast; }
  virtual void SetStyleContrast(int v) { m_styleContrast = v; }
  virtual int GetStyleContrast() const { return m_styleContrast; }
  virtual void SetStyleDepth(int v) { m_styleDepth = v; }
  virtual int GetStyleDepth() const { return m_styleDepth; }
  virtual void SetScrollTextOffset(int v) { m_scrollTextOffset = v; }
  virtual int GetScrollTextOffset() const { return m_scrollTextOffset; }
  virtual void SetWordWrappedFlag(int v) { m_wordWrapped = v; }
  virtual int IsWordWrapped() const { return m_wordWrapped; }
  virtual void SetScrollLimitFlag(int v) { m_scrollLimited = v; }
  virtual int IsScrollLimited() const { return m_scrollLimited; }
  virtual void SetCursorJoin(int v) { m_cursorJoin = v; }
  virtual int GetCursorJoin() const { return m_cursorJoin; }
  virtual void SetHScrollMode(int v) { m_hScrollMode = v; }
  virtual int GetHScrollMode() const { return m_hScrollMode; }
  virtual void SetScrollDelayTime(int v) { m_scrollDelayTime = v; }
  virtual int GetScrollDelayTime() const { return m_scrollDelayTime; }
  // The accessors say Directory where the field says m_scrollDirection. An override must use the
  // accessor's spelling, or it becomes a new function that base calls never reach.
  virtual void SetScrollDirectory(int v) { m_scrollDirection = v; }
  virtual int GetScrollDirectory() const { return m_scrollDirection; }
  virtual void SetScrollRate(int v) { m_scrollRate = v; }
  virtual int GetScrollRate() const { return m_scrollRate; }
  // This getter and the next two have no setters in this class. Their fields stay 0 unless a
  // derived class, which can reach the protected members, sets them.
  virtual int GetScrollDelayTimeJoin() const { return m_scrollDelayTimeJoin; }
  virtual int GetScrollDirectoryJoin() const { return m_scrollDirectionJoin; }
  virtual int GetScrollRateJoin() const { return m_scrollRateJoin; }
  virtual void SetHoriScrollTextJoin(int v) { m_horiScrollTextJoin = v; }
  virtual int GetHoriScrollTextJoin() const { return m_horiScrollTextJoin; }
  // The base drops the value and has no field for it. A state that supports the setting must
  // override this and store it itself.
  virtual void SetHoriScrollOnce(int) {}
  // No range check is made on the four alpha values: 300 is stored as 300. Callers keep them
  // within 0 to 255.
  virtual void SetFaceAlphaValue(int v) { m_faceAlpha = v; }
  virtual int GetFaceAlphaValue() const { return m_faceAlpha; }
  virtual void SetFrameAlphaValue(int v) { m_frameAlpha = v; }
  virtual int GetFrameAlphaValue() const { return m_frameAlpha; }
  virtual void SetTextAlphaValue(int v) { m_textAlpha = v; }
  virtual int GetTextAlphaValue() const { return m_textAlpha; }
  virtual void SetTextFringeAlphaValue(int v) { m_textFringeAlpha = v; }
  virtual int GetTextFringeAlphaValue() const { return m_textFringeAlpha; }
  virtual void Set16BitsGraphic(int v) { m_16BitsGraphic = v; }
  virtual int Is16BitsGraphic() const { return m_16BitsGraphic; }
  virtual void SetStateType(int v) { m_stateType = v; }
  virtual int GetStateType() const { return m_stateType; }
  // Read-only here, like the scroll joins above: the field can be set by derived classes but not
  // by callers.
  virtual int GetTranslucentJoin() const { return m_translucentJoin; }
  virtual void SetAdditionTextXOffset(int v) { m_additionTextXOffset = v; }
  virtual int GetAdditionTextXOffset() const { return m_additionTextXOffset; }

  // Not virtual, unlike the accessors above, so a derived state cannot change what happens when it
  // is called through a base pointer.
  void SetSignedFeedbackFlag(int v) { m_signedFeedback = v; }
  int IsSignedFeedback() const { return m_signedFeedback; }

 protected:
  virtual void Initialize();
  virtual void CopyState(const CControlState& other);
  virtual void CopyFont(const LOGFONTA& font);

  qv::OwnedText m_text;
  unsigned long m_faceColor = 0;
  unsigned long m_literColor = 0;
  unsigned long m_darkerColor = 0;
  unsigned long m_textColor = 0;
  unsigned long m_frameColor = 0;
  unsigned short m_faceColorFlag = 0;
  unsigned short m_textColorFlag = 0;
  unsigned short m_frameColorFlag = 0;
  // The empty braces zero the whole structure, so the height is 0 and the face name is an empty
  // string until SetFont is called.
  LOGFONTA m_font{};
  int m_style = 0;
  int m_frame = 0;
  int m_fringe = 0;
  JUSTIFICATION m_textJustify = JUSTIFY_TOP_LEFT;
  int m_indirectText = 0;
  int m_indirectTextJoin = 0;
  POINT m_textOffset{0, 0};
  int m_darkerLoop = 0;
  int m_literLoop = 0;
  int m_darkerDelta = 0;
  int m_literDelta = 0;
  int m_translucent = 0;
  int m_mode = 0;
  int m_scrollTextJoin = 0;
  int m_signedFeedback = 0;
  int m_scrollTextOffset = 0;
  int m_textStyle = 0;
  unsigned long m_fringeColor = 0;
  // The text contrast and the style contrast start at 25, while the frame contrast starts at 0.
  // Clearing a state to zeros is therefore not the same as making a new one.
  int m_textContrast = 25;
  int m_frameStyle = 0;
  int m_frameContrast = 0;
  int m_styleContrast = 25;
  int m_styleDepth = 0;
  int m_wordWrapped = 0;
  int m_scrollLimited = 0;
  // The four alphas start at 255, full opacity on an 8-bit scale. A new state is thus opaque
  // without a call to the alpha setters, whereas a start at 0 would make it invisible.
  int m_faceAlpha = 255;
  int m_frameAlpha = 255;
  int m_textAlpha = 255;
  int m_textFringeAlpha = 255;
  int m_16BitsGraphic = 0;
  int m_cursorJoin = 0;
  int m_hScrollMode = 0;
  int m_scrollDelayTime = 0;
  int m_scrollDirection = 0;
  int m_scrollRate = 0;
  int m_horiScrollTextJoin = 0;
  int m_stateType = 0;
  int m_scrollDelayTimeJoin = 0;
  int m_scrollDirectionJoin = 0;
  int m_scrollRateJoin = 0;
  int m_translucentJoin = 0;
  int m_additionTextXOffset = 0;
};
