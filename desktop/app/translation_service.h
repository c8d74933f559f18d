#pragma once
// The request point for switching the user interface language while the
// program runs: its one signal carries the language code to load.
// Main thread only.

#include <QObject>
#include <QString>

namespace tavro_desktopclient {

class TranslationService : public QObject {
    Q_OBJECT

public:
    TranslationService() = default;

signals:
    void languageChange(QString lang);
};

} // namespace tavro_desktopclient
