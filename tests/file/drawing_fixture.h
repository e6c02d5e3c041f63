// A fresh arena and drawing per test, a folder for its files, and the expected file bytes
// built field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/font_record.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/storage_arena.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "file/drawing_file.h"
#include "platform/testing_kernel.h"
#include "render/plot_scale.h"
#include "settings/current_settings.h"

// Little-endian bytes appended one field at a time, independent of the program's encoder.
class FileBytes {
public:
    // Takes the two lowest bytes of the int, which come first in memory here, so a negative value
    // keeps its two's complement form: -12 becomes F4 FF.
    FileBytes& Int16(int value) { return Raw(&value, 2); }
    FileBytes& UInt32(unsigned value) { return Raw(&value, 4); }
    FileBytes& Real(double value) { return Raw(&value, 8); }
    FileBytes& Text(const std::string& text) { bytes_ += text; return *this; }
    // `size` bytes: the characters, then zero bytes.
    FileBytes& Name(const std::string& name, std::size_t size = 9)
    {
        // Resizing both pads and cuts: "MAIN" in 9 bytes gets five zeros, while a name as long as
        // the field or longer ends without a zero byte.
        std::string field = name;
        field.resize(size, '\0');
        bytes_ += field;
        return *this;
    }
    // 30 signature bytes and nine reals make 102 bytes. The signature goes in as given, so a
    // caller with its own text must fill it up to 30 characters, or the reals after it shift.
    FileBytes& Header(double plotScale = 1.0, const char* signature = "Quillmap    1.10c             ")
    {
        Text(signature).Real(plotScale).Real(0).Real(0).Real(8.5).Real(11.0);
        return Real(0).Real(0).Real(0).Real(0);
    }
    FileBytes& Figure(const std::string& name, double x = 0, double y = 0)
    {
        return Int16(4).Name(name).Real(x).Real(y);
    }
    FileBytes& Table(const std::string& name) { return Int16(5).Name(name); }
    FileBytes& Point(double x, double y, int pointType = 1, double size = 2.0)
    {
        return Int16(7).Int16(0).UInt32(0).Real(x).Real(y).Int16(pointType).Real(size);
    }
    FileBytes& Insert(const std::string& figure, double x = 0, double y = 0)
    {
        return Int16(3).Int16(0).UInt32(0).Real(x).Real(y).Name(figure).Real(0).Real(0);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    FileBytes& Raw(const void* value, std::size_t size)
    {
        // The test machines are little-endian, as the file is.
        bytes_.append(static_cast<const char*>(value), size);
        return *this;
    }
    std::string bytes_;
};

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counted before the arena and the table are set up, so that TearDown can hold everything
        // a test allocated against this number.
        startBlocks_ = kernel_testing::LiveGlobalBlocks();
        ASSERT_TRUE(StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 400));
        // mkdtemp writes the folder's unique name over the six X characters, so it needs a
        // writable buffer rather than a constant.
        std::string pattern = (std::filesystem::temp_directory_path() / "qmap-file-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        // The font count and the plot scale are program-wide settings and would carry over from
        // the test before.
        Settings().FontCount = 0;
        SetPlotScale(kInitialPlotScale);
        table_ = std::make_unique<FigureTable>();
    }

    void TearDown() override
    {
        Discard();
        // A test may end with a fault still armed, and it must not strike the next test.
        kernel_testing::ResetKernelFaults();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        EXPECT_EQ(kernel_testing::LiveGlobalBlocks(), startBlocks_) << "memory blocks leaked";
    }

    // What New and Open do with the old drawing.
    void Discard()
    {
        // The table goes first, while the texts and the arena's blocks still exist for its
        // destructor.
        table_.reset();
        TextString::DestroyAll();
        StorageArena::Instance().ReleaseAll();
    }

    // A small block size makes the arena ask for many blocks, which the allocation tests need. The
    // plot scale is left as the last drawing set it.
    void FreshTable(unsigned blockSize = StorageArena::kMaxBlockSize, unsigned blockCount = 400)
    {
        Discard();
        ASSERT_TRUE(StorageArena::Instance().Initialise(blockSize, blockCount));
        Settings().FontCount = 0;
        table_ = std::make_unique<FigureTable>();
    }

    // An untitled drawing: the FONT table and "MAIN".
    void NewDrawing()
    {
        ASSERT_TRUE(table_->AddTable(kFontTable));
        ASSERT_TRUE(table_->AddFigure(kMainFigure, 0, 0));
    }

public:
    // Appends to the current figure without drawing or undo records.
    template <typename Kind>
    Kind* Add(Kind* element)
    {
        // Needs a current figure, which is the one added or selected last.
        EXPECT_NE(element, nullptr);
        EXPECT_TRUE(table_->CurrentFigure()->elements.Append(element));
        return element;
    }

    // Needs the FONT table, so NewDrawing comes first. Settings().FontCount is left alone: a test
    // that merges into the drawing sets it itself.
    void AddFontRecord(std::int16_t number, const char* face, int height, int weight = 400)
    {
        LOGFONT font{};
        font.lfHeight = static_cast<std::int16_t>(height);
        font.lfWeight = static_cast<std::int16_t>(weight);
        std::strncpy(font.lfFaceName, face, sizeof(font.lfFaceName) - 1);
        auto* record = new FontRecord(TypeCode::kFont, number, &font);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(table_->SelectTable(kFontTable));
        ASSERT_TRUE(table_->CurrentTable()->elements.Append(record));
    }

protected:
    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }

    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    int Load(const std::string& name, LoadMode mode = LoadMode::Open)
    {
        return LoadFigureTable(nullptr, PathOf(name).c_str(), *table_, mode);
    }

    int Save(const std::string& name) { return SaveFigureTable(nullptr, PathOf(name).c_str(), *table_); }

    Figure* FigureNamed(const char* name) const { return table_->FindFigure(name); }

    // A missing figure counts as 0 too, so a test for an empty figure must also check that the
    // figure exists.
    static std::uint32_t CountOf(Figure* figure) { return figure ? figure->elements.Count() : 0; }

    std::unique_ptr<FigureTable> table_;
    std::string folder_;
    long startBlocks_ = 0;   // live memory blocks before the test
};
