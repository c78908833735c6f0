/*
 * Stores a project's video input values as a version, a count and that many numbers, and reads
 * them back.
 */
#include "qvdocument/videoinput.h"

#include "qvmodel/objecthost.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/pnl.h"

void CVideoInput::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      // As many inputs as the panel of the project written has.
      const CObjectProject* project = qv::model::ArchiveProject(ar);
      // No project, or a negative number, gives 0 inputs; the list is then cut or filled with
      // zeros to fit.
      const int count = std::max(0, project ? project->GetPanel().GetVideoSources() : 0);
      m_inputs.resize(static_cast<size_t>(count), 0);
      ar << qv::model::WrittenVersion(ar) << count;
      for (int value : m_inputs) ar << value;
      return;
    }
    ar >> m_nVersion;
    const int count = qv::model::ReadCount32(ar, 4, "of video inputs");
    // Read aside and swapped in last, so a failed read leaves the old inputs.
    std::vector<int> inputs(static_cast<size_t>(count));
    for (int& value : inputs) ar >> value;
    m_inputs.swap(inputs);
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, "Video Input Data"));
    throw;
  }
}
