// The program icon "AAAQMAP": a set square and a pencil.
#include "res/qmap_icon.h"

namespace {

// Each letter used in kRows needs an entry here. '.' has none on purpose of the format: such a
// cell has no colour of its own.
constexpr IconColour kPalette[] = {
    {'n', RGB(0, 0, 128)},      // set square edge
    {'b', RGB(64, 128, 255)},   // set square
    {'r', RGB(224, 64, 64)},    // eraser
    {'s', RGB(160, 160, 160)},  // ferrule
    {'o', RGB(192, 128, 0)},    // pencil edge
    {'y', RGB(255, 208, 0)},    // pencil
    {'w', RGB(240, 200, 150)},  // sharpened wood
    {'k', RGB(0, 0, 0)},        // graphite tip
};

// One string for each pixel row, top row first, one character for each pixel. Keep 32 strings of
// 32 characters: the size is stated apart from them in kIcon, and the compiler does not compare
// the two. For example, the third string has its two 'r' cells at columns 27 and 28, counted from
// 0.
constexpr const char* kRows[] = {
    "................................",
    "................................",
    "...........................rr...",
    "..n.......................rrrr..",
    "..n......................srrrrr.",
    "..nn....................oysrrrr.",
    "..nbn..................oyyysrr..",
    "..nbbn................oyyyyys...",
    "..nbbbn..............oyyyyyo....",
    "..nbbbbn............oyyyyyo.....",
    "..nbbbbbn..........oyyyyyo......",
    "..nbbbbbbn........oyyyyyo.......",
    "..nbbbbnbbn......oyyyyyo........",
    "..nbbbn.nbbn....oyyyyyo.........",
    "..nbbbn.nbbbn..oyyyyyo..........",
    "..nbbbn..nbbbnwwyyyyo...........",
    "..nbbbn...nbbbwwwyyo............",
    "..nbbbn....nbbwwwwo.............",
    "..nbbbn.....nbkwww..............",
    "..nbbbn......nbbn...............",
    "..nbbbn.......nbbn..............",
    "..nbbbn........nbbn.............",
    "..nbbbn.........nbbn............",
    "..nbbbn..........nbbn...........",
    "..nbbbn...........nbbn..........",
    "..nbbbn............nbbn.........",
    "..nbbbbnnnnnnnnnnnnbbbbn........",
    "..nbbbbbbbbbbbbbbbbbbbbbn.......",
    "..nbbbbbbbbbbbbbbbbbbbbbbn......",
    "..nnnnnnnnnnnnnnnnnnnnnnnnn.....",
    "................................",
    "................................",
};

// Holds the size and refers to the palette and rows above, which are static and so outlast it.
constexpr IconResource kIcon{32, 32, kPalette, kRows};

}  // namespace

const IconResource& ProgramIcon() { return kIcon; }
