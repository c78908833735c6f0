// The object drawing library: how page objects look on the design canvas.
//
// Every object's Draw makes one drawing control of its kind over a state
// object of the same kind (CDrawButton over CDrawButtonState, ...), hands
// the control and the state the values of the look being shown, lets the
// control paint with OnDraw and deletes it again (the control owns its
// state). Drawing goes through the raster of qvgdi and needs no display.
//
// The look, in the order it is painted (P = the position with its corners
// put in order; nothing is painted for an empty P):
//  1. Control style 2 (shadow): the shape moved by 3 pixels right and down,
//     in kShadowColour. Control style 3 (extruded): the same in the frame
//     colour darkened by half.
//  2. The background (only where a kind asks for it, SetBackgroundColor):
//     P filled unless its flag is kColourNone.
//  3. The shape: 0 rectangle, 1 ellipse, 2 obround (corner radius half the
//     shorter side), 3 rounded rectangle with the control's radius. The
//     frame is the outer F pixels of the shape (F = SetFrame), in the frame
//     colour; with frame style 1 (raised) its top and left halves use the
//     light shade and its bottom and right halves the dark shade of the
//     frame colour at the frame-style contrast, frame style 2 (sunken) the
//     other way round (rectangles only; other shapes keep the plain
//     colour). A frame colour flag kColourNone paints no frame, but the
//     face still starts F pixels in.
//  4. The face: the shape shrunk by F on every side, in the face colour
//     (nothing with the flag kColourNone). State style 1 (raised) and 2
//     (sunken) add a bevel of D rings (D = SetStyleDepth) inside the face
//     of a rectangle: raised has its top and left rings light and its
//     bottom and right rings dark, sunken the reverse.
//  5. The kind's own part (gauge and slider indicators).
//  6. The state images at their image rectangles (natural size, clipped to
//     the rectangle): a transparent-colour flag 2 leaves the pixels of the
//     transparent colour out; pixels with alpha are blended.
//  7. The text inside the face and bevel, placed by its sector (0-8: rows
//     top, middle, bottom of columns left, centre, right; 4 = centre),
//     single line unless word-wrapped; a fringe draws the text first in
//     the fringe colour one pixel off in each of the four directions; text
//     to fit shrinks the font until the text's width fits. A text colour
//     flag kColourNone draws no text.
//  8. The marks: the join number at the top-left corner (kind prefix and
//     number, black on kJoinMarkColour, or white on kNoActionColour when
//     the join has no action), the group number at the bottom-left corner
//     (white on kGroupMarkColour), and the default-focus mark (a 1-pixel
//     kFocusColour rectangle along P).
//
// Shades: light = c + (255 - c) * contrast / 100 per channel, dark =
// c * (100 - contrast) / 100 per channel (contrast 0-100, larger values
// count as 100).
//
// The anti-aliased switch is kept but shapes are drawn aliased.
//
// A control handed a look (SetLook) paints its body (shadow or extrusion,
// frame and face), its own text and a gauge's indicator through that look
// instead of steps 1, 3, 4, the indicator of 5 and 7 above; the design
// program hands its controls the runtime's look, so that the design view
// shows what the compiled page shows. The background, the images, the
// kinds' other parts (scroll bars, list rows) and the marks stay this
// library's. The look above is the library's own, for a control without
// one.
#pragma once

#include <memory>
#include <string>

#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"

class CImageResource;
class CDrawControl;
class CDrawStateText;
class CDrawAnalogGauge;

// How a control's body, text and indicator are painted when the program
// gives its own drawing for them (see above). The look keeps nothing
// between calls.
class CDrawLook {
 public:
  virtual ~CDrawLook();
  // The shadow or extrusion, the frame and the face.
  virtual void PaintBody(HDC dc, const CDrawControl& control) const = 0;
  // The control's own text (its state's text part).
  virtual void PaintText(HDC dc, const CDrawControl& control, const CDrawStateText& text) const = 0;
  // A gauge's or slider's indicator, its indicator image inside it.
  virtual void PaintIndicator(HDC dc, const CDrawAnalogGauge& gauge) const = 0;
};

namespace qv::objdraw {
// A colour flag that paints nothing (transparent face, no frame, ...).
constexpr WORD kColourNone = 2;
constexpr COLORREF kShadowColour = RGB(128, 128, 128);
constexpr COLORREF kJoinMarkColour = RGB(255, 255, 0);
constexpr COLORREF kNoActionColour = RGB(255, 0, 0);
constexpr COLORREF kGroupMarkColour = RGB(0, 0, 160);
constexpr COLORREF kFocusColour = RGB(0, 0, 255);
// The shades of a colour at a contrast (see above).
COLORREF LightShade(COLORREF colour, int contrast);
COLORREF DarkShade(COLORREF colour, int contrast);
}  // namespace qv::objdraw

// The values every state carries: bevel, frame and colours.
class CDrawState {
 public:
  CDrawState() = default;
  virtual ~CDrawState();
  CDrawState(const CDrawState&) = delete;
  CDrawState& operator=(const CDrawState&) = delete;

  void SetStyle(unsigned style) { m_style = style; }
  void SetStyleContrast(unsigned contrast) { m_styleContrast = contrast; }
  void SetStyleDepth(unsigned depth) { m_styleDepth = depth; }
  void SetFrame(unsigned frame) { m_frame = frame; }
  void SetFrameStyle(unsigned style) { m_frameStyle = style; }
  void SetFrameStyleContrast(unsigned contrast) { m_frameStyleContrast = contrast; }
  void SetFaceColor(COLORREF colour) { m_face = colour; }
  void SetFrameColor(COLORREF colour) { m_frameColour = colour; }
  void SetBackgroundColor(COLORREF colour) { m_background = colour; }
  void SetFaceColorFlag(WORD flag) { m_faceFlag = flag; }
  void SetFrameColorFlag(WORD flag) { m_frameFlag = flag; }
  void SetBackgroundColorFlag(WORD flag) {
    m_backgroundFlag = flag;
    m_hasBackground = true;
  }
  void SetSigned(int on) { m_signed = on; }

  unsigned GetStyle() const { return m_style; }
  unsigned GetStyleContrast() const { return m_styleContrast; }
  unsigned GetStyleDepth() const { return m_styleDepth; }
  unsigned GetFrame() const { return m_frame; }
  unsigned GetFrameStyle() const { return m_frameStyle; }
  unsigned GetFrameStyleContrast() const { return m_frameStyleContrast; }
  COLORREF GetFaceColor() const { return m_face; }
  COLORREF GetFrameColor() const { return m_frameColour; }
  COLORREF GetBackgroundColor() const { return m_background; }
  WORD GetFaceColorFlag() const { return m_faceFlag; }
  WORD GetFrameColorFlag() const { return m_frameFlag; }
  WORD GetBackgroundColorFlag() const { return m_backgroundFlag; }
  bool HasBackground() const { return m_hasBackground; }
  int GetSigned() const { return m_signed; }

 private:
  unsigned m_style = 0;
  unsigned m_styleContrast = 50;
  unsigned m_styleDepth = 0;
  unsigned m_frame = 0;
  unsigned m_frameStyle = 0;
  unsigned m_frameStyleContrast = 50;
  COLORREF m_face = RGB(192, 192, 192);
  COLORREF m_frameColour = 0;
  COLORREF m_background = RGB(255, 255, 255);
  WORD m_faceFlag = 0;
  WORD m_frameFlag = 0;
  WORD m_backgroundFlag = 0;
  bool m_hasBackground = false;
  int m_signed = 0;
};

// The text part of a state.
class CDrawStateText {
 public:
  CDrawStateText();
  virtual ~CDrawStateText();

  void SetText(const char* text) { m_text = text ? text : ""; }
  void SetFont(const LOGFONTA* font);
  void SetTextColor(COLORREF colour) { m_textColour = colour; }
  void SetTextColorFlag(WORD flag) { m_textFlag = flag; }
  void SetTextSector(int sector) { m_sector = sector; }
  void SetTextStyle(int style) { m_textStyle = style; }
  void SetTextContrast(int contrast) { m_textContrast = contrast; }
  void SetFringe(int fringe) { m_fringe = fringe; }
  void SetFringeColor(COLORREF colour) { m_fringeColour = colour; }
  void SetWordWrapped(int on) { m_wordWrap = on; }
  void SetTextToFit(int on) { m_toFit = on; }
  void SetIndirectText(int on) { m_indirect = on; }
  void SetIndirectTextJoin(int join) { m_indirectJoin = join; }

  const std::string& GetText() const { return m_text; }
  const LOGFONTA& GetFont() const { return m_font; }
  COLORREF GetTextColor() const { return m_textColour; }
  WORD GetTextColorFlag() const { return m_textFlag; }
  int GetTextSector() const { return m_sector; }
  int GetTextStyle() const { return m_textStyle; }
  int GetTextContrast() const { return m_textContrast; }
  int GetFringe() const { return m_fringe; }
  COLORREF GetFringeColor() const { return m_fringeColour; }
  int GetWordWrapped() const { return m_wordWrap; }
  int GetTextToFit() const { return m_toFit; }
  int GetIndirectText() const { return m_indirect; }
  int GetIndirectTextJoin() const { return m_indirectJoin; }

 private:
  std::string m_text;
  LOGFONTA m_font;
  COLORREF m_textColour = 0;
  WORD m_textFlag = 0;
  int m_sector = 4;
  int m_textStyle = 0;
  int m_textContrast = 50;
  int m_fringe = 0;
  COLORREF m_fringeColour = 0;
  int m_wordWrap = 0;
  int m_toFit = 0;
  int m_indirect = 0;
  int m_indirectJoin = 0;
};

// One image part of a state. The image resource is not owned.
class CDrawStateImage {
 public:
  CDrawStateImage() = default;
  virtual ~CDrawStateImage();

  void SetImageRes(CImageResource* image) { m_image = image; }
  void SetImageSector(int sector) { m_sector = sector; }
  void SetMode(int mode) { m_mode = mode; }
  void SetDither(int on) { m_dither = on; }
  void SetPosition(const RECT& rect) { m_position = rect; }
  void SetBackColor(COLORREF colour) { m_back = colour; }
  void SetForeColor(COLORREF colour) { m_fore = colour; }
  void SetTransparentColor(COLORREF colour) { m_transparent = colour; }
  void SetBackColorFlag(WORD flag) { m_backFlag = flag; }
  void SetForeColorFlag(WORD flag) { m_foreFlag = flag; }
  void SetTransparentColorFlag(int flag) { m_transparentFlag = flag; }

  CImageResource* GetImageRes() const { return m_image; }
  int GetImageSector() const { return m_sector; }
  int GetMode() const { return m_mode; }
  int GetDither() const { return m_dither; }
  const RECT& GetPosition() const { return m_position; }
  COLORREF GetBackColor() const { return m_back; }
  COLORREF GetForeColor() const { return m_fore; }
  COLORREF GetTransparentColor() const { return m_transparent; }
  WORD GetBackColorFlag() const { return m_backFlag; }
  WORD GetForeColorFlag() const { return m_foreFlag; }
  int GetTransparentColorFlag() const { return m_transparentFlag; }

  // Paints the image at its rectangle (natural size, clipped to it and to
  // the limit when one is given).
  void Paint(HDC dc, const RECT* limit = nullptr) const;

 private:
  CImageResource* m_image = nullptr;
  int m_sector = 4;
  int m_mode = 0;
  int m_dither = 0;
  RECT m_position{0, 0, 0, 0};
  COLORREF m_back = 0;
  COLORREF m_fore = 0xFFFFFF;
  COLORREF m_transparent = 0;
  WORD m_backFlag = 0;
  WORD m_foreFlag = 0;
  int m_transparentFlag = 0;
};

// The drawing control: the values of the object and the painting.
class CDrawControl {
 public:
  explicit CDrawControl(std::unique_ptr<CDrawState> state);
  virtual ~CDrawControl();
  CDrawControl(const CDrawControl&) = delete;
  CDrawControl& operator=(const CDrawControl&) = delete;

  CDrawState* GetState() const { return m_state.get(); }

  void SetType(int panelCode) { m_panelCode = panelCode; }
  void SetPosition(const RECT& rect) { m_position = rect; }
  void SetAntiAliased(int on) { m_antiAliased = on; }
  void SetShape(int shape) { m_shape = shape; }
  void SetRadius(int radius) { m_radius = radius; }
  void SetStyle(int style) { m_style = style; }
  void SetJoin(int join) { m_join = join; }
  void SetJoinDisplayed(int on) { m_joinDisplayed = on; }
  void SetJoinHasAction(int on) { m_joinHasAction = on; }
  void SetGroup(int group) { m_group = group; }
  void SetGroupDisplayed(int on) { m_groupDisplayed = on; }
  void SetDefaultFocus(int on) { m_defaultFocus = on; }
  // The look the control paints with (not owned; null: this library's).
  void SetLook(const CDrawLook* look) { m_look = look; }
  const CDrawLook* GetLook() const { return m_look; }
  // 1 when the control shows its pressed look (a button's or legend's
  // active state).
  virtual int GetPressed() const { return 0; }
  // One bevel step from the base colour: the colour grows lighter (or
  // darker) by the delta in each of its components, clamped to 0-255;
  // 0 when no component could change.
  static int GetLiterColor(COLORREF base, COLORREF* colour, int delta, int mode);
  static int GetDarkerColor(COLORREF base, COLORREF* colour, int delta, int mode);
  void SetPageZoom(int zoom) { m_pageZoom = zoom; }

  int GetType() const { return m_panelCode; }
  const RECT& GetPosition() const { return m_position; }
  int GetAntiAliased() const { return m_antiAliased; }
  int GetShape() const { return m_shape; }
  int GetRadius() const { return m_radius; }
  int GetStyle() const { return m_style; }
  int GetJoin() const { return m_join; }
  int GetJoinDisplayed() const { return m_joinDisplayed; }
  int GetJoinHasAction() const { return m_joinHasAction; }
  int GetGroup() const { return m_group; }
  int GetGroupDisplayed() const { return m_groupDisplayed; }
  int GetDefaultFocus() const { return m_defaultFocus; }
  int GetPageZoom() const { return m_pageZoom; }

  // Paints the object; 1 when something was painted, 0 for an empty
  // position or no context.
  virtual int OnDraw(HDC dc);

  // The parts of the look, for the kinds that paint in their own order.
  // The position with its corners in order.
  RECT NormalPosition() const;
  // The face rectangle: the position shrunk by the frame.
  RECT FaceRect() const;
  // The face shrunk by the bevel too: where the text goes.
  RECT ContentRect() const;
  void PaintShadow(HDC dc) const;
  void PaintBackground(HDC dc) const;
  void PaintFrameAndFace(HDC dc) const;
  // Places the text in the area by its sector, a margin off the area's
  // edges, and draws it inside the clip.
  void PaintText(HDC dc, const CDrawStateText& text, const RECT& area, const RECT& clip, int margin) const;
  void PaintMarks(HDC dc) const;

 protected:
  // The letter in front of the join number of the join mark.
  virtual const char* JoinPrefix() const { return ""; }
  // Paints the kind's own part between the face and the images/text.
  virtual void PaintKind(HDC) {}
  // The images and the text part of the kind's state (none by default).
  virtual void PaintImages(HDC) {}
  virtual const CDrawStateText* Text() const { return nullptr; }

 private:
  std::unique_ptr<CDrawState> m_state;
  int m_panelCode = 0;
  RECT m_position{0, 0, 0, 0};
  int m_antiAliased = 0;
  int m_shape = 0;
  int m_radius = 0;
  int m_style = 0;
  int m_join = 0;
  int m_joinDisplayed = 0;
  int m_joinHasAction = 1;
  int m_group = 0;
  int m_groupDisplayed = 0;
  int m_defaultFocus = 0;
  int m_pageZoom = 100;
  const CDrawLook* m_look = nullptr;
};

// ---- push button --------------------------------------------------------------

class CDrawButtonState : public CDrawState, public CDrawStateText, public CDrawStateImage {
 public:
  CDrawButtonState() = default;
  ~CDrawButtonState() override;
  using CDrawState::GetStyle;
  using CDrawState::SetStyle;
};

class CDrawButton : public CDrawControl {
 public:
  // showActive: the object shows its active look.
  CDrawButton(int showActive, std::unique_ptr<CDrawButtonState> state);
  ~CDrawButton() override;
  CDrawButtonState* GetState() const { return static_cast<CDrawButtonState*>(CDrawControl::GetState()); }
  int GetShowActive() const { return m_showActive; }
  int GetPressed() const override { return m_showActive ? 1 : 0; }

 protected:
  const char* JoinPrefix() const override { return "D"; }
  void PaintImages(HDC dc) override { GetState()->Paint(dc); }
  const CDrawStateText* Text() const override { return GetState(); }

 private:
  int m_showActive;
};

// ---- analog gauge and slider ------------------------------------------------
//
// With a look, the face image is painted first and the look paints the
// indicator over it (a slider as a gauge, without a thumb). The library's
// own look, below, shows the indicator at half of the travel: the travel is
// the face's width (direction 0, horizontal) or height (direction 1).
// Bar type (SetType 0): a bar of the indicator colour from the start side
// (polarity 0: left or bottom, polarity 1: right or top) to the level; a
// signed gauge's bar runs from the middle a quarter of the travel towards
// the end side. Line type (1): a line of the line thickness across the
// face at the level: dimension 0 one line (line direction 0 horizontal,
// moving up from the bottom; 1 vertical, moving right from the left),
// dimension 1 both lines. An indicator colour flag kColourNone paints no
// indicator. Image 1 (the indicator image) is painted only inside the bar
// or line; image 0 (the face image) as a state image.

class CDrawGaugeStateBase : public CDrawState, public CDrawStateText {
 public:
  CDrawGaugeStateBase() = default;
  ~CDrawGaugeStateBase() override;
  using CDrawState::SetStyle;

  void SetType(int barOrLine) { m_barOrLine = barOrLine; }
  void SetPolarity(int polarity) { m_polarity = polarity; }
  void SetDirection(int direction) { m_direction = direction; }
  void SetDim(int dimension) { m_dimension = dimension; }
  void SetLineThickness(int thickness) { m_lineThickness = thickness; }
  void SetLineDirection(int direction) { m_lineDirection = direction; }
  void SetIndicatorColor(COLORREF colour) { m_indicator = colour; }
  void SetIndicatorColorFlag(WORD flag) { m_indicatorFlag = flag; }

  // The indexed image parts: 0 face, 1 indicator (other indices are
  // ignored).
  void SetImageRes(int i, CImageResource* image) { Part(i).SetImageRes(image); }
  void SetPosition(int i, const RECT& rect) { Part(i).SetPosition(rect); }
  void SetTransparentColor(int i, COLORREF colour) { Part(i).SetTransparentColor(colour); }
  void SetTransparentColorFlag(int i, int flag) { Part(i).SetTransparentColorFlag(flag); }
  void SetMode(int i, int mode) { Part(i).SetMode(mode); }
  void SetBackColor(int i, COLORREF colour) { Part(i).SetBackColor(colour); }
  void SetForeColor(int i, COLORREF colour) { Part(i).SetForeColor(colour); }
  void SetBackColorFlag(int i, WORD flag) { Part(i).SetBackColorFlag(flag); }
  void SetForeColorFlag(int i, WORD flag) { Part(i).SetForeColorFlag(flag); }

  int GetType() const { return m_barOrLine; }
  int GetPolarity() const { return m_polarity; }
  int GetDirection() const { return m_direction; }
  int GetDim() const { return m_dimension; }
  int GetLineThickness() const { return m_lineThickness; }
  int GetLineDirection() const { return m_lineDirection; }
  COLORREF GetIndicatorColor() const { return m_indicator; }
  WORD GetIndicatorColorFlag() const { return m_indicatorFlag; }
  const CDrawStateImage& GetImage(int i) const { return m_parts[i == 1 ? 1 : 0]; }

 private:
  CDrawStateImage& Part(int i) { return m_parts[i == 1 ? 1 : (i == 0 ? 0 : 2)]; }
  int m_barOrLine = 0;
  int m_polarity = 0;
  int m_direction = 0;
  int m_dimension = 0;
  int m_lineThickness = 1;
  int m_lineDirection = 0;
  COLORREF m_indicator = 0;
  WORD m_indicatorFlag = 0;
  CDrawStateImage m_parts[3];  // face, indicator, and a sink for other indices
};

class CDrawAnalogGaugeState : public CDrawGaugeStateBase {
 public:
  CDrawAnalogGaugeState() = default;
  ~CDrawAnalogGaugeState() override;
};

class CDrawAnalogGauge : public CDrawControl {
 public:
  explicit CDrawAnalogGauge(std::unique_ptr<CDrawAnalogGaugeState> state);
  ~CDrawAnalogGauge() override;
  CDrawAnalogGaugeState* GetState() const { return static_cast<CDrawAnalogGaugeState*>(CDrawControl::GetState()); }
  // The gauge values of the gauge's or the slider's state.
  const CDrawGaugeStateBase& GetGaugeValues() const { return Values(); }
  // The bar or the lines of the indicator at the design level (empty
  // rectangles for what is not shown); exposed for the slider's thumb.
  RECT IndicatorBar() const;
  RECT HorizontalLine() const;
  RECT VerticalLine() const;

 protected:
  const char* JoinPrefix() const override { return "A"; }
  void PaintKind(HDC dc) override;
  void PaintImages(HDC dc) override;
  const CDrawStateText* Text() const override { return &Values(); }
  // The bar or lines in the indicator colour, the indicator image inside
  // them when asked.
  void PaintIndicator(HDC dc, bool withImage);
  const CDrawGaugeStateBase& Values() const {
    return *static_cast<const CDrawGaugeStateBase*>(CDrawControl::GetState());
  }
  // For the slider, which shares the indicator rules.
  explicit CDrawAnalogGauge(std::unique_ptr<CDrawGaugeStateBase> state, int);
};

// The slider draws the gauge's indicator and a thumb at the level: a
// raised block of the frame colour (kColourNone: the face colour) as deep
// as the face and a third of the face's cross size along the travel (at
// least 3 pixels), centred on the level, clipped to the face; with an
// indicator image that image is centred on the level instead.
class CDrawSliderState : public CDrawGaugeStateBase {
 public:
  explicit CDrawSliderState(int = 1) {}
  ~CDrawSliderState() override;
};

class CDrawSlider : public CDrawAnalogGauge {
 public:
  CDrawSlider(int, std::unique_ptr<CDrawSliderState> state);
  ~CDrawSlider() override;
  CDrawSliderState* GetState() const { return static_cast<CDrawSliderState*>(CDrawControl::GetState()); }
  // The thumb at the design level.
  RECT Thumb() const;

 protected:
  void PaintKind(HDC dc) override;
  void PaintImages(HDC dc) override;
};

// ---- border ----------------------------------------------------------------------
//
// The border and the placeholders drawn as borders: frame, face, text and
// marks in the common order.

class CDrawBorderState : public CDrawState, public CDrawStateText {
 public:
  CDrawBorderState() = default;
  ~CDrawBorderState() override;
  using CDrawState::GetStyle;
  using CDrawState::SetStyle;
};

class CDrawBorder : public CDrawControl {
 public:
  explicit CDrawBorder(std::unique_ptr<CDrawBorderState> state);
  ~CDrawBorder() override;
  CDrawBorderState* GetState() const { return static_cast<CDrawBorderState*>(CDrawControl::GetState()); }

 protected:
  const CDrawStateText* Text() const override { return GetState(); }
};

// ---- video window -------------------------------------------------------------------
//
// The inactive look (the object does not show its active state) is the
// video picture: the frame around a black face with no text or image. The
// active look is the face shown in place of the video: frame, face, image
// and text of the state. The join mark's prefix is "A" (the window's input
// is chosen by an analog join).

class CDrawVideoState : public CDrawState, public CDrawStateText, public CDrawStateImage {
 public:
  CDrawVideoState() = default;
  ~CDrawVideoState() override;
  using CDrawState::GetStyle;
  using CDrawState::SetStyle;
  using CDrawStateImage::GetMode;
  using CDrawStateImage::GetPosition;
  using CDrawStateImage::SetMode;
  using CDrawStateImage::SetPosition;

  void SetVideoMode(int mode) { m_videoMode = mode; }
  int GetVideoMode() const { return m_videoMode; }

 private:
  int m_videoMode = 0;
};

class CDrawVideo : public CDrawControl {
 public:
  // showActive: the object shows its active look.
  CDrawVideo(int showActive, std::unique_ptr<CDrawVideoState> state);
  ~CDrawVideo() override;
  CDrawVideoState* GetState() const { return static_cast<CDrawVideoState*>(CDrawControl::GetState()); }
  int GetShowActive() const { return m_showActive; }

  // The colour of the video picture's face.
  static constexpr COLORREF kVideoFace = RGB(0, 0, 0);

  int OnDraw(HDC dc) override;

 protected:
  const char* JoinPrefix() const override { return "A"; }
  void PaintImages(HDC dc) override;
  const CDrawStateText* Text() const override;

 private:
  int m_showActive;
};
