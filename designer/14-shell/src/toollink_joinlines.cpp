// The join lines from which the configuration tool builds its logic: the
// words of a property's direction and kind, the lines of the project's
// own joins, of its embedded applications and of its widgets, and the
// walk over a page (or the project level) that gives every object, the
// page and every hard key with its lines.
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/convertwarning.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectlist.h"
#include "qvobjects/projectapps.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/toollink.h"
#include "toolitems.h"
#include "qvshell/toolpropertyids.h"

namespace qv::automation {

using namespace toolitems;

namespace {

constexpr int kSoundType = 26;
constexpr int kCameraViewerType = 23;
constexpr int kNoEmbeddedApps = -19;

// The objects whose state line is analog.
bool IsAnalogObject(const CDrawObj& object) {
  switch (object.GetClassID()) {
    case 12:  // digital gauge
    case 13:  // clock
    case 14:  // timer
    case 16:  // percent
    case 17:  // slider
    case 18:  // gauge
    case 25:  // animated object
    case 27:  // hex gauge
      return true;
    default: return false;
  }
}

// Each line brings its own leading bar, so lines can be joined without a separator. Join 12 of a
// plain button gives "|JOIN=12~IO=BOTH~TYPE=DIGITAL~DESC=STATE".
void AppendLine(CString& text, int join, const CString& io, const CString& type, const CString& tag) {
  text.AppendFormat("|JOIN=%u~IO=%s~TYPE=%s~DESC=%s", static_cast<unsigned>(join), io.GetString(), type.GetString(),
                    tag.GetString());
}

// The join of a hard key in its line: its join text where the panel
// carries joins on hard keys and the key has one, else its number.
CString HardKeyJoin(const HARDKEYS& key, const CString& panel) {
  // On a panel of compiler type 12 a key counts as having a join even when its text is empty, so
  // the line may then carry an empty join instead of the number.
  const bool hasJoin = !key.m_strJoin.IsEmpty() || pnlGetCompilerTypeForPanel(panel) == 12;
  if (pnlIsSupportHardButtonJoin(panel) && hasJoin) return key.m_strJoin;
  CString number;
  // The index starts at 0 and the number at 1, so the key at index 4 is written as "5".
  number.Format("%d", key.m_nIndex + 1);
  return number;
}

// A new id for the key, entered in its document's id map.
int GiveKeyNewId(CPrjDoc& document, HARDKEYS& key) {
  // Runs each time a key is listed, so a new walk replaces the ids that an earlier walk gave out.
  const int id = document.AllocateObjectId();
  key.SetKelvoObjectId(id, 1);
  return id;
}

}  // namespace

// A property that is neither input nor output gives an empty word, and its line then carries an
// empty IO field.
CString CToolLink::GetPropertyIOWord(int propertyId) const {
  const int output = CToolPropertyIds(*this).GetPropertyHasOutput(propertyId);
  const int input = CToolPropertyIds(*this).GetPropertyHasInput(propertyId);
  if (output == 1 && input == 1) return "BOTH";
  if (input == 1) return "INPUT";
  if (output == 1) return "OUTPUT";
  return CString();
}

CString CToolLink::GetPropertyTypeWord(int propertyId) const {
  switch (CToolPropertyIds(*this).GetPropertySignal(propertyId)) {
    case 1: return "DIGITAL";
    case 2: return "ANALOG";
    // The panel library and the link name serial signals 4; 3 is the
    // tool's own code for them.
    case 3:
    case 4: return "SERIAL";
    default: return CString();
  }
}

CString CToolLink::GetProjectJoinList(CPrjDoc& document) const {
  CString text;
  if (pnlGetPanelCode() != 4) return text;
  struct Line {
    int join;
    int words;
    const char* tag;
  };
  const CPrjData& data = *document.GetPrjData();
  // Built anew on each call because the joins come from this document. The middle number is the
  // property id from which the IO and TYPE words are looked up, and a join of 0 gets no line.
  const Line lines[] = {
      {data.m_nConnectJoin, 30601, "PRJ_CONNECT"},         {data.m_nErrorJoin, 30603, "PRJ_ERROR"},
      {data.m_nAnnotationJoin, 30602, "PRJ_ANNOTATION"},   {data.m_nCaptureJoin, 30604, "PRJ_CAPTURE"},
      {data.m_nKeyboardSerialJoin, 30852, "PRJ_KKYBOARD"}, {data.m_nReturnJoin, 30101, "PRJ_RETURNJOIN"}};
  for (const Line& line : lines)
    if (line.join != 0)
      AppendLine(text, line.join, GetPropertyIOWord(line.words), GetPropertyTypeWord(line.words), line.tag);
  return text;
}

CString CToolLink::GetEmbeddedAppJoinList(CPrjDoc& document) const {
  CString text;
  if (pnlGetFirstEmbedAppForPanel(document.GetPanelType()) == kNoEmbeddedApps || document.IsKelvoGraphicsProject())
    return text;
  struct Line {
    int id;
    const char* suffix;
  };
  static const Line kGeneral[] = {{15210, "OPEN/CLOSE"}, {15208, "HEIGHT"}, {15206, "WIDTH"},       {15202, "LEFT"},
                                  {15204, "TOP"},        {15214, "FILE"},   {15216, "DISPLAYMODE"}, {15212, "PATH"}};
  static const Line kCamera[] = {{15233, "BRIGHTNESS"}, {15221, "CAMERATYPE"}, {15231, "FPS"},
                                 {15225, "PORT"},       {15229, "VIDEO"},      {15235, "HTTP"},
                                 {15223, "IPADDRESS"},  {15227, "STRETCH"}};
  CEmbedAppList* apps = document.GetEmbedAppList();
  for (int i = 0; apps && i < apps->GetCount(); ++i) {
    CEmbedApp* app = apps->GetAt(i);
    const CString name = GetEmbeddedAppName(app->m_nAppType, document.GetPanelType());
    // The text lists the ids of the properties this application offers. The general lines below
    // are checked against it, while the camera lines are added without that check.
    const CString offered = CToolPropertyIds(*this).GetObjectProperties(-1, -1, 0, app, nullptr);
    auto put = [&](const Line& line) {
      const int join = CToolPropertyIds(*this).GetItemPropertyJoin(line.id, app);
      if (join != 0)
        AppendLine(text, join, GetPropertyIOWord(line.id), GetPropertyTypeWord(line.id),
                   "EMBEDDAPP_" + name + line.suffix);
    };
    for (const Line& line : kGeneral) {
      CString digits;
      // The id is searched for as five digits, so 15210 is looked up as "15210".
      digits.Format("%05d", line.id);
      if (offered.Find(digits) >= 0) put(line);
    }
    // Only the camera viewer gets the second table; its entries still yield a line only where a
    // join is set.
    if (app->m_nAppType == kCameraViewerType)
      for (const Line& line : kCamera) put(line);
  }
  return text;
}

CString CToolLink::GetWidgetJoinList(CPrjDoc& document) const {
  CString text;
  if (!pnlIsSupportWidgetForPanel(document.GetPanelType())) return text;
  struct Line {
    int id;
    const char* tag;
  };
  static const Line kLines[] = {
      {15012, "WIDGET_MENU"}, {15002, "WIDGET_LEFT"}, {15004, "WIDGET_TOP"}, {15010, "WIDGET_PATH"}};
  CWidgetList* widgets = document.GetWidgetList();
  for (int i = 0; widgets && i < widgets->GetCount(); ++i) {
    CWidget* widget = widgets->GetAt(i);
    for (const Line& line : kLines) {
      const int join = CToolPropertyIds(*this).GetItemPropertyJoin(line.id, widget);
      if (join != 0) AppendLine(text, join, GetPropertyIOWord(line.id), GetPropertyTypeWord(line.id), line.tag);
    }
  }
  return text;
}

// Gives one step of a walk per call, with the place kept in m_joinWalk. On a page the objects come
// first, then one record for the page itself, then one hard key per call. The caller passes first
// as true to begin and false to go on.
CString CToolLink::EnumObjectRecordEx(BOOL first) {
  if (!m_pDocument) return CString();
  CPrjDoc& document = *m_pDocument;
  const CString panel = document.GetPanelType();
  JoinWalk& walk = m_joinWalk;

  // When the current page is the document itself, the walk is at project level and has no objects
  // to list.
  if (auto* project = dynamic_cast<CPrjDoc*>(m_pCurrentPage)) {
    if (first) walk.keyCounter = 0;
    CString text;
    const int count = pnlGetHardKeysForPageForPanel(panel);
    if (walk.keyCounter < count) {
      // The counter moves on even when no key is found at this place, so a gap can't hold up the
      // walk.
      if (HARDKEYS* key = KeyAt(*project->GetPrjData(), project, count, walk.keyCounter++)) {
        GiveKeyNewId(*project, *key);
        text.Format("|JOIN=%s~IO=BOTH~TYPE=DIGITAL~DESC=HARDKEY_%d", HardKeyJoin(*key, panel).GetString(),
                    key->m_nIndex + 1);
      }
    }
    text += GetProjectJoinList(*project);
    text += GetEmbeddedAppJoinList(*project);
    text += GetWidgetJoinList(*project);
    return text;
  }

  auto* page = dynamic_cast<CPrjItem*>(m_pCurrentPage);
  if (!page) return CString();
  CObList* list = page->GetDrawObjList();
  // A position left in another page's list (a walk not finished before the
  // current page changed) gives nothing more.
  if (!first && walk.next >= 0 && walk.list != list) return CString();
  // Objects may have been deleted since the last call. An index now past the end becomes -1, the
  // mark that the objects are done.
  if (!first && list && walk.next >= static_cast<int>(list->GetCount())) walk.next = -1;

  if (!first && walk.next < 0) {
    // The page record is given once in a walk; the flag sends later calls on to the hard keys.
    if (!walk.pageLineGiven) {
      walk.pageLineGiven = 1;
      CPageData* data = page->GetPageData();
      CString text;
      const int join = data->GetJoin().GetNumber();
      // A page without a join still gets a record, reduced to "|JOIN=0", and the dynamic image
      // joins below can be added to it.
      if (join < 1)
        text = "|JOIN=0";
      else
        text.Format("|JOIN=%u~IO=BOTH~TYPE=DIGITAL~DESC=PAGE_%s", static_cast<unsigned>(join),
                    page->GetPageName().GetString());
      if (data->m_nDynamicPathJoin != 0)
        text.AppendFormat("|JOIN=%u~IO=INPUT~TYPE=SERIAL~DESC=DYNAMIC_IAMGEE",
                          static_cast<unsigned>(data->m_nDynamicPathJoin));
      if (data->m_nDynamicErrorJoin != 0)
        text.AppendFormat("|JOIN=%u~IO=OUTPUT~TYPE=ANALOG~DESC=DYNAMIC_IAMGEE_ERROR",
                          static_cast<unsigned>(data->m_nDynamicErrorJoin));
      return text;
    }
    // Subpages have no hard keys to list, so their walk ends after the page record.
    if (page->IsSubpage()) return CString();
    CString text;
    const int count = pnlGetHardKeysForPageForPanel(panel);
    if (walk.keyCounter < count) {
      CPageData* data = page->GetPageData();
      HARDKEYS* key = KeyAt(*data, &document, page, count, walk.keyCounter);
      // A page that follows the project's keys lists none of its own.
      if (data->m_bUseProjectKeys) return CString();
      // NUMBER carries the id just given to the key, not its place on the panel.
      if (key)
        text.Format("BUTTON|NUMBER=%d|JOIN=%s", GiveKeyNewId(document, *key), HardKeyJoin(*key, panel).GetString());
    }
    // Also counts calls past the last key; those return an empty text.
    ++walk.keyCounter;
    return text;
  }

  if (!list || list->IsEmpty()) return CString();
  if (first) {
    // Kept so that later calls can tell whether the current page still has the list this walk
    // began with.
    walk.list = list;
    walk.next = 0;
    walk.keyCounter = 0;
    walk.pageLineGiven = 0;
  }
  // The place is kept as an index, not as a POSITION, which would be invalid if its object were
  // deleted between calls.
  POSITION at = list->FindIndex(walk.next);
  ++walk.next;
  // Set while the last object is being returned, so the next call starts on the page record. With
  // two objects, next goes from 0 to 1 and then to -1.
  if (walk.next >= static_cast<int>(list->GetCount())) walk.next = -1;
  auto* object = at ? dynamic_cast<CDrawObj*>(list->GetAt(at)) : nullptr;
  // The walk has already moved on here, so an empty text can mean a skipped object, such as a
  // sound, and not the end.
  if (!object || object->GetClassID() == kSoundType) return CString();
  // Each listing gives the object a fresh id, so ids noted before this walk no longer apply to it.
  object->SetUniqueId(document.AllocateObjectId());
  CString text = "OBJECT=" + object->GetTypeName();
  const int join = object->GetMainJoin();
  if (join == 0)
    text += "|JOIN=0";
  else if (IsAnalogObject(*object))
    text.AppendFormat("|JOIN=%u~IO=INPUT~TYPE=ANALOG~DESC=STATE", static_cast<unsigned>(join));
  else
    text.AppendFormat("|JOIN=%u~IO=BOTH~TYPE=DIGITAL~DESC=STATE", static_cast<unsigned>(join));
  // The object's further joins follow its main one in the same record, even when the main join is
  // 0.
  text += object->ExportJoinList();
  return text;
}

}  // namespace qv::automation
