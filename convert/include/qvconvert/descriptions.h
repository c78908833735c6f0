// Description records that the design program builds for objects a control
// conversion cannot describe alone: Flash and scripted objects, widgets,
// embedded applications, the forward data of sub-page references and the
// child items of vertical scrolling lists.
#pragma once

#include <string>
#include <vector>

#include "qvconvert/convtypes.h"
#include "qvconvert/linkedlist.h"

namespace qv::detail {

// The template passes &T::m_next to the list helpers, so a record type needs a public m_next
// pointer of its own type and no common base class. T is deduced from both arguments, so the
// record and the head must name exactly the same type, or the call does not compile.
template <class T>
int AppendRecord(T* record, T** head) {
  return qv::list::Append(record, head, &T::m_next);
}

// Only the record given and the m_next links after it are within reach, so the count covers the
// whole list only when first is its head.
template <class T>
int CountRecords(const T* first) {
  return qv::list::Count(first, &T::m_next);
}

// Head is taken by reference, unlike in CountRecords, so the caller's own pointer can be changed
// along with the list. The records go through a T pointer, which is why the record classes declare
// virtual destructors: a derived record is then destroyed in full.
template <class T>
void DeleteRecords(T*& head) {
  qv::list::DeleteAll(head, &T::m_next);
}

}  // namespace qv::detail

// Texts of a Flash or scripted object's dependencies. The array that
// GetAll hands out points into the list's own texts; its capacity grows by
// eight entries, as the exported count of it tells.
class CDependencyList {
 public:
  // Needed because the deleted copy constructor below counts as a declared constructor, and the
  // compiler then supplies no default one.
  CDependencyList() = default;
  // A member-wise copy would take over the pointers in m_view, which would still lead into the
  // texts of the source list and dangle once that list changed or went away.
  CDependencyList(const CDependencyList&) = delete;
  CDependencyList& operator=(const CDependencyList&) = delete;
  void Set(const char* text);
  void Add(const char* text);
  // The index is unsigned, so a negative int passed in turns into a very large number and gives
  // null like any other index past the end. The pointer returned belongs to the list and holds
  // only until the texts change.
  const char* Get(unsigned int index) const { return index < Count() ? m_items[index].c_str() : nullptr; }
  // A null count is accepted and skipped. The count written is the number of texts, not the length
  // of the array: with 3 texts and a capacity of 8, the count is 3, entries 0 to 2 are texts and 3
  // to 7 are null. Callers should walk by the count, since no null entry is left when the texts
  // fill the capacity.
  char** GetAll(unsigned int* count) const {
    if (count) *count = Count();
    // The count is already written here, so an empty view gives null together with a count that is
    // still valid. The const_cast removes the const that data() has in a const method; the array
    // stays the list's property and is not the caller's to free.
    return m_view.empty() ? nullptr : const_cast<char**>(m_view.data());
  }
  unsigned int Count() const { return static_cast<unsigned int>(m_items.size()); }
  // This is the length of m_view, not the capacity() of either vector, so it must change together
  // with that array.
  unsigned int Capacity() const { return m_capacity; }
  void Clear();

 private:
  void Grow();
  void Refresh();

  // These strings own the characters and m_view holds only their addresses. Growing this vector
  // may move its strings, and a short string keeps its characters inside the string object itself,
  // so after a change here the view must be filled again before it is handed out.
  std::vector<std::string> m_items;
  std::vector<char*> m_view;  // m_capacity entries: the texts, then nulls
  // A new list has capacity 0 and an empty view, so GetAll gives null until entries are made.
  unsigned int m_capacity = 0;
};

// A record that is also its own list node: m_next links it to the next one and the caller holds
// the head pointer. With a single link, a record can stand in one list at a time. The dependency
// methods only forward to m_dependencies, whose rules on pointers and counts apply here as well.
class CFlashObjInfo {
 public:
  CFlashObjInfo() = default;
  // A copied record would carry the same m_next, so two records would lead into one tail and
  // deleting both lists would delete that tail twice. No move is declared either, so records are
  // handled by pointer and not stored by value in a container.
  CFlashObjInfo(const CFlashObjInfo&) = delete;
  CFlashObjInfo& operator=(const CFlashObjInfo&) = delete;
  virtual ~CFlashObjInfo();
  int AddMe2List(CFlashObjInfo** head) { return qv::detail::AppendRecord(this, head); }
  // Counts from this record onward, so it has to be called on the head to get the full length; on
  // the second of five records it can reach only four.
  int GetListCount() const { return qv::detail::CountRecords(this); }
  CFlashObjInfo* GetNext() const { return m_next; }

  void SetName(const char* s);
  const char* GetName() const { return m_name.Get(); }
  void SetRunFile(const char* s);
  const char* GetRunFile() const { return m_runFile.Get(); }
  void SetSrcPath(const char* s);
  const char* GetSrcPath() const { return m_srcPath.Get(); }
  void SetTrgDir(const char* s);
  const char* GetTrgDir() const { return m_trgDir.Get(); }
  void SetDependency(const char* s) { m_dependencies.Set(s); }
  void AddDependency(const char* s) { m_dependencies.Add(s); }
  const char* GetDependency(unsigned int i) const { return m_dependencies.Get(i); }
  // The array and its texts belong to this record. Fetch them again after SetDependency or
  // AddDependency, because a change of the texts can move them.
  char** GetDependencies(unsigned int* count) const { return m_dependencies.GetAll(count); }
  unsigned int GetDependencyCount() const { return m_dependencies.Count(); }
  unsigned int GetDependencyCapacity() const { return m_dependencies.Capacity(); }
  void SetPropDump(const char* s);
  const char* GetPropDump() const { return m_propDump.Get(); }

  // Public because the list helpers reach it through a member pointer. It starts null, which marks
  // a record with nothing after it.
  CFlashObjInfo* m_next = nullptr;

 private:
  qv::OwnedText m_name;
  qv::OwnedText m_runFile;
  qv::OwnedText m_srcPath;
  qv::OwnedText m_trgDir;
  CDependencyList m_dependencies;
  qv::OwnedText m_propDump;
};

// Built like the Flash record but with no shared base, so AddMe2List accepts only a head of this
// type and the two kinds are kept in separate lists. It has no accessor for the dependency
// capacity; callers work from the count.
class CScriptObjInfo {
 public:
  CScriptObjInfo() = default;
  CScriptObjInfo(const CScriptObjInfo&) = delete;
  CScriptObjInfo& operator=(const CScriptObjInfo&) = delete;
  virtual ~CScriptObjInfo();
  int AddMe2List(CScriptObjInfo** head) { return qv::detail::AppendRecord(this, head); }
  int GetListCount() const { return qv::detail::CountRecords(this); }
  CScriptObjInfo* GetNext() const { return m_next; }

  void SetName(const char* s);
  const char* GetName() const { return m_name.Get(); }
  void SetRunFile(const char* s);
  const char* GetRunFile() const { return m_runFile.Get(); }
  void SetDependency(const char* s) { m_dependencies.Set(s); }
  void AddDependency(const char* s) { m_dependencies.Add(s); }
  const char* GetDependency(unsigned int i) const { return m_dependencies.Get(i); }
  char** GetDependencies(unsigned int* count) const { return m_dependencies.GetAll(count); }
  unsigned int GetDependencyCount() const { return m_dependencies.Count(); }
  void SetPropDump(const char* s);
  const char* GetPropDump() const { return m_propDump.Get(); }
  void SetPkgExtractPath(const char* s);
  const char* GetPkgExtractPath() const { return m_pkgExtractPath.Get(); }

  CScriptObjInfo* m_next = nullptr;

 private:
  qv::OwnedText m_name;
  qv::OwnedText m_runFile;
  CDependencyList m_dependencies;
  qv::OwnedText m_propDump;
  qv::OwnedText m_pkgExtractPath;
};

// A list node with plain storage: the setters for numbers keep the value as given, with no range
// check, and no setter adjusts another field. Position and size each exist twice, as a fixed value
// and as a join, and the record does not decide which of them applies.
class CWidgetObj {
 public:
  CWidgetObj() = default;
  CWidgetObj(const CWidgetObj&) = delete;
  CWidgetObj& operator=(const CWidgetObj&) = delete;
  virtual ~CWidgetObj();
  int AddMe2List(CWidgetObj** head) { return qv::detail::AppendRecord(this, head); }
  int GetListCount() const { return qv::detail::CountRecords(this); }
  CWidgetObj* GetNext() const { return m_next; }
  // Over the list from this record: the lengths of the default paths of the
  // records that have one and no serial join.
  int GetTotalDefaultPathLen() const;

  void SetLeft(int v) { m_left = v; }
  int GetLeft() const { return m_left; }
  void SetTop(int v) { m_top = v; }
  int GetTop() const { return m_top; }
  void SetJoinLeft(int v) { m_joinLeft = v; }
  int GetJoinLeft() const { return m_joinLeft; }
  void SetJoinTop(int v) { m_joinTop = v; }
  int GetJoinTop() const { return m_joinTop; }
  void SetWidth(int v) { m_width = v; }
  int GetWidth() const { return m_width; }
  void SetHeight(int v) { m_height = v; }
  int GetHeight() const { return m_height; }
  void SetJoinWidth(int v) { m_joinWidth = v; }
  int GetJoinWidth() const { return m_joinWidth; }
  void SetJoinHeight(int v) { m_joinHeight = v; }
  int GetJoinHeight() const { return m_joinHeight; }
  // This value also affects GetTotalDefaultPathLen, which leaves out the default path of a record
  // with a serial join. Lengths computed before a change here are therefore out of date.
  void SetSerialJoin(int v) { m_serialJoin = v; }
  int GetSerialJoin() const { return m_serialJoin; }
  void SetTranslucent(int v) { m_translucent = v; }
  int GetTranslucent() const { return m_translucent; }
  void SetPopupMenuJoin(int v) { m_popupMenuJoin = v; }
  int GetPopupMenuJoin() const { return m_popupMenuJoin; }
  const char* SetDefaultPath(const char* s);
  const char* GetDefaultPath() const { return m_defaultPath.Get(); }

  CWidgetObj* m_next = nullptr;

 private:
  int m_left = 0, m_top = 0, m_joinLeft = 0, m_joinTop = 0;
  // A widget whose size is never set reports 320 by 240, while its position and joins report 0. A
  // size of 320 by 240 therefore does not show that a setter was called.
  int m_width = 320, m_height = 240, m_joinWidth = 0, m_joinHeight = 0;
  int m_serialJoin = 0, m_translucent = 0, m_popupMenuJoin = 0;
  qv::OwnedText m_defaultPath;
};

// A list node that carries the settings of one embedded application. Several settings come in
// pairs, a join and a default value, such as m_serialIPAddressJoin and m_defaultSerialIPAddress.
// Setting one half leaves the other alone, so both can be filled at once and the reader of the
// record has to choose between them.
class CEmbedAppObj {
 public:
  CEmbedAppObj() = default;
  CEmbedAppObj(const CEmbedAppObj&) = delete;
  CEmbedAppObj& operator=(const CEmbedAppObj&) = delete;
  virtual ~CEmbedAppObj();
  int AddMe2List(CEmbedAppObj** head) { return qv::detail::AppendRecord(this, head); }
  int GetListCount() const { return qv::detail::CountRecords(this); }
  CEmbedAppObj* GetNext() const { return m_next; }
  int GetTotalDefaultPathLen() const;
  // Over the list: the lengths of the default camera texts (address, user,
  // password, command) of the camera records whose own join is 0.
  int GetTotalDefaultMJPEGLen() const;

  // The parameter is one byte wide, so a larger int is cut to its low eight bits before it is
  // stored: 257 arrives as 1.
  void SetAppType(unsigned char v) { m_appType = v; }
  unsigned char GetAppType() const { return m_appType; }
  void SetLeft(int v) { m_left = v; }
  int GetLeft() const { return m_left; }
  void SetTop(int v) { m_top = v; }
  int GetTop() const { return m_top; }
  void SetWidth(int v) { m_width = v; }
  int GetWidth() const { return m_width; }
  void SetHeight(int v) { m_height = v; }
  int GetHeight() const { return m_height; }
  void SetJoinLeft(int v) { m_joinLeft = v; }
  int GetJoinLeft() const { return m_joinLeft; }
  void SetJoinTop(int v) { m_joinTop = v; }
  int GetJoinTop() const { return m_joinTop; }
  void SetJoinWidth(int v) { m_joinWidth = v; }
  int GetJoinWidth() const { return m_joinWidth; }
  void SetJoinHeight(int v) { m_joinHeight = v; }
  int GetJoinHeight() const { return m_joinHeight; }
  void SetTranslucent(int v) { m_translucent = v; }
  int GetTranslucent() const { return m_translucent; }
  void SetTransEffectInit(int v) { m_transEffectInit = v; }
  int GetTransEffectInit() const { return m_transEffectInit; }
  void SetTransEffectFinal(int v) { m_transEffectFinal = v; }
  int GetTransEffectFinal() const { return m_transEffectFinal; }
  void SetSerialJoin(int v) { m_serialJoin = v; }
  int GetSerialJoin() const { return m_serialJoin; }
  void SetOpenCloseAnalogJoin(int v) { m_openCloseAnalogJoin = v; }
  int GetOpenCloseAnalogJoin() const { return m_openCloseAnalogJoin; }
  void SetDigitalJoin(int v) { m_digitalJoin = v; }
  int GetDigitalJoin() const { return m_digitalJoin; }
  void SetFileDialogDigitalJoin(int v) { m_fileDialogDigitalJoin = v; }
  int GetFileDialogDigitalJoin() const { return m_fileDialogDigitalJoin; }
  void SetAnalogCameraTypeJoin(int v) { m_analogCameraTypeJoin = v; }
  int GetAnalogCameraTypeJoin() const { return m_analogCameraTypeJoin; }
  void SetSerialIPAddressJoin(int v) { m_serialIPAddressJoin = v; }
  int GetSerialIPAddressJoin() const { return m_serialIPAddressJoin; }
  void SetAnalogPortNumberJoin(int v) { m_analogPortNumberJoin = v; }
  int GetAnalogPortNumberJoin() const { return m_analogPortNumberJoin; }
  void SetAnalogVideoCompressionJoin(int v) { m_analogVideoCompressionJoin = v; }
  int GetAnalogVideoCompressionJoin() const { return m_analogVideoCompressionJoin; }
  void SetAnalogFPSJoin(int v) { m_analogFPSJoin = v; }
  int GetAnalogFPSJoin() const { return m_analogFPSJoin; }
  void SetAnalogBrightnessJoin(int v) { m_analogBrightnessJoin = v; }
  int GetAnalogBrightnessJoin() const { return m_analogBrightnessJoin; }
  void SetDigitalStretchToFitJoin(int v) { m_digitalStretchToFitJoin = v; }
  int GetDigitalStretchToFitJoin() const { return m_digitalStretchToFitJoin; }
  void SetSerialUsernameJoin(int v) { m_serialUsernameJoin = v; }
  int GetSerialUsernameJoin() const { return m_serialUsernameJoin; }
  void SetSerialPasswordJoin(int v) { m_serialPasswordJoin = v; }
  int GetSerialPasswordJoin() const { return m_serialPasswordJoin; }
  void SetSerialHTTPCommandJoin(int v) { m_serialHTTPCommandJoin = v; }
  int GetSerialHTTPCommandJoin() const { return m_serialHTTPCommandJoin; }
  // This flag and the button flags below are kept as the int given and not reduced to 0 or 1. If 2
  // is set, the getter returns 2, so callers should test for nonzero and not compare with 1.
  void SetHideTitleBar(int v) { m_hideTitleBar = v; }
  int IsHideTitleBar() const { return m_hideTitleBar; }
  void SetDisableMinButton(int v) { m_disableMinButton = v; }
  int IsDisableMinButton() const { return m_disableMinButton; }
  void SetDisableMaxButton(int v) { m_disableMaxButton = v; }
  int IsDisableMaxButton() const { return m_disableMaxButton; }
  void SetDisableCloseButton(int v) { m_disableCloseButton = v; }
  int IsDisableCloseButton() const { return m_disableCloseButton; }
  void SetDisableResizeButton(int v) { m_disableResizeButton = v; }
  int IsDisableResizeButton() const { return m_disableResizeButton; }
  void SetOpenCloseJoinType(int v) { m_openCloseJoinType = v; }
  int GetOpenCloseJoinType() const { return m_openCloseJoinType; }
  const char* SetDefaultPath(const char* s);
  const char* GetDefaultPath() const { return m_defaultPath.Get(); }
  void SetDisplayMode(int v) { m_displayMode = v; }
  int GetDisplayMode() const { return m_displayMode; }
  // The join belongs to the value in m_displayMode, and the two are stored independently. Callers
  // must use the name as it is spelled here, for the setter and the getter alike.
  void SetDiaplayModeJoin(int v) { m_displayModeJoin = v; }
  int GetDiaplayModeJoin() const { return m_displayModeJoin; }
  void SetAutoStart(int v) { m_autoStart = v; }
  int IsAutoStart() const { return m_autoStart; }
  void SetDefaultAnalogCameraType(int v) { m_defaultAnalogCameraType = v; }
  int GetDefaultAnalogCameraType() const { return m_defaultAnalogCameraType; }
  // The four camera texts are this one, the user name, the password and the command. Each counts
  // toward GetTotalDefaultMJPEGLen only while its own join is 0, so a change of a join alters that
  // total even if the text stays the same.
  const char* SetDefaultSerialIPAddress(const char* s);
  const char* GetDefaultSerialIPAddress() const { return m_defaultSerialIPAddress.Get(); }
  void SetDefaultAnalogPortNumber(int v) { m_defaultAnalogPortNumber = v; }
  int GetDefaultAnalogPortNumber() const { return m_defaultAnalogPortNumber; }
  void SetDefaultAnalogVideoCompression(int v) { m_defaultAnalogVideoCompression = v; }
  int GetDefaultAnalogVideoCompression() const { return m_defaultAnalogVideoCompression; }
  void SetDefaultAnalogFPS(int v) { m_defaultAnalogFPS = v; }
  int GetDefaultAnalogFPS() const { return m_defaultAnalogFPS; }
  void SetDefaultAnalogBrightness(int v) { m_defaultAnalogBrightness = v; }
  int GetDefaultAnalogBrightness() const { return m_defaultAnalogBrightness; }
  void SetDefaultDigitalStretchToFit(int v) { m_defaultDigitalStretchToFit = v; }
  int GetDefaultDigitalStretchToFit() const { return m_defaultDigitalStretchToFit; }
  const char* SetDefaultSerialUsername(const char* s);
  const char* GetDefaultSerialUsername() const { return m_defaultSerialUsername.Get(); }
  const char* SetDefaultSerialPassword(const char* s);
  const char* GetDefaultSerialPassword() const { return m_defaultSerialPassword.Get(); }
  const char* SetDefaultSerialHTTPCommand(const char* s);
  const char* GetDefaultSerialHTTPCommand() const { return m_defaultSerialHTTPCommand.Get(); }

  CEmbedAppObj* m_next = nullptr;

 private:
  unsigned char m_appType = 0;
  int m_left = 0, m_top = 0, m_width = 320, m_height = 240;
  int m_joinLeft = 0, m_joinTop = 0, m_joinWidth = 0, m_joinHeight = 0;
  int m_translucent = 0, m_transEffectInit = 0, m_transEffectFinal = 0;
  int m_serialJoin = 0, m_openCloseAnalogJoin = 0, m_digitalJoin = 0, m_fileDialogDigitalJoin = 0;
  int m_analogCameraTypeJoin = 0, m_serialIPAddressJoin = 0, m_analogPortNumberJoin = 0;
  int m_analogVideoCompressionJoin = 0, m_analogFPSJoin = 0, m_analogBrightnessJoin = 0;
  int m_digitalStretchToFitJoin = 0, m_serialUsernameJoin = 0, m_serialPasswordJoin = 0;
  int m_serialHTTPCommandJoin = 0;
  int m_hideTitleBar = 0, m_disableMinButton = 0, m_disableMaxButton = 0, m_disableCloseButton = 0;
  int m_disableResizeButton = 0;
  // Unlike the other joins and modes of this record, this one starts at 1, so a record on which
  // nothing was set does not report 0 here.
  int m_openCloseJoinType = 1;
  qv::OwnedText m_defaultPath;
  int m_displayMode = 0, m_displayModeJoin = 0, m_autoStart = 0, m_defaultAnalogCameraType = 0;
  qv::OwnedText m_defaultSerialIPAddress;
  int m_defaultAnalogPortNumber = 0, m_defaultAnalogVideoCompression = 0, m_defaultAnalogFPS = 0;
  int m_defaultAnalogBrightness = 0, m_defaultDigitalStretchToFit = 0;
  qv::OwnedText m_defaultSerialUsername;
  qv::OwnedText m_defaultSerialPassword;
  qv::OwnedText m_defaultSerialHTTPCommand;
};

// One forward entry of a sub-page reference's navigation: an owned list of
// ints, its length, a set mark, a value and a chain value (the next entry
// of the same direction is filled only when this one's is not 0).
struct _SUBREFFORWARDDATA {
  // The struct has no destructor, so dropping an entry does not free this array. In
  // CSubrefOffsetObject the ints live in m_forwardLists and this pointer only leads there.
  int* list;
  // The number of ints at list. The pointer carries no length of its own, so the two must be set
  // together.
  int listLength;
  int setMark;
  int valueA;
  int chainValue;
};

// Holds three separate sets of data for a sub-page reference: four enter lists with one shared
// count, a condition join and an index per direction, and a forward table per direction. The enter
// lists are kept as bare pointers, while the forward tables have their storage in vectors of this
// object.
class CSubrefOffsetObject {
 public:
  CSubrefOffsetObject() = default;
  // Copied tables would have entries whose list pointers still lead into the vectors of the source
  // object.
  CSubrefOffsetObject(const CSubrefOffsetObject&) = delete;
  CSubrefOffsetObject& operator=(const CSubrefOffsetObject&) = delete;
  virtual ~CSubrefOffsetObject();

  void SetFocusJoin(int v) { m_focusJoin = v; }
  int GetFocusJoin() const { return m_focusJoin; }
  // Only the pointers are stored, so the arrays must live as long as the getters are used. The
  // order is top, left, bottom, right, which differs from the left, top, right, bottom of a RECT,
  // and the compiler cannot notice a swap because all four have the same type. The length is not
  // passed here and must be given through SetEnterListCount.
  void SetEnterSubRefLists(int* top, int* left, int* bottom, int* right) {
    m_enterTop = top;
    m_enterLeft = left;
    m_enterBottom = bottom;
    m_enterRight = right;
  }
  int* GetEnterSubRefListT() const { return m_enterTop; }
  int* GetEnterSubRefListL() const { return m_enterLeft; }
  int* GetEnterSubRefListB() const { return m_enterBottom; }
  int* GetEnterSubRefListR() const { return m_enterRight; }
  void SetOffset(int v) { m_offset = v; }
  int GetOffset() const { return m_offset; }
  // The element count of the four enter lists.
  void SetEnterListCount(int v) { m_enterListCount = v; }
  int GetEnterListCount() const { return m_enterListCount; }
  // The forward condition join and forward index of a direction (0-3),
  // which the duplicated focus records of that direction take.
  void SetForwardValues(int direction, int conditionJoin, int forwardIndex);
  int GetForwardConditionJoin(int direction) const;
  int GetForwardIndex(int direction) const;

  static int* CopyIntList(int* old, const int* source, int count);
  // The count comes first and the direction second, the reverse of SetForwardValues and
  // GetSubrefForwardData, which begin with the direction. Both are ints, so swapped arguments
  // compile.
  void InitialSubrefForwardData(int count, int direction);
  // The argument order does not follow the fields of _SUBREFFORWARDDATA: the direction stands
  // between the list length and the chain value, and setMark comes after valueA. Six ints in a row
  // give no compile error when two are exchanged, so check calls against this line.
  void SetSubrefForwardDataForDir(int index, int listLength, int direction, int chainValue, int valueA, int setMark,
                                  const int* list);
  // The forward table of a direction (0-3) and its entry count.
  const _SUBREFFORWARDDATA* GetSubrefForwardData(int direction, int* count) const;

 private:
  // Table slot of a direction: tables are kept for directions 2, 1, 3, 0.
  static int SlotOf(int direction);
  // Takes a table slot and not a direction. With tables kept in the order 2, 1, 3, 0, direction 2
  // is slot 0, 1 is slot 1, 3 is slot 2 and 0 is slot 3. Only direction 1 has the same number in
  // both, so passing a direction here would reach the wrong table for the other three.
  void SetSubrefForwardData(int slot, int index, int listLength, int chainValue, int valueA, int setMark,
                            const int* list);

  int m_focusJoin = 0;
  int* m_enterTop = nullptr;
  int* m_enterLeft = nullptr;
  int* m_enterBottom = nullptr;
  int* m_enterRight = nullptr;
  int m_offset = 0;
  int m_enterListCount = 0;
  int m_forwardConditionJoin[4] = {0, 0, 0, 0};
  int m_forwardIndex[4] = {0, 0, 0, 0};
  // Per direction slot: the table handed out, and the lists its entries
  // point into.
  std::vector<_SUBREFFORWARDDATA> m_forward[4];
  // The inner vectors own the ints that the entries of m_forward point to. Growing the outer
  // vector moves the inner ones and keeps their buffers, but resizing or replacing an inner vector
  // can free its buffer, and the list pointer of its entry must then be set again.
  std::vector<std::vector<int>> m_forwardLists[4];
};

// One named list of images and a node in a chain through m_next. The per-image accessors take the
// image index last, and m_totalImages is the limit for it. The class has no method to add itself
// to a chain; CVerticalScrollingChildItem hands out its head pointer for that.
class CVerticalScrollingChildItemAoList {
 public:
  CVerticalScrollingChildItemAoList(int totalImages, int aoIndex);
  CVerticalScrollingChildItemAoList(const CVerticalScrollingChildItemAoList&) = delete;
  CVerticalScrollingChildItemAoList& operator=(const CVerticalScrollingChildItemAoList&) = delete;
  virtual ~CVerticalScrollingChildItemAoList();

  void SetTotalImages(int total, int aoIndex);
  int GetTotalImages() const { return m_totalImages; }
  // The parameter has no name and is ignored: the whole list has one index, so calls with and
  // without an argument give the same result.
  int GetAoIndex(int = 0) const { return m_aoIndex; }
  void SetIconImageRes(CImageResource* r, int i);
  CImageResource* GetIconImageRes(int i) const;
  void SetIconImageResName(const char* name, int i);
  const char* GetIconImageResName(int i) const;
  void SetAnimationLowValue(int v, int i);
  int GetAnimationLowValue(int i) const;
  void SetAnimationHighValue(int v, int i);
  int GetAnimationHighValue(int i) const;
  void SetImageIndex(int v, int i);
  int GetImageIndex(int i) const;
  void SetAOListName(const char* s);
  const char* GetAOListName() const { return m_listName.Get(); }
  // The name without '~' and spaces, up to its first '.'; a new string or
  // null.
  static char* GetFormatAOListName(const char* name);
  int FormatAOListName(const char* name);
  CVerticalScrollingChildItemAoList* LookupAoList(CVerticalScrollingChildItemAoList* head);
  void CopyAOList(const CVerticalScrollingChildItemAoList* source);
  void SetAnimationWidth(int v) { m_animationWidth = v; }
  int GetAnimationWidth() const { return m_animationWidth; }
  void SetAnimationHeight(int v) { m_animationHeight = v; }
  int GetAnimationHeight() const { return m_animationHeight; }
  // The used and maximum image counts are plain stored numbers. Neither changes m_totalImages or
  // the size of m_icons, so raising them does not make further image indexes valid.
  void SetUsedImages(int v) { m_usedImages = v; }
  int GetUsedImages() const { return m_usedImages; }
  void SetMaxImages(int v) { m_maxImages = v; }
  int GetMaxImages() const { return m_maxImages; }

  CVerticalScrollingChildItemAoList* m_next = nullptr;

 private:
  // With a total of 3 this accepts 0, 1 and 2; with a total of 0 it refuses any index. It tests
  // m_totalImages and not the size of m_icons, so the two must always change together, or an
  // accepted index could lie outside the vector.
  bool InRange(int i) const { return i >= 0 && i < m_totalImages; }
  // The name without '~' and spaces, up to its first '.'.
  static std::string FormattedAOListName(const char* name);

  // One image of the list.
  struct Image {
    // A bare pointer: removing an Image from the vector does not delete the resource it points to.
    CImageResource* resource = nullptr;
    qv::OwnedText name;
    int low = 0;
    int high = 0;
    int index = 0;
  };
  std::vector<Image> m_icons;
  int m_aoIndex = 0;
  int m_totalImages = 0;
  qv::OwnedText m_listName;
  int m_animationWidth = 0;
  int m_animationHeight = 0;
  int m_usedImages = 0;
  int m_maxImages = 0;
};

// One entry of a vertical scrolling list, with its texts, its joins and up to four icons. The icon
// settings lie in parallel arrays, so one icon is the same index across all of them. Each item
// also carries the head of its own chain of image lists in m_aoLists.
class CVerticalScrollingChildItem {
 public:
  // Sets the length of the icon arrays and the limit that Ok tests, so both follow when it
  // changes.
  static constexpr int kIcons = 4;

  CVerticalScrollingChildItem() = default;
  CVerticalScrollingChildItem(const CVerticalScrollingChildItem&) = delete;
  CVerticalScrollingChildItem& operator=(const CVerticalScrollingChildItem&) = delete;
  virtual ~CVerticalScrollingChildItem();

  // Drops the int that AppendRecord returns, whereas AddMe2List of the other records passes it on.
  void AddItem(CVerticalScrollingChildItem** head) { qv::detail::AppendRecord(this, head); }
  CVerticalScrollingChildItem* GetNext() const { return m_next; }
  // Returns a reference to the head pointer itself, so a caller can link in a first list or
  // replace the chain by assigning through it.
  CVerticalScrollingChildItemAoList*& AoLists() { return m_aoLists; }

  void SetText(const char* s);
  const char* GetText() const { return m_text.Get(); }
  void SetJoin(int v) { m_join = v; }
  int GetJoin() const { return m_join; }
  void SetPageFlip(const char* s);
  const char* GetPageFlip() const { return m_pageFlip.Get(); }
  void SetSerialJoin(int v) { m_serialJoin = v; }
  int GetSerialJoin() const { return m_serialJoin; }
  void SetSyncIconStates(int v) { m_syncIconStates = v; }
  int IsSyncIconStates() const { return m_syncIconStates; }
  // Indexed accessors take the icon index (0-3) last; other indexes are
  // ignored (setters) or give 0 or none (getters).
  void SetIconImageRes(CImageResource* r, int i);
  CImageResource* GetIconImageRes(int i) const { return Ok(i) ? m_iconImages[i] : nullptr; }
  void SetIconGraphicName(const char* s, int i);
  const char* GetIconGraphicName(int i) const { return Ok(i) ? m_iconNames[i].Get() : nullptr; }
  void SetIconPosition(const RECT& r, int i) {
    if (Ok(i)) m_iconPositions[i] = r;
  }
  // A reference has to refer to something, so an index outside 0 to 3 gives the rectangle of icon
  // 0 and not an empty one. The reference is writable: changing the result for index 4 changes
  // icon 0, so check the index before writing.
  RECT& GetIconPosition(int i) { return m_iconPositions[Ok(i) ? i : 0]; }
  void SetCompression(int v, int i) { SetAt(m_compression, v, i); }
  int GetCompression(int i) const { return GetAt(m_compression, i); }
  void SetDither(int v, int i) { SetAt(m_dither, v, i); }
  int IsDither(int i) const { return GetAt(m_dither, i); }
  void SetTransparentFlag(int v, int i) { SetAt(m_transparent, v, i); }
  int IsTransparentFlag(int i) const { return GetAt(m_transparent, i); }
  void SetDitherStyle(int v, int i) { SetAt(m_ditherStyle, v, i); }
  int GetDitherStyle(int i) const { return GetAt(m_ditherStyle, i); }
  void SetAOListIndex(int v, int i) { SetAt(m_aoListIndex, v, i); }
  int GetAOListIndex(int i) const { return GetAt(m_aoListIndex, i); }
  void SetAOListAnalogJoin(int v, int i) { SetAt(m_aoListAnalogJoin, v, i); }
  int GetAOListAnalogJoin(int i) const { return GetAt(m_aoListAnalogJoin, i); }
  void SetBleedColor(int v, int i) { SetAt(m_bleedColor, v, i); }
  int GetBleedColor(int i) const { return GetAt(m_bleedColor, i); }
  void SetPageFlipSlotNumber(int v) { m_pageFlipSlotNumber = v; }
  int GetPageFlipSlotNumber() const { return m_pageFlipSlotNumber; }

  CVerticalScrollingChildItem* m_next = nullptr;

 private:
  static bool Ok(int i) { return i >= 0 && i < kIcons; }
  // The index is tested against kIcons and not against the array passed, so the array must have at
  // least kIcons entries.
  static void SetAt(int* a, int v, int i) {
    if (Ok(i)) a[i] = v;
  }
  // An index out of range gives 0, the same as an entry that was never set or was set to 0; the
  // caller cannot tell these apart from the result.
  static int GetAt(const int* a, int i) { return Ok(i) ? a[i] : 0; }

  CVerticalScrollingChildItemAoList* m_aoLists = nullptr;
  qv::OwnedText m_text;
  int m_join = 0;
  qv::OwnedText m_pageFlip;
  int m_serialJoin = 0;
  int m_syncIconStates = 0;
  // Bare pointers that start null. Destroying the array does not delete the resources.
  CImageResource* m_iconImages[kIcons] = {};
  qv::OwnedText m_iconNames[kIcons];
  // RECT is a plain Windows struct without initialisers, so the braces are needed: they make the
  // four rectangles start as all zeros and not with undefined values.
  RECT m_iconPositions[kIcons] = {};
  int m_compression[kIcons] = {};
  int m_dither[kIcons] = {};
  int m_transparent[kIcons] = {};
  int m_ditherStyle[kIcons] = {};
  int m_aoListIndex[kIcons] = {};
  int m_aoListAnalogJoin[kIcons] = {};
  int m_bleedColor[kIcons] = {};
  int m_pageFlipSlotNumber = 0;
};
