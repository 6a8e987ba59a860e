//-----------------------------------------------------------------------------
// The one-observer notification pair of the control library: a subject
// (a grid) reports coded events to the one observer that registered with
// it (the dialog or page that owns the grid), naming itself by its subject
// id so that one observer can tell several subjects apart.
//-----------------------------------------------------------------------------
#pragma once

class COrvObserver {
public:
    virtual ~COrvObserver() = default;
    virtual void Notify(int subjectId, int code, int a, int b) = 0;
};

class COrvSubject {
public:
    explicit COrvSubject(int subjectId = 0) : m_nSubjectId(subjectId) {}
    virtual ~COrvSubject() = default;

    // Passes the event to the observer, if one is set.
    virtual void Notify(int code, int a, int b);
    // Replaces the observer (there is only one); null removes it.
    void SetObserver(COrvObserver* observer) { m_pObserver = observer; }

protected:
    COrvObserver* m_pObserver = nullptr;
    int m_nSubjectId;
};
