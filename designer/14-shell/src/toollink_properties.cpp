// The property ids through which the configuration tool addresses the
// joinable settings of an item: what one id means, which ids an item
// offers by state group and mode, the join behind an id (read and
// written), the states and modes of page objects, and the property
// entries of item records.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/propstate.h"
#include "qvmodel/scrolllistitem.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/liststates.h"
#include "qvmodel/objectroles.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvproperties/property.h"
#include "qvpropgrid/catalogue.h"
#include "qvshell/toolpropertyids.h"
#include "qvshell/toollink.h"
#include "qvshell/toolrecords.h"
#include "toolitems.h"

namespace prop = qv::propgrid::prop;
namespace setting = qv::propgrid::setting;

namespace qv::automation {

using namespace toolitems;

namespace {

// The property id a scripted control's grid row stands for, by the row's
// type code: a digital join "-1", an analog join "-2", a
// serial join "-3"; empty for any other row or none.
CString ScriptedRowPropertyId(const CProperty* row) {
  if (!row) return CString();
  switch (row->GetKind()) {
    case 8:
    case 28:
    case 29: return "-1";
    case 7:
    case 26:
    case 27: return "-2";
    case 9:
    case 30:
    case 31: return "-3";
    default: return CString();
  }
}

// Its join: the row's value as a number when the row is a
// join row, else 0.
int ScriptedRowJoin(const CProperty* row) {
  return row && !ScriptedRowPropertyId(row).IsEmpty() ? std::atoi(row->GetValue().GetString()) : 0;
}

// The panel library numbers its properties from 1; the ids below are the
// tool's own (a scripted control's press, value and text joins).
constexpr int kFirstLibraryId = 1;
// The item id with which the tool names no item (the item is given).
constexpr int kNoItemId = -1;

constexpr int kSliderType = 17;
constexpr int kGaugeType = 18;
constexpr int kPushButtonType = 20;
constexpr int kPropertyBufferSize = 200;

// The program's own ids of list items.
struct OwnProperty {
  int id;
  const char* name;
  int signal;
};
constexpr OwnProperty kListItemProperties[] = {{prop::ItemDigitalJoin, "Select", 1},
                                               {prop::ItemSerialJoin, "Indirect Text", 4},
                                               {prop::ItemIconJoin, "Icon", 2},
                                               {prop::ItemActiveIconJoin, "Active Icon Join", 2},
                                               {prop::ItemHighlightIconJoin, "Highlight Icon Join", 2},
                                               {prop::ItemSelectIconJoin, "Select Icon Join", 2}};

const OwnProperty* ListItemProperty(int id) {
  for (const OwnProperty& own : kListItemProperties)
    if (own.id == id) return &own;
  return nullptr;
}

const char* ScriptPropertyName(int id) {
  switch (id) {
    case -1: return "Press";
    case -2: return "Analog Input";
    case -3: return "Indirect Text";
    default: return nullptr;
  }
}

CString LibraryText(BOOL (*query)(int, LPTSTR, int, LPCTSTR), int id) {
  char buffer[kPropertyBufferSize] = {};
  query(id, buffer, kPropertyBufferSize, "");
  buffer[kPropertyBufferSize - 1] = '\0';
  return buffer;
}

void MakePanelCurrent(const CPrjDoc* document) {
  if (document) pnlSetCurrentPanelType(document->GetPanelType());
}

CDrawObjPropState* GroupState(const CDrawObj& object, int group, int mode) {
  CDrawObjPropStateList* list = StateListOf(object, group);
  return list ? list->FindState(mode) : nullptr;
}

// The navigation settings of an object whose kind takes navigation joins
// and whose navigation option is on; null otherwise.
qv::objects::KeyNavigation* NavigationJoins(CDrawObj& object) {
  auto* joins = dynamic_cast<qv::objects::KeyNavigation*>(&object);
  return joins && object.IsNavigationEnabled() ? joins : nullptr;
}

// The index into the navigation joins (up, right, down, left) of a
// navigation join id as the configuration tool numbers the directions:
// 251 up, 261 down, 271 left, 281 right (the tool's order, which the tool
// relies on; the grid's rows of those ids follow the stored order, up,
// right, down, left); -1 for another id.
int NavigationSlot(int id) {
  switch (id) {
    case prop::NavigationJoinUp: return 0;
    case prop::NavigationJoinRight: return 2;  // the tool's "down"
    case prop::NavigationJoinDown: return 3;   // the tool's "left"
    case prop::NavigationJoinLeft: return 1;   // the tool's "right"
    default: return -1;
  }
}

// The join a kind of object keeps for a property id of its own (the
// videos' size, place and picture joins, a subpage reference's offsets and
// show, hide and toggle joins, the lists' behaviour joins, an animation's
// run, stop, drive and frame joins): the property catalogue's entry that
// the tool's road reaches, whose accessors read and write it; null for an
// id the object's kind does not keep.
const qv::propgrid::CatalogueEntry* KindJoin(int id, CDrawObj& object) {
  return qv::propgrid::FindField(qv::propgrid::kToolRoad, id, object, nullptr);
}

// The dynamic-graphic joins by their state ids: the catalogue's field of
// the join (the serial path join, the error join or the aspect join), with
// the id's group; 0 for another id.
int DynamicGraphicJoin(int id, int& group) {
  for (group = 0; group < 4; ++group) {
    const int base = id - prop::kStateIdSpan * group;
    if (base == prop::DynamicSerialJoin || base == prop::DynamicErrorJoin || base == prop::DynamicAspectJoin)
      return base;
  }
  group = -1;
  return 0;
}

// The field of a dynamic-graphic join for the group's state: a push button
// keeps them in each state record, an image once for all its states (named
// by groups 0 and 1 only); null where the object keeps none.
const qv::propgrid::CatalogueEntry* DynamicGraphicField(int field, CDrawObj& object, CDrawObjPropState* state,
                                                        int group) {
  const qv::propgrid::CatalogueEntry* e = qv::propgrid::FindField(qv::propgrid::kToolRoad, field, object, state);
  return e && (e->scope == qv::propgrid::Scope::State || group <= 1) ? e : nullptr;
}

// The state record whose image-list join (the analog join that steps the
// state's ".ao" image list) id 1634 names: the group-0 record with the mode
// of a gauge, an image or a push button; null for other ids and kinds.
CDrawObjPropState* ImageListState(const CDrawObj& object, int propertyId, int mode) {
  if (propertyId != prop::ImageListValue) return nullptr;
  const int type = object.GetClassID();
  if (type != kGaugeType && type != kImageType && type != kPushButtonType) return nullptr;
  return GroupState(object, 0, mode);
}

// The state keeps the join as its image's extra value; a gauge keeps one
// per image and its list steps the face (image 0). The image the object
// dialogs have chosen stays chosen.
int ImageListJoin(CDrawObjPropState& state) {
  const int chosen = state.GetSelectedImage();
  state.SelectImage(0);
  const int join = state.GetImageExtra();
  state.SelectImage(chosen);
  return join;
}

void SetImageListJoin(CDrawObjPropState& state, int join) {
  const int chosen = state.GetSelectedImage();
  state.SelectImage(0);
  state.SetImageExtra(join);
  state.SelectImage(chosen);
}

// The group of a state's analog (cursor) join id: 1448 plus 3000 g; -1
// for another id. The state keeps the join as its second state option.
int AnalogJoinGroup(int id) {
  for (int group = 0; group < 4; ++group)
    if (id == prop::StateJoin + 3000 * group) return group;
  return -1;
}

// A state-record id as its group-0 id and its group (the group-g id is the
// group-0 id plus 3000 g); group -1 for an id of no state group.
void SplitStateId(int id, int& base, int& group) {
  group = -1;
  base = id;
  for (int g = 3; g >= 0; --g) {
    const int candidate = id - 3000 * g;
    if (candidate == prop::IndirectTextJoin || candidate == prop::ScrollAnalogJoin ||
        candidate == prop::ScrollDigitalJoin || candidate == prop::ScrollRateHigh ||
        candidate == prop::ScrollDelayHigh || candidate == prop::ScrollModeHigh) {
      base = candidate;
      group = g;
      return;
    }
  }
}

CString HardKeyJoinText(const HARDKEYS& key) {
  const HARDKEYS* source = &key;
  if (key.m_pPageItem && key.m_pDocument && key.m_pPageItem->GetPageData()->m_bUseProjectKeys) {
    const HardKeyArray& keys = key.m_pDocument->GetPrjData()->m_hardKeys;
    if (key.m_nIndex >= 0 && key.m_nIndex < static_cast<int>(keys.size()) && keys[key.m_nIndex])
      source = keys[key.m_nIndex].get();
  }
  return source->m_strJoin;
}

int HardKeyHasJoin(const HARDKEYS& key, const CString& text) {
  if (!text.IsEmpty()) return 1;
  return key.m_pDocument && pnlGetCompilerTypeForPanel(key.m_pDocument->GetPanelType()) == 12 ? 1 : 0;
}

// The join field behind a property id of a page item (other than its
// page join), the project, a widget or an embedded application; null for
// an id the item's kind does not keep.
int* ItemJoinField(int id, CObject* item) {
  if (auto* page = dynamic_cast<CPrjItem*>(item)) {
    CPageData* data = page->GetPageData();
    switch (id) {
      case setting::PageRows + setting::DynamicPathJoin:
      case setting::SubpageRows + setting::DynamicPathJoin: return &data->m_nDynamicPathJoin;
      case setting::PageRows + setting::DynamicErrorJoin:
      case setting::SubpageRows + setting::DynamicErrorJoin: return &data->m_nDynamicErrorJoin;
      // The two caption lines of character pages: the header's and the
      // footer's text joins.
      case setting::PageRows + setting::Row30First:
      case setting::SubpageRows + setting::Row30First: return &data->m_nHeaderJoin;
      case setting::PageRows + setting::Row30Second:
      case setting::SubpageRows + setting::Row30Second: return &data->m_nFooterJoin;
      default: return nullptr;
    }
  }
  if (auto* project = dynamic_cast<CPrjDoc*>(item)) {
    CPrjData* data = project->GetPrjData();
    switch (id) {
      case prop::ToolProjectReturnJoin: return &data->m_nReturnJoin;
      case prop::ToolProjectConnectJoin: return &data->m_nConnectJoin;
      case prop::ToolProjectAnnotationJoin: return &data->m_nAnnotationJoin;
      case prop::ToolProjectErrorJoin: return &data->m_nErrorJoin;
      case prop::ToolProjectCaptureJoin: return &data->m_nCaptureJoin;
      case prop::ToolProjectKeyboardSerialJoin: return &data->m_nKeyboardSerialJoin;
      // The sound joins of the sound manager: feedback, mute, click mute.
      case prop::ToolSoundFeedbackJoin: return &data->m_nDigitalJoin2;
      case prop::ToolSoundMuteJoin: return &data->m_nDigitalJoin3;
      case prop::ToolSoundClickMuteJoin: return &data->m_nDigitalJoin4;
      default: return nullptr;
    }
  }
  if (auto* widget = dynamic_cast<CWidget*>(item)) {
    switch (id) {
      case prop::ToolWidgetLeftJoin: return &widget->m_nJoinLeft;
      case prop::ToolWidgetTopJoin: return &widget->m_nJoinTop;
      case prop::ToolWidgetSerialJoin: return &widget->m_nSerialJoin;
      case prop::ToolWidgetPopupMenuJoin: return &widget->m_nPopupMenuJoin;
      default: return nullptr;
    }
  }
  if (auto* app = dynamic_cast<CEmbedApp*>(item)) {
    switch (id) {
      case prop::ToolAppLeftJoin: return &app->m_nJoinLeft;
      case prop::ToolAppTopJoin: return &app->m_nJoinTop;
      case prop::ToolAppWidthJoin: return &app->m_nJoinWidth;
      case prop::ToolAppHeightJoin: return &app->m_nJoinHeight;
      case prop::ToolAppDigitalJoin: return &app->m_nDigitalJoin;
      case prop::ToolAppOpenCloseJoin: return &app->m_nOpenCloseAnalogJoin;
      case prop::ToolAppSerialJoin: return &app->m_nSerialJoin;
      case prop::ToolAppFileDialogJoin: return &app->m_nFileDialogDigitalJoin;
      case prop::ToolAppDisplayModeJoin: return &app->m_nDisplayModeJoin;
      // The camera viewer's joins, in the order the camera record keeps them.
      case prop::ToolCameraJoin0: return &app->m_cameraJoins[0];
      case prop::ToolCameraJoin1: return &app->m_cameraJoins[1];
      case prop::ToolCameraJoin2: return &app->m_cameraJoins[2];
      case prop::ToolCameraJoin3: return &app->m_cameraJoins[3];
      case prop::ToolCameraJoin4: return &app->m_cameraJoins[4];
      case prop::ToolCameraJoin5: return &app->m_cameraJoins[5];
      case prop::ToolCameraJoin6: return &app->m_cameraJoins[6];
      case prop::ToolCameraJoin9: return &app->m_cameraJoins[9];
      default: return nullptr;
    }
  }
  return nullptr;
}

}  // namespace

// ---- Single ids -------------------------------------------------------------------------

CPrjDoc* CToolPropertyIds::SelectDocumentPanel() const {
  if (!m_link.m_pDocument) return nullptr;
  return pnlSetCurrentPanelType(m_link.m_pDocument->GetPanelType()) == 0 ? m_link.m_pDocument : nullptr;
}

int CToolPropertyIds::GetPropertySignal(int id) const {
  if (!SelectDocumentPanel()) return 0;
  switch (id) {
    case -1: return 1;
    case -2: return 2;
    case -3: return 4;
    default: break;
  }
  if (id < kFirstLibraryId) return 0;
  if (const OwnProperty* own = ListItemProperty(id)) return own->signal;
  const int signal = pnlGetPropSignal(id, "");
  return signal == 0 && id == prop::DigitalJoin ? 1 : signal;
}

CString CToolPropertyIds::GetPropertyName(int id) const {
  if (!SelectDocumentPanel()) return CString();
  if (id < kFirstLibraryId) return ScriptPropertyName(id) ? CString(ScriptPropertyName(id)) : CString();
  if (const OwnProperty* own = ListItemProperty(id)) return own->name;
  const CString name = LibraryText(pnlGetPropertyName, id);
  return name.IsEmpty() && id == prop::DigitalJoin ? CString("Digital Press") : name;
}

CString CToolPropertyIds::GetPropertyShortName(int id) const {
  if (!SelectDocumentPanel()) return CString();
  if (id < kFirstLibraryId) return ScriptPropertyName(id) ? CString(ScriptPropertyName(id)) : CString();
  if (const OwnProperty* own = ListItemProperty(id)) return own->name;
  const CString name = LibraryText(pnlGetPropertyShortName, id);
  return name.IsEmpty() && id == prop::DigitalJoin ? CString("Press") : name;
}

CString CToolPropertyIds::GetPropertyDecription(int id) const {
  if (!SelectDocumentPanel() || id < kFirstLibraryId || ListItemProperty(id)) return CString();
  return LibraryText(pnlGetPropDescription, id);
}

int CToolPropertyIds::GetPropertyHasInput(int id) const {
  if (!SelectDocumentPanel() || pnlGetFeedbackType() != 2) return 0;
  if (id < kFirstLibraryId) return id >= -3 ? 1 : 0;
  if (ListItemProperty(id)) return 1;
  const int io = pnlGetPropIO(id, "");
  return io == 1 || io == 3 ? 1 : 0;
}

int CToolPropertyIds::GetPropertyHasOutput(int id) const {
  if (!SelectDocumentPanel()) return 0;
  if (id < kFirstLibraryId) return id == -1 ? 1 : 0;
  if (ListItemProperty(id)) return id == prop::ItemDigitalJoin ? 1 : 0;
  const int io = pnlGetPropIO(id, "");
  return io == 2 || io == 3 || id == prop::DigitalJoin ? 1 : 0;
}

int CToolPropertyIds::GetPropertyIsSynchronizable(int id) const {
  if (!SelectDocumentPanel() || id < kFirstLibraryId) return 0;
  return pnlGetPropSynchronize(id, "");
}

// ---- What an item offers -------------------------------------------------------------------

CString CToolPropertyIds::FilterPropertyList(const CString& list, const std::vector<int>& excluded,
                                             std::vector<int>* ids) {
  std::vector<CString> pieces;
  SplitRecordText(list, kListSeparator, pieces);
  CString result;
  for (const CString& piece : pieces) {
    if (piece.IsEmpty()) continue;
    const int value = std::atoi(piece);
    if (std::find(excluded.begin(), excluded.end(), value) != excluded.end()) continue;
    if (!result.IsEmpty()) result += kListSeparator;
    result += piece;
    if (ids) ids->push_back(value);
  }
  return result;
}

CString CToolPropertyIds::GetObjectProperties(int id, int group, int mode, CObject* item, std::vector<int>* ids) const {
  if (!item && id > kNoItemId) {
    item = m_link.FindObject(id);
    if (!item) return CString();
  }
  char buffer[kPropertyBufferSize] = {};
  std::vector<int> excluded;
  auto query = [&](int first, int second, int fifth) {
    if (!pnlGetObjProps(first, second, buffer, kPropertyBufferSize, fifth, "")) return false;
    buffer[kPropertyBufferSize - 1] = '\0';
    return true;
  };
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    MakePanelCurrent(ObjectDocument(object));
    // A scripted control offers the join of the object property grid's
    // current row: by the row's type code a press (-1), an analog input
    // (-2) or an indirect text (-3); nothing without such a row.
    if (object->GetClassID() == kScriptedControlType) {
      const CString list = ScriptedRowPropertyId(m_link.GridRowPropertyOf(*object));
      return FilterPropertyList(list, {}, ids);
    }
    const int codes[] = {4, 5, 8, 9};
    const bool stateGroup = group >= 0 && group <= 3;
    const int code = stateGroup ? codes[group] : 3;
    if (!query(object->GetClassID(), code, code)) return CString();
    CDrawObjPropState* state = stateGroup ? GroupState(*object, group, mode) : nullptr;
    if (!object->IsNavigationEnabled())
      excluded.insert(excluded.end(), {prop::NavigationJoinUp, prop::NavigationJoinRight, prop::NavigationJoinDown,
                                       prop::NavigationJoinLeft});
    if (state) {
      excluded.push_back(group == 0 ? prop::ScrollAnalogJoin : prop::ScrollAnalogJoin + prop::kStateIdSpan);
      if (CPrjDoc* document = ObjectDocument(object);
          document && !pnlHasDynamicGraphicForPanel(document->GetPanelType()))
        for (int k = prop::DynamicGraphicFirst; k <= prop::DynamicAspectJoin; ++k)
          excluded.push_back(group == 0 ? k : k + prop::kStateIdSpan);
    }
    return FilterPropertyList(buffer, excluded, ids);
  }
  if (auto* key = dynamic_cast<HARDKEYS*>(item)) {
    return key->m_pDocument && pnlIsSupportHardButtonJoinForPanel(key->m_pDocument->GetPanelType())
               ? FilterPropertyList("4", excluded, ids)
               : CString();
  }
  if (dynamic_cast<CScrollListChildItem*>(item)) return FilterPropertyList("2703", excluded, ids);
  if (dynamic_cast<CVerticalScrollListChildItem*>(item)) return FilterPropertyList("2703;2706;2756", excluded, ids);
  if (!item) item = m_link.m_pCurrentPage;
  if (auto* page = dynamic_cast<CPrjItem*>(item)) {
    MakePanelCurrent(page->GetDocument());
    const bool popup = page->IsSubpage() != 0;
    if (!query(popup ? 21 : 22, 1, popup ? 10 : 2)) return CString();
    if (!pnlHasDynamicGraphic())
      for (int k = 350; k <= 354; ++k) excluded.push_back((popup ? 30000 : 20000) + k);
    return FilterPropertyList(buffer, excluded, ids);
  }
  if (auto* project = dynamic_cast<CPrjDoc*>(item)) {
    MakePanelCurrent(project);
    return query(1, 1, 1) ? FilterPropertyList(buffer, excluded, ids) : CString();
  }
  if (auto* widget = dynamic_cast<CWidget*>(item)) {
    MakePanelCurrent(dynamic_cast<CPrjDoc*>(widget->GetDocument()));
    return query(34, 1, 7) ? FilterPropertyList(buffer, excluded, ids) : CString();
  }
  if (auto* app = dynamic_cast<CEmbedApp*>(item)) {
    MakePanelCurrent(dynamic_cast<CPrjDoc*>(app->GetDocument()));
    if (!query(30, 1, 6)) return CString();
    // The camera viewer's joins, for no other application.
    if (app->m_nAppType != 23)
      excluded.insert(excluded.end(),
                      {prop::ToolCameraJoin5, prop::ToolCameraJoin0, prop::ToolCameraJoin4, prop::ToolCameraJoin2,
                       prop::ToolCameraJoin3, prop::ToolCameraJoin9, prop::ToolCameraJoin1, prop::ToolCameraJoin6});
    return FilterPropertyList(buffer, excluded, ids);
  }
  return CString();
}

// ---- The joins behind the ids --------------------------------------------------------------

int CToolPropertyIds::GetDrawObjPropertyJoin(int propertyId, CDrawObj& object, int mode) {
  const int type = object.GetClassID();
  if (type == kScriptedControlType) return 0;
  if (const qv::propgrid::CatalogueEntry* join = KindJoin(propertyId, object)) return join->get(object, nullptr);
  if (CDrawObjPropState* state = ImageListState(object, propertyId, mode)) return ImageListJoin(*state);
  if (const int group = AnalogJoinGroup(propertyId); group >= 0) {
    const CDrawObjPropState* state = GroupState(object, group, mode);
    return state ? state->GetSecondStateOption() : 0;
  }
  // A slider's press is its digital join (its main join is analog).
  if (auto* slider = dynamic_cast<CPanelSlider*>(&object); slider && propertyId == 4)
    return slider->m_digitalJoin.GetNumber();
  int graphicGroup = -1;
  if (const int field = DynamicGraphicJoin(propertyId, graphicGroup)) {
    CDrawObjPropState* state = GroupState(object, graphicGroup, mode);
    const qv::propgrid::CatalogueEntry* e = DynamicGraphicField(field, object, state, graphicGroup);
    return e ? e->get(object, state) : 0;
  }
  switch (propertyId) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 94: return object.GetMainJoin();
    case 27: {
      const int join = object.GetMainJoin();
      return IsObject2D(&object, nullptr) && join > 0 ? join + 1 : 0;
    }
    case prop::ModeJoin: return object.m_nInactiveModeJoin;
    case prop::ModeJoin + 3000: return object.m_nActiveModeJoin;
    default: break;
  }
  if (const int slot = NavigationSlot(propertyId); slot >= 0) {
    qv::objects::KeyNavigation* joins = NavigationJoins(object);
    return joins ? joins->m_nNavJoin[slot] : 0;
  }
  int base = 0, group = -1;
  SplitStateId(propertyId, base, group);
  if (group < 0) return 0;
  CDrawObjPropState* state = GroupState(object, group, mode);
  if (!state) return 0;
  switch (base) {
    case prop::IndirectTextJoin: return state->GetIndirectTextFlag() ? state->GetIndirectTextJoin() : 0;
    // The text's scroll rate, delay and mode joins.
    case prop::ScrollRateHigh: return state->GetScrollRateJoin();
    case prop::ScrollDelayHigh: return state->GetScrollDelayJoin();
    case prop::ScrollModeHigh: return state->GetScrollModeJoin();
    default: return state->GetScrollingTextJoin();
  }
}

int CToolPropertyIds::SetDrawObjPropertyJoin(int propertyId, int join, CDrawObj& object, int mode, int* indirect) {
  const int asked = indirect ? *indirect : 0;
  if (indirect) *indirect = 0;
  if (const qv::propgrid::CatalogueEntry* field = KindJoin(propertyId, object)) {
    field->set(object, nullptr, join);
    return 1;
  }
  if (CDrawObjPropState* state = ImageListState(object, propertyId, mode)) {
    SetImageListJoin(*state, join);
    return 1;
  }
  if (const int group = AnalogJoinGroup(propertyId); group >= 0) {
    CDrawObjPropState* state = GroupState(object, group, mode);
    if (!state) return 0;
    state->SetSecondStateOption(join);
    return 1;
  }
  if (auto* slider = dynamic_cast<CPanelSlider*>(&object); slider && propertyId == 4) {
    slider->m_digitalJoin.SetNumber(join);
    // The join the tool set is the object's own, listed with its joins.
    object.m_bPanelDescribedJoin = 0;
    return 1;
  }
  int graphicGroup = -1;
  if (const int field = DynamicGraphicJoin(propertyId, graphicGroup)) {
    CDrawObjPropState* state = GroupState(object, graphicGroup, mode);
    const qv::propgrid::CatalogueEntry* e = DynamicGraphicField(field, object, state, graphicGroup);
    if (!e) return 0;
    e->set(object, state, join);
    return 1;
  }
  switch (propertyId) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      object.GetMainJoinRecord().SetNumber(join);
      object.m_bPanelDescribedJoin = 0;
      return 1;
    case 94: object.GetMainJoinRecord().SetNumber(join); return 1;
    case prop::ModeJoin: object.m_nInactiveModeJoin = join; return 1;
    case prop::ModeJoin + 3000: object.m_nActiveModeJoin = join; return 1;
    default: break;
  }
  if (const int slot = NavigationSlot(propertyId); slot >= 0) {
    qv::objects::KeyNavigation* joins = NavigationJoins(object);
    if (!joins) return 0;
    joins->m_nNavJoin[slot] = join;
    return 1;
  }
  int base = 0, group = -1;
  SplitStateId(propertyId, base, group);
  if (group < 0) return 0;
  // States kept in step are written in every group that has the mode.
  std::vector<CDrawObjPropState*> states;
  if (object.SupportsStateSync() && object.m_bSyncStates) {
    for (int g = 0; g < 4; ++g)
      if (CDrawObjPropState* state = GroupState(object, g, mode)) states.push_back(state);
  }
  if (states.empty()) {
    if (group >= 2 && !StateListOf(object, group)) return 0;
    if (CDrawObjPropState* state = GroupState(object, group, mode)) states.push_back(state);
  }
  for (CDrawObjPropState* state : states) {
    if (base != prop::IndirectTextJoin) {
      if (base == prop::ScrollRateHigh)
        state->SetScrollRateJoin(join);
      else if (base == prop::ScrollDelayHigh)
        state->SetScrollDelayJoin(join);
      else if (base == prop::ScrollModeHigh)
        state->SetScrollModeJoin(join);
      else
        state->SetScrollingTextJoin(join);
      continue;
    }
    state->SetIndirectTextJoin(join);
    if (asked) {
      const int on = join != 0 ? 1 : 0;
      if ((state->GetIndirectTextFlag() ? 1 : 0) != on) {
        state->SetIndirectTextFlag(on);
        if (indirect) *indirect = 1;
      }
    }
  }
  return 1;
}

namespace {

// The half of the second caption line's packed value (the footer's two
// indicator joins) that a page id names: 1 the upper 16 bits, 0 the lower,
// -1 for another id.
int PackedCaptionHalf(int propertyId) {
  switch (propertyId) {
    case 20627:
    case 30627: return 1;
    case 20629:
    case 30629: return 0;
    default: return -1;
  }
}

// The panel's initial value of a page property (ids 20700-20702) for the
// kind of page the tree shows; 0 when the panel has none.
int PageInitialValue(int propertyId, const CPrjItem& page) {
  if (propertyId < 20700 || propertyId > 20702) return 0;
  MakePanelCurrent(page.GetDocument());
  char buffer[20] = {};
  if (pnlGetPropInitialValue(propertyId, buffer, sizeof buffer, page.GetTreeImageIndex(), 0, "") != 2) return 0;
  buffer[sizeof buffer - 1] = '\0';
  return std::atoi(buffer);
}

}  // namespace

int CToolPropertyIds::GetItemPropertyJoin(int propertyId, CObject* item) const {
  if (!item) item = m_link.m_pCurrentPage;
  if (auto* page = dynamic_cast<CPrjItem*>(item)) {
    if (propertyId == 20001) return page->GetPageJoin();
    if (const int half = PackedCaptionHalf(propertyId); half >= 0) {
      const DWORD packed = page->GetPageData()->m_nIndicatorJoins;
      return static_cast<int>(half ? packed >> 16 : packed & 0xFFFF);
    }
    if (propertyId >= 20700 && propertyId <= 20702) return PageInitialValue(propertyId, *page);
  }
  const int* field = ItemJoinField(propertyId, item);
  return field ? *field : 0;
}

int CToolPropertyIds::SetItemPropertyJoin(int propertyId, int join, CObject*& item, CPrjDoc** document) {
  if (!item) item = m_link.m_pCurrentPage;
  auto* page = dynamic_cast<CPrjItem*>(item);
  if (!page) {
    // The project, a widget or an embedded application: the field of the id.
    int* field = ItemJoinField(propertyId, item);
    if (!field) return 0;
    if (document) {
      if (auto* project = dynamic_cast<CPrjDoc*>(item))
        *document = project;
      else if (auto* widget = dynamic_cast<CWidget*>(item))
        *document = dynamic_cast<CPrjDoc*>(widget->GetDocument());
      else if (auto* app = dynamic_cast<CEmbedApp*>(item))
        *document = dynamic_cast<CPrjDoc*>(app->GetDocument());
    }
    *field = join;
    return 1;
  }
  if (document) *document = page->GetDocument();
  if (const int half = PackedCaptionHalf(propertyId); half >= 0) {
    DWORD& packed = page->GetPageData()->m_nIndicatorJoins;
    const DWORD value = static_cast<DWORD>(join) & 0xFFFF;
    packed = half ? (packed & 0xFFFF) | (value << 16) : (packed & 0xFFFF0000) | value;
    return 1;
  }
  if (propertyId != 20001) {
    int* field = ItemJoinField(propertyId, page);
    if (!field) return 0;
    *field = join;
    return 1;
  }
  page->SetPageJoin(join);
  if (CPrjDoc* owner = page->GetDocument()) owner->Notify(qv::document::CDocumentEvent::kPageRenamed, page, nullptr);
  return 1;
}

int CToolPropertyIds::GetObjectPropertyJoin(int id, int propertyId, int mode, CObject* item) const {
  if (!item && id > kNoItemId) {
    item = m_link.FindObject(id);
    if (!item) return 0;
  }
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    // A scripted control's join is the value of the grid's current row
    // when that row is a join.
    if (object->GetClassID() == kScriptedControlType) return ScriptedRowJoin(m_link.GridRowPropertyOf(*object));
    return GetDrawObjPropertyJoin(propertyId, *object, mode);
  }
  if (auto* key = dynamic_cast<HARDKEYS*>(item)) {
    const CString text = HardKeyJoinText(*key);
    if (!HardKeyHasJoin(*key, text)) return key->m_nIndex + 1;
    return text.CompareNoCase("None") == 0 ? 0 : static_cast<int>(std::atol(text));
  }
  // A scrolling list's item keeps its one join whatever the id; a vertical
  // list's item its digital join, its icons' joins or (any other id) its
  // serial join.
  int join = 0;
  if (dynamic_cast<CScrollListChildItem*>(item)) {
    qv::propgrid::ReadItemField(qv::propgrid::kToolRoad, prop::ItemDigitalJoin, *item, join);
    return join;
  }
  if (auto* row = dynamic_cast<CVerticalScrollListChildItem*>(item)) {
    switch (propertyId) {
      case prop::ItemIconJoin: return row->GetIconAnalogJoin(0);
      case prop::ItemActiveIconJoin: return row->GetIconAnalogJoin(1);
      case prop::ItemHighlightIconJoin: return row->GetIconAnalogJoin(2);
      case prop::ItemSelectIconJoin: return row->GetIconAnalogJoin(3);
      default:
        qv::propgrid::ReadItemField(qv::propgrid::kToolRoad,
                                    propertyId == prop::ItemDigitalJoin ? prop::ItemDigitalJoin : prop::ItemSerialJoin,
                                    *item, join);
        return join;
    }
  }
  return GetItemPropertyJoin(propertyId, item);
}

int CToolPropertyIds::SetObjectPropertyJoin(int id, int propertyId, int join, int mode, CObject* item, int* indirect) {
  if (!item && id > kNoItemId) {
    item = m_link.FindObject(id);
    if (!item) return 0;
  }
  CPrjDoc* document = nullptr;
  int stored = 0;
  auto* object = dynamic_cast<CDrawObj*>(item);
  if (object) {
    document = ObjectDocument(object);
    stored = SetDrawObjPropertyJoin(propertyId, join, *object, mode, indirect);
  } else if (auto* key = dynamic_cast<HARDKEYS*>(item)) {
    document = key->m_pDocument;
    key->m_strJoin.Format("%d", join);
    stored = 1;
  } else if (auto* scrollRow = dynamic_cast<CScrollListChildItem*>(item)) {
    document = ObjectDocument(scrollRow->GetOwner());
    qv::propgrid::WriteItemField(qv::propgrid::kToolRoad, prop::ItemDigitalJoin, *scrollRow, join);
    stored = 1;
  } else if (auto* row = dynamic_cast<CVerticalScrollListChildItem*>(item)) {
    document = ObjectDocument(row->GetOwner());
    switch (propertyId) {
      case prop::ItemIconJoin: row->SetIconAnalogJoin(0, join); break;
      case prop::ItemActiveIconJoin: row->SetIconAnalogJoin(1, join); break;
      case prop::ItemHighlightIconJoin: row->SetIconAnalogJoin(2, join); break;
      case prop::ItemSelectIconJoin: row->SetIconAnalogJoin(3, join); break;
      default:
        qv::propgrid::WriteItemField(qv::propgrid::kToolRoad,
                                     propertyId == prop::ItemDigitalJoin ? prop::ItemDigitalJoin : prop::ItemSerialJoin,
                                     *row, join);
        break;
    }
    stored = 1;
  } else {
    if (item && m_link.GetItemKind(item) == -1) return 0;
    stored = SetItemPropertyJoin(propertyId, join, item, &document);
  }
  if (!stored) return 0;
  if (document) {
    document->SetProjectModified(TRUE, TRUE);
    if (m_link.m_bRefreshViews && object)
      document->Notify(qv::document::CDocumentEvent::kObjectChanged, dynamic_cast<CPrjItem*>(object->GetPageItem()),
                       object, ViewUpdate::kEverything);
    document->RefreshJoinManager();
  }
  return stored;
}

// ---- States and modes -------------------------------------------------------------------------

int CToolPropertyIds::IsObject2D(const CObject* item, int* supported) {
  if (supported) *supported = 0;
  auto* object = dynamic_cast<const CDrawObj*>(item);
  if (!object || (object->GetClassID() != kSliderType && object->GetClassID() != kGaugeType)) return 0;
  if (supported) *supported = 1;
  // The first record of the inactive state group: its two-dimensional
  // style value (the "1-D"/"2-D" line style, the state's Dimension) and
  // its two-dimensional enable value (the indicator type: a bar is never
  // two-dimensional, the gauge page makes it a line) both
  // nonzero.
  const auto* state =
      dynamic_cast<const qv::model::GaugeLikePropState*>(const_cast<CDrawObj*>(object)->GetInactivePropState(0));
  return state && state->m_nLineStyle != 0 && state->m_nBarOrLine != 0 ? 1 : 0;
}

CString CToolPropertyIds::GetObjectStateList(int id, CDrawObj* object, std::vector<int>* states) const {
  if (!object) object = dynamic_cast<CDrawObj*>(m_link.FindObject(id));
  return object ? ObjectStateList(*object, states) : CString();
}

CString CToolPropertyIds::ObjectStateList(CDrawObj& drawObj, std::vector<int>* states) {
  CDrawObj* object = &drawObj;
  if (object->GetClassID() == kScriptedControlType) return CString();
  CString list;
  const int type = object->GetClassID();
  auto add = [&](int state) {
    if (state > 0 || !list.IsEmpty()) list += kListSeparator;
    list += DecimalText(state);
    if (states) states->push_back(state);
  };
  if (type != 25 && type != 4 && type != kSubpageReferenceType) add(0);
  if (object->HasActiveState() && type != kSliderType) add(1);
  if (object->GetHighlightedInactiveStateList()) add(2);
  if (object->GetHighlightedActiveStateList()) add(3);
  return list;
}

CString CToolPropertyIds::GetObjectModes(int id, int group, CDrawObj* object, std::vector<int>* modes) const {
  if (!object) object = dynamic_cast<CDrawObj*>(m_link.FindObject(id));
  if (!object || object->GetClassID() == kScriptedControlType || group < 0 || group > 3) return CString();
  const int count = std::max(1, group % 2 == 0 ? object->m_nInactiveStateCount : object->m_nActiveStateCount);
  CDrawObjPropStateList* list = StateListOf(*object, group);
  if (count == 1 || !list) {
    if (modes) modes->push_back(0);
    return "0";
  }
  CString text;
  int walked = 0;
  for (POSITION pos = list->GetHeadPosition(); pos && walked < count; ++walked) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (!text.IsEmpty()) text += kListSeparator;
    text += DecimalText(state->GetMode());
    if (modes) modes->push_back(state->GetMode());
  }
  return text;
}

// ---- Property entries of records ------------------------------------------------------------

void CToolPropertyIds::AppendScriptPropertyRecords(const CProperty& root, CString& record) {
  int number = 0;
  CString list;
  const auto entry = [&](const char* suffix, const CString& value) {
    CString key;
    key.Format("PP%d%s", number, suffix);
    record += FormatRecordEntry(key, value);
  };
  const auto flag = [](bool on) { return CString(on ? "1" : "0"); };
  // The entries every numbered row ends with.
  const auto tail = [&] {
    entry("BUILTIN", "0");
    entry("MASTER", CString());
    entry("SLAVES", CString());
    list += DecimalText(number) + ";";
  };
  std::function<void(const CProperty&)> walk = [&](const CProperty& node) {
    for (int i = 0; i < node.GetChildCount(); ++i) {
      const CProperty& row = *node.GetChildAt(i);
      const int kind = row.GetKind();
      if (kind == 0) {
        walk(row);
        continue;
      }
      const CString path = row.GetNamePath(".");
      if (!ScriptedRowPropertyId(&row).IsEmpty()) {
        ++number;
        entry("NAME", path);
        entry("DISPLAYNAME", row.GetDisplayName());
        entry("CONTAINER", CString());
        entry("DESCR", row.GetDescription());
        entry("INPUT", flag(kind == 7 || kind == 8 || kind == 9 || kind == 26 || kind == 28 || kind == 30));
        entry("OUTPUT", flag(kind == 7 || kind == 8 || kind == 9 || kind == 27 || kind == 29 || kind == 31));
        entry("SYNC", "0");
        const CString id = ScriptedRowPropertyId(&row);
        entry("JOINTYPE", id == "-1" ? "1" : id == "-2" ? "2" : "4");
        const CString value = row.GetValue();
        entry("JOIN", value.IsEmpty() || value.CompareNoCase("None") == 0 ? CString("0") : value);
        entry("BUTTON", flag(kind == 8));
        tail();
      } else if (kind == 14) {
        // The graphic's record: |handle|serial path join|path|error join|...
        std::vector<std::string> fields;
        const std::string text = row.GetEditorText().GetString();
        for (std::size_t from = 0, bar = 0; bar != std::string::npos; from = bar + 1) {
          bar = text.find('|', from);
          fields.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        }
        const auto field = [&](std::size_t at) { return at + 1 < fields.size() ? fields[at + 1] : std::string("0"); };
        const CDrawObj* owner = row.GetOwningObject();
        const CPrjDoc* document = owner ? dynamic_cast<const CPrjDoc*>(owner->GetDocument()) : nullptr;
        const auto shortName = [&](int id, const char* none) {
          if (!document) return CString(none);
          char buffer[200] = {};
          pnlGetPropertyShortName(id, buffer, sizeof buffer, document->GetPanelType());
          return CString(buffer);
        };
        for (const bool error : {false, true}) {
          ++number;
          entry("NAME", path + (error ? ".Error" : ".Path"));
          entry("DISPLAYNAME", error ? shortName(prop::DynamicErrorJoin, "Dynamic Graphic Error")
                                     : shortName(prop::DynamicSerialJoin, "Dynamic Graphic Path"));
          entry("CONTAINER", path);
          entry("DESCR", row.GetDescription());
          entry("INPUT", flag(!error));
          entry("OUTPUT", flag(error));
          entry("SYNC", "0");
          entry("JOINTYPE", error ? "2" : "4");
          entry("JOIN", DecimalText(std::atoi(field(error ? 3 : 1).c_str())));
          entry("BUTTON", "0");
          tail();
        }
      }
    }
  };
  walk(root);
  record += FormatRecordEntry("PP", list);
}

void CToolPropertyIds::AppendPropertyRecords(CObject* item, CString& record, int exact, const CString& listIn,
                                             const std::vector<int>& ids, int mode, const CString& prefix) const {
  CDrawObj* object = dynamic_cast<CDrawObj*>(item);
  CDrawObj* owner = object ? object : ListOf(item);
  const bool keyItem = dynamic_cast<HARDKEYS*>(item) != nullptr;
  const bool objectOrListItem = owner != nullptr;
  const BOOL twoD = owner && IsObject2D(owner, nullptr);
  CString list = listIn;
  const CString pp = prefix + "PP";
  auto entry = [&](int id, const char* suffix, const CString& value) {
    CString key;
    key.Format("%s%d%s", pp.GetString(), id, suffix);
    record += FormatRecordEntry(key, value);
  };
  auto flag = [](int on) { return CString(on ? "1" : "0"); };
  for (int id : ids) {
    const int join = GetObjectPropertyJoin(0, id, mode, item);
    CString path;
    if (exact && owner && owner->GetPropertyTree()) {
      if (const CProperty* row = owner->GetPropertyTree()->FindPropertyByIdAndItem(id, 0, 0))
        path = row->GetNamePath(".");
    }
    entry(id, "NAME", GetPropertyName(id));
    entry(id, "DISPLAYNAME", GetPropertyShortName(id));
    entry(id, "PATH", path);
    entry(id, "CONTAINER", CString());
    entry(id, "DESCR", GetPropertyDecription(id));
    entry(id, "INPUT", flag(keyItem ? 0 : GetPropertyHasInput(id)));
    entry(id, "OUTPUT", flag(GetPropertyHasOutput(id)));
    entry(id, "SYNC", flag(GetPropertyIsSynchronizable(id)));
    entry(id, "JOINTYPE", DecimalText(GetPropertySignal(id)));
    entry(id, "INTERNALJOIN", DecimalText(join));
    entry(id, "JOIN", DecimalText(join));
    entry(id, "BUTTON",
          flag(id == prop::ItemDigitalJoin ||
               (id == prop::DigitalJoin && !(object && object->GetClassID() == kSliderType))));
    static constexpr int kBuiltIn[] = {prop::ToolListTopItemJoin,
                                       prop::ToolListShownCountJoin,
                                       prop::ToolListExternalItemJoin,
                                       prop::ToolListExternalHighlightJoin,
                                       prop::ToolListExternalTopHighlightJoin,
                                       prop::ToolListLocalDigitalJoin,
                                       prop::ToolListHideBarJoin,
                                       prop::ScrollRateHigh,
                                       prop::ScrollDelayHigh,
                                       prop::ListJoin,
                                       prop::ScrollRateHigh + prop::kStateIdSpan,
                                       prop::ScrollDelayHigh + prop::kStateIdSpan,
                                       prop::ScrollRateHigh + 2 * prop::kStateIdSpan,
                                       prop::ScrollDelayHigh + 2 * prop::kStateIdSpan,
                                       prop::ScrollRateHigh + 3 * prop::kStateIdSpan,
                                       prop::ScrollDelayHigh + 3 * prop::kStateIdSpan};
    entry(id, "BUILTIN", flag(std::find(std::begin(kBuiltIn), std::end(kBuiltIn), id) != std::end(kBuiltIn)));
    entry(id, "MASTER", CString());
    const bool slave = twoD && (id == prop::AnalogJoinSecond || id == prop::AnalogJoinThird);
    if (!objectOrListItem)
      entry(id, "SLAVES", CString());
    else if (slave)
      entry(id, "SLAVES", "27;");
    if (slave) {
      entry(27, "NAME", GetPropertyName(id) + " (2-D)");
      entry(27, "DISPLAYNAME", GetPropertyShortName(id) + " (2-D)");
      entry(27, "CONTAINER", CString());
      entry(27, "DESCR", GetPropertyDecription(id));
      entry(27, "SYNC", "0");
      entry(27, "INPUT", flag(keyItem ? 0 : GetPropertyHasInput(id)));
      entry(27, "OUTPUT", flag(GetPropertyHasOutput(id)));
      entry(27, "JOINTYPE", DecimalText(GetPropertySignal(id)));
      entry(27, "JOIN", DecimalText(join));
      entry(27, "BUTTON", "0");
      entry(27, "BUILTIN", "0");
      entry(27, "MASTER", DecimalText(id));
      entry(27, "SLAVES", CString());
      if (!list.IsEmpty() && list.Right(1) != kListSeparator) list += kListSeparator;
      list += "27;";
    }
  }
  record += FormatRecordEntry(pp, list);
}

// ---- The joins a page object or a page uses ------------------------------------------------------

namespace {

void CollectObjectJoins(const CToolPropertyIds& ids, CDrawObj& object, CConfigToolLink::JoinSets& joins);

void CollectChildItemJoins(const CToolPropertyIds& ids, CDrawObj& object, CConfigToolLink::JoinSets& joins) {
  if (!HasChildItems(object)) return;
  for (int i = 0; i < ChildItemCount(object); ++i) {
    CObject* child = ChildItemAt(object, i);
    int join = 0;
    if (auto* inner = dynamic_cast<CDrawObj*>(child)) {
      CollectObjectJoins(ids, *inner, joins);
    } else if (dynamic_cast<CScrollListChildItem*>(child)) {
      qv::propgrid::ReadItemField(qv::propgrid::kToolRoad, prop::ItemDigitalJoin, *child, join);
      if (join > 0) joins[1].insert(join);
    } else if (dynamic_cast<CVerticalScrollListChildItem*>(child)) {
      if (qv::propgrid::ReadItemField(qv::propgrid::kToolRoad, prop::ItemDigitalJoin, *child, join) && join > 0)
        joins[1].insert(join);
      join = 0;
      if (qv::propgrid::ReadItemField(qv::propgrid::kToolRoad, prop::ItemSerialJoin, *child, join) && join > 0)
        joins[4].insert(join);
    }
  }
}

void CollectObjectJoins(const CToolPropertyIds& ids, CDrawObj& object, CConfigToolLink::JoinSets& joins) {
  // The object level (group -1, mode 0) first, then each state group with
  // its modes.
  std::vector<std::pair<int, std::vector<int>>> groups = {{-1, {0}}};
  std::vector<int> states;
  CToolPropertyIds::ObjectStateList(object, &states);
  for (const int group : states) {
    std::vector<int> modes;
    ids.GetObjectModes(0, group, &object, &modes);
    groups.emplace_back(group, std::move(modes));
  }
  for (const auto& [group, modes] : groups) {
    for (const int mode : modes) {
      std::vector<int> properties;
      ids.GetObjectProperties(0, group, mode, &object, &properties);
      for (const int id : properties)
        joins[ids.GetPropertySignal(id)].insert(CToolPropertyIds::GetDrawObjPropertyJoin(id, object, mode));
    }
  }
  CollectChildItemJoins(ids, object, joins);
}

}  // namespace

CConfigToolLink::JoinSets CToolLink::GetJoinsOf(const CObject* pageOrObject) const {
  JoinSets joins;
  // The walk only reads the item; the property lists take it as it is kept.
  CObject* item = const_cast<CObject*>(pageOrObject);
  const CToolPropertyIds ids(*this);
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    CollectObjectJoins(ids, *object, joins);
  } else if (auto* page = dynamic_cast<CPrjItem*>(item)) {
    std::vector<int> properties;
    ids.GetObjectProperties(-1, -1, 0, page, &properties);
    for (const int id : properties) joins[ids.GetPropertySignal(id)].insert(ids.GetItemPropertyJoin(id, page));
  }
  return joins;
}

}  // namespace qv::automation
