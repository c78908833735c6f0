// The graphics container of one rich page: it stands where the page's
// movie would run, inside the design program.
//
// The host talks to it only in the text form of qvcontainer/invoke.h:
// Call() takes one request and returns the reply at once; the container
// answers with events (calls whose first string names the event) that it
// posts to the UI thread's queue and hands to the event sink one by one,
// in the order they were raised, when that queue is pumped. An event
// handler may therefore call Call() again without re-entering an event.
// A "Ping" request is answered "Success" and echoed as a "Ping" event with
// the same name and code behind every event raised before it.
//
// The container keeps the page (size, name, background), its themes and
// libraries, and its children: controls ("C" ids) and subpage references
// ("S" ids) with their normal and rotated geometry, scale, stacking order,
// visibility, lock, selection, last XML and state. Control XML comes from
// packages and project files: each document is size- and depth-checked and
// parsed; a damaged child is refused ("Fail") with its name in the log and
// never added. A request the container does not know answers "Fail" and is
// logged.
//
// Drawing (Draw) goes through platform/gdi: the page's background, then
// every visible child in stacking order: a control with its package's
// picture for its state (qvcontainer/look.h) in the colours of the page's
// theme and its label in the font of its theme style; a control without
// pictures as a framed box with its name and label. Rotated layouts swap
// the page size and use the children's rotated geometry.
//
// Everything runs on the thread that made the container; it owns a hidden
// window of platform/ui for its queue.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvcontainer/invoke.h"
#include "qvcontainer/look.h"
#include "qvcore/types.h"
#include "qvcore/handles.h"

class TiXmlElement;

namespace qv::container {

inline constexpr std::size_t kMaxDocumentLength = 4u << 20;
inline constexpr int kMaxDocumentDepth = 64;
inline constexpr const char* kContainerVersion = "Quorvel Container 1.0.0";
// The side of the sizing corner a lone selected control shows at its
// bottom right (the designer drags it to resize the control).
inline constexpr int kSizingCorner = 8;
// The depth of the rulers the container draws along the page's edges.
inline constexpr int kRulerBand = 16;

struct Geometry {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};

// How a label's markup asks for its text to be drawn: the first FONT
// tag's face, size and colour, whether bold, italic and underline marks
// are in it, and the first paragraph's alignment ("left", "center" or
// "right" in lower case; empty without one).
struct LabelStyle {
  std::string face;
  int size = 0;
  bool coloured = false;
  COLORREF colour = 0;
  bool bold = false, italic = false, underline = false;
  std::string align;
  bool operator==(const LabelStyle&) const = default;
  // Read from label markup ("<FONT face=\"Arial\" size=\"20\" color=\"#FF0000\"><B>Text</B></FONT>").
  static LabelStyle FromMarkup(const std::string& markup);
};

struct Child {
  int id = 0;
  bool subpageRef = false;
  std::string controlName;  // <ControlName>
  std::string target;       // <TargetControl>: the control's movie
  std::string label;        // the first <Label> or <Text>, markup removed
  LabelStyle labelStyle;    // what the label's markup asks for
  // The joins the document gives the child (each "<...Join>" above 0), as
  // shown while the page shows its joins: "D12 A3 S4" (digital, analog,
  // serial; "C" the control's own join).
  std::string joins;
  Geometry normal, rotated;
  double scaleX = 1, scaleY = 1, rotatedScaleX = 1, rotatedScaleY = 1;
  int z = 0;  // stacking position, 0 lowest
  bool visible = true;
  bool locked = false;
  std::string state = "Normal";
  int styleId = 0;  // the theme style it names (<StyleID> "uid$name"), 0 for its control's own
  std::string xml;  // the last document that described the child
  int pageId = -1;  // subpage references and hosts: the subpage shown (<PageID>)
  // A list of subpages (<IsSubpageHost>true</IsSubpageHost>): its rows show
  // the subpage of pageId, one under another.
  bool subpageHost = false;

  const Geometry& Layout(bool rotatedLayout) const { return rotatedLayout ? rotated : normal; }
  Geometry& Layout(bool rotatedLayout) { return rotatedLayout ? rotated : normal; }
  std::string IdText() const { return (subpageRef ? "S" : "C") + std::to_string(id); }
};

// A subpage as the host sent it: its name, size and controls, drawn
// inside every reference that shows it.
struct SubpageContents {
  std::string name;
  int width = 0, height = 0;
  std::vector<Child> children;  // stacking order, lowest first
};

struct ThemeEntry {
  int uid = 0;
  std::string name, path;
  ThemeLook look;  // what its file gives the drawing (empty when it does not read)
};

// The colours the container draws a page's children in.
struct ThemeColours {
  COLORREF page = RGB(0x20, 0x24, 0x2c);
  COLORREF face = RGB(0x3a, 0x4a, 0x64);
  COLORREF frame = RGB(0xc8, 0xd2, 0xe0);
  COLORREF text = RGB(0xff, 0xff, 0xff);
  COLORREF selection = RGB(0xff, 0xb0, 0x20);
};

class Container {
 public:
  using EventSink = std::function<void(const std::string& event)>;
  using LogSink = std::function<void(const std::string& line)>;

  Container();
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  void SetEventSink(EventSink sink) { m_events = std::move(sink); }
  void SetLogSink(LogSink sink) { m_log = std::move(sink); }

  // One request in, its reply out.
  std::string Call(const std::string& request);

  // What a person does inside the page (the view hands its mouse to these;
  // each raises the events of the action).
  // A click at a page point: selects the topmost child there (Ctrl or Shift
  // adds it to the selection), or empties the selection on bare background.
  void UserClick(int x, int y, bool ctrl, bool shift);
  // A drag of the selection by (dx, dy) that has ended.
  void UserMoveSelection(int dx, int dy);
  // A drag of a control's sizing corner that has ended: the control (id
  // text) takes the new size, at least one pixel each way. Locked controls
  // and subpage references keep theirs.
  void UserResizeChild(const std::string& idText, int width, int height);

  // Events raised but not yet handed to the sink.
  std::size_t PendingEvents() const { return m_queue.size(); }

  // The page and its children, for the view and for tests.
  bool PageLoaded() const { return m_pageLoaded; }
  int PageWidth() const { return m_rotatedLayout ? m_pageHeight : m_pageWidth; }
  int PageHeight() const { return m_rotatedLayout ? m_pageWidth : m_pageHeight; }
  const std::string& PageName() const { return m_pageName; }
  bool RotatedLayout() const { return m_rotatedLayout; }
  // Whether the host handed the page the arrow keys (after its page loaded).
  bool ArrowKeysTaken() const { return m_arrowKeysTaken; }
  void SetRotatedLayout(bool rotated) { m_rotatedLayout = rotated; }
  const std::vector<ThemeEntry>& Themes() const { return m_themes; }
  const std::vector<std::string>& Libraries() const { return m_libraries; }
  // Children in stacking order, lowest first.
  std::vector<const Child*> Children() const;
  const Child* FindChild(int id, bool subpageRef) const;
  const Child* FindChild(const std::string& idText) const;
  // Selected children's id texts, in the order they were selected.
  const std::vector<std::string>& Selection() const { return m_selection; }
  // Id texts of the children under a page point, topmost first.
  std::vector<std::string> ChildrenAt(int x, int y) const;
  const std::string& LastError() const { return m_lastError; }
  // The editing aids the host switches (rulers, the placement grid, the
  // page's joins) and the ruler data it stores.
  struct Aids {
    bool rulers = false, guidesLocked = false, grid = false, snap = false, joins = false, themeStyleCheck = false;
    int gridX = 32, gridY = 32;
    std::string rulerData;
  };
  const Aids& EditingAids() const { return m_aids; }
  int ProjectTheme() const { return m_projectTheme; }
  int PageTheme() const { return m_pageTheme; }
  // The zoom the page is shown at (1 is 100 %).
  double Zoom() const { return m_zoom; }
  // Subpages the host sent, by page id.
  const std::map<int, std::string>& Subpages() const { return m_subpages; }
  // What the subpage of that page id holds; null before the host sent it.
  const SubpageContents* FindSubpage(int pageId) const;
  // A child (id text) or the whole page as a PNG picture (a JPEG one).
  std::vector<unsigned char> Picture(const std::string& idText, bool jpeg = false) const;
  void SetColours(const ThemeColours& colours) { m_colours = colours; }
  // The control library folders whose packages' state pictures the
  // children are drawn with (read now; problems go to the log).
  void SetControlFolders(const std::vector<std::string>& folders);
  const PictureLibrary& Pictures() const { return m_pictures; }
  // The theme the page is drawn in: the one the host last gave the page,
  // else the one its page document names (<ThemeID>), else the project's;
  // null when the container has none of them.
  const ThemeEntry* ShownTheme() const;

  // Draws the page at its size into the device context, page (0, 0) at the
  // context's (0, 0).
  void Draw(HDC dc) const;

 private:
  using Handler = std::string (Container::*)(const Invoke&);
  static const std::map<std::string, Handler>& Handlers();

  void Raise(std::string_view name, std::vector<InvokeArg> args);
  void Log(const std::string& line) const;
  std::string Refuse(const std::string& why);
  void DeliverOne();
  static LRESULT QueueProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  Child* Find(int id, bool subpageRef);
  Child* FindAny(int id);
  Child* FindText(const std::string& idText);
  void Restack();
  void RaiseSelection();
  bool ReadChildDocument(const std::string& document, bool subpageRef, int id, Child& out, std::string& why);
  // A child's element (a control of a page or of a subpage): its movie,
  // name, label, joins and geometry.
  static bool ReadChildElement(const TiXmlElement* element, Child& out, std::string& why);

  std::string OnPing(const Invoke&);
  std::string OnSuccess(const Invoke&);
  std::string OnStopLoadingChildren(const Invoke&);
  std::string OnStopPaste(const Invoke&);
  std::string OnVersion(const Invoke&);
  std::string OnError(const Invoke&);
  std::string OnSetObjectXml(const Invoke&);
  std::string OnRemove(const Invoke&);
  std::string OnSetTransform(const Invoke&);
  std::string OnGetTransform(const Invoke&);
  std::string OnObjectsUnderPoint(const Invoke&);
  std::string OnMoveZ(const Invoke&);
  std::string OnSetZ(const Invoke&);
  std::string OnSelectChild(const Invoke&);
  std::string OnAddToSelection(const Invoke&);
  std::string OnSelectMultiple(const Invoke&);
  std::string OnUnselectAll(const Invoke&);
  std::string OnGetAllSelected(const Invoke&);
  std::string OnSelectedInGroup(const Invoke&);
  std::string OnHideShowSubPage(const Invoke&);
  std::string OnLock(const Invoke&);
  std::string OnRotation(const Invoke&);
  std::string OnClearRotatedLayout(const Invoke&);
  std::string OnAid(const Invoke&);
  std::string OnRulerData(const Invoke&);
  std::string OnZoom(const Invoke&);
  std::string OnTheme(const Invoke&);
  std::string OnLoadedThemes(const Invoke&);
  std::string OnBackground(const Invoke&);
  std::string OnPicture(const Invoke&);
  std::string LoadSubpage(const std::string& doc, int pageId);
  void DrawChild(HDC dc, const Child& c, int dx, int dy) const;
  // A control's face in a box: its state's picture (2), the normal picture
  // standing in for a state that has none (1), else a framed box (0).
  int DrawFace(HDC dc, const Child& c, const RECT& box, const ThemeEntry* theme) const;
  // A control's label in its box, in its theme style's font and colour
  // (the label's own markup wins where it asks for something).
  void DrawLabel(HDC dc, const Child& c, const RECT& box, const ThemeEntry* theme) const;
  // A subpage reference: the page it shows, scaled into its box.
  void DrawSubpageContents(HDC dc, const Child& reference, int left, int top) const;
  void DrawSubpageRows(HDC dc, const Child& list, int left, int top) const;
  void DrawSubpageIn(HDC dc, const SubpageContents& subpage, const RECT& area) const;
  // The rulers along the page's top and left edges, while they are shown.
  void DrawRulers(HDC dc) const;

  std::string LoadLibraries(const std::string& doc);
  std::string LoadThemes(const std::string& doc);
  std::string LoadPage(const std::string& doc);
  std::string AddChild(const std::string& doc, int id, bool subpageRef, int visible);
  std::string UpdateChild(const std::string& doc, int id);
  std::string UpdatePage(const std::string& doc);

  EventSink m_events;
  LogSink m_log;
  HWND m_queueWindow = nullptr;
  std::vector<std::string> m_queue;
  std::size_t m_queueHead = 0;

  std::vector<std::string> m_libraries;
  std::vector<ThemeEntry> m_themes;
  int m_projectTheme = -1;
  bool m_pageLoaded = false;
  int m_pageWidth = 0, m_pageHeight = 0;
  std::string m_pageName;
  std::string m_pageXml;
  std::string m_pageThemeName;  // <ThemeID> of the page's document
  bool m_rotatedLayout = false;
  bool m_arrowKeysTaken = false;
  bool m_loadingChildren = false;
  bool m_pasting = false;
  std::vector<std::unique_ptr<Child>> m_children;  // stacking order, lowest first
  std::vector<std::string> m_selection;
  std::string m_lastError;
  ThemeColours m_colours;
  Aids m_aids;
  int m_pageTheme = -1;
  double m_zoom = 1.0;
  std::map<int, std::string> m_subpages;
  std::map<int, SubpageContents> m_subpageContents;
  PictureLibrary m_pictures;
};

}  // namespace qv::container
