//-----------------------------------------------------------------------------
// The internal error box of the model and calculation code: a printf-style
// text shown with the caption "KVT" and an error icon. The model shows no
// window itself; the application installs a handler that shows a real box,
// tests install one that captures the text. Without a handler the text goes
// to standard error.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>

// Caption of every internal error box.
inline constexpr const char* kErrorBoxCaption = "KVT";

// Receives the formatted text and the caption; returns the button pressed.
using ErrorBoxHandler = std::function<int(const std::string& text, const char* caption)>;

// Installs the handler and returns the previous one.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

// Formats the text (at most 1023 characters are kept) and passes it to the
// handler; returns its result (1, the OK button, without a handler).
int ErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
