// The questions and reports of page objects, through the project the
// object lies in (CObjectProject::AskDesigner / TellDesigner). The drawing
// model shows no box of its own: the project's owner asks in its windows.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CDrawObj;
class CObjectProject;

namespace qv::model {

// The answer of the project's owner. An object on no page of a project
// (null project) has no one to ask: the safe answer of the buttons, and a
// line on the error output that names the text nobody saw.
int AskDesigner(CObjectProject* project, const CString& text, UINT style);
int AskDesigner(const CDrawObj& object, const CString& text, UINT style);
void TellDesigner(CObjectProject* project, const CString& text, UINT style);
void TellDesigner(const CDrawObj& object, const CString& text, UINT style);

// The error-output line of a box nobody saw, for the caption that says why.
int UnseenMessage(const char* why, const CString& text, UINT style);

}  // namespace qv::model
