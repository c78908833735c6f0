// The handheld-remote data file and its memory blocks.
#include "qvcompile/remotedata.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "qvcore/atomicfile.h"
#include "qvcore/byteorder.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdata.h"

namespace qv::remote {
namespace {

constexpr char kMagic[] = "ZDL500 DataFile v1.00";

// The symbol table of the radio codes: 64 rows of five symbols.
constexpr const char* kRows[64] = {
    "44343", "44433", "44442", "52344", "52434", "52443", "52524", "53244", "53334", "53343", "53352", "53424", "53433",
    "53442", "53523", "53532", "54234", "54243", "54252", "54324", "54333", "54342", "54423", "54432", "54522", "55224",
    "55233", "55242", "55323", "55332", "55422", "62235", "62244", "62253", "62325", "62334", "62343", "62352", "62424",
    "62433", "62442", "62523", "62532", "62622", "63225", "63234", "63243", "63252", "63324", "63333", "63342", "63423",
    "63432", "63522", "64224", "64233", "64242", "64323", "64332", "64422", "65223", "65232", "65322", "66222"};

// The fixed texts of the configuration block, from offset 151.
constexpr const char* kTexts[] = {
    "MAIN SETUPRECALFAV  READYGOOD FAILDP_ON P_OFF               SEND RECV RESETMAIN K-SET                        "
    "                     ",
    " PAGE1  PAGE2  PAGE3  PAGE4  PAGE5  MAIN  ",
    "PWR_ON   CH+    CH-   VOL+   VOL-   MUTE     1      2      3      4      5      6      7      8      9      0  "
    " PREV CH RIGHT  LEFT  SELECT   UP    DOWN   ENTER  +10    SKIP+  SKIP-  PLAY    REW    FF    STOP   PAUSE  GUIDE"
    "  MENU   INFO   EXIT  PWR_OFFPC-CONTWARNINGINITIAL                     ",
    "              SELECT BUTTON ENTER  NUMBER  PUNCH  FROM   PUNCH   TO                                              "
    "PRESS  SURE?  EDIT   NAME   PRESS  START  TABLE  FROM   MAIN  STEP    PAGE1 STEP    PAGE2 STEP    PAGE3 STEP    "
    "PAGE4 STEP    PAGE5 STEP    PAGE1 SELECT  PAGE2 SELECT  PAGE3 SELECT  PAGE4 SELECT  PAGE5 SELECT               "
    "              ",
    " SCAN   SAVED ` EXIT SECOND  SKIP-  FULL!  OVER! CANCEL! DELAY  .  SEC ERASE ERASED! SEND  RECEIVEWAITINGWARNING "
    "RESET                                                                       ",
    "SCAN LEARNFAV                                     ",
    "      SAVE                EXIT          DOWN    UP",
    "VOL   PLAYCH     NUM                              ",
    "ON                        SAVE                EXIT",
    "OFF  --                   SAVE                EXIT",
    "LEARN  FAVMACRO                               EXIT",
    "ALL    KEYDEVIC                               EXIT",
    "ALL  SURE?                                    EXIT",
    "ALL       KEY                                 EXIT",
    "ALL    KEY                                    EXIT",
    "SEND  RECV                                    EXIT",
    "ZN700ZN200                                    EXIT",
    "     START                                    EXIT",
    "OLD    NEW                                    EXIT",
    "ALL   PROG                                    EXIT"};

// Groups 0 to 19 are stored by slot, with the halves of each ten swapped. Number 20 must bypass
// the swap, which would turn it into 25. Callers filter out -1 first, because the swap would turn
// that into 4.
int GroupByte(int group) { return group >= 20 ? group : SwapHalves(group); }

}  // namespace

RemoteGroup::RemoteGroup() {
  for (auto& label : Labels) std::memcpy(label, "     ", 6);
}

void InitRemoteData(RemoteData& data) {
  // The count of favourites pages is the one value that survives the reset, so it is saved before
  // the whole struct is replaced.
  const int favPages = data.FavPageCount;
  data = RemoteData{};
  data.FavPageCount = favPages;
}

RemoteData FromProject(const CRemoteData& project, int favouritesGroup) {
  RemoteData d;
  InitRemoteData(d);
  d.IdWord = project.header[0];
  d.MainCount = project.header[4];
  d.FavPageCount = project.header[5];
  for (int g = 0; g < 20; ++g) {
    const auto& device = project.devices[static_cast<std::size_t>(g)];
    RemoteGroup& group = d.Groups[g];
    WriteFixedField(group.Name, device.label.GetString(), false);
    group.PageCount = device.pageCount;
    for (int i = 0; i < 40; ++i)
      WriteFixedField(group.Labels[i], device.names[static_cast<std::size_t>(i)].GetString(), false);
    // The project keeps the jumps as one flat list of group and page pairs: key 3 reads its group
    // from entry 6 and its page from entry 7. ToProject writes them back in the same order.
    for (int k = 0; k < 76; ++k) {
      group.Jumps[k].Group = device.learned[static_cast<std::size_t>(2 * k)];
      group.Jumps[k].Page = device.learned[static_cast<std::size_t>(2 * k + 1)];
    }
  }
  for (int f = 0; f < 50; ++f) {
    const auto& macro = project.macros[static_cast<std::size_t>(f)];
    WriteFixedField(d.Favorites[f].Name, macro.label.GetString(), false);
    d.Favorites[f].Group = macro.values[0];
    d.Favorites[f].Page = macro.values[1];
  }
  // The second ID goes into the code blocks of slots 10 to 19, whose code numbers repeat those of
  // slots 0 to 9. It is derived here and not stored by ToProject, so a later change of IdWord does
  // not update it.
  d.SecondId = d.IdWord + 1;
  d.FavGroup = favouritesGroup;
  // Bit 15 of the ID word being clear means radio: 0x0003 gives 1 and 0x8003 gives 0. The flag
  // chooses between the two code record builders.
  d.RfFlag = (d.IdWord & 0x8000) ? 0 : 1;
  return d;
}

void ToProject(const RemoteData& d, CRemoteData& project) {
  // Takes at most five characters, stopping early at a terminator. Padding spaces are kept, so a
  // padded name returns to the project with its trailing spaces.
  auto field = [](const char* text) { return CString(text, static_cast<int>(strnlen(text, 5))); };
  project.header[0] = d.IdWord;
  project.header[4] = d.MainCount;
  project.header[5] = d.FavPageCount;
  for (int g = 0; g < 20; ++g) {
    const RemoteGroup& group = d.Groups[g];
    auto& device = project.devices[static_cast<std::size_t>(g)];
    device.label = field(group.Name);
    // A page has ten labels, so the count is held to the number of pages the project's name array
    // can back.
    device.pageCount = std::clamp<int>(group.PageCount, 0, CRemoteData::kNamesPerDevice / 10);
    for (int i = 0; i < 40; ++i) device.names[static_cast<std::size_t>(i)] = field(group.Labels[i]);
    for (int k = 0; k < 76; ++k) {
      device.learned[static_cast<std::size_t>(2 * k)] = group.Jumps[k].Group;
      device.learned[static_cast<std::size_t>(2 * k + 1)] = group.Jumps[k].Page;
    }
  }
  for (int f = 0; f < 50; ++f) {
    auto& macro = project.macros[static_cast<std::size_t>(f)];
    macro.label = field(d.Favorites[f].Name);
    macro.values[0] = d.Favorites[f].Group;
    macro.values[1] = d.Favorites[f].Page;
  }
}

// Exchanges the first and second five within each ten: 3 gives 8, 8 gives 3 and 12 gives 17. For
// numbers from 0 up it is its own inverse, so the same call turns a group into its slot and a slot
// into its group.
int SwapHalves(int n) { return n - (n % 10) + ((n % 10) + 5) % 10; }

// Fills exactly five bytes and adds no terminator, since the fields in the blocks lie directly
// side by side. Null text leaves a blank field, and longer text is cut.
void CopyRemoteField(std::uint8_t* dst, const char* text) {
  std::memset(dst, ' ', 5);
  if (!text) return;
  const std::size_t n = std::min<std::size_t>(std::strlen(text), 5);
  std::memcpy(dst, text, n);
}

void WriteFixedField(char* field, std::size_t size, const char* text, bool rightAligned) {
  // Five characters and a terminator need six bytes; a smaller field is left untouched.
  if (!field || size < 6) return;
  std::memset(field, ' ', 5);
  field[5] = 0;
  const std::size_t n = text ? std::min<std::size_t>(std::strlen(text), 5) : 0;
  if (n == 0) return;
  // Right alignment moves only the start: "TV" becomes three spaces and "TV". Text of five or more
  // characters fills the field either way, from its first character.
  std::memcpy(field + (rightAligned ? 5 - n : 0), text, n);
}

// Packs the usable keys into 0 to 73 without gaps: keys 0 and 35 take 0 and 1, keys 1 to 23 take 2
// to 24, keys 26 to 34 take 25 to 33, and keys 36 to 75 take 34 to 73 with halves swapped, so key
// 36 gives 39 and key 41 gives 34. Keys 24 and 25 have no number, and callers must skip them.
int KeyNumber(int k) {
  if (k == 0) return 0;
  if (k == 35) return 1;
  if (k >= 1 && k <= 23) return k + 1;
  if (k == 24 || k == 25) return -1;
  if (k >= 26 && k <= 34) return k - 1;
  if (k >= 36 && k <= 75) return 34 + SwapHalves(k - 36);
  return -1;
}

void EncodeRfWord(unsigned w, std::uint8_t out[5]) {
  // Bits 0 to 5 choose the row for the high nibbles, bits 6 to 11 the row for the low nibbles, and
  // bits 12 and 13 rotate that second row. For 0x1001 the rows are "44433" and "44343" rotated by
  // one, giving 44 43 44 33 34 in hex. Higher bits are ignored.
  for (unsigned i = 0; i < 5; ++i)
    out[i] = static_cast<std::uint8_t>((kRows[w & 0x3F][i] - '0') * 16 +
                                       (kRows[(w >> 6) & 0x3F][(i + ((w >> 12) & 3)) % 5] - '0'));
}

std::vector<std::uint8_t> BuildRfCodeRecord(unsigned w) {
  std::vector<std::uint8_t> r(106, 0xFF);
  r[0] = 6;
  const std::uint8_t head[14] = {0x00, 0x50, 0x00, 0x00, 0x00, 0x4B, 0x00, 0x70, 0x00, 0x95, 0x00, 0xBA, 0x00, 0xE2};
  std::memcpy(&r[1], head, 14);
  r[15] = 0;
  r[16] = 41;
  std::uint8_t symbols[5];
  EncodeRfWord(w, symbols);
  // The five symbol bytes are repeated five times, filling bytes 17 to 41; the rest of the record
  // stays 0xFF.
  for (int k = 0; k < 5; ++k) std::memcpy(&r[static_cast<std::size_t>(17 + 5 * k)], symbols, 5);
  return r;
}

std::vector<std::uint8_t> BuildIrCodeRecord(unsigned w) {
  std::vector<std::uint8_t> r(106, 0xFF);
  const std::uint8_t head[10] = {0x03, 0x00, 0x69, 0x00, 0x32, 0x00, 0x64, 0x15, 0x15, 0x00};
  std::memcpy(r.data(), head, 10);
  // Only 14 bits are kept, matching the loop below, and a carry out of bit 13 is dropped. A word
  // of 5 becomes 0x3005.
  const unsigned frame = (w + 0x3000) & 0x3FFF;
  // Bi-phase half-bits: 1 is space then mark, 0 is mark then space.
  std::vector<int> half;
  for (int bit = 13; bit >= 0; --bit) {
    const bool one = (frame >> bit) & 1;
    half.push_back(one ? 0 : 1);
    half.push_back(one ? 1 : 0);
  }
  std::size_t at = 11;
  std::size_t i = 1;  // the first half-bit is skipped
  while (i < half.size() && at < r.size()) {
    // After each pulse the index stands on a mark again, so this branch can only run for a space
    // at the very start.
    if (half[i] == 0) {
      ++i;
      continue;
    }
    int mark = 1;
    // Each bit changes level in its middle, so a run of equal halves is never longer than two.
    // That is why one look ahead is enough to measure a mark, and likewise a space. The halves 1,
    // 1, 0, 1 give mark 2 and space 1, stored as 0x21.
    if (i + 1 < half.size() && half[i + 1] == 1) mark = 2;
    i += static_cast<std::size_t>(mark);
    int space = 1;
    const int next = i + 1 < half.size() ? half[i + 1] : 0;
    if (next == 0) space = 2;
    i += static_cast<std::size_t>(space);
    r[at++] = static_cast<std::uint8_t>(mark * 16 + space);
  }
  // The last space has no following mark to end it, so its length is set to 3 whatever the loop
  // measured. At least one pulse exists, because each of the 13 whole bits after the skipped half
  // contains a mark.
  r[at - 1] = static_cast<std::uint8_t>((r[at - 1] & 0xF0) | 3);
  // Holds the index of the last pulse byte. A word of 0 yields 13 pulses in bytes 11 to 23, so 23
  // is stored.
  r[10] = static_cast<std::uint8_t>(at - 1);
  return r;
}

// ---------------------------------------------------------------------------
// Blocks

CZN800DataBlock::CZN800DataBlock(std::int32_t address, std::int32_t length)
    : m_nAddress(address), m_nLength(length), m_buffer(static_cast<std::size_t>(length), 0xFF) {
  // Bytes 0 and 1 are reserved for the checksum and byte 2 holds the address in units of 0x1000,
  // so 0x28000 gives 0x28. Contents of the derived blocks therefore start at byte 3, and unwritten
  // bytes stay 0xFF.
  m_buffer[2] = static_cast<std::uint8_t>((address >> 12) & 0xFF);
}

void CZN800DataBlock::UpdateChecksum() {
  unsigned sum = 0x0852;
  // The sum starts at byte 2 to leave out its own two bytes, which makes repeated calls give the
  // same result. It covers the address byte and the 0xFF filling too.
  for (std::size_t i = 2; i < m_buffer.size(); ++i) sum = (sum + m_buffer[i]) & 0xFFFF;
  qv::StoreBE16(m_buffer.data(), static_cast<std::uint16_t>(sum));
}

const std::uint8_t* CZN800DataBlock::GetData() {
  if (m_buffer.empty()) return nullptr;
  // The checksum is renewed on each call, so edits made through Bytes() must come before it. The
  // returned pointer refers to the block's own buffer.
  UpdateChecksum();
  return m_buffer.data();
}

CZN800DataConfiguration::CZN800DataConfiguration(std::uint8_t radio) : CZN800DataBlock(0xA000, 8192) {
  std::uint8_t* b = Bytes();
  for (int i = 0; i <= 20; ++i) {
    b[3 + 2 * i] = static_cast<std::uint8_t>(0x20 | ((8 * i) & 0x1F));
    b[4 + 2 * i] = 0x00;
  }
  b[45] = 0x8F;
  // Twenty-one groups of five bytes end at offset 150, directly before the texts.
  for (int i = 0; i <= 20; ++i) std::memset(b + 46 + 5 * i, i, 5);
  std::size_t at = 151;
  for (const char* text : kTexts) {
    const std::size_t n = std::strlen(text);
    // The texts are joined without terminators, so changing the length of one shifts all the texts
    // after it and the zero byte at the end.
    std::memcpy(b + at, text, n);
    at += n;
  }
  b[at] = 0x00;  // at 1906
  // These page counts are defaults; BuildRemoteDataFile overwrites all 21 of them.
  for (int i = 0; i <= 20; ++i) b[2048 + i] = i < 10 ? 4 : 0;
  std::memset(b + 2069, ' ', 20);
  std::memset(b + 6069, ' ', 2);
  for (int i = 0; i <= 20; ++i) {
    b[7888 + 2 * i] = radio ? 0x80 : 0x7F;
    b[7889 + 2 * i] = radio ? 0x40 : 0x80;
  }
}

CZN800DataFavorites::CZN800DataFavorites(int, std::int32_t slot) : CZN800DataBlock(0xC000, 12288) {
  std::uint8_t* b = Bytes();
  b[3] = 5;
  std::memset(b + 4, ' ', 250);
  for (int i = 0; i < 50; ++i) {
    // Each favourite has a 190-byte record beginning with its source: the slot of the favourites
    // group, which the caller passes already swapped, and the record number. BuildRemoteDataFile
    // adds the target in the next two bytes, or leaves them 0xFF when there is none.
    b[254 + 190 * i] = static_cast<std::uint8_t>(slot | 0x80);
    b[255 + 190 * i] = static_cast<std::uint8_t>(i);
  }
}

// The address follows the swapped slot while the file lists these blocks in group order: group 0
// lies at 0x32000 and group 5 at 0x28000.
CZN800DataMacro::CZN800DataMacro(std::int32_t group)
    : CZN800DataBlock(0x28000 + 0x2000 * (group >= 20 ? group : SwapHalves(group)), 8192) {}

int CZN800DataMacro::SetKeyEntry(int keySlot, const std::uint8_t* bytes, int length) {
  int slot = -1;
  if (keySlot == 0)
    slot = 0;
  else if (keySlot == 35)
    slot = 1;
  else if (keySlot >= 36 && keySlot <= 75)
    slot = 2 + SwapHalves(keySlot - 36);
  // Only keys 0, 35 and 36 to 75 have a record; other keys return 0 and write nothing. The limit
  // of 190 keeps an entry from running into the next record, and the 42 records end within the
  // 8192 bytes.
  if (slot < 0 || !bytes || length <= 0 || length > 190) return 0;
  std::memcpy(Bytes() + 3 + 190 * slot, bytes, static_cast<std::size_t>(length));
  return length;
}

CZN800DataLearn::CZN800DataLearn(int slot, std::int32_t id, std::int32_t favouritesGroup, std::uint8_t radio)
    : CZN800DataBlock(0x52000 + 0x2000 * slot, 8192) {
  auto put = [&](int record, int number) {
    // The number takes the low ten bits and the low four bits of the ID lie above it, so the flag
    // in bit 15 of the ID word never reaches a code. The largest number used here is 833, which
    // fits in ten bits.
    const unsigned word = ((static_cast<unsigned>(id) & 0x0F) << 10) | static_cast<unsigned>(number);
    const std::vector<std::uint8_t> code = radio ? BuildRfCodeRecord(word) : BuildIrCodeRecord(word);
    std::memcpy(Bytes() + 3 + 106 * record, code.data(), code.size());
  };
  const int favSlot = favouritesGroup >= 20 ? favouritesGroup : SwapHalves(favouritesGroup);
  // The three kinds of block use separate number ranges: favourites 0 to 49, the main block 50 to
  // 83, and groups 84 to 93 for record 76 and 94 to 833 for keys. Changing one offset can make
  // codes collide.
  if (slot == 20) {
    for (int i = 0; i <= 35; ++i)
      if (i != 24 && i != 25) put(i, 50 + KeyNumber(i));
  } else if (slot == favSlot) {
    for (int i = 0; i < 50; ++i) put(i, SwapHalves(i));
  } else {
    const int g = SwapHalves(slot);
    // Each group takes 74 numbers, one per value of KeyNumber. Groups ten apart get the same
    // numbers and differ only by the ID passed in: key 0 of groups 2 and 12 is 242 in both.
    for (int i = 0; i <= 75; ++i)
      if (i != 24 && i != 25) put(i, 94 + 74 * (g % 10) + KeyNumber(i));
    put(76, 84 + (g % 10));
  }
}

void SetMacroEntry(const RemoteData& data, CZN800DataMacro& macro, int group, int k) {
  const KeyJump& jump = data.Groups[group].Jumps[k];
  // With either half of the jump unset, the key's record stays 0xFF.
  if (jump.Group == -1 || jump.Page == -1) return;
  // The entry is source group, source key, target group and target page. Key 36 of group 0 jumping
  // to page 1 of group 20 gives 85 29 94 A1 in hex.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(SwapHalves(group) | 0x80),
                                 static_cast<std::uint8_t>(k >= 36 && k <= 75 ? 36 + SwapHalves(k - 36) : k),
                                 static_cast<std::uint8_t>(GroupByte(jump.Group) | 0x80),
                                 static_cast<std::uint8_t>(jump.Page | 0xA0)};
  macro.SetKeyEntry(k, bytes, 4);
}

// ---------------------------------------------------------------------------
// The file

std::string CheckRemoteData(const RemoteData& d) {
  auto target = [](int group, int page, const std::string& what) -> std::string {
    // A jump with either half at -1 counts as unset and passes, just as the writers skip it. Group
    // 20 has pages 0 and 1, the others 0 to 3.
    if (group == -1 || page == -1) return "";
    if (group < 0 || group > 20 || page < 0 || (group == 20 ? page > 1 : page > 3))
      return what + " jumps to group " + std::to_string(group) + ", page " + std::to_string(page) +
             ", which the remote does not have.";
    return "";
  };
  // Bit 15 is masked off because it carries the radio choice and is not part of the ID.
  if ((d.IdWord & 0x7FFF) > 15) return "The remote ID " + std::to_string(d.IdWord & 0x7FFF) + " is outside 0 to 15.";
  if (d.MainCount < 1 || d.MainCount > 2)
    return "The remote has 1 or 2 main pages, not " + std::to_string(d.MainCount) + ".";
  if (d.FavGroup < 0 || d.FavGroup > 19)
    return "The favourites group " + std::to_string(d.FavGroup + 1) + " is outside the groups 1 to 20.";
  if (d.FavPageCount < 0 || d.FavPageCount > 5)
    return "The remote holds at most 5 favourites pages, not " + std::to_string(d.FavPageCount) + ".";
  for (int g = 0; g < 20; ++g) {
    if (d.Groups[g].PageCount < 0 || d.Groups[g].PageCount > 4)
      return "Group " + std::to_string(g + 1) + " has " + std::to_string(d.Groups[g].PageCount) +
             " pages; a group of the remote holds at most 4.";
    for (int k = 0; k < 76; ++k) {
      const std::string why =
          target(d.Groups[g].Jumps[k].Group, d.Groups[g].Jumps[k].Page, "A key of group " + std::to_string(g + 1));
      if (!why.empty()) return why;
    }
  }
  for (int f = 0; f < 50; ++f) {
    const std::string why = target(d.Favorites[f].Group, d.Favorites[f].Page, "Favourite " + std::to_string(f + 1));
    if (!why.empty()) return why;
  }
  return "";
}

namespace {

void AppendBlock(std::vector<std::uint8_t>& out, CZN800DataBlock& block) {
  // GetData must run before the bytes are copied, as it puts the checksum in place. The address
  // byte and page count go ahead of the block, which still contains the address byte itself.
  const std::uint8_t* data = block.GetData();
  out.push_back(data[2]);
  out.push_back(static_cast<std::uint8_t>(block.Pages()));
  out.insert(out.end(), data, data + block.Length());
}

}  // namespace

std::vector<std::uint8_t> BuildRemoteDataFile(const RemoteData& d) {
  // The signature is written without its terminating zero.
  std::vector<std::uint8_t> out(kMagic, kMagic + std::strlen(kMagic));
  CZN800DataConfiguration config(d.RfFlag);
  CZN800DataFavorites favourites(0, SwapHalves(d.FavGroup));
  std::uint8_t* c = config.Bytes();
  c[2068] = static_cast<std::uint8_t>(d.MainCount & 0xFF);
  for (int g = 0; g < 20; ++g) {
    const int slot = SwapHalves(g);
    // Names lie in rows of two, with items five apart as neighbours: group 2 is at 6089 and group
    // 7 at 6094. Labels and favourite names use the same arrangement.
    const int name = 6069 + 50 * (g / 10) + 10 * (g % 5) + 5 * ((g % 10) / 5);
    // The favourites group shows no pages and a blank name here, since its content comes from the
    // favourites block.
    if (g == d.FavGroup) {
      c[2048 + slot] = 0;
      std::memset(c + name, ' ', 5);
      continue;
    }
    c[2048 + slot] = static_cast<std::uint8_t>(d.Groups[g].PageCount & 0xFF);
    CopyRemoteField(c + name, d.Groups[g].Name);
    // Forty labels of five bytes fill 200 bytes per slot, so the labels of slot 19 end at 6068,
    // just before the names.
    for (int l = 0; l < 40; ++l)
      CopyRemoteField(c + 2069 + 200 * slot + 50 * (l / 10) + 10 * (l % 5) + 5 * ((l % 10) / 5), d.Groups[g].Labels[l]);
  }
  AppendBlock(out, config);
  std::uint8_t* f = favourites.Bytes();
  f[3] = static_cast<std::uint8_t>(d.FavPageCount & 0xFF);
  for (int i = 0; i < 50; ++i) {
    CopyRemoteField(f + 4 + 50 * (i / 10) + 10 * (i % 5) + 5 * ((i % 10) / 5), d.Favorites[i].Name);
    if (d.Favorites[i].Group == -1 || d.Favorites[i].Page == -1) continue;
    // The name keeps the favourite's own index, but the record uses the swapped one: favourite 3
    // has its target in record 8.
    const int r = SwapHalves(i);
    f[256 + 190 * r] = static_cast<std::uint8_t>(GroupByte(d.Favorites[i].Group) | 0x80);
    f[257 + 190 * r] = static_cast<std::uint8_t>(d.Favorites[i].Page | 0xA0);
  }
  AppendBlock(out, favourites);
  for (int g = 0; g < 20; ++g) {
    CZN800DataMacro macro(g);
    // These are exactly the keys that SetKeyEntry has records for.
    for (int k = 36; k <= 75; ++k) SetMacroEntry(d, macro, g, k);
    SetMacroEntry(d, macro, g, 35);
    SetMacroEntry(d, macro, g, 0);
    AppendBlock(out, macro);
  }
  const int favSlot = SwapHalves(d.FavGroup);
  for (int j = 0; j < 20; ++j) {
    // This loop counts slots, not groups. Slots 10 to 19 need the second ID to tell their codes
    // from those of slots 0 to 9, but the favourites slot keeps the first because its numbers are
    // its own. With favourites group 12, slot 17 is that exception.
    const std::int32_t id = j < 10 || j == favSlot ? d.IdWord : d.SecondId;
    CZN800DataLearn learn(j, id, d.FavGroup, d.RfFlag);
    AppendBlock(out, learn);
  }
  CZN800DataLearn main(20, d.IdWord, d.FavGroup, d.RfFlag);
  AppendBlock(out, main);
  return out;
}

bool WriteRemoteDataFile(const RemoteData& d, const char* path) {
  if (!path) return false;
  const std::vector<std::uint8_t> bytes = BuildRemoteDataFile(d);
  // An empty result counts as success; any error text is reduced to false. The view carries the
  // length, so zero bytes in the data do not end it early.
  return qv::WriteFileAtomically(qv::NativePath(path),
                                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
      .empty();
}

}  // namespace qv::remote
