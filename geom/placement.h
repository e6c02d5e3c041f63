// The transform through which every element is drawn, tested and snapped.
#pragma once

// Six reals in their stored order. All zero is the identity: no displacement, no turn,
// and a scale offset (factor minus 1) of 0.
struct Placement {
    double baseX = 0.0;        // fixed point of rotation and scaling
    double baseY = 0.0;
    double offsetX = 0.0;      // displacement, applied before turning and scaling
    double offsetY = 0.0;
    double angle = 0.0;        // radians, counter-clockwise
    double scaleOffset = 0.0;  // scale factor minus 1

    friend constexpr bool operator==(const Placement&, const Placement&) = default;
};

static_assert(sizeof(Placement) == 6 * sizeof(double), "a Placement is six reals");
