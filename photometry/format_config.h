//-----------------------------------------------------------------------------
// A conversion configuration: input formats, output formats and the grid
// the data is converted to. Only archives create configurations; a new one
// holds the default set of descriptors.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/list_scalar.h"
#include "base/text_field.h"
#include "photometry/format_descriptor.h"

class CObjArchive;

// The grid of a conversion: four selector values, two value lists and a
// number, stored and given defaults only.
class CConversionGrid {
public:
    static constexpr int16_t kClassNumber = 131;
    static constexpr int16_t kArchiveTag = 13101;

    int16_t a = 0;
    int16_t b = 0;
    int16_t c = 0;
    int16_t d = 0;
    CListDouble firstValues;
    CListDouble secondValues;
    double value = 0.0;

    // The body after its header (13101 only): a, the first value list, c,
    // the second value list, d, b and the number.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
};

class CFormatConfig {
public:
    static constexpr int16_t kClassNumber = 130;
    static constexpr int16_t kArchiveTag = 13001;

    // The default descriptors and grid (SetDefaults).
    CFormatConfig();
    CFormatConfig(const CFormatConfig&) = delete;
    CFormatConfig& operator=(const CFormatConfig&) = delete;
    // Deletes every descriptor it holds.
    ~CFormatConfig();

    // Empty name; a database and a Zanphot input descriptor; Eulumdat, IES,
    // intensity-table, LTLI, Zanphot and TM14 output descriptors with their
    // defaults; the grid a = b = 0, c = 1, d = 2, no values.
    void SetDefaults();
    // Remove and delete every descriptor, from the last to the first.
    void ClearOutputFormats();
    void ClearInputFormats();

    const std::string& GetName() const { return m_name; }
    // Keeps at most 260 characters.
    void SetName(const std::string& name) { m_name = CutText(name, kFormatPathLength); }
    CListInputFormat& GetInputFormats() { return m_inputs; }
    CListOutputFormat& GetOutputFormats() { return m_outputs; }
    CConversionGrid& GetGrid() { return m_grid; }

    // The body after its header (13001 only): the name, the output list,
    // the input list (the configuration owns the descriptors read), then
    // the grid's record.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);

private:
    std::string m_name;
    CListInputFormat m_inputs;
    CListOutputFormat m_outputs;
    CConversionGrid m_grid;
};
