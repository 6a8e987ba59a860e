//-----------------------------------------------------------------------------
// What the document's commands that add luminaire types ask of the
// application's product selector and of the luminaire database: locate the
// database, attach the selector to the project for one selection run, run
// it, and tell whether the run put types into the project.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

class CProjData;

// The selector's input formats the document's commands run: the luminaire
// database, and any photometric file format the application allows.
constexpr int kLumTypeInputDatabase = 3;
constexpr int kLumTypeInputAnyFile = 8;

class ILumTypeSelector {
public:
    virtual ~ILumTypeSelector() = default;

    // Opens the luminaire database at the path, letting the user browse for
    // another file when it cannot be opened (the path then names that
    // file); false when no database was opened.
    virtual bool LocateDatabase(std::string& path) = 0;
    // For one selection run: the selector adds the chosen types to the
    // project. Attach clears the added flag; Detach forgets the project.
    virtual void Attach(CProjData& project) = 0;
    virtual void Detach(CProjData& project) = 0;
    // The selector option that opens the database's application areas at
    // once: 0 from start-up; a database run from the document sets it.
    virtual int32_t GetAutoOpenAreas() const = 0;
    virtual void SetAutoOpenAreas(int32_t on) = 0;
    // One selection of the input format from the path (the database file or
    // the folder of photometric files) into an empty list of its own.
    virtual void SelectLuminaireTypes(int inputFormat, const std::string& path) = 0;
    // Whether the run since Attach put any type into the project.
    virtual bool IsModified() const = 0;
};
