// The values of a legacy page object written into the property tree of the
// rich control made from it: joins and page flip, place and size, labels
// in markup, styles, orientation, animation modes and images.
#include <cmath>
#include <cstdlib>

#include "pageops_internal.h"
#include "qvcore/paths.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvobjects/pushbutton.h"
#include "qvproperties/property.h"
#include "qvpanelcaps/pnl.h"

namespace qv::document {

ControlRecord::ControlRecord() = default;
ControlRecord::ControlRecord(ControlRecord&&) noexcept = default;
ControlRecord& ControlRecord::operator=(ControlRecord&&) noexcept = default;
ControlRecord::~ControlRecord() = default;

double ScalePastedChild(ControlRecord& control, CSize from, CSize to) {
  if (from.cx <= 0 || from.cy <= 0 || to.cx <= 0 || to.cy <= 0) return 1.0;
  const double sx = static_cast<double>(to.cx) / from.cx;
  const double sy = static_cast<double>(to.cy) / from.cy;
  control.left = static_cast<int>(control.left * sx);
  control.top = static_cast<int>(control.top * sy);
  control.width = static_cast<int>(control.width * sx);
  control.height = static_cast<int>(control.height * sy);
  return std::min(sx, sy);
}

CString ScaleLabelSizes(const CString& label, double factor) {
  CString out = label;
  int at = CPrjItem::FindNoCase(out, "size=\"", 0);
  while (at >= 0) {
    const int begin = at + 6;
    const int end = out.Find('"', begin);
    if (end < 0) break;
    const int size = std::atoi(out.Mid(begin, end - begin).GetString());
    // Labels never fall to a size of nothing.
    const int scaled = std::max(1, static_cast<int>(std::lround(size * factor)));
    CString text;
    text.Format("%d", scaled);
    out = out.Left(begin) + text + out.Mid(end);
    at = CPrjItem::FindNoCase(out, "size=\"", begin + text.GetLength() + 1);
  }
  return out;
}

CProperty* FindPropertyByKey(CProperty* root, const CString& key) {
  if (!root) return nullptr;
  CString rest = key;
  CProperty* node = root;
  bool first = true;
  while (!rest.IsEmpty()) {
    // A segment ends at the first '.' outside quotes.
    int end = -1;
    bool quoted = false;
    for (int i = 0; i < rest.GetLength(); ++i) {
      if (rest[i] == '"') quoted = !quoted;
      if (rest[i] == '.' && !quoted) {
        end = i;
        break;
      }
    }
    const CString segment = end < 0 ? rest : rest.Left(end);
    rest = end < 0 ? CString() : rest.Mid(end + 1);
    if (first) {
      first = false;
      // Keys start at "Root" whatever the record's root is named.
      if (segment == node->GetName() || (segment == "Root" && !node->GetParent())) continue;
    }
    CProperty* next = nullptr;
    for (int i = 0; i < node->GetChildCount(); ++i) {
      CProperty* child = node->GetChildAt(i);
      // A row is named by its element (its display name) or by its title.
      if (child && child->IsVisible() && (child->GetName() == segment || child->GetDisplayName() == segment)) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

}  // namespace qv::document

namespace {

struct Label {
  CString text;
  CString face = qv::kDefaultFaceName;
  int size = 18;
  COLORREF color = 0xFFFFFF;
  int bold = 0, italic = 0, underline = 0;
};

Label LabelOf(CDrawObjPropState* state) {
  Label label;
  if (!state) return label;
  label.text = state->GetText();
  if (LOGFONTA* font = state->GetFont()) {
    label.size = std::abs(static_cast<int>(font->lfHeight));
    label.bold = font->lfWeight == 700 ? 1 : 0;
    label.italic = font->lfItalic ? 1 : 0;
    label.underline = font->lfUnderline ? 1 : 0;
  }
  label.color = state->GetTextColor();
  return label;
}

CString Markup(const Label& l, const char* inner) {
  CString run;
  run.Format("<FONT size=\"%d\" face=\"%s\" color=\"#%02x%02x%02x\">", l.size, l.face.GetString(),
             static_cast<unsigned>(l.color & 0xFF), static_cast<unsigned>((l.color >> 8) & 0xFF),
             static_cast<unsigned>((l.color >> 16) & 0xFF));
  return run + inner + "</FONT>";
}

}  // namespace

CProperty* CPrjItem::SetPropertyValue(CProperty* root, const CString& nameOrKey, const CString& value, BOOL byKey) {
  if (!root) return nullptr;
  CProperty* property =
      byKey ? qv::document::FindPropertyByKey(root, nameOrKey) : root->FindPropertyByName(nameOrKey, 1);
  if (!property) {
    if (CPrjDoc* document = GetDocument()) {
      CString text;
      text.Format("Warning! Value '%s' was not set for '%s' property", value.GetString(), nameOrKey.GetString());
      document->SetHourGlassWindowText(text);
    }
    return nullptr;
  }
  property->SetValue(value);
  const int kind = property->GetKind();
  if ((kind == 10 || kind == 44 || kind == 50 || kind == 51) && property->GetChoiceList().Find('|') >= 0) {
    // The selected index follows the value's place in the choice list.
    const CString& list = property->GetChoiceList();
    int index = 0, start = 0;
    for (;;) {
      const int bar = list.Find('|', start);
      const CString entry = bar < 0 ? list.Mid(start) : list.Mid(start, bar - start);
      if (entry == value) {
        property->SetSelectedIndex(index);
        break;
      }
      if (bar < 0) break;
      start = bar + 1;
      ++index;
    }
  }
  return property;
}

CString CPrjItem::GetObjectPropertyText(CDrawObj* object, const CString& name) {
  if (!object) return CString();
  CString text;
  if (name == "#PageFlip") {
    if (auto* button = dynamic_cast<CPushButton*>(object)) return button->m_strPageFlip;
    return CString();
  }
  const bool analog = object->HasAnalogMainJoin();
  if (name == "#DigitalPressJoin" && !analog) text.Format("%d", object->GetMainJoin());
  if ((name == "#AnalogPressJoin" || name == "#AnalogFeedbackJoin") && analog) text.Format("%d", object->GetMainJoin());
  return text;
}

void CPrjItem::TransferObjectProperties(CPrjItem* legacyPage, CDrawObj* legacy, qv::document::ControlRecord* control,
                                        int kind) {
  if (!control || !legacy || !control->root) return;
  CProperty* root = control->root.get();
  CDrawObjPropState* inactive = legacy->GetInactivePropState(-1);
  auto copy = [&](const char* from, const char* to, const char* none) {
    const CString value = GetObjectPropertyText(legacy, from);
    if (!value.IsEmpty() && value != none) SetPropertyValue(root, to, value, FALSE);
  };
  copy("#PageFlip", "PageFlip", "(None)");
  copy("#DigitalPressJoin", "DigitalPressJoin", "0");
  copy("#DigitalFeedbackJoin", "DigitalFeedbackJoin", "0");
  copy("#AnalogPressJoin", "AnalogPressJoin", "0");
  copy("#AnalogFeedbackJoin", "AnalogFeedbackJoin", "0");
  copy("#AnalogTouch/FeedbackJoin", "AnalogFeedbackJoin", "0");
  const CRect& r = legacy->m_position;
  control->left = r.left;
  control->top = r.top;
  control->width = r.Width();
  control->height = r.Height();
  Label label;
  if (control->subpageReference) {
    control->scaleX = control->scaleY = 1.0f;
  } else {
    label = LabelOf(inactive);
  }
  const CSize from = legacyPage ? legacyPage->GetPageSize() : GetPageSize();
  const double scale = qv::document::ScalePastedChild(*control, from, GetPageSize());
  auto styled = [&](const char* inner) {
    const CString run = AddFontStyleTags(Markup(label, inner), label.bold, label.italic, label.underline);
    return qv::document::ScaleLabelSizes(run, scale);
  };
  auto warn = [&](const char* what) {
    CString line;
    line.Format(
        "ConvertWarning! Page:%s - %s object found that was not converted. A Border control was created as "
        "place holder. User edit required.",
        GetPageName().GetString(), what);
    if (CPrjDoc* document = GetDocument()) document->LogMessage(line);
  };
  const CString press = GetObjectPropertyText(legacy, "#DigitalPressJoin");
  switch (kind) {
    case 2: {
      CString radius;
      radius.Format("%d", legacy->m_nCornerRadius);
      SetPropertyValue(root, "CornerRadius", radius, FALSE);
      SetPropertyValue(root, "Root.Properties.TextLabel", label.text, TRUE);
      break;
    }
    case 4: {
      // The end points are scaled as the page is, so that a line stays
      // where the objects around it go.
      const int x1 = r.left, x2 = r.right, y1 = r.top, y2 = r.bottom;
      qv::document::ControlRecord ends;
      ends.left = std::min(x1, x2);
      ends.width = std::abs(x2 - x1);
      ends.top = std::min(y1, y2);
      ends.height = std::abs(y2 - y1);
      qv::document::ScalePastedChild(ends, from, GetPageSize());
      control->left = ends.left;
      control->width = ends.width;
      control->top = ends.top;
      control->height = ends.height;
      if (y1 == y2) {
        control->height = 8;
        SetPropertyValue(root, "Root.Properties.Style.StyleID", "107-Horizontal Line", TRUE);
      } else if (x1 == x2) {
        control->width = 8;
        SetPropertyValue(root, "Root.Properties.Style.StyleID", "108-Vertical Line", TRUE);
      }
      const int values[] = {control->left, control->top, control->height, control->width};
      const char* keys[] = {"Root.Properties.PositionAndSize.Left", "Root.Properties.PositionAndSize.Top",
                            "Root.Properties.PositionAndSize.Height", "Root.Properties.PositionAndSize.Width"};
      for (int i = 0; i < 4; ++i) {
        CString v;
        v.Format("%d", values[i]);
        SetPropertyValue(root, keys[i], v, TRUE);
      }
      break;
    }
    case 5: SetPropertyValue(root, "Label", styled(label.text.GetString()), FALSE); break;
    case 11: SetPropertyValue(root, "Root.Properties.Style.StyleID", "82-Pop-Up Panel", TRUE); break;
    case 12:
    case 14:
    case 16:
    case 27: {
      const char* format = kind == 12 ? "%7d" : kind == 14 ? "%t" : kind == 16 ? "%65535.2p" : "%2x";
      const CString inner = "<nwxa>" + press + "?" + format + "</nwxa>";
      SetPropertyValue(root, "Label", styled(inner.GetString()), FALSE);
      break;
    }
    case 13:
      warn("Clock");
      SetPropertyValue(root, "TextLabel", "Clock object", FALSE);
      break;
    case 15:
      warn("Date");
      SetPropertyValue(root, "TextLabel", "Date object", FALSE);
      break;
    case 35:
      warn("Pivra");
      SetPropertyValue(root, "TextLabel", "Old Pivra object", FALSE);
      break;
    case 17:
    case 18: SetPropertyValue(root, "Orientation", r.Width() > r.Height() ? "Horizontal" : "Vertical", FALSE); break;
    case 19: SetPropertyValue(root, "Root.Properties.Style.StyleID", "266-Simple Border", TRUE); break;
    case 20: TransferButtonLabels(legacy, control, scale); break;
    case 25: {
      auto* animation = dynamic_cast<CAnimationObjectValues*>(legacy);
      const int n = animation ? static_cast<int>(animation->GetFrameNames().GetSize()) : 0;
      if (n < 1) break;
      CString count;
      count.Format("%d", n);
      if (!SetPropertyValue(root, "Root.Properties.ModesOrDynamicGraphics.Modes.NumModes", count, TRUE)) break;
      for (int uid = 0; uid < n; ++uid) {
        CString base;
        base.Format("Root.Properties.ModesOrDynamicGraphics.Modes.Mode uid=\"%i\".ImageType", uid);
        if (!SetPropertyValue(root, base, "Use Custom Image", TRUE)) continue;
        CString path = qv::FileNameOf(animation->GetFrameNames()[uid]);
        CString ending = path.Right(3);
        ending.MakeLower();
        if (ending == "gif") path.Empty();
        SetPropertyValue(root, base + ".Image.FilePath", path, TRUE);
        const int mode = animation->GetGraphicsMode();
        if (mode == 2 || mode == 3)
          SetPropertyValue(root, base + ".Image.FillType", mode == 3 ? "Stretch Aspect" : "Stretch", TRUE);
      }
      break;
    }
    default: SetPropertyValue(root, "Label", label.text, FALSE); break;
  }
  TransferButtonImages(legacy, control);
}

void CPrjItem::TransferButtonLabels(CDrawObj* legacy, qv::document::ControlRecord* control, double textScale) {
  if (!legacy || !control || !control->root || legacy->GetClassID() != 20) return;
  CProperty* mode = control->root->FindPropertyByName("Mode uid=\"0\"", 1);
  if (!mode) return;
  const struct {
    CDrawObjPropState* state;
    const char* name;
  } looks[] = {{legacy->GetInactivePropState(-1), "NormalModeState"},
               {legacy->GetActivePropState(-1), "SelectedModeState"}};
  for (const auto& look : looks) {
    if (!look.state) continue;
    CProperty* node = mode->FindPropertyByName(look.name, 1);
    if (!node) continue;
    const Label label = LabelOf(look.state);
    const CString run =
        AddFontStyleTags(Markup(label, label.text.GetString()), label.bold, label.italic, label.underline);
    SetPropertyValue(node, "Label", qv::document::ScaleLabelSizes(run, textScale), FALSE);
    if (look.state->GetIndirectTextFlag() && look.state->GetIndirectTextJoin() != 0) {
      CString join;
      join.Format("%d", look.state->GetIndirectTextJoin());
      SetPropertyValue(node, "IndirectTextJoin", join, FALSE);
    }
  }
}

void CPrjItem::TransferButtonImages(CDrawObj* legacy, qv::document::ControlRecord* control) {
  if (!legacy || !control || !control->root) return;
  CProperty* root = control->root.get();
  CDrawObjPropState* inactive = legacy->GetInactivePropState(-1);
  CDrawObjPropState* active = legacy->GetActivePropState(-1);
  const CString normal = inactive ? qv::FileNameOf(inactive->GetImageName()) : CString();
  const CString selected = active ? qv::FileNameOf(active->GetImageName()) : CString();
  CProperty* mode = root->FindPropertyByName("Mode uid=\"0\"", 1);
  auto fill = [](int imageMode, const CString& previous) -> CString {
    if (imageMode == 2 || imageMode == 3) return "Stretch";
    if (imageMode >= 0 && imageMode <= 4) return "Center";
    return previous;
  };
  if (legacy->GetClassID() == 19) {
    if (active && active->GetFaceColorFlag() == 2)
      SetPropertyValue(root, "Root.Properties.Style.StyleID", "264-Transparent Btn", TRUE);
    if (!normal.IsEmpty() && mode) {
      SetPropertyValue(root, "Root.Properties.EnableClickThrough", "true", TRUE);
      if (CProperty* type = SetPropertyValue(mode, "ImageType", "Use Custom Image", FALSE)) {
        SetPropertyValue(type, "FilePath", normal, FALSE);
        SetPropertyValue(type, "FillType", "Stretch", FALSE);
      }
    }
  } else if (legacy->GetClassID() == 20) {
    if (inactive && inactive->GetFaceColorFlag() == 2)
      SetPropertyValue(root, "Root.Properties.Style.StyleID", "321-Transparent Advanced Btn", TRUE);
    if (!mode) return;
    const struct {
      const CString& image;
      CDrawObjPropState* state;
      const char* name;
    } looks[] = {{normal, inactive, "NormalModeState"}, {selected, active, "SelectedModeState"}};
    for (const auto& look : looks) {
      if (look.image.IsEmpty()) continue;
      CProperty* node = mode->FindPropertyByName(look.name, 1);
      if (!node || !SetPropertyValue(node, "ImageType", "Use Custom Image", FALSE)) continue;
      CProperty* image = node->FindPropertyByName("Image", 1);
      if (!image) continue;
      SetPropertyValue(image, "FilePath", look.image, FALSE);
      SetPropertyValue(image, "FillType", fill(look.state ? look.state->GetGraphicsMode() : 2, "Stretch"), FALSE);
    }
  }
}
