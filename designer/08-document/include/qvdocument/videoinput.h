// CVideoInput: the video-input record of the project: one value per video
// source of the panel.
#pragma once

#include <algorithm>
#include <vector>

#include "qvarchive/archive.h"
#include "qvcore/object.h"

class CVideoInput : public CObject {
 public:
  // Version, count and the values. Storing writes one value per video
  // source of the current panel (0 for a source without a stored value).
  // A failure is noted in the archive ("Video Input Data") and passed on.
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CVideoInput& other) { m_inputs = other.m_inputs; }

  int m_nVersion = 0;
  std::vector<int> m_inputs;
};
