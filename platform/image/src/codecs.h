// Format decoders and encoders behind qvimage/image.h.
#pragma once

#include <string>
#include <vector>

#include "qvimage/image.h"

namespace qv::image::detail {

// True when width and height are within the decode limits.
bool WithinLimits(std::uint64_t width, std::uint64_t height);

bool DecodeBmp(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);
bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);
bool DecodeGif(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);

}  // namespace qv::image::detail
