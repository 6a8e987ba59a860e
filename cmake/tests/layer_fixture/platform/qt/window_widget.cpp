/*
 * Fulfils the ShowWidget declaration with an empty body that ignores both arguments.
 */
#include <QWidget>

#include "platform/backend/window.h"

void ShowWidget(OrvWindow*, UINT) {}
