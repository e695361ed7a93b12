// The lab's help (F1): what a word is here, the keys, what the marks and colours mean and what the
// statistics say, read from the window itself so that it always tells what the window does.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;
class QTextDocument;
class TLabWindow;
namespace Ui {
class TLabWindow;
}

class TLabHelp : public QDialog {
    Q_OBJECT

public:
    // Form: the window's, whose menus, keys and figures the help reads.
    TLabHelp(TLabWindow &Window, const Ui::TLabWindow &Form);

    // Writes the help anew, in the window's language, keys and font, and brings it up.
    void Show();
    QString Text() const;

private:
    // The help's text, its pictures put into Document.
    QString Html(QTextDocument &Document) const;

    TLabWindow &Window;
    const Ui::TLabWindow &Form;
    QTextBrowser *Browser;
};
