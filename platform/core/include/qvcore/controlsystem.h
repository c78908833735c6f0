// Facts of the control system that the design program, the converter and
// the runtime share.
#pragma once

namespace qv {

// The TCP (and auto-discovery UDP) port of a controller, unless a project
// or an IP table entry names another.
inline constexpr unsigned kDefaultControllerPort = 41794;

}  // namespace qv
