// The luminaire page: a row filled from its working copy and read back
// with its checks, and the commit of the working copies into the project.
#include <cmath>

#include "base/numbers.h"
#include "controls/message.h"
#include "edit_room_lum/lum_index.h"
#include "edit_room_lum/lum_page.h"
#include "edit_room_lum/lum_sheet.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// Moves luminaire data between the grid's cells, the sheet's working copies and the project.
// FillRow writes a copy into its row. ApplyRow reads the row back through ReadPlacementCells and
// ReadModeCells, then lets CheckRange test the result against the room. Commit carries the copies
// into the project and uses CommitModes for their switching modes. Filling and reading share
// AimingValues, so an aim cell is compared with the number it was filled from and rounding in the
// display does not count as an edit.
constexpr double kDegreesPerRadian = kDegPerRad;

// Messages.
constexpr int kMessageNoSwiMod = 153;

// The three aiming values of the first placement as the presentation shows
// them; fallback is set when the point is only the one 1 m along the axis.
void AimingValues(const CLum& lum, int presentation, const CPlacement& aimingPlane,
                  double values[3], bool& fallback) {
    fallback = false;
    if (presentation == kPresentRBA) {
        values[0] = lum.GetRot(0) * kDegreesPerRadian;
        values[1] = lum.GetTilt90(0) * kDegreesPerRadian;
        values[2] = lum.GetTilt0(0) * kDegreesPerRadian;
        return;
    }
    CVector3D point = lum.GetAimPoint(0);
    // A luminaire aimed by angles has no stored point to show, so AxisAimPoint works one out. When
    // it returns false the point is marked as a fallback, which FillRow shows with a grey lock.
    if (lum.GetAimMode(0) != kAimAtPoint)
        fallback = !AxisAimPoint(lum, aimingPlane, point);
    values[0] = point.x;
    values[1] = point.y;
    values[2] = point.z;
}

// CellValue derives its tolerance from this, so it has to agree with the decimals the aim columns
// display.
int AimDecimals(int presentation) {
    return presentation == kPresentXYZ ? 2 : 1;
}

// The value a cell holds, or `shown` exactly when the cell still shows it
// at the cell's decimals: reading an untouched row back changes nothing.
double CellValue(COrvSpreadSheet& grid, int col, int row, double shown, int decimals) {
    const double cell = grid.GetCellFloat(col, row);
    // Half a unit of the last decimal, and a little for the float's error.
    const double tolerance = std::pow(10.0, -decimals) * 0.50001;
    // With 2 decimals the tolerance is 0.0050001. A stored 1.234 displayed as 1.23 differs by
    // 0.004 and comes back as 1.234, while a typed 1.25 differs by 0.016 and is taken.
    return std::fabs(cell - shown) <= tolerance ? shown : cell;
}

const char* TypeName(const CLum& lum) {
    return lum.GetLumType() ? lum.GetLumType()->GetName().c_str() : "";
}

} // namespace

void CLumPage::FillRow(int row, const CLumIndex& lum) {
    // Redraw stays off until the last line of the method; a return added in between would leave
    // the grid without it.
    m_grid.SetRedraw(false);
    const int typeIndex = m_project->GetLumTypeIndex(lum.GetLumType());
    // A type that is not in the project gives a negative index and leaves the cell alone. ApplyRow
    // looks the chosen entry up in the types list, so that list and the project's types must keep
    // the same order.
    if (typeIndex >= 0)
        m_grid.SetCellComboIndex(kColType, row, typeIndex);
    m_grid.SetCellLong(kColQuantity, row, lum.GetQuantity());
    const CVector3D& position = lum.GetPosition(0);
    m_grid.SetCellFloat(kColX, row, position.x);
    m_grid.SetCellFloat(kColX + 1, row, position.y);
    m_grid.SetCellFloat(kColX + 2, row, position.z);

    double aim[3];
    bool fallback = false;
    AimingValues(lum, m_presentation, m_sheet->GetAimingPlane(), aim, fallback);
    // The aim cells can be edited only in the presentation that matches the luminaire's own aim
    // mode. An angle-aimed luminaire shown as XYZ displays a derived point, which is locked.
    const bool matches = (lum.GetAimMode(0) == kAimAtPoint) == (m_presentation == kPresentXYZ);
    const int aimLock = matches ? kSheetEditable : fallback ? kSheetLockedGrey : kSheetLocked;
    for (int i = 0; i < 3; ++i) {
        m_grid.SetCellFloat(kColAim + i, row, static_cast<float>(aim[i]));
        m_grid.SetCellLock(kColAim + i, row, aimLock);
    }

    m_grid.SetCellComboByData(kColSymmetry, row, static_cast<SheetItemValue>(lum.GetSymmetry()));
    SetOriginLocks(row, lum.GetSymmetry());
    m_grid.SetCellFloat(kColOriginX, row, lum.GetXOrigin());
    m_grid.SetCellFloat(kColOriginY, row, lum.GetYOrigin());

    const int n = ModeCount();
    // Check boxes exist only with more than one mode. A single mode with dimming puts its level
    // straight into the first mode column.
    if (n > 1) {
        for (int i = 0; i < n; ++i) {
            // With dimming a mode takes two columns, check box then level: mode 1 has its box in
            // 12 + 1 * 2 = 14 and its level in 15. Without dimming its box is in 13.
            const int col = ModeCheckCol(i);
            m_grid.SetCellCheckQuiet(col, row, lum.IsInSwiMod(i));
            if (Dimming()) {
                m_grid.SetCellLong(col + 1, row, static_cast<int32_t>(lum.GetSwiModLevel(i)));
                m_grid.SetCellLock(col + 1, row,
                                   lum.IsInSwiMod(i) ? kSheetEditable : kSheetLockedGrey);
            }
        }
    } else if (Dimming()) {
        m_grid.SetCellFloat(kColFirstMode, row, static_cast<float>(lum.GetSwiModLevel(0)));
    }
    m_grid.SetRedraw(true);
}

void CLumPage::SetOriginLocks(int row, int symmetry) {
    // Where the sheet forbids editing the symmetry, the locks must stay as they are, or a refill
    // would open the origin cells.
    if (!m_sheet->CanEditSymmetry())
        return;
    const bool x = symmetry == kMirrorX || symmetry == kMirrorXY;
    const bool y = symmetry == kMirrorY || symmetry == kMirrorXY;
    m_grid.SetCellLock(kColOriginX, row, x ? kSheetEditable : kSheetLockedGrey);
    m_grid.SetCellLock(kColOriginY, row, y ? kSheetEditable : kSheetLockedGrey);
}

// Each step writes straight into the working copy, so a refusal leaves the earlier steps applied;
// only CheckRange takes the placement back. A refused row also keeps its changed mark and is read
// again next time.
bool CLumPage::ApplyRow(int row, bool stopOnWarning) {
    CLumIndex* lum = RowLum(row);
    if (!lum)
        return true;
    const bool changed = m_grid.IsRowChanged(row);
    // An untouched row is skipped, except while the message kind is an error, as it is during a
    // commit: then unchanged rows are checked against the room too.
    if (!changed && m_sheet->GetMessageKind() != kMessageError)
        return true;

    const int typeEntry = m_grid.GetCellComboIndex(kColType, row);
    if (typeEntry >= 0 && typeEntry < m_types.GetCount()) {
        auto* type = reinterpret_cast<CLumType*>(m_types.GetItemData(typeEntry));
        if (type != lum->GetLumType())
            lum->SetLumType(type);
    }
    const int32_t quantity = m_grid.GetCellLong(kColQuantity, row);
    // The test uses the 32-bit value, before the cast to int16_t below could wrap it: 65537 would
    // otherwise turn into 1. Zero is accepted.
    if (quantity < 0 || quantity > kMaxLumQuantity) {
        MessageBeep(0xFFFFFFFF);
        m_sheet->SetRangeCheck(0);
        return false;
    }
    if (quantity != lum->GetQuantity())
        lum->SetQuantity(static_cast<int16_t>(quantity));

    // Taken before the placement cells are read, so that CheckRange has a state to go back to.
    const CLum old(*lum);
    ReadPlacementCells(row, *lum);
    if (!ReadModeCells(row, *lum)) {
        ShowMessage(kMessageWarning, kMessageNoSwiMod, TypeName(*lum));
        m_grid.SetFocus();
        m_sheet->SetRangeCheck(0);
        return false;
    }
    bool warned = false;
    if (!CheckRange(row, *lum, old, warned))
        return false;
    // The refill brings locks and rounded values in line with the copy. The mark is cleared
    // afterwards, so writing the cells cannot leave the row marked as changed.
    if (changed) {
        FillRow(row, *lum);
        m_grid.SetRowChanged(row, false);
    }
    // A warned row is already accepted and its mark cleared. Returning false only holds the user
    // at the row once; the next read finds it unchanged and lets it pass, unless the message kind
    // has become an error.
    if (warned) {
        m_grid.SelectRow(row);
        m_grid.SetFocus();
        m_sheet->SetRangeCheck(0);
        return !stopOnWarning;
    }
    return true;
}

void CLumPage::ReadPlacementCells(int row, CLumIndex& lum) {
    const CVector3D& position = lum.GetPosition(0);
    const double shownPosition[3] = {position.x, position.y, position.z};
    double read[3];
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        read[i] = CellValue(m_grid, kColX + i, row, static_cast<float>(shownPosition[i]), 2);
        moved = moved || read[i] != static_cast<float>(shownPosition[i]);
    }
    if (moved)
        lum.SetPosition(CVector3D(static_cast<float>(read[0]), static_cast<float>(read[1]),
                                  static_cast<float>(read[2])),
                        0);

    const bool atPoint = lum.GetAimMode(0) == kAimAtPoint;
    // The same test as for the locks in FillRow. In the other presentation the cells hold derived
    // values, so nothing is read and the luminaire keeps its own aiming.
    if (atPoint == (m_presentation == kPresentXYZ)) {
        double shown[3];
        bool fallback = false;
        AimingValues(lum, m_presentation, m_sheet->GetAimingPlane(), shown, fallback);
        bool aimed = false;
        for (int i = 0; i < 3; ++i) {
            // The comparison runs in float, but unedited angles go back in double. Changing one
            // tilt therefore does not round the other two angles to float.
            const double exact =
                atPoint ? static_cast<double>(static_cast<float>(shown[i])) : shown[i];
            read[i] = CellValue(m_grid, kColAim + i, row, static_cast<float>(shown[i]),
                                AimDecimals(m_presentation));
            if (read[i] == static_cast<float>(shown[i]))
                read[i] = exact;
            else
                aimed = true;
        }
        // One edited cell sets the whole aim again, with the untouched values carried along; a
        // point also keeps the luminaire's spin.
        if (aimed && atPoint)
            lum.SetAimPoint(CVector3D(static_cast<float>(read[0]), static_cast<float>(read[1]),
                                      static_cast<float>(read[2])),
                            lum.GetSpin(0), 0);
        else if (aimed)
            lum.SetAngles(read[0] / kDegreesPerRadian, read[1] / kDegreesPerRadian,
                          read[2] / kDegreesPerRadian, 0.0);
    }

    const auto symmetry = static_cast<int16_t>(m_grid.GetCellComboData(kColSymmetry, row));
    const float x0 = static_cast<float>(CellValue(m_grid, kColOriginX, row, lum.GetXOrigin(), 2));
    const float y0 = static_cast<float>(CellValue(m_grid, kColOriginY, row, lum.GetYOrigin(), 2));
    if (symmetry != lum.GetSymmetry() || x0 != lum.GetXOrigin() || y0 != lum.GetYOrigin())
        lum.SetSymmetry(symmetry, x0, y0);
}

// Every mode is written into the copy before the answer is known, so after a refusal the copy
// already belongs to no mode. With a single mode the membership is left untouched.
bool CLumPage::ReadModeCells(int row, CLumIndex& lum) {
    const int n = ModeCount();
    if (n > 1) {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            const int col = ModeCheckCol(i);
            const bool member = m_grid.GetCellCheck(col, row);
            lum.SetInSwiMod(i, member ? 1 : 0);
            if (Dimming())
                lum.SetSwiModLevel(i, static_cast<uint32_t>(m_grid.GetCellLong(col + 1, row)));
            any = any || member;
        }
        return any;
    }
    // The single level cell holds a float and is rounded to whole percent: 79.6 becomes 80.
    if (Dimming())
        lum.SetSwiModLevel(
            0, static_cast<uint32_t>(std::lround(m_grid.GetCellFloat(kColFirstMode, row))));
    return true;
}

bool CLumPage::CheckRange(int row, CLumIndex& lum, const CLum& old, bool& warned) {
    const int16_t code = m_project->CheckLumInRoom(lum);
    if (code == kInRoom)
        return true;
    m_sheet->ShowRangeMessage(lum, code);
    // The sheet's message kind decides the outcome: below an error the new place stands and the
    // caller is told of the warning, with an error it is undone.
    if (m_sheet->GetMessageKind() != kMessageError) {
        warned = true;
        return true;
    }
    // Back to the old place, aiming and symmetry; type and quantity stay.
    CLum restored(old);
    restored.SetLumType(lum.GetLumType());
    restored.SetQuantity(lum.GetQuantity());
    // Assigning through the base replaces only the CLum part; what CLumIndex adds keeps the values
    // just read.
    static_cast<CLum&>(lum) = restored;
    m_grid.SelectRow(row);
    m_grid.SetFocus();
    m_sheet->SetRangeCheck(0);
    return false;
}

// ---- Commit ------------------------------------------------------------------------------

void CLumPage::Commit() {
    BeginWaitCursor();
    CListLum& projectLums = m_project->GetLums();
    // Source luminaires deleted from the project; their copies become new.
    std::vector<const CLum*> removed;
    // Deletions come before the rows, so that the loop over the rows knows which sources are gone.
    // A copy with a negative source index was never in the project and needs no removal.
    for (int16_t i = static_cast<int16_t>(m_deleted.GetCount() - 1); i >= 0; --i) {
        const auto* copy = static_cast<const CLumIndex*>(m_deleted.GetAt(i));
        CLum* source = copy->GetSourceIndex() >= 0 && m_sources
                           ? m_sources->GetAt(static_cast<int16_t>(copy->GetSourceIndex()))
                           : nullptr;
        if (source) {
            removed.push_back(source);
            delete m_project->RemoveLum(source);
        }
    }
    if (m_replaceAll && m_sources)
        for (int16_t i = static_cast<int16_t>(m_sources->GetCount() - 1); i >= 0; --i) {
            CLum* source = m_sources->GetAt(i);
            removed.push_back(source);
            delete m_project->RemoveLum(source);
        }
    // Compares addresses only. The source list still holds pointers to luminaires deleted above,
    // so they must not be dereferenced.
    const auto wasRemoved = [&removed](const CLum* lum) {
        for (const CLum* r : removed)
            if (r == lum)
                return true;
        return false;
    };
    // Going from the last row and moving each source to the front restores the grid's order: for
    // A, B, C the front becomes C, then B C, then A B C.
    for (int16_t i = static_cast<int16_t>(m_rows->GetCount() - 1); i >= 0; --i) {
        const auto* copy = static_cast<const CLumIndex*>(m_rows->GetAt(i));
        CLum* source = copy->GetSourceIndex() >= 0 && m_sources
                           ? m_sources->GetAt(static_cast<int16_t>(copy->GetSourceIndex()))
                           : nullptr;
        if (!source || wasRemoved(source)) {
            auto* lum = new CLum(*copy);
            CommitModes(lum, *copy, true);
            // A luminaire that joined no mode still becomes the project's;
            // one the full list refused is dropped.
            if (!projectLums.Contains(lum) && !projectLums.InsertAt(0, lum))
                delete lum;
            continue;
        }
        // The source is overwritten in place, so pointers to it from the switching modes stay
        // valid. Results are invalidated only when something differed.
        if (!source->IsEqual(*copy)) {
            *source = *copy;
            m_project->InvalidateLumResults(source);
        }
        const int16_t at = projectLums.Find(source);
        if (at > 0) {
            projectLums.RemoveAt(at);
            projectLums.InsertAt(0, source);
        }
        CommitModes(source, *copy, false);
    }
    if (m_sheet->GetLinks().updateRoomGrids)
        m_sheet->GetLinks().updateRoomGrids();
    EndWaitCursor();
}

void CLumPage::CommitModes(CLum* target, const CLumIndex& copy, bool isNew) {
    CListSwiMod& modes = m_project->GetSwiMods();
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        // The copies hold whole percent, the modes a fraction: 80 becomes 0.8.
        const float level = static_cast<float>(copy.GetSwiModLevel(i)) * 0.01f;
        const bool member = copy.IsInSwiMod(i);
        CSwiModMemberList<CLum>& members = modes.GetAt(i)->GetLums();
        const int16_t at = isNew ? -1 : members.Find(target);
        // An existing member gets the new level or is removed; a luminaire found in no entry is
        // added only if the copy says so. A new one skips the search, since no mode can list it
        // yet.
        if (at >= 0) {
            if (member)
                members.SetLevel(at, level);
            else
                m_project->RemoveLumFromSwiMod(i, target);
        } else if (member) {
            m_project->AddLum(target, i, level);
        }
    }
}
