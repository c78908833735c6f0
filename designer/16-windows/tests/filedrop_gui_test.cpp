// Files dropped onto the design program from another program, as a
// designer drags them from a file manager: a small X client of the test's
// own (its own connection to the display) is the drag's source and speaks
// the desktop's drag-and-drop protocol to the program's window; the
// program asks it for the files over the display's selection, as it does
// a file manager. A project file dropped onto the empty program opens; a
// picture dropped onto the resource tree is imported into the project;
// a picture dropped elsewhere on the window is refused with the reason.
#include <wx/dnd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/restree.h"
#include "synthetic_user.h"
// After the test support, which brings the X server's headers.
#include <X11/Xatom.h>

namespace {

using namespace qvguitest;
using qv::windows::TreeItem;

// The drag's source: a window of its own that owns the drag's selection
// and offers the files as a list of file addresses.
class FileDragSource {
 public:
  explicit FileDragSource(const std::vector<std::string>& paths) {
    m_display = XOpenDisplay(nullptr);
    if (!m_display) return;
    for (const std::string& path : paths) m_uris += "file://" + Escaped(path) + "\r\n";
    m_aware = Intern("XdndAware");
    m_enter = Intern("XdndEnter");
    m_position = Intern("XdndPosition");
    m_status = Intern("XdndStatus");
    m_leave = Intern("XdndLeave");
    m_drop = Intern("XdndDrop");
    m_finished = Intern("XdndFinished");
    m_selection = Intern("XdndSelection");
    m_copy = Intern("XdndActionCopy");
    m_move = Intern("XdndActionMove");
    m_uriList = Intern("text/uri-list");
    m_targets = Intern("TARGETS");
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, 0);
    // It offers the files to be copied or moved, as a file manager does
    // (which deletes them after a move).
    const ::Atom actions[] = {m_copy, m_move};
    XChangeProperty(m_display, m_window, Intern("XdndActionList"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(actions), 2);
    XSetSelectionOwner(m_display, m_selection, m_window, CurrentTime);
    XSync(m_display, False);
  }
  ~FileDragSource() {
    if (!m_display) return;
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
  }
  FileDragSource(const FileDragSource&) = delete;
  FileDragSource& operator=(const FileDragSource&) = delete;

  bool Ready() const { return m_display && GetSelectionOwner() == m_window; }

  // Comes over the point of the screen: the window there that takes part
  // in the protocol hears of the drag and answers whether it takes it.
  // False when no such window is there or it does not answer.
  // The user may ask for a move (the Shift key held in a file manager).
  bool Hover(wxPoint screen, bool move = false) {
    const ::Window target = AwareWindowAt(screen);
    if (!target) return false;
    if (target != m_target) {
      if (m_target) Send(m_target, m_leave, {0, 0, 0, 0});
      m_target = target;
      Send(m_target, m_enter, {static_cast<long>(m_version) << 24, static_cast<long>(m_uriList), 0, 0});
    }
    m_answered = false;
    Send(m_target, m_position,
         {0, (static_cast<long>(screen.x) << 16) | (screen.y & 0xffff), CurrentTime,
          static_cast<long>(move ? m_move : m_copy)});
    return WaitUntil([&] { return Serve() && m_answered; }, 10000);
  }
  bool Accepted() const { return m_accepted; }
  // The window takes the files as a copy (a source deletes the files the
  // window says it moved).
  bool TakesACopy() const { return m_action == m_copy; }
  // Lets go: the window asks for the files and says when it has them.
  bool Drop() {
    if (!m_target) return false;
    Send(m_target, m_drop, {0, CurrentTime, 0, 0});
    return WaitUntil([&] { return Serve() && m_done; }, 15000);
  }
  // The files were asked for and handed over, and the window said it
  // took them.
  bool Delivered() const { return m_delivered && m_succeeded; }

 private:
  ::Atom Intern(const char* name) const { return XInternAtom(m_display, name, False); }
  ::Window GetSelectionOwner() const { return XGetSelectionOwner(m_display, m_selection); }
  static std::string Escaped(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path) {
      if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  }
  // The innermost window under the point that says it takes part, as a
  // source looks for it: from the screen's root down through the window
  // manager's frame to the program's window.
  ::Window AwareWindowAt(wxPoint screen) {
    ::Window root = DefaultRootWindow(m_display);
    ::Window at = root;
    ::Window found = 0;
    for (int depth = 0; depth < 16; ++depth) {
      ::Window child = 0;
      int x = 0, y = 0;
      if (!XTranslateCoordinates(m_display, root, at, screen.x, screen.y, &x, &y, &child)) break;
      if (at != root && IsAware(at)) found = at;
      if (!child) break;
      at = child;
    }
    if (at != root && IsAware(at)) found = at;
    return found;
  }
  bool IsAware(::Window window) {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool aware = XGetWindowProperty(m_display, window, m_aware, 0, 1, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       data && count == 1;
    if (aware) m_version = std::min<unsigned long>(5, *reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return aware;
  }
  void Send(::Window to, ::Atom message, std::array<long, 4> rest) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = m_display;
    event.xclient.window = to;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(m_window);
    for (int i = 0; i < 4; ++i) event.xclient.data.l[i + 1] = rest[static_cast<size_t>(i)];
    XSendEvent(m_display, to, False, NoEventMask, &event);
    XFlush(m_display);
  }
  // Answers what came in; true to go on.
  bool Serve() {
    while (XPending(m_display)) {
      XEvent event{};
      XNextEvent(m_display, &event);
      if (event.type == ClientMessage && event.xclient.message_type == m_status) {
        m_answered = true;
        m_accepted = (event.xclient.data.l[1] & 1) != 0;
        m_action = static_cast<::Atom>(event.xclient.data.l[4]);
      } else if (event.type == ClientMessage && event.xclient.message_type == m_finished) {
        m_done = true;
        m_succeeded = (event.xclient.data.l[1] & 1) != 0;
      } else if (event.type == SelectionRequest) {
        Answer(event.xselectionrequest);
      }
    }
    return true;
  }
  void Answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = m_display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = request.property ? request.property : request.target;
    if (request.target == m_uriList) {
      XChangeProperty(m_display, request.requestor, reply.xselection.property, m_uriList, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(m_uris.data()), static_cast<int>(m_uris.size()));
      m_delivered = true;
    } else if (request.target == m_targets) {
      const ::Atom offered[] = {m_targets, m_uriList};
      XChangeProperty(m_display, request.requestor, reply.xselection.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
    } else {
      reply.xselection.property = 0;
    }
    XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
    XFlush(m_display);
  }

  Display* m_display = nullptr;
  ::Window m_window = 0;
  ::Window m_target = 0;
  unsigned long m_version = 5;
  std::string m_uris;
  ::Atom m_aware = 0, m_enter = 0, m_position = 0, m_status = 0, m_leave = 0, m_drop = 0, m_finished = 0;
  ::Atom m_selection = 0, m_copy = 0, m_move = 0, m_uriList = 0, m_targets = 0;
  ::Atom m_action = 0;
  bool m_answered = false;
  bool m_accepted = false;
  bool m_done = false;
  bool m_succeeded = false;
  bool m_delivered = false;
};

class FileDropUse : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
    MakeFrame();
    SizeFrame(1100, 800);
    PumpUntilIdle();
  }
  void WritePicture(const std::string& name) {
    qv::image::Image image(24, 16, qv::image::Rgba{220, 120, 20, 255});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodePng(image, bytes));
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The user's pointer comes over the point too, as it carries the drag.
  bool DragOnto(FileDragSource& source, wxWindow* window, wxPoint at, bool move = false) {
    if (!m_mouse.MoveTo(window, at)) return false;
    return source.Hover(window->ClientToScreen(at), move);
  }
  // The same over the window the frame shows at the point of its client
  // area.
  bool DragOntoFrameAt(FileDragSource& source, wxPoint client, bool move = false) {
    const wxPoint screen = frame->ClientToScreen(client);
    wxWindow* under = wxFindWindowAtPoint(screen);
    if (!under) return false;
    return DragOnto(source, under, under->ScreenToClient(screen), move);
  }
  // The project tree, with what the drop put there.
  void Shot(const char* name) {
    PumpUntilIdle();
    EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), name), "");
  }
};

TEST_F(FileDropUse, AProjectFileDroppedOntoTheEmptyProgramOpens) {
  const CString path = WriteDemoProject("desktop/Lobby Demo.qvp");
  ASSERT_TRUE(GetQuorvelApp().GetProjectList().empty());
  FileDragSource source({path.GetString()});
  ASSERT_TRUE(source.Ready());
  // Over the empty middle of the window, the user asking for a move: the
  // program takes the file, as a copy, so that it stays where it is.
  const wxPoint middle(frame->GetClientSize().x * 2 / 3, frame->GetClientSize().y / 2);
  ASSERT_TRUE(DragOntoFrameAt(source, middle, true)) << "the window did not answer the drag";
  EXPECT_TRUE(source.Accepted());
  EXPECT_TRUE(source.TakesACopy());
  ASSERT_TRUE(source.Drop()) << "the window did not finish the drop";
  EXPECT_TRUE(source.Delivered());
  EXPECT_TRUE(std::filesystem::is_regular_file(path.GetString())) << "the dropped file stays where it was";
  ASSERT_TRUE(WaitUntil([&] { return !GetQuorvelApp().GetProjectList().empty(); }, 20000)) << Said();
  CPrjDoc* project = GetQuorvelApp().GetProjectList().front();
  EXPECT_EQ(std::filesystem::path(project->GetPathName().GetString()), std::filesystem::path(path.GetString()));
  EXPECT_TRUE(WaitForActivePageView() != nullptr);
  EXPECT_EQ(Said(), "");
  Shot("filedrop-project-opened.png");
}

TEST_F(FileDropUse, APictureDroppedOntoTheResourceTreeIsImportedAndElsewhereRefused) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(ClickWorkspaceTab(0));
  wxWindow* tree = bar->ResourceTree();
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(tree); }));
  PumpUntilIdle();
  WritePicture("desktop/harbour.png");
  ASSERT_EQ(demo->FindResource(CResourceItem::kImage, "harbour.png"), nullptr);
  {
    FileDragSource source({File("desktop/harbour.png")});
    ASSERT_TRUE(source.Ready());
    ASSERT_TRUE(DragOnto(source, tree, wxPoint(tree->GetClientSize().x / 2, tree->GetClientSize().y / 2)));
    EXPECT_TRUE(source.Accepted());
    ASSERT_TRUE(source.Drop());
    EXPECT_TRUE(source.Delivered());
    ASSERT_TRUE(WaitUntil([&] { return demo->FindResource(CResourceItem::kImage, "harbour.png") != nullptr; }, 20000))
        << Said();
  }
  EXPECT_EQ(Said(), "");
  // The tree lists it among the project's pictures.
  qv::windows::CResTreeModel& model = bar->ResourceModel();
  const TreeItem project = model.GetProjectItemOf(demo);
  model.SetExpanded(project, true);
  TreeItem pictures = 0;
  for (TreeItem child : model.GetChildren(project))
    if (model.GetText(child) == "Image Files") pictures = child;
  ASSERT_NE(pictures, 0u);
  model.SetExpanded(pictures, true);
  bool listed = false;
  for (TreeItem child : model.GetChildren(pictures)) listed = listed || model.GetText(child) == "harbour.png";
  EXPECT_TRUE(listed);
  bar->ShowModels();
  Shot("filedrop-picture-imported.png");

  // A picture over the page the window shows: the page passes the files
  // on to the window, which answers that a picture is no project.
  WritePicture("desktop/quay.png");
  messages.clear();
  {
    FileDragSource source({File("desktop/quay.png")});
    ASSERT_TRUE(source.Ready());
    qv::windows::CPageViewWindow* page = WaitForActivePageView();
    ASSERT_NE(page, nullptr);
    const wxPoint middle(page->GetClientSize().x / 2, page->GetClientSize().y / 2);
    ASSERT_EQ(wxFindWindowAtPoint(page->ClientToScreen(middle)), page);
    ASSERT_TRUE(DragOnto(source, page, middle, true));
    EXPECT_TRUE(source.Accepted());
    EXPECT_TRUE(source.TakesACopy());
    ASSERT_TRUE(source.Drop());
    EXPECT_TRUE(source.Delivered()) << "the page view ended the drop without the files";
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }, 20000));
  }
  EXPECT_EQ(Said(), "The selected file with extension .PNG is not a valid Norvane file.\n");
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "quay.png"), nullptr);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
}

}  // namespace
