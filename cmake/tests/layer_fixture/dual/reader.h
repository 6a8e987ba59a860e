/*
 * Offers a read without parameters that yields a double.
 */
#pragma once

double Read();
