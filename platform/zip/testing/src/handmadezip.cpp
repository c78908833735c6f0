#include "qvziptest/handmadezip.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include "qvcore/byteorder.h"
#include "qvzip/zip.h"

namespace qvziptest {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) { qv::AppendLE16(out, static_cast<std::uint16_t>(v)); }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) { qv::AppendLE32(out, v); }

std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  return static_cast<std::uint32_t>(::crc32_z(0, data, static_cast<z_size_t>(size)));
}

// The fields a local header and a central directory record share, from
// "version needed" on.
void PutCommon(std::vector<std::uint8_t>& out, const HandmadeEntry& e) {
  Put16(out, 20);
  Put16(out, e.flags);
  Put16(out, e.method);
  Put16(out, 0);     // time
  Put16(out, 0x21);  // date: 1 January 1980
  Put32(out, e.crc);
  Put32(out, static_cast<std::uint32_t>(e.data.size()));
  Put32(out, static_cast<std::uint32_t>(e.declaredSize));
  Put16(out, static_cast<std::uint32_t>(e.name.size()));
  Put16(out, 0);  // extra field
}

}  // namespace

HandmadeEntry StoredEntry(const std::string& name, const std::string& bytes) {
  HandmadeEntry e;
  e.name = name;
  e.data.assign(bytes.begin(), bytes.end());
  e.declaredSize = bytes.size();
  e.crc = Crc(e.data.data(), e.data.size());
  return e;
}

HandmadeEntry DeflatedEntry(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  qv::zip::DeflatedEntry deflated;
  qv::zip::DeflateEntry(bytes.data(), bytes.size(), deflated);
  HandmadeEntry e;
  e.name = name;
  e.data = std::move(deflated.data);
  e.method = 8;
  e.declaredSize = bytes.size();
  e.crc = deflated.crc;
  return e;
}

HandmadeEntry Declaring(HandmadeEntry entry, std::uint64_t declaredSize) {
  entry.declaredSize = declaredSize;
  return entry;
}

std::vector<std::uint8_t> MakeArchive(const std::vector<HandmadeEntry>& entries) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint32_t> offsets;
  for (const HandmadeEntry& e : entries) {
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    Put32(out, 0x04034b50u);
    PutCommon(out, e);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.data.begin(), e.data.end());
  }
  const std::uint32_t directory = static_cast<std::uint32_t>(out.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const HandmadeEntry& e = entries[i];
    Put32(out, 0x02014b50u);
    Put16(out, 20);  // made by
    PutCommon(out, e);
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, offsets[i]);
    out.insert(out.end(), e.name.begin(), e.name.end());
  }
  const std::uint32_t directorySize = static_cast<std::uint32_t>(out.size()) - directory;
  Put32(out, 0x06054b50u);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put32(out, directorySize);
  Put32(out, directory);
  Put16(out, 0);
  return out;
}

bool WriteArchive(const std::string& path, const std::vector<HandmadeEntry>& entries) {
  const std::vector<std::uint8_t> bytes = MakeArchive(entries);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool WriteZeroArchive(const std::string& path, const std::vector<std::pair<std::string, std::uint64_t>>& entries) {
  std::string command =
      "python3 -c \"import sys,zipfile\n"
      "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
      "chunk=bytes(1<<20)\n"
      "for spec in sys.argv[2:]:\n"
      "  name,size=spec.rsplit(':',1); size=int(size)\n"
      "  with z.open(name,'w') as f:\n"
      "    while size>0: n=min(size,len(chunk)); f.write(chunk[:n]); size-=n\n"
      "z.close()\" '" +
      path + "'";
  for (const auto& [name, size] : entries) command += " '" + name + ":" + std::to_string(size) + "'";
  return std::system(command.c_str()) == 0;
}

}  // namespace qvziptest
