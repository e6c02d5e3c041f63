// The arena's two size parameters from the program's command line ("%u %u").
#pragma once

struct ArenaParameters {
    static constexpr unsigned kDefaultBlockSize = 51200;
    static constexpr unsigned kDefaultBlockCount = 100;

    unsigned blockSize = kDefaultBlockSize;
    unsigned blockCount = kDefaultBlockCount;
};

// Block size then block count. Fewer than two numbers give both defaults. Numbers come back
// unwrapped (at most 0xFFFFFFFF), so that StorageArena::Initialise refuses what is out of range.
ArenaParameters ParseArenaCommandLine(const char* text);
