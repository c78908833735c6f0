/*
 * Backs a dialog that lists, previews, adds, removes and edits a project's sounds and keeps their
 * join numbers unique. The sounds are objects on the sound manager page; m_names is a sorted copy
 * of their names and m_selection a row in it, so RebuildNames has to follow a change to the page.
 * m_joins holds the three system joins in slots 0 to 2 and the joins of the sounds after them.
 * SetInitialFocus takes effect through Initialize, which fills these lists; Accept or Cancel ends
 * the session. Adding goes from Add through AddSoundToPage to PlaceOnSoundPage, which records the
 * change for undo.
 */
#include "qvwinmodels/soundmanager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/decimaltext.h"
#include "qvdocument/actions.h"
#include "qvdocument/docevents.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/pathname.h"
#include "qvobjects/soundobj.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvundo/actionhistory.h"

namespace qv::windows {

namespace {

constexpr const char* kNoJoinText = "NONE";
constexpr const char* kSoundNotAdded = "Could not add sound resource.";
constexpr const char* kSoundJoinTaken = "A join number must be unique for every sound control in the project.";
constexpr const char* kSystemJoinTaken =
    "A system sound join must be unique to all other sound controls in the project.";

// The number a join box shows: 0 for "NONE" and for text that is no number.
int JoinOfBoxText(const CString& text) {
  const char* s = text.GetString();
  // The first character decides: "12abc" gives 12, while "-3" and " 7" give 0. The end of the text
  // is tested apart because strchr also finds the terminating zero.
  if (!*s || std::strchr("0123456789", *s) == nullptr) return 0;
  return std::atoi(s);
}

// This panel type swaps the join boxes for a mute key clicks check; without a document the answer
// is false.
bool HasKeyClickSwitch(const CPrjDoc* document) { return document && document->GetPanelType() == "ZLT-1000C"; }

// Returns a snapshot of plain pointers in page order, empty for a null page. The page still holds
// the sounds, so the pointers must not be used after a sound is deleted.
std::vector<CSoundObj*> SoundsOfPage(CPrjItem* page) {
  std::vector<CSoundObj*> sounds;
  if (!page || !page->GetDrawObjList()) return sounds;
  CObList& objects = *page->GetDrawObjList();
  // GetNext moves pos on as it returns the object; the dynamic_cast drops objects of other kinds.
  for (POSITION pos = objects.GetHeadPosition(); pos;)
    if (auto* sound = dynamic_cast<CSoundObj*>(static_cast<CObject*>(objects.GetNext(pos)))) sounds.push_back(sound);
  return sounds;
}

bool SoundFileExists(const CString& path) { return !path.IsEmpty() && CPathName(path).Exists(); }

}  // namespace

// Puts the sound on the page, making the page first when there is none, and notes both changes in
// the caller's step. Returns null when no page can be made; the sound is then destroyed with the
// parameter.
CSoundObj* PlaceOnSoundPage(CPrjDoc& document, std::unique_ptr<CSoundObj> sound, CActionStep& step) {
  CPrjItem* page = document.FindSoundManagerPage();
  if (!page) {
    page = document.CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
    if (!page) return nullptr;
    page->SetNewPage(FALSE);
    // Noted before the sound's own action, so the step lists the page ahead of the object that
    // lies on it.
    step.AddAction(std::make_unique<CActionItem>(page, ACTION_NEW_PAGE));
  }
  // The plain pointer is taken here because release() below leaves the unique_ptr empty.
  CSoundObj* placed = sound.get();
  placed->SetPageItem(page);
  page->GetObjectList()->AddTail(sound.release());
  step.AddAction(std::make_unique<CActionObj>(placed, ACTION_DRAW_OBJECT));
  return placed;
}

qvpanelcaps::PanelRef CSoundManagerModel::ProjectPanel() const {
  return m_document ? m_document->GetPanel() : qvpanelcaps::PanelRef();
}

CSoundManagerModel::CSoundManagerModel(CPrjDoc* document)
    : m_document(document), m_player(document ? document->GetContext().soundPlayer : nullptr) {}

// Closes a preview that is still running before the members it uses are destroyed.
CSoundManagerModel::~CSoundManagerModel() { StopSound(); }

// Keeps the box text and its slot in m_joins in step, without testing for a clash. A join of -5
// becomes "NONE" and 0. The slot must already exist, as the vector is indexed directly.
void CSoundManagerModel::SetJoin(JoinBox box, int join) {
  m_joinTexts[box] = join <= 0 ? CString(kNoJoinText) : qv::DecimalText(join);
  m_joins[static_cast<size_t>(box)] = std::max(join, 0);
}

// Reads the box text rather than m_joins, which lets ReloadJoins rebuild the system slots from the
// boxes.
int CSoundManagerModel::GetJoinNumber(JoinBox box) const { return JoinOfBoxText(m_joinTexts[box]); }

void CSoundManagerModel::TakeProjectJoins() {
  if (!m_document) return;
  const CPrjData& data = *m_document->GetPrjData();
  SetJoin(kSoundPlaying, data.m_nDigitalJoin2);
  SetJoin(kMuteSounds, data.m_nDigitalJoin3);
  SetJoin(kMuteKeyClicks, data.m_nDigitalJoin4);
}

// Must run before Initialize, which uses the focus and the path to choose the first row. The sound
// is kept for kFocusSound alone.
void CSoundManagerModel::SetInitialFocus(int focus, const CString& sound) {
  m_focus = focus;
  if (focus == kFocusSound && !sound.IsEmpty()) m_soundPath = sound;
}

CPrjItem* CSoundManagerModel::GetPage() const { return m_document ? m_document->FindSoundManagerPage() : nullptr; }

bool CSoundManagerModel::IsKelvoGraphicsProject() const { return m_document && m_document->IsKelvoGraphicsProject(); }

void CSoundManagerModel::Initialize() {
  m_joinsChanged = false;
  ReloadJoins();
  // Drops the sound joins that ReloadJoins has just appended, so that the loop below can add them
  // again through AddJoin, which reports duplicates. Without this each sound would clash with its
  // own entry.
  m_joins.resize(3);
  CPrjItem* page = GetPage();
  // Remembers that the project had no sound page at the start; Cancel takes a sound back only in
  // that case.
  m_pageCreatedHere = page == nullptr;
  for (CSoundObj* sound : SoundsOfPage(page)) AddJoin(sound->GetMainJoin(), false);
  RebuildNames();
  m_buttons = Buttons{};
  // When the focus goes to a join box, no row is chosen. Otherwise the row is looked up by name
  // without regard to case, and a name that is not found clears the selection.
  if (m_focus != kFocusNone && m_focus != kFocusSoundPlaying && m_focus != kFocusMuteSounds &&
      m_focus != kFocusMuteKeyClicks && !m_soundPath.IsEmpty()) {
    const auto it = std::find_if(m_names.begin(), m_names.end(),
                                 [&](const CString& name) { return name.CompareNoCase(m_soundPath) == 0; });
    OnListSelChange(it == m_names.end() ? -1 : static_cast<int>(it - m_names.begin()));
  }
}

// OK is refused for a template document only; with no document at all it stays enabled.
bool CSoundManagerModel::IsOkEnabled() const { return !(m_document && m_document->IsTemplate()); }

bool CSoundManagerModel::AreJoinBoxesEnabled() const {
  return !pnlIsSoundOnlyPanel() && !HasKeyClickSwitch(m_document);
}

bool CSoundManagerModel::ShowsMuteKeyClicksCheck() const { return HasKeyClickSwitch(m_document); }

bool CSoundManagerModel::IsJoinBoxReserved(JoinBox box) const {
  // Join 0 means none, so an empty box is not reserved.
  const int join = GetJoinNumber(box);
  return m_document && join > 0 && m_document->GetPrjProtect()->IsProtectedDigitalJoin(join);
}

std::vector<CString> CSoundManagerModel::GetJoinBoxEntries() const {
  // With "NONE" in front, the position of an entry equals its join number: entry 5 is "5".
  std::vector<CString> entries{kNoJoinText};
  const int highest = pnlGetMaxDigitalJoin();
  for (int join = 1; join <= highest; ++join) entries.push_back(qv::DecimalText(join));
  return entries;
}

// ---- The join list -------------------------------------------------------------------------------

bool CSoundManagerModel::AddJoin(int join, bool system) {
  // Zero means no join, so any number of boxes and sounds may share it.
  if (join == 0) return true;
  // A system join is tested against the sounds alone, a sound's join against the whole list. With
  // m_joins {4, 0, 0, 9}, system join 4 passes and 9 is refused, while a sound is refused both.
  for (size_t i = system ? 3 : 0; i < m_joins.size(); ++i) {
    if (m_joins[i] != join) continue;
    Report(system ? kSystemJoinTaken : kSoundJoinTaken, MB_OK | MB_ICONERROR, m_document);
    return false;
  }
  // A system join is not stored here; ChangeJoin and AutoJoin write it to its own slot after this
  // test.
  if (!system) m_joins.push_back(join);
  return true;
}

void CSoundManagerModel::RemoveJoin(int join) {
  if (join == 0) return;
  // Starts behind the system slots, which must keep their places even if one holds the same
  // number. One entry goes per call.
  for (size_t i = 3; i < m_joins.size(); ++i)
    if (m_joins[i] == join) {
      m_joins.erase(m_joins.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// Rebuilds the list from the box texts and the page without testing for duplicates. The system
// slots keep their zeros, since their position tells which box they belong to; sounds without a
// join are left out.
void CSoundManagerModel::ReloadJoins() {
  m_joins = {GetJoinNumber(kSoundPlaying), GetJoinNumber(kMuteSounds), GetJoinNumber(kMuteKeyClicks)};
  for (CSoundObj* sound : SoundsOfPage(GetPage()))
    if (sound->GetMainJoin() != 0) m_joins.push_back(sound->GetMainJoin());
}

bool CSoundManagerModel::ChangeJoin(JoinBox box, const CString& text) {
  ClearSoundInfo();
  const int join = JoinOfBoxText(text);
  if (join > 0 && m_document && m_document->GetPrjProtect()->IsProtectedDigitalJoin(join)) {
    // The protected join is refused either way; a document with a tool link just gets no message.
    if (!qv::document::ToolLinkOf(m_document)) {
      CString message;
      message.Format("Join %d %s", join, "is protected join");
      Report(message, MB_OK | MB_ICONWARNING, m_document);
    }
    return false;
  }
  // Both refusals return before anything is written, so the box keeps its old text and slot.
  if (!AddJoin(join, true)) return false;
  m_joinsChanged = true;
  // Keeps the text as given: "07" still shows as "07", while the slot below gets 7.
  m_joinTexts[box] = join > 0 ? CString(text) : CString(kNoJoinText);
  m_joins[static_cast<size_t>(box)] = join;
  return true;
}

// Gives the box the lowest join that no system slot and no sound uses. With m_joins {1, 2, 0, 5}
// the answer is 3.
bool CSoundManagerModel::AutoJoin(JoinBox box) {
  ClearSoundInfo();
  const int highest = pnlGetMaxDigitalJoin();
  auto free = [&](int join) {
    // AddJoin skips the system slots when it tests a system join, so they are compared here. The
    // box's own present number counts as taken too.
    for (int i = 0; i < 3; ++i)
      if (join != 0 && m_joins[static_cast<size_t>(i)] == join) return false;
    return AddJoin(join, true);
  };
  for (int join = 1; join <= highest; ++join) {
    if (!free(join)) continue;
    m_joinsChanged = true;
    SetJoin(box, join);
    return true;
  }
  // Nothing in the range: join 0 qualifies only when all three are set.
  if (m_joins[0] != 0 && m_joins[1] != 0 && m_joins[2] != 0) {
    m_joinsChanged = true;
    SetJoin(box, 0);
    return true;
  }
  // The range is used up and a system slot is still 0: the box text and its slot stay as they
  // were.
  return false;
}

// ---- The sound path and adding ----------------------------------------------------------------------

void CSoundManagerModel::OnEditChange(const CString& path) {
  m_soundPath = path;
  const bool any = !path.IsEmpty();
  m_buttons.add = any;
  m_buttons.play = any;
  // A path that is not empty leaves Stop alone, so a running preview can still be stopped.
  if (!any) m_buttons.stop = false;
  m_buttons.remove = m_buttons.properties = false;
  // This also drops the list selection, so a later Play works from the typed path and not from a
  // row.
  ClearSoundInfo();
}

void CSoundManagerModel::FreePreview() { m_preview.reset(); }

// Returns false only for a refused extension. A file that does not exist is reported and clears
// the path, but the answer is still true.
bool CSoundManagerModel::TakeWaveFile(const CString& path, const std::function<void(const CString&)>& rememberFolder) {
  ClearSoundInfo();
  CString extension = CPathName(path).GetFileName();
  const int dot = extension.ReverseFind('.');
  extension = dot >= 0 ? extension.Mid(dot + 1) : CString();
  CString upper = extension;
  upper.MakeUpper();
  const CString filter = "Sound Files (*.WAV)|*.WAV||";
  // The upper-case extension is looked up in the filter text: "song.wav" gives "WAV" and passes,
  // "song.ogg" gives "OGG" and is refused. A name without a dot yields an empty extension, which
  // needs its own test.
  if (upper.IsEmpty() || filter.Find(upper) < 0) {
    CString message;
    message.Format(".%s sound files not supported in this project", extension.GetString());
    AppMessageBox(message, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  m_soundPath = path;
  // The folder is remembered even if the file turns out to be missing; the callback may be empty.
  if (rememberFolder) rememberFolder(CPathName(path).GetDirectory());
  FreePreview();
  if (SoundFileExists(path)) {
    m_preview = CreateSoundObject(path, FALSE, nullptr, 0, ProjectPanel());
    OnEditChange(path);
  } else {
    m_soundPath.Empty();
    OnEditChange(CString());
    Report(kSoundNotAdded, MB_OK | MB_ICONERROR, m_document);
  }
  return true;
}

// Unlike TakeWaveFile, this tests no extension and returns false when the file is missing.
bool CSoundManagerModel::TakeMp3File(const CString& path) {
  ClearSoundInfo();
  FreePreview();
  if (!SoundFileExists(path)) {
    m_soundPath.Empty();
    OnEditChange(CString());
    Report(kSoundNotAdded, MB_OK | MB_ICONERROR, m_document);
    return false;
  }
  m_preview = CreateSoundObject(path, FALSE, nullptr, 0, ProjectPanel(), TRUE);
  OnEditChange(path);
  return true;
}

bool CSoundManagerModel::Add() {
  if (!SoundFileExists(m_soundPath)) {
    Report(kSoundNotAdded, MB_OK | MB_ICONERROR, m_document);
    return false;
  }
  FreePreview();
  CString message;
  if (!IsKelvoGraphicsProject()) {
    // A WAVE file whose header has no samples adds nothing and says
    // nothing (its format cannot be told to the designer either).
    std::unique_ptr<CSoundObj> file = CreateSoundObject(m_soundPath, FALSE, nullptr, 0, ProjectPanel());
    // Tests the header before the real load below, so a WAVE file with a bad header leaves
    // silently and not with the message about unsupported formats.
    if (file && !ReadWaveHeader(file->GetSoundData().data(), file->GetSoundData().size()).valid) return false;
  }
  // AddSoundToPage takes the sound data from m_preview, so this load has to succeed first. In a
  // Kelvo Graphics project the loader fills in its own message.
  m_preview = CreateSoundObject(m_soundPath, TRUE, nullptr, 0, ProjectPanel(), IsKelvoGraphicsProject() ? TRUE : FALSE,
                                &message);
  if (!m_preview) {
    if (!IsKelvoGraphicsProject())
      Report(CString(kSoundNotAdded) + "  " + "The format of this sound resource is not supported by the target." +
                 GetSupportedFormatsText(),
             MB_OK | MB_ICONERROR, m_document);
    else
      Report(message.IsEmpty() ? CString(kSoundNotAdded) : message, MB_OK | MB_ICONERROR, m_document);
    return false;
  }
  // The name is the file name without its folder, so "a.wav" from a second folder counts as the
  // sound that is already there.
  const CString name = CPathName(m_soundPath).GetFileName();
  if (name.IsEmpty() || !AddSoundToPage(name)) return false;
  // AddSoundToPage leaves row 0 selected; the new sound is found by name because sorting may have
  // put it anywhere.
  const auto it = std::find(m_names.begin(), m_names.end(), name);
  OnListSelChange(it == m_names.end() ? -1 : static_cast<int>(it - m_names.begin()));
  return true;
}

// Relies on Add having set m_preview and m_soundPath. Changes to the document are gathered in one
// step, so that undo takes them back together.
bool CSoundManagerModel::AddSoundToPage(const CString& name) {
  if (!m_document || !m_preview) {
    Report(kSoundNotAdded, MB_OK | MB_ICONERROR, m_document);
    return false;
  }
  CPrjDoc& doc = *m_document;
  // FindSound ignores case, so "Bell.wav" is refused beside "bell.wav".
  if (FindSound(name)) {
    CString message;
    message.Format("The sound resource '%s' already exists.", name.GetString());
    AppMessageBox(message, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  auto sound = std::make_unique<CSoundObj>(name, m_preview->GetSoundData().data(), m_preview->GetSoundData().size());
  sound->SetMainJoin(0);
  // A WAVE file must have samples (nothing is said otherwise).
  if (!IsKelvoGraphicsProject() && !sound->ParseWaveHeader()) return false;
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_ADD_SOUND_OBJECT);
  // The sound's file goes with the project's resources as an import does.
  if (!doc.FindResource(CResourceItem::kSound, name)) {
    // Runs only when the project has no sound resource of this name; an existing one is used as it
    // is and adds no import action to the step.
    if (CResourceItem* item = doc.AddResource(CResourceItem::kSound, m_soundPath, FALSE))
      step->AddAction(std::make_unique<CActionResItem>(item, ACTION_IMPORT_RESOURCES));
  }
  CSoundObj* placed = PlaceOnSoundPage(doc, std::move(sound), *step);
  if (!placed) {
    Report(kSoundNotAdded, MB_OK | MB_ICONERROR, m_document);
    return false;
  }
  // The resource tree lists the sound.
  doc.GetBroadcaster().Notify(qv::document::CDocumentEvent::kObjectAdded, doc.FindSoundManagerPage(), placed);
  // The step moves into the undo history on the next line. The pointer kept in m_addSteps owns
  // nothing and serves Cancel for comparing identity.
  const CActionStep* recorded = step.get();
  doc.AddUndoAction(std::move(step));
  m_addSteps.push_back(recorded);
  doc.SetProjectModified(TRUE, TRUE);
  m_soundsChanged = true;
  RebuildNames();
  m_selection = m_names.empty() ? -1 : 0;
  return true;
}

// ---- The list -----------------------------------------------------------------------------------------

void CSoundManagerModel::RebuildNames() {
  m_names.clear();
  for (CSoundObj* sound : SoundsOfPage(GetPage())) m_names.push_back(sound->GetSoundName());
  // Sorts without regard to case; equal names keep their page order.
  std::stable_sort(m_names.begin(), m_names.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // A selection is kept by row number, not by name, so after a change it may stand for another
  // sound. Callers select again.
  if (m_selection >= static_cast<int>(m_names.size())) m_selection = -1;
}

CSoundObj* CSoundManagerModel::FindSound(const CString& name) const {
  for (CSoundObj* sound : SoundsOfPage(GetPage()))
    if (sound->GetSoundName().CompareNoCase(name) == 0) return sound;
  return nullptr;
}

CSoundObj* CSoundManagerModel::GetSelectedSound() const {
  if (m_selection < 0 || m_selection >= static_cast<int>(m_names.size())) return nullptr;
  // Looks the sound up by name at each call, since m_names holds no pointers that could outlive a
  // sound.
  return FindSound(m_names[static_cast<size_t>(m_selection)]);
}

void CSoundManagerModel::ClearSoundInfo() {
  m_info = Info{};
  m_selection = -1;
}

void CSoundManagerModel::ShowSoundInfo(const CString& name) {
  // An unknown name changes nothing; OnListSelChange has emptied m_info before it calls here.
  CSoundObj* sound = FindSound(name);
  if (!sound) return;
  if (!IsKelvoGraphicsProject())
    m_preview =
        CreateSoundObject(CString(), FALSE, sound->GetSoundData().data(), sound->GetSoundData().size(), ProjectPanel());
  // Kelvo Graphics projects show no details, so m_info stays empty for them.
  if (IsKelvoGraphicsProject()) return;
  const int join = sound->GetMainJoin();
  // Besides 0 for none, -1 marks a key click sound and is shown as words.
  m_info.join = join == 0 ? CString(kNoJoinText) : join == -1 ? CString("KEY CLICK") : qv::DecimalText(join);
  // Format tag 1 is PCM in the WAVE format.
  m_info.format = sound->GetFormatTag() == 1 ? "PCM" : "non PCM";
  m_info.frequency = qv::DecimalText(sound->GetSampleRate());
  m_info.bits = qv::DecimalText(sound->GetBitsPerSample());
  m_info.channels = sound->GetChannels() < 2 ? "mono" : "stereo";
}

void CSoundManagerModel::OnListSelChange(int row) {
  m_info = Info{};
  // A row outside the list counts as no selection.
  m_selection = row >= 0 && row < static_cast<int>(m_names.size()) ? row : -1;
  if (m_selection >= 0) ShowSoundInfo(m_names[static_cast<size_t>(m_selection)]);
  if (m_selection < 0) {
    m_buttons.remove = m_buttons.properties = m_buttons.play = m_buttons.stop = false;
  } else if (IsPlaying()) {
    // While a preview runs, Stop is the one button left; OnSoundDone brings the others back.
    m_buttons.add = m_buttons.remove = m_buttons.properties = m_buttons.play = false;
    m_buttons.stop = true;
  } else {
    m_buttons.remove = m_buttons.properties = m_buttons.play = true;
    m_buttons.stop = false;
  }
}

bool CSoundManagerModel::RemoveSoundByName(const CString& name) {
  CSoundObj* sound = FindSound(name);
  if (!sound || !m_document) return false;
  // The preview may have been started from this sound's data, so it must end before the sound is
  // deleted.
  StopSound();
  // Read now because the sound may be gone after the deletion; the list gives the join up only
  // once the deletion has worked.
  const int join = sound->GetMainJoin();
  CObList list;
  list.AddTail(sound);
  if (!m_document->DeleteSoundObjects(list)) return false;
  RemoveJoin(join);
  m_soundsChanged = true;
  RebuildNames();
  return true;
}

bool CSoundManagerModel::RemoveSelected() {
  CSoundObj* sound = GetSelectedSound();
  if (!sound) return false;
  const bool removed = RemoveSoundByName(sound->GetSoundName());
  // The selection is cleared even if the removal failed, and the buttons follow.
  m_selection = -1;
  OnListSelChange(-1);
  return removed;
}

bool CSoundManagerModel::EditProperties(const std::function<int(CSoundObj&)>& show) {
  CSoundObj* sound = GetSelectedSound();
  if (!sound || !EditSoundProperties(*sound, show)) return false;
  // Selects the same row again so that the details show the edited values.
  OnListSelChange(m_selection);
  return true;
}

bool CSoundManagerModel::EditSoundProperties(CSoundObj& sound, const std::function<int(CSoundObj&)>& show) {
  if (!show) return false;
  StopSound();
  // Brings the list up to date with the page, so the test after the dialog does not work on stale
  // joins.
  ReloadJoins();
  const int before = sound.GetMainJoin();
  // The result of the dialog is ignored; comparing the join before and after tells whether there
  // is anything to test.
  show(sound);
  const int after = sound.GetMainJoin();
  if (after != before) {
    // The list read before the dialog holds the old join: without it the
    // new one is checked against every other entry.
    RemoveJoin(before);
    // On a clash AddJoin has already told the user, and the sound gets its old join back. Going
    // from 5 to a taken 7 ends at 5 again.
    if (!AddJoin(after, false)) sound.SetMainJoin(before);
    // After a refusal the old join is missing from the list, as RemoveJoin took it out; rebuilding
    // restores it.
    ReloadJoins();
  }
  return true;
}

// ---- Playing ---------------------------------------------------------------------------------------------

bool CSoundManagerModel::Play(bool focusInEdit) {
  StopSound();
  // With the focus in the edit box the path is played, even if a row is selected.
  CSoundObj* row = focusInEdit ? nullptr : GetSelectedSound();
  if (!row && m_soundPath.IsEmpty()) return false;
  m_playing = std::make_unique<CSoundObj>();
  BOOL started = FALSE;
  if (row)
    started = m_playing->PlayData(row->GetSoundData().data(), row->GetSoundData().size(), m_player);
  else
    started = m_playing->PlayFile(m_soundPath, m_player);
  if (!started) {
    // Clears m_playing, so that a failed start is not taken for a running preview.
    StopSound();
    CString message;
    // The message names the path if there is one, and the row's sound only when the path is empty.
    message.Format("Could not play sound file '%s'.",
                   (m_soundPath.IsEmpty() && row ? row->GetSoundName() : m_soundPath).GetString());
    Report(message, MB_OK | MB_ICONWARNING, m_document);
    return false;
  }
  // The player opened the device ("SoundOpen").
  m_buttons.add = m_buttons.remove = m_buttons.properties = m_buttons.play = false;
  m_buttons.stop = true;
  return true;
}

// May be called at any time, also twice. It leaves the buttons alone; the callers set them.
void CSoundManagerModel::StopSound() {
  if (!m_playing) return;
  m_playing->ClosePreview();
  m_playing.reset();
}

void CSoundManagerModel::OnSoundDone(bool focusInEdit) {
  StopSound();
  m_focusAdd = false;
  // Without a usable row the path decides about Add, which also gets the focus when it is enabled;
  // with a row, Remove and Properties return instead.
  if (focusInEdit || m_selection < 0) {
    m_buttons.add = !m_soundPath.IsEmpty();
    m_focusAdd = m_buttons.add;
  } else {
    m_buttons.remove = m_buttons.properties = true;
  }
  m_buttons.play = true;
  m_buttons.stop = false;
}

void CSoundManagerModel::OnJoinSetFocus() {
  ClearSoundInfo();
  // Resets the buttons to their defaults, as no sound is selected any more.
  m_buttons = Buttons{};
}

void CSoundManagerModel::OnListSetFocus() {
  StopSound();
  m_buttons.add = false;
}

// ---- Closing -----------------------------------------------------------------------------------------------

void CSoundManagerModel::Accept() {
  StopSound();
  if (!m_document) return;
  // Without a change to sounds or joins the document is not marked as modified.
  if (m_soundsChanged || m_joinsChanged) m_document->SetProjectModified(TRUE, TRUE);
}

void CSoundManagerModel::Cancel() {
  StopSound();
  if (!m_document || !m_pageCreatedHere) return;
  CPrjItem* page = GetPage();
  // Acts only if the page was missing at the start and holds exactly one sound now; with two or
  // more sounds they all stay.
  if (!page || SoundsOfPage(page).size() != 1) return;
  // The one add of this dialog goes back the way undo takes it.
  CActionHistory* history = m_document->GetUndoHistory();
  // Undo fits only if the newest step is the very one this dialog recorded. After a later step it
  // would take back something else, so the sound is then removed by name.
  if (m_addSteps.size() == 1 && history && history->GetUndoCount() > 0 && history->GetUndoStep(0) == m_addSteps[0]) {
    m_document->Undo();
  } else {
    RemoveSoundByName(SoundsOfPage(page).front()->GetSoundName());
  }
  m_addSteps.clear();
  RebuildNames();
}

CString CSoundManagerModel::GetSupportedFormatsText() {
  CString text = "\nThe following formats are supported by the target:\n\nFormat\tBits\tChannel\tFrequency (Hz)\n\n";
  char buffer[96] = {};
  auto add = [&] {
    CString line = buffer;
    line.Replace(",", "\t");
    text += line + "\n";
  };
  // The length 95 leaves the last byte of the zeroed buffer untouched, so the text stays
  // terminated. The commas of a definition become tabs to line up with the heading's four columns.
  if (pnlGetFirstSoundDef(buffer, 95)) {
    add();
    // Starts at 1 because the first definition came from the call above, and ends when no further
    // one is delivered.
    for (int index = 1; pnlGetNextSoundDef(buffer, 95, index); ++index) add();
  }
  return text;
}

}  // namespace qv::windows
