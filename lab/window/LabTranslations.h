// The lab's texts in the user's language, and Qt's own texts of the standard dialogs with them.
#pragma once

#include <QLocale>
#include <QTranslator>

class QCoreApplication;

class TLabTranslations {
public:
    // Installs the translations for Locale into Application for as long as this object lives.
    TLabTranslations(QCoreApplication &Application, const QLocale &Locale);
    ~TLabTranslations();
    TLabTranslations(const TLabTranslations &) = delete;
    TLabTranslations &operator=(const TLabTranslations &) = delete;

private:
    QCoreApplication &Application;
    QTranslator Lab;
    QTranslator Qt;
};
