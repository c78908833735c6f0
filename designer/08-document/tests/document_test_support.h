// Shared set-up of the project-document tests: the test panels, a settings
// folder of the test's own, message boxes answered by the test, and the
// bytes of archives and project files.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/projectcontext.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvprogress/progresswnd.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"

namespace doctest {

// Records each "title: text" a progress window shows, once per change,
// while it is the views of the context's progress windows (every progress
// window its projects make meanwhile gets one).
class ProgressRecorder {
 public:
  explicit ProgressRecorder(qv::document::ProjectContext& context) : m_context(context) {
    m_context.progressViews = [this](CProgressWnd&) { return std::make_unique<View>(lines); };
  }
  ~ProgressRecorder() { m_context.progressViews = {}; }
  ProgressRecorder(const ProgressRecorder&) = delete;
  ProgressRecorder& operator=(const ProgressRecorder&) = delete;
  // The lines that carry a text (a window is made before its text).
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.size() < 2 || line.compare(line.size() - 2, 2, ": ") != 0) out.push_back(line);
    return out;
  }
  std::vector<std::string> lines;

 private:
  class View : public qv::IProgressWndView {
   public:
    explicit View(std::vector<std::string>& seen) : m_seen(seen) {}
    void Changed(const CProgressWnd& window) override {
      const std::string line = window.GetTitle() + ": " + window.GetText();
      if (m_seen.empty() || m_seen.back() != line) m_seen.push_back(line);
    }
    void Pump(CProgressWnd&) override {}

   private:
    std::vector<std::string>& m_seen;
  };
  qv::document::ProjectContext& m_context;
};

// Hears one kind of the documents' events it follows and hands each to
// `heard` (what a frame's window does with it).
class EventTap : public qv::document::CDocumentListener {
 public:
  EventTap(qv::document::CDocumentEvent::Kind kind, std::function<void(const qv::document::CDocumentEvent&)> heard)
      : m_kind(kind), m_heard(std::move(heard)) {}
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == m_kind && m_heard) m_heard(event);
  }

 private:
  qv::document::CDocumentEvent::Kind m_kind;
  std::function<void(const qv::document::CDocumentEvent&)> m_heard;
};

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void Use(const char* panel);
  // The panel of the shipped database instead of the test panels.
  static void UseShippedPanel(const char* panel);
  // A new project of the panel at dir/name.
  std::unique_ptr<CPrjDoc> NewProject(const std::string& name, const char* panel = "DOC-KEYS");
  // The bytes of the document's archive (what the "Contents" stream holds).
  static std::vector<BYTE> ArchiveBytes(CPrjDoc& document, const CString& fileName = CString());
  // Reads a document from archive bytes; returns whether it loaded.
  static bool LoadArchive(CPrjDoc& document, const std::vector<BYTE>& bytes);
  std::string File(const std::string& name) const { return dir.file(name); }

  qvtest::TempDir dir;
  // What the designer was told, in order: the boxes shown and the errors
  // and warnings the projects reported (their style MB_OK | icon).
  std::vector<std::string> messages;
  std::vector<UINT> styles;
  // The same split by road: the texts of the boxes, and of the reports
  // that reached the context's reporter.
  std::vector<std::string> boxes;
  std::vector<std::string> reports;
  // The answer of the next boxes by button set (default: the safe answer).
  std::function<int(const qv::ui::MessageBoxRequest&)> answer;
  CQPCDocTemplate docTemplate;
  // What the owner of the tests' projects lends them (a frame's windows, a
  // shell's services): every project NewProject makes reaches it.
  qv::document::ProjectContext context;

 private:
  qv::ui::MessageBoxPresenter m_previous;
  std::string m_previousTmp;
  bool m_hadTmp = false;
};

// The "Contents" stream of a project file (empty when it cannot be read).
std::vector<BYTE> ReadContents(const std::string& path);
// Bytes at an offset, for fixtures.
std::vector<BYTE> Slice(const std::vector<BYTE>& bytes, size_t offset, size_t count);
// Puts a null object tag in front of the first object of the class named
// `className` (announced as a new class: 0xFFFF, schema, name length, name)
// and counts it in the list's count of `countBytes` bytes (below 255) just
// before that object. Returns the offset of the null tag.
size_t InsertNullBefore(std::vector<BYTE>& bytes, const char* className, size_t countBytes);

// A progress window's view for tests: it writes down the texts the window
// shows (each once in a row, empty ones left out) and presses Cancel on
// the given pump (0: never).
class ProgressTexts : public qv::IProgressWndView {
 public:
  explicit ProgressTexts(std::vector<std::string>& seen, int cancelOnPump = 0)
      : m_seen(seen), m_cancelOnPump(cancelOnPump) {}
  void Changed(const CProgressWnd& window) override {
    if (!window.GetText().empty() && (m_seen.empty() || m_seen.back() != window.GetText()))
      m_seen.push_back(window.GetText());
  }
  void Pump(CProgressWnd& window) override {
    if (++m_pumps == m_cancelOnPump) window.Cancel();
  }

 private:
  std::vector<std::string>& m_seen;
  int m_cancelOnPump;
  int m_pumps = 0;
};

}  // namespace doctest
