#pragma once
// The version text of the conversion library.
const char* QvConvertVersion();
