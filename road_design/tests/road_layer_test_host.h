//-----------------------------------------------------------------------------
// A road layer over a test project: the host records what the layer asks of
// the document and answers the progress displays from a script; message
// boxes are captured with their numbers (each text is "M<number> %s").
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "controls/tests/temp_folder.h"
#include "road_design/road_layer.h"
#include "road_layer/tests/road_layer_fixture.h"

class TestHost : public IRoadLayerHost {
public:
    explicit TestHost(RoadLayerFixture& f) : m_f(f) {}

    CProjData* GetProject() override { return &m_f.project; }
    const CDefSettings* GetDefaults() override { return &m_f.defaults; }
    std::string DialogText(int number) override { return "T" + std::to_string(number); }
    bool HasRoadSummary() override { return roadSummary; }
    void CloseResultViews() override { ++closes; }
    void SetModified() override { modified = true; }
    void UpdateAllViews() override { ++updates; }
    void BeginProgress(int heading, const std::vector<float>& w) override {
        progressHeading = heading;
        weights = w;
    }
    void BeginProgressStep(const std::string& name) override { steps.push_back(name); }
    int SetProgress(float) override { return cancelProgress ? 0 : 1; }
    void EndProgress() override { ++progressEnds; }
    void OpenSearchDialog(int title, int cancel, const std::vector<int>& lines) override {
        searchTitle = title, searchCancel = cancel, searchLines = lines;
    }
    void SetSearchLine(int line, const std::string& value, const std::string& pos) override {
        lineTexts.push_back(std::to_string(line) + ":" + value + "|" + pos);
    }
    int SetSearchPercent(int percent) override {
        percents.push_back(percent);
        if (onSearchPercent)
            onSearchPercent(percent);
        return cancelAtPercentCall == static_cast<int>(percents.size()) ? 0 : 1;
    }
    bool SearchCancelled() override { return cancelAtEnd; }
    void CloseSearchDialog() override { ++searchCloses; }

    bool roadSummary = true;
    bool cancelProgress = false;
    int cancelAtPercentCall = 0;
    // Told of each percentage of the search, on the calling thread.
    std::function<void(int percent)> onSearchPercent;
    // Cancel pressed after the search last asked.
    bool cancelAtEnd = false;
    int closes = 0, updates = 0, progressEnds = 0, searchCloses = 0;
    bool modified = false;
    int progressHeading = 0, searchTitle = 0, searchCancel = 0;
    std::vector<float> weights;
    std::vector<std::string> steps;
    std::vector<int> searchLines;
    std::vector<std::string> lineTexts;
    std::vector<int> percents;

private:
    RoadLayerFixture& m_f;
};

// Message table whose text n reads "M<n> <argument>".
class NumberedMessages {
public:
    NumberedMessages() {
        std::string text;
        for (int n = 1; n <= kMaxMessageNumber; ++n)
            text += std::to_string(n) + " \"M" + std::to_string(n) + " %s\"\n";
        m_folder.Write("R_UK.ERR", text);
        m_table.Load(m_folder.Path(), "R_UK.ERR");
        SetMessageTextTable(&m_table);
    }
    // The message numbers shown so far.
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (const CapturedBox& b : capture.boxes)
            numbers.push_back(std::stoi(b.text.substr(1)));
        return numbers;
    }

private:
    TempFolder m_folder;
    CStringTable m_table;

public:
    // Last: restores the message state before the table goes.
    MessageCapture capture;
};

struct RoadDesignFixture : RoadLayerFixture {
    TestHost host{*this};
    NumberedMessages messages;
    CRoadLayer layer{host};
};
