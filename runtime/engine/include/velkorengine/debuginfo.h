// Debug views: debug mode and a snapshot of every join a project uses,
// with its value, as one buffer (the debug join list) that a host takes by
// deriving CDebugInfo and supplying ExportDebugJoinList.
//
// Debug join list (numbers big-endian):
//   analog section   length (32), then per entry join (32), value (16)
//   digital section  length (32), then per entry join (32), value (8; 0 on, 1 off)
//   serial section   length (32), then per entry join (32), text length n (16), n bytes
//   end              one zero byte, not counted in the length handed on
// Each section's length counts its own 4 length bytes.
#pragma once

#include <vector>

#include "qvcore/types.h"
#include "velkorcomm/containers.h"
#include "velkorengine/xjoin.h"

class CXEngine;

class CDebugJoinInfo : public CElement {
 public:
  CDebugJoinInfo() = default;
  CDebugJoinInfo(CXJoinAnalog* analog, CXJoinDigital* digital, CXJoinSerial* serial, int localCreate, int localUpdate);
  ~CDebugJoinInfo() override;

  CXJoinAnalog* GetXJoinAnalog() const { return m_pAnalog; }
  CXJoinDigital* GetXJoinDigital() const { return m_pDigital; }
  CXJoinSerial* GetXJoinSerial() const { return m_pSerial; }
  int IsLocalCreate() const { return m_localCreate; }
  int IsLocalUpdate() const { return m_localUpdate; }
  void SetLocalUpdateFlag(int on) { m_localUpdate = on; }
  int GetJoin() const;

 private:
  CXJoinAnalog* m_pAnalog = nullptr;
  CXJoinDigital* m_pDigital = nullptr;
  CXJoinSerial* m_pSerial = nullptr;
  int m_localCreate = 0;
  int m_localUpdate = 0;
};

class CDebugJoinList : public CListBase {
 public:
  CDebugJoinList() = default;
  // Inserts in join order; an entry whose join is there already is not
  // inserted (and stays the caller's). 1 when inserted.
  int InsertJoinEntryByOrder(CDebugJoinInfo* entry);
  CDebugJoinInfo* GetEntry(int join);
  void RemoveEntry(int join);
  unsigned long GetTextSize() const { return m_textSize; }
  void AddTextSize(unsigned long n) { m_textSize += n; }
  void AppendEntry(CDebugJoinInfo* entry) { AddTail(entry); }

 private:
  unsigned long m_textSize = 0;
};

class CDebugInfo {
 public:
  explicit CDebugInfo(CXEngine* engine);
  virtual ~CDebugInfo();
  CDebugInfo(const CDebugInfo&) = delete;
  CDebugInfo& operator=(const CDebugInfo&) = delete;

  int IsDebugMode() const { return m_debugMode; }
  virtual void SetDebugMode(int mode);
  virtual void InitDebugInfo();
  virtual void InitDebugJoinInfo();
  virtual int OnXDigital(int join, int value);
  virtual int OnXAnalog(int join, unsigned short value);
  virtual int OnXSerial(int, char*, int, int, int, int) { return 1; }
  virtual void WriteDebugJoinInfoDigital(char*& out);
  virtual void WriteDebugJoinInfoAnalog(char*& out);
  virtual void WriteDebugJoinInfoSerial(char*& out);

  CDebugJoinList* GetAnalogList() const { return m_pAnalog; }
  CDebugJoinList* GetDigitalList() const { return m_pDigital; }
  CDebugJoinList* GetSerialList() const { return m_pSerial; }
  unsigned long GetDigitalLength() const { return m_digitalLength; }
  unsigned long GetAnalogLength() const { return m_analogLength; }
  unsigned long GetSerialLength() const { return m_serialLength; }

 protected:
  // Where a host takes the snapshot; nothing here.
  virtual void ExportDebugJoinList(char* buffer, unsigned long length) {
    (void)buffer;
    (void)length;
  }
  virtual void BuildDebugJoinListAnalog();
  virtual void BuildDebugJoinListDigital();
  virtual void BuildDebugJoinListSerial();
  void CleanupJoinInfo();
  void CreateDebugJoinInfo(int join, int kind);

 private:
  // The size a snapshot needs now (the texts are measured when written, so
  // a text longer than when the lists were built still fits).
  unsigned long SnapshotSize() const;

  CXEngine* m_pEngine = nullptr;
  CDebugJoinList* m_pAnalog = nullptr;
  CDebugJoinList* m_pDigital = nullptr;
  CDebugJoinList* m_pSerial = nullptr;
  unsigned long m_digitalLength = 0;
  unsigned long m_analogLength = 0;
  unsigned long m_serialLength = 0;
  int m_debugMode = 0;
};
