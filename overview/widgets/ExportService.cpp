// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/widgets/ExportService.h"

#include "overview/loading/BackgroundWork.h"
#include "overview/analysis/DisplayText.h"
#include "overview/loading/LocalDisk.h"
#include "overview/widgets/LocalFileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace leerkist::overview {

namespace {

// Files written at once: a write waiting for a share that stopped holds one, and the others go on.
constexpr int ParallelWrites = 4;
// How long "is opgeslagen" stands over the counts in the status bar.
constexpr int SavedMessageMs = 10 * 1000;
// How long "is niet opgeslagen" stands over the counts in the status bar.
constexpr int FailedMessageMs = 30 * 1000;
// The caption of the window's messages: the program's name.
QString programTitle() {
    return QStringLiteral("Leerkist resultaten");
}

// Where the folder last saved to is remembered, beside the window's state.
QSettings exportSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("leerkist"),
                     QStringLiteral("resultaten"));
}
constexpr QLatin1String ExportFolderKey("exportFolder");

QString formatName(ExportFormat format) {
    return format == ExportFormat::Pdf ? QStringLiteral("PDF") : QStringLiteral("CSV");
}

// "a.pdf", "a.pdf en b.csv", "a.pdf, b.csv en c.csv".
QString namesInWords(const QStringList& names) {
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" en ") +
           names.constLast();
}

} // namespace

ExportService::ExportService(QMainWindow* window, std::function<bool()> reading)
    : QObject(window), window_(window), reading_(std::move(reading)),
      work_(new BackgroundWork(ParallelWrites, this)), closeWait_(this),
      lastFolder_(exportSettings().value(ExportFolderKey).toString()) {
    closeWait_.setSingleShot(true);
    closeWait_.setInterval(CloseWaitMs);
    connect(&closeWait_, &QTimer::timeout, this, &ExportService::askAtClose);
}

// A making still going on is waited for: it touches no file, so it ends soon, and it is not left drawing
// while the application ends around it.
ExportService::~ExportService() {
    for (QThread* maker : findChildren<QThread*>(Qt::FindDirectChildrenOnly))
        maker->wait();
}

QString ExportService::startFolder() const {
    // Judged local when it was saved to; a folder that is gone (a USB stick taken out) is not started in, as
    // Qt's dialog would then start in the working folder.
    if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir())
        return lastFolder_;
    return documentsFolder();
}

void ExportService::ask(const ExportRequest& request) {
    if (!request.refusal.isEmpty())
        return;
    const bool pdf = request.format == ExportFormat::Pdf;
    // The start folder is the only one the dialog lists.
    const QStringList chosen = chooseOnLocalDisk(
        window_, request.caption, startFolder(),
        lastFolder_.isEmpty() ? QStringList() : QStringList{lastFolder_},
        [pdf, &request](QFileDialog& dialog) {
            dialog.setNameFilter(pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("CSV (*.csv)"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.selectFile(request.proposedName);
        });
    if (chosen.isEmpty())
        return;
    save(chosen.constFirst(), request);
}

void ExportService::save(const QString& path, const ExportRequest& request) {
    if (!request.refusal.isEmpty()) {
        emit finished(path, request.refusal);
        return;
    }
    const QString key = QDir::cleanPath(path);
    Target& target = targets_[key];
    target.path = path;
    target.format = request.format;
    if (request.afterReading && reading_()) {
        // Asked again for the same file before the reading ends: the newer choice, written once.
        target.make = request.make;
        say(QStringLiteral("De %1 wordt opgeslagen zodra alles gelezen is\u2026")
                .arg(formatName(request.format)));
        return;
    }
    target.make = nullptr;
    write(key, request.make());
}

void ExportService::folderOpened() {
    std::vector<QString> dropped;
    for (auto& [key, target] : targets_)
        if (target.make) {
            target.make = nullptr;
            dropped.push_back(key);
        }
    const QString why = QStringLiteral("er werd een andere map geopend voordat alles gelezen was");
    for (const QString& key : dropped) {
        const Target& target = targets_.at(key);
        const QString path = target.path;
        fail(target.format, why, false);
        forgetIfDone(key);
        emit finished(path, why);
    }
    closingChanged();
}

void ExportService::readingFinished() {
    std::vector<QString> due;
    for (const auto& [key, target] : targets_)
        if (target.make)
            due.push_back(key);
    for (const QString& key : due) {
        const auto found = targets_.find(key);
        if (found == targets_.end() || !found->second.make)
            continue;
        const auto make = std::exchange(found->second.make, nullptr);
        write(key, make());
    }
    closingChanged();
}

void ExportService::write(const QString& key, const ExportContent& content) {
    Target& target = targets_.at(key);
    if (!content.refusal.isEmpty()) {
        const QString path = target.path;
        fail(target.format, content.refusal, false);
        forgetIfDone(key);
        emit finished(path, content.refusal);
        return;
    }
    if (target.busy) {
        // Asked again while made or written: made after it, and written unless its bytes are the same.
        target.next = content;
        say(QStringLiteral("De %1 wordt opgeslagen\u2026").arg(formatName(target.format)));
        return;
    }
    start(key, content);
}

// The bytes are made on a thread of their own, from the values taken: a class's report with each child's
// takes a while, and the window answers meanwhile. A QThread, as the report's text layout wants one; it is
// deleted once it has ended.
void ExportService::start(const QString& key, const ExportContent& content) {
    Target& target = targets_.at(key);
    target.busy = true;
    target.writing = false;
    say(QStringLiteral("De %1 wordt gemaakt\u2026").arg(formatName(target.format)));
    const auto bytes = std::make_shared<QByteArray>();
    QThread* maker = QThread::create([bytes, makeBytes = content.makeBytes] { *bytes = makeBytes(); });
    maker->setParent(this);
    connect(maker, &QThread::finished, maker, &QObject::deleteLater);
    connect(maker, &QThread::finished, this,
            [this, key, place = content.place, bytes] { made(key, place, *bytes); });
    errno = 0;
    maker->start();
    if (!maker->isRunning() && !maker->isFinished()) {
        // No thread to be had (the system's limit): Qt said so on standard error; the teacher is told.
        const int why = errno != 0 ? errno : EAGAIN;
        delete maker;
        notStarted(key, std::strerror(why));
    }
}

void ExportService::made(const QString& key, const ExportPlace& place, const QByteArray& bytes) {
    // The same file with the same bytes as written last: written once.
    if (targets_.at(key).written == bytes) {
        done(key);
        return;
    }
    startWriting(key, place, bytes);
}

// The file is written on a thread of its own: the place to save to may be a share that does not answer.
void ExportService::startWriting(const QString& key, const ExportPlace& place, const QByteArray& bytes) {
    Target& target = targets_.at(key);
    target.writing = true;
    target.written = bytes;
    say(QStringLiteral("De %1 wordt opgeslagen\u2026").arg(formatName(target.format)));
    // Nothing of `target` after this: when no thread can be had, notStarted() forgets it at once.
    work_->run(
        [this, key, place, path = target.path, bytes]() -> std::function<void()> {
            const QString error = writeExport(place, path, bytes);
            // Judged here, off the GUI thread: the folder may be a share.
            QString localFolder = QFileInfo(path).absolutePath();
            if (!error.isEmpty() || !onLocalDisk(QFile::encodeName(localFolder).toStdString()))
                localFolder.clear();
            return [this, key, error, localFolder] { written(key, error, localFolder); };
        },
        [this, key](const std::string& why) { notStarted(key, why); });
}

// Made again with the bytes written before: nothing more to do for it but what was asked after it.
void ExportService::done(const QString& key) {
    Target& target = targets_.at(key);
    target.busy = false;
    target.writing = false;
    if (std::optional<ExportContent> next = std::exchange(target.next, std::nullopt))
        start(key, *next);
    else
        forgetIfDone(key);
    closingChanged();
}

void ExportService::written(const QString& key, const QString& error, const QString& localFolder) {
    Target& target = targets_.at(key);
    target.busy = false;
    target.writing = false;
    const QString path = target.path;
    if (error.isEmpty()) {
        say(QStringLiteral("De %1 is opgeslagen: %2")
                .arg(formatName(target.format), QDir::toNativeSeparators(path)),
            SavedMessageMs);
        if (!localFolder.isEmpty() && localFolder != lastFolder_) {
            lastFolder_ = localFolder;
            QSettings settings = exportSettings();
            settings.setValue(ExportFolderKey, lastFolder_);
        }
    } else {
        target.written.reset();
        fail(target.format, error, true);
    }
    if (std::optional<ExportContent> next = std::exchange(target.next, std::nullopt))
        start(key, *next);
    else
        forgetIfDone(key);
    emit finished(path, error);
    closingChanged();
}

void ExportService::notStarted(const QString& key, const std::string& why) {
    Target& target = targets_.at(key);
    target.busy = false;
    target.writing = false;
    target.next.reset();
    const QString path = target.path;
    const QString error =
        QStringLiteral("het schrijven kon niet beginnen (%1)").arg(QString::fromLocal8Bit(why));
    fail(target.format, error, true);
    forgetIfDone(key);
    emit finished(path, error);
    closingChanged();
}

// In the status bar; a write that failed also in a box of its own, opened without a loop of its own, so
// nothing waits for the teacher to close it.
void ExportService::fail(ExportFormat format, const QString& why, bool box) {
    const QString text = QStringLiteral("De %1 is niet opgeslagen: %2").arg(formatName(format), why);
    say(text, FailedMessageMs);
    if (closing_)
        failedClosing_ = true;
    if (!box)
        return;
    auto* shown = new QMessageBox(QMessageBox::Warning, programTitle(), text, QMessageBox::Ok, window_);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setTextFormat(Qt::PlainText); // the reason may name a child's folder
    shown->open();
}

void ExportService::forgetIfDone(const QString& key) {
    const auto found = targets_.find(key);
    if (found != targets_.end() && !found->second.make && !found->second.busy && !found->second.next)
        targets_.erase(found);
}

void ExportService::say(const QString& text, int ms) {
    window_->statusBar()->showMessage(text, ms);
}

bool ExportService::busy() const {
    return !targets_.empty();
}

bool ExportService::mayClose() {
    if (closeAnyway_ || !busy())
        return true;
    // Closed again while it waits: the teacher is asked at once.
    if (closing_) {
        askAtClose();
        return false;
    }
    closing_ = true;
    failedClosing_ = false;
    closingSince_.start();
    waitAtClose();
    return false;
}

// "a.pdf wordt nog opgeslagen", "a.pdf en b.csv worden nog opgeslagen".
QString ExportService::stillToWrite(const QString& singular, const QString& plural) const {
    QStringList names;
    for (const auto& [key, target] : targets_)
        names << QFileInfo(target.path).fileName();
    return namesInWords(names) + QLatin1Char(' ') + (names.size() == 1 ? singular : plural);
}

void ExportService::waitAtClose() {
    const QString text =
        stillToWrite(QStringLiteral("wordt nog opgeslagen"), QStringLiteral("worden nog opgeslagen")) +
        QStringLiteral("; het venster sluit zodra dat klaar is.");
    if (!closingNote_) {
        closingNote_ = new QProgressDialog(text, QStringLiteral("Niet wachten\u2026"), 0, 0, window_);
        closingNote_->setObjectName(QStringLiteral("closingNote"));
        closingNote_->setWindowTitle(programTitle());
        closingNote_->setWindowModality(Qt::WindowModal);
        closingNote_->setMinimumDuration(0);
        closingNote_->setAutoClose(false);
        closingNote_->setAutoReset(false);
        connect(closingNote_, &QProgressDialog::canceled, this, &ExportService::askAtClose);
    }
    closingNote_->setLabelText(text);
    say(text);
    // While the teacher is asked, the question stands over the note, and the limit is past.
    if (closingQuestion_)
        return;
    closingNote_->show();
    closeWait_.start();
}

void ExportService::askAtClose() {
    if (!closing_ || closingQuestion_)
        return;
    closeWait_.stop();
    bool writing = false;
    bool making = false;
    for (const auto& [key, target] : targets_) {
        writing = writing || target.writing;
        making = making || (target.busy && !target.writing);
    }
    const auto seconds = std::max<qint64>(1, closingSince_.elapsed() / 1000);
    const QString text = QStringLiteral("%1 na %2 nog niet opgeslagen: %3.")
                             .arg(stillToWrite(QStringLiteral("is"), QStringLiteral("zijn")),
                                  countText(seconds, QStringLiteral("seconde"), QStringLiteral("seconden")),
                                  writing  ? QStringLiteral("de plek waar het heen moet, antwoordt niet")
                                  : making ? QStringLiteral("het wordt nog gemaakt")
                                           : QStringLiteral("de map is nog niet helemaal gelezen"));
    closingQuestion_ =
        new QMessageBox(QMessageBox::Question, programTitle(), text, QMessageBox::NoButton, window_);
    closingQuestion_->setObjectName(QStringLiteral("closingQuestion"));
    closingQuestion_->setInformativeText(QStringLiteral("Sluiten zonder op te slaan, of nog wachten?"));
    QPushButton* quit =
        closingQuestion_->addButton(QStringLiteral("&Sluiten zonder opslaan"), QMessageBox::DestructiveRole);
    QPushButton* wait = closingQuestion_->addButton(QStringLiteral("&Wachten"), QMessageBox::RejectRole);
    closingQuestion_->setDefaultButton(wait);
    closingQuestion_->setEscapeButton(wait);
    closingQuestion_->setAttribute(Qt::WA_DeleteOnClose);
    connect(closingQuestion_, &QMessageBox::buttonClicked, this,
            [this, quit](const QAbstractButton* clicked) {
                if (clicked != quit) {
                    // The box closes itself: the note again, and a new limit.
                    closingQuestion_ = nullptr;
                    waitAtClose();
                    return;
                }
                closeAnyway_ = true;
                endClosing();
                QTimer::singleShot(0, window_, &QWidget::close);
            });
    closingQuestion_->open();
}

// Something was written, failed or dropped: the window closes once nothing is left, and stays after a failure
// for the teacher to read why.
void ExportService::closingChanged() {
    if (!closing_)
        return;
    if (failedClosing_) {
        endClosing();
        return;
    }
    if (busy()) {
        waitAtClose();
        return;
    }
    endClosing();
    QTimer::singleShot(0, window_, &QWidget::close);
}

void ExportService::endClosing() {
    closing_ = false;
    closeWait_.stop();
    if (closingNote_)
        closingNote_->deleteLater();
    if (closingQuestion_)
        closingQuestion_->close();
}

} // namespace leerkist::overview
