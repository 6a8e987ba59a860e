//-----------------------------------------------------------------------------
// What the arrangement type pages share: the name edit with its two
// messages, numeric edits described by a table, and the apply of the
// page's rule to the sheet's working arrangement when the page is left
// (regenerate or move the working luminaires, then the range check, and
// everything restored when the check refuses during a commit).
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>

#include "base/numbers.h"
#include "base/vector.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "controls/orv_txt_edit.h"

class CArr;
class CArrSheet;
class CPlacement;

// Degrees of the edits to radians of the members, and back.
inline constexpr float kPageDegToRad = static_cast<float>(kRadPerDeg);
inline constexpr float kPageRadToDeg = static_cast<float>(kDegPerRad);

class CArrTypePage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CArrTypePage)
public:
    // One numeric edit: its label and text, range (inclusive or not),
    // digits and decimals.
    struct NumField {
        int label;
        int edit;
        int text;
        const char* minimum;
        const char* maximum;
        bool minimumInclusive;
        bool maximumInclusive;
        int digits;
        int decimals;
    };
    // Edit ids of the frame's position and angles (angles 0: none).
    struct FrameEdits {
        int x, y, z, rot, tilt90, tilt0;
    };
    // A label or group and its text.
    struct Text {
        int id;
        int text;
    };

    CArrTypePage(UINT templateId, int captionText, CArr* arr, CArrSheet* sheet, int nameLabel,
                 int nameEdit, int nameText, int emptyNameMessage, int nameInUseMessage,
                 std::span<const NumField> fields, std::span<const Text> texts);

    BOOL OnInitDialog() override;

    COrvNumEdit& Edit(int id);
    COrvTxtEdit& NameEdit() { return m_name; }
    CArr& Arr() { return *m_arr; }
    CArrSheet& Sheet() { return *m_sheet; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // The name typed: empty or used by another arrangement gives the page's
    // message with the focus on the name; false then.
    bool CheckName();
    std::string TypedName();
    // Validates the edits in the order given, with messages; false at the
    // first refusal.
    bool ValidateAll(std::initializer_list<int> ids);
    // Silently.
    bool AllValid(std::initializer_list<int> ids);
    float Value(int id) { return Edit(id).GetFloat(); }
    float Angle(int id) { return Edit(id).GetFloat() * kPageDegToRad; }
    void ShowAngle(int id, float radians) { Edit(id).SetFloat(radians * kPageRadToDeg); }
    // Gives the working arrangement the page's rule (`apply`), then remakes
    // (regenerate) or moves the working luminaires and checks the range.
    // When the check refuses, arrangement and luminaires are restored and
    // the result is false.
    bool ApplyRule(bool regenerate, const std::function<void(CArr&)>& apply);
    void ShowFrame(const FrameEdits& ids);
    // With validated edits.
    void ReadFrame(const FrameEdits& ids);
    // The name, the position or (with `angles`) an angle differs from the
    // working arrangement's.
    bool NameOrFrameChanged(bool angles) const;
    // A copy of the working frame at the position with the angles (Spin 0).
    CPlacement Frame(const CVector3D& position, float rot, float tilt90, float tilt0) const;
    // The end of leaving a page whose members took the edits: nothing when
    // unchanged; otherwise the rule applied (made anew when `counts`), and
    // the flags as the outcome says. FALSE keeps the page.
    BOOL ApplyChanges(bool changed, bool counts, const std::function<void(CArr&)>& apply);

    CArr* m_arr;
    CArrSheet* m_sheet;
    // The page's name, frame position and frame angles (radians).
    std::string m_nameTyped;
    CVector3D m_position;
    float m_rot, m_tilt90, m_tilt0;
    // 0 while the page writes into its own edits.
    int m_guard = 0;
    // Set after a failed apply, so that the next leave applies again.
    int m_reapply = 0;
    // A count changed; kept until an apply succeeds.
    int m_countsChanged = 0;

private:
    int m_nameLabel;
    int m_nameEdit;
    int m_nameText;
    int m_emptyNameMessage;
    int m_nameInUseMessage;
    std::span<const NumField> m_fields;
    std::span<const Text> m_texts;
    COrvTxtEdit m_name;
    std::map<int, COrvNumEdit> m_edits;
};
