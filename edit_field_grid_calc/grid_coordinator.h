//-----------------------------------------------------------------------------
// What the grid dialogs ask of the document's model coordinator, as function
// objects: the dialogs stand below the application, which passes the
// coordinator's own operations in when it opens them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>

class CGrid;
class CRoom;
class CVector3D;

struct GridCoordinator {
    // Recomputes what the grid's coupling fixes (corners and counts of a
    // room part, the layout over a field) and the automatic shapes of field
    // grids. The counts are those the coupling's own rule yields: 2 and 2
    // unless the grid lies on a room part. With resetCounts a room-part
    // grid takes the rule's counts, otherwise they only raise its own.
    std::function<void(CGrid& grid, const CRoom& room, int16_t roomGridRule, bool resetCounts,
                       int16_t& countAB, int16_t& countAC)>
        updateCoupledGrid;
    // The corners and point counts of a grid on room part 1 to 7.
    std::function<void(int16_t coupling, const CRoom& room, int16_t roomGridRule, int16_t& countAB,
                       int16_t& countAC, CVector3D& a, CVector3D& b, CVector3D& c)>
        computeRoomPartGrid;
    // 1 when the edited grid may replace the stored one (null for a new
    // grid); otherwise 0 after one warning, whose number goes into code.
    std::function<int(const CGrid& edited, const CGrid* stored, int& code)> checkGridEdit;
    // Stores an accepted edit in the project: both a change (the edited
    // copy stays the caller's), stored only a deletion with the grid's
    // calculations, edited only a new grid with its default calculation
    // (the project then owns it). The views are told and the document
    // marked modified.
    std::function<void(CGrid* stored, CGrid* edited)> commitGridEdit;
};
