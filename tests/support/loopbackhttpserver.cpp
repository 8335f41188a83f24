// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "loopbackhttpserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

namespace {
// The type comes from the suffix in lower case, so "Clip.MP4" gives "video/mp4"; an unknown or
// missing suffix gives "application/octet-stream".
QByteArray mediaType(const QString& path)
{
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("html"), "text/html; charset=utf-8"},
        {QStringLiteral("js"), "text/javascript"},
        {QStringLiteral("png"), "image/png"},
        {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("m4v"), "video/mp4"},
        {QStringLiteral("mp4"), "video/mp4"},
        {QStringLiteral("webm"), "video/webm"},
        {QStringLiteral("ogv"), "video/ogg"},
        {QStringLiteral("swf"), "application/x-shockwave-flash"},
        {QStringLiteral("vtt"), "text/vtt; charset=utf-8"},
    };
    return types.value(QFileInfo(path).suffix().toLower(), "application/octet-stream");
}

// Any code other than the four listed goes out as 400.
QByteArray statusLine(int code)
{
    switch (code) {
    case 200:
        return "HTTP/1.1 200 OK\r\n";
    case 206:
        return "HTTP/1.1 206 Partial Content\r\n";
    case 404:
        return "HTTP/1.1 404 Not Found\r\n";
    case 416:
        return "HTTP/1.1 416 Range Not Satisfiable\r\n";
    default:
        return "HTTP/1.1 400 Bad Request\r\n";
    }
}

// The response with the first `sent` bytes of the body; the connection is
// closed once the whole body is out.
void send(QTcpSocket* socket, int code, const QByteArray& type, const QByteArray& body,
          const QByteArray& extraHeaders = QByteArray(), int sent = -1)
{
    // Content-Length always states the whole body, so a response cut short at `sent` bytes leaves
    // the client waiting for the rest on the still open socket.
    QByteArray response = statusLine(code);
    response += "Content-Type: " + type + "\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Accept-Ranges: bytes\r\nCache-Control: no-store\r\nConnection: close\r\n";
    response += extraHeaders + "\r\n";
    socket->write(response + (sent < 0 ? body : body.left(sent)));
    if (sent < 0)
        socket->disconnectFromHost();
}

// Puts the script in a script element right before the last occurrence of `before`, or at the end
// when it is absent; an empty script leaves the content as it was.
QByteArray withScript(QByteArray content, const QByteArray& script, const QByteArray& before)
{
    if (script.isEmpty())
        return content;
    const int at = content.lastIndexOf(before);
    content.insert(at < 0 ? content.size() : at, "<script>" + script + "</script>\n");
    return content;
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer(QObject* parent)
    : LoopbackHttpServer(QString(), parent)
{ }

// The root is made absolute so that serveFile's prefix test compares absolute paths; an empty root
// keeps the server in its text-only mode.
LoopbackHttpServer::LoopbackHttpServer(const QString& root, QObject* parent)
    : QTcpServer(parent)
    , m_root(root.isEmpty() ? QString() : QDir(root).absolutePath())
{
    connect(this, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Open connections go before the members their handlers use.
    const QList<QTcpSocket*> sockets = findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets) {
        // Cutting the socket's connections to this first keeps its disconnected handler from
        // running against the server while the socket is deleted.
        socket->disconnect(this);
        delete socket;
    }
}

bool LoopbackHttpServer::start()
{
    // Port 0 lets the system choose a free port, which serverPort() then gives to baseUrl and url.
    return listen(QHostAddress::LocalHost, 0);
}

QString LoopbackHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

QUrl LoopbackHttpServer::url(const QString& path) const
{
    QUrl result;
    result.setScheme(QStringLiteral("http"));
    result.setHost(QStringLiteral("127.0.0.1"));
    result.setPort(serverPort());
    // A path without a leading slash gets one, so "clip.mp4" and "/clip.mp4" give the same URL.
    result.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    return result;
}

void LoopbackHttpServer::onNewConnection()
{
    // Drains every pending connection, since one newConnection may stand for several.
    while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffer goes with the socket; deleteLater is used because the socket is still
            // emitting its signal.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

// Buffers bytes until the blank line ending the header and then Content-Length bytes of body have
// arrived, then handles the request once; with the header ending at 120 and Content-Length 30, at
// least 154 bytes must be buffered. Bytes past the body are dropped with the buffer.
void LoopbackHttpServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // The request line splits on spaces into method, target and version.
    const QList<QByteArray> request = lines.first().trimmed().split(' ');
    QHash<QByteArray, QByteArray> headers;
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        // Names are stored in lower case for lookup; lines without a colon, or starting with one,
        // are ignored.
        if (colon > 0)
            headers.insert(lines[i].left(colon).trimmed().toLower(),
                           lines[i].mid(colon + 1).trimmed());
    }
    const int length = headers.value("content-length", "0").toInt();
    if (buffer.size() < headerEnd + 4 + length)
        return; // the body is still on its way
    const QByteArray body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    // Recorded before any check, so even a malformed request line appears in requests().
    m_requests << QString::fromLatin1(lines.first().trimmed());
    if (request.size() < 2) {
        send(socket, 400, "text/plain", "bad request");
        return;
    }
    // Only the decoded path is used; a query string plays no part.
    const QString path = QUrl(QString::fromLatin1(request[1])).path(QUrl::FullyDecoded);
    if (request[0] == "POST") {
        send(socket, 200, "text/plain", "ok");
        // Every POST is answered "ok" whatever its path, and its body reaches listeners through
        // posted.
        emit posted(path, body);
    } else if (m_root.isEmpty()) {
        send(socket, 200, "text/plain", "/* served */");
    } else if (std::any_of(m_heldSuffixes.cbegin(), m_heldSuffixes.cend(),
                           [&path](const QString& suffix) { return path.endsWith(suffix); })) {
        // The socket, path and Range header wait here until releaseHeldBack serves them.
        m_held.append({socket, path, headers.value("range")});
    } else {
        serveFile(socket, path, headers.value("range"));
    }
}

// Clearing the suffixes first lets later requests be served at once; the list is swapped out
// before serving, and requests whose socket closed or was deleted (the QPointer goes null) are
// dropped.
void LoopbackHttpServer::releaseHeldBack()
{
    m_heldSuffixes.clear();
    const QList<HeldRequest> held = std::exchange(m_held, {});
    for (const HeldRequest& request : held) {
        if (request.socket && request.socket->state() == QAbstractSocket::ConnectedState)
            serveFile(request.socket, request.path, request.range);
    }
}

void LoopbackHttpServer::releasePageRest()
{
    // Each socket still connected gets the rest of its page and is then closed; rests of closed
    // sockets are dropped.
    const auto rests = std::exchange(m_pageRests, {});
    for (const auto& rest : rests) {
        if (rest.first && rest.first->state() == QAbstractSocket::ConnectedState) {
            rest.first->write(rest.second);
            rest.first->disconnectFromHost();
        }
    }
}

// HTML files get the head and body scripts and may be cut at the page marker; any file then gets a
// 206 for a well-formed single Range header, else the whole file with 200.
void LoopbackHttpServer::serveFile(QTcpSocket* socket, const QString& path, const QByteArray& range)
{
    // cleanPath folds ".." segments, so "/../x" resolves outside the root, fails the prefix test
    // and gets a 404, as do folders and unreadable files.
    const QString local = QDir::cleanPath(m_root + path);
    QFile file(local);
    if (!local.startsWith(m_root + QLatin1Char('/')) || QFileInfo(local).isDir() ||
        !file.open(QIODevice::ReadOnly)) {
        send(socket, 404, "text/plain", "not found");
        return;
    }
    QByteArray content = file.readAll();
    const QByteArray type = mediaType(local);
    if (type.startsWith("text/html")) {
        content = withScript(withScript(content, m_headScript, "</head>"), m_script, "</body>");
        const int marker = m_pageMarker.isEmpty() ? -1 : content.indexOf(m_pageMarker);
        // A page is split only on a request without a Range header; a ranged request for it takes
        // the normal range path.
        if (marker >= 0 && range.isEmpty()) {
            send(socket, 200, type, content, QByteArray(), marker);
            m_pageRests.append({socket, content.mid(marker)});
            return;
        }
    }

    // Matches one range "bytes=first-last" with either bound optional; several ranges or other
    // units fall through to a full 200.
    static const QRegularExpression rangePattern(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    const QRegularExpressionMatch match = rangePattern.match(QString::fromLatin1(range));
    if (!match.hasMatch()) {
        send(socket, 200, type, content);
        return;
    }
    const qint64 size = content.size();
    // For a 1000-byte file, "bytes=100-" gives 100 to 999, "bytes=-300" the last 300 bytes, 700 to
    // 999, and "bytes=900-5000" is clipped to 900 to 999.
    qint64 first = match.captured(1).isEmpty() ? -1 : match.captured(1).toLongLong();
    qint64 last = match.captured(2).isEmpty() ? size - 1 : match.captured(2).toLongLong();
    if (first < 0) { // a suffix range: the last N bytes
        first = std::max<qint64>(0, size - last);
        last = size - 1;
    }
    last = std::min(last, size - 1);
    if (first >= size || first > last) {
        send(socket, 416, "text/plain", QByteArray(),
             "Content-Range: bytes */" + QByteArray::number(size) + "\r\n");
        return;
    }
    // Content-Range gives the inclusive span and the total, e.g. "bytes 700-999/1000".
    send(socket, 206, type, content.mid(first, last - first + 1),
         "Content-Range: bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) +
             '/' + QByteArray::number(size) + "\r\n");
}
