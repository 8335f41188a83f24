// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/previewschemehandler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>

namespace {
const QString PAGE_HOST = QStringLiteral("page");
const QString POSTER_HOST = QStringLiteral("poster");

// Hands the device to the job; it lives as long as the job reads it.
void reply(QWebEngineUrlRequestJob* job, const QByteArray& contentType, QIODevice* device)
{
    QObject::connect(job, &QObject::destroyed, device, &QObject::deleteLater);
    job->reply(contentType, device);
}
} // namespace

PreviewSchemeHandler::PreviewSchemeHandler(QObject* parent)
    : QWebEngineUrlSchemeHandler(parent)
{ }

QByteArray PreviewSchemeHandler::scheme()
{
    return QByteArrayLiteral("tovalumen-preview");
}

QUrl PreviewSchemeHandler::setDocument(const QString& pagePath, const QString& text)
{
    const QFileInfo page(pagePath);
    m_folder = page.absoluteDir().canonicalPath();
    m_documentPath = QDir(m_folder).filePath(page.fileName());
    m_document = text.toUtf8();
    QUrl url;
    url.setScheme(QString::fromLatin1(scheme()));
    url.setHost(PAGE_HOST);
    url.setPath(QLatin1Char('/') + page.fileName());
    return url;
}

QUrl PreviewSchemeHandler::setPoster(const QString& posterPath)
{
    m_posterPath = posterPath.isEmpty() ? QString() : QFileInfo(posterPath).absoluteFilePath();
    if (m_posterPath.isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QString::fromLatin1(scheme()));
    url.setHost(POSTER_HOST);
    url.setPath(QLatin1Char('/') + QFileInfo(posterPath).fileName());
    return url;
}

void PreviewSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QString path;
    if (url.host() == POSTER_HOST && !m_posterPath.isEmpty()) {
        path = m_posterPath;
    } else if (url.host() == PAGE_HOST && !m_folder.isEmpty()) {
        // The address is already normalised ("..", "." resolved, never above
        // the root); a link inside the folder may still point out of it.
        const QString asked = QDir::cleanPath(m_folder + url.path(QUrl::FullyDecoded));
        const QString real = QFileInfo(asked).canonicalFilePath();
        if (asked == m_documentPath) {
            // Declared in the reply, the charset wins over the page's own
            // meta element, which names the charset of the file on disk.
            auto* buffer = new QBuffer;
            buffer->setData(m_document);
            reply(job, QByteArrayLiteral("text/html;charset=utf-8"), buffer);
            return;
        }
        if (!real.isEmpty() && real.startsWith(m_folder + QLatin1Char('/')))
            path = real;
    }
    QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        job->fail(path.isEmpty() ? QWebEngineUrlRequestJob::RequestDenied
                                 : QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    reply(job, QMimeDatabase().mimeTypeForFile(info).name().toUtf8(), file);
}
