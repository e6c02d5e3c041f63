// The default printer as WIN.INI's [windows] device names it: device, driver and port, or none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi.h"
#include "platform/profiles.h"
#include "render/printer_device.h"

TEST(PrinterDevice, WinIniDeviceNeedsAllThreeNames)
{
    const std::string folder = ::testing::TempDir() + "printer_device_test";
    std::filesystem::create_directories(folder);
    setenv("QMAP_WINDOWS_DIR", folder.c_str(), 1);
    struct Case {
        const char* line;
        bool printer;
    };
    constexpr Case kCases[] = {
        {nullptr, false},                         // no key: ",,,"
        {"PDF File,PDF,FILE:", true},
        {"PDF File, PDF  FILE:", true},          // driver and port end at blanks too
        {"PDF File,PDF", false},                  // no port
        {"PDF File", false},
        {"No Such Printer,SPOOL,lp0", false},     // named, but the machine has none
    };
    for (const Case& row : kCases) {
        WriteProfileString("windows", "device", row.line);
        HDC dc = GetPrinterDevice(PrinterSource::WinIni);
        EXPECT_EQ(dc != nullptr, row.printer) << (row.line ? row.line : "(none)");
        if (dc) {
            EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
            DeleteDC(dc);
        }
    }
    std::filesystem::remove_all(folder);
}
