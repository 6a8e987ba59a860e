//-----------------------------------------------------------------------------
// The LASPack-shaped sparse matrix: construction and destruction.
//-----------------------------------------------------------------------------
#include "calc/laspack.h"

void Q_Constr(QMatrix* Q, const char* Name, size_t Dim, Boolean Symmetry, ElOrderType ElOrder,
              InstanceType Instance, Boolean OwnData) {
    Q->Name = Name ? Name : "";
    Q->Dim = Dim;
    Q->Symmetry = Symmetry;
    Q->ElOrder = ElOrder;
    Q->Instance = Instance;
    Q->OwnData = OwnData;
    Q->Rows.assign(Dim, {});
}

void Q_Destr(QMatrix* Q) {
    Q->Rows.clear();
    Q->Rows.shrink_to_fit();
    Q->Dim = 0;
}

size_t Q_GetDim(const QMatrix* Q) { return Q->Dim; }
