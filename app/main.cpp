// The drafting program "qmap".
#include "app/qmap_start.h"
#include "platform/program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, QmapMain); }
