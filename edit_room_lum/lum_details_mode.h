// The modes of the luminaire details sheet and its pages.
#pragma once

// Everything read-only, only a Close button.
inline constexpr int kLumDetailsViewOnly = 0;
// Description and dimensions editable, quality figures recalculable.
inline constexpr int kLumDetailsEdit = 2;
