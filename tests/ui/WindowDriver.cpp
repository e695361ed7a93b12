#include "WindowDriver.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QTimer>

SeenBox AnswerBox(const std::function<void()> &Action, int Key)
{
    SeenBox seen;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        answer.stop();
        seen = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()), true};
        QTest::keyClick(box, static_cast<Qt::Key>(Key));
    });
    answer.start();
    Action();
    return seen;
}

SeenDialog AnswerFileDialog(const std::function<void()> &Action, const QString &Path)
{
    SeenDialog seen;
    constexpr int GiveUpTicks = 300;
    int ticks = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        if (!seen.Seen)
            seen = {name ? name->text() : QString(), dialog->directory().absolutePath(), true};
        if (Path.isEmpty() || !name || ++ticks > GiveUpTicks) {
            dialog->reject(); // on giving up too, so that a failing test ends instead of hanging
            return;
        }
        // As a user does: type the whole path into the name field, then accept.
        name->setText(Path);
        if (dialog->selectedFiles() != QStringList{Path})
            return;
        answer.stop();
        static_cast<QDialog *>(dialog)->accept(); // runs the file dialog's own checks
    });
    answer.start();
    Action();
    return seen;
}

QString OutlineText(const TFormmain &Window)
{
    // Every item, shown or under a collapsed one, in outline order.
    const TOutlineView &view = *Window.TreeView;
    QString out;
    for (TOutlineStore::Item item = 0; item < view.Store().Size(); ++item)
        out += QString(2 * static_cast<int>(view.Store().Depth(item)), ' ') + view.ItemText(item) + '\n';
    return out;
}
