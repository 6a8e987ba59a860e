// The dialog reaches the reader both ways a header is found.
#include "dual/dialog.h"

#include "dual/reader.h"
#include "reader.h"

void ShowDialog() {
    Read();
}
