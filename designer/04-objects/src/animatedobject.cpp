/*
 * Implements an object that shows a series of pictures as frames, and two indicators built on it.
 * The ordered list of frame names is what gets stored and copied; a parallel list of resource
 * containers, one per name, ties each frame to an image of the project. Code that changes the
 * names has to rebuild or rearrange the containers, usually through LoadFrameResources, because
 * drawing sizes and compiling take their pictures from the containers. Records are read and
 * written in a tagged, a current or a legacy form, with version checks deciding which fields
 * exist. Compiling gathers the images and names into lists and hands them, through two fill
 * callbacks, to a conversion built for the target's family.
 */
#include "qvobjects/animatedobject.h"

#include <algorithm>
#include <filesystem>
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
#include "qvmodel/unknown.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"

// In MFC, VERSIONABLE_SCHEMA lets a record with another schema number reach Serialize instead of
// failing with an exception, so the version checks further down decide what is read.
IMPLEMENT_SERIAL(CAnimatedObject, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CBattery, CAnimatedObject, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CRfIndicator, CAnimatedObject, VERSIONABLE_SCHEMA | 102)

using qv::model::Admits;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;

namespace {
// The three creators return a plain new object that belongs to whoever called the factory.
CDrawObj* CreateAnimation(const CRect& r, BOOL s, const qvpanelcaps::PanelRef& panel) {
  return new CAnimatedObject(r, s, panel);
}
CDrawObj* CreateBattery(const CRect& r, BOOL s, const qvpanelcaps::PanelRef& panel) {
  return new CBattery(r, s, panel);
}
CDrawObj* CreateRf(const CRect& r, BOOL s, const qvpanelcaps::PanelRef& panel) { return new CRfIndicator(r, s, panel); }
// These numbers are the class ids that the rest of the code tests: SetResizing looks for 25, and
// Clone picks the class to build by 32 and 33. A changed number has to change in those places too.
const qv::model::ObjectClassRegistrar registerAnimation(25, &CreateAnimation);
const qv::model::ObjectClassRegistrar registerBattery(32, &CreateBattery);
const qv::model::ObjectClassRegistrar registerRf(33, &CreateRf);

// Shared by the whole program and empty until SetProgramGraphicsFolder is called; while it is
// empty, AddDefaultFrames gives new indicators no frames.
CString g_graphicsFolder;

// Only the first argument is cut down to its file name, so the second must already be a bare name.
// Upper and lower case count as equal.
bool SameFileName(const CString& path, const CString& name) {
  return qv::objects::FileNameOf(path).CompareNoCase(name) == 0;
}
}  // namespace

namespace qv::objects {
void SetProgramGraphicsFolder(const CString& folder) { g_graphicsFolder = folder; }
const CString& GetProgramGraphicsFolder() { return g_graphicsFolder; }
}  // namespace qv::objects

// Makes the two state lists but leaves them empty, 0 being the inactive list and 1 the active one.
// The states come later, from CreateDefaultStates or from a record being read.
CAnimatedObject::CAnimatedObject() {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

CAnimatedObject::CAnimatedObject(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDrawRect(rect, panel) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  if (createStates) CreateDefaultStates();
}

// Each container lets go of its resource item before it is destroyed, as in LoadFrameResources.
CAnimatedObject::~CAnimatedObject() {
  for (auto& c : m_containers) c->SetResourceItem(nullptr, FALSE);
}

// Adds a state only where the current one is missing, so it can be called repeatedly without
// making duplicates. The tagged reader and writer and Clone rely on this when they call it just
// before using the states.
void CAnimatedObject::CreateDefaultStates() {
  if (!m_pCurrentInactiveState) {
    auto* state = new CAnimationPropState(this, this, 0);
    state->SetMode(0);
    GetInactiveStateList()->AddState(state);
    m_pCurrentInactiveState = GetInactiveStateList()->GetStateAt(0);
  }
  if (!m_pCurrentActiveState) {
    auto* state = new CAnimationPropState(this, this, 1);
    state->SetMode(0);
    GetActiveStateList()->AddState(state);
    m_pCurrentActiveState = GetActivePropState(0);
  }
}

// In size mode 0 the frames are shown at their own size, so there is nothing to drag and no handle
// is offered.
int CAnimatedObject::GetHandleCount() { return m_nImageSizeMode == 0 ? 0 : CDrawRect::GetHandleCount(); }

// ---- frames --------------------------------------------------------------------

CString CAnimatedObject::GetFrameName(int index) const {
  // An index outside the list gives an empty name rather than an error.
  if (m_frameNames.GetSize() == 0 || index < 0 || index >= m_frameNames.GetSize()) return CString();
  return m_frameNames[index];
}

// Removes every frame of exactly this name, case included, unlike IsFrameImage, which compares
// file names without case. Going backwards keeps the indices still to be visited valid after a
// removal. The containers are not touched, so LoadFrameResources has to follow before frames are
// looked up by index again.
void CAnimatedObject::RemoveFrameName(const CString& name) {
  for (INT_PTR i = m_frameNames.GetSize() - 1; i >= 0; --i)
    if (m_frameNames[i] == name) m_frameNames.RemoveAt(i);
}

void CAnimatedObject::RemoveFrameAt(int index) {
  // An index past the last frame removes nothing.
  if (index >= 0 && index < m_frameNames.GetSize()) m_frameNames.RemoveAt(index);
}

// Expects a bare file name; the folder part of the stored frame names is ignored.
BOOL CAnimatedObject::IsFrameImage(const CString& fileName) const {
  for (INT_PTR i = 0; i < m_frameNames.GetSize(); ++i)
    if (SameFileName(m_frameNames[i], fileName)) return TRUE;
  return FALSE;
}

// Counts frames, not different images: a picture used for two frames counts as 2.
int CAnimatedObject::CountImageUses(const CString& fileName) {
  int n = 0;
  for (INT_PTR i = 0; i < m_frameNames.GetSize(); ++i)
    if (SameFileName(m_frameNames[i], fileName)) ++n;
  return n;
}

void CAnimatedObject::GetImageNames(CStringArray& names) {
  names.RemoveAll();
  for (INT_PTR i = 0; i < m_frameNames.GetSize(); ++i) names.Add(m_frameNames[i]);
}

// Called on both sides of storing or reading the names, so that empty ones are neither written nor
// kept. The backward loop avoids skipping the name that moves into a freed place.
void CAnimatedObject::DropEmptyNames() {
  for (INT_PTR i = m_frameNames.GetSize() - 1; i >= 0; --i)
    if (m_frameNames[i].IsEmpty()) m_frameNames.RemoveAt(i);
}

// Rebuilds the containers from the names, one for each name in the same order. A name without an
// image in the project still gets a container, only without a resource item, so that container i
// keeps belonging to name i. Without a document no images are bound at all.
void CAnimatedObject::LoadFrameResources() {
  // The compiled images are plain pointers into the resources about to be released, so they are
  // dropped first.
  m_compiledImages.clear();
  for (auto& c : m_containers) c->SetResourceItem(nullptr, FALSE);
  m_containers.clear();
  CObjectProject* doc = GetDocument();
  for (INT_PTR i = 0; i < m_frameNames.GetSize(); ++i) {
    auto c = std::make_unique<CResContainer>();
    c->SetOwner(this);
    c->SetResourceName(m_frameNames[i]);
    if (doc) {
      if (CObjectResource* item = doc->FindImageResource(m_frameNames[i], TRUE)) c->SetResourceItem(item, TRUE);
      // The object's dither settings are passed on to the first frame's container only.
      if (i == 0) {
        c->m_bDither = m_bDither;
        c->m_nDitherStyle = m_nDitherStyle;
      }
    }
    m_containers.push_back(std::move(c));
  }
}

int CAnimatedObject::CheckPanelSupport(int newWidth, int newHeight, int mode, const CString& targetType, int oldWidth,
                                       int oldHeight, int targetCode, const CString& sourceType, int scaling) {
  if (GetDefaultEffect() || qv::objects::PageSupportsType(*this, GetClassID())) {
    // The size is taken before the base class runs, because the base may scale the rectangle. With
    // scaling 2, a window of 100 by 50 that comes back as 200 by 100 leaves size mode 0 for mode
    // 1; one whose size stayed the same keeps its mode.
    const CSize size = qv::objects::NormalRect(m_position).Size();
    CDrawRect::CheckPanelSupport(newWidth, newHeight, mode, targetType, oldWidth, oldHeight, targetCode, sourceType,
                                 scaling);
    // Frames shown at their own size would give the object back their
    // size when drawn: scaled with its page, the animation stretches its
    // frames into the rectangle the scale gave it.
    if (scaling == 2 && m_nImageSizeMode == 0 && qv::objects::NormalRect(m_position).Size() != size)
      m_nImageSizeMode = 1;
    // A changed panel can mean other image resources, so the frames are bound again by name;
    // objects with a default effect skip this.
    if (!GetDefaultEffect()) LoadFrameResources();
    return 0;
  }
  // The change is packed up for the placeholder that takes this object's place, and the answer 1
  // tells the caller that the replacement happened.
  const qv::objects::PanelChange change{newWidth,  newHeight,  mode,       targetType, oldWidth,
                                        oldHeight, targetCode, sourceType, scaling};
  m_bSupported = 0;
  qv::objects::ReplaceByPlaceholder(*this, change, true);
  return 1;
}

void CAnimatedObject::CopyStatesFrom(CDrawObj* source, int key, int option) {
  CDrawRect::CopyStatesFrom(source, key, option);
  CObjectProject* document = GetDocument();
  // Without a source, the style the object names.
  if (!source && document) source = document->FindThemeStyle(GetTypeName(), m_strThemeStyle);
  auto* from = dynamic_cast<CAnimatedObject*>(source);
  // Copying from itself must stop here: the frame list is emptied further down before it is read
  // from the source, so all frames would be lost.
  if (!from || from == this) return;
  m_nImageSizeMode = from->m_nImageSizeMode;
  m_bKeepAspectRatio = from->m_bKeepAspectRatio;
  m_bDither = from->m_bDither;
  m_nDitherStyle = from->m_nDitherStyle;
  m_bCompressed = from->m_bCompressed;
  m_b16Bit = from->m_b16Bit;
  m_nTranslucent = from->m_nTranslucent;
  m_bRunLocal = from->m_bRunLocal;
  m_bFbSetJoinHigh = from->m_bFbSetJoinHigh;
  m_bFbToCtrl = from->m_bFbToCtrl;
  m_bBounce = from->m_bBounce;
  m_bStopAlwaysComplete = from->m_bStopAlwaysComplete;
  m_bStopAtFirstFrame = from->m_bStopAtFirstFrame;
  m_bStopWhenStopJoin = from->m_bStopWhenStopJoin;
  m_bStopAfterNTimes = from->m_bStopAfterNTimes;
  m_bRunReverse = from->m_bRunReverse;
  m_bRunFwd = from->m_bRunFwd;
  m_nStopType = from->m_nStopType;
  m_nReverseJoin = from->m_nReverseJoin;
  m_nStopJoin = from->m_nStopJoin;
  m_nFrameSpeed = from->m_nFrameSpeed;
  m_nRunReverseType = from->m_nRunReverseType;
  m_nRunFwdType = from->m_nRunFwdType;
  m_nNumOfTimes = from->m_nNumOfTimes;
  m_bRunAlways = from->m_bRunAlways;
  m_nStopAtFrame = from->m_nStopAtFrame;
  m_nFwdJoin = from->m_nFwdJoin;
  m_nTouchDigitalJoin = from->m_nTouchDigitalJoin;
  m_nFeedbackJoin = from->m_nFeedbackJoin;
  m_nAOListAnalogJoin = from->m_nAOListAnalogJoin;
  // Only the frames whose pictures the project theme holds come along.
  m_frameNames.RemoveAll();
  for (INT_PTR i = 0; i < from->m_frameNames.GetSize(); ++i)
    if (document && document->HasThemeGraphic(from->m_frameNames[i])) m_frameNames.Add(from->m_frameNames[i]);
  // Here the object has the style's settings and frame names but no image is added to the project.
  // That is enough for key -2, without a document and while the theme is being updated.
  if (key == -2 || !document || document->IsThemeUpdating()) return;
  // Their graphics become images of the project.
  BOOL added = FALSE;
  for (INT_PTR i = 0; i < m_frameNames.GetSize(); ++i)
    if (document->AddThemeResource(m_frameNames[i])) added = TRUE;
  if (added) LoadFrameResources();
}

// When a resize of a plain animation ends, the handle that was dragged is remembered, so that the
// ConstrainResizeRect without a handle argument can correct the right edge afterwards. The
// indicators are left out by the class id.
void CAnimatedObject::SetResizing(int on) {
  CDrawRect::SetResizing(on);
  if (on == 0 && GetClassID() == 25) {
    m_bAspectResize = 1;
    m_nAspectResizeHandle = m_nResizeHandle;
  }
}

void CAnimatedObject::ReplaceResourceRefs(CObjectResource* oldItem, CObjectResource* newItem) {
  // The frames are the animation's image places (its record of them is
  // the one RestoreResourceUses replays).
  if (oldItem) ReplaceImageUses(oldItem, newItem, 0);
}

// The second list is ignored, since an animation has a single list of image places. The indices
// are the positions that ReplaceImageUses recorded.
void CAnimatedObject::RestoreResourceUses(CObjectResource* item, const std::vector<int>& frames,
                                          const std::vector<int>&, int, BOOL) {
  RestoreImageUses(item, frames.data(), static_cast<int>(frames.size()));
}

// Replaces or drops the frames that use the old item and returns their old positions. With frames
// A, B, A and C replacing A, the result is C, B, C and the answer is 0 and 2. Without a new item
// only B is left, and the answer is the same.
std::vector<int> CAnimatedObject::ReplaceImageUses(CObjectResource* oldItem, CObjectResource* newItem, int index) {
  std::vector<int> matched;
  const int n = GetFrameCount();
  // An animation without frames is left unchanged, even when an index and a new item are given.
  if (n == 0) return matched;
  const CString oldName = oldItem ? oldItem->GetFileName() : CString();
  const CString newName = newItem ? newItem->GetFileName() : CString();
  CStringArray frames;
  // Which new position each old container goes to (-1: dropped), and which
  // new positions take the new item.
  std::vector<int> movedTo(static_cast<size_t>(n), -1);
  std::vector<bool> fresh;
  for (int i = 0; i < n; ++i) {
    // With an old item, frames are matched by file name and the index plays no part. Without one,
    // the frame at the index matches, and so does any frame whose file name is empty.
    const bool match =
        oldItem ? SameFileName(m_frameNames[i], oldName) : (i == index || SameFileName(m_frameNames[i], oldName));
    if (!match) {
      movedTo[static_cast<size_t>(i)] = static_cast<int>(frames.Add(m_frameNames[i]));
      fresh.push_back(false);
      continue;
    }
    // Positions are those of the list before the change, which is what the undo needs. Without a
    // new item nothing is added to the new list here, so the frame disappears and its movedTo
    // entry stays -1.
    matched.push_back(i);
    if (newItem) {
      frames.Add(newName);
      fresh.push_back(true);
    }
  }
  // An index past the end fills the gap with the new item as well. With 2 frames and index 4,
  // positions 2, 3 and 4 all take the new picture, so the list has no empty frames in between.
  if (newItem && !oldItem && index >= n) {
    for (int i = n; i <= index; ++i) {
      matched.push_back(i);
      frames.Add(newName);
      fresh.push_back(true);
    }
  }
  if (matched.empty()) return matched;
  // The old item keeps which frames let go of it, for the undo.
  if (oldItem && !qv::model::host::Quiet(GetDocument())) oldItem->AddObjectUser(this, matched, {}, index, FALSE);
  m_frameNames.RemoveAll();
  m_frameNames.Append(frames);
  const int count = GetFrameCount();
  // Without old containers there is nothing to carry over, and without frames there is nothing to
  // bind, so a complete reload does the job.
  if (m_containers.empty() || count == 0) {
    LoadFrameResources();
    return matched;
  }
  // Containers of unmatched frames move along; matched ones release their
  // image and the new item's frames are bound afresh.
  std::vector<std::unique_ptr<CResContainer>> containers(static_cast<size_t>(count));
  // The second limit is needed because there may be fewer containers than names when the names
  // changed without a reload. A moved container keeps its resource item, which spares the
  // unmatched frames a new lookup.
  for (int i = 0; i < n && i < static_cast<int>(m_containers.size()); ++i) {
    const int to = movedTo[static_cast<size_t>(i)];
    if (to >= 0) containers[static_cast<size_t>(to)] = std::move(m_containers[static_cast<size_t>(i)]);
  }
  // What is left (the matched frames' containers) lets its images go.
  for (auto& c : m_containers)
    if (c) c->SetResourceItem(nullptr, FALSE);
  for (int i = 0; i < count; ++i) {
    auto& c = containers[static_cast<size_t>(i)];
    // A frame that is not fresh but has no container, because the old list was too short, also
    // gets a new one here, with its name but without an image. So every slot is filled before the
    // list is swapped in.
    if (c && !fresh[static_cast<size_t>(i)]) continue;
    c = std::make_unique<CResContainer>();
    c->SetOwner(this);
    c->SetResourceName(m_frameNames[i]);
    if (newItem && fresh[static_cast<size_t>(i)]) c->SetResourceItem(newItem, TRUE);
  }
  m_containers = std::move(containers);
  // The pointers collected by the last compile may lead to the image just replaced.
  m_compiledImages.clear();
  return matched;
}

void CAnimatedObject::RestoreImageUses(CObjectResource* item, const int* indices, int count) {
  if (!item || !indices || count <= 0) return;
  // The positions are put back in ascending order, so that each insertion lands on its old index.
  // With only B left of A, B, A and the positions 0 and 2, the first step gives A, B and the
  // second A, B, A. In the other order, A would be appended at 1 and then inserted at 0, which
  // works only by luck of the lengths.
  std::vector<int> positions(indices, indices + count);
  std::sort(positions.begin(), positions.end());
  for (int at : positions) {
    if (at < 0) continue;
    // A position past the end is appended instead of leaving a gap; negative positions are
    // skipped.
    if (at >= GetFrameCount())
      m_frameNames.Add(item->GetFileName());
    else
      m_frameNames.InsertAt(at, item->GetFileName());
  }
  LoadFrameResources();
}

// Null for an index outside the containers as well as for a frame whose name has no image, so
// callers have to test the result.
CImageResource* CAnimatedObject::GetFrameImage(int index) const {
  if (index < 0 || index >= static_cast<int>(m_containers.size())) return nullptr;
  CObjectResource* item = m_containers[static_cast<size_t>(index)]->GetResourceItem();
  return item ? item->GetImageResource() : nullptr;
}

// ---- records -------------------------------------------------------------------

int CAnimatedObject::OwnTaggedFieldCount(int v, int frames) {
  // The field count depends on the version and grows by one for each frame name. With 3 frames it
  // is 39 from 4303, 38 from 3900, 12 from 3402 and 11 from 2400. A field added to the tagged
  // writer has to be counted here for the version that introduces it.
  if (v >= 4303) return frames + 36;
  if (v >= 3900) return frames + 35;
  if (v >= 3402) return frames + 9;
  if (v >= 2400) return frames + 8;
  return 0;
}

int CAnimatedObject::GetOwnTaggedFieldCount(int version) {
  // Empty frame names are dropped before the level is written.
  int frames = 0;
  for (int i = 0; i < m_frameNames.GetSize(); ++i) frames += m_frameNames[i].IsEmpty() ? 0 : 1;
  return OwnTaggedFieldCount(version, frames);
}

// Only picks the form of the record; the four callbacks do the work on this object.
void CAnimatedObject::Serialize(CArchive& ar) {
  qv::model::SerializeInRecordForm(ar, "Animation",
                                   {.tagged = [&] { SerializeTaggedFormat(ar); },
                                    .current = [&] { SerializeCurrentFormat(ar); },
                                    .legacy = [&] { SerializeLegacy(ar); },
                                    .defaultStates = [&] { CreateDefaultStates(); }});
}

void CAnimatedObject::SerializeLegacy(CArchive& ar) {
  CDrawRect::Serialize(ar);
  // Before storing, this keeps empty names out of the file; the second call, after the names,
  // removes those that an older file may hold.
  if (ar.IsStoring()) DropEmptyNames();
  m_frameNames.Serialize(ar);
  DropEmptyNames();
  if (ar.IsStoring()) {
    // The stored project path is refreshed from the project being saved; without a project, the
    // path held so far is written.
    if (auto* doc = qv::model::ArchiveProject(ar)) m_strProjectFilePath = doc->GetProjectFilePath();
    ar << m_nImageSizeMode << m_bKeepAspectRatio << m_strLegacyName << m_bDither << m_nDitherStyle << m_bCompressed
       << m_strProjectFilePath << m_nReserved1 << m_nReserved2 << m_nReserved3;
    return;
  }
  ar >> m_nImageSizeMode >> m_bKeepAspectRatio >> m_strLegacyName >> m_bDither >> m_nDitherStyle >> m_bCompressed >>
      m_strProjectFilePath;
  // Records of objects without a version of their own take the archive's.
  const int v = GetObjectFileVersion() ? GetObjectFileVersion() : ar.Context().fileVersion;
  // The three reserved values are written every time, but records below 2502 end before them, and
  // reading them there would run into the next object's data.
  if (v >= 2502) ar >> m_nReserved1 >> m_nReserved2 >> m_nReserved3;
}

void CAnimatedObject::SerializeCurrentFormat(CArchive& ar) {
  // The fields have no tags in this form, so reading must follow the writing order exactly. A new
  // field belongs at the end, with a version check on both sides.
  CDrawRect::SerializeCurrentFormat(ar);
  if (ar.IsStoring()) DropEmptyNames();
  m_frameNames.Serialize(ar);
  DropEmptyNames();
  if (ar.IsStoring()) {
    const int w = qv::model::WrittenVersion(ar);
    ar << m_nImageSizeMode << m_bKeepAspectRatio << m_strLegacyName << m_bDither << m_nDitherStyle << m_bCompressed
       << m_nReserved1 << m_nReserved2 << m_nReserved3 << m_nTouchDigitalJoin << m_nFwdJoin << m_nStopAtFrame
       << m_bRunAlways << m_nNumOfTimes << m_nRunFwdType << m_nRunReverseType << m_nFrameSpeed << m_nStopJoin
       << m_nReverseJoin << m_nStopType << m_bRunFwd << m_bRunReverse << m_bStopAfterNTimes << m_bStopWhenStopJoin
       << m_bStopAtFirstFrame << m_bStopAlwaysComplete << m_bBounce << m_bFbToCtrl << m_bFbSetJoinHigh << m_bRunLocal
       << m_nFeedbackJoin << m_b16Bit;
    if (Admits(w, 3900)) ar << m_nTranslucent;
    if (Admits(w, 4200)) ar << m_bPageImage;
    if (Admits(w, 4202)) ar << m_nGraphicFillMode;
    if (Admits(w, 4303)) ar << m_nAOListAnalogJoin;
    return;
  }
  // Each group is read only if the record's version has it. A record of version 3301, for example,
  // holds the run settings but not the feedback join, which starts at 3308. Fields that are not
  // read keep the values the object already has.
  const int v = GetObjectFileVersion();
  ar >> m_nImageSizeMode >> m_bKeepAspectRatio >> m_strLegacyName >> m_bDither >> m_nDitherStyle >> m_bCompressed;
  if (Admits(v, 2502)) ar >> m_nReserved1 >> m_nReserved2 >> m_nReserved3;
  if (Admits(v, 3300))
    ar.ReadInts(m_nTouchDigitalJoin, m_nFwdJoin, m_nStopAtFrame, m_bRunAlways, m_nNumOfTimes, m_nRunFwdType,
                m_nRunReverseType, m_nFrameSpeed, m_nStopJoin, m_nReverseJoin, m_nStopType);
  if (Admits(v, 3301))
    ar.ReadInts(m_bRunFwd, m_bRunReverse, m_bStopAfterNTimes, m_bStopWhenStopJoin, m_bStopAtFirstFrame,
                m_bStopAlwaysComplete, m_bBounce, m_bFbToCtrl, m_bFbSetJoinHigh, m_bRunLocal);
  if (Admits(v, 3308)) ar >> m_nFeedbackJoin;
  if (Admits(v, 3402)) ar >> m_b16Bit;
  if (Admits(v, 3900)) ar >> m_nTranslucent;
  if (Admits(v, 4200)) ar >> m_bPageImage;
  if (Admits(v, 4202)) ar >> m_nGraphicFillMode;
  // This check differs from the ones above: a version above 4303 is not enough by itself, since a
  // gap in the version range is left out.
  if (qv::model::AdmitsOutsideGap(v, 4303)) ar >> m_nAOListAnalogJoin;
}

void CAnimatedObject::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  if (ar.IsStoring()) {
    // Has to come before the count, because the announced number of fields, the stored frame count
    // and the names written below must agree.
    DropEmptyNames();
    const int frames = GetFrameCount();
    TaggedLevelWriter out(ar, OwnTaggedFieldCount(qv::model::WrittenVersion(ar), frames));
    // Makes sure there is an inactive state, as the next lines use it without testing. Only that
    // state is nested in this level; the active one is not written here.
    CreateDefaultStates();
    if (out.Nested(m_pCurrentInactiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      m_pCurrentInactiveState->SerializeTaggedFormat(ar);
    // Once a call answers false, the ones after it are skipped, so the order of these calls is
    // also the order in which a shorter record is cut off. The reader below follows the same
    // order.
    bool more = out.Long(m_nImageSizeMode) && out.Long(m_bKeepAspectRatio) && out.Long(m_bDither) &&
                out.Int(m_nDitherStyle) && out.Long(m_bCompressed) && out.Int(frames);
    for (int i = 0; more && i < frames; ++i) more = out.String(m_frameNames[i]);
    more = more && out.Long(m_b16Bit) && out.Int(m_nTranslucent) && out.Long(m_nReserved1) && out.Long(m_nReserved2) &&
           out.Int(m_nReserved3);
    for (int value : {m_nTouchDigitalJoin, m_nFwdJoin, m_nStopAtFrame, m_bRunAlways, m_nNumOfTimes, m_nRunFwdType,
                      m_nRunReverseType, m_nFrameSpeed, m_nStopJoin, m_nReverseJoin, m_nStopType})
      more = more && out.Int(value);
    for (int value : {m_bRunFwd, m_bRunReverse, m_bStopAfterNTimes, m_bStopWhenStopJoin, m_bStopAtFirstFrame,
                      m_bStopAlwaysComplete, m_bBounce, m_bFbToCtrl, m_bFbSetJoinHigh, m_bRunLocal})
      more = more && out.Long(value);
    more = more && out.Int(m_nFeedbackJoin);
    if (more && Admits(qv::model::WrittenVersion(ar), 4303)) out.Int(m_nAOListAnalogJoin);
    return;
  }
  TaggedLevelReader in(ar);
  // The nested record is read into an existing state, so the default one must be there first.
  CreateDefaultStates();
  int nested = 0;
  if (!in.Nested(nested)) return;
  m_pCurrentInactiveState->SerializeTaggedFormat(ar);
  // Where the level ends early, reading stops and the remaining members keep their present values.
  if (!in.Int(m_nImageSizeMode) || !in.Int(m_bKeepAspectRatio) || !in.Int(m_bDither) || !in.Int(m_nDitherStyle) ||
      !in.Int(m_bCompressed))
    return;
  int frames = 0;
  // The count comes from the file and is checked before it drives the loop. Multiplying in 64 bits
  // matters: 1,000,000,000 names would need 5,000,000,000 bytes, which does not fit in 32 bits and
  // could wrap to a number that passes the test.
  if (!in.Int(frames)) return;
  // Each name takes at least its tag and its length byte.
  if (frames < 0 || static_cast<ULONGLONG>(frames) * 5 > ar.BytesRemaining())
    throw CArchiveException(CArchiveException::badIndex, CString(), "frame count beyond the record");
  m_frameNames.RemoveAll();
  for (int i = 0; i < frames; ++i) {
    CString name;
    if (!in.String(name)) return;
    m_frameNames.Add(name);
  }
  if (!in.Int(m_b16Bit) || !in.Int(m_nTranslucent)) return;
  // The list repeats the writer's order from the first reserved value to the feedback join; moving
  // an entry would put stored values into the wrong members.
  for (int* field :
       {&m_nReserved1,   &m_nReserved2,       &m_nReserved3,        &m_nTouchDigitalJoin, &m_nFwdJoin,
        &m_nStopAtFrame, &m_bRunAlways,       &m_nNumOfTimes,       &m_nRunFwdType,       &m_nRunReverseType,
        &m_nFrameSpeed,  &m_nStopJoin,        &m_nReverseJoin,      &m_nStopType,         &m_bRunFwd,
        &m_bRunReverse,  &m_bStopAfterNTimes, &m_bStopWhenStopJoin, &m_bStopAtFirstFrame, &m_bStopAlwaysComplete,
        &m_bBounce,      &m_bFbToCtrl,        &m_bFbSetJoinHigh,    &m_bRunLocal,         &m_nFeedbackJoin})
    if (!in.Int(*field)) return;
  // The analog join of the animation list is read only where the stored
  // count says the level holds it.
  if (!in.Int(m_nAOListAnalogJoin)) return;
  // Fields that a later version added to this level are passed over, so that reading goes on at
  // the start of what follows.
  in.SkipSurplus();
}

// ---- joins and copies ----------------------------------------------------------

BOOL CAnimatedObject::GetDigitalJoins(CObList* list, int offset) {
  BOOL any = CDrawRect::GetDigitalJoins(list, offset);
  // Without a list only the base class's answer is given, and no join objects are created. A
  // CObList does not delete its elements, so the CJoinNumber objects added below must be deleted
  // by whoever uses the list.
  if (!list) return any;
  // A touch join takes the place of the four run joins in the list: with touch join 12 and forward
  // join 20, only 12 is added.
  if (m_nTouchDigitalJoin) {
    list->AddTail(new CJoinNumber(m_nTouchDigitalJoin, CString()));
    return TRUE;
  }
  for (int join : {m_nFwdJoin, m_nReverseJoin, m_nStopJoin, m_nFeedbackJoin})
    if (join) {
      list->AddTail(new CJoinNumber(join, CString()));
      any = TRUE;
    }
  return any;
}

BOOL CAnimatedObject::MatchDigitalJoin(int join, BOOL show, int tag, int offset) {
  for (int candidate : {m_nTouchDigitalJoin, m_nFwdJoin, m_nReverseJoin, m_nStopJoin, m_nFeedbackJoin}) {
    // The offset is added to the stored join, so join 10 with offset 100 answers to 110. Zero
    // means no join and is tested before the addition; otherwise an unset join would match the
    // offset itself.
    if (candidate != 0 && candidate + offset == join) {
      if (show) AddJoinAnimateCtrl(tag, 40);
      return TRUE;
    }
  }
  return FALSE;
}

void CAnimatedObject::ApplyPasteOffsets(int digitalOffset) {
  // Joins that are 0 stay unassigned; with an offset of 100, join 12 becomes 112.
  for (int* join : {&m_nTouchDigitalJoin, &m_nFwdJoin, &m_nStopJoin, &m_nReverseJoin, &m_nFeedbackJoin})
    if (*join) *join += digitalOffset;
}

void CAnimatedObject::CopyPropertiesTo(CDrawObj* target) {
  // The frame names are copied below but not the containers, so the target needs
  // LoadFrameResources afterwards, as Clone does.
  CDrawRect::CopyPropertiesTo(target);
  auto* to = dynamic_cast<CAnimatedObject*>(target);
  if (!to) return;
  to->m_nImageSizeMode = m_nImageSizeMode;
  to->m_bKeepAspectRatio = m_bKeepAspectRatio;
  to->m_bDither = m_bDither;
  to->m_nDitherStyle = m_nDitherStyle;
  to->m_bCompressed = m_bCompressed;
  to->m_b16Bit = m_b16Bit;
  to->SetMainJoin(GetMainJoin());
  to->m_nTranslucent = m_nTranslucent;
  // Of the state itself only the style name is handed over, and only if both objects have a
  // current inactive state.
  if (m_pCurrentInactiveState && to->m_pCurrentInactiveState)
    to->m_pCurrentInactiveState->SetStyleName(m_pCurrentInactiveState->GetThemeStyleName());
  to->m_pageSize = m_pageSize;
  to->m_frameNames.RemoveAll();
  for (INT_PTR i = 0; i < m_frameNames.GetSize(); ++i) to->m_frameNames.Add(m_frameNames[i]);
  to->m_nAOListAnalogJoin = m_nAOListAnalogJoin;
  to->m_bRunLocal = m_bRunLocal;
  to->m_nFwdJoin = m_nFwdJoin;
  to->m_nStopAtFrame = m_nStopAtFrame;
  to->m_bRunAlways = m_bRunAlways;
  to->m_nNumOfTimes = m_nNumOfTimes;
  to->m_nRunFwdType = m_nRunFwdType;
  to->m_nRunReverseType = m_nRunReverseType;
  to->m_nFrameSpeed = m_nFrameSpeed;
  to->m_nStopJoin = m_nStopJoin;
  to->m_nReverseJoin = m_nReverseJoin;
  to->m_nStopType = m_nStopType;
  to->m_bRunFwd = m_bRunFwd;
  to->m_bRunReverse = m_bRunReverse;
  to->m_bStopAfterNTimes = m_bStopAfterNTimes;
  to->m_bStopWhenStopJoin = m_bStopWhenStopJoin;
  to->m_bStopAtFirstFrame = m_bStopAtFirstFrame;
  to->m_bStopAlwaysComplete = m_bStopAlwaysComplete;
  to->m_bBounce = m_bBounce;
  to->m_bFbToCtrl = m_bFbToCtrl;
  to->m_bFbSetJoinHigh = m_bFbSetJoinHigh;
  to->m_nTouchDigitalJoin = m_nTouchDigitalJoin;
  to->m_nFeedbackJoin = m_nFeedbackJoin;
}

CDrawObj* CAnimatedObject::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  std::unique_ptr<CAnimatedObject> copy;
  // The class id decides which class is built, so that a copied indicator keeps its own compile
  // step.
  switch (GetClassID()) {
    case 32: copy = std::make_unique<CBattery>(m_position, createStates); break;
    case 33: copy = std::make_unique<CRfIndicator>(m_position, createStates); break;
    default: copy = std::make_unique<CAnimatedObject>(m_position, createStates); break;
  }
  // A copy meant for a page is shifted by 8 in both directions, so that it does not lie exactly
  // over its source.
  if (pageItem) copy->OffsetPosition(8, 8);
  // Needed even when the caller asked for no states, because CopyPropertiesTo passes the style
  // name only to a state that exists.
  copy->CreateDefaultStates();
  CopyPropertiesTo(copy.get());
  if (pageItem) copy->SetPageItem(pageItem);
  // Comes last because it builds the containers from the copied names and asks the copy for its
  // document. The finished object then belongs to the caller.
  copy->LoadFrameResources();
  return copy.release();
}

void CAnimatedObject::ConstrainResizeRect(int width, int height, CRect& rect) {
  if (!m_bAspectResize) return;
  ConstrainResizeRect(width, height, rect, m_nAspectResizeHandle);
}

void CAnimatedObject::SetThemeImage(CImageResource* image) {
  m_pThemeImage = image;
  // The theme image is only pointed to. The object's own copy is dropped when another image is
  // set, but must survive when the caller passes that very copy, or the pointer just stored would
  // dangle.
  if (image != m_ownThemeImage.get()) m_ownThemeImage.reset();
}

void CAnimatedObject::LoadImageResources(std::vector<std::unique_ptr<CImageResource>>& images,
                                         CThemeImageSource* theme) {
  CDrawRect::LoadImageResources(images, theme);
  std::unique_ptr<CImageResource> own;
  // The list belongs to the caller, so the first image is copied into an object of its own that
  // can outlive it. An empty list leaves both the copy and the pointer null.
  if (!images.empty() && images.front()) {
    const CImageResource& first = *images.front();
    own = std::make_unique<CImageResource>(first.GetResourceType(), first.GetFileName());
    if (first.HasImage()) own->SetImage(first.GetImage());
  }
  m_ownThemeImage = std::move(own);
  m_pThemeImage = m_ownThemeImage.get();
}

void CAnimatedObject::ConstrainResizeRect(int width, int height, CRect& rect, int handle) {
  if (!m_bKeepAspectRatio) return;
  // Without a given size, the picture of the frame being shown sets the proportions. If that frame
  // number is beyond the containers, the first frame is used, and without an image the rectangle
  // stays as it is.
  if (width == 0 || height == 0) {
    if (m_containers.empty()) return;
    const int shown = m_nShownFrame < GetFrameContainerCount() ? m_nShownFrame : 0;
    CImageResource* image = GetFrameImage(shown);
    if (!image) return;
    width = image->GetWidth();
    height = image->GetHeight();
  }
  if (width <= 0 || height <= 0) return;
  const double r = static_cast<double>(width) / height;
  // The handle decides which side follows. For a picture of 200 by 100 the ratio is 2: with handle
  // 1, a height of 50 sets the left edge 100 from the right one, while with handle 4 a width of
  // 120 gives a height of 60. Fractions are cut off.
  switch (handle) {
    case 1:
    case 7: rect.left = rect.right - static_cast<int>(rect.Height() * r); break;
    case 4:
    case 8: rect.bottom = rect.top + static_cast<int>(rect.Width() / r); break;
    case 2:
    case 3:
    case 5:
    case 6: rect.right = rect.left + static_cast<int>(rect.Height() * r); break;
    default: break;
  }
}

// ---- compile -------------------------------------------------------------------

int CAnimatedObject::CollectFrames(std::vector<CImageResource*>& images, std::vector<CString>& names,
                                   BOOL usableOnly) const {
  // Both lists grow together, so entry i of one belongs to entry i of the other. With usableOnly
  // the gaps are closed and later frames move up; without it, a frame that has no image is entered
  // as null and the positions hold.
  for (int i = 0; i < GetFrameCount(); ++i) {
    CImageResource* image = GetFrameImage(i);
    const bool hasContainer = i < GetFrameContainerCount();
    if (usableOnly && (!image || !image->HasImage() || !hasContainer)) continue;
    images.push_back(image);
    names.push_back(hasContainer ? m_containers[static_cast<size_t>(i)]->GetResourceName() : CString());
  }
  return static_cast<int>(images.size());
}

namespace {

struct FrameLists {
  std::vector<CImageResource*> images;
  std::vector<CString> names;
  std::vector<char*> namePointers;
  // The pointers lead into the buffers of the names, so this has to run after the last name is
  // added and again after any change to the list.
  void Point() {
    namePointers.clear();
    for (CString& n : names) namePointers.push_back(const_cast<char*>(n.GetString()));
  }
};

// The looks of the animation's one state in a family's animation class.
void FillAnimationState(CAnimatedObject& a, CControlConversion& made, FrameLists& frames,
                        std::vector<CImageResource*>& images) {
  // A conversion of another kind, or one without an active state, is left unfilled.
  auto* conv = dynamic_cast<CPanelControlConversion*>(&made);
  auto* state = conv ? static_cast<CPanelAnimationState*>(conv->GetActiveState(0)) : nullptr;
  const auto n = static_cast<unsigned long>(frames.images.size());
  frames.Point();
  if (state) {
    state->SetImageCompressed(a.m_bCompressed);
    state->SetTranslucent(a.m_nTranslucent);
    state->Set16BitsGraphic(a.m_b16Bit);
    state->SetDither(a.m_bDither);
    state->SetDitherStyle(static_cast<unsigned long>(a.m_nDitherStyle));
    state->SetNumberOfBitmaps(n);
    state->SetFileNameArray(frames.namePointers.data(), n);
    // The state is given the addresses of lists owned by the caller, which therefore have to stay
    // unchanged until the conversion has run.
    state->SetBitmapResArray(images.data(), n);
    state->SetGraphicFillMode(a.m_nGraphicFillMode);
    if (a.GetPanel().IsSupportLocalLogic()) {
      // Panel id 147 counts the forward, reverse and stop types 2 higher than the object stores
      // them: type 1 is handed over as 3.
      const int plus = a.GetPanel().GetPanelID() == 147 ? 2 : 0;
      state->SetRunLocal(a.m_bRunLocal);
      state->SetFwdJoin(a.m_nFwdJoin);
      state->SetStopAtFrame(a.m_nStopAtFrame);
      state->SetRunAlways(a.m_bRunAlways);
      state->SetNumOfTimes(a.m_nNumOfTimes);
      state->SetRunFwdType(a.m_nRunFwdType + plus);
      state->SetRunReverseType(a.m_nRunReverseType + plus);
      state->SetStopJoin(a.m_nStopJoin);
      state->SetStopType(a.m_nStopType + plus);
      state->SetReverseJoin(a.m_nReverseJoin);
      state->SetBounce(a.m_bBounce);
      state->SetFrameSpeed(a.m_nFrameSpeed);
      state->SetRunReverse(a.m_bRunReverse);
      state->SetStopAfterNTimes(a.m_bStopAfterNTimes);
      state->SetStopWhenStopJoin(a.m_bStopWhenStopJoin);
      state->SetStopAtFirstFrame(a.m_bStopAtFirstFrame);
      state->SetStopAlwaysComplete(a.m_bStopAlwaysComplete);
      state->SetFbToCtrl(a.m_bFbToCtrl);
      state->SetFbSetJoinHigh(a.m_bFbSetJoinHigh);
      state->SetRunFwd(a.m_bRunFwd);
      state->SetFeedbackJoin(a.m_nFeedbackJoin);
      // The panel runs the rules with the feedback of the button that
      // drives each join.
      const CObjectProject* project = a.GetDocument();
      if (a.GetPanel().LogicEnabled() && project) {
        state->SetFwdJoinType(project->FindButtonNumberForJoin(a.m_nFwdJoin));
        state->SetReverseJoinType(project->FindButtonNumberForJoin(a.m_nReverseJoin));
        state->SetStopJoinType(project->FindButtonNumberForJoin(a.m_nStopJoin));
        state->SetFeedbackJoinType(project->FindButtonNumberForJoin(a.m_nFeedbackJoin));
      }
    }
  }
}

}  // namespace

// Answers 0 only when the conversion succeeded, and -1 when there are no frames, no usable
// pictures, no conversion for the family, or the conversion failed.
int CAnimatedObject::CompileForPanel(CPanelPageConversion* page) {
  if (GetFrameCount() == 0) {
    qv::objects::ReportCompileWarning(page, 0, "No bitmaps. Did not compile.");
    return -1;
  }
  m_position.NormalizeRect();
  FrameLists frames;
  CollectFrames(frames.images, frames.names, TRUE);
  // Frames without a picture cost a warning but do not stop the compile: of 5 frames with 4
  // pictures, the 4 are handed over and move up to close the gap.
  if (static_cast<int>(frames.images.size()) < GetFrameCount())
    qv::objects::ReportCompileWarning(page, 0, "Contain empty frame.");
  // Nothing usable is left: nothing is handed over.
  if (frames.images.empty()) return -1;
  m_compiledImages = frames.images;
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::animation;
  what.animation.localLogic = GetPanel().IsSupportLocalLogic() != 0;
  what.animation.touchDigitalJoin = m_nTouchDigitalJoin;
  // The callbacks use this object and the local frame lists by reference, which works because the
  // conversion is built, filled and converted before this method returns.
  what.fillCommon = [this](CControlConversion& made) { qv::objects::FillControlConversion(*this, made); };
  what.fillStates = [this, &frames](CControlConversion& made) {
    FillAnimationState(*this, made, frames, m_compiledImages);
  };
  // The XML page family converts only on its own pages.
  std::unique_ptr<CControlConversion> conversion =
      qv::convert::BuildConversion(qv::objects::ChooseFamily(*this).family, page, what);
  if (!conversion) return -1;
  return conversion->Convert() == 1 ? 0 : -1;
}

// ---- indicators ----------------------------------------------------------------

namespace {

// The order is the frame order of a new indicator, and the numbers of files, 6 and 2, are the ones
// the compile steps below insist on.
const char* const kBatteryFrames[] = {"Battery Indicator_Very Low.bmp", "Battery Indicator_Low.bmp",
                                      "Battery Indicator_Mid.bmp",      "Battery Indicator_Enough.bmp",
                                      "Battery Indicator_Full.bmp",     "Battery Indicator_On Cradle.bmp"};
const char* const kRfFrames[] = {"RF Indicator_NoTransmit.bmp", "RF Indicator_Transmit.bmp"};

template <size_t N>
void AddDefaultFrames(CAnimatedObject& object, const char* const (&files)[N]) {
  const CString folder = qv::objects::GetProgramGraphicsFolder();
  // Without a folder the indicator starts with no frames.
  if (folder.IsEmpty()) return;
  std::vector<CString> paths;
  for (const char* file : files) {
    const CString path = qv::JoinPath(folder, file);
    std::error_code ec;
    // The form with an error code answers false for a path that cannot be examined, instead of
    // throwing.
    if (!std::filesystem::is_regular_file(qv::NativePath(path), ec)) return;  // all or none
    paths.push_back(path);
  }
  // The names are added only after every file was found, and a single reload then binds them all.
  for (const CString& p : paths) object.AddFrameName(p);
  object.LoadFrameResources();
}

}  // namespace

void CBattery::SetDefaultProperties() { AddDefaultFrames(*this, kBatteryFrames); }
void CRfIndicator::SetDefaultProperties() { AddDefaultFrames(*this, kRfFrames); }

// The indicators compile with the handheld-remote family's classes,
// whatever the target: the frames' pictures and names, nothing else. Only
// that family's page has a place for their records; on the page of any
// other family the indicator is left out with the warning of kinds the
// project does not support (before, its compile failed there, as if the
// step were missing).
int CAnimatedObject::CompileIndicatorFrames(CPanelPageConversion* page, int frames, const char* message, bool battery) {
  // The number must match exactly. A wrong one gives a warning and the answer 0, so the indicator
  // is left out without being reported as a failure.
  if (GetFrameCount() != frames) {
    qv::objects::ReportCompileWarning(page, 13, message);
    return 0;
  }
  FrameLists lists;
  qv::convert::ConversionDescription what;
  what.kind = battery ? qv::convert::ConversionKind::battery : qv::convert::ConversionKind::rfIndicator;
  // This callback has to run before fillStates: it gathers the images and names and sets the
  // pointers that fillStates hands over.
  what.fillCommon = [this, &lists](CControlConversion& made) {
    m_position.NormalizeRect();
    // Frames without an image are kept as null here, so that each picture stays at its place in
    // the fixed order; closing a gap would show the wrong level.
    CollectFrames(lists.images, lists.names, FALSE);
    m_compiledImages = lists.images;
    lists.Point();
    qv::objects::FillControlConversion(*this, made);
  };
  what.fillStates = [this, &lists](CControlConversion& made) {
    auto* conversion = dynamic_cast<CPanelControlConversion*>(&made);
    auto* state = conversion ? static_cast<CPanelAnimationState*>(conversion->GetActiveState(0)) : nullptr;
    if (!state) return;
    const auto n = static_cast<unsigned long>(m_compiledImages.size());
    state->SetImageCompressed(m_bCompressed);
    state->SetNumberOfBitmaps(n);
    state->SetFileNameArray(lists.namePointers.data(), n);
    state->SetBitmapResArray(m_compiledImages.data(), n);
  };
  std::unique_ptr<CControlConversion> conversion =
      qv::convert::BuildConversion(qv::objects::ChooseFamily(*this).family, page, what);
  // No conversion here means that the family has no place for indicators, which is handled as an
  // unsupported kind and not as a plain failure.
  if (!conversion) return qv::objects::LeaveOutUnsupportedKind(*this, page);
  return conversion->Convert() == 1 ? 0 : -1;
}

int CBattery::CompileForPanel(CPanelPageConversion* page) {
  return CompileIndicatorFrames(page, 6, "The Battery object must have 6 frames. This object has not been compiled.",
                                true);
}

int CRfIndicator::CompileForPanel(CPanelPageConversion* page) {
  return CompileIndicatorFrames(
      page, 2, "The RF Indicator object must have 2 frames. This object has not been compiled.", false);
}

void CAnimatedObject::OffsetJoinsForPaste() {
  CDrawRect::OffsetJoinsForPaste();
  // The offset is a setting of the document, so without one the object's own joins stay as they
  // are.
  if (CObjectProject* doc = GetDocument()) ApplyPasteOffsets(doc->GetPasteDigitalJoinOffset());
}
