// Command numbers of the drafting program's menu: 1xx File, 2xx Edit, 3xx Draw, 4xx View,
// 5xx Options, 6xx Help. They travel in WM_COMMAND.
#pragma once

#include "platform/types.h"

namespace Command {
constexpr WORD New = 100;
constexpr WORD Open = 101;
constexpr WORD Save = 102;
constexpr WORD SaveAs = 103;
constexpr WORD PrintPlot = 104;
constexpr WORD PrintSetup = 105;
constexpr WORD PrintPreview = 106;
constexpr WORD Exit = 107;
constexpr WORD ImportDxf = 110;
constexpr WORD ExportDxf = 111;

constexpr WORD Undo = 200;
constexpr WORD Select = 201;
constexpr WORD Cut = 202;
constexpr WORD Copy = 203;
constexpr WORD Paste = 204;
constexpr WORD Delete = 205;
constexpr WORD Rotate = 206;
constexpr WORD Scale = 207;
constexpr WORD Change = 208;
constexpr WORD List = 209;
constexpr WORD ClearSelection = 210;
constexpr WORD CopyBitmap = 212;
// Beyond the original menu: numbered clear of its Edit commands.
constexpr WORD Redo = 220;

constexpr WORD Line = 300;
constexpr WORD Arc = 301;
constexpr WORD Circle = 302;
constexpr WORD Point = 303;
constexpr WORD Text = 304;
constexpr WORD SymbolLibraries = 306;

constexpr WORD ZoomWindow = 400;
constexpr WORD ZoomExtents = 401;
constexpr WORD ZoomPrevious = 402;
constexpr WORD ZoomFactor = 403;
constexpr WORD Pan = 404;
constexpr WORD Redraw = 405;

constexpr WORD LineColor = 500;
constexpr WORD LineType = 501;
constexpr WORD LineWidth = 502;
constexpr WORD TrueTypeOnly = 503;
constexpr WORD TextFont = 504;
constexpr WORD TextAngle = 505;
constexpr WORD TextOrientation = 506;
constexpr WORD TextJustification = 507;
constexpr WORD PointColor = 508;
constexpr WORD PointType = 509;
constexpr WORD PointSize = 510;
constexpr WORD SelectionColor = 513;
constexpr WORD PlotScale = 514;
constexpr WORD CursorIncrement = 515;
constexpr WORD ElementSnap = 516;
constexpr WORD EnterCoordinates = 517;

// The settings commands: choosing one leaves a running interaction in place.
constexpr WORD FirstSetting = 500;
constexpr WORD LastSetting = 517;

constexpr WORD Help = 600;
constexpr WORD About = 601;
}  // namespace Command
