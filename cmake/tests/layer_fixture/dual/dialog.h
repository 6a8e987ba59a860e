/*
 * Offers the dialog's entry point, which takes and returns nothing.
 */
#pragma once

void ShowDialog();
