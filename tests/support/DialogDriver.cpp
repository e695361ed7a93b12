#include "tests/support/DialogDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

SeenBox AnswerBox(const std::function<void()> &Action, int Key)
{
    SeenBox seen;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || qobject_cast<QFileDialog *>(box->parentWidget()))
            return;
        answer.stop();
        seen = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()), true};
        QTest::keyClick(box, static_cast<Qt::Key>(Key));
    });
    answer.start();
    Action();
    return seen;
}

SeenDialog AnswerFileDialog(const std::function<void()> &Action, const QString &Path,
                            QMessageBox::StandardButton Replace, const QString &Filter)
{
    SeenDialog seen;
    constexpr qint64 GiveUpMs = 20000; // a loaded machine can take seconds to settle a dialog
    QElapsedTimer waited;
    waited.start();
    QPointer<QFileDialog> shown;
    bool declined = false;
    bool accepting = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *question = qobject_cast<QMessageBox *>(modal); question && shown && question->parentWidget() == shown) {
            seen.Question = question->text();
            declined = Replace != QMessageBox::Yes;
            question->button(Replace)->click();
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            if (seen.Seen && !shown)
                answer.stop(); // the dialog is gone: any box from here on is the command's own
            return;
        }
        shown = dialog;
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        if (!seen.Seen) {
            seen = {name ? name->text() : QString(), dialog->directory().absolutePath(), {}, true};
            if (!Filter.isEmpty())
                dialog->selectNameFilter(Filter);
        }
        if (accepting)
            return;
        if (Path.isEmpty() || !name || declined || waited.elapsed() > GiveUpMs) {
            dialog->reject(); // on giving up too, so that a failing test ends instead of hanging
            return;
        }
        // As a user does: type the whole path into the name field, then accept. The dialog's list
        // lets go of the offered file once the field has the focus; the test's window may not
        // have it yet.
        for (const char *view : {"listView", "treeView"})
            if (auto *files = dialog->findChild<QAbstractItemView *>(view); files && files->selectionModel())
                files->selectionModel()->clearSelection();
        name->setText(Path);
        if (dialog->selectedFiles() != QStringList{Path})
            return;
        // Accepted from the dialog's own loop, not from this timer, which could not fire again
        // to answer the question that the file dialog's own checks may ask.
        accepting = true;
        QMetaObject::invokeMethod(
            dialog,
            [dialog, &accepting, &Path] {
                // The dialog's own list may have put another name in the field meanwhile.
                if (dialog->selectedFiles() == QStringList{Path})
                    static_cast<QDialog *>(dialog)->accept();
                accepting = false; // should the dialog stay open, the next tick decides again
            },
            Qt::QueuedConnection);
    });
    answer.start();
    Action();
    return seen;
}
