// What the tree builder, the schema update and the panel facts share: the
// rows they look up and name, and the kinds of panel they tell apart.
#pragma once

#include "qvbridge/myswf.h"
#include "qvcore/cstring.h"
#include "qvkelvo/flashobj.h"
#include "qvproperties/property.h"

namespace kelvo_panel {

inline CProperty* NodeUnder(CProperty* root, const char* name, const char* parent) {
  return root->FindPropertyByNameAndParent(name, parent, 1);
}

// The runtime panels that keep a connection of their own.
inline bool IsRuntimeRack(const CString& rack) { return rack == "PELIXUI_VELKOR" || rack == "PELIXUI_VELKOR-WEB"; }

// Panels whose project is sized by the designer: the ones of many page
// sizes, the runtime panels, the keypad bezel and the app.
inline bool TakesManySizes(const IKelvoDocument::PanelFacts& facts) {
  return facts.multiResolution || IsRuntimeRack(facts.rackName) || facts.rackName == "ZBK-2" ||
         facts.compilerType == 16;
}

// "%d" of a number.
inline CString Number(long value) {
  CString text;
  text.Format("%ld", value);
  return text;
}

// The four size rows of both layouts, each when the tree has it.
template <typename F>
void ForEachSizeRow(CProperty* root, F&& f) {
  for (const char* layout : {"PositionAndSize", "RotatedPositionAndSize"})
    for (const char* name : {"Width", "Height"})
      if (CProperty* p = NodeUnder(root, name, layout)) f(p);
}

// A project or page record stands at the origin in both layouts: its
// position and its Left and Top rows are 0, which the designer cannot
// change.
inline void PinAtOrigin(CProperty* root, mySWF& record) {
  record.Left = record.Top = record.RotatedLeft = record.RotatedTop = 0;
  for (const char* layout : {"PositionAndSize", "RotatedPositionAndSize"})
    for (const char* name : {"Left", "Top"})
      if (CProperty* p = NodeUnder(root, name, layout)) {
        p->SetValue("0");
        p->SetReadOnly(TRUE);
      }
}

// The rows of the turned layout (the schema marks them) made read-only.
inline void MarkRotationRows(CProperty* node) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* child = node->GetChildAt(i);
    if (child->Schema().rotationMark) child->SetReadOnly(TRUE);
    MarkRotationRows(child);
  }
}

// A row is shown by its name: one the schema gave no title (a group)
// shows its element's name.
inline void NameRowsByLabel(CProperty* node) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* child = node->GetChildAt(i);
    if (child->GetName().IsEmpty()) child->SetName(child->GetDisplayName());
    NameRowsByLabel(child);
  }
}

// The hard keys of the panel: "NumHardkeys" its count, each listed key
// labelled by the panel, and a key's join set per page only where the
// panel allows it (else its row is greyed).
void ApplyHardKeys(CProperty* root, IKelvoDocument& document, const IKelvoDocument::PanelFacts& facts, bool joins);

}  // namespace kelvo_panel
