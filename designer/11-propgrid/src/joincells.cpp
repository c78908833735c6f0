#include "qvpropgrid/joincells.h"

#include <cstdlib>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvui/msgbox.h"

namespace qv::propgrid {

namespace {

// The property types of join rows and the editor's kind for each.
int JoinKindOf(int propertyKind) {
  switch (propertyKind) {
    case 7:
    case 26:
    case 27: return 2;  // analog, analog in and out
    case 8:
    case 28:
    case 29: return 1;  // digital, digital in and out
    case 9:
    case 30:
    case 31: return 3;  // serial, serial in and out
    case 48: return 6;  // a rich control's id
    default: return 0;
  }
}

// Whether the panel describes any join of a kind.
bool HasDescriptions(int kind) {
  char text[257] = {};
  switch (kind) {
    case 1: return pnlGetFirstDigitalJoinDescription(text, 256) != 0;
    case 2: return pnlGetFirstAnalogJoinDescription(text, 256) != 0;
    case 3: return pnlGetFirstSerialJoinDescription(text, 256) != 0;
    default: return false;
  }
}

// The join a row's value text holds: its leading digits (none: 0).
int JoinOfText(const CString& text) {
  long value = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 2147483647L / 10) break;
  }
  return static_cast<int>(value);
}

bool AllDigits(const CString& text) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

CString JoinOfShownText(const CString& text) {
  if (text.IsEmpty() || AllDigits(text)) return text;
  const int join = pnlGetJoinValue(text.GetString());
  if (join <= 0) return text;
  CString number;
  number.Format("%d", join);
  return number;
}

int JoinButtonAt(int x, int cellRight, int buttonSize) {
  if (buttonSize <= 0) return 0;
  for (int k = 1; k <= 3; ++k)
    if (x >= cellRight - k * buttonSize && x < cellRight - (k - 1) * buttonSize) return k;
  return 0;
}

JoinRequest RequestOfButton(int button) {
  switch (button) {
    case 1: return JoinRequest::kList;
    case 2: return JoinRequest::kMap;
    case 3: return JoinRequest::kNextFreeJoin;
    default: return JoinRequest::kNumber;
  }
}

bool GetJoinBoxSettings(const CPropertyGridRows& rows, int index, JoinRequest request, JoinBoxSettings& settings) {
  settings = JoinBoxSettings();
  const GridRow* row = rows.GetRow(index);
  if (!row || !row->property || row->control != kControlJoin || !row->visible || !row->editable) return false;
  CProperty* property = row->property;
  settings.kind = JoinKindOf(property->GetKind());
  settings.noDescriptions = !HasDescriptions(settings.kind);
  settings.join = JoinOfText(JoinOfShownText(property->GetValue()));
  settings.object = property->GetOwningObject();
  if (settings.object) settings.document = dynamic_cast<CPrjDoc*>(settings.object->GetDocument());
  if (!settings.document && property->GetPageItem()) settings.document = property->GetPageItem()->GetDocument();
  switch (request) {
    case JoinRequest::kNumber: break;
    case JoinRequest::kList:
      // Where the panel describes no join of the kind there is no list:
      // the number is typed.
      if (!settings.noDescriptions) {
        settings.listMode = true;
        settings.action = 1;
      }
      break;
    case JoinRequest::kMap: settings.action = 1; break;
    case JoinRequest::kNextFreeJoin: settings.action = 2; break;
  }
  return true;
}

CString JoinRangeMessage() {
  CString text;
  text.Format("Invalid entry - valid entries range from %d to %d", 0, kMaxTypedJoin);
  return text;
}

bool CommitJoinBox(CPropertyGridRows& rows, int index, const JoinBoxResult& result,
                   CPropertyGridRows::RowPlace* place) {
  if (place) *place = CPropertyGridRows::RowPlace();
  const GridRow* row = rows.GetRow(index);
  if (!row || !row->property || row->control != kControlJoin) return false;
  // No join below 0 (a cancelled map) goes into a row; the same join
  // again changes nothing and records nothing.
  if (result.join < 0 || result.join == JoinOfText(JoinOfShownText(row->property->GetValue()))) return false;
  if (result.typed && row->property->GetKey().Find("Join") >= 0 && result.join > kMaxTypedJoin) {
    rows.GetManager().Tell(JoinRangeMessage(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // No join chosen from the described joins is shown as "None".
  CString text;
  if (result.listMode && result.join == 0 && !result.typed)
    text = kNoJoinText;
  else
    text.Format("%d", result.join);
  return rows.ApplyRowValue(index, text, place);
}

}  // namespace qv::propgrid
