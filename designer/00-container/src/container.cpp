/*
 * Answers the host's text requests and keeps the page's children, selection, themes and subpages
 * that the drawing code reads. Call() parses a request, looks its name up in one table and runs a
 * handler that changes the members and returns a reply. What the host should hear of later goes
 * through Raise() into a queue that a hidden window empties one event per message, so a handler's
 * reply is returned before its events arrive. Documents pass a bounded parser and are read into
 * local objects first, so a refused one leaves the page as it was. The position in m_children is
 * the stacking order that hit tests, drawing and z values share, and the selection holds id texts
 * that must name existing children. Drawing takes the active layout and the shown theme from the
 * same members.
 */
#include "qvcontainer/container.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "qvcore/logfont.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvgdi/gdi.h"
#include "qvimage/image.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "qvui/window.h"
#include "qvxml/xmlread.h"

namespace qv::container {

namespace {

// One window class serves all containers; the message itself says which container it is for, so
// the window stores no pointer.
constexpr char kQueueClass[] = "QuorvelContainerQueue";
// Posted once for each queued event, with the container's address in lParam. QueueProc relies on
// that pairing.
constexpr UINT kDeliverEvent = qvui::WM_APP + 0x25;

// Parses a document within the bounds; the reason when it cannot.
bool ParseBounded(const std::string& doc, TiXmlDocument& out, std::string& why) {
  // The size bound limits the memory a document may take, and the depth bound also limits the
  // recursion of FindElement, CollectText and CollectJoins, which go one call deeper per level.
  qv::xml::Limits limits;
  limits.maxBytes = kMaxDocumentLength;
  limits.maxDepth = kMaxDocumentDepth;
  std::string refused;
  // The general TIXML_ERROR id marks a refusal whose reason stands in `refused`. Other parse
  // errors carry their own description and fall through to the next test, which can add row and
  // column.
  if (!qv::xml::Parse(out, doc, TIXML_ENCODING_LEGACY, &refused, limits) && out.ErrorId() == TiXmlBase::TIXML_ERROR) {
    why = "the document " + refused;
    return false;
  }
  if (out.Error()) {
    why = std::string(out.ErrorDesc() ? out.ErrorDesc() : "bad XML") + " at row " + std::to_string(out.ErrorRow()) +
          ", column " + std::to_string(out.ErrorCol());
    return false;
  }
  // Callers search below the root, so a document that parsed but holds no element is refused here
  // with a clear reason.
  if (!out.RootElement()) {
    why = "the document has no element";
    return false;
  }
  return true;
}

// The first element of that name at or below `from`, depth first.
const TiXmlElement* FindElement(const TiXmlNode* from, const char* name) {
  // Null is accepted so that lookups can be chained: LoadPage passes the result of one search
  // straight into the next, and a missing outer element simply finds nothing.
  if (!from) return nullptr;
  // The starting node is tested before its children, so a search for "Page" from the page element
  // returns that element itself.
  if (const TiXmlElement* e = from->ToElement(); e && std::strcmp(e->Value(), name) == 0) return e;
  // A whole branch is searched before the next sibling, so a match nested deep in the first child
  // wins over a direct child that stands later. Where that matters, callers use FirstChildElement
  // instead.
  for (const TiXmlNode* c = from->FirstChild(); c; c = c->NextSibling())
    if (const TiXmlElement* found = FindElement(c, name)) return found;
  return nullptr;
}

// Every text below a node, joined (a label's markup elements drop out).
void CollectText(const TiXmlNode* node, std::string& out) {
  // Pieces are joined without a separator: "<B>Up</B><I>Down</I>" gives "UpDown". Only real
  // elements drop out here; tags that were escaped in the document arrive as text and stay in the
  // result for LabelStyle::FromMarkup and StripTags.
  for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling()) {
    if (const TiXmlText* t = c->ToText())
      out += t->Value();
    else
      CollectText(c, out);
  }
}

// Label markup sent as text (its tags escaped in the document) loses its tags.
std::string StripTags(const std::string& s) {
  std::string out;
  bool inTag = false;
  for (char ch : s) {
    // A ">" counts as the end of a tag only while one is open, so the text "5 > 3" keeps its sign.
    if (ch == '<')
      inTag = true;
    else if (ch == '>' && inTag)
      inTag = false;
    else if (!inTag)
      out += ch;
  }
  return out;
}

// The joins of a child's document: every element named "...Join" whose
// text is a number above 0, with the letter of its kind.
void CollectJoins(const TiXmlNode* node, std::string& out) {
  // Appends to `out` in document order, so the caller has to clear it first.
  for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling()) {
    const TiXmlElement* e = c->ToElement();
    if (!e) continue;
    const std::string name = e->Value();
    const char* text = e->GetText();
    // The name must be longer than the four letters of the ending, so an element called just
    // "Join" is no join.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, "Join") == 0 && text) {
      char* end = nullptr;
      const long value = std::strtol(text, &end, 10);
      // The number must reach the end of the text, so "12a" is left out instead of being shown as
      // 12. Zero and negative numbers mean no join.
      if (end != text && *end == '\0' && value > 0 && value < 100000) {
        // The start of the element's name picks the letter, and digital is what remains:
        // "AnalogLevelJoin" with 3 gives "A3", "PressJoin" with 12 gives "D12".
        const char kind = name.rfind("Analog", 0) == 0    ? 'A'
                          : name.rfind("Serial", 0) == 0  ? 'S'
                          : name.rfind("Control", 0) == 0 ? 'C'
                                                          : 'D';
        if (!out.empty()) out += ' ';
        out += kind + std::to_string(value);
      }
    }
    // Descends whether or not the element itself was a join, since joins may stand at any depth
    // below the child.
    CollectJoins(e, out);
  }
}

// Reads a whole number from a direct child element. On any failure `out` keeps its value, which
// lets callers preset a default or the present value and ignore the result.
bool ReadInt(const TiXmlElement* group, const char* name, int& out) {
  const TiXmlElement* e = group ? group->FirstChildElement(name) : nullptr;
  const char* text = e ? e->GetText() : nullptr;
  if (!text) return false;
  char* end = nullptr;
  // Read as a real because sizes may be written with a fraction; text after the number is ignored.
  double v = std::strtod(text, &end);
  // A number outside the range (nan among them: it compares false) is
  // none, as text that is no number is.
  if (end == text || !(v >= -1e6 && v <= 1e6)) return false;
  // Rounds half away from zero: 12.5 becomes 13 and -12.5 becomes -13. The range test above keeps
  // the cast within what an int can hold.
  out = static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
  return true;
}

// For scales: only values above 0 and below 1000 are taken, otherwise `out` keeps what it held. A
// nan fails both comparisons and is dropped too.
void ReadReal(const TiXmlElement* group, const char* name, double& out) {
  const TiXmlElement* e = group ? group->FirstChildElement(name) : nullptr;
  const char* text = e ? e->GetText() : nullptr;
  if (!text) return;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (end != text && v > 0 && v < 1000) out = v;
}

// A geometry group; false when a size in it is negative.
bool ReadGeometry(const TiXmlElement* group, Geometry& g, double* sx, double* sy, int* z) {
  // A missing group is no error: the geometry keeps what the caller put in, which is how an update
  // without a size keeps the old one.
  if (!group) return true;
  ReadInt(group, "Left", g.left);
  ReadInt(group, "Top", g.top);
  ReadInt(group, "Width", g.width);
  ReadInt(group, "Height", g.height);
  // A null pointer means the caller has no use for that value: a page has neither scale nor
  // stacking position, and the rotated group of a child has no Z of its own.
  if (sx) ReadReal(group, "ScaleX", *sx);
  if (sy) ReadReal(group, "ScaleY", *sy);
  if (z) ReadInt(group, "Z", *z);
  // Tests the resulting values, after the fields have been written, so on false the caller must
  // discard `g` and not go on using it.
  return g.width >= 0 && g.height >= 0;
}

// GetText() returns null for an empty element, and a std::string must not be made from null, so
// both a missing and an empty element give an empty text.
std::string TextOf(const TiXmlElement* e) { return e && e->GetText() ? e->GetText() : std::string(); }

std::string Base64(const std::vector<unsigned char>& data) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters for each started group of three bytes: 1 byte reserves 4, 4 bytes reserve 8.
  out.reserve((data.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < data.size(); i += 3) {
    // Packs up to three bytes into 24 bits, with zeros for those past the end; the digits that
    // cover no real byte become "=" below. The single byte 0x4D gives the sextets 19 and 16, so
    // "TQ==".
    const unsigned n =
        (data[i] << 16) | ((i + 1 < data.size() ? data[i + 1] : 0) << 8) | (i + 2 < data.size() ? data[i + 2] : 0);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < data.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < data.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

// The value of an attribute ("size=") of a start tag, case-insensitive,
// quoted with double or single quotes; empty when it has none.
std::string AttributeOf(const std::string& lowerTag, const std::string& tag, const char* name) {
  // The position found in the lower-case tag is used in the original one, so both must be the same
  // tag with equal lengths. The name is passed with its "=", so the value starts directly behind
  // it.
  const std::size_t at = lowerTag.find(name);
  if (at == std::string::npos) return std::string();
  std::size_t begin = at + std::strlen(name);
  if (begin >= tag.size() || (tag[begin] != '"' && tag[begin] != '\'')) return std::string();
  // The closing quote has to be the same kind as the opening one, so a face name in double quotes
  // may contain an apostrophe. Without a closing quote there is no value.
  const char quote = tag[begin++];
  const std::size_t end = tag.find(quote, begin);
  return end == std::string::npos ? std::string() : tag.substr(begin, end - begin);
}

}  // namespace

// Searches a lower-case copy but cuts values from the original, so a face name keeps its capitals.
// What the markup does not give stays at its default, which DrawLabel takes as "not asked for".
LabelStyle LabelStyle::FromMarkup(const std::string& markup) {
  LabelStyle style;
  const std::string lower = qv::LowerCase(markup);
  const std::size_t open = lower.find("<font");
  if (open != std::string::npos) {
    const std::size_t close = lower.find('>', open);
    if (close != std::string::npos) {
      const std::string tag = markup.substr(open, close - open + 1), lowerTag = lower.substr(open, close - open + 1);
      style.face = AttributeOf(lowerTag, tag, "face=");
      const std::string size = AttributeOf(lowerTag, tag, "size=");
      const int points = std::atoi(size.c_str());
      // A missing size comes out of atoi as 0, and like one above 200 it leaves the size at 0, so
      // the theme's size stays in force.
      if (points > 0 && points <= 200) style.size = points;
      const std::string colour = AttributeOf(lowerTag, tag, "color=");
      // Checked digit by digit before the conversion, since strtoul would quietly stop at the
      // first bad character and give another colour.
      if (colour.size() == 7 && colour[0] == '#' &&
          colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        const unsigned long rgb = std::strtoul(colour.c_str() + 1, nullptr, 16);
        style.coloured = true;
        // The markup has red in the high byte while a COLORREF has it in the low one, so the bytes
        // are taken apart and set again: "#FF8000" becomes RGB(255, 128, 0).
        style.colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
      }
    }
  }
  // The paragraph the font bar's alignment writes around the text.
  for (std::size_t at = lower.find("<p"); at != std::string::npos; at = lower.find("<p", at + 2)) {
    const std::size_t close = lower.find('>', at);
    if (close == std::string::npos) break;
    // The tag must end or have a space right after "<p", else the search goes on with the next
    // match.
    if (close != at + 2 && lower[at + 2] != ' ') continue;  // another tag ("<pre>")
    const std::string lowerTag = lower.substr(at, close - at + 1);
    // The lower-case tag is passed for both arguments, so the value comes out in lower case
    // whatever the markup used.
    style.align = AttributeOf(lowerTag, lowerTag, "align=");
    break;
  }
  // These marks count wherever they stand in the markup and apply to the whole label, because a
  // label is drawn in one font.
  style.bold = lower.find("<b>") != std::string::npos;
  style.italic = lower.find("<i>") != std::string::npos;
  style.underline = lower.find("<u>") != std::string::npos;
  return style;
}

// The thread needs a message queue before events can be posted to the window. The window has no
// size and serves only to receive the delivery messages.
Container::Container() {
  qvui::EnsureMessageQueue();
  qvui::RegisterClass(kQueueClass, &Container::QueueProc);  // taken already after the first container
  m_queueWindow = qvui::CreateWindow(kQueueClass, "container", 0, 0, 0, 0, 0, nullptr);
}

Container::~Container() {
  // Posted messages carry this object's address, so their window goes before the object does.
  // Events still waiting are dropped with the container.
  if (m_queueWindow) qvui::DestroyWindow(m_queueWindow);
}

LRESULT Container::QueueProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDeliverEvent) {
    // The address was put there by Raise(). The function is static because a window procedure has
    // no object of its own.
    reinterpret_cast<Container*>(lParam)->DeliverOne();
    return 0;
  }
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

// Queues an event and posts one message for it. Handlers may call this at any point of their work,
// as the sink never runs from inside it.
void Container::Raise(std::string_view name, std::vector<InvokeArg> args) {
  // The event becomes text now, so it reports the values at the moment it was raised even when the
  // child changes before delivery.
  m_queue.push_back(FormatEvent(name, args));
  qvui::PostMessage(m_queueWindow, kDeliverEvent, 0, reinterpret_cast<LPARAM>(this));
}

void Container::DeliverOne() {
  // A message that finds nothing left to deliver does nothing.
  if (m_queueHead >= m_queue.size()) return;
  std::string event = std::move(m_queue[m_queueHead]);
  // Delivered entries stay in the vector and the head index moves past them; the vector is emptied
  // only when the last one is out. This avoids shifting the rest for each event.
  if (++m_queueHead == m_queue.size()) {
    m_queue.clear();
    m_queueHead = 0;
  }
  // Comes last, with the event already moved out and the head advanced, because the sink may call
  // Call() and so add to m_queue. Such an event is delivered after those already waiting. Without
  // a sink the event is dropped.
  if (m_events) m_events(event);
}

void Container::Log(const std::string& line) const {
  if (m_log) m_log(line);
}

// The common way out of a failed request: the reason is kept for GetContainerError, logged, and
// "Fail" returned. A later success does not clear the reason; the next refusal replaces it.
std::string Container::Refuse(const std::string& why) {
  m_lastError = why;
  Log("Container: " + why);
  return kReplyFail;
}

const std::map<std::string, Container::Handler>& Container::Handlers() {
  // Built on first use and shared by all containers. Many names lead to one handler, which tells
  // them apart by call.name, so a new name needs a row here and, in a shared handler, usually a
  // branch there. OnSuccess and OnAid answer "Success" even for a name they have no branch for.
  static const std::map<std::string, Handler> table = {
      {"Ping", &Container::OnPing},
      {"StartLoadingChildren", &Container::OnSuccess},
      {"StopLoadingChildren", &Container::OnStopLoadingChildren},
      {"StartPaste", &Container::OnSuccess},
      {"StopPaste", &Container::OnStopPaste},
      {"TurnOnPageResizeMove", &Container::OnSuccess},
      {"TurnOffPageResizeMove", &Container::OnSuccess},
      {"TurnOnThemeStyleCheck", &Container::OnSuccess},
      {"ShowInfoControls", &Container::OnSuccess},
      {"HideInfoControls", &Container::OnSuccess},
      {"QuorvelCheckAllPageObjsPos", &Container::OnSuccess},
      {"GetQuorvelFlashSystemVersion", &Container::OnVersion},
      {"GetContainerError", &Container::OnError},
      {"GetDiagnosticErrorData", &Container::OnError},
      {"Set_Object_XML", &Container::OnSetObjectXml},
      {"Remove_SWF", &Container::OnRemove},
      {"Remove_SubPage", &Container::OnRemove},
      {"Set_SWF_Transform_Change", &Container::OnSetTransform},
      {"Set_SubPage_Transform_Change", &Container::OnSetTransform},
      {"Get_SWF_Transform", &Container::OnGetTransform},
      {"Get_SubPage_Transform", &Container::OnGetTransform},
      {"GetAllObjectIDsUnderPoint", &Container::OnObjectsUnderPoint},
      {"MoveChildZLevelTop", &Container::OnMoveZ},
      {"MoveChildZLevelBottom", &Container::OnMoveZ},
      {"MoveChildZLevelUp", &Container::OnMoveZ},
      {"MoveChildZLevelDown", &Container::OnMoveZ},
      {"MoveSubZLevelTop", &Container::OnMoveZ},
      {"MoveSubZLevelBottom", &Container::OnMoveZ},
      {"MoveSubZLevelUp", &Container::OnMoveZ},
      {"MoveSubZLevelDown", &Container::OnMoveZ},
      {"SetChildZLevel", &Container::OnSetZ},
      {"SetSubPageZLevel", &Container::OnSetZ},
      {"SelectChildObject", &Container::OnSelectChild},
      {"SelectSubPageObject", &Container::OnSelectChild},
      {"AddChildIDToMultipleSelection", &Container::OnAddToSelection},
      {"AddSubPageIDToMultipleSelection", &Container::OnAddToSelection},
      {"SelectMultipleIDs", &Container::OnSelectMultiple},
      {"UnSelectAllChildren", &Container::OnUnselectAll},
      {"GetAllSelectedChildObjects", &Container::OnGetAllSelected},
      {"GetSelectedObjectInGroup", &Container::OnSelectedInGroup},
      {"HideShowSubPage", &Container::OnHideShowSubPage},
      {"ResizeChildWithAid", &Container::OnSuccess},
      {"SetChildInMultiSelectionOn", &Container::OnSuccess},
      {"LockObjByIDStr", &Container::OnLock},
      {"UnLockObjByIDStr", &Container::OnLock},
      {"LockAllSelectedObjects", &Container::OnLock},
      {"ClearAllLockedObjects", &Container::OnLock},
      {"setRotation", &Container::OnRotation},
      {"clearRotatedLayout", &Container::OnClearRotatedLayout},
      {"ShowRulers", &Container::OnAid},
      {"HideRulers", &Container::OnAid},
      {"ClearAllGuides", &Container::OnAid},
      {"ClearLastGuide", &Container::OnAid},
      {"LockUnlockRulerGuides", &Container::OnAid},
      {"SetUpPlacementGrid", &Container::OnAid},
      {"ShowPlacementGrid", &Container::OnAid},
      {"HidePlacementGrid", &Container::OnAid},
      {"TurnOnPlacementGridSnap", &Container::OnAid},
      {"TurnOffPlacementGridSnap", &Container::OnAid},
      {"ShowAllPageJoins", &Container::OnAid},
      {"HideAllPageJoins", &Container::OnAid},
      {"TurnOffThemeStyleCheck", &Container::OnAid},
      {"GetRulerDataString", &Container::OnRulerData},
      {"SetRulerDataString", &Container::OnRulerData},
      {"SetProjectThemeID", &Container::OnTheme},
      {"SetNewPageThemeID", &Container::OnTheme},
      {"GetLoadedThemeIDsAndName", &Container::OnLoadedThemes},
      {"SetBackgroundColor", &Container::OnBackground},
      {"Get_SWF_Image_Data", &Container::OnPicture},
      {"GetPagePicture", &Container::OnPicture},
      {"SetCurrentPageZoomV2", &Container::OnZoom},
      {"EndResizeChildWithAid", &Container::OnSuccess},
  };
  return table;
}

std::string Container::Call(const std::string& request) {
  std::string why;
  std::optional<Invoke> call = ParseInvoke(request, &why);
  if (!call) return Refuse("unreadable request: " + why);
  // An exact match, capitals included: "setRotation" is known, "SetRotation" is not.
  auto it = Handlers().find(call->name);
  if (it == Handlers().end()) return Refuse("unknown request " + call->name);
  return (this->*(it->second))(*call);
}

// ---- load stages and documents ------------------------------------------------

std::string Container::OnPing(const Invoke& call) {
  // Echoed through the ordinary queue rather than in the reply, which is what places it behind the
  // events already raised. A missing code is echoed as 0.
  Raise("Ping", {InvokeArg::String(call.Text(0)), InvokeArg::Number(call.Int(1))});
  return kReplySuccess;
}

std::string Container::OnSuccess(const Invoke& call) {
  // Three of the names switch a flag; the others that arrive here are acknowledged without any
  // change.
  if (call.name == "StartLoadingChildren") m_loadingChildren = true;
  if (call.name == "TurnOnThemeStyleCheck") m_aids.themeStyleCheck = true;
  if (call.name == "StartPaste") m_pasting = true;
  return kReplySuccess;
}

std::string Container::OnStopLoadingChildren(const Invoke&) {
  m_loadingChildren = false;
  // The "ChildLoaded" events of the children added before went into the same queue, so the host
  // has heard of each of them when this one arrives.
  Raise("AllChildrenLoaded", {});
  return kReplySuccess;
}

std::string Container::OnStopPaste(const Invoke&) {
  m_pasting = false;
  return kReplySuccess;
}

std::string Container::OnVersion(const Invoke&) { return ReplyString(kContainerVersion); }

std::string Container::OnError(const Invoke&) { return ReplyString(m_lastError); }

// Arguments are the kind of document, its text and an id. The id reads as 0 when it is missing,
// which kinds such as "SetDefaultThemes" never look at.
std::string Container::OnSetObjectXml(const Invoke& call) {
  const std::string kind = call.Text(0);
  const std::string& doc = call.Text(1);
  const int id = static_cast<int>(call.Int(2));
  if (kind == "SetDefaultLibraries") return LoadLibraries(doc);
  if (kind == "SetDefaultThemes") return LoadThemes(doc);
  if (kind == "SetDefaultPage") return LoadPage(doc);
  if (kind == "addChildToCurrentPage") return AddChild(doc, id, false, 1);
  // The fourth argument is the visibility. Its presence is tested because Int() gives 0 for a
  // missing one, which would hide a reference whose call left it out.
  if (kind == "LoadSubpageRef")
    return AddChild(doc, id, true, call.args.size() > 3 ? static_cast<int>(call.Int(3)) : 1);
  if (kind == "UpdateChildXML") return UpdateChild(doc, id);
  if (kind == "UpdatePageXML") return UpdatePage(doc);
  if (kind == "LoadSubpage") return LoadSubpage(doc, id);
  if (kind == "SetForArrowKeys") {
    // The arrow keys are the page's from now on; only a loaded page takes them.
    if (!m_pageLoaded) return Refuse("SetForArrowKeys without a page");
    m_arrowKeysTaken = true;
    return kReplySuccess;
  }
  if (kind == "SetProject" || kind == "SetProjectBackground") {
    // The document is only checked for being readable; nothing of it is kept. Of the two kinds,
    // just the background is confirmed with an event.
    TiXmlDocument parsed;
    std::string why;
    if (!ParseBounded(doc, parsed, why)) return Refuse(kind + " refused: " + why);
    if (kind == "SetProjectBackground") Raise("ProjectBackgroundLoaded", {});
    return kReplySuccess;
  }
  return Refuse("unknown document kind " + kind);
}

std::string Container::LoadLibraries(const std::string& doc) {
  TiXmlDocument parsed;
  std::string why;
  if (!ParseBounded(doc, parsed, why)) return Refuse("libraries refused: " + why);
  // Cleared only after the document parsed, so a refused one keeps the old list. Unlike the
  // themes, the libraries are replaced as a whole, and a document without a Libraries element
  // empties the list.
  m_libraries.clear();
  const TiXmlElement* libs = FindElement(&parsed, "Libraries");
  for (const TiXmlElement* l = libs ? libs->FirstChildElement("Library") : nullptr; l;
       l = l->NextSiblingElement("Library"))
    m_libraries.push_back(TextOf(l->FirstChildElement("Path")));
  Raise("LibraryLoaded", {});
  return kReplySuccess;
}

std::string Container::LoadThemes(const std::string& doc) {
  TiXmlDocument parsed;
  std::string why;
  if (!ParseBounded(doc, parsed, why)) return Refuse("themes refused: " + why);
  // The themes listed join those the container has (one of the same uid
  // takes its place); the project theme changes only when one is named.
  const TiXmlElement* themes = FindElement(&parsed, "Themes");
  if (themes && themes->FirstChildElement("ProjectTheme")) {
    // A ProjectTheme element whose text is no number leaves -1 here, which ShownTheme() takes as
    // no project theme.
    int project = -1;
    ReadInt(themes, "ProjectTheme", project);
    m_projectTheme = project;
  }
  for (const TiXmlElement* t = themes ? themes->FirstChildElement("Theme") : nullptr; t;
       t = t->NextSiblingElement("Theme")) {
    ThemeEntry entry;
    // When the attribute does not read, the uid stays 0, and entries with equal uids replace one
    // another below.
    t->QueryIntAttribute("uid", &entry.uid);
    entry.name = TextOf(t->FirstChildElement("Name"));
    entry.path = TextOf(t->FirstChildElement("Path"));
    // The theme's colours and style fonts, for the drawing; a file that
    // is there but does not read is named in the log.
    std::string failed;
    const std::string native = qv::NativePath(CString(entry.path.c_str()));
    // With an error code the file test reports false instead of throwing. A theme whose file does
    // not exist is still listed, just with an empty look and without a log line.
    std::error_code error;
    if (!entry.path.empty() && std::filesystem::is_regular_file(native, error) && !entry.look.Read(native, failed))
      Log("Container: theme " + entry.name + " is drawn without its look: " + failed);
    // Replacing in place keeps the order in which GetLoadedThemeIDsAndName lists the themes.
    // Pointers obtained from ShownTheme() should not be held across this loop, as the entries may
    // be overwritten or moved.
    auto held = std::find_if(m_themes.begin(), m_themes.end(), [&](const ThemeEntry& e) { return e.uid == entry.uid; });
    if (held != m_themes.end())
      *held = std::move(entry);
    else
      m_themes.push_back(std::move(entry));
  }
  Raise("ThemesLoaded", {});
  return kReplySuccess;
}

std::string Container::LoadPage(const std::string& doc) {
  TiXmlDocument parsed;
  std::string why;
  if (!ParseBounded(doc, parsed, why)) return Refuse("page refused: " + why);
  // May be null; the searches below then find nothing, and the page loads with size 0 by 0.
  const TiXmlElement* page = FindElement(&parsed, "Page");
  Geometry g;
  if (!ReadGeometry(FindElement(page, "PositionAndSize"), g, nullptr, nullptr, nullptr))
    return Refuse("page refused: a negative page size");
  m_pageWidth = g.width;
  m_pageHeight = g.height;
  // The name changes only when the document has one, while the theme name on the next line is
  // emptied when it has none, so that a theme of an earlier page does not stay on.
  if (const TiXmlElement* name = FindElement(page, "ObjectName")) m_pageName = TextOf(name);
  m_pageThemeName = TextOf(FindElement(page, "ThemeID"));
  m_pageXml = doc;
  // From here on AddChild() and "SetForArrowKeys" are accepted; before it both are refused.
  m_pageLoaded = true;
  Raise("PageLoaded", {});
  return kReplySuccess;
}

std::string Container::UpdatePage(const std::string& doc) {
  TiXmlDocument parsed;
  std::string why;
  if (!ParseBounded(doc, parsed, why)) return Refuse("page update refused: " + why);
  // Starts from the present size, so an update that has no size group, or only a Width, leaves the
  // other values alone.
  Geometry g{0, 0, m_pageWidth, m_pageHeight};
  if (!ReadGeometry(FindElement(&parsed, "PositionAndSize"), g, nullptr, nullptr, nullptr))
    return Refuse("page update refused: a negative page size");
  m_pageWidth = g.width;
  m_pageHeight = g.height;
  // Unlike LoadPage(), an update without a ThemeID keeps the theme the page had. No event is
  // raised for an update.
  if (const TiXmlElement* theme = FindElement(&parsed, "ThemeID")) m_pageThemeName = TextOf(theme);
  m_pageXml = doc;
  return kReplySuccess;
}

std::string Container::LoadSubpage(const std::string& doc, int pageId) {
  TiXmlDocument parsed;
  std::string why;
  if (!ParseBounded(doc, parsed, why)) return Refuse("subpage " + std::to_string(pageId) + " refused: " + why);
  // The subpage's own properties, then its controls; a damaged control is
  // left out and named in the log, the rest of the subpage stays.
  SubpageContents contents;
  const TiXmlElement* page = FindElement(&parsed, "Page");
  // Only the page's direct Properties are used. A search at any depth could return the size or
  // name of one of its controls when the page gives none.
  const TiXmlElement* own = page ? page->FirstChildElement("Properties") : nullptr;
  Geometry size;
  // A subpage without a size becomes 0 by 0. It is kept and can be found, but the drawing passes
  // it over.
  if (!ReadGeometry(own ? own->FirstChildElement("PositionAndSize") : nullptr, size, nullptr, nullptr, nullptr))
    return Refuse("subpage " + std::to_string(pageId) + " refused: a negative page size");
  contents.width = size.width;
  contents.height = size.height;
  contents.name = TextOf(own ? own->FirstChildElement("ObjectName") : nullptr);
  const TiXmlElement* children = FindElement(&parsed, "Children");
  for (const TiXmlElement* e = children ? children->FirstChildElement("Child") : nullptr; e;
       e = e->NextSiblingElement("Child")) {
    Child child;
    e->QueryIntAttribute("uid", &child.id);
    // Reads the control with subpageRef false, its default. Its id serves the log line and is not
    // checked against other controls.
    if (!ReadChildElement(e, child, why)) {
      Log("Container: subpage " + std::to_string(pageId) + " control " + std::to_string(child.id) +
          " left out: " + why);
      continue;
    }
    contents.children.push_back(std::move(child));
  }
  // Stable, so controls with equal Z keep their order in the document, and the order the drawing
  // follows does not change between loads.
  std::stable_sort(contents.children.begin(), contents.children.end(),
                   [](const Child& a, const Child& b) { return a.z < b.z; });
  // Stored only now, so a refused document leaves the earlier contents of that page id in use. A
  // second load of the same id replaces the first.
  m_subpageContents[pageId] = std::move(contents);
  m_subpages[pageId] = doc;
  Raise("SubpageLoaded", {InvokeArg::Number(pageId)});
  return kReplySuccess;
}

// Reads a whole child document into `out`. On false `out` may be partly written, so callers pass a
// new child or a copy, never the one in the list.
bool Container::ReadChildDocument(const std::string& document, bool subpageRef, int id, Child& out, std::string& why) {
  TiXmlDocument parsed;
  if (!ParseBounded(document, parsed, why)) return false;
  const TiXmlElement* top = subpageRef ? FindElement(&parsed, "Subpage") : FindElement(&parsed, "Child");
  if (!top) {
    why = subpageRef ? "the document has no Subpage element" : "the document has no Child element";
    return false;
  }
  // A document without a uid is accepted under the id of the request; one with another uid is
  // refused, so uid="7" sent for child 9 cannot overwrite child 9.
  int uid = id;
  if (top->QueryIntAttribute("uid", &uid) == TIXML_SUCCESS && uid != id) {
    why = "the document names child " + std::to_string(uid) + ", not " + std::to_string(id);
    return false;
  }
  // Both are set before the element is read, because ReadChildElement() looks at subpageRef to
  // decide where a PageID counts.
  out.id = id;
  out.subpageRef = subpageRef;
  if (!ReadChildElement(top, out, why)) return false;
  out.xml = document;
  return true;
}

// Fills `out` over what it already holds. Movie, name, label, style, geometry and page id stay
// when the document lacks them, while joins, list flag, style id and state are set anew each time;
// UpdateChild() relies on the first part.
bool Container::ReadChildElement(const TiXmlElement* top, Child& out, std::string& why) {
  if (const TiXmlElement* t = top->FirstChildElement("TargetControl")) out.target = TextOf(t);
  // The direct ControlName is preferred; only when no name is known at all is an ObjectName taken
  // from anywhere below the element.
  if (const TiXmlElement* n = top->FirstChildElement("ControlName")) out.controlName = TextOf(n);
  if (out.controlName.empty())
    if (const TiXmlElement* n = FindElement(top, "ObjectName")) out.controlName = TextOf(n);
  const TiXmlElement* label = FindElement(top, "Label");
  if (!label) label = FindElement(top, "Text");
  if (label) {
    std::string text;
    // The style is read from the text before the tags are stripped from it, since the stripped
    // label no longer holds any markup.
    CollectText(label, text);
    out.labelStyle = LabelStyle::FromMarkup(text);
    out.label = StripTags(text);
  }
  // CollectJoins() appends, and on an update `out` is a copy that still has the old joins.
  out.joins.clear();
  CollectJoins(top, out.joins);
  // Read into a local so that the stacking position is not touched when one of the two groups is
  // refused.
  int z = out.z;
  if (!ReadGeometry(FindElement(top, "PositionAndSize"), out.normal, &out.scaleX, &out.scaleY, &z) ||
      !ReadGeometry(FindElement(top, "RotatedPositionAndSize"), out.rotated, &out.rotatedScaleX, &out.rotatedScaleY,
                    nullptr)) {
    why = "a negative width or height";
    return false;
  }
  out.z = z;
  // A subpage reference already shows its page in its box, so the list flag is looked up for
  // controls alone.
  const TiXmlElement* host = out.subpageRef ? nullptr : FindElement(top, "IsSubpageHost");
  out.subpageHost = host && TextOf(host) == "true";
  // PageID is read for references and lists only; another control that happens to have such an
  // element keeps its pageId.
  if (const TiXmlElement* page = out.subpageRef || out.subpageHost ? FindElement(top, "PageID") : nullptr;
      page && page->GetText())
    out.pageId = std::atoi(page->GetText());
  // The state the designer previews: the mode's state by name
  // ("PreviewModeState"), else the state's number ("PreviewState").
  // The theme style it names: "uid$name" or "uid-name", in its StyleID
  // row or in the style row the shipped controls name "Style" (a row that
  // names no uid, and a document without such a row, leave the control's
  // own style).
  const TiXmlElement* style = FindElement(top, "StyleID");
  if (!style) style = FindElement(top, "Style");
  // atoi stops at the first character that is no digit: "3$Title" gives 3. "Title" gives 0 and a
  // negative number is raised to 0, both meaning the control's own style.
  out.styleId = style && style->GetText() ? std::max(0, std::atoi(style->GetText())) : 0;
  // Reset first, so an update whose document previews no state returns the child to its normal
  // look.
  out.state = "Normal";
  const TiXmlElement* modeState = FindElement(top, "PreviewModeState");
  const std::string mode = modeState ? TextOf(modeState) : std::string();
  const TiXmlElement* previewState = FindElement(top, "PreviewState");
  const int number = previewState && previewState->GetText() ? std::atoi(previewState->GetText()) : 0;
  // The mode wins unless it is empty or "Normal"; then the number is used. A PreviewState of 2
  // becomes "State 2", the form by which ControlPictures::Find() picks the second listed picture.
  if (!mode.empty() && mode != "Normal")
    out.state = mode;
  else if (number > 0)
    out.state = "State " + std::to_string(number);
  return true;
}

std::string Container::AddChild(const std::string& doc, int id, bool subpageRef, int visible) {
  if (!m_pageLoaded) return Refuse("child " + std::to_string(id) + " refused: no page is loaded");
  // The child is read into a new object, so neither the list nor an earlier child of that id
  // changes when the document is refused.
  auto child = std::make_unique<Child>();
  std::string why;
  if (!ReadChildDocument(doc, subpageRef, id, *child, why)) {
    // The name for the message is cut from the raw text, because a document that did not parse
    // offers no elements to ask.
    std::string name = TextBetween(doc, "<ControlName>", "</ControlName>");
    if (name.empty()) name = TextBetween(doc, "<ObjectName>", "</ObjectName>");
    return Refuse("child " + std::to_string(id) + (name.empty() ? "" : " (" + name + ")") + " refused: " + why);
  }
  child->visible = visible != 0;
  // A child loaded again (the second loading pass, a reload) replaces itself in place.
  if (Child* old = Find(id, subpageRef)) {
    // The position in the list rules, not the Z of the document, so a reload does not change the
    // stacking. The other fields come from the new document, and the lock falls back to off. The
    // selection goes on applying, as it holds id texts.
    child->z = old->z;
    *old = std::move(*child);
  } else {
    // A new child goes on top. Its z is its index, which the code that changes the list keeps true
    // for all children.
    child->z = static_cast<int>(m_children.size());
    m_children.push_back(std::move(child));
  }
  Raise(subpageRef ? "SubpageRefLoaded" : "ChildLoaded", {InvokeArg::Number(id)});
  return kReplySuccess;
}

std::string Container::UpdateChild(const std::string& doc, int id) {
  // Only controls can be updated this way; the id of a subpage reference is not found here.
  Child* child = Find(id, false);
  if (!child) return Refuse("UpdateChildXML for unknown child " + std::to_string(id));
  // Works on a copy: a refused document leaves the child alone, and what no document describes,
  // such as visibility and lock, is carried over.
  Child updated = *child;
  std::string why;
  if (!ReadChildDocument(doc, false, id, updated, why))
    return Refuse("child " + std::to_string(id) + " (" + child->controlName + ") update refused: " + why);
  // An element that is present but empty blanks these fields, and without them the control's
  // pictures could not be found.
  if (updated.target.empty()) updated.target = child->target;
  if (updated.controlName.empty()) updated.controlName = child->controlName;
  // The document's Z is dropped, since z has to match the child's place in m_children.
  updated.z = child->z;
  *child = std::move(updated);
  return kReplySuccess;
}

// ---- children ------------------------------------------------------------------

Child* Container::Find(int id, bool subpageRef) {
  // Id and kind together identify a child: "C5" and "S5" may exist side by side.
  for (auto& c : m_children)
    if (c->id == id && c->subpageRef == subpageRef) return c.get();
  return nullptr;
}

Child* Container::FindAny(int id) {
  // For requests that give a bare number. If a control and a reference share it, the one lower in
  // the stack is returned.
  for (auto& c : m_children)
    if (c->id == id) return c.get();
  return nullptr;
}

Child* Container::FindText(const std::string& idText) {
  // Accepts "C" or "S" followed by at least one character; an empty text, as from a doubled
  // separator in a list, is no child.
  if (idText.size() < 2 || (idText[0] != 'C' && idText[0] != 'S')) return nullptr;
  char* end = nullptr;
  long id = std::strtol(idText.c_str() + 1, &end, 10);
  // The digits must reach the end, so "C12x" names nothing rather than C12.
  if (*end != 0) return nullptr;
  return Find(static_cast<int>(id), idText[0] == 'S');
}

const Child* Container::FindChild(int id, bool subpageRef) const {
  // Find() changes nothing, so lifting the const here only avoids a second copy of the search.
  return const_cast<Container*>(this)->Find(id, subpageRef);
}

const Child* Container::FindChild(const std::string& idText) const {
  return const_cast<Container*>(this)->FindText(idText);
}

std::vector<const Child*> Container::Children() const {
  std::vector<const Child*> out;
  // The container still owns the children. Restacking moves the owning pointers and not the
  // objects, so these addresses hold until the child is removed.
  for (const auto& c : m_children) out.push_back(c.get());
  return out;
}

// To be called after the order of m_children changed: it makes each z equal its index again and
// tells the host the complete order as pairs, lowest first, for example "C5", 0, "S2", 1.
void Container::Restack() {
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->z = static_cast<int>(i);
  std::vector<InvokeArg> args;
  for (const auto& c : m_children) {
    args.push_back(InvokeArg::String(c->IdText()));
    args.push_back(InvokeArg::Number(c->z));
  }
  Raise("SendAllChildZLevels", std::move(args));
}

std::string Container::OnRemove(const Invoke& call) {
  const bool subpageRef = call.name == "Remove_SubPage";
  const int id = static_cast<int>(call.Int(0));
  auto it = std::find_if(m_children.begin(), m_children.end(),
                         [&](const auto& c) { return c->id == id && c->subpageRef == subpageRef; });
  if (it == m_children.end()) return Refuse(call.name + " for unknown child " + std::to_string(id));
  // Taken before the erase below, which destroys the child.
  std::string idText = (*it)->IdText();
  // The selection must not keep an id without a child, since RaiseSelection() uses the child it
  // looks up without a test.
  m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), idText), m_selection.end());
  m_children.erase(it);
  // Closes the gap in the z values directly instead of through Restack(), so a removal raises no
  // "SendAllChildZLevels".
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->z = static_cast<int>(i);
  return kReplySuccess;
}

std::string Container::OnSetTransform(const Invoke& call) {
  const bool subpageRef = call.name == "Set_SubPage_Transform_Change";
  Child* child = Find(static_cast<int>(call.Int(0)), subpageRef);
  if (!child) return Refuse(call.name + " for unknown child " + call.Text(0));
  // A reference into the child: the request changes the layout shown now and leaves the other one
  // as it is. The lock is not consulted here; it holds off only what a person drags.
  Geometry& g = child->Layout(m_rotatedLayout);
  // Controls: id, left, top, width, height, Z; subpage references: id,
  // left, top, width, height, scale x, scale y, Z. The container reports
  // what changed back, as it does for the designer's own moves.
  int w = static_cast<int>(call.Int(3)), h = static_cast<int>(call.Int(4));
  // Tested before anything is written, so a refused request changes nothing.
  if (w < 0 || h < 0) return Refuse(call.name + ": a negative size for child " + call.Text(0));
  const Geometry before = g;
  g.left = static_cast<int>(call.Int(1));
  g.top = static_cast<int>(call.Int(2));
  g.width = w;
  g.height = h;
  // The scales belong to the same layout as the geometry. They are references too, so the
  // assignments below reach the child.
  double& sx = m_rotatedLayout ? child->rotatedScaleX : child->scaleX;
  double& sy = m_rotatedLayout ? child->rotatedScaleY : child->scaleY;
  const double sx0 = sx, sy0 = sy;
  if (subpageRef) {
    // A missing or unreadable scale reads as 0 and leaves the present one.
    if (call.Real(5) > 0) sx = call.Real(5);
    if (call.Real(6) > 0) sy = call.Real(6);
  }
  const auto n = [](long long v) { return InvokeArg::Number(v); };
  // Position and size are reported separately, the position first, and a request that changes
  // neither raises nothing.
  if (g.left != before.left || g.top != before.top) {
    if (subpageRef)
      Raise("SubPage_Position_Change", {n(child->id), n(0), n(g.left), n(g.top)});
    else
      Raise("Child_Position_Change", {n(child->id), n(g.left), n(g.top)});
  }
  // Comparing the reals exactly is right here: a scale that was not assigned is still the very
  // same value.
  if (g.width != before.width || g.height != before.height || sx != sx0 || sy != sy0) {
    if (subpageRef)
      Raise("SubPage_Resized", {n(child->id), n(0), n(g.left), n(g.top), n(g.width), n(g.height),
                                InvokeArg::Real(std::to_string(sx)), InvokeArg::Real(std::to_string(sy)), n(0)});
    else
      Raise("Child_Resized", {n(child->id), n(g.left), n(g.top), n(g.width), n(g.height), n(0)});
  }
  return kReplySuccess;
}

std::string Container::OnGetTransform(const Invoke& call) {
  const bool subpageRef = call.name == "Get_SubPage_Transform";
  const Child* child = Find(static_cast<int>(call.Int(0)), subpageRef);
  if (!child) return Refuse(call.name + " for unknown child " + call.Text(0));
  const Geometry& g = child->Layout(m_rotatedLayout);
  // The answer travels as an event, the same one for controls and references; the reply only says
  // that the child exists.
  Raise("Child_Loaded_Size", {InvokeArg::Number(child->id), InvokeArg::Number(g.left), InvokeArg::Number(g.top),
                              InvokeArg::Number(g.width), InvokeArg::Number(g.height), InvokeArg::Number(child->z)});
  return kReplySuccess;
}

std::vector<std::string> Container::ChildrenAt(int x, int y) const {
  std::vector<std::string> ids;
  // Runs from the end of the list, which is the top of the stack, so the first entry is what a
  // click hits.
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
    const Child& c = **it;
    if (!c.visible) continue;
    const Geometry& g = c.Layout(m_rotatedLayout);
    // Right and bottom edges are outside: a child at left 10 with width 20 covers 10 to 29. Two
    // touching children never share a point, and one without a size is never hit.
    if (x >= g.left && x < g.left + g.width && y >= g.top && y < g.top + g.height) ids.push_back(c.IdText());
  }
  return ids;
}

std::string Container::OnObjectsUnderPoint(const Invoke& call) {
  std::vector<std::string> ids = ChildrenAt(static_cast<int>(call.Int(0)), static_cast<int>(call.Int(1)));
  // A point over nothing is answered "Success" and not with an empty array.
  if (ids.empty()) return kReplySuccess;
  return ReplyArray(ids);
}

std::string Container::OnMoveZ(const Invoke& call) {
  const bool subpageRef = call.name.rfind("MoveSub", 0) == 0;
  const int id = static_cast<int>(call.Int(0));
  auto it = std::find_if(m_children.begin(), m_children.end(),
                         [&](const auto& c) { return c->id == id && c->subpageRef == subpageRef; });
  if (it == m_children.end()) return Refuse(call.name + " for unknown child " + std::to_string(id));
  std::size_t at = static_cast<std::size_t>(it - m_children.begin());
  // The child is taken out of its slot first, so the erase removes an empty pointer and the object
  // keeps its address.
  std::unique_ptr<Child> moving = std::move(*it);
  m_children.erase(it);
  // An index into the list without the moving child. In A, B, C, moving B up leaves A, C with `at`
  // 1, so `to` is 2 and the order becomes A, C, B. Up at the top and down at the bottom stay where
  // they are.
  std::size_t to = at;
  const std::string& n = call.name;
  if (n.ends_with("Top"))
    to = m_children.size();
  else if (n.ends_with("Bottom"))
    to = 0;
  else if (n.ends_with("Up"))
    to = std::min(at + 1, m_children.size());
  else if (n.ends_with("Down"))
    to = at > 0 ? at - 1 : 0;
  m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
  Restack();
  return kReplySuccess;
}

std::string Container::OnSetZ(const Invoke& call) {
  const bool subpageRef = call.name == "SetSubPageZLevel";
  const int id = static_cast<int>(call.Int(0));
  auto it = std::find_if(m_children.begin(), m_children.end(),
                         [&](const auto& c) { return c->id == id && c->subpageRef == subpageRef; });
  if (it == m_children.end()) return Refuse(call.name + " for unknown child " + std::to_string(id));
  std::unique_ptr<Child> moving = std::move(*it);
  m_children.erase(it);
  // The limit is the size without the child, so an index past the end, such as 99, puts it on top
  // and a negative one at the bottom.
  long long z = std::clamp<long long>(call.Int(1), 0, static_cast<long long>(m_children.size()));
  m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(z), std::move(moving));
  Restack();
  return kReplySuccess;
}

// ---- selection -----------------------------------------------------------------

std::string Container::OnSelectChild(const Invoke& call) {
  const bool subpageRef = call.name == "SelectSubPageObject";
  const Child* child = Find(static_cast<int>(call.Int(0)), subpageRef);
  if (!child) return Refuse(call.name + " for unknown child " + call.Text(0));
  // Replaces the whole selection. No event is raised, as the host itself asked for it; the events
  // of selecting belong to UserClick().
  m_selection.assign(1, child->IdText());
  return kReplySuccess;
}

std::string Container::OnAddToSelection(const Invoke& call) {
  const bool subpageRef = call.name == "AddSubPageIDToMultipleSelection";
  const Child* child = Find(static_cast<int>(call.Int(0)), subpageRef);
  if (!child) return Refuse(call.name + " for unknown child " + call.Text(0));
  // Keeps each id once, so a later move does not shift a child twice.
  if (std::find(m_selection.begin(), m_selection.end(), child->IdText()) == m_selection.end())
    m_selection.push_back(child->IdText());
  return kReplySuccess;
}

std::string Container::OnSelectMultiple(const Invoke& call) {
  // The list separates its ids by "," or ";"; ids of no child are passed over.
  std::vector<std::string> chosen;
  std::string list = call.Text(0), item;
  // The added separator makes the loop handle the last id like the others.
  list += ',';
  for (char ch : list) {
    if (ch == ',' || ch == ';') {
      // An id counts only in its exact form, without spaces, and a repeated one is taken once at
      // its first place.
      if (FindText(item) && std::find(chosen.begin(), chosen.end(), item) == chosen.end()) chosen.push_back(item);
      item.clear();
    } else {
      item += ch;
    }
  }
  // Replaces the old selection even when no id of the list was usable; it is then empty.
  m_selection = std::move(chosen);
  return kReplySuccess;
}

std::string Container::OnUnselectAll(const Invoke&) {
  m_selection.clear();
  // Raised even when nothing was selected, so the host can wait for it after each such request.
  Raise("AllChildrenUnselected", {});
  return kReplySuccess;
}

std::string Container::OnGetAllSelected(const Invoke&) { return ReplyArray(m_selection); }

std::string Container::OnSelectedInGroup(const Invoke&) { return ReplyString(""); }

std::string Container::OnHideShowSubPage(const Invoke& call) {
  Child* child = Find(static_cast<int>(call.Int(0)), true);
  if (!child) return Refuse(call.name + " for unknown subpage reference " + call.Text(0));
  child->visible = call.Int(1) != 0;
  return kReplySuccess;
}

void Container::RaiseSelection() {
  // A single child is reported with its geometry, several as a list of id texts. The lookup below
  // is used without a test, which holds because OnRemove() takes a removed child out of the
  // selection.
  if (m_selection.size() == 1) {
    const Child* c = FindText(m_selection.front());
    const Geometry& g = c->Layout(m_rotatedLayout);
    if (c->subpageRef)
      Raise("Send_Selected_Subpage_ID", {InvokeArg::Number(c->id), InvokeArg::Number(0), InvokeArg::Number(g.left),
                                         InvokeArg::Number(g.top), InvokeArg::Number(c->z)});
    else
      Raise("Send_Selected_SWF_ID", {InvokeArg::Number(c->id), InvokeArg::Number(g.left), InvokeArg::Number(g.top),
                                     InvokeArg::Number(c->z), InvokeArg::Number(g.width), InvokeArg::Number(g.height)});
    return;
  }
  Raise("Child_Objects_Selected", {InvokeArg::Array(m_selection)});
}

void Container::UserClick(int x, int y, bool ctrl, bool shift) {
  std::vector<std::string> under = ChildrenAt(x, y);
  if (under.empty()) {
    // A click on bare background with Ctrl or Shift held keeps the selection.
    if (ctrl || shift) return;
    m_selection.clear();
    Raise("Send_Background_Clicked", {});
    return;
  }
  const std::string& hit = under.front();
  auto at = std::find(m_selection.begin(), m_selection.end(), hit);
  if (ctrl || shift) {
    // With a modifier the click toggles: a child already selected leaves the selection.
    if (at != m_selection.end())
      m_selection.erase(at);
    else
      m_selection.push_back(hit);
    // Toggling off the last child is told to the host as a click on the background.
    if (m_selection.empty()) {
      Raise("Send_Background_Clicked", {});
      return;
    }
    // The list form is used here even when a single child is left.
    Raise("Child_Objects_Selected", {InvokeArg::Array(m_selection)});
    return;
  }
  // A plain click on a child that is already selected keeps the others selected too, so a drag
  // that follows can move them all.
  if (at == m_selection.end()) m_selection.assign(1, hit);
  RaiseSelection();
}

void Container::UserMoveSelection(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (const std::string& idText : m_selection) {
    Child* c = FindText(idText);
    // Locked children stay in place while the rest of the selection moves, and raise no event.
    if (!c || c->locked) continue;
    Geometry& g = c->Layout(m_rotatedLayout);
    g.left += dx;
    g.top += dy;
    if (c->subpageRef)
      Raise("SubPage_Position_Change",
            {InvokeArg::Number(c->id), InvokeArg::Number(0), InvokeArg::Number(g.left), InvokeArg::Number(g.top)});
    else
      Raise("Child_Position_Change", {InvokeArg::Number(c->id), InvokeArg::Number(g.left), InvokeArg::Number(g.top)});
  }
}

void Container::UserResizeChild(const std::string& idText, int width, int height) {
  Child* c = FindText(idText);
  if (!c || c->locked || c->subpageRef) return;
  Geometry& g = c->Layout(m_rotatedLayout);
  // Limited before the comparison, so dragging a control of width 1 down to 0 counts as no change.
  width = std::max(1, width);
  height = std::max(1, height);
  if (g.width == width && g.height == height) return;
  g.width = width;
  g.height = height;
  Raise("Child_Resized", {InvokeArg::Number(c->id), InvokeArg::Number(g.left), InvokeArg::Number(g.top),
                          InvokeArg::Number(g.width), InvokeArg::Number(g.height), InvokeArg::Number(0)});
}

// ---- locks, layouts, aids and themes -------------------------------------------

std::string Container::OnLock(const Invoke& call) {
  if (call.name == "ClearAllLockedObjects") {
    for (auto& c : m_children) c->locked = false;
  } else if (call.name == "LockAllSelectedObjects") {
    // Locks the children selected at this moment; selecting others later does not lock them.
    for (const std::string& idText : m_selection)
      if (Child* c = FindText(idText)) c->locked = true;
  } else {
    Child* c = FindText(call.Text(0));
    if (!c) return Refuse(call.name + " for unknown child " + call.Text(0));
    // One line for both names: "UnLockObjByIDStr" compares false and so unlocks.
    c->locked = call.name == "LockObjByIDStr";
  }
  return kReplySuccess;
}

std::string Container::OnRotation(const Invoke& call) {
  const std::string layout = call.Text(0);
  if (layout != "rotated" && layout != "primary") return Refuse("setRotation with unknown layout " + layout);
  // Set before the loop, since PageWidth() and PageHeight() return the swapped size only from here
  // on.
  m_rotatedLayout = layout == "rotated";
  // A child never placed in the rotated layout starts there where it is in
  // the primary one, moved and cut to fit the turned page; the host hears
  // of each place as of a move the designer made.
  if (m_rotatedLayout)
    for (auto& c : m_children) {
      Geometry& g = c->rotated;
      // A child is placed when its corner is not negative and it has a size. New children (0 by 0)
      // and those cleared by OnClearRotatedLayout() fail this test; placed ones are left where
      // they are.
      if (g.left >= 0 && g.top >= 0 && g.width > 0 && g.height > 0) continue;
      const int pageWidth = PageWidth(), pageHeight = PageHeight();
      // On a 1024 by 768 page turned to 768 by 1024, a control at left 900 with width 200 keeps
      // its width and moves to left 568, which is 768 less 200.
      g.width = std::max(1, std::min(c->normal.width, pageWidth));
      g.height = std::max(1, std::min(c->normal.height, pageHeight));
      // The inner maximum keeps the upper limit from falling below 0, as std::clamp requires when
      // the page has no width.
      g.left = std::clamp(c->normal.left, 0, std::max(0, pageWidth - g.width));
      g.top = std::clamp(c->normal.top, 0, std::max(0, pageHeight - g.height));
      const auto n = [](long long v) { return InvokeArg::Number(v); };
      if (c->subpageRef)
        Raise("SubPage_Position_Change", {n(c->id), n(0), n(g.left), n(g.top)});
      else
        Raise("Child_Resized", {n(c->id), n(g.left), n(g.top), n(g.width), n(g.height), n(0)});
    }
  // Queued behind the placements, so the host knows each new place when the rotation is reported
  // complete.
  Raise("RotationCompleted", {});
  return kReplySuccess;
}

std::string Container::OnClearRotatedLayout(const Invoke&) {
  for (auto& c : m_children) {
    // The negative corner marks the child as not placed, so the next switch to the rotated layout
    // works its place out again from the normal one.
    c->rotated = Geometry{-1, -1, 0, 0};
    c->rotatedScaleX = c->rotatedScaleY = 1;
  }
  return kReplySuccess;
}

std::string Container::OnAid(const Invoke& call) {
  const std::string& n = call.name;
  if (n == "ShowRulers")
    m_aids.rulers = true;
  else if (n == "HideRulers")
    m_aids.rulers = false;
  else if (n == "ClearAllGuides")
    m_aids.rulerData.clear();
  else if (n == "ClearLastGuide") {
    // Guides are kept one a line; the last one goes.
    std::size_t end = m_aids.rulerData.find_last_not_of('\n');
    // Trailing line breaks are skipped first: in "a\nb\n" the last guide is "b", the cut is at the
    // break before it, and "a" remains. With a single guide there is no break and everything goes.
    std::size_t cut = end == std::string::npos ? std::string::npos : m_aids.rulerData.rfind('\n', end);
    m_aids.rulerData = cut == std::string::npos ? std::string() : m_aids.rulerData.substr(0, cut);
  } else if (n == "LockUnlockRulerGuides")
    m_aids.guidesLocked = call.Int(0) != 0;
  else if (n == "SetUpPlacementGrid") {
    // A step of 0 or less is ignored, because Draw() advances its grid loops by these values and
    // would not get on with them.
    if (call.Int(0) > 0) m_aids.gridX = static_cast<int>(std::min<long long>(call.Int(0), 4096));
    if (call.Int(1) > 0) m_aids.gridY = static_cast<int>(std::min<long long>(call.Int(1), 4096));
  } else if (n == "ShowPlacementGrid")
    m_aids.grid = true;
  else if (n == "HidePlacementGrid")
    m_aids.grid = false;
  else if (n == "TurnOnPlacementGridSnap")
    m_aids.snap = true;
  else if (n == "TurnOffPlacementGridSnap")
    m_aids.snap = false;
  else if (n == "ShowAllPageJoins")
    m_aids.joins = true;
  else if (n == "HideAllPageJoins")
    m_aids.joins = false;
  else if (n == "TurnOffThemeStyleCheck")
    m_aids.themeStyleCheck = false;
  return kReplySuccess;
}

std::string Container::OnZoom(const Invoke& call) {
  const double zoom = call.Real(0);
  // A missing or unreadable number reads as 0 and is refused here, so the old zoom stays.
  if (zoom <= 0 || zoom > 16) return Refuse("SetCurrentPageZoomV2 with an unusable zoom " + call.Text(0));
  // Stored for the caller of Zoom() only; Draw() goes on drawing the page at its own size.
  m_zoom = zoom;
  Raise("ZoomCompleted", {});
  return kReplySuccess;
}

std::string Container::OnRulerData(const Invoke& call) {
  if (call.name == "GetRulerDataString") return ReplyString(m_aids.rulerData);
  m_aids.rulerData = call.Text(0);
  return kReplySuccess;
}

std::string Container::OnTheme(const Invoke& call) {
  // This is a theme's uid and not a position in m_themes. It is not checked, so the host may name
  // a theme before it sends it; ShownTheme() looks it up at each drawing.
  const int index = static_cast<int>(call.Int(0));
  if (call.name == "SetProjectThemeID") {
    m_projectTheme = index;
    return kReplySuccess;
  }
  m_pageTheme = index;
  Raise("SetNewPageThemeIDLoaded", {});
  return kReplySuccess;
}

// The loaded themes as pairs of strings: the uid, then the name without
// its ".xml".
std::string Container::OnLoadedThemes(const Invoke&) {
  std::vector<std::string> items;
  for (const ThemeEntry& t : m_themes) {
    items.push_back(std::to_string(t.uid));
    // A name without ".xml" passes unchanged, as substr takes the rest of the text when find() has
    // no match.
    items.push_back(t.name.substr(0, t.name.find(".xml")));
  }
  return ReplyArray(items);
}

// The page's fill: a colour as "#rrggbb" or as a decimal COLORREF, in the
// first argument.
std::string Container::OnBackground(const Invoke& call) {
  // The host's form: a fill kind ("RAMP1", "CLEAR", ...) and two colours
  // "0x" and six hexadecimal digits; the page takes the first.
  if (call.args.size() == 3) {
    COLORREF colours[2] = {0, 0};
    // Both colours are checked before the page takes the first, so an unreadable second one
    // refuses the request without changing the fill.
    for (int i = 0; i < 2; ++i) {
      const std::string value = call.Text(static_cast<std::size_t>(i) + 1);
      if (value.size() != 8 || value.compare(0, 2, "0x") != 0 ||
          value.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        return Refuse("SetBackgroundColor with an unreadable colour " + value);
      const unsigned long rgb = std::strtoul(value.c_str() + 2, nullptr, 16);
      // The text has red first, a COLORREF has it in the low byte: "0xFF8000" becomes RGB(255,
      // 128, 0).
      colours[i] = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    if (call.Text(0).empty()) return Refuse("SetBackgroundColor without a fill kind");
    m_colours.page = colours[0];
    return kReplySuccess;
  }
  const std::string value = call.Text(0);
  COLORREF colour = 0;
  if (value.size() == 7 && value[0] == '#') {
    char* end = nullptr;
    unsigned long rgb = std::strtoul(value.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is no hexadecimal digit; stopping before the end
    // means the colour is unreadable.
    if (*end != 0) return Refuse("SetBackgroundColor with an unreadable colour " + value);
    colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  } else if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos && value.size() <= 8) {
    // A decimal value is already in COLORREF order, so it is not turned round: 255 is full red.
    // The mask drops what lies above 24 bits.
    colour = static_cast<COLORREF>(std::strtoul(value.c_str(), nullptr, 10)) & 0xFFFFFF;
  } else {
    return Refuse("SetBackgroundColor with an unreadable colour " + value);
  }
  m_colours.page = colour;
  return kReplySuccess;
}

std::string Container::OnPicture(const Invoke& call) {
  // Stays empty for "GetPagePicture", which Picture() takes as the whole page.
  std::string idText;
  if (call.name == "Get_SWF_Image_Data") {
    const Child* c = FindAny(static_cast<int>(call.Int(0)));
    if (!c) return Refuse(call.name + " for unknown child " + call.Text(0));
    idText = c->IdText();
  }
  // The page's picture is a JPEG (the host saves it as one), a child's a PNG.
  std::vector<unsigned char> picture = Picture(idText, call.name == "GetPagePicture");
  // Empty when the child or page has no size, is too large for a picture, or could not be encoded.
  if (picture.empty()) return Refuse(call.name + ": nothing to draw");
  return ReplyString(Base64(picture));
}

// ---- drawing -------------------------------------------------------------------

namespace {

// A 60-byte font description of the container's text.
HFONT LabelFont() {
  LOGFONTA lf{};
  // Negative, so GDI takes it as the height of the characters and not of the whole line cell. The
  // caller owns the font and deletes it after selecting it out.
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  qv::SetFaceName(lf, qv::kDefaultFaceName);
  return CreateFontIndirectA(&lf);
}

}  // namespace

const ThemeEntry* Container::ShownTheme() const {
  // Returns a pointer into m_themes, good until the next theme document is loaded.
  const auto byUid = [this](int uid) -> const ThemeEntry* {
    for (const ThemeEntry& t : m_themes)
      if (t.uid == uid) return &t;
    return nullptr;
  };
  // A uid that no loaded theme has does not end the search: the page document's theme is tried
  // next, then the project's.
  if (m_pageTheme >= 0)
    if (const ThemeEntry* t = byUid(m_pageTheme)) return t;
  if (!m_pageThemeName.empty())
    for (const ThemeEntry& t : m_themes)
      if (t.name == m_pageThemeName) return &t;
  return m_projectTheme >= 0 ? byUid(m_projectTheme) : nullptr;
}

void Container::SetControlFolders(const std::vector<std::string>& folders) {
  // Starts from an empty library, so pictures of folders no longer listed disappear.
  m_pictures = PictureLibrary();
  std::vector<std::string> problems;
  m_pictures.Read(folders, problems);
  for (const std::string& line : problems) Log("Container: " + line);
}

int Container::DrawFace(HDC dc, const Child& c, const RECT& box, const ThemeEntry* theme) const {
  // A reference has no control package and therefore gets the framed box.
  const ControlPictures* pictures = c.subpageRef ? nullptr : m_pictures.Find(c.target, c.controlName);
  const qv::image::Image* own = pictures ? pictures->Find(c.state) : nullptr;
  const qv::image::Image* picture = own ? own : pictures ? pictures->Normal() : nullptr;
  if (picture) {
    // Without a theme the swap is empty and the picture appears in the colours it was drawn in.
    DrawPicture(dc, *picture, box,
                theme ? ColourSwap(m_pictures.Colours(), theme->look.colours) : std::map<COLORREF, COLORREF>());
    return own ? 2 : 1;
  }
  HBRUSH face = CreateSolidBrush(m_colours.face);
  HPEN frame = CreatePen(PS_SOLID, 1, m_colours.frame);
  HGDIOBJ oldBrush = SelectObject(dc, face);
  HGDIOBJ oldPen = SelectObject(dc, frame);
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  // The old pen and brush go back before the new ones are deleted, as GDI objects must not be
  // deleted while selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(frame);
  DeleteObject(face);
  return 0;
}

void Container::DrawLabel(HDC dc, const Child& c, const RECT& box, const ThemeEntry* theme) const {
  if (c.label.empty()) return;
  // The theme style's font, then what the label's own markup asks for.
  const FontLook* themed = theme ? theme->look.StyleFor(c.styleId, c.target, c.controlName) : nullptr;
  // A copy, since the markup changes it below and the theme's style is shared by other controls.
  FontLook font = themed ? *themed : FontLook{};
  const LabelStyle& marked = c.labelStyle;
  if (!marked.face.empty()) font.face = marked.face;
  if (marked.size > 0) font.size = marked.size;
  if (!marked.align.empty()) font.align = marked.align;
  if (marked.coloured) {
    font.coloured = true;
    font.colour = marked.colour;
  }
  // Markup can add bold, italic or underline but not take away what the theme style sets.
  font.bold = font.bold || marked.bold;
  font.italic = font.italic || marked.italic;
  font.underline = font.underline || marked.underline;
  LOGFONTA lf{};
  lf.lfHeight = -(font.size > 0 ? font.size : 12);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic ? 1 : 0;
  lf.lfUnderline = font.underline ? 1 : 0;
  qv::SetFaceName(lf, font.face.empty() ? std::string_view(qv::kDefaultFaceName) : std::string_view(font.face));
  HFONT styled = CreateFontIndirectA(&lf);
  HGDIOBJ before = SelectObject(dc, styled);
  SetTextColor(dc, font.coloured ? font.colour : m_colours.text);
  const std::string align = qv::LowerCase(font.align), valign = qv::LowerCase(font.valign);
  // Anything other than left or right, an empty text included, is centred; the vertical choice
  // falls back to the middle in the same way.
  const UINT horizontal = align == "left" ? DT_LEFT : align == "right" ? DT_RIGHT : DT_CENTER;
  const UINT vertical = valign == "top" ? DT_TOP : valign == "bottom" ? DT_BOTTOM : DT_VCENTER;
  RECT labelBox = box;
  // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE, and DT_NOPREFIX keeps an "&"
  // in a label from turning into an underline.
  DrawTextA(dc, c.label.c_str(), static_cast<int>(c.label.size()), &labelBox,
            horizontal | vertical | DT_SINGLELINE | DT_NOPREFIX);
  // The font in use before is needed again: DrawChild() writes the state and the joins after the
  // label.
  SelectObject(dc, before);
  DeleteObject(styled);
  SetTextColor(dc, m_colours.text);
}

// (dx, dy) shifts the child from its page position: Draw() passes 0, Picture() passes the negated
// corner to bring the child to the origin.
void Container::DrawChild(HDC dc, const Child& c, int dx, int dy) const {
  const Geometry& g = c.Layout(m_rotatedLayout);
  if (g.width <= 0 || g.height <= 0) return;
  const int left = g.left + dx, top = g.top + dy;
  const bool selected = std::find(m_selection.begin(), m_selection.end(), c.IdText()) != m_selection.end();
  const ThemeEntry* theme = ShownTheme();
  const RECT whole{left, top, left + g.width, top + g.height};
  // The result decides on the texts below: 0 has the name written, and anything but 2 has a
  // previewed state named.
  const int face = DrawFace(dc, c, whole, theme);

  // A reference shows its subpage's controls inside its frame; a list of
  // subpages shows its subpage in each of its rows.
  if (c.subpageRef) DrawSubpageContents(dc, c, left, top);
  // Drawn after the face and before the texts, so the child's own label and marks lie over the
  // subpage.
  if (c.subpageHost) DrawSubpageRows(dc, c, left, top);

  SetTextColor(dc, m_colours.text);
  RECT box{left + 4, top + 3, left + g.width - 4, top + g.height - 3};
  // A framed box says which control it stands for.
  if (face == 0) {
    const std::string name = c.controlName.empty() ? c.IdText() : c.controlName;
    DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  DrawLabel(dc, c, box, theme);
  // A previewed state the package has no picture of is named at the
  // bottom right.
  if (c.state != "Normal" && face != 2) {
    const std::string shown = "[" + c.state + "]";
    RECT stateBox = box;
    DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &stateBox,
              DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The page shows its joins: each control's at its bottom left.
  if (m_aids.joins && !c.joins.empty()) {
    RECT joinBox = box;
    DrawTextA(dc, c.joins.c_str(), static_cast<int>(c.joins.size()), &joinBox,
              DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (selected) {
    HPEN mark = CreatePen(PS_SOLID, 2, m_colours.selection);
    HGDIOBJ oldPen = SelectObject(dc, mark);
    // The hollow brush leaves the child visible inside the frame. It is a stock object and is not
    // deleted.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, whole.left, whole.top, whole.right, whole.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(mark);
  }
  // A lone selected control that may be resized shows its sizing corner.
  if (selected && m_selection.size() == 1 && !c.locked && !c.subpageRef) {
    // For a child of 100 by 40 at the origin this is 92 to 100 across and 32 to 40 down.
    RECT corner{left + g.width - kSizingCorner, top + g.height - kSizingCorner, left + g.width, top + g.height};
    HBRUSH mark = CreateSolidBrush(m_colours.selection);
    FillRect(dc, &corner, mark);
    DeleteObject(mark);
  }
}

const SubpageContents* Container::FindSubpage(int pageId) const {
  // The result is null until a subpage of that id has been loaded.
  const auto at = m_subpageContents.find(pageId);
  return at == m_subpageContents.end() ? nullptr : &at->second;
}

void Container::DrawSubpageContents(HDC dc, const Child& reference, int left, int top) const {
  const SubpageContents* subpage = FindSubpage(reference.pageId);
  const Geometry& box = reference.Layout(m_rotatedLayout);
  // The subpage's size divides in DrawSubpageIn(), so one without a size must not get there.
  if (!subpage || subpage->width <= 0 || subpage->height <= 0) return;
  // The subpage fills the reference's box.
  DrawSubpageIn(dc, *subpage, RECT{left + 1, top + 1, left + box.width - 1, top + box.height - 1});
}

void Container::DrawSubpageRows(HDC dc, const Child& list, int left, int top) const {
  const SubpageContents* subpage = FindSubpage(list.pageId);
  const Geometry& box = list.Layout(m_rotatedLayout);
  if (!subpage || subpage->width <= 0 || subpage->height <= 0 || box.width <= 2) return;
  // Each row as wide as the list, as high as the subpage at that width;
  // the rows that fit whole.
  const int rowHeight = std::max(1, subpage->height * (box.width - 2) / subpage->width);
  // A subpage of 200 by 50 in a list 102 wide and 100 high gives rows of 25: they start at 1, 26
  // and 51, and a fourth would end at 101, past 99. Each row is drawn one pixel short, which
  // leaves a line of the list's face between them. The minimum height of 1 keeps the loop
  // advancing.
  for (int y = top + 1; y + rowHeight <= top + box.height - 1; y += rowHeight)
    DrawSubpageIn(dc, *subpage, RECT{left + 1, y, left + box.width - 1, y + rowHeight - 1});
}

void Container::DrawSubpageIn(HDC dc, const SubpageContents& subpage, const RECT& area) const {
  // The subpage's page, then its controls scaled the same way and cut at
  // the area's edges.
  HBRUSH fill = CreateSolidBrush(m_colours.page);
  FillRect(dc, &area, fill);
  DeleteObject(fill);
  // The area is the box less a one-pixel frame, so one pixel is added back on each side for the
  // scale: a reference 200 wide gives an area of 198 and, for a subpage 400 wide, a factor of 0.5.
  const int left = area.left - 1, top = area.top - 1;
  const double sx = static_cast<double>(area.right - area.left + 2) / subpage.width;
  const double sy = static_cast<double>(area.bottom - area.top + 2) / subpage.height;
  const ThemeEntry* theme = ShownTheme();
  SetTextColor(dc, m_colours.text);
  // Only faces and labels are drawn. A control in here that is itself a list of subpages is not
  // opened, so a subpage that names itself cannot recurse.
  for (const Child& control : subpage.children) {
    if (!control.visible) continue;
    const Geometry& g = control.Layout(m_rotatedLayout);
    // Both edges are scaled from the subpage's origin rather than the width alone, so controls
    // that touch there still touch after rounding.
    RECT r{left + static_cast<int>(g.left * sx), top + static_cast<int>(g.top * sy),
           left + static_cast<int>((g.left + g.width) * sx), top + static_cast<int>((g.top + g.height) * sy)};
    r.left = std::max(r.left, area.left);
    r.top = std::max(r.top, area.top);
    r.right = std::min(r.right, area.right);
    r.bottom = std::min(r.bottom, area.bottom);
    // Also drops controls wholly outside the area, whose width or height is negative after the
    // cut.
    if (r.right - r.left < 2 || r.bottom - r.top < 2) continue;
    const int face = DrawFace(dc, control, r, theme);
    RECT inside{r.left + 2, r.top + 1, r.right - 2, r.bottom - 1};
    // The name stands in only where there is neither a picture nor a label to tell the control by.
    if (face == 0 && control.label.empty()) {
      DrawTextA(dc, control.controlName.c_str(), static_cast<int>(control.controlName.size()), &inside,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
      DrawLabel(dc, control, inside, theme);
    }
  }
}

void Container::Draw(HDC dc) const {
  RECT page{0, 0, PageWidth(), PageHeight()};
  HBRUSH background = CreateSolidBrush(m_colours.page);
  FillRect(dc, &page, background);
  DeleteObject(background);
  // The dots go under the children. Both steps are above 0, as OnAid() accepts no others.
  if (m_aids.grid)
    for (int y = 0; y < page.bottom; y += m_aids.gridY)
      for (int x = 0; x < page.right; x += m_aids.gridX) SetPixel(dc, x, y, m_colours.frame);

  // One font for all children; DrawLabel() selects its own over it and puts this one back.
  HFONT font = LabelFont();
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // From the lowest up, so a child higher in the stack covers those below it.
  for (const auto& owned : m_children)
    if (owned->visible) DrawChild(dc, *owned, 0, 0);
  // Last, so the children do not hide the rulers.
  if (m_aids.rulers) DrawRulers(dc);
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

void Container::DrawRulers(HDC dc) const {
  // A band along the page's top and left edges, a tick every 10 pixels,
  // longer every 50 and numbered every 100.
  const int width = PageWidth(), height = PageHeight();
  RECT top{0, 0, width, kRulerBand}, left{0, 0, kRulerBand, height};
  HBRUSH band = CreateSolidBrush(m_colours.frame);
  FillRect(dc, &top, band);
  FillRect(dc, &left, band);
  DeleteObject(band);
  HPEN tick = CreatePen(PS_SOLID, 1, m_colours.page);
  HGDIOBJ oldPen = SelectObject(dc, tick);
  SetTextColor(dc, m_colours.page);
  // One loop up to the longer side serves both bands; the tests inside stop each band at its own
  // length.
  for (int at = 10; at < std::max(width, height); at += 10) {
    // With a band of 16 that is 8 pixels at 50, 100 and so on, and 4 at the others.
    const int length = at % 50 == 0 ? kRulerBand / 2 : kRulerBand / 4;
    if (at < width) {
      // Ticks start inside the band and run to its inner edge, next to the page.
      MoveToEx(dc, at, kRulerBand - length, nullptr);
      LineTo(dc, at, kRulerBand);
    }
    if (at < height) {
      MoveToEx(dc, kRulerBand - length, at, nullptr);
      LineTo(dc, kRulerBand, at);
    }
    // Only the top band is numbered.
    if (at % 100 == 0 && at < width) {
      const std::string number = std::to_string(at);
      RECT label{at + 2, 0, at + 40, kRulerBand};
      DrawTextA(dc, number.c_str(), static_cast<int>(number.size()), &label,
                DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  SelectObject(dc, oldPen);
  DeleteObject(tick);
  // Put back because DrawRulers() is the one that changed it to the page colour.
  SetTextColor(dc, m_colours.text);
}

std::vector<unsigned char> Container::Picture(const std::string& idText, bool jpeg) const {
  const Child* child = idText.empty() ? nullptr : FindChild(idText);
  // An id that names no child gives an empty result and not the picture of the page.
  if (!idText.empty() && !child) return {};
  const int width = child ? child->Layout(m_rotatedLayout).width : PageWidth();
  const int height = child ? child->Layout(m_rotatedLayout).height : PageHeight();
  // Refuses a child or page without a size, and limits the surface and the per-pixel copy below to
  // 8192 each way.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return {};
  qv::gdi::DibSurface surface(width, height);
  HDC dc = surface.dc();
  // DrawChild() expects a font and a transparent background mode to be set; Draw() does this for
  // itself, so it is needed just for a single child. Visibility is not tested here, so a hidden
  // child can be pictured too.
  if (child) {
    HFONT font = LabelFont();
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const Geometry& g = child->Layout(m_rotatedLayout);
    DrawChild(dc, *child, -g.left, -g.top);
    SelectObject(dc, oldFont);
    DeleteObject(font);
  } else {
    Draw(dc);
  }
  qv::image::Image picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // A COLORREF has no alpha, so each pixel is written fully opaque.
      picture.SetPixel(x, y, {GetRValue(c), GetGValue(c), GetBValue(c), 255});
    }
  std::vector<std::uint8_t> encoded;
  if (!(jpeg ? qv::image::EncodeJpeg(picture, 90, encoded) : qv::image::EncodePng(picture, encoded))) return {};
  return encoded;
}

}  // namespace qv::container
