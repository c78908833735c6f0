// Reading an object's values into the rows of its tree: the frame that
// picks the state record and the id, the shared display forms, and the
// catalogue entries of the values every object keeps in its common base
// (object kinds read through the base until their own entries are built).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "qvpropgrid/catalogue.h"
#include "rules.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"
#include "qvpickers/colourpicker.h"
#include "qvpropgrid/gridmanager.h"
#include "qvpropgrid/joincells.h"

namespace qv::propgrid {

// The choice at an index of the row's list; empty outside it.
CString ChoiceAt(const CProperty* row, int index) {
  // Both ends are checked, so callers can pass a raw width, style or flag: in a list of four
  // choices, index 3 gives the last text, while 4 and -1 give an empty string.
  if (index < 0 || index >= row->GetChoiceCount()) return CString();
  return row->GetChoiceText(index);
}

// The index and the text are set together so the two agree. An index outside the list still
// reaches SetSelectedIndex, but the row's value becomes empty.
void SetChoice(CProperty* row, int index) {
  row->SetSelectedIndex(index);
  row->SetValue(ChoiceAt(row, index));
}

// The join shown as the panel's description of it, or as its number; no
// join chosen from the described joins shows as "None".
void SetJoinText(CDrawObj* object, CProperty* row, int join, int kind) {
  // The buffer starts zeroed, which lets the test of text[0] below tell a written description from
  // an empty one.
  char text[100] = {};
  if (join > 0 && pnlGetJoinDescription(text, sizeof text, join, kind) && text[0]) {
    row->SetValue(text);
    // The object remembers that it once showed a described join. Without this mark, a later read
    // with join 0 would show the number 0 rather than kNoJoinText.
    if (object) object->m_bPanelDescribedJoin = 1;
    return;
  }
  // Only a join of exactly 0 gets the "no join" text, and only with an object that carries the
  // mark. A negative join, a join without a description, or a null object all fall through to the
  // plain number.
  if (join == 0 && object && object->m_bPanelDescribedJoin) {
    row->SetValue(kNoJoinText);
    return;
  }
  row->SetValue(CPropertyGridManager::FormatNumber(join));
}

}  // namespace qv::propgrid

namespace prop = qv::propgrid::prop;
using qv::objects::PanelTypeOf;
using qv::propgrid::ChoiceAt;
using qv::propgrid::SetChoice;
using qv::propgrid::SetJoinText;

// ---- Display forms ---------------------------------------------------------------------------------

CString CPropertyGridManager::EncodeColor(COLORREF color, WORD flag, int extra) {
  CString text;
  // The leading bar is part of the form. COLORREF keeps red in its lowest byte, so pure red with
  // flag 0 and extra 0 gives "|255|0|0", and pure blue gives "|16711680|0|0".
  text.Format("|%ld|%d|%d", static_cast<long>(color), static_cast<int>(flag), extra);
  return text;
}

CString CPropertyGridManager::FormatRgbText(COLORREF color) { return qv::pickers::RgbText(color); }

// Stores the colour three ways: as readable text, as the encoded editor text, and as separate
// colour, flag and extra fields. A caller may replace the readable text afterwards, as
// ReadTextColour does, without disturbing the other two.
void CPropertyGridManager::FormatColorRow(CProperty* row, COLORREF color, WORD flag, int extra) {
  row->SetValue(FormatRgbText(color));
  row->SetEditorText(EncodeColor(color, flag, extra));
  row->SetColor(color);
  row->SetColorFlag(flag);
  row->SetColorExtra(extra);
}

bool CPropertyGridManager::ParseRgbText(const CString& text, COLORREF& color) {
  return qv::pickers::ParseRgbText(text, color);
}

CString CPropertyGridManager::ColourRefusal(const CString& text) {
  CString message;
  message.Format(
      "\"%s\" is not a colour. Type a colour as RGB(red,green,blue), each part from 0 to 255, "
      "for example RGB(255,0,0) for red.",
      text.GetString());
  return message;
}

CString CPropertyGridManager::FormatFontName(const LOGFONTA& font, BOOL limitedFonts) {
  // The buffer is one byte longer than lfFaceName, so a face name that fills the whole field
  // without a terminator still ends in a zero.
  char face[sizeof font.lfFaceName + 1] = {};
  std::memcpy(face, font.lfFaceName, sizeof font.lfFaceName);
  CString name = face;
  // On limited-font panels the style becomes part of the name: "Arial" with weight 700 and italic
  // set reads "Arial Bold Italic". A word the face already contains is not added again, and a
  // weight other than exactly 700 adds nothing.
  if (limitedFonts) {
    if (font.lfWeight == 700 && name.Find("Bold") < 0) name += " Bold";
    if (font.lfItalic && name.Find("Italic") < 0) name += " Italic";
  }
  return name;
}

// Builds the row's editor text from the same name that FormatFontName shows. For a limited font
// "Arial", height -16, weight 700, with no other style, quality 0 and character set 0, the result
// is "|Arial Bold|-16|1|0|0|0|0|Western".
CString CPropertyGridManager::EncodeFont(const LOGFONTA& font, BOOL limitedFonts) {
  CString name = FormatFontName(font, limitedFonts);
  // An empty face name is written as "none" so the first field of the encoded text is never blank.
  if (name.IsEmpty()) name = "none";
  // A character set other than these three leaves the last field empty, so the encoded text then
  // ends in a bar.
  const char* charset = font.lfCharSet == 0     ? "Western"
                        : font.lfCharSet == 161 ? "Greek"
                        : font.lfCharSet == 178 ? "Arabic"
                                                : "";
  CString text;
  text.Format("|%s|%d|%d|%d|%d|%d|%d|%s", name.GetString(), static_cast<int>(font.lfHeight),
              font.lfWeight == 700 ? 1 : 0, static_cast<int>(font.lfStrikeOut), static_cast<int>(font.lfItalic),
              static_cast<int>(font.lfUnderline), font.lfQuality == 4 ? 1 : 0, charset);
  return text;
}

CString CPropertyGridManager::FormatHundredths(int value) {
  // The value -1 stands for "no value" and shows as empty text instead of "-0.01". Other values
  // are scaled, so 1250 shows as "12.50".
  if (value == -1) return CString();
  CString text;
  text.Format("%.2f", value * 0.01);
  return text;
}

std::optional<int> CPropertyGridManager::ParseHundredths(const CString& text) {
  // strtod stops at the first character it can't use, so "12.5 in" gives 1250, and text without a
  // leading number gives 0.
  const double hundredths = std::strtod(text.GetString(), nullptr) * 100.0;
  // The comparisons are false for nan too.
  if (!(hundredths > -2147483649.0 && hundredths < 2147483648.0)) return std::nullopt;
  // The range test has to come first, because converting a double outside int's range is undefined
  // behaviour. The cast drops the fraction towards zero, so "1.239" gives 123; that is why the
  // test's limits lie one beyond the range of int.
  return static_cast<int>(hundredths);
}

// ---- The frame ------------------------------------------------------------------------------------------

CDrawObjPropState* CPropertyGridManager::TargetState(CDrawObj* object, int state, int item, bool select,
                                                     const CProperty* row) {
  // Stays null for a state outside 1 to 4 or when the object has no record for the item.
  // ReadPropertyValue then falls back to the inactive record.
  CDrawObjPropState* target = nullptr;
  switch (state) {
    case 1:
      target = object->GetInactivePropState(item);
      // State 1 is selected whenever its record exists. The other three states also need a visible
      // row before they change what the object shows.
      if (target && select) {
        object->SelectInactiveState(item);
        // The two flags together name the state being shown: active and highlighted are 0,0 for
        // state 1, then 1,0 for state 2, 0,1 for state 3 and 1,1 for state 4.
        object->m_bShowsActive = 0;
        object->m_bHighlighted = 0;
      }
      break;
    case 2:
      target = object->GetActivePropState(item);
      if (target && select && row && row->IsVisible()) {
        object->SelectActiveState(item);
        object->m_bShowsActive = 1;
        object->m_bHighlighted = 0;
      }
      break;
    case 3:
      // The list is tested before the record is asked for, so an object without highlighted
      // inactive states gives null here and its flags stay as they are.
      if (!object->GetHighlightedInactiveStateList()) return nullptr;
      target = object->GetInactiveThemePropState(item);
      if (target && select && row && row->IsVisible()) {
        object->m_bShowsActive = 0;
        object->m_bHighlighted = 1;
      }
      break;
    case 4:
      // The highlighted active list, as the other three states do.
      if (!object->GetHighlightedActiveStateList()) return nullptr;
      target = object->GetActiveThemePropState(item);
      if (target && select && row && row->IsVisible()) {
        object->m_bShowsActive = 1;
        object->m_bHighlighted = 1;
      }
      break;
    default: break;
  }
  return target;
}

// Fills one row from the object by choosing a state record, reducing the row's id to its base form
// and running the matching rule. Each early return leaves the row as it was, and the caller is not
// told.
void CPropertyGridManager::ReadPropertyValue(CDrawObj* object, CProperty* row, CPrjDoc* document, BOOL useGivenState,
                                             int state) {
  if (!row || !object || !document || document->IsKelvoGraphicsProject()) return;
  if (object->IsProtected()) return;
  if (!m_pCurrentTree) m_pCurrentTree = row->GetRoot();
  if (!m_pCurrentTree || !m_pGrid) return;
  m_nCurrentState = row->GetStateNumber();
  // This test looks at the row's own state, before a given state may replace it. Moving it below
  // the replacement would also stop callers that pass state 3 or 4 for a row of a lower state.
  if (!m_bNavigation && m_nCurrentState >= 3) return;
  // The state is kept in a member because rules run later depend on it: ReadModeRow picks the mode
  // key by m_nCurrentState.
  if (useGivenState) m_nCurrentState = state;
  const int item = row->GetItemNumber();
  // Selection is off here, so reading a value never switches the state the object displays.
  CDrawObjPropState* target = TargetState(object, m_nCurrentState, item, false, row);
  if (!target) target = object->GetInactivePropState(item);
  if (!target) return;
  // Taking off the state's offset lets one rule, keyed by the base id, serve the same property in
  // every state.
  const int id = row->GetPropertyId() - GetStateOffset(m_nCurrentState);
  ReadObjectRule(object, row, target, id);
}

// Walks the tree below the node and reads its rows again. If the object's document is not a
// CPrjDoc the cast gives null, and ReadPropertyValue then returns at once for each row.
void CPropertyGridManager::RefreshObjectRows(CProperty* node, CDrawObj* object) {
  if (!node || !object || !object->GetDocument()) return;
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(object->GetDocument());
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    // A read-only row is skipped together with everything below it, since the walk goes down only
    // from rows that pass this test.
    if (!row || row->IsReadOnly()) continue;
    if (row->GetKind() != 0) {
      ReadPropertyValue(object, row, document, 0, 0);
      // The choices are filled after the read because the index passed on is the one the read has
      // just selected.
      if (row->GetKind() == 10) row->FillChoicesFromList(row->GetSelectedIndex());
      continue;
    }
    // Kind 0 rows are groups, and only these three have a value of their own to read. That read
    // comes before the descent, so the walk below covers whatever children it leaves in the group.
    const int base = GetBasePropertyId(row);
    if (base == prop::Frames || base == prop::ListItems || base == prop::ModeList)
      ReadPropertyValue(object, row, document, 0, 0);
    RefreshObjectRows(row, object);
  }
}

// ---- The rules of the values every object keeps in its common base ---------------------------------------

namespace {

constexpr int kPartOneIds = 1200;

// The rows of a slider's or gauge's second graphic that are its first
// graphic's rows 1200 higher, kept by the second graphic's own container
// and compress flag. Its graphic option and graphic kind (2818, 2822) are
// not among them: the state keeps one of each, for its first graphic.
bool IsPartOneTwin(int id) {
  // Ids below 1200 turn negative here and match no listed row. The transparency-to-Y test is a
  // range, so any id later placed between those two would count as a twin as well.
  const int first = id - kPartOneIds;
  return first == prop::Image || first == prop::Compression || first == prop::GraphicSector ||
         first == prop::Dithering || (first >= prop::GraphicTransparency && first <= prop::GraphicY) ||
         first == prop::GraphicsMode || first == prop::GraphicWidth || first == prop::GraphicHeight ||
         first == prop::ForeColour || first == prop::BackColour;
}

// Sliders and gauges keep a second graphic; a push button's colours
// (2830, 2831) are those of its one graphic.
bool KeepsPartOne(int classId, int id) {
  return classId == 17 || classId == 18 ||
         (classId == 20 && (id == prop::ForeColour + kPartOneIds || id == prop::BackColour + kPartOneIds));
}

// Selects the second graphic of a slider's or gauge's state and the
// second graphic's row ids for the span of one rule.
class PartOneScope {
 public:
  // While the scope lives, the manager's part offset is 1200 and, for kinds with two graphics,
  // image 1 is selected in the state. For a push button m_state stays null, so only the offset
  // changes.
  PartOneScope(int& ids, CDrawObjPropState* state, bool twoGraphics)
      : m_ids(ids), m_state(twoGraphics ? state : nullptr) {
    m_ids = kPartOneIds;
    if (m_state) m_state->SelectImage(1);
  }
  // Runs however the rule is left. It puts back 0 and image 0, not the earlier values, so one
  // scope must not be opened inside another.
  ~PartOneScope() {
    m_ids = 0;
    if (m_state) m_state->SelectImage(0);
  }
  // A copy would run the destructor a second time and could end the selection while the first
  // scope is still in use.
  PartOneScope(const PartOneScope&) = delete;
  PartOneScope& operator=(const PartOneScope&) = delete;

 private:
  int& m_ids;
  CDrawObjPropState* m_state;
};

}  // namespace

// Returning true means that the id belongs to a second graphic and is settled, even when nothing
// was read. False tells ReadObjectRule to go on with the ordinary rules.
bool CPropertyGridManager::ReadGraphicPartOne(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id) {
  if (!IsPartOneTwin(id) || !target) return false;
  const int classId = object->GetClassID();
  if (!KeepsPartOne(classId, id)) return true;  // the row keeps what it has
  PartOneScope scope(m_nGraphicPartIds, target, classId != 20);
  const int twin = id - kPartOneIds;
  // The search uses the first graphic's id, so that graphic's rule is reused under the open scope.
  // A class without its own rule gets the general catalogue entry.
  if (const qv::propgrid::CatalogueEntry* e = qv::propgrid::FindCatalogueRule(twin, classId, false))
    e->read(*this, object, row, target, twin);
  else
    ReadCatalogueEntry(object, row, target, twin);
  return true;
}

// The writing counterpart of ReadGraphicPartOne. The return value says only whether the id was
// handled here; the result of the change is in outcome, which is left untouched when false is
// returned.
bool CPropertyGridManager::ApplyGraphicPartOne(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id,
                                               Outcome& outcome) {
  if (!IsPartOneTwin(id) || !target) return false;
  const int classId = object->GetClassID();
  if (!KeepsPartOne(classId, id)) {
    // The id is a second graphic's but this class keeps none, so the caller receives NoRule and
    // must not try the ordinary rules.
    outcome = Outcome::NoRule;
    return true;
  }
  PartOneScope scope(m_nGraphicPartIds, target, classId != 20);
  const int twin = id - kPartOneIds;
  if (const qv::propgrid::CatalogueEntry* e = qv::propgrid::FindCatalogueRule(twin, classId, true))
    outcome = e->apply(*this, object, row, target, twin);
  else
    outcome = ApplyCatalogueEntry(object, row, target, twin);
  return true;
}

// The order matters: second-graphic ids are taken first, then a rule found for the object's class,
// and last the general catalogue entry. A class rule registered under a twin's id is therefore not
// reached.
bool CPropertyGridManager::ReadObjectRule(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id) {
  if (ReadGraphicPartOne(object, row, target, id)) return true;
  if (const qv::propgrid::CatalogueEntry* e = qv::propgrid::FindCatalogueRule(id, object->GetClassID(), false))
    return e->read(*this, object, row, target, id);
  return ReadCatalogueEntry(object, row, target, id);
}

// A row counts as a summary only when several objects are selected and the row hangs in the shared
// multi-selection tree. A row in another tree keeps showing its own value.
bool CPropertyGridManager::Rules::IsSummaryRow(const CPropertyGridManager& m, const CProperty* row) {
  return m.m_selected.size() > 1 && m.m_pMultiTree && row->GetRoot() == m.m_pMultiTree.get();
}

// Several objects rarely share one position, so a summary row is left blank instead of showing one
// object's number. Only a writable row of a single object is refreshed in the grid.
void CPropertyGridManager::Rules::ShowPosition(CPropertyGridManager& m, CProperty* row, int value) {
  const bool several = IsSummaryRow(m, row);
  row->SetValue(several ? CString() : CPropertyGridManager::FormatNumber(value));
  if (!several && !row->IsReadOnly()) m.RefreshPropertyRow(row);
}

bool CPropertyGridManager::Rules::ReadSynchronizeStates(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                        CDrawObjPropState*, int) {
  SetChoice(row, object->m_bSyncStates);
  // The manager keeps its own copy of the setting, so it holds that of the object read last.
  m.m_bSyncStates = object->m_bSyncStates;
  return true;
}

bool CPropertyGridManager::Rules::ReadDescription(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                  CDrawObjPropState*, int) {
  row->SetValue(object->GetDescription());
  return true;
}

bool CPropertyGridManager::Rules::ReadDigitalJoins(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                   CDrawObjPropState*, int) {
  // Uses the same main join as ReadAnalogJoins. Only the kind differs, 0 here and 1 there, and it
  // decides which description the panel library is asked for.
  SetJoinText(object, row, object->GetMainJoin(), 0);
  return true;
}

bool CPropertyGridManager::Rules::ReadAnalogJoins(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                  CDrawObjPropState*, int) {
  SetJoinText(object, row, object->GetMainJoin(), 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadObjectName(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                 CDrawObjPropState*, int) {
  row->SetValue(IsSummaryRow(m, row) ? CString() : object->GetObjectName());
  return true;
}

bool CPropertyGridManager::Rules::ReadTop(CPropertyGridManager& m, CDrawObj* object, CProperty* row, CDrawObjPropState*,
                                          int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int panelCode = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString());
  const CRect& rc = object->GetPosition();
  ShowPosition(m, row, rc.top);
  // Both conditions are needed here, as in ReadLeft: class 10 on another panel, or another class
  // on panel code 11, keeps the row.
  if (classId == 10 && panelCode == 11) m.SetRowVisible(prop::Top, item, 0, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadLeft(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                           CDrawObjPropState*, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int panelCode = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString());
  const CRect& rc = object->GetPosition();
  ShowPosition(m, row, rc.left);
  if (classId == 10 && panelCode == 11) m.SetRowVisible(prop::Left, item, 0, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadHeight(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                             CDrawObjPropState*, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int panelCode = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString());
  const CRect& rc = object->GetPosition();
  ShowPosition(m, row, rc.Height());
  // Either condition alone hides the height, unlike the top and left rows. ReadLocked follows the
  // same rule, so the two must be changed together.
  if (classId == 10 || panelCode == 11) m.SetRowVisible(prop::Height, item, 0, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadWidth(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                            CDrawObjPropState*, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const CRect& rc = object->GetPosition();
  ShowPosition(m, row, rc.Width());
  if (classId == 10) m.SetRowVisible(prop::Width, item, 0, 1);
  return true;
}

// A line's two end points are the sides of its rectangle.
bool CPropertyGridManager::Rules::ReadLineEnd(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                              CDrawObjPropState*, int id) {
  // False reports that no value was read, because the end-point rows have a meaning for class 4
  // only.
  if (object->GetClassID() != 4) return false;
  const CRect& rc = object->GetPosition();
  // Any id other than the three tested is taken as the top side, so a new end-point id needs its
  // own branch.
  const int side = id == qv::propgrid::prop::LineRight    ? rc.right
                   : id == qv::propgrid::prop::LineBottom ? rc.bottom
                   : id == qv::propgrid::prop::LineLeft   ? rc.left
                                                          : rc.top;
  ShowPosition(m, row, side);
  if (pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString()) == 11) {
    m.SetRowVisible(qv::propgrid::prop::LineRight, row->GetItemNumber(), 0, 1);
    m.SetRowVisible(qv::propgrid::prop::LineLeft, row->GetItemNumber(), 0, 1);
  }
  return true;
}

// Shows the lock and then hides the position and size rows it governs. The order of the steps
// counts, because later visibility calls override earlier ones.
bool CPropertyGridManager::Rules::ReadLocked(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                             CDrawObjPropState*, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int panelCode = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString());
  const int locked = object->IsLockedFlag() ? 1 : 0;
  SetChoice(row, locked);
  if (classId == 4) {
    // On panel code 11 a line's horizontal ends stay hidden whatever the lock: with locked 0,
    // lineLocked is 1, so bottom and top show while right and left do not.
    const int lineLocked = panelCode == 11 ? 1 : locked;
    m.SetRowVisible(prop::LineBottom, item, !locked, 1);
    m.SetRowVisible(prop::LineTop, item, !locked, 1);
    m.SetRowVisible(prop::LineRight, item, !lineLocked, 1);
    m.SetRowVisible(prop::LineLeft, item, !lineLocked, 1);
    return true;
  }
  m.SetRowVisible(prop::Top, item, !locked, 1);
  m.SetRowVisible(prop::Left, item, !locked, 1);
  // Class 10 never offers its size here, locked or not, while top and left still follow the lock.
  if (classId == 10) {
    m.SetRowVisible(prop::Width, item, 0, 1);
    m.SetRowVisible(prop::Height, item, 0, 1);
  } else if (classId == 19) {
    for (int dep : {prop::Width, prop::Height, prop::ImageListIndex, prop::ImageOption})
      m.SetRowVisible(dep, item, !locked, 1);
  } else {
    m.SetRowVisible(prop::Width, item, !locked, 1);
    m.SetRowVisible(prop::Height, item, !locked, 1);
  }
  // Comes last because the branches above may just have shown the height of an unlocked object.
  if (panelCode == 11) m.SetRowVisible(prop::Height, item, 0, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadShape(CPropertyGridManager&, CDrawObj* object, CProperty* row, CDrawObjPropState*,
                                            int) {
  const int shape = object->GetShape();
  // Shape 3 is spread over several choices: style 2 gives index 5, and otherwise the corner radius
  // is added, so radius 0 gives 3 and radius 1 gives 4. Other shapes are used as the index
  // directly.
  const int shown = shape == 3 ? (object->GetStyle() == 2 ? 5 : 3 + object->m_nCornerRadius) : shape;
  SetChoice(row, shown);
  return true;
}

bool CPropertyGridManager::Rules::ReadStyle(CPropertyGridManager&, CDrawObj* object, CProperty* row, CDrawObjPropState*,
                                            int) {
  SetChoice(row, object->GetStyle());
  return true;
}

bool CPropertyGridManager::Rules::ReadFaceColours(CPropertyGridManager&, CDrawObj*, CProperty* row,
                                                  CDrawObjPropState* target, int) {
  FormatColorRow(row, target->GetFaceColor(), target->GetFaceColorFlag(), 0);
  return true;
}

bool CPropertyGridManager::Rules::ReadFaceColourFlag(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                     CDrawObjPropState* target, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int flag = target->GetFaceColorFlag();
  // A flag is a code and not a position in the list, so it is translated first. Passing it to
  // SetChoice would select by position.
  row->SetSelectedIndex(row->GetChoiceIndexOfCode(flag));
  // The colour row is of use only with flag 0. Classes 23 and 24 also have a video row, which
  // takes its place when the flag is 1.
  m.SetRowVisible(prop::FaceColour, item, flag == 0, 1);
  if (classId == 23 || classId == 24) m.SetRowVisible(prop::VideoValue, item, flag == 1, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadFrameColour(CPropertyGridManager&, CDrawObj*, CProperty* row,
                                                  CDrawObjPropState* target, int) {
  FormatColorRow(row, target->GetFrameColor(), target->GetFrameColorFlag(), 0);
  return true;
}

bool CPropertyGridManager::Rules::ReadFrameColourFlag(CPropertyGridManager& m, CDrawObj*, CProperty* row,
                                                      CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  const int flag = target->GetFrameColorFlag();
  row->SetSelectedIndex(row->GetChoiceIndexOfCode(flag));
  m.SetRowVisible(prop::FrameColour, item, flag == 0, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadFrameWidth(CPropertyGridManager& m, CDrawObj*, CProperty* row,
                                                 CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  const int width = target->GetFrameWidth();
  SetChoice(row, width);
  // The colour needs both a frame and flag 0. With width 2 and flag 0 both rows show, with width 2
  // and flag 1 only the flag row does, and with width 0 neither.
  m.SetRowVisible(prop::FrameColour, item, width > 0 && target->GetFrameColorFlag() == 0, 1);
  m.SetRowVisible(prop::FrameColourFlag, item, width > 0, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadText(CPropertyGridManager&, CDrawObj*, CProperty* row, CDrawObjPropState* target,
                                           int) {
  row->SetValue(target->GetText());
  return true;
}

bool CPropertyGridManager::Rules::ReadFont(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                           CDrawObjPropState* target, int) {
  LOGFONTA font{};
  // If the font can't be read the row keeps its old font and texts, yet the rule still returns
  // true because the id was handled.
  if (qv::propgrid::ReadFontField(qv::propgrid::kGridRoad, prop::Font, *object, target, font)) {
    // The same limit goes to both calls below, so the name shown and the name in the editor text
    // agree.
    const BOOL limited = pnlIsLimitedFontPanel(PanelTypeOf(*object).GetString());
    row->SetFont(font);
    row->SetValue(FormatFontName(font, limited));
    row->SetEditorText(EncodeFont(font, limited));
  }
  return true;
}

bool CPropertyGridManager::Rules::ReadTextColour(CPropertyGridManager&, CDrawObj*, CProperty* row,
                                                 CDrawObjPropState* target, int) {
  const WORD code = target->GetTextColorFlag();
  FormatColorRow(row, target->GetTextColor(), code, 0);
  // The words must be set after FormatColorRow, which would otherwise overwrite them with RGB
  // text. The encoded colour and flag stay in the row for both codes.
  if (code == 2) row->SetValue("TRANSPARENT");
  if (code == 64) row->SetValue("OPAQUE");
  row->SetSelectedIndex(row->GetChoiceIndexOfCode(code));
  return true;
}

bool CPropertyGridManager::Rules::ReadTextColourFlag(CPropertyGridManager& m, CDrawObj*, CProperty* row,
                                                     CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  const int code = target->GetTextColorFlag();
  row->SetSelectedIndex(row->GetChoiceIndexOfCode(code));
  // A fixed colour can be chosen only while the code is 0; with 2 or 64, which ReadTextColour
  // shows as words, the colour row is hidden.
  m.SetRowVisible(prop::TextColour, item, code < 1, 1);
  return true;
}

// A mode row shows the mode its state's list has selected.
bool CPropertyGridManager::Rules::ReadModeRow(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                              CDrawObjPropState*, int) {
  // Relies on m_nCurrentState, which ReadPropertyValue sets before any rule runs. Each state has
  // its own selected key, and a state outside 1 to 4 reports false and leaves the row alone.
  switch (m.m_nCurrentState) {
    case 1: row->SetSelectedIndex(object->m_nCurrentInactiveKey); return true;
    case 2: row->SetSelectedIndex(object->m_nCurrentActiveKey); return true;
    case 3: row->SetSelectedIndex(object->m_nCurrentHighlightedInactiveKey); return true;
    case 4: row->SetSelectedIndex(object->m_nCurrentHighlightedActiveKey); return true;
    default: return false;
  }
}

bool CPropertyGridManager::Rules::ReadModeList(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                               CDrawObjPropState*, int) {
  // The list has no value to set; reading it means handing the row to AddModeRows.
  // RefreshObjectRows therefore reads a mode list before going down into its children.
  m.AddModeRows(row, object);
  return true;
}
