/*
 * Holds what the compile knows of a control on a page and of the look of a state, and decides
 * whether an object's place on its page lets it be compiled. Constructors first give the members
 * known values through Initialize; the copying ones then lay the other object's values over them.
 * The two position checks read the page's size, report at most one message through the page's
 * project and raise the page's control count when they accept. Some setters of a state ask the
 * panel functions what the panel can do and store a changed value, so the panel has to be settled
 * before they run.
 */
#include "qvconvert/controlconversion.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "qvconvert/projectconversion.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvprogress/progress.h"

// ---------------------------------------------------------------------------
// CControlConversion

CControlConversion::CControlConversion() { CControlConversion::Initialize(); }

// Negative counts become 0, so a count of -1 gives a control without states of that kind. The page
// is kept as a plain pointer and the destructor does not release it.
CControlConversion::CControlConversion(CPageConversion* page, int inactiveStateCount, int activeStateCount) {
  CControlConversion::Initialize();
  m_page = page;
  m_inactiveStateCount = std::max(inactiveStateCount, 0);
  m_activeStateCount = std::max(activeStateCount, 0);
}

// Initialize has to come first: CopyControl leaves the page, the next pointer and the description
// alone, so without it the two pointers would hold garbage. The copy belongs to no page, and until
// it has one the position checks see a page of 0 x 0 and messages go nowhere.
CControlConversion::CControlConversion(const CControlConversion& other) {
  CControlConversion::Initialize();
  CControlConversion::CopyControl(other);
}

CControlConversion::~CControlConversion() = default;

void CControlConversion::Initialize() {
  m_next = nullptr;
  m_join = m_inactiveStateJoin = m_activeStateJoin = 0;
  m_position = RECT{0, 0, 0, 0};
  m_shape = m_style = 0;
  m_page = nullptr;
  m_inactiveStateCount = m_activeStateCount = 0;
  m_logicOnly = m_digitalOffset = 0;
  m_simFeedbackType = m_signedTouch = m_aliased = m_radius = 0;
  m_scriptChildFlag = 0;
  // The touch index starts at -1, unlike the other numbers here, which start at 0.
  m_touchIndex = -1;
  m_highlightedStateJoin = m_selectedStateJoin = 0;
  m_highlightedStateCount = m_selectedStateCount = 0;
  m_anchorType = m_objectIndex = m_objectEditType = 0;
}

// Copies neither m_page nor m_next, so the target stays on its own page and keeps its own place in
// a chain. A new member must be added both here and in Initialize, or copies lose it.
void CControlConversion::CopyControl(const CControlConversion& other) {
  m_join = other.m_join;
  m_inactiveStateJoin = other.m_inactiveStateJoin;
  m_activeStateJoin = other.m_activeStateJoin;
  m_position = other.m_position;
  m_shape = other.m_shape;
  m_style = other.m_style;
  m_inactiveStateCount = other.m_inactiveStateCount;
  m_activeStateCount = other.m_activeStateCount;
  m_logicOnly = other.m_logicOnly;
  m_digitalOffset = other.m_digitalOffset;
  m_simFeedbackType = other.m_simFeedbackType;
  m_signedTouch = other.m_signedTouch;
  m_aliased = other.m_aliased;
  m_radius = other.m_radius;
  m_scriptName = other.m_scriptName;
  m_objectName = other.m_objectName;
  m_scriptChildFlag = other.m_scriptChildFlag;
  m_touchIndex = other.m_touchIndex;
  m_highlightedStateJoin = other.m_highlightedStateJoin;
  m_selectedStateJoin = other.m_selectedStateJoin;
  m_highlightedStateCount = other.m_highlightedStateCount;
  m_selectedStateCount = other.m_selectedStateCount;
  m_anchorType = other.m_anchorType;
  m_objectIndex = other.m_objectIndex;
  m_objectEditType = other.m_objectEditType;
}

void CControlConversion::SetDescription(const char* s) { m_description.Set(s); }

void CControlConversion::SetScriptName(const char* s) { m_scriptName.Set(s); }

void CControlConversion::SetObjectName(const char* s) { m_objectName.Set(s); }

// Stores nothing in the control: the type's name goes straight to the progress dialog, and is
// dropped when there is no page, project or dialog.
void CControlConversion::SetControlType(const char* type) {
  if (!m_page || !m_page->GetProject()) return;
  if (CCmplProgressDlg* dlg = m_page->GetProject()->GetProgressDlg()) dlg->SetCtrlName(type);
}

// Builds a line such as "[Page0]:[Button]:Object has no area..." and sends it as a warning, even
// when the object was refused. Without a project, or with its compile log off, nothing is sent. A
// missing name leaves its brackets empty.
void CControlConversion::SendErrorMassage(int code, const char* text) {
  CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  if (!project || !project->IsCompileLog()) return;
  const char* page = m_page->GetName();
  const char* type = GetControlType();
  std::string line = "[";
  line += page ? page : "";
  line += "]:[";
  line += type ? type : "";
  line += "]:";
  // At most 255 bytes of the text are taken, and strnlen stops there even if no terminator was
  // met.
  if (text) line.append(text, strnlen(text, 255));
  project->SendCompileMessage(qv::kCompileWarning, static_cast<WPARAM>(code), line.c_str());
}

// Returns 1 when the object is to be compiled and 0 when not. An accepted object is counted on the
// page at once, so asking twice about the same object counts it twice. Off the left or the top is
// refused whatever allowOffPage says; it excuses only the right and the bottom.
int CControlConversion::IsValidPosition(RECT position, int allowOffPage, int marginLevel) {
  int result = 1;
  bool warning = false;
  const char* message = "";
  const int pageWidth = m_page ? m_page->GetPageWidth() : 0;
  const int pageHeight = m_page ? m_page->GetPageHeight() : 0;
  CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  const int projectType = project ? project->GetProjectType() : 0;
  // Project types 3 and 5 keep the margin level as given, others lose one step. Level 1 therefore
  // asks for a margin in types 3 and 5 alone, level 2 in every type.
  if (projectType != 3 && projectType != 5 && marginLevel > 0) marginLevel--;

  // The corners may come in either order, so a rectangle drawn from right to left is checked like
  // its mirror image.
  const long minX = std::min(position.left, position.right);
  long maxX = std::max(position.left, position.right);
  const long minY = std::min(position.top, position.bottom);
  long maxY = std::max(position.top, position.bottom);
  const long width = maxX - minX;
  const long height = maxY - minY;
  // The margin is added after width and height are taken, so it moves the right and bottom limits
  // without changing the size tests. On a page 800 wide, an object ending at 795 passes without a
  // margin, but with one it reaches 803 and counts as off the right.
  if (marginLevel != 0) {
    maxX += 8;
    maxY += 8;
  }

  // The first case that fits gives the message: an object off both the right and the bottom is
  // reported as off the right. An edge exactly on the page's width or height is still on the page.
  if (width == 0 || height == 0) {
    message = "Object has no area and has not been compiled.";
    result = 0;
  } else if (minX < 0) {
    message = "Object is off the left of the page and has not been compiled.";
    result = 0;
  } else if (minY < 0) {
    message = "Object is off the top of the page and has not been compiled.";
    result = 0;
  } else if (maxX > pageWidth) {
    if (allowOffPage) {
      message = "Object is off the right of the page, but has been compiled.";
      warning = true;
    } else {
      message = "Object is off the right of the page and has not been compiled.";
      result = 0;
    }
  } else if (maxY > pageHeight) {
    if (allowOffPage) {
      message = "Object is off the bottom of the page, but has been compiled.";
      warning = true;
    } else {
      message = "Object is off the bottom of the page and has not been compiled.";
      result = 0;
    }
  }
  // Both sides must be 4 or less, so 4 x 4 is reported and 3 x 20 is not. For an accepted object
  // this text replaces an off-page warning set above, as one message is sent per object.
  if (result == 1 && width <= 4 && height <= 4) {
    message = "Object size is less than 4x4, but has been compiled.";
    warning = true;
  }
  if (result == 0 || warning) SendErrorMassage(6, message);
  if (result == 1 && m_page) m_page->SetControlCountTotal(m_page->GetControlCountTotal() + 1);
  return result;
}

// Expects two points, the line's start and end, in their drawn order, because the direction
// matters on the page's edges. Unlike IsValidPosition, allowOffPage here excuses all four sides.
// Returns 1 and counts the line on the page, or returns 0.
int CControlConversion::IsValidLine(const POINT* points, int lineWidth, int allowOffPage) {
  if (!points) return 0;
  const long x1 = points[0].x, y1 = points[0].y, x2 = points[1].x, y2 = points[1].y;
  const long W = m_page ? m_page->GetPageWidth() : 0;
  const long H = m_page ? m_page->GetPageHeight() : 0;
  int result = 1;
  bool report = false;
  const char* message = "";

  // A line wider than 1 that runs along a side edge is off the page in one direction only. At x =
  // 0 with width 3, going from y 10 to y 50 is reported as off the left, while going from 50 to 10
  // passes.
  if (x1 == x2 && (x1 == 0 || x1 == W) && lineWidth > 1) {
    if (y1 < y2 && x1 == 0) {
      message = allowOffPage ? "Object is off the left of the page, but has been compiled."
                             : "Object is off the left of the page and has not been compiled.";
      result = allowOffPage ? 1 : 0;
      report = true;
    } else if (y1 > y2 && x1 == W) {
      message = allowOffPage ? "Object is off the right of the page, but has been compiled."
                             : "Object is off the right of the page and has not been compiled.";
      result = allowOffPage ? 1 : 0;
      report = true;
    }
  }
  // The same rule for the top and bottom edges: along y = 0 the line is reported when it runs to
  // the right, along y = H when it runs to the left.
  if (y1 == y2 && (y1 == 0 || y1 == H) && lineWidth > 1) {
    if (y1 == 0 && x1 < x2) {
      message = allowOffPage ? "Object is off the top of the page, but has been compiled."
                             : "Object is off the top of the page and has not been compiled.";
      result = allowOffPage ? 1 : 0;
      report = true;
    } else if (y1 == H && x1 > x2) {
      message = allowOffPage ? "Object is off the bottom of the page, but has been compiled."
                             : "Object is off the bottom of the page and has not been compiled.";
      result = allowOffPage ? 1 : 0;
      report = true;
    }
  }
  // A line whose ends coincide is refused even with allowOffPage, under its own code 9, and leaves
  // before the count is raised. The edge cases above need ends that differ, so no message of
  // theirs is lost here.
  if (x1 == x2 && y1 == y2) {
    SendErrorMassage(9, "Line has zero length and has not been compiled.");
    return 0;
  }
  // An end at exactly 0 or W is on the page. When one end is past the right and the other past the
  // left, the message names the right.
  if (x1 > W || x2 > W || x1 < 0 || x2 < 0) {
    const bool right = x1 > W || x2 > W;
    if (allowOffPage)
      message = right ? "Object is off the right of the page, but has been compiled."
                      : "Object is off the left of the page, but has been compiled.";
    else
      message = right ? "Object is off the right of the page and has not been compiled."
                      : "Object is off the left of the page and has not been compiled.";
    result = allowOffPage ? 1 : 0;
    report = true;
  }
  // Runs last and overwrites the message, so a line off both the right and the bottom is reported
  // as off the bottom. The result cannot conflict, since each case derives it from allowOffPage
  // alone.
  if (y1 > H || y2 > H || y1 < 0 || y2 < 0) {
    const bool bottom = y1 > H || y2 > H;
    if (allowOffPage)
      message = bottom ? "Object is off the bottom of the page, but has been compiled."
                       : "Object is off the top of the page, but has been compiled.";
    else
      message = bottom ? "Object is off the bottom of the page and has not been compiled."
                       : "Object is off the top of the page and has not been compiled.";
    result = allowOffPage ? 1 : 0;
    report = true;
  }
  if (report) SendErrorMassage(6, message);
  if (result == 1 && m_page) m_page->SetControlCountTotal(m_page->GetControlCountTotal() + 1);
  return result;
}

// ---------------------------------------------------------------------------
// CControlState

namespace {

// Reduced models have no text styles (the device database's "reducedmodel").
bool IsPanelWithoutTextStyles() { return pnlIsReducedModel() != 0; }

}  // namespace

CControlState::CControlState() { CControlState::Initialize(); }

CControlState::CControlState(const CControlState& other) {
  CControlState::Initialize();
  CControlState::CopyState(other);
}

// Assignment goes through CopyState without Initialize, so a member that CopyState does not name
// keeps the target's earlier value.
CControlState& CControlState::operator=(const CControlState& other) {
  if (this != &other) CopyState(other);
  return *this;
}

CControlState::~CControlState() = default;

void CControlState::Initialize() {
  m_faceColor = m_literColor = m_darkerColor = m_textColor = m_frameColor = 0;
  m_faceColorFlag = m_textColorFlag = m_frameColorFlag = 0;
  m_style = m_frame = m_fringe = 0;
  m_textJustify = JUSTIFY_TOP_LEFT;
  m_indirectText = m_indirectTextJoin = 0;
  m_textOffset = POINT{0, 0};
  m_darkerLoop = m_literLoop = m_darkerDelta = m_literDelta = 0;
  m_translucent = m_mode = m_scrollTextJoin = m_signedFeedback = m_scrollTextOffset = 0;
  m_textStyle = 0;
  m_fringeColor = 0;
  // Both contrasts of text and style start at 25, while m_frameContrast starts at 0.
  m_textContrast = 25;
  m_frameStyle = m_frameContrast = 0;
  m_styleContrast = 25;
  m_styleDepth = m_wordWrapped = m_scrollLimited = 0;
  m_faceAlpha = m_frameAlpha = m_textAlpha = m_textFringeAlpha = 255;
  m_16BitsGraphic = m_cursorJoin = m_hScrollMode = m_scrollDelayTime = 0;
  m_scrollDirection = m_scrollRate = m_horiScrollTextJoin = 0;
  m_stateType = 0;
  m_scrollDelayTimeJoin = m_scrollDirectionJoin = m_scrollRateJoin = m_translucentJoin = 0;
  m_additionTextXOffset = 0;
}

// Takes the stored values as they are and does not ask the panel again: a text style or
// translucency already reduced for a panel stays reduced in the copy.
void CControlState::CopyState(const CControlState& other) {
  m_text = other.m_text;
  m_faceColor = other.m_faceColor;
  m_literColor = other.m_literColor;
  m_darkerColor = other.m_darkerColor;
  m_textColor = other.m_textColor;
  m_frameColor = other.m_frameColor;
  m_faceColorFlag = other.m_faceColorFlag;
  m_textColorFlag = other.m_textColorFlag;
  m_frameColorFlag = other.m_frameColorFlag;
  CopyFont(other.m_font);
  m_style = other.m_style;
  m_frame = other.m_frame;
  m_fringe = other.m_fringe;
  m_textJustify = other.m_textJustify;
  m_indirectText = other.m_indirectText;
  m_indirectTextJoin = other.m_indirectTextJoin;
  m_textOffset = other.m_textOffset;
  m_darkerLoop = other.m_darkerLoop;
  m_literLoop = other.m_literLoop;
  m_darkerDelta = other.m_darkerDelta;
  m_literDelta = other.m_literDelta;
  m_translucent = other.m_translucent;
  m_mode = other.m_mode;
  m_scrollTextJoin = other.m_scrollTextJoin;
  m_signedFeedback = other.m_signedFeedback;
  m_scrollTextOffset = other.m_scrollTextOffset;
  m_textStyle = other.m_textStyle;
  m_fringeColor = other.m_fringeColor;
  m_textContrast = other.m_textContrast;
  m_frameStyle = other.m_frameStyle;
  m_frameContrast = other.m_frameContrast;
  m_styleContrast = other.m_styleContrast;
  m_styleDepth = other.m_styleDepth;
  m_wordWrapped = other.m_wordWrapped;
  m_scrollLimited = other.m_scrollLimited;
  m_faceAlpha = other.m_faceAlpha;
  m_frameAlpha = other.m_frameAlpha;
  m_textAlpha = other.m_textAlpha;
  m_textFringeAlpha = other.m_textFringeAlpha;
  m_16BitsGraphic = other.m_16BitsGraphic;
  m_cursorJoin = other.m_cursorJoin;
  m_hScrollMode = other.m_hScrollMode;
  m_scrollDelayTime = other.m_scrollDelayTime;
  m_scrollDirection = other.m_scrollDirection;
  m_scrollRate = other.m_scrollRate;
  m_horiScrollTextJoin = other.m_horiScrollTextJoin;
  m_scrollDelayTimeJoin = other.m_scrollDelayTimeJoin;
  m_scrollDirectionJoin = other.m_scrollDirectionJoin;
  m_scrollRateJoin = other.m_scrollRateJoin;
  m_translucentJoin = other.m_translucentJoin;
}

void CControlState::CopyFont(const LOGFONTA& font) {
  m_font.lfHeight = font.lfHeight;
  m_font.lfWidth = font.lfWidth;
  m_font.lfEscapement = font.lfEscapement;
  m_font.lfOrientation = font.lfOrientation;
  m_font.lfWeight = font.lfWeight;
  m_font.lfItalic = font.lfItalic;
  m_font.lfUnderline = font.lfUnderline;
  m_font.lfStrikeOut = font.lfStrikeOut;
  m_font.lfCharSet = font.lfCharSet;
  m_font.lfOutPrecision = font.lfOutPrecision;
  m_font.lfClipPrecision = font.lfClipPrecision;
  m_font.lfQuality = font.lfQuality;
  m_font.lfPitchAndFamily = font.lfPitchAndFamily;
  // At most LF_FACESIZE - 1 bytes are copied, which leaves room for the terminator set below. A
  // face name that fills its whole array without a terminator is cut by one byte instead of being
  // read past its end.
  const size_t n = strnlen(font.lfFaceName, LF_FACESIZE - 1);
  std::memcpy(m_font.lfFaceName, font.lfFaceName, n);
  m_font.lfFaceName[n] = 0;
}

void CControlState::SetText(const char* s) { m_text.Set(s); }

// On a reduced model the given style is dropped and 0 stored; SetFringe does the same. The model
// is asked at the call, so a later change of panel does not alter what is stored.
void CControlState::SetTextStyle(int v) { m_textStyle = IsPanelWithoutTextStyles() ? 0 : v; }

void CControlState::SetFringe(int v) { m_fringe = IsPanelWithoutTextStyles() ? 0 : v; }

// Stores the value as given, scaled, or as 0, depending on the panel. The tests run in order and
// the first that fits decides, with one override at the end.
void CControlState::SetTranslucent(int v) {
  // Every state of every object is set: the panel is asked only what
  // decides the value.
  const int prop = pnlIsPropSupport(pnl::kPropTranslucencyLevel, 0, -1, "");
  const int effect = pnlGetEffectType("");
  if (effect == 5) {
    // Here v packs two numbers: a percentage in the low 16 bits and a join in the high 16. For v =
    // 0x00070032 the low half is 50, which becomes 50 * 65535 / 100 = 32767, and the join is 7.
    // The product is made in long long because 65535 * 65535 does not fit an int.
    m_translucent = static_cast<int>((static_cast<long long>(v & 0xFFFF) * 65535) / 100);
    m_translucentJoin = static_cast<int>((static_cast<DWORD>(v) >> 16) & 0xFFFF);
  } else if (prop == 2) {
    m_translucent = v;
  } else if (pnlGetPanelCode() == pnl::kCodeRichWeb && !pnlIsReducedModel()) {
    m_translucent = v;
  } else if (effect == 1 || effect == 2 || effect == 3 || effect == 6 || pnlIsTranslucencyAsGiven()) {
    m_translucent = v;
  } else {
    m_translucent = 0;
  }
  // Support value 1 overrides whichever branch ran and clears the level. A join set by the effect
  // 5 branch stays.
  if (prop == 1) m_translucent = 0;
}
