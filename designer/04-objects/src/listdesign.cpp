// The vertical list's pages: its design page, the item icon dialog and
// what the sheet moves between them and the list.
#include <algorithm>
#include <cstdlib>

#include "qvmodel/designerasks.h"
#include "qvcore/decimaltext.h"
#include "qvmodel/liststates.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/listsheet.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvmodel/designerasks.h"

namespace qv::objects {

namespace {

// Holds the editing state of the vertical list's design page and of its item icon dialog, and
// copies it to and from the list itself. LoadVertical fills the text page and, when there is one,
// the design page from the list; the handlers then change the pages' own members; ApplyVertical
// writes those members back. Many design page handlers finish with ApplyNow, which hands over to
// the sheet, while others leave their change in the page for a later apply. In the icon dialog
// SyncFromIcon is the shared last step that spreads one icon's name and join to the others while
// syncing is on. Numbers typed as text are read with atoi, so text that does not begin with a
// number counts as 0.
int Number(const CString& text) { return std::atoi(text.GetString()); }

// The %s takes the bare file name, without its folder, as ChooseIconFile formats it.
constexpr const char* kReplaceListQuestion =
    "The AO List '%s' already exists in the project.\nThis will replace the existing AO List and assign the new file "
    "to all objects that use it.\nThis action is irreversible! Do you wish to continue?";

}  // namespace

// ---- The item icon dialog -------------------------------------------------------------------

void CVerticalScrollListItemIcon::OnInitDialog() {
  // Every box is replaced and refilled in this loop, so the file names can be selected only in the
  // loop that follows; a selection made earlier would be lost with the old box.
  for (int i = 0; i < kIcons; ++i) {
    m_pickers[i] = JoinPicker(2, Icons[i].analogJoin);
    JoinText[i] = m_pickers[i].GetText();
    IconBox[i] = ImageBox{};
    IconBox[i].sorted = true;
    for (const CString& name : ImageNames) {
      // Finds the first entry that sorts after the name, ignoring case, and inserts before it.
      // With "A.png" and "C.png" present, "b.png" goes in at index 1. A name equal to an existing
      // entry lands behind it and is kept as a second entry, and a name that sorts last goes in at
      // the end.
      auto at = std::find_if(IconBox[i].entries.begin(), IconBox[i].entries.end(),
                             [&](const CString& e) { return e.CompareNoCase(name) > 0; });
      IconBox[i].entries.insert(at, name);
    }
  }
  for (int i : {1, 2, 0, 3}) {
    UpdateAdvanceButton(i);
    IconBox[i].SelectFileName(IconNames[i]);
  }
  // Set last, once the pickers, boxes and button states have been filled.
  m_initialised = true;
}

// AdvanceEnabled is a stored answer, not worked out on reading, so this has to run again after a
// change to IconNames[icon]. An index outside the icons is ignored.
void CVerticalScrollListItemIcon::UpdateAdvanceButton(int icon) {
  if (icon < 0 || icon >= kIcons) return;
  AdvanceEnabled[icon] = AdvanceAllowed(IconNames[icon], true, PanelOf(Document));
}

// Makes the other icons follow the given one, and returns at once when syncing is off, so handlers
// can call it without testing the flag. Only the file name and analog join are copied here; the
// dither, transparency and compression settings are spread by OnAdvance. If icon 2 has join 15,
// icons 0, 1 and 3 end with join 15 and with icon 2's file name.
void CVerticalScrollListItemIcon::SyncFromIcon(int icon) {
  if (!SyncIconStates || icon < 0 || icon >= kIcons) return;
  for (int k = 0; k < kIcons; ++k) {
    if (k == icon) continue;
    IconNames[k] = IconNames[icon];
    Icons[k].analogJoin = Icons[icon].analogJoin;
  }
  // Checking icon 0 is enough, because the loop above has just made the names equal. An empty name
  // means that no box may keep its old text or selection.
  if (IconNames[0].IsEmpty())
    for (ImageBox& box : IconBox) {
      box.text.Empty();
      box.selection = -1;
    }
  for (int k : {1, 2, 0, 3}) {
    UpdateAdvanceButton(k);
    IconBox[k].SelectFileName(IconNames[k]);
  }
  // The join is held in three places: Icons, the picker and the shown text. The last two are
  // refreshed from Icons so that they agree after the copy.
  for (int k = 0; k < kIcons; ++k) {
    m_pickers[k].SetJoin(Icons[k].analogJoin);
    JoinText[k].Format("%i", Icons[k].analogJoin);
  }
}

// Works out the name an icon should have after browsing, and leaves storing it to the caller. An
// empty path counts as a cancel and gives back the current name, as does a path that does not
// exist. An accepted choice returns the full path, while LastChosenFile keeps only the file name.
CString CVerticalScrollListItemIcon::ChooseIconFile(const CString& currentName, const CString& chosenPath,
                                                    bool pathExists) {
  if (chosenPath.IsEmpty()) return currentName;
  const CString file = FileNameOfPath(chosenPath);
  LastChosenFile = file;
  CString result = pathExists ? chosenPath : currentName;
  // The extension is what follows the last dot, compared without regard to case. For "menu.AO" the
  // dot is at 4 and Mid(5) gives "AO", which counts as a list. A name with no dot gives -1 and is
  // treated as an ordinary image.
  const int dot = file.ReverseFind('.');
  const bool list = dot >= 0 && file.Mid(dot + 1).CompareNoCase("ao") == 0;
  // The document and its hasAnimationList callback are both optional. Without either of them
  // nothing can be looked up, so no question is put.
  if (list && Document && Document->hasAnimationList && Document->hasAnimationList(file)) {
    CString question;
    question.Format(kReplaceListQuestion, file.GetString());
    // When the document has no callback for asking, UnseenMessage supplies the answer instead.
    // Either way, an answer other than IDYES keeps the current name and leaves the existing list
    // in place.
    const int answer = Document->askDesigner
                           ? Document->askDesigner(question, MB_YESNO)
                           : qv::model::UnseenMessage("Not asked (no window to ask in)", question, MB_YESNO);
    if (answer != IDYES) return currentName;
    if (Document->removeAnimationList) Document->removeAnimationList(file);
  }
  return result;
}

// Refreshes this icon's own button and box only when syncing is off, because SyncFromIcon does
// that work for all icons when it is on. If the icon still has no name after the choice, nothing
// more is updated.
void CVerticalScrollListItemIcon::OnBrowse(int icon, const CString& chosenPath, bool pathExists) {
  if (icon < 0 || icon >= kIcons) return;
  IconNames[icon] = ChooseIconFile(IconNames[icon], chosenPath, pathExists);
  if (IconNames[icon].IsEmpty()) return;
  if (!SyncIconStates) {
    UpdateAdvanceButton(icon);
    IconBox[icon].SelectFileName(LastChosenFile);
  }
  SyncFromIcon(icon);
}

// The advance button is switched off directly, as there is no image left to set options for. While
// syncing is on, the clear reaches the other icons too, and they also take over this icon's join.
void CVerticalScrollListItemIcon::OnClear(int icon) {
  if (icon < 0 || icon >= kIcons) return;
  IconNames[icon].Empty();
  AdvanceEnabled[icon] = false;
  IconBox[icon].text.Empty();
  IconBox[icon].selection = -1;
  SyncFromIcon(icon);
}

// The entry is a position in the sorted box, which can differ from the position in ImageNames, so
// the name is taken from the box's own entries. A position outside the box, such as -1 for no
// selection, changes nothing.
void CVerticalScrollListItemIcon::OnChooseInBox(int icon, int entry) {
  if (icon < 0 || icon >= kIcons || entry < 0 || entry >= static_cast<int>(IconBox[icon].entries.size())) return;
  IconBox[icon].selection = entry;
  IconBox[icon].text = IconBox[icon].entries[static_cast<size_t>(entry)];
  IconNames[icon] = IconBox[icon].text;
  if (SyncIconStates)
    SyncFromIcon(icon);
  else
    UpdateAdvanceButton(icon);
}

// Icon 0 is the source when syncing is switched on: the other icons lose their own names and joins
// to it at that moment. Switching syncing off changes no icon, since SyncFromIcon then returns at
// once.
void CVerticalScrollListItemIcon::OnToggleSync() {
  SyncIconStates = SyncIconStates ? 0 : 1;
  SyncFromIcon(0);
}

void CVerticalScrollListItemIcon::OnJoinEdit(int icon, const CString& text) {
  if (icon < 0 || icon >= kIcons) return;
  // The picker is first set to the stored join, so that the edit is judged against the current
  // value. Whatever OnEditChange returns becomes the new join.
  m_pickers[icon].SetJoin(Icons[icon].analogJoin);
  Icons[icon].analogJoin = m_pickers[icon].OnEditChange(text, PanelOf(Document));
  SyncFromIcon(icon);
}

void CVerticalScrollListItemIcon::OnJoinMap(int icon, int chosenJoin) {
  if (icon < 0 || icon >= kIcons) return;
  // A negative join means nothing was chosen and keeps the old one, while 0 is accepted as a join.
  // The picker and text are refreshed in both cases.
  if (chosenJoin >= 0) Icons[icon].analogJoin = chosenJoin;
  m_pickers[icon].SetJoin(Icons[icon].analogJoin);
  JoinText[icon] = m_pickers[icon].GetText();
  SyncFromIcon(icon);
}

// A null result leaves this icon's settings as they are. With syncing on, they are still copied to
// the other icons, so the settings become equal even then. Names and joins are not touched here.
void CVerticalScrollListItemIcon::OnAdvance(int icon, const ImageAdvance* result) {
  if (icon < 0 || icon >= kIcons) return;
  Icon& own = Icons[icon];
  if (result) {
    own.ditherFlag = result->dither;
    own.ditherStyle = result->ditherStyle;
    own.transparentFlag = result->transparent;
    own.transparentColor = result->transparentColor;
    own.compressed = result->compressed;
  }
  if (!SyncIconStates) return;
  for (int k = 0; k < kIcons; ++k) {
    if (k == icon) continue;
    Icons[k].ditherFlag = own.ditherFlag;
    Icons[k].ditherStyle = own.ditherStyle;
    Icons[k].transparentFlag = own.transparentFlag;
    Icons[k].transparentColor = own.transparentColor;
    Icons[k].compressed = own.compressed;
  }
}

// ---- The vertical list's design page ---------------------------------------------------------

void CVerticalScrollListDesign::OnInitDialog() {
  for (ImageBox& box : Boxes) {
    box.selection = -1;
    box.text.Empty();
  }
  // "None" takes entry 0, so the key numbered n sits at entry n + 1: the label of key 0 is entry
  // 1. Skipping a key would shift those behind it.
  HardKeyEntries.assign(1, CString("None"));
  const qvpanelcaps::PanelRef& panel = m_sheet ? m_sheet->GetPanel() : PanelOf(nullptr);
  for (int key = 0; key < panel.GetMaxHardKeys(); ++key) {
    char label[PNL_TEXT_SIZE] = {};
    // A key the panel gives no label keeps its place in the list.
    HardKeyEntries.push_back(panel.GetHardkeyLabel(label, key) ? CString(label) : CString());
  }
  for (int i = 0; i < 3; ++i) {
    SetAdvanceButton(static_cast<Image>(i));
    Boxes[i].SelectFileName(Images[i]);
  }
  // The count uses whole-number division, so a partly visible row is not counted: a height of 100
  // with rows of 30 gives 3. A row height of 0, or one that is not a number, gives 0 instead of
  // dividing by zero.
  const int itemHeight = Number(ItemHeight);
  VisibleItems = qv::DecimalText(itemHeight == 0 ? 0 : Number(Height) / itemHeight);
  // From here on OnScrollBarWidthChange accepts changes, so this stays behind the rest of the
  // set-up.
  m_initialised = true;
}

// Reads the page's current flags on each call, so a toggle needs no separate update of these
// controls. The static count and the dynamic join exclude each other: exactly one of them is
// enabled. A control not listed here is enabled.
bool CVerticalScrollListDesign::IsEnabled(int control) const {
  switch (control) {
    case kHardUp:
    case kHardDown:
    case kHardSelect: return ListIsLocal != 0;
    case kBarWidth:
    case kBarSpin: return DisplayScrollBar != 0;
    case kStaticCount: return LogicNumberStatic != 0;
    case kDynamicJoin: return LogicNumberStatic == 0;
    case kRowAdvance: return m_advanceEnabled[kRow];
    case kBarAdvance: return m_advanceEnabled[kBar];
    case kIndicatorAdvance: return m_advanceEnabled[kIndicator];
    default: return true;
  }
}

// Without a sheet there is nothing to apply to; the handlers' changes then simply stay in the
// page.
void CVerticalScrollListDesign::ApplyNow() {
  if (m_sheet) m_sheet->ApplyNow();
}

// Stores the answer that IsEnabled later returns for this image's advance button, so it must
// follow a change to Images[image]. The second argument is false here and true for the item icons.
void CVerticalScrollListDesign::SetAdvanceButton(Image image) {
  m_advanceEnabled[image] = AdvanceAllowed(Images[image], false, m_sheet ? m_sheet->GetPanel() : PanelOf(nullptr));
}

// The join stays in the picker and the returned value is not needed here. Neither this nor
// OnJoinMap applies at once; the list gets the join when ApplyVertical next reads it.
void CVerticalScrollListDesign::OnJoinEdit(Join join, const CString& text) {
  if (join < 0 || join >= kJoinCount) return;
  m_pickers[join].OnEditChange(text, m_sheet ? m_sheet->GetPanel() : PanelOf(nullptr));
}

void CVerticalScrollListDesign::OnJoinMap(Join join, int chosenJoin) {
  if (join < 0 || join >= kJoinCount || chosenJoin < 0) return;
  m_pickers[join].SetJoin(chosenJoin);
}

// The flag goes with the three face and indicator colours; for row text and row frame it is
// ignored, as the page keeps no flag for them.
void CVerticalScrollListDesign::OnColour(Colour button, COLORREF colour, WORD flag) {
  switch (button) {
    case kRowFace:
      FaceColor = colour;
      FaceColorFlag = flag;
      break;
    case kRowText: TextColor = colour; break;
    case kRowFrame: FrameColor = colour; break;
    case kBarFaceColour:
      BarFaceColor = colour;
      BarFaceColorFlag = flag;
      break;
    case kBarIndicatorColour:
      BarIndicatorColor = colour;
      BarIndicatorColorFlag = flag;
      break;
  }
  ApplyNow();
}

void CVerticalScrollListDesign::OnFont(const LOGFONTA* chosen) {
  if (!chosen) return;
  Font = *chosen;
  ApplyNow();
}

void CVerticalScrollListDesign::OnBrowse(Image image, const CString& chosenPath, bool pathExists) {
  if (!chosenPath.IsEmpty()) LastChosenFile = FileNameOfPath(chosenPath);
  // Cancel, or a path that does not exist, removes the image.
  Images[image] = !chosenPath.IsEmpty() && pathExists ? chosenPath : CString();
  SetAdvanceButton(image);
  Boxes[image].SelectFileName(LastChosenFile);
  ApplyNow();
}

void CVerticalScrollListDesign::OnChooseImage(Image image, int entry) {
  ImageBox& box = Boxes[image];
  // The range is checked before anything changes, so an entry of -1 keeps the current image and
  // applies nothing.
  if (entry < 0 || entry >= static_cast<int>(box.entries.size())) return;
  Images[image] = box.entries[static_cast<size_t>(entry)];
  SetAdvanceButton(image);
  box.SelectFileName(Images[image]);
  ApplyNow();
}

void CVerticalScrollListDesign::OnClear(Image image) {
  Images[image].Empty();
  m_advanceEnabled[image] = false;
  Boxes[image].text.Empty();
  Boxes[image].selection = -1;
  ApplyNow();
}

void CVerticalScrollListDesign::OnAdvance(Image image, const ImageAdvance* result) {
  // A null result keeps the former settings, though the page is still applied afterwards.
  if (result) Advance[image] = *result;
  ApplyNow();
}

void CVerticalScrollListDesign::OnStateChosen(int key) {
  CVerticalScrollList* list = m_sheet ? m_sheet->VerticalList : nullptr;
  if (!list) return;
  // The state is selected before the sheet reloads, so that the row values shown are those of the
  // chosen state. The reload replaces what the page held, so row edits must have been applied
  // before a state is changed.
  list->SelectInactiveState(key);
  m_sheet->LoadFromObject();
  // Only the row image is refreshed, because the bar and indicator images belong to the list as a
  // whole and do not vary with the state.
  SetAdvanceButton(kRow);
  Boxes[kRow].SelectFileName(Images[kRow]);
  if (Images[kRow].IsEmpty()) {
    Boxes[kRow].text.Empty();
    Boxes[kRow].selection = -1;
  }
  list->Invalidate();
}

void CVerticalScrollListDesign::OnToggleDisplayScrollBar() {
  DisplayScrollBar = DisplayScrollBar ? 0 : 1;
  ApplyNow();
}

void CVerticalScrollListDesign::OnScrollBarWidthChange(const CString& text) {
  // Text changes that arrive while the page is still being set up are ignored; otherwise they
  // would overwrite the loaded width and apply a half-filled page.
  if (!m_initialised) return;
  ScrollBarWidth = Number(text);
  ApplyNow();
}

// Only changes the flag and does not apply. It decides which of the two count controls is enabled
// and, in ApplyVertical, whether the typed count is used.
void CVerticalScrollListDesign::OnLogicalCount(bool isStatic) { LogicNumberStatic = isStatic ? 1 : 0; }

void CVerticalScrollListDesign::OnToggleSyncStates() {
  SyncStates = SyncStates ? 0 : 1;
  ApplyNow();
}

void CVerticalScrollListDesign::OnFrameThickness(int index) {
  FrameThickness = index;
  ApplyNow();
}

// Stores the chosen index as it is, without applying. OnToggleUseLocal likewise waits for the next
// apply.
void CVerticalScrollListDesign::OnHardKey(int control, int index) {
  if (control == kHardUp) HardButtonUp = index;
  if (control == kHardDown) HardButtonDown = index;
  if (control == kHardSelect) HardButtonSelect = index;
}

void CVerticalScrollListDesign::OnToggleUseLocal() { ListIsLocal = ListIsLocal ? 0 : 1; }

// ---- The transfer between the sheet and a vertical list -----------------------------------------

void CScrollListPropSheet::LoadVertical() {
  // The list and the text page must both exist, as they are used without a test. The design page
  // is optional, and without it only the text page is filled.
  CVerticalScrollList& list = *VerticalList;
  CScrollListText& t = *TextPage;
  const int n = list.GetListItemCount();
  t.SetItemCount(n);
  // The arrays must be sized before the loop, which writes by index and does not append.
  t.SizeItemArrays(n);
  t.SetNumberOfItemsToUse(list.m_nTotalItems);
  for (int i = 0; i < n; ++i) {
    const CVerticalScrollListChildItem* item = list.GetListItem(i);
    const size_t at = static_cast<size_t>(i);
    t.DigitalJoins[at] = qv::DecimalText(item->m_nDigitalJoin);
    t.PageFlips[at] = item->m_strPageFlip;
    t.Texts[at] = item->m_strText;
    t.TemplateData[at] = item->m_strItemTemplateData;
    t.UniqueIds[at] = qv::DecimalText(item->GetUniqueId());
    t.SerialJoins[at] = qv::DecimalText(item->m_nSerialJoin);
    t.SyncIconStates[at] = item->m_nSyncIconStates;
    for (int j = 0; j < CVerticalScrollListChildItem::kIconCount; ++j) {
      const CResContainer* icon = item->GetIcon(j);
      // The layout is icon, then slot, then item. Slots 0 to 6 hold dither, dither style,
      // transparency, transparent colour, compression, icon value and analog join; for example,
      // the join of icon 2 in item 5 is IconValues[2][6][5]. ApplyVertical reads the same slot
      // numbers, so a change to the order must be made in both places.
      auto& values = t.IconValues[static_cast<size_t>(j)];
      t.IconNames[static_cast<size_t>(j)][at] = item->GetIconName(j);
      values[0][at] = icon->m_bDither;
      values[1][at] = icon->m_nDitherStyle;
      values[2][at] = icon->m_bTransparent;
      // Colours share an array of int with the other values, so ApplyVertical has to cast this
      // slot back to COLORREF.
      values[3][at] = static_cast<int>(icon->GetTransparencyColor());
      values[4][at] = item->GetIconCompressed(j);
      values[5][at] = item->GetIconValue(j);
      values[6][at] = item->GetIconAnalogJoin(j);
    }
  }
  // Can be null. The row's image, font, colours and frame, as well as the grid font, then keep
  // their earlier values. It is fetched outside the page test because the grid font needs it too.
  CVerticalScrollListPropState* state = list.GetListState(list.m_nCurrentInactiveKey);
  if (VerticalDesignPage) {
    CVerticalScrollListDesign& d = *VerticalDesignPage;
    const CRect& r = list.m_position;
    d.Top = qv::DecimalText(r.top);
    d.Left = qv::DecimalText(r.left);
    // The page shows a size where the list keeps edges: left 10 and right 110 show as a width of
    // 100. ApplyVertical adds the size to left and top again.
    d.Width = qv::DecimalText(r.right - r.left);
    d.Height = qv::DecimalText(r.bottom - r.top);
    d.ItemHeight = qv::DecimalText(list.m_nItemHeight);
    d.Wrap = list.m_bWrapped;
    d.SetJoin(CVerticalScrollListDesign::kJoinList, list.m_nListAnalogJoin);
    d.HardButtonUp = list.m_nHardButtonUp;
    d.HardButtonDown = list.m_nHardButtonDown;
    d.HardButtonSelect = list.m_nHardButtonSelect;
    d.ListIsLocal = list.m_bListIsLocal;
    d.SyncStates = list.m_bSyncStates;
    d.RetainLastPos = list.m_bRetainLastPos;
    d.SetJoin(CVerticalScrollListDesign::kJoinTop, list.m_nTopListItemJoin);
    d.DisplayItemNum = qv::DecimalText(list.m_nDisplayItemNum);
    d.SetJoin(CVerticalScrollListDesign::kJoinDynamic, list.m_nDisplayItemNumJoin);
    d.LogicNumberStatic = list.m_bLogicNumberStatic;
    d.SetJoin(CVerticalScrollListDesign::kJoinExternalItem, list.m_nExternalCtlItemJoin);
    d.SetJoin(CVerticalScrollListDesign::kJoinLocal, list.m_nLocalDigitalJoin);
    d.SetJoin(CVerticalScrollListDesign::kJoinExternalHighlighted, list.m_nExternalHighlightedJoin);
    d.SetJoin(CVerticalScrollListDesign::kJoinExternalTop, list.m_nExternalTopHighlightJoin);
    for (int b = 0; b < 2; ++b) {
      const CResContainer* bar = list.GetBarImage(b);
      // Bar images 0 and 1 use the page's slots 1 and 2. The row's slot is filled from the state
      // further down.
      d.Images[1 + b] = list.GetBarImageName(b);
      ImageAdvance& a = d.Advance[1 + b];
      a.transparentColor = bar->GetTransparencyColor();
      a.transparent = bar->m_bTransparent;
      a.dither = bar->m_bDither;
      a.ditherStyle = bar->m_nDitherStyle;
      a.compressed = list.GetBarImageCompressed(b);
    }
    d.Reserved1 = list.m_nReserved1;
    d.Reserved2 = list.m_nReserved2;
    d.BarFaceColor = list.m_crBarFace;
    d.BarFaceColorFlag = list.m_wBarFaceFlag;
    d.BarIndicatorColor = list.m_crBarIndicator;
    d.BarIndicatorColorFlag = list.m_wBarIndicatorFlag;
    d.DisplayScrollBar = list.m_bDisplayScrollBar;
    d.ScrollBarWidth = list.m_nScrollBarWidth;
    d.SetJoin(CVerticalScrollListDesign::kJoinHideBar, list.m_nHideBarJoin);
    d.SetJoin(CVerticalScrollListDesign::kJoinFeedback, list.GetFeedbackAnalogJoin());
    d.State = list.m_nCurrentInactiveKey;
    if (state) {
      d.Images[CVerticalScrollListDesign::kRow] = state->m_container.GetResourceName();
      d.Font = state->TextDisplay().m_font;
      d.FaceColor = state->GetFaceColor();
      d.FaceColorFlag = state->GetFaceColorFlag();
      d.TextColor = state->GetTextColor();
      const int justify = state->TextDisplay().m_nTextJustify;
      // Maps 4 to 1, 5 to 2 and everything else to 0. ApplyVertical adds 3 to go back, so the
      // values 3, 4 and 5 survive the round trip, and any other value comes back as 3.
      d.TextAlignment = justify == 4 ? 1 : justify == 5 ? 2 : 0;
      d.IconAlignment = state->m_container.m_nGraphicSector;
      d.FrameThickness = state->GetFrameWidth();
      d.FrameColor = state->GetFrameColor();
      ImageAdvance& a = d.Advance[CVerticalScrollListDesign::kRow];
      a.transparentColor = state->m_container.GetTransparencyColor();
      a.transparent = state->m_container.m_bTransparent;
      a.dither = state->m_container.m_bDither;
      a.ditherStyle = state->m_container.m_nDitherStyle;
      a.compressed = state->m_bCompressed;
    }
  }
  if (state) t.GridFont = state->TextDisplay().m_font;
}

void CScrollListPropSheet::ApplyVertical() {
  CVerticalScrollList& list = *VerticalList;
  const CScrollListText& t = *TextPage;
  // The items are rebuilt from the text page, not updated in place, so item pointers from before
  // an apply must not be used after it. A new item field has to be carried through both
  // LoadVertical and this loop, or an apply loses it.
  list.DeleteAllItems();
  list.m_nTotalItems = t.GetNumberOfItemsToUse();
  for (int i = 0; i < t.GetItemCount(); ++i) {
    CVerticalScrollListChildItem* item = list.InsertListItem(-1);
    item->m_nDigitalJoin = Number(t.GetItemDigitalJoin(i));
    item->m_strText = t.GetItemText(i);
    item->m_strPageFlip = t.GetItemPageFlip(i);
    item->m_strItemTemplateData = t.GetItemTemplateData(i);
    item->m_nSerialJoin = Number(t.GetItemSerialJoin(i));
    item->m_nSyncIconStates = t.GetSyncIconStates(i);
    for (int j = 0; j < CVerticalScrollListChildItem::kIconCount; ++j) {
      item->SetIconName(j, t.GetIconName(j, i));
      CResContainer* icon = item->GetIcon(j);
      icon->m_bDither = t.GetIconValue(j, 0, i);
      icon->m_nDitherStyle = t.GetIconValue(j, 1, i);
      icon->m_crBleed = static_cast<COLORREF>(t.GetIconValue(j, 3, i));
      icon->m_bTransparent = t.GetIconValue(j, 2, i);
      item->SetIconCompressed(j, t.GetIconValue(j, 4, i));
      item->SetIconValue(j, t.GetIconValue(j, 5, i));
      item->SetIconAnalogJoin(j, t.GetIconValue(j, 6, i));
    }
    // The array of ids may be shorter than the item count. Items beyond its end keep the id they
    // had after insertion.
    if (i < static_cast<int>(t.UniqueIds.size())) item->SetUniqueId(Number(t.UniqueIds[static_cast<size_t>(i)]));
  }
  // May be null, in which case the image names are still stored but the images are not reloaded.
  // The reload comes at the very end because it needs the icon, bar and row names already in
  // place.
  CObjectProject* document = list.GetDocument();
  if (VerticalDesignPage) {
    const CVerticalScrollListDesign& d = *VerticalDesignPage;
    const int left = Number(d.Left), top = Number(d.Top);
    list.MoveToRect(CRect(left, top, left + Number(d.Width), top + Number(d.Height)));
    list.m_nItemHeight = Number(d.ItemHeight);
    list.m_bWrapped = d.Wrap;
    list.m_nListAnalogJoin = d.GetJoin(CVerticalScrollListDesign::kJoinList);
    list.m_nHardButtonUp = d.HardButtonUp;
    list.m_nHardButtonDown = d.HardButtonDown;
    list.m_nHardButtonSelect = d.HardButtonSelect;
    list.m_bListIsLocal = d.ListIsLocal;
    list.m_bSyncStates = d.SyncStates;
    list.m_bRetainLastPos = d.RetainLastPos;
    list.m_nLocalDigitalJoin = d.GetJoin(CVerticalScrollListDesign::kJoinLocal);
    // With a dynamic count the list gets 0, whatever number is still typed in the page. The join
    // is written in both cases, and the flag tells which of the two counts.
    list.m_nDisplayItemNum = d.LogicNumberStatic ? Number(d.DisplayItemNum) : 0;
    list.m_nDisplayItemNumJoin = d.GetJoin(CVerticalScrollListDesign::kJoinDynamic);
    list.m_nTopListItemJoin = d.GetJoin(CVerticalScrollListDesign::kJoinTop);
    list.m_bLogicNumberStatic = d.LogicNumberStatic;
    list.m_nExternalCtlItemJoin = d.GetJoin(CVerticalScrollListDesign::kJoinExternalItem);
    list.m_nExternalHighlightedJoin = d.GetJoin(CVerticalScrollListDesign::kJoinExternalHighlighted);
    list.m_nExternalTopHighlightJoin = d.GetJoin(CVerticalScrollListDesign::kJoinExternalTop);
    for (int b = 0; b < 2; ++b) {
      CResContainer* bar = list.GetBarImage(b);
      const ImageAdvance& a = d.Advance[1 + b];
      // Sets only the name here; ReloadImages binds the picture later.
      bar->SetResourceName(d.Images[1 + b]);
      bar->m_crBleed = a.transparentColor;
      bar->m_bTransparent = a.transparent;
      bar->m_bDither = a.dither;
      bar->m_nDitherStyle = a.ditherStyle;
      list.SetBarImageCompressed(a.compressed, b);
    }
    list.m_crBarFace = d.BarFaceColor;
    list.m_crBarIndicator = d.BarIndicatorColor;
    list.m_wBarFaceFlag = d.BarFaceColorFlag;
    list.m_wBarIndicatorFlag = d.BarIndicatorColorFlag;
    list.m_bDisplayScrollBar = d.DisplayScrollBar;
    list.m_nScrollBarWidth = d.ScrollBarWidth;
    list.m_nHideBarJoin = d.GetJoin(CVerticalScrollListDesign::kJoinHideBar);
    list.SetFeedbackAnalogJoin(d.GetJoin(CVerticalScrollListDesign::kJoinFeedback));
    // Writes just the current state, the same one LoadVertical reads its row values from. If there
    // is none, the row values in the page are not stored.
    if (CVerticalScrollListPropState* state = list.GetListState(list.m_nCurrentInactiveKey)) {
      const ImageAdvance& a = d.Advance[CVerticalScrollListDesign::kRow];
      state->m_container.SetResourceName(d.Images[CVerticalScrollListDesign::kRow]);
      state->m_container.m_crBleed = a.transparentColor;
      state->m_container.m_bTransparent = a.transparent;
      state->m_container.m_bDither = a.dither;
      state->m_container.m_nDitherStyle = a.ditherStyle;
      state->m_bCompressed = a.compressed;
      state->TextDisplay().m_font = d.Font;
      state->SetFaceColor(d.FaceColor);
      state->SetFaceColorFlag(d.FaceColorFlag);
      state->SetTextColor(d.TextColor);
      // Reverses the mapping in LoadVertical: 0, 1 and 2 become 3, 4 and 5.
      state->TextDisplay().m_nTextJustify = d.TextAlignment + 3;
      state->m_container.m_nGraphicSector = d.IconAlignment;
      state->SetFrameWidth(d.FrameThickness);
      state->SetFrameColor(d.FrameColor);
    }
  }
  // The names bind to the project's pictures (a name no picture matches
  // leaves its icon or image without one).
  if (document) list.ReloadImages(document);
}

}  // namespace qv::objects
