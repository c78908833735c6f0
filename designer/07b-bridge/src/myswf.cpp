/*
 * Copies, rebuilds and archives a page item's record together with the property tree it owns
 * through PropertyRoot. The plain fields go through one shared helper, while the constructor, the
 * assignment and the undo copy each treat Spare3 and the tree in their own way. A tree is
 * duplicated and not shared, since the destructor deletes it. Archiving writes and reads the
 * fields in one fixed order, so both halves must change together. It ends by linking the nodes
 * back to the record and rebuilding their keys.
 */
#include "qvbridge/myswf.h"

#include <cstring>

#include "qvarchive/archive.h"
#include "qvmodel/recordform.h"

// CloneProperties deletes an old tree first, so PropertyRoot has to start out null here.
mySWF::mySWF(const mySWF& other) {
  CopyShared(other);
  Spare3 = other.Spare3;
  CloneProperties(other.PropertyRoot);
}

// Spare3 keeps the target's own value, unlike in the copy constructor and in Copy.
mySWF& mySWF::operator=(const mySWF& other) {
  // Without this test, assigning a record to itself would delete the tree that is about to be
  // copied.
  if (this == &other) return *this;
  CopyShared(other);
  CloneProperties(other.PropertyRoot);
  return *this;
}

mySWF::~mySWF() { DeletePropertyTree(); }

// The fields the copy constructor and the assignment carry alike.
void mySWF::CopyShared(const mySWF& o) {
  // Has to be in place before CloneProperties runs, as that hands PageItem to the new root.
  PageItem = o.PageItem;
  ContainerLink = o.ContainerLink;
  Spare1 = o.Spare1;
  Spare2 = o.Spare2;
  SwfId = o.SwfId;
  Left = o.Left, Top = o.Top, Width = o.Width, Height = o.Height;
  RotatedLeft = o.RotatedLeft, RotatedTop = o.RotatedTop, RotatedWidth = o.RotatedWidth,
  RotatedHeight = o.RotatedHeight;
  ScaleX = o.ScaleX, ScaleY = o.ScaleY, RotatedScaleX = o.RotatedScaleX, RotatedScaleY = o.RotatedScaleY;
  LegacyDataLength = o.LegacyDataLength;
  LegacyData = o.LegacyData;
  IsUserControl = o.IsUserControl;
  ControlSize = o.ControlSize;
  GraphicSizeMultiplier = o.GraphicSizeMultiplier;
  IsSubpageRef = o.IsSubpageRef;
  Visible = o.Visible;
  Locked = o.Locked;
  ImageFile = o.ImageFile, ImagePath = o.ImagePath, Name = o.Name, SwfPath = o.SwfPath;
  ControlXmlPath = o.ControlXmlPath, FontInfo = o.FontInfo, RslPath = o.RslPath;
  SpareText1 = o.SpareText1, SpareText2 = o.SpareText2, Version = o.Version, Guid = o.Guid, ParentSwf = o.ParentSwf;
  ExtValue1 = o.ExtValue1;
  IsSubpageHost = o.IsSubpageHost;
  IsDsp = o.IsDsp, IsDataSource = o.IsDataSource;
  KelvoObjectId = o.KelvoObjectId;
  RefPageId = o.RefPageId;
  SchemaFlag = o.SchemaFlag;
  UpdatePending = o.UpdatePending;
  ZOrder = o.ZOrder;
  IsUnsupported = o.IsUnsupported;
  IsRsl = o.IsRsl;
  Spare4 = o.Spare4, Spare5 = o.Spare5, Spare6 = o.Spare6;
}

void mySWF::Copy(const mySWF& o) {
  // The undo copy carries the shared fields and Spare3, but keeps these of
  // its own.
  const CString parentSwf = ParentSwf;
  // These are put aside because CopyShared overwrites them; they are written back right after it.
  const int extValue1 = ExtValue1, isDsp = IsDsp, isDataSource = IsDataSource, kelvoObjectId = KelvoObjectId;
  const int updatePending = UpdatePending, isUnsupported = IsUnsupported, isRsl = IsRsl, spare6 = Spare6;
  CopyShared(o);
  Spare3 = o.Spare3;
  ParentSwf = parentSwf;
  ExtValue1 = extValue1, IsDsp = isDsp, IsDataSource = isDataSource, KelvoObjectId = kelvoObjectId;
  UpdatePending = updatePending, IsUnsupported = isUnsupported, IsRsl = isRsl, Spare6 = spare6;
  if (!PropertyRoot) CreateRootProperty(PageItem, Name);
  // Only the rows are replaced. The record's own root object stays, so pointers to it hold, but
  // pointers to its rows do not. A source without a tree leaves a bare root.
  PropertyRoot->DeleteChildren();
  if (o.PropertyRoot) PropertyRoot->DuplicateChildrenOf(o.PropertyRoot, 0);
}

// Deletes the old tree, so pointers into it are invalid afterwards. The new root is its own root
// and belongs to the record, which frees it in DeletePropertyTree.
CProperty* mySWF::CreateRootProperty(CPrjItem* pageItem, const CString& name) {
  DeletePropertyTree();
  PropertyRoot = new CProperty(0, name, name, 0);
  PropertyRoot->SetRoot(PropertyRoot);
  PropertyRoot->SetLinkedChild(this);
  PropertyRoot->SetPageItem(pageItem);
  return PropertyRoot;
}

void mySWF::DeletePropertyTree() {
  if (!PropertyRoot) return;
  PropertyRoot->DeleteChildren();
  delete PropertyRoot;
  // Null marks the tree as gone, which makes a second call harmless.
  PropertyRoot = nullptr;
}

// A null source removes this record's tree as well.
void mySWF::CloneProperties(const CProperty* source) {
  if (!source) {
    DeletePropertyTree();
    return;
  }
  CProperty* root = CreateRootProperty(PageItem, source->GetName());
  root->DuplicateChildrenOf(source, 0);
  root->CopyFrom(*source);
  // Set again after CopyFrom, so that the root ends up linked to this record whatever was copied
  // over it.
  root->SetLinkedChild(this);
}

// Keys are rebuilt from the bottom up. Only children of kind 0, 32 and 44 are descended into;
// nodes below other kinds keep the key they have, and so does the node passed in.
void mySWF::AssignUniquePropId(CProperty* node) {
  if (!node) return;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* child = node->GetChildAt(i);
    const int kind = child->GetKind();
    if (kind == 0 || kind == 32 || kind == 44) AssignUniquePropId(child);
    child->SetKey(child->BuildKey("."));
  }
}

// PropertyRoot must exist; both callers in Serialize create it first. The keys are rebuilt last,
// once the links are set.
void mySWF::LinkTree() {
  PropertyRoot->SetLinkedChild(this);
  PropertyRoot->SetLinkedObjectRecursive(this, PageItem);
  AssignUniquePropId(PropertyRoot);
}

// One function for both directions. The markers and the extended fields exist only from
// kSwfMarkerVersion on, and the same test guards them in both halves, so older files stay aligned.
void mySWF::Serialize(CArchive& ar) {
  const bool marked = ar.Context().fileVersion >= kSwfMarkerVersion;
  CString marker;
  try {
    if (ar.IsStoring()) {
      if (marked) {
        // Id 7 gives "SWF-7-START". Reading takes the marker in to keep its place, without
        // comparing it.
        marker.Format("SWF-%d-START", SwfId);
        ar << marker;
      }
      ar << Spare1 << Spare2 << SwfId << Left << Top << Width << Height;
      ar << Name << SwfPath << ImageFile << ImagePath << FontInfo << Guid << RslPath << SpareText1 << ControlXmlPath
         << SpareText2;
      ar << IsSubpageRef << ScaleX << ScaleY;
      ar << RotatedLeft << RotatedTop << RotatedWidth << RotatedHeight << IsUserControl << ControlSize
         << GraphicSizeMultiplier;
      ar << RotatedScaleX << Visible << Locked << Spare3 << RotatedScaleY;
      ar << LegacyDataLength;
      if (LegacyDataLength > 0) {
        std::string raw = LegacyData.str();
        // The stored length rules, not the text: a length of 5 with "abc" writes the three
        // characters and two zero bytes, and a longer text is cut.
        raw.resize(static_cast<std::size_t>(LegacyDataLength), '\0');
        ar.Write(raw.data(), static_cast<UINT>(raw.size()));
      }
      if (marked) {
        ar << ExtValue1 << IsSubpageHost << IsDsp << IsDataSource << KelvoObjectId;
        for (int v : ExtValue6to12) ar << v;
        for (const CString& t : ExtText1to7) ar << t;
      }
      // A tree is written in every case, because the reading half always expects one.
      if (!PropertyRoot) CreateRootProperty(PageItem, Name);
      PropertyRoot->Serialize(ar);
      LinkTree();
      if (marked) {
        marker.Format("SWF-%d-END", SwfId);
        ar << marker;
      }
      return;
    }
    if (marked) ar >> marker;
    ar >> Spare1 >> Spare2 >> SwfId >> Left >> Top >> Width >> Height;
    ar >> Name >> SwfPath >> ImageFile >> ImagePath >> FontInfo >> Guid >> RslPath >> SpareText1 >> ControlXmlPath >>
        SpareText2;
    ar >> IsSubpageRef >> ScaleX >> ScaleY;
    ar >> RotatedLeft >> RotatedTop >> RotatedWidth >> RotatedHeight >> IsUserControl >> ControlSize >>
        GraphicSizeMultiplier;
    ar >> RotatedScaleX >> Visible >> Locked >> Spare3 >> RotatedScaleY;
    ar >> LegacyDataLength;
    LegacyData.Empty();
    // A negative length is refused, and a positive one is put to the archive before a string of
    // that size is allocated.
    if (LegacyDataLength < 0) throw CArchiveException(CArchiveException::badIndex);
    if (LegacyDataLength > 0) {
      ar.CheckAvailable(static_cast<ULONGLONG>(LegacyDataLength), "the record's legacy data");
      std::string raw(static_cast<std::size_t>(LegacyDataLength), '\0');
      ar.EnsureRead(raw.data(), raw.size());
      LegacyData = CString(std::move(raw));
    }
    if (marked) {
      ar >> ExtValue1 >> IsSubpageHost >> IsDsp >> IsDataSource >> KelvoObjectId;
      for (int& v : ExtValue6to12) ar >> v;
      for (CString& t : ExtText1to7) ar >> t;
    }
    // Comes after the fields are read, since the root takes its name from Name.
    CreateRootProperty(PageItem, Name);
    // A Guid that holds property markup is no identifier and is emptied.
    if (Guid.Find("<Properties") >= 0) Guid.Empty();
    // Index 4 is the fifth text: it is read to keep the order of the stream, but its value is not
    // kept.
    ExtText1to7[4].Empty();
    // A font text without "|#" has no colour part, so the default replaces the whole of it.
    if (FontInfo.Find("|#") < 0) FontInfo = kDefaultFontInfo;
    PropertyRoot->Serialize(ar);
    LinkTree();
    if (marked) ar >> marker;
  } catch (...) {
    // Serves reading and writing alike: the failure's text is logged if there is a log and noted
    // on the archive, then the same exception goes on to the caller.
    const CString text = qv::model::RecordFailureText(ar, Name);
    if (m_log) m_log(text);
    qv::model::NoteRecordFailure(ar, text);
    throw;
  }
}
