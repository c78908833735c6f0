// Writes seed display lists for fuzz_displaylist into the folder given.
#include <cstdint>
#include <cstdio>
#include <string>

#include "../runtime/data/tests/dl_controls.h"
#include "qvimage/image.h"

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const std::string dir = argv[1];
  auto write = [&](const std::string& name, const std::vector<std::uint8_t>& b) {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f) return;
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
  };
  write("rich", dltest::RichProject(1, 16));
  using namespace dltest;
  // Records are built from the inside out: the objects go into c, whose bytes then become part of
  // the page record. The 8 given to PageRecord has to match the number of objects appended here.
  Dl c;
  Button(c, 0, true);
  Slider(c, true);
  SubpageRef(c, "P", 0, true);
  EditBox(c, 28, true);
  EditBox(c, 31, false);
  Combo(c);
  Sound(c, "s.wav", 3);
  Legend(c, 2);
  Dl body;
  PageRecord(body, Page{}, 8, c.b);
  EmptyTail(body, 1);
  write("navigation", File(Project{}, 1, body));

  // Image records of each format.
  qv::image::Image img(4, 3, qv::image::Rgba{10, 20, 30, 255});
  std::vector<std::uint8_t> png, jpg, bmp;
  qv::image::EncodePng(img, png);
  qv::image::EncodeJpeg(img, 80, jpg);
  qv::image::EncodeBmp(img, bmp);
  // The explicit length is needed because the data contains zero bytes, and a plain C string would
  // end at the first.
  const std::string gif(
      "GIF89a\x02\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\xFF"
      "\x21\xF9\x04\x01\x00\x00\x01\x00\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00"
      "\x02\x02\x44\x0A\x00\x3B",
      43);
  Dl res;
  PageRecord(res, Page{}, 0, {});
  // The count of image records that follow, so it must change together with the images array.
  res.u16(4);
  // The number beside each image is written as the record's last field and names it: the PNG
  // becomes "i3".
  const std::pair<std::vector<std::uint8_t>, unsigned> images[] = {
      {png, 3}, {jpg, 2}, {bmp, 1}, {std::vector<std::uint8_t>(gif.begin(), gif.end()), 4}};
  for (const auto& [bytes, format] : images) {
    const std::size_t at = res.open();
    res.str("i" + std::to_string(format)).u32(static_cast<std::uint32_t>(bytes.size())).raw(bytes);
    res.u32(4).u32(3).u8(0).u16(24).u16(format);
    res.close(at);
  }
  EmptyTail(res);
  write("images", File(Project{}, 1, res));

  // Rendered texts whose font heights lie at the ends of an int.
  Dl tall;
  // The lower end is the harder one: negating INT32_MIN does not fit in a 32-bit int.
  TextObject(tall, Text{.text = "W", .height = INT32_MIN, .textStyle = 1});
  TextObject(tall, Text{.text = "W", .height = INT32_MAX, .textStyle = 4});
  Dl tallBody;
  PageRecord(tallBody, Page{}, 2, tall.b);
  EmptyTail(tallBody, 1);
  write("font_heights_at_the_ends", File(Project{}, 1, tallBody));
  return 0;
}
