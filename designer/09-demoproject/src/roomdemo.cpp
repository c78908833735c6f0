// The room-control demo: the panel of a living room as a dealer would show
// it to a customer, drawn with the program's own objects and pictures made
// here: a home page of tiles, lights with scenes and a dimmer, audio with
// a volume slider and level gauge, sources with a channel keypad subpage,
// climate with its set point, a volume popup (on panels with popup
// windows) and a bar of page flips on every page.
#include <algorithm>
#include <cstring>

#include "qvconvert/convtypes.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/textdisplay.h"
#include "qvobjects/displays.h"
#include "qvobjects/gauge.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvwizard/logicgroup.h"

namespace qv::demo {

namespace {

// The colours of the panel.
constexpr COLORREF kBackground = RGB(28, 34, 48);
constexpr COLORREF kTile = RGB(52, 62, 84);
constexpr COLORREF kTilePressed = RGB(240, 170, 40);
constexpr COLORREF kText = RGB(240, 242, 248);
constexpr COLORREF kDimText = RGB(160, 170, 190);
constexpr COLORREF kAccent = RGB(64, 156, 255);
constexpr COLORREF kBar = RGB(20, 24, 34);

COLORREF Mix(COLORREF a, COLORREF b, double t) {
  auto channel = [t](int x, int y) { return static_cast<BYTE>(x + (y - x) * t + 0.5); };
  return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
             channel(GetBValue(a), GetBValue(b)));
}

// The pictures: the header's band (a dark-to-blue gradient with a thin
// accent line at its foot), and the logo (a blue disc with a white ring).
std::vector<BYTE> HeaderPicture(int width, int height) {
  return MakeBitmap(width, height, [=](int x, int y) {
    if (y >= height - 3) return kAccent;
    return Mix(RGB(16, 22, 36), RGB(40, 70, 120), static_cast<double>(x) / (width - 1));
  });
}

std::vector<BYTE> LogoPicture(int size) {
  return MakeBitmap(size, size, [=](int x, int y) {
    const double c = (size - 1) / 2.0;
    const double d2 = (x - c) * (x - c) + (y - c) * (y - c);
    const double r = size / 2.0;
    if (d2 > r * r) return RGB(16, 22, 36);
    if (d2 > (r - 3) * (r - 3)) return RGB(255, 255, 255);
    if (d2 > (r - 6) * (r - 6)) return kAccent;
    if (d2 > (r - 9) * (r - 9)) return RGB(255, 255, 255);
    return kAccent;
  });
}

void SetFont(CTextDisplay& text, int height, bool bold) {
  text.m_font.lfHeight = -height;
  text.m_font.lfWeight = bold ? 700 : 400;
}

void Add(CPrjItem& page, CDrawObj* object) {
  page.GetObjectList()->AddTail(object);
  object->SetPageItem(&page);
}

// A button: its face and text in both states, rounded on panels that
// round them; `feedback` 1 shows the controller's state of the join.
CPanelPushButton* AddButton(CPrjItem& page, const CRect& rect, const char* text, int join, const char* flip = nullptr,
                            int fontHeight = 16) {
  auto* button = new CPanelPushButton(rect, TRUE);
  button->SetShape(3);
  button->m_nCornerRadius = 2;  // 10 pixels
  button->SetMainJoin(join);
  button->SetFeedbackType(1);
  button->m_strPageFlip = flip ? flip : "None";
  CDrawObjPropState* inactive = button->GetInactivePropState(0);
  CDrawObjPropState* active = button->GetActivePropState(0);
  inactive->SetFaceColor(kTile);
  inactive->SetFrameColor(RGB(90, 104, 134));
  active->SetFaceColor(kTilePressed);
  active->SetFrameColor(RGB(255, 210, 120));
  for (CDrawObjPropState* state : {inactive, active}) {
    state->SetStyle(0);
    CTextDisplay& display = state->TextDisplay();
    display.m_strText = text;
    display.m_crTextColor = state == active ? RGB(30, 30, 30) : kText;
    SetFont(display, fontHeight, true);
  }
  // The button keeps its states in step ("Synchronize States" is on): on a
  // panel with key navigation the highlighted looks show the same text,
  // font and style as the plain ones, not the new button's "Button".
  button->OnPropertyChanged(7);
  button->SetDescription(CString(text) + " button");
  Add(page, button);
  return button;
}

// A text on the page, left-justified unless asked otherwise.
CText* AddLabel(CPrjItem& page, const CRect& rect, const char* text, int fontHeight, bool bold, COLORREF colour = kText,
                COLORREF face = kBackground, int justify = JUSTIFY_CENTER_LEFT) {
  auto* label = new CText(rect, TRUE);
  CDrawObjPropState* state = label->GetInactivePropState(0);
  state->SetFaceColor(face);
  state->SetFrameColor(face);
  CTextDisplay& display = state->TextDisplay();
  display.m_strText = text;
  display.m_crTextColor = colour;
  display.m_nTextJustify = justify;
  SetFont(display, fontHeight, bold);
  Add(page, label);
  return label;
}

void AddPictureObject(CPrjItem& page, const CRect& rect, const char* picture) {
  auto* image = new CPanelImage(rect, TRUE);
  Add(page, image);
  image->GetImageState()->SetImageName(picture);
  image->RelinkImages();
}

// The header (band, logo, the page's title, the time) and the bar of page
// flips at the foot, the button of the shown page lit by its page join.
void AddFrame(CPrjItem& page, const char* title, int width, int height) {
  page.GetPageData()->m_crBack = kBackground;
  AddPictureObject(page, CRect(0, 0, width, 70), "room_header.bmp");
  AddPictureObject(page, CRect(20, 14, 62, 56), "room_logo.bmp");
  AddLabel(page, CRect(76, 16, 420, 54), title, 28, true, kText, RGB(24, 32, 50));
  auto* clock = new CClock(CRect(width - 180, 18, width - 20, 52), TRUE);
  if (auto* state = dynamic_cast<CClockPropState*>(clock->GetInactivePropState(0))) {
    state->SetFaceColor(RGB(38, 64, 108));
    state->SetFrameColor(RGB(38, 64, 108));
    state->TextDisplay().m_crTextColor = kText;
    SetFont(state->TextDisplay(), 20, true);
  }
  Add(page, clock);

  auto* bar = new CText(CRect(0, height - 80, width, height), TRUE);
  bar->GetInactivePropState(0)->SetFaceColor(kBar);
  bar->GetInactivePropState(0)->SetFrameColor(kBar);
  Add(page, bar);
  const char* pages[] = {"Home", "Lights", "Audio", "Sources", "Climate"};
  const int count = 5, gap = 12, buttonWidth = (width - gap * (count + 1)) / count;
  for (int i = 0; i < count; ++i) {
    const int left = gap + i * (buttonWidth + gap);
    CPanelPushButton* button =
        AddButton(page, CRect(left, height - 68, left + buttonWidth, height - 12), pages[i], 1 + i, pages[i], 18);
    if (std::strcmp(pages[i], title) == 0) button->GetInactivePropState(0)->SetFaceColor(kAccent);
  }
}

// A slider on an analog join, its indicator in the colour.
void AddSlider(CPrjItem& page, const CRect& rect, int join, COLORREF indicator) {
  auto* slider = new CPanelSlider(rect, TRUE);
  slider->SetMainJoin(join);
  if (auto* s = slider->CurrentGaugeState()) {
    s->m_crIndicator = indicator;
    s->SetFaceColor(kTile);
    s->m_nDirection = slider->DirectionOfShape();
  }
  // The highlighted looks (key navigation) follow the plain one.
  slider->OnPropertyChanged(7);
  Add(page, slider);
}

// The value of an analog join in per cent, in large figures.
void AddPercent(CPrjItem& page, const CRect& rect, int join) {
  auto* level = new CPercent(rect, TRUE);
  level->SetMainJoin(join);
  if (CDrawObjPropState* state = level->GetInactivePropState(0)) {
    state->SetFaceColor(kBackground);
    state->SetFrameColor(kBackground);
    state->TextDisplay().m_crTextColor = kText;
    SetFont(state->TextDisplay(), 36, true);
  }
  Add(page, level);
}

void BuildHome(CPrjItem& page, int width, int height) {
  AddFrame(page, "Home", width, height);
  AddLabel(page, CRect(40, 90, 500, 120), "Living Room", 22, true, kText);
  AddLabel(page, CRect(40, 120, 500, 146), "Good evening. Choose what to control.", 16, false, kDimText);
  struct Tile {
    const char* name;
    const char* line;
  } tiles[] = {{"Lights", "Scenes and dimmer"},
               {"Audio", "Volume and mute"},
               {"Sources", "TV, radio, streaming"},
               {"Climate", "Temperature"}};
  const int tileWidth = (width - 40 * 2 - 20 * 3) / 4;
  for (int i = 0; i < 4; ++i) {
    const int left = 40 + i * (tileWidth + 20);
    CPanelPushButton* tile =
        AddButton(page, CRect(left, 170, left + tileWidth, 330), tiles[i].name, 11 + i, tiles[i].name, 24);
    if (i == 0) tile->m_nOptionF = 1;  // the keys' focus when the page opens
    AddLabel(page, CRect(left, 340, left + tileWidth, 364), tiles[i].line, 14, false, kDimText, kBackground,
             JUSTIFY_CENTER);
  }
  AddButton(page, CRect(40, 400, 260, 470), "All Off", 15, nullptr, 20);
  AddButton(page, CRect(280, 400, 500, 470), "Movie Night", 16, nullptr, 20);
  AddButton(page, CRect(520, 400, width - 40, 470), "Welcome", 17, nullptr, 20);
}

void BuildLights(CPrjItem& page, int width, int height) {
  AddFrame(page, "Lights", width, height);
  AddLabel(page, CRect(40, 90, 360, 116), "Scenes", 18, true, kDimText);
  const char* scenes[] = {"Bright", "Relax", "Evening", "Off"};
  for (int i = 0; i < 4; ++i)
    AddButton(page, CRect(40 + i * 90, 124, 120 + i * 90, 184), scenes[i], 101 + i)->m_nOptionF = i == 0;
  AddLabel(page, CRect(40, 206, 360, 232), "Zones", 18, true, kDimText);
  const char* zones[] = {"Ceiling", "Lamps", "Cove", "Garden"};
  for (int i = 0; i < 4; ++i)
    AddButton(page, CRect(40 + (i % 2) * 180, 240 + (i / 2) * 80, 200 + (i % 2) * 180, 300 + (i / 2) * 80), zones[i],
              111 + i);
  AddLabel(page, CRect(440, 90, width - 40, 116), "Dimmer", 18, true, kDimText);
  AddSlider(page, CRect(470, 130, 540, 480), 101, kTilePressed);
  AddPercent(page, CRect(570, 270, 740, 330), 101);
  AddLabel(page, CRect(570, 330, 740, 356), "Ceiling level", 14, false, kDimText, kBackground, JUSTIFY_CENTER);
}

// A bar gauge and a slider on one analog join.
void AddVolume(CPrjItem& page, const CRect& slider, const CRect& gauge, int join) {
  AddSlider(page, slider, join, kAccent);
  auto* meter = new CPanelGauge(gauge, TRUE, 0);
  meter->SetMainJoin(join);
  if (auto* s = meter->CurrentGaugeState()) {
    s->m_nBarOrLine = 0;
    s->m_crIndicator = RGB(80, 200, 120);
    s->SetFaceColor(kBar);
    s->m_nDirection = meter->DirectionOfShape();
  }
  Add(page, meter);
}

// The "Zones..." button opens the volume popup; a panel without popup
// windows gets neither.
void BuildAudio(CPrjItem& page, int width, int height, bool zonesPopup) {
  AddFrame(page, "Audio", width, height);
  AddLabel(page, CRect(40, 90, 400, 116), "Volume", 18, true, kDimText);
  AddVolume(page, CRect(40, 130, 520, 190), CRect(40, 210, 520, 240), 201);
  AddPercent(page, CRect(540, 130, 740, 190), 201);
  AddButton(page, CRect(40, 280, 200, 350), "Vol -", 202, nullptr, 22)->m_nOptionF = 1;
  AddButton(page, CRect(220, 280, 380, 350), "Vol +", 203, nullptr, 22);
  AddButton(page, CRect(400, 280, 560, 350), "Mute", 204, nullptr, 22);
  if (zonesPopup) AddButton(page, CRect(580, 280, 740, 350), "Zones...", 205, "Volume Zones", 20);
  AddLabel(page, CRect(40, 380, 400, 406), "Sound", 18, true, kDimText);
  const char* modes[] = {"Stereo", "Surround", "Night", "Music"};
  for (int i = 0; i < 4; ++i) AddButton(page, CRect(40 + i * 180, 414, 200 + i * 180, 474), modes[i], 211 + i);
}

void BuildSources(CPrjItem& page, CPrjItem& keypad, int width, int height) {
  AddFrame(page, "Sources", width, height);
  AddLabel(page, CRect(40, 90, 400, 116), "Watch and listen", 18, true, kDimText);
  const char* sources[] = {"TV", "Blu-ray", "Radio", "Streaming", "Game", "Off"};
  for (int i = 0; i < 6; ++i)
    AddButton(page, CRect(40 + (i % 2) * 190, 124 + (i / 2) * 90, 210 + (i % 2) * 190, 194 + (i / 2) * 90), sources[i],
              301 + i, nullptr, 20)
        ->m_nOptionF = i == 0;
  AddLabel(page, CRect(460, 90, width - 40, 116), "Channel", 18, true, kDimText);
  auto* reference = new CSubObject(0);
  reference->SetSubpageName(keypad.GetPageName());
  reference->SetSubpage(&keypad);
  reference->CreateDefaultStates();
  const CSize size = keypad.GetPageSize();
  reference->MoveToRect(CRect(460, 124, 460 + size.cx, 124 + size.cy));
  // The keys' focus when the page opens, on panels that move it between
  // subpage references rather than buttons.
  reference->m_nOptionF = 1;
  Add(page, reference);
}

void BuildKeypad(CPrjItem& keypad) {
  keypad.SetPageSize(280, 350);
  keypad.GetPageData()->m_crBack = kBar;
  const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Clear", "0", "Enter"};
  for (int i = 0; i < 12; ++i) {
    const int left = 10 + (i % 3) * 90, top = 10 + (i / 3) * 85;
    AddButton(keypad, CRect(left, top, left + 80, top + 75), keys[i], 321 + i, nullptr, i == 9 || i == 11 ? 16 : 26)
        ->m_nOptionF = i == 0;
  }
}

void BuildClimate(CPrjItem& page, int width, int height) {
  AddFrame(page, "Climate", width, height);
  AddLabel(page, CRect(40, 90, 400, 116), "Set point", 18, true, kDimText);
  auto* setPoint = new CDigitalGauge(CRect(40, 130, 300, 250), TRUE);
  setPoint->SetMainJoin(401);
  if (auto* state = dynamic_cast<CDigitalGaugePropState*>(setPoint->GetInactivePropState(0))) {
    state->m_nDigits = 2;
    state->SetFaceColor(kTile);
    state->SetFrameColor(RGB(90, 104, 134));
    state->TextDisplay().m_crTextColor = kText;
    SetFont(state->TextDisplay(), 64, true);
  }
  Add(page, setPoint);
  AddLabel(page, CRect(300, 170, 360, 210),
           "\xB0"
           "C",
           28, true, kText);
  AddButton(page, CRect(40, 270, 160, 340), "Cooler", 402, nullptr, 20)->m_nOptionF = 1;
  AddButton(page, CRect(180, 270, 300, 340), "Warmer", 403, nullptr, 20);
  AddLabel(page, CRect(440, 90, width - 40, 116), "Mode", 18, true, kDimText);
  const char* modes[] = {"Heat", "Cool", "Auto", "Off"};
  for (int i = 0; i < 4; ++i) AddButton(page, CRect(440, 124 + i * 80, width - 40, 194 + i * 80), modes[i], 411 + i);
  AddLabel(page, CRect(40, 370, 400, 396), "Fan", 18, true, kDimText);
  AddSlider(page, CRect(40, 410, 380, 460), 420, kAccent);
}

void BuildVolumePopup(CPrjItem& popup) {
  popup.SetPageSize(400, 260);
  CPageData& data = *popup.GetPageData();
  data.m_crBack = kTile;
  data.m_popup[0] = 1;
  AddLabel(popup, CRect(20, 14, 380, 44), "Volume in other rooms", 20, true, kText, kTile);
  const char* rooms[] = {"Kitchen", "Patio"};
  for (int i = 0; i < 2; ++i) {
    AddLabel(popup, CRect(20, 60 + i * 80, 120, 90 + i * 80), rooms[i], 16, true, kDimText, kTile);
    AddVolume(popup, CRect(130, 56 + i * 80, 380, 90 + i * 80), CRect(130, 96 + i * 80, 380, 114 + i * 80), 231 + i);
  }
  AddButton(popup, CRect(260, 210, 380, 250), "Close", 239, "(Return)", 16)->m_nOptionF = 1;
}

}  // namespace

void BuildRoomControlDemo(CPrjDoc& document) {
  CPrjData& data = *document.GetPrjData();
  data.m_strProjectText[0] = "Norvane demo dealer";
  data.m_strProjectText[2] = "Living room panel";
  data.m_strJobNumber = "J-2001";
  // The controller on this machine (a controller's simulator, for a show).
  const BYTE local[4] = {127, 0, 0, 1};
  std::copy(std::begin(local), std::end(local), std::begin(data.m_address));
  CPrjItem* home = document.CreatePageItem("Home", FALSE);
  CPrjItem* lights = document.CreatePageItem("Lights", FALSE);
  CPrjItem* audio = document.CreatePageItem("Audio", FALSE);
  CPrjItem* sources = document.CreatePageItem("Sources", FALSE);
  CPrjItem* climate = document.CreatePageItem("Climate", FALSE);
  CPrjItem* keypad = document.CreatePageItem("Keypad", TRUE);
  // Only pages the panel can show: the volume popup (and the flip to it)
  // only where the panel has popup windows.
  const bool popups = pnlGetPopupWindowsForPanel(document.GetPanelType()) != 0;
  CPrjItem* popup = popups ? document.CreatePageItem("Volume Zones", TRUE) : nullptr;
  document.SetFirstPage("Home");
  const CSize size = home->GetPageSize();
  AddImageResource(document, "room_header.bmp", HeaderPicture(size.cx, 70));
  AddImageResource(document, "room_logo.bmp", LogoPicture(42));
  BuildHome(*home, size.cx, size.cy);
  BuildLights(*lights, size.cx, size.cy);
  BuildAudio(*audio, size.cx, size.cy, popup != nullptr);
  BuildKeypad(*keypad);
  BuildSources(*sources, *keypad, size.cx, size.cy);
  BuildClimate(*climate, size.cx, size.cy);
  if (popup) BuildVolumePopup(*popup);

  // One source at a time, one sound mode at a time, one climate mode.
  CLogicGroup* logic = document.CreateLogicGroup();
  logic->AddInterlock("Sources");
  for (int join = 301; join <= 306; ++join) logic->AddInterlockJoin("Sources", join);
  logic->AddInterlock("Sound");
  for (int join = 211; join <= 214; ++join) logic->AddInterlockJoin("Sound", join);
  logic->AddInterlock("Climate");
  for (int join = 411; join <= 414; ++join) logic->AddInterlockJoin("Climate", join);
  document.SetProjectModified(TRUE, FALSE);
}

}  // namespace qv::demo
