/*
 * Builds zip archives in temporary folders and checks the library's writers, readers, deflaters
 * and unpackers against exact strings, bytes and folder listings. What the library writes is
 * judged by python3's zipfile and zlib, started through popen, so those tests need a POSIX shell
 * and python3 on the path. Archives with false sizes, wrong checksums or unknown methods come from
 * the handmade-entry helpers. Error texts are compared whole, so a changed wording in the library
 * fails here. The deflate tests build on each other: the plain deflate is the reference for an
 * entry of one piece, and the pieced deflate is the reference for the one that runs ahead.
 */
#include "qvzip/zip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "qvcore/pendingfiles.h"
#include "qvtest/testsupport.h"
#include "qvziptest/handmadezip.h"

namespace {

// The listing of an independent reader: "name size" lines from python3's
// zipfile, with each entry's "made by" version.
std::string PythonListing(const std::string& archive) {
  // The line break after the import is needed because Python takes no for loop after a semicolon.
  // The program stands in double quotes and the path in single quotes, so the path must hold no
  // single quote.
  const std::string cmd =
      "python3 -c \"import sys,zipfile\nfor i in zipfile.ZipFile(sys.argv[1]).infolist(): "
      "print(i.filename, i.file_size, i.create_version)\" '" +
      archive + "'";
  // Stays empty when the pipe cannot be opened or python3 fails before it prints, so a comparison
  // with a real listing then fails.
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    // A line longer than 255 characters arrives in several reads and is joined again by the
    // appending.
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

TEST(Zip, AnArchiveWrittenEntryByEntryIsReadBackByAnIndependentReader) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("a.zip");
  qv::zip::Writer w;
  ASSERT_TRUE(w.Open(archive));
  ASSERT_TRUE(w.AddBytes("one.txt", "hello", 5, 0));
  // The name goes in with backslashes and must come out with forward slashes; the entry has no
  // bytes at all, which must still give a listed entry of size 0.
  ASSERT_TRUE(w.AddBytes("swf\\images\\two.bin", "", 0, 0));
  ASSERT_TRUE(w.Close());
  // The last number on each line is the "made by" version, which the writer is expected to leave
  // at 0.
  EXPECT_EQ(PythonListing(archive), "one.txt 5 0\nswf/images/two.bin 0 0\n");

  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(archive, entries));
  // Asserted rather than expected, because the next lines index into the list.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "one.txt");
  EXPECT_EQ(entries[0].versionMadeBy, 0u);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::zip::ReadEntry(archive, "one.txt", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
}

TEST(Zip, EntriesAreAppendedToAnExistingArchive) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("a.zip");
  {
    // The block ends this writer's life before a second one opens the same file.
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(archive));
    ASSERT_TRUE(w.AddBytes("a", "1", 1, 0));
    ASSERT_TRUE(w.Close());
  }
  qv::zip::Writer w;
  // The second argument asks for appending: the listing below must show the old entry a first and
  // the new entry b behind it.
  ASSERT_TRUE(w.Open(archive, true));
  ASSERT_TRUE(w.AddBytes("b", "22", 2, 0));
  ASSERT_TRUE(w.Close());
  EXPECT_EQ(PythonListing(archive), "a 1 0\nb 2 0\n");
}

// Deleting entries rewrites the archive whole or not at all, and touches
// nothing else in its folder: not a file named like a working copy, not a
// link to the archive (the archive it leads to is rewritten).
TEST(Zip, DeletingEntriesReplacesTheArchiveWholeAndLeavesItsNeighbours) {
  struct Case {
    const char* name;
    std::vector<std::string> names;
    // Whether the deletion is asked for through a symbolic link instead of the archive's own path.
    bool viaLink;
    bool ok;
    std::string listing;  // the archive's entries after, "" when it is gone
    std::string error;    // with <a> for the archive's path
  };
  const std::vector<Case> cases = {
      {"one of two", {"a"}, false, true, "b 2 0\n", ""},
      {"through a link", {"b"}, true, true, "a 1 0\n", ""},
      {"every entry", {"a", "b"}, false, true, "", ""},
      {"none held", {"c"}, false, false, "a 1 0\nb 2 0\n", "The archive <a> holds none of the entries to delete."},
  };
  for (const Case& c : cases) {
    qvtest::TempDir dir;
    const std::string archive = dir.file("a.zip");
    {
      qv::zip::Writer w;
      ASSERT_TRUE(w.Open(archive));
      ASSERT_TRUE(w.AddBytes("a", "1", 1, 0));
      ASSERT_TRUE(w.AddBytes("b", "22", 2, 0));
      ASSERT_TRUE(w.Close());
    }
    // Taken before the call, so that a refused deletion can be shown to leave the archive
    // identical byte for byte.
    const std::vector<BYTE> before = qvtest::ReadFileBytes(archive);
    // Files that only look like the archive's working copies.
    for (const char* other : {"a.zip.tmp", ".a.zip.~1"}) qvtest::WriteFileBytes(dir.file(other), {'k', 'e', 'e', 'p'});
    std::string path = archive;
    if (c.viaLink) {
      path = dir.file("link.zip");
      // The link's target is relative and so resolves within the link's own folder, where a.zip
      // lies.
      std::filesystem::create_symlink("a.zip", path);
    }
    std::string error;
    // A count that no case ends with, so the check below also shows that the call sets it, to 0
    // when it fails.
    std::size_t kept = 99;
    EXPECT_EQ(qv::zip::DeleteEntries(path, c.names, &kept, &error), c.ok) << c.name;
    std::string expected = c.error;
    // The message is expected to name the path as the caller gave it, so the placeholder is filled
    // from path and not from archive.
    if (const std::size_t at = expected.find("<a>"); at != std::string::npos) expected.replace(at, 3, path);
    EXPECT_EQ(error, expected) << c.name;
    // Each listed entry ends in one line break, so "b 2 0\n" means 1 entry kept, and an empty
    // listing means 0.
    EXPECT_EQ(kept, c.ok ? std::count(c.listing.begin(), c.listing.end(), '\n') : 0) << c.name;
    // Deleting the last entries must remove the file itself; an archive without entries is not
    // left behind.
    if (c.listing.empty()) {
      EXPECT_FALSE(std::filesystem::exists(archive)) << c.name;
    } else {
      EXPECT_EQ(PythonListing(archive), c.listing) << c.name;
    }
    if (!c.ok) {
      EXPECT_TRUE(qvtest::ReadFileBytes(archive) == before) << c.name;
    }
    if (c.viaLink) {
      // The link must still be a link: replacing it with the rewritten file would break it off
      // from the archive.
      EXPECT_TRUE(std::filesystem::is_symlink(path)) << c.name;
    }
    for (const char* other : {"a.zip.tmp", ".a.zip.~1"})
      EXPECT_TRUE(qvtest::ReadFileBytes(dir.file(other)) == (std::vector<BYTE>{'k', 'e', 'e', 'p'})) << c.name << other;
    // The whole folder is listed so that a working copy left behind under any name is noticed.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file(""))) left.push_back(entry.path().filename());
    // A directory iterator gives no promised order, so both lists are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expectedLeft = {".a.zip.~1", "a.zip.tmp"};
    if (!c.listing.empty()) expectedLeft.push_back("a.zip");
    if (c.viaLink) expectedLeft.push_back("link.zip");
    std::sort(expectedLeft.begin(), expectedLeft.end());
    EXPECT_EQ(left, expectedLeft) << c.name;
  }
}

// The writer accepts names that climb out or start at the root, so it is the extraction that has
// to refuse them. Each name is tried by itself, and the good entry must still be extractable after
// the refusals.
TEST(Zip, ExtractionKeepsEntriesInsideTheTargetFolder) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("evil.zip");
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(archive));
    ASSERT_TRUE(w.AddBytes("../outside.txt", "x", 1, 0));
    ASSERT_TRUE(w.AddBytes("/abs.txt", "x", 1, 0));
    ASSERT_TRUE(w.AddBytes("sub/in.txt", "ok", 2, 0));
    ASSERT_TRUE(w.Close());
  }
  const std::string target = dir.file("out");
  std::string error;
  EXPECT_FALSE(qv::zip::ExtractEntry(archive, "../outside.txt", target, nullptr, &error));
  EXPECT_EQ(error, "The entry name ../outside.txt leaves the target folder; it is not extracted.");
  EXPECT_FALSE(qv::zip::ExtractEntry(archive, "/abs.txt", target));
  // From the folder out, ../outside.txt would land right here, beside the archive.
  EXPECT_FALSE(std::filesystem::exists(dir.file("outside.txt")));
  std::string written;
  // The test makes neither out nor out/sub, so the extraction has to create the folders on the
  // way.
  ASSERT_TRUE(qv::zip::ExtractEntry(archive, "sub/in.txt", target, &written));
  EXPECT_EQ(written, target + "/sub/in.txt");
}

TEST(Zip, AFileThatIsNoArchiveIsRefusedWithItsName) {
  qvtest::TempDir dir;
  // The bytes begin like a local file header, but no directory of entries follows. A check of the
  // first four bytes alone would take this for an archive.
  qvtest::WriteFileBytes(dir.file("bad.zip"), {'P', 'K', 3, 4, 0, 0});
  std::vector<qv::zip::Entry> entries;
  std::string error;
  EXPECT_FALSE(qv::zip::ListEntries(dir.file("bad.zip"), entries, &error));
  EXPECT_EQ(error, "The file " + dir.file("bad.zip") + " is not a readable archive.");
}

}  // namespace

namespace {

// The entry as python3's zipfile decrypts it with the password.
std::string PythonDecrypted(const std::string& archive, const std::string& entry, const std::string& password) {
  // The error output is dropped and the text is written only after the read has succeeded, so a
  // refused password gives an empty string. The three arguments stand in single quotes and must
  // hold none themselves.
  const std::string cmd =
      "python3 -c \"import sys,zipfile\nsys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("
      "sys.argv[2], pwd=sys.argv[3].encode()).decode())\" '" +
      archive + "' '" + entry + "' '" + password + "' 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// Reads in binary mode and appends by count, so zero bytes and line ends survive. A file that
// cannot be opened gives the same empty text as an empty file.
std::string ReadFileText(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

}  // namespace

// Encrypted and plain entries are mixed in one archive: one password must open the first two and
// must not get in the way of the plain one.
TEST(Zip, PasswordProtectedEntriesAreExtractedWithTheirPasswordOnly) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("builtin.zip");
  const std::string body(3000, 'x');
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(archive));
    ASSERT_TRUE(w.AddEncryptedBytes("Builtin.qvt", "template bytes", 14, 0, "583pondwhyr19", 1));
    ASSERT_TRUE(w.AddEncryptedBytes("images/a.bin", body.data(), body.size(), 0, "583pondwhyr19", 2));
    ASSERT_TRUE(w.AddBytes("readme.txt", "plain", 5, 0));
    ASSERT_TRUE(w.Close());
  }
  // An independent reader decrypts what was written.
  EXPECT_EQ(PythonDecrypted(archive, "Builtin.qvt", "583pondwhyr19"), "template bytes");
  // Shows that the bytes really are encrypted: a writer that ignored the password would store an
  // entry that python3 reads with any password.
  EXPECT_EQ(PythonDecrypted(archive, "Builtin.qvt", "wrong"), "");

  const std::string out = dir.file("out");
  std::vector<std::string> written;
  std::string error;
  ASSERT_TRUE(qv::zip::ExtractAll(archive, out, "583pondwhyr19", &written, &error)) << error;
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(ReadFileText(out + "/Builtin.qvt"), "template bytes");
  EXPECT_EQ(ReadFileText(out + "/images/a.bin"), body);
  EXPECT_EQ(ReadFileText(out + "/readme.txt"), "plain");

  // A wrong password fails on the first encrypted entry, and the message
  // does not carry either password.
  const std::string out2 = dir.file("out2");
  // Differs from the right password in its last character only.
  EXPECT_FALSE(qv::zip::ExtractAll(archive, out2, "583pondwhyr18", &written, &error));
  EXPECT_EQ(error, "The entry Builtin.qvt cannot be decrypted: the archive password does not match.");
  // The refused entry must leave no file behind, not even an empty or partly written one.
  EXPECT_FALSE(std::filesystem::exists(out2 + "/Builtin.qvt"));
}

TEST(Zip, ExtractingAllRefusesANameThatLeavesTheFolder) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("bad.zip");
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(archive));
    // A harmless entry comes first, so the refusal has to hold for the whole call and not just for
    // an archive that begins with a bad name.
    ASSERT_TRUE(w.AddBytes("ok.txt", "a", 1, 0));
    ASSERT_TRUE(w.AddBytes("../evil.txt", "b", 1, 0));
    ASSERT_TRUE(w.Close());
  }
  std::string error;
  EXPECT_FALSE(qv::zip::ExtractAll(archive, dir.file("x"), "", nullptr, &error));
  EXPECT_EQ(error, "The entry name ../evil.txt leaves the target folder; it is not extracted.");
  EXPECT_FALSE(std::filesystem::exists(dir.file("evil.txt")));
}

TEST(Zip, EntriesHoldTheDeflateStreamThatZlibMakesOfTheirBytes) {
  // An independent deflate of each entry's bytes (level 6, raw 15-bit
  // window, memory level 8) equals the stored data byte for byte, so the
  // archive is the one the archive library's own compression would write;
  // the CRC and sizes are checked by the reader.
  qvtest::TempDir dir;
  const std::string archive = dir.file("d.zip");
  std::string big;
  // The numbers run through all 10007 remainders before they repeat, which gives text that
  // compresses but not trivially. The first ones are 0, 7919, 5831 and 3743, with a line break
  // after each index divisible by 3. The largest product, 39999 * 7919, still fits in an int.
  for (int i = 0; i < 40000; ++i) big += std::to_string(i * 7919 % 10007) + (i % 3 ? "," : "\r\n");
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(archive));
    ASSERT_TRUE(w.AddBytes("empty", "", 0, 0));
    ASSERT_TRUE(w.AddBytes("small", "hello hello hello", 17, 0));
    ASSERT_TRUE(w.AddBytes("big", big.data(), big.size(), 0));
    // The same bytes as small, but after the big entry: state carried over from one entry to the
    // next would change this stream.
    ASSERT_TRUE(w.AddBytes("again", "hello hello hello", 17, 0));
    ASSERT_TRUE(w.Close());
  }
  // The stored data is found through the local header: 30 fixed bytes, then the name and the extra
  // field, whose lengths stand at offsets 26 and 28. For small, with 5 bytes of name and no extra
  // field, it would begin 35 bytes after the header's start.
  const std::string cmd =
      "python3 -c \"import sys,zipfile,zlib,struct\n"
      "f=open(sys.argv[1],'rb').read()\n"
      "z=zipfile.ZipFile(sys.argv[1])\n"
      "for i in z.infolist():\n"
      "  o=i.header_offset; n,m=struct.unpack('<HH',f[o+26:o+30]); s=o+30+n+m\n"
      "  c=zlib.compressobj(6,zlib.DEFLATED,-15,8,0); d=z.read(i.filename)\n"
      "  print(i.filename, f[s:s+i.compress_size]==c.compress(d)+c.flush(), i.CRC==zlib.crc32(d))\" '" +
      archive + "'";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  // The first True says that the streams are equal, the second that the recorded CRC is that of
  // the bytes.
  EXPECT_EQ(out, "empty True True\nsmall True True\nbig True True\nagain True True\n");
}

TEST(Zip, EntriesDeflatedTogetherOnWorkerThreadsMakeTheSameArchiveAsAddingThemOneByOne) {
  // Many entries of every size (none, small, one larger than the rest) so
  // that the threads share them out; written in the original order.
  std::vector<std::string> bodies;
  for (int i = 0; i < 60; ++i) {
    std::string b;
    // Body i has i * 97 letters from a to w, so the lengths run from 0 to 5723.
    for (int j = 0; j < i * 97; ++j) b += static_cast<char>('a' + (i * 31 + j * j) % 23);
    bodies.push_back(b);
  }
  // An empty body among filled ones, besides the empty body 0 at the start.
  bodies[7].clear();
  // Adds roughly 147,000 characters, so one thread is still busy with this body while others go on
  // to later ones.
  for (int i = 0; i < 30000; ++i) bodies[20] += std::to_string(i * 7919 % 10007) + ";";
  // One fixed time for all archives, since the entries' time fields are part of the bytes
  // compared.
  const std::time_t time = 1700000000;
  qvtest::TempDir dir;
  // Returns the finished archive's bytes; 0 threads means adding the bodies one by one. The checks
  // inside are EXPECT because a failing ASSERT returns without a value, which a lambda that
  // returns bytes cannot do.
  const auto write = [&](const std::string& archive, unsigned threads) {
    qv::zip::Writer w;
    EXPECT_TRUE(w.Open(archive));
    if (threads == 0) {
      for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_TRUE(w.AddBytes("e" + std::to_string(i), bodies[i].data(), bodies[i].size(), time));
    } else {
      std::vector<std::span<const std::uint8_t>> plain;
      // The spans only point into bodies, which must stay unchanged until the deflating is done.
      for (const std::string& b : bodies) plain.emplace_back(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
      std::vector<qv::zip::DeflatedEntry> deflated;
      qv::zip::DeflateEntries(plain, deflated, threads);
      EXPECT_EQ(deflated.size(), bodies.size());
      for (std::size_t i = 0; i < deflated.size(); ++i) {
        EXPECT_TRUE(deflated[i].ok) << i;
        // Names and order come from the index, so the order in which the threads finish must not
        // show in the archive.
        EXPECT_TRUE(w.AddDeflated("e" + std::to_string(i), deflated[i], time));
      }
    }
    EXPECT_TRUE(w.Close());
    return qvtest::ReadFileBytes(archive);
  };
  const std::vector<BYTE> one = write(dir.file("one.zip"), 0);
  // Without this, two unreadable archives could compare equal as two empty vectors.
  ASSERT_FALSE(one.empty());
  // The same file is written anew for each thread count, so opening without the append flag must
  // discard the old entries for the bytes to match.
  for (const unsigned threads : {1u, 2u, 4u, 8u}) EXPECT_EQ(write(dir.file("many.zip"), threads), one) << threads;
}

TEST(Zip, ALargeEntryDeflatedInPiecesIsTheStreamAnIndependentDeflaterMakesOfItsPieces) {
  // An independent model of the pieced stream: each piece deflated with the
  // 32 KiB before it as dictionary, flushed to a byte boundary, the last
  // one finished. Sizes around the piece's edges; the text repeats across
  // them so that the dictionary matters; every thread count gives the same.
  const std::size_t piece = qv::zip::kDeflatePiece;
  std::string text;
  // May run a little past the wanted length; each size below takes its exact part from the front.
  for (int i = 0; text.size() < 3 * piece + 5000; ++i) text += std::to_string(i * 7919 % 10007) + (i % 5 ? "," : "\n");
  qvtest::TempDir dir;
  const std::string raw = dir.file("raw.bin");
  // The range's end is at least 1, so an empty input still gets one round and yields a finished
  // empty stream. The first piece has no dictionary. Besides comparing the bytes, the script
  // inflates the stored stream as a whole: it must give the input back, reach its end and leave
  // nothing over.
  const std::string model =
      "python3 -c \"import sys,zlib\n"
      "d=open(sys.argv[1],'rb').read(); p=int(sys.argv[2]); s=open(sys.argv[3],'rb').read(); o=b''\n"
      "for a in range(0,max(len(d),1),p):\n"
      "  c=zlib.compressobj(6,zlib.DEFLATED,-15,8,0,**({'zdict':d[max(0,a-32768):a]} if a else {}))\n"
      "  o+=c.compress(d[a:a+p])+c.flush(zlib.Z_FINISH if a+p>=len(d) else zlib.Z_SYNC_FLUSH)\n"
      "u=zlib.decompressobj(-15); back=u.decompress(s)\n"
      "print(s==o, back==d, u.eof, len(u.unused_data))\" '" +
      raw + "' " + std::to_string(piece) + " '" + dir.file("stored.bin") + "'";
  // These sizes make one piece three times, then two pieces with a single byte in the second, then
  // three and four pieces.
  for (const std::size_t size : {std::size_t{0}, std::size_t{17}, piece, piece + 1, 2 * piece + 77, 3 * piece + 5000}) {
    const std::string body = text.substr(0, size);
    {
      // Closed before the script runs, so that the buffered bytes are in the file when python3
      // reads it.
      std::FILE* f = std::fopen(raw.c_str(), "wb");
      ASSERT_TRUE(f);
      std::fwrite(body.data(), 1, body.size(), f);
      std::fclose(f);
    }
    // The same bytes deflated in one go: the reference for the checksum at every size, and for the
    // data while a single piece is enough.
    qv::zip::DeflatedEntry single;
    ASSERT_TRUE(qv::zip::DeflateEntry(body.data(), body.size(), single));
    std::vector<std::uint8_t> first;
    for (const unsigned threads : {1u, 3u, 8u}) {
      qv::zip::DeflatedEntry pieced;
      ASSERT_TRUE(qv::zip::DeflateEntryInPieces(body.data(), body.size(), pieced, threads)) << size;
      EXPECT_TRUE(pieced.ok);
      EXPECT_EQ(pieced.size, body.size());
      EXPECT_EQ(pieced.crc, single.crc) << size;
      // Beyond one piece the streams may differ, because the flush between pieces adds bytes that
      // a single run does not have.
      if (size <= piece) {
        EXPECT_EQ(pieced.data, single.data) << size;
      }
      // One thread comes first in the list and sets the reference that the runs with 3 and 8
      // threads must match; it is also the stream that the script judges.
      if (threads == 1u) first = pieced.data;
      EXPECT_EQ(pieced.data, first) << size << " on " << threads;
    }
    {
      std::FILE* f = std::fopen(dir.file("stored.bin").c_str(), "wb");
      ASSERT_TRUE(f);
      std::fwrite(first.data(), 1, first.size(), f);
      std::fclose(f);
    }
    std::string out;
    if (FILE* p = popen(model.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    EXPECT_EQ(out, "True True True 0\n") << size;
  }
}

TEST(Zip, AnEntryDeflatedAheadIsTheEntryThePiecedDeflateMakesWhileItsBytesStayReadable) {
  // Sizes of no piece, one piece and several; the bytes are read (as a
  // compile writes them to its file) while the threads deflate them. An
  // entry given up before it is finished is waited for and freed.
  const std::size_t piece = qv::zip::kDeflatePiece;
  std::vector<std::uint8_t> text;
  // Runs until the text covers the largest size below; body then cuts out exactly the wanted
  // number of bytes.
  for (int i = 0; text.size() < 4 * piece + 333; ++i)
    for (const char c : std::to_string(i * 7919 % 10007) + (i % 7 ? ";" : "\n"))
      text.push_back(static_cast<std::uint8_t>(c));
  for (const std::size_t size : {std::size_t{0}, std::size_t{5}, piece, 4 * piece + 333}) {
    const std::vector<std::uint8_t> body(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
    qv::zip::DeflatedEntry expected;
    ASSERT_TRUE(qv::zip::DeflateEntryInPieces(body.data(), body.size(), expected, 3));
    // With 0 threads as well, the result must be complete and the same.
    for (const unsigned threads : {0u, 1u, 3u}) {
      // The body is const, so its bytes cannot be moved out of it and it remains valid for the
      // comparison on the next line.
      qv::zip::DeflateAhead ahead(body, threads);
      EXPECT_EQ(ahead.Bytes(), body) << size;
      // A reference into ahead, so it is good only as long as ahead lives; a second call must give
      // the same object and not a new copy.
      const qv::zip::DeflatedEntry& entry = ahead.Finish();
      EXPECT_TRUE(entry.ok) << size;
      EXPECT_EQ(entry.size, size);
      EXPECT_EQ(entry.crc, expected.crc) << size;
      EXPECT_EQ(entry.data, expected.data) << size << " on " << threads;
      EXPECT_EQ(&ahead.Finish(), &entry);  // once finished, the same entry again
    }
    // Destroyed at the end of this round without a call to Finish, and before body, which was
    // declared earlier.
    qv::zip::DeflateAhead abandoned(body, 2);
  }
}

TEST(Zip, AnEntryThatWasNotCompressedFailsWithItsName) {
  qvtest::TempDir dir;
  qv::zip::Writer w;
  ASSERT_TRUE(w.Open(dir.file("a.zip")));
  // A default-made entry holds no result of a deflate. The refusal names it with forward slashes,
  // the form in which names are stored.
  EXPECT_FALSE(w.AddDeflated("sub\\x.bin", qv::zip::DeflatedEntry{}, 0));
  EXPECT_EQ(w.Error(), "The entry sub/x.bin cannot be compressed.");
  // The refused entry must not spoil the writer: the archive can still be filled and closed, and
  // it lists y alone.
  ASSERT_TRUE(w.AddBytes("y", "y", 1, 0));
  ASSERT_TRUE(w.Close());
  EXPECT_EQ(PythonListing(dir.file("a.zip")), "y 1 0\n");
}

namespace {

namespace fs = std::filesystem;
using qvziptest::Declaring;
using qvziptest::DeflatedEntry;
using qvziptest::StoredEntry;

std::vector<std::uint8_t> Zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }

// Every path below the folder, relative to it, sorted.
std::vector<std::string> Contents(const fs::path& folder) {
  // Folders are listed too, as in "sub" and "sub/mine.txt". A folder that does not exist gives the
  // same empty list as an empty one.
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::exists(folder, ec)) return out;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec))
    out.push_back(fs::relative(e.path(), folder).string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(ZipUnpacking, AnArchiveOverTheLimitsIsRefusedBeforeAnythingIsWritten) {
  // The directory is judged as declared: the count of entries, one entry's
  // size and all of them together.
  struct Case {
    const char* what;
    qv::zip::Limits limits;
    std::vector<qvziptest::HandmadeEntry> entries;
    std::string error;  // after the archive's path where it names it
  };
  qvtest::TempDir dir;
  const std::string archive = dir.file("big.zip");
  // Lowers the entry count only; the other limits keep their defaults, as in the cases that pass
  // empty limits.
  qv::zip::Limits three;
  three.maxEntries = 3;
  // The large sizes are only declared, while the data is at most 1000 zeros, so a refusal must
  // come from the directory alone. In the last case 200 MiB and 100 MiB each stay under the
  // 268435456 bytes (256 MiB) allowed, but their sum of 300 MiB does not.
  const std::vector<Case> cases = {
      {"too many entries",
       three,
       {StoredEntry("a", "1"), StoredEntry("b", "2"), StoredEntry("c", "3"), StoredEntry("d", "4")},
       "The archive " + archive + " holds 4 entries; at most 3 are unpacked."},
      {"one entry too large",
       {},
       {StoredEntry("small", "x"), Declaring(DeflatedEntry("huge", Zeros(1000)), 1ull << 30)},
       "The entry huge declares 1073741824 bytes; at most 268435456 are unpacked from one entry."},
      {"all of them too large",
       {},
       {Declaring(DeflatedEntry("a", Zeros(10)), 200u << 20), Declaring(DeflatedEntry("b", Zeros(10)), 100u << 20)},
       "The archive " + archive + " unpacks to more than 268435456 bytes."},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(qvziptest::WriteArchive(archive, c.entries)) << c.what;
    std::string error;
    const std::string out = dir.file("out");
    EXPECT_FALSE(qv::zip::ExtractAll(archive, out, "", nullptr, &error, c.limits)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    // Not even the target folder may be made for an archive that is refused.
    EXPECT_FALSE(fs::exists(out)) << c.what;
  }
}

TEST(ZipUnpacking, AnEntryThatDeclaresLessThanItHoldsIsRefusedAndNothingOfTheArchiveStays) {
  // A zip bomb: a few kilobytes that inflate to 64 MiB, declaring 1000 bytes.
  qvtest::TempDir dir;
  const std::string archive = dir.file("bomb.zip");
  // The declared 1000 bytes pass the limits, so the excess can be noticed only while inflating.
  // The entry stands last, when the two good ones before it have already had their turn.
  ASSERT_TRUE(
      qvziptest::WriteArchive(archive, {StoredEntry("first.txt", "fine"), StoredEntry("sub/second.txt", "fine too"),
                                        Declaring(DeflatedEntry("sub/bomb.bin", Zeros(64u << 20)), 1000)}));
  std::string error;
  const std::string out = dir.file("out");
  EXPECT_FALSE(qv::zip::ExtractAll(archive, out, "", nullptr, &error));
  EXPECT_EQ(error, "The entry sub/bomb.bin holds more than the 1000 bytes it declares.");
  // Because folders are listed as well, a leftover empty sub would fail here just as a leftover
  // file would.
  EXPECT_EQ(Contents(out), std::vector<std::string>{});
}

TEST(ZipUnpacking, EntriesThatAreShortOrDamagedAreRefused) {
  struct Case {
    const char* what;
    qvziptest::HandmadeEntry entry;
    std::string error;
  };
  auto badCrc = StoredEntry("crc.txt", "hello");
  // One flipped bit in the recorded checksum; the data itself stays good.
  badCrc.crc ^= 1;
  auto garbage = DeflatedEntry("garbage.bin", Zeros(100));
  // Keeps the compressed length but fills it with ones. The first block then has type 3, which
  // deflate reserves, so inflating fails at once.
  garbage.data.assign(garbage.data.size(), 0xFF);
  auto unknown = StoredEntry("bzip.bin", "x");
  // Only the method number changes; the data is never meant to be decoded.
  unknown.method = 12;
  const std::vector<Case> cases = {
      {"fewer bytes than declared", Declaring(DeflatedEntry("short.bin", Zeros(100)), 200),
       "The entry short.bin is damaged."},
      {"another checksum", badCrc, "The entry crc.txt is damaged."},
      {"no deflate stream", garbage, "The entry garbage.bin is damaged."},
      {"another method", unknown, "The entry bzip.bin is stored in a way this program cannot read."},
  };
  qvtest::TempDir dir;
  for (const Case& c : cases) {
    const std::string archive = dir.file("bad.zip");
    ASSERT_TRUE(qvziptest::WriteArchive(archive, {StoredEntry("ok.txt", "ok"), c.entry})) << c.what;
    std::string error;
    EXPECT_FALSE(qv::zip::ExtractAll(archive, dir.file("out"), "", nullptr, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(Contents(dir.file("out")), std::vector<std::string>{}) << c.what;
    std::vector<std::uint8_t> bytes;
    // Reading a single entry into memory must refuse with the same words as the extraction. The
    // limit of 1 MiB is far above these entries, so it cannot be the reason.
    EXPECT_FALSE(qv::zip::ReadEntry(archive, c.entry.name, bytes, 1u << 20, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(ZipUnpacking, FilesThatWereThereAreReplacedOnlyWhenTheWholeArchiveWasRead) {
  qvtest::TempDir dir;
  const fs::path out = dir.path() / "out";
  fs::create_directories(out / "sub");
  qvtest::WriteFileBytes((out / "keep.txt").string(), {'o', 'l', 'd'});
  // Not in the archive, so it must survive both the refused and the successful extraction.
  qvtest::WriteFileBytes((out / "sub" / "mine.txt").string(), {'m'});
  const std::string archive = dir.file("a.zip");
  // The last entry holds three bytes but declares two, so the archive proves bad only after the
  // first two entries were read.
  ASSERT_TRUE(qvziptest::WriteArchive(archive, {StoredEntry("keep.txt", "new"), StoredEntry("sub/added.txt", "+"),
                                                Declaring(StoredEntry("late.txt", "xyz"), 2)}));
  std::string error;
  EXPECT_FALSE(qv::zip::ExtractAll(archive, out.string(), "", nullptr, &error));
  EXPECT_EQ(error, "The entry late.txt holds more than the 2 bytes it declares.");
  // The good entry sub/added.txt is missing too: nothing goes into place until the last entry has
  // been read.
  EXPECT_EQ(Contents(out), (std::vector<std::string>{"keep.txt", "sub", "sub/mine.txt"}));
  EXPECT_EQ(qvtest::ReadFileBytes((out / "keep.txt").string()), (std::vector<BYTE>{'o', 'l', 'd'}));

  // The same archive without the faulty entry, unpacked over the same folder, now replaces
  // keep.txt and adds the new file.
  ASSERT_TRUE(qvziptest::WriteArchive(archive, {StoredEntry("keep.txt", "new"), StoredEntry("sub/added.txt", "+")}));
  std::vector<std::string> written;
  ASSERT_TRUE(qv::zip::ExtractAll(archive, out.string(), "", &written, &error)) << error;
  // The paths are full ones, in the order of the archive's entries.
  EXPECT_EQ(written, (std::vector<std::string>{(out / "keep.txt").string(), (out / "sub/added.txt").string()}));
  EXPECT_EQ(Contents(out), (std::vector<std::string>{"keep.txt", "sub", "sub/added.txt", "sub/mine.txt"}));
  EXPECT_EQ(qvtest::ReadFileBytes((out / "keep.txt").string()), (std::vector<BYTE>{'n', 'e', 'w'}));
}

TEST(ZipUnpacking, AReaderReadsTheDirectoryOnceAndEntriesByIndexInAnyOrder) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("many.zip");
  qv::zip::Writer w;
  ASSERT_TRUE(w.Open(archive));
  for (int i = 0; i < 3000; ++i) {
    const std::string body = "entry " + std::to_string(i);
    ASSERT_TRUE(w.AddBytes("e/" + std::to_string(i), body.data(), body.size(), 0));
  }
  ASSERT_TRUE(w.Close());
  qv::zip::Reader reader;
  ASSERT_TRUE(reader.Open(archive));
  ASSERT_EQ(reader.Entries().size(), 3000u);
  // Entries are numbered from 0 in the order they were added, so the name's number is its index;
  // an unknown name gives npos.
  EXPECT_EQ(reader.Find("e/2999"), 2999u);
  EXPECT_EQ(reader.Find("e/3000"), qv::zip::Reader::npos);
  // Starts with the last entry and jumps back and forth, so reading must not depend on where the
  // previous read ended.
  for (const std::size_t i : {2999u, 0u, 1500u, 7u}) {
    std::vector<std::uint8_t> bytes;
    // The limit of 100 bytes is ample: the longest body read here, "entry 2999", has 10.
    ASSERT_TRUE(reader.ReadBytes(i, bytes, 100));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "entry " + std::to_string(i));
  }
  const std::string target = dir.file("one.txt");
  // The target is the full path of the file to write; the entry's own name, e/42, plays no part in
  // it.
  ASSERT_TRUE(reader.ExtractTo(42, target));
  EXPECT_EQ(ReadFileText(target), "entry 42");
}

TEST(ZipUnpacking, EntriesOfEverySizeAndKindOfContentAreReadBackWhole) {
  // Sizes about the reading's 64 KiB pieces, of bytes that deflate to
  // almost nothing and of bytes that do not deflate at all.
  qvtest::TempDir dir;
  const std::string archive = dir.file("sizes.zip");
  std::vector<std::string> bodies;
  // A fixed start makes the noise the same in each run, so a failure can be repeated.
  std::uint32_t seed = 1;
  for (const std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 131072u, 1u << 22, (1u << 22) + 3}) {
    bodies.emplace_back(size, '\0');
    std::string noise(size, '\0');
    // A linear congruential step that wraps at 32 bits. The top byte is used because the low bits
    // of such a generator repeat quickly. From seed 1 the first step gives 0x41C67EA6, so the
    // first noise byte is 0x41.
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    bodies.push_back(noise);
  }
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(archive));
    for (std::size_t i = 0; i < bodies.size(); ++i)
      ASSERT_TRUE(w.AddBytes("e" + std::to_string(i), bodies[i].data(), bodies[i].size(), 0));
    ASSERT_TRUE(w.Close());
  }
  std::vector<std::string> written;
  std::string error;
  ASSERT_TRUE(qv::zip::ExtractAll(archive, dir.file("out"), "", &written, &error)) << error;
  ASSERT_EQ(written.size(), bodies.size());
  // Pairs paths with bodies by index, which needs the written list to be in archive order.
  // EXPECT_TRUE is used so that a failure does not print megabytes of content.
  for (std::size_t i = 0; i < bodies.size(); ++i) EXPECT_TRUE(ReadFileText(written[i]) == bodies[i]) << i;
}

namespace {

// A staged unpack refuses a damaged archive before it writes a file: the
// last entry's damage is found though the first entries would be written at
// once.
TEST(StagedUnpacking, AnArchiveDamagedAnywhereIsRefusedBeforeAnythingIsWritten) {
  // The damaged entries lie behind a good first one, and two of them in a folder of their own.
  auto badCrc = StoredEntry("late/crc.txt", "hello");
  badCrc.crc ^= 1;
  const struct {
    const char* what;
    qvziptest::HandmadeEntry entry;
    std::string error;
  } cases[] = {
      {"another checksum", badCrc, "The entry late/crc.txt is damaged."},
      {"more than declared", Declaring(DeflatedEntry("late/bomb.bin", Zeros(1u << 20)), 100),
       "The entry late/bomb.bin holds more than the 100 bytes it declares."},
      {"a name leaving the folder", StoredEntry("../up.txt", "x"),
       "The entry name ../up.txt leaves the target folder; it is not extracted."},
  };
  qvtest::TempDir dir;
  for (const auto& c : cases) {
    const std::string archive = dir.file("bad.zip");
    ASSERT_TRUE(qvziptest::WriteArchive(archive, {StoredEntry("VAzar.qvx", "start"), c.entry})) << c.what;
    auto unpack = std::make_shared<qv::zip::StagedUnpack>();
    std::string error;
    // The check is given no target folder. To find a wrong checksum or an excess of bytes it has
    // to read the entries' contents, not just the directory.
    EXPECT_FALSE(unpack->Check(archive, "", &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// The chosen entries first, in the folder made for them; the rest behind
// them once that folder took its place; a file asked for is there when the
// wait returns, found without regard to case.
TEST(StagedUnpacking, TheChosenEntriesComeFirstAndTheRestFollowWhileTheFolderIsInUse) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("many.zip");
  // With the 500 pictures and the script added below, the archive holds 502 entries.
  std::vector<qvziptest::HandmadeEntry> entries{StoredEntry("VAzar.qvx", "start")};
  for (int i = 0; i < 500; ++i) entries.push_back(StoredEntry("pics/" + std::to_string(i) + ".png", std::to_string(i)));
  // Stands last in the archive, so waiting for it shows that a file can be asked for while
  // hundreds of entries before it may still be outstanding.
  entries.push_back(DeflatedEntry("Scripts/Main.JS", std::vector<std::uint8_t>(5000, 'j')));
  ASSERT_TRUE(qvziptest::WriteArchive(archive, entries));
  auto unpack = std::make_shared<qv::zip::StagedUnpack>();
  std::string error;
  // The order matters: check the archive, write the chosen entries, move the folder into place,
  // then write the rest there.
  ASSERT_TRUE(unpack->Check(archive, "", &error)) << error;
  const std::string fresh = dir.file("fresh"), place = dir.file("place");
  std::filesystem::create_directories(fresh);
  ASSERT_TRUE(unpack->WriteNow(
      fresh, [](const qv::zip::Entry& e) { return e.name == "VAzar.qvx"; }, &error));
  EXPECT_EQ(Contents(fresh), std::vector<std::string>{"VAzar.qvx"});
  // Of 502 entries one has been written, and nothing else may be written until the rest is asked
  // for.
  EXPECT_EQ(unpack->Remaining(), 501u);
  // The folder moves before the rest is started, so the remaining entries must go to the new path;
  // the old one no longer exists.
  std::filesystem::rename(fresh, place);
  unpack->WriteRest(place);
  qv::AwaitFile(place + "/scripts/main.js");
  // Read under the name stored in the archive: the lower-case request must not change how the file
  // is named on disk.
  EXPECT_EQ(qvtest::ReadFileBytes(place + "/Scripts/Main.JS"), std::vector<std::uint8_t>(5000, 'j'));
  // Waits for the rest and returns the error text, which is empty when everything was written.
  EXPECT_EQ(unpack->Finish(), "");
  EXPECT_EQ(unpack->Remaining(), 0u);
  EXPECT_EQ(Contents(place).size(), 504u);  // 502 files in 2 folders
  EXPECT_EQ(qvtest::ReadFileBytes(place + "/pics/499.png"), (std::vector<std::uint8_t>{'4', '9', '9'}));
  // Finished, it is no folder's pending files any more: a wait returns.
  qv::AwaitFile(place + "/pics/missing.png");
}

}  // namespace
