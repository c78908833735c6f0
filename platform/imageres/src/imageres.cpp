#include "qvimageres/imageres.h"

IMPLEMENT_DYNAMIC(CImageResource, CObject)
IMPLEMENT_DYNAMIC(CImageResourceX, CImageResource)
