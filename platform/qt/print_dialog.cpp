//-----------------------------------------------------------------------------
// The print form over a small Qt dialog of its own.
//-----------------------------------------------------------------------------
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>

#include "platform/backend/common_dialogs.h"
#include "platform/backend/printer.h"
#include "platform/qt/common_dialogs.h"

using namespace orv::backend;

namespace {

// The widgets of the interactive dialog.
struct PrintForm {
    QComboBox* printer = nullptr;
    QCheckBox* toFile = nullptr;
    QRadioButton* all = nullptr;
    QRadioButton* range = nullptr;
    QSpinBox* from = nullptr;
    QSpinBox* to = nullptr;
};

} // namespace

PrintFormResult RunPrintForm(HWND owner, bool setup, bool pages, PrintFormChoice& choice,
                             const std::function<std::string()>& answerText,
                             const std::function<bool(const std::string&)>& apply) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return PrintFormResult::Cancelled;
    QDialog dialog(DialogParentWidget(owner));
    dialog.setWindowTitle(setup ? "Print Setup" : "Print");
    PrintForm form;
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout;
    form.printer = new QComboBox;
    for (const CString& name : GetPrinterNames())
        form.printer->addItem(ToQt(name));
    form.printer->setCurrentText(ToQt(choice.printer));
    fields->addRow("&Printer:", form.printer);
    layout->addLayout(fields);
    if (!setup) {
        form.toFile = new QCheckBox("Print to fi&le");
        form.toFile->setChecked(choice.toFile);
        layout->addWidget(form.toFile);
        form.all = new QRadioButton("&All");
        form.range = new QRadioButton("Pa&ges");
        form.from = new QSpinBox;
        form.to = new QSpinBox;
        for (QSpinBox* box : {form.from, form.to})
            box->setRange(static_cast<int>(choice.minPage),
                          static_cast<int>(std::min<UINT>(choice.maxPage, 99999)));
        form.from->setValue(static_cast<int>(choice.from));
        form.to->setValue(static_cast<int>(std::min<UINT>(choice.to, 99999)));
        auto* range = new QHBoxLayout;
        range->addWidget(form.all);
        range->addWidget(form.range);
        range->addWidget(form.from);
        range->addWidget(form.to);
        layout->addLayout(range);
        (choice.range && pages ? form.range : form.all)->setChecked(true);
        for (QWidget* w : {static_cast<QWidget*>(form.range), static_cast<QWidget*>(form.from),
                           static_cast<QWidget*>(form.to)})
            w->setEnabled(pages);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    bool scripted = false;
    const int result = RunChooser(
        dialog,
        [setup, &dialog, &answerText] {
            AnswererQuestion q;
            q.kind = setup ? "print setup dialog" : "print dialog";
            q.caption = FromQt(dialog.windowTitle());
            q.value = answerText();
            return q;
        },
        [&dialog, &scripted, &apply](const AnswererAnswer& answer) {
            if (answer.value) {
                if (!apply(*answer.value)) {
                    Answerer::Complain("the print dialog has no printer \"" + *answer.value + "\"");
                    dialog.reject();
                    return;
                }
                scripted = true;
                dialog.accept();
            } else if (answer.press == IDOK) {
                scripted = true;
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
    if (result != QDialog::Accepted)
        return PrintFormResult::Cancelled;
    if (scripted)
        return PrintFormResult::Answered;
    choice.printer = FromQt(form.printer->currentText());
    choice.toFile = form.toFile && form.toFile->isChecked();
    choice.range = form.range && form.range->isChecked();
    if (choice.range) {
        choice.from = static_cast<UINT>(form.from->value());
        choice.to = static_cast<UINT>(form.to->value());
    }
    return PrintFormResult::Chosen;
}
