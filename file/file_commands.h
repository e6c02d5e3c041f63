// The File menu's New, Open, Save and Save As, with the drawing's name and modified flag.
#pragma once

#include "db/arena_command_line.h"
#include "platform/types.h"

// Menu command handlers; each answers 0.
LRESULT NewDrawing(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT OpenDrawing(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT SaveDrawing(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT SaveDrawingAs(HWND window, UINT message, WPARAM command, LPARAM lParam);

// The question before a modified drawing is discarded: true to go on. Cancel, a box that cannot
// be shown, and Yes followed by a save that did not succeed all answer false.
bool AskSaveCurrent(HWND window);

// The arena of a new drawing, as the command line gave it (or the defaults). Unless the command
// line named it, reading a drawing file sizes the arena for that file.
void SetDrawingArena(const ArenaParameters& parameters);

enum class ViewAfterLoad { Keep, UseStoredWindow };
// Replaces the drawing with the file at ChosenPath(); on failure the drawing is an empty
// "UNTITLED" one. Answers 1 when the file was read.
int LoadDrawingFile(HWND window, ViewAfterLoad view);
// Opens the drawing at `path` as Open does once its dialog is answered (the command line's
// file); 1 when it was read, else the reader's message and an untitled drawing.
int OpenDrawingPath(HWND window, const char* path);
// Writes the drawing to ChosenPath(), then reads it back; 1 when the file was written.
int WriteDrawingFile(HWND window);
// Makes the (empty) drawing a fresh untitled one; 0 when the arena could not be made again.
int ResetToUntitled(HWND window);
void ShowDrawingName(const char* name);
// Opens a recovery copy as the drawing, modified, under the name it had; 1 when it was read (on
// failure the drawing is an empty "UNTITLED" one, as after any unreadable file).
int RecoverDrawing(HWND window, const char* copyPath, const char* name);

// The file types of the Open and Save As dialogs: pairs of description and pattern, each
// ending in a zero, then one more zero.
inline constexpr char DrawingFileFilter[] =
    "Drawing File (*.QM1)\0*.QM1\0"
    "Symbol File (*.SYM)\0*.SYM\0"
    "MURF Drawing File (*.DWG)\0*.DWG\0"
    "All Files (*.*)\0*.*\0";

inline constexpr const char* kUntitledName = "UNTITLED";
constexpr int kDrawingPathSize = 256;   // characters, terminator included

const char* DrawingName();
const char* ChosenPath();
bool DrawingModified();
// Editing and drawing commands mark the drawing when they are chosen.
void SetDrawingModified();
