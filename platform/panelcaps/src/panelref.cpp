// A panel type handed to the library: each question is the pnl call of the
// same name, asked while the reference's panel is handed to it.
#include "qvpanelcaps/panelref.h"

#include "library.h"

namespace qvpanelcaps {

namespace {
using Handed = Library::Handed;
}  // namespace

// Turns the stored name into a panel pointer and four scalars, and keeps them until the library's
// database count moves. Callers get a reference to the member, so its contents change when a later
// question resolves again; take what is needed at once. The pointer belongs to the database the
// Library holds, so it is fetched through here for each question and not kept elsewhere. An
// unknown or empty name also gives a record, one whose panel is null, and that outcome is
// remembered too.
const PanelRef::Resolution& PanelRef::Resolved() const {
  Library& lib = Lib();
  // Loading comes before the count is compared, so that the count read here is that of the
  // database the lookup uses. With a first load after that point, the record could carry a count
  // from before the load.
  lib.EnsureLoaded();
  // A record stamped 1 serves while Generation() stays 1. When a change of database makes it 2,
  // the comparison fails once, the name is looked up in the new database and the record is stamped
  // 2. Without this test the panel pointer would outlive the database it points into.
  if (m_resolved.generation == lib.Generation()) return m_resolved;
  // Filled in a local and copied over in one assignment at the end. If the lookup throws, the
  // former record keeps its former count, and the next question tries again instead of finding a
  // half-filled record that looks current.
  Resolution r;
  r.generation = lib.Generation();
  // Named and not For: For answers an empty name with the handed or the current panel, so a
  // reference without a name would take on whichever panel happens to be current. Named gives null
  // there, and the questions then carry that null on as "no such panel".
  r.panel = lib.Named(m_name.GetString());
  // The panel may be null at this point. ScalarOf has to accept that, as it does for
  // Library::CurrentInt, which passes it the handed panel without a test. Working out the four
  // values now spares their getters a handed panel and a pnl call.
  r.code = Library::ScalarOf(r.panel, Library::CurrentScalar::code);
  r.compiler = Library::ScalarOf(r.panel, Library::CurrentScalar::compiler);
  r.display = Library::ScalarOf(r.panel, Library::CurrentScalar::display);
  r.bitsPerPixel = Library::ScalarOf(r.panel, Library::CurrentScalar::bitsPerPixel);
  m_resolved = r;
  return m_resolved;
}

// Read from the record without handing a panel, so the answer belongs to the named panel whichever
// panel is current or handed at the time. After the first question it costs one count comparison
// until the database changes.
int PanelRef::GetPanelCode() const { return Resolved().code; }

int PanelRef::GetCompilerType() const { return Resolved().compiler; }

// Sets the pattern that most questions below follow. Resolved() runs first, its panel goes into
// this thread's handed slot, and the null argument makes Library::For return that panel. With one
// panel type current and this reference naming another, For(nullptr) gives the named one during
// the call and the current one again afterwards.
int PanelRef::GetPanelType() const {
  // This has to be a named local. An unnamed Handed would be destroyed at the semicolon, and the
  // next line would ask about the current panel. As a local it lives until the return value has
  // been computed; its destructor then puts back the outer slot, also when the call throws.
  const Handed handed(Resolved().panel);
  // Null stands for the handed panel here. With an unknown name the slot is still set but holds a
  // null panel, so For returns null and does not fall back to the current panel type. That is why
  // the slot points to a small struct and not straight to a Panel.
  return pnlGetPanelType(nullptr);
}

// The pnl call has no panel parameter, so the handed slot is the sole link between it and this
// reference. Without the local above the call, the answer would silently be that of the current
// panel type.
int PanelRef::GetPanelID() const {
  const Handed handed(Resolved().panel);
  return pnlGetPanelID();
}

// Sends the name itself where other questions send null. In Library::For a non-empty name is
// looked up directly and the handed panel is not consulted. An empty name leads to the handed
// panel, which is null for such a reference, so the current panel type does not slip in.
BOOL PanelRef::IsFormerPanelID(int id) const {
  const Handed handed(Resolved().panel);
  return pnlIsFormerPanelID(m_name.GetString(), id);
}

BOOL PanelRef::IsValidSBPanelType() const {
  const Handed handed(Resolved().panel);
  return pnlIsValidSBPanelType(nullptr);
}

// Answered from the record, like the panel code. A further scalar of this kind needs its value set
// in Resolved() as well as a getter, since nothing here fills in a missing value on demand.
int PanelRef::GetDisplayType() const { return Resolved().display; }

int PanelRef::GetPanelSizeType() const {
  const Handed handed(Resolved().panel);
  return pnlGetPanelSizeType();
}

// Goes to the pnl call with the ForPanel suffix, so the name to search for in the library is not
// the name of this method. GetDescription, GetRackName and the embedded application width and
// height do the same.
BOOL PanelRef::GetShowInTargetList() const {
  const Handed handed(Resolved().panel);
  return pnlGetShowInTargetListForPanel(nullptr);
}

int PanelRef::GetTargetAppVersion() const {
  const Handed handed(Resolved().panel);
  return pnlGetTargetAppVersion(nullptr);
}

// The size counts the whole buffer, terminator included. Text written through the library's
// PutText is cut to size - 1 bytes, so a size of 8 leaves room for 7 bytes of description.
BOOL PanelRef::GetDescription(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetDescriptionForPanel(buf, size, nullptr);
}

// Returns an int where GetDescription returns a BOOL. The number is passed on as it comes, and a
// caller should not read it as a plain yes or no.
int PanelRef::GetRackName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetRackNameForPanel(buf, size, nullptr);
}

// The panel comes first in the pnl call, ahead of the buffer. Exchanging the two would still
// compile, because a writable text pointer converts to a constant one: the buffer would then be
// read as a panel name, and there would be nothing to write to.
BOOL PanelRef::GetProjEquType(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetProjEquType(nullptr, buf, size);
}

// Distinct from IsHomeVersion below: this one asks a pnl call that takes a panel and returns a
// BOOL, the other a call without a panel parameter that returns an int. They are not two spellings
// of one question, so do not merge them.
BOOL PanelRef::PanelIsHomeVersion() const {
  const Handed handed(Resolved().panel);
  return pnlPanelIsHomeVersion(nullptr);
}

// The model questions from here to DropsTransparentColor differ only in the pnl call they make and
// its return type. None of them looks at the panel's name or code, so a difference between models
// is settled behind the pnl calls and not in this class.
BOOL PanelRef::IsReducedModel() const {
  const Handed handed(Resolved().panel);
  return pnlIsReducedModel(nullptr);
}

// An int and not a BOOL, as is GetKeepsPageSize. The value goes back unchanged, so anything beyond
// 0 and 1 reaches the caller; turning it into a truth value here would lose that.
int PanelRef::GetKeepsCornerRadius() const {
  const Handed handed(Resolved().panel);
  return pnlGetKeepsCornerRadius(nullptr);
}

int PanelRef::GetKeepsPageSize() const {
  const Handed handed(Resolved().panel);
  return pnlGetKeepsPageSize(nullptr);
}

BOOL PanelRef::IsTranslucencyAsGiven() const {
  const Handed handed(Resolved().panel);
  return pnlIsTranslucencyAsGiven(nullptr);
}

BOOL PanelRef::HasOddColours() const {
  const Handed handed(Resolved().panel);
  return pnlHasOddColours(nullptr);
}

BOOL PanelRef::WarnsOfIntlTextFirmware() const {
  const Handed handed(Resolved().panel);
  return pnlWarnsOfIntlTextFirmware(nullptr);
}

BOOL PanelRef::IsPcRuntime() const {
  const Handed handed(Resolved().panel);
  return pnlIsPcRuntime(nullptr);
}

BOOL PanelRef::HasNoHardKeyPage() const {
  const Handed handed(Resolved().panel);
  return pnlHasNoHardKeyPage(nullptr);
}

BOOL PanelRef::IsReducedIniEquivalent() const {
  const Handed handed(Resolved().panel);
  return pnlIsReducedIniEquivalent(nullptr);
}

BOOL PanelRef::IsFullColourModel() const {
  const Handed handed(Resolved().panel);
  return pnlIsFullColourModel(nullptr);
}

BOOL PanelRef::IsDirectUploadModel() const {
  const Handed handed(Resolved().panel);
  return pnlIsDirectUploadModel(nullptr);
}

BOOL PanelRef::HasLimitedEmbedApps() const {
  const Handed handed(Resolved().panel);
  return pnlHasLimitedEmbedApps(nullptr);
}

BOOL PanelRef::HasNoSampleAppPath() const {
  const Handed handed(Resolved().panel);
  return pnlHasNoSampleAppPath(nullptr);
}

BOOL PanelRef::HasNoAppAutoStart() const {
  const Handed handed(Resolved().panel);
  return pnlHasNoAppAutoStart(nullptr);
}

BOOL PanelRef::HasWideKeyboardApp() const {
  const Handed handed(Resolved().panel);
  return pnlHasWideKeyboardApp(nullptr);
}

BOOL PanelRef::HasAppDisplayMode() const {
  const Handed handed(Resolved().panel);
  return pnlHasAppDisplayMode(nullptr);
}

BOOL PanelRef::HasOfficeAppWindows() const {
  const Handed handed(Resolved().panel);
  return pnlHasOfficeAppWindows(nullptr);
}

BOOL PanelRef::HasFullOfficeNames() const {
  const Handed handed(Resolved().panel);
  return pnlHasFullOfficeNames(nullptr);
}

BOOL PanelRef::DropsTransparentColor() const {
  const Handed handed(Resolved().panel);
  return pnlDropsTransparentColor(nullptr);
}

// Takes its panel from the handed slot alone, as the pnl call has no parameter for one. The result
// stays an int, unlike that of PanelIsHomeVersion.
int PanelRef::IsHomeVersion() const {
  const Handed handed(Resolved().panel);
  return pnlIsHomeVersion();
}

DWORD PanelRef::GetVersionNumeric() const {
  const Handed handed(Resolved().panel);
  return pnlGetVersionNumeric(nullptr);
}

// The property text is the caller's and the null at the end is the panel. Both are constant text
// pointers, so exchanging them compiles, and the property would then be looked up as a panel name.
BOOL PanelRef::GetPropsVersion(LPCTSTR property, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropsVersion(property, buf, size, nullptr);
}

BOOL PanelRef::GetPanelField(LPCTSTR field, PNLVARIANT* value) const {
  const Handed handed(Resolved().panel);
  return pnlGetPanelField(field, value, nullptr);
}

// Here name is a buffer that receives the field's name, with size as its length. In GetPanelField
// the text in the same role is an input and has no length.
int PanelRef::GetPanelFirstField(LPTSTR name, int size, PNLVARIANT* value) const {
  const Handed handed(Resolved().panel);
  return pnlGetPanelFirstField(name, size, value, nullptr);
}

// Has no panel argument while GetFirmwareVerMsg passes a null one. Both forms arrive at the same
// panel, because Library::Current() is For(nullptr) and the handed slot answers either way.
BOOL PanelRef::GetFirmwarePrefix(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirmwarePrefix(buf, size);
}

BOOL PanelRef::GetFirmwareVerMsg(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirmwareVerMsg(buf, size, nullptr);
}

BOOL PanelRef::IsShowUpload() const {
  const Handed handed(Resolved().panel);
  return pnlIsShowUpload(nullptr);
}

// The six join limits are separate calls without arguments, and each hands the panel anew. A
// database change between the minimum and the maximum makes the second call resolve again, so the
// two ends can come from different databases.
int PanelRef::GetMinDigitalJoin() const {
  const Handed handed(Resolved().panel);
  return pnlGetMinDigitalJoin();
}

int PanelRef::GetMaxDigitalJoin() const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxDigitalJoin();
}

int PanelRef::GetMinAnalogJoin() const {
  const Handed handed(Resolved().panel);
  return pnlGetMinAnalogJoin();
}

int PanelRef::GetMaxAnalogJoin() const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxAnalogJoin();
}

int PanelRef::GetMinSerialJoin() const {
  const Handed handed(Resolved().panel);
  return pnlGetMinSerialJoin();
}

int PanelRef::GetMaxSerialJoin() const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxSerialJoin();
}

// The join number and its kind are both ints and follow the buffer in that order. Exchanging them
// compiles and asks about another join, so keep the order in step with the pnl call.
BOOL PanelRef::GetJoinDescription(LPTSTR buf, int size, int join, int kind) const {
  const Handed handed(Resolved().panel);
  return pnlGetJoinDescription(buf, size, join, kind);
}

int PanelRef::GetJoinValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetJoinValue(name);
}

// Neither this reference nor a position is passed on, so the place in the list is kept behind the
// pnl call and not in this object. Positions held by Library::Cursor are filed under the
// enumeration's name and not under a panel.
BOOL PanelRef::GetFirstDigitalJoinDescription(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstDigitalJoinDescription(buf, size);
}

// Continues from a place that this object does not own. If two references walk a list whose
// position is a shared Library::Cursor, a First on one also resets the other. Finish one walk
// before starting the next, or collect the names first.
BOOL PanelRef::GetNextDigitalJoinDescription(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextDigitalJoinDescription(buf, size);
}

BOOL PanelRef::GetFirstAnalogJoinDescription(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstAnalogJoinDescription(buf, size);
}

BOOL PanelRef::GetNextAnalogJoinDescription(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextAnalogJoinDescription(buf, size);
}

BOOL PanelRef::GetFirstSerialJoinDescription(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstSerialJoinDescription(buf, size);
}

BOOL PanelRef::GetNextSerialJoinDescription(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextSerialJoinDescription(buf, size);
}

BOOL PanelRef::IsReservedJoin(int join, int kind) const {
  const Handed handed(Resolved().panel);
  return pnlIsReservedJoin(join, kind);
}

BOOL PanelRef::IsKeyboardJoin(int join, int kind) const {
  const Handed handed(Resolved().panel);
  return pnlIsKeyboardJoin(join, kind);
}

// The category is passed at every step and not stored here. Give GetNextKeyboardJoin the category
// that started the walk; nothing in this class checks that the two agree.
int PanelRef::GetFirstKeyboardJoin(LPTSTR buf, int size, int category) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstKeyboardJoin(buf, size, category);
}

int PanelRef::GetNextKeyboardJoin(LPTSTR buf, int size, int category) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextKeyboardJoin(buf, size, category);
}

// Looks up by name and category, whereas GetKeyboardJoinDescription goes by join number and kind.
// Category and kind are separate arguments of separate calls, and this class does not convert one
// into the other.
int PanelRef::GetKeyboardJoinValue(LPCTSTR name, int category) const {
  const Handed handed(Resolved().panel);
  return pnlGetKeyboardJoinValue(name, category);
}

BOOL PanelRef::GetKeyboardJoinDescription(LPTSTR buf, int size, int join, int kind) const {
  const Handed handed(Resolved().panel);
  return pnlGetKeyboardJoinDescription(buf, size, join, kind);
}

int PanelRef::GetResAnalogFlag(int join) const {
  const Handed handed(Resolved().panel);
  return pnlGetResAnalogFlag(join);
}

// The join comes before the buffer here but after it in GetJoinDescription. The argument orders
// follow the pnl calls, which are not uniform, so check each one before copying a neighbour.
BOOL PanelRef::GetResAnalogValue(int join, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetResAnalogValue(join, buf, size);
}

int PanelRef::GetFeedbackType() const {
  const Handed handed(Resolved().panel);
  return pnlGetFeedbackType();
}

DWORD PanelRef::GetMaxPageSize() const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxPageSize();
}

DWORD PanelRef::GetNextMaxPageSize() const {
  const Handed handed(Resolved().panel);
  return pnlGetNextMaxPageSize();
}

BOOL PanelRef::AllowChangePageSize() const {
  const Handed handed(Resolved().panel);
  return pnlAllowChangePageSize();
}

BOOL PanelRef::GetRealPageSize(LPCTSTR name, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetRealPageSize(name, buf, size);
}

BOOL PanelRef::GetFirstResolution(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstResolution(buf, size, nullptr);
}

// Handing a panel lasts for one call, so it has to be done again for this step; nothing of it is
// left over from GetFirstResolution. The null panel argument is repeated for the same reason.
BOOL PanelRef::GetNextResolution(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextResolution(buf, size, nullptr);
}

// The resolution is the key and the rate is written to the buffer. GetRefreshRateIndex takes both
// texts as input instead and needs no buffer.
BOOL PanelRef::GetRefreshRate(LPCTSTR resolution, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetRefreshRate(resolution, buf, size);
}

int PanelRef::GetRefreshRateIndex(LPCTSTR resolution, LPCTSTR rate) const {
  const Handed handed(Resolved().panel);
  return pnlGetRefreshRateIndex(resolution, rate, nullptr);
}

// One size serves both buffers. Each of them has to be at least that large, so with buffers of 32
// and 16 bytes the size to pass is 16.
BOOL PanelRef::GetResolutionAndRateFromIndex(int index, LPTSTR resolution, LPTSTR rate, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetResolutionAndRateFromIndex(index, resolution, rate, size);
}

BOOL PanelRef::GetFirstClipPosition(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstClipPosition(buf, size);
}

// The caller supplies the position here, unlike the Next questions that take just a buffer. The
// index goes on unchanged, so where to start and when to stop follow from the pnl call's own
// counting and its BOOL result.
BOOL PanelRef::GetNextClipPosition(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextClipPosition(buf, size, index);
}

BOOL PanelRef::GetClipPosition(int value, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetClipPosition(value, buf, size);
}

int PanelRef::GetClipPositionValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetClipPositionValue(name);
}

BOOL PanelRef::GetFirstMousePointerName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstMousePointerName(buf, size);
}

BOOL PanelRef::GetNextMousePointerName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextMousePointerName(buf, size);
}

BOOL PanelRef::GetMousePointerName(int value, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetMousePointerName(value, buf, size);
}

// The result is passed on unchanged. In the library's NAME=VALUE lists an unknown name is answered
// by -1, as ValueOfName describes, so 0 should not be taken for "not found" in such a list.
int PanelRef::GetMousePointerValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetMousePointerValue(name);
}

BOOL PanelRef::GetWinLayout() const {
  const Handed handed(Resolved().panel);
  return pnlGetWinLayout(nullptr);
}

BOOL PanelRef::GetPopupWindows() const {
  const Handed handed(Resolved().panel);
  return pnlGetPopupWindows();
}

int PanelRef::GetPopupWindowSize() const {
  const Handed handed(Resolved().panel);
  return pnlGetPopupWindowSize(nullptr);
}

BOOL PanelRef::IsPopupWinAllowSubref() const {
  const Handed handed(Resolved().panel);
  return pnlIsPopupWinAllowSubref(nullptr);
}

BOOL PanelRef::HasSystemBar() const {
  const Handed handed(Resolved().panel);
  return pnlHasSystemBar();
}

BOOL PanelRef::GetSystemBarTemplateName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetSystemBarTemplateName(buf, size);
}

BOOL PanelRef::GetDSWTemplateName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetDSWTemplateName(buf, size);
}

int PanelRef::GetPageGroupType() const {
  const Handed handed(Resolved().panel);
  return pnlGetPageGroupType(nullptr);
}

int PanelRef::HasPageTitle() const {
  const Handed handed(Resolved().panel);
  return pnlHasPageTitle();
}

BOOL PanelRef::GetPageTemplate(LPTSTR buf, int size, LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetPageTemplate(buf, size, name);
}

int PanelRef::GetPagelayout(LPTSTR buf, int size, int index, int kind) const {
  const Handed handed(Resolved().panel);
  return pnlGetPagelayout(buf, size, index, kind, nullptr);
}

// An index found here belongs to this panel's layouts. Do not keep it across a change of database
// or use it with a reference to another panel, since the questions that take a layout index pass
// it on without relating it to a name.
int PanelRef::GetPagelayoutIndex(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetPagelayoutIndex(name, nullptr);
}

BOOL PanelRef::GetPagelayoutFromIndex(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetPagelayoutFromIndex(buf, size, index, nullptr);
}

BOOL PanelRef::GetPagelayoutDescription(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetPagelayoutDescription(buf, size, index, nullptr);
}

BOOL PanelRef::GetPagelayoutImageName(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetPagelayoutImageName(buf, size, index, nullptr);
}

BOOL PanelRef::GetPagelayoutSubpages(LPTSTR buf, int size, LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetPagelayoutSubpages(buf, size, name, nullptr);
}

int PanelRef::GetMaxPages(int layoutIndex) const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxPages(layoutIndex, nullptr);
}

int PanelRef::GetMaxListItem(int layoutIndex) const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxListItem(layoutIndex, nullptr);
}

BOOL PanelRef::GetBuiltInProjectName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetBuiltInProjectName(buf, size);
}

// The caller owns the structure and the pnl call fills it. The null after it is the panel, and the
// BOOL result is the sole sign this method gives of whether there was an answer.
BOOL PanelRef::GetCompileBuiltInObjData(CompileBuiltInObjData* data) const {
  const Handed handed(Resolved().panel);
  return pnlGetCompileBuiltInObjData(data, nullptr);
}

BOOL PanelRef::GetTheme(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetTheme(buf, size, nullptr);
}

int PanelRef::HasPadArea() const {
  const Handed handed(Resolved().panel);
  return pnlHasPadArea(nullptr);
}

BOOL PanelRef::GetFirstPadType(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstPadType(buf, size);
}

BOOL PanelRef::GetNextPadType(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextPadType(buf, size);
}

BOOL PanelRef::GetPadType(int value, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetPadType(value, buf, size);
}

int PanelRef::GetPadAnalogValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetPadAnalogValue(name);
}

// The order is buffer, pad, size, with the pad between the two parts that belong together. It
// follows the pnl call and differs from GetCommType, where the pad comes before the buffer.
BOOL PanelRef::GetFirstComm(LPTSTR buf, LPCTSTR pad, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstComm(buf, pad, size);
}

// The pad is named again at every step, as this object does not remember which pad the walk began
// with. Changing it halfway changes the question but does not start a new walk; GetFirstComm does
// that.
BOOL PanelRef::GetNextComm(LPTSTR buf, LPCTSTR pad, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextComm(buf, pad, size);
}

BOOL PanelRef::GetCommType(int index, LPCTSTR pad, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetCommType(index, pad, buf, size);
}

// Method and pad are both constant texts, so exchanging them compiles and then looks for a pad
// under the method's name. GetPadareaCommProp takes them in the same order.
int PanelRef::GetCommIndex(LPCTSTR method, LPCTSTR pad) const {
  const Handed handed(Resolved().panel);
  return pnlGetCommIndex(method, pad);
}

int PanelRef::GetPadareaCommProp(LPCTSTR method, LPCTSTR pad, int which) const {
  const Handed handed(Resolved().panel);
  return pnlGetPadareaCommProp(method, pad, which);
}

int PanelRef::GetRemoteOperationName(LPTSTR buf, int size, int index, int kind) const {
  const Handed handed(Resolved().panel);
  return pnlGetRemoteOperationName(buf, size, index, kind, nullptr);
}

BOOL PanelRef::GetRemoteOperationNameFromIndex(LPTSTR buf, int size, int index, int kind) const {
  const Handed handed(Resolved().panel);
  return pnlGetRemoteOperationNameFromIndex(buf, size, index, kind, nullptr);
}

int PanelRef::GetRemoteOperationIndex(LPCTSTR name, int kind) const {
  const Handed handed(Resolved().panel);
  return pnlGetRemoteOperationIndex(name, kind, nullptr);
}

int PanelRef::GetAndroidOffsetFromPageSize(int width, int height) const {
  const Handed handed(Resolved().panel);
  return pnlGetAndroidOffsetFromPageSize(width, height, nullptr);
}

BOOL PanelRef::GetFirstAndroidPageSize(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstAndroidPageSize(buf, size, nullptr);
}

BOOL PanelRef::GetNextAndroidPageSize(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextAndroidPageSize(buf, size, index, nullptr);
}

BOOL PanelRef::GetFirstAndroidName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstAndroidName(buf, size, nullptr);
}

BOOL PanelRef::GetNextAndroidName(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextAndroidName(buf, size, index, nullptr);
}

// Name and orientation together select the entry, so the name alone does not fix the index.
// GetAndroidPageSize takes the orientation next to the index for its part.
int PanelRef::GetAndroidIndexFromName(LPCTSTR name, int orientation) const {
  const Handed handed(Resolved().panel);
  return pnlGetAndroidIndexFromName(name, orientation, nullptr);
}

BOOL PanelRef::GetAndroidNameFromIndex(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetAndroidNameFromIndex(buf, size, index, nullptr);
}

BOOL PanelRef::GetAndroidPageSize(LPTSTR buf, int size, int index, int orientation) const {
  const Handed handed(Resolved().panel);
  return pnlGetAndroidPageSize(buf, size, index, orientation, nullptr);
}

// Three ints in a row: the buffer's length, then the width and the height in question. For an 800
// by 480 page and a 64 byte buffer they are 64, 800, 480; any other order compiles and asks about
// a different page.
int PanelRef::GetAndroidNameFromPageSize(LPTSTR buf, int size, int width, int height) const {
  const Handed handed(Resolved().panel);
  return pnlGetAndroidNameFromPageSize(buf, size, width, height, nullptr);
}

BOOL PanelRef::IsFixedAndroidSize(int index) const {
  const Handed handed(Resolved().panel);
  return pnlIsFixedAndroidSize(index, nullptr);
}

BOOL PanelRef::GetFirstAndroidDevice(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstAndroidDevice(buf, size, nullptr);
}

BOOL PanelRef::GetNextAndroidDevice(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextAndroidDevice(buf, size, index, nullptr);
}

int PanelRef::GetMaxDisplayListSize() const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxDisplayListSize();
}

// The path is the caller's text and not a panel. The pnl call gets no panel argument, so what it
// takes from the panel can reach it just through the handed slot.
int PanelRef::GetDisplayListSize(LPCTSTR path) const {
  const Handed handed(Resolved().panel);
  return pnlGetDisplayListSize(path);
}

BOOL PanelRef::GetMemoryMsg(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetMemoryMsg(buf, size);
}

int PanelRef::IsNeedPreRender() const {
  const Handed handed(Resolved().panel);
  return pnlIsNeedPreRender(nullptr);
}

int PanelRef::GetEmbeddedAppMemoryUsage(int type) const {
  const Handed handed(Resolved().panel);
  return pnlGetEmbeddedAppMemoryUsage(type);
}

int PanelRef::GetFontScaleLevel() const {
  const Handed handed(Resolved().panel);
  return pnlGetFontScaleLevel(nullptr);
}

BOOL PanelRef::GetOneTimeFontPath(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetOneTimeFontPath(buf, size, nullptr);
}

BOOL PanelRef::GetKeyclickFileName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetKeyclickFileName(buf, size, nullptr);
}

// An int, so more than yes and no can come back. Answers remembered through Library::CachedAnswer
// are keyed by panel pointer, id, value and object together, so what was remembered while another
// panel was handed is not given for this one.
int PanelRef::IsPropSupport(int id, int value, int object) const {
  const Handed handed(Resolved().panel);
  return pnlIsPropSupport(id, value, object, nullptr);
}

int PanelRef::IsLimitedObjPropSupport(int id, int value, int object) const {
  const Handed handed(Resolved().panel);
  return pnlIsLimitedObjPropSupport(id, value, object, nullptr);
}

// Has no object argument, unlike the two questions above. Handing replaces the panel alone:
// Library::currentObject keeps its value during the call and is not set from this reference.
int PanelRef::GetPropsSupportForPrj(int id, int value) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropsSupportForPrj(id, value, nullptr);
}

int PanelRef::GetPropValue(int propertyClass, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropValue(propertyClass, index);
}

int PanelRef::GetPropInitialValue(int id, LPTSTR buf, int size, int object, int mode) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropInitialValue(id, buf, size, object, mode, nullptr);
}

// The selector stands right after the id and the object comes last, with the buffer between them.
// Library::CachedEntry files its entries by id, selector and object as well as by panel, so mixing
// up selector and object asks for a different entry.
BOOL PanelRef::GetPropString(int id, int selector, LPTSTR buf, int size, int object) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropString(id, selector, buf, size, object, nullptr);
}

int PanelRef::GetObjPropCount(int object) const {
  const Handed handed(Resolved().panel);
  return pnlGetObjPropCount(object, nullptr);
}

BOOL PanelRef::GetObjPropData(PanelPropertyRecord* record, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetObjPropData(record, index, nullptr);
}

// The code is the caller's own argument. It is not replaced by the panel code kept in the record,
// although the handed panel is in force during the call.
BOOL PanelRef::GetObjProps(int object, int group, LPTSTR buf, int size, int code) const {
  const Handed handed(Resolved().panel);
  return pnlGetObjProps(object, group, buf, size, code, nullptr);
}

int PanelRef::GetPropSignal(int id) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropSignal(id, nullptr);
}

int PanelRef::GetPropIO(int id) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropIO(id, nullptr);
}

int PanelRef::GetPropSynchronize(int id) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropSynchronize(id, nullptr);
}

BOOL PanelRef::GetPropertyName(int id, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropertyName(id, buf, size, nullptr);
}

BOOL PanelRef::GetPropertyShortName(int id, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropertyShortName(id, buf, size, nullptr);
}

BOOL PanelRef::GetPropDescription(int id, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetPropDescription(id, buf, size, nullptr);
}

int PanelRef::GetObjectsHelpID() const {
  const Handed handed(Resolved().panel);
  return pnlGetObjectsHelpID();
}

BOOL PanelRef::IsNewFormat() const {
  const Handed handed(Resolved().panel);
  return pnlIsNewFormat();
}

int PanelRef::GetFirstObjectID() const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstObjectID();
}

// Returns the id itself, so there is no separate flag for the end of the list. Like the other
// steps without an index, it relies on a position this object does not hold.
int PanelRef::GetNextObjectID() const {
  const Handed handed(Resolved().panel);
  return pnlGetNextObjectID();
}

int PanelRef::GetObjectID(LPCTSTR typeName) const {
  const Handed handed(Resolved().panel);
  return pnlGetObjectID(typeName);
}

BOOL PanelRef::IsObjectIDInList(int objectID) const {
  const Handed handed(Resolved().panel);
  return pnlIsObjectIDInList(objectID);
}

int PanelRef::GetObjMaxNumber(int type, int pageKind, int device) const {
  const Handed handed(Resolved().panel);
  return pnlGetObjMaxNumber(type, pageKind, device, nullptr);
}

int PanelRef::GetControlsMaxNumber(LPCTSTR control, int pageKind) const {
  const Handed handed(Resolved().panel);
  return pnlGetControlsMaxNumber(control, pageKind, nullptr);
}

int PanelRef::AllowAddControl(LPCTSTR control) const {
  const Handed handed(Resolved().panel);
  return pnlAllowAddControl(control, nullptr);
}

// The null panel sits between the buffer and the control. Panel and control are both constant
// texts: if they were exchanged, the control's name would be looked up as a panel type and the
// control would be null, with no complaint from the compiler.
BOOL PanelRef::GetControlMsg(LPTSTR buf, LPCTSTR control, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetControlMsg(buf, nullptr, control, size);
}

BOOL PanelRef::IsSupportZOrder() const {
  const Handed handed(Resolved().panel);
  return pnlIsSupportZOrder();
}

BOOL PanelRef::GetZOrderMsg(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetZOrderMsg(buf, size);
}

int PanelRef::GetNumberBuiltInFontDetail() const {
  const Handed handed(Resolved().panel);
  return pnlGetNumberBuiltInFontDetail(nullptr);
}

BOOL PanelRef::GetFirstBuiltInFontDetail(LOGFONTA* font) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstBuiltInFontDetail(font, nullptr);
}

// The index is the caller's and the structure is the output. LOGFONTA is the ANSI form of the
// Windows font description, so the face name in it is byte text whatever the build's character
// setting.
BOOL PanelRef::GetNextBuiltInFontDetail(LOGFONTA* font, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextBuiltInFontDetail(font, index, nullptr);
}

int PanelRef::GetBuiltInFontDetailMinID() const {
  const Handed handed(Resolved().panel);
  return pnlGetBuiltInFontDetailMinID();
}

int PanelRef::GetBuiltInFontDetailMaxID() const {
  const Handed handed(Resolved().panel);
  return pnlGetBuiltInFontDetailMaxID();
}

// Goes by font id, as its first parameter says, although the method's name speaks of an index.
// GetNextBuiltInFontDetail takes the position in a walk instead; keep the two numbers apart.
BOOL PanelRef::GetBuiltInFontFromIndex(int id, LOGFONTA* font) const {
  const Handed handed(Resolved().panel);
  return pnlGetBuiltInFontFromIndex(id, font);
}

int PanelRef::GetBuiltInFontIndex(LPCTSTR face) const {
  const Handed handed(Resolved().panel);
  return pnlGetBuiltInFontIndex(face, nullptr);
}

int PanelRef::GetBuiltInFontFirmwareVersion(LPCTSTR face) const {
  const Handed handed(Resolved().panel);
  return pnlGetBuiltInFontFirmwareVersion(face);
}

int PanelRef::GetMaxAllowedNumFonts() const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxAllowedNumFonts();
}

BOOL PanelRef::IsLimitedFontPanel() const {
  const Handed handed(Resolved().panel);
  return pnlIsLimitedFontPanel(nullptr);
}

// The face alone is not the whole question: the character set goes with it, and the same face can
// be answered differently for another set. The int result is not narrowed to a truth value.
int PanelRef::IsFontInSystem(LPCTSTR face, int charSet) const {
  const Handed handed(Resolved().panel);
  return pnlIsFontInSystem(face, charSet, nullptr);
}

int PanelRef::GetSimilarFontName(LPTSTR buf, int size, LPCTSTR face) const {
  const Handed handed(Resolved().panel);
  return pnlGetSimilarFontName(buf, size, face, nullptr);
}

BOOL PanelRef::GetFirstFontName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstFontName(buf, size, nullptr);
}

BOOL PanelRef::GetNextFontName(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextFontName(buf, size, index, nullptr);
}

BOOL PanelRef::GetFirstSupportFont(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstSupportFont(buf, size, nullptr);
}

BOOL PanelRef::GetNextSupportFont(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextSupportFont(buf, size, index, nullptr);
}

BOOL PanelRef::GetCompileFontName(LPTSTR buf, int size, LPCTSTR face) const {
  const Handed handed(Resolved().panel);
  return pnlGetCompileFontName(buf, size, face, nullptr);
}

// The flag stands between the buffer and its size. Flag and size are both ints, so the usual order
// of buffer and size would compile and pass the flag as the buffer length: with flag 1 and size
// 64, the call would believe it had 1 byte.
int PanelRef::GetFontFirmwareVersion(LPCTSTR face, int charSet, LPTSTR buf, int flag, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFontFirmwareVersion(face, charSet, buf, flag, size);
}

int PanelRef::IsNeedCreateQVFON(LPCTSTR face, int textStyle) const {
  const Handed handed(Resolved().panel);
  return pnlIsNeedCreateQVFON(face, textStyle);
}

BOOL PanelRef::HasLanguagePack() const {
  const Handed handed(Resolved().panel);
  return pnlHasLanguagePack(nullptr);
}

BOOL PanelRef::HasOldFontTable() const {
  const Handed handed(Resolved().panel);
  return pnlHasOldFontTable(nullptr);
}

int PanelRef::GetEffectType() const {
  const Handed handed(Resolved().panel);
  return pnlGetEffectType(nullptr);
}

int PanelRef::GetTranslucent() const {
  const Handed handed(Resolved().panel);
  return pnlGetTranslucent();
}

int PanelRef::GetEffectSpeed(int which) const {
  const Handed handed(Resolved().panel);
  return pnlGetEffectSpeed(which);
}

// The set precedes the size, again two ints that the compiler cannot tell apart. The set is passed
// at each step and not stored, so GetNextPageEffectName needs the one the walk started with.
BOOL PanelRef::GetFirstPageEffectName(LPTSTR buf, int set, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstPageEffectName(buf, set, size);
}

BOOL PanelRef::GetNextPageEffectName(LPTSTR buf, int set, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextPageEffectName(buf, set, size);
}

BOOL PanelRef::GetPageEffectName(int value, LPTSTR buf, int set, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetPageEffectName(value, buf, set, size);
}

// Takes no set, although the questions that give out effect names do. The name is therefore the
// whole key, and the set it was listed under does not reach the pnl call.
int PanelRef::GetPageEffectValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetPageEffectValue(name);
}

BOOL PanelRef::GetFirstObjectEffectName(LPTSTR buf, int set, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstObjectEffectName(buf, set, size);
}

BOOL PanelRef::GetNextObjectEffectName(LPTSTR buf, int set, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextObjectEffectName(buf, set, size);
}

BOOL PanelRef::GetObjectEffectName(int value, LPTSTR buf, int set, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetObjectEffectName(value, buf, set, size);
}

int PanelRef::GetObjectEffectValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetObjectEffectValue(name);
}

BOOL PanelRef::GetFirstPageFlipEffectName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstPageFlipEffectName(buf, size);
}

BOOL PanelRef::GetNextPageFlipEffectName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextPageFlipEffectName(buf, size);
}

BOOL PanelRef::GetPageFlipEffectName(int value, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetPageFlipEffectName(value, buf, size);
}

int PanelRef::GetPageFlipEffectValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetPageFlipEffectValue(name);
}

BOOL PanelRef::GetFirstVideoEffectName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstVideoEffectName(buf, size);
}

BOOL PanelRef::GetNextVideoEffectName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextVideoEffectName(buf, size);
}

BOOL PanelRef::GetVideoEffectName(int value, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoEffectName(value, buf, size);
}

int PanelRef::GetVideoEffectValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoEffectValue(name);
}

int PanelRef::GetEffectDir(int value) const {
  const Handed handed(Resolved().panel);
  return pnlGetEffectDir(value);
}

int PanelRef::GetEffectDirID(int value) const {
  const Handed handed(Resolved().panel);
  return pnlGetEffectDirID(value);
}

// Has the same parameters and return type as GetTransitonDirValue, so calling one for the other
// compiles. They go to different pnl calls; choose by the call and not by the signature.
int PanelRef::GetTransitonDir(int dirID, LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetTransitonDir(dirID, name);
}

int PanelRef::GetTransitonDirValue(int dirID, LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetTransitonDirValue(dirID, name);
}

int PanelRef::GetMinDuration(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetMinDuration(name);
}

int PanelRef::GetMaxDuration(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxDuration(name);
}

BOOL PanelRef::GetFirstImageFillModeName(LPTSTR buf, int which, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstImageFillModeName(buf, which, size);
}

BOOL PanelRef::GetNextImageFillModeName(LPTSTR buf, int which, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextImageFillModeName(buf, which, size);
}

// The order is value, buffer, which, size. GetImageFillModeValue goes the other way from a name
// and needs the same which, since a name and its value are looked up within that choice.
BOOL PanelRef::GetImageFillModeName(int value, LPTSTR buf, int which, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageFillModeName(value, buf, which, size);
}

int PanelRef::GetImageFillModeValue(LPCTSTR name, int which) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageFillModeValue(name, which);
}

int PanelRef::GetImageFillModeDefaultValue(int which) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageFillModeDefaultValue(which);
}

int PanelRef::GetMaxHardKeys() const {
  const Handed handed(Resolved().panel);
  return pnlGetMaxHardKeys();
}

int PanelRef::GetHardKeysForPage() const {
  const Handed handed(Resolved().panel);
  return pnlGetHardKeysForPage(nullptr);
}

BOOL PanelRef::IsSupportHardButtonJoin() const {
  const Handed handed(Resolved().panel);
  return pnlIsSupportHardButtonJoin(nullptr);
}

// The null panel stands between the index and the size, and not at the end as in
// GetHardkeyWakeUpValue. The index follows the buffer directly, so it must not be taken for the
// buffer's length.
BOOL PanelRef::GetHardkeyLabel(LPTSTR buf, int index, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetHardkeyLabel(buf, index, nullptr, size);
}

BOOL PanelRef::GetHardkeyInitialJoin(LPTSTR buf, int index, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetHardkeyInitialJoin(buf, index, nullptr, size);
}

int PanelRef::GetHardkeyWakeUpValue(int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetHardkeyWakeUpValue(index, nullptr);
}

BOOL PanelRef::GetHardKeyImageFileName(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetHardKeyImageFileName(buf, size);
}

int PanelRef::GetHardButtonMgrPropHelpID() const {
  const Handed handed(Resolved().panel);
  return pnlGetHardButtonMgrPropHelpID();
}

int PanelRef::GetPrevNavButton() const {
  const Handed handed(Resolved().panel);
  return pnlGetPrevNavButton();
}

int PanelRef::GetNextNavButton() const {
  const Handed handed(Resolved().panel);
  return pnlGetNextNavButton();
}

int PanelRef::GetSelectNavButton() const {
  const Handed handed(Resolved().panel);
  return pnlGetSelectNavButton();
}

int PanelRef::GetNavigation() const {
  const Handed handed(Resolved().panel);
  return pnlGetNavigation(nullptr);
}

// The fourth value kept by Resolved(), so no panel is handed here either. It is refreshed together
// with the other three and cannot come from a different database than they do within one record.
int PanelRef::GetBitsPerPixel() const { return Resolved().bitsPerPixel; }

BOOL PanelRef::IsSupportPNGFormat() const {
  const Handed handed(Resolved().panel);
  return pnlIsSupportPNGFormat(nullptr);
}

BOOL PanelRef::IsSupport16BitsGraphic() const {
  const Handed handed(Resolved().panel);
  return pnlIsSupport16BitsGraphic();
}

BOOL PanelRef::HasDynamicGraphic() const {
  const Handed handed(Resolved().panel);
  return pnlHasDynamicGraphic();
}

int PanelRef::GetImageID(LPCTSTR file) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageID(file, nullptr);
}

BOOL PanelRef::GetImageFileName(LPTSTR buf, int size, LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageFileName(buf, size, name, nullptr);
}

BOOL PanelRef::GetImageFileNameFromID(LPTSTR buf, int size, int id) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageFileNameFromID(buf, size, id, nullptr);
}

int PanelRef::GetBuitInImagesMaxID() const {
  const Handed handed(Resolved().panel);
  return pnlGetBuitInImagesMaxID(nullptr);
}

int PanelRef::GetTotalBuitInImages() const {
  const Handed handed(Resolved().panel);
  return pnlGetTotalBuitInImages(nullptr);
}

int PanelRef::GetBuitInImageDisplayName(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetBuitInImageDisplayName(buf, size, index, nullptr);
}

// The size is the length of the text buffer and has nothing to do with the picture, whose measures
// are width and height. Looking for a 32 by 24 picture at index 0 with a 260 byte buffer passes
// 260, 0, 32, 24.
int PanelRef::GetBuiltInImageDisplayNameWithMatchSize(LPTSTR buf, int size, int index, int width, int height) const {
  const Handed handed(Resolved().panel);
  return pnlGetBuiltInImageDisplayNameWithMatchSize(buf, size, index, width, height, nullptr);
}

BOOL PanelRef::GetImageDisplayNameFromFileName(LPTSTR buf, int size, LPCTSTR file) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageDisplayNameFromFileName(buf, size, file, nullptr);
}

BOOL PanelRef::GetImageFileNameFromDisplayNameWithMatchSize(LPTSTR buf, int size, LPCTSTR display, int width,
                                                            int height) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageFileNameFromDisplayNameWithMatchSize(buf, size, display, width, height, nullptr);
}

// Narrows by folder where the question above narrows by width and height. The display name and the
// folder are both constant texts ahead of the null panel, so three text pointers in a row depend
// on their order alone.
BOOL PanelRef::GetImageFileNameFromDisplayNameWithSubFolder(LPTSTR buf, int size, LPCTSTR display,
                                                            LPCTSTR subFolder) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageFileNameFromDisplayNameWithSubFolder(buf, size, display, subFolder, nullptr);
}

BOOL PanelRef::GetImageSubFolder(LPTSTR buf, int size, LPCTSTR name, int which) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageSubFolder(buf, size, name, which, nullptr);
}

BOOL PanelRef::IsImageSubFolder(LPCTSTR label) const {
  const Handed handed(Resolved().panel);
  return pnlIsImageSubFolder(label, nullptr);
}

BOOL PanelRef::GetImageSize(LPTSTR buf, int size, LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageSize(buf, size, name, nullptr);
}

BOOL PanelRef::GetBuiltInImageDefaultFolder(LPTSTR buf, int size, int property, int value) const {
  const Handed handed(Resolved().panel);
  return pnlGetBuiltInImageDefaultFolder(buf, size, property, value, nullptr);
}

int PanelRef::GetTotalAOFiles() const {
  const Handed handed(Resolved().panel);
  return pnlGetTotalAOFiles(nullptr);
}

int PanelRef::GetAOListName(LPTSTR buf, int size, int index, int width, int height) const {
  const Handed handed(Resolved().panel);
  return pnlGetAOListName(buf, size, index, width, height, nullptr);
}

BOOL PanelRef::IsAoListSupport(LPCTSTR list) const {
  const Handed handed(Resolved().panel);
  return pnlIsAoListSupport(list, nullptr);
}

int PanelRef::GetImageVersion(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetImageVersion(name);
}

// The code comes from the caller and is passed on as given; the reference's own panel code is not
// put in its place. The panel still matters, since it is handed for the length of the call.
BOOL PanelRef::VideoEnabled(int code, LPCTSTR input) const {
  const Handed handed(Resolved().panel);
  return pnlVideoEnabled(code, input);
}

BOOL PanelRef::RGBEnabled() const {
  const Handed handed(Resolved().panel);
  return pnlRGBEnabled();
}

BOOL PanelRef::IsSupportVideoImage() const {
  const Handed handed(Resolved().panel);
  return pnlIsSupportVideoImage(nullptr);
}

BOOL PanelRef::VideoObjHasSourceSelect() const {
  const Handed handed(Resolved().panel);
  return pnlVideoObjHasSourceSelect();
}

int PanelRef::GetVideoSourceType() const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoSourceType();
}

int PanelRef::GetVideoSources() const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoSources();
}

BOOL PanelRef::GetFirstVideoInputSource(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstVideoInputSource(buf, size);
}

// Keeps no position of its own, like the mother and daughter walks below. These are three separate
// pairs of calls; start each with its own First and do not continue one with the Next of another.
BOOL PanelRef::GetNextVideoInputSource(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextVideoInputSource(buf, size);
}

BOOL PanelRef::GetVideoInputSource(int id, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoInputSource(id, buf, size);
}

int PanelRef::GetVideoInputSourceID(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoInputSourceID(name);
}

BOOL PanelRef::GetDefaultVideoInputSource(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetDefaultVideoInputSource(buf, size);
}

BOOL PanelRef::GetMotherInputName(int index, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetMotherInputName(index, buf, size);
}

BOOL PanelRef::GetDaughterInputName(int index, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetDaughterInputName(index, buf, size);
}

int PanelRef::GetMotherInputValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetMotherInputValue(name);
}

int PanelRef::GetDaughterInputValue(LPCTSTR name) const {
  const Handed handed(Resolved().panel);
  return pnlGetDaughterInputValue(name);
}

BOOL PanelRef::GetFirstMotherVideoInput(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstMotherVideoInput(buf, size);
}

BOOL PanelRef::GetNextMotherVideoInput(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextMotherVideoInput(buf, size);
}

BOOL PanelRef::GetFirstDaughterVideoInput(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstDaughterVideoInput(buf, size);
}

BOOL PanelRef::GetNextDaughterVideoInput(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextDaughterVideoInput(buf, size);
}

BOOL PanelRef::GetVideoSourceBlackBar() const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoSourceBlackBar();
}

BOOL PanelRef::GetVideoSourceAspectRatio() const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoSourceAspectRatio();
}

BOOL PanelRef::GetVideoSourceAspectRatioJoin() const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoSourceAspectRatioJoin();
}

BOOL PanelRef::HasVideoSourceSerialJoin() const {
  const Handed handed(Resolved().panel);
  return pnlHasVideoSourceSerialJoin();
}

// Asks about one input value, while HasVideoSourceSerialJoin has no argument and asks about the
// panel as a whole. The BOOL says yes or no and is not a join number.
BOOL PanelRef::GetVideoSourceSerialJoin(int inputValue) const {
  const Handed handed(Resolved().panel);
  return pnlGetVideoSourceSerialJoin(inputValue);
}

BOOL PanelRef::GetFirstSoundDef(LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstSoundDef(buf, size, nullptr);
}

BOOL PanelRef::GetNextSoundDef(LPTSTR buf, int size, int index) const {
  const Handed handed(Resolved().panel);
  return pnlGetNextSoundDef(buf, size, index, nullptr);
}

BOOL PanelRef::HasKeyClick() const {
  const Handed handed(Resolved().panel);
  return pnlHasKeyClick(nullptr);
}

BOOL PanelRef::IsSoundOnlyPanel() const {
  const Handed handed(Resolved().panel);
  return pnlIsSoundOnlyPanel();
}

BOOL PanelRef::LogicEnabled() const {
  const Handed handed(Resolved().panel);
  return pnlLogicEnabled();
}

BOOL PanelRef::IsSupportLocalLogic() const {
  const Handed handed(Resolved().panel);
  return pnlIsSupportLocalLogic(nullptr);
}

int PanelRef::IsSupportHoriScrolling() const {
  const Handed handed(Resolved().panel);
  return pnlIsSupportHoriScrolling();
}

BOOL PanelRef::IsSupportAnnotation() const {
  const Handed handed(Resolved().panel);
  return pnlIsSupportAnnotation(nullptr);
}

int PanelRef::GetFirstEmbedApp() const {
  const Handed handed(Resolved().panel);
  return pnlGetFirstEmbedApp();
}

int PanelRef::GetNextEmbedApp() const {
  const Handed handed(Resolved().panel);
  return pnlGetNextEmbedApp();
}

// The panel comes before the type here, unlike in GetEmbeddedAppProps, where it comes last.
BOOL PanelRef::IsValidEmbedApp(int type) const {
  const Handed handed(Resolved().panel);
  return pnlIsValidEmbedApp(nullptr, type);
}

// Uses the ForPanel call, which takes the panel as its first argument. The null there leads to the
// handed panel, so an unknown name gives the library's answer for no panel and not the current
// panel's width.
int PanelRef::GetEmbeddedAppWidth(int type) const {
  const Handed handed(Resolved().panel);
  return pnlGetEmbeddedAppWidthForPanel(nullptr, type);
}

int PanelRef::GetEmbeddedAppHeight(int type) const {
  const Handed handed(Resolved().panel);
  return pnlGetEmbeddedAppHeightForPanel(nullptr, type);
}

BOOL PanelRef::GetEmbeddedAppProps(int type, LPTSTR buf, int size) const {
  const Handed handed(Resolved().panel);
  return pnlGetEmbeddedAppProps(type, buf, size, nullptr);
}

int PanelRef::GetEmbeddedAppHelpID(int type) const {
  const Handed handed(Resolved().panel);
  return pnlGetEmbeddedAppHelpID(type);
}

BOOL PanelRef::IsSupportWidget() const {
  const Handed handed(Resolved().panel);
  return pnlIsSupportWidget();
}

// The help id questions from here on have no arguments and would answer for the current panel type
// if nothing were handed. They differ in the pnl call alone, so a wrong one compiles and shows up
// just as the wrong help page.
int PanelRef::GetProjectHelpID() const {
  const Handed handed(Resolved().panel);
  return pnlGetProjectHelpID();
}

int PanelRef::GetProjectPropHelpID() const {
  const Handed handed(Resolved().panel);
  return pnlGetProjectPropHelpID();
}

int PanelRef::GetPagePropHelpID() const {
  const Handed handed(Resolved().panel);
  return pnlGetPagePropHelpID();
}

int PanelRef::GetSubpapePropHelpID() const {
  const Handed handed(Resolved().panel);
  return pnlGetSubpapePropHelpID();
}

int PanelRef::GetPopupWinHelpID() const {
  const Handed handed(Resolved().panel);
  return pnlGetPopupWinHelpID();
}

int PanelRef::GetSystemHelpID() const {
  const Handed handed(Resolved().panel);
  return pnlGetSystemHelpID();
}

int PanelRef::GetWinLayoutPropHelpID() const {
  const Handed handed(Resolved().panel);
  return pnlGetWinLayoutPropHelpID();
}

}  // namespace qvpanelcaps
