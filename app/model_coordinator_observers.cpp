//-----------------------------------------------------------------------------
// The model coordinator: the observers dialog's working copies, their
// checks and their commit.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"

#include "app/orvalite_document.h"
#include "calc/calc_def.h"
#include "controls/message.h"
#include "model/calc_error_messages.h"
#include "model/observer.h"
#include "project/proj_data.h"

namespace {

constexpr int kMessageOutsideRoom = 165;
constexpr int kMessageOutsideLimits = 166;

} // namespace

void CModelCoordinator::BeginObserverEdit() {
    const CListObs& observers = Project()->GetObservers();
    for (int16_t i = 0; i < observers.GetCount(); ++i) {
        CObserver* observer = observers.GetAt(i);
        m_observers.push_back({std::make_unique<CObserver>(*observer), observer, 0});
    }
}

CObserver* CModelCoordinator::AddNewObserver() {
    m_observers.push_back({std::make_unique<CObserver>("", CVector3D(0, 0, 0), 0), nullptr, 0});
    return m_observers.back().copy.get();
}

void CModelCoordinator::MarkObserverDeleted(const CObserver* copy) {
    for (CObserverInfo& info : m_observers)
        if (info.copy.get() == copy) {
            info.deleted = 1;
            return;
        }
}

int CModelCoordinator::GetObserverCount() const {
    int count = 0;
    for (const CObserverInfo& info : m_observers)
        count += info.deleted ? 0 : 1;
    return count;
}

CObserver* CModelCoordinator::GetObserver(int n) const {
    for (const CObserverInfo& info : m_observers)
        if (!info.deleted && n-- == 0)
            return info.copy.get();
    return nullptr;
}

CObserver* CModelCoordinator::GetProjectObserver(const CObserver* copy) const {
    for (const CObserverInfo& info : m_observers)
        if (info.copy.get() == copy)
            return info.projectObserver;
    return nullptr;
}

bool CModelCoordinator::IsObserverUsed(const CObserver* copy) const {
    const CObserver* observer = GetProjectObserver(copy);
    return observer && Project()->IsObserverUsed(observer);
}

int CModelCoordinator::CheckObserverInRoom(const CObserver* copy) const {
    switch (Project()->CheckObsInRoom(*copy)) {
    case kOutsideRoom:
        ShowMessage(kMessageError, kMessageOutsideRoom);
        return 0;
    case kOutsideLimits:
        ShowMessage(kMessageError, kMessageOutsideLimits);
        return 0;
    default:
        return 1;
    }
}

int CModelCoordinator::CheckObserverCalcs(const CObserver* copy) const {
    const CObserver* observer = GetProjectObserver(copy);
    if (!observer)
        return 1;
    int result = 1;
    const CListCalc& calcs = Project()->GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i) {
        const CCalcDef& def = calcs.GetAt(i)->GetDefinition();
        if (def.GetObserver() != observer)
            continue;
        uint32_t code = 0;
        if (def.CheckObserverForObserver(copy, code))
            continue;
        result = 0;
        if (const int message = CalcErrorMessage(CalcStage::ObserverEdit, code))
            ShowMessage(kMessageError, message, def.GetName());
    }
    return result;
}

bool CModelCoordinator::CommitObserverEdits() {
    CProjData& project = *Project();
    CListObs& observers = project.GetObservers();
    bool changed = false;
    for (CObserverInfo& info : m_observers) {
        if (!info.projectObserver) {
            if (!info.deleted) {
                auto* added = new CObserver(*info.copy);
                if (observers.Add(added))
                    changed = true;
                else
                    delete added;
            }
            continue;
        }
        const int16_t index = observers.Find(info.projectObserver);
        if (index < 0)
            continue;
        if (info.deleted) {
            const CListCalc& calcs = project.GetCalcs();
            for (int16_t i = static_cast<int16_t>(calcs.GetCount() - 1); i >= 0; --i)
                if (calcs.GetAt(i)->GetDefinition().GetObserver() == info.projectObserver)
                    m_document->CloseResultViews(calcs.GetAt(i));
            project.DeleteObserver(index);
            info.projectObserver = nullptr;
            changed = true;
            continue;
        }
        if (info.copy->GetName() != info.projectObserver->GetName()) {
            project.SetObserverName(index, info.copy->GetName());
            changed = true;
        }
        if (info.copy->GetPosition() != info.projectObserver->GetPosition()) {
            project.MoveObserver(index, info.copy->GetPosition());
            changed = true;
        }
    }
    return changed;
}

void CModelCoordinator::EndObserverEdit() {
    m_observers.clear();
}
