#pragma once
// The version text of the library.
const char* VelkorengineVersion();
