// A dialog that reaches the application object through the framework.
#include "platform/win_app.h"

class COrvaliteApp;

const COrvaliteApp* App();
