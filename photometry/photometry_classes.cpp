/*
 * Fills a class factory with entries that let stored objects be created, read and destroyed by
 * class number. Entries from MakeArchiveClass and from MakeBodyClass go into the same factory; the
 * second kind reads an object through its ReadBody. Members of a family also carry the number of
 * the family's root class, which ties them together for lists of that root.
 */
#include "photometry/photometry_classes.h"

#include "base/obj_archive.h"
#include "photometry/data_set.h"
#include "photometry/diagram_template.h"
#include "photometry/format_config.h"
#include "photometry/format_descriptor.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/lum_type_folder.h"
#include "photometry/r_table.h"

namespace {

// The factory entry of a class whose factory read is its ReadBody (the
// record's header has been read): format descriptors and templates. Held
// through pointers to Root, the family's base.
template <class T, class Root>
ArchiveClassInfo MakeBodyClass(int16_t classNumber, int16_t baseClassNumber) {
    ArchiveClassInfo info;
    info.classNumber = classNumber;
    info.baseClassNumber = baseClassNumber;
    // The void pointer is made from a Root pointer, and read and destroy cast it back to Root
    // first. All three must agree: if Root does not sit at the start of T, casting straight to T
    // would give a wrong address.
    info.create = []() -> void* { return static_cast<Root*>(new T()); };
    info.read = [](void* p, CObjArchive& ar, int16_t tag) -> int16_t {
        return static_cast<T*>(static_cast<Root*>(p))->ReadBody(ar, tag);
    };
    // Deletes through Root, so Root needs a virtual destructor for the destructor of T to run.
    info.destroy = [](void* p) { delete static_cast<Root*>(p); };
    return info;
}

// The fold over the comma operator makes one Add call per class, from left to right. Each class
// brings its own kClassNumber, and 0 is passed instead of a root class number.
template <class... Templates> void AddTemplates(CClassFactory& f) {
    (f.Add(MakeBodyClass<Templates, CTemplate>(Templates::kClassNumber, 0)), ...);
}

} // namespace

void AddPhotometryClasses(CClassFactory& f) {
    f.Add(MakeArchiveClass<CLumDat>(CLumDat::kClassNumber));
    // The number is written out here; the tags CRTable::Read accepts, 7401 to 7403, are 74 times
    // 100 plus 1 to 3.
    f.Add(MakeArchiveClass<CRTable>(74));
    // Types and folders are entries of one family, read through the
    // entries' virtual Read.
    f.Add(MakeArchiveClass<CLumType, CLumTypeEntry>(CLumType::kClassNumber, kLumTypeEntryClass));
    f.Add(MakeArchiveClass<CLumTypeFolder, CLumTypeEntry>(CLumTypeFolder::kClassNumber,
                                                          kLumTypeEntryClass));
    f.Add(MakeArchiveClass<CDataSet>(CDataSet::kClassNumber));
    f.Add(MakeArchiveClass<CFormatConfig>(CFormatConfig::kClassNumber));
    f.Add(MakeArchiveClass<CConversionGrid>(CConversionGrid::kClassNumber));
    // The descriptors of each family are read through the family's
    // virtual ReadBody; a list of the family's root class takes them all.
    f.Add(MakeBodyClass<COutputFormatEulumdat, COutputFormat>(118, kOutputFormatClass));
    f.Add(MakeBodyClass<COutputFormatIES, COutputFormat>(119, kOutputFormatClass));
    f.Add(MakeBodyClass<COutputFormatITable, COutputFormat>(120, kOutputFormatClass));
    f.Add(MakeBodyClass<COutputFormatLTLI, COutputFormat>(121, kOutputFormatClass));
    f.Add(MakeBodyClass<COutputFormatZanphot, COutputFormat>(122, kOutputFormatClass));
    f.Add(MakeBodyClass<COutputFormatTM14, COutputFormat>(123, kOutputFormatClass));
    // Root type and root number are separate arguments that the compiler does not check against
    // each other, so CInputFormat and kInputFormatClass must be changed together.
    f.Add(MakeBodyClass<CInputFormatZanphot, CInputFormat>(127, kInputFormatClass));
    f.Add(MakeBodyClass<CInputFormatDatabase, CInputFormat>(128, kInputFormatClass));
    AddTemplates<
        CTemplateGeneralUniformLighting, CTemplateRoadLighting, CTemplateAccentDownLighting,
        CTemplateFloodLighting, CTemplatePolarNormalSmall, CTemplateVisualBeamSmall,
        CTemplateAccentLightingSpots, CTemplateFibres, CTemplateTunnelLighting,
        CTemplateSecurityOrientationLighting, CTemplateDecorativeStreetLighting,
        CTemplatePolarNormalDiagram, CTemplateCartesianIndoorDiagram,
        CTemplateCartesianOutdoorDiagram, CTemplateUtilisationFactorTable,
        CTemplateUnifiedGlareRatingTable, CTemplateUnifiedGlareRatingDiagram,
        CTemplateIsoluxBeamDiagram, CTemplateGeneralNonUniformLighting, CTemplateAsymmetricLighting,
        CTemplateCommodityLighting, CTemplateLampsPolar, CTemplateLampsCartesian,
        CTemplateQuantityEstimationDiagram, CTemplateVisualAmbienceDiagram,
        CTemplateGlareLimitationDiagram, CTemplateBeamDiagram, CTemplateVisualImpactDiagram,
        CTemplateVerticalIlluminanceTable, CTemplateIsoluxVerticalIlluminanceDiagram,
        CTemplatePolarWideDiagram, CTemplateRelativeIsoluxDiagram, CTemplateRoadLightingSchemes>(f);
}
