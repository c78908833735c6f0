// Child geometry: the two layouts of a child record, the requests that
// move, size and stack children in the container, and what the container
// reports back.
#include <cmath>

#include "qvbridge/flashcontainer.h"
#include "qvcontainer/invoke.h"
#include "qvcore/decimaltext.h"

namespace {

// The format must hold one floating-point conversion, because a double is what gets passed. "%f"
// turns 0.5 into "0.500000" and "%0.2f" turns it into "0.50".
CString Real(const char* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

}  // namespace

// Asks the container to place a child at left, top, and resends its current size and stacking
// place because the request carries the whole transform. The record itself is not changed here.
// The result is 1 only when the reply contains "Success"; a dispatch failure gives 0 with no log
// line from here, other exceptions are logged first.
int CFlashContainer::SetChildTransform(int id, int left, int top) {
  if (!CanSend()) return 0;
  try {
    // GetChildSize leaves these alone for an unknown id, so the zeros are what such a request
    // would carry.
    int width = 0, height = 0;
    GetChildSize(id, width, height);
    const int z = GetChildZ(id);
    const mySWF* child = FindChildById(id);
    const bool rotated = RotatedLayout();
    CString request;
    // A subpage reference has its own request, with two scale factors ahead of the z value. A
    // control, and also an id without a record, takes the shorter form.
    if (child && child->IsSubpageRef) {
      LogMessage("Set_SubPage_Transform_Change");
      request =
          FormatRequest("Set_SubPage_Transform_Change",
                        {Arg::Number(id), Arg::Number(left), Arg::Number(top), Arg::Number(width), Arg::Number(height),
                         Arg{true, Real("%f", rotated ? child->RotatedScaleX : child->ScaleX)},
                         Arg{true, Real("%f", rotated ? child->RotatedScaleY : child->ScaleY)}, Arg::Number(z)});
    } else {
      LogMessage("Set_SWF_Transform_Change");
      request = FormatRequest("Set_SWF_Transform_Change", {Arg::Number(id), Arg::Number(left), Arg::Number(top),
                                                           Arg::Number(width), Arg::Number(height), Arg::Number(z)});
    }
    return Send(request).Find("Success") >= 0 ? 1 : 0;
  } catch (const FlashDispatchError&) {
    return 0;
  } catch (const std::exception&) {
    CString line;
    line.Format("Could not move swf with swfid %d in the container", id);
    LogMessage(line);
    return 0;
  }
}

// Sends a subpage reference's transform from its record, after first refreshing place and scale
// from the property rows when readFromProperties is set. Width and height come from the record in
// both cases. Values read from the rows stay in the record even if the send then fails.
int CFlashContainer::SendSubpageTransform(mySWF& record, int readFromProperties) {
  if (!CanSend()) return 0;
  const bool rotated = RotatedLayout();
  // These are references into the record, not copies, so the assignments below update the fields
  // of the layout in use as well as the values sent.
  int& x = rotated ? record.RotatedLeft : record.Left;
  int& y = rotated ? record.RotatedTop : record.Top;
  float& sx = rotated ? record.RotatedScaleX : record.ScaleX;
  float& sy = rotated ? record.RotatedScaleY : record.ScaleY;
  if (readFromProperties && record.PropertyRoot) {
    const char* group = rotated ? "RotatedPositionAndSize" : "PositionAndSize";
    // Both layout groups use the same row names, so the lookup has to name the parent group too. A
    // row that is not found leaves the record's value standing, while text that is not a number
    // reads as 0.
    auto value = [&](const char* name) -> const CProperty* {
      return record.PropertyRoot->FindPropertyByNameAndParent(name, group, 1);
    };
    if (const CProperty* p = value("Top")) y = std::atoi(p->GetValue());
    if (const CProperty* p = value("Left")) x = std::atoi(p->GetValue());
    if (const CProperty* p = value("ScaleX")) sx = static_cast<float>(std::atof(p->GetValue()));
    if (const CProperty* p = value("ScaleY")) sy = static_cast<float>(std::atof(p->GetValue()));
  }
  try {
    const int width = rotated ? record.RotatedWidth : record.Width;
    const int height = rotated ? record.RotatedHeight : record.Height;
    CString reply = Send(FormatRequest(
        "Set_SubPage_Transform_Change",
        {Arg::Number(record.SwfId), Arg::Number(x), Arg::Number(y), Arg::Number(width), Arg::Number(height),
         Arg{true, Real("%f", sx)}, Arg{true, Real("%f", sy)}, Arg::Number(GetChildZ(record.SwfId))}));
    return reply.Find("Success") >= 0 ? 1 : 0;
  } catch (const FlashDispatchError&) {
    return 0;
  } catch (const std::exception&) {
    CString line;
    line.Format("Could not set subpage transform %d in the container", record.SwfId);
    LogMessage(line);
    return 0;
  }
}

// Only puts the question to the container; the reply to Send is not looked at here. An unknown id
// is dropped before anything is sent.
void CFlashContainer::RequestChildTransform(int id) {
  const mySWF* child = FindChildById(id);
  if (!child || !CanSend()) return;
  try {
    CString line;
    line.Format(">>>--> CONTAINER: Get_SWF_Transform ID = %d", id);
    LogMessage(line);
    Send(FormatRequest(child->IsSubpageRef ? "Get_SubPage_Transform" : "Get_SWF_Transform", {Arg::Number(id)}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not select swf object");
  }
}

// Takes over a position the container reports: into the fields of the current layout, then into
// the matching rows. Nothing is sent back. An unknown id counts as handled and returns 1; 0 comes
// only from an exception.
int CFlashContainer::ChildMoved(int id, int left, int top, int refresh) {
  try {
    mySWF* child = FindChildById(id);
    if (!child) return 1;
    if (child->PropertyRoot) child->PropertyRoot->SetLinkedObjectRecursive(child, child->PageItem);
    const bool rotated = RotatedLayout();
    (rotated ? child->RotatedLeft : child->Left) = left;
    (rotated ? child->RotatedTop : child->Top) = top;
    if (m_pPageHost && child->PropertyRoot) child->PropertyXml = m_pPageHost->TreeXml(child->PropertyRoot);
    SetChildPositionProperty(*child, "Left", qv::DecimalText(left), refresh);
    SetChildPositionProperty(*child, "Top", qv::DecimalText(top), refresh);
    CString line;
    line.Format(child->IsSubpageRef ? "Quorvel MESSAGE: S%d Selected ( x=%d y=%d z=%d )"
                                    : "Quorvel MESSAGE: C%d Selected ( x=%d y=%d z=%d )",
                id, left, top, child->ZOrder);
    LogMessage(line);
    return 1;
  } catch (const std::exception&) {
    CString line;
    line.Format("Could not set coordinates of swf with swfid %d in the container", id);
    LogMessage(line);
    return 0;
  }
}

// Takes over a size the container reports. A subpage reference is sized by scale, so its width and
// height arguments are ignored; a control is sized in whole units, so its scale arguments are
// ignored.
void CFlashContainer::ChildResized(int id, int width, int height, int refresh, float scaleX, float scaleY) {
  try {
    mySWF* child = FindChildById(id);
    if (!child) return;
    const bool rotated = RotatedLayout();
    CString line;
    if (child->IsSubpageRef) {
      (rotated ? child->RotatedScaleX : child->ScaleX) = scaleX;
      (rotated ? child->RotatedScaleY : child->ScaleY) = scaleY;
      // The row holds two decimals while the record keeps the full float: a scale of 0.3333 is
      // stored as it is but shown as "0.33".
      SetChildPositionProperty(*child, "ScaleX", Real("%0.2f", scaleX), refresh);
      SetChildPositionProperty(*child, "ScaleY", Real("%0.2f", scaleY), refresh);
      line.Format("Quorvel MESSAGE: ID %d - Resized( sX=%0.3f , sY=%0.3f )", id, static_cast<double>(scaleX),
                  static_cast<double>(scaleY));
    } else {
      (rotated ? child->RotatedWidth : child->Width) = width;
      (rotated ? child->RotatedHeight : child->Height) = height;
      SetChildPositionProperty(*child, "Width", qv::DecimalText(width), refresh);
      SetChildPositionProperty(*child, "Height", qv::DecimalText(height), refresh);
      line.Format("Quorvel MESSAGE: ID %d - Resized( W=%d , H=%d )", id, width, height);
    }
    LogMessage(line);
    // The XML is taken after the rows are written, so it carries the new size.
    if (m_pPageHost && child->PropertyRoot) child->PropertyXml = m_pPageHost->TreeXml(child->PropertyRoot);
  } catch (const std::exception&) {
    CString line;
    line.Format("Could not resize swf with swfid %d in the container", id);
    LogMessage(line);
  }
}

// Writes one row of the current layout's group in the child's own property tree. A row the tree
// does not have is skipped, not created.
void CFlashContainer::SetChildPositionProperty(mySWF& record, const CString& name, const CString& value,
                                               int /*refresh*/) {
  if (!record.PropertyRoot) return;
  CString key;
  key.Format(RotatedLayout() ? "Root.Properties.RotatedPositionAndSize.%s" : "Root.Properties.PositionAndSize.%s",
             name.GetString());
  // With several children selected, the shared tree shows the values of the first one in the
  // selection, so changes to the others must not reach it.
  if (m_selection.size() > 1 && m_pCommonTree && record.SwfId == m_selection.front())
    if (CProperty* common = m_pCommonTree->FindPropertyByKey(key, 0)) common->SetValue(value);
  if (CProperty* own = record.PropertyRoot->FindPropertyByKey(key, 0)) own->SetValue(value);
}

// Gives the size in the current layout, without applying a subpage reference's scale. For an
// unknown id it returns 0 and leaves both outputs untouched, so callers set them beforehand.
int CFlashContainer::GetChildSize(int id, int& width, int& height) const {
  const mySWF* child = FindChildById(id);
  if (!child) return 0;
  const bool rotated = RotatedLayout();
  width = rotated ? child->RotatedWidth : child->Width;
  height = rotated ? child->RotatedHeight : child->Height;
  return 1;
}

// Stores into the unrotated pair whichever layout is showing. No property row is written and no
// request is sent.
int CFlashContainer::StoreChildCoordinates(int id, int left, int top) {
  mySWF* child = FindChildById(id);
  if (!child) return 0;
  child->Left = left;
  child->Top = top;
  return 1;
}

// The z value is the child's place in m_children counted from 1, not its ZOrder field: the third
// record gives 3. Sorting m_children therefore changes the answer, and records marked Removed
// still count while they are in the list. An unknown id gives 1.
int CFlashContainer::GetChildZ(int id) const {
  for (std::size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i]->SwfId == id) return static_cast<int>(i) + 1;
  return 1;
}

// Gives the child's rectangle in the current layout, in page units without zoom. An unknown id
// gives an empty rectangle at the origin.
CRect CFlashContainer::ChildBounds(int id) const {
  const mySWF* child = FindChildById(id);
  if (!child) return CRect(0, 0, 0, 0);
  const bool rotated = RotatedLayout();
  const int x = rotated ? child->RotatedLeft : child->Left;
  const int y = rotated ? child->RotatedTop : child->Top;
  const int w = rotated ? child->RotatedWidth : child->Width;
  const int h = rotated ? child->RotatedHeight : child->Height;
  if (child->IsSubpageRef) {
    const float sx = rotated ? child->RotatedScaleX : child->ScaleX;
    const float sy = rotated ? child->RotatedScaleY : child->ScaleY;
    // Only a subpage reference is scaled, and the scaled size is cut to a whole number, not
    // rounded: width 101 at scale 0.5 is 50.5, so the right edge lies at x + 50.
    return CRect(x, y, x + static_cast<int>(std::trunc(static_cast<float>(w) * sx)),
                 y + static_cast<int>(std::trunc(static_cast<float>(h) * sy)));
  }
  return CRect(x, y, x + w, y + h);
}

// Finds the smallest rectangle around all selected children that have a record. Children at
// (10,10)-(20,20) and (30,5)-(40,15) give (10,5)-(40,20). When none is found the result is false
// and bounds keeps what it had.
bool CFlashContainer::GetZoomTarget(CRect& bounds) const {
  bool found = false;
  CRect target;
  for (int id : m_selection) {
    if (id <= 0 || !FindChildById(id)) continue;
    const CRect child = ChildBounds(id);
    // The first child sets the rectangle and later ones widen it, so the default value of target
    // never enters the result.
    if (found)
      target |= child;
    else
      target = child;
    found = true;
  }
  if (found) bounds = target;
  return found;
}

// Puts one layout back to the unplaced state, in the record and its rows alike. A left or top of
// -1 is the mark the page resizing code looks for when it skips a child. The scale factors are
// kept, and a record without a property tree is not touched at all.
void CFlashContainer::ResetChildPosition(mySWF& record, int rotated) {
  if (!record.PropertyRoot) return;
  // A nonzero argument forces the rotated layout; zero means the layout now showing, which may be
  // the rotated one as well.
  const bool useRotated = rotated || RotatedLayout();
  const char* group = useRotated ? "Root.Properties.RotatedPositionAndSize." : "Root.Properties.PositionAndSize.";
  (useRotated ? record.RotatedLeft : record.Left) = -1;
  (useRotated ? record.RotatedTop : record.Top) = -1;
  (useRotated ? record.RotatedWidth : record.Width) = 0;
  (useRotated ? record.RotatedHeight : record.Height) = 0;
  const std::pair<const char*, const char*> values[] = {{"Top", "-1"}, {"Left", "-1"}, {"Width", "0"}, {"Height", "0"}};
  for (const auto& [name, value] : values)
    if (CProperty* p = record.PropertyRoot->FindPropertyByKey(CString(group) + name, 0)) p->SetValue(value);
}

// Copies place and size from the record to the rows of the layout asked for, 1 being the rotated
// one and any other value the plain one. It does not depend on the layout showing, which lets
// ResizePageContents write both in turn. The scale rows are left alone.
void CFlashContainer::WriteChildGeometryToProperties(mySWF& record, int layout) {
  if (!record.PropertyRoot) return;
  const bool rotated = layout == 1;
  const char* group = rotated ? "RotatedPositionAndSize" : "PositionAndSize";
  const std::pair<const char*, int> values[] = {{"Top", rotated ? record.RotatedTop : record.Top},
                                                {"Left", rotated ? record.RotatedLeft : record.Left},
                                                {"Width", rotated ? record.RotatedWidth : record.Width},
                                                {"Height", rotated ? record.RotatedHeight : record.Height}};
  for (const auto& [name, value] : values)
    if (CProperty* p = record.PropertyRoot->FindPropertyByNameAndParent(name, group, 1))
      p->SetValue(qv::DecimalText(value));
}

// The host gives the page's size unrotated, so the two sides change places in the rotated layout:
// 800 by 480 becomes 480 by 800. Without a host the size is 0 by 0.
CSize CFlashContainer::EditedPageSize() const {
  if (!m_pPageHost) return CSize(0, 0);
  const int width = m_pPageHost->PageWidth(), height = m_pPageHost->PageHeight();
  return RotatedLayout() ? CSize(height, width) : CSize(width, height);
}

// Turns percent into a factor, 150 into 1.5; without a host the factor is 1.
double CFlashContainer::GetZoomFactor() const { return (m_pPageHost ? m_pPageHost->ZoomPercent() : 100) / 100.0; }

// Takes a point in zoomed coordinates and returns the ids found there, each followed by a
// semicolon, as in "12;15;". A negative coordinate or a container that cannot be reached gives an
// empty string.
CString CFlashContainer::GetObjectIdsAtPoint(int x, int y) {
  if (x < 0 || y < 0 || !CanSend()) return CString();
  const float zoom = static_cast<float>(GetZoomFactor());
  // The container is asked in page units, so the zoom is divided out and the fraction dropped: 300
  // at 150 percent becomes 200.
  const int px = static_cast<int>(static_cast<float>(x) / zoom);
  const int py = static_cast<int>(static_cast<float>(y) / zoom);
  try {
    CString reply = Send(FormatRequest("GetAllObjectIDsUnderPoint", {Arg::Number(px), Arg::Number(py)}));
    if (reply.Find("Success") >= 0) return CString();
    CString ids;
    for (const std::string& id : qv::container::ArrayItems(reply.view()))
      if (!id.empty()) ids += CString(id) + ";";
    return ids;
  } catch (const FlashDispatchError&) {
    LogMessage("Could not get object under point error");
    return CString();
  }
}

// The aid is started for the last selected child, while EndResizeAid names no child when it ends
// it.
void CFlashContainer::StartResizeAid() {
  if (!CanSend()) return;
  try {
    Send(FormatRequest("ResizeChildWithAid", {Arg::Number(m_nLastSelectedId)}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Cannot draw resize box");
  }
}

void CFlashContainer::EndResizeAid() {
  if (!CanSend()) return;
  try {
    Send(FormatRequest("EndResizeChildWithAid", {}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Cannot draw resize box");
  }
}

// Moves one child through the container's stacking order. It does nothing while two or more
// children are selected. The order of m_children is not changed here.
void CFlashContainer::MoveChildZLevel(int id, ZDirection direction) {
  if (!m_pPageHost || !m_pPageHost->HasDocument() || m_selection.size() >= 2) return;
  const mySWF* child = FindChildById(id);
  if (!child || !CanSend()) return;
  // Both tables are indexed by the ZDirection value with no range check, so their order must
  // follow that enumeration and an added direction needs an entry in each.
  static const char* const kChild[] = {"MoveChildZLevelTop", "MoveChildZLevelBottom", "MoveChildZLevelUp",
                                       "MoveChildZLevelDown"};
  static const char* const kSubpage[] = {"MoveSubZLevelTop", "MoveSubZLevelBottom", "MoveSubZLevelUp",
                                         "MoveSubZLevelDown"};
  const int which = static_cast<int>(direction);
  // Copied before the send, so that the child pointer is not needed afterwards.
  const bool subpageRef = child->IsSubpageRef != 0;
  try {
    Send(FormatRequest(subpageRef ? kSubpage[which] : kChild[which], {Arg::Number(id)}));
  } catch (const FlashDispatchError&) {
    return;
  }
  // The id is looked up afresh after the send, and if its record is gone the page is neither
  // refreshed nor marked as modified.
  if (!FindChildById(id)) return;
  if (m_pPageHost->IsSubpage()) m_pPageHost->RequestPageUpdate();
  if (subpageRef && !m_pPageHost->SavedTreeRefresh()) m_pPageHost->RefreshPageTreeItem();
  m_pPageHost->SetModified();
}

// Passes the z text on as given. Unlike SetChildTransform it does not read the reply: 1 means that
// the send did not throw.
int CFlashContainer::SetChildZLevel(const mySWF& record, const CString& zText) {
  if (!CanSend()) return 0;
  try {
    Send(FormatRequest(record.IsSubpageRef ? "SetSubPageZLevel" : "SetChildZLevel",
                       {Arg::Number(record.SwfId), Arg{true, zText}}));
    return 1;
  } catch (const FlashDispatchError&) {
    return 0;
  } catch (const std::exception&) {
    LogMessage("Could not set the Z value for the object in the container");
    return 0;
  }
}
