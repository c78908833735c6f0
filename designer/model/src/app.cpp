#include "qvmodel/app.h"

CQuorvelApp& GetQuorvelApp() {
  static CQuorvelApp app;
  return app;
}
