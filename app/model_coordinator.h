//-----------------------------------------------------------------------------
// The document's keeper of model consistency: it fills a new project from
// the application's defaults and gives observers, arrangements, switching
// modes and luminaire types the short codes by which reports and views name
// them.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

class CArr;
class CDefSettings;
class CLumType;
class CObserver;
class CProjData;
class CSwiMod;
class COrvaliteDocument;

class CModelCoordinator {
public:
    explicit CModelCoordinator(COrvaliteDocument* document) : m_document(document) {}
    CModelCoordinator(const CModelCoordinator&) = delete;
    CModelCoordinator& operator=(const CModelCoordinator&) = delete;

    // Options, information, costs, report settings and road profile from
    // the defaults, the current time as the project's date, and one
    // switching mode "*" for the project's room.
    void InitNewProject(CProjData& project, const CDefSettings& defaults) const;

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
};

// The codes by place (from 0), for any list.
std::string ObserverCodeAt(int index);
char LumTypeCodeAt(int index);
