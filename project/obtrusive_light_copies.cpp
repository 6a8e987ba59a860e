//-----------------------------------------------------------------------------
// Copies of the obtrusive-light lists and taking them back into the project.
//-----------------------------------------------------------------------------
#include "project/obtrusive_light_copies.h"

#include "project/proj_data.h"

namespace {

template <class List> void CloneInto(const List& from, List& to) {
    for (int16_t i = 0; i < from.GetCount(); ++i)
        to.Add(from.GetAt(i)->Clone());
}

template <class List> void DeleteElements(List& list) {
    for (int16_t i = static_cast<int16_t>(list.GetCount() - 1); i >= 0; --i)
        delete list.RemoveAt(i);
}

template <class List> bool Differ(const List& a, const List& b) {
    if (a.GetCount() != b.GetCount())
        return true;
    for (int16_t i = 0; i < a.GetCount(); ++i)
        if (!(*a.GetAt(i) == *b.GetAt(i)))
            return true;
    return false;
}

// Replaces the project's list by the copies when they differ; the copies
// list is empty afterwards either way. True when it replaced.
template <class List, class DeleteAll> bool Take(List& copies, List& stored, DeleteAll deleteAll) {
    if (!Differ(copies, stored)) {
        DeleteElements(copies);
        return false;
    }
    deleteAll();
    // The copies came from lists no longer than the project's may be.
    for (int16_t i = 0; i < copies.GetCount(); ++i)
        stored.Add(copies.GetAt(i));
    copies.RemoveAll();
    return true;
}

} // namespace

CObtrusiveLightCopies::CObtrusiveLightCopies(const CProjData& project) {
    CloneInto(project.GetMICalcs(), m_mi);
    CloneInto(project.GetTICalcs(), m_ti);
}

CObtrusiveLightCopies::~CObtrusiveLightCopies() {
    DeleteElements(m_mi);
    DeleteElements(m_ti);
}

ObtrusiveLightTaken CObtrusiveLightCopies::TakeInto(CProjData& project) {
    ObtrusiveLightTaken taken;
    taken.maxIntensities =
        Take(m_mi, project.GetMICalcs(), [&project] { project.DeleteAllMICalcs(); });
    taken.thresholdIncrements =
        Take(m_ti, project.GetTICalcs(), [&project] { project.DeleteAllTICalcs(); });
    return taken;
}
