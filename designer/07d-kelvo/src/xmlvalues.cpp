// Filling a Kelvo Graphics object's property tree and record from its
// data XML (the control's XML file, a page's or the stored object XML).
#include <cstdlib>

#include <tinyxml.h>

#include "kelvoxml.h"
#include "qvbridge/myswf.h"
#include "qvkelvo/flashobj.h"
#include "qvkelvo/themesinfo.h"
#include "qvmodel/pathname.h"
#include "qvproperties/property.h"

namespace {

using qv::kelvo::Attr;

// Falls back to 0 when the text is not in the list, so the caller cannot tell a miss from the
// first choice.
int ChoiceIndex(const CProperty* p, const CString& text) {
  const std::vector<CString> entries = qv::kelvo::Fields(p->GetChoiceList(), '|');
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  return 0;
}

// Out-of-range indexes, including -1 for no selection, give an empty string.
CString ChoiceText(const CProperty* p, int index) {
  const std::vector<CString> entries = qv::kelvo::Fields(p->GetChoiceList(), '|');
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(index)] : CString();
}

// Position in the schema's mode names, used by ApplyXmlValues as an index into the choice list as
// well, so both lists must keep the same order. Unknown names give 0.
int ModeIndex(const CProperty* p, const CString& name) {
  const auto& names = p->Schema().modeNames;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return 0;
}

bool IsTrueText(const char* text) { return text && CString(text).CompareNoCase("true") == 0; }

// Replaces the property's whole attribute text, but leaves it alone when the element has no
// dspParameterType.
void CopyDspAttributes(CProperty* p, const TiXmlElement* e) {
  if (!e->Attribute("dspParameterType")) return;
  CString text;
  const CString readOnly = Attr(e, "dspReadOnly");
  if (!readOnly.IsEmpty())
    text.Format("dspParameterType=\"%s\" dspReadOnly=\"%s\"", Attr(e, "dspParameterType").GetString(),
                readOnly.GetString());
  else
    text.Format("dspParameterType=\"%s\"", Attr(e, "dspParameterType").GetString());
  p->SetAttributes(text);
}

bool HasChildElements(const TiXmlElement* e) { return e->FirstChildElement() != nullptr; }

CString FileNameOf(const CString& path) { return CPathName(path).GetFileName(); }

}  // namespace

// Swaps the first and last colour bytes: "0xFF8000" becomes "0x0080ff". Text that is not "0x" plus
// six characters gives an empty string, which tells the caller to use the original text.
CString CFlashObj::ConvertColorToBgr(const CString& colour) {
  CString text = colour;
  text.MakeLower();
  if (text.Find("0x") != 0 || text.GetLength() != 8) return CString();
  return "0x" + text.Mid(6, 2) + text.Mid(4, 2) + text.Mid(2, 2);
}

int CFlashObj::ApplyControlXml(int mode) {
  // Each value finds its row through an index of the labels, so that a
  // description of many values costs in step with their number.
  m_labelIndex.clear();
  // Empties the index on every way out, because its keys and values are raw property pointers that
  // must not outlive the pass.
  struct Forget {
    std::unordered_map<const CProperty*, LabelIndex>& index;
    ~Forget() { index.clear(); }
  } forget{m_labelIndex};
  for (TiXmlNode* node = m_xmlFile->FirstChild(); node; node = node->NextSibling()) {
    TiXmlElement* element = node->ToElement();
    if (!element || !element->FirstChild()) continue;
    if (!ApplyXmlValues(element, nullptr, mode, 0)) return 0;
  }
  return 1;
}

// Finds a direct child through a lazily built index per parent. A changed child count triggers a
// rebuild, which covers children added or removed during the pass.
CProperty* CFlashObj::ChildByLabel(CProperty* parent, const CString& label) {
  LabelIndex& index = m_labelIndex[parent];
  if (index.children != parent->GetChildCount()) {
    index.children = parent->GetChildCount();
    index.first.clear();
    for (int i = 0; i < index.children; ++i) {
      CProperty* child = parent->GetChildAt(i);
      // emplace keeps the existing entry, so with duplicate labels the first child wins, as it
      // would in a linear search.
      index.first.emplace(child->GetDisplayName().GetString(), child);
    }
  }
  const auto found = index.first.find(label.GetString());
  return found == index.first.end() ? nullptr : found->second;
}

// The property labelled `label` below `under` that belongs to the mode
// `mode`: by its own mode tag first, then by its parent's chosen mode.
CProperty* CFlashObj::FindInMode(CProperty* under, const CString& label, const CString& mode) const {
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<CProperty*> stack{under};
    while (!stack.empty()) {
      CProperty* node = stack.back();
      stack.pop_back();
      // Pushed in reverse so that the stack pops children in their tree order and the first match
      // in that order is returned.
      for (int i = node->GetChildCount() - 1; i >= 0; --i) stack.push_back(node->GetChildAt(i));
      if (node == under || node->GetDisplayName() != label) continue;
      const CProperty* parent = node->GetParent();
      const bool inMode =
          pass == 0 ? node->GetModeName() == mode : parent && ChoiceText(parent, parent->GetSelectedIndex()) == mode;
      if (inMode) return node;
    }
  }
  return nullptr;
}

// Walks the children of element, matches each to a property and recurses. inChoice is nonzero when
// the children are the modes of parentProperty rather than ordinary values. A null parentProperty
// is resolved from the element's name.
int CFlashObj::ApplyXmlValues(TiXmlElement* element, CProperty* parentProperty, int mode, int inChoice) {
  mySWF* record = m_pCurrentRecord;
  CProperty* root = m_pCurrentRoot;
  const CString parentName = element->Value();
  for (TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
    CString name = c->Value();
    const char* rawText = c->GetText();
    bool hasText = rawText != nullptr;
    CString text = rawText ? CString(rawText) : CString();

    // Identity fields.
    const bool control = record && !record->IsSubpageRef && record->SwfId > 0;
    if (record) {
      if (name == "TargetControl" && control) record->Name = text;
      if (name == "ControlName" && control && root) root->SetName(text);
      // ParentSWF, ControlSize and GraphicSizeMultiplier belong to the record alone and end here;
      // the other names go on to be matched as properties too.
      if (name == "ParentSWF") {
        record->ParentSwf = text;
        continue;
      }
      // These flags are raised by "true" but not lowered by any other text.
      if (name == "IsRSL" && IsTrueText(rawText)) record->IsRsl = 1;
      if (name == "IsSubpageHost" && IsTrueText(rawText)) record->IsSubpageHost = 1;
      if (name == "IsDSP" && IsTrueText(rawText)) record->IsDsp = 1;
      if (name == "IsDataSource" && IsTrueText(rawText)) record->IsDataSource = 1;
      if (name == "ControlSize") {
        record->ControlSize = std::atoi(text.GetString());
        continue;
      }
      if (name == "GraphicSizeMultiplier") {
        record->GraphicSizeMultiplier = std::atoi(text.GetString());
        continue;
      }
    }

    // The key of a list item.
    CString itemKey;
    const CString attributes = GetElementAttributeText(c);
    if (mode == 2 || mode == 3) {
      const int uid = attributes.Find("uid=");
      // Skips the four characters of uid= and the quote after them. An element named item with uid
      // 12 gets the key item uid="12", which is how such a row is labelled.
      if (uid >= 0) itemKey.Format("%s uid=\"%d\"", name.GetString(), std::atoi(attributes.Mid(uid + 5).GetString()));
    }

    // The parent property.
    CProperty* parent = parentProperty;
    if (parentName.CompareNoCase("root") == 0) parent = root;
    if (!parent && root) {
      // If no property bears the parent element's name, that name may be a mode. The property is
      // then looked up within the mode, and its parent is used.
      parent = root->FindPropertyByName(parentName, 1);
      if (!parent)
        if (CProperty* inMode = FindInMode(root, name, parentName)) parent = inMode->GetParent();
    }

    // The property.
    CProperty* found = nullptr;
    if (parent) {
      // Below a kind 44 property several modes may hold a child with the same label, so the plain
      // label search is replaced by one that also checks the mode, here named by the parent
      // element.
      if (inChoice || parent->GetKind() != 44) {
        if ((mode == 2 || mode == 3) && !itemKey.IsEmpty()) {
          found = ChildByLabel(parent, itemKey);
          if (found) {
            name = itemKey;
            if (!attributes.IsEmpty()) found->SetAttributes(attributes);
          }
        }
        // Rows without a matching uid key are still found by their plain name.
        if (!found) found = ChildByLabel(parent, name);
      } else {
        found = FindInMode(parent, name, parentName);
      }
    }

    if ((mode == 0 || mode == 3) && !HasChildElements(c) && !hasText) {
      CString line;
      line.Format("Quorvel MESSAGE: Control '%s': Property '%s' is missing its default value.",
                  root ? root->GetName().GetString() : "", c->Value());
      LogMessage(line, 0);
    }

    if (mode == 1) {
      if (name == "TargetXSD") {
        m_strTargetSchema = text;
        return 1;
      }
    } else if (parent) {
      // GetText is null when the element starts with a child element. Taking the first choice as
      // text lets the type rule below run, and that rule walks the modes.
      if (found && found->GetKind() == 44 && !hasText && (mode == 0 || mode == 3)) {
        text = ChoiceText(found, 0);
        hasText = true;
      }
      if (found && found->GetKind() == 51 && !hasText) CopyDspAttributes(found, c);
      // Selecting the mode must come before the recursion below, since FindInMode's second pass
      // compares the parent's selected choice with the mode name. The default mode is remembered
      // because later siblings change the selection again.
      if (inChoice) {
        const int index = ModeIndex(parent, name);
        parent->SetSelectedIndex(index);
        if (IsTrueText(c->Attribute("default"))) parent->Schema().defaultIndex = index;
        parent->SetValue(ChoiceText(parent, index));
      }
      if (found && hasText) {
        found->SetValue(text);
        // True means the rule has dealt with the children, so walking them here would apply them
        // twice.
        if (ApplyTypeRule(found, c, mode)) continue;
      }
    }

    if (HasChildElements(c)) {
      // A mode element has no property of its own, so its kind 44 parent is passed down and the
      // mode's name reaches the next level as parentName.
      CProperty* next = found ? found : (parent && parent->GetKind() == 44 ? parent : nullptr);
      ApplyXmlValues(c, next, mode, 0);
    }
  }
  return 1;
}

// The rule of the property's type after its value was set; true when it
// finished the element (its children are not walked again).
bool CFlashObj::ApplyTypeRule(CProperty* p, TiXmlElement* e, int mode) {
  const CString text = p->GetValue();
  switch (p->GetKind()) {
    case 6: ApplyResource(p, e, 100); return false;
    case 47: ApplyResource(p, e, 104); return false;
    case 10:
      if (mode == 0 || mode == 3) p->SetSelectedIndex(ChoiceIndex(p, text));
      return false;
    // Anything but "false" counts as true, including unexpected text.
    case 16: p->Schema().boolValue = text.CompareNoCase("false") == 0 ? 0 : 1; return false;
    case 38: ApplyStyleName(p, e); return false;
    case 39: {
      if (!m_pDocument) return false;
      // Text that is not in the 0x form is parsed as it stands.
      const CString bgr = ConvertColorToBgr(text);
      COLORREF colour = 0;
      if (!m_pDocument->ParseColorText(bgr.IsEmpty() ? text : bgr, colour)) return false;
      p->SetColor(colour);
      CString value;
      // COLORREF keeps red in the low byte, so 0x0080FF is written as RGB(255,128,0).
      value.Format("RGB(%d,%d,%d)", static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                   static_cast<int>((colour >> 16) & 0xFF));
      p->SetValue(value);
      return false;
    }
    case 40:
      // The selection follows the document's current theme, not the text in the XML.
      if (m_pDocument) p->SetSelectedIndex(m_pDocument->CurrentThemeIndex());
      return false;
    case 41: {
      if (!m_pDocument) return false;
      CString path = text;
      path.Replace('\\', '/');
      // Kept because path may be replaced by the installed copy, while the image folder below is
      // taken from the path as written.
      const CString read = path;
      if (!m_pDocument->FileExists(path) && m_pDocument->HasControlManager()) {
        const CString installed = m_pDocument->FindInstalledThemePath(FileNameOf(path));
        if (!installed.IsEmpty()) {
          path = installed;
        } else {
          CString line;
          line.Format("Unable to find theme specified, \"%s\".", path.GetString());
          // After this message the theme is still registered under the path as written.
          LogMessage(line, 0);
        }
      }
      const int slash = read.ReverseFind('/');
      p->SetImagePath(slash >= 0 ? read.Left(slash) : CString());
      m_pDocument->AddProjectThemeFile(path, p, m_pCurrentPageItem);
      return false;
    }
    case 44:
    case 50:
    case 51: {
      // Mode 0 needs child elements to walk; mode 3 goes on without them, so that the default is
      // restored.
      if ((mode == 0 && HasChildElements(e)) || mode == 3) {
        ApplyXmlValues(e, p, mode, 1);
        if (p->GetKind() == 44) {
          // The walk left the last mode selected. The recorded default takes its place before
          // visibility is worked out from the value.
          if (p->Schema().defaultIndex >= 0) {
            p->SetSelectedIndex(p->Schema().defaultIndex);
            p->SetValue(ChoiceText(p, p->Schema().defaultIndex));
          }
          if (qv::kelvo::Fields(p->GetChoiceList(), '|').size() > 1) p->ApplyModeVisibility(p->GetValue());
        } else {
          p->SetSelectedIndex(ChoiceIndex(p, p->GetValue()));
          if (p->GetKind() == 51) CopyDspAttributes(p, e);
        }
      }
      return true;
    }
    case 43: {
      int id = 0;
      CString source;
      if (m_pDocument && m_pDocument->FirstVideoInputSource(id, source)) {
        CString value;
        value.Format("%d-%s", id, source.GetString());
        // Replaces the XML's text with the first video input, for example "3-Camera". Without an
        // input the text stays.
        p->SetValue(value);
      }
      return false;
    }
    default: return false;
  }
}

// An image or sound file of the control: its resource in the project, and
// the record, the property and the XML file pointed at its full path.
void CFlashObj::ApplyResource(CProperty* p, TiXmlElement* e, int kind) {
  if (!m_pDocument || !m_pCurrentPageItem) return;
  const CString text = p->GetValue();
  CString full = text;
  if (!m_pDocument->FileExists(full)) {
    full = m_pDocument->ControlsFolder(0) + "/" + text;
    full.Replace('\\', '/');
  }
  // Without a resource in the project, the record, property and XML stay unchanged.
  if (!m_pDocument->FindOrAddResource(m_pCurrentPageItem, kind, full)) return;
  const CString file = FileNameOf(full);
  mySWF* record = m_pCurrentRecord;
  if (kind == 100) {
    if (record) record->ImageFile = file, record->ImagePath = full;
    p->SetImagePath(full);
  } else {
    if (record) record->SoundFile = file, record->SoundPath = full;
    p->SetSoundPath(full);
  }
  p->SetValue(file);
  // Writing the full path back and saving at once means that a later read of this XML gets the
  // resolved path.
  if (TiXmlNode* old = e->FirstChild(); old && old->ToText()) old->SetValue(full.GetString());
  m_xmlFile->SaveFile();
}

// Replaces the property's value with the theme's default choice for this control part, in
// "id-name" form, or with an empty string if the theme has no match. The control's name comes from
// the first XML source that is not empty.
void CFlashObj::ApplyStyleName(CProperty* p, const TiXmlElement* e) {
  if (!m_pDocument) return;
  CString xml = m_pCurrentRoot ? m_pDocument->TreeXml(m_pCurrentRoot) : CString();
  if (xml.IsEmpty()) xml = m_strControlXmlText;
  // Without the tree's XML, the control's own description names it.
  if (xml.IsEmpty()) {
    const mySWF* record = dynamic_cast<const mySWF*>(p->GetLinkedChild());
    if (!record) record = m_pCurrentRecord;
    if (record && !record->ControlXmlPath.IsEmpty()) xml = ReadXmlFileText(record->ControlXmlPath);
  }
  CString controlName;
  const int open = xml.Find("<ControlName>");
  const int close = xml.Find("</ControlName>");
  // 13 is the length of the opening ControlName tag.
  if (open >= 0 && close > open) controlName = xml.Mid(open + 13, close - open - 13);
  const TiXmlNode* parentElement = e->Parent();
  const CString title =
      parentElement && parentElement->ToElement() ? Attr(parentElement->ToElement(), "title") : CString();
  CProperty* parent = p->GetParent();
  if (!title.IsEmpty() && parent) {
    CString extra;
    extra.Format(" title=\"%s\"", title.GetString());
    // The check keeps a repeated pass from appending the title twice.
    if (parent->GetAttributes().Find(extra) < 0) parent->SetAttributes(parent->GetAttributes() + extra);
  }
  if (!m_pCurrentPageItem) return;
  const int theme = m_pDocument->PageInstalledThemeIndex(m_pCurrentPageItem);
  const std::vector<ThemesInfo>* themes = m_pDocument->ThemeDescriptions();
  if (theme < 0 || !themes || theme >= static_cast<int>(themes->size())) return;
  if (m_pDocument->PageName(m_pCurrentPageItem) == "~DummyFlashPage") return;
  // A local copy, since caching changes the object and the shared list is const. The cache must be
  // filled before the default is asked for.
  ThemesInfo description((*themes)[static_cast<std::size_t>(theme)]);
  const CString part = parent ? parent->GetDisplayName() : CString();
  description.CacheControlStyles(theme, controlName, part, title);
  p->SetValue(description.GetPartDefaultStyleChoice(controlName, part, title));
}
