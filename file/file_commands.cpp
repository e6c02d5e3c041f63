// The File menu's New, Open, Save and Save As, with the drawing's name and modified flag.
#include "file/file_commands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/shell_services.h"
#include "db/draw_mode.h"
#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "file/current_drawing.h"
#include "file/drawing_file.h"
#include "geom/view.h"
#include "platform/dialog.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "settings/current_settings.h"
#include "settings/program_profile.h"

namespace {

char drawingName[kDrawingPathSize] = "UNTITLED";
char chosenPath[kDrawingPathSize] = {};
bool drawingModified = false;

void CopyPath(char (&to)[kDrawingPathSize], const char* from)
{
    // Paths longer than the buffer are cut, and the copy always ends with its zero.
    const std::size_t length = std::min<std::size_t>(std::strlen(from), kDrawingPathSize - 1);
    std::memcpy(to, from, length);
    to[length] = '\0';
}

bool IsUntitled() { return std::strcmp(drawingName, kUntitledName) == 0; }

// The arena of a new drawing, and whether reading a file sizes it for the file.
ArenaParameters drawingArena;
bool arenaSizedForFiles = false;

// Large enough for reading the file and for drawing on after it, never smaller than a new
// drawing's.
ArenaParameters ArenaForReading(const char* path)
{
    if (!arenaSizedForFiles)
        return drawingArena;
    LONG size = 0;
    const HFILE file = _lopen(path, OF_READ);
    if (file != HFILE_ERROR) {
        size = std::max<LONG>(_llseek(file, 0, 2), 0);
        _lclose(file);
    }
    ArenaParameters sized = ArenaForFileSize(static_cast<unsigned long long>(size));
    const unsigned long long least =
        static_cast<unsigned long long>(drawingArena.blockSize) * drawingArena.blockCount;
    if (static_cast<unsigned long long>(sized.blockSize) * sized.blockCount <= least)
        return drawingArena;
    // Room to go on drawing: as much again as a new drawing has.
    sized.blockCount = static_cast<unsigned>(std::min<unsigned long long>(
        sized.blockCount + least / sized.blockSize + 1, StorageArena::kMaxBlockCount));
    return sized;
}

// Records are never freed one by one: a new drawing starts from an empty arena of the sizes the
// command line gave, a drawing read from a file from one sized for it.
bool RecreateArena(const ArenaParameters& parameters)
{
    StorageArena& arena = StorageArena::Instance();
    if (arena.Initialise(parameters.blockSize, parameters.blockCount) != 0)
        return true;
    // The arena has reported it. The old drawing is gone with it, so closing has nothing to save
    // (saving the broken database could only overwrite the user's file with an empty one).
    drawingModified = false;
    SendMessage(MainWindow(), WM_CLOSE, 0, 0);
    return false;
}

void ShowStoredWindow(HWND window, const FigureTable& table)
{
    double left = 0, bottom = 0, right = 0, top = 0;
    table.GetViewWindow(left, bottom, right, top);
    SetView(left, bottom, right, top);
    InvalidateRect(window, nullptr, TRUE);
}

OPENFILENAME FileDialogRecord(HWND window)
{
    OPENFILENAME record;
    record.hwndOwner = window;
    record.lpstrFilter = DrawingFileFilter;
    record.nFilterIndex = 1;
    record.lpstrFile = chosenPath;
    record.nMaxFile = sizeof chosenPath;
    return record;
}

// Save As, proposing the current name; true when the drawing reached its file.
bool SaveAs(HWND window)
{
    CopyPath(chosenPath, drawingName);
    OPENFILENAME record = FileDialogRecord(window);
    record.lpstrDefExt = "QM1";
    record.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                   OFN_NOTESTFILECREATE;
    const std::string folder = KeptFileFolder();
    record.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    if (!GetSaveFileName(&record))
        return false;
    KeepFileFolder(chosenPath);
    return WriteDrawingFile(window) != 0;
}

// Save, reporting whether the drawing reached its file.
bool SaveCurrent(HWND window)
{
    if (IsUntitled())
        return SaveAs(window);
    CopyPath(chosenPath, drawingName);
    return WriteDrawingFile(window) != 0;
}

}  // namespace

const char* DrawingName() { return drawingName; }
const char* ChosenPath() { return chosenPath; }
bool DrawingModified() { return drawingModified; }
void SetDrawingModified() { drawingModified = true; }

void ShowDrawingName(const char* name)
{
    const std::string caption = std::string("Quillmap - ") + name;
    SetWindowText(MainWindow(), caption.c_str());
}

bool AskSaveCurrent(HWND window)
{
    if (!drawingModified)
        return true;
    switch (MessageBox(window, "Save current drawing?", "Quillmap",
                       MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // A failed write or a cancelled Save As keeps the drawing: nothing is lost unasked.
        return SaveCurrent(window);
    case IDNO:
        return true;
    default:
        return false;
    }
}

int ResetToUntitled(HWND window)
{
    if (!RecreateArena(drawingArena))
        return 0;
    FigureTable& table = *CurrentDrawing();
    CopyPath(drawingName, kUntitledName);
    ShowDrawingName(drawingName);
    table.AddTable(kFontTable);
    Settings().FontCount = 0;
    Settings().TextFont = -1;
    table.AddFigure(kMainFigure, 0, 0);
    drawingModified = false;
    ClearViewHistory();
    return 1;
}

void SetDrawingArena(const ArenaParameters& parameters)
{
    drawingArena = parameters;
    arenaSizedForFiles = !parameters.given;
}

LRESULT NewDrawing(HWND window, UINT, WPARAM, LPARAM)
{
    if (!AskSaveCurrent(window))
        return 0;
    ReplaceDrawing();
    if (ResetToUntitled(window))
        ShowStoredWindow(window, *CurrentDrawing());
    return 0;
}

int LoadDrawingFile(HWND window, ViewAfterLoad view)
{
    ShowBusyCursor();
    // The selection goes with the drawing: its elements are shown in their own colours again,
    // as the re-read after a save does not repaint.
    if (FigureTable* old = CurrentDrawing())
        old->ClearSelection(DrawMode::Normal);
    DiscardDrawing();
    if (!RecreateArena(ArenaForReading(chosenPath))) {
        RestoreCursor();
        return 0;
    }
    Settings().FontCount = 0;
    int loaded = LoadFigureTable(window, chosenPath, ReplaceDrawing(), LoadMode::Open);
    if (loaded) {
        ClearViewHistory();
        LOGFONT font;
        std::int16_t& textFont = Settings().TextFont;
        if (textFont != -1 && !CurrentDrawing()->FindFontByNumber(textFont, font))
            textFont = -1;
        CopyPath(drawingName, chosenPath);
        ShowDrawingName(drawingName);
    } else {
        // The reader has reported it; what it read so far goes, and an empty drawing remains.
        ReplaceDrawing();
        Settings().TextFont = -1;
        if (!ResetToUntitled(window)) {
            RestoreCursor();
            return 0;
        }
    }
    if (view == ViewAfterLoad::UseStoredWindow)
        ShowStoredWindow(window, *CurrentDrawing());
    drawingModified = false;
    RestoreCursor();
    return loaded;
}

int WriteDrawingFile(HWND window)
{
    ShowBusyCursor();
    FigureTable* table = CurrentDrawing();
    if (table == nullptr) {
        RestoreCursor();
        return 0;
    }
    const Box view = GetView();
    table->SetViewWindow(view.minX, view.minY, view.maxX, view.maxY);
    const int written = SaveFigureTable(window, chosenPath, *table);
    RestoreCursor();
    if (!written)
        return 0;
    // Reading the file back ends the undo history and leaves the arena holding what the file
    // holds; the view stays and nothing is repainted.
    LoadDrawingFile(window, ViewAfterLoad::Keep);
    return 1;
}

LRESULT OpenDrawing(HWND window, UINT, WPARAM, LPARAM)
{
    if (!AskSaveCurrent(window))
        return 0;
    chosenPath[0] = '\0';
    OPENFILENAME record = FileDialogRecord(window);
    record.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // The folder of the last file chosen, in this run or an earlier one.
    const std::string folder = KeptFileFolder();
    record.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    if (!GetOpenFileName(&record))
        return 0;
    KeepFileFolder(chosenPath);
    LoadDrawingFile(window, ViewAfterLoad::UseStoredWindow);
    return 0;
}

int OpenDrawingPath(HWND window, const char* path)
{
    CopyPath(chosenPath, path);
    return LoadDrawingFile(window, ViewAfterLoad::UseStoredWindow);
}

int RecoverDrawing(HWND window, const char* copyPath, const char* name)
{
    if (!OpenDrawingPath(window, copyPath))
        return 0;
    CopyPath(drawingName, name);
    ShowDrawingName(drawingName);
    drawingModified = true;
    return 1;
}

LRESULT SaveDrawing(HWND window, UINT, WPARAM, LPARAM)
{
    SaveCurrent(window);
    return 0;
}

LRESULT SaveDrawingAs(HWND window, UINT, WPARAM, LPARAM)
{
    SaveAs(window);
    return 0;
}
