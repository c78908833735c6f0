/*
 * Writes a property tree as XML text and reads such text back into the tree. WriteChildrenXml
 * recurses through groups and choices and hands other rows to LeafElement, which forms the content
 * by the row's kind; the two GetObjectProperty functions find a branch first and can add its outer
 * tag. ReadPropertyXml parses the text, then runs Reader over a copy and afterwards over the tree
 * itself. Both directions depend on the same tag rules and kind numbers, so a change to one side
 * needs its match on the other. Writing is not purely reading: file rows get their paths set and a
 * choice's index can be corrected.
 */
#include "qvpropgrid/propertyxml.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvxml/xmlread.h"

namespace qv::propgrid {

// ---- The writer's view of a project -----------------------------------------------------------

int CDocumentXmlContext::GetPageIndex(const CString& name) const { return m_doc.GetPageIndex(name); }

// Counts through the pages in iterator order; an index outside that range, negative ones included,
// gives an empty name.
CString CDocumentXmlContext::GetPageName(int index) const {
  int at = 0;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage(), ++at)
    if (at == index) return page->GetPageName();
  return CString();
}

int CDocumentXmlContext::FindProjectThemeIndex(const CString& file) const {
  const auto& themes = m_doc.GetProjectThemes();
  const auto it = std::find(themes.begin(), themes.end(), file);
  return it == themes.end() ? -1 : static_cast<int>(it - themes.begin());
}

std::vector<CString> CDocumentXmlContext::GetProjectThemes() const { return m_doc.GetProjectThemes(); }

CString CDocumentXmlContext::GetWorkingSubFolder() const {
  return "/Pelix/" + CPathName(m_doc.GetProjectFilePath()).GetFileTitle();
}

bool CDocumentXmlContext::FileExists(const CString& path) const {
  std::error_code error;
  // The overload with an error code does not throw for a path that cannot be examined; such a path
  // counts as no file.
  return std::filesystem::is_regular_file(qv::NativePath(path), error);
}

// Kind 6 asks for the image path and 36 for the SWF path; any other kind gets the sound path. A
// child that is not a mySWF record has no path here.
CString CDocumentXmlContext::GetLinkedChildPath(const CLinkedContainerChild* child, int kind) const {
  const auto* record = dynamic_cast<const mySWF*>(child);
  if (!record) return CString();
  return kind == 6 ? record->ImagePath : kind == 36 ? record->SwfPath : record->SoundPath;
}

// Returns an empty string on success and the message otherwise. The text is parsed before saving,
// so malformed text leaves the file on disk untouched; what is written is the parsed document, not
// the text byte for byte.
CString SaveXmlFile(const CString& path, const CString& text) {
  CString failed;
  failed.Format("File '%s' was not saved", path.GetString());
  TiXmlDocument document;
  if (!qv::xml::Parse(document, text.str(), TIXML_DEFAULT_ENCODING, nullptr) || !document.RootElement()) return failed;
  return document.SaveFile(qv::NativePath(path).c_str()) ? CString() : failed;
}

namespace {

CString Indent(int level) { return level > 0 ? CString(' ', level * 3) : CString(); }

CString NoBlanks(CString text) {
  text.Remove(' ');
  return text;
}

// Text content: the three characters that would break the markup.
CString Escape(const CString& text) {
  // Quotes stay as they are, so the result suits element content but not an attribute value.
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// A CDATA section never holds its own end: "]]>" is split over two sections.
CString Cdata(const CString& text) {
  CString body = text;
  // For example "a]]>b" becomes "a]]]]><![CDATA[>b" inside the outer section. A parser then sees
  // two text nodes, which ElementText joins again.
  body.Replace("]]>", "]]]]><![CDATA[>");
  return "<![CDATA[" + body + "]]>";
}

// The end tag of an element: its name alone. A group's tag is its display
// name, which may carry attributes after the name ("Mode uid=\"2\""); they
// belong to the start tag only, else the text is no XML.
CString EndTag(const CString& tag) {
  const int blank = tag.Find(' ');
  return "</" + (blank > 0 ? tag.Left(blank) : tag) + ">";
}

// The name of a tag that carries its item's number ("Item uid=\"2\""),
// when the row's own attributes are written: they hold the number too, and
// an element names an attribute once.
CString NameForAttributes(const CString& tag, const CString& attributes) {
  // With the tag 'Item uid="2"' and attributes present this gives "Item"; without attributes the
  // tag keeps its own number.
  const int blank = tag.Find(' ');
  return attributes.IsEmpty() || blank <= 0 ? tag : tag.Left(blank);
}

// Writes the element on one line and ends it with a line break. The caller puts the indent in
// front and must have escaped the content already.
CString Element(const CString& tagText, const CString& attributes, const CString& content) {
  const CString tag = NameForAttributes(tagText, attributes);
  CString out;
  if (attributes.IsEmpty())
    out.Format("<%s>%s%s\n", tag.GetString(), content.GetString(), EndTag(tag).GetString());
  else
    out.Format("<%s %s>%s%s\n", tag.GetString(), attributes.GetString(), content.GetString(), EndTag(tag).GetString());
  return out;
}

CString StartTag(const CString& tagText, const CString& attributes) {
  const CString tag = NameForAttributes(tagText, attributes);
  CString out;
  if (attributes.IsEmpty())
    out.Format("<%s>\n", tag.GetString());
  else
    out.Format("<%s %s>\n", tag.GetString(), attributes.GetString());
  return out;
}

// Reader::Match names rows through this function too, so text written under a tag finds its row
// again.
CString TagOf(const CProperty* node) {
  return node->GetXmlTag().IsEmpty() ? node->GetDisplayName() : node->GetXmlTag();
}

// Only a backslash separates folders here: "images\a.png" gives "a.png", and a name without one
// comes back whole.
CString FileName(const CString& value) {
  const int slash = value.ReverseFind('\\');
  return slash >= 0 ? value.Mid(slash + 1) : value;
}

CString FolderOf(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return slash >= 0 ? path.Left(slash) : CString();
}

// A file row (images 6, SWF files 36, sounds 47, themes 41).
CString FileElement(CProperty* c, const CString& tag, const CString& value, bool exportForm,
                    const IPropertyXmlContext& context) {
  const int kind = c->GetKind();
  // Stores the path in the field that fits the kind; images and themes share one.
  auto setPath = [&](const CString& path) {
    if (kind == 6 || kind == 41) c->SetImagePath(path);
    if (kind == 36) c->SetSwfPath(path);
    if (kind == 47) c->SetSoundPath(path);
  };
  // An empty row also clears the stored path, in both forms of output.
  if (value.IsEmpty() || value == "<None>") {
    setPath(CString());
    return Element(tag, CString(), CString());
  }
  const char* folder = kind == 6 ? "images" : kind == 36 ? "swfs" : kind == 47 ? "sounds" : "themes";
  // A theme value is kept whole, folders included; the other kinds are cut to the bare file name.
  const CString file = kind == 41 ? value : FileName(value);
  const CString prefix = context.GetControlsTempFolder() + context.GetWorkingSubFolder() + "\\";
  CString full = prefix + folder + "\\" + file;
  // The export form drops the machine's own prefix, leaving for instance "images\a.png". It
  // returns before setPath, so exporting a named file does not alter the row.
  if (exportForm) return Element(tag, CString(), Escape(full.Mid(prefix.GetLength())));
  // When the working folder lacks the file, the folder of the linked child's own file is used
  // instead. A sound keeps the working path if the child has no sound folder.
  if (kind != 41 && !context.FileExists(full) && c->GetLinkedChild()) {
    const CString linkedFolder = FolderOf(context.GetLinkedChildPath(c->GetLinkedChild(), kind));
    if (kind != 47 || !linkedFolder.IsEmpty()) full = linkedFolder + "\\" + file;
  }
  setPath(full);
  return Element(tag, CString(), Escape(full));
}

// Maps a state row's label to its number. Two sets of labels share the numbers 1 and 2, and a
// label not listed here keeps the number the caller passes.
int StateNumberOfLabel(const CString& label, int otherwise) {
  if (label == "NormalState") return 0;
  if (label == "PressedState" || label == "TopButtonState") return 1;
  if (label == "SelectedState" || label == "RightButtonState") return 2;
  if (label == "DownButtonState") return 3;
  if (label == "LeftButtonState") return 4;
  if (label == "CenterButtonState") return 5;
  return otherwise;
}

// Writes one row that is neither group nor choice. The caller has already written the indent for
// the first line; level is raised only while a nested parameter is written and is back at its old
// value on return.
CString LeafElement(CProperty* c, bool exportForm, int& level, const IPropertyXmlContext& context) {
  const CString tag = NoBlanks(TagOf(c));
  const CString attrs = c->GetAttributes();
  // The export form takes the value as stored, since a folder of this machine would mean nothing
  // elsewhere.
  const CString value = exportForm ? c->GetValue() : GetValueWithSwfFolder(c, context);
  CString number;
  switch (c->GetKind()) {
    // Free text goes into CDATA so that markup in it survives; a fixed value is merely escaped.
    case 2:
    case 45: return Element(tag, attrs, c->IsFixed() ? Escape(value) : Cdata(value));
    case 3:
    case 4:
    case 49: {
      // Pages are written by index. "(Return)" is no page and is written as -1, which StoreLeaf
      // turns back into the same word.
      const int index = value.CompareNoCase("(Return)") == 0 ? -1 : context.GetPageIndex(value);
      number.Format("%d", index);
      return Element(tag, attrs, number);
    }
    case 6:
    case 36:
    case 47:
    case 41: return FileElement(c, tag, value, exportForm, context);
    case 10: {
      if (!c->IsNestedParameter()) return Element(tag, CString(), Escape(value));
      // A nested parameter holds a further element named after its value without blanks, so "Fade
      // In" is written as an element FadeIn with the content "Fade In".
      CString out = StartTag(tag, CString());
      ++level;
      out += Indent(level);
      const CString bare = NoBlanks(value);
      if (bare == "NineSlice") {
        // The details of a nine slice live in another row under the same parent, so that row's
        // element is written here in place of a plain value.
        if (c->GetParent())
          if (CProperty* nine = c->GetParent()->FindPropertyByName("NineSlice", 1))
            out += GetNestedElementXml(nine, context) + "\n";
      } else if (!value.IsEmpty()) {
        out += Element(bare, CString(), Escape(value));
      }
      --level;
      out += Indent(level) + EndTag(tag) + "\n";
      return out;
    }
    case 38:
    case 42: {
      // Only the part before a dollar sign is written: "12$abc" gives 12. Without one the value is
      // written as a number, and text that is no number gives 0.
      const int dollar = value.Find('$');
      if (dollar >= 0) return Element(tag, CString(), Escape(value.Left(dollar)));
      int v = std::atoi(value.GetString());
      // In the export form a known state label outranks the stored number, which serves only for
      // other labels.
      if (exportForm) v = StateNumberOfLabel(c->GetDisplayName(), v);
      number.Format("%d", v);
      return Element(tag, CString(), number);
    }
    case 39: {
      // A COLORREF keeps red in its lowest byte, while the text puts red first: the value 0x0080FF
      // is written as 0xff8000. StoreLeaf swaps the bytes back.
      const COLORREF colour = c->GetColor();
      number.Format("0x%02x%02x%02x", static_cast<unsigned>(colour & 0xFF), static_cast<unsigned>((colour >> 8) & 0xFF),
                    static_cast<unsigned>((colour >> 16) & 0xFF));
      return Element(tag, CString(), number);
    }
    case 40: {
      // A value that is a number already is written as it is. An empty value also passes this test
      // and gives an empty element.
      if (IsAllDigits(value)) return Element(tag, CString(), Escape(value));
      int index = context.FindProjectThemeIndex(value);
      const std::vector<CString> themes = context.GetProjectThemes();
      if (index < 0)
        for (size_t i = 0; i < themes.size(); ++i)
          if (themes[i] == value) {
            index = static_cast<int>(i);
            break;
          }
      // A theme the project does not hold gets the index just past the last one: with three
      // project themes, 3.
      if (index < 0) index = static_cast<int>(themes.size());
      number.Format("%d", index);
      return Element(tag, CString(), number);
    }
    case 43: {
      // Only the part before the first dash is written, so "3-Large" gives 3.
      const int dash = value.Find('-');
      return Element(tag, CString(), Escape(dash >= 0 ? value.Left(dash) : value));
    }
    default:
      if (value.IsEmpty() || value == "<None>") return Element(tag, CString(), CString());
      return Element(tag, CString(), Escape(value));
  }
}

// Finds a branch from the root of the tree, whichever node the caller holds. An empty name or
// "root" means the root itself. With byKey the key is tried before the name. When nothing matches,
// found is null and the tag is left as the caller passed it.
CString Branch(CProperty* node, const CString& branch, bool byKey, CString& tag, CProperty*& found) {
  CProperty* root = node->GetRoot() ? node->GetRoot() : node;
  found = nullptr;
  if (branch.IsEmpty() || branch.CompareNoCase("root") == 0) {
    found = root;
    tag = "root";
    return tag;
  }
  if (byKey) found = root->FindPropertyByKey(branch, 1);
  if (!found) found = root->FindPropertyByName(branch, 1);
  if (found) tag = found->GetDisplayName();
  return tag;
}

}  // namespace

// True for an empty text as well; a sign or a decimal point makes it false.
bool IsAllDigits(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

CString GetAttributeValue(const CProperty* node, const CString& name) {
  const CString& attrs = node->GetAttributes();
  if (attrs.IsEmpty()) return CString();
  // The search text includes the equals sign and opening quote, so the attribute must be written
  // without blanks around the sign.
  const CString look = name + "=\"";
  const int at = attrs.Find(look.GetString());
  if (at < 0) return CString();
  const int start = at + look.GetLength();
  const int end = attrs.Find('"', start);
  // If the closing quote is missing, the rest of the text is the value.
  return end < 0 ? attrs.Mid(start) : attrs.Mid(start, end - start);
}

// Puts the folder of the linked child's movie before a value that names a ".swf": "b.swf" with a
// child at "C:\x\a.swf" becomes "C:\x\b.swf". The value stays as it is when there is no child or
// no movie path.
CString GetValueWithSwfFolder(const CProperty* node, const IPropertyXmlContext& context) {
  const CString& value = node->GetValue();
  if (value.Find(".swf") < 0 || !node->GetLinkedChild()) return value;
  const CString swf = context.GetLinkedChildPath(node->GetLinkedChild(), 36);
  if (swf.IsEmpty()) return value;
  return FolderOf(swf) + "\\" + value;
}

CString GetNestedElementXml(CProperty* node, const IPropertyXmlContext& context) {
  const CString tag = node->GetDisplayName();
  // There is no line break after the end tag; the caller in LeafElement adds it.
  return StartTag(tag, node->GetAttributes()) + WriteChildrenXml(node, 1, false, false, context) + EndTag(tag);
}

// Writes the children of a node, not the node itself. Level is the indent of the first written
// tag, and each opened tag raises it until its end tag. With choiceChildren set, the node is a
// choice and its rows go inside an element named after the selected entry. The result is empty
// without a node or an open document.
CString WriteChildrenXml(CProperty* node, int level, bool exportForm, bool choiceChildren,
                         const IPropertyXmlContext& context) {
  if (!node || !context.HasOpenDocument()) return CString();
  CString out;
  CString wrapper;
  bool wrapperOpen = false;
  if (choiceChildren) {
    const int index = node->GetSelectedIndex();
    const CStringArray& values = node->GetChoiceValues();
    // An index outside the list leaves the wrapper empty, and the rows are then written without
    // one.
    if (index >= 0 && index < values.GetSize()) wrapper = values[index];
  }
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* c = node->GetChildAt(i);
    // The saved flag matters to the export form only, whereas hidden rows are left out of both
    // forms unless the context asks for them.
    if (exportForm && !c->IsSavedXml()) continue;
    if (!c->IsVisible() && !context.IncludeHidden()) continue;
    const int kind = c->GetKind();
    const bool group = kind == 0 || kind == 51;
    const bool choice = kind == 44;
    // Tags of groups and choices keep their blanks because attributes may follow the name; leaf
    // tags lose them. Match applies the same rule when reading.
    const CString tag = group || choice ? TagOf(c) : NoBlanks(TagOf(c));
    // The wrapper is opened by the first row that needs it, so a choice whose rows are all skipped
    // gets no empty wrapper. It takes that row's attributes unless the row is a group, which
    // writes its own.
    if (!choice && !wrapperOpen && !wrapper.IsEmpty() && tag != wrapper) {
      out += Indent(level) + StartTag(wrapper, group ? CString() : c->GetAttributes());
      ++level;
      wrapperOpen = true;
    }
    if (group) {
      // A group with the wrapper's own name writes just its children, so the same tag is not
      // nested in itself.
      const bool own = tag != wrapper;
      if (own) {
        out += Indent(level) + StartTag(tag, c->GetAttributes());
        ++level;
      }
      CString inner = WriteChildrenXml(c, level, exportForm, false, context);
      if (inner.IsEmpty() || inner.Right(1) != "\n") inner += "\n";
      out += inner;
      if (own) {
        --level;
        out += Indent(level) + EndTag(tag) + "\n";
      }
      continue;
    }
    if (choice) {
      out += Indent(level) + StartTag(tag, c->GetAttributes());
      ++level;
      // The rows of a choice are written first; only if none come out is the selected entry
      // written from the choice's own value list.
      CString inner = WriteChildrenXml(c, level, exportForm, true, context);
      if (!inner.IsEmpty()) {
        if (inner.Right(1) != "\n") inner += "\n";
        out += inner;
      } else if (c->GetChoiceValues().GetSize() > 0) {
        const CStringArray& values = c->GetChoiceValues();
        // No selection is written as the first entry without changing the row. An index past the
        // end is cut to the last entry and stored: with three entries, 5 becomes 2.
        int index = c->GetSelectedIndex();
        if (index == -1) index = 0;
        if (index >= values.GetSize()) {
          index = static_cast<int>(values.GetSize()) - 1;
          c->SetSelectedIndex(index);
        }
        if (index < 0) index = 0;
        while (out.Right(1) == "\n") out = out.Left(out.GetLength() - 1);
        // The line breaks after the start tag have been taken off, so this element follows it on
        // the same line and needs no indent.
        out += Element(values[index], CString(), Escape(c->GetValue()));
      }
      --level;
      out += Indent(level) + EndTag(tag) + "\n";
      continue;
    }
    out += Indent(level);
    out += LeafElement(c, exportForm, level, context);
  }
  // The wrapper stays open across all later rows and is closed once, after the last of them.
  if (choiceChildren && wrapperOpen) {
    --level;
    out += Indent(level) + EndTag(wrapper) + "\n";
  }
  return out;
}

// Gives the XML of a branch, looked up by key and then by name. With wrap its own start and end
// tags are added; without it only the children are written. An unknown branch gives an empty text.
CString GetObjectPropertyXml(CProperty* node, const CString& branch, bool wrap, const IPropertyXmlContext& context) {
  if (!node || !context.HasOpenDocument()) return CString();
  CString tag;
  CProperty* found = nullptr;
  Branch(node, branch, true, tag, found);
  if (!found) return CString();
  if (!wrap) {
    CString text = WriteChildrenXml(found, 0, false, false, context);
    // A branch with no written children gives its plain value, unescaped and without tags.
    return text.IsEmpty() ? found->GetValue() : text;
  }
  CString start;
  if (!found->GetAttributes().IsEmpty())
    start.Format("<%s %s>\n", NameForAttributes(tag, found->GetAttributes()).GetString(),
                 found->GetAttributes().GetString());
  else if (found->GetValue().IsEmpty() || found->GetKind() == 0)
    start.Format("<%s>\n", tag.GetString());
  else
    start.Format("<%s>%s", tag.GetString(), Escape(found->GetValue()).GetString());
  // EndTag drops whatever attributes the display name carries, so the two tags match.
  return start + WriteChildrenXml(found, 1, false, false, context) + EndTag(tag);
}

// The export counterpart looks a branch up by name only, writes just the rows marked as saved, and
// never falls back to the plain value.
CString GetObjectPropertyExportXml(CProperty* node, const CString& branch, bool wrap,
                                   const IPropertyXmlContext& context) {
  if (!node || !context.HasOpenDocument()) return CString();
  CString tag;
  CProperty* found = nullptr;
  Branch(node, branch, false, tag, found);
  if (!found) return CString();
  if (!wrap) return WriteChildrenXml(found, 0, true, false, context);
  return "<" + tag + ">\r\n" + WriteChildrenXml(found, 1, true, false, context) + EndTag(tag);
}

// ---- Reading ----------------------------------------------------------------------------------------

namespace {

// Walks the XML elements and the property tree side by side. Stored counts the rows that took an
// element; error and errorLine are set only when Read returns false.
struct Reader {
  const IPropertyXmlContext& context;
  int stored = 0;
  CString error;
  int errorLine = 0;

  // All the text of an element (a CDATA section split in two gives two
  // text nodes).
  static CString ElementText(const TiXmlElement* e) {
    CString out;
    for (const TiXmlNode* n = e->FirstChild(); n; n = n->NextSibling())
      if (const TiXmlText* t = n->ToText()) out += t->Value();
    return out;
  }

  // Finds the first child with this tag that no earlier element has taken. Rows may share a tag,
  // so they pair up in order: the second "Item" element goes to the second such row. The list is
  // per call of Read, since it concerns the children of one node.
  CProperty* Match(CProperty* node, const CString& name, std::vector<const CProperty*>& used) {
    for (int i = 0; i < node->GetChildCount(); ++i) {
      CProperty* c = node->GetChildAt(i);
      const bool leaf = !CProperty::IsContainerKind(c->GetKind());
      const CString tag = leaf ? NoBlanks(TagOf(c)) : TagOf(c);
      if (tag != name) continue;
      bool taken = false;
      for (const CProperty* u : used) taken = taken || u == c;
      if (taken) continue;
      used.push_back(c);
      return c;
    }
    return nullptr;
  }

  void StoreLeaf(CProperty* c, const TiXmlElement* e) {
    const CString text = ElementText(e);
    switch (c->GetKind()) {
      case 3:
      // The page index becomes a name again; an index without a page gives an empty value.
      case 4:
      case 49: {
        const int index = std::atoi(text.GetString());
        c->SetValue(index == -1 ? CString("(Return)") : context.GetPageName(index));
        break;
      }
      case 39: {
        unsigned rgb = 0;
        // Red comes first in the text but lowest in a COLORREF, so the outer bytes change places:
        // 0xff8000 is stored as 0x0080FF. Text of another form leaves the colour as it was.
        if (std::sscanf(text.GetString(), "0x%6x", &rgb) == 1)
          c->SetColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
        break;
      }
      case 10:
        // A nested parameter's content is a further element rather than text, so its value is left
        // alone.
        if (!c->IsNestedParameter()) c->SetValue(text);
        break;
      case 6:
      case 36:
      // Written paths may name a working folder, so only the file name goes into the row.
      case 47: c->SetValue(FileName(text)); break;
      default: c->SetValue(text); break;
    }
    ++stored;
  }

  // Fails only on nesting beyond kMaxXmlDepth, which bounds the recursion. The wrapper's element
  // is read against the same node but counts as a level of its own.
  bool Read(CProperty* node, const TiXmlElement* element, int depth) {
    if (depth > kMaxXmlDepth) {
      error = "the elements are nested too deeply";
      errorLine = element->Row();
      return false;
    }
    std::vector<const CProperty*> used;
    CString wrapper;
    if (node->GetKind() == 44) {
      const int index = node->GetSelectedIndex();
      if (index >= 0 && index < node->GetChoiceValues().GetSize()) wrapper = node->GetChoiceValues()[index];
    }
    for (const TiXmlElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
      const CString name = e->Value();
      CProperty* c = Match(node, name, used);
      if (!c) {
        // The wrapper of a choice's selected mode holds its rows.
        if (!wrapper.IsEmpty() && name == wrapper && !Read(node, e, depth + 1)) return false;
        // An element with no matching row is passed over without an error.
        continue;
      }
      const int kind = c->GetKind();
      // A choice without rows of its own holds one element: its name selects the entry and its
      // text becomes the value. A name that is not in the list leaves the selection as it was, but
      // the value is still stored.
      if (kind == 44 && c->GetChildCount() == 0) {
        if (const TiXmlElement* entry = e->FirstChildElement()) {
          const CString value = entry->Value();
          for (INT_PTR i = 0; i < c->GetChoiceValues().GetSize(); ++i)
            if (c->GetChoiceValues()[i] == value) c->SetSelectedIndex(static_cast<int>(i));
          c->SetValue(ElementText(entry));
          ++stored;
        }
        continue;
      }
      if (CProperty::IsContainerKind(kind)) {
        if (!Read(c, e, depth + 1)) return false;
        continue;
      }
      StoreLeaf(c, e);
    }
    return true;
  }
};

}  // namespace

// Reads property XML into the tree under root. On failure the error names the file and a line and
// no row has changed; otherwise stored tells how many rows took a value. A null root gives an
// empty result.
XmlReadResult ReadPropertyXml(CProperty* root, const std::string& text, const CString& fileName,
                              const IPropertyXmlContext& context) {
  XmlReadResult result;
  if (!root) return result;
  if (text.size() > kMaxXmlBytes) {
    result.error.Format("%s: line 0: the text is too large for property XML", fileName.GetString());
    return result;
  }
  // TinyXML parses zero-terminated text, so a zero byte would cut the rest off unnoticed.
  if (text.find('\0') != std::string::npos) {
    result.error.Format("%s: line 0: the text holds a zero byte", fileName.GetString());
    return result;
  }
  // Unwrapped output holds several top elements: they are read inside one.
  const std::string wrapped = "<root-of-property-xml>" + text + "</root-of-property-xml>";
  TiXmlDocument document;
  // Values keep their blanks and line breaks.
  const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
  // This setting is shared by all TinyXML use in the process, so it is put back right after the
  // parse, before any of the returns below.
  TiXmlBase::SetCondenseWhiteSpace(false);
  std::string why;
  qv::xml::Limits limits;
  limits.maxBytes = wrapped.size();  // the size was checked above
  const bool read = qv::xml::Parse(document, wrapped, TIXML_ENCODING_LEGACY, &why, limits);
  TiXmlBase::SetCondenseWhiteSpace(condensed);
  if (!read && document.ErrorId() == TiXmlBase::TIXML_ERROR) {
    // Refused before it was parsed (too deep, too large).
    result.error.Format("%s: the XML %s", fileName.GetString(), why.c_str());
    return result;
  }
  if (!read) {
    result.error.Format("%s: line %d: %s", fileName.GetString(), document.ErrorRow() > 0 ? document.ErrorRow() : 1,
                        document.ErrorDesc());
    return result;
  }
  const TiXmlElement* top = document.RootElement();
  // A wrapped branch ("<root>...</root>" or "<Label>...") is entered.
  const TiXmlElement* first = top ? top->FirstChildElement() : nullptr;
  // Only a single top element can be a wrapped branch; several are the children themselves.
  if (first && !first->NextSiblingElement()) {
    const CString name = first->Value();
    const bool ownTag = name == "root" || name == root->GetDisplayName();
    bool childTag = false;
    for (int i = 0; i < root->GetChildCount(); ++i) {
      const CProperty* c = root->GetChildAt(i);
      childTag = childTag || name == (CProperty::IsContainerKind(c->GetKind()) ? TagOf(c) : NoBlanks(TagOf(c)));
    }
    // If a child row has the same tag, the element is taken as that row's and is not entered.
    if (ownTag && !childTag) top = first;
  }
  // A first pass into a copy finds any failure, so that a refused text
  // changes no row; the second pass stores into the tree itself.
  if (!top) return result;
  {
    // The copy is its own root, so the trial does not work through the real one. Its count of
    // stored rows is thrown away with it.
    CProperty scratch(root->GetKind(), root->GetName().GetString(), root->GetLabel().GetString(), 0);
    scratch.SetRoot(&scratch);
    scratch.CloneChildrenFrom(root, 1);
    Reader trial{context, 0, CString(), 0};
    if (!trial.Read(&scratch, top, 1)) {
      result.error.Format("%s: line %d: %s", fileName.GetString(), trial.errorLine, trial.error.GetString());
      return result;
    }
  }
  Reader reader{context, 0, CString(), 0};
  // The result needs no check, because the same elements have just passed the depth limit against
  // a copy of these rows.
  reader.Read(root, top, 1);
  result.stored = reader.stored;
  return result;
}

}  // namespace qv::propgrid
