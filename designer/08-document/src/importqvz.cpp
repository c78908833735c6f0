/*
 * Reads the XML description of a project into a CPrjDoc: first the text is loaded and parsed, then
 * the project's own properties are filled, then its pages and their controls are made. Visit walks
 * the elements and hands pages and controls on, while ReadProperties goes the other way round: it
 * takes each visible property row and looks for its element, so elements without a row are
 * ignored. Subpage references wait until the pages exist. Tick is called all along the way, and
 * once it reports a cancel the import stops and leaves what it has already made.
 */
#include "qvdocument/importqvz.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvcore/codec.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvkelvo/flashobj.h"
#include "qvkelvo/themesinfo.h"
#include "qvproperties/property.h"
#include "qvxml/xmlread.h"

namespace fs = std::filesystem;

namespace {

// Put before a page number that ConvertValue cannot resolve, as in ~unresolved~:7.
// ResolveImportedPageFlips takes the number after the first colon, so the mark itself must contain
// none.
constexpr const char* kUnresolved = "~unresolved~";

CString TextOf(const TiXmlElement* element) {
  // GetText gives null for an element that does not begin with text, so a missing element and an
  // empty one both come out as an empty string.
  const char* text = element ? element->GetText() : nullptr;
  return CString(text ? text : "");
}

// The document node is no element and gives an empty name, so the root element has an empty parent
// name in Visit.
CString NameOf(const TiXmlNode* node) { return CString(node && node->ToElement() ? node->Value() : ""); }

// The element a row writes: its tag (the XML tag, else its label), a
// list item's name cut before its attributes, a value's without blanks.
CString ElementNameOf(const CProperty* row) {
  CString tag = row->GetXmlTag().IsEmpty() ? row->GetDisplayName() : row->GetXmlTag();
  const int kind = row->GetKind();
  if (kind == 0 || kind == 44 || kind == 51) {
    const int blank = tag.Find(' ');
    // A list item labelled Item uid="3" with attributes is written as Item, while a value labelled
    // Font Size is written as FontSize.
    if (!row->GetAttributes().IsEmpty() && blank > 0) tag = tag.Left(blank);
  } else {
    tag.Remove(' ');
  }
  return tag;
}

// The uid a list item carries (its attributes', else its label's); empty
// for a row that is no list item.
CString UidOf(const CProperty* row) {
  for (const CString& text : {row->GetAttributes(), row->GetDisplayName()}) {
    const int at = text.Find("uid=\"");
    if (at < 0) continue;
    // The 5 is the length of uid=" so for uid="12" the text taken is 12. An empty uid is passed
    // over and the next text is tried.
    const int end = text.Find('"', at + 5);
    if (end > at + 5) return text.Mid(at + 5, end - at - 5);
  }
  return CString();
}

// Elements of another record inside a record's element: a page's
// controls, the project's pages.
bool IsOtherRecords(const TiXmlElement* element) {
  const CString name = NameOf(element);
  return name == "Children" || name == "Pages";
}

const TiXmlElement* MatchingChild(const TiXmlNode* parent, const CString& name, const CString& uid) {
  for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (name != e->Value() || IsOtherRecords(e)) continue;
    // Without a uid the first element of the name is taken. With one, name and uid must both fit,
    // which tells the items of a list apart.
    if (!uid.IsEmpty()) {
      const char* own = e->Attribute("uid");
      if (!own || uid != own) continue;
    }
    return e;
  }
  return nullptr;
}

// The first element of the name below `node`, depth first, leaving out
// the records nested in it.
const TiXmlElement* FirstBelow(const TiXmlNode* node, const char* name) {
  for (const TiXmlElement* e = node ? node->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
    if (IsOtherRecords(e)) continue;
    if (std::string(e->Value()) == name) return e;
    if (const TiXmlElement* found = FirstBelow(e, name)) return found;
  }
  return nullptr;
}

// A text that holds "<HTML ": each COLOR="# followed by eight characters
// up to its closing quote loses the first two (the alpha part).
CString DropHtmlColourAlpha(CString text) {
  if (text.Find("<HTML ") < 0) return text;
  const CString mark = "COLOR=\"#";
  int at = text.Find(mark);
  while (at >= 0) {
    const int start = at + mark.GetLength();
    const int close = text.Find('"', start);
    // COLOR="#FF336699" becomes COLOR="#336699". Without a closing quote Find gives -1, the
    // difference is negative and nothing is cut.
    if (close - start == 8) text = text.Left(start) + text.Mid(start + 2);
    at = text.Find(mark, start);
  }
  return text;
}

bool ParseRgbText(const CString& text, COLORREF& colour) {
  int r = 0, g = 0, b = 0;
  // sscanf counts only the three numbers, so a missing closing bracket goes unnoticed. The colour
  // is left untouched when the text is refused.
  if (std::sscanf(text.GetString(), "RGB(%d,%d,%d)", &r, &g, &b) != 3) return false;
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return false;
  colour = RGB(r, g, b);
  return true;
}

// A list's count row read as `count`: the list it counts (its template
// beside the row or inside a group beside it) grows to that many items.
void GrowCountedList(CProperty* count) {
  CProperty* parent = count->GetParent();
  if (!parent) return;
  // A count of 0 or a text that is no number leaves the list as it is.
  const int wanted = std::atoi(count->GetValue().GetString());
  if (wanted < 1) return;
  CProperty* list = nullptr;
  CProperty* pattern = nullptr;
  auto look = [&](CProperty* group) {
    for (int i = 0; i < group->GetChildCount() && !pattern; ++i)
      if (group->GetChildAt(i)->GetCountPropertyName() == count->GetDisplayName()) {
        list = group;
        pattern = group->GetChildAt(i);
      }
  };
  // The row's own siblings are searched first, then the groups among them, one level deep; the
  // first template found ends the search.
  look(parent);
  for (int i = 0; i < parent->GetChildCount() && !pattern; ++i)
    if (parent->GetChildAt(i)->IsContainer()) look(parent->GetChildAt(i));
  if (!pattern) return;
  const CString base =
      pattern->Schema().schemaName.IsEmpty() ? pattern->GetDisplayName() : pattern->Schema().schemaName;
  int items = 0;
  for (int i = 0; i < list->GetChildCount(); ++i)
    if (list->GetChildAt(i)->GetDisplayName().Find(base + " uid=\"") == 0) ++items;
  // Only the missing items are added: with 2 present and 5 wanted, n runs over 2, 3 and 4, and
  // each uid is the template's plus n.
  for (int n = items; n < wanted; ++n) {
    CProperty* item = CFlashObj::AppendListItem(list, pattern, base, pattern->Schema().uid + n, n);
    // ReadProperties passes over hidden rows, so an item that stayed hidden like its template
    // would never get its values.
    item->SetVisible(TRUE);
    item->SetReadOnly(FALSE);
    item->SetSuppressed(FALSE);
  }
  // The list does not shrink: with 3 items present and 1 wanted, the count stays 3.
  list->Schema().itemCount = std::max(wanted, items);
}

int NextFreeChildId(const CFlashContainer& container, int wanted) {
  // The wanted id is kept if no child has it; otherwise the result lies above all ids in use. With
  // children 1, 2 and 5 and a next id of 6, wanting 4 gives 4 and wanting 2 gives 6. A wanted id
  // below 1 counts as taken.
  int next = std::max(container.m_nNextChildId, 1);
  bool taken = wanted < 1;
  for (const auto& child : container.Children()) {
    next = std::max(next, child->SwfId + 1);
    taken = taken || child->SwfId == wanted;
  }
  return taken ? next : wanted;
}

// The encoding an XML declaration at the start of the text names ("" for
// none).
std::string DeclaredEncoding(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || text.compare(start, 5, "<?xml") != 0) return std::string();
  const std::size_t end = text.find("?>", start);
  const std::string declaration = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const std::size_t name = declaration.find("encoding");
  if (name == std::string::npos) return std::string();
  // The search for a quote starts at the word encoding, so the quotes of the version before it are
  // not picked up. Single and double quotes both work, and the closing one must be of the same
  // kind.
  const std::size_t quote = declaration.find_first_of("'\"", name);
  if (quote == std::string::npos) return std::string();
  const std::size_t close = declaration.find(declaration[quote], quote + 1);
  if (close == std::string::npos) return std::string();
  return declaration.substr(quote + 1, close - quote - 1);
}

}  // namespace

void IImportQvzHost::CreatePage(CPrjDoc& project, const CString& name, bool subpage) {
  project.CreatePageItem(name, subpage ? TRUE : FALSE);
}

// This default only tells whether the file exists and adds nothing to the project. With the error
// code, a path that cannot be examined gives false instead of an exception.
bool IImportQvzHost::AddImage(CPrjDoc&, const CString& path) {
  std::error_code ec;
  return fs::is_regular_file(qv::NativePath(path), ec);
}

bool IImportQvzHost::AddSound(CPrjDoc&, const CString& path) {
  std::error_code ec;
  return fs::is_regular_file(qv::NativePath(path), ec);
}

// The host starts out as the member that does nothing much, so the calls through m_pHost need no
// null check.
CImportQvz::CImportQvz() : m_pDocument(std::make_unique<TiXmlDocument>()), m_pHost(&m_noHost) {}

CImportQvz::~CImportQvz() {
  if (m_pDocument) m_pDocument->Clear();
}

BYTE CImportQvz::LoadXml(const CString& path) {
  const std::string native = qv::NativePath(path);
  std::error_code ec;
  // The size is checked before anything is read, so a file above the limit is never taken into
  // memory. A missing file shows up here as an error code.
  const auto size = fs::file_size(native, ec);
  if (ec || size > kMaxXmlBytes) return 0;
  std::ifstream in(native, std::ios::binary);
  if (!in) return 0;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return 0;
  // The compile writes the description in UTF-16 with its byte-order mark.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
    const bool little = byte(0) == 0xFF;
    std::u16string wide;
    wide.reserve(bytes.size() / 2);
    // The bytes FF FE 3C 00 give the single character 3C, the opening bracket. The mark is skipped
    // by starting at 2, and an odd byte at the end is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      wide.push_back(static_cast<char16_t>(little ? byte(i) | (byte(i + 1) << 8) : (byte(i) << 8) | byte(i + 1)));
    const CString ansi = qv::Utf16ToAnsi(wide);
    bytes.assign(ansi.GetString(), static_cast<size_t>(ansi.GetLength()));
  } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 || qv::EqualNoCase(DeclaredEncoding(bytes), "utf-8")) {
    // A description in UTF-8 (a byte-order mark or its declaration says
    // so, as the XML form of a GRN compile declares it).
    const CString ansi = qv::Utf8ToAnsi(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes);
    bytes.assign(ansi.GetString(), static_cast<size_t>(ansi.GetLength()));
  }
  // Whatever stands before the first bracket is cut off so that the parser starts on markup.
  const size_t first = bytes.find('<');
  if (first != std::string::npos) bytes.erase(0, first);
  // Elements belong to their document, so pointers into the former one, including those kept in
  // m_references, end here. The former document is gone even if the parse below fails.
  m_pDocument = std::make_unique<TiXmlDocument>();
  std::string why;
  // The text is ANSI by now whatever its declaration says, so the parser is told not to treat it
  // as UTF-8.
  if (!qv::xml::Parse(*m_pDocument, bytes, TIXML_ENCODING_LEGACY, &why)) {
    CString line;
    line.Format("File Read Error! : %s %s. Examine code at Row=%d , Col=%d.", path.GetString(),
                qv::xml::ErrorText(*m_pDocument, why).c_str(), m_pDocument->ErrorRow(), m_pDocument->ErrorCol());
    m_pHost->Output(line);
    return 0;
  }
  return 1;
}

bool CImportQvz::Tick() {
  // A cancel is remembered: the host is not asked again, and every later Tick fails, which lets
  // nested walks unwind one after the other.
  if (m_bCancelled) return false;
  if (m_pHost->IsCancelled()) {
    m_bCancelled = true;
    return false;
  }
  m_pHost->PumpMessages();
  return true;
}

CString CImportQvz::GetValue(const CString& elementName) {
  m_strWantedName = elementName;
  m_strFoundValue.Empty();
  if (m_pDocument) Visit(m_pDocument.get(), Mode::Value);
  // A parent name set in m_strWantedParent narrows one search only and is cleared here, so it has
  // to be set again before each call.
  m_strWantedParent.Empty();
  return m_strFoundValue;
}

// False ends the whole walk, not just this level. It stands for a value found as well as for a
// cancel, so callers look at m_bCancelled to tell them apart.
bool CImportQvz::Visit(const TiXmlNode* node, Mode mode) {
  const CString parentName = NameOf(node);
  for (const TiXmlElement* e = node->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (!Tick()) return false;
    const CString name(e->Value());
    switch (mode) {
      case Mode::Value:
        if (name == m_strWantedName && (m_strWantedParent.IsEmpty() || parentName == m_strWantedParent)) {
          const CString text = TextOf(e);
          // A PanelType that reads Project is passed over, and the walk goes on to a later one.
          if (!(name == "PanelType" && text == "Project")) {
            m_strFoundValue = text;
            return false;
          }
        }
        break;
      case Mode::Pages:
        if (name == "Page" && parentName == "Pages") {
          ImportPage(e);
          if (m_bCancelled) return false;
          // The walk does not go down into a page: ImportPage starts its own for the controls once
          // the page exists.
          continue;
        }
        break;
      case Mode::Children:
        if ((name == "Child" || name == "Subpage") && parentName == "Children") {
          ImportControl(e);
          if (m_bCancelled) return false;
          continue;
        }
        break;
      default: break;
    }
    if (e->FirstChildElement() && !Visit(e, mode)) return false;
  }
  return true;
}

void CImportQvz::ImportProjectProperties(const CString& panelType) {
  if (!m_pProject || !m_pDocument) return;
  // ConvertValue and ApplyPlacement compare a record with this pointer to recognise the project's
  // own.
  m_pProjectSwf = &m_pProject->GetProjectSWF();
  m_pProjectRoot = m_pProjectSwf->PropertyRoot;
  const TiXmlElement* element = m_pDocument->RootElement();
  if (!m_pProjectRoot || !element || !Tick()) return;
  m_pProjectRoot->SetName(panelType);
  m_pProjectRoot->SetDisplayName(panelType);
  ReadProperties(m_pProjectRoot, element, m_pProjectSwf);
  // The description holds the theme's index while the row shows its name, so this follows
  // ReadProperties and replaces the raw number: 2 becomes the third name. An index out of range
  // leaves the value as read.
  if (CProperty* theme = m_pProjectRoot->FindPropertyByName("ProjectTheme", 1)) {
    const int index = std::atoi(GetValue("ProjectTheme").GetString());
    const std::vector<CString>& themes = m_pProject->GetProjectThemes();
    if (index >= 0 && index < static_cast<int>(themes.size())) theme->SetValue(themes[static_cast<size_t>(index)]);
    theme->SetSelectedIndex(-1);
  }
}

void CImportQvz::ImportPages() {
  if (!m_pProject || !m_pDocument) return;
  if (!m_pProjectSwf) m_pProjectSwf = &m_pProject->GetProjectSWF();
  Visit(m_pDocument.get(), Mode::Pages);
  m_pPage = nullptr;
  if (m_bCancelled) return;
  // Only now do all pages exist that a reference may name.
  CreateSubpageReferences();
  if (m_bCancelled) return;
  const CString first = GetValue("FirstToLoad");
  if (first.IsEmpty()) return;
  // FirstToLoad holds a page's uid, not its name. The first page is set only if a page of that
  // name is in the project.
  const CString name = PageNameOfUid(std::atoi(first.GetString()));
  if (!name.IsEmpty() && m_pProject->FindPageByName(name)) m_pProject->SetFirstPage(name);
}

CString CImportQvz::PageNameOf(const TiXmlElement* page) const {
  if (!page) return CString();
  // A Name attribute wins over the ObjectName element, even when it is empty.
  if (const char* name = page->Attribute("Name")) return CString(name);
  return TextOf(FirstBelow(page, "ObjectName"));
}

CString CImportQvz::PageNameOfUid(int uid) const {
  CString match;
  // The closing quote belongs to the match, so uid 7 does not find a page with uid 70.
  match.Format("uid=\"%d\"", uid);
  return PageNameOf(FindElement(match, "Page", 1));
}

void CImportQvz::ImportPage(const TiXmlElement* page) {
  // A subpage says so; one whose flag row is hidden (not written) is known
  // by its record's control name.
  const TiXmlElement* flag = FirstBelow(page, "IsSubpage");
  CString pageControl = TextOf(FirstBelow(page, "ControlName"));
  pageControl.Trim();
  const bool subpage = flag ? qv::EqualNoCase(TextOf(flag).GetString(), "true") : pageControl == "Subpage";
  const CString name = PageNameOf(page);
  CString text;
  text.Format(subpage ? "Creating Subpage \"%s\". Please wait..." : "Creating Page \"%s\". Please wait...",
              name.GetString());
  m_pHost->SetProgressText(text);
  m_pHost->StepProgress();
  const char* uidText = page->Attribute("uid");
  const CString uid(uidText ? uidText : "");
  // Cleared before any early return, so nothing can land on the page imported before this one.
  m_pPage = nullptr;
  if (name.IsEmpty() && uid == "0") return;
  m_pHost->CreatePage(*m_pProject, name, subpage);
  // CreatePage returns nothing, so the page is fetched by its name. A host that made no page, or
  // one that is no flash page, ends the import of this page only.
  m_pPage = m_pProject->FindPageByName(name);
  if (!m_pPage || !m_pPage->IsFlashPage()) {
    m_pPage = nullptr;
    return;
  }
  m_pPage->SetPageId(std::atoi(uid.GetString()));
  CFlashContainer& container = m_pPage->GetFlashContainer();
  container.SetPageItem(m_pPage);
  mySWF& record = container.GetPageRecord();
  record.PageItem = m_pPage;
  if (!record.PropertyRoot) return;
  ReadProperties(record.PropertyRoot, page, &record);
  // Width and Height were put into the record by ApplyPlacement during the reading above.
  if (record.Width > 0 && record.Height > 0) m_pPage->SetPageSize(record.Width, record.Height);
  Visit(page, Mode::Children);
  if (m_bCancelled) return;
  // Read a second time after the controls: a row that became visible only after the first pass had
  // gone by gets its value now. The host can therefore be asked twice to add a file that a page
  // row names.
  ReadProperties(record.PropertyRoot, page, &record);
  m_pPage->SetModified(TRUE);
}

void CImportQvz::ImportControl(const TiXmlElement* control) {
  if (!m_pPage || !Tick()) return;
  CString controlName = TextOf(FirstBelow(control, "ControlName"));
  if (controlName.IsEmpty() && NameOf(control) == "Subpage") controlName = "SubpageRef";
  if (controlName == "SubpageRef") {
    // The page it shows is made later than the reference may be: the
    // reference keeps the page's name and is made once every page is.
    const CString pageId = TextOf(FirstBelow(control, "PageID"));
    // The reference keeps a pointer into the parsed document, which must stay loaded until
    // CreateSubpageReferences has run.
    PendingReference reference;
    reference.page = m_pPage;
    reference.element = control;
    reference.subpageName = PageNameOf(FindElement("uid=\"" + pageId + "\"", "Page", 1));
    m_references.push_back(reference);
    return;
  }
  // The control keeps its id where the page has it free.
  const char* uid = control->Attribute("uid");
  mySWF* record = CreateControl(controlName, uid ? std::atoi(uid) : 0);
  if (!record) return;
  ReadProperties(record->PropertyRoot, control, record);
  // Done after the reading, because count rows may have appended items that need ids as well.
  record->AssignUniquePropId(record->PropertyRoot);
}

mySWF* CImportQvz::CreateControl(const CString& controlName, int wantedId) {
  if (!m_pPage || !m_pProject) return nullptr;
  // Without a controls manager every name counts as unknown. The control is then reported and left
  // out, and the import goes on.
  const CFlashCtrlProp* definition = m_pControls ? m_pControls->GetControlByName(controlName) : nullptr;
  if (!definition) {
    CString line;
    line.Format("WARNING! SWF \" %s \" not created! : Can't find this name in the Controls Manager.",
                controlName.GetString());
    m_pHost->Output(line);
    return nullptr;
  }
  CFlashContainer& container = m_pPage->GetFlashContainer();
  auto record = std::make_unique<mySWF>();
  record->PageItem = m_pPage;
  record->SwfId = NextFreeChildId(container, wantedId);
  record->Name = definition->m_strMovieName.IsEmpty() ? controlName : definition->m_strMovieName;
  record->SwfPath = definition->m_strMoviePath;
  record->ControlXmlPath = definition->m_strDescFile;
  record->CreateRootProperty(m_pPage, record->Name);
  // The record still belongs to this function alone, so a failure here discards it and leaves the
  // page's children and next id unchanged.
  if (!m_pProject->GetKelvo().Manager().BuildObjectProperties(record->PropertyRoot, record.get(), 1) ||
      !record->PropertyRoot) {
    CString line;
    line.Format("WARNING! SWF \" %s \" not created! : Its properties could not be built.", controlName.GetString());
    m_pHost->Output(line);
    return nullptr;
  }
  // The rows keep the record's address. Moving the unique_ptr into the container afterwards does
  // not change it.
  record->PropertyRoot->SetLinkedObjectRecursive(record.get(), m_pPage);
  record->PropertyRoot->SetOwnerRecursive(m_pPage);
  container.m_nNextChildId = std::max(container.m_nNextChildId, record->SwfId + 1);
  container.Children().push_back(std::move(record));
  return container.Children().back().get();
}

void CImportQvz::CreateSubpageReferences() {
  for (const PendingReference& pending : m_references) {
    if (!Tick()) return;
    CPrjItem* subpage = m_pProject->FindPageByName(pending.subpageName);
    // A reference needs an existing subpage other than the page it sits on; otherwise it is
    // reported and the next one is tried.
    if (pending.subpageName.IsEmpty() || !subpage || !subpage->IsSubpage() || subpage == pending.page) {
      CString line;
      line.Format("WARNING! Subpage reference on page \"%s\" not created! : The project has no subpage \"%s\".",
                  pending.page->GetPageName().GetString(), pending.subpageName.GetString());
      m_pHost->Output(line);
      continue;
    }
    CFlashContainer& container = pending.page->GetFlashContainer();
    const char* uid = pending.element->Attribute("uid");
    // Ids follow the same rule as other controls, but references come last, so a control may
    // already have taken the wanted one.
    const int id = NextFreeChildId(container, uid ? std::atoi(uid) : 0);
    std::unique_ptr<mySWF> record =
        pending.page->MakeSubpageRefRecord(*subpage, id, 0, 0, m_pProject->GetKelvo().ControlsFolder(0));
    if (!record || !record->PropertyRoot) continue;
    record->PropertyRoot->SetLinkedObjectRecursive(record.get(), pending.page);
    record->PropertyRoot->SetOwnerRecursive(pending.page);
    m_pPage = pending.page;
    ReadProperties(record->PropertyRoot, pending.element, record.get());
    // The reference shows the subpage it names.
    record->Name = subpage->GetPageName();
    record->IsSubpageRef = 1;
    record->AssignUniquePropId(record->PropertyRoot);
    container.m_nNextChildId = std::max(container.m_nNextChildId, id + 1);
    container.Children().push_back(std::move(record));
    pending.page->SetModified(TRUE);
  }
  m_pPage = nullptr;
}

const TiXmlElement* CImportQvz::FindElement(const CString& matchText, const CString& elementName, int mode) const {
  if (!m_pDocument) return nullptr;
  const TiXmlElement* found = nullptr;
  // A lambda cannot name itself, so it is handed to itself as an argument. Parents are tested
  // before their children, and once found is set the loops on all levels end.
  auto walk = [&](auto& self, const TiXmlNode* node) -> void {
    for (const TiXmlElement* e = node->FirstChildElement(); e && !found; e = e->NextSiblingElement()) {
      if (elementName == e->Value() && (mode == 0 || GetAttributeText(e).Find(matchText) >= 0)) {
        found = e;
        return;
      }
      self(self, e);
    }
  };
  walk(walk, m_pDocument.get());
  return found;
}

CString CImportQvz::GetAttributeText(const TiXmlElement* element) {
  CString text;
  for (const TiXmlAttribute* a = element ? element->FirstAttribute() : nullptr; a; a = a->Next()) {
    CString one;
    // FindElement searches this very form, for example uid="7" Name="Main", so quotes and spacing
    // must match the text its callers build.
    one.Format("%s=\"%s\" ", a->Name(), a->Value());
    text += one;
  }
  text.TrimRight();
  return text;
}

const TiXmlElement* CImportQvz::FindValue(const TiXmlElement* recordElement, const CProperty* property, int listMode,
                                          CString& value) const {
  value.Empty();
  if (!recordElement || !property) return nullptr;
  // The rows from below the record's root down to this one.
  std::vector<const CProperty*> chain;
  // The root is left out because the record's element stands for it. For Top inside
  // PositionAndSize the chain is PositionAndSize, Top, and each step is searched inside the
  // element of the one before.
  for (const CProperty* row = property; row && row->GetParent(); row = row->GetParent()) chain.push_back(row);
  std::reverse(chain.begin(), chain.end());
  const TiXmlNode* at = recordElement;
  const TiXmlElement* element = nullptr;
  for (const CProperty* step : chain) {
    const CString name = ElementNameOf(step);
    const CString uid = UidOf(step);
    element = MatchingChild(at, name, uid);
    // A choice writes its rows inside the element of the option chosen.
    for (const TiXmlElement* wrapper = element ? nullptr : at->FirstChildElement(); wrapper && !element;
         wrapper = wrapper->NextSiblingElement())
      if (!IsOtherRecords(wrapper)) element = MatchingChild(wrapper, name, uid);
    // One missing step ends the search, and ReadProperties then leaves the row with the value it
    // has.
    if (!element) return nullptr;
    at = element;
  }
  if (!element) return nullptr;
  // In mode 1 the value is the tag of the first child element, that is, the option chosen; in
  // other modes, or without such a child, it is the element's text.
  if (listMode == 1 && element->FirstChildElement())
    value = element->FirstChildElement()->Value();
  else
    value = TextOf(element);
  return element;
}

void CImportQvz::ReadProperties(CProperty* holder, const TiXmlElement* recordElement, mySWF* record, int listMode) {
  if (!holder) return;
  // Rows a count makes are appended to their list and read in turn.
  for (int i = 0; i < holder->GetChildCount(); ++i) {
    CProperty* property = holder->GetChildAt(i);
    // A row is skipped if it is hidden at this moment, so a choice that shows rows has to be read
    // before them.
    if (!property->IsVisible()) continue;
    if (!Tick()) return;
    const int kind = property->GetKind();
    if (kind == 0) {
      // A group has no value of its own. The same record element is passed down because FindValue
      // builds the whole path from the root again.
      ReadProperties(property, recordElement, record, listMode);
      continue;
    }
    // Mode 1 holds for a choice row only, and the next ordinary row sets it back to 0. Mode 2,
    // passed down for the rows of a chosen option, is left alone here and reads text as mode 0
    // does.
    if (kind == 44 || kind == 51)
      listMode = 1;
    else if (listMode == 1)
      listMode = 0;
    CString value;
    if (!FindValue(recordElement, property, listMode, value)) continue;
    if (listMode == 1) {
      // An option of the row: chosen, and its own rows read.
      const CStringArray& options = property->GetChoiceValues();
      int chosen = -1;
      // Options are compared exactly with the tag. If none fits, the row keeps its choice, yet its
      // own rows are still read.
      for (INT_PTR k = 0; k < options.GetSize() && chosen < 0; ++k)
        if (options[k] == value) chosen = static_cast<int>(k);
      if (chosen >= 0) {
        property->SelectChoice(chosen);
        // There may be fewer texts than values; a choice without a text gets its value written
        // instead.
        if (chosen >= property->GetChoiceTexts().GetSize()) property->SetValue(value);
        property->SetSelectedIndex(chosen);
      }
      ReadProperties(property, recordElement, record, 2);
      continue;
    }
    ConvertValue(property, value, record);
    ApplyPlacement(property, value, record);
  }
}

void CImportQvz::ConvertValue(CProperty* property, const CString& value, mySWF* record) {
  // The project's record, or none at all, counts as -1. Controls have at least 1, since
  // NextFreeChildId gives nothing lower. Styles (38) need 1 or more, and page themes (40) exactly
  // 0.
  const int placement = record == m_pProjectSwf ? -1 : record ? record->SwfId : -1;
  CPrjKelvo& kelvo = m_pProject->GetKelvo();
  switch (property->GetKind()) {
    case 3:
    case 4:
    case 49: {
      if (value.IsEmpty()) return;
      const int number = std::atoi(value.GetString());
      // -1 means going back, a positive number is a page's uid looked up in the description, and
      // the rest becomes (None).
      if (number == -1) {
        property->SetValue("(Return)");
        property->SetSelectedIndex(-1);
        return;
      }
      const bool flip = property->GetName() == "Page Flip" || property->GetDisplayName() == "PageFlip";
      const CString name = number > 0 ? PageNameOfUid(number) : CString();
      if (!name.IsEmpty()) {
        property->SetValue(name);
        property->SetSelectedIndex(m_pProject->GetPageIndex(name));
      } else if (flip && number > 0) {
        // A page flip whose number is no uid is kept in marked form, so that
        // ResolveImportedPageFlips can try it as a position among the pages.
        CString unresolved;
        unresolved.Format("%s:%d", kUnresolved, number);
        property->SetValue(unresolved);
      } else {
        property->SetValue("(None)");
        property->SetSelectedIndex(0);
      }
      return;
    }
    case 6:
    case 47: {
      const bool sound = property->GetKind() == 47;
      CString name = value;
      name.Replace('\\', '/');
      if (name.IsEmpty() || name == "<None>") {
        property->SetValue(value);
        return;
      }
      // The name is resolved below the import folder's swf folder. One that leads out of it is
      // reported, and the row keeps its former value.
      const std::optional<CString> file = qv::ConfinedJoin(qv::JoinPath(m_strImportFolder, "swf"), name);
      if (!file) {
        m_pHost->Output("WARNING! The file \"" + value + "\" named in the package lies outside it and is not added.");
        return;
      }
      const CString title = qv::FileNameOf(*file);
      if (!title.IsEmpty()) m_pHost->SetProgressText((sound ? "Adding sound \"" : "Adding graphics \"") + title + "\"");
      if (!(sound ? m_pHost->AddSound(*m_pProject, *file) : m_pHost->AddImage(*m_pProject, *file))) {
        // The row keeps its value; the designer hears which file is lost.
        m_pHost->Output(CString(sound ? "WARNING! The sound \"" : "WARNING! The graphic \"") + value +
                        "\" named in the package was not added: it is not in the package or cannot be read.");
        return;
      }
      if (record) {
        (sound ? record->SoundFile : record->ImageFile) = title;
        (sound ? record->SoundPath : record->ImagePath) = *file;
      }
      // The row shows the bare file name, while the full path is stored beside it on the row and
      // in the record.
      property->SetValue(title);
      if (sound)
        property->SetSoundPath(*file);
      else
        property->SetImagePath(*file);
      return;
    }
    case 10:
      property->SetValue(value);
      property->SetSelectedIndex(-1);
      return;
    case 16:
      if (value.IsEmpty()) return;
      // Only the word false, in any case, gives false; an empty text has already left the row at
      // its default.
      property->SetValue(qv::EqualNoCase(value.GetString(), "false") ? "false" : "true");
      return;
    case 17: {
      CString text = value;
      text.Remove('%');
      property->SetValue(text);
      return;
    }
    case 38: {
      if (placement < 1) return;
      CString style = value;
      const std::vector<ThemesInfo>* themes = kelvo.ThemeDescriptions();
      int theme = record && record->PageItem ? kelvo.PageInstalledThemeIndex(record->PageItem) : -1;
      // A page without an installed theme uses the first description.
      if (theme < 0) theme = 0;
      if (themes && theme < static_cast<int>(themes->size())) {
        // The style is looked up by the text as written; the replacement of $ comes afterwards and
        // applies to a named style as well.
        const CString named = (*themes)[static_cast<size_t>(theme)].FindControlStyle(value);
        if (!named.IsEmpty()) style = named;
      }
      style.Replace('$', '-');
      property->SetValue(style);
      return;
    }
    case 39: {
      COLORREF colour = 0;
      if (!kelvo.ParseColorText(value, colour) && !ParseRgbText(value, colour)) return;
      property->SetColor(colour);
      CString text;
      // A COLORREF keeps red in its lowest byte, so 0x000080FF is written as RGB(255,128,0). Every
      // accepted notation ends up in this one form.
      text.Format("RGB(%d,%d,%d)", static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
      property->SetValue(text);
      return;
    }
    case 40: {
      if (placement != 0 || value.IsEmpty()) return;
      const int index = std::atoi(value.GetString());
      const std::vector<CString>& themes = m_pProject->GetProjectThemes();
      if (index < 0 || index >= static_cast<int>(themes.size())) return;
      property->SetValue(themes[static_cast<size_t>(index)]);
      property->SetSelectedIndex(index);
      if (record && record->PageItem) record->PageItem->SetThemeIndex(index);
      return;
    }
    case 41: {
      if (value.IsEmpty() || !property->GetParent() || !property->GetParent()->IsVisible()) return;
      CString file = value;
      file.Replace('/', '\\');
      // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole name.
      file = file.Mid(file.ReverseFind('\\') + 1);
      const CString installed = kelvo.FindInstalledThemePath(file);
      if (!installed.IsEmpty()) kelvo.AddProjectThemeFile(installed, property, record ? record->PageItem : nullptr);
      property->SetValue(file);
      return;
    }
    case 42: property->SetValue(value); return;
    case 45: property->SetValue(DropHtmlColourAlpha(value)); return;
    default:
      property->SetValue(value);
      // The value must be on the row first, because the count is read from there. For a row that
      // counts no list no template is found and nothing happens.
      GrowCountedList(property);
      return;
  }
}

void CImportQvz::ApplyPlacement(const CProperty* property, const CString& value, mySWF* record) {
  if (!record || !property->GetParent()) return;
  const CString group = property->GetParent()->GetDisplayName();
  const bool rotated = group == "RotatedPositionAndSize";
  if (!rotated && group != "PositionAndSize") return;
  // Top and Left are not taken for the project's record, whose placement is -1, but its sizes and
  // scales are. A Top of 40 in the rotated group sets RotatedTop and leaves Top alone.
  const int placement = record == m_pProjectSwf ? -1 : record->SwfId;
  const CString name = property->GetDisplayName();
  const int number = std::atoi(value.GetString());
  if (name == "Top" && placement >= 0)
    (rotated ? record->RotatedTop : record->Top) = number;
  else if (name == "Left" && placement >= 0)
    (rotated ? record->RotatedLeft : record->Left) = number;
  else if (name == "Width")
    (rotated ? record->RotatedWidth : record->Width) = number;
  else if (name == "Height")
    (rotated ? record->RotatedHeight : record->Height) = number;
  else if (name == "ScaleX")
    (rotated ? record->RotatedScaleX : record->ScaleX) = std::strtof(value.GetString(), nullptr);
  else if (name == "ScaleY")
    (rotated ? record->RotatedScaleY : record->ScaleY) = std::strtof(value.GetString(), nullptr);
}

void CPrjDoc::ResolveImportedPageFlips() {
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage()) continue;
    for (const auto& child : page->GetFlashContainer().Children()) {
      CProperty* flip = child->PropertyRoot ? child->PropertyRoot->FindPropertyByName("PageFlip", 1) : nullptr;
      if (!flip) continue;
      const CString value = flip->GetValue();
      const int colon = value.Find(':');
      // Only a value that begins with the mark is treated; a page name resolved during the import
      // is left as it is.
      if (value.Find(kUnresolved) != 0 || colon < 1) continue;
      const int number = std::atoi(value.Mid(colon + 1).GetString());
      if (number == -1) {
        flip->SetValue("(Return)");
        flip->SetSelectedIndex(-1);
        continue;
      }
      // The ordinary pages (not the hidden container page) numbered from 1.
      CPrjItem* target = nullptr;
      int counted = 0;
      // A second iterator, so that the outer loop keeps its place. Only pages that pass the first
      // two tests are counted: with Main, a subpage and Second, number 2 is Second.
      CPrjDocIterator pages(this);
      for (CPrjItem* candidate = pages.GetFirstPage(); candidate && !target; candidate = pages.GetNextPage())
        if (!candidate->IsSubpage() && candidate->GetPageName() != CPrjItem::kDummyFlashPage && ++counted == number)
          target = candidate;
      // With fewer ordinary pages than the number asks for, the marked value stays on the row.
      if (!target) continue;
      flip->SetValue(target->GetPageName());
      flip->SetSelectedIndex(-1);
    }
  }
}
