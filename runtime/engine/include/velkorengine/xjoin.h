// Join records and join lists.
//
// A join record binds one join number of one kind (digital, analog,
// serial) to one receiver, an object or a page, and holds the join's last
// value. The engine keeps one list per kind, sorted by join number, with
// one record per bound receiver; a received update is looked up by number
// and the run of records with that number is walked.
//
// Digital values hold the wire's low bit: 0 means on, 1 means off; a new
// record holds 1.
//
// CXJoinUpdateList is a separate helper for a client that wants join
// changes in batches: its own sorted lists of the joins it cares about,
// each value marked changed until OnUpdate hands it to the client.
//
// None of these classes takes a lock.
#pragma once

#include <vector>

#include "qvcore/types.h"

class CPageX;
class CObjX;

class CXJoin {
 public:
  // Kind numbers of New: 0 digital, 1 analog, 2, 18 and 21 serial; any
  // other kind gives a plain record without a value.
  enum : unsigned long { kDigital = 0, kAnalog = 1, kSerial = 18 };

  CXJoin() = default;
  virtual ~CXJoin() = default;
  CXJoin(const CXJoin&) = delete;
  CXJoin& operator=(const CXJoin&) = delete;

  // The record for the kind; null when memory runs out.
  static CXJoin* New(unsigned long kind);
  // Stores the five fields and returns 1; with page, object and user all
  // null the record is cleared (the special type kept) and 0 returned.
  virtual int Create(CPageX* page, CObjX* object, int join, void* user, int special);

  CPageX* GetPageX() const { return m_pPage; }
  CObjX* GetObjX() const { return m_pObj; }
  int GetJoin() const { return m_join; }
  void SetJoin(int join) { m_join = join; }
  int GetSpecialType() const { return m_special; }
  void* GetVoid() const { return m_pVoid; }

 private:
  CPageX* m_pPage = nullptr;
  CObjX* m_pObj = nullptr;
  int m_join = 0;
  void* m_pVoid = nullptr;
  int m_special = 0;
};

class CXJoinDigital : public CXJoin {
 public:
  int GetValue() const { return m_value; }
  void SetValue(int value) { m_value = value; }

 private:
  int m_value = 1;
};

class CXJoinAnalog : public CXJoin {
 public:
  unsigned short GetValue() const { return m_value; }
  void SetValue(unsigned short value) { m_value = value; }

 private:
  unsigned short m_value = 0;
};

class CXJoinSerial : public CXJoin {
 public:
  ~CXJoinSerial() override;
  // Replaces the text: size bytes (zero bytes inside are kept) followed by
  // three zero bytes; no buffer for a null text or a size of 0.
  void SetValue(const char* text, int size);
  // The buffer, null when there is none.
  char* GetValue() const { return m_pValue; }
  // Copies the bytes and three zero bytes into out (room for size + 3
  // bytes); nothing without a buffer. size is not written.
  void GetValue(char* out, int& size) const;
  int GetSize() const { return m_size; }
  // 0 when the held text equals text as zero-terminated strings (null and
  // empty count as equal), nonzero otherwise.
  int IsValueChanged(const char* text) const;

 private:
  char* m_pValue = nullptr;
  int m_size = 0;
};

// A sorted array of records. The list owns neither the records nor their
// order: whoever fills it frees them. The engine's arrays keep one slot
// more than the count, holding a null terminator.
class CXJoinList {
 public:
  CXJoinList() = default;
  virtual ~CXJoinList() = default;
  CXJoinList(const CXJoinList&) = delete;
  CXJoinList& operator=(const CXJoinList&) = delete;

  CXJoin** GetArray() { return m_slots.empty() ? nullptr : m_slots.data(); }
  CXJoin* const* GetArray() const { return m_slots.empty() ? nullptr : m_slots.data(); }
  int GetCount() const { return m_count; }
  // The record at index (null past the count).
  CXJoin* GetAt(int index) const { return index >= 0 && index < m_count ? m_slots[index] : nullptr; }
  std::vector<CXJoin*>& Slots() { return m_slots; }
  void SetCount(int count) { m_count = count; }

 private:
  std::vector<CXJoin*> m_slots;
  int m_count = 0;
};

// Join changes in batches for a client. The derived class maps incoming
// join numbers and receives the changed values on OnUpdate.
class CXJoinUpdateList {
 public:
  class CXJoinExt {
   public:
    virtual ~CXJoinExt() = default;
    int m_tag = 0;
    int m_sourceJoin = 0;
    int m_changed = 0;
  };
  class CXJoinDigitalExt : public CXJoinDigital, public CXJoinExt {};
  class CXJoinAnalogExt : public CXJoinAnalog, public CXJoinExt {};
  class CXJoinSerialExt : public CXJoinSerial, public CXJoinExt {};

  CXJoinUpdateList() = default;
  // Fresh records for the same join numbers as the source's lists.
  explicit CXJoinUpdateList(CXJoinUpdateList* source);
  virtual ~CXJoinUpdateList();
  CXJoinUpdateList(const CXJoinUpdateList&) = delete;
  CXJoinUpdateList& operator=(const CXJoinUpdateList&) = delete;

  // What a client supplies: a translation of incoming numbers (nonzero
  // when the join is to be handled as the number written to mapped) and
  // the handlers of changed values.
  virtual int MapAnalogJoin(int join, int* mapped, int tag) = 0;
  virtual int MapDigitalJoin(int join, int* mapped, int tag) = 0;
  virtual int MapSerialJoin(int join, int* mapped, int tag) = 0;
  virtual void OnAnalogJoinUpdate(int join, unsigned short value, int tag) = 0;
  virtual void OnDigitalJoinUpdate(int join, int value, int tag) = 0;
  virtual void OnSerialJoinUpdate(int join, char* text, int size, int tag) = 0;

  // Build one kind's list from n arrays of join numbers (each array is
  // left sorted) or by merging n join lists. 1 when made.
  int CreateXDigitalJoinList(int** arrays, int* counts, int n);
  int CreateXAnalogJoinList(int** arrays, int* counts, int n);
  int CreateXSerialJoinList(int** arrays, int* counts, int n);
  int CreateXDigitalJoinList(CXJoinList** lists, int n);
  int CreateXAnalogJoinList(CXJoinList** lists, int n);
  int CreateXSerialJoinList(CXJoinList** lists, int n);

  // Records one incoming value; 0 when the join is not in the list.
  int OnXDigital(int join, int value, int tag);
  int OnXAnalog(int join, unsigned short value, int tag);
  int OnXSerial(int join, char* text, int size, int tag, bool, bool);
  // Every join below 17000 goes back to off, 0 or no text, changed.
  int OnClearAllJoins(int tag);
  // Hands every changed value to the handlers, digital, analog, serial.
  int OnUpdate();

  CXJoinList* GetAnalogList() const { return m_pAnalog; }
  CXJoinList* GetDigitalList() const { return m_pDigital; }
  CXJoinList* GetSerialList() const { return m_pSerial; }

 protected:
  CXJoin* CreateJoin(unsigned long kind);
  CXJoin* DestroyJoin(CXJoin* join);
  // Index of a record with the number (any of equal ones), -1 when none.
  static int FindJoin(int join, CXJoin* const* array, int count);
  int Clean(CXJoinList** list);
  CXJoinList* CopyFromMultiple(int** arrays, int* counts, int n, unsigned long kind);
  CXJoinList* CopyFromMultiple(CXJoinList** lists, int n, unsigned long kind);
  void ResetDigitalList(int tag);
  void ResetAnalogList(int tag);
  void ResetSerialList(int tag);
  int OnUpdateDigitalList();
  int OnUpdateAnalogList();
  int OnUpdateSerialList();

 private:
  static CXJoinExt* Ext(CXJoin* j);
  int Record(CXJoinList* list, int join, int mapped, int mappedOk, int tag, CXJoin** found, int* source);

  CXJoinList* m_pAnalog = nullptr;
  CXJoinList* m_pDigital = nullptr;
  CXJoinList* m_pSerial = nullptr;
};
