// CDrawObj: the drawable page object that every object class derives from
// (through CDrawRect), and CJoinNumber, the join record it embeds.
//
// The object holds its position, its main join, its inactive and active
// property-state lists and their current entries, its highlighted state
// lists, shape, corner radius and style, name and description texts, its
// group memberships and the page item that owns it. It writes and reads
// the shared part of every object record in the legacy field list
// (Serialize), the current field list (SerializeCurrentFormat) and the
// tagged form (SerializeTaggedFormat).
//
// The virtual operations are declared in the order the object classes
// rely on; operations whose place is fixed but whose name belongs to an
// object class are declared here under a placeholder name that says which
// place they hold.
#pragma once

#include <memory>
#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/sharedtext.h"
#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/logfont.h"
#include "qvcore/object.h"
#include "qvcore/pooledalloc.h"
#include "qvpanelcaps/panelref.h"
#include "qvproperties/property.h"
#include "qvui/hwnd.h"

class CDC;
class CDrawView;
class CDrawObjPropState;
class CDrawObjPropStateList;
class CObjectPage;
class CObjectEditStep;
class CObjectProject;
class CModelHost;
class CObjectResource;
class CObjectResourceManager;
class CJoinTagTarget;
class CControlConversionSink;
class CImageResource;
class CThemeImageSource;
class CPanelPageConversion;
class CProperty;

namespace qv::objects {
class IObjectDialogHolder;
}

// A join number and its name. The join manager fills further fields.
class CJoinNumber : public CObject {
  DECLARE_SERIAL(CJoinNumber)
 public:
  CJoinNumber() = default;
  CJoinNumber(int number, const CString& name) : m_nNumber(number), m_strName(name) {}
  CJoinNumber(const CJoinNumber&) = default;
  CJoinNumber& operator=(const CJoinNumber&) = default;
  ~CJoinNumber() override = default;

  // The join record has no archive form of its own.
  void Serialize(CArchive&) override {}

  // A join with one of its eight use flags (1-8) set: 1 a join the object
  // drives or reads, 5 a mode join, 6 a scrolling-text join.
  static CJoinNumber* WithUse(int number, int useFlag) {
    auto* join = new CJoinNumber(number, CString());
    join->SetUseFlag(useFlag, TRUE);
    return join;
  }
  BOOL GetUseFlag(int which) const { return (which >= 1 && which <= 8) ? m_useFlags[which - 1] : FALSE; }
  void SetUseFlag(int which, BOOL on) {
    if (which >= 1 && which <= 8) m_useFlags[which - 1] = on;
  }

  int GetNumber() const { return m_nNumber; }
  void SetNumber(int number) { m_nNumber = number; }
  const CString& GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }

 private:
  int m_nNumber = 0;
  CString m_strName;
  BOOL m_useFlags[8] = {};
};

// A join highlight of an object: the animation the join manager shows over
// an object that uses a join. The page view creates its window.
class CJoinAnimateCtrl : public CObject {
 public:
  CJoinAnimateCtrl(int tag, int code) : m_nTag(tag), m_nCode(code) {}
  int m_nTag;
  int m_nCode;  // 40, 41 or 42
  BOOL m_bCreated = FALSE;
};

// One navigation arrow of an object on the canvas: a direction (0 up,
// 1 right, 2 down, 3 left) leading to the object from one whose target
// it is, and the place it is shown at (left + 6 * step, top + 5 of the
// object). An arrow plays its clip from its creation on, a frame at a
// time, over and over (the canvas steps it). The arrows live only on the
// canvas.
class CNavigationAnimateCtrl : public CObject {
 public:
  CNavigationAnimateCtrl(int direction, int step) : m_nDirection(direction), m_nStep(step) {}
  int m_nDirection;
  int m_nStep;
  int m_nFrame = 0;
  BOOL m_bPlaying = TRUE;
};

class CDrawObj : public CObject, public IPropertyOwner {
  DECLARE_SERIAL(CDrawObj)
  QV_POOLED_ALLOCATION
 public:
  // What the rows of the object's property tree ask of it: the object, its
  // class id, its page, its project's image resources and its design
  // script (a scripted control has one; other objects have none).
  CDrawObj* GetOwnerObject() override { return this; }
  int GetOwnerClassId() const override { return GetClassID(); }
  CPrjItem* GetOwnerPageItem() const override;
  bool IsOwnerOnHiddenPage() const override;
  CObjectResource* FindOwnerImageResource(const CString& fileName) const override;
  IPropertyScript* GetOwnerScript() override;

  // For reading: every member at its default, then the panel defaults.
  CDrawObj();
  // For drawing on a page at the given position, made for the panel (see
  // GetPanel).
  explicit CDrawObj(const CRect& position, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  CDrawObj(const CDrawObj&) = delete;
  CDrawObj& operator=(const CDrawObj&) = delete;
  ~CDrawObj() override;

  // ---- Virtual operations, in their fixed order -------------------------
  // The legacy field list.
  void Serialize(CArchive& ar) override;
  virtual void MoveToRect(const CRect& rect);
  virtual void CheckSizeAgainstPage();
  virtual BOOL GetShowsActive() const;
  // Clears the shows-active flag of an object without an active state;
  // returns the has-active-state answer.
  virtual BOOL ValidateShowsActive();
  virtual BOOL AssignJoinByClick(int code, int join, int* rememberedChoice);
  virtual void SetJoinForKind(int code, int join);
  virtual int GetJoinForKind(int code) const;
  // The text with every carriage-return and line-feed pair replaced by a blank.
  virtual CString FlattenLineBreaks(const CString& text) const;
  virtual void SetOptionFlagH(int value);
  // Binds the states of the keys (the highlighted lists when `highlighted`
  // is set and they exist) to the resource; inactive states select the
  // image index (0 or 1) first.
  virtual void BindStateImages(CObjectResource* resource, const int* inactiveKeys, int inactiveCount,
                               const int* activeKeys, int activeCount, int imageIndex, BOOL highlighted);
  virtual void OnPropertyChanged(int changeCode);
  virtual void SetTransientValue(int value);
  virtual int GetTransientValue() const;
  virtual void AddNameProperty(CProperty* parent);
  virtual int ReservedQuery19() const;
  virtual void ReservedSlot20(const CString& value);
  virtual int ReservedQuery21() const;
  // Sets the simulation mode to 255 (none) and returns the object.
  virtual CDrawObj* ResetSimulationMode();
  virtual BOOL AddPropState(int key);
  virtual BOOL RemovePropState(int key);
  virtual BOOL RemoveExtraPropStates();
  virtual int ReservedSlot26(int a, int b);
  virtual int ReservedSlot27(int a, int b);
  virtual BOOL AddSecondPropState(int key);
  virtual BOOL RemoveSecondPropState(int key);
  virtual BOOL RemoveExtraSecondPropStates();
  virtual int ReservedSlot31(int a, int b);
  virtual int ReservedSlot32(int a, int b);
  // Join tags of debug output (none for release output or compiler types
  // 5, 6, 9, 10 and 14); AddJoinTag returns the tag's rectangle.
  virtual void AddJoinTags(CJoinTagTarget* page, int kind, int number);
  virtual CRect AddJoinTag(CJoinTagTarget* page, int kind, const CRect& rect, int number);
  // Sets the compress-on-upload flag of the states bound to the item; the
  // active count when the object has an active state, else 0.
  virtual int SetImageCompression(CObjectResource* item, BOOL flag);
  virtual CString ExportJoinList();
  virtual int ReservedQuery37() const;
  virtual BOOL CanAddHighlightedInactiveState(int key);
  virtual BOOL RemoveHighlightedInactiveState(int key);
  virtual BOOL RemoveHighlightedInactiveStates();
  virtual int ReservedSlot41(int a, int b);
  virtual int ReservedSlot42(int a, int b);
  virtual BOOL CanAddHighlightedActiveState(int key);
  virtual BOOL RemoveHighlightedActiveState(int key);
  virtual BOOL RemoveHighlightedActiveStates();
  virtual int ReservedSlot46(int a, int b);
  virtual int ReservedSlot47(int a, int b);
  virtual BOOL IsHighlighted() const;
  // Values of buttons, sliders, subpage references and lists.
  virtual int GetObjectValue49() const;
  virtual void SetObjectValue50(int value);
  virtual int GetObjectValue51() const;
  virtual void SetObjectValue52(int value);
  virtual int GetObjectValue53() const;
  virtual void SetObjectValue54(int value);
  virtual int GetObjectValue55() const;
  virtual void SetObjectValue56(int value);
  virtual int GetObjectValue57() const;
  virtual void SetObjectValue58(int value);
  virtual int GetObjectValue59() const;
  virtual void SetObjectValue60(int value);
  virtual int GetObjectValue61() const;
  virtual void SetObjectValue62(int value);
  virtual int ObjectQuery63(int value);
  virtual int ObjectQuery64(int value);
  virtual int ObjectQuery65(int value);
  virtual int GetObjectValue66() const;
  // Texts of the object classes; 68 is the navigation name.
  virtual void SetObjectText67(const CString& text);
  virtual CString GetNavigationName() const;
  // Stores a navigation name without checks (objects that keep one).
  virtual void StoreNavigationName(const CString& /*name*/) {}
  virtual CString GetObjectText69() const;
  virtual void SetObjectText70(const CString& text);
  virtual CString GetObjectText71() const;
  virtual void SetObjectText72(const CString& text);
  virtual CString GetObjectText73() const;
  virtual void SetObjectText74(const CString& text);
  virtual CString GetObjectText75() const;
  virtual void SetObjectText76(const CString& text);
  // Navigation values.
  virtual int GetNavigationValue77() const;
  virtual void SetNavigationValue78(int value);
  virtual int GetNavigationValue79() const;
  virtual void SetNavigationValue80(int value);
  virtual int GetNavigationValue81() const;
  virtual void SetNavigationValue82(int value);
  virtual int GetNavigationValue83() const;
  virtual void SetNavigationValue84(int value);
  virtual CString GetObjectText85() const;
  virtual void SetObjectText86(const CString& text);
  virtual CString GetObjectText87() const;
  virtual void SetObjectText88(const CString& text);
  virtual CString GetObjectText89() const;
  virtual void SetObjectText90(const CString& text);
  virtual CString GetObjectText91() const;
  virtual void SetObjectText92(const CString& text);
  virtual int GetNavigationValue93() const;
  virtual void SetNavigationValue94(int value);
  virtual int GetNavigationValue95() const;
  virtual void SetNavigationValue96(int value);
  virtual int GetNavigationValue97() const;
  virtual void SetNavigationValue98(int value);
  virtual int GetNavigationValue99() const;
  virtual void SetNavigationValue100(int value);
  virtual int GetNavigationValue101() const;
  virtual void SetDefaultFocus(BOOL on);
  virtual int GetNavigationValue103() const;
  virtual void SetNavigationValue104(int value);
  virtual int SetNavigationName(const CString& name);
  virtual BOOL CanDeleteState(int key);
  virtual void ReservedSlot107();
  virtual void ReservedSlot108();
  virtual void ReservedSlot109(const CString& a, const CString& b);
  virtual void ReservedSlot110(const CString& a);
  virtual void ReservedSlot111(int a, int b, int c, int d, int e);
  virtual CString GetObjectName() const;
  virtual void SetObjectName(const CString& name);
  virtual int ReservedSlot114(int a, int b, int c);
  virtual void SetObjectValue115(int value);
  virtual int GetObjectValue116() const;
  virtual void SetObjectValue117(int value);
  virtual int GetObjectValue118() const;
  virtual void SetObjectValue119(int value);
  virtual int GetOptionValueJ() const;
  virtual void SetOptionValueJ(int value);
  virtual int GetOptionValueK() const;
  virtual void SetOptionValueK(int value);
  virtual void ShowObjectProperties(CDrawView* view);
  virtual void SetDefaultProperties();
  virtual void OffsetJoinsForPaste();
  virtual void ReservedSlot127(int a);
  // Creates the object's default property states (the states it lacks).
  virtual void CreateDefaultStates();
  virtual int GetHandleCount();
  virtual CPoint GetHandle(int handle);
  virtual int GetHandleCursor(int handle);
  virtual int GetMainJoin() const;
  virtual void SetMainJoin(int number);
  // The sound of the object's primary join (the join it presses): its
  // number (1, the default sound) and its data (not owned). Kept while the
  // program runs; objects with the same primary join share one sound.
  virtual BOOL CanCarrySound() const;
  virtual int GetPrimaryJoin() const { return GetMainJoin(); }
  int GetSoundNumber() const { return m_nSoundNumber; }
  void SetSoundNumber(int number) { m_nSoundNumber = number; }
  const CObject* GetSoundData() const { return m_pSoundData; }
  void SetSoundData(const CObject* data) { m_pSoundData = data; }
  virtual void SetShape(int shape);
  virtual int GetShape() const;
  virtual void SetStyle(int style);
  virtual int GetStyle() const;
  virtual CString GetDescription() const;
  virtual void SetDescription(const CString& text);
  virtual void ReservedSlot140();
  virtual void ReservedSlot141(int a, int b);
  // The states bound to the item let go of it (the item hears which), then
  // the images are loaded again.
  virtual void RefreshStateImages(CObjectResource* item, int imageIndex);
  // Puts a resource back into the places the object kept for it when it
  // let go of it (the record the resource keeps, replayed when the
  // resource returns to the project): the positions in the inactive and
  // active lists (an animation's frame positions in the first), the image
  // index and the highlighted-list flag. The base binds the states at
  // those places to the resource again.
  virtual void RestoreResourceUses(CObjectResource* item, const std::vector<int>& inactive,
                                   const std::vector<int>& active, int imageIndex, BOOL highlighted);
  // Every image place bound to the old resource takes the new one; with no
  // new one the places let go of the old resource, which hears which (so
  // that RestoreResourceUses can put it back). The base has no places.
  virtual void ReplaceResourceRefs(CObjectResource* /*oldItem*/, CObjectResource* /*newItem*/) {}
  // After one property of the shown look was edited (the property's id):
  // kinds that keep several looks alike copy it into the others.
  virtual void CopyCurrentStateLook(int /*propertyId*/) {}
  virtual void RefreshStateImagesAndNotify(CObjectResource* item, CObjectResourceManager* manager, int imageIndex);
  virtual BOOL HasText() const;
  virtual BOOL ShowsSelectionOutline() const;
  virtual void Draw(CDC* dc, int left, int top, int right, int bottom);
  virtual void DrawTracker(CDC* dc, int state);
  // Makes left <= right and top <= bottom in the position rectangle.
  virtual void NormalizePosition();
  virtual void MoveTo(const CRect& rect, CDrawView* view);
  virtual void MoveHandleTo(int handle, CPoint point, CDrawView* view);
  virtual void OffsetPosition(int dx, int dy);
  virtual int ReservedSlot151(int a);
  virtual int ReservedQuery152() const;
  virtual int HitTest(int x, int y, CDrawView* view, BOOL selected);
  virtual BOOL Intersects(const CRect& rect);
  virtual BOOL HitTestPagePosition(int x, int y);
  virtual int ShowPropertiesDialog(HWND parent);
  virtual CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE);
  virtual void CopyPropertiesTo(CDrawObj* target);
  virtual void ReservedSlot159(int a);
  // The object's type id (0 for the base).
  virtual int GetClassID() const;
  virtual BOOL CanDelete(int key, int flags);
  // The current field list.
  virtual void SerializeCurrentFormat(CArchive& ar);
  // The tagged form.
  virtual void SerializeTaggedFormat(CArchive& ar);
  // The object's type name: the string-table text 51234 + type id, else "Unknown".
  virtual CString GetTypeName() const;
  virtual int GetObjectKindCode() const;
  // Sets the object file version to the program's build number and
  // returns the number of tagged fields for it.
  virtual int GetTaggedFieldCount(int version);
  virtual int ReservedSlot167(int a);
  virtual void ShowThemePropertiesDialog(int value);
  virtual void CopyStatesFrom(CDrawObj* source, int key, int option);
  virtual void DetachThemeStyle(CDrawObj* source, int key, int option);
  virtual void ApplyThemeStyles();
  virtual void SetOptionValueD(int value);
  virtual int GetOptionValueD() const;
  virtual void GetImageNames(CStringArray& names);
  virtual void ConvertImagesToJpeg();
  virtual int CountImageUses(const CString& fileName);
  virtual void ReservedSlot177();
  virtual BOOL MatchDigitalJoin(int join, BOOL show, int tag, int offset);
  virtual BOOL MatchAnalogJoin(int join, BOOL show, int tag, BOOL* found1, BOOL* found2, BOOL* found3, int offset);
  virtual BOOL MatchSerialJoin(int join, BOOL show, int tag, int offset);
  virtual int ReservedSlot181(int a, int b, int c);
  virtual void RemoveJoinAnimateCtrl(int tag);
  virtual void AddJoinAnimateCtrl(int tag, int code);
  virtual void RemoveAllJoinAnimateCtrls();
  virtual BOOL GetDigitalJoins(CObList* list, int offset);
  virtual BOOL GetSerialJoins(CObList* list, int offset);
  virtual BOOL GetAnalogJoins(CObList* list, int offset);
  // Whether the current panel's type of the object takes part in the
  // configuration tool's check of digital joins, or of analog joins (never
  // on panel codes 5 and 8).
  virtual BOOL HasDigitalJoinCheck() const;
  virtual BOOL HasAnalogJoinCheck() const;
  virtual int ReservedSlot188(int a);
  virtual int ReservedQuery189() const;
  virtual int ReservedQuery190() const;
  virtual int ReservedQuery191() const;
  virtual int SetCurrentTransparentColor(COLORREF color);
  virtual int ReservedQuery193() const;
  virtual void ReservedSlot194(int a);
  virtual int CompileForPanel(CPanelPageConversion* page);
  virtual int ReservedQuery196() const;
  virtual int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                                int oldHeight, int oldValue, const CString& sourceType, int scaling);
  virtual int CheckTextStyleSupport(int style, int propertyBase, BOOL warn, const char* stateLabel, int mode,
                                    const CString& panelType);
  virtual CString GetTextStyleName(int value);
  virtual int GetTextStyleValue(const CString& name);
  virtual int CountChar(char character, const CString& text);
  virtual CString GetShapeName(int value);
  virtual int GetShapeValue(const CString& name);
  virtual int CheckShapeSupport(int shape, const CString& panelType, BOOL warn);
  virtual int ReservedQuery205() const;
  virtual int ReservedQuery206() const;
  virtual void ReservedSlot207();
  virtual CSize GetPageSize() const;
  virtual void SetPageSize(int cx, int cy);
  virtual void ReservedSlot210(int a, int b, int c);
  virtual void ReservedSlot211(int a);
  // Rebuilds the images (emptied first) from the image of the first state
  // the object shows, as the theme draws it; nothing when the object
  // offers no graphics.
  virtual void LoadImageResources(std::vector<std::unique_ptr<CImageResource>>& images, CThemeImageSource* theme);
  // The state's transparent colour snapped to its loaded image's colours;
  // 0 when the state has no loaded image.
  virtual int RefreshTransparentColor(CDrawObjPropState* state, int a, int b);
  virtual int ReservedSlot214(int a);
  virtual CDrawObj* HitTestPoint(int x, int y);
  virtual CString GetInfoText(CObjectPage* subpageReference);
  virtual void AppendPageFlipInfo(CStringArray& lines, const CString& label);
  // A script object's property tree: the resource values naming the old
  // resource's file name ("" without one) name the new one's ("<None>"
  // without one); the grid shows the object again when any changed. Only
  // script objects with a tree have anything to replace.
  virtual void ReplaceResourceInProperties(CObjectResource* oldResource, CObjectResource* newResource);
  // The pages a page flip of this object may lead to: the document's listed
  // pages that are no subpage, window layout, sound-manager page or the
  // object's own page, into `names` (as the dialog's list shows them);
  // answers the index of `name` among them (-1 when none).
  int FillPageComboBox(const CString& name, CStringArray& names) const;
  // The navigation entry lists: the first `count` values of the source
  // (0 where it has fewer; empty without a source), the old list dropped;
  // and a list of `count` values ending in `value` after the first
  // `count - 1` of the given list (0 where it has fewer).
  static std::vector<int> DuplicateIntArray(std::vector<int> old, int count, std::vector<int> source);
  static std::vector<int> AppendToIntArray(std::vector<int> list, int count, int value);
  virtual void AppendDigitalJoinInfo(CStringArray& lines, const CString& label, const int* offsets);
  virtual void GetJoinInfoText(CStringArray& lines, const CString& label, const CString& label2, const int* offsets);
  virtual void AppendModeJoinInfo(CStringArray& lines, BOOL active, const CString& label, const int* offsets);
  virtual void GetFeedbackTypeText(CStringArray& lines, const CString& label);
  virtual void GetJoinOffsetText(CStringArray& lines);
  virtual int GetDigitalJoinOffset() const;
  virtual int GetAnalogJoinOffset() const;
  virtual int GetSerialJoinOffset() const;
  virtual int GetHelpId();
  // Panel capability queries.
  virtual BOOL SupportsAntiAliasing();
  virtual BOOL SupportsThemeStyles();
  virtual BOOL SupportsStateSync();
  virtual BOOL HasActiveState();
  virtual BOOL HasModes();
  virtual BOOL SupportsShape();
  virtual BOOL IsShapeAllowed(int shape);
  virtual BOOL SupportsCornerRadius();
  virtual BOOL IsStyleShapeAllowed(int style, int shape);
  // The click-assign tool's style option applies to the object only when
  // TRUE.
  virtual BOOL SupportsStyle();
  virtual BOOL SupportsStateStyle();
  virtual BOOL AllowsStateStyleOnRichPanel();
  virtual BOOL SupportsFrame();
  virtual BOOL SupportsFrameStyle();
  virtual BOOL SupportsFaceColor();
  virtual BOOL SupportsTransparentFace();
  virtual BOOL SupportsFrameColor();
  virtual BOOL SupportsTextColor();
  virtual BOOL SupportsBackgroundColor();
  virtual BOOL SupportsText();
  virtual BOOL SupportsTextEntry();
  virtual BOOL SupportsFontAttributes();
  virtual BOOL SupportsIndirectText();
  virtual BOOL SupportsScrollingText();
  virtual BOOL SupportsTextStyle();
  virtual BOOL SupportsTextStyleDialog();
  virtual BOOL SupportsTextAlignment();
  virtual int ReservedQuery254();
  virtual BOOL HasPageFlip();
  virtual BOOL HasDigitalJoin();
  virtual BOOL HasAnalogJoin();
  virtual BOOL HasSerialJoin();
  virtual BOOL HasScrollingTextJoin();
  virtual BOOL HasStateJoin();
  virtual int ReservedQuery261();
  virtual BOOL SupportsGraphics();
  virtual BOOL SupportsGraphicAlignment();
  virtual BOOL SupportsGraphicTransparentColor();
  virtual BOOL SupportsGraphicProperty1604();
  virtual BOOL HasCursorJoin();
  virtual BOOL SupportsDigitalScrollingText();
  virtual BOOL ImageHasStates();
  virtual BOOL SupportsTransparentColor();
  virtual int ReservedQuery270();
  virtual BOOL IsProtected() const;
  virtual void FitStateImage(CDrawObjPropState* state);
  virtual void ReservedSlot273(int a, int b);
  virtual void NormalizeNewRect();
  virtual void ReservedSlot275(int a, int b);
  virtual void ReservedSlot276(int a, int b, int c, int d, int e, int f, int g);
  virtual BOOL HasAnalogMainJoin() const;

  // ---- Non-virtual operations ------------------------------------------
  // ---- Geometry, selection marks, locking and groups --------------------
  // 8 when the object is drawn 8 pixels beyond its rectangle to the right
  // and below (panel code 1 with style 2 or 3, codes 3 and 4 with style 1
  // or 2), else 0.
  int GetOutlineMargin() const;
  // The handle's 6 by 6 rectangle around its point (through the view's
  // window coordinates when a view is given), normalised.
  CRect GetHandleRect(int handle, CDrawView* view);
  // The point the last MoveHandleTo took (snapped to the grid when the
  // page snaps).
  CPoint GetLastSnappedPoint() const { return m_lastSnappedPoint; }
  // The handle HitTest found last.
  int GetLastHitHandle() const { return m_nRuntime5; }
  // The resizing flag (set while the object is being resized or while its
  // drawing fixes its own size); kinds that follow their image's aspect
  // ratio switch the aspect-keeping resize on when it is cleared. Neither
  // is stored.
  virtual void SetResizing(int on) { m_bResizingNow = on; }
  int IsResizing() const { return m_bResizingNow; }
  int KeepsAspectOnResize() const { return m_bAspectResize; }
  int GetAspectResizeHandle() const { return m_nAspectResizeHandle; }
  // The selection tool marks the object while one of its handles (1 to 8)
  // is dragged (tracking mode 1) and clears the mark (0, no handle) when
  // the drag ends; the handle is the one the aspect-keeping resize follows.
  void SetResizeTracking(int mode, int handle) {
    m_nResizeTracking = mode;
    m_nAspectResizeHandle = handle;
  }
  int GetResizeTracking() const { return m_nResizeTracking; }
  // Fits the rectangle being sized to the ratio the object keeps (an
  // image's width to height given, or taken from the object's own image
  // when either is 0); the base keeps none.
  virtual void ConstrainResizeRect(int width, int height, CRect& rect);
  BOOL IsInsidePage();
  // What the caller does with an object off its page: 4 no warning wanted,
  // 2 or 3 on the page (2 for script objects), else the off-page dialog's
  // answer (2 without asking on compiler type 13).
  int CheckOffPage();
  void DrawLockMark(CDC* dc, int x, int y);
  BOOL DrawGroupLabel(CDC* dc, int groupId);
  // Has the page redraw the object.
  void Invalidate();
  void DeselectAndRedraw(const CRect& rect);
  BOOL IsFirstSelected();
  // Whether the canvas may pick the object under the pointer and its view
  // select it: every object may, a subpage reference as its own flag says
  // (one the designer made not pickable lets the objects below it be
  // picked through it).
  virtual BOOL IsPickable() const { return TRUE; }
  // Protected objects, objects of template documents and objects with the
  // locked flag are locked: moves and arrange commands leave them alone.
  BOOL IsLocked() const;
  // Group membership: innermost first.
  void AddGroup(int groupId);
  // 0 without groups; else the group opened for editing, else the outermost.
  int GetGroupId() const;
  void RemoveOutermostGroup();
  void LeaveAllGroups();
  // Forgets the memberships without telling the page (a record about to be
  // read into the object brings its own, since reading appends them).
  void ForgetGroups();
  // Leaves every group; a group left without members is deleted by the page.
  void LeaveGroupsOnDelete();

  // The state the object shows: the current active state when it shows its
  // active look, else the current inactive state.
  CDrawObjPropState* GetShownState();

  // ---- Join highlights ---------------------------------------------------
  BOOL HasJoinAnimateCtrl(int tag) const;
  // The object's highlights (null while it has none).
  const CObList* GetJoinAnimateCtrls() const { return m_pJoinAnimateCtrls.get(); }
  // Has the view create every highlight of the tag not created yet, at
  // (x + 5, y + 5) of the page.
  void ShowJoinAnimateCtrls(CDrawView* view, int x, int y, int, int, int tag);

  // ---- Identity and information text ---------------------------------------
  // Gives the object the outside graphics tool's id (unregistering the old
  // one from the document, registering a new one above 0).
  void SetUniqueId(int id);
  // The lines of the object's information text joined by "\r\n"; the
  // widest line's width (measured with the context) into width. The
  // offsets are the digital, analog and serial join offsets of a subpage
  // reference (null: none).
  CString BuildInfoText(CDC* dc, int* width, const int* offsets);

  // ---- Compile support ---------------------------------------------------
  // 1 for texts aligned left (alignments 1, 4, 7), 2 for right (2, 5, 8),
  // else 0.
  int GetTextColumnClass(CDrawObjPropState* state);
  void SetAll16BitsGraphic(int value);
  // Arial, or the panel font of compiler type 13.
  void GetDefaultFont(LOGFONTA* font);
  // The place of a join tag of the kind (0 and 1 bottom right, 2-4 bottom
  // left), 8 pixels wider for every digit after the first, and the number
  // it shows.
  CRect GetJoinTagRect(int kind, const CRect& position, int number) const;
  int GetJoinTagNumber(int kind, int number) const;

  // ---- Text measuring of the compile ------------------------------------------
  // One character measured with the context's font: its A, B and C widths
  // (B takes in C and A for underlined or struck-out fonts), the first
  // inked row and the inked height, and the advance. 0 (and the compile
  // error "font size is too big.") when the font gives no glyph size.
  struct CGlyphMeasure {
    int a = 0, b = 0, c = 0;
    int inkTop = 0, inkHeight = 0;
    int advance = 0;
  };
  int MeasureGlyph(HDC dc, unsigned char character, CGlyphMeasure& out);
  // The text broken with "\r\n" before the word that would make a line
  // wider than the object less its margin (between characters for a
  // single word); the text itself when the state does not wrap words.
  CString WrapText(const CString& text, HDC dc, CDrawObjPropState* state);
  // The sum of the first `length` characters' advances, each plus the
  // absolute spacing; 0 for an empty text.
  int MeasureRenderedTextWidth(const CString& text, int length, const LOGFONTA& font, int* spacing);

  // ---- Navigation --------------------------------------------------------
  // Before a navigation name goes (mode 0 emptied, 1 navigation switched
  // off, 2 the object deleted): asks once when other objects of the page
  // lead to it, then clears those targets and entries (an undo action of
  // type 4 per changed object into the step). FALSE when the user says no
  // (nothing changed).
  BOOL ChangeNavigationName(int mode, const CString& name, CObjectEditStep* step);
  // Marks the object as its page's default focus (or clears the mark): the
  // page's previous default-focus object loses it, and an unnamed object
  // gets a navigation name. TRUE when another object had the mark.
  BOOL MakeDefaultFocus(BOOL on);
  // The object's default-focus mark.
  BOOL IsDefaultFocus() const { return m_nOptionF != 0; }
  // Whether the object can be its page's default focus: push buttons, and
  // subpage references on panels of navigation mode 2.
  BOOL IsFocusable() const;
  // The object's "supports navigation" option (FALSE for objects without
  // navigation; the kinds with navigation answer their own option).
  virtual BOOL IsNavigationEnabled() const;
  // Shows on the canvas where the object's navigation leads: every object
  // of the page named by one of its four targets gets an arrow of that
  // direction; an object without navigation support is told so first.
  // The page's views are updated for the object.
  void ShowNavigationArrows();
  // Removes the object's navigation arrows.
  void DestroyNavigationAnimateCtrls();
  // The object's arrows (null while it has none).
  const CObList* GetNavigationArrows() const { return m_pNavigationArrows.get(); }

  // ---- Looks and theme styles ----------------------------------------------
  // Takes the source's theme style name, shape, style, anchor flags, extra
  // text F, synchronized-states flag, runtime value 2, option value I,
  // aliased flag and corner radius, and its description unless the program
  // keeps descriptions.
  void CopyBaseAppearanceFrom(const CDrawObj& source);
  // The looks of one state key from another object: the base appearance,
  // then the inactive state of the key (and the active one, for an object
  // with an active look) take the looks of the source's first inactive
  // (active) state.
  void CopyKeyLooksFrom(CDrawObj& source, int key);
  // Follows the project theme's style of that name (when there is one).
  void ApplyThemeStyleByName(const CString& name);
  void ClearThemeStyleNames();
  // Brings the object's style names in line with the project theme.
  void ReconcileThemeStyles();
  // Gives the state the object shows the image, as one undo step.
  void SetCurrentStateImage(const CString& name);
  // The states bound to the resource let go of it, and the resource keeps
  // where they were (the places RestoreResourceUses binds again); the
  // number of states that let go.
  int ReleaseStateImages(CObjectResource* item);
  // The lists whose states count: inactive, active (when the object has an
  // active look), and both highlighted lists when both exist.
  class CountedStateLists {
   public:
    void Add(CDrawObjPropStateList* list) { m_lists[m_count++] = list; }
    CDrawObjPropStateList* const* begin() const { return m_lists; }
    CDrawObjPropStateList* const* end() const { return m_lists + m_count; }
    int size() const { return m_count; }

   private:
    CDrawObjPropStateList* m_lists[4] = {};
    int m_count = 0;
  };
  CountedStateLists GetCountedStateLists();
  BOOL HasHighlightedLists() const { return m_pHighlightedInactiveStates && m_pHighlightedActiveStates; }

  // ---- Panel checks ------------------------------------------------------
  // Tells the user that the object cannot be converted; returns 0.
  int WarnCannotConvert();
  // The object's place on a page converted from the old size to the new
  // one by the page's resize mode (0 reposition, 1 crop, 2 scale): unless
  // cropped, left and top keep their share of the page; scaled, width and
  // height too (each truncated toward zero); the corners are put in order
  // first, except for a line. Nothing moves when the sizes are equal, and
  // a coordinate stays where an old size of 0 gives nothing to scale by.
  // Returns whether the sizes differ (the object was given its place).
  bool ConvertPositionForPage(int newWidth, int newHeight, int oldWidth, int oldHeight, int scaling);
  // The corner radius in pixels (9 outside the rich family).
  int GetCornerRadiusPixels() const;
  // The corner radius index as the records keep it: 0 to 5, an index into
  // the radius table; any other value is taken as the default, 2.
  static int CornerRadiusIndexInRange(int index) { return index >= 0 && index <= 5 ? index : 2; }

  // The group sub-record that both field lists embed.
  void SerializeGroups(CArchive& ar);
  // Resets the corner radius of objects of files up to 3117 when the
  // document's panel type is outside the few that kept their radius
  // (current field list); nothing without a document.
  void FixLegacyCornerRadius(const CObjectProject* document);
  // The tagged form's twin of FixLegacyCornerRadius (it also keeps the
  // radius of panels that keep it in the tagged form only): the panel is
  // that of the project the record is read into; nothing without one.
  void RepairLegacyCornerRadius(const CObjectProject* document);

  // The panel's answer for a property of this object: tells the panel
  // library the object's type id as its current object first.
  int IsPropSupported(int propertyId, int value);

  // The state of that key: -1 the current one, 0 the list head, another
  // key the state with that key; null when none.
  CDrawObjPropState* GetInactivePropState(int key);
  CDrawObjPropState* GetActivePropState(int key);
  CDrawObjPropState* GetInactiveThemePropState(int key);
  CDrawObjPropState* GetActiveThemePropState(int key);

  // The owned state lists (null when the object class made none).
  CDrawObjPropStateList* GetInactiveStateList() const { return m_pInactiveStates.get(); }
  CDrawObjPropStateList* GetActiveStateList() const { return m_pActiveStates.get(); }
  CDrawObjPropStateList* GetHighlightedInactiveStateList() const { return m_pHighlightedInactiveStates.get(); }
  CDrawObjPropStateList* GetHighlightedActiveStateList() const { return m_pHighlightedActiveStates.get(); }
  // Gives the object a list (replacing and deleting the one it had).
  void SetInactiveStateList(std::unique_ptr<CDrawObjPropStateList> list);
  void SetActiveStateList(std::unique_ptr<CDrawObjPropStateList> list);
  void SetHighlightedInactiveStateList(std::unique_ptr<CDrawObjPropStateList> list);
  void SetHighlightedActiveStateList(std::unique_ptr<CDrawObjPropStateList> list);
  // Makes the state of that key current (and stores the key); the object.
  CDrawObj* SelectInactiveState(int key);
  CDrawObj* SelectActiveState(int key);
  CDrawObj* SelectInactiveThemeState(int key);
  CDrawObj* SelectActiveThemeState(int key);
  // The number of states of the list (0 without one), kept in the object
  // as its state count too.
  int GetInactiveStateCount();
  int GetActiveStateCount();
  // The join that switches the object to its active state (0: none).
  int GetActiveStateJoin() const { return m_nActiveModeJoin; }
  void SetActiveStateJoin(int join) { m_nActiveModeJoin = join; }

  // Binds the object to its page: page item, page size and the document's
  // file version.
  void SetPageItem(CObjectPage* pageItem);
  CObjectPage* GetPageItem() const { return m_pPageItem; }
  // The document of the object's page; null without a page.
  CObjectProject* GetDocument() const;
  // The panel the object asks about: its project's (the project of its
  // page), else the panel it was made or read for. An object of no project
  // made for no panel (by code that names none) asks the panel type that
  // is current in the panel library (qv::model::ReadOrCurrentPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // The panel the object was made or read for: the factory's, the one of
  // the project whose archive it was read from, its source's for a copy.
  void SetMadeForPanel(const qvpanelcaps::PanelRef& panel) { m_madeFor = panel; }
  const qvpanelcaps::PanelRef& GetMadeForPanel() const { return m_madeFor; }
  // The host told of the object's deletion (see m_pOwnerHost).
  CModelHost* GetOwnerHost() const { return m_pOwnerHost; }
  // What holds an object that lies on no project's page (its theme, the
  // object defaults) and lends it the dialogs it shows; null for none.
  void SetDialogHolder(const qv::objects::IObjectDialogHolder* holder) { m_pDialogHolder = holder; }
  const qv::objects::IObjectDialogHolder* GetDialogHolder() const { return m_pDialogHolder; }

  const CRect& GetPosition() const { return m_position; }
  int GetWidth() const { return m_position.Width(); }
  int GetHeight() const { return m_position.Height(); }
  // Moves the left edge alone (the right edge stays).
  void SetLeft(int left) { m_position.left = left; }
  // The number of groups the object belongs to (0: none).
  int GetGroupCount() const { return static_cast<int>(m_groupIds.GetSize()); }
  // The bounds of the object's group as last recorded on the object.
  void GetGroupRect(CRect& rect) const { rect = m_groupRect; }
  void SetGroupRect(const CRect& rect) { m_groupRect = rect; }
  // The page-flip name of the push-button kinds that keep one; the other
  // kinds keep none and ignore it.
  virtual void SetJumpPageName(const CString& /*name*/) {}
  // The hard-key option list: names separated by ";" (blanks allowed),
  // among them "ImageSize=" width "x" height; empty when none.
  CString GetHardKeyOptions() const { return m_strExtraF; }
  void SetHardKeyOptions(const CString& options) { m_strExtraF = options; }
  // The mode value of the object's record; the hard-key tabs leave out an
  // object whose value is 1.
  int GetModeValue() const { return m_nOptionP; }
  CJoinNumber& GetMainJoinRecord() { return m_mainJoin; }
  const CJoinNumber& GetMainJoinRecord() const { return m_mainJoin; }
  int GetObjectFileVersion() const { return m_nFileVersion; }
  void SetObjectFileVersion(int version) { m_nFileVersion = version; }
  BOOL IsLockedFlag() const { return m_bLocked; }
  BOOL GetDefaultEffect() const { return m_bDefaultEffect; }
  void SetDefaultEffect(BOOL on) { m_bDefaultEffect = on; }
  // The signed-touch flag: a touch of a slider gives signed values. The
  // object record has no place for it (a saved project loses it), so an
  // object whose flag was never given says so (HasSignedTouch false).
  int IsSignedTouch() const { return m_bSignedTouch > 0 ? 1 : 0; }
  BOOL HasSignedTouch() const { return m_bSignedTouch >= 0; }
  void SetSignedTouch(int on) { m_bSignedTouch = on ? 1 : 0; }
  void CopySignedTouchFrom(const CDrawObj& source) { m_bSignedTouch = source.m_bSignedTouch; }
  // The object's graphics-copy flag (option flag G): with it cleared and
  // the application's graphics-copy option on, copies of the object's
  // looks leave their image part alone.
  int GetGraphicsCopyFlag() const { return m_nOptionFlagG; }
  CObject* GetAttachedObject() const { return m_pAttached.get(); }
  // The property tree the property grid built for the object (cached; the
  // object owns it).
  CProperty* GetPropertyTree() const { return m_pPropertyTree.get(); }
  void SetPropertyTree(std::unique_ptr<CProperty> tree);
  // Where the property grid stood on the object's tree (its selected line
  // and its top line), for the objects that keep it; the base object
  // keeps nothing and answers 0.
  virtual void SetGridSelectedRow(int /*line*/) {}
  virtual void SetGridTopRow(int /*line*/) {}
  virtual int GetGridSelectedRow() const { return 0; }
  virtual int GetGridTopRow() const { return 0; }
  void SetAttachedObject(std::unique_ptr<CObject> object) { m_pAttached = std::move(object); }

  // ---- Members (the record fields are public for the object classes) ----
  CRect m_position;
  CJoinNumber m_mainJoin;
  int m_nSoundNumber = 1;
  const CObject* m_pSoundData = nullptr;
  int m_bPanelDescribedJoin = 0;
  // Left out of the property grid's selection (not stored).
  int m_bNoGrid = 0;
  int m_nShape = 3;
  int m_nCornerRadius = 2;
  // What a control's design script sets on its objects (not stored): the
  // visibility setting (0 or 1), the state flag and the two
  // join-visibility flags.
  int m_bVisibleSetting = 1;
  int m_bStateFlag = 0;
  int m_bJoinVisible[2] = {0, 0};
  int m_nStyle = 0;
  int m_bShowsActive = 0;
  int m_nLegacyOption = 1;
  CSize m_pageSize;
  CString m_strDescription;
  // The project the object was made in, as its record names it: the same
  // text for nearly every object of a project, kept once for all of them.
  qv::SharedText m_strProjectFilePath;
  int m_bSyncStates = 1;
  int m_bLocked = 0;
  int m_nInactiveModeJoin = 0;
  int m_nActiveModeJoin = 0;
  int m_nInactiveStateCount = 1;
  int m_nActiveStateCount = 1;
  int m_nCurrentInactiveKey = 0;
  int m_nCurrentActiveKey = 0;
  CDrawObjPropState* m_pCurrentInactiveState = nullptr;
  CDrawObjPropState* m_pCurrentActiveState = nullptr;
  int m_nOptionA = 1;
  int m_nOptionB = 0;
  int m_nOptionC = 0;
  int m_nSimulationMode = 255;
  int m_bDefaultEffect = 0;
  int m_nOptionD = 0;
  CString m_strThemeStyle;
  int m_nRuntime1 = 0;
  int m_nRuntime2 = 1;
  int m_nThemeDialogValue = 0;
  int m_nRuntime4 = 0;
  CDrawObjPropState* m_pCurrentHighlightedInactiveState = nullptr;
  CDrawObjPropState* m_pCurrentHighlightedActiveState = nullptr;
  int m_nCurrentHighlightedInactiveKey = 0;
  int m_nCurrentHighlightedActiveKey = 0;
  int m_bHighlighted = 0;
  int m_nOptionF = 0;
  CString m_strExtraA;
  int m_nRuntimeFlag1 = 0;
  int m_nRuntimeFlag2 = 0;
  int m_nLegacyOption2 = 0;
  int m_nOptionFlagG = 0;
  int m_nOptionFlagH = 0;
  int m_nFileVersion = 0;
  int m_nRuntime5 = 0;
  int m_nStackIndex = 0;
  int m_nTransientValue = 0;
  int m_nCopiedValue = 0;
  int m_nKelvoObjectId = 0;
  int m_nRuntime6 = 0;
  CString m_strExtraB;
  int m_nOptionI = 0;
  int m_bAliased = 0;
  int m_bSignedTouch = -1;  // not stored; -1 until given
  int m_nRuntime7 = 0;
  int m_nRuntime8 = 0;
  CString m_strObjectName;
  int m_bScriptChild = 0;
  CString m_strExtraC;
  CString m_strExtraD;
  int m_nOptionJ = 1;
  int m_nOptionK = 0;
  int m_nTouchIndex = 0;
  int m_nOptionL = 1;
  int m_nOptionM = 0;
  int m_nOptionN = 1;
  int m_nOptionO = 0;
  CString m_strExtraE;
  int m_bSavedShowsActive = 0;
  CArray<int, int> m_groupIds;
  CStringArray m_groupNames;
  int m_bGroupLabel = 1;
  int m_nAnchorFlags = 0;
  int m_nOptionP = 0;
  int m_nIndexAndEditType = 0;
  CString m_strExtraF;
  CString m_strExtraG;
  // Not stored: the resizing flag, the aspect-keeping resize and the
  // handle that resize follows (1 to 8, 5 the bottom-right corner).
  int m_bResizingNow = 0;
  CRect m_groupRect;  // not stored
  int m_bAspectResize = 0;
  int m_nAspectResizeHandle = 0;
  int m_nResizeTracking = 0;

 protected:
  // Clears the current-state pointers that point into the list (before
  // the list is replaced or deleted).
  void ForgetCurrentStates(const CDrawObjPropStateList* list);

 private:
  void ApplyPanelDefaults();
  void SerializeLegacyFields(CArchive& ar);
  void SerializeCurrentFields(CArchive& ar);
  void SerializeTaggedFields(CArchive& ar);

  std::unique_ptr<CDrawObjPropStateList> m_pInactiveStates;
  std::unique_ptr<CDrawObjPropStateList> m_pActiveStates;
  std::unique_ptr<CDrawObjPropStateList> m_pHighlightedInactiveStates;
  std::unique_ptr<CDrawObjPropStateList> m_pHighlightedActiveStates;
  // Owned CNavigationAnimateCtrl and CJoinAnimateCtrl windows; the lists
  // exist only once an object has such windows (most never do).
  std::unique_ptr<CObList> m_pNavigationArrows;
  std::unique_ptr<CObList> m_pJoinAnimateCtrls;
  CObjectPage* m_pPageItem = nullptr;  // not owned
  qvpanelcaps::PanelRef m_madeFor;
  // The host of the project whose page the object was last put on: told
  // of the object's deletion, when its page may be gone already (an object
  // an undo step holds). Not owned; the program outlives its objects.
  CModelHost* m_pOwnerHost = nullptr;
  const qv::objects::IObjectDialogHolder* m_pDialogHolder = nullptr;  // not owned
  std::unique_ptr<CObject> m_pAttached;
  std::unique_ptr<CProperty> m_pPropertyTree;
  CPoint m_lastSnappedPoint;
};
