// The Fennik control element writers of both formats and the control
// images.
#include <strings.h>
#include <tinyxml.h>

#include <cstring>
#include <memory>
#include <vector>

#include "qvconvert/fennik.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"

using namespace qv::fennik;

namespace {

bool Supported(int id, int value, int object = -1) { return pnlIsPropSupport(id, value, object, "") == 2; }

double Component(unsigned long colour, int shift) { return static_cast<double>((colour >> shift) & 0xFF) / 255.0; }

void SetRgbFractions(TiXmlElement* e, unsigned long colour) {
  SetAttrDouble(e, "R", Component(colour, 0));
  SetAttrDouble(e, "G", Component(colour, 8));
  SetAttrDouble(e, "B", Component(colour, 16));
}

void SetRgbBytes(TiXmlElement* e, unsigned long colour) {
  SetAttr(e, "R", static_cast<int>(colour & 0xFF));
  SetAttr(e, "G", static_cast<int>((colour >> 8) & 0xFF));
  SetAttr(e, "B", static_cast<int>((colour >> 16) & 0xFF));
}

std::string Alpha(int translucency, int flag) {
  if (translucency == 0 || flag == 2) return CFennikControlConversion::GetColorAString(flag);
  return FormatDouble(1.0 - translucency * 0.01);
}

std::string AlphaOldFormat(int transparency, int flag) {
  if (transparency != 0 && flag != 2) return FormatDouble(255.0 - (transparency * 255) * 0.01);
  return CFennikControlConversion::GetColorAStringOldFormat(flag);
}

// The text after the last folder separator.
std::string LastComponent(const char* path) {
  if (!path) return {};
  const std::string s = path;
  const std::size_t sep = s.find_last_of("\\/");
  return sep == std::string::npos ? s : s.substr(sep + 1);
}

// The format text: what follows the last "." (at most four characters).
std::string FormatOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1, 4);
}

}  // namespace

CFennikControlConversion::CFennikControlConversion(CFennikPageConversion* page, int inactiveStateCount,
                                                   int activeStateCount)
    : CPanelControlConversion(page, inactiveStateCount, activeStateCount) {}

// ---------------------------------------------------------------------------
// Name tables

const char* CFennikControlConversion::GetFaceStringType(int style) {
  switch (style) {
    case 1:
      return "3D";
    case 2:
      return "Shaded";
    default:
      return "2D";
  }
}

const char* CFennikControlConversion::GetFrameStringType(int style) {
  switch (style) {
    case 0:
      return "2D";
    case 1:
      return "Neon";
    case 2:
      return "Raised";
    default:
      return "None";
  }
}

const char* CFennikControlConversion::GetColorFlagString(int flag) {
  if (flag == 4) return "Video";
  if (flag == 8) return "Rgb";
  return nullptr;
}

const char* CFennikControlConversion::GetColorAString(int flag) { return flag == 2 ? "0" : "1"; }

const char* CFennikControlConversion::GetEffectStringType(int effect) {
  if (effect == 0) return nullptr;
  if (effect >= 1 && effect <= 6) return "Fly In";
  return "Fly Out";
}

const char* CFennikControlConversion::GetEffectStringDirection(int effect) {
  switch (effect) {
    case 1:
      return "Dissolve";
    case 3:
    case 12:
      return "Right";
    case 4:
    case 13:
      return "Bottom";
    case 5:
    case 14:
      return "Left";
    case 10:
      return "Emerge";
    default:
      return "Top";
  }
}

std::string CFennikControlConversion::GetColorAStringOldFormat(int flag) { return flag == 2 ? "0" : "255"; }

// ---------------------------------------------------------------------------
// Current format

int CFennikControlConversion::WriteControl(int keyClick) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 0;
  TiXmlElement* control = Out().Open("Control");
  SetAttr(control, "Type", GetControl());
  SetAttr(control, "Name", GetObjectName() ? GetObjectName() : GetControlType());
  if (GetAnchorType() > 0) SetAttr(control, "Anchoring", GetAnchorType());
  if (Supported(12, 0)) SetAttr(control, "KeyClick", TrueFalse(keyClick != 0));
  WritePositionAndSize();
  return 1;
}

void CFennikControlConversion::WritePositionAndSize() {
  const RECT& r = GetPosition();
  TiXmlElement* position = Out().Leaf("Position");
  SetAttr(position, "Units", "Pixels");
  if (GetScriptChildFlag() == 0) {
    SetAttr(position, "X", static_cast<long long>(r.left));
    SetAttr(position, "Y", static_cast<long long>(r.top));
  } else {
    SetAttr(position, "X", GetFennikPage()->GetListObjectXPos());
    SetAttr(position, "Y", GetFennikPage()->GetListObjectYPos());
  }
  TiXmlElement* size = Out().Leaf("Size");
  SetAttr(size, "Units", "Pixels");
  SetAttr(size, "Width", static_cast<long long>(r.right - r.left));
  SetAttr(size, "Height", static_cast<long long>(r.bottom - r.top));
}

int CFennikControlConversion::PrepareControl(int keyClick) {
  if (!WriteControl(keyClick)) return 0;
  int m = GetInactiveStateCount();
  int n = GetActiveStateCount();
  if (pnlIsPropSupport(1001, 0, GetClassID(), "") == 1) m = 1;
  const int activeLimit = pnlIsPropSupport(4001, 0, GetClassID(), "");
  if (n > 1 && activeLimit == 1) n = 1;
  Out().Open("VisualStyles");
  for (int kind = 0; kind < 2; ++kind) {
    const int count = kind == 0 ? m : n;
    for (int i = 0; i < count; ++i) {
      TiXmlElement* style = Out().Open("VisualStyle");
      SetAttr(style, "State", kind);
      SetAttr(style, "Mode", i);
      CPanelControlState* state = kind == 0 ? GetInactiveState(i) : GetActiveState(i);
      if (state)
        WriteControlState(state, kind);
      else
        WriteEndVirtualType();
    }
  }
  return 1;
}

void CFennikControlConversion::WriteControlState(CPanelControlState*, int) {}

void CFennikControlConversion::WriteFaceColor(unsigned long colour, int colourFlag, int translucency,
                                              XmlCursor& out) {
  TiXmlElement* c = out.Leaf("Color");
  SetRgbFractions(c, colour);
  SetAttr(c, "A", Alpha(translucency, colourFlag));
  if (const char* flag = GetColorFlagString(colourFlag)) SetAttr(c, "Flag", flag);
}

void CFennikControlConversion::WriteColor(unsigned long colour, int colourFlag, int translucency, XmlCursor& out) {
  TiXmlElement* c = out.Leaf("Color");
  SetRgbFractions(c, colour);
  if (const char* flag = GetColorFlagString(colourFlag)) SetAttr(c, "Flag", flag);
  SetAttr(c, "A", Alpha(translucency, colourFlag));
}

void CFennikControlConversion::WriteGauge(CPanelControlState* state, unsigned long colour, int colourFlag) {
  TiXmlElement* face = Out().Open("Face");
  SetAttr(face, "Type", GetFaceStringType(state->GetStyle()));
  if (Supported(1010, 0)) SetAttr(face, "Contrast", state->GetStyleContrast());
  if (Supported(1011, 0)) SetAttr(face, "Depth", state->GetStyleDepth());
  WriteFaceColor(colour, colourFlag & 0xFFFF, state->GetTranslucent(), Out());
  Out().Close();
}

void CFennikControlConversion::WriteFace(CPanelControlState* state, int active) {
  if (!Supported(active == 0 ? 1012 : 4012, 5) && !Supported(1086, 3)) return;
  WriteGauge(state, state->GetFaceColor(), state->GetFaceColorFlag());
}

void CFennikControlConversion::WriteFrame(CPanelControlState* state) {
  const int t = state->GetFrame();
  if (t == 0 || !Supported(1072, 1)) return;
  TiXmlElement* frame = Out().Open("Frame");
  // The attribute is spelt so in this format.
  SetAttr(frame, "Tpye", GetFrameStringType(state->GetFrameStyle()));
  if (Supported(1082, 0)) SetAttr(frame, "Contrast", state->GetFrameContrast());
  SetAttr(frame, "Thickness", t);
  if (Supported(1042, 4)) WriteFaceColor(state->GetFrameColor(), state->GetFrameColorFlag(), state->GetTranslucent(), Out());
  Out().Close();
}

void CFennikControlConversion::WriteText(CPanelControlState* state, int writeText) {
  CFennikProjectConversion* project = GetFennikProject();
  const char* s = state->GetText();
  if (state->IsIndirectText() && state->GetIndirectTextJoin() != 0) writeText = 0;
  TiXmlElement* text = Out().Open("Text");
  if (s && writeText) SetAttr(text, "Id", project->AddText(project->FormatText(s)));
  const LOGFONTA font = state->GetFont();
  bool added = false;
  const int fontId = project->AddFont(font, &added);
  if (added) {
    const int version = pnlGetBuiltInFontFirmwareVersion(project->Fonts().back().font.lfFaceName);
    if (version != 0) project->SetDisplayVersion(version);
  }
  SetAttr(text, "FontId", fontId);
  SetAttr(text, "Alignment", GetAlignmentText(state->GetTextJustify()));
  SetAttr(text, "Wrap", TrueFalse(state->IsWordWrapped() != 0));
  if (state->GetScrollTextJoin() != 0) {
    if (Supported(1815, 0)) SetAttr(text, "ScrollingOffset", state->GetScrollTextOffset());
    if (Supported(1814, 0)) SetAttr(text, "Limit", TrueFalse(state->IsScrollLimited() != 0));
  }
  WriteTextCommand(state);
  WriteColor(state->GetTextColor(), state->GetTextColorFlag(), state->GetTranslucent(), Out());
  Out().Close();
}

int CFennikControlConversion::WriteTextCommand(CPanelControlState* state) {
  const int serial = state->IsIndirectText() ? state->GetIndirectTextJoin() : 0;
  const int analog = Supported(1804, 0) ? state->GetScrollTextJoin() : 0;
  if (!serial && !analog) return 1;
  Out().Open("Bindings");
  if (serial) {
    TiXmlElement* b = Out().Leaf("Binding");
    SetAttr(b, "Id", serial);
    SetAttr(b, "Type", "Serial");
    SetAttr(b, "Property", "Text");
  }
  if (analog) {
    TiXmlElement* b = Out().Leaf("Binding");
    SetAttr(b, "Id", analog);
    SetAttr(b, "Type", "Analog");
    SetAttr(b, "Property", "Text");
  }
  Out().Close();
  return 1;
}

void CFennikControlConversion::WriteCommands(int join, const char* type, const char* signedText, const char* name,
                                             const char* value, XmlCursor& out) {
  TiXmlElement* c = out.Leaf("Command");
  SetAttr(c, "Id", join);
  SetAttr(c, "Type", type);
  if (signedText) SetAttr(c, "Signed", signedText);
  if (name) SetAttr(c, "Name", name);
  if (value) SetAttr(c, "Value", value);
}

void CFennikControlConversion::WriteEffect(int effect, int duration, XmlCursor& out) {
  const char* type = GetEffectStringType(effect);
  if (!type) return;
  out.Open("Effect");
  out.TextLeaf("Type", type);
  out.TextLeaf("Duration", std::to_string(duration));
  out.TextLeaf("Direction", GetEffectStringDirection(effect));
  out.Close();
}

int CFennikControlConversion::WriteSliderControl(int keyClick, const char* name) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 0;
  TiXmlElement* control = Out().Open("Control");
  SetAttr(control, "Type", "Button");
  SetAttr(control, "Name", name);
  if (GetAnchorType() > 0) SetAttr(control, "Anchoring", GetAnchorType());
  if (Supported(12, 0)) SetAttr(control, "KeyClick", TrueFalse(keyClick != 0));
  WritePositionAndSize();
  Out().Open("VisualStyles");
  TiXmlElement* style = Out().Open("VisualStyle");
  SetAttr(style, "State", 0);
  SetAttr(style, "Mode", 0);
  if (CPanelControlState* state = GetInactiveState(0)) WriteControlState(state, 0);
  GetFennikProject()->SetDisplayVersion(1);
  return 1;
}

void CFennikControlConversion::WriteSliderFormat(int fillDirection, int barOrLine, int lineOrientation, int lineStyle,
                                                 int lineThickness, const char* signedText, int touch,
                                                 const char* springReturnText) {
  TiXmlElement* format = Out().Open("Format");
  SetAttr(format, "Type", barOrLine == 0 ? "2" : (lineStyle == 0 ? "0" : "1"));
  SetAttr(format, "Signed", signedText);
  if (barOrLine == 1) SetAttr(format, "Thickness", lineThickness);
  TiXmlElement* slider = Out().Leaf("Slider");
  SetAttr(slider, "Direction", GetGaugeDirectionIndex(fillDirection, barOrLine, lineOrientation, lineStyle));
  if (touch) {
    SetAttr(slider, "SpringReturn", springReturnText);
    SetAttr(slider, "SignedTouch", TrueFalse(IsSignedTouch() != 0));
  }
  Out().Close();
}

int CFennikControlConversion::GetGaugeDirectionIndex(int fillDirection, int barOrLine, int lineOrientation,
                                                     int lineStyle) {
  const RECT& r = GetPosition();
  const long w = r.right - r.left;
  const long h = r.bottom - r.top;
  if (barOrLine == 0) {
    if (h >= w) return fillDirection ? 3 : 2;
    return fillDirection ? 1 : 0;
  }
  if (lineStyle != 0) return fillDirection ? 0 : 3;
  return lineOrientation == 0 ? 3 : 0;
}

// ---------------------------------------------------------------------------
// 1.0.8 format

int CFennikControlConversion::PrepareControlOldFormat(int keyClick) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  XmlCursor& out = OldOut();
  TiXmlElement* control = out.Open("Control");
  SetAttr(control, "Name", GetObjectName() ? GetObjectName() : GetControlType());
  if (Supported(12, 0)) SetAttr(control, "KeyClick", TrueFalse(keyClick != 0));
  WritePositionAndSizeOldFormat();
  out.TextLeaf("Type", GetControl());
  for (int kind = 0; kind < 2; ++kind) {
    const int count = kind == 0 ? GetInactiveStateCount() : GetActiveStateCount();
    for (int i = 0; i < count; ++i) {
      const std::size_t depth = out.Depth();
      out.Open("Control");
      out.Open("VisualStyle");
      CPanelControlState* state = kind == 0 ? GetInactiveState(i) : GetActiveState(i);
      if (state)
        WriteControlState(state, kind);
      else
        out.Close();
      while (out.Depth() > depth + 1) out.Close();
      out.Close();
    }
  }
  out.Close();
  return 1;
}

void CFennikControlConversion::WritePositionAndSizeOldFormat() {
  XmlCursor& out = OldOut();
  const RECT& r = GetPosition();
  out.Open("Position");
  SetAttr(out.Leaf("X"), "Pixels", static_cast<long long>(r.left));
  SetAttr(out.Leaf("Y"), "Pixels", static_cast<long long>(r.top));
  out.Close();
  out.Open("Size");
  SetAttr(out.Leaf("Width"), "Pixels", static_cast<long long>(r.right - r.left));
  SetAttr(out.Leaf("Height"), "Pixels", static_cast<long long>(r.bottom - r.top));
  out.Close();
}

void CFennikControlConversion::WriteCommandsOldFormat(int id, const char* type, const char* signedText,
                                                      const char* name, const char* value, XmlCursor& out) {
  TiXmlElement* c = out.Leaf("Command");
  SetAttr(c, "Id", id);
  SetAttr(c, "Type", type);
  if (signedText) SetAttr(c, "Signed", signedText);
  if (name) SetAttr(c, "Name", name);
  if (value) SetAttr(c, "Value", value);
}

void CFennikControlConversion::WriteEffectOldFormat(int effect, int duration, XmlCursor& out) {
  WriteEffect(effect, duration, out);
}

void CFennikControlConversion::WriteColorOldFormat(const char* elementName, unsigned long colour, int flag,
                                                   int transparency, XmlCursor& out) {
  TiXmlElement* c = out.Leaf(elementName);
  SetAttr(c, "A", AlphaOldFormat(transparency, flag));
  SetRgbBytes(c, colour);
  if (const char* text = GetColorFlagString(flag)) SetAttr(c, "Flag", text);
}

void CFennikControlConversion::WriteFaceOldFormat(CPanelControlState* state) {
  if (!Supported(1012, 5) && !Supported(1086, 3)) return;
  XmlCursor& out = OldOut();
  TiXmlElement* face = out.Open("Face");
  SetAttr(face, "Type", GetFaceStringType(state->GetStyle()));
  if (Supported(1010, 0)) SetAttr(face, "Contrast", state->GetStyleContrast());
  if (Supported(1011, 0)) SetAttr(face, "Depth", state->GetStyleDepth());
  WriteColorOldFormat("Color", state->GetFaceColor(), state->GetFaceColorFlag(), state->GetTranslucent(), out);
  out.Close();
}

void CFennikControlConversion::WriteFrameOldFormat(CPanelControlState* state) {
  if (state->GetFrame() == 0 || !Supported(1072, 1)) return;
  XmlCursor& out = OldOut();
  TiXmlElement* frame = out.Open("Frame");
  SetAttr(frame, "Tpye", GetFrameStringType(state->GetFrameStyle()));
  if (Supported(1082, 0)) SetAttr(frame, "Contrast", state->GetFrameContrast());
  SetAttr(frame, "Thickness", state->GetFrame());
  if (Supported(1042, 4))
    WriteColorOldFormat("Color", state->GetFrameColor(), state->GetFrameColorFlag(), state->GetTranslucent(), out);
  out.Close();
}

std::string CFennikControlConversion::FormatTextOldFormat(const char* text) {
  std::string s;
  if (!text) return s;
  for (const char* p = text; *p; ++p)
    if (*p != '\n') s += *p;
  return s;
}

void CFennikControlConversion::WriteTextOldFormat(CPanelControlState* state, int withText) {
  CFennikProjectConversion* project = GetFennikProject();
  XmlCursor& out = OldOut();
  if (state->IsIndirectText() && state->GetIndirectTextJoin() != 0) withText = 0;
  TiXmlElement* text = out.Open("Text");
  if (state->GetText() && withText) SetAttr(text, "Id", project->AddText(FormatTextOldFormat(state->GetText())));
  WriteColorOldFormat("Color", state->GetTextColor(), state->GetTextColorFlag(), state->GetTranslucent(), out);
  SetAttr(out.Leaf("Font"), "Id", project->AddFont(state->GetFont()));
  out.TextLeaf("Alignment", GetAlignmentText(state->GetTextJustify()));
  out.TextLeaf("Wrap", TrueFalse(state->IsWordWrapped() != 0));
  if (Supported(1804, 0) && state->GetScrollTextJoin() != 0 && Supported(1815, 0) && Supported(1814, 0)) {
    TiXmlElement* scrolling = out.Leaf("Scrolling");
    SetAttr(scrolling, "Offset", state->GetScrollTextOffset());
    SetAttr(scrolling, "Limit", TrueFalse(state->IsScrollLimited() != 0));
  }
  out.Close();
}

int CFennikControlConversion::WriteTextCommandOldFormat(CPanelControlState* state, int withText, int commandsOpen) {
  XmlCursor& out = OldOut();
  if (state->IsIndirectText() && state->GetIndirectTextJoin() != 0) withText = 0;
  bool open = commandsOpen != 0;
  int wrote = 0;
  if (withText == 0) {
    if (!open) out.Open("Commands");
    open = true;
    WriteCommandsOldFormat(state->GetIndirectTextJoin(), "Serial", nullptr, "IndirectText", nullptr, out);
    wrote = 1;
  }
  if (Supported(1804, 0) && state->GetScrollTextJoin() != 0) {
    if (!open) out.Open("Commands");
    open = true;
    WriteCommandsOldFormat(state->GetScrollTextJoin(), "AnalogFeedback", nullptr, "VerticalScrolling", nullptr, out);
    wrote = 1;
  }
  return wrote;
}

void CFennikControlConversion::WriteImageOldFormat(RECT rect, const char* name, unsigned long transparentColour,
                                                   CFennikPageConversion* page, int builtIn, int translucency,
                                                   const char* path, int serialJoin, const char* ratioText,
                                                   int refreshRate, int width, int height) {
  if (!name) return;
  std::string fileName = name;
  if (builtIn && fileName.find('.') == std::string::npos) {
    char buffer[200] = {0};
    if (!pnlGetImageFileName(buffer, sizeof buffer, name, "")) return;
    fileName = buffer;
  }
  FennikResource image;
  image.data = fileName;
  image.hasData = true;
  image.format = FormatOf(fileName);
  image.width = width;
  image.height = height;
  image.native = builtIn ? 1 : 0;
  const int id = page->GetFennikProject()->AddImage(image);
  XmlCursor& out = page->OldStream();
  TiXmlElement* e = out.Open("Image");
  SetAttr(e, "Id", id);
  if (translucency != -1) SetAttrDouble(e, "Alpha", 255.0 - (translucency * 255) * 0.01);
  if (path || serialJoin) {
    SetAttr(e, "RefreshRate", refreshRate);
    if (ratioText) SetAttr(e, "AspectRatio", ratioText);
  }
  out.Open("Position");
  out.TextLeaf("X", std::to_string(rect.left));
  out.TextLeaf("Y", std::to_string(rect.top));
  out.Close();
  out.Open("Size");
  out.TextLeaf("Width", std::to_string(rect.right - rect.left));
  out.TextLeaf("Height", std::to_string(rect.bottom - rect.top));
  out.Close();
  if (transparentColour != 0) {
    TiXmlElement* t = out.Leaf("TransparentColor");
    SetAttr(t, "A", 0);
    SetRgbBytes(t, transparentColour);
  }
  out.Close();
}

// ---------------------------------------------------------------------------
// Images

std::string CFennikControlConversion::GenerateImageFileName(const char* path) {
  if (!path) return {};
  std::string out;
  for (const char c : LastComponent(path)) {
    if (c == '&')
      out += '~';
    else if (c == ' ')
      out += "_20";
    else
      out += c;
  }
  return out;
}

std::string CFennikControlConversion::CheckedImageFileName(const char* path) {
  const std::string name = GenerateImageFileName(path);
  if (IsPlainFileName(name)) return name;
  const char* page = GetFennikPage()->GetName();
  GetFennikProject()->ReportBadFileName(page, GetObjectName() ? GetObjectName() : GetControlType(), name);
  return {};
}

int CFennikControlConversion::CreateImageObject(const char* name, int width, int height, int builtIn,
                                                CFennikPageConversion* page) {
  std::string component = LastComponent(name);
  if (component.size() > 255) component.resize(255);
  std::string text = component;
  if (builtIn && component.find('.') == std::string::npos) {
    char buffer[200] = {0};
    if (!pnlGetImageFileName(buffer, sizeof buffer, component.c_str(), "")) return -1;
    text = buffer;
  }
  FennikResource image;
  image.data = text;
  image.hasData = true;
  image.format = FormatOf(text);
  image.width = width;
  image.height = height;
  image.native = builtIn ? 1 : 0;
  return page->GetFennikProject()->AddImage(image);
}

void CFennikControlConversion::WriteImage(RECT, const char* name, unsigned long transparentColour,
                                          CFennikPageConversion* page, int builtIn, int translucency,
                                          const char* path, int serialJoin, const char*, int refreshRate, int width,
                                          int height, int fillMode) {
  const int id = CreateImageObject(name, width, height, builtIn, page);
  XmlCursor& out = page->Stream();
  TiXmlElement* e = out.Open("Image");
  SetAttr(e, "Id", id);
  if (translucency != -1) SetAttrDouble(e, "Alpha", 1.0 - translucency * 0.01);
  if (path || serialJoin) {
    if (path) SetAttr(e, "Path", path);
    SetAttr(e, "RefreshRate", refreshRate);
  }
  if (fillMode != -1) SetAttr(e, "FillMode", fillMode);
  if (transparentColour != 0) {
    TiXmlElement* t = out.Open("TransparentColor");
    SetRgbFractions(t, transparentColour);
    SetAttr(t, "A", 0);
  }
}

int CFennikControlConversion::WriteDynamicGraphic(int serialJoin, const char* path, int errorJoin, int fillModeJoin,
                                                  CFennikPageConversion* page, int) {
  XmlCursor& out = page->Stream();
  const TiXmlElement* top = out.Top();
  const bool transparent = top && std::strcmp(top->Value(), "TransparentColor") == 0;
  if (serialJoin == 0 && !path) {
    out.Close();
    return 0;
  }
  // The transparent colour ends before the image's bindings.
  if (transparent) out.Close();
  out.Open("Bindings");
  if (serialJoin) {
    TiXmlElement* b = out.Leaf("Binding");
    SetAttr(b, "Id", serialJoin);
    SetAttr(b, "Type", "Serial");
    SetAttr(b, "Property", "Path");
  }
  if (fillModeJoin) {
    TiXmlElement* b = out.Leaf("Binding");
    SetAttr(b, "Id", fillModeJoin);
    SetAttr(b, "Type", "Digital");
    SetAttr(b, "Property", "FillMode");
  }
  out.Close();
  if (errorJoin) {
    out.Open("Commands");
    TiXmlElement* c = out.Leaf("Command");
    SetAttr(c, "Action", "DynamicGraphicError");
    SetAttr(c, "Id", errorJoin);
    SetAttr(c, "Type", "Analog");
    out.Close();
  }
  return 1;
}

unsigned long CFennikControlConversion::CreateImageFile(CImageResource* res, const std::string& fileName,
                                                        CFennikPageConversion* page, int transparentFlag, int dither,
                                                        unsigned long ditherStyle, int mode,
                                                        unsigned long transparentColour, RECT, unsigned long background,
                                                        unsigned long foreground) {
  constexpr auto kFailed = static_cast<unsigned long>(-1);
  CFennikProjectConversion* project = page->GetFennikProject();
  if (project->IsFileAlreadyInFileList(fileName.c_str())) return transparentColour;
  if (!res) return kFailed;
  const int depth = pnlGetBitsPerPixel("");
  // The picture of a project read back from its file is in memory; one
  // named by a file only is read now.
  if (!res->HasImage()) res->Load();
  std::unique_ptr<CImageResource> object(GetImageClass(fileName.c_str()));
  CImageResource* picture = res->CreateImageResCopy(object.get(), mode == 0 ? 5 : 1);
  if (!picture) return kFailed;
  if (picture->GetBitsPerPixel(0) == 1) picture->ResTwoColor(foreground, background, nullptr, 1);
  if (dither) picture->ResDitherBitmap16bit(ditherStyle, 0, 0);
  if (depth > 0 && picture->GetBitsPerPixel(0) > depth) picture->ConvertColorPixel(depth, 4, nullptr, 0);
  if (transparentFlag && depth > 0 && picture->GetBitsPerPixel(0) < depth) {
    picture->SetTransparency(1);
    picture->SetTransparencyColor(transparentColour);
    picture->ConvertColorPixel(depth, 4, nullptr, 0);
  }
  if (dither) picture->ResDitherBitmap16bit(ditherStyle, 0, 0);
  // The file's kind follows its extension (".pcx" carries JPEG data).
  const std::string ext = "." + FormatOf(fileName);
  std::vector<std::uint8_t> bytes;
  bool encoded = false;
  if (strcasecmp(ext.c_str(), ".png") == 0)
    encoded = picture->SaveImageToMemory(kImageFormatPng, 2, 0, bytes);
  else if (strcasecmp(ext.c_str(), ".jpg") == 0 || strcasecmp(ext.c_str(), ".pcx") == 0)
    encoded = picture->SaveImageToMemory(kImageFormatJpeg, 16, 0, bytes);
  else if (strcasecmp(ext.c_str(), ".gif") == 0)
    encoded = qv::image::EncodeGif(picture->GetImage(), bytes);
  else
    encoded = qv::image::EncodeBmp(picture->GetImage(), bytes);
  if (!encoded) return kFailed;
  const std::string name = LastComponent(fileName.c_str());
  // A file that cannot be written fails the compile (reported): the page
  // must not name an image the archive lacks.
  if (!project->WriteOutputFile(name, std::string(bytes.begin(), bytes.end()))) return transparentColour;
  FennikFile entry;
  entry.name = name;
  entry.size = static_cast<long>(bytes.size());
  project->AddFile(entry);
  return transparentColour;
}
