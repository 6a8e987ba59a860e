// Test helper for the drawing list and editors: the program's texts, the
// full project (room, fields, the rectangle "Frame" and the text "Label"),
// and ways to add drawings, type into controls and read the focus.
#pragma once

#include <memory>
#include <string>

#include "edit_field_grid_calc/tests/calc_fixture.h"
#include "model/drawing.h"
#include "platform/wnd.h"

class DrawingFixture : public CalcFixture {
protected:
    // A drawing appended to the project, which owns it.
    CDrawing* AddDrawing(const std::string& name, DrawingKind kind) {
        auto drawing = std::make_unique<CDrawing>();
        drawing->SetName(name);
        drawing->SetKind(kind);
        if (kind == DrawingKind::Line) {
            drawing->GetPoints().GetPoints().Add(CVector3D(0, 0, 0));
            drawing->GetPoints().GetPoints().Add(CVector3D(1, 1, 0));
        }
        if (Project().GetDrawings().Add(drawing.get()) == 0)
            return nullptr;
        return drawing.release();
    }
    CDrawing* Drawing(int index) {
        return Project().GetDrawings().GetAt(static_cast<int16_t>(index));
    }

    static void Type(CWnd* dialog, int id, const std::string& text) {
        dialog->GetDlgItem(id)->SetWindowText(text);
    }
    static std::string TextOf(CWnd* dialog, int id) {
        return dialog->GetDlgItem(id)->GetWindowText();
    }
    static int FocusId() {
        const CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : 0;
    }
};
