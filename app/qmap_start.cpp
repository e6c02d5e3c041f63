// The drafting program's entry routine: start-up of the frame, then the message loop.
#include "app/qmap_start.h"

#include <new>

#include "app/autosave.h"
#include "app/command_line.h"
#include "app/frame_state.h"
#include "app/frame_window.h"
#include "app/help_path.h"
#include "app/number_format.h"
#include "app/panes.h"
#include "app/prompt_pane.h"
#include "db/arena_command_line.h"
#include "db/message_owner.h"
#include "db/storage_arena.h"
#include "file/file_commands.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "render/printer_device.h"
#include "render/screen_render.h"
#include "res/qmap_menu.h"
#include "res/qmap_resources.h"
#include "settings/current_settings.h"
#include "settings/element_listing.h"
#include "settings/program_profile.h"

namespace {

HACCEL accelerators = nullptr;

// The start-up prompt: the banner, and our notice in the two help lines.
constexpr const char* kBanner = "Quillmap - two-dimensional drafting";
constexpr const char* kNoticeLine1 = "Written by the Quillmap developers.";
constexpr const char* kNoticeLine2 = "Free to use, share and change.";

}  // namespace

HACCEL FrameAccelerators() { return accelerators; }

HWND StartQmap(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand)
{
    RegisterQmapResources(instance);
    // A second copy uses the class of the first.
    if (previous == nullptr && !RegisterFrameClass(instance))
        return nullptr;
    // The size and place the window had when the program last ended.
    WindowPlace place{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    KeptWindowPlace(place);
    HWND window = CreateWindow(kFrameClassName, "Quillmap", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                               place.x, place.y, place.width, place.height,
                               nullptr, static_cast<HMENU>(nullptr), instance);
    if (window == nullptr)
        return nullptr;
    SetFrameHandles(instance, window);
    SetMessageOwner(window);
    InitPrintDialogRecord(window);
    accelerators = LoadAccelerators(instance, kQmapMenuName);

    const QmapCommandLine arguments = ParseQmapCommandLine(commandLine);
    const ArenaParameters& arena = arguments.arena;
    if (!StorageArena::Instance().Initialise(arena.blockSize, arena.blockCount)) {
        DestroyWindow(window);
        SetFrameHandles(instance, nullptr);
        SetMessageOwner(nullptr);
        return nullptr;
    }
    SetDrawingArena(arena);

    ReadIntlSettings();
    CreatePanes(window, instance);
    SetPromptLine(1, kBanner);
    SetPromptLine(2, kNoticeLine1);
    SetPromptLine(3, kNoticeLine2);
    InstallScreenRenderer(window);
    InstallElementListing();
    NewDrawing(window, 0, 0, 0);

    // The window's own context keeps these for its lifetime.
    HDC dc = GetDC(window);
    Settings().TextJustification = static_cast<std::int16_t>(GetTextAlign(dc));
    SetBkMode(dc, TRANSPARENT);
    ReleaseDC(window, dc);

    ShowWindow(window, showCommand);
    UpdateWindow(window);
    char programPath[kHelpPathSize] = {};
    GetModuleFileName(instance, programPath, sizeof programPath);
    MakeHelpFilePath(programPath);
    // A drawing named on the command line (as the desktop opens one) replaces the new one; one
    // that cannot be read leaves its message and the untitled drawing.
    if (!arguments.file.empty())
        OpenDrawingPath(window, CommandLineDrawingPath(arguments).c_str());
    StartAutosave(window);
    return window;
}

int QmapMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand)
{
    HWND window = StartQmap(instance, previous, commandLine, showCommand);
    if (window == nullptr)
        return 0;
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // Memory the system refuses to a step of a command or a paint ends that step, not the
        // program: the user is told, as when the arena runs out, and can still save. A modal
        // step it cut short leaves the main window usable again.
        try {
            if (!TranslateAccelerator(window, accelerators, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        } catch (const std::bad_alloc&) {
            EnableWindow(window, TRUE);
            ShowProgramMessage(kOutOfMemoryMessage, MB_ICONEXCLAMATION | MB_OK);
        }
    }
    EndAutosave();
    return msg.wParam;
}
