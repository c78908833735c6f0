// Style entries of control states (face, frame and 3D look, shared through
// the page's style list), and the shadow and extruded objects of the 3D
// control styles.
#include <vector>

#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "recordwriter.h"

using qv::cvt::RecordBytes;

namespace {

// The block of a SizedBlock added to the list unless an equal one is
// listed; its position.
int AddSized(qv::ByteBuilder& b, CDataBlock** list) {
  // Sized finishes the builder into the block's bytes, and AddDataBlock answers the position that
  // records store to refer to the block. States with equal settings therefore end up sharing one
  // position.
  const std::vector<BYTE> bytes = qv::cvt::Sized(b);
  return AddDataBlock(list, bytes.data(), static_cast<DWORD>(bytes.size()), 0, 1, nullptr);
}

// Face colour and flag of a state: sliders and analog gauges take their
// gauge colour.
void FaceOf(const CPanelControlConversion& control, CControlState* state, unsigned long& colour, unsigned short& flag) {
  // The face values are set first and stay in place when the control has another class or the cast
  // fails. Only class IDs 17 and 18 with a gauge state replace colour and flag, and they replace
  // both together, so a gauge colour is never paired with the face's flag.
  colour = state->GetFaceColor();
  flag = state->GetFaceColorFlag();
  const int id = control.GetClassID();
  if (id == 17 || id == 18) {
    if (const auto* gauge = dynamic_cast<const CPanelGaugeBaseState*>(state)) {
      colour = gauge->GetGaugeColor();
      flag = gauge->GetGaugeColorFlag();
    }
  }
}

// Flags 8 and 4 put a fixed word in place of the colour. Both words have bit 5 set, a bit that
// AverageColor leaves out of its three channels; any other flag, 2 for transparent included,
// converts the colour itself.
unsigned long WordOf(unsigned long colour, unsigned short flag) {
  if (flag == 8) return 0x0020;
  if (flag == 4) return 0x0060;
  return CPanelControlConversion::LongColor2Word(static_cast<long>(colour));
}

// The 32-bit counterpart of WordOf. Flag 8 gives its fixed value only when rgbVideoToo is set:
// AddColdfireStyle passes false and gets the ordinary colour with alpha, WriteExtrudedState passes
// true.
unsigned long LongOf(unsigned long colour, unsigned short flag, int alpha, bool rgbVideoToo) {
  if (flag == 4) return 0x000F00FFul;
  if (rgbVideoToo && flag == 8) return 0x000E00FFul;
  return CPanelControlConversion::AddAlphaValue2Color(static_cast<long>(colour), alpha);
}

}  // namespace

// Each channel has five bits, red from bit 11, green from bit 6 and blue from bit 0, and is halved
// on its own so that no carry runs into its neighbour. Halves round down: 0xFFDF with 0 gives 15
// in each channel, which is 0x7BCF.
unsigned short CPanelControlConversion::AverageColor(unsigned short a, unsigned short b) {
  const unsigned red = ((a >> 11) + (b >> 11)) / 2;
  const unsigned green = (((a >> 6) & 31) + ((b >> 6) & 31)) / 2;
  const unsigned blue = ((a & 31) + (b & 31)) / 2;
  return static_cast<unsigned short>((red << 11) | (green << 6) | blue);
}

// The inputs carry red in the low byte, but the result carries blue in the top byte, then green,
// red and a full alpha of 0xFF. White 0xFFFFFF with pure red 0x0000FF gives red 255, green 127 and
// blue 127, so 0x7F7FFFFF. Because the order changes, a result must not be fed back in as an
// input.
unsigned long CPanelControlConversion::AverageColorLong(long a, long b) {
  const auto ua = static_cast<unsigned long>(a), ub = static_cast<unsigned long>(b);
  const unsigned long red = ((ua & 0xFF) + (ub & 0xFF)) / 2;
  const unsigned long green = (((ua >> 8) & 0xFF) + ((ub >> 8) & 0xFF)) / 2;
  const unsigned long blue = (((ua >> 16) & 0xFF) + ((ub >> 16) & 0xFF)) / 2;
  return (blue << 24) | (green << 16) | (red << 8) | 0xFF;
}

// Face flag 2 stands for a transparent face. A null state counts as not transparent.
int CPanelControlConversion::IsTransprentFaceColor(CPanelControlState* state) {
  return state && state->GetFaceColorFlag() == 2 ? 1 : 0;
}

// Stores the state's look as a block in the page's style list and hands back its position and a
// type number that tells how the block is laid out. When page, project or state is missing the
// outputs are left untouched, so callers set them to 0 beforehand.
void CPanelControlConversion::AddStyle(RECT, unsigned short shapeCode, int active, unsigned short* styleIndex,
                                       unsigned short* styleType, CControlState* state) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project || !state) return;
  // ColdFire panels use the same type numbers but 32-bit colours, so the whole block is built by
  // the other method.
  if (project->IsColdfirePanel()) {
    AddColdfireStyle(shapeCode, active, styleIndex, styleType, state);
    return;
  }
  unsigned long face;
  unsigned short faceFlag;
  FaceOf(*this, state, face, faceFlag);
  int look = state->GetStyle();
  // Look 2 is kept only for a face with a colour of its own; with flags 8, 4 or 2 the state gets
  // the flat look 0 and its shorter block.
  if (look == 2 && (faceFlag == 8 || faceFlag == 4 || faceFlag == 2)) look = 0;
  const unsigned long F = WordOf(face, faceFlag);
  const unsigned long R = WordOf(state->GetFrameColor(), state->GetFrameColorFlag());
  const int frame = state->GetFrame();
  const bool framed = frame >= 1;
  const int frameStyle = state->GetFrameStyle();
  // The light and dark edge colours lie halfway from the face to white and to black. A red face
  // 0xF800 gives L 0xFBCF and D 0x7800. An active state swaps them, which makes the raised edge
  // look pressed in.
  unsigned long L = AverageColor(0xFFDF, static_cast<unsigned short>(F));
  unsigned long D = AverageColor(0, static_cast<unsigned short>(F));
  if (active) std::swap(L, D);

  qv::ByteBuilder b = qv::cvt::SizedBlock(project);
  unsigned short type = 0;
  // Two orders of the same three words: frame styles 1 and 2 write width, colour and contrast,
  // other styles write 1, colour and width. The type chosen beside each call depends on the same
  // frame style, so the two must be changed together.
  auto frameHead = [&] {
    if (frameStyle == 1 || frameStyle == 2) {
      b.U16(static_cast<unsigned long>(frame));
      b.U16(R);
      b.U16(static_cast<unsigned long>(state->GetFrameContrast()));
    } else {
      b.U16(1);
      b.U16(R);
      b.U16(static_cast<unsigned long>(frame));
    }
  };
  // In look 1 the active state shows in the type, which is one higher than the inactive one: 2 and
  // 3 without a frame, 4 and 5 with a plain one, 16 and 17 for frame style 1, 23 and 24 for frame
  // style 2.
  if (look == 1) {
    if (!framed) {
      type = active ? 3 : 2;
      b.U16(F);
      b.U16(2);
      b.U16(L);
      b.U16(D);
    } else {
      type = frameStyle == 1 ? (active ? 17 : 16) : frameStyle == 2 ? (active ? 24 : 23) : (active ? 5 : 4);
      frameHead();
      b.U16(F);
      b.U16(2);
      b.U16(L);
      b.U16(D);
      // Brings the framed block to eight words. Each branch of this method writes an even number
      // of words, which keeps the contents a multiple of four bytes.
      b.U16(0);
    }
  } else if (look == 2) {
    // In look 2 the type is the same for active and inactive states; the active state is a word
    // inside the block instead. The frame contrast is written for every frame style here, so
    // frameHead is not used.
    if (!framed) {
      type = 13;
      b.U16(F);
    } else {
      type = frameStyle == 1 ? 21 : frameStyle == 2 ? 28 : 14;
      b.U16(static_cast<unsigned long>(frame));
      b.U16(R);
      b.U16(static_cast<unsigned long>(state->GetFrameContrast()));
      b.U16(F);
    }
    b.U16(static_cast<unsigned long>(state->GetStyleContrast()));
    b.U16(static_cast<unsigned long>(state->GetStyleDepth()));
    b.U16(static_cast<unsigned long>(active ? 1 : 0));
    // The framed form has seven words up to here and needs an eighth to stay even; the unframed
    // form already has four.
    if (framed) b.U16(0);
  } else {
    if (!framed) {
      type = 0;
      b.U16(F);
      b.U16(0);
    } else {
      type = frameStyle == 1 ? 15 : frameStyle == 2 ? 22 : 1;
      frameHead();
      b.U16(F);
    }
  }
  const int index = AddSized(b, &page->GetStyleList());
  // A transparent face replaces the type chosen above, whatever the look and the active state. The
  // block stays in the list and its position is still handed out; only the type changes, for
  // example from 4 to 12 for a plain frame.
  if (faceFlag == 2) type = !framed ? 10 : frameStyle == 1 ? 20 : frameStyle == 2 ? 27 : 12;
  if (styleIndex) *styleIndex = static_cast<unsigned short>(index);
  if (styleType) *styleType = type;
}

// Follows the same decisions as AddStyle and gives the same type numbers, with 32-bit colours that
// carry an alpha value. A type added in one method needs its counterpart in the other.
void CPanelControlConversion::AddColdfireStyle(unsigned short, int active, unsigned short* styleIndex,
                                               unsigned short* styleType, CControlState* state) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project || !state) return;
  unsigned long face;
  unsigned short faceFlag;
  FaceOf(*this, state, face, faceFlag);
  int look = state->GetStyle();
  // Flag 8 does not rule out look 2 here as it does in AddStyle, since LongOf is called below so
  // that it keeps the state's own colour for that flag.
  if (look == 2 && (faceFlag == 4 || faceFlag == 2)) look = 0;
  const unsigned long F = LongOf(face, faceFlag, state->GetFaceAlphaValue(), false);
  const unsigned long R =
      LongOf(state->GetFrameColor(), state->GetFrameColorFlag(), state->GetFrameAlphaValue(), false);
  const int frame = state->GetFrame();
  const bool framed = frame >= 1;
  const int frameStyle = state->GetFrameStyle();
  // The shades start from the face as the state gives it and not from F, because AverageColorLong
  // expects red in the low byte and adds its own alpha of 0xFF. The state's face alpha therefore
  // has no effect on the edges.
  unsigned long L = AverageColorLong(0xFFFFFF, static_cast<long>(face));
  unsigned long D = AverageColorLong(0, static_cast<long>(face));
  if (active) std::swap(L, D);

  qv::ByteBuilder b = qv::cvt::SizedBlock(project);
  unsigned short type = 0;
  auto frameHead = [&] {
    if (frameStyle == 1 || frameStyle == 2) {
      b.U16(static_cast<unsigned long>(frame));
      b.U32(R);
      b.U16(static_cast<unsigned long>(state->GetFrameContrast()));
    } else {
      b.U16(1);
      b.U32(R);
      b.U16(static_cast<unsigned long>(frame));
    }
  };
  if (look == 1) {
    if (!framed) {
      type = active ? 3 : 2;
    } else {
      type = frameStyle == 1 ? (active ? 17 : 16) : frameStyle == 2 ? (active ? 24 : 23) : (active ? 5 : 4);
      frameHead();
    }
    b.U32(F);
    b.U16(2);
    b.U32(L);
    b.U32(D);
    // Written with and without a frame: the part from F on is 4 + 2 + 4 + 4 + 2 = 16 bytes and
    // frameHead adds 8, so both forms are multiples of four.
    b.U16(0);
  } else if (look == 2) {
    if (!framed) {
      type = 13;
    } else {
      type = frameStyle == 1 ? 21 : frameStyle == 2 ? 28 : 14;
      b.U16(static_cast<unsigned long>(frame));
      b.U32(R);
      b.U16(static_cast<unsigned long>(state->GetFrameContrast()));
    }
    b.U32(F);
    b.U16(static_cast<unsigned long>(state->GetStyleContrast()));
    b.U16(static_cast<unsigned long>(state->GetStyleDepth()));
    b.U16(static_cast<unsigned long>(active ? 1 : 0));
    b.U16(0);
  } else {
    if (!framed) {
      type = 0;
    } else {
      type = frameStyle == 1 ? 15 : frameStyle == 2 ? 22 : 1;
      frameHead();
    }
    b.U32(F);
  }
  const int index = AddSized(b, &page->GetStyleList());
  if (faceFlag == 2) type = !framed ? 10 : frameStyle == 1 ? 20 : frameStyle == 2 ? 27 : 12;
  if (styleIndex) *styleIndex = static_cast<unsigned short>(index);
  if (styleType) *styleType = type;
}

// ---------------------------------------------------------------------------
// Shadow and extruded objects

void CPanelControlConversion::AddShadowObject(const RECT& position, unsigned short shapeCode) {
  // The shadow has the control's size and lies 8 to the right and 8 below. A rectangle of 10, 20,
  // 110, 60 gives left 18, top 28, width 100 and height 40, each as a 16-bit word with a zero word
  // after it. The radius is written for shape 9 only.
  CPanelPageConversion* page = GetPanelPage();
  const CProjectConversion* project = page ? page->GetProject() : nullptr;
  if (!project) return;
  qv::ByteBuilder b = qv::cvt::SizedBlock(project);
  b.U32(4);
  b.U16(shapeCode == 9 ? static_cast<unsigned long>(GetRadiusValue()) : 0);
  b.U16(static_cast<unsigned long>(position.left + 8));
  b.U16(0);
  b.U16(static_cast<unsigned long>(position.top + 8));
  b.U16(0);
  b.U16(static_cast<unsigned long>(position.right - position.left));
  b.U16(0);
  b.U16(static_cast<unsigned long>(position.bottom - position.top));
  b.U16(shapeCode);
  b.U16(0);
  AddSized(b, &page->GetDisplayList());
}

// A full shadow would show through a transparent face, so only the two strips outside the control
// are added, each as a record of its own with the layout AddShadowObject uses.
void CPanelControlConversion::AddFaceTransparentShadowObject(unsigned short shapeCode) {
  const RECT& p = GetPosition();
  CPanelPageConversion* page = GetPanelPage();
  const CProjectConversion* project = page ? page->GetProject() : nullptr;
  if (!project) return;
  auto add = [&](long left, long top, long width, long height) {
    qv::ByteBuilder b = qv::cvt::SizedBlock(project);
    b.U32(4);
    b.U16(shapeCode == 9 ? static_cast<unsigned long>(GetRadiusValue()) : 0);
    b.U16(static_cast<unsigned long>(left));
    b.U16(0);
    b.U16(static_cast<unsigned long>(top));
    b.U16(0);
    b.U16(static_cast<unsigned long>(width));
    b.U16(0);
    b.U16(static_cast<unsigned long>(height));
    b.U16(shapeCode);
    b.U16(0);
    AddSized(b, &page->GetDisplayList());
  };
  // For a position of 10, 20, 110, 60 the right strip starts at 110, 28 and is 8 by 40, and the
  // bottom strip starts at 18, 60 and is 100 by 8. They overlap in the 8 by 8 corner.
  add(p.right, p.top + 8, 8, (p.bottom + 8) - (p.top + 8));
  add(p.left + 8, p.bottom, (p.right + 8) - (p.left + 8), 8);
}

void CPanelControlConversion::AddExtrudedObject(const RECT& position, unsigned short shapeCode, int writeJoin) {
  CPanelPageConversion* page = GetPanelPage();
  const CProjectConversion* project = page ? page->GetProject() : nullptr;
  if (!project) return;
  const int inactive = GetInactiveStateCount();
  const int activeCount = GetActiveStateCount();
  // The fixed part is seven 32-bit and six 16-bit fields, 40 bytes, and WriteExtrudedState writes
  // 8 bytes for each state. Two inactive states and one active give 64. A field added below must
  // be added to this sum too.
  const size_t size = 40 + 8 * static_cast<size_t>(inactive + activeCount);
  auto* block = new CDataBlock;
  unsigned char* buffer = block->Allocate(size + 10);
  qv::ByteWriter w = RecordBytes(project, buffer, size);
  w.U32(static_cast<unsigned long>(size));
  w.U32(9);
  w.U32(static_cast<unsigned long>(position.left));
  w.U32(static_cast<unsigned long>(position.top));
  // The outer size includes the extrusion, 8 in each direction, which is also written as a field
  // of its own.
  w.U32(static_cast<unsigned long>(position.right - position.left + 8));
  w.U32(static_cast<unsigned long>(position.bottom - position.top + 8));
  w.U32(8);
  w.U16(shapeCode);
  w.U16(static_cast<unsigned long>(writeJoin ? GetJoin() : 0));
  w.U16(static_cast<unsigned long>(inactive));
  w.U16(static_cast<unsigned long>(GetInactiveStateJoin()));
  w.U16(static_cast<unsigned long>(activeCount));
  w.U16(static_cast<unsigned long>(GetActiveStateJoin()));
  // Inactive states come first, then active ones, in step with the two counts written above.
  for (int i = 0; i < inactive; ++i) WriteExtrudedState(GetInactiveState(i), w);
  for (int i = 0; i < activeCount; ++i) WriteExtrudedState(GetActiveState(i), w);
  // The buffer was allocated 10 bytes longer than the record; the block's size names the record
  // alone.
  block->size = static_cast<DWORD>(size);
  block->AppendTo(&page->GetDisplayList());
}

// Writes the 8-byte reference of one state into the record, while the colours and frame width go
// into a block of the page's style list.
void CPanelControlConversion::WriteExtrudedState(CPanelControlState* state, qv::ByteWriter& w) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return;
  if (!state) {
    // A state the control does not give keeps its place.
    w.Zeros(8);
    return;
  }
  const bool coldFire = project->IsColdfirePanel() != 0;
  qv::ByteBuilder b = qv::cvt::SizedBlock(project);
  if (coldFire) {
    // Flag 8 gives its fixed colour here, unlike in AddColdfireStyle.
    b.U32(LongOf(state->GetFrameColor(), state->GetFrameColorFlag(), state->GetFrameAlphaValue(), true));
    b.U16(static_cast<unsigned long>(state->GetFrame()));
    b.U32(LongOf(state->GetFaceColor(), state->GetFaceColorFlag(), state->GetFaceAlphaValue(), true));
  } else {
    b.U16(WordOf(state->GetFrameColor(), state->GetFrameColorFlag()));
    b.U16(static_cast<unsigned long>(state->GetFrame()));
    b.U16(WordOf(state->GetFaceColor(), state->GetFaceColorFlag()));
  }
  // Fills the block to a multiple of four bytes: 12 with 32-bit colours, 8 with 16-bit ones.
  b.U16(0);
  const int index = AddSized(b, &page->GetStyleList());
  w.U16(static_cast<unsigned long>(state->GetMode()));
  // Only transparency is passed on from the face flag; the other flags are already worked into the
  // colour in the block.
  w.U16(state->GetFaceColorFlag() == 2 ? 2 : 0);
  w.U16(static_cast<unsigned long>(index));
  w.U16(0);
}
