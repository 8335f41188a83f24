// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests, run by the test's own event
// loop; one request per connection. It remembers the request lines and hands
// the body of every POST to the test through `posted`.
//
// Without a folder it answers every GET with a short text body. With one it
// serves that folder's files with byte ranges (browsers fetch media in
// ranges) and the media types of published files, and can add a script to
// every HTML page it serves.
class LoopbackHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit LoopbackHttpServer(QObject* parent = nullptr);
    explicit LoopbackHttpServer(const QString& root, QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    // Listens on a free loopback port; false when that fails.
    bool start();
    // "http://127.0.0.1:port"
    QString baseUrl() const;
    QUrl url(const QString& path) const;
    // Request lines received so far ("GET /path HTTP/1.1").
    QStringList requests() const { return m_requests; }

    // Inserted as an inline script before "</body>" of every served HTML file.
    void setInjectedScript(const QByteArray& script) { m_script = script; }
    // Inserted as an inline script before "</head>" of every served HTML file:
    // it runs before the rest of the page has arrived.
    void setInjectedHeadScript(const QByteArray& script) { m_headScript = script; }

    // A slow link: requests for files whose names end in one of the suffixes
    // get no answer until releaseHeldBack().
    void holdBack(const QStringList& suffixes) { m_heldSuffixes = suffixes; }
    void releaseHeldBack();
    // A page that arrives in two parts: every HTML file that holds the marker
    // is sent up to it, and the rest follows on releasePageRest().
    void holdBackPageFrom(const QByteArray& marker) { m_pageMarker = marker; }
    void releasePageRest();

signals:
    void posted(const QString& path, const QByteArray& body);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void serveFile(QTcpSocket* socket, const QString& path, const QByteArray& range);

    QString m_root;
    QByteArray m_script;
    QByteArray m_headScript;
    QByteArray m_pageMarker;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> m_pageRests;
    QStringList m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QStringList m_heldSuffixes;
    struct HeldRequest
    {
        QPointer<QTcpSocket> socket;
        QString path;
        QByteArray range;
    };
    QList<HeldRequest> m_held;
};
