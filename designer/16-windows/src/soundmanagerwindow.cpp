// "Sound Manager" on the screen: the list of the project's sounds with the
// file to add or play, the five fields of the selected sound and the three
// audio join boxes, over the model (qvwinmodels/soundmanager.h). The join
// boxes' drop-down button opens the join map instead of their list.
#include "qvwindows/soundmanagerwindow.h"

#include <wx/filedlg.h>

#include <array>
#include <memory>

#include "qvobjects/soundobj.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvsound/previewplayer.h"
#include "qvwindows/joinmapwindow.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/joinmap.h"
#include "qvwinmodels/soundmanager.h"
#include "qvapp/appmsgbox.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

// ---- Previews through the system's device ---------------------------------------------------

namespace {

// Fits the preview player to the CSoundPlayer interface the model uses. A failed Play returns
// FALSE with the reason in m_lastError, and a successful one empties it.
class CSystemSoundPlayer : public CSoundPlayer {
 public:
  CSystemSoundPlayer() : m_player(qv::sound::MakeSystemWaveOutput()) {}
  BOOL Play(const WaveFormat& format, const BYTE* samples, size_t length) override {
    qv::sound::WaveSound sound;
    sound.channels = format.channels;
    sound.sampleRate = format.sampleRate;
    sound.bitsPerSample = format.bitsPerSample;
    // Format tag 1 is PCM in a wave header; any other tag is refused before samples are copied.
    if (format.formatTag != 1) {
      m_lastError = "the sound is not PCM";
      return FALSE;
    }
    // The samples are copied, so the caller's buffer need only last for this call.
    sound.samples.assign(samples, samples + length);
    // Cuts an incomplete frame off the end: with 16-bit stereo a frame is 4 bytes, so 10 bytes
    // holding 2 whole frames shrink to 8. A frame size of zero skips the cut.
    if (sound.FrameBytes() > 0) sound.samples.resize(sound.FrameCount() * static_cast<size_t>(sound.FrameBytes()));
    std::string error;
    if (!m_player.Play(std::move(sound), error, [this] { NotifyFinished(); })) {
      m_lastError = error.c_str();
      return FALSE;
    }
    m_lastError.Empty();
    return TRUE;
  }
  void Stop() override { m_player.Stop(); }

 private:
  qv::sound::CPreviewPlayer m_player;
};

}  // namespace

std::shared_ptr<CSoundPlayer> MakeSystemSoundPlayer() { return std::make_shared<CSystemSoundPlayer>(); }

// ---- The dialog ---------------------------------------------------------------------------------

namespace {

// Works on the caller's model by reference, which must outlive the dialog since even the
// destructor uses it. Handlers change the model and then call ShowModel() or ShowJoins(), so the
// controls follow the model's decisions rather than their own.
class CSoundManagerDlg : public CSoundManagerDlgBase {
 public:
  CSoundManagerDlg(wxWindow* parent, CQuorvelShell& shell, CSoundManagerModel& model)
      : CSoundManagerDlgBase(parent), m_shell(shell), m_model(model) {
    // The three arrays run in the order of the JoinBox values 0 to 2, because a box is cast to an
    // index and back. A new order here would tie handlers to the wrong join.
    m_boxes = {m_soundPlaying, m_muteSounds, m_muteKeyClicks};
    m_labels = {m_soundPlayingLabel, m_muteSoundsLabel, m_muteKeyClicksLabel};
    m_autos = {m_autoSoundPlaying, m_autoMuteSounds, m_autoMuteKeyClicks};
    // The reporter is set before Initialize(), so that the model can already report while it
    // starts.
    m_model.SetReporter(ShowReportBox);
    m_model.Initialize();
    // The program's sound output, from the shell's context.
    m_model.UseSoundPlayer(shell.GetProjectContext().soundPlayer);
    // The finish notice may come from outside the dialog's event handling, so CallAfter queues
    // OnSoundDone() for the event loop instead of touching controls at once. Without a player
    // there is nothing to hook.
    if (CSoundPlayer* player = m_model.GetSoundPlayer().get())
      player->SetFinishedHandler([this] { CallAfter([this] { OnSoundDone(); }); });

    FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
    // The join boxes' entries: "NONE" and the join numbers (so many only
    // as the toolkit lists quickly; a join beyond is typed or picked).
    wxArrayString entries;
    for (const CString& entry : m_model.GetJoinBoxEntries()) {
      // The limit counts every entry, "NONE" included.
      if (entries.size() >= kListedAtMost) break;
      entries.push_back(U(entry));
    }
    const bool boxesOn = m_model.AreJoinBoxesEnabled();
    for (int i = 0; i < 3; ++i) {
      const auto box = static_cast<CSoundManagerModel::JoinBox>(i);
      wxComboBox* combo = m_boxes[static_cast<size_t>(i)];
      combo->Append(entries);
      combo->ChangeValue(U(m_model.GetJoinText(box)));
      // A reserved join only disables its own combo box; the label and the automatic button follow
      // boxesOn alone.
      combo->Enable(boxesOn && !m_model.IsJoinBoxReserved(box));
      m_labels[static_cast<size_t>(i)]->Enable(boxesOn);
      m_autos[static_cast<size_t>(i)]->Enable(boxesOn);
      combo->Bind(wxEVT_COMBOBOX, [this, box](wxCommandEvent&) { ChangeJoin(box); });
      combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [this, box, combo](wxCommandEvent&) {
        // The list is not shown: the join map picks the join.
        CallAfter([this, box, combo] {
          combo->Dismiss();
          ChooseJoin(box);
        });
      });
      combo->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        m_model.OnJoinSetFocus();
        ShowModel();
        event.Skip();
      });
      // Commits a typed join when the box is left. Equal text means no change, so simply passing
      // through the boxes does nothing. The change is deferred because it rewrites the boxes,
      // which should wait until the focus has moved. Skip() leaves the toolkit's own focus
      // handling in place.
      combo->Bind(wxEVT_KILL_FOCUS, [this, box, combo](wxFocusEvent& event) {
        if (A(combo->GetValue()) != m_model.GetJoinText(box)) CallAfter([this, box] { ChangeJoin(box); });
        event.Skip();
      });
      m_autos[static_cast<size_t>(i)]->Bind(wxEVT_BUTTON, [this, box](wxCommandEvent&) {
        // When the model finds no join to give, the boxes are left as they are.
        if (!m_model.AutoJoin(box)) return;
        ShowJoins();
      });
    }
    m_muteKeyClicksCheck->Show(m_model.ShowsMuteKeyClicksCheck());
    m_muteKeyClicksCheck->SetValue(m_model.GetMuteKeyClicksFlag());
    m_muteKeyClicksCheck->Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.SetMuteKeyClicksFlag(m_muteKeyClicksCheck->GetValue()); });

    m_soundPath->ChangeValue(U(m_model.GetSoundPath()));
    // The model learns of every keystroke, which is why Add and Play pass it no path. ShowModel()
    // never writes to this box, so the caret stays put while the user types.
    m_soundPath->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_model.OnEditChange(A(m_soundPath->GetValue()));
      ShowModel();
    });
    m_soundPath->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      m_model.OnEditChange(A(m_soundPath->GetValue()));
      ShowModel();
      event.Skip();
    });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseWave(); });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // A refused path gets the focus back so that it can be corrected at once.
      if (!m_model.Add()) m_soundPath->SetFocus();
      ShowModel();
    });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.RemoveSelected();
      ShowModel();
    });
    m_properties->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditProperties(); });
    // A click on Play takes the focus from the edit box: the path plays
    // only when the button is pressed from the box with its key.
    m_play->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.Play(FocusInEdit());
      ShowModel();
    });
    // The model is told the sound is done right away rather than waiting for the player's notice;
    // OnSoundDone() ignores one that arrives when nothing is playing.
    m_stop->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.StopSound();
      m_model.OnSoundDone(FocusInEdit());
      ShowModel();
    });
    m_soundList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      m_model.OnListSelChange(m_soundList->GetSelection());
      ShowModel();
    });
    m_soundList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EditProperties(); });
    m_soundList->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      m_model.OnListSetFocus();
      ShowModel();
      event.Skip();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_model.Accept();
          EndModal(wxID_OK);
        },
        wxID_OK);
    // The Cancel button and the window's close box both go through Cancel(), so the model's own
    // Cancel() runs before the dialog ends in either case.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_shell.OpenHelpTopic(CSoundManagerModel::kHelpTopic); }, wxID_HELP);

    ShowModel();
    SetSizerAndFit(GetSizer());
    // The path box is the default. The sound list gets the focus only when a sound is selected, so
    // a request for kFocusSound with selection -1 stays with the path box.
    wxWindow* focus = m_soundPath;
    switch (m_model.GetInitialFocus()) {
      case CSoundManagerModel::kFocusSoundPlaying: focus = m_soundPlaying; break;
      case CSoundManagerModel::kFocusMuteSounds: focus = m_muteSounds; break;
      case CSoundManagerModel::kFocusMuteKeyClicks: focus = m_muteKeyClicks; break;
      case CSoundManagerModel::kFocusSound:
        if (m_model.GetSelection() >= 0) focus = m_soundList;
        break;
      default: break;
    }
    InitDialogBase("SoundManager", focus);
    CentreOnParent();
  }

  // The player is shared and can outlive the dialog, so its handler, which captures the dialog, is
  // removed first. Stopping afterwards can then send no notice to a window being destroyed.
  ~CSoundManagerDlg() override {
    if (CSoundPlayer* player = m_model.GetSoundPlayer().get()) player->SetFinishedHandler(nullptr);
    m_model.StopSound();
  }

 private:
  static constexpr size_t kListedAtMost = 1000;

  // Shows what the model holds: the list, the fields, the buttons.
  void ShowModel() {
    const std::vector<CString>& names = m_model.GetSoundNames();
    // Compares the rows first and refills only on a difference, because Set() drops the selection
    // and scroll position and this method runs on every keystroke in the path box.
    bool same = m_soundList->GetCount() == names.size();
    for (size_t i = 0; same && i < names.size(); ++i)
      same = A(m_soundList->GetString(static_cast<unsigned>(i))) == names[i];
    if (!same) {
      wxArrayString rows;
      for (const CString& name : names) rows.push_back(U(name));
      m_soundList->Set(rows);
    }
    // Any negative selection in the model is shown as no selection. Selecting from code sends no
    // list event, so OnListSelChange is not called back from here.
    if (m_soundList->GetSelection() != m_model.GetSelection()) {
      if (m_model.GetSelection() < 0)
        m_soundList->SetSelection(wxNOT_FOUND);
      else
        m_soundList->SetSelection(m_model.GetSelection());
    }
    const CSoundManagerModel::Info& info = m_model.GetInfo();
    m_infoJoin->ChangeValue(U(info.join));
    m_infoFormat->ChangeValue(U(info.format));
    m_infoFrequency->ChangeValue(U(info.frequency));
    m_infoBits->ChangeValue(U(info.bits));
    m_infoChannels->ChangeValue(U(info.channels));
    const CSoundManagerModel::Buttons& b = m_model.GetButtons();
    m_add->Enable(b.add);
    m_remove->Enable(b.remove);
    m_properties->Enable(b.properties);
    m_play->Enable(b.play);
    m_stop->Enable(b.stop);
  }

  // Play, Stop and the end of a sound pass this to the model, which can then tell work on the
  // typed path from work on the list.
  bool FocusInEdit() const { return FindFocus() == m_soundPath; }

  // Refreshes all three boxes, not only the changed one, from the model's texts.
  void ShowJoins() {
    for (int i = 0; i < 3; ++i)
      m_boxes[static_cast<size_t>(i)]->ChangeValue(U(m_model.GetJoinText(static_cast<CSoundManagerModel::JoinBox>(i))));
    ShowModel();
  }

  // Takes the text from the combo box itself, so callers that pick a join must write it there
  // first.
  void ChangeJoin(CSoundManagerModel::JoinBox box) {
    wxComboBox* combo = m_boxes[static_cast<size_t>(box)];
    m_model.ChangeJoin(box, A(combo->GetValue()));
    // Refused: the box shows its join before.
    ShowJoins();
  }

  // Lets the user pick a join on the map and then goes the same way as typed text, so that the
  // model checks both alike.
  void ChooseJoin(CSoundManagerModel::JoinBox box) {
    wxComboBox* combo = m_boxes[static_cast<size_t>(box)];
    m_model.OnJoinSetFocus();
    ShowModel();
    // A pick for a join field: a click on a join chooses it.
    CJoinMapDlg map(nullptr);
    map.SetDocument(m_model.GetDocument());
    map.SetKind(CJoinMapDlg::kDigital);
    map.SetCurrentJoin(m_model.GetJoinNumber(box));
    map.SetMaxJoin(pnlGetMaxDigitalJoin());
    // The combo box's lower left corner in screen coordinates, so the map opens where the list
    // would have dropped down.
    const wxPoint corner = combo->ClientToScreen(wxPoint(0, combo->GetSize().y));
    map.SetPosition(corner.x, corner.y);
    int join = RunJoinMapDialog(this, map);
    // Zero and negative results both mean no join: -1 gives "NONE", while 12 gives "12". A text
    // equal to the model's current one changes nothing.
    if (join < 0) join = 0;
    CString text = "NONE";
    if (join > 0) text.Format("%d", join);
    combo->ChangeValue(U(text));
    if (text != m_model.GetJoinText(box)) ChangeJoin(box);
  }

  void BrowseWave() {
    // The fields are cleared before the file dialog opens and stay cleared if it is cancelled; the
    // path is kept.
    m_model.ClearSoundInfo();
    ShowModel();
    // Asks again until the model accepts a file or the user cancels. The folder setting is read
    // anew on each pass, so a folder stored by TakeWaveFile is where the next dialog opens.
    for (;;) {
      wxFileDialog dialog(this, "Open", U(m_shell.GetSoundFolderSetting()), wxString(),
                          "Sound Files (*.WAV)|*.WAV;*.wav", wxFD_OPEN);
      if (dialog.ShowModal() != wxID_OK) return;
      if (m_model.TakeWaveFile(A(dialog.GetPath()),
                               [this](const CString& folder) { m_shell.SetSoundFolderSetting(folder); }))
        break;
    }
    m_soundPath->ChangeValue(U(m_model.GetSoundPath()));
    ShowModel();
  }

  void EditProperties() {
    m_model.EditProperties([](CSoundObj& sound) { return sound.ShowPropertiesDialog(nullptr); });
    ShowModel();
  }

  void OnSoundDone() {
    // This call was queued, so the sound may have been stopped in the meantime; a late notice must
    // not run the model's end of play twice.
    if (!m_model.IsPlaying()) return;
    m_model.OnSoundDone(FocusInEdit());
    ShowModel();
    // The focus is set after ShowModel(), which is what enables the Add button.
    if (m_model.WantsAddFocus()) m_add->SetFocus();
  }

  void Cancel() {
    m_model.Cancel();
    EndModal(wxID_CANCEL);
  }

  CQuorvelShell& m_shell;
  CSoundManagerModel& m_model;
  std::array<wxComboBox*, 3> m_boxes{};
  std::array<wxStaticText*, 3> m_labels{};
  std::array<wxButton*, 3> m_autos{};
};

}  // namespace

int RunSoundManagerDialog(wxWindow* parent, CQuorvelShell& shell, CSoundManagerModel& model) {
  LoadDialogResources();
  CSoundManagerDlg dialog(parent, shell, model);
  return dialog.ShowModal();
}

// The model is static because the returned dialog refers to it after this function ends; it has no
// document, and all dialogs made here share it.
wxDialog* MakeSoundManagerDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  static CSoundManagerModel model(nullptr);
  return new CSoundManagerDlg(parent, shell, model);
}

}  // namespace qv::windows
