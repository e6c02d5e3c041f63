// Program-wide state of the frame: the instance, the main window and the keyboard cursor step.
#include "app/frame_state.h"

namespace {

HINSTANCE instanceHandle = nullptr;
HWND mainWindow = nullptr;
int cursorIncrement = 5;

}  // namespace

HINSTANCE QmapInstance() { return instanceHandle; }
HWND MainWindow() { return mainWindow; }

void SetFrameHandles(HINSTANCE instance, HWND window)
{
    instanceHandle = instance;
    mainWindow = window;
}

int CursorIncrement() { return cursorIncrement; }
void SetCursorIncrement(int pixels) { cursorIncrement = pixels; }
