// Reading and writing a FigureTable as a drawing file (drawings, symbol files, sibling drawings).
#pragma once

#include "platform/types.h"

class FigureTable;

// Open: the table is fresh and empty and becomes the drawing. Merge: the table is the open
// drawing and its current figure the new, empty symbol figure that the file fills.
enum class LoadMode : int { Open = 0, Merge = 1 };

// The writer walks from "MAIN" this deep (a symbol and 10 levels below it); the reader refuses
// the files that this walk refuses, which the program could not save again, and files whose
// inserts nest deeper than drawing follows them.
inline constexpr int kFileNestingLimit = 11;

// 1 written; 0 failed, after "Cannot create file %s" or "Cannot write file %s to disk". The
// previous file of that name stays as it was unless every byte of the new one was written.
int SaveFigureTable(HWND owner, const char* path, FigureTable& table);
// The same write without a message (for copies written in the background): 1 written, 0 not.
int WriteTableFile(const char* path, FigureTable& table);

// 1 read; 0 failed, after "Cannot open file %s" or "Cannot read file %s from disk". On failure
// the table keeps what was added so far (open mode), or the figures the file added are removed
// again (merge mode); "MAIN" is current either way when it exists.
int LoadFigureTable(HWND owner, const char* path, FigureTable& table, LoadMode mode);
