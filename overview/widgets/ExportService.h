// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/reports/ResultsExport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QMainWindow;
class QMessageBox;
class QProgressDialog;

namespace leerkist::overview {

class BackgroundWork;

// What an export is written as: the file type its dialog offers, and its name in what the window says.
enum class ExportFormat { Csv, Pdf };

// An export's file as taken from what the window shows: where it may not go, and what makes its bytes off
// the GUI thread, from values taken of the window's models (never the models themselves) and charts drawn
// before; or why it cannot be made.
struct ExportContent {
    ExportPlace place;
    std::function<QByteArray()> makeBytes;
    QString refusal;
};

// One of the window's exports, as asked for by one of its actions.
struct ExportRequest {
    ExportRequest(QString dialogCaption, ExportFormat fileFormat)
        : caption(std::move(dialogCaption)), format(fileFormat) {}
    QString caption; // of its save dialog: "PDF opslaan"
    ExportFormat format;
    // The file name its dialog proposes, saying what is saved: "Ouderblad Zoë 2027-01-03.pdf".
    QString proposedName;
    // Why it cannot be asked for at all now (nothing of its kind is shown); empty when it can.
    QString refusal;
    // Takes what the file needs from what the window shows, on the GUI thread. Called once everything of the
    // folder is read, unless `afterReading` is false (the file holds what is shown at once).
    std::function<ExportContent()> make;
    bool afterReading = true;
};

// The window's exports from the file chosen to the file written: the save dialog, the saves that wait for
// the folder to be read, the making of the bytes and the writing, each on a thread, and what the teacher is
// told, in the window's status bar and, for a save that fails, in a box that waits for the teacher without
// holding anything up. A large report (a class with each child's report) is made while the window answers.
//
// Nothing of it waits for a share on the GUI thread. The dialog starts on the teacher's own disk (the folder
// last saved to while that lay on a local disk, else the documents folder) and never in the working folder,
// which may hold a share's mount point, as a home does: Qt's dialog lists the folder it shows in a thread
// that waits for every entry, and waits for that thread when it closes. A save asked for while the folder is
// read belongs to that opening of the folder: opening another drops it, and so says. The same file asked for
// again before it is written is written once. At close a save still to be written is finished first, the
// window saying so, or after CloseWaitMs the teacher is asked whether to close without it.
class ExportService : public QObject {
    Q_OBJECT
  public:
    // How long the window waits at close for a save before it asks whether to close without it.
    static constexpr int CloseWaitMs = 5000;

    // Speaks in `window`'s status bar and over it; `reading` tells whether the folder is still being read.
    ExportService(QMainWindow* window, std::function<bool()> reading);
    ~ExportService() override;
    ExportService(const ExportService&) = delete;
    ExportService& operator=(const ExportService&) = delete;

    // Asks where to save, with the request's proposed name, then saves there.
    void ask(const ExportRequest& request);

    // Another folder is opened (or the same one again): the saves that wait for the reading are dropped.
    void folderOpened();
    // Everything of the folder is read: the saves that waited for that are made.
    void readingFinished();

    // Whether the window may close now: nothing is left to write, or the teacher chose to close without it.
    // Otherwise the window says it waits, and closes by itself once everything is written.
    bool mayClose();

  signals:
    // A save asked for is written, or is not (`error` says why).
    void finished(const QString& path, const QString& error);

  private:
    // Saves to `path`: now, or once everything of the folder is read.
    void save(const QString& path, const ExportRequest& request);
    // Whether anything is still to be written, now or once the folder is read.
    bool busy() const;
    // The folder the save dialog starts in: the one last saved to while it lay on a local disk, else the
    // teacher's documents folder (made when it is not there yet).
    QString startFolder() const;

    // One file asked for: waiting for the folder to be read, being made or written, or both.
    struct Target {
        QString path;
        ExportFormat format = ExportFormat::Csv;
        std::function<ExportContent()> make; // set while waiting for the reading
        bool busy = false;                   // being made or written
        bool writing = false;                // of that, being written
        std::optional<QByteArray> written;   // the bytes written last, or being written
        std::optional<ExportContent> next;   // asked again while busy: made after, written unless the same
    };
    void write(const QString& key, const ExportContent& content);
    void start(const QString& key, const ExportContent& content);
    void made(const QString& key, const ExportPlace& place, const QByteArray& bytes);
    void startWriting(const QString& key, const ExportPlace& place, const QByteArray& bytes);
    void done(const QString& key);
    void written(const QString& key, const QString& error, const QString& localFolder);
    void notStarted(const QString& key, const std::string& why);
    void fail(ExportFormat format, const QString& why, bool box);
    void forgetIfDone(const QString& key);
    void say(const QString& text, int ms = 0);
    void waitAtClose();
    void askAtClose();
    void closingChanged();
    void endClosing();
    QString stillToWrite(const QString& singular, const QString& plural) const;

    QMainWindow* window_;
    std::function<bool()> reading_;
    BackgroundWork* work_;              // the writing, which may wait for a share
    std::map<QString, Target> targets_; // by the file's path
    // Closing: the note that the window waits, the question whether to close without waiting, and the limit.
    QPointer<QProgressDialog> closingNote_;
    QPointer<QMessageBox> closingQuestion_;
    QTimer closeWait_;
    QElapsedTimer closingSince_;
    QString lastFolder_; // the folder last saved to, while it lay on a local disk
    bool closing_ = false;
    bool closeAnyway_ = false;   // the teacher chose to close without what is left
    bool failedClosing_ = false; // a save failed while closing: the window stays for the teacher to read why
};

} // namespace leerkist::overview
