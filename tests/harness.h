// Running the real taqvim binary for tests: in a pseudo-terminal whose
// output a terminal emulator renders (pty.h), or with plain pipes and files
// and no terminal at all (piped.h); and the bytes it should write
// (expected.h).
#pragma once

#include "expected.h"
#include "piped.h"
#include "pty.h"
