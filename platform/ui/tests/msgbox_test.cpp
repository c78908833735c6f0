/*
 * Exercises the message box service and the two functions that choose an answer without a user. A
 * request goes to the installed presenter or, when there is none, to a headless one that writes it
 * to stderr and returns the safe answer. The presenter is shared state, so a test that installs
 * one has to take it out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qvui/msgbox.h"

namespace {

struct Case {
  UINT style;
  int answer;
};

TEST(SafeAnswer, NeverConfirmsNorRepeats) {
  // The button set sits in the low four bits: MB_YESNO with the question icon, second default
  // button and help is 0x4124, whose low digit is 4, so it still answers IDNO. Values past the
  // last defined set, such as 0x7, give IDCANCEL.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_YESNOCANCEL, IDCANCEL},
      {MB_YESNO, IDNO},
      {MB_RETRYCANCEL, IDCANCEL},
      {MB_CANCELTRYCONTINUE, IDCANCEL},
      {0x7, IDCANCEL},
      {0xF, IDCANCEL},
      // Icons, default button and help bits do not change the answer.
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_HELP, IDNO},
      {MB_OK | MB_ICONWARNING | MB_TOPMOST, IDOK},
  };
  for (const Case& c : cases) EXPECT_EQ(qv::ui::SafeAnswer(c.style), c.answer) << "style " << c.style;
}

TEST(DefaultAnswer, ConfirmsEveryQuestionAndGivesNothingForAPlainBox) {
  // Of the sets here, MB_OKCANCEL gives IDOK and MB_OK gives 0; the others give IDYES even where
  // the box has no Yes button. A caller must therefore not assume that the answer is one of the
  // buttons shown.
  const Case cases[] = {
      {MB_OK, 0},
      {MB_OKCANCEL, IDOK},
      {MB_ABORTRETRYIGNORE, IDYES},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNO, IDYES},
      {MB_RETRYCANCEL, IDYES},
      {MB_CANCELTRYCONTINUE, IDYES},
      {0xF, IDYES},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_HELP, IDYES},
      {MB_OK | MB_ICONWARNING | MB_TOPMOST, 0},
      {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
  };
  for (const Case& c : cases) EXPECT_EQ(qv::ui::DefaultAnswer(c.style), c.answer) << "style " << c.style;
}

// The numbers are those of the Windows API, so styles and answers stored or compared as plain
// integers keep their meaning.
TEST(MessageBoxService, PlatformValues) {
  EXPECT_EQ(MB_OK, 0u);
  EXPECT_EQ(MB_OKCANCEL, 1u);
  EXPECT_EQ(MB_ABORTRETRYIGNORE, 2u);
  EXPECT_EQ(MB_YESNOCANCEL, 3u);
  EXPECT_EQ(MB_YESNO, 4u);
  EXPECT_EQ(MB_RETRYCANCEL, 5u);
  EXPECT_EQ(MB_CANCELTRYCONTINUE, 6u);
  EXPECT_EQ(MB_ICONERROR, 0x10u);
  EXPECT_EQ(MB_ICONQUESTION, 0x20u);
  EXPECT_EQ(MB_ICONWARNING, 0x30u);
  EXPECT_EQ(MB_ICONINFORMATION, 0x40u);
  EXPECT_EQ(MB_DEFBUTTON2, 0x100u);
  EXPECT_EQ(MB_HELP, 0x4000u);
  const int answers[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE};
  // The answers are not contiguous: after IDNO at 7 the next one here is IDTRYAGAIN at 10.
  const int values[] = {1, 2, 3, 4, 5, 6, 7, 10, 11};
  for (size_t i = 0; i < std::size(answers); ++i) EXPECT_EQ(answers[i], values[i]);
}

TEST(MessageBoxService, HeadlessWritesToStderrAndAnswersSafely) {
  qv::ui::MessageBoxRequest request;
  request.caption = "Quorvel";
  request.text = "Delete page \xE9t\xE9?";  // Windows-1252 text, shown as UTF-8
  request.style = MB_YESNO | MB_ICONQUESTION;
  // Capturing has to start before the call, as the headless presenter writes while it runs.
  testing::internal::CaptureStderr();
  const int answer = qv::ui::ShowMessageBox(request);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, IDNO);
  // The number in brackets is the returned answer: IDNO is 7.
  EXPECT_EQ(err, "Quorvel: Delete page \xC3\xA9t\xC3\xA9? [answered 7]\n");
}

TEST(MessageBoxService, InstalledPresenterSeesTheRequestAndIsReplaceable) {
  std::vector<qv::ui::MessageBoxRequest> seen;
  // The lambda refers to the local list, so it must be replaced before the test ends; the second
  // SetMessageBoxPresenter call does that.
  auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    seen.push_back(r);
    return IDRETRY;
  });
  EXPECT_FALSE(previous);  // the headless presenter was in place

  HWND owner = reinterpret_cast<HWND>(0x1234);
  // The fields are given by position: the text comes before the caption, then style, help id and
  // owner.
  const int answer = qv::ui::ShowMessageBox({"Try again?", "Title", MB_RETRYCANCEL | MB_HELP, 77, owner});
  EXPECT_EQ(answer, IDRETRY);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Try again?");
  EXPECT_EQ(seen[0].caption, "Title");
  EXPECT_EQ(seen[0].style, MB_RETRYCANCEL | MB_HELP);
  EXPECT_EQ(seen[0].helpId, 77u);
  EXPECT_EQ(seen[0].owner, owner);

  auto mine = qv::ui::SetMessageBoxPresenter({});
  EXPECT_TRUE(mine);
  testing::internal::CaptureStderr();
  // The headless presenter is back: it answers IDCANCEL, which is 2, where the replaced one would
  // have returned IDRETRY.
  EXPECT_EQ(qv::ui::ShowMessageBox({"Again?", "", MB_RETRYCANCEL, 0, nullptr}), IDCANCEL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Again? [answered 2]\n");
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
