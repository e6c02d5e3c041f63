// Autosave and recovery. While the drawing has unsaved changes, a recovery copy is written
// every two minutes of editing and after 200 edit steps; a save (the drawing is clean again)
// and a clean end remove it. At start the copies left by copies of the program that did not
// end cleanly are offered one by one.
#pragma once

#include "platform/types.h"

// Takes this process's lock, offers the orphaned copies, starts the timer.
void StartAutosave(HWND window);
// WM_TIMER of the autosave timer.
LRESULT AutosaveTimer(HWND window, UINT message, WPARAM timerId, LPARAM lParam);
// One look at the drawing at the given tick count (milliseconds): writes or removes the copy.
void AutosaveTick(DWORD now);
// Waits until a copy being written in the background is on disk.
void FinishAutosaveWrite();
// The clean end: the copy and the lock go.
void EndAutosave();

inline constexpr DWORD kAutosaveIntervalMs = 120000;
inline constexpr unsigned kAutosaveEditSteps = 200;
