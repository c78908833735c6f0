// The "Sound Manager" without its window: the project's sounds (the sound
// objects of the hidden sound-manager page) and its three audio joins.
//
// Rules it keeps:
// - The join list holds the three audio joins at 0, 1 and 2 (0 for none)
//   and then the join of every sound. A sound's join must differ from the
//   audio joins and from every other sound's; an audio join must differ
//   from every sound's; the audio joins may equal each other.
// - A sound is added from a file: the panel must take its format and its
//   WAVE header must have samples; its name (the file's) must be new on
//   the page. The page is made with the first sound and goes with the
//   last. Each add and each remove is one undo step.
// - Cancel after the dialog made the page and added exactly one sound
//   takes that sound and the page back; OK keeps everything.
// - One sound plays at a time (a file, or the selected sound's bytes),
//   through the program's preview player.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvmodel/designerasks.h"

class CActionStep;
class CPrjDoc;
class CPrjItem;
class CSoundPlayer;
class CSoundObj;

namespace qv::windows {

// Puts the sound on the project's sound-manager page (made when missing),
// recording both in the step; the sound placed, null when no page could
// be made.
CSoundObj* PlaceOnSoundPage(CPrjDoc& document, std::unique_ptr<CSoundObj> sound, CActionStep& step);

class CSoundManagerModel : public qv::model::CModelReports {
 public:
  static constexpr int kHelpTopic = 1681;
  enum JoinBox { kSoundPlaying = 0, kMuteSounds = 1, kMuteKeyClicks = 2 };
  // Initial focus: the join box, or the sound named by the sound path.
  enum Focus { kFocusNone = 0, kFocusSoundPlaying = 1, kFocusMuteKeyClicks = 2, kFocusMuteSounds = 3, kFocusSound = 4 };
  // What the five read-only fields show of the selected sound.
  struct Info {
    CString join, format, frequency, bits, channels;
    bool operator==(const Info&) const = default;
  };
  // Which of Add, Remove, Properties, Play and Stop are enabled.
  struct Buttons {
    bool add = false, remove = false, properties = false, play = false, stop = false;
    bool operator==(const Buttons&) const = default;
  };

  explicit CSoundManagerModel(CPrjDoc* document);
  ~CSoundManagerModel();
  CSoundManagerModel(const CSoundManagerModel&) = delete;
  CSoundManagerModel& operator=(const CSoundManagerModel&) = delete;

  CPrjDoc* GetDocument() const { return m_document; }
  // The panel of the project (none without one).
  qvpanelcaps::PanelRef ProjectPanel() const;
  // ---- Audio joins ------------------------------------------------------------------------
  // "NONE" for 0 or less, else the number.
  void SetJoin(JoinBox box, int join);
  // The box's number (0 for "NONE" or a text that is no number).
  int GetJoinNumber(JoinBox box) const;
  CString GetJoinText(JoinBox box) const { return m_joinTexts[box]; }
  // The key-click check box of the panel type "ZLT-1000C".
  void SetMuteKeyClicksFlag(bool on) { m_muteKeyClicks = on; }
  bool GetMuteKeyClicksFlag() const { return m_muteKeyClicks; }
  // The project's three audio joins into the boxes.
  void TakeProjectJoins();
  void SetInitialFocus(int focus, const CString& sound = CString());
  int GetInitialFocus() const { return m_focus; }

  // ---- Opening -----------------------------------------------------------------------------
  // The list of sounds and the join list from the page (a sound whose join
  // another already has is told once for each such sound).
  void Initialize();
  bool IsOkEnabled() const;
  // The join boxes are off on sound-only panels and "ZLT-1000C", which
  // shows the check box instead; a box whose join the protection reserves
  // is off too.
  bool AreJoinBoxesEnabled() const;
  bool ShowsMuteKeyClicksCheck() const;
  bool IsJoinBoxReserved(JoinBox box) const;
  // "NONE", then "1" to the panel's highest digital join.
  std::vector<CString> GetJoinBoxEntries() const;
  bool WasPageCreatedHere() const { return m_pageCreatedHere; }

  // ---- The join list ---------------------------------------------------------------------------
  const std::vector<int>& GetJoinList() const { return m_joins; }
  // Accepts (and, without `system`, appends) a join unique where the rules
  // say; 0 is always accepted and never appended. A refusal is told.
  bool AddJoin(int join, bool system);
  void RemoveJoin(int join);
  void ReloadJoins();
  // A box's text chose a join: accepted unless the protection reserves it
  // or a sound has it; refused, the box keeps its text before. True when
  // taken.
  bool ChangeJoin(JoinBox box, const CString& text);
  // "&Auto": the first join from 1 that no audio join has and no sound has.
  bool AutoJoin(JoinBox box);
  bool JoinsChanged() const { return m_joinsChanged; }

  // ---- The sound path and adding ------------------------------------------------------------
  const CString& GetSoundPath() const { return m_soundPath; }
  // The edit box's text changed.
  void OnEditChange(const CString& path);
  // A WAVE file chosen in the file dialog: false (told) for an extension
  // the dialog's filter lacks, so that the dialog opens again; otherwise
  // the path is taken (told when the file is missing) and the sounds
  // folder remembered through `rememberFolder`.
  bool TakeWaveFile(const CString& path, const std::function<void(const CString&)>& rememberFolder = nullptr);
  // An MP3 file (no extension test).
  bool TakeMp3File(const CString& path);
  // "&Add": the sound path's file as a sound. True when added.
  bool Add();
  bool AddSoundToPage(const CString& name);

  // ---- The list ----------------------------------------------------------------------------
  // Sorted as the list box shows them (letter case ignored).
  const std::vector<CString>& GetSoundNames() const { return m_names; }
  int GetSelection() const { return m_selection; }
  // A row chosen (-1 none): its information, the buttons follow.
  void OnListSelChange(int row);
  CSoundObj* GetSelectedSound() const;
  CSoundObj* FindSound(const CString& name) const;
  const Info& GetInfo() const { return m_info; }
  void ClearSoundInfo();
  // "&Remove" of the selected row; by name for importers. True when gone.
  bool RemoveSelected();
  bool RemoveSoundByName(const CString& name);
  // "&Properties": the selected sound's dialog through `show` (1 after OK);
  // a changed join that another sound has is put back. True when shown.
  bool EditProperties(const std::function<int(CSoundObj&)>& show);
  // The same for any sound of the page (the resource tree's Properties).
  bool EditSoundProperties(CSoundObj& sound, const std::function<int(CSoundObj&)>& show);

  // ---- Playing -------------------------------------------------------------------------------
  // "&Play": the selected row unless the focus is in the edit box, else the
  // sound path. False (told) when it cannot start; nothing for an empty
  // choice.
  bool Play(bool focusInEdit);
  void StopSound();
  // The sound output the previews play on: the one of the project's
  // context at first (none without a project); a window hands its own.
  void UseSoundPlayer(std::shared_ptr<CSoundPlayer> player) { m_player = std::move(player); }
  const std::shared_ptr<CSoundPlayer>& GetSoundPlayer() const { return m_player; }
  bool IsPlaying() const { return m_playing != nullptr; }
  // The player finished the sound.
  void OnSoundDone(bool focusInEdit);
  // Focus moves: into a join box, into the list.
  void OnJoinSetFocus();
  void OnListSetFocus();
  const Buttons& GetButtons() const { return m_buttons; }
  // After "SoundDone" with the focus in the edit box or no row: Add is
  // focused.
  bool WantsAddFocus() const { return m_focusAdd; }

  // ---- Closing ------------------------------------------------------------------------------
  // OK: stops the sound, drops an empty page; the project is marked
  // modified when its sounds or joins changed. The caller stores the joins.
  void Accept();
  // Cancel: stops the sound; a page this dialog made with exactly one
  // sound goes with it.
  void Cancel();

  // The panel's sound formats as the refusal shows them.
  static CString GetSupportedFormatsText();

 private:
  CPrjItem* GetPage() const;
  void RebuildNames();
  void ShowSoundInfo(const CString& name);
  void FreePreview();
  bool IsKelvoGraphicsProject() const;

  CPrjDoc* m_document;
  std::array<CString, 3> m_joinTexts{{"NONE", "NONE", "NONE"}};
  bool m_muteKeyClicks = false;
  int m_focus = kFocusNone;
  std::vector<int> m_joins{0, 0, 0};
  std::vector<CString> m_names;
  int m_selection = -1;
  CString m_soundPath;
  std::unique_ptr<CSoundObj> m_preview;
  std::unique_ptr<CSoundObj> m_playing;
  std::shared_ptr<CSoundPlayer> m_player;
  Info m_info;
  Buttons m_buttons;
  bool m_focusAdd = false;
  bool m_pageCreatedHere = false;
  bool m_joinsChanged = false;
  bool m_soundsChanged = false;
  // The undo steps of the adds, for Cancel.
  std::vector<const CActionStep*> m_addSteps;
};

}  // namespace qv::windows
