// A point on the drawing plane in drawing units: x then y, two 8-byte reals.
#pragma once

struct WorldPoint {
    constexpr WorldPoint() = default;
    constexpr WorldPoint(double x, double y) : x_(x), y_(y) {}

    constexpr double GetX() const { return x_; }
    constexpr double GetY() const { return y_; }
    constexpr void SetX(double x) { x_ = x; }
    constexpr void SetY(double y) { y_ = y; }

    friend constexpr bool operator==(const WorldPoint&, const WorldPoint&) = default;

private:
    double x_ = 0.0;
    double y_ = 0.0;
};

static_assert(sizeof(WorldPoint) == 16, "a WorldPoint is two 8-byte reals");
