// The answers the configuration-tool link's operations and the automation
// methods give the tool when they do not do what was asked, shared by every
// operation (an operation's own answers, such as a count, an id or 1 for
// yes, are stated with it; 0 is done). A method of a truth value answers
// FALSE instead and a method of a text the empty text; a negative answer
// given back through a truth value reaches the tool as true.
#pragma once

namespace qv::automation::answer {

// Refused, or nothing to work on: no project document, no such page, a
// rule the request breaks.
inline constexpr int kRefused = -7;
// The work threw (the automation layer catches it).
inline constexpr int kFailed = -9;
// A project the request names is not open.
inline constexpr int kProjectNotOpen = -10;
// No item of that id, an item of the wrong kind, or a key refused.
inline constexpr int kNoSuchItem = -11;
// The program is busy.
inline constexpr int kBusy = -12;
// A page the request names is not in the project.
inline constexpr int kNoSuchPage = -13;
// The project cannot be converted to the panel type asked for.
inline constexpr int kCannotConvert = -17;
// An open the tool cancelled.
inline constexpr int kOpenCancelled = 2;

}  // namespace qv::automation::answer
