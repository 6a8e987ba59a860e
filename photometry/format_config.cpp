//-----------------------------------------------------------------------------
// The conversion configuration's defaults and records.
//-----------------------------------------------------------------------------
#include "photometry/format_config.h"

#include "base/obj_archive.h"

namespace {

constexpr int32_t kNameField = kFormatPathLength + 1;

// Removes and deletes every element, last to first.
template <class List> void DeleteElements(List& list) {
    // Going from the end keeps the remaining indexes valid as elements leave; an empty list starts
    // at -1 and skips the loop.
    for (int16_t i = static_cast<int16_t>(list.GetCount() - 1); i >= 0; --i)
        delete list.RemoveAt(i);
}

} // namespace

int16_t CConversionGrid::Read(CObjArchive& ar, int16_t tag) {
    // The chain reads in record order, with b after d, and stops at the first failure, leaving the
    // members read before it changed.
    return tag == kArchiveTag && ar.ReadShort(&a) && firstValues.Read(ar) && ar.ReadShort(&c) &&
           secondValues.Read(ar) && ar.ReadShort(&d) && ar.ReadShort(&b) && ar.ReadDouble(&value);
}

CFormatConfig::CFormatConfig() {
    SetDefaults();
}

CFormatConfig::~CFormatConfig() {
    // The lists hold raw pointers to formats that the configuration owns, so they are deleted
    // here.
    ClearOutputFormats();
    ClearInputFormats();
}

void CFormatConfig::ClearOutputFormats() {
    DeleteElements(m_outputs);
}

void CFormatConfig::ClearInputFormats() {
    DeleteElements(m_inputs);
}

void CFormatConfig::SetDefaults() {
    m_name.clear();
    // Deleting the old formats first lets this be called again on a filled configuration, and the
    // insertions below then start from an empty list.
    ClearInputFormats();
    m_inputs.InsertAt(0, new CInputFormatDatabase());
    m_inputs.InsertAt(1, new CInputFormatZanphot());
    ClearOutputFormats();
    COutputFormat* const outputs[] = {new COutputFormatEulumdat(), new COutputFormatIES(),
                                      new COutputFormatITable(),   new COutputFormatLTLI(),
                                      new COutputFormatZanphot(),  new COutputFormatTM14()};
    for (int16_t i = 0; i < 6; ++i)
        m_outputs.InsertAt(i, outputs[i]);
    m_grid.a = 0;
    m_grid.b = 0;
    m_grid.c = 1;
    m_grid.d = 2;
    m_grid.firstValues.RemoveAll();
    m_grid.secondValues.RemoveAll();
    m_grid.value = 0.0;
}

int16_t CFormatConfig::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag || !ar.ReadText(m_name, kNameField, kFormatPathLength))
        return 0;
    // The old formats are deleted before their replacements are read, outputs before inputs as in
    // the record, so a failure from here on leaves the configuration partly replaced.
    ClearOutputFormats();
    if (!m_outputs.Read(ar))
        return 0;
    ClearInputFormats();
    if (!m_inputs.Read(ar))
        return 0;
    return m_grid.Read(ar, ar.ReadObjectHeader(&m_grid));
}
