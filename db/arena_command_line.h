// The arena's two size parameters from the program's command line ("%u %u").
#pragma once

struct ArenaParameters {
    static constexpr unsigned kDefaultBlockSize = 51200;
    static constexpr unsigned kDefaultBlockCount = 100;

    unsigned blockSize = kDefaultBlockSize;
    unsigned blockCount = kDefaultBlockCount;
    bool given = false;   // the command line named both numbers
};

// Block size then block count. Fewer than two numbers give both defaults. Numbers come back
// unwrapped (at most 0xFFFFFFFF), so that StorageArena::Initialise refuses what is out of range.
ArenaParameters ParseArenaCommandLine(const char* text);

// An arena that holds what reading a drawing file of this many bytes builds: the largest
// blocks, as many as the file can fill and a few more (blocks are obtained only as they fill),
// at most as many as the arena takes.
ArenaParameters ArenaForFileSize(unsigned long long fileBytes);
