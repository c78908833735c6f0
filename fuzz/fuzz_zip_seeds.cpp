// Writes the seed inputs of the zip fuzz target: archives made here byte by
// byte (not by a zip library), so that each reaches one part of the format
// the reader must take apart: the end record and the central directory,
// local headers, stored and deflated data, data descriptors with and
// without their signature, the zip64 extra fields of both headers with the
// zip64 end record and its locator, the traditional password scheme,
// folders, links, comments, other extra fields, and names and sizes that
// must be refused.
//   fuzz_zip_seeds <folder>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void Put64(Bytes& b, std::uint64_t v) {
  Put32(b, static_cast<std::uint32_t>(v));
  Put32(b, static_cast<std::uint32_t>(v >> 32));
}
void PutText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
void PutBytes(Bytes& b, const Bytes& s) { b.insert(b.end(), s.begin(), s.end()); }

std::uint32_t Crc(const Bytes& data) {
  return static_cast<std::uint32_t>(::crc32(0L, data.data(), static_cast<uInt>(data.size())));
}

Bytes Deflate(const Bytes& data) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, static_cast<uLong>(data.size())) + 16);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The traditional password scheme of the format: three keys stirred by
// every plain byte, a twelve-byte header before the data.
class ZipCrypto {
 public:
  explicit ZipCrypto(const std::string& password) {
    for (char c : password) Update(static_cast<std::uint8_t>(c));
  }
  std::uint8_t Encrypt(std::uint8_t plain) {
    const std::uint32_t t = (m_keys[2] | 2) & 0xFFFF;
    const auto cipher = static_cast<std::uint8_t>(plain ^ static_cast<std::uint8_t>((t * (t ^ 1)) >> 8));
    Update(plain);
    return cipher;
  }

 private:
  static std::uint32_t CrcByte(std::uint32_t crc, std::uint8_t b) {
    const std::uint8_t byte[1] = {b};
    // zlib's crc32 over one byte, without its pre- and post-inversion.
    return ~static_cast<std::uint32_t>(::crc32(~crc & 0xFFFFFFFFu, byte, 1)) & 0xFFFFFFFFu;
  }
  void Update(std::uint8_t b) {
    m_keys[0] = CrcByte(m_keys[0], b);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
    m_keys[2] = CrcByte(m_keys[2], static_cast<std::uint8_t>(m_keys[1] >> 24));
  }
  std::uint32_t m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// One entry as the writer lays it out.
struct Item {
  std::string name;
  Bytes plain;              // the uncompressed bytes
  unsigned method = 0;      // 0 stored, 8 deflated
  bool descriptor = false;  // sizes and CRC after the data (flag bit 3)
  bool descriptorSignature = true;
  bool zip64 = false;                      // sizes and offset in zip64 extra fields
  bool encrypted = false;                  // the traditional password scheme, "password"
  bool utf8 = false;                       // flag bit 11
  std::uint32_t attributes = 0x81A40000u;  // a Unix regular file, 0644
  Bytes extra;                             // further extra fields of both headers
  std::string comment;
  // What the central directory says, when it lies (0xFFFFFFFF: the truth).
  std::uint32_t claimedSize = 0xFFFFFFFFu;
  std::uint32_t claimedCrc = 0xFFFFFFFFu;
};

constexpr std::uint32_t kDosTime = 0x5D937F6A;  // 2026-12-19 15:59:20, as the other seeds

Bytes Archive(const std::vector<Item>& items, const std::string& comment = "", bool zip64End = false) {
  Bytes out, central;
  for (const Item& item : items) {
    Bytes data = item.method == 8 ? Deflate(item.plain) : item.plain;
    const std::uint32_t crc = Crc(item.plain);
    if (item.encrypted) {
      ZipCrypto crypto("password");
      Bytes sealed;
      for (int i = 0; i < 11; ++i) sealed.push_back(crypto.Encrypt(static_cast<std::uint8_t>(0x5A + i)));
      // The last header byte is the CRC's high byte (the time's high byte
      // with a descriptor), which checks the password.
      sealed.push_back(crypto.Encrypt(static_cast<std::uint8_t>(item.descriptor ? (kDosTime >> 8) : (crc >> 24))));
      for (std::uint8_t b : data) sealed.push_back(crypto.Encrypt(b));
      data = sealed;
    }
    const std::uint64_t offset = out.size();
    unsigned flags = 0;
    if (item.encrypted) flags |= 1;
    if (item.descriptor) flags |= 8;
    if (item.utf8) flags |= 0x800;
    const unsigned needed = item.zip64 ? 45 : 20;
    // Local header.
    Put32(out, 0x04034b50);
    Put16(out, needed);
    Put16(out, flags);
    Put16(out, item.method);
    Put32(out, kDosTime);
    const bool later = item.descriptor;
    Put32(out, later ? 0 : crc);
    Bytes localExtra = item.extra;
    if (item.zip64) {
      Put32(out, 0xFFFFFFFFu);
      Put32(out, 0xFFFFFFFFu);
      Bytes z;
      Put16(z, 0x0001);
      Put16(z, 16);
      Put64(z, later ? 0 : item.plain.size());
      Put64(z, later ? 0 : data.size());
      localExtra.insert(localExtra.begin(), z.begin(), z.end());
    } else {
      Put32(out, later ? 0 : static_cast<std::uint32_t>(data.size()));
      Put32(out, later ? 0 : static_cast<std::uint32_t>(item.plain.size()));
    }
    Put16(out, static_cast<std::uint32_t>(item.name.size()));
    Put16(out, static_cast<std::uint32_t>(localExtra.size()));
    PutText(out, item.name);
    PutBytes(out, localExtra);
    PutBytes(out, data);
    if (item.descriptor) {
      if (item.descriptorSignature) Put32(out, 0x08074b50);
      Put32(out, crc);
      if (item.zip64) {
        Put64(out, data.size());
        Put64(out, item.plain.size());
      } else {
        Put32(out, static_cast<std::uint32_t>(data.size()));
        Put32(out, static_cast<std::uint32_t>(item.plain.size()));
      }
    }
    // Central directory header.
    Put32(central, 0x02014b50);
    Put16(central, 0x0314);  // made on Unix, version 2.0
    Put16(central, needed);
    Put16(central, flags);
    Put16(central, item.method);
    Put32(central, kDosTime);
    Put32(central, item.claimedCrc != 0xFFFFFFFFu ? item.claimedCrc : crc);
    Bytes centralExtra;
    if (item.zip64) {
      Put32(central, 0xFFFFFFFFu);
      Put32(central, 0xFFFFFFFFu);
      Put16(centralExtra, 0x0001);
      Put16(centralExtra, 24);
      Put64(centralExtra, item.plain.size());
      Put64(centralExtra, data.size());
      Put64(centralExtra, offset);
    } else {
      Put32(central, static_cast<std::uint32_t>(data.size()));
      Put32(central,
            item.claimedSize != 0xFFFFFFFFu ? item.claimedSize : static_cast<std::uint32_t>(item.plain.size()));
    }
    PutBytes(centralExtra, item.extra);
    Put16(central, static_cast<std::uint32_t>(item.name.size()));
    Put16(central, static_cast<std::uint32_t>(centralExtra.size()));
    Put16(central, static_cast<std::uint32_t>(item.comment.size()));
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    Put32(central, item.attributes);
    Put32(central, item.zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(offset));
    PutText(central, item.name);
    PutBytes(central, centralExtra);
    PutText(central, item.comment);
  }
  const std::uint64_t directoryAt = out.size();
  PutBytes(out, central);
  const std::uint64_t count = items.size();
  if (zip64End) {
    const std::uint64_t recordAt = out.size();
    Put32(out, 0x06064b50);
    Put64(out, 44);  // the record's size after this field
    Put16(out, 0x032D);
    Put16(out, 45);
    Put32(out, 0);
    Put32(out, 0);
    Put64(out, count);
    Put64(out, count);
    Put64(out, central.size());
    Put64(out, directoryAt);
    Put32(out, 0x07064b50);
    Put32(out, 0);
    Put64(out, recordAt);
    Put32(out, 1);
  }
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, zip64End ? 0xFFFF : static_cast<std::uint32_t>(count));
  Put16(out, zip64End ? 0xFFFF : static_cast<std::uint32_t>(count));
  Put32(out, zip64End ? 0xFFFFFFFFu : static_cast<std::uint32_t>(central.size()));
  Put32(out, zip64End ? 0xFFFFFFFFu : static_cast<std::uint32_t>(directoryAt));
  Put16(out, static_cast<std::uint32_t>(comment.size()));
  PutText(out, comment);
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A text that deflates well and is long enough for more than one block
// of output.
Bytes Pages(std::size_t lines) {
  std::string s;
  for (std::size_t i = 0; i < lines; ++i) s += "page " + std::to_string(i) + ": Main, Lights, Settings\n";
  return Text(s);
}

Item File(const std::string& name, Bytes plain, unsigned method = 0) {
  Item item;
  item.name = name;
  item.plain = std::move(plain);
  item.method = method;
  return item;
}

bool Write(const std::string& folder, const std::string& name, const Bytes& bytes) {
  std::FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_zip_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<std::pair<std::string, Bytes>> seeds;

  // The directory: stored and deflated entries in folders, a folder entry,
  // comments of the entry and the archive.
  {
    Item folderEntry = File("pages/", {});
    folderEntry.attributes = 0x41ED0010u;  // a Unix folder, 0755, and the DOS folder bit
    Item commented = File("pages/main.txt", Text("Main page\n"));
    commented.comment = "the first page";
    seeds.push_back({"directory.zip", Archive({folderEntry, commented, File("pages/lights.txt", Pages(40), 8),
                                               File("project.qvx", Bytes(300, 0x41), 8)},
                                              "made by hand")});
  }
  // Local headers with extra fields of their own: an extended time stamp
  // and a Unix owner field, and a UTF-8 name.
  {
    Item stamped = File("stamped.txt", Text("time stamped"));
    Put16(stamped.extra, 0x5455);
    Put16(stamped.extra, 5);
    stamped.extra.push_back(1);
    Put32(stamped.extra, 1797696000u);
    Put16(stamped.extra, 0x7875);
    Put16(stamped.extra, 11);
    stamped.extra.push_back(1);
    stamped.extra.push_back(4);
    Put32(stamped.extra, 1000);
    stamped.extra.push_back(4);
    Put32(stamped.extra, 1000);
    Item named = File("r\xC3\xA9sum\xC3\xA9.txt", Text("utf-8 name"), 8);
    named.utf8 = true;
    seeds.push_back({"local_headers.zip", Archive({stamped, named})});
  }
  // Data descriptors: with their signature after deflated data, without
  // it after stored data, and with zip64 sizes.
  {
    Item signed_ = File("described.txt", Pages(60), 8);
    signed_.descriptor = true;
    Item bare = File("bare.txt", Text("no signature before the descriptor"));
    bare.descriptor = true;
    bare.descriptorSignature = false;
    seeds.push_back({"data_descriptors.zip", Archive({signed_, bare})});
    Item wide = File("wide.txt", Pages(20), 8);
    wide.descriptor = true;
    wide.zip64 = true;
    seeds.push_back({"data_descriptor_zip64.zip", Archive({wide}, "", true)});
  }
  // Zip64: the extra fields of both headers and the zip64 end record with
  // its locator, for stored and deflated entries.
  {
    Item a = File("big/first.bin", Bytes(1000, 7));
    a.zip64 = true;
    Item b = File("big/second.txt", Pages(30), 8);
    b.zip64 = true;
    seeds.push_back({"zip64.zip", Archive({a, b}, "", true)});
    // A zip64 end record before an ordinary directory of 32-bit entries.
    seeds.push_back({"zip64_end_only.zip", Archive({File("plain.txt", Text("plain"))}, "", true)});
  }
  // The traditional password scheme ("password", the one the fuzz target
  // gives), stored and deflated, one with a descriptor.
  {
    Item sealed = File("sealed.txt", Text("secret text"));
    sealed.encrypted = true;
    Item sealedDeflated = File("sealed_pages.txt", Pages(25), 8);
    sealedDeflated.encrypted = true;
    sealedDeflated.descriptor = true;
    seeds.push_back({"encrypted.zip", Archive({sealed, sealedDeflated})});
  }
  // What must be refused: names that leave the folder, a link, sizes and a
  // checksum the directory gets wrong, more entries than the limit, and a
  // method that is not read.
  {
    Item link = File("link", Text("/etc/passwd"));
    link.attributes = 0xA1FF0000u;  // a Unix symbolic link
    seeds.push_back({"names.zip", Archive({File("../escape.txt", Text("out")), File("/etc/absolute.txt", Text("abs")),
                                           File("a/../../b.txt", Text("up")), File("C:\\drive.txt", Text("drive")),
                                           File("back\\slash.txt", Text("back")), link})});
    Item lying = File("lying.txt", Pages(10), 8);
    lying.claimedSize = 12;
    Item wrongCrc = File("wrong_crc.txt", Text("checksum"));
    wrongCrc.claimedCrc = 0x12345678u;
    Item bzip = File("bzip.txt", Text("not deflate"));
    bzip.method = 12;
    seeds.push_back({"wrong_sizes.zip", Archive({lying, wrongCrc, bzip})});
    std::vector<Item> many;
    for (int i = 0; i < 70; ++i) many.push_back(File("many/" + std::to_string(i) + ".txt", Text(std::to_string(i))));
    seeds.push_back({"many_entries.zip", Archive(many)});
  }
  // Nothing but the end record.
  seeds.push_back({"empty.zip", Archive({})});

  for (const auto& [name, bytes] : seeds)
    if (!Write(folder, name, bytes)) {
      std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
      return 1;
    }
  return 0;
}
