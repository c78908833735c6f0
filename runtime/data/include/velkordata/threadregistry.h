// The master-thread registry that the project data library offers its
// users: the process-wide one of the window layer.
#pragma once

#include "qvui/masterthread.h"
