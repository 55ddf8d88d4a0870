// Stands in for the desktop's file manager and viewer in window tests.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace tallyforge::testing {

// Takes the desktop's "open this" requests for files while it lives, and keeps them.
class FileOpener : public QObject {
    Q_OBJECT
public:
    FileOpener();
    ~FileOpener() override;
    QList<QUrl> opened;
public slots:
    void open_url(const QUrl& url);
};

}  // namespace tallyforge::testing
