//-----------------------------------------------------------------------------
// The LASPack-shaped front: matrix and vector housekeeping, and the
// conjugate-gradient iteration of Eigen on the patch matrix as a matrix-free
// operator (Eigen only ever asks it for products).
//-----------------------------------------------------------------------------
#include "calc/laspack.h"

#include <Eigen/Core>
#include <Eigen/IterativeLinearSolvers>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace {

// These per-thread variables are the only channel between the small functions below and CGIter. A
// caller sets the accuracy and the check, runs CGIter, and reads the results on the same thread
// before its next run resets them. The accuracy and the check stay in force from run to run.
thread_local double t_accuracy = 1e-8;
thread_local int t_lastIterations = 0;
thread_local double t_lastAccuracy = 0.0;
thread_local bool t_lastStopped = false;
thread_local std::function<bool()> t_keepGoing;
thread_local int t_products = 0;

// Thrown out of Eigen's iteration when the check answers false; Eigen's
// solver holds only values, so leaving it by an exception is clean.
struct IterationStopped {};

// The patch matrix as Eigen sees it: square, symmetric, known by its
// products only.
class PatchOperator;

} // namespace

namespace Eigen::internal {
// Borrowing the sparse matrix's traits makes Eigen dispatch the operator with a sparse shape,
// which the product specialization further down matches. It has to stand before the class, because
// EigenBase reads the traits of its derived type.
template <> struct traits<PatchOperator> : public traits<Eigen::SparseMatrix<double>> {};
} // namespace Eigen::internal

namespace {

class PatchOperator : public Eigen::EigenBase<PatchOperator> {
public:
    typedef double Scalar;
    typedef double RealScalar;
    typedef int StorageIndex;
    enum {
        ColsAtCompileTime = Eigen::Dynamic,
        MaxColsAtCompileTime = Eigen::Dynamic,
        IsRowMajor = false
    };

    // Only the address is kept, so the matrix must outlive the operator.
    explicit PatchOperator(const CPatchMatrix& m) : m_matrix(&m) {}
    Eigen::Index rows() const { return m_matrix->GetDimension(); }
    Eigen::Index cols() const { return m_matrix->GetDimension(); }

    template <typename Rhs>
    Eigen::Product<PatchOperator, Rhs, Eigen::AliasFreeProduct>
    operator*(const Eigen::MatrixBase<Rhs>& x) const {
        // This builds an expression and multiplies nothing; the work happens in AddProduct once
        // Eigen evaluates it.
        return Eigen::Product<PatchOperator, Rhs, Eigen::AliasFreeProduct>(*this, x.derived());
    }

    // dst += alpha · M · rhs.
    template <typename Dest, typename Rhs>
    void AddProduct(Dest& dst, const Rhs& rhs, double alpha) const {
        // Asking before counting and before touching dst means a refused product leaves no trace
        // in either.
        if (t_keepGoing && !t_keepGoing())
            throw IterationStopped{};
        ++t_products;
        // The right side may be any Eigen expression, while Multiply needs contiguous arrays, so
        // it is copied first. Multiply writes every row, so m_out needs no zeroing.
        m_in = rhs;
        m_out.resize(m_in.size());
        m_matrix->Multiply(m_in.data(), m_out.data());
        dst += alpha * m_out;
    }

private:
    const CPatchMatrix* m_matrix;
    // Scratch kept between products to spare allocations; because const calls write to it, one
    // operator serves one thread at a time.
    mutable Eigen::VectorXd m_in, m_out;
};

} // namespace

namespace Eigen::internal {
template <typename Rhs>
struct generic_product_impl<PatchOperator, Rhs, SparseShape, DenseShape, GemvProduct>
    : generic_product_impl_base<PatchOperator, Rhs, generic_product_impl<PatchOperator, Rhs>> {
    typedef typename Product<PatchOperator, Rhs>::Scalar Scalar;
    template <typename Dest>
    static void scaleAndAddTo(Dest& dst, const PatchOperator& lhs, const Rhs& rhs,
                              const Scalar& alpha) {
        lhs.AddProduct(dst, rhs, alpha);
    }
};
} // namespace Eigen::internal

// Dim is only recorded here: until Patches gets a layout of the same dimension, CGIter refuses the
// matrix.
void Q_Constr(QMatrix* Q, const char* Name, size_t Dim, Boolean Symmetry, ElOrderType ElOrder,
              InstanceType Instance, Boolean OwnData) {
    Q->Name = Name ? Name : "";
    Q->Dim = Dim;
    Q->Symmetry = Symmetry;
    Q->ElOrder = ElOrder;
    Q->Instance = Instance;
    Q->OwnData = OwnData;
    Q->Patches.Clear();
}

void Q_Destr(QMatrix* Q) {
    Q->Patches.Clear();
    Q->Dim = 0;
}

size_t Q_GetDim(const QMatrix* Q) {
    return Q->Dim;
}

double Q_GetEl(const QMatrix* Q, size_t Row, size_t Clm) {
    // The test for 0 must precede the subtraction, since an unsigned 0 - 1 would wrap. Row 1 reads
    // patch 0.
    if (Row < 1 || Clm < 1 || Row > Q->Dim || Clm > Q->Dim)
        return 0.0;
    return Q->Patches.GetEntry(static_cast<int32_t>(Row - 1), static_cast<int32_t>(Clm - 1));
}

void V_Constr(Vector* V, const char* Name, size_t Dim, InstanceType Instance, Boolean) {
    V->Name = Name ? Name : "";
    V->Instance = Instance;
    V->Cmp.assign(Dim, 0.0);
}

void V_Destr(Vector* V) {
    V->Cmp = {};
}

size_t V_GetDim(const Vector* V) {
    return V->Cmp.size();
}

void V_SetCmp(Vector* V, size_t Ind, double Val) {
    // An index of 0 or beyond the end is ignored here and reads as 0 in V_GetCmp.
    if (Ind >= 1 && Ind <= V->Cmp.size())
        V->Cmp[Ind - 1] = Val;
}

double V_GetCmp(const Vector* V, size_t Ind) {
    return (Ind >= 1 && Ind <= V->Cmp.size()) ? V->Cmp[Ind - 1] : 0.0;
}

void SetRTCAccuracy(double Eps) {
    t_accuracy = Eps;
}
int GetLastNoIter() {
    return t_lastIterations;
}
double GetLastAccuracy() {
    return t_lastAccuracy;
}
void SetRTCIterationCheck(std::function<bool()> KeepGoing) {
    // The function stays installed after a run, so whatever it refers to must live until it is
    // replaced or emptied.
    t_keepGoing = std::move(KeepGoing);
}
bool GetLastIterStopped() {
    return t_lastStopped;
}

Vector* CGIter(QMatrix* A, Vector* x, Vector* b, int MaxIter, PrecondProcType PrecondProc, double) {
    assert(!PrecondProc && "only the unpreconditioned iteration is implemented");
    (void)PrecondProc;
    t_lastIterations = 0;
    t_lastAccuracy = 0.0;
    t_lastStopped = false;
    const auto n = static_cast<Eigen::Index>(A->Dim);
    if (n == 0)
        return x;
    // Values or vectors of another dimension: nothing is solved.
    if (A->Patches.GetDimension() != n || V_GetDim(x) != A->Dim || V_GetDim(b) != A->Dim) {
        // An infinite residual fails any comparison with a finite tolerance, so the untouched x is
        // not taken for a solution.
        t_lastAccuracy = HUGE_VAL;
        return x;
    }
    const PatchOperator op(A->Patches);
    // Naming both triangles lets Eigen multiply by the operator directly instead of asking for a
    // self-adjoint view, which it does not offer. The identity preconditioner needs no matrix
    // entries.
    Eigen::ConjugateGradient<PatchOperator, Eigen::Lower | Eigen::Upper,
                             Eigen::IdentityPreconditioner>
        cg;
    cg.setMaxIterations(MaxIter);
    cg.setTolerance(t_accuracy);
    cg.compute(op);
    // The map makes the solver write straight into x's components, which is why a stopped run
    // still leaves its iterate there.
    Eigen::Map<Eigen::VectorXd> xs(x->Cmp.data(), n);
    const Eigen::Map<const Eigen::VectorXd> bs(b->Cmp.data(), n);
    const Eigen::VectorXd start = xs;
    t_products = 0;
    try {
        xs = cg.solveWithGuess(bs, start);
    } catch (const IterationStopped&) {
        // Eigen iterates in x itself, so x holds the last iterate; the first
        // product was the start's residual.
        t_lastStopped = true;
        // If the fourth product is refused, three were counted and one was the starting residual,
        // giving 2 iterations. A refusal of the very first would give -1, hence the lower bound.
        t_lastIterations = std::max(t_products - 1, 0);
        t_lastAccuracy = HUGE_VAL;
        return x;
    }
    t_lastIterations = static_cast<int>(cg.iterations());
    // Running out of iterations raises no flag; a caller learns of it by comparing this residual
    // with the accuracy it set.
    t_lastAccuracy = cg.error();
    return x;
}
