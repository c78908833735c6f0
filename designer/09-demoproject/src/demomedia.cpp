// The demo project's images, animation, sound, video windows, widget and
// embedded applications (with their placeholders), with pictures and a
// sound made here.
#include <cmath>
#include <functional>

#include "qvdemoproject/demoproject.h"
#include "qvcore/byteorder.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/imagestates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/placeholders.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/video.h"
#include "qvpanelcaps/pnl.h"

namespace qv::demo {

namespace {

// The BMP and WAVE headers below store numbers low byte first, whatever the host's byte order.
// Put16 keeps only the low 16 bits of its value.
void Put16(std::vector<BYTE>& b, unsigned v) { qv::AppendLE16(b, static_cast<std::uint16_t>(v)); }
void Put32(std::vector<BYTE>& b, unsigned v) { qv::AppendLE32(b, v); }

}  // namespace

// The bytes are taken by value and moved into the item, and the document then takes over the item.
// Objects refer to the picture by this name, so it must match theirs exactly.
void AddImageResource(CPrjDoc& document, const char* name, std::vector<BYTE> bytes) {
  auto item = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString(name), FALSE);
  item->SetData(std::move(bytes));
  item->m_nFormat = 6;
  document.AddItem(std::move(item));
}

std::vector<BYTE> MakeBitmap(int width, int height, const std::function<COLORREF(int x, int y)>& colour) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 34 gives 102 bytes of pixels and a
  // stride of 104, while a width of 24 gives 72 and needs no padding.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> b;
  b.push_back('B');
  b.push_back('M');
  // The pixels start at byte 54, after the 14-byte file header and the 40-byte info header, so the
  // file size is 54 plus all padded rows.
  Put32(b, static_cast<unsigned>(54 + stride * height));
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, static_cast<unsigned>(width));
  // A positive height declares the rows as bottom up, so it has to agree with the order of the
  // pixel loop.
  Put32(b, static_cast<unsigned>(height));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, static_cast<unsigned>(stride * height));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  // Rows bottom up, each pixel blue, green, red.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      b.push_back(GetBValue(c));
      b.push_back(GetGValue(c));
      b.push_back(GetRValue(c));
    }
    for (int p = width * 3; p < stride; ++p) b.push_back(0);
  }
  return b;
}

std::vector<BYTE> MakeDemoBitmap(int width, int height, int shade) {
  // A diagonal band of the shade on white.
  return MakeBitmap(width, height, [shade](int x, int y) {
    // Integer division makes bands 4 wide along x + y, one in three coloured. With shade 1 the
    // sums 9 to 12 are coloured, with shade 2 the sums 6 to 9, so each further shade shifts the
    // pattern by 3.
    const bool band = ((x + y + shade * 3) / 4) % 3 == 0;
    // The blue part fits a byte up to shade 6, which gives 240.
    return band ? RGB(0xC0, 0x40, 40 * shade) : RGB(0xFF, 0xFF, 0xFF);
  });
}

std::vector<BYTE> MakeDemoWave() {
  // A short 8-bit mono tone at 11025 samples per second.
  const int samples = 1102;
  std::vector<BYTE> b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
  // samples.
  Put32(b, static_cast<unsigned>(36 + samples));
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<BYTE>(c));
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, 11025);
  // Bytes per second equal samples per second here because one mono 8-bit sample is one byte.
  Put32(b, 11025);
  Put16(b, 1);
  Put16(b, 8);
  for (char c : std::string("data")) b.push_back(static_cast<BYTE>(c));
  Put32(b, samples);
  // Unsigned 8-bit sound rests at 128, so the samples swing between 28 and 228 and never wrap.
  // 1102 samples last about a tenth of a second, some 44 waves of 440 Hz.
  for (int i = 0; i < samples; ++i)
    b.push_back(static_cast<BYTE>(128 + 100 * std::sin(2 * 3.14159265 * 440.0 * i / 11025.0)));
  return b;
}

void AddMediaKinds(CPrjDoc& document, bool withVideoWindows) {
  AddImageResource(document, "demo_logo.bmp", MakeDemoBitmap(24, 16, 1));
  // The frames use shades 2 to 4, so the band moves from frame to frame and none of them equals
  // the logo, which has shade 1.
  for (int f = 1; f <= 3; ++f) {
    CString name;
    name.Format("demo_frame%d.bmp", f);
    AddImageResource(document, name, MakeDemoBitmap(16, 16, f + 1));
  }
  CPrjItem* media = document.CreatePageItem("Media", FALSE);

  auto* image = new CPanelImage(CRect(10, 10, 34, 26), TRUE);
  image->SetMainJoin(700);
  media->GetObjectList()->AddTail(image);
  image->GetImageState()->SetImageName("demo_logo.bmp");
  image->RelinkImages();

  auto* stretched = new CPanelImage(CRect(50, 10, 110, 50), TRUE);
  media->GetObjectList()->AddTail(stretched);
  stretched->GetImageState()->m_bStretch = 1;
  stretched->GetImageState()->SetImageName("demo_logo.bmp");
  stretched->m_nSerialPathJoin = 710;
  stretched->m_nErrorReportJoin = 711;
  stretched->RelinkImages();

  auto* animation = new CAnimatedObject(CRect(130, 10, 146, 26), TRUE);
  animation->SetMainJoin(701);
  // These names must be formatted just as those of the resources added above, since the frames are
  // given by name only.
  for (int f = 1; f <= 3; ++f) {
    CString name;
    name.Format("demo_frame%d.bmp", f);
    animation->AddFrameName(name);
  }
  animation->m_nFrameSpeed = 4;
  animation->m_bBounce = 1;
  media->GetObjectList()->AddTail(animation);
  animation->LoadFrameResources();

  if (withVideoWindows) {
    auto* video = new CVideo(CRect(10, 70, 170, 190), TRUE);
    video->SetMainJoin(702);
    video->m_nInputJoin = 720;
    video->m_nAspectPreset = 1;
    media->GetObjectList()->AddTail(video);

    auto* rgb = new CRGBVideo(CRect(200, 70, 360, 160), TRUE);
    rgb->SetMainJoin(703);
    rgb->m_nRGBPreset = 3;
    rgb->m_nResizeMode = 1;
    rgb->m_ptCropPercent = CPoint(50, 25);
    media->GetObjectList()->AddTail(rgb);
  }

  const std::vector<BYTE> wave = MakeDemoWave();
  auto sound = std::make_unique<CSoundObj>(CString("demo_tone.wav"), wave.data(), wave.size());
  sound->CreateDefaultStates();
  sound->SetMainJoin(704);
  media->GetObjectList()->AddTail(sound.release());

  CPrjData& data = *document.GetPrjData();
  // Both records are built on every panel, even where they are not stored, because the
  // placeholders below take their names from them.
  auto widget = std::make_unique<CWidget>(&document);
  widget->m_strName = "Clock Widget";
  widget->m_nLeft = 400;
  widget->m_nTop = 20;
  widget->m_strDefaultPath = "widgets/clock.html";
  auto browser = std::make_unique<CEmbedApp>(&document);
  browser->SetAppType(0);
  browser->SetSampleDefaultPath();
  browser->m_nLeft = 200;
  browser->m_nTop = 170;
  browser->m_nWidth = 160;
  browser->m_nHeight = 24;

  // Their placeholders on the page, locked, named after their records.
  auto place = [&](CRecordPlaceholder* placeholder, const CString& name) {
    placeholder->m_bLocked = 1;
    placeholder->GetInactiveState(0)->TextDisplay().m_strText = name;
    media->GetObjectList()->AddTail(placeholder);
  };
  // The rectangles repeat the records' positions: the browser's 200 + 160 and 170 + 24 give the
  // right and bottom edges 360 and 194. Change both together. The placeholders must also come
  // before the moves below, which leave the record pointers null.
  place(new CWidgetObject(CRect(400, 20, 500, 120), TRUE), widget->m_strName);
  place(new CEmbedObj(CRect(200, 170, 360, 194), TRUE), browser->GetDisplayName());
  // The records themselves only where the panel has widgets and embedded
  // applications: on other panels every open would drop them.
  const CString panel = document.GetPanelType();
  // A record that is not moved into the project is freed on return, while its placeholder stays on
  // the page.
  if (pnlIsSupportWidgetForPanel(panel)) data.m_widgets.Add(std::move(widget));
  if (pnlGetFirstEmbedAppForPanel(panel) != -19) data.m_embedApps.Add(std::move(browser));
}

}  // namespace qv::demo
