// A drawing element: the common part and the 26-slot element interface, in slot order.
#pragma once

#include <cstdint>

#include "db/draw_mode.h"
#include "db/stored_record.h"
#include "db/value_cell.h"
#include "geom/world_point.h"
#include "platform/types.h"

class ChangeRecord;
class FigureTable;
struct Placement;

class Element : public StoredRecord {
public:
    // Size of the common part in the clipboard form.
    static constexpr DWORD kCommonBufferSize = 24;

    Element(std::int16_t typeCode, std::int16_t reserved, COLORREF color, double x, double y)
        : StoredRecord(typeCode), reserved(reserved), color(color), origin{x, y}
    {
    }

    // Slots 0 and 1 (WriteRecord, ReadRecord) come from StoredRecord.
    virtual void GetOrigin(double& x, double& y) const;                              // 2
    // The clipboard form: PutToBuffer writes the record at the cursor and moves it past;
    // GetFromBuffer reads the record from the open record reader (the clipboard block) and
    // moves the element's positions by (dx, dy). Both in file/element_buffers.cpp.
    virtual int PutToBuffer(BYTE*& cursor);                                          // 3
    virtual int GetFromBuffer(double dx, double dy);                                 // 4
    virtual void Draw(FigureTable& table, const Placement& placement, DrawMode mode); // 5
    // Slots 6 to 8 record every old value in the current edit group before changing it; 0 when
    // a change record could not be had (the changes made so far stay, each with its record).
    virtual int Rotate(FigureTable& table, double cx, double cy, double angle);      // 6
    virtual int Scale(FigureTable& table, double cx, double cy, double scaleOffset);  // 7
    virtual int Move(FigureTable& table, double dx, double dy);                      // 8
    virtual int SetLineColor(FigureTable& table, COLORREF value);                    // 9
    virtual int SetPointColor(FigureTable& table, COLORREF value);                   // 10
    virtual int SetTextColor(FigureTable& table, COLORREF value);                    // 11
    virtual int SetLineType(FigureTable& table, std::int16_t value);                 // 12
    virtual int SetPointType(FigureTable& table, std::int16_t value);                // 13
    virtual int SetTextFont(FigureTable& table, std::int16_t value);                 // 14
    virtual int SetLineWidth(FigureTable& table, double value);                      // 15
    virtual int SetPointSize(FigureTable& table, double value);                      // 16
    virtual int SetTextHeight(FigureTable& table, double value);                     // 17
    virtual int SetTextAngle(FigureTable& table, double value);                      // 18
    virtual int SetTextOrientation(FigureTable& table, double value);                // 19
    virtual int SetTextJustification(FigureTable& table, std::int16_t value);        // 20
    virtual int List();                                                              // 21
    virtual int InWindow(FigureTable& table, const WorldPoint& corner1, const WorldPoint& corner2,
                         const Placement& placement);                                // 22
    virtual int Undo(ChangeRecord& change);                                          // 23
    virtual DWORD BufferSize() const;                                                // 24
    virtual int SnapPoint(std::int16_t snapMode, double& x, double& y,
                          const Placement& placement);                               // 25

    // The present value of the field that change records of that kind restore, tagged as such
    // a record holds it; an empty cell for a kind the element does not have.
    virtual ValueCell FieldValue(std::int16_t kind) const;

    std::int16_t reserved;
    COLORREF color;
    WorldPoint origin;

protected:
    ~Element() = default;
    // Kinds 0 to 2 (the flag byte, the origin) are undone the same way by every kind; 1 when
    // the change was one of them.
    int UndoCommon(const ChangeRecord& change);
};
