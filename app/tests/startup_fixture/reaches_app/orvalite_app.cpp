// Start-up code may name the application object.
#include "app/orvalite_app.h"

COrvaliteApp* StartUp();
