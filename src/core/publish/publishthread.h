// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/failure.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QThread>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class FileManager;
class PageEdit;
class QTemporaryFile;
struct PublishRequest;

// One publish of one converted video, on a thread of its own: fills the page
// and how-to templates with the video block, gathers the page, poster, media,
// player and support files, and stores them through a publish target (a local
// folder or an FTP server). The pages go last, so that a page never points at
// media that are not there yet; that holds for a page the video is inserted
// into as well.
class PublishThread : public QThread
{
    Q_OBJECT
public:
    // Works on a copy of the publish parameter map.
    PublishThread(QObject* parent, const QMap<QString, QVariant>& parameters);
    explicit PublishThread(const PublishRequest& request, QObject* parent = nullptr);
    // A job still running is cancelled and waited for.
    ~PublishThread() override;

    // Writes the relative addresses of the media folder and the published
    // files into the map. `suffix` follows the media folder's name: empty,
    // a number, or a placeholder for the page insertion.
    void makeUri(const QString& suffix);
    // The HTML block that shows the video, from the map (after makeUri).
    QString createVideoElement() const;
    // Turns the percent-encoded "$" of a video block back into "$", so that
    // a "$SUFFIX$" placeholder can be found again: "%24" in addresses, and
    // "%2524" in the Flash variables, which are encoded twice. A raw "$" is
    // as good an address character in both places.
    static QString restoreDollarSigns(QString block);

    // Publishing into a page: the page as the insertion wizard left it, and
    // the block for its placeholder (with "$SUFFIX$" in it). The job writes
    // the page after every other file is in place, so that a failed or
    // cancelled copy leaves the user's page as it was.
    void setEditedPage(const PageEdit& page, const QString& blockHtml);

    QMap<QString, QVariant> parameters() const { return m_parameters; }
    bool hasError() const { return m_hasError; }
    // Whether the job ran to its end: every file stored, or a cancel obeyed
    // without error. The thread's own state is QThread::isFinished()'s.
    bool isCompleted() const { return m_completed; }
    // Whether a cancel stopped the job before every file was stored.
    bool wasCanceled() const { return m_canceled && !m_copiedAll; }
    // Why the job failed; never empty when hasError().
    QString getError() const { return m_hasError ? m_failure->text() : QString(); }

    // The order in which the files (local source -> destination) are stored:
    // in key order, but the pages (sources in `pages`) after everything else.
    static QVector<QPair<QString, QString>> publishOrder(const QMap<QString, QString>& files,
                                                         const QSet<QString>& pages);

    // Where the parameters publish to: a folder of this computer, or an FTP
    // server with its password deciphered; null for an unknown way of
    // publishing. The caller owns it, on the thread of its operations.
    static FileManager* createTarget(const QMap<QString, QVariant>& parameters);

public slots:
    // Safe from any thread while the job runs, such as a window's Cancel
    // button: the file being stored is dropped at once, and the job ends
    // within a second, with no error and with the files stored so far kept.
    void cancel();

signals:
    // Always out of 100: 10 when the pages are made, 100 when all is stored.
    void progress(int current, int total);
    void step(const QString& title);
    void item(const QString& title);
    // A file is in place at its destination.
    void stored(const QString& destination);
    // The target's notices that are no failure (see FileManager::warning).
    void warning(const QString& text);

protected:
    void run() override;

private:
    // Whether the page gets the Flash fallback: asked for, and the file it
    // plays is published.
    bool hasFlashPlayer() const;
    void setBatchLinks();
    bool preparePages(const QString& templates, QTemporaryFile& page, QTemporaryFile& howto);
    bool gatherFiles(const QString& folder, const QString& templates, const QString& howtoName,
                     QTemporaryFile& page, QTemporaryFile& howto, QTemporaryFile& script);
    QString prepareExportFile(const QString& templatePath, const QString& videoBlock,
                              QTemporaryFile& file) const;
    static QString writeTempFile(const QString& text, QTemporaryFile& file);
    static bool readFile(const QString& path, QString& text);
    void copyFiles(FileManager& target);
    bool writeEditedPage();
    void setRunningTarget(FileManager* target);
    void fail(const QString& error);
    void failUnlessCanceled(const QString& error);

    QMap<QString, QVariant> m_parameters;
    QMap<QString, QString> m_files;
    QSet<QString> m_pages;
    std::unique_ptr<PageEdit> m_editedPage;
    QString m_blockHtml;
    std::mutex m_targetLock; // guards m_target, which cancel() reaches from other threads
    FileManager* m_target = nullptr;
    std::atomic<bool> m_completed {false};
    std::atomic<bool> m_canceled {false};
    std::atomic<bool> m_copiedAll {false};
    std::atomic<bool> m_hasError {false};
    std::optional<Failure> m_failure;
};
