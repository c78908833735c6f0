// Values whose text the panel library defines or checks: joins, effects,
// video inputs, number formats, and the page compile flag.
#include "qvapp/appmsgbox.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/gridmanager.h"

namespace prop = qv::propgrid::prop;

// Under compiler type 12 the panel library sets the limits by kind: 1 digital, 2 analog, anything
// else serial; join 0 passes whatever they are. Other compiler types ignore the kind.
int CPropertyGridManager::IsJoinInRange(int join, int kind) {
  if (pnlGetCompilerType() == 12) {
    if (join == 0) return 1;
    const int low = kind == 1 ? pnlGetMinDigitalJoin() : kind == 2 ? pnlGetMinAnalogJoin() : pnlGetMinSerialJoin();
    const int high = kind == 1 ? pnlGetMaxDigitalJoin() : kind == 2 ? pnlGetMaxAnalogJoin() : pnlGetMaxSerialJoin();
    return join >= low && join <= high ? 1 : 0;
  }
  return join >= 0 && join <= 65535 ? 1 : 0;
}

// Returns 1 when the join is refused, the reverse of IsJoinInRange. The limits are chosen here
// again for the message, so a change to the choice there must be made here too.
int CPropertyGridManager::RefuseJoinOutOfRange(int join, int kind) {
  if (IsJoinInRange(join, kind)) return 0;
  int low = 0, high = 65535;
  if (pnlGetCompilerType() == 12) {
    low = kind == 1 ? pnlGetMinDigitalJoin() : kind == 2 ? pnlGetMinAnalogJoin() : pnlGetMinSerialJoin();
    high = kind == 1 ? pnlGetMaxDigitalJoin() : kind == 2 ? pnlGetMaxAnalogJoin() : pnlGetMaxSerialJoin();
  }
  CString text;
  text.Format("Invalid entry - valid entries range from %d to %d", low, high);
  ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
  return 1;
}

CString CPropertyGridManager::GetPageEffectName(int value, int alternative) {
  char name[PNL_TEXT_SIZE] = {};
  if (!pnlGetPageEffectName(value, name, alternative ? 1 : 0, sizeof name)) return CString();
  return name;
}

namespace {

// The panel names its video switching effects when its library is recent
// enough and has at least one name; otherwise the fixed codes hold.
bool HasLibraryEffectNames() {
  if (pnlGetVersionNumeric() <= 10089999) return false;
  char name[PNL_TEXT_SIZE] = {};
  // A successful call with an empty name still counts as having no names, which sends the callers
  // to the fixed codes.
  return pnlGetFirstVideoEffectName(name, sizeof name) && name[0];
}

// From this library version on, a direction is the library's direction id
// and an effect value names its effect together with the direction.
bool LibraryKnowsDirections() { return pnlGetVersionNumeric() >= 10100019; }

struct FixedEffect {
  int code;
  const char* name;
};
constexpr FixedEffect kFixedEffects[] = {{10, "Cut"},  {11, "Dissolve"},   {12, "Reveal"}, {13, "Pan"},
                                         {14, "Zoom"}, {32784, "Stretch"}, {32832, "Fly"}};

// The packed value of an effect code and a direction: codes 10 to 14 keep
// the direction in their last two digits, the others add it.
int PackEffect(int code, int direction) {
  // Code 11 with direction 3 gives 1103, and 32784 with direction 2 gives 32786. The direction
  // must stay below 100 here, or it would spill into the code's digits.
  if (code >= 10 && code <= 14) return code * 100 + direction;
  if (code == 32784 || code == 32832) return code + direction;
  return code;
}

}  // namespace

int CPropertyGridManager::GetEffectDirection(int value) {
  if (HasLibraryEffectNames()) return LibraryKnowsDirections() ? pnlGetEffectDirID(value) : pnlGetEffectDir(value);
  if (pnlGetVideoSourceType() == 7 && value > 32767) {
    // The mask accepts 32784 plus a direction of 0 to 15 in the low four bits. For 32786, dropping
    // the high bit leaves 18, and less 16 that is direction 2.
    if ((value & 0x80F0) == 0x8010) return (value & 0x7FFF) - 16;
    if (value == 32832) return (value & 0x7FFF) - 64;
    return 0;
  }
  // Undoes the packing of codes 10 to 14: 1103 gives 3. A bare 11 gives 11, which is why
  // GetEffectName tries bare codes before it subtracts the direction.
  return value % 100;
}

CString CPropertyGridManager::GetEffectName(int value) {
  const int direction = GetEffectDirection(value);
  if (HasLibraryEffectNames()) {
    char name[PNL_TEXT_SIZE] = {};
    // A library that knows directions takes the packed value whole; an older one is asked for the
    // effect without its direction.
    const int named = LibraryKnowsDirections() ? value : value - direction;
    return pnlGetVideoEffectName(named, name, sizeof name) ? CString(name) : CString();
  }
  // A bare code names its effect (11 "Dissolve", 32784 "Stretch"), else
  // the value less its direction does (1103 "Dissolve").
  for (const FixedEffect& e : kFixedEffects)
    if (e.code == value) return e.name;
  const int effect = value - direction;
  // 1000 to 1499 is the span that codes 10 to 14 fill once multiplied by 100: 1103 less 3 is 1100,
  // which gives 11. Larger codes such as 32784 are looked up as they are.
  const int code = effect >= 1000 && effect < 1500 ? effect / 100 : effect;
  for (const FixedEffect& e : kFixedEffects)
    if (e.code == code) return e.name;
  return CString();
}

// Combines an effect and a direction that sit in two rows of the same item. The edited row may be
// either one, as rowIsEffect tells, and the partner is searched from the root. The effect passed
// in comes back unchanged when the row or its partner is missing, or when the name is unknown.
int CPropertyGridManager::GetEffectValue(int effect, CProperty* row, int rowIsEffect) {
  if (!row) return effect;
  CProperty* root = row->GetRoot() ? row->GetRoot() : row;
  const int item = row->GetItemNumber();
  CProperty* other = nullptr;
  if (rowIsEffect) {
    other = root->FindPropertyByIdAndItem(prop::VideoEffectDirection, item, 0);
  } else {
    // An item may hold its effect under either ID; the default effect is preferred when both
    // exist.
    other = root->FindPropertyByIdAndItem(prop::VideoDefaultEffect, item, 0);
    if (!other) other = root->FindPropertyByIdAndItem(prop::VideoEffect, item, 0);
  }
  if (!other) return effect;
  const int direction = rowIsEffect ? other->GetSelectedIndex() : row->GetSelectedIndex();
  const CString name = rowIsEffect ? row->GetValue() : other->GetValue();
  if (HasLibraryEffectNames()) {
    const int code = pnlGetVideoEffectValue(name.GetString());
    if (code < 0) return effect;  // a name the panel does not have
    if (!LibraryKnowsDirections()) return PackEffect(code, direction);
    // Zero means the library has no packed value for this pair, so the code and the transition
    // direction are added instead.
    if (const int packed = pnlGetTransitonDirValue(direction, name.GetString())) return packed;
    return code + pnlGetTransitonDir(direction, name.GetString());
  }
  // The fixed codes: the name's code with the direction in its place.
  for (const FixedEffect& e : kFixedEffects)
    if (name == e.name) return PackEffect(e.code, direction);
  return effect;
}

CString CPropertyGridManager::GetVideoInputName(int value) {
  const int source = value & 0xFFFF;
  // The input index sits in the high word and the source in the low word. The shift is done
  // unsigned so that a set top bit does not smear a sign into the index. For 196610 the index is 3
  // and the source 2, which asks for a daughter input.
  const int index = static_cast<int>(static_cast<unsigned>(value) >> 16);
  char name[PNL_TEXT_SIZE] = {};
  BOOL found = FALSE;
  if (source == 2 || source == 4 || source == 6 || source == 8)
    found = pnlGetDaughterInputName(index, name, sizeof name);
  else if (source == 1 || source == 3 || source == 5 || source == 7)
    found = pnlGetMotherInputName(index, name, sizeof name);
  if (!found) return CString();
  // Index 0 reads "None" without a source number, but only for a source from 1 to 8 whose lookup
  // succeeded.
  if (index == 0) return "None";
  CString text;
  text.Format("%s %d", name, source);
  return text;
}

// Reverses GetVideoInputName by splitting at the first blank. "None" has no blank, so its source
// is 0, neither lookup runs and the result is 0.
int CPropertyGridManager::GetVideoInputValue(const CString& text) {
  const int blank = text.Find(' ');
  const CString name = blank >= 0 ? text.Left(blank) : text;
  const int source = blank >= 0 ? ParseNumber(text.Mid(blank + 1)) : 0;
  int index = 0;
  if (source == 2 || source == 4 || source == 6 || source == 8)
    index = pnlGetDaughterInputValue(name.GetString());
  else if (source == 1 || source == 3 || source == 5 || source == 7)
    index = pnlGetMotherInputValue(name.GetString());
  // An input the panel does not know is no input (never -1 in the high word).
  if (index < 0) index = 0;
  return static_cast<int>((static_cast<unsigned>(index) << 16) | (static_cast<unsigned>(source) & 0xFFFF));
}

// Each listed format needs one digit more than it has decimals: "123.45" has two and is refused
// below 3 digits. Formats not listed pass with any digit count.
int CPropertyGridManager::IsNumberFormatAllowed(const CString& format, int digits) {
  if ((format == "1.2345" && digits < 5) || (format == "12.345" && digits < 4) || (format == "123.45" && digits < 3) ||
      (format == "1234.5" && digits < 2))
    return 0;
  return 1;
}

// Returns 1 when the duration may stand, also for a row whose item has no effect to check against.
int CPropertyGridManager::CheckEffectDuration(CProperty* row) {
  if (!row) return 1;
  CProperty* root = row->GetRoot() ? row->GetRoot() : row;
  if (!root->FindPropertyByIdAndItem(prop::VideoEffect, row->GetItemNumber(), 0) &&
      !root->FindPropertyByIdAndItem(prop::VideoDefaultEffect, row->GetItemNumber(), 0))
    return 1;
  // One of these two lookups must succeed, because the test above has already returned when both
  // fail. The limits below rely on that when they read effectRow.
  CProperty* effectRow = root->FindPropertyByIdAndItem(prop::VideoEffect, row->GetItemNumber(), 0);
  if (!effectRow) effectRow = root->FindPropertyByIdAndItem(prop::VideoDefaultEffect, row->GetItemNumber(), 0);
  const int value = ParseNumber(row->GetValue());
  int kLow = 1, kHigh = 30;
  if (HasLibraryEffectNames()) {
    // The library's limits depend on the effect's name; without library names, 1 to 30 holds for
    // all effects. Both ends are inclusive.
    kLow = pnlGetMinDuration(effectRow->GetValue().GetString());
    kHigh = pnlGetMaxDuration(effectRow->GetValue().GetString());
  }
  if (value >= kLow && value <= kHigh) return 1;
  CString text;
  text.Format("Please enter a number between %i and %i", kLow, kHigh);
  ShowMessage(text, MB_OK);
  return 0;
}

// Only answers whether the flag may change; it sets nothing. Switching compilation on is always
// allowed, even without a page, while switching it off needs a page with a document. The outright
// refusals come before the page flip question, so the user is not asked about a change that would
// be refused anyway.
int CPropertyGridManager::CanChangePageCompile(CPrjItem* page, int compile) {
  if (compile) return 1;
  if (!page || !page->GetDocument()) return 0;
  CPrjDoc* document = page->GetDocument();
  const CString name = page->GetPageName();
  if (name == document->GetFirstPageName()) {
    ShowMessage("Must compile first page.", MB_OK);
    return 0;
  }
  if (document->CountSubpageReferences(name) > 0) {
    CString text;
    text.Format("The subpage '%s' is currently referenced and must be compiled.", name.GetString());
    ShowMessage(text, MB_OK);
    return 0;
  }
  if (document->CountPageFlipsTo(name) > 0) {
    CString text;
    text.Format(
        "The page '%s' is currently referenced as a page flip.\nTurning off compilation may break page flips.\n\n"
        "Do you wish to do it anyway?",
        name.GetString());
    // The second button is the default, so pressing Enter keeps the page compiled, and any answer
    // but Yes returns 0.
    return AppMessageBox(text.GetString(), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, 0) == IDYES ? 1 : 0;
  }
  return 1;
}
