// A project of classic page objects made into a new rich-page project: each
// page rebuilt as a rich page, its objects as controls of the control
// library where the library has one, its subpage references as references
// of the container, its background in the page record's rows; and the
// subpage reference record a rich page's new reference starts from.
#include <algorithm>
#include <cmath>

#include "pageops_internal.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/richpages.h"
#include "qvkelvo/flashobj.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjects/subobject.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"
#include <tinyxml.h>

using qv::document::detail::DocumentPages;

namespace {

bool g_conversionRunning = false;
// The property kind of a row that names a page.
constexpr int kPageNameProperty = 49;

// The control name of the library a legacy object becomes, empty for an
// object without a counterpart; `kind` the kind its values are carried
// over by.
CString ControlFor(CDrawObj& object, int& kind) {
  const int type = object.GetClassID();
  const CRect& r = object.m_position;
  const bool wide = r.Width() > r.Height();
  kind = type;
  switch (type) {
    case 1: return "Advanced Button";
    case 2: {
      CDrawObjPropState* state = object.GetInactivePropState(-1);
      const int fill = state ? state->GetFaceColorFlag() : 0;
      if (fill == 0) {
        kind = 8;
        return "Image Object";
      }
      kind = 2;
      if (fill == 2) return "Border";
      if (fill == 4) return "EmbeddedVideo";
      return CString();
    }
    case 4: return (r.left == r.right || r.top == r.bottom) ? CString("Image Object") : CString();
    case 5:
    case 12:
    case 14:
    case 16:
    case 27: return "Formatted Text";
    case 11:
    case 19:
    case 25: return "Image Object";
    case 13:
    case 15:
    case 35: return "Border";
    case 17: return wide ? "Fader Slider Horizontal" : "Fader Slider Vertical";
    case 18: return wide ? "Liquid Gauge Horizontal" : "Liquid Gauge Vertical";
    case 20: return "Advanced Button";
    case 23: return "EmbeddedVideo";
    default: return CString();
  }
}

// The manifest's description file of the control of that name, relative to
// the library's folder; empty when the library has no such control.
CString ManifestDescription(const TiXmlDocument* manifest, const CString& name) {
  const TiXmlElement* root = manifest ? manifest->RootElement() : nullptr;
  for (const TiXmlElement* control = root ? root->FirstChildElement("Control") : nullptr; control;
       control = control->NextSiblingElement("Control")) {
    const char* own = control->Attribute("name");
    if (own && name == own) {
      const char* description = control->Attribute("description");
      return description ? CString(description) : CString(name + ".xml");
    }
  }
  return CString();
}

int NextChildId(CFlashContainer& container) {
  int id = std::max(container.m_nNextChildId, 1);
  for (const auto& child : container.Children()) id = std::max(id, child->SwfId + 1);
  return id;
}

// "Text object" or "Text object 'Title'".
CString ObjectText(CDrawObj& object) {
  const CString name = object.GetObjectName();
  return object.GetTypeName() + " object" + (name.IsEmpty() ? CString() : " '" + name + "'");
}

void Warn(CPrjItem& page, const CString& text) {
  if (CPrjDoc* document = page.GetDocument())
    document->LogMessage("ConvertWarning! Page:" + page.GetPageName() + " - " + text);
}

}  // namespace

bool CPrjDoc::IsKelvoConversionRunning() { return g_conversionRunning; }

void CPrjItem::CopyCompileFlag(CPrjItem* legacyPage) {
  if (!legacyPage) return;
  SetCompileFlag(legacyPage->GetCompileFlag());
  // The project tree shows the page's image for its compile flag.
  if (CPrjDoc* document = GetDocument()) document->Notify(qv::document::CDocumentEvent::kPageLabelChanged, this);
}

void CPrjItem::ConvertBackground(CPrjItem* legacyPage) {
  if (!legacyPage || !IsFlashPage()) return;
  mySWF& record = GetFlashContainer().GetPageRecord();
  CProperty* root = record.PropertyRoot;
  CProperty* backgrounds = root ? root->FindPropertyByName("Backgrounds", 1) : nullptr;
  CImageResource* image = legacyPage->GetBackgroundImage();
  if (!backgrounds) {
    // A picture is not lost without a word.
    if (image)
      Warn(*this, "Background image '" + qv::FileNameOf(image->GetFileName()) +
                      "' was not converted: the page has no background properties.");
    return;
  }
  if (!image) {
    // A plain colour.
    SetPropertyValue(root, "Root.Properties.Backgrounds.DisplayBackgroundColor", "true", TRUE);
    const COLORREF colour = legacyPage->GetBackgroundColor();
    CString text;
    text.Format("RGB(%d,%d,%d)", static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
    SetPropertyValue(root, "Root.Properties.Backgrounds.BackgroundColor", text, TRUE);
    return;
  }
  const CString file = qv::FileNameOf(image->GetFileName());
  record.ImageFile = file;
  // The list of backgrounds takes its one item (the count row's notice
  // grows the list from its template).
  if (CProperty* count = SetPropertyValue(backgrounds, "NumBackgrounds", "1", FALSE))
    CFlashObj::SetListItemCount(count->GetParent(), "1", "Background");
  SetPropertyValue(root, "Root.Properties.Backgrounds.Background uid=\"0\".Path", file, TRUE);
  // Tiled up to mode 1, stretched from mode 2 on.
  SetPropertyValue(root, "Root.Properties.Backgrounds.Background uid=\"0\".FillType",
                   legacyPage->GetPageData()->GetResContainer().m_nGraphicsMode >= 2 ? "Stretch" : "Tile", TRUE);
}

bool CPrjItem::AddConvertedControl(CPrjItem* legacyPage, CDrawObj* legacy, const CString& controlName, int kind) {
  CPrjDoc* document = GetDocument();
  if (!legacy || !document || !IsFlashPage()) return false;
  const CString description = ManifestDescription(document->GetManifest(), controlName);
  if (description.IsEmpty()) {
    CString text;
    text.Format("%s was not converted: the control library has no \"%s\" control.", ObjectText(*legacy).GetString(),
                controlName.GetString());
    Warn(*this, text);
    return false;
  }
  if (legacy->m_position.left < 0) return false;
  CFlashContainer& container = GetFlashContainer();
  auto record = std::make_unique<mySWF>();
  record->PageItem = this;
  record->SwfId = NextChildId(container);
  record->Name = controlName;
  record->ControlXmlPath = document->GetKelvo().ControlsFolder(0) + "/" + description;
  record->CreateRootProperty(this, controlName);
  if (!document->GetKelvo().Manager().BuildObjectProperties(record->PropertyRoot, record.get(), 1)) return false;
  record->PropertyRoot->SetName(controlName);
  // The transfer writes into a control of its own; the tree comes back to
  // the record after it.
  qv::document::ControlRecord control;
  control.root.reset(record->PropertyRoot);
  record->PropertyRoot = nullptr;
  control.left = legacy->m_position.left;
  control.top = legacy->m_position.top;
  TransferObjectProperties(legacyPage, legacy, &control, kind ? kind : legacy->GetClassID());
  record->PropertyRoot = control.root.release();
  record->Left = control.left;
  record->Top = control.top;
  record->Width = control.width;
  record->Height = control.height;
  record->ScaleX = control.scaleX;
  record->ScaleY = control.scaleY;
  record->WriteSizeRows("PositionAndSize", record->Width, record->Height);
  for (const auto& [row, value] : {std::pair{"Root.Properties.PositionAndSize.Left", record->Left},
                                   std::pair{"Root.Properties.PositionAndSize.Top", record->Top}}) {
    if (CProperty* p = record->PropertyRoot->FindPropertyByKey(row, 0)) {
      CString text;
      text.Format("%d", value);
      p->SetValue(text);
    }
  }
  record->AssignUniquePropId(record->PropertyRoot);
  container.m_nNextChildId = record->SwfId + 1;
  container.Children().push_back(std::move(record));
  SetModified(TRUE);
  return true;
}

mySWF* CPrjItem::ConvertSubpageReference(CPrjItem* legacyPage, CDrawObj* legacy) {
  CPrjDoc* document = GetDocument();
  auto* reference = dynamic_cast<CSubObject*>(legacy);
  if (!reference || !document || !IsFlashPage()) return nullptr;
  CPrjItem* subpage = document->FindPageByName(reference->GetSubpageName());
  if (!subpage || subpage == this || !subpage->IsSubpage()) {
    Warn(*this, "Subpage reference to '" + reference->GetSubpageName() +
                    "' was not converted: the project has no such subpage.");
    return nullptr;
  }
  // The reference's join as its property tree shows it, else its own join.
  CString join = GetObjectPropertyText(legacy, "#DigitalFeedbackJoin");
  if (join.IsEmpty()) join.Format("%d", static_cast<int>(reference->GetMainJoinRecord().GetNumber()));
  CFlashContainer& container = GetFlashContainer();
  // Its place scaled as the page was; its size the subpage's own.
  qv::document::ControlRecord place;
  place.left = legacy->m_position.left;
  place.top = legacy->m_position.top;
  qv::document::ScalePastedChild(place, legacyPage ? legacyPage->GetPageSize() : GetPageSize(), GetPageSize());
  std::unique_ptr<mySWF> record = MakeSubpageRefRecord(*subpage, NextChildId(container), place.left, place.top,
                                                       document->GetKelvo().ControlsFolder(0));
  record->Visible = reference->IsVisible() ? 1 : 0;
  // The legacy reference's join (the project tree names it).
  CProperty* root = record->PropertyRoot;
  root->AddChildProperty("DigitalJoin", "DigitalJoin", 1, 0)->SetValue(join.IsEmpty() ? CString("0") : join);
  record->AssignUniquePropId(root);
  mySWF& added = *record;
  container.m_nNextChildId = record->SwfId + 1;
  container.Children().push_back(std::move(record));
  SetModified(TRUE);
  return &added;
}

std::unique_ptr<mySWF> CPrjItem::MakeSubpageRefRecord(const CPrjItem& subpage, int id, int left, int top,
                                                      const CString& controlsFolder) {
  auto record = std::make_unique<mySWF>();
  record->PageItem = this;
  record->Name = subpage.GetPageName();
  record->ControlXmlPath = controlsFolder + "/controls/SubpageReference.xml";
  record->SwfId = id;
  record->IsSubpageRef = 1;
  const CSize size = subpage.GetPageSize();
  record->Left = left;
  record->Top = top;
  record->Width = size.cx;
  record->Height = size.cy;
  CProperty* root = record->CreateRootProperty(this, record->Name);
  CProperty* rows = root->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
  for (const auto& [row, value] :
       {std::pair{"Left", left}, std::pair{"Top", top}, std::pair{"Width", size.cx}, std::pair{"Height", size.cy}}) {
    CString text;
    text.Format("%d", value);
    rows->AddChildProperty(row, row, 1, 0)->SetValue(text);
  }
  root->AddChildProperty("Subpage", "Subpage", kPageNameProperty, 0)->SetValue(record->Name);
  CString index;
  index.Format("%d", GetDocument() ? GetDocument()->GetPageIndex(record->Name) : -1);
  root->AddChildProperty("PageID", "PageID", 1, 0)->SetValue(index);
  return record;
}

int CPrjItem::ConvertLegacyPage(CPrjItem* legacyPage) {
  CPrjDoc* document = GetDocument();
  if (!legacyPage || !document || !IsFlashPage()) return 0;
  CPrjDoc* source = legacyPage->GetDocument();
  // The page scaled from the legacy panel's size to the new one's.
  const CSize from = source ? source->GetProjectPageSize() : document->GetProjectPageSize();
  const CSize to = document->GetProjectPageSize();
  const CSize legacySize = legacyPage->GetPageSize();
  CSize size = legacySize;
  if (from.cx > 0 && from.cy > 0) {
    size.cx = static_cast<int>(std::lround(static_cast<double>(legacySize.cx) * to.cx / from.cx));
    size.cy = static_cast<int>(std::lround(static_cast<double>(legacySize.cy) * to.cy / from.cy));
  }
  SetPageSize(size.cx, size.cy);
  mySWF& record = GetFlashContainer().GetPageRecord();
  record.Width = size.cx;
  record.Height = size.cy;
  record.WriteSizeRows("PositionAndSize", size.cx, size.cy);
  CopyCompileFlag(legacyPage);
  ConvertBackground(legacyPage);
  CObList* objects = legacyPage->GetDrawObjList();
  for (POSITION pos = objects ? objects->GetHeadPosition() : nullptr; pos;) {
    auto* object = dynamic_cast<CDrawObj*>(objects->GetNext(pos));
    // The parts of a scripted control go with it.
    if (!object || object->m_bScriptChild) continue;
    if (object->GetClassID() == 10) {
      ConvertSubpageReference(legacyPage, object);
      continue;
    }
    int kind = 0;
    const CString control = ControlFor(*object, kind);
    if (control.IsEmpty()) {
      CString text;
      text.Format("%s has no Kelvo Graphics counterpart and was left out.", ObjectText(*object).GetString());
      Warn(*this, text);
      continue;
    }
    AddConvertedControl(legacyPage, object, control, kind);
  }
  // Without the library's manifest no object became a control.
  return document->GetManifest() ? 1 : 0;
}

CPrjDoc::KelvoConversion CPrjDoc::ConvertToKelvoGraphicsProject(
    const std::function<CPrjDoc*(int& result)>& makeProject) {
  KelvoConversion conversion;
  struct Running {
    Running() { g_conversionRunning = true; }
    ~Running() { g_conversionRunning = false; }
  } running;
  const FlashBatchOperation batch(RichPageState());
  LogMessage("Conversion Warnings!");
  std::vector<CPrjItem*> pages;
  for (CPrjItem* page : DocumentPages(*this))
    if (page->GetPageName() != CPrjItem::kDummyFlashPage) pages.push_back(page);
  const bool open =
      std::any_of(pages.begin(), pages.end(), [](CPrjItem* page) { return page->GetPageWindow() || page->GetView(); });
  if (open) {
    conversion.keepSource = true;
    AppMessageBox("It has been detected that some pages are open. Please close all pages before converting.", MB_OK);
    return conversion;
  }
  int result = 0;
  CPrjDoc* target = makeProject ? makeProject(result) : nullptr;
  const int count = static_cast<int>(pages.size());
  if (!target || target == this || result == -7) {
    conversion.keepSource = conversion.discardResult = true;
    conversion.project = target == this ? nullptr : target;
    return conversion;
  }
  conversion.project = target;
  if (!target->IsKelvoGraphicsProject()) {
    AppMessageBox("You have selected a non Kelvo Graphics panel. Please try again.", MB_OK);
    conversion.keepSource = conversion.discardResult = true;
    return conversion;
  }
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  CloseCompileProgress();
  ShowProgress(count + 2, 1);
  if (CProgressWnd* window = GetProgressWindow())
    window->SetCancelMessage("Conversion process interrupted by user! Stop now?");
  SetProgressText("Preparing project for conversion to Kelvo Graphics. Please wait...");
  // The runtime panels keep the source's page size.
  const CString panel = target->GetPanelType();
  if (panel == "PELIXUI_VELKOR" || panel == "PELIXUI_VELKOR-WEB") {
    target->GetPrjData()->m_nPageWidth = GetPrjData()->m_nPageWidth;
    target->GetPrjData()->m_nPageHeight = GetPrjData()->m_nPageHeight;
  }
  // The pictures go along under their own names.
  SetProgressText("Copying resources. Please wait...");
  StepProgress();
  CopyResourcesTo(target);
  SetProgressText("Updating themes. Please wait...");
  StepProgress();
  const BOOL forceScaling = target->m_bForceScaling;
  target->m_bForceScaling = TRUE;
  int n = 0;
  // Subpages first, so that pages can show them; then the pages.
  for (const bool subpages : {true, false}) {
    // Between the passes the project's keys go across, into the new
    // project's tree and back into its records.
    if (!subpages) {
      CopyProjectHardKeysTo(*target);
      target->ReadProjectHardKeys();
    }
    for (CPrjItem* page : pages) {
      if (page->IsSubpage() != (subpages ? TRUE : FALSE)) continue;
      if (IsProgressCancelled()) {
        EndProgress();
        target->m_bForceScaling = forceScaling;
        conversion.discardResult = true;
        return conversion;
      }
      ++n;
      CString text;
      text.Format(subpages ? "Converting Subpage '%s' (%d of %d)." : "Converting Page '%s' (%d of %d).",
                  page->GetPageName().GetString(), n, count);
      SetProgressText(text);
      StepProgress();
      if (page->IsSoundManagerPage()) continue;
      // A page the new project names otherwise is left out.
      target->CreatePageItem(page->GetPageName(), subpages ? TRUE : FALSE);
      CPrjItem* made = target->FindPageByName(page->GetPageName());
      if (!made) continue;
      const CSize size = page->GetPageSize();
      made->SetPageSize(size.cx, size.cy);
      if (!target->GetProjectThemes().empty()) made->SetThemeIndex(0);
      made->ConvertLegacyPage(page);
      // A page's keys go with it, into its tree and back.
      if (!subpages) {
        CopyPageHardKeys(page, made);
        target->WritePageHardKeys(made->GetPageName());
        target->ReadPageHardKeys(made->GetPageName());
      }
    }
  }
  SetProgressText("Conversion completed successfuly.");
  EndProgress();
  target->m_bForceScaling = forceScaling;
  // The page the panel starts with stays the first.
  if (!GetFirstPageName().IsEmpty() && target->FindPageByName(GetFirstPageName()))
    target->SetFirstPage(GetFirstPageName(), FALSE);
  // What was made is not on disk yet.
  target->SetProjectModified(TRUE, TRUE);
  return conversion;
}
