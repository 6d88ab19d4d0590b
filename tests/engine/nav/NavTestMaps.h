#pragma once

#include "engine/nav/NavMeshSource.h"

namespace nav_test {

using engine::NavMeshSource;
using engine::Rect;

/// Two 3x8 rooms side by side, open to each other only along the bottom: a U.
/// The wall between them is x 3..5 from y 2 up.
inline NavMeshSource UFloor() {
    NavMeshSource s;
    s.floorRects = {{0, 0, 3, 8}, {5, 0, 3, 8}, {3, 0, 2, 2}};
    return s;
}

/// One 10x6 room with a wall 0.2 thick standing from the bottom edge to y 4.5.
inline NavMeshSource RoomWithWall() {
    NavMeshSource s;
    s.floorRects = {{0, 0, 10, 6}};
    s.obstacleRects = {{4.9f, 0, 0.2f, 4.5f}};
    return s;
}

/// An L as one concave polygon: 6 wide along the bottom, 6 tall on the left, arms 2 thick.
inline NavMeshSource LPolygonFloor() {
    NavMeshSource s;
    s.floorPolygons = {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}};
    return s;
}

/// Two 4x4 rooms joined by a corridor 1 unit wide and 8 long (x 4..12, y 1.5..2.5).
inline NavMeshSource RoomsAndCorridor() {
    NavMeshSource s;
    s.floorRects = {{0, 0, 4, 4}, {12, 0, 4, 4}, {4, 1.5f, 8, 1}};
    return s;
}

/// RoomsAndCorridor with gate 0 across the middle of the corridor (x 7.5..8.5).
inline NavMeshSource CorridorWithGate() {
    NavMeshSource s = RoomsAndCorridor();
    s.gates = {{7.5f, 1.2f, 1, 1.6f}};
    return s;
}

/// A 10x6 room split by a wall along y 3 with two 2-unit doorways (x 1..3 and 7..9); gate 0
/// fills the left doorway and reaches a little past the wall on both sides.
inline NavMeshSource TwoDoorways() {
    NavMeshSource s;
    s.floorRects = {{0, 0, 10, 6}};
    s.obstacleRects = {{0, 2.85f, 1, 0.3f}, {3, 2.85f, 4, 0.3f}, {9, 2.85f, 1, 0.3f}};
    s.gates = {{0.8f, 2.5f, 2.4f, 1}};
    return s;
}

}  // namespace nav_test
