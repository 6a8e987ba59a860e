//-----------------------------------------------------------------------------
// The document's keeper of model consistency: it fills a new project from
// the application's defaults and gives observers, arrangements, switching
// modes and luminaire types the short codes by which reports and views name
// them.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>
#include <vector>

class CArr;
class CDefSettings;
class CLumType;
class CObserver;
class CProjData;
class CSwiMod;
class CSwiModDlgList;
class COrvaliteDocument;

// Editing modes of the add/change dialogs: 0 and 2 make a new object.
constexpr int kEditAdd = 0;
constexpr int kEditChange = 1;
constexpr int kEditDuplicate = 2;
constexpr int kEditView = 3;

// Why a switching-mode row may not be deleted.
constexpr int kSwiModDeleteAllowed = 0;
constexpr int kSwiModDeleteLeavesLuminaire = 1; // message 112
constexpr int kSwiModDeleteShownMode = 2;       // message 156

// One entry of the observer edit buffer.
struct CObserverInfo {
    std::unique_ptr<CObserver> copy;
    // The project's observer the copy stands for; null for a new one.
    CObserver* projectObserver = nullptr;
    int32_t deleted = 0;
};

class CModelCoordinator {
public:
    explicit CModelCoordinator(COrvaliteDocument* document) : m_document(document) {}
    ~CModelCoordinator();
    CModelCoordinator(const CModelCoordinator&) = delete;
    CModelCoordinator& operator=(const CModelCoordinator&) = delete;

    // Options, information, costs, report settings and road profile from
    // the defaults, the current time as the project's date, and one
    // switching mode "*" for the project's room.
    void InitNewProject(CProjData& project, const CDefSettings& defaults) const;

    // --- the observers dialog's working copies ---
    // One copy per project observer, in list order.
    void BeginObserverEdit();
    // A new observer (empty name, at the origin) standing for none of the
    // project's; the buffer owns it.
    CObserver* AddNewObserver();
    void MarkObserverDeleted(const CObserver* copy);
    // Entries not marked deleted, and the n-th of them (null past the end).
    int GetObserverCount() const;
    CObserver* GetObserver(int n) const;
    CObserver* GetProjectObserver(const CObserver* copy) const;
    bool IsObserverUsed(const CObserver* copy) const;
    // The edited position against the room (165) or the project limits
    // (166): 1 when it fits.
    int CheckObserverInRoom(const CObserver* copy) const;
    // The edited position against the grids of the calculations that use
    // the observer (135, 139, 143 for each failing one): 1 when all fit.
    int CheckObserverCalcs(const CObserver* copy) const;
    // Stores the buffer in the project; true when anything changed.
    bool CommitObserverEdits();
    void EndObserverEdit();

    // --- the switching modes dialog's rows ---
    void BuildSwiModRows(CSwiModDlgList& rows) const;
    // Whether row i may be deleted, with the reason when not. The rows in
    // deleting (row indices, i among them) go too, so they satisfy no
    // luminaire of row i.
    int CheckSwiModDelete(int i, const CSwiModDlgList& rows, int& reason,
                          const std::vector<int>& deleting = {}) const;
    void CommitSwiModRows(CSwiModDlgList& rows);
    void FreeSwiModRows(CSwiModDlgList& rows) const;

    // Capital and small letter of the observer's place: "Aa" for the first,
    // "Zz" for the 26th; after those the letter pairs not used yet ("Ab",
    // "Ac", ...), then "#" and the place number. Empty for an observer
    // that is not the project's.
    std::string ObserverCode(const CObserver* observer, std::string& text) const;
    // Place in the arrangement list from 1; 0 when absent.
    int ArrNumber(const CArr* arr) const;
    // Place in the switching-mode list from 1; -1 when absent.
    int SwiModNumber(const CSwiMod* mode) const;
    // One character: 'A' to 'Z' for the first 26 types, 'a' to 'z' for the
    // next 26, then the digits, then the other printable characters; a
    // blank for an absent type or one beyond them.
    char LumTypeCode(const CLumType* type) const;

private:
    CProjData* Project() const;

    COrvaliteDocument* m_document;
    std::vector<CObserverInfo> m_observers;
};

// The codes by place (from 0), for any list.
std::string ObserverCodeAt(int index);
char LumTypeCodeAt(int index);
