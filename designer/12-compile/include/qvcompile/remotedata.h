// The handheld-remote data file: the programming image of a remote control
// (panel code 7) made from the project's remote record: a text magic and
// forty-three memory blocks (configuration, favourites, one macro block
// per device group, one learn block of key codes per group slot and the
// main page's hard keys), each with its load page, size and checksum.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CRemoteData;

namespace qv::remote {

struct KeyJump {
  std::int32_t Group = -1;
  std::int32_t Page = -1;
};
struct RemoteGroup {
  char Name[8] = {' ', ' ', ' ', ' ', ' ', 0, 0, 0};
  std::int32_t PageCount = 0;
  char Labels[40][6];
  KeyJump Jumps[76];
  RemoteGroup();
};
struct RemoteFavorite {
  char Name[8] = {' ', ' ', ' ', ' ', ' ', 0, 0, 0};
  std::int32_t Group = -1;
  std::int32_t Page = -1;
};
struct RemoteData {
  std::int32_t IdWord = 1;
  std::int32_t SecondId = 2;
  std::uint8_t RfFlag = 1;
  std::int32_t FavGroup = 19;
  std::int32_t MainCount = 2;
  std::int32_t FavPageCount = 1;
  RemoteGroup Groups[20];
  RemoteFavorite Favorites[50];
};

void InitRemoteData(RemoteData& data);
// The record of the project's remote data (the project's favourites
// group given separately), with the three fields the project file does not
// keep brought in line: the second ID, the favourites group and the radio
// flag from bit 15 of the ID.
RemoteData FromProject(const CRemoteData& project, int favouritesGroup);
// The other way: the record's groups (names, page counts, labels and
// jumps), favourites and the ID word, main-page and favourites-page counts
// into the project's form (five characters a text, as the fields hold them).
void ToProject(const RemoteData& record, CRemoteData& project);

// n - (n mod 10) + ((n mod 10) + 5) mod 10: the halves of each decade
// exchanged.
int SwapHalves(int n);
// Five bytes of spaces with the first five characters of the text over
// them; no terminator.
void CopyRemoteField(std::uint8_t* dst, const char* text);
// A five-character field with its zero, left- or right-aligned, in the
// first six bytes of a field of the given size (nothing when it is smaller).
void WriteFixedField(char* field, std::size_t size, const char* text, bool rightAligned);
template <std::size_t N>
void WriteFixedField(char (&field)[N], const char* text, bool rightAligned) {
  static_assert(N >= 6, "a fixed field holds five characters and a zero");
  WriteFixedField(field, N, text, rightAligned);
}

// The number of key slot k within a group (-1 for "SKIP+" and "SKIP-",
// which have none).
int KeyNumber(int keySlot);
// The 106-byte code records of a 14-bit code word.
std::vector<std::uint8_t> BuildRfCodeRecord(unsigned word);
std::vector<std::uint8_t> BuildIrCodeRecord(unsigned word);
void EncodeRfWord(unsigned word, std::uint8_t out[5]);

class CZN800DataBlock {
 public:
  CZN800DataBlock(std::int32_t address, std::int32_t length);
  virtual ~CZN800DataBlock() = default;
  CZN800DataBlock(const CZN800DataBlock&) = delete;
  CZN800DataBlock& operator=(const CZN800DataBlock&) = delete;
  // The finished block with its checksum.
  const std::uint8_t* GetData();
  void UpdateChecksum();
  std::int32_t Address() const { return m_nAddress; }
  std::int32_t Length() const { return m_nLength; }
  int Pages() const { return m_nLength / 4096; }
  std::uint8_t* Bytes() { return m_buffer.data(); }

 protected:
  std::int32_t m_nAddress;
  std::int32_t m_nLength;
  std::vector<std::uint8_t> m_buffer;
};

class CZN800DataConfiguration : public CZN800DataBlock {
 public:
  explicit CZN800DataConfiguration(std::uint8_t radio);
};
class CZN800DataFavorites : public CZN800DataBlock {
 public:
  CZN800DataFavorites(int unused, std::int32_t favouritesSlot);
};
class CZN800DataMacro : public CZN800DataBlock {
 public:
  explicit CZN800DataMacro(std::int32_t group);
  // Copies the bytes into the key slot's macro slot; the count copied, 0
  // for a key slot without one.
  int SetKeyEntry(int keySlot, const std::uint8_t* bytes, int length);
};
class CZN800DataLearn : public CZN800DataBlock {
 public:
  CZN800DataLearn(int slot, std::int32_t id, std::int32_t favouritesGroup, std::uint8_t radio);
};

void SetMacroEntry(const RemoteData& data, CZN800DataMacro& macro, int group, int keySlot);

// The reason the record does not fit the remote's memory ("" when it
// does): counts, groups, pages and the ID outside what the blocks hold.
std::string CheckRemoteData(const RemoteData& data);
// The whole file in memory.
std::vector<std::uint8_t> BuildRemoteDataFile(const RemoteData& data);
// Writes the file in one piece (a failed write leaves no cut file); true
// when all forty-three blocks were written.
bool WriteRemoteDataFile(const RemoteData& data, const char* path);

}  // namespace qv::remote
