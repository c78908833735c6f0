#include "qvpageview/richpagesession.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "qvapp/appmsgbox.h"
#include "qvapp/projectpanel.h"
#include "qvbridge/myswf.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richkelvo.h"
#include "qvpageview/richpagemenu.h"
#include "qvpageview/viewcommands.h"
#include "qvcontainer/container.h"
#include "qvdocument/prjdsp.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvkelvo/themesinfo.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/paths.h"
#include "qvmodel/pathname.h"
#include "qvproperties/property.h"

namespace {

// The panel property that a panel which turns answers 2 to.
constexpr int kRotationProperty = 90858;

// The join rows of a control's tree that carry a join (a number above 0),
// as the elements of its document, named as the control's description
// names them (a row built from a schema shows its title instead).
void AppendJoinRows(const CProperty* node, CString& out) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    const CProperty* row = node->GetChildAt(i);
    const CString name = row->GetDisplayName();
    const int value = std::atoi(row->GetValue().GetString());
    bool plain = name.GetLength() > 4 && name.Right(4) == "Join";
    for (int k = 0; plain && k < name.GetLength(); ++k) plain = std::isalnum(static_cast<unsigned char>(name[k])) != 0;
    if (plain && value > 0) {
      CString element;
      element.Format("<%s>%d</%s>", name.GetString(), value, name.GetString());
      out += element;
    }
    AppendJoinRows(row, out);
  }
}

}  // namespace

CRichPageSession::CRichPageSession(CPrjDoc* document, CPrjItem& page, IRichPageOwner* owner)
    : m_pDocument(document),
      m_page(page),
      m_pOwner(owner),
      m_dialog(&page.GetFlashContainer()),
      m_pageLifetime(page.GetLifetime()),
      m_kelvo(std::make_unique<CRichPageKelvo>(document, page)) {
  CFlashContainer& container = Container();
  m_dialog.SetPage(page.GetPageName(), page.IsSubpage() != 0);
  container.SetPageHost(this);
  container.SetLogTarget([this](const CString& line) { m_log.push_back(line); });
  container.AttachControl(&m_control, &m_view);
  // The container draws the controls with their packages' state pictures.
  if (const FlashAppState* app = container.GetApp())
    m_control.container().SetControlFolders(
        {qv::NativePath(app->systemControlsFolder), qv::NativePath(app->userControlsFolder)});
  m_control.SetFlashCallHandler([this](const CString& request) {
    m_dialog.OnFlashCall(request);
    FlushTreeNotice();
    // The selection a click made is reported: its keys are let go.
    if (request.Find("Child_Objects_Selected") >= 0) m_bClickCtrl = m_bClickShift = false;
    Changed();
  });
}

CRichPageSession::~CRichPageSession() {
  m_control.SetFlashCallHandler({});
  if (m_pageLifetime.expired()) {
    m_dialog.ForgetContainer();
    return;
  }
  ReturnToPrimaryLayout();
  CFlashContainer& container = Container();
  // The rulers and their guides as the container has them come back when
  // the page is shown again.
  container.m_bRulersShown = m_control.container().EditingAids().rulers ? 1 : 0;
  container.FetchRulerData();
  container.DetachControl();
  container.SetPageHost(nullptr);
  container.SetLogTarget({});
  container.m_bPageLoaded = 0;
  // A view opened again starts with nothing selected, as its container does.
  container.m_selection.clear();
  container.m_previousSelection.clear();
  container.m_nLastSelectedId = -1;
  m_page.ClearContainerSubpageList();
  container.m_pendingSubpageRefs.clear();
  container.m_nSubpagesSent = 0;
}

CString CRichPageSession::Escaped(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (const char c = text[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c; break;
    }
  }
  return out;
}

CFlashContainer& CRichPageSession::Container() const { return m_page.GetFlashContainer(); }

CString CRichPageSession::ChildDocument(const mySWF& child, int pageId) {
  CString label;
  if (child.PropertyRoot)
    if (const CProperty* property = child.PropertyRoot->FindPropertyByName("Label", 1)) label = property->GetValue();
  CString joins;
  if (child.PropertyRoot) AppendJoinRows(child.PropertyRoot, joins);
  // A reference names the subpage it shows; a list of subpages (a subpage
  // host) the subpage its rows show, by name and page id.
  if (child.IsSubpageRef && pageId >= 0) {
    CString shown;
    shown.Format("<PageID>%d</PageID>", pageId);
    joins += shown;
  } else if (const CString hosted = HostedSubpage(child); !hosted.IsEmpty()) {
    CString shown;
    shown.Format("<IsSubpageHost>true</IsSubpageHost><Subpage>%s</Subpage><PageID>%d</PageID>",
                 Escaped(hosted).GetString(), pageId >= 0 ? pageId : child.RefPageId);
    joins += shown;
  }
  // Both layouts: the rotated one is -1, -1 and no size until the control
  // is placed in it.
  CString text;
  text.Format(
      "<Properties><ObjectName>%s</ObjectName><PositionAndSize><Left>%d</Left><Top>%d</Top><Width>%d</Width>"
      "<Height>%d</Height></PositionAndSize><RotatedPositionAndSize><Left>%d</Left><Top>%d</Top><Width>%d</Width>"
      "<Height>%d</Height></RotatedPositionAndSize><Label>%s</Label>%s</Properties>",
      Escaped(child.Name).GetString(), child.Left, child.Top, child.Width, child.Height, child.RotatedLeft,
      child.RotatedTop, std::max(0, child.RotatedWidth), std::max(0, child.RotatedHeight), Escaped(label).GetString(),
      joins.GetString());
  return text;
}

bool CRichPageSession::HasPageNamed(const CString& name) const {
  return m_pDocument && m_pDocument->FindPageByName(name) != nullptr;
}

int CRichPageSession::Load() {
  m_bLoading = true;
  struct Loaded {
    bool& flag;
    ~Loaded() { flag = false; }
  } loaded{m_bLoading};
  CFlashContainer& container = Container();
  // References whose subpage has gone from the project go first.
  container.DeleteOrphanSubpageRefs();
  // The stages: the control library, the themes, the page; a stage that
  // fails leaves the rest, and the watchdog tells which stage it was.
  m_dialog.m_nLoadStage = 0;
  m_dialog.m_bLoadDone = 0;
  m_dialog.m_nTimerTicks = 0;
  m_bWatching = true;
  if (!InitializeLibrary()) return static_cast<int>(container.Children().size());
  m_dialog.m_nLoadStage = 1;
  // With the library loaded the container checks the children's styles
  // against the themes that follow.
  container.SetThemeStyleCheck(1);
  m_dialog.m_nThemeStagesPending = 0;
  if (!InitializeThemes()) return static_cast<int>(container.Children().size());
  // Its answer is this load's stage, not a theme change of the page.
  ++m_dialog.m_nThemeStagesPending;
  m_dialog.m_nLoadStage = 2;
  // The page names its theme, which the container draws it in.
  const std::vector<CString>& themes = m_pDocument ? m_pDocument->GetProjectThemes() : std::vector<CString>();
  const int themeIndex = m_page.GetThemeIndex();
  const CString themeName =
      themeIndex >= 0 && themeIndex < static_cast<int>(themes.size()) ? themes[themeIndex] : CString();
  CString page;
  page.Format(
      "<Norvane>\n<Properties>\n<Pages>\n<Page uid='0'>\n<Properties><ObjectName>%s</ObjectName><PositionAndSize>"
      "<Width>%d</Width><Height>%d</Height></PositionAndSize><ThemeID>%s</ThemeID></Properties></Page>\n</Pages>\n"
      "</Properties>\n</Norvane>",
      Escaped(PageName()).GetString(), static_cast<int>(m_page.GetPageSize().cx),
      static_cast<int>(m_page.GetPageSize().cy), Escaped(themeName).GetString());
  if (!container.SetObjectXml("SetDefaultPage", page, 0, 1)) return static_cast<int>(container.Children().size());
  m_dialog.m_nLoadStage = 3;
  container.m_bPageLoaded = 1;
  // The subpages the page's references show go first, once each; the
  // container confirms each, and a reference whose subpage's theme it does
  // not have waits in the queue.
  m_page.ClearContainerSubpageList();
  container.m_pendingSubpageRefs.clear();
  container.m_nSubpagesSent = 0;
  m_dialog.FillChildList();
  const bool children = std::any_of(container.Children().begin(), container.Children().end(),
                                    [](const auto& child) { return !child->Removed; });
  m_dialog.m_nFirstLoad = children ? 1 : 0;
  container.m_bGridSnapAtLoad = 0;
  if (children) {
    container.StartStopLoadingObjects(kStartLoadingChildren);
    // The children take their stored places, not the grid's: the page's
    // snap stays off while they load, and until the first control moves
    // or comes.
    if (m_page.GetPageData()->m_bSnapToGrid) {
      container.SetPlacementGridSnap(0);
      container.m_bGridSnapAtLoad = 1;
    }
  }
  // (A subpage list control has its subpage sent as it loads.)
  if (m_pDocument)
    for (const auto& child : container.Children()) {
      if (child->Removed || !child->IsSubpageRef) continue;
      CPrjItem* subpage = m_pDocument->FindPageByName(child->Name);
      if (!subpage || container.IsSubpageLoaded(child->Name)) continue;
      if (SendSubpage(*subpage, NestedLists::Load)) ++container.m_nSubpagesSent;
    }
  int refused = 0;
  for (const auto& child : container.Children()) {
    if (child->Removed) continue;
    if (child->IsSubpageRef && !container.IsThemeLoadedInContainer(SubpageThemeIndex(*child))) {
      QueueSubpageRef(*child);
      continue;
    }
    if (!LoadChild(*child)) ++refused;
  }
  for (const auto& child : container.Children())
    if (child->Locked && !child->Removed) SendLock(*child);
  // The page's placement grid, and the joins when the program shows them.
  const CPageData& data = *m_page.GetPageData();
  SetGridSize(data.m_nGridX, data.m_nGridY);
  if (container.CanSend()) {
    try {
      container.Send(
          CFlashContainer::FormatRequest(data.m_bGridVisible ? "ShowPlacementGrid" : "HidePlacementGrid", {}));
    } catch (const FlashDispatchError&) {
    }
  }
  container.SetPlacementGridSnap(data.m_bSnapToGrid && !container.m_bGridSnapAtLoad ? 1 : 0);
  if (const FlashAppState* app = container.GetApp(); app && app->showAssigns) ShowPageJoins(true);
  // The rulers shown when the page was last closed, and the guides kept.
  if (container.m_bRulersShown) container.ShowRulers(1);
  if (!container.m_strRulerData.IsEmpty()) {
    if (!container.m_bRulersShown) container.ShowRulers(1);
    container.RestoreRulerData();
    container.m_bRulersShown = 0;
    container.LockRulerGuides(0);
  }
  // A page that showed its rotated layout opens in it again; the rows of
  // each tree that belong to one layout show in the one shown.
  if (ShowsRotatedLayout()) container.SetRotation(1);
  container.RefreshMarkedProperties(container.GetPageRecord(), 0);
  for (const auto& child : container.Children()) container.RefreshMarkedProperties(*child, 0);
  if (children && container.m_pendingSubpageRefs.empty()) container.StartStopLoadingObjects(kStopLoadingChildren);
  container.SetForArrowKeys();
  m_dialog.m_bLoadDone = 1;
  m_dialog.m_nLoadStage = 0;
  m_bWatching = false;
  // A control added next takes an id no loaded child has.
  for (const auto& child : container.Children())
    container.m_nNextChildId = std::max(container.m_nNextChildId, child->SwfId + 1);
  return refused;
}

int CRichPageSession::InitializeLibrary() {
  CFlashContainer& container = Container();
  if (!m_pDocument) {
    AppMessageBox("Error! Project Doc is NULL. See 'CFlashContainer::Initialize_BaseObjects_Library()'.", MB_OK);
    return 0;
  }
  // Every movie of the system controls folder, in the order the folder
  // lists them.
  CString document = "<Properties>\n<Libraries>\n";
  const FlashAppState* app = container.GetApp();
  const std::string folder = app && !app->systemControlsFolder.IsEmpty()
                                 ? std::string(app->systemControlsFolder.GetString()) + "/controls"
                                 : std::string();
  std::error_code error;
  if (!folder.empty() && std::filesystem::is_directory(folder, error)) {
    std::vector<std::string> movies;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      if (entry.is_regular_file(error) && entry.path().extension() == ".swf") movies.push_back(entry.path().string());
    std::sort(movies.begin(), movies.end());
    for (const std::string& movie : movies) {
      CString element;
      element.Format("<Library Type=\"Library\">\n<Path>%s</Path>\n</Library>", Escaped(movie.c_str()).GetString());
      document += element;
    }
  }
  document += "\n</Libraries>\n</Properties>";
  return container.SetObjectXml("SetDefaultLibraries", document, 0, 1);
}

int CRichPageSession::InitializeThemes() {
  CFlashContainer& container = Container();
  if (!m_pDocument) {
    container.LogMessage("Error! PrjDoc is NULL. See 'CFlashContainer::Initialize_Themes()'.");
    return 0;
  }
  const std::vector<CString>& themes = m_pDocument->GetProjectThemes();
  if (themes.empty()) {
    container.LogMessage("No themes are installed. Can not initialize themes on page");
    return 0;
  }
  // The project's theme: the project record's choice, else its first theme.
  int project = 0;
  if (const CProperty* root = m_pDocument->GetProjectSWF().PropertyRoot)
    if (const CProperty* chosen = root->FindPropertyByName("ProjectTheme", 1))
      for (std::size_t i = 0; i < themes.size(); ++i)
        if (themes[i] == chosen->GetValue()) project = static_cast<int>(i);
  if (m_page.GetThemeIndex() < 0 || m_page.GetThemeIndex() >= static_cast<int>(themes.size()))
    m_page.SetThemeIndex(project);
  const std::vector<qv::document::InstalledTheme> installed = qv::document::InstalledThemes(*m_pDocument);
  CString document = "<Properties>\n<Themes>\n";
  CString element;
  element.Format("<ProjectTheme>%d</ProjectTheme>\n", project);
  document += element;
  // The themes the page uses: the project's, the page's own and those of
  // the subpages its references show.
  std::vector<int> used{project, m_page.GetThemeIndex()};
  for (const auto& child : container.Children())
    if (child->IsSubpageRef && !child->Removed) used.push_back(SubpageThemeIndex(*child));
  for (std::size_t i = 0; i < themes.size(); ++i) {
    if (std::find(used.begin(), used.end(), static_cast<int>(i)) == used.end()) continue;
    for (const auto& [name, path] : installed)
      if (name == themes[i]) {
        // The theme's fonts are listed among the page's resources.
        container.AddThemeFontsToResources(name);
        element.Format("<Theme uid=\"%d\" Type=\"Theme\">\n<Name>%s</Name>\n<Path>%s</Path>\n</Theme>\n",
                       static_cast<int>(i), Escaped(name).GetString(),
                       Escaped(container.TrimThemeFontLibrary(path)).GetString());
        document += element;
        break;
      }
  }
  document += "</Themes>\n</Properties>";
  return container.SetObjectXml("SetDefaultThemes", document, 0, 1);
}

void CRichPageSession::Tick() {
  ++m_dialog.m_nTimerTicks;
  if (!m_bWatching || m_dialog.m_bLoadDone || m_dialog.m_nTimerTicks <= kLoadTimeoutTicks) return;
  // The page did not load in time: said once, with the stage it stopped at.
  m_bWatching = false;
  CString line;
  line.Format("******** Page %s failed to load within 45s and timed out *******", PageName().GetString());
  Container().LogMessage(line);
  if (m_pDocument) m_pDocument->LogMessage(line);
  static const char* const kStages[] = {"Could not load Base Objects Library",
                                        "Loaded the Library but could not load Themes",
                                        "Loaded Library and Themes but could not load the Page"};
  const int stage = m_dialog.m_nLoadStage;
  if (stage >= 0 && stage < 3) AppMessageBox(kStages[stage], MB_OK);
  m_dialog.m_nLoadStage = 0;
}

void CRichPageSession::SendLock(const mySWF& child) {
  CFlashContainer& container = Container();
  if (!container.CanSend()) return;
  CString idText;
  idText.Format(child.IsSubpageRef ? "S%d" : "C%d", child.SwfId);
  try {
    container.Send(CFlashContainer::FormatRequest(child.Locked ? "LockObjByIDStr" : "UnLockObjByIDStr",
                                                  {CFlashContainer::Arg::Text(idText)}));
  } catch (const FlashDispatchError&) {
  }
}

int CRichPageSession::LoadChild(mySWF& child) {
  CFlashContainer& container = Container();
  // A page whose theme changed since its children were written has their
  // styles checked against the theme it has now.
  const CString document = container.Verify_Or_Update_SWF_Styles(ChildDocument(child, ShownPageId(child)), child, -1);
  if (container.Load_Base_SWF(child.Name, document, child, 0)) {
    // A subpage list control shows its subpage once the container has it.
    if (CPrjItem* subpage = m_pDocument ? m_pDocument->FindPageByName(HostedSubpage(child)) : nullptr) {
      if (m_page.IsSubpage() && container.m_bPageLoaded &&
          !container.IsThemeLoadedInContainer(subpage->GetThemeIndex()))
        container.AddProjectThemeByIndex(subpage->GetThemeIndex());
      container.m_bSubrefListLoaded =
          LoadSubpageAndQueueRef(*subpage, m_pDocument->GetPageIndex(subpage->GetPageName()), child);
    }
    return 1;
  }
  // The user learns which control stayed out, and why.
  CString line;
  line.Format("ERROR! The control %s (id %d) could not be loaded on page %s: %s", child.Name.GetString(), child.SwfId,
              PageName().GetString(), m_control.container().LastError().c_str());
  container.LogMessage(line);
  if (m_pDocument) m_pDocument->LogMessage(line);
  return 0;
}

void CRichPageSession::RecordSelectionStep(int type) {
  CFlashContainer& container = Container();
  auto step = std::make_unique<CActionStep>();
  for (int id : container.m_selection)
    if (const mySWF* child = container.FindChildById(id))
      step->AddAction(std::make_unique<CActionSwfObj>(m_page, *child, type));
  if (step->IsEmpty()) return;
  step->SetType(type);
  step->SetPageItem(&m_page);
  m_page.AddUndoAction(std::move(step));
}

void CRichPageSession::Draw(HDC dc) const { m_control.container().Draw(dc); }

void CRichPageSession::Click(const CPoint& pagePoint, bool ctrl, bool shift) {
  m_bClickCtrl = ctrl;
  m_bClickShift = shift;
  m_control.container().UserClick(pagePoint.x, pagePoint.y, ctrl, shift);
}

BOOL CRichPageSession::OnKeyDown(UINT key, BOOL ctrl) {
  using namespace qv::views;
  CFlashContainer& container = Container();
  const int fine = ctrl ? 1 : 0;
  const bool arrow = key == kVkLeft || key == kVkRight || key == kVkUp || key == kVkDown;
  // Locked controls stay out of an arrow's move (and of its undo step).
  const std::vector<int> selected = container.m_selection;
  if (arrow) {
    std::erase_if(container.m_selection, [&](int id) {
      const mySWF* child = container.FindChildById(id);
      return child && child->Locked;
    });
    RecordSelectionStep(ACTION_MOVE_OBJECTS);
  }
  struct Restore {
    CFlashContainer& box;
    const std::vector<int>& ids;
    bool on;
    ~Restore() {
      if (on) box.m_selection = ids;
    }
  } restore{container, selected, arrow};
  switch (key) {
    case kVkLeft: container.MoveSelectionLeft(fine); break;
    case kVkRight: container.MoveSelectionRight(fine); break;
    case kVkUp: container.MoveSelectionUp(fine); break;
    case kVkDown: container.MoveSelectionDown(fine); break;
    case kVkReturn:
      if (ctrl) return FALSE;
      OpenCommandProperty();
      break;
    case kVkDelete: {
      if (container.m_selection.empty()) return TRUE;
      // The controls leave the page and its record; the undo step keeps
      // copies that bring them back.
      RecordSelectionStep(ACTION_DELETE_OBJECTS);
      for (int id : std::vector<int>(container.m_selection))
        if (id > 0) container.RemoveChild(id, 1);
      container.m_selection.clear();
      SetModified();
      break;
    }
    default: return FALSE;
  }
  Changed();
  return TRUE;
}

void CRichPageSession::SelectNextChild(bool forward) {
  CFlashContainer& container = Container();
  if (forward)
    container.SelectNextChild();
  else
    container.SelectPreviousChild();
  Changed();
}

int CRichPageSession::ContainerHelpId(const std::function<std::optional<int>(const CString&)>& topicOfType) {
  CFlashContainer& container = Container();
  if (!container.m_selection.empty()) {
    // With several selected, the control picked inside the group is the
    // one asked about (the first selected while the container names none).
    const int id = container.m_selection.size() > 1 ? ArrangePrimaryId() : container.m_selection.front();
    const mySWF* child = container.FindChildById(id);
    if (!child || child->Removed) return -1;
    if (!child->PropertyRoot || !child->PropertyRoot->FindPropertyByName("HelpID", 1)) {
      CString text;
      text.Format("Help ID is missing in controls XML file.\n%s.", child->Name.GetString());
      AppMessageBox(text, MB_OK);
      return -1;
    }
    const CString type = child->IsSubpageRef ? CString("SubpageRef") : child->PropertyRoot->GetName();
    if (topicOfType)
      if (const std::optional<int> topic = topicOfType(type)) return *topic;
  }
  // The page's own topic, or its subpage's.
  if (IsSubpage()) {
    const int topic = pnlGetSubpapePropHelpID();
    return topic != 0 ? topic : 65;
  }
  const int topic = pnlGetPagePropHelpID();
  return topic != 0 ? topic : 48;
}

std::vector<std::pair<int, CString>> CRichPageSession::ContextMenu(const CPoint& pagePoint) {
  qv::container::Container& inside = m_control.container();
  const std::vector<std::string> under = inside.ChildrenAt(pagePoint.x, pagePoint.y);
  m_nMenuChild = 0;
  m_bMenuOnControl = !under.empty();
  if (m_bMenuOnControl) {
    // The control under the pointer is the one the entries act on.
    const std::string& first = under.front();
    m_nMenuChild = std::atoi(first.c_str() + 1);
    const auto& selection = inside.Selection();
    if (std::find(selection.begin(), selection.end(), first) == selection.end()) {
      inside.UserClick(pagePoint.x, pagePoint.y, false, false);
      // The entry chosen runs before the container's report of the new
      // selection arrives: the bridge takes it now.
      CFlashContainer& container = Container();
      container.m_selection.assign(1, m_nMenuChild);
      container.m_nLastSelectedId = m_nMenuChild;
    }
  }
  qv::views::RichPageMenuContext situation{this, nullptr, m_pDocument, m_bMenuOnControl};
  std::vector<std::pair<int, CString>> entries;
  qv::views::WithRichPageMenuActions(situation, [&](const qvui::CommandRegistry& actions, void* context) {
    for (const qv::views::RichPageMenuItem& item : qv::views::RichPageMenuItems()) {
      if (item.shown && !item.shown(situation)) continue;
      const qvui::CommandInfo* action = actions.Find(item.id);
      // An item whose action the registry lacks is left out (the frame's
      // walk over its menus names it).
      if (!action) continue;
      const qvui::CommandState state = actions.Update(item.id, context);
      const CString text(state.text.empty() ? action->label.c_str() : state.text.c_str());
      entries.emplace_back(state.checked ? static_cast<int>(item.id) | kMenuChecked : static_cast<int>(item.id), text);
    }
  });
  return entries;
}

bool CRichPageSession::ContextEntryChecked(int number) const {
  const CPageData& data = *m_page.GetPageData();
  switch (number) {
    case kMenuShowGrid: return data.m_bGridVisible != 0;
    case kMenuSnapToGrid: return Container().IsPlacementGridSnapOn() != 0;
    case kMenuShowAssigns: {
      const FlashAppState* app = Container().GetApp();
      return app && app->showAssigns;
    }
    // The rulers the container draws along the page and their guides.
    case kMenuRuler: return m_control.container().EditingAids().rulers;
    case kMenuLockGuides: return Container().m_bGuidesLocked != 0;
    case kMenuLockSelected: return AllLocked();
    default: return false;
  }
}

void CRichPageSession::RunContextEntry(int number) {
  qv::views::RichPageMenuContext situation{this, nullptr, m_pDocument, MenuOnControl()};
  qv::views::RunRichPageMenuAction(situation, static_cast<UINT>(number & ~kMenuChecked));
}

void CRichPageSession::RunMenuEntry(int number) {
  number &= ~kMenuChecked;
  CFlashContainer& container = Container();
  CPageData& data = *m_page.GetPageData();
  auto send = [&](const char* request) {
    if (!container.CanSend()) return;
    try {
      container.Send(CFlashContainer::FormatRequest(request, {}));
    } catch (const FlashDispatchError&) {
    }
  };
  switch (number) {
    case kMenuShowGrid:
      data.m_bGridVisible = data.m_bGridVisible ? 0 : 1;
      send(data.m_bGridVisible ? "ShowPlacementGrid" : "HidePlacementGrid");
      SetModified();
      break;
    case kMenuSnapToGrid:
      // The opposite of what the container does now, kept as the page's.
      data.m_bSnapToGrid = container.IsPlacementGridSnapOn() ? 0 : 1;
      container.m_bGridSnapAtLoad = 0;
      container.SetPlacementGridSnap(data.m_bSnapToGrid);
      SetModified();
      break;
    case kMenuGridSize: SetGridSize(data.m_nGridX, data.m_nGridY); break;
    case kMenuShowAssigns: {
      FlashAppState* app = container.GetApp();
      if (!app) return;
      app->showAssigns = app->showAssigns ? 0 : 1;
      // Every open page of the project follows the setting.
      if (m_pDocument) {
        for (CPrjItem* page : m_kelvo->PageItems()) {
          auto* view = dynamic_cast<CPageView*>(page->GetView());
          if (CRichPageSession* session = view ? view->GetRichPage() : nullptr)
            session->ShowPageJoins(app->showAssigns != 0);
        }
      }
      if (!m_pDocument || !m_page.GetView()) ShowPageJoins(app->showAssigns != 0);
      break;
    }
    case kMenuLockSelected: LockSelectedObjects(!AllLocked()); break;
    case kMenuRuler:
      container.ShowRulers(m_control.container().EditingAids().rulers ? 0 : 1);
      SetModified();
      break;
    case kMenuClearAllGuides:
    case kMenuClearLastGuide:
      // The guides left are fetched again (a last guide's clear fetches them itself).
      container.ClearGuides(number == kMenuClearAllGuides ? 1 : 0);
      if (number == kMenuClearAllGuides) container.FetchRulerData();
      SetModified();
      break;
    case kMenuLockGuides: container.LockRulerGuides(container.m_bGuidesLocked ? 0 : 1); break;
    case kMenuDeleteObject: OnKeyDown(qv::views::kVkDelete, FALSE); return;
    case kMenuLockObject: {
      mySWF* child = container.FindChildById(m_nMenuChild);
      if (!child) return;
      // One undo step. The page keeps its controls' locks, so an unlock
      // too is a change to save.
      CString idText;
      idText.Format(child->IsSubpageRef ? "S%d" : "C%d", child->SwfId);
      container.m_bLockedObjectsExist = container.ToggleObjectLock(idText, 1);
      SetModified();
      break;
    }
    case kMenuMoveToFront:
    case kMenuMoveToBack:
    case kMenuMoveForward:
    case kMenuMoveBack: {
      using Z = CFlashContainer::ZDirection;
      const Z direction = number == kMenuMoveToFront   ? Z::Top
                          : number == kMenuMoveToBack  ? Z::Bottom
                          : number == kMenuMoveForward ? Z::Up
                                                       : Z::Down;
      container.MoveChildZLevel(m_nMenuChild, direction);
      TakeStackingOrder();
      break;
    }
    default: return;
  }
  Changed();
}

void CRichPageSession::SetZoom(double zoom) { Container().SetZoom(zoom); }

void CRichPageSession::SetGridSize(int width, int height) {
  CPageData& data = *m_page.GetPageData();
  if (width > 0 && height > 0) {
    data.m_nGridX = width;
    data.m_nGridY = height;
  }
  CFlashContainer& container = Container();
  if (FlashAppState* app = container.GetApp()) {
    app->gridX = data.m_nGridX;
    app->gridY = data.m_nGridY;
  }
  if (!container.CanSend()) return;
  try {
    container.Send(CFlashContainer::FormatRequest(
        "SetUpPlacementGrid",
        {CFlashContainer::Arg::Number(data.m_nGridX), CFlashContainer::Arg::Number(data.m_nGridY),
         CFlashContainer::Arg::Number(1), CFlashContainer::Arg::Number(2), CFlashContainer::Arg{true, ".5"}}));
  } catch (const FlashDispatchError&) {
  }
  Changed();
}

bool CRichPageSession::AllLocked() const {
  bool any = false;
  for (const auto& child : Container().Children()) {
    if (child->Removed) continue;
    if (!child->Locked) return false;
    any = true;
  }
  return any;
}

void CRichPageSession::LockSelectedObjects(bool lock) {
  CFlashContainer& container = Container();
  if (lock) {
    for (int id : container.m_selection)
      if (mySWF* child = container.FindChildById(id)) child->Locked = 1;
  } else {
    for (const auto& child : container.Children()) child->Locked = 0;
  }
  if (container.CanSend()) {
    try {
      container.Send(CFlashContainer::FormatRequest(lock ? "LockAllSelectedObjects" : "ClearAllLockedObjects", {}));
    } catch (const FlashDispatchError&) {
    }
  }
  if (!lock) {
    container.m_selection.clear();
    container.ClearContainerSelection();
  }
  SetModified();
  Changed();
}

void CRichPageSession::ShowPageJoins(bool show) {
  if (!Container().CanSend()) return;
  Container().ShowPageJoins(show ? 1 : 0, 0);
  Changed();
}

void CRichPageSession::TakeStackingOrder() {
  CFlashContainer& container = Container();
  for (const auto& child : container.Children()) {
    CString idText;
    idText.Format(child->IsSubpageRef ? "S%d" : "C%d", child->SwfId);
    if (const qv::container::Child* inside = m_control.container().FindChild(idText.str())) child->ZOrder = inside->z;
  }
  container.SortChildren(&CFlashContainer::CompareChildZ);
}

bool CRichPageSession::IsSubpage() const { return m_page.IsSubpage() != 0; }

bool CRichPageSession::ShowsRotatedLayout() const { return m_page.GetRotatedLayout() != FALSE; }

bool CRichPageSession::CanRotate() const {
  if (!m_pDocument || !m_page.IsFlashPage()) return false;
  // The panel property of panels that turn (phones and tablets).
  if (pnlIsPropSupport(kRotationProperty, 0, -1, m_pDocument->GetPanelType().GetString()) != 2) return false;
  // A project locked to one orientation shows its primary layouts only.
  const mySWF& project = m_pDocument->GetProjectSWF();
  const CProperty* lock =
      project.PropertyRoot ? project.PropertyRoot->FindPropertyByKey("Root.Properties.LockOrientation", 0) : nullptr;
  return !(lock && lock->GetValue() == "true");
}

int CRichPageSession::ResetRotatedLayout() {
  if (ShowsRotatedLayout()) Rotate(false, false);
  CFlashContainer& container = Container();
  int reset = 0;
  for (const auto& child : container.Children()) {
    if (child->Removed) continue;
    child->RotatedLeft = -1;
    child->RotatedTop = -1;
    std::vector<std::pair<const char*, const char*>> rows = {{"RotatedPositionAndSize.Top", "-1"},
                                                             {"RotatedPositionAndSize.Left", "-1"}};
    if (child->IsSubpageRef) {
      // A reference's size is its subpage's: its scales go back to 1.
      child->ScaleX = child->ScaleY = child->RotatedScaleX = child->RotatedScaleY = 1.0f;
      for (const char* row : {"PositionAndSize.ScaleX", "PositionAndSize.ScaleY", "RotatedPositionAndSize.ScaleX",
                              "RotatedPositionAndSize.ScaleY"})
        rows.emplace_back(row, "1");
    } else {
      child->RotatedWidth = 0;
      child->RotatedHeight = 0;
      rows.emplace_back("RotatedPositionAndSize.Width", "0");
      rows.emplace_back("RotatedPositionAndSize.Height", "0");
    }
    if (child->PropertyRoot)
      for (const auto& [row, value] : rows)
        if (CProperty* p = child->PropertyRoot->FindPropertyByKey(CString("Root.Properties.") + row, 0))
          p->SetValue(value);
    ++reset;
  }
  container.ClearRotatedLayout();
  SetModified();
  Changed();
  return reset;
}

void CRichPageSession::ReturnToPrimaryLayout() {
  if (!m_pDocument || !ShowsRotatedLayout()) return;
  // The page item keeps its primary size while it shows the rotated
  // layout (the view turns it), so only the layout it edits changes.
  m_page.SetRotatedLayout(FALSE);
  CFlashContainer& container = Container();
  container.RefreshMarkedProperties(container.GetPageRecord(), 0);
  for (const auto& child : container.Children()) container.RefreshMarkedProperties(*child, 0);
}

bool CRichPageSession::Rotate(bool rotated, bool record) {
  if (rotated == ShowsRotatedLayout() || (rotated && !CanRotate())) return false;
  CFlashContainer& container = Container();
  // The page edits the layout first, so that what the container reports
  // of the switch (the places it gives controls never placed in the
  // rotated layout) goes to that layout.
  m_page.SetRotatedLayout(rotated ? TRUE : FALSE);
  if (!container.SetRotation(rotated ? 1 : 0)) {
    m_page.SetRotatedLayout(rotated ? FALSE : TRUE);
    return false;
  }
  container.RefreshMarkedProperties(container.GetPageRecord(), 0);
  for (const auto& child : container.Children()) container.RefreshMarkedProperties(*child, 0);
  if (record) {
    auto step = std::make_unique<CActionStep>();
    step->AddAction(std::make_unique<CActionSwfRotation>(m_page, rotated));
    step->SetType(ACTION_EDIT_PROPERTIES);
    step->SetPageItem(&m_page);
    m_page.AddUndoAction(std::move(step));
  }
  Changed();
  return true;
}

void CRichPageSession::SetModified() {
  m_page.SetModified(TRUE);
  RequestPageUpdate();
}

CString CRichPageSession::TreeXml(CProperty* tree, bool) { return m_kelvo->TreeXml(tree); }

CString CRichPageSession::PanelType() const { return m_pDocument ? m_pDocument->GetPanelType() : CString(); }

int CRichPageSession::PanelCode() const {
  return m_pDocument ? pnlGetPanelCodeForPanel(m_pDocument->GetPanelType()) : 0;
}

int CRichPageSession::ZoomPercent() const { return m_pOwner ? m_pOwner->RichPageZoomPercent() : 100; }

bool CRichPageSession::DocumentClosing() const { return m_pDocument && m_pDocument->IsClosing(); }

void CRichPageSession::RequestMemoryUpdate() {
  if (m_pDocument) m_pDocument->RequestMemoryUpdate();
}

void CRichPageSession::ShowPageProperties() {
  CFlashContainer& container = Container();
  // What the container has selected now (a report of a selection it has
  // let go of since may still have reached the bridge).
  if (!container.GetAllSelectedChildObjects().IsEmpty()) {
    // The selected controls keep the grid: their shared rows again.
    RefreshGridFromSelection();
    return;
  }
  container.m_selection.clear();
  if (m_pOwner)
    m_pOwner->ShowRichPageProperties();
  else
    RedrawPropertyGrid(container.GetPageRecord());
}

void CRichPageSession::SelectInView(const CString& idTexts) {
  CFlashContainer& container = Container();
  std::vector<CString> ids;
  CString item;
  for (int i = 0; i <= idTexts.GetLength(); ++i) {
    const char c = i < idTexts.GetLength() ? idTexts[i] : ';';
    if (c != ';' && c != ',') {
      item += c;
      continue;
    }
    item.Trim();
    if (item.GetLength() > 1 && container.FindChildById(std::atoi(item.Mid(1).GetString()))) ids.push_back(item);
    item.Empty();
  }
  if (ids.empty()) return;
  if (ids.size() == 1) {
    container.SelectChildObjects(std::atoi(ids.front().Mid(1).GetString()));
  } else {
    CString list;
    for (const CString& id : ids) list += (list.IsEmpty() ? "" : ",") + id;
    container.SelectMultipleIds(list);
  }
  // The container reports the selection it took; the bridge knows it now.
  container.m_selection.clear();
  for (const CString& id : ids) container.m_selection.push_back(std::atoi(id.Mid(1).GetString()));
  Changed();
}

void CRichPageSession::NoticeTreeChange() { m_bTreeNoticePending = true; }

void CRichPageSession::FlushTreeNotice() {
  if (!m_bTreeNoticePending) return;
  m_bTreeNoticePending = false;
  if (m_pDocument) m_pDocument->Notify(qv::document::CDocumentEvent::kRichPageChanged, &m_page);
}

bool CRichPageSession::HasProjectTheme() const { return m_pDocument && !m_pDocument->GetProjectThemes().empty(); }

bool CRichPageSession::BuildChildProperties(mySWF& record) {
  return m_kelvo->Manager().BuildObjectProperties(record.PropertyRoot, &record, 1) != nullptr;
}

void CRichPageSession::RegisterAddedChild(mySWF& record) {
  if (m_pDocument) m_pDocument->GetKelvo().RegisterAddedKelvoObject(record, &m_page);
}

void CRichPageSession::ForgetKelvoObject(const CString& guid, int objectNumber) {
  if (m_pDocument) m_pDocument->GetKelvo().ForgetKelvoObject(guid, objectNumber, &m_page);
}

void CRichPageSession::RecordChildAdded(const mySWF& record) {
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionSwfObj>(m_page, record, ACTION_DRAW_OBJECT));
  step->SetType(ACTION_DRAW_OBJECT);
  step->SetPageItem(&m_page);
  m_page.AddUndoAction(std::move(step));
}

namespace {

// The list a count row counts: a group beside the row (or the row's own
// group) holding a template that names the row as its count.
CProperty* TemplateOf(const CProperty& list, const CString& countName) {
  for (int i = 0; i < list.GetChildCount(); ++i)
    if (list.GetChildAt(i)->GetCountPropertyName() == countName) return list.GetChildAt(i);
  return nullptr;
}

// "<base> uid=": the items of the list made from the template.
CString ItemBase(const CProperty& pattern) {
  return pattern.Schema().schemaName.IsEmpty() ? pattern.GetDisplayName() : pattern.Schema().schemaName;
}

std::vector<CProperty*> ItemsOf(const CProperty& list, const CString& base) {
  std::vector<CProperty*> items;
  for (int i = 0; i < list.GetChildCount(); ++i)
    if (list.GetChildAt(i)->GetDisplayName().Find(base + " uid=\"") == 0) items.push_back(list.GetChildAt(i));
  return items;
}

CProperty* CountedList(const CProperty& row) {
  CProperty* parent = row.GetParent();
  if (!parent || row.GetDisplayName().IsEmpty()) return nullptr;
  if (TemplateOf(*parent, row.GetDisplayName())) return parent;
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    CProperty* sibling = parent->GetChildAt(i);
    if (sibling != &row && TemplateOf(*sibling, row.GetDisplayName())) return sibling;
  }
  return nullptr;
}

}  // namespace

bool CRichPageSession::ApplyListCount(mySWF& child, CProperty& count, CProperty& list, const CString& before) {
  CProperty* pattern = TemplateOf(list, count.GetDisplayName());
  if (!pattern) return false;
  const int wanted = std::atoi(count.GetValue().GetString());
  // The list's occurrences bound the count ("unbounded" or 0 has no top).
  const CString minText = pattern->Schema().minOccurs, maxText = pattern->Schema().maxOccurs;
  const int low = std::atoi(minText.GetString()), high = std::atoi(maxText.GetString());
  if (wanted < 0 || wanted < low || (maxText != "unbounded" && high != 0 && wanted > high)) {
    CString text;
    text.Format(
        "Value entered '%d' is outside of specified range (min = %d to max = %d).\nSetting back to previous "
        "value.",
        wanted, low, high);
    AppMessageBox(text, MB_OK);
    return false;
  }
  const CString base = ItemBase(*pattern);
  const std::vector<CProperty*> items = ItemsOf(list, base);
  const int current = static_cast<int>(items.size());
  if (wanted == current) {
    list.Schema().itemCount = wanted;
    Changed();
    return true;
  }
  auto action = std::make_unique<CActionSwfListCount>(m_page, child, count, list, before, std::min(wanted, current));
  if (wanted > current) {
    const int first = pattern->Schema().uid;
    for (int n = current; n < wanted; ++n) {
      // The template stays hidden: its copies are shown.
      CProperty* item = CFlashObj::AppendListItem(&list, pattern, base, first + n, n);
      item->SetVisible(TRUE);
      item->SetReadOnly(FALSE);
      item->SetSuppressed(FALSE);
    }
  } else {
    action->Move(list, true);
  }
  list.Schema().itemCount = wanted;
  child.AssignUniquePropId(child.PropertyRoot);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::move(action));
  step->SetType(ACTION_EDIT_PROPERTIES);
  step->SetPageItem(&m_page);
  m_page.AddUndoAction(std::move(step));
  CFlashContainer& container = Container();
  if (container.CanSend()) container.UpdateChildXml(child);
  m_page.SetModified(TRUE);
  RequestPageUpdate();
  Changed();
  return true;
}

void CRichPageSession::ApplyChildZLevels(const CString& levels) {
  m_kelvo->Manager().ApplyContainerZOrder(Container(), levels);
  Changed();
}

mySWF* CRichPageSession::SelectedChild() const {
  const CFlashContainer& container = Container();
  if (container.m_selection.size() != 1) return nullptr;
  mySWF* child = container.FindChildById(container.m_selection.front());
  return child && !child->Removed ? child : nullptr;
}

namespace {

// A row its schema makes depend on its group: the group's preview rows go
// back to "0", each one recorded in the step (the rows changed).
std::vector<CProperty*> ResetGroupPreview(CPrjItem& page, const mySWF& child, const CProperty& row, CActionStep& step) {
  std::vector<CProperty*> changed;
  CProperty* group = row.GetParent();
  if (!row.Schema().groupDependency || !group || group == &row) return changed;
  for (const char* name : {"PreviewState", "PreviewMode"})
    for (int i = 0; i < group->GetChildCount(); ++i)
      if (CProperty* preview = group->GetChildAt(i); preview->GetDisplayName() == name && preview->GetValue() != "0") {
        step.AddAction(std::make_unique<CActionSwfProperty>(page, child, *preview, preview->GetValue()));
        preview->SetValue("0");
        changed.push_back(preview);
      }
  return changed;
}

}  // namespace

bool CRichPageSession::ApplyChildProperty(CProperty* property, const CString& before) {
  auto* child = property ? dynamic_cast<mySWF*>(property->GetLinkedChild()) : nullptr;
  CFlashContainer& container = Container();
  if (!child || container.FindChildById(child->SwfId) != child) return false;
  if (property->GetValue() == before) return true;
  // A locked control keeps its place and size: the row takes its value back.
  if (child->Locked && property->GetParent()) {
    const CString group = property->GetParent()->GetDisplayName();
    if (group == "PositionAndSize" || group == "RotatedPositionAndSize") return false;
  }
  // A value outside the row's limits is refused (the designer is told).
  property->SetSavedValue(before);
  if (!m_kelvo->Manager().CheckValueRange(property, 0)) return false;
  if (CProperty* list = CountedList(*property)) return ApplyListCount(*child, *property, *list, before);
  // A row the project keeps too (an object name, a Kelvo Object ID, a
  // file, a style, a list's subpage) may be refused there.
  if (!CActionSwfProperty::ApplyToProject(m_page, *child, *property, before)) return false;
  // A stacking place is undone to where the control stands now among the
  // others (its row may say another number until the container restacks).
  CString undoValue = before;
  if (property->GetDisplayName() == "Z" && property->GetParent() &&
      (property->GetParent()->GetDisplayName() == "PositionAndSize" ||
       property->GetParent()->GetDisplayName() == "RotatedPositionAndSize"))
    undoValue.Format("%d", container.GetChildZ(child->SwfId) - 1);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionSwfProperty>(m_page, *child, *property, undoValue));
  // A row the control synchronises across its states: the same row of
  // the other states takes the value too, in the same undo step.
  std::vector<CProperty*> synced;
  if (child->PropertyRoot) {
    std::vector<std::pair<CProperty*, CString>> values;
    std::function<void(CProperty*)> collect = [&](CProperty* node) {
      for (int i = 0; i < node->GetChildCount(); ++i) {
        CProperty* row = node->GetChildAt(i);
        if (row != property) values.emplace_back(row, row->GetValue());
        collect(row);
      }
    };
    collect(child->PropertyRoot);
    if (m_kelvo->Manager().SyncLinkedProperty(property) > 0)
      for (const auto& [row, value] : values)
        if (row->GetValue() != value) {
          step->AddAction(std::make_unique<CActionSwfProperty>(m_page, *child, *row, value));
          synced.push_back(row);
        }
  }
  for (CProperty* row : ResetGroupPreview(m_page, *child, *property, *step)) synced.push_back(row);
  step->SetType(ACTION_EDIT_PROPERTIES);
  step->SetPageItem(&m_page);
  m_page.AddUndoAction(std::move(step));
  CActionSwfProperty::ApplyToChild(m_page, *child, *property);
  for (CProperty* row : synced) CActionSwfProperty::ApplyToChild(m_page, *child, *row);
  RequestPageUpdate();
  Changed();
  return true;
}

bool CRichPageSession::ApplySummaryProperty(CProperty* property, const CString& before) {
  CFlashContainer& container = Container();
  CProperty* summary = container.SelectionSummary();
  if (!property || !summary || property->GetRoot() != summary || container.m_selection.size() < 2) return false;
  if (property->GetValue() == before) return true;
  property->SetSavedValue(before);
  if (!m_kelvo->Manager().CheckValueRange(property, 0)) return false;
  // A list's count would grow or shrink each control's own list: one
  // control at a time.
  if (CountedList(*property)) return false;
  const CString group = property->GetParent() ? property->GetParent()->GetDisplayName() : CString();
  const bool place = group == "PositionAndSize" || group == "RotatedPositionAndSize";
  auto step = std::make_unique<CActionStep>();
  std::vector<std::pair<mySWF*, CProperty*>> changed;
  mySWF* last = nullptr;
  for (int id : container.m_selection) {
    mySWF* child = container.FindChildById(id);
    if (!child || child->Removed || !child->PropertyRoot) continue;
    last = child;
    // A locked control keeps its place and size.
    if (child->Locked && place) continue;
    CProperty* own = child->PropertyRoot->FindPropertyByKey(property->GetKey(), 0);
    if (!own || own->GetValue() == property->GetValue()) continue;
    const CString ownBefore = own->GetValue();
    CString undoValue = ownBefore;
    if (property->GetDisplayName() == "Z" && place) undoValue.Format("%d", container.GetChildZ(child->SwfId) - 1);
    own->SetValue(property->GetValue());
    // A control the project refuses the value for keeps its own.
    if (!CActionSwfProperty::ApplyToProject(m_page, *child, *own, ownBefore)) continue;
    step->AddAction(std::make_unique<CActionSwfProperty>(m_page, *child, *own, undoValue));
    changed.emplace_back(child, own);
    for (CProperty* preview : ResetGroupPreview(m_page, *child, *own, *step)) changed.emplace_back(child, preview);
  }
  if (changed.empty()) {
    property->SetValue(before);
    return false;
  }
  step->SetType(ACTION_EDIT_PROPERTIES);
  step->SetPageItem(&m_page);
  m_page.AddUndoAction(std::move(step));
  for (auto& [child, own] : changed) CActionSwfProperty::ApplyToChild(m_page, *child, *own);
  // Every control selected has the value now (a locked one may not).
  container.RefreshSelection(nullptr, last, 0, 0);
  RequestPageUpdate();
  Changed();
  return true;
}

int CRichPageSession::ClearJoins(int kind) {
  if (kind < 0 || kind > 3) return 0;
  // The container keeps no history of its rows: the question says so.
  static const char* const questions[] = {
      "This is NOT a undoable operation!\nAre you sure you wish to delete all the joins?",
      "This is NOT a undoable operation!\nAre you sure you wish to delete all the digital joins?",
      "This is NOT a undoable operation!\nAre you sure you wish to delete all the analog joins?",
      "This is NOT a undoable operation!\nAre you sure you wish to delete the all serial the joins?",
  };
  if (AppMessageBox(questions[kind], MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return 0;
  CFlashContainer& container = Container();
  if (kind == 0 && container.m_bClickAssignMode) {
    CString text;
    text.Format("Page %s: cannot hide joins while in ClickAssign mode!", PageName().GetString());
    AppMessageBox(text, MB_OK);
    return 0;
  }
  // All joins: analog, digital, serial and Kelvo Object IDs, in that order.
  std::vector<int> kinds{2, 1, 3, 22};
  if (kind != 0) kinds = {kind};
  int cleared = 0;
  for (const auto& child : container.Children())
    for (int each : kinds) cleared += container.ClearChildJoins(child->SwfId, each);
  for (int each : kinds) cleared += container.ClearPageJoins(each);
  if (IsSubpage()) RequestPageUpdate();
  Changed();
  return cleared;
}

bool CRichPageSession::ApplyChildSize(mySWF& child, const CString& width, const CString& height) {
  CFlashContainer& container = Container();
  if (container.FindChildById(child.SwfId) != &child || child.Locked || !child.PropertyRoot) return false;
  const char* group = container.RotatedLayout() ? "RotatedPositionAndSize" : "PositionAndSize";
  CProperty* rows[] = {child.PropertyRoot->FindPropertyByNameAndParent("Width", group, 1),
                       child.PropertyRoot->FindPropertyByNameAndParent("Height", group, 1)};
  const CString texts[] = {width, height};
  bool changed = false;
  for (int i = 0; i < 2; ++i) changed = changed || (rows[i] && rows[i]->GetValue() != texts[i]);
  if (changed) {
    auto step = std::make_unique<CActionStep>();
    step->AddAction(std::make_unique<CActionSwfObj>(m_page, child, ACTION_RESIZE_OBJECT));
    step->SetType(ACTION_RESIZE_OBJECT);
    step->SetPageItem(&m_page);
    m_page.AddUndoAction(std::move(step));
  }
  for (int i = 0; i < 2; ++i)
    if (rows[i]) {
      rows[i]->SetValue(texts[i]);
      CActionSwfProperty::ApplyToChild(m_page, child, *rows[i]);
    }
  RequestPageUpdate();
  Changed();
  return true;
}

int CRichPageSession::DropControl(const FlashLibraryEntry& entry, const CPoint& pagePoint) {
  if (pagePoint.x < 0) return 0;
  // Whether the panel takes the control is the page's project's question,
  // whichever project is active.
  CProjectPanelScope scope(m_pDocument);
  CFlashContainer& container = Container();
  // The snap loading held off comes back for the control dropped.
  container.ResumeSnapAfterLoad();
  // A drop replaces the selection by the new control.
  container.m_selection.clear();
  // A data-source control adds its data source to the project.
  std::unique_ptr<qv::document::CPrjDspHost> sources;
  IFlashDataSourceHost* previous = container.GetDataSourceHost();
  if (m_pDocument && entry.isDataSourceControl) {
    sources = std::make_unique<qv::document::CPrjDspHost>(*m_pDocument);
    container.SetDataSourceHost(sources.get());
  }
  const int added = container.AddControlFromLibrary(entry, pagePoint.x, pagePoint.y, CString(), 1);
  if (sources) container.SetDataSourceHost(previous);
  if (added) m_control.container().UserClick(pagePoint.x, pagePoint.y, false, false);
  Changed();
  return added;
}

bool CRichPageSession::OverSizingCorner(const CPoint& pagePoint, std::string* idText) const {
  const qv::container::Container& inside = m_control.container();
  const auto& selection = inside.Selection();
  if (selection.size() != 1) return false;
  const qv::container::Child* child = inside.FindChild(selection.front());
  if (!child || child->subpageRef || child->locked) return false;
  const qv::container::Geometry& g = child->Layout(inside.RotatedLayout());
  const int right = g.left + g.width, bottom = g.top + g.height;
  const int side = qv::container::kSizingCorner;
  if (pagePoint.x < right - side || pagePoint.x > right || pagePoint.y < bottom - side || pagePoint.y > bottom)
    return false;
  if (idText) *idText = selection.front();
  return true;
}

CRichPageSession::DragKind CRichPageSession::BeginDrag(const CPoint& pagePoint) {
  m_drag = DragKind::Idle;
  m_dragRecorded = false;
  const qv::container::Container& inside = m_control.container();
  const auto& selection = inside.Selection();
  if (selection.empty()) return m_drag;
  // The sizing corner of a single selected control comes first.
  if (OverSizingCorner(pagePoint, &m_dragChild)) {
    const qv::container::Geometry& g = inside.FindChild(m_dragChild)->Layout(inside.RotatedLayout());
    m_drag = DragKind::Resize;
    m_dragSize = CSize(g.width, g.height);
  }
  if (m_drag == DragKind::Idle) {
    const std::vector<std::string> under = inside.ChildrenAt(pagePoint.x, pagePoint.y);
    if (under.empty() || std::find(selection.begin(), selection.end(), under.front()) == selection.end()) return m_drag;
    m_drag = DragKind::Move;
  }
  m_dragFrom = m_dragLast = pagePoint;
  // The bridge takes the container's selection now: its report may not
  // have arrived before the first step.
  CFlashContainer& container = Container();
  container.m_selection.clear();
  for (const std::string& idText : selection) container.m_selection.push_back(std::atoi(idText.c_str() + 1));
  return m_drag;
}

void CRichPageSession::DragTo(const CPoint& pagePoint) {
  if (m_drag == DragKind::Idle || pagePoint == m_dragLast) return;
  CFlashContainer& container = Container();
  if (!m_dragRecorded) {
    // The step holds the places (and sizes) before the drag.
    m_dragRecorded = true;
    if (m_drag == DragKind::Resize) {
      const int id = std::atoi(m_dragChild.c_str() + 1);
      if (const mySWF* child = container.FindChildById(id)) {
        auto step = std::make_unique<CActionStep>();
        step->AddAction(std::make_unique<CActionSwfObj>(m_page, *child, ACTION_RESIZE_OBJECT));
        step->SetType(ACTION_RESIZE_OBJECT);
        step->SetPageItem(&m_page);
        m_page.AddUndoAction(std::move(step));
      }
    } else {
      // Locked controls stay where they are and out of the step.
      const std::vector<int> selected = container.m_selection;
      std::erase_if(container.m_selection, [&](int id) {
        const mySWF* child = container.FindChildById(id);
        return child && child->Locked;
      });
      RecordSelectionStep(ACTION_MOVE_OBJECTS);
      container.m_selection = selected;
    }
  }
  if (m_drag == DragKind::Resize) {
    m_control.container().UserResizeChild(m_dragChild, m_dragSize.cx + pagePoint.x - m_dragFrom.x,
                                          m_dragSize.cy + pagePoint.y - m_dragFrom.y);
  } else {
    m_control.container().UserMoveSelection(pagePoint.x - m_dragLast.x, pagePoint.y - m_dragLast.y);
  }
  m_dragLast = pagePoint;
  SetModified();
  Changed();
}

void CRichPageSession::EndDrag(const CPoint& pagePoint) {
  DragTo(pagePoint);
  m_drag = DragKind::Idle;
  m_dragChild.clear();
}

CString CRichPageSession::PageName() const { return m_page.GetPageName(); }

int CRichPageSession::PageWidth() const { return m_page.GetPageSize().cx; }

int CRichPageSession::PageHeight() const { return m_page.GetPageSize().cy; }

// ---- The undo history's container-child actions -------------------------------------------------

namespace {

// The live session of a page, when its view shows it.
CRichPageSession* SessionOf(CPrjItem& page) {
  auto* view = dynamic_cast<CPageView*>(page.GetView());
  return view ? view->GetRichPage() : nullptr;
}

// An undo or redo changed the page: its view repaints, and the pages that
// show it (it is a subpage) follow.
void Edited(CPrjItem& page) {
  page.SetModified(TRUE);
  if (CRichPageSession* session = SessionOf(page)) {
    session->RequestPageUpdate();
    session->NotifyPageChanged();
  }
}

}  // namespace

CActionSwfObj::CActionSwfObj(CPrjItem& page, const mySWF& child, int type)
    : m_page(page),
      m_pageLifetime(page.GetLifetime()),
      m_pRecorded(std::make_unique<mySWF>(child)),
      m_nId(child.SwfId),
      m_bRotated(page.GetRotatedLayout() != FALSE) {
  m_nType = type;
  const auto& children = page.GetFlashContainer().Children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i].get() == &child) m_nIndex = static_cast<int>(i);
}

BOOL CActionSwfObj::RefersToPageItem(const CObject* pageItem, int) const { return pageItem == &m_page; }

BOOL CActionSwfObj::Exchange() {
  if (m_pageLifetime.expired()) return FALSE;
  CFlashContainer& container = m_page.GetFlashContainer();
  mySWF* live = container.FindChildById(m_nId);
  if (!live) return TRUE;
  // The layout the step was taken in; the page may show the other one now.
  auto fields = [this](mySWF& r) {
    return m_bRotated ? std::tie(r.RotatedLeft, r.RotatedTop, r.RotatedWidth, r.RotatedHeight)
                      : std::tie(r.Left, r.Top, r.Width, r.Height);
  };
  auto [recLeft, recTop, recWidth, recHeight] = fields(*m_pRecorded);
  auto [liveLeft, liveTop, liveWidth, liveHeight] = fields(*live);
  const int left = recLeft, top = recTop;
  std::swap(recLeft, liveLeft);
  std::swap(recTop, liveTop);
  if (m_nType == ACTION_RESIZE_OBJECT) {
    std::swap(recWidth, liveWidth);
    std::swap(recHeight, liveHeight);
  }
  if (m_bRotated == container.RotatedLayout()) {
    container.ChildMoved(m_nId, left, top, 1);
    if (m_nType == ACTION_RESIZE_OBJECT)
      container.ChildResized(m_nId, liveWidth, liveHeight, 1, live->ScaleX, live->ScaleY);
    // The container takes the record's place and size back.
    if (SessionOf(m_page)) container.SetChildTransform(m_nId, left, top);
  } else {
    container.WriteChildGeometryToProperties(*live, m_bRotated ? 1 : 0);
  }
  Edited(m_page);
  return TRUE;
}

// The recorded child back on the page, at its place in the array.
BOOL CActionSwfObj::Restore() {
  if (m_pageLifetime.expired()) return FALSE;
  CFlashContainer& container = m_page.GetFlashContainer();
  if (container.FindChildById(m_nId)) return FALSE;
  // A subpage host or reference comes back only where no host on another
  // page shows a subpage.
  if (CPrjDoc* document = m_page.GetDocument(); document && (m_pRecorded->IsSubpageRef || m_pRecorded->IsSubpageHost)) {
    const CProperty* shown = m_pRecorded->ShownPageRow();
    if ((m_pRecorded->IsSubpageRef || shown) &&
        document->CheckSubpageRefListUse(m_pRecorded->IsSubpageRef ? m_pRecorded->Name : shown->GetValue(), &m_page, 4,
                                         FALSE))
      return FALSE;
  }
  auto child = std::make_unique<mySWF>(*m_pRecorded);
  child->PageItem = &m_page;
  mySWF& back = *child;
  auto& children = container.Children();
  const auto at =
      m_nIndex >= 0 && m_nIndex <= static_cast<int>(children.size()) ? children.begin() + m_nIndex : children.end();
  children.insert(at, std::move(child));
  // Its Kelvo Object ID and name enter the project's index again.
  if (CPrjDoc* document = m_page.GetDocument(); document && document->IsKelvoGraphicsProject())
    document->GetKelvo().RegisterRestoredKelvoObject(back, *m_pRecorded, m_page);
  if (CRichPageSession* session = SessionOf(m_page)) session->LoadChild(back);
  Edited(m_page);
  return TRUE;
}

// The child off the page again (the record keeps what it was).
BOOL CActionSwfObj::Take() {
  if (m_pageLifetime.expired()) return FALSE;
  CFlashContainer& container = m_page.GetFlashContainer();
  mySWF* live = container.FindChildById(m_nId);
  if (!live) return FALSE;
  // What the child became since (an added one is placed, sized, renamed)
  // comes back with it.
  *m_pRecorded = *live;
  if (SessionOf(m_page)) {
    container.RemoveChild(m_nId, 1);
  } else {
    // Without a view the project's index lets go of it here.
    if (CPrjDoc* document = m_page.GetDocument(); document && document->IsKelvoGraphicsProject())
      document->GetKelvo().ForgetKelvoObject(live->Guid, live->KelvoObjectId, &m_page);
    auto& children = container.Children();
    children.erase(std::remove_if(children.begin(), children.end(), [&](const auto& c) { return c->SwfId == m_nId; }),
                   children.end());
  }
  std::erase(container.m_selection, m_nId);
  Edited(m_page);
  return TRUE;
}

BOOL CActionSwfObj::ExchangeJoins() {
  if (m_pageLifetime.expired()) return FALSE;
  CFlashContainer& container = m_page.GetFlashContainer();
  mySWF* live = container.FindChildById(m_nId);
  if (!live || !live->PropertyRoot || !m_pRecorded->PropertyRoot) return TRUE;
  const int kind = m_nType == ACTION_DIGITAL_JOIN ? 1 : m_nType == ACTION_ANALOG_JOIN ? 2 : 3;
  CPropertyList rows;
  CFlashContainer::CollectClickAssignJoins(*live->PropertyRoot, kind, rows);
  bool changed = false;
  for (CProperty* row : rows) {
    CProperty* kept = m_pRecorded->PropertyRoot->FindPropertyByKey(row->GetKey(), 0);
    if (!kept || kept->GetValue() == row->GetValue()) continue;
    const CString value = kept->GetValue();
    kept->SetValue(row->GetValue());
    row->SetValue(value);
    container.SetChildPositionProperty(*live, row->GetDisplayName(), value, 0);
    changed = true;
  }
  if (changed && container.CanSend()) container.UpdateChildXml(*live);
  Edited(m_page);
  return TRUE;
}

BOOL CActionSwfObj::ToggleLock() {
  if (m_pageLifetime.expired()) return FALSE;
  CFlashContainer& container = m_page.GetFlashContainer();
  // The step turns the recorded lock even while the page is not live: the
  // page keeps its controls' locks.
  CString idText;
  idText.Format(m_pRecorded->IsSubpageRef ? "S%d" : "C%d", m_nId);
  if (const mySWF* live = container.ToggleChildLock(idText)) container.SendObjectLock(idText, live->Locked != 0);
  container.m_bLockedObjectsExist = container.AnyChildLocked();
  Edited(m_page);
  return TRUE;
}

BOOL CActionSwfObj::Undo() {
  switch (m_nType) {
    case ACTION_LOCK_POSITION: return ToggleLock();
    case ACTION_DIGITAL_JOIN:
    case ACTION_ANALOG_JOIN:
    case ACTION_SERIAL_JOIN: return ExchangeJoins();
    case ACTION_MOVE_OBJECTS:
    case ACTION_RESIZE_OBJECT: return Exchange();
    case ACTION_DELETE_OBJECTS: return Restore();
    case ACTION_DRAW_OBJECT:
    case ACTION_PASTE_OBJECTS: return Take();
    default: return FALSE;
  }
}

BOOL CActionSwfObj::Redo() {
  switch (m_nType) {
    case ACTION_LOCK_POSITION: return ToggleLock();
    case ACTION_DIGITAL_JOIN:
    case ACTION_ANALOG_JOIN:
    case ACTION_SERIAL_JOIN: return ExchangeJoins();
    case ACTION_MOVE_OBJECTS:
    case ACTION_RESIZE_OBJECT: return Exchange();
    case ACTION_DELETE_OBJECTS: return Take();
    case ACTION_DRAW_OBJECT:
    case ACTION_PASTE_OBJECTS: return Restore();
    default: return FALSE;
  }
}

CActionSwfListCount::CActionSwfListCount(CPrjItem& page, const mySWF& child, const CProperty& count,
                                         const CProperty& list, const CString& before, int smaller)
    : m_page(page),
      m_pageLifetime(page.GetLifetime()),
      m_nId(child.SwfId),
      m_strCountKey(count.GetKey()),
      m_strListKey(list.GetKey()),
      m_strOther(before),
      m_nSmaller(smaller) {
  m_nType = ACTION_EDIT_PROPERTIES;
}

BOOL CActionSwfListCount::RefersToPageItem(const CObject* pageItem, int) const { return pageItem == &m_page; }

int CActionSwfListCount::Move(CProperty& list, bool park) {
  if (!park) {
    const int moved = static_cast<int>(m_parked.size());
    for (auto& item : m_parked) list.AddChild(std::move(item));
    m_parked.clear();
    return moved;
  }
  const CProperty* pattern = nullptr;
  for (int i = 0; i < list.GetChildCount() && !pattern; ++i)
    if (!list.GetChildAt(i)->GetCountPropertyName().IsEmpty()) pattern = list.GetChildAt(i);
  if (!pattern) return 0;
  const std::vector<CProperty*> items = ItemsOf(list, ItemBase(*pattern));
  for (std::size_t i = static_cast<std::size_t>(m_nSmaller); i < items.size(); ++i) {
    std::unique_ptr<CProperty> removed;
    if (list.RemoveChild(items[i], 0, 0, &removed) && removed) m_parked.push_back(std::move(removed));
  }
  return static_cast<int>(m_parked.size());
}

BOOL CActionSwfListCount::Exchange() {
  if (m_pageLifetime.expired()) return FALSE;
  mySWF* child = m_page.GetFlashContainer().FindChildById(m_nId);
  CProperty* root = child ? child->PropertyRoot : nullptr;
  CProperty* count = root ? root->FindPropertyByKey(m_strCountKey, 0) : nullptr;
  CProperty* list = root ? root->FindPropertyByKey(m_strListKey, 0) : nullptr;
  if (!count || !list) return FALSE;
  // Parked items go back; otherwise the ones beyond the smaller count go.
  Move(*list, m_parked.empty());
  const CString shown = count->GetValue();
  count->SetValue(m_strOther);
  m_strOther = shown;
  list->Schema().itemCount = std::atoi(count->GetValue().GetString());
  child->AssignUniquePropId(root);
  CFlashContainer& container = m_page.GetFlashContainer();
  if (container.CanSend()) container.UpdateChildXml(*child);
  Edited(m_page);
  return TRUE;
}

CActionSwfProperty::CActionSwfProperty(CPrjItem& page, const mySWF& child, const CProperty& property,
                                       const CString& before)
    : m_page(page),
      m_pageLifetime(page.GetLifetime()),
      m_nId(child.SwfId),
      m_strKey(property.GetKey()),
      m_strBefore(before),
      m_strAfter(property.GetValue()) {
  m_nType = ACTION_EDIT_PROPERTIES;
}

BOOL CActionSwfProperty::RefersToPageItem(const CObject* pageItem, int) const { return pageItem == &m_page; }

BOOL CActionSwfProperty::Set(const CString& value) {
  if (m_pageLifetime.expired()) return FALSE;
  mySWF* child = m_page.GetFlashContainer().FindChildById(m_nId);
  CProperty* property = child && child->PropertyRoot ? child->PropertyRoot->FindPropertyByKey(m_strKey, 0) : nullptr;
  if (!property) return FALSE;
  const CString shown = property->GetValue();
  property->SetValue(value);
  const bool taken = ApplyToProject(m_page, *child, *property, shown);
  ApplyToChild(m_page, *child, *property);
  Edited(m_page);
  return taken ? TRUE : FALSE;
}

void CActionSwfProperty::ApplyToChild(CPrjItem& page, mySWF& child, const CProperty& property) {
  CFlashContainer& container = page.GetFlashContainer();
  const CProperty* parent = property.GetParent();
  // Rows are known by their display names (their keys are made of them).
  const CString group = parent ? parent->GetDisplayName() : CString();
  const bool rotated = container.RotatedLayout();
  const bool layout = group == (rotated ? "RotatedPositionAndSize" : "PositionAndSize");
  const CString name = property.GetDisplayName();
  int number = std::atoi(property.GetValue().GetString());
  // A control is never placed left of or above the page; the row keeps
  // what was typed until the tree is built again.
  if (name == "Left" || name == "Top") number = std::max(0, number);
  // A subpage reference's scale: the other layout's opposite scale
  // follows (a rotated page swaps width and height), and the reference is
  // placed again.
  if (child.IsSubpageRef && (name == "ScaleX" || name == "ScaleY") &&
      (group == "PositionAndSize" || group == "RotatedPositionAndSize")) {
    const float scale = static_cast<float>(std::atof(property.GetValue().GetString()));
    const bool inRotated = group == "RotatedPositionAndSize";
    const bool x = name == "ScaleX";
    (inRotated ? (x ? child.RotatedScaleX : child.RotatedScaleY) : (x ? child.ScaleX : child.ScaleY)) = scale;
    (inRotated ? (x ? child.ScaleY : child.ScaleX) : (x ? child.RotatedScaleY : child.RotatedScaleX)) = scale;
    if (child.PropertyRoot)
      if (CProperty* other = child.PropertyRoot->FindPropertyByNameAndParent(
              x ? "ScaleY" : "ScaleX", inRotated ? "PositionAndSize" : "RotatedPositionAndSize", 1)) {
        CString text;
        text.Format("%f", scale);
        other->SetValue(text);
      }
    if (container.CanSend()) container.SendSubpageTransform(child, 0);
    page.SetModified(TRUE);
    return;
  }
  // A stacking place typed: the container restacks its children and says
  // the new order back (every "Z" row follows then).
  if (name == "Z" && (group == "PositionAndSize" || group == "RotatedPositionAndSize")) {
    if (container.CanSend()) container.SetChildZLevel(child, property.GetValue());
    page.SetModified(TRUE);
    return;
  }
  if (layout && (name == "Left" || name == "Top" || name == "Width" || name == "Height")) {
    (name == "Left"    ? (rotated ? child.RotatedLeft : child.Left)
     : name == "Top"   ? (rotated ? child.RotatedTop : child.Top)
     : name == "Width" ? (rotated ? child.RotatedWidth : child.Width)
                       : (rotated ? child.RotatedHeight : child.Height)) = number;
    if (container.CanSend())
      container.SetChildTransform(child.SwfId, rotated ? child.RotatedLeft : child.Left,
                                  rotated ? child.RotatedTop : child.Top);
  } else if (container.CanSend()) {
    container.UpdateChildXml(child);
  }
  // A picture row names the image the control shows: the record keeps its
  // name and the path its XML gave it ("<None>": no image).
  if (property.GetKindName() == "prop_graphic") {
    const CString value = property.GetValue();
    if (value.IsEmpty() || value.CompareNoCase("<None>") == 0) {
      child.ImageFile.Empty();
      child.ImagePath.Empty();
    } else {
      child.ImageFile = CPathName(value).GetFileName();
      if (!property.GetImagePath().IsEmpty()) child.ImagePath = property.GetImagePath();
    }
  }
  page.SetModified(TRUE);
}

// ---- The rotated layout's undo record ---------------------------------------------------------------

CActionSwfRotation::CActionSwfRotation(CPrjItem& page, bool rotated)
    : m_page(page), m_pageLifetime(page.GetLifetime()), m_bRotated(rotated) {
  m_nType = ACTION_EDIT_PROPERTIES;
}

BOOL CActionSwfRotation::RefersToPageItem(const CObject* pageItem, int) const { return pageItem == &m_page; }

BOOL CActionSwfRotation::Show(bool rotated) {
  if (m_pageLifetime.expired()) return FALSE;
  if (CRichPageSession* session = SessionOf(m_page)) {
    session->Rotate(rotated, false);
  } else {
    // No view shows the page: it opens in that layout.
    m_page.SetRotatedLayout(rotated ? TRUE : FALSE);
  }
  return TRUE;
}

bool CRichPageSession::PageThemeIndices(int& index, int& previous) const {
  index = m_page.m_themeState.themeIndex;
  previous = m_page.m_themeState.previousThemeIndex;
  return true;
}

void CRichPageSession::SetPageThemeIndex(int index) { m_page.SetThemeIndex(index); }

bool CRichPageSession::PageThemeChanged() const { return m_page.m_themeState.themeChanged != 0; }

void CRichPageSession::SetPageThemeChanged(bool changed) { m_page.m_themeState.themeChanged = changed ? 1 : 0; }

CString CRichPageSession::WholeTreeXml(CProperty* tree) {
  return m_pDocument && tree ? m_pDocument->GetKelvo().PropertyXml(tree, "root", true) : CString();
}

int CRichPageSession::InstalledThemeIndexOf(int projectIndex) const {
  if (!m_pDocument) return -1;
  const std::vector<CString>& themes = m_pDocument->GetProjectThemes();
  if (projectIndex < 0 || projectIndex >= static_cast<int>(themes.size())) return -1;
  const std::vector<qv::document::InstalledTheme> installed = qv::document::InstalledThemes(*m_pDocument);
  for (std::size_t i = 0; i < installed.size(); ++i)
    if (installed[i].first == themes[static_cast<std::size_t>(projectIndex)]) return static_cast<int>(i);
  return -1;
}

namespace {
const ThemesInfo* LoadedTheme(CPrjDoc* document, int installed) {
  const std::vector<ThemesInfo>* themes = document ? document->GetKelvo().ThemeDescriptions() : nullptr;
  if (!themes || installed < 0 || installed >= static_cast<int>(themes->size())) return nullptr;
  return &(*themes)[static_cast<std::size_t>(installed)];
}
}  // namespace

int CRichPageSession::LoadedThemeCount() const {
  const std::vector<ThemesInfo>* themes = m_pDocument ? m_pDocument->GetKelvo().ThemeDescriptions() : nullptr;
  return themes ? static_cast<int>(themes->size()) : 0;
}

std::vector<CString> CRichPageSession::ThemeControlStyles(int installed) const {
  const ThemesInfo* theme = LoadedTheme(m_pDocument, installed);
  return theme ? theme->ControlStyles : std::vector<CString>{};
}

CString CRichPageSession::ThemeStyleById(int installed, const CString& uid) const {
  const ThemesInfo* theme = LoadedTheme(m_pDocument, installed);
  return theme ? theme->FindControlStyle(uid) : CString();
}

CString CRichPageSession::ThemeStyleByName(int installed, const CString& name) const {
  const ThemesInfo* theme = LoadedTheme(m_pDocument, installed);
  return theme ? theme->FindStyleByName(name) : CString();
}

// ---- The page's loaded report --------------------------------------------------------------

void CRichPageSession::PressContainerAt(int x, int y) {
  const int zoom = ZoomPercent();
  if (zoom <= 0) return;
  const CPoint point(x * 100 / zoom, y * 100 / zoom);
  // A press that would land on an unselected control stacked over the
  // selected one would select that one instead: the keys stay as they are.
  const qv::container::Container& inside = m_control.container();
  const std::vector<std::string> under = inside.ChildrenAt(point.x, point.y);
  if (under.empty() ||
      std::find(inside.Selection().begin(), inside.Selection().end(), under.front()) == inside.Selection().end())
    return;
  Click(point, false, false);
}

void CRichPageSession::ForgetChildUndoActions(int id) {
  CActionHistory* history = m_pageLifetime.expired() ? nullptr : m_page.GetUndoHistory();
  if (!history) return;
  history->PurgeUndoWhere([id](const CActionBase& action) {
    if (const auto* child = dynamic_cast<const CActionSwfObj*>(&action)) return child->RecordsChild(id);
    if (const auto* row = dynamic_cast<const CActionSwfProperty*>(&action)) return row->RecordsChild(id);
    return false;
  });
}

void CRichPageSession::PostDocumentCommand(unsigned command) {
  if (m_pDocument) qv::document::PostOpenPageCommand(m_pDocument->GetProgram(), command, &m_page);
}

bool CRichPageSession::PageWaitingToClose() const {
  if (!m_pDocument) return false;
  const CString& current = m_pDocument->GetOpenPageSteps().GetCurrentPageText();
  if (!current.IsEmpty()) return m_page.GetPageName().Find(current) == 0;
  return !m_pDocument->GetOpenPageSteps().GetSubpagesToClose().empty();
}
