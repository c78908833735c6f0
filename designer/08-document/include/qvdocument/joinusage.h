// Which parts of a project use a join number (digital, analog, serial),
// the lowest free join of a kind for automatic numbering, and the joins the
// project's and pages' hard keys send. One object per project (the
// document makes it on first use); it reads the document and keeps
// nothing of its own.
#pragma once

#include "qvpanelcaps/panelref.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CObArray;
class CPrjData;
class CPrjDoc;
class CPrjItem;
class CStringArray;
class HARDKEYS;

namespace qv::document {

class CJoinUsage {
 public:
  explicit CJoinUsage(CPrjDoc& document) : m_document(document) {}
  CJoinUsage(const CJoinUsage&) = delete;
  CJoinUsage& operator=(const CJoinUsage&) = delete;

  // ---- Join usage and automatic join numbers ----------------------------------------------
  // 1 when something of the project uses the join (each user added once
  // to users when given), else 0.
  int IsDigitalJoinUsed(int join, int unused1 = 0, int unused2 = 0, CObArray* users = nullptr);
  int IsAnalogJoinUsed(int join, int value1 = 0, int value2 = 0, int value3 = 0, CObArray* users = nullptr);
  int IsSerialJoinUsed(int join, CObArray* users = nullptr);
  // The lowest join of the kind from the suggestion on that nothing uses
  // and the project does not protect.
  int GetFreeDigitalJoin(int suggested);
  int GetFreeAnalogJoin(int suggested);
  int GetFreeSerialJoin(int suggested);
  // 1 when the join lies in 1..maximum, or above it where the panel does
  // not reserve it.
  static int IsJoinInUsableRange(const qvpanelcaps::PanelRef& panel, int join, int kind, int maximum);

  // ---- Hard-key joins ----------------------------------------------------------------------
  // The join a hard key sends (key may be null).
  int GetHardKeyJoin(const HARDKEYS* key, int index);
  int GetProjectHardKeyJoin(int index);
  int IsJoinUsedByHardKey(int join);
  void CollectHardKeyLabels(int join, CStringArray& labels);
  int CountAssignedProjectHardKeys() const;
  // "Clear Join Numbers on Project" / "on Page".
  void ResetProjectHardKeyJoins();
  void ResetPageHardKeyJoins(CPrjItem* page);

 private:
  // The project data the joins are read from, and the project's panel.
  CPrjData& Data() const;
  const qvpanelcaps::PanelRef& GetPanel() const;

  CPrjDoc& m_document;
};

}  // namespace qv::document
