// Inside the platform layer: the printers the print dialogs offer and CreateDC makes contexts
// for: the system print service's printers, then the PDF printer, which writes PDF files.
#pragma once

#include <string>
#include <vector>

struct DEVMODE;

struct PrinterName {
    std::string device;   // what the user sees
    std::string driver;
    std::string output;
};

constexpr const char* kPdfPrinterDevice = "PDF File";
constexpr const char* kPdfPrinterDriver = "PDF";
constexpr const char* kPdfPrinterOutput = "FILE:";

std::vector<PrinterName> AvailablePrinters();
// WIN.INI [windows] device when it names an available printer, else the print service's default
// printer, else the PDF printer.
PrinterName DefaultPrinter();
// The printer's own settings: its default paper and orientation, one copy.
DEVMODE DefaultSettings(const PrinterName& printer);

// The paper sizes the dialogs offer, with their DMPAPER_ codes.
struct PaperName {
    short code;
    const char* name;
};
inline constexpr PaperName kPaperSizes[] = {
    {9, "A4 210 x 297 mm"},
    {8, "A3 297 x 420 mm"},
    {11, "A5 148 x 210 mm"},
    {1, "Letter 8 1/2 x 11 in"},
    {5, "Legal 8 1/2 x 14 in"},
};
