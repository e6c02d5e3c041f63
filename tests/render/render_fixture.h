// A drawing with "FONT" and "MAIN" drawn onto a traced 200 x 200 memory device, whose logical
// units are its pixels; the view maps drawing units onto it at a chosen scale.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "platform/testing_trace.h"
#include "render/current_device.h"

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kSide = 200;

    void SetUp() override
    {
        ASSERT_EQ(StorageArena::Instance().Initialise(51200, 100), 1);
        ASSERT_EQ(table.AddTable(kFontTable), 1);
        ASSERT_EQ(table.AddFigure(kMainFigure, 0.0, 0.0), 1);
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, kSide, kSide);
        previousBitmap = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, kSide, kSide, WHITENESS);
        SetCurrentDevice(dc);
        trace = std::make_unique<DeviceTrace>(dc);
        UseScale(1.0);
        ResetExtents();
    }

    void TearDown() override
    {
        trace.reset();
        SetCurrentDevice(nullptr);
        SelectObject(dc, previousBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    // Drawing units per logical unit, with the view's lower-left corner at (0, 0).
    static void UseScale(double unitsPerLogical)
    {
        SetAreaSize(kSide, kSide);
        SetView(0.0, 0.0, kSide * unitsPerLogical, kSide * unitsPerLogical);
    }

    // A new element appended to the named figure (without drawing it or recording it).
    template <typename Kind, typename... Args>
    Kind& Add(const char* figure, Args... args)
    {
        Kind* element = new Kind(args...);
        EXPECT_NE(element, nullptr);
        table.FindFigure(figure)->elements.Append(element);
        return *element;
    }

    void DrawMain() { table.DrawFigure(kMainFigure, Placement{}, DrawMode::Normal); }

    bool IsInk(int x, int y) const { return GetPixel(dc, x, y) != RGB(255, 255, 255); }
    // Ink on the pixel or one of its eight neighbours, for curves and rounded positions.
    bool IsInkNear(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (IsInk(x + dx, y + dy))
                    return true;
        return false;
    }

    FigureTable table;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HBITMAP previousBitmap = nullptr;
    std::unique_ptr<DeviceTrace> trace;
};
