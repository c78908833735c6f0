// The theme record: construction, its archive form, the theme file, the
// object types of the panel type and the conversion to another panel type.
#include "qvthemes/theme.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

#include "qvarchive/file.h"
#include "qvarchive/tagged.h"
#include "qvcore/atomicfile.h"
#include "qvcore/paths.h"
#include "qvcore/stringtable.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/objectlooks.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themeres.h"

IMPLEMENT_SERIAL(CTheme, CObject, VERSIONABLE_SCHEMA | 102)

namespace {

// The largest theme file read (its graphics included).
constexpr std::streamoff kMaxThemeFile = 256ll << 20;

// Sets the archive's tagged switch (every style then reads and writes its
// tagged record) for a scope.
class RecordScope {
 public:
  // The destructor puts the old switch back even when reading or writing throws, so whatever else
  // uses the same archive afterwards does not inherit the theme's tagged form.
  explicit RecordScope(CArchive& ar) : m_ar(ar), m_tagged(ar.Context().taggedFormat) {
    ar.Context().taggedFormat = true;
  }
  ~RecordScope() { m_ar.Context().taggedFormat = m_tagged; }
  RecordScope(const RecordScope&) = delete;
  RecordScope& operator=(const RecordScope&) = delete;

 private:
  CArchive& m_ar;
  bool m_tagged;
};

[[noreturn]] void Damaged(const CArchive& ar, const char* what) {
  throw CArchiveException(CArchiveException::badSchema, ar.m_strFileName, what);
}

// A count read from the record, refused when it is negative or when its
// items (each at least minBytes long) cannot all be in the rest.
int CheckedCount(CArchive& ar, int count, ULONGLONG minBytes, const char* what) {
  // With minBytes 8, a count of 1000 needs 8000 bytes, so it is refused when 7999 remain. The
  // product is formed in 64 bits, where an int count times these small sizes cannot overflow.
  // Checking before the loops keeps a damaged count from driving them.
  if (count < 0) Damaged(ar, what);
  if (static_cast<ULONGLONG>(count) * minBytes > ar.BytesRemaining()) Damaged(ar, what);
  return count;
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------------

CTheme::CTheme() = default;

// The style and graphic lists hold plain pointers, so the theme has to delete the objects itself.
// Whoever moves objects to another theme must empty this one's lists first, as Load does with its
// temporary theme.
CTheme::~CTheme() {
  DeleteStyles();
  DeleteGraphics();
  DeleteObjectTypes();
}

// Keeps the full path and the bare file name in step; setting only one of the members would let
// them disagree.
void CTheme::SetLayoutFile(const CString& path) {
  m_strLayoutFile = path;
  m_strLayoutFileName = CPathName(path).GetFileName();
}

// ---- Object types ----------------------------------------------------------------------------

CString CTheme::GetObjectTypeName(int objectId) {
  return qv::LoadStringOrEmpty(static_cast<UINT>(qv::model::kTypeNameBaseId + objectId));
}

int CTheme::GetPanelCode(const CString& panelType) { return qvpanelcaps::PanelRef(panelType).GetPanelCode(); }

const qvpanelcaps::PanelRef& CTheme::GetPanel() const {
  // The panel reference is cached and renewed when the type name has changed, so code that assigns
  // m_strPanelType directly needs no extra step. The returned reference shows the new panel after
  // the next call, so do not hold it across a change of type.
  if (m_panel.Name() != m_strPanelType) m_panel = qvpanelcaps::PanelRef(m_strPanelType);
  return m_panel;
}

void CTheme::DeleteObjectTypes() { m_objectTypes.clear(); }

// Rebuilds the list from m_strPanelType, so it has to run again after every change of that member.
// Panel code 2 gets the two web page kinds, codes 5 and 8 get the page alone, and other codes get
// page and subpage. The object kinds of the panel follow.
void CTheme::BuildObjectTypes() {
  DeleteObjectTypes();
  auto add = [&](int themeType, int objectId, const CString& name) {
    auto type = std::make_unique<_OBJECTTYPE>();
    type->themeType = themeType;
    type->panelObjectId = objectId;
    type->name = name;
    m_objectTypes.push_back(std::move(type));
  };
  const int code = GetPanelCode(m_strPanelType);
  if (code == 2) {
    add(qv::themes::kThemeWebPage, -1, "Web Page");
    add(qv::themes::kThemeWebSubpage, -1, "Web Subpage");
  } else {
    add(qv::themes::kThemePage, -1, "Page");
    if (code != 5 && code != 8) add(qv::themes::kThemeSubpage, -1, "Subpage");
  }
  const qvpanelcaps::PanelRef& panel = GetPanel();
  if (!panel.IsValid()) {
    // The panel library does not know the panel type: the theme keeps the
    // page kinds only.
    m_strLastError.Format("NVPANEL, Theme, line 974, error %d: the panel library does not know the panel type %s",
                          PNL_ERR_UNKNOWN_PANEL, m_strPanelType.GetString());
    return;
  }
  const int first = panel.GetFirstObjectID();
  if (first == 0) {
    // A panel whose database entry lists no object kinds says nothing
    // against any kind (its projects keep objects of every kind): its
    // themes have every kind of the table.
    for (int id = 1; id <= qv::themes::kLastObjectId; ++id) {
      // Ids in neither kind table are passed over: id 20 adds theme type 31, id 1 adds nothing.
      const int themeType = qv::themes::ThemeTypeOfClassId(id);
      if (themeType != -1) add(themeType, id, GetObjectTypeName(id));
    }
  }
  // Does not run when first is 0, so the full table added above is not doubled. GetNextObjectID
  // takes no id and continues the walk that GetFirstObjectID began, so no other walk of this panel
  // may come between.
  for (int id = first; id != 0; id = panel.GetNextObjectID()) {
    const int themeType = qv::themes::ThemeTypeOfClassId(id);
    if (themeType != -1) add(themeType, id, GetObjectTypeName(id));
  }
}

// Answers from the list BuildObjectTypes made; while that list is empty, no kind is supported.
BOOL CTheme::IsObjectTypeSupported(int themeType) const {
  for (const auto& type : m_objectTypes)
    if (type->themeType == themeType) return TRUE;
  return FALSE;
}

// Compares names exactly, including case, and returns -1 when none matches.
int CTheme::FindObjectType(const CString& name) const {
  for (const auto& type : m_objectTypes)
    if (type->name == name) return type->themeType;
  return -1;
}

// ---- Record --------------------------------------------------------------------------------------

int CTheme::GetFieldCount(int version) {
  // Also stores the version, which WriteRecord writes right after the count. The fixed part is the
  // count itself, version, panel type, name, layout file and the two list counts (7), then the
  // description (8) and the panel id (9). Two styles and three graphics give 12 at version 2400,
  // 13 at 3203 and 14 at 3500.
  m_nFileVersion = version;
  // As unsigned, a negative version is larger than every limit below and gets the longest record.
  const unsigned v = static_cast<unsigned>(m_nFileVersion);
  const int items = static_cast<int>(m_styles.GetCount() + m_graphics.GetCount());
  if (v >= 3500) return items + 9;
  if (v >= 3203) return items + 8;
  if (v >= 2400) return items + 7;
  return 0;
}

void CTheme::Serialize(CArchive& ar) {
  // Kept before reading, because ReadRecord replaces the member with the panel type of the record;
  // the difference between the two is what starts a conversion afterwards.
  const CString requested = m_strPanelType;
  RecordScope scope(ar);
  try {
    if (ar.IsStoring())
      WriteRecord(ar);
    else
      ReadRecord(ar, requested);
  } catch (const CException&) {
    // A failed read may have switched the theme to the record's panel type already. The closing
    // step therefore runs here too and brings what was read back to the requested type before the
    // error goes on to the caller.
    OnSerializeDone(ar, requested, m_strPanelType);
    throw;
  }
  OnSerializeDone(ar, requested, m_strPanelType);
}

void CTheme::WriteRecord(CArchive& ar) {
  // Must come before the version is written, since GetFieldCount sets m_nFileVersion.
  const int count = GetFieldCount(qv::model::WrittenVersion(ar));
  qv::WriteTaggedCount(ar, count);
  qv::WriteTaggedVersion(ar, m_nFileVersion);
  qv::WriteTaggedString(ar, m_strPanelType);
  qv::WriteTaggedString(ar, m_strName);
  qv::WriteTaggedString(ar, m_strLayoutFile);
  qv::WriteTaggedCount(ar, static_cast<int>(m_styles.GetCount()));
  for (POSITION pos = m_styles.GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(m_styles.GetNext(pos));
    // Two plain ints stand before each style, 8 bytes in all, which is the minimum ReadRecord
    // assumes for each one. ReadStyles takes them back in the same order.
    ar << qv::themes::ThemeTypeOf(*style) << qv::themes::StyleFieldCount(*style, qv::model::WrittenVersion(ar));
    style->Serialize(ar);
  }
  qv::WriteTaggedCount(ar, static_cast<int>(m_graphics.GetCount()));
  for (POSITION pos = m_graphics.GetHeadPosition(); pos;) {
    auto* graphic = static_cast<CThemeRes*>(m_graphics.GetNext(pos));
    qv::WriteTaggedNested(ar, graphic->GetFieldCount(qv::model::WrittenVersion(ar)));
    graphic->Serialize(ar);
  }
  // The fields the count announces: the description from 3203, the panel
  // id from 3500 (all of them when the count is 0).
  const int fixed = count - static_cast<int>(m_styles.GetCount() + m_graphics.GetCount());
  if (count <= 0 || fixed >= 8) qv::WriteTaggedString(ar, m_strDescription);
  if (count <= 0 || fixed >= 9) {
    // Looked up anew at each writing, so the stored id belongs to the present panel type and not
    // to the one last read.
    m_nPanelId = pnlGetPanelIDForPanel(m_strPanelType);
    qv::WriteTaggedCount(ar, m_nPanelId);
  }
}

// Reads in the order of WriteRecord and keeps in read how many fields have gone by, a style or
// graphic counting as one. Comparing that with the stored count tells where an older record ends.
// Members change as reading proceeds, so an exception leaves the theme partly read; Load avoids
// this by reading into a separate theme.
void CTheme::ReadRecord(CArchive& ar, const CString& requested) {
  m_readReport.clear();
  m_bReadDamaged = FALSE;
  const int stored = qv::ReadTaggedInt(ar);
  m_nFileVersion = qv::ReadTaggedInt(ar);
  m_strPanelType = qv::ReadTaggedString(ar);
  m_strName = qv::ReadTaggedString(ar);
  SetLayoutFile(qv::ReadTaggedString(ar));
  // The count itself, the version, the panel type, the name and the layout file.
  int read = 5;
  // A panel type set for reading takes precedence over the stored one.
  if (!m_strReadPanelType.IsEmpty()) m_strPanelType = m_strReadPanelType;
  DeleteStyles();
  if (m_strPanelType != requested) {
    char initial[100] = {};
    // A stored type that is merely this property's initial value for the requested panel is taken
    // as the requested type, so at this point it gives no reason for a conversion.
    if (pnlGetPropInitialValue(90856, initial, sizeof initial, 1, 0, requested) == 2 && m_strPanelType == initial)
      m_strPanelType = requested;
  }
  // The object types have to match the panel type just read before any style is created.
  // Conversion to the requested type comes only after the whole record has been read.
  if (m_objectTypes.empty() || m_strPanelType != requested) BuildObjectTypes();

  // Each style takes at least its kind and field count.
  const int styles = CheckedCount(ar, qv::ReadTaggedInt(ar), 8, "the theme's count of styles exceeds its data");
  ++read;
  ReadStyles(ar, styles);
  read += styles;
  PropagateStyleNames();
  DeleteGraphics();
  // Each graphic takes at least its nested tag and count.
  const int graphics = CheckedCount(ar, qv::ReadTaggedInt(ar), 8, "the theme's count of graphics exceeds its data");
  ++read;
  for (int i = 0; i < graphics; ++i) {
    qv::ReadTaggedInt(ar);  // the graphic's field count
    // Counted before the graphic is judged, so one that is left out below still counts as a field
    // and the comparison with the stored count holds.
    ++read;
    auto graphic = std::make_unique<CThemeRes>();
    graphic->Serialize(ar);
    if (graphic->IsDamaged()) {
      Report("The theme graphic \"" + graphic->GetName() + "\" holds an image that cannot be read.", TRUE);
      continue;
    }
    if (graphic->GetName().IsEmpty() || !graphic->HasImage()) {
      if (!graphic->GetName().IsEmpty())
        Report("The theme graphic \"" + graphic->GetName() + "\" holds no image.", FALSE);
      continue;
    }
    m_graphics.AddTail(graphic.release());
  }
  if (stored > 0 && read > stored) Damaged(ar, "the theme's field count is smaller than its styles and graphics");
  // With two styles and three graphics, read is 5 + 1 + 2 + 1 + 3 = 12 here. A stored count of 12
  // ends the record, 13 has the description still to come, and 14 the panel id too. A stored count
  // of 0 matches nowhere, so every field is read, just as WriteRecord writes them all in that
  // case.
  if (read == stored) return;
  m_strDescription = qv::ReadTaggedString(ar);
  if (++read == stored) return;
  m_nPanelId = qv::ReadTaggedInt(ar);
  ++read;
  char name[PNL_TEXT_SIZE] = {};
  // The stored id names the panel, unless the stored panel type was kept
  // under that id before it got an id of its own (two panels once shared
  // one), as a project's does.
  if (m_nPanelId > 0 && !pnlIsFormerPanelID(m_strPanelType, m_nPanelId) &&
      pnlGetPanelNameFromID(name, m_nPanelId, sizeof name) && name[0])
    m_strPanelType = name;
  // A longer record may hold further fields; they are passed over so that the archive stands
  // behind the theme.
  SkipExtraArchiveFields(ar, read, stored, 1);
}

void CTheme::ReadStyles(CArchive& ar, int count) {
  for (int i = 0; i < count; ++i) {
    int themeType = 0;
    int fields = 0;
    ar >> themeType >> fields;
    ReadStyle(ar, themeType, fields);
  }
}

// Returns the style, which m_styles owns, or null when it was left out. In both cases the archive
// then stands at the next style, because the record was copied out before anything was decided
// about it.
CDrawObj* CTheme::ReadStyle(CArchive& ar, int themeType, int fields) {
  // Every field takes at least its tag.
  CheckedCount(ar, fields, 4, "a theme style's field count exceeds the data");
  if (qv::themes::HasPlainRecordPart(themeType)) return ReadStyleInPlace(ar, themeType);
  // The style's record is taken out whole, so that a style whose record is
  // damaged is left out alone.
  CMemFile copy;
  {
    CArchive out(&copy, CArchive::store);
    // Carries the file version and the tagged switch raised by RecordScope over to the copy; the
    // reading archive below gets them the same way. Without them the style would be read in
    // another form than it was written in.
    out.Context() = ar.Context();
    CopyArchiveFields(ar, out, fields);
    out.Close();
  }
  const std::vector<BYTE> record = copy.Detach();
  // The new style is already in m_styles when it comes back, which is why a failed read has to
  // take it out again.
  CDrawObj* style = CreateStyle(themeType, CString(), FALSE);
  if (!style) {
    ReportStyleLeftOut(themeType);
    return nullptr;
  }
  try {
    CMemFile file(record.data(), record.size());
    CArchive in(&file, CArchive::load);
    in.Context() = ar.Context();
    in.m_strFileName = ar.m_strFileName;
    in.m_pDocument = ar.m_pDocument;
    style->Serialize(in);
  } catch (const CException& e) {
    // Off the list first, deleted last: the list must not keep a pointer to a deleted style, and
    // the report still needs its type name.
    m_styles.RemoveAt(m_styles.Find(style));
    Report("A theme style \"" + style->GetTypeName() + "\" could not be read and was left out (" + e.GetErrorMessage() +
               ").",
           TRUE);
    delete style;
    return nullptr;
  }
  // The style entered the list before its values were known, so its place is determined again now.
  ResortStyle(style);
  return style;
}

// Reads directly from the theme's archive, so unlike in ReadStyle a failure cannot be confined to
// one style and is passed on. ReadStyle sends only kind 68 here, for which NewStyleObject finds
// class id 15.
CDrawObj* CTheme::ReadStyleInPlace(CArchive& ar, int themeType) {
  CDrawObj* style = CreateStyle(themeType, CString(), FALSE);
  // A style the theme does not take is read into an object of its kind
  // all the same: only reading it finds where it ends.
  std::unique_ptr<CDrawObj> passedOver;
  if (!style) {
    passedOver.reset(qv::themes::NewStyleObject(themeType, GetPanel()));
    ReportStyleLeftOut(themeType);
  }
  CDrawObj* reader = style ? style : passedOver.get();
  try {
    reader->Serialize(ar);
  } catch (const CException&) {
    // Where the record ends is not known: the rest of the theme cannot be
    // read.
    if (style) {
      m_styles.RemoveAt(m_styles.Find(style));
      delete style;
    }
    throw;
  }
  if (!style) return nullptr;
  ResortStyle(style);
  return style;
}

void CTheme::ReportStyleLeftOut(int themeType) {
  CString text;
  // Only kinds a style can be made for blame the panel type. Kind 69 has no style class, so it
  // gets the second text whatever the panel.
  if (qv::themes::IsStyleClassType(themeType))
    text.Format("A theme style of kind %d was left out: the panel type %s has no such objects.", themeType,
                m_strPanelType.GetString());
  else
    text.Format("A theme style of kind %d was left out: this program has no styles of that kind.", themeType);
  Report(text, FALSE);
}

void CTheme::OnSerializeDone(CArchive& ar, const CString& requested, const CString& current) {
  if (!ar.IsLoading()) return;
  // The conversion goes from the type read to the type the theme had before. It precedes the
  // export of the web graphics, which thus works on the converted theme.
  if (requested != current) ConvertPanelType(requested, current);
  if (!m_bKeepsCurrentPanelType) ExportWebGraphics();
}

// ---- Panel-type conversion --------------------------------------------------------------------

void CTheme::ConvertPanelType(const CString& target, const CString& source) {
  // Walks from the tail. GetPrev moves pos on before the entry at the kept position is removed, so
  // the removal does not disturb the walk.
  for (POSITION pos = m_styles.GetTailPosition(); pos;) {
    const POSITION at = pos;
    auto* style = static_cast<CDrawObj*>(m_styles.GetPrev(pos));
    if (ConvertStyle(style, target, source)) continue;
    m_styles.RemoveAt(at);
    // The image names have to be collected while the style still exists; UpdateStyleGraphics
    // receives them before the style is deleted.
    CStringArray names;
    qv::themes::CollectImageNames(*style, names);
    UpdateStyleGraphics(style, &names, FALSE);
    delete style;
  }
  // Drops the styles whose kind the target lacks, so the image conversion below only meets styles
  // that stay.
  ChangePanelType(target);
  if (GetPanelCode(target) == 2) {
    // Graphics and the names in the styles have to change together, since a style refers to its
    // image by name: "face.png" in a state becomes "face.jpg".
    ConvertGraphicsToJpeg();
    for (POSITION pos = m_styles.GetHeadPosition(); pos;)
      qv::themes::ConvertImageNamesToJpeg(*static_cast<CDrawObj*>(m_styles.GetNext(pos)));
  }
}

// FALSE tells ConvertPanelType to remove the style. Every style of a theme coming from panel code
// 2 is refused when the type changes, so such a theme keeps none of them.
BOOL CTheme::ConvertStyle(CDrawObj* style, const CString& target, const CString& source) {
  if (target == source) return TRUE;
  const int sourceCode = GetPanelCode(source);
  if (sourceCode == 2) return FALSE;
  const int targetCode = GetPanelCode(target);
  // The style is checked as a style of the target.
  style->SetMadeForPanel(qvpanelcaps::PanelRef(target));
  style->CheckPanelSupport(targetCode, 0, 0, target, sourceCode, 0, 0, source, 1);
  return TRUE;
}

void CTheme::ChangePanelType(const CString& target) {
  // Set first, because both BuildObjectTypes and GetPanel work from this member.
  m_strPanelType = target;
  BuildObjectTypes();
  for (POSITION pos = m_styles.GetTailPosition(); pos;) {
    const POSITION at = pos;
    auto* style = static_cast<CDrawObj*>(m_styles.GetPrev(pos));
    // The styles kept are the target's now.
    style->SetMadeForPanel(GetPanel());
    if (IsObjectTypeSupported(qv::themes::ThemeTypeOf(*style))) continue;
    m_styles.RemoveAt(at);
    CStringArray names;
    qv::themes::CollectImageNames(*style, names);
    UpdateStyleGraphics(style, &names, FALSE);
    delete style;
  }
}

// ---- Theme file ---------------------------------------------------------------------------------

BOOL CTheme::IsValidFileName(const CString& name) {
  // The name becomes part of a path, so separators and the two dot names, which would lead to
  // another folder, are refused along with other special characters.
  if (name.IsEmpty() || name == "." || name == "..") return FALSE;
  for (const char c : {'/', '\\', '|', ':', '*', '?', '"', '<', '>', '#'})
    if (name.Find(c) >= 0) return FALSE;
  return TRUE;
}

// An empty folder stands for the theme folder of the panel type. An empty result means that the
// name cannot be a file name or that there is no folder; callers test for it before touching the
// disk. A theme "Blue" gives the file "Blue.thm".
CString CTheme::ThemeFilePath(const CString& folder) const {
  if (!IsValidFileName(m_strName)) return CString();
  const CString f = folder.IsEmpty() ? GetThemeFolder(m_strPanelType) : folder;
  if (f.IsEmpty()) return CString();
  return qv::JoinPath(f, m_strName + ".thm");
}

BOOL CTheme::FileExists(const CString& folder) const {
  const CString path = ThemeFilePath(folder);
  return !path.IsEmpty() && FolderExists(path, FALSE);
}

// Reads the file named after the theme and replaces the contents only once all of it has been
// accepted. On FALSE the theme keeps its styles and graphics, and m_strLastError holds the reason.
BOOL CTheme::Load(const CString& folder) {
  m_strLastError.Empty();
  if (folder.IsEmpty() && !GetProgramThemes()) {
    m_strLastError = "The theme \"" + m_strName + "\" is read from no theme library: no program handed it one.";
    return FALSE;
  }
  const CString path = ThemeFilePath(folder);
  if (path.IsEmpty()) {
    m_strLastError = "The theme \"" + m_strName + "\" cannot be a theme file of panel type " + m_strPanelType + ".";
    return FALSE;
  }
  std::ifstream in(qv::NativePath(path), std::ios::binary);
  if (!in) {
    m_strLastError = "The theme file " + path + " cannot be opened: " + std::strerror(errno);
    return FALSE;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  in.seekg(0, std::ios::beg);
  // A failed tellg answers -1, which has to be caught before the length is turned into a size_t,
  // where it would become a huge number.
  if (length < 0 || length > kMaxThemeFile) {
    m_strLastError = "The theme file " + path + " is too large to be a theme.";
    return FALSE;
  }
  std::vector<BYTE> bytes(static_cast<size_t>(length));
  if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) {
    m_strLastError = "The theme file " + path + " cannot be read.";
    return FALSE;
  }
  // Read into a theme of its own: this one changes only when the whole file
  // has been read.
  CTheme read;
  read.m_pProgramThemes = GetProgramThemes();
  // This becomes the requested type inside Serialize, so a file made for another panel type is
  // converted to this theme's type while it is read.
  read.m_strPanelType = m_strPanelType;
  read.m_strName = m_strName;
  read.m_strReadPanelType = m_strReadPanelType;
  read.m_bKeepsCurrentPanelType = m_bKeepsCurrentPanelType;
  try {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_strFileName = path;
    // WriteThemeFile sets the same version on its archive, so both directions work with the same
    // setting.
    ar.Context().fileVersion = qv::model::WrittenVersion(ar);
    read.Serialize(ar);
  } catch (const CException& e) {
    m_strLastError = "The theme file " + path + " is damaged and cannot be read (" + e.GetErrorMessage() + ").";
    return FALSE;
  }
  // ReadRecord goes on after a damaged graphic or style and only notes it. For a theme file that
  // is not enough: the whole load is refused, so that a later Save cannot replace the file with a
  // theme that lacks those parts.
  if (read.m_bReadDamaged) {
    for (const CString& line : read.m_readReport) {
      m_strLastError = "The theme file " + path + " is damaged and cannot be read: " + line;
      break;
    }
    return FALSE;
  }
  DeleteStyles();
  DeleteGraphics();
  m_styles.AddTail(&read.m_styles);
  // AddTail copied only the pointers. The temporary theme has to forget them, or its destructor
  // would delete the styles now owned here; the same goes for the graphics below.
  read.m_styles.RemoveAll();
  // The styles were made by the temporary theme, which ends with this function, so this theme
  // becomes their dialog holder.
  for (POSITION pos = m_styles.GetHeadPosition(); pos;)
    static_cast<CDrawObj*>(m_styles.GetNext(pos))->SetDialogHolder(this);
  m_graphics.AddTail(&read.m_graphics);
  read.m_graphics.RemoveAll();
  m_objectTypes = std::move(read.m_objectTypes);
  m_strPanelType = read.m_strPanelType;
  m_strDescription = read.m_strDescription;
  m_strLayoutFile = read.m_strLayoutFile;
  m_strLayoutFileName = read.m_strLayoutFileName;
  m_nFileVersion = read.m_nFileVersion;
  m_nPanelId = read.m_nPanelId;
  m_readReport = read.m_readReport;
  m_bReadDamaged = FALSE;
  // The theme keeps the name it was loaded by, so that saving it writes
  // the file it came from.
  return TRUE;
}

BOOL CTheme::Save(const CString& folder) {
  m_strLastError.Empty();
  if (m_strName.IsEmpty()) return FALSE;
  if (folder.IsEmpty() && !GetProgramThemes()) {
    m_strLastError = "The theme \"" + m_strName + "\" is written to no theme library: no program handed it one.";
    return FALSE;
  }
  // Chosen by the same rule as in ThemeFilePath; it is needed separately because the folder may
  // have to be made first.
  const CString f = folder.IsEmpty() ? GetThemeFolder(m_strPanelType) : folder;
  const CString path = ThemeFilePath(folder);
  if (f.IsEmpty() || path.IsEmpty()) {
    m_strLastError = "The theme \"" + m_strName + "\" cannot be a theme file of panel type " + m_strPanelType + ".";
    return FALSE;
  }
  if (!FolderExists(f, TRUE) && mkdir32(f) != 0) {
    m_strLastError = "The theme folder " + f + " cannot be made: " + std::strerror(errno);
    return FALSE;
  }
  const std::string native = qv::NativePath(path);
  // A file without any write permission is the read-only file of the
  // library (whoever may write it anyway).
  struct stat current {};
  // Tests the write bits of owner, group and others together: mode 0444 leaves 0 and leads to the
  // question, 0644 does not. A file that does not exist yet fails the stat call and is simply
  // written.
  if (::stat(native.c_str(), &current) == 0 && (current.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    // With m_bNoPrompt set the answer counts as yes and no box appears.
    const BOOL yes =
        m_bNoPrompt || AppMessageBox(
                           "Cannot update current Theme file.\nFile might be set to Read Only.\nSet it back "
                           "to Normal (write) ?",
                           MB_YESNO | MB_ICONWARNING) == IDYES;
    if (!yes) {
      m_strLastError = "The theme file " + path + " is read-only.";
      return FALSE;
    }
    // Adds only the owner's write bit and keeps the rest, so 0444 becomes 0644.
    if (::chmod(native.c_str(), current.st_mode | S_IWUSR) != 0) {
      m_strLastError = "The theme file " + path + " cannot be made writable: " + std::strerror(errno);
      return FALSE;
    }
  }
  return WriteThemeFile(path);
}

// The theme is first serialized into memory, so an error while building the record leaves the file
// on disk as it was.
BOOL CTheme::WriteThemeFile(const CString& path) {
  std::vector<BYTE> bytes;
  try {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar.m_strFileName = path;
      ar.Context().fileVersion = qv::model::WrittenVersion(ar);
      Serialize(ar);
      // Closed inside the block, so the file holds the complete record before Detach takes the
      // bytes.
      ar.Close();
    }
    bytes = file.Detach();
  } catch (const CException& e) {
    m_strLastError = "The theme " + m_strName + " cannot be written: " + e.GetErrorMessage();
    return FALSE;
  }
  // The new file takes the old one's place only when it is complete.
  const std::string_view written(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // An empty message means success; any other text is passed on as the last error.
  if (const std::string message = qv::WriteFileAtomically(qv::NativePath(path), written); !message.empty()) {
    m_strLastError = message.c_str();
    return FALSE;
  }
  return TRUE;
}
