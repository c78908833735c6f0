// The device database's folder of built-in pictures, as the tests of the
// hard-key manager's images give it for one test: set in the registry,
// with the user's folders below a folder of the test, and taken away
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qvsettings/registry.h"

namespace hardkeytest {

inline constexpr const char* kDatabaseKey = "SOFTWARE\\Norvane Electronics Inc.\\Device Database";

// `images` becomes the built-in pictures' folder, `data` the user's data
// folder (where the user's image lists are).
inline void UseBuiltInImages(const std::string& images, const std::string& data) {
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kDatabaseKey, &key), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "Built In Images", 0, REG_SZ, reinterpret_cast<const BYTE*>(images.c_str()),
                          static_cast<DWORD>(images.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

inline void ForgetBuiltInImages() {
  HKEY key = nullptr;
  if (RegOpenKey(HKEY_LOCAL_MACHINE, kDatabaseKey, &key) == ERROR_SUCCESS) {
    RegDeleteValue(key, "Built In Images");
    RegCloseKey(key);
  }
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace hardkeytest
