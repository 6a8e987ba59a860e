// Test helper: a new document of the running program whose project is
// filled in code: a 20 × 20 × 4 m room at the origin with the one
// switching mode of a new project.
#pragma once

#include <cmath>
#include <string>

#include "app/model_coordinator.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "document_fixture.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/observer.h"
#include "project/proj_data.h"

class CoordinatorFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        ASSERT_GT(Project().GetSwiMods().GetCount(), 0);
        SetRoom(20.0f, 20.0f, 4.0f);
    }

    CProjData& Project() { return *m_doc->GetProject(); }
    CModelCoordinator& Co() { return m_doc->GetCoordinator(); }

    void SetRoom(float w, float l, float h, float workingPlane = 0.8f) {
        CRoom room;
        room.SetWidth(w);
        room.SetLength(l);
        room.SetHeight(h);
        room.SetWorkingPlaneHeight(workingPlane);
        Project().ChangeRoom(room);
    }

    // A grid of 5 × 4 points, not yet in the project.
    static CGrid* MakeGrid(const std::string& name, const CVector3D& a, const CVector3D& b,
                           const CVector3D& c) {
        auto* grid = new CGrid;
        grid->SetName(name);
        grid->SetPointA(a);
        grid->SetPointB(b);
        grid->SetPointC(c);
        grid->SetPointsAB(5);
        grid->SetPointsAC(4);
        return grid;
    }
    CGrid* AddGrid(const std::string& name, const CVector3D& a, const CVector3D& b,
                   const CVector3D& c) {
        CGrid* grid = MakeGrid(name, a, b, c);
        Project().GetGrids().Add(grid);
        return grid;
    }
    CCalc* AddCalc(const std::string& name, CGrid* grid, CalcKind kind,
                   CObserver* observer = nullptr) {
        CCalcDef def(grid, Project().GetSwiMods().GetAt(0));
        def.SetName(name);
        def.SetKind(kind);
        def.SetObserver(observer);
        auto* calc = new CCalc(def);
        Project().GetCalcs().Add(calc);
        return calc;
    }
    CObserver* AddObserver(const std::string& name, const CVector3D& at) {
        auto* observer = new CObserver(name, at, 0);
        Project().GetObservers().Add(observer);
        return observer;
    }
    // A field of the type centred at the point, not yet in the project.
    static CField* MakeField(const std::string& name, FieldType type, const CVector3D& at,
                             float w = 4.0f, float l = 4.0f) {
        auto* field = new CField;
        field->SetName(name);
        field->SetType(type);
        field->SetWidth(w);
        field->SetLength(l);
        field->GetPlacement().SetPosition(at, 1);
        return field;
    }

    COrvaliteDocument* m_doc = nullptr;
};
