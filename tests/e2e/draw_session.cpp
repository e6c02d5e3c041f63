// The whole-program session of the point-entry and drawing-command tests.
#include "draw_session.h"

#include <algorithm>

#include "app/point_units.h"
#include "db/figure.h"
#include "db/figure_table.h"
#include "db/element.h"
#include "file/current_drawing.h"
#include "platform/dialog.h"
#include "platform/window.h"

// Pump follows each simulated input, so that a test reads prompts, elements or pixels after the
// window has had its messages.
void DrawSession::MoveTo(POINT client)
{
    UserMovesPointer(window_, client);
    Pump();
}

void DrawSession::Click(POINT client)
{
    UserClicks(window_, client);
    Pump();
}

// The coordinate box opens during this call, so whatever is to answer it must be scripted
// beforehand.
void DrawSession::RightClick()
{
    UserClicks(window_, POINT{5, 5}, PointerButton::Right);
    Pump();
}

// Only queues the answers; field 101 takes x and 102 takes y. The box itself comes with the
// RightClick that follows.
void DrawSession::ExpectTypedPoint(const char* x, const char* y)
{
    user_.ExpectDialog("LOC_DLG").Type(101, x).Type(102, y).Click(IDOK);
}

// Without a "MAIN" figure the list is empty. The pointers still belong to the drawing, and erased
// elements are included, because erasing only marks them.
std::vector<Element*> DrawSession::MainElements() const
{
    std::vector<Element*> elements;
    const Figure* main = CurrentDrawing()->FindFigure("MAIN");
    for (const ListNode* node = main ? main->elements.FirstNode() : nullptr; node; node = node->next)
        elements.push_back(static_cast<Element*>(node->record));
    return elements;
}

// The point is packed into 16-bit halves as in a mouse message, so the result can be compared
// exactly with what a click stored.
double DrawSession::DrawingX(POINT client) const
{
    return LogicalToDrawing(PackedClientToLogical(window_, MAKELPARAM(client.x, client.y))).GetX();
}

double DrawSession::DrawingY(POINT client) const
{
    return LogicalToDrawing(PackedClientToLogical(window_, MAKELPARAM(client.x, client.y))).GetY();
}

std::vector<COLORREF> DrawSession::Pixels() const
{
    const WindowPixels all = ReadWindowPixels(window_);
    std::vector<COLORREF> pixels;
    // Row by row, so client point (100, 100) lands at index 100 * 420 + 100 = 42100.
    for (int y = kBandArea.top; y < kBandArea.bottom; ++y)
        for (int x = kBandArea.left; x < kBandArea.right; ++x)
            pixels.push_back(all.At(x, y));
    return pixels;
}

int DrawSession::ChangedPixels(const std::vector<COLORREF>& earlier) const
{
    const std::vector<COLORREF> now = Pixels();
    // Copies of different size cannot be compared pixel by pixel; the larger size is returned,
    // which cannot be mistaken for "unchanged".
    if (now.size() != earlier.size())
        return static_cast<int>(std::max(now.size(), earlier.size()));
    int changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        changed += now[i] != earlier[i];
    return changed;
}

POINT DrawSession::OnScreen(POINT client) const
{
    // Converts the by-value copy in place; the caller's point stays as it was.
    ClientToScreen(window_, &client);
    return client;
}

POINT DrawSession::PointerOnScreen() const
{
    POINT pointer;
    GetCursorPos(&pointer);
    return pointer;
}

// Must be queued before the input that provokes the warning, since the box is answered with OK
// while that input is being handled.
void ExpectWarning(ScriptedUser& user, const char* text)
{
    user.ExpectMessageBox(text, "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
}
