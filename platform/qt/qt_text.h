//-----------------------------------------------------------------------------
// Conversion between the program's texts (UTF-8, as file names are on this
// system) and Qt's Unicode strings. Used only inside platform sources.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QString>

#include <string>
#include <string_view>

// Bytes that are not UTF-8 show as U+FFFD.
QString QtFromUtf8(std::string_view text);
std::string Utf8FromQt(const QString& text);
