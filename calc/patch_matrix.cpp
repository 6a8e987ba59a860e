//-----------------------------------------------------------------------------
// The patch matrix kept by its symmetry: entries and products are read from
// the reference tables through each surface pair's index mapping.
//-----------------------------------------------------------------------------
#include "calc/patch_matrix.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/worker_pool.h"
#include "base/worker_threads.h"

namespace {

// A product is shared among threads only so far as each thread gets this
// many multiply-adds (a row costs about the dimension): waking the workers and
// waiting for the last of them costs tens of microseconds on a quiet
// machine and a time slice of the busiest core on a loaded one, and the
// solver asks for a product at every iteration.
constexpr int64_t kMinProductWorkPerThread = 1'000'000;

// Surfaces in patch order.
constexpr int kFloor = 0, kCeiling = 1, kLeft = 2, kRight = 3, kFront = 4, kBack = 5;

// The rows' sums + t[r][|at[r] − s|] x[s·stride] for s = 0 .. n − 1, each
// row's terms added in that order. Rows one after another along one table
// (at, at + 1, ...) read it side by side: before `at` upwards, past the
// last row's offset downwards, and only between them one by one.
template <int Rows>
void AddBands(double* sums, const float* const* t, const int32_t* at, const double* x, int32_t n,
              int32_t stride) {
    bool along = true;
    for (int r = 1; r < Rows; ++r)
        along = along && t[r] == t[0] && at[r] == at[0] + r;
    int32_t s = 0;
    if (along) {
        const float* table = t[0];
        const int32_t first = at[0];
        for (; s < n && s <= first; ++s) {
            const double v = x[s * stride];
            const float* up = table + (first - s);
            for (int r = 0; r < Rows; ++r)
                sums[r] += static_cast<double>(up[r]) * v;
        }
        for (; s < n && s < first + Rows - 1; ++s) {
            const double v = x[s * stride];
            for (int r = 0; r < Rows; ++r)
                sums[r] += static_cast<double>(table[std::abs(first + r - s)]) * v;
        }
        for (; s < n; ++s) {
            const double v = x[s * stride];
            const float* down = table + (s - first);
            for (int r = 0; r < Rows; ++r)
                sums[r] += static_cast<double>(down[-r]) * v;
        }
        return;
    }
    // Rows across the line (each its own row of the table) share the offset.
    bool across = true;
    for (int r = 1; r < Rows; ++r)
        across = across && at[r] == at[0];
    if (across) {
        for (; s < n; ++s) {
            const double v = x[s * stride];
            const int32_t i = std::abs(at[0] - s);
            for (int r = 0; r < Rows; ++r)
                sums[r] += static_cast<double>(t[r][i]) * v;
        }
        return;
    }
    for (; s < n; ++s) {
        const double v = x[s * stride];
        for (int r = 0; r < Rows; ++r)
            sums[r] += static_cast<double>(t[r][std::abs(at[r] - s)]) * v;
    }
}

} // namespace

// Parallel surfaces share one layout, patch u + v·nu, and the entry of two
// patches is table[|Δv|·nu + |Δu|]. For perpendicular surfaces, patch P of
// the earlier surface sits at s·pStrideS + p·pStrideP (s along the line the
// surfaces share, p away from it), patch Q of the later one at s′·qStrideS +
// q·qStrideQ; the entry is table[(p′·nq + q′)·ns + |s − s′|], where p′ and
// q′ are mirrored (n − 1 − index) for the far one of two opposite surfaces.
struct CPatchMatrix::Pair {
    int a = 0, b = 0; // the surfaces, a earlier
    const float* table = nullptr;
    bool parallel = false;
    int32_t nu = 0, nv = 0;
    int32_t ns = 0;
    int32_t np = 0, pStrideS = 0, pStrideP = 0;
    bool mirrorP = false;
    int32_t nq = 0, qStrideS = 0, qStrideQ = 0;
    bool mirrorQ = false;
};

void CPatchMatrix::SetLayout(int32_t nx, int32_t ny, int32_t nz) {
    m_nx = nx, m_ny = ny, m_nz = nz;
    const int32_t xy = nx * ny, yz = ny * nz, xz = nx * nz;
    m_start = {
        0, xy, 2 * xy, 2 * xy + yz, 2 * xy + 2 * yz, 2 * xy + 2 * yz + xz, 2 * (xy + yz + xz)};
    const auto zeros = [](int32_t n) { return std::vector<float>(static_cast<size_t>(n), 0.0f); };
    m_diagonal = zeros(GetDimension());
    m_floorCeiling = zeros(xy);
    m_leftRight = zeros(yz);
    m_frontBack = zeros(xz);
    m_floorLeft = zeros(nx * ny * nz);
    m_floorFront = zeros(nx * ny * nz);
    m_leftFront = zeros(nx * ny * nz);
}

void CPatchMatrix::Clear() {
    *this = CPatchMatrix();
}

std::vector<CPatchMatrix::Pair> CPatchMatrix::Pairs() const {
    std::vector<Pair> pairs;
    const auto parallel = [&](int a, int b, const std::vector<float>& t, int32_t nu, int32_t nv) {
        Pair p;
        p.a = a, p.b = b, p.table = t.data(), p.parallel = true, p.nu = nu, p.nv = nv;
        pairs.push_back(p);
    };
    // p: surface a's index away from the shared line, q: surface b's.
    const auto perpendicular = [&](int a, int b, const std::vector<float>& t, int32_t ns,
                                   int32_t np, int32_t pStrideS, int32_t pStrideP, bool mirrorP,
                                   int32_t nq, int32_t qStrideS, int32_t qStrideQ, bool mirrorQ) {
        Pair p;
        p.a = a, p.b = b, p.table = t.data(), p.ns = ns;
        p.np = np, p.pStrideS = pStrideS, p.pStrideP = pStrideP, p.mirrorP = mirrorP;
        p.nq = nq, p.qStrideS = qStrideS, p.qStrideQ = qStrideQ, p.mirrorQ = mirrorQ;
        pairs.push_back(p);
    };
    const int32_t nx = m_nx, ny = m_ny, nz = m_nz;
    parallel(kFloor, kCeiling, m_floorCeiling, nx, ny);
    parallel(kLeft, kRight, m_leftRight, ny, nz);
    parallel(kFront, kBack, m_frontBack, nx, nz);
    for (int horizontal : {kFloor, kCeiling}) {
        const bool ceiling = horizontal == kCeiling;
        // Floor or ceiling (i, j) with a side wall (j, k): shared y.
        for (int wall : {kLeft, kRight})
            perpendicular(horizontal, wall, m_floorLeft, ny, nx, nx, 1, wall == kRight, nz, 1, ny,
                          ceiling);
        // Floor or ceiling (i, j) with the front or back wall (i, k): shared x.
        for (int wall : {kFront, kBack})
            perpendicular(horizontal, wall, m_floorFront, nx, ny, 1, nx, wall == kBack, nz, 1, nx,
                          ceiling);
    }
    // A side wall (j, k) with the front or back wall (i, k): shared z.
    for (int side : {kLeft, kRight})
        for (int wall : {kFront, kBack})
            perpendicular(side, wall, m_leftFront, nz, ny, ny, 1, wall == kBack, nx, nx, 1,
                          side == kRight);
    return pairs;
}

int CPatchMatrix::SurfaceOf(int32_t p) const {
    int s = 0;
    while (s + 1 < kPatchSurfaces && p >= m_start[static_cast<size_t>(s) + 1])
        ++s;
    return s;
}

double CPatchMatrix::GetEntry(int32_t row, int32_t column) const {
    const int32_t n = GetDimension();
    if (row < 0 || column < 0 || row >= n || column >= n)
        return 0.0;
    if (row == column)
        return m_diagonal[static_cast<size_t>(row)];
    int sRow = SurfaceOf(row), sColumn = SurfaceOf(column);
    if (sRow == sColumn)
        return 0.0;
    // Patch a on the earlier surface, b on the later one, as indices within
    // their surfaces.
    const bool rowFirst = sRow < sColumn;
    const int sa = rowFirst ? sRow : sColumn, sb = rowFirst ? sColumn : sRow;
    const int32_t a = (rowFirst ? row : column) - m_start[static_cast<size_t>(sa)];
    const int32_t b = (rowFirst ? column : row) - m_start[static_cast<size_t>(sb)];
    for (const Pair& pr : Pairs()) {
        if (pr.a != sa || pr.b != sb)
            continue;
        if (pr.parallel) {
            const int32_t du = std::abs(a % pr.nu - b % pr.nu),
                          dv = std::abs(a / pr.nu - b / pr.nu);
            return -pr.table[At(dv, pr.nu, du)];
        }
        // Split a patch index into (along the shared line, away from it).
        const auto split = [](int32_t local, int32_t strideS, int32_t n, int32_t nAway, int32_t& s,
                              int32_t& away) {
            if (strideS == 1)
                s = local % n, away = local / n;
            else
                away = local % nAway, s = local / nAway;
        };
        int32_t s = 0, p = 0, s2 = 0, q = 0;
        split(a, pr.pStrideS, pr.ns, pr.np, s, p);
        split(b, pr.qStrideS, pr.ns, pr.nq, s2, q);
        const int32_t pm = pr.mirrorP ? pr.np - 1 - p : p;
        const int32_t qm = pr.mirrorQ ? pr.nq - 1 - q : q;
        return -pr.table[At(At(pm, pr.nq, qm), pr.ns, std::abs(s - s2))];
    }
    return 0.0;
}

template <int Rows>
void CPatchMatrix::RowSums(const std::vector<Pair>& pairs, int32_t row, const double* x,
                           double* sums) const {
    const int surface = SurfaceOf(row);
    int32_t local[Rows];
    for (int r = 0; r < Rows; ++r) {
        local[r] = row + r - m_start[static_cast<size_t>(surface)];
        sums[r] = 0.0;
    }
    const float* t[Rows];
    int32_t at[Rows];
    for (const Pair& pr : pairs) {
        if (pr.a != surface && pr.b != surface)
            continue;
        if (pr.parallel) {
            const int other = pr.a == surface ? pr.b : pr.a;
            const double* xo = x + m_start[static_cast<size_t>(other)];
            for (int32_t vo = 0; vo < pr.nv; ++vo) {
                for (int r = 0; r < Rows; ++r) {
                    at[r] = local[r] % pr.nu;
                    t[r] = pr.table + At(std::abs(local[r] / pr.nu - vo), pr.nu, 0);
                }
                AddBands<Rows>(sums, t, at, xo + At(vo, pr.nu, 0), pr.nu, 1);
            }
            continue;
        }
        // A row is patch (s, p) of the earlier surface or (s2, q) of the
        // later one: `along` the shared line, `away` from it. The sum runs
        // over the other surface's patches, away from the line outer,
        // along it inner.
        const bool earlier = pr.a == surface;
        const int32_t nAway = earlier ? pr.np : pr.nq, nOther = earlier ? pr.nq : pr.np;
        const int32_t strideS = earlier ? pr.pStrideS : pr.qStrideS;
        const bool mirrored = earlier ? pr.mirrorP : pr.mirrorQ;
        int32_t awayMirrored[Rows];
        for (int r = 0; r < Rows; ++r) {
            at[r] = strideS == 1 ? local[r] % pr.ns : local[r] / nAway;
            const int32_t away = strideS == 1 ? local[r] / pr.ns : local[r] % nAway;
            awayMirrored[r] = mirrored ? nAway - 1 - away : away;
        }
        const bool otherMirrored = earlier ? pr.mirrorQ : pr.mirrorP;
        const int32_t otherStrideAway = earlier ? pr.qStrideQ : pr.pStrideP;
        const int32_t otherStrideS = earlier ? pr.qStrideS : pr.pStrideS;
        const double* xo = x + m_start[static_cast<size_t>(earlier ? pr.b : pr.a)];
        for (int32_t o = 0; o < nOther; ++o) {
            const int32_t om = otherMirrored ? nOther - 1 - o : o;
            for (int r = 0; r < Rows; ++r) {
                const int32_t pm = earlier ? awayMirrored[r] : om;
                const int32_t qm = earlier ? om : awayMirrored[r];
                t[r] = pr.table + At(At(pm, pr.nq, qm), pr.ns, 0);
            }
            AddBands<Rows>(sums, t, at, xo + o * otherStrideAway, pr.ns, otherStrideS);
        }
    }
}

void CPatchMatrix::Multiply(const double* x, double* y) const {
    const int32_t n = GetDimension();
    const std::vector<Pair> pairs = Pairs();
    // Every row is its own sum, the same whatever the threads: the rows
    // are shared among them in chunks, so that a thread the system keeps
    // waiting leaves its share to the others.
    const int64_t work = int64_t{n} * n;
    const int threads = InParallelPart()
                            ? 1
                            : static_cast<int>(std::clamp<int64_t>(work / kMinProductWorkPerThread,
                                                                   1, WorkerThreadCount()));
    const int32_t chunk = std::max<int32_t>(16, n / (threads * 16));
    RunChunks(n, chunk, threads, [&](int64_t first, int64_t last, int) {
        // Up to four rows of one surface at a time: each row's sum is the
        // same as alone.
        double sums[4];
        for (auto r = static_cast<int32_t>(first); r < last;) {
            const int32_t end = m_start[static_cast<size_t>(SurfaceOf(r)) + 1];
            const int rows = static_cast<int>(std::min<int64_t>({4, last - r, end - r}));
            switch (rows) {
            case 4:
                RowSums<4>(pairs, r, x, sums);
                break;
            case 3:
                RowSums<3>(pairs, r, x, sums);
                break;
            case 2:
                RowSums<2>(pairs, r, x, sums);
                break;
            default:
                RowSums<1>(pairs, r, x, sums);
                break;
            }
            for (int k = 0; k < rows; ++k, ++r)
                y[r] = m_diagonal[static_cast<size_t>(r)] * x[r] - sums[k];
        }
    });
}
