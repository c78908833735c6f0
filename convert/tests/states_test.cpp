// Appearance states of the generic panel family: defaults, copies,
// assignment, owned texts and borrowed resources.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "convtest.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/panelstates.h"
#include "qvimageres/imageres.h"

namespace {

TEST(PanelStates, SmallStatesStartAtZeroAndCopyTheirSettings) {
  CPanelClockState clock;
  EXPECT_EQ(clock.Is24HourFormat(), 0);
  EXPECT_EQ(clock.IsFlashingColon(), 0);
  EXPECT_EQ(clock.IsShowSeconds(), 0);
  EXPECT_EQ(clock.GetHourOffset(), 0);
  EXPECT_EQ(clock.GetMinuteOffset(), 0);
  clock.Set24HourFormat(1);
  clock.SetFlashingColon(1);
  clock.SetShowSeconds(1);
  clock.SetHourOffset(-1);
  clock.SetMinuteOffset(30);
  clock.SetText("12:00");
  clock.SetFaceColor(0x123456);
  CPanelClockState copy(clock);
  EXPECT_EQ(copy.Is24HourFormat(), 1);
  EXPECT_EQ(copy.IsFlashingColon(), 1);
  EXPECT_EQ(copy.IsShowSeconds(), 1);
  EXPECT_EQ(copy.GetHourOffset(), -1);
  EXPECT_EQ(copy.GetMinuteOffset(), 30);
  EXPECT_STREQ(copy.GetText(), "12:00");
  EXPECT_NE(copy.GetText(), clock.GetText());
  EXPECT_EQ(copy.GetFaceColor(), 0x123456u);

  CPanelTimeState time;
  time.SetDisplayHour(1);
  time.SetLeadingZero(1);
  CPanelTimeState time2;
  time2 = time;
  EXPECT_EQ(time2.IsDisplayHour(), 1);
  EXPECT_EQ(time2.IsLeadingZero(), 1);
  EXPECT_EQ(time2.IsBlinkingColon(), 0);

  CPanelDigitalGaugeState digital;
  digital.SetDigit(5);
  digital.SetDecimalDigit(2);
  digital.SetSignedFlag(1);
  CPanelDigitalGaugeState digital2(digital);
  EXPECT_EQ(digital2.GetDigit(), 5);
  EXPECT_EQ(digital2.GetDecimalDigit(), 2);
  EXPECT_EQ(digital2.IsSigned(), 1);

  CPanelLineState line;
  line.SetLineThickness(7);
  EXPECT_EQ(CPanelLineState(line).GetLineThickness(), 7);
  CPanelDateState date;
  date.SetFormat(3);
  EXPECT_EQ(CPanelDateState(date).GetFormat(), 3);
}

TEST(PanelStates, ScrollSettingsCarryTheirJoinInTheHighHalf) {
  cvtest::UsePanel("Generic");
  CPanelControlState s;
  s.SetScrollDelayTime((5 << 16) | 100);
  EXPECT_EQ(s.GetScrollDelayTime(), 100);
  EXPECT_EQ(s.GetScrollDelayTimeJoin(), 5);
  s.SetHScrollMode(-1);
  EXPECT_EQ(s.GetHScrollMode(), 65535);
  EXPECT_EQ(s.GetScrollDirectoryJoin(), 65535);
  s.SetScrollRate((9 << 16) | 3);
  EXPECT_EQ(s.GetScrollRate(), 3);
  EXPECT_EQ(s.GetScrollRateJoin(), 9);

  struct Case {
    const char* panel;
    int once;
    int delay;
  } cases[] = {{"Scroll", 1, -100}, {"Scroll", 0, -1}, {"Generic", 1, 100}, {"Generic", 0, 100}};
  for (const Case& c : cases) {
    cvtest::UsePanel(c.panel);
    CPanelControlState t;
    t.SetScrollDelayTime((7 << 16) | 100);
    t.SetHoriScrollOnce(c.once);
    EXPECT_EQ(t.GetScrollDelayTime(), c.delay) << c.panel << " " << c.once;
    EXPECT_EQ(t.GetScrollDelayTimeJoin(), 7);
  }
}

TEST(PanelStates, SubpageReferenceNamesAreOwnedCopies) {
  CPanelSubPageRefState s;
  s.SetSourcePageName("Menu");
  s.SetSourcePageName("");
  EXPECT_EQ(s.GetSourcePageName(), nullptr);
  s.SetSourcePageName("Menu");
  s.SetSourcePageName(nullptr);
  EXPECT_EQ(s.GetSourcePageName(), nullptr);

  auto source = std::make_unique<CPanelSubPageRefState>();
  source->SetSourcePageName("First");
  source->SetShowJoin(12);
  source->SetLogicEnable(1);
  CPanelSubPageRefState target;
  target.SetSourcePageName("Second");
  target = *source;
  EXPECT_STREQ(target.GetSourcePageName(), "First");
  EXPECT_NE(target.GetSourcePageName(), source->GetSourcePageName());
  EXPECT_EQ(target.GetShowJoin(), 12);
  EXPECT_EQ(target.IsLogicEnable(), 1);
  source.reset();  // each text freed once: the sanitizer build checks
  EXPECT_STREQ(target.GetSourcePageName(), "First");
  CPanelSubPageRefState& same = target;
  target = same;  // assignment to itself keeps the settings
  EXPECT_STREQ(target.GetSourcePageName(), "First");

  auto* many = new CPanelSubPageRefState[3];
  many[1].SetSourcePageName("x");
  delete[] many;
}

TEST(PanelStates, ScrollListItemsAreCopiesAndCopiesCarryOnlyTheCount) {
  CPanelScrollListState s;
  EXPECT_EQ(s.IsWrapped(), 1);
  EXPECT_EQ(s.IsScrollBar(), 1);
  EXPECT_EQ(s.IsScrollListExt(), 1);
  EXPECT_EQ(s.IsHalfRate(), 1);
  EXPECT_EQ(s.GetTotalListCount(), 0);
  EXPECT_EQ(s.GetTextAt(0), nullptr);
  EXPECT_EQ(s.IsPageFlipExist(), 0);

  char a[] = "One", b[] = "Two", j1[] = "10", j2[] = "11", j3[] = "12", none[] = "(None)", page[] = "Main";
  char* texts[] = {a, nullptr, b};
  char* joins[] = {j1, j2, j3};
  char* flips[] = {none, none, page};
  s.SetScrollList(3, texts, joins, flips);
  EXPECT_EQ(s.GetTotalListCount(), 3);
  EXPECT_STREQ(s.GetTextAt(0), "One");
  EXPECT_NE(s.GetTextAt(0), a);
  EXPECT_EQ(s.GetTextAt(1), nullptr);
  EXPECT_STREQ(s.GetJoinAt(2), "12");
  EXPECT_EQ(s.GetTextAt(-1), nullptr);
  EXPECT_EQ(s.GetTextAt(3), nullptr);
  EXPECT_EQ(s.IsPageFlipExist(), 1);
  char* allNone[] = {none, none, none};
  s.SetScrollList(3, texts, joins, allNone);
  EXPECT_EQ(s.IsPageFlipExist(), 0);
  s.SetScrollList(2, texts, nullptr, flips);  // a missing array changes nothing
  EXPECT_EQ(s.GetTotalListCount(), 3);
  s.SetScrollList(-1, texts, joins, flips);
  EXPECT_EQ(s.GetTotalListCount(), 3);

  CPanelScrollListState copy(s);
  EXPECT_EQ(copy.GetTotalListCount(), 3);
  EXPECT_EQ(copy.GetTextAt(0), nullptr);
  EXPECT_EQ(copy.IsPageFlipExist(), 0);
  s.SetTitle("");
  EXPECT_EQ(s.GetTitle(), nullptr);
  s.SetTitle("Rooms");
  CPanelScrollListState assigned;
  char* one[] = {a};
  assigned.SetScrollList(1, one, one, one);
  assigned = s;
  EXPECT_STREQ(assigned.GetTitle(), "Rooms");
  EXPECT_EQ(assigned.GetTotalListCount(), 3);
  EXPECT_STREQ(assigned.GetTextAt(0), "One");  // its own single item
  EXPECT_EQ(assigned.GetTextAt(1), nullptr);   // beyond its own list
}

TEST(PanelStates, PictureStatesKeepTheFirstResourceAndDoNotCopyCaptureData) {
  CPanelButtonState b;
  EXPECT_EQ(b.GetImageJustify(), JUSTIFY_CENTER);
  EXPECT_EQ(b.GetIconImageJustify(), JUSTIFY_TOP_LEFT);
  EXPECT_EQ(b.GetImageRes(), nullptr);
  EXPECT_EQ(b.GetImagePosition().right, 0);
  CImageResource a(kImageResourceType, "a.bmp"), other(kImageResourceType, "b.bmp");
  b.SetImageRes(nullptr);
  EXPECT_EQ(b.GetImageRes(), nullptr);
  b.SetImageRes(&a);
  b.SetImageRes(&other);
  EXPECT_EQ(b.GetImageRes(), &a);
  CPanelButtonState withB;
  withB.SetImageRes(&other);
  withB = b;
  EXPECT_EQ(withB.GetImageRes(), &other);  // an assigned state keeps its own

  CPanelVideoState v;
  v.SetImageRes(&a);
  v.SetImageName("cam.png");
  v.SetURLPath("http://cam/1");
  const char data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  v.SetCaptureData(data, 10);
  v.SetCaptureDataSize(10);
  CPanelVideoState copy(v);
  EXPECT_EQ(copy.GetImageRes(), &a);
  EXPECT_STREQ(copy.GetImageName(), "cam.png");
  EXPECT_NE(copy.GetImageName(), v.GetImageName());
  EXPECT_STREQ(copy.GetURLPath(), "http://cam/1");
  EXPECT_NE(copy.GetURLPath(), v.GetURLPath());
  EXPECT_EQ(copy.GetCaptureData(), nullptr);
  EXPECT_EQ(copy.GetCaptureDataSize(), 0);
  EXPECT_EQ(std::memcmp(v.GetCaptureData(), data, 10), 0);
  v.SetCaptureData(nullptr, 4);
  EXPECT_EQ(v.GetCaptureData(), nullptr);
  v.SetDynamicGraphicPath("");
  EXPECT_EQ(v.GetDynamicGraphicPath(), nullptr);
}

TEST(PanelStates, AnalogOutputChainsAreOwnedAndNeverCopied) {
  CPanelImageState s;
  auto* x = new CVerticalScrollingChildItemAoList(2, 0);
  auto* y = new CVerticalScrollingChildItemAoList(3, 1);
  s.AddAoList(nullptr);
  s.AddAoList(x);
  s.AddAoList(y);
  s.AddAoList(x);  // already there: the chain stays a chain
  ASSERT_EQ(s.GetAoList(), x);
  EXPECT_EQ(x->m_next, y);
  EXPECT_EQ(y->m_next, nullptr);
  s.SetAOListAnalogJoin(40);
  CPanelImageState copy(s);
  EXPECT_EQ(copy.GetAoList(), nullptr);
  EXPECT_EQ(copy.GetAOListAnalogJoin(), 40);

  CPanelLegendState legend;
  legend.AddAoList(new CVerticalScrollingChildItemAoList(1, 0));
  CPanelLegendState assigned;
  assigned = legend;
  EXPECT_EQ(assigned.GetAoList(), nullptr);
}

TEST(PanelStates, GaugeStatesStartWithFullAlphaAndCentredPictures) {
  CPanelAnalogGaugeState g;
  EXPECT_EQ(g.GetIndicatorAlphaValue(), 255);
  EXPECT_EQ(g.GetGaugeAlphaValue(), 255);
  EXPECT_EQ(g.GetFaceForeColorAlphaValue(), 255);
  EXPECT_EQ(g.GetIndicatorForeColorAlphaValue(), 255);
  EXPECT_EQ(g.GetFaceBackColorAlphaValue(), 255);
  EXPECT_EQ(g.GetIndicatorBackColorAlphaValue(), 255);
  EXPECT_EQ(g.GetIndicatorImageJustify(), JUSTIFY_CENTER);
  EXPECT_EQ(g.GetFaceImageJustify(), JUSTIFY_CENTER);
  EXPECT_EQ(g.GetIndicatorImageRes(), nullptr);
  CPanelSliderState slider;
  EXPECT_EQ(slider.GetIndicatorAlphaValue(), 255);
  EXPECT_EQ(slider.GetGaugeAlphaValue(), 255);

  g.SetFaceColorFlagForeground(4);
  EXPECT_EQ(g.GetColorFlagForeground(), 4);
  EXPECT_EQ(g.GetIndicatorColorFlagForeground(), 0);
  g.GetFaceImagePosition().right = 30;
  EXPECT_EQ(g.GetFaceImagePosition().right, 30);

  CImageResource a(kImageResourceType, "a.bmp"), b(kImageResourceType, "b.bmp");
  g.SetIndicatorImageRes(&a);
  g.SetFaceImageRes(&b);
  g.SetIndicatorImageName("needle.png");
  g.SetFaceImageName("dial.png");
  CPanelAnalogGaugeState copy(g);
  EXPECT_EQ(copy.GetIndicatorImageRes(), &a);
  EXPECT_EQ(copy.GetFaceImageRes(), &b);
  EXPECT_STREQ(copy.GetFaceImageName(), "dial.png");
  EXPECT_NE(copy.GetFaceImageName(), g.GetFaceImageName());
}

TEST(PanelStates, AnimationNamesAreCopiesAndTheResourceArrayIsBorrowed) {
  CPanelAnimationState s;
  EXPECT_EQ(s.GetNumberOfBitmaps(), 0u);
  EXPECT_EQ(s.GetFileNameCount(), 0u);
  EXPECT_EQ(s.GetFileName(0), nullptr);
  EXPECT_EQ(s.GetNumOfTimes(), 1);
  EXPECT_EQ(s.GetFrameSpeed(), 1);
  char n1[] = "a.bmp", n2[] = "b.bmp", n3[] = "c.bmp";
  char* names[] = {n1, n2, n3};
  CImageResource r1, r2, r3;
  CImageResource* resources[] = {&r1, &r2, &r3};
  s.SetNumberOfBitmaps(3);
  s.SetFileNameArray(names, 3);
  s.SetBitmapResArray(resources, 3);
  CImageResource* others[] = {&r3};
  s.SetBitmapResArray(others, 1);
  EXPECT_EQ(s.GetBitmapResArray(), resources);
  EXPECT_EQ(s.GetBitmapResCount(), 3u);
  s.SetFileNameArray(names, 0);
  s.SetFileNameArray(nullptr, 2);
  EXPECT_STREQ(s.GetFileName(2), "c.bmp");
  EXPECT_NE(s.GetFileName(2), n3);

  CPanelAnimationState copy(s);
  EXPECT_EQ(copy.GetNumberOfBitmaps(), 3u);
  EXPECT_EQ(copy.GetBitmapResArray(), resources);
  EXPECT_EQ(copy.GetBitmapResCount(), 3u);
  ASSERT_EQ(copy.GetFileNameCount(), 3u);
  EXPECT_STREQ(copy.GetFileName(1), "b.bmp");
  EXPECT_NE(copy.GetFileName(1), s.GetFileName(1));
  char* two[] = {n2, n1};
  copy.SetFileNameArray(two, 2);
  EXPECT_EQ(copy.GetFileNameCount(), 2u);
  EXPECT_STREQ(copy.GetFileName(0), "b.bmp");
  EXPECT_STREQ(s.GetFileName(0), "a.bmp");

  // Assignment takes the names and settings but keeps the resources the
  // target had.
  CPanelAnimationState target;
  target.SetBitmapResArray(others, 1);
  target = s;
  EXPECT_EQ(target.GetBitmapResArray(), others);
  EXPECT_EQ(target.GetBitmapResCount(), 1u);
  EXPECT_EQ(target.GetNumberOfBitmaps(), 3u);
  EXPECT_STREQ(target.GetFileName(2), "c.bmp");
  CPanelAnimationState empty;
  empty = s;
  EXPECT_EQ(empty.GetBitmapResArray(), resources);

  // A null name stays a frame without a name, an empty one stays empty.
  char blank[] = "";
  char* gaps[] = {n1, nullptr, blank};
  s.SetFileNameArray(gaps, 3);
  EXPECT_STREQ(s.GetFileName(0), "a.bmp");
  EXPECT_EQ(s.GetFileName(1), nullptr);
  EXPECT_STREQ(s.GetFileName(2), "");

  // A frame count larger than the names given never reaches past them.
  CPanelAnimationState wrong;
  wrong.SetFileNameArray(names, 1);
  wrong.SetNumberOfBitmaps(3);
  CPanelAnimationState wrongCopy(wrong);
  EXPECT_EQ(wrongCopy.GetFileNameCount(), 1u);
  EXPECT_EQ(wrongCopy.GetFileName(1), nullptr);
}

}  // namespace
