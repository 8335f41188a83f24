// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/publishthread.h"

#include "captions/captionlanguage.h"
#include "captions/captiontrack.h"
#include "encoding/webformat.h"
#include "page/pageedit.h"
#include "project/projectsettings.h"
#include "publish/ftpfilemanager.h"
#include "publish/ftplocation.h"
#include "publish/localfilemanager.h"
#include "publish/passwordcipher.h"
#include "publish/publishplan.h"
#include "publish/publishrequest.h"
#include "publish/sftpfilemanager.h"
#include "util/miscutils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QSize>
#include <QTemporaryFile>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {
// Keys that only the job itself writes: the addresses of the published files.
const QString FILES_URI = QStringLiteral("FilesUri");
const QString POSTER_URI = QStringLiteral("PosterUri");
const QString VIDEO_FLASH_URI = QStringLiteral("VideoFlashUri");

const QString MEDIA_FOLDER = QStringLiteral("vudi5dozur");
const QString KEYWORDS = QStringLiteral("duvo5 rezar idurizadu");
const QString FLASH_PLAYER_PAGE = QStringLiteral("http://www.adobe.com/go/getflashplayer");
const QString CRLF = QStringLiteral("\r\n");

const QString NEXT_LINK_HEAD = QStringLiteral("<a class=\"next-video\" href=\"");
const QString NEXT_LINK_TAIL = QStringLiteral("\"> <span>Next Video</span><br/> <i>&gt;</i> </a>");
const QString PREV_LINK_HEAD = QStringLiteral("<a class=\"prev-video\" href=\"");
const QString PREV_LINK_TAIL =
    QStringLiteral("\"> <span>Prev Video</span><br/> <i> &lt; </i> </a>");

// Percent-encodes a relative address for an attribute: unreserved ASCII and
// "/" stay, every other UTF-8 byte becomes %XX.
QString encodeFilename(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name, "/"));
}

// For an attribute value: a title shows as typed ("&amp;" stays "&amp;"), and
// no ">" is left for a simple text scan to take for the end of the tag.
QString escapeQuotes(const QString& text)
{
    return text.toHtmlEscaped();
}

// The code of a block as page text, with the title in its attributes
// isolated, so that a right-to-left title shows as typed among the
// left-to-right code. The isolating elements add no text: what a visitor
// copies stays the block.
QString isolateTitle(QString code, const QString& title)
{
    if (title.isEmpty())
        return code;
    const QString quote = QStringLiteral("&quot;");
    const QString escaped = escapeQuotes(title).toHtmlEscaped();
    for (const QString& attribute : {QStringLiteral("title="), QStringLiteral("alt=")})
        code.replace(attribute + quote + escaped + quote,
                     attribute + quote + QStringLiteral("<bdi>") + escaped +
                         QStringLiteral("</bdi>") + quote);
    return code;
}

// Flash decodes its variables once more than an attribute is decoded.
QString encodeFilenameForFlash(const QString& name)
{
    return encodeFilename(name).replace(QLatin1Char('%'), QLatin1String("%25"));
}

QString trueOrFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The media type of an encoded file with the codecs it holds; the bare type
// when the file cannot tell (a wrong codecs list would hide a playable file).
QString sourceType(const WebFormat& format, const QString& file)
{
    const QString codecs = format.readCodecs ? format.readCodecs(file) : QString();
    return codecs.isEmpty() ? format.mimeType
                            : QStringLiteral("%1; codecs=\"%2\"").arg(format.mimeType, codecs);
}

// A caption track element of the video. A language the file name does not
// tell is "und" (undetermined): subtitles must name one.
QString captionTrackTag(const QVariantMap& caption)
{
    namespace C = CaptionParameters;
    const QString language = caption.value(C::LANGUAGE).toString();
    return QStringLiteral("<track kind=\"subtitles\" src=\"%1\" srclang=\"%2\" label=\"%3\"%4 />")
               .arg(encodeFilename(caption.value(C::URI).toString()),
                    escapeQuotes(language.isEmpty() ? QStringLiteral("und") : language),
                    escapeQuotes(caption.value(C::LABEL).toString()),
                    caption.value(C::DEFAULT).toBool() ? QStringLiteral(" default=\"default\"")
                                                       : QString()) +
        CRLF;
}

// The part before the last "." of a file name.
QString completeBaseName(const QString& name)
{
    return QFileInfo(name).completeBaseName();
}

// Sizes and maps have no text form in a template.
QString placeholderText(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QSize:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        return QString();
    case QMetaType::QUrl:
        return value.toUrl().toString();
    default:
        return value.toString();
    }
}
} // namespace

PublishThread::PublishThread(QObject* parent, const QMap<QString, QVariant>& parameters)
    : QThread(parent)
    , m_parameters(parameters)
{ }

PublishThread::PublishThread(const PublishRequest& request, QObject* parent)
    : PublishThread(parent, request.parameters())
{ }

PublishThread::~PublishThread()
{
    cancel();
    wait();
}

void PublishThread::setEditedPage(const PageEdit& page, const QString& blockHtml)
{
    m_editedPage = std::make_unique<PageEdit>(page);
    m_blockHtml = blockHtml;
}

void PublishThread::cancel()
{
    m_canceled = true;
    const std::lock_guard<std::mutex> lock(m_targetLock);
    if (m_target)
        m_target->cancel();
}

void PublishThread::setRunningTarget(FileManager* target)
{
    const std::lock_guard<std::mutex> lock(m_targetLock);
    m_target = target;
}

void PublishThread::makeUri(const QString& suffix)
{
    const bool intoPage = m_parameters.value(PUBLISH_TYPE).toString() == PUBLISH_TYPE_HTML;
    const QString page =
        m_parameters.value(intoPage ? PUBLISH_HTML : PUBLISH_INDEX_FILE).toString();
    const QString media = publishedMediaName(m_parameters.value(VIDEO_SOURCE).toString());
    const QString files = completeBaseName(page) + QStringLiteral(".files/") + MEDIA_FOLDER +
        suffix + QLatin1Char('/');
    m_parameters.insert(FILES_URI, files);

    if (m_parameters.contains(VIDEO_POSTER_PATH))
        m_parameters.insert(POSTER_URI, QString(files + media + QStringLiteral(".jpg")));
    for (const WebFormat& format : webFormats()) {
        if (m_parameters.contains(format.key))
            m_parameters.insert(format.addressKey,
                                QString(files + media + QLatin1Char('.') + format.extension));
    }
    // The captions lie beside the media, named after them and their language
    // ("clip.de.vtt"); the language, a part of a name, is a tag and nothing else.
    QVariantList captions = m_parameters.value(VIDEO_CAPTIONS).toList();
    QVector<CaptionTrack> tracks;
    for (QVariant& caption : captions) {
        QVariantMap map = caption.toMap();
        const QString language =
            captionLanguageTag(map.value(CaptionParameters::LANGUAGE).toString());
        map.insert(CaptionParameters::LANGUAGE, language);
        caption = map;
        tracks.append(CaptionTrack {});
        tracks.last().language = language;
    }
    const QStringList names = captionFileNames(media, tracks);
    for (int i = 0; i < captions.size(); ++i) {
        QVariantMap map = captions.at(i).toMap();
        map.insert(CaptionParameters::URI, QString(files + names.at(i)));
        captions[i] = map;
    }
    if (!captions.isEmpty())
        m_parameters.insert(VIDEO_CAPTIONS, captions);
    // The player lies in the media folder: it plays its file by the bare name.
    if (hasFlashPlayer())
        m_parameters.insert(VIDEO_FLASH_URI,
                            QString(media + QLatin1Char('.') + flashPlayedFormat().extension));
}

bool PublishThread::hasFlashPlayer() const
{
    return m_parameters.value(VIDEO_FLASH).toBool() &&
        m_parameters.contains(flashPlayedFormat().key);
}

QString PublishThread::createVideoElement() const
{
    const auto text = [this](const QString& key) { return m_parameters.value(key).toString(); };
    const auto flag = [this](const QString& key) { return m_parameters.value(key).toBool(); };
    const QString organization = QCoreApplication::organizationName();
    const QSize size = m_parameters.value(VIDEO_SIZE).toSize();
    const QVector<WebFormat>& formats = webFormats();
    const bool hasVideo = std::any_of(formats.cbegin(), formats.cend(), [this](const auto& format) {
        return m_parameters.contains(format.addressKey);
    });

    QString html = QStringLiteral("<!-- Start %1 BODY section -->").arg(organization) + CRLF;
    html +=
        QStringLiteral("<style type=\"text/css\">.tovalumen .tlm_script{display:none}</style>") +
        CRLF;
    html += QStringLiteral("<div class=\"tovalumen\" style=\"position:relative;max-width:%1px;\">")
                .arg(size.width());
    if (hasVideo) {
        html += QStringLiteral("<video");
        if (flag(VIDEO_CONTROLS))
            html += QStringLiteral(" controls=\"controls\"");
        // One pass: a title holding "%2" stays as it is. The size attributes
        // give the box its shape before any media byte arrives, so the page
        // does not jump; the style keeps it fluid. Phones play in the page.
        html +=
            QStringLiteral(" %1 poster=\"%2\" width=\"%4\" height=\"%5\" "
                           "style=\"width:100%;height:auto\" title=\"%3\" "
                           "playsinline=\"playsinline\"")
                .arg(flag(VIDEO_AUTOPLAY) ? QStringLiteral(" autoplay=\"autoplay\"") : QString(),
                     encodeFilename(text(POSTER_URI)), escapeQuotes(text(VIDEO_TITLE)),
                     QString::number(size.width()), QString::number(size.height()));
        if (flag(VIDEO_LOOP))
            html += QStringLiteral(" loop=\"loop\" "
                                   "onended=\"var v=this;setTimeout(function(){v.play()},300)\"");
        html += QLatin1Char('>') + CRLF;
    }
    // With the codecs named, a browser passes over a file it cannot decode
    // without fetching it, and a device that cannot play the main MP4's
    // profile reaches the low-resolution one.
    for (const WebFormat& format : formats) {
        if (!m_parameters.contains(format.addressKey))
            continue;
        html += QStringLiteral("<source src=\"%1\" type='%2' />")
                    .arg(encodeFilename(text(format.addressKey)),
                         sourceType(format, text(format.key))) +
            CRLF;
    }
    if (hasVideo) {
        for (const QVariant& caption : m_parameters.value(VIDEO_CAPTIONS).toList())
            html += captionTrackTag(caption.toMap());
    }
    if (flag(VIDEO_FLASH) && m_parameters.contains(flashPlayedFormat().addressKey)) {
        QString flash =
            QStringLiteral("<object type=\"application/x-shockwave-flash\" "
                           "data=\"@FILES_URI@plavex.swf\" width=\"@WIDTH@\" height=\"@HEIGHT@\" "
                           "style=\"position:relative;\">") +
            CRLF + QStringLiteral("<param name=\"movie\" value=\"@FILES_URI@plavex.swf\" />") +
            CRLF + QStringLiteral("<param name=\"allowFullScreen\" value=\"true\" />") + CRLF +
            QStringLiteral("<param name=\"flashVars\" value=\"autoplay=@VIDEO_AUTOPLAY@&amp;"
                           "controls=@VIDEO_CONTROLS@&amp;fullScreenEnabled=@VIDEO_CONTROLS@&amp;"
                           "posterOnEnd=true&amp;loop=@VIDEO_LOOP@&amp;"
                           "poster=@VIDEO_POSTER_URI_FLASH@&amp;src=@VIDEO_FLASH_URI@\" />") +
            CRLF +
            QStringLiteral(" <embed src=\"@FILES_URI@plavex.swf\" width=\"@WIDTH@\" "
                           "height=\"@HEIGHT@\" style=\"position:relative;\" ") +
            QStringLiteral(" flashVars=\"autoplay=@VIDEO_AUTOPLAY@&amp;controls=@VIDEO_CONTROLS@"
                           "&amp;fullScreenEnabled=@VIDEO_CONTROLS@&amp;posterOnEnd=true&amp;"
                           "loop=@VIDEO_LOOP@&amp;poster=@VIDEO_POSTER_URI_FLASH@&amp;"
                           "src=@VIDEO_FLASH_URI@\"") +
            QStringLiteral("\tallowFullScreen=\"true\" wmode=\"transparent\" "
                           "type=\"application/x-shockwave-flash\" pluginspage=\"") +
            FLASH_PLAYER_PAGE + QStringLiteral("\" />") + CRLF +
            QStringLiteral("<img alt=\"@VIDEO_TITLE@\" src=\"@VIDEO_POSTER_URI@\" "
                           "style=\"position:absolute;left:0;\" width=\"100%\" "
                           "title=\"Video playback is not supported by your browser\" />") +
            CRLF + QStringLiteral("</object>") + CRLF;
        // In this order: a later marker is also replaced in text that an
        // earlier one put in.
        flash.replace(QStringLiteral("@FILES_URI@"), encodeFilename(text(FILES_URI)));
        flash.replace(QStringLiteral("@VIDEO_AUTOPLAY@"), trueOrFalse(flag(VIDEO_AUTOPLAY)));
        flash.replace(QStringLiteral("@VIDEO_CONTROLS@"), trueOrFalse(flag(VIDEO_CONTROLS)));
        flash.replace(QStringLiteral("@VIDEO_LOOP@"), trueOrFalse(flag(VIDEO_LOOP)));
        flash.replace(QStringLiteral("@VIDEO_POSTER_URI_FLASH@"),
                      encodeFilenameForFlash(text(POSTER_URI)));
        flash.replace(QStringLiteral("@VIDEO_FLASH_URI@"),
                      encodeFilenameForFlash(text(VIDEO_FLASH_URI)));
        flash.replace(QStringLiteral("@VIDEO_TITLE@"), escapeQuotes(text(VIDEO_TITLE)));
        flash.replace(QStringLiteral("@VIDEO_POSTER_URI@"), encodeFilename(text(POSTER_URI)));
        flash.replace(QStringLiteral("@WIDTH@"), QString::number(size.width()));
        flash.replace(QStringLiteral("@HEIGHT@"), QString::number(size.height()));
        html += flash;
    }
    if (hasVideo)
        html += QStringLiteral("</video>");
    html += QStringLiteral("<div class=\"tlm_script\"><a href=\"http://%1\">%2</a> by %3 v%4</div>")
                .arg(QCoreApplication::organizationDomain(), KEYWORDS, organization,
                     QCoreApplication::applicationVersion());
    html += QStringLiteral("</div>") + CRLF;
    // Deferred: a parser that waited for the script would show the page
    // without what follows the block, and what it showed would move when the
    // rest arrived. The script needs the block only, which is there by then.
    html += QStringLiteral("<script src=\"%1html5ext.js\" type=\"text/javascript\" "
                           "defer=\"defer\"></script>")
                .arg(encodeFilename(text(FILES_URI))) +
        CRLF;
    html += QStringLiteral("<!-- End %1 BODY section -->").arg(organization) + CRLF;
    return html;
}

void PublishThread::setBatchLinks()
{
    QString next;
    QString previous;
    if (m_parameters.contains(PUBLISH_BATCH_COUNT)) {
        const int index = m_parameters.value(PUBLISH_BATCH_INDEX).toInt();
        const int count = m_parameters.value(PUBLISH_BATCH_COUNT).toInt();
        const QString page = m_parameters.value(PUBLISH_INDEX_FILE).toString();
        // The page of the block numbered as its media folder is, and the
        // how-to pages of its neighbours, named in an attribute value.
        const auto pageOf = [&page](int i) { return numberedPageName(page, i); };
        const auto howtoLink = [&pageOf](int i) {
            return howtoPageName(pageOf(i)).toHtmlEscaped();
        };
        m_parameters.insert(PUBLISH_INDEX_FILE, pageOf(index));
        if (index < count - 1)
            next = NEXT_LINK_HEAD + howtoLink(index + 1) + NEXT_LINK_TAIL;
        if (index >= 1)
            previous = PREV_LINK_HEAD + howtoLink(index - 1) + PREV_LINK_TAIL;
    }
    m_parameters.insert(PUBLISH_NEXT_VIDEO, next);
    m_parameters.insert(PUBLISH_PREV_VIDEO, previous);
}

void PublishThread::run()
{
    const QString folder = publishFolder(m_parameters);
    emit step(tr("Generating HTML code"));
    const QString templates = getResourcesPath() + QStringLiteral("/publish/");
    setBatchLinks();
    const QString howtoName = howtoPageName(m_parameters.value(PUBLISH_INDEX_FILE).toString());

    // Removed when the job ends.
    QTemporaryFile page;
    QTemporaryFile howto;
    QTemporaryFile script;
    if (m_parameters.value(PUBLISH_TYPE).toString() != PUBLISH_TYPE_HTML &&
        !preparePages(templates, page, howto))
        return;

    emit progress(10, 100);
    emit step(tr("Copying files"));
    if (!gatherFiles(folder, templates, howtoName, page, howto, script))
        return;
    const std::unique_ptr<FileManager> target(createTarget(m_parameters));
    if (!target) {
        fail(
            tr("Unknown way of publishing: '%1'").arg(m_parameters.value(PUBLISH_TYPE).toString()));
        return;
    }
    connect(target.get(), &FileManager::warning, this, &PublishThread::warning,
            Qt::DirectConnection);
    setRunningTarget(target.get());
    copyFiles(*target);
    setRunningTarget(nullptr);
    if (m_hasError)
        return;
    emit progress(100, 100);
    m_completed = true;
}

QString PublishThread::restoreDollarSigns(QString block)
{
    block.replace(QStringLiteral("%2524"), QStringLiteral("$"));
    block.replace(QStringLiteral("%24"), QStringLiteral("$"));
    return block;
}

bool PublishThread::preparePages(const QString& templates, QTemporaryFile& page,
                                 QTemporaryFile& howto)
{
    QString block = restoreDollarSigns(createVideoElement());
    block.remove(SUFFIX_PLACEHOLDER);
    QString message = prepareExportFile(templates + QStringLiteral("index.html"), block, page);
    if (message.isEmpty())
        message = prepareExportFile(templates + QStringLiteral("howto.html"), block, howto);
    if (!message.isEmpty()) {
        fail(message);
        return false;
    }
    return true;
}

bool PublishThread::gatherFiles(const QString& folder, const QString& templates,
                                const QString& howtoName, QTemporaryFile& page,
                                QTemporaryFile& howto, QTemporaryFile& script)
{
    const auto text = [this](const QString& key) { return m_parameters.value(key).toString(); };
    const QString files = folder + text(FILES_URI);
    m_files.clear();
    m_pages.clear();
    if (text(PUBLISH_TYPE) != PUBLISH_TYPE_HTML) {
        m_files.insert(page.fileName(), folder + text(PUBLISH_INDEX_FILE));
        m_files.insert(howto.fileName(), folder + howtoName);
        m_pages = {page.fileName(), howto.fileName()};
    }
    if (m_parameters.contains(VIDEO_POSTER_PATH))
        m_files.insert(text(VIDEO_POSTER_PATH), folder + text(POSTER_URI));
    for (const WebFormat& format : webFormats()) {
        if (m_parameters.contains(format.key))
            m_files.insert(text(format.key), folder + text(format.addressKey));
    }
    for (const QVariant& caption : m_parameters.value(VIDEO_CAPTIONS).toList()) {
        const QVariantMap map = caption.toMap();
        m_files.insert(map.value(CaptionParameters::FILE).toString(),
                       folder + map.value(CaptionParameters::URI).toString());
    }
    if (hasFlashPlayer())
        m_files.insert(templates + QStringLiteral("plavex.swf"),
                       files + QStringLiteral("plavex.swf"));
    m_files.insert(templates + QStringLiteral(".htaccess"), files + QStringLiteral(".htaccess"));

    const QString scriptTemplate = templates + QStringLiteral("html5ext.js");
    QString scriptText;
    if (!readFile(scriptTemplate, scriptText)) {
        fail(tr("Failed to read the file '%1'").arg(scriptTemplate));
        return false;
    }
    const QString message = writeTempFile(scriptText, script);
    if (!message.isEmpty()) {
        fail(message);
        return false;
    }
    m_files.insert(script.fileName(), files + QStringLiteral("html5ext.js"));
    if (m_parameters.value(VIDEO_CONTROLS).toBool())
        m_files.insert(templates + QStringLiteral("fullscreen.png"),
                       files + QStringLiteral("fullscreen.png"));
    return true;
}

FileManager* PublishThread::createTarget(const QMap<QString, QVariant>& parameters)
{
    const QString type = parameters.value(PUBLISH_TYPE).toString();
    if (type == PUBLISH_TYPE_LOCAL || type == PUBLISH_TYPE_HTML)
        return new LocalFileManager;
    if (type != PUBLISH_TYPE_FTP)
        return nullptr;
    QUrl server = parameters.value(PUBLISH_FTP_SERVER).toUrl();
    const QString password = server.password(QUrl::FullyDecoded);
    if (!password.isEmpty())
        server.setPassword(decrypt(password), QUrl::DecodedMode);
    if (server.scheme() == QLatin1String("sftp"))
        return new SftpFileManager(
            sftpServer(server, parameters.value(PUBLISH_FTP_TRUSTED_CERTIFICATE).toString()));
    return new FtpFileManager(
        server, FtpEncryptionName::fromText(parameters.value(PUBLISH_FTP_ENCRYPTION).toString()),
        parameters.value(PUBLISH_FTP_TRUSTED_CERTIFICATE).toString());
}

QString PublishThread::prepareExportFile(const QString& templatePath, const QString& videoBlock,
                                         QTemporaryFile& file) const
{
    QString text;
    if (!readFile(templatePath, text))
        return tr("Failed to read the file '%1'").arg(templatePath);
    // One line-break style per page: the block's.
    text.replace(CRLF, QStringLiteral("\n")).replace(QLatin1Char('\n'), CRLF);
    text.replace(QStringLiteral("$keywords$"), KEYWORDS);
    text.replace(QStringLiteral("$video$"), videoBlock);
    // As the text of the how-to page's code: the page shows the block, and its
    // Copy button copies it, byte for byte.
    text.replace(
        QStringLiteral("$videoText$"),
        isolateTitle(videoBlock.toHtmlEscaped(), m_parameters.value(VIDEO_TITLE).toString()));
    text.replace(QStringLiteral("$orgname$"), QCoreApplication::organizationName().toHtmlEscaped());
    text.replace(
        QStringLiteral("$baseName$"),
        completeBaseName(m_parameters.value(PUBLISH_INDEX_FILE).toString()).toHtmlEscaped());
    // The user's texts (the title, file names) show as typed; the batch links
    // are markup the job made.
    for (auto it = m_parameters.cbegin(); it != m_parameters.cend(); ++it) {
        const QString value = placeholderText(it.value());
        const bool markup = it.key() == PUBLISH_NEXT_VIDEO || it.key() == PUBLISH_PREV_VIDEO;
        text.replace(QLatin1Char('$') + it.key() + QLatin1Char('$'),
                     markup ? value : value.toHtmlEscaped());
    }
    return writeTempFile(text, file);
}

QString PublishThread::writeTempFile(const QString& text, QTemporaryFile& file)
{
    file.setAutoRemove(true);
    const QByteArray bytes = text.toUtf8();
    // A short write (a full disk) would publish a cut page.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return tr("Failed to create a temporary file");
    return QString();
}

bool PublishThread::readFile(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The templates are written in UTF-8 whatever the user's locale (unless a
    // byte-order mark says otherwise), and so they are read.
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    text = stream.readAll();
    return true;
}

QVector<QPair<QString, QString>> PublishThread::publishOrder(const QMap<QString, QString>& files,
                                                             const QSet<QString>& pages)
{
    QVector<QPair<QString, QString>> order;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        order.append({it.key(), it.value()});
    std::stable_partition(order.begin(), order.end(),
                          [&pages](const auto& file) { return !pages.contains(file.first); });
    return order;
}

void PublishThread::copyFiles(FileManager& target)
{
    QSet<QString> madeFolders;
    int copied = 0;
    const int total = m_files.size() + (m_editedPage ? 1 : 0);
    const QVector<QPair<QString, QString>> order = publishOrder(m_files, m_pages);
    for (const auto& [source, destination] : order) {
        if (m_canceled)
            return;
        emit item(destination);
        const QString folder = QFileInfo(destination).path();
        if (!madeFolders.contains(folder)) {
            if (!target.mkpath(folder)) {
                failUnlessCanceled(target.errorString());
                return;
            }
            madeFolders.insert(folder);
        }
        if (!target.putfile(destination, source)) {
            failUnlessCanceled(target.errorString());
            return;
        }
        ++copied;
        emit stored(destination);
        emit progress(10 + 90 * copied / total, 100);
    }
    if (m_editedPage && !writeEditedPage())
        return;
    m_copiedAll = true;
}

bool PublishThread::writeEditedPage()
{
    if (m_canceled)
        return false;
    const QString page = m_editedPage->pagePath();
    emit item(page);
    switch (m_editedPage->save(m_blockHtml, QString()).outcome) {
    case PageEdit::SaveOutcome::CannotRead:
        fail(tr("Failed to read the file '%1'").arg(page));
        return false;
    case PageEdit::SaveOutcome::CannotWrite:
        fail(tr("Failed to write the file '%1'").arg(page));
        return false;
    case PageEdit::SaveOutcome::Written:
    case PageEdit::SaveOutcome::Unchanged:
        break;
    }
    emit stored(page);
    return true;
}

void PublishThread::failUnlessCanceled(const QString& error)
{
    // A cancel makes the running store fail; that is no failure of the job.
    if (!m_canceled)
        fail(error);
}

void PublishThread::fail(const QString& error)
{
    m_failure = Failure(error);
    m_hasError = true;
}
