//-----------------------------------------------------------------------------
// The list of iso values that the presentation pages edit: ascending
// values, none twice, and the spin step of the value edit, which grows with
// the value.
//-----------------------------------------------------------------------------
#pragma once

class COrvListBox;
class COrvPropertyPage;

// Listed values closer than this count as the same value.
constexpr float kSameIsoValue = 0.001f;

// The place of value in the list's ascending values (the index of the first
// greater one, or the count); -1 when the value is listed already.
int IsoValuePlace(const COrvListBox& list, float value);

// The spin step of an iso value edit showing value: 100 from 1000 on, 10
// from 10, 0.1 from 1, else 0.05.
const char* IsoValueStep(float value);

// Deletes the selected value; the value now in its place, or the last one,
// becomes the selection.
void DeleteSelectedIsoValue(COrvListBox& list);

// Delete and Delete All only while a value is selected; when one of them
// had the focus and is now disabled, the focus goes to Add.
void EnableIsoValueButtons(COrvPropertyPage& page, const COrvListBox& list, int addId, int deleteId,
                           int deleteAllId);
