#include "qvmodel/objecthost.h"
