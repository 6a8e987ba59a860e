//-----------------------------------------------------------------------------
// A small solver front shaped after LASPack, over Eigen: the named symmetric
// matrix of the room's patch system, named vectors, the residual accuracy
// setting and the unpreconditioned conjugate-gradient iteration. Rows and
// components count from 1, as in LASPack. The matrix keeps its values by
// the patches' symmetry (CPatchMatrix), not row by row.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "calc/patch_matrix.h"

enum Boolean { False = 0, True = 1 };
// Order of the entries within a row.
enum ElOrderType { Rowws, Clmws };
// Whether a matrix or vector owns its data or is a temporary view.
enum InstanceType { Normal, Tempor };

struct QMatrix {
    std::string Name;
    size_t Dim = 0;
    Boolean Symmetry = False;
    ElOrderType ElOrder = Rowws;
    InstanceType Instance = Normal;
    Boolean OwnData = True;
    // The values; their layout must give Dim patches.
    CPatchMatrix Patches;
};

struct Vector {
    std::string Name;
    InstanceType Instance = Normal;
    // Component i (from 1) at index i - 1.
    std::vector<double> Cmp;
};

// A preconditioner of the iteration; only none (null) is implemented.
typedef Vector* (*PrecondProcType)(QMatrix*, Vector*, Vector*, double);

// An empty matrix of dimension Dim; its values are set through Patches.
void Q_Constr(QMatrix* Q, const char* Name, size_t Dim, Boolean Symmetry, ElOrderType ElOrder,
              InstanceType Instance, Boolean OwnData);
// Frees the values; the matrix object itself stays the caller's.
void Q_Destr(QMatrix* Q);
size_t Q_GetDim(const QMatrix* Q);
// The element at (Row, Clm), from 1; either triangle of a symmetric matrix.
double Q_GetEl(const QMatrix* Q, size_t Row, size_t Clm);

// A vector of Dim components, all 0.
void V_Constr(Vector* V, const char* Name, size_t Dim, InstanceType Instance, Boolean OwnData);
void V_Destr(Vector* V);
size_t V_GetDim(const Vector* V);
// Component Ind, from 1.
void V_SetCmp(Vector* V, size_t Ind, double Val);
double V_GetCmp(const Vector* V, size_t Ind);

// The iterations stop once |b − A x| ≤ Eps |b| (Euclidean norms). Kept per
// thread, as LASPack keeps it per program.
void SetRTCAccuracy(double Eps);
// Iterations and reached relative residual of the last iteration run.
int GetLastNoIter();
double GetLastAccuracy();

// Asked before each iteration's product with A, on the iterating thread:
// when it answers false the iteration ends there, x keeps the last iterate
// and GetLastIterStopped() is true. Kept per thread; empty asks nothing.
void SetRTCIterationCheck(std::function<bool()> KeepGoing);
bool GetLastIterStopped();

// Conjugate gradients on the symmetric positive definite A, from the start
// value in x, for at most MaxIter iterations; x receives the last iterate
// whether or not it reached the accuracy. PrecondProc must be null;
// OmegaPrecond is a preconditioner's relaxation and unused without one.
Vector* CGIter(QMatrix* A, Vector* x, Vector* b, int MaxIter, PrecondProcType PrecondProc,
               double OmegaPrecond);
