// The rows of the object-property grid: loading a tree, the row builder's
// value texts, control types and choice lists, expansion, and the commit of
// an edited value through the grid manager.
#include "qvpropgrid/gridmanager.h"
#include "qvpropgrid/gridrows.h"

#include "qvpropgrid/catalogue.h"
#include "qvpropgrid/celleditors.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvapp/app.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/richpages.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjects/script.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/choicelists.h"
#include "qvpropgrid/choiceprep.h"
#include "qvpropgrid/gridpaint.h"
#include "qvpropgrid/joincells.h"
#include "qvcore/logfont.h"
#include "qvcore/nocase.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"

namespace qv::propgrid {

namespace {

// The ids of a page's, a subpage's and a system bar's size rows.
bool IsPageSizeId(int id) {
  const int kind = id / 10000, row = id % 10000;
  return kind >= 2 && kind <= 4 && (row == 101 || row == 102 || row == 121 || row == 122);
}

// The notices a driving tool hears around one edit of the grid: opened
// when the edit starts, closed however it ends (a page's "after" notice
// first, then the close of a change of several objects).
struct ToolEditNotices {
  ToolEditNotices(CConfigToolLink* link, CPrjItem* changedPage, bool severalObjects)
      : tool(link), page(link ? changedPage : nullptr), several(link && severalObjects) {
    if (several) tool->NotifyMultiplePropertiesChanging(0, 0);
    if (page) tool->NotifyPropertiesChanged(page, 0, 0);
  }
  ~ToolEditNotices() {
    if (page) tool->NotifyPropertiesChanged(page, 1, 0);
    if (several) tool->NotifyMultiplePropertiesChanging(0, 0);
  }
  ToolEditNotices(const ToolEditNotices&) = delete;
  ToolEditNotices& operator=(const ToolEditNotices&) = delete;
  CConfigToolLink* tool;
  CPrjItem* page;
  bool several;
};

// Type codes of the property model.
enum Kind {
  kList = 0,
  kInt = 1,
  kStr = 2,
  kPages = 3,
  kSubpages = 4,
  kAllPages = 5,
  kGraphic = 6,
  kAnalog = 7,
  kDigital = 8,
  kSerial = 9,
  kParameters = 10,
  kFont = 11,
  kColor = 12,
  kJoin = 13,
  kDynamicGraphic = 14,
  kSerialText = 15,
  kCheckBox = 16,
  kSlider = 17,
  kReservedJoin = 18,
  kMultiLineEdit = 19,
  kObjList = 20,
  kRange = 21,
  kRangeEx = 22,
  kIpAddress = 23,
  kDialog = 24,
  kNoType = 25,
  kAnalogIn = 26,
  kAnalogOut = 27,
  kDigitalIn = 28,
  kDigitalOut = 29,
  kSerialIn = 30,
  kSerialOut = 31,
  kLink = 32,
  kFloat = 33,
  kUnsignedInt = 34,
  kSwfOrGraphic = 35,
  kSwf = 36,
  kAddRemove = 37,
  kStylesCombo = 38,
  kFlashColor = 39,
  kProjectThemeCombo = 40,
  kSysThemeCombo = 41,
  kStateSelection = 42,
  kVideoSources = 43,
  kChoice = 44,
  kHtmlEditor = 45,
  kWidthHeight = 46,
  kSound = 47,
  kKelvoObjectId = 48,
  kSubRefList = 49,
  kScriptFile = 50,
  kDevices = 51,
};

// Group rows: their children get rows below them.
bool IsGroupKind(int kind) { return kind == kList || kind == kLink || kind == kChoice || kind == kDevices; }

bool IsJoinRowKind(int kind) {
  return kind == kKelvoObjectId || kind == kAnalog || kind == kDigital || kind == kSerial ||
         (kind >= kAnalogIn && kind <= kSerialOut);
}

// The "|"-separated fields of a text, empty fields skipped.
std::vector<CString> Fields(const CString& text) {
  std::vector<CString> fields;
  int start = 0;
  const int length = text.GetLength();
  while (start <= length) {
    int bar = text.Find('|', start);
    if (bar < 0) bar = length;
    if (bar > start) fields.push_back(text.Mid(start, bar - start));
    start = bar + 1;
  }
  return fields;
}

CString RgbText(COLORREF c) { return CPropertyGridManager::FormatRgbText(c); }

int EntryIndex(const std::vector<CString>& list, const CString& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

CPropertyGridRows::CPropertyGridRows(CPropertyGridManager& manager) : m_manager(manager) {}

CPropertyGridRows::~CPropertyGridRows() {
  if (m_manager.GetGrid() == this) m_manager.SetGrid(nullptr);
}

// ---- Display forms ----------------------------------------------------------------------------------

int CPropertyGridRows::ParseColorText(const CString& text, COLORREF& colour, int& kind, int& extra) {
  if (text.Left(2) == "0x") {
    CString digits = text;
    if (digits.GetLength() == 10) digits = digits.Left(2) + digits.Mid(4);
    colour = static_cast<COLORREF>(std::strtoul(digits.GetString(), nullptr, 16));
    kind = 0;
    extra = 0;
    return 1;
  }
  const std::vector<CString> fields = Fields(text);
  if (fields.size() < 1) return 0;
  colour = static_cast<COLORREF>(std::strtoul(fields[0].GetString(), nullptr, 10));
  if (fields.size() < 2) return 0;
  kind = std::atoi(fields[1].GetString());
  if (fields.size() < 3) return 0;
  extra = std::atoi(fields[2].GetString());
  return 1;
}

int CPropertyGridRows::ParseFontText(const CString& text, LOGFONTA& font) {
  const std::vector<CString> fields = Fields(text);
  for (size_t i = 0; i < 8; ++i) {
    if (i >= fields.size()) return 0;
    const CString& f = fields[i];
    const int number = std::atoi(f.GetString());
    switch (i) {
      case 0:
        std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
        qv::SetFaceName(font, f.GetString());
        break;
      case 1: font.lfHeight = number; break;
      case 2: font.lfWeight = number == 1 ? 700 : 400; break;
      case 3: font.lfStrikeOut = static_cast<BYTE>(number); break;
      case 4: font.lfItalic = static_cast<BYTE>(number); break;
      case 5: font.lfUnderline = static_cast<BYTE>(number); break;
      case 6: font.lfQuality = static_cast<BYTE>(number == 1 ? 4 : 3); break;
      default: font.lfCharSet = static_cast<BYTE>(f == "Greek" ? 161 : f == "Arabic" ? 178 : 0); break;
    }
  }
  return 1;
}

// ---- Drawing ----------------------------------------------------------------------------------------

COLORREF CPropertyGridRows::ValueTextColour(int kind, COLORREF rowText, COLORREF textColour) {
  switch (kind) {
    case kList:
    case kDigital:
    case kDigitalIn:
    case kDigitalOut: return 0x00FF0000;
    case kAnalog:
    case kAnalogIn:
    case kAnalogOut: return 0x000000FF;
    case kSerial:
    case kSerialIn:
    case kSerialOut: return 0x00000000;
    case kChoice:
    case kDevices: return textColour;
    case kKelvoObjectId: return 0x0000C000;
    default: return rowText;
  }
}

// ---- Check boxes ------------------------------------------------------------------------------------

namespace {
struct CheckPair {
  const char* on;
  const char* off;
};
constexpr CheckPair kCheckPairs[] = {{"1", "0"}, {"true", "false"}, {"Enabled", "Disabled"}};
}  // namespace

bool CPropertyGridRows::IsCheckValue(const CString& value) {
  for (const CheckPair& pair : kCheckPairs)
    if (value == pair.on || value == pair.off) return true;
  return false;
}

bool CPropertyGridRows::IsCheckedValue(const CString& value) {
  for (const CheckPair& pair : kCheckPairs)
    if (value == pair.off) return false;
  return true;
}

CString CPropertyGridRows::ToggledCheckValue(const CString& value) {
  for (const CheckPair& pair : kCheckPairs) {
    if (value == pair.on) return pair.off;
    if (value == pair.off) return pair.on;
  }
  return value;
}

// ---- Building rows -----------------------------------------------------------------------------------

bool IsPageThemeHeld(const CProperty& property) {
  if (property.GetDisplayName() != "ThemeID") return false;
  CPrjItem* page = property.GetPageItem();
  if (!page) {
    const CProperty* root = property.GetRoot() ? property.GetRoot() : &property;
    page = root->GetPageItem();
  }
  if (!page || !page->IsFlashPage()) return false;
  // The page's own record in its container and that record's tree.
  const CProperty* tree = page->GetFlashContainer().GetPageRecord().PropertyRoot;
  const CProperty* use = tree ? tree->FindPropertyByName("UseProjectTheme", 1) : nullptr;
  return use && use->GetValue().CompareNoCase("true") == 0;
}

bool CPropertyGridRows::IsPageOfKelvoGraphics() const { return m_pTreePage && m_pTreePage->IsFlashPage(); }

bool CPropertyGridRows::IsShown(CProperty* property) const {
  if (!property) return false;
  if (property->GetScriptFlags() & 4) return false;
  if (property->IsReadOnly()) return false;
  const int kind = property->GetKind();
  return kind >= 0 && kind <= 51 && kind != kJoin && kind != kNoType;
}

void CPropertyGridRows::AttachChoiceList(CProperty* property, GridRow& row, int source, int style) {
  std::vector<CString> list;
  BuildChoiceList(property, property->GetKind(), list, source, 1);
  switch (style) {
    case 0: row.control = kControlDropList; break;
    case 1: row.control = kControlSortedDropList; break;
    case 3: row.control = kControlThreeZoneList; break;
    case 5: row.control = kControlListControl; break;
    default: break;
  }
  const int id = property->GetPropertyId();
  if (id == 31 || id == 20641 || (id >= 2005 && id <= 2014)) row.control = kControlSortedDropList;
  row.choices = list;
  // A sorted list keeps the stored text; the others bring the property in
  // line with their entries. An empty list has nothing to bring it to.
  if (style == 1 || list.empty()) return;
  const int base = CPropertyGridManager::GetBasePropertyId(property);
  const CDrawObj* owner = property->GetOwningObject();
  CPrjDoc* document = owner ? dynamic_cast<CPrjDoc*>(owner->GetDocument())
                            : (property->GetPageItem() ? property->GetPageItem()->GetDocument() : nullptr);
  if (!document) return;
  const CString value = property->GetValue();
  if (base == 9 || base == 2025 || base == 2028 || (base == 2005 && document->GetPanelType() == "ZRVHD")) {
    const int at = value.IsEmpty() ? -1 : EntryIndex(list, value);
    if (at >= 0) property->SetSelectedIndex(at);
    return;
  }
  int index = property->GetSelectedIndex();
  if (index == -1) index = property->GetChoiceIndex(value, 0);
  const int kind = property->GetKind();
  CString dashed = value;
  dashed.Replace('$', '-');
  switch (kind) {
    case kPages:
    case kSubpages:
    case kAllPages:
    case kGraphic:
    case kSwfOrGraphic:
    case kSwf:
    case kChoice:
    case kSound:
    case kSubRefList:
    case kDevices:
      index = EntryIndex(list, dashed);
      if (index < 0) index = 0;
      break;
    case kParameters: index = property->GetChoiceIndex(value, 0); break;
    case kSysThemeCombo:
      if (value.IsEmpty()) return;
      [[fallthrough]];
    case kStylesCombo:
    case kProjectThemeCombo:
      index = EntryIndex(list, dashed);
      if (index < 0) index = 0;
      break;
    case kScriptFile: {
      const int h = property->GetChoiceIndex(value, 1);
      index = h == -1 ? 0 : h + 2;
      break;
    }
    default: break;
  }
  if (index < 0) return;
  if (index >= static_cast<int>(list.size())) index = 0;
  CString text = list[static_cast<size_t>(index)];
  if ((kind == kGraphic || kind == kSwfOrGraphic || kind == kSwf || kind == kSound || kind == kScriptFile) &&
      index == 1 && (text == "<Import...>" || text == "<Add...>"))
    text = value;
  if (kind == kStylesCombo || kind == kProjectThemeCombo || kind == kSysThemeCombo || kind == kStateSelection) {
    if (!text.IsEmpty()) property->SetSelectedIndex(index);
    CString joined;
    for (size_t i = 0; i < list.size(); ++i) joined += (i ? ";" : "") + list[i];
    property->SetChoiceList(joined);
  }
  property->SetValue(text);
  property->SetSelectedIndex(index);
}

bool CPropertyGridRows::IsNumberOnlySlider(const CProperty* property) {
  const CDrawObj* owner = property->GetOwningObject();
  const CatalogueEntry* entry =
      owner ? FindCatalogueEntry(CPropertyGridManager::GetBasePropertyId(property), owner->GetClassID()) : nullptr;
  return entry && entry->form == Form::NumberOnly;
}

bool CPropertyGridRows::BuildRow(CProperty* property, GridRow& row) {
  if (!IsShown(property)) return false;
  const int kind = property->GetKind();
  row = GridRow();
  row.property = property;
  row.kind = kind;
  row.colour = property->GetColor();
  row.colourKind = property->GetColorFlag();
  row.transparent = property->GetValue() == "TRANSPARENT";
  row.valuesDiffer = property->IsValuesDiffer() != FALSE;
  row.name = property->GetName();
  row.help = property->GetDescription();
  row.visible = property->IsVisible();
  row.group = IsGroupKind(kind);
  // Groups take the grid's icon. A rich control's quick-edit row (a
  // double click on the control edits it) shows so, and so does its
  // "Synchronize" row whether it is on. The "Synchronize States" row shows
  // whether the object's states are kept alike, and while they are, the
  // rows kept alike say so.
  if (!row.group) {
    const bool rich = IsPageOfKelvoGraphics();
    // A rich control's "Synchronize" row comes before the rows it marks:
    // while it is on, a row its states can share says whether it does.
    if (rich && m_bSynchronize && (property->IsSynchronized() || property->Schema().synchronizable))
      row.secondIcon = property->IsSyncEnabled() ? kIconSynchronized : kIconSyncable;
    if (!property->GetControlCommandValue().IsEmpty() && property->GetRoot() != property)
      row.icon = kIconDoubleClick;
    else if (rich && property->GetDisplayName() == "Synchronize") {
      m_bSynchronize = property->GetValue() != "false";
      row.icon = m_bSynchronize ? kIconSyncOn : kIconSyncOff;
    } else if (property->GetPropertyId() == 2 && property->GetOwningObject())
      row.icon = property->GetSelectedIndex() != 0 ? kIconSyncOn : kIconSyncOff;
    else if (m_manager.GetSynchronizeStates() && property->IsSynchronized() && property->GetOwningObject())
      row.icon = kIconSynchronized;
  }
  CString text = property->GetValue();
  bool mixedApplies = true;
  auto emptyAs = [&text](const char* shown, bool zeroToo) {
    if (text.IsEmpty() || (zeroToo && text == "0")) text = shown;
  };
  // Lists whose entries come first: the row shows the value as the list left it.
  auto listBefore = [&](int source, int style) {
    AttachChoiceList(property, row, source, style);
    text = property->GetValue();
  };
  int after = -1, afterStyle = 0;
  switch (kind) {
    case kList:
    case kLink:
      row.category = (property->GetScriptFlags() & 2) == 0;
      mixedApplies = false;
      break;
    case kChoice:
      listBefore(2, 0);
      row.category = (property->GetScriptFlags() & 2) == 0;
      break;
    case kDevices:
      listBefore(12, 0);
      row.category = (property->GetScriptFlags() & 2) == 0;
      break;
    case kScriptFile:
      emptyAs("<None>", true);
      after = 1;
      break;
    case kAddRemove:
      emptyAs("0", false);
      row.control = kControlAddRemove;
      mixedApplies = false;
      break;
    case kInt:
    case kUnsignedInt:
      emptyAs("0", false);
      row.control = kControlText;
      break;
    case kFloat:
      emptyAs("0.0", false);
      row.control = kControlText;
      break;
    case kStr: row.control = kControlText; break;
    case kHtmlEditor: row.control = kControlLabelText; break;
    case kMultiLineEdit: row.control = kControlMultiLineText; break;
    case kWidthHeight: row.control = kControlWidthHeight; break;
    case kPages:
    case kSubpages:
    case kAllPages:
      if (text.IsEmpty()) text = property->GetName() == "Page Flip" ? "(None)" : "<None>";
      after = 0;
      afterStyle = 1;
      break;
    case kObjList:
      emptyAs("<None>", false);
      after = 4;
      break;
    case kGraphic:
    case kSwfOrGraphic:
    case kSwf:
    case kSound:
      emptyAs("<None>", true);
      after = 1;
      break;
    case kProjectThemeCombo: listBefore(7, 0); break;
    case kSysThemeCombo:
      emptyAs("<None>", true);
      after = 8;
      afterStyle = 3;
      break;
    case kParameters: listBefore(2, 0); break;
    case kRange: listBefore(5, 0); break;
    case kRangeEx: listBefore(6, 0); break;
    case kReservedJoin:
      after = 3;
      afterStyle = 1;
      break;
    case kSubRefList:
      emptyAs("(None)", true);
      after = 0;
      afterStyle = 1;
      break;
    case kSerialText:
      emptyAs("<None>", false);
      row.control = kControlSerialTextJoin;
      break;
    case kCheckBox: row.control = kControlCheckBox; break;
    case kIpAddress:
    case kDialog: break;
    case kStylesCombo:
      listBefore(9, 5);
      emptyAs("<None>", false);
      mixedApplies = false;
      break;
    case kStateSelection:
      listBefore(10, 5);
      emptyAs("<None>", false);
      mixedApplies = false;
      break;
    case kVideoSources:
      listBefore(11, 0);
      emptyAs("<None>", false);
      mixedApplies = false;
      break;
    case kSlider:
      // A slider whose value the object keeps as a number alone shows
      // that number (its text may be one an undone edit left).
      if (IsNumberOnlySlider(property) && property->GetSelectedIndex() >= 0) {
        text.Format("%d", property->GetSelectedIndex());
        property->SetValue(text);
      }
      if (IsPageOfKelvoGraphics()) {
        text.Remove('%');
        property->SetValue(text);
      } else if (property->GetName() != "Depth" && property->GetName() != "Inactivation Speed" &&
                 property->GetName() != "Activation Speed" && text.Find('%') < 0) {
        text += "%";
        property->SetValue(text);
      }
      row.control = kControlSlider;
      break;
    case kFont:
      if (!text.IsEmpty() && text[0] == '|') {
        LOGFONTA font = property->GetFont();
        if (ParseFontText(text, font)) {
          property->SetFont(font);
          text = font.lfFaceName;
          m_lastFont = font;
        }
      } else if (text.IsEmpty() && property->GetOwningObject()) {
        if (CDrawObjPropState* state = property->GetOwningObject()->GetInactivePropState(0))
          if (const LOGFONTA* font = state->GetFont()) {
            property->SetFont(*font);
            text = font->lfFaceName;
          }
      }
      row.control = kControlFont;
      break;
    case kColor:
      if (!text.IsEmpty() && text[0] == '|') {
        COLORREF colour = 0;
        int colourKind = -1, extra = 0;
        const int parsed = ParseColorText(text, colour, colourKind, extra);
        if (parsed && colourKind == 0) {
          property->SetColor(colour);
          m_lastColour = colour;
          text.Empty();
        } else if (parsed && colourKind == 2) {
          property->SetValue("TRANSPARENT");
          text = property->GetValue();
        }
      }
      if (text.IsEmpty()) {
        text = RgbText(property->GetColor());
        property->SetValue(text);
      }
      row.control = kControlColour;
      break;
    case kFlashColor:
      if (text.Left(2) == "0x") {
        COLORREF n = 0;
        int colourKind = 0, extra = 0;
        ParseColorText(text, n, colourKind, extra);
        property->SetColor(n);
        text = RgbText(n);
        property->SetValue(text);
        m_lastColour = n;
      }
      mixedApplies = false;
      row.control = kControlColour;
      break;
    case kDynamicGraphic:
      emptyAs("<None>", false);
      if (text.Find("<Dynamic Graphic>") >= 0) text = text.Mid(17);
      if (const int bar = text.Find('|'); bar > 0) text = text.Mid(bar);
      row.control = kControlDynamicGraphic;
      break;
    default:
      if (IsJoinRowKind(kind)) {
        emptyAs("0", false);
        row.control = kControlJoin;
      }
      break;
  }
  if (mixedApplies && property->IsValuesDiffer()) text.Empty();
  row.value = text;
  if (after >= 0) AttachChoiceList(property, row, after, afterStyle);
  // An installed theme's row that names none offers "<None>" as well, so
  // its list shows what it holds.
  if (kind == kSysThemeCombo && text == "<None>" && !row.choices.empty() &&
      std::find(row.choices.begin(), row.choices.end(), CString("<None>")) == row.choices.end())
    row.choices.push_back("<None>");
  row.offered = PrepareChoices(*property, row.choices);
  if (kind == kGraphic) row.offered = SortImageChoices(row.offered);
  // A sorted list (pages, reserved joins, subpage references) offers its
  // entries in name order, ignoring case.
  if (row.control == kControlSortedDropList)
    std::stable_sort(row.offered.begin(), row.offered.end(),
                     [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // A font row keeps the face name it shows.
  if (kind == kFont) property->SetValue(text);
  const bool textual = row.control == kControlText || row.control == kControlJoin;
  const bool list = row.control == kControlDropList || row.control == kControlSortedDropList ||
                    row.control == kControlThreeZoneList || row.control == kControlListControl;
  // Until the colour picker exists a colour cell takes the colour typed
  // in the form it shows.
  row.editable = row.visible && (textual || (list && !row.choices.empty()) || row.control == kControlCheckBox ||
                                 row.control == kControlColour);
  if (row.editable && IsPageThemeHeld(*property)) row.editable = false;
  return true;
}

void CPropertyGridRows::BuildRows(CProperty* parent, int parentRow) {
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    CProperty* child = parent->GetChildAt(i);
    if (!child) continue;
    child->SetLinkedChild(parent->GetLinkedChild());
    GridRow row;
    if (!BuildRow(child, row)) continue;
    row.parent = parentRow;
    row.indent = m_rows[static_cast<size_t>(parentRow)].indent + 1;
    row.collapsed = row.group;
    m_rows.push_back(row);
    if (IsGroupKind(child->GetKind())) BuildRows(child, static_cast<int>(m_rows.size()) - 1);
  }
}

void CPropertyGridRows::ApplyExpansion(int index) {
  GridRow& row = m_rows[static_cast<size_t>(index)];
  CProperty* property = row.property;
  if (!property || !row.group) return;
  if (index != 0 && row.parent >= 0 && property->GetPropertyId() == prop::ModeRow)
    row.collapsed =
        property->GetGridRoot() ? !property->RestoreExpandedState() : m_openModes.count(property->GetItemNumber()) == 0;
  else if (row.parent >= 0 && property->GetPropertyId() != 0)
    row.collapsed = !m_manager.HasMarkedPair(property->GetPropertyId(), property->GetItemNumber());
  else if (row.parent >= 0 && m_openGroups.count(m_shownKey))
    row.collapsed = !WasGroupLeftOpen(m_shownKey, GetGroupPath(index));
  if (!property->IsVisible()) row.collapsed = true;
}

void CPropertyGridRows::LeaveShownTree() {
  // The rows still hold what was shown (the key was taken at the load;
  // the tree itself may be gone by now, and is not looked at).
  if (m_pView) m_topLines[m_shownKey] = std::max(0, m_pView->GetTopLine());
  std::vector<CString>& open = m_openGroups[m_shownKey];
  open.clear();
  for (int i = 0; i < GetRowCount(); ++i) {
    const GridRow& row = m_rows[static_cast<size_t>(i)];
    if (row.group && row.parent >= 0 && !row.collapsed && IsRowListed(i)) open.push_back(GetGroupPath(i));
  }
}

bool CPropertyGridRows::WasGroupLeftOpen(const CString& key, const CString& path) const {
  const auto found = m_openGroups.find(key);
  return found != m_openGroups.end() &&
         std::find(found->second.begin(), found->second.end(), path) != found->second.end();
}

CString CPropertyGridRows::GetGroupPath(int index) const {
  CString path;
  for (const GridRow* row = GetRow(index); row && row->parent >= 0; row = GetRow(row->parent))
    path = path.IsEmpty() ? row->name : row->name + "\n" + path;
  return path;
}

void CPropertyGridRows::LeaveGroupsOpen(CProperty& root, bool open) {
  std::vector<CString>& paths = m_openGroups[GetRememberedRowKey(&root)];
  std::function<void(CProperty&, const CString&)> walk = [&](CProperty& node, const CString& above) {
    for (int i = 0; i < node.GetChildCount(); ++i) {
      CProperty* child = node.GetChildAt(i);
      if (!child || !IsShown(child) || !IsGroupKind(child->GetKind()) || !child->IsVisible()) continue;
      const CString path = above.IsEmpty() ? child->GetName() : above + "\n" + child->GetName();
      const auto at = std::find(paths.begin(), paths.end(), path);
      if (open && at == paths.end()) paths.push_back(path);
      if (!open && at != paths.end()) paths.erase(at);
      walk(*child, path);
    }
  };
  walk(root, CString());
}

namespace {

bool IsSummaryTree(const CProperty& root) { return root.GetName().Find(" Selected (last = ") >= 0; }

// The record of a rich page's tree: the page's own (kind 0), a subpage's
// (1) or a control's (2); null for any other tree. `held`: a page's
// container holds the record (its page record or one of its children).
const mySWF* RichRecordOf(const CProperty& root, int& kind, bool& held) {
  const auto* record = dynamic_cast<const mySWF*>(root.GetLinkedChild());
  if (!record) return nullptr;
  const CPrjItem* page = record->PageItem;
  kind = record->SwfId == 0 ? (page && page->IsSubpage() ? 1 : 0) : 2;
  held = false;
  if (page && page->IsFlashPage()) {
    CFlashContainer& container = page->GetFlashContainer();
    held = &container.GetPageRecord() == record;
    for (const auto& child : container.Children()) held = held || child.get() == record;
  }
  return record;
}

}  // namespace

bool CPropertyGridRows::MayLoad(const CProperty* root) const {
  if (m_bBusy) return false;
  // A tree of a project is held back by its project's program; clearing
  // the grid and a tree of no project by the grid's own.
  const CPrjDoc* project = DocumentOfTree(root);
  const FlashAppState* state = project ? &project->RichPageState() : m_pRichPages;
  const CQuorvelApp* program = project ? &project->GetProgram() : m_pProgram;
  return (!program || program->m_nGridUpdate != 0) &&
         !(state && (state->batchOperation != 0 || state->reactivationPause));
}

void CPropertyGridRows::LoadProperties(CProperty* root) {
  if (m_bBusy) return;
  if (m_pRoot && !m_rows.empty()) LeaveShownTree();
  // A load kept from running lets go of the shown tree; its rows stay
  // listed until a load runs.
  m_pRoot = nullptr;
  if (!MayLoad(root)) return;
  m_selectedRows.clear();
  if (!root) {
    m_rows.clear();
    m_nSelected = -1;
    if (m_pView) m_pView->RowsChanged();
    return;
  }
  // While rich pages wait for their update, their subpages' and
  // controls' trees are not shown; nor a tree of a page being saved.
  int kind = 0;
  bool held = false;
  const CQuorvelApp* program = qv::document::ProgramOf(DocumentOfTree(root));
  if (program && program->m_nPendingKelvoPageUpdates >= 1 && RichRecordOf(*root, kind, held) && kind != 0) return;
  CPrjItem* page = root->GetPageItem();
  if (page && page->IsSaveInProgress()) return;
  m_pTreePage = page;
  m_bBusy = true;
  m_bSynchronize = false;
  GridRow top;
  top.property = root;
  top.name = root->GetName();
  top.value = root->GetValue();
  top.help = root->GetDescription();
  top.control = kControlExpandButtons;
  top.group = true;
  const int rootIndex = static_cast<int>(m_rows.size());
  m_rows.push_back(top);
  root->SetFixed(TRUE);
  root->SetExpanded(TRUE);
  BuildRows(root, rootIndex);
  // In apply mode every tree shown ticks the rows of the ids ticked so far.
  if (m_manager.IsApplyMode()) root->MarkEditedProperties(m_manager.GetChangedIds());
  m_shownKey = GetRememberedRowKey(root);
  // The expansion pass: a group below a collapsed one is not visited and
  // stays collapsed, so expanding its parent lists only one level.
  for (int i = rootIndex; i < GetRowCount(); ++i) {
    GridRow& row = m_rows[static_cast<size_t>(i)];
    if (row.parent >= rootIndex && m_rows[static_cast<size_t>(row.parent)].collapsed) {
      row.collapsed = row.group;
      continue;
    }
    ApplyExpansion(i);
  }
  m_pRoot = root;
  const auto left = m_topLines.find(m_shownKey);
  m_nTopLine = left != m_topLines.end() ? left->second : 0;
  m_bBusy = false;
  if (m_pView) m_pView->RowsChanged();
}

void CPropertyGridRows::RedrawRow(CProperty* property) {
  const int index = FindRow(property);
  if (index < 0) return;
  GridRow& row = m_rows[static_cast<size_t>(index)];
  GridRow fresh;
  if (index == 0 || row.parent < 0) {
    row.value = property->GetValue();
  } else if (BuildRow(property, fresh)) {
    fresh.parent = row.parent;
    fresh.indent = row.indent;
    fresh.collapsed = row.collapsed;
    row = fresh;
  }
  if (m_pView) m_pView->RowChanged(index);
}

void CPropertyGridRows::ShowPropertyHelp(CProperty* tree) {
  if (m_pView) m_pView->ShowHelp(tree ? tree->GetDescription() : CString());
}

void CPropertyGridRows::RestoreSelectedRow(int line, int) { RestoreSelectedRow(line < 0 ? m_nRememberedRow : line); }

void CPropertyGridRows::RestoreSelectedRow(int line) {
  if (line >= GetListedCount() || !m_pRoot || !MayLoad(m_pRoot)) return;
  if (line != 0)
    if (CPrjDoc* document = DocumentOfTree())
      if (const CPrjDoc::RememberedRows* record = document->FindRememberedRows(GetRestoreRowKey(m_pRoot)))
        line = record->selectedRow;
  const int row = GetRowItem(line);
  if (line > 0 && row >= 0) SelectTreeItem(row);
}

CString CPropertyGridRows::GetRememberedRowKey(const CProperty* root) {
  if (!root) return CString();
  if (IsSummaryTree(*root)) return "CommonProp";
  int kind = 0;
  bool held = false;
  if (!RichRecordOf(*root, kind, held)) return root->GetDisplayName();
  if (!held) return kind == 0 ? CString("Page") : kind == 1 ? CString("Subpage") : root->GetDisplayName();
  return kind == 0 ? root->GetName() : CString("Subpage");
}

CString CPropertyGridRows::GetRestoreRowKey(const CProperty* root) {
  if (!root) return CString();
  if (IsSummaryTree(*root)) return "CommonProp";
  int kind = 0;
  bool held = false;
  if (RichRecordOf(*root, kind, held) && kind != 0) return "Subpage";
  return root->GetDisplayName();
}

CPrjDoc* CPropertyGridRows::DocumentOfTree(const CProperty* root) const {
  if (!root) return nullptr;
  if (const CDrawObj* owner = root->GetOwningObject())
    if (auto* document = dynamic_cast<CPrjDoc*>(owner->GetDocument())) return document;
  CPrjItem* page = root->GetPageItem();
  if (!page && root == m_pRoot) page = m_pTreePage;
  if (page) return page->GetDocument();
  for (CDrawObj* object : m_manager.GetSelectedObjects())
    if (auto* document = object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr) return document;
  return nullptr;
}

void CPropertyGridRows::RememberTreeRow(int line, int topLine) {
  m_nRememberedRow = line;
  if (m_pRoot) m_pRoot->SetRememberedRows(line, topLine);
  if (CPrjDoc* document = DocumentOfTree()) document->RememberRows(GetRememberedRowKey(m_pRoot), line, topLine);
}

void CPropertyGridRows::RememberObjectRow(int line, int topLine, CDrawObj& object) {
  object.SetGridTopRow(topLine);
  object.SetGridSelectedRow(line);
  m_nRememberedRow = line;
  CProperty* tree = object.GetPropertyTree();
  if (!tree) return;
  tree->SetRememberedRows(line, topLine);
  if (auto* document = dynamic_cast<CPrjDoc*>(object.GetDocument()))
    document->RememberRows(tree->GetName(), line, topLine);
}

int CPropertyGridRows::GetCellEditKind(int keyboardColumn, int hitRow) const {
  const GridRow* selected = GetRow(m_nSelected);
  // The name column (key -1) carries no control of its own.
  if (selected && keyboardColumn >= 1 && keyboardColumn < kGridColumns) {
    switch (selected->control) {
      case kControlDropList:
      case kControlWidthHeight: return 2;
      case kControlFont:
      case kControlMultiLineText:
      case kControlAddRemove:
      case kControlLabelText: return 1;
      case kControlSlider: return 3;
      case kControlCheckBox: return 4;
      default: break;
    }
  }
  return hitRow != -1 ? 1 : 0;
}

std::vector<CProperty*> CPropertyGridRows::GetSelectedRows() const {
  std::vector<CProperty*> properties;
  for (int index : GetSelectedIndexes())
    if (CProperty* property = m_rows[static_cast<size_t>(index)].property) properties.push_back(property);
  return properties;
}

std::vector<int> CPropertyGridRows::GetSelectedIndexes() const {
  if (!GetRow(m_nSelected)) return {};
  if (m_selectedRows.size() < 2) return {m_nSelected};
  // A row a closed group hides is no longer one of them.
  std::vector<int> listed;
  for (int index : m_selectedRows)
    if (index == m_nSelected || IsRowListed(index)) listed.push_back(index);
  return listed;
}

void CPropertyGridRows::SelectRowsUpTo(int index) {
  if (!GetRow(index)) return;
  if (!GetRow(m_nSelected)) {
    SelectRow(index);
    return;
  }
  std::vector<int> selected;
  for (int i = std::min(index, m_nSelected); i <= std::max(index, m_nSelected); ++i)
    if (i == m_nSelected || IsRowListed(i)) selected.push_back(i);
  m_selectedRows = selected.size() > 1 ? selected : std::vector<int>{};
}

bool CPropertyGridRows::IsRowSelected(int index) const {
  const std::vector<int> selected = GetSelectedIndexes();
  return std::find(selected.begin(), selected.end(), index) != selected.end();
}

void CPropertyGridRows::ToggleRowSelected(int index) {
  if (!GetRow(index)) return;
  if (!GetRow(m_nSelected)) {
    SelectRow(index);
    return;
  }
  std::vector<int> selected = GetSelectedIndexes();
  const auto at = std::lower_bound(selected.begin(), selected.end(), index);
  if (at != selected.end() && *at == index) {
    // The last row selected stays selected.
    if (selected.size() == 1) return;
    selected.erase(at);
  } else {
    selected.insert(at, index);
  }
  const bool left = std::find(selected.begin(), selected.end(), m_nSelected) == selected.end();
  const int first = left ? selected.front() : m_nSelected;
  if (first != m_nSelected) SelectRow(first);
  m_selectedRows = selected.size() > 1 ? selected : std::vector<int>{};
}

const GridRow* CPropertyGridRows::GetRow(int index) const {
  return index >= 0 && index < GetRowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

int CPropertyGridRows::FindRow(const CProperty* property) const {
  if (!property) return -1;
  for (int i = 0; i < GetRowCount(); ++i)
    if (m_rows[static_cast<size_t>(i)].property == property) return i;
  return -1;
}

int CPropertyGridRows::FindRowById(int id, int item) const {
  for (int i = 0; i < GetRowCount(); ++i) {
    const CProperty* p = m_rows[static_cast<size_t>(i)].property;
    if (p && m_rows[static_cast<size_t>(i)].parent >= 0 && p->GetPropertyId() == id && p->GetItemNumber() == item)
      return i;
  }
  return -1;
}

bool CPropertyGridRows::IsRowListed(int index) const {
  const GridRow* row = GetRow(index);
  if (!row) return false;
  for (int p = row->parent; p >= 0; p = m_rows[static_cast<size_t>(p)].parent)
    if (m_rows[static_cast<size_t>(p)].collapsed) return false;
  return true;
}

void CPropertyGridRows::SelectRow(int index) {
  const GridRow* row = GetRow(index);
  if (!row) return;
  // A row the user selects is listed: the groups above it are open.
  OpenGroupsAbove(index);
  m_nSelected = index;
  m_selectedRows.clear();
  if (m_pView) m_pView->ShowHelp(row->help);
  // A row of an object's own tree is remembered by the object, any other
  // (a page's, a rich page's or control's, the summary of several
  // objects) by the tree.
  CProperty* property = row->property;
  CDrawObj* owner = property ? property->GetOwningObject() : nullptr;
  const int line = GetRowIndex(index), top = m_pView ? m_pView->GetTopLine() : 0;
  if (owner && m_pRoot && owner->GetPropertyTree() == m_pRoot)
    RememberObjectRow(line, top, *owner);
  else
    RememberTreeRow(line, top);
  // A page's group selector or one of its group rows, once selected, shows
  // its group on the page (the selector "Show All": every group).
  if (!owner && property && property->GetPageItem() && !m_bShowingGroup &&
      (property->GetPropertyId() == prop::GroupSelector || property->GetPropertyId() == prop::GroupItem)) {
    m_bShowingGroup = true;
    m_manager.ApplyPagePropertyValue(property, nullptr);
    m_bShowingGroup = false;
  }
  // A scripted control's design script hears which of its rows is chosen.
  if (owner && owner->GetClassID() == kScriptedControlClassId)
    if (CScriptEngineHooks* hooks = static_cast<CScript*>(owner)->GetEngineHooks())
      hooks->FireOnPropSelected(static_cast<CScript*>(owner), property);
}

void CPropertyGridRows::TellToolOfSelectedRow(int index) {
  const GridRow* row = GetRow(index);
  CProperty* property = row ? row->property : nullptr;
  CConfigToolLink* tool = qv::document::DrivingToolOf(DocumentOfTree());
  if (!property || !tool) return;
  if (CDrawObj* owner = property->GetOwningObject()) {
    if (tool->GetCurrentObject() == owner && m_pToldToTool == property) return;
    m_pToldToTool = property;
    tool->NotifyObjectSelected(owner, FALSE, 0);
    return;
  }
  CPrjItem* page = property->GetPageItem();
  if (!page) return;
  if (tool->GetCurrentItemName() == page->GetPageName() && !tool->GetCurrentObject() && m_pToldToTool == property)
    return;
  m_pToldToTool = property;
  tool->NotifyPageSelected(page, 0, 0);
}

void CPropertyGridRows::SetRowSecondIcon(int index, int icon) {
  if (index < 0 || index >= GetRowCount()) return;
  m_rows[static_cast<size_t>(index)].secondIcon = icon;
}

void CPropertyGridRows::SetRowCollapsed(int index, bool collapsed) {
  if (index < 0 || index >= GetRowCount()) return;
  const GridRow& row = m_rows[static_cast<size_t>(index)];
  if (!row.group) return;
  if (!collapsed) {
    Expand(index);
    RememberGroup(row, true);
    return;
  }
  // Every group below that was open is closed with it and forgotten.
  const int end = SubtreeEnd(index);
  for (int i = index; i < end; ++i) {
    const GridRow& below = m_rows[static_cast<size_t>(i)];
    if (below.group && (i == index || !below.collapsed)) RememberGroup(below, false);
  }
  Collapse(index);
}

void CPropertyGridRows::RememberGroup(const GridRow& row, bool open) {
  if (row.parent < 0 || !row.property) return;
  const int id = row.property->GetPropertyId(), item = row.property->GetItemNumber();
  if (id == prop::ModeRow && !row.property->GetGridRoot()) {
    if (open)
      m_openModes.insert(item);
    else
      m_openModes.erase(item);
    return;
  }
  m_manager.MarkPair(open ? 1 : 0, id, item);
}

// ---- The listed rows -------------------------------------------------------------------------------------

int CPropertyGridRows::SubtreeEnd(int index) const {
  const int indent = m_rows[static_cast<size_t>(index)].indent;
  int end = index + 1;
  while (end < GetRowCount() && m_rows[static_cast<size_t>(end)].indent > indent) ++end;
  return end;
}

int CPropertyGridRows::GetListedCount() const {
  int count = 0;
  for (int i = 0; i < GetRowCount(); ++i)
    if (IsRowListed(i)) ++count;
  return count;
}

int CPropertyGridRows::GetRowIndex(int index) const {
  if (!IsRowListed(index)) return -1;
  int line = 0;
  for (int i = 0; i < index; ++i)
    if (IsRowListed(i)) ++line;
  return line;
}

int CPropertyGridRows::GetRowItem(int line) const {
  if (line < 0) return -1;
  for (int i = 0; i < GetRowCount(); ++i)
    if (IsRowListed(i) && line-- == 0) return i;
  return -1;
}

int CPropertyGridRows::Expand(int index) {
  const int line = GetRowIndex(index);
  if (!GetRow(index) || SubtreeEnd(index) == index + 1 || !m_rows[static_cast<size_t>(index)].collapsed) return line;
  m_rows[static_cast<size_t>(index)].collapsed = false;
  // One level: a child with rows of its own comes out collapsed.
  int last = line;
  const int end = SubtreeEnd(index);
  for (int i = index + 1; i < end; ++i) {
    GridRow& child = m_rows[static_cast<size_t>(i)];
    if (child.parent != index) continue;
    if (SubtreeEnd(i) > i + 1) child.collapsed = true;
    if (last >= 0) ++last;
  }
  return last;
}

void CPropertyGridRows::CollapseBelow(int index) {
  const int end = SubtreeEnd(index);
  for (int i = index; i < end; ++i) {
    GridRow& row = m_rows[static_cast<size_t>(i)];
    if (row.group || SubtreeEnd(i) > i + 1) row.collapsed = true;
  }
}

void CPropertyGridRows::Collapse(int index) {
  if (!GetRow(index) || SubtreeEnd(index) == index + 1) return;
  CollapseBelow(index);
}

void CPropertyGridRows::OpenGroupsAbove(int index) {
  bool opened = false;
  std::vector<int> above;
  for (int p = m_rows[static_cast<size_t>(index)].parent; p >= 0; p = m_rows[static_cast<size_t>(p)].parent)
    above.push_back(p);
  // Farthest first, so each expansion lists the next group. The groups
  // stay open when the tree is loaded again, so that the row keeps its
  // line.
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    GridRow& group = m_rows[static_cast<size_t>(*it)];
    if (!group.collapsed) continue;
    Expand(*it);
    RememberGroup(group, true);
    opened = true;
  }
  if (opened && m_pView) m_pView->ExpansionChanged();
}

int CPropertyGridRows::SelectTreeItem(int index) {
  if (!GetRow(index)) return -1;
  OpenGroupsAbove(index);
  m_nSelected = index;
  m_selectedRows.clear();
  if (m_pView) {
    m_pView->SelectRow(index);
    // The help pane tells what the row selected now is, not what the
    // rows shown before had selected.
    m_pView->ShowHelp(m_rows[static_cast<size_t>(index)].help);
  }
  return GetRowIndex(index);
}

int CPropertyGridRows::CloseGroupsAround(int index) {
  if (!GetRow(index)) return -1;
  std::vector<bool> above(m_rows.size(), false);
  for (int p = m_rows[static_cast<size_t>(index)].parent; p >= 0; p = m_rows[static_cast<size_t>(p)].parent)
    above[static_cast<size_t>(p)] = true;
  bool closed = false;
  for (int i = 0; i < GetRowCount(); ++i) {
    const GridRow& row = m_rows[static_cast<size_t>(i)];
    if (!row.group || row.parent < 0 || row.collapsed || above[static_cast<size_t>(i)] || !IsRowListed(i)) continue;
    SetRowCollapsed(i, true);
    closed = true;
  }
  OpenGroupsAbove(index);
  if (closed && m_pView) m_pView->ExpansionChanged();
  return GetRowIndex(index);
}

void CPropertyGridRows::DeleteRow(int index) {
  if (!GetRow(index)) return;
  const int line = GetRowIndex(index);
  const int end = SubtreeEnd(index);
  const int removed = end - index;
  if (m_pRoot && m_rows[static_cast<size_t>(index)].property == m_pRoot) m_pRoot = nullptr;
  m_rows.erase(m_rows.begin() + index, m_rows.begin() + end);
  for (GridRow& row : m_rows)
    if (row.parent >= end) row.parent -= removed;
  // The line the row stood on, else the one before it.
  m_nSelected = -1;
  m_selectedRows.clear();
  if (line > 0) m_nSelected = GetRowItem(line) >= 0 ? GetRowItem(line) : GetRowItem(line - 1);
  if (m_pView) {
    m_pView->RowsChanged();
    if (m_nSelected >= 0) m_pView->SelectRow(m_nSelected);
  }
}

bool CPropertyGridRows::IsInSubtree(int node, int target) const {
  if (!GetRow(node) || !GetRow(target)) return false;
  return target >= node && target < SubtreeEnd(node);
}

// ---- Committing -------------------------------------------------------------------------------------------

bool CPropertyGridRows::CommitRowValue(int index, const CString& text) {
  RowPlace place;
  const bool taken = ApplyRowValue(index, text, &place);
  if (place.index >= 0) ReadRowsAgain(place);
  return taken;
}

bool CPropertyGridRows::ApplyRowValue(int index, const CString& text, RowPlace* place) {
  if (place) *place = RowPlace();
  const GridRow* row = GetRow(index);
  // A label row takes the label its editor gives back, a serial text's
  // join row the text its join box gives back.
  if (!row || !row->property ||
      !(row->editable || row->control == kControlLabelText || row->control == kControlSerialTextJoin) ||
      row->parent < 0)
    return false;
  CProperty* property = row->property;
  const bool list = !row->choices.empty();
  const int choice = list ? EntryIndex(row->choices, text) : -1;
  // A join row that shows a join by its description takes that text as
  // the join's number (the objects read a join from its digits).
  const CString value = row->control == kControlJoin ? JoinOfShownText(qv::propgrid::PanelOfRow(property), text) : text;
  // A list cell takes only one of its entries.
  if (list && choice < 0) return false;
  // A Kelvo Object ID the project refuses leaves the row as it was.
  if (property->GetKind() == 48 && value != property->GetValue() && !m_manager.CheckKelvoObjectId(property, value))
    return false;
  // A colour cell takes "RGB(r,g,b)"; anything else is refused saying why.
  COLORREF colour = 0;
  if (row->control == kControlColour && !CPropertyGridManager::ParseRgbText(text, colour)) {
    m_manager.Tell(CPropertyGridManager::ColourRefusal(text), MB_OK | MB_ICONWARNING);
    return false;
  }
  if (KeepWholePlaceNumber(*property, value)) return true;
  const bool isColour = row->control == kControlColour;
  return StoreAndApply(index, place, [&] {
    if (isColour) {
      property->SetColor(colour);
      property->SetValue(RgbText(colour));
    } else {
      property->SetValue(value);
    }
    if (list) property->SetSelectedIndex(choice);
  });
}

CString CPropertyGridRows::TakeOutsideValue(int index) {
  const GridRow* row = GetRow(index);
  if (!row || !row->property) return CString();
  CProperty* property = row->property;
  CString why;
  if (!row->choices.empty()) {
    const int choice = EntryIndex(row->choices, property->GetValue());
    if (choice < 0) {
      why.Format("\"%s\" is none of the choices of %s", property->GetValue().GetString(), row->name.GetString());
      return why;
    }
    property->SetSelectedIndex(choice);
  }
  if (row->control == kControlSlider) {
    // The slider's range, as it opens over the cell.
    const CSliderEdit slider(*property, IsRichPageRow(index));
    const int lowest = slider.GetMinPosition() * slider.GetStep();
    const int highest = slider.GetMaxPosition() * slider.GetStep();
    const int value = CPropertyGridManager::ParseNumber(property->GetValue());
    if (value < lowest || value > highest) {
      why.Format("\"%s\" is outside the range of %s (%d to %d)", property->GetValue().GetString(),
                 row->name.GetString(), lowest, highest);
      return why;
    }
    // Rows that keep their number apart from its text take both, as from
    // the slider.
    property->SetSelectedIndex(value);
  }
  if (row->control == kControlColour && property->GetColor() > 0xFFFFFFu) {
    why.Format("%u is no colour of %s (red, green and blue, each from 0 to 255)",
               static_cast<unsigned>(property->GetColor()), row->name.GetString());
    return why;
  }
  return CString();
}

bool CPropertyGridRows::KeepWholePlaceNumber(CProperty& property, const CString& text) {
  CDrawObj* owner = property.GetOwningObject();
  if (!owner || owner->GetClassID() != kScriptedControlClassId || property.GetPropertyId() > 0) return false;
  const CString label = property.GetDisplayName();
  if (label != "#Top" && label != "#Left" && label != "#Width" && label != "#Height") return false;
  const int point = text.Find('.');
  if (point < 0) return false;
  std::unique_ptr<CActionStep> step;
  if (!IsReplayingStep() && !JointStep()) {
    step = std::make_unique<CActionStep>();
    step->AddAction(std::make_unique<CActionObj>(owner, ACTION_PROPERTY_GRID_CHANGE));
  }
  property.SetValue(text.Left(point));
  if (auto* page = step ? dynamic_cast<CPrjItem*>(owner->GetPageItem()) : nullptr) {
    page->AddUndoAction(std::move(step));
    page->SetModified(TRUE);
  }
  RedrawRow(&property);
  return true;
}

void CPropertyGridRows::FollowDataSourcePageFlip(CProperty& edited) {
  if (edited.GetKind() != kPages) return;
  auto* record = dynamic_cast<mySWF*>(edited.GetLinkedChild());
  CPrjItem* page = edited.GetPageItem();
  if (!page && record) page = record->PageItem;
  CPrjDoc* document = page ? page->GetDocument() : nullptr;
  if (!record || !document) return;
  mySWF& project = document->GetProjectSWF();
  if (!record->IsDsp && record != &project) return;
  const CProperty* root = edited.GetRoot();
  const CProperty* instance = root ? root->FindPropertyByDisplayName("DataSourceInstance") : nullptr;
  if (!instance || !document->IsKelvoGraphicsProject() || !project.PropertyRoot) return;
  if (record->IsDsp) {
    CString label;
    label.Format("DataSource uid=\"%s\"", instance->GetValue().GetString());
    CProperty* sources = project.PropertyRoot->FindPropertyByName("DataSources", 1);
    CProperty* source = sources ? sources->FindPropertyByDisplayName(label) : nullptr;
    if (CProperty* flip = source ? source->FindPropertyByName("PageFlip", 1) : nullptr) {
      flip->SetValue(edited.GetValue());
      flip->SetSelectedIndex(edited.GetSelectedIndex());
    }
    return;
  }
  // The project's row sits in its data-source item.
  const CProperty* source = edited.GetParent();
  const CString label = source ? source->GetDisplayName() : CString();
  const int at = label.Find("uid=\"");
  if (at < 0) return;
  document->SetDataSourcePageFlip(std::atoi(label.Mid(at + 5).GetString()), edited.GetValue(),
                                  edited.GetSelectedIndex());
}

bool CPropertyGridRows::StoreAndApply(int index, RowPlace* place, const std::function<void()>& store) {
  if (place) *place = RowPlace();
  const GridRow* row = GetRow(index);
  if (!row || !row->property || row->parent < 0) return false;
  CProperty* property = row->property;
  CDrawObj* owner = property->GetOwningObject();
  CPrjItem* page = property->GetPageItem();
  const bool richChild = !owner && property->GetLinkedChild() && m_manager.GetRichChildApply();
  if (!owner && !page && !richChild) return false;
  const CString before = property->GetValue();
  // A tool that drives the program hears of the edit: a change of several
  // selected objects is bracketed as one, a page's change is told before
  // and after it (and a change of the page's size before it too).
  // The tool of the program whose project the edited row's object or page
  // lies in (the shown tree's otherwise).
  const CPrjDoc* edited = owner  ? dynamic_cast<const CPrjDoc*>(owner->GetDocument())
                          : page ? page->GetDocument()
                                 : nullptr;
  CConfigToolLink* tool = qv::document::DrivingToolOf(edited ? edited : DocumentOfTree());
  ToolEditNotices notices(tool, !owner ? page : nullptr, m_manager.GetSelectionCount() > 1);
  if (notices.page && IsPageSizeId(property->GetPropertyId())) tool->NotifyPageSizePropertiesChanging();
  // A scripted control's own rows (no id) are applied by the control
  // itself: the tool hears of the control before and after the change.
  const bool tellOwner =
      tool && owner && owner->GetClassID() == kScriptedControlClassId && property->GetPropertyId() <= 0;
  auto tellOwnerChanged = [&] {
    if (tellOwner) tool->NotifyPropertiesChanged(owner, 1, 0);
  };
  // A value taken marks the project modified (a page's group selector
  // only shows a group); a tool that drives the program hears when the
  // project becomes modified. (Applying may have taken the row's property
  // away: its id is read before.)
  const bool groupSelector = !owner && property->GetPropertyId() == prop::GroupSelector;
  auto markModified = [&](CPrjDoc* document) {
    if (!document || groupSelector) return;
    if (document->SetProjectModified(TRUE, TRUE) && tool) tool->NotifyProjectModified();
  };
  // Applying and reading the object or page back may rebuild rows, this
  // one among them (a page's group rows, an animation's frame rows): the
  // row is found again by its place, and read only while the tree holds it.
  if (place) {
    place->index = index;
    place->id = property->GetPropertyId();
    place->item = property->GetItemNumber();
    place->sub = property->GetSubItemNumber();
    place->name = property->GetName();
  }
  CProperty* tree = m_pRoot ? m_pRoot : property->GetRoot();
  auto held = [&] { return !tree || tree->HoldsNode(property); };
  // A scripted control keeps its rows in its own record: an edit of one
  // is one undo step that holds the control as it was.
  const bool scripted = owner && owner->GetClassID() == kScriptedControlClassId;
  std::unique_ptr<CActionStep> scriptStep;
  if (scripted && !IsReplayingStep() && !JointStep()) {
    scriptStep = std::make_unique<CActionStep>();
    scriptStep->AddAction(std::make_unique<CActionObj>(owner, ACTION_PROPERTY_GRID_CHANGE));
  }
  auto keepScriptStep = [&] {
    auto* stepPage = scriptStep ? dynamic_cast<CPrjItem*>(owner->GetPageItem()) : nullptr;
    if (!stepPage) return;
    stepPage->AddUndoAction(std::move(scriptStep));
    stepPage->SetModified(TRUE);
  };
  // A scripted control's row: its design script hears of the change and
  // may refuse it, which puts the row's values back.
  if (scripted)
    if (CScriptEngineHooks* hooks = static_cast<CScript*>(owner)->GetEngineHooks()) {
      CProperty old(*property);
      const COLORREF colourBefore = property->GetColor();
      const int choiceBefore = property->GetSelectedIndex();
      store();
      if (tellOwner) tool->NotifyPropertiesChanged(owner, 0, 0);
      const int answer = hooks->FireOnPropChanged(static_cast<CScript*>(owner), &old, property);
      // The script may have taken the row away (or a group above it): the
      // grid reads the control's rows again, and the row is not read.
      if (!held()) {
        keepScriptStep();
        m_manager.UpdateObjectValues(owner);
        markModified(dynamic_cast<CPrjDoc*>(owner->GetDocument()));
        tellOwnerChanged();
        return true;
      }
      if (answer == 0x20006) {
        property->SetValue(before);
        property->SetColor(colourBefore);
        property->SetSelectedIndex(choiceBefore);
        return false;
      }
      keepScriptStep();
      m_manager.ApplyToSelection(property, owner, TRUE);
      if (m_manager.GetCurrentTree() != m_manager.GetMultiSelectTree()) m_manager.UpdateObjectValues(owner);
      markModified(dynamic_cast<CPrjDoc*>(owner->GetDocument()));
      tellOwnerChanged();
      return true;
    }
  store();
  if (tellOwner) tool->NotifyPropertiesChanged(owner, 0, 0);
  if (scripted) keepScriptStep();
  if (richChild) {
    if (m_manager.GetRichChildApply()(property, before)) {
      if (held()) FollowDataSourcePageFlip(*property);
      return true;
    }
    property->SetValue(before);
    return false;
  }
  // A refused value leaves the row with what the object or page holds.
  const CString applied = property->GetValue();
  auto isTaken = [&] { return !held() || property->GetValue() == applied || property->GetValue() != before; };
  bool taken = true;
  if (owner) {
    auto* ownerPage = dynamic_cast<CPrjItem*>(owner->GetPageItem());
    m_manager.ApplyToSelection(property, owner, TRUE);
    taken = isTaken();
    // The page is drawn again whole: an object moved or sized leaves its
    // old place, and its groups' bounds follow it.
    if (ownerPage) {
      ownerPage->RecalcNamedGroupBounds();
      ownerPage->UpdateViews(ViewUpdate::kEverything, nullptr);
    }
    // A summary of several objects keeps its own values; one object's
    // tree is read from the object again.
    if (m_manager.GetCurrentTree() != m_manager.GetMultiSelectTree()) m_manager.UpdateObjectValues(owner);
    if (taken) {
      markModified(dynamic_cast<CPrjDoc*>(owner->GetDocument()));
      tellOwnerChanged();
    }
  } else {
    m_manager.ApplyPagePropertyValue(property, page->GetDocument());
    taken = isTaken();
    m_manager.RefreshTreeValues(page, 0);
    if (taken) markModified(page->GetDocument());
  }
  return taken;
}

// ---- Colour and font cells ---------------------------------------------------------------------------------

bool CPropertyGridRows::GetColourPick(int index, ColourPick& pick) const {
  const GridRow* row = GetRow(index);
  if (!row || !row->property || row->control != kControlColour || !row->visible || row->parent < 0) return false;
  const CProperty* property = row->property;
  pick.colour = property->GetColor();
  pick.kind = property->GetColorFlag();
  pick.extra = property->GetColorExtra();
  pick.options = 0;
  if (property->GetKind() == kColor) {
    const int n = std::atoi(property->GetParamText().GetString());
    // What the panel of the row's own project offers.
    const qvpanelcaps::PanelRef& panel = qv::propgrid::PanelOfRow(property);
    if ((n & 8) && panel.RGBEnabled()) pick.options |= 8;
    if ((n & 4) && panel.VideoEnabled(0, "")) pick.options |= 4;
    if (n & 2) pick.options |= 2;
    if (n & 16) pick.options |= 64;
  }
  return true;
}

CPoint CPropertyGridRows::ColourPickerPlace(const CRect& cellOnScreen, int buttonSize, int workAreaBottom) {
  CPoint at(cellOnScreen.right - buttonSize - 128, cellOnScreen.top + 20);
  if (at.y + 150 > workAreaBottom) at.y -= 173;
  return at;
}

CString CPropertyGridRows::PickedColourText(COLORREF colour, WORD kind) {
  if (kind == 2) return "TRANSPARENT";
  if (kind == 64) return "OPAQUE";
  return RgbText(colour);
}

bool CPropertyGridRows::CommitPickedColour(int index, COLORREF colour, WORD kind, int extra, RowPlace* place) {
  ColourPick pick;
  if (!GetColourPick(index, pick)) return false;
  CProperty* property = m_rows[static_cast<size_t>(index)].property;
  return StoreAndApply(index, place, [&] {
    property->SetColor(colour);
    m_lastColour = colour;
    property->SetColorFlag(kind);
    property->SetColorExtra(extra);
    property->SetValue(PickedColourText(colour, kind));
  });
}

bool CPropertyGridRows::CommitSliderValue(int index, int value, const CString& text, RowPlace* place) {
  if (place) *place = RowPlace();
  const GridRow* row = GetRow(index);
  if (!row || !row->property || row->control != kControlSlider || !row->visible || row->parent < 0) return false;
  CProperty* property = row->property;
  // Rows that keep their number apart from its text take both.
  return StoreAndApply(index, place, [&] {
    property->SetSelectedIndex(value);
    property->SetValue(text);
  });
}

bool CPropertyGridRows::IsRichPageRow(int index) const {
  const GridRow* row = GetRow(index);
  const CPrjItem* page = row && row->property ? row->property->GetPageItem() : nullptr;
  return (page && page->IsFlashPage()) || (!page && IsPageOfKelvoGraphics());
}

bool CPropertyGridRows::GetFontPick(int index, LOGFONTA& font) const {
  const GridRow* row = GetRow(index);
  if (!row || !row->property || row->control != kControlFont || !row->visible || row->parent < 0) return false;
  font = row->property->GetFont();
  return true;
}

bool CPropertyGridRows::IsSameFont(const LOGFONTA& a, const LOGFONTA& b) {
  return qv::EqualNoCase(FaceNameOf(a), FaceNameOf(b)) && a.lfWeight == b.lfWeight && a.lfHeight == b.lfHeight &&
         a.lfStrikeOut == b.lfStrikeOut && a.lfUnderline == b.lfUnderline && a.lfCharSet == b.lfCharSet &&
         a.lfItalic == b.lfItalic;
}

bool CPropertyGridRows::CommitPickedFont(int index, const LOGFONTA& font, RowPlace* place) {
  if (place) *place = RowPlace();
  LOGFONTA current{};
  if (!GetFontPick(index, current)) return false;
  CProperty* property = m_rows[static_cast<size_t>(index)].property;
  m_lastFont = font;
  const CString face(std::string(FaceNameOf(font)).c_str());
  // The same font again changes nothing: no undo step, the face shown.
  if (IsSameFont(font, current) && !property->IsValuesDiffer()) {
    property->SetValue(face);
    m_rows[static_cast<size_t>(index)].value = face;
    if (m_pView) m_pView->RowChanged(index);
    return true;
  }
  return StoreAndApply(index, place, [&] {
    property->SetFont(font);
    property->SetValue(face);
  });
}

bool CPropertyGridRows::RowPlace::Matches(const GridRow& row) const {
  const CProperty* p = row.property;
  return p && row.parent >= 0 && p->GetPropertyId() == id && p->GetItemNumber() == item &&
         p->GetSubItemNumber() == sub && p->GetName() == name;
}

void CPropertyGridRows::ReadRowsAgain(const RowPlace& place) {
  CProperty* root = m_pRoot;
  // Only the tree the manager still shows is read again.
  if (!root || m_manager.GetCurrentTree() != root) return;
  LoadProperties(nullptr);
  LoadProperties(root);
  SetLoaded(TRUE);
  // The row where it was, else the first one in its place.
  int again = -1;
  if (const GridRow* at = GetRow(place.index); at && place.Matches(*at)) again = place.index;
  for (int i = 0; again < 0 && i < GetRowCount(); ++i)
    if (place.Matches(m_rows[static_cast<size_t>(i)])) again = i;
  if (again >= 0) {
    SelectTreeItem(again);
    SelectRow(again);
  }
}

}  // namespace qv::propgrid
