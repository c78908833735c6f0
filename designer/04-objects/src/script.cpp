#include "qvobjects/script.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/paneltexts.h"
#include "qvmodel/drawview.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recordutil.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvproperties/catalogueids.h"
#include "qvproperties/property.h"

namespace prop = qv::propgrid::prop;

using qv::model::ObjectRecordForm;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
namespace objs = qv::objects;

IMPLEMENT_SERIAL(CScript, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {

CDrawObj* CreateScript(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new CScript(rect, createStates, nullptr, panel);
}
qv::model::ObjectClassRegistrar g_script(35, &CreateScript);

void MakeLists(CDrawObj& object) {
  object.SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  object.SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

// The property lines of the runtime properties below a node, depth first.
void AppendScriptProperties(const CProperty& node, CString& text) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CProperty& child = *node.GetChildAt(i);
    if (child.GetKind() == 0) {
      AppendScriptProperties(child, text);
      continue;
    }
    if (!(child.GetScriptFlags() & 1)) continue;
    const CString key = objs::EscapeScriptString(child.GetDisplayName());
    // A value goes in unquoted only when it is a plain number or flag.
    if (child.GetKind() == 1 && objs::IsPlainScriptValue(child.GetValue()))
      text.AppendFormat("    Properties[\"%s\"] = %s\n", key.GetString(), child.GetValue().GetString());
    else
      text.AppendFormat("    Properties[\"%s\"] = \"%s\"\n", key.GetString(),
                        objs::EscapeScriptString(child.GetValue()).GetString());
  }
}

}  // namespace

namespace qv::objects {

CString EscapeScriptString(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F)
          out.AppendFormat("\\x%02X", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out;
}

bool IsScriptIdentifier(const CString& text) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool letter = std::isalpha(c) || c == '_' || c == '$';
    if (!letter && !(i > 0 && std::isdigit(c))) return false;
  }
  return true;
}

bool IsPlainScriptValue(const CString& text) {
  if (text == "true" || text == "false") return true;
  int i = 0;
  if (i < text.GetLength() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace qv::objects

CScript::CScript() {
  MakeLists(*this);
  MakeRootProperty();
}

CScript::CScript(const CRect& rect, const qvpanelcaps::PanelRef& panel) : CDrawRect(rect, panel) {
  MakeLists(*this);
  MakeRootProperty();
}

CScript::CScript(const CRect& rect, BOOL createStates, const CPivraPkgInfo* package, const qvpanelcaps::PanelRef& panel)
    : CDrawRect(rect, panel) {
  MakeLists(*this);
  if (createStates) {
    if (package) m_package = *package;
    CreateDefaultPropStates();
  }
  MakeRootProperty();
  SetObjectName(m_package.m_strControlName);
  m_pTree->SetName(m_package.m_strControlName);
}

void CScript::UsePackage(const CPivraPkgInfo& package) {
  m_package = package;
  SetObjectName(m_package.m_strControlName);
  m_pTree->SetName(m_package.m_strControlName);
}

// The control's page (and its project) may be going away with it: only
// the engine that runs it now is told.
CScript::~CScript() {
  if (CScriptEngineHooks* engine = m_pRunningEngine) engine->Forget(this);
}

CScriptEngineHooks* CScript::GetEngineHooks() const {
  CObjectProject* project = GetDocument();
  return project ? project->GetScriptEngine() : nullptr;
}

CScriptPackageSource* CScript::GetPackageSource() const {
  CObjectProject* project = GetDocument();
  return project ? project->GetScriptPackages() : nullptr;
}

bool CScript::CanDragRow(CProperty* row) {
  CScriptEngineHooks* hooks = GetEngineHooks();
  return hooks && hooks->CanDragRow(this, row);
}

bool CScript::CanDropRow(CProperty* target, CProperty* dropped) {
  CScriptEngineHooks* hooks = GetEngineHooks();
  return hooks && hooks->CanDropRow(this, target, dropped);
}

bool CScript::CanPasteRow(CProperty* target, CProperty* copied) {
  CScriptEngineHooks* hooks = GetEngineHooks();
  return hooks && hooks->CanPasteRow(this, target, copied);
}

void CScript::RowDropped(CProperty* target, CProperty* dropped) {
  if (CScriptEngineHooks* hooks = GetEngineHooks()) hooks->RowDropped(this, target, dropped);
}

// The script reads what the row held from a copy of its own (forgotten
// when the copy goes).
void CScript::RowChanged(CProperty* row, const CProperty& old) {
  CScriptEngineHooks* hooks = GetEngineHooks();
  if (!hooks) return;
  CProperty previous(old);
  hooks->FireOnPropChanged(this, &previous, row);
}

// The object list that holds the control is being destroyed (its page
// with it): the engine that runs the control stops.
void CScript::ShutdownScriptEngine() {
  m_bEngineShutDown = TRUE;
  if (CScriptEngineHooks* engine = m_pRunningEngine) engine->Stop(this);
}

int CScript::StartDesignScript() {
  CScriptEngineHooks* hooks = GetEngineHooks();
  if (!hooks) return 1;
  m_bEngineShutDown = FALSE;
  return hooks->FireOnCreate(this);
}

void CScript::MakeRootProperty() {
  m_pTree = std::make_unique<CProperty>(0, "Pivra Object Property", nullptr, 0);
  m_pTree->SetRoot(m_pTree.get());
  m_pTree->SetOwningObject(this);
  m_pTree->SetPropertyId(prop::ControlRoot);
}

void CScript::CreateDefaultPropStates() {
  bool made = false;
  objs::CreateDefaultStates(*this, [this, &made](int kind) {
    auto* state = new CScriptPropState(this, kind);
    state->SetExtensionValue(3, 1);
    made = true;
    return state;
  });
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
  // A new control is transparent; one that has its states (being written,
  // say) keeps the fill mode it has.
  if (made) SetFillMode(1);
}

BOOL CScript::AddPropState(int key) {
  if (!CDrawObj::AddPropState(key)) return FALSE;
  const CScript model(CRect(), TRUE);
  const CDrawObjPropState* from = model.m_pCurrentInactiveState;
  auto state = std::make_unique<CScriptPropState>(this, 0);
  state->SetMode(key);
  if (from) {
    state->SetFaceColor(from->GetFaceColor());
    state->SetFrameColor(from->GetFrameColor());
    state->SetFaceColorFlag(from->GetFaceColorFlag());
    state->SetStyle(from->GetStyle());
    state->SetFrameWidth(from->GetFrameWidth());
    state->CopyTextDisplay(from);
    state->SetTextSector(from->GetTextSector());
  }
  GetInactiveStateList()->AddState(state.release());
  return TRUE;
}

void CScript::SetFillMode(int mode) {
  m_nFillMode = mode;
  if (CDrawObjPropState* first = GetInactivePropState(0)) {
    const WORD flag = first->GetFaceColorFlag();
    first->SetFaceColorFlag(mode == 1 ? static_cast<WORD>(flag | 2) : static_cast<WORD>(flag & ~2));
  }
}

void CScript::SetDefaultProperties() {
  EnsureUniqueName();
  m_position.NormalizeRect();
  CProperty* internal = m_pTree->AddChildProperty("Internal Properties", "#Internal", 0, 1);
  internal->SetScriptFlags(internal->GetScriptFlags() | 4);
  internal->SetOption(1);
  internal->AddChildProperty("Control Name", "#CtrlName", 2, 1)->SetValue(m_package.m_strControlName);
  internal->AddChildProperty("Package Name", "#PkgeName", 2, 1)->SetValue(m_package.m_strPackageName);
  internal->AddChildProperty("Version", "#Ver", 2, 1)->SetValue(m_package.m_strVersion);
  {
    // The script adds the package's own rows and places its children.
    CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
    StartDesignScript();
  }
  {
    CStringArray names;
    RebuildChildList(names);
    m_childNames.Copy(names);
    m_nChildCount = static_cast<int>(m_childNames.GetSize());
  }
  if (GetPanel().IsPropSupport(pnl::kPropAnchor, 0, -1) == 2) {
    CProperty* anchor = m_pTree->AddChildProperty("Anchor", "#Anchor", 0, 0);
    anchor->SetPropertyId(prop::AnchorGroup);
    anchor->SetDescription("Object Anchor");
    const char* items[] = {"Left", "Top", "Right", "Bottom", "FixedWidth", "FixedHeight"};
    for (int i = 0; i < 6; ++i) {
      CString label = CString("#Anchor ") + items[i];
      CProperty* item = anchor->AddChildProperty(items[i], label.GetString(), 10, 0);
      item->SetPropertyId(prop::Anchor1 + i);
      item->SetChoiceList("No|Yes");
      item->SetSelectedIndex(0);
      item->SetDescription(CString("Object Anchor ") + items[i]);
    }
  }
  CProperty* data = m_pTree->AddChildProperty("Template Data", "#TemplateData", 19, 0);
  data->SetPropertyId(prop::TemplateData);
  data->SetDescription("Programming information for Brevald");
}

void CScript::MoveToRect(const CRect& rect) {
  CDrawRect::MoveToRect(rect);
  CProperty* size = m_pTree ? m_pTree->FindPropertyByName("#SizeAndLocation", 1) : nullptr;
  if (!size) return;
  // The script hears of the move with the rows as they were.
  CProperty before(*size);
  const struct {
    const char* label;
    int value;
  } fields[] = {{"#Left", m_position.left},
                {"#Top", m_position.top},
                {"#Width", m_position.Width()},
                {"#Height", m_position.Height()}};
  for (const auto& f : fields) {
    if (CProperty* p = size->FindPropertyByName(f.label, 1)) {
      CString v;
      v.Format("%d", f.value);
      p->SetValue(v);
    }
  }
  // The control's own place: no grid applies it to listed objects.
  if (GetPageItem()) OnPropertyChanged(size, &before, 1, {});
}

void CScript::Serialize(CArchive& ar) {
  if (qv::model::ChooseObjectRecordForm(ar) == ObjectRecordForm::tagged) {
    SerializeTaggedFormat(ar);
    return;
  }
  CreateDefaultPropStates();
  try {
    if (qv::model::ChooseObjectRecordForm(ar) == ObjectRecordForm::legacy) {
      CDrawRect::Serialize(ar);
    } else {
      if (ar.IsStoring()) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
      CDrawRect::SerializeCurrentFormat(ar);
    }
    SerializeOwnFields(ar);
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

void CScript::SerializeOwnFields(CArchive& ar) {
  if (ar.IsStoring()) {
    const int version = qv::model::WrittenVersion(ar);
    // The children the page holds now; a control on no page keeps the
    // names it has.
    if (GetPageItem()) {
      CStringArray names;
      RebuildChildList(names);
      m_childNames.Copy(names);
    }
    m_nChildCount = static_cast<int>(m_childNames.GetSize());
    ar << GetObjectName() << m_nFillMode << m_nStyle << m_nShape << m_nChildCount;
    if (version >= 3800) ar << m_nGridRow << m_nGridRow2;
    for (INT_PTR i = 0; i < m_childNames.GetSize(); ++i) ar << m_childNames[i];
    m_pTree->Serialize(ar);
  } else {
    CString name;
    int count = 0;
    ar >> name >> m_nFillMode >> m_nStyle >> m_nShape >> count;
    SetObjectName(name);
    if (m_nFileVersion >= 3800) ar >> m_nGridRow >> m_nGridRow2;
    // Each name takes at least its length byte.
    if (count < 0) throw CArchiveException(CArchiveException::badIndex, CString(), "a negative count of children");
    ar.CheckAvailable(static_cast<ULONGLONG>(count), "of child names");
    m_childNames.RemoveAll();
    for (int i = 0; i < count; ++i) {
      CString child;
      ar >> child;
      m_childNames.Add(child);
    }
    m_nChildCount = count;
    m_pTree->DeleteChildren();
    m_pTree->Serialize(ar);
    m_pTree->SetOwningObjectRecursive(this);
    SyncPackageFromProperties(qv::model::ArchiveProject(ar));
  }
  SetFillMode(m_nFillMode);
  if (CDrawObjPropState* first = GetInactivePropState(0)) first->TextDisplay().Serialize(ar);
}

void CScript::SerializeTaggedFormat(CArchive& ar) {
  try {
    CDrawRect::SerializeTaggedFormat(ar);
    const int count = GetOwnTaggedFieldCount(qv::model::WrittenVersion(ar));
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, count);
      CreateDefaultPropStates();
      CDrawObjPropState* state = m_pCurrentInactiveState;
      if (out.Nested(state->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE))) state->Serialize(ar);
      out.Long(m_nFillMode);
      return;
    }
    TaggedLevelReader in(ar);
    CreateDefaultPropStates();
    int nested = 0;
    if (!in.Nested(nested)) return;
    m_pCurrentInactiveState->Serialize(ar);
    if (!in.Int(m_nFillMode)) return;
    in.SkipSurplus();
    SetFillMode(m_nFillMode);
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

CString CScript::BuildScriptText(const CString& pageName) const {
  CString text;
  text += "    /* create instance of properties for control */\n";
  text += "    Properties = new Object\n\n";
  text += "    Properties[\"#Name\"] = \"" + objs::EscapeScriptString(GetObjectName()) + "\"\n";
  text += "    Properties[\"#Page\"] = \"" + objs::EscapeScriptString(pageName) + "\"\n";
  if (m_pTree) AppendScriptProperties(*m_pTree, text);
  text += "\n";
  text += "    /* create instance of control */\n";
  text += "    try {\n";
  text += "        Control = new " + m_package.m_strControlName + "(Document, Properties)\n";
  text += "    }\n    catch (e) {\n";
  text += "        DebugPrint(e)\n";
  text += "    }\n\n";
  text += "    /* add control to our collection of controls */\n";
  text += "    if (Control != null)\n    {\n";
  text += "        Controls[Properties[\"#Page\"] + \"|\" + Properties[\"#Name\"]] = Control\n";
  text += "    }\n";
  return text;
}

int CScript::CompileForPanel(CPanelPageConversion* page) {
  objs::FitRectToPage(*this);
  const int count = m_nInactiveModeJoin > 0 ? std::max(1, static_cast<int>(GetInactiveStateList()->GetCount())) : 1;
  const objs::FamilyChoice choice = objs::ChooseFamily(*this);
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::script;
  what.inactiveCount = count;
  what.fillCommon = [this](CControlConversion& made) { objs::FillControlConversion(*this, made); };
  std::unique_ptr<CControlConversion> conversion = qv::convert::BuildConversion(choice.family, page, what);
  if (!conversion) return objs::kNotBuilt;

  CPanelProjectConversion* project = page ? page->GetPanelProject() : nullptr;
  // The class the runtime script instantiates must be a plain name.
  if (!objs::IsScriptIdentifier(m_package.m_strControlName)) {
    if (project) {
      CString text;
      text.Format("[%s]:[%s]:The scripted control's class name \"%s\" is not a valid script name.",
                  page->GetName() ? page->GetName() : "", GetObjectName().GetString(),
                  m_package.m_strControlName.GetString());
      project->ReportCompileError(text.GetString());
    }
    return objs::kConvertFailed;
  }
  CString script = BuildScriptText(page && page->GetName() ? CString(page->GetName()) : CString());
  CString panelType;
  if (CObjectProject* doc = GetDocument()) panelType = doc->GetPanelType();
  if (choice.compilerType != 5 && choice.compilerType != 9 && !PanelModelHas(pnlIsPcRuntime, panelType))
    script.Replace("\n", "\r\n");
  if (project) {
    CScriptObjInfo info;
    info.SetName(m_package.m_strControlName.GetString());
    info.SetRunFile(m_package.m_strRuntimeFile.GetString());
    info.SetDependency(nullptr);
    for (INT_PTR i = 0; i < m_package.m_runtimeDependencies.GetSize(); ++i)
      info.AddDependency(m_package.m_runtimeDependencies[i].GetString());
    info.SetPropDump(script.GetString());
    // The runtime files are read where the package was unpacked; a control
    // whose package was never unpacked names only its package.
    info.SetPkgExtractPath(m_package.m_strPackagePath.IsEmpty() ? m_package.m_strPackageName.GetString()
                                                                : m_package.m_strPackagePath.GetString());
    project->AddScriptObjInfoToList(&info);
  }
  conversion->SetAnchorType(m_nAnchorFlags >= 64 ? 0 : m_nAnchorFlags);
  const int converted = conversion->Convert();
  // The XML page family's list stays open for the control's items: the
  // page closes it (ScriptObjectDone) when they have been compiled.
  conversion.reset();
  objs::AddIndirectTextJoinLabel(*this, page, 2);
  return converted == 1 ? 0 : objs::kConvertFailed;
}

// ---- Resources in the property tree -------------------------------------------------

namespace {

// Replaces the value in every resource node (kind 6) below and at `node`;
// answers whether any changed.
bool ReplaceResourceValues(CProperty* node, const CString& oldName, const CString& newName) {
  if (!node) return false;
  bool changed = false;
  if (node->GetKind() == 6 && node->GetValue() == oldName) {
    node->SetValue(newName);
    changed = true;
  }
  for (int i = 0; i < node->GetChildCount(); ++i)
    changed = ReplaceResourceValues(node->GetChildAt(i), oldName, newName) || changed;
  return changed;
}

}  // namespace

void CScript::ReplaceResourceInProperties(CObjectResource* oldResource, CObjectResource* newResource) {
  if (GetClassID() != 35 || !m_pTree) return;
  const CString oldName = oldResource ? oldResource->GetFileName() : CString();
  const CString newName = newResource ? newResource->GetFileName() : CString("<None>");
  if (!ReplaceResourceValues(m_pTree.get(), oldName, newName)) return;
  CModelHost* host = qv::model::HostOf(*this);
  if (GetPageItem() && GetPageItem()->GetView() && host && host->HasMainWindow()) host->ShowObjectProperties(this);
}

CDrawObj* CScript::FindChildObject(const CString& name) const {
  CObjectPage* page = GetPageItem();
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list) return nullptr;
  POSITION pos = list->Find(const_cast<CScript*>(this));
  if (!pos) return nullptr;
  list->GetNext(pos);
  while (pos) {
    auto* object = static_cast<CDrawObj*>(list->GetNext(pos));
    if (!object || !object->m_bScriptChild) break;
    if (object->GetObjectName() == name) return object;
  }
  return nullptr;
}

// ---- Names ---------------------------------------------------------------------------

namespace {

// The part of a child's name after the control's name ("<control>|<rest>"):
// the text after the first "|" when one stands after the first character,
// else the whole name.
CString ChildOwnName(const CString& name) {
  const int bar = name.Find('|');
  return bar > 0 ? name.Mid(bar + 1) : name;
}

CString ChildFullName(const CString& control, const CString& name) {
  CString full;
  full.Format("%s%c%s", control.GetString(), '|', name.GetString());
  return full;
}

}  // namespace

CString CScript::MakeUniqueName(const CString& base) const {
  CObjectProject* document = GetDocument();
  if (!document) return CString();
  // The names the other scripted controls of every page hold, gathered
  // once: a candidate is free only when no page holds it.
  std::set<std::string> taken;
  for (int i = 0; i < document->GetObjectPageCount(); ++i) {
    CObjectPage* page = document->GetObjectPageAt(i);
    CObList* list = page ? page->GetDrawObjList() : nullptr;
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(list->GetNext(pos));
      if (object && object != this && object->GetClassID() == 35) taken.insert(object->GetObjectName().GetString());
    }
  }
  CString candidate = base;
  for (int counter = 2; taken.count(candidate.GetString()); ++counter)
    candidate.Format("%s_%d", base.GetString(), counter);
  return candidate;
}

void CScript::EnsureUniqueName() {
  SetObjectName(MakeUniqueName(GetObjectName()));
  if (m_pTree) m_pTree->SetName(GetObjectName());
}

void CScript::TakePastedName(const std::vector<CDrawObj*>& pasted) {
  const CString name = MakeUniqueName(GetObjectName());
  for (INT_PTR i = 0; i < m_childNames.GetSize(); ++i) {
    // The first pasted child of that name (exact): the copies of a control
    // pasted beside its original share their names with its children.
    for (CDrawObj* child : pasted) {
      if (!child || !child->m_bScriptChild || child->GetObjectName() != m_childNames[i]) continue;
      const CString renamed = ChildFullName(name, ChildOwnName(m_childNames[i]));
      child->SetObjectName(renamed);
      m_childNames[i] = renamed;
      break;
    }
  }
  SetObjectName(name);
  if (m_pTree) m_pTree->SetName(name);
  if (CProperty* own = m_pTree ? m_pTree->FindPropertyByName("#Name", 1) : nullptr) own->SetValue(name);
  CStringArray names;
  RebuildChildList(names);
}

void CScript::AddNameProperty(CProperty*) {
  const CString name = MakeUniqueName(GetObjectName());
  SetObjectName(name);
  for (INT_PTR i = 0; i < m_childNames.GetSize(); ++i) {
    CDrawObj* child = nullptr;
    for (POSITION pos = m_childObjects.GetHeadPosition(); pos && !child;) {
      CObject* entry = m_childObjects.GetNext(pos);
      if (!HoldsChild(entry)) continue;
      auto* object = static_cast<CDrawObj*>(entry);
      if (object->GetObjectName() == m_childNames[i]) child = object;
    }
    if (!child) continue;
    const CString renamed = ChildFullName(name, ChildOwnName(m_childNames[i]));
    child->SetObjectName(renamed);
    m_childNames[i] = renamed;
  }
  if (CProperty* own = m_pTree ? m_pTree->FindPropertyByName("#Name", 1) : nullptr) own->SetValue(name);
  CStringArray names;
  RebuildChildList(names);
  m_childNames.Copy(names);
  m_nChildCount = static_cast<int>(m_childNames.GetSize());
}

void CScript::SyncPackageFromProperties(CObjectProject* project) {
  if (CProperty* control = m_pTree->FindPropertyByName("#CtrlName", 1)) {
    m_package.m_strControlName = control->GetValue();
    if (CProperty* package = m_pTree->FindPropertyByName("#PkgeName", 1))
      m_package.m_strPackageName = package->GetValue();
    // The installed package of those names describes the control again
    // (its design script, its runtime files) and is unpacked for it.
    if (!project) project = GetDocument();
    CScriptPackageSource* source = project ? project->GetScriptPackages() : nullptr;
    CPivraPkgInfo installed = m_package;
    if (source && !installed.m_strPackageName.IsEmpty()) {
      if (source->FindPackageRecord(installed)) {
        m_package = installed;
        CString folder;
        if (source->DecompressPackage(m_package, folder)) m_package.m_strPackagePath = folder;
      } else {
        source->ReportMissingPackage(m_package);
      }
    }
  }
  // The name first: the root property takes the one the control ends with.
  if (GetObjectName().IsEmpty()) SetObjectName(MakeUniqueName(m_package.m_strControlName));
  m_pTree->SetName(GetObjectName());
}

int CScript::OnPropertyChanged(CProperty* property, CProperty* related, int, const ApplyRowToObject& applyToListed) {
  if (!property) return 1;
  if (CScriptEngineHooks* hooks = GetEngineHooks())
    if (hooks->FireOnPropChanged(this, related, property) == 0x20006) return 0;
  if (applyToListed && property->GetPropertyId() > 0) {
    CProperty* link = property->GetParent();
    while (link && link->GetKind() != 32) link = link->GetParent();
    if (link) {
      // A copy: applying may rebuild the link row's lists.
      const std::vector<CDrawObj*> objects = link->GetObjects();
      for (CDrawObj* object : objects) applyToListed(*property, *object);
    }
  }
  if (CObjectProject* document = GetDocument()) {
    for (int i = 0; i < document->GetObjectPageCount(); ++i)
      if (CObjectPage* page = document->GetObjectPageAt(i)) page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  }
  return 1;
}

// ---- Children ------------------------------------------------------------------------

namespace {

// The object type the design script's kind of child makes (0: none).
int ChildTypeOfKind(int kind) {
  switch (kind) {
    case 2: return 2;
    case 3: return 20;
    case 7: return 12;
    case 10: return 19;
    case 16: return 5;
    default: return 0;
  }
}

void MarkChild(CDrawObj& child, const CString& name) {
  child.m_bScriptChild = 1;
  child.SetObjectName(name);
}

}  // namespace

CDrawObj* CScript::AddChildObject(int kind, const CString& name, BOOL prefix) {
  CObjectPage* page = GetPageItem();
  if (!page) return nullptr;
  const CString full = prefix ? ChildFullName(GetObjectName(), name) : name;
  const int type = ChildTypeOfKind(kind);
  if (type == 0) return nullptr;
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> child(factory.NewObject(type, TRUE, 0, 0, 1, 1));
  if (!child) return nullptr;
  child->SetPageItem(page);
  MarkChild(*child, full);
  if (kind == 3) {
    for (CDrawObjPropState* state : {child->GetInactivePropState(0), child->GetActivePropState(0)})
      if (auto* button = dynamic_cast<CButtonPropState*>(state)) button->m_nButtonValue = 1;
  }
  CDrawObj* made = child.get();
  if (page->AddObject(made))
    (void)child.release();  // the page's now
  else
    m_refusedChildren.push_back(std::move(child));  // still a child, kept by the control
  m_childObjects.AddTail(made);
  m_childNames.Add(full);
  m_nChildCount = static_cast<int>(m_childNames.GetSize());
  return made;
}

CDrawObj* CScript::GetChildObject(const CString& name) const {
  const CString full = ChildFullName(GetObjectName(), name);
  for (POSITION pos = m_childObjects.GetHeadPosition(); pos;) {
    CObject* entry = m_childObjects.GetNext(pos);
    if (!HoldsChild(entry)) continue;
    auto* child = static_cast<CDrawObj*>(entry);
    if (child->GetObjectName() == full) return child;
  }
  return nullptr;
}

bool CScript::HoldsChild(const CObject* entry) const {
  for (const std::unique_ptr<CDrawObj>& kept : m_refusedChildren)
    if (static_cast<const CObject*>(kept.get()) == entry) return true;
  CObjectPage* page = GetPageItem();
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  return list && list->Find(entry) != nullptr;
}

std::unique_ptr<CDrawObj> CScript::TakeChild(CDrawObj* child) {
  for (auto it = m_refusedChildren.begin(); it != m_refusedChildren.end(); ++it) {
    if (it->get() != child) continue;
    std::unique_ptr<CDrawObj> owned = std::move(*it);
    m_refusedChildren.erase(it);
    return owned;
  }
  // Only an object the page still holds is taken: one the page let go of
  // (deleted there) is not touched.
  CObjectPage* page = GetPageItem();
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list || !list->Find(child)) return nullptr;
  page->RemoveObject(child);
  return std::unique_ptr<CDrawObj>(child);
}

int CScript::RemoveChildObject(const CString& name) {
  if (!GetPageItem()) return 0;
  const CString full = ChildFullName(GetObjectName(), name);
  int index = 0;
  for (POSITION pos = m_childObjects.GetHeadPosition(); pos; ++index) {
    const POSITION at = pos;
    CObject* entry = m_childObjects.GetNext(pos);
    if (!HoldsChild(entry)) continue;
    auto* child = static_cast<CDrawObj*>(entry);
    if (child->GetObjectName() != full) continue;
    if (index < m_childNames.GetSize()) m_childNames.RemoveAt(index);
    m_childObjects.RemoveAt(at);
    m_nChildCount = static_cast<int>(m_childObjects.GetCount());
    TakeChild(child);  // deleted here
    return 1;
  }
  return 0;
}

void CScript::AttachChildObject(CObjectPage*, CDrawObj* child, int kind, const CString& name) {
  if (!child || ChildTypeOfKind(kind) == 0) return;
  MarkChild(*child, name);
  m_childNames.Add(name);
  m_nChildCount = static_cast<int>(m_childNames.GetSize());
  if (kind == 3)
    m_childObjects.AddHead(child);
  else
    m_childObjects.AddTail(child);
}

void CScript::MoveChildName(CDrawObj* child, int position) {
  if (!child) return;
  for (INT_PTR i = 0; i < m_childNames.GetSize(); ++i) {
    if (m_childNames[i] != child->GetObjectName()) continue;
    const CString name = m_childNames[i];
    m_childNames.RemoveAt(i);
    m_childNames.InsertAt(std::clamp<INT_PTR>(position, 0, m_childNames.GetSize()), name);
    return;
  }
}

void CScript::RebuildChildList(CStringArray& names) {
  names.RemoveAll();
  m_childObjects.RemoveAll();
  CObjectPage* page = GetPageItem();
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list) return;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list->GetNext(pos));
    if (!object || object == this) continue;
    for (INT_PTR i = 0; i < m_childNames.GetSize(); ++i) {
      if (m_childNames[i] != object->GetObjectName()) continue;
      names.Add(object->GetObjectName());
      m_childObjects.AddTail(object);
      break;
    }
  }
}

int CScript::DeleteChildObjects() {
  if (!qv::model::HostOf(*this)) return 0;
  while (!m_childObjects.IsEmpty()) {
    CObject* entry = m_childObjects.RemoveHead();
    if (HoldsChild(entry)) TakeChild(static_cast<CDrawObj*>(entry));
  }
  m_nChildCount = 0;
  return 1;
}

CDrawObj* CScript::FindScriptChildOnPage(const CString& name) const {
  CObjectPage* page = GetPageItem();
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list) return nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list->GetNext(pos));
    if (object && object->m_bScriptChild && object->GetObjectName() == name) return object;
  }
  return nullptr;
}

CString CScript::ExportJoinList() {
  // The children as the page holds them now (one the page let go of is no
  // child any more).
  CStringArray names;
  RebuildChildList(names);
  CString text;
  for (POSITION pos = m_childObjects.GetHeadPosition(); pos;)
    text += static_cast<CDrawObj*>(m_childObjects.GetNext(pos))->ExportJoinList();
  return text;
}

// ---- Copies --------------------------------------------------------------------------

CDrawObj* CScript::Clone(CObjectPage* pageItem, BOOL addToPage, BOOL createStates) {
  auto copy = std::make_unique<CScript>(m_position, createStates);
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultPropStates();
  CopyPropertiesTo(copy.get());
  CopyScriptDataTo(*copy);
  copy->m_package = m_package;
  copy->SetObjectName(GetObjectName());
  copy->m_pTree->SetName(GetObjectName());
  if (!pageItem) return copy.release();
  CScript* made = copy.get();
  if (!pageItem->AddObject(made)) return copy.release();  // refused: the copy is still the caller's
  (void)copy.release();
  made->SetPageItem(pageItem);
  if (addToPage && pageItem->GetView()) {
    CDrawView* view = pageItem->GetView();
    view->Deselect(this);
    view->GetSelection().Append(made);
    if (CModelHost* host = qv::model::HostOf(*this)) host->ClearObjectProperties(GetDocument());
  }
  return made;
}

void CScript::CopyPropertiesTo(CDrawObj* targetObject) {
  auto* target = dynamic_cast<CScript*>(targetObject);
  if (!target) return;
  CDrawObj::CopyPropertiesTo(target);
  target->SetShape(GetShape());
  target->SetStyle(GetStyle());
  objs::CopyInactiveLooks(*this, *target, [target](int kind) { return new CScriptPropState(target, kind); });
  target->SetFillMode(m_nFillMode);
}

void CScript::CopyScriptDataTo(CScript& target) const {
  target.m_childNames.RemoveAll();
  for (int i = 0; i < m_nChildCount && i < m_childNames.GetSize(); ++i) target.m_childNames.Add(m_childNames[i]);
  target.m_nChildCount = static_cast<int>(target.m_childNames.GetSize());
  target.m_package = m_package;
  target.m_pTree->DeleteChildren();
  const CProperty rootValues(*m_pTree);
  target.m_pTree->CopyFrom(rootValues);
  target.m_pTree->CloneChildrenFrom(m_pTree.get(), 1);
}
