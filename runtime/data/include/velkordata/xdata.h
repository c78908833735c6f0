// The runtime model of a compiled project's pages: pages, the objects on
// them, their states and the appearance, graphic and text parts of a state,
// as the display-list reader builds them. They are created only by the
// reader, live in the project's arena and are destroyed with the project.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/controlsystem.h"
#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"
#include "velkordata/datatool.h"
#include "velkordata/xlist.h"

class CPrjXData;
class CPageXData;
class CObjXData;
class CObjStateXData;
class CResGraphicXData;
class CResSoundXData;

// ---- state parts ----------------------------------------------------------

// The state parts are plain (no virtual operation, no derived class): a
// project holds tens of thousands of them.
class CObjAppearStateXData {
 public:
  void ReadData(CDataCursor& c);
  void ConvertShadedValue() {}

  DWORD GetFaceColor() const { return m_faceColor; }
  void SetFaceColor(DWORD c) { m_faceColor = c; }
  WORD GetFaceColorFlag() const { return m_faceColorFlag; }
  void SetFaceColorFlag(WORD f) { m_faceColorFlag = f; }
  DWORD GetFrameColor() const { return m_frameColor; }
  void SetFrameColor(DWORD c) { m_frameColor = c; }
  BYTE GetStyle() const { return m_style; }
  void SetStyle(BYTE v) { m_style = v; }
  BYTE GetFrame() const { return m_frame; }
  void SetFrame(BYTE f) { m_frame = f; }
  BYTE GetFrameColorFlag() const { return m_frameColorFlag; }
  void SetFrameColorFlag(BYTE f) { m_frameColorFlag = f; }
  DWORD GetIndirectTextJoin() const { return m_indirectTextJoin; }
  BYTE GetStyleDepth() const { return static_cast<BYTE>(m_styleDepth); }
  void SetStyleDepth(BYTE v) { m_styleDepth = v; }
  BYTE GetStyleContrast() const { return static_cast<BYTE>(m_styleContrast); }
  void SetStyleContrast(BYTE v) { m_styleContrast = v; }
  BYTE GetFrameContrast() const { return m_frameContrast; }
  void SetFrameContrast(BYTE v) { m_frameContrast = v; }
  BYTE GetFrameStyle() const { return m_frameStyle; }
  void SetFrameStyle(BYTE v) { m_frameStyle = v; }
  DWORD GetDarkerColor() const { return 0; }
  DWORD GetLiterColor() const { return 0; }
  BYTE GetDeltaDarker() const { return 0; }
  BYTE GetDeltaLiter() const { return 0; }

 private:
  DWORD m_faceColor = 0;
  DWORD m_frameColor = 0;
  DWORD m_indirectTextJoin = 0;
  DWORD m_styleDepth = 0;
  DWORD m_styleContrast = 0;
  WORD m_faceColorFlag = 0;
  BYTE m_style = 0;
  BYTE m_frame = 0;
  BYTE m_frameColorFlag = 0;
  BYTE m_frameContrast = 0;
  BYTE m_frameStyle = 0;
};

class CObjGraphicStateXData {
 public:
  explicit CObjGraphicStateXData(CObjStateXData* owner = nullptr) : m_pObjStateXData(owner) {}
  // Reads the part. A part without a graphic name takes the rectangle of
  // the object given (none for a page graphic).
  void ReadData(CDataCursor& c, const CObjXData* object);
  void AdjustColor() {}

  CObjStateXData* GetObjStateXData() const { return m_pObjStateXData; }
  CResGraphicXData* GetGraphicRes(CPrjXData* project);
  void SetGraphicRes(CResGraphicXData* res, int flag) {
    m_pCachedRes = res;
    m_cachedFlag = flag;
  }
  const char* GetGraphicName() const { return m_pOwn && m_pOwn->name ? m_pOwn->name.get() : m_pName; }
  void SetGraphicName(const char* name);
  BOOL IsTransparent() const { return m_transparent; }
  DWORD GetTransparentColor() const { return m_transparentColor; }
  DWORD GetForeColor() const { return m_foreColor; }
  DWORD GetBackColor() const { return m_backColor; }
  const RECT& GetImagePosition() const { return m_imagePos; }
  void SetImagePosition(const RECT& r) { m_imagePos = r; }
  BOOL IsDithered() const { return m_dithered; }
  DWORD GetDitherMode() const { return m_ditherMode; }
  DWORD GetDGSerialJoin() const { return m_pDG ? m_pDG->serialJoin : 0; }
  DWORD GetDGAnalogJoin() const { return m_pDG ? m_pDG->analogJoin : 0; }
  const char* GetDGDefFilePath() const {
    if (m_pOwn && m_pOwn->dgPath) return m_pOwn->dgPath.get();
    return m_pDG ? m_pDG->path : nullptr;
  }
  void SetDGDefFilePath(const char* path);
  DWORD GetDGRefreshRate() const {
    if (m_pOwn && m_pOwn->dgRefreshRateSet) return m_pOwn->dgRefreshRate;
    return m_pDG ? m_pDG->refreshRate : 0;
  }
  void SetDGRefreshRate(DWORD r);
  BOOL IsUseDGRes() const { return m_useDGRes; }
  void SetUseDGResFlag(BOOL f) { m_useDGRes = f; }
  BOOL IsIndicatorGraphicsInnerAlignment() const { return m_innerAlignment; }
  void SetIndicatorGraphicAlignment(BOOL f) { m_innerAlignment = f; }
  BOOL MaintainingAspectRatio() const { return m_maintainAspectRatio; }
  DWORD GetObjectClassID();

 private:
  CObjStateXData* m_pObjStateXData;
  CResGraphicXData* m_pCachedRes = nullptr;
  const char* m_pName = nullptr;  // in the project's arena
  // The dynamic graphic as read, in the project's arena; null for the
  // many pictures without one.
  struct DynamicGraphic {
    const char* path;
    DWORD serialJoin, analogJoin, refreshRate;
  };
  const DynamicGraphic* m_pDG = nullptr;
  // The name, path and refresh period set at run time, held apart: few
  // parts get one.
  struct RunTimeNames {
    std::unique_ptr<char[]> name, dgPath;
    DWORD dgRefreshRate = 0;
    bool dgRefreshRateSet = false;
  };
  std::unique_ptr<RunTimeNames> m_pOwn;
  DWORD m_transparentColor = 0, m_foreColor = 0, m_backColor = 0;
  RECT m_imagePos{0, 0, 0, 0};
  DWORD m_ditherMode = 0;
  BYTE m_cachedFlag = 0;
  BYTE m_transparent = 0;
  BYTE m_dithered = 0;
  BYTE m_useDGRes = 0;
  BYTE m_innerAlignment = 1;
  BYTE m_maintainAspectRatio = 0;
};

// A text as the engine currently shows it. The snapshot keeps the text
// alive while it is held, whatever SetDrawText does meanwhile.
struct CDrawTextRef {
  std::shared_ptr<const void> hold;
  const char* bytes = nullptr;
  const char16_t* wide = nullptr;
};

class CObjTextStateXData {
 public:
  explicit CObjTextStateXData(CObjStateXData* owner);
  ~CObjTextStateXData();
  void ReadData(CDataCursor& c);

  CObjStateXData* GetStateXData() const { return m_pStateXData; }
  BYTE GetTextType() const { return m_textType; }
  // The byte text; null for a Unicode bitmap font or no text.
  const char* GetText() const { return m_unicodeBitmapFont ? nullptr : static_cast<const char*>(m_pTextBytes); }
  // The UTF-16 text of a Unicode bitmap font, null otherwise.
  const char16_t* GetTextW() const {
    return m_unicodeBitmapFont ? static_cast<const char16_t*>(m_pTextBytes) : nullptr;
  }
  // The text as shown now (the text itself until SetDrawText replaces it).
  CDrawTextRef GetDrawText() const;
  // Replaces the draw text: UTF-16 (up to its zero) for a Unicode bitmap
  // font, bytes otherwise, at most 65535 code units; empty or null leaves
  // no draw text.
  void SetDrawText(const void* text);
  DWORD GetSerialJoin() const { return m_serialJoin; }
  DWORD GetScollingTextJoin() const { return m_scrollingTextJoin; }
  DWORD GetTextColor() const { return m_textColor; }
  void SetTextColor(DWORD c) { m_textColor = c; }
  BYTE GetTextSector() const { return m_textSector; }
  void SetTextSector(BYTE v) { m_textSector = v; }
  LONG GetLeft() const { return m_left; }
  LONG GetTop() const { return m_top; }
  void SetLeft(LONG v) { m_left = v; }
  void SetTop(LONG v) { m_top = v; }
  BOOL IsFringe() const { return m_fringe; }
  void SetFringe(BOOL v) { m_fringe = v ? 1 : 0; }
  // The font; states with the same font share one copy (the project's).
  const LOGFONTA* GetFont() const { return m_pFont; }
  // A font the caller keeps for as long as the state (a state made from
  // values rather than read); null leaves the default font.
  void SetFont(const LOGFONTA* font);
  BYTE GetTextStyle() const { return m_textStyle; }
  void SetTextStyle(BYTE v) { m_textStyle = v; }
  DWORD GetFringeColor() const { return m_fringeColor; }
  void SetFringeColor(DWORD c) { m_fringeColor = c; }
  BYTE GetTextContrast() const { return m_textContrast; }
  void SetTextContrast(BYTE v) { m_textContrast = v; }
  WORD GetScrollTextOffset() const { return m_scrollTextOffset; }
  BOOL IsScrollingLimited() const { return m_scrollingLimited; }
  BOOL IsWordWrapped() const { return m_wordWrapped; }
  void SetWordWrapped(BOOL v) { m_wordWrapped = v ? 1 : 0; }
  const char* GetBitmapFontName() const { return m_pBitmapFont ? m_pBitmapFont->name : nullptr; }
  BOOL IsUseBitmapFont() const { return m_useBitmapFont; }
  BOOL IsUnicodeBitmapFont() const { return m_unicodeBitmapFont; }
  const char* GetFontFileName() const { return m_pBitmapFont && m_pBitmapFont->file ? m_pBitmapFont->file : ""; }
  const void* GetFontDataPtr(const char* fontFileName) const;
  void GetInstallDir(char* buffer, std::size_t size) const;

  int GetTextRectLeft() const { return m_textRectLeft; }
  int GetTextRectTop() const { return m_textRectTop; }
  void SetNewTextRectLeft(int v) { m_textRectLeft = v; }
  void SetNewTextRectTop(int v) { m_textRectTop = v; }
  int GetTextRectLeftDelta() const {
    const RunTimeText* r = m_pRunTime.load(std::memory_order_acquire);
    return r ? r->leftDelta : 0;
  }
  int GetTextRectTopDelta() const {
    const RunTimeText* r = m_pRunTime.load(std::memory_order_acquire);
    return r ? r->topDelta : 0;
  }
  void SetTextRectLeftDelta(int v) { RunTime().leftDelta = v; }
  void SetTextRectTopDelta(int v) { RunTime().topDelta = v; }
  int GetObjRectLeft() const { return m_objRectLeft; }
  int GetObjRectTop() const { return m_objRectTop; }
  void SetNewObjRectLeft(int v) { m_objRectLeft = v; }
  void SetNewObjRectTop(int v) { m_objRectTop = v; }
  BOOL IsScriptText() const { return m_scriptText; }
  void SetIsScriptText(BOOL v) { m_scriptText = v; }

 private:
  CPrjXData* Project() const;
  CObjStateXData* m_pStateXData;
  // The text as read: UTF-16 for a Unicode bitmap font, bytes otherwise.
  const void* m_pTextBytes = nullptr;
  // What scripts and joins change at run time, held apart (most texts never
  // change): the draw text (guarded by the draw-text lock; used once
  // drawTextSet) and the script's offsets of the text. Made once, by
  // whichever thread comes first.
  struct RunTimeText {
    std::shared_ptr<const void> drawText;
    bool drawTextSet = false;
    int leftDelta = 0, topDelta = 0;
  };
  mutable std::atomic<RunTimeText*> m_pRunTime{nullptr};
  RunTimeText& RunTime();
  // The bitmap font's name and file, in the project's arena; null for the
  // many texts drawn with a system font.
  struct BitmapFont {
    const char* name;
    const char* file;
  };
  const BitmapFont* m_pBitmapFont = nullptr;
  DWORD m_serialJoin = 0, m_scrollingTextJoin = 0, m_textColor = 0;
  LONG m_left = 0, m_top = 0;
  DWORD m_fringeColor = 0;
  const LOGFONTA* m_pFont;
  int m_textRectLeft = 0, m_textRectTop = 0;
  int m_objRectLeft = 0, m_objRectTop = 0;
  WORD m_scrollTextOffset = 0;
  BYTE m_textType = 0;
  BYTE m_textSector = 4;
  BYTE m_fringe = 0;
  BYTE m_textStyle = 0;
  BYTE m_textContrast = 0;
  BYTE m_scrollingLimited = 0, m_wordWrapped = 0;
  BYTE m_useBitmapFont = 0, m_unicodeBitmapFont = 0;
  BYTE m_scriptText = 0;
};

// ---- states ---------------------------------------------------------------

class CObjStateXData {
 public:
  CObjStateXData() = default;
  virtual ~CObjStateXData();
  CObjStateXData(const CObjStateXData&) = delete;
  CObjStateXData& operator=(const CObjStateXData&) = delete;
  // Reads the whole state record: length, base block, the kind's fields.
  virtual void ReadData(CDataCursor& c);

  CObjStateXData* m_pNext = nullptr;
  CObjStateXData* m_pPrev = nullptr;

  CObjAppearStateXData* GetAppearState() const { return m_pAppear; }
  CObjGraphicStateXData* GetGraphicState() const { return m_pGraphic; }
  CObjTextStateXData* GetTextState() const { return m_pText; }
  // Parts of a state made from values rather than read: like those the
  // reader makes they lie in an arena (the caller's, which outlives the
  // state), and the state runs their destructors.
  void SetAppearState(CObjAppearStateXData* part) { m_pAppear = part; }
  void SetTextState(CObjTextStateXData* part) { m_pText = part; }
  CObjXData* GetObjXData() const { return m_pObjXData; }
  void SetObjXData(CObjXData* o) { m_pObjXData = o; }
  WORD GetMode() const { return m_mode; }
  BYTE GetTranslucentLevel() const { return m_translucentLevel; }
  void SetTranslucentLevel(BYTE v) { m_translucentLevel = v; }
  BOOL IsSignedFeedback() const { return m_signedFeedback; }
  void SetSignedFeedback(BOOL v) { m_signedFeedback = v ? 1 : 0; }
  HWND GetHWND() const { return m_hWnd; }
  void SetHWND(HWND h) { m_hWnd = h; }

 protected:
  // The fields and parts after the base block; none in the base.
  virtual void ReadBody(CDataCursor&) {}
  void ReadAppear(CDataCursor& c);
  void ReadGraphic(CDataCursor& c);
  void ReadText(CDataCursor& c);

  CObjAppearStateXData* m_pAppear = nullptr;
  CObjGraphicStateXData* m_pGraphic = nullptr;
  CObjTextStateXData* m_pText = nullptr;
  CObjXData* m_pObjXData = nullptr;
  HWND m_hWnd = nullptr;
  // Last, so that the small fields of a kind's state fill the room after
  // them.
  WORD m_mode = 0;
  BYTE m_translucentLevel = 75;
  BYTE m_signedFeedback = 0;
};

class CAnimationStateXData : public CObjStateXData {
 public:
  ~CAnimationStateXData() override;
  int GetGraphicCount() const { return static_cast<int>(m_frames.size()); }
  CObjGraphicStateXData* GetGraphicState(int index);
  // A walk with the state's one cursor.
  CObjGraphicStateXData* GetFirstGraphicState() {
    m_cursor = 0;
    return GetNextGraphicState();
  }
  CObjGraphicStateXData* GetNextGraphicState() { return m_cursor < m_frames.size() ? m_frames[m_cursor++] : nullptr; }
  // The state owns the frame (an arena object) from here on.
  void AddGraphicState(CObjGraphicStateXData* g) { m_frames.push_back(g); }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  // The frames in file order (kept in one array: the picture parts of
  // every other state carry no links).
  std::vector<CObjGraphicStateXData*> m_frames;
  std::size_t m_cursor = 0;
};

class CBorderStateXData : public CObjStateXData {
 protected:
  void ReadBody(CDataCursor& c) override;
};
class CLegendStateXData : public CBorderStateXData {};
class CButtonStateXData : public CObjStateXData {
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CClockStateXData : public CObjStateXData {
 public:
  BYTE GetFormat() const { return m_format; }
  BOOL IsBlink() const { return m_blink; }
  BOOL HasSecond() const { return m_hasSecond; }
  BYTE GetHourOffset() const { return m_hourOffset; }
  BYTE GetMinuteOffset() const { return m_minuteOffset; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  BYTE m_format = 0;
  BOOL m_blink = 0, m_hasSecond = 0;
  BYTE m_hourOffset = 0, m_minuteOffset = 0;
};

class CComboStateXData : public CObjStateXData {
 public:
  WORD GetSort() const { return m_sort; }
  BOOL GetAddItemFlag() const { return m_addItemFlag; }
  WORD GetAddItemJoin() const { return m_addItemJoin; }
  BOOL GetRemoveItemFlag() const { return m_removeItemFlag; }
  WORD GetRemoveItemJoin() const { return m_removeItemJoin; }
  BOOL GetSelectByTextFlag() const { return m_selectByTextFlag; }
  WORD GetSelectByTextJoin() const { return m_selectByTextJoin; }
  WORD GetSelectByIndexJoin() const { return m_selectByIndexJoin; }
  BOOL IsFocus() const { return m_focus; }
  const char* GetComboItems() const { return m_pComboItems; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  WORD m_sort = 0;
  BOOL m_addItemFlag = 0;
  WORD m_addItemJoin = 0;
  BOOL m_removeItemFlag = 0;
  WORD m_removeItemJoin = 0;
  BOOL m_selectByTextFlag = 0;
  WORD m_selectByTextJoin = 0, m_selectByIndexJoin = 0;
  BOOL m_focus = 0;
  const char* m_pComboItems = nullptr;
};

class CDigitalGaugeStateXData : public CObjStateXData {
 public:
  BYTE GetDigits() const { return m_digits; }
  BYTE GetDecimalPos() const { return m_decimalPos; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  BYTE m_digits = 0, m_decimalPos = 0;
};

class CEditBoxStateXData : public CObjStateXData {
 public:
  WORD GetFeedback() const { return m_feedback; }
  WORD GetAlignment() const { return m_alignment; }
  BOOL IsNumbers() const { return m_numbers; }
  BOOL IsMask() const { return m_mask; }
  BOOL IsReadonly() const { return m_readonly; }
  BOOL IsMultiline() const { return m_multiline; }
  BOOL IsWrapWords() const { return m_wrapWords; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  WORD m_feedback = 0, m_alignment = 0;
  BOOL m_numbers = 0, m_mask = 0, m_readonly = 0, m_multiline = 0, m_wrapWords = 0;
};
class CMediaPlayerStateXData : public CEditBoxStateXData {};

// Gauge and slider states share one layout.
class CIndicatorStateXData : public CObjStateXData {
 public:
  ~CIndicatorStateXData() override;
  DWORD GetIndicatorColor() const { return m_indicatorColor; }
  BYTE GetPolarity() const { return m_polarity; }
  BYTE GetDim() const { return m_dim; }
  BYTE GetType() const { return m_type; }
  BYTE GetLineDirection() const { return m_lineDirection; }
  DWORD GetLineThickness() const { return m_lineThickness; }
  WORD GetIndicatorColorFlag() const { return m_indicatorColorFlag; }
  // The indicator of a state made from values rather than read.
  void SetIndicator(DWORD colour, WORD colourFlag, BYTE polarity, BYTE dim, BYTE type, BYTE lineDirection,
                    DWORD lineThickness) {
    m_indicatorColor = colour;
    m_indicatorColorFlag = colourFlag;
    m_polarity = polarity;
    m_dim = dim;
    m_type = type;
    m_lineDirection = lineDirection;
    m_lineThickness = lineThickness;
  }
  CObjGraphicStateXData* GetIndicatorGraphicState() const { return m_pIndicator; }
  // The indicator graphic's image position; an empty rectangle without one.
  RECT GetImagePosition() const;
  void SetImagePosition(const RECT& r);

 protected:
  void ReadBody(CDataCursor& c) override;
  CObjGraphicStateXData* m_pIndicator = nullptr;

 private:
  DWORD m_indicatorColor = 0;
  BYTE m_polarity = 0, m_dim = 0, m_type = 0, m_lineDirection = 0;
  DWORD m_lineThickness = 1;
  WORD m_indicatorColorFlag = 0;
};
class CGaugeStateXData : public CIndicatorStateXData {};
class CSliderStateXData : public CIndicatorStateXData {
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CHexGaugeStateXData : public CObjStateXData {
 public:
  BYTE GetHexadecimals() const { return m_hexadecimals; }
  BOOL HasPrefixZero() const { return m_prefixZero; }
  BOOL HasSuffixH() const { return m_suffixH; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  BYTE m_hexadecimals = 0;
  BOOL m_prefixZero = 0, m_suffixH = 0, m_flag3 = 0, m_flag4 = 0, m_flag5 = 0;
};

class CImageStateXData : public CObjStateXData {
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CLineStateXData : public CObjStateXData {
 public:
  DWORD GetLineColor() const { return m_lineColor; }
  DWORD GetLineThickness() const { return m_lineThickness; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  DWORD m_lineColor = 0, m_lineThickness = 1;
};

class CPercentStateXData : public CObjStateXData {
 public:
  BYTE GetRange() const { return m_range; }
  BYTE GetPrecision() const { return m_precision; }
  BOOL HasSymbol() const { return m_symbol; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  BYTE m_range = 0, m_precision = 0;
  BOOL m_symbol = 0;
};

class CSubpageStateXData : public CObjStateXData {};

class CTextStateXData : public CObjStateXData {
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CTimeStateXData : public CObjStateXData {
 public:
  BYTE GetFormat() const { return m_format; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  BYTE m_format = 0;
};

// ---- objects --------------------------------------------------------------

enum NavDirection { NavTop = 0, NavBottom = 1, NavLeft = 2, NavRight = 3, NavSelf = 4 };

struct _NavigateTo_NavNumEntry {
  WORD objNum = 0;
  WORD sprNum = 0;
};

class CObjNavigationXData {
 public:
  virtual ~CObjNavigationXData() = default;
  void ReadData(CDataCursor& c, CObjXData* owner);
  WORD GetNavNum() const { return m_navNum; }
  const char* GetNavPageFlipName(int direction) const;
  DWORD GetNavJoin(int direction) const;
  WORD GetObjNavChoice(int direction, int choice) const;
  WORD GetSPRNavChoice(int direction, int choice) const;

 private:
  struct Side {
    const char* pageFlipName = nullptr;
    WORD join = 0;
    std::map<int, _NavigateTo_NavNumEntry> choices;
  };
  WORD m_navNum = 0;
  Side m_sides[4];
  CObjXData* m_pOwner = nullptr;
};

class CObjXData {
 public:
  CObjXData() = default;
  virtual ~CObjXData();
  CObjXData(const CObjXData&) = delete;
  CObjXData& operator=(const CObjXData&) = delete;

  virtual DWORD GetClassId() const { return 0; }
  // Reads the object record; the cursor stands behind its class id.
  virtual void ReadData(CDataCursor& c);
  virtual LONG GetLeft() const { return m_rect.left; }
  virtual LONG GetTop() const { return m_rect.top; }
  virtual DWORD GetJoin() const { return m_join; }
  virtual BOOL HasDigitalJoin() const { return 0; }
  virtual BOOL HasAnalogJoin() const { return 0; }
  virtual BOOL HasSerialJoin() const { return 0; }
  virtual CResGraphicXData* GetGraphicRes(CObjStateXData* state);
  virtual BOOL SetActiveState(int state, int unused = 0);
  virtual WORD GetNavNum() const;

  CObjXData* m_pNext = nullptr;
  CObjXData* m_pPrev = nullptr;

  CPageXData* GetPageXData() const { return m_pPage; }
  void SetParent(CPageXData* page) { m_pPage = page; }
  CObjStateXData* GetCurDisplayState() const { return m_pCurDisplayState; }
  void SetCurDisplayState(CObjStateXData* s) { m_pCurDisplayState = s; }
  RECT GetPosition() const { return m_rect; }
  void SetPosition(const RECT& r) {
    Moved();
    m_rect = r;
  }
  void SetLeft(LONG v) {
    Moved();
    m_rect.left = v;
  }
  void SetTop(LONG v) {
    Moved();
    m_rect.top = v;
  }
  LONG GetWidth() const { return m_rect.right - m_rect.left; }
  LONG GetHeight() const { return m_rect.bottom - m_rect.top; }
  void SetWidth(LONG w) {
    Moved();
    m_rect.right = m_rect.left + w;
  }
  void SetHeight(LONG h) {
    Moved();
    m_rect.bottom = m_rect.top + h;
  }
  BYTE GetShape() const { return m_shape; }
  BYTE GetStyle() const { return m_style; }
  // The look of an object made from values rather than read.
  void SetLook(BYTE shape, BYTE style, BOOL aliased, BYTE radius) {
    m_shape = shape;
    m_style = style;
    m_aliased = aliased ? 1 : 0;
    m_radius = radius;
  }
  const char* GetDescription() const { return m_pDescription; }
  BYTE GetSimFeedbackType() const { return m_simFeedbackType; }
  void SetSimFeedbackType(BYTE v) { m_simFeedbackType = v; }
  DWORD GetInactiveStateJoin() const { return m_inactiveStateJoin; }
  DWORD GetActiveStateJoin() const { return m_activeStateJoin; }
  WORD GetInactiveStateCount() const { return m_inactiveCount; }
  WORD GetActiveStateCount() const { return m_activeCount; }
  BOOL IsAliased() const { return m_aliased; }
  BYTE GetRadius() const { return m_radius; }
  const char* GetScriptName() const { return m_pScriptName; }
  // The rectangle as read, whatever the object's moves since.
  const RECT* GetRectPtr() const { return &Apart().rectAsRead; }
  int IsActive() const { return m_activeState; }
  WORD GetCurInactiveMode() const { return m_curInactiveMode; }
  void SetCurInactiveMode(WORD m) { m_curInactiveMode = m; }
  WORD GetCurActiveMode() const { return m_curActiveMode; }
  void SetCurActiveMode(WORD m) { m_curActiveMode = m; }
  CObjNavigationXData* GetNavData() const { return m_pNavData; }
  const RECT& GetClipRect() const;
  void SetClipRect(const RECT& r) { Apart().clip = r; }

  CObjStateXData* GetInactiveState(int mode) const { return FindMode(m_inactive, mode); }
  CObjStateXData* GetActiveState(int mode) const { return FindMode(m_active, mode); }
  CObjStateXData* GetHighlightInactiveState(int mode) const { return FindMode(Highlighted(false), mode); }
  CObjStateXData* GetHighlightActiveState(int mode) const { return FindMode(Highlighted(true), mode); }
  CObjStateXData* GetFirstInactiveState() { return m_inactive.First(); }
  CObjStateXData* GetNextInactiveState() { return m_inactive.Next(); }
  CObjStateXData* GetFirstActiveState() { return m_active.First(); }
  CObjStateXData* GetNextActiveState() { return m_active.Next(); }
  CObjStateXData* GetFirstHighlightInactiveState() { return m_pHighlights ? m_pHighlights->inactive.First() : nullptr; }
  CObjStateXData* GetNextHighlightInactiveState() { return m_pHighlights ? m_pHighlights->inactive.Next() : nullptr; }
  CObjStateXData* GetFirstHighlightActiveState() { return m_pHighlights ? m_pHighlights->active.First() : nullptr; }
  CObjStateXData* GetNextHighlightActiveState() { return m_pHighlights ? m_pHighlights->active.Next() : nullptr; }
  void AddInactiveState(CObjStateXData* s) { Add(m_inactive, s); }
  void AddActiveState(CObjStateXData* s) { Add(m_active, s); }
  void AddHighlightInactiveState(CObjStateXData* s) { Add(HighlightList(false), s); }
  void AddHighlightActiveState(CObjStateXData* s) { Add(HighlightList(true), s); }

  BOOL SetMode(BOOL active, WORD mode);
  BOOL GetMode(BOOL active, WORD& mode) const;
  const char* GetGraphicPath(BOOL active, WORD mode, BOOL highlight) const;
  BOOL SetGraphicPath(const char* path, BOOL active, WORD mode, BOOL highlight);
  void RefreshObj();

 protected:
  // The common part with its own length.
  void ReadCommon(CDataCursor& c);
  // The common part read inline, without its length (edit box, media player).
  void ReadCommonInline(CDataCursor& c);
  // The kind's fields and state lists after the common part.
  virtual void ReadBody(CDataCursor&) {}
  template <class TState>
  void ReadStates(CDataCursor& c, CXList<CObjStateXData>& list, WORD* count);
  void ReadNavigation(CDataCursor& c, bool withSkippedLength);

  // Each list is followed by a 4-byte field that takes the room after the
  // list's count.
  [[no_unique_address]] CXList<CObjStateXData> m_inactive;
  DWORD m_inactiveStateJoin = 0;
  [[no_unique_address]] CXList<CObjStateXData> m_active;
  DWORD m_activeStateJoin = 0;
  // The highlighted states, which only objects with navigation have: held
  // apart (owned), so that the others do without the two lists.
  struct Highlights {
    CXList<CObjStateXData> inactive, active;
  };
  Highlights* m_pHighlights = nullptr;
  // The list, made with its holder when there is none yet.
  CXList<CObjStateXData>& HighlightList(bool active);
  // The list, an empty one when there is none.
  const CXList<CObjStateXData>& Highlighted(bool active) const;

 private:
  static CObjStateXData* FindMode(const CXList<CObjStateXData>& list, int mode);
  void Add(CXList<CObjStateXData>& list, CObjStateXData* s) {
    s->SetObjXData(this);
    list.Append(s);
  }

  // By size, largest first: no padding between them.
  // The rectangle as read and the clip rectangle, held apart: an object
  // gets them only when it is first moved, clipped or asked for the
  // rectangle it was read with (until then the rectangle as read is
  // m_rect). Made once, by whichever thread comes first.
  struct HeldApart {
    RECT rectAsRead;
    RECT clip;
  };
  mutable std::atomic<HeldApart*> m_pApart{nullptr};
  HeldApart& Apart() const {
    HeldApart* p = m_pApart.load(std::memory_order_acquire);
    return p ? *p : MakeApart();
  }
  HeldApart& MakeApart() const;
  void Moved() {
    if (!m_pApart.load(std::memory_order_acquire)) MakeApart();
  }

  CPageXData* m_pPage = nullptr;
  CObjStateXData* m_pCurDisplayState = nullptr;
  const char* m_pDescription = nullptr;
  const char* m_pScriptName = nullptr;
  CObjNavigationXData* m_pNavData = nullptr;
  RECT m_rect{0, 0, 0, 0};
  DWORD m_join = 0;
  int m_activeState = 0;
  WORD m_inactiveCount = 0, m_activeCount = 0;
  WORD m_curInactiveMode = 0, m_curActiveMode = 0;
  BYTE m_shape = 0, m_style = 0;
  BYTE m_simFeedbackType = 0;
  BYTE m_aliased = 1;
  BYTE m_radius = 0;
};

#define QV_XOBJ_KIND(id, d, a, s)                    \
 public:                                             \
  DWORD GetClassId() const override { return id; }   \
  BOOL HasDigitalJoin() const override { return d; } \
  BOOL HasAnalogJoin() const override { return a; }  \
  BOOL HasSerialJoin() const override { return s; }

class CBorderXData : public CObjXData {
  QV_XOBJ_KIND(2, 0, 1, 1)
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CLineXData : public CObjXData {
  QV_XOBJ_KIND(4, 0, 0, 0)
  LONG GetLeft() const override;
  LONG GetTop() const override;

 protected:
  void ReadBody(CDataCursor& c) override;
};

class CTextXData : public CObjXData {
  QV_XOBJ_KIND(5, 0, 1, 0)
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CSubpageXData : public CObjXData {
  QV_XOBJ_KIND(10, 1, 0, 0)
  const char* GetPageRefName() const { return m_pPageRefName; }
  DWORD GetJoinOffsetDigital() const { return m_joinOffsetDigital; }
  DWORD GetJoinOffsetAnalog() const { return m_joinOffsetAnalog; }
  DWORD GetJoinOffsetSerial() const { return m_joinOffsetSerial; }
  WORD GetShowEffect() const { return m_showEffect; }
  WORD GetHideEffect() const { return m_hideEffect; }
  void SetShowEffect(WORD v) { m_showEffect = v; }
  void SetHideEffect(WORD v) { m_hideEffect = v; }
  WORD GetShowEffectSpeed() const { return m_showEffectSpeed; }
  WORD GetHideEffectSpeed() const { return m_hideEffectSpeed; }
  BOOL IsVisible() const { return m_visible; }
  void SetVisible(BOOL v) { m_visible = v; }
  WORD GetNavNum() const override { return m_navNum; }
  void PostReadData() { m_visible = GetJoin() == 0; }
  WORD GetObjNumForExitEntry(int entry) const;
  WORD GetSPRNumForExitEntry(int entry) const;

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  const char* m_pPageRefName = nullptr;
  DWORD m_joinOffsetDigital = 0, m_joinOffsetAnalog = 0, m_joinOffsetSerial = 0;
  WORD m_showEffect = 0, m_hideEffect = 0, m_showEffectSpeed = 0, m_hideEffectSpeed = 0;
  BOOL m_visible = 0;
  WORD m_navNum = 0;
  std::map<int, _NavigateTo_NavNumEntry> m_exits;
};

class CLegendXData : public CObjXData {
  QV_XOBJ_KIND(11, 1, 1, 1)
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CDigitalGaugeXData : public CObjXData {
  QV_XOBJ_KIND(12, 0, 1, 0)
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CClockXData : public CObjXData {
  QV_XOBJ_KIND(13, 0, 1, 0)
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CTimeXData : public CObjXData {
  QV_XOBJ_KIND(14, 0, 1, 0)
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CPercentXData : public CObjXData {
  QV_XOBJ_KIND(16, 0, 1, 0)
  WORD GetMaxAnalogValue() const { return m_max; }
  WORD GetMinAnalogValue() const { return m_min; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  WORD m_max = 65535, m_min = 32768;
};

class CSliderXData : public CObjXData {
  QV_XOBJ_KIND(17, 1, 1, 1)
  DWORD GetSecondAnalogJoin() const { return m_secondAnalogJoin; }
  DWORD GetDigitalJoin() const { return m_digitalJoin; }
  BOOL IsSpringReturn() const { return m_springReturn; }
  BOOL IsSignedTouch() const { return m_signedTouch; }
  WORD GetMaxAnalogValue() const { return m_max; }
  WORD GetMinAnalogValue() const { return m_min; }
  WORD GetSlewRate() const { return m_slewRate; }
  CResGraphicXData* GetIndicatorGraphicRes(CSliderStateXData* state);

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  DWORD m_secondAnalogJoin = 0, m_digitalJoin = 0;
  BOOL m_springReturn = 0, m_signedTouch = 0;
  WORD m_max = 65535, m_min = 32768, m_slewRate = 0;
};

class CGaugeXData : public CObjXData {
  QV_XOBJ_KIND(18, 0, 1, 1)
  DWORD GetSecondAnalogJoin() const { return m_secondAnalogJoin; }
  WORD GetMaxAnalogValue() const { return m_max; }
  WORD GetMinAnalogValue() const { return m_min; }
  CResGraphicXData* GetIndicatorGraphicRes(CGaugeStateXData* state);

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  DWORD m_secondAnalogJoin = 0;
  WORD m_max = 65535, m_min = 32768;
};

class CImageXData : public CObjXData {
  QV_XOBJ_KIND(19, 0, 0, 0)
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CButtonXData : public CObjXData {
  QV_XOBJ_KIND(20, 1, 1, 1)
  const char* GetPageFlipName() const { return m_pPageFlipName; }
  BOOL IsSuppressKeyClick() const { return m_suppressKeyClick; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  const char* m_pPageFlipName = nullptr;
  BOOL m_suppressKeyClick = 0;
};

class CAnimationXData : public CObjXData {
  QV_XOBJ_KIND(25, 0, 1, 0)
  BOOL IsLocalMode() const { return m_localMode; }
  BOOL IsPlayOnce() const { return m_playOnce; }
  DWORD GetFrameRate() const { return m_frameRate; }

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  BOOL m_localMode = 0, m_playOnce = 0;
  DWORD m_frameRate = 0;
};

class CSoundXData : public CObjXData {
  QV_XOBJ_KIND(26, 1, 0, 0)
  const char* GetSoundName() const { return m_pSoundName; }
  SHORT GetSoundJoin() const { return m_soundJoin; }
  CResSoundXData* GetSoundRes() const;

 protected:
  void ReadBody(CDataCursor& c) override;

 private:
  const char* m_pSoundName = nullptr;
  SHORT m_soundJoin = 0;
};

class CHexGaugeXData : public CObjXData {
  QV_XOBJ_KIND(27, 0, 1, 0)
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CEditBoxXData : public CObjXData {
  QV_XOBJ_KIND(28, 1, 0, 0)
  void ReadData(CDataCursor& c) override;
  virtual DWORD GetSendTextJoin() const { return m_sendTextJoin; }
  DWORD GetFocusReqFBJoin() const { return m_focusReqFBJoin; }
  DWORD GetReadWriteFBJoin() const { return m_readWriteFBJoin; }

 private:
  DWORD m_sendTextJoin = 0, m_focusReqFBJoin = 0, m_readWriteFBJoin = 0;
};

class CComboXData : public CObjXData {
  QV_XOBJ_KIND(29, 1, 1, 1)
 protected:
  void ReadBody(CDataCursor& c) override;
};

class CMediaPlayerXData : public CObjXData {
  QV_XOBJ_KIND(31, 1, 0, 0)
  void ReadData(CDataCursor& c) override;
  virtual DWORD GetSendTextJoin() const { return m_sendTextJoin; }

 private:
  DWORD m_sendTextJoin = 0;
};

#undef QV_XOBJ_KIND

// ---- pages ----------------------------------------------------------------

class CPageXData {
 public:
  CPageXData() = default;
  virtual ~CPageXData();
  CPageXData(const CPageXData&) = delete;
  CPageXData& operator=(const CPageXData&) = delete;

  // Reads the page record, its objects and its optional tail.
  virtual void ReadData(CDataCursor& c);
  // Reads only the record's length and the page name, keeps where the
  // record stands and goes on behind it: the page is built from there when
  // it is first asked for (CPrjXData::BuildPage). The record's parts are
  // walked by their lengths and counts on the way, building nothing: the
  // page's IndexFacts come from that walk, and a record whose parts do not
  // fit keeps the reason (GetIndexDamage) for its build, which then fails.
  void ReadIndex(CDataCursor& c);
  // The reason the open's walk of an indexed record gave, null when the
  // record's parts fit.
  const char* GetIndexDamage() const { return m_pIndexDamage; }

  // What a runtime must know of a page before it builds it: its page
  // join, whether it opens in a window of its own, and the object kinds on
  // it (bit n for class id n below 32). known is false when the record
  // could not be walked (GetIndexDamage says why). Read by ReadIndex for an
  // indexed page, by CPrjXData::ReadIndexFacts for another; all zero
  // before.
  struct IndexFacts {
    DWORD pageJoin = 0;
    std::uint32_t kinds = 0;
    bool popupWnd = false;
    bool known = false;
    bool HasKind(DWORD classId) const { return classId < 32 && (kinds >> classId & 1u) != 0; }
  };
  const IndexFacts& GetIndexFacts() const { return m_indexFacts; }
  bool HasIndexFacts() const { return m_factsRead.load(std::memory_order_acquire); }
  // The facts of a page that was not indexed, from its data.
  void ReadFacts();

  // A page read by ReadData is built; one read by ReadIndex is indexed
  // until its first build, which leaves it built or damaged (no objects).
  enum class BuildState : unsigned char { kBuilt, kIndexed, kDamaged };
  BuildState GetBuildState() const { return m_buildState.load(std::memory_order_acquire); }
  bool IsDamaged() const { return GetBuildState() == BuildState::kDamaged; }
  std::size_t GetRecordOffset() const { return m_recordOffset; }
  DWORD GetRecordLength() const { return m_recordLength; }
  // The object of a known class id, created in the project's arena; null
  // for any other id.
  virtual CObjXData* CreateObj(DWORD classId, CXArena& arena);

  CPageXData* m_pNext = nullptr;
  CPageXData* m_pPrev = nullptr;

  void AddObj(CObjXData* o) {
    o->SetParent(this);
    m_objects.Append(o);
  }
  CObjXData* GetFirstObj() { return m_objects.First(); }
  CObjXData* GetNextObj() { return m_objects.Next(); }
  // The objects for a walk of its own (range for), which leaves the cursor
  // of GetFirstObj and GetNextObj alone.
  const CXList<CObjXData>& Objects() const { return m_objects; }
  CObjXData* GetObj(const RECT& r) const;
  CObjXData* GetObjEnclosing(const RECT& r) const;
  CResGraphicXData* GetGraphicRes() const;
  DWORD GetDGJoinSerial() const { return m_pGraphic ? m_pGraphic->GetDGSerialJoin() : 0; }
  DWORD GetDGJoinAnalog() const { return m_pGraphic ? m_pGraphic->GetDGAnalogJoin() : 0; }

  CPrjXData* GetParent() const { return m_pParent; }
  void SetParent(CPrjXData* p) { m_pParent = p; }
  const char* GetPageName() const { return m_pName; }
  BOOL IsSubpage() const { return m_subpage; }
  void SetSubpageFlag(BOOL v) { m_subpage = v; }
  DWORD GetBackgroundColor() const { return m_backgroundColor; }
  void SetBackgroundColor(DWORD c) { m_backgroundColor = c; }
  WORD GetBackgroundColorFlag() const { return m_backgroundColorFlag; }
  DWORD GetPageJoin() const { return m_pageJoin; }
  DWORD GetWidth() const { return m_width; }
  DWORD GetHeight() const { return m_height; }
  void SetWidth(DWORD v) { m_width = v; }
  void SetHeight(DWORD v) { m_height = v; }
  BOOL HasVirtualFeedback() const { return m_virtualFeedback; }
  WORD GetIPId() const { return m_ipId; }
  DWORD GetPortAddress() const { return m_portAddress; }
  const BYTE* GetIPAddress() const { return m_ipAddress; }
  const char* GetHostName() const { return m_pHostName; }
  WORD GetInitEffect() const { return m_initEffect; }
  WORD GetFinalEffect() const { return m_finalEffect; }
  void SetInitEffect(WORD v) { m_initEffect = v; }
  void SetFinalEffect(WORD v) { m_finalEffect = v; }
  WORD GetInitEffectSpeed() const { return 0; }
  WORD GetFinalEffectSpeed() const { return 0; }
  CObjGraphicStateXData* GetGraphicState() const { return m_pGraphic; }
  WORD GetObjCount() const { return m_objCount; }
  BOOL IsExclusive() const { return m_exclusive; }
  BOOL IsPopupWnd() const { return m_popupWnd; }
  LONG GetLeft() const { return m_left; }
  LONG GetTop() const { return m_top; }
  void SetLeft(LONG v) { m_left = v; }
  void SetTop(LONG v) { m_top = v; }
  DWORD GetJoinLeft() const { return m_joinLeft; }
  DWORD GetJoinTop() const { return m_joinTop; }
  DWORD GetJoinWidth() const { return m_joinWidth; }
  DWORD GetJoinHeight() const { return m_joinHeight; }
  void SetJoinLeft(DWORD v) { m_joinLeft = v; }
  void SetJoinTop(DWORD v) { m_joinTop = v; }
  void SetJoinWidth(DWORD v) { m_joinWidth = v; }
  void SetJoinHeight(DWORD v) { m_joinHeight = v; }
  BYTE GetPressLocation() const { return m_pressLocation; }
  BYTE GetTranslucent() const { return m_translucent; }
  DWORD GetShowPopupToDisplayDigitalJoin() const { return 0; }
  BOOL IsShowSysBar() const { return 1; }
  void SetLatestClipRect(LONG top, LONG bottom, LONG left, LONG right) {
    m_latestClip = RECT{left, top, right, bottom};
  }
  const RECT& GetLatestClipRect() const { return m_latestClip; }
  HWND GetHWndPopup() const { return m_hWndPopup; }
  void SetHWndPopup(HWND h) { m_hWndPopup = h; }
  BOOL IsVisible() const { return m_visible; }
  void SetVisible(BOOL v) { m_visible = v; }
  WORD GetNavNum() const { return m_navNum; }

 private:
  friend class CPrjXData;
  // Destroys the objects and graphic that a failed build left.
  void ClearContents();

  std::atomic<BuildState> m_buildState{BuildState::kBuilt};
  std::size_t m_recordOffset = 0;
  DWORD m_recordLength = 0;
  IndexFacts m_indexFacts;
  std::atomic<bool> m_factsRead{false};
  const char* m_pIndexDamage = nullptr;
  CXList<CObjXData> m_objects;
  CPrjXData* m_pParent = nullptr;
  const char* m_pName = nullptr;
  BOOL m_subpage = 0;
  DWORD m_backgroundColor = 0;
  WORD m_backgroundColorFlag = 0;
  BYTE m_imageType = 1;
  DWORD m_pageJoin = 0, m_width = 0, m_height = 0;
  BOOL m_virtualFeedback = 0;
  WORD m_ipId = 3;
  DWORD m_portAddress = qv::kDefaultControllerPort;
  BYTE m_ipAddress[4] = {0, 0, 0, 0};
  const char* m_pHostName = nullptr;
  WORD m_initEffect = 0, m_finalEffect = 0;
  CObjGraphicStateXData* m_pGraphic = nullptr;
  WORD m_objCount = 0;
  BOOL m_exclusive = 1, m_popupWnd = 0;
  LONG m_left = 0, m_top = 0;
  DWORD m_joinLeft = 0, m_joinTop = 0, m_joinWidth = 0, m_joinHeight = 0;
  BYTE m_pressLocation = 0, m_translucent = 0;
  RECT m_latestClip{0, 0, 0, 0};
  HWND m_hWndPopup = nullptr;
  BOOL m_visible = 0;
  WORD m_navNum = 0;
};
