// Video windows, subpage references and sounds.
#include <cstring>
#include <string>

#include "qvconvert/fileheader.h"
#include "qvconvert/msgscript.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelmedia.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/paneltexts.h"
#include "qvpanelcaps/pnl.h"
#include "objectutil.h"
#include "recordwriter.h"

using qv::cvt::RecordBytes;

namespace {

// The target takes full colour and the extended video entry (the device
// database's "fullcolourmodel").
bool IsFullColourTarget(const CProjectConversion* project) {
  // A null project, a null target or an empty target name all give false, so the device database
  // is asked only about a real name.
  const char* target = project ? project->GetTarget() : nullptr;
  return target && *target && pnlIsFullColourModel(target);
}

// The text and frame of a video state, as the backdrop legend shows them.
void CopyLook(CControlState& to, const CControlState& from) {
  // Only look properties are copied; position, shape and the control's own join stay as the caller
  // set them. The joins for indirect and scrolling text do come along, so the backdrop's text
  // follows the same signals as the video state's text.
  to.SetFrame(from.GetFrame());
  to.SetFrameColor(from.GetFrameColor());
  to.SetFrameStyle(from.GetFrameStyle());
  to.SetFrameColorFlag(from.GetFrameColorFlag());
  to.SetFrameContrast(from.GetFrameContrast());
  to.SetFaceColorFlag(from.GetFaceColorFlag());
  to.SetFaceColor(from.GetFaceColor());
  to.SetFont(from.GetFont());
  to.SetFringe(from.GetFringe());
  to.SetIndirectText(from.IsIndirectText());
  to.SetIndirectTextJoin(from.GetIndirectTextJoin());
  to.SetScrollTextJoin(from.GetScrollTextJoin());
  to.SetTextColorFlag(from.GetTextColorFlag());
  to.SetTextJustify(from.GetTextJustify());
  to.SetText(from.GetText());
  to.SetTextColor(from.GetTextColor());
  to.SetTextStyle(from.GetTextStyle());
  to.SetFringeColor(from.GetFringeColor());
  to.SetScrollTextOffset(from.GetScrollTextOffset());
  to.SetWordWrappedFlag(from.IsWordWrapped());
  to.SetScrollLimitFlag(from.IsScrollLimited());
  to.SetTextContrast(from.GetTextContrast());
}

// The picture of the video's second active state, taken by the legend.
void CopyPicture(CPanelLegendState& to, CPanelPictureState& from, CPanelPictureState& first) {
  to.SetImageJustify(from.GetImageJustify());
  // This flag is read from first, while every other picture property comes from the state being
  // copied. The caller passes the first active state here, or the second one again when there is
  // no first.
  to.SetImageCompressed(first.IsImageCompressed());
  to.SetImageName(from.GetImageName());
  to.SetImageLockWidth(from.GetImageLockWidth());
  to.SetImageLockHeight(from.GetImageLockHeight());
  to.SetImageType(from.GetImageType());
  to.SetImageRes(from.GetImageRes());
  to.SetImagePosition(from.GetImagePosition());
  to.SetImageXOffset(from.GetImageXOffset());
  to.SetImageYOffset(from.GetImageYOffset());
  to.SetColorBackground(from.GetColorBackground());
  to.SetColorForeground(from.GetColorForeground());
  to.SetColorFlagBackground(from.GetColorFlagBackground());
  to.SetColorFlagForeground(from.GetColorFlagForeground());
  to.SetTransparentColor(from.GetTransparentColor());
  to.SetTransparentColorFlag(from.IsTransparentColorFlag());
  to.Set16BitsGraphic(from.Is16BitsGraphic());
  to.SetGraphicAnalogJoin(from.GetGraphicAnalogJoin());
  to.SetGraphicSerialJoin(from.GetGraphicSerialJoin());
  to.SetDynamicGraphicPath(from.GetDynamicGraphicPath());
  to.SetRefreshRate(from.GetRefreshRate());
  to.SetMaintainRatio(from.IsMaintainRatio());
  to.SetAspectJoin(from.GetAspectJoin());
}

}  // namespace

// ---------------------------------------------------------------------------
// Video windows

template <class State>
void CPanelVideoBaseConversion<State>::CopyVideo(const CPanelVideoBaseConversion& o) {
  // Fills in the part of an assignment that belongs to the video classes; the operators below run
  // both base CopyControl calls before it.
  this->SetPage(o.GetPage());
  CVideoWindowSettings::operator=(o);
  m_blackBarValue = o.m_blackBarValue;
  m_blackBarRatio = o.m_blackBarRatio;
  m_blackBarJoin = o.m_blackBarJoin;
  m_aspectJoin = o.m_aspectJoin;
  // Copies only the states both objects have and never resizes an array. With one state here and
  // two in the source, index 0 is copied and index 1 is dropped. A missing array on either side
  // skips the loop.
  for (int i = 0; m_inactive && o.m_inactive && i < this->GetInactiveStateCount() && i < o.GetInactiveStateCount(); ++i)
    m_inactive[i] = o.m_inactive[i];
  for (int i = 0; m_active && o.m_active && i < this->GetActiveStateCount() && i < o.GetActiveStateCount(); ++i)
    m_active[i] = o.m_active[i];
}

// Hands every join of the window to CheckJoins with a label for each. The translucency join
// belongs to the first active state, so it counts as 0 when that state is missing. Both Export
// methods write no record when this returns 0.
template <class State>
int CPanelVideoBaseConversion<State>::CheckVideoJoins() {
  State* act0 = GetActive(0);
  return this->CheckJoins({{"join", this->GetJoin()},
                           {"left join", m_joinLeft},
                           {"top join", m_joinTop},
                           {"width join", m_joinWidth},
                           {"height join", m_joinHeight},
                           {"input join", m_inputJoin},
                           {"effect join", m_effectJoin},
                           {"duration join", m_durationJoin},
                           {"black bar join", m_blackBarJoin},
                           {"aspect join", m_aspectJoin},
                           {"active state join", this->GetActiveStateJoin()},
                           {"translucency join", act0 ? act0->GetTranslucentJoin() : 0}});
}

// Builds the backdrop legend, then one binary record whose layout depends on the target, and
// appends it to the page's display list. It returns 1 on every path, even without a page or
// project. In that case outIndex is left untouched, which is why the callers start their index at
// 0.
template <class State>
int CPanelVideoBaseConversion<State>::PrepareVideoEntry(int* outIndex, bool rgb) {
  CPanelPageConversion* page = this->GetPanelPage();
  CPanelProjectConversion* project = this->GetPanelProject();
  if (!page || !project) return 1;
  const RECT pos = this->GetPosition();
  const bool imageSupport = pnlIsSupportVideoImage("") != 0;
  const bool coldFire = project->IsColdfirePanel() != 0;
  const bool zrv = IsFullColourTarget(project);
  State* in0 = GetInactive(0);
  State* act0 = GetActive(0);

  // Windon layouts get no backdrop legend; their colour is handed to the page at the end of this
  // method instead.
  if (!page->IsWindonLayout()) {
    // The legend is a local helper, built only to be exported here. It has the same state counts
    // as the video, so state indexes match between the two.
    CPanelLegendConversion legend(page, this->GetInactiveStateCount(), this->GetActiveStateCount());
    legend.SetPosition(pos);
    legend.SetShape(0);
    legend.SetJoin(this->GetJoin());
    // A ColdFire panel keeps the window's own join. Other panels get a fixed one: 17032 for RGB,
    // 17119 for video whose default input is 1 or whose panel has no source select, and 17169 for
    // the rest. Video with default input 2 and source select available thus gets 17169.
    if (!coldFire) legend.SetJoin(rgb ? 17032 : (m_defInput == 1 || !pnlVideoObjHasSourceSelect()) ? 17119 : 17169);
    if (CPanelLegendState* lin0 = legend.GetInactive(0)) {
      if (in0) {
        lin0->SetFrame(in0->GetFrame());
        lin0->SetFrameColor(in0->GetFrameColor());
        lin0->SetFrameStyle(in0->GetFrameStyle());
        lin0->SetFrameColorFlag(in0->GetFrameColorFlag());
        lin0->SetFrameContrast(in0->GetFrameContrast());
      }
      lin0->SetFaceColorFlag(4);
      // The order of these tests matters: an RGB window on a full-colour target takes the first
      // branch and gets 0xFFFFFF with flag 2, not 0x20 with flag 8. The flag and the colour value
      // change together, so keep them paired.
      if (zrv) {
        lin0->SetFaceColor(0xFFFFFF);
        lin0->SetFaceColorFlag(2);
      } else if (rgb && !coldFire) {
        lin0->SetFaceColorFlag(8);
        lin0->SetFaceColor(0x20);
      } else {
        lin0->SetFaceColorFlag(4);
        lin0->SetFaceColor(0x60);
      }
    }
    CPanelLegendState* lact0 = legend.GetActive(0);
    if (lact0 && act0) CopyLook(*lact0, *act0);
    // Only targets with video image support use the second active state. The state join is set
    // along with it, since that join is what the legend needs to switch states.
    if (imageSupport) {
      legend.SetActiveStateJoin(this->GetActiveStateJoin());
      State* act1 = GetActive(1);
      CPanelLegendState* lact1 = legend.GetActive(1);
      if (act1 && lact1) {
        lact1->SetMode(1);
        CopyLook(*lact1, *act1);
        // A picture is copied only when the state has both an image name and an image resource;
        // otherwise the legend state keeps just the frame and text.
        if (act1->GetImageName() && act1->GetImageRes()) CopyPicture(*lact1, *act1, act0 ? *act0 : *act1);
      }
    }
    // Exported before the video record is appended below, so the backdrop is handled ahead of the
    // window it belongs to.
    legend.Export();
  }

  const int sourceType = pnlGetVideoSourceType();
  // A font scale of 16 or more also selects the extended record, but not for source type 0. Type 3
  // at scale 15 gets the 28-byte record and at scale 16 the 56-byte one; type 0 at scale 20 stays
  // at 28 unless the target is full colour.
  const bool extended = zrv || sourceType == 1 || sourceType == 5 || sourceType == 7 ||
                        (project->GetFontScaleLevel(nullptr) >= 16 && sourceType != 0);
  // Source type 8 is tested first, so it gets the 60-byte record even on a full-colour target.
  const size_t length = sourceType == 8 ? 60 : extended ? 56 : 28;
  auto* block = new CDataBlock;
  // Two bytes more than the record needs are allocated; block->size is later set to the record
  // length alone, so they are not counted.
  qv::ByteWriter w = RecordBytes(project, block->Allocate(length + 2), length + 2);
  const unsigned long width = static_cast<unsigned long>(pos.right - pos.left);
  const unsigned long height = static_cast<unsigned long>(pos.bottom - pos.top);
  // Writes the 16 bytes shared by the two longer records: each placement value follows the join
  // that can change it. The writer is captured by reference, so the bytes land wherever the record
  // has got to.
  auto placement = [&] {
    w.U16(static_cast<unsigned long>(m_joinLeft));
    w.U16(static_cast<unsigned long>(pos.left));
    w.U16(static_cast<unsigned long>(m_joinTop));
    w.U16(static_cast<unsigned long>(pos.top));
    w.U16(static_cast<unsigned long>(m_joinWidth));
    w.U16(width);
    w.U16(static_cast<unsigned long>(m_joinHeight));
    w.U16(height);
  };
  // Each layout starts with its own length and a type number, and the fields must add up to that
  // length. Here six 32-bit values and four more bytes make 28, so both the RGB and the video
  // branch must write exactly two bytes after the join.
  if (length == 28) {
    w.U32(28);
    w.U32(rgb ? 8 : 7);
    w.U32(static_cast<unsigned long>(pos.left));
    w.U32(static_cast<unsigned long>(pos.top));
    w.U32(width);
    w.U32(height);
    w.U16(static_cast<unsigned long>(this->GetJoin()));
    if (rgb) {
      w.U16(0);
    } else {
      // Only the low byte of the default input fits in this layout; 257 would be stored as 1.
      w.U8(static_cast<unsigned int>(m_defInput) & 0xFF);
      w.U8(0);
    }
  } else if (length == 56) {
    w.U32(56);
    w.U32(10);
    placement();
    w.U16(static_cast<unsigned long>(this->GetJoin()));
    w.U16(static_cast<unsigned long>(m_runtimeRatio));
    // This layout stores the default input as translated for the source type, while the 60-byte
    // layout stores m_defInput unchanged.
    w.U16(static_cast<unsigned long>(this->GetVideoDefInput(m_defInput, sourceType)));
    w.U16(static_cast<unsigned long>(m_inputJoin));
    w.U16(static_cast<unsigned long>(m_defEffect));
    w.U16(static_cast<unsigned long>(m_effectJoin));
    w.U16(static_cast<unsigned long>(m_defDuration));
    w.U16(static_cast<unsigned long>(m_durationJoin));
    // The zero fields hold places in the layout. Removing one would shift everything after it and
    // leave the record shorter than the 56 it announces.
    w.U16(0);
    w.U16(static_cast<unsigned long>(this->GetBlackBarOutputValue(m_blackBarValue, m_blackBarRatio)));
    w.U16(static_cast<unsigned long>(m_blackBarJoin));
    w.U16(0);
    w.U32(0);
    w.U16(static_cast<unsigned long>(m_aspectJoin));
    w.U16(0);
  } else {
    w.U32(60);
    w.U32(101);
    placement();
    w.U16(static_cast<unsigned long>(m_aspectJoin));
    w.U16(static_cast<unsigned long>(m_runtimeRatio));
    w.U16(static_cast<unsigned long>(m_defInput));
    w.U16(static_cast<unsigned long>(m_inputJoin));
    w.U16(static_cast<unsigned long>(m_defEffect));
    w.U16(static_cast<unsigned long>(m_effectJoin));
    w.U16(static_cast<unsigned long>(m_defDuration));
    w.U16(static_cast<unsigned long>(m_durationJoin));
    w.U16(static_cast<unsigned long>(this->GetBlackBarOutputValue(m_blackBarValue, m_blackBarRatio)));
    w.U16(static_cast<unsigned long>(m_blackBarJoin));
    // Without a first active state these fields are written as zeros, never skipped, so the record
    // still comes to 60 bytes.
    w.U32(act0 ? act0->GetFaceColor() : 0);
    w.U16(act0 ? static_cast<unsigned long>(act0->GetTranslucent()) : 0);
    w.U16(act0 ? static_cast<unsigned long>(act0->GetTranslucentJoin()) : 0);
    w.U32(0);
    w.U32(0);
  }
  block->size = static_cast<DWORD>(length);
  // The list takes over the block, which is not deleted here. The returned index is what the
  // callers pass to PrepareScript.
  const int index = block->AppendTo(&page->GetDisplayList());
  if (outIndex) *outIndex = index;
  if (m_padType != 0) {
    project->SetPadArea(1);
    this->AddPad(m_padType);
  }
  if (page->IsWindonLayout() && act0) {
    // The count is read after the append, so 1 means this video is the only block on the display
    // list and sets the first colour. A window added after any other block sets the second.
    if (page->GetDisplayList()->CountBlocks() == 1)
      page->SetNoVideoColor1(act0->GetFaceColor());
    else
      page->SetNoVideoColor2(act0->GetFaceColor());
  }
  return 1;
}

// The template's members are defined in this source file, so other translation units can link only
// against the two instantiations made here. A new state type needs its own line.
template class CPanelVideoBaseConversion<CPanelVideoState>;
template class CPanelVideoBaseConversion<CPanelRGBVideoState>;

// The shared control data is copied first and the video part last. CreateCopy relies on this
// operator too, so a new member must be copied here or in CopyVideo to survive a copy.
CPanelVideoConversion& CPanelVideoConversion::operator=(const CPanelVideoConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyVideo(other);
  return *this;
}

CControlConversion* CPanelVideoConversion::CreateCopy() {
  // The copy is built with the same state counts, because the assignment copies no more states
  // than the target has room for. The caller owns the returned object.
  auto* copy = new CPanelVideoConversion(GetPanelPage(), GetInactiveStateCount(), GetActiveStateCount());
  *copy = *this;
  return copy;
}

int CPanelVideoConversion::Convert() {
  if (!ConvertControl(*this)) return 0;
  // The project is marked as containing video only after the shared conversion has succeeded.
  if (CPanelProjectConversion* project = GetPanelProject()) project->SetVideo(1);
  return 1;
}

// Project type 3 goes through the record and script path; every other type is handed to the older
// converter with the values of the first inactive state.
int CPanelVideoConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return 0;
  if (!IsValidPosition(GetPosition(), 0, 0)) return 0;
  int result = 0;
  if (project->GetProjectType() == 3) {
    // A failed join check leaves the result at 0 with neither record nor script written, but the
    // progress bar below still advances.
    if (CheckVideoJoins()) {
      int index = 0;
      result = PrepareVideo(&index);
      // Must follow PrepareVideo, which supplies the index of the record the script belongs to.
      PrepareScript(index, GetTouchIndex());
    }
  } else {
    // A default state stands in when the control has no inactive state, so the calls below need no
    // null checks.
    CPanelVideoState empty;
    CPanelVideoState* s = GetInactive(0) ? GetInactive(0) : &empty;
    result =
        oldcvt::ConvertVideo(GetPosition(), s->GetFrameColor(), s->GetFrameColorFlag(), s->GetFrame(), s->GetXOffset(),
                             s->GetYOffset(), s->GetXScale(), s->GetYScale(), s->GetVideoInput(), GetJoin());
  }
  page->ProcessingBar();
  return result;
}

CPanelRGBVideoConversion& CPanelRGBVideoConversion::operator=(const CPanelRGBVideoConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyVideo(other);
  return *this;
}

CControlConversion* CPanelRGBVideoConversion::CreateCopy() {
  // Same state counts as the source, for the same reason as in the video copy: states beyond the
  // target's count would be lost.
  auto* copy = new CPanelRGBVideoConversion(GetPanelPage(), GetInactiveStateCount(), GetActiveStateCount());
  *copy = *this;
  return copy;
}

int CPanelRGBVideoConversion::Convert() {
  if (!ConvertControl(*this)) return 0;
  if (CPanelProjectConversion* project = GetPanelProject()) project->SetRGB(1);
  return 1;
}

int CPanelRGBVideoConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return 0;
  int result = 0;
  if (project->GetProjectType() == 3) {
    // As for video, the record comes first because the script needs its index, and a failed join
    // check skips both.
    if (CheckVideoJoins()) {
      int index = 0;
      result = PrepareRGBVideo(&index);
      PrepareScript(index, GetTouchIndex());
    }
  } else {
    if (!IsValidPosition(GetPosition(), 0, 0)) return 0;
    CPanelRGBVideoState empty;
    CPanelRGBVideoState* s = GetInactive(0) ? GetInactive(0) : &empty;
    result = oldcvt::ConvertRGBVideo(GetPosition(), s->GetXOffset(), s->GetYOffset(), s->GetXScale(), s->GetYScale(),
                                     s->GetResizeMode(), s->GetRGBPreset(), GetJoin());
  }
  page->ProcessingBar();
  return result;
}

// ---------------------------------------------------------------------------
// Subpage references

CPanelSubPageRefConversion::CPanelSubPageRefConversion(CPanelPageConversion* page, int stateCount)
    : CPanelControlConversion(page, stateCount, 0) {
  // One entry per inactive state; the base is given an active count of 0, so this array holds all
  // the states a reference has.
  m_states = new CPanelSubPageRefState[static_cast<size_t>(GetInactiveStateCount())];
}

CPanelSubPageRefConversion::CPanelSubPageRefConversion(const CPanelSubPageRefConversion& other)
    : CPanelControlConversion(other) {
  // The copy needs an array of its own before CopyControl can fill it, since that method only
  // writes into existing entries. Sharing the source's pointer would make both destructors delete
  // it.
  m_states = new CPanelSubPageRefState[static_cast<size_t>(GetInactiveStateCount())];
  CPanelSubPageRefConversion::CopyControl(other);
}

CPanelSubPageRefConversion& CPanelSubPageRefConversion::operator=(const CPanelSubPageRefConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

CPanelSubPageRefConversion::~CPanelSubPageRefConversion() { delete[] m_states; }

void CPanelSubPageRefConversion::CopyControl(const CPanelSubPageRefConversion& o) {
  SetPage(o.GetPage());
  // Copies up to the smaller of the two state counts, so neither array is overrun.
  for (int i = 0; m_states && o.m_states && i < GetInactiveStateCount() && i < o.GetInactiveStateCount(); ++i)
    m_states[i] = o.m_states[i];
  m_focusJoin = o.m_focusJoin;
  m_supportNavigation = o.m_supportNavigation;
  m_navigationOffset = o.m_navigationOffset;
  m_logicJoin = o.m_logicJoin;
}

CControlConversion* CPanelSubPageRefConversion::CreateCopy() {
  auto* copy = new CPanelSubPageRefConversion(GetPanelPage(), GetInactiveStateCount());
  *copy = *this;
  return copy;
}

// Joins and offsets come from state 0, or from a default state when there is none. As with video,
// project type 3 writes a record after the join check and other types use the older converter.
int CPanelSubPageRefConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return 0;
  if (!IsValidPosition(GetPosition(), 0, 0)) return 0;
  CPanelSubPageRefState empty;
  CPanelSubPageRefState* s = GetState(0) ? GetState(0) : &empty;
  int result = 0;
  if (project->GetProjectType() == 3) {
    if (CheckJoins({{"join", GetJoin()},
                    {"logic join", m_logicJoin},
                    {"digital join offset", s->GetDigitalOffset()},
                    {"analog join offset", s->GetAnalogOffset()},
                    {"serial join offset", s->GetSerialOffset()},
                    {"navigation offset", m_navigationOffset}}))
      result = PrepareSubPage();
  } else {
    // The older converter takes the digital offset in units of four: 40 is passed as 10, and a
    // remainder is dropped.
    result = oldcvt::ConvertSubPageReference(GetPosition(), s->GetDigitalOffset() / 4, s->GetAnalogOffset(),
                                             s->GetSubPageRefMode(), s->GetSourcePageName(), GetJoin());
  }
  page->ProcessingBar();
  return result;
}

int CPanelSubPageRefConversion::PrepareSubPage() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  CPanelSubPageRefState empty;
  CPanelSubPageRefState* s = GetState(0) ? GetState(0) : &empty;
  if (!page || !project) return 1;
  const RECT pos = GetPosition();
  // Navigation needs both the control's own setting and the target's support; it affects the join
  // chosen below and the extra records at the end.
  const bool navigation = m_supportNavigation && pnlGetNavigation("");
  // A reference that names no page places none.
  const char* source = s->GetSourcePageName();
  // The value stored for the page: 0 for a missing name or "None", -1 for "Return", otherwise the
  // position of the page's file name in the string pool.
  int pageIndex = 0;
  if (source && std::strcmp(source, "None") != 0) {
    if (std::strcmp(source, "Return") == 0) {
      pageIndex = -1;
    } else {
      // An empty pool gets a placeholder first, so a page name is never its first entry. The
      // length leaves out the terminating zero, which makes it 11 bytes.
      if (!page->GetStringPool()) {
        static const char kPlaceHolder[] = "PlaceHolder";
        AddDataBlock(&page->GetStringPool(), reinterpret_cast<const BYTE*>(kPlaceHolder), sizeof kPlaceHolder - 1, 1, 1,
                     project);
      }
      // The pool holds file names, so "Menu" is stored as the 11 bytes of "Menu.qvpage" without a
      // terminator.
      const std::string target = std::string(source) + ".qvpage";
      pageIndex = AddDataBlock(&page->GetStringPool(), reinterpret_cast<const BYTE*>(target.data()),
                               static_cast<DWORD>(target.size()), 1, 1, nullptr);
    }
  }
  int join = GetJoin();
  // Subpage logic needs a nonzero join. The control's own join wins, then the logic join if
  // navigation is on, then a new signal from the project's logic. With logic off, a join of 0 is
  // written as it is.
  if (s->IsLogicEnable()) {
    CPanelLogic* logic = project->GetOrCreateLogic();
    if (navigation && join == 0) join = m_logicJoin;
    if (join == 0) join = logic->NextSubpageSignal();
    // The join registered here is the same one written to the record and to the navigation entry
    // below, so it must be settled before either is built.
    logic->AddSubpageLogic(s, join);
  }
  auto* block = new CDataBlock;
  // Ten 16-bit fields fill 20 of the 22 allocated bytes. Unlike the video records, this one stores
  // the right and bottom edges rather than width and height.
  qv::ByteWriter w = RecordBytes(project, block->Allocate(22), 22);
  w.U16(static_cast<unsigned long>(s->GetDigitalOffset()));
  w.U16(static_cast<unsigned long>(pos.left));
  w.U16(static_cast<unsigned long>(s->GetAnalogOffset()));
  w.U16(static_cast<unsigned long>(pos.top));
  w.U16(static_cast<unsigned long>(s->GetSerialOffset()));
  w.U16(static_cast<unsigned long>(pos.right));
  w.U16(static_cast<unsigned long>(m_navigationOffset));
  w.U16(static_cast<unsigned long>(pos.bottom));
  w.U16(static_cast<unsigned long>(join));
  w.U16(static_cast<unsigned long>(pageIndex));
  block->size = 20;
  block->AppendTo(&page->List(CPanelPageConversion::kSubpageList));
  if (navigation) {
    auto* record = new CPanelMsgScript;
    record->focusJoin = m_focusJoin;
    // Uses the join as resolved above, which may differ from GetJoin().
    record->analogJoin = join;
    record->subpageOffset = m_navigationOffset;
    record->AddMe2List(&project->GetNavigationList(CPanelProjectConversion::kNavSubpageForward));
    AddExitList();
  }
  return 1;
}

// Finds the focus entries recorded for the referenced subpage and registers their joins as exits
// of this page. Entries match on the plain source name, without the file extension. The walk goes
// on after a match, so several entries for one subpage all count.
void CPanelSubPageRefConversion::AddExitList() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  CPanelSubPageRefState* s = GetState(0);
  const char* source = s ? s->GetSourcePageName() : nullptr;
  if (!page || !project || !source) return;
  for (const CDataBlock* b = project->GetSubpageFocusList(); b; b = b->next) {
    // The entry's whole name: a subpage "Menu" is not "Menu2".
    if (!b->data || b->wordA != std::strlen(source) || std::memcmp(b->data, source, b->wordA) != 0) continue;
    // The first join is always registered, the other two only when nonzero. The navigation offset
    // is added to the first two but not to the last: with offset 100 and words 5, 0 and 7, the
    // page gets 105 and 7.
    page->SetExitFocusJoin(static_cast<int>(b->wordB) + m_navigationOffset, 1);
    if (b->wordC) page->SetExitFocusJoin(static_cast<int>(b->wordC) + m_navigationOffset, 1);
    if (b->wordD) page->SetExitFocusJoin(static_cast<int>(b->wordD), 1);
  }
}

// ---------------------------------------------------------------------------
// Sounds

CPanelSoundControlConversion::CPanelSoundControlConversion(CPanelPageConversion* page, int)
    : CPanelControlConversion(page, 0, 0) {}

// The name and data members are copied as they stand and no new buffer is made, so both objects
// refer to the same sound bytes.
CPanelSoundControlConversion::CPanelSoundControlConversion(const CPanelSoundControlConversion& other)
    : CPanelControlConversion(other),
      m_fileName(other.m_fileName),
      m_data(other.m_data),
      m_dataSize(other.m_dataSize) {}

CPanelSoundControlConversion& CPanelSoundControlConversion::operator=(const CPanelSoundControlConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  m_fileName = other.m_fileName;
  m_data = other.m_data;
  m_dataSize = other.m_dataSize;
  return *this;
}

int CPanelSoundControlConversion::Convert() {
  oldcvt::CSoundControlConversion older;
  older.SetJoinNum(GetJoin());
  older.SetDataSize(m_dataSize);
  older.SetData(m_data);
  older.SetDataSize(m_dataSize);
  older.SetFileName(m_fileName);
  const CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  // Project type 3 writes its own sound file and returns that result. Any other type, or a control
  // without a project, goes to the older converter filled in above.
  if (project && project->GetProjectType() == 3) return PrepareSound();
  older.Convert();
  return 1;
}

// Writes the sound to its own file, then adds it to the sound page and the project's file list.
// Every failure returns 0 before either list is touched, so neither names a file that was not
// written.
int CPanelSoundControlConversion::PrepareSound() {
  CPanelProjectConversion* project = GetPanelProject();
  if (!project) return 0;
  CPanelPageConversion* soundPage = project->GetSoundPage();
  const std::string name = std::string(m_fileName ? m_fileName : "") + ".qvsnd";
  if (!CheckJoins({{"join", GetJoin()}})) return 0;
  // A size of 0 is accepted and gives a file with an empty payload. A negative size must be
  // stopped here, because the unsigned conversion below would turn -1 into 4294967295.
  if (m_dataSize < 0 || (m_dataSize > 0 && !m_data)) {
    ReportObjectError(("The sound \"" + name + "\" has no data; it has not been compiled.").c_str());
    return 0;
  }
  const auto size = static_cast<DWORD>(m_dataSize);
  // Pads the payload to a multiple of four: 10 bytes need 2 and 13 need 3. The outer remainder
  // turns the 4 that an exact multiple such as 12 would give into 0.
  const DWORD padding = (4 - size % 4) % 4;
  CPANELFileHeader writer(project);
  writer.SetCompiledFile(6, name.c_str());
  // Both lengths are set before the header is written: the payload length is the true size and the
  // total includes padding, for example 10 and 12.
  writer.payloadLength = size;
  writer.totalLength = size + padding;
  // The sound is listed only once it is written whole.
  if (!writer.Open(project->GetProjectName(), nullptr)) {
    ReportObjectError(("Could not create the file \"" + name + "\".").c_str());
    return 0;
  }
  writer.WriteRecordHeader();
  if (size) writer.Write(m_data, size);
  const BYTE zeros[4] = {0, 0, 0, 0};
  writer.Write(zeros, padding);
  const DWORD crc = writer.Close(1);
  // Checked after Close, so a failure at any write or during closing is caught in one place and
  // the partial file is discarded.
  if (writer.HasFailed()) {
    writer.Discard();
    ReportObjectError(("Could not write the file \"" + name + "\".").c_str());
    return 0;
  }
  // Without a sound page the file is still written and listed in the project; only the join entry
  // is left out.
  if (soundPage) {
    const int position = AddDataBlock(&soundPage->GetStringPool(), reinterpret_cast<const BYTE*>(name.data()),
                                      static_cast<DWORD>(name.size()), 1, 1, nullptr);
    auto* entry = new CDataBlock;
    qv::ByteWriter w = RecordBytes(project, entry->Allocate(10), 10);
    w.U16(static_cast<unsigned long>(GetJoin()));
    w.U8(1);
    w.U8(0);
    w.U16(static_cast<unsigned long>(position));
    // The entry uses 6 of its 10 allocated bytes: the join, two single bytes and the position of
    // the file name in the sound page's string pool.
    entry->size = 6;
    entry->AppendTo(&soundPage->GetSoundList());
  }
  // A sound written again under a listed name stays one listed file.
  if (CFileEntry* listed = qv::cvt::ListedFile(project, name.c_str())) {
    // Only the checksum and time are refreshed; the entry's other fields stay as they were.
    listed->checksum = crc;
    listed->timeStamp = project->GetTime32();
  } else {
    project->AddToFileList(name.c_str(), 0, 0, 0, 0, crc, project->GetTime32(), 0, 0);
  }
  return 1;
}
