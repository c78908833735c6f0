/*
 * Fills a document with sample pages, objects, resources, hard keys and logic groups, and can sum
 * a document up as text. BuildDemoProject creates its five main pages before it calls the variant
 * helpers, because these receive the pages as arguments or look them up by name. Objects come from
 * the panel's object factory or from new, and are then appended to a page's object list.
 * BuildGeneratedProject shares the grid helper and, when asked, binds or removes subpage
 * references in a second pass, once the pages exist. SummarizeProject walks a finished document
 * and returns its counts as lines of text.
 */
#include "qvdemoproject/demoproject.h"

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvwizard/logicgroup.h"
#include "qvmodel/gaugestates.h"
#include "qvobjects/border.h"
#include "qvobjects/displays.h"
#include "qvobjects/gauge.h"
#include "qvobjects/legend.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvproperties/property.h"

namespace qv::demo {

namespace {

// The display, text, legend, line, border, scripted-control and subpage
// objects in their variants: a settings page with every format and mode,
// and a reference to the volume popup on the lights page.
void AddDisplayKinds(CPrjItem& settings, CPrjItem& lights, CPrjItem& popup) {
  CQWNObjectFactory factory(settings.GetPanel());
  int index = 0;
  // Lays objects out six to a row, 100 apart across and 40 apart down. The counter runs on across
  // both pages and also when the factory returns null, so no slot is used twice: index 15 lands at
  // left 20 + 3 * 100 = 320 and top 200 + 2 * 40 = 280, although that object goes to the lights
  // page.
  auto place = [&](CPrjItem& page, int typeId, int width = 90, int height = 30) -> CDrawObj* {
    const int left = 20 + (index % 6) * 100;
    const int top = 200 + (index / 6) * 40;
    ++index;
    CDrawObj* object = factory.NewObject(typeId, TRUE, left, top, left + width, top + height);
    if (object) page.GetObjectList()->AddTail(object);
    return object;
  };
  // Joins are handed out in running order, so a variant inserted below shifts the numbers of those
  // after it. The timers take 400 and 401, the list ends up with 411 and its three items with 412
  // to 414; the clocks take none.
  int join = 400;
  for (int format : {0, 1}) {
    // The factory's result is a plain CDrawObj and static_cast checks nothing at run time, so the
    // type number and the class must be changed together, here and in the calls below.
    auto* timer = static_cast<CAnalogTime*>(place(settings, 14));
    timer->SetMainJoin(join++);
    dynamic_cast<CTimePropState*>(timer->GetInactivePropState(0))->m_nTimeFormat = format;
  }
  for (int hours : {0, 1}) {
    auto* clock = static_cast<CClock*>(place(settings, 13));
    auto* state = dynamic_cast<CClockPropState*>(clock->GetInactivePropState(0));
    // One flag drives three settings: the first clock has 12-hour time, no seconds and offset 0,
    // the second 24-hour time, seconds and offset -5.
    state->m_b24Hour = hours;
    state->m_bShowSeconds = hours;
    state->m_nHourOffset = hours ? -5 : 0;
  }
  for (int digits : {2, 5}) {
    auto* gauge = static_cast<CDigitalGauge*>(place(settings, 12));
    gauge->SetMainJoin(join++);
    // The mode has a join of its own, so each gauge uses up two numbers: 402 and 403, then 404 and
    // 405.
    gauge->m_nInactiveModeJoin = join++;
    dynamic_cast<CDigitalGaugePropState*>(gauge->GetInactivePropState(0))->m_nDigits = digits;
    gauge->AddPropState(1);
  }
  for (int setting : {0, 3}) {
    auto* hex = static_cast<CHexGauge*>(place(settings, 27));
    hex->SetMainJoin(join++);
    dynamic_cast<CHexGaugePropState*>(hex->GetInactivePropState(0))->m_nHexDigits = setting;
  }
  for (int range : {0, 1}) {
    auto* percent = static_cast<CPercent*>(place(settings, 16));
    percent->SetMainJoin(join++);
    dynamic_cast<CPercentPropState*>(percent->GetInactivePropState(0))->m_nRange = range;
  }
  auto* legend = static_cast<CLegend*>(place(settings, 11));
  legend->SetMainJoin(join++);
  legend->AddPropState(1);
  legend->AddSecondPropState(1);
  legend->GetActivePropState(0)->TextDisplay().m_strText = "On";
  auto* text = static_cast<CText*>(place(settings, 5));
  text->GetInactivePropState(0)->TextDisplay().m_strText = "Settings";
  auto* line = static_cast<CLine*>(place(settings, 4, 80, 0));
  line->m_nLineThickness = 2;
  // At 60 high the border exceeds the row step of 40, as does the list of 90 after it. Both stand
  // in the last row this function uses on the page, so none of its later objects there lies
  // beneath them.
  auto* border = static_cast<CBorder*>(place(settings, 2, 90, 60));
  border->GetInactivePropState(0)->TextDisplay().m_strText = "Zone";
  border->SetFillMode(1);
  // A vertical list of three rooms with a scroll bar.
  auto* rooms = static_cast<CVerticalScrollList*>(place(settings, 39, 120, 90));
  // The defaults go in first, so that the width, join and items set below have the last word.
  rooms->SetDefaultProperties();
  rooms->m_nScrollBarWidth = 12;
  rooms->m_nListAnalogJoin = join++;
  for (const char* name : {"Kitchen", "Lounge", "Garden"}) {
    CVerticalScrollListChildItem* item = rooms->InsertListItem(-1);
    item->m_strText = name;
    item->m_nDigitalJoin = join++;
    item->m_strPageFlip = "Lights";
  }
  // A reference to the volume popup, bound by name.
  auto* reference = static_cast<CSubObject*>(place(lights, 10));
  reference->SetSubpage(&popup);
  reference->m_nDigitalOffset = 1000;
}

// The push button, gauge and slider variants: the lights page gets a row
// of buttons (every shape, a raised bevel, a toggle with a page flip, a
// button with two modes), the settings page gauges (horizontal and
// vertical bars, one- and two-dimensional lines, no indicator) and panel
// sliders of both directions.
void AddButtonGaugeSliderVariants(CPrjDoc& document) {
  // Both pages must already exist under exactly these names. If either is missing, the other one
  // gets nothing either.
  CPrjItem* lights = document.FindPageByName("Lights");
  CPrjItem* settings = document.FindPageByName("Settings");
  if (!lights || !settings) return;
  const COLORREF faces[4] = {RGB(200, 40, 40), RGB(40, 160, 60), RGB(40, 80, 200), RGB(220, 180, 40)};
  // Three of the shapes carry a further variant: shape 1 has style 2, shape 2 has feedback type 2
  // and shape 3 flips to "Main". Changing the order or number of shapes moves or drops these too.
  for (int shape = 0; shape < 4; ++shape) {
    auto* button = new CPanelPushButton(CRect(10 + shape * 90, 120, 90 + shape * 90, 160), TRUE);
    button->SetShape(shape);
    button->m_nCornerRadius = 3;  // 15 pixels
    button->SetMainJoin(20 + shape);
    button->SetFeedbackType(shape == 2 ? 2 : 1);
    button->m_strPageFlip = shape == 3 ? "Main" : "None";
    CDrawObjPropState* inactive = button->GetInactivePropState(0);
    CDrawObjPropState* active = button->GetActivePropState(0);
    inactive->SetFaceColor(faces[shape]);
    inactive->SetFrameColor(RGB(0, 0, 0));
    inactive->SetStyle(shape == 1 ? 2 : 0);
    inactive->TextDisplay().m_strText.Format("Button %d", shape + 1);
    active->SetFaceColor(RGB(255, 255, 255));
    // Copied only after the Format call above has filled the inactive text, so both looks read the
    // same, "Button 3" for shape 2.
    active->TextDisplay().m_strText = inactive->TextDisplay().m_strText;
    button->SetDescription("Lights button variant");
    lights->GetObjectList()->AddTail(button);
  }
  auto* modes = new CPanelPushButton(CRect(10, 170, 170, 210), TRUE);
  modes->SetMainJoin(30);
  modes->m_nInactiveModeJoin = 31;
  modes->AddPropState(1);
  modes->GetInactivePropState(0)->TextDisplay().m_strText = "Mode 0";
  if (CDrawObjPropState* second = modes->GetInactivePropState(1)) second->TextDisplay().m_strText = "Mode 1";
  lights->GetObjectList()->AddTail(modes);

  // The brace lists below fill these members by position, so their order here must match the order
  // of the numbers there.
  struct GaugeVariant {
    CRect rect;
    int barOrLine, dimension, fill, orientation;
  } gauges[] = {
      {CRect(10, 120, 170, 150), 0, 0, 0, 0},   // horizontal bar
      {CRect(180, 120, 210, 230), 0, 0, 1, 0},  // vertical bar from the top
      {CRect(220, 120, 320, 220), 1, 0, 0, 1},  // one line, vertical
      {CRect(330, 120, 430, 220), 1, 1, 0, 0},  // two-dimensional lines
      {CRect(440, 120, 540, 160), 2, 0, 0, 0},  // no indicator
  };
  int join = 40;
  for (const GaugeVariant& v : gauges) {
    auto* gauge = new CPanelGauge(v.rect, TRUE, 0);
    gauge->SetMainJoin(join++);
    // A gauge without a current state still goes onto the page, only without these settings.
    if (auto* s = gauge->CurrentGaugeState()) {
      s->m_nBarOrLine = v.barOrLine;
      s->m_nLineStyle = v.dimension;
      s->m_nBarFillDirection = v.fill;
      s->m_nLineOrientation = v.orientation;
      s->m_nLineThickness = 3;
      s->m_crIndicator = RGB(0, 120, 255);
      s->SetFaceColor(RGB(230, 230, 230));
      // The direction is asked of the gauge, which already has its rectangle, so the table needs
      // no column for it.
      s->m_nDirection = gauge->DirectionOfShape();
    }
    settings->GetObjectList()->AddTail(gauge);
  }
  for (int i = 0; i < 2; ++i) {
    // The first slider is 200 by 30 and the second 30 by 140, so DirectionOfShape is asked for a
    // wide and for a tall one. Their joins pair up as 50 with 60 and 51 with 61.
    auto* slider = new CPanelSlider(i == 0 ? CRect(10, 240, 210, 270) : CRect(220, 240, 250, 380), TRUE);
    slider->SetMainJoin(50 + i);
    slider->m_digitalJoin.SetNumber(60 + i);
    if (auto* s = slider->CurrentGaugeState()) {
      s->m_crIndicator = RGB(255, 140, 0);
      s->SetFaceColor(RGB(240, 240, 240));
      s->m_nDirection = slider->DirectionOfShape();
    }
    settings->GetObjectList()->AddTail(slider);
  }
}

}  // namespace

// Returns 43 numbers in rising order. BuildDemoProject turns the position in this list into a grid
// place and a join, so leaving out another number moves the objects after it: 20 is at position 19
// and 23 at position 20.
std::vector<int> FactoryTypeIds() {
  std::vector<int> ids;
  for (int id = 1; id <= 45; ++id)
    if (id != 21 && id != 22) ids.push_back(id);
  return ids;
}

namespace {

// The scripted control names the class its run-time script makes (kept in
// its properties, from which a read-back project takes it).
void NameScriptedControl(CScript& script) {
  // A control that already has a name keeps it, so a second call changes nothing.
  if (!script.Package().m_strControlName.IsEmpty()) return;
  script.Package().m_strControlName = "DemoList";
  script.SetObjectName("DemoList");
  CProperty* tree = script.GetPropertyTree();
  if (tree) tree->SetName("DemoList");
  // The name is null both when there is no tree and when the tree lacks this property; either way
  // the default properties are set instead.
  if (CProperty* name = tree ? tree->FindPropertyByName("#CtrlName", 1) : nullptr)
    name->SetValue("DemoList");
  else
    script.SetDefaultProperties();
}

// Places an object on a grid of ten to a row and derives its join and description from the same
// index. Index 23 on "Main" gives left 190, top 110, join 123 and the text "Main object 24". When
// the factory makes nothing, the place and join stay unused.
void AddObject(CPrjItem& page, int typeId, int index) {
  CQWNObjectFactory factory(page.GetPanel());
  const int left = 10 + (index % 10) * 60;
  const int top = 10 + (index / 10) * 50;
  CDrawObj* object = factory.NewObject(typeId, TRUE, left, top, left + 50, top + 40);
  if (!object) return;
  object->SetMainJoin(100 + index);
  CString text;
  text.Format("%s object %d", page.GetPageName().GetString(), index + 1);
  object->SetDescription(text);
  page.GetObjectList()->AddTail(object);
}

}  // namespace

void BuildDemoProject(CPrjDoc& document) {
  CPrjData& data = *document.GetPrjData();
  data.m_strProjectText[0] = "Norvane demo dealer";
  data.m_strProjectText[2] = "Demo project";
  data.m_strJobNumber = "J-1001";

  CPrjItem* main = document.CreatePageItem("Main", FALSE);
  CPrjItem* lights = document.CreatePageItem("Lights", FALSE);
  CPrjItem* settings = document.CreatePageItem("Settings", FALSE);
  CPrjItem* popup = document.CreatePageItem("Volume Popup", TRUE);
  CPrjItem* keypad = document.CreatePageItem("Keypad", TRUE);
  document.SetFirstPage("Main");

  // One object of every kind the factory makes on the main page; a few on
  // the others.
  int index = 0;
  for (int typeId : FactoryTypeIds()) AddObject(*main, typeId, index++);
  // The subpage reference shows the keypad (two rows of keys), below the
  // rows of kinds.
  keypad->GetPageData()->m_nWidth = 620;
  // Twelve keys on AddObject's grid reach 10 + 9 * 60 + 50 = 600 across and 10 + 50 + 40 = 100
  // down, so 620 by 110 holds them with a margin.
  keypad->GetPageData()->m_nHeight = 110;
  CObList& objects = *main->GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    CObject* object = objects.GetNext(pos);
    if (auto* reference = dynamic_cast<CSubObject*>(object)) {
      // The 43 kinds fill five rows, the last ending at 10 + 4 * 50 + 40 = 250, so a top of 300
      // stays clear of them.
      reference->m_position = CRect(10, 300, 60, 340);
      reference->SetSubpage(keypad);
    }
    if (auto* script = dynamic_cast<CScript*>(object)) NameScriptedControl(*script);
  }
  // The index starts at 0 again for each page, so joins from 100 upward recur: the first object
  // here shares join 100 with the first one on the main page.
  for (int i = 0; i < 4; ++i) AddObject(*lights, i % 2 == 0 ? 20 : 5, i);
  for (int i = 0; i < 3; ++i) AddObject(*settings, 7, i);
  AddObject(*popup, 6, 0);
  for (int i = 0; i < 12; ++i) AddObject(*keypad, 20, i);
  popup->GetPageData()->m_popup[0] = 1;
  AddMediaKinds(document, true);
  AddDisplayKinds(*settings, *lights, *popup);

  // A resource with its stored bytes.
  auto logo = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString("logo.png"), FALSE);
  logo->SetData({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  logo->m_nFormat = 75;
  // The document takes ownership and logo is null afterwards, so its data and format have to be
  // set before this.
  document.AddItem(std::move(logo));

  // Hard keys of the project and of the main page.
  const char* flips[] = {"Main", "(Return)", "Lights", "(None)", "(Page Flip to First Page)", "Settings"};
  // The flips repeat after six keys, so key 7 leads to "Main" again. The 6 in the modulo must
  // match the number of entries in flips.
  for (size_t k = 0; k < data.m_hardKeys.size(); ++k) {
    HARDKEYS& key = *data.m_hardKeys[k];
    key.m_strLabel.Format("Key %d", static_cast<int>(k) + 1);
    key.m_strPageFlip = flips[k % 6];
    key.m_strTemplateData = "demo";
  }
  CPageData& mainData = *main->GetPageData();
  mainData.m_bUseProjectKeys = 0;
  for (auto& key : mainData.m_hardKeys) {
    // Puts a prefix before the label the key already has, so running this twice would give "Page
    // Page".
    key->m_strLabel = "Page " + key->m_strLabel;
    key->m_strJoin.Format("%d", 200 + key->m_nIndex);
  }

  // Interlock and sequence groups, held by the logic group.
  CLogicGroup* logic = document.CreateLogicGroup();
  logic->AddInterlock("Lights");
  logic->AddInterlockJoin("Lights", 12);
  logic->AddInterlockJoin("Lights", 300);
  logic->AddInterlock("Sources");
  for (int join : {21, 22, 23}) logic->AddInterlockJoin("Sources", join);
  logic->AddSequenceGroup(500, "1,2,3");
  // This call looks up "Lights" and "Settings", and the next one "Keypad", so both must follow the
  // creation of those pages.
  AddButtonGaugeSliderVariants(document);
  AddPageOperationKinds(document);
  document.SetProjectModified(TRUE, FALSE);
}

// Every tenth page becomes a subpage, beginning with "Page 10"; with fewer than ten pages there is
// none. The kinds repeat along a page when it has more objects than there are kinds: with all 43,
// the 44th object is of the first kind again.
void BuildGeneratedProject(CPrjDoc& document, int pages, int objectsPerPage, bool onlyKindsOfThePanel) {
  std::vector<int> ids = FactoryTypeIds();
  if (onlyKindsOfThePanel) std::erase_if(ids, [&](int id) { return !document.IsObjectTypeSupported(id); });
  std::vector<CPrjItem*> made;
  for (int p = 0; p < pages; ++p) {
    CString name;
    name.Format("Page %d", p + 1);
    CPrjItem* page = document.CreatePageItem(name, p % 10 == 9);
    for (int i = 0; i < objectsPerPage; ++i) AddObject(*page, ids[static_cast<size_t>(i) % ids.size()], i);
    made.push_back(page);
  }
  document.SetFirstPage("Page 1");
  // Without the restriction to the panel's kinds, the references stay unbound and the scripted
  // controls unnamed.
  if (!onlyKindsOfThePanel) return;
  // A project the panel compiles: scripted controls name their class, the
  // subpage references show the first subpage, and a subpage shows none.
  CPrjItem* subpage = nullptr;
  for (CPrjItem* page : made)
    if (page->IsSubpage()) {
      subpage = page;
      break;
    }
  for (CPrjItem* page : made) {
    CObList& objects = *page->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      // GetNext moves pos on to the following node, so the position of the object just read is
      // kept for RemoveAt. Removing that node leaves pos usable.
      const POSITION at = pos;
      CObject* object = objects.GetNext(pos);
      if (auto* script = dynamic_cast<CScript*>(object)) NameScriptedControl(*script);
      auto* reference = dynamic_cast<CSubObject*>(object);
      if (!reference) continue;
      // References on subpages are removed even when a subpage exists; otherwise the first subpage
      // would be made to show itself.
      if (subpage && !page->IsSubpage()) {
        reference->SetSubpage(subpage);
      } else {
        // RemoveAt only unlinks the pointer, so the object must be deleted separately, after it
        // has left the list.
        objects.RemoveAt(at);
        delete reference;
      }
    }
  }
}

// The page lines are collected apart from the heading, because the totals in the heading are known
// only after the walk. A generated project of 20 pages gives "pages: 20 (18 pages, 2 subpages)".
CString SummarizeProject(CPrjDoc& document) {
  CString text;
  int pages = 0;
  int subpages = 0;
  CString lines;
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    (page->IsSubpage() ? subpages : pages) += 1;
    lines.AppendFormat("  %s (%s): %d objects\n", page->GetPageName().GetString(),
                       page->IsSubpage() ? "subpage" : "page", page->GetObjectList()->GetCount());
  }
  text.Format("panel type: %s\nfirst page: %s\npages: %d (%d pages, %d subpages)\n",
              document.GetPanelType().GetString(), document.GetFirstPageName().GetString(), pages + subpages, pages,
              subpages);
  text += lines;
  int resources = 0;
  for (CResourceItem* r = it.GetFirstAnyResource(); r; r = it.GetNextAnyResource()) ++resources;
  const CPrjData& data = *document.GetPrjData();
  text.AppendFormat("resources: %d\nhard keys: %d\ninterlock groups: %d\nsequence groups: %d\n", resources,
                    static_cast<int>(data.m_hardKeys.size()), static_cast<int>(data.m_interlocks.size()),
                    static_cast<int>(data.m_sequences.size()));
  const CPrjDoc::PanelFeatureChanges& changes = document.GetPanelFeatureChanges();
  const CStringArray& dropped = document.GetUnsupportedObjects();
  // Any one of the three lists is enough to bring up this section. The heading line ends after its
  // colon when no object kinds were dropped and only pages or references follow.
  if (dropped.GetSize() > 0 || !changes.removedPages.empty() || !changes.removedReferences.empty()) {
    text += "left out on opening, as the panel cannot show it:";
    for (int i = 0; i < dropped.GetSize(); ++i) text += (i == 0 ? " " : ", ") + dropped[i];
    text += "\n";
    for (const CPrjDoc::PanelFeatureChanges::Page& page : changes.removedPages)
      text.AppendFormat("  %s (%s): %d objects\n", page.name.GetString(), page.subpage ? "subpage" : "page",
                        page.objects);
    for (const auto& [page, referenced] : changes.removedReferences)
      text.AppendFormat("  on %s: the reference to %s\n", page.GetString(), referenced.GetString());
  }
  // Added pages are reported on their own, whether or not something was left out.
  if (!changes.addedPages.empty()) {
    text += "added on opening for the panel:";
    for (size_t i = 0; i < changes.addedPages.size(); ++i) text += (i == 0 ? " " : ", ") + changes.addedPages[i];
    text += "\n";
  }
  return text;
}

}  // namespace qv::demo
