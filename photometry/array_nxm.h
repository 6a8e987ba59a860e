//-----------------------------------------------------------------------------
// A working matrix of n rows of m single-precision floats, allocated and
// freed as a whole. Local to its users; never stored in an archive.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>

class CArrayNxM {
public:
    CArrayNxM() = default;
    CArrayNxM(const CArrayNxM&) = delete;
    CArrayNxM& operator=(const CArrayNxM&) = delete;
    virtual ~CArrayNxM() { Free(); }

    // Frees the rows, then allocates n rows of m floats when both are above
    // 0 (contents undefined); stores n and m in every case.
    void Allocate(int32_t n, int32_t m);
    // Frees the rows; n = m = 0.
    void Free();

    int32_t GetRowCount() const { return m_n; }
    int32_t GetColumnCount() const { return m_m; }
    // Row i of m floats; the caller keeps i below the row count.
    float* GetRow(int32_t i) { return m_values.get() + static_cast<size_t>(i) * m_m; }
    const float* GetRow(int32_t i) const { return m_values.get() + static_cast<size_t>(i) * m_m; }
    bool HasRows() const { return m_values != nullptr; }

private:
    int32_t m_n = 0;
    int32_t m_m = 0;
    std::unique_ptr<float[]> m_values;
};
