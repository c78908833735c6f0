// Entries every object conversion shares: colour encodings and picture
// entries, slider and gauge entries, touch areas and touch pads, script
// entries, the XML form of a control and the video and forward-record
// helpers.
#include <cstring>
#include <vector>

#include "qvconvert/descriptions.h"
#include "qvconvert/panelcontrol.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/xmlfamily.h"
#include "qvpanelcaps/pnl.h"
#include "recordwriter.h"

using qv::cvt::RecordBytes;

// ---------------------------------------------------------------------------
// Colours

unsigned short CPanelControlConversion::LongColor2Word(long colour) {
  // The input holds red in its low byte, then green, then blue, and the result is a 5-6-5 word
  // with red in the top bits. Bits above the low 24 are ignored.
  const unsigned r = static_cast<unsigned>(colour) & 0xFF;
  const unsigned g = (static_cast<unsigned>(colour) >> 8) & 0xFF;
  const unsigned b = (static_cast<unsigned>(colour) >> 16) & 0xFF;
  // Green is first cut to five bits like the other channels and then doubled, so its sixth bit is
  // normally 0. Full green is lifted to 63, without which white would not reach 0xFFFF. For
  // example, 128 gives 16 and then 32, while 255 gives 31 and then 63.
  const unsigned g5 = g >> 3;
  const unsigned g6 = g5 == 31 ? 63 : 2 * g5;
  return static_cast<unsigned short>(((r >> 3) << 11) | (g6 << 5) | (b >> 3));
}

unsigned short CPanelControlConversion::LongColor2LeadToolsWord(long colour) {
  const auto c = static_cast<unsigned>(colour) & 0xFFFFFF;
  // Unlike LongColor2Word, full green is not lifted to 63 here, so exact white needs its own case.
  // 0xFFFFFF gives 0xFFFF, but the nearly white 0xFEFEFE gives 0xFFDF, and pure green gives 0x07C0
  // instead of 0x07E0.
  if (c == 0xFFFFFF) return 0xFFFF;
  const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return static_cast<unsigned short>(((r >> 3) << 11) | ((g >> 3) << 6) | (b >> 3));
}

unsigned long CPanelControlConversion::AddAlphaValue2Color(long colour, int alpha) {
  // The colour moves up one byte, its channel order unchanged, and the low byte of alpha fills the
  // gap: 0x112233 with alpha 255 gives 0x112233FF. The old top byte of the colour is lost, and the
  // final mask holds the result to 32 bits where unsigned long is wider.
  return ((static_cast<unsigned long>(colour) << 8) | (static_cast<unsigned long>(alpha) & 0xFF)) & 0xFFFFFFFFul;
}

unsigned long CPanelControlConversion::LongColor2PanelLong(long colour) {
  // Swaps the first and third bytes and leaves green in place, so 0x332211 becomes 0x112233. The
  // top byte is dropped. Applying it twice gives back the original 24-bit colour.
  const auto c = static_cast<unsigned long>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

unsigned long CPanelControlConversion::GetRGB_VideoColor(unsigned short colourFlag, unsigned long value) {
  const CPanelProjectConversion* project = GetPanelProject();
  // A control without a project is treated as not being ColdFire, so the shorter constants below
  // are used for it.
  const bool coldFire = project && project->IsColdfirePanel();
  // Flags 8 and 4 select fixed colours and ignore the value passed in; with other flags the value
  // is returned unchanged. The ColdFire constants are 32-bit and end in 0xFF, the others fit a
  // 16-bit colour.
  if (colourFlag == 8) return coldFire ? 0x000E00FFul : 0x20;
  if (colourFlag == 4) return coldFire ? 0x000F00FFul : 0x60;
  return value;
}

unsigned short CPanelControlConversion::ShapeCode(int shape) {
  // The codes do not follow the order of the shape numbers, so they are mapped one by one. An
  // unlisted shape gets 0.
  switch (shape) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 9;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// Picture entries

int CPanelControlConversion::IsDynamicGraphic(const char* path, int graphicSerialJoin) {
  if (!pnlHasDynamicGraphic()) return 0;
  // The comparison and the || bind tighter than the ?:, so the result is 1 when there is a
  // non-empty path or a non-zero serial join. A null path counts as empty.
  return (path && *path) || graphicSerialJoin != 0 ? 1 : 0;
}

void CPanelControlConversion::GetXYOffset(short* x, short* y, RECT, RECT, JUSTIFICATION, int first, int second, int,
                                          int, int) {
  // The offsets are passed straight through, cut to 16 bits; the rectangles and the justification
  // have no influence. Either pointer may be null when the caller needs just one value.
  if (x) *x = static_cast<short>(first);
  if (y) *y = static_cast<short>(second);
}

void CPanelControlConversion::WriteFaceImage(int pictureReference, JUSTIFICATION justify, RECT pictureRect, int xOffset,
                                             int yOffset, int imageType, int, int, int lastValue, int entryKind,
                                             qv::ByteWriter& w) {
  const CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  // Without a page or project nothing is written, so the caller's record then lacks the 12 bytes
  // of this entry.
  if (!project) return;
  const RECT& control = GetPosition();
  w.U16(static_cast<unsigned long>(entryKind));
  w.U16(static_cast<unsigned long>(pictureReference));
  w.U8(0);
  // Image type 2 has its justification forced to 0; other types use the code of their own
  // justification.
  w.U8(imageType == 2 ? 0 : TextJustifyCode(justify));
  w.I16(pictureRect.bottom - pictureRect.top == control.bottom - control.top ? 0 : xOffset);
  w.I16(pictureRect.right - pictureRect.left == control.right - control.left ? 0 : yOffset);
  w.U16(static_cast<unsigned long>(lastValue));
}

void CPanelControlConversion::WriteDynamicImage(int pictureReference, JUSTIFICATION justify, RECT pictureRect,
                                                int xOffset, int yOffset, int imageType, int, int,
                                                int graphicSerialJoin, int graphicAnalogJoin, int refreshRate,
                                                const char* path, int maintainRatio, int aspectJoin,
                                                qv::ByteWriter& w) {
  const CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  if (!project) return;
  // A serial join takes precedence over a fixed path: when the join is non-zero the length is 0
  // and the path is left out, even if one was given.
  const size_t pathLength = path && graphicSerialJoin == 0 ? std::strlen(path) : 0;
  const RECT& control = GetPosition();
  // Entry kind 13 has a fixed part of 28 bytes, followed by the path. A five-character path
  // therefore makes an entry of 33 bytes.
  w.U16(13);
  w.U16(static_cast<unsigned long>(pictureReference));
  w.U8(static_cast<unsigned int>(maintainRatio) & 0xFF);
  w.U8(imageType == 2 ? 0 : TextJustifyCode(justify));
  w.I16(pictureRect.bottom - pictureRect.top == control.bottom - control.top ? 0 : xOffset);
  w.I16(pictureRect.right - pictureRect.left == control.right - control.left ? 0 : yOffset);
  w.U16(static_cast<unsigned long>(aspectJoin));
  w.U32(static_cast<unsigned long>(graphicSerialJoin));
  w.U32(static_cast<unsigned long>(graphicAnalogJoin));
  w.U32(static_cast<unsigned long>(refreshRate));
  // The length is written even when it is 0, so a reader can tell that no path follows. The path
  // bytes carry no terminating zero, which makes this count the sole mark of where they end.
  w.U32(static_cast<unsigned long>(pathLength));
  if (pathLength) w.Bytes(path, pathLength);
}

// ---------------------------------------------------------------------------
// Slider and gauge entries

void CPanelControlConversion::WriteSliderAndGauge(qv::ByteWriter& w, CControlState* state, int listCount,
                                                  int logicNumberStatic) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  auto* gauge = dynamic_cast<CPanelGaugeBaseState*>(state);
  // The cast gives null for a null state as well as for one that is not a gauge state, and in both
  // cases nothing is written.
  if (!page || !project || !gauge) return;
  const int compilerType = pnlGetCompilerType();
  const RECT position = GetPosition();
  const long width = position.right - position.left;
  const long height = position.bottom - position.top;
  auto* xmlProject = dynamic_cast<IXmlProjectWriter*>(project);

  // Both image conversions sit behind one call returning the picture reference. Compiler type 15
  // uses the project's XML writer if it has one; otherwise PrepareBitmap does the work. The
  // foreground colour and the 16-bit option matter just to PrepareBitmap.
  auto convert = [&](const RECT& rect, int compressed, int dither, unsigned long ditherStyle, unsigned long back,
                     unsigned long fore, CImageResource* image, const char* name, unsigned long transparent,
                     int transparentFlag, int option16) {
    if (compilerType == 15 && xmlProject)
      return xmlProject->WriteImageData(rect, compressed, dither, ditherStyle, back, image, name, page, page->GetName(),
                                        transparent, transparentFlag);
    return CPanelImageConversion::PrepareBitmap(rect, compressed, dither, ditherStyle, back, 0, fore, 0, image, name, 0,
                                                page, project, page->GetName(), GetControlType(), project->GetHwnd(), 0,
                                                transparent, transparentFlag, 0, 0, option16, 0, 0, 0, nullptr, 0, 0);
  };

  // An indicator picture needs both a name and a loaded resource. If either is missing, the
  // reference stays 0 and the plain style entries further down are chosen.
  const bool indicator = gauge->GetIndicatorImageName() && gauge->GetIndicatorImageRes();
  int indicatorRef = 0;
  if (indicator) {
    RECT rect = gauge->GetIndicatorImagePosition();
    // For a line with style 0 the picture area is narrowed to the line thickness and centred on
    // its old middle. With top 10, bottom 50 and thickness 8, top becomes 10 + 16 = 26 and bottom
    // 34. Orientation 0 narrows the height, other values the width.
    if (gauge->GetBarOrLine() != 0 && gauge->GetLineStyle() == 0) {
      const long t = gauge->GetLineThickness();
      if (gauge->GetLineOrientation() == 0) {
        rect.top += (rect.bottom - rect.top - t) / 2;
        rect.bottom = rect.top + t;
      } else {
        rect.left += (rect.right - rect.left - t) / 2;
        rect.right = rect.left + t;
      }
      // The narrowed area is stored back in the state, so this call changes its input. Repeating
      // it with the same thickness adds (8 - 8) / 2 = 0 and leaves the area as it is. It must come
      // before the conversion, which takes the same rectangle.
      gauge->SetIndicatorImagePosition(rect);
    }
    indicatorRef =
        convert(rect, gauge->IsIndicatorImageCompressed(), gauge->IsIndicatorDither(), gauge->GetIndicatorDitherStyle(),
                gauge->GetIndicatorColorBackground(), gauge->GetIndicatorColorForeground(),
                gauge->GetIndicatorImageRes(), gauge->GetIndicatorImageName(), gauge->GetIndicatorTransparentColor(),
                gauge->IsIndicatorTransparentColorFlag(), gauge->IsIndicator16BitsGraphic());
  }
  if (gauge->GetFaceImageName() && gauge->GetFaceImageRes()) {
    const RECT rect = gauge->GetFaceImagePosition();
    const int faceRef =
        convert(rect, gauge->IsFaceImageCompressed(), gauge->IsFaceDither(), gauge->GetFaceDitherStyle(),
                gauge->GetFaceColorBackground(), gauge->GetFaceColorForeground(), gauge->GetFaceImageRes(),
                gauge->GetFaceImageName(), gauge->GetFaceTransparentColor(), gauge->IsFaceTransparentColorFlag(),
                gauge->IsFace16BitsGraphic());
    // The face goes straight into the record, as entry kind 3 and ahead of the indicator entries,
    // whereas the indicator picture is referred to through a block in the style list.
    WriteFaceImage(faceRef, gauge->GetFaceImageJustify(), rect, gauge->GetFaceImageXOffset(),
                   gauge->GetFaceImageYOffset(), gauge->GetFaceImageType(), gauge->GetFaceImageLockHeight(),
                   gauge->GetFaceImageLockWidth(), 0, 3, w);
  }
  // Value 2 has no bar or line to describe, so the record ends after the optional face entry.
  if (gauge->GetBarOrLine() == 2) return;

  const bool isSigned = gauge->IsSignedFeedback() != 0;
  const int fill = gauge->GetBarFillDirection();
  // Upright gauges get 0 or 1 and wide ones 2 or 3, the fill direction choosing within the pair. A
  // square counts as upright. A 40 by 200 gauge with a non-zero fill gives 1; a 200 by 40 one with
  // zero fill gives 2.
  const unsigned long orientation = height >= width ? (fill ? 1 : 0) : (fill ? 3 : 2);
  CDataBlock** styles = &page->GetStyleList();
  // Builds one style block and returns what AddDataBlock gives for it, which the record later uses
  // as its reference. The block starts with four bytes kept free for its length, then come the
  // 16-bit words and, on request, six bytes placing the picture.
  auto add = [&](std::initializer_list<unsigned long> words16, bool withPicture) {
    std::vector<BYTE> bytes(4);
    auto put16 = [&](unsigned long v) {
      // The offset is taken before the resize and the data pointer after it, because growing the
      // vector can move its storage.
      const size_t o = bytes.size();
      bytes.resize(o + 2);
      project->WriteUShort2Buffer(static_cast<unsigned short>(v), bytes.data() + o);
    };
    for (unsigned long v : words16) put16(v);
    if (withPicture) {
      bytes.push_back(
          TextJustifyCode(gauge->GetIndicatorImageType() == 2 ? JUSTIFY_TOP_LEFT : gauge->GetIndicatorImageJustify()));
      bytes.push_back(0);
      put16(static_cast<unsigned long>(gauge->GetIndicatorImageXOffset()));
      put16(static_cast<unsigned long>(gauge->GetIndicatorImageYOffset()));
    }
    // The length is known just now, and it counts its own four bytes: two words without a picture
    // give 8, three words with one give 4 + 6 + 6 = 16.
    project->WriteULong2Buffer(static_cast<unsigned long>(bytes.size()), bytes.data());
    return AddDataBlock(styles, bytes.data(), static_cast<DWORD>(bytes.size()), 0, 1, nullptr);
  };
  const auto thickness = static_cast<unsigned long>(gauge->GetLineThickness());
  int linePos = 0;
  int secondPos = 0;
  // The first word tells the kinds of bar apart: 18 or 19 with an indicator picture, 1 or 10
  // without, the second of each pair for signed feedback. Only the picture form carries
  // justification and offsets.
  if (gauge->GetBarOrLine() == 0) {
    if (indicator)
      linePos = add({isSigned ? 19ul : 18ul, orientation, static_cast<unsigned long>(indicatorRef)}, true);
    else
      linePos = add({isSigned ? 10ul : 1ul, orientation}, false);
  } else if (gauge->GetLineStyle() == 0) {
    // A non-zero list count forces code 1 and overrides the line orientation. In the entries
    // below, the picture reference takes the slot that otherwise holds the thickness.
    const unsigned long code = listCount != 0 ? 1 : (gauge->GetLineOrientation() == 0 ? 0 : 2);
    if (indicator)
      linePos = add({isSigned ? 21ul : 20ul, code, static_cast<unsigned long>(indicatorRef), 0}, false);
    else
      linePos = add({isSigned ? 11ul : 2ul, code, thickness, 0}, false);
  } else {
    // A non-zero line style yields two lines at right angles, with codes 0 and 2 handed out by the
    // shape of the control. Both are plain lines drawn by thickness, so the indicator reference is
    // not used here.
    const unsigned long kind = isSigned ? 11 : 2;
    const bool upright = height >= width;
    linePos = add({kind, upright ? 0ul : 2ul, thickness, 0}, false);
    secondPos = add({kind, upright ? 2ul : 0ul, thickness, 0}, false);
  }
  // The colour block is 8 bytes on either kind of panel: its length, then four bytes of colour.
  // ColdFire fills them with a 32-bit colour and alpha; otherwise a 5-6-5 word takes the first two
  // and the rest stay zero from the vector's initialisation.
  std::vector<BYTE> colour(8);
  project->WriteULong2Buffer(8, colour.data());
  if (project->IsColdfirePanel()) {
    project->WriteULong2Buffer(
        AddAlphaValue2Color(static_cast<long>(gauge->GetIndicatorColor()), gauge->GetIndicatorAlphaValue()),
        colour.data() + 4);
  } else {
    project->WriteUShort2Buffer(LongColor2Word(static_cast<long>(gauge->GetIndicatorColor())), colour.data() + 4);
  }
  const int colourPos = AddDataBlock(styles, colour.data(), 8, 0, 1, nullptr);

  const auto frame = static_cast<unsigned long>(gauge->GetFrame());
  // Kind 16 needs both a list and compiler type 15; a list under another compiler type keeps kind
  // 6. The kind, the two style references, the join and the frame written four times make 16
  // bytes.
  w.U16(listCount != 0 && compilerType == 15 ? 16 : 6);
  w.U16(static_cast<unsigned long>(linePos));
  w.U16(static_cast<unsigned long>(colourPos));
  w.U16(static_cast<unsigned long>(GetJoin()));
  for (int i = 0; i < 4; ++i) w.U16(frame);
  // The second line gets a record of the same layout, sharing colour and frame but following the
  // next join number: a control on join 40 uses 40 and 41.
  if (gauge->GetLineStyle() != 0) {
    w.U16(6);
    w.U16(static_cast<unsigned long>(secondPos));
    w.U16(static_cast<unsigned long>(colourPos));
    w.U16(static_cast<unsigned long>(GetJoin() + 1));
    for (int i = 0; i < 4; ++i) w.U16(frame);
  }
  // The list trailer is written once, after the one or two records above. Its last value has the
  // top bit set when logicNumberStatic is 0 and is 0 otherwise.
  if (listCount != 0) {
    w.U16(static_cast<unsigned long>(listCount));
    w.U16(1);
    w.U32(logicNumberStatic == 0 ? 0x80000000ul : 0);
  }
}

// ---------------------------------------------------------------------------
// Touch areas, touch pads and script entries

int CPanelControlConversion::AddTouchArea(RECT position, int pressJoin, unsigned short horizontalJoin,
                                          unsigned short verticalJoin, unsigned short fourthValue,
                                          unsigned short pageFlipValue, int suppressKeyClick, int springReturned,
                                          CPanelPageConversion* page, int horizontalSigned, int verticalSigned) {
  // -1 tells the caller that no touch area was added.
  if (!page || !page->GetProject()) return -1;
  auto* block = new CDataBlock;
  qv::ByteWriter w = RecordBytes(page->GetProject(), block->Allocate(32), 32);
  w.U32(static_cast<unsigned long>(position.left));
  w.U32(static_cast<unsigned long>(position.top));
  w.U32(static_cast<unsigned long>(position.right));
  w.U32(static_cast<unsigned long>(position.bottom));
  w.U16(static_cast<unsigned long>(pressJoin));
  w.U16(horizontalJoin);
  w.U16(verticalJoin);
  w.U16(fourthValue);
  w.U16(pageFlipValue);
  // The options are combined in one byte, and a spring return sets two bits at once. Suppressed
  // key click with a signed horizontal value gives 0x80 | 0x08 = 0x88.
  unsigned int flags = 0;
  if (suppressKeyClick) flags |= 0x80;
  if (springReturned) flags |= 0x60;
  if (horizontalSigned) flags |= 0x08;
  if (verticalSigned) flags |= 0x04;
  w.U8(flags);
  w.U8(0);
  // Of the 32 bytes allocated, 28 are filled: 16 for the corners, 10 for the five words and 2 for
  // the flags and the closing zero. The size has to be set before the block joins the touch list,
  // and must be adapted if a field is added.
  block->size = 28;
  return block->AppendTo(&page->GetTouchList());
}

void CPanelControlConversion::AddPad(int padKind) {
  // First join of each pad kind, counted from 1. The steps are uneven (6, then 11, then 6 again),
  // so a table is needed. The vertical join is the one after the horizontal: kind 1 uses 17207 and
  // 17208.
  static const unsigned short kPadJoins[8] = {17207, 17213, 17224, 17230, 17236, 17242, 17248, 17254};
  const unsigned short first = padKind >= 1 && padKind <= 8 ? kPadJoins[padKind - 1] : 0;
  AddTouchArea(GetPosition(), 0, first, static_cast<unsigned short>(first + 1), 0, 0, 0, 0, GetPanelPage(), 0, 0);
}

int CPanelControlConversion::PrepareScript(int recordPosition, int touchIndex) {
  CPanelPageConversion* page = GetPanelPage();
  const CProjectConversion* project = page ? page->GetProject() : nullptr;
  // Projects below version 3800 or without this support get no script entry. The result is 1 in
  // that case too, so it does not show whether an entry was added.
  if (!project || project->GetVersion() < 3800 || !project->IsSupportPIVRA()) return 1;
  const char* name = GetObjectName();
  // The terminating zero is counted and written with the name. A null name adds no bytes, an empty
  // one adds a single zero.
  const size_t nameLength = name ? std::strlen(name) + 1 : 0;
  auto* block = new CDataBlock;
  qv::ByteWriter w = RecordBytes(project, block->Allocate(nameLength + 50), nameLength + 50);
  // The entry length includes itself: 4 for the length, the name, 4 for the record position, 1 for
  // the touch flag and 4 for the touch index. The name "Btn1" takes 5 bytes, giving 18. The block
  // size further down must stay equal to this value.
  w.U32(static_cast<unsigned long>(nameLength + 13));
  if (nameLength) w.Bytes(name, nameLength);
  w.U32(static_cast<unsigned long>(recordPosition));
  w.U8(static_cast<unsigned int>(IsTouchable()));
  w.U32(static_cast<unsigned long>(touchIndex));
  block->size = static_cast<DWORD>(nameLength + 13);
  block->AppendTo(&page->GetScriptList());
  return 1;
}

// ---------------------------------------------------------------------------
// The XML form of a control

int CPanelControlConversion::PrepareControlXMLFormat(const char* joinAttribute) {
  auto* xml = dynamic_cast<IXmlPageWriter*>(GetPanelPage());
  // A page that cannot write XML is not an error: nothing is written and the result is still 1.
  if (!xml) return 1;
  const char* type = GetControlType();
  const char* name = GetObjectName();
  // The opening and closing object tags both depend on the type, so they are written or left out
  // together. The position and the states are written either way.
  if (type) xml->WriteBeginObject(name, GetClassID(), type, joinAttribute, GetJoin());
  xml->WriteObjectPosition(GetPosition());
  // Describes one set of states, so that the loop below can treat inactive and active states
  // alike; the member pointer picks the getter.
  struct Group {
    int join;
    int count;
    const char* withJoin;
    const char* open;
    const char* close;
    CPanelControlState* (CPanelControlConversion::*get)(int);
  };
  const Group groups[] = {
      {GetInactiveStateJoin(), GetInactiveStateCount(), "<InactiveState ModeJoin='", "<InactiveState>\n",
       "</InactiveState>\n", &CPanelControlConversion::GetInactiveState},
      {GetActiveStateJoin(), GetActiveStateCount(), "<ActiveState ModeJoin='", "<ActiveState>\n", "</ActiveState>\n",
       &CPanelControlConversion::GetActiveState},
  };
  for (const Group& g : groups) {
    bool opened = false;
    // A mode join opens the group even when it has no states, and wraps them in a Modes element.
    // Without a join the group is opened just when it has states, so an empty one leaves no tags
    // behind.
    if (g.join != 0) {
      xml->WriteObjectModeJoin(g.withJoin, g.join);
      xml->WriteString("<Modes>\n");
      opened = true;
    } else if (g.count > 0) {
      xml->WriteString(g.open);
      opened = true;
    }
    for (int i = 0; i < g.count; ++i)
      if (CPanelControlState* s = (this->*g.get)(i)) WriteControlStateXMLFormat(s);
    // Modes was opened inside the state element and so must be closed before it.
    if (g.join != 0) xml->WriteString("</Modes>\n");
    if (opened) xml->WriteString(g.close);
  }
  if (type) xml->WriteEndObject(name, type);
  return 1;
}

// ---------------------------------------------------------------------------
// Video values and forward records

int CPanelControlConversion::GetBlackBarOutputValue(int blackBarValue, int blackBarRatio) {
  // The ratio takes the two lowest decimal digits: value 3 with ratio 25 gives 325. The two parts
  // stay separable as long as the ratio lies between 0 and 99.
  return blackBarValue * 100 + blackBarRatio;
}

int CPanelControlConversion::GetVideoDefInput(int defaultInput, int sourceType) {
  // For source type 7 the low 16 bits are multiplied by ten, so input 12 becomes 120; the mask
  // keeps the product at 655350 or less. Other source types keep the input unchanged.
  return sourceType == 7 ? (defaultInput & 0xFFFF) * 10 : defaultInput;
}

_SUBREFFORWARDDATA* CPanelControlConversion::InitialSubrefForwardData(int count, _SUBREFFORWARDDATA* old) {
  // The old array is released first, so the caller must replace its pointer with the returned one,
  // which it then owns. A null old array is fine.
  delete[] old;
  // The trailing parentheses clear the new elements, and CopySubrefForwardData relies on that,
  // since it deletes the list pointer it finds in the destination. A count of zero or less gives
  // an empty array, not null.
  return new _SUBREFFORWARDDATA[static_cast<size_t>(count > 0 ? count : 0)]();
}

void CPanelControlConversion::CopySubrefForwardData(int count, const _SUBREFFORWARDDATA* source,
                                                    _SUBREFFORWARDDATA* destination) {
  if (!source || !destination) return;
  for (int i = 0; i < count; ++i) {
    const _SUBREFFORWARDDATA& s = source[i];
    _SUBREFFORWARDDATA& d = destination[i];
    // Each destination element owns its list, so the old one is freed and the source's numbers are
    // copied into a new array instead of sharing the pointer. The destination must therefore be
    // initialised and separate from the source. Clearing the pointer first keeps it from dangling
    // if there is nothing to copy or the allocation throws.
    delete[] d.list;
    d.list = nullptr;
    if (s.list && s.listLength > 0) {
      d.list = new int[static_cast<size_t>(s.listLength)];
      std::memcpy(d.list, s.list, sizeof(int) * static_cast<size_t>(s.listLength));
    }
    d.listLength = s.listLength;
    d.setMark = s.setMark;
    d.valueA = s.valueA;
    d.chainValue = s.chainValue;
  }
}
