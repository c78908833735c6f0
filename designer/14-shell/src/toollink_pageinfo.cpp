// The fields of a page item, widget or embedded application the
// configuration tool sets (KEY=value).
#include <cstdlib>
#include <filesystem>
#include "qvcore/paths.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/pagedata.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvobjects/projectapps.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvmodel/scrolllistitem.h"
#include "qvdocument/resourceitem.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvshell/toolpagerecords.h"
#include "qvshell/toollink.h"
#include "qvshell/toolrecords.h"
#include "toolitems.h"
#include "qvshell/toolpropertyids.h"

namespace qv::automation {

using namespace toolitems;

int CToolPageRecords::SetPageInfo(const CString& path, const CString& keysText, const CString& valuesText) {
  int kind = -1;
  CObject* item = nullptr;
  if (m_link.FindPageItem(path, &kind, &item).IsEmpty() || kind == -2 || !item) return answer::kRefused;
  std::vector<CString> keys, values;
  ParseRecord(keysText, valuesText, keys, values);
  if (keys.size() != values.size()) return answer::kRefused;
  auto* page = dynamic_cast<CPrjItem*>(item);
  auto* widget = dynamic_cast<CWidget*>(item);
  auto* app = dynamic_cast<CEmbedApp*>(item);
  CPrjDoc* document = page     ? page->GetDocument()
                      : widget ? dynamic_cast<CPrjDoc*>(widget->GetDocument())
                               : dynamic_cast<CPrjDoc*>(app->GetDocument());

  int result = 0;
  std::vector<int> selection;
  BOOL selectOnly = TRUE;
  BOOL showInGrid = FALSE;
  int toggle = 1;
  bool changed = false;
  bool keysChanged = false;
  int nonModifying = 0;
  std::vector<std::pair<CString, CString>> joins;
  for (size_t i = 0; i < keys.size() && result == 0; ++i) {
    const CString& k = keys[i];
    const CString& v = values[i];
    CPageData* data = page ? page->GetPageData() : nullptr;
    if (k == "DESCR" && page) {
      data->m_strDescription = v;
    } else if (k == "LOCALFEEDBACK" && page) {
      data->m_bVirtualFeedback = ReadNumber(v);
    } else if (k == "COMPILE" && (page || widget)) {
      if (page) {
        const bool on = IsOn(v);
        if (!on && document && (page->GetPageName() == document->GetFirstPageName() || data->m_nKind == 6))
          result = answer::kNoSuchItem;
        else
          page->SetCompileFlag(on ? TRUE : FALSE);
      } else {
        widget->m_bCompile = IsOn(v) ? 1 : 0;
      }
    } else if ((k == "WIDTH" || k == "HEIGHT") && (page || app)) {
      if (page) {
        if (!CanSizePage(*page))
          result = answer::kRefused;
        else
          (k == "WIDTH" ? data->m_nWidth : data->m_nHeight) = ReadNumber(v);
      } else {
        (k == "WIDTH" ? app->m_nWidth : app->m_nHeight) = ReadNumber(v);
      }
    } else if ((k == "LEFT" || k == "TOP") && (widget || app)) {
      int& field =
          widget ? (k == "LEFT" ? widget->m_nLeft : widget->m_nTop) : (k == "LEFT" ? app->m_nLeft : app->m_nTop);
      field = ReadNumber(v);
    } else if (k == "RESIZE_MODE" && page) {
      const int mode = ReadNumber(v);
      if (mode < 0 || mode > 2)
        result = answer::kNoSuchItem;
      else
        page->SetPageResizeMode(mode);
    } else if (k == "HKUSINGPRJ" && page) {
      data->m_bUseProjectKeys = IsOn(v) ? 1 : 0;
      keysChanged = true;
    } else if (k == "TOGGLE_RELATED_PROPS" && page) {
      toggle = IsOn(v) ? 1 : 0;
      ++nonModifying;
    } else if (k == "SLOTNUM" && page) {
      data->m_nSlot = ReadNumber(v);
    } else if (k == "PAGELAYOUT" && page) {
      data->m_nLayoutIndex = ReadNumber(v);
    } else if (k == "SELOBJ" || k == "SELOBJONLY") {
      if (selection.empty()) selectOnly = k == "SELOBJONLY" ? TRUE : FALSE;
      std::vector<CString> pieces;
      SplitRecordText(v, ";", pieces);
      for (const CString& piece : pieces)
        if (!piece.IsEmpty()) selection.push_back(ReadNumber(piece));
      ++nonModifying;
    } else if (k == "SELOBJPROPGRID") {
      if (page) {
        showInGrid = v == "1";
        ++nonModifying;
      }
    } else if (BeginsWith(k, "PP")) {
      joins.emplace_back(k, v);
    } else if (page && k.Find("OBJINFO") >= 0) {
      CString number = k;
      number.Replace("OBJINFO", "");
      std::vector<CString> entryKeys, entryValues;
      ParseRecord(v, CString(), entryKeys, entryValues, ";", "=");
      if (entryKeys.empty() || entryKeys.size() != entryValues.size()) {
        result = answer::kRefused;
      } else {
        const int done = m_link.SetObjectRecord(ReadNumber(number),
                                                FormatRecordEntry(entryKeys.at(0), entryValues.at(0)), CString());
        if (done == 1)
          changed = true;
        else if (done != 0)
          result = done;
      }
    } else {
      result = answer::kNoSuchItem;
    }
  }
  for (size_t i = 0; i < joins.size() && result == 0; ++i) {
    int related = toggle;
    result = m_link.SetPropertyJoinByKey(item, joins[i].first, joins[i].second, CString(), 0, related);
    if (related) changed = true;
  }
  if (result == 0 && static_cast<int>(keys.size()) > nonModifying && document) {
    document->SetProjectModified(TRUE, FALSE);
    if (page) {
      page->SetModified(TRUE);
      if (m_link.m_bRefreshViews && keysChanged && document->GetHardButtonMgr()) {
        HardKeyChange change;
        change.kind = 1;
        change.firstName = page->GetPageName();
        change.keyIndex = -1;
        document->NotifyHardButtonMgr(change);
      }
    }
  }
  // The selection asked for is made whatever happened to the fields.
  m_link.SelectPageObjects(selection, selectOnly, item, showInGrid);
  return changed && result == 0 ? 1 : result;
}

}  // namespace qv::automation
