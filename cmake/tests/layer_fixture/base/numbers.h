/*
 * Supplies a one-half constant and a function that applies it.
 */
#pragma once

inline constexpr double kHalf = 0.5;
double Half(double x);
