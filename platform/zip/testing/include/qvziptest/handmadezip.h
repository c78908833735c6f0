// Zip archives made byte by byte for tests, as a hostile sender would make
// them: every field of an entry (its name, the sizes and checksum it
// declares, its method and flags) is given, independently of the bytes it
// really holds, so that a reader can be shown lies it must refuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvziptest {

struct HandmadeEntry {
  std::string name;
  std::vector<std::uint8_t> data;  // the bytes as stored (deflated already for method 8)
  std::uint16_t method = 0;
  std::uint64_t declaredSize = 0;  // the uncompressed size the archive claims
  std::uint32_t crc = 0;
  std::uint16_t flags = 0;
};

// An entry stored as it stands, declaring its true size and checksum.
HandmadeEntry StoredEntry(const std::string& name, const std::string& bytes);
// An entry deflated, declaring its true size and checksum.
HandmadeEntry DeflatedEntry(const std::string& name, const std::vector<std::uint8_t>& bytes);
// The same entry, claiming another uncompressed size (the checksum kept).
HandmadeEntry Declaring(HandmadeEntry entry, std::uint64_t declaredSize);

// The archive's bytes: local headers with their data, the central
// directory and its end record.
std::vector<std::uint8_t> MakeArchive(const std::vector<HandmadeEntry>& entries);
// Writes them to the file; false when it cannot be written.
bool WriteArchive(const std::string& path, const std::vector<HandmadeEntry>& entries);

// Writes a deflated archive of entries that hold only zero bytes, the given
// count of each, as python3's zipfile streams them from another process:
// archives that unpack to hundreds of megabytes without those bytes ever
// being in the test's memory. False when it could not be written.
bool WriteZeroArchive(const std::string& path, const std::vector<std::pair<std::string, std::uint64_t>>& entries);

}  // namespace qvziptest
