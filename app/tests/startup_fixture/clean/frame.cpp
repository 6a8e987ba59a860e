// A frame given its services names no application object.
#include "app/app_services.h"

void OpenFrame(const MainFrameServices& services);
