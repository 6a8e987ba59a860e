//-----------------------------------------------------------------------------
// The check boxes and radio buttons of an option page, each attached to its
// control when the page's controls are exchanged, and addressed by id.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/button.h"

class CPageButtons {
public:
    // Attaches the control of the id, once.
    void Attach(CDataExchange* dx, int id) {
        std::unique_ptr<CButton>& button = m_buttons[id];
        if (!button) {
            button = std::make_unique<CButton>();
            DDX_Control(dx, id, *button);
        }
    }
    template <class Ids> void AttachAll(CDataExchange* dx, const Ids& ids) {
        for (int id : ids)
            Attach(dx, id);
    }

    void SetChecked(int id, bool on) {
        if (CButton* button = Find(id))
            button->SetCheck(on ? 1 : 0);
    }
    bool IsChecked(int id) const {
        const CButton* button = Find(id);
        return button && button->GetCheck() != 0;
    }
    // 1 or 0, as the records store switches.
    int16_t Switch(int id) const { return IsChecked(id) ? 1 : 0; }

private:
    CButton* Find(int id) const {
        const auto it = m_buttons.find(id);
        return it == m_buttons.end() ? nullptr : it->second.get();
    }

    std::map<int, std::unique_ptr<CButton>> m_buttons;
};
