// What a sample project says about itself: the project information a
// designer fills in and the report a client is handed, so that printing a
// sample shows what its edition can do.
#pragma once

class CProjData;

struct SampleDescription {
    const char* name;
    const char* subname;
    const char* code;
    const char* customer;
    const char* customerCode;
    const char* representative;
    // Lines of at most 60 characters, at most 10 of them: what the remarks
    // field of the project information takes, so that a user can edit them.
    const char* remarks;
    // The report's luminaire types list the largest intensities at 70 to 90
    // degrees (the glare figures of outdoor lighting).
    bool largestIntensities;
    // The report has the financial data chapter.
    bool costs;
};

// Sets the project information (with the sample designer and company and a
// fixed date, so that printed samples do not change by the day) and a
// report of title page, contents, summary, 3-D and top views, luminaire
// types with their polar diagrams, installation data with aiming angles,
// and the financial data when asked for.
void DescribeSample(CProjData& project, const SampleDescription& description);
