// The window's file dialogs. The form holds each dialog's settings, in a TFileDialogForm that is no
// dialog and reads no folder; every use shows a dialog made for that use alone, destroyed once it
// closes. A dialog kept between uses keeps its name field's completion list open after Enter has
// accepted it, and that list then swallows the next click; one built with the window would read a
// folder at start, the one Qt remembers from an earlier run among them.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QWidget>

#include <optional>

// The settings of one file dialog, as the form gives them. Never shown.
class TFileDialogForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString nameFilter READ nameFilter WRITE setNameFilter)
    Q_PROPERTY(QFileDialog::FileMode fileMode READ fileMode WRITE setFileMode)
    Q_PROPERTY(QFileDialog::AcceptMode acceptMode READ acceptMode WRITE setAcceptMode)
    Q_PROPERTY(QFileDialog::Options options READ options WRITE setOptions)
    Q_PROPERTY(bool sizeGripEnabled READ isSizeGripEnabled WRITE setSizeGripEnabled)
    Q_PROPERTY(QString defaultSuffix READ defaultSuffix WRITE setDefaultSuffix)

public:
    explicit TFileDialogForm(QWidget *parent = nullptr);

    QString nameFilter() const { return NameFilter; }
    void setNameFilter(const QString &Filter) { NameFilter = Filter; }
    QFileDialog::FileMode fileMode() const { return FileMode; }
    void setFileMode(QFileDialog::FileMode Mode) { FileMode = Mode; }
    QFileDialog::AcceptMode acceptMode() const { return AcceptMode; }
    void setAcceptMode(QFileDialog::AcceptMode Mode) { AcceptMode = Mode; }
    QFileDialog::Options options() const { return Options; }
    void setOptions(QFileDialog::Options Chosen) { Options = Chosen; }
    bool isSizeGripEnabled() const { return SizeGrip; }
    void setSizeGripEnabled(bool Enabled) { SizeGrip = Enabled; }
    QString defaultSuffix() const { return DefaultSuffix; }
    void setDefaultSuffix(const QString &Suffix) { DefaultSuffix = Suffix; }

private:
    QString NameFilter;
    QFileDialog::FileMode FileMode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode AcceptMode = QFileDialog::AcceptOpen;
    QFileDialog::Options Options;
    bool SizeGrip = true;
    QString DefaultSuffix;
};

// Shows a dialog with Form's settings over Parent. Name, when not empty, is offered in the name
// field, in its folder; otherwise the field is empty, in Folder (the user's home when it is no
// folder). Returns the chosen path, none when the user cancels. A path that would not reach the
// file system as the name shown raises the file error.
std::optional<QString> ChooseFile(QWidget &Parent, const TFileDialogForm &Form, const QString &Name,
                                  const QString &Folder);
