// The page and subpage loop, the page conversions and their settings.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "familysetup.h"
#include "pageindex.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pageprefetch.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvimageres/imageres.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/subobject.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvprogress/progress.h"
#include "qvwizard/logicgroup.h"

namespace qv::compile {

namespace {

// Names CheckReservedName refuses as a whole. "(Return)" and "(Page Flip to First Page)" are also
// hard key targets with a meaning of their own in SetCommonPageProperties, so a page of that name
// could not be told from them.
const char* const kReservedNames[] = {
    "None",   "(None)", "Return", "(Return)", "CON",  "PRN",  "AUX",
    "CLOCK$", "NUL",    "COM1",   "COM2",     "COM3", "COM4", "COM5",
    "COM6",   "COM7",   "COM8",   "COM9",     "LPT1", "LPT2", "LPT3",
    "LPT4",   "LPT5",   "LPT6",   "LPT7",     "LPT8", "LPT9", "(Page Flip to First Page)"};
// The device names once more, without the page flip words: these are refused with an extension
// too, while "Return.x" is a usable page name.
const char* const kDeviceNames[] = {"CON",  "PRN",  "AUX",  "CLOCK$", "NUL",  "COM1", "COM2", "COM3",
                                    "COM4", "COM5", "COM6", "COM7",   "COM8", "COM9", "LPT1", "LPT2",
                                    "LPT3", "LPT4", "LPT5", "LPT6",   "LPT7", "LPT8", "LPT9"};
// The same eleven characters as in kForbidden, spaced for the message. The two must change
// together, or the message lists other characters than the check refuses.
constexpr const char kForbiddenShown[] = "/ \\ | = ; : * ? \" < >";
constexpr const char kForbidden[] = "/\\|=;:*?\"<>";

// Walks the page items of the document in order.
template <class F>
void ForEachPage(CPrjDoc& doc, F f) {
  // The callback answers true to go on and false to end the walk; inside it, "return true"
  // therefore means "next page".
  CPrjDocIterator it(&doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (!f(page)) return;
}

// What a compiling object learns of the project: its pages, its logic and
// the compile output.
class DocumentCompileContext final : public qv::objects::CObjectCompileContext {
 public:
  // Document and compiler are kept by reference and the page name as a copy, so the context must
  // end before those two do. One context serves the objects of one page.
  DocumentCompileContext(CPrjDoc& doc, CProjectCompiler& compiler, const CString& page)
      : m_doc(doc), m_compiler(compiler), m_page(page) {}

  CString GetPanelType() const override { return m_doc.GetPanelType(); }
  // On FALSE the info is left untouched. A page without page data counts as compiled, with join 0
  // and with -1 for effect and duration.
  BOOL FindPage(const CString& name, qv::objects::CompilePageInfo& info) const override {
    const CompilePageIndex& pages = m_compiler.PageIndex();
    CPrjItem* page = pages.Find(name);
    if (!page) return FALSE;
    info.name = page->GetPageName();
    CPageData* data = page->GetPageData();
    info.compile = data ? data->m_bCompile : TRUE;
    info.subpage = page->IsSubpage();
    info.pageJoin = data ? data->GetJoin().GetNumber() : 0;
    info.effect = data ? static_cast<short>(data->m_nInitialEffect) : -1;
    info.effectDuration = data ? data->m_nInitialTime : -1;
    // The slot is asked for with the page's own spelling: Find ignores case but the slots are kept
    // by exact name, so "home" would find the page "Home" and yet get slot 0.
    info.slot = pages.Slot(info.name);
    return TRUE;
  }
  int GetFreeAnalogJoin() override { return m_doc.Joins().GetFreeAnalogJoin(0); }
  void GetDefaultPageEffect(int& effect, int& duration) const override {
    const CPrjData* data = m_doc.GetPrjData();
    effect = data->m_nDefaultTransition;
    duration = data->m_nDefaultTransitionTime;
  }
  // Gives the name of the first interlock that holds the join, or an empty string. A join list
  // ends at the first number that is not above 0, which is why such a join is turned away at the
  // start.
  CString FindInterlock(int join) const override {
    CLogicGroup* logic = m_doc.GetLogicGroup();
    if (!logic || join <= 0) return CString();
    for (CString name = logic->GetFirstInterlockName(); !name.IsEmpty(); name = logic->GetNextInterlockName())
      for (int j = logic->GetFirstInterlockJoin(name); j > 0; j = logic->GetNextInterlockJoin(name))
        if (j == join) return name;
    return CString();
  }
  BOOL CompilesAllStates() const override { return FALSE; }
  void ForEachObject(void (*f)(CDrawObj*, void*), void* data) const override {
    ForEachPage(m_doc, [&](CPrjItem* page) {
      CObList* list = page->GetDrawObjList();
      // The position has already moved past the object when the callback gets it. Empty list
      // entries are skipped, so the callback never sees null.
      for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        if (auto* obj = static_cast<CDrawObj*>(list->GetNext(pos))) f(obj, data);
      return true;
    });
  }
  void ReportWarning(WPARAM code, const CString& text) override {
    m_compiler.SetPendingContext(m_page);
    m_compiler.ReportCompileWarning(code, text.GetString());
  }
  void ReportError(const CString& text) override {
    m_compiler.SetPendingContext(m_page);
    m_compiler.SendCompileError(text);
  }

 private:
  CPrjDoc& m_doc;
  CProjectCompiler& m_compiler;
  CString m_page;
};

// The remote families (panel codes 5 and 8) take the pictures of their
// buttons and borders from the page as its view draws it: for the time of
// the page's objects the view shows the page at zoom 1, without its grid
// and without join numbers. A page without a view gets one (without a
// window) for that time; the view it had keeps its settings afterwards.
class CompileDrawingView {
 public:
  explicit CompileDrawingView(CPrjItem* page) : m_page(page) {
    m_previous = page->GetView();
    m_view = dynamic_cast<CPageView*>(m_previous);
    if (!m_view) {
      m_opened = std::make_unique<CPageView>(page->GetDocument(), page);
      m_view = m_opened.get();
    }
    // All settings are read before the first one is changed, since the destructor puts back
    // exactly these values.
    m_zoom = m_view->GetZoom();
    m_percent = m_view->GetZoomPercent();
    m_scroll = m_view->GetScrollPosition();
    m_grid = page->GetShowGrid();
    CModelHost* program = qv::model::HostOf(page->GetProject());
    // The options belong to the whole program, so until the destructor runs the changed join
    // display holds for whatever else reads them. A page of no program uses the member here, which
    // keeps the pointer from being null.
    m_options = program ? &program->GetDisplayOptions() : &m_none;
    m_joins = m_options->displayJoins;
    m_view->SetZoom(1);
    page->SetShowGrid(FALSE);
    m_options->displayJoins = FALSE;
    m_view->InvalidateAll();
  }
  ~CompileDrawingView() {
    // The view is shown as it was: its zoom and scroll position.
    m_view->SetZoom(m_zoom);
    m_view->ZoomAbout(m_percent, CPoint(0, 0));
    // ScrollBy takes a distance and not a position: with 120 saved and the view at 100 it is moved
    // by 20.
    m_view->ScrollBy(m_scroll.x - m_view->GetScrollPosition().x, m_scroll.y - m_view->GetScrollPosition().y);
    m_page->SetShowGrid(m_grid);
    m_options->displayJoins = m_joins;
    m_view->InvalidateAll();
    // A view made here goes with its page's objects converted, and the
    // page gets back the view it had (none, or one that is not a page view).
    if (m_opened) {
      m_opened.reset();
      m_page->SetView(m_previous);
    }
  }
  CompileDrawingView(const CompileDrawingView&) = delete;
  CompileDrawingView& operator=(const CompileDrawingView&) = delete;

 private:
  CPrjItem* m_page;
  CDrawView* m_previous = nullptr;
  CPageView* m_view = nullptr;
  // Filled only when the page had no page view. When empty, the view in use is the page's own and
  // must not be deleted here.
  std::unique_ptr<CPageView> m_opened;
  int m_zoom = 1;
  int m_percent = 100;
  CPoint m_scroll;
  BOOL m_grid = FALSE;
  // The display options of the page's program (its own unused ones for a
  // page of no program).
  qv::objects::DisplayOptions m_none;
  qv::objects::DisplayOptions* m_options = nullptr;
  BOOL m_joins = FALSE;
};

// The objects of the compiled project are drawn with their styles while
// its pages are converted (the options of its own program; a project of no
// program draws with the default options, which show them).
class ObjectDisplayScope {
 public:
  explicit ObjectDisplayScope(CModelHost* program)
      : m_options(program ? program->GetDisplayOptions() : m_none), m_saved(m_options.objectDisplay) {
    m_options.objectDisplay = TRUE;
  }
  ~ObjectDisplayScope() { m_options.objectDisplay = m_saved; }
  ObjectDisplayScope(const ObjectDisplayScope&) = delete;
  ObjectDisplayScope& operator=(const ObjectDisplayScope&) = delete;

 private:
  // The order of these three members matters, as they are initialized in the order declared: the
  // reference may bind to the default options above it, and the saved value is read through the
  // reference.
  qv::objects::DisplayOptions m_none;
  qv::objects::DisplayOptions& m_options;
  BOOL m_saved;
};

}  // namespace

// Answers 1 for a usable name and 0 for a reserved one. Case is ignored, so "con" is refused while
// "console" passes.
int CProjectCompiler::CheckReservedName(const CString& name) {
  for (const char* reserved : kReservedNames)
    if (name.CompareNoCase(reserved) == 0) return 0;
  for (const char* device : kDeviceNames) {
    const int n = static_cast<int>(std::strlen(device));
    // For "com1.txt" n is 4, the character at 4 is the dot and the first four match COM1, so the
    // name is refused; "COM10.txt" has a 0 at that place and passes. The length test comes first
    // so that the index stays inside the name.
    if (name.GetLength() > n && name[n] == '.' && name.Left(n).CompareNoCase(device) == 0) return 0;
  }
  // "." and ".." name folders, not files.
  if (name == "." || name == "..") return 0;
  return 1;
}

// ConvertPages and ConvertRemainingPages both ask this. They must get the same answer, or subpages
// would be converted twice or not at all.
BOOL CProjectCompiler::IsSubpageFirstFamily() const {
  const int navigation = pnlGetNavigation("");
  return pnlGetPanelCode() == 4 || navigation == 1 || navigation == 2 || pnlGetCompilerType() == 15;
}

// The steps run in a fixed order: subpages for the families that need them first, the sound page,
// the page template, the first page, then the rest. Each step looks at the error count or the
// canceled flag, so a failure in one keeps the later ones from converting. Panel code 14 leaves
// for its own loop before all of this.
int CProjectCompiler::ConvertPages(CPrjItem* firstPage) {
  ObjectDisplayScope objectDisplay(m_doc.GetModelHost());
  const int panelCode = pnlGetPanelCode();
  if (panelCode == 14) return ConvertFlashPages(firstPage);
  if (IsSubpageFirstFamily()) {
    int failed = 0;
    ForEachPage(m_doc, [&](CPrjItem* page) {
      if (m_errors > 0 || m_canceled) return false;
      if (page->IsSubpage() && page->GetPageData()->m_bCompile && !ConvertPage(page)) {
        failed = 1;
        return false;
      }
      return true;
    });
    if (failed) return 0;
  }
  if (panelCode == 8 && m_errors == 0) {
    // The answer of this conversion is not read; an error in it shows in the error count, which
    // holds back the steps below.
    if (CPrjItem* sound = m_doc.FindPageByName(CPrjItem::kSoundManagerPage)) ConvertPage(sound);
  }
  if (m_errors == 0 && !m_canceled) {
    // Any answer but 0 means that the template step has also ended the project conversion, so the
    // page steps below must not run after it.
    if (const int templated = CompileWithPageTemplate(firstPage)) return templated;
  }
  int result = 0;
  if (firstPage && m_errors == 0)
    result = ConvertFirstPage(firstPage, [this](CPrjItem* page) { return ConvertPage(page); });
  if (m_canceled) return 0;
  // A sound-only panel goes on to the other pages even if the first page gave 0 or there is none.
  if (!result && !pnlIsSoundOnlyPanel()) return 0;
  return ConvertRemainingPages();
}

// The conversion is passed in, so that the flash loop and the panel loop share the handling of the
// first page. A page that is not compiled fails with 0 when its m_nFlag3 is set; otherwise it gets
// a line in the output and counts as done with 1.
int CProjectCompiler::ConvertFirstPage(CPrjItem* firstPage, const std::function<int(CPrjItem*)>& convert) {
  if (firstPage->GetPageData()->m_bCompile && firstPage->GetPageName() != CPrjItem::kDummyFlashPage) {
    const int result = convert(firstPage);
    // Noted whatever the result was; ConvertRemainingPages compares against it to avoid converting
    // the page a second time.
    m_convertedFirstPage = firstPage;
    return result;
  }
  if (firstPage->GetPageData()->m_nFlag3) return 0;
  CString line;
  line.Format("%s - [ not compiled ]", static_cast<const char*>(firstPage->GetPageName()));
  AddCompileOutputLine(line, 0, firstPage->GetPageName(), TRUE);
  return 1;
}

int CProjectCompiler::ConvertFlashPages(CPrjItem* firstPage) {
  // Every rich page is converted by its own page conversion, the first
  // page first; subpages come in page order with the others.
  auto* project = dynamic_cast<CPanelProjectConversion*>(m_project.get());
  // The cast also gives null when there is no project conversion at all, so this one test covers a
  // missing project and one of another kind.
  if (!project || !firstPage) return 0;
  m_dataFileWritten = FALSE;
  m_definitionsStaged = true;
  ShrinkImagesToFitPanel(project);
  int result = ConvertFirstPage(firstPage, [&](CPrjItem* page) {
    // Done once, ahead of the first page, and only if that page is compiled; the pages in the loop
    // below do not repeat it.
    RemoveCompanionFolder();
    return CompileFlashPage(page, project);
  });
  if (m_canceled || !result) return 0;
  ForEachPage(m_doc, [&](CPrjItem* page) {
    if (m_errors > 0 || m_canceled) return false;
    const CString name = page->GetPageName();
    if (name == CPrjItem::kDummyFlashPage || page->IsSoundManagerPage()) return true;
    // The first page was dealt with above, converted or listed as not compiled, so it gets neither
    // a second conversion nor a second line.
    if (name == m_doc.GetFirstPageName()) return true;
    if (!page->GetPageData()->m_bCompile) {
      if (!page->IsPageGroup()) {
        CString line;
        line.Format("%s - [ not compiled ]", static_cast<const char*>(name));
        AddCompileOutputLine(line, 0, name, TRUE);
      }
      return true;
    }
    if (!CompileFlashPage(page, project)) {
      CString line;
      line.Format("%s - [compile Fail]", static_cast<const char*>(name));
      AddCompileOutputLine(line, 0, name, TRUE);
      result = 0;
      return false;
    }
    return true;
  });
  // The definition files go beside the project once the compile has
  // succeeded (PlaceDefinitionFiles).
  return m_canceled ? 0 : result;
}

// Converts what the earlier steps left. The first page that answers 0 ends the walk with 0. A stop
// for errors or a cancel leaves the result as it stood, so the caller has to look at the error
// count and the canceled flag as well.
int CProjectCompiler::ConvertRemainingPages() {
  const int panelCode = pnlGetPanelCode();
  const int navigation = pnlGetNavigation("");
  const int compilerType = pnlGetCompilerType();
  const BOOL soundOnly = pnlIsSoundOnlyPanel() ? TRUE : FALSE;
  const BOOL subpageFirst = IsSubpageFirstFamily();
  int result = 1;
  ForEachPage(m_doc, [&](CPrjItem* page) {
    if (m_errors > 0 || m_canceled) return false;
    const CString name = page->GetPageName();
    const BOOL isFirst = name == m_doc.GetFirstPageName();
    // In a built-in project compile the first page comes with the others,
    // unless it has been converted already (the template's own).
    const BOOL skipFirst = isFirst && !soundOnly && (!m_builtIn || page == m_convertedFirstPage);
    if (skipFirst || !page->GetPageData()->m_bCompile) {
      // The first page has its line from ConvertFirstPage already. Groups and pages of kind 7 are
      // passed over without one.
      if (!isFirst && !page->IsPageGroup() && page->GetPageData()->m_nKind != 7) {
        CString line;
        line.Format("%s - [ not compiled ]", static_cast<const char*>(name));
        AddCompileOutputLine(line, 0, name, TRUE);
      }
      return true;
    }
    if (!m_project) return true;
    int pageResult = 1;
    const BOOL soundPage = page->IsSoundManagerPage();
    // The subpages of a subpage-first family were converted before the first page, so they are
    // left out here. A page that none of the branches takes keeps the 1 it started with and counts
    // as done.
    if (subpageFirst) {
      if (!page->IsSubpage()) pageResult = ConvertPage(page);
    } else if (panelCode == 8 && !soundPage) {
      pageResult = ConvertPage(page);
    } else if (panelCode != 4 && navigation == 0 && compilerType != 15) {
      pageResult = ConvertPage(page);
    }
    if (!pageResult) {
      CString line;
      line.Format("%s - [compile Fail]", static_cast<const char*>(name));
      AddCompileOutputLine(line, 0, name, TRUE);
      result = 0;
      return false;
    }
    result = pageResult;
    return true;
  });
  return result;
}

// Destroys the page conversion, so a pointer got from CreatePageConversion is dead after this
// call. With no page open it does nothing.
void CProjectCompiler::EndPageConversion() {
  if (m_page) m_page->EndConvertPage();
  m_page.reset();
}

int CProjectCompiler::ConvertPage(CPrjItem* page) {
  // Waiting events run before each page, so that a Cancel stops the loop
  // between pages too (the loops stop at the canceled flag).
  if (m_project && m_project->GetProgressDlg()) m_project->GetProgressDlg()->PeekMsgLoop();
  // A cancel is not a failure of this page, so it answers 1; the loops find out from the canceled
  // flag.
  if (m_canceled) return 1;
  // The page's objects were written long before: they are asked for at
  // once, so that the waits for them overlap instead of adding up.
  qv::document::PagePrefetch().Run(page, true);
  if (page->IsSoundManagerPage()) {
    char buffer[95] = {0};
    // Without a sound definition on the panel the sound page has nothing to convert and counts as
    // done.
    if (!pnlGetFirstSoundDef(buffer, sizeof buffer, "")) return 1;
  }
  // Null does not make the page fail here: it covers pages with nothing to compile as well as real
  // failures, and the loops tell these apart by the error count.
  CPageConversion* conv = CreatePageConversion(page);
  int result = 1;
  if (conv) {
    result = conv->Convert();
    // A failure handled during the conversion may have ended the page.
    if (m_page) EndPageConversion();
  }
  return result;
}

// Builds the conversion of one page and runs the page's objects through it, leaving the final
// Convert to the caller. The pointer returned is only borrowed, as m_page owns the conversion.
// Each way out after m_page is set clears it again, so no half-built page stays behind.
CPageConversion* CProjectCompiler::CreatePageConversion(CPrjItem* page) {
  const CString name = page->GetPageName();
  if (name.IsEmpty()) {
    AddCompileOutputLine("No page name,not compiled", 0, CString(), TRUE);
    return nullptr;
  }
  const BOOL soundPage = page->IsSoundManagerPage();
  const CPrjData* data = m_doc.GetPrjData();
  const CSize size = page->GetPageSize();
  // This only writes a line to the output; the subpage is compiled all the same.
  if (page->IsSubpage() && !soundPage && (size.cx > data->m_nPageWidth || size.cy > data->m_nPageHeight)) {
    CString line;
    line.Format("The Sub page %s size is bigger than panel size.", static_cast<const char*>(name));
    AddCompileOutputLine(line, 0, name, TRUE);
  }
  const int panelCode = pnlGetPanelCode();
  // A sound page with nothing to play gets no conversion. For panel code 4 any object is enough;
  // elsewhere one object of class 26 with a main join other than 0 is needed.
  if (soundPage) {
    if (panelCode == 4) {
      if (page->GetObjectList()->GetCount() == 0) return nullptr;
    } else {
      BOOL found = FALSE;
      CObList* list = page->GetDrawObjList();
      for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* obj = static_cast<CDrawObj*>(list->GetNext(pos));
        if (obj && obj->GetClassID() == 26 && obj->GetMainJoin() != 0) found = TRUE;
      }
      if (!found) return nullptr;
    }
  }
  if (!m_project) return nullptr;

  // The page conversion of the project's family, given the page's settings
  // by the family's set-up (a family that compiles no pages of its own
  // never gets here: its project set-up failed already).
  const std::optional<qv::convert::Family> family = CurrentFamily(*this);
  const qv::convert::FamilyConversions* makers = family ? qv::convert::FindFamilyConversions(*family) : nullptr;
  const FamilySetup* setup = family ? FindFamilySetup(*family) : nullptr;
  if (!makers || !makers->makePage || !setup || !setup->page) return nullptr;
  std::unique_ptr<CPanelPageConversion> owned = makers->makePage(*m_project);
  if (!owned) return nullptr;
  // Taken before the move on the next line, which leaves the owner empty. The pointer stays good
  // as long as m_page holds the conversion.
  CPanelPageConversion* conv = owned.get();
  m_page = std::move(owned);
  // The page's settings go in before BeginConvertPage, and the objects follow only when both have
  // succeeded.
  const BOOL ok = setup->page(*this, *conv, page);
  if (!ok) {
    m_page.reset();
    return nullptr;
  }
  if (conv->BeginConvertPage() != 1) {
    m_page.reset();
    return nullptr;
  }
  // Held just for the objects. If the function returns early the destructor still gives the view
  // its settings back.
  std::unique_ptr<CompileDrawingView> drawing;
  if (panelCode == 5 || panelCode == 8) drawing = std::make_unique<CompileDrawingView>(page);
  if (!AssignTouchIndexes(conv, page)) {
    m_page.reset();
    return nullptr;
  }
  // Messages are handled while the touch indexes are given out, and m_page may be gone afterwards.
  // The pointer would then lead to a destroyed conversion, hence the test before and after the
  // objects.
  const int converted = m_page ? ConvertObjects(page, conv) : 0;
  drawing.reset();
  if (!converted || !m_page) {
    m_page.reset();
    return nullptr;
  }
  return m_page.get();
}

// The touchable objects are counted first and then numbered downwards in list order: three of them
// get 2, 1 and 0, so the last in the list has index 0. Other objects keep the value they have.
// Answers 0 only when canceled.
int CProjectCompiler::AssignTouchIndexes(CPageConversion* conv, CPrjItem* page) {
  auto touchable = [](const CDrawObj* obj) {
    const int id = obj->GetClassID();
    return id == 20 || id == 17 || id == 25;
  };
  CObList* list = page->GetDrawObjList();
  int n = 0;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* obj = static_cast<CDrawObj*>(list->GetNext(pos));
    if (obj && touchable(obj)) ++n;
  }
  if (n == 0) return 1;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* obj = static_cast<CDrawObj*>(list->GetNext(pos));
    if (obj && touchable(obj)) obj->m_nTouchIndex = --n;
    // Lets waiting messages in, so that a cancel can reach the flag tested next.
    conv->PeekMsgInCompileProcess();
    if (m_canceled) return 0;
  }
  return 1;
}

void CProjectCompiler::SendCompileError(const CString& text) { SendMessage(qv::kCompileError, 0, text.GetString()); }

int CProjectCompiler::ConvertObjects(CPrjItem* page, CPanelPageConversion* conv) {
  // Declared before the scope that points to it, so that it is destroyed after the scope has
  // ended.
  DocumentCompileContext objectContext(m_doc, *this, page->GetPageName());
  qv::objects::CompileContextScope scope(&objectContext);
  // The page hands its objects over itself; an object whose kind has no
  // compile step for the family fails the page here.
  class Observer final : public CPrjItem::CompileObserver {
   public:
    Observer(CProjectCompiler& compiler, CPrjItem* page) : m_compiler(compiler), m_page(page) {}
    // The total before the object shows later whether it reported anything: 3 before and 4 after
    // means that it gave its own message, and a second one would only repeat the failure.
    void BeforeObject(CDrawObj*) override { m_reportsBefore = m_compiler.m_errors + m_compiler.m_warnings; }
    BOOL AfterObject(CDrawObj* obj, int answer) override {
      // 0: compiled; above 0: skipped after a warning, or refused by the
      // conversion, whose messages are in the log already; below 0: not
      // compiled. When the object or the conversion said why, that stands;
      // otherwise the kind (or its conversion for this panel family) has
      // no compile step, or (-2) it was refused without a word.
      if (answer >= 0 || m_compiler.m_errors + m_compiler.m_warnings > m_reportsBefore) return TRUE;
      m_compiler.ReportUncompiledObject(m_page, obj, answer);
      m_failed = TRUE;
      return FALSE;
    }
    BOOL Failed() const { return m_failed; }

   private:
    CProjectCompiler& m_compiler;
    CPrjItem* m_page;
    int m_reportsBefore = 0;
    BOOL m_failed = FALSE;
  } observer(*this, page);
  const int result = page->CompilePage(conv, &observer);
  // A failure seen by the observer counts even if the page itself answers success.
  return observer.Failed() ? 0 : result;
}

void CProjectCompiler::ReportUncompiledObject(CPrjItem* page, CDrawObj* obj, int answer) {
  CString text;
  if (answer != -2) {
    CString step;
    step.Format("conversion of %s objects (type %d)", static_cast<const char*>(obj->GetTypeName()), obj->GetClassID());
    text.Format(kNotBuiltStep, static_cast<const char*>(step));
  } else {
    text = "The object could not be compiled.";
  }
  // An object without a name is shown under the page's name, which then stands twice, as in
  // "[Home]:[Home]:The object could not be compiled."
  const CString context = obj->GetObjectName().IsEmpty() ? page->GetPageName() : obj->GetObjectName();
  m_pendingContext = page->GetPageName();
  CString line;
  line.Format("[%s]:[%s]:%s", static_cast<const char*>(page->GetPageName()), static_cast<const char*>(context),
              static_cast<const char*>(text));
  SendMessage(qv::kCompileError, 0, line);
  // The project conversion is told as well as the log, as it keeps a failed state of its own.
  if (m_project) m_project->SetProjectFailed();
}

// The settings shared by the panel and the runtime set-up, both of which call this first and stop
// if it answers 0. That happens only for a refused name, before any of the values has been given
// to the conversion.
int CProjectCompiler::SetCommonPageProperties(CPanelPageConversion* conv, CPrjItem* page) {
  const CString name = page->GetPageName();
  CPageData* pd = page->GetPageData();
  // The line is switched off while the pages of a template are converted, so those do not appear
  // in the output.
  if (m_log && m_pageLine) {
    if (page->IsSoundManagerPage())
      AddCompileOutputLine("[sound]", 0, CString(), TRUE);
    else
      AddCompileOutputLine(name, 0, name, TRUE);
  }
  const int panelCode = pnlGetPanelCode();
  // A page name the panel cannot take fails the compile; the oldest panels
  // (panel code 1) take a device name with a warning. A name that would
  // not stay a plain file name of the output ("." and "..", separators and
  // the other forbidden characters) fails on every panel.
  auto refuseName = [&](const CString& text, BOOL warnOnly) {
    m_pendingContext = name;
    if (warnOnly) {
      SendMessage(qv::kCompileWarning, 0, text);
      return FALSE;
    }
    SendMessage(qv::kCompileError, 0, text);
    if (m_project) m_project->SetProjectFailed();
    return TRUE;
  };
  if (!CheckReservedName(name)) {
    CString text;
    text.Format("%s is reserved device name.", static_cast<const char*>(name));
    // With panel code 1 a page named "CON" passes with a warning, while "." still fails, as it
    // names a folder.
    if (refuseName(text, panelCode == 1 && name != "." && name != "..")) return 0;
  }
  if (name.FindOneOf(kForbidden) >= 0) {
    CString text;
    text.Format("[%s]: A page name cannot contain any of the following characters: %s", static_cast<const char*>(name),
                kForbiddenShown);
    if (refuseName(text, FALSE)) return 0;
  }
  conv->SetJoin(pd->GetJoin().GetNumber());
  conv->SetBackgroundColor(m_doc.AdjustColorForPanel(pd->m_crBack));
  conv->SetBackgroundColorFlag(pd->m_wBack);
  conv->SetName(name);
  conv->SetSubPage(page->IsSubpage());
  conv->SetPageWidth(pd->m_nWidth);
  conv->SetPageHeight(pd->m_nHeight);
  conv->SetSubPageDisplayMode(pd->m_nSubpageDisplayMode);
  conv->Set16BitsGraphic(pd->m_b16Bit);
  conv->SetGraphicAnalogJoin(pd->m_nDynamicErrorJoin);
  conv->SetGraphicSerialJoin(pd->m_nDynamicPathJoin);
  conv->SetDynamicGraphicPath(pd->m_strDynamicDefaultPath);
  conv->SetRefreshRate(pd->m_nRow27);
  if (panelCode == 5) SetPageBackgroundImage(conv, page, BackgroundForm::kRemote);

  const int pageKeys = pnlGetHardKeysForPage("");
  if (pageKeys > 0 && !page->IsSubpage() && panelCode != 14) {
    conv->InitialHardKeys(pageKeys);
    CPrjData* data = m_doc.GetPrjData();
    // A page without keys of its own still sets each key the panel has, with joins counted from 1,
    // indexes from 0 and no page flip.
    if (pd->m_nHardKeyCount < 1) {
      for (int j = 0; j < pageKeys; ++j) conv->SetHardKeys(j + 1, nullptr, j, 0, 0);
    } else {
      // The project's keys are filled in when first needed; this has to come before their number
      // is read on the lines below, or no key could fall back to them.
      if (data->m_hardKeys.empty()) {
        data->m_nHardKeyCount = pnlGetMaxHardKeys();
        data->ResetHardKeys();
      }
      const int projectKeys = static_cast<int>(data->m_hardKeys.size());
      // Three limits apply: the keys of the panel, the count the page states and the entries
      // really stored. With 10, 6 and 4 of them only the first 4 are set.
      for (int i = 0; i < pageKeys && i < pd->m_nHardKeyCount && i < static_cast<int>(pd->m_hardKeys.size()); ++i) {
        HARDKEYS* key = nullptr;
        if (pd->m_bUseProjectKeys && i < projectKeys) {
          key = data->m_hardKeys[static_cast<size_t>(i)].get();
        } else {
          key = pd->m_hardKeys[static_cast<size_t>(i)].get();
          // A negative number is set to 0 in the page's own record and not in a copy. After that,
          // 0 keeps the page's key and any other number takes the project's key at the same place,
          // if there is one.
          if (key && key->m_nKeyInt0 < 0) key->m_nKeyInt0 = 0;
          if (key && key->m_nKeyInt0 && i < projectKeys) key = data->m_hardKeys[static_cast<size_t>(i)].get();
        }
        if (!key) continue;
        const int join = GetHardKeyJoin(key, i);
        CString target;
        if (key->m_strPageFlip == "(Return)")
          target = key->m_strPageFlip;
        else if (key->m_strPageFlip == "(Page Flip to First Page)")
          target = m_doc.GetFirstPageName();
        else if (key->m_strPageFlip == "<Project-Level>" && i < projectKeys && data->m_hardKeys[static_cast<size_t>(i)])
          target = data->m_hardKeys[static_cast<size_t>(i)]->m_strPageFlip;
        else
          target = key->m_strPageFlip;
        const char* pass = nullptr;
        // A target that is not going to be compiled is passed as null, so the key gets no flip to
        // a page missing from the output. The pointer leads into the target string, which must
        // stay unchanged until the call below.
        if (target == "(Return)")
          pass = target;
        else if (!target.IsEmpty() && IsPageToCompile(target))
          pass = target;
        conv->SetHardKeys(join, pass, i, key->m_nPageFlipEffect, key->m_nKeyInt0);
      }
    }
  }
  if (panelCode != 14 && (pnlGetPopupWindows() || pnlHasSystemBar())) {
    // The eight popup values are known by their position alone, so this order has to match the one
    // in which the page data are filled.
    conv->SetPopupFlag(pd->m_popup[0]);
    conv->SetPopupLeft(pd->m_popup[1]);
    conv->SetPopupTop(pd->m_popup[2]);
    conv->SetPopupJoinLeft(pd->m_popup[3]);
    conv->SetPopupJoinTop(pd->m_popup[4]);
    conv->SetPopupJoinWidth(pd->m_popup[5]);
    conv->SetPopupJoinHeight(pd->m_popup[6]);
    conv->SetPopupPressLocation(pd->m_popup[7]);
    conv->SetTranslucent(pd->m_nTranslucency);
    conv->SetIniTransitionEffect(static_cast<unsigned short>(pd->m_nInitialEffect));
    conv->SetFinalTransitionEffect(static_cast<unsigned short>(pd->m_nFinalEffect));
    conv->SetTransitionSpeedIni(pd->m_nInitialTime);
    conv->SetTransitionSpeedFinal(pd->m_nFinalTime);
    conv->SetDisplayDigitalJoin(pd->m_nDisplayJoin);
    conv->SetShowSysBar(pd->m_bShowSystemBar);
  }
  pnlSetCurrectObjID(page->GetTreeImageIndex());
  const int p = pnlIsPropSupport(pnl::kPropPageJumpEffect, 0, -1, "");
  // Comes after the popup block because it can replace the initial effect and speed set there with
  // the project's default.
  if (panelCode != 14 && (pnlIsPropSupport(pnl::kPropPageTransitionEffects, 0, -1, "") == 2 || p == 2)) {
    const CPrjData* data = m_doc.GetPrjData();
    conv->SetTranslucent(pd->m_nTranslucency);
    int effect = pd->m_nInitialEffect;
    int speed = pd->m_nInitialTime;
    // -1 means that the page has no effect of its own. The cast to short lets a value kept as
    // 65535 count as -1 too.
    if (p == 2 && static_cast<short>(pd->m_nInitialEffect) == -1) {
      effect = data->m_nDefaultTransition;
      // With no default transition in the project either, the speed becomes -1 along with the
      // effect; its default time is not used.
      speed = data->m_nDefaultTransition == -1 ? -1 : data->m_nDefaultTransitionTime;
    }
    conv->SetIniTransitionEffect(static_cast<unsigned short>(effect));
    conv->SetFinalTransitionEffect(static_cast<unsigned short>(pd->m_nFinalEffect));
    conv->SetTransitionSpeedIni(speed);
    conv->SetTransitionSpeedFinal(pd->m_nFinalTime);
  }
  return 1;
}

BOOL CProjectCompiler::SetPanelPageProperties(CPanelPageConversion* conv, CPrjItem* page) {
  if (!SetCommonPageProperties(conv, page)) return FALSE;
  CPageData* pd = page->GetPageData();
  SetPageBackgroundImage(conv, page, BackgroundForm::kPanel);
  if (pnlGetWinLayout("")) {
    // Kinds 5 and 6 both turn the window layout on, and kind 6 also makes it the default one.
    conv->SetWindonLayout(pd->m_nKind == 5 || pd->m_nKind == 6 ? 1 : 0);
    if (pd->m_nKind == 6) conv->SetDefaultWindonLayout(1);
  }
  if (page->GetPageName() == m_doc.GetFirstPageName()) conv->SetFirstPage(1);
  return TRUE;
}

// Answers FALSE when no picture was given to the conversion. The form decides how much is set: the
// remote form stops after the picture and its dithering, the runtime form adds the 16-bit flag,
// and the panel form goes on to the dynamic graphic values.
BOOL CProjectCompiler::SetPageBackgroundImage(CPanelPageConversion* conv, CPrjItem* page, BackgroundForm form) {
  // Frees the tiled copy of the page before. A new copy is kept in this member because the
  // conversion gets a plain pointer to it.
  m_pageBackground.reset();
  CPageData* pd = page->GetPageData();
  CResContainer& back = pd->GetResContainer();
  const CString name = back.GetResourceName();
  if (name.IsEmpty()) return FALSE;
  if (form == BackgroundForm::kPanel) {
    // The page's background animation shows the picture itself when its
    // first frame is the same picture.
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* animation = dynamic_cast<CAnimatedObject*>(static_cast<CObject*>(list->GetNext(pos)));
      if (!animation || !animation->m_bPageImage) continue;
      if (animation->GetFrameCount() > 0 && animation->GetFrameName(0).CompareNoCase(name) == 0) return FALSE;
      // Only the first animation marked as page image is looked at, whether or not its first frame
      // matches.
      break;
    }
  }
  CObjectResource* item = back.GetResourceItem();
  CImageResource* image = item ? item->GetImageResource() : nullptr;
  if (image && back.m_nGraphicsMode != 2) {
    // Tiled to the page on a copy: the project's picture stays as it is.
    const int width = pd->m_nWidth;
    const int height = pd->m_nHeight;
    // The picture has to be loaded before its size can be compared with the page.
    if (!image->HasImage()) image->Load();
    if (image->HasImage() && (image->GetWidth() != width || image->GetHeight() != height)) {
      std::unique_ptr<CImageResource> tiled = image->CreateImageResCopy();
      // A 64 by 64 picture on an 800 by 600 page is built up to 800 by 600 here. If that does not
      // work, the untiled picture is used.
      if (tiled->BuildImageTiled(width, height, 1, back.m_bDither, back.m_nDitherStyle)) {
        m_pageBackground = std::move(tiled);
        image = m_pageBackground.get();
      }
    }
  }
  conv->SetImageFileName(name);
  conv->SetImageRes(image);
  // The page record keeps no compress flag of its own.
  conv->SetCompress(0);
  conv->SetImageType(back.m_nGraphicsMode);
  conv->SetDither(back.m_bDither);
  conv->SetDitherStyle(static_cast<unsigned long>(back.m_nDitherStyle));
  if (form == BackgroundForm::kRemote) return TRUE;
  conv->Set16BitsGraphic(pd->m_b16Bit);
  if (form == BackgroundForm::kRuntime) return TRUE;
  conv->SetGraphicAnalogJoin(pd->m_nDynamicErrorJoin);
  conv->SetGraphicSerialJoin(pd->m_nDynamicPathJoin);
  conv->SetDynamicGraphicPath(pd->m_strDynamicDefaultPath);
  conv->SetRefreshRate(pd->m_nRow27);
  return TRUE;
}

BOOL CProjectCompiler::SetRuntimePageProperties(CPanelPageConversion* conv, CPrjItem* page) {
  if (!SetCommonPageProperties(conv, page)) return FALSE;
  SetPageBackgroundImage(conv, page, BackgroundForm::kRuntime);
  char address[32] = {0};
  BYTE cid = 0;
  // In simulation mode, and for the sound page, no entry is looked up: the address stays empty and
  // the CID 0.
  if (!m_doc.GetPrjData()->m_bSimulationMode && !page->IsSoundManagerPage())
    ResolveIPTableEntry(page, address, sizeof address, &cid);
  conv->SetIPAddress(address);
  conv->SetCID(cid);
  conv->SetVirtualFeedback(page->GetPageData()->m_bUseProjectSettings ? m_doc.GetPrjData()->m_bVirtualFeedback
                                                                      : page->GetPageData()->m_bVirtualFeedback);
  return TRUE;
}

}  // namespace qv::compile

namespace qv::compile {

// Answers 0 when no template applies, and ConvertPages then goes on with the pages itself. Any
// other answer makes ConvertPages return at once.
int CProjectCompiler::CompileWithPageTemplate(CPrjItem* firstPage) {
  char name[100] = {0};
  if (!pnlGetPageTemplate(name, sizeof name, "") || !name[0]) return 0;
  CompileBuiltInObjData data;
  if (!pnlGetCompileBuiltInObjData(&data, "")) return 0;
  const CString folder = m_host->GetTemplatesFolder();
  if (folder.IsEmpty()) return 0;
  const CString path = folder + "/" + CString(name);
  if (!CPathName(path).Exists()) return 0;
  CPrjDoc* templateDoc = qv::document::OpenProjectFile(m_doc.GetProgram(), path);
  // The file opened can be the very project being compiled. It must not serve as its own template,
  // since the template document is closed at the end.
  if (!templateDoc || templateDoc == &m_doc) {
    // Without its template the panel's pages are missing: the compile
    // fails rather than end without them.
    CString text;
    text.Format("The page template %s could not be opened.", static_cast<const char*>(path));
    SendMessage(qv::kCompileError, 0, text);
    // Not 0, which would send ConvertPages on to compile the pages without the template.
    return 1;
  }

  m_pageLine = FALSE;
  for (int i = 0; i < data.count && m_errors == 0 && !m_canceled; ++i) {
    const CString& pageName = data.names[static_cast<size_t>(i)];
    CPrjItem* templatePage = nullptr;
    CPrjDocIterator it(templateDoc);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
      if (page->GetPageName() == pageName) {
        templatePage = page;
        break;
      }
    // A page of the same name in the project takes the place of the template's, which is then not
    // converted.
    if (templatePage && !m_doc.FindPageByName(pageName)) ConvertPage(templatePage);
  }
  m_pageLine = TRUE;
  int result = 1;
  if (m_project) {
    // The GRN family compiles the project's own pages here, each with the
    // built-in references: the first page before the others.
    const BOOL grn = pnlGetCompilerType() == 15;
    if (grn && firstPage && firstPage->GetPageData()->m_bCompile && m_errors == 0 && !m_canceled) {
      CompilePageWithBuiltInRefs(firstPage, data, templateDoc);
      // Set here because this path does not go through ConvertFirstPage.
      m_convertedFirstPage = firstPage;
    }
    ForEachPage(m_doc, [&](CPrjItem* page) {
      if (m_errors > 0 || m_canceled) return false;
      // The first page has had its turn above, so it is neither converted nor listed here.
      if (page->GetPageName() == m_doc.GetFirstPageName()) return true;
      if (!page->GetPageData()->m_bCompile && !page->IsPageGroup()) {
        CString line;
        line.Format("%s - [ not compiled ]", static_cast<const char*>(page->GetPageName()));
        AddCompileOutputLine(line, 0, page->GetPageName(), TRUE);
      } else if (grn && !page->IsPageGroup() && !page->IsSubpage()) {
        CompilePageWithBuiltInRefs(page, data, templateDoc);
      }
      return true;
    });
    // The project's global data are converted before its end, as in every
    // other compile.
    const int converted = m_errors == 0 && !m_canceled ? m_project->Convert() : 0;
    m_finishedResult = FinishConversion(converted);
    // A failed end is turned into 1, because 0 would tell the caller that there was no template.
    // The real outcome stays in m_finishedResult.
    result = m_finishedResult ? m_finishedResult : 1;
  }
  // Closed only now, as the references built above can point to pages of this document.
  templateDoc->OnCloseDocument();
  m_doc.GetProgram().RemoveRecentFile(path);
  return result;
}

namespace {

// "top;left;right;bottom" in pixels; numbers that are missing stay 0 and
// any after the fourth are not read.
CRect BuiltInGeometry(const CString& text) {
  // "10;20;300;200" fills the values in that order and gives left 20, top 10, right 300 and bottom
  // 200. "5;8" gives left 8 and top 5 with the rest 0, and an empty text gives four zeros.
  int values[4] = {0, 0, 0, 0};
  const std::string copy = text.GetString();
  size_t start = 0;
  // A start equal to the length is allowed: after "5;" it reads one more empty part as 0 and then
  // ends.
  for (int i = 0; i < 4 && start <= copy.size(); ++i) {
    const size_t end = copy.find(';', start);
    values[i] = std::atoi(copy.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return CRect(values[1], values[0], values[2], values[3]);
}

}  // namespace

// Does the work of ConvertPage with one step more: between the page's own objects and the final
// Convert it compiles a reference for each built-in subpage. A cancel before the start answers 1,
// as in ConvertPage.
int CProjectCompiler::CompilePageWithBuiltInRefs(CPrjItem* page, const CompileBuiltInObjData& data,
                                                 CPrjDoc* templateDoc) {
  if (m_project && m_project->GetProgressDlg()) m_project->GetProgressDlg()->PeekMsgLoop();
  if (m_canceled) return 1;
  // The page's own objects are already compiled when this returns, so the references come after
  // them.
  auto* conv = dynamic_cast<CPanelPageConversion*>(CreatePageConversion(page));
  if (!conv) {
    m_page.reset();
    // No conversion and no error means that the page had nothing to compile, which counts as done.
    return m_errors == 0 && !m_canceled ? 1 : 0;
  }
  {
    // The context of the page's own objects ended with ConvertObjects, so the references need a
    // new one. The braces end it before Convert runs.
    DocumentCompileContext objectContext(m_doc, *this, page->GetPageName());
    qv::objects::CompileContextScope scope(&objectContext);
    // The count is held to the shorter of types and names. Geometries and joins may be shorter
    // still: an entry without them gets an empty rectangle and join 0.
    const int count = std::min<int>(data.count, static_cast<int>(std::min(data.types.size(), data.names.size())));
    for (int i = 0; i < count && m_errors == 0 && !m_canceled; ++i) {
      if (data.types[static_cast<size_t>(i)] != 10) continue;
      const CString& name = data.names[static_cast<size_t>(i)];
      const CRect rect = BuiltInGeometry(
          i < static_cast<int>(data.geometries.size()) ? data.geometries[static_cast<size_t>(i)] : CString());
      // The reference stands for the page it names: the project's own
      // page of that name, else the template's. It lives only for its
      // compile and never joins the page's objects.
      auto reference = std::make_unique<CSubObject>(CRect(rect.left, rect.top, rect.left, rect.top), TRUE);
      reference->SetPageItem(page);
      CPrjItem* source = m_doc.FindPageByName(name);
      if (!source && templateDoc) {
        CPrjDocIterator it(templateDoc);
        for (CPrjItem* candidate = it.GetFirstPage(); candidate && !source; candidate = it.GetNextPage())
          if (candidate->GetPageName() == name) source = candidate;
      }
      // If neither document has the page, the reference carries the name alone.
      if (source) reference->SetSubpage(source);
      reference->SetSubpageName(name);
      reference->MoveToRect(rect);
      reference->SetMainJoin(i < static_cast<int>(data.joins.size()) ? data.joins[static_cast<size_t>(i)] : 0);
      // Fixed in place: its compile keeps the database's rectangle.
      reference->SetFixedInPlace(TRUE);
      const int reportsBefore = m_errors + m_warnings;
      const int answer = reference->CompileForPanel(conv);
      // As for the page's own objects, a refusal gets a message here only if the reference gave
      // none itself.
      if (answer < 0 && m_errors + m_warnings == reportsBefore) ReportUncompiledObject(page, reference.get(), answer);
    }
  }
  int result = 0;
  // The conversion may be used only while m_page still holds it; a failure among the references
  // can have ended the page.
  if (m_page && m_errors == 0 && !m_canceled) result = conv->Convert();
  if (m_page) EndPageConversion();
  // The fail line is written only when no error has been reported, so that a failure without a
  // message still shows in the output and marks the project as failed.
  if (!result && m_errors == 0 && !m_canceled) {
    CString line;
    line.Format("%s - [compile Fail]", static_cast<const char*>(page->GetPageName()));
    AddCompileOutputLine(line, 0, page->GetPageName(), TRUE);
    if (m_project) m_project->SetProjectFailed();
  }
  return result;
}

}  // namespace qv::compile
