// Shared set-up of the drawing-model tests: the test panels, archives with
// a context, and the application state the records read.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvtest/testsupport.h"
#include "qvtest/writtenbuild.h"
#include "qvui/msgbox.h"

namespace modeltest {

inline std::string DevicesFolder() { return std::string(QV_TEST_DATA_DIR) + "/devices"; }

// Every test starts with the test panels loaded and TEST-RICH current, the
// program's own build number written and message boxes collected instead
// of shown.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(DevicesFolder().c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
    Use("TEST-RICH");
    CQuorvelApp& app = GetQuorvelApp();
    qvtest::WriteAs(0);
    app.SetGraphicsCopyOption(FALSE);
    app.m_bStyleTransfer = FALSE;
    messages.clear();
    m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      messages.push_back(r.text.GetString());
      return IDOK;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(m_previous);
    qvtest::WriteAs(0);
    qvpanelcaps::ResetLibrary();
  }

  static void Use(const char* panel) { ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel; }

  std::vector<std::string> messages;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

struct Form {
  int fileVersion = 6200;
  bool tagged = false;
};

inline std::vector<BYTE> Store(const std::function<void(CArchive&)>& write, Form form = {}) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    qvtest::WriteAsNamed(ar);
    ar.Context().fileVersion = form.fileVersion;
    ar.Context().taggedFormat = form.tagged;
    write(ar);
    ar.Close();
  }
  return file.Detach();
}

// Reads with `read`; returns the bytes left unread.
inline ULONGLONG Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read, Form form = {}) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = form.fileVersion;
  ar.Context().taggedFormat = form.tagged;
  read(ar);
  return ar.BytesRemaining();
}

// The archive error a read ends with (none when it ends normally).
inline CArchiveException::Cause LoadError(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read,
                                          Form form = {}) {
  try {
    Load(bytes, read, form);
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}

// What a read ends with: the archive error (none when it ends normally) and
// what its records noted in the archive.
struct ReadOutcome {
  CArchiveException::Cause cause = CArchiveException::none;
  bool noted = false;
  std::string message;
};

inline ReadOutcome ReadWithOutcome(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read,
                                   Form form = {}) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = form.fileVersion;
  ar.Context().taggedFormat = form.tagged;
  ReadOutcome outcome;
  try {
    read(ar);
  } catch (const CArchiveException& e) {
    outcome.cause = e.m_cause;
  }
  outcome.noted = qv::model::RecordFailed(ar);
  outcome.message = qv::model::RecordFailureMessage(ar).GetString();
  return outcome;
}

// The animation-list maker of the tests, which their projects hand to
// their objects: each conversion it makes records what it is told (the
// calls in order, the list's frame count and analog join, the control's
// position) and how many conversions ran; it makes none while `makes` is
// false (a page's family without animation lists).
class RecordingAnimationLists final : public CAnimationListExporter {
 public:
  struct Recorded {
    std::vector<std::string> calls;
    int frames = 0;
    int join = 0;
    int exports = 0;
    CRect position;
  };
  RecordingAnimationLists() = default;
  RecordingAnimationLists(const RecordingAnimationLists&) = delete;
  RecordingAnimationLists& operator=(const RecordingAnimationLists&) = delete;
  std::unique_ptr<CAnimationListConversion> MakeAnimationListConversion(CPanelPageConversion*,
                                                                        const qvpanelcaps::PanelRef&) override {
    if (!makes) return nullptr;
    return std::make_unique<Conversion>(recorded);
  }
  Recorded recorded;
  bool makes = true;

 private:
  struct Conversion : CAnimationListConversion {
    explicit Conversion(Recorded& r) : out(r) {}
    void SetPosition(const CRect& rect) override { out.position = rect; }
    void SetShape(int) override {}
    void SetStyle(int) override {}
    void SetJoin(int) override { out.calls.push_back("join"); }
    void SetInactiveStateJoin(int) override {}
    void SetActiveStateJoin(int) override {}
    void SetDescription(const CString&) override {}
    void SetScriptName(const CString&) override {}
    void SetObjectName(const CString&) override {}
    void SetScriptChildFlag(int) override {}
    void SetTouchIndex(int) override {}
    void SetSimFeedbackType(int) override {}
    void SetAliasedFlag(int) override {}
    void SetRadiusValue(int) override {}
    void SetAnchorType(int) override {}
    void SetObjectIndex(int) override {}
    void SetObjectEditType(int) override {}
    void SetStateSettings(int state, int a, int b, int c, int d) override {
      out.calls.push_back("settings " + std::to_string(state) + ":" + std::to_string(a) + std::to_string(b) +
                          std::to_string(c) + std::to_string(d));
    }
    void SetAnimationList(const CAnimationItemList& list, int analogJoin) override {
      out.calls.push_back("list");
      out.frames = list.GetCount();
      out.join = analogJoin;
    }
    void SetImageLayout(int, int, int, int, int) override { out.calls.push_back("layout"); }
    void SetImagePosition(const CRect&) override { out.calls.push_back("position"); }
    void SetImageOffsets(int, int) override { out.calls.push_back("offsets"); }
    void SetStateColors(COLORREF, COLORREF, int) override { out.calls.push_back("colours"); }
    int Convert() override {
      out.calls.push_back("convert");
      ++out.exports;
      return 1;
    }
    Recorded& out;
  };
};

}  // namespace modeltest
