// The frame window: its class "QMAP", its window procedure and the message table.
#include "app/frame_window.h"

#include <cstdint>
#include <cstdlib>

#include "app/shell_services.h"
#include "app/dispatch_table.h"
#include "app/frame_keys.h"
#include "app/menu_enabling.h"
#include "app/modes.h"
#include "app/number_format.h"
#include "app/panes.h"
#include "app/prompt_pane.h"
#include "app/autosave.h"
#include "app/status_pane.h"
#include "app/view_navigation.h"
#include "file/current_drawing.h"
#include "file/file_commands.h"
#include "geom/view_device.h"
#include "platform/gdi.h"
#include "platform/help.h"
#include "platform/window.h"
#include "render/screen_render.h"
#include "res/qmap_commands.h"
#include "res/qmap_menu.h"
#include "res/qmap_icon.h"
#include "settings/program_profile.h"

namespace {

LRESULT ShowPointer(HWND, UINT, WPARAM, LPARAM)
{
    // Keeps the pointer visible while the frame has the focus, also without a mouse.
    ShowCursor(TRUE);
    return 0;
}

LRESULT HidePointer(HWND, UINT, WPARAM, LPARAM)
{
    ShowCursor(FALSE);
    return 0;
}

LRESULT InitMenu(HWND, UINT, WPARAM menuNumber, LPARAM)
{
    ApplyMenuEnabling(MenuFromHandleNumber(menuNumber));
    return 0;
}

LRESULT Size(HWND window, UINT, WPARAM sizeType, LPARAM packedSize)
{
    if (sizeType == SIZE_MINIMIZED)
        return 0;
    DispatchToMode(window, UM_CANCEL, 0, 0);
    const AreaSize area = LayoutPanes(LOWORD(static_cast<DWORD>(packedSize)),
                                      HIWORD(static_cast<DWORD>(packedSize)));
    HDC dc = GetDC(window);
    ResizeView(dc, area.width, area.height);
    ReleaseDC(window, dc);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT Paint(HWND window, UINT, WPARAM, LPARAM)
{
    ShowBusyCursor();
    if (FigureTable* drawing = CurrentDrawing()) {
        PaintDrawing(window, *drawing);
    } else {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
    }
    DrawPromptPane();
    DrawStatusPane();
    DispatchToMode(window, UM_REPAINTED, 0, 0);
    RestoreCursor();
    // For the start-up benchmark: the whole way to the first painted frame, then a normal close.
    static const bool exitAfterFirstPaint = std::getenv("QMAP_EXIT_AFTER_FIRST_PAINT") != nullptr;
    if (exitAfterFirstPaint)
        PostMessage(window, WM_CLOSE, 0, 0);
    return 0;
}

// Commands outside the settings range end the running interaction first; editing and drawing
// commands mark the drawing modified as soon as they are chosen, whatever they do later.
bool MarksDrawingModified(WORD command)
{
    return (command >= Command::Cut && command <= Command::Change) ||
           (command >= Command::Line && command <= Command::Text) ||
           command == Command::SymbolLibraries;
}

LRESULT MenuCommand(HWND window, UINT message, WPARAM command, LPARAM lParam)
{
    if (command < Command::FirstSetting || command > Command::LastSetting)
        DispatchToMode(window, UM_CANCEL, 0, 0);
    if (MarksDrawingModified(command))
        SetDrawingModified();
    if (const FrameHandler handler = FindHandler(CommandTable(), command))
        return handler(window, message, command, lParam);
    return DefWindowProc(window, message, command, lParam);
}

LRESULT IntlChanged(HWND, UINT, WPARAM, LPARAM)
{
    // Nothing is repainted: numbers take the new form at their next update.
    ReadIntlSettings();
    return 0;
}

LRESULT PointerEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DispatchToMode(window, message, wParam, lParam);
    return 0;
}

// The drawing follows a middle-button drag before the running command hears of the move.
LRESULT PointerMoved(HWND window, UINT message, WPARAM keys, LPARAM packedPoint)
{
    PanWithPointer(window, keys, packedPoint);
    DispatchToMode(window, message, keys, packedPoint);
    return 0;
}

LRESULT KeyDown(HWND window, UINT, WPARAM virtualKey, LPARAM)
{
    HandleFrameKey(window, virtualKey);
    return 0;
}

LRESULT Close(HWND window, UINT, WPARAM, LPARAM)
{
    // The save question, and a save that did not succeed, keep the program running.
    if (!AskSaveCurrent(window))
        return 0;
    DiscardDrawing();
    RECT place;
    if (!IsIconic(window) && GetWindowRect(window, &place))
        KeepWindowPlace({place.left, place.top, place.right - place.left, place.bottom - place.top});
    DestroyWindow(window);
    return 0;
}

LRESULT Destroy(HWND window, UINT, WPARAM, LPARAM)
{
    WinHelp(window, nullptr, HELP_QUIT, 0);
    PostQuitMessage(0);
    return 0;
}

constexpr DispatchRow kMessageTable[] = {
    {WM_SETFOCUS,     ShowPointer},
    {WM_KILLFOCUS,    HidePointer},
    {WM_INITMENU,     InitMenu},
    {WM_SIZE,         Size},
    {WM_PAINT,        Paint},
    {WM_COMMAND,      MenuCommand},
    {WM_WININICHANGE, IntlChanged},
    {WM_MOUSEMOVE,    PointerMoved},
    {WM_KEYDOWN,      KeyDown},
    {WM_RBUTTONDOWN,  PointerEvent},
    {WM_LBUTTONDOWN,  PointerEvent},
    {WM_CLOSE,        Close},
    {WM_DESTROY,      Destroy},
    // Beyond the original thirteen: navigation with the wheel and the middle button.
    {WM_MOUSEWHEEL,   WheelTurned},
    {WM_MBUTTONDOWN,  MiddleButtonDown},
    {WM_MBUTTONUP,    MiddleButtonUp},
    {WM_TIMER,        AutosaveTimer},
};

}  // namespace

std::span<const DispatchRow> MessageTable() { return kMessageTable; }

LRESULT FRAMEWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const FrameHandler handler = FindHandler(MessageTable(), message);
    if (handler == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    // Handlers answer 16-bit results, widened with their sign.
    const auto result = static_cast<std::int16_t>(handler(window, message, wParam, lParam));
    if (FigureTable* drawing = CurrentDrawing())
        FinishScreenDrawing(*drawing);
    return result;
}

bool RegisterFrameClass(HINSTANCE instance)
{
    WNDCLASS frameClass;
    frameClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    frameClass.lpfnWndProc = FRAMEWNDPROC;
    frameClass.hInstance = instance;
    frameClass.hIcon = LoadIcon(instance, kProgramIconName);
    frameClass.hCursor = LoadCursor(nullptr, IDC_CROSS);
    frameClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    frameClass.lpszMenuName = kQmapMenuName;
    frameClass.lpszClassName = kFrameClassName;
    return RegisterClass(&frameClass) != 0;
}
