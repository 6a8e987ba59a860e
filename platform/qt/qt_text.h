//-----------------------------------------------------------------------------
// Conversion between the program's texts (Windows-1252 bytes, as written in
// its files) and Qt's Unicode strings. Used only inside platform sources.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QString>

#include <string>
#include <string_view>

QString FromWindows1252(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToWindows1252(const QString& text);
