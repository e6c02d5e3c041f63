// Test knob of the display lists (linked into the platform itself, used by tests only): the
// number of bands a list is drawn in, whatever the machine, so that the tests meet band edges
// on every machine.
#pragma once

namespace display_list_testing {

void SetBands(int bands);   // 0: as many as there are workers beside the program, as it draws

}
