/*
 * Holds an image object of a page: its states, its three file forms, its joins, its copies, and
 * its way into a compiled panel page. The first inactive state carries the picture's name and
 * display values, and most methods work through it. The name is what gets stored and copied;
 * RelinkImages turns it into a bound picture of the project, so it has to run after a copy or a
 * panel change. CompileForPanel needs that binding and passes the states on to the conversion
 * class of the panel's family.
 */
#include "qvobjects/panelimage.h"

#include <memory>

#include "qvconvert/imageobjects.h"
#include "qvconvert/panelstates.h"
#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/projecthost.h"
#include "qvpanelcaps/pnl.h"

// The schema number goes into MFC archives, and VERSIONABLE_SCHEMA lets records with a differing
// number reach Serialize instead of failing on load.
IMPLEMENT_SERIAL(CPanelImage, CDrawRect, VERSIONABLE_SCHEMA | 102)

using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;

namespace {
CDrawObj* CreateImage(const CRect& rect, BOOL states, const qvpanelcaps::PanelRef& panel) {
  return new CPanelImage(rect, states, panel);
}
// This static object enters CreateImage for class id 19 while the program's statics are
// initialised, so no code has to name the class to create one.
const qv::model::ObjectClassRegistrar registerImage(19, &CreateImage);

// CObList stores bare pointers and does not delete them, so the new CJoinNumber passes to whoever
// owns the list.
void AppendJoin(CObList* list, int join) { list->AddTail(new CJoinNumber(join, CString())); }
}  // namespace

CPanelImage::CPanelImage() {
  // Lists without states are enough here: the states come from CreateDefaultStates or from a
  // record that is read in.
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

CPanelImage::CPanelImage(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDrawRect(rect, panel) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  if (createStates) CreateDefaultStates();
}

CPanelImage::~CPanelImage() {
  // Unbinds the picture of the first inactive state while the state still exists; the lists
  // themselves go later, with the base class.
  if (CImagePropState* state = GetImageState()) state->m_container.SetResourceItem(nullptr, FALSE);
}

CImagePropState* CPanelImage::GetImageState() const {
  CDrawObjPropStateList* list = GetInactiveStateList();
  // Null stands for no list, an empty list or a first record of another class, so callers have to
  // test the result.
  return list && !list->IsEmpty() ? dynamic_cast<CImagePropState*>(static_cast<CObject*>(list->GetHead())) : nullptr;
}

CImageResource* CPanelImage::GetBoundImage() const {
  CImagePropState* state = GetImageState();
  CObjectResource* item = state ? state->m_container.GetResourceItem() : nullptr;
  return item ? item->GetImageResource() : nullptr;
}

void CPanelImage::CreateDefaultStates() {
  // Each side is made just when its current pointer is null, so the method can be called
  // repeatedly; copying and the tagged form both depend on that.
  if (!m_pCurrentInactiveState) {
    if (!GetInactiveStateList()) SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
    auto* state = new CImagePropState(this, this, 0);
    GetInactiveStateList()->AddState(state);
    // The current state is read back from position 0 of the list and its mode set to 0, which
    // makes it the base state of the image.
    m_pCurrentInactiveState = GetInactiveStateList()->GetStateAt(0);
    m_pCurrentInactiveState->SetMode(0);
  }
  if (!m_pCurrentActiveState) {
    if (!GetActiveStateList()) SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
    auto* state = new CImagePropState(this, this, 1);
    GetActiveStateList()->AddState(state);
    m_pCurrentActiveState = GetActiveStateList()->GetStateAt(0);
    m_pCurrentActiveState->SetMode(0);
  }
}

BOOL CPanelImage::AddPropState(int key) {
  if (!CDrawObj::AddPropState(key)) return FALSE;
  auto state = std::make_unique<CImagePropState>(this, 0);
  // A throwaway image with default states supplies the starting values, so an added state begins
  // as a fresh image would and not as a copy of this one.
  CPanelImage sample(CRect(), TRUE);
  if (CImagePropState* first = sample.GetImageState()) state->CopyFromObject(first);
  state->SetMode(key);
  // Stretching is the one value taken from this image's first state, so that all modes are shown
  // at the same size rule.
  if (key > 0)
    if (CImagePropState* first = GetImageState()) state->m_bStretch = first->m_bStretch;
  // The list takes over the record; until then the unique_ptr frees it if anything above throws.
  GetInactiveStateList()->AddState(state.release());
  return TRUE;
}

int CPanelImage::GetHandleCount() {
  // An image that is not stretched takes its picture's size, so it offers no handles to resize it
  // by.
  CImagePropState* state = GetImageState();
  return state && state->m_bStretch ? CDrawRect::GetHandleCount() : 0;
}

// ---- records -------------------------------------------------------------------

int CPanelImage::OwnTaggedFieldCount(int v) {
  // The newest count applies from version 3711: 3710 still gives 9, 3402 gives 4 and anything
  // below 2400 gives 0.
  if (v > 3710) return 11;
  if (v >= 3403) return 9;
  if (v >= 2400) return 4;
  return 0;
}

int CPanelImage::GetOwnTaggedFieldCount(int version) { return OwnTaggedFieldCount(version); }

void CPanelImage::Serialize(CArchive& ar) {
  // The helper picks one of the forms and calls the matching function. All of them capture this by
  // reference and are meant for use during this call.
  qv::model::SerializeInRecordForm(ar, "Image",
                                   {.tagged = [&] { SerializeTaggedFormat(ar); },
                                    .current = [&] { SerializeCurrentFormat(ar); },
                                    .legacy = [&] { SerializeLegacy(ar); },
                                    .defaultStates = [&] { CreateDefaultStates(); }});
}

void CPanelImage::SerializeLegacy(CArchive& ar) {
  CDrawRect::Serialize(ar);
  CImagePropState* state = GetImageState();
  if (!state) return;
  CResContainer& c = state->m_container;
  if (ar.IsStoring()) {
    // The reading branch below takes the same fields in the same order, and no tags separate them,
    // so a change on one side has to be made on the other too.
    c.SerializePlain(ar);
    ar << state->m_bStretch << m_bKeepAspectOnResize << static_cast<DWORD>(state->m_crFore) << state->m_wForeFlag
       << static_cast<DWORD>(state->m_crBack) << state->m_wBackFlag << c.m_bDither << c.m_nDitherStyle << m_bCompressed;
    // The path is refreshed from the project being written; without one, the path read earlier is
    // written again.
    if (auto* doc = qv::model::ArchiveProject(ar)) m_strProjectFilePath = doc->GetProjectFilePath();
    ar << m_strProjectFilePath;
    return;
  }
  c.SerializePlain(ar);
  // The colours are stored as DWORD values, so they are read into locals of that width and
  // assigned afterwards.
  DWORD fore = 0;
  DWORD back = 0;
  ar >> state->m_bStretch >> m_bKeepAspectOnResize >> fore >> state->m_wForeFlag >> back >> state->m_wBackFlag >>
      c.m_bDither >> c.m_nDitherStyle >> m_bCompressed >> m_strProjectFilePath;
  state->m_crFore = fore;
  state->m_crBack = back;
}

void CPanelImage::SerializeCurrentFormat(CArchive& ar) {
  // The stored count is the number of state records that follow.
  if (ar.IsStoring()) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  // On loading, nothing in this method sets the state count used further down, so the base record
  // has to be read before the states.
  CDrawRect::SerializeCurrentFormat(ar);
  using qv::model::Admits;
  if (ar.IsStoring()) {
    const int v = qv::model::WrittenVersion(ar);
    ar << m_bKeepAspectOnResize << m_bCompressed << m_b16Bit << m_nSerialPathJoin << m_nErrorReportJoin
       << m_strDefaultPath << m_nRefreshRate;
    // The aspect ratio pair depends on the version being written, which may be older than the
    // newest one; the reading side makes the same test.
    if (Admits(v, 3802)) ar << m_nAspectRatioJoin << m_bKeepAspectRatio;
    qv::objects::SerializeStateList(*this, 0, m_nInactiveStateCount, ar,
                                    [this](int kind) { return new CImagePropState(this, this, kind); });
    return;
  }
  // Here the version is that of the loaded file. Fields it does not have are not read and keep
  // their present values, so the states that follow are still found at the right place.
  const int v = GetObjectFileVersion();
  ar >> m_bKeepAspectOnResize >> m_bCompressed;
  if (Admits(v, 3402)) ar >> m_b16Bit;
  if (Admits(v, 3403)) ar >> m_nSerialPathJoin >> m_nErrorReportJoin >> m_strDefaultPath >> m_nRefreshRate;
  if (Admits(v, 3802)) ar >> m_nAspectRatioJoin >> m_bKeepAspectRatio;
  qv::objects::SerializeStateList(*this, 0, m_nInactiveStateCount, ar,
                                  [this](int kind) { return new CImagePropState(this, this, kind); });
  // The current state can be looked up by its key only after the state records have been read.
  m_pCurrentInactiveState = GetInactivePropState(m_nCurrentInactiveKey);
}

void CPanelImage::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  if (ar.IsStoring()) {
    TaggedLevelWriter out(ar, OwnTaggedFieldCount(qv::model::WrittenVersion(ar)));
    // Makes sure there is a first state before it is dereferenced on the next lines.
    CreateDefaultStates();
    CImagePropState* state = GetImageState();
    if (out.Nested(state->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE))) state->SerializeTaggedFormat(ar);
    // The chain stops at the first field the writer refuses, so the order is fixed: newer fields
    // belong at the end, where an older version's smaller count can cut them off.
    out.Long(m_bKeepAspectOnResize) && out.Long(m_bCompressed) && out.Long(m_b16Bit) && out.Int(m_nSerialPathJoin) &&
        out.Int(m_nErrorReportJoin) && out.String(m_strDefaultPath) && out.Int(m_nRefreshRate) &&
        out.Int(m_nAspectRatioJoin) && out.Long(m_bKeepAspectRatio);
    return;
  }
  TaggedLevelReader in(ar);
  // The nested record is read into an existing state, so the default states must be there first,
  // also for an image made by the default constructor.
  CreateDefaultStates();
  int nested = 0;
  if (!in.Nested(nested)) return;
  GetImageState()->SerializeTaggedFormat(ar);
  int compressed = 0;
  if (!in.Int(m_bKeepAspectOnResize) || !in.Int(compressed)) return;
  m_bCompressed = compressed;
  // A field that cannot be read ends the record, and the remaining members keep the values they
  // had.
  if (!in.Int(m_b16Bit) || !in.Int(m_nSerialPathJoin) || !in.Int(m_nErrorReportJoin) || !in.String(m_strDefaultPath) ||
      !in.Int(m_nRefreshRate))
    return;
  if (!in.Int(m_nAspectRatioJoin) || !in.Int(m_bKeepAspectRatio)) return;
  // Reached only when all known fields were read; it passes over whatever else the level still
  // holds, so the next record starts at the right place.
  in.SkipSurplus();
}

// ---- joins ---------------------------------------------------------------------

CString CPanelImage::ExportJoinList() {
  return qv::objects::JoinLine(m_nSerialPathJoin, "INPUT", "SERIAL", "DYNAMIC_IAMGE") +
         qv::objects::JoinLine(m_nErrorReportJoin, "OUTPUT", "ANALOG", "DYNAMIC_IAMGE_ERROR");
}

void CPanelImage::ApplyPasteOffsets(int, int analogOffset, int serialOffset) {
  if (!GetPanel().HasDynamicGraphic()) return;
  // A join of 0 means none is assigned and must stay 0: with an offset of 100, join 5 becomes 105
  // but 0 is not turned into 100.
  if (m_nErrorReportJoin) m_nErrorReportJoin += analogOffset;
  if (m_nSerialPathJoin) m_nSerialPathJoin += serialOffset;
}

BOOL CPanelImage::GetDigitalJoins(CObList* list, int) {
  // The result tells whether a join was added; an unassigned join or a missing list gives FALSE.
  if (!list || m_nAspectRatioJoin <= 0) return FALSE;
  AppendJoin(list, m_nAspectRatioJoin);
  return TRUE;
}

BOOL CPanelImage::GetSerialJoins(CObList* list, int) {
  if (!list || m_nSerialPathJoin <= 0) return FALSE;
  AppendJoin(list, m_nSerialPathJoin);
  return TRUE;
}

BOOL CPanelImage::GetAnalogJoins(CObList* list, int offset) {
  // Analog joins are the kind for which the base class is asked as well, so the result is TRUE if
  // either part added one.
  BOOL any = CDrawRect::GetAnalogJoins(list, offset);
  if (list && m_nErrorReportJoin > 0) {
    AppendJoin(list, m_nErrorReportJoin);
    any = TRUE;
  }
  return any;
}

BOOL CPanelImage::MatchDigitalJoin(int join, BOOL show, int tag, int) {
  // The test for 0 comes first because an unassigned join is 0 too, and a search for 0 would
  // otherwise match every image without one.
  if (join == 0 || join != m_nAspectRatioJoin) return FALSE;
  if (show) AddJoinAnimateCtrl(tag, 40);
  return TRUE;
}

BOOL CPanelImage::MatchSerialJoin(int join, BOOL, int, int) {
  return join != 0 && join == m_nSerialPathJoin ? TRUE : FALSE;
}

void CPanelImage::ClearJoins(int kind) {
  if (!GetPanel().HasDynamicGraphic()) return;
  // Kind 2 clears the analog join, kind 3 the serial join and kind 0 both; other kinds change
  // nothing here.
  if ((kind == 0 || kind == 2) && m_nErrorReportJoin) m_nErrorReportJoin = 0;
  if ((kind == 0 || kind == 3) && m_nSerialPathJoin) {
    m_nSerialPathJoin = 0;
    // With the serial join gone and no default path, the image name is dropped as well. A default
    // path keeps it.
    if (m_strDefaultPath.IsEmpty())
      if (CImagePropState* state = GetImageState()) state->SetImageName(CString());
  }
}

void CPanelImage::GetImageNames(CStringArray& names) {
  CDrawObjPropStateList* list = GetInactiveStateList();
  if (!list) return;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    const CString name = state->GetImageName();
    // States without an image are left out, but a name used by two states is added twice.
    if (!name.IsEmpty()) names.Add(name);
  }
}

// ---- copies --------------------------------------------------------------------

void CPanelImage::CopyPropertiesTo(CDrawObj* target) {
  CDrawRect::CopyPropertiesTo(target);
  // A target of another class gets the base values only.
  auto* to = dynamic_cast<CPanelImage*>(target);
  if (!to) return;
  // The target may have been made without states; without this step the picture values below would
  // have nowhere to go.
  to->CreateDefaultStates();
  to->m_bKeepAspectOnResize = m_bKeepAspectOnResize;
  to->m_bCompressed = m_bCompressed;
  to->m_b16Bit = m_b16Bit;
  to->m_strDefaultPath = m_strDefaultPath;
  to->m_nSerialPathJoin = m_nSerialPathJoin;
  to->m_nErrorReportJoin = m_nErrorReportJoin;
  to->m_nRefreshRate = m_nRefreshRate;
  to->m_nAspectRatioJoin = m_nAspectRatioJoin;
  to->m_bKeepAspectRatio = m_bKeepAspectRatio;
  CImagePropState* from = GetImageState();
  CImagePropState* into = to->GetImageState();
  // Just the first inactive state is copied here, and of its picture the name and display values,
  // not the bound resource. The target is therefore without a picture of its own until
  // RelinkImages is called on it.
  if (from && into) {
    into->SetImageName(from->GetImageName());
    into->SetStyleName(from->GetThemeStyleName());
    into->m_bStretch = from->m_bStretch;
    into->m_crFore = from->m_crFore;
    into->m_crBack = from->m_crBack;
    into->m_container.m_nDitherStyle = from->m_container.m_nDitherStyle;
    into->m_container.m_bDither = from->m_container.m_bDither;
    into->m_container.m_bTransparent = from->m_container.m_bTransparent;
    into->m_container.m_crBleed = from->m_container.m_crBleed;
    into->SetTranslucency(from->GetTranslucency());
    into->m_nImageExtra = from->m_nImageExtra;
  }
  to->m_pageSize = m_pageSize;
}

CDrawObj* CPanelImage::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CPanelImage>(m_position, createStates);
  // A copy placed on a page is shifted by 8 in both directions, so it does not cover the original
  // exactly.
  if (pageItem) copy->OffsetPosition(8, 8);
  copy->CreateDefaultStates();
  CopyPropertiesTo(copy.get());
  if (pageItem) copy->SetPageItem(pageItem);
  // Has to follow both the copying, which sets the name to look for, and SetPageItem, since the
  // call without a document relies on GetDocument.
  copy->RelinkImages();
  // The caller takes over the copy.
  return copy.release();
}

// ---- resources -----------------------------------------------------------------

namespace {

constexpr char kDynamicGraphicFile[] = "~Norvane Dynamic Graphic.jpg";

}  // namespace

BOOL CPanelImage::RelinkImages(CObjectProject* document, const CString& oldPanel, const CString& newPanel) {
  // The remote-control family binds the pictures of every state the way
  // every object does.
  // The panel the images are bound for: the new one, else the object's.
  const qvpanelcaps::PanelRef target = newPanel.IsEmpty() ? GetPanel() : qvpanelcaps::PanelRef(newPanel);
  if (target.GetCompilerType() == 12) {
    CObjectProject* doc = document ? document : GetDocument();
    // For this family the result comes from LoadStateImages, and none of the single-picture steps
    // below are taken.
    return LoadStateImages(doc, 0, TRUE, 0, oldPanel, newPanel) ? TRUE : FALSE;
  }
  CImagePropState* state = GetImageState();
  if (!state) return TRUE;
  CResContainer& c = state->m_container;
  CString path = c.m_strName;
  if (path.IsEmpty()) {
    // No name means no picture is wanted: the old binding is released and the call still counts as
    // successful.
    c.SetResourceItem(nullptr, FALSE);
    return TRUE;
  }
  CObjectProject* doc = document ? document : GetDocument();
  // Without a project there is nothing to search in, so the present binding is left untouched.
  if (!doc) return TRUE;
  // An animation list of the project (".ao") named by its file name: the
  // project's list stands for the path, when the panel shows lists in
  // images.
  constexpr int kPropAnimationListImages = 1634;
  const CString listFile = qv::FileNameOf(path);
  // The length test leaves out a bare ".ao" with no name before it. The property answer has to be
  // 2, the value that stands for supported.
  if (listFile.GetLength() > 3 && listFile.Right(3).CompareNoCase(".ao") == 0 &&
      target.IsPropSupport(kPropAnimationListImages, 0, GetClassID()) == 2) {
    const CString list = doc->FindAnimationListByFileName(listFile);
    // Just the local path changes, so the stored name stays the file name and the list is looked
    // up again on each call.
    if (!list.IsEmpty()) path = list;
  }
  // Both names must be given and differ; an ordinary relink passes none and so skips the
  // conversions for a new panel.
  const bool panelChange = !oldPanel.IsEmpty() && !newPanel.IsEmpty() && !(oldPanel == newPanel);
  if (panelChange) {
    // The placeholder picture for dynamic graphics has no meaning on a panel without them, so the
    // name goes along with the binding. The loss is noted with the project and is not treated as a
    // failure.
    if (pnlHasDynamicGraphicForPanel(oldPanel) && !pnlHasDynamicGraphicForPanel(newPanel) &&
        qv::FileNameOf(path) == kDynamicGraphicFile) {
      c.SetResourceItem(nullptr, FALSE);
      c.m_strName.Empty();
      doc->AddUnsupportedFeature("Dynamic Graphic");
      return TRUE;
    }
    // Dithering is dropped only on the step into compiler type 11 from another type; a change
    // between two panels of type 11 leaves it alone.
    if (pnlGetCompilerTypeForPanel(newPanel) == 11 && pnlGetCompilerTypeForPanel(oldPanel) != 11 && c.m_bDither) {
      c.m_bDither = FALSE;
      c.m_nDitherStyle = 0;
      doc->AddUnsupportedFeature("Graphic Dither");
    }
  }
  // A built-in image named by its display name: the file the panel has
  // for the object's size.
  if (path.Find("] ") >= 0) {
    const CRect r = qv::objects::NormalRect(m_position);
    // One byte more than the 100 passed as the limit, and zeroed, so the text is terminated and an
    // empty answer can be told by its first character.
    char file[101] = {};
    if (target.GetImageFileNameFromDisplayNameWithMatchSize(file, 100, qv::FileNameOf(path), r.Width(), r.Height()) &&
        file[0]) {
      const int slash = path.ReverseFind('\\');
      // The folder part is kept and only the last part replaced: "a\b\[x] name" becomes "a\b\"
      // plus the file found. The result is stored, so the next relink finds a plain file name.
      path = slash < 0 ? CString(file) : path.Left(slash + 1) + file;
      c.m_strName = path;
    }
  }
  CObjectResource* item = doc->FindImageResource(path, TRUE);
  // A picture the project lacks may be one of the new panel's own.
  if ((!item || !item->GetImageResource()) && !newPanel.IsEmpty() &&
      pnlGetImageID(qv::FileNameOf(path), newPanel.GetString()) != 0) {
    CModelHost* host = qv::model::HostOf(doc);
    const CString builtIn = host ? host->ResolveBuiltInImageName(qv::FileNameOf(path), newPanel) : CString();
    // Loaded only if the host gives a different name, since the present one has just been searched
    // without success.
    if (!builtIn.IsEmpty() && builtIn != qv::FileNameOf(path)) item = doc->LoadImageFileResource(builtIn);
  }
  if (!item) {
    // The name is kept although the binding is released, so a later call can find the picture once
    // the project has it.
    c.SetResourceItem(nullptr, FALSE);
    return FALSE;
  }
  if (CImageResource* image = item->GetImageResource()) {
    // The transparent colour as the picture shows it at the new depth.
    if (c.m_bTransparent && panelChange) {
      const int oldBits = pnlGetBitsPerPixelForPanel(oldPanel);
      const int newBits = pnlGetBitsPerPixelForPanel(newPanel);
      // Converted only when the depths differ, for example from 24 to 16 bits. This comes before
      // the two calls below, so the picture receives the colour that belongs to the new depth.
      if (oldBits != newBits) c.m_crBleed = CImageResource::ColorAtDepth(c.GetTransparencyColor(), newBits);
    }
    // These values are set on the picture resource itself, not on the state's container.
    image->SetTransparency(c.m_bTransparent);
    image->SetTransparencyColor(c.GetTransparencyColor());
  }
  // The item is bound even if it holds no image resource yet; GetBoundImage then returns null.
  c.BindOwned(this, item);
  return TRUE;
}

BOOL CPanelImage::IsProtected() const {
  const CObjectProject* document = GetDocument();
  if (!document) return FALSE;
  // Only joins above 0 are looked up, so an unassigned join cannot make the image protected.
  return (m_nErrorReportJoin > 0 && document->IsProtectedJoin(CObjectProject::kAnalogJoin, m_nErrorReportJoin)) ||
         (m_nSerialPathJoin > 0 && document->IsProtectedJoin(CObjectProject::kSerialJoin, m_nSerialPathJoin));
}

int CPanelImage::CheckPanelSupport(int newWidth, int newHeight, int mode, const CString& targetType, int oldWidth,
                                   int oldHeight, int targetCode, const CString& sourceType, int scaling) {
  // The size has to be taken before the base class scales the position, as the two are compared
  // below. The arguments have the same places as in the other kinds, whatever their names: the
  // fourth is the new type and the eighth the old one.
  const CSize size = qv::objects::NormalRect(m_position).Size();
  CDrawRect::CheckPanelSupport(newWidth, newHeight, mode, targetType, oldWidth, oldHeight, targetCode, sourceType,
                               scaling);
  // An image with a default effect keeps its stretch setting and its present binding.
  if (GetDefaultEffect()) return 0;
  // An image shown at its own size takes its picture's size whenever it is
  // drawn: scaled with its page, it is stretched into the rectangle the
  // scale gave it instead, or it would stand past the smaller page.
  if (scaling == 2 && qv::objects::NormalRect(m_position).Size() != size)
    for (CDrawObjPropStateList* list : {GetInactiveStateList(), GetActiveStateList()}) {
      if (!list) continue;
      for (POSITION pos = list->GetHeadPosition(); pos;)
        if (auto* state = dynamic_cast<CImagePropState*>(static_cast<CDrawObjPropState*>(list->GetNext(pos))))
          state->m_bStretch = 1;
    }
  // RelinkImages takes the old panel first and the new one second, the reverse of the order in
  // this method's own arguments.
  RelinkImages(GetDocument(), sourceType, targetType);
  return 0;
}

void CPanelImage::CopyStatesFrom(CDrawObj* source, int key, int option) {
  CDrawRect::CopyStatesFrom(source, key, option);
  auto* from = dynamic_cast<CPanelImage*>(source);
  if (!from) return;
  m_bKeepAspectOnResize = from->m_bKeepAspectOnResize;
  m_bCompressed = from->m_bCompressed;
  m_b16Bit = from->m_b16Bit;
  // The states bring image names with them, so the pictures are bound anew; key -2 asks for the
  // copy without that step.
  if (key != -2) RelinkImages();
}

void CPanelImage::ConstrainResizeRect(int width, int height, CRect& rect, int handle) {
  if (!m_bKeepAspectOnResize) return;
  // A size of 0 in either direction means the caller gave none, and the picture's own pixels set
  // the ratio. Without a bound picture the rectangle stays as dragged.
  if (width == 0 || height == 0) {
    CImageResource* image = GetBoundImage();
    if (!image) return;
    width = image->GetWidth();
    height = image->GetHeight();
  }
  // A picture without pixels has no ratio to keep.
  if (width <= 0 || height <= 0) return;
  // Width over height: a size of 200 by 100 gives 2.0. The division is done in double because
  // whole numbers would lose the fraction.
  const double ratio = static_cast<double>(width) / height;
  switch (handle) {
    case 1:
    // The right edge stays put and the width follows the height: with a ratio of 2 and a height of
    // 50, left becomes right - 100.
    case 7: rect.left = rect.right - static_cast<int>(rect.Height() * ratio); break;
    case 4:
    // Here the height follows the width: with a ratio of 2 and a width of 80, bottom becomes top +
    // 40.
    case 8: rect.bottom = rect.top + static_cast<int>(rect.Width() / ratio); break;
    case 2:
    case 3:
    case 5:
    // For these handles the left edge is kept and the right one moves with the height.
    case 6: rect.right = rect.left + static_cast<int>(rect.Height() * ratio); break;
    default: break;
  }
}

// ---- compile -------------------------------------------------------------------

namespace {

// The looks of the first `count` states of a family's picture class.
void FillImageStates(CPanelImage& image, CControlConversion& made, int count) {
  // A conversion class that is not a CPanelControlConversion has no states of this form, so
  // nothing is filled in.
  auto* conv = dynamic_cast<CPanelControlConversion*>(&made);
  if (!conv) return;
  CDrawObjPropStateList* list = image.GetInactiveStateList();
  POSITION pos = list->GetHeadPosition();
  for (int i = 0; i < count && pos; ++i) {
    auto* state = dynamic_cast<CImagePropState*>(static_cast<CObject*>(list->GetNext(pos)));
    // The cast is unchecked: it relies on the conversion having been built for
    // ConversionKind::image, as CompileForPanel does.
    auto* out = static_cast<CPanelImageState*>(conv->GetInactiveState(i));
    // A skipped record still uses up its index, so the list position and the conversion's state
    // number stay matched.
    if (!state || !out) continue;
    CObjectResource* item = state->m_container.GetResourceItem();
    // A state without a picture passes a null image and an empty name but still hands over its
    // colours and mode.
    CImageResource* picture = item ? item->GetImageResource() : nullptr;
    const CString name = item ? item->GetFileName() : CString();
    out->SetImageCompressed(image.m_bCompressed);
    out->Set16BitsGraphic(image.m_b16Bit);
    out->SetTranslucent(state->GetTranslucency());
    out->SetDither(state->m_container.m_bDither);
    out->SetDitherStyle(static_cast<unsigned long>(state->m_container.m_nDitherStyle));
    out->SetColorBackground(state->m_crBack);
    out->SetColorFlagBackground(state->m_wBackFlag);
    out->SetColorForeground(state->m_crFore);
    out->SetColorFlagForeground(state->m_wForeFlag);
    out->SetImageRes(picture);
    out->SetResName(name);
    out->SetTransparentColor(state->m_container.GetTransparencyColor());
    out->SetTransparentColorFlag(state->m_container.m_bTransparent ? 1 : 0);
    // Joins, path and refresh rate belong to the object and not to a state, so each state gets the
    // same values.
    out->SetGraphicAnalogJoin(image.m_nErrorReportJoin);
    out->SetGraphicSerialJoin(image.m_nSerialPathJoin);
    out->SetDynamicGraphicPath(image.m_strDefaultPath);
    out->SetRefreshRate(image.m_nRefreshRate);
    out->SetMaintainRatio(image.m_bKeepAspectRatio);
    out->SetAspectJoin(image.m_nAspectRatioJoin);
    out->SetGraphicFillMode(state->m_container.m_nFillMode);
    out->SetMode(state->GetMode());
  }
}

}  // namespace

int CPanelImage::CompileForPanel(CPanelPageConversion* page) {
  // A rectangle dragged towards the upper left can have its edges swapped; they are put in order
  // before the conversion uses them.
  m_position.NormalizeRect();
  CImagePropState* first = GetImageState();
  // An image without a bound picture adds nothing to the page and returns 0, so it does not stop
  // the compile as -1 would.
  if (!first || !first->m_container.GetResourceItem()) return 0;
  const int listCount = static_cast<int>(GetInactiveStateList()->GetCount());
  // Further states count only if a mode join can select them: four states without a join compile
  // as one, with a join as four.
  int count = m_nInactiveModeJoin > 0 ? listCount : 1;
  if (count < 1) count = 1;
  CObjectResource* item = first->m_container.GetResourceItem();
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::image;
  what.inactiveCount = count;
  what.picture.image = item->GetImageResource();
  what.picture.name = item->GetFileName().GetString();
  what.picture.dither = first->m_container.m_bDither;
  what.picture.ditherStyle = static_cast<unsigned long>(first->m_container.m_nDitherStyle);
  // Both callbacks use this object directly, so it has to exist unchanged until the conversion has
  // been built and filled.
  what.fillCommon = [this](CControlConversion& made) { qv::objects::FillControlConversion(*this, made); };
  // The count is captured by value, so the states filled match the number given in inactiveCount.
  what.fillStates = [this, count](CControlConversion& made) { FillImageStates(*this, made, count); };
  // The XML page family converts only on its own pages.
  std::unique_ptr<CControlConversion> conversion =
      qv::convert::BuildConversion(qv::objects::ChooseFamily(*this, qv::objects::KindTable::image).family, page, what);
  // No conversion class for this family and page is reported as a failure, unlike the missing
  // picture above.
  if (!conversion) return -1;
  // Convert answers 1 for success, which is turned into the 0 and -1 this method returns.
  return conversion->Convert() == 1 ? 0 : -1;
}

void CPanelImage::OffsetJoinsForPaste() {
  CDrawRect::OffsetJoinsForPaste();
  // The offsets are kept by the project, so an image without one keeps its own joins. The base
  // class has already moved the joins it holds.
  if (CObjectProject* doc = GetDocument())
    ApplyPasteOffsets(doc->GetPasteDigitalJoinOffset(), doc->GetPasteAnalogJoinOffset(),
                      doc->GetPasteSerialJoinOffset());
}
