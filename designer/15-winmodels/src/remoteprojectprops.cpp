/*
 * Lets a caller-supplied runner edit the project's remote settings through a model, then writes
 * the committed result back into the project data as one undoable step. The old values are
 * captured before the model opens, and the step reaches the undo history only if the model reports
 * a change. Undo and redo share one routine that swaps the captured values with the current ones,
 * so the same action serves both directions.
 */
#include "qvwinmodels/remoteprojectprops.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "qvapp/appmsgbox.h"
#include "qvcompile/remotedata.h"
#include "qvcompile/remoteprops.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvundo/actionhistory.h"

namespace qv::windows {

namespace {

// The remote's values of the project, as one undo action keeps them.
struct RemoteValues {
  int id = 0, deviceBanks = 0, macroBanks = 0, secondMain = 0, favourites = 19;
  std::unique_ptr<CRemoteData> record;

  static RemoteValues Of(const CPrjData& d) {
    RemoteValues v;
    v.id = d.m_nRemoteRFID;
    v.deviceBanks = d.m_nDeviceBanks;
    v.macroBanks = d.m_nMacroBanks;
    v.secondMain = d.m_bSecondMainPage;
    v.favourites = d.m_nFavouritesGroup;
    // The record is copied, not shared, so later edits to the project's record can't alter the
    // kept one; a project without a record keeps null.
    if (d.m_pRemote) v.record = std::make_unique<CRemoteData>(*d.m_pRemote);
    return v;
  }
  void Into(CPrjData& d) const {
    d.m_nRemoteRFID = id;
    d.m_nDeviceBanks = deviceBanks;
    d.m_nMacroBanks = macroBanks;
    d.m_bSecondMainPage = secondMain;
    d.m_nFavouritesGroup = favourites;
    // Copies again, so the kept values stay intact, and a null record removes the project's own.
    d.m_pRemote = record ? std::make_unique<CRemoteData>(*record) : nullptr;
  }
};

// Undo and redo exchange the remote's values with the kept ones.
class CActionRemote : public CActionBase {
 public:
  explicit CActionRemote(CPrjDoc& document) : m_document(document) {
    m_nType = ACTION_PROJECT_PROPERTIES;
    Init();
  }
  int GetKind() const override { return 4; }
  void Init() override { m_kept = RemoteValues::Of(*m_document.GetPrjData()); }
  BOOL Undo() override { return Exchange(); }
  BOOL Redo() override { return Exchange(); }

 private:
  // Current values are read before the kept ones overwrite them. If the project has 2 device banks
  // and 1 is kept, undo writes 1 and keeps 2, and redo then writes 2 back.
  BOOL Exchange() {
    CPrjData& data = *m_document.GetPrjData();
    RemoteValues now = RemoteValues::Of(data);
    m_kept.Into(data);
    m_kept = std::move(now);
    m_document.SetProjectModified(TRUE, TRUE);
    return TRUE;
  }
  CPrjDoc& m_document;
  RemoteValues m_kept;
};

}  // namespace

int EditRemoteProjectProperties(CPrjDoc& document, const RemotePropertiesRunner& run) {
  CPrjData& data = *document.GetPrjData();
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_PROJECT_PROPERTIES);
  // Constructing the action takes the snapshot, so this must come before any write to the project
  // data.
  step->AddAction(std::make_unique<CActionRemote>(document));

  qv::remote::CZDLProjPropertiesModel model(
      [](const std::string& question) { return AppMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES; },
      [](const std::string& message) { AppMessageBox(message.c_str(), MB_OK); });
  char panel[51] = {};
  pnlGetCurrentPanelType(panel, 50);
  std::optional<qv::remote::RemoteData> record;
  if (data.m_pRemote) record = qv::remote::FromProject(*data.m_pRemote, data.m_nFavouritesGroup);
  model.Open(record ? &*record : nullptr, data.m_nRemoteRFID, data.m_nFavouritesGroup, data.m_bSecondMainPage != 0,
             panel[0] ? panel : "ZDL-500");
  if (run) run(model);
  // Nothing has been written to the project data here yet, so leaving only discards the unused
  // step.
  if (!model.IsCommitted()) return 0;
  const qv::remote::RemoteData& committed = model.Committed();

  // The record is replaced; the project keeps both device banks and the
  // favourites pages the record has.
  auto remote = std::make_unique<CRemoteData>();
  qv::remote::ToProject(committed, *remote);
  remote->header[4] = 2;
  data.m_pRemote = std::move(remote);
  data.m_nDeviceBanks = 2;
  data.m_nMacroBanks = committed.FavPageCount;
  // A commit without changes has already stored the record and bank counts, but returns 0 with no
  // undo step or notification.
  if (!model.IsChanged()) return 0;
  data.m_nFavouritesGroup = model.Data().GetFavouritesSlot();
  data.m_bSecondMainPage = model.Data().HasSecondMainPage() ? 1 : 0;
  data.m_nRemoteRFID = committed.IdWord;
  // The ID is held both in the project data and in the record's header, and the two must agree.
  data.m_pRemote->header[0] = committed.IdWord;
  document.AddUndoAction(std::move(step));
  document.MarkProjectModified();
  // What shows the project's settings reads them again.
  document.Notify(qv::document::CDocumentEvent::kObjectChanged, nullptr);
  return 1;
}

}  // namespace qv::windows
