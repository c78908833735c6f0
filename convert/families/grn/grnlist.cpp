// The GRN vertical scrolling list: one list record of the page with its
// state and item records and the logic records of external control, or its
// element of the XML application file.

#include <cstring>

#include "qvconvert/grn.h"

namespace {

// The formatter's buffer is copied into a std::string before FreeString releases it, so callers
// hold no raw pointer. A null text becomes an empty string, and so does a null result from the
// formatter, which lets optional names go straight into an attribute.
std::string Escaped(const char* text) {
  char* escaped = CProjectConversion::FormatXMLText(text ? text : "");
  std::string out = escaped ? escaped : "";
  CProjectConversion::FreeString(escaped);
  return out;
}

std::string Num(long v) { return std::to_string(v); }

}  // namespace

// The base class receives stateCount as given, while this class clamps a negative count to zero
// for its own array. A zero-length new[] is valid, and m_stateCount stays equal to the array
// length, which the loop in CreateCopy relies on.
CGRNVerticalScrollingListConversion::CGRNVerticalScrollingListConversion(CPanelPageConversion* page, int stateCount)
    : CGRNControlConversion(page, stateCount, 0),
      m_states(new CPanelButtonState[static_cast<size_t>(stateCount > 0 ? stateCount : 0)]),
      m_stateCount(stateCount > 0 ? stateCount : 0) {
  Initialize();
}

// The list owns its items, so an item handed to AddChildItem must come from new and must not be
// deleted elsewhere. The next pointer is read before the delete because it lives inside the item
// being freed.
CGRNVerticalScrollingListConversion::~CGRNVerticalScrollingListConversion() {
  while (m_items) {
    CVerticalScrollingChildItem* next = m_items->m_next;
    delete m_items;
    m_items = next;
  }
}

// The base defaults go first so that the values set here win. The item chain and the state array
// are left alone: a second call resets m_totalItems to zero but removes no items.
void CGRNVerticalScrollingListConversion::Initialize() {
  CGRNControlConversion::Initialize();
  m_totalItems = 0;
  m_wrapped = 0;
  m_itemHeight = 30;
  m_retainLastPos = 1;
  m_topListItem = 1;
  m_externalCtlItemJoin = 0;
  m_externalHighlightedJoin = 0;
  m_logicNumberStatic = 0;
  m_displayItemNum = 1;
  m_listHasText = 1;
  m_externalTopHighlightJoin = 0;
  m_feedbackAnalogJoin = 0;
}

// The copy is built with the same m_stateCount, so one index stays in range for both arrays while
// the states are assigned one by one.
CControlConversion* CGRNVerticalScrollingListConversion::CreateCopy() {
  auto* copy = new CGRNVerticalScrollingListConversion(GetPanelPage(), m_stateCount);
  copy->CControlConversion::CopyControl(*this);
  for (int i = 0; i < m_stateCount; ++i) copy->m_states[static_cast<size_t>(i)] = m_states[static_cast<size_t>(i)];
  return copy;
}

// Gives null when the control has no page or its page is not a GRN page. The entry points Convert
// and PrepareList test for that, and the item writers below them rely on the test.
CGRNPageConversion* CGRNVerticalScrollingListConversion::GrnPage() const {
  return dynamic_cast<CGRNPageConversion*>(GetPage());
}

// Appends at the tail, so items are written in the order they were added. The link is cleared
// first, so the item must not already be in the chain: adding the last one again would make it
// point to itself, and each walk over the list would then run forever. m_totalItems is not changed
// here.
void CGRNVerticalScrollingListConversion::AddChildItem(CVerticalScrollingChildItem* item) {
  if (!item) return;
  item->m_next = nullptr;
  CVerticalScrollingChildItem** tail = &m_items;
  while (*tail) tail = &(*tail)->m_next;
  *tail = item;
}

// Unlike AddChildItem, this does not clear the link of the new entry, so a chain of several lists
// is attached whole.
void CGRNVerticalScrollingListConversion::AddChildItemAoList(CVerticalScrollingChildItem* item,
                                                             CVerticalScrollingChildItemAoList* list) {
  if (!item || !list) return;
  CVerticalScrollingChildItemAoList** tail = &item->AoLists();
  while (*tail) tail = &(*tail)->m_next;
  *tail = list;
}

// The first entry whose index equals the state is taken, so a later duplicate is not reached. Null
// means that the state has no list, and callers have to handle it.
CVerticalScrollingChildItemAoList* CGRNVerticalScrollingListConversion::GetAoListFromIndex(
    CVerticalScrollingChildItem* item, int state) {
  if (!item) return nullptr;
  for (CVerticalScrollingChildItemAoList* l = item->AoLists(); l; l = l->m_next)
    if (l->GetAoIndex() == state) return l;
  return nullptr;
}

// Estimates the bytes one state needs in the binary record. Text raises the base of 12 to 48, then
// an image and an icon add 12 each: text plus image gives 60, and all three give 72. A null state
// still counts 12.
int CGRNVerticalScrollingListConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  auto* s = dynamic_cast<CPanelButtonState*>(state);
  int size = 12;
  if (s && ((s->GetText() && *s->GetText()) || m_listHasText)) size = 48;
  if (s && s->GetImageName()) size += 12;
  if (s && s->HasIcon()) size += 12;
  return size;
}

// Adds up 24 bytes, 12 more for an image and 36 more when the list has text, so a state with both
// comes to 72. A null state is treated as one without an image.
int CGRNVerticalScrollingListConversion::GetStateSize(CPanelButtonState* state) const {
  int size = state && state->GetImageName() ? 36 : 24;
  if (m_listHasText) size += 36;
  return size;
}

// ---------------------------------------------------------------------------
// Binary output

int CGRNVerticalScrollingListConversion::Convert() {
  SetControlType(GetControlType());
  CGRNPageConversion* page = GrnPage();
  if (!page) return 0;
  if (!page->IsXml()) return Export();
  const RECT r = GetPosition();
  page->WriteBeginObject(GetObjectName(), 39, "List", nullptr, 0);
  page->WriteObjectPosition(r);
  std::string s = "<List HighlightedItemJoin='" + Num(GetJoin()) + "'";
  // Wrapping, position retention and local control are asked of the page, not read from the
  // members of this list.
  s += std::string(" WrapSelectorAtTop=") + (page->IsWrapped() ? "'Yes'" : "'No'");
  s += " ItemHeight='" + Num(m_itemHeight) + "'";
  s += std::string(" RetainLastPosition=") + (page->GetRetainLastPos() ? "'Yes'" : "'No'");
  s += " DisplayItemJoin='" + Num(m_displayItemNum) + "'";
  // The same number is written in both cases and only the attribute name changes. With
  // m_displayItemNum at 8 the result is LogicalItemCountStatic='8' or LogicalItemCountDynamic='8'.
  s += (m_logicNumberStatic ? " LogicalItemCountStatic='" : " LogicalItemCountDynamic='") + Num(m_displayItemNum) + "'";
  if (m_externalCtlItemJoin) s += " ExternalControlItemJoin='" + Num(m_externalCtlItemJoin) + "'";
  if (m_externalHighlightedJoin) s += " ExternalControlHighlightedJoin='" + Num(m_externalHighlightedJoin) + "'";
  if (m_externalTopHighlightJoin) s += " ExternalControlTopHighlightJoin='" + Num(m_externalTopHighlightJoin) + "'";
  s += " >\n";
  s += std::string("<ListControl UseLocalControl=") + (page->IsListIsLocal() ? "'Yes'" : "'No'") +
       " DisableLocalControlJoin='" + Num(page->GetLocalDigitalJoin()) + "'" + " />\n";
  s += "</List>\n";
  page->WriteString(s.c_str());
  for (int i = 0; i < 4; ++i) WriteListStateXMLFormat(GetState(i), i);
  page->WriteString("<TextItem>\n");
  int number = 1;
  for (CVerticalScrollingChildItem* item = m_items; item; item = item->m_next) WriteIconStateXMLFormat(item, number++);
  page->WriteString("</TextItem>\n");
  page->WriteEndObject(GetObjectName(), "List");
  page->GetGrnProject()->AddListItems(m_totalItems);
  return 1;
}

int CGRNVerticalScrollingListConversion::Export() {
  const int result = PrepareList();
  if (CPanelPageConversion* page = GetPanelPage()) page->ProcessingBar();
  return result;
}

// Builds the record in a single block: a fixed head, four states, then the items. The block joins
// the display list only once everything has fitted, and the external control records follow after
// that.
int CGRNVerticalScrollingListConversion::PrepareList() {
  CGRNPageConversion* page = GrnPage();
  if (!page) return 0;
  CGRNProjectConversion* project = page->GetGrnProject();
  int items = 0;
  for (CVerticalScrollingChildItem* item = m_items; item; item = item->m_next) ++items;
  // The larger of the real chain length and m_totalItems is used, since the two are kept
  // separately. With 10 items and m_totalItems at 12 the first part is 12 * 68 + 90 = 906 bytes.
  // Four states with text alone add 48 + 256 each, so the capacity becomes 906 + 1216 = 2122.
  size_t capacity = static_cast<size_t>(items > m_totalItems ? items : m_totalItems) * 68 + 40 + 50;
  for (int i = 0; i < 4; ++i) capacity += static_cast<size_t>(GetControlBufferSizeCount(GetState(i))) + 256;
  auto* block = new CDataBlock;
  BYTE* start = block->Allocate(capacity);
  qv::ByteWriter out(start, capacity, project->PanelOrder());
  const RECT r = GetPosition();
  // Placeholder for the record length, which is known only after the states and items are written
  // and is filled in through start further down.
  out.U32(0);
  out.U32(13);
  // The rectangle goes out as position and extent, not as corners: left 20 and right 220 give 20
  // and a width of 200. Each value follows a zero 16-bit word and is itself cut to 16 bits.
  for (long v : {static_cast<long>(r.left), static_cast<long>(r.top), static_cast<long>(r.right - r.left),
                 static_cast<long>(r.bottom - r.top)}) {
    out.I16(0);
    out.I16(static_cast<short>(v));
  }
  out.I16(0);
  out.I16(static_cast<short>(m_itemHeight));
  out.I16(static_cast<short>(GetJoin()));
  out.I16(static_cast<short>(m_topListItem));
  out.I16(static_cast<short>(m_displayItemNum));
  out.I16(static_cast<short>(m_logicNumberStatic ? 0 : m_displayItemNum));
  out.I16(static_cast<short>(m_feedbackAnalogJoin));
  out.I16(static_cast<short>(m_totalItems));
  // A dynamic count is driven by a join, so that join has to be registered with the page. A static
  // count writes 0 in its field above and registers nothing.
  if (m_logicNumberStatic == 0) page->AddJoin2List(m_displayItemNum, 1);
  if (m_feedbackAnalogJoin) page->AddJoin2List(m_feedbackAnalogJoin, 1);
  for (int i = 0; i < 4; ++i) WriteListState(GetState(i), out, i);
  for (CVerticalScrollingChildItem* item = m_items; item; item = item->m_next) WriteIconState(item, out);
  // The block has not been linked to any list yet, so deleting it here is enough to drop the
  // record. Returning now also keeps WriteExternalJoin from adding logic records for a list that
  // is absent from the display list.
  if (!out.Ok()) {
    delete block;
    ReportObjectError("The list's record is larger than its estimate; the list has not been compiled.");
    return 0;
  }
  // The block was allocated at the estimated capacity. Its size is cut to the bytes really written
  // before it is appended, and the same figure goes into the placeholder at the start.
  block->size = static_cast<DWORD>(out.Offset());
  project->WriteLong2Buffer(static_cast<long>(block->size), start);
  block->AppendTo(&page->GetDisplayList());
  WriteExternalJoin();
  return 1;
}

// Twelve bytes are reserved for the header, the body is written behind them, and WriteHeader fills
// the gap last, when the length is known. Because begin is taken before the reservation, that
// length includes the header. A null state writes nothing.
void CGRNVerticalScrollingListConversion::WriteListState(CPanelButtonState* s, qv::ByteWriter& out, int index) {
  CGRNPageConversion* page = GrnPage();
  if (!s || !page) return;
  const size_t begin = out.Offset();
  BYTE* start = out.Room(12);
  const int active = index == 1 ? 1 : 0;
  if (s->GetImageName() && s->GetImageRes()) {
    // The image data has to be written first, because the face record that follows refers to it by
    // the index returned here.
    const int fileIndex = CGRNImageConversion::WriteImageData(
        s->GetImagePosition(), s->IsImageCompressed(), s->IsDither(), s->GetDitherStyle(), s->GetColorBackground(),
        s->GetColorForeground(), s->GetImageRes(), s->GetImageName(), page, page->GetName(), 0,
        s->GetTransparentColor(), s->IsTransparentColorFlag(), 0, s->GetTranslucent(), s->GetGraphicSerialJoin(),
        s->GetGraphicAnalogJoin(), s->GetRefreshRate(), s->GetDynamicGraphicPath(), s->GetAspectJoin(),
        s->IsMaintainRatio(), 0);
    WriteFaceImage(fileIndex, s->GetImageJustify(), s->GetImagePosition(), s->GetImageXOffset(), s->GetImageYOffset(),
                   s->GetImageType(), s->GetImageLockHeight(), s->GetImageLockWidth(), 0, 3, out);
  }
  if (s->HasIcon()) {
    const RECT icon = s->GetIconImagePosition();
    const int iconWidth = icon.right - icon.left, iconHeight = icon.bottom - icon.top;
    // The vertical offset centres the icon in the row: an item height of 30 and an icon 20 high
    // give 5. An icon taller than the row gives a negative offset, so 40 high gives -5.
    WriteFaceImage(0, s->GetIconImageJustify(), icon, s->GetFrame(), (m_itemHeight - iconHeight) / 2, 0, iconHeight,
                   iconWidth, 0, 3, out);
    if (m_listHasText) {
      // Moves the text aside when icon and text share an edge. For an icon 24 wide, justifications
      // 0 and 3 give +24, 2 and 5 give -24, and other pairs leave 0. It must be set before
      // WriteText is called.
      int offset = 0;
      if (s->GetIconImageJustify() == 0 && s->GetTextJustify() == 3) offset = iconWidth;
      if (s->GetIconImageJustify() == 2 && s->GetTextJustify() == 5) offset = -iconWidth;
      s->SetAdditionTextXOffset(offset);
    }
  }
  if (m_listHasText) WriteText(s, active, out, 1);
  unsigned short a = 0, b = 0;
  AddStyle(GetPosition(), 0, active, &a, &b, s);
  WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, index, a, b,
              static_cast<unsigned short>(s->GetFaceColorFlag()), s->GetTranslucent());
}

int CGRNVerticalScrollingListConversion::GetImageIndex(CVerticalScrollingChildItem* item, int s, CImageResource* image,
                                                       const char* name) {
  CGRNPageConversion* page = GrnPage();
  return CGRNImageConversion::WriteImageData(
      item->GetIconPosition(s), item->GetCompression(s), item->IsDither(s),
      static_cast<unsigned long>(item->GetDitherStyle(s)), 0, 0, image, name, page, page ? page->GetName() : "", 0,
      static_cast<unsigned long>(item->GetBleedColor(s)), item->IsTransparentFlag(s), 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
}

// Returns -1 when the state has no list, which WriteIconState turns into 0xFFFF in the record.
int CGRNVerticalScrollingListConversion::WriteAnimationList(CVerticalScrollingChildItem* item, int s) {
  CVerticalScrollingChildItemAoList* list = GetAoListFromIndex(item, s);
  CGRNPageConversion* page = GrnPage();
  if (!list || !page) return -1;
  return page->GetGrnProject()->CreateAnmiationFile(list, item->GetIconPosition(s), item->IsDither(s),
                                                    static_cast<unsigned long>(item->GetDitherStyle(s)), page);
}

// Writes the item's join and then four groups of flags, image reference, list join and text
// reference, one per state. The page is used unchecked, so the caller must have made sure that it
// is a GRN page, as PrepareList does.
void CGRNVerticalScrollingListConversion::WriteIconState(CVerticalScrollingChildItem* item, qv::ByteWriter& out) {
  CGRNPageConversion* page = GrnPage();
  CProjectConversion* project = page->GetProject();
  out.I16(0);
  out.I16(static_cast<short>(item->GetJoin()));
  const bool text = item->GetText() && *item->GetText();
  int textIndex = 0;
  // The text is added once, before the loop, and its index is repeated in all four states.
  if (text)
    textIndex = AddTextBlock(&page->GetTextList(), item->GetText(), static_cast<DWORD>(std::strlen(item->GetText())), 1,
                             project);
  for (int s = 0; s < 4; ++s) {
    unsigned short flags = 0;
    // Fixed text takes priority over a serial join: with text present, the join is neither flagged
    // nor written nor registered. Without text, a serial join together with a list join gives
    // 0xC000.
    if (!text && item->GetSerialJoin()) flags |= 0x8000;
    const int listJoin = item->GetAOListAnalogJoin(s);
    if (listJoin) {
      flags |= 0x4000;
      page->AddJoin2List(listJoin, 1);
    }
    out.I16(static_cast<short>(flags));
    int reference = 0;
    // A list join hides a plain icon graphic, which is looked at only when the join is zero. A
    // state with neither keeps reference 0, while a list that could not be written is marked
    // 0xFFFF.
    if (listJoin) {
      reference = WriteAnimationList(item, s);
      if (reference < 0) reference = 0xFFFF;
    } else if (item->GetIconGraphicName(s) && *item->GetIconGraphicName(s)) {
      reference = GetImageIndex(item, s, item->GetIconImageRes(s), item->GetIconGraphicName(s));
    }
    out.I16(static_cast<short>(reference));
    out.I16(static_cast<short>(listJoin));
    if (text) {
      out.I16(static_cast<short>(textIndex));
    } else {
      out.I16(static_cast<short>(item->GetSerialJoin()));
      if (item->GetSerialJoin()) page->AddJoin2List(item->GetSerialJoin(), 2);
    }
  }
}

// Adds logic records to the project, apart from the display list. It goes on if the control item
// join is set, or if both highlight joins are. With only the control item join set, neither record
// below applies and nothing is added.
void CGRNVerticalScrollingListConversion::WriteExternalJoin() {
  const bool both = m_externalHighlightedJoin && m_externalTopHighlightJoin;
  if (!m_externalCtlItemJoin && !both) return;
  CGRNPageConversion* page = GrnPage();
  if (!page) return;
  CGRNProjectConversion* project = page->GetGrnProject();
  const unsigned long slot = static_cast<unsigned long>(page->GetSlotNumber());
  const unsigned long list = static_cast<unsigned long>(GetJoin());
  const unsigned long item = static_cast<unsigned long>(m_externalCtlItemJoin);
  // Each number takes four bytes, and the first one in a record is the record's own length in
  // bytes. Whoever adds or removes a value must change that first number too.
  auto add = [&](std::initializer_list<unsigned long> values) {
    auto* block = new CDataBlock;
    BYTE* at = block->Allocate(values.size() * 4);
    for (unsigned long v : values) project->WriteDWord(v, at);
    block->size = static_cast<DWORD>(values.size() * 4);
    block->AppendTo(&project->GetLogicList());
  };
  // Fourteen values make 14 * 4 = 56, the leading number.
  if (m_externalHighlightedJoin)
    add({56, 2, 1, slot, static_cast<unsigned long>(m_externalHighlightedJoin), 1, slot, item, slot, list, 2, slot,
         list, 4});
  // Nineteen values make 76. The five extra ones include m_topListItem, which the shorter record
  // does not carry.
  if (m_externalTopHighlightJoin)
    add({76, 2, 1, slot, static_cast<unsigned long>(m_externalTopHighlightJoin), 1, slot, item, slot, list, 1, slot,
         item, slot, static_cast<unsigned long>(m_topListItem), 2, slot, list, 4});
}

// ---------------------------------------------------------------------------
// XML output

int CGRNVerticalScrollingListConversion::WriteListStateXMLFormat(CPanelButtonState* s, int index) {
  static const char* const kOpen[4] = {"<InactiveState", "<ActiveState", "<HighlightedState", "<SelectedState"};
  static const char* const kClose[4] = {"</InactiveState>\n", "</ActiveState>\n", "</HighlightedState>\n",
                                        "</SelectedState>\n"};
  CGRNPageConversion* page = GrnPage();
  if (!s || !page || index < 0 || index > 3) return 1;
  page->WriteString(kOpen[index]);
  page->WriteStateProps(static_cast<unsigned long>(s->GetFaceColor()), s->GetFaceColorFlag(),
                        static_cast<unsigned long>(s->GetFrameColor()), s->GetFrame());
  const LOGFONTA font = s->GetFont();
  page->WriteText(nullptr, font, s->IsWordWrapped(), static_cast<unsigned long>(s->GetTextColor()),
                  GetAlignmentText(s->GetTextJustify()), s->IsIndirectText(), s->GetIndirectTextJoin(), "<Text");
  page->WriteString(kClose[index]);
  if (s->GetImageName() && s->GetImageRes())
    page->WriteGraphic(s->GetImageName(), GetAlignmentText(s->GetImageJustify()), 0, 0);
  return 1;
}

void CGRNVerticalScrollingListConversion::WriteIconStateXMLFormat(CVerticalScrollingChildItem* item, int) {
  CGRNPageConversion* page = GrnPage();
  std::string s = "<Item Text='" + Escaped(item->GetText()) + "'";
  s += " DigitalJoin='" + Num(item->GetJoin()) + "'";
  const char* flip = item->GetPageFlip();
  // A missing flip name and both spellings of none leave the attribute out. For other names the
  // slot number of the page is written, not the name itself.
  if (flip && std::strcmp(flip, "(None)") != 0 && std::strcmp(flip, "None") != 0)
    s += " PageFlip='" + Num(item->GetPageFlipSlotNumber()) + "'";
  s += " SerialJoin='" + Num(item->GetSerialJoin()) + "'";
  s += std::string(" Syncronize=") + (item->IsSyncIconStates() ? "'Yes'" : "'No'");
  s += " >\n";
  page->WriteString(s.c_str());
  for (int state = 0; state < 4; ++state) WriteIconStateIconXMLFormat(item, state);
  page->WriteString("</Item>\n");
}

void CGRNVerticalScrollingListConversion::WriteIconStateIconXMLFormat(CVerticalScrollingChildItem* item, int state) {
  static const char* const kTags[4] = {"<InactiveIcon", "<ActiveIcon", "<HighlightedIcon", "<SelectedIcon"};
  CGRNPageConversion* page = GrnPage();
  const char* graphic = item->GetIconGraphicName(state);
  const int listJoin = item->GetAOListAnalogJoin(state);
  // A state with neither graphic nor list join gets no tag. Past this test a zero listJoin also
  // guarantees a non-empty graphic, so the branch below can use it without checking.
  if (!(graphic && *graphic) && !listJoin) return;
  std::string s = kTags[state];
  CGRNProjectConversion* project = page->GetGrnProject();
  // The list join wins over the graphic, as in the binary record. If no list is found for the
  // state, or AddAoList returns no name, the tag is closed without a Resource or AOListJoin
  // attribute.
  if (!listJoin) {
    s += " Resource='" + Escaped(graphic) + "'";
    const int id = project->GetBuildInImageID(graphic);
    if (id != 0) s += " GraphicResourceid='" + Num(id) + "'";
  } else if (CVerticalScrollingChildItemAoList* list = GetAoListFromIndex(item, state)) {
    if (const char* name = project->AddAoList(list, state))
      s += " Resource='" + Escaped(name) + "'" + " AOListJoin='" + Num(listJoin) + "'";
  }
  s += " />\n";
  page->WriteString(s.c_str());
}
