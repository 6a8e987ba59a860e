//-----------------------------------------------------------------------------
// A stand-in shaped after the LASPack sparse matrix that holds the room's
// patch system: a square matrix of rows of (column, value) entries, named,
// with its symmetry flag (only the upper triangle is then stored). This
// file holds what the room's solution storage needs: making and freeing it.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum Boolean { False = 0, True = 1 };
// Order of the entries within a row.
enum ElOrderType { Rowws, Clmws };
// Whether the matrix owns its data or is a temporary view.
enum InstanceType { Normal, Tempor };

struct ElType {
    size_t Pos = 0; // column, from 1
    double Val = 0.0;
};

struct QMatrix {
    std::string Name;
    size_t Dim = 0;
    Boolean Symmetry = False;
    ElOrderType ElOrder = Rowws;
    InstanceType Instance = Normal;
    Boolean OwnData = True;
    // Row i (from 1) at index i - 1.
    std::vector<std::vector<ElType>> Rows;
};

// Makes an empty matrix of Dim rows.
void Q_Constr(QMatrix* Q, const char* Name, size_t Dim, Boolean Symmetry, ElOrderType ElOrder,
              InstanceType Instance, Boolean OwnData);
// Frees the rows; the matrix object itself stays the caller's.
void Q_Destr(QMatrix* Q);
size_t Q_GetDim(const QMatrix* Q);
