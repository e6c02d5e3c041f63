// The installer "setup".
#include "platform/program.h"
#include "setup/setup_window.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, SetupMain); }
