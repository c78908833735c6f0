// The reader of HTTP image answers and camera streams, fed byte by byte and
// in larger pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velkordata/streamreader.h"

namespace {

// What one run of Read leaves: the reader's final error code, 0 for none, and copies of the frames
// in the order they came out.
struct Outcome {
  int error = 0;
  std::vector<std::string> frames;
};

// Frames are drained after each piece and copied into strings before the next Feed. Feeding stops
// at the first error. With finish set, the reader is then told that the answer is over and may
// give one more frame.
Outcome Read(const std::string& answer, int piece, bool finish = false, int largest = 1000) {
  CStreamReader reader(1, largest, true);
  Outcome out;
  // piece must be above 0, since a step of 0 would never reach the end of the answer.
  for (std::size_t at = 0; at < answer.size() && reader.GetError() == 0; at += static_cast<std::size_t>(piece)) {
    const std::size_t n = std::min(answer.size() - at, static_cast<std::size_t>(piece));
    reader.Feed(reinterpret_cast<const BYTE*>(answer.data() + at), static_cast<int>(n));
    const BYTE* frame = nullptr;
    int length = 0;
    // One piece can complete several frames: kStream fed as a single piece of 4096 gives all three
    // here.
    while (reader.HasFrame())
      if (reader.GetFrame(&frame, &length)) out.frames.emplace_back(reinterpret_cast<const char*>(frame), length);
  }
  if (finish && reader.Finish()) {
    const BYTE* frame = nullptr;
    int length = 0;
    if (reader.GetFrame(&frame, &length)) out.frames.emplace_back(reinterpret_cast<const char*>(frame), length);
  }
  out.error = reader.GetError();
  return out;
}

const std::string kSingle =
    "HTTP/1.1 200 OK\r\nServer: test\r\nContent-Type: image/jpeg\r\nContent-Length: 10\r\n\r\n0123456789";
// The first and third parts carry no length, so their pictures end only where the next delimiter
// is met, without the line break before it; the closing delimiter is what completes THIRD. The
// second is measured by its length of 6.
const std::string kStream =
    "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=myframe\r\n\r\n"
    "--myframe\r\nContent-Type: image/jpeg\r\n\r\nFIRST-PICTURE\r\n"
    "--myframe\r\nContent-Type: image/jpeg\r\nContent-Length: 6\r\n\r\nSECOND\r\n"
    "--myframe\r\nContent-Type: image/jpeg\r\n\r\nTHIRD\r\n--myframe\r\n";

TEST(StreamReader, ASingleImageWithItsLengthIsOneFrameInAnyPieces) {
  // Pieces of 1 split every line break and header name across calls, while 1000 hands over the
  // whole answer at once.
  for (int piece : {1, 2, 7, 1000}) {
    const Outcome o = Read(kSingle + "trailing bytes of a next answer", piece);
    EXPECT_EQ(o.error, 0) << piece;
    EXPECT_EQ(o.frames, (std::vector<std::string>{"0123456789"})) << piece;
  }
}

TEST(StreamReader, AMultipartStreamGivesEachPartsPicture) {
  for (int piece : {1, 3, 16, 4096}) {
    const Outcome o = Read(kStream, piece);
    EXPECT_EQ(o.error, 0) << piece;
    EXPECT_EQ(o.frames, (std::vector<std::string>{"FIRST-PICTURE", "SECOND", "THIRD"})) << piece;
  }
}

TEST(StreamReader, RefusedAnswers) {
  struct Case {
    const char* name;
    std::string answer;
    int error;
  };
  // Read's limit is 1000 bytes: a declared 1001 is refused by its header alone, and the part
  // without a length once its 1200 bytes have outgrown the limit. A negative length counts as too
  // large, not as unacceptable.
  const std::vector<Case> cases = {
      {"status 404", "HTTP/1.1 404 Not Found\r\nContent-Type: image/jpeg\r\nContent-Length: 3\r\n\r\nabc",
       CStreamReader::kUnacceptable},
      {"not an image", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 3\r\n\r\nabc",
       CStreamReader::kUnacceptable},
      {"too long", "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 1001\r\n\r\nabc",
       CStreamReader::kTooLarge},
      {"negative length", "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: -5\r\n\r\nabc",
       CStreamReader::kTooLarge},
      {"part too large",
       "HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=b\r\n\r\n--b\r\nContent-Type: "
       "image/jpeg\r\n\r\n" +
           std::string(1200, 'x'),
       CStreamReader::kTooLarge},
      {"boundary too long",
       "HTTP/1.1 200 OK\r\nContent-Type: multipart/mixed; boundary=" + std::string(300, 'q') + "\r\n\r\n",
       CStreamReader::kUnacceptable},
  };
  for (const Case& c : cases) {
    const Outcome o = Read(c.answer, 5);
    EXPECT_EQ(o.error, c.error) << c.name;
    EXPECT_TRUE(o.frames.empty()) << c.name;
  }
}

TEST(StreamReader, ABodyWithoutLengthEndsWithTheAnswer) {
  const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\n\r\nGIF89a-bytes";
  // Nothing in the answer marks the end of the body, so no frame may appear until Finish is
  // called.
  EXPECT_TRUE(Read(answer, 4).frames.empty());
  EXPECT_EQ(Read(answer, 4, true).frames, (std::vector<std::string>{"GIF89a-bytes"}));
}

TEST(StreamReader, NoiseBeforeTheStatusLineIsSkippedAndAHeaderNeverEndingIsRefused) {
  // The 3000 noise bytes exceed the frame limit of 1000, so they must not count towards it.
  EXPECT_EQ(Read(std::string(3000, 'z') + kSingle, 11).frames, (std::vector<std::string>{"0123456789"}));
  const Outcome endless = Read("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nX: " + std::string(5000, 'y'), 64);
  EXPECT_NE(endless.error, 0);
}

TEST(StreamReader, SearchesLeaveTheLastFittingPositionToTheCaller) {
  const BYTE data[] = {'a', 'B', 'c', 'd'};
  int start = 0, end = 0;
  // A match ending on the last counted byte is not reported: "cd" fills bytes 2 and 3, so a count
  // of 4 misses it and 5 finds it.
  EXPECT_FALSE(FindText(data, 4, "cd", start, end, false));
  start = 0;
  EXPECT_TRUE(FindText(data, 5, "CD", start, end, false));
  EXPECT_EQ(start, 2);
  // The end is one past the match: 2 + 2 = 4.
  EXPECT_EQ(end, 4);
  start = 0;
  // With the last argument true, case matters, and "bc" does not match "Bc".
  EXPECT_FALSE(FindText(data, 5, "bc", start, end, true));
  start = 0;
  EXPECT_TRUE(FindLastText(data, 4, "b", start, end, false));
  EXPECT_EQ(start, 1);
}

}  // namespace
