// Gives the moc output of PaintedDialog a home in the screens library.
#include "platform/painted_dialog.h"
