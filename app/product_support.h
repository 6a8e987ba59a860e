//-----------------------------------------------------------------------------
// The product-support file in the program's data folder: one line naming
// the supplier who supports this copy, shown at the top of the About box.
// The text is a plain name, not a secret; a missing file means no supplier
// is named.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>

#include "platform/strings.h"

// The file's name in the program's data folder.
inline constexpr const char* kProductSupportFileName = "product_support.txt";

// The first line of the product-support file in folder, without its line
// end and surrounding blanks, at most kMaxSupplierTextChars characters
// long (UTF-8, or Windows-1252 when it is not UTF-8); empty when the file
// is missing or cannot be read.
inline constexpr std::size_t kMaxSupplierTextChars = 200;
CString ReadSupplierText(const std::filesystem::path& folder);
