// The frame's tables as tables: message and command rows, the menu, the accelerators, the
// cursor and the icon.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/dispatch_table.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "res/qmap_cursor.h"
#include "res/qmap_icon.h"
#include "res/qmap_menu.h"

namespace {

// Every command of the menu in the order the command table keeps them.
constexpr WORD kCommandOrder[] = {
    100, 101, 102, 103, 104, 105, 106, 107, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209,
    210, 212, 220, 300, 301, 302, 303, 304, 306, 400, 401, 402, 403, 404, 405, 500, 501, 502,
    503, 504, 505, 506, 507, 508, 509, 510, 516, 517, 513, 515, 514, 600, 601, 110, 111,
};

// Commands the program has beyond the original 49: Print Preview, Redo, Import DXF and Export
// DXF (these two after all others in the command table).
constexpr WORD kAddedCommands[] = {106, 220, 110, 111};

// The test compares this list row by row with the message table, so a row added there must be
// added here at the same place.
constexpr UINT kMessageOrder[] = {
    WM_SETFOCUS, WM_KILLFOCUS, WM_INITMENU, WM_SIZE, WM_PAINT, WM_COMMAND, WM_WININICHANGE,
    WM_MOUSEMOVE, WM_KEYDOWN, WM_RBUTTONDOWN, WM_LBUTTONDOWN, WM_CLOSE, WM_DESTROY,
    // The rows added after the original thirteen.
    WM_MOUSEWHEEL, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_TIMER,
};

// Walks the menu depth first, so items come out in the order a user reads them; separators and
// pop-up headings are left out. The stored pointers aim into the template's item arrays, which
// must outlive the list.
void CollectMenuItems(const MenuTemplate& menu, std::vector<const MenuItemTemplate*>& items)
{
    for (std::size_t i = 0; i < menu.count; ++i) {
        const MenuItemTemplate& item = menu.items[i];
        if (item.flags & MF_POPUP)
            CollectMenuItems(item.popup, items);
        else if (!(item.flags & MF_SEPARATOR))
            items.push_back(&item);
    }
}

// Appends to ids without clearing it, so callers start with an empty list.
void CollectMenuIds(const MenuTemplate& menu, std::vector<WORD>& ids)
{
    std::vector<const MenuItemTemplate*> items;
    CollectMenuItems(menu, items);
    for (const MenuItemTemplate* item : items)
        ids.push_back(item->id);
}

// Keeps the table's order, so comparing the result with a list catches a missing, doubled or
// swapped row at once.
std::vector<UINT> Numbers(std::span<const DispatchRow> table)
{
    std::vector<UINT> numbers;
    for (const DispatchRow& row : table)
        numbers.push_back(row.number);
    return numbers;
}

TEST(FrameTables, MessageTableHasItsThirteenRowsAndTheAddedOnesInOrder)
{
    EXPECT_EQ(Numbers(MessageTable()), std::vector<UINT>(std::begin(kMessageOrder),
                                                         std::end(kMessageOrder)));
    for (const DispatchRow& row : MessageTable())
        EXPECT_NE(row.handler, nullptr);
}

TEST(FrameTables, CommandTableHoldsEveryHandledCommandOnceInMenuOrder)
{
    // The order is that of the list, not numeric: 517 stands before 513, and 110 and 111 come
    // last.
    EXPECT_EQ(Numbers(CommandTable()), std::vector<UINT>(std::begin(kCommandOrder), std::end(kCommandOrder)));
    for (const DispatchRow& row : CommandTable())
        EXPECT_NE(row.handler, nullptr);
}

TEST(FrameTables, MenuHoldsTheFortyNineCommandsAndTheAddedOnesOnce)
{
    std::vector<WORD> ids;
    CollectMenuIds(QmapMenu(), ids);
    // Equal size and equal sets together rule out duplicates: a repeated id would leave the set
    // one short of the 53 commands. The sets ignore order, so the menu may place its items
    // differently from the command table.
    EXPECT_EQ(ids.size(), std::size(kCommandOrder));
    EXPECT_EQ(std::size(kCommandOrder), 49u + std::size(kAddedCommands));
    EXPECT_EQ(std::set<WORD>(ids.begin(), ids.end()),
              std::set<WORD>(std::begin(kCommandOrder), std::end(kCommandOrder)));
    ASSERT_EQ(QmapMenu().count, 6u);
}

TEST(FrameTables, PasteDeleteAndRedoStartGrey)
{
    // The second entry of the menu bar is the pop-up that holds these three commands.
    const MenuTemplate edit = QmapMenu().items[1].popup;
    for (std::size_t i = 0; i < edit.count; ++i) {
        const WORD id = edit.items[i].id;
        const bool grey = id == Command::Paste || id == Command::Delete || id == Command::Redo;
        // Checked in both directions: the three must be grey, and any other item of this pop-up,
        // separators included, must not be.
        EXPECT_EQ((edit.items[i].flags & MF_GRAYED) != 0, grey) << edit.items[i].id;
    }
}

// Within each pop-up, and on the menu bar, no two items share a mnemonic letter.
TEST(FrameTables, MnemonicsAreDistinctWithinEachMenu)
{
    const auto check = [](const MenuTemplate& menu) {
        // The set is new for each call, so the same letter may appear in two different menus.
        std::set<char> letters;
        for (std::size_t i = 0; i < menu.count; ++i) {
            const char* text = menu.items[i].text;
            // An item may have no text at all, and strchr must not be given a null pointer.
            const char* amp = text ? std::strchr(text, '&') : nullptr;
            if (!amp)
                continue;
            // Letters are compared in lower case, so "&Line" and "Fi&ll" would clash on l. The
            // cast to unsigned char is needed because tolower is undefined for negative values.
            const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(amp[1])));
            EXPECT_TRUE(letters.insert(letter).second) << text;
        }
    };
    check(QmapMenu());
    for (std::size_t i = 0; i < QmapMenu().count; ++i)
        check(QmapMenu().items[i].popup);
}

// The original sixteen keys and Ctrl+Y for Redo.
TEST(FrameTables, AcceleratorsAreSeventeenDistinctKeysOfMenuItems)
{
    std::vector<WORD> ids;
    CollectMenuIds(QmapMenu(), ids);
    // A key is identified by its flags and code together, so the same letter with and without Ctrl
    // counts as two.
    std::set<std::pair<BYTE, WORD>> keys;
    for (const AcceleratorEntry& key : QmapAccelerators()) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), key.command), ids.end()) << key.command;
        // The insertion fails for a repeated key, so the final count of 17 is also the number of
        // entries in the table.
        EXPECT_TRUE(keys.insert({key.flags, key.key}).second) << key.key;
    }
    EXPECT_EQ(keys.size(), 17u);
}

// The user guide that ships next to the program explains every command by its menu name.
TEST(FrameResources, HelpFileExplainsEveryMenuCommand)
{
    std::ifstream file(std::string(QMAP_BINARY_DIR) + "/qmap.hlp");
    // Stops here if the file cannot be opened; otherwise every name below would be reported as
    // missing.
    ASSERT_TRUE(file) << "the build puts qmap.hlp next to qmap";
    const std::string guide{std::istreambuf_iterator<char>(file), {}};
    std::vector<const MenuItemTemplate*> items;
    CollectMenuItems(QmapMenu(), items);
    for (const MenuItemTemplate* item : items) {
        std::string name = item->text;
        // Reduces the menu text to the bare name: "&Open...\tCtrl+O" loses the shortcut after the
        // tab, then the ampersand, then the dots, leaving "Open". Without a tab, find returns npos
        // and substr keeps the whole text.
        name = name.substr(0, name.find('\t'));
        std::erase(name, '&');
        while (!name.empty() && name.back() == '.')
            name.pop_back();
        EXPECT_NE(guide.find(name), std::string::npos) << name;
    }
}

// A row of 32 pixels takes 4 bytes, with the leftmost pixel in the highest bit. For x = 10, y = 10
// that is byte 41 and bit 0x20. Both coordinates must lie in 0 to 31.
bool MaskBit(const BYTE (&mask)[128], int x, int y)
{
    return (mask[y * 4 + x / 8] & (0x80 >> (x % 8))) != 0;
}

TEST(FrameResources, SnapCursorIsAnEmptyElevenPixelBoxAroundTheHotSpot)
{
    const CursorResource& cursor = SnapCursor();
    EXPECT_EQ(cursor.hotSpot.x, 15);
    EXPECT_EQ(cursor.hotSpot.y, 15);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Columns and rows 10 to 20 make eleven pixels, with the hot spot at 15 exactly in the
            // middle.
            const bool inBox = x >= 10 && x <= 20 && y >= 10 && y <= 20;
            const bool onEdge = inBox && (x == 10 || x == 20 || y == 10 || y == 20);
            // A set AND bit keeps the screen pixel and a set XOR bit inverts it. With AND set
            // everywhere, only the box's edge shows, and it stays visible on light and dark ground
            // alike.
            EXPECT_TRUE(MaskBit(cursor.andMask, x, y)) << x << "," << y;
            EXPECT_EQ(MaskBit(cursor.xorMask, x, y), onEdge) << x << "," << y;
        }
    }
}

TEST(FrameResources, ProgramIconRowsUseItsPalette)
{
    const IconResource& icon = ProgramIcon();
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_EQ(icon.rows.size(), 32u);
    // The dot is accepted in a row besides the symbols of the palette.
    std::string symbols = ".";
    for (const IconColour& colour : icon.palette)
        symbols += colour.symbol;
    for (const char* row : icon.rows) {
        // The length is settled first, so that each row describes exactly the icon's 32 pixels.
        ASSERT_EQ(std::strlen(row), 32u);
        EXPECT_EQ(std::string(row).find_first_not_of(symbols), std::string::npos) << row;
    }
}

}  // namespace
