// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/publishplan.h"

#include "captions/captionpass.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/webformat.h"
#include "project/projectsettings.h"
#include "project/videocache.h"
#include "video/posterrenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTemporaryFile>
#include <QUrl>

// The literal "$SUFFIX$". preparePages removes it from the block it puts into the pages it writes
// itself, so only the number that makeUri put into the media folder's name is left there.
const QString SUFFIX_PLACEHOLDER = QStringLiteral("$SUFFIX$");

int publishBlockNumber(const QMap<QString, QVariant>& parameters)
{
    // A missing or non-numeric index reads as 0. That is also the block number of a video outside
    // a batch.
    return parameters.value(PUBLISH_BATCH_INDEX, 0).toInt();
}

QString mediaFolderSuffix(int blockNumber)
{
    // Block 0 adds nothing, so a single video keeps plain names. Block 2 gives "2", which
    // numberedPageName turns into "index2.html".
    return blockNumber == 0 ? QString() : QString::number(blockNumber);
}

QMap<QString, QString> convertedFiles(const VideoCache& cache,
                                      const QMap<QString, QVariant>& encodingParameters,
                                      const QStringList& formats)
{
    QMap<QString, QString> files;
    // A copy, so the caller's map keeps its own target format. Each pass overwrites TARGET_FORMAT
    // with the next format's extension, while every other encoder value stays part of the cache
    // lookup.
    QMap<QString, QVariant> parameters = encodingParameters;
    for (const QString& key : formats) {
        const WebFormat* format = findWebFormat(key);
        // A key with no matching web format is skipped silently.
        if (!format)
            continue;
        parameters.insert(VideoEncoderParameters::TARGET_FORMAT, format->extension);
        // A file gone or changed since is still named, for the publish to
        // tell what it cannot read instead of leaving the format out unsaid.
        const QString file = cache.recordedVideo(parameters);
        // An empty name means the cache has no recording for these parameters. That format's key
        // is then absent from the result, so the publish job never sees it.
        if (!file.isEmpty())
            files.insert(key, file);
    }
    return files;
}

QVariantList publishedCaptions(const QVector<CaptionTrack>& tracks, const QStringList& files,
                               int defaultTrack)
{
    namespace C = CaptionParameters;
    QVariantList captions;
    // The loop stops at the shorter list, so a track without a file or a file without a track is
    // dropped. A defaultTrack out of range, such as -1, marks no caption as default.
    for (int i = 0; i < tracks.size() && i < files.size(); ++i)
        captions.append(QVariantMap {{C::FILE, files.at(i)},
                                     {C::LANGUAGE, tracks.at(i).language},
                                     {C::LABEL, tracks.at(i).label},
                                     {C::DEFAULT, i == defaultTrack}});
    return captions;
}

QVariantList cachedCaptions(const VideoCache& cache, const QVector<CaptionTrack>& tracks,
                            qint64 videoLength, const QLocale& user)
{
    QVector<CaptionTrack> found;
    QStringList files;
    for (const CaptionTrack& track : tracks) {
        // Each track is looked up with its own cache parameters and the video length, so a caption
        // made for another length is not found.
        const QString file = cache.getVideo(captionCacheParameters(track, videoLength));
        if (file.isEmpty())
            continue;
        found << track;
        files << file;
    }
    // The default is chosen among the found tracks only, so its index lines up with the lists
    // passed on.
    return publishedCaptions(found, files, defaultCaptionTrack(found, user));
}

bool writePoster(const QImage& preview, const QMap<QString, QVariant>& encodingParameters,
                 QTemporaryFile& file)
{
    // Returns without closing or touching the file.
    if (preview.isNull())
        return false;
    const QImage poster = resizePoster(
        preview, encodingParameters.value(VideoEncoderParameters::TARGET_SIZE).toSize(),
        encodingParameters.value(VideoEncoderParameters::RESIZE_METHOD).toString());
    // Each step runs only if the one before succeeded. The flush checks that the buffered bytes
    // reached the file.
    const bool written = !poster.isNull() && poster.save(&file, "JPG") && file.flush();
    // Closed whether or not the write worked.
    file.close();
    return written;
}

QString publishedMediaName(const QString& source)
{
    // "av1" of "av1.mp4": what tells the formats of one container apart.
    QStringList marks;
    for (const WebFormat& format : webFormats()) {
        const int dot = format.extension.lastIndexOf(QLatin1Char('.'));
        // Only an extension with a dot after its first character gives a mark: "av1.mp4" gives
        // "av1", and "webm" gives none.
        if (dot > 0)
            marks << format.extension.left(dot);
    }
    QString name = QFileInfo(source).completeBaseName();
    // Marks are stripped repeatedly from the end, ignoring case. For example, "clip.av1.mp4" has
    // the complete base name "clip.av1", which loses "av1" and becomes "clip".
    while (!name.isEmpty() &&
           marks.contains(name.section(QLatin1Char('.'), -1), Qt::CaseInsensitive))
        name = name.section(QLatin1Char('.'), 0, -2);
    // Reached when the source is named by marks alone: "av1.mp4" leaves "av1", which is itself
    // stripped.
    if (name.isEmpty())
        return QStringLiteral("video");
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString howtoPageName(const QString& page)
{
    const QFileInfo name(page);
    // The base name keeps every dot but the last: "site.v2.html" gives "site.v2-howto.html".
    return name.completeBaseName() + QStringLiteral("-howto.") + name.suffix();
}

QString publishFolder(const QMap<QString, QVariant>& parameters)
{
    const QString type = parameters.value(PUBLISH_TYPE).toString();
    // For an insertion into a page, the folder is that page's own folder, so the media lie beside
    // the page.
    QString folder = type == PUBLISH_TYPE_HTML
        ? QFileInfo(parameters.value(PUBLISH_HTML).toString()).path()
        : parameters.value(PUBLISH_PATH).toString();
    // Backslashes become "/" so that Windows paths and server paths join alike. The trailing "/"
    // lets a caller append a file name directly.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // An FTP folder is made absolute from the server root: "videos" gives "/videos/".
    if (type == PUBLISH_TYPE_FTP && !folder.startsWith(QLatin1Char('/')))
        folder.prepend(QLatin1Char('/'));
    return folder;
}

QString proposedPageName(const QString& title, const QString& video)
{
    // Latin letters lose their accents (é is e), letters of other scripts
    // stay as they are (й is no и); every run of anything else becomes one
    // "-".
    const auto fileName = [](const QString& text) {
        QString name;
        // NFC first, so a letter followed by a combining accent becomes one character before its
        // script is tested.
        for (const QChar original : text.normalized(QString::NormalizationForm_C)) {
            // NFKD splits a Latin letter into its base and marks, and the base is kept. A letter
            // with no decomposition stays as it is.
            const QChar c = original.script() == QChar::Script_Latin
                ? QString(original).normalized(QString::NormalizationForm_KD).at(0)
                : original;
            // Anything else adds a single "-", and never at the start: " Beach  day!" gives
            // "beach-day-", whose trailing "-" is chopped below.
            if (c.isLetterOrNumber())
                name += c.toLower();
            else if (!name.isEmpty() && !name.endsWith(QLatin1Char('-')))
                name += QLatin1Char('-');
        }
        // Short enough for any server and still telling.
        name.truncate(60);
        // The cut at 60 can leave a "-" at the end; this loop removes it.
        while (name.endsWith(QLatin1Char('-')))
            name.chop(1);
        return name;
    };
    QString name = fileName(title);
    // A title without a letter or digit falls back to the video's file name.
    if (name.isEmpty())
        name = fileName(QFileInfo(video).completeBaseName());
    return name.isEmpty() ? QString() : name + QStringLiteral(".html");
}

QString numberedPageName(const QString& page, int blockNumber)
{
    const QFileInfo name(page);
    // Only the last suffix is kept apart: "index.html" with block 2 gives "index2.html".
    return name.completeBaseName() + mediaFolderSuffix(blockNumber) + QLatin1Char('.') +
        name.suffix();
}

PageDestination pageDestination(const QMap<QString, QVariant>& parameters)
{
    const QString type = parameters.value(PUBLISH_TYPE).toString();
    // An insertion into a page, or any other type, gives an empty destination.
    if (type != PUBLISH_TYPE_LOCAL && type != PUBLISH_TYPE_FTP)
        return {};
    QString page = parameters.value(PUBLISH_INDEX_FILE).toString();
    // Only a batch numbers the page, with the same number as its media folder.
    if (parameters.contains(PUBLISH_BATCH_COUNT))
        page = numberedPageName(page, publishBlockNumber(parameters));
    QString place;
    if (type == PUBLISH_TYPE_FTP) {
        // Not the password: it is enciphered anew each time it is stored.
        const QUrl server(parameters.value(PUBLISH_FTP_SERVER).toString());
        // Keeps the scheme, user, host and port and drops the password, so two destinations
        // compare equal whatever ciphertext is stored.
        place = server.toString(QUrl::RemovePassword | QUrl::RemovePath | QUrl::RemoveQuery |
                                QUrl::RemoveFragment);
    }
    // cleanPath collapses doubled "/" and "." parts, so that equal destinations also compare
    // equal.
    return {place, QDir::cleanPath(publishFolder(parameters) + page)};
}

QString pageToOpen(const QMap<QString, QVariant>& parameters)
{
    const QString type = parameters.value(PUBLISH_TYPE).toString();
    if (type == PUBLISH_TYPE_HTML)
        return parameters.value(PUBLISH_HTML).toString();
    // An FTP upload, or any other type, leaves nothing to open.
    if (type != PUBLISH_TYPE_LOCAL)
        return QString();
    return publishFolder(parameters) +
        howtoPageName(parameters.value(PUBLISH_INDEX_FILE).toString());
}
