// The logo control: it paints its bitmap, and closes itself when there is none to load.
#include <gtest/gtest.h>

#include "platform/program.h"
#include "platform/window.h"
#include "setup/install_state.h"
#include "setup/logo.h"
#include "setup/setup_resources.h"

namespace {

HWND MakeLogo(HINSTANCE instance)
{
    static const bool registered = [] {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = LOGOWNDPROC;
        windowClass.lpszClassName = kLogoClass;
        WNDCLASS parentClass;
        parentClass.lpfnWndProc = DefWindowProc;
        parentClass.lpszClassName = "LogoParent";
        return RegisterClass(&windowClass) != 0 && RegisterClass(&parentClass) != 0;
    }();
    EXPECT_TRUE(registered);
    RegisterSetupResources();
    Handles().instance = instance;
    HWND parent = CreateWindow("LogoParent", "", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr);
    return CreateWindow(kLogoClass, "LOGO", WS_CHILD | WS_VISIBLE, 10, 10, 140, 40, parent, 107, nullptr);
}

void Settle()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

}  // namespace

TEST(Logo, LoadsItsBitmapAndWithoutOneClosesItself)
{
    HWND logo = MakeLogo(ProgramInstance());
    Settle();
    EXPECT_TRUE(IsWindow(logo));
    EXPECT_NE(Handles().logo, nullptr);
    DestroyWindow(logo);
    EXPECT_EQ(Handles().logo, nullptr);   // the bitmap goes with the control

    HWND bare = MakeLogo(nullptr);   // no instance: no resource to load
    Settle();
    EXPECT_FALSE(IsWindow(bare));
}
